/*
 * Reads the published program update from the directory connection, each query naming the same
 * update-file entry. readAhead queues the version query so that the next publishedVersion takes
 * its rows, and download fetches the installer and then, in a second query, the version and
 * signature.
 */
#include "services/ProgramUpdate.h"

#include "db/Connection.h"

using namespace Qt::StringLiterals;

namespace {

// The program's entry of the update files.
const Params kProgramEntry{{u"FILE_ID"_s, u"2"_s}};

} // namespace

ProgramUpdate::ProgramUpdate(Connection& directory) : m_directory(directory) {}

void ProgramUpdate::readAhead()
{
    m_directory.readAhead(u"UPDATE_FILE_SEL_VERSION"_s, kProgramEntry);
}

QString ProgramUpdate::publishedVersion()
{
    const RowSet entry = m_directory.selectProcedure(u"UPDATE_FILE_SEL_VERSION"_s, kProgramEntry);
    return entry.isEmpty() ? QString() : entry.text(u"VERSION_NUMBER"_s);
}

ProgramUpdate::Published ProgramUpdate::download()
{
    Published published;
    published.installer =
        m_directory.selectProcedure(u"UPDATE_FILE_SEL_FILE"_s, kProgramEntry).bytes(0, u"UPDATE_FILE"_s);
    // The version returned with the installer comes from this query, not from publishedVersion, so
    // version and signature are read from one result.
    const RowSet release = m_directory.selectProcedure(u"UPDATE_FILE_SEL_SIGNATURE"_s, kProgramEntry);
    published.version = release.text(u"VERSION_NUMBER"_s);
    published.signature = release.text(u"UPDATE_SIGNATURE"_s);
    return published;
}
