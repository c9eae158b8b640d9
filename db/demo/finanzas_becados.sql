-- Scholarship holders of 2026 for the holders report ("Informe Alumnos Becados"), in 2º E and 4º E
-- of secondary, courses of their own: a full and a half scholarship, two free-disposal holders of
-- the scholarship third and two vulnerable students (each also holding a full or half scholarship,
-- so that the demo's own run of the third, which clears the marks of the students without one,
-- keeps theirs), a withdrawn holder, and an unconfirmed enrolment with a half scholarship whose row
-- the payment-type window wrote and the next rebuild drops. `becas` holds the rows as the report
-- last rebuilt them. The year's fund is db/demo/finanzas.sql's, repeated here for a campus loaded
-- without it.

INSERT IGNORE INTO cfg (param, valor, descripcion, agno) VALUES
  ('CodLicencia', '7A120', 'Fondo de becas del año', '2026'),
  ('Cola_Disp', '500000', 'Nº Disponibilidad de Cola', '2026');

INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur, valida) VALUES
  (2026, '310', 2, 'E', '', '', '1', 40, 'SI'),
  (2026, '310', 4, 'E', '', '', '1', 40, 'SI');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('24500101-0', 'CÁCERES', 'VILLALOBOS', 'MARTINA IGNACIA', 'F', '2008-05-14', '310', 2, '1', 1),
  ('24500102-9', 'ARRIAGADA', 'SEPÚLVEDA', 'DIEGO ALONSO', 'M', '2008-02-03', '310', 2, '1', 1),
  ('24500103-7', 'HUENCHULLÁN', 'MILLAPÁN', 'CATALINA ANTONELLA', 'F', '2008-09-21', '310', 2, '1', 1),
  ('24500104-5', 'SAAVEDRA', 'OYARZÚN', 'BASTIÁN', 'M', '2008-11-30', '310', 2, '1', 1),
  ('24500105-3', 'FERNÁNDEZ DE CÓRDOVA', 'ECHEVERRÍA', 'MAXIMILIANO ALEJANDRO DE LOS SANTOS', 'M', '2007-01-09',
   '310', 4, '1', 1),
  ('24500106-1', 'TRONCOSO', 'LAGOS', 'FERNANDA', 'F', '2007-06-17', '310', 4, '1', 1),
  ('24500107-K', 'PINO', 'CARRASCO', 'VICENTE', 'M', '2007-03-25', '310', 4, '1', 1),
  ('24500108-8', 'ULLOA', 'RIVAS', 'AMANDA', 'F', '2007-08-08', '310', 4, '1', 1);

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('24500101-0', 2026, '310', 2, 'SI', '1', '2026-01-13', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2026-01-13'),
  ('24500102-9', 2026, '310', 2, 'SI', '1', '2026-01-13', '1111-11-11', 'SI', '0', '1', 'NO', 0, '2026-01-13'),
  ('24500103-7', 2026, '310', 2, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '1', 'SI', 12.5, '2026-01-14'),
  ('24500104-5', 2026, '310', 2, 'SI', '1', '2026-01-14', '1111-11-11', 'SI', '0', '1', 'VU', 0, '2026-01-14'),
  ('24500105-3', 2026, '310', 4, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '1', 'SI', 7.0, '2026-01-15'),
  ('24500106-1', 2026, '310', 4, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '1', '0', 'VU', 0, '2026-01-15'),
  ('24500107-K', 2026, '310', 4, 'NO', '1', '2026-01-16', '2026-07-31', 'SI', '1', '0', 'NO', 0, '2026-01-16'),
  ('24500108-8', 2026, '310', 4, 'SI', '1', '2026-01-16', '1111-11-11', 'NO', '0', '1', 'NO', 0, '2026-01-16');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, num_cam, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('24500101-0', 2026, '310', 2, 'E', '00', '2026-01-13', '1111-11-11', '2026-03-02', 'SI'),
  ('24500102-9', 2026, '310', 2, 'E', '00', '2026-01-13', '1111-11-11', '2026-03-02', 'SI'),
  ('24500103-7', 2026, '310', 2, 'E', '00', '2026-01-14', '1111-11-11', '2026-03-02', 'SI'),
  ('24500104-5', 2026, '310', 2, 'E', '00', '2026-01-14', '1111-11-11', '2026-03-02', 'SI'),
  ('24500105-3', 2026, '310', 4, 'E', '00', '2026-01-15', '1111-11-11', '2026-03-02', 'SI'),
  ('24500106-1', 2026, '310', 4, 'E', '00', '2026-01-15', '1111-11-11', '2026-03-02', 'SI'),
  ('24500107-K', 2026, '310', 4, 'E', '00', '2026-01-16', '1111-11-11', '2026-03-02', 'NO'),
  ('24500108-8', 2026, '310', 4, 'E', '00', '2026-01-16', '1111-11-11', '2026-03-02', 'SI');

INSERT INTO becas (run_alu, agno, fec_mat, tipo_beca, monto_excencion, observaciones) VALUES
  ('24500101-0', 2026, '2026-01-13', '2', '100', ''),
  ('24500102-9', 2026, '2026-01-13', '2', '50', ''),
  ('24500103-7', 2026, '2026-01-14', '2', '50', ''),
  ('24500104-5', 2026, '2026-01-14', '2', '50', ''),
  ('24500105-3', 2026, '2026-01-15', '2', '50', ''),
  ('24500106-1', 2026, '2026-01-15', '2', '100', ''),
  ('24500107-K', 2026, '2026-01-16', '2', '100', 'Retirado el día 31-07-2026.'),
  ('24500108-8', 2026, NULL, '2', '50', '');
