/*
 * Hosts the console's pages as tabs and keeps the competition being worked on in one place.
 * Choosing a competition, from the combo box or the competition page, goes through
 * chooseCompetition, which asks the catalogue page and the competition form to save or give up
 * their pending edits before the choice changes and competitionChanged is emitted. That signal
 * drives the catalogue, day, results and standings pages; the entries page is set only when its
 * tab is current or is opened. The competition list is first read on the first program-initiated
 * show, and again whenever the competition page reports changes.
 */
#include "admin/ConsoleWindow.h"
#include "ui_ConsoleWindow.h"

#include "admin/AdminAuditPage.h"
#include "admin/AdminCatalogPage.h"
#include "admin/AdminCenterPage.h"
#include "admin/AdminCompetitionPage.h"
#include "admin/AdminDayPage.h"
#include "admin/AdminEntriesPage.h"
#include "admin/AdminResultsPage.h"
#include "admin/AdminStandingsPage.h"
#include "admin/AssociationPasswordDialog.h"
#include "admin/PublishUpdateDialog.h"
#include "services/AssociationSession.h"
#include "services/CompetitionAdministration.h"
#include "ui/HandlerGuard.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

ConsoleWindow::ConsoleWindow(AssociationSession& session, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::ConsoleWindow>()), m_session(session)
{
    ui->setupUi(this);
    ui->lblAssociation->setText(m_session.associationName);
    setWindowTitle(u"Quelvo 관리 [%1]"_s.arg(m_session.associationName));

    // The pages are owned by the window as Qt children. The audit page is created here but added
    // as the last tab.
    m_competitionPage = new AdminCompetitionPage(m_session, this);
    m_catalogPage = new AdminCatalogPage(m_session, this);
    m_centerPage = new AdminCenterPage(m_session, this);
    m_entriesPage = new AdminEntriesPage(m_session, this);
    m_auditPage = new AdminAuditPage(m_session, this);
    m_dayPage = new AdminDayPage(m_session, this);
    m_resultsPage = new AdminResultsPage(m_session, this);
    addPage(m_competitionPage, u"대회"_s);
    addPage(m_catalogPage, u"종목·학년부·체급"_s);
    addPage(m_centerPage, u"도장"_s);
    addPage(m_entriesPage, u"참가신청·입금"_s);
    addPage(m_dayPage, u"대진·계체"_s);
    addPage(m_resultsPage, u"경기 결과"_s);
    // The standings page is kept in no member; it is reached only through the competitionChanged
    // connection below.
    auto* standingsPage = new AdminStandingsPage(m_session, this);
    addPage(standingsPage, u"순위·메달"_s);
    connect(this, &ConsoleWindow::competitionChanged, standingsPage, &AdminStandingsPage::setCompetition);
    addPage(m_auditPage, u"변경기록"_s);

    connect(ui->cbCompetition, &QComboBox::currentIndexChanged, this, &ConsoleWindow::cbCompetitionChanged);
    connect(ui->btnChangePass, &QPushButton::clicked, this, &ConsoleWindow::btnChangePassClick);
    connect(ui->btnPublishUpdate, &QPushButton::clicked, this, &ConsoleWindow::btnPublishUpdateClick);
    connect(ui->pages, &QTabWidget::currentChanged, this, &ConsoleWindow::pageChanged);
    connect(m_competitionPage, &AdminCompetitionPage::competitionChosen, this,
            &ConsoleWindow::chooseCompetition);
    // reloadCompetitions throws DbError, so a reload triggered by the competition page runs under
    // the guard.
    connect(m_competitionPage, &AdminCompetitionPage::competitionsChanged, this,
            [this](int focusId) { guarded(this, [&] { reloadCompetitions(focusId); }); });
    connect(m_competitionPage, &AdminCompetitionPage::catalogChanged, m_catalogPage,
            &AdminCatalogPage::reload);
    connect(this, &ConsoleWindow::competitionChanged, m_catalogPage, &AdminCatalogPage::setCompetition);
    // The entries page is read only when shown; a change while another tab is current is picked up
    // when that tab is opened (see pageChanged).
    connect(this, &ConsoleWindow::competitionChanged, this, [this] {
        if (ui->pages->currentWidget() == m_entriesPage)
            showEntries();
    });
    connect(this, &ConsoleWindow::competitionChanged, m_dayPage, &AdminDayPage::setCompetition);
    connect(this, &ConsoleWindow::competitionChanged, m_resultsPage, &AdminResultsPage::setCompetition);
}

ConsoleWindow::~ConsoleWindow() = default;

void ConsoleWindow::addPage(QWidget* page, const QString& title)
{
    ui->pages->addTab(page, title);
}

void ConsoleWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first program-initiated show reads the competitions; later shows and window-system
    // events (restore, uncover) do nothing more.
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    guarded(this, [this] { reloadCompetitions(0); });
}

// Picks the competition in three passes. For example, with focusId 5 deleted and rows [9 (state
// 1), 8 (state 2)], the first pass finds nothing, the second picks 8. With no rows, id stays 0.
void ConsoleWindow::reloadCompetitions(int focusId)
{
    m_competitions = CompetitionAdministration(m_session).competitions();
    int id = 0;
    for (int r = 0; r < m_competitions.rowCount() && id == 0; ++r) {
        if (m_competitions.integer(r, u"ID"_s) == focusId)
            id = focusId;
    }
    // None asked for (or gone): the one taking entries, else the newest.
    for (int r = 0; r < m_competitions.rowCount() && id == 0; ++r) {
        if (m_competitions.integer(r, u"IS_ACTIVE"_s) == 2)
            id = int(m_competitions.integer(r, u"ID"_s));
    }
    // Row 0 is the newest, since the list comes newest first.
    if (id == 0 && !m_competitions.isEmpty())
        id = int(m_competitions.integer(0, u"ID"_s));
    fillChooser();
    {
        // Setting the index with signals blocked keeps cbCompetitionChanged from running
        // chooseCompetition and its pending-edit checks during a reload.
        const QSignalBlocker quiet(ui->cbCompetition);
        ui->cbCompetition->setCurrentIndex(ui->cbCompetition->findData(id));
    }
    m_competitionPage->showCompetitions(m_competitions, id);
    // competitionChanged is emitted only when the choice really differs, so the pages do not
    // reread for the same competition.
    if (id != m_competitionId) {
        m_competitionId = id;
        emit competitionChanged(id);
    }
}

void ConsoleWindow::fillChooser()
{
    // Blocked so that clearing (index -1) and refilling do not fire cbCompetitionChanged.
    const QSignalBlocker quiet(ui->cbCompetition);
    ui->cbCompetition->clear();
    for (int r = 0; r < m_competitions.rowCount(); ++r) {
        // Each item reads "name · state", plus " (보관)" when archived; its data is the competition
        // id that findData looks for.
        QString text =
            u"%1 · %2"_s.arg(m_competitions.text(r, u"C_NAME"_s),
                             AdminCompetitionPage::stateText(int(m_competitions.integer(r, u"IS_ACTIVE"_s))));
        if (m_competitions.integer(r, u"IS_ARCHIVED"_s) != 0)
            text += u" (보관)"_s;
        ui->cbCompetition->addItem(text, int(m_competitions.integer(r, u"ID"_s)));
    }
}

bool ConsoleWindow::chooseCompetition(int id)
{
    // Choosing the current competition again asks nothing of the pages and emits nothing.
    if (id == m_competitionId)
        return true;
    // A catalogue row still being typed belongs to the competition before, and so
    // do the competition form's changes.
    if (!m_catalogPage->postPending() || !m_competitionPage->letGoOfForm(id, false)) {
        // On refusal the combo box and the competition page go back to the competition still being
        // worked on; blocking keeps this from re-entering chooseCompetition.
        const QSignalBlocker quiet(ui->cbCompetition);
        ui->cbCompetition->setCurrentIndex(ui->cbCompetition->findData(m_competitionId));
        m_competitionPage->focusCompetition(m_competitionId);
        return false;
    }
    // Set before the emit, so slots reading competitionId() already see the new one.
    m_competitionId = id;
    {
        const QSignalBlocker quiet(ui->cbCompetition);
        ui->cbCompetition->setCurrentIndex(ui->cbCompetition->findData(id));
    }
    m_competitionPage->focusCompetition(id);
    emit competitionChanged(id);
    return true;
}

void ConsoleWindow::cbCompetitionChanged(int index)
{
    // An index of -1 (an emptied box) means no competition, id 0.
    chooseCompetition(index < 0 ? 0 : ui->cbCompetition->itemData(index).toInt());
}

void ConsoleWindow::pageChanged(int index)
{
    QWidget* page = ui->pages->widget(index);
    const int before = m_pageIndex;
    // Leaving the catalogue tab while its pending row cannot be posted is refused.
    if (ui->pages->widget(before) == m_catalogPage && page != m_catalogPage &&
        !m_catalogPage->postPending()) {
        // The row refused stays as typed, with the page it is on.
        const QSignalBlocker quiet(ui->pages);
        ui->pages->setCurrentIndex(before);
        return;
    }
    m_pageIndex = index;
    // The listed pages are refreshed each time their tab is entered; the others are left as they
    // are.
    if (page == m_centerPage)
        m_centerPage->refresh();
    else if (page == m_entriesPage)
        showEntries();
    else if (page == m_auditPage)
        m_auditPage->refresh();
    else if (page == m_dayPage)
        m_dayPage->refresh();
    else if (page == m_resultsPage)
        m_resultsPage->refresh();
}

void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    // Nothing typed is lost by closing: a row or a form that cannot be saved keeps
    // the window open.
    if (!m_catalogPage->postPending() || !m_competitionPage->letGoOfForm(m_competitionId, false)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ConsoleWindow::showEntries()
{
    // Read each time the page is opened (the centers enter meanwhile), and only
    // then: a large competition's entries take a moment.
    if (m_competitionId > 0)
        m_entriesPage->setCompetition(m_competitionId);
}

void ConsoleWindow::btnPublishUpdateClick()
{
    // The dialog gets only the settings, not the session.
    PublishUpdateDialog dialog(m_session.settings, this);
    dialog.exec();
}

void ConsoleWindow::btnChangePassClick()
{
    AssociationPasswordDialog dialog(m_session, this);
    dialog.exec();
}
