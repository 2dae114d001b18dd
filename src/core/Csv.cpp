#include "core/Csv.h"

using namespace Qt::StringLiterals;

namespace Csv {

QString field(const QString& text)
{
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

QList<QStringList> records(const QString& text, QChar separator)
{
    QList<QStringList> out;
    QStringList current;
    QString value;
    bool quoted = false;
    // A record counts once it has any character, so blank lines give none.
    bool started = false;
    const auto endRecord = [&] {
        if (started) {
            current << value;
            out << current;
        }
        current.clear();
        value.clear();
        started = false;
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
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
            started = true;
        } else if (c == separator) {
            current << value;
            value.clear();
            started = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
        } else {
            value += c;
            started = true;
        }
    }
    endRecord();
    return out;
}

} // namespace Csv
