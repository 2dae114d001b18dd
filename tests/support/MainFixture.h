/*
 * Sets up a main-window test on a fresh copy of the demo databases. The constructor fills the
 * process-wide GlobalVars as sign-in would. show() builds TfmMain on the data module, then runs
 * DataModuleCreate with the settings and shows the window. The accessors find the window's
 * controls by object name. Because GlobalVars are global, every fixture resets them first, and
 * fixtures alive at the same time share one set.
 */
#pragma once

#include "core/GlobalVars.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/UDataModule.h"
#include "entries/uMain.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"

#include <QTabWidget>
#include <memory>

using namespace Qt::StringLiterals;

namespace TestSupport {

// Signs a demo center in as the sign-in window would, creates the main window and
// then the data module, and shows the window.
struct MainFixture
{
    DatabaseCopy dbs;
    Settings settings;
    TDataModule1 dataModule;
    std::unique_ptr<TfmMain> window;
    QString dataModuleError;

    explicit MainFixture(const QString& folder = u"gyeonggi"_s, int center = 1, const QString& director = u"김민수"_s)
    {
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = clientUser();
        // Clears values that an earlier test left behind before this center's values are set.
        GlobalVars::reset();
        GlobalVars::AssociationName = u"대한태권도협회 경기도지부"_s;
        GlobalVars::AssociationFolder = folder;
        GlobalVars::DatabasePath = settings.competitionDatabasePath(folder);
        GlobalVars::ProgramVersion = u"1.0.0.1"_s;
        GlobalVars::CenterId = center;
        // The director's id is set to the same number as the center's.
        GlobalVars::DirectorId = center;
        GlobalVars::DirectorName = director;
    }

    void admin(const QString& sql)
    {
        Connection conn(u"admin"_s);
        // Each call opens its own SYSDBA connection to the competition database through the
        // embedded engine.
        conn.open(embedded(GlobalVars::DatabasePath, u"SYSDBA"_s));
        conn.statement(sql);
    }

    TfmMain& show()
    {
        window = std::make_unique<TfmMain>(dataModule);
        // The message DataModuleCreate returns is kept in dataModuleError instead of stopping
        // here, so a test can check it; the window is shown either way.
        dataModuleError = dataModule.DataModuleCreate(settings);
        window->resize(1280, 800);
        window->show();
        return *window;
    }

    template <typename T>
    T* find(const char* name) const
    {
        T* child = control<T>(window.get(), name);
        // qFatal ends the whole test run, since a test cannot go on without the control.
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QTabWidget* pages() const { return find<QTabWidget>("cxPageControl1"); }
    DataGrid* entries() const { return find<DataGrid>("gridAthlete"); }
    DataGrid* members() const { return find<DataGrid>("gridTeam"); }
    // Switches the page control to its tab at index 1.
    void openEntryPage() const { pages()->setCurrentIndex(1); }

    // What row r of the entry list (in the server's order) shows under field.
    QString shown(int r, const QString& field) const { return entries()->model()->displayTextOf(r, field); }
    QVariant role(int r, const QString& field, int role) const
    {
        GridModel* model = entries()->model();
        // r is in the server's order; viewRow converts it to the row the model index needs, and
        // columnOf finds the field's column.
        return model->data(model->index(model->viewRow(r), model->columnOf(field)), role);
    }
};


} // namespace TestSupport
