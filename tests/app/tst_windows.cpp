// Every window of the client on a small screen and for a screen reader: the
// smallest size each window allows fits a 1024×600 screen (less the taskbar and the
// title bar), nothing that matters is cut off at that size, and every field, list
// and sum carries a name.
#include "centers/CenterRegistrationDialog.h"
#include "centers/PasswordChangeDialog.h"
#include "entries/BatchEntryDialog.h"
#include "entries/CategoryPicker.h"
#include "entries/EarlierAthletePicker.h"
#include "entries/EntryDialog.h"
#include "entries/EventPicker.h"
#include "entries/WeightClassPicker.h"
#include "help/HelpWindow.h"
#include "support/EntryWindowFixture.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"

#include <QHeaderView>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// A 1024×600 screen less a taskbar of 40 and a title bar of 32 pixels.
const QSize kSmallScreen(1024, 600 - 40 - 32);

// One window of the client, made as its opener makes it and shown.
struct Window
{
    std::unique_ptr<LoginFixture> login;
    std::unique_ptr<EntryWindowFixture> main;
    std::unique_ptr<QWidget> owned;
    QWidget* widget = nullptr;

    explicit Window(const QString& which)
    {
        if (which == u"sign-in"_s) {
            login = std::make_unique<LoginFixture>();
            auto w = login->openWindow();
            widget = w.get();
            owned = std::move(w);
            return;
        }
        main = std::make_unique<EntryWindowFixture>();
        if (which == u"entry window"_s) {
            widget = &main->show();
            main->openEntryPage();
            main->entries()->focusRow(4); // a team entry: the member area in use
            return;
        }
        main->competitionData.open(main->settings);
        main->session.activeCompetitionId = 2;
        CompetitionData& data = main->competitionData;
        if (which == u"registration"_s) {
            owned = std::make_unique<CenterRegistrationDialog>(data.connection());
        } else if (which == u"password change"_s) {
            owned = std::make_unique<PasswordChangeDialog>(data.connection(), main->session);
        } else if (which == u"entry dialog"_s) {
            owned = std::make_unique<EntryDialog>(data);
        } else if (which == u"event picker"_s) {
            auto picker = std::make_unique<EventPicker>(data);
            picker->load();
            owned = std::move(picker);
        } else if (which == u"category picker"_s) {
            auto picker = std::make_unique<CategoryPicker>(data);
            picker->JONGMOK_ID = 1;
            picker->load();
            owned = std::move(picker);
        } else if (which == u"weight picker"_s) {
            auto picker = std::make_unique<WeightClassPicker>(data);
            picker->CATEGORY_ID = 15;
            picker->load();
            owned = std::move(picker);
        } else if (which == u"batch dialog"_s) {
            auto batch = std::make_unique<BatchEntryDialog>(data);
            batch->load();
            owned = std::move(batch);
        } else if (which == u"member picker"_s) {
            auto picker = std::make_unique<EarlierAthletePicker>(data);
            picker->load();
            owned = std::move(picker);
        } else if (which == u"help"_s) {
            owned = std::make_unique<HelpWindow>();
        }
        widget = owned.get();
        if (widget)
            widget->show();
    }
};

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

    static void addWindows()
    {
        QTest::addColumn<QString>("which");
        for (const QString& which : {u"sign-in"_s, u"registration"_s, u"password change"_s, u"entry window"_s,
                                     u"entry dialog"_s, u"event picker"_s, u"category picker"_s,
                                     u"weight picker"_s, u"batch dialog"_s, u"member picker"_s, u"help"_s})
            QTest::newRow(qPrintable(which)) << which;
    }

private slots:

    // The window shrunk as far as it lets itself fits the small screen, and at the
    // size it then takes nothing is cut off.
    void fitsSmallScreen_data() { addWindows(); }
    void fitsSmallScreen()
    {
        QFETCH(QString, which);
        MessageRecorder messages;
        Window w(which);
        QVERIFY(w.widget);
        w.widget->resize(1, 1);
        QCoreApplication::processEvents();
        const QSize least = w.widget->size();
        QVERIFY2(least.width() <= kSmallScreen.width() && least.height() <= kSmallScreen.height(),
                 qPrintable(u"%1×%2"_s.arg(least.width()).arg(least.height())));

        w.widget->resize(kSmallScreen);
        QCoreApplication::processEvents();
        const QStringList cut = cutOffCaptions(w.widget);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
        if (w.main && w.main->window) {
            // The fee column and its sum stay in sight, and so does the status bar.
            DataGrid* grid = w.main->entries();
            auto* view = grid->findChild<QTableView*>();
            const int fee = grid->model()->columnOf(u"ATT_PRICE"_s);
            const QHeaderView* header = view->horizontalHeader();
            QVERIFY(header->sectionViewportPosition(fee) >= 0);
            QVERIFY2(header->sectionViewportPosition(fee) + header->sectionSize(fee) <=
                         view->viewport()->width(),
                     "the fee column is cut off");
            QVERIFY(w.main->find<QLabel>("lblUnpaid")->isVisible());
            QVERIFY(w.main->window->statusBar()->isVisible());
        }
        QCOMPARE(messages.texts(), QStringList());
    }

    // Every field a screen reader reaches has a name.
    void named_data() { addWindows(); }
    void named()
    {
        QFETCH(QString, which);
        MessageRecorder messages;
        Window w(which);
        QVERIFY(w.widget);
        QCOMPARE(fieldsWithoutOwnName(w.widget), QStringList());
        if (w.main && w.main->window) {
            // The sums under the list say what they sum.
            for (const char* sum : {"footer_ATT_PRICE", "footer_ATHLETE_CNT"}) {
                const QString name = w.main->find<QLabel>(sum)->accessibleName();
                QVERIFY2(name.contains(u"합계"_s), qPrintable(name));
            }
        }
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
