/* A center sees and changes only its own entries and members.

   The tables are APPLIED_ATHLETE_DATA and APPLIED_ATHLETE_TEAM_DATA (10-schema.sql).
   The client's fixed statements name APPLIED_ATHLETE and APPLIED_ATHLETE_TEAM, and
   those are the views below, over one table each and so updatable: they show an
   attachment only the rows of the center it is bound to (SESSION_CENTER, from
   CENTER_BINDING), and the database owner every row. A statement about another
   center's rows therefore finds nothing: it lists nothing, counts 0, and updates
   or deletes nothing. (Firebird allows no CHECK OPTION on a view with a subquery;
   the triggers below do that job, with a sentence the director can read.)

   Writes, through the views or the procedures, reach the tables' triggers, which
   for anyone but the owner keep an entry whole: the writer is bound, the entry is
   the bound center's (SCHOOL_ID and DIRECTOR_ID), a new entry is unpaid, its
   competition takes entries (IS_ACTIVE 2 or more) before and after the change,
   the event belongs to the competition, the category to the event and the weight
   class to the category (0 where the category has none), and A_GUID is 17 digits.
   A member belongs to a pair or team entry of the bound center in the same
   competition, and keeps its entry and competition. The values themselves are
   kept whole too: names composed (NFC, QUELVO_NFC), showing something, and
   without control, format or noncharacter code points (CHECK_NAME), resident numbers of ASCII digits (none for pair and team entries), school
   years 0 to 14, real dates, and a fee and head count that the fee rules give for
   the entry's category, the competition's discount and its member rows (CHECK_ENTRY_FEE).
   Each refusal is one exception with one sentence, and undoes the statement. The
   owner's tools are not checked. The association (a connection bound to it,
   SESSION_ASSOCIATION) changes, through its procedures of 60-admin.sql, an entry's
   paid state, and its fee and head count with a fee its rules give; nothing else.

   The procedures read the tables directly, with the same rule: a list for another
   center lists nothing, a delete by another center's key deletes nothing.
   The fees stay the client's to compute; the server accepts only fees the rules
   can give. The write procedures take their values in wider types than the
   columns, so that a text too long, a number out of range or a fraction for a
   whole number is refused with a sentence rather than cut, rounded or refused in
   the engine's words. */

create or alter view applied_athlete (
  id, compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date, a_payed, a_idx,
  school_id, director_id, att_price, a_guid, athlete_cnt)
as
  select a.id, a.compet_id, a.jongmok_id, a.category_id, a.a_weight, a.a_name, a.a_jumin, a.a_year,
         a.reg_date, a.a_payed, a.a_idx, a.school_id, a.director_id, a.att_price, a.a_guid, a.athlete_cnt
  from applied_athlete_data a
  -- The subqueries do not depend on the row: the engine evaluates them once per statement.
  where a.school_id = (select b.center_id from center_binding b
                        where b.attachment_id = current_connection and b.ended = 0)
     or current_user = 'SYSDBA' or current_role = 'RDB$ADMIN'
     or current_user = (select trim(r.rdb$owner_name) from rdb$relations r
                         where r.rdb$relation_name = 'RDB$DATABASE');

create or alter view applied_athlete_team (id, athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
as
  select t.id, t.athlete_guid, t.a_name, t.a_jumin, t.a_year, t.athlete_id, t.compet_id
  from applied_athlete_team_data t
  where exists (select 1 from applied_athlete_data a
                where a.a_guid = t.athlete_guid
                  and a.school_id = (select b.center_id from center_binding b
                                      where b.attachment_id = current_connection and b.ended = 0))
     or current_user = 'SYSDBA' or current_role = 'RDB$ADMIN'
     or current_user = (select trim(r.rdb$owner_name) from rdb$relations r
                         where r.rdb$relation_name = 'RDB$DATABASE');

set term ^ ;

/* The competition takes entries. */
create or alter procedure check_competition_open (compet_id integer)
as
begin
  if (coalesce((select c.is_active from competitions c where c.id = :compet_id), 0) < 2) then
    exception e_competition_closed;
end^

/* Event, category and weight class fit the competition and each other. */
create or alter procedure check_entry_catalog (compet_id integer, jongmok_id integer, category_id integer,
                                               a_weight integer)
as
begin
  if (not exists(select 1 from applied_jongmok j where j.id = :jongmok_id and j.compet_id = :compet_id)) then
    exception e_event_not_in_competition;
  if (not exists(select 1 from applied_kind k where k.id = :category_id and k.jongmok_id = :jongmok_id)) then
    exception e_category_not_in_event;
  if (exists(select 1 from athlete_weight w where w.category_id = :category_id)) then
  begin
    if (not exists(select 1 from athlete_weight w where w.id = :a_weight and w.category_id = :category_id)) then
      exception e_weight_not_in_category;
  end
  else if (a_weight is distinct from 0) then
    exception e_weight_not_in_category;
end^

/* A resident number as stored: ASCII digits only, or none. Its length is the
   client's question to ask, not the server's to refuse. */
create or alter procedure check_jumin (a_jumin varchar(14))
as
begin
  if (a_jumin is null) then
    exception e_value_required using ('주민번호');
  if (a_jumin not similar to '[0-9]*') then
    exception e_jumin_digits;
end^

/* School years: 0 none, 1-6 elementary, 7-9 middle, 10-12 high, 13 university, 14 adult. */
create or alter procedure check_school_year (a_year integer)
as
begin
  if (a_year is null or a_year < 0 or a_year > 14) then
    exception e_school_year;
end^

/* The values of an entry (SINGLE_GROUP: the event's form). */
create or alter procedure check_entry_values (a_name varchar(50), a_jumin varchar(14), a_year integer,
                                              single_group integer)
as
begin
  execute procedure check_name('이름', :a_name, 50);
  execute procedure check_jumin(:a_jumin);
  if (single_group >= 2 and a_jumin <> '') then
    exception e_jumin_team;
  execute procedure check_school_year(:a_year);
end^

/* A fee and head count the fee rules can give: an individual entry counts 1 and
   costs its category's fee P, or P less the competition's discount D (D > 0; the
   discount rule, for an athlete entered more than once). A pair or team entry
   counts 1 at P (as made or edited), or, after a member change, its member rows R
   at R x P when its event charges per person (C_METHODE 1) and P otherwise (a
   team without members so counts 0). Amounts match to the won. */
create or alter procedure check_entry_fee (compet_id integer, jongmok_id integer, category_id integer,
                                           a_guid varchar(17), att_price double precision,
                                           athlete_cnt integer, is_new boolean)
as
  declare variable p double precision;
  declare variable d double precision;
  declare variable m integer;
  declare variable sg integer;
  declare variable r integer;
begin
  if (att_price is null or athlete_cnt is null or athlete_cnt < 0) then
    exception e_entry_fee;
  select k.att_price from applied_kind k where k.id = :category_id into :p;
  select j.c_methode, j.single_group from applied_jongmok j where j.id = :jongmok_id into :m, :sg;
  select c.discount_price from competitions c where c.id = :compet_id into :d;
  if (athlete_cnt = 1 and abs(att_price - p) < 0.5) then
    exit;
  if (sg = 1) then
  begin
    if (athlete_cnt = 1 and d > 0 and abs(att_price - (p - d)) < 0.5) then
      exit;
    exception e_entry_fee;
  end
  if (is_new) then
    exception e_entry_fee;
  select count(*) from applied_athlete_team_data t where t.athlete_guid = :a_guid into :r;
  if (athlete_cnt = r and abs(att_price - iif(m = 1, r * p, p)) < 0.5) then
    exit;
  exception e_entry_fee;
end^

create or alter trigger applied_athlete_data_bi for applied_athlete_data
active before insert position 0
as
  declare variable center integer;
begin
  if (session_is_owner()) then
    exit;
  execute procedure session_center_required returning_values :center;
  new.a_name = quelvo_nfc(new.a_name);
  if (new.school_id is distinct from center or new.director_id is distinct from center) then
    exception e_entry_other_center;
  if (new.a_payed is distinct from 0) then
    exception e_entry_paid;
  if (new.a_guid is null or new.a_guid not similar to '[0-9]{17}') then
    exception e_entry_key_malformed;
  execute procedure check_competition_open(new.compet_id);
  execute procedure check_entry_catalog(new.compet_id, new.jongmok_id, new.category_id, new.a_weight);
  execute procedure check_entry_values(new.a_name, new.a_jumin, new.a_year,
    (select j.single_group from applied_jongmok j where j.id = new.jongmok_id));
  execute procedure check_date_text('등록일자', new.reg_date);
  if (new.a_idx is null) then
    exception e_value_required using ('순번');
  execute procedure check_entry_fee(new.compet_id, new.jongmok_id, new.category_id, new.a_guid,
                                    new.att_price, new.athlete_cnt, true);
end^

create or alter trigger applied_athlete_data_bu for applied_athlete_data
active before update position 0
as
  declare variable center integer;
begin
  if (session_is_owner()) then
    exit;
  if (session_association() = 1) then
  begin
    if (new.compet_id is distinct from old.compet_id or new.jongmok_id is distinct from old.jongmok_id
        or new.category_id is distinct from old.category_id or new.a_weight is distinct from old.a_weight
        or new.a_name is distinct from old.a_name or new.a_jumin is distinct from old.a_jumin
        or new.a_year is distinct from old.a_year or new.reg_date is distinct from old.reg_date
        or new.a_idx is distinct from old.a_idx or new.school_id is distinct from old.school_id
        or new.director_id is distinct from old.director_id or new.a_guid is distinct from old.a_guid) then
      exception e_entry_association;
    if (new.a_payed is null or new.a_payed not in (0, 1)) then
      exception e_number_range using ('납부 상태');
    if (new.att_price is distinct from old.att_price or new.athlete_cnt is distinct from old.athlete_cnt) then
      execute procedure check_entry_fee(new.compet_id, new.jongmok_id, new.category_id, new.a_guid,
                                        new.att_price, new.athlete_cnt, false);
    exit;
  end
  execute procedure session_center_required returning_values :center;
  new.a_name = quelvo_nfc(new.a_name);
  if (center is distinct from old.school_id) then
    exception e_entry_other_center;
  if (new.school_id is distinct from old.school_id or new.director_id is distinct from old.director_id
      or new.a_guid is distinct from old.a_guid or new.a_payed is distinct from old.a_payed) then
    exception e_entry_fixed;
  execute procedure check_competition_open(old.compet_id);
  if (new.compet_id is distinct from old.compet_id or new.jongmok_id is distinct from old.jongmok_id
      or new.category_id is distinct from old.category_id or new.a_weight is distinct from old.a_weight) then
  begin
    execute procedure check_competition_open(new.compet_id);
    execute procedure check_entry_catalog(new.compet_id, new.jongmok_id, new.category_id, new.a_weight);
  end
  if (new.a_name is distinct from old.a_name or new.a_jumin is distinct from old.a_jumin
      or new.a_year is distinct from old.a_year or new.jongmok_id is distinct from old.jongmok_id) then
    execute procedure check_entry_values(new.a_name, new.a_jumin, new.a_year,
      (select j.single_group from applied_jongmok j where j.id = new.jongmok_id));
  if (new.att_price is distinct from old.att_price or new.athlete_cnt is distinct from old.athlete_cnt
      or new.category_id is distinct from old.category_id or new.jongmok_id is distinct from old.jongmok_id
      or new.compet_id is distinct from old.compet_id) then
    execute procedure check_entry_fee(new.compet_id, new.jongmok_id, new.category_id, new.a_guid,
                                      new.att_price, new.athlete_cnt, false);
end^

create or alter trigger applied_athlete_data_bd for applied_athlete_data
active before delete position 0
as
  declare variable center integer;
begin
  if (session_is_owner()) then
    exit;
  execute procedure session_center_required returning_values :center;
  if (center is distinct from old.school_id) then
    exception e_entry_other_center;
  execute procedure check_competition_open(old.compet_id);
  -- Money the association has taken in is its to give back: a paid entry stays.
  if (old.a_payed = 1) then
    exception e_entry_paid_withdraw;
end^

/* The entry a member row belongs to is the bound center's, a pair or team entry,
   of the member's competition, which takes entries. */
create or alter procedure check_member_entry (athlete_guid varchar(17), compet_id integer)
as
  declare variable school_id integer;
  declare variable entry_compet integer;
  declare variable single_group integer;
  declare variable center integer;
begin
  execute procedure session_center_required returning_values :center;
  select a.school_id, a.compet_id, j.single_group
    from applied_athlete_data a
    left join applied_jongmok j on j.id = a.jongmok_id
    where a.a_guid = :athlete_guid
    into :school_id, :entry_compet, :single_group;
  if (school_id is null or school_id is distinct from center) then
    exception e_member_entry_missing;
  if (coalesce(single_group, 0) < 2) then
    exception e_member_not_team;
  if (compet_id is distinct from entry_compet) then
    exception e_member_competition;
  execute procedure check_competition_open(entry_compet);
end^

/* The values of a member row: its number counts from 1. */
create or alter procedure check_member_values (a_name varchar(50), a_jumin varchar(14), a_year integer,
                                               athlete_id integer)
as
begin
  execute procedure check_name('이름', :a_name, 50);
  execute procedure check_jumin(:a_jumin);
  execute procedure check_school_year(:a_year);
  if (athlete_id is null or athlete_id < 1) then
    exception e_number_range using ('팀원 번호');
end^

create or alter trigger applied_athlete_team_data_bi for applied_athlete_team_data
active before insert position 0
as
begin
  if (session_is_owner()) then
    exit;
  new.a_name = quelvo_nfc(new.a_name);
  execute procedure check_member_entry(new.athlete_guid, new.compet_id);
  execute procedure check_member_values(new.a_name, new.a_jumin, new.a_year, new.athlete_id);
end^

create or alter trigger applied_athlete_team_data_bu for applied_athlete_team_data
active before update position 0
as
begin
  if (session_is_owner()) then
    exit;
  if (new.athlete_guid is distinct from old.athlete_guid or new.compet_id is distinct from old.compet_id) then
    exception e_member_fixed;
  new.a_name = quelvo_nfc(new.a_name);
  execute procedure check_member_entry(old.athlete_guid, old.compet_id);
  execute procedure check_member_values(new.a_name, new.a_jumin, new.a_year, new.athlete_id);
end^

create or alter trigger applied_athlete_team_data_bd for applied_athlete_team_data
active before delete position 0
as
begin
  if (session_is_owner()) then
    exit;
  -- Deleted with its entry (the foreign key's cascade): the entry's own trigger has checked it.
  if (not exists(select 1 from applied_athlete_data a where a.a_guid = old.athlete_guid)) then
    exit;
  execute procedure check_member_entry(old.athlete_guid, old.compet_id);
  if (exists(select 1 from applied_athlete_data a where a.a_guid = old.athlete_guid and a.a_payed = 1)) then
    exception e_member_paid_delete;
end^

/* The center's entries in the competition, in entry order, with their
   category's and event's columns. PRICE_ORG is the category's current fee.
   Nothing for a center the connection is not bound to, unless it is bound to the
   association (whose ADM_ENTRY_LIST lists every center's). */
create or alter procedure applied_athlete_list (c_id integer, s_id integer)
returns (
  id integer,
  compet_id integer,
  category_id integer,
  a_name varchar(50),
  a_jumin varchar(14),
  a_weight integer,
  a_year integer,
  reg_date varchar(10),
  a_payed integer,
  a_idx smallint,
  school_id integer,
  director_id integer,
  k_name varchar(20),
  jongmok_id integer,
  sex_kind integer,
  jongmok integer,
  single_group integer,
  jo_kind integer,
  pumdan smallint,
  att_price double precision,
  school_kind smallint,
  a_guid varchar(17),
  c_methode integer,
  price_org double precision,
  athlete_cnt integer)
as
begin
  if (s_id is distinct from session_center() and not session_is_owner() and session_association() is null) then
  begin
    execute procedure binding_ended_check(
      (select b.ended from center_binding b where b.attachment_id = current_connection));
    exit;
  end
  for select a.id, a.compet_id, a.category_id, a.a_name, a.a_jumin, a.a_weight, a.a_year, a.reg_date,
             a.a_payed, a.a_idx, a.school_id, a.director_id, k.k_name, a.jongmok_id, k.sex_kind,
             j.jongmok, j.single_group, j.jo_kind, j.pumdan, a.att_price, k.school_kind, a.a_guid,
             j.c_methode, k.att_price, a.athlete_cnt
      from applied_athlete_data a
      left join applied_kind k on k.id = a.category_id
      left join applied_jongmok j on j.id = a.jongmok_id
      where a.compet_id = :c_id and a.school_id = :s_id
      order by a.id
      into :id, :compet_id, :category_id, :a_name, :a_jumin, :a_weight, :a_year, :reg_date,
           :a_payed, :a_idx, :school_id, :director_id, :k_name, :jongmok_id, :sex_kind,
           :jongmok, :single_group, :jo_kind, :pumdan, :att_price, :school_kind, :a_guid,
           :c_methode, :price_org, :athlete_cnt
  do
    suspend;
end^

/* Inserts one entry. Two entries never share a key: a colliding A_GUID is
   refused with a message instead of being stored. Only a bound connection gets
   that far: an unbound one learns nothing but that it is not signed in. The
   values come in wide types and are checked here before they meet the columns;
   the table's trigger keeps the entry whole and the bound center's. */
create or alter procedure applied_athlete_ins (
  jongmok_id double precision,
  category_id double precision,
  a_name varchar(1000),
  a_weight double precision,
  reg_date varchar(1000),
  a_payed double precision,
  a_idx double precision,
  school_id double precision,
  compet_id double precision,
  director_id double precision,
  a_jumin varchar(1000),
  a_year double precision,
  att_price double precision,
  a_guid varchar(1000),
  athlete_cnt double precision)
as
  declare variable center integer;
begin
  if (not session_is_owner()) then
    execute procedure session_center_required returning_values :center;
  a_name = quelvo_nfc(a_name);
  execute procedure check_text('이름', :a_name, 50, false);
  execute procedure check_text('주민번호', :a_jumin, 14, false);
  execute procedure check_text('등록일자', :reg_date, 10, false);
  if (a_guid is null or a_guid not similar to '[0-9]{17}') then
    exception e_entry_key_malformed;
  if (not (att_price >= -1e12 and att_price <= 1e12)) then
    exception e_entry_fee;
  if (exists(select 1 from applied_athlete_data a where a.a_guid = :a_guid)) then
    exception e_entry_key_taken;
  insert into applied_athlete_data (jongmok_id, category_id, a_name, a_weight, reg_date, a_payed, a_idx,
                               school_id, compet_id, director_id, a_jumin, a_year, att_price, a_guid,
                               athlete_cnt)
    values (whole_number('종목', :jongmok_id, -2147483648, 2147483647),
            whole_number('학년부', :category_id, -2147483648, 2147483647), :a_name,
            whole_number('체급', :a_weight, -2147483648, 2147483647), :reg_date,
            whole_number('납부 상태', :a_payed, -2147483648, 2147483647),
            whole_number('순번', :a_idx, -32768, 32767),
            whole_number('도장', :school_id, -2147483648, 2147483647),
            whole_number('대회', :compet_id, -2147483648, 2147483647),
            whole_number('관장', :director_id, -2147483648, 2147483647), :a_jumin,
            whole_number('학년', :a_year, -2147483648, 2147483647), :att_price, :a_guid,
            whole_number('인원', :athlete_cnt, -2147483648, 2147483647));
  when gdscode unique_key_violation do
    exception e_entry_key_taken;
end^

/* Deletes the entry ID of the bound center; another center's deletes nothing. */
create or alter procedure applied_athlete_del (id integer)
as
begin
  delete from applied_athlete_data a
    where a.id = :id and (a.school_id = session_center() or session_is_owner());
end^

create or alter procedure applied_athlete_team_ins (
  athlete_guid varchar(1000),
  a_name varchar(1000),
  a_jumin varchar(1000),
  a_year double precision,
  athlete_id double precision,
  compet_id double precision)
as
  declare variable center integer;
begin
  -- The table's trigger refuses a member of anything but a team of the bound center.
  if (not session_is_owner()) then
    execute procedure session_center_required returning_values :center;
  if (athlete_guid is null or athlete_guid not similar to '[0-9]{17}') then
    exception e_member_entry_missing;
  a_name = quelvo_nfc(a_name);
  execute procedure check_text('이름', :a_name, 50, false);
  execute procedure check_text('주민번호', :a_jumin, 14, false);
  insert into applied_athlete_team_data (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
    values (:athlete_guid, :a_name, :a_jumin,
            whole_number('학년', :a_year, -2147483648, 2147483647),
            whole_number('팀원 번호', :athlete_id, -2147483648, 2147483647),
            whole_number('대회', :compet_id, -2147483648, 2147483647));
end^

/* Deletes every member of the entry A_GUID; none is no error, and neither is an
   entry of another center, whose members stay. */
create or alter procedure applied_athlete_team_del (a_guid varchar(17))
as
begin
  if (not session_is_owner()
      and not exists(select 1 from applied_athlete_data a
                     where a.a_guid = :a_guid and a.school_id = session_center())) then
    exit;
  delete from applied_athlete_team_data t where t.athlete_guid = :a_guid;
end^

/* The center's individual athletes of earlier competitions (every competition
   but the one currently offered), each name and resident number once, the most
   recently entered first. Nothing for a center the connection is not bound to. */
create or alter procedure applied_athlete_sel_old (s_id integer)
returns (a_name varchar(50), a_jumin varchar(14))
as
  declare variable current_id integer;
begin
  if (s_id is distinct from session_center() and not session_is_owner()) then
  begin
    execute procedure binding_ended_check(
      (select b.ended from center_binding b where b.attachment_id = current_connection));
    exit;
  end
  select active_competition from active_competition_sel into :current_id;
  for select a.a_name, a.a_jumin
      from applied_athlete_data a
      join applied_jongmok j on j.id = a.jongmok_id
      where a.school_id = :s_id
        and a.compet_id <> coalesce(:current_id, -1)
        and j.single_group = 1
      group by a.a_name, a.a_jumin
      order by max(a.id) desc
      into :a_name, :a_jumin
  do
    suspend;
end^

set term ; ^

grant select on applied_athlete_data to view applied_athlete;
grant select, insert, update, delete on applied_athlete_data to view applied_athlete;
grant select, insert, update, delete on applied_athlete_team_data to view applied_athlete_team;
grant select on applied_athlete_data to view applied_athlete_team;
grant select on center_binding to view applied_athlete;
grant select on center_binding to view applied_athlete_team;

grant select on competitions to procedure check_competition_open;
grant usage on exception e_competition_closed to procedure check_competition_open;
grant select on applied_jongmok to procedure check_entry_catalog;
grant select on applied_kind to procedure check_entry_catalog;
grant select on athlete_weight to procedure check_entry_catalog;
grant usage on exception e_event_not_in_competition to procedure check_entry_catalog;
grant usage on exception e_category_not_in_event to procedure check_entry_catalog;
grant usage on exception e_weight_not_in_category to procedure check_entry_catalog;
grant select on applied_athlete_data to procedure check_member_entry;
grant select on applied_jongmok to procedure check_member_entry;
grant execute on function session_center to procedure check_member_entry;
grant execute on procedure check_competition_open to procedure check_member_entry;
grant usage on exception e_member_entry_missing to procedure check_member_entry;
grant usage on exception e_member_not_team to procedure check_member_entry;
grant usage on exception e_member_competition to procedure check_member_entry;

grant usage on exception e_value_required to procedure check_jumin;
grant usage on exception e_jumin_digits to procedure check_jumin;
grant usage on exception e_school_year to procedure check_school_year;
grant execute on procedure check_name to procedure check_entry_values;
grant execute on procedure check_jumin to procedure check_entry_values;
grant execute on procedure check_school_year to procedure check_entry_values;
grant usage on exception e_jumin_team to procedure check_entry_values;
grant execute on procedure check_name to procedure check_member_values;
grant execute on procedure check_jumin to procedure check_member_values;
grant execute on procedure check_school_year to procedure check_member_values;
grant usage on exception e_number_range to procedure check_member_values;
grant select on applied_kind to procedure check_entry_fee;
grant select on applied_jongmok to procedure check_entry_fee;
grant select on competitions to procedure check_entry_fee;
grant select on applied_athlete_team_data to procedure check_entry_fee;
grant usage on exception e_entry_fee to procedure check_entry_fee;
grant execute on procedure session_center_required to procedure check_member_entry;

grant execute on function session_is_owner to trigger applied_athlete_data_bi;
grant execute on procedure session_center_required to trigger applied_athlete_data_bi;
grant execute on procedure check_entry_values to trigger applied_athlete_data_bi;
grant execute on procedure check_entry_fee to trigger applied_athlete_data_bi;
grant execute on procedure check_date_text to trigger applied_athlete_data_bi;
grant select on applied_jongmok to trigger applied_athlete_data_bi;
grant usage on exception e_value_required to trigger applied_athlete_data_bi;
grant execute on procedure session_center_required to trigger applied_athlete_data_bu;
grant execute on procedure check_entry_values to trigger applied_athlete_data_bu;
grant execute on procedure check_entry_fee to trigger applied_athlete_data_bu;
grant select on applied_jongmok to trigger applied_athlete_data_bu;
grant execute on procedure session_center_required to trigger applied_athlete_data_bd;
grant execute on procedure check_member_values to trigger applied_athlete_team_data_bi;
grant execute on procedure check_member_values to trigger applied_athlete_team_data_bu;
grant execute on function quelvo_nfc to trigger applied_athlete_data_bi;
grant execute on function quelvo_nfc to trigger applied_athlete_data_bu;
grant execute on function quelvo_nfc to trigger applied_athlete_team_data_bi;
grant execute on function quelvo_nfc to trigger applied_athlete_team_data_bu;
grant execute on function quelvo_nfc to procedure applied_athlete_ins;
grant execute on function quelvo_nfc to procedure applied_athlete_team_ins;
grant execute on function session_center to trigger applied_athlete_data_bi;
grant execute on procedure check_competition_open to trigger applied_athlete_data_bi;
grant execute on procedure check_entry_catalog to trigger applied_athlete_data_bi;
grant usage on exception e_not_signed_in to trigger applied_athlete_data_bi;
grant usage on exception e_entry_other_center to trigger applied_athlete_data_bi;
grant usage on exception e_entry_paid to trigger applied_athlete_data_bi;
grant usage on exception e_entry_key_malformed to trigger applied_athlete_data_bi;
grant execute on function session_is_owner to trigger applied_athlete_data_bu;
grant execute on function session_association to trigger applied_athlete_data_bu;
grant usage on exception e_entry_association to trigger applied_athlete_data_bu;
grant usage on exception e_number_range to trigger applied_athlete_data_bu;
grant execute on function session_center to trigger applied_athlete_data_bu;
grant execute on procedure check_competition_open to trigger applied_athlete_data_bu;
grant execute on procedure check_entry_catalog to trigger applied_athlete_data_bu;
grant usage on exception e_entry_other_center to trigger applied_athlete_data_bu;
grant usage on exception e_entry_fixed to trigger applied_athlete_data_bu;
grant execute on function session_is_owner to trigger applied_athlete_data_bd;
grant execute on function session_center to trigger applied_athlete_data_bd;
grant execute on procedure check_competition_open to trigger applied_athlete_data_bd;
grant usage on exception e_entry_other_center to trigger applied_athlete_data_bd;
grant usage on exception e_entry_paid_withdraw to trigger applied_athlete_data_bd;
grant execute on function session_is_owner to trigger applied_athlete_team_data_bi;
grant execute on function session_center to trigger applied_athlete_team_data_bi;
grant execute on procedure check_member_entry to trigger applied_athlete_team_data_bi;
grant usage on exception e_not_signed_in to trigger applied_athlete_team_data_bi;
grant execute on function session_is_owner to trigger applied_athlete_team_data_bu;
grant execute on procedure check_member_entry to trigger applied_athlete_team_data_bu;
grant usage on exception e_member_fixed to trigger applied_athlete_team_data_bu;
grant execute on function session_is_owner to trigger applied_athlete_team_data_bd;
grant execute on procedure check_member_entry to trigger applied_athlete_team_data_bd;
grant select on applied_athlete_data to trigger applied_athlete_team_data_bd;
grant usage on exception e_member_paid_delete to trigger applied_athlete_team_data_bd;

grant select on applied_athlete_data to procedure applied_athlete_list;
grant select on applied_kind to procedure applied_athlete_list;
grant select on applied_jongmok to procedure applied_athlete_list;
grant execute on function session_center to procedure applied_athlete_list;
grant execute on function session_is_owner to procedure applied_athlete_list;
grant execute on function session_association to procedure applied_athlete_list;
grant select, insert on applied_athlete_data to procedure applied_athlete_ins;
grant execute on function session_is_owner to procedure applied_athlete_ins;
grant execute on procedure session_center_required to procedure applied_athlete_ins;
grant execute on procedure check_text to procedure applied_athlete_ins;
grant execute on function whole_number to procedure applied_athlete_ins;
grant usage on exception e_entry_key_malformed to procedure applied_athlete_ins;
grant usage on exception e_entry_fee to procedure applied_athlete_ins;
grant execute on function session_is_owner to procedure applied_athlete_team_ins;
grant execute on procedure session_center_required to procedure applied_athlete_team_ins;
grant execute on procedure check_text to procedure applied_athlete_team_ins;
grant execute on function whole_number to procedure applied_athlete_team_ins;
grant usage on exception e_member_entry_missing to procedure applied_athlete_team_ins;
grant select on center_binding to procedure applied_athlete_list;
grant execute on procedure binding_ended_check to procedure applied_athlete_list;
grant select on center_binding to procedure applied_athlete_sel_old;
grant execute on procedure binding_ended_check to procedure applied_athlete_sel_old;
grant usage on exception e_entry_key_taken to procedure applied_athlete_ins;
grant select, delete on applied_athlete_data to procedure applied_athlete_del;
grant execute on function session_center to procedure applied_athlete_del;
grant execute on function session_is_owner to procedure applied_athlete_del;
grant insert on applied_athlete_team_data to procedure applied_athlete_team_ins;
grant select, delete on applied_athlete_team_data to procedure applied_athlete_team_del;
grant select on applied_athlete_data to procedure applied_athlete_team_del;
grant execute on function session_center to procedure applied_athlete_team_del;
grant execute on function session_is_owner to procedure applied_athlete_team_del;
grant select on applied_athlete_data to procedure applied_athlete_sel_old;
grant select on applied_jongmok to procedure applied_athlete_sel_old;
grant execute on procedure active_competition_sel to procedure applied_athlete_sel_old;
grant execute on function session_center to procedure applied_athlete_sel_old;
grant execute on function session_is_owner to procedure applied_athlete_sel_old;
commit;
