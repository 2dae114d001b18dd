/*
 * Table model for the deposit import: row r shows deposit r with proposal r, the two lists being
 * index-aligned. Only proposed rows get a check box in the Chosen column, ticked to begin with;
 * setData flips the tick and emits dataChanged so the dialog can follow. chosenRows reports the
 * ticked rows in ascending order, as indexes into the lists given.
 */
#include "admin/DepositProposalModel.h"

#include "ui/GridColumn.h"

#include <QBrush>
#include <QColor>

using namespace Qt::StringLiterals;

DepositProposalModel::DepositProposalModel(QList<Deposit> deposits, QList<DepositProposal> proposals,
                                           QObject* parent)
    : QAbstractTableModel(parent), m_deposits(std::move(deposits)), m_proposals(std::move(proposals))
{
    // The lists must be the same length; this is checked only in debug builds.
    Q_ASSERT(m_deposits.size() == m_proposals.size());
    for (const DepositProposal& p : std::as_const(m_proposals))
        m_chosen.append(p.kind == DepositProposal::Kind::Proposed);
}

QList<int> DepositProposalModel::chosenRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_chosen.size(); ++r) {
        if (m_chosen.at(r))
            rows.append(r);
    }
    return rows;
}

int DepositProposalModel::proposedCount() const
{
    int n = 0;
    for (const DepositProposal& p : m_proposals)
        n += p.kind == DepositProposal::Kind::Proposed ? 1 : 0;
    return n;
}

int DepositProposalModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_deposits.size());
}

int DepositProposalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DepositProposalModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_deposits.size())
        return {};
    const Deposit& d = m_deposits.at(index.row());
    const DepositProposal& p = m_proposals.at(index.row());
    const bool proposed = p.kind == DepositProposal::Kind::Proposed;
    // Only proposed rows return a check state in the Chosen column; other rows return none, so no
    // check box is drawn.
    if (role == Qt::CheckStateRole && index.column() == Chosen && proposed)
        return m_chosen.at(index.row()) ? Qt::Checked : Qt::Unchecked;
    // Proposed and ambiguous rows get their own background tints; unmatched rows keep the view's
    // default.
    if (role == Qt::BackgroundRole) {
        if (proposed)
            return QBrush(QColor::fromRgb(0xE2F4E2));
        if (p.kind == DepositProposal::Kind::Ambiguous)
            return QBrush(QColor::fromRgb(0xFCE8C8));
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The reason is also a tooltip, so a long reason cut off by the column can still be read.
    if (role == Qt::ToolTipRole && index.column() == Reason)
        return p.reason;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Chosen:
        return proposed ? u"완납 처리"_s
                        : (p.kind == DepositProposal::Kind::Ambiguous ? u"확인 필요"_s : u"맞는 도장 없음"_s);
    case Date:
        // A date that could not be parsed is shown as the statement's own text.
        return d.date.isValid() ? d.date.toString(u"yyyy-MM-dd"_s) : d.dateText;
    case Depositor:
        return d.depositor;
    case Amount:
        return formatAmount(double(d.amount));
    case Center:
        // The center is left blank unless the proposal is proposed, even if an ambiguous proposal
        // carries a name.
        return proposed ? p.centerName : QString();
    case Reason:
        return p.reason;
    }
    return {};
}

bool DepositProposalModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags are checked again, so a row without a check box refuses any attempt to tick it.
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != Chosen ||
        !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    m_chosen[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant DepositProposalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList headers{u"처리"_s,   u"거래일시"_s, u"입금자명"_s,
                                     u"입금액"_s, u"도장"_s,     u"판단 근거"_s};
    // Sections outside the six headers give an empty value.
    return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
}

Qt::ItemFlags DepositProposalModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only proposed rows are checkable, matching the check state data gives.
    if (index.column() == Chosen && m_proposals.at(index.row()).kind == DepositProposal::Kind::Proposed)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
