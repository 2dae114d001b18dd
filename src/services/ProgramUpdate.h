#pragma once

#include <QByteArray>
#include <QString>

class Connection;

// The program update as the association published it in the directory database,
// read by the centers' program at sign-in. Every call throws DbError.
class ProgramUpdate
{
public:
    // The installer's bytes with its version and the release key's signature
    // (as text), unchecked: the caller checks them before anything runs.
    struct Published
    {
        QByteArray installer;
        QString version;
        QString signature;
    };

    explicit ProgramUpdate(Connection& directory);

    // UPDATE_FILE_SEL_VERSION read ahead on the directory connection's thread; the
    // next publishedVersion() takes it.
    void readAhead();
    // UPDATE_FILE_SEL_VERSION: the published version, empty when there is none.
    QString publishedVersion();
    // UPDATE_FILE_SEL_FILE, then UPDATE_FILE_SEL_SIGNATURE.
    Published download();

private:
    Connection& m_directory;
};
