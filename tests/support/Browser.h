#pragma once

// A real browser for the public site's tests: Debian's Chromium, headless, driven
// over the DevTools protocol (JSON messages over a WebSocket). Each Browser starts
// its own Chromium with a fresh profile in a temporary folder, attaches to its
// page and quits it when destroyed. Every call waits for Chromium's answer in a
// local event loop, so servers living in the calling thread keep being served.
//
//   Browser browser;
//   QVERIFY2(browser.start(), qPrintable(browser.lastError()));
//   browser.setViewport(390, 844, true);
//   QVERIFY2(browser.navigate(url), qPrintable(browser.lastError()));
//   QVERIFY(browser.text().contains(u"결승"_s));

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

class Browser : public QObject
{
    Q_OBJECT

public:
    explicit Browser(QObject* parent = nullptr);
    ~Browser() override; // quits Chromium

    // Starts Chromium (`chromium --headless=new --no-sandbox --remote-debugging-port=0`)
    // and attaches to its page; false with lastError() when it cannot.
    bool start();

    // The page's size in CSS pixels; mobile: a phone's viewport (the page's
    // viewport meta tag counts, touch events). scale: device pixels per CSS pixel.
    bool setViewport(int width, int height, bool mobile, double scale = 1.0);
    // Opens the address and waits for the page's load event; false when the
    // address cannot be reached or nothing loads within the time.
    bool navigate(const QUrl& url, int timeoutMs = 60000);
    // What the page shows as text (document.body.innerText); empty on failure.
    QString text();
    // The value of a JavaScript expression (a promise is awaited), as JSON; on
    // failure (an exception, no answer) Undefined with lastError() set. An expression
    // whose value is undefined gives Undefined with lastError() empty.
    QJsonValue evaluate(const QString& expression);
    // Saves a PNG of the page: the whole page, or only what the viewport shows.
    bool screenshot(const QString& path, bool fullPage = true);
    // Reads text() every 200 ms, without reloading, until it contains needle.
    bool waitForText(const QString& needle, int timeoutMs);

    // Uncaught exceptions and errors the page logged (its console, failed loads)
    // since start or the last clearPageErrors().
    QStringList pageErrors() const { return m_pageErrors; }
    void clearPageErrors() { m_pageErrors.clear(); }

    QString lastError() const { return m_error; }
    // The temporary folder of this browser's profile (named on its processes' command lines).
    QString profileFolder() const { return m_profile.path(); }

private:
    // Sends a command and waits for its answer: its "result", or nullopt with
    // m_error set (the protocol's error, a closed socket, the time-out).
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {},
                                    int timeoutMs = 60000);
    // Runs the event loop until done() or the time is up; false on time-out.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);
    void received(const QString& message);
    bool fail(const QString& error);
    void quit();

    QTemporaryDir m_profile;
    QProcess m_process;
    std::unique_ptr<QWebSocket> m_socket;
    bool m_connected = false;
    int m_nextId = 0;
    QHash<int, QJsonObject> m_answers;
    int m_loads = 0; // Page.loadEventFired seen
    QStringList m_pageErrors;
    QString m_error;
};
