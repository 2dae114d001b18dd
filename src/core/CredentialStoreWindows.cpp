// The system's credential store on Windows: the Credential Manager, one generic
// credential per key, named "service/key", kept for the user on this machine
// (the backend QtKeychain uses on Windows, called directly).
#include "core/CredentialStore.h"

#include <windows.h>
// after windows.h
#include <wincred.h>

namespace {

// For service S and key k the credential is named S/k.
QString targetName(const QString& service, const QString& key)
{
    return service + u'/' + key;
}

// Points into the string's own UTF-16 buffer, so it stays valid only while that string lives
// unchanged; the const_cast suits Win32 structs that take non-const pointers.
LPWSTR wide(const QString& text)
{
    return const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(text.utf16()));
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(const QString& service, int timeoutMs)
    : m_service(service), m_timeoutMs(timeoutMs)
{
}

std::optional<QString> KeychainCredentialStore::read(const QString& key)
{
    const QString target = targetName(m_service, key);
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(wide(target), CRED_TYPE_GENERIC, 0, &credential))
        return std::nullopt;
    const DWORD size = credential->CredentialBlobSize;
    std::optional<QString> secret;
    // The blob holds UTF-16 bytes, two per unit, so 10 bytes give 5 units; an odd size gives
    // nothing.
    if (size % 2 == 0)
        secret = QString::fromUtf16(reinterpret_cast<const char16_t*>(credential->CredentialBlob),
                                    qsizetype(size / 2));
    // The copy Windows returned is wiped before it is freed.
    SecureZeroMemory(credential->CredentialBlob, size);
    CredFree(credential);
    return secret;
}

bool KeychainCredentialStore::write(const QString& key, const QString& secret)
{
    const QString target = targetName(m_service, key);
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = wide(target);
    // Size in bytes: "ab" gives 4.
    credential.CredentialBlobSize = DWORD(secret.size() * 2);
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(const_cast<ushort*>(secret.utf16()));
    // Kept for this user across logon sessions on this machine.
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    QString user = key;
    credential.UserName = wide(user);
    return CredWriteW(&credential, 0);
}

bool KeychainCredentialStore::remove(const QString& key)
{
    const QString target = targetName(m_service, key);
    // A missing entry counts as removed.
    return CredDeleteW(wide(target), CRED_TYPE_GENERIC, 0) || GetLastError() == ERROR_NOT_FOUND;
}
