#pragma once

#include <QString>
#include <QStringList>

// A plain INI file as Windows' profile functions read and write it: keys stand
// exactly as written (a key with a blank stays one key with a blank), section and
// key names match without regard to case, values are trimmed of surrounding blanks.
// Lines it does not change are kept as they were.
class IniFile
{
public:
    IniFile() = default;

    // Reads the file. A missing file is an empty INI (exists() false); an unreadable
    // one throws FileError.
    void load(const QString& path);
    // Writes the whole text back; throws FileError when it cannot.
    void save(const QString& path) const;

    bool exists() const { return m_exists; }
    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);

    QString text() const;
    void setText(const QString& text);

private:
    int findSection(const QString& section) const;
    int findKey(const QString& section, const QString& key) const;

    QStringList m_lines;
    bool m_exists = false;
};
