-- Cheque states: protected targets ("Aclarado" and "Cobranza Judicial" ask for the authorisation
-- password, which set-up generates and prints once), and cheques in several
-- states: one already due (the login takes it as cleared), one more than sixty days past its date
-- (the follow-up window's opening moves it to "Vencido"), one endorsed and one returned, of a guardian
-- whose blocks "Liberar enmendados" lifts (below).
UPDATE fnza_cod_estado_chq SET pass = 'SI' WHERE estado_chq IN ('acla', 'cjud');

INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular,
                                    nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, estado_chq,
                                    cod_estado, cod_devuelto) VALUES
  ('13131313-1', 2026, '016', '63001234', 'AB', '4514', '2026-02-27', '10987654-2', 'ROJAS PIZARRO PATRICIA',
   '225550101', 185000, '2026-01-12 10:00:00', 'ADMIN', 'cart', 1, NULL),
  ('13131313-1', 2025, '016', '63001234', 'AB', '4400', '2025-10-30', '10987654-2', 'ROJAS PIZARRO PATRICIA',
   '225550101', 150000, '2025-03-02 10:00:00', 'ADMIN', 'clda', 1, NULL),
  ('13131313-1', 2026, '001', '00123', '1', '5', '2026-03-30', '12345678-5', '=GARCIA LUIS',
   '225550102', 60000, '2026-01-12 10:05:00', 'ADMIN', 'endo', 1, NULL),
  ('13131313-1', 2025, '001', '00123', '1', '4', '2025-11-30', '12345678-5', '=GARCIA LUIS',
   '225550102', 60000, '2025-03-02 10:05:00', 'ADMIN', 'clda', 2, 1);

-- A guardian with an amended cheque, a rescued one and a protest entry on the blacklist, whom
-- "Liberar enmendados" releases (the RUT as stored: 13131313-1).
INSERT INTO fnza_enmendados (rut, titular, cheque, monto, banco, dia_venc, mes_venc, agno_venc, motivo, rut_apo, agno,
                             estado) VALUES
  ('13131313-1', 'MORALES TAPIA JORGE', '7781', '95000', 'BANCO ESTADO', '30', '03', '2026', 'Fecha enmendada',
   '13131313-1', '2026', 'ENMENDADO ');
INSERT INTO fnza_cheques_rescatados (rut_apo, titular, rut, motivo, nro_chq, banco, cuenta, agno_entrega) VALUES
  ('13131313-1', 'MORALES TAPIA JORGE', '13131313-1', 'Rescatado en caja', '7702', 'BANCO ESTADO', '4455001', '2025');
INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado, agno, mes) VALUES
  ('13131313-1', 'Cheque protestado', 'QRB001', 1, 2026, 3);
