set term ^ ;

/* Sign-in: the center whose e-mail address equals E_MAIL (without regard to
   case) and whose password is L_PASS, or no row. The center's APPROVED value does
   not matter. The password is checked against its stored hash. */
create or alter procedure registed_center_sel_email (e_mail varchar(30), l_pass varchar(20))
returns (
  id integer,
  c_name varchar(20),
  center_name varchar(50),
  approved smallint)
as
  declare variable stored_hash varchar(128) character set ascii;
begin
  for select c.id, c.c_name, c.center_name, c.approved, c.login_pass
      from registed_center c
      where lower(c.email) = lower(:e_mail)
      into :id, :c_name, :center_name, :approved, :stored_hash
  do
    if (quelvo_verify_password(:l_pass, :stored_hash) = 1) then
      suspend;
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
begin
  if (exists(select 1 from registed_center c where lower(c.email) = lower(:email))) then
    exception e_email_taken;
  insert into registed_center (c_name, center_name, c_area, mobile, tel, email, reg_date, approved, login_pass)
    values (:c_name, :center_name, :c_area, :mobile, :tel, :email, :reg_date, :approved,
            quelvo_hash_password(:login_pass));
  when gdscode unique_key_violation do
    exception e_email_taken;
end^

/* Sets the password of the center whose ID is given (stored as its hash). */
create or alter procedure registed_center_upd_pass (id integer, login_pass varchar(20))
as
begin
  update registed_center c set c.login_pass = quelvo_hash_password(:login_pass)
    where c.id = :id;
end^

set term ; ^

grant select on registed_center to procedure registed_center_sel_email;
grant select on registed_center to procedure check_email_exists;
grant select, insert on registed_center to procedure registed_center_ins;
grant select, update on registed_center to procedure registed_center_upd_pass;
grant usage on exception e_email_taken to procedure registed_center_ins;
grant execute on function quelvo_verify_password to procedure registed_center_sel_email;
grant execute on function quelvo_hash_password to procedure registed_center_ins;
grant execute on function quelvo_hash_password to procedure registed_center_upd_pass;
commit;
