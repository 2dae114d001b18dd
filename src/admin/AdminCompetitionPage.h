#pragma once

#include "db/RowSet.h"
#include "services/CompetitionAdministration.h"

#include <QWidget>
#include <memory>
#include <optional>

struct AssociationSession;

namespace Ui {
class AdminCompetitionPage;
}

// The console's "대회" page: every competition of the association in a list, the
// form of the focused one (title, dates, place, opening time, notice, bank account,
// repeat-entry discount), its state in words (준비중 / 접수중 / 접수마감) changed
// with buttons, its archiving, its pictures for the centers' program and the copy
// of an earlier competition's catalogue. The focused competition is the one the
// console works on: the console window's choice and the list follow each other.
class AdminCompetitionPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminCompetitionPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminCompetitionPage() override;

    // IS_ACTIVE in a secretary's words: 0 준비중, 2 접수중, 1 접수마감.
    static QString stateText(int isActive);

    // The list as the console window read it (ADM_COMPETITION_LIST), focusing currentId.
    void showCompetitions(const RowSet& competitions, int currentId);
    // The competition chosen elsewhere: the list focuses it and the form shows it.
    void focusCompetition(int id);
    // The competition the form edits; 0 for a new one not saved yet.
    int editingId() const { return m_editingId; }
    // Before the form shows something else: when its fields were changed and not
    // saved, asks whether to save them. Yes saves (the list is read again
    // afterwards, focusing nextId; at once when reloadNow, else once the caller's
    // work is done), No drops the changes. False only when the save was refused:
    // the form stays as typed.
    bool letGoOfForm(int nextId, bool reloadNow);

public slots:
    // "새 대회": an empty form; saving it creates the competition (준비중).
    void btnNewClick();
    void btnSaveClick();
    // The state buttons: 접수 시작 (2), 접수 마감 (1), 준비중으로 (0).
    void setState(int isActive);
    void btnArchiveClick();
    // "사진 추가…": image files chosen in a file dialog, added in order.
    void btnPictureAddClick();
    // Adds the image files in order; a file that is no picture is named and skipped.
    void addPictures(const QStringList& files);
    void btnPictureDeleteClick();
    // Moves the chosen picture one place up (-1) or down (+1).
    void movePicture(int step);
    // "이전 대회 종목 복사…": the earlier competition chosen in a list.
    void btnCopyCatalogClick();

signals:
    // The user focused another competition in the list.
    void competitionChosen(int id);
    // Competitions were saved or changed: the list is to be read again, focusing focusId.
    void competitionsChanged(int focusId);
    // The catalogue of the competition being worked on changed.
    void catalogChanged();

private:
    void showForm(int row);
    // The form's fields as typed, to tell a change.
    QStringList formValues() const;
    // Saves the form; the id saved, or none after the error box.
    std::optional<int> saveForm();
    void showState(int row);
    void readPictures();
    int focusedRow() const;

    std::unique_ptr<Ui::AdminCompetitionPage> ui;
    CompetitionAdministration m_competitions;
    int m_editingId = 0;
    QStringList m_shownValues; // the form's fields as shown, before any typing
    int m_formRowId = 0;       // the list's row the form belongs with (a new one: the row focused then)
    bool m_quiet = false;      // the list moves by itself: not the user's choice
    bool m_restoring = false;  // the list goes back to the form's row: nothing to do
};
