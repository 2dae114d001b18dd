set term ^ ;

/* Who the current attachment is.
   The server trusts no client: every client connects as the same database user,
   so what a connection may reach is decided by the center it is bound to, and a
   connection is bound only by a successful password check on that same
   connection (CENTER_SIGN_IN below, called by the sign-in check and CENTER_BIND).
   The binding lives in CENTER_BINDING, keyed by CURRENT_CONNECTION, which only these
   procedures write; it is never a context variable, which the client could set.
   A password change ends every other binding of the center (ENDED = 1), and so
   does the association when it suspends the center (ENDED = 2).
   The association's console is bound the same way, to the association
   (ASSOCIATION_BINDING, 50-association.sql); a sign-in check of either kind ends
   the attachment's binding of the other kind. */

/* The center the current attachment is bound to, or NULL. */
create or alter function session_center returns integer
as
begin
  return (select b.center_id from center_binding b
          where b.attachment_id = current_connection and b.ended = 0);
end^

/* 1 when the current attachment is bound to the association (its console), or NULL. */
create or alter function session_association returns smallint
as
begin
  return (select 1 from association_binding b
          where b.attachment_id = current_connection and b.ended = 0);
end^

/* The refusal that an ended binding of a center (CENTER_BINDING.ENDED) calls for:
   none while it has not ended. */
create or alter procedure binding_ended_check (ended smallint)
as
begin
  if (ended = 1) then
    exception e_binding_ended;
  if (ended = 2) then
    exception e_center_suspended;
end^

/* The database's owner (SYSDBA, the creating user, or RDB$ADMIN: the association's
   own administration) sees and changes everything, bound or not. */
create or alter function session_is_owner returns boolean
as
begin
  return current_user = 'SYSDBA' or current_role = 'RDB$ADMIN'
      or current_user = (select trim(r.rdb$owner_name) from rdb$relations r
                          where r.rdb$relation_name = 'RDB$DATABASE');
end^

/* The bound center for a write, or the refusal: "not signed in", "signed out by
   a password change elsewhere" or "suspended by the association". A transaction
   that is not read committed sees the bindings as they were when it began; its
   writes are checked against the bindings as they are now. */
create or alter procedure session_center_required returns (center_id integer)
as
  declare variable ended smallint;
begin
  if (rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') = 'READ COMMITTED') then
    select b.center_id, b.ended from center_binding b where b.attachment_id = current_connection
      into :center_id, :ended;
  else
    in autonomous transaction do
      select b.center_id, b.ended from center_binding b where b.attachment_id = current_connection
        into :center_id, :ended;
  execute procedure binding_ended_check(:ended);
  if (center_id is null) then
    exception e_not_signed_in;
end^

/* A binding (to a center or to the association) ends with its attachment.
   Attachment numbers are not reused, but a server that stopped without ending its
   attachments leaves their rows behind: the connect trigger clears whatever rows
   carry the new attachment's number, the disconnect trigger removes the rows of
   the attachment that ends. */
create or alter trigger center_binding_on_connect on connect
as
begin
  delete from center_binding b where b.attachment_id = current_connection;
  delete from association_binding b where b.attachment_id = current_connection;
end^

create or alter trigger center_binding_on_disconnect on disconnect
as
begin
  delete from center_binding b where b.attachment_id = current_connection;
  delete from association_binding b where b.attachment_id = current_connection;
end^

/* The workstation of a client address as Firebird 3 writes it (CLIENT_ADDRESS):
   the address without the "/port" it ends with ("127.0.0.1/54402", "::1/54402"),
   since every connection has a port of its own; an IPv4 address that reached an
   IPv6 listener ("::ffff:192.0.2.7") is that IPv4 address; NULL (the embedded
   engine) is 'local'. */
create or alter function sign_in_workstation (address varchar(255)) returns varchar(255)
as
  declare variable slash integer;
begin
  if (address is null) then
    return 'local';
  slash = position('/' in reverse(address));
  if (slash > 1 and right(address, slash - 1) similar to '[0-9]+') then
    address = left(address, char_length(address) - slash);
  if (lower(address) similar to '::ffff:[0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}') then
    address = substring(address from 8);
  return address;
end^

/* The client a check comes from: the workstation it runs on (SIGN_IN_WORKSTATION),
   which every limit of the throttle counts, however many connections it opens. */
create or alter function sign_in_client returns varchar(255)
as
begin
  return sign_in_workstation(rdb$get_context('SYSTEM', 'CLIENT_ADDRESS'));
end^

/* The throttle's key of a name typed at sign-in, NAME_KEY being that name as its
   lookup compares it (trimmed, in lower case): in a namespace of its kind, SPACE
   'c' for a center's e-mail address and 'a' for the association's login id, so
   that no center's address is ever the association's key; cut to the column's 64
   characters (no account has a name that long: both columns take 30). */
create or alter function sign_in_key (space char(1), name_key varchar(1000)) returns varchar(64)
as
begin
  return space || ':' || left(name_key, 62);
end^

/* The throttle, before any hash is computed. KIND as in SIGN_IN_ATTEMPT: 1 a
   password check of EMAIL_KEY (SIGN_IN_KEY: a center's address or the
   association's login id, whether or not anyone has it), 2 a password set, 3 a
   registration, 4 an e-mail lookup. Counts and records the attempt in a
   transaction of its own, which commits whatever the caller's transaction is
   (a caller that cannot write, a read-only transaction, is refused for any
   password), one check at a time (SIGN_IN_GATE), and returns the attempt's row;
   an attempt past a limit is refused with E_SIGN_IN_LOCKED and not recorded.
   Per client (the workstation, SIGN_IN_CLIENT; any address): HASHES_PER_MINUTE
   checks and sets a minute,
   CLIENT_FAILURES failed checks within the window, REGISTRATIONS_PER_HOUR and
   EMAIL_LOOKUPS_PER_HOUR. Per address: after MAX_FAILURES failed checks within
   the window each further check waits FIRST_DELAY_SECONDS x 2^(n - MAX_FAILURES)
   after the last failure, at most MAX_DELAY_SECONDS. A client the address signed in from before
   counts only its own failures since its last success, so that guesses from
   elsewhere never slow the director's own workstation; every other client counts
   the failures of all such clients together. */
create or alter procedure sign_in_throttle (kind smallint, email_key varchar(64))
returns (attempt_id bigint)
as
  declare variable client varchar(255);
  declare variable verdict smallint;
  declare variable now timestamp;
  declare variable since timestamp;
  declare variable known_since timestamp;
  declare variable max_failures integer;
  declare variable window_seconds integer;
  declare variable first_delay integer;
  declare variable max_delay integer;
  declare variable client_failures integer;
  declare variable hashes integer;
  declare variable registrations integer;
  declare variable lookups integer;
  declare variable n integer;
  declare variable last_failure timestamp;
  declare variable delay_seconds double precision;
  declare variable tries integer;
begin
  client = sign_in_client();
  -- Another check's counting step, committed while this one waited for the gate,
  -- refuses this one's update of it (update conflict): it is simply counted again.
  tries = 0;
  while (tries >= 0) do
  begin
    tries = tries + 1;
    verdict = 0;
    attempt_id = null;
    begin
        in autonomous transaction do
        begin
          update sign_in_gate g set g.touched = current_timestamp where g.id = 1;
          now = cast('now' as timestamp);
          select l.max_failures, l.window_seconds, l.first_delay_seconds, l.max_delay_seconds, l.client_failures, l.hashes_per_minute,
                 l.registrations_per_hour, l.email_lookups_per_hour
            from sign_in_limits l where l.id = 1
            into :max_failures, :window_seconds, :first_delay, :max_delay, :client_failures, :hashes, :registrations, :lookups;
          since = dateadd(-window_seconds second to now);
          delete from sign_in_attempt a where a.attempted_at < dateadd(-maxvalue(:window_seconds, 3600) second to :now);

          if (kind in (1, 2) and (select count(*) from sign_in_attempt a
                                   where a.client_key = :client and a.kind in (1, 2)
                                     and a.attempted_at > dateadd(-60 second to :now)) >= hashes) then
            verdict = 1;
          else if (kind = 1 and (select count(*) from sign_in_attempt a
                                  where a.client_key = :client and a.kind = 1 and a.outcome = 0
                                    and a.attempted_at > :since) >= client_failures) then
            verdict = 1;
          else if (kind = 3 and (select count(*) from sign_in_attempt a
                                  where a.client_key = :client and a.kind = 3
                                    and a.attempted_at > dateadd(-1 hour to :now)) >= registrations) then
            verdict = 1;
          else if (kind = 4 and (select count(*) from sign_in_attempt a
                                  where a.client_key = :client and a.kind = 4
                                    and a.attempted_at > dateadd(-1 hour to :now)) >= lookups) then
            verdict = 1;
          else if (kind = 1 and email_key is not null) then
          begin
            known_since = null;
            select k.last_success from sign_in_known_client k
              where k.email_key = :email_key and k.client_key = :client
              into :known_since;
            if (known_since is not null) then
              select count(*), max(a.attempted_at) from sign_in_attempt a
                where a.email_key = :email_key and a.client_key = :client and a.kind = 1 and a.outcome = 0
                  and a.attempted_at > maxvalue(:since, :known_since)
                into :n, :last_failure;
            else
              select count(*), max(a.attempted_at) from sign_in_attempt a
                where a.email_key = :email_key and a.kind = 1 and a.outcome = 0 and a.attempted_at > :since
                  and not exists(select 1 from sign_in_known_client k
                                 where k.email_key = a.email_key and k.client_key = a.client_key
                                   and k.last_success >= a.attempted_at)
                into :n, :last_failure;
            if (n >= max_failures) then
            begin
              delay_seconds = minvalue(first_delay * power(2, n - max_failures), max_delay);
              if (dateadd(cast(delay_seconds * 1000 as bigint) millisecond to last_failure) > now) then
                verdict = 1;
            end
          end
          if (verdict = 0) then
            insert into sign_in_attempt (kind, email_key, client_key, attempted_at, outcome)
              values (:kind, :email_key, :client, :now, iif(:kind = 1, 0, 1))
              returning id into :attempt_id;
        end
      tries = -1;
      when gdscode read_only_trans do
        exception e_sign_in_read_only;
      when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict do
        if (tries >= 100) then
          exception e_sign_in_busy;
    end
  end
  if (verdict <> 0) then
    exception e_sign_in_locked;
  suspend;
end^

/* One password check of KEY (SIGN_IN_KEY): counted first (SIGN_IN_THROTTLE), then
   PASS compared with STORED_HASH when PASS has at most MAX_LENGTH characters.
   STORED_HASH is NULL where nobody has the name: PASS is then compared with the
   dummy hash (SIGN_IN_DUMMY_HASH) all the same, within the same count of hashes,
   so that neither the answer nor its time tells a name nobody has from a wrong
   password. VERIFIED 1: right, 0: wrong. A right check is marked so and its
   workstation remembered for KEY, each in a transaction of its own, so the answer
   is the same whatever transaction the caller runs it in. Each hash takes 64 MiB;
   the UDR caps how many run at once and reports -1 when none could start in time. */
create or alter procedure sign_in_check (key varchar(64), pass varchar(1000),
                                         stored_hash varchar(128) character set ascii, max_length integer)
returns (verified smallint)
as
  declare variable attempt_id bigint;
  declare variable client varchar(255);
  declare variable checked_hash varchar(128) character set ascii;
  declare variable fifth_newest timestamp;
begin
  select t.attempt_id from sign_in_throttle(1, :key) t into :attempt_id;
  verified = 0;
  if (pass is not null and char_length(pass) <= max_length) then
  begin
    checked_hash = stored_hash;
    if (checked_hash is null) then
      select d.stored_hash from sign_in_dummy_hash d where d.id = 1 into :checked_hash;
    -- A database made before the dummy hash: one hash made now costs the same.
    if (checked_hash is null) then
      checked_hash = quelvo_hash_password(uuid_to_char(gen_uuid()));
    verified = coalesce(quelvo_verify_password(:pass, :checked_hash), -1);
    if (stored_hash is null and verified = 1) then
      verified = 0;
  end
  if (verified < 0) then
    exception e_sign_in_busy;
  if (verified = 1) then
  begin
    in autonomous transaction do
      update sign_in_attempt a set a.outcome = 1 where a.id = :attempt_id;
    -- Two workstations behind one address signing in at once, or pruning at the same
    -- moment: either one's row will do, and a mark missed now is made next time.
    client = sign_in_client();
    begin
      in autonomous transaction do
      begin
        update or insert into sign_in_known_client (email_key, client_key, last_success)
          values (:key, :client, current_timestamp)
          matching (email_key, client_key);
        -- The known desks only spare the director's own workstations a delay while
        -- someone guesses; without pruning they would gain a row for every address
        -- a name ever signed in from (a laptop on the move, a changing address).
        -- Kept: the five newest of each name (a center's few desks), none unseen
        -- for 180 days (a season's competitions bring each desk back long before).
        delete from sign_in_known_client k where k.last_success < dateadd(-180 day to current_timestamp);
        fifth_newest = null;
        select k.last_success from sign_in_known_client k where k.email_key = :key
          order by k.last_success desc offset 4 rows fetch next 1 row only
          into :fifth_newest;
        delete from sign_in_known_client k where k.email_key = :key and k.last_success < :fifth_newest;
      end
      when gdscode update_conflict, gdscode deadlock, gdscode lock_conflict, gdscode unique_key_violation do
        client = client;
    end
  end
end^

/* The password check behind sign-in and binding. CENTER_ID is the center whose
   e-mail address equals E_MAIL (without surrounding blanks, without regard to
   case) and whose password is L_PASS, or NULL. The check is counted and made by
   SIGN_IN_CHECK under the address's key, whether or not a center has it; on
   success the current attachment is bound to that center, on failure it is
   unbound, in a transaction of its own too; either way it is no longer bound to
   the association. A center the association suspended is refused with a sentence
   once its password proved right (and the attachment unbound). */
create or alter procedure center_sign_in (e_mail varchar(1000), l_pass varchar(1000))
returns (center_id integer)
as
  declare variable email_key varchar(1000);
  declare variable throttle_key varchar(64);
  declare variable candidate integer;
  declare variable stored_hash varchar(128) character set ascii;
  declare variable status smallint;
  declare variable verified smallint;
begin
  -- The program always sends both, as typed (an empty or blank one simply fails).
  if (e_mail is null) then
    exception e_email_required;
  if (l_pass is null) then
    exception e_password_required;
  center_id = null;
  candidate = null;
  email_key = lower(trim(e_mail));
  -- Found by the address's key (QUELVO_EMAIL_KEY), so a look-alike of the address
  -- is the address and is counted under the address's own name; a name no center
  -- has is counted under the name typed.
  select first 1 c.id, c.login_pass, c.center_status, lower(trim(c.email)) from registed_center c
    where c.email_key = quelvo_email_key(:e_mail)
    into :candidate, :stored_hash, :status, :email_key;
  throttle_key = sign_in_key('c', :email_key);
  execute procedure sign_in_check(:throttle_key, :l_pass, :stored_hash, 20) returning_values :verified;

  if (verified = 1 and status is distinct from 1) then
  begin
    center_id = candidate;
    in autonomous transaction do
    begin
      update or insert into center_binding (attachment_id, center_id, bound_at, ended)
        values (current_connection, :center_id, current_timestamp, 0)
        matching (attachment_id);
      delete from association_binding b where b.attachment_id = current_connection;
    end
  end
  else
    in autonomous transaction do
    begin
      delete from center_binding b where b.attachment_id = current_connection;
      delete from association_binding b where b.attachment_id = current_connection;
    end
  if (verified = 1 and status = 1) then
    exception e_center_suspended;
  suspend;
end^

/* Sign-in: the center whose e-mail address equals E_MAIL (without surrounding
   blanks or regard to case) and whose password is L_PASS, or no row. The center's
   APPROVED value does not matter (a center the association suspended is refused).
   MOBILE, the center's telephone, goes on the entry sheet.
   The password is checked against its stored
   hash; a successful check binds this connection to the center (CENTER_SIGN_IN). */
create or alter procedure registed_center_sel_email (e_mail varchar(1000), l_pass varchar(1000))
returns (
  id integer,
  c_name varchar(20),
  center_name varchar(50),
  approved smallint,
  mobile varchar(30))
as
  declare variable center_id integer;
begin
  select s.center_id from center_sign_in(:e_mail, :l_pass) s into :center_id;
  for select c.id, c.c_name, c.center_name, c.approved, c.mobile
      from registed_center c
      where c.id = :center_id
      into :id, :c_name, :center_name, :approved, :mobile
  do
    suspend;
end^

/* Binds this connection to the center of E_MAIL and L_PASS, as the sign-in check
   does, for a connection opened after sign-in (the data module's). A wrong address
   or password is refused with E_BIND_FAILED. */
create or alter procedure center_bind (e_mail varchar(1000), l_pass varchar(1000))
as
  declare variable center_id integer;
begin
  select s.center_id from center_sign_in(:e_mail, :l_pass) s into :center_id;
  if (center_id is null) then
    exception e_bind_failed;
end^

/* The id of a center that already has this e-mail address or a look-alike of it
   (the same key, QUELVO_EMAIL_KEY), or 0. Always one row. Lookups are counted per
   client. */
create or alter procedure check_email_exists (u_email varchar(1000))
returns (center_id integer)
as
  declare variable attempt_id bigint;
  declare variable email_key varchar(255);
begin
  if (not session_is_owner()) then
    select t.attempt_id from sign_in_throttle(4, null) t into :attempt_id;
  center_id = 0;
  email_key = quelvo_email_key(:u_email);
  select first 1 c.id from registed_center c
    where c.email_key = :email_key
    into :center_id;
  center_id = coalesce(center_id, 0);
  suspend;
end^

/* A text a center or the association stores: not NULL, at most MAX_LENGTH
   characters, and without control characters (C0, DEL, C1, U+2028, U+2029),
   direction marks, other format characters (zero-width blanks, soft hyphens, byte
   order marks, tag characters) or noncharacters; QUELVO_TEXT_CHECK (the UDR)
   finds them. A CLEAN text (a name, an address, one line) has no tab or line
   break either, shows something when it is not empty, and is composed (NFC): the
   writers compose it first (QUELVO_NFC), so a text still not composed is one NFC
   would make longer. LABEL names it in the refusal. */
create or alter procedure check_text (label varchar(30), t varchar(8191), max_length integer, clean boolean)
as
  declare variable flags integer;
begin
  if (t is null) then
    exception e_value_required using (label);
  if (char_length(t) > max_length) then
    exception e_text_too_long using (label, max_length);
  flags = quelvo_text_check(t);
  if (bin_and(flags, 2 + 4 + 256) <> 0 or (clean and bin_and(flags, 1) <> 0)) then
    exception e_text_characters using (label);
  if (bin_and(flags, 8) <> 0) then
    exception e_text_format using (label);
  if (bin_and(flags, 16) <> 0) then
    exception e_text_noncharacter using (label);
  if (clean and bin_and(flags, 32) <> 0) then
    exception e_text_invisible using (label);
  if (clean and bin_and(flags, 128) <> 0) then
    exception e_text_not_composed using (label);
end^

/* A name: a clean text, not empty (and so not only blanks either). */
create or alter procedure check_name (label varchar(30), t varchar(8191), max_length integer)
as
begin
  execute procedure check_text(:label, :t, :max_length, true);
  if (char_length(t) = 0) then
    exception e_name_empty using (label);
end^

/* A password as it is set: a text of printable characters, without the tabs and
   line breaks a text of several lines may have. Blanks are its own; it is never
   composed, since sign-in compares what is typed. */
create or alter procedure check_password (label varchar(30), t varchar(8191), max_length integer)
as
begin
  execute procedure check_text(:label, :t, :max_length, false);
  if (bin_and(quelvo_text_check(t), 1) <> 0) then
    exception e_text_characters using (label);
end^

/* Keeps EMAIL_KEY (10-schema.sql) the key of EMAIL, whoever writes the row. */
create or alter trigger registed_center_email_key for registed_center
active before insert or update position 0
as
begin
  new.email_key = quelvo_email_key(new.email);
end^

/* A whole number within LO and HI, from a value sent as any number. */
create or alter function whole_number (label varchar(30), v double precision, lo bigint, hi bigint)
returns bigint
as
begin
  if (v is null) then
    exception e_value_required using (label);
  if (not (v >= lo and v <= hi)) then
    exception e_number_range using (label);
  if (v <> trunc(v)) then
    exception e_not_whole using (label);
  return v;
end^

/* A date stored as text: a real day written yyyy-mm-dd. */
create or alter procedure check_date_text (label varchar(30), t varchar(8191))
as
  declare variable d date;
begin
  if (t is null or char_length(t) <> 10 or substring(t from 5 for 1) <> '-' or substring(t from 8 for 1) <> '-'
      or substring(t from 1 for 4) || substring(t from 6 for 2) || substring(t from 9 for 2) not similar to '[0-9]{8}') then
    exception e_date_invalid using (label);
  d = cast(t as date);
  if (extract(year from d) < 1900) then
    exception e_date_invalid using (label);
  when any do
    exception e_date_invalid using (label);
end^

/* Registers a center, with its texts composed (NFC) and its e-mail address
   trimmed. An address another center already has, or a look-alike of it (the same
   key, QUELVO_EMAIL_KEY: case, blanks, invisible characters, full-width and
   confusable letters folded), is refused: the client's duplicate check is advice,
   this is the guard. An address is one blank-free text with one @ between two
   parts. A client registers on the server's date (a day either way for time
   zones); the owner may give any real day. The server sets APPROVED (1) for a
   client's registration; the database's owner may give another value.
   Counted per client: every registration as an e-mail lookup before the address
   is compared (taken or not, the answer tells whether the address exists), then
   the registration and the password's hash. */
create or alter procedure registed_center_ins (
  c_name varchar(1000),
  center_name varchar(1000),
  c_area varchar(1000),
  mobile varchar(1000),
  tel varchar(1000),
  email varchar(1000),
  reg_date varchar(1000),
  approved double precision,
  login_pass varchar(1000))
as
  declare variable new_hash varchar(128) character set ascii;
  declare variable attempt_id bigint;
  declare variable owner boolean;
  declare variable email_key varchar(255);
  declare variable at_sign integer;
begin
  owner = session_is_owner();
  c_name = quelvo_nfc(c_name);
  center_name = quelvo_nfc(center_name);
  c_area = quelvo_nfc(c_area);
  mobile = quelvo_nfc(mobile);
  tel = quelvo_nfc(tel);
  execute procedure check_name('대표자 이름', :c_name, 20);
  execute procedure check_name('도장 이름', :center_name, 50);
  execute procedure check_text('지역', :c_area, 30, true);
  execute procedure check_text('전화번호', :mobile, 30, true);
  execute procedure check_text('도장 전화번호', :tel, 30, true);
  if (trim(coalesce(email, '')) = '') then
    exception e_email_required;
  email = quelvo_nfc(trim(email));
  email_key = quelvo_email_key(:email);
  if (not owner) then
    select t.attempt_id from sign_in_throttle(4, null) t into :attempt_id;
  if (exists(select 1 from registed_center c where c.email_key = :email_key)) then
    exception e_email_taken;
  execute procedure check_text('이메일주소', :email, 30, true);
  at_sign = position('@' in email);
  if (bin_and(quelvo_text_check(email), 64) <> 0 or at_sign < 2 or at_sign = char_length(email)
      or position('@', email, at_sign + 1) > 0 or email_key is null) then
    exception e_email_form;
  execute procedure check_date_text('등록일자', :reg_date);
  if (not owner and abs(datediff(day from cast(:reg_date as date) to current_date)) > 1) then
    exception e_date_not_today using ('등록일자');
  if (coalesce(login_pass, '') = '') then
    exception e_password_required;
  execute procedure check_password('비밀번호', :login_pass, 20);
  if (not owner) then
  begin
    select t.attempt_id from sign_in_throttle(3, null) t into :attempt_id;
    select t.attempt_id from sign_in_throttle(2, null) t into :attempt_id;
  end
  new_hash = quelvo_hash_password(:login_pass);
  if (new_hash is null) then
    exception e_sign_in_busy;
  insert into registed_center (c_name, center_name, c_area, mobile, tel, email, reg_date, approved, login_pass)
    values (:c_name, :center_name, :c_area, :mobile, :tel, :email, :reg_date,
            iif(:owner, coalesce(:approved, 1), 1), :new_hash);
  when gdscode unique_key_violation do
    exception e_email_taken;
end^

/* Sets the password of the center whose ID is given (stored as its hash). A
   client connection changes only the password of the center it is bound to:
   unbound, or with another center's ID, it is refused. An empty or NULL password
   is refused for everyone. Every other attachment bound to the center is signed
   out: its next call says so. The hash is counted per client. */
create or alter procedure registed_center_upd_pass (id double precision, login_pass varchar(1000))
as
  declare variable new_hash varchar(128) character set ascii;
  declare variable center integer;
  declare variable attempt_id bigint;
begin
  if (coalesce(login_pass, '') = '') then
    exception e_password_empty;
  execute procedure check_password('비밀번호', :login_pass, 20);
  if (not session_is_owner()) then
  begin
    execute procedure session_center_required returning_values :center;
    if (id is distinct from center) then
      exception e_password_other_center;
    select t.attempt_id from sign_in_throttle(2, null) t into :attempt_id;
  end
  new_hash = quelvo_hash_password(:login_pass);
  if (new_hash is null) then
    exception e_sign_in_busy;
  update registed_center c set c.login_pass = :new_hash
    where c.id = :id;
  update center_binding b set b.ended = 1
    where b.center_id = :id and b.attachment_id <> current_connection and b.ended = 0;
end^

set term ; ^

grant select on center_binding to function session_center;
grant select on association_binding to function session_association;
grant usage on exception e_binding_ended to procedure binding_ended_check;
grant usage on exception e_center_suspended to procedure binding_ended_check;
grant select on center_binding to procedure session_center_required;
grant execute on procedure binding_ended_check to procedure session_center_required;
grant usage on exception e_not_signed_in to procedure session_center_required;
grant delete on center_binding to trigger center_binding_on_connect;
grant delete on association_binding to trigger center_binding_on_connect;
grant delete on center_binding to trigger center_binding_on_disconnect;
grant delete on association_binding to trigger center_binding_on_disconnect;

grant execute on function sign_in_workstation to function sign_in_client;
grant execute on function sign_in_client to procedure sign_in_throttle;
grant select, update on sign_in_gate to procedure sign_in_throttle;
grant select on sign_in_limits to procedure sign_in_throttle;
grant select, insert, delete on sign_in_attempt to procedure sign_in_throttle;
grant select on sign_in_known_client to procedure sign_in_throttle;
grant usage on exception e_sign_in_locked to procedure sign_in_throttle;
grant usage on exception e_sign_in_busy to procedure sign_in_throttle;
grant usage on exception e_sign_in_read_only to procedure sign_in_throttle;

grant execute on procedure sign_in_throttle to procedure sign_in_check;
grant execute on function sign_in_client to procedure sign_in_check;
grant select, update on sign_in_attempt to procedure sign_in_check;
grant select, insert, update, delete on sign_in_known_client to procedure sign_in_check;
grant select on sign_in_dummy_hash to procedure sign_in_check;
grant usage on exception e_sign_in_busy to procedure sign_in_check;
grant execute on function quelvo_verify_password to procedure sign_in_check;
grant execute on function quelvo_hash_password to procedure sign_in_check;

grant select on registed_center to procedure center_sign_in;
grant execute on procedure sign_in_check to procedure center_sign_in;
grant execute on function quelvo_email_key to procedure center_sign_in;
grant execute on function sign_in_key to procedure center_sign_in;
grant select, insert, update, delete on center_binding to procedure center_sign_in;
grant select, delete on association_binding to procedure center_sign_in;
grant usage on exception e_email_required to procedure center_sign_in;
grant usage on exception e_password_required to procedure center_sign_in;
grant usage on exception e_center_suspended to procedure center_sign_in;
grant execute on procedure center_sign_in to procedure registed_center_sel_email;
grant execute on procedure center_sign_in to procedure center_bind;
grant usage on exception e_bind_failed to procedure center_bind;
grant select on registed_center to procedure registed_center_sel_email;

grant select on registed_center to procedure check_email_exists;
grant execute on function session_is_owner to procedure check_email_exists;
grant execute on procedure sign_in_throttle to procedure check_email_exists;
grant execute on function quelvo_email_key to procedure check_email_exists;

grant usage on exception e_value_required to procedure check_text;
grant usage on exception e_text_too_long to procedure check_text;
grant usage on exception e_text_characters to procedure check_text;
grant usage on exception e_text_format to procedure check_text;
grant usage on exception e_text_noncharacter to procedure check_text;
grant usage on exception e_text_invisible to procedure check_text;
grant usage on exception e_text_not_composed to procedure check_text;
grant execute on function quelvo_text_check to procedure check_text;
grant execute on procedure check_text to procedure check_password;
grant execute on function quelvo_text_check to procedure check_password;
grant usage on exception e_text_characters to procedure check_password;
grant execute on function quelvo_email_key to trigger registed_center_email_key;
grant usage on exception e_date_invalid to procedure check_date_text;
grant execute on procedure check_text to procedure check_name;
grant usage on exception e_name_empty to procedure check_name;
grant usage on exception e_value_required to function whole_number;
grant usage on exception e_number_range to function whole_number;
grant usage on exception e_not_whole to function whole_number;

grant select, insert on registed_center to procedure registed_center_ins;
grant execute on function session_is_owner to procedure registed_center_ins;
grant execute on procedure check_text to procedure registed_center_ins;
grant execute on procedure check_name to procedure registed_center_ins;
grant execute on procedure check_date_text to procedure registed_center_ins;
grant execute on procedure check_password to procedure registed_center_ins;
grant execute on function quelvo_nfc to procedure registed_center_ins;
grant execute on function quelvo_text_check to procedure registed_center_ins;
grant execute on function quelvo_email_key to procedure registed_center_ins;
grant usage on exception e_email_form to procedure registed_center_ins;
grant usage on exception e_date_not_today to procedure registed_center_ins;
grant execute on procedure sign_in_throttle to procedure registed_center_ins;
grant execute on function quelvo_hash_password to procedure registed_center_ins;
grant usage on exception e_email_taken to procedure registed_center_ins;
grant usage on exception e_email_required to procedure registed_center_ins;
grant usage on exception e_password_required to procedure registed_center_ins;
grant usage on exception e_sign_in_busy to procedure registed_center_ins;

grant select, update on registed_center to procedure registed_center_upd_pass;
grant select, update on center_binding to procedure registed_center_upd_pass;
grant execute on function session_is_owner to procedure registed_center_upd_pass;
grant execute on procedure session_center_required to procedure registed_center_upd_pass;
grant execute on procedure check_password to procedure registed_center_upd_pass;
grant execute on procedure sign_in_throttle to procedure registed_center_upd_pass;
grant execute on function quelvo_hash_password to procedure registed_center_upd_pass;
grant usage on exception e_password_empty to procedure registed_center_upd_pass;
grant usage on exception e_password_other_center to procedure registed_center_upd_pass;
grant usage on exception e_sign_in_busy to procedure registed_center_upd_pass;
commit;
