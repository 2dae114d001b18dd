/* Demo data of the second association: its current competition is closed for
   entries (IS_ACTIVE 1). */
execute procedure registed_center_ins ('최영훈', '강남태극태권도장', '서울특별시', '010-5678-9012', '',
  'gangnam.tg@demo.kr', '2024-05-10', 1, 'taeguk2026');

insert into competitions (c_kind, c_name, s_date, e_date, c_place, reg_sdate, reg_edate, is_active,
                          open_date, need_jokind, bank_info, notice_msg, discount_price, is_archived)
  values (1, '제9회 서울특별시장배 태권도대회', '2027-03-13', '2027-03-14', '잠실학생체육관',
          '2027-02-01', '2027-02-28', 1, '2027-03-13 09:00', 0, '신한 100-123-456789 (서울시태권도협회)',
          '참가신청은 2027년 2월 1일부터 받습니다.', 0, 0);
commit;
