#pragma once

#include "core/Settings.h"

#include <QString>

class Connection;

// What every window of the association's console works with once the association
// has signed in: its two connections and who it is. The competition connection is
// bound to the association by the server (ASSOCIATION_SIGN_IN on that same
// connection); only it reaches the console's procedures.
struct AssociationSession
{
    Connection& directory;   // the directory database: the association list, program updates
    Connection& competition; // the association's competition database, bound as the association
    Settings settings;       // "Quelvo.ini" as the console read it
    int associationId = 0;   // the directory's id of the association
    QString associationName;
    QString associationFolder;
    QString loginId; // the association's login id as typed at sign-in
    // The password of the last sign-in (or change), kept for the whole run: a
    // connection that lost its server signs in again with it.
    QString password;
};
