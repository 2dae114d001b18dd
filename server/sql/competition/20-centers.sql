set term ^ ;

/* Who the current attachment is.
   The server trusts no client: every client connects as the same database user,
   so what a connection may reach is decided by the center it is bound to, and a
   connection is bound only by a successful password check on that same
   connection (CENTER_SIGN_IN below, called by the sign-in check and CENTER_BIND).
   The binding lives in CENTER_BIND, keyed by CURRENT_CONNECTION, which only these
   procedures write; it is never a context variable, which the client could set. */

/* The center the current attachment is bound to, or NULL. */
create or alter function session_center returns integer
as
begin
  return (select b.center_id from center_binding b where b.attachment_id = current_connection);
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

/* A binding ends with its attachment. Attachment numbers are not reused, but a
   server that stopped without ending its attachments leaves their rows behind:
   the connect trigger clears whatever row carries the new attachment's number,
   the disconnect trigger removes the row of the attachment that ends. */
create or alter trigger center_binding_on_connect on connect
as
begin
  delete from center_binding b where b.attachment_id = current_connection;
end^

create or alter trigger center_binding_on_disconnect on disconnect
as
begin
  delete from center_binding b where b.attachment_id = current_connection;
end^

/* The password check behind sign-in and binding. CENTER_ID is the center whose
   e-mail address equals E_MAIL (without regard to case) and whose password is
   L_PASS, or NULL. On success the current attachment is bound to that center; on
   failure it is unbound and the failure is recorded for the address.
   The throttle: with SIGN_IN_LIMITS' MAX_FAILURES failures of the address within
   its WINDOW_SECONDS, the check is refused (E_SIGN_IN_LOCKED) before any hash is
   computed. Failures are recorded in an autonomous transaction, so that a caller
   cannot undo them, and refused checks are not recorded, so that a guesser cannot
   keep the address locked beyond the window. Each hash takes 64 MiB; the UDR
   caps how many run at once and reports -1 when none could start in time. */
create or alter procedure center_sign_in (e_mail varchar(30), l_pass varchar(20))
returns (center_id integer)
as
  declare variable email_key varchar(30);
  declare variable max_failures integer;
  declare variable window_seconds integer;
  declare variable since timestamp;
  declare variable candidate integer;
  declare variable stored_hash varchar(128) character set ascii;
  declare variable verified smallint;
begin
  center_id = null;
  email_key = lower(e_mail);
  select l.max_failures, l.window_seconds from sign_in_limits l where l.id = 1
    into :max_failures, :window_seconds;
  since = dateadd(-coalesce(window_seconds, 900) second to current_timestamp);
  if ((select count(*) from sign_in_failure f
        where f.email_key = :email_key and f.failed_at > :since) >= coalesce(max_failures, 5)) then
    exception e_sign_in_locked;

  for select c.id, c.login_pass from registed_center c
      where lower(c.email) = :email_key
      into :candidate, :stored_hash
  do
  begin
    verified = quelvo_verify_password(:l_pass, :stored_hash);
    if (verified < 0) then
      exception e_sign_in_busy;
    if (verified = 1) then
      center_id = candidate;
  end

  if (center_id is null) then
    in autonomous transaction do
    begin
      delete from sign_in_failure f where f.email_key = :email_key and f.failed_at <= :since;
      insert into sign_in_failure (email_key, failed_at) values (:email_key, current_timestamp);
      delete from center_binding b where b.attachment_id = current_connection;
    end
  else
    update or insert into center_binding (attachment_id, center_id, bound_at)
      values (current_connection, :center_id, current_timestamp)
      matching (attachment_id);
  suspend;
end^

/* Sign-in: the center whose e-mail address equals E_MAIL (without regard to
   case) and whose password is L_PASS, or no row. The center's APPROVED value does
   not matter. The password is checked against its stored hash; a successful check
   binds this connection to the center (CENTER_SIGN_IN). */
create or alter procedure registed_center_sel_email (e_mail varchar(30), l_pass varchar(20))
returns (
  id integer,
  c_name varchar(20),
  center_name varchar(50),
  approved smallint)
as
  declare variable center_id integer;
begin
  select s.center_id from center_sign_in(:e_mail, :l_pass) s into :center_id;
  for select c.id, c.c_name, c.center_name, c.approved
      from registed_center c
      where c.id = :center_id
      into :id, :c_name, :center_name, :approved
  do
    suspend;
end^

/* Binds this connection to the center of E_MAIL and L_PASS, as the sign-in check
   does, for a connection opened after sign-in (the data module's). A wrong address
   or password is refused with E_BIND_FAILED. */
create or alter procedure center_bind (e_mail varchar(30), l_pass varchar(20))
as
  declare variable center_id integer;
begin
  select s.center_id from center_sign_in(:e_mail, :l_pass) s into :center_id;
  if (center_id is null) then
    exception e_bind_failed;
end^

/* The id of a center that already has this e-mail address (without regard to
   case), or 0. Always one row. */
create or alter procedure check_email_exists (u_email varchar(30))
returns (center_id integer)
as
begin
  center_id = 0;
  select first 1 c.id from registed_center c
    where lower(c.email) = lower(:u_email)
    into :center_id;
  center_id = coalesce(center_id, 0);
  suspend;
end^

/* Registers a center. An e-mail address another center already has is refused:
   the client's duplicate check is advice, this is the guard. */
create or alter procedure registed_center_ins (
  c_name varchar(20),
  center_name varchar(50),
  c_area varchar(30),
  mobile varchar(30),
  tel varchar(30),
  email varchar(30),
  reg_date varchar(10),
  approved smallint,
  login_pass varchar(20))
as
  declare variable new_hash varchar(128) character set ascii;
begin
  if (exists(select 1 from registed_center c where lower(c.email) = lower(:email))) then
    exception e_email_taken;
  new_hash = quelvo_hash_password(:login_pass);
  if (new_hash is null and login_pass is not null) then
    exception e_sign_in_busy;
  insert into registed_center (c_name, center_name, c_area, mobile, tel, email, reg_date, approved, login_pass)
    values (:c_name, :center_name, :c_area, :mobile, :tel, :email, :reg_date, :approved, :new_hash);
  when gdscode unique_key_violation do
    exception e_email_taken;
end^

/* Sets the password of the center whose ID is given (stored as its hash). A
   client connection changes only the password of the center it is bound to:
   unbound, or with another center's ID, it is refused. An empty or NULL password
   is refused for everyone. */
create or alter procedure registed_center_upd_pass (id integer, login_pass varchar(20))
as
  declare variable new_hash varchar(128) character set ascii;
begin
  if (coalesce(login_pass, '') = '') then
    exception e_password_empty;
  if (not session_is_owner()) then
  begin
    if (session_center() is null) then
      exception e_not_signed_in;
    if (id is distinct from session_center()) then
      exception e_password_other_center;
  end
  new_hash = quelvo_hash_password(:login_pass);
  if (new_hash is null) then
    exception e_sign_in_busy;
  update registed_center c set c.login_pass = :new_hash
    where c.id = :id;
end^

set term ; ^

grant select on center_binding to function session_center;
grant delete on center_binding to trigger center_binding_on_connect;
grant delete on center_binding to trigger center_binding_on_disconnect;
grant select on registed_center to procedure center_sign_in;
grant select on sign_in_limits to procedure center_sign_in;
grant select, insert, delete on sign_in_failure to procedure center_sign_in;
grant select, insert, update, delete on center_binding to procedure center_sign_in;
grant usage on exception e_sign_in_locked to procedure center_sign_in;
grant usage on exception e_sign_in_busy to procedure center_sign_in;
grant execute on function quelvo_verify_password to procedure center_sign_in;
grant execute on procedure center_sign_in to procedure registed_center_sel_email;
grant execute on procedure center_sign_in to procedure center_bind;
grant usage on exception e_bind_failed to procedure center_bind;
grant execute on function session_center to procedure registed_center_upd_pass;
grant execute on function session_is_owner to procedure registed_center_upd_pass;
grant usage on exception e_password_empty to procedure registed_center_upd_pass;
grant usage on exception e_password_other_center to procedure registed_center_upd_pass;
grant usage on exception e_not_signed_in to procedure registed_center_upd_pass;
grant usage on exception e_sign_in_busy to procedure registed_center_upd_pass;
grant usage on exception e_sign_in_busy to procedure registed_center_ins;
grant select on registed_center to procedure registed_center_sel_email;
grant select on registed_center to procedure check_email_exists;
grant select, insert on registed_center to procedure registed_center_ins;
grant select, update on registed_center to procedure registed_center_upd_pass;
grant usage on exception e_email_taken to procedure registed_center_ins;
grant execute on function quelvo_hash_password to procedure registed_center_ins;
grant execute on function quelvo_hash_password to procedure registed_center_upd_pass;
commit;
