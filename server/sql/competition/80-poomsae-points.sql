/* Poomsae scores and team points.

   A cut-off division (FORMAT 2) is scored per round: each performer's score sheet
   holds one score per judge, 0.00 to 10.00 with at most two decimals, stored in
   hundredths ("765 810 900"). The division's rules (DAY_POOMSAE_RULES, defaults
   when no row): how many judges, whether one highest and one lowest score are left
   out, and how a tie of the counted totals is broken (TIE_RULE 0: the total of all
   scores, 1: the highest single score, 2: the place is shared). The ranking, who
   goes on to the next round and the medals follow from the sheets by the rules the
   console and the public site share; the server keeps the sheets whole and sound:
   one score per judge, each in range, only for an entry drawn in the division and
   not out of it, only in one of its rounds, only while it is published and not
   closed. The number of judges cannot change once a sheet is in.

   Team points (DAY_POINT_RULE): what a gold, silver and bronze medal are worth, per
   event kind (JONGMOK_KIND), kind 0 for every kind not listed; without rows 3, 2
   and 1. DAY_POINT_SETTINGS.MEDALS_BREAK_TIES: centers with equal points are
   ordered by golds, then silvers, then bronzes (1, the default), or share the
   place (0).

   DAY_CHANGE logs, insert-only and by triggers, whenever something the public site
   shows changes (a result, a score sheet, a division's state, format, court or
   close, a match's schedule or walkover, an entry's weigh-in state or seed, the
   courts, the points, the competition), so that the site reads only what changed.

   Every table here is written only by the ADM_DAY_* procedures below (bound to the
   association by ASSOCIATION_REQUIRED, every change in AUDIT_LOG) and by the
   triggers. */

create exception e_day_poomsae_format '품새 채점은 컷오프 방식의 구분에만 기록할 수 있습니다.';
create exception e_day_poomsae_judges '심판 수는 1명에서 9명까지입니다.';
create exception e_day_poomsae_judges_fixed '채점이 시작된 구분의 심판 수는 바꿀 수 없습니다.';
create exception e_day_poomsae_tie '동점 처리 방식은 0(전체 점수 합), 1(최고 점수), 2(공동 순위) 중 하나입니다.';
create exception e_day_poomsae_round '이 구분에는 @1회전이 없습니다.';
create exception e_day_poomsae_entry '이 선수는 이 구분의 대진에 없거나 계체에서 빠졌습니다.';
create exception e_day_poomsae_score '점수 "@1"은(는) 0.00에서 10.00 사이의 숫자(소수 둘째 자리까지)여야 합니다.';
create exception e_day_poomsae_count '심판 @1명의 점수가 필요한데 @2개를 입력했습니다.';
create exception e_day_poomsae_none '이 선수의 @1회전 채점 기록이 없습니다.';
create exception e_day_points_line '점수 기준의 "@1" 줄은 "종목종류 금 은 동" 네 개의 숫자여야 합니다.';
create exception e_day_points_kind '종목 종류 @1이(가) 코드표에 없습니다.';

create table day_poomsae_rules (
  division_id    integer not null primary key references day_division (id) on delete cascade,
  judges         smallint default 5 not null check (judges between 1 and 9),
  drop_high_low  smallint default 1 not null check (drop_high_low in (0, 1)),
  tie_rule       smallint default 0 not null check (tie_rule between 0 and 2)
);

create table day_poomsae_score (
  division_id  integer not null references day_division (id) on delete cascade,
  round_no     smallint not null,
  entry_id     integer not null,
  scores       varchar(60) character set ascii not null,
  "AT"         timestamp not null,
  by_login     varchar(30),
  constraint pk_day_poomsae_score primary key (division_id, round_no, entry_id)
);

create table day_point_rule (
  compet_id   integer not null references competitions (id),
  event_kind  integer not null,
  gold        integer not null check (gold between 0 and 1000),
  silver      integer not null check (silver between 0 and 1000),
  bronze      integer not null check (bronze between 0 and 1000),
  constraint pk_day_point_rule primary key (compet_id, event_kind)
);

create table day_point_settings (
  compet_id          integer not null primary key references competitions (id),
  medals_break_ties  smallint default 1 not null check (medals_break_ties in (0, 1))
);

create sequence day_change_id;
create table day_change (
  id           bigint not null primary key,
  compet_id    integer not null,
  division_id  integer,
  "AT"         timestamp not null
);
create index ix_day_change_competition on day_change (compet_id, id);
/* The public site asks for the newest change every few seconds. */
create descending index ix_day_change_newest on day_change (id);

commit;

set term ^ ;

/* A row of DAY_CHANGE: something of competition C_ID (division D_ID, or NULL for
   the whole competition) the public sees has changed. */
create or alter procedure day_change_note (c_id integer, d_id integer)
as
begin
  if (c_id is not null) then
    insert into day_change (id, compet_id, division_id, "AT")
      values (next value for day_change_id, :c_id, :d_id, current_timestamp);
end^

/* The same for division D_ID, of its competition. */
create or alter procedure day_division_changed (d_id integer)
as
begin
  execute procedure day_change_note((select x.compet_id from day_division x where x.id = :d_id), :d_id);
end^

create or alter trigger day_result_change for day_result after insert or update or delete
as
  declare variable m integer;
begin
  m = iif(deleting, old.match_id, new.match_id);
  execute procedure day_change_note((select x.compet_id from day_match x where x.id = :m),
                                    (select x.division_id from day_match x where x.id = :m));
end^

create or alter trigger day_poomsae_score_change for day_poomsae_score after insert or update or delete
as
begin
  execute procedure day_division_changed(iif(deleting, old.division_id, new.division_id));
end^

create or alter trigger day_poomsae_rules_change for day_poomsae_rules after insert or update or delete
as
begin
  execute procedure day_division_changed(iif(deleting, old.division_id, new.division_id));
end^

create or alter trigger day_division_change for day_division after update
as
begin
  if (new.state is distinct from old.state or new.format is distinct from old.format
      or new.bronze_match is distinct from old.bronze_match or new.court_id is distinct from old.court_id
      or new.court_order is distinct from old.court_order or new.current_draw is distinct from old.current_draw
      or new.solo_decision is distinct from old.solo_decision or new.merged_into is distinct from old.merged_into) then
    execute procedure day_change_note(new.compet_id, new.id);
end^

create or alter trigger day_division_close_change for day_division_close after insert or delete
as
begin
  execute procedure day_division_changed(iif(deleting, old.division_id, new.division_id));
end^

create or alter trigger day_match_change for day_match after update
as
begin
  if (new.match_no is distinct from old.match_no or new.court_id is distinct from old.court_id
      or new.court_seq is distinct from old.court_seq or new.est_start is distinct from old.est_start
      or new.walkover_entry is distinct from old.walkover_entry) then
    execute procedure day_change_note(new.compet_id, new.division_id);
end^

create or alter trigger day_division_entry_change for day_division_entry after update
as
begin
  if (new.out_state is distinct from old.out_state or new.seed is distinct from old.seed) then
    execute procedure day_change_note(new.compet_id, new.division_id);
end^

create or alter trigger day_court_change for day_court after insert or update or delete
as
begin
  execute procedure day_change_note(iif(deleting, old.compet_id, new.compet_id), null);
end^

create or alter trigger day_point_rule_change for day_point_rule after insert or update or delete
as
begin
  execute procedure day_change_note(iif(deleting, old.compet_id, new.compet_id), null);
end^

create or alter trigger day_point_settings_change for day_point_settings after insert or update or delete
as
begin
  execute procedure day_change_note(iif(deleting, old.compet_id, new.compet_id), null);
end^

create or alter trigger competitions_day_change for competitions after update
as
begin
  execute procedure day_change_note(new.id, null);
end^

/* A judge's score as typed ("7.65", "8.1", "9", "10.00") in hundredths; NULL when
   it is not a number from 0.00 to 10.00 with at most two decimals. */
create or alter function day_score_value (t varchar(60)) returns integer
as
  declare variable v numeric(9, 2);
begin
  if (t is null or not (t similar to '[0-9]{1,2}(.[0-9]{1,2})?')) then
    return null;
  v = cast(t as numeric(9, 2));
  if (v > 10) then
    return null;
  return cast(v * 100 as integer);
end^

/* A score sheet as stored ("765 810 900") as the console shows it ("7.65 8.10 9.00"). */
create or alter function day_scores_text (scores varchar(60)) returns varchar(80)
as
  declare variable piece varchar(8191);
  declare variable result varchar(80);
begin
  result = '';
  for select p.piece from day_pieces(:scores, ' ') p where p.piece <> '' order by p.number into :piece
  do
    result = result || iif(result = '', cast('' as varchar(1)), ' ') || (cast(piece as integer) / 100) || '.'
             || lpad(mod(cast(piece as integer), 100), 2, '0');
  return result;
end^

/* The cut-off division D_ID, published, not closed, of a closed competition: its
   competition and the number of its rounds. */
create or alter procedure day_poomsae_division (d_id integer, need_open smallint)
returns (c_id integer, rounds integer)
as
  declare variable format smallint;
  declare variable state smallint;
begin
  select d.compet_id, d.format, d.state from day_division d where d.id = :d_id into :c_id, :format, :state;
  if (c_id is null) then
    exception e_record_missing using ('구분');
  execute procedure day_competition_closed(:c_id);
  if (format <> 2) then
    exception e_day_poomsae_format;
  if (need_open = 1) then
  begin
    if (state <> 2) then
      exception e_day_result_unpublished;
    if (exists(select 1 from day_division_close c where c.division_id = :d_id)) then
      exception e_day_result_closed;
  end
  rounds = (select max(m.round_no) from day_match m where m.division_id = :d_id);
  suspend;
end^

/* What a cut-off division's final round still lacks before it can be closed:
   NULL when its score sheets are at least as many as the round's performers. */
create or alter procedure day_cutoff_unscored (division_id integer) returns (missing varchar(40))
as
  declare variable last_round smallint;
  declare variable units integer;
  declare variable sheets integer;
begin
  select first 1 m.round_no, m.units from day_match m where m.division_id = :division_id
    order by m.round_no desc
    into :last_round, :units;
  sheets = (select count(*) from day_poomsae_score s
            where s.division_id = :division_id and s.round_no = :last_round);
  missing = null;
  if (last_round is null) then
    missing = '대진';
  else if (sheets < units) then
    missing = last_round || '회전 채점 ' || (units - sheets) || '명';
  suspend;
end^

/* The rules of a cut-off division (see the top of this file). */
create or alter procedure adm_day_poomsae_rules_set (division_id double precision, judges double precision,
                                                     drop_high_low double precision, tie_rule double precision)
as
  declare variable d_id integer;
  declare variable c_id integer;
  declare variable rounds integer;
  declare variable n integer;
  declare variable drop_flag smallint;
  declare variable tie smallint;
  declare variable before_text varchar(200);
  declare variable after_text varchar(200);
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  execute procedure day_poomsae_division(:d_id, 0) returning_values :c_id, :rounds;
  if (exists(select 1 from day_division_close c where c.division_id = :d_id)) then
    exception e_day_result_closed;
  if (judges is null or judges <> floor(judges) or judges < 1 or judges > 9) then
    exception e_day_poomsae_judges;
  n = judges;
  drop_flag = whole_number('최고·최저 점수 제외', :drop_high_low, 0, 1);
  if (tie_rule is null or tie_rule not in (0, 1, 2)) then
    exception e_day_poomsae_tie;
  tie = tie_rule;
  select '심판=' || r.judges || ', 최고최저제외=' || r.drop_high_low || ', 동점=' || r.tie_rule
    from day_poomsae_rules r where r.division_id = :d_id
    into :before_text;
  if (n is distinct from coalesce((select r.judges from day_poomsae_rules r where r.division_id = :d_id), 5)
      and exists(select 1 from day_poomsae_score s where s.division_id = :d_id)) then
    exception e_day_poomsae_judges_fixed;
  update or insert into day_poomsae_rules (division_id, judges, drop_high_low, tie_rule)
    values (:d_id, :n, :drop_flag, :tie)
    matching (division_id);
  after_text = '심판=' || n || ', 최고최저제외=' || drop_flag || ', 동점=' || tie;
  if (before_text is distinct from after_text) then
    execute procedure audit_write('ADM_DAY_POOMSAE_RULES_SET', '구분 ' || :d_id,
                                  audit_change(:before_text, :after_text));
end^

/* The rules of every cut-off division of the competition, defaults where none were set. */
create or alter procedure adm_day_poomsae_rules (compet_id double precision)
returns (division_id integer, judges smallint, drop_high_low smallint, tie_rule smallint)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select d.id, coalesce(r.judges, 5), coalesce(r.drop_high_low, 1), coalesce(r.tie_rule, 0)
      from day_division d
      left join day_poomsae_rules r on r.division_id = d.id
      where d.compet_id = :c_id and d.format = 2
      order by d.id
      into :division_id, :judges, :drop_high_low, :tie_rule
  do
    suspend;
end^

/* One performer's score sheet in a round of a cut-off division (see the top of
   this file): SCORES the judges' scores as typed, separated by blanks. A second
   sheet for the same performer and round replaces the first. */
create or alter procedure adm_day_poomsae_score_set (division_id double precision, round_no double precision,
                                                     entry_id double precision, scores varchar(1000))
as
  declare variable d_id integer;
  declare variable c_id integer;
  declare variable rounds integer;
  declare variable r_no integer;
  declare variable e_id integer;
  declare variable judges integer;
  declare variable piece varchar(8191);
  declare variable v integer;
  declare variable n integer;
  declare variable stored varchar(60);
  declare variable before_text varchar(80);
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  r_no = whole_number('회전', :round_no, 1, 100);
  e_id = whole_number('선수', :entry_id, 0, 2147483647);
  execute procedure day_poomsae_division(:d_id, 1) returning_values :c_id, :rounds;
  if (r_no > coalesce(rounds, 0)) then
    exception e_day_poomsae_round using (r_no);
  if (not exists(select 1 from day_slot s
                 join day_division_entry e on e.entry_id = s.entry_id
                 where s.division_id = :d_id and s.entry_id = :e_id and e.out_state = 0)) then
    exception e_day_poomsae_entry;
  judges = coalesce((select r.judges from day_poomsae_rules r where r.division_id = :d_id), 5);
  stored = '';
  n = 0;
  for select p.piece from day_pieces(replace(replace(trim(coalesce(:scores, '')), ascii_char(9), ' '), ',', ' '), ' ') p
      where p.piece <> ''
      order by p.number
      into :piece
  do
  begin
    v = day_score_value(substring(piece from 1 for 60));
    if (v is null or char_length(piece) > 5) then
      exception e_day_poomsae_score using (substring(piece from 1 for 20));
    n = n + 1;
    if (n <= 9) then
      stored = stored || iif(stored = '', cast('' as varchar(1)), ' ') || v;
  end
  if (n <> judges) then
    exception e_day_poomsae_count using (judges, n);
  select day_scores_text(s.scores) from day_poomsae_score s
    where s.division_id = :d_id and s.round_no = :r_no and s.entry_id = :e_id
    into :before_text;
  update or insert into day_poomsae_score (division_id, round_no, entry_id, scores, "AT", by_login)
    values (:d_id, :r_no, :e_id, :stored, current_timestamp, day_login())
    matching (division_id, round_no, entry_id);
  execute procedure audit_write('ADM_DAY_POOMSAE_SCORE_SET', '구분 ' || :d_id || ' ' || :r_no || '회전 선수 ' || :e_id,
                                audit_change(:before_text, day_scores_text(:stored)));
end^

/* Takes away one performer's score sheet of a round. */
create or alter procedure adm_day_poomsae_score_clear (division_id double precision, round_no double precision,
                                                       entry_id double precision)
as
  declare variable d_id integer;
  declare variable c_id integer;
  declare variable rounds integer;
  declare variable r_no integer;
  declare variable e_id integer;
  declare variable before_text varchar(80);
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  r_no = whole_number('회전', :round_no, 1, 100);
  e_id = whole_number('선수', :entry_id, 0, 2147483647);
  execute procedure day_poomsae_division(:d_id, 1) returning_values :c_id, :rounds;
  select day_scores_text(s.scores) from day_poomsae_score s
    where s.division_id = :d_id and s.round_no = :r_no and s.entry_id = :e_id
    into :before_text;
  if (before_text is null) then
    exception e_day_poomsae_none using (r_no);
  delete from day_poomsae_score s where s.division_id = :d_id and s.round_no = :r_no and s.entry_id = :e_id;
  execute procedure audit_write('ADM_DAY_POOMSAE_SCORE_CLEAR', '구분 ' || :d_id || ' ' || :r_no || '회전 선수 ' || :e_id,
                                audit_change(:before_text, null));
end^

/* Every score sheet of the competition's cut-off divisions, by division, round and
   the draw's order; SCORES as "7.65 8.10 9.00"; CLOSED 1 once the division is closed. */
create or alter procedure adm_day_poomsae_score_list (compet_id double precision)
returns (division_id integer, round_no smallint, entry_id integer, a_name varchar(50), center_name varchar(50),
         scores varchar(80), "AT" timestamp, by_login varchar(30), closed smallint)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select s.division_id, s.round_no, s.entry_id, a.a_name, c.center_name, day_scores_text(s.scores),
             s."AT", s.by_login,
             iif(exists(select 1 from day_division_close x where x.division_id = s.division_id), 1, 0)
      from day_poomsae_score s
      join day_division d on d.id = s.division_id
      left join day_slot t on t.division_id = s.division_id and t.entry_id = s.entry_id
      left join applied_athlete_data a on a.id = s.entry_id
      left join registed_center c on c.id = a.school_id
      where d.compet_id = :c_id
      order by s.division_id, s.round_no, t."POSITION", s.entry_id
      into :division_id, :round_no, :entry_id, :a_name, :center_name, :scores, :"AT", :by_login, :closed
  do
    suspend;
end^

/* The team points of a competition (see the top of this file): RULES one line per
   event kind, "KIND GOLD SILVER BRONZE", kind 0 for every kind not listed (3 2 1
   when no line gives it); replaces the rules before. */
create or alter procedure adm_day_points_save (compet_id double precision, rules varchar(4000),
                                               medals_break_ties double precision)
as
  declare variable c_id integer;
  declare variable line varchar(8191);
  declare variable word varchar(8191);
  declare variable words integer;
  declare variable kind integer;
  declare variable gold integer;
  declare variable silver integer;
  declare variable bronze integer;
  declare variable v integer;
  declare variable breaks smallint;
  declare variable before_text varchar(4000);
  declare variable after_text varchar(4000);
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  breaks = whole_number('동점 처리', :medals_break_ties, 0, 1);
  if (not exists(select 1 from competitions c where c.id = :c_id)) then
    exception e_record_missing using ('대회');
  before_text = '';
  for select r.event_kind || ' ' || r.gold || ' ' || r.silver || ' ' || r.bronze from day_point_rule r
      where r.compet_id = :c_id order by r.event_kind
      into :line
  do
    before_text = before_text || line || '; ';
  before_text = before_text || '메달순=' || coalesce((select s.medals_break_ties from day_point_settings s
                                                       where s.compet_id = :c_id), 1);
  delete from day_point_rule r where r.compet_id = :c_id;
  for select trim(p.piece) from day_pieces(replace(coalesce(:rules, ''), ascii_char(13), ''), ascii_char(10)) p
      where trim(p.piece) <> ''
      order by p.number
      into :line
  do
  begin
    words = 0;
    for select p.piece from day_pieces(replace(:line, ascii_char(9), ' '), ' ') p
        where p.piece <> ''
        order by p.number
        into :word
    do
    begin
      words = words + 1;
      if (words > 4 or char_length(word) > 4 or not (word similar to '[0-9]+')) then
        exception e_day_points_line using (substring(line from 1 for 40));
      v = cast(word as integer);
      if (words = 1) then kind = v;
      else if (words = 2) then gold = v;
      else if (words = 3) then silver = v;
      else bronze = v;
    end
    if (words <> 4 or gold > 1000 or silver > 1000 or bronze > 1000) then
      exception e_day_points_line using (substring(line from 1 for 40));
    if (kind <> 0 and not exists(select 1 from jongmok_kind k where k.id = :kind)) then
      exception e_day_points_kind using (kind);
    update or insert into day_point_rule (compet_id, event_kind, gold, silver, bronze)
      values (:c_id, :kind, :gold, :silver, :bronze)
      matching (compet_id, event_kind);
  end
  update or insert into day_point_settings (compet_id, medals_break_ties) values (:c_id, :breaks)
    matching (compet_id);
  after_text = '';
  for select r.event_kind || ' ' || r.gold || ' ' || r.silver || ' ' || r.bronze from day_point_rule r
      where r.compet_id = :c_id order by r.event_kind
      into :line
  do
    after_text = after_text || line || '; ';
  after_text = after_text || '메달순=' || breaks;
  if (before_text is distinct from after_text) then
    execute procedure audit_write('ADM_DAY_POINTS_SAVE', '대회 ' || :c_id, audit_change(:before_text, :after_text));
end^

/* The team points of a competition: the row of kind 0 (every kind not listed)
   always, then the kinds the association set. */
create or alter procedure adm_day_points (compet_id double precision)
returns (event_kind integer, kind_name varchar(30), gold integer, silver integer, bronze integer,
         medals_break_ties smallint)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  medals_break_ties = coalesce((select s.medals_break_ties from day_point_settings s where s.compet_id = :c_id), 1);
  event_kind = 0;
  kind_name = '그 밖의 종목';
  gold = 3;
  silver = 2;
  bronze = 1;
  select r.gold, r.silver, r.bronze from day_point_rule r where r.compet_id = :c_id and r.event_kind = 0
    into :gold, :silver, :bronze;
  suspend;
  for select r.event_kind, k.jongmok_name, r.gold, r.silver, r.bronze from day_point_rule r
      left join jongmok_kind k on k.id = r.event_kind
      where r.compet_id = :c_id and r.event_kind <> 0
      order by r.event_kind
      into :event_kind, :kind_name, :gold, :silver, :bronze
  do
    suspend;
end^

set term ; ^

grant insert on day_change to procedure day_change_note;
grant usage on sequence day_change_id to procedure day_change_note;
grant execute on procedure day_change_note to trigger day_result_change;
grant select on day_match to trigger day_result_change;
grant execute on procedure day_change_note to procedure day_division_changed;
grant select on day_division to procedure day_division_changed;
grant execute on procedure day_division_changed to trigger day_poomsae_score_change;
grant execute on procedure day_division_changed to trigger day_poomsae_rules_change;
grant execute on procedure day_change_note to trigger day_division_change;
grant execute on procedure day_division_changed to trigger day_division_close_change;
grant execute on procedure day_change_note to trigger day_match_change;
grant execute on procedure day_change_note to trigger day_division_entry_change;
grant execute on procedure day_change_note to trigger day_court_change;
grant execute on procedure day_change_note to trigger day_point_rule_change;
grant execute on procedure day_change_note to trigger day_point_settings_change;
grant execute on procedure day_change_note to trigger competitions_day_change;

grant execute on procedure day_pieces to function day_scores_text;

grant select on day_division to procedure day_poomsae_division;
grant select on day_division_close to procedure day_poomsae_division;
grant select on day_match to procedure day_poomsae_division;
grant execute on procedure day_competition_closed to procedure day_poomsae_division;
grant usage on exception e_record_missing to procedure day_poomsae_division;
grant usage on exception e_day_poomsae_format to procedure day_poomsae_division;
grant usage on exception e_day_result_unpublished to procedure day_poomsae_division;
grant usage on exception e_day_result_closed to procedure day_poomsae_division;

grant select on day_match to procedure day_cutoff_unscored;
grant select on day_poomsae_score to procedure day_cutoff_unscored;

grant execute on procedure association_required to procedure adm_day_poomsae_rules_set;
grant execute on function whole_number to procedure adm_day_poomsae_rules_set;
grant execute on procedure day_poomsae_division to procedure adm_day_poomsae_rules_set;
grant execute on function audit_change to procedure adm_day_poomsae_rules_set;
grant execute on procedure audit_write to procedure adm_day_poomsae_rules_set;
grant select on day_division_close to procedure adm_day_poomsae_rules_set;
grant select on day_poomsae_score to procedure adm_day_poomsae_rules_set;
grant select, insert, update on day_poomsae_rules to procedure adm_day_poomsae_rules_set;
grant usage on exception e_day_result_closed to procedure adm_day_poomsae_rules_set;
grant usage on exception e_day_poomsae_judges to procedure adm_day_poomsae_rules_set;
grant usage on exception e_day_poomsae_judges_fixed to procedure adm_day_poomsae_rules_set;
grant usage on exception e_day_poomsae_tie to procedure adm_day_poomsae_rules_set;

grant execute on procedure association_required to procedure adm_day_poomsae_rules;
grant execute on function whole_number to procedure adm_day_poomsae_rules;
grant select on day_division to procedure adm_day_poomsae_rules;
grant select on day_poomsae_rules to procedure adm_day_poomsae_rules;

grant execute on procedure association_required to procedure adm_day_poomsae_score_set;
grant execute on function whole_number to procedure adm_day_poomsae_score_set;
grant execute on procedure day_poomsae_division to procedure adm_day_poomsae_score_set;
grant execute on procedure day_pieces to procedure adm_day_poomsae_score_set;
grant execute on function day_score_value to procedure adm_day_poomsae_score_set;
grant execute on function day_scores_text to procedure adm_day_poomsae_score_set;
grant execute on function day_login to procedure adm_day_poomsae_score_set;
grant execute on function audit_change to procedure adm_day_poomsae_score_set;
grant execute on procedure audit_write to procedure adm_day_poomsae_score_set;
grant select on day_slot to procedure adm_day_poomsae_score_set;
grant select on day_division_entry to procedure adm_day_poomsae_score_set;
grant select on day_poomsae_rules to procedure adm_day_poomsae_score_set;
grant select, insert, update on day_poomsae_score to procedure adm_day_poomsae_score_set;
grant usage on exception e_day_poomsae_round to procedure adm_day_poomsae_score_set;
grant usage on exception e_day_poomsae_entry to procedure adm_day_poomsae_score_set;
grant usage on exception e_day_poomsae_score to procedure adm_day_poomsae_score_set;
grant usage on exception e_day_poomsae_count to procedure adm_day_poomsae_score_set;

grant execute on procedure association_required to procedure adm_day_poomsae_score_clear;
grant execute on function whole_number to procedure adm_day_poomsae_score_clear;
grant execute on procedure day_poomsae_division to procedure adm_day_poomsae_score_clear;
grant execute on function day_scores_text to procedure adm_day_poomsae_score_clear;
grant execute on function audit_change to procedure adm_day_poomsae_score_clear;
grant execute on procedure audit_write to procedure adm_day_poomsae_score_clear;
grant select, delete on day_poomsae_score to procedure adm_day_poomsae_score_clear;
grant usage on exception e_day_poomsae_none to procedure adm_day_poomsae_score_clear;

grant execute on procedure association_required to procedure adm_day_poomsae_score_list;
grant execute on function whole_number to procedure adm_day_poomsae_score_list;
grant execute on function day_scores_text to procedure adm_day_poomsae_score_list;
grant select on day_poomsae_score to procedure adm_day_poomsae_score_list;
grant select on day_division to procedure adm_day_poomsae_score_list;
grant select on day_division_close to procedure adm_day_poomsae_score_list;
grant select on day_slot to procedure adm_day_poomsae_score_list;
grant select on applied_athlete_data to procedure adm_day_poomsae_score_list;
grant select on registed_center to procedure adm_day_poomsae_score_list;

grant execute on procedure association_required to procedure adm_day_points_save;
grant execute on function whole_number to procedure adm_day_points_save;
grant execute on procedure day_pieces to procedure adm_day_points_save;
grant execute on function audit_change to procedure adm_day_points_save;
grant execute on procedure audit_write to procedure adm_day_points_save;
grant select on competitions to procedure adm_day_points_save;
grant select on jongmok_kind to procedure adm_day_points_save;
grant select, insert, update, delete on day_point_rule to procedure adm_day_points_save;
grant select, insert, update on day_point_settings to procedure adm_day_points_save;
grant usage on exception e_record_missing to procedure adm_day_points_save;
grant usage on exception e_day_points_line to procedure adm_day_points_save;
grant usage on exception e_day_points_kind to procedure adm_day_points_save;

grant execute on procedure association_required to procedure adm_day_points;
grant execute on function whole_number to procedure adm_day_points;
grant select on day_point_rule to procedure adm_day_points;
grant select on day_point_settings to procedure adm_day_points;
grant select on jongmok_kind to procedure adm_day_points;

commit;
