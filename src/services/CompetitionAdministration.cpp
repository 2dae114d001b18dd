/*
 * Wraps the console's competition administration procedures around the competition connection of
 * an AssociationSession, which is held by reference and must outlive this object. Listing and
 * reading go through selectProcedure and hand back the RowSet. Changes go through
 * executeProcedure. The calls that create something read a single named column of the first result
 * row to return the new id. No method keeps state between calls, so they may be called in any
 * order.
 */
#include "services/CompetitionAdministration.h"

#include "db/Connection.h"
#include "services/AssociationSession.h"

using namespace Qt::StringLiterals;

// Only the reference is stored; every call reaches the session's competition connection at the
// time of the call.
CompetitionAdministration::CompetitionAdministration(AssociationSession& session) : m_session(session) {}

RowSet CompetitionAdministration::competitions() const
{
    return m_session.competition.selectProcedure(u"ADM_COMPETITION_LIST"_s);
}

// Sends all eleven fields under the procedure's parameter names, with the dates still as typed
// text. It returns the SAVED_ID column narrowed to int, so id 0 becomes the id the server
// assigned.
int CompetitionAdministration::save(const CompetitionDetails& details) const
{
    return int(m_session.competition
                   .selectProcedure(u"ADM_COMPETITION_SAVE"_s, {{u"ID"_s, details.id},
                                                                {u"C_NAME"_s, details.name},
                                                                {u"S_DATE"_s, details.startDate},
                                                                {u"E_DATE"_s, details.endDate},
                                                                {u"C_PLACE"_s, details.place},
                                                                {u"REG_SDATE"_s, details.registrationStart},
                                                                {u"REG_EDATE"_s, details.registrationEnd},
                                                                {u"OPEN_DATE"_s, details.openDate},
                                                                {u"BANK_INFO"_s, details.bankInfo},
                                                                {u"NOTICE_MSG"_s, details.notice},
                                                                {u"DISCOUNT_PRICE"_s, details.discount}})
                   .integer(u"SAVED_ID"_s));
}

// isActive is passed through without a check here, so the value has to be one of the state codes
// the header lists.
void CompetitionAdministration::setState(int competitionId, int isActive) const
{
    m_session.competition.executeProcedure(u"ADM_COMPETITION_SET_STATE"_s,
                                           {{u"ID"_s, competitionId}, {u"IS_ACTIVE"_s, isActive}});
}

// The bool goes to IS_ARCHIVED as 1 or 0.
void CompetitionAdministration::setArchived(int competitionId, bool archived) const
{
    m_session.competition.executeProcedure(u"ADM_COMPETITION_ARCHIVE"_s,
                                           {{u"ID"_s, competitionId}, {u"IS_ARCHIVED"_s, archived ? 1 : 0}});
}

// The direction follows the parameter names: FROM_ID is the source and TO_ID is the target.
void CompetitionAdministration::copyCatalog(int fromCompetitionId, int toCompetitionId) const
{
    m_session.competition.executeProcedure(
        u"ADM_COMPETITION_COPY_CATALOG"_s,
        {{u"FROM_ID"_s, fromCompetitionId}, {u"TO_ID"_s, toCompetitionId}});
}

// The rows come back in the procedure's own order; nothing is sorted here.
RowSet CompetitionAdministration::pictures(int competitionId) const
{
    return m_session.competition.selectProcedure(u"ADM_PICTURE_LIST"_s, {{u"COMPET_ID"_s, competitionId}});
}

// The picture bytes travel as one parameter next to the file name. The return value is the ID
// column of the result's first row.
qint64 CompetitionAdministration::addPicture(int competitionId, const QString& fileName,
                                             const QByteArray& picture) const
{
    return m_session.competition
        .selectProcedure(
            u"ADM_PICTURE_ADD"_s,
            {{u"COMPET_ID"_s, competitionId}, {u"FILE_NAME"_s, fileName}, {u"PICTURE"_s, picture}})
        .integer(u"ID"_s);
}

// Only the picture id is needed; the competition is not passed.
void CompetitionAdministration::deletePicture(qint64 pictureId) const
{
    m_session.competition.executeProcedure(u"ADM_PICTURE_DEL"_s, {{u"ID"_s, pictureId}});
}

// order goes to ORDER_IDX unchanged. For example, 0 or a value past the end is not clamped on this
// side.
void CompetitionAdministration::movePicture(qint64 pictureId, qint64 order) const
{
    m_session.competition.executeProcedure(u"ADM_PICTURE_MOVE"_s,
                                           {{u"ID"_s, pictureId}, {u"ORDER_IDX"_s, order}});
}
