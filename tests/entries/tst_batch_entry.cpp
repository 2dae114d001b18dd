// The batch dialog and the member picker against the demo databases: the earlier
// athletes, the athlete list, the save checks, and the entries a batch writes.
#include "core/Clock.h"
#include "entries/BatchEntryDialog.h"
#include "entries/CategoryPicker.h"
#include "entries/EarlierAthletePicker.h"
#include "entries/EventPicker.h"
#include "entries/WeightClassPicker.h"
#include "services/NewEntries.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/EditGrid.h"
#include "ui/EditGridModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The demo center's earlier athletes, most recent first.
const QStringList kEarlier = {u"최지우"_s, u"김도윤"_s, u"박서아"_s, u"이하준"_s};

// Presses button and chooses RowSet row `row` in the picker it opens.
template <typename Picker> void choose(QWidget* dialog, const char* button, int row)
{
    auto watch = whenShown<Picker>([row](Picker* picker) {
        QVERIFY(picker->list()->focusRow(row));
        QTest::mouseClick(control<QPushButton>(picker, "btnSelect"), Qt::LeftButton);
    });
    // The watcher above is already armed when this click opens the picker, and `watch` keeps it
    // alive until the function returns, so the callback runs on the picker this button opens.
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    // Makes the dialog the active window again once the picker has closed, so later clicks and
    // focus lookups land on the dialog.
    QApplication::setActiveWindow(dialog);
}

// Selects the earlier athletes at these rows (RowSet rows of the list).
void selectEarlier(QWidget* dialog, const QList<int>& rows)
{
    // Both the batch dialog and the member picker name their earlier-athlete grid "gridOld", so
    // this helper works on either one.
    DataGrid* grid = control<DataGrid>(dialog, "gridOld");
    QItemSelection selection;
    for (int r : rows) {
        // viewRow maps a RowSet row to its row in the view, so callers can name athletes by data
        // order whatever order the view shows them in.
        const QModelIndex index = grid->model()->index(grid->model()->viewRow(r), 0);
        selection.select(index, index);
    }
    // ClearAndSelect drops any earlier selection, and Rows widens each column-0 index to its whole
    // row.
    grid->view()->selectionModel()->select(selection,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Returns the text of `field` for every row of the athlete list, in model row order, so numbering
// and order can be compared as one list.
QStringList listed(BatchEntryDialog* dialog, const QString& field)
{
    QStringList values;
    const RowSet& rows = dialog->athleteList()->model()->rows();
    for (int r = 0; r < rows.rowCount(); ++r)
        values << rows.text(r, field);
    return values;
}

struct BatchFixture : EntryWindowFixture
{
    // The fixture owns the dialog, so the dialog is destroyed with the fixture at the end of each
    // test.
    std::unique_ptr<BatchEntryDialog> dialog;

    BatchFixture()
    {
        openData();
        // Set before open(), because the dialog is built from competitionData and loaded only
        // there.
        session.activeCompetitionId = 2;
    }
    BatchEntryDialog* open()
    {
        dialog = std::make_unique<BatchEntryDialog>(competitionData);
        // load() runs before show(), so the earlier-athlete grid and the pickers have their rows
        // when the test first touches them.
        dialog->load();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog.get();
    }

    // Opens a separate connection to the session database as SYSDBA and returns the
    // applied_athlete rows matching `where`, ordered by id; `where` goes into the SQL text
    // unchanged.
    RowSet stored(const QString& where) const
    {
        Connection conn(u"check"_s);
        conn.open(embedded(session.databasePath, u"SYSDBA"_s));
        return conn.statement(u"select * from applied_athlete where "_s + where + u" order by id"_s);
    }
};

} // namespace

class TestAddSelect : public QObject
{
    Q_OBJECT

private slots:
    // Clears any fixed clock after each test, so the times set in batchEntries and
    // emptyAndFailingBatches do not carry over into later tests.
    void cleanup() { Clock::setOverride({}); }

    void layoutAndEarlierAthletes()
    {
        BatchFixture f;
        BatchEntryDialog* d = f.open();
        QCOMPARE(d->windowTitle(), u"선택입력"_s);
        // Focus starts on the event button, the first choice to make.
        QCOMPARE(focusName(d), u"btnEvent"_s);
        DataGrid* earlier = control<DataGrid>(d, "gridOld");
        QStringList names;
        for (int r = 0; r < earlier->rowCount(); ++r)
            names << earlier->rows().text(r, u"A_NAME"_s);
        QCOMPARE(names, kEarlier);
        // Adding, category and weight stay disabled until the choices before them are made.
        QVERIFY(!control<QPushButton>(d, "btnSelectAdd")->isEnabled());
        QVERIFY(!control<QPushButton>(d, "btnCategory")->isEnabled());
        QVERIFY(!control<QPushButton>(d, "btnWeight")->isEnabled());
        QCOMPARE(d->athleteList()->model()->rowCount(), 0);

        // Only individual events are offered.
        int offered = -1;
        // `offered` starts at -1, so the comparison fails if the event picker never opens;
        // rejecting the picker leaves the dialog without an event.
        auto watch = whenShown<EventPicker>([&](EventPicker* picker) {
            offered = picker->list()->rowCount();
            picker->reject();
        });
        QTest::mouseClick(control<QPushButton>(d, "btnEvent"), Qt::LeftButton);
        QCOMPARE(offered, 3);
    }

    // "선택추가" waits for the last choice and appends the selection each time it is pressed.
    void addSelected()
    {
        BatchFixture f;
        BatchEntryDialog* d = f.open();
        // Event row 0 has weight classes, so choosing its category still leaves adding disabled.
        choose<EventPicker>(d, "btnEvent", 0);
        QVERIFY(!control<QPushButton>(d, "btnSelectAdd")->isEnabled());
        choose<CategoryPicker>(d, "btnCategory", 0); // with weight classes
        QVERIFY(!control<QPushButton>(d, "btnSelectAdd")->isEnabled());
        choose<WeightClassPicker>(d, "btnWeight", 1);
        QVERIFY(control<QPushButton>(d, "btnSelectAdd")->isEnabled());

        // RowSet rows 1 and 3 are 김도윤 and 이하준 in kEarlier.
        selectEarlier(d, {1, 3});
        QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
        // The second press appends the same selection again rather than replacing it, giving four
        // rows.
        QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
        QCOMPARE(listed(d, u"s_name"_s), (QStringList{u"김도윤"_s, u"이하준"_s, u"김도윤"_s, u"이하준"_s}));
        // Numbering continues across presses, 1 to 4, and does not restart at each press.
        QCOMPARE(listed(d, u"c_no"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
        // The resident number comes from the earlier athlete's record.
        QCOMPARE(listed(d, u"c_jumin"_s).first(), u"1503123012345"_s);
        // A new row's school year starts at 0.
        QCOMPARE(listed(d, u"c_year"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
        QCOMPARE(d->athletes().size(), 4);

        // A category without weight classes enables it at once.
        BatchFixture g;
        BatchEntryDialog* e = g.open();
        choose<EventPicker>(e, "btnEvent", 1);
        choose<CategoryPicker>(e, "btnCategory", 0);
        QVERIFY(control<QPushButton>(e, "btnSelectAdd")->isEnabled());
    }

    void saveChecks_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("message");
        // A choice of -1 means it is skipped; an expected message names the first missing choice,
        // and an empty one means the dialog accepts without any message.
        QTest::newRow("no event") << -1 << -1 << -1 << u"종목을 선택하세요."_s;
        QTest::newRow("no category") << 0 << -1 << -1 << u"학년을 선택하세요."_s;
        QTest::newRow("no weight class") << 0 << 0 << -1 << u"체급을 선택하세요."_s;
        // An empty athlete list is no reason to refuse the save.
        QTest::newRow("all chosen, empty list") << 0 << 0 << 0 << QString();
        QTest::newRow("no weight classes") << 1 << 0 << -1 << QString();
    }
    void saveChecks()
    {
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(int, weight);
        QFETCH(QString, message);
        BatchFixture f;
        BatchEntryDialog* d = f.open();
        if (event >= 0)
            choose<EventPicker>(d, "btnEvent", event);
        if (category >= 0)
            choose<CategoryPicker>(d, "btnCategory", category);
        if (weight >= 0)
            choose<WeightClassPicker>(d, "btnWeight", weight);
        // Created after the choices are made, so it records only what the save button shows.
        MessageRecorder messages;
        QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused save leaves result() at Rejected only because a QDialog's result starts at
        // Rejected (0) until the dialog is accepted.
        QCOMPARE(d->result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    }

    // A wrongly added athlete leaves the list, by the button or by Ctrl+Delete, after
    // a question that names them; the numbers close up behind.
    void dropAthlete_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("names");
        // The first three earlier athletes; the drop targets the second, 김도윤.
        const QStringList all{kEarlier.at(0), kEarlier.at(1), kEarlier.at(2)};
        QTest::newRow("button, answered No") << false << false << all;
        QTest::newRow("button, answered Yes") << false << true << QStringList{all.at(0), all.at(2)};
        QTest::newRow("Ctrl+Delete, answered Yes") << true << true << QStringList{all.at(0), all.at(2)};
    }
    void dropAthlete()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, answer);
        QFETCH(QStringList, names);
        BatchFixture f;
        BatchEntryDialog* d = f.open();
        auto* drop = control<QPushButton>(d, "btnDropAthlete");
        QVERIFY(!drop->isEnabled());
        // Event 1, category 0 has no weight classes, so adding is enabled without a weight choice.
        choose<EventPicker>(d, "btnEvent", 1);
        choose<CategoryPicker>(d, "btnCategory", 0);
        selectEarlier(d, {0, 1, 2});
        QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
        QVERIFY(drop->isEnabled());
        // After adding, the current row is the first one.
        QCOMPARE(d->athleteList()->currentRow(), 0);

        QTableView* view = d->athleteList()->view();
        const QModelIndex second = view->model()->index(1, d->athleteList()->model()->columnOf(u"c_jumin"_s));
        // Clicks a cell of row 1 the way a user would, so row 1 becomes the current row that the
        // drop acts on.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
        QCOMPARE(d->athleteList()->currentRow(), 1);
        MessageRecorder messages;
        // The answer is queued before the action, because the question comes up during the click
        // or key press.
        messages.setNextAnswer(answer);
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        else
            QTest::mouseClick(drop, Qt::LeftButton);
        // The question names the current row's number (2) and that athlete.
        QCOMPARE(messages.texts(),
                 QStringList{u"2번 %1 선수를 목록에서 빼시겠습니까?"_s.arg(kEarlier.at(1))});
        QCOMPARE(listed(d, u"s_name"_s), names);
        QStringList numbers;
        for (int n = 1; n <= names.size(); ++n)
            numbers << QString::number(n);
        // After a drop the numbers run 1..n again with no gap, for example 1, 2 rather than 1, 3.
        QCOMPARE(listed(d, u"c_no"_s), numbers);
        QCOMPARE(d->athletes().size(), names.size());
        QCOMPARE(d->result(), int(QDialog::Rejected)); // still open
    }

    // A name longer than the list takes is cut to 30 characters, typed or taken,
    // never inside a character, and the user is told which names were cut.
    void namesCutToThirty_data()
    {
        QTest::addColumn<QString>("earlier"); // the earlier athlete's name
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("told"); // the user is told the name was cut
        // Fourteen syllables repeated three times gives 42 characters, enough for every cut below.
        const QString korean = u"가나다라마바사아자차카타파하"_s.repeated(3);
        const QString emoji = u"😀"_s;
        // 31 syllables are cut to the first 30.
        QTest::newRow("Korean 31") << korean.left(31) << korean.left(30) << true;
        // The emoji is one character but two UTF-16 units: 29 + 1 = 30 characters, so nothing is
        // cut, which shows the limit counts characters rather than UTF-16 units.
        QTest::newRow("29 Korean and an emoji, whole")
            << korean.left(29) + emoji << korean.left(29) + emoji << false;
        // At 31 characters the emoji is dropped whole rather than split into halves.
        QTest::newRow("30 Korean and an emoji") << korean.left(30) + emoji << korean.left(30) << true;
        // "한" typed as its three letters, 16 times: 48 code points, 16 characters.
        QTest::newRow("syllables typed as letters")
            << u"\u1112\u1161\u11AB"_s.repeated(16) << u"한"_s.repeated(16) << false;
    }
    void namesCutToThirty()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, listed);
        QFETCH(bool, told);
        const QString cutMessage = u"30자가 넘는 이름은 30자까지만 넣었습니다: "_s;
        BatchFixture f;
        // Adds one more earlier athlete with an empty resident number. Choosing RowSet row 0 below
        // relies on this athlete coming first in the earlier list.
        f.admin(u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, "
                u"a_jumin, a_year, "
                "reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) values "
                "(1, 1, 1, 0, '%1', '', 0, '2025-09-30', 0, 9, 1, 1, 30000, '20250930100000009', 1)"_s.arg(
                    earlier));
        BatchEntryDialog* d = f.open();
        choose<EventPicker>(d, "btnEvent", 1);
        choose<CategoryPicker>(d, "btnCategory", 0);
        selectEarlier(d, {0});
        // Created before the add, so the notice about cut names is recorded.
        MessageRecorder messages;
        QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
        QCOMPARE(d->athletes().first().s_name, listed);
        QCOMPARE(d->athletes().first().c_jumin, QString());
        QCOMPARE(messages.texts(), told ? QStringList{cutMessage + listed} : QStringList());

        // Typed over: cut the same way.
        EditGridModel* list = d->athleteList()->model();
        // Types two more characters over the listed name, a syllable and an emoji.
        QVERIFY(list->setData(list->index(0, list->columnOf(u"s_name"_s)), listed + u"끝😀"_s));
        // Counts code points with toUcs4. Example: "Korean 31" lists 30 characters, so 30 + 2 = 32
        // is over 30 and the name falls back to the 30 listed; the typed-letters row has 16 + 2 =
        // 18 and stays whole.
        const QString typed = (listed + u"끝😀"_s).toUcs4().size() > 30 ? listed : listed + u"끝😀"_s;
        QCOMPARE(d->athletes().first().s_name, typed);
        // One notice from the add when `told`, plus one more when the typed name was cut; for
        // "Korean 31" that is 2, and for the typed-letters row it is 0.
        QCOMPARE(messages.count(), int(told) + (typed == listed ? 1 : 0));
    }

    // The batch from the entry window: one entry per listed athlete, consecutive keys,
    // one shared running number, the plain category fee, the last row focused.
    // What may be a slip in the list is asked about once, before anything is
    // written: a number whose last digit does not check out, a school year outside
    // the category's. No keeps the dialog open; Yes saves.
    void doubtsAskedOnce()
    {
        BatchFixture f;
        BatchEntryDialog* d = f.open();
        // The competition date decides the school year a birth date gives; with it, 김도윤 comes out
        // as 초5, outside the 3-4학년 category.
        d->setCompetitionDate(QDate(2027, 1, 23));
        choose<EventPicker>(d, "btnEvent", 1);
        choose<CategoryPicker>(d, "btnCategory", 2); // 3-4학년
        selectEarlier(d, {1, 2});
        QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
        MessageRecorder messages;
        // The first save is answered No.
        messages.setNextAnswer(false);
        QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
        // Both doubts come in one confirmation, not one question per athlete.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Confirmation);
        const QString asked = messages.last();
        // Each doubt line starts with the athlete's number in the list.
        for (const QString& line :
             {u"1번 김도윤 · 학년부 3-4학년 초등부 남자: 초5 선수는 학년이 맞지 않습니다"_s,
              u"2번 박서아 · 주민번호 1611024234567: 마지막 자리(검증번호)가 맞지 않습니다"_s})
            QVERIFY2(asked.contains(line), qPrintable(asked));
        QVERIFY(asked.endsWith(u"\n\n그래도 저장할까요?"_s));
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));

        // A second press of save, answered Yes, accepts the dialog.
        messages.setNextAnswer(true);
        QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void batchEntries()
    {
        MessageRecorder messages;
        messages.passDoubts();
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        // The running number the batch shares is one above this count.
        const int before = f.entries()->rowCount();
        // The clock stamp is 20270106100000998. The expected keys start one above it and then
        // count on as plain integers, so ...999 is followed by ...1000 rather than being read back
        // as a time.
        Clock::setOverride([] { return QDateTime(QDate(2027, 1, 6), QTime(10, 0, 0, 998)); });
        auto watch = whenShown<BatchEntryDialog>([](BatchEntryDialog* d) {
            choose<EventPicker>(d, "btnEvent", 1);
            choose<CategoryPicker>(d, "btnCategory", 2); // 3-4학년, 30,000
            selectEarlier(d, {1, 2});
            QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
            // Two presses with two athletes selected give four rows: 김도윤, 박서아, 김도윤, 박서아.
            QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
            EditGridModel* list = d->athleteList()->model();
            // Only list row 1 (박서아) gets school year 9; the other rows keep 0, which is what the
            // stored A_YEAR values check.
            QVERIFY(list->setData(list->index(1, list->columnOf(u"c_year"_s)), 9));
            QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>("btnAddSelect"), Qt::LeftButton);
        // No message at all was recorded during the whole batch.
        QCOMPARE(messages.texts(), QStringList());

        Connection conn(u"check"_s);
        conn.open(embedded(f.session.databasePath, u"SYSDBA"_s));
        const RowSet added = conn.statement(
            u"select * from applied_athlete where a_guid starting with '202701061000' order by a_guid"_s);
        QCOMPARE(added.rowCount(), 4);
        const QStringList keys{u"20270106100000999"_s, u"20270106100001000"_s, u"20270106100001001"_s,
                               u"20270106100001002"_s};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(added.text(r, u"A_GUID"_s), keys.at(r));
            // Every row of the batch carries the same running number.
            QCOMPARE(added.integer(r, u"A_IDX"_s), before + 1);
            QCOMPARE(added.integer(r, u"JONGMOK_ID"_s), 12);
            QCOMPARE(added.integer(r, u"CATEGORY_ID"_s), 23);
            QCOMPARE(added.integer(r, u"A_WEIGHT"_s), 0);
            // No discount, not even for an athlete already entered.
            QCOMPARE(added.number(r, u"ATT_PRICE"_s), 30000.0);
            QCOMPARE(added.integer(r, u"ATHLETE_CNT"_s), 1);
            QCOMPARE(added.text(r, u"REG_DATE"_s), u"2027-01-06"_s);
        }
        QCOMPARE(added.text(0, u"A_NAME"_s), u"김도윤"_s);
        QCOMPARE(added.text(1, u"A_NAME"_s), u"박서아"_s);
        QCOMPARE(added.integer(1, u"A_YEAR"_s), 9);
        QCOMPARE(added.integer(2, u"A_YEAR"_s), 0);
        QCOMPARE(f.entries()->rowCount(), before + 4);
        // Focus ends on the last entry written.
        QCOMPARE(f.entries()->focusedRow(), before + 3);
    }

    // An empty list inserts nothing and focuses the last row; a failing insert stops
    // the batch there, keeping what came before.
    void emptyAndFailingBatches()
    {
        MessageRecorder messages;
        messages.passDoubts();
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const int before = f.entries()->rowCount();
        // Focus starts on row 0, so the later check shows that focus moved to the last row.
        QVERIFY(f.entries()->focusRow(0));
        {
            // The braces end each watcher's life before the next dialog opens, so a callback never
            // drives a dialog it was not meant for.
            auto watch = whenShown<BatchEntryDialog>([](BatchEntryDialog* d) {
                choose<EventPicker>(d, "btnEvent", 1);
                choose<CategoryPicker>(d, "btnCategory", 0);
                QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
            });
            QTest::mouseClick(f.find<QPushButton>("btnAddSelect"), Qt::LeftButton);
        }
        QCOMPARE(f.entries()->rowCount(), before);
        // With nothing inserted, focus still moves to the last existing row.
        QCOMPARE(f.entries()->focusedRow(), before - 1);

        // The second key of the batch and every key its insert tries after it are
        // the center's already (another workstation's; the clock stands still): the
        // second athlete is refused.
        Clock::setOverride([] { return QDateTime(QDate(2027, 1, 6), QTime(11, 0, 0, 0)); });
        // Fills kKeyTries keys starting at 20270106110000002. Taking the batchEntries pattern of
        // one above the clock stamp (...000), the first key (...001) stays free and the second,
        // plus every key its retries reach, is taken.
        f.admin(u"execute block as declare i integer = 0; begin "
                "while (i < %1) do begin "
                "insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, "
                "a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) "
                "values (2, 12, 21, 0, '옆자리선수', '', 0, '2027-01-05', 0, 1, 1, 1, 30000, "
                "20270106110000002 + :i, 1); i = i + 1; end end"_s.arg(NewEntries::kKeyTries));
        {
            auto watch = whenShown<BatchEntryDialog>([](BatchEntryDialog* d) {
                choose<EventPicker>(d, "btnEvent", 1);
                choose<CategoryPicker>(d, "btnCategory", 0);
                // Three athletes: the first goes in, the second is refused, and the third is never
                // written.
                selectEarlier(d, {0, 1, 2});
                QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
            });
            QTest::mouseClick(f.find<QPushButton>("btnAddSelect"), Qt::LeftButton);
        }
        QCOMPARE(messages.count(), 1);
        // The refusal shows as one error.
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        Connection conn(u"check"_s);
        conn.open(embedded(f.session.databasePath, u"SYSDBA"_s));
        const RowSet mine = conn.statement(
            u"select a_name from applied_athlete where school_id = 1 and a_guid starting with '202701061100' "
            "and a_name <> '옆자리선수'"_s);
        QCOMPARE(mine.rowCount(), 1);
        // Only the first athlete (최지우) was kept.
        QCOMPARE(mine.text(u"A_NAME"_s), u"최지우"_s);
    }

    // A long batch goes through whole (it shows its progress on the way).
    void longBatch()
    {
        MessageRecorder messages;
        messages.passDoubts();
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const int before = f.entries()->rowCount();
        auto watch = whenShown<BatchEntryDialog>([](BatchEntryDialog* d) {
            choose<EventPicker>(d, "btnEvent", 1);
            choose<CategoryPicker>(d, "btnCategory", 0);
            // Four athletes added by eight presses make 32 rows.
            selectEarlier(d, {0, 1, 2, 3});
            for (int i = 0; i < 8; ++i)
                QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>("btnAddSelect"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(f.entries()->rowCount(), before + 32);
        QCOMPARE(f.entries()->focusedRow(), before + 31);
    }

    void memberPicker()
    {
        EntryWindowFixture f;
        // Opens the competition data directly, without the entry window.
        QVERIFY_THROWS_NO_EXCEPTION(f.competitionData.open(f.settings));
        EarlierAthletePicker picker(f.competitionData);
        QCOMPARE(picker.windowTitle(), u"선수선택"_s);
        picker.load();
        QCOMPARE(picker.list()->rowCount(), 4);
        // Rows are given as 3 then 0, but the result comes back 최지우 (row 0) before 이하준 (row 3):
        // the order follows the list, not the order of selection.
        selectEarlier(&picker, {3, 0});
        const auto chosen = picker.selectedAthletes();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.at(0).first, u"최지우"_s);
        QCOMPARE(chosen.at(1).first, u"이하준"_s);
        // Each chosen athlete is a pair: name first, resident number second.
        QCOMPARE(chosen.at(1).second, u"1507083123456"_s);
        picker.show();
        QTest::mouseClick(control<QPushButton>(&picker, "btnSelectAdd"), Qt::LeftButton);
        // The picker's add button accepts the picker.
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAddSelect)
#include "tst_batch_entry.moc"
