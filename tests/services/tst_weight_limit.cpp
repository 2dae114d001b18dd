// The weight classes' limits as the catalogue writes them, read into hundredths of a
// kilogram, and which weighed weights pass: only the upper limit fails an athlete.
#include "services/WeightLimit.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestWeightLimit : public QObject
{
    Q_OBJECT

private slots:
    void limits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("over"); // -1: none
        QTest::addColumn<int>("upTo"); // -1: none
        // A leading minus gives only an upper limit, a plus only a lower one, and a range both,
        // all in hundredths, so 45.5 becomes 4550.
        QTest::newRow("up to") << u"-50kg"_s << -1 << 5000;
        QTest::newRow("over") << u"+59kg"_s << 5900 << -1;
        QTest::newRow("between") << u"24-27kg"_s << 2400 << 2700;
        QTest::newRow("decimals") << u"-45.5kg"_s << -1 << 4550;
        QTest::newRow("two decimals") << u"32.25-35.75kg"_s << 3225 << 3575;
        // Outer and inner spaces and an upper-case KG are accepted, and the unit may be left off.
        QTest::newRow("spaces and KG") << u" 24 - 27 KG "_s << 2400 << 2700;
        QTest::newRow("without kg") << u"-32"_s << -1 << 3200;
    }
    void limits()
    {
        QFETCH(QString, text);
        QFETCH(int, over);
        QFETCH(int, upTo);
        const std::optional<WeightLimit> limit = weightLimit(text);
        QVERIFY(limit);
        // value_or turns an absent bound into -1, the table's marker for none.
        QCOMPARE(limit->overCenti.value_or(-1), over);
        QCOMPARE(limit->upToCenti.value_or(-1), upTo);
    }

    void passes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("centi");
        QTest::addColumn<bool>("passes");
        // The upper limit is inclusive: 50.00 passes -50kg and 50.01 fails.
        QTest::newRow("-50kg at 50.00") << u"-50kg"_s << 5000 << true;
        QTest::newRow("-50kg at 50.01") << u"-50kg"_s << 5001 << false;
        QTest::newRow("-50kg at 30.00") << u"-50kg"_s << 3000 << true;
        // No weight at or above a plus class's limit fails, and 23.00 passes 24-27kg below its
        // lower bound, since only the upper limit is checked.
        QTest::newRow("+59kg at 59.00") << u"+59kg"_s << 5900 << true;
        QTest::newRow("+59kg at 120.00") << u"+59kg"_s << 12000 << true;
        QTest::newRow("24-27kg at 27.00") << u"24-27kg"_s << 2700 << true;
        QTest::newRow("24-27kg at 27.01") << u"24-27kg"_s << 2701 << false;
        QTest::newRow("24-27kg at 23.00") << u"24-27kg"_s << 2300 << true;
    }
    void passes()
    {
        QFETCH(QString, text);
        QFETCH(int, centi);
        QFETCH(bool, passes);
        // Every text here also appears among the limits rows, which show that each one parses.
        QCOMPARE(weightPasses(*weightLimit(text), centi), passes);
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("text");
        // Rejected: no number, no sign, more than two decimals, a bare dot, a reversed or empty
        // range, stray characters, doubled signs, three bounds, a missing upper bound, a longer
        // unit, text with no digits and a five-digit weight.
        for (const QString& text :
             {u""_s, u"kg"_s, u"50kg"_s, u"-kg"_s, u"+kg"_s, u"-50.123kg"_s, u"-50.kg"_s, u"-.5kg"_s,
              u"27-24kg"_s, u"24-24kg"_s, u"-5x0kg"_s, u"+-5kg"_s, u"--5kg"_s, u"24-27-30kg"_s, u"24-kg"_s,
              u"-24kgs"_s, u"무제한"_s, u"-12345kg"_s})
            QTest::addRow("'%s'", qPrintable(text)) << text;
    }
    void malformed()
    {
        QFETCH(QString, text);
        QVERIFY(!weightLimit(text));
    }
};

QTEST_GUILESS_MAIN(TestWeightLimit)
#include "tst_weight_limit.moc"
