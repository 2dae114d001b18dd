set term ^ ;

/* The competition currently offered to the centers: the one taking entries
   (IS_ACTIVE 2 or more; the association opens one at a time), else the newest one
   not archived, whose IS_ACTIVE then says it takes none. NULL when there is none.
   Always one row. */
create or alter procedure active_competition_sel
returns (active_competition integer)
as
begin
  active_competition = null;
  select first 1 c.id from competitions c
    where c.is_active >= 2
    order by c.id desc
    into :active_competition;
  if (active_competition is null) then
    select first 1 c.id from competitions c
      where c.is_archived = 0
      order by c.id desc
      into :active_competition;
  suspend;
end^

/* The pictures of the competition's notice page, in their order. */
create or alter procedure competition_picture_sel (c_id integer)
returns (id integer, order_idx integer, picture blob sub_type binary)
as
begin
  for select p.id, p.order_idx, p.picture
      from competition_picture p
      where p.compet_id = :c_id
      order by p.order_idx, p.id
      into :id, :order_idx, :picture
  do
    suspend;
end^

create or alter procedure competitions_sel_id (c_id integer)
returns (
  id integer,
  c_kind smallint,
  c_name varchar(100),
  s_date varchar(10),
  e_date varchar(10),
  c_place varchar(50),
  reg_sdate varchar(10),
  reg_edate varchar(10),
  is_active smallint,
  open_date varchar(50),
  need_jokind smallint,
  bank_info varchar(100),
  notice_msg blob sub_type text)
as
begin
  for select c.id, c.c_kind, c.c_name, c.s_date, c.e_date, c.c_place, c.reg_sdate, c.reg_edate,
             c.is_active, c.open_date, c.need_jokind, c.bank_info, c.notice_msg
      from competitions c
      where c.id = :c_id
      into :id, :c_kind, :c_name, :s_date, :e_date, :c_place, :reg_sdate, :reg_edate,
           :is_active, :open_date, :need_jokind, :bank_info, :notice_msg
  do
    suspend;
end^

/* The competition's events, in their display order. */
create or alter procedure applied_jongmok_sel (c_id integer)
returns (
  id integer,
  compet_id integer,
  jongmok integer,
  single_group integer,
  jo_kind integer,
  order_idx smallint,
  c_methode smallint,
  pumdan smallint,
  jo_qty smallint)
as
begin
  for select j.id, j.compet_id, j.jongmok, j.single_group, j.jo_kind, j.order_idx, j.c_methode,
             j.pumdan, j.jo_qty
      from applied_jongmok j
      where j.compet_id = :c_id
      order by j.order_idx, j.id
      into :id, :compet_id, :jongmok, :single_group, :jo_kind, :order_idx, :c_methode, :pumdan, :jo_qty
  do
    suspend;
end^

/* The event's categories, in their order. */
create or alter procedure applied_kind_sel (j_id integer)
returns (
  id integer,
  k_name varchar(20),
  order_idx smallint,
  att_price double precision,
  jongmok_id integer,
  school_kind integer,
  sex_kind integer,
  c_methode integer,
  jo_qty integer,
  man_cnt integer)
as
begin
  for select k.id, k.k_name, k.order_idx, k.att_price, k.jongmok_id, k.school_kind, k.sex_kind,
             k.c_methode, k.jo_qty, k.man_cnt
      from applied_kind k
      where k.jongmok_id = :j_id
      order by k.order_idx, k.id
      into :id, :k_name, :order_idx, :att_price, :jongmok_id, :school_kind, :sex_kind,
           :c_methode, :jo_qty, :man_cnt
  do
    suspend;
end^

/* The category's weight classes, lightest first (COL_ID orders them). */
create or alter procedure athlete_weight_sel (cat_id integer)
returns (
  id integer,
  w_name varchar(10),
  w_desc varchar(15),
  category_id integer,
  col_id smallint)
as
begin
  for select w.id, w.w_name, w.w_desc, w.category_id, w.col_id
      from athlete_weight w
      where w.category_id = :cat_id
      order by w.col_id, w.id
      into :id, :w_name, :w_desc, :category_id, :col_id
  do
    suspend;
end^

create or alter procedure jongmok_name_sel
returns (id integer, jongmok_name varchar(30))
as
begin
  for select id, jongmok_name from jongmok_kind order by id into :id, :jongmok_name do
    suspend;
end^

create or alter procedure single_group_kind_lookup
returns (id integer, sg_name varchar(10))
as
begin
  for select id, sg_name from single_group_kind order by id into :id, :sg_name do
    suspend;
end^

create or alter procedure pumdan_kind_lookup
returns (id integer, pumdan_name varchar(10))
as
begin
  for select id, pumdan_name from pumdan_kind order by id into :id, :pumdan_name do
    suspend;
end^

create or alter procedure ab_jo_kind_lookup
returns (id integer, jo_name varchar(10))
as
begin
  for select id, jo_name from ab_jo_kind order by id into :id, :jo_name do
    suspend;
end^

create or alter procedure sex_kind_lookup
returns (id integer, sex_name varchar(10))
as
begin
  for select id, sex_name from sex_kind order by id into :id, :sex_name do
    suspend;
end^

/* Every weight class with its name. */
create or alter procedure athlete_weight_lookup2
returns (id integer, w_name varchar(30))
as
begin
  for select id, w_name from athlete_weight order by id into :id, :w_name do
    suspend;
end^

/* An event by a name a director recognises: the event kind with its form, group
   and grade, e.g. "품새 개인 A조 유급". The result holds the longest join of the
   code texts, 30 + 1 + 10 + 1 + 10 + 1 + 10 = 63 characters, so that no name of
   the catalog can make a list fail. */
create or alter function event_display_name (event_id integer) returns varchar(63)
as
begin
  return (select trim(coalesce(k.jongmok_name, '') || ' ' || coalesce(g.sg_name, '')
                   || iif(j.jo_kind > 0, ' ' || coalesce(jo.jo_name, ''), '')
                   || iif(j.pumdan > 0, ' ' || coalesce(p.pumdan_name, ''), ''))
          from applied_jongmok j
          left join jongmok_kind k on k.id = j.jongmok
          left join single_group_kind g on g.id = j.single_group
          left join ab_jo_kind jo on jo.id = j.jo_kind
          left join pumdan_kind p on p.id = j.pumdan
          where j.id = :event_id);
end^

/* A category by a name a director recognises: the school division (unless the
   name already starts with it), the category name and the sex, e.g.
   "초등부 저학년 남자", "중등부 남자". The longest join, 10 + 1 + 20 + 1 + 10 = 42
   characters, fits the result. */
create or alter function category_display_name (category_id integer) returns varchar(50)
as
begin
  return (select trim(iif(k.school_kind > 0 and k.k_name not starting with coalesce(s.school_name, ''),
                          s.school_name || ' ', '')
                   || k.k_name || ' ' || coalesce(x.sex_name, ''))
          from applied_kind k
          left join school_kind s on s.id = k.school_kind
          left join sex_kind x on x.id = k.sex_kind
          where k.id = :category_id);
end^

/* The competition's events by their display names. */
create or alter procedure jongmok_mix_lookup (c_id integer)
returns (id integer, jongmok_name varchar(63))
as
begin
  for select j.id, event_display_name(j.id)
      from applied_jongmok j
      where j.compet_id = :c_id
      order by j.order_idx, j.id
      into :id, :jongmok_name
  do
    suspend;
end^

/* The competition's categories by their display names. */
create or alter procedure category_mix_lookup (c_id integer)
returns (id integer, k_name varchar(50))
as
begin
  for select k.id, category_display_name(k.id)
      from applied_kind k
      join applied_jongmok j on j.id = k.jongmok_id
      where j.compet_id = :c_id
      order by j.order_idx, k.order_idx, k.id
      into :id, :k_name
  do
    suspend;
end^

set term ; ^

grant select on competitions to procedure active_competition_sel;
grant select on competition_picture to procedure competition_picture_sel;
grant select on competitions to procedure competitions_sel_id;
grant select on applied_jongmok to procedure applied_jongmok_sel;
grant select on applied_kind to procedure applied_kind_sel;
grant select on athlete_weight to procedure athlete_weight_sel;
grant select on jongmok_kind to procedure jongmok_name_sel;
grant select on single_group_kind to procedure single_group_kind_lookup;
grant select on pumdan_kind to procedure pumdan_kind_lookup;
grant select on ab_jo_kind to procedure ab_jo_kind_lookup;
grant select on sex_kind to procedure sex_kind_lookup;
grant select on athlete_weight to procedure athlete_weight_lookup2;
grant select on applied_jongmok to function event_display_name;
grant select on jongmok_kind to function event_display_name;
grant select on single_group_kind to function event_display_name;
grant select on ab_jo_kind to function event_display_name;
grant select on pumdan_kind to function event_display_name;
grant select on applied_kind to function category_display_name;
grant select on school_kind to function category_display_name;
grant select on sex_kind to function category_display_name;
grant select on applied_jongmok to procedure jongmok_mix_lookup;
grant execute on function event_display_name to procedure jongmok_mix_lookup;
grant select on applied_kind to procedure category_mix_lookup;
grant select on applied_jongmok to procedure category_mix_lookup;
grant execute on function category_display_name to procedure category_mix_lookup;
commit;
