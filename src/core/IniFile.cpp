/*
 * Keeps an INI file as a list of raw lines so that untouched lines, comments and blank lines are
 * written back unchanged. load() or setText() fills the list, and text() or save() turns it back
 * into CRLF-ended lines. Each lookup scans the lines: findSection finds the header and findKey
 * walks from there to the next header. setValue and remove edit single lines in place. The helpers
 * below decide what each line is, so a comment or header line is never read as a key.
 */
#include "core/IniFile.h"

#include "core/FileError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

bool isSectionLine(const QString& line, QString* name = nullptr)
{
    // A header needs both brackets once blanks are trimmed; the name inside is trimmed too, so "[
    // Login ]" names "Login".
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// The key of a "key=value" line, trimmed; empty when the line has none.
QString keyOf(const QString& line)
{
    // Comment, blank and header lines have no key even when they hold '=', so ";a=b" never matches
    // key "a".
    if (isComment(line) || isSectionLine(line))
        return {};
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

} // namespace

void IniFile::load(const QString& path)
{
    // Cleared first, so a missing file leaves an empty INI rather than an earlier load's lines.
    m_lines.clear();
    m_exists = false;
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(
            u"\"%1\" 파일을 읽을 수 없습니다: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
    setText(QString::fromUtf8(file.readAll()));
    m_exists = true;
}

void IniFile::save(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text().toUtf8()) < 0 || !file.commit())
        throw FileError(
            u"\"%1\" 파일에 쓸 수 없습니다: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
}

void IniFile::setText(const QString& text)
{
    QString t = text;
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    t.replace(u"\r\n"_s, u"\n"_s);
    m_lines = t.split(QLatin1Char('\n'));
    // A final newline makes split() give one empty last element; dropping it makes "a\r\n" read
    // back as the single line "a" and written again as "a\r\n".
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

QString IniFile::text() const
{
    QString out;
    for (const QString& line : m_lines)
        out += line + u"\r\n"_s;
    return out;
}

int IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        // Only the first header with this name counts, so keys under a repeated section of the
        // same name are never found.
        if (isSectionLine(m_lines.at(i), &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(const QString& section, const QString& key) const
{
    const int start = findSection(section);
    if (start < 0)
        return -1;
    for (int i = start + 1; i < m_lines.size() && !isSectionLine(m_lines.at(i)); ++i) {
        // The empty-key test keeps key "" from matching comment and blank lines, whose keyOf() is
        // empty.
        if (keyOf(m_lines.at(i)).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(m_lines.at(i)).isEmpty())
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const int i = findKey(section, key);
    if (i < 0)
        return fallback;
    const QString& line = m_lines.at(i);
    // Everything after the first '=' is the value: "a = b = c" gives "b = c".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // The line is rewritten as key=value with no blanks, in the key's case as passed, replacing
    // the old spelling.
    const QString line = key + QLatin1Char('=') + value;
    const int i = findKey(section, key);
    if (i >= 0) {
        m_lines[i] = line;
        return;
    }
    int start = findSection(section);
    if (start < 0) {
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        return;
    }
    // After the section's last key, before any blank lines that end it.
    int end = start + 1;
    while (end < m_lines.size() && !isSectionLine(m_lines.at(end)))
        ++end;
    int at = end;
    // Steps back over trailing blank lines: in ["[A]","x=1","","[B]"], end is 3 and at becomes 2,
    // so "y=2" goes right after "x=1".
    while (at > start + 1 && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

void IniFile::remove(const QString& section, const QString& key)
{
    const int i = findKey(section, key);
    if (i >= 0)
        m_lines.removeAt(i);
}
