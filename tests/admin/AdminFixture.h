#pragma once

#include "admin/AdminSession.h"
#include "admin/DrawList.h"
#include "core/ResidentNumber.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "support/TestDatabases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <memory>

using namespace Qt::StringLiterals;

namespace TestSupport {

// The demo association of gyeonggi, signed in to its console as the console does:
// the client's user on both databases, the competition connection bound to the
// association by ASSOCIATION_SIGN_IN. `owner` (SYSDBA) arranges and looks behind.
struct AdminFixture
{
    DatabaseCopy dbs;
    Connection directory{u"directory"_s};
    Connection competition{u"competition"_s};
    Connection owner{u"owner"_s};
    std::unique_ptr<AdminSession> session;

    AdminFixture()
    {
        Settings settings;
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = clientUser();
        const QString path = settings.competitionDatabasePath(u"gyeonggi"_s);
        directory.open(embedded(settings.directoryDatabasePath()));
        competition.open(embedded(path));
        owner.open(embedded(path, u"SYSDBA"_s));
        const RowSet signedIn =
            competition.selectProcedure(u"ASSOCIATION_SIGN_IN"_s, {{u"LOGIN_ID"_s, u"gyeonggi_admin"_s},
                                                                   {u"L_PASS"_s, u"demo-admin-1"_s}});
        session.reset(new AdminSession{directory, competition, settings,
                                       int(signedIn.integer(u"ASSOCIATION_ID"_s)),
                                       u"대한태권도협회 경기도지부"_s, u"gyeonggi"_s, u"gyeonggi_admin"_s});
    }
    bool signedIn() const { return session->associationId > 0; }
};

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

} // namespace TestSupport
