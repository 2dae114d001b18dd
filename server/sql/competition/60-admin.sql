/* The association's console (ADM_*): competitions and their pictures, the
   catalogue, the centers, every center's entries and the audit log.

   Each procedure starts with ASSOCIATION_REQUIRED (50-association.sql): only a
   connection bound to the association gets further, whatever user it connects as.
   The values come in wide types (texts of up to 1,000 characters, numbers as
   double) and are checked here before they meet the columns, so that a bad one is
   refused with a sentence; the checks of the centers' procedures serve here too
   (CHECK_TEXT, CHECK_NAME, WHOLE_NUMBER, CHECK_DATE_TEXT, and CHECK_ENTRY_FEE
   through the entries' trigger). Every procedure that changes anything writes one
   row of AUDIT_LOG in the same transaction: the action (the procedure's name),
   the record, and the values before and after.

   Competition states (IS_ACTIVE): 0 준비중, 2 접수중 (taking entries), 1 접수마감;
   one competition takes entries at a time (UX_COMPETITIONS_ONE_OPEN). */

create exception e_record_missing '@1을(를) 찾을 수 없습니다.';
create exception e_code_unknown '@1 값이 코드표에 없습니다.';
create exception e_date_order '@1은(는) @2보다 늦을 수 없습니다.';
create exception e_other_competition_open '다른 대회가 접수중입니다. 먼저 그 대회의 접수를 마감하세요.';
create exception e_competition_archive_open '접수중인 대회는 보관할 수 없습니다. 먼저 접수를 마감하세요.';
create exception e_catalog_not_empty '종목을 복사받을 대회에 이미 종목이 있습니다.';
create exception e_event_has_entries '참가신청이 있는 종목은 지울 수 없습니다.';
create exception e_event_fixed '참가신청이 있는 종목의 형태와 대회는 바꿀 수 없습니다.';
create exception e_category_has_entries '참가신청이 있는 학년부는 지울 수 없습니다.';
create exception e_category_fixed '참가신청이 있는 학년부는 다른 종목으로 옮길 수 없습니다.';
create exception e_weight_has_entries '참가신청이 있는 체급은 지울 수 없습니다.';
create exception e_weight_fixed '참가신청이 있는 체급은 다른 학년부로 옮길 수 없습니다.';
create exception e_weight_entries_without '체급 없이 신청한 참가신청이 있는 학년부에는 체급을 넣을 수 없습니다.';
create exception e_picture_format '사진은 PNG, JPEG, GIF, BMP 파일만 올릴 수 있습니다.';
create exception e_picture_too_large '사진 파일은 @1MB 이하여야 합니다.';

set term ^ ;

/* An amount for the audit log: whole won without decimals. */
create or alter function amount_text (v double precision) returns varchar(30)
as
begin
  if (v is null) then
    return '';
  if (v = trunc(v) and abs(v) < 1e15) then
    return cast(cast(v as bigint) as varchar(30));
  return cast(cast(v as numeric(18, 2)) as varchar(30));
end^

/* The records as the audit log shows them, before and after a change. */
create or alter function competition_audit_text (c_id integer) returns varchar(4000)
as
begin
  return (select '대회 이름=' || coalesce(c.c_name, '') || ', 기간=' || coalesce(c.s_date, '') || '~'
                 || coalesce(c.e_date, '') || ', 장소=' || coalesce(c.c_place, '') || ', 접수기간='
                 || coalesce(c.reg_sdate, '') || '~' || coalesce(c.reg_edate, '') || ', 개회 일시='
                 || coalesce(c.open_date, '') || ', 입금 계좌=' || coalesce(c.bank_info, '') || ', 공지사항='
                 || coalesce(char_length(c.notice_msg), 0) || '자, 할인 금액=' || amount_text(c.discount_price)
                 || ', 접수 상태=' || c.is_active || ', 보관=' || c.is_archived
          from competitions c where c.id = :c_id);
end^

create or alter function event_audit_text (j_id integer) returns varchar(4000)
as
begin
  return (select '대회=' || j.compet_id || ', 종목=' || coalesce(event_display_name(j.id), '') || ', 종목 종류='
                 || j.jongmok || ', 형태=' || j.single_group || ', 조=' || j.jo_kind || ', 순서='
                 || coalesce(j.order_idx, 0) || ', 참가비 방식=' || j.c_methode || ', 급=' || j.pumdan
                 || ', 조 수=' || coalesce(j.jo_qty, 0)
          from applied_jongmok j where j.id = :j_id);
end^

create or alter function category_audit_text (k_id integer) returns varchar(4000)
as
begin
  return (select '종목=' || k.jongmok_id || ', 학년부 이름=' || k.k_name || ', 순서=' || coalesce(k.order_idx, 0)
                 || ', 참가비=' || amount_text(k.att_price) || ', 학교급=' || k.school_kind || ', 성별='
                 || k.sex_kind || ', 참가비 방식=' || coalesce(k.c_methode, 0) || ', 조 수='
                 || coalesce(k.jo_qty, 0) || ', 인원=' || coalesce(k.man_cnt, 0)
          from applied_kind k where k.id = :k_id);
end^

create or alter function weight_audit_text (w_id integer) returns varchar(4000)
as
begin
  return (select '학년부=' || w.category_id || ', 체급 이름=' || w.w_name || ', 체급 설명=' || coalesce(w.w_desc, '')
                 || ', 체급 순서=' || coalesce(w.col_id, 0)
          from athlete_weight w where w.id = :w_id);
end^

/* A temporary password: 10 characters of an alphabet without look-alikes (no 0,
   O, 1, I or l), 32 letters, 5 random bits of a byte each, from GEN_UUID's random
   bytes (its 7th and 9th bytes carry the UUID's version and variant). */
create or alter function temporary_password returns varchar(12)
as
  declare variable alphabet char(32) = '23456789ABCDEFGHJKLMNPQRSTUVWXYZ';
  declare variable bytes char(16) character set octets;
  declare variable i integer = 0;
  declare variable password varchar(12) = '';
begin
  bytes = gen_uuid();
  while (char_length(password) < 10) do
  begin
    i = i + 1;
    if (i not in (7, 9)) then
      password = password || substring(alphabet from bin_and(ascii_val(substring(bytes from i for 1)), 31) + 1 for 1);
  end
  return password;
end^

/* The category's unpaid entries at its fee P as it is now, by the fee rules
   (CHECK_ENTRY_FEE): an individual entry counts 1 at P, less the competition's
   discount where the athlete (name and resident number) has two or more
   individual entries of the center in the competition; a pair or team entry is
   recounted as the program recounts it after a member change, its member rows R
   at R x P for a per-person event (C_METHODE 1) and at P otherwise, except one
   without members that still counts 1, which stays at P. Paid entries keep the
   fee they were paid with. CHANGED: the entries whose fee or count changed. */
create or alter procedure reprice_unpaid_entries (category_id integer)
returns (changed integer)
as
  declare variable p double precision;
  declare variable d double precision;
  declare variable single_group integer;
  declare variable methode integer;
  declare variable entry_id integer;
  declare variable a_guid varchar(17);
  declare variable compet_id integer;
  declare variable school_id integer;
  declare variable a_name varchar(50);
  declare variable a_jumin varchar(14);
  declare variable cnt integer;
  declare variable r integer;
  declare variable fee double precision;
begin
  changed = 0;
  select k.att_price, j.single_group, j.c_methode, c.discount_price
    from applied_kind k
    join applied_jongmok j on j.id = k.jongmok_id
    join competitions c on c.id = j.compet_id
    where k.id = :category_id
    into :p, :single_group, :methode, :d;
  for select a.id, a.a_guid, a.compet_id, a.school_id, a.a_name, a.a_jumin, a.athlete_cnt
      from applied_athlete_data a
      where a.category_id = :category_id and a.a_payed = 0
      into :entry_id, :a_guid, :compet_id, :school_id, :a_name, :a_jumin, :cnt
  do
  begin
    if (single_group = 1) then
    begin
      cnt = 1;
      fee = p - iif(d > 0 and athlete_entry_count(:school_id, :compet_id, :a_name, :a_jumin, null) > 1, d, 0);
    end
    else
    begin
      select count(*) from applied_athlete_team_data t where t.athlete_guid = :a_guid into :r;
      if (r > 0 or cnt is distinct from 1) then
        cnt = r;
      fee = iif(methode = 1 and cnt <> 1, cnt * p, p);
    end
    update applied_athlete_data a set a.att_price = :fee, a.athlete_cnt = :cnt
      where a.id = :entry_id and (a.att_price is distinct from :fee or a.athlete_cnt is distinct from :cnt);
    changed = changed + row_count;
  end
end^

/* Numbers the competition's pictures 1, 2, ... in their order, MOVED_ID (if any)
   at MOVED_TO (within 1 and the number of pictures). */
create or alter procedure picture_renumber (compet_id integer, moved_id integer, moved_to integer)
as
  declare variable n integer;
  declare variable i integer = 0;
  declare variable picture_id integer;
begin
  select count(*) from competition_picture p where p.compet_id = :compet_id into :n;
  moved_to = iif(moved_id is null, 0, minvalue(maxvalue(moved_to, 1), n));
  for select p.id from competition_picture p
      where p.compet_id = :compet_id and p.id is distinct from :moved_id
      order by p.order_idx, p.id
      into :picture_id
  do
  begin
    i = i + 1;
    if (i = moved_to) then
      i = i + 1;
    update competition_picture p set p.order_idx = :i where p.id = :picture_id and p.order_idx is distinct from :i;
  end
  if (moved_id is not null) then
    update competition_picture p set p.order_idx = :moved_to where p.id = :moved_id;
end^

/* The audit log from SINCE on (everything when NULL), newest first. */
create or alter procedure adm_audit_list (since timestamp)
returns (
  id bigint,
  "AT" timestamp,
  client_address varchar(255),
  action varchar(40),
  subject varchar(100),
  detail varchar(1000))
as
begin
  execute procedure association_required;
  for select l.id, l."AT", l.client_address, l.action, l.subject, l.detail
      from audit_log l
      where l."AT" >= coalesce(:since, timestamp '1900-01-01 00:00')
      order by l.id desc
      into :id, :"AT", :client_address, :action, :subject, :detail
  do
    suspend;
end^

/* Every competition, newest first, with its number of entries. */
create or alter procedure adm_competition_list
returns (
  id integer,
  c_name varchar(100),
  s_date varchar(10),
  e_date varchar(10),
  c_place varchar(50),
  reg_sdate varchar(10),
  reg_edate varchar(10),
  open_date varchar(50),
  is_active smallint,
  discount_price double precision,
  bank_info varchar(100),
  notice_msg blob sub_type text,
  is_archived smallint,
  entry_count integer)
as
begin
  execute procedure association_required;
  for select c.id, c.c_name, c.s_date, c.e_date, c.c_place, c.reg_sdate, c.reg_edate, c.open_date, c.is_active,
             c.discount_price, c.bank_info, c.notice_msg, c.is_archived,
             (select count(*) from applied_athlete_data a where a.compet_id = c.id)
      from competitions c
      order by c.id desc
      into :id, :c_name, :s_date, :e_date, :c_place, :reg_sdate, :reg_edate, :open_date, :is_active,
           :discount_price, :bank_info, :notice_msg, :is_archived, :entry_count
  do
    suspend;
end^

/* Makes (ID 0) or edits a competition; SAVED_ID is its id. A new one starts 준비중
   (IS_ACTIVE 0), not archived. Dates are real days written yyyy-mm-dd; a period
   does not end before it starts, and registration does not close after the
   competition's last day. */
create or alter procedure adm_competition_save (
  id double precision,
  c_name varchar(1000),
  s_date varchar(1000),
  e_date varchar(1000),
  c_place varchar(1000),
  reg_sdate varchar(1000),
  reg_edate varchar(1000),
  open_date varchar(1000),
  bank_info varchar(1000),
  notice_msg blob sub_type text,
  discount_price double precision)
returns (saved_id integer)
as
  declare variable discount integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  saved_id = whole_number('대회', :id, 0, 2147483647);
  c_name = quelvo_nfc(c_name);
  c_place = quelvo_nfc(c_place);
  open_date = quelvo_nfc(open_date);
  bank_info = quelvo_nfc(bank_info);
  execute procedure check_name('대회 이름', :c_name, 100);
  execute procedure check_date_text('대회 시작일', :s_date);
  execute procedure check_date_text('대회 종료일', :e_date);
  execute procedure check_text('장소', :c_place, 50, true);
  execute procedure check_date_text('접수 시작일', :reg_sdate);
  execute procedure check_date_text('접수 마감일', :reg_edate);
  execute procedure check_text('개회 일시', :open_date, 50, true);
  execute procedure check_text('입금 계좌', :bank_info, 100, true);
  if (notice_msg is null) then
    exception e_value_required using ('공지사항');
  if (char_length(notice_msg) > 8000) then
    exception e_text_too_long using ('공지사항', 8000);
  notice_msg = quelvo_nfc(notice_msg);
  execute procedure check_text('공지사항', :notice_msg, 8000, false);
  discount = whole_number('할인 금액', :discount_price, 0, 100000000);
  if (s_date > e_date) then
    exception e_date_order using ('대회 시작일', '대회 종료일');
  if (reg_sdate > reg_edate) then
    exception e_date_order using ('접수 시작일', '접수 마감일');
  if (reg_edate > e_date) then
    exception e_date_order using ('접수 마감일', '대회 종료일');

  before_text = null;
  if (saved_id = 0) then
    insert into competitions (c_name, s_date, e_date, c_place, reg_sdate, reg_edate, open_date, bank_info,
                              notice_msg, discount_price, is_active, is_archived)
      values (:c_name, :s_date, :e_date, :c_place, :reg_sdate, :reg_edate, :open_date, :bank_info,
              :notice_msg, :discount, 0, 0)
      returning id into :saved_id;
  else
  begin
    before_text = competition_audit_text(:saved_id);
    if (before_text is null) then
      exception e_record_missing using ('대회');
    update competitions c
      set c.c_name = :c_name, c.s_date = :s_date, c.e_date = :e_date, c.c_place = :c_place,
          c.reg_sdate = :reg_sdate, c.reg_edate = :reg_edate, c.open_date = :open_date,
          c.bank_info = :bank_info, c.notice_msg = :notice_msg, c.discount_price = :discount
      where c.id = :saved_id;
  end
  execute procedure audit_write('ADM_COMPETITION_SAVE', '대회 ' || :saved_id,
                                audit_change(:before_text, competition_audit_text(:saved_id)));
  suspend;
end^

/* Sets a competition's state: 0 준비중, 2 접수중, 1 접수마감. Opening one while
   another takes entries is refused; opening one takes it out of the archive. */
create or alter procedure adm_competition_set_state (id double precision, is_active double precision)
as
  declare variable c_id integer;
  declare variable state smallint;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  c_id = whole_number('대회', :id, 0, 2147483647);
  state = whole_number('접수 상태', :is_active, 0, 2);
  before_text = competition_audit_text(:c_id);
  if (before_text is null) then
    exception e_record_missing using ('대회');
  if (state = 2 and exists(select 1 from competitions c where c.is_active >= 2 and c.id <> :c_id)) then
    exception e_other_competition_open;
  update competitions c set c.is_active = :state, c.is_archived = iif(:state = 2, 0, c.is_archived)
    where c.id = :c_id;
  execute procedure audit_write('ADM_COMPETITION_SET_STATE', '대회 ' || :c_id,
                                audit_change(:before_text, competition_audit_text(:c_id)));
  -- Another attachment opened one at the same time (the unique index saw both).
  when gdscode unique_key_violation do
    exception e_other_competition_open;
end^

/* Archives a competition (IS_ARCHIVED 1: no longer offered to the centers) or
   takes it out of the archive (0). One taking entries is not archived. */
create or alter procedure adm_competition_archive (id double precision, is_archived double precision)
as
  declare variable c_id integer;
  declare variable archived smallint;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  c_id = whole_number('대회', :id, 0, 2147483647);
  archived = whole_number('보관', :is_archived, 0, 1);
  before_text = competition_audit_text(:c_id);
  if (before_text is null) then
    exception e_record_missing using ('대회');
  if (archived = 1 and exists(select 1 from competitions c where c.id = :c_id and c.is_active >= 2)) then
    exception e_competition_archive_open;
  update competitions c set c.is_archived = :archived where c.id = :c_id;
  execute procedure audit_write('ADM_COMPETITION_ARCHIVE', '대회 ' || :c_id,
                                audit_change(:before_text, competition_audit_text(:c_id)));
end^

/* Copies the events of FROM_ID, with their categories and weight classes, into
   TO_ID, which must not have events yet. */
create or alter procedure adm_competition_copy_catalog (from_id double precision, to_id double precision)
as
  declare variable source_id integer;
  declare variable target_id integer;
  declare variable old_event integer;
  declare variable new_event integer;
  declare variable old_category integer;
  declare variable new_category integer;
  declare variable events integer = 0;
  declare variable categories integer = 0;
  declare variable weights integer = 0;
begin
  execute procedure association_required;
  source_id = whole_number('복사할 대회', :from_id, 0, 2147483647);
  target_id = whole_number('복사받을 대회', :to_id, 0, 2147483647);
  if (not exists(select 1 from competitions c where c.id = :source_id)) then
    exception e_record_missing using ('복사할 대회');
  if (not exists(select 1 from competitions c where c.id = :target_id)) then
    exception e_record_missing using ('복사받을 대회');
  if (exists(select 1 from applied_jongmok j where j.compet_id = :target_id)) then
    exception e_catalog_not_empty;
  for select j.id from applied_jongmok j where j.compet_id = :source_id order by j.id into :old_event
  do
  begin
    insert into applied_jongmok (compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
      select :target_id, j.jongmok, j.single_group, j.jo_kind, j.order_idx, j.c_methode, j.pumdan, j.jo_qty
      from applied_jongmok j where j.id = :old_event
      returning id into :new_event;
    events = events + 1;
    for select k.id from applied_kind k where k.jongmok_id = :old_event order by k.id into :old_category
    do
    begin
      insert into applied_kind (k_name, order_idx, att_price, jongmok_id, school_kind, sex_kind, c_methode, jo_qty,
                                man_cnt)
        select k.k_name, k.order_idx, k.att_price, :new_event, k.school_kind, k.sex_kind, k.c_methode, k.jo_qty,
               k.man_cnt
        from applied_kind k where k.id = :old_category
        returning id into :new_category;
      categories = categories + 1;
      insert into athlete_weight (w_name, w_desc, category_id, col_id)
        select w.w_name, w.w_desc, :new_category, w.col_id
        from athlete_weight w where w.category_id = :old_category
        order by w.id;
      weights = weights + row_count;
    end
  end
  execute procedure audit_write('ADM_COMPETITION_COPY_CATALOG', '대회 ' || :target_id,
                                '대회 ' || :source_id || '에서 종목 ' || :events || '개, 학년부 ' || :categories
                                || '개, 체급 ' || :weights || '개를 복사');
end^

/* Adds a picture at the end of the competition's pictures: a PNG, JPEG, GIF or
   BMP file of at most 10 MB. */
create or alter procedure adm_picture_add (compet_id double precision, file_name varchar(1000),
                                           picture blob sub_type binary)
returns (id integer)
as
  declare variable c_id integer;
  declare variable head varchar(8) character set octets;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  file_name = quelvo_nfc(file_name);
  execute procedure check_name('파일 이름', :file_name, 100);
  if (picture is null) then
    exception e_value_required using ('사진');
  if (octet_length(picture) > 10 * 1024 * 1024) then
    exception e_picture_too_large using (10);
  head = substring(picture from 1 for 8);
  if (not (head starting with x'89504E470D0A1A0A' or head starting with x'FFD8FF'
           or head starting with x'47494638' or head starting with x'424D')) then
    exception e_picture_format;
  if (not exists(select 1 from competitions c where c.id = :c_id)) then
    exception e_record_missing using ('대회');
  insert into competition_picture (compet_id, order_idx, file_name, picture)
    values (:c_id, (select coalesce(max(p.order_idx), 0) + 1 from competition_picture p where p.compet_id = :c_id),
            :file_name, :picture)
    returning id into :id;
  execute procedure audit_write('ADM_PICTURE_ADD', '사진 ' || :id,
                                audit_change(null, '대회=' || :c_id || ', 파일 이름=' || :file_name || ', 크기='
                                                   || octet_length(:picture) || '바이트'));
  suspend;
end^

/* Deletes a picture; the others keep their order. */
create or alter procedure adm_picture_del (id double precision)
as
  declare variable picture_id integer;
  declare variable c_id integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  picture_id = whole_number('사진', :id, 0, 2147483647);
  select p.compet_id, '대회=' || p.compet_id || ', 순서=' || p.order_idx || ', 파일 이름=' || p.file_name
    from competition_picture p where p.id = :picture_id
    into :c_id, :before_text;
  if (c_id is null) then
    exception e_record_missing using ('사진');
  delete from competition_picture p where p.id = :picture_id;
  execute procedure picture_renumber(:c_id, null, 0);
  execute procedure audit_write('ADM_PICTURE_DEL', '사진 ' || :picture_id, audit_change(:before_text, null));
end^

/* Moves a picture to position ORDER_IDX (1: first) of its competition's pictures. */
create or alter procedure adm_picture_move (id double precision, order_idx double precision)
as
  declare variable picture_id integer;
  declare variable new_order integer;
  declare variable c_id integer;
  declare variable before_position integer;
  declare variable after_position integer;
begin
  execute procedure association_required;
  picture_id = whole_number('사진', :id, 0, 2147483647);
  new_order = whole_number('순서', :order_idx, -2147483648, 2147483647);
  select p.compet_id, p.order_idx from competition_picture p where p.id = :picture_id into :c_id, :before_position;
  if (c_id is null) then
    exception e_record_missing using ('사진');
  execute procedure picture_renumber(:c_id, :picture_id, :new_order);
  select p.order_idx from competition_picture p where p.id = :picture_id into :after_position;
  execute procedure audit_write('ADM_PICTURE_MOVE', '사진 ' || :picture_id,
                                audit_change('순서=' || :before_position, '순서=' || :after_position));
end^

/* The competition's pictures in order, without their bytes. */
create or alter procedure adm_picture_list (compet_id double precision)
returns (id integer, order_idx integer, file_name varchar(100))
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  for select p.id, p.order_idx, p.file_name
      from competition_picture p
      where p.compet_id = :c_id
      order by p.order_idx, p.id
      into :id, :order_idx, :file_name
  do
    suspend;
end^

/* Makes (ID 0) or edits an event of a competition; SAVED_ID is its id. The codes
   come from the code tables; an event with entries keeps its form (SINGLE_GROUP)
   and its competition. */
create or alter procedure adm_event_save (
  id double precision,
  compet_id double precision,
  jongmok double precision,
  single_group double precision,
  jo_kind double precision,
  order_idx double precision,
  c_methode double precision,
  pumdan double precision,
  jo_qty double precision)
returns (saved_id integer)
as
  declare variable c_id integer;
  declare variable kind integer;
  declare variable form integer;
  declare variable jo integer;
  declare variable new_order smallint;
  declare variable methode smallint;
  declare variable grade smallint;
  declare variable groups smallint;
  declare variable old_compet integer;
  declare variable old_form integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  saved_id = whole_number('종목', :id, 0, 2147483647);
  c_id = whole_number('대회', :compet_id, 0, 2147483647);
  kind = whole_number('종목 종류', :jongmok, -2147483648, 2147483647);
  form = whole_number('형태', :single_group, -2147483648, 2147483647);
  jo = whole_number('조', :jo_kind, -2147483648, 2147483647);
  new_order = whole_number('순서', :order_idx, -32768, 32767);
  methode = whole_number('참가비 방식', :c_methode, 0, 1);
  grade = whole_number('급', :pumdan, -32768, 32767);
  groups = whole_number('조 수', :jo_qty, 0, 32767);
  if (not exists(select 1 from jongmok_kind x where x.id = :kind)) then
    exception e_code_unknown using ('종목 종류');
  if (not exists(select 1 from single_group_kind x where x.id = :form)) then
    exception e_code_unknown using ('형태');
  if (not exists(select 1 from ab_jo_kind x where x.id = :jo)) then
    exception e_code_unknown using ('조');
  if (not exists(select 1 from pumdan_kind x where x.id = :grade)) then
    exception e_code_unknown using ('급');
  if (not exists(select 1 from competitions c where c.id = :c_id)) then
    exception e_record_missing using ('대회');

  before_text = null;
  if (saved_id = 0) then
    insert into applied_jongmok (compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
      values (:c_id, :kind, :form, :jo, :new_order, :methode, :grade, :groups)
      returning id into :saved_id;
  else
  begin
    select j.compet_id, j.single_group from applied_jongmok j where j.id = :saved_id into :old_compet, :old_form;
    if (old_compet is null) then
      exception e_record_missing using ('종목');
    if ((old_compet <> c_id or old_form <> form)
        and exists(select 1 from applied_athlete_data a where a.jongmok_id = :saved_id)) then
      exception e_event_fixed;
    before_text = event_audit_text(:saved_id);
    update applied_jongmok j
      set j.compet_id = :c_id, j.jongmok = :kind, j.single_group = :form, j.jo_kind = :jo, j.order_idx = :new_order,
          j.c_methode = :methode, j.pumdan = :grade, j.jo_qty = :groups
      where j.id = :saved_id;
  end
  execute procedure audit_write('ADM_EVENT_SAVE', '종목 ' || :saved_id,
                                audit_change(:before_text, event_audit_text(:saved_id)));
  suspend;
end^

/* Deletes an event without entries, with its categories and weight classes. */
create or alter procedure adm_event_del (id double precision)
as
  declare variable j_id integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  j_id = whole_number('종목', :id, 0, 2147483647);
  before_text = event_audit_text(:j_id);
  if (before_text is null) then
    exception e_record_missing using ('종목');
  if (exists(select 1 from applied_athlete_data a where a.jongmok_id = :j_id)) then
    exception e_event_has_entries;
  delete from athlete_weight w where w.category_id in (select k.id from applied_kind k where k.jongmok_id = :j_id);
  delete from applied_kind k where k.jongmok_id = :j_id;
  delete from applied_jongmok j where j.id = :j_id;
  execute procedure audit_write('ADM_EVENT_DEL', '종목 ' || :j_id, audit_change(:before_text, null));
end^

/* Makes (ID 0) or edits a category of an event; SAVED_ID is its id. A category
   with entries stays in its event. A new fee reprices the category's unpaid
   entries (REPRICE_UNPAID_ENTRIES); paid ones keep theirs. */
create or alter procedure adm_category_save (
  id double precision,
  jongmok_id double precision,
  k_name varchar(1000),
  order_idx double precision,
  att_price double precision,
  school_kind double precision,
  sex_kind double precision,
  c_methode double precision,
  jo_qty double precision,
  man_cnt double precision)
returns (saved_id integer)
as
  declare variable j_id integer;
  declare variable new_order smallint;
  declare variable price integer;
  declare variable school integer;
  declare variable sex integer;
  declare variable methode integer;
  declare variable groups integer;
  declare variable members integer;
  declare variable old_event integer;
  declare variable old_price double precision;
  declare variable repriced integer = 0;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  saved_id = whole_number('학년부', :id, 0, 2147483647);
  j_id = whole_number('종목', :jongmok_id, 0, 2147483647);
  k_name = quelvo_nfc(k_name);
  execute procedure check_name('학년부 이름', :k_name, 20);
  new_order = whole_number('순서', :order_idx, -32768, 32767);
  price = whole_number('참가비', :att_price, 0, 100000000);
  school = whole_number('학교급', :school_kind, -2147483648, 2147483647);
  sex = whole_number('성별', :sex_kind, -2147483648, 2147483647);
  methode = whole_number('참가비 방식', :c_methode, 0, 1);
  groups = whole_number('조 수', :jo_qty, 0, 32767);
  members = whole_number('인원', :man_cnt, 0, 32767);
  if (not exists(select 1 from school_kind x where x.id = :school)) then
    exception e_code_unknown using ('학교급');
  if (not exists(select 1 from sex_kind x where x.id = :sex)) then
    exception e_code_unknown using ('성별');
  if (not exists(select 1 from applied_jongmok j where j.id = :j_id)) then
    exception e_record_missing using ('종목');

  before_text = null;
  if (saved_id = 0) then
    insert into applied_kind (k_name, order_idx, att_price, jongmok_id, school_kind, sex_kind, c_methode, jo_qty,
                              man_cnt)
      values (:k_name, :new_order, :price, :j_id, :school, :sex, :methode, :groups, :members)
      returning id into :saved_id;
  else
  begin
    select k.jongmok_id, k.att_price from applied_kind k where k.id = :saved_id into :old_event, :old_price;
    if (old_event is null) then
      exception e_record_missing using ('학년부');
    if (old_event <> j_id and exists(select 1 from applied_athlete_data a where a.category_id = :saved_id)) then
      exception e_category_fixed;
    before_text = category_audit_text(:saved_id);
    update applied_kind k
      set k.k_name = :k_name, k.order_idx = :new_order, k.att_price = :price, k.jongmok_id = :j_id,
          k.school_kind = :school, k.sex_kind = :sex, k.c_methode = :methode, k.jo_qty = :groups,
          k.man_cnt = :members
      where k.id = :saved_id;
    if (old_price is distinct from price) then
      execute procedure reprice_unpaid_entries(:saved_id) returning_values :repriced;
  end
  execute procedure audit_write('ADM_CATEGORY_SAVE', '학년부 ' || :saved_id,
                                audit_change(:before_text, category_audit_text(:saved_id))
                                || iif(:repriced > 0, ' / 미납 참가신청 ' || :repriced || '건의 참가비를 다시 계산', ''));
  suspend;
end^

/* What a fee change of the category would touch: its unpaid entries (repriced)
   and its paid ones (which keep their fee). */
create or alter procedure adm_category_fee_impact (id double precision)
returns (unpaid_count integer, paid_count integer)
as
  declare variable k_id integer;
begin
  execute procedure association_required;
  k_id = whole_number('학년부', :id, 0, 2147483647);
  select count(iif(a.a_payed = 0, 1, null)), count(iif(a.a_payed = 0, null, 1))
    from applied_athlete_data a where a.category_id = :k_id
    into :unpaid_count, :paid_count;
  suspend;
end^

/* Deletes a category without entries, with its weight classes. */
create or alter procedure adm_category_del (id double precision)
as
  declare variable k_id integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  k_id = whole_number('학년부', :id, 0, 2147483647);
  before_text = category_audit_text(:k_id);
  if (before_text is null) then
    exception e_record_missing using ('학년부');
  if (exists(select 1 from applied_athlete_data a where a.category_id = :k_id)) then
    exception e_category_has_entries;
  delete from athlete_weight w where w.category_id = :k_id;
  delete from applied_kind k where k.id = :k_id;
  execute procedure audit_write('ADM_CATEGORY_DEL', '학년부 ' || :k_id, audit_change(:before_text, null));
end^

/* Makes (ID 0) or edits a weight class of a category; SAVED_ID is its id. A
   weight class entries name stays in its category, and a category with entries
   made without a weight class gets none. */
create or alter procedure adm_weight_save (
  id double precision,
  category_id double precision,
  w_name varchar(1000),
  w_desc varchar(1000),
  col_id double precision)
returns (saved_id integer)
as
  declare variable k_id integer;
  declare variable new_order smallint;
  declare variable old_category integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  saved_id = whole_number('체급', :id, 0, 2147483647);
  k_id = whole_number('학년부', :category_id, 0, 2147483647);
  w_name = quelvo_nfc(w_name);
  w_desc = quelvo_nfc(w_desc);
  execute procedure check_name('체급 이름', :w_name, 10);
  execute procedure check_text('체급 설명', :w_desc, 15, true);
  new_order = whole_number('체급 순서', :col_id, -32768, 32767);
  if (not exists(select 1 from applied_kind k where k.id = :k_id)) then
    exception e_record_missing using ('학년부');

  before_text = null;
  old_category = null;
  if (saved_id <> 0) then
  begin
    select w.category_id from athlete_weight w where w.id = :saved_id into :old_category;
    if (old_category is null) then
      exception e_record_missing using ('체급');
    if (old_category <> k_id
        and exists(select 1 from applied_athlete_data a where a.category_id = :old_category and a.a_weight = :saved_id)) then
      exception e_weight_fixed;
    before_text = weight_audit_text(:saved_id);
  end
  if (old_category is distinct from k_id
      and exists(select 1 from applied_athlete_data a where a.category_id = :k_id and a.a_weight = 0)) then
    exception e_weight_entries_without;
  if (saved_id = 0) then
    insert into athlete_weight (w_name, w_desc, category_id, col_id)
      values (:w_name, :w_desc, :k_id, :new_order)
      returning id into :saved_id;
  else
    update athlete_weight w set w.w_name = :w_name, w.w_desc = :w_desc, w.category_id = :k_id, w.col_id = :new_order
      where w.id = :saved_id;
  execute procedure audit_write('ADM_WEIGHT_SAVE', '체급 ' || :saved_id,
                                audit_change(:before_text, weight_audit_text(:saved_id)));
  suspend;
end^

/* Deletes a weight class no entry names. */
create or alter procedure adm_weight_del (id double precision)
as
  declare variable w_id integer;
  declare variable k_id integer;
  declare variable before_text varchar(4000);
begin
  execute procedure association_required;
  w_id = whole_number('체급', :id, 0, 2147483647);
  select w.category_id, weight_audit_text(w.id) from athlete_weight w where w.id = :w_id into :k_id, :before_text;
  if (k_id is null) then
    exception e_record_missing using ('체급');
  if (exists(select 1 from applied_athlete_data a where a.category_id = :k_id and a.a_weight = :w_id)) then
    exception e_weight_has_entries;
  delete from athlete_weight w where w.id = :w_id;
  execute procedure audit_write('ADM_WEIGHT_DEL', '체급 ' || :w_id, audit_change(:before_text, null));
end^

/* Every center, with its entries in the competition offered now (ACTIVE_COMPETITION_SEL). */
create or alter procedure adm_center_list
returns (
  id integer,
  c_name varchar(20),
  center_name varchar(50),
  c_area varchar(30),
  mobile varchar(30),
  tel varchar(30),
  email varchar(30),
  reg_date varchar(10),
  approved smallint,
  center_status smallint,
  entry_count integer)
as
  declare variable c_id integer;
begin
  execute procedure association_required;
  select s.active_competition from active_competition_sel s into :c_id;
  for select c.id, c.c_name, c.center_name, c.c_area, c.mobile, c.tel, c.email, c.reg_date, c.approved,
             c.center_status,
             (select count(*) from applied_athlete_data a where a.compet_id = :c_id and a.school_id = c.id)
      from registed_center c
      order by c.id
      into :id, :c_name, :center_name, :c_area, :mobile, :tel, :email, :reg_date, :approved, :center_status,
           :entry_count
  do
    suspend;
end^

/* The association's approval of a center (1) or its withdrawal (0): shown to the
   association only; an unapproved center signs in and enters as before. */
create or alter procedure adm_center_set_approved (id double precision, approved double precision)
as
  declare variable center_id integer;
  declare variable new_value smallint;
  declare variable before_value smallint;
begin
  execute procedure association_required;
  center_id = whole_number('도장', :id, 0, 2147483647);
  new_value = whole_number('승인', :approved, 0, 1);
  select coalesce(c.approved, 0) from registed_center c where c.id = :center_id into :before_value;
  if (before_value is null) then
    exception e_record_missing using ('도장');
  update registed_center c set c.approved = :new_value where c.id = :center_id;
  execute procedure audit_write('ADM_CENTER_SET_APPROVED', '도장 ' || :center_id,
                                audit_change('승인=' || :before_value, '승인=' || :new_value));
end^

/* Suspends a center (1: CENTER_STATUS 1; it can no longer sign in, and its
   bindings end at once) or lets it work again (0). */
create or alter procedure adm_center_set_suspended (id double precision, suspended double precision)
as
  declare variable center_id integer;
  declare variable new_value smallint;
  declare variable before_value smallint;
begin
  execute procedure association_required;
  center_id = whole_number('도장', :id, 0, 2147483647);
  new_value = whole_number('사용 중지', :suspended, 0, 1);
  select coalesce(c.center_status, 0) from registed_center c where c.id = :center_id into :before_value;
  if (before_value is null) then
    exception e_record_missing using ('도장');
  update registed_center c set c.center_status = :new_value where c.id = :center_id;
  if (new_value = 1) then
    update center_binding b set b.ended = 2 where b.center_id = :center_id and b.ended = 0;
  execute procedure audit_write('ADM_CENTER_SET_SUSPENDED', '도장 ' || :center_id,
                                audit_change('사용 중지=' || :before_value, '사용 중지=' || :new_value));
end^

/* Gives a center a temporary password (TEMP_PASSWORD), returned this once
   and stored only as its hash; the center's bindings end. The hash is counted per
   client like every password set. */
create or alter procedure adm_center_reset_password (id double precision)
returns (temp_password varchar(12))
as
  declare variable center_id integer;
  declare variable attempt_id bigint;
  declare variable new_hash varchar(128) character set ascii;
begin
  execute procedure association_required;
  center_id = whole_number('도장', :id, 0, 2147483647);
  if (not exists(select 1 from registed_center c where c.id = :center_id)) then
    exception e_record_missing using ('도장');
  select t.attempt_id from sign_in_throttle(2, null) t into :attempt_id;
  temp_password = temporary_password();
  new_hash = quelvo_hash_password(:temp_password);
  if (new_hash is null) then
    exception e_sign_in_busy;
  update registed_center c set c.login_pass = :new_hash where c.id = :center_id;
  update center_binding b set b.ended = 1 where b.center_id = :center_id and b.ended = 0;
  execute procedure audit_write('ADM_CENTER_RESET_PASSWORD', '도장 ' || :center_id, '임시 비밀번호를 만듦');
  suspend;
end^

/* Every center's entries in the competition C_ID, by center and then entry: each
   center's APPLIED_ATHLETE_LIST (which lists any center's entries to the
   association, under each entry's own key), with the center's and director's
   names and the event's and category's display names. EXTRA_DUE: what a paid
   entry still owes. (The input is C_ID, as APPLIED_ATHLETE_LIST's: COMPET_ID
   names an output.) */
create or alter procedure adm_entry_list (c_id double precision)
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
  extra_due double precision,
  center_name varchar(50),
  c_name varchar(20),
  jongmok_name varchar(63),
  category_name varchar(50))
as
  declare variable competition integer;
  declare variable center integer;
begin
  execute procedure association_required;
  competition = whole_number('대회', :c_id, 0, 2147483647);
  for select a.school_id from applied_athlete_data a
      where a.compet_id = :competition
      group by a.school_id
      order by a.school_id
      into :center
  do
  begin
    center_name = null;
    c_name = null;
    select c.center_name, c.c_name from registed_center c where c.id = :center into :center_name, :c_name;
    for select l.*, event_display_name(l.jongmok_id), category_display_name(l.category_id)
        from applied_athlete_list(:competition, :center) l
        into :id, :compet_id, :category_id, :a_name, :a_jumin, :a_weight, :a_year, :reg_date,
             :a_payed, :a_idx, :school_id, :director_id, :k_name, :jongmok_id, :sex_kind,
             :jongmok, :single_group, :jo_kind, :pumdan, :att_price, :school_kind, :a_guid,
             :c_methode, :price_org, :athlete_cnt, :extra_due, :jongmok_name, :category_name
    do
      suspend;
  end
end^

/* The members of every pair and team entry of the competition, by entry and number. */
create or alter procedure adm_member_list (compet_id double precision)
returns (athlete_guid varchar(17), a_name varchar(50), a_jumin varchar(14), a_year integer, athlete_id integer)
as
  declare variable competition integer;
begin
  execute procedure association_required;
  competition = whole_number('대회', :compet_id, 0, 2147483647);
  for select t.athlete_guid, t.a_name, t.a_jumin, t.a_year, t.athlete_id
      from applied_athlete_data a
      join applied_athlete_team_data t on t.athlete_guid = a.a_guid
      where a.compet_id = :competition
      order by a.school_id, a.id, t.athlete_id, t.id
      into :athlete_guid, :a_name, :a_jumin, :a_year, :athlete_id
  do
    suspend;
end^

/* Marks one entry paid (1) or unpaid (0). What a paid entry still owed
   (EXTRA_DUE) goes into its fee either way: marked paid, the association has it;
   marked unpaid, the whole fee is owed as any unpaid entry's. */
create or alter procedure adm_entry_set_paid (id double precision, a_payed double precision)
as
  declare variable entry_id integer;
  declare variable paid integer;
  declare variable before_value integer;
  declare variable owed double precision;
begin
  execute procedure association_required;
  entry_id = whole_number('참가신청', :id, 0, 2147483647);
  paid = whole_number('납부 상태', :a_payed, 0, 1);
  select a.a_payed, a.extra_due from applied_athlete_data a where a.id = :entry_id into :before_value, :owed;
  if (before_value is null) then
    exception e_record_missing using ('참가신청');
  update applied_athlete_data a set a.a_payed = :paid, a.att_price = a.att_price + a.extra_due, a.extra_due = 0
    where a.id = :entry_id;
  execute procedure audit_write('ADM_ENTRY_SET_PAID', '참가신청 ' || :entry_id,
                                audit_change('납부=' || :before_value
                                             || iif(:owed > 0, ', 추가 납부=' || amount_text(:owed), ''),
                                             '납부=' || :paid));
end^

/* Marks every entry of one center in the competition paid (1) or unpaid (0),
   what paid entries still owed going into their fees (as ADM_ENTRY_SET_PAID);
   CHANGED: how many were not so before, or still owed. */
create or alter procedure adm_center_set_paid (compet_id double precision, center_id double precision,
                                               a_payed double precision)
returns (changed integer)
as
  declare variable competition integer;
  declare variable center integer;
  declare variable paid integer;
begin
  execute procedure association_required;
  competition = whole_number('대회', :compet_id, 0, 2147483647);
  center = whole_number('도장', :center_id, 0, 2147483647);
  paid = whole_number('납부 상태', :a_payed, 0, 1);
  if (not exists(select 1 from competitions c where c.id = :competition)) then
    exception e_record_missing using ('대회');
  if (not exists(select 1 from registed_center c where c.id = :center)) then
    exception e_record_missing using ('도장');
  update applied_athlete_data a set a.a_payed = :paid, a.att_price = a.att_price + a.extra_due, a.extra_due = 0
    where a.compet_id = :competition and a.school_id = :center
      and (a.a_payed is distinct from :paid or a.extra_due <> 0);
  changed = row_count;
  execute procedure audit_write('ADM_CENTER_SET_PAID', '도장 ' || :center,
                                '대회 ' || :competition || '의 참가신청 ' || :changed || '건을 '
                                || iif(:paid = 1, '납부', '미납') || '로 바꿈');
  suspend;
end^

/* What each center owes for its entries in the competition: the number of
   entries, their fees in all (what paid entries still owe included), paid, and
   unpaid: the unpaid entries' fees and what paid entries still owe (EXTRA_DUE,
   also on its own). */
create or alter procedure adm_center_due (compet_id double precision)
returns (
  center_id integer,
  center_name varchar(50),
  c_name varchar(20),
  entry_count integer,
  total double precision,
  paid double precision,
  unpaid double precision,
  extra_due double precision)
as
  declare variable competition integer;
begin
  execute procedure association_required;
  competition = whole_number('대회', :compet_id, 0, 2147483647);
  for select a.school_id, c.center_name, c.c_name, count(*), sum(coalesce(a.att_price, 0) + a.extra_due),
             sum(iif(a.a_payed = 0, 0, coalesce(a.att_price, 0))),
             sum(iif(a.a_payed = 0, coalesce(a.att_price, 0), 0) + a.extra_due), sum(a.extra_due)
      from applied_athlete_data a
      left join registed_center c on c.id = a.school_id
      where a.compet_id = :competition
      group by a.school_id, c.center_name, c.c_name
      order by a.school_id
      into :center_id, :center_name, :c_name, :entry_count, :total, :paid, :unpaid, :extra_due
  do
    suspend;
end^

set term ; ^

grant execute on function event_display_name to function event_audit_text;
grant select on competitions to function competition_audit_text;
grant execute on function amount_text to function competition_audit_text;
grant select on applied_jongmok to function event_audit_text;
grant select on applied_kind to function category_audit_text;
grant execute on function amount_text to function category_audit_text;
grant select on athlete_weight to function weight_audit_text;

grant select on applied_kind to procedure reprice_unpaid_entries;
grant select on applied_jongmok to procedure reprice_unpaid_entries;
grant select on competitions to procedure reprice_unpaid_entries;
grant select, update on applied_athlete_data to procedure reprice_unpaid_entries;
grant select on applied_athlete_team_data to procedure reprice_unpaid_entries;
grant execute on function athlete_entry_count to procedure reprice_unpaid_entries;
grant select, update on competition_picture to procedure picture_renumber;

grant execute on procedure association_required to procedure adm_audit_list;
grant select on audit_log to procedure adm_audit_list;

grant execute on procedure association_required to procedure adm_competition_list;
grant select on competitions to procedure adm_competition_list;
grant select on applied_athlete_data to procedure adm_competition_list;

grant execute on procedure association_required to procedure adm_competition_save;
grant execute on function whole_number to procedure adm_competition_save;
grant execute on procedure check_name to procedure adm_competition_save;
grant execute on procedure check_text to procedure adm_competition_save;
grant execute on function quelvo_nfc to procedure adm_competition_save;
grant execute on procedure check_date_text to procedure adm_competition_save;
grant execute on function competition_audit_text to procedure adm_competition_save;
grant execute on function audit_change to procedure adm_competition_save;
grant execute on procedure audit_write to procedure adm_competition_save;
grant select, insert, update on competitions to procedure adm_competition_save;
grant usage on exception e_value_required to procedure adm_competition_save;
grant usage on exception e_text_too_long to procedure adm_competition_save;
grant usage on exception e_date_order to procedure adm_competition_save;
grant usage on exception e_record_missing to procedure adm_competition_save;

grant execute on procedure association_required to procedure adm_competition_set_state;
grant execute on function whole_number to procedure adm_competition_set_state;
grant execute on function competition_audit_text to procedure adm_competition_set_state;
grant execute on function audit_change to procedure adm_competition_set_state;
grant execute on procedure audit_write to procedure adm_competition_set_state;
grant select, update on competitions to procedure adm_competition_set_state;
grant usage on exception e_record_missing to procedure adm_competition_set_state;
grant usage on exception e_other_competition_open to procedure adm_competition_set_state;

grant execute on procedure association_required to procedure adm_competition_archive;
grant execute on function whole_number to procedure adm_competition_archive;
grant execute on function competition_audit_text to procedure adm_competition_archive;
grant execute on function audit_change to procedure adm_competition_archive;
grant execute on procedure audit_write to procedure adm_competition_archive;
grant select, update on competitions to procedure adm_competition_archive;
grant usage on exception e_record_missing to procedure adm_competition_archive;
grant usage on exception e_competition_archive_open to procedure adm_competition_archive;

grant execute on procedure association_required to procedure adm_competition_copy_catalog;
grant execute on function whole_number to procedure adm_competition_copy_catalog;
grant execute on procedure audit_write to procedure adm_competition_copy_catalog;
grant select on competitions to procedure adm_competition_copy_catalog;
grant select, insert on applied_jongmok to procedure adm_competition_copy_catalog;
grant select, insert on applied_kind to procedure adm_competition_copy_catalog;
grant select, insert on athlete_weight to procedure adm_competition_copy_catalog;
grant usage on exception e_record_missing to procedure adm_competition_copy_catalog;
grant usage on exception e_catalog_not_empty to procedure adm_competition_copy_catalog;

grant execute on procedure association_required to procedure adm_picture_add;
grant execute on function whole_number to procedure adm_picture_add;
grant execute on procedure check_name to procedure adm_picture_add;
grant execute on function quelvo_nfc to procedure adm_picture_add;
grant execute on function audit_change to procedure adm_picture_add;
grant execute on procedure audit_write to procedure adm_picture_add;
grant select on competitions to procedure adm_picture_add;
grant select, insert on competition_picture to procedure adm_picture_add;
grant usage on exception e_value_required to procedure adm_picture_add;
grant usage on exception e_picture_too_large to procedure adm_picture_add;
grant usage on exception e_picture_format to procedure adm_picture_add;
grant usage on exception e_record_missing to procedure adm_picture_add;

grant execute on procedure association_required to procedure adm_picture_del;
grant execute on function whole_number to procedure adm_picture_del;
grant execute on procedure picture_renumber to procedure adm_picture_del;
grant execute on function audit_change to procedure adm_picture_del;
grant execute on procedure audit_write to procedure adm_picture_del;
grant select, delete on competition_picture to procedure adm_picture_del;
grant usage on exception e_record_missing to procedure adm_picture_del;

grant execute on procedure association_required to procedure adm_picture_move;
grant execute on function whole_number to procedure adm_picture_move;
grant execute on procedure picture_renumber to procedure adm_picture_move;
grant execute on function audit_change to procedure adm_picture_move;
grant execute on procedure audit_write to procedure adm_picture_move;
grant select on competition_picture to procedure adm_picture_move;
grant usage on exception e_record_missing to procedure adm_picture_move;

grant execute on procedure association_required to procedure adm_picture_list;
grant execute on function whole_number to procedure adm_picture_list;
grant select on competition_picture to procedure adm_picture_list;

grant execute on procedure association_required to procedure adm_event_save;
grant execute on function whole_number to procedure adm_event_save;
grant execute on function event_audit_text to procedure adm_event_save;
grant execute on function audit_change to procedure adm_event_save;
grant execute on procedure audit_write to procedure adm_event_save;
grant select on jongmok_kind to procedure adm_event_save;
grant select on single_group_kind to procedure adm_event_save;
grant select on ab_jo_kind to procedure adm_event_save;
grant select on pumdan_kind to procedure adm_event_save;
grant select on competitions to procedure adm_event_save;
grant select on applied_athlete_data to procedure adm_event_save;
grant select, insert, update on applied_jongmok to procedure adm_event_save;
grant usage on exception e_code_unknown to procedure adm_event_save;
grant usage on exception e_record_missing to procedure adm_event_save;
grant usage on exception e_event_fixed to procedure adm_event_save;

grant execute on procedure association_required to procedure adm_event_del;
grant execute on function whole_number to procedure adm_event_del;
grant execute on function event_audit_text to procedure adm_event_del;
grant execute on function audit_change to procedure adm_event_del;
grant execute on procedure audit_write to procedure adm_event_del;
grant select on applied_athlete_data to procedure adm_event_del;
grant select, delete on athlete_weight to procedure adm_event_del;
grant select, delete on applied_kind to procedure adm_event_del;
grant select, delete on applied_jongmok to procedure adm_event_del;
grant usage on exception e_record_missing to procedure adm_event_del;
grant usage on exception e_event_has_entries to procedure adm_event_del;

grant execute on procedure association_required to procedure adm_category_save;
grant execute on function whole_number to procedure adm_category_save;
grant execute on procedure check_name to procedure adm_category_save;
grant execute on function quelvo_nfc to procedure adm_category_save;
grant execute on function category_audit_text to procedure adm_category_save;
grant execute on function audit_change to procedure adm_category_save;
grant execute on procedure audit_write to procedure adm_category_save;
grant execute on procedure reprice_unpaid_entries to procedure adm_category_save;
grant select on school_kind to procedure adm_category_save;
grant select on sex_kind to procedure adm_category_save;
grant select on applied_jongmok to procedure adm_category_save;
grant select on applied_athlete_data to procedure adm_category_save;
grant select, insert, update on applied_kind to procedure adm_category_save;
grant usage on exception e_code_unknown to procedure adm_category_save;
grant usage on exception e_record_missing to procedure adm_category_save;
grant usage on exception e_category_fixed to procedure adm_category_save;

grant execute on procedure association_required to procedure adm_category_fee_impact;
grant execute on function whole_number to procedure adm_category_fee_impact;
grant select on applied_athlete_data to procedure adm_category_fee_impact;

grant execute on procedure association_required to procedure adm_category_del;
grant execute on function whole_number to procedure adm_category_del;
grant execute on function category_audit_text to procedure adm_category_del;
grant execute on function audit_change to procedure adm_category_del;
grant execute on procedure audit_write to procedure adm_category_del;
grant select on applied_athlete_data to procedure adm_category_del;
grant select, delete on athlete_weight to procedure adm_category_del;
grant select, delete on applied_kind to procedure adm_category_del;
grant usage on exception e_record_missing to procedure adm_category_del;
grant usage on exception e_category_has_entries to procedure adm_category_del;

grant execute on procedure association_required to procedure adm_weight_save;
grant execute on function whole_number to procedure adm_weight_save;
grant execute on procedure check_name to procedure adm_weight_save;
grant execute on procedure check_text to procedure adm_weight_save;
grant execute on function quelvo_nfc to procedure adm_weight_save;
grant execute on function weight_audit_text to procedure adm_weight_save;
grant execute on function audit_change to procedure adm_weight_save;
grant execute on procedure audit_write to procedure adm_weight_save;
grant select on applied_kind to procedure adm_weight_save;
grant select on applied_athlete_data to procedure adm_weight_save;
grant select, insert, update on athlete_weight to procedure adm_weight_save;
grant usage on exception e_record_missing to procedure adm_weight_save;
grant usage on exception e_weight_fixed to procedure adm_weight_save;
grant usage on exception e_weight_entries_without to procedure adm_weight_save;

grant execute on procedure association_required to procedure adm_weight_del;
grant execute on function whole_number to procedure adm_weight_del;
grant execute on function weight_audit_text to procedure adm_weight_del;
grant execute on function audit_change to procedure adm_weight_del;
grant execute on procedure audit_write to procedure adm_weight_del;
grant select on applied_athlete_data to procedure adm_weight_del;
grant select, delete on athlete_weight to procedure adm_weight_del;
grant usage on exception e_record_missing to procedure adm_weight_del;
grant usage on exception e_weight_has_entries to procedure adm_weight_del;

grant execute on procedure association_required to procedure adm_center_list;
grant execute on procedure active_competition_sel to procedure adm_center_list;
grant select on registed_center to procedure adm_center_list;
grant select on applied_athlete_data to procedure adm_center_list;

grant execute on procedure association_required to procedure adm_center_set_approved;
grant execute on function whole_number to procedure adm_center_set_approved;
grant execute on function audit_change to procedure adm_center_set_approved;
grant execute on procedure audit_write to procedure adm_center_set_approved;
grant select, update on registed_center to procedure adm_center_set_approved;
grant usage on exception e_record_missing to procedure adm_center_set_approved;

grant execute on procedure association_required to procedure adm_center_set_suspended;
grant execute on function whole_number to procedure adm_center_set_suspended;
grant execute on function audit_change to procedure adm_center_set_suspended;
grant execute on procedure audit_write to procedure adm_center_set_suspended;
grant select, update on registed_center to procedure adm_center_set_suspended;
grant select, update on center_binding to procedure adm_center_set_suspended;
grant usage on exception e_record_missing to procedure adm_center_set_suspended;

grant execute on procedure association_required to procedure adm_center_reset_password;
grant execute on function whole_number to procedure adm_center_reset_password;
grant execute on procedure sign_in_throttle to procedure adm_center_reset_password;
grant execute on function temporary_password to procedure adm_center_reset_password;
grant execute on function quelvo_hash_password to procedure adm_center_reset_password;
grant execute on procedure audit_write to procedure adm_center_reset_password;
grant select, update on registed_center to procedure adm_center_reset_password;
grant select, update on center_binding to procedure adm_center_reset_password;
grant usage on exception e_record_missing to procedure adm_center_reset_password;
grant usage on exception e_sign_in_busy to procedure adm_center_reset_password;

grant execute on procedure association_required to procedure adm_entry_list;
grant execute on function whole_number to procedure adm_entry_list;
grant execute on function event_display_name to procedure adm_entry_list;
grant execute on function category_display_name to procedure adm_entry_list;
grant execute on procedure applied_athlete_list to procedure adm_entry_list;
grant select on applied_athlete_data to procedure adm_entry_list;
grant select on registed_center to procedure adm_entry_list;

grant execute on procedure association_required to procedure adm_member_list;
grant execute on function whole_number to procedure adm_member_list;
grant select on applied_athlete_data to procedure adm_member_list;
grant select on applied_athlete_team_data to procedure adm_member_list;

grant execute on procedure association_required to procedure adm_entry_set_paid;
grant execute on function whole_number to procedure adm_entry_set_paid;
grant execute on function audit_change to procedure adm_entry_set_paid;
grant execute on procedure audit_write to procedure adm_entry_set_paid;
grant select, update on applied_athlete_data to procedure adm_entry_set_paid;
grant usage on exception e_record_missing to procedure adm_entry_set_paid;
grant execute on function amount_text to procedure adm_entry_set_paid;

grant execute on procedure association_required to procedure adm_center_set_paid;
grant execute on function whole_number to procedure adm_center_set_paid;
grant execute on procedure audit_write to procedure adm_center_set_paid;
grant select on competitions to procedure adm_center_set_paid;
grant select on registed_center to procedure adm_center_set_paid;
grant select, update on applied_athlete_data to procedure adm_center_set_paid;
grant usage on exception e_record_missing to procedure adm_center_set_paid;

grant execute on procedure association_required to procedure adm_center_due;
grant execute on function whole_number to procedure adm_center_due;
grant select on applied_athlete_data to procedure adm_center_due;
grant select on registed_center to procedure adm_center_due;
commit;
