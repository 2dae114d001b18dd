/*
 * Builds the public site's HTML. esc() turns characters into references; mainElement() makes the
 * <main> element for both mainPart(), which the live script swaps in, and document(), which wraps
 * it in head, breadcrumb header and footer, so both forms carry the same markup. errorPage() fills
 * a Page with fixed Korean text for an HTTP status, escaping all its values.
 */
#include "web/Html.h"

using namespace Qt::StringLiterals;

namespace Html {

QString esc(const QString& text)
{
    QString out;
    // Reserves an eighth more than the input, for the growth of the references.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&#39;"_s;
            break;
        default:
            // Control characters other than the line breaks have no place in a page.
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
                out += u' ';
            else
                out += c;
        }
    }
    return out;
}

namespace {

QByteArray mainElement(const Page& page, const QByteArray& etag)
{
    // The 5 in data-live matches the footer's five-second text; the ETag goes in escaped, as an
    // attribute.
    QString attributes = page.live ? u" data-live=\"5\""_s : QString();
    if (!etag.isEmpty())
        attributes += u" data-etag=\""_s + esc(QString::fromLatin1(etag)) + u'"';
    // page.main goes in unescaped: it is already HTML whose values the callers escaped.
    return (u"<main id=\"main\""_s + attributes + u">\n"_s + page.main + u"</main>\n"_s).toUtf8();
}

} // namespace

QByteArray mainPart(const Page& page)
{
    return mainElement(page, {});
}

QByteArray document(const Page& page, const QByteArray& partEtag)
{
    QString crumbs;
    for (qsizetype i = 0; i < page.crumbs.size(); ++i) {
        const auto& [label, link] = page.crumbs[i];
        // Every crumb but the last becomes a link followed by a separator; the last is plain text
        // marked as the current page, so its link is never used. Two crumbs give "link › current";
        // none give an empty nav.
        if (i + 1 < page.crumbs.size())
            crumbs +=
                u"<a href=\"%1\">%2</a> <span aria-hidden=\"true\">›</span> "_s.arg(esc(link), esc(label));
        else
            crumbs += u"<span aria-current=\"page\">%1</span>"_s.arg(esc(label));
    }
    QString out =
        u"<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>%1</title>\n<link rel=\"stylesheet\" href=\"/static/site.css\">\n"_s.arg(esc(page.title));
    if (page.live)
        out += u"<script src=\"/static/live.js\" defer></script>\n"_s;
    out += u"</head>\n<body>\n<header class=\"top\"><nav class=\"crumbs\">%1</nav></header>\n"_s.arg(crumbs);
    QByteArray bytes = out.toUtf8();
    // Only a live page gets the ETag, since only the live script reads it.
    bytes += mainElement(page, page.live ? partEtag : QByteArray());
    QString footer = u"<footer class=\"foot\">"_s;
    footer += page.live ? u"<span id=\"live-state\">5초마다 새 결과를 불러옵니다.</span>"_s
                        : u"Quelvo 공개 경기 정보"_s;
    footer += u"</footer>\n</body>\n</html>\n"_s;
    bytes += footer.toUtf8();
    return bytes;
}

Page errorPage(int status, const QString& detail)
{
    Page page;
    page.status = status;
    QString heading;
    QString text;
    switch (status) {
    case 400:
        heading = u"잘못된 요청입니다"_s;
        text = u"주소의 형식이 올바르지 않습니다. 주소를 확인하세요."_s;
        break;
    case 404:
        heading = u"페이지를 찾을 수 없습니다"_s;
        text = u"주소가 틀렸거나 아직 공개되지 않은 정보입니다."_s;
        break;
    case 405:
        heading = u"허용되지 않는 요청입니다"_s;
        text = u"이 사이트는 읽기만 할 수 있습니다."_s;
        break;
    case 503:
        heading = u"잠시 후 다시 시도하세요"_s;
        text = u"경기 정보를 불러올 수 없습니다."_s;
        break;
    // Every other status, 500 among them, gets the generic text, and page.status still keeps the
    // status given.
    default:
        heading = u"오류가 발생했습니다"_s;
        text = u"잠시 후 다시 시도하세요."_s;
        break;
    }
    page.title = heading;
    page.crumbs = {{u"처음으로"_s, u"/"_s}, {heading, QString()}};
    page.main = u"<h1>%1</h1>\n<p>%2</p>\n"_s.arg(esc(heading), esc(text));
    if (!detail.isEmpty())
        page.main += u"<p class=\"muted\">%1</p>\n"_s.arg(esc(detail));
    page.main += u"<p><a href=\"/\">처음 페이지로</a></p>\n"_s;
    return page;
}

} // namespace Html
