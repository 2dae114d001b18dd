#pragma once

#include "services/AuditLog.h"

#include <QWidget>
#include <memory>

struct AssociationSession;

namespace Ui {
class AdminAuditPage;
}

// The console's "변경기록" page: what the console changed (ADM_AUDIT_LIST), newest
// first, within the chosen period; the focused change's before and after in full
// below the list.
class AdminAuditPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminAuditPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminAuditPage() override;

public slots:
    void refresh();

private:
    void showDetail(int row);

    std::unique_ptr<Ui::AdminAuditPage> ui;
    AuditLog m_auditLog;
};
