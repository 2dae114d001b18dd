// What the public site's database user reaches in a competition database: the
// PUBLIC_* views and nothing else (no other table or view, no procedure, function or
// sequence), and what those views show: none of the private columns, under their
// own names or renamed. The client's user, for its part, cannot read the views.
// Everything is read from the database's own catalogue, so a table or procedure
// added later is covered without a change here. Runs on the embedded engine, which
// applies the privileges of the user name given.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabases.h"

#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace TestSupport;

namespace {

// The engine's "no permission for ... access to ..." (isc_no_priv).
constexpr qint64 kNoPermission = 335544352;

const QString kFolder = u"gyeonggi"_s;

// The views the public site reads.
const QStringList kPublicViews = {u"PUBLIC_COMPETITION"_s,   u"PUBLIC_COURT"_s,      u"PUBLIC_DIVISION"_s,
                                  u"PUBLIC_ENTRY"_s,         u"PUBLIC_SLOT"_s,       u"PUBLIC_MATCH"_s,
                                  u"PUBLIC_POOMSAE_SCORE"_s, u"PUBLIC_POINT_RULE"_s, u"PUBLIC_CHANGE"_s};

// Columns that hold what the public never sees, in any table: resident numbers and
// birth years, fees and payments, e-mail addresses, telephones, addresses,
// passwords and logins, bank details, the director, a center's own remarks,
// measured body weights, and the workstations' addresses.
const QStringList kPrivateColumns = {
    u"A_JUMIN"_s,  u"A_YEAR"_s,     u"ATT_PRICE"_s,     u"EXTRA_DUE"_s,   u"A_PAYED"_s,  u"DISCOUNT_PRICE"_s,
    u"EMAIL"_s,    u"EMAIL_KEY"_s,  u"TEL"_s,           u"MOBILE"_s,      u"LOGIN_ID"_s, u"LOGIN_PASS"_s,
    u"ADDR1"_s,    u"DONG_CODE"_s,  u"BANK_INFO"_s,     u"DIRECTOR_ID"_s, u"BIGO"_s,     u"WEIGHT_CENTI"_s,
    u"BY_LOGIN"_s, u"CLIENT_KEY"_s, u"CLIENT_ADDRESS"_s};
// Columns private in one table only, as TABLE.COLUMN: a center's C_NAME is its
// director's name (a competition's is the competition's).
const QStringList kPrivateTableColumns = {u"REGISTED_CENTER.C_NAME"_s};

QString webUser()
{
    const QString user = qEnvironmentVariable("QUELVO_WEB_USER");
    return user.isEmpty() ? u"QUELVO_WEB"_s : user;
}

// The engine's codes of what call threw; empty when it ran.
QList<qint64> refusalOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DbError& e) {
        return e.codes().isEmpty() ? QList<qint64>{-1} : e.codes();
    }
    return {};
}

// "null, null, ..." for n inputs.
QString nulls(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << u"null"_s;
    return list.join(u", "_s);
}

// A procedure's inputs as a call gives them: none without parentheses.
QString procedureInputs(int n)
{
    return n == 0 ? QString() : u'(' + nulls(n) + u')';
}

} // namespace

class TestPublicRights : public QObject
{
    Q_OBJECT

    DatabaseCopy m_dbs;
    Connection m_owner{u"owner"_s};

    QString path() const { return m_dbs.competitionPath(kFolder); }

    // A trimmed text column of every row of a catalogue query.
    QStringList column(const QString& sql)
    {
        QStringList values;
        const RowSet rows = m_owner.statement(sql);
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.value(r, 0).toString().trimmed();
        return values;
    }

    // Runs sql as user on a connection of its own: the engine's codes of the refusal,
    // empty when it ran.
    QList<qint64> runAs(const QString& user, const QString& sql)
    {
        Connection c(u"as user"_s);
        c.open(embedded(path(), user));
        return refusalOf([&] { c.statement(sql); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dbs.isValid());
        m_owner.open(embedded(path(), u"SYSDBA"_s));
        QCOMPARE(column(u"select rdb$relation_name from rdb$relations where coalesce(rdb$system_flag, 0) = 0 "
                        u"and rdb$relation_name starting with 'PUBLIC_' order by 1"_s),
                 [] {
                     QStringList sorted = kPublicViews;
                     sorted.sort();
                     return sorted;
                 }());
    }

    // Every table and view of the database, the public views the only ones it may read.
    void relations_data()
    {
        QTest::addColumn<QString>("relation");
        QTest::addColumn<bool>("readable");
        const QStringList relations = column(u"select rdb$relation_name from rdb$relations "
                                             u"where coalesce(rdb$system_flag, 0) = 0 order by 1"_s);
        QVERIFY(relations.contains(u"APPLIED_ATHLETE_DATA"_s));
        QVERIFY(relations.contains(u"REGISTED_CENTER"_s));
        for (const QString& relation : relations)
            QTest::newRow(qPrintable(relation)) << relation << kPublicViews.contains(relation);
    }
    void relations()
    {
        QFETCH(QString, relation);
        QFETCH(bool, readable);
        const QList<qint64> refusal = runAs(webUser(), u"select first 1 * from \"%1\""_s.arg(relation));
        if (readable)
            QVERIFY2(refusal.isEmpty(), qPrintable(relation));
        else
            QVERIFY2(refusal.contains(kNoPermission), qPrintable(relation));
    }

    // Every procedure, function and sequence of the database: none it may use.
    void callables_data()
    {
        QTest::addColumn<QString>("sql");
        const RowSet procedures = m_owner.statement(
            u"select p.rdb$procedure_name, coalesce(p.rdb$procedure_type, 2), "
            u"(select count(*) from rdb$procedure_parameters a "
            u"where a.rdb$procedure_name = p.rdb$procedure_name and a.rdb$package_name is null "
            u"and a.rdb$parameter_type = 0) "
            u"from rdb$procedures p where coalesce(p.rdb$system_flag, 0) = 0 and p.rdb$package_name is null"_s);
        QVERIFY(procedures.rowCount() > 50);
        for (int r = 0; r < procedures.rowCount(); ++r) {
            const QString name = procedures.value(r, 0).toString().trimmed();
            const int inputs = int(RowSet::toInteger(procedures.value(r, 2)));
            const QString sql = RowSet::toInteger(procedures.value(r, 1)) == 1
                                    ? u"select first 1 * from \"%1\"%2"_s.arg(name, procedureInputs(inputs))
                                    : u"execute procedure \"%1\"%2"_s.arg(name, procedureInputs(inputs));
            QTest::newRow(qPrintable(u"procedure "_s + name)) << sql;
        }
        const RowSet functions = m_owner.statement(
            u"select f.rdb$function_name, (select count(*) from rdb$function_arguments a "
            u"where a.rdb$function_name = f.rdb$function_name and a.rdb$package_name is null "
            u"and a.rdb$argument_position <> coalesce(f.rdb$return_argument, 0)) "
            u"from rdb$functions f where coalesce(f.rdb$system_flag, 0) = 0 and f.rdb$package_name is null"_s);
        QVERIFY(functions.rowCount() > 0);
        for (int r = 0; r < functions.rowCount(); ++r) {
            const QString name = functions.value(r, 0).toString().trimmed();
            QTest::newRow(qPrintable(u"function "_s + name)) << u"select \"%1\"(%2) from rdb$database"_s.arg(
                name, nulls(int(RowSet::toInteger(functions.value(r, 1)))));
        }
        for (const QString& name : column(u"select rdb$generator_name from rdb$generators "
                                          u"where coalesce(rdb$system_flag, 0) = 0"_s))
            QTest::newRow(qPrintable(u"sequence "_s + name))
                << u"select gen_id(\"%1\", 0) from rdb$database"_s.arg(name);
    }
    void callables()
    {
        QFETCH(QString, sql);
        QVERIFY2(runAs(webUser(), sql).contains(kNoPermission), qPrintable(sql));
    }

    // What each public view shows: none of the private columns, whether a column
    // keeps its name or a view renames it (its base column, where it stands for one
    // column of the table, view or procedure the view reads).
    void publicColumns_data()
    {
        QTest::addColumn<QString>("view");
        for (const QString& view : kPublicViews)
            QTest::newRow(qPrintable(view)) << view;
    }
    void publicColumns()
    {
        QFETCH(QString, view);
        const RowSet columns = m_owner.statement(
            u"select f.rdb$field_name, coalesce(f.rdb$base_field, ''), coalesce(v.rdb$relation_name, '') "
            u"from rdb$relation_fields f left join rdb$view_relations v on v.rdb$view_name = "
            u"f.rdb$relation_name "
            u"and v.rdb$view_context = f.rdb$view_context where f.rdb$relation_name = :VIEW"_s,
            {{u"VIEW"_s, view}});
        QVERIFY(columns.rowCount() > 1);
        for (int r = 0; r < columns.rowCount(); ++r) {
            const QString name = columns.value(r, 0).toString().trimmed();
            const QString base = columns.value(r, 1).toString().trimmed();
            const QString source = columns.value(r, 2).toString().trimmed() + u'.' + base;
            QVERIFY2(!kPrivateColumns.contains(name), qPrintable(view + u'.' + name));
            QVERIFY2(!kPrivateColumns.contains(base) && !kPrivateTableColumns.contains(source),
                     qPrintable(view + u'.' + name + u" from "_s + source));
        }
    }

    // The views are the site's: the client's user cannot read them.
    void clientCannotReadPublicViews_data() { publicColumns_data(); }
    void clientCannotReadPublicViews()
    {
        QFETCH(QString, view);
        QVERIFY2(runAs(clientUser(), u"select first 1 * from %1"_s.arg(view)).contains(kNoPermission),
                 qPrintable(view));
    }
};

QTEST_GUILESS_MAIN(TestPublicRights)
#include "tst_public_rights.moc"
