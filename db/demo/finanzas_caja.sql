-- The demo campus's cash desk with electronic receipts: its working month, the accounting system's
-- warehouses, the stand-in accounting company that the hand-off table names, and a second family
-- whose plan shows every state of a fee (paid, over-credited, partly paid, unpaid, annulled,
-- withdrawn, renegotiated) and whose later coupons are in collection at the bank. The plan and its
-- receipts are made by the finance core's procedures (src/finance/cashdesk/demo_caja.cpp).

-- The desk only books receipts dated in its working month: the month the demo was made.
INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('mes_trabajo', DATE_FORMAT(CURDATE(), '%Y%m'), 'Mes de trabajo de caja (aaaamm)', ''),
  ('Bodega_CAJA', '01', 'Bodega contable de la caja', ''),
  ('Bodega_ZUR', '02', 'Bodega contable de los pagos con tarjeta de débito', ''),
  ('Bodega_UPAGO', '03', 'Bodega contable de los pagos por Upago', '');

-- The accounting company database of the campus (on the list of the settings file).
UPDATE fnza_temp_boleta_electronica SET sector = 'softland_brisa';

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, email) VALUES
  ('11765432-K', 'CASTRO', 'VILLALOBOS', 'MARCELA ALEJANDRA', 'AV. LOS PRESIDENTES 455, DEPTO 12', '13201',
   'mcastro@correo.cl');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('23581470-6', 'CASTRO', 'SEPÚLVEDA', 'MARTINA IGNACIA', 'F', '2017-08-21', '110', 3, '1', 1, 'SI'),
  ('21947036-3', 'CASTRO', 'SEPÚLVEDA', 'DIEGO ANDRÉS', 'M', '2011-03-30', '310', 1, '1', 1, 'SI');

-- Diego left the school in the first week of June; his later fees were frozen by hand.
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r, ind_cheq, ind_cont) VALUES
  ('23581470-6', 2026, '110', 3, 'SI', '1', '2026-01-20', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-20', '0', '1'),
  ('21947036-3', 2026, '310', 1, 'NO', '1', '2026-01-20', '2026-06-05', 'SI', '0', '0', 'NO', 0, '2026-01-20', '0', '1');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('23581470-6', '11765432-K', 2026),
  ('21947036-3', '11765432-K', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('23581470-6', 2026, '110', 3, 'B', '2026-01-20', '2026-03-02', 'SI'),
  ('21947036-3', 2026, '310', 1, 'A', '2026-01-20', '2026-03-02', 'NO');

-- The family's coupon book: from June the coupons are in collection ("GC"), so a fee of those
-- months paid at the desk goes to the removal list.
INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, concepto, banco, fecha_gen, esta_fin, loginusuario)
  VALUES (2, '11765432-K', 'QRB001', 2026, 'esco', '016', '2026-02-20', 'PE', 'ADMIN');

INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, loginusuario) VALUES
  ('202601', 3, '2026-03-10', 369500, 'PE', 1, 2, 'ADMIN'),
  ('202602', 4, '2026-04-10', 369500, 'PE', 2, 2, 'ADMIN'),
  ('202603', 5, '2026-05-10', 369500, 'PE', 3, 2, 'ADMIN'),
  ('202604', 6, '2026-06-10', 185000, 'GC', 4, 2, 'ADMIN'),
  ('202605', 7, '2026-07-10', 185000, 'GC', 5, 2, 'ADMIN'),
  ('202606', 8, '2026-08-10', 185000, 'GC', 6, 2, 'ADMIN'),
  ('202607', 9, '2026-09-10', 185000, 'GC', 7, 2, 'ADMIN'),
  ('202608', 10, '2026-10-10', 185000, 'GC', 8, 2, 'ADMIN'),
  ('202609', 11, '2026-11-10', 185000, 'GC', 9, 2, 'ADMIN'),
  ('202610', 12, '2026-12-10', 185000, 'GC', 10, 2, 'ADMIN');
