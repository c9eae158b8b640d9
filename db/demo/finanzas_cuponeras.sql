-- Coupon books of the demo campus: the collection agency's agreement code, the bank code the
-- program's books carry, and a coupon-paying family whose book at the bank holds a paid coupon,
-- one whose value no longer matches the fee plan, and an overdue unpaid month.

INSERT INTO cfg (param, valor, descripcion, agno) VALUES
  ('CCVQ', '8820', 'Convenio del colegio con la empresa de cobranza', ''),
  ('BancoCuponera', '016', 'Banco de las cuponeras', ''),
  ('CUP_AGNO_VENCIDAS', '2026', 'Año de la pasada de cuponeras vencidas', '');

INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES
  ('24681359-0', 'VALDÉS', 'ORTÚZAR', 'MATÍAS IGNACIO');
INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, comuna_apo, dir_apo, fon_c_apo, cel_apo, email) VALUES
  ('13579248-9', 'VALDÉS', 'SOTOMAYOR', 'CAROLINA ANDREA', '', 'PASAJE LOS TILOS 0455, PUENTE ALTO',
   '(2)2850-1234', '+56 9 7654 3210', 'carolina.valdes@correo.cl');
INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado, fec_mat_r,
                        ind_cup, fec_retiro) VALUES
  ('24681359-0', 2026, 9301, '110', 3, 'SI', 'M', '2025-12-15', 'SI', '2025-12-15', 1, '1111-11-11');
INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('24681359-0', '13579248-9', 2026);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('24681359-0', 2026, '110', 3, 'A', '2025-12-15', '1111-11-11', '2026-03-02', 'SI');

-- March paid, April raised to 195,000 after its coupon was sent, May unpaid.
INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, abono_mens, estado_mens) VALUES
  ('13579248-9', 'QRB001', 3, 2026, '2026-03-10', 190000, 190000, 'cred'),
  ('13579248-9', 'QRB001', 4, 2026, '2026-04-10', 195000, 0, 'clda'),
  ('13579248-9', 'QRB001', 5, 2026, '2026-05-10', 190000, 0, 'clda');
INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, monto_total,
                                      monto_tot_cuota, monto_tot_cuota_d, monto_abono, fech_pago, estado_dtll)
  SELECT m.folio_mens, '24681359-0', 'QRB001', 'esco', m.mes, 2026, m.fech_venc, m.monto_mens, m.monto_mens,
         m.monto_mens, m.abono_mens, IF(m.mes = 3, '2026-03-08', '0000-00-00'), m.estado_mens
  FROM fnza_mensualidad m WHERE m.run_apo = '13579248-9' AND m.agno = 2026;

INSERT INTO fnza_cuponeras (rut_apo, colegio, agno, mes_1, concepto, banco, fecha_gen, can_cupon, esta_fin, loginusuario)
  VALUES ('13579248-9', 'QRB001', 2026, 3, 'esco', '016', '2026-02-18', 3, 'PE', 'ADMIN');
INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, loginusuario)
  SELECT v.numero, v.mes, v.vcto, 190000, v.estado, v.ubicacion, c.folio_cuponera, 'ADMIN'
  FROM fnza_cuponeras c
  JOIN (SELECT '202601' AS numero, 3 AS mes, DATE('2026-03-10') AS vcto, 'PA' AS estado, 1 AS ubicacion
        UNION ALL SELECT '202602', 4, DATE('2026-04-10'), 'ME', 2
        UNION ALL SELECT '202603', 5, DATE('2026-05-10'), 'PE', 3) v
  WHERE c.rut_apo = '13579248-9' AND c.agno = 2026;
