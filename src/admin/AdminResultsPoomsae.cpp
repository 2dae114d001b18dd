#include "admin/AdminResultsPage.h"

#include <QTabWidget>

using namespace Qt::StringLiterals;

void AdminResultsPage::buildPoomsaeTab()
{
    m_tabs->addTab(new QWidget(m_tabs), u"품새 채점"_s);
}

void AdminResultsPage::readPoomsae() {}
