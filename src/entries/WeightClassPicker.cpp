/*
 * Fills the weight-class picker from CompetitionData: the constructor sets the columns and binds
 * the weight-class lookup, and load() reads the classes of CATEGORY_ID, which the opener must set
 * before that call.
 */
#include "entries/WeightClassPicker.h"

#include "services/CompetitionData.h"
#include "ui/DataGrid.h"

using namespace Qt::StringLiterals;

WeightClassPicker::WeightClassPicker(CompetitionData& competitionData, QWidget* parent)
    : PickerDialog(u"체급선택"_s, QSize(450, 302), parent), m_data(competitionData)
{
    setObjectName(u"WeightClassPicker"_s);
    list()->setColumns({
        // The visible name column is ID shown through the lookup; the W_NAME text column is kept
        // in the rows but hidden.
        GridColumn::lookup(u"ID"_s, u"체급명"_s, u"ATHLETE_WEIGHT_LOOKUP2"_s, u"ID"_s, u"W_NAME"_s),
        GridColumn::text(u"W_NAME"_s, u"체급명"_s).hidden(),
        GridColumn::text(u"W_DESC"_s, u"비고사항"_s),
        GridColumn::hiddenField(u"CATEGORY_ID"_s),
        GridColumn::hiddenField(u"COL_ID"_s),
    });
    list()->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, competitionData.weightClassLookup());
}

void WeightClassPicker::load()
{
    list()->setRows(m_data.weightClassesOfCategory(CATEGORY_ID));
}
