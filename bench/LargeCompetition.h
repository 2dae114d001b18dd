#pragma once

// The large competition the benchmarks measure against: the demo's current
// competition with 200,000 more entries.
#include "db/Connection.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace BenchSupport {

// 2,000 more centers with 100 entries each in the current competition, every
// tenth a team entry with three members.
inline void fillLargeCompetition(Connection& admin)
{
    // One long statement without rows: on a busy machine it may outlast the layer's
    // time-out for a call without progress, which would cancel it.
    const CallLimits before = Connection::limits();
    CallLimits unlimited = before;
    unlimited.callTimeoutMs = 0;
    Connection::setLimits(unlimited);
    const auto restore = qScopeGuard([before] { Connection::setLimits(before); });
    admin.statement(uR"(execute block as
        declare c integer = 0;
        declare e integer;
        declare g varchar(17);
        declare cid integer;
        begin
          while (c < 2000) do begin
            insert into registed_center (c_name, center_name, email, approved)
              values ('관장' || :c, '도장' || :c, 'bench' || :c || '@demo.kr', 1) returning id into :cid;
            e = 0;
            while (e < 100) do begin
              g = '3' || lpad(:c * 100 + :e, 16, '0');
              insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                           reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                           athlete_cnt)
                values (2, iif(mod(:e, 10) = 0, 15, 11), iif(mod(:e, 10) = 0, 51, 11), 0,
                        '선수' || mod(:e, 60), lpad(:c * 1000 + mod(:e, 60), 13, '0'), 3, '2026-12-13', 0, :e + 1,
                        :cid, :cid, 30000, :g, 1);
              if (mod(:e, 10) = 0) then begin
                insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
                  values (:g, '팀원1', '1', 0, 1, 2);
                insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
                  values (:g, '팀원2', '2', 0, 2, 2);
                insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
                  values (:g, '팀원3', '3', 0, 3, 2);
              end
              e = e + 1;
            end
            c = c + 1;
          end
        end)"_s);
    for (const QString& index : {u"ix_applied_athlete_center"_s, u"ix_applied_athlete_person"_s,
                                 u"ux_applied_athlete_center_key"_s, u"ix_applied_athlete_team_center"_s})
        admin.statement(u"set statistics index "_s + index);
}

} // namespace BenchSupport
