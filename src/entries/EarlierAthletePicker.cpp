/*
 * A fixed-size dialog around a multi-selection grid of the center's earlier athletes and a filter
 * box above it; 선택추가 accepts it, and the opener reads selectedAthletes afterwards. The grid's
 * columns and the filter come from two static functions that BatchEntryDialog also applies to its
 * own grid, and the static selectedAthletes works on any grid so set up.
 */
#include "entries/EarlierAthletePicker.h"

#include "services/CompetitionData.h"
#include "ui/DataGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

EarlierAthletePicker::EarlierAthletePicker(CompetitionData& competitionData, QWidget* parent)
    : QDialog(parent), m_data(competitionData), m_list(new DataGrid(this))
{
    setObjectName(u"EarlierAthletePicker"_s);
    setWindowTitle(u"선수선택"_s);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(360, 460);

    auto* frame = new QGroupBox(u"이전대회 출전선수"_s, this);
    frame->setObjectName(u"GroupOld"_s);
    auto* add = new QPushButton(u"선택추가"_s, frame);
    add->setObjectName(u"btnSelectAdd"_s);
    // Not auto-default, so Enter in the filter box doesn't press it and close the dialog.
    add->setAutoDefault(false);
    auto* note = new QLabel(u"(다중선택 가능)"_s, frame);
    note->setObjectName(u"lblMulti"_s);
    auto* bar = new QHBoxLayout;
    bar->addWidget(add);
    bar->addWidget(note);
    bar->addStretch();
    m_list->setObjectName(u"gridOld"_s);
    defineEarlierAthletes(m_list, m_data.session().showResidentNumbers);
    auto* filter = new QLineEdit(frame);
    filter->setObjectName(u"edtOldFilter"_s);
    filter->setPlaceholderText(u"이름, 주민번호로 찾기"_s);
    filter->setClearButtonEnabled(true);
    filterBy(filter, m_list);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(bar);
    frameLayout->addWidget(filter);
    frameLayout->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    connect(add, &QPushButton::clicked, this, &QDialog::accept);
}

void EarlierAthletePicker::defineEarlierAthletes(DataGrid* grid, const bool& wholeShown)
{
    grid->setColumns({GridColumn::text(u"A_NAME"_s, u"성명"_s),
                      GridColumn::text(u"A_JUMIN"_s, u"주민번호"_s).residentNumbers(wholeShown)});
    grid->setMultiSelection(true);
    grid->view()->setAccessibleName(u"이전대회 출전선수"_s);
}

void EarlierAthletePicker::filterBy(QLineEdit* box, DataGrid* grid)
{
    box->setAccessibleName(u"이전대회 출전선수 찾기"_s);
    // The grid is the connection's context, so the filter stops with the grid; each change of text
    // builds a new filter.
    QObject::connect(box, &QLineEdit::textChanged, grid, [grid](const QString& text) {
        if (text.isEmpty()) {
            grid->setRowFilter({});
            return;
        }
        grid->setRowFilter([text](const RowSet& rows, int row) {
            // Names match ignoring case, resident numbers as typed, so "0101" matches any number
            // holding those digits.
            return rows.text(row, u"A_NAME"_s).contains(text, Qt::CaseInsensitive) ||
                   rows.text(row, u"A_JUMIN"_s).contains(text);
        });
    });
}

QList<std::pair<QString, QString>> EarlierAthletePicker::selectedAthletes(const DataGrid* grid)
{
    QList<std::pair<QString, QString>> athletes;
    // Each pair is (A_NAME, A_JUMIN) of a row from selectedRows, in the order it gives them.
    for (const int row : grid->selectedRows())
        athletes.append({grid->rows().text(row, u"A_NAME"_s), grid->rows().text(row, u"A_JUMIN"_s)});
    return athletes;
}

void EarlierAthletePicker::load()
{
    m_list->setRows(m_data.earlierAthletes(m_data.session().centerId));
    // Focus goes to the list so that athletes can be picked with the keyboard at once.
    m_list->setFocus();
}

QList<std::pair<QString, QString>> EarlierAthletePicker::selectedAthletes() const
{
    return selectedAthletes(m_list);
}
