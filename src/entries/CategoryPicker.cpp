/*
 * Lists the categories of event JONGMOK_ID in a PickerDialog and keeps CATEGORY_NAME in step with
 * the focused row. The sex column shows SEX_KIND through the sex lookup set after the columns, and
 * load reads the rows, so JONGMOK_ID has to be set before load.
 */
#include "entries/CategoryPicker.h"

#include "services/CodeTexts.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"

using namespace Qt::StringLiterals;

CategoryPicker::CategoryPicker(CompetitionData& competitionData, QWidget* parent)
    : PickerDialog(u"학년부선택"_s, QSize(640, 420), parent), m_data(competitionData)
{
    setObjectName(u"CategoryPicker"_s);
    showPosition();
    list()->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::number(u"ORDER_IDX"_s, u"순서"_s).hidden(),
        GridColumn::lookup(u"SEX_KIND"_s, u"성별"_s, u"SEX_KIND_LOOKUP"_s, u"ID"_s, u"SEX_NAME"_s)
            .widthShare(60),
        GridColumn::fixedTexts(u"SCHOOL_KIND"_s, u"부별"_s, CodeTexts::schoolKind()).widthShare(70),
        GridColumn::text(u"K_NAME"_s, u"학년부별"_s).widthShare(150),
        GridColumn::hiddenField(u"JONGMOK_ID"_s),
        GridColumn::number(u"MAN_CNT"_s, u"팀"_s).centred().widthShare(50),
        GridColumn::fixedTexts(u"C_METHODE"_s, u"방식"_s, {{0, u"T"_s}, {1, u"C"_s}, {2, u"TC"_s}})
            .centred()
            .widthShare(50),
        GridColumn::number(u"JO_QTY"_s, u"조"_s).centred().widthShare(50),
        GridColumn::amount(u"ATT_PRICE"_s, u"참가비"_s).widthShare(80),
    });
    list()->setLookup(u"SEX_KIND_LOOKUP"_s, competitionData.sexLookup());
}

void CategoryPicker::load()
{
    list()->setRows(m_data.categoriesOfEvent(JONGMOK_ID));
}

void CategoryPicker::focusedRowChanged(int row)
{
    if (row < 0)
        return;
    // Built from the shown texts, not the codes: K_NAME, then the 부별 text, then the 성별 text, one
    // space apart; with no focused row the last name stays.
    CATEGORY_NAME = QStringList{list()->displayText(u"K_NAME"_s), list()->displayText(u"SCHOOL_KIND"_s),
                                list()->displayText(u"SEX_KIND"_s)}
                        .join(u' ');
}
