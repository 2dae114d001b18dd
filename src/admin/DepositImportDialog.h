#pragma once

#include "services/BankStatement.h"
#include "services/DepositMatch.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class DepositImportDialog;
}
class DepositProposalModel;

// "입금 내역 가져오기": the deposits of a bank statement, each with the center it is
// proposed for and why, or why none; the user ticks the proposals to act on. OK
// ("선택한 도장 완납 처리") is offered only while one is ticked.
class DepositImportDialog : public QDialog
{
    Q_OBJECT

public:
    DepositImportDialog(const QList<Deposit>& deposits, const QList<DepositProposal>& proposals,
                        QWidget* parent = nullptr);
    ~DepositImportDialog() override;

    DepositProposalModel* model() const { return m_model; }
    // The deposits ticked, as indexes of the lists given.
    QList<int> chosen() const;

private:
    void updateOk();

    std::unique_ptr<Ui::DepositImportDialog> ui;
    DepositProposalModel* m_model;
};
