#pragma once

#include "services/DayStandings.h"
#include "services/SheetFile.h"

#include <QWidget>
#include <memory>

class CompetitionDay;
class DataGrid;
class QLabel;
class QPagedPaintDevice;
class QPlainTextEdit;
class QTabWidget;
struct AssociationSession;

// The association's page "순위·메달" of a closed competition: every division with
// its state (진행 중 with its matches decided or its round / 완료) and, once its
// last match or the final's score sheets are in, its medallists (the focused
// division's placings with their centers below); the medal table by center (gold, then silver, then
// bronze); the team ranking by the association's points per medal and event kind
// ("점수 기준"); the award list (상장 명단: division, place, medal, athlete,
// center); and what could not be taken from the results. The medal table, the team
// ranking and the award list go out as PDF (A4), CSV and spreadsheet files, or to
// the printer. Read through CompetitionDay when the page is shown or refreshed.
class AdminStandingsPage : public QWidget
{
    Q_OBJECT

public:
    // The three lists the page hands out, in the order of its tabs.
    enum List
    {
        Medals,
        Team,
        Awards
    };

    explicit AdminStandingsPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminStandingsPage() override;

    int competitionId() const { return m_competitionId; }
    const DayStandings& standings() const { return m_standings; }
    // A list as shown, with its header; its title names the competition's list.
    SheetTable table(List list) const;
    // The problems as the page lists them, one line each.
    QStringList problems() const;

    // What the buttons do once the user has chosen a file or a printer; false
    // (after the error box) when nothing was written.
    bool savePdf(List list, const QString& path);
    bool saveCsv(List list, const QString& path);
    bool saveXlsx(List list, const QString& path);
    void print(List list, QPagedPaintDevice& device);

public slots:
    void setCompetition(int id);
    void refresh();
    // "점수 기준": the points per medal and event kind and the tie rule, saved.
    void btnPointRulesClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void display(const DayStandings& standings);
    QString divisionTitle(const DayDivision& division) const;
    QString placed(const DayDivision& division, Medal medal) const;
    // The focused division's placings, below the divisions.
    void showPlacings();
    // The list as printed: the competition's name, the list's title and its table.
    QString html(List list) const;
    List shownList() const;
    void saveAs(const QString& kind);

    AssociationSession& m_session;
    std::unique_ptr<CompetitionDay> m_day;
    int m_competitionId = 0;
    QString m_competitionName;
    DayStandings m_standings;

    QLabel* m_state = nullptr;
    DataGrid* m_divisionGrid = nullptr;
    DataGrid* m_placingGrid = nullptr;
    QTabWidget* m_lists = nullptr;
    DataGrid* m_medalGrid = nullptr;
    DataGrid* m_teamGrid = nullptr;
    DataGrid* m_awardGrid = nullptr;
    QLabel* m_problemsTitle = nullptr;
    QPlainTextEdit* m_problems = nullptr;
};
