// The console's "대회" page, driven as a user drives it against fresh demo
// databases: a competition created and edited (the server's refusal of a date that
// does not exist shown as it comes), its state changed with only one taking entries
// at a time, an earlier catalogue copied, and its pictures put in order.
#include "AdminFixture.h"
#include "admin/AdminCatalogPage.h"
#include "admin/AdminCompetitionPage.h"
#include "services/CatalogTransfer.h"
#include "support/DialogDriver.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "ui/DataGrid.h"
#include "ui/EditGrid.h"

#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

// The demo's competition taking entries, and the one before it.
constexpr int kCurrent = 2;
// This is the stored name of demo competition 2. The chooser shows it followed by the
// competition's state.
const QString kCurrentName = u"제16회 경기도협회장기 태권도대회"_s;

// The server's refusal when a competition is opened while another one is already taking entries.
const QString kOtherOpen = u"다른 대회가 접수중입니다. 먼저 그 대회의 접수를 마감하세요."_s;

// Clicks a push button found by its object name, as a user's left click does.
void click(AdminFixture& f, const char* button)
{
    QTest::mouseClick(f.find<QPushButton>(button), Qt::LeftButton);
}

// Replaces the whole text of a named line edit, so earlier contents never mix with the new value.
void type(AdminFixture& f, const char* box, const QString& text)
{
    replaceText(f.find<QLineEdit>(box), text);
}

// A new competition made on the page as a user makes one; its ID (0 on failure).
int createCompetition(AdminFixture& f, MessageRecorder& messages,
                      const QString& name = u"제17회 경기도협회장기 태권도대회"_s)
{
    // btnNew empties the form for a new competition before any field is typed.
    click(f, "btnNew");
    type(f, "edtName", name);
    type(f, "edtStartDate", u"2027-10-16"_s);
    type(f, "edtEndDate", u"2027-10-17"_s);
    type(f, "edtPlace", u"용인실내체육관"_s);
    type(f, "edtRegStart", u"2027-09-01"_s);
    type(f, "edtRegEnd", u"2027-09-30"_s);
    type(f, "edtOpenDate", u"2027-10-16 09:00"_s);
    type(f, "edtBankInfo", u"농협 351-0000-1111-22 (예금주: 경기도태권도협회)"_s);
    // The spin box is focused and its text selected, so the typed digits replace the current value
    // instead of being added to it.
    auto* discount = f.find<QSpinBox>("spnDiscount");
    discount->setFocus();
    discount->selectAll();
    QTest::keyClicks(discount, u"5000"_s);
    // The notice is typed with a Return between its two lines, and the saved NOTICE_MSG keeps that
    // line break as a newline.
    auto* notice = f.find<QPlainTextEdit>("memNotice");
    notice->setFocus();
    typeText(notice, u"접수 안내"_s);
    QTest::keyClick(notice, Qt::Key_Return);
    typeText(notice, u"2. 계체는 전날"_s);
    // Messages are cleared so the check below sees only the reply to the save.
    messages.clear();
    click(f, "btnSave");
    // Any other reply, an error included, makes this helper return 0. Callers guard against that
    // with id > 0.
    if (messages.texts() != QStringList{u"새 대회를 만들었습니다. 준비중인 대회입니다."_s})
        return 0;
    // The ID is read as the largest one in competitions, which relies on the new row having the
    // highest ID.
    return int(f.owner(u"select max(id) as id from competitions"_s).integer(u"ID"_s));
}

// Reads IS_ACTIVE for one competition. In these tests, 0 goes with a new competition, 2 with
// taking entries, and 1 after entries are closed.
int isActive(AdminFixture& f, int id)
{
    return int(f.owner(u"select is_active from competitions where id = :ID"_s, {{u"ID"_s, id}})
                   .integer(u"IS_ACTIVE"_s));
}

// Picks a competition in the top chooser by its item data, the competition ID, as a user's
// selection does.
void choose(AdminFixture& f, int id)
{
    auto* chooser = f.find<QComboBox>("cbCompetition");
    chooser->setCurrentIndex(chooser->findData(id));
}

} // namespace

class TestAdminCompetitions : public QObject
{
    Q_OBJECT

private slots:
    void firstShown()
    {
        AdminFixture f;
        MessageRecorder messages;
        ConsoleWindow& w = f.show();
        // The competition taking entries is the one worked on; the list shows all.
        QCOMPARE(w.competitionId(), kCurrent);
        QCOMPARE(f.find<QComboBox>("cbCompetition")->currentText(), kCurrentName + u" · 접수중"_s);
        // Item 1 is competition 1. Its text carries its state and the archive mark.
        QCOMPARE(f.find<QComboBox>("cbCompetition")->itemText(1),
                 u"제15회 경기도협회장기 태권도대회 · 준비중 (보관)"_s);
        auto* list = f.find<DataGrid>("gridCompetitions");
        QCOMPARE(list->rowCount(), 2);
        // The list's focused row is the competition being worked on.
        QCOMPARE(list->integer(u"ID"_s), qint64(kCurrent));
        QCOMPARE(f.find<QLineEdit>("edtName")->text(), kCurrentName);
        QCOMPARE(f.find<QLabel>("lblState")->text(), u"지금 상태: 접수중"_s);
        // While entries are open, only closing is offered.
        QVERIFY(!f.find<QPushButton>("btnOpen")->isEnabled());
        QVERIFY(f.find<QPushButton>("btnClose")->isEnabled());
        QVERIFY(!f.find<QPushButton>("btnArchive")->isEnabled()); // closed first
        QCOMPARE(messages.texts(), QStringList());
        // Focusing the other competition in the list makes it the one worked on.
        list->locate(u"ID"_s, 1);
        // Moving the list's focus alone switches the window, the chooser and the state label to
        // competition 1.
        QCOMPARE(w.competitionId(), 1);
        QCOMPARE(f.find<QComboBox>("cbCompetition")->currentData().toInt(), 1);
        QCOMPARE(f.find<QLabel>("lblState")->text(), u"지금 상태: 준비중 · 보관"_s);

        // Out of the archive at once; into it after the question.
        const auto archived = [&f] {
            // Reads competition 1's archive flag straight from the table, independent of what the
            // page shows.
            return f.owner(u"select is_archived from competitions where id = 1"_s).integer(u"IS_ARCHIVED"_s);
        };
        QCOMPARE(f.find<QPushButton>("btnArchive")->text(), u"보관 풀기"_s);
        // Competition 1 starts archived. Taking it out asks nothing, so no message is recorded,
        // and the chooser drops the archive mark.
        click(f, "btnArchive");
        QCOMPARE(archived(), qint64(0));
        QCOMPARE(f.find<QComboBox>("cbCompetition")->currentText(),
                 u"제15회 경기도협회장기 태권도대회 · 준비중"_s);
        QCOMPARE(messages.texts(), QStringList());
        // Archiving again asks first. With no answer set, the flag still becomes 1, and the window
        // stays on competition 1.
        click(f, "btnArchive");
        QCOMPARE(messages.texts(),
                 QStringList{u"이 대회를 보관할까요? 보관한 대회는 도장 프로그램에 나오지 않습니다. "
                             u"참가신청 기록은 그대로 남습니다."_s});
        QCOMPARE(archived(), qint64(1));
        QCOMPARE(w.competitionId(), 1);
    }

    void createAndEdit()
    {
        AdminFixture f;
        MessageRecorder messages;
        ConsoleWindow& w = f.show();
        const int id = createCompetition(f, messages);
        // New IDs come after the demo's two competitions.
        QVERIFY(id > kCurrent);
        // A newly created competition becomes the one being worked on.
        QCOMPARE(w.competitionId(), id);
        QCOMPARE(f.find<QComboBox>("cbCompetition")->currentText(),
                 u"제17회 경기도협회장기 태권도대회 · 준비중"_s);
        QCOMPARE(f.find<QLabel>("lblState")->text(), u"지금 상태: 준비중"_s);
        // Each typed field is checked against the stored row. DISCOUNT_PRICE is read as a number,
        // and IS_ACTIVE is 0 for a competition still being prepared.
        const RowSet saved = f.owner(u"select * from competitions where id = :ID"_s, {{u"ID"_s, id}});
        QCOMPARE(saved.text(u"C_NAME"_s), u"제17회 경기도협회장기 태권도대회"_s);
        QCOMPARE(saved.text(u"S_DATE"_s), u"2027-10-16"_s);
        QCOMPARE(saved.text(u"REG_EDATE"_s), u"2027-09-30"_s);
        QCOMPARE(saved.text(u"OPEN_DATE"_s), u"2027-10-16 09:00"_s);
        QCOMPARE(saved.text(u"NOTICE_MSG"_s), u"접수 안내\n2. 계체는 전날"_s);
        QCOMPARE(saved.number(u"DISCOUNT_PRICE"_s), 5000.0);
        QCOMPARE(saved.integer(u"IS_ACTIVE"_s), qint64(0));

        // Edited, it is saved.
        messages.clear();
        // Only the start date and place change. The save answers with one message, and the form
        // shows the stored date.
        type(f, "edtStartDate", u"2027-10-15"_s);
        type(f, "edtPlace", u"수원실내체육관"_s);
        click(f, "btnSave");
        QCOMPARE(messages.texts(), QStringList{u"대회 내용을 저장했습니다."_s});
        const RowSet edited =
            f.owner(u"select s_date, c_place from competitions where id = :ID"_s, {{u"ID"_s, id}});
        QCOMPARE(edited.text(u"S_DATE"_s), u"2027-10-15"_s);
        QCOMPARE(edited.text(u"C_PLACE"_s), u"수원실내체육관"_s);
        QCOMPARE(f.find<QLineEdit>("edtStartDate")->text(), u"2027-10-15"_s);
    }

    // Values the server refuses: its own sentence in the error box, nothing stored.
    void refusedEdits_data()
    {
        // Each row types one bad value into one box. sentence is the server's own message, shown
        // in the error box as it arrives.
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("a day that does not exist")
            << QByteArray("edtStartDate") << u"2027-02-30"_s
            << u"대회 시작일은(는) 실제 날짜(yyyy-mm-dd)여야 합니다."_s;
        QTest::newRow("not yyyy-mm-dd") << QByteArray("edtRegStart") << u"2026.12.01"_s
                                        << u"접수 시작일은(는) 실제 날짜(yyyy-mm-dd)여야 합니다."_s;
        // An end date before the stored start date is reported as the start date being later than
        // the end date.
        QTest::newRow("ending before it starts") << QByteArray("edtEndDate") << u"2027-01-22"_s
                                                 << u"대회 시작일은(는) 대회 종료일보다 늦을 수 없습니다."_s;
        // A registration end date later than the stored end of the competition.
        QTest::newRow("registration closing after the competition")
            << QByteArray("edtRegEnd") << u"2027-01-25"_s
            << u"접수 마감일은(는) 대회 종료일보다 늦을 수 없습니다."_s;
        // An empty name gets the message asking for the field to be filled in.
        QTest::newRow("no name") << QByteArray("edtName") << QString() << u"대회 이름을(를) 입력하세요."_s;
    }
    void refusedEdits()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        AdminFixture f;
        MessageRecorder messages;
        f.show();
        // The whole current row is read before and after the save, so any column the refused save
        // wrote would be caught.
        const QString row = u"select * from competitions where id = %1"_s.arg(kCurrent);
        const RowSet before = f.owner(row);
        // A valid place change is typed as well. This shows that a refused save stores none of the
        // form, not merely the bad field.
        type(f, "edtPlace", u"용인실내체육관"_s);
        type(f, box.constData(), typed);
        click(f, "btnSave");
        QCOMPARE(messages.texts(), QStringList{sentence});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        const RowSet after = f.owner(row);
        // Compares every column of the row, column by column.
        for (const QString& column : before.columns())
            QCOMPARE(after.value(0, column), before.value(0, column));
        // The form keeps what was typed, to be put right.
        QCOMPARE(f.find<QLineEdit>(box.constData())->text(), typed);
    }

    // Changes typed in the form and not saved are not lost by going elsewhere: the
    // list, the chooser at the top, a new form or closing the window ask first; yes
    // saves, no drops them, and a save the server refuses keeps them where they were.
    void unsavedChangesAsked_data()
    {
        QTest::addColumn<QString>("leaving"); // how the user leaves the form
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("startDate"); // typed in 대회 시작일 besides the place
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("formKept");
        const QString before = u"수원실내체육관"_s; // the demo's place of the competition
        // For each way of leaving, there is a no row (the demo place stays) and a yes row (the new
        // place is stored). The form is not kept in either.
        for (const QString& leaving : {u"list"_s, u"chooser"_s, u"new"_s, u"close"_s}) {
            QTest::addRow("%s, no", qPrintable(leaving)) << leaving << false << QString() << before << false;
            QTest::addRow("%s, yes", qPrintable(leaving))
                << leaving << true << QString() << u"화성체육관"_s << false;
        }
        // Yes is answered, but the start date is a day that does not exist, so the save is
        // refused. The stored place is unchanged and the form stays as typed.
        QTest::addRow("list, yes but refused") << u"list"_s << true << u"2027-02-30"_s << before << true;
        QTest::addRow("close, yes but refused") << u"close"_s << true << u"2027-02-30"_s << before << true;
    }
    void unsavedChangesAsked()
    {
        QFETCH(QString, leaving);
        QFETCH(bool, answer);
        QFETCH(QString, startDate);
        const QString place = u"화성체육관"_s;
        AdminFixture f;
        MessageRecorder messages;
        ConsoleWindow& w = f.show();
        QCOMPARE(w.competitionId(), kCurrent);
        const QString storedPlace = u"select c_place from competitions where id = %1"_s.arg(kCurrent);
        QCOMPARE(f.owner(storedPlace).text(u"C_PLACE"_s), u"수원실내체육관"_s);

        // Seen as shown, nothing is asked.
        choose(f, 1);
        // Switching away and back with nothing typed must ask nothing: only an edit triggers the
        // question.
        choose(f, kCurrent);
        QCOMPARE(messages.count(), 0);

        type(f, "edtPlace", place);
        if (!startDate.isEmpty())
            type(f, "edtStartDate", startDate);
        // The answer is set before leaving, so it is the reply to the question that leaving
        // raises.
        messages.setNextAnswer(answer);
        // Each branch leaves the form one way: focusing competition 1 in the list, picking it in
        // the chooser, starting a new form, or closing the window.
        if (leaving == u"list"_s)
            QVERIFY(f.find<DataGrid>("gridCompetitions")->locate(u"ID"_s, 1));
        else if (leaving == u"chooser"_s)
            choose(f, 1);
        else if (leaving == u"new"_s)
            click(f, "btnNew");
        else
            w.close();
        // At least one message is expected: the question, followed in the refused rows by the
        // server's sentence.
        QVERIFY(messages.count() >= 1);
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Confirmation);
        QCOMPARE(messages.texts().first(),
                 u"고친 대회 내용을 아직 저장하지 않았습니다. 저장할까요? '아니요'를 "
                 u"누르면 고친 내용을 버립니다."_s);
        QCoreApplication::processEvents(); // the list read again after a save
        // QTEST compares the stored place with the data column "stored" of the current row.
        QTEST(f.owner(storedPlace).text(u"C_PLACE"_s), "stored");

        QFETCH(bool, formKept);
        // When refused, the second message is the server's sentence. The form still holds both
        // typed values, and the window stays visible on the current competition, with the list
        // focused on it.
        if (formKept) {
            // The server's sentence, and the form as typed, on its competition.
            QCOMPARE(messages.count(), 2);
            QCOMPARE(messages.texts().at(1), u"대회 시작일은(는) 실제 날짜(yyyy-mm-dd)여야 합니다."_s);
            QCOMPARE(f.find<QLineEdit>("edtPlace")->text(), place);
            QCOMPARE(f.find<QLineEdit>("edtStartDate")->text(), startDate);
            QCOMPARE(f.find<QLineEdit>("edtName")->text(), kCurrentName);
            QCOMPARE(w.competitionId(), kCurrent);
            QVERIFY(w.isVisible());
            const DataGrid* grid = f.find<DataGrid>("gridCompetitions");
            QCOMPARE(grid->rows().integer(grid->focusedRow(), u"ID"_s), qint64(kCurrent));
            return;
        }
        // Otherwise only the question was shown. Closing hides the window, a new form empties the
        // name and shows the new-competition label, and the list or chooser move to competition 1
        // with its stored name loaded.
        QCOMPARE(messages.count(), 1);
        if (leaving == u"close"_s) {
            QVERIFY(!w.isVisible());
        } else if (leaving == u"new"_s) {
            QCOMPARE(f.find<QLineEdit>("edtName")->text(), QString());
            QCOMPARE(f.find<QLabel>("lblState")->text(), u"새 대회"_s);
        } else {
            QCOMPARE(w.competitionId(), 1);
            QCOMPARE(f.find<QLineEdit>("edtName")->text(),
                     f.owner(u"select c_name from competitions where id = 1"_s).text(u"C_NAME"_s));
        }
    }

    // Opening a second competition is refused as the server says; once the first is
    // closed it opens, and the centers' program is offered it.
    void oneTakesEntries()
    {
        AdminFixture f;
        MessageRecorder messages;
        ConsoleWindow& w = f.show();
        const int id = createCompetition(f, messages);
        QVERIFY(id > 0);

        messages.clear();
        // The new competition is asked about first, then refused because competition 2 is taking
        // entries. Its flag stays at 0.
        click(f, "btnOpen");
        QCOMPARE(messages.texts(),
                 (QStringList{u"접수를 시작할까요? 도장에서 이 대회에 참가신청을 할 수 있게 됩니다."_s,
                              kOtherOpen}));
        QCOMPARE(isActive(f, id), 0);

        // Answered No, nothing changes.
        choose(f, kCurrent);
        // Choosing competition 2 makes it the one worked on, so the close buttons act on it.
        QCOMPARE(w.competitionId(), kCurrent);
        messages.clear();
        messages.setNextAnswer(false);
        click(f, "btnClose");
        QCOMPARE(messages.count(), 1);
        // Answering no leaves competition 2 taking entries, with one question asked.
        QCOMPARE(isActive(f, kCurrent), 2);
        messages.setNextAnswer(true);
        click(f, "btnClose");
        // Closing lowers it to 1, and the label shows entries as closed.
        QCOMPARE(isActive(f, kCurrent), 1);
        QCOMPARE(f.find<QLabel>("lblState")->text(), u"지금 상태: 접수마감"_s);

        choose(f, id);
        messages.clear();
        // The new competition now opens after a single question. It becomes 2, and the chooser
        // text follows.
        click(f, "btnOpen");
        QCOMPARE(messages.count(), 1);
        QCOMPARE(isActive(f, id), 2);
        QCOMPARE(f.find<QLabel>("lblState")->text(), u"지금 상태: 접수중"_s);
        QCOMPARE(f.find<QComboBox>("cbCompetition")->currentText(),
                 u"제17회 경기도협회장기 태권도대회 · 접수중"_s);
        // A separate client connection on the same database asks which competition is active, as
        // the centers' program does, and gets the new ID.
        Connection client(u"client"_s);
        client.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s)));
        QCOMPARE(client.selectProcedure(u"ACTIVE_COMPETITION_SEL"_s).integer(u"ACTIVE_COMPETITION"_s),
                 qint64(id));
    }

    void copyCatalog()
    {
        AdminFixture f;
        MessageRecorder messages;
        f.show();
        const int id = createCompetition(f, messages);
        QVERIFY(id > 0);
        messages.clear();
        // The handler answers the input dialog by setting its text to the earlier competition's
        // entry and accepting. It is set up before the click that shows the dialog.
        const auto chooseEarlier = whenShown<QInputDialog>([](QInputDialog* d) {
            d->setTextValue(u"제16회 경기도협회장기 태권도대회 (2027-01-23)"_s);
            d->accept();
        });
        click(f, "btnCopyCatalog");
        QCOMPARE(
            messages.texts(),
            QStringList{
                u"\"제16회 경기도협회장기 태권도대회 (2027-01-23)\"의 종목·학년부·체급을 복사했습니다."_s});
        // The copy equals the source catalogue read the same way, and it has six events.
        const Catalog copied = CatalogTransfer::read(f.competition, id);
        QCOMPARE(copied, CatalogTransfer::read(f.competition, kCurrent));
        QCOMPARE(copied.size(), 6);
        // The catalogue page shows the copied events.
        f.openPage(u"종목·학년부·체급"_s);
        QCOMPARE(f.find<EditGrid>("gridEvents")->rowCount(), 6);

        // A competition with events takes no second copy: the server says so.
        messages.clear();
        f.openPage(u"대회"_s);
        // This time the dialog is accepted as offered. The server refuses because the target
        // already has events, and the copy is left as it was.
        const auto again = whenShown<QInputDialog>([](QInputDialog* d) { d->accept(); });
        click(f, "btnCopyCatalog");
        QCOMPARE(messages.texts(), QStringList{u"종목을 복사받을 대회에 이미 종목이 있습니다."_s});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QCOMPARE(CatalogTransfer::read(f.competition, id), copied);
    }

    void pictures()
    {
        AdminFixture f;
        MessageRecorder messages;
        f.show();
        QTemporaryDir folder;
        QStringList files;
        // Three small single-colour images are saved under these names. QImage::save picks the
        // format from each file's extension.
        const QList<std::pair<QString, Qt::GlobalColor>> made{
            {u"포스터.png"_s, Qt::darkGreen}, {u"경기장.jpg"_s, Qt::darkBlue}, {u"일정.png"_s, Qt::darkRed}};
        for (const auto& [name, colour] : made) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(colour);
            files.append(folder.filePath(name));
            QVERIFY(image.save(files.last()));
        }
        // A four-byte text file is mixed in, so that it gets rejected.
        QFile notPicture(folder.filePath(u"안내.txt"_s));
        QVERIFY(notPicture.open(QIODevice::WriteOnly) && notPicture.write("text") == 4);
        notPicture.close();

        auto* page = f.window->findChild<AdminCompetitionPage*>();
        QVERIFY(page);
        // The non-picture file is second in the list. It is named in the only message and skipped,
        // while the other three keep their order.
        page->addPictures({files.at(0), notPicture.fileName(), files.at(1), files.at(2)});
        QCOMPARE(messages.texts(),
                 QStringList{u"\"안내.txt\"은(는) 그림 파일이 아니어서 넣지 않았습니다."_s});
        auto* list = f.find<QListWidget>("lstPictures");
        const auto shown = [list] {
            QStringList names;
            for (int i = 0; i < list->count(); ++i)
                names.append(list->item(i)->text());
            return names;
        };
        // Reads the stored pictures through a client connection, in the order the centers'
        // program's procedure returns them.
        const auto stored = [&f] {
            Connection client(u"client"_s);
            client.open(embedded(f.dbs.competitionPath(u"gyeonggi"_s)));
            QList<QByteArray> pictures;
            const RowSet rows = client.selectProcedure(u"COMPETITION_PICTURE_SEL"_s, {{u"C_ID"_s, kCurrent}});
            for (int r = 0; r < rows.rowCount(); ++r)
                pictures.append(rows.bytes(r, u"PICTURE"_s));
            return pictures;
        };
        QCOMPARE(shown(), (QStringList{u"포스터.png"_s, u"경기장.jpg"_s, u"일정.png"_s}));
        // The last picture added becomes the current item.
        QCOMPARE(list->currentItem()->text(), u"일정.png"_s);
        QCOMPARE(stored().size(), 3);
        const QByteArray schedule = readFile(files.at(2));
        // The stored bytes equal the file's bytes, so each picture is stored as read from disk.
        QCOMPARE(stored().last(), schedule);

        // Moving the third picture up twice brings it to the top, and it stays current after each
        // move. Then the second picture moves down one place.
        list->setCurrentRow(2);
        click(f, "btnPictureUp");
        QCOMPARE(shown(), (QStringList{u"포스터.png"_s, u"일정.png"_s, u"경기장.jpg"_s}));
        QCOMPARE(list->currentItem()->text(), u"일정.png"_s);
        click(f, "btnPictureUp");
        QCOMPARE(shown(), (QStringList{u"일정.png"_s, u"포스터.png"_s, u"경기장.jpg"_s}));
        list->setCurrentRow(1);
        click(f, "btnPictureDown");
        QCOMPARE(shown(), (QStringList{u"일정.png"_s, u"경기장.jpg"_s, u"포스터.png"_s}));
        // The centers' program gets them in that order.
        QCOMPARE(stored().first(), schedule);
        // The stored order follows the list, so the first picture added is now last.
        QCOMPARE(stored().last(), readFile(files.at(0)));

        // Deleting the first picture asks once and names it. Both the list and the stored set lose
        // it.
        messages.clear();
        list->setCurrentRow(0);
        click(f, "btnPictureDelete");
        QCOMPARE(messages.texts(), QStringList{u"사진 \"일정.png\"을(를) 지울까요?"_s});
        QCOMPARE(shown(), (QStringList{u"경기장.jpg"_s, u"포스터.png"_s}));
        QCOMPARE(stored().size(), 2);
    }
};

QTEST_MAIN(TestAdminCompetitions)
#include "tst_admin_competitions.moc"
