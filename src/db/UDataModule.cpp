/*
 * Wraps the competition connection. DataModuleCreate opens it and fills the six lookup row sets in
 * a fixed order. Each other method runs one stored procedure or statement and hands back its rows.
 */
#include "db/UDataModule.h"

#include "db/DbError.h"
#include "core/GlobalVars.h"
#include "core/Settings.h"

using namespace Qt::StringLiterals;

TDataModule1::TDataModule1() : m_connection(u"datamodule"_s) {}

QString TDataModule1::DataModuleCreate(const Settings& settings)
{
    // Every DbError raised by the open or by a lookup becomes the returned message, so the caller
    // gets text instead of an exception.
    try {
        m_connection.open({GlobalVars::ServerAddress, settings.port, GlobalVars::DatabasePath, settings.user,
                           settings.password});
        const std::pair<RowSet*, QString> lookups[] = {
            {&m_weightLookup, u"ATHLETE_WEIGHT_LOOKUP2"_s}, {&m_jongmokNames, u"JONGMOK_NAME_SEL"_s},
            {&m_sexKinds, u"SEX_KIND_LOOKUP"_s},           {&m_joKinds, u"AB_JO_KIND_LOOKUP"_s},
            {&m_pumdanKinds, u"PUMDAN_KIND_LOOKUP"_s},     {&m_singleGroupKinds, u"SINGLE_GROUP_KIND_LOOKUP"_s},
        };
        // Each procedure's rows replace the row set paired with it. A failure stops the loop and
        // leaves the later row sets as they were.
        for (const auto& [rows, procedure] : lookups)
            *rows = m_connection.selectProcedure(procedure);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

int TDataModule1::GetActiveCompetition()
{
    // With no row, integer() reads the missing row as 0. A result without that column throws
    // DbError from requireColumn.
    return int(m_connection.selectProcedure(u"ACTIVE_COMPETITION_SEL"_s).integer(u"ACTIVE_COMPETITION"_s));
}

RowSet TDataModule1::COMPETITIONS_SEL_ID(int competitionId)
{
    return m_connection.selectProcedure(u"COMPETITIONS_SEL_ID"_s, {{u"C_ID"_s, competitionId}});
}

RowSet TDataModule1::APPLIED_JONGMOK_SEL(int competitionId)
{
    return m_connection.selectProcedure(u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, competitionId}});
}

RowSet TDataModule1::APPLIED_KIND_SEL(int jongmokId)
{
    return m_connection.selectProcedure(u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, jongmokId}});
}

RowSet TDataModule1::ATHLETE_WEIGHT_SEL(int categoryId)
{
    return m_connection.selectProcedure(u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, categoryId}});
}

RowSet TDataModule1::JONGMOK_MIX_LOOKUP(int competitionId)
{
    return m_connection.selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, {{u"C_ID"_s, competitionId}});
}

RowSet TDataModule1::CATEGORY_MIX_LOOKUP(int competitionId)
{
    return m_connection.selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, {{u"C_ID"_s, competitionId}});
}

RowSet TDataModule1::APPLIED_ATHLETE_LIST(int competitionId, int centerId)
{
    return m_connection.selectProcedure(u"APPLIED_ATHLETE_LIST"_s, {{u"C_ID"_s, competitionId}, {u"S_ID"_s, centerId}});
}

RowSet TDataModule1::q_athlete_team(const QString& athleteGuid)
{
    // This is the only call here written as a statement, with its :a_guid parameter bound by name.
    return m_connection.statement(u"select * from applied_athlete_team where athlete_guid = :a_guid order by athlete_id"_s,
                                  {{u"a_guid"_s, athleteGuid}});
}

bool TDataModule1::HasWeightClasses(int categoryId)
{
    // The whole procedure result is fetched only to test whether it has any row.
    return !ATHLETE_WEIGHT_SEL(categoryId).isEmpty();
}
