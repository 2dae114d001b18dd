#pragma once

#include "admin/AdminSession.h"
#include "admin/AssociationSignIn.h"
#include "admin/uAdminMain.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabases.h"
#include "support/WidgetDriver.h"

#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// The demo's console login of the association "대한태권도협회 경기도지부" (README).
inline const QString kAdminLogin = u"gyeonggi_admin"_s;
inline const QString kAdminPassword = u"demo-admin-1"_s;

// What a console window test starts from: fresh demo databases, the association
// signed in on the competition connection as the sign-in window leaves it, and the
// console's main window on that session once show() is called.
struct AdminFixture
{
    explicit AdminFixture(const QString& folder = u"gyeonggi"_s)
    {
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = TestSupport::clientUser();
        directory.open(TestSupport::embedded(dbs.directoryPath()));
        competition.open(TestSupport::embedded(dbs.competitionPath(folder)));
        const std::optional<int> id = AssociationSignIn::signIn(competition, kAdminLogin, kAdminPassword);
        if (!id)
            qFatal("the demo association could not sign in");
        session.reset(new AdminSession{directory, competition, settings, *id, u"대한태권도협회 경기도지부"_s,
                                       folder, kAdminLogin, kAdminPassword});
        m_folder = folder;
    }

    // The console's main window, shown and exposed, its first reads done.
    TfmAdminMain& show()
    {
        window = std::make_unique<TfmAdminMain>(*session);
        window->resize(1280, 800);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the console's window was not shown");
        return *window;
    }

    // Opens the tab with this title.
    void openPage(const QString& title) const
    {
        auto* tabs = find<QTabWidget>("pgcMain");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title)
                tabs->setCurrentIndex(i);
        }
        if (tabs->tabText(tabs->currentIndex()) != title)
            qFatal("no page %s", qPrintable(title));
    }

    template <typename T> T* find(const char* name) const
    {
        T* child = control<T>(window.get(), name);
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    // A statement as the database owner, to arrange and to inspect what the
    // console's user may not touch.
    RowSet owner(const QString& sql, const Params& params = {})
    {
        if (!m_owner.isOpen())
            m_owner.open(TestSupport::embedded(dbs.competitionPath(m_folder), u"SYSDBA"_s));
        return m_owner.statement(sql, params);
    }

    TestSupport::DatabaseCopy dbs;
    Settings settings;
    Connection directory{u"directory"_s};
    Connection competition{u"competition"_s};
    std::unique_ptr<AdminSession> session;
    std::unique_ptr<TfmAdminMain> window;

private:
    QString m_folder;
    Connection m_owner{u"owner"_s};
};
