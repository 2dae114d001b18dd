#include "services/EntryFees.h"

#include "services/CenterSession.h"

#include "db/Connection.h"
#include "db/DbError.h"

using namespace Qt::StringLiterals;

namespace {

// The statements of the fee rules, each sent afresh at every use.

const QString q_GetAttendPrice = u"select att_price from applied_kind where id = :cat_id;"_s;

const QString q_GetPriceMethode = u"Select c_methode from applied_jongmok where id = :jongmok_id;"_s;

const QString q_GET_DISCOUNT_PRICE = u"select discount_price from competitions where id = :compet_id;"_s;

// The athlete's entries of this center in the competition, individual events only:
// a pair or team entry carries the team's name and no resident number, so two
// teams under one name are not one athlete.
const QString q_CalculateDiscountPrice =
    u"select count(id) as ath_count from applied_athlete where compet_id = :compet_id "
    "and director_id = :director_id and a_name = :ath_name and a_jumin = :ath_jumin "
    "and jongmok_id in (select j.id from applied_jongmok j where j.single_group = 1)"_s;

// The same entries as the count, each set to its own category's fee, less :discount
// where the statement itself still counts two or more of them. Counting again here,
// rather than trusting the count read before, lets the rule converge when another
// workstation of the center adds or withdraws one of the athlete's entries between
// the two statements: whichever update runs last sets every fee right.
// Another center's entries and pair or team entries are never touched.
const QString q_UpdateDiscountPrice =
    u"update applied_athlete set att_price = "
    "(select k.att_price from applied_kind k where k.id = applied_athlete.category_id) - "
    "iif((select count(s.id) from applied_athlete s where s.compet_id = :c_id and s.director_id = "
    ":director_id "
    "and s.a_name = :a_name and s.a_jumin = :a_jumin "
    "and s.jongmok_id in (select j.id from applied_jongmok j where j.single_group = 1)) > 1, :discount, 0) "
    "where compet_id = :c_id and director_id = :director_id and a_name = :a_name and a_jumin = :a_jumin "
    "and jongmok_id in (select j.id from applied_jongmok j where j.single_group = 1)"_s;

// Another workstation's change of the same entries, committed while the update
// waited for it, refuses the update as a whole: a concurrent update (another rule,
// an edit) as isc_update_conflict under isc_deadlock, a withdrawal as the row
// erased meanwhile (which the layer's error mapping tells apart; never by message text).
bool refusedByConcurrentChange(const DbError& e)
{
    return e.hasCode(DbError::kUpdateConflict) || e.hasCode(DbError::kDeadlock) || e.rowErasedMeanwhile();
}
// The refused update wrote nothing and is idempotent: it is simply run again.
constexpr int kUpdateTries = 5;

const QString q_UpdCntPrice =
    u"update applied_athlete set att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s;

} // namespace

EntryFees::EntryFees(Connection& connection, const CenterSession& session)
    : m_connection(connection), m_session(session)
{
}

void EntryFees::prepareAhead(Connection& connection)
{
    for (const QString& sql : {q_GetAttendPrice, q_GET_DISCOUNT_PRICE, q_CalculateDiscountPrice,
                               q_UpdateDiscountPrice, q_GetPriceMethode, q_UpdCntPrice})
        connection.prepareStatementAhead(sql);
}

double EntryFees::GetAttendPrice(int categoryId)
{
    return m_connection.statement(q_GetAttendPrice, {{u"cat_id"_s, categoryId}}).number(u"ATT_PRICE"_s);
}

double EntryFees::DiscountRate()
{
    return m_connection.statement(q_GET_DISCOUNT_PRICE, {{u"compet_id"_s, m_session.activeCompetitionId}})
        .number(u"DISCOUNT_PRICE"_s);
}

qint64 EntryFees::CountIndividualEntries(const QString& a_name, const QString& a_jumin)
{
    return m_connection
        .statement(q_CalculateDiscountPrice, {{u"compet_id"_s, m_session.activeCompetitionId},
                                              {u"director_id"_s, m_session.directorId},
                                              {u"ath_name"_s, a_name},
                                              {u"ath_jumin"_s, a_jumin}})
        .integer(u"ATH_COUNT"_s);
}

void EntryFees::RepriceIndividualEntries(const QString& a_name, const QString& a_jumin, double discount)
{
    const Params params = {{u"discount"_s, discount},
                           {u"c_id"_s, m_session.activeCompetitionId},
                           {u"director_id"_s, m_session.directorId},
                           {u"a_name"_s, a_name},
                           {u"a_jumin"_s, a_jumin}};
    for (int attempt = 1;; ++attempt) {
        try {
            m_connection.statement(q_UpdateDiscountPrice, params);
            return;
        } catch (const DbError& e) {
            if (attempt == kUpdateTries || !refusedByConcurrentChange(e))
                throw;
        }
    }
}

void EntryFees::CalculateDiscountPrice(const QString& a_name, const QString& a_jumin, double /*att_price*/)
{
    // The passed fee is not used: every entry is repriced from its own category.
    const double discount = DiscountRate();
    if (discount <= 0)
        return;
    if (CountIndividualEntries(a_name, a_jumin) < 1)
        return;
    // A single entry left (after a withdrawal or an edit) goes back to its full fee:
    // the update decides that by its own count.
    RepriceIndividualEntries(a_name, a_jumin, discount);
}

double EntryFees::TeamFee(int eventId, int categoryId, int memberCount)
{
    const qint64 method =
        m_connection.statement(q_GetPriceMethode, {{u"jongmok_id"_s, eventId}}).integer(u"C_METHODE"_s);
    const double price = GetAttendPrice(categoryId);
    // C_METHODE 1: the fee counts per person; any other value: per entry. A pair or
    // team without members yet (as made) costs the fee once either way.
    return method == 1 && memberCount > 0 ? memberCount * price : price;
}

void EntryFees::RecountTeamEntry(int entryId, int eventId, int categoryId, int memberCount)
{
    const qint64 method =
        m_connection.statement(q_GetPriceMethode, {{u"jongmok_id"_s, eventId}}).integer(u"C_METHODE"_s);
    const double price = GetAttendPrice(categoryId);
    // C_METHODE 1: the fee counts per person; any other value: per entry.
    const double fee = method == 1 ? memberCount * price : price;
    m_connection.statement(q_UpdCntPrice,
                           {{u"att_price"_s, fee}, {u"athlete_cnt"_s, memberCount}, {u"id"_s, entryId}});
}
