#pragma once

#include "db/RowSet.h"
#include "services/Placings.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class CompetitionDay;
class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
struct AssociationSession;

// The association's page of the competition day's results ("경기 결과"), for a
// closed competition whose divisions are drawn, published and scheduled, in two
// tabs:
// - "승패 결과": the elimination matches' results entered with the keyboard alone:
//   the match number (as the schedule numbers it), Enter shows its two athletes
//   (청 the top, 홍 the bottom), 1 or 2 the winner, the method (its number or its
//   first letter), the score, Enter saves; the number then holds the next match of
//   the same court still without a result. A match that cannot take a result (its
//   athletes not known yet, a bye, a walkover) and the server's refusals are said
//   beside the number, nothing typed lost. Below, the results by match, filtered by
//   court or division: a row chosen and typed again corrects its result (the later
//   results it unsettles are cleared by the server and named), Delete clears one;
//   "결과 방식 추가" adds a method, "구분 마감" closes a division whose matches are all
//   decided;
// - "품새 채점": a cut-off division's round, its performers in order (round 1 the
//   draw's order, later rounds those going on from the round before), the judges'
//   scores typed in one line and saved with Enter, the round's ranking by the
//   division's rules, and the rules themselves.
// Everything goes through CompetitionDay; who goes on and the ranking are
// Placings'. Nothing is read before the page is shown.
class AdminResultsPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminResultsPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminResultsPage() override;

    int competitionId() const { return m_competitionId; }
    // ADM_DAY_RESULT_LIST as last read.
    const RowSet& results() const { return m_results; }

public slots:
    void setCompetition(int id);
    void refresh();

    // The entry's steps, as Enter and the keys take them.
    void showMatch();
    void chooseWinner(int side); // 1 청, 2 홍
    void saveResult();
    void clearFocusedResult();
    void btnAddMethodClick();
    void btnCloseDivisionClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildResultTab();
    void buildPoomsaeTab();
    void readResults();
    void showResults();
    void readMethods(int focusId);
    void applyFilter();
    void resultFocused();
    // The entry emptied but for the match number.
    void resetEntry(const QString& matchNo);
    // A message beside a field: a refusal in red, what was done in green.
    static void note(QLabel* label, const QString& text, bool refusal);
    void say(const QString& text, bool refusal); // beside the match number
    // The results row of a match number, -1 when it has none.
    int resultRow(int matchNo) const;
    int matchRow(int matchNo) const;
    // Why the match cannot take a result now, empty when it can.
    QString refusalFor(int matchNo) const;
    // The next match of the same court after matchNo still without a result; 0 none.
    int nextMatchOnCourt(int matchNo) const;
    // Picks the method the key names: a digit its number, a letter (or the Korean
    // keyboard's key of an initial consonant) the next method starting with it.
    bool pickMethod(const QString& key);
    // The results that were there before and are not now, as "경기 7번(준결승)".
    QStringList clearedSince(const RowSet& before) const;
    QString divisionTitleOf(qint64 divisionId) const;
    QString roundNameOf(int matchRow) const;
    QString athleteText(int resultRow, const QString& side) const;

    // 품새 채점
    void readPoomsae();
    void poomsaeDivisionChosen();
    void showPerformers();
    // The round's ranking from the sheets stored and, while it reads as one, the
    // sheet being typed for the focused performer.
    void showRanking();
    void performerFocused();
    void saveScores();
    void clearScores();
    void btnSaveRulesClick();
    void btnClosePoomsaeClick();
    qint64 poomsaeDivision() const;
    int poomsaeRound() const;
    PoomsaeRules rulesOf(qint64 divisionId) const;
    QList<ScoreSheet> sheetsOf(qint64 divisionId, int round) const;
    // The sheet typed ("7.65 8.1 9"), or why it is none.
    std::optional<ScoreSheet> typedSheet(qint64 entryId, QString* why) const;
    void sayScores(const QString& text, bool refusal); // beside the scores

    AssociationSession& m_session;
    std::unique_ptr<CompetitionDay> m_day;
    int m_competitionId = 0;
    RowSet m_divisions;
    RowSet m_matches;
    RowSet m_courts;
    RowSet m_results;
    RowSet m_methods;
    QHash<qint64, int> m_divisionRow; // division ID -> row of m_divisions
    int m_shownMatch = 0;             // the match whose athletes the entry shows
    int m_winnerSide = 0;             // 1 청, 2 홍, 0 not chosen
    bool m_filling = false;           // the list is being filled, not browsed
    QString m_methodKey;              // the letter last typed on the method

    QTabWidget* m_tabs = nullptr;
    QLabel* m_state = nullptr;
    // 승패 결과
    QLineEdit* m_matchNo = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_matchTitle = nullptr;
    QLabel* m_top = nullptr;
    QLabel* m_bottom = nullptr;
    QLineEdit* m_winner = nullptr;
    QLabel* m_winnerText = nullptr;
    QComboBox* m_method = nullptr;
    QLineEdit* m_score = nullptr;
    QComboBox* m_courtFilter = nullptr;
    QComboBox* m_divisionFilter = nullptr;
    DataGrid* m_resultGrid = nullptr;
    // 품새 채점
    QComboBox* m_poomsaeDivision = nullptr;
    QComboBox* m_round = nullptr;
    QSpinBox* m_judges = nullptr;
    QCheckBox* m_dropHighLow = nullptr;
    QComboBox* m_tieRule = nullptr;
    DataGrid* m_performerGrid = nullptr;
    DataGrid* m_rankingGrid = nullptr;
    QLabel* m_performer = nullptr;
    QLineEdit* m_scores = nullptr;
    QLabel* m_scoreMessage = nullptr;
    QLabel* m_roundState = nullptr;
    RowSet m_slots;                  // the chosen division's draw (ADM_DAY_SLOT_LIST)
    RowSet m_sheets;                 // ADM_DAY_POOMSAE_SCORE_LIST
    RowSet m_rules;                  // ADM_DAY_POOMSAE_RULES
    QList<qint64> m_roundPerformers; // of the round chosen, in order
};
