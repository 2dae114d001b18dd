/*
 * Lists the audit records of the chosen period in the grid and shows the focused record's DETAIL
 * text in full below it. The constructor stores the period in days as each period item's data. It
 * connects the period box and the refresh button to refresh, which rereads the list, and connects
 * grid focus changes to showDetail.
 */
#include "admin/AdminAuditPage.h"
#include "ui_AdminAuditPage.h"

#include "core/Clock.h"
#include "services/AuditLog.h"
#include "ui/HandlerGuard.h"

using namespace Qt::StringLiterals;

AdminAuditPage::AdminAuditPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminAuditPage>()), m_auditLog(session)
{
    ui->setupUi(this);
    // The period in days; 0 for all.
    ui->cbPeriod->addItem(u"최근 7일"_s, 7);
    ui->cbPeriod->addItem(u"최근 30일"_s, 30);
    ui->cbPeriod->addItem(u"최근 1년"_s, 365);
    ui->cbPeriod->addItem(u"전체"_s, 0);
    // The 30-day item is chosen before the signals are connected, so the constructor reads
    // nothing; the list is first read when refresh is called.
    ui->cbPeriod->setCurrentIndex(1);
    ui->gridAudit->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::text(u"AT"_s, u"시각"_s).widthShare(130),
        GridColumn::text(u"ACTION"_s, u"작업"_s).widthShare(140),
        GridColumn::text(u"SUBJECT"_s, u"대상"_s).widthShare(180),
        GridColumn::text(u"DETAIL"_s, u"내용"_s).widthShare(360),
        GridColumn::text(u"CLIENT_ADDRESS"_s, u"접속 주소"_s).widthShare(100),
    });
    connect(ui->cbPeriod, &QComboBox::currentIndexChanged, this, &AdminAuditPage::refresh);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &AdminAuditPage::refresh);
    connect(ui->gridAudit, &DataGrid::focusedRowChanged, this, &AdminAuditPage::showDetail);
}

AdminAuditPage::~AdminAuditPage() = default;

void AdminAuditPage::refresh()
{
    const int days = ui->cbPeriod->currentData().toInt();
    // A period of 0 days passes no lower bound to changes; 7 passes the current time minus 7 days.
    const std::optional<QDateTime> since =
        days == 0 ? std::nullopt : std::optional<QDateTime>(Clock::now().addDays(-days));
    guarded(this, [&] {
        const RowSet read = m_auditLog.changes(since);
        // The time to the second and the action in words.
        const int at = read.columnIndex(u"AT"_s);
        const int action = read.columnIndex(u"ACTION"_s);
        QList<QList<QVariant>> rows;
        for (int r = 0; r < read.rowCount(); ++r) {
            QList<QVariant> row;
            // The columns are copied in their order, and only AT and ACTION are rewritten, so the
            // new RowSet can keep read's column list.
            for (int c = 0; c < read.columnCount(); ++c) {
                if (c == at)
                    row.append(read.value(r, c).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
                else if (c == action)
                    row.append(AuditLog::actionText(read.text(r, u"ACTION"_s)));
                else
                    row.append(read.value(r, c));
            }
            rows.append(row);
        }
        // The grid is set last, so if anything earlier in the block throws, the grid keeps the
        // rows it had.
        ui->gridAudit->setRows(RowSet(read.columns(), rows));
    });
}

void AdminAuditPage::showDetail(int row)
{
    // A negative row means no focused record, which clears the text; otherwise the row number only
    // decides between empty and filled, and the text comes from the grid's own DETAIL lookup.
    ui->memDetail->setPlainText(row < 0 ? QString() : ui->gridAudit->text(u"DETAIL"_s));
}
