/*
 * Shows the deposits of a bank statement next to their proposed centers in a DepositProposalModel
 * and lets the user tick which proposals to act on. The summary is counted once, when the dialog
 * is built; the OK button follows the ticks through the model's dataChanged signal. After exec(),
 * chosen() gives the ticked rows as indexes into the lists passed in.
 */
#include "admin/DepositImportDialog.h"

#include "admin/DepositProposalModel.h"
#include "ui_DepositImportDialog.h"

#include <QHeaderView>
#include <QPushButton>

using namespace Qt::StringLiterals;

DepositImportDialog::DepositImportDialog(const QList<Deposit>& deposits,
                                         const QList<DepositProposal>& proposals, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DepositImportDialog>()),
      m_model(new DepositProposalModel(deposits, proposals, this))
{
    ui->setupUi(this);
    ui->tblDeposits->setModel(m_model);
    QHeaderView* header = ui->tblDeposits->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    ui->tblDeposits->verticalHeader()->setVisible(false);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(u"선택한 도장 완납 처리"_s);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(u"취소"_s);
    const int proposed = m_model->proposedCount();
    // Ambiguous and unmatched deposits are counted together: with 10 deposits and 7 proposed, the
    // third number is 3.
    ui->lblSummary->setText(
        u"입금 %1건 가운데 %2건은 도장을 찾았고, %3건은 맞는 도장이 없거나 둘 이상이어서 처리하지 않습니다. "
        "완납 처리할 입금을 확인하세요."_s.arg(deposits.size())
            .arg(proposed)
            .arg(deposits.size() - proposed));
    resize(960, 520);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DepositImportDialog::updateOk);
    // Called once here because proposals start ticked, so OK is enabled from the start whenever
    // any deposit was proposed.
    updateOk();
}

DepositImportDialog::~DepositImportDialog() = default;

QList<int> DepositImportDialog::chosen() const
{
    return m_model->chosenRows();
}

void DepositImportDialog::updateOk()
{
    // Enabled only while at least one row is ticked.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!m_model->chosenRows().isEmpty());
}
