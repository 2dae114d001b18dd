// The member area of pair and team entries against the demo competition: members
// typed in one after another with Enter and Tab, their numbers (never renumbered),
// the recount of head count and fee after each save and delete, members taken from
// earlier athletes, an untouched new row dropped, and a refused row kept as typed.
#include "entries/EarlierAthletePicker.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The demo center's pair entry (per person, category fee 30,000, members 1 박서아
// and 2 최지우) and team entry (per team, category fee 50,000, members 1 김도윤,
// 2 이하준 and 3 최지우).
const QString pairGuid = u"20261203092000004"_s;
const QString teamGuid = u"20261204140000005"_s;
// A team entry without members, added by the tests that need one: per person,
// category fee 20,000.
const QString emptyTeamGuid = u"20261213120000001"_s;
const QString addEmptyTeam =
    u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, "
    "reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) values (2, 16, 61, 0, "
    "'한울 단체2', '', 0, '2026-12-13', 0, 6, 1, 1, 20000, '20261213120000001', 1)"_s;

struct TeamFixture : EntryWindowFixture
{
    MessageRecorder messages;

    explicit TeamFixture(const QStringList& changes = {})
    {
        for (const QString& sql : changes)
            admin(sql);
        show();
        openEntryPage();
    }

    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    RowSet stored(const QString& sql, const QString& guid) const
    {
        Connection conn(u"check"_s);
        conn.open(embedded(session.databasePath, u"SYSDBA"_s));
        return conn.statement(sql, {{u"g"_s, guid}});
    }
    // The entry's members as stored: "NO name number year", in number order.
    QStringList storedMembers(const QString& guid) const
    {
        const RowSet rows = stored(u"select * from applied_athlete_team where athlete_guid = :g "
                                   "order by athlete_id, id"_s,
                                   guid);
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            out << u"%1 %2 %3 %4"_s.arg(rows.integer(r, u"ATHLETE_ID"_s))
                       .arg(rows.text(r, u"A_NAME"_s), rows.text(r, u"A_JUMIN"_s))
                       .arg(rows.integer(r, u"A_YEAR"_s));
            if (rows.integer(r, u"COMPET_ID"_s) != 2)
                out.last() += u" (competition?)"_s;
        }
        return out;
    }
    // The entry's head count and fee as stored: "count / fee".
    QString storedCount(const QString& guid) const
    {
        const RowSet row =
            stored(u"select athlete_cnt, att_price from applied_athlete where a_guid = :g"_s, guid);
        return u"%1 / %2"_s.arg(row.integer(u"ATHLETE_CNT"_s)).arg(row.number(u"ATT_PRICE"_s));
    }
    // The member list as shown: "NO name", a new row marked with "*".
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < members()->rowCount(); ++r)
            out << (members()->isNewRow(r) ? u"*"_s : QString()) +
                       members()->displayText(r, u"ATHLETE_ID"_s) + u" "_s +
                       members()->displayText(r, u"A_NAME"_s);
        return out;
    }
    QString focusedEntry() const { return entries()->text(u"A_GUID"_s); }

    void click(const char* button) const { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    void type(const QString& text) const
    {
        QWidget* editor = members()->currentEditor();
        QVERIFY(editor);
        typeText(editor, text);
    }
    // Types a member into the current row, name to school year, cell after cell.
    void typeMember(const QString& name, const QString& number, const QString& year) const
    {
        type(name);
        press(Qt::Key_Tab);
        type(number);
        press(Qt::Key_Tab);
        if (!year.isEmpty())
            type(year);
    }
    // "row FIELD" of the member list's cursor, when the focus is in its editor.
    QString cursor() const
    {
        const QString at = u"%1 %2"_s.arg(members()->currentRow()).arg(members()->currentField());
        return members()->currentEditor() && QApplication::focusWidget() == members()->currentEditor()
                   ? at
                   : at + u" (no editor)"_s;
    }
};

} // namespace

class TestTeamMembers : public QObject
{
    Q_OBJECT

private slots:
    // The members of an entry the association has marked paid are shown as they are:
    // the list and its buttons read-only, and why; another entry's are edited again.
    void paidEntryMembersReadOnly()
    {
        TeamFixture f({u"update applied_athlete_data set a_payed = 1 where a_guid = '%1'"_s.arg(teamGuid)});
        auto* fixedNote = f.find<QLabel>("lblMembersFixed");
        auto* controls = f.find<QWidget>("GroupTeamControl");
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        QCOMPARE(f.listed(), (QStringList{u"1 김도윤"_s, u"2 이하준"_s, u"3 최지우"_s}));
        QVERIFY(!f.members()->isEnabled());
        QVERIFY(!controls->isEnabled());
        QVERIFY(!fixedNote->isHidden());
        QCOMPARE(fixedNote->text(),
                 u"납부가 확인된 참가신청은 도장에서 바꿀 수 없습니다. 바꾸려면 협회에 문의하세요."_s);
        QVERIFY(f.entries()->locate(u"A_GUID"_s, pairGuid));
        QVERIFY(f.members()->isEnabled());
        QVERIFY(controls->isEnabled());
        QVERIFY(fixedNote->isHidden());
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The first member typed into an empty team gets number 1, the second 2; after
    // each save the entry is recounted and an empty row with the next number waits.
    void typedMembersNumbered()
    {
        TeamFixture f({addEmptyTeam});
        f.messages.passDoubts();
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, emptyTeamGuid));
        QVERIFY(f.find<QWidget>("PanelTeam")->isEnabled());
        QCOMPARE(f.listed(), QStringList());

        f.click("btnTeamAthAdd");
        QCOMPARE(f.listed(), QStringList{u"*1 "_s});
        QCOMPARE(f.cursor(), u"0 A_NAME"_s);
        f.typeMember(u"강하늘"_s, u"1201013456789"_s, u"2"_s);
        QCOMPARE(f.storedMembers(emptyTeamGuid), QStringList()); // not saved while the row is typed
        f.press(Qt::Key_Enter);
        QCOMPARE(f.storedMembers(emptyTeamGuid), QStringList{u"1 강하늘 1201013456789 2"_s});
        QCOMPARE(f.storedCount(emptyTeamGuid), u"1 / 20000"_s);
        QCOMPARE(f.focusedEntry(), emptyTeamGuid);
        QCOMPARE(f.listed(), (QStringList{u"1 강하늘"_s, u"*2 "_s}));
        QCOMPARE(f.cursor(), u"1 A_NAME"_s);

        f.typeMember(u"윤바다"_s, u"1302024567890"_s, QString());
        f.press(Qt::Key_Tab); // past the untouched school year and off the row
        QCOMPARE(f.storedMembers(emptyTeamGuid),
                 (QStringList{u"1 강하늘 1201013456789 2"_s, u"2 윤바다 1302024567890 0"_s}));
        QCOMPARE(f.storedCount(emptyTeamGuid), u"2 / 40000"_s);
        QCOMPARE(f.listed(), (QStringList{u"1 강하늘"_s, u"2 윤바다"_s, u"*3 "_s}));
        QCOMPARE(f.cursor(), u"2 A_NAME"_s);
        QCOMPARE(f.members()->positionText(), u"3 / 3"_s);
        QCOMPARE(f.entries()->footerText(u"ATHLETE_CNT"_s), u"10"_s);
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // A member's number that cannot be one is asked about before it is saved: No
    // keeps the row as typed and writes nothing, Yes saves it.
    void doubtfulNumberAsked_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void doubtfulNumberAsked()
    {
        QFETCH(bool, answer);
        TeamFixture f({addEmptyTeam});
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, emptyTeamGuid));
        f.click("btnTeamAthAdd");
        f.messages.setNextAnswer(answer);
        f.typeMember(u"강하늘"_s, u"1201013456788"_s, u"2"_s);
        f.press(Qt::Key_Enter);
        QCOMPARE(f.messages.texts(),
                 QStringList{u"강하늘 · 주민번호 1201013456788: 마지막 자리(검증번호)가 맞지 않습니다\n\n"
                             "그래도 저장할까요?"_s});
        QCOMPARE(f.messages.messages().first().kind, Messages::Kind::Confirmation);
        QCOMPARE(f.storedMembers(emptyTeamGuid),
                 answer ? QStringList{u"1 강하늘 1201013456788 2"_s} : QStringList());
        if (!answer)
            QCOMPARE(f.listed(), QStringList{u"*1 강하늘"_s});
    }

    // Withdrawing the entry while a member is still being typed takes the member
    // with it: no error, nothing left behind.
    void withdrawnWhileTyping()
    {
        TeamFixture f({addEmptyTeam});
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, emptyTeamGuid));
        f.click("btnTeamAthAdd");
        f.type(u"강하늘"_s);
        f.click("btnAthleteDel");
        QCOMPARE(f.messages.count(), 1); // the confirmation only
        QCOMPARE(f.messages.messages().first().kind, Messages::Kind::Confirmation);
        QCOMPARE(f.stored(u"select count(*) as N from applied_athlete where a_guid = :g"_s, emptyTeamGuid)
                     .integer(u"N"_s),
                 0);
        QCOMPARE(f.storedMembers(emptyTeamGuid), QStringList());
    }

    // Deleting member 2 of three leaves numbers 1 and 3, without a question; the
    // next member (Down on the last row) gets number 4: numbers never repeat.
    void deletionLeavesAGap()
    {
        TeamFixture f;
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        QVERIFY(f.members()->setCurrentCell(1, u"A_JUMIN"_s));
        f.click("btnDelTeam");
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.storedMembers(teamGuid),
                 (QStringList{u"1 김도윤 1503123012345 4"_s, u"3 최지우 1604154345678 3"_s}));
        QCOMPARE(f.storedCount(teamGuid), u"2 / 50000"_s); // per team: the fee stays
        QCOMPARE(f.listed(), (QStringList{u"1 김도윤"_s, u"3 최지우"_s}));
        QVERIFY(f.members()->isAncestorOf(QApplication::focusWidget()));

        QVERIFY(f.members()->setCurrentCell(1, u"A_NAME"_s));
        f.press(Qt::Key_Down);
        QCOMPARE(f.listed(), (QStringList{u"1 김도윤"_s, u"3 최지우"_s, u"*4 "_s}));
        QCOMPARE(f.cursor(), u"2 A_NAME"_s);
        f.typeMember(u"정우진"_s, u"1402113456789"_s, u"5"_s);
        f.press(Qt::Key_Enter);
        QCOMPARE(f.storedMembers(teamGuid),
                 (QStringList{u"1 김도윤 1503123012345 4"_s, u"3 최지우 1604154345678 3"_s,
                              u"4 정우진 1402113456789 5"_s}));
        QCOMPARE(f.storedCount(teamGuid), u"3 / 50000"_s);
    }

    // Three earlier athletes into a one-member pair take numbers 2, 3 and 4 with
    // school year 0, in the order the picker lists them, and are counted at once
    // (per person: 4 × 30,000); a later change counts every listed member again.
    void earlierAthletesTakeTheNextNumbers()
    {
        TeamFixture f(
            {u"delete from applied_athlete_team where athlete_guid = '20261203092000004' and athlete_id = 2"_s,
             u"update applied_athlete set athlete_cnt = 1, att_price = 30000 where a_guid = "
             "'20261203092000004'"_s});
        f.messages.passDoubts();
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, pairGuid));
        QCOMPARE(f.listed(), QStringList{u"1 박서아"_s});
        auto pick = whenShown<EarlierAthletePicker>([](EarlierAthletePicker* picker) {
            DataGrid* list = picker->list();
            QCOMPARE(list->rowCount(), 4);
            const QAbstractItemModel* model = list->view()->model();
            list->view()->selectionModel()->select(
                QItemSelection(model->index(0, 0), model->index(2, model->columnCount() - 1)),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QTest::mouseClick(control<QPushButton>(picker, "btnSelectAdd"), Qt::LeftButton);
        });
        f.click("btnAddTeamSelect");
        QCOMPARE(f.storedMembers(pairGuid),
                 (QStringList{u"1 박서아 1611024234567 3"_s, u"2 최지우 1604154345678 0"_s,
                              u"3 김도윤 1503123012345 0"_s, u"4 박서아 1611024234567 0"_s}));
        QCOMPARE(f.storedCount(pairGuid), u"4 / 120000"_s);
        QCOMPARE(f.listed(), (QStringList{u"1 박서아"_s, u"2 최지우"_s, u"3 김도윤"_s, u"4 박서아"_s}));
        QCOMPARE(f.focusedEntry(), pairGuid);
        QCOMPARE(f.entries()->rows().integer(f.entries()->focusedRow(), u"ATHLETE_CNT"_s), qint64(4));

        // A corrected name: the recount takes every listed member.
        QVERIFY(f.activate()); // back from the picker
        f.members()->setFocus();
        QVERIFY(f.members()->setCurrentCell(3, u"A_NAME"_s));
        QVERIFY(QApplication::focusWidget() == f.members()->currentEditor());
        f.type(u"박서윤"_s);
        f.press(Qt::Key_Up);
        QCOMPARE(f.storedCount(pairGuid), u"4 / 120000"_s);
        QCOMPARE(f.storedMembers(pairGuid).last(), u"4 박서윤 1611024234567 0"_s);
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // Saving a change to an existing member runs the recount, which resets a
    // discounted fee; the member keeps its entry and competition.
    void correctedMemberRecounts()
    {
        TeamFixture f({u"update applied_athlete set att_price = 12345, athlete_cnt = 1 where a_guid = "
                       "'20261204140000005'"_s});
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        f.members()->setFocus();
        QCOMPARE(f.cursor(), u"0 A_NAME"_s);
        f.type(u"김도현"_s);
        f.press(Qt::Key_Tab);
        QCOMPARE(f.storedCount(teamGuid), u"1 / 12345"_s); // still in the row
        f.press(Qt::Key_Down);
        QCOMPARE(f.storedMembers(teamGuid),
                 (QStringList{u"1 김도현 1503123012345 4"_s, u"2 이하준 1507083123456 4"_s,
                              u"3 최지우 1604154345678 3"_s}));
        QCOMPARE(f.storedCount(teamGuid), u"3 / 50000"_s);
        QCOMPARE(f.focusedEntry(), teamGuid);
        // After the save the list offers a fresh row for the next member.
        QCOMPARE(f.listed(), (QStringList{u"1 김도현"_s, u"2 이하준"_s, u"3 최지우"_s, u"*4 "_s}));
        QCOMPARE(f.cursor(), u"3 A_NAME"_s);
    }

    // The last member of a per-person pair deleted: head count 0 and fee 0. The
    // button deletes without asking, the grid's own key after a Yes.
    void lastMemberDeleted_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("left");
        const QStringList asked{u"선수를 삭제하시겠습니까?"_s};
        QTest::newRow("button") << false << true << QStringList() << u"0 / 0"_s << 0;
        QTest::newRow("Ctrl+Delete, Yes") << true << true << asked << u"0 / 0"_s << 0;
        QTest::newRow("Ctrl+Delete, No") << true << false << asked << u"1 / 30000"_s << 1;
    }
    void lastMemberDeleted()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, answer);
        QFETCH(QStringList, questions);
        QFETCH(QString, count);
        QFETCH(int, left);
        TeamFixture f(
            {u"delete from applied_athlete_team where athlete_guid = '20261203092000004' and athlete_id = 2"_s,
             u"update applied_athlete set athlete_cnt = 1, att_price = 30000 where a_guid = "
             "'20261203092000004'"_s});
        f.messages.setNextAnswer(answer);
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, pairGuid));
        if (byKey) {
            f.members()->setFocus();
            f.press(Qt::Key_Delete, Qt::ControlModifier);
        } else {
            f.click("btnDelTeam");
        }
        QCOMPARE(f.messages.texts(), questions);
        QCOMPARE(f.storedCount(pairGuid), count);
        QCOMPARE(f.storedMembers(pairGuid).size(), left);
        QCOMPARE(f.members()->rowCount(), left);
        QCOMPARE(f.focusedEntry(), pairGuid);
    }

    // A new row nobody typed into goes when the cursor leaves it, however it leaves:
    // nothing is written and nothing recounted.
    void untouchedNewRowDropped_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("rows");
        QTest::newRow("Up") << u"up"_s << 3;
        QTest::newRow("Escape") << u"escape"_s << 3;
        QTest::newRow("another entry") << u"entry"_s << 2;
        QTest::newRow("add again: the waiting row is reused") << u"add"_s << 4;
    }
    void untouchedNewRowDropped()
    {
        QFETCH(QString, how);
        QFETCH(int, rows);
        TeamFixture f({u"update applied_athlete set att_price = 12345 where a_guid = '20261204140000005'"_s});
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        f.click("btnTeamAthAdd");
        QCOMPARE(f.members()->rowCount(), 4);
        QCOMPARE(f.cursor(), u"3 A_NAME"_s);
        f.press(Qt::Key_Tab); // through its cells without typing
        if (how == u"up")
            f.press(Qt::Key_Up);
        else if (how == u"escape")
            f.press(Qt::Key_Escape);
        else if (how == u"entry")
            QVERIFY(f.entries()->locate(u"A_GUID"_s, pairGuid));
        else
            f.click("btnTeamAthAdd");
        QCOMPARE(f.members()->rowCount(), rows);
        QCOMPARE(f.storedMembers(teamGuid).size(), 3);
        QCOMPARE(f.storedCount(teamGuid), u"3 / 12345"_s);
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // A refused insert shows the refusal: the window's own sentence for a name longer
    // than the column's 50 characters (nothing is sent), the server's message for
    // a competition that has just stopped taking entries. Either way the typed row
    // stays as typed with the cursor in it and nothing is recounted; corrected, it is
    // saved.
    void refusedInsertKeepsTheRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closeCompetition");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("name of 51") << QString(51, u'가') << false << int(Messages::Kind::Information)
                                    << u"이름은 50자 이내로 입력하세요."_s;
        QTest::newRow("name of 50 emoji, one past")
            << QString(u"😀"_s).repeated(50) + u"가"_s << false << int(Messages::Kind::Information)
            << u"이름은 50자 이내로 입력하세요."_s;
        QTest::newRow("competition closed") << u"가나다"_s << true << int(Messages::Kind::Error)
                                            << u"참가신청을 받고 있지 않은 대회입니다."_s;
    }
    void refusedInsertKeepsTheRow()
    {
        QFETCH(QString, name);
        QFETCH(bool, closeCompetition);
        QFETCH(int, kind);
        QFETCH(QString, message);
        TeamFixture f({u"update applied_athlete set att_price = 12345 where a_guid = '20261204140000005'"_s});
        f.messages.passDoubts();
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        f.click("btnTeamAthAdd");
        f.typeMember(name, u"1111"_s, u"1"_s);
        if (closeCompetition)
            f.admin(u"update competitions set is_active = 1 where id = 2"_s);
        f.press(Qt::Key_Enter);
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(int(f.messages.messages().first().kind), kind);
        QCOMPARE(f.storedMembers(teamGuid).size(), 3);
        QCOMPARE(f.storedCount(teamGuid), u"3 / 12345"_s);
        QCOMPARE(f.members()->rowCount(), 4);
        QVERIFY(f.members()->isNewRow(3));
        QCOMPARE(f.members()->text(3, u"A_NAME"_s), name);
        QCOMPARE(f.members()->text(3, u"A_JUMIN"_s), u"1111"_s);
        QCOMPARE(f.members()->integer(3, u"A_YEAR"_s), 1);
        QCOMPARE(f.cursor(), u"3 A_YEAR"_s);

        if (closeCompetition)
            f.admin(u"update competitions set is_active = 2 where id = 2"_s);
        f.press(Qt::Key_Backtab);
        f.press(Qt::Key_Backtab);
        f.type(u"나정답"_s);
        f.press(Qt::Key_Up);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.storedMembers(teamGuid).last(), u"4 나정답 1111 1"_s);
        QCOMPARE(f.storedCount(teamGuid), u"4 / 50000"_s);
    }

    // A member being typed when another entry is focused is saved for its own entry
    // (recounting that one) before the list turns to the other entry; refused, it
    // stays as typed and the entry list goes back to its entry.
    void typedMemberWhenAnotherEntryIsFocused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("teamCount");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("saved") << u"신입"_s << u"4 / 50000"_s << pairGuid
                               << QStringList{u"1 박서아"_s, u"2 최지우"_s};
        QTest::newRow("refused") << QString(51, u'나') << u"3 / 50000"_s << teamGuid
                                 << QStringList{u"1 김도윤"_s, u"2 이하준"_s, u"3 최지우"_s,
                                                u"*4 "_s + QString(51, u'나')};
    }
    void typedMemberWhenAnotherEntryIsFocused()
    {
        QFETCH(QString, name);
        QFETCH(QString, teamCount);
        QFETCH(QString, focused);
        QFETCH(QStringList, listed);
        TeamFixture f;
        QVERIFY(f.activate());
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        f.click("btnTeamAthAdd");
        f.type(name);
        f.entries()->setFocus();
        QVERIFY(f.entries()->locate(u"A_GUID"_s, pairGuid));
        QCoreApplication::processEvents(); // the way back waits for the move to finish
        QCOMPARE(f.storedCount(teamGuid), teamCount);
        QCOMPARE(f.storedMembers(teamGuid).size(), name.size() > 50 ? 3 : 4);
        QCOMPARE(f.focusedEntry(), focused);
        QCOMPARE(f.listed(), listed);
        QCOMPARE(f.messages.texts(),
                 name.size() > 50 ? QStringList{u"이름은 50자 이내로 입력하세요."_s} : QStringList());
        QCOMPARE(f.storedCount(pairGuid), u"2 / 60000"_s);
    }
};

QTEST_MAIN(TestTeamMembers)
#include "tst_team_members.moc"
