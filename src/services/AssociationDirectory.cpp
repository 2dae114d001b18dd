/*
 * Wraps the borrowed directory connection with the association list, a look-up that can be
 * prepared early, and the look-up itself. prepareFind readies the same procedure name that find
 * later calls with an A_ID.
 */
#include "services/AssociationDirectory.h"

#include "db/Connection.h"

using namespace Qt::StringLiterals;

AssociationDirectory::AssociationDirectory(Connection& directory) : m_directory(directory) {}

RowSet AssociationDirectory::associations() const
{
    return m_directory.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s);
}

void AssociationDirectory::prepareFind() const
{
    m_directory.prepareAhead(u"ASSOCIATION_LOGIN_INFO"_s);
}

std::optional<DirectoryAssociation> AssociationDirectory::find(int associationId) const
{
    const RowSet association =
        m_directory.selectProcedure(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, associationId}});
    // An empty result means the id is unknown. Otherwise A_NAME and FOLDER_NAME fill the returned
    // pair.
    if (association.isEmpty())
        return std::nullopt;
    return DirectoryAssociation{association.text(u"A_NAME"_s), association.text(u"FOLDER_NAME"_s)};
}
