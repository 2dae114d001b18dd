/* The demo's competition day under way, for the console's results pages and the
   public site: the second association's closed competition gets its divisions,
   two courts, a draw of every division of two or more entries (entries in the
   order they came, byes against the first ones), published, numbered on the
   courts, the first round of the sparring divisions fought and the first round of
   the forms divisions scored. Run once on the demo's seoul database (tools/demo-web
   does), through the association's own procedures, signed in as the demo's
   association. Never part of the test databases. */
set term ^ ;

execute block
as
  declare variable association_id integer;
  declare variable made integer;
  declare variable d_id integer;
  declare variable d_format smallint;
  declare variable n integer;
  declare variable size integer;
  declare variable i integer;
  declare variable e_id integer;
  declare variable pick integer;
  declare variable slots varchar(8000);
  declare variable draw_id integer;
  declare variable court integer;
  declare variable court_order integer;
  declare variable number integer;
  declare variable seq1 integer;
  declare variable seq2 integer;
  declare variable seq integer;
  declare variable r_no integer;
  declare variable m_idx integer;
  declare variable lines varchar(8000);
  declare variable at_time timestamp;
  declare variable m_no integer;
  declare variable top_e integer;
  declare variable bottom_e integer;
begin
  select x.association_id from association_sign_in('seoul_admin', 'demo-admin-2') x into :association_id;
  select x.division_count from adm_day_divisions_make(1) x into :made;
  execute procedure adm_day_courts_save(1, '1코트' || ascii_char(10) || '2코트');
  execute procedure adm_day_settings_save(1, '2027-03-13 09:00 18:00', 2, '');

  number = 0;
  seq1 = 0;
  seq2 = 0;
  court_order = 0;
  for select d.id, d.format, (select count(*) from day_division_entry e where e.division_id = d.id)
      from day_division d
      join applied_jongmok j on j.id = d.jongmok_id
      join applied_kind k on k.id = d.category_id
      left join athlete_weight w on w.id = d.a_weight
      where d.compet_id = 1
      order by j.order_idx, j.id, k.order_idx, k.id, w.col_id, w.id
      into :d_id, :d_format, :n
  do
  begin
    if (n >= 2) then
    begin
      /* The slots: a performance order of every entry, or a bracket whose even
         positions are filled first, so that each bye meets an entrant. */
      size = n;
      if (d_format = 1) then
      begin
        size = 1;
        while (size < n) do
          size = size * 2;
      end
      slots = '';
      i = 0;
      while (i < size) do
      begin
        e_id = 0;
        pick = -1;
        if (d_format = 2) then
          pick = i;
        else if (mod(i, 2) = 0) then
          pick = i / 2;
        else if (size / 2 + (i - 1) / 2 < n) then
          pick = size / 2 + (i - 1) / 2;
        if (pick >= 0) then
          select e.entry_id from day_division_entry e where e.division_id = :d_id
            order by e.entry_id offset :pick rows fetch next 1 row only into :e_id;
        slots = slots || iif(i = 0, cast('' as varchar(1)), ',') || coalesce(e_id, 0);
        i = i + 1;
      end
      select x.draw_id from adm_day_draw_save(:d_id, '2027', :slots, '') x into :draw_id;
      execute procedure adm_day_publish(:d_id);

      /* Sparring on court 1, forms on court 2; numbers across the competition,
         four minutes a match. */
      court = (select t.id from day_court t where t.compet_id = 1 and t.order_idx = iif(:d_format = 1, 1, 2));
      court_order = court_order + 1;
      lines = '';
      for select m.round_no, m.idx from day_match m where m.division_id = :d_id and m.bye = 0
          order by m.round_no, m.idx
          into :r_no, :m_idx
      do
      begin
        number = number + 1;
        if (d_format = 1) then
        begin
          seq = seq1;
          seq1 = seq1 + 1;
        end
        else
        begin
          seq = seq2;
          seq2 = seq2 + 1;
        end
        at_time = dateadd(4 * seq minute to timestamp '2027-03-13 09:00');
        lines = lines || r_no || ' ' || m_idx || ' ' || number || ' ' || seq || ' '
                || substring(cast(at_time as varchar(24)) from 1 for 16) || ascii_char(10);
      end
      execute procedure adm_day_schedule_save(:d_id, :court, :court_order, :lines);
    end
  end

  /* The sparring divisions' first round: the top entrant wins, 12:7. */
  for select x.match_no, x.top_entry, x.bottom_entry from adm_day_result_list(1) x
      where x.round_no = 1 and x.top_entry is not null and x.bottom_entry is not null
      order by x.match_no
      into :m_no, :top_e, :bottom_e
  do
    execute procedure adm_day_result_set(:m_no, 1, :top_e, 1, '12:7');

  /* The forms divisions' first round, five judges. */
  for select d.id, s.entry_id from day_division d
      join day_slot s on s.division_id = d.id
      where d.compet_id = 1 and d.format = 2 and d.state = 2 and s.entry_id <> 0
      order by d.id, s."POSITION"
      into :d_id, :e_id
  do
    execute procedure adm_day_poomsae_score_set(:d_id, 1, :e_id,
      '7.' || mod(e_id * 7, 90) || ' 7.' || mod(e_id * 11, 90) || ' 8.' || mod(e_id * 3, 90)
      || ' 7.' || mod(e_id * 5, 90) || ' 8.' || mod(e_id * 13, 90));
end^

set term ; ^
commit;
