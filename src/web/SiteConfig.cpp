/*
 * Parses the site's INI-style config into a PublicSiteConfig, one line at a time, remembering the
 * current section. Helpers strip a value's trailing comment, check an address with inet_pton and
 * range-check numbers. The first bad line stops the read with an error that names the file and the
 * line. Lines in unknown sections, or before any section, are skipped. Once the whole text is
 * read, the association list and the user are checked, and only then is the password file opened.
 */
#include "web/PublicSite.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <arpa/inet.h>

using namespace Qt::StringLiterals;

namespace {

// A value without its comment: "127.0.0.1   ; address" -> "127.0.0.1". A comment
// starts with ';' or '#' at the start or after a blank.
QString withoutComment(const QString& value)
{
    // The comment must start the value or follow whitespace, so "a#b" stays whole while "8090 #
    // port" becomes "8090".
    static const QRegularExpression comment(u"(^|\\s)[;#].*$"_s);
    QString out = value;
    out.remove(comment);
    return out.trimmed();
}

// An IPv4 or IPv6 address as text.
bool isAddress(const QString& text)
{
    const QByteArray a = text.toLatin1();
    unsigned char buffer[16];
    // The 16-byte buffer holds an IPv6 address, the larger of the two forms.
    return inet_pton(AF_INET, a.constData(), buffer) == 1 || inet_pton(AF_INET6, a.constData(), buffer) == 1;
}

// Ranges are inclusive, and out is written only on success, so a refused value never replaces the
// default; "65536" with high 65535, "12abc" and empty text all fail.
bool setNumber(const QString& text, int low, int high, int* out)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

} // namespace

std::optional<PublicSiteConfig> loadPublicSiteConfig(const QString& path, QString* error)
{
    // Every error path returns through this, setting error only when the caller passed one.
    const auto fail = [error](const QString& text) -> std::optional<PublicSiteConfig> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(u"설정 파일 %1을(를) 읽을 수 없습니다: %2"_s.arg(path, file.errorString()));
    // Splitting on '\n' leaves a CRLF file's '\r' at each line's end, which trimmed() below drops.
    const QString text = QString::fromUtf8(file.readAll());

    PublicSiteConfig config;
    QString section;
    QString passwordFile;
    // The same form routeOf requires of a folder's segment, so each accepted folder can be
    // reached.
    static const QRegularExpression folderForm(u"^[A-Za-z0-9_-]{1,64}$"_s);
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        // A byte-order mark survives trimming, so it is dropped here to let the first line read as
        // a section or a key.
        if (line.startsWith(u'\uFEFF'))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // i + 1 counts from 1, and it counts blank and comment lines too, so the number matches an
        // editor's.
        const QString where = u"설정 파일 %1의 %2번째 줄"_s.arg(path).arg(i + 1);
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return fail(u"%1: 구역 이름은 [Web]처럼 대괄호로 감싸야 합니다."_s.arg(where));
            // Section names compare in lower case, so [WEB] and [web] are one section; e.g. "[
            // Names ]" becomes "names".
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // -1 (no '=') and 0 (an empty key, as in "=x") are both refused.
        if (eq <= 0)
            return fail(u"%1: \"이름=값\" 형식이 아닙니다."_s.arg(where));
        const QString key = line.left(eq).trimmed();
        const QString value = withoutComment(line.mid(eq + 1));
        // Keys compare in lower case, but an association's folder keeps its case from key.
        const QString k = key.toLower();
        if (section == u"web"_s) {
            if (k == u"listen"_s) {
                if (!isAddress(value))
                    return fail(u"%1: Listen은 127.0.0.1 같은 IP 주소여야 합니다."_s.arg(where));
                // A later Listen, or any other repeated key, overwrites the earlier one.
                config.listen = value;
            } else if (k == u"port"_s) {
                int port = 0;
                if (!setNumber(value, 0, 65535, &port))
                    return fail(u"%1: Port는 0에서 65535 사이의 숫자여야 합니다."_s.arg(where));
                // 0 passes the range, leaving the choice of port to the system.
                config.port = quint16(port);
            } else if (k == u"connectionlimit"_s) {
                if (!setNumber(value, 1, 100000, &config.connectionLimit))
                    return fail(u"%1: ConnectionLimit은 1 이상의 숫자여야 합니다."_s.arg(where));
            } else if (k == u"peraddresslimit"_s) {
                if (!setNumber(value, 0, 100000, &config.perAddressLimit))
                    return fail(
                        u"%1: PerAddressLimit은 0 이상의 숫자여야 합니다(0은 제한 없음)."_s.arg(where));
            } else if (k == u"timeoutseconds"_s) {
                if (!setNumber(value, 1, 3600, &config.timeoutSeconds))
                    return fail(u"%1: TimeoutSeconds는 1에서 3600 사이의 숫자여야 합니다."_s.arg(where));
            } else if (k == u"threads"_s) {
                if (!setNumber(value, 0, 256, &config.threads))
                    return fail(u"%1: Threads는 0에서 256 사이의 숫자여야 합니다."_s.arg(where));
            }
        } else if (section == u"database"_s) {
            if (k == u"server"_s)
                config.server = value;
            else if (k == u"user"_s)
                config.user = value;
            else if (k == u"passwordfile"_s)
                passwordFile = value;
        } else if (section == u"associations"_s) {
            // "api" and "static" are first segments routeOf keeps for itself; since k is lowered,
            // "API" is refused too.
            if (!folderForm.match(key).hasMatch() || k == u"api"_s || k == u"static"_s)
                return fail(u"%1: 협회 폴더 이름 \"%2\"은(는) 쓸 수 없습니다(영문, 숫자, _와 -만)."_s.arg(
                    where, key));
            if (value.isEmpty())
                return fail(u"%1: 협회 %2의 데이터베이스가 비어 있습니다."_s.arg(where, key));
            // The comparison is case-sensitive, so "Seoul" and "seoul" count as two folders.
            for (const auto& a : std::as_const(config.associations)) {
                if (a.first == key)
                    return fail(u"%1: 협회 폴더 %2가 두 번 있습니다."_s.arg(where, key));
            }
            config.associations.append({key, value});
        } else if (section == u"names"_s) {
            // A name is taken whole: "서울 #1 협회" is a name, not a name and a comment.
            config.names.insert(key, line.mid(eq + 1).trimmed());
        }
    }
    // Checked after the loop, so the sections may come in any order.
    if (config.associations.isEmpty())
        return fail(u"설정 파일 %1의 [Associations]에 협회가 하나도 없습니다."_s.arg(path));
    // "User=" with nothing after it clears the default, and this refuses it.
    if (config.user.isEmpty())
        return fail(u"설정 파일 %1의 [Database] User가 비어 있습니다."_s.arg(path));
    // With no PasswordFile the password stays empty.
    if (!passwordFile.isEmpty()) {
        QFile secret(passwordFile);
        if (!secret.open(QIODevice::ReadOnly))
            return fail(u"암호 파일 %1을(를) 읽을 수 없습니다: %2"_s.arg(passwordFile, secret.errorString()));
        // Only the first line is read; trimmed() drops its line break and any surrounding blanks.
        config.password = QString::fromUtf8(secret.readLine()).trimmed();
    }
    return config;
}
