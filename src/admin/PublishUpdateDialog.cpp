/*
 * The dialog publishes a program update. It collects the installer path, version, release key file
 * and the database owner's name and password, then hands them to UpdatePublishing::publish
 * together with the program's release public key. A refusal or database error is shown and the
 * dialog stays open for correction; on success it reports the version and closes. The owner's
 * password is cleared after every attempt.
 */
#include "admin/PublishUpdateDialog.h"

#include "core/UpdateSignature.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "services/UpdatePublishing.h"
#include "ui/Messages.h"
#include "ui_PublishUpdateDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

using namespace Qt::StringLiterals;

PublishUpdateDialog::PublishUpdateDialog(const Settings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::PublishUpdateDialog>()), m_settings(settings)
{
    ui->setupUi(this);
    // An empty address means the local directory database file rather than a server.
    ui->lblServer->setText(
        m_settings.address.isEmpty()
            ? u"이 컴퓨터의 데이터베이스 파일 (%1)"_s.arg(m_settings.directoryDatabasePath())
            : u"%1:%2"_s.arg(m_settings.address).arg(m_settings.port));
    // The Ok button becomes "배포". Only rejected is connected, so the button closes the dialog only
    // through btnPublishClick's accept().
    QPushButton* publish = ui->buttonBox->button(QDialogButtonBox::Ok);
    publish->setObjectName(u"btnPublish"_s);
    publish->setText(u"배포"_s);
    ui->buttonBox->button(QDialogButtonBox::Close)->setText(u"닫기"_s);

    connect(ui->btnInstaller, &QPushButton::clicked, this, &PublishUpdateDialog::btnInstallerClick);
    connect(ui->btnKeyFile, &QPushButton::clicked, this, &PublishUpdateDialog::btnKeyFileClick);
    // Publishing keeps the dialog open: a refusal is corrected in place.
    connect(publish, &QPushButton::clicked, this, &PublishUpdateDialog::btnPublishClick);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PublishUpdateDialog::~PublishUpdateDialog() = default;

void PublishUpdateDialog::btnInstallerClick()
{
    const QString path = QFileDialog::getOpenFileName(this, u"설치 파일"_s, ui->edtInstaller->text(),
                                                      u"설치 파일 (*.exe *.msi);;모든 파일 (*)"_s);
    if (!path.isEmpty())
        ui->edtInstaller->setText(QDir::toNativeSeparators(path));
}

void PublishUpdateDialog::btnKeyFileClick()
{
    const QString path = QFileDialog::getOpenFileName(this, u"배포 비밀 키 파일"_s, ui->edtKeyFile->text(),
                                                      u"배포 비밀 키 (*.key);;모든 파일 (*)"_s);
    if (!path.isEmpty())
        ui->edtKeyFile->setText(QDir::toNativeSeparators(path));
}

void PublishUpdateDialog::btnPublishClick()
{
    // Paths are converted to '/' separators and trimmed. The password is taken as typed, since
    // spaces may belong to it.
    const UpdatePublishing::Release release{QDir::fromNativeSeparators(ui->edtInstaller->text().trimmed()),
                                            ui->edtVersion->text().trimmed(),
                                            QDir::fromNativeSeparators(ui->edtKeyFile->text().trimmed())};
    const ConnectionParams owner{m_settings.address, m_settings.port, m_settings.directoryDatabasePath(),
                                 ui->edtOwner->text().trimmed(), ui->edtOwnerPassword->text()};
    // The password serves this one publication only.
    const auto forget = qScopeGuard([this] { ui->edtOwnerPassword->clear(); });
    std::optional<QString> refusal;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor is restored when this block ends, before any message box appears.
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Only PublishError and DbError are turned into messages; any other exception passes
        // through after the guards run.
        try {
            UpdatePublishing::publish(release, UpdateSignature::releasePublicKey(), owner);
        } catch (const UpdatePublishing::PublishError& e) {
            refusal = e.message();
        } catch (const DbError& e) {
            refusal = u"업데이트를 저장하지 못했습니다: %1"_s.arg(e.message());
        }
    }
    if (refusal) {
        Messages::error(this, *refusal);
        return;
    }
    Messages::information(
        this,
        u"버전 %1을(를) 배포했습니다. 도장 프로그램은 다음 로그인 때 업데이트합니다."_s.arg(release.version));
    accept();
}
