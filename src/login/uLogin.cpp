/*
 * Runs the sign-in dialog: the user picks an association and enters the center's e-mail and
 * password. On success the center's details are copied into GlobalVars and the entries are saved
 * through LoginInfo before the dialog accepts. UniConnection1 reaches the directory database and
 * opens in the constructor. UniConnection2 is opened per association by ConnectAssociation, which
 * both sign-in and center registration run first. FormShow sets GlobalVars::ProgramFolder and
 * ProgramVersion, which the login, the version check and DownloadUpdate read. A newer published
 * version sends the login to the update page, whose button fetches, verifies, writes and starts
 * the installer.
 */
#include "login/uLogin.h"
#include "ui_uLogin.h"

#include "centers/UfmInsertCenter.h"
#include "core/Clock.h"
#include "core/CredentialStore.h"
#include "core/FileError.h"
#include "core/GlobalVars.h"
#include "core/LoginInfo.h"
#include "core/Platform.h"
#include "core/UpdateSignature.h"
#include "core/VersionRecord.h"
#include "db/SignInAhead.h"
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
    // absolutePath normally has no trailing slash, except at a root such as "C:/". Example:
    // "C:/App/prog.exe" gives "C:\App\" on Windows, so callers can append a file name, as
    // DownloadUpdate does.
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
    // The steps short-circuit, so a failed open skips the write, and commit is reached only after
    // every byte was written.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    // The size on disk is compared as well, so a commit that reports success but leaves a
    // different length still counts as a failure.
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

TfmLogin::TfmLogin(const Settings& settings, const QString& programFile, CredentialStore& credentials,
                   QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmLogin>()), m_settings(settings), m_programFile(programFile),
      m_credentials(credentials), UniConnection1(u"directory"_s), UniConnection2(u"competition"_s)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->btnLogin, &QPushButton::clicked, this, &TfmLogin::btnLoginClick);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnAddCenter, &QPushButton::clicked, this, &TfmLogin::btnAddCenterClick);
    connect(ui->cxButton1, &QPushButton::clicked, this, &TfmLogin::cxButton1Click);
    // A cleared combo (index -1) maps to key -1. Otherwise the key is the item's ID data, and each
    // change starts a new read-ahead.
    connect(ui->cbAssociation, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_associationKey = index < 0 ? -1 : ui->cbAssociation->itemData(index).toInt();
        cbAssociationPropertiesEditValueChanged();
    });

    // Opened before the window is shown, because FormShow fills the association list from this
    // connection.
    UniConnection1.open({m_settings.address, m_settings.port, m_settings.directoryDatabasePath(),
                         m_settings.user, m_settings.password});
}

TfmLogin::~TfmLogin() = default;

void TfmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfmLogin::FormShow()
{
    ui->cxPageControl1->setCurrentWidget(ui->cxTabSheet1);

    GlobalVars::ProgramFolder = folderOf(m_programFile);
    GlobalVars::ProgramVersion = GetFileVersionText(m_programFile);
    ui->lblVersion->setText(u"Version: "_s + GlobalVars::ProgramVersion + u'\n' + u"Compiled: "_s +
                            localDateTimeText(QFileInfo(m_programFile).lastModified()));

    // When the list cannot be filled, the saved login is not loaded and the fields stay as they
    // were.
    if (!guarded(this, [this] { fillAssociations(); }))
        return;

    LoginInfo info;
    try {
        info = LoginInfo::read(LoginInfo::folderFor(GlobalVars::ProgramFolder), m_credentials);
    } catch (const FileError& e) {
        Messages::error(this, e.message());
        return;
    }
    ui->edtLoginID->setText(info.loginId);
    ui->edtPass->setText(info.password);
    // Applies the saved association and triggers the read-ahead even when the combo's index does
    // not change.
    setAssociationKey(info.association);

    ui->edtLoginID->setFocus();
}

void TfmLogin::fillAssociations()
{
    const RowSet rows = UniConnection1.selectProcedure(u"ASSOCIATION_LOGIN_SEL"_s);
    // Blocked because clear() and the first addItem change the index, and their signals would
    // overwrite m_associationKey. The key is kept even when its ID is no longer listed; the combo
    // then shows no selection.
    const QSignalBlocker blocker(ui->cbAssociation);
    ui->cbAssociation->clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        ui->cbAssociation->addItem(rows.text(r, u"A_NAME"_s), int(rows.integer(r, u"ID"_s)));
    ui->cbAssociation->setCurrentIndex(ui->cbAssociation->findData(m_associationKey));
}

void TfmLogin::setAssociationKey(int key)
{
    {
        // The blocker's own scope ends before the change handler runs, so only the direct call
        // below reaches it.
        const QSignalBlocker blocker(ui->cbAssociation);
        ui->cbAssociation->setCurrentIndex(ui->cbAssociation->findData(key));
    }
    m_associationKey = key;
    cbAssociationPropertiesEditValueChanged();
}

void TfmLogin::cbAssociationPropertiesEditValueChanged()
{
    GlobalVars::AssociationId = associationKey();
    readAhead();
}

void TfmLogin::readAhead()
{
    const int key = associationKey();
    // The lambda compares the captured key with the current one, telling readSignInAhead whether
    // the user has since picked another association.
    readSignInAhead(UniConnection1, UniConnection2, m_settings, key, this,
                    [this, key] { return key == associationKey(); });
}

void TfmLogin::ConnectAssociation()
{
    GlobalVars::AssociationId = associationKey();
    const RowSet association =
        UniConnection1.selectProcedure(u"ASSOCIATION_LOGIN_INFO"_s, {{u"A_ID"_s, GlobalVars::AssociationId}});
    // An empty result leaves the previous association's name and folder in GlobalVars, and
    // DatabasePath below is built from that folder. Only the open and the prepare are inside the
    // try, so a failed lookup propagates.
    if (!association.isEmpty()) {
        GlobalVars::AssociationName = association.text(u"A_NAME"_s);
        GlobalVars::AssociationFolder = association.text(u"FOLDER_NAME"_s);
        ui->lblTitle->setText(GlobalVars::AssociationName);
    }
    try {
        GlobalVars::ServerAddress = m_settings.address;
        GlobalVars::DatabasePath = m_settings.competitionDatabasePath(GlobalVars::AssociationFolder);
        UniConnection2.open({GlobalVars::ServerAddress, m_settings.port, GlobalVars::DatabasePath,
                             m_settings.user, m_settings.password});
        // Prepared while the version check runs on the directory connection.
        UniConnection2.prepareAhead(u"REGISTED_CENTER_SEL_EMAIL"_s);
    } catch (const DbError& e) {
        // The operation handles a failed open: a plain message, and it goes on.
        Messages::information(this, m_settings.withFileNamed(e.message()));
    }
}

QString TfmLogin::GetServerVersion()
{
    const RowSet entry =
        UniConnection1.selectProcedure(u"UPDATE_FILE_SEL_VERSION"_s, {{u"FILE_ID"_s, u"2"_s}});
    // Reads the published entry with FILE_ID 2, the same entry that DownloadUpdate fetches. No row
    // gives an empty string.
    return entry.isEmpty() ? QString() : entry.text(u"VERSION_NUMBER"_s);
}

void TfmLogin::btnLoginClick()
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
        // Runs before the version check, so the competition connection can open and prepare the
        // center query while that check reads the directory.
        ConnectAssociation();

        if (IsNewerVersion(GetServerVersion(), GlobalVars::ProgramVersion)) {
            // An outdated program never reaches the credential check; the user is left on the
            // update page.
            ui->cxPageControl1->setCurrentWidget(ui->cxTabSheet2);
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
        const RowSet center = UniConnection2.selectProcedure(
            u"REGISTED_CENTER_SEL_EMAIL"_s,
            {{u"E_MAIL"_s, ui->edtLoginID->text()}, {u"L_PASS"_s, ui->edtPass->text()}});
        if (center.isEmpty()) {
            Messages::information(this, u"이메일 또는 비밀번호를 확인하세요."_s);
            ui->edtPass->setFocus();
            return;
        }
        // The director's ID is the center's ID.
        GlobalVars::CenterId = int(center.integer(u"ID"_s));
        GlobalVars::DirectorId = GlobalVars::CenterId;
        GlobalVars::DirectorName = center.text(u"C_NAME"_s);
        GlobalVars::CenterName = center.text(u"CENTER_NAME"_s);
        GlobalVars::CenterPhone = center.text(u"MOBILE"_s);
        GlobalVars::LoginEmail = ui->edtLoginID->text();
        GlobalVars::LoginPassword = ui->edtPass->text();

        LoginInfo info;
        info.loginId = ui->edtLoginID->text();
        info.password = ui->edtPass->text();
        info.association = associationKey();
        // The entries are saved only after a successful sign-in. If the write fails, the dialog
        // stays open even though GlobalVars already hold the center.
        try {
            info.write(LoginInfo::folderFor(GlobalVars::ProgramFolder), m_credentials);
        } catch (const FileError& e) {
            Messages::error(this, e.message());
            return;
        }
        accept();
    });
}

void TfmLogin::cxButton1Click()
{
    ui->cxPageControl1->setCurrentWidget(ui->cxTabSheet3);
    // The download blocks the window: the waiting text must be on the screen first.
    ui->cxPageControl1->repaint();
    DownloadUpdate();
}

void TfmLogin::DownloadUpdate()
{
    // A finished download ends the program with the wait cursor on; a refused or
    // failed one stays on the download page, which then says what to do instead of
    // asking to wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Captured by reference, so the code after guarded can tell whether the installer was
    // launched.
    bool started = false;
    guarded(this, [&] {
        const Params entry{{u"FILE_ID"_s, u"2"_s}};
        QByteArray installer =
            UniConnection1.selectProcedure(u"UPDATE_FILE_SEL_FILE"_s, entry).bytes(0, u"UPDATE_FILE"_s);
        const RowSet release = UniConnection1.selectProcedure(u"UPDATE_FILE_SEL_SIGNATURE"_s, entry);
        const QString version = release.text(u"VERSION_NUMBER"_s);

        // Code from the server runs only when the release key signed exactly these
        // bytes for a version newer than ours; anything else is neither written nor
        // started.
        const bool genuine =
            !installer.isEmpty() && IsNewerVersion(version, GlobalVars::ProgramVersion) &&
            UpdateSignature::verify(UpdateSignature::releasePublicKey(), version, installer,
                                    UpdateSignature::fromText(release.text(u"UPDATE_SIGNATURE"_s)));
        if (!genuine) {
            Messages::error(this, u"내려받은 업데이트 파일이 정식 배포 파일임을 확인할 수 없어 설치하지 "
                                  u"않았습니다. 고객지원에 문의하세요."_s);
            return;
        }

        const QString target = GlobalVars::ProgramFolder + kInstallerName;
        QString error;
        if (!writeWhole(target, installer, &error)) {
            Messages::error(this, error);
            return;
        }
        Messages::information(this, u"Quelvo 파일 다운로드가 완료되었습니다.\n업데이트 프로그램을 자동으로 "
                                    u"설치합니다.\n설치가 완료되면 새버전의 프로그램을 다시 실행합니다."_s);
        // Releases the installer's memory before the process is ended.
        installer.clear();
        installer.squeeze();

        // The installer first, then the program's other copies, this one last.
        Platform::current().openFile(target);
        // Set once the installer has been opened, so the failure text below is not shown even if
        // the termination step returns.
        started = true;
        Platform::current().TerminateProcessesByName(QFileInfo(m_programFile).fileName());
    });
    if (started)
        return;
    // Balances the override cursor set above, only on the paths where nothing was launched.
    QApplication::restoreOverrideCursor();
    ui->Label4->setText(u"업데이트를 설치하지 못했습니다.\n\n이 창을 닫고 프로그램을 다시 실행하세요. "
                        u"다시 실행해도 같으면 고객지원(02-6953-2100)에 문의하세요."_s);
}

void TfmLogin::btnAddCenterClick()
{
    // Covers both -1, where nothing is chosen, and 0.
    if (associationKey() <= 0) {
        Messages::information(this, u"대회단체(협회명)를 선택하세요."_s);
        return;
    }
    guarded(this, [this] {
        // Points UniConnection2 at the chosen association's database before the registration
        // dialog and the insert use it.
        ConnectAssociation();
        // Destroyed on leaving this block, whatever happened to the insert.
        TfmInsertCenter fm(UniConnection2, this);
        if (fm.exec() != QDialog::Accepted)
            return;
        // Sends a fixed empty TEL, a fixed APPROVED value, and today's date from Clock as
        // yyyy-MM-dd text. The user still has to sign in afterwards.
        UniConnection2.executeProcedure(u"REGISTED_CENTER_INS"_s,
                                        {
                                            {u"C_NAME"_s, fm.directorName()},
                                            {u"CENTER_NAME"_s, fm.centerName()},
                                            {u"C_AREA"_s, fm.area()},
                                            {u"MOBILE"_s, fm.mobile()},
                                            {u"TEL"_s, u""_s},
                                            {u"EMAIL"_s, fm.email()},
                                            {u"REG_DATE"_s, Clock::now().date().toString(u"yyyy-MM-dd"_s)},
                                            {u"APPROVED"_s, 1},
                                            {u"LOGIN_PASS"_s, fm.password()},
                                        });
        Messages::information(this,
                              u"도장등록이 완료되었습니다.입력하신 이메일과 비밀번호로 로그인하세요."_s);
    });
}
