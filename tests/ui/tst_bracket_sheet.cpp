// The printed bracket sheets, read back from the PDF as a person's PDF reader would:
// divisions of 2, 5, 16 and 40 entrants drawn by the draw's rules and one order of
// performance, one page each and two for the bracket of 64 positions; the names,
// centers, seed marks, byes, an athlete out at the weigh-in, the match numbers and
// the final's note found as text on their pages, in the embedded Korean font; a file
// that cannot be written leaves nothing behind.
#include "services/Bracket.h"
#include "ui/BracketSheet.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kFamily{u"김"_s, u"이"_s, u"박"_s, u"최"_s, u"정"_s,
                          u"강"_s, u"조"_s, u"윤"_s, u"장"_s, u"임"_s};
const QStringList kGiven{u"도윤"_s, u"서준"_s, u"하준"_s, u"은우"_s,
                         u"지호"_s, u"서아"_s, u"하윤"_s, u"지유"_s};
const QStringList kCenters{u"수원한울태권도장"_s, u"용인제일태권도장"_s, u"성남청룡체육관"_s,
                           u"안양비전태권도"_s, u"부천국가대표태권도"_s};

QString nameOf(int entrant)
{
    return kFamily.at(entrant % kFamily.size()) + kGiven.at(entrant / kFamily.size() % kGiven.size());
}

// A division of `count` entrants drawn as the console draws it: seeds 1 and 2 on the
// first two, byes facing them, match numbers from `firstNumber` on in bracket order
// (byes have none), the bronze match last; entrant `out` failed the weigh-in.
BracketSheetData division(int count, int firstNumber, bool bronze, int out = -1)
{
    QList<DrawEntrant> entrants;
    for (int i = 0; i < count; ++i)
        entrants << DrawEntrant{i + 1, i % int(kCenters.size()), i < 2 ? i + 1 : 0};
    const BracketDraw draw = Bracket::drawElimination(entrants, 20250510);
    BracketSheetData d;
    d.title = u"겨루기 · 초등부 고학년 남 · %1명부"_s.arg(count);
    d.competition = u"제12회 경기도지사기 태권도대회"_s;
    d.court = u"A코트"_s;
    for (int p = 0; p < draw.size; ++p) {
        SheetEntrant e;
        if (const qint64 id = draw.positions.at(p); id == 0) {
            e.bye = true;
        } else {
            e.name = nameOf(int(id) - 1);
            e.center = kCenters.at((id - 1) % kCenters.size());
            e.seed = draw.seeds.at(p);
            e.out = id - 1 == out;
        }
        d.positions << e;
    }
    int number = firstNumber;
    for (const BracketMatch& m : Bracket::eliminationMatches(draw.size, draw.positions, bronze))
        d.matches << SheetMatch{m.round, m.index, m.bye ? 0 : number++, m.bronze};
    return d;
}

BracketSheetData performanceOrder(int count)
{
    BracketSheetData d;
    d.title = u"품새 · 중등부 여 · 개인"_s;
    d.competition = u"제12회 경기도지사기 태권도대회"_s;
    d.format = 2;
    for (int i = 0; i < count; ++i)
        d.positions << SheetEntrant{nameOf(79 - i), kCenters.at(i % kCenters.size()), 0, false, false};
    return d;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pageText(const QString& pdf, int page)
{
    return run(u"pdftotext"_s,
               {u"-layout"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
}

int matchNumber(const BracketSheetData& d, int round, int index)
{
    for (const SheetMatch& m : d.matches) {
        if (!m.bronze && m.round == round && m.index == index)
            return m.number;
    }
    return -1;
}

} // namespace

class TestBracketSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfReadsBack()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"대진표.pdf"_s);
        const QList<BracketSheetData> sheets{division(2, 1, true), division(5, 2, true),
                                             division(16, 10, false, 6), division(40, 30, true),
                                             performanceOrder(12)};
        QCOMPARE(BracketSheet::pageCount(sheets.at(3)), 2);
        QVERIFY(BracketSheet::writePdf(pdf, sheets, u"대진표"_s));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"대진표.pdf"_s}); // no leftovers
        if (const QString keep = qEnvironmentVariable("QUELVO_KEEP_SHEETS"); !keep.isEmpty())
            QFile::copy(pdf, keep); // to look at

        const QString info = run(u"pdfinfo"_s, {pdf});
        QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+6\\n"_s)), qPrintable(info));
        QVERIFY(info.contains(
            QRegularExpression(u"Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"_s)));
        QVERIFY(info.contains(QRegularExpression(u"Title:\\s+대진표\\n"_s)));
        const QString fonts = run(u"pdffonts"_s, {pdf});
        QVERIFY2(
            fonts.contains(QRegularExpression(u"NanumBarunGothic\\s+CID TrueType\\s+Identity-H\\s+yes"_s)),
            qPrintable(fonts));

        // Page by page: the header, every entrant's name and center (or the bye),
        // seed marks, the athlete out, the numbers of the played matches.
        const QList<std::pair<int, int>> pages{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}; // (sheet, part)
        for (int page = 0; page < pages.size(); ++page) {
            const auto [s, part] = pages.at(page);
            const BracketSheetData& d = sheets.at(s);
            const QString text = pageText(pdf, page + 1);
            QVERIFY2(text.contains(d.title), qPrintable(text));
            QVERIFY(text.contains(d.competition));
            QVERIFY(text.contains(u"코트: A코트"_s));
            const int half =
                BracketSheet::pageCount(d) == 2 ? int(d.positions.size()) / 2 : int(d.positions.size());
            for (int p = part * half; p < (part + 1) * half; ++p) {
                const SheetEntrant& e = d.positions.at(p);
                if (e.bye)
                    continue;
                QVERIFY2(text.contains(e.name), qPrintable(u"page %1: %2"_s.arg(page + 1).arg(e.name)));
                if (!e.out)
                    QVERIFY2(text.contains(e.center),
                             qPrintable(u"page %1: %2"_s.arg(page + 1).arg(e.center)));
                if (e.seed > 0)
                    QVERIFY(text.contains(u"[%1] %2"_s.arg(e.seed).arg(e.name)));
            }
            const bool hasBye =
                std::any_of(d.positions.cbegin() + part * half, d.positions.cbegin() + (part + 1) * half,
                            [](const SheetEntrant& e) { return e.bye; });
            QCOMPARE(text.contains(u"부전승"_s), hasBye);
            // Round 1 of this page's positions, played matches only.
            for (int i = part * half / 2; i < (part + 1) * half / 2; ++i) {
                const int number = matchNumber(d, 1, i);
                if (number > 0)
                    QVERIFY2(text.contains(QRegularExpression(u"(^|\\s)%1(\\s|$)"_s.arg(number))),
                             qPrintable(u"page %1: match %2"_s.arg(page + 1).arg(number)));
            }
        }
        const int final2 = matchNumber(sheets.at(0), 1, 0);
        QVERIFY(pageText(pdf, 1).contains(u"결승 %1"_s.arg(final2)));
        QVERIFY(!pageText(pdf, 1).contains(u"동메달"_s)); // a bracket of two has no semifinals
        const QString five = pageText(pdf, 2);
        QVERIFY(five.contains(u"결승 %1"_s.arg(matchNumber(sheets.at(1), 3, 0))));
        QVERIFY(five.contains(u"동메달 결정전: 경기 %1"_s.arg(sheets.at(1).matches.last().number)));
        const QString sixteen = pageText(pdf, 3);
        QVERIFY(sixteen.contains(u"계체 탈락"_s));
        QVERIFY(!sixteen.contains(u"동메달"_s));
        // The bracket of 64 over two pages: each half up to its semifinal, the final noted.
        const BracketSheetData& large = sheets.at(3);
        for (int part = 0; part < 2; ++part) {
            const QString text = pageText(pdf, 4 + part);
            QVERIFY(text.contains(u"%1/2쪽"_s.arg(part + 1)));
            QVERIFY(text.contains(u"준결승 %1"_s.arg(matchNumber(large, 5, part))));
            QVERIFY(text.contains(u"결승: 경기 %1"_s.arg(matchNumber(large, 6, 0))));
        }
        // The order of performance: numbered, everyone on it.
        const QString order = pageText(pdf, 6);
        const BracketSheetData& list = sheets.at(4);
        for (int i = 0; i < list.positions.size(); ++i)
            QVERIFY2(order.contains(
                         QRegularExpression(u"%1\\.\\s+%2"_s.arg(i + 1).arg(list.positions.at(i).name))),
                     qPrintable(order));
    }

    // Written whole or not at all: a place that cannot be written leaves nothing,
    // and nothing to write writes nothing.
    void wholeOrNothing()
    {
        QTemporaryDir dir;
        QVERIFY(!BracketSheet::writePdf(dir.filePath(u"없는폴더/대진표.pdf"_s), {division(8, 1, false)},
                                        u"대진표"_s));
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!BracketSheet::writePdf(dir.filePath(u"대진표.pdf"_s), {}, u"대진표"_s));
        QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_MAIN(TestBracketSheet)
#include "tst_bracket_sheet.moc"
