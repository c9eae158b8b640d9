-- Workshops and electives of 2º A of basic education in 2026: a curricular workshop and three
-- free-choice ones (two of them named alike), each with its teacher, the students' free-choice ticks,
-- grades of both periods (six slots a period, as the campus's first evaluation type has), three
-- elective subjects with their ticks, and the accounts that grade them: the office ("#ADM#"), the
-- course's head teacher ("#PJE#") and a teacher ("DOCENTE"). The accounts get their passwords from
-- an administrator, in the users tab.

INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) VALUES
  (21, '110', 2, 1, 'HUERTO ESCOLAR'),
  (22, '110', 2, 2, 'DANZA'),
  (23, '110', 2, 2, 'DANZA'),
  (24, '110', 2, 2, 'ROBÓTICA');

INSERT INTO tall_x_cur_prof (cod_tall, tipo_tall, cod_ens, num_gra, let_cur, agno, rut_prof) VALUES
  (21, 1, '110', 2, 'A', 2026, '14567890-0'),
  (22, 2, '110', 2, 'A', 2026, '15678901-1'),
  (23, 2, '110', 2, 'A', 2026, '16789012-1'),
  (24, 2, '110', 2, 'A', 2026, '15678901-1');

INSERT INTO alumnos_talleres (ci_alu, cod_tall, cod_ens, numgra, let_cur, agno, tipo_tall) VALUES
  ('25220105-K', 22, '110', 2, 'A', 2026, 2),
  ('25220105-K', 24, '110', 2, 'A', 2026, 2),
  ('25220107-6', 23, '110', 2, 'A', 2026, 2),
  ('25220109-2', 22, '110', 2, 'A', 2026, 2);

INSERT INTO notas_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, num_per, nota) VALUES
  ('110', 2, 'A', 21, 1, 2026, '25220105-K', 1, '6568        '),
  ('110', 2, 'A', 21, 1, 2026, '25220105-K', 2, '70          '),
  ('110', 2, 'A', 21, 1, 2026, '25220107-6', 1, '5560        '),
  ('110', 2, 'A', 21, 1, 2026, '25220107-6', 2, '6062        '),
  ('110', 2, 'A', 22, 2, 2026, '25220105-K', 1, '70          '),
  ('110', 2, 'A', 22, 2, 2026, '25220105-K', 2, '65          ');

INSERT INTO promedios_talleres (cod_ens, num_gra, let_cur, cod_tall, tipo_tall, agno, ci_alu, p1, p2, nf) VALUES
  ('110', 2, 'A', 21, 1, 2026, '25220105-K', 66, 70, 68),
  ('110', 2, 'A', 21, 1, 2026, '25220107-6', 57, 61, 59),
  ('110', 2, 'A', 22, 2, 2026, '25220105-K', 70, 65, 67);

INSERT IGNORE INTO sectores (cod_sec, nom_sec) VALUES
  ('0141', 'ARTES ELECTIVAS'),
  ('0142', 'MÚSICA ELECTIVA'),
  ('0143', 'DEPORTES ELECTIVOS');
INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec) VALUES
  ('110', 2, '0141', 41, 'ARTES VISUALES', 0, 'S'),
  ('110', 2, '0142', 42, 'MÚSICA', 0, 'S'),
  ('110', 2, '0143', 43, 'ATLETISMO', 0, 'S');
INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, let_cur, cod_sec, cod_asi, agno) VALUES
  ('25220105-K', '110', 2, 'A', '0141', 41, 2026),
  ('25220105-K', '110', 2, 'A', '0143', 43, 2026),
  ('25220109-2', '110', 2, 'A', '0142', 42, 2026);

-- Every menu item is open to them (the demo has no profiles for them yet); what each may grade is
-- the sheet's own rule. The two teachers may also save the grades of their subjects.
INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, cargo_usu, rut_usu, priv_usu, MODIFICAR_NOTAS) VALUES
  ('SECACAD', 'SECRETARÍA ACADÉMICA', 'SECRETARIA-#ADM#', '08765432-K', REPEAT('1', 255), '0'),
  ('FSILVA', 'FRANCISCA SILVA MORALES', 'DOCENTE-#PJE#', '14567890-0', REPEAT('1', 255), '1'),
  ('RAFUENTES', 'RODRIGO ANTONIO FUENTES VALENZUELA', 'DOCENTE', '15678901-1', REPEAT('1', 255), '1');
