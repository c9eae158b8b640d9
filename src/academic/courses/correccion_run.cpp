/*
 * Moves a student from one RUN to another across the tables that store it. ArmaNuevoRut turns the
 * two typed boxes into a stored RUN or a refusal, TablasPresentes narrows the fixed list to the
 * tables this database has, and CorrigeRunAlumno takes that narrowed list and does the rewrite in
 * one transaction, asking ExisteRutenBD about both RUNs first. The two table lists are built on
 * first use and then shared read-only. The remaining functions just build texts, which the caller
 * logs or shows.
 */
#include "academic/courses/correccion_run.h"

#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/correccion_run.h"
#include "platform/retry.h"

#include <QSet>

#include <stdexcept>

namespace kalmeo::academic {

using platform::Connection;

// Built once, on the first call, and shared by later ones. The order matters beyond this function:
// TablasPresentes keeps it, and CorrigeRunAlumno rewrites and logs the tables in it.
const std::vector<TablaRun>& TablasCorreccionRun()
{
    static const std::vector<TablaRun> tablas = [] {
        std::vector<TablaRun> t;
        // These tables share one column name, so the loop adds it. Its capital letter shows up in
        // the log lines, as in "alu_x_cur.Ci_alu", while MySQL compares column names without
        // regard to case.
        for (const char* n : {"alu_x_cur", "apo_x_alu", "asistencia", "enfermeria", "hermanos", "matriculas",
                              "matriculas_prox", "notas", "obserbaciones", "postulaciones", "postulantes", "promedios",
                              "repitentes", "aux_men_apo_x_alu", "bol_apo_x_alu", "boletas_auxiliar", "cuotas_x_alu",
                              "devoluciones", "pagos", "aux_pagos", "aux_let_emi"})
            t.push_back({QString::fromLatin1(n), QStringLiteral("Ci_alu")});
        for (const char* n : {"hist_alumno", "hist_apo_alu", "acta_alumexi", "acta_ant_aca", "acta_nom_lic",
                              "acta_nomina", "acta_sit_pro", "becas", "fnza_detalle_mensualidad", "fnza_boletas"})
            t.push_back({QString::fromLatin1(n), QStringLiteral("Run_alu")});
        // The tables that came after the program's list and hold the student's RUN as well: left
        // behind, their rows would be lost with the RUN that no longer exists.
        const std::pair<const char*, const char*> despues[] = {
            // discipline
            {"observaciones", "ci_alu"}, {"medidas_cautelares", "run_alu_mc"},
            // workshops and electives
            {"alumnos_talleres", "ci_alu"}, {"notas_talleres", "ci_alu"}, {"promedios_talleres", "ci_alu"},
            {"asignaturas_electivas", "ci_alu"},
            // evaluation sheets
            {"desaper_cab", "ci_alu"}, {"preeval_cab", "ci_alu"}, {"pre_eval_cab", "ci_alu"},
            {"pre_eval_2_cab", "ci_alu"}, {"pre_sem_eval_cab", "ci_alu"}, {"riesgo_social", "rut_alu"},
            // attendance
            {"atrasos", "ci_alu"}, {"asistencia_temp", "ci_alu"}, {"fnza_licencias", "ci_alu"},
            {"elimina_asistencia_actas", "ci_alu"}, {"dj_asistencia", "ci_alu"},
            // promotion
            {"promocion_grabada", "ci_alu"},
            // admission, enrolment and reservations
            {"apo_x_ins", "ci_alu"}, {"apo_x_alu_temp", "ci_alu"}, {"form_renuncias", "ci_alumno"},
            {"hist_reservas", "run_alu"}, {"fnza_repitentes", "ci_alu"}, {"fnza_sae", "ci_alu"},
            {"fnza_valor_matricula", "ci_alu"}, {"fnza_lista_negra_alumnos", "ci_alu"},
            {"fnza_bloqueados_condicionales", "rut"}, {"fnza_protestados_alumno", "rut"},
            {"matriculas_contabilidad", "ci_alu"}, {"apo_x_alu_contabilidad", "ci_alu"},
            // fees, scholarships and payments
            {"fnza_detalle_mensualidad_contabilidad", "run_alu"}, {"becas_reasignar", "run_alu"},
            {"becas_fichas", "ci_alumno"}, {"fnza_convenio_jardin", "run_alu"}, {"fnza_chq_mvto", "run_alu"},
            {"fnza_pagos_manuales", "ci_alu"}, {"fnza_dj", "run_alu"}, {"inscripciones_academias", "rut"},
            {"temp_boletas_academia", "ci_alu"}, {"fnza_letra_cab", "run_alu"},
            {"fnza_devoluciones", "run_alu"},
        };
        for (const auto& [tabla, campo] : despues)
            t.push_back({QString::fromLatin1(tabla), QString::fromLatin1(campo)});
        return t;
    }();
    return tablas;
}

// CorrigeRunAlumno does not consult this list. A new table with a column of RUNs belongs either
// here, with its reason, or in TablasCorreccionRun, since nothing in the correction finds such
// columns by itself.
const std::vector<TablaRunDejada>& TablasRunDejadas()
{
    static const std::vector<TablaRunDejada> tablas = [] {
        const QString bitacora = QStringLiteral("bitácora: cada fila queda con el RUN que el alumno tenía cuando se "
                                                "escribió; las dos filas de la corrección unen ambos RUN");
        const QString trabajo = QStringLiteral("tabla de trabajo de un informe, que cada ejecución vuelve a llenar");
        const QString apoderado = QStringLiteral("RUT de un apoderado o del girador de un cheque, no de un alumno");
        std::vector<TablaRunDejada> t = {
            {QStringLiteral("hist_vitacora_alumno"), QStringLiteral("ci_alu"), bitacora},
            {QStringLiteral("fnza_historico_log"), QStringLiteral("ci_alu"), bitacora},
            {QStringLiteral("fnza_log_edicion_maaa_matricula"), QStringLiteral("run_alu"), bitacora},
            {QStringLiteral("fnza_log_edicion_maaa_tpagos"), QStringLiteral("run_alu"), bitacora},
            {QStringLiteral("fnza_log_edicion_tpagos"), QStringLiteral("run_alu"), bitacora},
            {QStringLiteral("fnza_log_convenio_jardin"), QStringLiteral("run_alu"), bitacora},
            {QStringLiteral("becas_log"), QStringLiteral("run_alu"), bitacora},
            {QStringLiteral("asistencia_informes"), QStringLiteral("ci_alu"), trabajo},
            {QStringLiteral("temp_licencias"), QStringLiteral("ci_alu"), trabajo},
            {QStringLiteral("informe_repro"), QStringLiteral("ci_alu"), trabajo},
            {QStringLiteral("fnza_protestados"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("temp_protestados"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("temp_pat"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("fnza_enmendados"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("fnza_cheques_rescatados"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("fnza_bloqueados_pagare_2024"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("temp_bloquear_academias_pagadas"), QStringLiteral("rut"), apoderado},
            {QStringLiteral("fnza_upago_recaudado_academias"), QStringLiteral("rut"),
             QStringLiteral("línea de la planilla de la pasarela tal como llegó: el RUT es parte de su identidad, con "
                            "la que una captura siguiente la reconoce")},
            {QStringLiteral("fnza_upago_recaudado"), QStringLiteral("rut"),
             QStringLiteral("recaudación de la pasarela tal como llegó: el RUT del apoderado que pagó, con el que se "
                            "salda su pagaré")},
            {QStringLiteral("fnza_rendicion_contables"), QStringLiteral("rut_alu"),
             QStringLiteral("línea de una rendición contable importada tal como llegó del sistema contable, "
                            "guardada bajo su folio")},
            {QStringLiteral("postulante_web"), QStringLiteral("rut_pos"),
             QStringLiteral("formulario web tal como la familia lo envió, aparte de la ficha del alumno")},
            {QStringLiteral("postulante_web_seguimiento"), QStringLiteral("rut_pos"),
             QStringLiteral("seguimiento del formulario web, que va con el formulario")},
        };
        return t;
    }();
    return tablas;
}

NuevoRut ArmaNuevoRut(const QString& cuerpo, const QString& digito)
{
    NuevoRut r;
    QString c = cuerpo;
    QString d = digito;
    // Blanks go from anywhere in the text, so "12 345 678" becomes "12345678". Dots stay and make
    // the body fail the digit test below.
    c.remove(QLatin1Char(' '));
    d.remove(QLatin1Char(' '));
    if (c.isEmpty() || d.isEmpty()) {
        r.mensaje = QStringLiteral("Complete rut nuevo");
        return r;
    }
    // An explicit range from 0 to 9 and not QChar::isDigit, which also accepts the digits of other
    // scripts.
    for (QChar ch : c)
        if (ch < u'0' || ch > u'9') {
            r.mensaje = QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!");
            return r;
        }
    // The typed digit is upper-cased for the comparison, so "k" passes where "K" is expected.
    // `enDigito` lets the caller tell this refusal from the others without reading the message.
    if (common::DigitoVerificador(c) != d.toUpper()) {
        r.mensaje = QStringLiteral("Digito verificador erróneo");
        r.enDigito = true;
        return r;
    }
    r.valido = true;
    r.rut = common::RutGuardado(c, d);
    return r;
}

TablasRun TablasPresentes(Connection& cn)
{
    QSet<QString> existentes;
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT LOWER(table_name) FROM information_schema.tables WHERE table_schema = DATABASE()"));
    for (; !rs.eof(); rs.moveNext())
        existentes.insert(rs.field(0).toString());
    TablasRun r;
    for (const TablaRun& t : TablasCorreccionRun()) {
        // Lower case on both sides, because whether MySQL keeps the capitals of a table name
        // depends on the server's platform and settings.
        if (existentes.contains(t.tabla.toLower()))
            r.presentes.push_back(t);
        else
            r.faltantes << t.tabla;
    }
    return r;
}

// Asks about all the tables in a single SELECT. With two tables the text is SELECT EXISTS (...) OR
// EXISTS (...) and the RUN is bound twice. Table and column names cannot be bound as parameters,
// so they go into the text and must come from the fixed list, not from input.
bool ExisteRutenBD(const QString& rut, const std::vector<TablaRun>& tablas, Connection& cn)
{
    // Without tables the text would end at "SELECT ", which is a syntax error.
    if (tablas.empty())
        return false;
    QStringList partes;
    platform::Params valores;
    for (const TablaRun& t : tablas) {
        partes << QStringLiteral("EXISTS (SELECT 1 FROM `%1` WHERE `%2` = ?)").arg(t.tabla, t.campo);
        valores << rut;
    }
    return cn.scalar(QStringLiteral("SELECT ") + partes.join(QStringLiteral(" OR ")), valores).toInt() != 0;
}

ResultadoCorreccionRun CorrigeRunAlumno(const QString& rutActual, const QString& rutNuevo, const TablasRun& tablas,
                                     Connection& cn)
{
    // Tested before the transaction is opened. The trim serves the test only; the RUNs go into the
    // queries exactly as given, so they must already be in stored form.
    if (rutActual.trimmed().isEmpty() || rutNuevo.trimmed().isEmpty())
        throw std::invalid_argument("CorrigeRunAlumno sin RUN");
    // The body may run more than once after a deadlock, so the result is created inside it: log
    // lines gathered by a lost attempt vanish with that attempt.
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccionRun r;
        platform::Transaction tx(cn);
        // The row read is thrown away; the statement is here for its lock. It has to precede the
        // two checks, or another workstation could change their answer before the rewrite.
        cn.query(QStringLiteral("SELECT ci_alu FROM postulantes WHERE ci_alu = ? FOR UPDATE"), {rutActual});
        // A second workstation that waited at the lock for the same student arrives here after the
        // first has committed, finds the old RUN gone and stops with SinRutActual.
        if (!ExisteRutenBD(rutActual, tablas.presentes, cn)) {
            r.estado = ResultadoCorreccionRun::Estado::SinRutActual;
            return r;
        }
        // If both RUNs had rows, the rewrite would mix two students under one RUN and nothing
        // would be left to tell them apart.
        if (ExisteRutenBD(rutNuevo, tablas.presentes, cn)) {
            r.estado = ResultadoCorreccionRun::Estado::RutExiste;
            return r;
        }
        // Goes by `presentes` because a statement on a missing table would fail and undo the whole
        // correction. A table is logged whether or not it held rows of the student.
        for (const TablaRun& t : tablas.presentes) {
            data::CorrijeRut(t.tabla, t.campo, rutActual, rutNuevo, cn);
            r.lineasLog << QStringLiteral("Tabla.Campo ") + t.tabla + QLatin1Char('.') + t.campo + QLatin1Char(' ');
        }
        // Both rows are written before the commit, so they exist only together with the rewrite.
        // One is filed under the old RUN and one under the new, which lets a reader follow the
        // student from either.
        data::BitacoraAlumno(rutActual,
                             QStringLiteral("El alumno a cambiado rut de ") + rutActual + QStringLiteral(" a ") + rutNuevo,
                             cn);
        data::BitacoraAlumno(rutNuevo, QStringLiteral("El alumno tenía anteriormente el rut ") + rutActual, cn);
        // `estado` was not touched on this path and still has its default, Corregido.
        tx.commit();
        return r;
    });
}

QString LineaInicioCorreccion(const QString& rutActual, const QString& rutNuevo)
{
    return QStringLiteral("Correción de Run Alumno en Tablas.- Reemplazar el Rut -> ") + rutActual +
           QStringLiteral(" por -> ") + rutNuevo;
}

QString LineaRutExiste(const QString& rutActual, const QString& rutNuevo)
{
    return QStringLiteral("Correción de Run .- No fue posible reemplazar el rut -> ") + rutActual +
           QStringLiteral(" por -> ") + rutNuevo + QStringLiteral(" Rut existe en el sistema.");
}

QString MensajeSinRutActual(const QString& rutActual)
{
    return QStringLiteral("El rut ") + rutActual +
           QStringLiteral(" ya no está en la base de datos: otro puesto corrigió al alumno. Búsquelo de nuevo.");
}

}  // namespace kalmeo::academic
