/*
 * Drives a headless Chromium for tests over the DevTools protocol. start() launches the process
 * with a fresh profile and reads the port Chromium chose from a file in that profile. It then
 * fetches the page target from /json/list over HTTP, opens a WebSocket to that page and enables
 * the Page, Runtime and Log domains. Every command goes through call(), which numbers it, sends it
 * and spins a local event loop in waitUntil() until received() files the answer with that id.
 * Messages without an id are events, which received() turns into the load count and the page-error
 * list. setViewport(), navigate(), evaluate() and screenshot() all need a successful start();
 * quit() drops the socket before stopping the process.
 */
#include "support/Browser.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

using namespace Qt::StringLiterals;

namespace {

// Each of start()'s four waits (launch, port file, target list, socket) gets this full limit, so a
// start that is stuck at every step can take up to four minutes.
constexpr int kStartTimeoutMs = 60000;

} // namespace

Browser::Browser(QObject* parent) : QObject(parent) {}

Browser::~Browser()
{
    // Also runs when a test fails part-way, so its Chromium and helper processes are stopped with
    // the object.
    quit();
}

// Records the message for lastError() and returns false, so bool methods can end with `return
// fail(...)`; call() ignores the result.
bool Browser::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool Browser::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    // done() is checked before the deadline, so a condition that is already true succeeds even
    // with a time-out of 0.
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The 20 ms tick makes loop.exec() return at least that often, so done() and the deadline are
    // re-checked even when no other event arrives. Meanwhile socket messages and any servers in
    // this thread are served.
    tick.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        loop.exec();
    }
    return true;
}

bool Browser::start()
{
    // Cleared so that lastError() describes only this attempt.
    m_error.clear();
    if (!m_profile.isValid())
        return fail(u"no temporary folder for the browser's profile"_s);
    // Chromium's stdout and stderr share one log in the temporary folder; it is read back only
    // when no port appears.
    const QString log = m_profile.filePath(u"chromium.log"_s);
    m_process.setStandardOutputFile(log);
    m_process.setStandardErrorFile(log);
    // Root runs Chromium only without its sandbox; the rest keeps a test's browser
    // quiet and alike on every machine.
    m_process.start(u"chromium"_s,
                    {u"--headless=new"_s, u"--no-sandbox"_s, u"--remote-debugging-port=0"_s,
                     u"--user-data-dir="_s + m_profile.filePath(u"profile"_s), u"--no-first-run"_s,
                     u"--no-default-browser-check"_s, u"--disable-dev-shm-usage"_s,
                     u"--disable-background-networking"_s, u"--disable-component-update"_s,
                     u"--disable-sync"_s, u"--lang=ko-KR"_s, u"about:blank"_s});
    // This only confirms that the process launched; Chromium chooses and announces its port later.
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return fail(u"chromium did not start: "_s + m_process.errorString());

    // Chromium writes the port it chose and its browser endpoint into the profile.
    const QString portFile = m_profile.filePath(u"profile/DevToolsActivePort"_s);
    // Stays 0 if Chromium exits first; the check below then reports the log's tail.
    int port = 0;
    const bool listening = waitUntil(
        [&] {
            // A Chromium that has ended ends the wait at once, instead of letting it run out the
            // minute.
            if (m_process.state() == QProcess::NotRunning)
                return true;
            QFile file(portFile);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            // The first line is the port and the second the browser's endpoint. Requiring a
            // non-empty second line means a half-written file is read again on the next tick. For
            // example, a first line of "41235" gives port 41235.
            const QList<QByteArray> lines = file.readAll().split('\n');
            if (lines.size() < 2 || lines.at(1).isEmpty())
                return false;
            port = lines.at(0).toInt();
            return port > 0;
        },
        kStartTimeoutMs);
    // Only the last 2000 bytes of the log go into the message.
    if (!listening || port == 0) {
        QFile file(log);
        const QString said =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(2000)) : QString();
        return fail(u"chromium opened no DevTools port: "_s + said);
    }

    // Its page target, from the list it serves over HTTP.
    QNetworkAccessManager http;
    QNetworkReply* reply = http.get(QNetworkRequest(QUrl(u"http://127.0.0.1:%1/json/list"_s.arg(port))));
    // If the list never finishes, list stays empty, no target is found and the failure below shows
    // an empty list.
    const bool listed = waitUntil([reply] { return reply->isFinished(); }, kStartTimeoutMs);
    const QByteArray list = listed ? reply->readAll() : QByteArray();
    reply->deleteLater();
    QString pageUrl;
    // The first target of type "page" is taken; targets of other types are skipped.
    for (const QJsonValue target : QJsonDocument::fromJson(list).array()) {
        if (target[u"type"_s].toString() == u"page"_s) {
            pageUrl = target[u"webSocketDebuggerUrl"_s].toString();
            break;
        }
    }
    if (pageUrl.isEmpty())
        return fail(u"chromium lists no page: "_s + QString::fromUtf8(list));

    m_socket = std::make_unique<QWebSocket>();
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &Browser::received);
    // m_connected is what call(), navigate() and the wait below poll; the disconnected handler
    // lets a wait end as soon as the browser goes away.
    connect(m_socket.get(), &QWebSocket::connected, this, [this] { m_connected = true; });
    connect(m_socket.get(), &QWebSocket::disconnected, this, [this] { m_connected = false; });
    m_socket->open(QUrl(pageUrl));
    // The wait ends on a connection or on any socket error, since UnknownSocketError is what
    // error() reports while no error has occurred. The !m_connected test then separates the error
    // case.
    if (!waitUntil([this] { return m_connected || m_socket->error() != QAbstractSocket::UnknownSocketError; },
                   kStartTimeoutMs) ||
        !m_connected)
        return fail(u"no DevTools connection to the page: "_s + m_socket->errorString());

    // The page's load events, its exceptions and console, and its log (failed loads).
    for (const QString& domain : {u"Page"_s, u"Runtime"_s, u"Log"_s}) {
        // call() has already set m_error. Enabling these domains is what makes Chromium send the
        // load events, exceptions, console calls and log entries that received() collects.
        if (!call(domain + u".enable"_s))
            return false;
    }
    return true;
}

void Browser::received(const QString& message)
{
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    // Answers are kept under their id until call() takes them; a message without an id is an
    // event.
    if (object.contains(u"id"_s)) {
        m_answers.insert(object[u"id"_s].toInt(), object);
        return;
    }
    const QString method = object[u"method"_s].toString();
    const QJsonObject params = object[u"params"_s].toObject();
    if (method == u"Page.loadEventFired"_s) {
        // This is a count rather than a flag, so navigate() can compare it with the count from
        // before its command.
        ++m_loads;
    } else if (method == u"Runtime.exceptionThrown"_s) {
        const QJsonObject details = params[u"exceptionDetails"_s].toObject();
        const QString description = details[u"exception"_s].toObject()[u"description"_s].toString();
        // Uses the exception's description when there is one, and otherwise the shorter text.
        m_pageErrors << (description.isEmpty() ? details[u"text"_s].toString() : description);
    } else if (method == u"Runtime.consoleAPICalled"_s) {
        // Only console.error calls are recorded; other console types return here.
        if (params[u"type"_s].toString() != u"error"_s)
            return;
        QStringList words;
        // Primitive arguments carry a value, and objects only a description. For example,
        // console.error("x", 3) is recorded as "console: x 3".
        for (const QJsonValue arg : params[u"args"_s].toArray())
            words << (arg[u"value"_s].isUndefined() ? arg[u"description"_s].toString()
                                                    : arg[u"value"_s].toVariant().toString());
        m_pageErrors << u"console: "_s + words.join(u' ');
    } else if (method == u"Log.entryAdded"_s) {
        const QJsonObject entry = params[u"entry"_s].toObject();
        // The browser asks for /favicon.ico on its own; the page did not.
        if (entry[u"level"_s].toString() == u"error"_s &&
            QUrl(entry[u"url"_s].toString()).path() != u"/favicon.ico"_s)
            m_pageErrors << entry[u"text"_s].toString() + u' ' + entry[u"url"_s].toString();
    }
}

std::optional<QJsonObject> Browser::call(const QString& method, const QJsonObject& params, int timeoutMs)
{
    if (!m_socket || !m_connected) {
        fail(u"the browser is not running (%1)"_s.arg(method));
        return std::nullopt;
    }
    // Each command gets a new id (1, 2, …), so its answer can be matched even when events arrive
    // in between.
    const int id = ++m_nextId;
    const QJsonObject command{{u"id"_s, id}, {u"method"_s, method}, {u"params"_s, params}};
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact)));
    // A disconnect also ends the wait, so a closed browser fails at once and not after timeoutMs.
    if (!waitUntil([this, id] { return m_answers.contains(id) || !m_connected; }, timeoutMs)) {
        // Whole seconds by integer division: 60000 ms shows as "60 s" and 1500 ms as "1 s".
        fail(u"%1: no answer within %2 s"_s.arg(method).arg(timeoutMs / 1000));
        return std::nullopt;
    }
    if (!m_answers.contains(id)) {
        fail(u"%1: the browser closed the connection"_s.arg(method));
        return std::nullopt;
    }
    // take() removes the answer, so m_answers keeps only answers that no call has picked up yet.
    const QJsonObject answer = m_answers.take(id);
    if (answer.contains(u"error"_s)) {
        fail(u"%1: %2"_s.arg(method, answer[u"error"_s][u"message"_s].toString()));
        return std::nullopt;
    }
    // An answer with no "result" gives an empty object, which still counts as success.
    return answer[u"result"_s].toObject();
}

bool Browser::setViewport(int width, int height, bool mobile, double scale)
{
    m_error.clear();
    // && stops at the first command that fails, leaving that call's m_error; overrides already
    // applied stay in effect.
    return call(u"Emulation.setDeviceMetricsOverride"_s, {{u"width"_s, width},
                                                          {u"height"_s, height},
                                                          {u"deviceScaleFactor"_s, scale},
                                                          {u"mobile"_s, mobile}})
               .has_value() &&
           call(u"Emulation.setTouchEmulationEnabled"_s, {{u"enabled"_s, mobile}}).has_value() &&
           // Screenshots as a phone shows the page: no scroll bars taking width.
           call(u"Emulation.setScrollbarsHidden"_s, {{u"hidden"_s, true}}).has_value();
}

bool Browser::navigate(const QUrl& url, int timeoutMs)
{
    m_error.clear();
    // The count is taken before the command is sent, so a load event that arrives while call() is
    // still waiting for the answer is still seen.
    const int loadsBefore = m_loads;
    const std::optional<QJsonObject> result =
        call(u"Page.navigate"_s, {{u"url"_s, url.toString(QUrl::FullyEncoded)}}, timeoutMs);
    if (!result)
        return false;
    // Page.navigate reports an unreachable address in errorText inside a successful answer, not as
    // a protocol error.
    if (const QString error = (*result)[u"errorText"_s].toString(); !error.isEmpty())
        return fail(u"%1: %2"_s.arg(url.toString(), error));
    // A disconnect also ends the wait; the trailing !m_connected tells it apart from a load.
    if (!waitUntil([&] { return m_loads > loadsBefore || !m_connected; }, timeoutMs) || !m_connected)
        return fail(u"%1: the page did not load within %2 s"_s.arg(url.toString()).arg(timeoutMs / 1000));
    return true;
}

QJsonValue Browser::evaluate(const QString& expression)
{
    m_error.clear();
    // returnByValue asks for the value as JSON instead of an object reference, and awaitPromise
    // waits for a promise to settle. An exception thrown by the expression comes back inside the
    // result, so it is checked here.
    const std::optional<QJsonObject> result =
        call(u"Runtime.evaluate"_s,
             {{u"expression"_s, expression}, {u"returnByValue"_s, true}, {u"awaitPromise"_s, true}});
    if (!result)
        return QJsonValue(QJsonValue::Undefined);
    if (result->contains(u"exceptionDetails"_s)) {
        const QJsonObject details = (*result)[u"exceptionDetails"_s].toObject();
        const QString description = details[u"exception"_s].toObject()[u"description"_s].toString();
        fail(description.isEmpty() ? details[u"text"_s].toString() : description);
        return QJsonValue(QJsonValue::Undefined);
    }
    // When the value is undefined, the answer has no "value" key, so this gives Undefined with
    // m_error left empty.
    return (*result)[u"result"_s].toObject()[u"value"_s];
}

QString Browser::text()
{
    // The check for body keeps a page that is still loading from throwing. On failure, toString()
    // of Undefined gives an empty string.
    return evaluate(u"document.body ? document.body.innerText : ''"_s).toString();
}

bool Browser::waitForText(const QString& needle, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QString seen;
    for (;;) {
        // The text is read before the deadline is checked, so at least one read happens, and the
        // last text read is the one reported.
        seen = text();
        if (seen.contains(needle))
            return true;
        if (deadline.hasExpired())
            return fail(u"\"%1\" not shown within %2 s; the page shows: %3"_s.arg(needle)
                            .arg(timeoutMs / 1000)
                            .arg(seen.left(2000)));
        // With a condition that is never true, this simply runs the event loop for 200 ms between
        // reads.
        waitUntil([] { return false; }, 200);
    }
}

bool Browser::screenshot(const QString& path, bool fullPage)
{
    m_error.clear();
    QJsonObject params{{u"format"_s, u"png"_s}};
    if (fullPage) {
        // cssContentSize is the whole document in CSS pixels. Clipping to it with
        // captureBeyondViewport captures past the visible viewport; for example, a 390-wide page
        // 3000 tall gives a 390×3000 clip.
        const std::optional<QJsonObject> metrics = call(u"Page.getLayoutMetrics"_s);
        if (!metrics)
            return false;
        const QJsonObject size = (*metrics)[u"cssContentSize"_s].toObject();
        params.insert(u"captureBeyondViewport"_s, true);
        params.insert(u"clip"_s, QJsonObject{{u"x"_s, 0},
                                             {u"y"_s, 0},
                                             {u"width"_s, size[u"width"_s].toDouble()},
                                             {u"height"_s, size[u"height"_s].toDouble()},
                                             {u"scale"_s, 1}});
    }
    const std::optional<QJsonObject> shot = call(u"Page.captureScreenshot"_s, params);
    if (!shot)
        return false;
    QFile file(path);
    // Chromium sends the PNG as base64; a negative write() result is reported with the file's
    // error.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray::fromBase64((*shot)[u"data"_s].toString().toLatin1())) < 0)
        return fail(u"cannot write %1: %2"_s.arg(path, file.errorString()));
    return true;
}

void Browser::quit()
{
    if (m_socket) {
        // Disconnecting before abort() keeps the socket's signals from reaching this object while
        // it is being torn down, including from the destructor.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.reset();
    }
    m_connected = false;
    // Nothing to stop when Chromium never started or has already ended.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // SIGTERM: Chromium closes its helper processes and ends.
    m_process.terminate();
    // SIGTERM gets 20 s. After that, SIGKILL and up to 5 s more.
    if (!m_process.waitForFinished(20000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
