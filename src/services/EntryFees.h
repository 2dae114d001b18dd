#pragma once
#include <QString>
class Connection;
struct CenterSession;
// The fee rules of entries: the category fee, the repeat-entry discount and the
// member recount of pair and team entries. Every call reads afresh from the server.
class EntryFees
{
public:
    // The center and competition come from session, read at each call.
    EntryFees(Connection& connection, const CenterSession& session);
    // The statements below prepared on connection ahead of their first use.
    static void prepareAhead(Connection& connection);
    // q_GetAttendPrice: the category's fee; 0 without a row or for NULL.
    double GetAttendPrice(int categoryId);
    // The discount rule for one athlete (name + resident number) of the signed-in
    // center (the session's directorId) in the active competition (its activeCompetitionId).
    // Each of the athlete's entries in individual events gets its own category's fee,
    // less the discount when there are two or more of them. att_price (the fee of
    // the entry just written) is no longer needed for that; callers still pass it.
    // The rule is its three statements below, in this order; it returns early when
    // the discount is 0 or less or the athlete has no individual entry. It converges
    // when two workstations of the center run it for one athlete at once: the update
    // counts the athlete's entries again itself, and runs again when another
    // workstation's change of those entries refused it (a concurrent update or
    // delete).
    void CalculateDiscountPrice(const QString& a_name, const QString& a_jumin, double att_price);
    // The rule's statements, one call each: the competition's discount, the
    // athlete's individual entries counted, and those entries repriced (each at its
    // category's fee, less `discount` where the update itself counts two or more).
    double DiscountRate();
    qint64 CountIndividualEntries(const QString& a_name, const QString& a_jumin);
    void RepriceIndividualEntries(const QString& a_name, const QString& a_jumin, double discount);
    // The fee of a pair or team entry of the event and category with memberCount
    // members (the event's method read, then the category's fee): memberCount x fee
    // per person, the fee once per team; the fee once without members.
    double TeamFee(int eventId, int categoryId, int memberCount);
    // The member recount of one pair/team entry: fee and head count from memberCount.
    void RecountTeamEntry(int entryId, int eventId, int categoryId, int memberCount);

private:
    Connection& m_connection;
    const CenterSession& m_session;
};
