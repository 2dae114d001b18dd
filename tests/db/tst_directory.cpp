// The directory database's procedures: their declared contract and behaviour,
// called as the client's user.
#include "Connection.h"
#include "DbError.h"
#include "TestDatabases.h"

#include <QtTest>

using namespace TestSupport;

class TestDirectory : public QObject
{
    Q_OBJECT

private slots:
    void contracts_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("signature");
        QTest::newRow("ASSOCIATION_LOGIN_SEL")
            << QStringLiteral("ASSOCIATION_LOGIN_SEL")
            << QStringList{QStringLiteral("out ID integer"), QStringLiteral("out A_NAME varchar(100)"),
                           QStringLiteral("out FOLDER_NAME varchar(100)"), QStringLiteral("out LOGIN_ID varchar(30)"),
                           QStringLiteral("out LOGIN_PASS varchar(30)"), QStringLiteral("out APPROVED integer")};
        QTest::newRow("ASSOCIATION_LOGIN_INFO")
            << QStringLiteral("ASSOCIATION_LOGIN_INFO")
            << QStringList{QStringLiteral("in A_ID integer"), QStringLiteral("out ID integer"),
                           QStringLiteral("out A_NAME varchar(100)"), QStringLiteral("out FOLDER_NAME varchar(100)"),
                           QStringLiteral("out APPROVED integer")};
        QTest::newRow("UPDATE_FILE_SEL_VERSION")
            << QStringLiteral("UPDATE_FILE_SEL_VERSION")
            << QStringList{QStringLiteral("in FILE_ID varchar(17)"), QStringLiteral("out ID integer"),
                           QStringLiteral("out FILE_NAME varchar(50)"), QStringLiteral("out VERSION_NUMBER varchar(20)")};
        QTest::newRow("UPDATE_FILE_SEL_FILE")
            << QStringLiteral("UPDATE_FILE_SEL_FILE")
            << QStringList{QStringLiteral("in FILE_ID varchar(17)"), QStringLiteral("out UPDATE_FILE blob")};
    }
    void contracts()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, signature);
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        Connection conn(QStringLiteral("directory"));
        conn.open(embedded(dbs.directoryPath()));
        QCOMPARE(procedureSignature(conn, procedure), signature);
    }

    void behaviour()
    {
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        Connection conn(QStringLiteral("directory"));
        conn.open(embedded(dbs.directoryPath()));

        // The associations in the order to show, without their own credentials.
        RowSet rows = conn.selectProcedure(QStringLiteral("ASSOCIATION_LOGIN_SEL"));
        QCOMPARE(rows.rowCount(), 3);
        QStringList folders;
        for (int r = 0; r < rows.rowCount(); ++r) {
            folders << rows.text(r, QStringLiteral("FOLDER_NAME"));
            QCOMPARE(rows.text(r, QStringLiteral("LOGIN_ID")), QString());
            QCOMPARE(rows.text(r, QStringLiteral("LOGIN_PASS")), QString());
            QCOMPARE(rows.integer(r, QStringLiteral("APPROVED")), 1);
        }
        QCOMPARE(folders, (QStringList{QStringLiteral("gyeonggi"), QStringLiteral("seoul"), QStringLiteral("busan")}));
        const qint64 seoulId = rows.integer(1, QStringLiteral("ID"));

        // The association whose ID equals A_ID, or no row.
        rows = conn.selectProcedure(QStringLiteral("ASSOCIATION_LOGIN_INFO"), {{QStringLiteral("A_ID"), seoulId}});
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text(QStringLiteral("A_NAME")), QString::fromUtf8("서울특별시태권도협회"));
        QCOMPARE(rows.text(QStringLiteral("FOLDER_NAME")), QStringLiteral("seoul"));
        for (int id : {-1, 0, 999})
            QVERIFY(conn.selectProcedure(QStringLiteral("ASSOCIATION_LOGIN_INFO"), {{QStringLiteral("A_ID"), id}}).isEmpty());

        // The update entry answers for FILE_ID 2 only.
        rows = conn.selectProcedure(QStringLiteral("UPDATE_FILE_SEL_VERSION"), {{QStringLiteral("FILE_ID"), QStringLiteral("2")}});
        QCOMPARE(rows.rowCount(), 1);
        QVERIFY(!rows.text(QStringLiteral("VERSION_NUMBER")).isEmpty());
        QVERIFY(conn.selectProcedure(QStringLiteral("UPDATE_FILE_SEL_VERSION"), {{QStringLiteral("FILE_ID"), QStringLiteral("3")}}).isEmpty());
        QVERIFY(conn.selectProcedure(QStringLiteral("UPDATE_FILE_SEL_FILE"), {{QStringLiteral("FILE_ID"), QStringLiteral("3")}}).isEmpty());

        // The installer bytes come back as stored.
        Connection admin(QStringLiteral("admin"));
        admin.open(embedded(dbs.directoryPath(), QStringLiteral("SYSDBA")));
        QByteArray installer;
        for (int i = 0; i < 200000; ++i)
            installer.append(char(i % 251));
        admin.statement(QStringLiteral("update update_files set update_file = :F where file_id = '2'"),
                        {{QStringLiteral("F"), installer}});
        rows = conn.selectProcedure(QStringLiteral("UPDATE_FILE_SEL_FILE"), {{QStringLiteral("FILE_ID"), QStringLiteral("2")}});
        QCOMPARE(rows.rowCount(), 1);
        QVERIFY(rows.bytes(0, QStringLiteral("UPDATE_FILE")) == installer);
    }

    void leastPrivilege()
    {
        DatabaseCopy dbs;
        QVERIFY(dbs.isValid());
        const PrivateServer server = privateServer();
        QVERIFY2(server.running, qPrintable(server.problem));
        // The client's user reaches the associations through the procedures only.
        Connection conn(QStringLiteral("directory"));
        conn.open(server.asClient(dbs.directoryPath()));
        QCOMPARE(conn.selectProcedure(QStringLiteral("ASSOCIATION_LOGIN_SEL")).rowCount(), 3);
        for (const QString& sql : {QStringLiteral("select * from associations"), QStringLiteral("select * from update_files"),
                                   QStringLiteral("delete from associations")}) {
            try {
                conn.statement(sql);
                QFAIL(qPrintable(sql));
            } catch (const DbError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("no permission"), Qt::CaseInsensitive), qPrintable(e.message()));
            }
        }
        // A deployment that keeps SYSDBA in its settings still works.
        conn.open(server.asSysdba(dbs.directoryPath()));
        QCOMPARE(conn.selectProcedure(QStringLiteral("ASSOCIATION_LOGIN_SEL")).rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestDirectory)
#include "tst_directory.moc"
