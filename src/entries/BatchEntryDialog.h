#pragma once

#include "entries/EntryChoices.h"
#include "services/EntryActions.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class EditGrid;
class QLabel;
class CompetitionData;

namespace Ui {
class BatchEntryDialog;
}

// The batch dialog: one individual event, category and weight class for several
// athletes at once, taken from the center's earlier athletes into a list where
// their names, resident numbers and school years can still be corrected. "저장"
// checks the choices and closes with the OK result; its opener then enters every
// listed athlete. Closing the window is a cancel.
class BatchEntryDialog : public QDialog, public EntryChoice
{
    Q_OBJECT

public:
    explicit BatchEntryDialog(CompetitionData& competitionData, QWidget* parent = nullptr);
    ~BatchEntryDialog() override;

    // Reads the earlier athletes (APPLIED_ATHLETE_SEL_OLD for CenterId); throws DbError.
    void load();
    // The athlete list from the first row to the last, as it stands.
    QList<BatchAthlete> athletes() const;
    EditGrid* athleteList() const { return m_athletes; }
    // The competition's date, for the hint of the current athlete's resident number.
    void setCompetitionDate(const QDate& date) { m_competitionDate = date; }

public slots:
    void btnSelectAddClick();
    void btnSaveClick();
    // "선수빼기": takes the current athlete out of the list after asking.
    void btnDropAthleteClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::BatchEntryDialog> ui;
    CompetitionData& m_data;
    EntryChoices* m_choices;
    EditGrid* m_athletes;
    QLabel* m_hint;
    QDate m_competitionDate;

    void showHint();
    void numberAthletes();
    // Tells the user which names were cut to the list's length.
    void tellNamesCut(const QStringList& names);
};
