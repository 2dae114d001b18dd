/* A center sees and changes only its own entries and members, and learns nothing
   of another center's.

   The tables are APPLIED_ATHLETE_DATA and APPLIED_ATHLETE_TEAM_DATA (10-schema.sql).
   The client's fixed statements name APPLIED_ATHLETE and APPLIED_ATHLETE_TEAM, and
   those are the views below, over the selectable procedures APPLIED_ATHLETE_ROWS
   and APPLIED_ATHLETE_TEAM_ROWS: each reads the rows of the center the attachment
   is bound to (SESSION_CENTER, from CENTER_BINDING) by an index that begins with
   the center, nothing at all for an unbound attachment, and every row for the
   database owner. Whatever the caller's statement asks of a view is decided over
   those rows only: the engine reads no other center's row to decide it, so no
   answer, refusal, count or counter of the attachment (MON$RECORD_STATS,
   MON$IO_STATS) depends on another center's records. The views take the program's
   updates, inserts and deletes through their triggers (INSTEAD OF), which write
   the tables by ID.

   An entry's key as a center knows it (the A_GUID of the views and procedures) is
   the key it made, kept as CENTER_GUID and unique within the center; the server
   stamps the entry's own key (the table's A_GUID, which its members and the
   association's procedures use) from its clock (ENTRY_KEY_NEW). A key another
   center uses is therefore no conflict at all: it is stored, and the caller finds
   its entry by the key it sent. A key the center itself already has is refused
   (E_ENTRY_KEY_TAKEN), which tells the center only of its own entries.

   The procedures read the tables directly, with the same rule and with plans
   naming the center's indexes: a list for another center lists nothing, a delete
   by another center's ID or key deletes nothing, and neither reads the row.

   Writes, through the views or the procedures, reach the tables' triggers, which
   for anyone but the owner keep an entry whole: the writer is bound, the entry is
   the bound center's (SCHOOL_ID and DIRECTOR_ID), a new entry is unpaid, its
   competition takes entries (IS_ACTIVE 2 or more) before and after the change,
   the event belongs to the competition, the category to the event and the weight
   class to the category (0 where the category has none), and its key is 17 digits.
   A member belongs to a pair or team entry of the bound center in the same
   competition, and keeps its entry and competition. The values themselves are
   kept whole too: names composed (NFC, QUELVO_NFC), showing something, and
   without control, format or noncharacter code points (CHECK_NAME), resident
   numbers of ASCII digits (none for pair and team entries), school years 0 to 14,
   real dates, and a fee and head count that the fee rules give
   exactly (CHECK_ENTRY_FEE).
   Once the association has marked an entry paid, the center changes nothing of it
   (its event, category, weight class, athlete, fee, head count or members:
   E_ENTRY_PAID_FIXED) and cannot withdraw it. When the fee rules come to give a
   paid entry more than was paid (a withdrawal or an edit ended its athlete's
   repeat-entry discount), the fee paid stays and the rest is recorded as owed
   (EXTRA_DUE): the server does so itself after the withdrawal or edit
   (SETTLE_ATHLETE_FEES), and so does the program's discount rule when it reprices
   the paid entry. Each refusal is one exception with one sentence, and undoes the
   statement. The owner's tools are not checked. The association (a connection
   bound to it, SESSION_ASSOCIATION) changes, through its procedures of
   60-admin.sql, an entry's paid state, and its fee and head count with a fee its
   rules give, or with what the entry still owed folded into its fee; nothing else.

   The fees stay the client's to compute; the server accepts only fees the rules
   give, keeps a pair or team entry's head count and fee equal to its members
   after each member change (RECOUNT_TEAM_ENTRY) and takes a repeat-entry discount
   away as soon as the athlete has fewer than two individual entries. The write
   procedures take their values in wider types than the columns, so that a text
   too long, a number out of range or a fraction for a whole number is refused
   with a sentence rather than cut, rounded or refused in the engine's words. */

set term ^ ;

/* The rows of APPLIED_ATHLETE: the bound center's entries, A_GUID being the key
   the center knows each by; every entry for the owner; nothing otherwise. */
create or alter procedure applied_athlete_rows
returns (
  id integer,
  compet_id integer,
  jongmok_id integer,
  category_id integer,
  a_weight integer,
  a_name varchar(50),
  a_jumin varchar(14),
  a_year integer,
  reg_date varchar(10),
  a_payed integer,
  a_idx smallint,
  school_id integer,
  director_id integer,
  att_price double precision,
  a_guid varchar(17),
  athlete_cnt integer,
  extra_due double precision)
as
  declare variable center integer;
begin
  center = session_center();
  if (center is not null) then
  begin
    for select a.id, a.compet_id, a.jongmok_id, a.category_id, a.a_weight, a.a_name, a.a_jumin, a.a_year,
               a.reg_date, a.a_payed, a.a_idx, a.school_id, a.director_id, a.att_price, a.center_guid,
               a.athlete_cnt, a.extra_due
        from applied_athlete_data a
        where a.school_id = :center
        plan (a index (ix_applied_athlete_center))
        into :id, :compet_id, :jongmok_id, :category_id, :a_weight, :a_name, :a_jumin, :a_year,
             :reg_date, :a_payed, :a_idx, :school_id, :director_id, :att_price, :a_guid,
             :athlete_cnt, :extra_due
    do
      suspend;
  end
  else if (session_is_owner()) then
  begin
    for select a.id, a.compet_id, a.jongmok_id, a.category_id, a.a_weight, a.a_name, a.a_jumin, a.a_year,
               a.reg_date, a.a_payed, a.a_idx, a.school_id, a.director_id, a.att_price, a.center_guid,
               a.athlete_cnt, a.extra_due
        from applied_athlete_data a
        into :id, :compet_id, :jongmok_id, :category_id, :a_weight, :a_name, :a_jumin, :a_year,
             :reg_date, :a_payed, :a_idx, :school_id, :director_id, :att_price, :a_guid,
             :athlete_cnt, :extra_due
    do
      suspend;
  end
end^

/* The rows of APPLIED_ATHLETE_TEAM: the members of the bound center's entries,
   ATHLETE_GUID being the key the center knows their entry by; every member for
   the owner; nothing otherwise. */
create or alter procedure applied_athlete_team_rows
returns (
  id integer,
  athlete_guid varchar(17),
  a_name varchar(50),
  a_jumin varchar(14),
  a_year integer,
  athlete_id integer,
  compet_id integer)
as
  declare variable center integer;
  declare variable entry_key varchar(17);
begin
  center = session_center();
  if (center is not null) then
  begin
    for select t.id, t.athlete_guid, t.a_name, t.a_jumin, t.a_year, t.athlete_id, t.compet_id
        from applied_athlete_team_data t
        where t.school_id = :center
        plan (t index (ix_applied_athlete_team_center))
        into :id, :entry_key, :a_name, :a_jumin, :a_year, :athlete_id, :compet_id
    do
    begin
      athlete_guid = (select a.center_guid from applied_athlete_data a where a.a_guid = :entry_key);
      suspend;
    end
  end
  else if (session_is_owner()) then
  begin
    for select t.id, t.athlete_guid, t.a_name, t.a_jumin, t.a_year, t.athlete_id, t.compet_id
        from applied_athlete_team_data t
        into :id, :entry_key, :a_name, :a_jumin, :a_year, :athlete_id, :compet_id
    do
    begin
      athlete_guid = (select a.center_guid from applied_athlete_data a where a.a_guid = :entry_key);
      suspend;
    end
  end
end^

set term ; ^

create or alter view applied_athlete (
  id, compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date, a_payed, a_idx,
  school_id, director_id, att_price, a_guid, athlete_cnt, extra_due)
as
  select r.id, r.compet_id, r.jongmok_id, r.category_id, r.a_weight, r.a_name, r.a_jumin, r.a_year,
         r.reg_date, r.a_payed, r.a_idx, r.school_id, r.director_id, r.att_price, r.a_guid, r.athlete_cnt,
         r.extra_due
  from applied_athlete_rows r;

create or alter view applied_athlete_team (id, athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
as
  select r.id, r.athlete_guid, r.a_name, r.a_jumin, r.a_year, r.athlete_id, r.compet_id
  from applied_athlete_team_rows r;

set term ^ ;

/* A new entry's own key: the later of the server's clock, as yyyymmddhhnnsszzz,
   and the last key given + 1, past any key an entry already has. Another center's
   entries never decide what a center's key may be (see the top of this file). */
create or alter function entry_key_new returns varchar(17)
as
  declare variable t timestamp;
  declare variable stamp bigint;
  declare variable k bigint;
begin
  t = cast('now' as timestamp);
  stamp = extract(year from t) * 10000000000000 + extract(month from t) * 100000000000
        + extract(day from t) * 1000000000 + extract(hour from t) * 10000000
        + extract(minute from t) * 100000 + trunc(extract(second from t)) * 1000
        + extract(millisecond from t);
  -- Two steps every time, whatever the clock and the last key: the engine's work
  -- for it is the same for every caller.
  k = gen_id(applied_athlete_key, 1);
  k = gen_id(applied_athlete_key, maxvalue(stamp - k, 0) + 1);
  while (exists(select 1 from applied_athlete_data a where a.a_guid = cast(:k as varchar(17)))) do
    k = gen_id(applied_athlete_key, 1);
  return k;
end^

/* The entry's own key (A_GUID of the table) of the entry the bound center knows
   by CENTER_KEY, or NULL when it has none; "not signed in" when unbound. The owner
   names an entry by its own key or, failing that, by a center's key. */
create or alter function entry_key_of (center_key varchar(17)) returns varchar(17)
as
  declare variable center integer;
begin
  if (session_is_owner()) then
    return coalesce((select a.a_guid from applied_athlete_data a where a.a_guid = :center_key),
                    (select first 1 a.a_guid from applied_athlete_data a where a.center_guid = :center_key));
  execute procedure session_center_required returning_values :center;
  return (select a.a_guid from applied_athlete_data a
          where a.school_id = :center and a.center_guid = :center_key
          plan (a index (ux_applied_athlete_center_key)));
end^

/* How many individual entries the athlete (name and resident number) has of the
   center in the competition, the entry EXCEPT_ID aside. */
create or alter function athlete_entry_count (school_id integer, compet_id integer, a_name varchar(50),
                                              a_jumin varchar(14), except_id integer)
returns integer
as
begin
  return (select count(*) from applied_athlete_data a
          where a.school_id = :school_id and a.compet_id = :compet_id and a.a_name = :a_name
            and a.a_jumin = :a_jumin and a.id is distinct from :except_id
            and (select j.single_group from applied_jongmok j where j.id = a.jongmok_id) = 1
          plan (a index (ix_applied_athlete_person)));
end^

/* The fee of an individual entry in the category when its athlete has ENTRIES
   individual entries: the category's fee, less the competition's discount from
   the second entry on. */
create or alter function individual_fee (category_id integer, compet_id integer, entries integer)
returns double precision
as
  declare variable d double precision;
begin
  d = (select c.discount_price from competitions c where c.id = :compet_id);
  return (select k.att_price from applied_kind k where k.id = :category_id)
         - iif(d > 0 and entries >= 2, d, 0);
end^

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

/* The fee and head count the fee rules give the entry ENTRY_ID (NULL: a new one)
   with these values, exactly and in whole won. An individual entry counts 1 and
   costs its category's fee P, or P less the competition's discount D (D > 0)
   when its athlete (name and resident number) has two or more individual entries
   of the center in the competition, this one included. A pair or team entry with
   R member rows (R > 0) counts R and costs R x P when its event charges per
   person (C_METHODE 1), P otherwise; without members it counts 1 at P (as made)
   or 0 at 0 per person and P per team (its members all deleted). */
create or alter procedure check_entry_fee (entry_id integer, school_id integer, compet_id integer,
                                           jongmok_id integer, category_id integer, a_guid varchar(17),
                                           a_name varchar(50), a_jumin varchar(14),
                                           att_price double precision, athlete_cnt integer)
as
  declare variable p double precision;
  declare variable d double precision;
  declare variable m integer;
  declare variable sg integer;
  declare variable r integer;
begin
  if (att_price is null or athlete_cnt is null or athlete_cnt < 0
      or not (att_price >= -1e12 and att_price <= 1e12) or att_price <> trunc(att_price)) then
    exception e_entry_fee;
  select k.att_price from applied_kind k where k.id = :category_id into :p;
  select j.c_methode, j.single_group from applied_jongmok j where j.id = :jongmok_id into :m, :sg;
  select c.discount_price from competitions c where c.id = :compet_id into :d;
  if (sg = 1) then
  begin
    if (athlete_cnt = 1 and att_price = p) then
      exit;
    if (athlete_cnt = 1 and d > 0 and att_price = p - d
        and athlete_entry_count(:school_id, :compet_id, :a_name, :a_jumin, :entry_id) >= 1) then
      exit;
    exception e_entry_fee;
  end
  r = 0;
  if (entry_id is not null) then
    select count(*) from applied_athlete_team_data t where t.athlete_guid = :a_guid into :r;
  if (r = 0) then
  begin
    if (athlete_cnt = 1 and att_price = p) then
      exit;
    if (athlete_cnt = 0 and att_price = iif(m = 1, 0, p)) then
      exit;
  end
  else if (athlete_cnt = r and att_price = iif(m = 1, r * p, p)) then
    exit;
  exception e_entry_fee;
end^

/* The athlete's individual entries of the center in the competition, each at the
   fee the rules give it now: an unpaid one repriced, a paid one keeping what was
   paid with the rest recorded as owed (EXTRA_DUE). Run by the server after a
   withdrawal or an edit took one of the athlete's entries away. */
create or alter procedure settle_athlete_fees (school_id integer, compet_id integer, a_name varchar(50),
                                               a_jumin varchar(14))
as
  declare variable n integer;
  declare variable entry_id integer;
  declare variable category_id integer;
  declare variable paid integer;
  declare variable price double precision;
  declare variable due double precision;
  declare variable fee double precision;
begin
  n = athlete_entry_count(:school_id, :compet_id, :a_name, :a_jumin, null);
  for select a.id, a.category_id, a.a_payed, a.att_price, a.extra_due
      from applied_athlete_data a
      where a.school_id = :school_id and a.compet_id = :compet_id and a.a_name = :a_name
        and a.a_jumin = :a_jumin
        and (select j.single_group from applied_jongmok j where j.id = a.jongmok_id) = 1
      plan (a index (ix_applied_athlete_person))
      into :entry_id, :category_id, :paid, :price, :due
  do
  begin
    fee = individual_fee(:category_id, :compet_id, :n);
    if (paid = 0 and price is distinct from fee) then
      update applied_athlete_data a set a.att_price = :fee where a.id = :entry_id;
    if (paid = 1 and due is distinct from maxvalue(fee - price, 0)) then
      update applied_athlete_data a set a.extra_due = maxvalue(:fee - :price, 0) where a.id = :entry_id;
  end
end^

/* A pair or team entry's head count and fee from its member rows (the program
   does the same after each change of its member list). Run by the server after a
   member row is written or deleted. */
create or alter procedure recount_team_entry (a_guid varchar(17))
as
  declare variable entry_id integer;
  declare variable jongmok_id integer;
  declare variable category_id integer;
  declare variable cnt integer;
  declare variable price double precision;
  declare variable r integer;
  declare variable fee double precision;
begin
  select a.id, a.jongmok_id, a.category_id, a.athlete_cnt, a.att_price from applied_athlete_data a
    where a.a_guid = :a_guid
    into :entry_id, :jongmok_id, :category_id, :cnt, :price;
  if (entry_id is null or (select j.single_group from applied_jongmok j where j.id = :jongmok_id) < 2) then
    exit;
  select count(*) from applied_athlete_team_data t where t.athlete_guid = :a_guid into :r;
  fee = (select k.att_price from applied_kind k where k.id = :category_id);
  if ((select j.c_methode from applied_jongmok j where j.id = :jongmok_id) = 1) then
    fee = r * fee;
  if (cnt is distinct from r or price is distinct from fee) then
    update applied_athlete_data a set a.athlete_cnt = :r, a.att_price = :fee where a.id = :entry_id;
end^

create or alter trigger applied_athlete_data_bi for applied_athlete_data
active before insert position 0
as
  declare variable center integer;
begin
  if (new.center_guid is null) then
    new.center_guid = new.a_guid;
  if (new.extra_due is null) then
    new.extra_due = 0;
  if (session_is_owner()) then
    exit;
  execute procedure session_center_required returning_values :center;
  new.a_name = quelvo_nfc(new.a_name);
  if (new.school_id is distinct from center or new.director_id is distinct from center) then
    exception e_entry_other_center;
  if (new.a_payed is distinct from 0) then
    exception e_entry_paid;
  if (new.a_guid is null or new.a_guid not similar to '[0-9]{17}'
      or new.center_guid not similar to '[0-9]{17}') then
    exception e_entry_key_malformed;
  new.extra_due = 0;
  execute procedure check_competition_open(new.compet_id);
  execute procedure check_entry_catalog(new.compet_id, new.jongmok_id, new.category_id, new.a_weight);
  execute procedure check_entry_values(new.a_name, new.a_jumin, new.a_year,
    (select j.single_group from applied_jongmok j where j.id = new.jongmok_id));
  execute procedure check_date_text('등록일자', new.reg_date);
  if (new.a_idx is null) then
    exception e_value_required using ('순번');
  execute procedure check_entry_fee(null, new.school_id, new.compet_id, new.jongmok_id, new.category_id,
                                    new.a_guid, new.a_name, new.a_jumin, new.att_price, new.athlete_cnt);
end^

create or alter trigger applied_athlete_data_bu for applied_athlete_data
active before update position 0
as
  declare variable center integer;
  declare variable fee double precision;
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
        or new.director_id is distinct from old.director_id or new.a_guid is distinct from old.a_guid
        or new.center_guid is distinct from old.center_guid) then
      exception e_entry_association;
    if (new.a_payed is null or new.a_payed not in (0, 1)) then
      exception e_number_range using ('납부 상태');
    -- Marking the paid state folds what a paid entry still owed into its fee.
    if (new.extra_due = 0 and new.att_price = old.att_price + old.extra_due
        and new.athlete_cnt is not distinct from old.athlete_cnt) then
      exit;
    if (new.extra_due is distinct from old.extra_due) then
      exception e_entry_association;
    if (new.att_price is distinct from old.att_price or new.athlete_cnt is distinct from old.athlete_cnt) then
      execute procedure check_entry_fee(old.id, new.school_id, new.compet_id, new.jongmok_id, new.category_id,
                                        new.a_guid, new.a_name, new.a_jumin, new.att_price, new.athlete_cnt);
    exit;
  end
  execute procedure session_center_required returning_values :center;
  new.a_name = quelvo_nfc(new.a_name);
  if (center is distinct from old.school_id) then
    exception e_entry_other_center;
  if (new.school_id is distinct from old.school_id or new.director_id is distinct from old.director_id
      or new.a_guid is distinct from old.a_guid or new.center_guid is distinct from old.center_guid
      or new.a_payed is distinct from old.a_payed or new.a_idx is distinct from old.a_idx
      or new.reg_date is distinct from old.reg_date) then
    exception e_entry_fixed;
  execute procedure check_competition_open(old.compet_id);
  if (old.a_payed = 1) then
  begin
    -- Paid: the association's. Only the fee rules' own repricing reaches it (the
    -- program's discount rule, the server's account after a withdrawal): the fee
    -- paid stays, and what the rules now give beyond it is owed.
    if (new.compet_id is distinct from old.compet_id or new.jongmok_id is distinct from old.jongmok_id
        or new.category_id is distinct from old.category_id or new.a_weight is distinct from old.a_weight
        or new.a_name is distinct from old.a_name or new.a_jumin is distinct from old.a_jumin
        or new.a_year is distinct from old.a_year or new.reg_date is distinct from old.reg_date
        or new.a_idx is distinct from old.a_idx or new.athlete_cnt is distinct from old.athlete_cnt
        or (select j.single_group from applied_jongmok j where j.id = old.jongmok_id) <> 1
           and (new.att_price is distinct from old.att_price or new.extra_due is distinct from old.extra_due)) then
      exception e_entry_paid_fixed;
    -- Whatever the statement, what the paid entry owes is worked out again: the
    -- discount rule may leave its fee as it is while its athlete's entries changed.
    if ((select j.single_group from applied_jongmok j where j.id = old.jongmok_id) <> 1) then
      exit;
    fee = individual_fee(old.category_id, old.compet_id,
                         athlete_entry_count(old.school_id, old.compet_id, old.a_name, old.a_jumin, null));
    if (new.att_price is distinct from old.att_price and new.att_price is distinct from fee) then
      exception e_entry_paid_fixed;
    new.att_price = old.att_price;
    new.extra_due = maxvalue(fee - old.att_price, 0);
    exit;
  end
  new.extra_due = 0;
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
      or new.compet_id is distinct from old.compet_id or new.a_name is distinct from old.a_name
      or new.a_jumin is distinct from old.a_jumin) then
    execute procedure check_entry_fee(old.id, new.school_id, new.compet_id, new.jongmok_id, new.category_id,
                                      new.a_guid, new.a_name, new.a_jumin, new.att_price, new.athlete_cnt);
end^

/* An individual entry that leaves its athlete (an edit to another athlete, event
   or competition) may end the athlete's discount: the server settles the fees of
   the athlete's other entries at once. */
create or alter trigger applied_athlete_data_au for applied_athlete_data
active after update position 0
as
begin
  if (session_is_owner() or session_association() = 1) then
    exit;
  if ((new.a_name is distinct from old.a_name or new.a_jumin is distinct from old.a_jumin
       or new.jongmok_id is distinct from old.jongmok_id or new.compet_id is distinct from old.compet_id)
      and (select j.single_group from applied_jongmok j where j.id = old.jongmok_id) = 1) then
    execute procedure settle_athlete_fees(old.school_id, old.compet_id, old.a_name, old.a_jumin);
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

/* A withdrawal may end the athlete's discount: settled at once, as above. */
create or alter trigger applied_athlete_data_ad for applied_athlete_data
active after delete position 0
as
begin
  if (session_is_owner() or session_association() = 1) then
    exit;
  if ((select j.single_group from applied_jongmok j where j.id = old.jongmok_id) = 1) then
    execute procedure settle_athlete_fees(old.school_id, old.compet_id, old.a_name, old.a_jumin);
end^

/* The entry a member row belongs to (by the entry's own key) is the bound
   center's, a pair or team entry, of the member's competition, which takes
   entries, and not yet paid. */
create or alter procedure check_member_entry (athlete_guid varchar(17), compet_id integer)
as
  declare variable school_id integer;
  declare variable entry_compet integer;
  declare variable single_group integer;
  declare variable paid integer;
  declare variable center integer;
begin
  execute procedure session_center_required returning_values :center;
  select a.school_id, a.compet_id, a.a_payed, (select j.single_group from applied_jongmok j where j.id = a.jongmok_id)
    from applied_athlete_data a
    where a.a_guid = :athlete_guid
    into :school_id, :entry_compet, :paid, :single_group;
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
  new.school_id = (select a.school_id from applied_athlete_data a where a.a_guid = new.athlete_guid);
  if (session_is_owner()) then
    exit;
  new.a_name = quelvo_nfc(new.a_name);
  execute procedure check_member_entry(new.athlete_guid, new.compet_id);
  if (exists(select 1 from applied_athlete_data a where a.a_guid = new.athlete_guid and a.a_payed = 1)) then
    exception e_entry_paid_fixed;
  execute procedure check_member_values(new.a_name, new.a_jumin, new.a_year, new.athlete_id);
end^

create or alter trigger applied_athlete_team_data_bu for applied_athlete_team_data
active before update position 0
as
begin
  if (session_is_owner()) then
  begin
    if (new.athlete_guid is distinct from old.athlete_guid) then
      new.school_id = (select a.school_id from applied_athlete_data a where a.a_guid = new.athlete_guid);
    exit;
  end
  if (new.athlete_guid is distinct from old.athlete_guid or new.compet_id is distinct from old.compet_id
      or new.school_id is distinct from old.school_id) then
    exception e_member_fixed;
  new.a_name = quelvo_nfc(new.a_name);
  execute procedure check_member_entry(old.athlete_guid, old.compet_id);
  if (exists(select 1 from applied_athlete_data a where a.a_guid = old.athlete_guid and a.a_payed = 1)) then
    exception e_entry_paid_fixed;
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

/* A pair or team entry counts its members at once: its head count and fee follow
   every member row written or deleted. */
create or alter trigger applied_athlete_team_data_ai for applied_athlete_team_data
active after insert position 0
as
begin
  if (session_is_owner() or session_association() = 1) then
    exit;
  execute procedure recount_team_entry(new.athlete_guid);
end^

create or alter trigger applied_athlete_team_data_ad for applied_athlete_team_data
active after delete position 0
as
begin
  if (session_is_owner() or session_association() = 1) then
    exit;
  execute procedure recount_team_entry(old.athlete_guid);
end^

/* The views' writes (INSTEAD OF): each row the view shows is the table's row of
   that ID. A new entry through the view (the owner's tools) keeps the key given as
   both keys; one of a center gets a key of the server's (see ENTRY_KEY_NEW). */
create or alter trigger applied_athlete_bi for applied_athlete
active before insert position 0
as
  declare variable entry_key varchar(17);
begin
  entry_key = iif(session_is_owner(), new.a_guid, entry_key_new());
  if (new.id is null) then
    insert into applied_athlete_data (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                      reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                      center_guid, athlete_cnt, extra_due)
      values (new.compet_id, new.jongmok_id, new.category_id, coalesce(new.a_weight, 0), new.a_name,
              new.a_jumin, coalesce(new.a_year, 0), new.reg_date, coalesce(new.a_payed, 0), new.a_idx,
              new.school_id, new.director_id, coalesce(new.att_price, 0), :entry_key, new.a_guid,
              coalesce(new.athlete_cnt, 1), coalesce(new.extra_due, 0))
      returning id into new.id;
  else
    insert into applied_athlete_data (id, compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year,
                                      reg_date, a_payed, a_idx, school_id, director_id, att_price, a_guid,
                                      center_guid, athlete_cnt, extra_due)
      values (new.id, new.compet_id, new.jongmok_id, new.category_id, coalesce(new.a_weight, 0), new.a_name,
              new.a_jumin, coalesce(new.a_year, 0), new.reg_date, coalesce(new.a_payed, 0), new.a_idx,
              new.school_id, new.director_id, coalesce(new.att_price, 0), :entry_key, new.a_guid,
              coalesce(new.athlete_cnt, 1), coalesce(new.extra_due, 0));
end^

create or alter trigger applied_athlete_bu for applied_athlete
active before update position 0
as
begin
  if (not session_is_owner()
      and (new.id is distinct from old.id or new.extra_due is distinct from old.extra_due)) then
    exception e_entry_fixed;
  update applied_athlete_data a
    set a.compet_id = new.compet_id, a.jongmok_id = new.jongmok_id, a.category_id = new.category_id,
        a.a_weight = new.a_weight, a.a_name = new.a_name, a.a_jumin = new.a_jumin, a.a_year = new.a_year,
        a.reg_date = new.reg_date, a.a_payed = new.a_payed, a.a_idx = new.a_idx, a.school_id = new.school_id,
        a.director_id = new.director_id, a.att_price = new.att_price, a.center_guid = new.a_guid,
        a.athlete_cnt = new.athlete_cnt,
        a.extra_due = new.extra_due
    where a.id = old.id;
end^

create or alter trigger applied_athlete_bd for applied_athlete
active before delete position 0
as
begin
  delete from applied_athlete_data a where a.id = old.id;
end^

/* A member through the view names its entry by the key the center knows it by. */
create or alter trigger applied_athlete_team_bi for applied_athlete_team
active before insert position 0
as
  declare variable entry_key varchar(17);
begin
  entry_key = entry_key_of(new.athlete_guid);
  if (entry_key is null) then
  begin
    if (not session_is_owner()) then
      exception e_member_entry_missing;
    entry_key = new.athlete_guid;
  end
  if (new.id is null) then
    insert into applied_athlete_team_data (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
      values (:entry_key, new.a_name, new.a_jumin, coalesce(new.a_year, 0), new.athlete_id, new.compet_id)
      returning id into new.id;
  else
    insert into applied_athlete_team_data (id, athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
      values (new.id, :entry_key, new.a_name, new.a_jumin, coalesce(new.a_year, 0), new.athlete_id,
              new.compet_id);
end^

create or alter trigger applied_athlete_team_bu for applied_athlete_team
active before update position 0
as
  declare variable entry_key varchar(17);
begin
  entry_key = (select t.athlete_guid from applied_athlete_team_data t where t.id = old.id);
  if (new.id is distinct from old.id and not session_is_owner()) then
    exception e_member_fixed;
  if (new.athlete_guid is distinct from old.athlete_guid) then
  begin
    if (not session_is_owner()) then
      exception e_member_fixed;
    entry_key = coalesce(entry_key_of(new.athlete_guid), new.athlete_guid);
  end
  update applied_athlete_team_data t
    set t.athlete_guid = :entry_key, t.a_name = new.a_name, t.a_jumin = new.a_jumin, t.a_year = new.a_year,
        t.athlete_id = new.athlete_id, t.compet_id = new.compet_id
    where t.id = old.id;
end^

create or alter trigger applied_athlete_team_bd for applied_athlete_team
active before delete position 0
as
begin
  delete from applied_athlete_team_data t where t.id = old.id;
end^

/* The center's entries in the competition, in entry order, with their
   category's and event's columns. PRICE_ORG is the category's current fee,
   EXTRA_DUE what a paid entry still owes. A_GUID is the key the center knows the
   entry by; the association, whose ADM_ENTRY_LIST lists every center's entries
   here, gets the entry's own key, which ADM_MEMBER_LIST names the members by.
   Nothing for a center the connection is not bound to, unless it is bound to the
   association. */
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
  athlete_cnt integer,
  extra_due double precision)
as
  declare variable association smallint;
  declare variable center_key varchar(17);
begin
  association = session_association();
  if (s_id is distinct from session_center() and not session_is_owner() and association is null) then
  begin
    execute procedure binding_ended_check(
      (select b.ended from center_binding b where b.attachment_id = current_connection));
    exit;
  end
  for select a.id, a.compet_id, a.category_id, a.a_name, a.a_jumin, a.a_weight, a.a_year, a.reg_date,
             a.a_payed, a.a_idx, a.school_id, a.director_id, a.jongmok_id, a.att_price, a.a_guid,
             a.center_guid, a.athlete_cnt, a.extra_due
      from applied_athlete_data a
      where a.school_id = :s_id and a.compet_id = :c_id
      plan (a index (ix_applied_athlete_person))
      order by a.id
      into :id, :compet_id, :category_id, :a_name, :a_jumin, :a_weight, :a_year, :reg_date,
           :a_payed, :a_idx, :school_id, :director_id, :jongmok_id, :att_price, :a_guid,
           :center_key, :athlete_cnt, :extra_due
  do
  begin
    if (association is null) then
      a_guid = center_key;
    k_name = null;
    sex_kind = null;
    school_kind = null;
    price_org = null;
    select k.k_name, k.sex_kind, k.school_kind, k.att_price from applied_kind k where k.id = :category_id
      into :k_name, :sex_kind, :school_kind, :price_org;
    jongmok = null;
    single_group = null;
    jo_kind = null;
    pumdan = null;
    c_methode = null;
    select j.jongmok, j.single_group, j.jo_kind, j.pumdan, j.c_methode from applied_jongmok j
      where j.id = :jongmok_id
      into :jongmok, :single_group, :jo_kind, :pumdan, :c_methode;
    suspend;
  end
end^

/* Inserts one entry under the key A_GUID the center made for it (see the top of
   this file): a key the center's own entries already have is refused with a
   message instead of being stored; the entry's own key is the server's. Only a
   bound connection gets that far: an unbound one learns nothing but that it is not
   signed in. The values come in wide types and are checked here before they meet
   the columns; the table's trigger keeps the entry whole and the bound center's. */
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
  declare variable owner boolean;
  declare variable school integer;
begin
  owner = session_is_owner();
  if (not owner) then
    execute procedure session_center_required returning_values :center;
  a_name = quelvo_nfc(a_name);
  execute procedure check_text('이름', :a_name, 50, false);
  execute procedure check_text('주민번호', :a_jumin, 14, false);
  execute procedure check_text('등록일자', :reg_date, 10, false);
  if (a_guid is null or a_guid not similar to '[0-9]{17}') then
    exception e_entry_key_malformed;
  if (not (att_price >= -1e12 and att_price <= 1e12)) then
    exception e_entry_fee;
  school = whole_number('도장', :school_id, -2147483648, 2147483647);
  if (owner) then
    center = school;
  if (exists(select 1 from applied_athlete_data a where a.school_id = :center and a.center_guid = :a_guid
             plan (a index (ux_applied_athlete_center_key)))) then
    exception e_entry_key_taken;
  insert into applied_athlete_data (jongmok_id, category_id, a_name, a_weight, reg_date, a_payed, a_idx,
                                    school_id, compet_id, director_id, a_jumin, a_year, att_price, a_guid,
                                    center_guid, athlete_cnt)
    values (whole_number('종목', :jongmok_id, -2147483648, 2147483647),
            whole_number('학년부', :category_id, -2147483648, 2147483647), :a_name,
            whole_number('체급', :a_weight, -2147483648, 2147483647), :reg_date,
            whole_number('납부 상태', :a_payed, -2147483648, 2147483647),
            whole_number('순번', :a_idx, -32768, 32767), :school,
            whole_number('대회', :compet_id, -2147483648, 2147483647),
            whole_number('관장', :director_id, -2147483648, 2147483647), :a_jumin,
            whole_number('학년', :a_year, -2147483648, 2147483647), :att_price,
            iif(:owner, :a_guid, entry_key_new()), :a_guid,
            whole_number('인원', :athlete_cnt, -2147483648, 2147483647));
  -- Another workstation of the center stored the same key meanwhile (the center's
  -- keys are a unique index, which refuses with NO_DUP).
  when gdscode unique_key_violation, gdscode no_dup do
    exception e_entry_key_taken;
end^

/* Deletes the entry ID of the bound center; another center's deletes nothing. */
create or alter procedure applied_athlete_del (id integer)
as
  declare variable center integer;
  declare variable found integer;
begin
  if (session_is_owner()) then
  begin
    delete from applied_athlete_data a where a.id = :id;
    exit;
  end
  center = session_center();
  for select a.id from applied_athlete_data a
      where a.school_id = :center and a.id = :id
      plan (a index (ix_applied_athlete_center))
      into :found
  do
    delete from applied_athlete_data a where a.id = :found;
end^

/* Inserts one member of the entry the center knows by ATHLETE_GUID. */
create or alter procedure applied_athlete_team_ins (
  athlete_guid varchar(1000),
  a_name varchar(1000),
  a_jumin varchar(1000),
  a_year double precision,
  athlete_id double precision,
  compet_id double precision)
as
  declare variable center integer;
  declare variable entry_key varchar(17);
begin
  -- The table's trigger refuses a member of anything but a team of the bound center.
  if (not session_is_owner()) then
    execute procedure session_center_required returning_values :center;
  if (athlete_guid is null or athlete_guid not similar to '[0-9]{17}') then
    exception e_member_entry_missing;
  a_name = quelvo_nfc(a_name);
  execute procedure check_text('이름', :a_name, 50, false);
  execute procedure check_text('주민번호', :a_jumin, 14, false);
  entry_key = entry_key_of(:athlete_guid);
  if (entry_key is null) then
    exception e_member_entry_missing;
  insert into applied_athlete_team_data (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
    values (:entry_key, :a_name, :a_jumin,
            whole_number('학년', :a_year, -2147483648, 2147483647),
            whole_number('팀원 번호', :athlete_id, -2147483648, 2147483647),
            whole_number('대회', :compet_id, -2147483648, 2147483647));
end^

/* Deletes every member of the entry the center knows by A_GUID; none is no error,
   and neither is an entry of another center, whose members stay. */
create or alter procedure applied_athlete_team_del (a_guid varchar(17))
as
  declare variable center integer;
  declare variable entry_key varchar(17);
begin
  if (session_is_owner()) then
    entry_key = entry_key_of(:a_guid);
  else
  begin
    center = session_center();
    entry_key = (select a.a_guid from applied_athlete_data a
                 where a.school_id = :center and a.center_guid = :a_guid
                 plan (a index (ux_applied_athlete_center_key)));
  end
  if (entry_key is null) then
    exit;
  delete from applied_athlete_team_data t where t.athlete_guid = :entry_key;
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
      where a.school_id = :s_id
        and a.compet_id <> coalesce(:current_id, -1)
        and (select j.single_group from applied_jongmok j where j.id = a.jongmok_id) = 1
      group by a.a_name, a.a_jumin
      plan (a index (ix_applied_athlete_person))
      order by max(a.id) desc
      into :a_name, :a_jumin
  do
    suspend;
end^

set term ; ^

grant execute on procedure applied_athlete_rows to view applied_athlete;
grant execute on procedure applied_athlete_team_rows to view applied_athlete_team;
grant select on applied_athlete_data to procedure applied_athlete_rows;
grant select on center_binding to procedure applied_athlete_rows;
grant execute on function session_center to procedure applied_athlete_rows;
grant execute on function session_is_owner to procedure applied_athlete_rows;
grant select on applied_athlete_data to procedure applied_athlete_team_rows;
grant select on applied_athlete_team_data to procedure applied_athlete_team_rows;
grant execute on function session_center to procedure applied_athlete_team_rows;
grant execute on function session_is_owner to procedure applied_athlete_team_rows;

grant usage on sequence applied_athlete_key to function entry_key_new;
grant select on applied_athlete_data to function entry_key_new;
grant select on applied_athlete_data to function entry_key_of;
grant execute on function session_is_owner to function entry_key_of;
grant execute on procedure session_center_required to function entry_key_of;
grant select on applied_athlete_data to function athlete_entry_count;
grant select on applied_jongmok to function athlete_entry_count;
grant select on competitions to function individual_fee;
grant select on applied_kind to function individual_fee;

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
grant execute on procedure check_competition_open to procedure check_member_entry;
grant execute on procedure session_center_required to procedure check_member_entry;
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
grant execute on function athlete_entry_count to procedure check_entry_fee;
grant usage on exception e_entry_fee to procedure check_entry_fee;
grant select, update on applied_athlete_data to procedure settle_athlete_fees;
grant select on applied_jongmok to procedure settle_athlete_fees;
grant execute on function athlete_entry_count to procedure settle_athlete_fees;
grant execute on function individual_fee to procedure settle_athlete_fees;
grant select, update on applied_athlete_data to procedure recount_team_entry;
grant select on applied_athlete_team_data to procedure recount_team_entry;
grant select on applied_jongmok to procedure recount_team_entry;
grant select on applied_kind to procedure recount_team_entry;

grant execute on function session_is_owner to trigger applied_athlete_data_bi;
grant execute on procedure session_center_required to trigger applied_athlete_data_bi;
grant execute on procedure check_entry_values to trigger applied_athlete_data_bi;
grant execute on procedure check_entry_fee to trigger applied_athlete_data_bi;
grant execute on procedure check_date_text to trigger applied_athlete_data_bi;
grant execute on function quelvo_nfc to trigger applied_athlete_data_bi;
grant execute on function quelvo_nfc to trigger applied_athlete_data_bu;
grant execute on function quelvo_nfc to trigger applied_athlete_team_data_bi;
grant execute on function quelvo_nfc to trigger applied_athlete_team_data_bu;
grant execute on function quelvo_nfc to procedure applied_athlete_ins;
grant execute on function quelvo_nfc to procedure applied_athlete_team_ins;
grant execute on procedure check_competition_open to trigger applied_athlete_data_bi;
grant execute on procedure check_entry_catalog to trigger applied_athlete_data_bi;
grant select on applied_jongmok to trigger applied_athlete_data_bi;
grant usage on exception e_value_required to trigger applied_athlete_data_bi;
grant usage on exception e_not_signed_in to trigger applied_athlete_data_bi;
grant usage on exception e_entry_other_center to trigger applied_athlete_data_bi;
grant usage on exception e_entry_paid to trigger applied_athlete_data_bi;
grant usage on exception e_entry_key_malformed to trigger applied_athlete_data_bi;
grant execute on function session_is_owner to trigger applied_athlete_data_bu;
grant execute on function session_association to trigger applied_athlete_data_bu;
grant execute on procedure session_center_required to trigger applied_athlete_data_bu;
grant execute on procedure check_entry_values to trigger applied_athlete_data_bu;
grant execute on procedure check_entry_fee to trigger applied_athlete_data_bu;
grant execute on procedure check_competition_open to trigger applied_athlete_data_bu;
grant execute on procedure check_entry_catalog to trigger applied_athlete_data_bu;
grant execute on function individual_fee to trigger applied_athlete_data_bu;
grant execute on function athlete_entry_count to trigger applied_athlete_data_bu;
grant select on applied_jongmok to trigger applied_athlete_data_bu;
grant usage on exception e_entry_association to trigger applied_athlete_data_bu;
grant usage on exception e_number_range to trigger applied_athlete_data_bu;
grant usage on exception e_entry_other_center to trigger applied_athlete_data_bu;
grant usage on exception e_entry_fixed to trigger applied_athlete_data_bu;
grant usage on exception e_entry_paid_fixed to trigger applied_athlete_data_bu;
grant execute on function session_is_owner to trigger applied_athlete_data_au;
grant execute on function session_association to trigger applied_athlete_data_au;
grant execute on procedure settle_athlete_fees to trigger applied_athlete_data_au;
grant select on applied_jongmok to trigger applied_athlete_data_au;
grant execute on function session_is_owner to trigger applied_athlete_data_bd;
grant execute on procedure session_center_required to trigger applied_athlete_data_bd;
grant execute on procedure check_competition_open to trigger applied_athlete_data_bd;
grant usage on exception e_entry_other_center to trigger applied_athlete_data_bd;
grant usage on exception e_entry_paid_withdraw to trigger applied_athlete_data_bd;
grant execute on function session_is_owner to trigger applied_athlete_data_ad;
grant execute on function session_association to trigger applied_athlete_data_ad;
grant execute on procedure settle_athlete_fees to trigger applied_athlete_data_ad;
grant select on applied_jongmok to trigger applied_athlete_data_ad;

grant execute on function session_is_owner to trigger applied_athlete_team_data_bi;
grant execute on procedure check_member_entry to trigger applied_athlete_team_data_bi;
grant execute on procedure check_member_values to trigger applied_athlete_team_data_bi;
grant select on applied_athlete_data to trigger applied_athlete_team_data_bi;
grant usage on exception e_entry_paid_fixed to trigger applied_athlete_team_data_bi;
grant execute on function session_is_owner to trigger applied_athlete_team_data_bu;
grant execute on procedure check_member_entry to trigger applied_athlete_team_data_bu;
grant execute on procedure check_member_values to trigger applied_athlete_team_data_bu;
grant select on applied_athlete_data to trigger applied_athlete_team_data_bu;
grant usage on exception e_member_fixed to trigger applied_athlete_team_data_bu;
grant usage on exception e_entry_paid_fixed to trigger applied_athlete_team_data_bu;
grant execute on function session_is_owner to trigger applied_athlete_team_data_bd;
grant execute on procedure check_member_entry to trigger applied_athlete_team_data_bd;
grant select on applied_athlete_data to trigger applied_athlete_team_data_bd;
grant usage on exception e_member_paid_delete to trigger applied_athlete_team_data_bd;
grant execute on function session_is_owner to trigger applied_athlete_team_data_ai;
grant execute on function session_association to trigger applied_athlete_team_data_ai;
grant execute on procedure recount_team_entry to trigger applied_athlete_team_data_ai;
grant execute on function session_is_owner to trigger applied_athlete_team_data_ad;
grant execute on function session_association to trigger applied_athlete_team_data_ad;
grant execute on procedure recount_team_entry to trigger applied_athlete_team_data_ad;

grant select, insert, update, delete on applied_athlete_data to trigger applied_athlete_bi;
grant execute on function session_is_owner to trigger applied_athlete_bi;
grant execute on function entry_key_new to trigger applied_athlete_bi;
grant select, update on applied_athlete_data to trigger applied_athlete_bu;
grant execute on function session_is_owner to trigger applied_athlete_bu;
grant usage on exception e_entry_fixed to trigger applied_athlete_bu;
grant select, delete on applied_athlete_data to trigger applied_athlete_bd;
grant select, insert on applied_athlete_team_data to trigger applied_athlete_team_bi;
grant execute on function entry_key_of to trigger applied_athlete_team_bi;
grant execute on function session_is_owner to trigger applied_athlete_team_bi;
grant usage on exception e_member_entry_missing to trigger applied_athlete_team_bi;
grant select, update on applied_athlete_team_data to trigger applied_athlete_team_bu;
grant execute on function entry_key_of to trigger applied_athlete_team_bu;
grant execute on function session_is_owner to trigger applied_athlete_team_bu;
grant usage on exception e_member_fixed to trigger applied_athlete_team_bu;
grant select, delete on applied_athlete_team_data to trigger applied_athlete_team_bd;

grant select on applied_athlete_data to procedure applied_athlete_list;
grant select on applied_kind to procedure applied_athlete_list;
grant select on applied_jongmok to procedure applied_athlete_list;
grant select on center_binding to procedure applied_athlete_list;
grant execute on function session_center to procedure applied_athlete_list;
grant execute on function session_is_owner to procedure applied_athlete_list;
grant execute on function session_association to procedure applied_athlete_list;
grant execute on procedure binding_ended_check to procedure applied_athlete_list;
grant select, insert on applied_athlete_data to procedure applied_athlete_ins;
grant execute on function session_is_owner to procedure applied_athlete_ins;
grant execute on procedure session_center_required to procedure applied_athlete_ins;
grant execute on procedure check_text to procedure applied_athlete_ins;
grant execute on function whole_number to procedure applied_athlete_ins;
grant execute on function entry_key_new to procedure applied_athlete_ins;
grant usage on exception e_entry_key_malformed to procedure applied_athlete_ins;
grant usage on exception e_entry_fee to procedure applied_athlete_ins;
grant usage on exception e_entry_key_taken to procedure applied_athlete_ins;
grant select, delete on applied_athlete_data to procedure applied_athlete_del;
grant execute on function session_center to procedure applied_athlete_del;
grant execute on function session_is_owner to procedure applied_athlete_del;
grant insert on applied_athlete_team_data to procedure applied_athlete_team_ins;
grant execute on function session_is_owner to procedure applied_athlete_team_ins;
grant execute on procedure session_center_required to procedure applied_athlete_team_ins;
grant execute on procedure check_text to procedure applied_athlete_team_ins;
grant execute on function whole_number to procedure applied_athlete_team_ins;
grant execute on function entry_key_of to procedure applied_athlete_team_ins;
grant usage on exception e_member_entry_missing to procedure applied_athlete_team_ins;
grant select, delete on applied_athlete_team_data to procedure applied_athlete_team_del;
grant select on applied_athlete_data to procedure applied_athlete_team_del;
grant execute on function session_center to procedure applied_athlete_team_del;
grant execute on function session_is_owner to procedure applied_athlete_team_del;
grant execute on function entry_key_of to procedure applied_athlete_team_del;
grant select on applied_athlete_data to procedure applied_athlete_sel_old;
grant select on applied_jongmok to procedure applied_athlete_sel_old;
grant select on center_binding to procedure applied_athlete_sel_old;
grant execute on procedure active_competition_sel to procedure applied_athlete_sel_old;
grant execute on procedure binding_ended_check to procedure applied_athlete_sel_old;
grant execute on function session_center to procedure applied_athlete_sel_old;
grant execute on function session_is_owner to procedure applied_athlete_sel_old;
commit;
