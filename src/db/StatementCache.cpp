/*
 * Prepares statements on an attachment and keeps them by their text. prepareStatement turns named
 * parameters into '?' and prepares in one round trip. It records the statement type, the
 * transaction the statement needs and the output layout. StatementCache owns each result until it
 * is replaced, dropped or cleared, and then the destructor frees the statement on the server.
 */
#include "db/StatementCache.h"

#include "db/NamedParameters.h"

#include <ibase.h>

using namespace Qt::StringLiterals;

PreparedStatement::~PreparedStatement()
{
    input.reset();
    output.reset();
    if (!statement)
        return;
    // A destructor must not throw, so a failure to free the statement is swallowed.
    try {
        FbStatus st;
        statement->free(&st);
        statement.ended();
    } catch (const fb::FbException&) {
        // Only released, by its holder.
    }
}

std::unique_ptr<PreparedStatement> prepareStatement(fb::IAttachment* attachment, fb::ITransaction* tx,
                                                    const QString& sql, bool namedParams, bool writes)
{
    auto p = std::make_unique<PreparedStatement>();
    QString text = sql;
    if (namedParams) {
        PositionalStatement positional = toPositional(sql);
        text = std::move(positional.sql);
        p->names = std::move(positional.names);
    }
    FbStatus st;
    p->statement.reset(attachment->prepare(&st, tx, 0, text.toUtf8().constData(), SQL_DIALECT_V6,
                                           fb::IStatement::PREPARE_PREFETCH_METADATA));
    p->type = p->statement->getType(&st);
    // Anything but a select or select-for-update goes to the write transaction, an executed
    // procedure for example.
    p->writes =
        writes || (p->type != isc_info_sql_stmt_select && p->type != isc_info_sql_stmt_select_for_upd);
    // This is a plain substring test on the original text, so "mon$" inside a quote or a comment
    // counts too.
    p->monitoring = sql.contains(u"mon$"_s, Qt::CaseInsensitive);
    p->input.reset(p->statement->getInputMetadata(&st));
    p->output.reset(p->statement->getOutputMetadata(&st));
    p->out = outputLayout(p->output.get());
    return p;
}

QString StatementCache::key(const QString& sql, bool namedParams)
{
    // The prefix keeps the same text prepared with and without named parameters apart.
    return (namedParams ? u"N"_s : u"T"_s) + sql;
}

PreparedStatement* StatementCache::find(const QString& sql, bool namedParams) const
{
    const auto it = m_statements.find(key(sql, namedParams));
    return it == m_statements.end() ? nullptr : it->second.get();
}

PreparedStatement& StatementCache::keep(const QString& sql, bool namedParams,
                                        std::unique_ptr<PreparedStatement> statement)
{
    // An entry already under the key is replaced, and its statement is freed as its unique_ptr
    // goes.
    return *(m_statements[key(sql, namedParams)] = std::move(statement));
}

void StatementCache::drop(const QString& sql, bool namedParams)
{
    m_statements.erase(key(sql, namedParams));
}
