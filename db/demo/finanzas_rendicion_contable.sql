-- An accounting rendition already imported ("Captura de chueques" under "Herramientas"): folio 100,
-- three cheque lines, of which the third repeats the first (same account, number and amount) and so
-- made no cheque; the two portfolio cheques it made and the import's audit row. A second import of
-- folio 100 is refused; db/demo/archivos_rendicion/ holds a workbook of folio 101 to try.
INSERT INTO fnza_rendicion_contables (fecha, desde, hasta, monto, nombre_apoderado, rut_apo, alumno, rut_alu, curso,
                                      concepto, efectivo, pat, transferencia, tarjeta, monto_dcto, rut_titular,
                                      nombre_titular, banco, cod_banco, cuenta_corriente, numero_cheque, vencimiento,
                                      estado, cod_estado, folio_rendicion) VALUES
  ('02/03/2026', 5101, 5101, 120000, 'MORALES TAPIA JORGE', '13131313-1', 'MORALES VERA CAMILA', '22334455-0',
   '3 B EB', 'MENSUALIDAD ABRIL', NULL, NULL, NULL, NULL, 120000, '13131313-1', 'MORALES TAPIA JORGE',
   'BANCO ESTADO', '012', '4455001', '100201', '05/04/2027', 'VIGENTE', NULL, 100),
  ('02/03/2026', 5101, 5101, 120000, 'MORALES TAPIA JORGE', '13131313-1', 'MORALES VERA CAMILA', '22334455-0',
   '3 B EB', 'MENSUALIDAD MAYO', NULL, NULL, NULL, NULL, 120000, '13131313-1', 'MORALES TAPIA JORGE',
   'BANCO ESTADO', '012', '4455001', '100202', '05/05/2027', 'VIGENTE', 1, 100),
  ('02/03/2026', 5102, 5102, 120000, 'MORALES TAPIA JORGE', '13131313-1', 'MORALES VERA CAMILA', '22334455-0',
   '3 B EB', 'MENSUALIDAD ABRIL', NULL, NULL, NULL, NULL, 120000, '13131313-1', 'MORALES TAPIA JORGE',
   'BANCO ESTADO', '012', '4455001', '100201', '05/04/2027', 'VIGENTE', NULL, 100);

INSERT INTO fnza_cheques_recibidos (chq_serie, run_apo, banco, cta_cte, chq_numero, chq_fecha, run_titular,
                                    nom_titular, monto_chq, estado_chq, cod_estado) VALUES
  ('SIN-SERIE', '13131313-1', '012', '4455001', '100201', '2027-04-05', '13131313-1', 'MORALES TAPIA JORGE',
   120000, 'cart', 1),
  ('SIN-SERIE', '13131313-1', '012', '4455001', '100202', '2027-05-05', '13131313-1', 'MORALES TAPIA JORGE',
   120000, 'cart', 1);

INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion,
                                accion_detalle, folio_inicial, folio_final) VALUES
  ('ADMIN', 'Administrador', '127.0.0.1', 'DEMO', '2026-03-02', '17:30:00', '', '', 'Importacion rendicion contable 100',
   'Rendición contable folio 100: 3 cheques por 360000; 2 cheques creados, 1 ya registrados', 100, 100);
