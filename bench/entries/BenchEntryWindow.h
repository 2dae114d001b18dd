#pragma once

// What the main-window benchmarks start from: a copy of the demo competition
// database whose first center has 5,000 entries (the demo's five and 4,995 more),
// signed in through the embedded engine, with the entry window shown offscreen.

#include "core/Clock.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "entries/EntryWindow.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QTabWidget>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

struct BenchEntryWindow
{
    // Replaces the clock with one that moves on by msPerCall at every reading,
    // so that the keys stamped from it never repeat.
    static void stepClock(qint64 msPerCall)
    {
        Clock::setOverride([msPerCall, t = QDateTime(QDate(2027, 1, 5), QTime(9, 0))]() mutable {
            t = t.addMSecs(msPerCall);
            return t;
        });
    }

    QTemporaryDir dir;
    CenterSession session;
    CompetitionData competitionData{session};
    std::unique_ptr<EntryWindow> window;

    // The database to copy: the one named on the command line, or the template the
    // build made. Throws DbError; false (after saying why) when the template cannot
    // be copied or the competition data fails to open.
    bool open(int argc, char* argv[])
    {
        return open(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromUtf8(QUELVO_BENCH_TEMPLATE));
    }
    bool open(const QString& source)
    {
        using namespace Qt::StringLiterals;
        const QString path = dir.filePath(u"zolmain.fdb"_s);
        if (!QFile::copy(source, path)) {
            std::fprintf(stderr, "cannot copy %s (build the test databases first)\n", qPrintable(source));
            return false;
        }
        Connection admin(u"fill"_s);
        admin.open({QString(), 3050, path, u"SYSDBA"_s, QString()});
        admin.statement(uR"(execute block as
            declare i integer = 0;
            begin
              while (i < 4995) do begin
                insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                             reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                             athlete_cnt)
                  values (2, iif(mod(:i, 7) = 0, 15, 11), iif(mod(:i, 7) = 0, 51, 11 + mod(:i, 2)), mod(:i, 4),
                          '선수' || :i, lpad(:i, 13, '0'), mod(:i, 6) + 1, '2026-12-13', mod(:i, 2), 6 + :i, 1, 1,
                          30000, '4' || lpad(:i, 16, '0'), 1);
                i = i + 1;
              end
            end)"_s);
        admin.close();

        Settings settings;
        settings.address.clear();
        settings.user = u"SYSDBA"_s;
        session.databasePath = path;
        session.centerId = session.directorId = 1;
        // The demo's first center: the competition data binds its connection with these.
        session.loginEmail = u"suwon.hanul@demo.kr"_s;
        session.loginPassword = u"hanul2026"_s;
        session.associationName = u"벤치마크"_s;

        window = std::make_unique<EntryWindow>(competitionData);
        try {
            competitionData.open(settings);
        } catch (const DbError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return false;
        }
        window->resize(1280, 800);
        window->show();
        QApplication::processEvents();
        return true;
    }

    // Shows the entry page (its lookups and the list read) and gives its entry list.
    DataGrid* openEntryPage()
    {
        using namespace Qt::StringLiterals;
        window->findChild<QTabWidget*>(u"pages"_s)->setCurrentIndex(1);
        QApplication::processEvents();
        return window->findChild<DataGrid*>(u"gridAthlete"_s);
    }
};
