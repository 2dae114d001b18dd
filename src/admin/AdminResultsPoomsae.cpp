#include "admin/AdminResultsPage.h"
#include "ui/DataGrid.h"
#include <QLineEdit>
#include <QTabWidget>
using namespace Qt::StringLiterals;
void AdminResultsPage::buildPoomsaeTab()
{
    auto* tab = new QWidget(m_tabs);
    m_performerGrid = new DataGrid(tab);
    m_scores = new QLineEdit(tab);
    m_tabs->addTab(tab, u"품새 채점"_s);
}
void AdminResultsPage::readPoomsae() {}
void AdminResultsPage::saveScores() {}
