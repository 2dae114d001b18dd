// The centers' page of the published draw ("대진표") on the second demo association's
// closed competition (embedded engine): a center signed in as the sign-in window
// leaves it finds the button once the entries are closed, sees nothing before the
// association publishes, and then exactly its own athletes of the published
// divisions, each with the first match's number, court and time and the opponent
// (or the bye) the bracket gives it, or its place in a performance order; the
// bracket shown and the page saved as PDF.
#include "draw/CenterDrawDialog.h"
#include "entries/EntryWindow.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/Bracket.h"
#include "services/CompetitionDay.h"
#include "services/CompetitionDayPlan.h"
#include "support/EntryWindowFixture.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/WidgetDriver.h"
#include "ui/BracketView.h"
#include "ui/DataGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

constexpr int kGangnam = 1; // the second association's first demo center

} // namespace

class TestCenterDraw : public QObject
{
    Q_OBJECT

private slots:
    void publishedDrawOfOwnAthletes()
    {
        MessageRecorder messages;
        EntryWindowFixture f(u"seoul"_s, kGangnam, u"최영훈"_s);
        f.show();
        QCOMPARE(f.openError, QString());
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The entries are closed: the button is there.
        QVERIFY(f.find<QPushButton>("btnDraw")->isVisible());
        const int competition = f.session.activeCompetitionId;
        QVERIFY(competition > 0);

        // The association divides and draws every division of two or more.
        Connection directory(u"directory"_s);
        Connection association(u"association"_s);
        association.open(embedded(f.session.databasePath));
        const std::optional<int> id =
            AssociationSignIn::signIn(association, u"seoul_admin"_s, u"demo-admin-2"_s);
        QVERIFY(id);
        AssociationSession session{
            directory,  association,      f.settings,       *id, u"서울특별시태권도협회"_s,
            u"seoul"_s, u"seoul_admin"_s, u"demo-admin-2"_s};
        CompetitionDay day(session, competition);
        day.makeDivisions();
        const RowSet divisions = day.divisions();
        QList<qint64> drawn;
        QHash<qint64, qint64> formatOf;
        for (int r = 0; r < divisions.rowCount(); ++r) {
            const qint64 division = divisions.integer(r, u"ID"_s);
            formatOf.insert(division, divisions.integer(r, u"FORMAT"_s));
            const QList<DrawEntrant> entrants = CompetitionDayPlan::entrants(day.divisionEntries(division));
            if (entrants.size() < 2)
                continue;
            const BracketDraw draw = divisions.integer(r, u"FORMAT"_s) == 2
                                         ? Bracket::drawPerformanceOrder(entrants, 7 + r)
                                         : Bracket::drawElimination(entrants, 7 + r);
            day.saveDraw(division, 7 + r, Bracket::slotsText(draw), QString());
            drawn << division;
        }
        day.saveCourts({u"1코트"_s, u"2코트"_s});
        day.saveSettings(u"2027-03-13 09:00 18:00"_s, 2, QString());
        CompetitionDayPlan::planAndSave(day);

        // Drawn but not published: nothing to see.
        {
            CenterDrawDialog dialog(f.competitionData, u"제9회 서울특별시장배 태권도대회"_s);
            QCOMPARE(dialog.rows().rowCount(), 0);
            QVERIFY(
                control<QLabel>(&dialog, "lblDrawNote")->text().contains(u"공개된 대진이 아직 없습니다"_s));
        }

        // Every drawn division published but one in which the center has athletes.
        qint64 held = 0;
        QSet<qint64> published;
        for (qint64 division : std::as_const(drawn)) {
            const RowSet entries = day.divisionEntries(division);
            bool ours = false;
            for (int r = 0; r < entries.rowCount(); ++r)
                ours = ours || entries.integer(r, u"CENTER_ID"_s) == kGangnam;
            if (ours && !held) {
                held = division;
                continue;
            }
            day.publish(division);
            published.insert(division);
        }
        QVERIFY2(held, "the center has no athlete in a drawn division");

        // What the page must show: the center's entries of the published divisions,
        // with their place in the bracket.
        const RowSet matches = day.matches();
        QHash<qint64, QPair<qint64, QString>> expected; // entry -> (first match, opponent or bye)
        for (qint64 division : std::as_const(published)) {
            const RowSet slotRows = day.slotList(division);
            QHash<qint64, qint64> entryAt;
            QHash<qint64, QString> nameAt;
            for (int r = 0; r < slotRows.rowCount(); ++r) {
                entryAt.insert(slotRows.integer(r, u"POSITION"_s), slotRows.integer(r, u"ENTRY_ID"_s));
                nameAt.insert(slotRows.integer(r, u"POSITION"_s), slotRows.text(r, u"A_NAME"_s));
            }
            const RowSet entries = day.divisionEntries(division);
            const bool elimination = formatOf.value(division) == 1;
            for (int r = 0; r < entries.rowCount(); ++r) {
                if (entries.integer(r, u"CENTER_ID"_s) != kGangnam)
                    continue;
                const qint64 entry = entries.integer(r, u"ENTRY_ID"_s);
                qint64 position = -1;
                for (auto it = entryAt.constBegin(); it != entryAt.constEnd(); ++it) {
                    if (it.value() == entry)
                        position = it.key();
                }
                QVERIFY(position >= 0);
                if (!elimination) {
                    expected.insert(entry, {-1, u"시연 순서 %1번"_s.arg(position + 1)});
                    continue;
                }
                const qint64 other = position ^ 1;
                const bool bye = entryAt.value(other) == 0;
                qint64 first = 0;
                for (int m = 0; m < matches.rowCount(); ++m) {
                    if (matches.integer(m, u"DIVISION_ID"_s) == division &&
                        matches.integer(m, u"ROUND_NO"_s) == 1 &&
                        matches.integer(m, u"IDX"_s) == position / 2)
                        first = matches.integer(m, u"MATCH_NO"_s);
                }
                expected.insert(entry, {bye ? -1 : first, bye ? u"부전승"_s : nameAt.value(other)});
            }
        }
        QVERIFY(!expected.isEmpty());

        CenterDrawDialog dialog(f.competitionData, u"제9회 서울특별시장배 태권도대회"_s);
        const RowSet& rows = dialog.rows();
        QCOMPARE(rows.rowCount(), int(expected.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const qint64 entry = rows.integer(r, u"ENTRY_ID"_s);
            QVERIFY2(expected.contains(entry), "an entry of another center or of an unpublished division");
            QVERIFY(rows.integer(r, u"DIVISION_ID"_s) != held);
            const auto [first, opponent] = expected.value(entry);
            if (first > 0) {
                QCOMPARE(rows.integer(r, u"FIRST_MATCH_NO"_s), first);
                QVERIFY(!rows.text(r, u"COURT_NAME"_s).isEmpty());
                QVERIFY(rows.text(r, u"EST_START"_s).startsWith(u"2027-03-13 "_s));
            }
            if (!opponent.isEmpty())
                QVERIFY2(rows.text(r, u"OPPONENT"_s).startsWith(opponent),
                         qPrintable(rows.text(r, u"OPPONENT"_s)));
        }
        // The focused athlete's bracket is shown; the page saved as PDF names them.
        QVERIFY(control<BracketView>(&dialog, "bracketView")->hasSheet());
        QTemporaryDir dir;
        const QString path = dir.filePath(u"대진표.pdf"_s);
        QVERIFY(dialog.savePdf(path));
        const QString text = pdfText(path);
        QVERIFY2(text.contains(rows.text(0, u"A_NAME"_s)), qPrintable(text.left(1000)));
        QVERIFY(text.contains(u"강남태극태권도장"_s));
        QCOMPARE(messages.texts(), QStringList());
    }
};

QTEST_MAIN(TestCenterDraw)
#include "tst_center_draw.moc"
