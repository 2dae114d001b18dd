/*
 * Signs the console in to one association. The constructor opens the directory connection; the
 * first program-initiated show fills the association list from it; the login button checks the
 * form, opens the competition connection to the chosen association's database, and checks the id
 * and password on that connection. Success builds the AssociationSession from this window's
 * connections, settings and the typed credentials and accepts the dialog.
 */
#include "admin/AssociationSignInWindow.h"
#include "ui_AssociationSignInWindow.h"

#include "db/DbError.h"
#include "services/AssociationSignIn.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QShowEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

AssociationSignInWindow::AssociationSignInWindow(const Settings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AssociationSignInWindow>()), m_settings(settings),
      m_directory(u"directory"_s), m_competition(u"competition"_s), m_associations(m_directory)
{
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    connect(ui->btnLogin, &QPushButton::clicked, this, &AssociationSignInWindow::btnLoginClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_directory.open({m_settings.address, m_settings.port, m_settings.directoryDatabasePath(),
                      m_settings.user, m_settings.password});
}

AssociationSignInWindow::~AssociationSignInWindow() = default;

void AssociationSignInWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, sent by the window system rather than by show() or exec(), do not
    // read the list again.
    if (!event->spontaneous())
        prepareOnFirstShow();
}

void AssociationSignInWindow::prepareOnFirstShow()
{
    // A failed read skips the rest, leaving the list as it was and the focus unmoved.
    if (!guarded(this, [this] { fillAssociations(); }))
        return;
    m_associations.prepareFind();
    // When the earlier choice is gone or there was none, the first association is chosen, if there
    // is any.
    if (ui->cbAssociation->currentIndex() < 0 && ui->cbAssociation->count() > 0)
        ui->cbAssociation->setCurrentIndex(0);
    ui->edtLoginID->setFocus();
}

void AssociationSignInWindow::fillAssociations()
{
    const RowSet rows = m_associations.associations();
    // The association chosen before the list is read again, kept so it can be chosen again
    // afterwards; -1 when nothing was chosen.
    const int chosen =
        ui->cbAssociation->currentData().isValid() ? ui->cbAssociation->currentData().toInt() : -1;
    // Clearing and refilling would otherwise emit index changes for each step.
    const QSignalBlocker blocker(ui->cbAssociation);
    ui->cbAssociation->clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        ui->cbAssociation->addItem(rows.text(r, u"A_NAME"_s), int(rows.integer(r, u"ID"_s)));
    // findData gives -1 when the earlier id is no longer listed (for example id 7 after it was
    // removed), leaving nothing chosen.
    ui->cbAssociation->setCurrentIndex(ui->cbAssociation->findData(chosen));
}

bool AssociationSignInWindow::connectAssociation()
{
    const int associationId = ui->cbAssociation->currentData().toInt();
    // Looked up again by id, since the association may have changed or gone since the list was
    // read.
    const std::optional<DirectoryAssociation> association = m_associations.find(associationId);
    if (!association) {
        Messages::information(this, u"선택한 협회를 찾을 수 없습니다. 목록에서 다시 선택하세요."_s);
        return false;
    }
    m_associationName = association->name;
    m_associationFolder = association->folder;
    // Only DbError from opening is caught here, shown with the database file's name; anything else
    // reaches the guard around the caller.
    try {
        m_competition.open({m_settings.address, m_settings.port,
                            m_settings.competitionDatabasePath(m_associationFolder), m_settings.user,
                            m_settings.password});
    } catch (const DbError& e) {
        Messages::error(this, m_settings.withFileNamed(e.message()));
        return false;
    }
    return true;
}

void AssociationSignInWindow::btnLoginClick()
{
    // Every empty field is refused before any connection is opened or any password sent.
    if (ui->cbAssociation->currentIndex() < 0) {
        Messages::information(this, u"협회를 선택하세요."_s);
        ui->cbAssociation->setFocus();
        return;
    }
    if (ui->edtLoginID->text().isEmpty()) {
        Messages::information(this, u"아이디를 입력하세요."_s);
        ui->edtLoginID->setFocus();
        return;
    }
    if (ui->edtPass->text().isEmpty()) {
        Messages::information(this, u"비밀번호를 입력하세요."_s);
        ui->edtPass->setFocus();
        return;
    }
    guarded(this, [this] {
        if (!connectAssociation())
            return;
        const QString loginId = ui->edtLoginID->text();
        const QString password = ui->edtPass->text();
        // The check runs on m_competition, the connection just opened for this association.
        const std::optional<int> associationId = AssociationSignIn::signIn(m_competition, loginId, password);
        if (!associationId) {
            Messages::information(this, u"아이디 또는 비밀번호를 확인하세요."_s);
            ui->edtPass->setFocus();
            ui->edtPass->selectAll();
            return;
        }
        // The session refers to this window's connections and settings, so the window must outlive
        // it; any earlier session is replaced.
        m_session.reset(new AssociationSession{m_directory, m_competition, m_settings, *associationId,
                                               m_associationName, m_associationFolder, loginId, password});
        // Called only once the session exists, because keepBound takes the session.
        AssociationSignIn::keepBound(*m_session);
        accept();
    });
}
