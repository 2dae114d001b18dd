/* What the public site (quelvo-web) may read: views of the competition day as
   everyone may see it at the ringside. Only competitions not archived, only
   published divisions (STATE 2) and what is drawn in them; of an entry only its
   name and center. No resident number, birth year, fee, payment, e-mail,
   telephone, address or password is in any of them.

   The site's database user (WEB_USER, put in by the database setup like
   CLIENT_USER) gets SELECT on these views and nothing else: no table, no other
   view, no procedure. The views read the tables with their owner's rights. */

create view public_competition (id, compet_name, s_date, e_date, place, notice, is_active, medals_break_ties)
as
select c.id, c.c_name, c.s_date, c.e_date, c.c_place, c.notice_msg, c.is_active,
       coalesce((select s.medals_break_ties from day_point_settings s where s.compet_id = c.id), 1)
from competitions c
where c.is_archived = 0
  and (c.is_active >= 1 or exists(select 1 from day_division d where d.compet_id = c.id and d.state = 2));

create view public_court (id, compet_id, court_name, order_idx)
as
select t.id, t.compet_id, t.court_name, t.order_idx
from day_court t
join competitions c on c.id = t.compet_id
where c.is_archived = 0;

create view public_division (id, compet_id, jongmok_id, event_name, event_kind, is_kyorugi, category_name,
                             weight_name, w_desc, format, bronze_match, court_id, court_order, closed, judges,
                             drop_high_low, tie_rule, event_order, category_order, weight_order)
as
select d.id, d.compet_id, d.jongmok_id, event_display_name(d.jongmok_id), j.jongmok, iif(j.jongmok = 1, 1, 0),
       category_display_name(d.category_id), w.w_name, w.w_desc, d.format, d.bronze_match, d.court_id,
       d.court_order, iif(exists(select 1 from day_division_close x where x.division_id = d.id), 1, 0),
       coalesce(r.judges, 5), coalesce(r.drop_high_low, 1), coalesce(r.tie_rule, 0),
       j.order_idx, k.order_idx, coalesce(w.col_id, 0)
from day_division d
join competitions c on c.id = d.compet_id
join applied_jongmok j on j.id = d.jongmok_id
join applied_kind k on k.id = d.category_id
left join athlete_weight w on w.id = d.a_weight
left join day_poomsae_rules r on r.division_id = d.id
where d.state = 2 and c.is_archived = 0;

/* DIVISION_ID: the division the entry is drawn in (the one a single entry was
   merged into, if it was). */
create view public_entry (entry_id, division_id, compet_id, a_name, center_id, center_name, seed, out_state)
as
select e.entry_id, dd.id, e.compet_id, a.a_name, e.center_id, t.center_name, e.seed, e.out_state
from day_division_entry e
join day_division d on d.id = e.division_id
join day_division dd on dd.id = iif(d.solo_decision = 2 and d.merged_into is not null, d.merged_into, d.id)
join competitions c on c.id = e.compet_id
join applied_athlete_data a on a.id = e.entry_id
left join registed_center t on t.id = e.center_id
where dd.state = 2 and c.is_archived = 0;

create view public_slot (division_id, "POSITION", entry_id, seed)
as
select s.division_id, s."POSITION", s.entry_id, s.seed
from day_slot s
join day_division d on d.id = s.division_id
join competitions c on c.id = d.compet_id
where d.state = 2 and c.is_archived = 0;

/* TOP_ENTRY, BOTTOM_ENTRY, WINNER_ENTRY: the recorded result's two who met and its
   winner (NULL without a result); EST_START as "yyyy-MM-dd hh:mm". */
create view public_match (match_id, division_id, compet_id, round_no, idx, top_src, bottom_src, bye, bronze, units,
                          match_no, court_id, court_seq, est_start, walkover_entry, top_entry, bottom_entry,
                          winner_entry, method_name, score)
as
select m.id, m.division_id, m.compet_id, m.round_no, m.idx, m.top_src, m.bottom_src, m.bye, m.bronze, m.units,
       m.match_no, m.court_id, m.court_seq, substring(cast(m.est_start as varchar(24)) from 1 for 16),
       m.walkover_entry, r.top_entry, r.bottom_entry, r.winner_entry, t.method_name, r.score
from day_match m
join day_division d on d.id = m.division_id
join competitions c on c.id = m.compet_id
left join day_result r on r.match_id = m.id
left join day_result_method t on t.id = r.method_id
where d.state = 2 and c.is_archived = 0;

/* SCORES in hundredths, one per judge: "765 810 900". */
create view public_poomsae_score (division_id, round_no, entry_id, scores)
as
select s.division_id, s.round_no, s.entry_id, s.scores
from day_poomsae_score s
join day_division d on d.id = s.division_id
join competitions c on c.id = d.compet_id
where d.state = 2 and c.is_archived = 0;

/* Kind 0 (every event kind not listed) always, 3 2 1 when not set. */
create view public_point_rule (compet_id, event_kind, gold, silver, bronze)
as
select c.id, 0, coalesce(r.gold, 3), coalesce(r.silver, 2), coalesce(r.bronze, 1)
from competitions c
left join day_point_rule r on r.compet_id = c.id and r.event_kind = 0
where c.is_archived = 0
union all
select r.compet_id, r.event_kind, r.gold, r.silver, r.bronze
from day_point_rule r
join competitions c on c.id = r.compet_id
where r.event_kind <> 0 and c.is_archived = 0;

/* The change log (80-poomsae-points.sql): the largest CHANGE_ID tells whether
   anything changed; DIVISION_ID NULL: the whole competition. */
create view public_change (compet_id, division_id, change_id)
as
select x.compet_id, x.division_id, x.id
from day_change x;

commit;

grant execute on function event_display_name to view public_division;
grant execute on function category_display_name to view public_division;

grant select on public_competition to user WEB_USER;
grant select on public_court to user WEB_USER;
grant select on public_division to user WEB_USER;
grant select on public_entry to user WEB_USER;
grant select on public_slot to user WEB_USER;
grant select on public_match to user WEB_USER;
grant select on public_poomsae_score to user WEB_USER;
grant select on public_point_rule to user WEB_USER;
grant select on public_change to user WEB_USER;

commit;
