-- Full scholarships of April 2026 for the full-scholarship receipts window: two families, four
-- students (one with both parents as guardians of the year, so the window lists her twice, one with
-- a half scholarship, which it does not list). Their fees are priced by the ledger and one of them
-- receipted by the window's own booking (src/finance/cashdesk/demo_becas100.cpp).

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo) VALUES
  ('12400511-6', 'MORALES', 'TAPIA', 'CAROLINA ANDREA', 'PASAJE LAS ACACIAS 78', '13201'),
  ('12400522-1', 'FUENZALIDA', 'ROJAS', 'PATRICIO JAVIER', 'PASAJE LAS ACACIAS 78', '13201');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu) VALUES
  ('24100111-3', 'FUENZALIDA', 'MORALES', 'ISIDORA BELÉN', 'F', '2016-04-11', '110', 4, '1', 1),
  ('24100122-9', 'FUENZALIDA', 'MORALES', 'BENJAMÍN TOMÁS', 'M', '2013-09-02', '110', 7, '1', 1),
  ('24100133-4', 'MORALES', 'TAPIA', 'AGUSTÍN', 'M', '2020-06-19', '010', 1, '1', 1),
  ('24100144-K', 'FUENZALIDA', 'MORALES', 'JOSEFA', 'F', '2010-01-25', '310', 2, '1', 1);

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq, ind_cont) VALUES
  ('24100111-3', 2026, '110', 4, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2026-01-15', '0', '1'),
  ('24100122-9', 2026, '110', 7, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2026-01-15', '0', '1'),
  ('24100133-4', 2026, '010', 1, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '1', '0', 'NO', 0, '2026-01-15', '0', '1'),
  ('24100144-K', 2026, '310', 2, 'SI', '1', '2026-01-15', '1111-11-11', 'SI', '0', '1', 'NO', 0, '2026-01-15', '0', '1');

-- Isidora has both parents as guardians this year.
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('24100111-3', '12400511-6', 2026),
  ('24100111-3', '12400522-1', 2026),
  ('24100122-9', '12400522-1', 2026),
  ('24100133-4', '12400511-6', 2026),
  ('24100144-K', '12400522-1', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('24100111-3', 2026, '110', 4, 'A', '2026-01-15', '2026-03-02', 'SI'),
  ('24100122-9', 2026, '110', 7, 'B', '2026-01-15', '2026-03-02', 'SI'),
  ('24100133-4', 2026, '010', 1, 'A', '2026-01-15', '2026-03-02', 'SI'),
  ('24100144-K', 2026, '310', 2, 'A', '2026-01-15', '2026-03-02', 'SI');
