#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class BracketView;
class CompetitionDay;
class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
struct AssociationSession;
struct BracketSheetData;

// The association's page of the competition day ("대진·계체") of a competition whose
// entries are closed, in three tabs:
// - "구분·추첨": the divisions (event, category, weight class) with their entries,
//   centers and state; a division's entrants with their seeds, weigh-in and format;
//   the draw (one division or every one not drawn yet), a redraw with its reason,
//   publishing (which locks the draw), the bracket as it will be printed, and the
//   bracket sheets as PDF or on the printer;
// - "계체": the kyorugi athletes with their class's limits and weigh-ins, a weight or
//   an absence recorded for the focused one, the lists as PDF (by weight class or by
//   center) and CSV;
// - "경기장 일정": the courts, days, rest between bouts and minutes per match of each
//   event; the schedule planned over the courts and saved, each court's order with
//   its estimated times, a division moved to another court or up and down its
//   court's order (the times planned again), and the schedule as PDF.
// Everything goes through CompetitionDay; the draw and the plan are Bracket's and
// CourtSchedule's. Nothing is read before the page is shown.
class AdminDayPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminDayPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminDayPage() override;

    int competitionId() const { return m_competitionId; }
    const RowSet& divisions() const { return m_divisions; }
    // The division focused in the list (its ID), 0 when none.
    qint64 focusedDivision() const;
    bool focusDivision(qint64 divisionId);

    // What the buttons do once the user has chosen a file or a printer; false (after
    // the error box) when nothing was written.
    bool saveBrackets(const QString& path, bool allDivisions);
    void printBrackets(QPagedPaintDevice& device, bool allDivisions);
    bool saveWeighInPdf(const QString& path, bool byCenter);
    bool saveWeighInCsv(const QString& path);
    bool saveSchedulePdf(const QString& path);

    // The sheet of one drawn division as the server has it now.
    BracketSheetData bracketSheet(qint64 divisionId);

public slots:
    void setCompetition(int id);
    void refresh();

    void btnMakeDivisionsClick();
    void btnDrawClick();
    void btnDrawAllClick();
    void btnPublishClick();
    void btnSeedClick();
    void btnDivisionSetClick();
    void btnWeighInClick();
    void btnAbsentClick();
    void btnSaveScheduleSettingsClick();
    void btnPlanClick();
    void btnMoveCourtClick();
    void btnMoveUpClick();
    void btnMoveDownClick();

private:
    void buildDivisionTab();
    void buildWeighInTab();
    void buildScheduleTab();
    void readDivisions(qint64 focus);
    void divisionFocused();
    void showBracket();
    void readWeighIns();
    void readSchedule();
    void showCourt();
    // Draws a division from its entrants now, with a new random seed; false when it
    // has nothing to draw. Throws DbError.
    bool drawDivision(qint64 divisionId, const QString& reason);
    void moveFocusedDivision(int courtDelta, int orderDelta);
    QList<BracketSheetData> sheetsFor(bool allDivisions);
    // The lists as printed: the weigh-in's tables by weight class (or center), the
    // courts' orders with their times. Throw DbError.
    QString weighInHtml(bool byCenter);
    QString scheduleHtml();
    // The system's print dialog, then the document `html` gives, printed.
    void printHtml(const std::function<QString()>& html);
    QString divisionTitle(int row) const;
    // The division list's row of a division, -1 when it is not there.
    int divisionRow(qint64 divisionId) const;

    AssociationSession& m_session;
    std::unique_ptr<CompetitionDay> m_day;
    int m_competitionId = 0;
    QString m_competitionName;
    RowSet m_divisions;
    RowSet m_divisionEntries;
    RowSet m_weighIns;
    RowSet m_matches;
    RowSet m_courts;

    QTabWidget* m_tabs = nullptr;
    QLabel* m_state = nullptr;
    // 구분·추첨
    DataGrid* m_divisionGrid = nullptr;
    DataGrid* m_entryGrid = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_bronze = nullptr;
    QComboBox* m_solo = nullptr;
    QComboBox* m_mergeInto = nullptr;
    QSpinBox* m_seed = nullptr;
    QLineEdit* m_redrawReason = nullptr;
    BracketView* m_bracket = nullptr;
    // 계체
    DataGrid* m_weighGrid = nullptr;
    QComboBox* m_weighCenter = nullptr;
    QLineEdit* m_weight = nullptr;
    // 경기장 일정
    QPlainTextEdit* m_courtNames = nullptr;
    QPlainTextEdit* m_days = nullptr;
    QSpinBox* m_rest = nullptr;
    QLineEdit* m_weighInEnd = nullptr;
    QTableWidget* m_minutes = nullptr;
    QComboBox* m_courtChoice = nullptr;
    DataGrid* m_courtGrid = nullptr;
    QComboBox* m_moveTo = nullptr;
};
