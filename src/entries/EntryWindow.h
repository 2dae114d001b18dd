#pragma once

#include "entries/EntrySheet.h"
#include <QList>

#include <QDate>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class QKeyEvent;
class QLabel;
class QShowEvent;
class QTimer;
class EntryActions;
class MemberListController;
class EntryDialog;
struct BatchAthlete;
struct EntryChoice;
struct NewEntry;
class CompetitionData;
struct CenterSession;

namespace Ui {
class EntryWindow;
}

// The entry window: the competition's notice on its first page, the center's
// entries on its second, with the member area of pair and team entries and the
// entry-fee account below the list. Created once after sign-in; closing it ends
// the program. Every database call goes through the competition data's connection.
class EntryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit EntryWindow(CompetitionData& competitionData, QWidget* parent = nullptr);
    ~EntryWindow() override;

    // Status bar panel 0 to 4.
    QLabel* statusPanel(int index) const { return m_panels.at(size_t(index)); }
    QTimer* timer() const { return m_pictureTimer; }
    // Who is signed in (the competition data's session).
    const CenterSession& session() const { return m_session; }

    // Writes the entry an accepted entry dialog describes (EntryActions::AddEntry),
    // then reads the list again with the new entry focused by the key it was stored
    // under. Throws DbError; what ran before stays.
    void SaveNewEntry(const EntryDialog& dialog);

    // The center's entry sheet of the active competition (reads the members).
    EntrySheet entrySheet();
    // The entry sheet written as PDF or CSV; false when the file cannot be written.
    // Throws DbError.
    bool SaveEntrySheetPdf(const QString& path);
    bool SaveEntrySheetCsv(const QString& path);
    // Enters every athlete of an accepted batch dialog into its event, category and
    // weight class (EntryActions::AddBatch), a long batch showing how far it is; then
    // the list read again with its last row focused. Throws DbError; the entries
    // before a failing insert stay.
    void SaveBatch(const EntryChoice& choice, const QList<BatchAthlete>& athletes);
    // Writes back the entry `id` as an accepted entry dialog describes it
    // (EntryActions::EditEntry; formerName and formerNumber name the athlete it named
    // before), then reads the list again with the entry focused. Throws DbError.
    void SaveEditedEntry(const EntryDialog& dialog, int id, const QString& formerName,
                         const QString& formerNumber);

public slots:
    void prepareOnFirstShow();
    void currentPageChanged(int index);
    void btnRefreshClick();
    void btnAthleteAddClick();
    void btnAthleteEditClick();
    void btnAthleteDelClick();
    void btnAddSelectClick();
    // "출력": a menu of the three below.
    void btnPrintClick();
    // The entry sheet in a print preview, printed from there.
    void PrintEntrySheet();
    // The entry sheet saved where the user chooses, starting in the documents
    // folder, and the place told; the CSV, which holds whole resident numbers, only
    // after the user agrees to that.
    void SaveEntrySheetPdfAs();
    void SaveEntrySheetCsvAs();
    void filterTextChanged(const QString& text);
    // "주민번호 보기": the lists show resident numbers whole, or masked again.
    void chkShowResidentNumbersClick(bool shown);
    // "비밀번호 변경": the password change, modal.
    void btnChangePasswordClick();
    // "대진표": the center's athletes in the published draw, modal.
    void btnDrawClick();
    // "도움말": a new help window at every press, not modal, owned by this window.
    void btnHelpClick();
    void focusedEntryChanged(int row);
    void showNextPicture();
    // Member area (see MemberListController).
    void btnTeamAthAddClick();
    void btnDelTeamClick();
    void btnAddTeamSelectClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Why a paid entry is not withdrawn here.
    static QString paidEntryStays();
    void placeOnScreen();
    void defineShortcuts();
    void nameForReaders();
    void showUnpaid();
    void showAllEntries();
    void showMemberHint();
    void showDeadline(const QString& start, const QString& end);
    void saveEntrySheetAs(const QString& kind);
    // A new entry's values for the chosen event, category and weight class that do
    // not depend on the athlete: the next running number of the list and those of
    // EntryActions::newEntry.
    NewEntry newEntry(const EntryChoice& choice) const;
    void defineEntryColumns();
    void defineMemberColumns();
    // Reads the center's entries again and focuses the record whose field equals
    // value (the first one without a field or when none does).
    // "수정" and "삭제" as the focused entry allows.
    void showEntryButtons();
    void readEntryList(const QString& field = {}, const QVariant& value = {});

    QString m_deleteTip; // "삭제"'s own tooltip, for an entry that may be withdrawn
    std::unique_ptr<Ui::EntryWindow> ui;
    CompetitionData& m_data;
    // Who is signed in, and the run's switches (whole resident numbers shown).
    CenterSession& m_session;
    std::unique_ptr<EntryActions> m_actions;
    MemberListController* m_members = nullptr; // owned as a child
    bool m_batchRunning = false;
    QString m_competitionName;
    QDate m_competitionDate;
    QSet<int> m_duplicateRows; // entry list rows of an athlete entered twice in one category
    bool m_filtering = false;
    QVariant m_focusBeforeFilter;
    QTimer* m_pictureTimer;
    std::array<QLabel*, 5> m_panels{};
};
