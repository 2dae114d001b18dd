#include "db/Connection.h"

#include "db/DbError.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const auto kDriver = u"QIBASE"_s;

// Field type codes of RDB$FIELDS.RDB$FIELD_TYPE.
constexpr int kSmallInt = 7;
constexpr int kInteger = 8;

QString messageOf(const QSqlError& error)
{
    // databaseText() holds the server's or the client library's own words.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    // An exception our procedures raise speaks to the user: its own text is the
    // message, without the engine's framing of number, name and source line.
    static const QRegularExpression raised(
        uR"(^exception \d+ - [A-Z][A-Z0-9_$]* - (.+?)(?: - At (?:procedure|trigger|block|function)\b.*)?$)"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = raised.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : text;
}

// An empty text is a text, not NULL: the driver would send a null QString as NULL.
QVariant bindable(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QString(u""_s));
    return value;
}

void checkRange(const QString& procedure, const QString& name, int fieldType, const QVariant& value)
{
    if (value.isNull() || (fieldType != kSmallInt && fieldType != kInteger))
        return;
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok);
    const qlonglong lo = fieldType == kSmallInt ? std::numeric_limits<qint16>::min()
                                                : std::numeric_limits<qint32>::min();
    const qlonglong hi = fieldType == kSmallInt ? std::numeric_limits<qint16>::max()
                                                : std::numeric_limits<qint32>::max();
    if (!ok || v < lo || v > hi)
        throw DbError(u"%3의 입력 %2 값 %1이(가) 허용 범위(%4 ~ %5)를 벗어났습니다."_s.arg(
            value.toString(), name, procedure, QString::number(lo), QString::number(hi)));
}

} // namespace

bool ConnectionParams::sameDatabase(const ConnectionParams& other) const
{
    const bool local = host.isEmpty();
    return host.compare(other.host, Qt::CaseInsensitive) == 0 && (local || port == other.port) &&
           path == other.path && user.compare(other.user, Qt::CaseInsensitive) == 0;
}

Connection::Connection(const QString& role)
{
    static std::atomic<int> counter{0};
    m_name = u"quelvo-%1-%2"_s.arg(role).arg(++counter);
    QSqlDatabase::addDatabase(kDriver, m_name);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

bool Connection::isOpenTo(const ConnectionParams& params) const
{
    return isOpen() && m_params.sameDatabase(params);
}

void Connection::open(const ConnectionParams& params)
{
    if (isOpenTo(params))
        return;
    close();
    QSqlDatabase db = database();
    if (!db.isValid())
        throw DbError(u"Firebird 데이터베이스 드라이버(QIBASE)를 사용할 수 없습니다."_s);
    db.setHostName(params.host);
    db.setPort(params.host.isEmpty() ? -1 : params.port);
    db.setDatabaseName(params.path);
    db.setUserName(params.user);
    db.setPassword(params.password);
    db.setConnectOptions(u"ISC_DPB_LC_CTYPE=UTF8"_s);
    m_params = params;
    if (!db.open()) {
        const QString message = messageOf(db.lastError());
        db.setPassword(QString());
        throw DbError(message);
    }
    db.setPassword(QString());
}

void Connection::close()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    m_procedures.clear();
}

const QList<Connection::ProcedureInput>& Connection::procedureInputs(const QString& procedure)
{
    const QString key = procedure.toUpper();
    auto it = m_procedures.constFind(key);
    if (it != m_procedures.constEnd())
        return *it;

    static const QRegularExpression identifier(u"^[A-Za-z][A-Za-z0-9_$]{0,62}$"_s);
    if (!identifier.match(procedure).hasMatch())
        throw DbError(u"프로시저 이름이 올바르지 않습니다: %1"_s.arg(procedure));

    // One row per input, or a single row without a name for a procedure without
    // inputs; no row at all when there is no such procedure.
    const RowSet rows =
        statement(u"select trim(pp.rdb$parameter_name) as name, f.rdb$field_type as field_type "
                                 "from rdb$procedures p "
                                 "left join rdb$procedure_parameters pp "
                                 "  on pp.rdb$procedure_name = p.rdb$procedure_name and pp.rdb$parameter_type = 0 "
                                 "left join rdb$fields f on f.rdb$field_name = pp.rdb$field_source "
                                 "where p.rdb$procedure_name = :NAME "
                                 "order by pp.rdb$parameter_number"_s,
                  {{u"NAME"_s, key}});
    if (rows.isEmpty())
        throw DbError(u"프로시저 %1을(를) 찾을 수 없습니다."_s.arg(key));
    QList<ProcedureInput> inputs;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!rows.text(r, u"NAME"_s).isEmpty())
            inputs.append({rows.text(r, u"NAME"_s), int(rows.integer(r, u"FIELD_TYPE"_s))});
    }
    return *m_procedures.insert(key, inputs);
}

QString Connection::procedureCall(const QString& procedure, const Params& inputs, QList<QVariant>* values)
{
    const QList<ProcedureInput>& declared = procedureInputs(procedure);
    for (const auto& given : inputs) {
        const bool known = std::any_of(declared.begin(), declared.end(), [&](const ProcedureInput& d) {
            return d.name.compare(given.first, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            throw DbError(u"프로시저 %1에는 입력 %2이(가) 없습니다."_s.arg(procedure.toUpper(), given.first));
    }
    QStringList marks;
    for (const ProcedureInput& d : declared) {
        QVariant value;
        for (const auto& given : inputs) {
            if (d.name.compare(given.first, Qt::CaseInsensitive) == 0)
                value = given.second;
        }
        checkRange(procedure.toUpper(), d.name, d.fieldType, value);
        values->append(value);
        marks.append(u"?"_s);
    }
    return marks.join(u", "_s);
}

RowSet Connection::selectProcedure(const QString& procedure, const Params& inputs)
{
    QList<QVariant> values;
    const QString marks = procedureCall(procedure, inputs, &values);
    QString sql = u"select * from "_s + procedure.toUpper();
    if (marks.isEmpty())
        return run(sql, {});
    sql += u"("_s + marks + u")"_s;
    return run(sql, [&](QSqlQuery& q) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, bindable(values.at(i)));
    });
}

void Connection::executeProcedure(const QString& procedure, const Params& inputs)
{
    QList<QVariant> values;
    const QString marks = procedureCall(procedure, inputs, &values);
    QString sql = u"execute procedure "_s + procedure.toUpper();
    if (marks.isEmpty()) {
        run(sql, {});
        return;
    }
    sql += u" "_s + marks;
    run(sql, [&](QSqlQuery& q) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, bindable(values.at(i)));
    });
}

RowSet Connection::statement(const QString& sql, const Params& params)
{
    if (params.isEmpty())
        return run(sql, {});
    return run(sql, [&](QSqlQuery& q) {
        for (const auto& p : params)
            q.bindValue(QLatin1Char(':') + p.first, bindable(p.second));
    });
}

RowSet Connection::run(const QString& sql, const std::function<void(QSqlQuery&)>& bind)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DbError(u"데이터베이스에 연결되어 있지 않습니다."_s);
    // An explicit transaction per call: without it QIBASE keeps a select's (and an
    // EXECUTE PROCEDURE's) transaction open as long as the query object lives.
    if (!db.transaction())
        throw DbError(messageOf(db.lastError()));
    RowSet result;
    ++m_callCount;
    try {
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // Without inputs the text goes to the server as it stands: preparing it
            // through Qt would take any ":word" in it (a procedure body) for a parameter.
            const bool ok = bind ? (q.prepare(sql) && (bind(q), q.exec())) : q.exec(sql);
            if (!ok)
                throw DbError(messageOf(q.lastError()));
            // QIBASE counts an EXECUTE PROCEDURE (and an EXECUTE BLOCK) as a select,
            // and fetching from one without outputs crashes the driver: only a
            // statement with result columns is read.
            const QSqlRecord record = q.record();
            if (q.isSelect() && !record.isEmpty()) {
                QStringList columns;
                for (int c = 0; c < record.count(); ++c)
                    columns.append(record.fieldName(c));
                QList<QList<QVariant>> rows;
                while (q.next()) {
                    QList<QVariant> row;
                    row.reserve(columns.size());
                    for (int c = 0; c < columns.size(); ++c)
                        row.append(q.value(c));
                    rows.append(std::move(row));
                }
                if (q.lastError().isValid())
                    throw DbError(messageOf(q.lastError()));
                result = RowSet(columns, std::move(rows));
            }
        }
        if (!db.commit())
            throw DbError(messageOf(db.lastError()));
    } catch (...) {
        db.rollback();
        throw;
    }
    return result;
}
