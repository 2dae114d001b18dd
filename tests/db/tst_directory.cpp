// The directory database's procedures: their declared contract and behaviour,
// called as the client's user.
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabases.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace TestSupport;

// Each slot makes its own DatabaseCopy and checks isValid before opening a connection on it.
class TestDirectory : public QObject
{
    Q_OBJECT

private slots:
    void contracts_data()
    {
        QTest::addColumn<QString>("procedure");
        // Each entry is "direction NAME type", listed in the order in which procedureSignature
        // returns the parameters.
        QTest::addColumn<QStringList>("signature");
        // No input parameters: the whole list is returned.
        QTest::newRow("ASSOCIATION_LOGIN_SEL")
            << u"ASSOCIATION_LOGIN_SEL"_s << QStringList{u"out ID integer"_s,
                                                         u"out A_NAME varchar(100)"_s,
                                                         u"out FOLDER_NAME varchar(100)"_s,
                                                         u"out LOGIN_ID varchar(30)"_s,
                                                         u"out LOGIN_PASS varchar(30)"_s,
                                                         u"out APPROVED integer"_s};
        QTest::newRow("ASSOCIATION_LOGIN_INFO")
            << u"ASSOCIATION_LOGIN_INFO"_s
            << QStringList{u"in A_ID integer"_s, u"out ID integer"_s, u"out A_NAME varchar(100)"_s,
                           u"out FOLDER_NAME varchar(100)"_s, u"out APPROVED integer"_s};
        // FILE_ID is text up to 17 characters, which is why the calls below pass "2" as a string.
        QTest::newRow("UPDATE_FILE_SEL_VERSION")
            << u"UPDATE_FILE_SEL_VERSION"_s
            << QStringList{u"in FILE_ID varchar(17)"_s, u"out ID integer"_s, u"out FILE_NAME varchar(50)"_s,
                           u"out VERSION_NUMBER varchar(20)"_s};
        QTest::newRow("UPDATE_FILE_SEL_FILE")
            << u"UPDATE_FILE_SEL_FILE"_s
            << QStringList{u"in FILE_ID varchar(17)"_s, u"out UPDATE_FILE blob"_s};
    }
    void contracts()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, signature);
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        Connection conn(u"directory"_s);
        conn.open(embedded(dbs.directoryPath()));
        // Compared as a list, so the parameter order is part of the contract.
        QCOMPARE(procedureSignature(conn, procedure), signature);
    }

    void behaviour()
    {
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        Connection conn(u"directory"_s);
        conn.open(embedded(dbs.directoryPath()));

        // The associations in the order to show, without their own credentials.
        RowSet rows = conn.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s);
        QCOMPARE(rows.rowCount(), 3);
        QStringList folders;
        for (int r = 0; r < rows.rowCount(); ++r) {
            folders << rows.text(r, u"FOLDER_NAME"_s);
            // The credential columns exist in the result but come back empty.
            QCOMPARE(rows.text(r, u"LOGIN_ID"_s), QString());
            QCOMPARE(rows.text(r, u"LOGIN_PASS"_s), QString());
            QCOMPARE(rows.integer(r, u"APPROVED"_s), 1);
        }
        // The order is fixed by the procedure, which is why row 1 is taken as seoul below.
        QCOMPARE(folders, (QStringList{u"gyeonggi"_s, u"seoul"_s, u"busan"_s}));
        const qint64 seoulId = rows.integer(1, u"ID"_s);

        // The association whose ID equals A_ID, or no row.
        rows = conn.selectProcedure(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, seoulId}});
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text(u"A_NAME"_s), u"서울특별시태권도협회"_s);
        QCOMPARE(rows.text(u"FOLDER_NAME"_s), u"seoul"_s);
        // A negative, zero or unknown ID gives an empty result, not an error.
        for (int id : {-1, 0, 999})
            QVERIFY(conn.selectProcedure(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, id}}).isEmpty());

        // The update entry answers for FILE_ID 2 only.
        rows = conn.selectProcedure(u"UPDATE_FILE_SEL_VERSION"_s, {{u"FILE_ID"_s, u"2"_s}});
        QCOMPARE(rows.rowCount(), 1);
        QVERIFY(!rows.text(u"VERSION_NUMBER"_s).isEmpty());
        // Both update procedures give nothing for an unknown file.
        QVERIFY(conn.selectProcedure(u"UPDATE_FILE_SEL_VERSION"_s, {{u"FILE_ID"_s, u"3"_s}}).isEmpty());
        QVERIFY(conn.selectProcedure(u"UPDATE_FILE_SEL_FILE"_s, {{u"FILE_ID"_s, u"3"_s}}).isEmpty());

        // The installer bytes come back as stored.
        Connection admin(u"admin"_s);
        admin.open(embedded(dbs.directoryPath(), u"SYSDBA"_s));
        QByteArray installer;
        // 200000 bytes cycling through 0 to 250, NUL included; a cut, shifted or text-converted
        // read would not match.
        for (int i = 0; i < 200000; ++i)
            installer.append(char(i % 251));
        admin.statement(u"update update_files set update_file = :F where file_id = '2'"_s,
                        {{u"F"_s, installer}});
        rows = conn.selectProcedure(u"UPDATE_FILE_SEL_FILE"_s, {{u"FILE_ID"_s, u"2"_s}});
        QCOMPARE(rows.rowCount(), 1);
        // The whole blob is compared byte for byte with what was written.
        QVERIFY(rows.bytes(0, u"UPDATE_FILE"_s) == installer);
    }

    void leastPrivilege()
    {
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        const PrivateServer server = privateServer();
        // Needs a running server rather than the embedded one; when the server cannot start, the
        // reason is printed.
        QVERIFY2(server.running, qPrintable(server.problem));
        // The client's user reaches the associations through the procedures only.
        Connection conn(u"directory"_s);
        conn.open(server.asClient(dbs.directoryPath()));
        QCOMPARE(conn.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s).rowCount(), 3);
        // Direct reads of either table and a delete must all be refused for this user.
        for (const QString& sql : {u"select * from associations"_s, u"select * from update_files"_s,
                                   u"delete from associations"_s}) {
            try {
                conn.statement(sql);
                // Reaching this line means the statement was accepted, which fails the test with
                // that SQL.
                QFAIL(qPrintable(sql));
            } catch (const DbError& e) {
                // The refusal must be a permission error, not some other database failure.
                QVERIFY2(e.message().contains(u"no permission"_s, Qt::CaseInsensitive),
                         qPrintable(e.message()));
            }
        }
        // A deployment that keeps SYSDBA in its settings still works.
        conn.open(server.asSysdba(dbs.directoryPath()));
        // The same database answers the procedure under SYSDBA as well.
        QCOMPARE(conn.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s).rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestDirectory)
#include "tst_directory.moc"
