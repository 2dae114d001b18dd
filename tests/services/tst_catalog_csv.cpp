// The catalogue's CSV file: a catalogue written and read back is the same, a file
// from a spreadsheet in the same layout is read, and every wrong row is refused
// with its row named before anything is returned.
#include "services/CatalogCsv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The codes of the code tables of a fresh competition database.
CatalogCodes demoCodes()
{
    // Six code lists, one per code table; a coded cell outside its list makes read refuse the row,
    // as the cases with event code 9 and school code 7 expect.
    return {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2}};
}

// Sparring with weight classes, a pair poomsae charged per person, a team event
// whose category has none, and names that need quoting.
Catalog sample()
{
    // The first six fields follow the first six CSV columns (event code, form, group, level, event
    // order, fee mode), as kGood and the written rows show; then come the categories and a source
    // row of 0, which equality must leave out, since rows read back carry real row numbers yet
    // compare equal to this sample.
    CatalogEvent sparring{1, 1, 0, 0, 1, 0, {}, 0};
    // Category fields follow the next six columns (name, category order, fee, school level, sex,
    // headcount), then the weights as name, description, order and row; the first category's two
    // weights become two rows and the second's one weight one row.
    sparring.categories = {
        {u"저학년"_s,
         1,
         30000,
         2,
         1,
         1,
         {{u"핀급"_s, u"-24kg"_s, 1, 0}, {u"플라이급"_s, u"24-27kg"_s, 2, 0}},
         0},
        {u"중등부"_s, 5, 40000, 3, 2, 1, {{u"헤비급"_s, u"+59kg"_s, 4, 0}}, 0},
    };
    // Fee mode 1 and no weights: write gives this category one row whose three weight cells are
    // empty.
    CatalogEvent pair{2, 2, 0, 0, 4, 1, {{u"초등부"_s, 1, 30000, 2, 0, 2, {}, 0}}, 0};
    // The name holds a comma and quotes, so write wraps the cell in quotes and doubles the inner
    // ones, as the sixth line checks.
    CatalogEvent team{2, 3, 1, 2, 5, 0, {{u"초등, \"A\"부"_s, 1, 50000, 2, 1, 3, {}, 0}}, 0};
    return {sparring, pair, team};
}

// The UTF-8 byte order mark; write puts it first, and read also takes files without it.
const QByteArray kBom("\xEF\xBB\xBF");

// A file of the header and the given data rows, as a spreadsheet saves it.
QByteArray file(const QStringList& rows)
{
    // Rows are joined by CRLF with no line end after the last, whereas write ends its last row
    // with one.
    return kBom + (CatalogCsv::header().join(u',') + u"\r\n"_s + rows.join(u"\r\n"_s)).toUtf8();
}

// One valid sparring row with a single weight at order 1; most refused cases change one cell of
// it.
const QString kGood = u"1,1,0,0,1,0,저학년,1,30000,2,1,1,핀급,-24kg,1"_s;

} // namespace

class TestCatalogCsv : public QObject
{
    Q_OBJECT

private slots:
    void writtenFileReadsBackTheSame()
    {
        const QByteArray bytes = CatalogCsv::write(sample());
        QVERIFY(bytes.startsWith(kBom));
        // The three mark bytes are dropped before the text is split into lines.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
        QCOMPARE(lines.first(),
                 u"종목코드,형태,조,급,종목순서,참가비방식,학년부,학년부순서,참가비,학교급,성별,인원,"
                 u"체급,체급설명,체급순서"_s);
        // One row per weight class, one per category without them, and the line end after the last.
        QCOMPARE(lines.size(), 1 + 3 + 1 + 1 + 1);
        QCOMPARE(lines.at(4), u"2,2,0,0,4,1,초등부,1,30000,2,0,2,,,"_s);
        QCOMPARE(lines.at(5), u"2,3,1,2,5,0,\"초등, \"\"A\"\"부\",1,50000,2,1,3,,,"_s);

        // Reading needs the code tables, so the written bytes alone are not enough.
        const Catalog back = CatalogCsv::read(bytes, demoCodes());
        QCOMPARE(back, sample());
        // Each part knows the row it came from.
        QCOMPARE(back.at(0).categories.at(0).weights.at(1).line, 3);
        // Rows count from 1 with the header: sparring fills rows 2 to 4, the pair event row 5 and
        // the team event row 6.
        QCOMPARE(back.at(2).categories.at(0).line, 6);
    }

    void eventWithoutCategoriesIsLeftOut()
    {
        Catalog catalog = sample();
        // This event has no categories, so write gives it no row; eventsLeftOut counts it, and
        // reading back yields only the sample.
        catalog.append({7, 1, 0, 0, 9, 0, {}, 0});
        QCOMPARE(CatalogCsv::eventsLeftOut(catalog), 1);
        QCOMPARE(CatalogCsv::read(CatalogCsv::write(catalog), demoCodes()), sample());
    }

    void spreadsheetFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("categories");
        QTest::addColumn<int>("weights");
        QTest::addColumn<qint64>("fee");
        QTest::newRow("no byte order mark, LF line ends")
            << (CatalogCsv::header().join(u',') + u'\n' + kGood + u'\n').toUtf8() << 1 << 1 << qint64(30000);
        // The blank row and the all-comma row are skipped, spaces around cells are trimmed, and
        // the quoted "30,000" reads as 30000; the last row adds a second weight with an empty
        // description to the same category.
        QTest::newRow("blank rows, spaces around cells, a fee with separators")
            << file({u""_s, u" 1 , 1,0,0,1,0, 저학년 ,1,\"30,000\",2,1,1,핀급,-24kg,1"_s, u",,,,,,,,,,,,,,"_s,
                     u"1,1,0,0,1,0,저학년,1,30000,2,1,1,플라이급,,2"_s})
            << 1 << 2 << qint64(30000);
        // Same name and order but another sex and fee make a second category, each with its one
        // weight.
        QTest::newRow("two categories of one name told apart by sex")
            << file({kGood, u"1,1,0,0,1,0,저학년,1,35000,2,2,1,핀급,-24kg,1"_s}) << 2 << 2 << qint64(30000);
    }
    void spreadsheetFilesAreRead()
    {
        QFETCH(QByteArray, bytes);
        const Catalog catalog = CatalogCsv::read(bytes, demoCodes());
        QCOMPARE(catalog.size(), 1);
        QFETCH(int, categories);
        QCOMPARE(int(catalog.at(0).categories.size()), categories);
        int weights = 0;
        for (const CatalogCategory& c : catalog.at(0).categories)
            weights += int(c.weights.size());
        QTEST(weights, "weights");
        QTEST(catalog.at(0).categories.at(0).fee, "fee");
        QCOMPARE(catalog.at(0).categories.at(0).name, u"저학년"_s);
    }

    void wrongRowsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Without the mark and with the name replaced by bytes that are not valid UTF-8, the whole
        // file is refused before any row is looked at.
        QTest::newRow("not UTF-8")
            << file({kGood}).mid(3).replace("저학년", "\xC0\xFA\xC7\xD0\xB3\xE2")
            << u"파일이 UTF-8 형식이 아닙니다. 스프레드시트에서 'CSV UTF-8' 형식으로 저장한 "
               u"뒤 다시 가져오세요."_s;
        QTest::newRow("empty") << kBom << u"파일이 비어 있습니다."_s;
        QTest::newRow("header only") << file({}) << u"머리글 아래에 가져올 행이 없습니다."_s;
        // Messages count rows from 1 with the header, so a wrong header is row 1 and the first
        // data row is row 2.
        QTest::newRow("another header")
            << (u"종목,형태\r\n"_s + kGood).toUtf8()
            << u"1행: 첫 행은 머리글 \"%1\"이어야 합니다."_s.arg(CatalogCsv::header().join(u','));
        // The second data row has 14 cells instead of 15, so the message names row 3.
        QTest::newRow("a cell missing")
            << file({kGood, u"1,1,0,0,1,0,저학년,1,30000,2,1,1,플라이급,24-27kg"_s})
            << u"3행: 칸이 15개여야 하는데 14개입니다."_s;
        QTest::newRow("unknown event code") << file({u"9,1,0,0,1,0,저학년,1,30000,2,1,1,핀급,-24kg,1"_s})
                                            << u"2행: 종목코드 9은(는) 코드표에 없는 값입니다."_s;
        QTest::newRow("unknown school code") << file({u"1,1,0,0,1,0,저학년,1,30000,7,1,1,핀급,-24kg,1"_s})
                                             << u"2행: 학교급 7은(는) 코드표에 없는 값입니다."_s;
        QTest::newRow("charge neither per team nor per person")
            << file({u"1,1,0,0,1,2,저학년,1,30000,2,1,1,핀급,-24kg,1"_s})
            << u"2행: 참가비방식 값 2은(는) 0부터 1까지여야 합니다."_s;
        QTest::newRow("fee not a number") << file({u"1,1,0,0,1,0,저학년,1,삼만원,2,1,1,핀급,-24kg,1"_s})
                                          << u"2행: 참가비 값 \"삼만원\"은(는) 정수가 아닙니다."_s;
        QTest::newRow("negative fee") << file({u"1,1,0,0,1,0,저학년,1,-1,2,1,1,핀급,-24kg,1"_s})
                                      << u"2행: 참가비 값 -1은(는) 0부터 100000000까지여야 합니다."_s;
        QTest::newRow("sex missing") << file({u"1,1,0,0,1,0,저학년,1,30000,2,,1,핀급,-24kg,1"_s})
                                     << u"2행: 성별 값이 없습니다."_s;
        QTest::newRow("category name missing")
            << file({u"1,1,0,0,1,0, ,1,30000,2,1,1,핀급,-24kg,1"_s}) << u"2행: 학년부 값이 없습니다."_s;
        QTest::newRow("category name too long")
            << file({u"1,1,0,0,1,0,가나다라마바사아자차카타파하가나다라마바사,1,30000,2,1,1,핀급,-24kg,1"_s})
            << u"2행: 학년부 \"가나다라마바사아자차카타파하가나다라마바사\"은(는) 20자 이내여야 합니다."_s;
        QTest::newRow("tab in a weight's name")
            << file({u"1,1,0,0,1,0,저학년,1,30000,2,1,1,핀\t급,-24kg,1"_s})
            << u"2행: 체급에 탭, 줄바꿈 같은 제어 문자를 쓸 수 없습니다."_s;
        QTest::newRow("weight order without a weight")
            << file({u"1,1,0,0,1,0,저학년,1,30000,2,1,1,,,3"_s})
            << u"2행: 체급 없이 체급설명이나 체급순서를 쓸 수 없습니다."_s;
        // Rows of one event code must agree on event order and fee mode; the message names the
        // later row and the earlier one it differs from.
        QTest::newRow("event order differing")
            << file({kGood, u"1,1,0,0,2,0,고학년,2,30000,2,1,1,핀급,-32kg,1"_s})
            << u"3행: 같은 종목의 2행과 종목순서나 참가비방식이 다릅니다."_s;
        QTest::newRow("fee differing within a category")
            << file({kGood, u"1,1,0,0,1,0,저학년,1,35000,2,1,1,플라이급,24-27kg,2"_s})
            << u"3행: 같은 학년부의 2행과 참가비나 인원이 다릅니다."_s;
        // A weight name may appear once per category, even with another description and order.
        QTest::newRow("weight twice") << file({kGood, u"1,1,0,0,1,0,저학년,1,30000,2,1,1,핀급,-25kg,2"_s})
                                      << u"3행: 같은 학년부에 체급 \"핀급\"이(가) 2행에 이미 있습니다."_s;
        QTest::newRow("weightless row after weights")
            << file({kGood, u"1,1,0,0,1,0,저학년,1,30000,2,1,1,,,"_s})
            << u"3행: 체급이 있는 학년부(2행)에 체급이 없는 행을 둘 수 없습니다."_s;
        QTest::newRow("weights after a weightless row")
            << file({u"1,1,0,0,1,0,저학년,1,30000,2,1,1,,,"_s, kGood})
            << u"3행: 2행에서 체급 없이 적은 학년부입니다. 체급이 있는 학년부는 모든 행에 체급을 적으세요."_s;
        QTest::newRow("line end inside a quoted name")
            << file({u"1,1,0,0,1,0,\"저학\n년\",1,30000,2,1,1,핀급,-24kg,1"_s})
            << u"2행: 학년부에 탭, 줄바꿈 같은 제어 문자를 쓸 수 없습니다."_s;
        // The blank row is skipped but still counted, so the third data row is reported as row 4.
        QTest::newRow("blank rows counted") << file({kGood, u""_s, u"9,1,0,0,1,0,a,1,1,2,1,1,,,"_s})
                                            << u"4행: 종목코드 9은(는) 코드표에 없는 값입니다."_s;
        // The unclosed quote runs to the end of the file, and the error names the row where the
        // quote began.
        QTest::newRow("unclosed quote") << file({kGood, u"1,1,0,0,1,0,\"저학년,1,30000,2,1,1,핀급,-24kg,1"_s})
                                        << u"3행: 따옴표로 시작한 칸이 닫히지 않았습니다."_s;
    }
    void wrongRowsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QString got;
        // got stays empty when read throws nothing, so a row accepted by mistake fails the
        // comparison.
        try {
            CatalogCsv::read(bytes, demoCodes());
        } catch (const CatalogCsvError& e) {
            got = e.message();
        }
        QCOMPARE(got, message);
    }

    // A file cut at any byte (inside a syllable, a quoted name, a row) is either a
    // catalogue of what it still holds whole or refused with its row named.
    void truncatedFiles()
    {
        const QByteArray whole = CatalogCsv::write(sample());
        const Catalog full = CatalogCsv::read(whole, demoCodes());
        int refused = 0;
        // Every prefix from empty up to one byte short of the whole file; a cut that reads must
        // give no more events than the full catalogue, and at least one cut must throw.
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            try {
                const Catalog read = CatalogCsv::read(whole.left(cut), demoCodes());
                QVERIFY2(read.size() <= full.size(), qPrintable(u"cut at %1"_s.arg(cut)));
            } catch (const CatalogCsvError& e) {
                QVERIFY(!e.message().isEmpty());
                ++refused;
            }
        }
        QVERIFY(refused > 0);
    }

    // An oversized file: 5,000 categories of one event read whole, and a name of a
    // megabyte refused for its length, not read.
    void oversizedFiles()
    {
        QStringList rows;
        // Each row is a distinct category with its own order and no weights, so all 5,000 fall
        // under event 1.
        for (int i = 1; i <= 5000; ++i)
            rows << u"1,1,0,0,1,0,부%1,%1,30000,2,1,1,,,"_s.arg(i);
        const Catalog read = CatalogCsv::read(file(rows), demoCodes());
        QCOMPARE(read.size(), 1);
        QCOMPARE(int(read.at(0).categories.size()), 5000);
        QCOMPARE(read.at(0).categories.last().name, u"부5000"_s);

        // 1 << 20 is 1,048,576 characters, far beyond the 20 a category name may have.
        const QString longName(1 << 20, u'가');
        QString got;
        try {
            CatalogCsv::read(file({u"1,1,0,0,1,0,"_s + longName + u",1,30000,2,1,1,,,"_s}), demoCodes());
        } catch (const CatalogCsvError& e) {
            got = e.message();
        }
        // Only the start and end are compared because the message quotes the whole name; left(80)
        // keeps a failure's output short.
        QVERIFY2(got.startsWith(u"2행: 학년부 "_s) && got.endsWith(u"20자 이내여야 합니다."_s),
                 qPrintable(got.left(80)));
    }
};

QTEST_APPLESS_MAIN(TestCatalogCsv)
#include "tst_catalog_csv.moc"
