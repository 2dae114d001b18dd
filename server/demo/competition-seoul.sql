/* Demo data of the second association: its current competition is closed for
   entries (IS_ACTIVE 1), with a catalogue (sparring by weight class, individual
   forms, pair forms) and 60 athletes of seven centers in 8 divisions, for the
   competition day: three athletes of one center in one sparring division, and one
   division of a single entry (단독출전). */

/* Centers, registered the way the program registers them (passwords hashed). */
execute procedure registed_center_ins ('최영훈', '강남태극태권도장', '서울특별시', '010-5678-9012', '',
  'gangnam.tg@demo.kr', '2024-05-10', 1, 'taeguk2026');
execute procedure registed_center_ins ('정민재', '송파한빛태권도장', '서울특별시', '010-6789-0123', '',
  'songpa.hanbit@demo.kr', '2024-06-01', 1, 'hanbit2026');
execute procedure registed_center_ins ('한지원', '마포청솔태권도장', '서울특별시', '010-7890-1234', '',
  'mapo.cs@demo.kr', '2024-07-15', 1, 'cheongsol2026');
execute procedure registed_center_ins ('윤성호', '노원백호태권도장', '서울특별시', '010-8901-2345', '',
  'nowon.bh@demo.kr', '2024-09-03', 1, 'baekho2026');
execute procedure registed_center_ins ('강도현', '은평무궁태권도장', '서울특별시', '010-9012-3456', '',
  'eunpyeong.mg@demo.kr', '2025-01-20', 1, 'mugung2026');
execute procedure registed_center_ins ('임수빈', '관악하늘태권도장', '서울특별시', '010-1234-5670', '',
  'gwanak.sky@demo.kr', '2025-03-11', 1, 'haneul2026');
execute procedure registed_center_ins ('오태식', '서초정도태권도장', '서울특별시', '010-2345-6701', '',
  'seocho.jd@demo.kr', '2025-08-28', 1, 'jeongdo2026');

insert into competitions (c_kind, c_name, s_date, e_date, c_place, reg_sdate, reg_edate, is_active,
                          open_date, need_jokind, bank_info, notice_msg, discount_price, is_archived)
  values (1, '제9회 서울특별시장배 태권도대회', '2027-03-13', '2027-03-14', '잠실학생체육관',
          '2027-02-01', '2027-02-28', 1, '2027-03-13 09:00', 0, '신한 100-123-456789 (서울시태권도협회)',
          '참가신청은 2027년 2월 1일부터 받습니다.', 0, 0);
commit;

/* Events: individual sparring, individual forms, pair forms (fee per person). */
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (1, 1, 1, 1, 0, 1, 0, 0, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (2, 1, 2, 1, 0, 2, 0, 0, 0);
insert into applied_jongmok (id, compet_id, jongmok, single_group, jo_kind, order_idx, c_methode, pumdan, jo_qty)
  values (3, 1, 2, 2, 0, 3, 1, 0, 0);
commit;
alter table applied_jongmok alter column id restart with 100;
commit;

/* Categories: (id, name, order, fee, event, school division, sex, method, groups, team size). */
insert into applied_kind values (1, '고학년', 1, 30000, 1, 2, 1, 0, 0, 1);
insert into applied_kind values (2, '중등부', 2, 40000, 1, 3, 1, 0, 0, 1);
insert into applied_kind values (11, '초등부', 1, 30000, 2, 2, 1, 0, 0, 1);
insert into applied_kind values (12, '중등부', 2, 40000, 2, 3, 2, 0, 0, 1);
insert into applied_kind values (21, '초등부', 1, 30000, 3, 2, 0, 1, 0, 2);
commit;
alter table applied_kind alter column id restart with 100;
commit;

/* Weight classes of the sparring categories. */
insert into athlete_weight values (1, '핀급', '-32kg', 1, 1);
insert into athlete_weight values (2, '플라이급', '32-35kg', 1, 2);
insert into athlete_weight values (3, '밴텀급', '35-38kg', 1, 3);
insert into athlete_weight values (4, '핀급', '-50kg', 2, 1);
insert into athlete_weight values (5, '라이트급', '50-55kg', 2, 2);
insert into athlete_weight values (6, '헤비급', '+55kg', 2, 3);
commit;
alter table athlete_weight alter column id restart with 100;
commit;

/* Entries, made by the database's owner through the entries' view (the key given
   is both the entry's own key and its center's). */
/* 겨루기 초등부 고학년 남자 핀급(-32kg): three athletes of 송파한빛태권도장. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 1, '권승우', '1606093281588', 5, '2027-02-07', 1, 1, 2, 2, 30000, '20270207100107001', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 1, '김준서', '1609153892596', 5, '2027-02-04', 1, 2, 2, 2, 30000, '20270204110214002', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 1, '한유준', '1510233153602', 6, '2027-02-25', 1, 3, 2, 2, 30000, '20270225120321003', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 1, '서하준', '1512153653897', 6, '2027-02-07', 1, 1, 3, 3, 30000, '20270207130428004', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 1, '강지호', '1601043273573', 5, '2027-02-18', 0, 1, 4, 4, 30000, '20270218140535005', 1);

/* 겨루기 초등부 고학년 남자 플라이급(32-35kg): eight athletes. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '류도윤', '1612133233269', 5, '2027-02-11', 1, 1, 1, 1, 30000, '20270211150642006', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '조시윤', '1504243652806', 6, '2027-02-04', 1, 4, 2, 2, 30000, '20270204160749007', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '장윤우', '1604133468551', 5, '2027-02-12', 1, 2, 3, 3, 30000, '20270212170856008', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '이주원', '1512013638952', 6, '2027-02-03', 1, 2, 4, 4, 30000, '20270203090903009', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '서민재', '1608053130771', 5, '2027-02-09', 1, 1, 5, 5, 30000, '20270209101010010', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '신은우', '1502203105070', 6, '2027-02-05', 1, 1, 6, 6, 30000, '20270205111117011', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '류주원', '1604113110817', 5, '2027-02-04', 1, 1, 7, 7, 30000, '20270204121224012', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 2, '정유준', '1501173211193', 6, '2027-02-20', 1, 2, 1, 1, 30000, '20270220131331013', 1);

/* 겨루기 초등부 고학년 남자 밴텀급(35-38kg): three athletes. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 3, '황유준', '1504143190202', 6, '2027-02-14', 1, 2, 5, 5, 30000, '20270214141438014', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 3, '조승현', '1502233859950', 6, '2027-02-06', 1, 2, 6, 6, 30000, '20270206151545015', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 1, 3, '강승우', '1512023171004', 6, '2027-02-10', 1, 2, 7, 7, 30000, '20270210161652016', 1);

/* 겨루기 중등부 남자 핀급(-50kg): six athletes. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 4, '송시윤', '1310283295694', 8, '2027-02-25', 1, 3, 1, 1, 40000, '20270225171759017', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 4, '장은우', '1310023259039', 8, '2027-02-24', 1, 3, 3, 3, 40000, '20270224091806018', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 4, '서현준', '1304063901011', 8, '2027-02-18', 1, 3, 4, 4, 40000, '20270218101913019', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 4, '이은우', '1306283983589', 8, '2027-02-18', 1, 3, 5, 5, 40000, '20270218112020020', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 4, '류정우', '1312033555071', 8, '2027-02-05', 1, 3, 6, 6, 40000, '20270205122127021', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 4, '류건우', '1308073627139', 8, '2027-02-08', 1, 3, 7, 7, 40000, '20270208132234022', 1);

/* 겨루기 중등부 남자 헤비급(+55kg): one athlete alone (단독출전). */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 1, 2, 6, '류은우', '1201133896580', 9, '2027-02-12', 1, 4, 3, 3, 40000, '20270212142341023', 1);

/* 품새 개인 초등부 남자: twenty athletes. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '권주원', '1607103901561', 5, '2027-02-02', 1, 4, 1, 1, 30000, '20270202152448024', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '오준우', '1603163836534', 3, '2027-02-10', 1, 5, 1, 1, 30000, '20270210162555025', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '정도윤', '1712183487983', 5, '2027-02-24', 1, 6, 1, 1, 30000, '20270224172602026', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '최도윤', '1807153286800', 4, '2027-02-24', 1, 5, 2, 2, 30000, '20270224092709027', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '송지환', '1607193321619', 4, '2027-02-23', 1, 6, 2, 2, 30000, '20270223102816028', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '장지환', '1810203748067', 2, '2027-02-13', 1, 7, 2, 2, 30000, '20270213112923029', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '최윤우', '1601093793151', 2, '2027-02-06', 1, 5, 3, 3, 30000, '20270206123030030', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '강승민', '1911273210453', 5, '2027-02-07', 1, 6, 3, 3, 30000, '20270207133137031', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '윤민재', '1901073330498', 4, '2027-02-17', 1, 7, 3, 3, 30000, '20270217143244032', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '권정우', '1709183608933', 2, '2027-02-04', 1, 4, 4, 4, 30000, '20270204153351033', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '강유준', '1908193443986', 3, '2027-02-19', 1, 5, 4, 4, 30000, '20270219163458034', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '박승현', '1601193867110', 5, '2027-02-15', 1, 6, 4, 4, 30000, '20270215173505035', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '송준우', '1809173804013', 4, '2027-02-22', 1, 4, 5, 5, 30000, '20270222093612036', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '박현준', '1711193810608', 4, '2027-02-11', 1, 5, 5, 5, 30000, '20270211103719037', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '박은우', '1704243280161', 4, '2027-02-05', 1, 6, 5, 5, 30000, '20270205113826038', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '최준혁', '1608153179225', 2, '2027-02-17', 1, 4, 6, 6, 30000, '20270217123933039', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '이시윤', '1710013589081', 4, '2027-02-09', 1, 5, 6, 6, 30000, '20270209134040040', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '권지호', '1706273851279', 2, '2027-02-21', 1, 4, 7, 7, 30000, '20270221144147041', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '황현준', '1704023915856', 2, '2027-02-21', 1, 5, 7, 7, 30000, '20270221154254042', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 11, 0, '박승우', '1601223637082', 2, '2027-02-15', 1, 6, 7, 7, 30000, '20270215164301043', 1);

/* 품새 개인 중등부 여자: nine athletes. */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '박채원', '1402264521365', 7, '2027-02-02', 1, 7, 1, 1, 40000, '20270202174408044', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '권예은', '1210054606051', 7, '2027-02-17', 1, 8, 2, 2, 40000, '20270217094515045', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '정서현', '1206224403198', 9, '2027-02-16', 1, 8, 3, 3, 40000, '20270216104622046', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '정하윤', '1204044244971', 7, '2027-02-03', 1, 7, 4, 4, 40000, '20270203114729047', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '최지우', '1211034588148', 7, '2027-02-05', 1, 7, 5, 5, 40000, '20270205124836048', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '김예은', '1311174363036', 9, '2027-02-13', 1, 6, 6, 6, 40000, '20270213134943049', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '박윤서', '1301094778723', 9, '2027-02-23', 1, 7, 7, 7, 40000, '20270223145050050', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '조서연', '1408094900524', 8, '2027-02-02', 1, 9, 2, 2, 40000, '20270202155157051', 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 2, 12, 0, '최소율', '1207024429308', 9, '2027-02-17', 1, 8, 5, 5, 40000, '20270217165204052', 1);

/* 품새 복식 초등부: four pairs of two (per person: 2 x 30,000). */
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 3, 21, 0, '한빛 복식조', '', 0, '2027-02-12', 1, 10, 2, 2, 60000, '20270212175311053', 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270212175311053', '이도현', '1805054493417', 3, 1, 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270212175311053', '오지아', '1601104223757', 5, 2, 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 3, 21, 0, '백호 복식조', '', 0, '2027-02-02', 1, 8, 4, 4, 60000, '20270202095418054', 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270202095418054', '신승우', '1706163838441', 4, 1, 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270202095418054', '서다은', '1704034462260', 4, 2, 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 3, 21, 0, '하늘 복식조', '', 0, '2027-02-11', 1, 7, 6, 6, 60000, '20270211105525055', 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270211105525055', '류선우', '1708133344233', 4, 1, 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270211105525055', '한도윤', '1703113812879', 4, 2, 1);
insert into applied_athlete (compet_id, jongmok_id, category_id, a_weight, a_name, a_jumin, a_year, reg_date,
                             a_payed, a_idx, school_id, director_id, att_price, a_guid, athlete_cnt)
  values (1, 3, 21, 0, '태극 복식조', '', 0, '2027-02-02', 1, 8, 1, 1, 60000, '20270202115632056', 2);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270202115632056', '오시윤', '1603213212610', 5, 1, 1);
insert into applied_athlete_team (athlete_guid, a_name, a_jumin, a_year, athlete_id, compet_id)
  values ('20270202115632056', '홍은서', '1711244604443', 4, 2, 1);

commit;
