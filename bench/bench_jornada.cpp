// A campus day under load: cashiers, secretaries and teachers working at once on one campus, each a
// process of its own with its own connection and login, calling the areas' operations as their
// windows call them, with think times between; the books checked at the end.
//
//   bench_jornada                          6 cashiers, 3 secretaries, 3 teachers, 5 minutes; before
//                                          it one cashier and eight without pauses, after it the
//                                          March rush (twice the workstations, one minute)
//   bench_jornada --corto                  the short form of the tests: a twentieth of the campus,
//                                          5 workstations, 30 seconds, no latency aims
//   bench_jornada --cajeros=8 --segundos=60 --semilla=7 --pausa=300 --escala=0.5
//   bench_jornada --ocupada                only the throughput of 8 cashiers against one, half the
//                                          machine's cores taken by another process (aim 5 times)
//   bench_jornada --solo-escala            only the throughput of 8 cashiers against one, with the
//                                          server's counted work per receipt of each, each run's
//                                          table, and its aims (a developer's run)
//   bench_jornada --cluster                on the three nodes of KALMEO_CLUSTER_NODES, each
//                                          workstation at one of them with the others after it
//   bench_jornada --cluster --falla=nodo   one node killed (kill -9) half way, never back
//   bench_jornada --resumen=F / --comparar=F   writes each operation's throughput and p95 to F /
//                                          prints them beside this run's, the receipt's p95 aim
//
// Prints, per kind of operation, how many ran, succeeded and were refused (by reason), the messages
// no user should see under ordinary load (deadlock, lock wait, "ALERTA DE ANOMALÍA", an unknown
// error, a driver's text), p50/p95/p99 latencies and the runs started again after losing to
// another workstation; then the book checks (tests/jornada/revision_libros.h) and a line per aim.
// Exits 1 when an aim is missed.

#include "academic/courses/correccion_run.h"
#include "academic/courses/correcciones_alumno.h"
#include "academic/grades/carga_notas.h"
#include "academic/grades/exporta_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/teclas_notas.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/workshops/hoja_talleres.h"
#include "bench_falla.h"
#include "common/conexion.h"
#include "common/estadisticas.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/caja_electronica.h"
#include "data/mensualidades.h"
#include "data/promocion.h"
#include "finance/cashdesk/academias.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/descarga_pagos.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/cashdesk/edicion_boletas.h"
#include "finance/cashdesk/emision_masiva.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_mantencion.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/cheques/ingreso_cheques.h"
#include "finance/contracts/contrato_campus.h"
#include "finance/contracts/impresion_contrato.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/notas_credito.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/ledger/tipos_de_pago.h"
#include "jornada/arreglos_caja_jornada.h"
#include "jornada/becados_jornada.h"
#include "jornada/becas100_jornada.h"
#include "jornada/borrado_jornada.h"
#include "jornada/caja_2004_jornada.h"
#include "jornada/cambio_becas_jornada.h"
#include "jornada/cambio_folio_jornada.h"
#include "jornada/captura_upago_jornada.h"
#include "jornada/cargos_tol_jornada.h"
#include "jornada/cheques_jornada.h"
#include "jornada/cobranza_jornada.h"
#include "jornada/cruces_curso_jornada.h"
#include "jornada/precio_uf_jornada.h"
#include "jornada/cupones_jornada.h"
#include "jornada/cursos_jornada.h"
#include "jornada/deuda_anual_jornada.h"
#include "jornada/devolucion_jornada.h"
#include "jornada/diez_cheques_jornada.h"
#include "jornada/letras_jornada.h"
#include "jornada/letras_masivo_jornada.h"
#include "jornada/lista_negra_jornada.h"
#include "jornada/masivo_2004_jornada.h"
#include "jornada/mensajes_jornada.h"
#include "jornada/orden_libro_jornada.h"
#include "jornada/recibos_caja_jornada.h"
#include "jornada/reinscripcion_jornada.h"
#include "jornada/reparto_jornada.h"
#include "jornada/retiro_cambio_jornada.h"
#include "jornada/revision_libros.h"
#include "jornada/runs_jornada.h"
#include "platform/database_trace.h"
#include "platform/retry.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/reservas.h"
#include "students/admissions/resultados.h"
#include "students/admissions/resultados_masivos.h"
#include "students/enrolment/cambio_apoderado.h"
#include "students/enrolment/desmatricula.h"
#include "students/enrolment/lista_sae.h"
#include "students/enrolment/matricula.h"
#include "students/enrolment/matricula_masiva.h"
#include "students/enrolment/registro_estudiantes.h"
#include "students/enrolment/registros_matricula.h"
#include "students/enrolment/reinscripcion.h"
#include "students/enrolment/reinscripcion_busqueda.h"
#include "students/enrolment/retiro_alumno.h"
#include "students/records/acta_curso.h"
#include "students/records/cambio_rut_apo.h"
#include "students/records/conexion_acta.h"
#include "students/records/promocion.h"
#include "students/records/reglas_acta.h"
#include "students/records/valida_curso.h"
#include "testkit/estaciones.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <signal.h>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>


namespace {

// The run's files (the import files, the coupon orders, the accounting renditions) go in one folder
// of the run's own, removed when the run ends; the workstations it starts find it in
// KALMEO_JORNADA_CARPETA. Each run used to leave thousands of files in the temporary folder.
QString carpetaJornada()
{
    static const QString carpeta = [] {
        const QString heredada = qEnvironmentVariable("KALMEO_JORNADA_CARPETA");
        if (!heredada.isEmpty())
            return heredada;
        static QTemporaryDir propia(QDir::tempPath() + QStringLiteral("/kalmeo_jornada-XXXXXX"));
        if (!propia.isValid())
            throw std::runtime_error("no se pudo crear la carpeta de la jornada en " + QDir::tempPath().toStdString());
        qputenv("KALMEO_JORNADA_CARPETA", QFile::encodeName(propia.path()));
        return propia.path();
    }();
    return carpeta;
}

}  // namespace

namespace {

using kalmeo::platform::Connection;
using kalmeo::platform::MessageRequest;
using kalmeo::platform::Params;
using kalmeo::common::Pesos;

const QDate kDiaJornada(2026, 4, 8);
// The UF date of QRA001's desks whose value the UF window corrects while a family is on screen.
const QDate kDiaCorreccionUFJornada(2026, 4, 9);
constexpr int kAnnoLibro = 2026;    // the year whose plans the cashiers work on
constexpr int kBecadosCambioJornada = 12;  // holders whose scholarship kind the desks change
constexpr int kAnnoMatricula = 2027;  // the year the secretaries enrol for
// The two campuses, one per enrolment variant (cfg CODVQ): the general one and the variant's.
const QString kColegioGeneral = QStringLiteral("QRB001");
const QString kColegioVariante = QStringLiteral("QRA001");
QString colegioJornada = kColegioGeneral;  // this process's campus
const QString kBaseContable = QStringLiteral("BRISA");
// Enough ten-cheque families that the desks' documentations of a long day and its March rush
// seldom run out of families not yet documented (tests/jornada/diez_cheques_jornada.h).
constexpr int kFamiliasDiezChequesJornada = 160;

// --- The campus ---------------------------------------------------------------------------------

QString runAlumnoJornada(int i) { return QStringLiteral("3%1-5").arg(i, 7, 10, QLatin1Char('0')); }
// A guardian's RUT with its true check digit: the payment gateway refuses any other.
QString rutApoderadoJornada(int i)
{
    const QString cuerpo = QStringLiteral("4%1").arg(i, 7, 10, QLatin1Char('0'));
    return cuerpo + QLatin1Char('-') + kalmeo::common::DigitoVerificador(cuerpo);
}
QString runPostulanteJornada(int i) { return QStringLiteral("5%1-5").arg(i, 7, 10, QLatin1Char('0')); }
// Students that only the RUN correction touches, in a class list of last year of their own, found by
// surname as the correction frame finds them.
constexpr int kAlumnosCorreccion = 8;
QString apellidoCorreccionJornada(int k) { return QStringLiteral("CORRIGE%1").arg(k, 2, 10, QLatin1Char('0')); }

struct Tamano {
    int alumnos, apoderados, postulantes, cheques, annosAnteriores;
};
Tamano tamanoDe(double escala)
{
    const auto n = [escala](int v) { return std::max(4, static_cast<int>(v * escala)); };
    return {n(1500), n(5000), n(1500), n(20000), 8};
}

void porLotesJornada(Connection& c, const QString& cabeza, int n, const std::function<QString(int)>& fila)
{
    for (int inicio = 0; inicio < n; inicio += 1000) {
        QStringList filas;
        for (int i = inicio; i < std::min(n, inicio + 1000); ++i)
            filas << fila(i);
        c.execute(cabeza + filas.join(u','));
    }
}

// The sports academies of the season: every student inscribed in one, the family's payment captured
// from the gateway on a day of the year, a few a day (each run of the academies takes the payments of
// a day or three, so a long day finds days left to run), and the accounting system's table of the
// receipts it took in from the academy runs' import files (the load run's own stand-in).
void siembraAcademiasJornada(Connection& c, const Tamano& t)
{
    c.execute("INSERT INTO cfg (param, valor) VALUES ('Bodega_CAJA', '3'), ('Bodega_ZUR', '5'), ('Bodega_UPAGO', '6')");
    c.execute("INSERT INTO academias (id, nombre, agno) VALUES (1, 'FUTBOL', ?), (2, 'TENIS', ?)", {kAnnoLibro, kAnnoLibro});
    const int inscritos = t.alumnos;
    porLotesJornada(c, "INSERT INTO inscripciones_academias (id, rut, agno, academia_id, fecha_inscripcion, pagado) VALUES ",
                    inscritos, [](int k) {
                        return QStringLiteral("(%1, '%2', %3, %4, '%3-01-02 09:00:00', 0)")
                            .arg(k + 1)
                            .arg(runAlumnoJornada(k))
                            .arg(kAnnoLibro)
                            .arg(1 + k % 2);
                    });
    porLotesJornada(c, "INSERT INTO fnza_upago_recaudado_academias (concepto, cuenta, cliente, rut, deuda, monto, "
                       "vencimiento, estado, fecha_pago, pago_cliente) VALUES ",
                    inscritos, [](int k) {
                        const QDate dia = QDate(kAnnoLibro, 1, 5).addDays(k % 360);
                        return QStringLiteral("('ACADEMIA', 'ACADEMIA', 'CLIENTE', '%1', '%2 %3', 25000, '%4-04-30', "
                                              "'PAGADO', '%5', '%5 12:00:00')")
                            .arg(rutApoderadoJornada(k / 2), runAlumnoJornada(k),
                                 k % 2 ? QStringLiteral("TENIS") : QStringLiteral("FUTBOL"))
                            .arg(kAnnoLibro)
                            .arg(dia.toString(Qt::ISODate));
                    });
    c.execute("CREATE TABLE jornada_contable_academias (folio BIGINT PRIMARY KEY, fecha DATE NOT NULL, "
              "codaux VARCHAR(20) NOT NULL) ENGINE=InnoDB");
}

// This year's contract template and its labels; the enrolments registered, as the contracts count
// only those.
void siembraContratosJornada(Connection& c)
{
    c.execute("UPDATE matriculas SET fec_mat_r = fec_mat WHERE anno_mat = ?", {kAnnoLibro});
    c.execute("INSERT INTO cont_formato_cab (agno, txt) VALUES (?, 'Entre [NOM_COL] y [NOM_APODERADO], RUT [CI_APO], el "
              "[FEC_ACTUAL]:')",
              {kAnnoLibro});
    c.execute("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (?, 1, 'El Colegio impartirá la enseñanza.'), "
              "(?, 2, 'Forma de pago: [OPCIONPAGO].'), (?, 3, 'Matrícula: y Mensualidades: por UF [TOTALAGNO] en "
              "[TOTALCUOTAS] cuotas.')",
              {kAnnoLibro, kAnnoLibro, kAnnoLibro});
    c.execute("INSERT IGNORE INTO cont_camposlabel (tabla, label) VALUES ('apoderados', '[CI_APO]'), "
              "('apoderados', '[NOM_APODERADO]'), ('buscado', '[NOM_COL]'), ('generado', '[FEC_ACTUAL]'), "
              "('fnza_mensualidad', '[TOTALAGNO]'), ('fnza_mensualidad', '[TOTALCUOTAS]'), "
              "('traspasadoprg', '[OPCIONPAGO]')");
}

// The class lists the secretaries place students in and move them between: this year's J and K
// courses of each grade and next year's J ones, all of their own, not validated, so that no final
// record or promotion takes them. This year's registration is done ("Alta" places), next year's not
// ("Agregar" and "Quitar"). Every row written without a date of change is an open one; every fifth
// student of this year has a summative and a formative grade for the change of course to move.
void siembraListasCursoJornada(Connection& c)
{
    for (int g = 1; g <= 8; ++g)
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur, valida) "
                  "VALUES (2026, '110', ?, 'J', '1', 500, 'NO'), (2026, '110', ?, 'K', '1', 500, 'NO'), "
                  "(2027, '110', ?, 'J', '1', 500, 'NO')",
                  {g, g, g});
    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CodRegistroINI', 'SI', 'Registro inicial', ?), "
              "('CodRegistroINI', 'NO', 'Registro inicial', ?) ON DUPLICATE KEY UPDATE valor = VALUES(valor)",
              {QString::number(kAnnoLibro), QString::number(kAnnoMatricula)});
    c.execute("UPDATE alu_x_cur SET fec_cam = '1111-11-11' WHERE fec_cam IS NULL");
    c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, nota, "
              "tipo_eva) SELECT a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, '0010', 1, 1, 0, a.agno, '60', t.tipo "
              "FROM alu_x_cur a JOIN (SELECT 0 AS tipo UNION ALL SELECT 1) t WHERE a.agno = 2026 AND a.let_cur = 'J' "
              "AND CAST(SUBSTRING(a.ci_alu, 2, 7) AS UNSIGNED) % 5 = 0");
}

// The demo's school (its course 1º A with its subjects and grades) and, on it, the network's scale:
// enrolled students with their guardians and this year's plan built by the ledger, earlier years
// paid in full with their movements, cheques, and accepted applicants for next year.
// The families of the 2004 year database beside each campus.
int familias2004Jornada(const Tamano& t)
{
    return std::clamp((t.alumnos + 1) / 2, 1, 200);
}

void siembraJornada(kalmeo::test::TestDatabase& db, const Tamano& t)
{
    db.loadDemoData(
        {"common", "catalogs", "academic", "evaluaciones", "preescolar_anteriores", "registros_finales", "tipos_pago"});
    Connection& c = db.connection();
    // 1º A's religion graded as its mathematics: a subject no teacher of the day types in, for the
    // course validation to remove.
    c.execute("CREATE TEMPORARY TABLE notas_religion_jornada SELECT * FROM notas WHERE cod_ens = '110' AND num_gra = 1 "
              "AND letra_curso = 'A' AND agno = 2026 AND cod_asi = 2");
    c.execute("UPDATE notas_religion_jornada SET id = id + 100000000, cod_sec = '0130', cod_asi = 13");
    c.execute("INSERT INTO notas SELECT * FROM notas_religion_jornada");
    c.execute("DROP TEMPORARY TABLE notas_religion_jornada");
    if (colegioJornada != kColegioGeneral) {
        c.execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {colegioJornada});
        c.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES (?, 'ARDESSA VARIANTE', '24917-3')",
                  {colegioJornada});
    }
    c.execute("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) VALUES (7, '110', 1, 1, 'HUERTO JORNADA')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', '202604')");
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CodConvUPAGOVQ', ?, '')",
              {QString::number(kalmeo::test::ConvenioUpagoJornada(colegioJornada))});
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('GEN_RES_MAT_READY', '2099-12-31', '2026')");
    c.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO')");
    c.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {kBaseContable});
    // The mass receipts' warehouse, the day's UF value and the import file's folder of the user.
    c.execute("INSERT INTO cfg (param, valor) VALUES ('Bodega_BCI', '1')");
    c.execute("INSERT IGNORE INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), "
              "('tran', 'Transferencia')");
    c.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, 39123.45)", {kDiaJornada});
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, borrar_mensualidades, ruta_softland, "
              "rut_usu, numero_coordinador, edicion_boletas, liberacion_folios) VALUES ('JORNADA', 'Jornada de carga', '1', ?, "
              "'13456789-9', '1', '1', '1')",
              // One file per campus database: runs side by side on one machine never share it.
              {carpetaJornada() + QStringLiteral("/kalmeo_jornada_importacion_%1.txt").arg(db.name())});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", carpetaJornada());
    // The credit notes' glosses and the accounting database of the electronic ones.
    c.execute("INSERT INTO fnza_glosa (cod_glosa, descripcion) VALUES (1, 'PROTESTO DE CHEQUE'), (2, 'RESCATE DE CHEQUE')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('NtcrBaseContable', ?)", {kBaseContable});
    kalmeo::test::SiembraChequesJornada(c);
    kalmeo::test::SiembraFactoringJornada(c, kDiaJornada);
    kalmeo::test::SiembraCaja2004Jornada(c, db.name(), colegioJornada, familias2004Jornada(t));
    kalmeo::test::SiembraBecas100Jornada(c, colegioJornada, kAnnoLibro, 20);
    kalmeo::test::SiembraCambioBecasJornada(c, colegioJornada, kAnnoLibro, kBecadosCambioJornada);
    // The fee schedule of every level the students are in, and of next year's 1st secondary, where
    // the 8th basic students go up to.
    QStringList cursos;
    for (int g = 1; g <= 8; ++g)
        cursos << QStringLiteral("110%1").arg(g);
    for (int anno : {kAnnoLibro, kAnnoMatricula})
        for (const QString& curso : cursos + (anno == kAnnoMatricula ? QStringList{QStringLiteral("3101")} : QStringList{}))
            c.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, arancel_base_UF, "
                      "hermanos, cuota_cero, cuota_cero_d) VALUES (?, ?, ?, 150000, 150000, 4.0000, 15, 180000, 180000)",
                      {colegioJornada, curso, anno});
    c.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
              "SELECT cod_ens, num_gra, cod_jor, ?, 5000, 0, 5000 FROM vac_x_nivel WHERE agno = ? AND cod_ens = '110'",
              {kAnnoMatricula, kAnnoLibro});
    porLotesJornada(c, "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email, cod_conv) VALUES ",
                    t.apoderados + t.postulantes, [](int i) {
                        return QStringLiteral("('%1', 'APELLIDO%2', 'OTRO', 'NOMBRE', '+56987654321', "
                                              "'apoderado%3@correo.cl', 'N')")
                            .arg(rutApoderadoJornada(i))
                            .arg(i % 997)
                            .arg(i);
                    });
    porLotesJornada(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                       "matriculado_alu, v_cer_nac) VALUES ",
                    t.alumnos, [](int i) {
                        return QStringLiteral("('%1', 'APELLIDO%2', 'MATERNO', 'NOMBRE', '110', %3, 1, 1)")
                            .arg(runAlumnoJornada(i))
                            .arg(i % 997)
                            .arg(1 + i % 8);
                    });
    porLotesJornada(c, "INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, "
                       "fec_mat, confirmado, usuario_ingreso, fec_retiro) VALUES ",
                    t.alumnos, [](int i) {
                        return QStringLiteral("('%1', 2026, '00000', '110', %2, 'SI', '1', '2026-01-10', 'SI', "
                                              "'Secretaría', '1111-11-11')")
                            .arg(runAlumnoJornada(i))
                            .arg(1 + i % 8);
                    });
    // Their courses, out of the demo's 1º A the teachers work on; every fiftieth still without one, for
    // the late entries ("Alta") of the day.
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
              "SELECT ci_alu, 2026, cod_ens, num_gra, 'J', fec_mat, '1111-11-11', 'SI' FROM matriculas "
              "WHERE anno_mat = 2026 AND ci_alu LIKE '3%' AND CAST(SUBSTRING(ci_alu, 2, 7) AS UNSIGNED) % 50 <> 49");
    siembraListasCursoJornada(c);
    kalmeo::test::SiembraCalendariosJornada(kAnnoLibro, c);
    kalmeo::test::SiembraBecadosJornada(kAnnoLibro, c);
    // This year's places taken are its active enrolments, each made by the enrolment window (so
    // holding its place), so that withdrawals and their annulments keep the count.
    c.execute("UPDATE matriculas SET vacante_tomada = 1 WHERE anno_mat = ?", {kAnnoLibro});
    c.execute("UPDATE vac_x_nivel v SET total_vac = 5000, ocu_vac = (SELECT COUNT(*) FROM matriculas m "
              "WHERE m.anno_mat = v.agno AND m.cod_ens = v.cod_ens AND m.num_gra = v.num_gra AND m.cod_jor = v.cod_jor "
              "AND m.activo_alu = 'SI'), dis_vac = total_vac - ocu_vac WHERE v.agno = ?",
              {kAnnoLibro});
    // The RUN correction's own students, each with his master row and a class list of last year.
    for (int k = 0; k < kAlumnosCorreccion; ++k) {
        const QString run = QStringLiteral("7%1-5").arg(k, 7, 10, QLatin1Char('0'));
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'MATERNO', 'NOMBRE')",
                  {run, apellidoCorreccionJornada(k)});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, ?, '110', 1, "
                  "'Z', 'SI')",
                  {run, kAnnoLibro - 1});
    }
    // Families of one to three children: guardian i / 2 for student i, most with two.
    porLotesJornada(c, "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ", t.alumnos, [](int i) {
        return QStringLiteral("('%1', '%2', 2026)").arg(runAlumnoJornada(i), rutApoderadoJornada(i / 2));
    });
    kalmeo::common::loginState().AccesoFinanzas = true;
    for (int g = 0; g <= (t.alumnos - 1) / 2; ++g)
        if (!kalmeo::finance::RecalculaCuota_Apo(rutApoderadoJornada(g), kAnnoLibro, c).valor)
            throw std::runtime_error("the plan of a seeded family was not built");
    kalmeo::test::SiembraLetrasMasivoJornada(kAnnoLibro, c);
    // Earlier years, paid in full, each credit with its movement.
    for (int anno = kAnnoLibro - t.annosAnteriores; anno < kAnnoLibro; ++anno)
        for (int mes = 2; mes <= 12; ++mes)
            c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, "
                                     "fech_venc, monto_total, monto_tot_cuota, monto_abono, estado_dtll) SELECT ci_alu, ?, "
                                     "IF(%1 = 2, 'ct00', 'esco'), %1, %2, '%2-%1-10', 150000, 150000, 150000, 'clda' "
                                     "FROM matriculas WHERE anno_mat = 2026")
                          .arg(mes)
                          .arg(anno),
                      {colegioJornada});
    c.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
              "cod_concepto, fech_venc_cptos, estado_pago) SELECT folio_dtll, fech_venc, 'caja', 'ctdo', monto_abono, "
              "concepto, fech_venc, 'aprb' FROM fnza_detalle_mensualidad WHERE agno < ?",
              {kAnnoLibro});
    porLotesJornada(c, "INSERT INTO fnza_cheques_recibidos (run_apo, agno, estado_chq, chq_fecha, monto_chq, run_titular, "
                       "cta_cte, chq_serie, chq_numero, banco) VALUES ",
                    t.cheques, [&t](int i) {
                        return QStringLiteral("('%1', %2, 'cobr', '%2-05-10', 150000, '%1', '%3', 'A', '%4', '001')")
                            .arg(rutApoderadoJornada(i % std::max(1, t.alumnos / 2)))
                            .arg(kAnnoLibro - 1 - i % 4)
                            .arg(1000 + i % 97)
                            .arg(i);
                    });
    siembraAcademiasJornada(c, t);
    // Applicants accepted for next year, each with a guardian of their own.
    porLotesJornada(c, "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                       "matriculado_alu, v_cer_nac) VALUES ",
                    t.postulantes, [](int i) {
                        return QStringLiteral("('%1', 'POSTULANTE%2', 'MATERNO', 'NOMBRE', '110', %3, 0, 1)")
                            .arg(runPostulanteJornada(i))
                            .arg(i % 997)
                            .arg(1 + i % 8);
                    });
    porLotesJornada(c, "INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) VALUES ",
                    t.postulantes,
                    [](int i) { return QStringLiteral("('%1', '1', '2026-03-01', 2027, 'A')").arg(runPostulanteJornada(i)); });
    porLotesJornada(c, "INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ", t.postulantes, [&t](int i) {
        return QStringLiteral("('%1', '%2', 'Madre')").arg(rutApoderadoJornada(t.apoderados + i), runPostulanteJornada(i));
    });
    // The families' coupon books, and the applicants' admission year their coupon-00 books are for.
    kalmeo::test::SiembraCuponesJornada(c, kAnnoLibro);
    c.execute("UPDATE postulantes SET agno_postulacion = ? WHERE ci_alu LIKE '5%'", {QString::number(kAnnoMatricula)});
    siembraContratosJornada(c);
    kalmeo::test::SiembraArreglosCajaJornada(c, colegioJornada);
    kalmeo::test::SiembraDiezChequesJornada(c, colegioJornada, kAnnoLibro, kFamiliasDiezChequesJornada);
    kalmeo::test::PreparaBorradosJornada(c);
    kalmeo::test::PreparaDeudaAnualJornada(c);
    kalmeo::test::PreparaRecibosCajaJornada(c, colegioJornada, kAnnoLibro);
    kalmeo::test::SiembraCobranzaJornada(c);
    // Every hundredth student was withdrawn early in January and enrolled again: two enrolments of the
    // year, which the reports and the plan count once. The months, as the debt report names them.
    const QString reinscritos =
        QStringLiteral("anno_mat = 2026 AND ci_alu LIKE '3%' AND CAST(SUBSTRING(ci_alu, 2, 7) AS UNSIGNED) % 100 = 37");
    c.execute(QStringLiteral("UPDATE matriculas SET fec_mat_r = fec_mat WHERE ") + reinscritos);
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, "
                             "fec_mat, fec_mat_r, confirmado, usuario_ingreso, fec_retiro) SELECT ci_alu, anno_mat, num_mat, "
                             "cod_ens, num_gra, 'NO', cod_jor, '2026-01-02', '2026-01-02', 'SI', usuario_ingreso, "
                             "'2026-01-05' FROM matriculas WHERE ") +
              reinscritos);
    c.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
              "(5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), "
              "(11, 'Noviembre'), (12, 'Diciembre')");
    if (colegioJornada == kColegioVariante)
        kalmeo::test::SiembraCuotasUFJornada(kAnnoLibro, colegioJornada, kDiaJornada, kDiaCorreccionUFJornada,
                                             QStringLiteral("39123.45"), c);
    // A campus at work has statistics that know its rows: the seeded tables analysed, as the program
    // does after its own bulk loads, so that no plan of the day is made from the empty tables' and
    // the server's own recount of the tables the seed filled does not run among the measures.
    QStringList tablas;
    const kalmeo::platform::RecordSet rs = c.query(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'");
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        tablas << rs.at(i, 0).toString();
    kalmeo::common::RefrescaEstadisticas(c, tablas);
}

// --- What a workstation reports -------------------------------------------------------------------

// The workstation's dialogs: every message an operation shows is kept, and its questions get the
// answer a user at that desk gives (yes to the confirmations of the work she came to do).
class DialogosJornada final : public kalmeo::platform::Dialogs {
public:
    kalmeo::platform::Answer message(const MessageRequest& m) override
    {
        mostrados.push_back(m);
        if (m.buttons == kalmeo::platform::Buttons::YesNo || m.buttons == kalmeo::platform::Buttons::YesNoCancel)
            return kalmeo::platform::Answer::Yes;
        return kalmeo::platform::Answer::Ok;
    }
    std::optional<QString> input(const kalmeo::platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const kalmeo::platform::FileRequest&) override { return std::nullopt; }

    std::vector<MessageRequest> mostrados;
};

// The accounting system, which issued every receipt the desks book.
class ContabilidadJornada final : public kalmeo::finance::AlmacenContable {
public:
    std::optional<qint64> UltimoFolioBoleta(const QString&) override { return std::nullopt; }
    bool ExisteBoleta(const QString&, qint64) override { return true; }
    void ActualizaFechaBoleta(const QString&, qint64, const QDate&) override {}
};

// The accounting system as the mass receipts meet it: the receipts being issued are not there yet.
class ContabilidadMasiva final : public kalmeo::finance::AlmacenContable {
public:
    std::optional<qint64> UltimoFolioBoleta(const QString&) override { return std::nullopt; }
    bool ExisteBoleta(const QString&, qint64) override { return false; }
    void ActualizaFechaBoleta(const QString&, qint64, const QDate&) override {}
};

MessageRequest avisoJornada(const QString& texto)
{
    MessageRequest m;
    m.text = texto;
    return m;
}

// A student with nothing paid this year, told to the user otherwise: a scholarship or discount on
// paid fees is a credit in the family's favour, given on purpose, not the day's ordinary work.
bool sinPagosJornada(const QString& run, Connection& cn)
{
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                                 "AND monto_abono <> 0"),
                  {run, kAnnoLibro})
            .toLongLong() == 0)
        return true;
    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Alumno con pagos en el año")));
    return false;
}

// The student the office takes up: most often one of the campus's students with nothing paid in the
// year (the plan changes below are for them; the office leaves families with payments to their own
// judgement), now and then anyone, whose refusal the run then reads.
// One of the first column's values of a query's rows, drawn by the desk's generator (the rows read
// once, in the query's order); none when there are no rows. The value is copied out: a field only
// views its record set's buffer, which goes with the record set.
std::optional<QString> alAzarJornada(QRandomGenerator& azar, const QString& sql, const Params& valores,
                                                     Connection& cn)
{
    const kalmeo::platform::RecordSet rs = cn.query(sql, valores);
    if (rs.isEmpty())
        return std::nullopt;
    return rs.at(static_cast<qsizetype>(azar.bounded(static_cast<quint32>(rs.recordCount()))), 0).toString();
}

QString alumnoParaPlanJornada(QRandomGenerator& azar, int alumnos, Connection& cn)
{
    const QString cualquiera = runAlumnoJornada(static_cast<int>(azar.bounded(alumnos)));
    if (azar.bounded(10) == 0)
        return cualquiera;
    const auto run = alAzarJornada(
        azar,
        QStringLiteral("SELECT run_alu FROM fnza_detalle_mensualidad WHERE agno = ? AND run_alu BETWEEN ? AND ? "
                       "GROUP BY run_alu HAVING SUM(monto_abono <> 0) = 0 ORDER BY run_alu"),
        {kAnnoLibro, runAlumnoJornada(0), runAlumnoJornada(alumnos - 1)}, cn);
    return run ? *run : cualquiera;
}

// The day the academies' run starts from: most often the day of a payment the gateway reported for an
// inscription not yet paid (the payment of that student's own debt), as the desk takes the days it is
// told of; now and then a day of March.
QDate diaAcademiasJornada(QRandomGenerator& azar, Connection& cn)
{
    const QDate cualquiera = QDate(kAnnoLibro, 3, 2).addDays(azar.bounded(28));
    if (azar.bounded(10) == 0)
        return cualquiera;
    const auto dia = alAzarJornada(
        azar,
        QStringLiteral("SELECT DATE(r.fecha_pago) FROM fnza_upago_recaudado_academias r JOIN apo_x_alu x ON "
                       "x.rut_apo = r.rut AND x.agno = ? JOIN inscripciones_academias i ON i.rut = x.ci_alu "
                       "AND LEFT(i.rut, 8) = LEFT(r.deuda, 8) WHERE i.pagado = 0 AND i.agno = ? ORDER BY r.fecha_pago, r.fila"),
        {kAnnoLibro, kAnnoLibro}, cn);
    return dia ? QDate::fromString(*dia, Qt::ISODate) : cualquiera;
}

QString unaLinea(QString t)
{
    return t.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char('/')).simplified();
}

// One operation as the desk lives it: the time it takes, and what it showed. `exito` is false when
// it did not do its work; the first message it showed is then its reason.
class Puesto {
public:
    Puesto(DialogosJornada& d, bool caidaEsperada) : dialogos_(d), caidaEsperada_(caidaEsperada) {}

    // Runs one operation as a workstation does, prints its line; whether it went through.
    bool opera(const char* tipo, const std::function<bool()>& operacion)
    {
        dialogos_.mostrados.clear();
        const quint64 retrasos = kalmeo::platform::retriesRun();
        QElapsedTimer t;
        t.start();
        bool exito = false;
        try {
            exito = operacion();
        } catch (const std::exception& e) {
            dialogos_.message(kalmeo::test::AvisoDeFallaJornada(e, caidaEsperada_));
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        QString resultado = exito ? QStringLiteral("ok") : QStringLiteral("rechazo");
        QString motivo, pregunta;
        for (const MessageRequest& m : dialogos_.mostrados) {
            if (kalmeo::test::MensajeNuncaJornada(m, caidaEsperada_)) {
                resultado = QStringLiteral("nunca");
                motivo = unaLinea(m.title + QStringLiteral(": ") + m.text);
                break;
            }
            const bool esPregunta = m.buttons == kalmeo::platform::Buttons::YesNo ||
                                    m.buttons == kalmeo::platform::Buttons::YesNoCancel;
            if (!exito && motivo.isEmpty() && !esPregunta)
                motivo = unaLinea(m.text);
            if (!exito && pregunta.isEmpty() && esPregunta)
                pregunta = unaLinea(m.text);
        }
        // Refused after a question alone (answered as the desk would): the question says why.
        if (motivo.isEmpty())
            motivo = pregunta;
        // A refusal the desk is not told of is one no user should meet, and the run could not read
        // its box either.
        if (!exito && resultado != QLatin1String("nunca") && motivo.isEmpty()) {
            resultado = QStringLiteral("nunca");
            motivo = QStringLiteral("rechazo sin aviso");
        }
        std::printf("R|%s|%.2f|%s|%llu|%s\n", tipo, ms, qPrintable(resultado),
                    static_cast<unsigned long long>(kalmeo::platform::retriesRun() - retrasos), qPrintable(motivo));
        std::fflush(stdout);
        if (exito)
            ++exitos_[tipo];
        return exito;
    }

    // How many operations of a kind went through at this workstation.
    int exitos(const char* tipo) const
    {
        const auto it = exitos_.find(tipo);
        return it == exitos_.end() ? 0 : it->second;
    }

    // A server lost between operations (a desk's own look-up of whom to serve next, outside any
    // operation): on a day the server is killed, the desk waits a moment and carries on, as a user
    // would after the message; on any other day it ends the workstation.
    void trasCaida(const kalmeo::platform::DbError& e)
    {
        // Called from the handler: what it does not take goes on as it came.
        const bool sinServidor = e.isConnectionLost() || e.nativeCode() == 2002 || e.nativeCode() == 2003;
        if (!caidaEsperada_ || !sinServidor)
            throw;
        std::printf("C|%s\n", qPrintable(unaLinea(e.message())));
        std::fflush(stdout);
        QThread::msleep(500);
    }

private:
    DialogosJornada& dialogos_;
    bool caidaEsperada_;  // the server is killed once during the run: a lost session is expected
    std::map<std::string, int> exitos_;
};

// The day's first runs: every kind of operation whose rows a book check reviews runs at each campus
// on any day, however short, whatever the dice and however busy the machine, taken first by the
// campus's first workstation of its kind (primeraDelColegio), so that no check finds nothing to
// look at because a rare operation did not come up. One a turn, before the dice: its `turno` runs
// it, or, for a kind with none, the turn's own dice fall on it (`dados`, or the loop reads `tipo`).
// Each is done once a turn of its own went through, tried a few times at most, and waits while
// `cabe` says it cannot run yet. The workstation's day goes on past its time while one that can
// run is left, a minute at most.
class PrimerasJornada {
public:
    struct Primera {
        const char* tipo = nullptr;
        std::function<void()> turno;
        std::array<int, 2> dados{};
        std::function<bool()> cabe;     // none: it can always run
        std::function<void()> despues;  // what the workstation does once it went through
        int intentos = 4;
        bool hecha = false;
        int antes = 0;  // the kind's successes at the workstation before its last try
    };

    Primera& agrega(const char* tipo, std::function<void()> turno, std::function<bool()> cabe = {})
    {
        Primera& p = nueva(tipo);
        p.turno = std::move(turno);
        p.cabe = std::move(cabe);
        return p;
    }
    // An operation of its own, run through the workstation's Puesto.
    Primera& agrega(Puesto& puesto, const char* tipo, std::function<bool()> operacion, std::function<bool()> cabe = {})
    {
        return agrega(tipo, [&puesto, tipo, operacion = std::move(operacion)] { puesto.opera(tipo, operacion); },
                      std::move(cabe));
    }
    Primera& agrega(const char* tipo, int dado, int otro = 99, std::function<bool()> cabe = {})
    {
        Primera& p = nueva(tipo);
        p.dados = {dado, otro};
        p.cabe = std::move(cabe);
        return p;
    }

    // The one to run this turn, its try counted; none when none can run now.
    const Primera* siguiente(const Puesto& puesto)
    {
        Primera* p = pendiente(puesto);
        if (p) {
            --p->intentos;
            p->antes = puesto.exitos(p->tipo);
        }
        ultima_ = p;
        return p;
    }

    bool prorroga(const Puesto& puesto, const QElapsedTimer& reloj, int segundos)
    {
        return reloj.elapsed() < (segundos + 60) * 1000LL && pendiente(puesto);
    }

private:
    Primera& nueva(const char* tipo)
    {
        Primera p;
        p.tipo = tipo;
        primeras_.push_back(std::move(p));
        return primeras_.back();
    }
    Primera* pendiente(const Puesto& puesto)
    {
        if (ultima_ && !ultima_->hecha && puesto.exitos(ultima_->tipo) > ultima_->antes) {
            ultima_->hecha = true;
            if (ultima_->despues)
                ultima_->despues();
        }
        for (Primera& p : primeras_)
            if (!p.hecha && p.intentos > 0 && (!p.cabe || p.cabe()))
                return &p;
        return nullptr;
    }

    std::deque<Primera> primeras_;  // agrega's references stay valid
    Primera* ultima_ = nullptr;     // the one tried last turn
};

struct ArgsEstacion {
    QString tipo;
    int indice = 0;
    QString base;
    int segundos = 30;
    quint32 semilla = 1;
    int pausa = 300;
    Tamano tamano{};
    // With families of its own: the campus's families split in this many parts, the desk's the one
    // numbered parte. None: 0.
    int partes = 0;
    int parte = 0;
    bool familiasPropias() const { return partes > 0; }
    QString instante;
    QString falla;  // "servidor": the server dies once; "puesto": this workstation dies mid-transaction
    QString colegio = kColegioGeneral;
    int tanda = 0;  // the run of the program's runs: each draws receipt folios of its own
    QString nodos;  // the cluster's nodes as the workstation's settings list them; empty: one server
};

QStringList argumentosDe(const ArgsEstacion& a)
{
    return {a.tipo,
            QString::number(a.indice),
            a.base,
            QString::number(a.segundos),
            QString::number(a.semilla),
            QString::number(a.pausa),
            QString::number(a.tamano.alumnos),
            QString::number(a.tamano.apoderados),
            QString::number(a.tamano.postulantes),
            a.instante,
            a.falla,
            a.colegio,
            QString::number(a.tanda),
            a.nodos,
            QString::number(a.partes),
            QString::number(a.parte)};
}

ArgsEstacion estacionDe(const QStringList& l)
{
    ArgsEstacion a;
    a.tipo = l.value(0);
    a.indice = l.value(1).toInt();
    a.base = l.value(2);
    a.segundos = l.value(3).toInt();
    a.semilla = l.value(4).toUInt();
    a.pausa = l.value(5).toInt();
    a.tamano.alumnos = l.value(6).toInt();
    a.tamano.apoderados = l.value(7).toInt();
    a.tamano.postulantes = l.value(8).toInt();
    a.instante = l.value(9);
    a.falla = l.value(10);
    a.colegio = l.value(11, kColegioGeneral);
    a.tanda = l.value(12).toInt();
    a.nodos = l.value(13);
    a.partes = std::max(0, l.value(14).toInt());
    a.parte = l.value(15).toInt();
    return a;
}

// The campus's first workstation of its kind, which takes the day's first runs (PrimerasJornada): at
// the general campus the first of each kind, at the variant's its one cashier and its first
// secretary (corre gives it every other one). None in the throughput run, on families of its own.
bool primeraDelColegio(const ArgsEstacion& a)
{
    if (a.familiasPropias())
        return false;
    return a.colegio == kColegioGeneral ? a.indice == 0 : a.tipo != QLatin1String("secretaria") || a.indice <= 1;
}

// --- Cashiers -------------------------------------------------------------------------------------

struct BoletaPropia {
    qint64 folio = 0;
    kalmeo::finance::Folio folioBlta = 0;
    QString runAlu, rutApo;
    bool anulada = false;
    bool conNota = false;  // part of it given back on a credit note: the desk neither moves it nor changes its folio
};

// The cheque intake the desk opens after a receipt paid by cheque: the cheque of the receipt's
// amount (or of `parte` of it) entered for the guardian, then linked to each of the receipt's
// movements it still has to pay.
bool ingresaChequeJornada(const BoletaPropia& b, qint64 numero, int puesto, Connection& cn, qint64 parte = 0)
{
    using namespace kalmeo::finance;
    const qint64 monto = parte > 0 ? parte
                                   : cn.scalar(QStringLiteral("SELECT monto_blta FROM fnza_boletas WHERE folio_blta = ?"),
                                               {b.folioBlta})
                                         .toLongLong();
    ChequeEditado c;
    const QString cuerpo = QString::number(10000000 + (b.rutApo.mid(1, 7).toInt() % 9000000));
    c.nomTitular = QStringLiteral("TITULAR DE LA FAMILIA");
    c.runTitular = cuerpo + QLatin1Char('-') + kalmeo::common::DigitoVerificador(cuerpo);
    c.telTitular = QStringLiteral("222222222");
    c.monto = QString::number(monto);
    c.ctaCte = QStringLiteral("9%1").arg(puesto);
    c.serie = QStringLiteral("J");
    c.numero = QString::number(numero);
    c.banco = QStringLiteral("001");
    c.nombreBanco = QStringLiteral("BANCO DE CHILE");
    c.fecha = kDiaJornada;
    c.fechaInicio = kDiaJornada;
    c.verificacion = QStringLiteral("VERIFICADO");
    c.bancoPlaza = QStringLiteral("SANTIAGO");
    c.runApoderado = b.rutApo;
    c.dicom = QStringLiteral("SIN DEUDAS");
    if (auto falla = ValidaCheque(c, PerfilIngreso::Principal, colegioJornada)) {
        kalmeo::platform::dialogs().message(avisoJornada(falla->mensaje));
        return false;
    }
    kalmeo::platform::dialogs().message(PreguntaGrabar(kAnnoLibro, PerfilIngreso::Principal));
    const ResultadoCheque g = GrabaCheque(ModoCheque::Nuevo, c, b.runAlu, kAnnoLibro, PerfilIngreso::Principal, cn);
    if (g.aviso)
        kalmeo::platform::dialogs().message(*g.aviso);
    if (!g.grabado)
        return false;
    const auto propios = cn.query(QStringLiteral("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_blta = ?"), {b.folioBlta});
    std::set<qint64> deLaBoleta;
    for (qsizetype i = 0; i < propios.recordCount(); ++i)
        deLaBoleta.insert(propios.at(i, 0).toLongLong());
    int vinculos = 0;
    for (const FilaMovimiento& m : MovimientosSinCheques(b.runAlu, kAnnoLibro, PerfilIngreso::Principal, cn)) {
        if (!deLaBoleta.count(m.folioMvto))
            continue;
        const ResultadoVinculo v = VinculaCheque(g.folio, m.folioMvto, b.runAlu, b.rutApo, cn);
        if (v.aviso)
            kalmeo::platform::dialogs().message(*v.aviso);
        vinculos += v.vinculos;
    }
    return vinculos > 0;
}

// The electronic mass-receipts window on a family's payment of a month reported by the bank, as
// the window runs it: the payment matched with the plan (a payment for a month with nothing left to
// pay kept as money to return, as the window keeps it; `sinDeuda`, when given, counts those), the
// folios after the claimed ones, the
// issue's folios claimed and recorded (nothing, said, when there is nothing to issue), then each
// line of the range added to the book, a line refused named in the run's one report. Prints each
// receipt booked.
struct MasivaCotejada {
    std::vector<kalmeo::finance::LineaMasiva> lineas;
    kalmeo::finance::RangoMasivo rango;
    kalmeo::finance::ContextoLibroMasivo contexto;
};

// With `unaLinea`, the range is the first line that is not paid.
std::optional<MasivaCotejada> cotejaMasivaJornada(const QString& rutApo, int mes, Connection& cn, bool unaLinea = false,
                                                  int* sinDeuda = nullptr)
{
    using namespace kalmeo::finance;
    const auto mensualidad = cn.query(QStringLiteral("SELECT fech_venc, monto_mens FROM fnza_mensualidad WHERE run_apo = ? "
                                                     "AND agno = ? AND mes = ? AND colegio = ? LIMIT 1"),
                                      {rutApo, kAnnoLibro, mes, colegioJornada});
    if (mensualidad.recordCount() == 0) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin mensualidad informada")));
        return std::nullopt;
    }
    PagoInformado pago;
    pago.rutCli = rutApo;
    pago.cabBol = QString::number(kAnnoLibro);
    pago.numCup = QStringLiteral("01");
    pago.recaudacion = kDiaJornada;
    pago.vencimiento = mensualidad.at(0, 0).toDate();
    pago.monto = pago.montoTotal = Pesos(mensualidad.at(0, 1).toLongLong());
    pago.convenio = QStringLiteral("600");
    pago.origen = OrigenFuente(FuentePagos::BCI);
    pago.colegio = colegioJornada;
    ContabilidadMasiva contabilidad;
    ParametrosDesglose parametros;
    parametros.perfil = PerfilMasivo::De(VarianteMasivo::Electronica, ajustesMasivo(cn));
    parametros.folioInicial = FolioPropuestoElectronico(contabilidad, kBaseContable, cn);
    parametros.banco = QStringLiteral("16");
    parametros.tipoEmpresa = QStringLiteral("VLM");
    LectorPlanBD lector(cn);
    MasivaCotejada c;
    const ResultadoDesglose d = Desglosa({pago}, parametros, lector);
    GuardaPagosSinDeuda(d.pagosSinDeuda, cn);
    if (sinDeuda)
        *sinDeuda = static_cast<int>(d.pagosSinDeuda.size());
    c.lineas = d.lineas;
    c.rango = RangoMasivo{0, static_cast<int>(d.lineas.size()) - 1};
    if (d.lineas.empty() || FoliosDelRango(d.lineas, c.rango).empty()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nada que emitir ") + d.anomalias.join(u' ')));
        return std::nullopt;
    }
    for (int f = c.rango.desde; unaLinea && f <= c.rango.hasta; ++f) {
        if (!c.lineas[static_cast<size_t>(f)].cancelada) {
            c.rango = RangoMasivo{f, f};
            break;
        }
    }
    if (auto m = ValidaMesTrabajo(kDiaJornada, cn)) {
        kalmeo::platform::dialogs().message(*m);
        return std::nullopt;
    }
    OrigenEmision origen;
    origen.variante = VarianteMasivo::Electronica;
    origen.fuente = FuentePagos::BCI;
    origen.colegioEmpresa = colegioJornada;
    origen.emision = kDiaJornada;
    origen.baseContable = kBaseContable;
    const EmisionPreparada prep = PreparaEmision(c.lineas, c.rango, origen, cn);
    if (auto m = ReclamaFoliosEmision(prep, origen, &contabilidad, cn)) {
        kalmeo::platform::dialogs().message(*m);
        return std::nullopt;
    }
    RegistraEmision(prep, cn);
    c.contexto.colegioEmpresa = colegioJornada;
    c.contexto.convenioEmpresa = pago.convenio;
    c.contexto.tipoPago = QStringLiteral("icup");
    c.contexto.formaPago = FormaPagoMasivo(VarianteMasivo::Electronica, FuentePagos::BCI, colegioJornada);
    c.contexto.emision = kDiaJornada;
    return c;
}

bool agregaMasivaJornada(const MasivaCotejada& c, Connection& cn)
{
    using namespace kalmeo::finance;
    bool agregadas = false;
    QStringList noAgregadas;
    for (int fila = c.rango.desde; fila <= c.rango.hasta; ++fila) {
        const ResultadoLineaLibro r = AgregaLineaAlLibro(c.lineas, fila, c.rango, c.contexto, cn);
        if (r.estado == EstadoLineaLibro::Agregada) {
            agregadas = true;
            std::printf("S|%s|%lld|%lld\n", qPrintable(colegioJornada), static_cast<long long>(r.folio),
                        static_cast<long long>(c.lineas[static_cast<size_t>(fila)].totalAlumno.valor()));
        } else if (r.estado == EstadoLineaLibro::YaIngresada) {
            kalmeo::platform::dialogs().message(
                MessageRequest{r.descripcion + QLatin1Char('\n') + r.origen, QStringLiteral("ALERTA DE VALIDACIÓN"),
                               kalmeo::platform::Icon::Warning, kalmeo::platform::Buttons::Ok, {}});
        } else if (r.estado == EstadoLineaLibro::YaNoCalifica) {
            noAgregadas << r.descripcion;
        }
    }
    if (const auto informe = InformeLineasNoAgregadas(noAgregadas))
        kalmeo::platform::dialogs().message(*informe);
    return agregadas;
}

// `trasCotejo`, when given, runs between the match and the booking.
bool boletaMasivaJornada(const QString& rutApo, int mes, Connection& cn, const std::function<void()>& trasCotejo = {},
                         int* sinDeuda = nullptr)
{
    const std::optional<MasivaCotejada> c = cotejaMasivaJornada(rutApo, mes, cn, false, sinDeuda);
    if (!c)
        return false;
    if (trasCotejo)
        trasCotejo();
    return agregaMasivaJornada(*c, cn);
}

// The workstation beside this one on the same campus database, a connection of its own.
std::unique_ptr<Connection> puestoVecinoJornada(const ArgsEstacion& a)
{
    const kalmeo::test::ServerAccount cuenta = kalmeo::test::testServer();
    auto vecina = std::make_unique<Connection>();
    vecina->open(kalmeo::common::mariadbConnectionString(kalmeo::common::loginState().ServidorBD, a.base, cuenta.user,
                                                         cuenta.password));
    return vecina;
}

// Two workstations book one bank file: the desk beside this one (a connection of its own) matched the
// same payment, its folios proposed after this desk's claimed ones; it books first, then this desk,
// whose lines find their fees paid: refused, named in the run's one report, each fee credited once.
// Now and then the range is one line, as the coupon-book booking of one matched line from two desks.
// It went through when the other desk booked and this one booked nothing: a line booked here too is
// a fee credited twice, a refusal without its report.
bool archivoDosPuestosJornada(const QString& rutApo, int mes, bool unaLinea, Connection& cn, Connection& vecina)
{
    const std::optional<MasivaCotejada> aqui = cotejaMasivaJornada(rutApo, mes, cn, unaLinea);
    if (!aqui)
        return false;
    const std::optional<MasivaCotejada> alla = cotejaMasivaJornada(rutApo, mes, vecina, unaLinea);
    if (!alla)
        return false;
    if (!agregaMasivaJornada(*alla, vecina))
        return false;
    return !agregaMasivaJornada(*aqui, cn);
}

// A credit-note operation of the desk on one of its receipts, as the credit-note windows call the
// core: a line from a movement (the amount within what the window offers), a line of the pending
// note taken out, the note issued on paper or electronically and booked, a line or a whole note
// annulled, a null note.
const char* tipoNotaJornada(int dado)
{
    return dado < 45   ? "ntcr_linea"
           : dado < 55 ? "ntcr_quita_linea"
           : dado < 65 ? "ntcr_emision_papel"
           : dado < 80 ? "ntcr_emision_electronica"
           : dado < 92 ? "ntcr_anula_linea"
           : dado < 96 ? "ntcr_anula_nota"
                       : "ntcr_nula";
}

bool notaCreditoJornada(BoletaPropia& b, const char* tipo, QRandomGenerator& azar, qint64& siguienteFolioNota,
                        Connection& cn)
{
    using namespace kalmeo::finance;
    auto aviso = [](const QString& t) { kalmeo::platform::dialogs().message(avisoJornada(t)); };
    auto muestra = [](const Avisos& a) {
        for (const MessageRequest& m : a.mensajes)
            kalmeo::platform::dialogs().message(m);
    };
    const QLatin1String t(tipo);
    if (t == QLatin1String("ntcr_linea")) {
        const std::vector<MovimientoNota> movs = MovimientosNota(b.folioBlta, cn);
        if (movs.empty())
            return aviso(QStringLiteral("Sin movimientos")), false;
        const MovimientoNota& m = movs[azar.bounded(static_cast<int>(movs.size()))];
        const Pesos resto = RemanenteMovimiento(b.folioBlta, m, cn);
        if (resto <= Pesos(0))
            return aviso(QStringLiteral("Nada que devolver")), false;
        const qint64 monto = 1 + azar.bounded(static_cast<int>(std::min<qint64>(resto.valor(), 20000)));
        const LineaValidada v = ValidaLineaNota({QString::number(b.folioBlta), QStringLiteral("PROTESTO DE CHEQUE"),
                                                 QStringLiteral("A1"), QString::number(monto), resto});
        if (v.rechazo)
            return kalmeo::platform::dialogs().message(*v.rechazo), false;
        const Resultado<bool> r = CreaNTCR(b.folioBlta, m.folioMvto, v.monto, b.rutApo, v.codGlosa, cn);
        muestra(r.avisos);
        b.conNota = b.conNota || r.valor;
        return r.valor;
    }
    const NotaPendienteVista nota = LeeNotaPendiente(b.rutApo, colegioJornada, QStringLiteral("pend"), cn);
    if (t == QLatin1String("ntcr_quita_linea")) {
        if (nota.lineas.empty())
            return aviso(QStringLiteral("Sin nota pendiente")), false;
        const Resultado<bool> r =
            QuitaLineaNota(nota.lineas[azar.bounded(static_cast<int>(nota.lineas.size()))].folioDtllNtcr, cn);
        muestra(r.avisos);
        return r.valor;
    }
    if (t.startsWith(QLatin1String("ntcr_emision"))) {
        const bool electronica = t == QLatin1String("ntcr_emision_electronica");
        if (nota.lineas.empty())
            return aviso(QStringLiteral("Sin nota pendiente")), false;
        EmisionNota e;
        e.rutApo = b.rutApo;
        e.colegio = colegioJornada;
        e.estado = QStringLiteral("pend");
        e.textoFolio = QString::number(++siguienteFolioNota);
        e.fecha = kDiaJornada;
        e.formaPago = static_cast<int>(azar.bounded(3));
        e.runAlu = b.runAlu;
        e.agnoBoletas = QString::number(kAnnoLibro);
        e.nota = nota;
        e.textoTotal = nota.total.texto();
        if (electronica) {
            AjustesCaja ajustes;
            ajustes.basesContables = {kBaseContable};
            const EnvioNota envio = EnviaNotaElectronica(e, ajustes, cn);
            if (envio.rechazo)
                return kalmeo::platform::dialogs().message(*envio.rechazo), false;
        } else {
            const ImpresionNota p = PreparaImpresionNota(e, cn);
            if (p.rechazo)
                return kalmeo::platform::dialogs().message(*p.rechazo), false;
        }
        const ResultadoNota r =
            IngresaNotaLibro(e, electronica ? ClaseNota::Electronica : ClaseNota::Papel, false, cn);
        if (r.rechazo)
            kalmeo::platform::dialogs().message(*r.rechazo);
        return r.emitida;
    }
    if (t.startsWith(QLatin1String("ntcr_anula"))) {
        FiltroNotas f;
        f.tipo = BusquedaNotas::Apoderado;
        f.rut = b.rutApo;
        std::vector<NotaMantencion> vigentes;
        for (const NotaMantencion& n : BuscaNotas(f, cn))
            if (n.estado != QLatin1String("nula"))
                vigentes.push_back(n);
        if (vigentes.empty())
            return aviso(QStringLiteral("Sin notas")), false;
        const NotaMantencion& n = vigentes[azar.bounded(static_cast<int>(vigentes.size()))];
        ResultadoAnulacion r;
        if (t == QLatin1String("ntcr_anula_linea")) {
            std::vector<LineaMantencion> validas;
            for (const LineaMantencion& l : LineasNotaMantencion(n.folioNtcr, cn))
                if (l.nulo == QLatin1String("NO"))
                    validas.push_back(l);
            if (validas.empty())
                return aviso(QStringLiteral("Sin líneas")), false;
            r = AnulaLineaNotaCredito(n.folioNtcr, validas[azar.bounded(static_cast<int>(validas.size()))].folioDtllNtcr,
                                      n.monto.texto(), cn);
        } else {
            r = AnulaNotaCredito(n.folioNtcr, n.monto.texto(), cn);
        }
        if (r.rechazo)
            kalmeo::platform::dialogs().message(*r.rechazo);
        return r.hecha;
    }
    const ResultadoNotaNula r =
        RegistraNotaNula({QString::number(++siguienteFolioNota), kDiaJornada, colegioJornada}, cn);
    if (r.mensaje && !r.registrada)
        kalmeo::platform::dialogs().message(*r.mensaje);
    return r.registrada;
}

// The accounting system as the academy office meets it: a receipt is there once the import file
// that carries it was taken in (jornada_contable_academias), whichever workstation's file it was.
class ContabilidadAcademiasJornada final : public kalmeo::finance::AlmacenContable {
public:
    explicit ContabilidadAcademiasJornada(Connection& cn) : cn_(cn) {}
    std::optional<qint64> UltimoFolioBoleta(const QString&) override
    {
        const QVariant v = cn_.scalar(QStringLiteral("SELECT MAX(folio) FROM jornada_contable_academias"));
        return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
    }
    bool ExisteBoleta(const QString&, qint64 folio) override
    {
        return !cn_.scalar(QStringLiteral("SELECT folio FROM jornada_contable_academias WHERE folio = ?"), {folio}).isNull();
    }
    void ActualizaFechaBoleta(const QString&, qint64, const QDate&) override {}
    QList<qint64> FoliosEnUso(const QString&, qint64 desde, qint64 hasta) override
    {
        const auto rs = cn_.query(QStringLiteral("SELECT folio FROM jornada_contable_academias WHERE folio BETWEEN ? AND ? "
                                                 "ORDER BY folio"),
                                  {desde, hasta});
        QList<qint64> r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toLongLong();
        return r;
    }
    std::vector<kalmeo::finance::BoletaDelDia> BoletasDelDia(const QString&, const QDate& dia, const QList<int>&) override
    {
        const auto rs = cn_.query(QStringLiteral("SELECT folio, codaux FROM jornada_contable_academias WHERE fecha = ? "
                                                 "ORDER BY folio"),
                                  {dia});
        std::vector<kalmeo::finance::BoletaDelDia> r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r.push_back({rs.at(i, 0).toLongLong(), dia, rs.at(i, 1).toString(), 0});
        return r;
    }
    // The import file taken in: its receipts filed (a folio filed before stays).
    void TomaArchivo(const std::vector<kalmeo::data::BoletaAcademia>& boletas)
    {
        for (const auto& b : boletas)
            cn_.execute(QStringLiteral("INSERT IGNORE INTO jornada_contable_academias (folio, fecha, codaux) VALUES (?, ?, ?)"),
                        {b.folio, b.fechaPago, b.rutApo});
    }

private:
    Connection& cn_;
};

// The academy office, as "Masivo Academias" runs: the receipts of a few days' gateway payments
// numbered from the folio the user types (the proposal, or past the folios already claimed),
// another run not yet booked replaced when the user says so, the import file taken in by the
// accounting system, then "Agregar al Libro" on whatever run the work table holds.
bool academiasJornada(const ArgsEstacion& a, QRandomGenerator& azar, const QDate& desde, Connection& cn)
{
    using namespace kalmeo::finance;
    ContabilidadAcademiasJornada contabilidad(cn);
    AjustesCaja caja;
    caja.basesContables = {kBaseContable};
    caja.baseContableTolvena = caja.baseContableCorporacion = kBaseContable;
    PreparacionAcademias prep = PreparaAcademias(contabilidad, caja, cn);
    // Every desk logs in as the one day's user, whose path names one file; each machine of a campus
    // writes its own, so each workstation here does too.
    prep.ruta = carpetaJornada() + QStringLiteral("/kalmeo_jornada_importacion_%1_%2_%3_%4.txt")
                                       .arg(a.base, a.tipo)
                                       .arg(a.tanda)
                                       .arg(a.indice);
    if (prep.rechazo) {
        kalmeo::platform::dialogs().message(*prep.rechazo);
        return false;
    }
    PedidoAcademias pedido;
    pedido.desde = desde;
    // Mostly the one day told of; now and then three, which meet other desks' runs.
    pedido.hasta = pedido.desde.addDays(azar.bounded(4) == 0 ? 2 : 0);
    pedido.impresion = kDiaJornada;
    pedido.textoFolio =
        QString::number(std::max(prep.propuesta, kalmeo::data::UltimoFolioReclamado(prep.base, cn) + 1));
    ResultadoAcademias r = CorreAcademias(pedido, prep, contabilidad, caja, cn);
    if (r.estado == ResultadoAcademias::Estado::Confirmar) {
        if (kalmeo::platform::dialogs().message(r.mensaje) != kalmeo::platform::Answer::Yes)
            return false;
        pedido.reemplazoConfirmado = true;
        r = CorreAcademias(pedido, prep, contabilidad, caja, cn);
    }
    kalmeo::platform::dialogs().message(r.mensaje);
    if (r.estado == ResultadoAcademias::Estado::Hecha)
        contabilidad.TomaArchivo(r.boletas);
    else if (r.estado != ResultadoAcademias::Estado::SinPagos)
        return false;
    const ResultadoLibroAcademias libro = AgregaLibroAcademias(contabilidad, caja, cn);
    kalmeo::platform::dialogs().message(libro.mensaje);
    return libro.agregado;
}

// --- The coupon desk (tests/jornada/cupones_jornada.h) --------------------------------------------

// Each workstation writes its order files in a folder of its own.
QString carpetaCuponesJornada(const ArgsEstacion& a)
{
    return carpetaJornada() + QStringLiteral("/kalmeo_jornada_cupones/%1_%2_%3_%4").arg(a.base, a.tipo).arg(a.tanda).arg(a.indice);
}

// Some coupons of a family's book deleted, modified or annulled from the coupon-book window; most
// often of the family `rutApo` beside the bank's payment of the month, booked at another desk, and
// then mostly modified (a replacement is what the bank could collect twice). `tipo`, when given, is
// the one to run (a first run of the day) instead of the dice's.
void cuponesCajaJornada(const ArgsEstacion& a, Puesto& puesto, QRandomGenerator& azar, Connection& cn,
                        const QString& rutApo, const char* tipo = nullptr)
{
    using kalmeo::finance::ModoCupon;
    const QLatin1String pedido(tipo ? tipo : "");
    const int dado = pedido == QLatin1String("cupon_elimina")    ? 0
                     : pedido == QLatin1String("cupon_modifica") ? 1
                     : pedido == QLatin1String("cupon_anula")    ? 2
                                                                 : static_cast<int>(azar.bounded(3));
    const ModoCupon modo = dado == 0 ? ModoCupon::Eliminar : dado == 1 ? ModoCupon::Modificar : ModoCupon::Anular;
    if (pedido == QLatin1String("cupon_junto_masivo") || (!tipo && azar.bounded(3))) {
        const int mes = 3 + static_cast<int>(azar.bounded(10));
        const ModoCupon junto = azar.bounded(3) ? ModoCupon::Modificar : modo;
        puesto.opera("cupon_junto_masivo", [&] {
            return kalmeo::test::AccionCuponJuntoAlMasivoJornada(
                junto, rutApo, mes, kAnnoLibro, kDiaJornada, carpetaCuponesJornada(a), azar, cn,
                [&](const std::function<void()>& entre) { return boletaMasivaJornada(rutApo, mes, cn, entre); });
        });
        return;
    }
    puesto.opera(dado == 0 ? "cupon_elimina" : dado == 1 ? "cupon_modifica" : "cupon_anula", [&] {
        return kalmeo::test::AccionCuponJornada(modo, kAnnoLibro, kDiaJornada, carpetaCuponesJornada(a), azar, cn);
    });
}

// A family paying at the desk a month whose coupon the bank holds, as a campus sees it now and then:
// each child's fees up to the family's first month still owed whose coupon is with the bank, a
// receipt each, which leaves the month with nothing to pay and takes its coupon out of collection;
// then the bank reports that coupon paid all the same, and the mass receipts' match at another desk
// keeps the payment as money to return and books none of it. Prints each receipt booked. True when
// the desk booked the month and the match found the bank's payment one for a month owed nothing.
// With `trasCotejo` the bank's payment was matched first, and the desk pays the month of every child
// but the one of the payment's first line owed: the booking books that line, which leaves the month
// owing nothing, and refuses the others (their money kept to return); true when that line was booked.
bool cajaConCuponEnBancoJornada(const QString& rutApo, qint64& siguienteFolio, kalmeo::finance::AlmacenContable& contabilidad,
                                const kalmeo::finance::AjustesCaja& ajustes, Connection& cn, bool trasCotejo = false)
{
    using namespace kalmeo::finance;
    const QVariant primero = cn.scalar(
        QStringLiteral("SELECT MIN(m.mes) FROM fnza_mensualidad m WHERE m.run_apo = ? AND m.agno = ? AND m.colegio6 = ? "
                       "AND m.mes > 2 AND m.monto_mens > m.abono_mens AND EXISTS (SELECT 1 FROM fnza_cuponeras c JOIN "
                       "fnza_deta_cupones k ON k.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = m.run_apo AND "
                       "c.agno = m.agno AND LEFT(c.colegio, 6) = m.colegio6 AND k.mes = m.mes AND k.estado = 'PE')"),
        {rutApo, kAnnoLibro, colegioJornada.left(6)});
    if (primero.isNull()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin mes con su cupón en el banco")));
        return false;
    }
    const int mes = primero.toInt();
    std::optional<MasivaCotejada> cotejo;
    QString delBanco;  // the child whose line the matched payment books
    if (trasCotejo) {
        cotejo = cotejaMasivaJornada(rutApo, mes, cn);
        if (!cotejo)
            return false;
        int debidas = 0;
        for (const LineaMasiva& linea : cotejo->lineas)
            if (!linea.cancelada && debidas++ == 0)
                delBanco = linea.rutAlu;
        if (debidas < 2) {
            kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Un solo alumno debe el mes")));
            return false;
        }
    }
    for (const auto& alumno : AlumnosApoderado(rutApo, kAnnoLibro, colegioJornada, cn)) {
        if (trasCotejo && alumno.run.trimmed() == delBanco.trimmed())
            continue;
        LibroBoleta l;
        l.filas = DetallesAlumno(alumno.run, kAnnoLibro, colegioJornada, cn);
        l.seleccion = SeleccionCaja::De(l.filas);
        int hasta = -1;
        bool pagables = true;
        for (int i = 0; i < static_cast<int>(l.filas.size()) && hasta < 0; ++i) {
            if (!l.seleccion.seleccionable[static_cast<size_t>(i)])
                continue;
            pagables = pagables && l.filas[static_cast<size_t>(i)].aPagar > Pesos();
            if (l.filas[static_cast<size_t>(i)].mes == mes)
                hasta = i;
        }
        if (hasta < 0)
            continue;  // nothing of his left in that month
        if (!pagables) {
            kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nada que pagar")));
            return false;
        }
        MarcaDetalles(l.seleccion, hasta);
        l.aPagar = CalculaTotales(l.filas, l.seleccion).aPagar;
        l.textoFolio = QString::number(++siguienteFolio);
        l.fecha = kDiaJornada;
        l.formaPago1 = 0;
        l.textoMonto1 = QString::number(l.aPagar.valor());
        l.runApo = rutApo;
        l.runAlu = alumno.run;
        l.colegio = colegioJornada;
        l.agno = kAnnoLibro;
        if (auto falla = ValidaMontosLibro(l, PerfilReciboElectronica()))
            return kalmeo::platform::dialogs().message(falla->mensaje), false;
        const ResultadoLibro r = AgregaAlLibro(l, PerfilReciboElectronica(), contabilidad, ajustes, cn);
        if (r.rechazo)
            return kalmeo::platform::dialogs().message(*r.rechazo), false;
        for (const MessageRequest& m : r.avisos.mensajes)
            kalmeo::platform::dialogs().message(m);
        std::printf("S|%s|%lld|%lld\n", qPrintable(colegioJornada), static_cast<long long>(siguienteFolio),
                    static_cast<long long>(l.aPagar.valor()));
    }
    if (cotejo) {
        const bool agregada = agregaMasivaJornada(*cotejo, cn);
        if (!agregada)
            kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("La línea del banco no se agregó")));
        return agregada;
    }
    // Another desk paid the rest of the month meanwhile, or some of it is still owed: either way
    // the month is the family's no more to pay only when its row says so.
    if (cn.scalar(QStringLiteral("SELECT 1 FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? AND colegio6 = ? AND mes = ? "
                                 "AND monto_mens > abono_mens"),
                  {rutApo, kAnnoLibro, colegioJornada.left(6), mes})
            .isValid()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("El mes sigue con deuda")));
        return false;
    }
    int sinDeuda = 0;
    if (boletaMasivaJornada(rutApo, mes, cn, {}, &sinDeuda) || sinDeuda != 1) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("El pago del banco de un mes sin deuda no quedó "
                                                                        "por devolver")));
        return false;
    }
    return true;
}

// "Cupon00 Postulantes": next year's applicants' books with their bank step; now and then the
// bank step alone.
void cupon00Jornada(const ArgsEstacion& a, Puesto& puesto, QRandomGenerator& azar, Connection& cn)
{
    if (azar.bounded(3) == 0)
        puesto.opera("cupon00_banco", [&] { return kalmeo::test::BancoCupon00Jornada(carpetaCuponesJornada(a), cn); });
    else
        puesto.opera("cupon00", [&] { return kalmeo::test::Cupon00Jornada(kAnnoMatricula, carpetaCuponesJornada(a), cn); });
}

void cajero(const ArgsEstacion& a, Connection& cn, Puesto& puesto, QRandomGenerator& azar, const QElapsedTimer& reloj)
{
    using namespace kalmeo::finance;
    ContabilidadJornada contabilidad;
    AjustesCaja ajustes;
    ajustes.basesContables = {kBaseContable};
    setAjustesCajaParaPruebas(&ajustes);
    std::vector<BoletaPropia> propias;
    BoletaPropia pendienteCheque;
    bool pendienteDosCheques = false;  // the receipt pending its cheques is paid with two
    // The two cheques' own draws, which leave the desk's other draws as they were.
    QRandomGenerator azarDosCheques(a.semilla * 79u + 241u * static_cast<quint32>(a.tanda) + static_cast<quint32>(a.indice));
    qint64 siguienteCheque = 0;
    // The accounting system hands each desk folios of its own.
    qint64 siguienteFolio = 1000000LL * (10 * a.tanda + a.indice + 1);
    qint64 siguienteFolioNota = siguienteFolio + 500000;
    qint64 siguienteFolio2004 = 100000LL * (10 * a.tanda + a.indice + 1);
    qint64 siguienteFolioBeca = siguienteFolio + 800000;
    const int familias = std::max(1, (a.tamano.alumnos + 1) / 2);
    kalmeo::test::LetrasPuestoJornada letras(familias, 100000LL * (10 * a.tanda + a.indice + 1));
    // The mass bills' turns draw from a stream of their own: the desk's other turns keep theirs. Each
    // desk's first turn is a mass run, so desks meet on the families early; the second desk's second
    // turn saves a renunciation among them.
    qint64 folioLetrasMasivo = 100000LL * (10 * a.tanda + a.indice + 1) + 60000;
    QRandomGenerator azarMasivo(a.semilla * 31u + static_cast<quint32>(a.indice));
    QRandomGenerator azarRendicion(a.semilla * 37u + static_cast<quint32>(a.indice));
    // Its own stream too: the family paying at the desk a month the bank is to collect.
    QRandomGenerator azarCuponBanco(a.semilla * 43u + static_cast<quint32>(a.indice));
    int turnoMasivo = 0;
    // The throughput run's desks deal their draws (tests/jornada/reparto_jornada.h): the desk alone
    // and each of eight pay the same mix of receipts on families alike, whatever their seeds.
    std::optional<kalmeo::test::RepartoCajeroJornada> reparto;
    if (a.familiasPropias()) {
        const int propiasN = std::max(1, familias / a.partes);
        const int primeraPropia = std::min(familias - 1, a.parte * propiasN);
        reparto.emplace(primeraPropia, std::min(propiasN, familias - primeraPropia),
                        a.semilla * 7919u + static_cast<quint32>(a.indice) * 104729u);
    }
    const auto eligeFamilia = [&] {
        if (reparto)
            return reparto->familia();
        return static_cast<int>(azar.bounded(familias));
    };
    // The guardian found by RUT or by name, the year's plan of one of the students loaded.
    struct Carga {
        QString rutApo, runAlu;
        std::vector<FilaDetalleCaja> filas;
    };
    const auto carga = [&]() -> Carga {
        Carga c;
        const int f = eligeFamilia();
        // The family's guardian of the year, as the office would name him: the guardian changes hand
        // children to other families (a guardian left with none has no plan, and the search lists
        // only guardians with one), and the RUT change gives a guardian another RUT.
        const auto apoderado = kalmeo::students::ApoderadoDelAnno(runAlumnoJornada(2 * f), kAnnoLibro, cn);
        c.rutApo = apoderado ? apoderado->rut : rutApoderadoJornada(f);
        const bool porRut = reparto ? reparto->porRut() : azar.bounded(2) != 0;
        const ApoderadosHallados hallados =
            porRut ? BuscaApoderadosPorRut(c.rutApo.left(7), cn)
                   : BuscaApoderadosPorNombre(NombreApoderado(c.rutApo, cn).section(u' ', 0, 0) + u' ', cn);
        if (hallados.empty())
            throw std::runtime_error("the guardian search found nobody");
        MensualidadesApoderado(c.rutApo, kAnnoLibro, colegioJornada, cn);
        const auto alumnos = AlumnosApoderado(c.rutApo, kAnnoLibro, colegioJornada, cn);
        if (alumnos.empty())
            return c;
        const int cuantos = static_cast<int>(alumnos.size());
        c.runAlu = alumnos[static_cast<size_t>(reparto ? reparto->alumno(cuantos) : static_cast<int>(azar.bounded(cuantos)))].run;
        c.filas = DetallesAlumno(c.runAlu, kAnnoLibro, colegioJornada, cn);
        return c;
    };
    kalmeo::test::AperturasCajaJornada aperturas(colegioJornada, a.indice, a.semilla + 97u * static_cast<quint32>(a.tanda));
    kalmeo::test::CargosCajaJornada cargosCaja(a.indice, a.semilla + 83u * static_cast<quint32>(a.tanda));
    kalmeo::test::PrecioUFJornada precioUF(a.indice, a.semilla + 107u * static_cast<quint32>(a.tanda),
                                           1000000LL * (10 * a.tanda + a.indice + 1) + 850000);
    kalmeo::test::DiezChequesJornada diezCheques(a.indice, a.semilla + 89u * static_cast<quint32>(a.tanda),
                                                 1000000LL * (10 * a.tanda + a.indice + 1) + 900000,
                                                 kFamiliasDiezChequesJornada);
    kalmeo::test::BorradosJornada borrados(a.semilla * 53u + 211u * static_cast<quint32>(a.tanda) + static_cast<quint32>(a.indice));
    kalmeo::test::RecibosCajaJornada recibosCaja(a.indice, a.semilla + 101u * static_cast<quint32>(a.tanda),
                                                 1000000LL * (10 * a.tanda + a.indice + 1) + 700000);
    kalmeo::test::ListaNegraJornada listaNegra(a.indice, a.semilla * 59u + 223u * static_cast<quint32>(a.tanda) +
                                                             static_cast<quint32>(a.indice));
    // The desk's own free folios for the folio change, a range no other line draws from.
    kalmeo::test::CambioFolioJornada cambioFolio(a.semilla * 71u + 233u * static_cast<quint32>(a.tanda) +
                                                     static_cast<quint32>(a.indice),
                                                 siguienteFolio + 600000);
    kalmeo::test::CapturaUpagoJornada capturaUpago(a.indice, a.semilla * 61u + 227u * static_cast<quint32>(a.tanda) +
                                                                 static_cast<quint32>(a.indice));
    kalmeo::test::DeudaAnualJornada deudaAnual(a.semilla * 67u + 229u * static_cast<quint32>(a.tanda) +
                                               static_cast<quint32>(a.indice));
    kalmeo::test::DevolucionJornada devoluciones(a.semilla * 73u + 239u * static_cast<quint32>(a.tanda) +
                                                     static_cast<quint32>(a.indice),
                                                 a.indice == 1);
    bool archivoDelDia = true;
    QRandomGenerator azarArchivo(a.semilla * 43u + 241u * static_cast<quint32>(a.tanda) + static_cast<quint32>(a.indice));
    // The turns the desk's own dice and the first runs take alike.
    const auto borraCuota = [&] {
        const int f = borrados.familia(familias);
        const auto apoderado = kalmeo::students::ApoderadoDelAnno(runAlumnoJornada(2 * f), kAnnoLibro, cn);
        return borrados.borra(apoderado ? apoderado->rut : rutApoderadoJornada(f), colegioJornada, kAnnoLibro, cn);
    };
    const auto bloqueaFamilia = [&] {
        const int f = eligeFamilia();
        return listaNegra.opera(rutApoderadoJornada(f), runAlumnoJornada(2 * f), colegioJornada, kAnnoLibro,
                                *kalmeo::common::ConexionComunes, cn);
    };
    const auto reciboCaja = [&](kalmeo::test::VarianteReciboJornada variante) {
        puesto.opera(kalmeo::test::NombreDe(variante), [&] {
            const Carga c = carga();
            if (!recibosCaja.registra(variante, c.rutApo, c.runAlu, c.filas, colegioJornada, kAnnoLibro, kDiaJornada,
                                      contabilidad, ajustes, cn))
                return false;
            std::printf("S|%s|%lld|%lld\n", qPrintable(colegioJornada), static_cast<long long>(recibosCaja.ultimoFolio()),
                        static_cast<long long>(recibosCaja.ultimoMonto()));
            return true;
        });
    };
    const auto academias = [&] {
        // The day chosen before the desk's operation, whose time it is not.
        const QDate desde = diaAcademiasJornada(azar, cn);
        puesto.opera("academias", [&] { return academiasJornada(a, azar, desde, cn); });
    };
    const auto letra = [&](const kalmeo::test::TurnoLetra& turno) {
        puesto.opera(turno.tipo, [&] {
            const auto apoderado = kalmeo::students::ApoderadoDelAnno(runAlumnoJornada(2 * turno.familia), kAnnoLibro, cn);
            return letras.opera(turno, apoderado ? apoderado->rut : rutApoderadoJornada(turno.familia),
                                runAlumnoJornada(2 * turno.familia), colegioJornada, kAnnoLibro, azar, cn);
        });
    };
    // Two workstations booking one bank file.
    const auto archivoDosPuestos = [&] {
        const QString rutApo = rutApoderadoJornada(static_cast<int>(azarArchivo.bounded(familias)));
        const int mes = 3 + static_cast<int>(azarArchivo.bounded(10));
        const bool unaLinea = azarArchivo.bounded(2) == 0;
        puesto.opera("archivo_dos_puestos", [&] {
            const std::unique_ptr<Connection> vecina = puestoVecinoJornada(a);
            return archivoDosPuestosJornada(rutApo, mes, unaLinea, cn, *vecina);
        });
    };
    const auto importaRendicion = [&] {
        return kalmeo::test::ImportaRendicionJornada(
            azarRendicion,
            carpetaJornada() + QStringLiteral("/kalmeo_jornada_rendiciones/%1_%2_%3").arg(a.base).arg(a.tanda).arg(a.indice),
            a.indice, kDiaJornada, cn);
    };
    // The campus's first desk runs each of its kinds early in the day (PrimerasJornada), in an order
    // that gives each what it needs: three receipts of its own; two annulled, one of them released
    // (the other stays in the book); credit notes on the third; then receipts paid by cheque, each
    // cheque for the cheque office (the portfolio list's protest before the state change's opening
    // pass clears the day's cheques from it); the kinds of the dice's chain below by the dice that
    // choose them there.
    PrimerasJornada primeras;
    if (primeraDelColegio(a)) {
        using kalmeo::test::VarianteReciboJornada;
        const auto alguna = [&propias](bool (*es)(const BoletaPropia&)) {
            return [&propias, es] { return std::any_of(propias.begin(), propias.end(), es); };
        };
        const auto conPropias = [&propias] { return !propias.empty(); };
        // The desk's first receipt not annulled and, but for a new line, with a credit note.
        const auto paraNota = [&propias](const char* tipo) -> BoletaPropia* {
            for (BoletaPropia& b : propias)
                if (!b.anulada && (b.conNota || std::strcmp(tipo, "ntcr_linea") == 0))
                    return &b;
            return nullptr;
        };
        for (int k = 0; k < 3; ++k)
            primeras.agrega("boleta", 0);
        primeras.agrega(
            puesto, "cambio_folio",
            [&] {
                return cambioFolio.opera(propias[0].folioBlta, propias[0].folio, propias[1].folio, propias[0].runAlu,
                                         propias[0].rutApo, cn);
            },
            [&] { return propias.size() >= 2 && !propias[0].anulada && !propias[0].conNota; });
        primeras.agrega("edicion_boleta", 66, 99, conPropias);
        primeras.agrega("mover_pago", 70, 99, conPropias);
        primeras.agrega("recalcular_mensualidad", 77, 99, conPropias);
        for (int k = 0; k < 2; ++k)
            primeras.agrega("anulacion", 69, 99, alguna([](const BoletaPropia& b) { return !b.anulada && !b.conNota; }));
        // The other annulled one stays in the book: the desk sets it aside, so that no later turn of
        // its own releases it.
        primeras.agrega("liberacion_folios", 69, 99, alguna([](const BoletaPropia& b) { return b.anulada; })).despues = [&] {
            propias.erase(std::remove_if(propias.begin(), propias.end(), [](const BoletaPropia& b) { return b.anulada; }),
                          propias.end());
        };
        // A line taken out of the pending note, and the note issued both ways, each after a line of its own.
        for (const char* tipo : {"ntcr_linea", "ntcr_quita_linea", "ntcr_linea", "ntcr_emision_papel", "ntcr_linea",
                                 "ntcr_emision_electronica", "ntcr_anula_linea", "ntcr_anula_nota", "ntcr_nula"})
            primeras.agrega(
                puesto, tipo, [&, paraNota, tipo] { return notaCreditoJornada(*paraNota(tipo), tipo, azar, siguienteFolioNota, cn); },
                [paraNota, tipo] { return paraNota(tipo) != nullptr; });
        primeras.agrega("ingreso_cheque", 0);
        primeras.agrega("protesto_listado", 0, 4);
        primeras.agrega("ingreso_cheque", 0);
        primeras.agrega("cambio_estado_cheque", 0, 0);
        primeras.agrega("venta_factoring", 0, 3);
        // A month paid by two cheques, then one of two protested.
        primeras.agrega("ingreso_dos_cheques", 0);
        primeras.agrega("protesto_uno_de_dos", 0);
        for (const char* tipo : {"cupon_elimina", "cupon_modifica", "cupon_anula", "cupon_junto_masivo"})
            primeras.agrega(tipo, [&, tipo] { cuponesCajaJornada(a, puesto, azar, cn, rutApoderadoJornada(eligeFamilia()), tipo); });
        primeras.agrega(puesto, "cambio_becas",
                        [&] { return kalmeo::test::CambioBecasJornada(azar, kAnnoLibro, kBecadosCambioJornada, cn); });
        primeras.agrega(puesto, "becados", [&] { return kalmeo::test::BecadosJornada(azar, kAnnoLibro, cn); });
        primeras.agrega(puesto, "boleta_masiva", [&] {
            return boletaMasivaJornada(rutApoderadoJornada(eligeFamilia()), 3 + static_cast<int>(azar.bounded(10)), cn);
        });
        primeras.agrega("boleta_masiva_2004", 89, 99, conPropias);
        primeras.agrega("caja_2004", 90, 99, conPropias);
        if (colegioJornada == kColegioVariante)
            primeras.agrega("cuotas_uf", 92, 99, conPropias);
        primeras.agrega(puesto, "deuda_anual", [&] { return deudaAnual.corrige(kAnnoLibro, a.nodos.isEmpty(), cn); });
        primeras.agrega(puesto, "apertura_caja", [&] { return aperturas.abre(cn); });
        primeras.agrega(puesto, "cargo_caja", [&] { return cargosCaja.agrega(kAnnoLibro, cn); });
        for (const char* tipo : {"diez_cheques", "cuota_diez_cheques"})
            primeras.agrega(puesto, tipo, [&, tipo] { return diezCheques.opera(tipo, colegioJornada, kAnnoLibro, cn); });
        primeras.agrega(puesto, "borrado_cuota", borraCuota);
        primeras.agrega(puesto, "lista_negra", bloqueaFamilia);
        primeras.agrega(puesto, "devolucion", [&] { return devoluciones.opera(colegioJornada, cn); });
        primeras.agrega(puesto, "devolucion_tras_nota", [&] { return devoluciones.operaTrasNota(colegioJornada, cn); });
        primeras.agrega(puesto, "caja_cupon_en_banco", [&] {
            return cajaConCuponEnBancoJornada(carga().rutApo, siguienteFolio, contabilidad, ajustes, cn);
        });
        primeras.agrega(puesto, "caja_tras_cotejo", [&] {
            return cajaConCuponEnBancoJornada(carga().rutApo, siguienteFolio, contabilidad, ajustes, cn, true);
        });
        primeras.agrega("archivo_dos_puestos", archivoDosPuestos);
        primeras.agrega(puesto, "captura_upago", [&] {
            return capturaUpago.opera(rutApoderadoJornada(eligeFamilia()), colegioJornada, kAnnoLibro, cn);
        });
        for (const VarianteReciboJornada v : {VarianteReciboJornada::Base, VarianteReciboJornada::Tol, VarianteReciboJornada::Quenal})
            primeras.agrega(kalmeo::test::NombreDe(v), [&, v] { reciboCaja(v); });
        // Twice, after the refund, which may take any of the campus's latest receipts (one of 0 too).
        for (int k = 0; k < 2; ++k)
            primeras.agrega(puesto, "becas100",
                            [&] { return kalmeo::test::Becas100Jornada(azar, kAnnoLibro, siguienteFolioBeca, cn); });
        primeras.agrega("academias", academias);
        primeras.agrega("imprime_letra", [&] { letra({"imprime_letra", 0, false}); });
        primeras.agrega("anula_letra", [&] { letra({"anula_letra", 0, true}); });
        primeras.agrega(puesto, "letras_masivo", [&] {
            return kalmeo::test::LetrasMasivoJornada(azarMasivo, colegioJornada, kAnnoLibro, folioLetrasMasivo, cn);
        });
        primeras.agrega(puesto, "reserva_letras_masivo",
                        [&] { return kalmeo::test::ReservaLetrasMasivoJornada(azarMasivo, kAnnoLibro, cn); });
        primeras.agrega(puesto, "importa_rendicion", importaRendicion);
        // Once more at the end: a block whose guardian was in the shared list already went through for
        // the student alone.
        primeras.agrega(puesto, "lista_negra", bloqueaFamilia);
    }
    while (reloj.elapsed() < a.segundos * 1000LL || primeras.prorroga(puesto, reloj, a.segundos)) try {
        const PrimerasJornada::Primera* primera = primeras.siguiente(puesto);
        if (primera && primera->turno) {
            primera->turno();
            continue;
        }
        const auto esPrimera = [primera](const char* tipo) { return primera && std::strcmp(primera->tipo, tipo) == 0; };
        // The annual debt report's payment-date fix-ups of the cashiers' year among their receipts
        // (tests/jornada/deuda_anual_jornada.h).
        if (!a.familiasPropias() && deudaAnual.toca())
            puesto.opera("deuda_anual", [&] { return deudaAnual.corrige(kAnnoLibro, a.nodos.isEmpty(), cn); });
        if (reparto ? reparto->apertura() : aperturas.toca())
            puesto.opera("apertura_caja", [&] { return aperturas.abre(cn); });
        if (reparto ? reparto->cargo() : cargosCaja.toca())
            puesto.opera("cargo_caja", [&] { return cargosCaja.agrega(kAnnoLibro, cn); });
        // QRA001's fees in UF: a fee saved between two loads of its family, or the UF value corrected
        // while a desk has one on screen; and an academy paid at the desk that the gateway collected
        // too, met by the academy run (tests/jornada/precio_uf_jornada.h).
        if (const char* turno = colegioJornada == kColegioVariante && !a.familiasPropias() ? precioUF.turno() : nullptr)
            puesto.opera(turno, [&] {
                if (std::string(turno) == "edicion_uf")
                    return precioUF.edicion(kAnnoLibro, colegioJornada, kDiaJornada, cn);
                const std::unique_ptr<Connection> ventanaUF = puestoVecinoJornada(a);
                return precioUF.correccion(kAnnoLibro, colegioJornada, kDiaCorreccionUFJornada, kDiaJornada, contabilidad,
                                           ajustes, cn, *ventanaUF);
            });
        if (colegioJornada == kColegioVariante && !a.familiasPropias() && precioUF.tocaAcademia()) {
            std::optional<QDate> pagado;
            puesto.opera("academia_caja", [&] {
                pagado = precioUF.academiaEnCaja(kAnnoLibro, colegioJornada, kDiaJornada, contabilidad, ajustes, cn);
                return pagado.has_value();
            });
            if (pagado)
                puesto.opera("academias_tras_caja", [&] { return academiasJornada(a, precioUF.azar(), *pagado, cn); });
        }
        if (const char* turno = a.familiasPropias() ? nullptr : diezCheques.turno())
            puesto.opera(turno, [&] { return diezCheques.opera(turno, colegioJornada, kAnnoLibro, cn); });
        // An unpaid fee deleted with the key "b" among the other desks' receipts (tests/jornada/borrado_jornada.h).
        if (!a.familiasPropias() && borrados.toca())
            puesto.opera("borrado_cuota", borraCuota);
        // A family's guardian and student blocked in both copies of the blacklist, or a month of them
        // deleted, while the other desks' payment windows read the campus copy
        // (tests/jornada/lista_negra_jornada.h).
        if (!a.familiasPropias() && listaNegra.toca())
            puesto.opera("lista_negra", bloqueaFamilia);
        // One of the desk's receipts moved to a free folio and back, after a try at a folio another
        // receipt holds (tests/jornada/cambio_folio_jornada.h).
        if (!a.familiasPropias() && propias.size() >= 2 && cambioFolio.toca()) {
            const auto k = static_cast<size_t>(azar.bounded(static_cast<int>(propias.size())));
            const BoletaPropia& b = propias[k];
            const BoletaPropia& otra = propias[k == 0 ? 1 : k - 1];
            if (!b.anulada && !b.conNota)
                puesto.opera("cambio_folio", [&] {
                    return cambioFolio.opera(b.folioBlta, b.folio, otra.folio, b.runAlu, b.rutApo, cn);
                });
        }
        // One of the campus's receipts refunded, or one refunded before asked for again, while the other
        // desks pay, annul and issue notes on the same families (tests/jornada/devolucion_jornada.h).
        if (!a.familiasPropias() && devoluciones.toca())
            puesto.opera("devolucion", [&] { return devoluciones.opera(colegioJornada, cn); });
        // A receipt refunded after a credit note gave part of it back.
        if (!a.familiasPropias() && devoluciones.tocaTrasNota())
            puesto.opera("devolucion_tras_nota", [&] { return devoluciones.operaTrasNota(colegioJornada, cn); });
        // The gateway's workbook of a family's fees captured, or one captured before again, while the
        // other desks take payments (tests/jornada/captura_upago_jornada.h).
        if (!a.familiasPropias() && capturaUpago.toca())
            puesto.opera("captura_upago", [&] {
                return capturaUpago.opera(rutApoderadoJornada(eligeFamilia()), colegioJornada, kAnnoLibro, cn);
            });
        // A family pays at the desk a month whose coupon the bank holds, and the bank collects it all
        // the same: about one desk payment in fifty at a campus whose families pay by coupon book.
        if (!a.familiasPropias() && azarCuponBanco.bounded(100) < 1)
            puesto.opera("caja_cupon_en_banco", [&] {
                return cajaConCuponEnBancoJornada(carga().rutApo, siguienteFolio, contabilidad, ajustes, cn);
            });
        // The same after the bank's payment of the month was matched at this desk: a child's line
        // booked, the others paid at the desk since.
        if (!a.familiasPropias() && azarCuponBanco.bounded(200) < 1)
            puesto.opera("caja_tras_cotejo", [&] {
                return cajaConCuponEnBancoJornada(carga().rutApo, siguienteFolio, contabilidad, ajustes, cn, true);
            });
        // A receipt booked at the printed-receipt, QRA001 or QRK001 window on the day's families
        // (tests/jornada/recibos_caja_jornada.h).
        if (const auto variante = a.familiasPropias() ? std::nullopt : recibosCaja.turno())
            reciboCaja(*variante);
        int dado = reparto ? reparto->dado() : static_cast<int>(azar.bounded(100));
        int cheques = static_cast<int>(azar.bounded(100));
        if (primera) {  // a first run of the day that the dice below choose: this turn they fall on it
            dado = primera->dados[0];
            cheques = primera->dados[1];
        }
        // Not in the throughput run: the academies' run books the gateway's payments of the whole
        // campus, a pool eight desks share out and empty while one desk alone does not.
        if (!a.familiasPropias() && azar.bounded(100) < 4)
            academias();
        // Two workstations booking one bank file: once early at each desk, then now and then.
        if (!a.familiasPropias() && (std::exchange(archivoDelDia, false) || azarArchivo.bounded(200) == 0))
            archivoDosPuestos();
        // The bills of exchange of a few families, printed or annulled (tests/jornada/letras_jornada.h).
        if (const auto turno = a.familiasPropias() ? std::nullopt : letras.turno(azar))
            letra(*turno);
        // The returning students' mass bills, and a renunciation among them (tests/jornada/letras_masivo_jornada.h).
        if (!a.familiasPropias() && (turnoMasivo++ == 0 || azarMasivo.bounded(100) < 2))
            puesto.opera("letras_masivo", [&] {
                return kalmeo::test::LetrasMasivoJornada(azarMasivo, colegioJornada, kAnnoLibro, folioLetrasMasivo, cn);
            });
        else if (!a.familiasPropias() && ((a.indice == 1 && turnoMasivo == 2) || azarMasivo.bounded(100) < 1))
            puesto.opera("reserva_letras_masivo",
                         [&] { return kalmeo::test::ReservaLetrasMasivoJornada(azarMasivo, kAnnoLibro, cn); });
        // The accounting renditions imported into the register (tests/jornada/cheques_jornada.h).
        if (!a.familiasPropias() && azarRendicion.bounded(100) < 3)
            puesto.opera("importa_rendicion", importaRendicion);
        if (cheques < 6 && !a.familiasPropias()) {
            // The cheque office on the cheques the desks took in (tests/jornada/cheques_jornada.h);
            // not in the throughput run, whose desks keep to families of their own.
            if (cheques == 3)
                puesto.opera("venta_factoring", [&] { return kalmeo::test::VentaFactoringJornada(azar, kDiaJornada, cn); });
            else if (cheques < 4)
                puesto.opera("cambio_estado_cheque", [&] { return kalmeo::test::CambioEstadoChequeJornada(azar, cn); });
            else
                puesto.opera("protesto_listado", [&] {
                    return kalmeo::test::ProtestoListadoJornada(azar, kDiaJornada.addDays(-7), kDiaJornada.addDays(7), cn);
                });
        } else if (cheques < 9 && !a.familiasPropias()) {
            cuponesCajaJornada(a, puesto, azar, cn, rutApoderadoJornada(eligeFamilia()));
        } else if (dado < 60 || propias.empty()) {
            // Dealt before the turn, so that a turn run again after losing to another desk pays what it was dealt.
            const std::optional<kalmeo::test::ReciboRepartido> carta =
                reparto ? std::optional<kalmeo::test::ReciboRepartido>(reparto->recibo()) : std::nullopt;
            puesto.opera("boleta", [&] {
                const Carga c = carga();
                LibroBoleta l;
                l.filas = c.filas;
                l.seleccion = SeleccionCaja::De(c.filas);
                const int meses = carta ? carta->meses : 1 + static_cast<int>(azar.bounded(3));
                int marcadas = 0;
                // The months in order, up to the first that has nothing to pay: a fee a withdrawal
                // left at 0 with its credit shows a balance below 0, which no cashier ticks.
                for (int i = 0; i < static_cast<int>(c.filas.size()) && marcadas < meses; ++i)
                    if (l.seleccion.seleccionable[static_cast<size_t>(i)]) {
                        if (c.filas[static_cast<size_t>(i)].aPagar <= Pesos())
                            break;
                        MarcaDetalles(l.seleccion, i);
                        ++marcadas;
                    }
                if (l.seleccion.vacia()) {
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nada que pagar")));
                    return false;
                }
                const TotalesCaja tot = CalculaTotales(c.filas, l.seleccion);
                l.textoFolio = QString::number(++siguienteFolio);
                l.fecha = kDiaJornada;
                // Now and then the family pays with a cheque, taken in and linked after the booking.
                const bool conCheque = carta ? carta->conCheque
                                             : esPrimera("ingreso_cheque") || esPrimera("ingreso_dos_cheques") ||
                                                   esPrimera("protesto_uno_de_dos") || azar.bounded(4) == 0;
                l.formaPago1 = conCheque ? 1 : 0;
                l.textoMonto1 = QString::number(tot.aPagar.valor());
                l.runApo = c.rutApo;
                l.runAlu = c.runAlu;
                l.colegio = colegioJornada;
                l.agno = kAnnoLibro;
                l.aPagar = tot.aPagar;
                if (auto falla = ValidaMontosLibro(l, PerfilReciboElectronica())) {
                    kalmeo::platform::dialogs().message(falla->mensaje);
                    return false;
                }
                if (auto advertencia = AdvertenciaTipoPago(l, PerfilReciboElectronica(), cn))
                    kalmeo::platform::dialogs().message(*advertencia);
                if (auto mes = ValidaMesTrabajo(l.fecha, cn)) {
                    kalmeo::platform::dialogs().message(*mes);
                    return false;
                }
                const ResultadoLibro r = AgregaAlLibro(l, PerfilReciboElectronica(), contabilidad, ajustes, cn);
                if (r.rechazo) {
                    kalmeo::platform::dialogs().message(*r.rechazo);
                    return false;
                }
                for (const MessageRequest& m : r.avisos.mensajes)
                    kalmeo::platform::dialogs().message(m);
                propias.push_back({siguienteFolio, r.folioBlta, c.runAlu, c.rutApo, false});
                std::printf("S|%s|%lld|%lld\n", qPrintable(colegioJornada), static_cast<long long>(siguienteFolio),
                            static_cast<long long>(tot.aPagar.valor()));
                if (conCheque) {
                    pendienteCheque = propias.back();
                    pendienteDosCheques = carta ? carta->dosCheques
                                                : !esPrimera("ingreso_cheque") &&
                                                      (esPrimera("ingreso_dos_cheques") || esPrimera("protesto_uno_de_dos") ||
                                                       azarDosCheques.bounded(3) == 0);
                }
                // The throughput run's receipts as paid (months, how, amount): the mix each run prints.
                if (carta)
                    std::printf("B|%d|%s|%lld\n", marcadas,
                                !conCheque ? "efectivo" : pendienteDosCheques ? "dos_cheques" : "cheque",
                                static_cast<long long>(tot.aPagar.valor()));
                return true;
            });
            if (pendienteCheque.folio != 0 && std::exchange(pendienteDosCheques, false)) {
                // Two cheques, the first a little over half the receipt: a month is paid by both. Now
                // and then the bank returns one of them (tests/jornada/cheques_jornada.h).
                const BoletaPropia b = pendienteCheque;
                pendienteCheque = {};
                bool ingresados = false;
                puesto.opera("ingreso_dos_cheques", [&] {
                    const qint64 total =
                        cn.scalar(QStringLiteral("SELECT monto_blta FROM fnza_boletas WHERE folio_blta = ?"), {b.folioBlta})
                            .toLongLong();
                    const qint64 primera = std::min(total - 1, total / 2 + 1000);
                    ingresados = primera > 0 && ingresaChequeJornada(b, ++siguienteCheque, a.indice, cn, primera) &&
                                 ingresaChequeJornada(b, ++siguienteCheque, a.indice, cn, total - primera);
                    return ingresados;
                });
                if (ingresados && !a.familiasPropias() && (esPrimera("protesto_uno_de_dos") || azarDosCheques.bounded(3) == 0))
                    puesto.opera("protesto_uno_de_dos", [&] {
                        return kalmeo::test::ProtestoUnoDeDosJornada(azarDosCheques, b.folioBlta, kDiaJornada.addDays(-7),
                                                                      kDiaJornada.addDays(7), cn);
                    });
            }
            if (pendienteCheque.folio != 0) {
                const BoletaPropia b = pendienteCheque;
                pendienteCheque = {};
                puesto.opera("ingreso_cheque", [&] {
                    return ingresaChequeJornada(b, ++siguienteCheque, a.indice, cn);
                });
            }
        } else if (dado < 68 && dado >= 66) {
            // The receipt editing window: the payment form of one of the desk's receipts, then its
            // date (in the campus and, through the stand-in, in accounting), as found by its folio.
            const BoletaPropia& b = propias[azar.bounded(static_cast<int>(propias.size()))];
            puesto.opera("edicion_boleta", [&] {
                const QString folio = QString::number(b.folio);
                const ResultadoEdicion forma = CambiaFormaPago(folio, QStringLiteral("Transferencia"), cn);
                kalmeo::platform::dialogs().message(forma.mensaje);
                if (!forma.guardado)
                    return false;
                const BusquedaBoleta encontrada = BuscaBoletaEdicion(folio, cn);
                if (encontrada.rechazo) {
                    kalmeo::platform::dialogs().message(*encontrada.rechazo);
                    return false;
                }
                AjustesCaja ajustesEdicion = ajustes;
                ajustesEdicion.basesContables = {ajustesEdicion.baseContableCorporacion, ajustesEdicion.baseContableTolvena};
                const ResultadoEdicion fecha =
                    CambiaFechaBoletaEditada(encontrada.boleta, kDiaJornada, contabilidad, ajustesEdicion, cn);
                kalmeo::platform::dialogs().message(fecha.mensaje);
                return fecha.guardado;
            });
        } else if (dado < 70) {
            auto k = static_cast<size_t>(azar.bounded(static_cast<int>(propias.size())));
            if (primera) {  // the first run's receipt: one annulled to release, or one to annul
                const bool libera = std::strcmp(primera->tipo, "liberacion_folios") == 0;
                k = static_cast<size_t>(std::find_if(propias.begin(), propias.end(), [libera](const BoletaPropia& b) {
                                            return libera ? b.anulada : !b.anulada && !b.conNota;
                                        }) -
                                        propias.begin());
            }
            if (propias[k].anulada) {
                // The folio release window on an annulled receipt of the desk's: its folio counts as
                // used no more, so the run is told (with the movements the receipt had) before it
                // looks for what was reported booked.
                const BoletaPropia b = propias[k];
                bool liberada = false;
                puesto.opera("liberacion_folios", [&] {
                    const auto movimientos = cn.query(
                        QStringLiteral("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_blta = ? ORDER BY folio_mvto"),
                        {b.folioBlta});
                    const ResultadoLiberacionFolios r = LiberaFolios(QString::number(b.folio), QString::number(b.folio), cn);
                    kalmeo::platform::dialogs().message(r.mensaje);
                    liberada = r.liberados;
                    if (liberada) {
                        QStringList folios;
                        for (qsizetype i = 0; i < movimientos.recordCount(); ++i)
                            folios << movimientos.at(i, 0).toString();
                        std::printf("L|%s|%lld|%s\n", qPrintable(colegioJornada), static_cast<long long>(b.folio),
                                    qPrintable(folios.join(QLatin1Char(','))));
                    }
                    return liberada;
                });
                if (liberada)
                    propias.erase(propias.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                BoletaPropia& b = propias[k];
                puesto.opera("anulacion", [&] {
                    // As the annulment window: the folio of the campus, its audit and log rows; after a
                    // credit note it takes back what the note left.
                    const ResultadoFolio r =
                        AnulaFolio({b.folio, colegioJornada, QStringLiteral("dete"), kDiaJornada, QStringLiteral("SI")}, cn);
                    for (const MessageRequest& m : r.mensajes)
                        kalmeo::platform::dialogs().message(m);
                    const bool hecha = r.escrito;
                    b.anulada = hecha;
                    return hecha;
                });
            }
        } else if (dado < 77) {
            BoletaPropia& b = propias[azar.bounded(static_cast<int>(propias.size()))];
            puesto.opera("mover_pago", [&] {
                // As the move window: the student's details, a paid source among those the receipt
                // pays and a target not paid, each marked as loaded.
                const auto filas = DetallesMover(b.runAlu, kAnnoLibro, colegioJornada, cn);
                const auto pagadas = cn.query(QStringLiteral("SELECT DISTINCT folio_dtll FROM fnza_dtll_mvto "
                                                             "WHERE folio_blta = ?"),
                                              {b.folioBlta});
                std::set<Folio> deLaBoleta;
                for (qsizetype i = 0; i < pagadas.recordCount(); ++i)
                    deLaBoleta.insert(pagadas.at(i, 0).toLongLong());
                std::vector<const FilaMover*> origenes, destinos;
                for (const FilaMover& f : filas) {
                    if (DetallePagadoMover(f.estado)) {
                        if (deLaBoleta.count(f.folio) && !BoletasOrigen(f.folio, cn).empty())
                            origenes.push_back(&f);
                    } else if (!kalmeo::data::EstadoCongelado(f.estado)) {
                        destinos.push_back(&f);
                    }
                }
                if (b.anulada || b.conNota || origenes.empty() || destinos.empty()) {
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nada que mover")));
                    return false;
                }
                const FilaMover& o = *origenes[azar.bounded(static_cast<int>(origenes.size()))];
                const FilaMover& d = *destinos[azar.bounded(static_cast<int>(destinos.size()))];
                MovimientoPago m{o.folio, d.folio, b.runAlu, b.rutApo, o.nombreMes, d.nombreMes,
                                 QString::number(kAnnoLibro)};
                m.abonoDestino = d.abonado;
                const ResultadoCorreccion r = MuevePago(m, cn);
                if (r.rechazo)
                    kalmeo::platform::dialogs().message(*r.rechazo);
                for (const MessageRequest& mensaje : r.avisos.mensajes)
                    kalmeo::platform::dialogs().message(mensaje);
                return r.hecho;
            });
        } else if (dado < 84) {
            puesto.opera("recalcular_mensualidad", [&] {
                const Carga c = carga();
                const ResultadoCorreccion r = RecalculaMensualidad(c.rutApo, kAnnoLibro, cn);
                if (r.rechazo)
                    kalmeo::platform::dialogs().message(*r.rechazo);
                for (const MessageRequest& m : r.avisos.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.hecho;
            });
        } else if (dado < 89 && azar.bounded(6) == 0) {
            puesto.opera("cambio_becas", [&] { return kalmeo::test::CambioBecasJornada(azar, kAnnoLibro, kBecadosCambioJornada, cn); });
        } else if (dado < 89 && azar.bounded(4) == 0) {
            puesto.opera("becas100", [&] { return kalmeo::test::Becas100Jornada(azar, kAnnoLibro, siguienteFolioBeca, cn); });
        } else if (dado < 89 && azar.bounded(3) == 0) {
            // The holders report's rebuild of the year (tests/jornada/becados_jornada.h).
            puesto.opera("becados", [&] { return kalmeo::test::BecadosJornada(azar, kAnnoLibro, cn); });
        } else if (dado < 89) {
            puesto.opera("boleta_masiva", [&] {
                return boletaMasivaJornada(rutApoderadoJornada(eligeFamilia()), 3 + static_cast<int>(azar.bounded(10)), cn);
            });
        } else if (dado < 90) {
            puesto.opera("boleta_masiva_2004", [&] {
                return kalmeo::test::BoletaMasiva2004Jornada(azar, familias2004Jornada(a.tamano), siguienteFolio2004,
                                                             colegioJornada, cn);
            });
        } else if (dado < 92) {
            puesto.opera("caja_2004", [&] {
                return kalmeo::test::Caja2004Jornada(azar, familias2004Jornada(a.tamano), siguienteFolio2004, cn);
            });
        } else if (dado < 96 && colegioJornada == kColegioVariante) {
            // The UF conversion of a paying family, as the download runs it before matching.
            puesto.opera("cuotas_uf", [&] {
                const ResultadoCuotasUF r = ActualizaCuotasUF(rutApoderadoJornada(eligeFamilia()), kDiaJornada, kAnnoLibro, cn);
                if (r.sinValorUF)
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin valor UF")));
                for (const MessageRequest& m : r.mensajes())
                    kalmeo::platform::dialogs().message(m);
                return !r.sinValorUF;
            });
        } else if (dado < 99 && !propias.empty()) {
            // A line goes on any receipt of the desk's; the rest work on a guardian who has notes.
            const char* tipo = tipoNotaJornada(static_cast<int>(azar.bounded(100)));
            std::vector<BoletaPropia*> candidatas;
            for (BoletaPropia& x : propias)
                if (!x.anulada && (x.conNota || tipo == std::string("ntcr_linea")))
                    candidatas.push_back(&x);
            if (candidatas.empty()) {
                puesto.opera("busqueda_y_plan", [&] { return !carga().rutApo.isEmpty(); });
            } else {
                BoletaPropia& b = *candidatas[azar.bounded(static_cast<int>(candidatas.size()))];
                puesto.opera(tipo, [&] { return notaCreditoJornada(b, tipo, azar, siguienteFolioNota, cn); });
            }
        } else {
            puesto.opera("busqueda_y_plan", [&] { return !carga().rutApo.isEmpty(); });
        }
        if (a.pausa > 0)
            QThread::msleep(static_cast<unsigned long>(a.pausa / 2 + azar.bounded(a.pausa + 1)));
    } catch (const kalmeo::platform::DbError& e) {
        puesto.trasCaida(e);
    }
}

// --- Secretaries ----------------------------------------------------------------------------------

// The teachers' course, whose final record and validation the secretaries run as they type grades.
const kalmeo::students::CursoActa kCursoActaJornada{"110", "1", "A", "2026"};
const int kAsignaturasProfesores[] = {1, 2, 3};  // cod_asi of the teachers' subjects

// The final record of the course built as its window builds it: on two connections of its own,
// the live tables read on one and the record written on the other.
bool actaJornada(const ArgsEstacion& a, Connection& cn)
{
    using namespace kalmeo::students;
    Connection lectura, escritura;
    // The window's own two connections, opened as it opens them.
    AbreConexionActa(lectura, kalmeo::test::mariadbConnectionString(kalmeo::test::testServer(), a.base));
    AbreConexionActa(escritura, kalmeo::test::mariadbConnectionString(kalmeo::test::testServer(), a.base));
    const ResultadoActa r = GeneraActaCurso({kCursoActaJornada, {}, {}}, LeeAjustesActa(cn), lectura, escritura);
    if (r.fin == ResultadoActa::Fin::FaltaInformacion)
        kalmeo::platform::dialogs().message(avisoJornada(MensajeFaltaInformacion()));
    if (r.fin == ResultadoActa::Fin::PorRevisar)
        kalmeo::platform::dialogs().message(avisoJornada(r.mensaje));
    return r.fin == ResultadoActa::Fin::Construida;
}

// The course validation as its window saves it: the subjects with grades loaded, one of those no
// teacher types in marked "NO" now and then (`marcaNo`: this time), the rest kept. Prints each
// subject marked "NO".
bool validaCursoJornada(QRandomGenerator& azar, Connection& cn, bool marcaNo = false)
{
    using namespace kalmeo::students;
    const CursoValidacion curso{kCursoActaJornada.codEns, kCursoActaJornada.numGra.toInt(), kCursoActaJornada.letra,
                                kCursoActaJornada.agno.toInt()};
    const InfoCursoValidacion info = CargaAsignaturas(curso, cn);
    std::vector<AsignaturaValidacion> asignaturas = info.asignaturas;
    std::vector<size_t> ajenas;
    for (size_t i = 0; i < asignaturas.size(); ++i) {
        asignaturas[i].aprobada = QStringLiteral("SI");
        if (std::find(std::begin(kAsignaturasProfesores), std::end(kAsignaturasProfesores), asignaturas[i].codAsi) ==
            std::end(kAsignaturasProfesores))
            ajenas.push_back(i);
    }
    if (!ajenas.empty() && (marcaNo || azar.bounded(2) == 0))
        asignaturas[ajenas[azar.bounded(static_cast<int>(ajenas.size()))]].aprobada = QStringLiteral("NO");
    const ResultadoValidacion r = ValidaCurso(curso, asignaturas, info.profesorJefe, cn);
    kalmeo::platform::dialogs().message(avisoJornada(r.mensaje));
    for (const AsignaturaValidacion& x : asignaturas)
        if (x.aprobada == QLatin1String("NO"))
            std::printf("V|%s|%s|%d\n", qPrintable(colegioJornada), qPrintable(x.codSec), x.codAsi);
    return true;
}

// The promotion run of the validated course's grade as its window saves it: the review's proposals,
// a situation or observation now and then changed by hand. Prints each student the save reported
// written, with the moment after its commit.
bool promocionJornada(QRandomGenerator& azar, Connection& cn, bool aMano = true)
{
    using namespace kalmeo::students;
    const TiposEnsenanza tipos = LeeTiposEnsenanza(cn);
    const QString codDes = tipos.codDes.value(tipos.codigos.indexOf(kCursoActaJornada.codEns));
    const Revision r = RevisaPromocion({kCursoActaJornada.codEns, codDes, {kCursoActaJornada.numGra}, kCursoActaJornada.agno}, cn);
    if (r.filas.empty()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Ningún curso validado que promover")));
        return false;
    }
    const TablasPromocion tablas = LeeTablasPromocion(cn);
    std::vector<FilaGrabar> filas;
    for (const FilaRevision& f : r.filas) {
        if (f.letCur != kCursoActaJornada.letra)
            continue;
        FilaGrabar g{f.run, f.nombre, f.curso, f.situacion.isEmpty() ? f.guardado.codSit : f.situacion,
                     f.guardado.codObsFin, f.criterio.isEmpty() ? f.guardado.codCrit : f.criterio, f.guardado,
                     f.promedios, f.asistencia};
        if (aMano && azar.bounded(4) == 0 && !tablas.situaciones.empty())
            g.codSit = tablas.situaciones[azar.bounded(static_cast<int>(tablas.situaciones.size()))].codigo;
        if (aMano && azar.bounded(4) == 0 && !tablas.observaciones.empty())
            g.codObsFin = tablas.observaciones[azar.bounded(static_cast<int>(tablas.observaciones.size()))].codigo;
        filas.push_back(g);
    }
    const ResultadoGrabacion g = GrabaPromocion(filas, kCursoActaJornada.agno.toInt(), cn);
    const qint64 instante = QDateTime::currentMSecsSinceEpoch();
    if (!g.mensaje.isEmpty())
        kalmeo::platform::dialogs().message(avisoJornada(g.mensaje));
    if (!g.avisoProximo.isEmpty())
        kalmeo::platform::dialogs().message(avisoJornada(g.avisoProximo));
    if (!g.grabado)
        return false;
    for (const FilaGrabar& f : filas)
        std::printf("P|%lld|%s|%s|%s|%s|%s\n", static_cast<long long>(instante), qPrintable(colegioJornada),
                    qPrintable(f.run), qPrintable(f.codSit), qPrintable(f.codObsFin), qPrintable(f.codCrit));
    return true;
}

bool retiroJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::students;
    const int i = static_cast<int>(azar.bounded(a.tamano.alumnos));
    const QString run = runAlumnoJornada(i);
    const QString apellido = QStringLiteral("APELLIDO%1").arg(i % 997);
    const auto delAlumno = [&run](const std::vector<AlumnoRetiro>& filas) -> std::optional<AlumnoRetiro> {
        for (const AlumnoRetiro& f : filas)
            if (f.ciAlu == run)
                return f;
        return std::nullopt;
    };
    ResultadoRetiro r;
    if (const auto activo = delAlumno(BuscaAlumnosDelColegio(apellido, kAnnoLibro, cn))) {
        const SolicitudRetiro s{*activo, kAnnoLibro, kDiaJornada.addDays(azar.bounded(60)), QStringLiteral("CAMBIO DE CIUDAD"),
                                QStringLiteral("OTRO COLEGIO")};
        if (const auto rechazo = RevisaRetiro(s, LeeFichaRetiro(*activo, kAnnoLibro, cn), cn)) {
            kalmeo::platform::dialogs().message(rechazo->mensaje);
            return false;
        }
        r = RetiraAlumno(s, cn);
    } else if (const auto retirado = delAlumno(BuscaAlumnosRetirados(apellido, kAnnoLibro, cn))) {
        r = AnulaRetiro(*retirado, kAnnoLibro, retirado->fecRetiro, cn);
    } else {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Alumno no listado")));
        return false;
    }
    for (const MessageRequest& m : r.mensajes)
        kalmeo::platform::dialogs().message(m);
    return r.fin == ResultadoRetiro::Fin::Hecho;
}

// A correction of one of the correction's own students to a RUN of this workstation's, never one a
// student had, as "Iniciar Correción" runs it after the pick; two secretaries may pick one student
// at once. Old and new RUN
// reported once committed.
bool correccionRunJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn, bool deCalificado = false)
{
    using namespace kalmeo::academic;
    // Half the time a student of 1º A, whose grades the teachers are saving meanwhile.
    const bool calificado = deCalificado || azar.bounded(2) == 0;
    const int agno = calificado ? kAnnoLibro : kAnnoLibro - 1;
    const QString apellido =
        calificado ? kalmeo::test::ApellidoAlumnoCalificado("110", 1, "A", kAnnoLibro, azar.generate(), cn)
                   : apellidoCorreccionJornada(static_cast<int>(azar.bounded(kAlumnosCorreccion)));
    const auto lista = BuscaAlumnos(apellido, AlcanceBusqueda::ConCurso, agno, cn);
    if (lista.empty() || !CursoDelAlumno(lista.front().ciAlu, agno, AlcanceBusqueda::ConCurso, cn).encontrado) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Alumno no listado")));
        return false;
    }
    const QString actual = lista.front().ciAlu;
    static int serie = 0;
    const QString cuerpo = QString::number(60000000 + (a.tanda % 10) * 1000000 + a.indice * 10000 + ++serie);
    const NuevoRut nuevo = ArmaNuevoRut(cuerpo, kalmeo::common::DigitoVerificador(cuerpo));
    const TablasRun tablas = TablasPresentes(cn);
    const ResultadoCorreccionRun r = CorrigeRunAlumno(actual, nuevo.rut, tablas, cn);
    if (r.estado == ResultadoCorreccionRun::Estado::SinRutActual) {
        kalmeo::platform::dialogs().message(avisoJornada(MensajeSinRutActual(actual)));
        return false;
    }
    if (r.estado == ResultadoCorreccionRun::Estado::RutExiste) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Rut existe en la Base de datos")));
        return false;
    }
    std::printf("U|%s|%s|%s\n", qPrintable(colegioJornada), qPrintable(actual), qPrintable(nuevo.rut));
    return true;
}

// An exemption of a student of 1º A in one of the course's subjects, saved as "exim" saves it
// (another secretary may save the same one meanwhile); the reason reported once stored.
bool exencionJornada(QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::academic;
    const kalmeo::platform::RecordSet alumnos =
        cn.query(QStringLiteral("SELECT ci_alu FROM alu_x_cur WHERE agno = 2026 AND cod_ens = '110' AND num_gra = 1 "
                                "AND let_cur = 'A' AND activo_alu = 'SI' ORDER BY ci_alu"));
    if (alumnos.recordCount() == 0) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Curso sin alumnos")));
        return false;
    }
    Exencion e;
    e.ciAlu = alumnos.at(azar.bounded(static_cast<int>(alumnos.recordCount())), 0).toString();
    const CursoCorreccion curso = CursoDelAlumno(e.ciAlu, 2026, AlcanceBusqueda::DelAgno, cn);
    const std::vector<AsignaturaExencion> asignaturas = AsignaturasExencion(curso, 2026, cn);
    if (asignaturas.empty()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Curso sin asignaturas")));
        return false;
    }
    e.agno = QStringLiteral("2026");
    e.conAsignatura = true;
    e.codAsi = asignaturas[azar.bounded(static_cast<int>(asignaturas.size()))].codAsi;
    e.razon = QStringLiteral("MOTIVO JORNADA %1").arg(azar.bounded(5));
    if (const ValidacionExencion v = ValidaExencion(e); !v.mensaje.isEmpty()) {
        kalmeo::platform::dialogs().message(avisoJornada(v.mensaje));
        return false;
    }
    if (const QString rechazo = GuardaExencionAlumno(e, cn); !rechazo.isEmpty())
        return kalmeo::platform::dialogs().message(avisoJornada(rechazo)), false;
    std::printf("I|%s|%s|%d|%s\n", qPrintable(colegioJornada), qPrintable(e.ciAlu), e.codAsi, qPrintable(e.razon));
    return true;
}

// An accepted applicant's result typed again as the results window saves it (still accepted, so
// that the enrolments go on).
bool resultadoJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::students;
    const QString run = runPostulanteJornada(static_cast<int>(azar.bounded(a.tamano.postulantes)));
    const auto leido = LeeResultadoPostulante(run, cn);
    if (!leido) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin postulación")));
        return false;
    }
    GuardadoResultado g;
    g.ciAlu = run;
    g.fechaPostulacion = leido->fechaPostulacion;
    g.notaCargada = leido->resultado;
    g.situacionCargada = leido->situacion;
    g.nota = 40 + static_cast<int>(azar.bounded(31));
    g.situacion = QStringLiteral("A");
    g.nombre = QStringLiteral("POSTULANTE MATERNO NOMBRE");
    g.curso = leido->curso;
    const FinGuardado fin = GuardaResultadoPostulante(g, cn);
    if (fin != FinGuardado::Guardado)
        kalmeo::platform::dialogs().message(avisoJornada(MensajeGuardadoFallido(fin, g.nombre).text));
    return fin == FinGuardado::Guardado;
}

// A level of next year's accepted applicants in the mass grid, one row's score typed and stored.
bool grillaResultadosJornada(QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::students;
    CriteriosMasivo c;
    c.anno = kAnnoMatricula;
    c.codEns = QStringLiteral("110");
    c.niveles = {QString::number(1 + azar.bounded(8))};
    c.codJor = QStringLiteral("1");
    c.filtro = FiltroSituacion::Aceptados;
    const std::vector<FilaMasivo> filas = Llenagrillapos(c, cn);
    if (filas.empty()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nadie en el nivel")));
        return false;
    }
    const FilaMasivo& f = filas[azar.bounded(static_cast<int>(filas.size()))];
    const QString tecleada = QString::number(4 + azar.bounded(4)) + QString::number(azar.bounded(10));
    const auto confirmada = ConfirmaNota(tecleada.left(1) == QLatin1String("7") ? QStringLiteral("70") : tecleada);
    const FinGuardado fin = Grabasituacion(f, NotaDeCelda(confirmada->nota), QStringLiteral("A"), cn);
    if (fin != FinGuardado::Guardado)
        kalmeo::platform::dialogs().message(avisoJornada(MensajeGuardadoFallido(fin, f.apePat).text));
    return fin == FinGuardado::Guardado;
}

// A current student re-enrolled for the next year (or, now and then, his next-year enrolment
// removed) as the re-enrolment window of the campus saves him, after its questions.
bool reinscripcionJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::students;
    const QString run = runAlumnoJornada(static_cast<int>(azar.bounded(a.tamano.alumnos)));
    const std::vector<FilaReinscripcion> filas = FilasPorAlumnoReins(run, kAnnoLibro, cn);
    if (filas.empty()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin matrícula que reinscribir")));
        return false;
    }
    SolicitudReinscripcion s;
    s.ciAlu = run;
    s.agno = kAnnoLibro;
    s.codEns = filas.front().codEns;
    s.numGra = filas.front().numGra;
    s.codJor = filas.front().codJor;
    s.rutApo = filas.front().rutApo;
    s.matricular = s.cargos = azar.bounded(6) != 0;
    s.fechaPanel = kDiaJornada;
    s.pago = 1;
    s.beca = 0;
    const bool variante = colegioJornada == kColegioVariante;
    if (variante) {
        s.formaPago = QStringLiteral("Efectivo");
        s.tpMensualidad = QStringLiteral("Cuponera");
        s.valorMatricula = QStringLiteral("307.000");
        const std::vector<DescuentoReins> catalogo = DescuentosReinscripcion(cn);
        if (!catalogo.empty() && azar.bounded(2) == 0)
            s.descuentos.push_back(catalogo[azar.bounded(static_cast<int>(catalogo.size()))].id);
    }
    AseguraVinculoProximo(run, kAnnoLibro, cn);
    const EstadoReinscripcion visto = LeeEstadoReinscripcion(run, kAnnoMatricula, cn);
    const ResultadoReinscripcion r =
        variante ? GuardaReinscripcionCampus(s, visto, cn) : GuardaReinscripcion(s, visto, cn);
    for (const MessageRequest& m : r.mensajes)
        kalmeo::platform::dialogs().message(m);
    if (r.fin == ResultadoReinscripcion::Fin::SinCambios)
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nada que guardar")));
    return r.fin == ResultadoReinscripcion::Fin::Guardado || r.fin == ResultadoReinscripcion::Fin::Eliminado;
}

// A student's next-year state, as the reservation panel opens and saves it.
bool reservaJornada(int i, const QString& estado, Connection& cn)
{
    using namespace kalmeo::students;
    FilaReserva f;
    f.ciAlu = runAlumnoJornada(i);
    f.nombre = f.ciAlu;
    f.fecMat = QDate(2026, 1, 10);
    const PanelReserva panel = AbrePanelReserva(f.ciAlu, QStringLiteral("N"), QStringLiteral("#ADM#"), kAnnoLibro, cn);
    for (const MessageRequest& m : panel.mensajes)
        kalmeo::platform::dialogs().message(m);
    if (!panel.abre)
        return false;
    const ResultadoReserva r =
        GuardaReserva({f, QStringLiteral("110"), 1 + i % 8, kAnnoLibro, estado, QStringLiteral("jornada")}, cn);
    for (const MessageRequest& m : r.mensajes)
        kalmeo::platform::dialogs().message(m);
    return r.grabado;
}

// The mass re-enrolment of the reserved students, as its window runs it once the deadline allows:
// another workstation's run is told and left alone; the students it could not enrol are listed.
bool masivaJornada(Connection& cn)
{
    using namespace kalmeo::students;
    if (const auto plazo = RevisaPlazoMasivo(kAnnoLibro, kDiaJornada, cn)) {
        kalmeo::platform::dialogs().message(avisoJornada(*plazo));
        return false;
    }
    const ResultadoMasivo r = CorreMatriculaMasiva(SeleccionMasiva::ConReservas, kAnnoLibro, {}, cn);
    if (r.corridaEnCurso) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Otro equipo está ejecutando el proceso")));
        return false;
    }
    for (const FallaMasiva& f : r.fallidos)
        kalmeo::platform::dialogs().message(avisoJornada(f.ciAlu + QStringLiteral(": ") + f.motivo));
    return r.fallidos.empty();
}

// A guardian's RUT changed to a new one of this workstation's own, as the RUT-change window saves it
// (families past the first forty, which the guardian changes hand students to, so that no other
// operation brings the old RUT back on purpose).
bool cambioRutJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::students;
    const int familias = std::max(41, (a.tamano.alumnos + 1) / 2);
    const QString viejo = rutApoderadoJornada(40 + static_cast<int>(azar.bounded(familias - 40)));
    static int serie = 0;
    const QString cuerpo = QString::number(70000000 + (a.tanda % 10) * 1000000 + a.indice * 10000 + ++serie);
    const QString nuevo = RutNuevoApoderado(cuerpo, kalmeo::common::DigitoVerificador(cuerpo));
    const ResultadoCambioRut r = CambiaRutApoderado(viejo, nuevo, false, cn);
    if (r.fin != ResultadoCambioRut::Fin::Hecho) {
        kalmeo::platform::dialogs().message(avisoJornada(r.mensaje()));
        return false;
    }
    return true;
}

// A family's contract of this year as the printing window prints it (the campus's own window and
// worker at the variant, which the campus dispatch registers): its checks and their messages, then
// the contract, the course questions answered as proposed.
bool contratoJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::finance;
    const bool variante = colegioJornada == kColegioVariante;
    if (variante)
        RegistraContratoCampus();
    const PerfilImpresionContrato perfil = variante ? PerfilImpresionContratoCampus() : PerfilImpresionContrato();
    const int familias = std::max(1, (a.tamano.alumnos + 1) / 2);
    const PedidoContrato p{rutApoderadoJornada(static_cast<int>(azar.bounded(familias))), QStringLiteral("APELLIDO OTRO NOMBRE"),
                           QString::number(kAnnoLibro), QStringLiteral("A"), colegioJornada};
    const ResultadoImpresion revision = perfil.revisa(p, cn);
    for (const MessageRequest& m : revision.avisos)
        kalmeo::platform::dialogs().message(m);
    if (!revision.procede)
        return false;
    const auto r = perfil.imprime(
        p, [](const kalmeo::platform::InputRequest& q) { return std::optional<QString>(q.preset); }, cn);
    if (!r)
        return false;
    for (const MessageRequest& m : r->avisos)
        kalmeo::platform::dialogs().message(m);
    // The window shows nothing when the checks counted a student the contract leaves out (one
    // withdrawn meanwhile): the table names it.
    if (!r->generado && r->avisos.empty())
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Contrato sin alumnos que contar")));
    return r->generado;
}

// A grade of the promoted course corrected after its promotion was saved (Teachers, below).
bool notaTrasPromocionJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn);

void secretaria(const ArgsEstacion& a, Connection& cn, Puesto& puesto, QRandomGenerator& azar, const QElapsedTimer& reloj)
{
    using namespace kalmeo::students;
    kalmeo::students::EntornoMatricula entorno;
    entorno.hoy = kDiaJornada;
    const Dialogo dialogo = [](const MessageRequest& m) { return kalmeo::platform::dialogs().message(m); };
    // Half way through the day each secretary corrects the RUN of a student the teachers grade, so
    // that a short day meets the grade saves with a correction too (the campus's first, among its
    // first runs below).
    bool corrigeAMitad = !primeraDelColegio(a);
    // The treasury at each campus (its first secretary) sends the agency March's debtors among the
    // day's first runs, April's half way through, and March's withdrawals two thirds in; the day's
    // last withdrawal file comes once every desk has stopped (revisaCorrida).
    const QString carpetaCobranza = carpetaJornada() + QStringLiteral("/cobranza_%1").arg(a.base);
    const auto registros = [&] {
        // A register launched: the year's levels and the parents' names prepared, and the report
        // window's closing repair of the placements' enrolment dates.
        kalmeo::students::PreparaRegistros(kAnnoLibro, cn);
        kalmeo::students::ReparaFechasCursos(cn);
        return true;
    };
    // A student listed as blocked by the admission system, or the listed row changed, as the SAE
    // window saves it.
    const auto sae = [&] {
        const QString cuerpo = runAlumnoJornada(static_cast<int>(azar.bounded(a.tamano.alumnos))).section(u'-', 0, 0);
        kalmeo::data::FilaSae f{cuerpo + QLatin1Char('-') + kalmeo::common::DigitoVerificador(cuerpo),
                                QStringLiteral("ALUMNO JORNADA"), QString::number(kAnnoMatricula + azar.bounded(2)),
                                QStringLiteral("1 BASICO")};
        const ResultadoSae r = GrabaSae(f, cn);
        if (r.falla) {
            for (const MessageRequest& m : r.falla->mensajes)
                kalmeo::platform::dialogs().message(m);
            return false;
        }
        kalmeo::platform::dialogs().message(r.aviso);
        return true;
    };
    // A student of this year's J and K courses moved to the other one on a day of the week after
    // the load's (a second move back on one day is refused).
    const auto cambioCurso = [&] {
        const int i = static_cast<int>(azar.bounded(a.tamano.alumnos));
        return kalmeo::test::CambioCursoJornada(runAlumnoJornada(i), QStringLiteral("APELLIDO%1").arg(i % 997),
                                                kAnnoLibro, QStringLiteral("J"), QStringLiteral("K"),
                                                kDiaJornada.addDays(azar.bounded(3)), cn);
    };
    // Now and then the other desk's change lands between the withdrawal's read and its write, which
    // then refuses; mostly the withdrawal goes through.
    const auto retiroCambio = [&](bool cambiaAntes) {
        puesto.opera("retiro_cambio", [&] {
            const int i = static_cast<int>(azar.bounded(a.tamano.alumnos));
            return kalmeo::test::RetiroCambioJornada(runAlumnoJornada(i), QStringLiteral("APELLIDO%1").arg(i % 997),
                                                     kAnnoLibro, QStringLiteral("J"), QStringLiteral("K"),
                                                     kDiaJornada.addDays(3 + azar.bounded(60)),
                                                     kDiaJornada.addDays(azar.bounded(3)), cambiaAntes, cn);
        });
    };
    // The national registry run's repairs of the indicators and its copies of the applicants' flags,
    // over every year, as "Crear Archivos" runs them before its files.
    const auto registroEstudiantes = [&] {
        kalmeo::students::ReparaIndicadoresRech(cn, [](const QString&) {});
        kalmeo::students::CopiaMarcasRech(cn);
        return true;
    };
    // Students without a course placed in J: "Alta" this year, "Agregar" next year.
    const auto colocacion = [&] {
        return kalmeo::test::ColocacionJornada(azar.bounded(2) ? kAnnoLibro : kAnnoMatricula,
                                               1 + static_cast<int>(azar.bounded(8)), QStringLiteral("J"),
                                               kDiaJornada.addDays(azar.bounded(20)), kAnnoLibro, azar, cn);
    };
    // Taking a student out needs one placed: with next year's J courses all empty (the unplaced
    // enrolments are cancelled all day long), the secretary places one first.
    const auto quitaDelCurso = [&] {
        int grado = kalmeo::test::GradoParaQuitarJornada(kAnnoMatricula, QStringLiteral("J"), azar, cn);
        if (grado == 0) {
            grado = 1 + static_cast<int>(azar.bounded(8));
            puesto.opera("colocacion", [&] {
                return kalmeo::test::ColocacionJornada(kAnnoMatricula, grado, QStringLiteral("J"),
                                                       kDiaJornada.addDays(azar.bounded(20)), kAnnoLibro, azar, cn);
            });
        }
        puesto.opera("quita_curso", [&] { return kalmeo::test::QuitaJornada(kAnnoMatricula, grado, QStringLiteral("J"), azar, cn); });
    };
    kalmeo::test::OrdenLibroJornada ordenLibro(a.semilla * 71u + 233u * static_cast<quint32>(a.tanda) +
                                               static_cast<quint32>(a.indice));
    // The campus's first secretary runs each of its kinds early in the day (PrimerasJornada): the
    // openings first, then the rare ones, then the dice's chain's by the dice that choose them; the
    // mass re-enrolment a third of the way into the day and the RUN correction half way, beside the
    // others' work.
    PrimerasJornada primeras;
    if (primeraDelColegio(a)) {
        primeras.agrega(puesto, "cupon00",
                        [&] { return kalmeo::test::Cupon00Jornada(kAnnoMatricula, carpetaCuponesJornada(a), cn); });
        // Once, and refused: the other desk's change lands between the withdrawal's read and its write.
        primeras.agrega("retiro_cambio", [&] { retiroCambio(true); }).intentos = 1;
        primeras.agrega(puesto, "matricula_masiva_cruzada", [&] {
            return kalmeo::test::MasivaCruzadaJornada(kAnnoLibro, kDiaJornada, a.tamano.alumnos, runAlumnoJornada,
                                                      colegioJornada == kColegioVariante, azar, cn);
        });
        primeras.agrega(puesto, "exencion", [&] { return exencionJornada(azar, cn); });
        primeras.agrega(puesto, "registros", registros);
        primeras.agrega(puesto, "valida_curso", [&] { return validaCursoJornada(azar, cn, true); });
        primeras.agrega(puesto, "contrato", [&] { return contratoJornada(a, azar, cn); });
        primeras.agrega(puesto, "cambio_rut_apo", [&] { return cambioRutJornada(a, azar, cn); });
        primeras.agrega(puesto, "reinscripcion", [&] { return reinscripcionJornada(a, azar, cn); });
        primeras.agrega(puesto, "cambio_curso", cambioCurso);
        primeras.agrega(puesto, "sae", sae);
        primeras.agrega(puesto, "promocion", [&] { return promocionJornada(azar, cn); });
        if (a.colegio == kColegioGeneral)  // the promoted course's corrected grade, at one campus
            primeras.agrega(puesto, "nota_tras_promocion", [&] { return notaTrasPromocionJornada(a, azar, cn); });
        primeras.agrega(puesto, "registro_estudiantes", registroEstudiantes);
        primeras.agrega(puesto, "cupon00_banco", [&] { return kalmeo::test::BancoCupon00Jornada(carpetaCuponesJornada(a), cn); });
        primeras.agrega(puesto, "colocacion", colocacion);
        primeras.agrega("quita_curso", quitaDelCurso);
        primeras.agrega(puesto, "orden_libro",
                        [&] { return ordenLibro.opera(kAnnoLibro, QStringLiteral("J"), QStringLiteral("K"), cn); });
        const std::pair<const char*, int> delDado[] = {
            {"matricula", 0},        {"desmatricula", 40}, {"acta_curso", 52},        {"tipo_pago", 62},
            {"descuentos", 70},      {"reserva", 82},      {"cambio_apoderado", 83},  {"retiro", 85},
            {"resultado", 87},       {"grilla_resultados", 89}, {"edicion_cuota", 97}};
        for (const auto& [tipo, cara] : delDado)
            primeras.agrega(tipo, cara);
        // Two reservations first, one of them in 8th basic (who moves up to secondary), so that the
        // run has students to enrol whatever the dice gave the day.
        primeras.agrega(
            "matricula_masiva",
            [&] {
                for (const int i : {8 * static_cast<int>(azar.bounded(a.tamano.alumnos / 8)) + 7,
                                    static_cast<int>(azar.bounded(a.tamano.alumnos))})
                    puesto.opera("reserva", [&] { return reservaJornada(i, QStringLiteral("S"), cn); });
                puesto.opera("matricula_masiva", [&] { return masivaJornada(cn); });
            },
            [&] { return reloj.elapsed() >= a.segundos * 1000LL / 3; });
        primeras.agrega(
            puesto, "correccion_run", [&] { return correccionRunJornada(a, azar, cn, true); },
            [&] { return reloj.elapsed() >= a.segundos * 500LL; });
        primeras.agrega(puesto, "cobranza",
                        [&] { return kalmeo::test::CobranzaJornada(true, kAnnoLibro, 3, carpetaCobranza, cn); });
        primeras.agrega(
            puesto, "cobranza", [&] { return kalmeo::test::CobranzaJornada(true, kAnnoLibro, 4, carpetaCobranza, cn); },
            [&] { return reloj.elapsed() >= a.segundos * 500LL; });
        primeras.agrega(
            puesto, "cobranza_retiro",
            [&] { return kalmeo::test::CobranzaJornada(false, kAnnoLibro, 3, carpetaCobranza, cn); },
            [&] { return reloj.elapsed() >= a.segundos * 2000LL / 3; });
    }
    while (reloj.elapsed() < a.segundos * 1000LL || primeras.prorroga(puesto, reloj, a.segundos)) try {
        int dado = static_cast<int>(azar.bounded(100));
        const PrimerasJornada::Primera* primera = primeras.siguiente(puesto);
        if (primera && primera->turno) {
            primera->turno();
            continue;
        }
        if (primera)  // a first run of the day that the dice below choose: this turn they fall on it
            dado = primera->dados[0];
        // "Subir" or "Bajar" on a student of this year's J or K course of a grade, while the others
        // place students in them and change them over (tests/jornada/orden_libro_jornada.h).
        if (ordenLibro.toca())
            puesto.opera("orden_libro", [&] {
                return ordenLibro.opera(kAnnoLibro, QStringLiteral("J"), QStringLiteral("K"), cn);
            });
        if (!primera && dado >= 85 && dado < 87 && azar.bounded(2) == 0) {
            retiroCambio(azar.bounded(5) == 0);
        } else if (corrigeAMitad && reloj.elapsed() >= a.segundos * 500LL) {
            corrigeAMitad = false;
            puesto.opera("correccion_run", [&] { return correccionRunJornada(a, azar, cn, true); });
        } else if (dado < 40) {
            puesto.opera("matricula", [&] {
                // The secretary takes an applicant of the pending list (registered with a guardian and
                // not yet enrolled), from where the dice fall round to the top; the one the dice name when
                // none is left.
                QString run = runPostulanteJornada(static_cast<int>(azar.bounded(a.tamano.postulantes)));
                const auto pendiente = cn.query(
                    QStringLiteral("SELECT p.ci_alu FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu "
                                   "WHERE p.ci_alu LIKE '5%' AND NOT EXISTS (SELECT 1 FROM matriculas m "
                                   "WHERE m.ci_alu = p.ci_alu AND m.activo_alu = 'SI' AND m.anno_mat = ?) "
                                   "ORDER BY p.ci_alu < ?, p.ci_alu LIMIT 1"),
                    {kAnnoMatricula, run});
                if (pendiente.recordCount() > 0)
                    run = pendiente.at(0, 0).toString();
                const int i = run.mid(1, 7).toInt();
                SolicitudMatricula s;
                s.jornada = QStringLiteral("JORNADA COMPLETA");
                if (colegioJornada == kColegioVariante) {
                    // The variant's window: payment types per concept and the enrolment value.
                    s.variante = VarianteMatricula::Campus;
                    s.tipoPago = QStringLiteral("Debito");
                    s.posTipoPago = 2;
                    s.tpMensualidad = QStringLiteral("Debito");
                    s.valorMatricula = QStringLiteral("150000");
                } else {
                    s.tipoPago = QStringLiteral("Cuponera");
                    s.posTipoPago = 0;
                }
                s.anno = QString::number(kAnnoMatricula);
                s.rut = run.section(u'-', 0, 0);
                s.digito = run.section(u'-', 1);
                s.nombre = QStringLiteral("POSTULANTE MATERNO NOMBRE");
                s.fechaPostulacion = QStringLiteral("01/03/2026");
                s.fechaMatricula = kDiaJornada;
                s.codEns = QStringLiteral("110");
                s.numGra = QString::number(1 + i % 8);
                const ResultadoMatricula r = Matricular(s, cn, dialogo, entorno);
                for (const MessageRequest& m : r.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.fin == ResultadoMatricula::Fin::Matriculado;
            });
        } else if (dado < 52) {
            puesto.opera("desmatricula", [&] {
                const FiltroDesmatricula f{kAnnoMatricula, QStringLiteral("110"),
                                           QString::number(1 + azar.bounded(8)), QStringLiteral("1")};
                const std::vector<FilaDesmatricula> lista = ListaSinCurso(f, cn);
                if (lista.empty()) {
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nadie sin curso en el nivel")));
                    return false;
                }
                const ResultadoDesmatricula r =
                    Desmatricula(f, {lista[azar.bounded(static_cast<int>(lista.size()))]}, cn, kDiaJornada);
                for (const MessageRequest& m : r.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.desmatriculados == 1;
            });
        } else if (dado < 62) {
            puesto.opera("acta_curso", [&] { return actaJornada(a, cn); });
        } else if (dado < 70) {
            // The payment form and scholarship of a student of this year's plans, which rebuilds
            // the family's plan, as the payment-types window saves it.
            const QString run = alumnoParaPlanJornada(azar, a.tamano.alumnos, cn);
            puesto.opera("tipo_pago", [&] {
                using namespace kalmeo::finance;
                const std::vector<FilaAlumnoPago> filas = TraeFilasAlumno(run, kAnnoLibro, cn, true);
                if (filas.empty()) {
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin matrícula")));
                    return false;
                }
                if (!sinPagosJornada(run, cn))
                    return false;
                EdicionTipoPago e;
                e.ciAlu = run;
                e.fecMat = filas.front().fecMat;
                e.annoMat = kAnnoLibro;
                e.forma = azar.bounded(2) ? FormaPagoElegida::Cuponera : FormaPagoElegida::Contado;
                e.beca = azar.bounded(2) ? BecaElegida::Media : BecaElegida::SinBeca;
                e.transferencia = e.forma == FormaPagoElegida::Contado;
                if (const auto falla = ValidaTipoPago(e, kAnnoLibro, cn)) {
                    kalmeo::platform::dialogs().message(*falla);
                    return false;
                }
                const ResultadoTipoPago r = GuardaTipoPago(e, cn);
                for (const MessageRequest& m : r.avisos.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.guardado;
            });
        } else if (dado < 76) {
            // Catalogue discounts and sometimes an incorporation fee on a student's plan, which
            // rewrite the nets and the family's month totals, as the payment-types window saves them.
            const QString run = alumnoParaPlanJornada(azar, a.tamano.alumnos, cn);
            puesto.opera("descuentos", [&] {
                using namespace kalmeo::finance;
                if (!sinPagosJornada(run, cn))
                    return false;
                const std::vector<ItemDescuento> catalogo = CatalogoDescuentos(cn);
                SeleccionDescuentos s;
                s.ciAlu = run;
                s.agno = kAnnoLibro;
                for (const ItemDescuento& d : catalogo)
                    if (azar.bounded(3) == 0)
                        s.descuentos << d.id;
                s.incorporacion = azar.bounded(4) == 0 ? QStringLiteral("250000") : QStringLiteral("NO");
                const Resultado<bool> r = GrabaDescuentos(s, cn);
                for (const MessageRequest& m : r.avisos.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.valor;
            });
        } else if (dado < 79) {
            puesto.opera("valida_curso", [&] { return validaCursoJornada(azar, cn); });
        } else if (dado < 82) {
            puesto.opera("promocion", [&] { return promocionJornada(azar, cn); });
        } else if (dado < 83) {
            // A student's next-year state, as the reservation panel opens and saves it.
            puesto.opera("reserva", [&] {
                const QString estados[] = {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("R")};
                const int i = static_cast<int>(azar.bounded(a.tamano.alumnos));
                return reservaJornada(i, estados[azar.bounded(3)], cn);
            });
        } else if (dado < 84) {
            // A student's guardian of this year handed to one of the first families' guardians, as
            // "Guardar Cambios" saves it: the plan, cheques and bills move with him.
            // Most often a family whose children have nothing paid either (a few tries, as the
            // office would look for one).
            const QString run = alumnoParaPlanJornada(azar, a.tamano.alumnos, cn);
            QString nuevo = rutApoderadoJornada(static_cast<int>(azar.bounded(40)));
            if (azar.bounded(10) != 0) {
                const auto sinPagos = alAzarJornada(
                    azar,
                    QStringLiteral("SELECT x.rut_apo FROM apo_x_alu x LEFT JOIN fnza_detalle_mensualidad d ON "
                                   "d.run_alu = x.ci_alu AND d.agno = x.agno WHERE x.agno = ? AND x.rut_apo BETWEEN ? "
                                   "AND ? GROUP BY x.rut_apo HAVING SUM(COALESCE(d.monto_abono, 0) <> 0) = 0 "
                                   "ORDER BY x.rut_apo"),
                    {kAnnoLibro, rutApoderadoJornada(0), rutApoderadoJornada(39)}, cn);
                if (sinPagos)
                    nuevo = *sinPagos;
            }
            puesto.opera("cambio_apoderado", [&] {
                const auto actual = ApoderadoDelAnno(run, kAnnoLibro, cn);
                if (!actual) {
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Sin apoderado")));
                    return false;
                }
                // The rebuild may grant a sibling exemption: as with the payment types, families with
                // payments in the year are left to the office's judgement.
                QStringList familia{run};
                const auto hijos = cn.query(QStringLiteral("SELECT ci_alu FROM apo_x_alu WHERE rut_apo = ? AND agno = ?"),
                                            {nuevo, kAnnoLibro});
                for (qsizetype k = 0; k < hijos.recordCount(); ++k)
                    familia << hijos.at(k, 0).toString();
                for (const QString& hijo : familia)
                    if (!sinPagosJornada(hijo, cn))
                        return false;
                CambioApoderado c;
                c.ciAlu = run;
                c.nombreAlumno = run;
                c.agno = kAnnoLibro;
                c.rutAnterior = actual->rut;
                c.nombreAnterior = actual->formulario.nombres;
                c.formulario = actual->formulario;
                c.formulario.digitos = nuevo.section(u'-', 0, 0);
                c.formulario.digito = nuevo.section(u'-', 1);
                c.formulario.parentesco = QStringLiteral("Otro");
                const ResultadoCambio r = GuardaCambioApoderado(c, cn);
                for (const MessageRequest& m : r.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.hecho;
            });
        } else if (dado < 85) {
            puesto.opera("sae", sae);
        } else if (dado < 87) {
            // A student of this year withdrawn as the withdrawal frame does it (the plan cut from the
            // month of the date), or, already withdrawn, reinstated.
            puesto.opera("retiro", [&] { return retiroJornada(a, azar, cn); });
        } else if (dado < 89) {
            puesto.opera("resultado", [&] { return resultadoJornada(a, azar, cn); });
        } else if (dado < 90) {
            puesto.opera("grilla_resultados", [&] { return grillaResultadosJornada(azar, cn); });
        } else if (dado < 91 && azar.bounded(3) == 0) {
            puesto.opera("registro_estudiantes", registroEstudiantes);
        } else if (dado < 92 && azar.bounded(2) == 0) {
            cupon00Jornada(a, puesto, azar, cn);
        } else if (dado < 91) {
            puesto.opera("registros", registros);
        } else if (dado == 91) {
            puesto.opera("correccion_run", [&] { return correccionRunJornada(a, azar, cn); });
        } else if (dado == 92) {
            puesto.opera("exencion", [&] { return exencionJornada(azar, cn); });
        } else if (dado == 93) {
            puesto.opera("contrato", [&] { return contratoJornada(a, azar, cn); });
        } else if (dado == 94) {
            puesto.opera("cambio_curso", cambioCurso);
        } else if (dado == 95 && azar.bounded(3) != 0) {
            puesto.opera("colocacion", colocacion);
        } else if (dado == 95) {
            quitaDelCurso();
        } else if (dado == 96 && azar.bounded(3) == 0) {
            if (azar.bounded(2) != 0)
                puesto.opera("cambio_rut_apo", [&] { return cambioRutJornada(a, azar, cn); });
            else
                puesto.opera("matricula_masiva", [&] { return masivaJornada(cn); });
        } else if (dado == 96) {
            puesto.opera("reinscripcion", [&] { return reinscripcionJornada(a, azar, cn); });
        } else {
            puesto.opera("edicion_cuota", [&] {
                using namespace kalmeo::finance;
                const int i = static_cast<int>(azar.bounded(a.tamano.alumnos));
                const QString run = runAlumnoJornada(i);
                // A fee not yet paid: lowering a paid one below its credit is a credit in the
                // family's favour, given on purpose, not the day's ordinary work.
                std::vector<FilaEdicion> filas;
                for (const FilaEdicion& f : DetallesEdicion(run, kAnnoLibro, colegioJornada, cn))
                    if (f.abono.valor() == 0)
                        filas.push_back(f);
                if (filas.empty()) {
                    kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Nada que editar")));
                    return false;
                }
                EdicionDetalle e;
                e.original = filas[azar.bounded(static_cast<int>(filas.size()))];
                const auto texto = [](Pesos p) { return QString::number(p.valor()); };
                e.valor = texto(e.original.total);
                e.hermano = texto(e.original.hermano);
                e.beca = texto(e.original.beca);
                e.convenio = texto(e.original.convenio);
                e.tipoPago = texto(e.original.tipoPago);
                e.ajuste = QString::number(1000 * azar.bounded(6));
                e.motivo = QStringLiteral("Ajuste de la jornada");
                e.runAlu = run;
                e.rutApo = rutApoderadoJornada(i / 2);
                if (auto falla = ValidaEdicion(e)) {
                    kalmeo::platform::dialogs().message(falla->mensaje);
                    return false;
                }
                const ResultadoCorreccion r = GuardaEdicion(e, cn);
                if (r.rechazo)
                    kalmeo::platform::dialogs().message(*r.rechazo);
                for (const MessageRequest& m : r.avisos.mensajes)
                    kalmeo::platform::dialogs().message(m);
                return r.hecho;
            });
        }
        if (a.pausa > 0)
            QThread::msleep(static_cast<unsigned long>(a.pausa / 2 + azar.bounded(a.pausa + 1)));
    } catch (const kalmeo::platform::DbError& e) {
        puesto.trasCaida(e);
    }
    // The record built once more after the teachers have stopped: the one checked at the end, after
    // the promotion reviewed and saved again over the grades they left (another secretary's save
    // between its review and its save is met by reviewing again).
    while (reloj.elapsed() < a.segundos * 1000LL + 3000)
        QThread::msleep(100);
    for (int vez = 0; vez < 4 && !puesto.opera("promocion", [&] { return promocionJornada(azar, cn, false); }); ++vez) {
    }
    puesto.opera("acta_curso", [&] { return actaJornada(a, cn); });
    std::printf("A|%s\n", qPrintable(colegioJornada));
}

// --- Teachers -------------------------------------------------------------------------------------

struct AsignaturaJornada {
    const char* codSec;
    int codAsi;
    const char* nombre;
};
// The demo's subjects of 1º A; the second teacher of a pair shares the first one's subject.
const AsignaturaJornada kAsignaturasJornada[] = {
    {"0020", 2, "MATEMÁTICA"}, {"0010", 1, "LENGUAJE Y COMUNICACIÓN"}, {"0030", 3, "HISTORIA"}};
// The grade slots of the second semester (columns of the grid).
const int kColumnasNota[] = {16, 17, 18, 19, 20, 21, 24, 25};

// A grade typed: the grid's row and column, the grade in tenths.
struct CeldaTecleada {
    int fila = 0, col = 0, nota = 0;
};

// The grade window of a subject of the teachers' course as it saves: loaded, the cells `elige`
// picks typed, saved. Prints each cell the save wrote (one typed back to what it held, or that
// someone else changed meanwhile, is not this save's).
bool notasJornada(const AsignaturaJornada& asig, int tipoEva, Connection& cn,
                  const std::function<std::vector<CeldaTecleada>(const kalmeo::academic::GrillaNotas&)>& elige)
{
    using namespace kalmeo::academic;
    const CursoElegido curso{"110", "1", "A", "2026"};
    const ReglasTeclas reglas{kColegioGeneral, 1, false};
    GrillaNotas grilla(LeeDiseno(cn));
    AsignaturaCargada cargada =
        CargaAsignatura(grilla, curso, LeeAsignatura("110", "1", QString::fromLatin1(asig.codSec), asig.codAsi, cn),
                        QString::fromUtf8(asig.nombre), kColegioGeneral, ReglaGeneral::Nueva, {}, cn, tipoEva);
    TeclasNotas teclas(grilla, cargada.contexto);
    std::vector<std::pair<int, int>> tecleadas;
    std::map<std::pair<int, int>, QString> cargadas;  // as loaded, before any typing
    for (const CeldaTecleada& c : elige(grilla)) {
        if (!cargadas.count({c.fila, c.col}))
            cargadas[{c.fila, c.col}] = grilla.texto(c.fila, c.col);
        teclas.Tecla(kTeclaEscape, c.fila, c.col, reglas);
        for (QChar k : QString::number(c.nota))
            teclas.Tecla(k.unicode(), c.fila, c.col, reglas);
        teclas.SaleDeCelda(c.fila, c.col);
        tecleadas.push_back({c.fila, c.col});
    }
    std::map<std::pair<int, int>, QString> escritas;
    for (const auto& celda : tecleadas)
        if (grilla.texto(celda.first, celda.second) != cargadas[celda])
            escritas[celda] = grilla.texto(celda.first, celda.second);
    const ResultadoGrabacion r = GrabaCalificaciones(grilla, cargada, QStringLiteral("13456789-9"), {}, cn);
    if (!r.runCorregido.isEmpty())
        return kalmeo::platform::dialogs().message(avisoJornada(r.runCorregido)), false;
    const qint64 instante = QDateTime::currentMSecsSinceEpoch();
    for (const auto& [celda, texto] : escritas) {
        if (grilla.texto(celda.first, celda.second) != texto)
            continue;
        std::printf("N|%lld|%s|%d|%s|%d|%s|%d\n", static_cast<long long>(instante), asig.codSec, asig.codAsi,
                    qPrintable(grilla.alumno(celda.first).ciAlu), celda.second, qPrintable(texto), tipoEva);
    }
    if (auto m = AvisoRechazos(r.rechazos))
        kalmeo::platform::dialogs().message(*m);
    if (auto m = AvisoConflictos(r.conflictos)) {
        kalmeo::platform::dialogs().message(*m);
        return false;
    }
    return true;
}

bool notaTrasPromocionJornada(const ArgsEstacion& a, QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::students;
    const auto run = alAzarJornada(
        azar,
        QStringLiteral("SELECT b.ci_alu FROM promocion_grabada b JOIN alu_x_cur x ON x.ci_alu = b.ci_alu AND x.agno = b.agno "
                       "WHERE b.agno = ? AND b.contradicha = 'NO' AND b.cod_sit <> '' AND x.cod_ens = ? AND x.num_gra = ? "
                       "AND x.let_cur = ? AND x.activo_alu = 'SI' ORDER BY b.ci_alu"),
        {kCursoActaJornada.agno.toInt(), kCursoActaJornada.codEns, kCursoActaJornada.numGra, kCursoActaJornada.letra}, cn);
    if (!run) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Ningún alumno con su promoción grabada")));
        return false;
    }
    const QString alumno = *run;
    const AsignaturaJornada& asig = kAsignaturasJornada[azar.bounded(static_cast<int>(std::size(kAsignaturasJornada)))];
    const bool guardada = notasJornada(asig, 0, cn, [&](const kalmeo::academic::GrillaNotas& grilla) {
        std::vector<CeldaTecleada> celdas;
        for (int f = 1; f < grilla.filas(); ++f)
            if (grilla.alumno(f).ciAlu == alumno) {
                // A grade other than the one the slot holds, so that his averages change.
                const int col = kColumnasNota[azar.bounded(static_cast<int>(std::size(kColumnasNota)))];
                const QString antes = grilla.texto(f, col);
                celdas.push_back({f, col, antes == QLatin1String("2,0") ? 70 : 20});
            }
        return celdas;
    });
    if (!guardada)
        return false;
    // His situation waits for its review: the record is not built meanwhile (its message names him),
    // unless a teacher's save put it back as it was; reviewed and saved again, the record is built.
    const bool porRevisar = !kalmeo::data::SituacionesPorRevisar(kCursoActaJornada.agno.toInt(), {alumno}, cn).empty();
    const bool construida = actaJornada(a, cn);
    for (int vez = 0; vez < 4 && !promocionJornada(azar, cn, false); ++vez) {
    }
    return porRevisar != construida;
}

// The evaluation sheets of the demo: 1º A's personal development, the pre-school course, and the
// earlier pre-school generations' sheets of that course.
struct HojaJornada {
    const kalmeo::academic::PerfilHoja& (*perfil)();
    kalmeo::data::CursoPeriodo curso;
};
const HojaJornada kHojasJornada[] = {{&kalmeo::academic::PerfilDesarrollo, {2026, "110", 1, "A", 2}},
                                     {&kalmeo::academic::PerfilPreescolar, {2026, "010", 1, "B", 2}},
                                     {&kalmeo::academic::PerfilPreEval, {2026, "010", 1, "B", 2}},
                                     {&kalmeo::academic::PerfilPreSemestre, {2026, "010", 1, "B", 2}},
                                     {&kalmeo::academic::PerfilPreEval2, {2026, "010", 1, "B", 2}}};

// An evaluation sheet as its window saves it: loaded, a few cells set to a value of the scale,
// saved. Prints each cell that holds what was typed after the save (one someone else changed
// meanwhile keeps theirs).
bool hojaJornada(QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::academic;
    const HojaJornada& h = kHojasJornada[azar.bounded(static_cast<int>(std::size(kHojasJornada)))];
    const PerfilHoja& perfil = h.perfil();
    if (const auto r = RechazoHoja(perfil, OperacionHoja::Cargar, QStringLiteral("JORNADA"), QStringLiteral("#UTP#"),
                                   &h.curso, cn)) {
        kalmeo::platform::dialogs().message(*r);
        return false;
    }
    HojaEvaluacion hoja = CargaHoja(perfil, h.curso, kColegioGeneral, cn);
    if (hoja.filas() == 0 || hoja.items().empty() || hoja.escala().empty()) {
        kalmeo::platform::dialogs().message(avisoJornada(QStringLiteral("Hoja sin alumnos, ítems o escala")));
        return false;
    }
    std::map<std::pair<int, int>, QString> escritas;
    const int n = 1 + static_cast<int>(azar.bounded(4));
    for (int k = 0; k < n; ++k) {
        const int fila = static_cast<int>(azar.bounded(hoja.filas()));
        const int item = static_cast<int>(azar.bounded(static_cast<int>(hoja.items().size())));
        const QString nombre = hoja.escala()[azar.bounded(static_cast<int>(hoja.escala().size()))].descripcion;
        hoja.setCelda(fila, item, nombre);
        escritas[{fila, item}] = nombre;
    }
    if (const auto r = RechazoHoja(perfil, OperacionHoja::Grabar, QStringLiteral("JORNADA"), QStringLiteral("#UTP#"),
                                   &h.curso, cn)) {
        kalmeo::platform::dialogs().message(*r);
        return false;
    }
    const ResultadoHoja r = GrabaHoja(hoja, true, {}, cn);
    if (!r.runCorregido.isEmpty())
        return kalmeo::platform::dialogs().message(avisoJornada(r.runCorregido)), false;
    const qint64 instante = QDateTime::currentMSecsSinceEpoch();
    const QString prefijo = kalmeo::data::PrefijoTablas(perfil.familia);
    for (const auto& [celda, nombre] : escritas) {
        if (hoja.celda(celda.first, celda.second) != nombre)
            continue;
        const ItemHoja& item = hoja.items()[static_cast<size_t>(celda.second)];
        std::printf("H|%lld|%s|%s|%d|%s|%d|%s|%s|%d|%s\n", static_cast<long long>(instante), qPrintable(prefijo),
                    qPrintable(h.curso.codEns), h.curso.numGra, qPrintable(h.curso.letra), h.curso.periodo,
                    qPrintable(hoja.alumnos()[static_cast<size_t>(celda.first)].ciAlu), qPrintable(item.tItem),
                    item.nItem, qPrintable(hoja.codigoDeNombre(nombre)));
    }
    if (auto m = AvisoConflictosHoja(r.conflictos))
        kalmeo::platform::dialogs().message(*m);
    return true;
}

// The day's workshop of 1º A, graded by the office account of the day.
const kalmeo::academic::TallerItem kTallerJornada{7, 1, "HUERTO JORNADA"};

bool notasTallerJornada(QRandomGenerator& azar, Connection& cn)
{
    using namespace kalmeo::academic;
    const kalmeo::data::CursoTaller curso{2026, "110", 1, "A"};
    const UsuarioTaller u = LeeUsuarioTaller(QStringLiteral("JORNADA"), QStringLiteral("#ADM#"), curso, cn);
    FallaHojaTaller falla;
    std::optional<HojaTaller> h = ConstruyeHojaTaller(u, curso, kTipoCurricular, kTallerJornada, cn, falla);
    if (!h) {
        kalmeo::platform::dialogs().message({falla.mensaje, QStringLiteral("Campos Vacios"), kalmeo::platform::Icon::Critical});
        return false;
    }
    const int n = 1 + static_cast<int>(azar.bounded(4));
    for (int k = 0; k < n && !h->filas.empty() && h->n > 0; ++k) {
        FilaHojaTaller& f = h->filas[azar.bounded(static_cast<quint32>(h->filas.size()))];
        const int nota = 10 + static_cast<int>(azar.bounded(61));
        f.notas[azar.bounded(2)][static_cast<qsizetype>(azar.bounded(static_cast<quint32>(h->n)))] = TextoNotaTaller(nota);
    }
    RecalculaHojaTaller(*h);
    if (const auto r = GuardaHojaTaller(u, kTipoCurricular, *h, cn)) {
        kalmeo::platform::dialogs().message({r->mensaje, {}, kalmeo::platform::Icon::Warning});
        return false;
    }
    return true;
}

void profesor(const ArgsEstacion& a, Connection& cn, Puesto& puesto, QRandomGenerator& azar, const QElapsedTimer& reloj)
{
    using namespace kalmeo::academic;
    const AsignaturaJornada& asig = kAsignaturasJornada[(a.indice / 2) % std::size(kAsignaturasJornada)];
    const CursoElegido curso{"110", "1", "A", "2026"};
    const ReglasTeclas reglas{kColegioGeneral, 1, false};
    // The windows of this year's J and K courses, which the secretaries move students between: each
    // teacher opens with one of each crossing, so that a short day meets them all, then now and then.
    using kalmeo::test::CruceCurso;
    const auto cruceCurso = [&](int cual, CruceCurso cruce) {
        using namespace kalmeo::test;
        const QString letra = azar.bounded(2) ? QStringLiteral("J") : QStringLiteral("K");
        const QDate fecha = cruce == CruceCurso::Retiro ? kDiaJornada.addDays(3 + azar.bounded(60))
                                                        : kDiaJornada.addDays(azar.bounded(3));
        if (cual == 0)
            return puesto.opera("notas_curso_cambiado", [&] {
                return NotasCursoCambiadoJornada(kAnnoLibro, letra, cruce, fecha, kColegioGeneral, azar, cn);
            });
        if (cual == 1)
            return puesto.opera("hoja_curso_cambiado", [&] {
                return HojaCursoCambiadoJornada(kAnnoLibro, letra, cruce, fecha, kColegioGeneral, azar, cn);
            });
        if (cual == 3)
            return puesto.opera("taller_curso_cambiado", [&] {
                return TallerCursoCambiadoJornada(kAnnoLibro, letra, kTallerJornada, cruce, fecha, azar, cn);
            });
        if (cual == 4)
            return puesto.opera("anotacion_curso_cambiado", [&] {
                return AnotacionCursoCambiadoJornada(kAnnoLibro, letra, cruce, fecha, azar, cn);
            });
        const int grado = 1 + static_cast<int>(azar.bounded(8));
        return puesto.opera(cruce == CruceCurso::Calendario             ? "atrasos_calendario"
                            : cruce == CruceCurso::CalendarioTrasGrabar ? "atrasos_calendario_despues"
                                                                        : "atrasos_mes",
                            [&] {
            return AtrasosCursoJornada(kAnnoLibro, grado, letra, cruce, fecha, azar, cn);
        });
    };
    const std::pair<int, CruceCurso> aperturas[] = {{0, CruceCurso::CambioCurso}, {1, CruceCurso::CambioCurso},
                                                    {2, CruceCurso::CambioCurso}, {2, CruceCurso::Retiro},
                                                    {2, CruceCurso::Calendario}, {2, CruceCurso::CalendarioTrasGrabar},
                                                    {3, CruceCurso::CambioCurso}, {4, CruceCurso::CambioCurso}};
    // The campus's first teacher takes the crossings among its first runs (PrimerasJornada), then
    // saves each kind once, the turn's choice falling on it.
    PrimerasJornada primeras;
    if (primeraDelColegio(a)) {
        for (const auto& [cual, cruce] : aperturas)
            primeras.agrega(cual == 0                          ? "notas_curso_cambiado"
                            : cual == 1                        ? "hoja_curso_cambiado"
                            : cual == 3                        ? "taller_curso_cambiado"
                            : cual == 4                        ? "anotacion_curso_cambiado"
                            : cruce == CruceCurso::Calendario ? "atrasos_calendario"
                            : cruce == CruceCurso::CalendarioTrasGrabar ? "atrasos_calendario_despues"
                                                                        : "atrasos_mes",
                            [&, cual = cual, cruce = cruce] { cruceCurso(cual, cruce); });
        for (const char* tipo : {"hoja_evaluacion", "notas_taller", "exp_prom", "notas", "notas_formativas"})
            primeras.agrega(tipo, std::function<void()>{});
    } else {
        for (const auto& [cual, cruce] : aperturas)
            cruceCurso(cual, cruce);
    }
    while (reloj.elapsed() < a.segundos * 1000LL || primeras.prorroga(puesto, reloj, a.segundos)) try {
        const PrimerasJornada::Primera* primera = primeras.siguiente(puesto);
        if (primera && primera->turno) {
            primera->turno();
            continue;
        }
        const QLatin1String pedido(primera ? primera->tipo : "");
        const auto toca = [&](const char* tipo, quint32 unoEn) {
            return primera ? pedido == QLatin1String(tipo) : azar.bounded(unoEn) == 0;
        };
        if (!primera && azar.bounded(6) == 0) {
            const CruceCurso cruces[] = {CruceCurso::Ninguno, CruceCurso::CambioCurso, CruceCurso::Retiro,
                                         CruceCurso::Calendario, CruceCurso::CalendarioTrasGrabar};
            const int cual = static_cast<int>(azar.bounded(5));
            cruceCurso(cual, cruces[azar.bounded(cual == 2 ? 5 : 3)]);
            if (a.pausa > 0)
                QThread::msleep(static_cast<unsigned long>(a.pausa / 2 + azar.bounded(a.pausa + 1)));
            continue;
        }
        if (toca("hoja_evaluacion", 4)) {
            puesto.opera("hoja_evaluacion", [&] { return hojaJornada(azar, cn); });
            if (a.pausa > 0)
                QThread::msleep(static_cast<unsigned long>(a.pausa / 2 + azar.bounded(a.pausa + 1)));
            continue;
        }
        if (toca("notas_taller", 8)) {
            // A workshop's grade sheet of the course, typed and saved as its window does.
            puesto.opera("notas_taller", [&] { return notasTallerJornada(azar, cn); });
            if (a.pausa > 0)
                QThread::msleep(static_cast<unsigned long>(a.pausa / 2 + azar.bounded(a.pausa + 1)));
            continue;
        }
        // The grades of each subject are kept twice, summative and formative, as one campus does.
        const int tipoEva = pedido == QLatin1String("notas")              ? 0
                            : pedido == QLatin1String("notas_formativas") ? 1
                                                                          : static_cast<int>(azar.bounded(2));
        if (toca("exp_prom", 25)) {
            // Now and then the head of studies stores the year's averages of one kind ("Exp. Prom.").
            puesto.opera("exp_prom", [&] {
                const ResultadoExportacion r =
                    ExportaPromediosAnno(curso.anno, kColegioGeneral, curso.anno, {}, cn, tipoEva);
                if (auto m = AvisoRechazos(r.rechazos))
                    kalmeo::platform::dialogs().message(*m);
                return true;
            });
            continue;
        }
        puesto.opera(tipoEva == 1 ? "notas_formativas" : "notas", [&] {
            return notasJornada(asig, tipoEva, cn, [&](const GrillaNotas& grilla) {
                std::vector<CeldaTecleada> celdas;
                const int n = 1 + static_cast<int>(azar.bounded(4));
                for (int k = 0; k < n && grilla.filas() > 1; ++k)
                    celdas.push_back({1 + static_cast<int>(azar.bounded(grilla.filas() - 1)),
                                      kColumnasNota[azar.bounded(static_cast<int>(std::size(kColumnasNota)))],
                                      20 + static_cast<int>(azar.bounded(51))});
                return celdas;
            });
        });
        if (a.pausa > 0)
            QThread::msleep(static_cast<unsigned long>(a.pausa / 2 + azar.bounded(a.pausa + 1)));
    } catch (const kalmeo::platform::DbError& e) {
        puesto.trasCaida(e);
    }
}

// A query's rows printed under a title, for the dumps of a failed book check.
void imprimeFilasJornada(Connection& cn, const QString& titulo, const QString& sql, const kalmeo::platform::Params& p)
{
    const kalmeo::platform::RecordSet rs = cn.query(sql, p);
    std::printf("  -- %s (%lld)\n", qPrintable(titulo), static_cast<long long>(rs.recordCount()));
    QStringList cab;
    for (int c = 0; c < rs.columnCount(); ++c)
        cab << rs.columnName(c);
    std::printf("     %s\n", qPrintable(cab.join(QStringLiteral(" | "))));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QStringList f;
        for (int c = 0; c < rs.columnCount(); ++c)
            f << (rs.at(i, c).isNull() ? QStringLiteral("NULL") : rs.at(i, c).toString());
        std::printf("     %s\n", qPrintable(f.join(QStringLiteral(" | "))));
    }
}

// The rows behind a coupon in collection of a month owed nothing (the book check's first few months),
// printed when that check fails: the state is gone with the day's databases.
void volcadoCuponesSinDeuda(Connection& cn)
{
    const auto imprime = [&](const QString& titulo, const QString& sql, const kalmeo::platform::Params& p) {
        imprimeFilasJornada(cn, titulo, sql, p);
    };
    const kalmeo::platform::RecordSet malos = cn.query(QStringLiteral(
        "SELECT DISTINCT c.rut_apo, c.agno, LEFT(c.colegio, 6), k.mes FROM fnza_cuponeras c JOIN fnza_deta_cupones k ON "
        "k.folio_cuponera = c.folio_cuponera JOIN fnza_mensualidad m ON m.run_apo = c.rut_apo AND m.agno = c.agno AND "
        "m.mes = k.mes AND m.colegio6 = LEFT(c.colegio, 6) WHERE k.estado IN ('GE', 'PE', 'GC', 'RE', 'ME', 'MC', 'EC') "
        "AND m.abono_mens >= m.monto_mens"));
    for (qsizetype i = 0; i < malos.recordCount() && i < 4; ++i) {
        const QString rut = malos.at(i, 0).toString();
        const int agno = malos.at(i, 1).toInt();
        const QString col = malos.at(i, 2).toString();
        const int mes = malos.at(i, 3).toInt();
        std::printf("filas del apoderado %s, %d, %s, mes %d\n", qPrintable(rut), agno, qPrintable(col), mes);
        imprime(QStringLiteral("cuponeras"), QStringLiteral("SELECT * FROM fnza_cuponeras WHERE rut_apo = ? AND agno = ?"), {rut, agno});
        imprime(QStringLiteral("cupones"),
                QStringLiteral("SELECT k.* FROM fnza_deta_cupones k JOIN fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera "
                               "WHERE c.rut_apo = ? AND c.agno = ? ORDER BY k.mes, k.folio_cupon"),
                {rut, agno});
        imprime(QStringLiteral("bitácora de cupones"),
                QStringLiteral("SELECT l.*, k.mes FROM fnza_log_cuponeras l JOIN fnza_deta_cupones k ON k.folio_cupon = l.folio_cupon "
                               "JOIN fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera WHERE c.rut_apo = ? AND c.agno = ? "
                               "ORDER BY l.id"),
                {rut, agno});
        imprime(QStringLiteral("retirados"),
                QStringLiteral("SELECT r.* FROM fnza_cupones_retirados r JOIN fnza_deta_cupones k ON k.folio_cupon = r.folio_cupon "
                               "JOIN fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera WHERE c.rut_apo = ? AND c.agno = ?"),
                {rut, agno});
        imprime(QStringLiteral("meses"), QStringLiteral("SELECT * FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? ORDER BY mes"),
                {rut, agno});
        imprime(QStringLiteral("detalles"),
                QStringLiteral("SELECT d.* FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                               "WHERE m.run_apo = ? AND m.agno = ? ORDER BY d.mes, d.folio_dtll"),
                {rut, agno});
        imprime(QStringLiteral("movimientos del mes"),
                QStringLiteral("SELECT v.*, l.folio_blta, b.folio_blta_fisico, b.estado_blta, b.fecha_ingreso, b.usuario_ingreso, "
                               "b.tipo_doc, b.monto_blta FROM fnza_movimientos_mensualidad v JOIN fnza_detalle_mensualidad d ON "
                               "d.folio_dtll = v.folio_dtll JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens LEFT JOIN "
                               "fnza_dtll_mvto l ON l.folio_mvto = v.folio_mvto LEFT JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                               "WHERE m.run_apo = ? AND m.agno = ? AND m.mes = ? ORDER BY v.folio_mvto"),
                {rut, agno, mes});
        imprime(QStringLiteral("bitácora de finanzas"),
                QStringLiteral("SELECT id, login_usuario, nombre_usuario, PC, Hora, ci_alu, accion, accion_detalle, folio_inicial "
                               "FROM fnza_historico_log WHERE run_apo = ? ORDER BY id"),
                {rut});
        imprime(QStringLiteral("por devolver"), QStringLiteral("SELECT * FROM fnza_pagos_por_devolver WHERE rut_apo = ?"), {rut});
    }
}

// The rows behind a month row whose total is not its fees' (the first two guardians), printed when
// that book check fails: which operations gave the fees their amounts, and when.
void volcadoMesesContraCuotas(Connection& cn, int annoCierreMeses)
{
    const kalmeo::platform::RecordSet malos = cn.query(
        QStringLiteral("SELECT DISTINCT m.run_apo, m.agno FROM fnza_mensualidad m LEFT JOIN (SELECT folio_mens, "
                       "SUM(monto_tot_cuota) AS neto, SUM(monto_abono) AS abono FROM fnza_detalle_mensualidad GROUP BY "
                       "folio_mens) s ON s.folio_mens = m.folio_mens WHERE (m.monto_mens <> COALESCE(s.neto, 0) AND NOT "
                       "(m.agno >= ? AND m.mes > 2)) OR m.abono_mens <> COALESCE(s.abono, 0) LIMIT 2"),
        {annoCierreMeses != 0 ? annoCierreMeses : 9999});
    for (qsizetype i = 0; i < malos.recordCount(); ++i) {
        const QString rut = malos.at(i, 0).toString();
        const int agno = malos.at(i, 1).toInt();
        std::printf("filas del apoderado %s, %d\n", qPrintable(rut), agno);
        const QString alumnos = QStringLiteral(
            "(SELECT d.run_alu FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
            "WHERE m.run_apo = ? AND m.agno = ? UNION SELECT ci_alu FROM apo_x_alu WHERE rut_apo = ? AND agno = ?)");
        const kalmeo::platform::Params clave{rut, agno, rut, agno};
        imprimeFilasJornada(cn, QStringLiteral("meses"),
                            QStringLiteral("SELECT * FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? ORDER BY mes, folio_mens"),
                            {rut, agno});
        imprimeFilasJornada(cn, QStringLiteral("cuotas de sus alumnos en el año"),
                            QStringLiteral("SELECT d.*, m.run_apo AS apo_del_mes FROM fnza_detalle_mensualidad d LEFT JOIN "
                                           "fnza_mensualidad m ON m.folio_mens = d.folio_mens WHERE d.agno = ? AND "
                                           "d.run_alu IN %1 ORDER BY d.run_alu, d.mes, d.folio_dtll")
                                .arg(alumnos),
                            kalmeo::platform::Params{agno} + clave);
        imprimeFilasJornada(cn, QStringLiteral("apoderados de sus alumnos"),
                            QStringLiteral("SELECT * FROM apo_x_alu WHERE ci_alu IN %1 ORDER BY agno, ci_alu, rut_apo").arg(alumnos),
                            clave);
        imprimeFilasJornada(cn, QStringLiteral("matrículas de sus alumnos"),
                            QStringLiteral("SELECT ci_alu, anno_mat, fec_mat, activo_alu, cod_ens, num_gra, ind_beca, "
                                           "fec_retiro FROM matriculas WHERE ci_alu IN %1 ORDER BY anno_mat, ci_alu, fec_mat")
                                .arg(alumnos),
                            clave);
        imprimeFilasJornada(cn, QStringLiteral("bitácora de finanzas"),
                            QStringLiteral("SELECT id, login_usuario, nombre_usuario, PC, Hora, ci_alu, run_apo, accion, "
                                           "accion_detalle FROM fnza_historico_log WHERE run_apo = ? OR ci_alu IN %1 ORDER BY id")
                                .arg(alumnos),
                            kalmeo::platform::Params{rut} + clave);
        imprimeFilasJornada(cn, QStringLiteral("bitácora de sus alumnos"),
                            QStringLiteral("SELECT * FROM hist_vitacora_alumno WHERE ci_alu IN %1 ORDER BY Fecha, Hora, id").arg(alumnos),
                            clave);
    }
}

// The places of a course whose class-book numbers repeat or skip (the first one), printed when that
// book check fails, with the students' log: who moved or numbered them, and when.
void volcadoOrdenLibro(Connection& cn)
{
    const kalmeo::platform::RecordSet malos = cn.query(QStringLiteral(
        "SELECT agno, cod_ens, num_gra, let_cur FROM alu_x_cur WHERE ordenlibro > 0 GROUP BY agno, cod_ens, num_gra, "
        "let_cur HAVING COUNT(DISTINCT ci_alu) <> COUNT(DISTINCT ordenlibro) OR MAX(ordenlibro) <> COUNT(DISTINCT "
        "ordenlibro) LIMIT 1"));
    if (malos.isEmpty())
        return;
    const kalmeo::platform::Params curso{malos.at(0, 0).toString(), malos.at(0, 1).toString(), malos.at(0, 2).toString(),
                                         malos.at(0, 3).toString()};
    std::printf("lugares del curso %s %s %s %s\n", qPrintable(malos.at(0, 0).toString()),
                qPrintable(malos.at(0, 1).toString()), qPrintable(malos.at(0, 2).toString()),
                qPrintable(malos.at(0, 3).toString()));
    const QString donde = QStringLiteral("agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ?");
    imprimeFilasJornada(cn, QStringLiteral("lugares"),
                        QStringLiteral("SELECT * FROM alu_x_cur WHERE %1 ORDER BY ordenlibro, id").arg(donde), curso);
    imprimeFilasJornada(cn, QStringLiteral("otros lugares de sus alumnos en el año"),
                        QStringLiteral("SELECT x.* FROM alu_x_cur x WHERE x.agno = ? AND x.ci_alu IN (SELECT ci_alu FROM "
                                       "alu_x_cur WHERE %1) AND NOT (x.cod_ens = ? AND x.num_gra = ? AND x.let_cur = ?) "
                                       "ORDER BY x.ci_alu, x.id")
                            .arg(donde),
                        kalmeo::platform::Params{curso.at(0)} + curso + kalmeo::platform::Params{curso.at(1), curso.at(2), curso.at(3)});
    imprimeFilasJornada(cn, QStringLiteral("matrículas del año"),
                        QStringLiteral("SELECT ci_alu, fec_mat, activo_alu, num_mat FROM matriculas WHERE anno_mat = ? AND "
                                       "ci_alu IN (SELECT ci_alu FROM alu_x_cur WHERE %1) ORDER BY ci_alu, fec_mat")
                            .arg(donde),
                        kalmeo::platform::Params{curso.at(0)} + curso);
    imprimeFilasJornada(cn, QStringLiteral("bitácora de sus alumnos"),
                        QStringLiteral("SELECT * FROM hist_vitacora_alumno WHERE ci_alu IN (SELECT ci_alu FROM alu_x_cur "
                                       "WHERE %1) ORDER BY Fecha, Hora, id").arg(donde),
                        curso);
}

}  // namespace

// One workstation: its login, its connection, its kind's loop until the time is up.
KALMEO_ESTACION(jornada)(const QStringList& argumentos)
{
    const ArgsEstacion a = estacionDe(argumentos);
    colegioJornada = a.colegio;
    try {
        auto& login = kalmeo::common::loginState();
        login.UsuarioActual = QStringLiteral("JORNADA");
        login.UsuarioRegOpe = QStringLiteral("JORNADA");
        login.NombreUsuario = QStringLiteral("%1 %2").arg(a.tipo).arg(a.indice + 1);
        login.AnnoActual = QString::number(kAnnoLibro);
        login.CodColegio = colegioJornada;
        login.AccesoFinanzas = true;
        const kalmeo::test::ServerAccount cuenta = kalmeo::test::testServer();
        login.ServidorBD = a.nodos.isEmpty() ? cuenta.server : a.nodos;
        login.NombrePC = QStringLiteral("PUESTO-%1-%2").arg(a.tipo).arg(a.indice + 1);
        auto cn = std::make_shared<Connection>();
        cn->open(kalmeo::common::mariadbConnectionString(login.ServidorBD, a.base, cuenta.user, cuenta.password));
        kalmeo::common::ConexionBD = cn;
        // The network's shared database, on the same server, for the blacklist's writes.
        kalmeo::common::ConexionComunes = std::make_shared<Connection>();
        kalmeo::common::ConexionComunes->open(kalmeo::common::mariadbConnectionString(
            login.ServidorBD, QStringLiteral("comunes_kalmeo"), cuenta.user, cuenta.password));
        DialogosJornada dialogos;
        kalmeo::platform::setDialogs(&dialogos);
        Puesto puesto(dialogos, a.falla == QLatin1String("servidor") || a.falla == QLatin1String("nodo"));
        if (a.falla == QLatin1String("puesto")) {
            // This desk dies, as a workstation switched off, half way through a receipt: its
            // movements and credits written, its audit row and commit not yet.
            const qint64 desde = 1000LL * a.segundos * (3 + static_cast<int>(a.semilla % 4)) / 10;
            auto inicio = std::make_shared<QElapsedTimer>();
            inicio->start();
            kalmeo::platform::setTraceObserver([inicio, desde, conexion = cn.get()](const kalmeo::platform::TraceEvent& e) {
                if (e.kind == kalmeo::platform::TraceEvent::Kind::Statement && inicio->elapsed() >= desde &&
                    conexion->transactionDepth() > 0 && e.sql.contains(QLatin1String("fnza_historico_log"))) {
                    std::printf("X|muere a mitad de una boleta\n");
                    std::fflush(stdout);
                    std::raise(SIGKILL);
                }
            });
        }
        QRandomGenerator azar(a.semilla * 7919u + static_cast<quint32>(a.indice) * 104729u + qHash(a.tipo));
        kalmeo::test::esperaInstante(a.instante);
        QElapsedTimer reloj;
        reloj.start();
        if (a.tipo == QLatin1String("cajero"))
            cajero(a, *cn, puesto, azar, reloj);
        else if (a.tipo == QLatin1String("secretaria"))
            secretaria(a, *cn, puesto, azar, reloj);
        else
            profesor(a, *cn, puesto, azar, reloj);
        kalmeo::platform::setDialogs(nullptr);
        return 0;
    } catch (const std::exception& e) {
        std::printf("E|%s\n", e.what());
        return 3;
    }
}

namespace {

// --- The run and its table ------------------------------------------------------------------------

struct Parametros {
    int cajeros = 6, secretarias = 3, profesores = 3;
    int segundos = 300;
    quint32 semilla = 1;
    int pausa = 300;
    double escala = 1.0;
    bool corto = false;
    bool cluster = false;
    bool ocupada = false;  // only the throughput, on a machine half taken by another process
    bool soloEscala = false;  // only the throughput, with its counted figures
    QString resumen, comparar;  // files of each operation's figures: written, and read to compare
    QString falla;
    bool omitida = false;  // another benchmark's name was asked for
};

Parametros leeParametros(const QStringList& args)
{
    Parametros p;
    for (const QString& a : args) {
        // scripts/bench hands every program the part of a comparison's name to run.
        if (!a.startsWith(QLatin1String("--"))) {
            if (!QStringLiteral("jornada").contains(a))
                p.omitida = true;
            continue;
        }
        const QString clave = a.section(u'=', 0, 0), valor = a.section(u'=', 1);
        if (clave == QLatin1String("--corto")) {
            p.corto = true;
            p.cajeros = 2;
            // One secretary at each campus: the general one's RUN corrections meet the teachers there.
            p.secretarias = 2;
            p.profesores = 1;
            p.segundos = 30;
            p.escala = 0.05;
        } else if (clave == QLatin1String("--cajeros")) {
            p.cajeros = valor.toInt();
        } else if (clave == QLatin1String("--secretarias")) {
            p.secretarias = valor.toInt();
        } else if (clave == QLatin1String("--profesores")) {
            p.profesores = valor.toInt();
        } else if (clave == QLatin1String("--segundos")) {
            p.segundos = valor.toInt();
        } else if (clave == QLatin1String("--semilla")) {
            p.semilla = valor.toUInt();
        } else if (clave == QLatin1String("--pausa")) {
            p.pausa = valor.toInt();
        } else if (clave == QLatin1String("--falla") && (valor == QLatin1String("servidor") || valor == QLatin1String("puesto") ||
                                                        valor == QLatin1String("nodo"))) {
            p.falla = valor;
        } else if (clave == QLatin1String("--cluster")) {
            p.cluster = true;
        } else if (clave == QLatin1String("--ocupada")) {
            p.ocupada = true;
        } else if (clave == QLatin1String("--solo-escala")) {
            p.soloEscala = true;
        } else if (clave == QLatin1String("--resumen")) {
            p.resumen = valor;
        } else if (clave == QLatin1String("--comparar")) {
            p.comparar = valor;
        } else if (clave == QLatin1String("--escala")) {
            p.escala = valor.toDouble();
        } else {
            throw std::runtime_error("unknown argument " + a.toStdString());
        }
    }
    return p;
}

struct Tipo {
    std::vector<double> ms;
    int exitos = 0;
    std::map<QString, int> rechazos;
    std::map<QString, int> nunca;
    quint64 reintentos = 0;
};

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

struct Corrida {
    std::map<QString, Tipo> tipos;
    std::map<kalmeo::test::CeldaNota, std::pair<qint64, QString>> notas;
    std::map<kalmeo::test::CeldaHoja, std::pair<qint64, QString>> hojas;
    // By campus and RUN: the promotion save last reported, with its moment.
    std::map<std::pair<QString, QString>, std::pair<qint64, kalmeo::students::FinalGuardado>> promociones;
    QStringList fallas;  // workstations that ended badly
    std::vector<kalmeo::test::BoletaInformada> boletasInformadas;  // the receipts reported booked
    std::map<QString, std::vector<kalmeo::test::FolioLiberado>> liberados;  // by campus: folios reported released
    std::set<QString> actas;  // campuses whose record was built after the teachers stopped
    std::map<QString, std::vector<kalmeo::test::AsignaturaCurso>> eliminadas;  // by campus: validated "NO"
    int muertes = 0;     // workstations that died as the fault meant
    // By campus: the RUN corrections reported committed, and the reasons of each exemption saved.
    std::map<QString, std::vector<std::pair<QString, QString>>> runsCorregidos;
    std::map<QString, std::map<std::tuple<QString, int, int>, std::set<QString>>> exenciones;
    // The throughput run's receipts as its desks paid them: by months paid, by the way they were
    // paid, and how many each desk issued.
    struct Mezcla {
        int boletas = 0;
        qint64 cuotas = 0, monto = 0;
        std::map<int, int> porMeses;
        std::map<QString, int> porForma;
        std::vector<int> porPuesto;
    } mezcla;
};

// The workstations as copies of this program (tests/testkit/estaciones.h), each told which one it
// is; what each printed, and why one did not start or end.
std::vector<kalmeo::test::SalidaEstacion> lanzaPuestos(const std::vector<QStringList>& argumentos, int segundos)
{
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const QStringList& a : argumentos) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("KALMEO_ESTACION"), QStringLiteral("jornada"));
        // A workstation's own temporary files (the capture's workbooks, the reports' scratch) go in
        // the run's folder too: one killed half way by a fault run cannot remove them itself.
        entorno.insert(QStringLiteral("TMPDIR"), carpetaJornada());
        p->setProcessEnvironment(entorno);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), a);
        procesos.push_back(std::move(p));
    }
    QElapsedTimer reloj;
    reloj.start();
    // Every pipe read as it fills: a workstation whose pipe is full would wait for us forever.
    std::vector<QByteArray> salidas(procesos.size());
    const auto algunoCorre = [&] {
        for (auto& p : procesos)
            if (p->state() != QProcess::NotRunning)
                return true;
        return false;
    };
    while (algunoCorre() && reloj.elapsed() < segundos * 1000LL) {
        QThread::msleep(100);
        for (size_t i = 0; i < procesos.size(); ++i) {
            procesos[i]->waitForReadyRead(0);
            salidas[i] += procesos[i]->readAll();
        }
    }
    std::vector<kalmeo::test::SalidaEstacion> r;
    for (size_t i = 0; i < procesos.size(); ++i) {
        QProcess& p = *procesos[i];
        kalmeo::test::SalidaEstacion s;
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        } else if (p.exitStatus() == QProcess::NormalExit && p.error() != QProcess::FailedToStart) {
            s.codigo = p.exitCode();
        }
        salidas[i] += p.readAll();
        s.salida = QString::fromUtf8(salidas[i]);
        if (s.codigo != 0)
            s.salida += QStringLiteral("\n(%1)").arg(p.errorString());
        r.push_back(s);
    }
    return r;
}

// The cluster's nodes ("127.0.0.1:port"), as scripts/lib/mariadb.sh (kalmeo_db_cluster) gives them.
QStringList nodosCluster()
{
    const QStringList nodos = qEnvironmentVariable("KALMEO_CLUSTER_NODES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (nodos.size() < 2)
        throw std::runtime_error("--cluster needs KALMEO_CLUSTER_NODES (scripts/lib/mariadb.sh, kalmeo_db_cluster)");
    return nodos;
}

// The campus databases by code: the general one, and the variant's when the run has it.
using Campus = std::map<QString, QString>;

// The machine over a stretch of the run, from its start when made: the cores it kept busy on
// average (user, nice, system, interrupts in /proc/stat) and the share of the processor time it
// asked for that the host of a virtual machine took (stolen) while it had work to run.
class UsoMaquina {
public:
    UsoMaquina() : antes_(lee()) { reloj_.start(); }

    // The cores kept busy on average since it was made.
    double ocupados() const
    {
        const double ticks = double(sysconf(_SC_CLK_TCK)) * double(reloj_.elapsed()) / 1000;
        return ticks > 0 ? double(lee().ocupado - antes_.ocupado) / ticks : 0;
    }

    QString texto() const
    {
        const Ticks despues = lee();
        const double ticks = double(sysconf(_SC_CLK_TCK)) * double(reloj_.elapsed()) / 1000;
        const qint64 ocupado = despues.ocupado - antes_.ocupado;
        const qint64 robado = despues.robado - antes_.robado;
        if (ticks <= 0 || ocupado + robado <= 0)
            return QStringLiteral("sin datos de /proc/stat");
        return QStringLiteral("%1 núcleos ocupados en promedio, el anfitrión tomó el %2 % del tiempo pedido")
            .arg(double(ocupado) / ticks, 0, 'f', 1)
            .arg(100.0 * double(robado) / double(ocupado + robado), 0, 'f', 1);
    }

private:
    struct Ticks {
        qint64 ocupado = 0;
        qint64 robado = 0;
    };

    static Ticks lee()
    {
        QFile f(QStringLiteral("/proc/stat"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> c = f.readLine().simplified().split(' ');
        if (c.size() < 9 || c[0] != "cpu")
            return {};
        const auto v = [&c](int k) { return c[k].toLongLong(); };
        return {v(1) + v(2) + v(3) + v(6) + v(7), v(8)};
    }

    Ticks antes_;
    QElapsedTimer reloj_;
};

// The processor time a measure's receipts took, on the server (its process, read through the pid
// file it names: the server of this machine) and at the desks (the workstations' processes, once
// ended), from when it was made: a receipt that costs more with eight desks than with one, with the
// same statements and rows, met a machine that ran slower, not more work.
class CpuDeMedida {
public:
    explicit CpuDeMedida(Connection& cn) : pid_(cn.scalar(QStringLiteral("SELECT @@pid_file")).toString())
    {
        servidor_ = servidor();
        puestos_ = puestos();
    }

    QString porBoleta(int boletas) const
    {
        const double s = servidor() - servidor_;
        if (boletas <= 0 || servidor_ < 0 || s < 0)
            return QStringLiteral("sin datos");
        return QStringLiteral("servidor %1 ms y puestos %2 ms")
            .arg(1000 * s / boletas, 0, 'f', 1)
            .arg(1000 * (puestos() - puestos_) / boletas, 0, 'f', 1);
    }

private:
    double servidor() const
    {
        QFile pid(pid_);
        if (!pid.open(QIODevice::ReadOnly))
            return -1;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.readAll().trimmed())));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // The fields after the command's name, which ends at the last parenthesis.
        const QByteArray linea = stat.readAll();
        const QList<QByteArray> c = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
        return c.size() > 12 ? double(c[11].toLongLong() + c[12].toLongLong()) / double(sysconf(_SC_CLK_TCK)) : -1;
    }
    static double puestos()
    {
        rusage r{};
        getrusage(RUSAGE_CHILDREN, &r);
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    }

    QString pid_;
    double servidor_ = -1;
    double puestos_ = 0;
};

// How busy the machine is before a measure, from what else runs on it: a second of it, as
// UsoMaquina says.
QString usoAntes()
{
    const UsoMaquina uso;
    QThread::msleep(1000);
    return uso.texto();
}

// Half the machine's cores taken by another process for as long as it lives: a busy loop a core,
// each under a time limit, so that none outlives a run that is killed.
class NucleosTomados {
public:
    explicit NucleosTomados(int cuantos)
    {
        for (int i = 0; i < cuantos; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("timeout"), {QStringLiteral("900"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                 QStringLiteral("while :; do :; done")});
            if (!p->waitForStarted())
                throw std::runtime_error("could not start a busy loop");
            bucles_.push_back(std::move(p));
        }
    }
    ~NucleosTomados()
    {
        // timeout passes the signal on to its loop; killed, it would leave the loop running.
        for (auto& p : bucles_)
            p->terminate();
        for (auto& p : bucles_)
            if (!p->waitForFinished(5000))
                p->kill();
    }
    NucleosTomados(const NucleosTomados&) = delete;
    NucleosTomados& operator=(const NucleosTomados&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> bucles_;
};

// The throughput run's desks on families of their own: the campus's families split in `partes`
// parts, the run's desks on the parts from `primera` on. No own families when partes is 0.
struct RepartoFamilias {
    int partes = 0;
    int primera = 0;
};

Corrida corre(const Parametros& p, const Campus& campus, const Tamano& t, const RepartoFamilias& reparto = {})
{
    static int tandas = 0;
    const int tanda = tandas++;
    std::vector<QStringList> argumentos;
    const QString instante = kalmeo::test::instanteComun(3000);
    const QStringList nodos = p.cluster ? nodosCluster() : QStringList{};
    int puestos = 0;
    const auto agrega = [&](const char* tipo, int cuantos) {
        for (int i = 0; i < cuantos; ++i) {
            ArgsEstacion a;
            // The workstations spread over the nodes, each listing the others after its own.
            if (!nodos.isEmpty()) {
                QStringList suyos;
                for (qsizetype n = 0; n < nodos.size(); ++n)
                    suyos << nodos.at((puestos + n) % nodos.size());
                a.nodos = suyos.join(QLatin1Char(','));
            }
            ++puestos;
            a.tipo = QString::fromLatin1(tipo);
            a.indice = i;
            // The variant's campus gets every other secretary (the only one, when alone) and the
            // last of several cashiers.
            const bool variante = campus.count(kColegioVariante) &&
                                  ((QLatin1String(tipo) == QLatin1String("secretaria") && (i % 2 == 1 || cuantos == 1)) ||
                                   (QLatin1String(tipo) == QLatin1String("cajero") && cuantos > 1 && i == cuantos - 1));
            a.colegio = variante ? kColegioVariante : kColegioGeneral;
            a.base = campus.at(a.colegio);
            a.segundos = p.segundos;
            a.semilla = p.semilla;
            a.pausa = p.pausa;
            a.tamano = t;
            a.partes = std::max(0, reparto.partes);
            a.parte = a.familiasPropias() ? reparto.primera + i : 0;
            a.instante = instante;
            a.tanda = tanda;
            // The first cashier is the one that dies, in that fault.
            a.falla = p.falla == QLatin1String("puesto") && (QLatin1String(tipo) != QLatin1String("cajero") || i > 0)
                          ? QString()
                          : p.falla;
            argumentos.push_back(argumentosDe(a));
        }
    };
    agrega("cajero", p.cajeros);
    agrega("secretaria", p.secretarias);
    agrega("profesor", p.profesores);
    const auto salidas = lanzaPuestos(argumentos, p.segundos + 120);
    Corrida c;
    for (size_t i = 0; i < salidas.size(); ++i) {
        const auto& s = salidas[i];
        const bool murio = s.salida.contains(QLatin1String("X|muere"));
        int boletasDelPuesto = 0;
        c.muertes += murio;
        if (s.codigo != 0 && !murio)
            c.fallas << QStringLiteral("%1 %2 ended with %3: %4")
                            .arg(argumentos[i].value(0), argumentos[i].value(1))
                            .arg(s.codigo)
                            .arg(s.salida.right(400));
        for (const QString& linea : s.salida.split(u'\n')) {
            const QStringList f = linea.split(u'|');
            if (f.value(0) == QLatin1String("R") && f.size() >= 6) {
                Tipo& k = c.tipos[f[1]];
                k.ms.push_back(f[2].toDouble());
                k.reintentos += f[4].toULongLong();
                if (f[3] == QLatin1String("ok"))
                    ++k.exitos;
                else if (f[3] == QLatin1String("nunca"))
                    ++k.nunca[f[5]];  // the whole box: what it names is what a fix needs
                else  // one line per reason, whatever RUT or folio it names
                    ++k.rechazos[f[5].left(90).replace(QRegularExpression(QStringLiteral("\\d+")), QStringLiteral("#"))];
            } else if (f.value(0) == QLatin1String("N") && f.size() >= 8) {
                const kalmeo::test::CeldaNota celda{"110", "1",         "A",  "2026",          f[2],
                                                    f[3].toInt(), f[4], f[5].toInt(), f[7].toInt()};
                auto& ultima = c.notas[celda];
                if (f[1].toLongLong() >= ultima.first)
                    ultima = {f[1].toLongLong(), f[6]};
            } else if (f.value(0) == QLatin1String("S") && f.size() >= 4) {
                c.boletasInformadas.push_back({f[1], f[2].toLongLong(), f[3].toLongLong()});
            } else if (f.value(0) == QLatin1String("L") && f.size() >= 4) {
                kalmeo::test::FolioLiberado l{f[2].toLongLong(), {}};
                for (const QString& m : f[3].split(u',', Qt::SkipEmptyParts))
                    l.movimientos.push_back(m.toLongLong());
                c.liberados[f[1]].push_back(l);
            } else if (f.value(0) == QLatin1String("H") && f.size() >= 11) {
                const kalmeo::test::CeldaHoja celda{f[2], f[3], f[4].toInt(), f[5], 2026, f[6].toInt(), f[7], f[8], f[9].toInt()};
                auto& ultima = c.hojas[celda];
                if (f[1].toLongLong() >= ultima.first)
                    ultima = {f[1].toLongLong(), f[10]};
            } else if (f.value(0) == QLatin1String("P") && f.size() >= 7) {
                auto& ultima = c.promociones[{f[2], f[3]}];
                if (f[1].toLongLong() >= ultima.first)
                    ultima = {f[1].toLongLong(), {f[4], f[5], f[6]}};
            } else if (f.value(0) == QLatin1String("A") && f.size() >= 2) {
                c.actas.insert(f[1]);
            } else if (f.value(0) == QLatin1String("V") && f.size() >= 4) {
                c.eliminadas[f[1]].push_back({kCursoActaJornada.codEns, kCursoActaJornada.numGra, kCursoActaJornada.letra,
                                              kCursoActaJornada.agno, f[2], f[3].toInt()});
            } else if (f.value(0) == QLatin1String("U") && f.size() >= 4) {
                c.runsCorregidos[f[1]].emplace_back(f[2], f[3]);
            } else if (f.value(0) == QLatin1String("I") && f.size() >= 5) {
                c.exenciones[f[1]][{f[2], 2026, f[3].toInt()}].insert(f[4]);
            } else if (f.value(0) == QLatin1String("B") && f.size() >= 4) {
                ++c.mezcla.boletas;
                ++boletasDelPuesto;
                c.mezcla.cuotas += f[1].toInt();
                ++c.mezcla.porMeses[f[1].toInt()];
                ++c.mezcla.porForma[f[2]];
                c.mezcla.monto += f[3].toLongLong();
            } else if (f.value(0) == QLatin1String("E")) {
                c.fallas << linea;
            }
        }
        if (reparto.partes > 0 && argumentos[i].value(0) == QLatin1String("cajero"))
            c.mezcla.porPuesto.push_back(boletasDelPuesto);
    }
    return c;
}

int imprimeTabla(const Corrida& c, int segundos)
{
    int nunca = 0;
    std::printf("\n%-24s %7s %7s %8s %7s %9s %9s %9s %9s\n", "operación", "total", "éxitos", "rechazos", "nunca",
                "p50 ms", "p95 ms", "p99 ms", "reintentos");
    for (const auto& [nombre, k] : c.tipos) {
        int rechazos = 0, nun = 0;
        for (const auto& [m, n] : k.rechazos)
            rechazos += n;
        for (const auto& [m, n] : k.nunca)
            nun += n;
        nunca += nun;
        std::printf("%-24s %7zu %7d %8d %7d %9.1f %9.1f %9.1f %9llu\n", qPrintable(nombre), k.ms.size(), k.exitos, rechazos,
                    nun, percentil(k.ms, 0.5), percentil(k.ms, 0.95), percentil(k.ms, 0.99),
                    static_cast<unsigned long long>(k.reintentos));
    }
    std::printf("(%d segundos)\n", segundos);
    for (const auto& [nombre, k] : c.tipos) {
        for (const auto& [m, n] : k.rechazos)
            std::printf("  rechazo   %-22s %5d  %s\n", qPrintable(nombre), n, qPrintable(m));
        for (const auto& [m, n] : k.nunca)
            std::printf("  NUNCA     %-22s %5d  %s\n", qPrintable(nombre), n, qPrintable(m));
    }
    for (const QString& f : c.fallas)
        std::printf("  PUESTO CAÍDO: %s\n", qPrintable(f));
    std::fflush(stdout);
    return nunca;
}

// A throughput run's mix, so that a miss can be read: what its receipts paid and how, each desk's
// count, the turns that issued none, and the desks' other turns, these per hundred receipts.
void imprimeMezcla(const char* quien, const Corrida& c)
{
    const Corrida::Mezcla& m = c.mezcla;
    const double n = std::max(1, m.boletas);
    QStringList meses, formas, puestos, sinBoleta, vueltas;
    for (const auto& [k, cuantas] : m.porMeses)
        meses << QStringLiteral("%1 %2").arg(k).arg(cuantas);
    for (const auto& [forma, cuantas] : m.porForma)
        formas << QStringLiteral("%1 %2").arg(forma).arg(cuantas);
    for (const int k : m.porPuesto)
        puestos << QString::number(k);
    for (const auto& [nombre, k] : c.tipos) {
        if (nombre == QLatin1String("boleta")) {
            for (const auto& [razon, cuantas] : k.rechazos)
                sinBoleta << QStringLiteral("%1 %2").arg(razon).arg(cuantas);
            continue;
        }
        vueltas << QStringLiteral("%1 %2").arg(nombre).arg(100.0 * static_cast<double>(k.ms.size()) / n, 0, 'f', 1);
    }
    std::printf("escala, la mezcla con %s: %d boletas, %.2f cuotas y %.0f pesos por boleta (por cuotas: %s; %s); "
                "por cajero: %s; vueltas sin boleta: %s; cada 100 boletas: %s\n",
                quien, m.boletas, double(m.cuotas) / n, double(m.monto) / n, qPrintable(meses.join(QLatin1Char(','))),
                qPrintable(formas.join(QStringLiteral(", "))), qPrintable(puestos.join(QLatin1Char(' '))),
                sinBoleta.isEmpty() ? "ninguna" : qPrintable(sinBoleta.join(QStringLiteral(", "))),
                qPrintable(vueltas.join(QStringLiteral(", "))));
}

double p95De(const Corrida& c, const char* tipo)
{
    const auto it = c.tipos.find(QString::fromLatin1(tipo));
    return it == c.tipos.end() ? 0 : percentil(it->second.ms, 0.95);
}

int exitosDe(const Corrida& c, const char* tipo)
{
    const auto it = c.tipos.find(QString::fromLatin1(tipo));
    return it == c.tipos.end() ? 0 : it->second.exitos;
}

// The server's own counts of the work done between two readings (SHOW GLOBAL STATUS): on a server of
// the run's own, what its workstations asked of it, whatever else the machine was doing.
struct TrabajoServidor {
    static constexpr const char* kNombres[] = {"Questions",          "Handler_read_key",      "Handler_read_next",
                                               "Handler_read_rnd_next", "Innodb_row_lock_waits", "Innodb_row_lock_time",
                                               "Innodb_deadlocks"};
    std::map<QString, double> valores;

    static TrabajoServidor lee(Connection& cn)
    {
        TrabajoServidor t;
        const auto rs = cn.query(QStringLiteral("SHOW GLOBAL STATUS"));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            for (const char* n : kNombres)
                if (rs.at(i, 0).toString().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                    t.valores[QLatin1String(n)] = rs.at(i, 1).toDouble();
        return t;
    }
    TrabajoServidor menos(const TrabajoServidor& antes) const
    {
        TrabajoServidor d = *this;
        for (auto& [n, v] : d.valores)
            v -= antes.valores.count(n) ? antes.valores.at(n) : 0;
        return d;
    }
    TrabajoServidor dividido(double cuantos) const
    {
        TrabajoServidor d = *this;
        for (auto& [n, v] : d.valores)
            v = cuantos > 0 ? v / cuantos : 0;
        return d;
    }
    double por(const char* nombre, double cuantos) const
    {
        const auto v = valores.find(QLatin1String(nombre));
        return cuantos > 0 && v != valores.end() ? v->second / cuantos : 0;
    }
};

struct Metas {
    int incumplidas = 0;
    void linea(const QString& meta, bool cumplida, const QString& valor)
    {
        std::printf("meta: %-64s %-10s %s\n", qPrintable(meta), cumplida ? "cumplida" : "INCUMPLIDA", qPrintable(valor));
        incumplidas += !cumplida;
    }
};

// The throughput of 8 cashiers against one, and what each receipt cost the server in each run.
struct Escala {
    double razon = 0;
    TrabajoServidor uno, varios;  // per receipt
};

// Each receipt with eight desks costs the server what it costs alone: as many statements, as many
// index rows read, and next to no row-lock wait (with one desk there is none). A receipt that waits
// on a row every desk touches, or a turn that reads rows in proportion to the day's book (which
// grows seven times faster with eight desks), misses here whatever the machine is doing.
void metasEscala(Metas& metas, const Escala& e)
{
    const double s1 = e.uno.por("Questions", 1), s8 = e.varios.por("Questions", 1);
    metas.linea(QStringLiteral("sentencias por boleta con 8 cajeros <= 1,05 veces las de uno"), s8 <= 1.05 * s1,
                QStringLiteral("%1 contra %2").arg(s8, 0, 'f', 1).arg(s1, 0, 'f', 1));
    const double f1 = e.uno.por("Handler_read_next", 1), f8 = e.varios.por("Handler_read_next", 1);
    metas.linea(QStringLiteral("filas leídas por boleta con 8 cajeros <= 1,15 veces las de uno"), f8 <= 1.15 * f1,
                QStringLiteral("%1 contra %2").arg(f8, 0, 'f', 0).arg(f1, 0, 'f', 0));
    const double esperas = e.varios.por("Innodb_row_lock_waits", 1);
    metas.linea(QStringLiteral("esperas de bloqueo por boleta con 8 cajeros <= 0,075"), esperas <= 0.075,
                QStringLiteral("%1 (con uno, %2)").arg(esperas, 0, 'f', 3).arg(e.uno.por("Innodb_row_lock_waits", 1), 0, 'f', 3));
}

// The campus's server killed as a power cut would (kill -9), and started again a few seconds later
// on the same data and port, as scripts/lib/mariadb.sh starts it.
bool caeYVuelveServidor()
{
    const QByteArray puerto = "--port=" + qgetenv("KALMEO_DB_PORT");
    QString datos;
    pid_t pid = 0;
    for (const QString& entrada : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(entrada));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> partes = f.readAll().split('\0');
        if (partes.isEmpty() || !partes.first().endsWith("mariadbd") || !partes.contains(puerto))
            continue;
        pid = static_cast<pid_t>(entrada.toInt());
        for (const QByteArray& parte : partes)
            if (parte.startsWith("--datadir="))
                datos = QString::fromLocal8Bit(parte.mid(10));
    }
    if (pid == 0 || datos.isEmpty()) {
        std::printf("no se encontró el servidor del puerto %s\n", puerto.constData());
        return false;
    }
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 200; ++i) {
        QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!estado.open(QIODevice::ReadOnly) || estado.readAll().split(' ').value(2) == "Z")
            break;
        QThread::msleep(50);
    }
    std::printf("\n*** servidor muerto (kill -9); vuelve en 3 s\n");
    std::fflush(stdout);
    QThread::sleep(3);
    QProcess bash;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("datos"), datos);
    entorno.insert(QStringLiteral("puerto"), QString::fromLocal8Bit(qgetenv("KALMEO_DB_PORT")));
    entorno.insert(QStringLiteral("biblioteca"), kalmeo::test::sourceDir() + QStringLiteral("/scripts/lib/mariadb.sh"));
    bash.setProcessEnvironment(entorno);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source \"$biblioteca\"; "
                                                                               "kalmeo_db_start \"$datos\" \"$puerto\" "
                                                                               ">/dev/null 2>&1")});
    const bool ok = bash.waitForFinished(120000) && bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0;
    std::printf("*** servidor %s\n", ok ? "de vuelta" : "NO VOLVIÓ");
    std::fflush(stdout);
    return ok;
}

// The cluster's second node killed as a power cut would (kill -9), never started again: its
// workstations go on at the next node.
bool caeNodo()
{
    const QStringList pids = qEnvironmentVariable("KALMEO_CLUSTER_PIDS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const pid_t pid = static_cast<pid_t>(pids.value(1).toInt());
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0) {
        std::printf("no se encontró el nodo 2 del clúster\n");
        return false;
    }
    std::printf("\n*** nodo 2 del clúster muerto (kill -9); no vuelve\n");
    std::fflush(stdout);
    return true;
}

// Each operation's throughput (successes a minute) and p95, as --resumen writes them and --comparar
// reads them: "operation|per minute|p95".
struct CifrasOperacion {
    double porMinuto = 0;
    double p95 = 0;
};
using Cifras = std::map<QString, CifrasOperacion>;

Cifras cifrasDe(const Corrida& c, int segundos)
{
    Cifras r;
    for (const auto& [nombre, k] : c.tipos)
        r[nombre] = {segundos > 0 ? 60.0 * k.exitos / segundos : 0, percentil(k.ms, 0.95)};
    return r;
}

void escribeCifras(const QString& archivo, const Cifras& cifras)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + archivo.toStdString());
    for (const auto& [nombre, c] : cifras)
        f.write(QStringLiteral("%1|%2|%3\n").arg(nombre).arg(c.porMinuto, 0, 'f', 2).arg(c.p95, 0, 'f', 2).toUtf8());
}

Cifras leeCifras(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + archivo.toStdString());
    Cifras r;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = linea.split(QLatin1Char('|'));
        r[c.value(0)] = {c.value(1).toDouble(), c.value(2).toDouble()};
    }
    return r;
}

void imprimeComparacion(const Cifras& unServidor, const Cifras& cluster)
{
    std::printf("\n%-24s %14s %14s %12s %12s\n", "operación", "/min servidor", "/min clúster", "p95 servidor",
                "p95 clúster");
    std::set<QString> nombres;
    for (const auto& [n, c] : unServidor)
        nombres.insert(n);
    for (const auto& [n, c] : cluster)
        nombres.insert(n);
    for (const QString& n : nombres) {
        const CifrasOperacion a = unServidor.count(n) ? unServidor.at(n) : CifrasOperacion{};
        const CifrasOperacion b = cluster.count(n) ? cluster.at(n) : CifrasOperacion{};
        std::printf("%-24s %14.1f %14.1f %12.1f %12.1f\n", qPrintable(n), a.porMinuto, b.porMinuto, a.p95, b.p95);
    }
    std::fflush(stdout);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const std::optional<int> estacion = kalmeo::test::estacionPedida(app.arguments().mid(1)))
        return *estacion;
    try {
        const Parametros p = leeParametros(app.arguments().mid(1));
        if (p.omitida)
            return 0;
        // Made before any workstation starts, so that each inherits it.
        carpetaJornada();
        if (p.cluster && !qEnvironmentVariableIsSet("KALMEO_CLUSTER_NODES")) {
            std::printf("sin clúster: scripts/test y scripts/bench lo arrancan (kalmeo_db_cluster)\n");
            return 77;
        }
        const Tamano t = tamanoDe(p.escala);
        const int nucleos = static_cast<int>(std::thread::hardware_concurrency());
        auto& login = kalmeo::common::loginState();
        login.UsuarioActual = QStringLiteral("JORNADA");
        login.NombreUsuario = QStringLiteral("Siembra de la jornada");
        login.AnnoActual = QString::number(kAnnoLibro);
        login.CodColegio = colegioJornada;

        QElapsedTimer siembra;
        siembra.start();
        kalmeo::test::TestDatabase general;
        kalmeo::test::TestDatabase variante;
        kalmeo::test::TestDatabase comunes(QStringList{}, QStringLiteral("comunes_kalmeo"));
        QFile f(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/comunes_kalmeo.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("comunes_kalmeo.sql");
        for (const QString& s : kalmeo::test::splitStatements(QString::fromUtf8(f.readAll())))
            comunes.connection().execute(s);
        // The network's payments database, where the fee captures send their payments.
        kalmeo::test::TestDatabase pagosUpago(QStringList{}, QStringLiteral("velmorc_kalmeodb"));
        kalmeo::test::runSqlFile(pagosUpago.connection(), kalmeo::test::sourceDir() + QStringLiteral("/db/externo/pagos_externos.sql"));
        const std::map<QString, kalmeo::test::TestDatabase*> bases{{kColegioGeneral, &general},
                                                                    {kColegioVariante, &variante}};
        // The run on a busy machine measures the throughput alone, on a campus of its own.
        const std::map<QString, kalmeo::test::TestDatabase*> dia =
            p.ocupada || p.soloEscala ? std::map<QString, kalmeo::test::TestDatabase*>{} : bases;
        Campus campus;
        for (const auto& [codigo, db] : dia) {
            colegioJornada = codigo;
            login.CodColegio = codigo;
            siembraJornada(*db, t);
            campus[codigo] = db->name();
        }
        colegioJornada = kColegioGeneral;
        const double segundosSiembra = double(siembra.elapsed()) / 1000;
        const kalmeo::test::PuertoLetrasJornada puertoLetras;
        for (const auto& [codigo, db] : dia) {
            Connection& cn = db->connection();
            std::printf("Campus %s (%s) sembrado: %s alumnos, %s apoderados, %s cuotas, %s cheques, %s postulantes "
                        "aceptados para %d\n",
                        qPrintable(codigo), qPrintable(db->name()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM matriculas").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM apoderados").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulaciones").toString()), kAnnoMatricula);
        }
        if (!p.ocupada && !p.soloEscala) {
            std::printf("Siembra de los dos colegios en %.1f s\n", segundosSiembra);
            std::printf("nproc %d; %d cajeros, %d secretarias, %d profesores durante %d s, semilla %u, pausa %d ms\n",
                        nucleos, p.cajeros, p.secretarias, p.profesores, p.segundos, p.semilla, p.pausa);
        }
        std::fflush(stdout);

        // Throughput of receipts, on campuses seeded as the day's: 8 cashiers on families of their own
        // without pauses, against one. Campuses of their own, so the day does not find the fees these
        // runs paid (more than half of its families' months) already paid, as the day on a cluster, which
        // measures no throughput, would not. Each run says how busy the machine was in the second
        // before it (what else ran on it) and while it ran, and the mix of receipts it paid.
        const auto escalaDeCajeros = [&]() -> Escala {
            // Each run on a campus of its own, seeded alike just before it: the eight desks do not
            // meet what the one desk left (the academies' days it ran, its receipts in the book the
            // openings go through), and each run follows a seeding as the other does.
            // Twice the day's families, so that no desk runs out of months to pay in its twenty
            // seconds (a desk alone pays about a thousand receipts of two months there): one that
            // did would count the turns it found nothing to pay, not the receipts it could issue.
            Tamano te = t;
            te.alumnos = 2 * t.alumnos;
            const auto campusEscala = [&] {
                auto db = std::make_unique<kalmeo::test::TestDatabase>();
                colegioJornada = kColegioGeneral;
                login.CodColegio = kColegioGeneral;
                siembraJornada(*db, te);
                return db;
            };
            auto escala = campusEscala();
            Parametros solo;
            solo.cajeros = 1;
            solo.secretarias = solo.profesores = 0;
            solo.segundos = 20;
            solo.pausa = 0;
            solo.semilla = p.semilla + 1;
            Parametros ocho = solo;
            ocho.cajeros = 8;
            // Each desk, the one alone and every one of the eight, on an eighth of its campus's
            // families, the one alone on the same families as the first of the eight, and each
            // dealing its draws (tests/jornada/reparto_jornada.h): each pays the same mix of receipts
            // and finds as many of its families' months already paid by its own earlier receipts
            // ("Nada que pagar" once all are) in both runs.
            const QString antesUno = usoAntes();
            const UsoMaquina maquinaUno;
            const TrabajoServidor inicioUno = TrabajoServidor::lee(escala->connection());
            const CpuDeMedida cpuUno(escala->connection());
            const Corrida uno = corre(solo, {{kColegioGeneral, escala->name()}}, te, {8, 0});
            const QString cpuPorBoletaUno = cpuUno.porBoleta(exitosDe(uno, "boleta"));
            const TrabajoServidor trabajoUno = TrabajoServidor::lee(escala->connection()).menos(inicioUno);
            const QString usoUno = maquinaUno.texto();
            escala.reset();
            escala = campusEscala();
            const QString antesVarios = usoAntes();
            const UsoMaquina maquinaVarios;
            const TrabajoServidor inicioVarios = TrabajoServidor::lee(escala->connection());
            const CpuDeMedida cpuVarios(escala->connection());
            const Corrida varios = corre(ocho, {{kColegioGeneral, escala->name()}}, te, {8, 0});
            const QString cpuPorBoletaVarios = cpuVarios.porBoleta(exitosDe(varios, "boleta"));
            const TrabajoServidor trabajoVarios = TrabajoServidor::lee(escala->connection()).menos(inicioVarios);
            const QString usoVarios = maquinaVarios.texto();
            // What each receipt cost the server alone and beside seven other desks, counted: a receipt
            // that reads more, or waits on more locks, with eight is work that grows with the others' rows.
            std::printf("escala, por boleta (1 cajero / 8 cajeros):");
            for (const char* n : TrabajoServidor::kNombres)
                std::printf(" %s %.2f / %.2f;", n, trabajoUno.por(n, exitosDe(uno, "boleta")),
                            trabajoVarios.por(n, exitosDe(varios, "boleta")));
            std::printf("\n");
            if (p.soloEscala) {
                imprimeTabla(uno, solo.segundos);
                imprimeTabla(varios, ocho.segundos);
            }
            const double razon =
                exitosDe(uno, "boleta") > 0 ? double(exitosDe(varios, "boleta")) / exitosDe(uno, "boleta") : 0;
            std::printf("escala: 1 cajero %d boletas en %d s (%.1f por segundo), 8 cajeros sin pausa en familias "
                        "propias %d (%.1f por segundo)\n",
                        exitosDe(uno, "boleta"), solo.segundos, double(exitosDe(uno, "boleta")) / solo.segundos,
                        exitosDe(varios, "boleta"), double(exitosDe(varios, "boleta")) / ocho.segundos);
            // A virtual machine's host that takes back processors while eight desks run makes the
            // ratio a figure of the machine: the lines say how much it took, and what else ran.
            std::printf("escala, la máquina antes de medir: antes de 1 cajero %s; antes de 8, %s\n", qPrintable(antesUno),
                        qPrintable(antesVarios));
            std::printf("escala, la máquina: con 1 cajero %s; con 8, %s\n", qPrintable(usoUno), qPrintable(usoVarios));
            std::printf("escala, procesador por boleta: con 1 cajero %s; con 8, %s\n", qPrintable(cpuPorBoletaUno),
                        qPrintable(cpuPorBoletaVarios));
            // The server's pace: a lone desk whose pace moves between runs of the same mix moved with
            // the machine, not with what its receipts asked.
            std::printf("escala, el servidor: con 1 cajero %.0f sentencias por segundo; con 8, %.0f (%.0f por cajero)\n",
                        trabajoUno.por("Questions", solo.segundos), trabajoVarios.por("Questions", ocho.segundos),
                        trabajoVarios.por("Questions", 8.0 * ocho.segundos));
            imprimeMezcla("1 cajero", uno);
            imprimeMezcla("8 cajeros", varios);
            Escala e;
            e.razon = razon;
            e.uno = trabajoUno.dividido(exitosDe(uno, "boleta"));
            e.varios = trabajoVarios.dividido(exitosDe(varios, "boleta"));
            return e;
        };
        // The same throughput with half the machine's cores taken by another process: the eight desks
        // still pay five times the receipts of one.
        if (p.ocupada) {
            if (nucleos < 8) {
                std::printf("escala con la máquina ocupada omitida: nproc %d < 8\n", nucleos);
                return 0;
            }
            const int tomados = nucleos / 2;
            std::printf("nproc %d; %d núcleos tomados por otro proceso\n", nucleos, tomados);
            const NucleosTomados otro(tomados);
            const UsoMaquina tomando;
            QThread::msleep(1000);
            const double ocupados = tomando.ocupados();
            const double razon = escalaDeCajeros().razon;
            Metas metas;
            metas.linea(QStringLiteral("la máquina con %1 de %2 núcleos tomados por otro proceso").arg(tomados).arg(nucleos),
                        ocupados >= 0.8 * tomados, QStringLiteral("%1 núcleos ocupados").arg(ocupados, 0, 'f', 1));
            metas.linea(QStringLiteral("8 cajeros sin pausa >= 5 veces las boletas de uno, la máquina ocupada"), razon >= 5,
                        QString::number(razon, 'f', 2) + QStringLiteral(" veces"));
            return metas.incumplidas > 0 ? 1 : 0;
        }
        if (p.soloEscala) {
            const Escala e = escalaDeCajeros();
            Metas metas;
            metas.linea(QStringLiteral("8 cajeros sin pausa >= 7 veces las boletas de uno"), e.razon >= 7,
                        QString::number(e.razon, 'f', 2) + QStringLiteral(" veces"));
            metasEscala(metas, e);
            return metas.incumplidas > 0 ? 1 : 0;
        }
        const bool conLatencias = !p.corto && p.falla.isEmpty() && !p.cluster && nucleos >= 8;
        const Escala escala = conLatencias ? escalaDeCajeros() : Escala{};
        const double razonEscala = escala.razon;

        std::unique_ptr<std::thread> caida;
        bool servidorDeVuelta = false;
        if (p.falla == QLatin1String("servidor")) {
            const int alSegundo = p.segundos * (3 + static_cast<int>(p.semilla % 4)) / 10;
            caida = std::make_unique<std::thread>([alSegundo, &servidorDeVuelta] {
                QThread::sleep(static_cast<unsigned long>(alSegundo + 3));  // the workstations start 3 s later
                servidorDeVuelta = caeYVuelveServidor();
            });
        }
        bool nodoCaido = false;
        if (p.falla == QLatin1String("nodo")) {
            if (!p.cluster)
                throw std::runtime_error("--falla=nodo needs --cluster");
            const int alSegundo = p.segundos * (3 + static_cast<int>(p.semilla % 4)) / 10;
            caida = std::make_unique<std::thread>([alSegundo, &nodoCaido] {
                QThread::sleep(static_cast<unsigned long>(alSegundo + 3));  // the workstations start 3 s later
                nodoCaido = caeNodo();
            });
        }
        const UsoMaquina usoDia;
        const Corrida c = corre(p, campus, t);
        const QString maquinaDia = usoDia.texto();
        if (caida)
            caida->join();
        const int nunca = imprimeTabla(c, p.segundos);
        // Beside the p95s another run is compared with (the cluster's with one server's).
        std::printf("la jornada, la máquina: %s\n", qPrintable(maquinaDia));
        // The books are read on node 1 once it has applied what every node committed.
        if (p.cluster)
            for (const auto& [codigo, db] : bases)
                db->connection().execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        // The books after a run: the checks of each campus with what its workstations reported.
        struct Revisado {
            int fallidas = 0;
            qint64 faltantes = 0;   // receipts reported booked and not in the book
            QStringList sinFilas;   // checks that looked at no row on either campus
        };
        const auto revisaCorrida = [&](const Corrida& c) {
            Revisado v;
            // A receipt reported booked, then annulled and its folio released, is rightly gone.
            std::set<std::pair<QString, qint64>> liberados;
            for (const auto& [codigo, folios] : c.liberados)
                for (const kalmeo::test::FolioLiberado& l : folios)
                    liberados.insert({codigo, l.fisico});
            qint64& faltantes = v.faltantes;
            for (const kalmeo::test::BoletaInformada& b : c.boletasInformadas)
                faltantes += !liberados.count({b.colegio, b.fisico}) && bases.at(b.colegio)->connection().scalar(
                                 "SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = ? "
                                 "AND tipo_doc = 'blta'",
                                 {b.fisico, b.colegio})
                                 .toLongLong() == 0;

            int& fallidas = v.fallidas;
            std::map<QString, qint64> revisadasPorLinea;
            for (const auto& [codigo, db] : bases) {
                kalmeo::test::AlcanceRevision alcance;
                alcance.anno = kAnnoMatricula;
                alcance.annoRetiros = kAnnoLibro;
                alcance.annoReinscripcion = kAnnoMatricula;
                alcance.annoBecados = kAnnoLibro;
                alcance.annoCierreMeses = kalmeo::test::AnnoCierreMesesJornada(codigo);
                alcance.campus = kColegioGeneral;
                alcance.baseComunes = QStringLiteral("comunes_kalmeo");
                alcance.motivoListaNegra = kalmeo::test::MotivoListaNegraJornada(codigo);
                alcance.basePagosUpago = QStringLiteral("velmorc_kalmeodb");
                alcance.convenioUpago = kalmeo::test::ConvenioUpagoJornada(codigo);
                for (const char* letra : {"A", "J", "K"})
                    alcance.talleres.push_back({"110", 1, letra, 2026, kTallerJornada.codTall, kTallerJornada.tipoTall});
                if (codigo == kColegioGeneral) {
                    // The teachers work at the general campus.
                    for (const auto& [celda, valor] : c.notas)
                        alcance.ultimasNotas[celda] = valor.second;
                    for (const auto& [celda, valor] : c.hojas)
                        alcance.ultimasHojas[celda] = valor.second;
                    for (const AsignaturaJornada& a : kAsignaturasJornada)
                        for (int tipoEva : {0, 1})
                            alcance.asignaturas.push_back(
                                {"110", "1", "A", "2026", QString::fromLatin1(a.codSec), a.codAsi, tipoEva});
                }
                for (const auto& [clave, valor] : c.promociones)
                    if (clave.first == codigo)
                        alcance.ultimasPromociones[{clave.second, kCursoActaJornada.agno.toInt()}] = valor.second;
                if (c.actas.count(codigo))
                    alcance.actas.push_back(kCursoActaJornada);
                if (c.eliminadas.count(codigo))
                    alcance.eliminadas = c.eliminadas.at(codigo);
                if (c.runsCorregidos.count(codigo))
                    alcance.runsCorregidos = c.runsCorregidos.at(codigo);
                if (c.exenciones.count(codigo))
                    alcance.exenciones = c.exenciones.at(codigo);
                if (c.liberados.count(codigo))
                    alcance.liberados = c.liberados.at(codigo);
                for (const kalmeo::test::BoletaInformada& b : c.boletasInformadas)
                    if (b.colegio == codigo)
                        alcance.informadas.push_back(b);
                std::printf("\nColegio %s: ", qPrintable(codigo));
                // The treasury's last withdrawal file of the day, once every desk has stopped.
                if (kalmeo::test::CierraCobranzaJornada(carpetaJornada() + QStringLiteral("/cobranza_cierre_%1").arg(codigo),
                                                        db->connection()) != 0)
                    std::printf("un archivo de retiro de cobranza del cierre no se escribió\n");
                const std::vector<kalmeo::test::Revision> revisiones = kalmeo::test::RevisaLibros(db->connection(), alcance);
                for (const kalmeo::test::Revision& r : revisiones)
                    if (!r.ok() && r.nombre == QLatin1String("ningún cupón en cobranza de un mes sin deuda"))
                        volcadoCuponesSinDeuda(db->connection());
                for (const kalmeo::test::Revision& r : revisiones) {
                    try {
                        if (!r.ok() && r.nombre == QLatin1String("cada mes = sus cuotas"))
                            volcadoMesesContraCuotas(db->connection(), alcance.annoCierreMeses);
                        if (!r.ok() && r.nombre == QLatin1String("cada curso numerado con sus lugares de 1 a n"))
                            volcadoOrdenLibro(db->connection());
                    } catch (const kalmeo::platform::DbError& e) {
                        std::printf("  (el volcado no se leyó: %s)\n", e.what());
                    }
                }
                fallidas += kalmeo::test::ImprimeRevisiones(revisiones);
                for (const kalmeo::test::Revision& r : revisiones)
                    revisadasPorLinea[r.nombre] += r.revisadas;
            }
            // A check that looked at no row on either campus proves nothing: the day's mix is to give
            // every one of them rows.
            for (const auto& [nombre, revisadas] : revisadasPorLinea)
                if (revisadas == 0)
                    v.sinFilas << nombre;
            return v;
        };
        const Revisado revisado = revisaCorrida(c);
        const int fallidas = revisado.fallidas;
        const qint64 faltantes = revisado.faltantes;
        const QStringList& sinFilas = revisado.sinFilas;
        std::printf("\n");
        Metas metas;
        metas.linea(QStringLiteral("0 revisiones fallidas"), fallidas == 0, QString::number(fallidas));
        // A day without faults gives every check rows to look at (a fault can end the day before
        // its rare operations came).
        if (p.falla.isEmpty())
            metas.linea(QStringLiteral("cada revisión miró filas"), sinFilas.isEmpty(),
                        sinFilas.isEmpty() ? QStringLiteral("0 sin filas")
                                           : QStringLiteral("sin filas: ") + sinFilas.join(QStringLiteral("; ")));
        else if (!sinFilas.isEmpty())
            std::printf("revisiones sin filas en una corrida con falla: %s\n", qPrintable(sinFilas.join(QStringLiteral("; "))));
        metas.linea(QStringLiteral("0 mensajes que un usuario nunca debe ver"), nunca == 0, QString::number(nunca));
        metas.linea(QStringLiteral("ningún puesto caído"), c.fallas.isEmpty(), QString::number(c.fallas.size()));
        metas.linea(QStringLiteral("nada informado como grabado falta (boletas)"), faltantes == 0,
                    QStringLiteral("%1 de %2").arg(faltantes).arg(c.boletasInformadas.size()));
        // The first secretary runs it once on any day; a day without faults enrols every student
        // it takes.
        if (p.falla.isEmpty())
            metas.linea(QStringLiteral("la matrícula masiva corrió con éxito"), exitosDe(c, "matricula_masiva") > 0,
                        QString::number(exitosDe(c, "matricula_masiva")));
        if (p.falla == QLatin1String("servidor"))
            metas.linea(QStringLiteral("el servidor murió (kill -9) y volvió a mitad de la jornada"), servidorDeVuelta,
                        servidorDeVuelta ? QStringLiteral("sí") : QStringLiteral("no"));
        if (p.falla == QLatin1String("puesto"))
            metas.linea(QStringLiteral("un cajero murió a mitad de una boleta"), c.muertes == 1, QString::number(c.muertes));
        if (p.falla == QLatin1String("nodo"))
            metas.linea(QStringLiteral("un nodo del clúster murió (kill -9) a mitad de la jornada"), nodoCaido,
                        nodoCaido ? QStringLiteral("sí") : QStringLiteral("no"));
        const Cifras cifras = cifrasDe(c, p.segundos);
        if (!p.resumen.isEmpty())
            escribeCifras(p.resumen, cifras);
        if (!p.comparar.isEmpty()) {
            const Cifras unServidor = leeCifras(p.comparar);
            imprimeComparacion(unServidor, cifras);
            const double base = unServidor.count(QStringLiteral("boleta")) ? unServidor.at(QStringLiteral("boleta")).p95 : 0;
            const double aqui = cifras.count(QStringLiteral("boleta")) ? cifras.at(QStringLiteral("boleta")).p95 : 0;
            if (nucleos >= 8)
                metas.linea(QStringLiteral("p95 de una boleta en el clúster <= 1,5 veces la de un servidor"),
                            base > 0 && aqui <= 1.5 * base,
                            QStringLiteral("%1 ms contra %2 ms").arg(aqui, 0, 'f', 1).arg(base, 0, 'f', 1));
            else
                std::printf("meta del p95 de una boleta en el clúster omitida: nproc %d < 8\n", nucleos);
        }
        if (!conLatencias) {
            std::printf("metas de latencia y escala omitidas: %s\n",
                        p.corto             ? "forma corta"
                        : !p.falla.isEmpty() ? "corrida con falla"
                        : p.cluster          ? "clúster (se compara con un servidor)"
                                             : qPrintable(QStringLiteral("nproc %1 < 8").arg(nucleos)));
        } else {
            const int puestos = p.cajeros + p.secretarias + p.profesores;
            const QString con = QStringLiteral(" (con %1 puestos)").arg(puestos);
            // A receipt is quick at an ordinary campus's twelve workstations; the March rush of two
            // campuses on one server, twice as many, may triple it.
            const double metaBoleta = puestos <= 12 ? 100 : 300;
            metas.linea(QStringLiteral("p95 de una boleta <= %1 ms").arg(metaBoleta) + con, p95De(c, "boleta") <= metaBoleta,
                        QString::number(p95De(c, "boleta"), 'f', 1) + QStringLiteral(" ms"));
            metas.linea(QStringLiteral("p95 de una matrícula <= 1500 ms") + con, p95De(c, "matricula") <= 1500,
                        QString::number(p95De(c, "matricula"), 'f', 1) + QStringLiteral(" ms"));
            metas.linea(QStringLiteral("8 cajeros sin pausa >= 7 veces las boletas de uno"), razonEscala >= 7,
                        QString::number(razonEscala, 'f', 2) + QStringLiteral(" veces"));
            metasEscala(metas, escala);
            if (puestos <= 12) {
                // Then the rush: twice the workstations over both campuses for a minute, its books
                // checked as the day's.
                Parametros marzo = p;
                marzo.cajeros *= 2;
                marzo.secretarias *= 2;
                marzo.profesores *= 2;
                marzo.segundos = std::min(p.segundos, 60);
                marzo.semilla = p.semilla + 2;
                std::printf("\nPunta de marzo: %d puestos durante %d s\n",
                            marzo.cajeros + marzo.secretarias + marzo.profesores, marzo.segundos);
                const Corrida punta = corre(marzo, campus, t);
                const int nuncaPunta = imprimeTabla(punta, marzo.segundos);
                const Revisado revisadoPunta = revisaCorrida(punta);
                const QString enPunta = QStringLiteral(" (punta de marzo, %1 puestos)")
                                            .arg(marzo.cajeros + marzo.secretarias + marzo.profesores);
                metas.linea(QStringLiteral("0 revisiones fallidas") + enPunta, revisadoPunta.fallidas == 0,
                            QString::number(revisadoPunta.fallidas));
                metas.linea(QStringLiteral("0 mensajes que un usuario nunca debe ver") + enPunta, nuncaPunta == 0,
                            QString::number(nuncaPunta));
                metas.linea(QStringLiteral("nada informado como grabado falta (boletas)") + enPunta,
                            revisadoPunta.faltantes == 0 && punta.fallas.isEmpty(),
                            QStringLiteral("%1 de %2, %3 puestos caídos")
                                .arg(revisadoPunta.faltantes)
                                .arg(punta.boletasInformadas.size())
                                .arg(punta.fallas.size()));
                metas.linea(QStringLiteral("p95 de una boleta <= 300 ms") + enPunta, p95De(punta, "boleta") <= 300,
                            QString::number(p95De(punta, "boleta"), 'f', 1) + QStringLiteral(" ms"));
            }
        }
        return metas.incumplidas > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_jornada: %s\n", kalmeo::bench::textoDeFalla(e).c_str());
        return 2;
    }
}
