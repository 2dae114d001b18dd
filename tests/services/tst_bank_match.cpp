// Which center a deposit pays for: amount and name must both fit exactly one
// center; everything else is shown with the reason and proposed for none.
#include "services/DepositMatch.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What the centers owe in the table below.
const QList<CenterDue> kCenters = {
    {1, u"수원한울태권도장"_s, u"김민수"_s, 130000},
    {2, u"용인제일태권도장"_s, u"이서연"_s, 90000},
    {3, u"성남청룡태권도"_s, u"박준호"_s, 90000},
    {4, u"한울체육관"_s, u"김민수"_s, 60000}, // another 한울 with a director of the same name
    {5, u"분당 도장"_s, u"최"_s, 40000},      // a one-letter director name says nothing
    {6, u"완납태권도장"_s, u"정우진"_s, 0},
};

// Builds a Deposit from the two fields the matching tests vary; every other field keeps what
// Deposit's default construction gives it.
Deposit deposit(const QString& depositor, qint64 amount)
{
    Deposit d;
    d.depositor = depositor;
    d.amount = amount;
    return d;
}

// "Proposed 1", "NoMatch", "Ambiguous" for a proposal.
QString outcome(const DepositProposal& p)
{
    // Turns a proposal into the short text the data rows compare. A kind outside these three falls
    // through to the empty string below, which matches no expected outcome and so fails the row.
    switch (p.kind) {
    case DepositProposal::Kind::Proposed:
        return u"Proposed %1"_s.arg(p.centerId);
    case DepositProposal::Kind::NoMatch:
        return u"NoMatch"_s;
    case DepositProposal::Kind::Ambiguous:
        return u"Ambiguous"_s;
    }
    return {};
}

} // namespace

// Covers three parts of the deposit matching: DepositMatch::nameCore, DepositMatch::propose, and
// CenterDue::fromRows, which builds what centers owe from a query's rows.
class TestBankMatch : public QObject
{
    Q_OBJECT

private slots:
    // Each row strips a center-type ending to leave the name core, e.g. "수원한울태권도장" gives "수원한울",
    // not "수원한울태권", so the longest ending is taken first. A blank before the ending goes with it
    // ("분당 도장" gives "분당"). A name that is only an ending is kept whole, so the core is never
    // empty.
    void nameCore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("core");
        QTest::newRow("태권도장") << u"수원한울태권도장"_s << u"수원한울"_s;
        QTest::newRow("태권도") << u"성남청룡태권도"_s << u"성남청룡"_s;
        QTest::newRow("도장 after a blank") << u"분당 도장"_s << u"분당"_s;
        QTest::newRow("체육관") << u"한울체육관"_s << u"한울"_s;
        QTest::newRow("the ending alone stays") << u"태권도장"_s << u"태권도장"_s;
        QTest::newRow("no ending") << u"청룡관"_s << u"청룡관"_s;
    }
    void nameCore()
    {
        QFETCH(QString, name);
        QFETCH(QString, core);
        QCOMPARE(DepositMatch::nameCore(name), core);
    }

    // One deposit against the centers above.
    void oneDeposit_data()
    {
        QTest::addColumn<QString>("depositor");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("reason");
        // A proposal needs the deposit to equal a center's unpaid total and the depositor's name
        // to hold that center's core or its director's name. The reason gives the amount with
        // thousands separators and says which name matched.
        QTest::newRow("center name, amount")
            << u"수원한울"_s << qint64(130000) << u"Proposed 1"_s
            << u"미납 합계 130,000원이(가) 입금액과 같고, 입금자명에 도장 이름 \"수원한울\"이(가) 들어 있습니다."_s;
        // Blanks in the depositor's name do not stop a match: "용인 제일 태권도장" still holds the core
        // "용인제일".
        QTest::newRow("full center name with blanks")
            << u"용인 제일 태권도장"_s << qint64(90000) << u"Proposed 2"_s
            << u"미납 합계 90,000원이(가) 입금액과 같고, 입금자명에 도장 이름 \"용인제일\"이(가) 들어 있습니다."_s;
        QTest::newRow("director name in brackets")
            << u"박준호(청룡)"_s << qint64(90000) << u"Proposed 3"_s
            << u"미납 합계 90,000원이(가) 입금액과 같고, 입금자명에 관장 이름 \"박준호\"이(가) 들어 있습니다."_s;
        // Centers 2 and 3 both owe 90,000; the director's name 이서연 picks center 2.
        QTest::newRow("same amount, director tells which")
            << u"이서연"_s << qint64(90000) << u"Proposed 2"_s
            << u"미납 합계 90,000원이(가) 입금액과 같고, 입금자명에 관장 "
               "이름 \"이서연\"이(가) 들어 있습니다."_s;
        // 김민수 directs centers 1 and 4; only center 4 owes 60,000, so the amount decides.
        QTest::newRow("director of two centers, amount decides")
            << u"김민수"_s << qint64(60000) << u"Proposed 4"_s
            << u"미납 합계 60,000원이(가) 입금액과 같고, 입금자명에 관장 이름 \"김민수\"이(가) 들어 있습니다."_s;
        // An amount shared by two centers is not enough without a name; the reason lists both
        // candidates.
        QTest::newRow("amount of two centers, no name")
            << u"홍길동"_s << qint64(90000) << u"NoMatch"_s
            << u"미납 합계가 90,000원인 도장(용인제일태권도장, 성남청룡태권도)이 있지만 입금자명에 그 "
               u"도장이나 관장의 "
               "이름이 없습니다."_s;
        QTest::newRow("name fits, amount does not")
            << u"수원한울"_s << qint64(100000) << u"NoMatch"_s
            << u"입금자명이 맞는 도장의 미납 합계가 입금액과 다릅니다: 수원한울태권도장 미납 130,000원, "
               u"한울체육관 "
               "미납 60,000원"_s;
        QTest::newRow("nothing fits") << u"홍길동"_s << qint64(12345) << u"NoMatch"_s
                                      << u"미납 합계가 12,345원인 도장도, 입금자명이 맞는 도장도 없습니다."_s;
        QTest::newRow("two centers fit both ways")
            << u"이서연박준호"_s << qint64(90000) << u"Ambiguous"_s
            << u"입금액과 입금자명이 맞는 도장이 2곳입니다: 용인제일태권도장, 성남청룡태권도"_s;
        // Center 6 owes 0 and its director's name matches, yet it is not proposed even for a
        // deposit of 0; it is reported among the name matches instead.
        QTest::newRow("a center that owes nothing is never proposed")
            << u"정우진"_s << qint64(0) << u"NoMatch"_s
            << u"입금자명이 맞는 도장의 미납 합계가 입금액과 다릅니다: 완납태권도장 미납 0원"_s;
        // The one-letter director "최" is not counted as a name match, so only the amount fits
        // center 5 and the result is NoMatch.
        QTest::newRow("one-letter director")
            << u"최"_s << qint64(40000) << u"NoMatch"_s
            << u"미납 합계가 40,000원인 도장(분당 도장)이 있지만 입금자명에 그 도장이나 관장의 이름이 없습니다."_s;
    }
    void oneDeposit()
    {
        QFETCH(QString, depositor);
        QFETCH(qint64, amount);
        QFETCH(QString, outcome);
        QFETCH(QString, reason);
        // propose returns one proposal per deposit given, so a single deposit must yield exactly
        // one.
        const QList<DepositProposal> proposals =
            DepositMatch::propose({deposit(depositor, amount)}, kCenters);
        QCOMPARE(proposals.size(), 1);
        QCOMPARE(::outcome(proposals.first()), outcome);
        QCOMPARE(proposals.first().reason, reason);
    }

    // Two deposits that fit one center: neither is proposed; the others keep theirs.
    void twoDepositsForOneCenter()
    {
        // Deposits 1 and 3 both fit center 1: each is 130,000, and 1 holds "수원한울" while 3 holds
        // its director 김민수. Both become Ambiguous with no center (centerId 0). Deposit 2 fits
        // center 2 alone and keeps its proposal. The proposals follow the order of the deposits.
        const QList<DepositProposal> proposals = DepositMatch::propose(
            {deposit(u"수원한울"_s, 130000), deposit(u"용인제일"_s, 90000), deposit(u"한울김민수"_s, 130000)},
            kCenters);
        QStringList outcomes;
        for (const DepositProposal& p : proposals)
            outcomes << outcome(p);
        QCOMPARE(outcomes, (QStringList{u"Ambiguous"_s, u"Proposed 2"_s, u"Ambiguous"_s}));
        QCOMPARE(proposals.at(0).reason,
                 u"수원한울태권도장에 맞는 입금이 2건입니다. 어느 입금인지 확인하세요."_s);
        QCOMPARE(proposals.at(2).centerId, 0);
    }

    // Columns are found by name. UNPAID arrives as a double and is read as a whole number. A null
    // C_NAME gives an empty director, and a null UNPAID gives 0.
    void fromRows()
    {
        const RowSet rows({u"CENTER_ID"_s, u"CENTER_NAME"_s, u"C_NAME"_s, u"ENTRY_COUNT"_s, u"TOTAL"_s,
                           u"PAID"_s, u"UNPAID"_s},
                          {{1, u"수원한울태권도장"_s, u"김민수"_s, 5, 180000.0, 20000.0, 160000.0},
                           {2, u"용인제일태권도장"_s, QVariant(), 0, 0.0, 0.0, QVariant()}});
        const QList<CenterDue> due = CenterDue::fromRows(rows);
        QCOMPARE(due.size(), 2);
        QCOMPARE(due.at(0).centerId, 1);
        QCOMPARE(due.at(0).centerName, u"수원한울태권도장"_s);
        QCOMPARE(due.at(0).director, u"김민수"_s);
        QCOMPARE(due.at(0).unpaid, qint64(160000));
        QCOMPARE(due.at(1).director, QString());
        QCOMPARE(due.at(1).unpaid, qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestBankMatch)
#include "tst_bank_match.moc"
