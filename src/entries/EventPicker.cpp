/*
 * Fills the common picker with the events of the active competition. The constructor lays out the
 * columns and binds four lookups from CompetitionData; load() sets the optional filter and then
 * reads the rows; each focus change rebuilds JONGMOK_NAME from the focused row's shown texts.
 * FILTER_SINGLE is read only inside load(), so the opener sets it before that call.
 */
#include "entries/EventPicker.h"

#include "services/CompetitionData.h"
#include "ui/DataGrid.h"

using namespace Qt::StringLiterals;

EventPicker::EventPicker(CompetitionData& competitionData, QWidget* parent)
    : PickerDialog(u"종목선택"_s, QSize(560, 420), parent), m_data(competitionData)
{
    setObjectName(u"EventPicker"_s);
    showPosition();
    list()->setColumns({
        // ID and COMPET_ID stay in the rows though hidden, so the opener can read them from the
        // focused row after the OK result.
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::hiddenField(u"COMPET_ID"_s),
        GridColumn::number(u"ORDER_IDX"_s, u"No"_s).centred().widthShare(40),
        GridColumn::lookup(u"JONGMOK"_s, u"종목"_s, u"JONGMOK_NAME_SEL"_s, u"ID"_s, u"JONGMOK_NAME"_s)
            .widthShare(140),
        GridColumn::lookup(u"SINGLE_GROUP"_s, u"개인"_s, u"SINGLE_GROUP_KIND_LOOKUP"_s, u"ID"_s,
                           u"SG_NAME"_s),
        GridColumn::lookup(u"PUMDAN"_s, u"품단"_s, u"PUMDAN_KIND_LOOKUP"_s, u"ID"_s, u"PUMDAN_NAME"_s),
        GridColumn::lookup(u"JO_KIND"_s, u"조별"_s, u"AB_JO_KIND_LOOKUP"_s, u"ID"_s, u"JO_NAME"_s),
        GridColumn::fixedTexts(u"C_METHODE"_s, u"참가비"_s, {{0, u"팀당"_s}, {1, u"인당"_s}}),
    });
    list()->setLookup(u"JONGMOK_NAME_SEL"_s, competitionData.eventLookup());
    list()->setLookup(u"SINGLE_GROUP_KIND_LOOKUP"_s, competitionData.singleOrTeamLookup());
    list()->setLookup(u"PUMDAN_KIND_LOOKUP"_s, competitionData.rankLookup());
    list()->setLookup(u"AB_JO_KIND_LOOKUP"_s, competitionData.groupLookup());
}

void EventPicker::load()
{
    // The filter is placed before the rows are read. With FILTER_SINGLE false the empty filter is
    // set, so a list filtered by an earlier load shows every row again.
    if (FILTER_SINGLE)
        list()->setRowFilter(
            [](const RowSet& rows, int row) { return rows.integer(row, u"SINGLE_GROUP"_s) == 1; });
    else
        list()->setRowFilter({});
    list()->setRows(m_data.eventsOfCompetition(m_data.session().activeCompetitionId));
}

void EventPicker::focusedRowChanged(int row)
{
    // No focused row (an empty list, or every row filtered out) leaves JONGMOK_NAME as it was
    // before.
    if (row < 0)
        return;
    // Every text takes its place, an empty one too.
    JONGMOK_NAME = QStringList{list()->displayText(u"JONGMOK"_s), list()->displayText(u"SINGLE_GROUP"_s),
                               list()->displayText(u"PUMDAN"_s), list()->displayText(u"JO_KIND"_s)}
                       .join(u' ');
}
