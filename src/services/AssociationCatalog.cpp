/*
 * Reads, saves and deletes the association's catalogue rows by calling named procedures on the
 * competition connection of the session, which is held by reference, so the session must outlive
 * the catalogue. Reads hand back the procedure's RowSet as it comes. Saves send every field of the
 * row struct as a named parameter and read SAVED_ID from the first result row. Deletes return
 * nothing. No call keeps any state for a later call.
 */
#include "services/AssociationCatalog.h"

#include "db/Connection.h"
#include "services/AssociationSession.h"

using namespace Qt::StringLiterals;

AssociationCatalog::AssociationCatalog(AssociationSession& session) : m_session(session) {}

RowSet AssociationCatalog::events(int competitionId) const
{
    return m_session.competition.selectProcedure(u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, competitionId}});
}

RowSet AssociationCatalog::categories(int eventId) const
{
    return m_session.competition.selectProcedure(u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, eventId}});
}

RowSet AssociationCatalog::weightClasses(qint64 categoryId) const
{
    return m_session.competition.selectProcedure(u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, categoryId}});
}

// Each field goes out under the procedure's own parameter name, and the new or kept ID is read
// from SAVED_ID in row 0 of the reply.
QVariant AssociationCatalog::saveEvent(const CatalogEventRow& event) const
{
    return m_session.competition
        .selectProcedure(u"ADM_EVENT_SAVE"_s, {{u"ID"_s, event.id},
                                               {u"COMPET_ID"_s, event.competitionId},
                                               {u"JONGMOK"_s, event.jongmok},
                                               {u"SINGLE_GROUP"_s, event.singleGroup},
                                               {u"JO_KIND"_s, event.joKind},
                                               {u"ORDER_IDX"_s, event.order},
                                               {u"C_METHODE"_s, event.chargeMethod},
                                               {u"PUMDAN"_s, event.pumdan},
                                               {u"JO_QTY"_s, event.joQty}})
        .value(0, u"SAVED_ID"_s);
}

// Both counts come from the one result by column name: UNPAID_COUNT goes into unpaid and
// PAID_COUNT into paid, in the struct's field order.
FeeImpact AssociationCatalog::feeImpact(int categoryId) const
{
    const RowSet impact =
        m_session.competition.selectProcedure(u"ADM_CATEGORY_FEE_IMPACT"_s, {{u"ID"_s, categoryId}});
    return {impact.integer(u"UNPAID_COUNT"_s), impact.integer(u"PAID_COUNT"_s)};
}

// The fee is kept as whole won in a qint64 but sent to ATT_PRICE as a double, so 25000 goes out as
// 25000.0. The head count goes out as MAN_CNT.
QVariant AssociationCatalog::saveCategory(const CatalogCategoryRow& category) const
{
    return m_session.competition
        .selectProcedure(u"ADM_CATEGORY_SAVE"_s, {{u"ID"_s, category.id},
                                                  {u"JONGMOK_ID"_s, category.eventId},
                                                  {u"K_NAME"_s, category.name},
                                                  {u"ORDER_IDX"_s, category.order},
                                                  {u"ATT_PRICE"_s, double(category.fee)},
                                                  {u"SCHOOL_KIND"_s, category.schoolKind},
                                                  {u"SEX_KIND"_s, category.sexKind},
                                                  {u"C_METHODE"_s, category.chargeMethod},
                                                  {u"JO_QTY"_s, category.joQty},
                                                  {u"MAN_CNT"_s, category.headCount}})
        .value(0, u"SAVED_ID"_s);
}

// A weight class's order is sent as COL_ID, not as ORDER_IDX as events and categories send theirs.
QVariant AssociationCatalog::saveWeightClass(const CatalogWeightRow& weight) const
{
    return m_session.competition
        .selectProcedure(u"ADM_WEIGHT_SAVE"_s, {{u"ID"_s, weight.id},
                                                {u"CATEGORY_ID"_s, weight.categoryId},
                                                {u"W_NAME"_s, weight.name},
                                                {u"W_DESC"_s, weight.description},
                                                {u"COL_ID"_s, weight.order}})
        .value(0, u"SAVED_ID"_s);
}

// Only the ID is sent, through executeProcedure, which reads no result set. Removing the dependent
// rows is left to the server's procedure.
void AssociationCatalog::deleteEvent(int id) const
{
    m_session.competition.executeProcedure(u"ADM_EVENT_DEL"_s, {{u"ID"_s, id}});
}

void AssociationCatalog::deleteCategory(int id) const
{
    m_session.competition.executeProcedure(u"ADM_CATEGORY_DEL"_s, {{u"ID"_s, id}});
}

void AssociationCatalog::deleteWeightClass(int id) const
{
    m_session.competition.executeProcedure(u"ADM_WEIGHT_DEL"_s, {{u"ID"_s, id}});
}

// Takes no competition id, so it lists every weight class. The two name lookups below are filtered
// by the competition's C_ID.
RowSet AssociationCatalog::weightClassNames() const
{
    return m_session.competition.selectProcedure(u"ATHLETE_WEIGHT_LOOKUP2"_s);
}

RowSet AssociationCatalog::eventNames(int competitionId) const
{
    return m_session.competition.selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, competitionId}});
}

RowSet AssociationCatalog::categoryNames(int competitionId) const
{
    return m_session.competition.selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, competitionId}});
}
