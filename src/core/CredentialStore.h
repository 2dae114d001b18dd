#pragma once

#include <QHash>
#include <QString>
#include <optional>

using namespace Qt::StringLiterals;

// Where the program keeps a secret it remembers (the sign-in password): the
// operating system's credential store, never a file of ours.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // The secret kept under key; nothing when none is kept or no store is available.
    virtual std::optional<QString> read(const QString& key) = 0;
    // False when no store is available: the secret is then simply not remembered.
    virtual bool write(const QString& key, const QString& secret) = 0;
    // False when no store is available or the entry could not be removed.
    virtual bool remove(const QString& key) = 0;
};

// Keeps secrets in memory for the life of the object (tests).
class MemoryCredentialStore : public CredentialStore
{
public:
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

    bool contains(const QString& key) const { return m_secrets.contains(key); }
    int count() const { return int(m_secrets.size()); }
    // Behaves as a machine without a credential store: every call fails.
    void setAvailable(bool available) { m_available = available; }

private:
    QHash<QString, QString> m_secrets;
    bool m_available = true;
};

// The operating system's store: the Secret Service on Linux through QtKeychain,
// whose jobs run asynchronously (each call waits for its job with a time limit);
// Windows Credential Manager, called directly. Any error or a timeout counts as
// "no store".
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(const QString& service = u"Quelvo"_s, int timeoutMs = 10000);

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    bool remove(const QString& key) override;

private:
    QString m_service;
    int m_timeoutMs;
};
