#pragma once

#include "core/EntryDoubts.h"

#include <QObject>

class QColor;
class QLineEdit;
class QPushButton;
class QWidget;
class CompetitionData;

// The ids an entry dialog collects through its pickers: event, category and weight
// class, and the event's form (1 individual, 2 pair, 3 team). All 0 at first.
struct EntryChoice
{
    int JONGMOK_ID = 0;
    int CATEGORY_ID = 0;
    int WEIGHT_ID = 0;
    int SINGLE_GROUP = 0;
};

// The event, category and weight-class rows that the entry dialog and the batch
// dialog share: a read-only text box and a button each, the three pickers behind
// the buttons, the boxes' colours (yellow: the choice can be made; grey: not yet or
// not at all) and the first three checks of saving. A different event clears the
// category and weight class chosen for the earlier one, and a different category
// the weight class, so an entry never joins a category of another event.
class EntryChoices : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QLineEdit* jongmok;
        QPushButton* btnEvent;
        QLineEdit* category;
        QPushButton* btnCategory;
        QLineEdit* weight;
        QPushButton* btnWeight;
    };

    EntryChoices(CompetitionData& competitionData, EntryChoice& choice, Controls controls, QWidget* dialog);

    // Only individual events in the event picker.
    bool filterSingle = false;
    // The chosen category's sex (1 male, 2 female, 0 mixed) and division
    // (SCHOOL_KIND); -1 while no category was picked here.
    int categorySex = -1;
    int categoryDivision = -1;
    QString categoryName; // K_NAME, for the years the category's name gives
    // The chosen category as far as it tells who fits (for the save's question).
    EntryDoubts::Category category() const;

    // On showing: the category and weight-class buttons as the ids already chosen allow.
    void showState();
    // The pickers behind the three buttons; a failed list read is shown in the error box.
    void btnEventClick();
    void btnCategoryClick();
    void btnWeightClick();
    // The checks of saving on the three choices, in order; false after the message.
    bool checkChoices();

    // A box's background, its text legible even when the box is disabled.
    static void paint(QLineEdit* box, const QColor& colour);

signals:
    void eventChosen();
    void categoryChosen(bool weightClasses);
    void weightChosen();

private:
    void setWeightButton(bool available);

    CompetitionData& m_data;
    EntryChoice& m_choice;
    Controls m_controls;
    QWidget* m_dialog;
};
