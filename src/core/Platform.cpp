#include "core/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <tlhelp32.h>
#include <vector>
#else
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

Platform* g_substitute = nullptr;

} // namespace

Platform& Platform::current()
{
    static SystemPlatform system;
    return g_substitute ? *g_substitute : system;
}

void Platform::setCurrent(Platform* platform)
{
    g_substitute = platform;
}

namespace PlatformDetail {

bool matchesName(const QString& executable, const QString& fileName)
{
    if (executable.isEmpty() || fileName.isEmpty())
        return false;
    const QString wanted = fileName.toUpper();
    return QFileInfo(executable).fileName().toUpper() == wanted || executable.toUpper() == wanted;
}

} // namespace PlatformDetail

#ifdef Q_OS_WIN

namespace {

// The user a process runs as (its token's SID), as bytes; empty when it cannot be read.
QByteArray processUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    QByteArray sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
        sid = QByteArray(reinterpret_cast<const char*>(user->User.Sid), int(GetLengthSid(user->User.Sid)));
    }
    CloseHandle(token);
    return sid;
}

struct Candidate
{
    DWORD pid;
    QString executable;
};

// One walk of a process snapshot, in the snapshot's order.
QList<Candidate> snapshot()
{
    QList<Candidate> list;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return list;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry))
        list.append({entry.th32ProcessID, QString::fromWCharArray(entry.szExeFile)});
    CloseHandle(snap);
    return list;
}

} // namespace

bool SystemPlatform::openFile(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", reinterpret_cast<LPCWSTR>(native.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

namespace PlatformDetail {

QList<qint64> otherCopies(const QString& fileName)
{
    QList<qint64> found;
    const DWORD self = GetCurrentProcessId();
    const QByteArray me = processUser(GetCurrentProcess());
    if (me.isEmpty())
        return found;
    for (const Candidate& c : snapshot()) {
        if (c.pid == self || !matchesName(c.executable, fileName))
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, c.pid);
        if (!process)
            continue; // another user's, or gone
        if (processUser(process) == me)
            found.append(qint64(c.pid));
        CloseHandle(process);
    }
    return found;
}

QList<qint64> endOtherCopies(const QString& fileName)
{
    QList<qint64> ended;
    const QByteArray me = processUser(GetCurrentProcess());
    for (const qint64 pid : otherCopies(fileName)) {
        HANDLE process =
            OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
        if (!process)
            continue;
        // Checked again on the handle that ends it: the number may have been reused.
        if (processUser(process) == me && TerminateProcess(process, 0))
            ended.append(pid);
        CloseHandle(process);
    }
    return ended;
}

} // namespace PlatformDetail

void SystemPlatform::TerminateProcessesByName(const QString& fileName)
{
    PlatformDetail::endOtherCopies(fileName);
    wchar_t own[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
    if (length > 0 && PlatformDetail::matchesName(QString::fromWCharArray(own, int(length)), fileName))
        TerminateProcess(GetCurrentProcess(), 0);
}

#else

namespace {

// The executable of a process of the current user as /proc gives it (without the
// kernel's " (deleted)" mark of a replaced file); empty for other users' processes.
QString ownProcessExecutable(qint64 pid)
{
    const QByteArray dir = "/proc/" + QByteArray::number(pid);
    struct stat info
    {
    };
    if (::stat(dir.constData(), &info) != 0 || info.st_uid != ::geteuid())
        return {};
    QString exe = QFile::symLinkTarget(QString::fromLatin1(dir + "/exe"));
    if (exe.endsWith(u" (deleted)"_s))
        exe.chop(10);
    return exe;
}

} // namespace

bool SystemPlatform::openFile(const QString& path)
{
    // An executable file starts itself; anything else goes to the desktop's opener.
    const QFileInfo file(path);
    if (file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), {});
    return QProcess::startDetached(u"xdg-open"_s, {file.absoluteFilePath()});
}

namespace PlatformDetail {

QList<qint64> otherCopies(const QString& fileName)
{
    // One reading of /proc, in its order: the snapshot of the process list.
    QList<qint64> found;
    const qint64 self = ::getpid();
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && pid != self && matchesName(ownProcessExecutable(pid), fileName))
            found.append(pid);
    }
    return found;
}

QList<qint64> endOtherCopies(const QString& fileName)
{
    QList<qint64> ended;
    for (const qint64 pid : otherCopies(fileName)) {
        // Checked again right before: the number may have been reused meanwhile.
        if (!matchesName(ownProcessExecutable(pid), fileName))
            continue;
        if (::kill(pid_t(pid), SIGTERM) == 0)
            ended.append(pid);
    }
    return ended;
}

} // namespace PlatformDetail

void SystemPlatform::TerminateProcessesByName(const QString& fileName)
{
    PlatformDetail::endOtherCopies(fileName);
    if (PlatformDetail::matchesName(ownProcessExecutable(::getpid()), fileName))
        ::_exit(0);
}

#endif
