#pragma once

// The program file's version record on ELF systems: a section of its own,
// ".quelvo_version", holding this record. The file version is kept as Windows'
// version resource keeps it: the most significant 32 bits hold the first two
// numbers (high, then low 16 bits), the least significant 32 bits the last two.
// Stored in the byte order of the file.

#include <cstdint>

namespace VersionRecordFormat {

inline constexpr char kSectionName[] = ".quelvo_version";
inline constexpr char kMagic[8] = {'Q', 'V', 'E', 'R', 'S', 'I', 'O', 'N'};

struct Record
{
    char magic[8];
    std::uint32_t fileVersionMS;
    std::uint32_t fileVersionLS;
};
static_assert(sizeof(Record) == 16);

} // namespace VersionRecordFormat
