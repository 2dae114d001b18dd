// The entry key stamp: 17 digits of local date and time, every part zero-filled.
#include "core/EntryKey.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestEntryKey : public QObject
{
    Q_OBJECT

private slots:
    void stamp_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("key");
        // Milliseconds take three digits, so 7 ms must come out as "007": 2026, 12, 13, 14, 05,
        // 09, 007.
        QTest::newRow("7 ms past a second")
            << QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9, 7)) << u"20261213140509007"_s;
        QTest::newRow("January") << QDateTime(QDate(2027, 1, 2), QTime(0, 0, 0, 0)) << u"20270102000000000"_s;
        QTest::newRow("afternoon, 24-hour clock")
            << QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999)) << u"20260331235959999"_s;
        // 70 ms must read "070", neither "70" nor "700".
        QTest::newRow("tens of ms") << QDateTime(QDate(2026, 10, 1), QTime(9, 30, 0, 70))
                                    << u"20261001093000070"_s;
    }
    void stamp()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, key);
        QCOMPARE(EntryKeyStamp(time), key);
        // 17 is 4 for the year, 2 each for month, day, hour, minute and second, and 3 for
        // milliseconds.
        QCOMPARE(key.size(), 17);
        // Characters 4 and 5 hold the month, checked against Qt's own zero-filled "MM" format.
        QCOMPARE(key.mid(4, 2), time.toString(u"MM"_s));
    }
};

QTEST_GUILESS_MAIN(TestEntryKey)
#include "tst_entry_key.moc"
