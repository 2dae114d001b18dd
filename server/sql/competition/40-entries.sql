set term ^ ;

/* The center's entries in the competition, in entry order, with their
   category's and event's columns. PRICE_ORG is the category's current fee. */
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
  for select a.id, a.compet_id, a.category_id, a.a_name, a.a_jumin, a.a_weight, a.a_year, a.reg_date,
             a.a_payed, a.a_idx, a.school_id, a.director_id, k.k_name, a.jongmok_id, k.sex_kind,
             j.jongmok, j.single_group, j.jo_kind, j.pumdan, a.att_price, k.school_kind, a.a_guid,
             j.c_methode, k.att_price, a.athlete_cnt
      from applied_athlete a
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
   refused with a message instead of being stored. */
create or alter procedure applied_athlete_ins (
  jongmok_id integer,
  category_id integer,
  a_name varchar(50),
  a_weight integer,
  reg_date varchar(10),
  a_payed integer,
  a_idx smallint,
  school_id integer,
  compet_id integer,
  director_id integer,
  a_jumin varchar(14),
  a_year integer,
  att_price double precision,
  a_guid varchar(17),
  athlete_cnt integer)
as
begin
  if (exists(select 1 from applied_athlete a where a.a_guid = :a_guid)) then
    exception e_entry_key_taken;
  insert into applied_athlete (jongmok_id, category_id, a_name, a_weight, reg_date, a_payed, a_idx,
                               school_id, compet_id, director_id, a_jumin, a_year, att_price, a_guid,
                               athlete_cnt)
    values (:jongmok_id, :category_id, :a_name, :a_weight, :reg_date, :a_payed, :a_idx,
            :school_id, :compet_id, :director_id, :a_jumin, :a_year, :att_price, :a_guid,
            :athlete_cnt);
  when gdscode unique_key_violation do
    exception e_entry_key_taken;
end^

create or alter procedure applied_athlete_del (id integer)
as
begin
  delete from applied_athlete a where a.id = :id;
end^

create or alter procedure applied_athlete_team_ins (
  athlete_guid varchar(17),
  a_name varchar(50),
  a_jumin varchar(14),
  a_year integer,
  athlete_id integer,
  compet_id integer)
as
begin
  insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
    values (:athlete_guid, :a_name, :a_jumin, :a_year, :athlete_id, :compet_id);
end^

/* Deletes every member of the entry A_GUID; none is no error. */
create or alter procedure applied_athlete_team_del (a_guid varchar(17))
as
begin
  delete from applied_athlete_team t where t.athlete_guid = :a_guid;
end^

/* The center's individual athletes of earlier competitions (every competition
   but the one currently offered), each name and resident number once, the most
   recently entered first. */
create or alter procedure applied_athlete_sel_old (s_id integer)
returns (a_name varchar(50), a_jumin varchar(14))
as
  declare variable current_id integer;
begin
  select active_competition from active_competition_sel into :current_id;
  for select a.a_name, a.a_jumin
      from applied_athlete a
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

grant select on applied_athlete to procedure applied_athlete_list;
grant select on applied_kind to procedure applied_athlete_list;
grant select on applied_jongmok to procedure applied_athlete_list;
grant select, insert on applied_athlete to procedure applied_athlete_ins;
grant usage on exception e_entry_key_taken to procedure applied_athlete_ins;
grant select, delete on applied_athlete to procedure applied_athlete_del;
grant insert on applied_athlete_team to procedure applied_athlete_team_ins;
grant select, delete on applied_athlete_team to procedure applied_athlete_team_del;
grant select on applied_athlete to procedure applied_athlete_sel_old;
grant select on applied_jongmok to procedure applied_athlete_sel_old;
grant execute on procedure active_competition_sel to procedure applied_athlete_sel_old;
commit;
