// What the entry page offers beyond the entry windows, against the demo databases:
// the entry sheet (document, PDF, CSV), duplicates marked, the filter, the
// registration deadline and the unpaid total.
#include "core/Clock.h"
#include "entries/BatchEntryDialog.h"
#include "entries/CategoryPicker.h"
#include "entries/EarlierAthletePicker.h"
#include "entries/EntryDialog.h"
#include "entries/EntrySheet.h"
#include "entries/EventPicker.h"
#include "support/DialogDriver.h"
#include "support/EntryWindowFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/EditGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

struct ToolsFixture : EntryWindowFixture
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

// The cells of the entry sheet's table rows whose name cell is `name`.
QList<QStringList> sheetRows(const QTextDocument& document, const QString& name)
{
    QList<QStringList> rows;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                cells << cursor.selection().toPlainText();
            }
            if (cells.value(1) == name)
                rows << cells;
        }
    }
    return rows;
}

// Points the user's documents folder into dir for the life of the object.
struct DocumentsIn
{
    explicit DocumentsIn(const QString& dir) : home(qgetenv("HOME")), config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir.toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~DocumentsIn()
    {
        qputenv("HOME", home);
        if (!config.isEmpty())
            qputenv("XDG_CONFIG_HOME", config);
    }
    QByteArray home, config;
};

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
    void cleanup() { Clock::setOverride({}); }

    // The sheet holds every entry and member with masked numbers, and the totals.
    void entrySheet()
    {
        ToolsFixture f;
        f.session.centerName = u"수원한울태권도장"_s;
        f.session.centerPhone = u"010-2345-6789"_s;
        Clock::setOverride([] { return QDateTime(QDate(2027, 1, 5), QTime(10, 0)); });
        const EntrySheet sheet = f.window->entrySheet();
        const std::unique_ptr<QTextDocument> document = sheet.document();
        const QString text = document->toPlainText();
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
        // The request the director signs, at the end.
        const QString closing =
            u"위와 같이 참가를 신청합니다.\n2027년 1월 5일\n수원한울태권도장 (전화 010-2345-6789)\n김민수 관장 (인)"_s;
        QVERIFY2(text.contains(closing), qPrintable(text.right(300)));
        QVERIFY(text.indexOf(closing) > text.indexOf(u"351-1234-5678-93"_s));
        // 김도윤 entered twice pays the fee less the discount, each entry explained;
        // 박서아 pays the whole fee. Columns: 번호, 성명, 주민번호, 학년, 체급, 인원,
        // 참가비, 납부, 비고.
        const QList<QStringList> discounted = sheetRows(*document, u"김도윤"_s);
        QCOMPARE(discounted.size(), 2);
        for (const QStringList& row : discounted) {
            QCOMPARE(row.at(6), u"20,000"_s);
            QCOMPARE(row.at(8), u"정가 30,000 − 할인 10,000"_s);
        }
        QCOMPARE(sheetRows(*document, u"박서아"_s).value(0).value(8), QString());
        // Pair and team entries have no school year of their own; an athlete's shows.
        QCOMPARE(sheetRows(*document, u"한울 품새팀"_s).value(0).value(3), QString());
        QCOMPARE(sheetRows(*document, u"한울 복식1조"_s).value(0).value(3), QString());
        QCOMPARE(sheetRows(*document, u"박서아"_s).value(0).value(3), u"3"_s);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"sheet.pdf"_s);
        QVERIFY(f.window->SaveEntrySheetPdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 2000);
        QVERIFY(!f.window->SaveEntrySheetPdf(dir.filePath(u"missing/folder/sheet.pdf"_s)));
    }

    // The CSV opens in a Korean spreadsheet and gives the list back as stored, each
    // pair or team followed by its members.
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
                              u"인원"_s, u"참가비"_s, u"납부"_s, u"등록일자"_s, u"팀명"_s}));
        const RowSet rows = f.entries()->rows();
        int line = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QStringList fields = csvFields(lines.value(line++));
            QCOMPARE(fields.size(), 11);
            QCOMPARE(fields.at(0), f.shown(r, u"JONGMOK_ID"_s));
            QCOMPARE(fields.at(3), rows.text(r, u"A_NAME"_s));
            QCOMPARE(fields.at(4), rows.text(r, u"A_JUMIN"_s));
            QCOMPARE(fields.at(7).toDouble(), rows.number(r, u"ATT_PRICE"_s));
            QCOMPARE(fields.at(8), rows.integer(r, u"A_PAYED"_s) == 1 ? u"완납"_s : u"미납"_s);
            QCOMPARE(fields.at(10), QString());
            const RowSet members = f.competitionData.membersOfEntry(rows.text(r, u"A_GUID"_s));
            for (int m = 0; m < members.rowCount(); ++m) {
                const QStringList member = csvFields(lines.value(line++));
                QCOMPARE(member.mid(0, 3), fields.mid(0, 3));
                QCOMPARE(member.at(3), members.text(m, u"A_NAME"_s));
                QCOMPARE(member.at(4), members.text(m, u"A_JUMIN"_s));
                QCOMPARE(member.at(5), members.text(m, u"A_YEAR"_s));
                QCOMPARE(member.at(7), QString()); // the fee stays on the entry's line
                QCOMPARE(member.at(10), rows.text(r, u"A_NAME"_s));
            }
        }
        QCOMPARE(line, lines.size());
        QCOMPARE(lines.size(), 5 + 5);
        QCOMPARE(csvFields(lines.at(2)).at(3), u"김, \"별명\""_s);
        QCOMPARE(csvFields(lines.at(0)).at(7), u"20000"_s);
    }

    // Saving starts in the documents folder and says where the file went; the CSV,
    // which holds whole numbers, only once the user agrees; printing shows the sheet
    // in a preview first.
    void savingAndPrinting()
    {
        MessageRecorder messages;
        ToolsFixture f;
        QTemporaryDir home;
        const DocumentsIn documentsIn(home.path());
        const QString documents = home.filePath(u"Documents"_s);
        QStringList offered;
        const auto save = [&] {
            return whenShown<QFileDialog>([&](QFileDialog* d) {
                offered << QDir(d->directory()).absolutePath() << d->selectedFiles().value(0);
                // As a user saves: Enter in the file name box.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
        };
        {
            const auto watch = save();
            f.window->SaveEntrySheetPdfAs();
        }
        const QString pdf = QDir(documents).filePath(u"참가신청서.pdf"_s);
        QCOMPARE(offered, (QStringList{documents, pdf}));
        QVERIFY(QFileInfo(pdf).size() > 2000);
        QCOMPARE(messages.texts(),
                 QStringList{u"참가신청서를 저장했습니다: "_s + QDir::toNativeSeparators(pdf)});

        const QString csvQuestion = u"CSV 파일에는 주민번호가 가려지지 않고 모두 저장됩니다. "
                                    u"파일을 다른 사람이 보지 않도록 관리하세요. 저장하시겠습니까?"_s;
        const QString csv = QDir(documents).filePath(u"참가신청서.csv"_s);
        offered.clear();
        messages.clear();
        messages.setNextAnswer(false);
        {
            const auto watch = save();
            f.window->SaveEntrySheetCsvAs();
        }
        QCOMPARE(messages.texts(), QStringList{csvQuestion});
        QCOMPARE(offered, QStringList());
        QVERIFY(!QFile::exists(csv));
        messages.clear();
        messages.setNextAnswer(true);
        {
            const auto watch = save();
            f.window->SaveEntrySheetCsvAs();
        }
        QCOMPARE(offered, (QStringList{documents, csv}));
        QCOMPARE(messages.texts(), (QStringList{csvQuestion, u"참가신청서를 저장했습니다: "_s +
                                                                 QDir::toNativeSeparators(csv)}));
        QVERIFY(QFileInfo(csv).size() > 100);

        int pages = 0;
        {
            const auto watch = whenShown<QPrintPreviewDialog>([&pages](QPrintPreviewDialog* d) {
                auto* preview = d->findChild<QPrintPreviewWidget*>();
                QVERIFY(preview);
                pages = preview->pageCount();
            });
            f.window->PrintEntrySheet();
        }
        QVERIFY(pages >= 1);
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
        // The entry sheet marks both as well.
        const std::unique_ptr<QTextDocument> sheet = f.window->entrySheet().document();
        const QList<QStringList> twice = sheetRows(*sheet, u"박서아"_s);
        QCOMPARE(twice.size(), 2);
        for (const QStringList& row : twice)
            QVERIFY2(row.at(8).startsWith(u"중복 신청"_s), qPrintable(row.at(8)));
        QCOMPARE(sheetRows(*sheet, u"김도윤"_s).value(0).value(8), u"정가 30,000 − 할인 10,000"_s);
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

    // On screen the lists mask resident numbers until "주민번호 보기" is ticked, for
    // the rest of the run; a member's number being edited shows whole.
    void residentNumbersOnScreen()
    {
        ToolsFixture f;
        EditGrid* members = f.members();
        QVERIFY(f.entries()->focusRow(4)); // the team
        const auto earlierShown = [&f] {
            EarlierAthletePicker picker(f.competitionData);
            picker.load();
            QStringList numbers;
            for (int r = 0; r < picker.list()->rows().rowCount(); ++r)
                numbers << picker.list()->model()->displayTextOf(r, u"A_JUMIN"_s);
            return numbers;
        };
        QCOMPARE(f.shown(2, u"A_JUMIN"_s), u"161102-4******"_s);
        QCOMPARE(members->displayText(0, u"A_JUMIN"_s), u"150312-3******"_s);
        const QStringList earlierMasked = earlierShown();
        QCOMPARE(earlierMasked.size(), 4);
        QVERIFY(earlierMasked.contains(u"161102-4******"_s));

        members->setFocus();
        members->setCurrentCell(0, u"A_JUMIN"_s);
        auto* editor = qobject_cast<QLineEdit*>(members->currentEditor());
        QVERIFY(editor);
        QCOMPARE(editor->text(), u"1503123012345"_s);
        members->setCurrentCell(0, u"A_NAME"_s);
        QVERIFY(!members->hasPendingRow());

        auto* show = f.find<QCheckBox>("chkShowResidentNumbers");
        QCOMPARE(show->text(), u"주민번호 보기"_s);
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(f.shown(2, u"A_JUMIN"_s), u"1611024234567"_s);
        QCOMPARE(members->displayText(0, u"A_JUMIN"_s), u"1503123012345"_s);
        QVERIFY(earlierShown().contains(u"1611024234567"_s));
        QTest::mouseClick(show, Qt::LeftButton);
        QCOMPARE(f.shown(2, u"A_JUMIN"_s), u"161102-4******"_s);
        QCOMPARE(earlierShown(), earlierMasked);
    }

    // A new entry is shown and focused even where "검색" would hide it: the filter
    // is cleared.
    void addingWhileFiltered()
    {
        MessageRecorder messages;
        ToolsFixture f;
        QLineEdit* filter = f.find<QLineEdit>("edtFilter");
        typeText(filter, u"김도윤"_s);
        QCOMPARE(f.entries()->rowCount(), 2);
        const auto watch = whenShown<EntryDialog>([](EntryDialog* dialog) {
            choose<EventPicker>(dialog, "btnEvent", 2);
            choose<CategoryPicker>(dialog, "btnCategory", 0);
            control<QLineEdit>(dialog, "edtName")->setText(u"정하늘"_s);
            control<QLineEdit>(dialog, "edtResidentNumber")->setText(u"1604153345676"_s);
            QTest::mouseClick(control<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>("btnAthleteAdd"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(filter->text(), QString());
        QCOMPARE(f.entries()->rowCount(), 6);
        QCOMPARE(f.entries()->text(u"A_NAME"_s), u"정하늘"_s);
        QCOMPARE(f.unpaid(), u"미납 참가비 190,000원"_s);
    }

    // Beside the resident number: what it tells, against the chosen category; a red
    // line when the athlete already stands in that event and category.
    void entryDialogHints()
    {
        MessageRecorder messages;
        ToolsFixture f;
        EntryDialog dialog(f.competitionData);
        dialog.setHintContext(QDate(2027, 1, 23), f.entries()->rows());
        dialog.show();
        QLabel* hint = control<QLabel>(&dialog, "lblResidentNumberHint");
        QLabel* duplicate = control<QLabel>(&dialog, "lblDuplicate");
        QLineEdit* number = control<QLineEdit>(&dialog, "edtResidentNumber");
        QLineEdit* name = control<QLineEdit>(&dialog, "edtName");
        number->setText(u"1611024234567"_s);
        QCOMPARE(hint->text(), u"2016-11-02 여자 초4"_s);
        choose<EventPicker>(&dialog, "btnEvent", 2);       // forms B
        choose<CategoryPicker>(&dialog, "btnCategory", 0); // elementary, boys
        QCOMPARE(hint->text(), u"2016-11-02 여자 초4 · 성별이 종목과 다릅니다"_s);
        QVERIFY(hint->styleSheet().contains(u"C00000"_s));
        QCOMPARE(duplicate->text(), QString());
        name->setText(u"박서아"_s);
        QCOMPARE(duplicate->text(), u"이 선수는 같은 종목·학년부에 이미 등록되어 있습니다."_s);
        name->setText(u"박서아2"_s);
        QCOMPARE(duplicate->text(), QString());
        number->setText(u"16110"_s);
        QCOMPARE(hint->text(), QString());
        // Saving asks once about all of it, and Yes saves.
        number->setText(u"1611024234567"_s);
        name->setText(u"박서아"_s);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(messages.texts(),
                 QStringList{u"주민번호 1611024234567: 마지막 자리(검증번호)가 맞지 않습니다\n"
                             "학년부 초등부 초등부 남자: 여자 선수는 성별이 맞지 않습니다\n"
                             "박서아: 같은 종목·학년부에 이미 등록된 선수입니다\n\n그래도 저장할까요?"_s});

        // Editing that very entry is no duplicate of itself.
        EntryDialog edit(f.competitionData);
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
        BatchEntryDialog batch(f.competitionData);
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
        choose<EventPicker>(&batch, "btnEvent", 1);
        choose<CategoryPicker>(&batch, "btnCategory", 0); // 1-2학년, boys
        earlier->view()->selectRow(0);
        QTest::mouseClick(control<QPushButton>(&batch, "btnSelectAdd"), Qt::LeftButton);
        batch.athleteList()->setCurrentCell(0, u"s_name"_s);
        QCOMPARE(control<QLabel>(&batch, "lblResidentNumberHint")->text(),
                 u"2016-11-02 여자 초4 · 성별이 종목과 다릅니다"_s);
        control<QLineEdit>(&batch, "edtOldFilter")->clear();
        QCOMPARE(earlier->rowCount(), 4);

        EarlierAthletePicker picker(f.competitionData);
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
        // An individual entry has no members: no hint of the team's stays.
        QVERIFY(f.entries()->focusRow(0));
        QCOMPARE(f.find<QLabel>("lblMemberHint")->text(), QString());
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
        EntryWindowFixture f;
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
