-- Stand-in for the Marquel campus's database, which the listings across campuses read: its
-- establishment and one student absent and late on Monday 6 April 2026.

INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des, des_ens_abrev) VALUES
  ('110', 'ENSEÑANZA BÁSICA', '8', 3, 'EB', 'Básica');
INSERT INTO establecimientos (rdb, nom_est) VALUES ('24002', 'Colegio Vorena Marquel');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('25310100-4', 'DÍAZ', 'OSORIO', 'TOMÁS');
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo) VALUES
  ('13310100-5', 'DÍAZ', 'ROJAS', 'FERNANDO', '+56 9 5555 0000');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('25310100-4', '13310100-5', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('25310100-4', 2026, '110', 3, 'C', '1111-11-11', '2026-03-02', 'SI');
INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, agno, ASI_R, ASI_T) VALUES
  ('25310100-4', 'SI', '110', 3, 'C', 'ABR', '··   X····  ·····  ·····  ····  ', '2026-02-16', 2026, 21, 20);
INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, ASI_T, AGNO) VALUES
  ('25310100-4', 'SI', '110', 3, 'C', 'ABR', '··   A····  ·····  ·····  ····  ', '2026-02-16', 21, 20, 2026);

-- Receipts of April 2026 that the accounting system's sales book finds by their numbers, with their
-- payment forms.
UPDATE establecimientos SET localidad_est = 'MARQUEL';
INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('debi', 'Debito'), ('tran', 'Transferencia');
INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, tipo_blta, fecha_blta, colegio, run_apo, monto_blta, estado_blta) VALUES
  (1, 3103, 3, '2026-04-06', 'QRD001', '13310100-5', 97000, 'aprb'),
  (2, 3105, 3, '2026-04-07', 'QRD001', '15999888-7', 60000, 'aprb');
INSERT INTO fnza_movimientos_mensualidad (folio_mvto, tipo_pago, monto_pago, estado_pago) VALUES
  (1, 'debi', 97000, 'aprb'), (2, 'tran', 60000, 'aprb');
INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (1, 1, 1), (2, 2, 2);
