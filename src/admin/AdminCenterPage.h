#pragma once

#include "services/CenterAdministration.h"

#include <QWidget>
#include <functional>
#include <memory>

struct AssociationSession;

namespace Ui {
class AdminCenterPage;
}

// The console's "도장" page: the registered centers with their contact details,
// registration date, approval and state, found by name, director, e-mail or area.
// Approval, suspension and a password reset are done from here, each after a
// question that says plainly what it does: approval is only the association's
// mark, a suspended center cannot sign in, and a reset password is shown once.
class AdminCenterPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminCenterPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminCenterPage() override;

public slots:
    // Reads the centers again, keeping the focused one.
    void refresh();
    // "승인" / "승인 취소" of the focused center.
    void btnApproveClick();
    // "사용 중지" / "사용 재개" of the focused center.
    void btnSuspendClick();
    void btnResetPasswordClick();

private:
    void filter(const QString& text);
    void showCenter(int row);
    // Runs an action on the focused center after its question, then reads the list again.
    void act(const QString& question, const std::function<void(qint64 centerId)>& action);

    std::unique_ptr<Ui::AdminCenterPage> ui;
    CenterAdministration m_centers;
};
