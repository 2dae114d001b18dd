cmake_minimum_required(VERSION 3.25)
# Runs cmake/CheckLayers.cmake on trees made here. Each case is a tree of a few
# files; the check must pass the clean ones and fail each crossing with a message
# that names the offending file and points at docs/ARCHITECTURE.md.
set(failures 0)
set(passes 0)

# run_check(NAME EXPECT [FILE "path|content" ...]) with EXPECT PASS, or FAIL and the
# text the message must hold.
function(run_check name expect expected_text)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(spec IN LISTS ARGN)
    string(FIND "${spec}" "|" bar)
    string(SUBSTRING "${spec}" 0 ${bar} path)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${spec}" ${after} -1 content)
    file(WRITE ${tree}/${path} "${content}\n")
  endforeach()
  set(dir_arg -DSOURCE_DIR=${tree})
  if(name STREQUAL "no_source_dir")
    set(dir_arg "")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${dir_arg} -P ${CHECK} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  set(ok TRUE)
  if(expect STREQUAL "PASS")
    if(NOT result EQUAL 0)
      set(ok FALSE)
    endif()
  else()
    if(result EQUAL 0)
      set(ok FALSE)
    endif()
    foreach(text IN ITEMS "${expected_text}" "docs/ARCHITECTURE.md")
      string(FIND "${out}" "${text}" at)
      if(at EQUAL -1)
        set(ok FALSE)
      endif()
    endforeach()
  endif()
  if(ok)
    message(STATUS "PASS ${name}")
    math(EXPR n "${passes} + 1")
    set(passes ${n} PARENT_SCOPE)
  else()
    message(STATUS "FAIL ${name}: expected ${expect} '${expected_text}', got exit ${result}:\n${out}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

set(core "core/Clock.h|#include <QString>")
# A clean tree with every layer in its place, includes quoted and angled.
run_check(clean PASS ""
  "${core}"
  "db/Connection.h|#include \"core/Clock.h\""
  "services/Fees.cpp|#include <db/Connection.h>\n#include \"services/Fees.h\""
  "services/Fees.h|#include <firebird/Interface.h>"
  "ui/Grid.cpp|#include \"db/RowSet.h\"\n#include \"ui_Grid.h\""
  "centers/Password.cpp|#include \"services/Fees.h\""
  "web/Site.cpp|#include \"services/Fees.h\"\n#include <db/Connection.h>\n#include \"web/Site.h\""
  "entries/EntryWindow.cpp|#include \"centers/Password.h\"\n#include <help/HelpWindow.h>"
  "login/SignIn.cpp|#include \"centers/Registration.h\""
  "app/main.cpp|#include \"entries/EntryWindow.h\"\n#include \"admin/Console.h\"")
run_check(quoted_crossing FAIL "ui/Grid.cpp: #include db/Connection.h"
  "${core}" "ui/Grid.cpp|#include \"db/Connection.h\"")
run_check(angle_crossing FAIL "ui/Grid.cpp: #include db/Connection.h"
  "${core}" "ui/Grid.cpp|#include <db/Connection.h>")
run_check(spaced_angle_crossing FAIL "core/Clock.cpp: #include services/Fees.h"
  "${core}" "core/Clock.cpp|  #  include   <services/Fees.h>")
run_check(core_names_db FAIL "core/Clock.cpp: #include db/RowSet.h"
  "${core}" "core/Clock.cpp|#include \"db/RowSet.h\"")
run_check(db_names_services FAIL "db/Connection.cpp: #include services/Fees.h"
  "${core}" "db/Connection.cpp|#include \"services/Fees.h\"")
run_check(services_name_ui FAIL "services/Fees.cpp: #include ui/Messages.h"
  "${core}" "services/Fees.cpp|#include \"ui/Messages.h\"")
run_check(services_name_a_window FAIL "services/Fees.cpp: #include admin/Console.h"
  "${core}" "services/Fees.cpp|#include \"admin/Console.h\"")
run_check(window_names_app FAIL "entries/EntryWindow.cpp: #include app/Startup.h"
  "${core}" "entries/EntryWindow.cpp|#include \"app/Startup.h\"")
# centers/ may not open the entry window: with entries/ opening centers/ that would be a loop.
run_check(window_loop FAIL "centers/Password.cpp: #include entries/EntryWindow.h"
  "${core}" "centers/Password.cpp|#include \"entries/EntryWindow.h\"")
run_check(undeclared_window FAIL "admin/Console.cpp: #include entries/EntryWindow.h"
  "${core}" "admin/Console.cpp|#include <entries/EntryWindow.h>")
run_check(web_names_ui FAIL "web/Site.cpp: #include ui/Messages.h"
  "${core}" "web/Site.cpp|#include \"ui/Messages.h\"")
run_check(services_name_web FAIL "services/Fees.cpp: #include web/Site.h"
  "${core}" "services/Fees.cpp|#include \"web/Site.h\"")
run_check(unknown_folder FAIL "the folder plugins/ is no layer"
  "${core}" "plugins/Server.cpp|#include \"core/Clock.h\"")
run_check(file_outside_folders FAIL "stray.cpp: a source file outside every layer"
  "${core}" "stray.cpp|// a file beside the folders")
run_check(no_files FAIL "no source files")
run_check(no_source_dir FAIL "give the source folder")

# The real tree keeps the rules.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${REAL_TREE} -P ${CHECK} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(STATUS "PASS real_tree")
  math(EXPR passes "${passes} + 1")
else()
  message(STATUS "FAIL real_tree:\n${out}")
  math(EXPR failures "${failures} + 1")
endif()

message(STATUS "${passes} passed, ${failures} failed")
if(failures GREATER 0)
  message(FATAL_ERROR "the layer check missed ${failures} case(s)")
endif()
