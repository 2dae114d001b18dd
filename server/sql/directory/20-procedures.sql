set term ^ ;

/* The associations a center may choose at sign-in, in the order to show.
   LOGIN_ID and LOGIN_PASS belong to the association's own administration and are
   never handed to clients: they come back empty. */
create or alter procedure association_login_sel
returns (
  id integer,
  a_name varchar(100),
  folder_name varchar(100),
  login_id varchar(30),
  login_pass varchar(30),
  approved integer)
as
begin
  for select a.id, a.a_name, a.folder_name, a.approved
      from associations a
      where a.approved > 0
      order by a.sort_order, a.a_name, a.id
      into :id, :a_name, :folder_name, :approved
  do
  begin
    login_id = '';
    login_pass = '';
    suspend;
  end
end^

/* The association whose ID equals A_ID, or no row. */
create or alter procedure association_login_info (a_id integer)
returns (
  id integer,
  a_name varchar(100),
  folder_name varchar(100),
  approved integer)
as
begin
  for select a.id, a.a_name, a.folder_name, a.approved
      from associations a
      where a.id = :a_id
      into :id, :a_name, :folder_name, :approved
  do
    suspend;
end^

/* The update entry named FILE_ID (the program asks for 2), or no row. */
create or alter procedure update_file_sel_version (file_id varchar(17))
returns (
  id integer,
  file_name varchar(50),
  version_number varchar(20))
as
begin
  for select u.id, u.file_name, u.version_number
      from update_files u
      where u.file_id = :file_id
      into :id, :file_name, :version_number
  do
    suspend;
end^

/* The installer bytes of the update entry named FILE_ID, or no row. */
create or alter procedure update_file_sel_file (file_id varchar(17))
returns (
  update_file blob sub_type binary)
as
begin
  for select u.update_file
      from update_files u
      where u.file_id = :file_id
      into :update_file
  do
    suspend;
end^

/* The release signature of the update entry named FILE_ID, with the version it
   was made for, or no row. The program checks the installer of
   UPDATE_FILE_SEL_FILE against it before it writes or starts anything. */
create or alter procedure update_file_sel_signature (file_id varchar(17))
returns (
  version_number varchar(20),
  update_signature varchar(128))
as
begin
  for select u.version_number, u.update_signature
      from update_files u
      where u.file_id = :file_id
      into :version_number, :update_signature
  do
    suspend;
end^

set term ; ^

grant select on associations to procedure association_login_sel;
grant select on associations to procedure association_login_info;
grant select on update_files to procedure update_file_sel_version;
grant select on update_files to procedure update_file_sel_file;
grant select on update_files to procedure update_file_sel_signature;

commit;
