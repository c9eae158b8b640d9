-- Coupon maintenance on the demo campus: a book whose coupons include a removed and an annulled one
-- (for "Gestion Cuponeras"' coupon actions), more of next year's applicants (brothers, a repeated
-- application, a guardian with a debt of 2012; the web families are admissions' demo's), a
-- pre-kinder applicant book waiting for the bank, the school's two annexes with their accounts,
-- and guardians to review.

INSERT IGNORE INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES
  ('QRB001', '3101', 2027, 250000),
  ('QRB001', '9961', 2027, 150000),
  ('QRB001', '0101', 2027, 160000),
  ('PKB001', '9961', 2027, 150000);

INSERT IGNORE INTO hist_cod_colegio (colegio, nombre, direccion, cod_rbd, cod_conv_bci, cod_pac) VALUES
  ('QRB001A', 'ARDESSA BRISAL ANEXO NORTE', 'LOS AROMOS 1500, PUENTE ALTO', '', '7302', ''),
  ('QRB001B', 'ARDESSA BRISAL ANEXO SUR', 'LOS AROMOS 1600, PUENTE ALTO', '', '7303', '');
INSERT IGNORE INTO fnza_cod_cta_cte (colegio, cta_cte) VALUES
  ('QRB001', '63000123'), ('QRB001A', '63000789'), ('QRB001B', '63000790'), ('PKB001', '63000456');

-- A book of five coupons: April removed, June annulled.
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('14725836-K', 'ÑANCUPIL', 'CARRASCO', 'JUAN ANDRÉS');
INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, mes_1, concepto, banco, fecha_gen, can_cupon, esta_fin, loginusuario)
  VALUES ('14725836-K', 'QRB001', 2026, 3, 'esco', '016', '2026-02-18', 5, 'PE', 'ADMIN');
INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, loginusuario)
  SELECT v.numero, v.mes, v.vcto, 185000, v.estado, v.ubicacion, c.folio_cuponera, 'ADMIN'
  FROM fnza_cuponeras c
  JOIN (SELECT '7301202601' AS numero, 3 AS mes, DATE('2026-03-10') AS vcto, 'PE' AS estado, 1 AS ubicacion
        UNION ALL SELECT '7301202602', 4, DATE('2026-04-10'), 'EL', 2
        UNION ALL SELECT '7301202603', 5, DATE('2026-05-10'), 'PE', 3
        UNION ALL SELECT '7301202604', 6, DATE('2026-06-10'), 'NU', 4
        UNION ALL SELECT '7301202605', 7, DATE('2026-07-10'), 'PE', 5) v
  WHERE c.rut_apo = '14725836-K' AND c.agno = 2026;

-- Next year's applicants: brothers, one of them registered twice; the child of a guardian who
-- holds last season's pre-kinder book; and the child of a guardian who owes 2012's fees.
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES
  ('15444444-2', 'FUENTES', 'LAGOS', 'MARCELA'),
  ('15555555-9', 'ORELLANA', 'VIDAL', 'PEDRO'),
  ('15666666-5', 'CORTÉS', 'PAREDES', 'ANDREA');
INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, agno_postulacion, cod_ens, num_gra) VALUES
  ('25444444-1', 'TOMÁS', 'FUENTES', 'LAGOS', '2027', '110', 2),
  ('25555555-8', 'EMILIA', 'ORELLANA', 'VIDAL', '2027', '110', 1),
  ('25888888-2', 'SOFÍA', 'CORTÉS', 'PAREDES', '2027', '110', 2),
  ('25999999-K', 'BENJAMÍN', 'CORTÉS', 'PAREDES', '2027', '310', 1),
  ('21555555-3', 'BRUNO', 'ORELLANA', 'VIDAL', '', '110', 3);
INSERT INTO postulaciones (ci_alu, anno_pos_alu, cod_jor) VALUES
  ('25444444-1', 2027, '1'), ('25555555-8', 2027, '1'), ('25888888-2', 2027, '1'), ('25888888-2', 2027, '1'),
  ('25999999-K', 2027, '1');
INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES
  ('15444444-2', '25444444-1', 'MADRE'), ('15555555-9', '25555555-8', 'PADRE'), ('15666666-5', '25888888-2', 'MADRE'),
  ('15666666-5', '25999999-K', 'MADRE');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('21555555-3', '15555555-9', 2012);
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado, fec_mat_r, fec_retiro)
  VALUES ('21555555-3', 2012, 9401, '110', 3, 'SI', 'M', '2011-12-15', 'SI', '2011-12-15', '1111-11-11');
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES
  ('21555555-3', 2012, '110', 3, 'A', '2011-12-15', '1111-11-11', 'SI');
INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, monto_tot_cuota,
                                      monto_tot_cuota_d, monto_abono, estado_dtll) VALUES
  ('21555555-3', 'QRB001', 'esco', 11, 2012, 95000, 95000, 95000, 0, 'clda');

-- A pre-kinder applicant book of last season that still waits for the bank.
INSERT INTO fnza_cuponeras_postulantes (colegio, rut_apo, agno, mes_1, banco, fecha_gen, can_cupon, esta_fin, concepto,
                                        loginusuario)
  VALUES ('PKB001', '15444444-2', 2026, 2, '16', '2025-12-01', 1, 'GE', 'ct00', 'ADMIN');
INSERT INTO fnza_deta_cupones_postulantes (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, loginusuario)
  SELECT '202600', 2, '2026-03-05', 150000, 'GE', 0, folio_cuponera, 'ADMIN' FROM fnza_cuponeras_postulantes
  WHERE rut_apo = '15444444-2' AND agno = 2026;
INSERT IGNORE INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('PKB001', '9961', 2026, 145000);

-- Guardians to review after a change in their fee plan.
INSERT INTO fnza_apoderado_revisar (run_apo, folio_mens, forma_pago, fech_modificacion)
  SELECT run_apo, folio_mens, 'Cuponera', '2026-04-20' FROM fnza_mensualidad
  WHERE run_apo = '13579248-9' AND agno = 2026 AND mes IN (4, 5);
