// The console's "종목·학년부·체급" page, driven as a user drives it against fresh
// demo databases: rows saved as the cursor leaves them and deleted after the
// question, the question before a fee change answered yes and no with what it does
// to the entries, and the whole catalogue out to a CSV file and into another
// competition; the transfer undone when the server refuses a row.
#include "AdminFixture.h"
#include "admin/AdminCatalogPage.h"
#include "services/CatalogTransfer.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "ui/EditGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCurrent = 2; // the demo's competition taking entries

// A competition without events, saved by the console's procedure.
int emptyCompetition(Connection& competition)
{
    return int(competition
                   .selectProcedure(u"ADM_COMPETITION_SAVE"_s, {{u"ID"_s, 0},
                                                                {u"C_NAME"_s, u"제17회 대회"_s},
                                                                {u"S_DATE"_s, u"2027-10-16"_s},
                                                                {u"E_DATE"_s, u"2027-10-17"_s},
                                                                {u"C_PLACE"_s, u"수원"_s},
                                                                {u"REG_SDATE"_s, u"2027-09-01"_s},
                                                                {u"REG_EDATE"_s, u"2027-09-30"_s},
                                                                {u"OPEN_DATE"_s, QString()},
                                                                {u"BANK_INFO"_s, QString()},
                                                                {u"NOTICE_MSG"_s, QString()},
                                                                {u"DISCOUNT_PRICE"_s, 0.0}})
                   .integer(u"SAVED_ID"_s));
}

struct CatalogFixture : AdminFixture
{
    AdminCatalogPage* page = nullptr;

    // Shows the window on competition `competition` and opens the catalogue page.
    void open(int competition = kCurrent)
    {
        show();
        auto* chooser = find<QComboBox>("cbCompetition");
        chooser->setCurrentIndex(chooser->findData(competition));
        openPage(u"종목·학년부·체급"_s);
        page = window->findChild<AdminCatalogPage*>();
        if (!page || page->competitionId() != competition)
            qFatal("the catalogue page is not on competition %d", competition);
    }

    EditGrid* events() const { return page->events(); }
    EditGrid* categories() const { return page->categories(); }
    EditGrid* weights() const { return page->weights(); }

    int newCompetition() { return emptyCompetition(competition); }

    // Puts the cursor in grid's row with that ID, at field, as a click there does.
    static void focusRow(EditGrid* grid, int id, const QString& field)
    {
        grid->setFocus();
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->integer(r, u"ID"_s) == id) {
                QVERIFY(grid->setCurrentCell(r, field));
                return;
            }
        }
        QFAIL("no such row");
    }

    // Types into the open editor of grid's current cell.
    static void type(EditGrid* grid, const QString& text)
    {
        QWidget* editor = grid->currentEditor();
        QVERIFY(editor);
        typeText(editor, text);
    }

    RowSet entriesOf(int category)
    {
        return owner(
            u"select id, a_payed, att_price from applied_athlete_data where category_id = :C order by id"_s,
            {{u"C"_s, category}});
    }
    qint64 feeOf(int category)
    {
        return owner(u"select att_price from applied_kind where id = :C"_s, {{u"C"_s, category}})
            .integer(u"ATT_PRICE"_s);
    }
};

void click(CatalogFixture& f, const char* button)
{
    QTest::mouseClick(f.find<QPushButton>(button), Qt::LeftButton);
}

using Fees = QList<qint64>;

} // namespace

class TestAdminCatalog : public QObject
{
    Q_OBJECT

private slots:
    void listsFollowTheFocus()
    {
        CatalogFixture f;
        MessageRecorder messages;
        f.open();
        QCOMPARE(f.events()->rowCount(), 6);
        QCOMPARE(f.events()->displayText(0, u"JONGMOK"_s), u"겨루기"_s);
        QCOMPARE(f.events()->displayText(3, u"SINGLE_GROUP"_s), u"복식"_s);
        QCOMPARE(f.events()->displayText(3, u"C_METHODE"_s), u"인당"_s);
        // The first event's categories and the first category's weight classes.
        QCOMPARE(f.categories()->rowCount(), 6);
        QCOMPARE(f.categories()->displayText(0, u"SCHOOL_KIND"_s), u"초등부"_s);
        QCOMPARE(f.categories()->displayText(1, u"SEX_KIND"_s), u"여자"_s);
        QCOMPARE(f.categories()->displayText(0, u"ATT_PRICE"_s), u"30,000"_s);
        QCOMPARE(f.weights()->rowCount(), 4);
        CatalogFixture::focusRow(f.events(), 12, u"ORDER_IDX"_s);
        QCOMPARE(f.categories()->rowCount(), 4);
        QCOMPARE(f.weights()->rowCount(), 0);
        CatalogFixture::focusRow(f.events(), 11, u"ORDER_IDX"_s);
        CatalogFixture::focusRow(f.categories(), 16, u"K_NAME"_s);
        QCOMPARE(f.weights()->rowCount(), 3);
        QCOMPARE(f.weights()->text(2, u"W_NAME"_s), u"헤비급"_s);
        QCOMPARE(messages.texts(), QStringList());
    }

    // What the page asks before a fee change (the counts of the category's unpaid
    // and paid entries), and what each answer leaves.
    void feeChange_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<Fees>("feesAfter"); // the category's entries, by ID
        // 김도윤 has two individual entries: the unpaid one gets the new fee less
        // the discount of 10,000; the paid one keeps what it was paid with.
        QTest::newRow("unpaid entry repriced") << 12 << 23 << true << Fees{25000};
        QTest::newRow("answered no") << 12 << 23 << false << Fees{20000};
        QTest::newRow("paid entry kept") << 11 << 11 << true << Fees{20000};
        QTest::newRow("no entries, no question") << 11 << 12 << true << Fees{};
    }
    void feeChange()
    {
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(bool, yes);
        QFETCH(Fees, feesAfter);
        CatalogFixture f;
        MessageRecorder messages;
        f.open();
        const RowSet before = f.entriesOf(category);
        qint64 unpaid = 0;
        for (int r = 0; r < before.rowCount(); ++r)
            unpaid += before.integer(r, u"A_PAYED"_s) == 0 ? 1 : 0;
        const qint64 paid = before.rowCount() - unpaid;
        const qint64 oldFee = f.feeOf(category);

        CatalogFixture::focusRow(f.events(), event, u"ORDER_IDX"_s);
        CatalogFixture::focusRow(f.categories(), category, u"ATT_PRICE"_s);
        const int row = f.categories()->currentRow();
        CatalogFixture::type(f.categories(), u"35000"_s);
        messages.setNextAnswer(yes);
        // The cursor leaves the row (a click on the next one): it is saved, after the question.
        QCOMPARE(f.categories()->setCurrentCell(row + 1, u"K_NAME"_s), yes);
        const QStringList question{AdminCatalogPage::feeChangeQuestion(unpaid, paid)};
        QCOMPARE(messages.texts(), before.isEmpty() ? QStringList() : question);
        QCOMPARE(messages.texts().value(0),
                 before.isEmpty()
                     ? QString()
                     : u"미납 참가신청 %1건은 새 참가비로 다시 계산되고, 완납 %2건은 낸 참가비 그대로 "
                       u"둡니다. 저장할까요?"_s.arg(unpaid)
                           .arg(paid));
        QCOMPARE(f.feeOf(category), yes ? 35000 : oldFee);
        Fees fees;
        const RowSet after = f.entriesOf(category);
        for (int r = 0; r < after.rowCount(); ++r)
            fees.append(after.integer(r, u"ATT_PRICE"_s));
        QCOMPARE(fees, feesAfter);
        if (yes) {
            QCOMPARE(f.categories()->currentRow(), row + 1);
            QVERIFY(!f.categories()->isRowChanged(row));
            return;
        }
        // Answered no: the row stays as typed with the cursor in it; Escape puts it back.
        QCOMPARE(f.categories()->currentRow(), row);
        QCOMPARE(f.categories()->integer(row, u"ATT_PRICE"_s), qint64(35000));
        QVERIFY(f.categories()->isRowChanged(row));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(f.categories()->integer(row, u"ATT_PRICE"_s), oldFee);
        QCOMPARE(messages.count(), 1);
    }

    void rowsSavedAndDeleted()
    {
        CatalogFixture f;
        MessageRecorder messages;
        const int competition = f.newCompetition();
        f.open(competition);
        QCOMPARE(f.events()->rowCount(), 0);
        QVERIFY(!f.find<QWidget>("grpCategories")->isEnabled());

        // An event: its kind and form chosen from the drop-downs, saved on leaving it.
        click(f, "btnAddEvent");
        QCOMPARE(f.events()->currentField(), u"JONGMOK"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // 겨루기
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // 개인
        QVERIFY(f.events()->postRow());
        QTRY_VERIFY(f.find<QWidget>("grpCategories")->isEnabled());
        // A category under it, and a weight class under that.
        click(f, "btnAddCategory");
        CatalogFixture::type(f.categories(), u"초등부"_s);
        QVERIFY(f.categories()->setCurrentCell(0, u"ATT_PRICE"_s));
        CatalogFixture::type(f.categories(), u"30000"_s);
        QVERIFY(f.categories()->postRow());
        QTRY_VERIFY(f.find<QWidget>("grpWeights")->isEnabled());
        click(f, "btnAddWeight");
        CatalogFixture::type(f.weights(), u"핀급"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        CatalogFixture::type(f.weights(), u"-24kg"_s);
        QVERIFY(f.weights()->postRow());
        QCOMPARE(messages.texts(), QStringList());
        const Catalog saved{
            {1, 1, 0, 0, 1, 0, {{u"초등부"_s, 1, 30000, 0, 0, 1, {{u"핀급"_s, u"-24kg"_s, 1, 0}}, 0}}, 0}};
        QCOMPARE(CatalogTransfer::read(f.competition, competition), saved);

        // Deleted only when the question is answered yes.
        messages.setNextAnswer(false);
        click(f, "btnDeleteWeight");
        QCOMPARE(messages.texts(), QStringList{u"이 체급을 지울까요?"_s});
        QCOMPARE(CatalogTransfer::read(f.competition, competition), saved);
        messages.setNextAnswer(true);
        click(f, "btnDeleteWeight");
        QCOMPARE(f.weights()->rowCount(), 0);
        Catalog withoutWeight = saved;
        withoutWeight[0].categories[0].weights.clear();
        QCOMPARE(CatalogTransfer::read(f.competition, competition), withoutWeight);
        messages.clear();
        click(f, "btnDeleteEvent");
        QCOMPARE(messages.texts(),
                 QStringList{u"이 종목을 지울까요? 종목의 학년부와 체급도 모두 지워집니다."_s});
        QCOMPARE(CatalogTransfer::read(f.competition, competition), Catalog());
        QCOMPARE(f.events()->rowCount(), 0);
        QCOMPARE(f.categories()->rowCount(), 0);
    }

    void eventWithEntriesKept()
    {
        CatalogFixture f;
        MessageRecorder messages;
        f.open();
        const Catalog before = CatalogTransfer::read(f.competition, kCurrent);
        CatalogFixture::focusRow(f.events(), 14, u"ORDER_IDX"_s);
        click(f, "btnDeleteEvent");
        QCOMPARE(messages.texts(),
                 (QStringList{u"이 종목을 지울까요? 종목의 학년부와 체급도 모두 지워집니다."_s,
                              u"참가신청이 있는 종목은 지울 수 없습니다."_s}));
        QCOMPARE(f.events()->rowCount(), 6);
        QCOMPARE(CatalogTransfer::read(f.competition, kCurrent), before);
    }

    void csvOutAndIn()
    {
        CatalogFixture f;
        MessageRecorder messages;
        const int competition = f.newCompetition();
        f.open();
        QTemporaryDir folder;
        const QString path = folder.filePath(u"종목.csv"_s);
        const Catalog current = CatalogTransfer::read(f.competition, kCurrent);
        const CatalogTransfer::Counts counts = CatalogTransfer::count(current);
        QCOMPARE(counts.events, 6);
        f.page->exportCsvFile(path);
        QCOMPARE(messages.texts(), QStringList{u"종목 %1개, 학년부 %2개, 체급 %3개를 \"%4\"에 저장했습니다."_s
                                                   .arg(counts.events)
                                                   .arg(counts.categories)
                                                   .arg(counts.weights)
                                                   .arg(path)});
        QCOMPARE(readFile(path), CatalogCsv::write(current));

        // A wrong row: named, and nothing written.
        auto* chooser = f.find<QComboBox>("cbCompetition");
        chooser->setCurrentIndex(chooser->findData(competition));
        QCOMPARE(f.page->competitionId(), competition);
        const QString wrong = folder.filePath(u"틀린.csv"_s);
        QVERIFY(writeFile(wrong, readFile(path).replace(",30000,", ",3만,")));
        messages.clear();
        f.page->importCsvFile(wrong);
        QCOMPARE(
            messages.texts(),
            QStringList{u"2행: 참가비 값 \"3만\"은(는) 정수가 아닙니다.\n아무것도 가져오지 않았습니다."_s});
        QCOMPARE(messages.messages().first().kind, Messages::Kind::Error);
        QCOMPARE(CatalogTransfer::read(f.competition, competition), Catalog());

        messages.clear();
        f.page->importCsvFile(path);
        const QString what = u"종목 %1개, 학년부 %2개, 체급 %3개"_s.arg(counts.events)
                                 .arg(counts.categories)
                                 .arg(counts.weights);
        QCOMPARE(messages.texts(),
                 (QStringList{what + u"를 이 대회에 가져올까요?"_s, what + u"를 가져왔습니다."_s}));
        QCOMPARE(CatalogTransfer::read(f.competition, competition), current);
        QCOMPARE(f.events()->rowCount(), 6);
    }

    // A row the server refuses in the middle of a transfer: what was written before
    // it is taken away again, and the message names the row with the server's words.
    void refusedTransferUndone()
    {
        AdminFixture f;
        const int competition = emptyCompetition(f.competition);
        Catalog catalog = CatalogTransfer::read(f.competition, kCurrent);
        catalog[1].categories[0].weights.append({u"핀\t급"_s, QString(), 9, 41});
        QString message;
        try {
            CatalogTransfer::write(f.competition, competition, catalog);
        } catch (const CatalogCsvError& e) {
            message = e.message();
        }
        QVERIFY2(message.startsWith(u"41행: "_s), qPrintable(message));
        QVERIFY(message.endsWith(u"\n아무것도 가져오지 않았습니다."_s));
        QCOMPARE(CatalogTransfer::read(f.competition, competition), Catalog());
        QCOMPARE(
            f.owner(u"select count(*) as n from applied_kind k join applied_jongmok j on j.id = k.jongmok_id "
                    u"where j.compet_id = :C"_s,
                    {{u"C"_s, competition}})
                .integer(u"N"_s),
            qint64(0));
    }
    // A row still being typed is saved before the page or the competition changes;
    // one the server refuses keeps the page and the competition where they are.
    void pendingRowSavedOnLeaving()
    {
        CatalogFixture f;
        MessageRecorder messages;
        f.open();
        CatalogFixture::focusRow(f.categories(), 12, u"K_NAME"_s);
        auto* name = qobject_cast<QLineEdit*>(f.categories()->currentEditor());
        QVERIFY(name);
        name->selectAll();
        typeText(name, u"저학년 여자"_s);
        f.openPage(u"대회"_s);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(f.owner(u"select k_name from applied_kind where id = 12"_s).text(u"K_NAME"_s),
                 u"저학년 여자"_s);

        f.openPage(u"종목·학년부·체급"_s);
        CatalogFixture::focusRow(f.categories(), 12, u"K_NAME"_s);
        name = qobject_cast<QLineEdit*>(f.categories()->currentEditor());
        QVERIFY(name);
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        auto* chooser = f.find<QComboBox>("cbCompetition");
        chooser->setCurrentIndex(chooser->findData(1));
        QCOMPARE(messages.texts(), QStringList{u"학년부 이름을(를) 입력하세요."_s});
        QCOMPARE(chooser->currentData().toInt(), kCurrent);
        QCOMPARE(f.window->competitionId(), kCurrent);
        QCOMPARE(f.page->competitionId(), kCurrent);
        const int row = f.categories()->currentRow();
        QCOMPARE(f.categories()->integer(row, u"ID"_s), qint64(12));
        QCOMPARE(f.categories()->text(row, u"K_NAME"_s), QString());
        QVERIFY(f.categories()->isRowChanged(row));
        // The other pages wait the same way.
        f.find<QTabWidget>("pages")->setCurrentIndex(0);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(f.find<QTabWidget>("pages")->tabText(f.find<QTabWidget>("pages")->currentIndex()),
                 u"종목·학년부·체급"_s);
        QCOMPARE(f.owner(u"select k_name from applied_kind where id = 12"_s).text(u"K_NAME"_s),
                 u"저학년 여자"_s);
    }
};

QTEST_MAIN(TestAdminCatalog)
#include "tst_admin_catalog.moc"
