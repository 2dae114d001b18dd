/*
 * Builds the frame every picker shares: a top bar holding the default "선택" button over a DataGrid
 * that fills the rest, with the button, a double-click and Enter all leading to btnSelectClick().
 * The button's enabled state follows the focused row, and a subclass hears each focus change
 * through focusedRowChanged().
 */
#include "entries/PickerDialog.h"

#include "ui/DataGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PickerDialog::PickerDialog(const QString& caption, const QSize& size, QWidget* parent)
    : QDialog(parent), m_list(new DataGrid(this)), m_select(new QPushButton(u"선택"_s, this))
{
    setWindowTitle(caption);
    setFixedSize(size);
    // The size stays fixed, and the hint drops the Windows resize border to match.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* bar = new QFrame(this);
    bar->setObjectName(u"topBar"_s);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    m_select->setObjectName(u"btnSelect"_s);
    // As the default button it takes Enter, which is how Enter picks the focused row.
    m_select->setDefault(true);
    barLayout->addWidget(m_select);
    barLayout->addStretch();

    m_list->setObjectName(u"gridList"_s);
    m_list->view()->setAccessibleName(caption);
    m_list->setNavigatorVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_list, 1);

    connect(m_select, &QPushButton::clicked, this, &PickerDialog::btnSelectClick);
    connect(m_list, &DataGrid::rowDoubleClicked, this, &PickerDialog::btnSelectClick);
    connect(m_list, &DataGrid::focusedRowChanged, this, [this](int row) {
        // Enabled first, so a subclass's override already sees the button matching the row.
        m_select->setEnabled(row >= 0);
        focusedRowChanged(row);
    });
    // Disabled until the list reports a focused row.
    m_select->setEnabled(false);
    m_list->setFocus();
}

void PickerDialog::showPosition()
{
    m_list->setNavigatorVisible(true);
}

void PickerDialog::focusedRowChanged(int) {}

void PickerDialog::btnSelectClick()
{
    // A double-click can come with no focused row; then the dialog stays open and the opener's
    // earlier choice stands.
    if (m_list->focusedRow() < 0)
        return;
    accept();
}
