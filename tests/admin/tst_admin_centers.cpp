// The console's "도장" and "변경기록" pages, driven as a user drives them against
// fresh demo databases: centers found by the search box, approved and suspended
// after a question that says what it does (a suspended center cannot sign in), a
// password reset shown once and working at once, and the changes listed in the
// audit, newest first.
#include "AdminFixture.h"
#include "admin/TemporaryPasswordDialog.h"
#include "support/DialogDriver.h"
#include "support/MessageRecorder.h"
#include "ui/DataGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// The text a suspended center gets back when it signs in. centerSignIn returns the server's
// refusal word for word, so marks compares against this string whenever signsIn is false.
const QString kSuspended = u"협회에서 이 도장의 사용을 중지했습니다. 협회에 문의하세요."_s;

// Adds the 도장 page's grid to AdminFixture, plus helpers that act as a user and as a center. open
// must run before focus or click, because centers stays null until then.
struct CenterFixture : AdminFixture
{
    DataGrid* centers = nullptr;

    // Each test calls this once, after any arranged SQL has run, so the grid loads the rows as
    // they already stand.
    void open()
    {
        show();
        openPage(u"도장"_s);
        // The grid is looked up only once the page has been opened by its tab title.
        centers = find<DataGrid>("gridCenters");
    }

    // Moves the grid's focus to the row whose CENTER_NAME matches. If no row matches, QVERIFY
    // records a failure but returns only from this helper, so the caller's later steps still run.
    void focus(const QString& centerName) { QVERIFY(centers->locate(u"CENTER_NAME"_s, centerName)); }

    // Clicks a named push button with the left mouse button, as a user does.
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }

    // A center's sign-in on a connection of its own, as the centers' program makes
    // it: the center's ID, or the server's refusal.
    QString centerSignIn(const QString& email, const QString& password)
    {
        // Uses a separate connection under its own name, opened on the same competition database
        // file. The sign-in therefore reaches the server's procedure as a center's program would,
        // not through the owner connection.
        Connection center(u"center"_s);
        center.open(embedded(dbs.competitionPath(u"gyeonggi"_s)));
        try {
            // The result has three possible forms. A wrong password yields no row ("no row"), a
            // good one yields the center's ID as text, and a refusal thrown as DbError yields its
            // message, which is how a suspension shows.
            const RowSet row = center.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                                      {{u"E_MAIL"_s, email}, {u"L_PASS"_s, password}});
            return row.isEmpty() ? u"no row"_s : QString::number(row.integer(u"ID"_s));
        } catch (const DbError& e) {
            return e.message();
        }
    }

    // Reads one integer column of one center through the owner connection. The column name is
    // pasted into the SQL text rather than bound, so callers pass only known columns such as
    // APPROVED or CENTER_STATUS.
    qint64 field(const QString& name, int center)
    {
        return owner(u"select %1 as v from registed_center where id = :ID"_s.arg(name), {{u"ID"_s, center}})
            .integer(u"V"_s);
    }
};

} // namespace

// Each slot builds its own CenterFixture, so every test starts from fresh demo databases and a
// mark made in one test is not seen by another.
class TestAdminCenters : public QObject
{
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // These are the three demo centers. The area row expects all of them, because every demo
        // center lies in that area.
        const QStringList all{u"수원한울태권도장"_s, u"용인제일태권도장"_s, u"성남청룡태권도장"_s};
        QTest::newRow("nothing typed") << QString() << all;
        QTest::newRow("center name") << u"제일"_s << QStringList{u"용인제일태권도장"_s};
        QTest::newRow("director") << u"박준호"_s << QStringList{u"성남청룡태권도장"_s};
        // Upper-case input still finds the center by its lower-case e-mail, which shows that the
        // search ignores case.
        QTest::newRow("e-mail, any case") << u"SUWON.HANUL"_s << QStringList{u"수원한울태권도장"_s};
        QTest::newRow("area") << u"경기도"_s << all;
        // Text that matches no field of any center leaves the grid empty.
        QTest::newRow("nobody") << u"부산"_s << QStringList();
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        CenterFixture f;
        MessageRecorder messages;
        f.open();
        // The grid is read straight after the text is replaced, so the filter must take effect as
        // the box changes, with no extra step.
        replaceText(f.find<QLineEdit>("edtSearch"), typed);
        QStringList names;
        for (int r = 0; r < f.centers->rowCount(); ++r)
            names.append(f.centers->model()->displayText(r, f.centers->model()->columnOf(u"CENTER_NAME"_s)));
        // Both lists are sorted because only which centers are listed is tested, not their order.
        names.sort();
        listed.sort();
        QCOMPARE(names, listed);
        QCOMPARE(messages.texts(), QStringList());
    }

    // Each mark of a center, asked first in words that say what it does: approval
    // is the association's mark only (the center signs in either way), a suspended
    // center cannot sign in (and the others go on). Answered no, nothing changes.
    void marks_data()
    {
        // Each row flips one field of one center from 1 - value to value, and names the button
        // that does it and the text that button shows afterwards.
        QTest::addColumn<QString>("center");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("arranged"); // SQL run before the window opens, or empty
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("signsIn");
        QTest::addColumn<QString>("buttonAfter");
        // The question is compared in full, so any change to the page's wording has to be made
        // here too.
        QTest::newRow("approved")
            << u"성남청룡태권도장"_s << u"seongnam.cr@demo.kr"_s << u"cheong2026"_s << QString()
            << QByteArray("btnApprove") << u"APPROVED"_s << 1
            << u"\"성남청룡태권도장\"을(를) 승인할까요? 승인은 협회가 확인했다는 표시일 뿐이며, "
               u"도장의 로그인과 참가신청은 승인과 관계없이 됩니다."_s
            << true << u"승인 취소"_s;
        QTest::newRow("approval taken back")
            << u"수원한울태권도장"_s << u"suwon.hanul@demo.kr"_s << u"hanul2026"_s << QString()
            << QByteArray("btnApprove") << u"APPROVED"_s << 0
            << u"\"수원한울태권도장\"의 승인을 취소할까요? 승인은 협회가 확인했다는 표시일 뿐이어서, "
               u"취소해도 도장은 "
               u"지금처럼 로그인하고 참가신청을 할 수 있습니다."_s
            << true << u"승인"_s;
        QTest::newRow("suspended")
            << u"용인제일태권도장"_s << u"yongin.jeil@demo.kr"_s << u"jeil2026"_s << QString()
            << QByteArray("btnSuspend") << u"CENTER_STATUS"_s << 1
            << u"\"용인제일태권도장\"의 사용을 중지할까요? 중지하면 이 도장은 로그인할 수 없고, "
               u"지금 로그인해 있는 도장 프로그램도 바로 쓸 수 없게 됩니다. 이미 한 참가신청은 "
               u"그대로 남습니다."_s
            << false << u"사용 재개"_s;
        // The arranged update suspends center 2 first, so the button lifts a suspension. Without
        // it, the starting-state check in marks would fail.
        QTest::newRow("suspension lifted")
            << u"용인제일태권도장"_s << u"yongin.jeil@demo.kr"_s << u"jeil2026"_s
            << u"update registed_center set center_status = 1 where id = 2"_s << QByteArray("btnSuspend")
            << u"CENTER_STATUS"_s << 0
            << u"\"용인제일태권도장\"의 사용을 다시 허용할까요? 도장이 다시 로그인하고 참가신청을 할 수 있게 "
               u"됩니다."_s
            << true << u"사용 중지"_s;
    }
    void marks()
    {
        QFETCH(QString, center);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, arranged);
        QFETCH(QByteArray, button);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QString, question);
        QFETCH(bool, signsIn);
        QFETCH(QString, buttonAfter);
        CenterFixture f;
        MessageRecorder messages;
        // The arranged SQL runs before open, so the grid is loaded with the row already changed.
        if (!arranged.isEmpty())
            f.owner(arranged);
        f.open();
        f.focus(center);
        // The ID is taken from the focused grid row, and is later compared with what the center's
        // sign-in returns.
        const int id = int(f.centers->integer(u"ID"_s));
        const qint64 before = f.field(field, id);
        // Checks that the starting state is the opposite of the target. For example, a value of 1
        // needs 0 stored.
        QCOMPARE(before, qint64(1 - value));
        // The first click is answered no and must leave the stored field as it was. The second
        // click is answered yes.
        messages.setNextAnswer(false);
        f.click(button.constData());
        QCOMPARE(f.field(field, id), before);
        messages.setNextAnswer(true);
        f.click(button.constData());
        // Both clicks asked the same question, so it is recorded twice.
        QCOMPARE(messages.texts(), (QStringList{question, question}));
        QCOMPARE(f.field(field, id), qint64(value));
        // The grid row shows the new value without the page being reopened.
        QCOMPARE(f.centers->integer(field), qint64(value));
        // The button now names the opposite action of the one just done.
        QCOMPARE(f.find<QPushButton>(button.constData())->text(), buttonAfter);
        // The center signs in with its usual password. A suspended center gets kSuspended instead
        // of its ID.
        QCOMPARE(f.centerSignIn(email, password), signsIn ? QString::number(id) : kSuspended);
        // The other centers go on.
        const bool suwon = email == u"suwon.hanul@demo.kr"_s;
        // A different center must still sign in. Center 3 is used when the tested center is center
        // 1, otherwise center 1, each expected to return its own ID.
        QCOMPARE(f.centerSignIn(suwon ? u"seongnam.cr@demo.kr"_s : u"suwon.hanul@demo.kr"_s,
                                suwon ? u"cheong2026"_s : u"hanul2026"_s),
                 suwon ? u"3"_s : u"1"_s);
    }

    void passwordReset()
    {
        CenterFixture f;
        MessageRecorder messages;
        f.open();
        f.focus(u"수원한울태권도장"_s);
        QString shown;
        // The handler is set up before the click that shows the dialog. It reads the read-only
        // box, checks that the copy button puts the same text on the clipboard, then closes the
        // dialog. The returned object is kept in read for the length of the test.
        const auto read = whenShown<TemporaryPasswordDialog>([&](TemporaryPasswordDialog* d) {
            auto* box = control<QLineEdit>(d, "edtTempPassword");
            QVERIFY(box && box->isReadOnly());
            shown = box->text();
            QTest::mouseClick(control<QPushButton>(d, "btnCopy"), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), shown);
            QTest::mouseClick(control<QPushButton>(d, "btnClose"), Qt::LeftButton);
        });
        f.click("btnResetPassword");
        // The only message is the confirmation. The new password appears only in the dialog.
        QCOMPARE(messages.count(), 1);
        QVERIFY(
            messages.last().startsWith(u"\"수원한울태권도장\"의 비밀번호를 새 임시 비밀번호로 바꿀까요?"_s));
        // The shown password has at least eight characters.
        QVERIFY(shown.size() >= 8);
        // The old password now finds no row, while the shown one signs in as center 1 straight
        // away.
        QCOMPARE(f.centerSignIn(u"suwon.hanul@demo.kr"_s, u"hanul2026"_s), u"no row"_s);
        QCOMPARE(f.centerSignIn(u"suwon.hanul@demo.kr"_s, shown), u"1"_s);
        // Only its hash is stored.
        QVERIFY(f.owner(u"select login_pass from registed_center where id = 1"_s)
                    .text(u"LOGIN_PASS"_s)
                    .startsWith(u"$argon2id$"_s));
    }

    // Every change above is in the audit, newest first, its full detail below the list.
    void auditShowsTheChanges()
    {
        CenterFixture f;
        MessageRecorder messages;
        f.open();
        f.focus(u"용인제일태권도장"_s);
        // No answer is set on the recorder here, yet the audit lists both changes. So the
        // recorder's default answer lets each confirmed action through.
        f.click("btnSuspend");
        f.focus(u"성남청룡태권도장"_s);
        f.click("btnApprove");
        f.openPage(u"변경기록"_s);
        auto* audit = f.find<DataGrid>("gridAudit");
        const auto row = [audit](int r) {
            return QStringList{audit->rows().text(r, u"ACTION"_s), audit->rows().text(r, u"SUBJECT"_s),
                               audit->rows().text(r, u"DETAIL"_s)};
        };
        // There are two audit rows, newest first: the approval made second is row 0. DETAIL holds
        // the field before and after the change.
        QCOMPARE(audit->rowCount(), 2);
        QCOMPARE(row(0), (QStringList{u"도장 승인"_s, u"도장 3"_s, u"이전: 승인=0 / 이후: 승인=1"_s}));
        QCOMPARE(row(1),
                 (QStringList{u"도장 사용 중지"_s, u"도장 2"_s, u"이전: 사용 중지=0 / 이후: 사용 중지=1"_s}));
        // The length of 19 is the length of the timestamp format named in the trailing comment.
        QCOMPARE(audit->displayText(u"AT"_s).size(), qsizetype(19)); // yyyy-MM-dd HH:mm:ss
        // The detail box holds row 0's DETAIL, so the newest row is focused when the page opens.
        QCOMPARE(f.find<QPlainTextEdit>("memDetail")->toPlainText(), audit->rows().text(0, u"DETAIL"_s));
        // A further change shows when the page is opened again.
        f.openPage(u"도장"_s);
        // Center 3 is still focused, so approve now takes its approval back, and the new row 0
        // reads from 1 to 0.
        f.click("btnApprove");
        f.openPage(u"변경기록"_s);
        QCOMPARE(audit->rowCount(), 3);
        QCOMPARE(row(0), (QStringList{u"도장 승인"_s, u"도장 3"_s, u"이전: 승인=1 / 이후: 승인=0"_s}));
        // There are three confirmations in all, one for each change.
        QCOMPARE(messages.count(), 3);
    }
};

QTEST_MAIN(TestAdminCenters)
#include "tst_admin_centers.moc"
