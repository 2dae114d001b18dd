#pragma once

#include "db/RowSet.h"

#include <QString>
#include <optional>

class Connection;

// An association as the directory database knows it: its name and the folder of
// its competition database.
struct DirectoryAssociation
{
    QString name;
    QString folder;
};

// The associations of the directory database, as the sign-in windows list them,
// read on the directory connection (there is no session before the sign-in).
// Every call throws DbError.
class AssociationDirectory
{
public:
    explicit AssociationDirectory(Connection& directory);

    // ASSOCIATION_LOGIN_SEL: ID and A_NAME of each association, in the list's order.
    RowSet associations() const;
    // Prepares the look-up of find() while the user is still typing the login.
    void prepareFind() const;
    // ASSOCIATION_LOGIN_INFO; none when the directory no longer has that association.
    std::optional<DirectoryAssociation> find(int associationId) const;

private:
    Connection& m_directory;
};
