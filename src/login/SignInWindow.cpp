#include "login/SignInWindow.h"
#include "ui_SignInWindow.h"

#include "centers/CenterRegistrationDialog.h"
#include "core/Clock.h"
#include "core/CredentialStore.h"
#include "core/FileError.h"
#include "core/LoginInfo.h"
#include "core/Platform.h"
#include "core/UpdateSignature.h"
#include "core/VersionRecord.h"
#include "db/DbError.h"
#include "services/AssociationDirectory.h"
#include "services/CenterAccount.h"
#include "services/CenterSession.h"
#include "services/ProgramUpdate.h"
#include "services/SignInAhead.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QShowEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// The system's short date and long time form.
QString localDateTimeText(const QDateTime& time)
{
    const QLocale locale = QLocale::system();
    return locale.toString(time.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(time.time(), QLocale::LongFormat);
}

QString folderOf(const QString& file)
{
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return QDir::toNativeSeparators(folder);
}

// The installer's name beside the program.
const auto kInstallerName = u"online_update.exe"_s;

// The center record's e-mail address and password, in characters.
constexpr int kMaxLoginIdLength = 30;
constexpr int kMaxPasswordLength = 20;

// Writes bytes as the file path through a temporary file beside it, which takes the
// name only once it is complete: an existing file is replaced, a failed write
// leaves neither a part of the file nor the temporary one. False with the reason
// in *error.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written || QFileInfo(path).size() != bytes.size()) {
        *error =
            u"\"%1\" 파일에 쓸 수 없습니다: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // Verified before it was written: it may be started as a program.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    return true;
}

} // namespace

SignInWindow::SignInWindow(const Settings& settings, const QString& programFile, CredentialStore& credentials,
                           CenterSession& session, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SignInWindow>()), m_settings(settings),
      m_programFile(programFile), m_credentials(credentials), m_session(session), m_directory(u"directory"_s),
      m_competition(u"competition"_s)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->btnLogin, &QPushButton::clicked, this, &SignInWindow::btnLoginClick);
    connect(ui->btnQuit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnAddCenter, &QPushButton::clicked, this, &SignInWindow::btnAddCenterClick);
    connect(ui->btnDownload, &QPushButton::clicked, this, &SignInWindow::btnDownloadClick);
    connect(ui->cbAssociation, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_associationKey = index < 0 ? -1 : ui->cbAssociation->itemData(index).toInt();
        associationChanged();
    });

    m_directory.open({m_settings.address, m_settings.port, m_settings.directoryDatabasePath(),
                      m_settings.user, m_settings.password});
}

SignInWindow::~SignInWindow() = default;

void SignInWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        prepareOnFirstShow();
}

void SignInWindow::prepareOnFirstShow()
{
    ui->pages->setCurrentWidget(ui->pageSignIn);

    m_session.programFolder = folderOf(m_programFile);
    m_session.programVersion = GetFileVersionText(m_programFile);
    ui->lblVersion->setText(u"Version: "_s + m_session.programVersion + u'\n' + u"Compiled: "_s +
                            localDateTimeText(QFileInfo(m_programFile).lastModified()));

    if (!guarded(this, [this] { fillAssociations(); }))
        return;

    LoginInfo info;
    try {
        info = LoginInfo::read(LoginInfo::folderFor(m_session.programFolder), m_credentials);
    } catch (const FileError& e) {
        Messages::error(this, e.message());
        return;
    }
    ui->edtLoginID->setText(info.loginId);
    ui->edtPass->setText(info.password);
    setAssociationKey(info.association);

    ui->edtLoginID->setFocus();
}

void SignInWindow::fillAssociations()
{
    const RowSet rows = AssociationDirectory(m_directory).associations();
    const QSignalBlocker blocker(ui->cbAssociation);
    ui->cbAssociation->clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        ui->cbAssociation->addItem(rows.text(r, u"A_NAME"_s), int(rows.integer(r, u"ID"_s)));
    ui->cbAssociation->setCurrentIndex(ui->cbAssociation->findData(m_associationKey));
}

void SignInWindow::setAssociationKey(int key)
{
    {
        const QSignalBlocker blocker(ui->cbAssociation);
        ui->cbAssociation->setCurrentIndex(ui->cbAssociation->findData(key));
    }
    m_associationKey = key;
    associationChanged();
}

void SignInWindow::associationChanged()
{
    m_session.associationId = associationKey();
    readAhead();
}

void SignInWindow::readAhead()
{
    const int key = associationKey();
    readSignInAhead(m_directory, m_competition, m_settings, key, this,
                    [this, key] { return key == associationKey(); });
}

void SignInWindow::connectAssociation()
{
    m_session.associationId = associationKey();
    if (const auto association = AssociationDirectory(m_directory).find(m_session.associationId)) {
        m_session.associationName = association->name;
        m_session.associationFolder = association->folder;
        ui->lblTitle->setText(m_session.associationName);
    }
    try {
        m_session.serverAddress = m_settings.address;
        m_session.databasePath = m_settings.competitionDatabasePath(m_session.associationFolder);
        m_competition.open({m_session.serverAddress, m_settings.port, m_session.databasePath, m_settings.user,
                            m_settings.password});
        // Prepared while the version check runs on the directory connection.
        m_competition.prepareAhead(u"REGISTED_CENTER_SEL_EMAIL"_s);
    } catch (const DbError& e) {
        // The operation handles a failed open: a plain message, and it goes on.
        Messages::information(this, m_settings.withFileNamed(e.message()));
    }
}

void SignInWindow::btnLoginClick()
{
    if (ui->edtLoginID->text().isEmpty()) {
        Messages::information(this, u"로그인ID를 입력하세요."_s);
        ui->edtLoginID->setFocus();
        return;
    }
    if (ui->edtPass->text().isEmpty()) {
        Messages::information(this, u"패스워드를 입력하세요."_s);
        ui->edtPass->setFocus();
        return;
    }
    guarded(this, [this] {
        connectAssociation();

        if (IsNewerVersion(ProgramUpdate(m_directory).publishedVersion(), m_session.programVersion)) {
            ui->pages->setCurrentWidget(ui->pageUpdate);
            return;
        }

        // No center's e-mail address or password is longer than its column; the
        // server would refuse such a text with an error of its own.
        if (ui->edtLoginID->text().toUcs4().size() > kMaxLoginIdLength ||
            ui->edtPass->text().toUcs4().size() > kMaxPasswordLength) {
            Messages::information(this, u"이메일 또는 비밀번호를 확인하세요."_s);
            ui->edtPass->setFocus();
            return;
        }
        const std::optional<SignedInCenter> center =
            CenterAccount(m_competition).signIn(ui->edtLoginID->text(), ui->edtPass->text());
        if (!center) {
            Messages::information(this, u"이메일 또는 비밀번호를 확인하세요."_s);
            ui->edtPass->setFocus();
            return;
        }
        m_session.centerId = center->id;
        m_session.directorId = m_session.centerId;
        m_session.directorName = center->directorName;
        m_session.centerName = center->centerName;
        m_session.centerPhone = center->phone;
        m_session.loginEmail = ui->edtLoginID->text();
        m_session.loginPassword = ui->edtPass->text();

        LoginInfo info;
        info.loginId = ui->edtLoginID->text();
        info.password = ui->edtPass->text();
        info.association = associationKey();
        try {
            info.write(LoginInfo::folderFor(m_session.programFolder), m_credentials);
        } catch (const FileError& e) {
            Messages::error(this, e.message());
            return;
        }
        accept();
    });
}

void SignInWindow::btnDownloadClick()
{
    ui->pages->setCurrentWidget(ui->pageDownload);
    // The download blocks the window: the waiting text must be on the screen first.
    ui->pages->repaint();
    downloadUpdate();
}

void SignInWindow::downloadUpdate()
{
    // A finished download ends the program with the wait cursor on; a refused or
    // failed one stays on the download page, which then says what to do instead of
    // asking to wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool started = false;
    guarded(this, [&] {
        ProgramUpdate::Published published = ProgramUpdate(m_directory).download();
        QByteArray& installer = published.installer;
        const QString& version = published.version;

        // Code from the server runs only when the release key signed exactly these
        // bytes for a version newer than ours; anything else is neither written nor
        // started.
        const bool genuine = !installer.isEmpty() && IsNewerVersion(version, m_session.programVersion) &&
                             UpdateSignature::verify(UpdateSignature::releasePublicKey(), version, installer,
                                                     UpdateSignature::fromText(published.signature));
        if (!genuine) {
            Messages::error(this, u"내려받은 업데이트 파일이 정식 배포 파일임을 확인할 수 없어 설치하지 "
                                  u"않았습니다. 고객지원에 문의하세요."_s);
            return;
        }

        const QString target = m_session.programFolder + kInstallerName;
        QString error;
        if (!writeWhole(target, installer, &error)) {
            Messages::error(this, error);
            return;
        }
        Messages::information(this, u"Quelvo 파일 다운로드가 완료되었습니다.\n업데이트 프로그램을 자동으로 "
                                    u"설치합니다.\n설치가 완료되면 새버전의 프로그램을 다시 실행합니다."_s);
        installer.clear();
        installer.squeeze();

        // The installer first, then the program's other copies, this one last.
        Platform::current().openFile(target);
        started = true;
        Platform::current().TerminateProcessesByName(QFileInfo(m_programFile).fileName());
    });
    if (started)
        return;
    QApplication::restoreOverrideCursor();
    ui->lblDownloadWarning->setText(
        u"업데이트를 설치하지 못했습니다.\n\n이 창을 닫고 프로그램을 다시 실행하세요. "
        u"다시 실행해도 같으면 고객지원(02-6953-2100)에 문의하세요."_s);
}

void SignInWindow::btnAddCenterClick()
{
    if (associationKey() <= 0) {
        Messages::information(this, u"대회단체(협회명)를 선택하세요."_s);
        return;
    }
    guarded(this, [this] {
        connectAssociation();
        // Destroyed on leaving this block, whatever happened to the insert.
        CenterRegistrationDialog dialog(m_competition, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        CenterAccount(m_competition)
            .registerCenter({dialog.directorName(), dialog.centerName(), dialog.area(), dialog.mobile(),
                             dialog.email(), dialog.password()},
                            Clock::now().date());
        Messages::information(this,
                              u"도장등록이 완료되었습니다.입력하신 이메일과 비밀번호로 로그인하세요."_s);
    });
}
