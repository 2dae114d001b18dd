/* Demo associations, in the order a user wants to see them. */
insert into associations (a_name, folder_name, login_id, login_pass, approved, sort_order)
  values ('대한태권도협회 경기도지부', 'gyeonggi', 'gyeonggi_admin', 'demo-admin-1', 1, 1);
insert into associations (a_name, folder_name, login_id, login_pass, approved, sort_order)
  values ('서울특별시태권도협회', 'seoul', 'seoul_admin', 'demo-admin-2', 1, 2);
insert into associations (a_name, folder_name, login_id, login_pass, approved, sort_order)
  values ('부산광역시태권도협회', 'busan', 'busan_admin', 'demo-admin-3', 1, 3);

/* The update entry, at the version of this build, so the demo signs in. */
insert into update_files (file_id, file_name, version_number, update_file)
  values ('2', 'online_update.exe', 'PROGRAM_VERSION', null);
commit;
