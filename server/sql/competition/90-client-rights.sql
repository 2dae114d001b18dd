/* The client's database user: EXECUTE on the procedures it calls and only the
   table rights of its fixed statements (fee reads, the entry edit, the discount
   and recount updates, the member list). It cannot read the center table, the
   bindings or the sign-in failures. Its table rights are on the views
   APPLIED_ATHLETE and APPLIED_ATHLETE_TEAM (40-entries.sql), which show it only the
   center its connection is bound to. CLIENT_USER is put in by tools/create-databases. */
grant execute on procedure registed_center_sel_email to user CLIENT_USER;
grant execute on procedure center_bind to user CLIENT_USER;
grant execute on procedure check_email_exists to user CLIENT_USER;
grant execute on procedure registed_center_ins to user CLIENT_USER;
grant execute on procedure registed_center_upd_pass to user CLIENT_USER;
grant execute on procedure active_competition_sel to user CLIENT_USER;
grant execute on procedure competitions_sel_id to user CLIENT_USER;
grant execute on procedure applied_jongmok_sel to user CLIENT_USER;
grant execute on procedure applied_kind_sel to user CLIENT_USER;
grant execute on procedure athlete_weight_sel to user CLIENT_USER;
grant execute on procedure jongmok_name_sel to user CLIENT_USER;
grant execute on procedure single_group_kind_lookup to user CLIENT_USER;
grant execute on procedure pumdan_kind_lookup to user CLIENT_USER;
grant execute on procedure ab_jo_kind_lookup to user CLIENT_USER;
grant execute on procedure sex_kind_lookup to user CLIENT_USER;
grant execute on procedure athlete_weight_lookup2 to user CLIENT_USER;
grant execute on procedure jongmok_mix_lookup to user CLIENT_USER;
grant execute on procedure category_mix_lookup to user CLIENT_USER;
grant execute on procedure applied_athlete_list to user CLIENT_USER;
grant execute on procedure applied_athlete_ins to user CLIENT_USER;
grant execute on procedure applied_athlete_del to user CLIENT_USER;
grant execute on procedure applied_athlete_team_ins to user CLIENT_USER;
grant execute on procedure applied_athlete_team_del to user CLIENT_USER;
grant execute on procedure applied_athlete_sel_old to user CLIENT_USER;

grant select on applied_kind to user CLIENT_USER;
grant select on applied_jongmok to user CLIENT_USER;
grant select on competitions to user CLIENT_USER;
/* The entry edit and the fee updates change these columns only: an entry's key,
   center and payment state stay out of the client's reach. */
grant select, update (compet_id, category_id, jongmok_id, a_name, a_jumin, a_weight, a_year,
                      att_price, athlete_cnt) on applied_athlete to user CLIENT_USER;
grant select, insert, delete, update (a_name, a_jumin, a_year, athlete_id)
  on applied_athlete_team to user CLIENT_USER;
commit;
