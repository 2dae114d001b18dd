#pragma once

#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "entries/EntryWindow.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"
#include "ui/DataGrid.h"
#include "ui/EditGrid.h"

#include <QTabWidget>
#include <memory>

using namespace Qt::StringLiterals;

namespace TestSupport {

// The sign-in of a demo center: its e-mail address and password (README, Demo).
struct DemoLogin
{
    QString email;
    QString password;
};

// The demo login of center `center` in the association `folder`; empty for a
// center the demo data does not have.
inline DemoLogin demoLogin(const QString& folder, int center)
{
    if (folder == u"gyeonggi"_s && center == 1)
        return {u"suwon.hanul@demo.kr"_s, u"hanul2026"_s};
    if (folder == u"gyeonggi"_s && center == 2)
        return {u"yongin.jeil@demo.kr"_s, u"jeil2026"_s};
    if (folder == u"gyeonggi"_s && center == 3)
        return {u"seongnam.cr@demo.kr"_s, u"cheong2026"_s};
    if (folder == u"seoul"_s && center == 1)
        return {u"gangnam.tg@demo.kr"_s, u"taeguk2026"_s};
    return {};
}

// Signs a demo center in as the sign-in window would (the session, with the
// e-mail and password the competition data binds its connection with), creates the
// entry window and then the competition data, and shows the window. In an association
// whose demo data has no such center, one is registered first.
struct EntryWindowFixture
{
    DatabaseCopy dbs;
    Settings settings;
    CenterSession session;
    CompetitionData competitionData{session};
    std::unique_ptr<EntryWindow> window;
    QString openError; // what opening the competition data failed with, empty when it opened

    explicit EntryWindowFixture(const QString& folder = u"gyeonggi"_s, int center = 1,
                                const QString& director = u"김민수"_s)
    {
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = clientUser();
        session.associationName = u"대한태권도협회 경기도지부"_s;
        session.associationFolder = folder;
        session.databasePath = settings.competitionDatabasePath(folder);
        session.programVersion = u"1.0.0.1"_s;
        session.centerId = center;
        session.directorId = center;
        session.directorName = director;
        DemoLogin login = demoLogin(folder, center);
        if (login.email.isEmpty()) {
            login = {u"center%1@%2.test"_s.arg(center).arg(folder), u"pass%1"_s.arg(center)};
            Connection conn(u"admin"_s);
            conn.open(embedded(session.databasePath, u"SYSDBA"_s));
            conn.executeProcedure(u"REGISTED_CENTER_INS"_s, {{u"C_NAME"_s, director},
                                                             {u"CENTER_NAME"_s, director},
                                                             {u"C_AREA"_s, QString()},
                                                             {u"MOBILE"_s, QString()},
                                                             {u"TEL"_s, QString()},
                                                             {u"EMAIL"_s, login.email},
                                                             {u"REG_DATE"_s, u"2026-12-13"_s},
                                                             {u"APPROVED"_s, 1},
                                                             {u"LOGIN_PASS"_s, login.password}});
        }
        session.loginEmail = login.email;
        session.loginPassword = login.password;
    }

    void admin(const QString& sql)
    {
        Connection conn(u"admin"_s);
        conn.open(embedded(session.databasePath, u"SYSDBA"_s));
        conn.statement(sql);
    }

    // Opens the competition data as start-up does; what it failed with goes to openError.
    void openData()
    {
        try {
            competitionData.open(settings);
        } catch (const DbError& e) {
            openError = e.message();
        }
    }

    EntryWindow& show()
    {
        window = std::make_unique<EntryWindow>(competitionData);
        openData();
        window->resize(1280, 800);
        window->show();
        return *window;
    }

    template <typename T> T* find(const char* name) const
    {
        T* child = control<T>(window.get(), name);
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    QTabWidget* pages() const { return find<QTabWidget>("pages"); }
    DataGrid* entries() const { return find<DataGrid>("gridAthlete"); }
    EditGrid* members() const { return find<EditGrid>("gridTeam"); }
    void openEntryPage() const { pages()->setCurrentIndex(1); }

    // What row r of the entry list (in the server's order) shows under field.
    QString shown(int r, const QString& field) const { return entries()->model()->displayTextOf(r, field); }
    QVariant role(int r, const QString& field, int role) const
    {
        GridModel* model = entries()->model();
        return model->data(model->index(model->viewRow(r), model->columnOf(field)), role);
    }
};

} // namespace TestSupport
