#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <utility>

class DataGrid;
class QLineEdit;
class QPushButton;
class CompetitionData;

// The member picker: the center's athletes of earlier competitions, several of
// which can be selected; "선택추가" closes it with the OK result.
class EarlierAthletePicker : public QDialog
{
    Q_OBJECT

public:
    explicit EarlierAthletePicker(CompetitionData& competitionData, QWidget* parent = nullptr);

    // Reads the list (APPLIED_ATHLETE_SEL_OLD for CenterId); throws DbError.
    void load();
    // The selected athletes (A_NAME, A_JUMIN), top to bottom as listed.
    QList<std::pair<QString, QString>> selectedAthletes() const;
    DataGrid* list() const { return m_list; }

    // The list of earlier athletes as both this picker and the batch dialog show it:
    // name and resident number, several rows selectable at once.
    // Resident numbers show whole while wholeShown is set.
    static void defineEarlierAthletes(DataGrid* grid, const bool& wholeShown);
    static QList<std::pair<QString, QString>> selectedAthletes(const DataGrid* grid);
    // What is typed into box narrows the list to the athletes whose name or
    // resident number holds it; an empty box lists them all.
    static void filterBy(QLineEdit* box, DataGrid* grid);

private:
    CompetitionData& m_data;
    DataGrid* m_list;
};
