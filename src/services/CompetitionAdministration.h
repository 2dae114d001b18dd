#pragma once

#include "db/RowSet.h"

#include <QByteArray>
#include <QString>

struct AssociationSession;

// A competition's details as the console saves them (ADM_COMPETITION_SAVE's
// inputs); the dates are sent as typed, for the server to check.
struct CompetitionDetails
{
    int id = 0; // 0 for a new competition
    QString name;
    QString startDate;
    QString endDate;
    QString place;
    QString registrationStart;
    QString registrationEnd;
    QString openDate;
    QString bankInfo;
    QString notice;
    double discount = 0; // the repeat-entry discount, in won
};

// The association's competitions: their list, details, state (IS_ACTIVE: 0 준비중,
// 2 접수중, 1 접수마감) and archiving, the copy of an earlier competition's
// catalogue, and the pictures the centers' program shows, through the console's
// procedures on the session's competition connection. Every call throws DbError.
class CompetitionAdministration
{
public:
    explicit CompetitionAdministration(AssociationSession& session);

    RowSet competitions() const; // ADM_COMPETITION_LIST, newest first
    // The saved competition's id (a new one is created 준비중).
    int save(const CompetitionDetails& details) const;        // ADM_COMPETITION_SAVE
    void setState(int competitionId, int isActive) const;     // ADM_COMPETITION_SET_STATE
    void setArchived(int competitionId, bool archived) const; // ADM_COMPETITION_ARCHIVE
    // Only into a competition without events (the server refuses it otherwise).
    void copyCatalog(int fromCompetitionId, int toCompetitionId) const; // ADM_COMPETITION_COPY_CATALOG

    RowSet pictures(int competitionId) const; // ADM_PICTURE_LIST: ID, FILE_NAME, ORDER_IDX
    // The new picture's ID (ADM_PICTURE_ADD).
    qint64 addPicture(int competitionId, const QString& fileName, const QByteArray& picture) const;
    void deletePicture(qint64 pictureId) const; // ADM_PICTURE_DEL
    // Puts the picture at that place of the order (ADM_PICTURE_MOVE).
    void movePicture(qint64 pictureId, qint64 order) const;

private:
    AssociationSession& m_session;
};
