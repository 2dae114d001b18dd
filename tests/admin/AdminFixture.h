#pragma once

#include "admin/ConsoleWindow.h"
#include "core/ResidentNumber.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/AssociationSession.h"
#include "services/AssociationSignIn.h"
#include "services/DrawList.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// The demo's console login of the association "대한태권도협회 경기도지부" (README).
inline const QString kAdminLogin = u"gyeonggi_admin"_s;
inline const QString kAdminPassword = u"demo-admin-1"_s;

// What a console window test starts from: fresh demo databases, the association
// signed in on the competition connection as the sign-in window leaves it, and the
// console window on that session once show() is called.
struct AdminFixture
{
    explicit AdminFixture(const QString& folder = u"gyeonggi"_s)
    {
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = TestSupport::clientUser();
        directory.open(TestSupport::embedded(dbs.directoryPath()));
        competition.open(TestSupport::embedded(dbs.competitionPath(folder)));
        // The second demo association signs in with its own login.
        const bool seoul = folder == u"seoul"_s;
        const QString login = seoul ? u"seoul_admin"_s : kAdminLogin;
        const QString password = seoul ? u"demo-admin-2"_s : kAdminPassword;
        const std::optional<int> id = AssociationSignIn::signIn(competition, login, password);
        if (!id)
            qFatal("the demo association could not sign in");
        session.reset(new AssociationSession{
            directory, competition, settings, *id,
            seoul ? u"서울특별시태권도협회"_s : u"대한태권도협회 경기도지부"_s, folder, login, password});
        m_folder = folder;
    }

    // The console window, shown and exposed, its first reads done.
    ConsoleWindow& show()
    {
        window = std::make_unique<ConsoleWindow>(*session);
        window->resize(1280, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the console's window was not shown");
        return *window;
    }

    // Opens the tab with this title.
    void openPage(const QString& title) const
    {
        auto* tabs = find<QTabWidget>("pages");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title)
                tabs->setCurrentIndex(i);
        }
        if (tabs->tabText(tabs->currentIndex()) != title)
            qFatal("no page %s", qPrintable(title));
    }

    // The control of this name on the page shown, else anywhere in the window
    // (pages may name their controls alike).
    template <typename T> T* find(const char* name) const
    {
        T* child = nullptr;
        if (auto* tabs = control<QTabWidget>(window.get(), "pages"); tabs && tabs->currentWidget())
            child = control<T>(tabs->currentWidget(), name);
        if (!child)
            child = control<T>(window.get(), name);
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    // A statement as the database owner, to arrange and to inspect what the
    // console's user may not touch.
    RowSet owner(const QString& sql, const Params& params = {}) { return ownerDb().statement(sql, params); }

    TestSupport::DatabaseCopy dbs;
    Settings settings;
    Connection directory{u"directory"_s};
    Connection competition{u"competition"_s};
    std::unique_ptr<AssociationSession> session;
    std::unique_ptr<ConsoleWindow> window;

    // The owner's connection itself, for helpers that take one.
    Connection& ownerDb()
    {
        if (!m_owner.isOpen())
            m_owner.open(TestSupport::embedded(dbs.competitionPath(m_folder), u"SYSDBA"_s));
        return m_owner;
    }

    bool signedIn() const { return session && session->associationId > 0; }

private:
    QString m_folder;
    Connection m_owner{u"owner"_s};
};

namespace TestSupport {

// The draw's rows of a competition as the tables have them, each as DrawList::cells
// gives it, in the order of the draw: the catalogue's event, category and weight
// class order (lightest first), center name, the entry's name, its member number. Names
// of events and categories as the client's lookups give them.
inline QList<QStringList> drawRowsInDatabase(Connection& owner, int competition, bool withResidentNumber)
{
    QHash<qint64, QString> events, categories;
    const Params c{{u"C_ID"_s, competition}};
    const RowSet e = owner.selectProcedure(u"JONGMOK_MIX_LOOKUP"_s, c);
    for (int r = 0; r < e.rowCount(); ++r)
        events.insert(e.integer(r, u"ID"_s), e.text(r, u"JONGMOK_NAME"_s));
    const RowSet k = owner.selectProcedure(u"CATEGORY_MIX_LOOKUP"_s, c);
    for (int r = 0; r < k.rowCount(); ++r)
        categories.insert(k.integer(r, u"ID"_s), k.text(r, u"K_NAME"_s));
    const RowSet rows = owner.statement(
        u"select a.jongmok_id, a.category_id, coalesce(w.w_name, '') as w_name, c.center_name, "
        "iif(j.single_group > 1, a.a_name, '') as team, coalesce(t.a_name, a.a_name) as a_name, "
        "coalesce(t.a_jumin, a.a_jumin) as a_jumin, coalesce(t.a_year, a.a_year) as a_year "
        "from applied_athlete_data a "
        "join applied_jongmok j on j.id = a.jongmok_id "
        "join applied_kind k on k.id = a.category_id "
        "join registed_center c on c.id = a.school_id "
        "left join athlete_weight w on w.id = a.a_weight "
        "left join applied_athlete_team_data t on t.athlete_guid = a.a_guid and j.single_group > 1 "
        "where a.compet_id = :C "
        "order by j.order_idx, j.id, k.order_idx, k.id, coalesce(w.col_id, -1), w.id, c.center_name, "
        "a.a_name, a.school_id, "
        "a.id, "
        "t.athlete_id"_s,
        {{u"C"_s, competition}});
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString number = rows.text(r, u"A_JUMIN"_s);
        const std::optional<ResidentNumberInfo> info = readResidentNumber(number);
        QStringList cells{events.value(rows.integer(r, u"JONGMOK_ID"_s)),
                          categories.value(rows.integer(r, u"CATEGORY_ID"_s)),
                          rows.text(r, u"W_NAME"_s),
                          rows.text(r, u"CENTER_NAME"_s),
                          rows.text(r, u"TEAM"_s),
                          rows.text(r, u"A_NAME"_s),
                          info ? info->birthDate.toString(u"yyyy-MM-dd"_s) : QString(),
                          info ? (info->male ? u"남"_s : u"여"_s) : QString(),
                          QString::number(rows.integer(r, u"A_YEAR"_s))};
        if (withResidentNumber)
            cells << number;
        out << cells;
    }
    return out;
}

#ifdef QUELVO_SPREADSHEET_PYTHON
// A spreadsheet file read back by a real spreadsheet reader (python3 with
// openpyxl): the first sheet's title, then its rows, each cell as text (an empty
// cell as empty text, a whole number without decimals).
struct Spreadsheet
{
    QString problem; // why it could not be read
    QString title;
    QList<QStringList> rows;
};

inline Spreadsheet readSpreadsheet(const QString& path)
{
    static const QString script = uR"(import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
sheet = book.worksheets[0]
def text(v):
    if v is None: return ""
    if isinstance(v, float) and v.is_integer(): return str(int(v))
    return str(v)
rows = [[text(v) for v in row] for row in sheet.iter_rows(values_only=True)]
json.dump({"title": sheet.title, "rows": rows}, sys.stdout, ensure_ascii=True)
)"_s;
    Spreadsheet sheet;
    QProcess python;
    python.start(QString::fromUtf8(QUELVO_SPREADSHEET_PYTHON), {u"-c"_s, script, path});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        sheet.problem = QString::fromUtf8(python.readAllStandardError());
        return sheet;
    }
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    sheet.title = read.value(u"title"_s).toString();
    for (const QJsonValue& row : read.value(u"rows"_s).toArray()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        sheet.rows << cells;
    }
    // A reader may leave a row's empty cells at its end out.
    qsizetype width = 0;
    for (const QStringList& row : std::as_const(sheet.rows))
        width = std::max(width, row.size());
    for (QStringList& row : sheet.rows) {
        while (row.size() < width)
            row << QString();
    }
    return sheet;
}
#endif

} // namespace TestSupport
