/*
 * Proposes a center for each bank deposit by setting its amount against each center's unpaid total
 * and its depositor name against the center's name core and director's name. Both names are
 * reduced once per call by the same squeezing the depositor gets. For each deposit, the centers
 * that fit by amount, by name and both ways decide the kind and a reason sentence. A second pass
 * demotes every proposal whose center was proposed for more than one deposit.
 */
#include "services/DepositMatch.h"

#include "core/NumberFormat.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Names of one character match too much to say anything.
constexpr int kShortestName = 2;

// Blanks and brackets go: banks and depositors write "김민수(한울)", "한울 태권도".
QString squeezed(const QString& text)
{
    // Static, so the pattern is built once. Besides blanks and brackets it drops dots, middle
    // dots, hyphens, underscores and slashes.
    static const QRegularExpression noise(u"[\\s()\\[\\]{}.·\\-_/]"_s);
    QString out = text;
    out.remove(noise);
    return out;
}

// A center's names as a depositor writes them, worked out once per matching.
struct Names
{
    QString core;
    QString director;
};

// Why a center's name fits the depositor, or empty when it does not.
QString nameFit(const QString& depositor, const Names& names)
{
    // The center's name is tried before the director's, so when both appear the reason names the
    // center. The size check also keeps an empty or one-letter name from matching, since an empty
    // string is contained in every depositor.
    if (names.core.size() >= kShortestName && depositor.contains(names.core))
        return u"도장 이름 \"%1\""_s.arg(names.core);
    if (names.director.size() >= kShortestName && depositor.contains(names.director))
        return u"관장 이름 \"%1\""_s.arg(names.director);
    return {};
}

QString namesOf(const QList<const CenterDue*>& centers)
{
    QStringList names;
    for (const CenterDue* c : centers)
        names << c->centerName;
    return names.join(u", "_s);
}

} // namespace

// The values follow the struct's field order, so C_NAME fills director. UNPAID is rounded to whole
// won.
QList<CenterDue> CenterDue::fromRows(const RowSet& rows)
{
    QList<CenterDue> out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        out.append({int(rows.integer(r, u"CENTER_ID"_s)), rows.text(r, u"CENTER_NAME"_s),
                    rows.text(r, u"C_NAME"_s), qRound64(rows.number(r, u"UNPAID"_s))});
    return out;
}

namespace DepositMatch {

QString nameCore(const QString& centerName)
{
    QString core = squeezed(centerName);
    // The longer endings come first: with "도장" tried first, "한울태권도장" would lose only "도장". The
    // break means at most one ending is taken off.
    for (const QString& ending : {u"태권도장"_s, u"태권도"_s, u"도장"_s, u"체육관"_s}) {
        if (core.endsWith(ending)) {
            // A name that is the ending alone stays whole.
            if (core.size() > ending.size())
                core.chop(ending.size());
            break;
        }
    }
    return core;
}

QList<DepositProposal> propose(const QList<Deposit>& deposits, const QList<CenterDue>& centers)
{
    // Built at the same index as centers, so names.at(c) belongs to centers.at(c).
    QList<Names> names;
    names.reserve(centers.size());
    for (const CenterDue& center : centers)
        names.append({nameCore(center.centerName), squeezed(center.director)});
    QList<DepositProposal> proposals;
    proposals.reserve(deposits.size());
    for (const Deposit& deposit : deposits) {
        const QString depositor = squeezed(deposit.depositor);
        QList<const CenterDue*> byAmount, byName, both;
        QString why;
        for (qsizetype c = 0; c < centers.size(); ++c) {
            const CenterDue& center = centers.at(c);
            // A center owing nothing never fits by amount, not even a deposit of 0.
            const bool amountFits = center.unpaid > 0 && center.unpaid == deposit.amount;
            const QString nameFits = nameFit(depositor, names.at(c));
            if (amountFits)
                byAmount << &center;
            if (!nameFits.isEmpty())
                byName << &center;
            if (amountFits && !nameFits.isEmpty()) {
                both << &center;
                // Holds the last fitting center's reason; it is read only when exactly one center
                // fits both ways.
                why = nameFits;
            }
        }
        DepositProposal p;
        if (both.size() == 1) {
            p.kind = DepositProposal::Kind::Proposed;
            p.centerId = both.first()->centerId;
            p.centerName = both.first()->centerName;
            p.reason = u"미납 합계 %1이(가) 입금액과 같고, 입금자명에 %2이(가) 들어 있습니다."_s.arg(
                formatWon(deposit.amount), why);
        } else if (both.size() > 1) {
            p.kind = DepositProposal::Kind::Ambiguous;
            p.reason =
                u"입금액과 입금자명이 맞는 도장이 %1곳입니다: %2"_s.arg(both.size()).arg(namesOf(both));
        } else if (!byName.isEmpty()) {
            QStringList owing;
            for (const CenterDue* c : byName)
                owing << u"%1 미납 %2"_s.arg(c->centerName, formatWon(c->unpaid));
            p.reason = u"입금자명이 맞는 도장의 미납 합계가 입금액과 다릅니다: %1"_s.arg(owing.join(u", "_s));
        } else if (!byAmount.isEmpty()) {
            p.reason =
                u"미납 합계가 %1인 도장(%2)이 있지만 입금자명에 그 도장이나 관장의 이름이 없습니다."_s.arg(
                    formatWon(deposit.amount), namesOf(byAmount));
        } else {
            p.reason =
                u"미납 합계가 %1인 도장도, 입금자명이 맞는 도장도 없습니다."_s.arg(formatWon(deposit.amount));
        }
        proposals.append(p);
    }

    // One center, one deposit: two deposits that fit the same center are left to the association.
    QHash<int, int> fitting;
    for (const DepositProposal& p : std::as_const(proposals)) {
        if (p.kind == DepositProposal::Kind::Proposed)
            ++fitting[p.centerId];
    }
    for (DepositProposal& p : proposals) {
        const int count = fitting.value(p.centerId);
        if (p.kind == DepositProposal::Kind::Proposed && count > 1) {
            p.kind = DepositProposal::Kind::Ambiguous;
            p.reason =
                u"%1에 맞는 입금이 %2건입니다. 어느 입금인지 확인하세요."_s.arg(p.centerName).arg(count);
            p.centerId = 0;
        }
    }
    return proposals;
}

} // namespace DepositMatch
