// The version record of one program file. The build compiles this file into each
// executable that carries a version (see quelvo_add_version_record() in the top-level
// CMakeLists.txt), with that executable's four numbers as QUELVO_FILE_VERSION_*.

#include "core/VersionRecordFormat.h"

#if !defined(QUELVO_FILE_VERSION_MAJOR) || !defined(QUELVO_FILE_VERSION_MINOR) ||                            \
    !defined(QUELVO_FILE_VERSION_PATCH) || !defined(QUELVO_FILE_VERSION_TWEAK)
#error "QUELVO_FILE_VERSION_MAJOR/MINOR/PATCH/TWEAK must be defined"
#endif

#if defined(__ELF__)
namespace {

// "used" keeps the record although nothing in the program refers to it.
[[gnu::used, gnu::section(".quelvo_version"), gnu::aligned(4)]] const VersionRecordFormat::Record record = {
    {'Q', 'V', 'E', 'R', 'S', 'I', 'O', 'N'},
    (std::uint32_t(QUELVO_FILE_VERSION_MAJOR) << 16) | std::uint32_t(QUELVO_FILE_VERSION_MINOR),
    (std::uint32_t(QUELVO_FILE_VERSION_PATCH) << 16) | std::uint32_t(QUELVO_FILE_VERSION_TWEAK),
};

} // namespace
#endif
