/*
 * Runs the event, category and weight-class rows of an entry form in a fixed order. The
 * constructor wires the three buttons; each click opens its picker modally, writes the picked id
 * into the caller's EntryChoice (held by reference), refreshes the boxes and colours, and emits a
 * signal once every value is in place. A different event clears the category and weight class, and
 * a different category clears the weight class. checkChoices applies the same event, category,
 * weight order when saving.
 */
#include "entries/EntryChoices.h"

#include "entries/CategoryPicker.h"
#include "entries/EventPicker.h"
#include "entries/WeightClassPicker.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Painted as the box's Base colour by paint: kAvailable where a pick can be made now, kUnavailable
// otherwise.
const QColor kAvailable = QColor::fromRgb(0xFFFF00);
const QColor kUnavailable = QColor::fromRgb(0xC0C0C0);

} // namespace

// Only the event row starts available. The object is parented to the dialog, so Qt deletes it with
// the dialog; the referenced data and choice must outlive it.
EntryChoices::EntryChoices(CompetitionData& competitionData, EntryChoice& choice, Controls controls,
                           QWidget* dialog)
    : QObject(dialog), m_data(competitionData), m_choice(choice), m_controls(controls), m_dialog(dialog)
{
    paint(m_controls.jongmok, kAvailable);
    paint(m_controls.category, kUnavailable);
    paint(m_controls.weight, kUnavailable);
    m_controls.btnCategory->setEnabled(false);
    m_controls.btnWeight->setEnabled(false);
    connect(m_controls.btnEvent, &QPushButton::clicked, this, &EntryChoices::btnEventClick);
    connect(m_controls.btnCategory, &QPushButton::clicked, this, &EntryChoices::btnCategoryClick);
    connect(m_controls.btnWeight, &QPushButton::clicked, this, &EntryChoices::btnWeightClick);
}

void EntryChoices::paint(QLineEdit* box, const QColor& colour)
{
    // setColor without a group sets Base in every colour group, so the colour holds whether the
    // box is enabled or not.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    // Copying the active text colour into the disabled group keeps a disabled box's text from
    // being greyed out.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    box->setPalette(palette);
}

void EntryChoices::showState()
{
    // An id above 0 counts as already chosen, as when an editor fills the ids before showing.
    const bool categoryChoice = m_choice.CATEGORY_ID > 0;
    m_controls.btnCategory->setEnabled(categoryChoice);
    paint(m_controls.category, categoryChoice ? kAvailable : kUnavailable);
    // Here the weight row depends only on an existing weight id; after a fresh category pick,
    // btnCategoryClick decides from hasWeightClasses instead.
    setWeightButton(m_choice.WEIGHT_ID > 0);
}

void EntryChoices::setWeightButton(bool available)
{
    m_controls.btnWeight->setEnabled(available);
    paint(m_controls.weight, available ? kAvailable : kUnavailable);
}

void EntryChoices::btnEventClick()
{
    guarded(m_dialog, [this] {
        EventPicker picker(m_data, m_dialog);
        // Set before load, so the list is read already filtered.
        picker.FILTER_SINGLE = filterSingle;
        picker.load();
        // Cancel leaves every id, box and fact as it was.
        if (picker.exec() != QDialog::Accepted)
            return;
        const int chosen = int(picker.list()->integer(u"ID"_s));
        // Clears only when an earlier event exists and differs: the first pick (id 0) clears
        // nothing, and picking the same event again keeps its category and weight. For example,
        // going from event 3 to 5 resets both ids to 0 and the facts to -1.
        if (chosen != m_choice.JONGMOK_ID && m_choice.JONGMOK_ID > 0) {
            m_choice.CATEGORY_ID = 0;
            m_choice.WEIGHT_ID = 0;
            categorySex = categoryDivision = -1;
            categoryName.clear();
            m_controls.category->clear();
            m_controls.weight->clear();
            setWeightButton(false);
        }
        m_choice.JONGMOK_ID = chosen;
        m_choice.SINGLE_GROUP = int(picker.list()->integer(u"SINGLE_GROUP"_s));
        m_controls.jongmok->setText(picker.JONGMOK_NAME);
        m_controls.btnCategory->setEnabled(true);
        paint(m_controls.category, kAvailable);
        // The category comes next.
        m_controls.btnCategory->setFocus();
        // Emitted last, so listeners read the new JONGMOK_ID and SINGLE_GROUP.
        emit eventChosen();
    });
}

EntryDoubts::Category EntryChoices::category() const
{
    // Returns -1 for sex and division while no category was picked or set.
    return {m_controls.category->text(), categoryName, categorySex, categoryDivision};
}

void EntryChoices::btnCategoryClick()
{
    // Tests the box's text, not the id, so an entry filled for editing passes.
    if (m_controls.jongmok->text().isEmpty()) {
        Messages::information(m_dialog, u"종목을 먼저 선택하세요."_s);
        return;
    }
    guarded(m_dialog, [this] {
        CategoryPicker picker(m_data, m_dialog);
        // Restricts the category list to the chosen event.
        picker.JONGMOK_ID = m_choice.JONGMOK_ID;
        picker.load();
        if (picker.exec() != QDialog::Accepted)
            return;
        const int chosen = int(picker.list()->integer(u"ID"_s));
        // Same rule as for the event: the weight id is cleared only when an earlier category
        // existed and differs.
        if (chosen != m_choice.CATEGORY_ID && m_choice.CATEGORY_ID > 0) {
            m_choice.WEIGHT_ID = 0;
            m_controls.weight->clear();
        }
        m_choice.CATEGORY_ID = chosen;
        categorySex = int(picker.list()->integer(u"SEX_KIND"_s));
        categoryDivision = int(picker.list()->integer(u"SCHOOL_KIND"_s));
        categoryName = picker.list()->text(u"K_NAME"_s);
        m_controls.category->setText(picker.CATEGORY_NAME);
        // A category without weight classes greys and disables the whole weight row; the signal
        // then lets the dialog move focus elsewhere.
        const bool weightClasses = m_data.hasWeightClasses(m_choice.CATEGORY_ID);
        setWeightButton(weightClasses);
        m_controls.weight->setEnabled(weightClasses);
        if (weightClasses)
            m_controls.btnWeight->setFocus();
        emit categoryChosen(weightClasses);
    });
}

void EntryChoices::btnWeightClick()
{
    if (m_controls.category->text().isEmpty()) {
        Messages::information(m_dialog, u"학년을 먼저 선택하세요."_s);
        return;
    }
    guarded(m_dialog, [this] {
        WeightClassPicker picker(m_data, m_dialog);
        picker.CATEGORY_ID = m_choice.CATEGORY_ID;
        picker.load();
        if (picker.exec() != QDialog::Accepted)
            return;
        // Weight is the last choice, so nothing further needs clearing.
        m_choice.WEIGHT_ID = int(picker.list()->integer(u"ID"_s));
        m_controls.weight->setText(picker.list()->text(u"W_NAME"_s));
        emit weightChosen();
    });
}

// The first missing choice shows its message and stops. A weight class is required only while its
// button is enabled, so a category without weight classes passes with WEIGHT_ID 0.
bool EntryChoices::checkChoices()
{
    if (m_choice.JONGMOK_ID <= 0) {
        Messages::information(m_dialog, u"종목을 선택하세요."_s);
        return false;
    }
    if (m_choice.CATEGORY_ID <= 0) {
        Messages::information(m_dialog, u"학년을 선택하세요."_s);
        return false;
    }
    if (m_controls.btnWeight->isEnabled() && m_choice.WEIGHT_ID <= 0) {
        Messages::information(m_dialog, u"체급을 선택하세요."_s);
        return false;
    }
    return true;
}
