// Which entries the console's entry list shows for a filter: center, event,
// category, paid state and a search text over names, numbers, centers, directors,
// events and categories.
#include "services/EntryFilter.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Four rows with the columns factsOf() reads. Row 3 has a NULL paid state. Row 4 is a pair entry
// with an empty resident number.
const RowSet kEntries({u"ID"_s, u"SCHOOL_ID"_s, u"JONGMOK_ID"_s, u"CATEGORY_ID"_s, u"A_PAYED"_s, u"A_NAME"_s,
                       u"A_JUMIN"_s, u"CENTER_NAME"_s, u"C_NAME"_s, u"JONGMOK_NAME"_s, u"CATEGORY_NAME"_s},
                      {{1, 1, 11, 11, 1, u"김도윤"_s, u"1503123012345"_s, u"수원한울태권도장"_s, u"김민수"_s,
                        u"겨루기 개인"_s, u"초등부 저학년 남자"_s},
                       {2, 1, 12, 23, 0, u"김도윤"_s, u"1503123012345"_s, u"수원한울태권도장"_s, u"김민수"_s,
                        u"품새 개인 A조 유급"_s, u"초등부 3-4학년 남자"_s},
                       {3, 2, 11, 11, QVariant(), u"Kim Jay"_s, u"1402113456789"_s, u"용인제일태권도장"_s,
                        u"이서연"_s, u"겨루기 개인"_s, u"초등부 저학년 남자"_s},
                       {4, 2, 14, 41, 0, u"제일 복식조"_s, QString(), u"용인제일태권도장"_s, u"이서연"_s,
                        u"품새 복식"_s, u"초등부"_s}});

} // namespace

class TestAdminEntryFilter : public QObject
{
    Q_OBJECT

private slots:
    void shown_data()
    {
        // For center, event and category, 0 sets no limit, as the "everything" row shows. For
        // paid, 0 is any, 1 paid and 2 unpaid.
        QTest::addColumn<int>("center");
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("paid"); // EntryFilter::Paid
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("everything") << 0 << 0 << 0 << 0 << QString() << QList<int>{1, 2, 3, 4};
        QTest::newRow("one center") << 2 << 0 << 0 << 0 << QString() << QList<int>{3, 4};
        QTest::newRow("one event") << 0 << 11 << 0 << 0 << QString() << QList<int>{1, 3};
        QTest::newRow("event and category") << 0 << 12 << 23 << 0 << QString() << QList<int>{2};
        QTest::newRow("paid") << 0 << 0 << 0 << 1 << QString() << QList<int>{1};
        // Row 3's NULL A_PAYED is counted as unpaid.
        QTest::newRow("unpaid, NULL counting as unpaid")
            << 0 << 0 << 0 << 2 << QString() << QList<int>{2, 3, 4};
        QTest::newRow("a name") << 0 << 0 << 0 << 0 << u"도윤"_s << QList<int>{1, 2};
        // "kim j" matches "Kim Jay", so the search ignores letter case.
        QTest::newRow("letter case aside") << 0 << 0 << 0 << 0 << u"kim j"_s << QList<int>{3};
        QTest::newRow("a resident number") << 0 << 0 << 0 << 0 << u"140211"_s << QList<int>{3};
        QTest::newRow("a director") << 0 << 0 << 0 << 0 << u"이서연"_s << QList<int>{3, 4};
        QTest::newRow("an event name") << 0 << 0 << 0 << 0 << u"복식"_s << QList<int>{4};
        QTest::newRow("a category name") << 0 << 0 << 0 << 0 << u"3-4학년"_s << QList<int>{2};
        // Nothing matches, so the text must sit whole within a single field. A name followed by
        // part of a number finds no row.
        QTest::newRow("text across two fields") << 0 << 0 << 0 << 0 << u"김도윤1503"_s << QList<int>{};
        QTest::newRow("all at once") << 1 << 11 << 11 << 1 << u"한울"_s << QList<int>{1};
        // Row 1 is paid, so asking for unpaid with the same other limits empties the list.
        QTest::newRow("all at once, wrong state") << 1 << 11 << 11 << 2 << u"한울"_s << QList<int>{};
    }
    void shown()
    {
        QFETCH(int, center);
        QFETCH(int, event);
        QFETCH(int, category);
        QFETCH(int, paid);
        QFETCH(QString, text);
        QFETCH(QList<int>, ids);
        // Built in the same field order as the data columns.
        const EntryFilter filter{center, event, category, EntryFilter::Paid(paid), text};
        // For these four rows, a filter counts as empty exactly when it shows every row.
        QCOMPARE(filter.isEmpty(), ids.size() == kEntries.rowCount());
        // Facts are computed once for the whole set and looked up by row index below.
        const QList<EntryFilter::Facts> facts = EntryFilter::factsOf(kEntries);
        QList<int> shown;
        for (int r = 0; r < kEntries.rowCount(); ++r) {
            if (filter.accepts(facts.at(r)))
                shown << int(kEntries.integer(r, u"ID"_s));
        }
        QCOMPARE(shown, ids);
    }
};

QTEST_GUILESS_MAIN(TestAdminEntryFilter)
#include "tst_entry_filter.moc"
