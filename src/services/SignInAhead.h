#pragma once

#include <functional>

class Connection;
class QObject;
struct Settings;

// What a center's sign-in needs and does not depend on the password, read on the
// connections' threads while the director types: the update entry's version and the
// association's record from the directory; then, once that is in, the competition
// connection's attachment (with its authentication), the sign-in check prepared, and
// what the competition data and the entry window read first (CompetitionData::readAhead).
// The sign-in takes what is in and does again whatever failed. `stillChosen` is
// asked when the association's record comes in (on context's thread): false (another
// association was chosen meanwhile) stops there.
void readSignInAhead(Connection& directory, Connection& competition, const Settings& settings,
                     int associationId, QObject* context, std::function<bool()> stillChosen);
