#pragma once

#include "db/RowSet.h"
#include "entries/EntryChoices.h"

#include <QDate>
#include <QDialog>
#include <memory>

class LeaveChecks;
class QLineEdit;
class EnterKeyNavigation;
class CompetitionData;

namespace Ui {
class EntryDialog;
}

// The entry dialog: the event, category and weight class are chosen through their
// pickers (EntryChoices), the name, resident registration number and school year are typed, and
// "저장" checks them in a fixed order and closes with the OK result. Its opener then
// writes the entry. The four ids start at 0, or at what the opener puts in before
// showing (editing), and change only through the pickers.
//
// While the dialog lives, Enter and the arrow keys move between its fields (its
// navigation object is installed on showing and removed with the dialog).
class EntryDialog : public QDialog, public EntryChoice
{
    Q_OBJECT

public:
    explicit EntryDialog(CompetitionData& competitionData, QWidget* parent = nullptr);
    ~EntryDialog() override;

    std::unique_ptr<EnterKeyNavigation> appmgr;

    // Editing: the ids and shown texts of an entry's event, category and weight
    // class, and its name, resident number and school year. SINGLE_GROUP stays 0,
    // so the resident-number rules apply only once the event is picked again. A
    // school year the list does not offer (a batch entry's 7 to 14) shows no item
    // and is kept unless the user picks one.
    void fillForEditing(int eventId, const QString& eventText, int categoryId, const QString& categoryText,
                        int weightId, const QString& weightText, const QString& name,
                        const QString& residentNumber, int schoolYear);

    // For the hints beside the boxes (never checks): the competition's date, which
    // the resident number's school year is read for, and the center's entries, to
    // say when the same athlete already stands in the chosen event and category
    // (the entry being edited, `editedId`, aside).
    void setHintContext(const QDate& competitionDate, const RowSet& entries, int editedId = 0);
    // Editing: who the entry's category takes (its SEX_KIND, SCHOOL_KIND and
    // K_NAME), for the hints and the save's question, until a category is picked.
    void setCategoryFacts(int sex, int division, const QString& name);

    // Editing an entry the association has marked paid: every field and choice is
    // read-only, there is nothing to save, and `why` says so above them.
    void setReadOnly(const QString& why);
    bool isReadOnly() const { return m_readOnly; }

    // What the user typed and chose, as typed.
    QString athleteName() const;
    QString residentNumber() const;
    int schoolYear() const;

public slots:
    void prepareOnFirstShow();
    void btnEventClick();
    void btnCategoryClick();
    void btnWeightClick();
    void btnSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The resident-number box's check as the focus leaves it.
    bool leaveResidentNumber();
    void setResidentNumberUsable(bool usable);
    void showHints();
    // The same athlete (name and number) already entered in the chosen event and category.
    bool duplicateEntry() const;
    // Keeps a read-only dialog's controls so (the pickers' state enables some on showing).
    void keepReadOnly();

    std::unique_ptr<Ui::EntryDialog> ui;
    LeaveChecks* m_leaveChecks;
    EntryChoices* m_choices;
    int m_keptYear = 0; // the school year while the list shows no item
    QDate m_competitionDate;
    RowSet m_entries;
    int m_editedId = 0;
    bool m_readOnly = false;
};
