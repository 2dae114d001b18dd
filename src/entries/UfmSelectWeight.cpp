/*
 * Fills the weight-class picker from TDataModule1: the constructor sets the columns and the
 * ATHLETE_WEIGHT_LOOKUP2 table, and load() reads the classes of CATEGORY_ID, which the opener sets
 * before that call.
 */
#include "entries/UfmSelectWeight.h"

#include "db/UDataModule.h"
#include "ui/DataGrid.h"

using namespace Qt::StringLiterals;

TfmSelectWeight::TfmSelectWeight(TDataModule1& dataModule, QWidget* parent)
    : PickerDialog(u"체급선택"_s, QSize(450, 302), parent), m_dataModule(dataModule)
{
    setObjectName(u"TfmSelectWeight"_s);
    list()->setColumns({
        // The shown name comes from ID through the lookup; the W_NAME text column stays in the
        // rows but hidden.
        GridColumn::lookup(u"ID"_s, u"체급명"_s, u"ATHLETE_WEIGHT_LOOKUP2"_s, u"ID"_s, u"W_NAME"_s),
        GridColumn::text(u"W_NAME"_s, u"체급명"_s).hidden(),
        GridColumn::text(u"W_DESC"_s, u"비고사항"_s),
        GridColumn::hiddenField(u"CATEGORY_ID"_s),
        GridColumn::hiddenField(u"COL_ID"_s),
    });
    list()->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, dataModule.ATHLETE_WEIGHT_LOOKUP2());
}

void TfmSelectWeight::load()
{
    list()->setRows(m_dataModule.ATHLETE_WEIGHT_SEL(CATEGORY_ID));
}
