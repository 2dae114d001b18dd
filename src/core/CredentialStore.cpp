/*
 * While unavailable every call fails; otherwise secrets live in a hash, and removing a key that is
 * not there still succeeds.
 */
#include "core/CredentialStore.h"

std::optional<QString> MemoryCredentialStore::read(const QString& key)
{
    if (!m_available)
        return std::nullopt;
    const auto it = m_secrets.constFind(key);
    if (it == m_secrets.constEnd())
        return std::nullopt;
    return *it;
}

bool MemoryCredentialStore::write(const QString& key, const QString& secret)
{
    if (!m_available)
        return false;
    // Writing a key already kept replaces its secret.
    m_secrets.insert(key, secret);
    return true;
}

bool MemoryCredentialStore::remove(const QString& key)
{
    if (!m_available)
        return false;
    m_secrets.remove(key);
    return true;
}
