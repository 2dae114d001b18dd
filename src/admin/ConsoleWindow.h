#pragma once

#include "db/RowSet.h"

#include <QMainWindow>
#include <memory>

class AdminAuditPage;
class AdminCatalogPage;
class AdminCenterPage;
class AdminCompetitionPage;
class AdminDayPage;
class AdminEntriesPage;
class AdminResultsPage;
class QCloseEvent;
class QShowEvent;
struct AssociationSession;

namespace Ui {
class ConsoleWindow;
}

// The console window: the competition being worked on chosen at the top,
// and the pages in tabs: "대회" (the competitions, their state and pictures),
// "종목·학년부·체급" (the catalogue of the chosen competition), "도장" (the
// registered centers), "참가신청·입금" (every center's entries, their money and
// the hand-over to the draw, read when the page is opened), "대진·계체" (the
// competition day once the entries are closed: divisions, weigh-in, draw, brackets
// and the court schedule), "경기 결과" (the day's match results and poomsae scores,
// entered with the keyboard), "순위·메달" (each division's placings, the medal
// table, the team ranking and the award list) and "변경기록" (what the console
// changed). "업데이트 배포" publishes a program update. Further pages (the entries)
// join with addPage(). Nothing is read before the window is shown.
class ConsoleWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit ConsoleWindow(AssociationSession& session, QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    // Adds a page as a tab after the others.
    void addPage(QWidget* page, const QString& title);

    // The competition being worked on, 0 when there is none.
    int competitionId() const { return m_competitionId; }
    // ADM_COMPETITION_LIST as last read, newest first.
    const RowSet& competitions() const { return m_competitions; }

public slots:
    // Reads the competitions again and chooses focusId (0: the one taking entries,
    // else the newest). Throws DbError.
    void reloadCompetitions(int focusId);
    // Makes id the competition being worked on, as if chosen at the top. False when
    // a page could not let go of the one before (a row it could not save).
    bool chooseCompetition(int id);
    // "비밀번호 변경".
    void btnChangePassClick();
    // "업데이트 배포".
    void btnPublishUpdateClick();

signals:
    // The competition being worked on is now id (0: none).
    void competitionChanged(int id);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillChooser();
    void cbCompetitionChanged(int index);
    void pageChanged(int index);
    void showEntries();

    std::unique_ptr<Ui::ConsoleWindow> ui;
    AssociationSession& m_session;
    AdminCompetitionPage* m_competitionPage;
    AdminCatalogPage* m_catalogPage;
    AdminCenterPage* m_centerPage;
    AdminEntriesPage* m_entriesPage;
    AdminAuditPage* m_auditPage;
    AdminDayPage* m_dayPage;
    AdminResultsPage* m_resultsPage;
    RowSet m_competitions;
    int m_competitionId = 0;
    int m_pageIndex = 0; // the page shown, for going back to it
    bool m_shownOnce = false;
};
