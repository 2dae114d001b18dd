cmake_minimum_required(VERSION 3.25)
# Fails when an include in the source tree crosses a layer; run by the build
# (target quelvo_layers) and by its own test (tests/layers):
#   cmake -DSOURCE_DIR=<the src folder> -P cmake/CheckLayers.cmake
# docs/ARCHITECTURE.md explains the layers. Every folder of the source tree is one
# of those named below, and each may include only what its line allows:
#   core/      core/ only
#   db/        core/, db/
#   services/  core/, db/, services/
#   web/       core/, db/, services/, web/ (the public site, a service of its own)
#   ui/        core/, ui/, and of db/ only its value types and the slow-call watcher
#   windows    core/, db/, services/, ui/, their own folder and the window folders
#              declared for them below (a graph without loops)
#   app/       anything: it wires the programs together; nothing includes app/
# Quoted and angle-bracket includes are read alike; an include whose first folder
# is not one of the source tree's (<QString>, <firebird/Interface.h>) is not ours.
set(see "see docs/ARCHITECTURE.md, \"Layers\"")
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: give the source folder: cmake -DSOURCE_DIR=src -P CheckLayers.cmake (${see})")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(windows login centers entries help draw admin)
set(layers core db services web ui app ${windows})
# The window folders each window folder may include (the dialogs it opens).
set(window_uses_login "centers")
set(window_uses_centers "")
set(window_uses_entries "centers;help;draw")
set(window_uses_draw "")
set(window_uses_help "")
set(window_uses_admin "")
set(ui_from_db "db/RowSet.h" "db/DbError.h" "db/SlowCallWatcher.h")

# The declared window graph must have no loop (a depth-first walk from each folder).
function(check_no_loop start folder path)
  foreach(next IN LISTS window_uses_${folder})
    if(next STREQUAL start)
      message(FATAL_ERROR "CheckLayers: the window folders include each other in a loop: ${path} -> ${next} (${see})")
    endif()
    if(NOT next IN_LIST path)
      check_no_loop(${start} ${next} "${path};${next}")
    endif()
  endforeach()
endfunction()
foreach(window IN LISTS windows)
  check_no_loop(${window} ${window} "${window}")
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.cc)
if(NOT sources)
  message(FATAL_ERROR "CheckLayers: no source files under ${SOURCE_DIR}: nothing was checked (${see})")
endif()

set(problems "")
foreach(source IN LISTS sources)
  if(NOT source MATCHES "/")
    string(APPEND problems "  ${source}: a source file outside every layer's folder\n")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT folder IN_LIST layers)
    string(APPEND problems "  ${source}: the folder ${folder}/ is no layer this check knows\n")
    continue()
  endif()
  if(folder STREQUAL "app")
    set(allowed ${layers})
  elseif(folder STREQUAL "core")
    set(allowed core)
  elseif(folder STREQUAL "db")
    set(allowed core db)
  elseif(folder STREQUAL "services")
    set(allowed core db services)
  elseif(folder STREQUAL "web")
    set(allowed core db services web)
  elseif(folder STREQUAL "ui")
    set(allowed core ui)
  else()
    set(allowed core db services ui ${folder} ${window_uses_${folder}})
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" target "${line}")
    if(NOT target MATCHES "/")
      continue() # a header beside the source (ui_*.h, moc) or a library's (<QString>)
    endif()
    string(REGEX MATCH "^[^/]+" to "${target}")
    if(NOT to IN_LIST layers)
      continue() # another library's folder: <firebird/Interface.h>, <sys/types.h>
    endif()
    if(to IN_LIST allowed)
      continue()
    endif()
    if(folder STREQUAL "ui" AND target IN_LIST ui_from_db)
      continue()
    endif()
    string(APPEND problems "  ${source}: #include ${target} (${folder}/ may not include ${to}/)\n")
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "An include crosses a layer (${see}):\n${problems}")
endif()
