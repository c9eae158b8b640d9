-- Demo campus "Ardessa Brisal" (QRB001): the finance settings of the bank coupon files and the
-- scholarship fund, the 2026 fee values, and one family (a guardian and two children enrolled in
-- 2026) with a coupon book. Their fee plan, receipts, credit note and scholarship third are made
-- by the finance core's own procedures (src/finance/cashdesk/demo.cpp).

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('CodConvBCIVQ', '7301', 'Convenio BCI del colegio', ''),
  ('CodConvBCIPK', '7311', 'Convenio BCI de la empresa de prekínder', ''),
  ('CtaCteVQ', '63000123', 'Cuenta corriente BCI del colegio', ''),
  ('CtaCtePK', '63000456', 'Cuenta corriente BCI de la empresa de prekínder', ''),
  ('BDBoletas2004', 'brisa_01', 'Base de datos de las boletas 2004', ''),
  ('CodLicencia', '7A120', 'Fondo de becas del año', '2026'),
  ('Cola_Disp', '500000', 'Nº Disponibilidad de Cola', '2026');

-- The pre-kinder company's campus, named in its bank files.
INSERT IGNORE INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd, cod_conv_bci, cod_pac) VALUES
  ('PKB001', 'ARDESSA BRISAL PREKINDER', 'LOS AROMOS 1502, PUENTE ALTO', '24917-3', '7311', '5511');

INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, cuota_incorporacion, matricula,
                            matricula_nuevos) VALUES
  ('QRB001', '1101', 2026, 185000, 4.6560, 250000, 185000, 185000),
  ('QRB001', '1102', 2026, 185000, 4.6560, 250000, 185000, 185000),
  ('QRB001', '1103', 2026, 185000, 4.6560, 250000, 185000, 185000),
  ('QRB001', '1104', 2026, 185000, 4.6560, 250000, 185000, 185000),
  ('QRB001', '1105', 2026, 192000, 4.8320, 250000, 192000, 192000),
  ('QRB001', '1106', 2026, 192000, 4.8320, 250000, 192000, 192000),
  ('QRB001', '1107', 2026, 192000, 4.8320, 250000, 192000, 192000),
  ('QRB001', '1108', 2026, 192000, 4.8320, 250000, 192000, 192000),
  ('QRB001', '3101', 2026, 205000, 5.1590, 250000, 205000, 205000),
  ('QRB001', '3102', 2026, 205000, 5.1590, 250000, 205000, 205000),
  ('PKB001', '9961', 2026, 165000, 4.1530, 200000, 165000, 165000);

INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA ANDREA');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_ens, num_gra, cod_jor,
                         matriculado_alu, ind_hermano) VALUES
  ('22334455-0', 'ROJAS', 'MUÑOZ', 'TOMÁS IGNACIO', 'M', '2019-05-14', '110', 1, '1', 1, 'NO'),
  ('22334466-6', 'ROJAS', 'MUÑOZ', 'SOFÍA BELÉN', 'F', '2015-09-02', '110', 5, '1', 1, 'SI');

INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_retiro, confirmado,
                        ind_beca, ind_mbeca, tercio, tercio_por, fec_mat_r) VALUES
  ('22334455-0', 2026, '110', 1, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-12'),
  ('22334466-6', 2026, '110', 5, 'SI', '1', '2026-01-12', '1111-11-11', 'SI', '0', '0', 'NO', 0, '2026-01-12');

INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES
  ('22334455-0', '10987654-2', 2026),
  ('22334466-6', '10987654-2', 2026);

INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_ing_curso, activo_alu) VALUES
  ('22334455-0', 2026, '110', 1, 'A', '2026-01-12', '2026-03-02', 'SI'),
  ('22334466-6', 2026, '110', 5, 'A', '2026-01-12', '2026-03-02', 'SI');

-- The family pays the monthly fees by coupon book: one coupon per month at the bank.
INSERT INTO fnza_cuponeras (folio_cuponera, rut_apo, colegio, agno, concepto, banco, fecha_gen, esta_fin, loginusuario)
  VALUES (1, '10987654-2', 'QRB001', 2026, 'esco', '016', '2026-02-20', 'PE', 'ADMIN');

INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, loginusuario) VALUES
  ('202601', 3, '2026-03-10', 357800, 'PE', 1, 1, 'ADMIN'),
  ('202602', 4, '2026-04-10', 357800, 'PE', 2, 1, 'ADMIN'),
  ('202603', 5, '2026-05-10', 357800, 'PE', 3, 1, 'ADMIN'),
  ('202604', 6, '2026-06-10', 357800, 'PE', 4, 1, 'ADMIN'),
  ('202605', 7, '2026-07-10', 357800, 'PE', 5, 1, 'ADMIN'),
  ('202606', 8, '2026-08-10', 357800, 'PE', 6, 1, 'ADMIN'),
  ('202607', 9, '2026-09-10', 357800, 'PE', 7, 1, 'ADMIN'),
  ('202608', 10, '2026-10-10', 357800, 'PE', 8, 1, 'ADMIN'),
  ('202609', 11, '2026-11-10', 357800, 'PE', 9, 1, 'ADMIN'),
  ('202610', 12, '2026-12-10', 357800, 'PE', 10, 1, 'ADMIN');

-- Cheque intake: six banks (the intake preselects the sixth), the follow-up states, return reasons
-- and a factoring company.
INSERT IGNORE INTO fnza_cod_banco (banco, descripcion) VALUES
  ('001', 'BANCO DE CHILE'), ('009', 'BANCO INTERNACIONAL'), ('012', 'BANCO ESTADO'),
  ('014', 'SCOTIABANK'), ('016', 'BCI'), ('037', 'BANCO SANTANDER');
INSERT IGNORE INTO fnza_estados_cheques (cod_est, estado) VALUES
  (1, 'Vigente'), (2, 'Devuelto'), (3, 'Vencido'), (4, 'Cobrado'), (5, 'Factoring');
INSERT IGNORE INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES
  (1, 'Falta de fondos'), (2, 'Firma disconforme'), (3, 'Cuenta cerrada');
INSERT IGNORE INTO fnza_factoring (cod_fac, factoring) VALUES (1, 'FACTORING DEL PACIFICO'), (2, 'FACTOR SUR');

-- The older register of cheques per receipt: its banks, two receipts of the demo student (one
-- still without cheques, one paid with a cheque already recorded).
INSERT IGNORE INTO bancos (cod_banco, des_banco) VALUES
  ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO'), ('016', 'BCI'), ('037', 'BANCO SANTANDER');
INSERT INTO boletas_auxiliar (folio_boleta, colegio, ci_alu, curso, Fecha_emision, cod_conv_bci, rut_apo_deuda,
                              monto_excencion, Monto_Pagado, estado_bol) VALUES
  (1001, 'QRB001', '22334455-0', '1101A', '2026-03-02', '7301', '10987654-2', 0, 185000, ''),
  (1002, 'QRB001', '22334455-0', '1101A', '2026-04-02', '7301', '10987654-2', 0, 185000, 'PC');
INSERT INTO cheques_x_apo (rut_apo, folio, cod_conv_bci, fecha_cobro, num_cuenta, serie_cheque, num_cheque,
                           cod_banco, fono_cheque, prestado, rut_tit, nom_tit, monto) VALUES
  ('10987654-2', '00001002', '7301', '2026-04-30', '63001234', 'AB', '4513', '016', '225550101', '0',
   '10987654-2', 'ROJAS PIZARRO PATRICIA', 185000);
