#include "admin/AdminAuditPage.h"
#include "ui_AdminAuditPage.h"

#include "admin/AdminSession.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "ui/HandlerGuard.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// What each action of the log did, in a secretary's words; an action not listed
// shows as the server wrote it.
QString actionText(const QString& action)
{
    static const QHash<QString, QString> words{
        {u"ADM_COMPETITION_SAVE"_s, u"대회 저장"_s},
        {u"ADM_COMPETITION_SET_STATE"_s, u"접수 상태 변경"_s},
        {u"ADM_COMPETITION_ARCHIVE"_s, u"대회 보관"_s},
        {u"ADM_COMPETITION_COPY_CATALOG"_s, u"종목 복사"_s},
        {u"ADM_PICTURE_ADD"_s, u"사진 추가"_s},
        {u"ADM_PICTURE_DEL"_s, u"사진 삭제"_s},
        {u"ADM_PICTURE_MOVE"_s, u"사진 순서 변경"_s},
        {u"ADM_EVENT_SAVE"_s, u"종목 저장"_s},
        {u"ADM_EVENT_DEL"_s, u"종목 삭제"_s},
        {u"ADM_CATEGORY_SAVE"_s, u"학년부 저장"_s},
        {u"ADM_CATEGORY_DEL"_s, u"학년부 삭제"_s},
        {u"ADM_WEIGHT_SAVE"_s, u"체급 저장"_s},
        {u"ADM_WEIGHT_DEL"_s, u"체급 삭제"_s},
        {u"ADM_CENTER_SET_APPROVED"_s, u"도장 승인"_s},
        {u"ADM_CENTER_SET_SUSPENDED"_s, u"도장 사용 중지"_s},
        {u"ADM_CENTER_RESET_PASSWORD"_s, u"도장 비밀번호 초기화"_s},
        {u"ADM_ENTRY_SET_PAID"_s, u"참가신청 납부"_s},
        {u"ADM_CENTER_SET_PAID"_s, u"도장 납부"_s},
        {u"ASSOCIATION_UPD_PASS"_s, u"협회 비밀번호 변경"_s},
    };
    return words.value(action.trimmed(), action);
}

} // namespace

AdminAuditPage::AdminAuditPage(AdminSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminAuditPage>()), m_session(session)
{
    ui->setupUi(this);
    // The period in days; 0 for all.
    ui->cbPeriod->addItem(u"최근 7일"_s, 7);
    ui->cbPeriod->addItem(u"최근 30일"_s, 30);
    ui->cbPeriod->addItem(u"최근 1년"_s, 365);
    ui->cbPeriod->addItem(u"전체"_s, 0);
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
    const QVariant since = days == 0 ? QVariant() : QVariant(Clock::now().addDays(-days));
    guarded(this, [&] {
        const RowSet read = m_session.competition.selectProcedure(u"ADM_AUDIT_LIST"_s, {{u"SINCE"_s, since}});
        // The time to the second and the action in words.
        const int at = read.columnIndex(u"AT"_s);
        const int action = read.columnIndex(u"ACTION"_s);
        QList<QList<QVariant>> rows;
        for (int r = 0; r < read.rowCount(); ++r) {
            QList<QVariant> row;
            for (int c = 0; c < read.columnCount(); ++c) {
                if (c == at)
                    row.append(read.value(r, c).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
                else if (c == action)
                    row.append(actionText(read.text(r, u"ACTION"_s)));
                else
                    row.append(read.value(r, c));
            }
            rows.append(row);
        }
        ui->gridAudit->setRows(RowSet(read.columns(), rows));
    });
}

void AdminAuditPage::showDetail(int row)
{
    ui->memDetail->setPlainText(row < 0 ? QString() : ui->gridAudit->text(u"DETAIL"_s));
}
