/* Demo data of the first association: three centers, an earlier closed
   competition in which they entered athletes, and the current competition taking
   entries with a repeat-entry discount of 10,000 won. */

/* Centers, registered the way the program registers them (passwords hashed). */
execute procedure registed_center_ins ('김민수', '수원한울태권도장', '경기도', '010-2345-6789', '',
  'suwon.hanul@demo.kr', '2024-02-15', 1, 'hanul2026');
execute procedure registed_center_ins ('이서연', '용인제일태권도장', '경기도', '010-3456-7890', '',
  'yongin.jeil@demo.kr', '2024-03-02', 1, 'jeil2026');
execute procedure registed_center_ins ('박준호', '성남청룡태권도장', '경기도', '010-4567-8901', '',
  'seongnam.cr@demo.kr', '2025-11-20', 0, 'cheong2026');

/* The earlier competition, closed and archived. */
insert into competitions (id, c_kind, c_name, s_date, e_date, c_place, reg_sdate, reg_edate, is_active,
                          open_date, need_jokind, bank_info, notice_msg, discount_price, is_archived)
  values (1, 1, '제15회 경기도협회장기 태권도대회', '2025-10-18', '2025-10-19', '수원실내체육관',
          '2025-09-15', '2025-10-05', 0, '2025-10-18 09:00', 0, '농협 351-1234-5678-93 (경기도태권도협회)',
          '제15회 대회는 종료되었습니다.', 10000, 1);

/* The current competition. */
insert into competitions (id, c_kind, c_name, s_date, e_date, c_place, reg_sdate, reg_edate, is_active,
                          open_date, need_jokind, bank_info, notice_msg, discount_price, is_archived)
  values (2, 1, '제16회 경기도협회장기 태권도대회', '2027-01-23', '2027-01-24', '수원실내체육관',
          '2026-12-01', '2027-01-10', 2, '2027-01-23 09:00', 1,
          '농협 351-1234-5678-93 (예금주: 경기도태권도협회)',
          '제16회 경기도협회장기 태권도대회 참가신청 안내

1. 접수기간: 2026년 12월 1일(화) ~ 2027년 1월 10일(일)
2. 대회일정: 2027년 1월 23일(토) ~ 24일(일), 수원실내체육관
3. 참가비: 개인전 30,000원(중등부 이상 40,000원), 단체전은 종목별 참가비를 확인하세요.
4. 같은 선수가 두 종목 이상 신청하면 신청 건마다 10,000원이 할인됩니다.
5. 참가비는 접수 마감일까지 아래 계좌로 도장명으로 입금해 주십시오.
6. 계체는 대회 전날 오후 2시부터 5시까지 경기장 보조체육관에서 실시합니다.

문의: 경기도태권도협회 사무국 031-123-4567', 10000, 0);

commit;
alter table competitions alter column id restart with 100;
commit;

/* Events. */
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (1, 1, 1, 1, 0, 1, 0, 0, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (2, 1, 2, 1, 1, 2, 0, 1, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (3, 1, 2, 3, 0, 3, 0, 0, 0);

insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (11, 2, 1, 1, 0, 1, 0, 0, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (12, 2, 2, 1, 1, 2, 0, 1, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (13, 2, 2, 1, 2, 3, 0, 2, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (14, 2, 2, 2, 0, 4, 1, 0, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (15, 2, 2, 3, 0, 5, 0, 0, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (16, 2, 4, 3, 0, 6, 1, 0, 0);
commit;
alter table applied_jongmok alter column id restart with 100;
commit;

/* Categories: (id, name, order, fee, event, school division, sex, method, groups, team size). */
insert into applied_kind values (1, '저학년', 1, 30000, 1, 2, 1, 0, 0, 1);
insert into applied_kind values (2, '고학년', 2, 30000, 1, 2, 1, 0, 0, 1);
insert into applied_kind values (3, '1-2학년', 1, 30000, 2, 2, 0, 0, 0, 1);
insert into applied_kind values (4, '초등부', 1, 50000, 3, 2, 0, 0, 0, 3);

insert into applied_kind values (11, '저학년', 1, 30000, 11, 2, 1, 0, 0, 1);
insert into applied_kind values (12, '저학년', 2, 30000, 11, 2, 2, 0, 0, 1);
insert into applied_kind values (13, '고학년', 3, 30000, 11, 2, 1, 0, 0, 1);
insert into applied_kind values (14, '고학년', 4, 30000, 11, 2, 2, 0, 0, 1);
insert into applied_kind values (15, '중등부', 5, 40000, 11, 3, 1, 0, 0, 1);
insert into applied_kind values (16, '고등부', 6, 40000, 11, 4, 2, 0, 0, 1);
insert into applied_kind values (21, '1-2학년', 1, 30000, 12, 2, 1, 0, 0, 1);
insert into applied_kind values (22, '1-2학년', 2, 30000, 12, 2, 2, 0, 0, 1);
insert into applied_kind values (23, '3-4학년', 3, 30000, 12, 2, 1, 0, 0, 1);
insert into applied_kind values (24, '5-6학년', 4, 30000, 12, 2, 2, 0, 0, 1);
insert into applied_kind values (31, '초등부', 1, 30000, 13, 2, 1, 0, 0, 1);
insert into applied_kind values (32, '중등부', 2, 40000, 13, 3, 2, 0, 0, 1);
insert into applied_kind values (41, '초등부', 1, 30000, 14, 2, 0, 1, 0, 2);
insert into applied_kind values (51, '초등부', 1, 50000, 15, 2, 1, 0, 0, 3);
insert into applied_kind values (52, '중등부', 2, 60000, 15, 3, 2, 0, 0, 3);
insert into applied_kind values (61, '초등부', 1, 20000, 16, 2, 0, 1, 0, 6);
commit;
alter table applied_kind alter column id restart with 100;
commit;

/* Weight classes of the sparring categories. */
insert into athlete_weight values (1, '핀급', '-24kg', 11, 1);
insert into athlete_weight values (2, '플라이급', '24-27kg', 11, 2);
insert into athlete_weight values (3, '밴텀급', '27-30kg', 11, 3);
insert into athlete_weight values (4, '페더급', '30-33kg', 11, 4);
insert into athlete_weight values (5, '핀급', '-24kg', 12, 1);
insert into athlete_weight values (6, '플라이급', '24-27kg', 12, 2);
insert into athlete_weight values (7, '밴텀급', '27-30kg', 12, 3);
insert into athlete_weight values (8, '핀급', '-32kg', 13, 1);
insert into athlete_weight values (9, '플라이급', '32-35kg', 13, 2);
insert into athlete_weight values (10, '밴텀급', '35-38kg', 13, 3);
insert into athlete_weight values (11, '라이트급', '38-42kg', 13, 4);
insert into athlete_weight values (12, '핀급', '-32kg', 14, 1);
insert into athlete_weight values (13, '플라이급', '32-35kg', 14, 2);
insert into athlete_weight values (14, '핀급', '-45kg', 15, 1);
insert into athlete_weight values (15, '밴텀급', '45-51kg', 15, 2);
insert into athlete_weight values (16, '웰터급', '51-59kg', 15, 3);
insert into athlete_weight values (17, '헤비급', '+59kg', 15, 4);
insert into athlete_weight values (18, '핀급', '-46kg', 16, 1);
insert into athlete_weight values (19, '라이트급', '46-55kg', 16, 2);
insert into athlete_weight values (20, '헤비급', '+55kg', 16, 3);
insert into athlete_weight values (21, '핀급', '-24kg', 1, 1);
insert into athlete_weight values (22, '플라이급', '24-27kg', 1, 2);
commit;
alter table athlete_weight alter column id restart with 100;
commit;

/* Entries of the earlier competition. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 21, '김도윤', '1503123012345', 3, '2025-09-20', 1, 1, 1, 1, 30000, '20250920101500001', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 22, '이하준', '1507083123456', 3, '2025-09-20', 1, 2, 1, 1, 30000, '20250920101600002', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 3, 0, '박서아', '1611024234567', 2, '2025-09-21', 1, 3, 1, 1, 30000, '20250921093000003', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 3, 0, '김도윤', '1503123012345', 3, '2025-09-21', 1, 4, 1, 1, 20000, '20250921093100004', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 3, 0, '최지우', '1604154345678', 2, '2025-09-22', 0, 5, 1, 1, 30000, '20250922150000005', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 3, 4, 0, '한울 품새A팀', '', 0, '2025-09-22', 1, 6, 1, 1, 50000, '20250922151000006', 3);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 0, '정우진', '1402113456789', 5, '2025-09-25', 1, 1, 2, 2, 30000, '20250925110000007', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 3, 0, '윤서윤', '1609304567890', 2, '2025-09-25', 1, 2, 2, 2, 30000, '20250925110100008', 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20250922151000006', '김도윤', '1503123012345', 0, 1, 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20250922151000006', '박서아', '1611024234567', 0, 2, 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20250922151000006', '최지우', '1604154345678', 0, 3, 1);

/* Entries already made in the current competition by the first center: an
   athlete entered twice (discounted), a pair and a team with members. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (2, 11, 11, 2, '김도윤', '1503123012345', 4, '2026-12-02', 1, 1, 1, 1, 20000, '20261202100000001', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (2, 12, 23, 0, '김도윤', '1503123012345', 4, '2026-12-02', 0, 2, 1, 1, 20000, '20261202100500002', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (2, 13, 31, 0, '박서아', '1611024234567', 3, '2026-12-03', 0, 3, 1, 1, 30000, '20261203091000003', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (2, 14, 41, 0, '한울 복식1조', '', 0, '2026-12-03', 0, 4, 1, 1, 60000, '20261203092000004', 2);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (2, 15, 51, 0, '한울 품새팀', '', 0, '2026-12-04', 0, 5, 1, 1, 50000, '20261204140000005', 3);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20261203092000004', '박서아', '1611024234567', 3, 1, 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20261203092000004', '최지우', '1604154345678', 3, 2, 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20261204140000005', '김도윤', '1503123012345', 4, 1, 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20261204140000005', '이하준', '1507083123456', 4, 2, 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20261204140000005', '최지우', '1604154345678', 3, 3, 2);

commit;
