/*
 * Rewrites named parameters into positional ones in a single pass over the text. Quoted strings,
 * double-quoted identifiers and both comment forms are copied unchanged, so a colon inside them is
 * left alone.
 */
#include "db/NamedParameters.h"

using namespace Qt::StringLiterals;

PositionalStatement toPositional(const QString& sql)
{
    PositionalStatement result;
    QString& out = result.sql;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    // What a quote or a comment holds is copied as it stands up to its end (or the
    // end of the text when it is not closed).
    const auto copyThrough = [&](qsizetype from, qsizetype last) {
        out += QStringView(sql).mid(from, last - from + 1);
        return last;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A doubled quote inside a string ('it''s') closes the quote and at once opens another
        // here, so the text still comes out unchanged.
        if (c == u'\'' || c == u'"') {
            const qsizetype j = sql.indexOf(c, i + 1);
            i = copyThrough(i, j < 0 ? n - 1 : j);
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype j = sql.indexOf(u'\n', i);
            i = copyThrough(i, j < 0 ? n - 1 : j);
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype j = sql.indexOf(u"*/"_s, i + 2);
            i = copyThrough(i, j < 0 ? n - 1 : j + 1);
        } else if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_' || sql.at(j) == u'$'))
                ++j;
            result.names.append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            // j is just past the name; the loop's increment resumes scanning there.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return result;
}
