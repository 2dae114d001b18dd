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
#include <optional>

class QLabel;
class QShowEvent;
class QTimer;
class EntryFees;
class TfmAddAthlete;
struct BatchAthlete;
struct EntryChoice;
struct NewEntry;
class QDateTime;
class TDataModule1;

namespace Ui {
class TfmMain;
}

// The main window: the competition's notice on its first page, the center's
// entries on its second, with the member area of pair and team entries and the
// entry-fee account below the list. Created once after sign-in; closing it ends
// the program. Every database call goes through the data module's connection.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfmMain(TDataModule1& dataModule, QWidget* parent = nullptr);
    ~TfmMain() override;

    // Status bar panel 0 to 4.
    QLabel* statusPanel(int index) const { return m_panels.at(size_t(index)); }
    QTimer* timer() const { return Timer1; }
    EntryFees& fees() { return *m_fees; }

    // Writes the entry an accepted entry dialog describes: its key stamped from the
    // clock, its category's fee, the insert (stamped again when another workstation
    // took the key, see NewEntries), the discount rule, then the list read again with
    // the new entry focused by the key it was stored under. Throws DbError; what ran
    // before stays.
    void SaveNewEntry(const TfmAddAthlete& fm);

    // The center's entry sheet of the active competition (reads the members).
    EntrySheet entrySheet();
    // The entry sheet written as PDF or CSV; false when the file cannot be written.
    // Throws DbError.
    bool SaveEntrySheetPdf(const QString& path);
    bool SaveEntrySheetCsv(const QString& path);
    // Writes back the entry `id` as an accepted entry dialog describes it: the new
    // category's fee, head count 1, the discount rule for the athlete it now names
    // and, when the name or number changed, for the one it named before; then the
    // list read again with the entry focused. Throws DbError.
    // Enters every athlete of an accepted batch dialog into its event, category and
    // weight class: one key each (the stamp plus the athlete's position, the rest
    // of the range moved on past a key another workstation took), one shared
    // running number, each with the category's fee read again and no discount; then
    // the list read again with its last row focused. A failing insert stops the
    // batch there, the entries before it staying. Throws DbError.
    void SaveBatch(const EntryChoice& choice, const QList<BatchAthlete>& athletes);
    void SaveEditedEntry(const TfmAddAthlete& fm, int id, const QString& formerName,
                         const QString& formerNumber);

public slots:
    void FormShow();
    void cxPageControl1Change(int index);
    void btnRefreshClick();
    void btnAthleteAddClick();
    void btnAthleteEditClick();
    void btnAthleteDelClick();
    void btnAddSelectClick();
    void btnPrintClick();
    void edtFilterChange(const QString& text);
    // "비밀번호 변경": the password change, modal.
    void cxButton1Click();
    // "도움말": a new help window at every press, not modal, owned by this window.
    void btnHelpClick();
    void gridAthleteFocusedRecordChanged(int row);
    void Timer1Timer();
    // Member area.
    void btnTeamAthAddClick();
    void q_athlete_teamNewRecord(int row);
    void q_athlete_teamAfterPost();
    void btnDelTeamClick();
    void q_athlete_teamAfterDelete();
    void btnAddTeamSelectClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeOnScreen();
    static QSet<int> duplicateEntries(const RowSet& rows);
    void showUnpaid();
    void showMemberHint();
    void showDeadline(const QString& start, const QString& end);
    void saveEntrySheetAs(const QString& kind);
    // A new entry's values for the chosen event, category and weight class that do
    // not depend on the athlete: today's date, unpaid, the next running number, the
    // signed-in center, head count 1.
    NewEntry newEntry(const EntryChoice& choice, const QDateTime& now) const;
    void defineEntryColumns();
    void defineMemberColumns();
    // Reads the center's entries again and focuses the record whose field equals
    // value (the first one without a field or when none does).
    void readEntryList(const QString& field = {}, const QVariant& value = {});
    // Member area: the member list's post and delete (false keeps the row), and the
    // save of a typed member before the list turns to the entry `entryId`.
    bool saveMember(int row);
    bool deleteMember(int row);
    bool saveMemberBeforeLeaving(int entryId);

    std::unique_ptr<Ui::TfmMain> ui;
    TDataModule1& m_dataModule;
    std::unique_ptr<EntryFees> m_fees;
    bool m_batchRunning = false;
    QString m_competitionName;
    QDate m_competitionDate;
    QSet<int> m_duplicateRows; // entry list rows of an athlete entered twice in one category
    bool m_filtering = false;
    QVariant m_focusBeforeFilter;
    QTimer* Timer1;
    std::array<QLabel*, 5> m_panels{};
    // Member area: the entry the member list was opened for, and, while a typed
    // member is saved on the way to another entry, that entry's ID.
    struct MemberEntry
    {
        int id = 0;
        int jongmokId = 0;
        int categoryId = 0;
        QString guid;
    };
    MemberEntry m_memberEntry;
    std::optional<int> m_memberListMovesTo;
};
