-- The commitments read the year before: 1º A's final grades of 2025 with religion (sector and subject
-- 13) and an exempt subject, attendance, the teacher's assignment and averages by period; one student
-- already re-enrolled for 2026 in this database (next year's row, which the commitments leave out) and
-- one student who had no place here (enrolled in March 2026).

INSERT IGNORE INTO sectores (cod_sec, nom_sec) VALUES ('13', 'RELIGIÓN');
INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, pn, asi_elec) VALUES
  ('110', 1, '13', 13, 'RELIGIÓN', 9, 0, 'N')
ON DUPLICATE KEY UPDATE nom_asi = VALUES(nom_asi);

-- Her place of the level goes with her enrolment.
UPDATE vac_x_nivel v JOIN matriculas m ON m.anno_mat = v.agno AND m.cod_ens = v.cod_ens AND m.num_gra = v.num_gra
                                      AND m.cod_jor = v.cod_jor
  SET v.ocu_vac = v.ocu_vac - 1, v.dis_vac = v.dis_vac + 1
WHERE m.ci_alu = '09876501-8' AND m.activo_alu = 'SI' AND m.vacante_tomada <> 0 AND v.ocu_vac > 0;
DELETE FROM alu_x_cur WHERE ci_alu = '09876501-8';
DELETE FROM matriculas WHERE ci_alu = '09876501-8';

INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, p2, p3, pg, tipo_eva) VALUES
  ('23456781-0', 2025, '110', 1, 'A', '0010', 1, 6.4, 6.6, 0, 6.5, 0),
  ('23456781-0', 2025, '110', 1, 'A', '0020', 2, 6.0, 6.2, 0, 6.1, 0),
  ('23456781-0', 2025, '110', 1, 'A', '0030', 3, 5.5, 5.9, 0, 5.7, 0),
  ('23456781-0', 2025, '110', 1, 'A', '13', 13, 6.8, 7.0, 0, 6.9, 0),
  ('23456782-9', 2025, '110', 1, 'A', '0010', 1, 4.1, 4.5, 0, 4.3, 0),
  ('23456782-9', 2025, '110', 1, 'A', '0020', 2, 3.6, 4.0, 0, 3.8, 0),
  ('23456782-9', 2025, '110', 1, 'A', '0030', 3, 0, 0, 0, 0, 0),
  ('23456782-9', 2025, '110', 1, 'A', '13', 13, 3.9, 4.1, 0, 4.0, 0),
  ('23456783-7', 2025, '110', 1, 'A', '0010', 1, 5.2, 5.6, 0, 5.4, 0),
  ('23456783-7', 2025, '110', 1, 'A', '0020', 2, 4.8, 5.0, 0, 4.9, 0),
  ('23456783-7', 2025, '110', 1, 'A', '0030', 3, 5.9, 6.1, 0, 6.0, 0)
ON DUPLICATE KEY UPDATE pg = VALUES(pg);

INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T) VALUES
  ('23456781-0', 'SI', '110', 1, 'A', 2025, 180, 171),
  ('23456782-9', 'SI', '110', 1, 'A', 2025, 180, 150);

INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('13456789-9', '110', 1, 'A', 2025, '0010', 1),
  ('13456789-9', '110', 1, 'A', 2025, '0020', 2),
  ('13456789-9', '110', 1, 'A', 2025, '13', 13)
ON DUPLICATE KEY UPDATE rut_prof = VALUES(rut_prof);

-- Next year's enrolment, made by re-enrolment in this database.
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado, fec_retiro) VALUES
  ('23456781-0', 2026, 9601, '110', 2, 'SI', '1', '2025-12-02', 'SI', '1111-11-11');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('23456781-0', 2026, '110', 2, 'A', '2025-12-02', '1111-11-11', '2026-03-02', 'SI');
