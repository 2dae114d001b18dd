// The test browser itself (tests/support/Browser.h): a real headless Chromium
// reading small pages of our own, served over real HTTP by a QTcpServer in this
// test, at a phone's and a desktop's size: the text as shown, scripts' values,
// text that a page's script adds later seen without a reload, screenshots of the
// viewport and of the whole page, the page's own errors, an address nobody
// serves, and no Chromium process left once the browser is gone.
#include "support/Browser.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A page as tall as three desktop screens, with a line its script adds 1.5 s after
// loading, as the public site's pages take in new results without reloading.
const QByteArray kPage = R"(<!doctype html>
<html lang="ko"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>시험 페이지</title>
<style>body { margin: 0; font-family: sans-serif } #tall { height: 2300px; background: #eef }</style>
</head><body>
<h1>서울특별시태권도협회</h1>
<p id="width"></p>
<div id="tall">결승 1경기</div>
<script>
document.getElementById('width').textContent = 'width ' + window.innerWidth;
setTimeout(function () {
  var p = document.createElement('p');
  p.textContent = '늦게 온 결과: 홍길동 승';
  document.body.appendChild(p);
}, 1500);
</script>
</body></html>
)";

// A page with an uncaught exception and a picture nobody serves.
const QByteArray kBroken = R"(<!doctype html>
<html><head><meta charset="utf-8"></head><body>
<p>오류가 있는 페이지</p>
<img src="/missing.png" alt="">
<script>throw new Error('일부러 낸 오류');</script>
</body></html>
)";

// HTTP/1.0-style answers on loopback, one request a connection; counts the requests
// per path.
class PageServer : public QObject
{
public:
    PageServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost))
            qFatal("the page server cannot listen");
    }

    QUrl url(const QString& path) const
    {
        return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path));
    }
    int requests(const QString& path) const { return m_requests.value(path); }

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        m_buffers.remove(socket);
        m_requests[path] += 1;
        QByteArray status = "200 OK", body;
        if (path == u"/"_s)
            body = kPage;
        else if (path == u"/broken"_s)
            body = kBroken;
        else
            status = "404 Not Found";
        socket->write("HTTP/1.1 " + status +
                      "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QString, int> m_requests;
};

// The processes whose command line names this text (Chromium's names its profile).
QList<qint64> processesNaming(const QString& text)
{
    QList<qint64> out;
    const QDir proc(u"/proc"_s);
    for (const QString& entry : proc.entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile cmdline(proc.filePath(entry + u"/cmdline"_s));
        if (cmdline.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(cmdline.readAll()).contains(text))
            out << pid;
    }
    return out;
}

} // namespace

class TestBrowser : public QObject
{
    Q_OBJECT

    PageServer server;
    std::unique_ptr<Browser> browser;

private slots:
    void initTestCase()
    {
        browser = std::make_unique<Browser>();
        QVERIFY2(browser->start(), qPrintable(browser->lastError()));
    }
    void cleanupTestCase() { browser.reset(); }

    // At each size the page lays itself out for the viewport, its Korean text is read
    // as shown, and the screenshots are PNGs of the viewport and of the whole page.
    void readsAndPhotographs_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<double>("scale");
        QTest::newRow("phone") << 390 << 844 << true << 2.0;
        QTest::newRow("desktop") << 1366 << 768 << false << 1.0;
    }
    void readsAndPhotographs()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, mobile);
        QFETCH(double, scale);
        QVERIFY2(browser->setViewport(width, height, mobile, scale), qPrintable(browser->lastError()));
        QVERIFY2(browser->navigate(server.url(u"/"_s)), qPrintable(browser->lastError()));
        const QString text = browser->text();
        QVERIFY2(text.contains(u"서울특별시태권도협회"_s), qPrintable(text));
        QVERIFY(text.contains(u"결승 1경기"_s));
        QVERIFY2(text.contains(u"width %1"_s.arg(width)), qPrintable(text));
        QCOMPARE(browser->evaluate(u"window.innerWidth"_s).toInt(), width);
        QCOMPARE(browser->evaluate(u"document.title"_s).toString(), u"시험 페이지"_s);

        QTemporaryDir dir;
        const QString viewport = dir.filePath(u"viewport.png"_s);
        QVERIFY2(browser->screenshot(viewport, false), qPrintable(browser->lastError()));
        QCOMPARE(QImage(viewport, "PNG").size(), QSize(qRound(width * scale), qRound(height * scale)));
        const QString page = dir.filePath(u"page.png"_s);
        QVERIFY2(browser->screenshot(page), qPrintable(browser->lastError()));
        const QImage whole(page, "PNG");
        QCOMPARE(whole.width(), qRound(width * scale));
        QVERIFY2(whole.height() > qRound(2300 * scale), qPrintable(QString::number(whole.height())));
        QCOMPARE(browser->pageErrors().join(u"\n"_s), QString());
    }

    // Text a page's script adds later is seen without the page being loaded again:
    // a mark set after loading is still there, and the server saw one request.
    void waitsForTextWithoutReloading()
    {
        const int before = server.requests(u"/"_s);
        QVERIFY2(browser->navigate(server.url(u"/"_s)), qPrintable(browser->lastError()));
        QCOMPARE(server.requests(u"/"_s), before + 1);
        QVERIFY(!browser->text().contains(u"늦게 온 결과"_s));
        browser->evaluate(u"window.__loadedAt = 'first load'"_s);
        QVERIFY2(browser->waitForText(u"홍길동 승"_s, 30000), qPrintable(browser->lastError()));
        QCOMPARE(browser->evaluate(u"window.__loadedAt"_s).toString(), u"first load"_s);
        QCOMPARE(server.requests(u"/"_s), before + 1);
        // Text that never comes: false, and the error says what the page showed.
        QVERIFY(!browser->waitForText(u"없는 글"_s, 1000));
        QVERIFY2(browser->lastError().contains(u"홍길동 승"_s), qPrintable(browser->lastError()));
    }

    // Scripts' values: numbers, text, objects, awaited promises; an exception is
    // an error with its message.
    void evaluatesScripts_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("number") << u"6 * 7"_s << QJsonValue(42) << QString();
        QTest::newRow("korean text") << u"'결승' + '전'"_s << QJsonValue(u"결승전"_s) << QString();
        QTest::newRow("object") << u"({a: [1, 'b']})"_s
                                << QJsonValue(QJsonObject{{u"a"_s, QJsonArray{1, u"b"_s}}}) << QString();
        QTest::newRow("promise") << u"new Promise(r => setTimeout(() => r('later'), 100))"_s
                                 << QJsonValue(u"later"_s) << QString();
        QTest::newRow("exception") << u"null.x"_s << QJsonValue(QJsonValue::Undefined) << u"TypeError"_s;
    }
    void evaluatesScripts()
    {
        QFETCH(QString, expression);
        QFETCH(QJsonValue, value);
        QFETCH(QString, error);
        QCOMPARE(browser->evaluate(expression), value);
        if (error.isEmpty())
            QCOMPARE(browser->lastError(), QString());
        else
            QVERIFY2(browser->lastError().contains(error), qPrintable(browser->lastError()));
    }

    // The page's own errors are collected: its uncaught exception and the picture
    // it could not load.
    void collectsPageErrors()
    {
        browser->clearPageErrors();
        QVERIFY2(browser->navigate(server.url(u"/broken"_s)), qPrintable(browser->lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(browser->pageErrors().size() >= 2, 30000);
        const QString errors = browser->pageErrors().join(u'\n');
        QVERIFY2(errors.contains(u"일부러 낸 오류"_s), qPrintable(errors));
        QVERIFY2(errors.contains(u"404"_s), qPrintable(errors));
        browser->clearPageErrors();
    }

    // An address nobody serves is a failed navigation with the browser's reason.
    void unreachableAddress()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QVERIFY(!browser->navigate(QUrl(u"http://127.0.0.1:%1/"_s.arg(port))));
        QVERIFY2(browser->lastError().contains(u"ERR_CONNECTION_REFUSED"_s),
                 qPrintable(browser->lastError()));
    }

    // Destroying the browser ends Chromium and every helper process it started.
    void quitsChromium()
    {
        QString profile;
        {
            Browser own;
            QVERIFY2(own.start(), qPrintable(own.lastError()));
            QVERIFY2(own.navigate(server.url(u"/"_s)), qPrintable(own.lastError()));
            profile = own.profileFolder();
            QVERIFY(processesNaming(profile).size() >= 2);
        }
        QTRY_VERIFY_WITH_TIMEOUT(processesNaming(profile).isEmpty(), 30000);
    }
};

QTEST_GUILESS_MAIN(TestBrowser)
#include "tst_browser.moc"
