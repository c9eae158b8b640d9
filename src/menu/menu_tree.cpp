/*
 * Turns one static table of menu rows into a flat list of items that carry their own tree links,
 * and answers lookups over that list. The table is written depth first: build() walks it once,
 * converts the text, unpacks the kind bits, links items to their parents by index and numbers
 * those that are not separators. menuTree() keeps the result for the rest of the run, and the name
 * index and the position count are derived from it on first use. Row order is therefore data:
 * moving a row can change its parent, its index and its position.
 */
#include "menu/menu_tree.h"

#include <QHash>

namespace kalmeo::menu {

namespace {

// Bits, so that one row can be of several kinds: informes_3 and Fnza_10 are kSub | kClick, 2 | 4 =
// 6, and leave build() with both submenu and click set. A new kind needs the next free power of
// two, 16; a value such as 5 would read as a separator that is also clickable. An or of two of
// these is a plain unsigned number and no longer a Kind, which is why Row keeps it as unsigned.
enum Kind : unsigned { kSep = 1, kSub = 2, kClick = 4, kOff = 8 };

// One line of the table, filled by position, so the order of these fields and the order of the
// values in kRows have to change together. Five of the fields are plain text pointers: two of them
// swapped in a row would still compile and only show up as a wrong menu. The pointers refer to
// string literals, so the table owns nothing and needs no code to run before it can be read.
struct Row {
    // Depth in the tree, 0 for a top row. From one row to the next it may rise by one at most,
    // because the parent has to be listed already, but it may fall by any amount:
    // impresora_predeterminada at 2 is followed by man_tab at 0. The first row has to be at 0.
    int level;
    // The key that menuIndex() looks up, and case counts: "Proc_2" is found, "proc_2" is not.
    // Separators are indexed too, so a new one needs a name of its own, as raya25 and licen have.
    const char* name;
    // Text in UTF-8, accents included. An & before a letter, as in "&Informes", is the usual Qt
    // mark for a keyboard shortcut and is passed on untouched. Captions repeat, for example
    // "Definir Formato" on def_for and def_form, so they cannot identify an item.
    const char* caption;
    // An or of Kind bits, which build() tests one by one. No bit implies another: Fnza_26 has kOff
    // alone, so its item is off and also not clickable.
    unsigned kind;
    // Taken as written, with nothing inherited from the parent: fnza has F, while below it Fnza_40
    // has D and mnu_planilla has S. Moving a row under another menu therefore leaves its rule as
    // it was, and a new row has to state its own.
    PrivilegeRule rule;
    // Independent of the kind: proc_16 is clickable and still has None. Being clickable is
    // therefore no sign that the row names a window to open by default.
    Command command;
    // Not a key either, since several rows may share a window: vencidas and cuotas_vencidas both
    // name Form_cuotas_vencidas, and Form_man_tab serves man_tab_1, man_tab_5, man_tab_8 and
    // man_tab_12 with a different mode value in each. Going back from a window to "its" item is
    // ambiguous.
    const char* window;
    // The same global can serve different windows: ModoFormulario is named by rows that open
    // Form_man_tab, Form_Res_Pos and Form_fichabeca, among others. What it holds after one command
    // therefore says nothing about the next window, and a row whose window shares a global has to
    // name its own value.
    const char* modeGlobal;
    // Has to be read together with the window: "rendimientocurso" goes to Form_Estpnivel from
    // informes_32 and to Form_EstadUTP from informes_18. The spelling is kept exactly, capitals
    // included, as in "Estadmat".
    const char* modeValue;
    // Belongs to the row and not to the window: Form_Res_Pos has it true from man_tab_4 and
    // proc_10 but false from retirar. Two commands for one window can thus treat the menus
    // differently.
    bool menusOff;
};

// Level, name, caption, kind, privilege rule, then the default command: what it opens, the mode it
// sets first and whether the menus go off while the window is open.
const Row kRows[] = {
    {0, "configuracion", "Configuración", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "configuracion_de_impresora", "Configuración de impresora", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "impresora_usb", "Establecer impresora matriz de puntos USB o red", kClick, PrivilegeRule::S, Command::Open, "Form_establecer_impresora", "", "", false},
    {2, "impresora_predeterminada", "Cambiar impresora predeterminada", kClick, PrivilegeRule::S, Command::Open, "Form_cambiar_impresora_predeterminada", "", "", false},
    {0, "man_tab", "&Administración de Datos", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "man_tab_1", "Tipos de Enseñanza", kClick, PrivilegeRule::S, Command::Open, "Form_man_tab", "ModoFormulario", "mod", false},
    {1, "man_tab_22", "Criterios de Promoción", kClick, PrivilegeRule::S, Command::Open, "FormDecProm", "", "", true},
    {1, "man_tab_l4", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "mnu_talleres", "Talleres", kClick, PrivilegeRule::S, Command::Open, "Form_Talleres", "", "", false},
    {1, "man_tab_5", "Profesores", kClick, PrivilegeRule::S, Command::Open, "Form_man_tab", "ModoFormulario", "prof", false},
    {1, "man_tab_4", "Asignaturas", kClick, PrivilegeRule::S, Command::Open, "Form_Res_Pos", "ModoFormulario", "asi", true},
    {1, "man_tab_l7", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "man_tab_8", "Salas", kClick, PrivilegeRule::S, Command::Open, "Form_man_tab", "ModoFormulario", "sal", false},
    {1, "man_tab_l5", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "man_tab_12", "Cursos", kClick, PrivilegeRule::S, Command::Open, "Form_man_tab", "ModoFormulario", "cur", false},
    {1, "vacantes", "Vacantes", kClick, PrivilegeRule::S, Command::Open, "Form_Vacantes", "", "", false},
    {1, "man_tab_l3", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "mnu_caja", "Cajas", kClick, PrivilegeRule::S, Command::Open, "Form_cajas_mantencion", "", "", false},
    {1, "factoring", "Factoring", kClick, PrivilegeRule::S, Command::Open, "Form_mantenedor_factoring", "", "", false},
    {1, "aaa", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "licencia", "Licencias", kClick, PrivilegeRule::S, Command::Open, "Form_licencias", "", "", false},
    {1, "licen", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "enme_resca", "Cheques enmendados y rescatados", kClick, PrivilegeRule::S, Command::Open, "Form_enmendados_rescatados", "", "", false},
    {1, "carga_convenios", "Carga convenios", kClick, PrivilegeRule::S, Command::Open, "Form_Carga_Convenios", "", "", false},
    {1, "upago", "Captura de pagos de Upago", kClick, PrivilegeRule::S, Command::Open, "Form_captura_upago", "", "", false},
    {1, "academias", "Captura de pagos de Academias", kClick, PrivilegeRule::S, Command::Open, "Form_captura_academias", "", "", false},
    {1, "seperador", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "man_tab_101", "Definición del Formato Contrato Educacional", kClick, PrivilegeRule::S, Command::Open, "Form_ContratoForm", "", "", false},
    {1, "Def_fec_eval", "Definición de Fechas de Evaluación", kClick, PrivilegeRule::S, Command::Open, "Form_Ficha_DefEval", "", "", false},
    {1, "Def_avi_apo", "Definir Formato Aviso de Estado Para Apoderado", kClick, PrivilegeRule::S, Command::Open, "Form_avisos", "", "", false},
    {1, "cupon00_postu", "Cupon00 Postulantes", kClick, PrivilegeRule::S, Command::Open, "Form_cupon00_postulantes", "", "", false},
    {0, "Proc", "Procesos", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "proc_1", "Inscripción de alumno", kClick, PrivilegeRule::S, Command::Open, "Form_NFicha_PRoceso", "", "", false},
    {1, "proc_9", "Retirar alumno", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "retirar", "Retirar alumno", kClick, PrivilegeRule::S, Command::Open, "Form_Res_Pos", "ModoFormulario", "ret", false},
    {2, "observacion1", "Observación de retiro", kClick, PrivilegeRule::S, Command::Open, "Form_observacion_retiro", "", "", false},
    {1, "proc_28", "Desmatricular Alumnos sin curso asignado", kClick, PrivilegeRule::S, Command::Open, "Form_proc_Cursos", "ModoFormulario", "proc_desmat", true},
    {1, "Modificar_Matricula", "Modificar Matrícula", kClick, PrivilegeRule::S, Command::Open, "Form_Modificar_Matricula", "", "", false},
    {1, "atrasos", "Registrar Atrasos", kClick, PrivilegeRule::S, Command::Open, "Form_asistencia2", "", "", false},
    {1, "deserciones", "Registrar motivo deserciones", kClick, PrivilegeRule::S, Command::Open, "Form_ingreso_deserciones", "", "", false},
    {1, "situacion_academica", "Situación Académica - Disciplinaria VQZN", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "anotaciones", "Registrar Anotaciones y Situaciones Disciplinarias", kClick, PrivilegeRule::S, Command::Open, "Form_observaciones", "", "", false},
    {2, "borrar_anotaciones", "Borrar Editar Anotaciones y Situaciones Académicas", kClick, PrivilegeRule::S, Command::Open, "Form_observacion_borrar", "", "", false},
    {1, "Lista", "CRM", kClick, PrivilegeRule::S, Command::Open, "Form_Alerta_Postulaciones", "", "", false},
    {1, "interesados", "CRM - Interesados", kClick, PrivilegeRule::S, Command::Open, "Form_CRM_Interesados", "", "", false},
    {1, "proc_l1", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_3", "Resultados postulaciones", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "proc_10", "Individual", kClick, PrivilegeRule::S, Command::Open, "Form_Res_Pos", "ModoFormulario", "res_pos", true},
    {2, "proc_11", "Masivo", kClick, PrivilegeRule::S, Command::Open, "Form_Res_Pos2", "ModoResPos2", "masivo", true},
    {1, "proc_l2", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_4", "Mantención de alumnos por curso", kClick, PrivilegeRule::S, Command::Open, "Form_mant_alu_x_cur", "", "", false},
    {1, "proc_5", "Cambiar Alumno de Curso", kClick, PrivilegeRule::S, Command::Open, "frm_cam_cur", "", "", false},
    {1, "ordenar", "Ordenamiento de Alumnos", kClick, PrivilegeRule::S, Command::Open, "Form_ordena_alumnos", "", "", false},
    {1, "mnu_asignacion", "Asignación de Talleres", kClick, PrivilegeRule::S, Command::Open, "Form_Asignacion_Talleres", "", "", false},
    {1, "MnuAsignaturasElectivas", "Asignación Asignaturas Electivas", kClick, PrivilegeRule::S, Command::Open, "Form_Asignacion_AsigElectivas", "", "", false},
    {1, "proc_6", "Mantención de asignaturas por profesor", kClick, PrivilegeRule::S, Command::Open, "Form_man_asi_x_prof", "", "", false},
    {1, "mnu_mantencion", "Mantención de talleres por profesor", kClick, PrivilegeRule::S, Command::Open, "Form_mant_tall_x_prof", "", "", false},
    {1, "proc_l3", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_7", "Administración de Notas de Asignaturas", kClick, PrivilegeRule::S, Command::Dispatch, "Form_Notas", "", "", true},
    {1, "mnu_admi_tall", "Administración de Notas de Talleres", kClick, PrivilegeRule::S, Command::Open, "Form_Notas_Talleres", "", "", false},
    {1, "proc_24", "Eximir Alumnos", kClick, PrivilegeRule::S, Command::Open, "Form_correc", "ModoCorrec", "exim", true},
    {1, "proc_l4", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_8_1", "Autorizar Inasistencias proceso Actas", kClick, PrivilegeRule::S, Command::Open, "Form_aut_inasis", "", "", false},
    {1, "proc_l5", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_21", "Números de matrícula", kClick, PrivilegeRule::S, Command::Open, "FormNumMAt", "", "", false},
    {1, "proc_l6", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_23", "Tipos de pago - Alumnos Actuales", kClick, PrivilegeRule::S, Command::Open, "Form_Tipos_de_Pago", "", "", false},
    {1, "proc_l7", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_13", "Procesos Finales", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "Valida_Cursos", "Validar composición de cursos", kClick, PrivilegeRule::S, Command::Open, "Form_valida_curso", "", "", false},
    {2, "proc_14", "Promoción de Alumnos", kClick, PrivilegeRule::S, Command::Open, "Form_PromALu", "", "", true},
    {2, "proc_16", "Creación de nuevo año", kClick, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "proc_l8", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "cambio_apo", "Cambios de Apoderado", kClick, PrivilegeRule::S, Command::Open, "Form_cambio_apo_prox", "", "", false},
    {1, "proc_19", "Cambios de RUN Alumno", kClick, PrivilegeRule::S, Command::Open, "Form_correc", "ModoCorrec", "crun", true},
    {1, "cambios_apoderado", "Cambios de RUN Apoderado", kClick, PrivilegeRule::S, Command::Open, "Form_cambio_rut_apo", "", "", false},
    {1, "proc_l9", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "proc_25", "Becas", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "Fich_post_Bec", "Ficha de Postulación", kClick, PrivilegeRule::S, Command::Open, "Form_fichabeca", "ModoFormulario", "fichapost", false},
    {2, "List_Fich_post_bec", "Listado de Fichas de postulación", kClick, PrivilegeRule::S, Command::Open, "Form_listafichabecas", "ModoFormulario", "listaficha", false},
    {2, "mnu_ingreso_becados", "Cambiar tipo de beca", kClick, PrivilegeRule::S, Command::Open, "Form_Ingreso_de_becas", "", "", false},
    {2, "proc_27", "Informe Alumnos Becados", kClick, PrivilegeRule::S, Command::Open, "Form_InformeBecas", "ModoBecados", "becados", false},
    {2, "becados_ex", "Listado Becados Excel", kClick, PrivilegeRule::S, Command::Own, "", "", "", false},
    {0, "informes", "&Informes", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "alumnos", "Alumnos por curso", kClick, PrivilegeRule::S, Command::Open, "Form_consulta_excel", "", "", false},
    {1, "medidas_cautelares", "Medidas Cautelares", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "ingreso", "Ingreso", kClick, PrivilegeRule::S, Command::Open, "Form_medidas_cautelares", "", "", false},
    {2, "vizualizar", "Visualizar", kClick, PrivilegeRule::S, Command::Open, "Form_listado_medidas_cautelares", "", "", false},
    {1, "aistencia", "Asistencia", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "informe_asistencia", "Informe de asistencia", kClick, PrivilegeRule::S, Command::Open, "Form_informe_asistencia", "", "", false},
    {2, "asistencia", "Listado de asistencia", kClick, PrivilegeRule::S, Command::Open, "Form_alumnos_asistencia", "", "", false},
    {2, "consolidado", "Consolidado de Asistencia", kClick, PrivilegeRule::S, Command::Open, "Form_consolidado_asistencia", "", "", false},
    {2, "sms", "Informe SMS", kClick, PrivilegeRule::S, Command::Open, "Form_asistencia_SMS", "", "", false},
    {2, "logasis", "Log Asistencia", kClick, PrivilegeRule::S, Command::Open, "Form_log_asistencia", "", "", false},
    {2, "asistenciainfo", "Asistencia Informes", kClick, PrivilegeRule::S, Command::Open, "Form_informes_asistencia", "", "", false},
    {2, "assitencia_al_dia", "Asistencia al dia de hoy", kClick, PrivilegeRule::S, Command::Open, "Form_informe_asis_entre", "", "", false},
    {1, "atraso", "Atrasos", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "infatra", "Informe de Atrasos", kClick, PrivilegeRule::S, Command::Open, "Form_informe_atrasos", "", "", false},
    {2, "lisatra", "Listado de Atrasos", kClick, PrivilegeRule::S, Command::Open, "Form_alumnos_atrasos", "", "", false},
    {2, "conatra", "Consolidado de Atrasos", kClick, PrivilegeRule::S, Command::Open, "Form_consolidado_atrasos", "", "", false},
    {2, "infsmsatra", "Informe SMS Atrasos", kClick, PrivilegeRule::S, Command::Open, "Form_atrasos_SMS", "", "", false},
    {2, "logatra", "Log Atrasos", kClick, PrivilegeRule::S, Command::Open, "Form_atrasos_log", "", "", false},
    {1, "vencidas", "Cuotas Vencidas", kClick, PrivilegeRule::S, Command::Open, "Form_cuotas_vencidas", "", "", false},
    {1, "comportamientodeuda", "Comportamiento Deuda", kClick, PrivilegeRule::S, Command::Open, "Form_comportamiento_deuda", "", "", false},
    {1, "deudahermano", "Deuda alumnos con descuento de hermano", kClick, PrivilegeRule::S, Command::Open, "Form_pagos_alumnos_con_descuento_hermano", "", "", false},
    {1, "deudabeca", "Deuda alumnos con beca año anterior", kClick, PrivilegeRule::S, Command::Open, "Form_pagos_alumnos_con_beca", "", "", false},
    {1, "bloqueodeuda", "Bloqueo por deuda", kClick, PrivilegeRule::S, Command::Open, "Form_deuda_bloqueos", "", "", false},
    {1, "deuda_anual", "Deuda anual", kClick, PrivilegeRule::S, Command::Open, "Form_deuda_anual", "", "", false},
    {1, "folio_por_rango", "Boletas por rango de folios", kClick, PrivilegeRule::S, Command::Open, "Form_boletas_por_rango", "", "", false},
    {1, "informes_3", "Registro de matrículas", kSub | kClick, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "informe", "Informe", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "registromatriculas", false},
    {2, "observacion", "Observación", kClick, PrivilegeRule::S, Command::Open, "Form_observacion_registro", "", "", false},
    {1, "informes_4", "Registro de altas", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "registroaltas", false},
    {1, "informes_5", "Registro de bajas", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "registrobajas", false},
    {1, "informes_14", "Registro Altas y Bajas por Cambios de Curso", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "cambiocurso", false},
    {1, "informes_21", "Estadísticas de Matrícula", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "Estadmat", false},
    {1, "informes_6", "Cartolas", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "cartola", false},
    {1, "informes_9", "Postulantes", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "informes_91", "Registro de postulantes", kClick, PrivilegeRule::S, Command::Open, "Form_EstadPost", "ModoEstadPost", "registropostulantes", true},
    {2, "informes_92", "Estadisticas de postulación", kClick, PrivilegeRule::S, Command::Open, "Form_EstadPost", "ModoEstadPost", "estadisticas", true},
    {2, "postulantes", "Postulantes por año", kClick, PrivilegeRule::S, Command::Open, "Form_Informes_Postulantes_Web", "", "", false},
    {1, "informes_11", "Listado de Alumnos Eximidos", kClick, PrivilegeRule::S, Command::Own, "", "", "", false},
    {1, "informes_13", "Listado de Alumnos por Nivel", kClick, PrivilegeRule::S, Command::Open, "Form_Listado_Alumnos", "", "", false},
    {1, "informes_22", "Ranking y otros", kClick, PrivilegeRule::S, Command::Open, "Form_EstadPost", "ModoEstadPost", "ranking", true},
    {1, "informes_29", "Alumnos por Fecha de Nacimiento", kClick, PrivilegeRule::S, Command::Open, "Form_correc", "ModoCorrec", "edades", true},
    {1, "informes_30", "Consolidado Calificaciones", kClick, PrivilegeRule::S, Command::Open, "Form_Consolidado_Calificaciones", "", "", false},
    {1, "informes_31", "Calificaciones", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "informes_666", "Informe de Reprobación", kClick, PrivilegeRule::S, Command::Own, "", "", "", false},
    {2, "informes_32", "Estadísticas de Prueba de Nivel", kClick, PrivilegeRule::S, Command::Open, "Form_Estpnivel", "ModoRendimiento", "rendimientocurso", false},
    {2, "informes_15", "Calificaciones Alumnos", kClick, PrivilegeRule::S, Command::Open, "FormFechas", "InformeFechas", "notas", false},
    {2, "informes_16", "Panorama Curso", kClick, PrivilegeRule::S, Command::Open, "Form_InfoNotas", "", "", true},
    {2, "informes_17", "Rendimiento Profesores", kClick, PrivilegeRule::S, Command::Open, "Form_EstadUTP", "ModoRendimiento", "rendimientoprof", true},
    {2, "informes_18", "Rendimiento Cursos", kClick, PrivilegeRule::S, Command::Open, "Form_EstadUTP", "ModoRendimiento", "rendimientocurso", true},
    {2, "prom_cuartos", "Promedios Cuartos Medios", kClick, PrivilegeRule::S, Command::Dispatch, "Form_promedios_cuartos_medios", "", "", false},
    {1, "proc_29", "Desarrollo Personal y Social", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "eva_preb", "Evaluación de Prebásica", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {3, "def_for", "Definir Formato", kClick, PrivilegeRule::S, Command::Dispatch, "Form_pre_eval_formato", "", "", false},
    {3, "eva_alu_pre", "Evaluar Alumnos", kClick, PrivilegeRule::S, Command::Dispatch, "Form_pre_3_eval_evaluacion", "", "", false},
    {2, "eva_bm", "Evaluación de Básica y Media", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {3, "def_form", "Definir Formato", kClick, PrivilegeRule::S, Command::Open, "Form_Desa_Persoc_Def", "", "", false},
    {3, "mnu_evaluar_curso", "Evaluar Alumnos", kClick, PrivilegeRule::S, Command::Open, "Form_Informe_Personalidad", "", "", false},
    {1, "informes_129", "Hermanos mayores por curso", kClick, PrivilegeRule::S, Command::Open, "Form_EstadPost", "ModoEstadPost", "hmayores", true},
    {1, "informes_23", "Finales", kClick, PrivilegeRule::S, Command::Open, "frmActaFinal", "", "", false},
    {1, "infor_pagos_presenciales", "Pagos Presenciales", kClick, PrivilegeRule::S, Command::Open, "Form_Pagos_PresencialesV2", "", "", false},
    {1, "infor_listado_pagos_presenciales", "Listado Pagos Presenciales", kClick, PrivilegeRule::S, Command::Open, "Form_Listado_Pagos_PresencialesV2", "", "", false},
    {0, "Hrm", "&Consultas", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "Hrm_5", "Fichas de Alumnos", kClick, PrivilegeRule::S, Command::Open, "Form_Ficha_Alu", "", "", false},
    {1, "Hrm_11", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "mnu_consultanotas", "Notas por Curso", kClick, PrivilegeRule::S, Command::Open, "Form_Consulta_Notas", "", "", false},
    {1, "Hrm_2", "Cursos", kClick, PrivilegeRule::S, Command::Open, "Form_Profesores_Por_Curso", "", "", false},
    {1, "Hrm_3", "Profesores", kClick, PrivilegeRule::S, Command::Open, "Form_ConsultaProfesores", "", "", false},
    {1, "Hrm_1", "Alumnos", kClick, PrivilegeRule::S, Command::Open, "Form_ConsultaGral", "", "", false},
    {1, "Hrm_12", "Apoderado", kClick, PrivilegeRule::S, Command::Open, "Form_ConsultaApoderados", "", "", false},
    {1, "MnuConsultaMadrePadre", "Madre - Padre", kClick, PrivilegeRule::S, Command::Open, "Form_ConsultaMadrePadre", "", "", false},
    {1, "cargar_upago", "Archivo de carga para Upago", kClick, PrivilegeRule::S, Command::Open, "Form_carga_upago", "", "", false},
    {1, "alumnos_matriculados", "Alumnos matriculados por fecha", kClick, PrivilegeRule::S, Command::Open, "Form_alumnos_patriculados_por_fecha", "", "", false},
    {1, "titular", "Consultar Titular", kClick, PrivilegeRule::S, Command::Open, "Form_Consulta_Titular", "", "", false},
    {1, "Hrm_13", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "Hrm_4", "Calculadora", kClick, PrivilegeRule::S, Command::Open, "Form_Ingresos_Consulta", "", "", false},
    {0, "fnza", "&Finanzas", kSub, PrivilegeRule::F, Command::None, "", "", "", false},
    {1, "Proc_2", "Matriculas de Alumnos", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {2, "proc_17", "Alumnos Nuevos sin curso", kClick, PrivilegeRule::S, Command::Dispatch, "Form_proc_Cursos", "ModoFormulario", "mat", false},
    {2, "proc_18", "Alumnos Antiguos para Año Siguiente", kClick, PrivilegeRule::S, Command::Dispatch, "Form_Matr_Alu_Act_Prox_Agno", "", "", false},
    {2, "Proc_2_1", "Término anticipado Año Escolar", kClick, PrivilegeRule::S, Command::Open, "Form_terminoant", "", "", false},
    {2, "raya1023", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "proc_22", "Iniciar Proceso de Matriculas Masivas Para el Proximo Año", kClick, PrivilegeRule::S, Command::Open, "Form_Begin_Proc_Mat_Mas", "", "", false},
    {2, "Proc_ingr_jard_inf", "Ingreso Alumnos con Convenio Jardín Infantil", kClick, PrivilegeRule::S, Command::Open, "Form_Convenio_jardin", "", "", false},
    {2, "raya103", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "proc101", "Emitir Letras y Contratos Alumnos", kSub, PrivilegeRule::S, Command::None, "", "", "", false},
    {3, "proc100", "Imprimir Contrato Educacional y Pagaré", kClick, PrivilegeRule::S, Command::Dispatch, "Form_Imprimir_Contrato_Apoderado", "", "", false},
    {3, "proc102", "Imprimir Letras Individuales", kClick, PrivilegeRule::S, Command::Open, "Form_Letras_Principal", "ModoLetras", "individual", true},
    {3, "proc103", "Masivo de Letras, Contratos y Cartas de Información Matriculas", kClick, PrivilegeRule::S, Command::Open, "Form_Letras_Principal", "ModoLetras", "masivo", true},
    {3, "fnza_circular", "Contratos Masivos Particulares", kClick, PrivilegeRule::D, Command::Open, "Form_circular_matricula", "", "", false},
    {2, "fnza_188", "Informes de Matriculas", kClick, PrivilegeRule::D, Command::Open, "Form_Informes_mat_prox_agno", "", "", false},
    {1, "fnza_8", "Movimientos", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {2, "Fnza_9", "Emisión Boletas  por Caja", kClick, PrivilegeRule::D, Command::Dispatch, "Form_Pagar_Mensualidad", "", "", false},
    {2, "Fnza_11", "Emisión Boletas Masivo", kClick, PrivilegeRule::D, Command::Dispatch, "Form_BoletasMasivo", "", "", false},
    {2, "fnza_boletas_becados", "Emisión Boletas de Academias Deportivas", kClick, PrivilegeRule::D, Command::Open, "Form_academias_masivo", "", "", false},
    {2, "fnza_emi_ntcr", "Emisión de Notas de Crédito", kClick, PrivilegeRule::D, Command::Dispatch, "Form_NTCR", "", "", false},
    {2, "fnza_70", "Ingreso P.A.T.", kClick, PrivilegeRule::D, Command::Open, "form_PAT", "", "", false},
    {2, "Fnza_10", "Ingreso y Vinculación de Cheques", kSub | kClick, PrivilegeRule::D, Command::None, "", "", "", false},
    {3, "fnza_85", "Ingreso y Vinculación de Cheques", kClick, PrivilegeRule::D, Command::Open, "Form_Ingreso_Cheques", "", "", false},
    {3, "fnza_86", "Exportar Cheques por Fecha de Ingreso", kClick, PrivilegeRule::D, Command::Open, "Form_exportar_cheques", "", "", false},
    {3, "facto", "Factoring", kClick, PrivilegeRule::S, Command::Open, "Form_Factoring", "", "", false},
    {3, "fnza_38", "Busqueda de Cheques", kClick, PrivilegeRule::D, Command::Open, "Form_busqueda_cheques", "", "", false},
    {3, "fnza_73", "Captura de Rendición de Cheques", kClick, PrivilegeRule::D, Command::Open, "Form_captura_cheques", "", "", false},
    {3, "fnza_72", "Listado de Cheques a Factoring", kClick, PrivilegeRule::D, Command::Open, "Form_listado_cheques_factoring", "", "", false},
    {2, "fnza_74", "Provisión Softland", kClick, PrivilegeRule::D, Command::Open, "Form_Centralizacion_Softland", "", "", false},
    {1, "fnza_7", "Consultas e Informes", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {2, "fnza_3", "Libro de ventas Sofland", kClick, PrivilegeRule::D, Command::Open, "Form_libro_de_ventas_softland", "", "", false},
    {2, "fnza_75", "Informe Talleres", kClick, PrivilegeRule::D, Command::Open, "Form_informe_talleres", "", "", false},
    {2, "Fnza_17", "Pagos por Curso", kClick, PrivilegeRule::D, Command::Open, "Form_InformesFnza", "ModoInformesFnza", "ppcursoanual", false},
    {2, "Fnza_l2", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "fnza_nomina", "Nomina de matriculados", kClick, PrivilegeRule::D, Command::Open, "Form_nomina_matriculados", "", "", false},
    {2, "fnza_41", "Rendición de dinero", kClick, PrivilegeRule::D, Command::Open, "Form_rendicion_excel", "", "", false},
    {2, "mnu_separador", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "Fnza_40", "Informe de boletas emitidas", kClick, PrivilegeRule::D, Command::Open, "Form_informe_boletas_emitidas", "", "", false},
    {2, "fnza_37", "Libro de ventas Kalmeo", kClick, PrivilegeRule::D, Command::Open, "Form_libro_de_ventas", "", "", false},
    {2, "mnu_planilla", "Planilla de recaudación", kClick, PrivilegeRule::S, Command::Open, "Form_planilla_de_recaudacion", "", "", false},
    {2, "fnza_50", "Declaración Jurada", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {3, "fnza_51", "Archivo declaración jurada", kClick, PrivilegeRule::D, Command::Open, "Frm_declaracion_jurada", "", "", false},
    {3, "fnza_52", "Impresión de declaración jurada", kClick, PrivilegeRule::D, Command::Open, "Form_dj", "", "", false},
    {2, "mnuseparador", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "Fnza_27", "Consulta de Boletas", kClick, PrivilegeRule::D, Command::Open, "Form_InformesFnza", "ModoInformesFnza", "consultaboletas", false},
    {2, "fnza_18", "Alumnos Matriculados por Forma de Pago", kClick, PrivilegeRule::D, Command::Open, "Form_Alumnos_Matriculados_Forma_Pago", "", "", false},
    {2, "Fnza_26", "Folios No tratados por Sistema", kOff, PrivilegeRule::D, Command::None, "", "", "", false},
    {2, "Fnza_l3", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "Fnza_25", "Morosidades y Cobranza", kClick, PrivilegeRule::D, Command::Open, "Form_Informes2Fnza", "ModoInformes2Fnza", "ccobranza", false},
    {2, "cuotas_vencidas", "Cuotas vencidas", kClick, PrivilegeRule::S, Command::Open, "Form_cuotas_vencidas", "", "", false},
    {2, "comportamiento", "Comportamiento de Deuda", kClick, PrivilegeRule::S, Command::Open, "Form_comportamiento_deuda", "", "", false},
    {2, "convenios", "Convenios ZUR", kClick, PrivilegeRule::S, Command::None, "", "", "", false},
    {1, "Fnza_13", "Mantención", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {2, "fnza_28", "Mover Pagos de Mensualidades", kClick, PrivilegeRule::D, Command::Open, "Form_Mover_Pago", "", "", false},
    {2, "Fnza_16", "Anulación de  Boletas", kClick, PrivilegeRule::D, Command::Open, "Form_Boletas_Anular", "", "", false},
    {2, "liberacion_de_folios", "Liberación de folios", kClick, PrivilegeRule::S, Command::Open, "Form_liberar_folios", "", "", false},
    {2, "fnza_manejocajas", "Manejo de Cajas", kClick, PrivilegeRule::D, Command::Open, "Form_ManejoCajas", "", "", false},
    {2, "fnza_list_bloqueo", "Lista de Bloqueados", kClick, PrivilegeRule::D, Command::Open, "form_fnza_lista_negra", "", "", false},
    {2, "raya25", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "fnza_29", "Edición de mensualidad", kClick, PrivilegeRule::D, Command::Open, "Form_edicion_boletas", "", "", false},
    {2, "Fnza_14", "Mantención de Mensualidades", kClick, PrivilegeRule::D, Command::Open, "Form_Edicion_Mensualidad", "", "", false},
    {2, "fnza_mndc", "Mantención de Notas de Crédito", kClick, PrivilegeRule::D, Command::Open, "Form_mant_ntcr", "", "", false},
    {2, "fnza_mant_let", "Mantención de Letras", kClick, PrivilegeRule::D, Command::Open, "Form_letras_estado", "", "", false},
    {2, "fnza_ingr_protestos", "Mantención de Cheques", kClick, PrivilegeRule::D, Command::Open, "Form_Seguimiento_Cheques", "", "", false},
    {2, "separacion", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {2, "seguimiento_chueques", "Seguimiento de Cheques", kClick, PrivilegeRule::S, Command::Open, "Form_Seguimiento_Cheques", "", "", false},
    {1, "Fnza_19", "Maestro", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {2, "Fnza_21", "Formatos", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {3, "Fnza_22", "Cartas de Cobranza", kClick, PrivilegeRule::D, Command::Open, "Form_cartacob_def", "", "", false},
    {1, "Fnza_l1", "-", kSep, PrivilegeRule::None, Command::None, "", "", "", false},
    {1, "fnza_1", "Tesorería", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {2, "fnza_2", "Cuponeras", kSub, PrivilegeRule::D, Command::None, "", "", "", false},
    {3, "fnza_5", "Mantención", kClick, PrivilegeRule::D, Command::Open, "Form_GestionCuponeras", "", "", false},
};

// Gets the tree out of the flat table in a single pass, remembering only the path from the top to
// the latest row. The first rows come out like this: configuracion is index 0 with parent -1,
// configuracion_de_impresora is index 1 with parent 0, and the two printer items, 2 and 3, both
// have parent 1. Then man_tab, index 4, starts again with parent -1, and man_tab_1 after it has
// parent 4.
std::vector<MenuItem> build()
{
    std::vector<MenuItem> items;
    // For each level on the current path, the index in items of the latest row there. After a row
    // is handled the size is that row's level plus one: {0, 1, 3} after impresora_predeterminada,
    // then {4} after man_tab.
    std::vector<int> lastAtLevel;
    // The last number given out. It is raised before use, so positions start at 1 while indices
    // start at 0.
    int position = 0;
    for (const Row& row : kRows) {
        MenuItem item;
        // Decoded as UTF-8 because the literals hold accented letters; read as Latin-1, an
        // accented letter would turn into two characters. The same conversion is used for the
        // other texts, so the item has its own strings and does not point into the table.
        item.name = QString::fromUtf8(row.name);
        item.caption = QString::fromUtf8(row.caption);
        item.level = row.level;
        // The & gives the bit itself and not 1: for a kind of 6 it is 2 here and 4 on the next
        // line. What counts is whether the result is zero, so it should not be compared with 1.
        item.submenu = row.kind & kSub;
        item.click = row.kind & kClick;
        // An item that is off stays in the tree and still takes a position; only separators are
        // left out of the numbering.
        item.off = row.kind & kOff;
        // Decided by the kind and not by the "-" caption, so a row with that caption but without
        // kSep would be numbered like an ordinary item. It has to be set before the position test
        // further down reads it.
        item.separator = row.kind & kSep;
        item.rule = row.rule;
        item.command = row.command;
        item.window = QString::fromUtf8(row.window);
        item.modeGlobal = QString::fromUtf8(row.modeGlobal);
        item.modeValue = QString::fromUtf8(row.modeValue);
        item.menusOff = row.menusOff;
        // The parent is the latest row one level up. It is kept as an index because items grows
        // during the loop, and a pointer into it could be left dangling when the vector moves its
        // storage. at() checks the range: a row that skips a level, say from 0 to 2, throws
        // std::out_of_range here instead of joining the wrong menu.
        item.parent = row.level == 0 ? -1 : lastAtLevel.at(row.level - 1);
        // Separators use up an index but no number, so the two drift apart. Up to man_tab_22,
        // index 6 and position 7, the position is the index plus one; man_tab_l4 at index 7 gets
        // none, and mnu_talleres at index 8 has position 8. An index can therefore never be worked
        // out from a position by simple arithmetic.
        if (!item.separator)
            item.position = ++position;
        // Going back up drops the deeper levels, so a later row cannot hang from a menu that is
        // already closed. This has to follow the parent lookup: growing fills new places with 0,
        // so with a skipped level the lookup would find that 0 and quietly attach the row to
        // configuracion instead of throwing.
        lastAtLevel.resize(row.level + 1);
        // The size before the push_back below is the index this item is about to get; after it,
        // the value would be one too high and children would point at the row after their parent.
        lastAtLevel[row.level] = int(items.size());
        items.push_back(item);
    }
    return items;
}

}  // namespace

// The items in table order, each parent before its children, so one forward pass is enough to
// create parents first. Parent links and the results of menuIndex() are indices into this very
// list; a copy that is sorted or filtered breaks them.
const std::vector<MenuItem>& menuTree()
{
    // Built on the first call and once only, even when two threads arrive together, as the
    // language guarantees for a local static. The table consists of constants that need no
    // start-up code, so the call also works from the initializer of a global elsewhere. An
    // exception from build() leaves the list unset, and the next call tries again.
    static const std::vector<MenuItem> tree = build();
    return tree;
}

// Gives the index in menuTree(), or -1 for an unknown name. That is the same -1 a top row has as
// parent, so in both uses it means "no item" and has to be tested before indexing.
int menuIndex(const QString& name)
{
    // The lambda is called on the spot and its result kept, so the list is walked for names on the
    // first lookup only; later ones are a hash access. Since the tree never changes after it is
    // built, the index cannot go stale.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        // Builds the tree if nobody has asked for it yet. The reference matters: plain auto would
        // copy the whole list just to read the names.
        const auto& tree = menuTree();
        // Separators are included. insert() replaces an earlier entry with the same key, so if two
        // rows had the same name the later one would be found and the earlier one could only be
        // reached by its index.
        for (int i = 0; i < int(tree.size()); ++i)
            h.insert(tree[i].name, i);
        return h;
    }();
    // The explicit -1 is needed: without it value() would return 0 for an unknown name, which is
    // the index of configuracion. Unlike operator[] on a non-const hash, value() adds no entry for
    // a name it does not find.
    return index.value(name, -1);
}

// The same lookup for callers that want the item itself; nullptr for an unknown name. The pointer
// refers into the static list, so the caller must not delete it, and it stays good between calls
// because the list neither grows nor moves once built.
const MenuItem* findMenuItem(const QString& name)
{
    const int i = menuIndex(name);
    // The test comes first because -1 used as a vector index turns into a huge unsigned number and
    // would read far outside the list.
    return i < 0 ? nullptr : &menuTree()[i];
}

// The number of items that are not separators, which is also the last position build() gave out:
// positions run from 1 to this value without gaps. An array indexed directly by position therefore
// needs one place more than this count.
int menuPositionCount()
{
    // Counted once and kept, like the name index; it can be, because the list it is counted from
    // is fixed.
    static const int count = [] {
        int n = 0;
        // Uses the same separator flag that decides the numbering in build(). If one of the two
        // tests changes, the other has to follow, or the highest position and this count would no
        // longer agree. Items that are off count here too, Fnza_26 among them.
        for (const MenuItem& item : menuTree())
            n += item.separator ? 0 : 1;
        return n;
    }();
    return count;
}

}  // namespace kalmeo::menu
