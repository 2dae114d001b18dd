// What the entry page offers beyond the entry windows, against the demo databases:
// the entry sheet (document, PDF, CSV), duplicates marked, the filter, the
// registration deadline and the unpaid total.
#include "core/Clock.h"
#include "entries/EntrySheet.h"
#include "entries/UfmAddAthlete.h"
#include "entries/UfmAddSelect.h"
#include "entries/UfmSelectAthleteOld.h"
#include "entries/UfmSelectCategory.h"
#include "entries/UfmSelectJongmok.h"
#include "support/DialogDriver.h"
#include "support/MainFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/EditGrid.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

struct ToolsFixture : MainFixture
{
    explicit ToolsFixture(const QStringList& changes = {})
    {
        for (const QString& sql : changes)
            admin(sql);
        show();
        openEntryPage();
    }
    QString unpaid() const { return find<QLabel>("lblUnpaid")->text(); }
};

// Splits one CSV line (fields may be quoted, with doubled quotes inside).
QStringList csvFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// Presses button and chooses RowSet row `row` in the picker it opens.
template <typename Picker> void choose(QWidget* dialog, const char* button, int row)
{
    auto watch = whenShown<Picker>([row](Picker* picker) {
        QVERIFY(picker->list()->focusRow(row));
        QTest::mouseClick(control<QPushButton>(picker, "btnSelect"), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

class TestDirectorTools : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Clock::setOverride({});
        GlobalVars::reset();
    }

    void masking_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("masked");
        QTest::newRow("13 digits") << u"1503123012345"_s << u"150312-3******"_s;
        QTest::newRow("with a dash") << u"150312-3012345"_s << u"150312-3******"_s;
        QTest::newRow("seven digits") << u"1503123"_s << u"150312-3"_s;
        QTest::newRow("too short to mask") << u"150312"_s << u"150312"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void masking()
    {
        QFETCH(QString, number);
        QFETCH(QString, masked);
        QCOMPARE(maskResidentNumber(number), masked);
    }

    // The sheet holds every entry and member with masked numbers, and the totals.
    void entrySheet()
    {
        ToolsFixture f;
        GlobalVars::CenterName = u"수원한울태권도장"_s;
        Clock::setOverride([] { return QDateTime(QDate(2027, 1, 5), QTime(10, 0)); });
        const EntrySheet sheet = f.window->entrySheet();
        const QString text = sheet.document()->toPlainText();
        for (const QString& expected :
             {u"대한태권도협회 경기도지부 참가신청서"_s, u"제16회 경기도협회장기 태권도대회"_s,
              u"수원한울태권도장"_s, u"김민수"_s, u"2027-01-05"_s, u"겨루기 개인 · 초등부 저학년 남자"_s,
              u"박서아"_s, u"한울 품새팀"_s, u"150312-3******"_s, u"161102-4******"_s, u"└ 2. 이하준"_s,
              u"150708-3******"_s, u"신청 5건, 선수 8명, 참가비 180,000원, 미납 160,000원"_s,
              u"351-1234-5678-93"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // No number shows unmasked anywhere.
        QVERIFY(!text.contains(u"1503123012345"_s));
        QVERIFY(!text.contains(u"1507083123456"_s));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"sheet.pdf"_s);
        QVERIFY(f.window->SaveEntrySheetPdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 2000);
        QVERIFY(!f.window->SaveEntrySheetPdf(dir.filePath(u"missing/folder/sheet.pdf"_s)));
    }

    // The CSV opens in a Korean spreadsheet and gives the list back as stored.
    void entrySheetCsv()
    {
        ToolsFixture f(
            {u"update applied_athlete_data set a_name = '김, \"별명\"' where a_guid = '20261203091000003'"_s});
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sheet.csv"_s);
        QVERIFY(f.window->SaveEntrySheetCsv(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s, Qt::SkipEmptyParts);
        QCOMPARE(csvFields(lines.takeFirst()),
                 (QStringList{u"종목"_s, u"학년부"_s, u"체급"_s, u"성명"_s, u"주민번호"_s, u"학년"_s,
                              u"인원"_s, u"참가비"_s, u"납부"_s, u"등록일자"_s}));
        const RowSet rows = f.entries()->rows();
        QCOMPARE(lines.size(), rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QStringList fields = csvFields(lines.at(r));
            QCOMPARE(fields.size(), 10);
            QCOMPARE(fields.at(0), f.shown(r, u"JONGMOK_ID"_s));
            QCOMPARE(fields.at(3), rows.text(r, u"A_NAME"_s));
            QCOMPARE(fields.at(4), rows.text(r, u"A_JUMIN"_s));
            QCOMPARE(fields.at(7).toDouble(), rows.number(r, u"ATT_PRICE"_s));
            QCOMPARE(fields.at(8), rows.integer(r, u"A_PAYED"_s) == 1 ? u"완납"_s : u"미납"_s);
        }
        QCOMPARE(csvFields(lines.at(2)).at(3), u"김, \"별명\""_s);
        QCOMPARE(csvFields(lines.at(0)).at(7), u"20000"_s);
    }

    // The same athlete twice in one event and category: both rows marked.
    void duplicatesMarked()
    {
        ToolsFixture f(
            {u"insert into applied_athlete_data (compet_id, jongmok_id, category_id, a_weight, a_name, "
             "a_jumin, a_year, reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid, "
             "athlete_cnt) values (2, 13, 31, 0, '박서아', '1611024234567', 3, '2026-12-05', 0, 6, 1, 1, "
             "30000, '20261205100000006', 1)"_s});
        const auto marked = [&](int r) {
            return f.role(r, u"A_NAME"_s, Qt::BackgroundRole).value<QBrush>().color() ==
                   QColor(0xFF, 0xD0, 0xD0);
        };
        QCOMPARE(f.entries()->rowCount(), 6);
        QVERIFY(marked(2));
        QVERIFY(marked(5));
        // The same athlete in two other categories is no duplicate.
        QVERIFY(!marked(0));
        QVERIFY(!marked(1));
    }

    // The filter narrows the list, the position, the sums and the unpaid total;
    // clearing it brings everything back with the entry focused before.
    void filter()
    {
        ToolsFixture f;
        QVERIFY(f.entries()->focusRow(2));
        QCOMPARE(f.unpaid(), u"미납 참가비 160,000원"_s);
        QLineEdit* box = f.find<QLineEdit>("edtFilter");
        typeText(box, u"김도윤"_s);
        QCOMPARE(f.entries()->rowCount(), 2);
        QCOMPARE(f.entries()->positionText(), u"1 / 2"_s);
        QCOMPARE(f.entries()->footerText(u"ATT_PRICE"_s), u"40,000"_s);
        QCOMPARE(f.unpaid(), u"미납 참가비 20,000원"_s);
        replaceText(box, u"품새"_s);
        QCOMPARE(f.entries()->rowCount(), 4);
        replaceText(box, u"1611"_s);
        QCOMPARE(f.entries()->rowCount(), 1);
        QCOMPARE(f.entries()->text(u"A_NAME"_s), u"박서아"_s);
        replaceText(box, u"없는선수"_s);
        QCOMPARE(f.entries()->rowCount(), 0);
        QCOMPARE(f.entries()->positionText(), u"0 / 0"_s);
        box->clear();
        QCOMPARE(f.entries()->rowCount(), 5);
        QCOMPARE(f.entries()->focusedRow(), 2);
        QCOMPARE(f.unpaid(), u"미납 참가비 160,000원"_s);
    }

    // Beside the resident number: what it tells, against the chosen category; a red
    // line when the athlete already stands in that event and category.
    void entryDialogHints()
    {
        MessageRecorder messages;
        ToolsFixture f;
        TfmAddAthlete dialog(f.dataModule);
        dialog.setHintContext(QDate(2027, 1, 23), f.entries()->rows());
        dialog.show();
        QLabel* hint = control<QLabel>(&dialog, "lblJuminHint");
        QLabel* duplicate = control<QLabel>(&dialog, "lblDuplicate");
        QLineEdit* number = control<QLineEdit>(&dialog, "edtJumin");
        QLineEdit* name = control<QLineEdit>(&dialog, "edtName");
        number->setText(u"1611024234567"_s);
        QCOMPARE(hint->text(), u"2016-11-02 여자 초4"_s);
        choose<TfmSelectJongmok>(&dialog, "btnJongmok", 2);   // forms B
        choose<TfmSelectCategory>(&dialog, "btnCategory", 0); // elementary, boys
        QCOMPARE(hint->text(), u"2016-11-02 여자 초4 · 성별이 종목과 다릅니다"_s);
        QVERIFY(hint->styleSheet().contains(u"C00000"_s));
        QCOMPARE(duplicate->text(), QString());
        name->setText(u"박서아"_s);
        QCOMPARE(duplicate->text(), u"이 선수는 같은 종목·학년부에 이미 등록되어 있습니다."_s);
        name->setText(u"박서아2"_s);
        QCOMPARE(duplicate->text(), QString());
        number->setText(u"16110"_s);
        QCOMPARE(hint->text(), QString());
        // Only a hint: saving goes on.
        number->setText(u"1611024234567"_s);
        name->setText(u"박서아"_s);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnSave2"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.count(), 0);

        // Editing that very entry is no duplicate of itself.
        TfmAddAthlete edit(f.dataModule);
        edit.fillForEditing(13, u"품새 개인 B조 품단"_s, 31, u"초등부 남자"_s, 0, QString(), u"박서아"_s,
                            u"1611024234567"_s, 3);
        edit.setHintContext(QDate(2027, 1, 23), f.entries()->rows(),
                            int(f.entries()->rows().integer(2, u"ID"_s)));
        QCOMPARE(control<QLabel>(&edit, "lblDuplicate")->text(), QString());
    }

    // The earlier athletes narrowed by name or number, in the batch dialog and the
    // member picker; the batch list and the member list show the hint of their
    // current row.
    void earlierAthletesAndListHints()
    {
        ToolsFixture f;
        TfmAddSelect batch(f.dataModule);
        batch.setCompetitionDate(QDate(2027, 1, 23));
        batch.load();
        batch.show();
        DataGrid* earlier = control<DataGrid>(&batch, "gridOld");
        QCOMPARE(earlier->rowCount(), 4);
        typeText(control<QLineEdit>(&batch, "edtOldFilter"), u"김"_s);
        QCOMPARE(earlier->rowCount(), 1);
        QCOMPARE(earlier->text(u"A_NAME"_s), u"김도윤"_s);
        replaceText(control<QLineEdit>(&batch, "edtOldFilter"), u"1611"_s);
        QCOMPARE(earlier->text(u"A_NAME"_s), u"박서아"_s);
        choose<TfmSelectJongmok>(&batch, "btnJongmok", 1);
        choose<TfmSelectCategory>(&batch, "btnCategory", 0); // 1-2학년, boys
        earlier->view()->selectRow(0);
        QTest::mouseClick(control<QPushButton>(&batch, "btnSelectAdd"), Qt::LeftButton);
        batch.athleteList()->setCurrentCell(0, u"s_name"_s);
        QCOMPARE(control<QLabel>(&batch, "lblJuminHint")->text(),
                 u"2016-11-02 여자 초4 · 성별이 종목과 다릅니다"_s);
        control<QLineEdit>(&batch, "edtOldFilter")->clear();
        QCOMPARE(earlier->rowCount(), 4);

        TfmSelectAthleteOld picker(f.dataModule);
        picker.load();
        typeText(control<QLineEdit>(&picker, "edtOldFilter"), u"1604"_s);
        QCOMPARE(picker.list()->rowCount(), 1);
        QCOMPARE(picker.list()->text(u"A_NAME"_s), u"최지우"_s);

        // The team of elementary boys: its first member, born in 2015, fits.
        QVERIFY(f.entries()->focusRow(4));
        f.members()->setCurrentCell(0, u"A_NAME"_s);
        QCOMPARE(f.find<QLabel>("lblMemberHint")->text(), u"2015-03-12 남자 초5"_s);
        f.members()->setCurrentCell(2, u"A_NAME"_s); // 최지우, a girl
        QVERIFY(f.find<QLabel>("lblMemberHint")->text().endsWith(u"성별이 종목과 다릅니다"_s));
    }

    void deadline_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("red");
        QTest::newRow("not started") << QDate(2026, 11, 30) << u"접수 시작 D-1"_s << false;
        QTest::newRow("open") << QDate(2026, 12, 13) << u"접수마감 D-28"_s << false;
        QTest::newRow("last three days") << QDate(2027, 1, 9) << u"접수마감 D-1"_s << true;
        QTest::newRow("past") << QDate(2027, 1, 11) << u"접수 마감됨"_s << false;
    }
    void deadline()
    {
        QFETCH(QDate, today);
        QFETCH(QString, tail);
        QFETCH(bool, red);
        Clock::setOverride([today] { return QDateTime(today, QTime(9, 0)); });
        MainFixture f;
        f.show();
        const QString expected = u"접수기간 2026-12-01 ~ 2027-01-10 · "_s + tail;
        QLabel* onNotice = f.find<QLabel>("lblDeadline");
        QCOMPARE(onNotice->text(), expected);
        QCOMPARE(f.find<QLabel>("lblDeadlineEntry")->text(), expected);
        QCOMPARE(f.window->statusPanel(0)->text(), QString());
        QCOMPARE(onNotice->styleSheet().contains(u"#FF0000"_s), red);
    }
};

QTEST_MAIN(TestDirectorTools)
#include "tst_director_tools.moc"
