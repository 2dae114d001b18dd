#pragma once
#include <QString>
class Connection;
// The fee rules of entries: the category fee, the repeat-entry discount and the
// member recount of pair and team entries. Every call reads afresh from the server.
class EntryFees
{
public:
    explicit EntryFees(Connection& connection);
    // q_GetAttendPrice: the category's fee; 0 without a row or for NULL.
    double GetAttendPrice(int categoryId);
    // The discount rule for one athlete (name + resident number) of the signed-in
    // center (GlobalVars::DirectorId) in the active competition (GlobalVars::ActiveCompetitionId).
    // Each of the athlete's entries in individual events gets its own category's fee,
    // less the discount when there are two or more of them. att_price (the fee of
    // the entry just written) is no longer needed for that; callers still pass it.
    void CalculateDiscountPrice(const QString& a_name, const QString& a_jumin, double att_price);
    // The member recount of one pair/team entry: fee and head count from memberCount.
    void RecountTeamEntry(int entryId, int jongmokId, int categoryId, int memberCount);

private:
    Connection& m_connection;
};
