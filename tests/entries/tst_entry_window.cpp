// The entry window against the demo databases: the notice page and its entry
// rule, the entry list with its lookups, colours and sums, the member area.
#include "core/Settings.h"
#include "entries/EntryWindow.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"
#include "ui/ImageSlider.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// What press() brings up: the class of the modal dialog or popup menu that opens
// (closed again at once), "message" for a message box, empty for nothing.
QString whatOpens(const std::function<void()>& press, MessageRecorder& messages)
{
    // The timer fires every 10 ms from the event loop, which keeps running inside a modal dialog's
    // or a menu's own loop. It can therefore find and close what press() opened. The first widget
    // found is recorded and polling stops.
    QString seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* up = QApplication::activePopupWidget();
        if (!up)
            up = QApplication::activeModalWidget();
        if (!up || !up->isVisible())
            return;
        watch.stop();
        seen = QString::fromLatin1(up->metaObject()->className());
        // A dialog is rejected, so its exec() ends as if cancelled and its action is not taken. A
        // menu or other popup is closed.
        if (auto* dialog = qobject_cast<QDialog*>(up))
            dialog->reject();
        else
            up->close();
    });
    watch.start(10);
    // Cleared so that a message counted after press() can only come from this press.
    messages.clear();
    press();
    // Runs whatever press() left queued before the result is judged.
    QCoreApplication::processEvents();
    // A dialog or menu found by the timer wins over a message. "message" therefore means a message
    // was recorded and nothing else opened.
    if (seen.isEmpty() && messages.count() > 0)
        seen = u"message"_s;
    return seen;
}

} // namespace

class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void entryRule_data()
    {
        // change is SQL run as administrator before the window opens. In these rows is_active
        // values 2 and 3 open the entry page, and 0 and 1 keep it disabled with the no-competition
        // notice while the bank text still shows.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("bank");
        const QString noCompetition = u"지금은 접수중인 대회가 없습니다."_s;
        const QString bank = u"농협 351-1234-5678-93 (예금주: 경기도태권도협회)"_s;
        QTest::newRow("taking entries (2)")
            << u"gyeonggi"_s << QString() << true << u"참가신청 안내"_s << bank;
        QTest::newRow("3 counts as taking entries")
            << u"gyeonggi"_s << u"update competitions set is_active = 3 where id = 2"_s << true
            << u"참가신청 안내"_s << bank;
        QTest::newRow("1 is closed") << u"gyeonggi"_s
                                     << u"update competitions set is_active = 1 where id = 2"_s << false
                                     << noCompetition << bank;
        QTest::newRow("0 is closed") << u"gyeonggi"_s
                                     << u"update competitions set is_active = 0 where id = 2"_s << false
                                     << noCompetition << bank;
        QTest::newRow("bank and notice NULL")
            << u"gyeonggi"_s << u"update competitions set bank_info = null, notice_msg = null where id = 2"_s
            << true << QString() << QString();
        QTest::newRow("no competition at all")
            << u"busan"_s << QString() << false << noCompetition << QString();
    }
    void entryRule()
    {
        QFETCH(QString, folder);
        QFETCH(QString, change);
        QFETCH(bool, open);
        QFETCH(QString, notice);
        QFETCH(QString, bank);
        MessageRecorder messages;
        // The folder chooses which demo database set the fixture opens. The set without a
        // competition has no entry page to open.
        EntryWindowFixture f(folder);
        if (!change.isEmpty())
            f.admin(change);
        f.show();
        QCOMPARE(f.openError, QString());
        QCOMPARE(messages.texts(), QStringList());
        // The page widget is enabled only while entries are taken. The notice page, at index 0, is
        // shown first either way.
        QCOMPARE(f.pages()->isEnabled(), open);
        QCOMPARE(f.pages()->currentIndex(), 0);
        const QString shownNotice = f.find<QPlainTextEdit>("memoNotice")->toPlainText();
        // notice only has to be part of the shown text. When the notice column is NULL, the shown
        // text must be empty.
        QVERIFY2(notice.isEmpty() ? shownNotice.isEmpty() : shownNotice.contains(notice),
                 qPrintable(shownNotice));
        QCOMPARE(f.find<QLabel>("lblBankInfo")->text(), bank);
        // With no competition at all, the session's competition id stays at 0.
        QCOMPARE(f.session.activeCompetitionId, folder == u"busan"_s ? 0 : 2);
    }

    void captionsAndStatusBar()
    {
        EntryWindowFixture f;
        // The center name is set before show(), so the sign-in panel shows it in brackets after
        // the user.
        f.session.centerName = u"수원한울태권도장"_s;
        EntryWindow& w = f.show();
        QCOMPARE(w.windowTitle(), u"Quelvo[대한태권도협회 경기도지부]"_s);
        QCOMPARE(f.find<QLabel>("lblAssociation")->text(), u"대한태권도협회 경기도지부 선수등록"_s);
        QCOMPARE(w.statusPanel(0)->text(), QString());
        QCOMPARE(w.statusPanel(1)->text(), u"로그인: 김민수(수원한울태권도장)"_s);
        QCOMPARE(w.statusPanel(2)->text(), u"현재버전: 1.0.0.1"_s);
        QCOMPARE(w.statusPanel(3)->text(), u"로컬모드"_s);
        QCOMPARE(w.statusPanel(4)->text(), QString());
        QCOMPARE(f.pages()->tabText(0), u"대회안내"_s);
        QCOMPARE(f.pages()->tabText(1), u"선수등록"_s);
        QCOMPARE(f.find<QLabel>("lblHelpHint")->text().split(u'\n').size(), 9);
        // Over a server: its address instead of the local mode.
        f.session.serverAddress = u"db.gyeonggi-tkd.kr"_s;
        // prepareOnFirstShow is called again by hand so the window reads the changed session.
        // Panel 3 then shows the server address instead of the local mode.
        w.prepareOnFirstShow();
        QCOMPARE(w.statusPanel(3)->text(), u"서버: db.gyeonggi-tkd.kr"_s);
    }

    void entryList()
    {
        EntryWindowFixture f;
        // Weight 999 has no weight class, so that entry's weight cell must show empty text.
        f.admin(u"update applied_athlete set a_weight = 999 where a_guid = '20261203091000003'"_s);
        f.show();
        DataGrid* grid = f.entries();
        QCOMPARE(grid->rowCount(), 0); // the list is first read when its page opens
        f.openEntryPage();
        QCOMPARE(grid->rowCount(), 5);

        // The visible columns in order with their headers.
        QStringList headers;
        QTableView* view = grid->view();
        // Columns are walked in visual order through logicalIndex, so each header is checked where
        // it is shown. Hidden columns are left out.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const int logical = view->horizontalHeader()->logicalIndex(c);
            if (!view->isColumnHidden(logical))
                headers << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        QCOMPARE(headers, (QStringList{u"종목"_s, u"학년부명"_s, u"체급명"_s, u"성명"_s, u"주민번호"_s,
                                       u"학년"_s, u"등록일자"_s, u"납부"_s, u"인원"_s, u"참가비"_s}));

        // Lookup texts (an id missing from the lookup shows nothing), fixed texts, amounts.
        QCOMPARE(f.shown(0, u"JONGMOK_ID"_s), u"겨루기 개인"_s);
        QCOMPARE(f.shown(0, u"CATEGORY_ID"_s), u"초등부 저학년 남자"_s);
        QCOMPARE(f.shown(0, u"A_WEIGHT"_s), u"플라이급"_s);
        QCOMPARE(f.shown(2, u"A_WEIGHT"_s), QString());
        QCOMPARE(f.shown(1, u"A_WEIGHT"_s), QString()); // weight 0: the category has none
        QCOMPARE(f.shown(1, u"JO_KIND"_s), u"A조"_s);
        QCOMPARE(f.shown(2, u"PUMDAN"_s), u"품단"_s);
        QCOMPARE(f.shown(3, u"SEX_KIND"_s), u"혼성"_s);
        QCOMPARE(f.shown(4, u"SINGLE_GROUP"_s), u"단체"_s);
        QCOMPARE(f.shown(3, u"ATT_PRICE"_s), u"60,000"_s);
        QCOMPARE(f.role(0, u"A_PAYED"_s, Qt::DisplayRole).toString(), QString()); // an icon only
        QVERIFY(!f.role(0, u"A_PAYED"_s, Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(f.role(0, u"REG_DATE"_s, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
                 int(Qt::AlignHCenter));
        QCOMPARE(f.role(0, u"ATHLETE_CNT"_s, Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
                 int(Qt::AlignHCenter));

        // Footer sums and the position text.
        QCOMPARE(grid->footerText(u"ATT_PRICE"_s), u"180,000"_s);
        QCOMPARE(grid->footerText(u"ATHLETE_CNT"_s), u"8"_s);
        QCOMPARE(grid->positionText(), u"1 / 5"_s);
        // The position text follows the focused row, counted from 1, so row index 2 reads as 3 /
        // 5.
        QVERIFY(grid->focusRow(2));
        QCOMPARE(grid->positionText(), u"3 / 5"_s);
    }

    void cellColours()
    {
        EntryWindowFixture f;
        // Events with other group and grade values keep the normal colours.
        f.admin(u"update applied_jongmok set jo_kind = 3, pumdan = 3 where id = 11"_s);
        f.show();
        f.openEntryPage();
        const auto background = [&](int r, const QString& field) {
            return f.role(r, field, Qt::BackgroundRole).value<QBrush>().color();
        };
        const auto foreground = [&](int r, const QString& field) {
            return f.role(r, field, Qt::ForegroundRole).value<QBrush>().color();
        };
        // Pair and team entries: the event cell yellow with bold black text.
        for (int r : {3, 4}) {
            QCOMPARE(background(r, u"JONGMOK_ID"_s), QColor(0xFF, 0xFF, 0x00));
            QCOMPARE(foreground(r, u"JONGMOK_ID"_s), QColor(0, 0, 0));
            QVERIFY(f.role(r, u"JONGMOK_ID"_s, Qt::FontRole).value<QFont>().bold());
        }
        // Individual entries' event cells, and columns other than the coloured ones, get no
        // background role, so the view's own colours show.
        QVERIFY(!f.role(0, u"JONGMOK_ID"_s, Qt::BackgroundRole).isValid());
        QVERIFY(!f.role(4, u"A_NAME"_s, Qt::BackgroundRole).isValid());
        // Group A blue, group B red, both with white text; coloured belt lime, black belt aqua.
        QCOMPARE(background(1, u"JO_KIND"_s), QColor(0, 0, 0xFF));
        QCOMPARE(foreground(1, u"JO_KIND"_s), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(background(2, u"JO_KIND"_s), QColor(0xFF, 0, 0));
        QCOMPARE(background(1, u"PUMDAN"_s), QColor(0, 0xFF, 0));
        QCOMPARE(foreground(1, u"PUMDAN"_s), QColor(0, 0, 0));
        QCOMPARE(background(2, u"PUMDAN"_s), QColor(0, 0xFF, 0xFF));
        for (const QString& field : {u"JO_KIND"_s, u"PUMDAN"_s}) {
            QVERIFY(!f.role(0, field, Qt::BackgroundRole).isValid()); // value 3
            QVERIFY(!f.role(3, field, Qt::BackgroundRole).isValid()); // value 0
        }
    }

    void memberArea()
    {
        EntryWindowFixture f;
        // Member numbers out of insertion order: the list shows them in number order.
        f.admin(
            u"update applied_athlete_team set athlete_id = 9 where a_name = '김도윤' and athlete_guid = '20261204140000005'"_s);
        f.show();
        f.openEntryPage();
        DataGrid* grid = f.entries();
        QWidget* panel = f.find<QWidget>("PanelTeam");
        QCOMPARE(grid->focusedRow(), 0);
        // Row 0 is an individual entry. The member panel and the bank box stay disabled and no
        // members are read.
        QVERIFY(!panel->isEnabled());
        QVERIFY(!f.find<QGroupBox>("grpBank")->isEnabled());
        QCOMPARE(f.members()->rowCount(), 0);

        // Row 4 is a team entry. Its members are listed in ATHLETE_ID order, so member 9 comes
        // last although it was changed after the others.
        QVERIFY(grid->focusRow(4));
        QVERIFY(panel->isEnabled());
        QVERIFY(f.find<QGroupBox>("grpBank")->isEnabled());
        QStringList members;
        for (int r = 0; r < f.members()->rowCount(); ++r)
            members << f.members()->displayText(r, u"ATHLETE_ID"_s) + u" "_s +
                           f.members()->displayText(r, u"A_NAME"_s);
        QCOMPARE(members, (QStringList{u"2 이하준"_s, u"3 최지우"_s, u"9 김도윤"_s}));

        // Row 3, the pair entry, lists two members. Row 1, an individual entry, disables the panel
        // and empties the member list again.
        QVERIFY(grid->focusRow(3));
        QVERIFY(panel->isEnabled());
        QCOMPARE(f.members()->rowCount(), 2);
        QVERIFY(grid->focusRow(1));
        QVERIFY(!panel->isEnabled());
        QCOMPARE(f.members()->rowCount(), 0);
    }

    // Enter on a focused button presses it; the entry page's buttons answer their
    // shortcuts, named in their tooltips, but the member list keeps its keys.
    void keyboard_data()
    {
        // Enter rows focus the button itself and need no tooltip text. Shortcut rows name how the
        // button's tooltip must show the key, and press the key with the entry list focused.
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("tip"); // how the tooltip names the key
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Enter on 추가")
            << QByteArray("btnAthleteAdd") << int(Qt::Key_Return) << none << u"EntryDialog"_s << QString();
        QTest::newRow("Enter on 선택추가")
            << QByteArray("btnAddSelect") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
            << u"BatchEntryDialog"_s << QString();
        QTest::newRow("Enter on 비밀번호 변경") << QByteArray("btnChangePassword") << int(Qt::Key_Return)
                                                << none << u"PasswordChangeDialog"_s << QString();
        QTest::newRow("추가: Insert")
            << QByteArray("btnAthleteAdd") << int(Qt::Key_Insert) << none << u"EntryDialog"_s << u"Insert"_s;
        QTest::newRow("수정: F2") << QByteArray("btnAthleteEdit") << int(Qt::Key_F2) << none
                                  << u"EntryDialog"_s << u"F2"_s;
        QTest::newRow("삭제: Delete")
            << QByteArray("btnAthleteDel") << int(Qt::Key_Delete) << none << u"message"_s << u"Delete"_s;
        QTest::newRow("선택추가: Alt+Insert")
            << QByteArray("btnAddSelect") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::AltModifier)
            << u"BatchEntryDialog"_s << u"Alt+Insert"_s;
        QTest::newRow("출력: Ctrl+P")
            << QByteArray("btnPrint") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ControlModifier)
            << u"QMenu"_s << u"Ctrl+P"_s;
    }
    void keyboard()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, opens);
        QFETCH(QString, tip);
        MessageRecorder messages;
        // The recorder answers the next question No, so the delete confirmation withdraws nothing.
        messages.setNextAnswer(false);
        EntryWindowFixture f;
        EntryWindow& w = f.show();
        f.openEntryPage();
        QVERIFY(f.entries()->focusRow(1)); // an unpaid entry, which "삭제" may withdraw
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* pressed = f.find<QPushButton>(button.constData());
        // Key_Enter with the keypad modifier is the keypad's Enter key. Both it and Return press
        // the focused button.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter) {
            pressed->setFocus();
        } else {
            QVERIFY2(pressed->toolTip().contains(u"(단축키: "_s + tip + u")"_s),
                     qPrintable(pressed->toolTip()));
            // Shortcuts are pressed with the entry list focused rather than the button, so each
            // must work from the page and not only from its own button.
            f.entries()->setFocus();
        }
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QCOMPARE(whatOpens([&] { QTest::keyClick(target, Qt::Key(key), modifiers); }, messages), opens);
        QCOMPARE(f.entries()->rowCount(), 5); // nothing was withdrawn

        // While a member is typed the member list keeps its keys.
        if (!enter) {
            // Row 4 is a team entry, which enables the member panel so its list can take the
            // focus.
            QVERIFY(f.entries()->focusRow(4));
            w.activateWindow();
            QApplication::setActiveWindow(&w);
            // The window may become active only some time after the dialog or menu just closed, so
            // this retries until it is.
            QTRY_VERIFY(QApplication::activeWindow() == &w);
            f.members()->setFocus();
            QWidget* member = QApplication::focusWidget();
            QVERIFY(member && f.find<QWidget>("PanelTeam")->isAncestorOf(member));
            // With the focus inside the member panel, the same key must open nothing.
            QCOMPARE(whatOpens([&] { QTest::keyClick(member, Qt::Key(key), modifiers); }, messages),
                     QString());
        }
    }

    void emptyList()
    {
        // A sign-in whose center has no entries in this competition.
        EntryWindowFixture f(u"gyeonggi"_s, 2, u"이서연"_s);
        f.show();
        f.openEntryPage();
        QCOMPARE(f.entries()->rowCount(), 0);
        // With no rows nothing is focused (-1), so the member panel stays disabled and reads no
        // members.
        QCOMPARE(f.entries()->focusedRow(), -1);
        QVERIFY(!f.find<QWidget>("PanelTeam")->isEnabled());
        QCOMPARE(f.members()->rowCount(), 0);
        QCOMPARE(f.entries()->positionText(), u"0 / 0"_s);
        QCOMPARE(f.entries()->footerText(u"ATT_PRICE"_s), u"0"_s);
    }

    void returningReReads()
    {
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        QCOMPARE(f.entries()->rowCount(), 5);
        // Switching back to the notice page makes the next openEntryPage a return to the entry
        // page, which must read the list again.
        f.pages()->setCurrentIndex(0);
        // Changes made on the server in the meantime: a new entry and a renamed event.
        f.admin(u"update jongmok_kind set jongmok_name = '겨루기(신)' where id = 1"_s);
        f.admin(
            u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_name, a_jumin, school_id, "
            "director_id, att_price, a_guid, athlete_cnt) values (2, 11, 12, '새선수', '1', 1, 1, 30000, "
            "'20261213120000001', 1)"_s);
        // Reopening the page picks up both server-side changes: the extra entry at the end and the
        // new event name in the lookup.
        f.openEntryPage();
        QCOMPARE(f.entries()->rowCount(), 6);
        QCOMPARE(f.shown(5, u"A_NAME"_s), u"새선수"_s);
        QCOMPARE(f.shown(0, u"JONGMOK_ID"_s), u"겨루기(신) 개인"_s);
        // The refresh button re-reads the list.
        f.admin(u"delete from applied_athlete where a_guid = '20261213120000001'"_s);
        QTest::mouseClick(f.find<QPushButton>("btnRefresh"), Qt::LeftButton);
        QCOMPARE(f.entries()->rowCount(), 5);
    }

    void sliderTurns()
    {
        EntryWindowFixture f;
        EntryWindow& w = f.show();
        auto* slider = f.find<ImageSlider>("pictureSlider");
        QCOMPARE(slider->imageCount(), 2);
        // Pictures turn every 3000 ms. The test calls showNextPicture directly rather than waiting
        // for the timer.
        QCOMPARE(w.timer()->interval(), 3000);
        QVERIFY(w.timer()->isActive());
        QList<int> seen{slider->currentIndex()};
        for (int tick = 0; tick < 3; ++tick) {
            w.showNextPicture();
            seen << slider->currentIndex();
        }
        // With two pictures the index wraps after the last one: 0, 1, 0, 1.
        QCOMPARE(seen, (QList<int>{0, 1, 0, 1}));
    }

    void closingEndsTheProgram()
    {
        EntryWindowFixture f;
        f.show();
        // A hidden window (the sign-in window after sign-in) keeps nothing alive.
        QDialog hiddenSignIn;
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        // The close is queued to run once exec() below has started, so closing the window can end
        // that loop.
        QTimer::singleShot(0, f.window.get(), &QWidget::close);
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, qApp, &QCoreApplication::quit);
        // If closing does not end the program, the fallback quits after 10 s so the test cannot
        // hang.
        fallback.start(10000);
        QCoreApplication::exec(); // ends when closing the window ends the program
        // The signal fires once even though a hidden dialog exists, so hidden windows do not keep
        // the program open.
        QCOMPARE(lastClosed.count(), 1);
        // The fallback is still running, so exec() ended because the window closed and not because
        // of the timeout.
        QVERIFY(fallback.isActive());
    }

    void dataModuleFailure()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        // This path lies under a folder that does not exist, so opening the competition data
        // fails.
        f.session.databasePath = f.dbs.root() + u"missing/zolmain.fdb"_s;
        f.show();
        QVERIFY2(f.openError.contains(u"zolmain.fdb"_s), qPrintable(f.openError));
        // The failed open leaves the lookups empty.
        QVERIFY(f.competitionData.sexLookup().isEmpty());
        // The window goes on: its own reads fail with the error box and it stays as it was.
        QVERIFY(f.window->isVisible());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
    }
};

QTEST_MAIN(TestMain)
#include "tst_entry_window.moc"
