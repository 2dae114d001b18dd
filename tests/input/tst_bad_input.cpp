// Bad input, one row per input, through the real windows on fresh demo databases:
// the sign-in window, the registration window, the password change, the entry
// dialog, the batch dialog's athlete list and the entry window's member list. Every row ends in the window's
// own sentence, the server's own sentence or the text stored exactly as typed; what was stored before stays
// as it was, and the window stays usable.
#include "centers/CenterRegistrationDialog.h"
#include "centers/PasswordChangeDialog.h"
#include "core/Clock.h"
#include "entries/BatchEntryDialog.h"
#include "entries/CategoryPicker.h"
#include "entries/EntryDialog.h"
#include "entries/EntryWindow.h"
#include "entries/EventPicker.h"
#include "entries/WeightClassPicker.h"
#include "login/SignInWindow.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/LoginFixture.h"
#include "support/MessageRecorder.h"
#include "ui/EditGrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

const QString kEmail = u"suwon.hanul@demo.kr"_s;
const QString kPassword = u"hanul2026"_s;
const QString kCheckSignIn = u"이메일 또는 비밀번호를 확인하세요."_s;
const QString kStored = u"(stored as typed)"_s;
// The server's refusal of a text with control characters or direction marks, after the value's name.
const QString kControlCharacters = u"에 탭, 줄바꿈 같은 제어 문자나 글자 방향 표시를 쓸 수 없습니다."_s;
const QString kServer = u"(the server says) "_s;

QString repeat(const QString& piece, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

const QString kEmoji = u"😀"_s; // one character, four bytes in UTF-8
const QString kSql = u"x'); delete from registed_center; --"_s;
const QString kQuotes = u"O'Brien \"태권\" `%_*"_s;

// Everything the competition database holds of centers and entries, as SYSDBA
// reads it: compared before and after a refused input.
QString snapshot(const QString& path)
{
    Connection admin(u"admin"_s);
    admin.open(embedded(path, u"SYSDBA"_s));
    QStringList out;
    for (const QString& sql : {u"select id, c_name, center_name, c_area, mobile, email, login_pass from "
                               u"registed_center order by id"_s,
                               u"select id, a_name, a_jumin, a_year, a_guid, att_price from applied_athlete "
                               u"order by id"_s}) {
        const RowSet rows = admin.statement(sql);
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << RowSet::toText(rows.value(r, c));
            out << cells.join(u'|');
        }
    }
    return out.join(u'\n');
}

// One entry was added under key with this name and number, and everything stored
// before (the snapshot `before`) is still there, unchanged.
void checkAddedEntry(const QString& path, const QString& before, const QString& key, const QString& name,
                     const QString& number)
{
    Connection admin(u"admin"_s);
    admin.open(embedded(path, u"SYSDBA"_s));
    const RowSet stored =
        admin.statement(u"select a_name, a_jumin from applied_athlete where a_guid = :k"_s, {{u"k"_s, key}});
    QCOMPARE(stored.rowCount(), 1);
    QCOMPARE(stored.text(u"A_NAME"_s), name);
    QCOMPARE(stored.text(u"A_JUMIN"_s), number);
    const QStringList after = snapshot(path).split(u'\n');
    for (const QString& line : before.split(u'\n'))
        QVERIFY2(after.contains(line), qPrintable(line));
    QCOMPARE(after.size(), before.split(u'\n').size() + 1);
}

// Pastes text into box as a user would (the box's validator has its say).
void paste(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

template <typename Picker> void choose(QPushButton* button, int row)
{
    auto watch = whenShown<Picker>([row](Picker* picker) {
        QVERIFY(picker->list()->focusRow(row));
        QTest::mouseClick(control<QPushButton>(picker, "btnSelect"), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* window = button->window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::setOverride({}); }

    // The sign-in window: nothing is ever stored; a text no center can have gets the
    // window's sentence, never the server's error.
    void signInWindow_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("id empty") << QString() << kPassword << u"로그인ID를 입력하세요."_s;
        QTest::newRow("password empty") << kEmail << QString() << u"패스워드를 입력하세요."_s;
        QTest::newRow("id only blanks") << u"   "_s << kPassword << kCheckSignIn;
        QTest::newRow("id at its length, 30")
            << repeat(u"a"_s, 20) + u"@demo.kr.x"_s << kPassword << kCheckSignIn;
        QTest::newRow("id one past, 31") << repeat(u"a"_s, 21) + u"@demo.kr.x"_s << kPassword << kCheckSignIn;
        QTest::newRow("id Korean at the length") << repeat(u"태"_s, 30) << kPassword << kCheckSignIn;
        QTest::newRow("id emoji") << kEmoji + u"@demo.kr"_s << kPassword << kCheckSignIn;
        QTest::newRow("id SQL") << u"' or '1'='1"_s << u"' or '1'='1"_s << kCheckSignIn;
        QTest::newRow("id with a tab") << kEmail + u"\t"_s << kPassword << kCheckSignIn;
        QTest::newRow("password with NUL") << kEmail << kPassword + QChar(u'\0') << kCheckSignIn;
        QTest::newRow("password one past, 21") << kEmail << repeat(u"p"_s, 21) << kCheckSignIn;
        QTest::newRow("password 21 emoji") << kEmail << repeat(kEmoji, 21) << kCheckSignIn;
    }
    void signInWindow()
    {
        QFETCH(QString, loginId);
        QFETCH(QString, password);
        QFETCH(QString, message);
        MessageRecorder messages;
        LoginFixture f;
        const QString before = snapshot(f.dbs.competitionPath(u"gyeonggi"_s));
        auto w = f.openWindow();
        QVERIFY(w);
        chooseAssociation(w.get(), kGyeonggi);
        control<QLineEdit>(w.get(), "edtLoginID")->setText(loginId);
        control<QLineEdit>(w.get(), "edtPass")->setText(password);
        QTest::mouseClick(control<QPushButton>(w.get(), "btnLogin"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(w->isVisible());
        QCOMPARE(f.session.centerId, 0);
        QVERIFY(!QFile::exists(f.iniPath()));
        QCOMPARE(snapshot(f.dbs.competitionPath(u"gyeonggi"_s)), before);
        // The window still signs in with the right values.
        signIn(w.get(), kEmail, kPassword);
        QCOMPARE(f.session.centerId, 1);
    }

    // The registration window, reached from the sign-in window: one box holds the
    // input, the others a valid registration; saved, it is stored exactly as typed,
    // or refused with the window's sentence and nothing stored.
    void registration_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // kStored: stored as typed
        QTest::newRow("center name empty") << u"CENTER_NAME"_s << QString() << u"도장명을 입력하세요."_s;
        QTest::newRow("center name only blanks") << u"CENTER_NAME"_s << u"   "_s << kStored;
        QTest::newRow("center name Korean at 50") << u"CENTER_NAME"_s << repeat(u"태"_s, 50) << kStored;
        QTest::newRow("center name 51")
            << u"CENTER_NAME"_s << repeat(u"태"_s, 51) << u"도장명은 50자 이내로 입력하세요."_s;
        QTest::newRow("center name quotes") << u"CENTER_NAME"_s << kQuotes << kStored;
        QTest::newRow("director 20 emoji") << u"C_NAME"_s << repeat(kEmoji, 20) << kStored;
        QTest::newRow("director 21") << u"C_NAME"_s << repeat(u"김"_s, 21)
                                     << u"관장명은 20자 이내로 입력하세요."_s;
        QTest::newRow("area SQL") << u"C_AREA"_s << u"'; drop table registed_center; --"_s.left(30)
                                  << kStored;
        QTest::newRow("area 31") << u"C_AREA"_s << repeat(u"a"_s, 31)
                                 << u"지역명은 30자 이내로 입력하세요."_s;
        QTest::newRow("contact not digits") << u"MOBILE"_s << u"010-abcd-😀"_s << kStored;
        QTest::newRow("contact 31") << u"MOBILE"_s << repeat(u"0"_s, 31)
                                    << u"연락처는 30자 이내로 입력하세요."_s;
        QTest::newRow("e-mail 31") << u"EMAIL"_s << repeat(u"m"_s, 22) + u"@demo.kr0"_s
                                   << u"이메일은 30자 이내로 입력하세요."_s;
        // Control characters and direction marks are refused by the window, before
        // the window closes and loses what was typed.
        QTest::newRow("e-mail with a tab")
            << u"EMAIL"_s << u"new\tcenter@demo.kr"_s << u"이메일"_s + kControlCharacters;
        QTest::newRow("e-mail with NUL") << u"EMAIL"_s << u"new"_s + QChar(u'\0') + u"center@demo.kr"_s
                                         << u"이메일"_s + kControlCharacters;
        QTest::newRow("director with a right-to-left mark")
            << u"C_NAME"_s << u"박\u200F새빛"_s << u"관장명"_s + kControlCharacters;
        QTest::newRow("center name with a left-to-right isolate")
            << u"CENTER_NAME"_s << u"\u2066새빛태권도"_s << u"도장명"_s + kControlCharacters;
        // Stored composed: 20 syllables typed as their letters are 20 characters.
        QTest::newRow("director 20 syllables as letters")
            << u"C_NAME"_s << u"\u1112\u1161\u11AB"_s.repeated(20) << kStored;
        QTest::newRow("e-mail with blanks around") << u"EMAIL"_s << u" new.center@demo.kr  "_s << kStored;
        QTest::newRow("password only blanks")
            << u"LOGIN_PASS"_s << u"    "_s
            << u"비밀번호를 입력하세요. 빈칸만으로 된 비밀번호는 쓸 수 없습니다."_s;
    }
    void registration()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MessageRecorder messages;
        LoginFixture f;
        const QString path = f.dbs.competitionPath(u"gyeonggi"_s);
        const QString before = snapshot(path);
        auto w = f.openWindow();
        QVERIFY(w);
        chooseAssociation(w.get(), kGyeonggi);

        QHash<QString, QString> typed{{u"CENTER_NAME"_s, u"새빛태권도"_s},
                                      {u"C_NAME"_s, u"박새빛"_s},
                                      {u"C_AREA"_s, u"수원"_s},
                                      {u"MOBILE"_s, u"010-1234-5678"_s},
                                      {u"EMAIL"_s, u"new.center@demo.kr"_s},
                                      {u"LOGIN_PASS"_s, u"saebit2026"_s},
                                      {u"PASS_CONFIRM"_s, u"saebit2026"_s}};
        typed[box] = text;
        bool shown = false;
        bool stillOpen = false;
        QString emailShown;
        auto watch = whenShown<CenterRegistrationDialog>([&](CenterRegistrationDialog* d) {
            shown = true;
            for (auto it = typed.cbegin(); it != typed.cend(); ++it)
                control<QLineEdit>(d, it.key().toLatin1().constData())->setText(it.value());
            // The focus sits in the first box; the click on save leaves it.
            QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
            stillOpen = d->isVisible();
            emailShown = control<QLineEdit>(d, "EMAIL")->text();
        });
        QTest::mouseClick(control<QPushButton>(w.get(), "btnAddCenter"), Qt::LeftButton);
        QVERIFY(shown);
        if (message != kStored) {
            // The window's own checks keep it open with everything typed.
            QVERIFY(stillOpen);
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(snapshot(path), before);
            return;
        }
        // The address is the login id: the box shows it without the blanks around it.
        QCOMPARE(emailShown, typed.value(u"EMAIL"_s).trimmed());
        QCOMPARE(messages.texts(),
                 QStringList{u"도장등록이 완료되었습니다.입력하신 이메일과 비밀번호로 로그인하세요."_s});
        Connection admin(u"admin"_s);
        admin.open(embedded(path, u"SYSDBA"_s));
        const RowSet row = admin.statement(
            u"select c_name, center_name, c_area, mobile, email from registed_center where id = "
            u"(select max(id) from registed_center)"_s);
        QCOMPARE(row.rowCount(), 1);
        for (const QString& column : {u"CENTER_NAME"_s, u"C_NAME"_s, u"C_AREA"_s, u"MOBILE"_s, u"EMAIL"_s})
            QCOMPARE(row.text(column),
                     (column == u"EMAIL"_s ? typed.value(column).trimmed() : typed.value(column))
                         .normalized(QString::NormalizationForm_C));
        // What was there before is still there, unchanged.
        const QStringList after = snapshot(path).split(u'\n');
        for (const QString& line : before.split(u'\n'))
            QVERIFY2(after.contains(line), qPrintable(line));
    }

    // The password change: refused with the window's sentence (the old password still
    // signs in), or stored exactly as typed (the new one signs in).
    void passwordChange_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("message"); // the red line; kStored: changed; kServer: the server's box
        QTest::newRow("empty") << QString()
                               << u"변경할 비밀번호를 입력하세요. 빈 비밀번호로는 로그인할 수 없습니다."_s;
        // Blanks alone equal the empty text for the server, which refuses it in its
        // own words.
        QTest::newRow("only blanks") << u"    "_s << kServer + u"빈 비밀번호로는 바꿀 수 없습니다."_s;
        QTest::newRow("20, at the length") << repeat(u"p"_s, 20) << kStored;
        QTest::newRow("21, one past") << repeat(u"p"_s, 21) << u"비밀번호는 20자 이내로 입력하세요."_s;
        QTest::newRow("Korean 20") << repeat(u"비"_s, 20) << kStored;
        QTest::newRow("emoji 20") << repeat(kEmoji, 20) << kStored;
        QTest::newRow("emoji 21") << repeat(kEmoji, 21) << u"비밀번호는 20자 이내로 입력하세요."_s;
        QTest::newRow("quotes and SQL") << u"' or 1=1 --"_s << kStored;
        QTest::newRow("tab and new line") << u"a\tb\nc"_s << kStored;
    }
    void passwordChange()
    {
        QFETCH(QString, next);
        QFETCH(QString, message);
        MessageRecorder messages;
        EntryWindowFixture f;
        f.show();
        const QString path = f.dbs.competitionPath(u"gyeonggi"_s);
        QString label;
        bool open = false;
        auto watch = whenShown<PasswordChangeDialog>([&](PasswordChangeDialog* d) {
            control<QLineEdit>(d, "edtOldPass")->setText(kPassword);
            control<QLineEdit>(d, "edtNewPass")->setText(next);
            control<QLineEdit>(d, "edtNewPassConfirm")->setText(next);
            QTest::mouseClick(control<QPushButton>(d, "btnChange"), Qt::LeftButton);
            open = d->isVisible();
            label = control<QLabel>(d, "lblMessage")->text();
        });
        QTest::mouseClick(f.find<QPushButton>("btnChangePassword"), Qt::LeftButton);
        const auto signsInWith = [&](const QString& password) {
            Connection c(u"check"_s);
            c.open(embedded(path));
            return !c.selectProcedure(u"REGISTED_CENTER_SEL_EMAIL"_s,
                                      {{u"E_MAIL"_s, kEmail}, {u"L_PASS"_s, password}})
                        .isEmpty();
        };
        if (message == kStored) {
            QVERIFY(!open);
            QCOMPARE(messages.count(), 1);
            QVERIFY(signsInWith(next));
            QVERIFY(!signsInWith(kPassword));
        } else if (message.startsWith(kServer)) {
            QVERIFY(open);
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
            QVERIFY2(messages.last().contains(message.mid(kServer.size())), qPrintable(messages.last()));
            QVERIFY(signsInWith(kPassword));
        } else {
            QVERIFY(open);
            QCOMPARE(label, message);
            QCOMPARE(messages.count(), 0);
            QVERIFY(signsInWith(kPassword));
        }
    }

    // The entry dialog from the entry window (a sparring category with weight classes
    // and resident numbers): stored exactly as typed, or the dialog's sentence and
    // nothing stored.
    void entryDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pastedNumber"); // pasted into the digits-only box
        QTest::addColumn<QString>("storedNumber"); // what the box then holds
        QTest::addColumn<QString>("message");      // kStored: stored as typed
        const QString number = u"1601013012345"_s;
        QTest::newRow("name empty") << QString() << number << number << u"이름을 입력하세요."_s;
        QTest::newRow("name only blanks") << u"  "_s << number << number << kStored;
        QTest::newRow("name Korean at 50") << repeat(u"홍"_s, 50) << number << number << kStored;
        QTest::newRow("name 51") << repeat(u"홍"_s, 51) << number << number
                                 << u"이름은 50자 이내로 입력하세요."_s;
        QTest::newRow("name 50 emoji") << repeat(kEmoji, 50) << number << number << kStored;
        QTest::newRow("name 51 emoji")
            << repeat(kEmoji, 51) << number << number << u"이름은 50자 이내로 입력하세요."_s;
        QTest::newRow("name quotes and SQL")
            << u"O'Neil\"; delete from applied_athlete; --"_s << number << number << kStored;
        QTest::newRow("name with a tab")
            << u"홍\t길동"_s << number << number << u"이름"_s + kControlCharacters;
        QTest::newRow("name with a direction mark")
            << u"홍길동\u202E"_s << number << number << u"이름"_s + kControlCharacters;
        QTest::newRow("number 14 digits")
            << u"홍길동"_s << u"16010130123456"_s << u"16010130123456"_s << kStored;
        QTest::newRow("number 15 digits") << u"홍길동"_s << u"160101301234567"_s << u"160101301234567"_s
                                          << u"주민번호는 14자리 이내로 입력하세요."_s;
        QTest::newRow("number pasted with a dash")
            << u"홍길동"_s << u"160101-3012345"_s << QString() << u"주민번호를 입력하세요."_s;
        QTest::newRow("number pasted letters")
            << u"홍길동"_s << u"abc"_s << QString() << u"주민번호를 입력하세요."_s;
        // A Korean input method may give full-width digits: they are digits.
        QTest::newRow("number pasted full-width")
            << u"홍길동"_s << u"１６０１０１３０１２３４５"_s << number << kStored;
        // Stored composed: 50 syllables typed as their letters are 50 characters.
        QTest::newRow("name 50 syllables as letters")
            << u"\u1112\u1161\u11AB"_s.repeated(50) << number << number << kStored;
        QTest::newRow("name 51 syllables as letters") << u"\u1112\u1161\u11AB"_s.repeated(51) << number
                                                      << number << u"이름은 50자 이내로 입력하세요."_s;
    }
    void entryDialog()
    {
        QFETCH(QString, name);
        QFETCH(QString, pastedNumber);
        QFETCH(QString, storedNumber);
        QFETCH(QString, message);
        MessageRecorder messages;
        messages.passDoubts();
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const QString path = f.dbs.competitionPath(u"gyeonggi"_s);
        const QString before = snapshot(path);
        const QDateTime stamp(QDate(2027, 1, 5), QTime(9, 4, 7, 7));
        Clock::setOverride([stamp] { return stamp; });
        QString held;
        bool open = false;
        auto watch = whenShown<EntryDialog>([&](EntryDialog* d) {
            choose<EventPicker>(control<QPushButton>(d, "btnEvent"), 0);
            choose<CategoryPicker>(control<QPushButton>(d, "btnCategory"), 2);
            choose<WeightClassPicker>(control<QPushButton>(d, "btnWeight"), 1);
            control<QLineEdit>(d, "edtName")->setText(name);
            paste(control<QLineEdit>(d, "edtResidentNumber"), pastedNumber);
            held = control<QLineEdit>(d, "edtResidentNumber")->text();
            control<QComboBox>(d, "edtYear")->setCurrentIndex(4);
            // Back in the name box, which has no leave check, before the click on save.
            control<QLineEdit>(d, "edtName")->setFocus();
            QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
            open = d->isVisible();
        });
        QTest::mouseClick(f.find<QPushButton>("btnAthleteAdd"), Qt::LeftButton);
        QCOMPARE(held, storedNumber);
        if (message != kStored) {
            // The dialog's own checks keep it open.
            QVERIFY(open);
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(snapshot(path), before);
            return;
        }
        QCOMPARE(messages.texts(), QStringList());
        checkAddedEntry(path, before, u"20270105090407007"_s, name.normalized(QString::NormalizationForm_C),
                        storedNumber);
    }

    // The batch dialog's athlete list: an earlier athlete taken into the list, then
    // its name and number cells pasted over, and the batch saved. The entry is stored
    // as the cells hold it: the name cell takes 30 characters (an emoji is one, and a
    // longer name is cut with a word to the user), the number cell digits only, at
    // most 14; a name the entry record cannot take keeps the dialog open.
    void batchList_data()
    {
        QTest::addColumn<QString>("name");   // pasted into the name cell
        QTest::addColumn<QString>("number"); // pasted into the number cell
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<bool>("cut"); // the user is told the name was cut
        const QString number = u"1201013456789"_s;
        QTest::newRow("name Korean at 30")
            << repeat(u"태"_s, 30) << number << repeat(u"태"_s, 30) << number << false;
        QTest::newRow("name 31, cut to the list's 30")
            << repeat(u"태"_s, 31) << number << repeat(u"태"_s, 30) << number << true;
        QTest::newRow("name 16 emoji, whole")
            << repeat(kEmoji, 16) << number << repeat(kEmoji, 16) << number << false;
        QTest::newRow("name 29 Korean and an emoji, whole")
            << repeat(u"태"_s, 29) + kEmoji << number << repeat(u"태"_s, 29) + kEmoji << number << false;
        QTest::newRow("name 31 emoji, cut whole")
            << repeat(kEmoji, 31) << number << repeat(kEmoji, 30) << number << true;
        QTest::newRow("name 30 syllables as letters")
            << u"\u1112\u1161\u11AB"_s.repeated(30) << number << repeat(u"한"_s, 30) << number << false;
        QTest::newRow("number pasted full-width")
            << u"강하늘"_s << u"１２０１０１３４５６７８９"_s << u"강하늘"_s << number << false;
        const QString sql = u"x'); delete from t; --"_s;
        QTest::newRow("name quotes and SQL") << sql << number << sql << number << false;
        // Refused by the dialog (an empty stored name): nothing stored.
        QTest::newRow("name with a tab") << u"강\t하늘"_s << number << QString() << number << false;
        QTest::newRow("name with a direction mark")
            << u"강하늘\u200E"_s << number << QString() << number << false;
        QTest::newRow("name only blanks") << u"   "_s << number << u"   "_s << number << false;
        QTest::newRow("number 15 digits")
            << u"강하늘"_s << u"120101345678901"_s << u"강하늘"_s << u"12010134567890"_s << false;
        // A paste the digits-only cell refuses leaves it as it was: the earlier
        // athlete's number.
        const QString earlier = u"1604154345678"_s;
        QTest::newRow("number pasted with a dash")
            << u"강하늘"_s << u"120101-3456789"_s << u"강하늘"_s << earlier << false;
        QTest::newRow("number pasted letters") << u"강하늘"_s << u"abc"_s << u"강하늘"_s << earlier << false;
    }
    void batchList()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, storedName);
        QFETCH(QString, storedNumber);
        QFETCH(bool, cut);
        MessageRecorder messages;
        messages.passDoubts();
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        const QString path = f.dbs.competitionPath(u"gyeonggi"_s);
        const QString before = snapshot(path);
        Clock::setOverride([] { return QDateTime(QDate(2027, 1, 6), QTime(10, 0, 0, 998)); });
        auto watch = whenShown<BatchEntryDialog>([&](BatchEntryDialog* d) {
            choose<EventPicker>(control<QPushButton>(d, "btnEvent"), 1);
            choose<CategoryPicker>(control<QPushButton>(d, "btnCategory"), 2); // no weight classes
            DataGrid* earlier = control<DataGrid>(d, "gridOld");
            QVERIFY(earlier->focusRow(0));
            earlier->view()->selectRow(earlier->view()->currentIndex().row());
            QTest::mouseClick(control<QPushButton>(d, "btnSelectAdd"), Qt::LeftButton);
            EditGrid* list = d->athleteList();
            QCOMPARE(list->rowCount(), 1);
            list->setFocus();
            QVERIFY(list->setCurrentCell(0, u"s_name"_s));
            auto* nameBox = qobject_cast<QLineEdit*>(list->currentEditor());
            QVERIFY(nameBox);
            paste(nameBox, name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(list->currentField(), u"c_jumin"_s);
            auto* numberBox = qobject_cast<QLineEdit*>(list->currentEditor());
            QVERIFY(numberBox);
            paste(numberBox, number);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::mouseClick(control<QPushButton>(d, "btnSave"), Qt::LeftButton);
            // A name refused keeps the dialog open; the user closes it then.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(f.find<QPushButton>("btnAddSelect"), Qt::LeftButton);
        if (storedName.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{u"이름"_s + kControlCharacters});
            QCOMPARE(snapshot(path), before);
            return;
        }
        QCOMPARE(messages.texts(),
                 cut ? QStringList{u"30자가 넘는 이름은 30자까지만 넣었습니다: "_s + storedName}
                     : QStringList());
        checkAddedEntry(path, before, u"20270106100000999"_s, storedName, storedNumber);
    }

    // The entry window's member list of a team entry: a member typed (or pasted) into
    // a new row and saved by leaving it is stored exactly as the cells hold it, or
    // refused with the window's sentence, the row kept as typed and nothing stored;
    // the resident number cell takes digits only, at most 13.
    void memberList_data()
    {
        QTest::addColumn<QString>("name");   // pasted into the name cell
        QTest::addColumn<QString>("number"); // pasted into the number cell
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<QString>("message"); // kStored: stored
        const QString number = u"1201013456789"_s;
        const QString tooLong = u"이름은 50자 이내로 입력하세요."_s;
        QTest::newRow("name Korean at 50") << repeat(u"강"_s, 50) << number << number << kStored;
        QTest::newRow("name 51") << repeat(u"강"_s, 51) << number << number << tooLong;
        QTest::newRow("name 50 emoji") << repeat(kEmoji, 50) << number << number << kStored;
        QTest::newRow("name 51 emoji") << repeat(kEmoji, 51) << number << number << tooLong;
        QTest::newRow("name quotes and SQL") << kSql << number << number << kStored;
        QTest::newRow("name with a tab")
            << u"강\t하늘"_s << number << number << u"이름"_s + kControlCharacters;
        QTest::newRow("name only blanks") << u"   "_s << number << number << kStored;
        QTest::newRow("number 14 digits") << u"강하늘"_s << u"12010134567890"_s << number << kStored;
        QTest::newRow("number pasted with a dash")
            << u"강하늘"_s << u"120101-3456789"_s << QString() << kStored;
        QTest::newRow("number pasted full-width")
            << u"강하늘"_s << u"１２０１０１３４５６７８９"_s << number << kStored;
        QTest::newRow("name with a direction mark")
            << u"\u202B강하늘"_s << number << number << u"이름"_s + kControlCharacters;
        QTest::newRow("number without a name") << QString() << number << number << u"이름을 입력하세요."_s;
        QTest::newRow("name 50 syllables as letters")
            << u"\u1112\u1161\u11AB"_s.repeated(50) << number << number << kStored;
    }
    void memberList()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, storedNumber);
        QFETCH(QString, message);
        const QString teamGuid = u"20261204140000005"_s;
        MessageRecorder messages;
        messages.passDoubts();
        EntryWindowFixture f;
        f.show();
        f.openEntryPage();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        const QString path = f.dbs.competitionPath(u"gyeonggi"_s);
        const QString before = snapshot(path);
        const auto storedMembers = [&] {
            Connection admin(u"admin"_s);
            admin.open(embedded(path, u"SYSDBA"_s));
            return admin
                .statement(u"select count(*) as n from applied_athlete_team where athlete_guid = :g"_s,
                           {{u"g"_s, teamGuid}})
                .integer(u"N"_s);
        };
        const qint64 membersBefore = storedMembers();
        QVERIFY(f.entries()->locate(u"A_GUID"_s, teamGuid));
        QTest::mouseClick(f.find<QPushButton>("btnTeamAthAdd"), Qt::LeftButton);
        EditGrid* members = f.members();
        const int row = members->currentRow();
        QCOMPARE(members->currentField(), u"A_NAME"_s);
        paste(qobject_cast<QLineEdit*>(members->currentEditor()), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(members->currentField(), u"A_JUMIN"_s);
        paste(qobject_cast<QLineEdit*>(members->currentEditor()), number);
        // Past the school year and off the row: the row is saved.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The row as typed (a saved one is read back composed).
        QCOMPARE(members->text(row, u"A_NAME"_s).normalized(QString::NormalizationForm_C),
                 name.normalized(QString::NormalizationForm_C));
        if (message != kStored) {
            QCOMPARE(messages.texts(), QStringList{message});
            QVERIFY(members->isNewRow(row));
            QCOMPARE(snapshot(path), before);
            QCOMPARE(storedMembers(), membersBefore);
            return;
        }
        QCOMPARE(messages.texts(), QStringList());

        Connection admin(u"admin"_s);
        admin.open(embedded(path, u"SYSDBA"_s));
        const RowSet stored = admin.statement(
            u"select first 1 a_name, a_jumin from applied_athlete_team where athlete_guid = :g "
            u"order by id desc"_s,
            {{u"g"_s, teamGuid}});
        QCOMPARE(stored.rowCount(), 1);
        QCOMPARE(stored.text(u"A_NAME"_s), name.normalized(QString::NormalizationForm_C));
        QCOMPARE(stored.text(u"A_JUMIN"_s), storedNumber);
        const QStringList after = snapshot(path).split(u'\n');
        for (const QString& line : before.split(u'\n')) {
            // The team entry itself is recounted: one member more.
            if (!line.contains(teamGuid))
                QVERIFY2(after.contains(line), qPrintable(line));
        }
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
