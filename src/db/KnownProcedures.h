#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Connection;

// One input of a stored procedure, as the catalogue declares it.
struct ProcedureInput
{
    QString name;
    int fieldType = 0; // RDB$FIELDS.RDB$FIELD_TYPE
    int scale = 0;
    friend bool operator==(const ProcedureInput&, const ProcedureInput&) = default;
};

// What the database layer needs to know of a procedure before calling it.
struct KnownProcedure
{
    QList<ProcedureInput> inputs; // in declared order
    // A selectable procedure that writes (itself or through a procedure it runs):
    // it runs in the write transaction from its first call on.
    bool selectableWrites = false;
    friend bool operator==(const KnownProcedure&, const KnownProcedure&) = default;
};

// The procedures of the directory and competition databases as the project's
// scripts create them, by upper-case name. The layer takes a procedure's inputs from
// here rather than from the catalogue, which would cost every new connection a
// query; a procedure not listed is looked up in the catalogue once. A test keeps
// this table equal to what readProcedureCatalogue reads from fresh databases.
const QHash<QString, KnownProcedure>& knownProcedures();

// The inputs of every procedure of the database `connection` is open to (packaged
// and system ones left out), or of the one named `procedure` (none when there is no
// such procedure); selectableWrites stays false.
QHash<QString, KnownProcedure> readProcedureInputs(Connection& connection, const QString& procedure = {});

// The same, read from the catalogue of the database `connection` is open to
// (packaged procedures left out). A selectable procedure counts as writing when its
// source inserts, updates, deletes or merges, or when it uses a procedure that does.
QHash<QString, KnownProcedure> readProcedureCatalogue(Connection& connection);

// The table as C++ text for KnownProcedures.cpp, to bring the table up to date.
QString knownProceduresSource(const QHash<QString, KnownProcedure>& procedures);
