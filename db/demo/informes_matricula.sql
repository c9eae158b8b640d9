-- Demo campus, enrolment lists (2026): a student of 2025 who has no course in 2026 (a lost
-- student), one student listed as blocked by the admission system for 2027, and two students of a
-- course whose attendance sits at the sworn declaration's edge (85 % and 84.99 %).
-- RUTs 2539xxxx are this file's own.

INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, cod_ens, num_gra) VALUES
  ('25390001-6', 'ROBLES', 'PAZ', 'TOMÁS', 'M', '110', 3),
  ('25390002-4', 'IBÁÑEZ', 'SOTO', 'RENATA', 'F', '110', 4),
  ('25390003-2', 'QUINTANA', 'ÑANCO', 'SOFÍA', 'F', '110', 4);

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado, fec_mat_r, fec_retiro) VALUES
  ('25390001-6', 2025, '110', 3, 'SI', '1', '2024-12-10', 'SI', '2024-12-10', '1111-11-11'),
  ('25390002-4', 2026, '110', 4, 'SI', '1', '2025-12-05', 'SI', '2025-12-05', '1111-11-11'),
  ('25390003-2', 2026, '110', 4, 'SI', '1', '2025-12-06', 'SI', '2025-12-06', '1111-11-11');

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES
  ('25390001-6', 2025, '110', 3, 'C', 'SI'),
  ('25390002-4', 2026, '110', 4, 'C', 'SI'),
  ('25390003-2', 2026, '110', 4, 'C', 'SI');

INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T) VALUES
  ('25390002-4', '110', 4, 'C', 2026, 20, 17),
  ('25390003-2', '110', 4, 'C', 2026, 5000, 4249),
  ('25390003-2', '110', 4, 'C', 2026, 5000, 4250);

INSERT INTO fnza_sae (CI_ALU, NOM_ALU, AGNO, CUR_ALU) VALUES
  ('25390001-6', 'ROBLES PAZ TOMÁS', '2027', '3 BASICO');
