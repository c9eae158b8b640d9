-- The enquiry windows' people. CAMILA FUENTES ORTIZ, in 6º Q EB (morning) in 2026 and 5º Q EB in
-- 2025, enrolled in 2024 without a course place; her guardians PAULA ORTIZ LAGOS (mother, both years,
-- also recorded as the mother without an address) and MARIO FUENTES ROJAS (father in 2026, his RUT
-- stored without its leading zero, an agreement code 9 that has no row); her 2026 grades of both
-- semesters with "RELIGION" and a formative grade, which the enquiry leaves out (a subject is
-- assigned to a course once: the table's key); her 2026 attendance with a month code "FEB"; both
-- audit logs. A namesake CAMILA FUENTES ORTIZ enrolled in 2025 only, whose guardian's RUT carries a
-- wrong check digit and whose mother's RUT is seven digits with a wrong check digit; her father's RUT
-- ends in K.
INSERT IGNORE INTO sectores (cod_sec, nom_sec) VALUES
  ('9101', 'LENGUAJE'), ('9102', 'MATEMATICA'), ('9103', 'RELIGION');

INSERT IGNORE INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn, asi_elec, ord_asi) VALUES
  ('110', 6, '9101', 1, 'LENGUAJE Y COMUNICACION', 0, 'N', 1),
  ('110', 6, '9102', 1, 'MATEMATICA', 0, 'N', 2),
  ('110', 6, '9103', 1, 'RELIGION', 0, 'N', 3);

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2025, '110', 5, 'Q', '', '', '2', 30, 'NO'),
  (2026, '110', 6, 'Q', '', '', '2', 30, 'NO');

INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('', '110', 6, 'Q', 2026, '9101', 1),
  ('', '110', 6, 'Q', 2026, '9102', 1),
  ('', '110', 6, 'Q', 2026, '9103', 1);

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu, cod_geo, dire_alu, fon_alu,
                         rut_mad_alu, nom_mad_alu, dir_mad_alu, fon_mad_alu, empresa_fon_mad_alu,
                         rut_pad_alu, nom_pad_alu, dir_pad_alu, empresa_fon_pad_alu, agno_postulacion) VALUES
  ('21345678-4', 'FUENTES', 'ORTIZ', 'CAMILA', '2014-12-05', '13110', 'LOS ALERCES 120', '225550101',
   '12345678-5', 'PAULA ORTIZ LAGOS', '', '225550102', '', '09876543-3', 'MARIO FUENTES ROJAS', 'LOS ALERCES 120',
   '226660101', '2023'),
  ('22456789-8', 'FUENTES', 'ORTIZ', 'CAMILA', '2013-03-10', '99999', 'EL ROBLE 45', '225550201',
   '7654321-5', 'ROSA ORTIZ MENA', 'EL ROBLE 45', '225550202', '226660202', NULL, NULL, '', '', '2024');

INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, confirmado) VALUES
  ('21345678-4', 2024, '701', '110', 4, 'SI', '2023-12-15', '1111-11-11', 'SI'),
  ('21345678-4', 2025, '702', '110', 5, 'SI', '2024-12-14', '1111-11-11', 'SI'),
  ('21345678-4', 2026, '703', '110', 6, 'SI', '2025-12-13', '1111-11-11', 'SI'),
  ('22456789-8', 2025, '704', '110', 5, 'SI', '2024-12-20', '1111-11-11', 'SI');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, fec_cam) VALUES
  ('21345678-4', 2025, '110', 5, 'Q', 'SI', '2024-12-14', '2025-03-01', '1111-11-11'),
  ('21345678-4', 2026, '110', 6, 'Q', 'SI', '2025-12-13', '2026-03-02', '1111-11-11'),
  ('22456789-8', 2025, '110', 5, 'Q', 'SI', '2024-12-20', '2025-03-01', '1111-11-11');

INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, cel_apo,
                        nivel_educ_apo, profesio_apo, empresa, empresa_fon, cod_conv, cod_tipo_apo) VALUES
  ('12345678-5', 'PAULA', 'ORTIZ', 'LAGOS', 'LOS ALERCES 120', '13110', '225550102', '987650102', 'UNIVERSITARIA',
   'ENFERMERA', 'CLINICA SUR', '226660102', '2', '2'),
  ('9876543-3', 'MARIO', 'FUENTES', 'ROJAS', 'LOS ALERCES 120', '13110', '225550103', '987650103', 'TECNICA',
   'CONTADOR', 'ESTUDIO ROJAS', '226660101', '9', '1'),
  ('15111222-0', 'ROSA', 'ORTIZ', 'MENA', 'EL ROBLE 45', '13101', '225550202', '987650202', 'MEDIA', 'COMERCIANTE',
   '', '', '1', '2'),
  ('23567890-K', 'PEDRO', 'FUENTES', 'MENA', 'EL ROBLE 45', '13101', '225550203', '987650203', 'MEDIA', 'CHOFER',
   'BUSES SUR', '226660203', '1', '1');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES
  ('21345678-4', '12345678-5', 2025, 'MADRE'),
  ('21345678-4', '12345678-5', 2026, 'MADRE'),
  ('21345678-4', '9876543-3', 2026, 'PADRE'),
  ('22456789-8', '15111222-0', 2025, 'MADRE'),
  ('22456789-8', '23567890-K', 2025, 'PADRE');

INSERT INTO notas (agno, ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, tipo_eva, nota) VALUES
  (2026, '21345678-4', '110', 6, 'Q', '9101', 1, 1, 0, 0, '6066'),
  (2026, '21345678-4', '110', 6, 'Q', '9101', 1, 0, 0, 0, '6558'),
  (2026, '21345678-4', '110', 6, 'Q', '9101', 1, 0, 1, 0, '70'),
  (2026, '21345678-4', '110', 6, 'Q', '9101', 1, 0, 2, 0, '65'),
  (2026, '21345678-4', '110', 6, 'Q', '9101', 1, 2, 0, 0, '70'),
  (2026, '21345678-4', '110', 6, 'Q', '9101', 1, 0, 0, 1, '40'),
  (2026, '21345678-4', '110', 6, 'Q', '9102', 1, 0, 0, 0, '5558'),
  (2026, '21345678-4', '110', 6, 'Q', '9102', 1, 1, 0, 0, '60'),
  (2026, '21345678-4', '110', 6, 'Q', '9103', 1, 0, 0, 0, '40');

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, pg) VALUES
  ('21345678-4', 2026, '110', 6, 'Q', '9101', 1, 6.4, 6.3, 6.5),
  ('21345678-4', 2026, '110', 6, 'Q', '9102', 1, 5.7, 6.0, 5.8),
  ('21345678-4', 2026, '110', 6, 'Q', '9103', 1, 4.0, 0.0, 4.0);

INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, MES_ASIS, ASI_R, ASI_T) VALUES
  ('21345678-4', '110', 6, 'Q', 2026, 'MAR', 12, 12),
  ('21345678-4', '110', 6, 'Q', 2026, 'MAR', 8, 6),
  ('21345678-4', '110', 6, 'Q', 2026, 'ABR', 20, 19),
  ('21345678-4', '110', 6, 'Q', 2026, 'NOV', 20, 18),
  ('21345678-4', '110', 6, 'Q', 2026, 'FEB', 0, 0);

INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, accion_realizada) VALUES
  ('secretaria', 'SECRETARIA ACADEMICA', '10.0.0.21', 'SECRETARIA-1', '2026-03-02', '09:10:00', '21345678-4',
   'Alumno asignado al curso 6º Q EB');

INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion,
                                accion_detalle) VALUES
  ('cajero', 'CAJERO PRINCIPAL', '10.0.0.31', 'CAJA-1', '2026-03-05', '11:20:00', '21345678-4', '12345678-5',
   'PAGO', 'Pago de mensualidad de marzo');
