// Bad input, one row per input, through the real windows on fresh demo databases:
// the sign-in window, the registration window, the password change, the entry
// dialog, the batch dialog's athlete list and the entry window's member list. Every row ends in the window's
// own sentence, the server's own sentence or the text stored exactly as typed; what was stored before stays
// as it was, and the window stays usable. Then bad values pushed past the windows through every write path
// of the program's layer, as a director holding the settings file could: each one refused with a Korean
// sentence and nothing stored, or stored composed.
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
#include "services/AssociationCatalog.h"
#include "services/AssociationPassword.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/CenterAccount.h"
#include "services/CompetitionAdministration.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/Failures.h"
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

#include <functional>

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
// The server's refusal of a text that shows nothing, after the value's name.
const QString kNothingVisibleSentence =
    u"에 보이는 글자가 없습니다. 빈칸, 채움 문자나 결합 부호만으로는 쓸 수 없습니다."_s;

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
                               u"order by id"_s,
                               u"select id, athlete_guid, a_name, a_jumin, a_year, athlete_id from "
                               u"applied_athlete_team order by id"_s,
                               u"select id, c_name, notice_msg from competitions order by id"_s,
                               u"select id, k_name, att_price from applied_kind order by id"_s,
                               u"select login_pass from association_account"_s}) {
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

// The server's refusals of a text, after the value's name (CHECK_TEXT, 20-centers.sql).
const QString kFormatCharacters =
    u"에 폭 없는 공백, 소프트 하이픈 같은 보이지 않는 서식 문자를 쓸 수 없습니다."_s;
const QString kNoncharacters = u"에 글자로 쓰지 않는 유니코드 값(비문자)을 쓸 수 없습니다."_s;
const QString kEmailTaken = u"이미 등록된 이메일주소입니다."_s;
const QString kEmailForm = u"이메일주소는 빈칸 없이 아이디@도메인 형식으로, @를 한 번만 넣어 입력하세요."_s;

QString fromUcs4(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// A bad text and how the server takes it in a name: refused with the sentence
// that follows the value's name, or stored as `stored` (composed).
struct BadText
{
    const char* what;
    QString text;
    QString refusal; // after the value's name; empty: stored
    QString stored;
};

// What no name may be or hold, and what is stored composed.
QList<BadText> badNames()
{
    const QString name = u"홍길동"_s;
    return {
        {"only blanks", u"   "_s, kNothingVisibleSentence, {}},
        {"Hangul fillers U+3164", u"\u3164\u3164"_s, kNothingVisibleSentence, {}},
        {"choseong filler U+115F", u"\u115F"_s, kNothingVisibleSentence, {}},
        {"jungseong filler U+1160", u"\u1160"_s, kNothingVisibleSentence, {}},
        {"half-width filler U+FFA0", u"\uFFA0"_s, kNothingVisibleSentence, {}},
        {"a combining mark alone", u"\u0301"_s, kNothingVisibleSentence, {}},
        {"a zero-width space alone", u"\u200B"_s, kFormatCharacters, {}},
        {"C1 control U+0085", u"홍\u0085길동"_s, kControlCharacters, {}},
        {"C1 control U+009F", u"홍길동\u009F"_s, kControlCharacters, {}},
        {"line separator U+2028", u"홍\u2028길동"_s, kControlCharacters, {}},
        {"paragraph separator U+2029", u"홍길동\u2029"_s, kControlCharacters, {}},
        {"zero-width space inside", u"홍\u200B길동"_s, kFormatCharacters, {}},
        {"zero-width joiner inside", u"홍\u200D길동"_s, kFormatCharacters, {}},
        {"word joiner U+2060", u"홍\u2060길동"_s, kFormatCharacters, {}},
        {"invisible plus U+2064", u"홍길동\u2064"_s, kFormatCharacters, {}},
        {"byte order mark", u"\uFEFF홍길동"_s, kFormatCharacters, {}},
        {"soft hyphen", u"홍\u00AD길동"_s, kFormatCharacters, {}},
        {"tag letter U+E0041", name + fromUcs4(U'\U000E0041'), kFormatCharacters, {}},
        {"cancel tag U+E007F", name + fromUcs4(U'\U000E007F'), kFormatCharacters, {}},
        {"noncharacter U+FDD0", name + u"\uFDD0"_s, kNoncharacters, {}},
        {"noncharacter U+FFFE", name + u"\uFFFE"_s, kNoncharacters, {}},
        {"noncharacter U+1FFFF", name + fromUcs4(U'\U0001FFFF'), kNoncharacters, {}},
        {"decomposed Hangul", u"\u1112\u1169\u11BC\u1100\u1175\u11AF\u1103\u1169\u11BC"_s, {}, name},
        {"a letter and a combining acute", u"Jose\u0301"_s, {}, u"José"_s},
    };
}

// Numbers typed as text, each refused before anything is sent: a text is no
// integer at all, and for a floating-point input only decimal ASCII digits are a
// number. Fractions ("3.5", ".5") are decimal: a procedure takes them and refuses
// them as no whole number itself.
const QStringList kNumberTexts = {u"0x4"_s, u"NaN"_s, u"Infinity"_s, u"1,000"_s, u"4학년"_s, u"３００００"_s};
const QStringList kFractionTexts = {u"3.5"_s, u".5"_s};

// The program's own statements (CompetitionData) with their inputs as they send them.
const QString kInsertMemberRow =
    u"INSERT INTO APPLIED_ATHLETE_TEAM (ATHLETE_GUID, A_NAME, A_JUMIN, A_YEAR, ATHLETE_ID, "
    "COMPET_ID) VALUES (:ATHLETE_GUID, :A_NAME, :A_JUMIN, :A_YEAR, :ATHLETE_ID, :COMPET_ID)"_s;
const QString kUpdateEntry =
    u"update applied_athlete set compet_id = :compet_id, category_id = :category_id, "
    "jongmok_id = :jongmok_id, a_name = :a_name, a_jumin = :a_jumin, a_weight = :a_weight, "
    "a_year = :a_year, att_price = :att_price, athlete_cnt = :athlete_cnt where (id = :id);"_s;

// Demo facts (server/demo/competition-gyeonggi.sql): the first center's team entry
// and an individual entry of the current competition, and what new entries take.
const QString kTeamGuid = u"20261204140000005"_s;
const QString kIndividualGuid = u"20261203091000003"_s;
const QString kNewGuid = u"20261213160000001"_s;

// The first center signed in (its competition data bound), and on demand an
// unbound connection and the association's console signed in, all as the
// client's user on fresh demo databases.
struct Desk
{
    EntryWindowFixture center;
    Connection unbound{u"unbound"_s};
    Connection directory{u"directory"_s};
    Connection console{u"console"_s};
    std::unique_ptr<AssociationSession> association;

    Desk() { center.openData(); }
    QString path() const { return center.session.databasePath; }
    Connection& data() { return center.competitionData.connection(); }
    Connection& signedOut()
    {
        if (!unbound.isOpen())
            unbound.open(embedded(path()));
        return unbound;
    }
    AssociationSession& console_()
    {
        if (!association) {
            directory.open(embedded(center.dbs.directoryPath()));
            console.open(embedded(path()));
            const std::optional<int> id =
                AssociationSignIn::signIn(console, u"gyeonggi_admin"_s, u"demo-admin-1"_s);
            if (!id)
                qFatal("the demo association could not sign in");
            association.reset(new AssociationSession{directory, console, center.settings, *id,
                                                     u"대한태권도협회 경기도지부"_s, u"gyeonggi"_s,
                                                     u"gyeonggi_admin"_s, u"demo-admin-1"_s});
        }
        return *association;
    }
    qint64 owner(const QString& sql)
    {
        Connection admin(u"owner"_s);
        admin.open(embedded(path(), u"SYSDBA"_s));
        return RowSet::toInteger(admin.statement(sql).value(0, 0));
    }
    QString ownerText(const QString& sql)
    {
        Connection admin(u"owner"_s);
        admin.open(embedded(path(), u"SYSDBA"_s));
        return RowSet::toText(admin.statement(sql).value(0, 0));
    }
};

NewEntry individualEntry(const QString& name)
{
    NewEntry e;
    e.JONGMOK_ID = 11;
    e.CATEGORY_ID = 11;
    e.A_NAME = name;
    e.A_WEIGHT = 1;
    e.REG_DATE = u"2026-12-13"_s;
    e.A_IDX = 6;
    e.SCHOOL_ID = 1;
    e.COMPET_ID = 2;
    e.DIRECTOR_ID = 1;
    e.A_JUMIN = u"1701013000000"_s;
    e.A_YEAR = 3;
    e.ATT_PRICE = 30000;
    e.A_GUID = kNewGuid;
    return e;
}

NewEntry teamEntry(const QString& name)
{
    NewEntry e = individualEntry(name);
    e.JONGMOK_ID = 15;
    e.CATEGORY_ID = 51;
    e.A_WEIGHT = 0;
    e.A_JUMIN = QString();
    e.A_YEAR = 0;
    e.ATT_PRICE = 50000;
    return e;
}

TeamMember newMember(const QString& name)
{
    return {kTeamGuid, name, u"1601013000000"_s, 2, 9, 2};
}

// An individual entry's values as its edit sends them (the demo's third entry).
NewEntry editedEntry(const QString& name)
{
    NewEntry e = individualEntry(name);
    e.JONGMOK_ID = 13;
    e.CATEGORY_ID = 31;
    e.A_WEIGHT = 0;
    e.A_JUMIN = u"1611024234567"_s;
    return e;
}

CenterRegistration newCenter()
{
    return {u"박새빛"_s,        u"새빛태권도"_s,         u"수원"_s,
            u"010-1234-5678"_s, u"new.center@demo.kr"_s, u"saebit2026"_s};
}

CompetitionDetails newCompetition()
{
    return {0,
            u"제1회 새빛배 대회"_s,
            u"2027-03-06"_s,
            u"2027-03-07"_s,
            u"수원실내체육관"_s,
            u"2027-02-01"_s,
            u"2027-02-20"_s,
            u"2027-03-06 09:00"_s,
            u"농협 351-1234-5678-93"_s,
            u"참가신청 안내\n\n1. 접수기간: 2월 1일부터"_s,
            0};
}

CatalogCategoryRow newCategory(const QString& name)
{
    return {0, 11, name, 9, 30000, 2, 1, 0, 0, 1};
}

// One write path of the program's layer for a text: its value's name in the
// server's sentences, the write, and what the owner reads back of it.
struct TextPath
{
    const char* what;
    QString label;
    std::function<void(Desk&, const QString&)> write;
    QString stored; // the owner's read of the written text
};

const QList<TextPath>& namePaths()
{
    static const QList<TextPath> paths = {
        {"entry", u"이름"_s,
         [](Desk& d, const QString& t) { d.center.competitionData.addEntry(individualEntry(t)); },
         u"select a_name from applied_athlete_data where center_guid = '%1'"_s.arg(kNewGuid)},
        {"team entry", u"이름"_s,
         [](Desk& d, const QString& t) { d.center.competitionData.addEntry(teamEntry(t)); },
         u"select a_name from applied_athlete_data where center_guid = '%1'"_s.arg(kNewGuid)},
        {"member by procedure", u"이름"_s,
         [](Desk& d, const QString& t) { d.center.competitionData.addMember(newMember(t)); },
         u"select first 1 a_name from applied_athlete_team_data where athlete_guid = '%1' order by id desc"_s
             .arg(kTeamGuid)},
        {"member list's new row", u"이름"_s,
         [](Desk& d, const QString& t) { d.center.competitionData.insertMemberRow(newMember(t)); },
         u"select first 1 a_name from applied_athlete_team_data where athlete_guid = '%1' order by id desc"_s
             .arg(kTeamGuid)},
        {"member list's changed row", u"이름"_s,
         [](Desk& d, const QString& t) {
             const qint64 id = d.owner(
                 u"select min(id) from applied_athlete_team_data where athlete_guid = '%1'"_s.arg(kTeamGuid));
             d.center.competitionData.updateMemberRow(int(id), newMember(t));
         },
         u"select first 1 a_name from applied_athlete_team_data where athlete_guid = '%1' order by id"_s.arg(
             kTeamGuid)},
        {"entry edit", u"이름"_s,
         [](Desk& d, const QString& t) {
             const qint64 id =
                 d.owner(u"select id from applied_athlete_data where a_guid = '%1'"_s.arg(kIndividualGuid));
             d.center.competitionData.updateEntry(int(id), editedEntry(t));
         },
         u"select a_name from applied_athlete_data where a_guid = '%1'"_s.arg(kIndividualGuid)},
        {"registration's director", u"대표자 이름"_s,
         [](Desk& d, const QString& t) {
             CenterRegistration c = newCenter();
             c.directorName = t;
             CenterAccount(d.signedOut()).registerCenter(c, QDate::currentDate());
         },
         u"select c_name from registed_center where id = (select max(id) from registed_center)"_s},
        {"registration's center name", u"도장 이름"_s,
         [](Desk& d, const QString& t) {
             CenterRegistration c = newCenter();
             c.centerName = t;
             CenterAccount(d.signedOut()).registerCenter(c, QDate::currentDate());
         },
         u"select center_name from registed_center where id = (select max(id) from registed_center)"_s},
        {"registration's area", u"지역"_s,
         [](Desk& d, const QString& t) {
             CenterRegistration c = newCenter();
             c.area = t;
             CenterAccount(d.signedOut()).registerCenter(c, QDate::currentDate());
         },
         u"select c_area from registed_center where id = (select max(id) from registed_center)"_s},
        {"competition title", u"대회 이름"_s,
         [](Desk& d, const QString& t) {
             CompetitionDetails c = newCompetition();
             c.name = t;
             CompetitionAdministration(d.console_()).save(c);
         },
         u"select c_name from competitions where id = (select max(id) from competitions)"_s},
        {"category name", u"학년부 이름"_s,
         [](Desk& d, const QString& t) { AssociationCatalog(d.console_()).saveCategory(newCategory(t)); },
         u"select k_name from applied_kind where id = (select max(id) from applied_kind)"_s},
    };
    return paths;
}

// Where a number typed as text may be sent: the procedure or statement, its input
// and the other inputs as the program sends them.
struct NumberPath
{
    const char* what;
    QString call; // a procedure's name, or a statement
    QString input;
    std::function<Params(Desk&)> params;
    bool console = false;
};

Params entryParams(const NewEntry& e)
{
    return {{u"JONGMOK_ID"_s, e.JONGMOK_ID},
            {u"CATEGORY_ID"_s, e.CATEGORY_ID},
            {u"A_NAME"_s, e.A_NAME},
            {u"A_WEIGHT"_s, e.A_WEIGHT},
            {u"REG_DATE"_s, e.REG_DATE},
            {u"A_PAYED"_s, e.A_PAYED},
            {u"A_IDX"_s, e.A_IDX},
            {u"SCHOOL_ID"_s, e.SCHOOL_ID},
            {u"COMPET_ID"_s, e.COMPET_ID},
            {u"DIRECTOR_ID"_s, e.DIRECTOR_ID},
            {u"A_JUMIN"_s, e.A_JUMIN},
            {u"A_YEAR"_s, e.A_YEAR},
            {u"ATT_PRICE"_s, e.ATT_PRICE},
            {u"A_GUID"_s, e.A_GUID},
            {u"ATHLETE_CNT"_s, e.ATHLETE_CNT}};
}

Params memberParams(const TeamMember& m)
{
    return {{u"ATHLETE_GUID"_s, m.ATHLETE_GUID}, {u"A_NAME"_s, m.A_NAME},
            {u"A_JUMIN"_s, m.A_JUMIN},           {u"A_YEAR"_s, m.A_YEAR},
            {u"ATHLETE_ID"_s, m.ATHLETE_ID},     {u"COMPET_ID"_s, m.COMPET_ID}};
}

const QList<NumberPath>& numberPaths()
{
    static const QList<NumberPath> paths = {
        {"entry's school year", u"APPLIED_ATHLETE_INS"_s, u"A_YEAR"_s,
         [](Desk&) { return entryParams(individualEntry(u"신입선수"_s)); }},
        {"member's school year by procedure", u"APPLIED_ATHLETE_TEAM_INS"_s, u"A_YEAR"_s,
         [](Desk&) { return memberParams(newMember(u"새팀원"_s)); }},
        {"member list's school year", kInsertMemberRow, u"A_YEAR"_s,
         [](Desk&) { return memberParams(newMember(u"새팀원"_s)); }},
        {"entry edit's school year", kUpdateEntry, u"A_YEAR"_s,
         [](Desk& d) {
             const NewEntry e = editedEntry(u"박서아"_s);
             return Params{{u"compet_id"_s, e.COMPET_ID},
                           {u"category_id"_s, e.CATEGORY_ID},
                           {u"jongmok_id"_s, e.JONGMOK_ID},
                           {u"a_name"_s, e.A_NAME},
                           {u"a_jumin"_s, e.A_JUMIN},
                           {u"a_weight"_s, e.A_WEIGHT},
                           {u"a_year"_s, e.A_YEAR},
                           {u"att_price"_s, 30000},
                           {u"athlete_cnt"_s, 1},
                           {u"id"_s, d.owner(u"select id from applied_athlete_data where a_guid = '%1'"_s.arg(
                                         kIndividualGuid))}};
         }},
        {"category fee", u"ADM_CATEGORY_SAVE"_s, u"ATT_PRICE"_s,
         [](Desk&) {
             const CatalogCategoryRow c = newCategory(u"새 학년부"_s);
             return Params{{u"ID"_s, c.id},
                           {u"JONGMOK_ID"_s, c.eventId},
                           {u"K_NAME"_s, c.name},
                           {u"ORDER_IDX"_s, c.order},
                           {u"ATT_PRICE"_s, double(c.fee)},
                           {u"SCHOOL_KIND"_s, c.schoolKind},
                           {u"SEX_KIND"_s, c.sexKind},
                           {u"C_METHODE"_s, c.chargeMethod},
                           {u"JO_QTY"_s, c.joQty},
                           {u"MAN_CNT"_s, c.headCount}};
         },
         true},
    };
    return paths;
}

// Where a password is set: the registration, the center's change and the association's.
const QList<std::pair<const char*, std::function<void(Desk&, const QString&)>>>& passwordPaths()
{
    static const QList<std::pair<const char*, std::function<void(Desk&, const QString&)>>> paths = {
        {"registration",
         [](Desk& d, const QString& t) {
             CenterRegistration c = newCenter();
             c.password = t;
             CenterAccount(d.signedOut()).registerCenter(c, QDate::currentDate());
         }},
        {"center's change", [](Desk& d, const QString& t) { CenterAccount(d.data()).changePassword(1, t); }},
        {"association's change",
         [](Desk& d, const QString& t) { AssociationPassword::change(d.console_(), u"demo-admin-1"_s, t); }},
    };
    return paths;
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
        // Blanks are no part of an address (its key drops them): a tab after the
        // demo's address would sign in, one after an address no center has does not.
        QTest::newRow("id with a tab") << u"nobody@demo.kr\t"_s << kPassword << kCheckSignIn;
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
        // Blanks alone show nothing: the server refuses them once the window has closed.
        QTest::newRow("center name only blanks")
            << u"CENTER_NAME"_s << u"   "_s << kServer + u"도장 이름"_s + kNothingVisibleSentence;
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
        if (message.startsWith(kServer)) {
            QVERIFY(!stillOpen);
            QCOMPARE(messages.texts(), QStringList{message.mid(kServer.size())});
            QCOMPARE(snapshot(path), before);
            return;
        }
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
        // Only printable characters make a password.
        QTest::newRow("tab and new line") << u"a\tb\nc"_s << kServer + u"비밀번호"_s + kControlCharacters;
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
        QTest::newRow("name only blanks")
            << u"  "_s << number << number << kServer + u"이름"_s + kNothingVisibleSentence;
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
        if (message.startsWith(kServer)) {
            // The server refuses what the dialog handed on: nothing is stored.
            QVERIFY(!open);
            QCOMPARE(messages.texts(), QStringList{message.mid(kServer.size())});
            QCOMPARE(snapshot(path), before);
            return;
        }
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
        QTest::addColumn<bool>("cut");        // the user is told the name was cut
        QTest::addColumn<QString>("refusal"); // with an empty stored name: what the user is told
        const QString number = u"1201013456789"_s;
        QTest::newRow("name Korean at 30")
            << repeat(u"태"_s, 30) << number << repeat(u"태"_s, 30) << number << false << QString();
        QTest::newRow("name 31, cut to the list's 30")
            << repeat(u"태"_s, 31) << number << repeat(u"태"_s, 30) << number << true << QString();
        QTest::newRow("name 16 emoji, whole")
            << repeat(kEmoji, 16) << number << repeat(kEmoji, 16) << number << false << QString();
        QTest::newRow("name 29 Korean and an emoji, whole")
            << repeat(u"태"_s, 29) + kEmoji << number << repeat(u"태"_s, 29) + kEmoji << number << false
            << QString();
        QTest::newRow("name 31 emoji, cut whole")
            << repeat(kEmoji, 31) << number << repeat(kEmoji, 30) << number << true << QString();
        QTest::newRow("name 30 syllables as letters") << u"\u1112\u1161\u11AB"_s.repeated(30) << number
                                                      << repeat(u"한"_s, 30) << number << false << QString();
        QTest::newRow("number pasted full-width")
            << u"강하늘"_s << u"１２０１０１３４５６７８９"_s << u"강하늘"_s << number << false << QString();
        const QString sql = u"x'); delete from t; --"_s;
        QTest::newRow("name quotes and SQL") << sql << number << sql << number << false << QString();
        // Refused by the dialog, or by the server (an empty stored name): nothing stored.
        QTest::newRow("name with a tab")
            << u"강\t하늘"_s << number << QString() << number << false << u"이름"_s + kControlCharacters;
        QTest::newRow("name with a direction mark")
            << u"강하늘\u200E"_s << number << QString() << number << false << u"이름"_s + kControlCharacters;
        QTest::newRow("name only blanks")
            << u"   "_s << number << QString() << number << false << u"이름"_s + kNothingVisibleSentence;
        QTest::newRow("number 15 digits") << u"강하늘"_s << u"120101345678901"_s << u"강하늘"_s
                                          << u"12010134567890"_s << false << QString();
        // A paste the digits-only cell refuses leaves it as it was: the earlier
        // athlete's number.
        const QString earlier = u"1604154345678"_s;
        QTest::newRow("number pasted with a dash")
            << u"강하늘"_s << u"120101-3456789"_s << u"강하늘"_s << earlier << false << QString();
        QTest::newRow("number pasted letters")
            << u"강하늘"_s << u"abc"_s << u"강하늘"_s << earlier << false << QString();
    }
    void batchList()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, storedName);
        QFETCH(QString, storedNumber);
        QFETCH(bool, cut);
        QFETCH(QString, refusal);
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
            QCOMPARE(messages.texts(), QStringList{refusal});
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
        QTest::newRow("name only blanks")
            << u"   "_s << number << number << u"이름"_s + kNothingVisibleSentence;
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

    // Names and team names past the windows, on every write path: refused in Korean
    // when they show nothing or hold what no name may hold, stored composed
    // otherwise; nothing stored before changes.
    void namesOnEveryPath_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        for (int p = 0; p < namePaths().size(); ++p) {
            for (const BadText& bad : badNames()) {
                QTest::addRow("%s/%s", namePaths().at(p).what, bad.what)
                    << p << bad.text
                    << (bad.refusal.isEmpty() ? QString() : namePaths().at(p).label + bad.refusal)
                    << bad.stored;
            }
        }
    }
    void namesOnEveryPath()
    {
        QFETCH(int, path);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        Desk d;
        QVERIFY2(d.center.openError.isEmpty(), qPrintable(d.center.openError));
        const QString before = snapshot(d.path());
        const TextPath& p = namePaths().at(path);
        QCOMPARE(messageOf<DbError>([&] { p.write(d, text); }), refusal);
        if (refusal.isEmpty())
            QCOMPARE(d.ownerText(p.stored), stored);
        else
            QCOMPARE(snapshot(d.path()), before);
    }

    // The competition's notice has lines; anything else no text may hold is refused,
    // and decomposed letters are stored composed.
    void notice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        const QString lines = u"참가신청 안내\n\n1.\t접수기간"_s;
        const QList<BadText> cases = {
            {"C0 control U+0001", lines + u"\u0001"_s, kControlCharacters, {}},
            {"C1 control U+0085", lines + u"\u0085"_s, kControlCharacters, {}},
            {"line separator U+2028", lines + u"\u2028"_s, kControlCharacters, {}},
            {"right-to-left override", lines + u"\u202E"_s, kControlCharacters, {}},
            {"zero-width space", lines + u"\u200B"_s, kFormatCharacters, {}},
            {"byte order mark", u"\uFEFF"_s + lines, kFormatCharacters, {}},
            {"soft hyphen", lines + u"\u00AD"_s, kFormatCharacters, {}},
            {"tag letter U+E0041", lines + fromUcs4(U'\U000E0041'), kFormatCharacters, {}},
            {"noncharacter U+FFFF", lines + u"\uFFFF"_s, kNoncharacters, {}},
            {"decomposed Hangul",
             u"\u1112\u1161\u11AB\u110B\u116E\u11AF\n\t\u1100\u1175"_s,
             {},
             u"한울\n\t기"_s},
        };
        for (const BadText& bad : cases)
            QTest::newRow(bad.what) << bad.text
                                    << (bad.refusal.isEmpty() ? QString() : u"공지사항"_s + bad.refusal)
                                    << bad.stored;
    }
    void notice()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        Desk d;
        const QString before = snapshot(d.path());
        CompetitionDetails c = newCompetition();
        c.notice = text;
        QCOMPARE(messageOf<DbError>([&] { CompetitionAdministration(d.console_()).save(c); }), refusal);
        if (refusal.isEmpty())
            QCOMPARE(
                d.ownerText(
                    u"select notice_msg from competitions where id = (select max(id) from competitions)"_s),
                stored);
        else
            QCOMPARE(snapshot(d.path()), before);
    }

    // Numbers typed as text, on every path that takes a number from a center or the
    // console: refused in Korean before anything is sent (the engine would read
    // "0x4" and "3.5" as 4 and ".5" as 1 for an integer, and refuse the others in
    // English); fractions sent to a procedure are refused there as no whole number.
    void numbersAsText_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        for (int p = 0; p < numberPaths().size(); ++p) {
            const NumberPath& path = numberPaths().at(p);
            const bool statement = path.call.contains(u' ');
            for (const QString& text : statement ? kNumberTexts + kFractionTexts : kNumberTexts) {
                QTest::addRow("%s/%s", path.what, qPrintable(text))
                    << p << text
                    << (statement
                            ? u"입력 %1에는 정수를 보내야 하므로 글자 '%2'은(는) 보낼 수 없습니다."_s.arg(
                                  path.input.toUpper(), text)
                            : u"%1의 입력 %2 값 '%3'은(는) 10진수 숫자가 아니므로 보낼 수 없습니다."_s.arg(
                                  path.call, path.input, text));
            }
        }
    }
    void numbersAsText()
    {
        QFETCH(int, path);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        Desk d;
        const QString before = snapshot(d.path());
        const NumberPath& p = numberPaths().at(path);
        Connection& c = p.console ? d.console_().competition : d.data();
        Params params = p.params(d);
        for (auto& [name, value] : params) {
            if (name.compare(p.input, Qt::CaseInsensitive) == 0)
                value = text;
        }
        QCOMPARE(messageOf<DbError>([&] {
                     if (p.call.contains(u' '))
                         c.statement(p.call, params);
                     else
                         c.executeProcedure(p.call, params);
                 }),
                 refusal);
        QCOMPARE(snapshot(d.path()), before);
    }

    // A password is set of printable characters only, wherever it is set.
    void passwordsPrintable_data()
    {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal");
        const QList<BadText> cases = {
            {"tab", u"pass\tword"_s, kControlCharacters, {}},
            {"new line", u"pass\nword"_s, kControlCharacters, {}},
            {"carriage return", u"password\r"_s, kControlCharacters, {}},
            {"C0 control U+0001", u"pass\u0001word"_s, kControlCharacters, {}},
            {"C1 control U+009B", u"pass\u009Bword"_s, kControlCharacters, {}},
            {"line separator U+2028", u"pass\u2028word"_s, kControlCharacters, {}},
            {"right-to-left mark", u"\u200Fpassword"_s, kControlCharacters, {}},
            {"zero-width space", u"pass\u200Bword"_s, kFormatCharacters, {}},
            {"byte order mark", u"\uFEFFpassword"_s, kFormatCharacters, {}},
            {"soft hyphen", u"pass\u00ADword"_s, kFormatCharacters, {}},
            {"noncharacter U+FDD0", u"password\uFDD0"_s, kNoncharacters, {}},
        };
        for (int p = 0; p < passwordPaths().size(); ++p) {
            for (const BadText& bad : cases) {
                QTest::addRow("%s/%s", passwordPaths().at(p).first, bad.what)
                    << p << bad.text << u"비밀번호"_s + bad.refusal;
            }
        }
    }
    void passwordsPrintable()
    {
        QFETCH(int, path);
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        Desk d;
        const QString before = snapshot(d.path());
        QCOMPARE(messageOf<DbError>([&] { passwordPaths().at(path).second(d, password); }), refusal);
        QCOMPARE(snapshot(d.path()), before);
    }

    // A registration with a look-alike of a registered address is refused as taken,
    // and the duplicate check finds it; an address not of one blank-free text with
    // one @ between two parts is refused; a client registers on the server's date.
    void registrationAddresses_data()
    {
        QTest::addColumn<QString>("registered"); // by the owner first; empty: only the demo's
        QTest::addColumn<QString>("email");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("refusal");
        const QDate today = QDate::currentDate();
        const QString hanul = kEmail;
        const QList<std::tuple<const char*, QString, QString>> lookAlikes = {
            {"no-break space after it", {}, hanul + u"\u00A0"_s},
            {"zero-width space inside", {}, u"suwon.\u200Bhanul@demo.kr"_s},
            {"full-width letters", {}, u"ｓｕｗｏｎ.ｈａｎｕｌ@demo.kr"_s},
            {"full-width at sign", {}, u"suwon.hanul＠demo.kr"_s},
            {"Cyrillic o", {}, u"suw\u043En.hanul@demo.kr"_s},
            {"decomposed twin of a Korean address", u"한울@demo.kr"_s,
             u"\u1112\u1161\u11AB\u110B\u116E\u11AF@demo.kr"_s},
        };
        for (const auto& [what, registered, email] : lookAlikes) {
            QTest::addRow("registration/%s", what) << registered << email << today << kEmailTaken;
            QTest::addRow("duplicate check/%s", what) << registered << email << QDate() << kEmailTaken;
        }
        const QList<std::pair<const char*, QString>> malformed = {
            {"two at signs", u"new@@demo.kr"_s},
            {"no at sign", u"new.center.demo.kr"_s},
            {"nothing before the at sign", u"@demo.kr"_s},
            {"nothing after the at sign", u"new.center@"_s},
            {"a blank inside", u"new center@demo.kr"_s},
            {"a no-break space inside", u"new\u00A0center@demo.kr"_s},
            {"an ideographic space after it", u"new.center@demo.kr\u3000"_s},
        };
        for (const auto& [what, email] : malformed)
            QTest::addRow("address with %s", what) << QString() << email << today << kEmailForm;
        const QString notToday = u"등록일자은(는) 오늘 날짜여야 합니다."_s;
        for (const QDate& date :
             {QDate(1900, 1, 1), QDate(9999, 12, 31), today.addDays(-2), today.addDays(2)})
            QTest::addRow("registered on %s", qPrintable(date.toString(Qt::ISODate)))
                << QString() << u"new.center@demo.kr"_s << date << notToday;
    }
    void registrationAddresses()
    {
        QFETCH(QString, registered);
        QFETCH(QString, email);
        QFETCH(QDate, date);
        QFETCH(QString, refusal);
        Desk d;
        if (!registered.isEmpty()) {
            Connection admin(u"owner"_s);
            admin.open(embedded(d.path(), u"SYSDBA"_s));
            CenterRegistration c = newCenter();
            c.email = registered;
            CenterAccount(admin).registerCenter(c, date.isValid() ? date : QDate::currentDate());
        }
        const QString before = snapshot(d.path());
        CenterAccount account(d.signedOut());
        if (!date.isValid()) {
            QVERIFY(account.emailTaken(email));
            return;
        }
        CenterRegistration c = newCenter();
        c.email = email;
        QCOMPARE(messageOf<DbError>([&] { account.registerCenter(c, date); }), refusal);
        QCOMPARE(snapshot(d.path()), before);
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
