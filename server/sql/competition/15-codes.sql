/* The fixed code texts. */
insert into jongmok_kind values (1, '겨루기');
insert into jongmok_kind values (2, '품새');
insert into jongmok_kind values (3, '손날격파');
insert into jongmok_kind values (4, '태권체조');
insert into jongmok_kind values (5, '종합시범');
insert into jongmok_kind values (6, '격파계주');
insert into jongmok_kind values (7, '높이뛰어앞차기');
insert into jongmok_kind values (8, '멀리뛰어옆차기');

insert into single_group_kind values (1, '개인');
insert into single_group_kind values (2, '복식');
insert into single_group_kind values (3, '단체');

insert into pumdan_kind values (0, '--');
insert into pumdan_kind values (1, '유급');
insert into pumdan_kind values (2, '품단');

insert into ab_jo_kind values (0, '--');
insert into ab_jo_kind values (1, 'A조');
insert into ab_jo_kind values (2, 'B조');

insert into sex_kind values (1, '남자');
insert into sex_kind values (2, '여자');
insert into sex_kind values (0, '혼성');

insert into school_kind values (1, '유치부');
insert into school_kind values (2, '초등부');
insert into school_kind values (3, '중등부');
insert into school_kind values (4, '고등부');
insert into school_kind values (5, '대학부');
insert into school_kind values (6, '일반부');
insert into school_kind values (0, '전체');

commit;
