// The entry dialog, its three pickers and the entry window's add button, against
// the demo databases: the choices and their colours, the save checks, the
// resident-number box's leave check, and the entry the add button writes.
#include "core/Clock.h"
#include "entries/CategoryPicker.h"
#include "entries/EntryDialog.h"
#include "entries/EventPicker.h"
#include "entries/WeightClassPicker.h"
#include "services/CenterSession.h"
#include "services/NewEntries.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Rows of the demo competition's event picker, in its order.
enum EventRow
{
    Sparring = 0,
    FormsA = 1,
    FormsB = 2,
    PairForms = 3,
    TeamForms = 4,
    TeamAerobics = 5
};

QColor base(QWidget* box)
{
    return box->palette().color(QPalette::Base);
}

// These are compared exactly against base(), so the dialog must set these very RGB values. A near
// shade would fail the comparisons.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kGrey(0xC0, 0xC0, 0xC0);
const QColor kWhite(0xFF, 0xFF, 0xFF);

// The entry dialog shown by itself over the demo competition, with its controls.
struct DialogFixture : EntryWindowFixture
{
    // This is a member of the derived fixture, so it is destroyed before the EntryWindowFixture
    // part whose competitionData the dialog was built over.
    std::unique_ptr<EntryDialog> dialog;

    // The demo data is opened and the session pointed at competition 2 before the dialog is built
    // over competitionData. Showing the dialog and making it the active window lets QTest key
    // clicks and the focus checks reach its controls.
    DialogFixture()
    {
        openData();
        session.activeCompetitionId = 2;
        dialog = std::make_unique<EntryDialog>(competitionData);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }

    // Looks a control up by object name. A missing one stops the whole run through qFatal with its
    // name, instead of a null pointer failing later with no hint of which control was meant.
    template <typename T = QWidget> T* box(const char* name) const
    {
        T* child = control<T>(dialog.get(), name);
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QPushButton* button(const char* name) const { return box<QPushButton>(name); }
    QLineEdit* edit(const char* name) const { return box<QLineEdit>(name); }
    QComboBox* year() const { return box<QComboBox>("edtYear"); }
};

// Presses button and, in the picker it opens, focuses RowSet row `row` and presses
// "선택"; a negative row closes the picker instead.
template <typename Picker> void choose(QPushButton* button, int row)
{
    // The callback is set up before the click, because the button opens the picker and the click
    // does not return until the picker has closed. The callback is what acts inside the picker.
    auto watch = whenShown<Picker>([row](Picker* picker) {
        if (row < 0) {
            picker->close();
            return;
        }
        // focusRow reports whether the row could be focused. The select button then takes the
        // focused row, as a user choosing with the mouse would.
        QVERIFY(picker->list()->focusRow(row));
        QTest::mouseClick(control<QPushButton>(picker, "btnSelect"), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The window system gives the window under a closed modal dialog the keyboard back.
    QWidget* window = button->window();
    QApplication::setActiveWindow(window);
    // This waits until the window holding the button is active again, so the next click or key of
    // the test goes to it and not to a window that is already closed.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Event, category and (where there are any) weight class, by their picker rows.
void chooseAll(DialogFixture& f, int event, int category, int weight)
{
    // The order matters. The category button is enabled only after an event, and the weight button
    // only after a category with weight classes. A negative weight therefore skips the last picker
    // rather than pressing a disabled button.
    choose<EventPicker>(f.button("btnEvent"), event);
    choose<CategoryPicker>(f.button("btnCategory"), category);
    if (weight >= 0)
        choose<WeightClassPicker>(f.button("btnWeight"), weight);
}

} // namespace

class TestAddAthlete : public QObject
{
    Q_OBJECT

private slots:
    // Tests that freeze the clock for key stamps set an override. Resetting it after each test
    // function and data row keeps a frozen clock from leaking into the next one.
    void cleanup() { Clock::setOverride({}); }

    void startsEmpty()
    {
        // At the start nothing is chosen. Only the event box is yellow with its button enabled.
        // The category and weight boxes are grey with their buttons disabled, and the
        // resident-number box is a plain white input.
        DialogFixture f;
        QCOMPARE(f.openError, QString());
        QCOMPARE(f.dialog->windowTitle(), u"선수등록"_s);
        QCOMPARE(f.edit("edtEvent")->isEnabled(), false);
        QCOMPARE(f.edit("edtCategory")->isEnabled(), false);
        QVERIFY(f.edit("edtEvent")->isReadOnly() && f.edit("edtCategory")->isReadOnly() &&
                f.edit("edtWeight")->isReadOnly());
        QCOMPARE(base(f.edit("edtEvent")), kYellow);
        QCOMPARE(base(f.edit("edtCategory")), kGrey);
        QCOMPARE(base(f.edit("edtWeight")), kGrey);
        QCOMPARE(base(f.edit("edtResidentNumber")), kWhite);
        QVERIFY(f.button("btnEvent")->isEnabled());
        QVERIFY(!f.button("btnCategory")->isEnabled());
        QVERIFY(!f.button("btnWeight")->isEnabled());
        QStringList years;
        for (int i = 0; i < f.year()->count(); ++i)
            years << f.year()->itemText(i);
        // The year box holds seven entries. schoolYear() follows the selected index, which is 0 at
        // the start.
        QCOMPARE(years, (QStringList{u"없음"_s, u"1학년"_s, u"2학년"_s, u"3학년"_s, u"4학년"_s, u"5학년"_s,
                                     u"6학년"_s}));
        QCOMPARE(f.dialog->schoolYear(), 0);
        // Digits only in the resident-number box.
        f.edit("edtResidentNumber")->setFocus();
        // Letters, a dash and a space typed among the digits are dropped. Only the four digits
        // remain, in the order typed.
        QTest::keyClicks(f.edit("edtResidentNumber"), u"12a-3 4"_s);
        QCOMPARE(f.edit("edtResidentNumber")->text(), u"1234"_s);
        // The buttons whose earlier choice is missing say so when pressed anyway.
        MessageRecorder messages;
        // The handlers are called directly because a click on a disabled button is ignored. Each
        // still refuses with its own message, recorded in the order of the calls.
        f.dialog->btnCategoryClick();
        f.dialog->btnWeightClick();
        QCOMPARE(messages.texts(), (QStringList{u"종목을 먼저 선택하세요."_s, u"학년을 먼저 선택하세요."_s}));
    }

    void choosing_data()
    {
        // A negative weight marks a category with no weight classes. singleGroup is the dialog's
        // SINGLE_GROUP after the event: 1 for the individual rows, 2 for the pair and 3 for the
        // team.
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("singleGroup");
        QTest::addColumn<QString>("eventText");
        QTest::addColumn<QString>("categoryText");
        QTest::addColumn<QString>("weightText");
        // Event text: event, form, grade and group as the lookups show them, an empty
        // text keeping its place.
        QTest::newRow("sparring with weight classes")
            << int(Sparring) << 1 << 2 << 1 << u"겨루기 개인 -- --"_s << u"저학년 초등부 여자"_s
            << u"밴텀급"_s;
        QTest::newRow("forms, no weight classes") << int(FormsA) << 0 << -1 << 1 << u"품새 개인 유급 A조"_s
                                                  << u"1-2학년 초등부 남자"_s << QString();
        QTest::newRow("pair") << int(PairForms) << 0 << -1 << 2 << u"품새 복식 -- --"_s
                              << u"초등부 초등부 혼성"_s << QString();
        QTest::newRow("team") << int(TeamForms) << 1 << -1 << 3 << u"품새 단체 -- --"_s
                              << u"중등부 중등부 여자"_s << QString();
    }
    void choosing()
    {
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(int, weight);
        QFETCH(int, singleGroup);
        QFETCH(QString, eventText);
        QFETCH(QString, categoryText);
        QFETCH(QString, weightText);
        DialogFixture f;
        // Something typed and chosen before the event: a pair or team event clears it.
        f.edit("edtResidentNumber")->setText(u"1503123012345"_s);
        // Index 3 is not the first entry. The later check that the year is back at index 0
        // therefore shows that choosing an event resets it for every kind of event, individual
        // ones included.
        f.year()->setCurrentIndex(3);

        choose<EventPicker>(f.button("btnEvent"), event);
        // SINGLE_GROUP drives the rest. Only 1 keeps the resident-number box and the year enabled
        // with the typed number kept. For 2 and 3 the number is cleared, its box greyed and the
        // year disabled.
        QCOMPARE(f.dialog->SINGLE_GROUP, singleGroup);
        QCOMPARE(f.edit("edtEvent")->text(), eventText);
        QVERIFY(f.button("btnCategory")->isEnabled());
        QCOMPARE(base(f.edit("edtCategory")), kYellow);
        const bool individual = singleGroup == 1;
        QCOMPARE(f.edit("edtResidentNumber")->isEnabled(), individual);
        QCOMPARE(f.edit("edtResidentNumber")->text(), individual ? u"1503123012345"_s : QString());
        QCOMPARE(base(f.edit("edtResidentNumber")), individual ? kWhite : kGrey);
        QCOMPARE(f.year()->isEnabled(), individual);
        QCOMPARE(f.year()->currentIndex(), 0);

        choose<CategoryPicker>(f.button("btnCategory"), category);
        QCOMPARE(f.edit("edtCategory")->text(), categoryText);
        // CATEGORY_ID holds the id behind the chosen row, which is positive once a category is
        // taken.
        QVERIFY(f.dialog->CATEGORY_ID > 0);
        const bool weights = weight >= 0;
        QCOMPARE(f.button("btnWeight")->isEnabled(), weights);
        QCOMPARE(f.edit("edtWeight")->isEnabled(), weights);
        QCOMPARE(base(f.edit("edtWeight")), weights ? kYellow : kGrey);
        // The focus goes on to what is to be done next.
        QCOMPARE(f.dialog->focusWidget(),
                 weights ? static_cast<QWidget*>(f.button("btnWeight")) : f.edit("edtName"));
        if (weights) {
            choose<WeightClassPicker>(f.button("btnWeight"), weight);
            QCOMPARE(f.edit("edtWeight")->text(), weightText);
            QVERIFY(f.dialog->WEIGHT_ID > 0);
        }
        // After the branch WEIGHT_ID is positive exactly when the category had weight classes. A
        // category without them leaves it at 0.
        QCOMPARE(f.dialog->WEIGHT_ID > 0, weights);
    }

    // Closing a picker, or "선택" with nothing to choose, changes nothing; another
    // event clears the category and weight class chosen for the earlier one.
    void pickersChangeNothingUnlessChosen()
    {
        DialogFixture f;
        // Sparring with category row 0 and weight row 0 gives a full set of three choices, which
        // the closings below must leave as they are.
        chooseAll(f, Sparring, 0, 0);
        const int event = f.dialog->JONGMOK_ID, category = f.dialog->CATEGORY_ID,
                  weight = f.dialog->WEIGHT_ID;
        // The three texts are joined into one string, so a single comparison catches a change in
        // any of them.
        const QString texts =
            f.edit("edtEvent")->text() + f.edit("edtCategory")->text() + f.edit("edtWeight")->text();
        // Each picker is closed without choosing. None of the three ids or texts may move.
        choose<EventPicker>(f.button("btnEvent"), -1);
        choose<CategoryPicker>(f.button("btnCategory"), -1);
        choose<WeightClassPicker>(f.button("btnWeight"), -1);
        QCOMPARE(f.dialog->JONGMOK_ID, event);
        QCOMPARE(f.dialog->CATEGORY_ID, category);
        QCOMPARE(f.dialog->WEIGHT_ID, weight);
        QCOMPARE(f.edit("edtEvent")->text() + f.edit("edtCategory")->text() + f.edit("edtWeight")->text(),
                 texts);

        // The same event again keeps the later choices; another one clears them.
        choose<EventPicker>(f.button("btnEvent"), Sparring);
        QCOMPARE(f.dialog->CATEGORY_ID, category);
        QCOMPARE(f.dialog->WEIGHT_ID, weight);
        // A different event resets the category and weight ids to 0 and empties their texts. The
        // weight button stays disabled until a category with weight classes is chosen again.
        choose<EventPicker>(f.button("btnEvent"), FormsA);
        QCOMPARE(f.dialog->CATEGORY_ID, 0);
        QCOMPARE(f.dialog->WEIGHT_ID, 0);
        QCOMPARE(f.edit("edtCategory")->text(), QString());
        QCOMPARE(f.edit("edtWeight")->text(), QString());
        QVERIFY(!f.button("btnWeight")->isEnabled());
    }

    void pickerLists()
    {
        // The pickers are built directly over the open data, without the dialog, so their lists
        // can be loaded and checked one by one.
        EntryWindowFixture f;
        QVERIFY_THROWS_NO_EXCEPTION(f.competitionData.open(f.settings));
        f.session.activeCompetitionId = 2;
        {
            // Only individual events with the filter.
            EventPicker picker(f.competitionData);
            QCOMPARE(picker.windowTitle(), u"종목선택"_s);
            // load() is called again after each change of FILTER_SINGLE, so the list is read under
            // the new flag. With the filter, 3 of the 6 events remain.
            picker.FILTER_SINGLE = true;
            picker.load();
            QCOMPARE(picker.list()->rowCount(), 3);
            picker.FILTER_SINGLE = false;
            picker.load();
            QCOMPARE(picker.list()->rowCount(), 6);
            // positionText gives the focused row, counted from 1, over the row count. A freshly
            // loaded list of six reads as its first row.
            QCOMPARE(picker.list()->positionText(), u"1 / 6"_s);
            // Row 3 is the pair event. Its C_METHODE cell shows a text rather than the stored
            // code.
            QCOMPARE(picker.list()->model()->displayTextOf(3, u"C_METHODE"_s), u"인당"_s);
            // A code without a text still takes its place in the event's name.
            f.admin(u"update applied_jongmok set jo_kind = 9 where id = 11"_s);
            picker.load();
            QCOMPARE(picker.list()->focusedRow(), 0);
            QCOMPARE(picker.JONGMOK_NAME, u"겨루기 개인 -- "_s);
        }
        {
            // A category list shows the fee as whole won; an event without categories
            // offers nothing to choose.
            CategoryPicker picker(f.competitionData);
            QCOMPARE(picker.windowTitle(), u"학년부선택"_s);
            // Event 15 has categories, and row 1's fee is shown with grouped digits and no
            // decimals.
            picker.JONGMOK_ID = 15;
            picker.load();
            QCOMPARE(picker.list()->model()->displayTextOf(1, u"ATT_PRICE"_s), u"60,000"_s);
            QCOMPARE(picker.list()->model()->displayTextOf(0, u"C_METHODE"_s), u"T"_s);
            // An event id with no categories gives an empty list. The select button is disabled,
            // and calling its handler anyway neither closes nor accepts the picker, whose result
            // stays Rejected.
            picker.JONGMOK_ID = 999;
            picker.load();
            picker.show();
            QVERIFY(!control<QPushButton>(&picker, "btnSelect")->isEnabled());
            picker.btnSelectClick();
            QVERIFY(picker.isVisible());
            QCOMPARE(picker.result(), int(QDialog::Rejected));
        }
        {
            WeightClassPicker picker(f.competitionData);
            QCOMPARE(picker.windowTitle(), u"체급선택"_s);
            // Category 15 has four weight classes. Its ID column displays the class name, not the
            // number.
            picker.CATEGORY_ID = 15;
            picker.load();
            QCOMPARE(picker.list()->rowCount(), 4);
            QCOMPARE(picker.list()->model()->displayTextOf(0, u"ID"_s), u"핀급"_s);
            // A double-click chooses.
            picker.show();
            QApplication::setActiveWindow(&picker);
            QVERIFY(QTest::qWaitForWindowActive(&picker));
            QTableView* view = picker.list()->view();
            // The target is the middle of the second row's first cell, so the double-click lands
            // on row 1 and not on the focused row 0.
            const QRect cell = view->visualRect(view->model()->index(1, 0));
            // A double-click arrives as a press and release followed by the second press.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            // The double-click accepts the picker with the second row focused. W_NAME is read from
            // that row.
            QCOMPARE(picker.result(), int(QDialog::Accepted));
            QCOMPARE(picker.list()->text(u"W_NAME"_s), u"밴텀급"_s);
        }
    }

    void saveChecks_data()
    {
        // The checks run in the order save makes them: event, category, weight class, resident
        // number, then name. Each failing row leaves the first item in that order missing. focus
        // names the box save returns to where a check sets one, and stays empty where only the
        // message matters.
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("jumin");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no event") << -1 << -1 << -1 << u"1"_s << u"a"_s << u"종목을 선택하세요."_s
                                  << QString();
        QTest::newRow("no category") << int(Sparring) << -1 << -1 << u""_s << u""_s << u"학년을 선택하세요."_s
                                     << QString();
        QTest::newRow("no weight class")
            << int(Sparring) << 0 << -1 << u""_s << u""_s << u"체급을 선택하세요."_s << QString();
        QTest::newRow("no resident number") << int(Sparring) << 0 << 0 << u""_s << u""_s
                                            << u"주민번호를 입력하세요."_s << u"edtResidentNumber"_s;
        QTest::newRow("no name") << int(FormsA) << 0 << -1 << u"1503123012345"_s << u""_s
                                 << u"이름을 입력하세요."_s << u"edtName"_s;
        // The team's resident-number box is disabled, so nothing is typed there, and save accepts
        // an entry without a resident number.
        QTest::newRow("team without resident number")
            << int(TeamForms) << 0 << -1 << u""_s << u"한울A"_s << QString() << QString();
        QTest::newRow("blanks count as a name")
            << int(FormsA) << 0 << -1 << u"1905053012341"_s << u" "_s << QString() << QString();
    }
    void saveChecks()
    {
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(int, weight);
        QFETCH(QString, jumin);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        DialogFixture f;
        if (event >= 0)
            choose<EventPicker>(f.button("btnEvent"), event);
        if (category >= 0)
            choose<CategoryPicker>(f.button("btnCategory"), category);
        if (weight >= 0)
            choose<WeightClassPicker>(f.button("btnWeight"), weight);
        // The box is filled only when enabled, as a user could. For pair and team events its text
        // stays empty.
        if (f.edit("edtResidentNumber")->isEnabled())
            f.edit("edtResidentNumber")->setText(jumin);
        f.edit("edtName")->setText(name);
        // Focus is moved off the resident-number box before saving. An empty number is then caught
        // by the save check itself and not by the box's leave check tested below.
        f.button("btnEvent")->setFocus();

        MessageRecorder messages;
        QTest::mouseClick(f.button("btnSave"), Qt::LeftButton);
        // A refused save shows exactly one message and stays open and rejected. A passing save
        // shows none, closes and is accepted.
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.dialog->result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(f.dialog->isVisible(), !message.isEmpty());
        if (!focus.isEmpty())
            QCOMPARE(f.dialog->focusWidget()->objectName(), focus);
    }

    // Leaving the empty resident-number box of an individual event by any move the
    // user makes is refused; cancelling is not held up by it.
    void residentNumberLeaveCheck_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("Tab") << u"tab"_s;
        QTest::newRow("Enter") << u"enter"_s;
        QTest::newRow("Down") << u"down"_s;
        QTest::newRow("click on the name box") << u"click name"_s;
        QTest::newRow("click on save") << u"click save"_s;
    }
    void residentNumberLeaveCheck()
    {
        QFETCH(QString, move);
        DialogFixture f;
        // FormsA is an individual event without weight classes, so the resident-number box is
        // enabled and empty. The name is filled, so only the resident number is missing.
        chooseAll(f, FormsA, 0, -1);
        f.edit("edtName")->setText(u"김도윤"_s);
        QLineEdit* jumin = f.edit("edtResidentNumber");
        jumin->setFocus();
        QCOMPARE(QApplication::focusWidget(), jumin);

        MessageRecorder messages;
        // Each data row leaves the box a different way: by key or by a click on another control.
        // All of them must end in the same single refusal.
        if (move == u"tab"_s)
            QTest::keyClick(jumin, Qt::Key_Tab);
        else if (move == u"enter"_s)
            QTest::keyClick(jumin, Qt::Key_Return);
        else if (move == u"down"_s)
            QTest::keyClick(jumin, Qt::Key_Down);
        else if (move == u"click name"_s)
            QTest::mouseClick(f.edit("edtName"), Qt::LeftButton);
        else
            QTest::mouseClick(f.button("btnSave"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{u"주민번호를 입력하세요."_s});
        // Focus is put back in the resident-number box and the dialog stays open, even when the
        // move was a click on save.
        QCOMPARE(QApplication::focusWidget(), jumin);
        QVERIFY(f.dialog->isVisible());

        // Typed in, the same move goes on.
        messages.clear();
        // Thirteen digits are typed key by key. Tab then moves on without a message and lands on
        // the year box, which follows the resident-number box in the tab order.
        QTest::keyClicks(jumin, u"1503123012345"_s);
        QTest::keyClick(jumin, Qt::Key_Tab);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(QApplication::focusWidget(), f.year());
    }

    void cancelIsNeverHeldUp()
    {
        DialogFixture f;
        chooseAll(f, FormsA, 0, -1);
        // Focus sits in the empty resident-number box of an individual event. This is the state in
        // which any other way of leaving is refused.
        f.edit("edtResidentNumber")->setFocus();
        MessageRecorder messages;
        // The cancel click leaves the box too, yet it shows no message and closes the dialog as
        // rejected.
        QTest::mouseClick(f.button("btnCancel"), Qt::LeftButton);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QVERIFY(!f.dialog->isVisible());
    }

    // Name, resident number and school year by keyboard alone.
    void keyboardAlone()
    {
        DialogFixture f;
        // A category without weight classes sends the focus to the name box, as checked in
        // choosing().
        chooseAll(f, FormsA, 0, -1);
        QCOMPARE(QApplication::focusWidget(), f.edit("edtName"));
        MessageRecorder messages;
        typeText(f.edit("edtName"), u"김도윤"_s);
        // Return moves from box to box: name, then resident number, then year, then save. The
        // focused widget is re-read each time so every key goes where the dialog put the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), u"1905053012341"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.year());
        // The key selects by the typed text in the combo box. Here that is the entry at index 1,
        // which schoolYear() reports as 1.
        QTest::keyClick(f.year(), Qt::Key_1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.button("btnSave"));
        // Return on the focused save button presses it. With every field filled, save accepts
        // without a message.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog->athleteName(), u"김도윤"_s);
        QCOMPARE(f.dialog->residentNumber(), u"1905053012341"_s);
        QCOMPARE(f.dialog->schoolYear(), 1);
    }

    // The add button end to end: the entry as stored, the fee with the repeat-entry
    // discount, and the list read again with the new entry focused.
    void addEntries()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        // The demo center already has entries. A_IDX and the row counts below are checked against
        // this count.
        const int before = f.entries()->rowCount();
        QVERIFY(before > 0);
        // The clock is frozen so the new entry's key is known in advance. The key is the stamp's
        // digits from the year down to the millisecond, so 09:04:07.007 ends it in 090407007.
        QDateTime stamp(QDate(2027, 1, 5), QTime(9, 4, 7, 7));
        Clock::setOverride([&stamp] { return stamp; });

        // Drives the whole dialog from the callback that runs when the add button opens it. The
        // first check confirms the dialog is the active modal widget while it is filled.
        const auto add = [&](int event, int category, int weight, const QString& name, const QString& jumin,
                             int year) {
            auto watch = whenShown<EntryDialog>([&](EntryDialog* dialog) {
                QVERIFY(QApplication::activeModalWidget() == dialog);
                choose<EventPicker>(control<QPushButton>(dialog, "btnEvent"), event);
                choose<CategoryPicker>(control<QPushButton>(dialog, "btnCategory"), category);
                if (weight >= 0)
                    choose<WeightClassPicker>(control<QPushButton>(dialog, "btnWeight"), weight);
                control<QLineEdit>(dialog, "edtName")->setText(name);
                // The resident-number box is disabled for pair and team events, so the given
                // number is written only for individual events.
                if (control<QLineEdit>(dialog, "edtResidentNumber")->isEnabled())
                    control<QLineEdit>(dialog, "edtResidentNumber")->setText(jumin);
                control<QComboBox>(dialog, "edtYear")->setCurrentIndex(year);
                QTest::mouseClick(control<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
            });
            QTest::mouseClick(f.find<QPushButton>("btnAthleteAdd"), Qt::LeftButton);
        };
        const auto stored = [&](const QString& guid) {
            // A separate SYSDBA connection reads the stored row straight from the database file,
            // apart from what the window's list shows.
            Connection conn(u"check"_s);
            conn.open(embedded(f.session.databasePath, u"SYSDBA"_s));
            return conn.statement(u"select * from applied_athlete where a_guid = :g"_s, {{u"g"_s, guid}});
        };

        // Sparring, a category with weight classes.
        add(Sparring, 2, 1, u"홍길동"_s, u"1601013012343"_s, 4);
        QCOMPARE(messages.texts(), QStringList());
        RowSet row = stored(u"20270105090407007"_s);
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.integer(u"JONGMOK_ID"_s), 11);
        QCOMPARE(row.integer(u"CATEGORY_ID"_s), 13);
        QCOMPARE(row.integer(u"A_WEIGHT"_s), 9);
        QCOMPARE(row.text(u"A_NAME"_s), u"홍길동"_s);
        QCOMPARE(row.text(u"A_JUMIN"_s), u"1601013012343"_s);
        QCOMPARE(row.integer(u"A_YEAR"_s), 4);
        QCOMPARE(row.text(u"REG_DATE"_s), u"2027-01-05"_s);
        QCOMPARE(row.integer(u"A_PAYED"_s), 0);
        // A_IDX is one more than the number of entries listed before the add.
        QCOMPARE(row.integer(u"A_IDX"_s), before + 1);
        QCOMPARE(row.integer(u"SCHOOL_ID"_s), 1);
        QCOMPARE(row.integer(u"DIRECTOR_ID"_s), 1);
        QCOMPARE(row.integer(u"COMPET_ID"_s), 2);
        // The athlete's first entry here carries a fee of 30,000 with no discount.
        QCOMPARE(row.number(u"ATT_PRICE"_s), 30000.0);
        QCOMPARE(row.integer(u"ATHLETE_CNT"_s), 1);
        QCOMPARE(f.entries()->rowCount(), before + 1);
        // The list is read again and focuses the new entry, so the focused row's key is the one
        // just stored.
        QCOMPARE(f.entries()->text(u"A_GUID"_s), u"20270105090407007"_s);

        // The same athlete again, in a 40,000 category without weight classes: the
        // discount of 10,000 comes off each entry's own fee.
        stamp = stamp.addSecs(60);
        // A boy of 초4 in the girls' middle-school category: asked, and saved on Yes.
        add(FormsB, 1, -1, u"홍길동"_s, u"1601013012343"_s, 4);
        // A single question lists both mismatches named in the comment above, sex and school
        // level, each on its own line before the question. The recorder answers it so that the
        // save goes on.
        QCOMPARE(messages.texts(),
                 QStringList{u"학년부 중등부 중등부 여자: 남자 선수는 성별이 맞지 않습니다\n"
                             "학년부 중등부 중등부 여자: 초4 선수는 학교급이 맞지 않습니다\n\n"
                             "그래도 저장할까요?"_s});
        messages.clear();
        row = stored(u"20270105090507007"_s);
        QCOMPARE(row.integer(u"A_WEIGHT"_s), 0);
        // Worked example: the new category's 40,000 less the 10,000 discount gives 30,000. The
        // first entry's 30,000 drops to 20,000, so each of the athlete's two entries carries the
        // discount once.
        QCOMPARE(row.number(u"ATT_PRICE"_s), 30000.0);
        QCOMPARE(stored(u"20270105090407007"_s).number(u"ATT_PRICE"_s), 20000.0);
        QCOMPARE(f.entries()->text(u"A_GUID"_s), u"20270105090507007"_s);
        QCOMPARE(f.entries()->number(u"ATT_PRICE"_s), 30000.0);
        QCOMPARE(f.entries()->rowCount(), before + 2);

        // A team entry carries no resident number and no school year.
        stamp = stamp.addSecs(60);
        // The "1" passed as resident number is never written, because the box is disabled for a
        // team. Year index 0 is set all the same.
        add(TeamForms, 0, -1, u"한울 품새단"_s, u"1"_s, 0);
        row = stored(u"20270105090607007"_s);
        QCOMPARE(row.text(u"A_JUMIN"_s), QString());
        QCOMPARE(row.integer(u"A_YEAR"_s), 0);
        // The team entry keeps its full fee of 50,000, with no repeat-entry discount.
        QCOMPARE(row.number(u"ATT_PRICE"_s), 50000.0);
        QCOMPARE(f.entries()->text(u"A_GUID"_s), u"20270105090607007"_s);
        // The new team entry is the focused row, which enables the member area.
        QVERIFY(f.find<QWidget>("PanelTeam")->isEnabled());
    }

    // A cancelled dialog writes nothing; a refused insert shows the server's message,
    // stores nothing and leaves the list as it was.
    void nothingStoredWithoutSuccess()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const int before = f.entries()->rowCount();
        {
            // The block keeps this watcher apart from the one below, so the cancelled dialog and
            // the saved one are each met by their own callback.
            auto watch = whenShown<EntryDialog>([](EntryDialog* dialog) {
                // A name is typed before cancelling. None of it may reach the database.
                control<QLineEdit>(dialog, "edtName")->setText(u"취소"_s);
                QTest::mouseClick(control<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
            });
            QTest::mouseClick(f.find<QPushButton>("btnAthleteAdd"), Qt::LeftButton);
        }
        {
            auto watch = whenShown<EntryDialog>([](EntryDialog* dialog) {
                choose<EventPicker>(control<QPushButton>(dialog, "btnEvent"), FormsA);
                choose<CategoryPicker>(control<QPushButton>(dialog, "btnCategory"), 0);
                control<QLineEdit>(dialog, "edtResidentNumber")->setText(u"1905053012341"_s);
                control<QLineEdit>(dialog, "edtName")->setText(u"가"_s.repeated(50));
                QTest::mouseClick(control<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
            });
            // The key stamped from this moment and every key after it that the
            // insert tries are the center's entries' already (another workstation's;
            // the clock stands still): the server refuses the insert each time, and
            // the last refusal is shown.
            f.admin(
                u"execute block as declare i integer = 0; begin "
                "while (i < %1) do begin "
                "insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, "
                "a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) "
                "values (2, 12, 21, 0, '옆자리선수', '', 0, '2027-01-05', 0, 1, 1, 1, 30000, "
                "20270105100000000 + :i, 1); i = i + 1; end end"_s.arg(NewEntries::kKeyTries));
            // The clock stands on the first key the block filled, 100000000 in the time digits.
            // The stamped key and the following ones, up to NewEntries::kKeyTries of them, are
            // therefore all taken, and every try is refused.
            Clock::setOverride([] { return QDateTime(QDate(2027, 1, 5), QTime(10, 0, 0, 0)); });
            QTest::mouseClick(f.find<QPushButton>("btnAthleteAdd"), Qt::LeftButton);
        }
        // Exactly one message is shown, an error from the last refused insert that carries the
        // server's duplicate-key text.
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QVERIFY2(messages.last().contains(u"같은 키의 참가신청이 이미 있습니다."_s),
                 qPrintable(messages.last()));
        Connection conn(u"check"_s);
        conn.open(embedded(f.session.databasePath, u"SYSDBA"_s));
        // Entries of competition 2 and school 1, other than the block's rows, must still number as
        // before. Neither the cancelled dialog nor the refused insert may have added one.
        QCOMPARE(
            conn.statement(u"select count(*) as N from applied_athlete where compet_id = 2 and school_id = 1 "
                           "and a_name <> '옆자리선수'"_s)
                .integer(u"N"_s),
            before);
        QCOMPARE(f.entries()->rowCount(), before);
    }

    // Another workstation saved in the same millisecond. A key is its center's own:
    // another center's leaves it to this entry; the center's other workstation has
    // taken it, and the entry is stored under the key after it. Either way the
    // entry is focused by the key it is stored under.
    void keyTakenElsewhere_data()
    {
        // otherCenter is written as both school_id and director_id of the row holding the key. 1
        // matches the signed-in center, as the rows stored in addEntries show.
        QTest::addColumn<int>("otherCenter");
        QTest::addColumn<QString>("key");
        QTest::newRow("another center") << 2 << u"20270105110000000"_s;
        QTest::newRow("the center's other workstation") << 1 << u"20270105110000001"_s;
    }
    void keyTakenElsewhere()
    {
        QFETCH(int, otherCenter);
        QFETCH(QString, key);
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const int before = f.entries()->rowCount();
        f.admin(
            u"insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, "
            "a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt) "
            "values (2, 12, 21, 0, '옆자리선수', '', 0, '2027-01-05', 0, 1, %1, %1, 30000, "
            "'20270105110000000', 1)"_s.arg(otherCenter));
        // The clock stands on the very millisecond of the taken key, so the first key tried is
        // exactly that one.
        Clock::setOverride([] { return QDateTime(QDate(2027, 1, 5), QTime(11, 0, 0, 0)); });
        {
            auto watch = whenShown<EntryDialog>([](EntryDialog* dialog) {
                choose<EventPicker>(control<QPushButton>(dialog, "btnEvent"), FormsA);
                choose<CategoryPicker>(control<QPushButton>(dialog, "btnCategory"), 0);
                control<QLineEdit>(dialog, "edtName")->setText(u"동시저장"_s);
                control<QLineEdit>(dialog, "edtResidentNumber")->setText(u"1905053012341"_s);
                control<QComboBox>(dialog, "edtYear")->setCurrentIndex(1);
                QTest::mouseClick(control<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
            });
            QTest::mouseClick(f.find<QPushButton>("btnAthleteAdd"), Qt::LeftButton);
        }
        QCOMPARE(messages.texts(), QStringList());
        Connection conn(u"check"_s);
        conn.open(embedded(f.session.databasePath, u"SYSDBA"_s));
        const RowSet stored =
            conn.statement(u"select a_guid from applied_athlete where a_name = '동시저장'"_s);
        QCOMPARE(stored.rowCount(), 1);
        QCOMPARE(stored.text(u"A_GUID"_s), key);
        // Worked example: with another center the list gains only the new entry, before + 1. With
        // the own center it also lists the row inserted above, before + 2.
        QCOMPARE(f.entries()->rowCount(), before + 1 + (otherCenter == 1 ? 1 : 0));
        QCOMPARE(f.entries()->text(u"A_GUID"_s), key);
        QCOMPARE(f.entries()->text(u"A_NAME"_s), u"동시저장"_s);
    }
};

QTEST_MAIN(TestAddAthlete)
#include "tst_entry_dialog.moc"
