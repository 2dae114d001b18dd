// A center's invoice: each fee explained by the fee rules (category fee, repeat
// discount, per person or per team, a fee from before a change), the sums, the
// members under their team and the bank account; saved as a PDF file.
#include "admin/Invoice.h"
#include "support/Files.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestAdminInvoice : public QObject
{
    Q_OBJECT

private slots:
    // Each row feeds one fee rule: singleGroup 1 is an individual entry, 2 a pair and 3 a team.
    // perPerson picks whether the fee is multiplied by count. discount is the repeat-entry
    // discount in force.
    void feeExplanation_data()
    {
        QTest::addColumn<int>("singleGroup");
        QTest::addColumn<int>("perPerson");
        QTest::addColumn<double>("categoryFee");
        QTest::addColumn<double>("fee");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("text");
        QTest::newRow("individual, full fee")
            << 1 << 0 << 30000.0 << 30000.0 << 1 << 10000.0 << u"학년부 참가비"_s;
        // 30,000 minus the 10,000 discount equals the 20,000 fee, so the text shows the breakdown
        // instead of the plain category fee.
        QTest::newRow("individual, repeat discount") << 1 << 0 << 30000.0 << 20000.0 << 1 << 10000.0
                                                     << u"학년부 참가비 30,000원 - 중복 신청 할인 10,000원"_s;
        QTest::newRow("individual, fee from before a change")
            << 1 << 0 << 35000.0 << 30000.0 << 1 << 10000.0
            << u"신청(납부) 당시 참가비 (지금 학년부 참가비 35,000원)"_s;
        // With no discount, a fee below the category fee can only be explained as the fee at the
        // time of entry.
        QTest::newRow("individual, less without a discount")
            << 1 << 0 << 30000.0 << 20000.0 << 1 << 0.0
            << u"신청(납부) 당시 참가비 (지금 학년부 참가비 30,000원)"_s;
        QTest::newRow("pair per person")
            << 2 << 1 << 30000.0 << 60000.0 << 2 << 10000.0 << u"1인 30,000원 × 2명"_s;
        // The per-person line uses count as given: a pair entered with one person shows × 1 for
        // 30,000.
        QTest::newRow("pair per person as made")
            << 2 << 1 << 30000.0 << 30000.0 << 1 << 0.0 << u"1인 30,000원 × 1명"_s;
        QTest::newRow("team per team") << 3 << 0 << 50000.0 << 50000.0 << 3 << 10000.0 << u"팀당 50,000원"_s;
        // 50,000 minus 10,000 matches this fee, yet a team still gets the old-fee text, so the
        // discount rule is checked only for individual entries.
        QTest::newRow("team never discounted") << 3 << 0 << 50000.0 << 40000.0 << 3 << 10000.0
                                               << u"신청(납부) 당시 참가비 (지금 학년부 참가비 50,000원)"_s;
    }
    void feeExplanation()
    {
        QFETCH(int, singleGroup);
        QFETCH(int, perPerson);
        QFETCH(double, categoryFee);
        QFETCH(double, fee);
        QFETCH(int, count);
        QFETCH(double, discount);
        QFETCH(QString, text);
        // Braced fields follow the column order above: group, per-person flag, category fee, fee,
        // count, discount.
        QCOMPARE(::feeExplanation({singleGroup, perPerson, categoryFee, fee, count, discount}), text);
    }

    void document()
    {
        Invoice invoice;
        invoice.association = u"대한태권도협회 경기도지부"_s;
        invoice.competition = u"제16회 경기도협회장기 태권도대회"_s;
        invoice.center = u"수원한울태권도장"_s;
        invoice.director = u"김민수"_s;
        invoice.date = QDate(2027, 1, 12);
        invoice.bankInfo = u"농협 351-1234-5678-93 (예금주: 경기도태권도협회)"_s;
        invoice.discount = 10000;
        // Maps the A_WEIGHT value 2 of the first entry to the weight-class name the document is
        // expected to print.
        invoice.weights = {{2, u"플라이급"_s}};
        invoice.entries = RowSet({u"JONGMOK_NAME"_s, u"CATEGORY_NAME"_s, u"A_WEIGHT"_s, u"A_NAME"_s,
                                  u"SINGLE_GROUP"_s, u"C_METHODE"_s, u"PRICE_ORG"_s, u"ATT_PRICE"_s,
                                  u"ATHLETE_CNT"_s, u"A_PAYED"_s, u"A_GUID"_s, u"EXTRA_DUE"_s},
                                 {{u"겨루기 개인"_s, u"초등부 저학년 남자"_s, 2, u"김도윤"_s, 1, 0, 30000.0,
                                   20000.0, 1, 1, u"g1"_s, 0.0},
                                  {u"품새 개인 A조 유급"_s, u"초등부 3-4학년 남자"_s, 0, u"김도윤"_s, 1, 0,
                                   30000.0, 20000.0, 1, 0, u"g2"_s, 0.0},
                                  {u"품새 복식"_s, u"초등부"_s, 0, u"한울 복식1조"_s, 2, 1, 30000.0, 60000.0,
                                   2, 0, u"g3"_s, 0.0}});
        // Rows are tied to an entry by ATHLETE_GUID matching A_GUID, so both names appear under
        // the pair entry g3.
        invoice.members =
            RowSet({u"ATHLETE_GUID"_s, u"A_NAME"_s}, {{u"g3"_s, u"박서아"_s}, {u"g3"_s, u"최지우"_s}});
        // The total sums ATT_PRICE over all entries: 20,000 + 20,000 + 60,000. Only the first
        // entry has A_PAYED set, giving paid 20,000 and due 80,000.
        QCOMPARE(invoice.total(), 100000.0);
        QCOMPARE(invoice.paid(), 20000.0);
        QCOMPARE(invoice.due(), 80000.0);
        // The paid entry still owing the discount it lost: due, and said so beside its fee.
        Invoice owing = invoice;
        // EXTRA_DUE on the paid entry raises the total to 110,000 while paid stays 20,000, so the
        // amount still owing grows by the same 10,000.
        owing.entries.setValue(0, owing.entries.columnIndex(u"EXTRA_DUE"_s), 10000.0);
        QCOMPARE(owing.total(), 110000.0);
        QCOMPARE(owing.paid(), 20000.0);
        QCOMPARE(owing.due(), 90000.0);
        QVERIFY(owing.document()->toPlainText().contains(u"할인이 끝나 추가 납부 10,000원"_s));

        const QString text = invoice.document()->toPlainText();
        for (const QString& part :
             {u"청구서"_s, u"수원한울태권도장"_s, u"관장: 김민수"_s, u"발행일: 2027-01-12"_s, u"플라이급"_s,
              u"└ 박서아, 최지우"_s, u"학년부 참가비 30,000원 - 중복 신청 할인 10,000원"_s,
              u"1인 30,000원 × 2명"_s, u"합계: 신청 3건, 참가비 100,000원, 납부 20,000원"_s,
              u"납부하실 금액: 80,000원"_s,
              u"참가비 입금계좌: 농협 351-1234-5678-93 (예금주: 경기도태권도협회)"_s})
            QVERIFY2(text.contains(part), qPrintable(part));

        // The folder and the PDF inside it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"청구서.pdf"_s);
        QVERIFY(invoice.savePdf(path));
        // A written PDF begins with the "%PDF" header bytes.
        QVERIFY(readFile(path).startsWith("%PDF"));
        // Saving into a subfolder that does not exist must return false rather than create the
        // folder.
        QVERIFY(!invoice.savePdf(dir.filePath(u"없는 폴더/청구서.pdf"_s)));
    }
};

QTEST_MAIN(TestAdminInvoice)
#include "tst_admin_invoice.moc"
