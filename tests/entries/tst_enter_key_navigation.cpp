// The entry dialog's Enter and arrow-key navigation (EnterKeyNavigation), on a small
// dialog holding one control of every kind the rules tell apart. Keys go to the
// widget that has the keyboard, as typed keys do.
#include "ui/EnterKeyNavigation.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString reasonName(Qt::FocusReason reason)
{
    return QString::fromLatin1(QMetaEnum::fromType<Qt::FocusReason>().valueToKey(reason));
}

// The widget a key typed now goes to: the focused widget, or the focused list of
// an open popup.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void typeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(), Qt::Key(key), modifiers);
}

QString keyText(int key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString();
}

// Records the key presses and releases that reach the watched widgets (after the
// application's filters); the modifier keys themselves are left out.
class KeySpy : public QObject
{
public:
    explicit KeySpy(QWidget* target) { watch(target); }
    void watch(QWidget* target) { target->installEventFilter(this); }
    QStringList keys;
    QStringList releases;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const int code = key->key();
            if (code != Qt::Key_Shift && code != Qt::Key_Control && code != Qt::Key_Alt &&
                code != Qt::Key_Meta)
                (event->type() == QEvent::KeyPress ? keys : releases) << keyText(code, key->modifiers());
        }
        return false;
    }
};

// A leave check as the entry dialog's resident-number box has one: leaving the
// box empty is refused and the focus goes back into it.
class LeaveCheck : public QObject
{
public:
    explicit LeaveCheck(QLineEdit* box) : box(box) { box->installEventFilter(this); }
    int refusals = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                box->text().isEmpty()) {
                ++refusals;
                box->setFocus(Qt::OtherFocusReason);
            }
        }
        return false;
    }

private:
    QLineEdit* box;
};

// One control of each kind, in this keyboard order: three line edits (the first
// read-only), a check box,
// a pick list (non-editable combo box, like the school-year list), an editable
// combo box, a spin box, a list box, a multi-line text box and a push button.
class KeysDialog : public QDialog
{
public:
    KeysDialog()
    {
        auto* layout = new QVBoxLayout(this);
        const auto add = [this, layout](auto* w, const QString& name) {
            w->setObjectName(name);
            layout->addWidget(w);
            w->installEventFilter(this);
            return w;
        };
        edtFirst = add(new QLineEdit, u"edtFirst"_s);
        edtSecond = add(new QLineEdit, u"edtSecond"_s);
        edtThird = add(new QLineEdit, u"edtThird"_s);
        chkCheck = add(new QCheckBox(u"확인"_s), u"chkCheck"_s);
        cmbPick = add(new QComboBox, u"cmbPick"_s);
        cmbEdit = add(new QComboBox, u"cmbEdit"_s);
        spnCount = add(new QSpinBox, u"spnCount"_s);
        lstItems = add(new QListWidget, u"lstItems"_s);
        memNote = add(new QPlainTextEdit, u"memNote"_s);
        btnOk = add(new QPushButton(u"확인"_s), u"btnOk"_s);

        cmbPick->addItems({u"없음"_s, u"1학년"_s, u"2학년"_s, u"3학년"_s});
        cmbEdit->setEditable(true);
        cmbEdit->addItems({u"가"_s, u"나"_s, u"다"_s});
        edtFirst->setReadOnly(true); // like the entry dialog's weight-class box
        spnCount->setValue(5);
        lstItems->addItems({u"하나"_s, u"둘"_s, u"셋"_s});
        lstItems->setCurrentRow(1);
        memNote->setPlainText(u"첫 줄\n둘째 줄\n셋째 줄"_s);
        memNote->moveCursor(QTextCursor::Down);

        for (QLineEdit* edit : {edtFirst, edtSecond, edtThird, cmbEdit->lineEdit()})
            connect(edit, &QLineEdit::returnPressed, this, [this, edit] { ++returns[edit]; });
        connect(btnOk, &QPushButton::clicked, this, [this] { ++clicks; });
    }

    QLineEdit* edtFirst;
    QLineEdit* edtSecond;
    QLineEdit* edtThird;
    QCheckBox* chkCheck;
    QComboBox* cmbPick;
    QComboBox* cmbEdit;
    QSpinBox* spnCount;
    QListWidget* lstItems;
    QPlainTextEdit* memNote;
    QPushButton* btnOk;
    QHash<QLineEdit*, int> returns;
    int clicks = 0;
    QStringList focusLog; // "in edtThird TabFocusReason", "out edtSecond TabFocusReason"

    QWidget* control(const QString& name) const { return findChild<QWidget*>(name); }

    // The name of the control that has the keyboard; an open list is named after its combo box.
    QString focusName() const
    {
        QWidget* w = keyTarget();
        for (QComboBox* combo : {cmbPick, cmbEdit})
            if (w && (w == combo->view() || combo->view()->isAncestorOf(w)))
                return combo->objectName() + u" list"_s;
        return w ? w->objectName() : u"none"_s;
    }

    QString lastFocusIn() const
    {
        for (qsizetype i = focusLog.size() - 1; i >= 0; --i)
            if (focusLog.at(i).startsWith(u"in "_s))
                return focusLog.at(i).mid(3);
        return {};
    }

    // Everything the keys could change besides the focus.
    QString values() const
    {
        return u"texts '%1' '%2' '%3'; "_s.arg(edtFirst->text(), edtSecond->text(), edtThird->text()) +
               u"returns %1 %2 %3 %4; clicks %5; pick %6/%7; edit %8 '%9'/%10; spin %11; list %12; "
               "check %13; note '%14' at %15"_s.arg(returns.value(edtFirst))
                   .arg(returns.value(edtSecond))
                   .arg(returns.value(edtThird))
                   .arg(returns.value(cmbEdit->lineEdit()))
                   .arg(clicks)
                   .arg(cmbPick->currentIndex())
                   .arg(cmbPick->view()->currentIndex().row())
                   .arg(cmbEdit->currentIndex())
                   .arg(cmbEdit->currentText())
                   .arg(cmbEdit->view()->currentIndex().row())
                   .arg(spnCount->value())
                   .arg(lstItems->currentRow())
                   .arg(int(chkCheck->isChecked()))
                   .arg(memNote->toPlainText())
                   .arg(memNote->textCursor().position());
    }

    QString openLists() const
    {
        QStringList open;
        for (QComboBox* combo : {cmbPick, cmbEdit})
            if (combo->view()->isVisible())
                open << combo->objectName();
        return open.join(u' ');
    }

    QString state() const { return u"focus %1; open [%2]; %3"_s.arg(focusName(), openLists(), values()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            focusLog << u"%1 %2 %3"_s.arg(event->type() == QEvent::FocusIn ? u"in"_s : u"out"_s,
                                          watched->objectName(),
                                          reasonName(static_cast<QFocusEvent*>(event)->reason()));
        }
        return QDialog::eventFilter(watched, event);
    }
};

} // namespace

class TestAppManager : public QObject
{
    Q_OBJECT

private:
    // A fresh dialog, shown and active, with the keyboard in start (and its list
    // open when asked). Null when the window could not be activated.
    static std::unique_ptr<KeysDialog> openAt(const QString& start, bool listOpen = false)
    {
        auto dialog = std::make_unique<KeysDialog>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        if (!QTest::qWaitForWindowActive(dialog.get()))
            return nullptr;
        QWidget* w = dialog->control(start);
        w->setFocus(Qt::OtherFocusReason);
        if (!w->hasFocus())
            return nullptr;
        if (listOpen) {
            auto* combo = qobject_cast<QComboBox*>(w);
            combo->showPopup();
            if (!combo->view()->isVisible() || keyTarget() != combo->view())
                return nullptr;
        }
        dialog->focusLog.clear();
        return dialog;
    }

    static void addKeyColumns()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    }

private slots:
    void movesFocus_data()
    {
        addKeyColumns();
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("backwards");

        const auto row = [](const char* name, const QString& start, bool open, int key, const QString& next,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::newRow(name) << start << open << key << modifiers << next << (key == Qt::Key_Up);
        };
        row("line edit: Enter", u"edtSecond"_s, false, Qt::Key_Return, u"edtThird"_s);
        row("line edit: keypad Enter", u"edtSecond"_s, false, Qt::Key_Enter, u"edtThird"_s,
            Qt::KeypadModifier);
        row("line edit: Down", u"edtSecond"_s, false, Qt::Key_Down, u"edtThird"_s);
        row("line edit: Up", u"edtSecond"_s, false, Qt::Key_Up, u"edtFirst"_s);
        row("read-only line edit: Enter", u"edtFirst"_s, false, Qt::Key_Return, u"edtSecond"_s);
        row("check box: Enter", u"chkCheck"_s, false, Qt::Key_Return, u"cmbPick"_s);
        row("pick list: Enter", u"cmbPick"_s, false, Qt::Key_Return, u"cmbEdit"_s);
        row("pick list: Down", u"cmbPick"_s, false, Qt::Key_Down, u"cmbEdit"_s);
        row("pick list: Up", u"cmbPick"_s, false, Qt::Key_Up, u"chkCheck"_s);
        row("pick list open: Enter", u"cmbPick"_s, true, Qt::Key_Return, u"cmbEdit"_s);
        row("pick list open: Down", u"cmbPick"_s, true, Qt::Key_Down, u"cmbEdit"_s);
        row("pick list open: Up", u"cmbPick"_s, true, Qt::Key_Up, u"chkCheck"_s);
        row("editable combo box, list closed: Enter", u"cmbEdit"_s, false, Qt::Key_Return, u"spnCount"_s);
        row("editable combo box, list closed: Down", u"cmbEdit"_s, false, Qt::Key_Down, u"spnCount"_s);
        row("editable combo box, list closed: Up", u"cmbEdit"_s, false, Qt::Key_Up, u"cmbPick"_s);
        row("spin box: Enter", u"spnCount"_s, false, Qt::Key_Return, u"lstItems"_s);
        row("spin box: Down", u"spnCount"_s, false, Qt::Key_Down, u"lstItems"_s);
        row("spin box: Up", u"spnCount"_s, false, Qt::Key_Up, u"cmbEdit"_s);
        row("list box: Enter", u"lstItems"_s, false, Qt::Key_Return, u"memNote"_s);
    }

    // The key moves the focus as Tab (or Shift+Tab) does and does nothing else:
    // no Enter reaches the control, no value steps, no item changes.
    void movesFocus()
    {
        QFETCH(QString, start);
        QFETCH(bool, listOpen);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, next);
        QFETCH(bool, backwards);

        EnterKeyNavigation manager(true, true);
        auto dialog = openAt(start, listOpen);
        QVERIFY(dialog);
        const QString before = dialog->values();

        typeKey(key, modifiers);

        QCOMPARE(dialog->focusName(), next);
        QCOMPARE(dialog->lastFocusIn(),
                 u"%1 %2"_s.arg(next, reasonName(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason)));
        QCOMPARE(dialog->openLists(), QString());
        QCOMPARE(dialog->values(), before);
    }

    void reachesControlUnchanged_data()
    {
        addKeyColumns();
        QTest::addColumn<bool>("mouseHeld");

        const auto row = [](const char* name, const QString& start, bool open, int key,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool mouseHeld = false) {
            QTest::newRow(name) << start << open << key << modifiers << mouseHeld;
        };
        row("line edit: Shift+Enter", u"edtSecond"_s, false, Qt::Key_Return, Qt::ShiftModifier);
        row("line edit: Alt+Enter", u"edtSecond"_s, false, Qt::Key_Return, Qt::AltModifier);
        row("line edit: Ctrl+Shift+Enter", u"edtSecond"_s, false, Qt::Key_Return,
            Qt::ControlModifier | Qt::ShiftModifier);
        row("line edit: Enter with a mouse button down", u"edtSecond"_s, false, Qt::Key_Return,
            Qt::NoModifier, true);
        row("line edit: Shift+Down", u"edtSecond"_s, false, Qt::Key_Down, Qt::ShiftModifier);
        row("line edit: Down with a mouse button down", u"edtSecond"_s, false, Qt::Key_Down, Qt::NoModifier,
            true);
        row("multi-line text box: Enter", u"memNote"_s, false, Qt::Key_Return);
        row("multi-line text box: Ctrl+Enter", u"memNote"_s, false, Qt::Key_Return, Qt::ControlModifier);
        row("multi-line text box: Down", u"memNote"_s, false, Qt::Key_Down);
        row("multi-line text box: Up", u"memNote"_s, false, Qt::Key_Up);
        row("button: Enter", u"btnOk"_s, false, Qt::Key_Return);
        row("button: Ctrl+Enter", u"btnOk"_s, false, Qt::Key_Return, Qt::ControlModifier);
        row("button: Down", u"btnOk"_s, false, Qt::Key_Down);
        row("button: Up", u"btnOk"_s, false, Qt::Key_Up);
        row("check box: Down", u"chkCheck"_s, false, Qt::Key_Down);
        row("check box: Up", u"chkCheck"_s, false, Qt::Key_Up);
        row("list box: Down", u"lstItems"_s, false, Qt::Key_Down);
        row("list box: Up", u"lstItems"_s, false, Qt::Key_Up);
        row("open list of a combo box: Enter", u"cmbEdit"_s, true, Qt::Key_Return);
        row("open list of a combo box: Down", u"cmbEdit"_s, true, Qt::Key_Down);
        row("open list of a combo box: Up", u"cmbEdit"_s, true, Qt::Key_Up);
    }

    // The key reaches the control as typed and everything ends as without a manager.
    void reachesControlUnchanged()
    {
        QFETCH(QString, start);
        QFETCH(bool, listOpen);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, mouseHeld);

        QStringList outcome;
        for (const bool managed : {false, true}) {
            std::unique_ptr<EnterKeyNavigation> manager;
            if (managed)
                manager = std::make_unique<EnterKeyNavigation>(true, true);
            auto dialog = openAt(start, listOpen);
            QVERIFY(dialog);
            KeySpy spy(keyTarget());
            const QPoint margin(1, 1); // on the dialog's own surface, off every control
            if (mouseHeld) {
                QTest::mousePress(dialog->windowHandle(), Qt::LeftButton, {}, margin);
                QCOMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
            }

            typeKey(key, modifiers);

            if (mouseHeld)
                QTest::mouseRelease(dialog->windowHandle(), Qt::LeftButton, {}, margin);
            QCOMPARE(spy.keys, QStringList{keyText(key, modifiers)});
            outcome << dialog->state();
        }
        QCOMPARE(outcome.at(1), outcome.at(0));
    }

    void completerListUnchanged_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Up") << int(Qt::Key_Up);
    }

    // A line edit's list of completions is an open drop-down too: keys reach it as
    // typed and end as without a manager.
    void completerListUnchanged()
    {
        QFETCH(int, key);

        QStringList outcome;
        for (const bool managed : {false, true}) {
            std::unique_ptr<EnterKeyNavigation> manager;
            if (managed)
                manager = std::make_unique<EnterKeyNavigation>(true, true);
            auto dialog = openAt(u"edtThird"_s);
            QVERIFY(dialog);
            auto* completer = new QCompleter(QStringList{u"alpha"_s, u"alpine"_s, u"beta"_s}, dialog.get());
            dialog->edtThird->setCompleter(completer);
            QTest::keyClicks(dialog->edtThird, u"al"_s);
            QVERIFY(completer->popup()->isVisible());
            typeKey(Qt::Key_Down); // the first completion highlighted
            KeySpy spy(keyTarget());

            typeKey(key);

            QCOMPARE(spy.keys, QStringList{keyText(key, Qt::NoModifier)});
            outcome << u"%1; completions open %2"_s.arg(dialog->state())
                           .arg(int(completer->popup()->isVisible()));
        }
        QCOMPARE(outcome.at(1), outcome.at(0));
    }

    void ctrlEnterDoesNotMove_data()
    {
        addKeyColumns();
        QTest::addColumn<bool>("defaultButton");
        QTest::addColumn<int>("clicks");

        const auto row = [](const char* name, const QString& start, bool open, bool defaultButton) {
            QTest::newRow(name) << start << open << int(Qt::Key_Return)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << defaultButton
                                << (defaultButton ? 1 : 0);
        };
        row("line edit, dialog without a default button", u"edtSecond"_s, false, false);
        row("line edit, dialog with a default button", u"edtSecond"_s, false, true);
        row("check box, dialog with a default button", u"chkCheck"_s, false, true);
        row("pick list", u"cmbPick"_s, false, false);
        row("pick list open", u"cmbPick"_s, true, false);
        row("editable combo box, list closed", u"cmbEdit"_s, false, true);
        QTest::newRow("line edit, keypad Ctrl+Enter")
            << u"edtSecond"_s << false << int(Qt::Key_Enter) << (Qt::ControlModifier | Qt::KeypadModifier)
            << true << 1;
    }

    // Ctrl+Enter in a field reaches no control and leaves the focus where it is;
    // the window gets the Enter no control took (a dialog presses its default button).
    void ctrlEnterDoesNotMove()
    {
        QFETCH(QString, start);
        QFETCH(bool, listOpen);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, defaultButton);
        QFETCH(int, clicks);

        EnterKeyNavigation manager(true, true);
        auto dialog = openAt(start, listOpen);
        QVERIFY(dialog);
        dialog->btnOk->setAutoDefault(false);
        dialog->btnOk->setDefault(defaultButton);
        KeySpy spy(keyTarget());
        KeySpy controlSpy(dialog->control(start));
        const QString before = dialog->values();

        typeKey(key, modifiers);

        QCOMPARE(spy.keys, QStringList());
        QCOMPARE(controlSpy.keys, QStringList());
        QCOMPARE(dialog->focusName(), start);
        QCOMPARE(dialog->focusLog.filter(u"Tab"_s), QStringList());
        QCOMPARE(dialog->clicks, clicks);
        dialog->clicks = 0; // apart from the default button, nothing changed
        QCOMPARE(dialog->values(), before);
    }

    // With a combo box's list open, Ctrl+Enter reaches the list as a plain Enter:
    // the list closes on the highlighted item as Enter closes it without a manager.
    void ctrlEnterInOpenListIsPlainEnter()
    {
        QStringList outcome;
        for (const bool managed : {false, true}) {
            std::unique_ptr<EnterKeyNavigation> manager;
            if (managed)
                manager = std::make_unique<EnterKeyNavigation>(true, true);
            auto dialog = openAt(u"cmbEdit"_s, true);
            QVERIFY(dialog);
            KeySpy spy(keyTarget());
            typeKey(Qt::Key_Down); // the highlight moves within the open list
            typeKey(Qt::Key_Return, managed ? Qt::ControlModifier : Qt::NoModifier);

            QCOMPARE(spy.keys, (QStringList{u"Down"_s, u"Return"_s}));
            QCOMPARE(dialog->cmbEdit->currentIndex(), 1);
            outcome << dialog->state();
        }
        QCOMPARE(outcome.at(1), outcome.at(0));
    }

    void leaveCheckRunsAsForTab_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("tabKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("refusals");

        QTest::newRow("Enter, box empty")
            << int(Qt::Key_Return) << int(Qt::Key_Tab) << QString() << u"edtSecond"_s << 1;
        QTest::newRow("Down, box empty")
            << int(Qt::Key_Down) << int(Qt::Key_Tab) << QString() << u"edtSecond"_s << 1;
        QTest::newRow("Up, box empty")
            << int(Qt::Key_Up) << int(Qt::Key_Backtab) << QString() << u"edtSecond"_s << 1;
        QTest::newRow("Enter, box filled")
            << int(Qt::Key_Return) << int(Qt::Key_Tab) << u"9001011234567"_s << u"edtThird"_s << 0;
        QTest::newRow("Up, box filled")
            << int(Qt::Key_Up) << int(Qt::Key_Backtab) << u"9001011234567"_s << u"edtFirst"_s << 0;
    }

    // A field's leave check runs when a key moves the focus away, with the same
    // focus events, reasons and outcome as for Tab (or Shift+Tab).
    void leaveCheckRunsAsForTab()
    {
        QFETCH(int, key);
        QFETCH(int, tabKey);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(int, refusals);

        EnterKeyNavigation manager(true, true);
        QList<QStringList> logs;
        for (const int typed : {tabKey, key}) {
            auto dialog = openAt(u"edtSecond"_s);
            QVERIFY(dialog);
            dialog->edtSecond->setText(text);
            LeaveCheck check(dialog->edtSecond);

            typeKey(typed, typed == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);

            QCOMPARE(check.refusals, refusals);
            QCOMPARE(dialog->focusName(), focus);
            QCOMPARE(dialog->returns.value(dialog->edtSecond), 0);
            logs << dialog->focusLog;
        }
        QVERIFY(logs.at(0).contains(u"out edtSecond %1"_s.arg(
            reasonName(tabKey == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason))));
        QCOMPARE(logs.at(1), logs.at(0));
    }

    void switches_data()
    {
        QTest::addColumn<bool>("enterThrough");
        QTest::addColumn<bool>("updownThrough");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("received"); // what reached the line edit

        const auto row = [](const char* name, bool enter, bool updown, int key, const QString& focus,
                            const QString& received) {
            QTest::newRow(name) << enter << updown << key << focus << received;
        };
        row("Enter only: Enter", true, false, Qt::Key_Return, u"edtThird"_s, u"Tab"_s);
        row("Enter only: Down", true, false, Qt::Key_Down, u"edtSecond"_s, u"Down"_s);
        row("Enter only: Up", true, false, Qt::Key_Up, u"edtSecond"_s, u"Up"_s);
        row("arrows only: Enter", false, true, Qt::Key_Return, u"edtSecond"_s, u"Return"_s);
        row("arrows only: Down", false, true, Qt::Key_Down, u"edtThird"_s, u"Tab"_s);
        row("arrows only: Up", false, true, Qt::Key_Up, u"edtFirst"_s, u"Shift+Backtab"_s);
        row("both off: Enter", false, false, Qt::Key_Return, u"edtSecond"_s, u"Return"_s);
        row("both off: Down", false, false, Qt::Key_Down, u"edtSecond"_s, u"Down"_s);
    }

    // Each movement works only when switched on; the line edit gets a Tab (or
    // Shift+Tab) in place of a key taken over, and a key left alone as typed.
    void switches()
    {
        QFETCH(bool, enterThrough);
        QFETCH(bool, updownThrough);
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(QString, received);

        EnterKeyNavigation manager(enterThrough, updownThrough);
        QCOMPARE(manager.ReturnNext(), enterThrough);
        QCOMPARE(manager.UpdownNext(), updownThrough);
        auto dialog = openAt(u"edtSecond"_s);
        QVERIFY(dialog);
        KeySpy spy(dialog->edtSecond);

        typeKey(key);

        QCOMPARE(dialog->focusName(), focus);
        QCOMPARE(spy.keys, QStringList{received});
        // The release of a key taken over is swallowed too; Tab's own goes to the next field.
        QCOMPARE(spy.releases, focus == u"edtSecond"_s ? spy.keys : QStringList());
    }

    // A manager created inside another's lifetime: a key moves the focus one step,
    // not one per manager; each switch works while any manager has it on; after the
    // inner one, then the outer one, is gone, keys are back to normal.
    void nesting()
    {
        auto dialog = openAt(u"edtFirst"_s);
        QVERIFY(dialog);
        KeySpy spy(dialog->edtFirst);
        spy.watch(dialog->edtSecond);
        spy.watch(dialog->edtThird);

        auto outer = std::make_unique<EnterKeyNavigation>(true, false);
        auto inner = std::make_unique<EnterKeyNavigation>(true, true);
        const struct
        {
            int managers;
            int key;
            QString focus;
            QString received;
        } steps[] = {
            {2, Qt::Key_Return, u"edtSecond"_s, u"Tab"_s},       {2, Qt::Key_Down, u"edtThird"_s, u"Tab"_s},
            {2, Qt::Key_Up, u"edtSecond"_s, u"Shift+Backtab"_s}, {1, Qt::Key_Return, u"edtThird"_s, u"Tab"_s},
            {1, Qt::Key_Down, u"edtThird"_s, u"Down"_s}, // the outer manager leaves the arrows alone
            {0, Qt::Key_Return, u"edtThird"_s, u"Return"_s},
        };
        for (const auto& step : steps) {
            if (step.managers < 2)
                inner.reset();
            if (step.managers < 1)
                outer.reset();
            spy.keys.clear();

            typeKey(step.key);

            QCOMPARE(dialog->focusName(), step.focus);
            QCOMPARE(spy.keys, QStringList{step.received});
        }
        QCOMPARE(dialog->returns.value(dialog->edtThird), 1);
    }

    void keysNormalAfterManagerDestroyed_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Up") << int(Qt::Key_Up);
    }

    // Once the manager is gone, Enter and the arrows reach the fields in every
    // window: the one it lived with and a later one.
    void keysNormalAfterManagerDestroyed()
    {
        QFETCH(int, key);

        auto manager = std::make_unique<EnterKeyNavigation>(true, true);
        auto dialog = openAt(u"edtSecond"_s);
        QVERIFY(dialog);
        typeKey(Qt::Key_Return);
        QCOMPARE(dialog->focusName(), u"edtThird"_s); // working while it lives
        manager.reset();

        for (const bool later : {false, true}) {
            if (later) {
                dialog.reset();
                dialog = openAt(u"edtSecond"_s);
                QVERIFY(dialog);
            } else {
                dialog->edtSecond->setFocus(Qt::OtherFocusReason);
            }
            KeySpy spy(dialog->edtSecond);

            typeKey(key);

            QCOMPARE(dialog->focusName(), u"edtSecond"_s);
            QCOMPARE(spy.keys, QStringList{keyText(key, Qt::NoModifier)});
            QCOMPARE(dialog->returns.value(dialog->edtSecond), key == Qt::Key_Return ? 1 : 0);
        }
    }
};

QTEST_MAIN(TestAppManager)
#include "tst_enter_key_navigation.moc"
