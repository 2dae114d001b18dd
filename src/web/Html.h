#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The public site's HTML: every value from the database goes through esc() (text
// and attribute values alike), and every page is one frame around its <main>.
namespace Html {

// & < > " ' as character references: safe in text and in a quoted attribute.
QString esc(const QString& text);

// One page: its title, the way back (label, link; the last one is the page itself)
// and the content of its <main>. live: the page's script polls its <main> for changes.
struct Page
{
    int status = 200;
    QString title;
    QList<QPair<QString, QString>> crumbs;
    QString main;
    bool live = false;
};

// The <main> element alone, as the live script swaps it in.
QByteArray mainPart(const Page& page);
// The whole document: head, header with the way back, <main>, footer. partEtag: the
// ETag of the same page's mainPart(), which the live script starts from.
QByteArray document(const Page& page, const QByteArray& partEtag = {});

// A plain error page in Korean for status (400, 404, 405, 500, 503).
Page errorPage(int status, const QString& detail = QString());

} // namespace Html
