#pragma once

#include "ui/BracketSheet.h"

#include <QWidget>

// A division's bracket on screen, drawn as its printed sheet is (BracketSheet)
// fitted into the widget; a bracket over two pages shows both halves, one above the
// other. Empty until a sheet is given.
class BracketView : public QWidget
{
    Q_OBJECT

public:
    explicit BracketView(QWidget* parent = nullptr);

    void setSheet(const BracketSheetData& sheet);
    void clear();
    const BracketSheetData& sheet() const { return m_sheet; }
    bool hasSheet() const { return m_shown; }

    QSize sizeHint() const override { return {560, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BracketSheetData m_sheet;
    bool m_shown = false;
};
