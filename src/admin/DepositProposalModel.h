#pragma once

#include "services/BankStatement.h"
#include "services/DepositMatch.h"

#include <QAbstractTableModel>
#include <QList>

// The deposits of a bank statement with what the matching proposes for each: a
// proposed deposit can be ticked (it is, to begin with) to mark its center paid;
// one without a proposal shows why and cannot be ticked.
class DepositProposalModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Chosen,
        Date,
        Depositor,
        Amount,
        Center,
        Reason,
        ColumnCount
    };

    DepositProposalModel(QList<Deposit> deposits, QList<DepositProposal> proposals,
                         QObject* parent = nullptr);

    const QList<Deposit>& deposits() const { return m_deposits; }
    const QList<DepositProposal>& proposals() const { return m_proposals; }
    // The rows ticked, top to bottom.
    QList<int> chosenRows() const;
    int proposedCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Deposit> m_deposits;
    QList<DepositProposal> m_proposals;
    QList<bool> m_chosen;
};
