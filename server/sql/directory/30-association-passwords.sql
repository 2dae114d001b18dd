/* The associations' own passwords (LOGIN_PASS, for the association's
   administration) are stored only as salted Argon2id hashes, made on the server by
   the UDR's quelvo_hash_password like the centers' passwords. Whatever writes a
   password in the clear (the association's tools, the demo data) has it hashed by
   the trigger; the clients never receive it (ASSOCIATION_LOGIN_SEL returns it
   empty), and only the database owner may check one. */

create exception e_association_busy '지금 비밀번호를 처리하는 요청이 많습니다. 잠시 후 다시 시도하세요.';
alter table associations alter column login_pass type varchar(128);
commit;

set term ^ ;

create or alter trigger associations_hash_password for associations
active before insert or update position 0
as
begin
  if (new.login_pass is not null and new.login_pass not starting with '$argon2id$'
      and (inserting or new.login_pass is distinct from old.login_pass)) then
  begin
    new.login_pass = quelvo_hash_password(new.login_pass);
    if (new.login_pass is null) then
      exception e_association_busy;
  end
end^

/* The association whose LOGIN_ID is given and whose password is LOGIN_PASS, or no
   row: for the association's own tools, not granted to the client. */
create or alter procedure association_check_login (login_id varchar(30), login_pass varchar(30))
returns (id integer)
as
  declare variable stored_hash varchar(128);
  declare variable candidate integer;
begin
  for select a.id, a.login_pass from associations a
      where a.login_id = :login_id
      into :candidate, :stored_hash
  do
    if (quelvo_verify_password(:login_pass, :stored_hash) = 1) then
    begin
      id = candidate;
      suspend;
    end
end^

set term ; ^

grant execute on function quelvo_hash_password to trigger associations_hash_password;
grant usage on exception e_association_busy to trigger associations_hash_password;
grant select on associations to procedure association_check_login;
grant execute on function quelvo_verify_password to procedure association_check_login;
commit;
