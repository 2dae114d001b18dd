/*
 * Reads a program file's four-part version without running it. On Windows it uses the version
 * resource through the version API; elsewhere it reads an ELF section, parsed by hand from the
 * section header table. Both paths end in versionText, which splits two 32-bit words into four
 * 16-bit numbers. The ELF reader first takes the class and byte order from the identification
 * bytes, since every later read depends on them. It then locates the header table and the
 * section-name table and walks the headers until one is named as wanted. That section's record
 * must carry the magic bytes. IsNewerVersion compares texts, not numbers.
 */
#include "core/VersionRecord.h"

#include "core/VersionRecordFormat.h"

#include <QFile>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QString versionText(quint32 ms, quint32 ls)
{
    return u"%1.%2.%3.%4"_s.arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

#ifdef Q_OS_WIN

QString readVersionResource(const QString& fileName)
{
    const std::wstring path = fileName.toStdWString();
    DWORD handle = 0;
    // A size of 0 means the file has no version resource or cannot be read, and the result is
    // empty text.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return {};
    QByteArray data(int(size), '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        return {};
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root block "\\" holds the fixed file-info structure, and a block shorter than that
    // structure is rejected.
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof(VS_FIXEDFILEINFO))
        return {};
    return versionText(info->dwFileVersionMS, info->dwFileVersionLS);
}

#else

// Reads the ELF section ".quelvo_version" through the section headers; any file
// that is not a well-formed ELF file with that section has no record.
class ElfReader
{
public:
    explicit ElfReader(QFile& file) : m_file(file) {}

    std::optional<VersionRecordFormat::Record> versionRecord()
    {
        unsigned char ident[16];
        if (!readAt(0, ident, sizeof ident) || std::memcmp(ident,
                                                           "\x7f"
                                                           "ELF",
                                                           4) != 0)
            return std::nullopt;
        if (ident[4] != 1 && ident[4] != 2) // ELFCLASS32, ELFCLASS64
            return std::nullopt;
        if (ident[5] != 1 && ident[5] != 2) // ELFDATA2LSB, ELFDATA2MSB
            return std::nullopt;
        // These two flags set the offsets and the byte order that word and decode use from here
        // on.
        m_is64 = ident[4] == 2;
        m_bigEndian = ident[5] == 2;

        // e_shoff, e_shentsize, e_shnum, e_shstrndx
        quint64 shoff = 0;
        quint64 shentsize = 0, shnum = 0, shstrndx = 0;
        if (m_is64) {
            // The header fields sit at different offsets and widths in the 64-bit and 32-bit
            // classes.
            if (!word(0x28, 8, &shoff) || !word(0x3A, 2, &shentsize) || !word(0x3C, 2, &shnum) ||
                !word(0x3E, 2, &shstrndx))
                return std::nullopt;
        } else {
            if (!word(0x20, 4, &shoff) || !word(0x2E, 2, &shentsize) || !word(0x30, 2, &shnum) ||
                !word(0x32, 2, &shstrndx))
                return std::nullopt;
        }
        const quint64 minEntry = m_is64 ? 64 : 40;
        // Checks the table's offset, the entry size for the class and the entry count, and
        // requires the names table's index to name an existing header.
        if (shoff == 0 || shoff >= quint64(m_file.size()) || shentsize < minEntry || shnum == 0 ||
            shnum > 65280 || shstrndx >= shnum)
            return std::nullopt;

        // Every name read is bounded by this table's offset and size.
        Section names;
        if (!section(shoff + shstrndx * shentsize, &names))
            return std::nullopt;
        // The terminating zero is compared too, so a longer name that merely begins with the
        // wanted one does not match.
        const qint64 wantedLength =
            qint64(sizeof VersionRecordFormat::kSectionName); // with its terminating zero
        for (quint64 i = 0; i < shnum; ++i) {
            Section s;
            if (!section(shoff + i * shentsize, &s))
                return std::nullopt;
            // The name's offset must leave room in the table for the whole name and its zero.
            if (s.name >= names.size || names.size - s.name < quint64(wantedLength))
                continue;
            char name[sizeof VersionRecordFormat::kSectionName];
            if (!readAt(names.offset + s.name, name, wantedLength) ||
                std::memcmp(name, VersionRecordFormat::kSectionName, wantedLength) != 0)
                continue;
            // The first section with the name decides: if its record is malformed, the result is
            // nothing, and no later section is tried.
            return record(s);
        }
        return std::nullopt;
    }

private:
    struct Section
    {
        quint64 name = 0;
        quint64 type = 0;
        quint64 offset = 0;
        quint64 size = 0;
    };

    bool readAt(quint64 offset, void* out, qint64 length)
    {
        // An offset past the end, a failed seek or a short read all fail.
        if (offset > quint64(m_file.size()) || !m_file.seek(qint64(offset)))
            return false;
        return m_file.read(static_cast<char*>(out), length) == length;
    }

    quint64 decode(const unsigned char* p, int size) const
    {
        quint64 v = 0;
        for (int i = 0; i < size; ++i)
            v |= quint64(p[m_bigEndian ? size - 1 - i : i]) << (8 * i);
        return v;
    }

    bool word(quint64 offset, int size, quint64* out)
    {
        unsigned char bytes[8];
        // size is at most 8, so it fits the buffer.
        if (!readAt(offset, bytes, size))
            return false;
        *out = decode(bytes, size);
        return true;
    }

    bool section(quint64 at, Section* s)
    {
        // sh_name, sh_type, then sh_offset and sh_size, whose place and width
        // depend on the class.
        return word(at, 4, &s->name) && word(at + 4, 4, &s->type) &&
               (m_is64 ? word(at + 0x18, 8, &s->offset) && word(at + 0x20, 8, &s->size)
                       : word(at + 0x10, 4, &s->offset) && word(at + 0x14, 4, &s->size));
    }

    std::optional<VersionRecordFormat::Record> record(const Section& s)
    {
        constexpr quint64 kProgbits = 1;
        // Type 1 is a section with content in the file, and it must be at least one whole record
        // long.
        if (s.type != kProgbits || s.size < sizeof(VersionRecordFormat::Record))
            return std::nullopt;
        unsigned char bytes[sizeof(VersionRecordFormat::Record)];
        if (!readAt(s.offset, bytes, sizeof bytes) ||
            std::memcmp(bytes, VersionRecordFormat::kMagic, sizeof VersionRecordFormat::kMagic) != 0)
            return std::nullopt;
        VersionRecordFormat::Record r{};
        std::memcpy(r.magic, bytes, sizeof r.magic);
        // The two words follow the 8 magic bytes and are decoded in the file's byte order, as the
        // build stored them.
        r.fileVersionMS = std::uint32_t(decode(bytes + 8, 4));
        r.fileVersionLS = std::uint32_t(decode(bytes + 12, 4));
        return r;
    }

    QFile& m_file;
    // Defaults only; versionRecord overwrites both before any decode.
    bool m_is64 = true;
    bool m_bigEndian = false;
};

#endif

} // namespace

QString GetFileVersionText(const QString& fileName)
{
    QString text;
#ifdef Q_OS_WIN
    text = readVersionResource(fileName);
#else
    QFile file(fileName);
    // A file that cannot be opened gives empty text.
    if (!file.open(QIODevice::ReadOnly))
        return text;
    if (const auto record = ElfReader(file).versionRecord())
        text = versionText(record->fileVersionMS, record->fileVersionLS);
#endif
    return text;
}

bool IsNewerVersion(const QString& serverVersion, const QString& programVersion)
{
    // QString's ordering compares UTF-16 code units one by one, the shorter text
    // first when one begins the other.
    return QString::compare(serverVersion, programVersion, Qt::CaseSensitive) > 0;
}
