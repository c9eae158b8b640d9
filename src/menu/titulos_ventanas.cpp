/*
 * Gives a window the title to show, from its name and, for windows that do several jobs, its mode.
 * A constant array of rows is loaded on first use into a hash whose key joins name and mode, and
 * every lookup goes through that same key. TituloVentana goes from the particular to the general:
 * the row for the name and mode, then the row for the window as a whole, then a title made from
 * the name itself. TieneTitulo tells whether the second of those steps would find a row, so a
 * caller can tell a listed title from a derived one.
 */
#include "menu/titulos_ventanas.h"

#include <QHash>
#include <QRegularExpression>

namespace kalmeo::menu {

namespace {

// One row of the title table. The members are plain pointers to string literals, so the array
// needs no QString built at program start; the conversion waits until tabla() first runs. A window
// with several modes has one row per mode plus a row with an empty mode, and that last row is what
// an unlisted mode falls back on.
struct Titulo {
    // Read as Latin-1 and compared with its case, so it must be spelled exactly as callers pass
    // it: the table holds form_PAT and Form_PromALu, and other casings of these would not match.
    // Keep it to plain ASCII.
    const char* nombre;
    const char* modo;  // "" for the window as a whole
    // Read as UTF-8, unlike the two keys, because titles carry accents, as in "Creación de
    // Colegio". The source file must stay in UTF-8 for them to come out right.
    const char* titulo;
};

// Each window's own caption as it shows it; where the caption says nothing of the job (a blank, a
// bare "Certificado ") the caption its main frame or menu item gives.
const Titulo kTitulos[] = {
    {"DesaPerSoc_ConsutasAvanzadas", "", "Consulta Avanzada de Informes de Desarrollo Personal"},
    {"FORM_PAR_GLO", "", "Creación de Colegio"},
    {"FORM_acercade", "", "Acerca de Kalmeo"},
    {"FormCertAnual", "", "Certificado Anual de Estudio"},
    {"FormDecProm", "", "Decretos de evaluación y promoción"},
    {"FormFechas", "", "Selección de Meses"},
    {"FormFechas", "cartola_rifa_ent", "Cartolas de Cursos: Entrega de Rifas"},
    {"FormFechas", "cartola_rifa_rec", "Cartolas de Cursos: Recepcion de Rifas"},
    {"FormFechas", "cartola", "Cartolas de Cursos"},
    {"FormFechas", "revision", "Datos para revisión Cuponeras"},
    {"FormFechas", "notas", "Informe de notas"},
    {"FormFechas", "vacantes", "Proyección de Vacantes"},
    {"FormFechas", "matnuevos", "Alumnos nuevos"},
    {"FormNumMAt", "", "Numeros de matrículas"},
    {"Form_Alerta", "", "ALERTA KALMEO"},
    {"Form_Alerta_Postulaciones", "", "CRM"},
    {"Form_Alumnos_Matriculados_Forma_Pago", "", "Alumnos Matriculados por Forma de Pago"},
    {"Form_Asignacion_AsigElectivas", "", "Asignación de Asignaturas Electivas"},
    {"Form_Asignacion_Talleres", "", "Asignación de Talleres de Libre Elección"},
    {"Form_Begin_Proc_Mat_Mas", "", "Iniciar Proceso de Matriculas Masivas para el Proximo Año"},
    {"Form_BoletasMasivo", "", "Emisión Boletas Masivo"},
    {"Form_BoletasMasivo_elec", "", "Emisión Boletas Masivo"},
    {"Form_Boletas_Anular", "", "Anulacion de Boletas"},
    {"Form_CRM_Interesados", "", "CRM Interesados"},
    {"Form_Cajas", "", "Consulta e Ingresos de Pago año 2004"},
    {"Form_Captura", "", "Captura de datos"},
    {"Form_Carga_Convenios", "", "Carga convenios"},
    {"Form_Centralizacion_Softland", "", "Centralización Softland"},
    {"Form_Comprom_Apo", "", "Compromiso de Rendimiento para Apoderados y Alumnos"},
    {"Form_Comprom_Docu", "", "Compromiso Docente"},
    {"Form_Consolidado_Calificaciones", "", "Consolidado Calificaciones"},
    {"Form_ConsultaApoderados", "", "Consulta Apoderados"},
    {"Form_ConsultaGral", "", "Consulta Alumno"},
    {"Form_ConsultaMadrePadre", "", "Consulta Madre/Padre"},
    {"Form_ConsultaProfesores", "", "Consulta Profesores"},
    {"Form_Consulta_Notas", "", "Consulta de Notas"},
    {"Form_Consulta_Titular", "", "Consultar Titular"},
    {"Form_ContratoForm", "", "Formato de Contratos"},
    {"Form_Convenio_jardin", "", "Ingreso Alumnos con Convenio Jardín Infantil"},
    {"Form_Convenios", "", "Imprimir Convenios"},
    {"Form_Cuponeras_Pdtes", "", "Nuevas Cuponeras"},
    {"Form_Cuponeras_detalles", "", "Infomes de Cuponeras Detallados"},
    {"Form_DesaPerSoc_Eval", "", "Evaluacion del Alumno"},
    {"Form_Desa_Persoc_Def", "", "Definicion de Informe de Desarrollo Personal y Social"},
    {"Form_Edicion_Mensualidad", "", "Edicion de Mensualidades"},
    {"Form_EstadPost", "", "Postulantes"},
    {"Form_EstadPost", "registropostulantes", "Registro de postulantes"},
    {"Form_EstadPost", "estadisticas", "Estadisticas de postulación"},
    {"Form_EstadPost", "ranking", "Ranking de calificaciones"},
    {"Form_EstadPost", "hmayores", "Listado de Hermanos Mayores por curso"},
    {"Form_EstadUTP", "", "Unidad Técnico Pedagógica"},
    {"Form_EstadUTP2", "", "Unidad Técnico Pedagógica"},
    {"Form_EstadUTP2", "Comp", "Comparativo de Profesores"},
    {"Form_Estpnivel", "", "Estadisticas de Prueba de Nivel"},
    {"Form_Factoring", "", "Factoring"},
    {"Form_Ficha_Alu", "", "Ficha de Alumno"},
    {"Form_Ficha_DefEval", "", "Definicion de Fechas de Evaluación"},
    {"Form_FlujoChequesCobranza", "", "Flujo de Cheques a Cobranza"},
    {"Form_GestionCuponeras", "", "Gestion Cuponeras"},
    {"Form_Imprimir_Contrato_Apoderado", "", "Imprimir Contrato Educacional y Compromiso de Pago"},
    {"Form_Imprimir_Contrato_Apoderado_tol", "", "Imprimir Contrato Educacional y Compromiso de Pago"},
    {"Form_InfoNotas", "", "Panorama Curso"},
    {"Form_InformeBecas", "", "Listado Reservado de Alumnos Becados"},
    {"Form_InformeCheques", "", "Informe de Cheques"},
    {"Form_Informe_Personalidad", "", "Informe de Desarrollo Personal y Social"},
    {"Form_Desarrollo_PerSoc", "", "Informe de desarrollo Personal y Social"},
    {"Form_DesaPerSoc_Add_Item", "", "Agregar un Nuevo Item de Evaluación Personal y Social"},
    {"Form_RiesgoSocial", "", "Carga de alumnos en riesgo social"},
    {"Form_Informes2Fnza", "", "Emisión Cartas de Cobranza"},
    {"Form_InformesFnza", "", "Informes de Finanzas"},
    {"Form_InformesFnza", "libroboletas", "Libro de Boletas"},
    {"Form_InformesFnza", "consultaboletas", "Consulta de Boletas"},
    {"Form_InformesFnza", "credyabonos", "Créditos y Abonos"},
    {"Form_InformesFnza", "foliosnotrat", "Comprobación de Folios"},
    {"Form_Informes_Postulantes_Web", "", "Formulario de busqueda de postulantes web"},
    {"Form_Informes_mat_prox_agno", "", "Informes de Matriculas"},
    {"Form_Ingreso_Cheques", "", "Ingreso de cheques"},
    {"Form_Ingreso_de_becas", "", "Cambio de Becas"},
    {"Form_Ingresos_Consulta", "", "Ingresos"},
    {"Form_Letras_Principal", "", "Letras de Cambio"},
    {"Form_Listado_Alumnos", "", "Listado de Alumnos"},
    {"Form_Listado_Pagos_PresencialesV2", "", "Listado Pagos Presenciales"},
    {"Form_Listado_cartas", "", "Impresión Avisos Apoderados Sin Matricula y Sin Renuncia para el Proximo Año"},
    {"Form_ManejoCajas", "", "Manejo de Cajas"},
    {"Form_MantencionFnza", "", "Mantención de Finanzas"},
    {"Form_MantencionFnza", "Cescol", "Control de Descuentos"},
    {"Form_MantencionFnza", "FCartas", "Mantención Cartas de Cobranza"},
    {"Form_Matr_Alu_Act_Prox_Agno", "", "Matricula de Alumnos Activos para el Próximo Año"},
    {"Form_Matr_Alu_Act_Prox_Agno_tol", "", "Matricula de Alumnos Activos para el proximo año"},
    {"Form_Modificar_Matricula", "", "Modificar Matrícula"},
    {"Form_Mover_Pago", "", "Mover Pagos de Mensualidades"},
    {"Form_NFicha_PRoceso", "", "Proceso de Inscripción, Postulación y Matrícula"},
    {"Form_NTCR", "", "Notas de Credito"},
    {"Form_NTCR_elec", "", "Notas de Credito"},
    {"Form_Notas", "", "Calificaciones de Asignaturas"},
    {"Form_Notas_Formativa", "", "Calificaciones de Asignaturas"},
    {"Form_Notas_Talleres", "", "Notas de los Talleres"},
    {"Form_Pagar_Mensualidad", "", "Pago de Mensualidades"},
    {"Form_Pagar_Mensualidad_elec", "", "Pago de Mensualidades"},
    {"Form_Pagar_Mensualidad_quenal", "", "Pago de Mensualidades"},
    {"Form_Pagar_Mensualidad_tol", "", "Pago de Mensualidades"},
    {"Form_Pagos_PresencialesV2", "", "Pagos Presenciales V2"},
    {"Form_Profesores_Por_Curso", "", "Consulta de Cursos"},
    {"Form_PromALu", "", "Promoción de alumnos"},
    {"Form_Proyec_Vac", "", "Proyección de Vacantes"},
    {"Form_Rech", "", "Registro de estudiantes de Chile"},
    {"Form_Res_Pos", "", "Resultado de postulaciones"},
    {"Form_Res_Pos", "asi", "Asignaturas"},
    {"Form_Res_Pos", "ret", "Retirar alumno"},
    {"Form_Res_Pos2", "", "Resultado de postulaciones"},
    {"Form_Reserva", "", "Reserva de Matrículas"},
    {"Form_Seguimiento_Cheques", "", "Seguimiento de Cheques"},
    {"Form_Talleres", "", "Mantención de Talleres"},
    {"Form_Tipos_de_Pago", "", "Edición de Tipos de Pago"},
    {"Form_Unieduc", "", "Datos de las Unidades Educativas"},
    {"Form_Vacantes", "", "Edicion de Vacantes"},
    {"Form_academias_masivo", "", "Masivo Academias"},
    {"Form_alumnos_asistencia", "", "Informe Asistencia"},
    {"Form_alumnos_atrasos", "", "Listado de Atrasos"},
    {"Form_alumnos_patriculados_por_fecha", "", "Alumnos matriculados por fecha"},
    {"Form_asistencia", "", "Registro de asistencia"},
    {"Form_asistencia2", "", "Registar atrasos"},
    {"Form_asistencia_SMS", "", "Informe SMS"},
    {"Form_atrasos_SMS", "", "Atrasos SMS"},
    {"Form_atrasos_log", "", "Log Atrasos"},
    {"Form_aut_inasis", "", "Autorizar Inasistencias"},
    {"Form_avisos", "", "Formato de Avisos para Apoderados Reservados y no Contestados"},
    {"Form_boletas_por_rango", "", "Boletas por rango"},
    {"Form_boletas_talleres", "", "Boletas Talleres Deportivos"},
    {"Form_busqueda_cheques", "", "Busqueda de cheques"},
    {"Form_cajas_mantencion", "", "Mantencion de cajas"},
    {"Form_cambiar_impresora_predeterminada", "", "Cambiar impresora predeterminada"},
    {"Form_cambio_apo_prox", "", "Cambio de Apoderado"},
    {"Form_cambio_rut_apo", "", "Cambio de Rut Apoderado"},
    {"Form_captura_academias", "", "Captura Academias"},
    {"Form_captura_cheques", "", "Captura de Rendición"},
    {"Form_captura_upago", "", "Captura Upago"},
    {"Form_carga_upago", "", "Archivo de carga para Upago"},
    {"Form_cartacob_def", "", "Definición de Cartas de Cobranza"},
    {"Form_circular_matricula", "", "Contratos Masivos Particulares"},
    {"Form_comportamiento_deuda", "", "Comportamiento deuda"},
    {"Form_consolidado_asistencia", "", "Consolidado Asistencia"},
    {"Form_consolidado_atrasos", "", "Consolidado Atrasos"},
    {"Form_consulta_excel", "", "Alumnos por curso"},
    {"Form_contrato_antiguos", "", "Generar Contrato"},
    {"Form_correc", "", "Correcciones"},
    {"Form_correc", "sitprof", "Subsectores asignados a profesores"},
    {"Form_cuotas_vencidas", "", "Cuotas Vencidas"},
    {"Form_cupon00_postulantes", "", "Cupon00 Postulantes"},
    {"Form_deuda_anual", "", "Deuda anual"},
    {"Form_deuda_bloqueos", "", "Deuda bloqueos"},
    {"Form_dj", "", "Observación declaración jurada"},
    {"Form_edicion_boletas", "", "Edición de boletas"},
    {"Form_enmendados_rescatados", "", "Liberar enmendados"},
    {"Form_establecer_impresora", "", "Establecer impresora"},
    {"Form_exportar_cheques", "", "Exportar cheques por fecha de ingreso"},
    {"Form_fichabeca", "", "Ingreso de Postulacion a Beca"},
    {"Form_fnza_devoluciones", "", "Devoluciones"},
    {"Form_informe_asis_entre", "", "Informe Asistencia"},
    {"Form_informe_asistencia", "", "Informe de asistencia"},
    {"Form_informe_atrasos", "", "Informe de Atrasos"},
    {"Form_informe_boletas_emitidas", "", "Informe boletas emitidas"},
    {"Form_informe_talleres", "", "Informe Talleres"},
    {"Form_informes_asistencia", "", "Informes Asistencia"},
    {"Form_ingreso_deserciones", "", "Ingreso Deserciones"},
    {"Form_inscritos_y_matriculados", "", "Control de inscritos y matriculados"},
    {"Form_letras_estado", "", "Anular Letras"},
    {"Form_liberar_folios", "", "Liberar folios"},
    {"Form_libro_de_ventas", "", "Libro de ventas Kalmeo"},
    {"Form_libro_de_ventas_softland", "", "Libro de ventas Sofland"},
    {"Form_licencias", "", "Registro de Licencias"},
    {"Form_listado_cheques_factoring", "", "Listado de cheques a factoring"},
    {"Form_listado_medidas_cautelares", "", "Listado de medidas cautelares"},
    {"Form_listafichabecas", "", "Fichas ingresadas postulacion a Becas"},
    {"Form_log_asistencia", "", "Log de Asistencia"},
    {"Form_logs", "", "Historico de eventos"},
    {"Form_man_asi_x_prof", "", "Mantención de asignaturas por profesor"},
    {"Form_man_tab", "", "Mantención de Tablas"},
    {"Form_man_tab", "mod", "Tipos de Enseñanza"},
    {"Form_man_tab", "cur", "Cursos"},
    {"Form_man_tab", "prof", "Administración de Profesor"},
    {"Form_man_tab", "sal", "Salas"},
    {"Form_man_tab", "com", "Comunas"},
    {"Form_man_tab", "tip_deu", "Tipos de Deuda"},
    {"Form_man_tab", "tip_apo", "Tipos de Apoderados"},
    {"Form_man_tab", "mob", "Mobiliario"},
    {"Form_man_tab", "lug_acc", "Lugares de Accidente"},
    {"Form_man_tab", "conv", "Convenios"},
    {"Form_man_tab", "usu", "Perfiles y Usuarios"},
    {"Form_man_tab2", "", "Mantención de Tablas"},
    {"Form_man_tab2", "per", "Períodos de Evaluación"},
    {"Form_man_tab2", "eva", "Tipos de Evaluación"},
    {"Form_man_tab2", "gra", "Grados"},
    {"Form_man_tab2", "jor", "Jornadas"},
    {"Form_man_tab2", "vac", "Vacantes por Nivel"},
    {"Form_mant_alu_x_cur", "", "Mantencion de Alumnos por Curso"},
    {"Form_mant_ntcr", "", "Mantencion Notas de Creditos Emitidas"},
    {"Form_mant_tall_x_prof", "", "Mantención de Talleres por Profesor"},
    {"Form_mantenedor_factoring", "", "Empresas de Factoring"},
    {"Form_medidas_cautelares", "", "Medidas Cautelares"},
    {"Form_nomina_matriculados", "", "Nomina Alumnos Matriculados"},
    {"Form_observacion_borrar", "", "Modificar Borrar Observaciones"},
    {"Form_observacion_registro", "", "Observación de registro de matriculas"},
    {"Form_observacion_retiro", "", "Observación retiro"},
    {"Form_observaciones", "", "Observaciones y situaciones disciplinarias"},
    {"Form_ordena_alumnos", "", "Ordenar Alumnos En Cualquier Orden"},
    {"Form_pagos_alumnos_con_beca", "", "Pagos alumnos con beca"},
    {"Form_pagos_alumnos_con_descuento_hermano", "", "Deuda alumnos con descuento de hermano"},
    {"Form_planilla_de_recaudacion", "", "Planilla de recaudación"},
    {"Form_pre_3_eval_evaluacion", "", "Evaluación de Pre-Basica"},
    {"Form_pre_eval_evaluacion", "", "Evaluación de Pre-Basica (hasta 2019)"},
    {"Form_pre_2_eval_evaluacion", "", "Evaluación de Pre-Basica (segunda versión)"},
    {"Form_pre_3_desarrollo_personal_social", "", "Desarrollo Personal y Social"},
    {"Form_pre_eval_3_comunicacion_integral", "", "Comunicación Integral"},
    {"Form_pre_3_interaccion_y_comprension_del_entorno", "", "Form Interaccion y Compresion del Entorno"},
    {"Form_pre_3_eval_Add_Item", "", "Agregar nuevo Item a la evaluación de Pre-Basica"},
    {"Form_pre_eval_evaluacion_Semestre", "", "Evaluación de Pre-Basica Segundo Semestre"},
    {"Form_pre_eval_formato", "", "Definición de Formato"},
    {"Form_pre_eval_formato_Semestre", "", "Definición de Formato"},
    {"Form_proc_Cursos", "", "Matriculas de Alumnos"},
    {"Form_proc_Cursos_tol", "", "Procesos"},
    {"Form_promedios_cuartos_medios", "", "Promedios cuartos medios"},
    {"Form_recibemensajes", "", "Mensajería Instantánea"},
    {"Form_rendicion_excel", "", "Rendición Excel"},
    {"Form_sugerencias", "", "Actualización Kalmeo"},
    {"Form_terminoant", "", "Término anticipado de Año Escolar"},
    {"Form_valida_curso", "", "Validar Asignaturas para Actas Finales"},
    {"Frm_declaracion_jurada", "", "Declaración jurada"},
    {"Config", "", "Configuración"},
    {"form_PAT", "", "Registro de P.A.T."},
    {"form_fnza_lista_negra", "", "Lista Negra"},
    {"frmActaFinal", "", "Actas Finales"},
    {"frm_cam_cur", "", "Cambio de Curso"},
};

// Builds the hash key for a name and a mode. The line feed keeps the two parts apart: without it,
// the name "Form_man_tab2" with no mode and the name "Form_man_tab" with mode "2" would give the
// same key. This holds as long as neither part contains a line feed. With an empty mode the key is
// the name followed by the separator, not the bare name, so lookups must be made through this
// function too.
QString clave(const QString& nombre, const QString& modo) { return nombre + QLatin1Char('\n') + modo; }

// Returns the one shared hash from key to title. The reference stays valid after the call, and
// since the hash is const and nothing changes it once built, iterators into it stay valid as well,
// which TituloVentana relies on.
const QHash<QString, QString>& tabla()
{
    // The lambda runs once, on the first call, and its result initialises the static. Filling a
    // local hash first lets the finished one be const.
    static const QHash<QString, QString> titulos = [] {
        QHash<QString, QString> t;
        // The order of the rows has no effect on lookups as long as each pair of name and mode
        // appears once. If a pair were repeated, insert would replace the earlier title without
        // notice and the lower row would win.
        for (const Titulo& fila : kTitulos)
            t.insert(clave(QString::fromLatin1(fila.nombre), QString::fromLatin1(fila.modo)), QString::fromUtf8(fila.titulo));
        return t;
    }();
    return titulos;
}

}  // namespace

// Makes a readable title out of a window name that has no row. For "Form_cuotas_nuevas" the prefix
// goes, leaving "cuotas_nuevas", then the underscore becomes a space and the first letter a
// capital, giving "Cuotas nuevas". Words run together are not split, so "Form_InfoNotas" would
// give "InfoNotas". The result is never empty.
QString TituloDesdeNombre(const QString& nombre)
{
    // Compiled once and reused. The anchor limits the removal to the start, so the ending of
    // "Form_ContratoForm" survives and gives "ContratoForm". The underscore is optional, which is
    // why "FormFechas" becomes "Fechas", and the option makes FORM, Form and form equal. Only one
    // underscore is taken here; further ones turn into spaces below.
    static const QRegularExpression prefijo(QStringLiteral("^(form|frm)_?"), QRegularExpression::CaseInsensitiveOption);
    QString texto = nombre;
    texto.remove(prefijo);
    texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Must follow the replacement: it trims the ends and reduces runs of spaces to one, so
    // "Form__a__b" ends as "A b" and not with a leading space that would take the place of the
    // first letter.
    texto = texto.simplified();
    // A name that is empty, or only a prefix or underscores, such as "Form_", leaves nothing.
    // Returning here also protects the access to the first character below, which needs a string
    // that is not empty.
    if (texto.isEmpty())
        return QStringLiteral("Ventana");
    // Only the first character changes; the rest keeps the case it has in the name, so
    // abbreviations inside it are not flattened.
    texto[0] = texto.at(0).toUpper();
    return texto;
}

// True only when the window has a row with an empty mode. Rows for a particular mode do not count,
// so a window listed with modes alone would answer false even though TituloVentana could title
// some of them. The name must match with its case, and no derived title is considered.
bool TieneTitulo(const QString& nombre)
{
    return tabla().contains(clave(nombre, QString()));
}

// Finds the title in up to three steps and always returns some text. For "Form_man_tab" the mode
// "cur" gives "Cursos", while an unlisted mode gives "Mantención de Tablas", the title of the
// whole window. Modes compare with their case: "Form_EstadUTP2" with "Comp" gives "Comparativo de
// Profesores", but with "comp" it gives "Unidad Técnico Pedagógica". An unlisted mode is not
// reported in any way.
QString TituloVentana(const QString& nombre, const QString& modo)
{
    const auto& t = tabla();
    // With no mode, this lookup would use the same key as the next one, so it is skipped. A miss
    // here is not final and falls through to the row of the whole window.
    if (!modo.isEmpty())
        if (const auto conModo = t.constFind(clave(nombre, modo)); conModo != t.constEnd())
            return *conModo;
    // A null QString adds nothing after the separator, so this key equals the one built from a row
    // whose mode is "". The title is returned as a QString of its own, not as a reference into the
    // table.
    if (const auto propio = t.constFind(clave(nombre, QString())); propio != t.constEnd())
        return *propio;
    // Reached only when the name has no row of its own, so a new window gets a usable title before
    // anyone adds it to the table. The mode plays no part in it.
    return TituloDesdeNombre(nombre);
}

}  // namespace kalmeo::menu
