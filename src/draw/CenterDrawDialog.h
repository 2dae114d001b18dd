#pragma once

#include "db/RowSet.h"

#include <QDialog>
#include <memory>

class BracketView;
class CompetitionData;
class DataGrid;
class QLabel;
class QPagedPaintDevice;
class QTextDocument;
struct BracketSheetData;

// The center's page of the published draw ("대진표"), read only: each of the
// center's athletes (or pairs and teams) in a published division with its division,
// first match number, court, estimated time and opponent (or the bye), and the
// bracket of the focused one's division; the list with the brackets printed or
// saved as PDF. Read from the server when opened and on "새로고침".
class CenterDrawDialog : public QDialog
{
    Q_OBJECT

public:
    CenterDrawDialog(CompetitionData& competitionData, const QString& competitionName,
                     QWidget* parent = nullptr);
    ~CenterDrawDialog() override;

    const RowSet& rows() const { return m_rows; }
    // The bracket of one of the list's divisions as the server has it now.
    BracketSheetData bracketSheet(qint64 divisionId);
    // The list and the brackets of its divisions; false (after the error box) when
    // nothing was written.
    bool savePdf(const QString& path);
    void print(QPagedPaintDevice& device);

public slots:
    void refresh();

private:
    void showBracket();
    std::unique_ptr<QTextDocument> listDocument() const;

    CompetitionData& m_data;
    QString m_competitionName;
    RowSet m_rows;
    QLabel* m_note = nullptr;
    DataGrid* m_grid = nullptr;
    BracketView* m_bracket = nullptr;
};
