/* The client's database user: EXECUTE on the procedures it calls and only the
   table rights of its fixed statements (fee reads, the entry edit, the discount
   and recount updates, the member list). It cannot read the center table, the
   bindings or the sign-in failures. Its table rights are on the views
   APPLIED_ATHLETE and APPLIED_ATHLETE_TEAM (40-entries.sql), which show it only the
   center its connection is bound to. CLIENT_USER is put in by tools/create-databases.
   The association's console connects as the same user: it gets the association's
   sign-in and password change and the ADM_* procedures (the competition day's
   ADM_DAY_* among them), whose guard is the binding to the association
   (ASSOCIATION_REQUIRED), and no table right at all. A center reads the competition
   day's published brackets only through DAY_CENTER_* (70-competition-day.sql). */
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
grant execute on procedure competition_picture_sel to user CLIENT_USER;
grant execute on procedure day_center_draw to user CLIENT_USER;
grant execute on procedure day_center_bracket to user CLIENT_USER;
grant execute on procedure day_center_bracket_matches to user CLIENT_USER;

grant execute on procedure association_sign_in to user CLIENT_USER;
grant execute on procedure association_upd_pass to user CLIENT_USER;
grant execute on procedure adm_audit_list to user CLIENT_USER;
grant execute on procedure adm_competition_list to user CLIENT_USER;
grant execute on procedure adm_competition_save to user CLIENT_USER;
grant execute on procedure adm_competition_set_state to user CLIENT_USER;
grant execute on procedure adm_competition_archive to user CLIENT_USER;
grant execute on procedure adm_competition_copy_catalog to user CLIENT_USER;
grant execute on procedure adm_picture_add to user CLIENT_USER;
grant execute on procedure adm_picture_del to user CLIENT_USER;
grant execute on procedure adm_picture_move to user CLIENT_USER;
grant execute on procedure adm_picture_list to user CLIENT_USER;
grant execute on procedure adm_event_save to user CLIENT_USER;
grant execute on procedure adm_event_del to user CLIENT_USER;
grant execute on procedure adm_category_save to user CLIENT_USER;
grant execute on procedure adm_category_fee_impact to user CLIENT_USER;
grant execute on procedure adm_category_del to user CLIENT_USER;
grant execute on procedure adm_weight_save to user CLIENT_USER;
grant execute on procedure adm_weight_del to user CLIENT_USER;
grant execute on procedure adm_center_list to user CLIENT_USER;
grant execute on procedure adm_center_set_approved to user CLIENT_USER;
grant execute on procedure adm_center_set_suspended to user CLIENT_USER;
grant execute on procedure adm_center_reset_password to user CLIENT_USER;
grant execute on procedure adm_entry_list to user CLIENT_USER;
grant execute on procedure adm_member_list to user CLIENT_USER;
grant execute on procedure adm_entry_set_paid to user CLIENT_USER;
grant execute on procedure adm_center_set_paid to user CLIENT_USER;
grant execute on procedure adm_center_due to user CLIENT_USER;
grant execute on procedure adm_day_divisions_make to user CLIENT_USER;
grant execute on procedure adm_day_division_list to user CLIENT_USER;
grant execute on procedure adm_day_division_entries to user CLIENT_USER;
grant execute on procedure adm_day_division_set to user CLIENT_USER;
grant execute on procedure adm_day_seed_set to user CLIENT_USER;
grant execute on procedure adm_day_weigh_in_list to user CLIENT_USER;
grant execute on procedure adm_day_weigh_in to user CLIENT_USER;
grant execute on procedure adm_day_draw_save to user CLIENT_USER;
grant execute on procedure adm_day_publish to user CLIENT_USER;
grant execute on procedure adm_day_draw_history to user CLIENT_USER;
grant execute on procedure adm_day_slot_list to user CLIENT_USER;
grant execute on procedure adm_day_match_list to user CLIENT_USER;
grant execute on procedure adm_day_courts_save to user CLIENT_USER;
grant execute on procedure adm_day_court_list to user CLIENT_USER;
grant execute on procedure adm_day_settings_save to user CLIENT_USER;
grant execute on procedure adm_day_settings to user CLIENT_USER;
grant execute on procedure adm_day_event_minutes_set to user CLIENT_USER;
grant execute on procedure adm_day_event_minutes to user CLIENT_USER;
grant execute on procedure adm_day_schedule_save to user CLIENT_USER;
grant execute on procedure adm_day_result_set to user CLIENT_USER;
grant execute on procedure adm_day_result_clear to user CLIENT_USER;
grant execute on procedure adm_day_result_list to user CLIENT_USER;
grant execute on procedure adm_day_method_list to user CLIENT_USER;
grant execute on procedure adm_day_method_save to user CLIENT_USER;
grant execute on procedure adm_day_division_close to user CLIENT_USER;
grant execute on procedure adm_day_published_slots to user CLIENT_USER;
grant execute on procedure adm_day_poomsae_rules_set to user CLIENT_USER;
grant execute on procedure adm_day_poomsae_rules to user CLIENT_USER;
grant execute on procedure adm_day_poomsae_score_set to user CLIENT_USER;
grant execute on procedure adm_day_poomsae_score_clear to user CLIENT_USER;
grant execute on procedure adm_day_poomsae_score_list to user CLIENT_USER;
grant execute on procedure adm_day_points_save to user CLIENT_USER;
grant execute on procedure adm_day_points to user CLIENT_USER;

grant select on applied_kind to user CLIENT_USER;
grant select on applied_jongmok to user CLIENT_USER;
grant select on competitions to user CLIENT_USER;
/* The engine asks for UPDATE on every column of a view whose writes go through
   its triggers; those triggers and the tables' refuse a change of an entry's key,
   center, running number, date and payment state and of a member's entry and
   competition (40-entries.sql). */
grant select, update on applied_athlete to user CLIENT_USER;
grant select, insert, delete, update on applied_athlete_team to user CLIENT_USER;
commit;
