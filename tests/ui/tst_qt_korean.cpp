// Qt's own texts in Korean, loaded the way both programs load them at start-up:
// the buttons of the program's real message boxes and a text box's context menu.
#include "support/DialogDriver.h"
#include "ui/Messages.h"
#include "ui/QtKorean.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A button's caption as the user reads it: without its access key ("예(&Y)" reads "예").
QString shownText(QString text)
{
    // Removes either a parenthesised access key such as "(&Y)" or a bare "&", then trims, so
    // "예(&Y)" becomes "예".
    static const QRegularExpression accessKey(u"\\(&.\\)|&"_s);
    return text.remove(accessKey).trimmed();
}

} // namespace

class TestQtKorean : public QObject
{
    Q_OBJECT

private slots:
    // Installed once before any test function runs, so every box and menu below is built with the
    // Korean texts already loaded.
    void initTestCase() { QVERIFY(installQtKorean()); }

    void installedOnce()
    {
        // A second call must still report success.
        QVERIFY(installQtKorean());
        // Exactly one QTranslator child of the application after the repeated call, so installing
        // twice does not stack a second translator.
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
    }

    // A real box of ui/Messages, no recorder: its buttons read Korean, and pressing
    // one answers the question as its caption says.
    void confirmationButtons_data()
    {
        // kind picks which Messages call runs, press is the caption to click, captions is every
        // caption the box must show, and answer is the value that call must return.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes/no, yes") << u"yesNo"_s << u"예"_s << QStringList{u"예"_s, u"아니요"_s} << true;
        QTest::newRow("yes/no, no") << u"yesNo"_s << u"아니요"_s << QStringList{u"예"_s, u"아니요"_s}
                                    << false;
        QTest::newRow("ok/cancel, ok")
            << u"okCancel"_s << u"확인"_s << QStringList{u"확인"_s, u"취소"_s} << true;
        QTest::newRow("ok/cancel, cancel")
            << u"okCancel"_s << u"취소"_s << QStringList{u"확인"_s, u"취소"_s} << false;
    }
    void confirmationButtons()
    {
        QFETCH(QString, kind);
        QFETCH(QString, press);
        QFETCH(QStringList, captions);
        QFETCH(bool, answer);
        Messages::setHandler({});

        QStringList seen;
        bool pressed = false;
        // The callback runs when the box appears: it records each button's caption and clicks the
        // one matching press, so the call below gets its answer from a real click.
        auto watch = whenShown<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                seen << shownText(button->text());
                if (shownText(button->text()) == press) {
                    button->click();
                    pressed = true;
                }
            }
        });
        const bool result = kind == u"yesNo"_s
                                ? Messages::confirm(nullptr, u"저장할까요?"_s)
                                : Messages::confirmOkCancel(nullptr, u"자료삭제"_s, u"삭제합니다."_s);
        // Both lists are sorted so the check does not depend on the order in which the box lists
        // its buttons.
        seen.sort();
        captions.sort();
        QCOMPARE(seen, captions);
        // Without this check, a row whose caption never matched could still pass.
        QVERIFY(pressed);
        QCOMPARE(result, answer);
    }

    void informationButton()
    {
        Messages::setHandler({});
        QStringList seen;
        auto watch = whenShown<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons())
                seen << shownText(button->text());
            // No caption is looked for here, so the box is accepted directly to let information()
            // return.
            box->accept();
        });
        Messages::information(nullptr, u"저장되었습니다."_s);
        QCOMPARE(seen, QStringList{u"확인"_s});
    }

    void textBoxContextMenu()
    {
        QLineEdit box(u"김민수"_s);
        // The menu returned by createStandardContextMenu belongs to the caller, hence the
        // unique_ptr.
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                actions << shownText(action->text()).section(u'\t', 0, 0);
        QVERIFY2(actions.contains(u"복사"_s), qPrintable(actions.join(u", "_s)));
        QVERIFY2(actions.contains(u"붙여넣기"_s), qPrintable(actions.join(u", "_s)));
    }
};

QTEST_MAIN(TestQtKorean)
#include "tst_qt_korean.moc"
