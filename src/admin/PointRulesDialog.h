#pragma once

#include "services/Placings.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QSpinBox;

// "점수 기준": the team ranking's points for a gold, a silver and a bronze medal,
// for every event kind (기본) and for an event kind of the competition marked
// "따로 정함" on its own, and whether equal points go to the center with more golds, then
// silvers, then bronzes (or are shared).
class PointRulesDialog : public QDialog
{
    Q_OBJECT

public:
    // kinds: the competition's event kinds (JONGMOK_KIND ids) with their names.
    PointRulesDialog(const TeamPointRules& rules, const QList<int>& kinds,
                     const QHash<int, QString>& kindNames, QWidget* parent = nullptr);

    // The points as edited: only the event kinds marked "따로 정함" have points of
    // their own; the others take 기본's.
    TeamPointRules rules() const;

private:
    struct Row
    {
        int kind = 0;
        QCheckBox* own = nullptr; // none for 기본
        QSpinBox* gold = nullptr;
        QSpinBox* silver = nullptr;
        QSpinBox* bronze = nullptr;
    };
    // A kind without points of its own shows 기본's, and cannot be edited.
    void follow(const Row& row) const;
    QList<Row> m_rows; // kind 0 (기본) first
    QCheckBox* m_medalsBreakTies = nullptr;
};
