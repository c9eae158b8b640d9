-- Stand-in for the Vorena campus's database, which the listings across campuses read: its
-- establishment, two students absent and one late on Monday 6 April 2026, and their guardians (one
-- student with two).

INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des, des_ens_abrev) VALUES
  ('110', 'ENSEÑANZA BÁSICA', '8', 3, 'EB', 'Básica'), ('310', 'ENSEÑANZA MEDIA', '4', 4, 'EM', 'Media');
INSERT INTO establecimientos (rdb, nom_est) VALUES ('24001', 'Colegio Vorena Vorena');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES
  ('25300100-1', 'ARANCIBIA', 'LEIVA', 'JUAN PABLO'), ('25300101-K', 'BUSTOS', 'CORNEJO', 'ANA');
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo) VALUES
  ('13300100-2', 'ARANCIBIA', 'PAZ', 'RODRIGO', '+56 9 8765 4321'),
  ('13300101-0', 'LEIVA', 'MORA', 'CAROLINA', '987654321'),
  ('13300102-9', 'CORNEJO', 'SAEZ', 'PATRICIA', '56911112222');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('25300100-1', '13300100-2', 2026), ('25300100-1', '13300101-0', 2026), ('25300101-K', '13300102-9', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('25300100-1', 2026, '110', 5, 'A', '1111-11-11', '2026-03-02', 'SI'),
  ('25300101-K', 2026, '310', 2, 'B', '1111-11-11', '2026-03-02', 'SI');
INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T) VALUES
  ('25300100-1', 'SI', '110', 5, 'A', 'ABR', '··   X····  ·····  ·····  ····  ', '2026-02-16', 2026, 21, 20),
  ('25300101-K', 'SI', '310', 2, 'B', 'ABR', '··   X····  ··X··  ·····  ····  ', '2026-02-16', 2026, 21, 19);
INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, ASI_T, AGNO) VALUES
  ('25300101-K', 'SI', '310', 2, 'B', 'ABR', '··   A····  ·····  ·····  ····  ', '2026-02-16', 21, 20, 2026);

-- Receipts and a credit note of April 2026 that the accounting system's sales book finds by their
-- numbers, with the receipts' payment forms.
UPDATE establecimientos SET localidad_est = 'VORENA';
INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), ('chqe', 'Cheques');
INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, tipo_blta, fecha_blta, colegio, run_apo, monto_blta, estado_blta) VALUES
  (1, 3101, 3, '2026-04-06', 'QRB001', '13300100-2', 85000, 'aprb'),
  (2, 3102, 3, '2026-04-06', 'QRB001', '13300102-9', 76500, 'aprb');
INSERT INTO fnza_movimientos_mensualidad (folio_mvto, tipo_pago, monto_pago, estado_pago) VALUES
  (1, 'ctdo', 85000, 'aprb'), (2, 'chqe', 76500, 'aprb');
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, 1, 1), (2, 2, 2);
INSERT INTO fnza_ntcr (folio_fisico_ntcr, fecha_ntcr, tipo_ntcr, colegio, run_apo, monto_ntcr, estado_ntcr) VALUES
  (4901, '2026-04-08', 3, 'QRB001', '13300100-2', 20000, 'aprb');
