// The editable grid as a user and its owner use it: the model under Qt's model
// tester, the editors of each column kind, moving with Tab, Enter and the arrows,
// appending at the end, posting a row when the cursor leaves it (and keeping it
// when the post fails), dropping an untouched new row, undoing and deleting rows.
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/EditGrid.h"
#include "ui/RowIndicator.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList memberFields{u"ID"_s, u"NO"_s, u"NAME"_s, u"JUMIN"_s, u"YEAR"_s};

// Saved members 1..count: ID 100 + i, NO i + 1.
RowSet members(int count)
{
    // Member i has NAME 선수(i + 1) and a thirteen-digit JUMIN for i below 10, so member 1's JUMIN
    // is 1503123012341. YEAR is i % 7, which stays inside the YEAR spin range of 0 to 6.
    QList<QList<QVariant>> rows;
    for (int i = 0; i < count; ++i)
        rows.append({100 + i, i + 1, u"선수%1"_s.arg(i + 1), u"150312301234%1"_s.arg(i), i % 7});
    return RowSet(memberFields, rows);
}

// Fifteen items, indexes 0 to 14. A choice column stores the index, so the editors test's two Down
// presses store 2 and show 초2.
const QStringList schoolYears{u"없음"_s, u"초1"_s, u"초2"_s, u"초3"_s,  u"초4"_s,
                              u"초5"_s,  u"초6"_s, u"중1"_s, u"중2"_s,  u"중3"_s,
                              u"고1"_s,  u"고2"_s, u"고3"_s, u"대학"_s, u"일반"_s};

// The member list's columns (NO read-only and yellow), with a drop-down column
// after them when asked for.
QList<EditColumn> memberColumns(bool withChoice = false)
{
    // The NO callback ignores its arguments, so every row's NO cell is black on yellow.
    const CellStyle blackOnYellow{QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0x00), false};
    QList<EditColumn> columns{
        EditColumn::hiddenField(u"ID"_s),
        EditColumn::readOnly(GridColumn::number(u"NO"_s, u"NO"_s)
                                 .centred()
                                 .coloured([blackOnYellow](const RowSet&, int) -> std::optional<CellStyle> {
                                     return blackOnYellow;
                                 })),
        EditColumn::text(u"NAME"_s, u"성명"_s).korean(),
        EditColumn::digits(u"JUMIN"_s, u"주민번호"_s, 13),
        EditColumn::spin(u"YEAR"_s, u"학년"_s, 0, 6),
    };
    // GRADE is not among memberFields, so rows read from members() carry it as NULL.
    if (withChoice)
        columns.append(EditColumn::choice(u"GRADE"_s, u"학년"_s, schoolYears));
    return columns;
}

// A window with a box before the grid and a button after it, so that the focus has
// somewhere to go. Posts are recorded with the row as the handler saw it.
struct Host
{
    // The three widgets are created in member initialisers in declaration order, before, grid,
    // after. They are children of window, which owns them, and Qt's default focus chain follows
    // that order, so Tab out of the grid reaches the after button.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    EditGrid* grid = new EditGrid(&window);
    QPushButton* after = new QPushButton(u"다음"_s, &window);
    // Each entry is written when the handler runs, using the NAME as it stands at that moment.
    QStringList posts; // "row: NAME"
    // When false, the post handler refuses the post; duringPost, if set, runs after the entry is
    // recorded and before the answer is returned.
    bool accept = true;
    std::function<void(int)> duringPost;

    explicit Host(int rows = 3, bool append = true, bool withChoice = false)
    {
        before->setObjectName(u"before"_s);
        grid->setObjectName(u"grid"_s);
        after->setObjectName(u"after"_s);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setColumns(memberColumns(withChoice));
        grid->setAppendAllowed(append);
        grid->setPostHandler([this](int row) {
            posts << u"%1: %2"_s.arg(row).arg(grid->text(row, u"NAME"_s));
            if (duringPost)
                duringPost(row);
            return accept;
        });
        // The columns, the append setting and the post handler are all set before the rows arrive.
        grid->setRows(members(rows));
        window.resize(640, 360);
        window.show();
    }

    // Returns a bool instead of using QVERIFY because QVERIFY can only return from a void
    // function; callers wrap the call in QVERIFY.
    bool activate()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->setFocus();
        return true;
    }

    // Presses a key where the keyboard focus is, as the user does.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A failed QVERIFY here returns only from this helper, not from the calling test.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), modifiers);
    }

    // Types into the editor of the current cell.
    void type(const QString& text)
    {
        QWidget* editor = grid->currentEditor();
        QVERIFY(editor);
        typeText(editor, text);
    }

    // "row FIELD" of the cursor; the focused control must be its editor.
    QString cursor() const
    {
        const QString at = u"%1 %2"_s.arg(grid->currentRow()).arg(grid->currentField());
        const QWidget* editor = grid->currentEditor();
        // The suffix shows when the cell has no editor or when the keyboard focus is somewhere
        // else, as after Tab leaves the grid.
        return editor && QApplication::focusWidget() == editor ? at : at + u" (no editor)"_s;
    }

    void click(int row, const QString& field)
    {
        QTableView* view = grid->view();
        const QRect cell = view->visualRect(grid->model()->index(row, grid->model()->columnOf(field)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

using Keys = QList<int>;

// Dark pixels in the row indicator's triangle place of a row, as drawn on screen.
int arrowPixels(EditGrid* grid, int row)
{
    const QHeaderView* marks = grid->view()->verticalHeader();
    const QImage image = marks->viewport()->grab().toImage();
    const int top = marks->sectionViewportPosition(row);
    int dark = 0;
    for (int y = top; y < top + marks->sectionSize(row); ++y) {
        for (int x = 0; x < RowIndicator::Width; ++x)
            dark += image.pixelColor(x, y).lightness() < 96 ? 1 : 0;
    }
    return dark;
}

} // namespace

// Registering EditColumn lets it serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(EditColumn)

class TestEditGrid : public QObject
{
    Q_OBJECT

private slots:
    void modelPassesTheTester()
    {
        EditGridModel model;
        // The tester is attached before any columns or rows are set, so it checks the signals of
        // every change that follows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setColumns(memberColumns(true));
        model.setRows(members(3));
        // GRADE is not among the fields read: it comes as NULL.
        QCOMPARE(model.rows().columns(), memberFields + QStringList{u"GRADE"_s});
        QVERIFY(model.value(1, u"GRADE"_s).isNull());

        // appendRow returns the new row's index, which is 3 after the three members.
        const int added = model.appendRow();
        QCOMPARE(added, 3);
        QVERIFY(model.isNew(added));
        // setValue only sets a default and leaves the row unchanged; setData counts as typing. New
        // rows are headed "*" and changed rows "✎".
        model.setValue(added, u"NO"_s, 4);
        QVERIFY(!model.isChanged(added)); // a default is no typing
        QCOMPARE(model.headerData(added, Qt::Vertical).toString(), u"*"_s);
        QVERIFY(model.setData(model.index(added, model.columnOf(u"NAME"_s)), u"새선수"_s));
        QVERIFY(model.isChanged(added));
        QVERIFY(!model.setData(model.index(0, model.columnOf(u"NO"_s)), 9)); // read-only
        QVERIFY(model.setData(model.index(1, model.columnOf(u"JUMIN"_s)), u"9999"_s));
        QCOMPARE(model.headerData(1, Qt::Vertical).toString(), u"✎"_s);
        QCOMPARE(model.rows().text(1, u"JUMIN"_s), u"9999"_s);
        // revertRow puts back the value as read, member 1's 1503123012341.
        model.revertRow(1);
        QVERIFY(!model.isChanged(1));
        QCOMPARE(model.rows().text(1, u"JUMIN"_s), u"1503123012341"_s);

        // The key stays with its row: removing row 0 moves the added row from 3 to 2. markSaved
        // clears the new and changed marks but keeps the typed NAME.
        const quint64 key = model.rowKey(added);
        QVERIFY(model.removeRows(0, 1));
        QCOMPARE(model.rowOfKey(key), 2);
        model.markSaved(2);
        QVERIFY(!model.isNew(2) && !model.isChanged(2));
        QCOMPARE(model.rows().text(2, u"NAME"_s), u"새선수"_s);
        // Rows 2 to 6 go beyond the three rows that remain, so the removal is refused.
        QVERIFY(!model.removeRows(2, 5));
        // Loading rows again drops every earlier key, so rowOfKey returns -1.
        model.setRows(members(1));
        QCOMPARE(model.rowOfKey(key), -1);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(!(model.flags(model.index(0, model.columnOf(u"NO"_s))) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, model.columnOf(u"NAME"_s))) & Qt::ItemIsEditable);
        QVERIFY(!(model.flags(model.index(0, model.columnOf(u"ID"_s))) & Qt::ItemIsEditable)); // hidden
    }

    // What a typed value becomes, and whether it counts as a change of the row.
    void typedValues_data()
    {
        QTest::addColumn<EditColumn>("column");
        QTest::addColumn<QVariant>("read");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("changed");
        // The text column allows at most 5. The limit counts code points: 😀 counts as one, while
        // 👍🏽 is a thumb plus a tone modifier. In 가나다라👍🏽 the fifth-place cut would fall between the
        // two, so the pair is dropped whole.
        const EditColumn text = EditColumn::text(u"V"_s, u"V"_s, 5);
        const EditColumn spin = EditColumn::spin(u"V"_s, u"V"_s, 0, 6);
        const EditColumn choice = EditColumn::choice(u"V"_s, u"V"_s, schoolYears);
        QTest::newRow("text cut to its maximum")
            << text << QVariant() << QVariant(u"가나다라마바"_s) << QVariant(u"가나다라마"_s) << true;
        // An emoji is one character (two code units), and never cut in half.
        QTest::newRow("text with an emoji at its maximum")
            << text << QVariant() << QVariant(u"가나다라😀"_s) << QVariant(u"가나다라😀"_s) << true;
        QTest::newRow("text cut after a whole emoji")
            << text << QVariant() << QVariant(u"가나다😀라마"_s) << QVariant(u"가나다😀라"_s) << true;
        QTest::newRow("text cut before a toned thumb")
            << text << QVariant() << QVariant(u"가나다라👍🏽"_s) << QVariant(u"가나다라"_s) << true;
        QTest::newRow("control characters kept")
            << text << QVariant() << QVariant(u"a\tb\nc"_s) << QVariant(u"a\tb\nc"_s) << true;
        // A value that is empty, 0 or the first item, typed over NULL, stays NULL and is not a
        // change; typing the same text again is not a change either.
        QTest::newRow("empty text on NULL") << text << QVariant() << QVariant(u""_s) << QVariant() << false;
        QTest::newRow("same text") << text << QVariant(u"김"_s) << QVariant(u"김"_s) << QVariant(u"김"_s)
                                   << false;
        QTest::newRow("0 on NULL") << spin << QVariant() << QVariant(0) << QVariant() << false;
        QTest::newRow("spin value") << spin << QVariant(2) << QVariant(3) << QVariant(3) << true;
        QTest::newRow("first item on NULL") << choice << QVariant() << QVariant(0) << QVariant() << false;
        QTest::newRow("last item") << choice << QVariant(0) << QVariant(14) << QVariant(14) << true;
    }
    void typedValues()
    {
        QFETCH(EditColumn, column);
        QFETCH(QVariant, read);
        QFETCH(QVariant, typed);
        QFETCH(QVariant, stored);
        QFETCH(bool, changed);
        EditGridModel model;
        model.setColumns({column});
        // Builds a model with a single column and a single row that holds the read value.
        model.setRows(RowSet({u"V"_s}, {{read}}));
        QVERIFY(model.setData(model.index(0, 0), typed));
        QCOMPARE(model.value(0, u"V"_s), stored);
        QCOMPARE(model.isChanged(0), changed);
    }

    // Each column kind's editor, typed into as a user types.
    void editors_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("editorClass");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name: text, Korean as typed") << u"NAME"_s << u"QLineEdit"_s << u"김 민준"_s << Keys{}
                                                     << QVariant(u"김 민준"_s) << u"김 민준"_s;
        // Letters and the dash are dropped, and the remaining digits 1234567890123456 are cut to
        // the first 13.
        QTest::newRow("resident number: digits, at most 13")
            << u"JUMIN"_s << u"QLineEdit"_s << u"12ab-34567890123456"_s << Keys{}
            << QVariant(u"1234567890123"_s) << u"1234567890123"_s;
        QTest::newRow("school year: spin box")
            << u"YEAR"_s << u"QSpinBox"_s << u"5"_s << Keys{} << QVariant(5) << u"5"_s;
        // Typing 9 exceeds the maximum of 6, so nothing is stored and the cell shows empty. The
        // new row stays untouched and is dropped when posted.
        QTest::newRow("school year: spin box keeps within 6")
            << u"YEAR"_s << u"QSpinBox"_s << u"9"_s << Keys{} << QVariant() << QString();
        QTest::newRow("school year: the arrow steps the spin box")
            << u"YEAR"_s << u"QSpinBox"_s << QString() << Keys{Qt::Key_Up, Qt::Key_Up} << QVariant(2)
            << u"2"_s;
        QTest::newRow("drop-down: the item's index")
            << u"GRADE"_s << u"QComboBox"_s << QString() << Keys{Qt::Key_Down, Qt::Key_Down} << QVariant(2)
            << u"초2"_s;
    }
    void editors()
    {
        QFETCH(QString, field);
        QFETCH(QString, editorClass);
        QFETCH(QString, typed);
        QFETCH(Keys, keys);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        // One member plus the GRADE column. appendRow makes row 1, the row each case edits.
        Host h(1, true, true);
        QVERIFY(h.activate());
        QVERIFY(h.grid->appendRow());
        QVERIFY(h.grid->setCurrentCell(1, field));
        QWidget* editor = h.grid->currentEditor();
        QVERIFY(editor);
        QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), editorClass);
        QCOMPARE(QApplication::focusWidget(), editor);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && field == u"JUMIN"_s)
            QCOMPARE(line->maxLength(), 13);
        h.type(typed);
        for (int key : std::as_const(keys))
            h.press(key);
        // After the typing and key presses the cursor must still be on the same cell.
        QCOMPARE(h.cursor(), u"1 "_s + field); // arrows in a spin box or drop-down stay in the cell
        // Only a value typed makes the new row worth posting; an untouched one goes.
        QVERIFY(h.grid->postRow());
        QCOMPARE(h.posts.size(), stored.isValid() ? 1 : 0);
        QCOMPARE(h.grid->rowCount(), stored.isValid() ? 2 : 1);
        QCOMPARE(h.grid->value(1, field), stored);
        QCOMPARE(h.grid->displayText(1, field), shown);
    }

    // Where the cursor goes, key after key, from row 0's name; the focused control is
    // always the current cell's editor.
    void navigation_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QStringList>("cursor");
        // Starting from 0 NAME, Tab skips ID (hidden) and NO (read-only): 0 JUMIN, 0 YEAR, then 1
        // NAME on the next row.
        QTest::newRow("Tab along a row and on to the next, past NO")
            << Keys{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}
            << QStringList{u"0 JUMIN"_s, u"0 YEAR"_s, u"1 NAME"_s, u"1 JUMIN"_s};
        QTest::newRow("Enter as Tab") << Keys{Qt::Key_Enter, Qt::Key_Return, Qt::Key_Return}
                                      << QStringList{u"0 JUMIN"_s, u"0 YEAR"_s, u"1 NAME"_s};
        // Down goes to 1 NAME. Backtab, the key sent for Shift+Tab, then goes from the row's first
        // editable cell back to 0 YEAR.
        QTest::newRow("Shift+Tab back to the previous row's last cell")
            << Keys{Qt::Key_Down, Qt::Key_Backtab, Qt::Key_Backtab}
            << QStringList{u"1 NAME"_s, u"0 YEAR"_s, u"0 JUMIN"_s};
        QTest::newRow("Up and Down keep the column")
            << Keys{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
            << QStringList{u"0 JUMIN"_s, u"1 JUMIN"_s, u"2 JUMIN"_s, u"1 JUMIN"_s};
        QTest::newRow("Up on the first row stays") << Keys{Qt::Key_Up} << QStringList{u"0 NAME"_s};
    }
    void navigation()
    {
        QFETCH(Keys, keys);
        QFETCH(QStringList, cursor);
        Host h;
        QVERIFY(h.activate());
        // Activating the window puts the cursor on row 0's first editable cell.
        QCOMPARE(h.cursor(), u"0 NAME"_s);
        QStringList seen;
        for (int key : std::as_const(keys)) {
            h.press(key);
            seen << h.cursor();
        }
        QCOMPARE(seen, cursor);
        QCOMPARE(h.posts, QStringList()); // nothing was typed
        QCOMPARE(h.grid->rowCount(), 3);
    }

    // Past the last row: a new row when appending is allowed; otherwise Tab leaves
    // the grid and Enter and Down stay.
    void pastTheLastRow_data()
    {
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<QString>("focus");
        // Every case starts on row 2, the last of three. With appending allowed, Down from any
        // cell and Enter or Tab from the last cell all open row 3 at NAME. Without it, only Tab
        // moves, and it moves focus to the after button.
        QTest::newRow("Down appends")
            << true << u"JUMIN"_s << int(Qt::Key_Down) << u"3 NAME"_s << u"editor_NAME"_s;
        QTest::newRow("Enter appends")
            << true << u"YEAR"_s << int(Qt::Key_Enter) << u"3 NAME"_s << u"editor_NAME"_s;
        QTest::newRow("Tab appends") << true << u"YEAR"_s << int(Qt::Key_Tab) << u"3 NAME"_s
                                     << u"editor_NAME"_s;
        QTest::newRow("no append: Down stays")
            << false << u"JUMIN"_s << int(Qt::Key_Down) << u"2 JUMIN"_s << u"editor_JUMIN"_s;
        QTest::newRow("no append: Enter stays")
            << false << u"YEAR"_s << int(Qt::Key_Enter) << u"2 YEAR"_s << u"editor_YEAR"_s;
        QTest::newRow("no append: Tab leaves the grid")
            << false << u"YEAR"_s << int(Qt::Key_Tab) << u"2 YEAR (no editor)"_s << u"after"_s;
    }
    void pastTheLastRow()
    {
        QFETCH(bool, append);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, cursor);
        QFETCH(QString, focus);
        Host h(3, append);
        QSignalSpy appended(h.grid, &EditGrid::rowAppended);
        QVERIFY(h.activate());
        QVERIFY(h.grid->setCurrentCell(2, from));
        h.press(key);
        QCOMPARE(h.cursor(), cursor);
        QCOMPARE(focusName(&h.window), focus);
        QCOMPARE(appended.count(), append ? 1 : 0);
        QCOMPARE(h.grid->rowCount(), append ? 4 : 3);
        if (append) {
            QCOMPARE(appended.first().first().toInt(), 3);
            QVERIFY(h.grid->isNewRow(3));
            // After the append the new row is the fourth of four, shown as "4 / 4".
            QCOMPARE(h.grid->positionText(), u"4 / 4"_s);
        }
    }

    // A new row that nobody typed into goes away when the cursor leaves it; one that
    // was typed into is posted. Enter past the last cell of an untouched new row
    // starts it again.
    void newRowLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QStringList>("posts");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("cursor");
        // Enter pressed three times walks NAME, JUMIN and YEAR; the third press goes past the last
        // cell of the untouched row and brings the cursor back to 3 NAME instead of appending.
        QTest::newRow("untouched, Up")
            << QString() << int(Qt::Key_Up) << 1 << QStringList() << 3 << u"2 NAME"_s;
        QTest::newRow("untouched, Enter through its cells")
            << QString() << int(Qt::Key_Enter) << 3 << QStringList() << 4 << u"3 NAME"_s;
        // A character typed and then erased leaves the row untouched, so Up drops it just as in
        // the first case.
        QTest::newRow("typed and erased")
            << u"x\b"_s << int(Qt::Key_Up) << 1 << QStringList() << 3 << u"2 NAME"_s;
        QTest::newRow("typed, Up") << u"새선수"_s << int(Qt::Key_Up) << 1 << QStringList{u"3: 새선수"_s} << 4
                                   << u"2 NAME"_s;
    }
    void newRowLeft()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(QStringList, posts);
        QFETCH(int, rows);
        QFETCH(QString, cursor);
        Host h;
        // The owner's defaults do not count as typing.
        QObject::connect(h.grid, &EditGrid::rowAppended, h.grid,
                         [&h](int row) { h.grid->setValue(row, u"NO"_s, row + 1); });
        QVERIFY(h.activate());
        QVERIFY(h.grid->setCurrentCell(2, u"NAME"_s));
        h.press(Qt::Key_Down);
        QCOMPARE(h.cursor(), u"3 NAME"_s);
        QCOMPARE(h.grid->text(3, u"NO"_s), u"4"_s);
        // Backspace characters are sent as key presses; every other character is typed into the
        // editor one at a time.
        for (const QChar c : typed) {
            if (c == u'\b')
                h.press(Qt::Key_Backspace);
            else
                h.type(QString(c));
        }
        for (int i = 0; i < presses; ++i)
            h.press(key);
        QCOMPARE(h.posts, posts);
        QCOMPARE(h.grid->rowCount(), rows);
        QCOMPARE(h.cursor(), cursor);
        // The new row survives unposted only in the Enter case.
        QCOMPARE(h.grid->isNewRow(3), posts.isEmpty() && rows == 4);
    }

    // A changed row is posted once when the cursor leaves the row, however it leaves;
    // moving within the row posts nothing.
    void changedRowPostedOnLeaving_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("cursor");
        QTest::newRow("Down") << u"down"_s << u"2 JUMIN"_s;
        QTest::newRow("Up") << u"up"_s << u"0 JUMIN"_s;
        QTest::newRow("Enter past the row's last cell") << u"enter"_s << u"2 NAME"_s;
        QTest::newRow("a click on another row") << u"click"_s << u"0 JUMIN"_s;
        QTest::newRow("a click on another row's NO") << u"clickNo"_s << u"0 NAME"_s;
        QTest::newRow("the owner's postRow") << u"post"_s << u"1 JUMIN"_s;
    }
    void changedRowPostedOnLeaving()
    {
        QFETCH(QString, how);
        QFETCH(QString, cursor);
        Host h;
        QVERIFY(h.activate());
        QVERIFY(h.grid->setCurrentCell(1, u"NAME"_s));
        // Types into row 1's name, which must read 박 once posted. Tab then stays inside row 1, so
        // nothing is posted yet while the row is pending.
        h.type(u"박"_s);
        // Marked as changed while the cursor is still in the cell.
        QCOMPARE(h.grid->model()->headerData(1, Qt::Vertical).toString(), u"✎"_s);
        QCOMPARE(h.cursor(), u"1 NAME"_s);
        h.press(Qt::Key_Tab);
        QCOMPARE(h.posts, QStringList());
        QVERIFY(h.grid->isRowChanged(1));
        QVERIFY(h.grid->hasPendingRow());
        if (how == u"down") {
            h.press(Qt::Key_Down);
        } else if (how == u"up") {
            h.press(Qt::Key_Up);
        } else if (how == u"enter") {
            // The first Enter goes from JUMIN to YEAR, and the second goes past the row's last
            // cell to 2 NAME.
            h.press(Qt::Key_Enter);
            h.press(Qt::Key_Enter);
        } else if (how == u"click") {
            h.click(0, u"JUMIN"_s);
        } else if (how == u"clickNo") {
            // NO is read-only, so the click lands the cursor on that row's first editable cell, 0
            // NAME.
            h.click(0, u"NO"_s);
        } else {
            QVERIFY(h.grid->postRow());
        }
        QCOMPARE(h.posts, QStringList{u"1: 박"_s});
        QVERIFY(!h.grid->isRowChanged(1));
        QVERIFY(!h.grid->hasPendingRow());
        QCOMPARE(h.grid->text(1, u"NAME"_s), u"박"_s);
        QCOMPARE(h.cursor(), cursor);
    }

    // A failed post keeps the row as typed with the cursor in it; the next leaving
    // posts it again.
    void failedPostKeepsTheRow()
    {
        Host h;
        QVERIFY(h.activate());
        // From 0 NAME the third Down goes past the last of the three members and appends row 3.
        h.press(Qt::Key_Down);
        h.press(Qt::Key_Down);
        h.press(Qt::Key_Down); // a new row
        h.type(u"이름"_s);
        h.press(Qt::Key_Tab);
        h.type(u"0101"_s);
        h.accept = false;
        // The refused post keeps the cursor at 3 JUMIN. While the row is pending, postRow and
        // appendRow both return false and add no row.
        h.press(Qt::Key_Up);
        QCOMPARE(h.posts, QStringList{u"3: 이름"_s});
        QCOMPARE(h.cursor(), u"3 JUMIN"_s);
        QCOMPARE(h.grid->rowCount(), 4);
        QVERIFY(h.grid->isNewRow(3));
        QVERIFY(h.grid->hasPendingRow());
        QCOMPARE(h.grid->text(3, u"NAME"_s), u"이름"_s);
        QCOMPARE(h.grid->text(3, u"JUMIN"_s), u"0101"_s);
        QVERIFY(!h.grid->postRow());
        QVERIFY(!h.grid->appendRow());
        QCOMPARE(h.grid->rowCount(), 4);

        h.accept = true;
        h.press(Qt::Key_Up);
        // posts holds four entries by now, the refused ones included. The accepted post turns row
        // 3 into an ordinary saved row.
        QCOMPARE(h.posts.size(), 4);
        QCOMPARE(h.cursor(), u"2 JUMIN"_s);
        QVERIFY(!h.grid->isNewRow(3));
        QVERIFY(!h.grid->isRowChanged(3));
    }

    // A post handler that reads the rows again and appends a fresh row keeps the
    // cursor where it put it: the grid does not go on with its own move.
    void postHandlerTakesOver()
    {
        Host h;
        // The handler reloads four members and appends a fifth row, so the Down press must not
        // move the cursor any further once the handler returns.
        h.duringPost = [&h](int) {
            h.grid->setRows(members(4));
            h.grid->appendRow();
        };
        QVERIFY(h.activate());
        h.type(u"고침"_s);
        h.press(Qt::Key_Down);
        QCOMPARE(h.posts, QStringList{u"0: 고침"_s});
        QCOMPARE(h.grid->rowCount(), 5);
        QCOMPARE(h.cursor(), u"4 NAME"_s);
        QVERIFY(h.grid->isNewRow(4));
        QCOMPARE(focusName(&h.window), u"editor_NAME"_s);
    }

    // The current row carries the triangle, and the open editor stands inside a
    // frame of the highlight colour, whichever row and cell the cursor is in.
    void cursorShows()
    {
        Host h;
        QVERIFY(h.activate());
        QTableView* view = h.grid->view();
        const QColor highlight = view->palette().color(QPalette::Highlight);
        // A key of 0 means no press, so the starting cell is checked first. The editor must sit
        // inside the cell without filling it, and the midpoint of each of the cell's four edges
        // must be Highlight.
        for (const int key : {0, int(Qt::Key_Down), int(Qt::Key_Tab)}) {
            if (key)
                h.press(key);
            const int row = h.grid->currentRow();
            for (int r = 0; r < h.grid->rowCount(); ++r)
                QVERIFY2((arrowPixels(h.grid, r) > 0) == (r == row), qPrintable(h.cursor()));
            const QWidget* editor = h.grid->currentEditor();
            QVERIFY(editor);
            const QRect cell = view->visualRect(view->currentIndex());
            QVERIFY(cell.contains(editor->geometry()) && editor->geometry() != cell);
            const QImage image = view->viewport()->grab().toImage();
            const QPoint middle = cell.center();
            for (const QPoint& edge : {QPoint(cell.left(), middle.y()), QPoint(cell.right(), middle.y()),
                                       QPoint(middle.x(), cell.top()), QPoint(middle.x(), cell.bottom())})
                QCOMPARE(image.pixelColor(edge), highlight);
        }
    }

    void readOnlyColumnLooks()
    {
        Host h;
        // The data is read through the view's own model, while column numbers come from the grid's
        // model.
        QAbstractItemModel* model = h.grid->view()->model();
        for (int row = 0; row < 3; ++row) {
            const QModelIndex no = model->index(row, h.grid->model()->columnOf(u"NO"_s));
            QCOMPARE(no.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xFF, 0x00));
            QCOMPARE(no.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0x00, 0x00, 0x00));
            QCOMPARE(no.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                     int(Qt::AlignHCenter));
            QCOMPARE(no.data().toString(), QString::number(row + 1));
        }
        QVERIFY(!model->index(0, h.grid->model()->columnOf(u"NAME"_s)).data(Qt::BackgroundRole).isValid());
        QVERIFY(h.grid->view()->isColumnHidden(h.grid->model()->columnOf(u"ID"_s)));
        QCOMPARE(h.grid->findChild<QLabel*>(u"navigator"_s)->text(), u"1 / 3"_s);
        // An empty RowSet leaves no current row, and the position reads "0 / 0".
        h.grid->setRows(RowSet());
        QCOMPARE(h.grid->positionText(), u"0 / 0"_s);
        QCOMPARE(h.grid->currentRow(), -1);
    }

    // Escape puts a changed row back as read; a new row goes away.
    void escapeUndoesTheRow()
    {
        Host h;
        QVERIFY(h.activate());
        // Escape brings back the read name both in the row and in the open editor.
        h.type(u"바꿈"_s);
        h.press(Qt::Key_Escape);
        QCOMPARE(h.grid->text(0, u"NAME"_s), u"선수1"_s);
        QCOMPARE(qobject_cast<QLineEdit*>(h.grid->currentEditor())->text(), u"선수1"_s);
        QVERIFY(!h.grid->isRowChanged(0));
        // The appended row gets typed text and then Escape, which removes it and puts the cursor
        // back on 2 NAME without posting anything.
        QVERIFY(h.grid->appendRow());
        h.type(u"새"_s);
        h.press(Qt::Key_Escape);
        QCOMPARE(h.grid->rowCount(), 3);
        QCOMPARE(h.cursor(), u"2 NAME"_s);
        QCOMPARE(h.posts, QStringList());
    }

    // Ctrl+Delete asks first; a new row simply goes away.
    void deleteKey_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("newRow");
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<int>("rows");
        QTest::newRow("No keeps the row") << false << false << QStringList() << 3;
        QTest::newRow("Yes deletes it") << true << false << QStringList{u"101"_s} << 2;
        QTest::newRow("a new row") << false << true << QStringList() << 3;
    }
    void deleteKey()
    {
        QFETCH(bool, answer);
        QFETCH(bool, newRow);
        QFETCH(QStringList, deleted);
        QFETCH(int, rows);
        // The recorder holds the answer to the confirmation question and records the question
        // texts, which the test compares.
        MessageRecorder messages;
        messages.setNextAnswer(answer);
        Host h;
        QStringList ids;
        // The handler records the ID text of the row it is asked to delete and agrees. Row 1's ID
        // is 101.
        h.grid->setDeleteHandler(
            [&](int row) {
                ids << h.grid->text(row, u"ID"_s);
                return true;
            },
            u"선수를 삭제하시겠습니까?"_s);
        QSignalSpy gone(h.grid, &EditGrid::rowDeleted);
        QVERIFY(h.activate());
        if (newRow)
            QVERIFY(h.grid->appendRow());
        else
            QVERIFY(h.grid->setCurrentCell(1, u"JUMIN"_s));
        h.press(Qt::Key_Delete, Qt::ControlModifier);
        // A new row is removed without a question and without calling the handler. An existing row
        // keeps the cursor at 1 JUMIN, whether the answer is No and the row stays or Yes and the
        // next row takes its place.
        QCOMPARE(messages.texts(), newRow ? QStringList() : QStringList{u"선수를 삭제하시겠습니까?"_s});
        QCOMPARE(ids, deleted);
        QCOMPARE(gone.count(), deleted.size());
        QCOMPARE(h.grid->rowCount(), rows);
        QCOMPARE(h.cursor(), newRow ? u"2 NAME"_s : u"1 JUMIN"_s);
    }
    // A drop-down over a code list shows the code's text and stores the code, not
    // the item's place in the list (the codes here are not 0, 1, 2 in order).
    void keyedChoiceStoresTheCode()
    {
        // The codes are listed as 1, 2, 0, so an item's place in the list differs from its code.
        const RowSet sexes({u"ID"_s, u"SEX_NAME"_s}, {{1, u"남자"_s}, {2, u"여자"_s}, {0, u"혼성"_s}});
        Host h(1);
        // Host(1) is given new columns and rows with a SEX field; the member's stored SEX value 2
        // shows as 여자.
        h.grid->setColumns(memberColumns() + QList<EditColumn>{EditColumn::keyedChoice(
                                                 u"SEX"_s, u"성별"_s, sexes, u"ID"_s, u"SEX_NAME"_s)});
        h.grid->setRows(
            RowSet(memberFields + QStringList{u"SEX"_s}, {{100, 1, u"선수1"_s, u"1503123012340"_s, 1, 2}}));
        QCOMPARE(h.grid->displayText(0, u"SEX"_s), u"여자"_s);
        QVERIFY(h.activate());
        QVERIFY(h.grid->setCurrentCell(0, u"SEX"_s));
        auto* combo = qobject_cast<QComboBox*>(h.grid->currentEditor());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), u"여자"_s);
        // Down moves the drop-down to its third item, 혼성, which stores code 0 rather than index 2.
        // Two Up presses then reach the first item, 남자, whose code is 1.
        h.press(Qt::Key_Down);
        QVERIFY(h.grid->postRow());
        QCOMPARE(h.posts, QStringList{u"0: 선수1"_s});
        QCOMPARE(h.grid->value(0, u"SEX"_s), QVariant(0));
        QCOMPARE(h.grid->displayText(0, u"SEX"_s), u"혼성"_s);
        h.press(Qt::Key_Up);
        h.press(Qt::Key_Up);
        QVERIFY(h.grid->postRow());
        QCOMPARE(h.grid->value(0, u"SEX"_s), QVariant(1));
    }
};

QTEST_MAIN(TestEditGrid)
#include "tst_editgrid.moc"
