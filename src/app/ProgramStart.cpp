#include "app/ProgramStart.h"

#include "core/FileError.h"
#include "db/Connection.h"
#include "ui/CallWait.h"
#include "ui/QtKorean.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

using namespace Qt::StringLiterals;

ProgramStart::ProgramStart() = default;

ProgramStart::~ProgramStart()
{
    if (m_interruptible)
        Connection::setInterruptedCheck(nullptr);
}

bool ProgramStart::begin(const QString& programFile)
{
    // Qt's own texts in Korean before the first box: a settings file's error too.
    installQtKorean();
    // A signal from here on ends the program through the same steps as a cancel of
    // the sign-in window or the end of the event loop; one that comes while a box
    // below says why the program cannot start closes that box.
    m_quitOnSignal = std::make_unique<QuitOnSignal>();
    try {
        m_settings = Settings::find(Settings::standardFolders(QFileInfo(programFile).absolutePath()));
    } catch (const FileError& e) {
        Messages::error(nullptr, e.message());
        return false;
    }

    // How long a database call may hang, and the wait cursor while one is slow.
    CallLimits limits;
    limits.callTimeoutMs = m_settings->callTimeout * 1000;
    limits.connectTimeoutMs = m_settings->connectTimeout * 1000;
    Connection::setLimits(limits);
    m_callWait = std::make_unique<CallWait>();

    // Two programs on the embedded engine would share its database files: the second
    // one waits on the engine's locks for as long as the first runs. One lock file in
    // the databases' base folder lets the second say so at once instead. A folder
    // where no lock file can be made is left unguarded (the engine then decides); a
    // lock left by a copy that no longer runs is taken over.
    if (m_settings->address.isEmpty()) {
        m_embeddedLock =
            std::make_unique<QLockFile>(QDir(m_settings->databaseRoot).filePath(u"Quelvo.lock"_s));
        if (!m_embeddedLock->tryLock(0) && m_embeddedLock->error() == QLockFile::LockFailedError) {
            Messages::error(nullptr,
                            u"같은 데이터베이스를 쓰는 Quelvo가 이 컴퓨터에서 이미 실행 중입니다. "
                            u"실행 중인 프로그램을 쓰거나, 그 프로그램을 끝낸 뒤 다시 시작하세요."_s);
            return false;
        }
    }

    // A database call that hangs on a stalled server does not hold the end up either.
    Connection::setInterruptedCheck([] { return QuitSignals::received() != 0; });
    m_interruptible = true;
    return true;
}
