/*
 * Writes fields quoted only where needed, and reads text back with a character-by-character scan.
 * The scan tracks whether it is inside quotes, the current line, and whether the record and the
 * field have begun.
 */
#include "core/Csv.h"

using namespace Qt::StringLiterals;

namespace Csv {

QString field(const QString& text)
{
    // For example a,b becomes "a,b" and say "hi" becomes "say ""hi""".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString record(const QStringList& fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString& f : fields)
        written << field(f);
    return written.join(u',');
}

Parsed parse(const QString& text, QChar separator)
{
    Parsed out;
    Record current{1, {}};
    QString value;
    bool quoted = false;
    int line = 1;
    int quoteLine = 0;
    // A record counts once it has any character, so blank lines give none; a
    // quote opens a quoted part only at the start of a field.
    bool started = false;
    bool fieldStarted = false;
    const auto endRecord = [&] {
        if (started) {
            // The last field is added here, so "a," gives two fields, "a" and an empty one.
            current.fields << value;
            out.records << current;
        }
        current = Record{line, {}};
        value.clear();
        started = false;
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // A CR followed by LF is counted once, at the LF.
                if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n')))
                    ++line;
                value += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            quoteLine = line;
            started = true;
            fieldStarted = true;
        } else if (c == separator) {
            current.fields << value;
            value.clear();
            started = true;
            fieldStarted = false;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            // line has already moved on, so the next record starts with the line after the break.
            endRecord();
        } else {
            value += c;
            started = true;
            fieldStarted = true;
        }
    }
    if (quoted)
        out.unclosedQuoteLine = quoteLine;
    // Flushes a last record with no line break after it; empty text gives no record.
    endRecord();
    return out;
}

QList<QStringList> records(const QString& text, QChar separator)
{
    QList<QStringList> out;
    for (Record& r : parse(text, separator).records)
        out << std::move(r.fields);
    return out;
}

} // namespace Csv
