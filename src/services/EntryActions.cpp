#include "services/EntryActions.h"

#include "core/Clock.h"
#include "core/EntryKey.h"

#include <utility>

using namespace Qt::StringLiterals;

EntryActions::EntryActions(CompetitionData& competitionData)
    : m_data(competitionData), m_fees(competitionData.connection(), competitionData.session()),
      m_entries(competitionData)
{
}

QString EntryActions::stepName(Step step)
{
    switch (step) {
    case Step::Fee:
        return u"fee"_s;
    case Step::Insert:
        return u"insert"_s;
    case Step::Update:
        return u"update"_s;
    case Step::Rule:
        return u"rule"_s;
    case Step::Members:
        return u"members deleted"_s;
    case Step::Delete:
        return u"delete"_s;
    case Step::Member:
        return u"member"_s;
    case Step::Recount:
        return u"recount"_s;
    }
    return {};
}

template <typename Work> void EntryActions::step(Step which, Work&& work)
{
    if (m_watch.starting)
        m_watch.starting(which);
    std::forward<Work>(work)();
    if (m_watch.done)
        m_watch.done(which);
}

void EntryActions::discountRule(const QString& name, const QString& number)
{
    // The rule reprices every entry from its own category: it needs no fee.
    step(Step::Rule, [&] { m_fees.CalculateDiscountPrice(name, number, 0); });
}

NewEntry EntryActions::newEntry(int eventId, int categoryId, int weightId, int runningNumber) const
{
    NewEntry entry;
    entry.JONGMOK_ID = eventId;
    entry.CATEGORY_ID = categoryId;
    entry.A_WEIGHT = weightId;
    entry.A_PAYED = 0;
    entry.A_IDX = runningNumber;
    entry.SCHOOL_ID = m_data.session().centerId;
    entry.COMPET_ID = m_data.session().activeCompetitionId;
    entry.DIRECTOR_ID = m_data.session().directorId;
    entry.ATHLETE_CNT = 1;
    return entry;
}

QString EntryActions::AddEntry(NewEntry entry)
{
    // One reading of the clock: the date and the key agree.
    const QDateTime now = Clock::now();
    entry.REG_DATE = now.date().toString(u"yyyy-MM-dd"_s);
    entry.A_GUID = EntryKeyStamp(now);
    step(Step::Fee, [&] { entry.ATT_PRICE = m_fees.GetAttendPrice(entry.CATEGORY_ID); });
    // A key another workstation took in the same millisecond is stamped again:
    // entry.A_GUID is then the key the entry was stored under.
    step(Step::Insert, [&] { m_entries.Insert(entry); });
    if (m_watch.stored)
        m_watch.stored(entry);
    discountRule(entry.A_NAME, entry.A_JUMIN);
    return entry.A_GUID;
}

void EntryActions::EditEntry(const EditedEntry& edit)
{
    NewEntry values;
    values.A_NAME = edit.A_NAME;
    values.A_JUMIN = edit.A_JUMIN;
    values.COMPET_ID = m_data.session().activeCompetitionId;
    values.CATEGORY_ID = edit.CATEGORY_ID;
    values.JONGMOK_ID = edit.JONGMOK_ID;
    values.A_WEIGHT = edit.A_WEIGHT;
    values.A_YEAR = edit.A_YEAR;
    // A pair or team entry with members keeps them counted: its head count and the
    // fee for them in the one update (the server takes no other fee for it).
    values.ATHLETE_CNT = edit.teamMembers > 0 ? edit.teamMembers : 1;
    step(Step::Fee, [&] {
        values.ATT_PRICE = edit.teamMembers > 0
                               ? m_fees.TeamFee(edit.JONGMOK_ID, edit.CATEGORY_ID, edit.teamMembers)
                               : m_fees.GetAttendPrice(edit.CATEGORY_ID);
    });
    step(Step::Update, [&] { m_data.updateEntry(edit.id, values); });
    discountRule(values.A_NAME, values.A_JUMIN);
    // The athlete the entry belonged to before may be left with one entry.
    if (edit.formerName != values.A_NAME || edit.formerNumber != values.A_JUMIN)
        discountRule(edit.formerName, edit.formerNumber);
}

void EntryActions::AddBatch(NewEntry entry, const QList<BatchAthlete>& athletes,
                            const std::function<void(qsizetype stored)>& inserted)
{
    const QDateTime now = Clock::now();
    entry.REG_DATE = now.date().toString(u"yyyy-MM-dd"_s);
    // Keys another workstation took move the rest of the batch on (see NewEntries).
    m_entries.BeginBatch(EntryKeyStamp(now).toLongLong());
    for (qsizetype n = 0; n < athletes.size(); ++n) {
        const BatchAthlete& athlete = athletes.at(n);
        entry.A_NAME = athlete.s_name;
        entry.A_JUMIN = athlete.c_jumin;
        entry.A_YEAR = athlete.c_year;
        step(Step::Fee, [&] { entry.ATT_PRICE = m_fees.GetAttendPrice(entry.CATEGORY_ID); });
        step(Step::Insert, [&] { m_entries.InsertInBatch(entry, n); });
        if (m_watch.stored)
            m_watch.stored(entry);
        if (inserted)
            inserted(n + 1);
    }
    // No discount for a batch: each entry keeps its category's full fee.
}

void EntryActions::Withdraw(const WithdrawnEntry& entry)
{
    step(Step::Members, [&] { m_data.deleteMembers(entry.A_GUID); });
    step(Step::Delete, [&] { m_data.deleteEntry(entry.id); });
    discountRule(entry.A_NAME, entry.A_JUMIN);
}

void EntryActions::SaveMember(const TeamMember& member, std::optional<int> id)
{
    step(Step::Member, [&] {
        if (id)
            m_data.updateMemberRow(*id, member);
        else
            m_data.insertMemberRow(member);
    });
}

void EntryActions::DeleteMember(int id)
{
    step(Step::Member, [&] { m_data.deleteMemberRow(id); });
}

void EntryActions::RecountTeam(const TeamEntry& entry, int memberCount)
{
    step(Step::Recount,
         [&] { m_fees.RecountTeamEntry(entry.id, entry.eventId, entry.categoryId, memberCount); });
}

void EntryActions::AddEarlierMember(const QString& entryGuid, const QString& name, const QString& number,
                                    int memberNumber)
{
    step(Step::Member, [&] {
        m_data.addMember({entryGuid, name, number, 0, memberNumber, m_data.session().activeCompetitionId});
    });
}
