// quelvo-web: the public site of the competition day (see PublicSite.h).
//   quelvo-web [--config FILE]     default /etc/quelvo/web/quelvo-web.ini
#include "web/PublicSite.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using namespace Qt::StringLiterals;

namespace {

void say(const QString& text)
{
    std::fprintf(stderr, "quelvo-web: %s\n", text.toUtf8().constData());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString path = u"/etc/quelvo/web/quelvo-web.ini"_s;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--config"_s && i + 1 < args.size()) {
            path = args[++i];
        } else if (args[i] == u"--help"_s || args[i] == u"-h"_s) {
            std::printf("usage: quelvo-web [--config FILE]\n");
            return 0;
        } else {
            say(u"알 수 없는 인수입니다: %1 (사용법: quelvo-web [--config FILE])"_s.arg(args[i]));
            return 2;
        }
    }
    QString error;
    const std::optional<PublicSiteConfig> config = loadPublicSiteConfig(path, &error);
    if (!config) {
        say(error);
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // SIGTERM and SIGINT are taken by sigwait() below: blocked here, before the
    // server's threads start, so that none of them gets them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    PublicSite site(*config);
    if (!site.start(&error)) {
        say(error);
        return 1;
    }
    say(u"http://%1:%2/ 에서 듣는 중"_s
            .arg(config->listen.contains(u':') ? u'[' + config->listen + u']' : config->listen)
            .arg(site.port()));
    int received = 0;
    sigwait(&stopSignals, &received);
    site.stop();
    return 0;
}
