// The layer's table of the project's procedures says what the catalogues of freshly
// made databases say: every procedure's inputs in order with their types, and which
// selectable procedures write.
#include "db/Connection.h"
#include "db/KnownProcedures.h"
#include "support/TestDatabases.h"

#include <QtTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace TestSupport;

class TestKnownProcedures : public QObject
{
    Q_OBJECT

private slots:
    void tableMatchesCatalogues()
    {
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        QHash<QString, KnownProcedure> catalogue;
        for (const QString& path : {dbs.directoryPath(), dbs.competitionPath(u"gyeonggi"_s)}) {
            Connection conn(u"catalogue"_s);
            conn.open(embedded(path, u"SYSDBA"_s));
            const QHash<QString, KnownProcedure> procedures = readProcedureCatalogue(conn);
            for (auto it = procedures.begin(); it != procedures.end(); ++it) {
                // A name both databases use must mean the same procedure.
                QVERIFY2(!catalogue.contains(it.key()) || catalogue.value(it.key()) == it.value(),
                         qPrintable(it.key()));
                catalogue.insert(it.key(), it.value());
            }
        }
        QVERIFY(catalogue.contains(u"APPLIED_ATHLETE_INS"_s));
        QVERIFY(catalogue.value(u"REGISTED_CENTER_SEL_EMAIL"_s).selectableWrites);
        QVERIFY(!catalogue.value(u"APPLIED_ATHLETE_LIST"_s).selectableWrites);
        if (knownProcedures() != catalogue)
            std::fprintf(stderr, "The rows of the table in src/db/KnownProcedures.cpp should be:\n%s",
                         knownProceduresSource(catalogue).toUtf8().constData());
        QVERIFY2(knownProcedures() == catalogue, "the table of src/db/KnownProcedures.cpp is out of date");
    }
};

QTEST_GUILESS_MAIN(TestKnownProcedures)
#include "tst_known_procedures.moc"
