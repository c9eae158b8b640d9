-- The demo campus's support requests (the network's other campuses keep theirs on their own
-- servers): one of every type, from the demo's users, assigned to the administrator (who is also
-- support staff) or to a second staff member, with tickets in every state, one of them stored with
-- the accent an earlier release wrote. Half are of the day the demo is made, so the head console's
-- search of the day finds them; one request is assigned to both staff members. The workstation's
-- ColegiosSoporte names this campus (scripts/run).

INSERT INTO spte_personal (rut_personal, nombre_personal, usuario) VALUES
  ('12345678-5', 'ADMINISTRADOR DEL SISTEMA', 'ADMIN'),
  ('15678901-1', 'RODRIGO ANTONIO FUENTES VALENZUELA', 'RAFUENTES');

INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) VALUES
  (1, 'MCONVIVENCIA', 'hEl computador de convivencia escolar no enciende desde esta mañana.', CURDATE()),
  (2, 'PINSPECTOR', 'sNo se puede instalar el lector de PDF en el equipo de inspectoría.', CURDATE()),
  (3, 'FSILVA', 'iSin conexión a internet en la sala de profesores del segundo piso.', CURDATE()),
  (4, 'SECACAD', 'kEl libro de clases no muestra a los alumnos de 3° básico A después del ordenamiento.', CURDATE()),
  (5, 'RAFUENTES', 'eNo llegan los correos de los apoderados a la casilla del curso.', '2026-03-10'),
  (6, 'MCONVIVENCIA', 'oSe necesita un proyector para la reunión de apoderados del viernes.', '2026-03-12'),
  (7, 'SECACAD', 'kLas notas del primer semestre no aparecen en el informe de personalidad.', '2026-04-02');

INSERT INTO spte_ticket (numero_ticket, folio_solicitud, estado_actual) VALUES
  (101, 1, 'Abierto'),
  (102, 2, 'Pendiente'),
  (103, 3, 'Atendido Solucionado'),
  (104, 4, 'Atendido Sin Solucion'),
  (105, 5, 'Cerrado'),
  (106, 6, 'Atendido Sin Solución'),
  (107, 7, 'Pendiente');

INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES
  (1, '12345678-5'), (2, '15678901-1'), (3, '12345678-5'), (4, '12345678-5'),
  (5, '15678901-1'), (6, '12345678-5'), (7, '12345678-5'), (7, '15678901-1');

INSERT INTO spte_respuestas (ticket, fecha_respuesta, hora_respuesta, detalle) VALUES
  (102, CURDATE(), '09:20:00', 'Se espera la clave de administrador del equipo.'),
  (103, CURDATE(), '10:05:00', 'Se reinició el punto de acceso del segundo piso.'),
  (104, CURDATE(), '11:30:00', 'El ordenamiento se guardó antes del cambio de curso; se revisará con la UTP.'),
  (105, '2026-03-11', '08:45:00', 'Se corrigió la regla del servidor de correo.'),
  (105, '2026-03-12', '16:10:00', 'El apoderado confirmó la recepción.'),
  (106, '2026-03-13', '12:00:00', 'No hay proyectores disponibles esa semana.'),
  (107, '2026-04-03', '15:40:00', 'Se espera el cierre del semestre.');

INSERT INTO spte_respuesta (ticket, fecha_respuesta, hora_respuesta, detalle, estado_respuesta, usuario_confirmo) VALUES
  (105, '2026-03-12', '16:10:00', 'El apoderado confirmó la recepción.', 'Cerrado', 'NO');
