/* The client's database user: EXECUTE on the procedures it calls, nothing else.
   CLIENT_USER is put in by tools/create-databases. */
grant execute on procedure association_login_sel to user CLIENT_USER;
grant execute on procedure association_login_info to user CLIENT_USER;
grant execute on procedure update_file_sel_version to user CLIENT_USER;
grant execute on procedure update_file_sel_file to user CLIENT_USER;
grant execute on procedure update_file_sel_signature to user CLIENT_USER;
commit;
