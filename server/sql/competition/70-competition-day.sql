/* The competition day: once a competition's entries have closed (IS_ACTIVE 1,
   접수마감) the association makes its divisions, seeds and draws them, weighs the
   sparring athletes in, publishes the brackets and plans the courts; the centers
   read their own athletes' draws and the published brackets they are in.

   A division is one event, category and weight class (0: none) of a closed
   competition with its entries (a pair or team entry is one unit). A division of
   one entry (단독출전) is decided by the association: gold without a match
   (SOLO_DECISION 1) or merged into another division of the same event
   (SOLO_DECISION 2, MERGED_INTO), where its entry is then drawn. FORMAT 1 is single
   elimination (every sparring division), 2 cut-off rounds (a performance order;
   each round the better half goes on, until 8 or fewer perform). BRONZE_MATCH 1:
   one bronze match between the semifinal losers; 0: two bronze medals. STATE 0 not
   drawn, 1 drawn, 2 published (locked: no redraw, no seed change).

   The draw itself is the console's (the bracket rules of src/services/Bracket):
   the server takes its slots, checks that they hold exactly the division's
   drawable entries once each (those not out of the weigh-in, its own and those
   merged into it), in a bracket of the right size with byes only against an
   entrant, keeps every draw (a redraw needs a reason) and builds the matches from
   the slots: round 1 pairs positions 2i and 2i+1 (a bye when one side is empty),
   each later round pairs the previous round's matches 2i and 2i+1, and the bronze
   match is the final round's match 1, fed by the losers of the semifinals 0 and 1;
   a cut-off division has one row per round, UNITS being its performers.

   Tables DAY_* are written only by the ADM_DAY_* procedures below, each starting
   with ASSOCIATION_REQUIRED (50-association.sql) and writing its row of AUDIT_LOG
   for every change, with the values before and after. A center reads only through
   DAY_CENTER_*: bound to a center (SESSION_CENTER_REQUIRED), its own entries by an
   index that begins with the center, and only published divisions in which it has
   an entry. The client's user has no right on any DAY_ table. */

create exception e_day_competition_not_closed '접수를 마감한 대회만 대진과 계체를 할 수 있습니다.';
create exception e_day_format_kyorugi '겨루기는 토너먼트로만 진행할 수 있습니다.';
create exception e_day_set_published '공개한 구분의 진행 방식과 단독출전 결정은 바꿀 수 없습니다.';
create exception e_day_not_solo '참가신청이 하나인 구분(단독출전)만 단독출전 결정을 할 수 있습니다.';
create exception e_day_merge_required '합칠 구분을 고르세요.';
create exception e_day_merge_target '같은 대회, 같은 종목의 다른 구분에만 합칠 수 있습니다.';
create exception e_day_merge_chain '다른 구분에 합친 구분과 다른 구분이 합쳐진 구분은 다시 합칠 수 없습니다.';
create exception e_day_merge_published '공개한 구분에는 참가신청을 합치거나 뺄 수 없습니다.';
create exception e_day_merged_away '다른 구분에 합친 구분은 따로 추첨하지 않습니다.';
create exception e_day_entry_not_in_division '이 구분의 참가신청이 아닙니다.';
create exception e_day_seed_taken '이 구분에서 이미 쓰고 있는 시드입니다.';
create exception e_day_seed_published '공개한 구분의 시드는 바꿀 수 없습니다.';
create exception e_day_weight_form '체중은 50.00처럼 숫자로, 소수점 아래 두 자리까지 입력하세요.';
create exception e_day_weight_range '체중은 0kg보다 크고 300kg보다 작아야 합니다.';
create exception e_day_weight_class '체급 설명 "@1"에서 체중 한계를 읽을 수 없습니다. 체급 설명을 -50kg, 45-51kg, +59kg처럼 고치세요.';
create exception e_day_weigh_in_kind '체급이 있는 겨루기 개인전 참가신청만 계체할 수 있습니다.';
create exception e_day_weigh_in_third '계체는 한 선수에 두 번까지만 기록할 수 있습니다.';
create exception e_day_weigh_in_closed '계체 마감 시각이 지나 다시 계체할 수 없습니다.';
create exception e_day_random_seed '추첨의 난수 시드는 20자리 이하의 숫자여야 합니다.';
create exception e_day_slots_form '대진표 자리의 형식이 올바르지 않습니다. 다시 추첨하세요.';
create exception e_day_slots_size '대진표의 크기가 추첨할 인원에 맞지 않습니다.';
create exception e_day_slots_foreign '이 구분에서 추첨할 수 없는 참가신청이 대진표에 있습니다.';
create exception e_day_slots_repeated '같은 참가신청이 대진표에 두 번 있습니다.';
create exception e_day_slots_missing '추첨해야 할 참가신청이 대진표에 빠져 있습니다.';
create exception e_day_slots_bye '부전승 자리는 선수와 짝지어진 자리에만 둘 수 있습니다.';
create exception e_day_slots_seed '대진표의 시드가 이 구분에 정한 시드와 다릅니다. 다시 추첨하세요.';
create exception e_day_no_entrants '이 구분에는 추첨할 참가신청이 없습니다.';
create exception e_day_redraw_reason '다시 추첨하는 이유를 입력하세요.';
create exception e_day_redraw_published '공개한 구분은 다시 추첨할 수 없습니다.';
create exception e_day_not_drawn '추첨한 구분만 공개할 수 있습니다.';
create exception e_day_already_published '이미 공개한 구분입니다.';
create exception e_day_court_repeated '같은 이름의 코트가 두 번 있습니다.';
create exception e_day_days_form '경기일은 한 줄에 하나씩 2027-03-13 09:00 18:00처럼 날짜, 시작 시각, 끝 시각으로 입력하세요.';
create exception e_day_days_order '경기일의 끝 시각은 시작 시각보다 늦어야 합니다.';
create exception e_day_time_form '@1은(는) 2027-03-12 18:00처럼 날짜와 시각으로 입력하세요.';
create exception e_day_schedule_form '경기 일정은 한 줄에 한 경기씩 "회전 순번 경기번호 코트순서 날짜 시각"으로 보내야 합니다.';
create exception e_day_schedule_match '경기 일정에 이 구분에서 치르는 경기가 아닌 것이 있습니다.';
create exception e_day_schedule_repeated '경기 일정에 같은 경기가 두 번 있습니다.';
create exception e_day_schedule_missing '경기 일정에 빠진 경기가 있습니다.';

/* The courts of a competition, in ORDER_IDX order (1, 2, ...). */
create table day_court (
  id          integer generated by default as identity primary key,
  compet_id   integer not null references competitions (id),
  court_name  varchar(30) not null,
  order_idx   integer not null
);
create index ix_day_court_competition on day_court (compet_id, order_idx);

/* The divisions of a closed competition (see the top of this file). CURRENT_DRAW:
   the DAY_DRAW in force, NULL before the first draw. COURT_ID and COURT_ORDER: the
   court the association put the division on and its order there. */
create table day_division (
  id             integer generated by default as identity primary key,
  compet_id      integer not null references competitions (id),
  jongmok_id     integer not null references applied_jongmok (id),
  category_id    integer not null references applied_kind (id),
  a_weight       integer default 0 not null,
  solo_decision  smallint default 0 not null check (solo_decision between 0 and 2),
  merged_into    integer references day_division (id),
  format         smallint default 1 not null check (format in (1, 2)),
  bronze_match   smallint default 0 not null check (bronze_match in (0, 1)),
  state          smallint default 0 not null check (state between 0 and 2),
  court_id       integer references day_court (id),
  court_order    integer default 0 not null,
  current_draw   integer,
  constraint uq_day_division unique (compet_id, jongmok_id, category_id, a_weight)
);

/* The entries of each division, one row per entry (an entry is in one division:
   its own; an entry of a division merged into another keeps its row there and is
   drawn in the other). CENTER_ID and COMPET_ID are the entry's, so that a center's
   rows are read by an index that begins with the center. SEED 1..8, 0 none.
   OUT_STATE 0 in, 1 over the limit at the weigh-in, 2 absent (from the last
   weigh-in). */
create table day_division_entry (
  division_id  integer not null references day_division (id) on delete cascade,
  entry_id     integer not null,
  compet_id    integer not null,
  center_id    integer not null,
  seed         smallint default 0 not null check (seed between 0 and 8),
  out_state    smallint default 0 not null check (out_state between 0 and 2),
  constraint pk_day_division_entry primary key (division_id, entry_id)
);
create unique index ux_day_division_entry on day_division_entry (entry_id);
create index ix_day_division_entry_center on day_division_entry (center_id, compet_id, division_id);

/* The weigh-ins of a sparring athlete: the first and, beside it, a second one
   (ATTEMPT 1, 2). WEIGHT_CENTI in hundredths of a kilogram, NULL when absent.
   RESULT 1 pass, 2 over the limit, 3 absent; BY_LOGIN the association's login. */
create table day_weigh_in (
  id            integer generated by default as identity primary key,
  entry_id      integer not null,
  attempt       smallint not null check (attempt in (1, 2)),
  weight_centi  integer,
  result        smallint not null check (result between 1 and 3),
  "AT"          timestamp not null,
  by_login      varchar(30),
  constraint uq_day_weigh_in unique (entry_id, attempt)
);

/* Every draw of a division, the old ones kept: the random seed (decimal text of a
   64-bit number), who drew and when, why (a redraw), the entries drawn from (their
   ids, ascending, joined by commas) and the slots as the bracket rules write them
   ("12/1,0,45,33/2": per position the entry id, "/seed" when seeded, 0 a bye). */
create table day_draw (
  id           integer generated by default as identity primary key,
  division_id  integer not null references day_division (id) on delete cascade,
  random_seed  varchar(20) character set ascii not null,
  drawn_by     varchar(30),
  drawn_at     timestamp not null,
  reason       varchar(200),
  entries      varchar(8000) character set ascii not null,
  slots        varchar(8000) character set ascii not null
);
create index ix_day_draw_division on day_draw (division_id, id);

/* The current draw's slots: per position the entry (0 a bye) and its seed. */
create table day_slot (
  division_id  integer not null references day_division (id) on delete cascade,
  "POSITION"   integer not null,
  entry_id     integer default 0 not null,
  seed         smallint default 0 not null,
  constraint pk_day_slot primary key (division_id, "POSITION")
);
create index ix_day_slot_entry on day_slot (entry_id);

/* The matches of the current draw (see the top of this file). TOP_SRC and
   BOTTOM_SRC: in round 1 slot positions, later the indexes of the previous round's
   matches whose winners meet (the bronze match: the semifinals whose losers meet).
   BYE 1: a round-1 pairing with a bye, not played. UNITS: match lengths it takes
   (a cut-off round: its performers). MATCH_NO, COURT_ID, COURT_SEQ, EST_START: the
   association's schedule. WALKOVER_ENTRY: the entrant who loses this match by
   walkover (out of the weigh-in); the opponent goes on. BUILD_NO marks the rows of
   the last build, so that a rebuild keeps the schedule of the matches it keeps. */
create table day_match (
  id              integer generated by default as identity primary key,
  division_id     integer not null references day_division (id) on delete cascade,
  compet_id       integer not null,
  round_no        smallint not null,
  idx             integer not null,
  top_src         integer not null,
  bottom_src      integer not null,
  bye             smallint default 0 not null,
  bronze          smallint default 0 not null,
  units           integer default 1 not null,
  match_no        integer,
  court_id        integer references day_court (id),
  court_seq       integer,
  est_start       timestamp,
  walkover_entry  integer,
  build_no        bigint default 0 not null,
  constraint uq_day_match unique (division_id, round_no, idx)
);
create index ix_day_match_competition on day_match (compet_id);
create sequence day_match_build;

/* The competition day's settings: the days (one line each, "yyyy-MM-dd hh:mm
   hh:mm": date, start, end), the matches an athlete rests at least between two
   bouts, and when the weigh-in ends (no second weigh-in after it). */
create table day_settings (
  compet_id     integer not null primary key references competitions (id),
  days          varchar(4000) not null,
  rest_matches  integer default 2 not null,
  weigh_in_end  timestamp
);

/* Minutes per match or performance of an event (3 when not set). */
create table day_event_minutes (
  jongmok_id  integer not null primary key references applied_jongmok (id) on delete cascade,
  minutes     integer not null
);

commit;

set term ^ ;

/* A time as the competition day's texts write it: yyyy-MM-dd hh:mm. */
create or alter function day_time_text (t timestamp) returns varchar(16)
as
begin
  return substring(cast(t as varchar(24)) from 1 for 16);
end^

/* The pieces of T between SEPARATORs, in order (NUMBER from 1), empty ones too;
   none for NULL. */
create or alter procedure day_pieces (t varchar(8191), separator varchar(1))
returns (number integer, piece varchar(8191))
as
  declare variable rest varchar(8191);
  declare variable cut integer;
begin
  number = 0;
  rest = t;
  while (rest is not null) do
  begin
    cut = position(separator in rest);
    if (cut > 0) then
    begin
      piece = substring(rest from 1 for cut - 1);
      rest = substring(rest from cut + 1);
    end
    else
    begin
      piece = rest;
      rest = null;
    end
    number = number + 1;
    suspend;
  end
end^

/* A time written yyyy-MM-dd hh:mm, or the refusal naming LABEL; NULL stays NULL. */
create or alter procedure day_time_value (label varchar(30), t varchar(1000)) returns (v timestamp)
as
begin
  v = null;
  if (t is null) then
    exit;
  if (t not similar to '[0-9]{4}\-[0-9]{2}\-[0-9]{2} [0-9]{2}:[0-9]{2}' escape '\') then
    exception e_day_time_form using (label);
  v = cast(t || ':00' as timestamp);
  if (day_time_text(v) <> t or extract(year from v) < 1900) then
    exception e_day_time_form using (label);
  when any do
    exception e_day_time_form using (label);
end^

/* A weight in hundredths of a kilogram as text with two decimals ("50.00"). */
create or alter function day_weight_text (centi integer) returns varchar(12)
as
begin
  if (centi is null) then
    return null;
  return (centi / 100) || '.' || lpad(mod(centi, 100), 2, '0');
end^

/* A weight typed at the weigh-in, in hundredths of a kilogram: digits with at most
   one dot and two decimals ("50", "50.5", "50.00"), more than 0 and less than 300. */
create or alter procedure day_weight_value (t varchar(1000)) returns (centi integer)
as
  declare variable w numeric(18, 2);
begin
  if (t is null or t not similar to '[0-9]+(.[0-9]{1,2})?') then
    exception e_day_weight_form;
  if (char_length(t) > 12) then
    exception e_day_weight_range;
  w = cast(t as numeric(18, 2));
  if (not (w > 0 and w < 300)) then
    exception e_day_weight_range;
  centi = w * 100;
end^

/* The upper limit of a weight class from its description (ATHLETE_WEIGHT.W_DESC):
   "-50kg" up to 50.00 kg, "45-51kg" up to 51.00 kg, "+59kg" no upper limit (UP_TO
   NULL); KNOWN 0 for a description that says none of these. */
create or alter procedure day_weight_limit (w_desc varchar(15)) returns (known smallint, up_to integer)
as
  declare variable d varchar(15);
  declare variable dash integer;
  declare variable number_text varchar(15);
begin
  known = 0;
  up_to = null;
  d = upper(replace(coalesce(w_desc, ''), ' ', ''));
  if (d similar to '%KG') then
    d = left(d, char_length(d) - 2);
  if (d similar to '\+[0-9]+(.[0-9]{1,2})?' escape '\') then
  begin
    known = 1;
    exit;
  end
  if (d similar to '\-[0-9]+(.[0-9]{1,2})?' escape '\') then
    number_text = substring(d from 2);
  else if (d similar to '[0-9]+(.[0-9]{1,2})?\-[0-9]+(.[0-9]{1,2})?' escape '\') then
  begin
    dash = position('-' in d);
    number_text = substring(d from dash + 1);
  end
  else
    exit;
  if (char_length(number_text) > 10) then
    exit;
  up_to = cast(number_text as numeric(18, 2)) * 100;
  known = 1;
end^

/* The competition exists and its entries have closed (IS_ACTIVE 1). */
create or alter procedure day_competition_closed (c_id integer)
as
  declare variable state smallint;
begin
  select c.is_active from competitions c where c.id = :c_id into :state;
  if (state is null) then
    exception e_record_missing using ('대회');
  if (state <> 1) then
    exception e_day_competition_not_closed;
end^

/* The association's login id: who drew and who weighed in. */
create or alter function day_login returns varchar(30)
as
begin
  return (select a.login_id from association_account a where a.id = 1);
end^

/* The division in which the entries of DIVISION_ID are drawn: itself, or the one
   it is merged into. */
create or alter function day_drawn_division (division_id integer) returns integer
as
begin
  return (select iif(d.solo_decision = 2 and d.merged_into is not null, d.merged_into, d.id)
          from day_division d where d.id = :division_id);
end^

/* The entries a division holds: its own and those of the divisions merged into it
   (FROM_DIVISION: the division merged from, NULL for its own). */
create or alter procedure day_division_members (division_id integer)
returns (entry_id integer, center_id integer, seed smallint, out_state smallint, from_division integer)
as
begin
  for select e.entry_id, e.center_id, e.seed, e.out_state, null
      from day_division_entry e
      where e.division_id = :division_id
      union all
      select e.entry_id, e.center_id, e.seed, e.out_state, d.id
      from day_division d
      join day_division_entry e on e.division_id = d.id
      where d.merged_into = :division_id and d.solo_decision = 2
      into :entry_id, :center_id, :seed, :out_state, :from_division
  do
    suspend;
end^

/* A division as the audit log shows it, before and after a change. */
create or alter function day_division_audit_text (d_id integer) returns varchar(4000)
as
begin
  return (select '진행 방식=' || d.format || ', 동메달 결정전=' || d.bronze_match || ', 단독출전 결정='
                 || d.solo_decision || ', 합친 구분=' || coalesce(d.merged_into, '없음') || ', 상태=' || d.state
                 || ', 추첨=' || coalesce(d.current_draw, '없음') || ', 코트=' || coalesce(d.court_id, '없음')
                 || ', 코트 순서=' || d.court_order
          from day_division d where d.id = :d_id);
end^

/* One match of a build: updated where the division has it (its schedule kept
   unless it became a bye), added otherwise; marked with the build's number. */
create or alter procedure day_match_put (division_id integer, compet_id integer, round_no integer, idx integer,
                                         top_src integer, bottom_src integer, bye smallint, bronze smallint,
                                         units integer, build_no bigint)
as
begin
  update day_match m
    set m.top_src = :top_src, m.bottom_src = :bottom_src, m.bye = :bye, m.bronze = :bronze, m.units = :units,
        m.walkover_entry = null, m.build_no = :build_no,
        m.match_no = iif(:bye = 1, null, m.match_no), m.court_id = iif(:bye = 1, null, m.court_id),
        m.court_seq = iif(:bye = 1, null, m.court_seq), m.est_start = iif(:bye = 1, null, m.est_start)
    where m.division_id = :division_id and m.round_no = :round_no and m.idx = :idx;
  if (row_count = 0) then
    insert into day_match (division_id, compet_id, round_no, idx, top_src, bottom_src, bye, bronze, units, build_no)
      values (:division_id, :compet_id, :round_no, :idx, :top_src, :bottom_src, :bye, :bronze, :units, :build_no);
end^

/* Every entrant out of the weigh-in (OUT_STATE 1 or 2) in the division's current
   draw loses its next match by walkover: the first match, from round 1 on, that is
   not already decided for it (by a bye, or by its opponent's own walkover). Set
   again from scratch, in slot order, whenever a weigh-in or the matches change. */
create or alter procedure day_walkovers_apply (division_id integer)
as
  declare variable format smallint;
  declare variable entry_id integer;
  declare variable pos integer;
  declare variable r integer;
  declare variable i integer;
  declare variable match_id integer;
  declare variable bye smallint;
  declare variable walkover integer;
begin
  update day_match m set m.walkover_entry = null where m.division_id = :division_id and m.walkover_entry is not null;
  select d.format from day_division d where d.id = :division_id into :format;
  if (format is distinct from 1) then
    exit;
  for select s.entry_id, s."POSITION"
      from day_slot s
      join day_division_entry e on e.entry_id = s.entry_id
      where s.division_id = :division_id and s.entry_id <> 0 and e.out_state <> 0
      order by s."POSITION"
      into :entry_id, :pos
  do
  begin
    r = 1;
    i = pos / 2;
    while (1 = 1) do
    begin
      match_id = null;
      select m.id, m.bye, m.walkover_entry from day_match m
        where m.division_id = :division_id and m.round_no = :r and m.idx = :i
        into :match_id, :bye, :walkover;
      if (match_id is null) then
        leave;
      if (bye = 0 and walkover is null) then
      begin
        update day_match m set m.walkover_entry = :entry_id where m.id = :match_id;
        leave;
      end
      r = r + 1;
      i = i / 2;
    end
  end
end^

/* The division's matches from its current slots (see the top of this file), the
   schedule of every match kept that is still played, then its walkovers. */
create or alter procedure day_matches_build (division_id integer)
as
  declare variable format smallint;
  declare variable bronze_match smallint;
  declare variable compet_id integer;
  declare variable slot_count integer;
  declare variable rounds integer = 0;
  declare variable p integer = 1;
  declare variable r integer;
  declare variable cnt integer;
  declare variable i integer;
  declare variable bye smallint;
  declare variable build_no bigint;
begin
  select d.format, d.bronze_match, d.compet_id from day_division d where d.id = :division_id
    into :format, :bronze_match, :compet_id;
  select count(*) from day_slot s where s.division_id = :division_id into :slot_count;
  build_no = gen_id(day_match_build, 1);
  if (format = 1) then
  begin
    while (p < slot_count) do
    begin
      p = p * 2;
      rounds = rounds + 1;
    end
    r = 1;
    cnt = slot_count / 2;
    while (r <= rounds) do
    begin
      i = 0;
      while (i < cnt) do
      begin
        bye = 0;
        if (r = 1 and exists(select 1 from day_slot s
                             where s.division_id = :division_id and s."POSITION" in (2 * :i, 2 * :i + 1)
                               and s.entry_id = 0)) then
          bye = 1;
        execute procedure day_match_put(:division_id, :compet_id, :r, :i, 2 * :i, 2 * :i + 1, :bye, 0, 1, :build_no);
        i = i + 1;
      end
      r = r + 1;
      cnt = cnt / 2;
    end
    if (bronze_match = 1 and rounds >= 2) then
      execute procedure day_match_put(:division_id, :compet_id, :rounds, 1, 0, 1, 0, 1, 1, :build_no);
  end
  else if (slot_count > 0) then
  begin
    r = 1;
    cnt = slot_count;
    while (1 = 1) do
    begin
      execute procedure day_match_put(:division_id, :compet_id, :r, 0, 0, 0, 0, 0, :cnt, :build_no);
      if (cnt <= 8) then
        leave;
      cnt = cnt / 2;
      r = r + 1;
    end
  end
  delete from day_match m where m.division_id = :division_id and m.build_no <> :build_no;
  execute procedure day_walkovers_apply(:division_id);
end^

/* The division is published and the center has an entry drawn in it (its own, or
   one of a division merged into it), found by the center's index. */
create or alter function day_center_sees (center_id integer, division_id integer) returns boolean
as
  declare variable c_id integer;
  declare variable merged integer;
begin
  select d.compet_id from day_division d where d.id = :division_id and d.state = 2 into :c_id;
  if (c_id is null) then
    return false;
  if (exists(select 1 from day_division_entry e
             where e.center_id = :center_id and e.compet_id = :c_id and e.division_id = :division_id
             plan (e index (ix_day_division_entry_center)))) then
    return true;
  for select d.id from day_division d where d.merged_into = :division_id and d.solo_decision = 2 into :merged
  do
    if (exists(select 1 from day_division_entry e
               where e.center_id = :center_id and e.compet_id = :c_id and e.division_id = :merged
               plan (e index (ix_day_division_entry_center)))) then
      return true;
  return false;
end^

/* (Re)makes the divisions of a closed competition from its entries: a division for
   every event, category and weight class entered; each entry in its division;
   undrawn divisions left without entries go (a division merged into one of them
   is undecided again), and a division no longer of one entry loses its solo
   decision. A division already drawn keeps its draw. DIVISION_COUNT: the
   competition's divisions now. */
create or alter procedure adm_day_divisions_make (compet_id double precision)
returns (division_count integer)
as
  declare variable c_id integer;
  declare variable j_id integer;
  declare variable k_id integer;
  declare variable w_id integer;
  declare variable entry_id integer;
  declare variable center_id integer;
  declare variable division_id integer;
  declare variable old_division integer;
  declare variable before_count integer;
  declare variable made integer = 0;
  declare variable removed integer = 0;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  execute procedure day_competition_closed(:c_id);
  select count(*) from day_division d where d.compet_id = :c_id into :before_count;
  for select a.jongmok_id, a.category_id, a.a_weight from applied_athlete_data a
      where a.compet_id = :c_id
      group by a.jongmok_id, a.category_id, a.a_weight
      into :j_id, :k_id, :w_id
  do
    if (not exists(select 1 from day_division d
                   where d.compet_id = :c_id and d.jongmok_id = :j_id and d.category_id = :k_id
                     and d.a_weight = :w_id)) then
    begin
      insert into day_division (compet_id, jongmok_id, category_id, a_weight, format)
        values (:c_id, :j_id, :k_id, :w_id,
                iif((select j.jongmok from applied_jongmok j where j.id = :j_id) = 1, 1, 2));
      made = made + 1;
    end
  for select a.id, a.school_id, d.id
      from applied_athlete_data a
      join day_division d on d.compet_id = a.compet_id and d.jongmok_id = a.jongmok_id
                             and d.category_id = a.category_id and d.a_weight = a.a_weight
      where a.compet_id = :c_id
      into :entry_id, :center_id, :division_id
  do
  begin
    old_division = null;
    select e.division_id from day_division_entry e where e.entry_id = :entry_id into :old_division;
    if (old_division is null) then
      insert into day_division_entry (division_id, entry_id, compet_id, center_id)
        values (:division_id, :entry_id, :c_id, :center_id);
    else if (old_division <> division_id
             and (select d.state from day_division d where d.id = :old_division) = 0) then
      update day_division_entry e set e.division_id = :division_id, e.center_id = :center_id, e.seed = 0
        where e.entry_id = :entry_id;
  end
  delete from day_division_entry e
    where e.compet_id = :c_id
      and not exists(select 1 from applied_athlete_data a where a.id = e.entry_id and a.compet_id = e.compet_id);
  for select d.id from day_division d
      where d.compet_id = :c_id and d.state = 0
        and not exists(select 1 from day_division_entry e where e.division_id = d.id)
      into :division_id
  do
  begin
    update day_division d set d.solo_decision = 0, d.merged_into = null where d.merged_into = :division_id;
    delete from day_division d where d.id = :division_id;
    removed = removed + 1;
  end
  update day_division d set d.solo_decision = 0, d.merged_into = null
    where d.compet_id = :c_id and d.solo_decision <> 0
      and (select count(*) from day_division_entry e where e.division_id = d.id) <> 1;
  select count(*) from day_division d where d.compet_id = :c_id into :division_count;
  execute procedure audit_write('ADM_DAY_DIVISIONS_MAKE', '대회 ' || :c_id,
                                audit_change('구분 ' || :before_count || '개',
                                             '구분 ' || :division_count || '개 (새로 만든 구분 ' || :made
                                             || '개, 지운 구분 ' || :removed || '개)'));
  suspend;
end^

/* The competition's divisions in the catalogue's order (event, category, weight
   class). ENTRY_COUNT, CENTER_COUNT and CENTERS (center names, ", " between them)
   count the entries the division holds: its own and those merged into it. SOLO 1:
   a division of one entry of its own. DRAW_SEED: the current draw's random seed. */
create or alter procedure adm_day_division_list (compet_id double precision)
returns (
  id integer,
  jongmok_id integer,
  category_id integer,
  a_weight integer,
  is_kyorugi smallint,
  event_name varchar(63),
  category_name varchar(50),
  weight_name varchar(10),
  w_desc varchar(15),
  entry_count integer,
  center_count integer,
  centers varchar(4000),
  solo smallint,
  solo_decision smallint,
  merged_into integer,
  format smallint,
  bronze_match smallint,
  state smallint,
  court_id integer,
  court_order integer,
  draw_seed varchar(20))
as
  declare variable c_id integer;
  declare variable center_name varchar(50);
  declare variable draw_id integer;
  declare variable own integer;
  declare variable left_out integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select d.id, d.jongmok_id, d.category_id, d.a_weight, iif(j.jongmok = 1, 1, 0),
             event_display_name(d.jongmok_id), category_display_name(d.category_id), w.w_name, w.w_desc,
             d.solo_decision, d.merged_into, d.format, d.bronze_match, d.state, d.court_id, d.court_order,
             d.current_draw
      from day_division d
      join applied_jongmok j on j.id = d.jongmok_id
      join applied_kind k on k.id = d.category_id
      left join athlete_weight w on w.id = d.a_weight
      where d.compet_id = :c_id
      order by j.order_idx, j.id, k.order_idx, k.id, w.col_id, w.id
      into :id, :jongmok_id, :category_id, :a_weight, :is_kyorugi, :event_name, :category_name, :weight_name,
           :w_desc, :solo_decision, :merged_into, :format, :bronze_match, :state, :court_id, :court_order,
           :draw_id
  do
  begin
    select count(*), count(distinct m.center_id) from day_division_members(:id) m into :entry_count, :center_count;
    select count(*) from day_division_entry e where e.division_id = :id into :own;
    solo = iif(own = 1, 1, 0);
    /* The names as far as they fit, then how many more there are. */
    centers = '';
    left_out = 0;
    for select distinct c.center_name from day_division_members(:id) m
        join registed_center c on c.id = m.center_id
        order by 1
        into :center_name
    do
      if (left_out > 0 or char_length(centers) + char_length(coalesce(center_name, '')) > 3980) then
        left_out = left_out + 1;
      else
        centers = centers || iif(centers = '', cast('' as varchar(2)), ', ') || coalesce(center_name, '');
    if (left_out > 0) then
      centers = centers || ' 외 ' || left_out || '곳';
    draw_seed = (select r.random_seed from day_draw r where r.id = :draw_id);
    suspend;
  end
end^

/* The entries a division holds, its own and those merged into it (FROM_DIVISION),
   by center and name. WEIGHT: the last weigh-in ("50.00"), NULL for none or absent. */
create or alter procedure adm_day_division_entries (division_id double precision)
returns (
  entry_id integer,
  a_name varchar(50),
  center_id integer,
  center_name varchar(50),
  seed smallint,
  out_state smallint,
  weight varchar(12),
  from_division integer)
as
  declare variable d_id integer;
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  for select m.entry_id, a.a_name, m.center_id, c.center_name, m.seed, m.out_state, m.from_division,
             (select first 1 day_weight_text(w.weight_centi) from day_weigh_in w
              where w.entry_id = m.entry_id order by w.attempt desc)
      from day_division_members(:d_id) m
      left join applied_athlete_data a on a.id = m.entry_id
      left join registed_center c on c.id = m.center_id
      order by c.center_name, a.a_name, m.entry_id
      into :entry_id, :a_name, :center_id, :center_name, :seed, :out_state, :from_division, :weight
  do
    suspend;
end^

/* Sets a division's format (1 elimination, 2 cut-off; sparring only 1), bronze
   match (0 two bronzes, 1 a bronze match), solo decision (0 undecided, 1 gold
   without a match, 2 merged into MERGED_INTO, a division of the same event;
   only for a division of one entry). Not once published. A drawn division whose
   format changes, or which is merged away, is undrawn (its draws stay in the
   history); one whose bronze match changes gets its matches again. */
create or alter procedure adm_day_division_set (division_id double precision, format double precision,
                                                bronze_match double precision, solo_decision double precision,
                                                merged_into double precision)
as
  declare variable d_id integer;
  declare variable new_format smallint;
  declare variable new_bronze smallint;
  declare variable new_solo smallint;
  declare variable target integer;
  declare variable c_id integer;
  declare variable j_id integer;
  declare variable old_format smallint;
  declare variable old_bronze smallint;
  declare variable old_solo smallint;
  declare variable old_target integer;
  declare variable state smallint;
  declare variable target_compet integer;
  declare variable target_event integer;
  declare variable target_solo smallint;
  declare variable target_state smallint;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  new_format = whole_number('진행 방식', :format, 1, 2);
  new_bronze = whole_number('동메달 결정전', :bronze_match, 0, 1);
  new_solo = whole_number('단독출전 결정', :solo_decision, 0, 2);
  target = iif(merged_into is null, 0, whole_number('합칠 구분', :merged_into, 0, 2147483647));
  select d.compet_id, d.jongmok_id, d.format, d.bronze_match, d.solo_decision, d.merged_into, d.state
    from day_division d where d.id = :d_id
    into :c_id, :j_id, :old_format, :old_bronze, :old_solo, :old_target, :state;
  if (c_id is null) then
    exception e_record_missing using ('구분');
  execute procedure day_competition_closed(:c_id);
  if (state = 2) then
    exception e_day_set_published;
  if (new_format = 2 and (select j.jongmok from applied_jongmok j where j.id = :j_id) = 1) then
    exception e_day_format_kyorugi;
  if (new_solo > 0 and (select count(*) from day_division_entry e where e.division_id = :d_id) <> 1) then
    exception e_day_not_solo;
  if (new_solo = 2) then
  begin
    if (target = 0) then
      exception e_day_merge_required;
    select d.compet_id, d.jongmok_id, d.solo_decision, d.state from day_division d where d.id = :target
      into :target_compet, :target_event, :target_solo, :target_state;
    if (target = d_id or target_compet is distinct from c_id or target_event is distinct from j_id) then
      exception e_day_merge_target;
    if (target_solo = 2 or exists(select 1 from day_division d where d.merged_into = :d_id and d.solo_decision = 2)) then
      exception e_day_merge_chain;
    if (target_state = 2 and (old_solo <> 2 or old_target is distinct from target)) then
      exception e_day_merge_published;
  end
  else
    target = null;
  if (old_solo = 2 and old_target is not null and old_target is distinct from target
      and (select d.state from day_division d where d.id = :old_target) = 2) then
    exception e_day_merge_published;
  before_text = day_division_audit_text(:d_id);
  if (state = 1 and (new_format <> old_format or (new_solo = 2 and old_solo <> 2))) then
  begin
    delete from day_match m where m.division_id = :d_id;
    delete from day_slot s where s.division_id = :d_id;
    update day_division d set d.state = 0, d.current_draw = null where d.id = :d_id;
    state = 0;
  end
  update day_division d
    set d.format = :new_format, d.bronze_match = :new_bronze, d.solo_decision = :new_solo, d.merged_into = :target
    where d.id = :d_id;
  if (state = 1 and new_bronze <> old_bronze) then
    execute procedure day_matches_build(:d_id);
  execute procedure audit_write('ADM_DAY_DIVISION_SET', '구분 ' || :d_id,
                                audit_change(:before_text, day_division_audit_text(:d_id)));
end^

/* Sets the seed (1..8, 0 none) of an entry the division holds; a seed is used once
   per division. Not once published; a drawn division keeps its draw (a redraw
   takes the new seeds). */
create or alter procedure adm_day_seed_set (division_id double precision, entry_id double precision,
                                            seed double precision)
as
  declare variable d_id integer;
  declare variable e_id integer;
  declare variable new_seed smallint;
  declare variable old_seed smallint;
  declare variable c_id integer;
  declare variable state smallint;
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  e_id = whole_number('참가신청', :entry_id, 0, 2147483647);
  new_seed = whole_number('시드', :seed, 0, 8);
  select d.compet_id, d.state from day_division d where d.id = :d_id into :c_id, :state;
  if (c_id is null) then
    exception e_record_missing using ('구분');
  execute procedure day_competition_closed(:c_id);
  if (state = 2) then
    exception e_day_seed_published;
  select m.seed from day_division_members(:d_id) m where m.entry_id = :e_id into :old_seed;
  if (old_seed is null) then
    exception e_day_entry_not_in_division;
  if (new_seed > 0 and exists(select 1 from day_division_members(:d_id) m
                              where m.seed = :new_seed and m.entry_id <> :e_id)) then
    exception e_day_seed_taken;
  update day_division_entry e set e.seed = :new_seed where e.entry_id = :e_id;
  execute procedure audit_write('ADM_DAY_SEED_SET', '참가신청 ' || :e_id,
                                audit_change('구분=' || :d_id || ', 시드=' || :old_seed,
                                             '구분=' || :d_id || ', 시드=' || :new_seed));
end^

/* The individual sparring entries of a weight class in the competition's
   divisions, by center and name, with their weigh-ins (weights "50.00", RESULT 1
   pass, 2 over, 3 absent) in the division where they are drawn. */
create or alter procedure adm_day_weigh_in_list (compet_id double precision)
returns (
  entry_id integer,
  division_id integer,
  center_id integer,
  center_name varchar(50),
  a_name varchar(50),
  a_jumin varchar(14),
  event_name varchar(63),
  category_name varchar(50),
  weight_name varchar(10),
  w_desc varchar(15),
  attempt1 varchar(12),
  result1 smallint,
  at1 timestamp,
  by1 varchar(30),
  attempt2 varchar(12),
  result2 smallint,
  at2 timestamp,
  by2 varchar(30),
  out_state smallint)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select e.entry_id, day_drawn_division(e.division_id), e.center_id, c.center_name, a.a_name, a.a_jumin,
             e.out_state
      from day_division_entry e
      join day_division d on d.id = e.division_id
      join applied_jongmok j on j.id = d.jongmok_id
      join applied_athlete_data a on a.id = e.entry_id
      left join registed_center c on c.id = e.center_id
      where e.compet_id = :c_id and j.jongmok = 1 and j.single_group = 1
      order by c.center_name, a.a_name, e.entry_id
      into :entry_id, :division_id, :center_id, :center_name, :a_name, :a_jumin, :out_state
  do
  begin
    event_name = null;
    category_name = null;
    weight_name = null;
    w_desc = null;
    select event_display_name(d.jongmok_id), category_display_name(d.category_id), w.w_name, w.w_desc
      from day_division d
      left join athlete_weight w on w.id = d.a_weight
      where d.id = :division_id and d.a_weight <> 0
      into :event_name, :category_name, :weight_name, :w_desc;
    if (weight_name is not null) then
    begin
      attempt1 = null;
      result1 = null;
      at1 = null;
      by1 = null;
      attempt2 = null;
      result2 = null;
      at2 = null;
      by2 = null;
      select day_weight_text(w.weight_centi), w.result, w."AT", w.by_login from day_weigh_in w
        where w.entry_id = :entry_id and w.attempt = 1
        into :attempt1, :result1, :at1, :by1;
      select day_weight_text(w.weight_centi), w.result, w."AT", w.by_login from day_weigh_in w
        where w.entry_id = :entry_id and w.attempt = 2
        into :attempt2, :result2, :at2, :by2;
      suspend;
    end
  end
end^

/* Records a weigh-in of an individual sparring entry: WEIGHT as typed ("50.00"),
   or ABSENT 1. The server decides pass or over from the weight class of the
   division where the entry is drawn, and records when and who. A second weigh-in
   is kept beside the first, only before the weigh-in's end (DAY_SETTINGS); no
   third. The last one decides OUT_STATE; in a drawn division an athlete out loses
   the next match by walkover (and gets it back when in again). RESULT 1 pass,
   2 over, 3 absent. */
create or alter procedure adm_day_weigh_in (entry_id double precision, weight varchar(1000),
                                            absent double precision)
returns (result smallint, out_state smallint)
as
  declare variable e_id integer;
  declare variable is_absent smallint;
  declare variable own_division integer;
  declare variable drawn integer;
  declare variable c_id integer;
  declare variable state smallint;
  declare variable kind integer;
  declare variable single_group integer;
  declare variable w_id integer;
  declare variable w_desc varchar(15);
  declare variable attempts integer;
  declare variable deadline timestamp;
  declare variable centi integer;
  declare variable known smallint;
  declare variable up_to integer;
  declare variable old_state smallint;
  declare variable before_text varchar(200);
begin
  execute procedure association_required;
  e_id = whole_number('참가신청', :entry_id, 0, 2147483647);
  is_absent = whole_number('불참', coalesce(:absent, 0), 0, 1);
  select e.division_id, e.compet_id, e.out_state from day_division_entry e where e.entry_id = :e_id
    into :own_division, :c_id, :old_state;
  if (own_division is null) then
    exception e_record_missing using ('구분에 든 참가신청');
  execute procedure day_competition_closed(:c_id);
  drawn = day_drawn_division(:own_division);
  select j.jongmok, j.single_group, d.a_weight, w.w_desc, d.state
    from day_division d
    join applied_jongmok j on j.id = d.jongmok_id
    left join athlete_weight w on w.id = d.a_weight
    where d.id = :drawn
    into :kind, :single_group, :w_id, :w_desc, :state;
  if (kind <> 1 or single_group <> 1 or w_id = 0) then
    exception e_day_weigh_in_kind;
  select count(*) from day_weigh_in w where w.entry_id = :e_id into :attempts;
  if (attempts >= 2) then
    exception e_day_weigh_in_third;
  select s.weigh_in_end from day_settings s where s.compet_id = :c_id into :deadline;
  if (attempts = 1 and deadline is not null and current_timestamp > deadline) then
    exception e_day_weigh_in_closed;
  centi = null;
  if (is_absent = 1) then
    result = 3;
  else
  begin
    execute procedure day_weight_value(:weight) returning_values :centi;
    execute procedure day_weight_limit(:w_desc) returning_values :known, :up_to;
    if (known = 0) then
      exception e_day_weight_class using (coalesce(:w_desc, ''));
    result = iif(up_to is null or centi <= up_to, 1, 2);
  end
  before_text = (select list('계체' || w.attempt || '=' || coalesce(day_weight_text(w.weight_centi), '불참')
                             || '(' || w.result || ')', ', ')
                 from day_weigh_in w where w.entry_id = :e_id);
  insert into day_weigh_in (entry_id, attempt, weight_centi, result, "AT", by_login)
    values (:e_id, :attempts + 1, :centi, :result, current_timestamp, day_login());
  out_state = decode(result, 1, 0, 2, 1, 2);
  update day_division_entry e set e.out_state = :out_state where e.entry_id = :e_id;
  if (state >= 1) then
    execute procedure day_walkovers_apply(:drawn);
  execute procedure audit_write('ADM_DAY_WEIGH_IN', '참가신청 ' || :e_id,
                                audit_change(coalesce(:before_text || ', ', '') || '탈락=' || :old_state,
                                             '계체' || (:attempts + 1) || '='
                                             || coalesce(day_weight_text(:centi), '불참') || '(' || :result
                                             || '), 탈락=' || :out_state));
  suspend;
end^

/* Saves a draw of the division (see the top of this file): RANDOM_SEED decimal
   text (at most 20 digits, a 64-bit number), SLOTS as the bracket rules write
   them. A redraw needs a REASON; the draws before it are kept. A published
   division, or one merged into another, is not drawn. DRAW_ID: the new draw. */
create or alter procedure adm_day_draw_save (division_id double precision, random_seed varchar(1000),
                                             slots varchar(8191), reason varchar(1000))
returns (draw_id integer)
as
  declare variable d_id integer;
  declare variable c_id integer;
  declare variable state smallint;
  declare variable format smallint;
  declare variable solo smallint;
  declare variable old_draw integer;
  declare variable n integer;
  declare variable slot_count integer;
  declare variable p integer = 1;
  declare variable token varchar(8191);
  declare variable slash integer;
  declare variable slot_entry bigint;
  declare variable slot_seed smallint;
  declare variable pos integer = 0;
  declare variable id_text varchar(20);
  declare variable entries varchar(8000) character set ascii = '';
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  select d.compet_id, d.state, d.format, d.solo_decision, d.current_draw from day_division d where d.id = :d_id
    into :c_id, :state, :format, :solo, :old_draw;
  if (c_id is null) then
    exception e_record_missing using ('구분');
  execute procedure day_competition_closed(:c_id);
  if (state = 2) then
    exception e_day_redraw_published;
  if (solo = 2) then
    exception e_day_merged_away;
  if (random_seed is null or random_seed not similar to '[0-9]{1,20}'
      or (char_length(random_seed) = 20 and random_seed > '18446744073709551615')) then
    exception e_day_random_seed;
  if (state = 1 and trim(coalesce(reason, '')) = '') then
    exception e_day_redraw_reason;
  if (trim(coalesce(reason, '')) = '') then
    reason = null;
  else
  begin
    reason = quelvo_nfc(reason);
    execute procedure check_name('추첨 이유', :reason, 200);
  end
  select count(*) from day_division_members(:d_id) m where m.out_state = 0 into :n;
  if (n = 0) then
    exception e_day_no_entrants;
  if (slots is null or slots = '' or char_length(slots) > 8000) then
    exception e_day_slots_form;

  delete from day_slot s where s.division_id = :d_id;
  for select p.piece from day_pieces(:slots, ',') p order by p.number into :token
  do
  begin
    if (token not similar to '[0-9]{1,10}(/[1-8])?') then
      exception e_day_slots_form;
    slash = position('/' in token);
    if (slash > 0) then
    begin
      slot_entry = cast(substring(token from 1 for slash - 1) as bigint);
      slot_seed = cast(substring(token from slash + 1) as smallint);
    end
    else
    begin
      slot_entry = cast(token as bigint);
      slot_seed = 0;
    end
    if (slot_entry > 2147483647 or (slot_entry = 0 and slot_seed > 0)) then
      exception e_day_slots_form;
    insert into day_slot (division_id, "POSITION", entry_id, seed) values (:d_id, :pos, :slot_entry, :slot_seed);
    pos = pos + 1;
  end
  slot_count = pos;

  while (p < n) do
    p = p * 2;
  if ((format = 1 and slot_count <> p) or (format = 2 and slot_count <> n)) then
    exception e_day_slots_size;
  if (exists(select 1 from day_slot s
             where s.division_id = :d_id and s.entry_id <> 0
               and not exists(select 1 from day_division_members(:d_id) m
                              where m.entry_id = s.entry_id and m.out_state = 0))) then
    exception e_day_slots_foreign;
  if ((select count(*) - count(distinct s.entry_id) from day_slot s
       where s.division_id = :d_id and s.entry_id <> 0) > 0) then
    exception e_day_slots_repeated;
  if (exists(select 1 from day_division_members(:d_id) m
             where m.out_state = 0
               and not exists(select 1 from day_slot s where s.division_id = :d_id and s.entry_id = m.entry_id))) then
    exception e_day_slots_missing;
  if (exists(select 1 from day_slot a
             join day_slot b on b.division_id = a.division_id and b."POSITION" = a."POSITION" + 1
             where a.division_id = :d_id and mod(a."POSITION", 2) = 0 and a.entry_id = 0 and b.entry_id = 0)) then
    exception e_day_slots_bye;
  if (exists(select 1 from day_slot s
             join day_division_members(:d_id) m on m.entry_id = s.entry_id
             where s.division_id = :d_id and s.entry_id <> 0 and m.seed <> s.seed)) then
    exception e_day_slots_seed;

  for select m.entry_id from day_division_members(:d_id) m where m.out_state = 0 order by m.entry_id into :id_text
  do
    entries = entries || iif(entries = '', cast('' as varchar(1)), ',') || id_text;
  before_text = (select '추첨=' || r.id || ', 시드=' || r.random_seed || ', 자리=' || r.slots
                 from day_draw r where r.id = :old_draw);
  insert into day_draw (division_id, random_seed, drawn_by, drawn_at, reason, entries, slots)
    values (:d_id, :random_seed, day_login(), current_timestamp, :reason, :entries, :slots)
    returning id into :draw_id;
  update day_division d set d.state = 1, d.current_draw = :draw_id where d.id = :d_id;
  execute procedure day_matches_build(:d_id);
  execute procedure audit_write('ADM_DAY_DRAW_SAVE', '구분 ' || :d_id,
                                audit_change(:before_text,
                                             '추첨=' || :draw_id || ', 시드=' || :random_seed || ', 자리=' || :slots)
                                || coalesce(' / 이유: ' || :reason, ''));
  suspend;
end^

/* Publishes a drawn division (STATE 2): the centers see its bracket, and it is
   locked (no redraw, no seed change). */
create or alter procedure adm_day_publish (division_id double precision)
as
  declare variable d_id integer;
  declare variable c_id integer;
  declare variable state smallint;
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  select d.compet_id, d.state from day_division d where d.id = :d_id into :c_id, :state;
  if (c_id is null) then
    exception e_record_missing using ('구분');
  execute procedure day_competition_closed(:c_id);
  if (state = 0) then
    exception e_day_not_drawn;
  if (state = 2) then
    exception e_day_already_published;
  update day_division d set d.state = 2 where d.id = :d_id;
  execute procedure audit_write('ADM_DAY_PUBLISH', '구분 ' || :d_id, audit_change('상태=1', '상태=2'));
end^

/* Every draw of the division, newest first; CURRENT_DRAW 1 for the one in force. */
create or alter procedure adm_day_draw_history (division_id double precision)
returns (
  draw_id integer,
  random_seed varchar(20),
  drawn_by varchar(30),
  drawn_at timestamp,
  reason varchar(200),
  entries varchar(8000),
  slots varchar(8000),
  current_draw smallint)
as
  declare variable d_id integer;
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  for select r.id, r.random_seed, r.drawn_by, r.drawn_at, r.reason, r.entries, r.slots,
             iif(r.id = d.current_draw, 1, 0)
      from day_draw r
      join day_division d on d.id = r.division_id
      where r.division_id = :d_id
      order by r.id desc
      into :draw_id, :random_seed, :drawn_by, :drawn_at, :reason, :entries, :slots, :current_draw
  do
    suspend;
end^

/* The current draw's slots by position; a bye has ENTRY_ID 0 and no name. */
create or alter procedure adm_day_slot_list (division_id double precision)
returns (
  "POSITION" integer,
  entry_id integer,
  seed smallint,
  a_name varchar(50),
  center_name varchar(50),
  out_state smallint)
as
  declare variable d_id integer;
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  for select s."POSITION", s.entry_id, s.seed, a.a_name, c.center_name, e.out_state
      from day_slot s
      left join applied_athlete_data a on a.id = s.entry_id
      left join registed_center c on c.id = a.school_id
      left join day_division_entry e on e.entry_id = s.entry_id
      where s.division_id = :d_id
      order by s."POSITION"
      into :"POSITION", :entry_id, :seed, :a_name, :center_name, :out_state
  do
  begin
    out_state = coalesce(out_state, 0);
    suspend;
  end
end^

/* Every match of the competition's drawn divisions, by division (in the catalogue's
   order), round and index. EST_START "yyyy-MM-dd hh:mm"; WALKOVER_ENTRY the entry
   that loses the match by walkover. */
create or alter procedure adm_day_match_list (compet_id double precision)
returns (
  match_id integer,
  division_id integer,
  round_no smallint,
  idx integer,
  top_src integer,
  bottom_src integer,
  bye smallint,
  bronze smallint,
  units integer,
  match_no integer,
  court_id integer,
  court_seq integer,
  est_start varchar(16),
  walkover_entry integer)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select m.id, m.division_id, m.round_no, m.idx, m.top_src, m.bottom_src, m.bye, m.bronze, m.units,
             m.match_no, m.court_id, m.court_seq, day_time_text(m.est_start), m.walkover_entry
      from day_match m
      join day_division d on d.id = m.division_id
      join applied_jongmok j on j.id = d.jongmok_id
      join applied_kind k on k.id = d.category_id
      left join athlete_weight w on w.id = d.a_weight
      where m.compet_id = :c_id
      order by j.order_idx, j.id, k.order_idx, k.id, w.col_id, w.id, m.division_id, m.round_no, m.idx
      into :match_id, :division_id, :round_no, :idx, :top_src, :bottom_src, :bye, :bronze, :units,
           :match_no, :court_id, :court_seq, :est_start, :walkover_entry
  do
    suspend;
end^

/* The competition's courts from NAMES, one name per line in their order (empty
   lines aside): the first courts keep their ids under the new names, more are
   added, the ones beyond are removed (their divisions and matches lose the court). */
create or alter procedure adm_day_courts_save (compet_id double precision, names varchar(8191))
as
  declare variable c_id integer;
  declare variable line varchar(8191);
  declare variable n integer = 0;
  declare variable court_id integer;
  declare variable before_text varchar(4000);
  declare variable after_text varchar(4000);
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  if (not exists(select 1 from competitions c where c.id = :c_id)) then
    exception e_record_missing using ('대회');
  if (names is null) then
    exception e_value_required using ('코트 이름');
  before_text = (select list(x.court_name, ', ')
                 from (select c.court_name from day_court c where c.compet_id = :c_id order by c.order_idx) x);
  for select p.piece from day_pieces(replace(:names, ascii_char(13), ''), ascii_char(10)) p
      order by p.number
      into :line
  do
  begin
    if (line <> '') then
    begin
      line = quelvo_nfc(line);
      execute procedure check_name('코트 이름', :line, 30);
      n = n + 1;
      court_id = null;
      select c.id from day_court c where c.compet_id = :c_id and c.order_idx = :n into :court_id;
      if (court_id is null) then
        insert into day_court (compet_id, court_name, order_idx) values (:c_id, :line, :n);
      else
        update day_court c set c.court_name = :line where c.id = :court_id;
    end
  end
  for select c.id from day_court c where c.compet_id = :c_id and c.order_idx > :n into :court_id
  do
  begin
    update day_division d set d.court_id = null where d.court_id = :court_id;
    update day_match m set m.court_id = null where m.court_id = :court_id;
    delete from day_court c where c.id = :court_id;
  end
  if (exists(select 1 from day_court c where c.compet_id = :c_id
             group by c.court_name having count(*) > 1)) then
    exception e_day_court_repeated;
  after_text = (select list(x.court_name, ', ')
                from (select c.court_name from day_court c where c.compet_id = :c_id order by c.order_idx) x);
  execute procedure audit_write('ADM_DAY_COURTS_SAVE', '대회 ' || :c_id, audit_change(:before_text, :after_text));
end^

/* The competition's courts in order. */
create or alter procedure adm_day_court_list (compet_id double precision)
returns (id integer, court_name varchar(30), order_idx integer)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select c.id, c.court_name, c.order_idx from day_court c
      where c.compet_id = :c_id
      order by c.order_idx
      into :id, :court_name, :order_idx
  do
    suspend;
end^

/* Saves the competition day's settings: DAYS one line a day, "yyyy-MM-dd hh:mm
   hh:mm" (date, start, end; empty lines aside), REST_MATCHES 0..50, WEIGH_IN_END
   "yyyy-MM-dd hh:mm" or empty for none. */
create or alter procedure adm_day_settings_save (compet_id double precision, days varchar(8191),
                                                 rest_matches double precision, weigh_in_end varchar(1000))
as
  declare variable c_id integer;
  declare variable rest_count integer;
  declare variable deadline timestamp;
  declare variable line varchar(8191);
  declare variable day_start timestamp;
  declare variable day_end timestamp;
  declare variable stored varchar(4000) = '';
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  rest_count = whole_number('최소 휴식 경기 수', :rest_matches, 0, 50);
  if (not exists(select 1 from competitions c where c.id = :c_id)) then
    exception e_record_missing using ('대회');
  execute procedure day_time_value('계체 마감 시각', nullif(:weigh_in_end, '')) returning_values :deadline;
  for select p.piece from day_pieces(replace(coalesce(:days, ''), ascii_char(13), ''), ascii_char(10)) p
      order by p.number
      into :line
  do
  begin
    if (line <> '') then
    begin
      if (line not similar to '[0-9]{4}\-[0-9]{2}\-[0-9]{2} [0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}' escape '\') then
        exception e_day_days_form;
      execute procedure day_time_value('경기일', substring(:line from 1 for 16)) returning_values :day_start;
      execute procedure day_time_value('경기일', substring(:line from 1 for 11) || substring(:line from 18 for 5))
        returning_values :day_end;
      if (day_end <= day_start) then
        exception e_day_days_order;
      if (char_length(stored) + char_length(line) + 1 > 4000) then
        exception e_text_too_long using ('경기일', 4000);
      stored = stored || iif(stored = '', cast('' as varchar(1)), ascii_char(10)) || line;
    end
  end
  before_text = (select '경기일=' || replace(s.days, ascii_char(10), '; ') || ', 최소 휴식=' || s.rest_matches
                        || ', 계체 마감=' || coalesce(day_time_text(s.weigh_in_end), '없음')
                 from day_settings s where s.compet_id = :c_id);
  update or insert into day_settings (compet_id, days, rest_matches, weigh_in_end)
    values (:c_id, :stored, :rest_count, :deadline)
    matching (compet_id);
  execute procedure audit_write('ADM_DAY_SETTINGS_SAVE', '대회 ' || :c_id,
                                audit_change(:before_text,
                                             '경기일=' || replace(:stored, ascii_char(10), '; ') || ', 최소 휴식='
                                             || :rest_count || ', 계체 마감='
                                             || coalesce(day_time_text(:deadline), '없음')));
end^

/* The competition day's settings, one row: DAYS as saved ('' when none),
   REST_MATCHES (2 when not saved), WEIGH_IN_END "yyyy-MM-dd hh:mm" or NULL. */
create or alter procedure adm_day_settings (compet_id double precision)
returns (days varchar(4000), rest_matches integer, weigh_in_end varchar(16))
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  days = '';
  rest_matches = 2;
  weigh_in_end = null;
  select s.days, s.rest_matches, day_time_text(s.weigh_in_end) from day_settings s where s.compet_id = :c_id
    into :days, :rest_matches, :weigh_in_end;
  suspend;
end^

/* Sets the minutes a match or performance of an event takes (1..60). */
create or alter procedure adm_day_event_minutes_set (jongmok_id double precision, minutes double precision)
as
  declare variable j_id integer;
  declare variable new_minutes integer;
  declare variable old_minutes integer;
begin
  execute procedure association_required;
  j_id = whole_number('종목', :jongmok_id, 0, 2147483647);
  new_minutes = whole_number('경기 시간(분)', :minutes, 1, 60);
  if (not exists(select 1 from applied_jongmok j where j.id = :j_id)) then
    exception e_record_missing using ('종목');
  select m.minutes from day_event_minutes m where m.jongmok_id = :j_id into :old_minutes;
  update or insert into day_event_minutes (jongmok_id, minutes) values (:j_id, :new_minutes) matching (jongmok_id);
  execute procedure audit_write('ADM_DAY_EVENT_MINUTES_SET', '종목 ' || :j_id,
                                audit_change('경기 시간=' || coalesce(:old_minutes, 3) || '분',
                                             '경기 시간=' || :new_minutes || '분'));
end^

/* Every event of the competition with its minutes per match (3 when not set). */
create or alter procedure adm_day_event_minutes (compet_id double precision)
returns (jongmok_id integer, event_name varchar(63), minutes integer)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select j.id, event_display_name(j.id), coalesce(m.minutes, 3)
      from applied_jongmok j
      left join day_event_minutes m on m.jongmok_id = j.id
      where j.compet_id = :c_id
      order by j.order_idx, j.id
      into :jongmok_id, :event_name, :minutes
  do
    suspend;
end^

/* Saves a division's place in the schedule: its court (0: none) and order there,
   and for every match of it that is played (no bye) one line of MATCHES, "ROUND
   IDX MATCH_NO COURT_SEQ yyyy-MM-dd hh:mm", each exactly once. */
create or alter procedure adm_day_schedule_save (division_id double precision, court_id double precision,
                                                 court_order double precision, matches varchar(8191))
as
  declare variable d_id integer;
  declare variable new_court integer;
  declare variable new_order integer;
  declare variable c_id integer;
  declare variable line varchar(8191);
  declare variable word varchar(30);
  declare variable words integer;
  declare variable r integer;
  declare variable i integer;
  declare variable match_no integer;
  declare variable court_seq integer;
  declare variable start_at timestamp;
  declare variable n integer = 0;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  new_court = whole_number('코트', coalesce(:court_id, 0), 0, 2147483647);
  new_order = whole_number('코트 순서', :court_order, 0, 2147483647);
  select d.compet_id from day_division d where d.id = :d_id into :c_id;
  if (c_id is null) then
    exception e_record_missing using ('구분');
  execute procedure day_competition_closed(:c_id);
  if (new_court <> 0 and not exists(select 1 from day_court c where c.id = :new_court and c.compet_id = :c_id)) then
    exception e_record_missing using ('코트');
  before_text = day_division_audit_text(:d_id) || ', 경기 번호='
                || coalesce((select min(m.match_no) || '~' || max(m.match_no) from day_match m
                             where m.division_id = :d_id), '없음');
  update day_division d set d.court_id = nullif(:new_court, 0), d.court_order = :new_order where d.id = :d_id;
  update day_match m set m.match_no = null, m.court_id = null, m.court_seq = null, m.est_start = null
    where m.division_id = :d_id;
  for select p.piece from day_pieces(replace(coalesce(:matches, ''), ascii_char(13), ''), ascii_char(10)) p
      order by p.number
      into :line
  do
  begin
    if (line <> '') then
    begin
      if (line not similar to '[0-9]{1,3} [0-9]{1,6} [0-9]{1,6} [0-9]{1,6} [0-9]{4}\-[0-9]{2}\-[0-9]{2} [0-9]{2}:[0-9]{2}'
                  escape '\') then
        exception e_day_schedule_form;
      for select p.number, p.piece from day_pieces(:line, ' ') p where p.number <= 4 into :words, :word
      do
      begin
        if (words = 1) then
          r = cast(word as integer);
        else if (words = 2) then
          i = cast(word as integer);
        else if (words = 3) then
          match_no = cast(word as integer);
        else
          court_seq = cast(word as integer);
      end
      execute procedure day_time_value('경기 시작 시각', right(:line, 16)) returning_values :start_at;
      if (match_no = 0) then
        exception e_day_schedule_form;
      update day_match m
        set m.match_no = :match_no, m.court_id = nullif(:new_court, 0), m.court_seq = :court_seq,
            m.est_start = :start_at
        where m.division_id = :d_id and m.round_no = :r and m.idx = :i and m.bye = 0 and m.match_no is null;
      if (row_count = 0) then
      begin
        if (exists(select 1 from day_match m
                   where m.division_id = :d_id and m.round_no = :r and m.idx = :i and m.bye = 0)) then
          exception e_day_schedule_repeated;
        exception e_day_schedule_match;
      end
      n = n + 1;
    end
  end
  if (exists(select 1 from day_match m where m.division_id = :d_id and m.bye = 0 and m.match_no is null)) then
    exception e_day_schedule_missing;
  execute procedure audit_write('ADM_DAY_SCHEDULE_SAVE', '구분 ' || :d_id,
                                audit_change(:before_text,
                                             day_division_audit_text(:d_id) || ', 경기 번호='
                                             || coalesce((select min(m.match_no) || '~' || max(m.match_no)
                                                          from day_match m where m.division_id = :d_id), '없음')));
end^

/* The bound center's athletes in the published divisions of the competition, each
   in the division where it is drawn: its first match to fight (after a bye, the
   next round's), that match's court and time, and the opponent when known (in
   round 1, or after a bye against a bye's entrant). BYE 1: its first pairing is a
   bye. OUT_STATE: out of the weigh-in. Unbound: refused. */
create or alter procedure day_center_draw (compet_id double precision)
returns (
  division_id integer,
  entry_id integer,
  a_name varchar(50),
  event_name varchar(63),
  category_name varchar(50),
  weight_name varchar(10),
  first_match_no integer,
  court_name varchar(30),
  est_start varchar(16),
  opponent_name varchar(50),
  opponent_center varchar(50),
  bye smallint,
  format smallint,
  out_state smallint,
  w_desc varchar(15),
  draw_order integer)
as
  declare variable center integer;
  declare variable c_id integer;
  declare variable own_division integer;
  declare variable state smallint;
  declare variable j_id integer;
  declare variable k_id integer;
  declare variable w_id integer;
  declare variable pos integer;
  declare variable r integer;
  declare variable i integer;
  declare variable match_id integer;
  declare variable match_bye smallint;
  declare variable court_id integer;
  declare variable start_at timestamp;
  declare variable opponent integer;
  declare variable other_pos integer;
  declare variable feeder_bye smallint;
begin
  execute procedure session_center_required returning_values :center;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select e.entry_id, e.division_id, e.out_state from day_division_entry e
      where e.center_id = :center and e.compet_id = :c_id
      plan sort (e index (ix_day_division_entry_center))
      order by e.division_id, e.entry_id
      into :entry_id, :own_division, :out_state
  do
  begin
    division_id = day_drawn_division(:own_division);
    state = null;
    select d.state, d.format, d.jongmok_id, d.category_id, d.a_weight from day_division d where d.id = :division_id
      into :state, :format, :j_id, :k_id, :w_id;
    if (state = 2) then
    begin
      a_name = null;
      select a.a_name from applied_athlete_data a
        where a.school_id = :center and a.id = :entry_id
        plan (a index (ix_applied_athlete_center))
        into :a_name;
      event_name = event_display_name(:j_id);
      category_name = category_display_name(:k_id);
      weight_name = null;
      w_desc = null;
      select w.w_name, w.w_desc from athlete_weight w where w.id = :w_id into :weight_name, :w_desc;
      first_match_no = null;
      court_name = null;
      est_start = null;
      opponent_name = null;
      opponent_center = null;
      bye = 0;
      pos = null;
      select s."POSITION" from day_slot s where s.entry_id = :entry_id and s.division_id = :division_id into :pos;
      /* In a performance order, the place in it (1, 2, ...). */
      draw_order = iif(format = 2 and pos is not null, pos + 1, null);
      match_id = null;
      opponent = null;
      if (pos is not null and format = 1) then
      begin
        r = 1;
        i = pos / 2;
        select m.id, m.bye from day_match m where m.division_id = :division_id and m.round_no = 1 and m.idx = :i
          into :match_id, :match_bye;
        if (match_id is not null and match_bye = 0) then
          select s.entry_id from day_slot s
            where s.division_id = :division_id and s."POSITION" = bin_xor(:pos, 1)
            into :opponent;
        else if (match_id is not null) then
        begin
          bye = 1;
          match_id = null;
          select m.id from day_match m where m.division_id = :division_id and m.round_no = 2 and m.idx = :i / 2
            into :match_id;
          other_pos = 2 * bin_xor(:i, 1);
          select count(*) from day_slot s
            where s.division_id = :division_id and s."POSITION" in (:other_pos, :other_pos + 1) and s.entry_id = 0
            into :feeder_bye;
          if (feeder_bye > 0) then
            select s.entry_id from day_slot s
              where s.division_id = :division_id and s."POSITION" in (:other_pos, :other_pos + 1)
                and s.entry_id <> 0
              into :opponent;
        end
      end
      else if (pos is not null) then
        select m.id from day_match m where m.division_id = :division_id and m.round_no = 1 and m.idx = 0
          into :match_id;
      if (match_id is not null) then
      begin
        select m.match_no, m.court_id, m.est_start from day_match m where m.id = :match_id
          into :first_match_no, :court_id, :start_at;
        court_name = (select c.court_name from day_court c where c.id = :court_id);
        est_start = day_time_text(:start_at);
      end
      if (opponent is not null) then
        select a.a_name, c.center_name from applied_athlete_data a
          left join registed_center c on c.id = a.school_id
          where a.id = :opponent
          into :opponent_name, :opponent_center;
      suspend;
    end
  end
end^

/* The slots of a published division in which the bound center has an entry, by
   position: the entrant's name and center (none for a bye, BYE 1), seed, out of
   the weigh-in, and OWN 1 for the center's own entries. Nothing for any other
   division; unbound: refused. */
create or alter procedure day_center_bracket (division_id double precision)
returns (
  "POSITION" integer,
  a_name varchar(50),
  center_name varchar(50),
  seed smallint,
  out_state smallint,
  bye smallint,
  own smallint)
as
  declare variable center integer;
  declare variable d_id integer;
  declare variable entry_id integer;
  declare variable entry_center integer;
begin
  execute procedure session_center_required returning_values :center;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  if (not day_center_sees(:center, :d_id)) then
    exit;
  for select s."POSITION", s.entry_id, s.seed from day_slot s
      where s.division_id = :d_id
      order by s."POSITION"
      into :"POSITION", :entry_id, :seed
  do
  begin
    a_name = null;
    center_name = null;
    entry_center = null;
    out_state = 0;
    bye = iif(entry_id = 0, 1, 0);
    if (entry_id <> 0) then
    begin
      select a.a_name, a.school_id, c.center_name from applied_athlete_data a
        left join registed_center c on c.id = a.school_id
        where a.id = :entry_id
        into :a_name, :entry_center, :center_name;
      select e.out_state from day_division_entry e where e.entry_id = :entry_id into :out_state;
    end
    own = iif(entry_center = center, 1, 0);
    suspend;
  end
end^

/* The matches of a published division in which the bound center has an entry:
   round, index, number, bronze match, bye, units, court and time. Nothing for any
   other division; unbound: refused. */
create or alter procedure day_center_bracket_matches (division_id double precision)
returns (
  round_no smallint,
  idx integer,
  match_no integer,
  bronze smallint,
  bye smallint,
  units integer,
  court_name varchar(30),
  est_start varchar(16))
as
  declare variable center integer;
  declare variable d_id integer;
begin
  execute procedure session_center_required returning_values :center;
  d_id = whole_number('구분', :division_id, 0, 2147483647);
  if (not day_center_sees(:center, :d_id)) then
    exit;
  for select m.round_no, m.idx, m.match_no, m.bronze, m.bye, m.units, c.court_name, day_time_text(m.est_start)
      from day_match m
      left join day_court c on c.id = m.court_id
      where m.division_id = :d_id
      order by m.round_no, m.idx
      into :round_no, :idx, :match_no, :bronze, :bye, :units, :court_name, :est_start
  do
    suspend;
end^

set term ; ^

grant execute on function day_time_text to procedure day_time_value;
grant usage on exception e_day_time_form to procedure day_time_value;
grant usage on exception e_day_weight_form to procedure day_weight_value;
grant usage on exception e_day_weight_range to procedure day_weight_value;
grant select on competitions to procedure day_competition_closed;
grant usage on exception e_record_missing to procedure day_competition_closed;
grant usage on exception e_day_competition_not_closed to procedure day_competition_closed;
grant select on association_account to function day_login;
grant select on day_division to function day_drawn_division;
grant select on day_division to procedure day_division_members;
grant select on day_division_entry to procedure day_division_members;
grant select on day_division to function day_division_audit_text;
grant select, insert, update on day_match to procedure day_match_put;
grant select, update on day_match to procedure day_walkovers_apply;
grant select on day_division to procedure day_walkovers_apply;
grant select on day_slot to procedure day_walkovers_apply;
grant select on day_division_entry to procedure day_walkovers_apply;
grant select on day_division to procedure day_matches_build;
grant select on day_slot to procedure day_matches_build;
grant select, delete on day_match to procedure day_matches_build;
grant usage on sequence day_match_build to procedure day_matches_build;
grant execute on procedure day_match_put to procedure day_matches_build;
grant execute on procedure day_walkovers_apply to procedure day_matches_build;
grant select on day_division to function day_center_sees;
grant select on day_division_entry to function day_center_sees;

grant execute on procedure association_required to procedure adm_day_divisions_make;
grant execute on function whole_number to procedure adm_day_divisions_make;
grant execute on procedure day_competition_closed to procedure adm_day_divisions_make;
grant execute on function audit_change to procedure adm_day_divisions_make;
grant execute on procedure audit_write to procedure adm_day_divisions_make;
grant select on applied_athlete_data to procedure adm_day_divisions_make;
grant select on applied_jongmok to procedure adm_day_divisions_make;
grant select, insert, update, delete on day_division to procedure adm_day_divisions_make;
grant select, insert, update, delete on day_division_entry to procedure adm_day_divisions_make;

grant execute on procedure association_required to procedure adm_day_division_list;
grant execute on function whole_number to procedure adm_day_division_list;
grant execute on function event_display_name to procedure adm_day_division_list;
grant execute on function category_display_name to procedure adm_day_division_list;
grant execute on procedure day_division_members to procedure adm_day_division_list;
grant select on day_division to procedure adm_day_division_list;
grant select on day_division_entry to procedure adm_day_division_list;
grant select on day_draw to procedure adm_day_division_list;
grant select on applied_jongmok to procedure adm_day_division_list;
grant select on applied_kind to procedure adm_day_division_list;
grant select on athlete_weight to procedure adm_day_division_list;
grant select on registed_center to procedure adm_day_division_list;

grant execute on procedure association_required to procedure adm_day_division_entries;
grant execute on function whole_number to procedure adm_day_division_entries;
grant execute on procedure day_division_members to procedure adm_day_division_entries;
grant execute on function day_weight_text to procedure adm_day_division_entries;
grant select on applied_athlete_data to procedure adm_day_division_entries;
grant select on registed_center to procedure adm_day_division_entries;
grant select on day_weigh_in to procedure adm_day_division_entries;

grant execute on procedure association_required to procedure adm_day_division_set;
grant execute on function whole_number to procedure adm_day_division_set;
grant execute on procedure day_competition_closed to procedure adm_day_division_set;
grant execute on function day_division_audit_text to procedure adm_day_division_set;
grant execute on procedure day_matches_build to procedure adm_day_division_set;
grant execute on function audit_change to procedure adm_day_division_set;
grant execute on procedure audit_write to procedure adm_day_division_set;
grant select, update on day_division to procedure adm_day_division_set;
grant select on day_division_entry to procedure adm_day_division_set;
grant select on applied_jongmok to procedure adm_day_division_set;
grant select, delete on day_match to procedure adm_day_division_set;
grant select, delete on day_slot to procedure adm_day_division_set;
grant usage on exception e_record_missing to procedure adm_day_division_set;
grant usage on exception e_day_set_published to procedure adm_day_division_set;
grant usage on exception e_day_format_kyorugi to procedure adm_day_division_set;
grant usage on exception e_day_not_solo to procedure adm_day_division_set;
grant usage on exception e_day_merge_required to procedure adm_day_division_set;
grant usage on exception e_day_merge_target to procedure adm_day_division_set;
grant usage on exception e_day_merge_chain to procedure adm_day_division_set;
grant usage on exception e_day_merge_published to procedure adm_day_division_set;

grant execute on procedure association_required to procedure adm_day_seed_set;
grant execute on function whole_number to procedure adm_day_seed_set;
grant execute on procedure day_competition_closed to procedure adm_day_seed_set;
grant execute on procedure day_division_members to procedure adm_day_seed_set;
grant execute on function audit_change to procedure adm_day_seed_set;
grant execute on procedure audit_write to procedure adm_day_seed_set;
grant select on day_division to procedure adm_day_seed_set;
grant select, update on day_division_entry to procedure adm_day_seed_set;
grant usage on exception e_record_missing to procedure adm_day_seed_set;
grant usage on exception e_day_seed_published to procedure adm_day_seed_set;
grant usage on exception e_day_entry_not_in_division to procedure adm_day_seed_set;
grant usage on exception e_day_seed_taken to procedure adm_day_seed_set;

grant execute on procedure association_required to procedure adm_day_weigh_in_list;
grant execute on function whole_number to procedure adm_day_weigh_in_list;
grant execute on function day_drawn_division to procedure adm_day_weigh_in_list;
grant execute on function event_display_name to procedure adm_day_weigh_in_list;
grant execute on function category_display_name to procedure adm_day_weigh_in_list;
grant execute on function day_weight_text to procedure adm_day_weigh_in_list;
grant select on day_division_entry to procedure adm_day_weigh_in_list;
grant select on day_division to procedure adm_day_weigh_in_list;
grant select on day_weigh_in to procedure adm_day_weigh_in_list;
grant select on applied_jongmok to procedure adm_day_weigh_in_list;
grant select on applied_athlete_data to procedure adm_day_weigh_in_list;
grant select on athlete_weight to procedure adm_day_weigh_in_list;
grant select on registed_center to procedure adm_day_weigh_in_list;

grant execute on procedure association_required to procedure adm_day_weigh_in;
grant execute on function whole_number to procedure adm_day_weigh_in;
grant execute on procedure day_competition_closed to procedure adm_day_weigh_in;
grant execute on function day_drawn_division to procedure adm_day_weigh_in;
grant execute on procedure day_weight_value to procedure adm_day_weigh_in;
grant execute on procedure day_weight_limit to procedure adm_day_weigh_in;
grant execute on function day_weight_text to procedure adm_day_weigh_in;
grant execute on function day_login to procedure adm_day_weigh_in;
grant execute on procedure day_walkovers_apply to procedure adm_day_weigh_in;
grant execute on function audit_change to procedure adm_day_weigh_in;
grant execute on procedure audit_write to procedure adm_day_weigh_in;
grant select, update on day_division_entry to procedure adm_day_weigh_in;
grant select on day_division to procedure adm_day_weigh_in;
grant select on applied_jongmok to procedure adm_day_weigh_in;
grant select on athlete_weight to procedure adm_day_weigh_in;
grant select on day_settings to procedure adm_day_weigh_in;
grant select, insert on day_weigh_in to procedure adm_day_weigh_in;
grant usage on exception e_record_missing to procedure adm_day_weigh_in;
grant usage on exception e_day_weigh_in_kind to procedure adm_day_weigh_in;
grant usage on exception e_day_weigh_in_third to procedure adm_day_weigh_in;
grant usage on exception e_day_weigh_in_closed to procedure adm_day_weigh_in;
grant usage on exception e_day_weight_class to procedure adm_day_weigh_in;

grant execute on procedure association_required to procedure adm_day_draw_save;
grant execute on procedure day_pieces to procedure adm_day_draw_save;
grant execute on function whole_number to procedure adm_day_draw_save;
grant execute on procedure day_competition_closed to procedure adm_day_draw_save;
grant execute on function quelvo_nfc to procedure adm_day_draw_save;
grant execute on procedure check_name to procedure adm_day_draw_save;
grant execute on procedure day_division_members to procedure adm_day_draw_save;
grant execute on function day_login to procedure adm_day_draw_save;
grant execute on procedure day_matches_build to procedure adm_day_draw_save;
grant execute on function audit_change to procedure adm_day_draw_save;
grant execute on procedure audit_write to procedure adm_day_draw_save;
grant select, update on day_division to procedure adm_day_draw_save;
grant select, insert, delete on day_slot to procedure adm_day_draw_save;
grant select, insert on day_draw to procedure adm_day_draw_save;
grant usage on exception e_record_missing to procedure adm_day_draw_save;
grant usage on exception e_day_redraw_published to procedure adm_day_draw_save;
grant usage on exception e_day_merged_away to procedure adm_day_draw_save;
grant usage on exception e_day_random_seed to procedure adm_day_draw_save;
grant usage on exception e_day_redraw_reason to procedure adm_day_draw_save;
grant usage on exception e_day_no_entrants to procedure adm_day_draw_save;
grant usage on exception e_day_slots_form to procedure adm_day_draw_save;
grant usage on exception e_day_slots_size to procedure adm_day_draw_save;
grant usage on exception e_day_slots_foreign to procedure adm_day_draw_save;
grant usage on exception e_day_slots_repeated to procedure adm_day_draw_save;
grant usage on exception e_day_slots_missing to procedure adm_day_draw_save;
grant usage on exception e_day_slots_bye to procedure adm_day_draw_save;
grant usage on exception e_day_slots_seed to procedure adm_day_draw_save;

grant execute on procedure association_required to procedure adm_day_publish;
grant execute on function whole_number to procedure adm_day_publish;
grant execute on procedure day_competition_closed to procedure adm_day_publish;
grant execute on function audit_change to procedure adm_day_publish;
grant execute on procedure audit_write to procedure adm_day_publish;
grant select, update on day_division to procedure adm_day_publish;
grant usage on exception e_record_missing to procedure adm_day_publish;
grant usage on exception e_day_not_drawn to procedure adm_day_publish;
grant usage on exception e_day_already_published to procedure adm_day_publish;

grant execute on procedure association_required to procedure adm_day_draw_history;
grant execute on function whole_number to procedure adm_day_draw_history;
grant select on day_draw to procedure adm_day_draw_history;
grant select on day_division to procedure adm_day_draw_history;

grant execute on procedure association_required to procedure adm_day_slot_list;
grant execute on function whole_number to procedure adm_day_slot_list;
grant select on day_slot to procedure adm_day_slot_list;
grant select on day_division_entry to procedure adm_day_slot_list;
grant select on applied_athlete_data to procedure adm_day_slot_list;
grant select on registed_center to procedure adm_day_slot_list;

grant execute on procedure association_required to procedure adm_day_match_list;
grant execute on function whole_number to procedure adm_day_match_list;
grant execute on function day_time_text to procedure adm_day_match_list;
grant select on day_match to procedure adm_day_match_list;
grant select on day_division to procedure adm_day_match_list;
grant select on applied_jongmok to procedure adm_day_match_list;
grant select on applied_kind to procedure adm_day_match_list;
grant select on athlete_weight to procedure adm_day_match_list;

grant execute on procedure association_required to procedure adm_day_courts_save;
grant execute on procedure day_pieces to procedure adm_day_courts_save;
grant execute on function whole_number to procedure adm_day_courts_save;
grant execute on function quelvo_nfc to procedure adm_day_courts_save;
grant execute on procedure check_name to procedure adm_day_courts_save;
grant execute on function audit_change to procedure adm_day_courts_save;
grant execute on procedure audit_write to procedure adm_day_courts_save;
grant select on competitions to procedure adm_day_courts_save;
grant select, insert, update, delete on day_court to procedure adm_day_courts_save;
grant select, update on day_division to procedure adm_day_courts_save;
grant select, update on day_match to procedure adm_day_courts_save;
grant usage on exception e_record_missing to procedure adm_day_courts_save;
grant usage on exception e_value_required to procedure adm_day_courts_save;
grant usage on exception e_day_court_repeated to procedure adm_day_courts_save;

grant execute on procedure association_required to procedure adm_day_court_list;
grant execute on function whole_number to procedure adm_day_court_list;
grant select on day_court to procedure adm_day_court_list;

grant execute on procedure association_required to procedure adm_day_settings_save;
grant execute on procedure day_pieces to procedure adm_day_settings_save;
grant execute on function whole_number to procedure adm_day_settings_save;
grant execute on procedure day_time_value to procedure adm_day_settings_save;
grant execute on function day_time_text to procedure adm_day_settings_save;
grant execute on function audit_change to procedure adm_day_settings_save;
grant execute on procedure audit_write to procedure adm_day_settings_save;
grant select on competitions to procedure adm_day_settings_save;
grant select, insert, update on day_settings to procedure adm_day_settings_save;
grant usage on exception e_record_missing to procedure adm_day_settings_save;
grant usage on exception e_text_too_long to procedure adm_day_settings_save;
grant usage on exception e_day_days_form to procedure adm_day_settings_save;
grant usage on exception e_day_days_order to procedure adm_day_settings_save;

grant execute on procedure association_required to procedure adm_day_settings;
grant execute on function whole_number to procedure adm_day_settings;
grant execute on function day_time_text to procedure adm_day_settings;
grant select on day_settings to procedure adm_day_settings;

grant execute on procedure association_required to procedure adm_day_event_minutes_set;
grant execute on function whole_number to procedure adm_day_event_minutes_set;
grant execute on function audit_change to procedure adm_day_event_minutes_set;
grant execute on procedure audit_write to procedure adm_day_event_minutes_set;
grant select on applied_jongmok to procedure adm_day_event_minutes_set;
grant select, insert, update on day_event_minutes to procedure adm_day_event_minutes_set;
grant usage on exception e_record_missing to procedure adm_day_event_minutes_set;

grant execute on procedure association_required to procedure adm_day_event_minutes;
grant execute on function whole_number to procedure adm_day_event_minutes;
grant execute on function event_display_name to procedure adm_day_event_minutes;
grant select on applied_jongmok to procedure adm_day_event_minutes;
grant select on day_event_minutes to procedure adm_day_event_minutes;

grant execute on procedure association_required to procedure adm_day_schedule_save;
grant execute on procedure day_pieces to procedure adm_day_schedule_save;
grant execute on function whole_number to procedure adm_day_schedule_save;
grant execute on procedure day_competition_closed to procedure adm_day_schedule_save;
grant execute on function day_division_audit_text to procedure adm_day_schedule_save;
grant execute on procedure day_time_value to procedure adm_day_schedule_save;
grant execute on function audit_change to procedure adm_day_schedule_save;
grant execute on procedure audit_write to procedure adm_day_schedule_save;
grant select, update on day_division to procedure adm_day_schedule_save;
grant select, update on day_match to procedure adm_day_schedule_save;
grant select on day_court to procedure adm_day_schedule_save;
grant usage on exception e_record_missing to procedure adm_day_schedule_save;
grant usage on exception e_day_schedule_form to procedure adm_day_schedule_save;
grant usage on exception e_day_schedule_match to procedure adm_day_schedule_save;
grant usage on exception e_day_schedule_repeated to procedure adm_day_schedule_save;
grant usage on exception e_day_schedule_missing to procedure adm_day_schedule_save;

grant execute on procedure session_center_required to procedure day_center_draw;
grant execute on function whole_number to procedure day_center_draw;
grant execute on function day_drawn_division to procedure day_center_draw;
grant execute on function event_display_name to procedure day_center_draw;
grant execute on function category_display_name to procedure day_center_draw;
grant execute on function day_time_text to procedure day_center_draw;
grant select on day_division_entry to procedure day_center_draw;
grant select on day_division to procedure day_center_draw;
grant select on day_slot to procedure day_center_draw;
grant select on day_match to procedure day_center_draw;
grant select on day_court to procedure day_center_draw;
grant select on applied_athlete_data to procedure day_center_draw;
grant select on athlete_weight to procedure day_center_draw;
grant select on registed_center to procedure day_center_draw;

grant execute on procedure session_center_required to procedure day_center_bracket;
grant execute on function whole_number to procedure day_center_bracket;
grant execute on function day_center_sees to procedure day_center_bracket;
grant select on day_slot to procedure day_center_bracket;
grant select on day_division_entry to procedure day_center_bracket;
grant select on applied_athlete_data to procedure day_center_bracket;
grant select on registed_center to procedure day_center_bracket;

grant execute on procedure session_center_required to procedure day_center_bracket_matches;
grant execute on function whole_number to procedure day_center_bracket_matches;
grant execute on function day_center_sees to procedure day_center_bracket_matches;
grant execute on function day_time_text to procedure day_center_bracket_matches;
grant select on day_match to procedure day_center_bracket_matches;
grant select on day_court to procedure day_center_bracket_matches;
commit;
