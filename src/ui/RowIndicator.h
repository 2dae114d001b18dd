#pragma once

#include <QHeaderView>

class QTableView;

// A table's vertical header as a narrow row indicator: no numbers, a small triangle
// at the current row in its first Width pixels. Whatever the model's vertical header
// text says (an editable grid's marks for a new or changed row) stands after it.
class RowIndicator : public QHeaderView
{
public:
    static constexpr int Width = 16;

    explicit RowIndicator(QTableView* view);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QTableView* m_view;
};
