// The help window: opened from the entry window, its pages, counter and buttons.
#include "help/HelpWindow.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// Holds what the navigation shows at one moment: the counter text and whether each of the four
// buttons is enabled. The defaulted == compares every field, so one literal in navigation pins
// down the whole state.
struct State
{
    QString counter;
    // stateOf fills these in the order btnFirst, btnPrev, btnNext, btnEnd. The State{...} literals
    // in navigation depend on that order.
    bool first, prev, next, end;
    bool operator==(const State&) const = default;
};

// Streams a State as its counter followed by the four flags, in field order.
QDebug operator<<(QDebug d, const State& s)
{
    return d << s.counter << s.first << s.prev << s.next << s.end;
}

// Looks up each control by its object name under the given widget. This lets fromMainWindow read
// windows it finds as children of the entry window, as well as ones made by shownHelp.
State stateOf(QWidget* help)
{
    return {control<QLabel>(help, "lblPageNumber")->text(),
            control<QPushButton>(help, "btnFirst")->isEnabled(),
            control<QPushButton>(help, "btnPrev")->isEnabled(),
            control<QPushButton>(help, "btnNext")->isEnabled(),
            control<QPushButton>(help, "btnEnd")->isEnabled()};
}

// Sends a real left mouse click. navigation presses buttons that should be disabled (btnPrev at
// 1/6, btnNext at 6/6) and expects the state to stay the same.
void press(QWidget* help, const char* button)
{
    QTest::mouseClick(control<QPushButton>(help, button), Qt::LeftButton);
}

// subPage() is the inner page stack of the current outer tab; navigation checks its objectName.
// The shown page must hold a child label named lblTitle.
QString pageTitle(HelpWindow* help)
{
    return help->subPage()->currentWidget()->findChild<QLabel*>(u"lblTitle"_s)->text();
}

// Makes a parentless help window for each test, owned by the returned pointer, so no state carries
// over between tests.
std::unique_ptr<HelpWindow> shownHelp()
{
    auto help = std::make_unique<HelpWindow>();
    help->show();
    // Waiting until the window is exposed gives it a real size before geometry, scroll ranges or
    // label sizes are read.
    if (!QTest::qWaitForWindowExposed(help.get()))
        QTest::qFail("the help window was not shown", __FILE__, __LINE__);
    return help;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    // As large as its pages asks, each page is seen whole; smaller, the page scrolls
    // and its pictures keep their own size.
    void pagesScroll_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrolls");
        // An invalid QSize stands for "use the window's own sizeHint" in pagesScroll.
        QTest::newRow("as large as asked") << QSize() << false;
        QTest::newRow("a small screen") << QSize(900, 420) << true;
    }
    void pagesScroll()
    {
        QFETCH(QSize, size);
        QFETCH(bool, scrolls);
        auto help = shownHelp();
        // Resizes to the row's size, or to sizeHint when the size is invalid.
        help->resize(size.isValid() ? size : help->sizeHint());
        // Lets the layouts apply the resize before any scroll bar range is read.
        QCoreApplication::processEvents();
        if (size.isValid())
            QCOMPARE(help->size(), size);
        int scrolled = 0; // pages that scroll
        // btnFirst then five btnNext visit every page of the first tab, 1/6 through 6/6, so every
        // page is checked.
        for (const char* button : {"btnFirst", "btnNext", "btnNext", "btnNext", "btnNext", "btnNext"}) {
            press(help.get(), button);
            auto* scroll = qobject_cast<QScrollArea*>(help->subPage()->currentWidget());
            QVERIFY(scroll);
            // Scrolled to its end, the page's last line comes in sight.
            QCOMPARE(scroll->verticalScrollBar()->maximum(),
                     qMax(0, scroll->widget()->minimumSizeHint().height() - scroll->viewport()->height()));
            scrolled += scroll->verticalScrollBar()->maximum() > 0 ? 1 : 0;
            // A page never scrolls sideways: its width always fits the viewport.
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            for (QLabel* label : scroll->widget()->findChildren<QLabel*>()) {
                // Labels that carry a "picture" property show a screenshot. Such a label must be
                // exactly its pixmap's size, never scaled.
                if (!label->property("picture").isNull())
                    QCOMPARE(label->size(), label->pixmap().size());
            }
        }
        // At sizeHint no page may scroll; at 900x420 at least one page must.
        QCOMPARE(scrolled > 0, scrolls);
        // The buttons stay centred under the pages.
        const QWidget* nav = control<QWidget>(help.get(), "pnlNav");
        // Allows one pixel because halving an odd width truncates.
        QVERIFY(qAbs(nav->geometry().center().x() - nav->parentWidget()->width() / 2) <= 1);
    }

    void layout()
    {
        auto help = shownHelp();
        QCOMPARE(help->windowTitle(), u"도움말"_s);
        auto* tabs = control<QTabWidget>(help.get(), "pages");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), u"선수등록(개인)"_s);
        QCOMPARE(tabs->tabText(1), u"선수등록(단체)"_s);
        QCOMPARE(tabs->currentIndex(), 0);

        // Every page's bold header title, in order; the inner tabs hidden.
        const QStringList individual{u"개인전 선수등록"_s,          u"개인전 선수등록"_s,
                                     u"개인전 선수등록>종목선택"_s, u"개인전 선수등록>학년부선택"_s,
                                     u"개인전 선수등록>체급선택"_s, u"개인전 선수등록>선수수정"_s};
        const QStringList team{u"단체전 선수등록"_s, u"단체전 선수등록>선수수정"_s};
        const QList<std::pair<const char*, QStringList>> sequences{{"pcIndividual", individual},
                                                                   {"pcTeam", team}};
        QSet<QString> pictures;
        int places = 0;
        for (const auto& [name, titles] : sequences) {
            auto* pages = control<QTabWidget>(help.get(), name);
            // The inner tab bars are hidden, so the navigation buttons are the only way between
            // pages.
            QVERIFY(pages->tabBar()->isHidden());
            // The page counts, 6 and 2, are the denominators that navigation expects in the
            // counter.
            QCOMPARE(pages->count(), titles.size());
            for (int i = 0; i < pages->count(); ++i) {
                auto* title = pages->widget(i)->findChild<QLabel*>(u"lblTitle"_s);
                QCOMPARE(title->text(), titles.at(i));
                QVERIFY(title->font().bold());
                for (QLabel* label : pages->widget(i)->findChildren<QLabel*>()) {
                    if (label->property("picture").isNull())
                        continue;
                    ++places;
                    pictures.insert(label->property("picture").toString());
                    QVERIFY2(!label->pixmap().isNull(), qPrintable(label->property("picture").toString()));
                    QCOMPARE(label->size(), label->pixmap().size()); // at its own size
                }
            }
        }
        // Nine picture places but seven distinct files, since the set drops repeats: two places
        // reuse a picture shown elsewhere.
        QCOMPARE(places, 9);
        QCOMPARE(pictures.size(), 7);
        const QList<std::pair<QString, QSize>> sizes{
            {u"main-entry-add.png"_s, {512, 124}},  {u"main-entry-edit.png"_s, {512, 124}},
            {u"entry-dialog.png"_s, {436, 285}},    {u"picker-event.png"_s, {450, 302}},
            {u"picker-category.png"_s, {450, 302}}, {u"picker-weight.png"_s, {450, 302}},
            {u"team-members.png"_s, {729, 232}}};
        // The resource files have fixed sizes, so the label-size checks above and in pagesScroll
        // compare against these numbers.
        for (const auto& [file, size] : sizes)
            QCOMPARE(QPixmap(u":/help/"_s + file).size(), size);

        // Picture-only buttons: no text, a picture, a name and a tip.
        for (const char* name : {"btnFirst", "btnPrev", "btnNext", "btnEnd"}) {
            auto* button = control<QPushButton>(help.get(), name);
            QVERIFY2(button->text().isEmpty() && !button->icon().isNull(), name);
            QVERIFY2(!button->accessibleName().isEmpty() && !button->toolTip().isEmpty(), name);
        }

        // The button group centred in the bottom strip, halves truncated.
        auto* strip = control<QWidget>(help.get(), "pnlBottom");
        auto* group = control<QWidget>(help.get(), "pnlNav");
        // For example, a strip of 801 and a group of 300 give x = 400 - 150 = 250. The right gap
        // is 801 - 549 - 1 = 251, which is within the one-pixel check on the next line.
        QCOMPARE(group->x(), strip->width() / 2 - group->width() / 2);
        QVERIFY(qAbs(group->x() - (strip->width() - group->geometry().right() - 1)) <= 1);
        // Wider than four buttons because the counter label sits inside the group too.
        QVERIFY(group->width() > 4 * control<QPushButton>(help.get(), "btnFirst")->width());
        // Nothing cut off: the counter, the titles and the wrapped texts all fit.
        QCOMPARE(cutOffCaptions(strip), QStringList());
        for (const char* name : {"pcIndividual", "pcTeam"}) {
            auto* pages = control<QTabWidget>(help.get(), name);
            for (int i = 0; i < pages->count(); ++i) {
                for (QLabel* label : pages->widget(i)->findChildren<QLabel*>()) {
                    // Wrapped labels must be tall enough for their width. Unwrapped text labels
                    // must be wide enough for their text. Picture labels are skipped by the
                    // else-if.
                    if (label->wordWrap())
                        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                                 qPrintable(label->text()));
                    else if (label->pixmap().isNull())
                        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                                     label->contentsRect().width(),
                                 qPrintable(label->text()));
                }
            }
        }
    }

    // The counter and the buttons along both tabs, without wrap-around.
    void navigation()
    {
        auto help = shownHelp();
        QWidget* w = help.get();
        QCOMPARE(stateOf(w), (State{u"1/6"_s, false, false, true, true}));
        // Both presses hit disabled buttons at page 1; the check after them proves nothing moved.
        press(w, "btnPrev");
        press(w, "btnFirst");
        QCOMPARE(stateOf(w), (State{u"1/6"_s, false, false, true, true}));
        press(w, "btnNext");
        // On a middle page all four buttons are enabled.
        QCOMPARE(stateOf(w), (State{u"2/6"_s, true, true, true, true}));
        press(w, "btnEnd");
        QCOMPARE(stateOf(w), (State{u"6/6"_s, true, true, false, false}));
        QCOMPARE(pageTitle(help.get()), u"개인전 선수등록>선수수정"_s);
        // No wrap-around: btnNext at 6/6 stays on 6/6.
        press(w, "btnNext");
        QCOMPARE(stateOf(w), (State{u"6/6"_s, true, true, false, false}));
        press(w, "btnPrev");
        QCOMPARE(stateOf(w), (State{u"5/6"_s, true, true, true, true}));
        QCOMPARE(pageTitle(help.get()), u"개인전 선수등록>체급선택"_s);
        press(w, "btnFirst");
        QCOMPARE(stateOf(w), (State{u"1/6"_s, false, false, true, true}));

        // The team tab: two pages.
        auto* tabs = control<QTabWidget>(w, "pages");
        press(w, "btnNext");
        press(w, "btnNext");
        tabs->setCurrentIndex(1);
        QCOMPARE(stateOf(w), (State{u"1/2"_s, false, false, true, true}));
        QCOMPARE(pageTitle(help.get()), u"단체전 선수등록"_s);
        press(w, "btnNext");
        QCOMPARE(stateOf(w), (State{u"2/2"_s, true, true, false, false}));
        press(w, "btnEnd");
        QCOMPARE(stateOf(w), (State{u"2/2"_s, true, true, false, false}));

        // Back on the first tab it starts at page 1 again, not at page 3.
        tabs->setCurrentIndex(0);
        QCOMPARE(stateOf(w), (State{u"1/6"_s, false, false, true, true}));
        QCOMPARE(help->subPage()->objectName(), u"pcIndividual"_s);
    }

    // "도움말" opens a new window at every press, owned by the entry window and not
    // blocking it; each window moves only its own pages.
    void fromMainWindow()
    {
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        auto* button = f.find<QPushButton>("btnHelp");
        QCOMPARE(button->text(), u"도움말"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        // Both presses made separate HelpWindow children of the entry window, so each window is
        // distinct.
        const QList<HelpWindow*> windows = f.window->findChildren<HelpWindow*>();
        QCOMPARE(windows.size(), 2);
        for (HelpWindow* help : windows) {
            QVERIFY(help->isVisible());
            QVERIFY(!help->isModal());
            QCOMPARE(help->parentWidget(), f.window.get());
        }
        // No modal widget is active and the entry window stays enabled, so the help windows never
        // block it.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(f.window->isEnabled());

        // Moving one window's pages leaves the other's counter unchanged.
        press(windows[0], "btnEnd");
        QCOMPARE(stateOf(windows[0]).counter, u"6/6"_s);
        QCOMPARE(stateOf(windows[1]).counter, u"1/6"_s);
        press(windows[1], "btnNext");
        QCOMPARE(stateOf(windows[0]).counter, u"6/6"_s);
        QCOMPARE(stateOf(windows[1]).counter, u"2/6"_s);

        // A closed help window is gone; another press makes a fresh one at 1/6.
        windows[0]->close();
        // The closed window leaves the child list only once its deferred deletion runs; delivering
        // the posted DeferredDelete events makes that happen before the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.window->findChildren<HelpWindow*>().size(), 1);
        QTest::mouseClick(button, Qt::LeftButton);
        const QList<HelpWindow*> now = f.window->findChildren<HelpWindow*>();
        QCOMPARE(now.size(), 2);
        for (HelpWindow* help : now)
            QCOMPARE(stateOf(help).counter, help == windows[1] ? u"2/6"_s : u"1/6"_s);
        // The whole open, move, close and reopen sequence shows no message.
        QCOMPARE(messages.count(), 0);
    }
};

// Creates the application object the widgets need and runs each private slot with its _data rows.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
