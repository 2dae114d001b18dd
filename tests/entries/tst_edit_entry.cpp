// Editing and withdrawing entries from the entry window against the demo
// competition: the dialog filled from the row, what the update writes, the fee rule
// for the athlete before and after, the confirmation, members first, the focus.
#include "entries/EntryDialog.h"
#include "entries/EventPicker.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The demo center's entries in the current competition, in list order.
enum DemoRow
{
    SparringKim = 0,
    FormsKim = 1,
    FormsPark = 2,
    Pair = 3,
    Team = 4
};

struct EditFixture : EntryWindowFixture
{
    EditFixture()
    {
        show();
        openEntryPage();
    }

    RowSet stored(const QString& where) const
    {
        Connection conn(u"check"_s);
        conn.open(embedded(session.databasePath, u"SYSDBA"_s));
        return conn.statement(u"select * from applied_athlete where "_s + where + u" order by id"_s);
    }
    double fee(int id) const { return stored(u"id = %1"_s.arg(id)).number(u"ATT_PRICE"_s); }
    int idOf(int row) const { return int(entries()->rows().integer(row, u"ID"_s)); }
    int memberCount(const QString& guid) const
    {
        Connection conn(u"check"_s);
        conn.open(embedded(session.databasePath, u"SYSDBA"_s));
        return int(conn.statement(u"select count(*) as N from applied_athlete_team where athlete_guid = :g"_s,
                                  {{u"g"_s, guid}})
                       .integer(u"N"_s));
    }

    // Presses "수정" on row `row` and runs `action` in the dialog it opens.
    void edit(int row, const std::function<void(EntryDialog*)>& action)
    {
        QVERIFY(entries()->focusRow(row));
        auto watch = whenShown<EntryDialog>([&](EntryDialog* dialog) { action(dialog); });
        QTest::mouseClick(find<QPushButton>("btnAthleteEdit"), Qt::LeftButton);
    }
    static void save(EntryDialog* dialog)
    {
        QTest::mouseClick(control<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
    }
    void withdraw(int row)
    {
        QVERIFY(entries()->focusRow(row));
        QTest::mouseClick(find<QPushButton>("btnAthleteDel"), Qt::LeftButton);
    }
};

} // namespace

class TestEditEntry : public QObject
{
    Q_OBJECT

private slots:

    // The dialog holds the row's values; an entry the association has marked paid
    // is shown read-only, with nothing to save and the reason above it.
    void dialogFilledFromTheRow_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("year");
        QTest::newRow("sparring with a weight class")
            << false << int(SparringKim) << u"겨루기 개인"_s << u"초등부 저학년 남자"_s << u"플라이급"_s
            << u"김도윤"_s << u"1503123012345"_s << 4;
        QTest::newRow("paid sparring: read-only")
            << true << int(SparringKim) << u"겨루기 개인"_s << u"초등부 저학년 남자"_s << u"플라이급"_s
            << u"김도윤"_s << u"1503123012345"_s << 4;
        QTest::newRow("team") << false << int(Team) << u"품새 단체"_s << u"초등부 남자"_s << QString()
                              << u"한울 품새팀"_s << QString() << 0;
        QTest::newRow("paid team: read-only") << true << int(Team) << u"품새 단체"_s << u"초등부 남자"_s
                                              << QString() << u"한울 품새팀"_s << QString() << 0;
    }
    void dialogFilledFromTheRow()
    {
        QFETCH(bool, paid);
        QFETCH(int, row);
        QFETCH(QString, event);
        QFETCH(QString, category);
        QFETCH(QString, weight);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(int, year);
        MessageRecorder messages;
        EditFixture f;
        f.admin(u"update applied_athlete_data set a_payed = %1 where id = %2"_s.arg(paid ? 1 : 0)
                    .arg(f.idOf(row)));
        f.window->btnRefreshClick();
        const RowSet entries = f.entries()->rows();
        const RowSet before = f.stored(u"compet_id = 2"_s);
        f.edit(row, [&](EntryDialog* dialog) {
            QCOMPARE(dialog->JONGMOK_ID, int(entries.integer(row, u"JONGMOK_ID"_s)));
            QCOMPARE(dialog->CATEGORY_ID, int(entries.integer(row, u"CATEGORY_ID"_s)));
            QCOMPARE(dialog->WEIGHT_ID, int(entries.integer(row, u"A_WEIGHT"_s)));
            QCOMPARE(dialog->SINGLE_GROUP, 0);
            QCOMPARE(control<QLineEdit>(dialog, "edtEvent")->text(), event);
            QCOMPARE(control<QLineEdit>(dialog, "edtCategory")->text(), category);
            QCOMPARE(control<QLineEdit>(dialog, "edtWeight")->text(), weight);
            QCOMPARE(control<QLineEdit>(dialog, "edtName")->text(), name);
            QCOMPARE(control<QLineEdit>(dialog, "edtResidentNumber")->text(), number);
            QCOMPARE(dialog->schoolYear(), year);
            auto* fixedNote = control<QLabel>(dialog, "lblFixed");
            if (paid) {
                // Nothing to choose, type or save; the reason said.
                for (const char* button : {"btnEvent", "btnCategory", "btnWeight"})
                    QVERIFY(!control<QPushButton>(dialog, button)->isEnabled());
                QVERIFY(control<QLineEdit>(dialog, "edtName")->isReadOnly());
                QVERIFY(control<QLineEdit>(dialog, "edtResidentNumber")->isReadOnly());
                QVERIFY(!control<QComboBox>(dialog, "edtYear")->isEnabled());
                QVERIFY(control<QPushButton>(dialog, "btnSave")->isHidden());
                QCOMPARE(control<QPushButton>(dialog, "btnCancel")->text(), u"닫기"_s);
                QVERIFY(fixedNote->isVisible());
                QCOMPARE(
                    fixedNote->text(),
                    u"납부가 확인된 참가신청은 도장에서 바꿀 수 없습니다. 바꾸려면 협회에 문의하세요."_s);
                dialog->btnSaveClick();
                QVERIFY(dialog->isVisible());
                QTest::mouseClick(control<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
                return;
            }
            // Category always, weight class only with one; the resident number and the
            // school year usable whatever the event.
            QVERIFY(control<QPushButton>(dialog, "btnCategory")->isEnabled());
            QCOMPARE(control<QPushButton>(dialog, "btnWeight")->isEnabled(), !weight.isEmpty());
            QVERIFY(control<QLineEdit>(dialog, "edtResidentNumber")->isEnabled());
            QVERIFY(!control<QLineEdit>(dialog, "edtName")->isReadOnly());
            QVERIFY(control<QComboBox>(dialog, "edtYear")->isEnabled());
            QVERIFY(!fixedNote->isVisible());
            dialog->reject();
        });
        QCOMPARE(messages.count(), 0);
        const RowSet after = f.stored(u"compet_id = 2"_s);
        for (int r = 0; r < before.rowCount(); ++r)
            QCOMPARE(after.number(r, u"ATT_PRICE"_s), before.number(r, u"ATT_PRICE"_s));
    }

    // Saving unchanged still rewrites the entry: the category fee, and a pair or
    // team keeps the head count and fee of its members (per team: 3 / 50,000; per
    // person: 2 × 30,000), never head count 1 while its members stay.
    void unchangedSaveRewrites()
    {
        EditFixture f;
        const int team = f.idOf(Team), pair = f.idOf(Pair);
        QCOMPARE(f.stored(u"id = %1"_s.arg(team)).integer(u"ATHLETE_CNT"_s), 3);
        f.admin(u"update applied_athlete set att_price = 12345 where id = %1"_s.arg(team));
        f.edit(Team, &EditFixture::save);
        const RowSet row = f.stored(u"id = %1"_s.arg(team));
        QCOMPARE(row.number(u"ATT_PRICE"_s), 50000.0);
        QCOMPARE(row.integer(u"ATHLETE_CNT"_s), 3);
        QCOMPARE(row.text(u"A_NAME"_s), u"한울 품새팀"_s);
        QCOMPARE(f.entries()->integer(u"ID"_s), team);
        QCOMPARE(f.entries()->number(u"ATT_PRICE"_s), 50000.0);
        f.edit(Pair, [](EntryDialog* dialog) {
            replaceText(control<QLineEdit>(dialog, "edtName"), u"한울 복식2조"_s);
            EditFixture::save(dialog);
        });
        QCOMPARE(f.stored(u"id = %1"_s.arg(pair)).integer(u"ATHLETE_CNT"_s), 2);
        QCOMPARE(f.fee(pair), 60000.0);
        QCOMPARE(f.entries()->integer(u"ATHLETE_CNT"_s), 2);

        // An individual entry saved unchanged keeps its weight class and year, and the
        // discount rule runs again: its fee stays discounted.
        const int sparring = f.idOf(SparringKim);
        f.admin(u"update applied_athlete_data set a_payed = 0 where id = %1"_s.arg(sparring));
        f.window->btnRefreshClick();
        f.edit(SparringKim, &EditFixture::save);
        const RowSet kim = f.stored(u"id = %1"_s.arg(sparring));
        QCOMPARE(kim.integer(u"A_WEIGHT"_s), 2);
        QCOMPARE(kim.integer(u"A_YEAR"_s), 4);
        QCOMPARE(kim.number(u"ATT_PRICE"_s), 20000.0);
        QCOMPARE(kim.integer(u"A_PAYED"_s), 0);
        QCOMPARE(f.entries()->integer(u"ID"_s), sparring);
    }

    // An entry moved to another athlete leaves the former athlete with one entry,
    // which gets its full fee back (paid: keeps what was paid and owes the rest);
    // the moved entry is the new athlete's only one.
    void renamedEntryRepricesBothAthletes_data()
    {
        QTest::addColumn<bool>("leftPaid");
        QTest::newRow("the one left unpaid") << false;
        QTest::newRow("the one left paid") << true;
    }
    void renamedEntryRepricesBothAthletes()
    {
        QFETCH(bool, leftPaid);
        EditFixture f;
        const int moved = f.idOf(FormsKim), left = f.idOf(SparringKim);
        f.admin(
            u"update applied_athlete_data set a_payed = %1 where id = %2"_s.arg(leftPaid ? 1 : 0).arg(left));
        QCOMPARE(f.fee(moved), 20000.0);
        QCOMPARE(f.fee(left), 20000.0);
        f.edit(FormsKim, [](EntryDialog* dialog) {
            replaceText(control<QLineEdit>(dialog, "edtName"), u"김서준"_s);
            EditFixture::save(dialog);
        });
        QCOMPARE(f.fee(moved), 30000.0);
        QCOMPARE(f.fee(left), leftPaid ? 20000.0 : 30000.0);
        QCOMPARE(f.stored(u"id = %1"_s.arg(left)).number(u"EXTRA_DUE"_s), leftPaid ? 10000.0 : 0.0);
        QCOMPARE(f.entries()->integer(u"ID"_s), moved);
        QCOMPARE(f.entries()->text(u"A_NAME"_s), u"김서준"_s);
    }

    // Without the event picked again an empty resident number is accepted; picked
    // again, the individual event's rule applies.
    void clearedResidentNumber()
    {
        MessageRecorder messages;
        EditFixture f;
        const int id = f.idOf(FormsPark);
        f.edit(FormsPark, [](EntryDialog* dialog) {
            control<QLineEdit>(dialog, "edtResidentNumber")->clear();
            EditFixture::save(dialog);
        });
        QCOMPARE(messages.count(), 0);
        QCOMPARE(f.stored(u"id = %1"_s.arg(id)).text(u"A_JUMIN"_s), QString());

        f.edit(FormsPark, [&](EntryDialog* dialog) {
            auto pick = whenShown<EventPicker>([](EventPicker* picker) {
                QVERIFY(picker->list()->focusRow(2)); // the same event
                QTest::mouseClick(control<QPushButton>(picker, "btnSelect"), Qt::LeftButton);
            });
            QTest::mouseClick(control<QPushButton>(dialog, "btnEvent"), Qt::LeftButton);
            QCOMPARE(dialog->SINGLE_GROUP, 1);
            EditFixture::save(dialog);
            QCOMPARE(messages.texts(), QStringList{u"주민번호를 입력하세요."_s});
            QVERIFY(dialog->isVisible());
            dialog->reject();
        });
    }

    // A batch entry's school year above 6 shows no item and is kept unless picked.
    void schoolYearAboveSixKept()
    {
        MessageRecorder messages;
        EditFixture f;
        const int id = f.idOf(FormsPark);
        f.admin(u"update applied_athlete set a_year = 9 where id = %1"_s.arg(id));
        f.window->btnRefreshClick();
        f.edit(FormsPark, [](EntryDialog* dialog) {
            QCOMPARE(control<QComboBox>(dialog, "edtYear")->currentIndex(), -1);
            EditFixture::save(dialog);
        });
        QCOMPARE(f.stored(u"id = %1"_s.arg(id)).integer(u"A_YEAR"_s), 9);
        // The edit asks as the add does (a middle-school year in an elementary
        // category, a number whose last digit does not check out); Yes saved it.
        QCOMPARE(messages.count(), 1);
        QVERIFY2(
            messages.last().contains(u"주민번호 1611024234567: 마지막 자리(검증번호)가 맞지 않습니다"_s) &&
                messages.last().contains(u": 중3 선수는 학교급이 맞지 않습니다"_s),
            qPrintable(messages.last()));
        f.edit(FormsPark, [](EntryDialog* dialog) {
            control<QComboBox>(dialog, "edtYear")->setCurrentIndex(2);
            EditFixture::save(dialog);
        });
        QCOMPARE(f.stored(u"id = %1"_s.arg(id)).integer(u"A_YEAR"_s), 2);
    }

    void doubleClickEdits()
    {
        EditFixture f;
        QTableView* view = f.entries()->view();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        bool opened = false;
        auto watch = whenShown<EntryDialog>([&](EntryDialog* dialog) {
            opened = control<QLineEdit>(dialog, "edtName")->text() == u"박서아"_s;
            dialog->reject();
        });
        const QRect cell =
            view->visualRect(view->model()->index(FormsPark, f.entries()->model()->columnOf(u"A_NAME"_s)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(opened);
    }

    void cancelledEditWritesNothing()
    {
        EditFixture f;
        const RowSet before = f.stored(u"compet_id = 2"_s);
        f.edit(FormsKim, [](EntryDialog* dialog) {
            replaceText(control<QLineEdit>(dialog, "edtName"), u"바뀐이름"_s);
            dialog->reject();
        });
        const RowSet after = f.stored(u"compet_id = 2"_s);
        QCOMPARE(after.rowCount(), before.rowCount());
        for (int r = 0; r < before.rowCount(); ++r)
            QCOMPARE(after.text(r, u"A_NAME"_s), before.text(r, u"A_NAME"_s));
    }

    void withdrawAsksFirst()
    {
        MessageRecorder messages;
        EditFixture f;
        const int count = f.entries()->rowCount();
        messages.setNextAnswer(false);
        f.withdraw(Team);
        QCOMPARE(messages.texts(),
                 QStringList{u"한울 품새팀 · 품새 단체 · 초등부 남자\n\n"
                             "선택한 자료를 삭제합니다. \n삭제한 자료는 되살릴 수 없습니다.\n"
                             "삭제전에 반드시 확인하세요."_s});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Confirmation);
        QCOMPARE(f.entries()->rowCount(), count);
        QCOMPARE(f.stored(u"compet_id = 2 and school_id = 1"_s).rowCount(), count);
    }

    // Members go with the entry; the focus goes back to the remembered position or,
    // at the end of the list, to the last row.
    void withdrawTeamEntry()
    {
        MessageRecorder messages;
        EditFixture f;
        const QString guid = f.entries()->rows().text(Pair, u"A_GUID"_s);
        QCOMPARE(f.memberCount(guid), 2);
        f.withdraw(Pair);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(f.memberCount(guid), 0);
        QCOMPARE(f.stored(u"a_guid = '%1'"_s.arg(guid)).rowCount(), 0);
        QCOMPARE(f.entries()->rowCount(), 4);
        QCOMPARE(f.entries()->focusedRow(), int(Pair)); // the team entry moved up into it
        QCOMPARE(f.entries()->text(u"A_NAME"_s), u"한울 품새팀"_s);

        f.withdraw(3);
        QCOMPARE(f.entries()->rowCount(), 3);
        QCOMPARE(f.entries()->focusedRow(), 2);
    }

    // One of two entries of a discounted athlete withdrawn: the other gets its full
    // fee back; paid, it keeps the fee paid and owes the discount, which the unpaid
    // total under the list shows.
    void withdrawRestoresFullFee_data()
    {
        QTest::addColumn<bool>("leftPaid");
        QTest::addColumn<QString>("unpaid");
        // 박서아 30,000, the pair 60,000 and the team 50,000 unpaid besides.
        QTest::newRow("the one left unpaid") << false << u"미납 참가비 170,000원"_s;
        QTest::newRow("the one left paid") << true << u"미납 참가비 150,000원 (추가 납부 10,000원 포함)"_s;
    }
    void withdrawRestoresFullFee()
    {
        QFETCH(bool, leftPaid);
        QFETCH(QString, unpaid);
        MessageRecorder messages;
        EditFixture f;
        const int left = f.idOf(SparringKim);
        f.admin(
            u"update applied_athlete_data set a_payed = %1 where id = %2"_s.arg(leftPaid ? 1 : 0).arg(left));
        f.withdraw(FormsKim);
        QCOMPARE(f.fee(left), leftPaid ? 20000.0 : 30000.0);
        QCOMPARE(f.entries()->rows().number(SparringKim, u"ATT_PRICE"_s), leftPaid ? 20000.0 : 30000.0);
        QCOMPARE(f.entries()->rows().number(SparringKim, u"EXTRA_DUE"_s), leftPaid ? 10000.0 : 0.0);
        QCOMPARE(f.find<QLabel>("lblUnpaid")->text(), unpaid);
    }

    // A paid entry is the association's to cancel: "삭제" is off on its row and says
    // why, and the window refuses it before asking. Once the association has taken
    // the payment back, the last entry withdrawn leaves an empty list, nothing
    // focused, and edit and delete with nothing to act on.
    void withdrawEverything()
    {
        MessageRecorder messages;
        EditFixture f;
        while (f.entries()->rowCount() > 1)
            f.withdraw(f.entries()->rowCount() - 1);
        QCOMPARE(f.entries()->rows().integer(0, u"A_PAYED"_s), qint64(1));
        auto* del = f.find<QPushButton>("btnAthleteDel");
        QVERIFY(!del->isEnabled());
        const QString paid = u"납부가 확인된 참가신청은 삭제할 수 없습니다. 취소하려면 협회에 문의하세요."_s;
        QCOMPARE(del->toolTip(), paid);
        messages.clear();
        f.window->btnAthleteDelClick();
        QCOMPARE(messages.texts(), QStringList{paid});
        QCOMPARE(f.stored(u"compet_id = 2 and school_id = 1"_s).rowCount(), 1);

        Connection owner(u"owner"_s);
        owner.open(embedded(f.session.databasePath, u"SYSDBA"_s));
        owner.statement(
            u"update applied_athlete_data set a_payed = 0 where compet_id = 2 and school_id = 1"_s);
        QTest::mouseClick(f.find<QPushButton>("btnRefresh"), Qt::LeftButton);
        QVERIFY(del->isEnabled());
        QVERIFY(del->toolTip() != paid);
        f.withdraw(0);
        QCOMPARE(f.entries()->focusedRow(), -1);
        QCOMPARE(f.stored(u"compet_id = 2 and school_id = 1"_s).rowCount(), 0);
        QVERIFY(!f.find<QPushButton>("btnAthleteEdit")->isEnabled());
        QVERIFY(!del->isEnabled());
        const int asked = messages.count();
        f.window->btnAthleteDelClick();
        f.window->btnAthleteEditClick();
        QCOMPARE(messages.count(), asked);
    }
};

QTEST_MAIN(TestEditEntry)
#include "tst_edit_entry.moc"
