// The windows during a database call: painted, deaf to the user's clicks and keys
// (then and later), no handler run in the middle; after a second a busy line whose
// "취소" stops the call with a sentence saying so.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabases.h"
#include "ui/CallWait.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// A call that runs until it is stopped.
const QString kEndless =
    u"execute block returns (n bigint) as begin n = 0; while (n < 9000000000) do n = n + 1; suspend; end"_s;

class PaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    std::atomic<bool>* during = nullptr;
    int paintsDuring = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (during && during->load())
            ++paintsDuring;
    }
};

// A click as the window system delivers one, and a typed letter, posted from any thread.
void postClick(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void postKey(QWidget* widget)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, u"a"_s));
}

} // namespace

class TestCallWait : public QObject
{
    Q_OBJECT

    struct Window
    {
        QWidget top;
        QPushButton* save = new QPushButton(u"저장"_s, &top);
        QLineEdit* edit = new QLineEdit(&top);
        PaintCounter* painted = new PaintCounter(&top);
        int saves = 0;

        Window()
        {
            top.resize(480, 320);
            save->setGeometry(10, 10, 100, 30);
            edit->setGeometry(10, 50, 200, 30);
            painted->setGeometry(10, 90, 200, 100);
            QObject::connect(save, &QPushButton::clicked, save, [this] { ++saves; });
            top.show();
        }
    };

private slots:
    void slowCallStoppedByUser()
    {
        ConnectedCopy db;
        CallWait wait;
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        std::atomic<bool> during{false};
        w.painted->during = &during;
        int ticks = 0;
        int ticksDuring = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            if (during)
                ++ticksDuring;
        });
        timer.start(20);

        std::atomic<bool> busyShown{false};
        std::atomic<bool> stop{false};
        std::thread user([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // The director clicks "저장" again and types, and the window is uncovered.
            postClick(w.save);
            postKey(w.edit);
            QMetaObject::invokeMethod(
                w.painted, [&] { w.painted->update(); }, Qt::QueuedConnection);
            // Then presses the busy line's "취소" once it shows (generous: a busy machine).
            for (int i = 0; i < 300 && !busyShown && !stop; ++i) {
                QMetaObject::invokeMethod(
                    &w.top,
                    [&] {
                        if (QPushButton* cancel = CallWait::busyCancelButton(); cancel && !busyShown) {
                            busyShown = true;
                            postClick(cancel);
                        }
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        QString message;
        bool cancelled = false;
        during = true;
        try {
            db.client.statement(kEndless);
        } catch (const DbError& e) {
            message = e.message();
            cancelled = e.cancelled();
        }
        during = false;
        stop = true;
        user.join();
        QTest::qWait(300); // whatever was held back would come now

        QVERIFY(busyShown);
        QVERIFY(cancelled);
        QCOMPARE(message, u"취소를 눌러 작업을 멈췄으며, 그 전까지 저장된 내용은 그대로 남아 있습니다."_s);
        QCOMPARE(w.saves, 0);
        QCOMPARE(w.edit->text(), QString());
        QVERIFY(w.painted->paintsDuring > 0);
        QCOMPARE(ticksDuring, 0);
        QVERIFY(ticks > 0);
        QCOMPARE(CallWait::busyCancelButton(), nullptr);
        // The connection goes on.
        QCOMPARE(db.client.statement(u"select 1 as one from rdb$database"_s).integer(u"ONE"_s), 1);
    }

    // A quick call: what the user did while it ran is dropped at its end too, not
    // delivered after it (a save clicked twice saves once).
    void quickCallDropsInput()
    {
        ConnectedCopy db;
        CallWait wait;
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        postClick(w.save);
        postKey(w.edit);
        QCOMPARE(db.client.statement(u"select 1 as one from rdb$database"_s).integer(u"ONE"_s), 1);
        QTest::qWait(200);
        QCOMPARE(w.saves, 0);
        QCOMPARE(w.edit->text(), QString());
        // Outside a call the same click goes through.
        postClick(w.save);
        QTRY_COMPARE(w.saves, 1);
    }
};

QTEST_MAIN(TestCallWait)
#include "tst_call_wait.moc"
