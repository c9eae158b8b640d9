/*
 * Runs the enrolment press, the unenrolment and the numbering run against a real test database,
 * then checks the rows they leave and the messages they return. The base fixture seeds one campus
 * with one applicant; a test bends a few rows or request values, presses through matricula() and
 * reads the tables back with texto, numero and filas. The campus fixture derives from it and
 * changes the request to the campus variant. Tests share the connection cn, a second database
 * reached by comunes(), and the process-wide login state, so SetUp must fill these before a press.
 * Later tests also inject failures, run rival sessions and count statements and rows read.
 */
#include "students/enrolment/matricula.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "common/system_folder.h"
#include "data/matriculas.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/mensualidades.h"
#include "students/enrolment/desmatricula.h"
#include "students/enrolment/numeros_matricula.h"
#include "students/enrolment/panel_matricula.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/estaciones.h"
#include "testkit/estadisticas_viejas.h"
#include "testkit/falla_sentencia.h"
#include "testkit/source_tree.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::students;
using kalmeo::platform::Answer;
using kalmeo::platform::MessageRequest;
using Fin = ResultadoMatricula::Fin;

namespace {

// The window's values for the applicant of that RUN, as the tests press "Matricular".
SolicitudMatricula solicitudDe(const QString& run)
{
    SolicitudMatricula s;
    s.jornada = QStringLiteral("J.E.C.");
    // Paying "Contado" obliges contadoCon to name a means, as the refusal table further down
    // checks; campus() pays by "Debito" and clears contadoCon again.
    s.tipoPago = QStringLiteral("Contado");
    s.posTipoPago = 3;
    s.contadoCon = QStringLiteral("Transferencia");
    s.anno = QStringLiteral("2026");
    // The RUT is cut at its hyphen: "12345678-5" gives rut "12345678" and digito "5". A run
    // without a hyphen would leave digito empty.
    s.rut = run.section('-', 0, 0);
    s.digito = run.section('-', 1);
    s.nombre = QStringLiteral("LUNA ROJAS ANA");
    // The same day as the fec_pos '2025-10-01' that postulante() inserts, written day first; the
    // search test expects this form back too. Keep the two in step.
    s.fechaPostulacion = QStringLiteral("01/10/2025");
    s.fechaMatricula = QDate(2026, 1, 5);
    s.codEns = QStringLiteral("110");
    s.numGra = QStringLiteral("3");
    return s;
}

// A campus with its fee values for 2026, a vacancy row, one accepted applicant "LUNA" whose guardian
// has phone and e-mail, and the network's shared database on the private server.
class MatriculaTest : public test::FinanzasTest {
protected:
    // The base fixture goes first because everything below works through its db and cn. GoogleTest
    // builds a new fixture object for each test, so the rows and the shared database made here are
    // not carried from one test to the next.
    void SetUp() override
    {
        FinanzasTest::SetUp();
        comunes_ = std::make_unique<test::TestDatabase>(test::TestDatabase::Comunes{});
        QDir dir(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"));
        // Sorting by name fixes the order in which the scripts run, so a script that needs another
        // one's tables must have a name that sorts after it.
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
            // test runs on a half-built shared database.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes().execute(sentencia);
        }
        // This is a reference to state that outlives the fixture, so the assignments reach
        // whatever reads the login during a press. AnnoActual and CodColegio have to agree with
        // the 2026 and 'QRB001' of the rows inserted below.
        common::LoginState& s = common::loginState();
        s.ServidorBD = db.account().server;
        s.AnnoActual = QStringLiteral("2026");
        s.CodColegio = QStringLiteral("QRB001");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est, colegio) VALUES ('1111-1', 'Colegio Brisa', 'QRB001')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        // These amounts return in the checks of the campus tests: an 'esco' month costs 100000, or
        // 90000 with ten per cent off, and 3.5 UF. The enrolment fee there comes from the
        // request's valorMatricula instead of the 230500 of this row.
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, arancel_base_UF, "
                   "hermanos, cuota_cero, cuota_cero_d, matricula) VALUES "
                   "('QRB001', '1103', 2026, 100000, 100000, 3.5, 15, 200000, 200000, 230500)");
        cn.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'J.E.C.'), ('2', 'Mañana')");
        // Ten places taken and twenty left make "10/20", the starting point of the vacancy checks:
        // one enrolment gives "11/19". The row covers shift '1' and none is added for shift '2',
        // which the test on marked places depends on.
        cn.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
                   "VALUES ('110', 3, '1', 2026, 30, 10, 20)");
        // With matricular_con_deuda at '0' a debt refuses the press outright; the debt test raises
        // it to '1' to reach the question box. The full name stored here is what the press writes
        // in usuario_ingreso.
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, matricular_con_deuda) "
                   "VALUES ('CAJA1', 'Cajera Muñoz', '0')");
        postulante("12345678-5", "LUNA", "G-1");
    }

    platform::Connection& comunes() { return comunes_->connection(); }

    // Writes the rows a press needs to succeed: the person, an accepted application, a guardian
    // whose phone and e-mail pass the checks, and the link between the two. A successful press
    // uses that link up, so a test that enrols the same applicant again has to insert it again.
    void postulante(const QString& run, const QString& apellido, const QString& rutApo)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                   "fec_nacalu, v_cer_nac) VALUES (?, ?, 'ROJAS', 'ANA', '110', 3, '2017-03-01', 1)",
                   {run, apellido});
        cn.execute("INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) "
                   "VALUES (?, '1', '2025-10-01', 2025, 'A')",
                   {run});
        // IGNORE lets a second applicant name a guardian who is already stored, as SOL does with
        // 'G-1', without a duplicate key ending the test.
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, cel_apo, email, cod_conv) VALUES (?, '+56 9 8765 4321', "
                   "'apoderado@correo.cl', 'N')",
                   {rutApo});
        cn.execute("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES (?, ?, 'Madre')", {rutApo, run});
    }

    SolicitudMatricula solicitud(const QString& run = QStringLiteral("12345678-5")) { return solicitudDe(run); }

    // The press with scripted answers to its questions; each box shown is recorded.
    ResultadoMatricula matricula(const SolicitudMatricula& s, Answer respuesta = Answer::No,
                                 const QString& equipo = QStringLiteral("CAJA-PC"), QDate hoy = QDate(2026, 1, 5))
    {
        // Emptied at each press, so that cajas holds the boxes of the latest one and a test
        // pressing several times can compare the whole list.
        cajas.clear();
        EntornoMatricula e;
        e.hoy = hoy;
        e.equipo = equipo;
        return Matricular(
            s, cn,
            [&](const MessageRequest& m) {
                // A box waits for a person for as long as he likes, and an open transaction would
                // keep its row locks for that time and stall the other workstations. Hence this
                // check runs inside the callback, at the moment each box would be on screen.
                EXPECT_EQ(platform::openTransactionCount(), 0) << "a box while a transaction is open";
                cajas << m.title + QStringLiteral("|") + m.text;
                // The scripted answer goes to yes-or-no questions; a plain notice gets Ok, so the
                // failure boxes need nothing from the caller.
                return m.buttons == platform::Buttons::YesNo ? respuesta : Answer::Ok;
            },
            e);
    }

    // A result can carry several messages, for instance a note on paid fees before the outcome, so
    // the last one is taken. With no messages it gives an empty string instead of reading past an
    // empty list.
    static QString texto1(const ResultadoMatricula& r) { return r.mensajes.empty() ? QString() : r.mensajes.back().text; }

    test::SystemFolder sistema_;
    QStringList cajas;

private:
    std::unique_ptr<test::TestDatabase> comunes_;
};

// Follows one plain cash enrolment through the tables it touches: the enrolment row, the vacancy,
// the applicant, the guardian's link, the logs, the fee plan and the accounting copies.
TEST_F(MatriculaTest, MatriculaElPostulanteConSuPlanVacanteBitacorasYCopias)
{
    const ResultadoMatricula r = matricula(solicitud());
    ASSERT_EQ(r.fin, Fin::Matriculado) << texto1(r).toStdString() << cajas.join("\n").toStdString();
    EXPECT_EQ(texto1(r), "El proceso de matricula fue realizado exitosamente");
    // CONCAT_WS leaves out NULLs, so a column that turned null would shorten the string and fail
    // the comparison. The payment flags follow the request: ind_cont and ind_cont_tran are 1
    // because he pays "Contado" by "Transferencia", and the others stay 0. num_mat stays "00000"
    // until the numbering run gives a number.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', activo_alu, num_mat, fec_mat, fec_mat_r, cod_ens, num_gra, cod_jor, ind_cup, "
                    "ind_cheq, ind_pac, ind_cont, ind_cont_cheq, ind_cont_tran, confirmado, fec_retiro, usuario_ingreso) "
                    "FROM matriculas WHERE ci_alu = '12345678-5'"),
              "SI|00000|2026-01-05|2026-01-05|110|3|1|0|0|0|1|0|1|SI|1111-11-11|Cajera Muñoz");
    EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "11/19");
    EXPECT_EQ(numero("SELECT matriculado_alu FROM postulantes WHERE ci_alu = '12345678-5'"), 1);
    // The application was stored for 2025; the press moves it to the year enrolled for.
    EXPECT_EQ(numero("SELECT anno_pos_alu FROM postulaciones WHERE ci_alu = '12345678-5'"), 2026);
    // The registration link is moved, not copied: it disappears from apo_x_ins and stands in
    // apo_x_alu for 2026 with the same guardian and relationship.
    EXPECT_EQ(filas("apo_x_ins"), 0);
    EXPECT_EQ(texto("SELECT CONCAT(rut_apo, '|', parent_apo) FROM apo_x_alu WHERE agno = 2026"), "G-1|Madre");
    EXPECT_EQ(texto("SELECT accion_realizada FROM hist_vitacora_alumno"),
              "El alumno fue matriculado en 3º EB, para el período 2026");
    EXPECT_EQ(texto("SELECT CONCAT(COD_OPE, '|', DES_OPE) FROM REG_OPE"), "MAT|MATRICULAS@12345678-5@LUNA ROJAS ANA");
    EXPECT_GT(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = '12345678-5' AND concepto = 'ct00'"), 0);
    // Snapshots of 2026, as they stood.
    EXPECT_EQ(filas("matriculas_contabilidad"), 1);
    EXPECT_EQ(filas("apo_x_alu_contabilidad"), 1);
    // The copy must have as many fee details as the live plan, whatever that number is, so a
    // change in the number of months does not break the check.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad_contabilidad"),
              numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = '12345678-5'"));
    // Changing the live link after the press proves that the accounting table holds its own
    // values: the copy must go on saying 'G-1'.
    cn.execute("UPDATE apo_x_alu SET rut_apo = 'G-2'");
    EXPECT_EQ(texto("SELECT rut_apo FROM apo_x_alu_contabilidad"), "G-1");

    // The applicant is enrolled: a second press is refused and clears the window.
    postulante("22222222-2", "SOL", "G-1");
    // The first press consumed this link. It is put back so that the second refusal comes from the
    // enrolment already standing and not from a missing guardian.
    cn.execute("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ('G-1', '12345678-5', 'Madre')");
    EXPECT_EQ(matricula(solicitud()).fin, Fin::YaMatriculado);
}

// For an enrolment dated 31 December fec_mat keeps the date asked for, while fec_mat_r takes the
// server's CURDATE(). On the ordinary date of the first test both columns hold the date of the
// request.
TEST_F(MatriculaTest, TreintaYUnoDeDiciembreTomaLaFechaDelServidor)
{
    SolicitudMatricula s = solicitud();
    s.fechaMatricula = QDate(2026, 12, 31);
    ASSERT_EQ(matricula(s).fin, Fin::Matriculado);
    EXPECT_EQ(texto("SELECT fec_mat FROM matriculas"), "2026-12-31");
    EXPECT_EQ(texto("SELECT fec_mat_r FROM matriculas"), texto("SELECT CURDATE()"));
}

// Runs a table of refusals, each starting from a request that would succeed and spoiling one
// thing. The first case clears the shift and the year together and expects the shift's message,
// which fixes the order of those two checks.
TEST_F(MatriculaTest, LosRechazosDeLaMatriculaEnSuOrden)
{
    struct Caso {
        const char* nombre;
        // Receives the request by reference, so a case can spoil either the request itself or,
        // through the captured fixture, the rows behind it.
        std::function<void(SolicitudMatricula&)> prepara;
        Fin fin;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"sin jornada", [](SolicitudMatricula& s) { s.jornada.clear(); s.anno.clear(); }, Fin::Incompleto,
         "Debe seleccionar una jornada"},
        {"sin tipo de pago", [](SolicitudMatricula& s) { s.tipoPago.clear(); }, Fin::Incompleto,
         "Debe seleccionar un tipo de pago"},
        {"contado sin medio", [](SolicitudMatricula& s) { s.contadoCon.clear(); }, Fin::Incompleto,
         "Si la forma de pago es Contado, debe seleccionar Cheques o Transferencia"},
        {"año vacío", [](SolicitudMatricula& s) { s.anno.clear(); }, Fin::Rechazado,
         "Imposible matricular a un alumno en el año ."},
        {"año pasado", [](SolicitudMatricula& s) { s.anno = "2025"; }, Fin::Rechazado,
         "Imposible matricular a un alumno en el año 2025."},
        {"sin aranceles", [this](SolicitudMatricula&) { cn.execute("DELETE FROM fnza_descuento"); }, Fin::Rechazado,
         "EL ALUMNO RUT 12345678-5 NO PUEDE SER MATRICULADO PUES NO ESTA DEFINIDO EL ARANCEL DEL AÑO 2026."},
        {"celular corto",
         [this](SolicitudMatricula&) { cn.execute("UPDATE apoderados SET cel_apo = '9-8765432'"); }, Fin::Rechazado,
         "Alumno no puede ser matriculado si no se ha ingresado el celular"},
        {"correo sin punto",
         [this](SolicitudMatricula&) { cn.execute("UPDATE apoderados SET email = 'apoderado@correocl'"); },
         Fin::Rechazado, "Alumno no puede ser matriculado si no se ha ingresado el email"},
        {"lista negra bloqueado 0 no bloquea",
         [this](SolicitudMatricula&) {
             // A black-list row with bloqueado at 0 does not block, so this case must end in an
             // enrolment.
             comunes().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, motivo, colegio) "
                               "VALUES ('G-1', 0, 'X', 'QRA001')");
         },
         Fin::Matriculado, "El proceso de matricula fue realizado exitosamente"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SolicitudMatricula s = solicitud();
        // Undoes what the case changed through the campus connection, such as the deleted fee rows
        // or a corrupted phone, along with an enrolment that succeeded. It has to open before
        // prepara runs, or those edits would reach the next case.
        platform::Transaction tx(db.connection());
        k.prepara(s);
        const ResultadoMatricula r = matricula(s);
        EXPECT_EQ(r.fin, k.fin);
        // The expected texts are UTF-8 literals with accented letters, as in "AÑO", so they are
        // converted explicitly before comparing.
        EXPECT_EQ(texto1(r), QString::fromUtf8(k.mensaje));
        tx.rollback();
        // The shared database is on another connection, which the rollback does not reach, so its
        // rows are removed by hand.
        comunes().execute("DELETE FROM fnza_lista_negra_apoderados");
    }
}

// A black-listed guardian refuses the press, and the message is put together from the row's
// motivo, the name of the school that listed him and the phone held in cfg. The middle of the
// text, which names who can authorize, is left unchecked here; the next test configures those
// names and compares it whole.
TEST_F(MatriculaTest, UnaListaNegraBloqueaYElVinculoQuedaComoDiceElPrograma)
{
    comunes().execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'Colegio Ardessa')");
    comunes().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, motivo, colegio) "
                      "VALUES ('G-1', 1, 'deuda', 'QRA001')");
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('MatFonoAutoriza', '222')");
    const ResultadoMatricula r = matricula(solicitud());
    EXPECT_EQ(r.fin, Fin::Rechazado);
    EXPECT_TRUE(texto1(r).startsWith("El apoderado no puede matricular por deuda en Colegio Ardessa, si desea"));
    EXPECT_TRUE(texto1(r).endsWith(", comunicarse al fono 222"));
    // A refusal other than debt keeps the link the press wrote.
    EXPECT_EQ(filas("apo_x_alu"), 1);
    EXPECT_EQ(filas("matriculas"), 0);
}

// With both lists hit the guardian's message wins, so his list is weighed before the student's.
// The two lists use different schools, motives and authorizing offices, so a message built from
// the wrong row would not match.
TEST_F(MatriculaTest, LasListasNegrasDelApoderadoYDelAlumnoBloqueanEnSuOrden)
{
    comunes().execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'Colegio Ardessa'), "
                      "('QRC001', 'Colegio Celeste')");
    // Two separate settings name who authorizes, one for students and one for guardians, while the
    // phone is common to both messages.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('MatFonoAutoriza', '222'), ('MatAutorizaAlumnos', 'Rectoria'), "
               "('MatAutorizaApoderados', 'Finanzas')");
    const QString apoderado = "El apoderado no puede matricular por deuda en Colegio Ardessa, si desea matricular "
                              "necesita autorizacion de Finanzas, comunicarse al fono 222";
    const QString alumno = "El alumno no puede ser matriculado porque el retiro en Colegio Celeste, si desea "
                           "matricular necesita autorizacion de Rectoria, comunicarse al fono 222";
    const struct {
        const char* nombre;
        bool enApoderados;
        bool enAlumnos;
        Fin fin;
        QString mensaje;
    } casos[] = {
        {"el apoderado", true, false, Fin::Rechazado, apoderado},
        {"el alumno", false, true, Fin::Rechazado, alumno},
        {"ambos: el del apoderado primero", true, true, Fin::Rechazado, apoderado},
        {"ninguno", false, false, Fin::Matriculado, "El proceso de matricula fue realizado exitosamente"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        // As in the refusal table, the rollback covers the campus rows and the two deletes at the
        // end of the loop clear the shared lists. The last case, with neither list hit, really
        // enrols, so its rows depend on this rollback too.
        platform::Transaction tx(db.connection());
        if (k.enApoderados)
            comunes().execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, bloqueado, motivo, colegio) "
                              "VALUES ('G-1', 1, 'deuda', 'QRA001')");
        if (k.enAlumnos)
            comunes().execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu, bloqueado, motivo, colegio) "
                              "VALUES ('12345678-5', 1, 'retiro', 'QRC001')");
        const ResultadoMatricula r = matricula(solicitud());
        EXPECT_EQ(r.fin, k.fin);
        EXPECT_EQ(texto1(r), k.mensaje);
        tx.rollback();
        comunes().execute("DELETE FROM fnza_lista_negra_apoderados");
        comunes().execute("DELETE FROM fnza_lista_negra_alumnos");
    }
    EXPECT_FALSE(common::ConexionComunes) << "the shared connection is closed";
}

// The black lists and the debtor lists are read on one connection to the shared database: a press
// that opened one for each paid a second connection's set-up on every enrolment.
TEST_F(MatriculaTest, UnaMatriculaAbreLaBaseCompartidaUnaSolaVez)
{
    // The observer is stored outside this test and copies its captures, so the counter is held by
    // a shared pointer instead of by reference to a local.
    auto abiertas = std::make_shared<int>(0);
    platform::setTraceObserver([abiertas](const platform::TraceEvent& e) {
        if (e.kind == platform::TraceEvent::Kind::Open)
            ++*abiertas;
    });
    const ResultadoMatricula r = matricula(solicitud());
    // The observer is taken off before the checks, so that later openings are not counted and no
    // later test inherits it.
    platform::setTraceObserver({});
    EXPECT_EQ(r.fin, Fin::Matriculado);
    // The campus connection was open before the observer was set, so the one opening counted is
    // that of the shared database.
    EXPECT_EQ(*abiertas, 1);
    EXPECT_FALSE(common::ConexionComunes);
    EXPECT_FALSE(common::ConexionCentral);
}

// Walks one debtor through four presses: refused outright, asked and answered No, answered Yes
// from the wrong computer, and answered Yes from the right one. Each refusal has to put the year's
// links back exactly, which is also what lets the next press start from the same rows. A
// black-list refusal differs, as it leaves the new link in place.
TEST_F(MatriculaTest, LaDeudaRechazaOPreguntaYDevuelveLosVinculosDelAnno)
{
    comunes().execute("INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES ('12345678-5', 'QRA001')");
    // A withdrawn enrolment of the year keeps its guardian link through any refusal.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('12345678-5', 'G-9', 'Padre', 2026)");
    const QString antes = "G-9|Padre";
    // Joins the student's links of the year in guardian order, so one comparison catches a link
    // lost, added or altered, whatever order the server returns them in.
    auto vinculos = [this] {
        return texto("SELECT GROUP_CONCAT(CONCAT(rut_apo, '|', parent_apo) ORDER BY rut_apo) FROM apo_x_alu "
                     "WHERE ci_alu = '12345678-5' AND agno = 2026");
    };

    ResultadoMatricula r = matricula(solicitud());
    EXPECT_EQ(r.fin, Fin::Rechazado);
    EXPECT_EQ(texto1(r), "Alumno No puede ser matriculado porque el alumno tiene deuda, en QRA001");
    EXPECT_EQ(vinculos(), antes);

    // The user may now enrol with a debt, so the press asks first. The answer No ends it as
    // refused with no message, since the person has just made that choice.
    cn.execute("UPDATE usuarios SET matricular_con_deuda = '1'");
    r = matricula(solicitud(), Answer::No);
    EXPECT_EQ(r.fin, Fin::Rechazado);
    EXPECT_TRUE(r.mensajes.empty());
    EXPECT_EQ(cajas.join(";"), "Atención|Alumno con deuda, ¿El alumno realizó repactación?");
    EXPECT_EQ(vinculos(), antes);

    // The permission is tied to a computer. matricula() presses from "CAJA-PC" unless told
    // otherwise, so even a Yes is refused while the row names 'OTRO-PC'.
    cn.execute("INSERT INTO usuario_desbloqueo_matricula (usuario, equipo) VALUES ('CAJA1', 'OTRO-PC')");
    r = matricula(solicitud(), Answer::Yes);
    EXPECT_EQ(texto1(r), "No puede matricular con deuda de otro equipo que no sea el suyo");
    EXPECT_EQ(vinculos(), antes);

    r = matricula(solicitud(), Answer::Yes, QStringLiteral("OTRO-PC"));
    EXPECT_EQ(r.fin, Fin::Matriculado);
    // The press adds the registration guardian 'G-1' next to the old 'G-9' link and does not
    // replace it.
    EXPECT_EQ(vinculos(), "G-1|Madre,G-9|Padre");
}

// The debtor lists come with the black lists in one read of the shared database, for the
// registration guardian; the check weighs the student's latest linked guardian, so one linked for a
// later year is looked up on his own, whichever way his lists go.
TEST_F(MatriculaTest, LasListasDeDeudoresDeLaRedRechazanCadaUnaConSuNombre)
{
    const QString deuda = "Alumno No puede ser matriculado porque el apoderado tiene deuda, en QRA001";
    const struct {
        const char* nombre;
        const char* fila;
        // When set, the student gets a second guardian, 'G-7', linked for 2027. As the latest
        // link, he is the one whose debts count: listed, he refuses the enrolment; when 'G-1' is
        // listed instead, the enrolment goes through.
        bool vinculoPosterior;
        Fin fin;
        QString mensaje;
    } casos[] = {
        {"el alumno", "INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES ('12345678-5', 'QRA001')", false,
         Fin::Rechazado, "Alumno No puede ser matriculado porque el alumno tiene deuda, en QRA001"},
        {"el apoderado", "INSERT INTO apoderados_deudores (ci_apo, colegio) VALUES ('G-1', 'QRA001')", false,
         Fin::Rechazado, deuda},
        {"el apoderado girador de un cheque protestado",
         "INSERT INTO apoderados_cheques_protestados (ci_apo, ci_tit, colegio) VALUES ('G-1', 'T-3', 'QRA001')", false,
         Fin::Rechazado, "Alumno No puede ser matriculado porque el apoderado tiene cheques protestados, en QRA001"},
        {"el apoderado titular de un cheque protestado",
         "INSERT INTO apoderados_cheques_protestados (ci_apo, ci_tit, colegio) VALUES ('T-3', 'G-1', 'QRA001')", false,
         Fin::Rechazado, "Alumno No puede ser matriculado porque el Titular tiene cheques protestados, en QRA001"},
        {"el apoderado de un año posterior, deudor",
         "INSERT INTO apoderados_deudores (ci_apo, colegio) VALUES ('G-7', 'QRA001')", true, Fin::Rechazado, deuda},
        {"el de la inscripción deudor, pero pesa el de un año posterior",
         "INSERT INTO apoderados_deudores (ci_apo, colegio) VALUES ('G-1', 'QRA001')", true, Fin::Matriculado,
         "El proceso de matricula fue realizado exitosamente"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        platform::Transaction tx(db.connection());
        if (k.vinculoPosterior)
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('12345678-5', 'G-7', "
                       "'Padre', 2027)");
        // The row goes in on the shared connection, outside the transaction opened above. The
        // press can therefore read it on its own connection, and the loop has to delete it
        // afterwards.
        comunes().execute(QString::fromLatin1(k.fila));
        const ResultadoMatricula r = matricula(solicitud());
        EXPECT_EQ(r.fin, k.fin);
        EXPECT_EQ(texto1(r), k.mensaje);
        tx.rollback();
        for (const char* t : {"alumnos_deudores", "apoderados_deudores", "apoderados_cheques_protestados"})
            comunes().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

// Without a registration guardian the press must stop before its first write, so the links are
// checked as well as the enrolments.
TEST_F(MatriculaTest, SinApoderadoDeInscripcionNadaSeEscribe)
{
    cn.execute("DELETE FROM apo_x_ins");
    const ResultadoMatricula r = matricula(solicitud());
    EXPECT_EQ(r.fin, Fin::Rechazado);
    EXPECT_TRUE(texto1(r).contains("no tiene apoderado"));
    EXPECT_EQ(filas("apo_x_alu"), 0);
    EXPECT_EQ(filas("matriculas"), 0);
}

TEST_F(MatriculaTest, UnFalloDentroDeLaGrabacionNoDejaNadaYSeIntentaUnaVezMas)
{
    // A trigger makes one statement of the recording fail every time.
    const char* tablas[] = {"postulantes", "vac_x_nivel", "hist_vitacora_alumno", "REG_OPE", "fnza_detalle_mensualidad",
                            "matriculas_contabilidad"};
    // No transaction surrounds the cases, as CREATE TRIGGER commits implicitly in MariaDB and
    // would end it. Each round relies on the previous failed press having left the rows untouched,
    // so a leak in one round shows up in the next as well.
    for (const char* t : tablas) {
        SCOPED_TRACE(t);
        const QString tabla = QString::fromLatin1(t);
        // The press updates the existing applicant and vacancy rows but inserts into the other
        // tables listed, and a trigger fires for one kind of event. With the wrong kind the press
        // would simply succeed.
        const QString evento = tabla == "postulantes" || tabla == "vac_x_nivel" ? "UPDATE" : "INSERT";
        cn.execute(QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON %2 FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                  "SET MESSAGE_TEXT = 'falla inyectada'")
                       .arg(evento, tabla));
        const ResultadoMatricula r = matricula(solicitud());
        // Dropped before the checks, because the next round creates a trigger of the same name and
        // the last press of the test must run without one.
        cn.execute("DROP TRIGGER falla");
        EXPECT_EQ(r.fin, Fin::Fallo);
        // One box for the first attempt and one for the retry: the recording is tried twice and
        // then given up.
        EXPECT_EQ(cajas.size(), 2);
        EXPECT_TRUE(cajas.value(0).startsWith("ALERTA DE ANOMALÍA|"));
        EXPECT_TRUE(cajas.value(0).contains("falla inyectada"));
        EXPECT_EQ(filas("matriculas"), 0);
        EXPECT_EQ(filas("matriculas_contabilidad"), 0);
        EXPECT_EQ(filas("hist_vitacora_alumno"), 0);
        EXPECT_EQ(filas("fnza_detalle_mensualidad"), 0);
        // The registration link is still there, so its removal belongs to the transaction that was
        // rolled back. If it were lost, the applicant could not be enrolled at the next press.
        EXPECT_EQ(filas("apo_x_ins"), 1);
        EXPECT_EQ(numero("SELECT matriculado_alu FROM postulantes"), 0);
        EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "10/20");
    }
    // With the trigger gone the same request succeeds, which shows that the failed attempts left
    // nothing that blocks him.
    EXPECT_EQ(matricula(solicitud()).fin, Fin::Matriculado);
}

// The stored enrolment is inactive, so it does not count as being enrolled already; what it shares
// with the request is the student, the year and the date 2026-01-05. That is enough for the press
// to refuse it as a duplicate and leave the one row alone.
TEST_F(MatriculaTest, UnaSegundaFechaDelMismoDiaEsMatriculaDuplicada)
{
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, activo_alu) VALUES ('12345678-5', 2026, "
               "'2026-01-05', 'NO')");
    const ResultadoMatricula r = matricula(solicitud());
    EXPECT_EQ(r.fin, Fin::Rechazado);
    EXPECT_EQ(r.mensajes.back().title, "Matrícula Duplicada");
    EXPECT_EQ(filas("matriculas"), 1);
}

// The accounting copies are not made for a 2022 enrolment, though the enrolment itself is
// recorded. Fees and a vacancy for 2022 are seeded first, because SetUp provides them for 2026
// alone.
TEST_F(MatriculaTest, AntesDeDosMilVeintitresNoHayCopiasContables)
{
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, cuota_cero, "
               "cuota_cero_d) VALUES ('QRB001', '1103', 2022, 90000, 90000, 15, 100000, 100000)");
    cn.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
               "VALUES ('110', 3, '1', 2022, 30, 0, 30)");
    SolicitudMatricula s = solicitud();
    s.anno = QStringLiteral("2021");
    // With today set in March 2022 the year 2021 is already past and is refused; the year is
    // judged against the date passed in, not against the computer's clock.
    EXPECT_EQ(matricula(s, Answer::No, "CAJA-PC", QDate(2022, 3, 1)).fin, Fin::Rechazado);
    s.anno = QStringLiteral("2022");
    s.fechaMatricula = QDate(2022, 3, 1);
    ASSERT_EQ(matricula(s, Answer::No, "CAJA-PC", QDate(2022, 3, 1)).fin, Fin::Matriculado);
    EXPECT_EQ(filas("matriculas"), 1);
    EXPECT_EQ(filas("matriculas_contabilidad"), 0);
    EXPECT_EQ(filas("fnza_detalle_mensualidad_contabilidad"), 0);
}

TEST_F(MatriculaTest, DosEstacionesALaVezDanUnaSolaMatricula)
{
    // Another workstation's press holds the applicant's row while it records the enrolment; this
    // press passes its checks, waits on the row, and then finds the enrolment done.
    auto otra = db.openAnother();
    platform::Transaction tx(*otra);
    // The row lock taken here is what the press runs into later. The rival's enrolment stays
    // invisible to the press until the commit, so its first checks find nothing.
    otra->query("SELECT ci_alu FROM postulantes WHERE ci_alu = '12345678-5' FOR UPDATE");
    // The date is a day earlier than the one the press asks for, so the refusal expected below is
    // that of an enrolled student and not that of a duplicate date.
    otra->execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, activo_alu) VALUES ('12345678-5', 2026, "
                  "'2026-01-04', 'SI')");
    // Written by the other thread and read after join(), which gives the needed ordering without a
    // lock. Meanwhile the press thread works on cn while this one stays on otra.
    std::optional<ResultadoMatricula> r;
    std::thread prensa([&] { r = matricula(solicitud()); });
    // Gives the press time to pass its checks and block on the row. Were the commit to come first,
    // the early check would already see the enrolment, and the second look under the lock would go
    // untested.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    tx.commit();
    prensa.join();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fin, Fin::YaMatriculado);
    EXPECT_EQ(filas("matriculas"), 1);
    // The rival wrote its row by plain SQL without taking a place, and the refused press must not
    // take one either, so the count stays at its start.
    EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "10/20");
}

TEST_F(MatriculaTest, LaReparacionDeRutsCompletaLosNueveCaracteres)
{
    // The applicant's guardian saved with seven digits, everywhere; a twin guardian row and a twin
    // link with another relationship; a value ending in "-" stays.
    cn.execute("DELETE FROM apo_x_ins");
    cn.execute("DELETE FROM apoderados");
    // Four cases in one insert. '7654321-K' has nine characters and becomes '07654321-K'.
    // '1234567-8' would become '01234567-8', which exists already, so a single row must remain.
    // '12345678-' also has nine characters but ends in the hyphen, so it is left as it is.
    cn.execute("INSERT INTO apoderados (rut_apo, cel_apo, email, cod_conv) VALUES ('7654321-K', '987654321', "
               "'apoderado@correo.cl', 'N'), ('1234567-8', '', '', 'N'), ('01234567-8', '1', '', 'N'), "
               "('12345678-', '', '', 'N')");
    cn.execute("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ('7654321-K', '12345678-5', 'Madre')");
    // After padding, both links of 'X-1' would carry the same guardian and year. One has to give
    // way, and the two relationships tell which one stayed.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('X-1', '1234567-8', 'Padre', 2025), "
               "('X-1', '01234567-8', 'Tutor', 2025)");
    cn.execute("INSERT INTO fnza_boletas (run_apo, folio_blta_fisico) VALUES ('7654321-K', 1)");

    const ResultadoMatricula r = matricula(solicitud());
    ASSERT_EQ(r.fin, Fin::Matriculado) << texto1(r).toStdString();
    // Of the twin guardians the row that was already complete remains, recognised by its phone
    // '1'. The applicant's guardian keeps his own phone under the padded RUT.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(rut_apo, ':', cel_apo) ORDER BY rut_apo) FROM apoderados"),
              "01234567-8:1,07654321-K:987654321,12345678-:");
    // For links it goes the other way: 'Padre', from the short RUT, remains and 'Tutor' is gone.
    // Ordering by agno puts that 2025 link ahead of the one the press wrote for 2026.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(rut_apo, ':', parent_apo) ORDER BY agno) FROM apo_x_alu"),
              "01234567-8:Padre,07654321-K:Madre");
    EXPECT_EQ(texto("SELECT run_apo FROM fnza_boletas"), "07654321-K");
}

// Another workstation holds rows of every table the repair pads (a cash desk's month row and
// receipt, a guardian, a link, a cheque, a coupon book, an applicant): the repair, which locks only
// the rows it changes, goes by them without waiting.
TEST_F(MatriculaTest, LaReparacionDeRutsNoEsperaPorFilasQueNoCambia)
{
    // Each table gets one row with a nine-character RUT to be padded and one with the complete
    // '11111111-1', which the repair has no reason to change and the other session will hold.
    cn.execute("INSERT INTO apoderados (rut_apo, cod_conv) VALUES ('7654321-K', 'N'), ('11111111-1', 'N')");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, parent_apo, agno) VALUES ('X-1', '7654321-K', 'Padre', 2025), "
               "('X-2', '11111111-1', 'Madre', 2025)");
    cn.execute("INSERT INTO fnza_boletas (run_apo, folio_blta_fisico) VALUES ('7654321-K', 1), ('11111111-1', 2)");
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('7654321-K', 'QRB001', 3, 2025), "
               "('11111111-1', 'QRB001', 3, 2025)");
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno) VALUES ('7654321-K', 2025), ('11111111-1', 2025)");
    cn.execute("INSERT INTO fnza_cuponeras (rut_apo, agno) VALUES ('7654321-K', 2025), ('11111111-1', 2025)");
    postulante("22222222-2", "SOL", "11111111-1");

    auto otra = db.openAnother();
    platform::Transaction tx(*otra);
    otra->execute("UPDATE apoderados SET cel_apo = '1' WHERE rut_apo = '11111111-1'");
    otra->execute("UPDATE apo_x_alu SET parent_apo = 'Tía' WHERE ci_alu = 'X-2' AND rut_apo = '11111111-1' AND agno = 2025");
    // The folio is looked up beforehand and the update names it. InnoDB locks the rows a statement
    // scans, so a search by an unindexed column could also lock the short-RUT row, and the repair
    // would then wait for a good reason.
    otra->execute("UPDATE fnza_boletas SET monto_blta = 1 WHERE folio_blta = ?",
                  {numero("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = 2")});
    otra->execute("UPDATE fnza_mensualidad SET monto_mens = 1 WHERE folio_mens = ?",
                  {numero("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = '11111111-1'")});
    otra->execute("UPDATE fnza_cheques_recibidos SET monto_chq = 1 WHERE folio_chq = ?",
                  {numero("SELECT folio_chq FROM fnza_cheques_recibidos WHERE run_apo = '11111111-1'")});
    otra->execute("UPDATE fnza_cuponeras SET agno = 2024 WHERE folio_cuponera = ?",
                  {numero("SELECT folio_cuponera FROM fnza_cuponeras WHERE rut_apo = '11111111-1'")});
    otra->execute("UPDATE postulantes SET nom_alu = 'SOLE' WHERE ci_alu = '22222222-2'");
    otra->execute("UPDATE apo_x_ins SET parent_apo = 'Padre' WHERE ci_alu = '22222222-2'");

    data::ReparacionRuts r;
    // A repair that waited on a held row would run into the lock wait timeout and throw, so the
    // absence of an exception is the real check here.
    EXPECT_NO_THROW(r = data::ReparaRutsApoderados(cn));
    tx.rollback();
    // One short RUT in each of the six tables checked below.
    EXPECT_EQ(r.completados, 6);
    for (const char* tabla : {"apoderados", "apo_x_alu", "fnza_boletas", "fnza_mensualidad", "fnza_cheques_recibidos",
                              "fnza_cuponeras"}) {
        // Four of these tables call the guardian's column run_apo. fnza_cuponeras shares their
        // prefix but names it rut_apo, as the two tables without the prefix do.
        const QString columna = QString(tabla).startsWith("fnza_") && QString(tabla) != "fnza_cuponeras"
                                    ? QStringLiteral("run_apo")
                                    : QStringLiteral("rut_apo");
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '07654321-K'").arg(tabla, columna)), 1) << tabla;
    }
}

// Four workstations press "Matricular" for four applicants at the same moment, each its own
// process and connection; one guardian's RUT waits to be padded. Every press enrols, and none shows
// a box.
TEST_F(MatriculaTest, CuatroEstacionesMatriculanALaVezSinAnomalias)
{
    const QStringList runs{"12345678-5", "23456789-6", "34567890-7", "45678901-8"};
    // Starts at 1 because SetUp has already created the first applicant. The last one gets the
    // short RUT '7654321-K', so the repair has work to do while the presses overlap; the others
    // get guardians 'G-2' and 'G-3'.
    for (int i = 1; i < runs.size(); ++i)
        postulante(runs[i], QStringLiteral("SOL%1").arg(i), i == 3 ? QStringLiteral("7654321-K") : QStringLiteral("G-%1").arg(i + 1));
    const QString instante = test::instanteComun();
    std::vector<QStringList> argumentos;
    // The station reads these by position: database name, applicant, instant. A change in the
    // order must be made there as well.
    for (const QString& run : runs)
        argumentos.push_back({db.name(), run, instante});
    const std::vector<test::SalidaEstacion> salidas = test::correEstaciones("matricula", argumentos);
    for (const test::SalidaEstacion& s : salidas)
        EXPECT_EQ(s.codigo, 0) << s.salida.toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas WHERE activo_alu = 'SI'"), 4);
    // Four places from "10/20" give "14/16". If two presses had read the same count before writing
    // it back, an update would be lost and the total would stop short of 14.
    EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "14/16");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM apoderados WHERE rut_apo = '07654321-K'"), 1);
}

// One workstation of the test above: enrols the applicant named, at the instant given, and tells
// how it ended.
KALMEO_ESTACION(matricula)(const QStringList& a)
{
    // A station is another process and inherits nothing from the fixture, so it opens its own
    // connection to the named database and fills in the login state again with the same user,
    // campus and year.
    auto cn = std::make_shared<platform::Connection>();
    cn->open(test::mariadbConnectionString(test::testServer(), a.value(0)));
    common::ConexionBD = cn;
    common::LoginState& s = common::loginState();
    s.NombreUsuario = QStringLiteral("Cajera Muñoz");
    s.UsuarioActual = QStringLiteral("CAJA1");
    s.ServidorBD = test::testServer().server;
    s.AnnoActual = QStringLiteral("2026");
    s.CodColegio = QStringLiteral("QRB001");
    EntornoMatricula e;
    e.hoy = QDate(2026, 1, 5);
    e.equipo = QStringLiteral("CAJA-PC");
    QStringList cajas;
    // The wait comes after all the set-up, so that the differences in start-up time are absorbed
    // and the presses themselves begin together.
    test::esperaInstante(a.value(2));
    const ResultadoMatricula r = Matricular(solicitudDe(a.value(1)), *cn,
                                            [&](const MessageRequest& m) {
                                                cajas << m.title + QStringLiteral("|") + m.text;
                                                return Answer::No;
                                            },
                                            e);
    // The outcome and the boxes go to standard output, which the parent test prints when the exit
    // code is not 0.
    QTextStream(stdout) << a.value(1) << " fin " << int(r.fin) << "\n" << cajas.join("\n") << "\n";
    // Success means enrolled without a box. A press that failed once and then recovered in front
    // of the user therefore counts as a failure of the test.
    return r.fin == Fin::Matriculado && cajas.isEmpty() ? 0 : 1;
}

// --- The campus variant --------------------------------------------------------------------------

class MatriculaCampusTest : public MatriculaTest {
protected:
    // Takes the ordinary request and changes it to the campus variant: monthly fees and
    // incorporation fee each have their own means of payment, and both amounts travel as text, as
    // typed. No discounts are ticked, so a test that wants them fills descuentos itself.
    SolicitudMatricula campus(const QString& run = QStringLiteral("12345678-5"))
    {
        SolicitudMatricula s = solicitud(run);
        s.variante = VarianteMatricula::Campus;
        s.tipoPago = QStringLiteral("Debito");
        s.posTipoPago = 2;
        s.contadoCon.clear();
        s.tpMensualidad = QStringLiteral("Transferencia");
        s.tpIncorporacion = QStringLiteral("Transferencia");
        s.cuotaIncorporacion = QStringLiteral("150000");
        s.valorMatricula = QStringLiteral("100000");
        return s;
    }
};

TEST_F(MatriculaCampusTest, ElPlanLlevaIncorporacionValorUFYDescuentosCompuestos)
{
    // The two columns of percentages act apart. On the enrolment fee both discounts apply in turn:
    // 100000 less 10000 is 90000, less 9000 is 81000, so 19000 is exempt and not 20000. On the
    // monthly fee the second one is 0, so 3.5 UF loses 0.35 and leaves 3.15.
    cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad) VALUES "
               "(1, 'Funcionario', 10, 10), (2, 'Pronto pago', 10, 0)");
    SolicitudMatricula s = campus();
    s.descuentos = {1, 2};
    const ResultadoMatricula r = matricula(s);
    ASSERT_EQ(r.fin, Fin::Matriculado) << texto1(r).toStdString() << cajas.join("\n").toStdString();
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', forma_pago, fp_mensualidad, ind_cup, ind_cheq, ind_pac, ind_cont) "
                    "FROM matriculas"),
              "Debito|Transferencia|0|0|1|0");
    // 100000 less 10 per cent, then 10 per cent of what is left.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota) FROM fnza_detalle_mensualidad "
                    "WHERE concepto = 'ct00'"),
              "100000 19000 81000");
    // The incorporation fee keeps its full 150000: neither discount touches it.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', mes, monto_total, monto_tot_cuota) FROM fnza_detalle_mensualidad "
                    "WHERE concepto = 'inco'"),
              "1 150000 150000");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total_UF, monto_exen_UF, monto_tot_cuota_UF) FROM "
                    "fnza_detalle_mensualidad WHERE concepto = 'esco' LIMIT 1"),
              "3.5000 0.3500 3.1500");
    EXPECT_EQ(texto("SELECT CONCAT(valor, '|', usuario) FROM fnza_valor_matricula"), "100000|Cajera Muñoz");
    // The month totals follow the details.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE monto_mens <> (SELECT SUM(d.monto_tot_cuota) FROM "
                     "fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)"),
              0);
    // The log lists the names of the ticked discounts, in the order of the request.
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Descuentos'"),
              "El usuario selecciono para el año 2026 los siguientes descuentos: Funcionario, Pronto pago");
}

// The guardians' link of the year is a statement of its own, before the recording: when another
// workstation held the gap it goes into past the wait, it runs again, unseen, as any transaction
// that lost to another session, and the enrolment goes on without an anomaly box.
TEST_F(MatriculaCampusTest, ElVinculoQueEsperoDemasSeIntentaDeNuevoSinAviso)
{
    postulante("23456789-6", "SOL", "G-2");
    const struct {
        const char* variante;
        const char* run;
        SolicitudMatricula s;
    } casos[] = {{"general", "12345678-5", solicitud()}, {"campus", "23456789-6", campus(QStringLiteral("23456789-6"))}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.variante);
        // Makes one matching statement fail with the lock wait error and lets the retry through.
        // The condition asks for apo_x_ins too, so it picks the insert that draws the link from
        // the registration and not another write to apo_x_alu.
        test::FallaSentencia espera(
            cn, 1, [](const QString& sql) { return sql.startsWith("INSERT INTO apo_x_alu") && sql.contains("apo_x_ins"); },
            platform::DbError(QStringLiteral("HY000"), 1205,
                              QStringLiteral("Lock wait timeout exceeded; try restarting transaction")));
        const ResultadoMatricula r = matricula(caso.s);
        // Confirms that the failure was really injected. If the statement's wording changed and no
        // longer matched, the rest would pass without testing anything.
        EXPECT_TRUE(espera.fallo());
        EXPECT_EQ(r.fin, Fin::Matriculado) << texto1(r).toStdString();
        EXPECT_FALSE(cajas.join('\n').contains("ALERTA DE ANOMALÍA")) << cajas.join('\n').toStdString();
        // Run twice, the insert must still leave a single link for the year.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM apo_x_alu WHERE ci_alu = ? AND agno = 2026", {caso.run}), 1);
    }
}

// Withdrawn on 1 April after paying the enrolment fee, the incorporation fee and March, then enrolled
// again on the 6th with a 10 % discount ticked: what he paid keeps its price, the months still owed take
// the discount, the incorporation fee is not charged a second time, and the window names the fees
// that kept their value.
TEST_F(MatriculaCampusTest, UnaSegundaMatriculaDelAnnoNoRepreciaLoPagado)
{
    // The discount exists from the start but is not ticked in the first enrolment, so the first
    // plan is written at full price.
    cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad) VALUES "
               "(1, 'Funcionario', 10, 10)");
    ASSERT_EQ(matricula(campus()).fin, Fin::Matriculado);
    const platform::RecordSet pagadas = cn.query(
        "SELECT folio_dtll, monto_tot_cuota FROM fnza_detalle_mensualidad WHERE concepto IN ('ct00', 'inco') OR "
        "(concepto = 'esco' AND mes = 3) ORDER BY folio_dtll");
    // One row each for the enrolment fee, the incorporation fee and March. The loop below pays
    // each for its full amount, so a different count would make the later sums meaningless.
    ASSERT_EQ(pagadas.recordCount(), 3);
    for (qsizetype i = 0; i < pagadas.recordCount(); ++i)
        ASSERT_TRUE(finance::abonar_detalle(pagadas.at(i, 0).toLongLong(), common::Pesos(pagadas.at(i, 1).toLongLong()),
                                            QDate(2026, 3, 2), cn)
                        .valor);
    cn.execute("UPDATE matriculas SET activo_alu = 'NO', fec_retiro = '2026-04-01'");
    // The first press used up the registration link, so the second one needs it again.
    cn.execute("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ('G-1', '12345678-5', 'Madre')");

    SolicitudMatricula s = campus();
    s.descuentos = {1};
    s.fechaMatricula = QDate(2026, 4, 6);
    common::RelojFijo abril(QDate(2026, 4, 6));  // April not yet due: he owes nothing
    const ResultadoMatricula r = matricula(s, Answer::No, QStringLiteral("CAJA-PC"), QDate(2026, 4, 6));
    ASSERT_EQ(r.fin, Fin::Matriculado) << texto1(r).toStdString() << cajas.join("\n").toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM matriculas"), 2);
    // Gives total, exempt part, amount due and amount paid for each matching row. Since matching
    // rows are joined with commas, an incorporation fee charged twice would appear as a second
    // group and fail the comparison.
    const auto montos = [&](const char* condicion) {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota, "
                                    "monto_abono) ORDER BY folio_dtll SEPARATOR ', ') FROM fnza_detalle_mensualidad "
                                    "WHERE %1")
                         .arg(QLatin1String(condicion)));
    };
    EXPECT_EQ(montos("concepto = 'ct00'"), "100000 0 100000 100000");
    EXPECT_EQ(montos("concepto = 'inco'"), "150000 0 150000 150000");
    EXPECT_EQ(montos("concepto = 'esco' AND mes = 3"), "100000 0 100000 100000");
    // April was still owed: 100000 less ten per cent is 90000, with nothing paid. March above,
    // already paid, keeps 100000 and no exemption.
    EXPECT_EQ(montos("concepto = 'esco' AND mes = 4"), "100000 10000 90000 0");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total_UF, monto_exen_UF, monto_tot_cuota_UF) FROM "
                    "fnza_detalle_mensualidad WHERE concepto = 'esco' AND mes = 3"),
              "3.5000 0.0000 3.5000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE monto_mens <> (SELECT SUM(d.monto_tot_cuota) FROM "
                     "fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)"),
              0);
    // The note on paid fees is one of several messages and need not be the last, so the texts are
    // collected and searched.
    QStringList textos;
    for (const MessageRequest& m : r.mensajes)
        textos << m.text;
    EXPECT_TRUE(textos.contains("Las cuotas ya pagadas conservan su valor: Cuota de incorporación, Matrícula, Marzo."))
        << textos.join("\n").toStdString();
}

TEST_F(MatriculaCampusTest, LosRechazosPropiosDeLaVariante)
{
    // The value of condicional chooses between two refusals: 'SI' gives the conditional one and
    // 'S' the one for a lapsed enrolment. The row is then deleted, or it would hide the checks
    // that follow.
    cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, condicional) VALUES ('12345678-5', 'SI')");
    EXPECT_EQ(texto1(matricula(campus())), "El alumno no puede ser matriculado porque se encuentra CONDICIONAL");
    cn.execute("UPDATE fnza_bloqueados_condicionales SET condicional = 'S'");
    EXPECT_EQ(texto1(matricula(campus())), "El alumno no puede ser matriculado porque tiene CADUCIDAD de matricula");
    cn.execute("DELETE FROM fnza_bloqueados_condicionales");

    // Cheques: 124999 registered is short of the incorporation fee's 125000.
    cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, monto_chq, estado_chq) VALUES ('G-1', 2026, 124999, 'cart')");
    SolicitudMatricula s = campus();
    s.tpIncorporacion = QStringLiteral("Cheques");
    ResultadoMatricula r = matricula(s);
    // Too little in cheques is not a plain refusal: the result has an ending of its own and
    // carries the student and the guardian, so the caller knows whose cheques are lacking.
    EXPECT_EQ(r.fin, Fin::Cheques);
    ASSERT_TRUE(r.cheques);
    EXPECT_EQ(r.cheques->runAlumno, "12345678-5");
    EXPECT_EQ(r.cheques->rutApoderado, "G-1");
    // A typed amount with cents is refused before anything is written.
    s.valorMatricula = QStringLiteral("100000.5");
    // The cheques are still short at this point, yet the result points to the amount's field, so
    // the typed amount is examined before the cheques.
    EXPECT_EQ(matricula(s).foco, "cb_valor_mat");
    s.valorMatricula = QStringLiteral("100000");
    // Exactly 125000 is accepted, so the limit itself counts as enough.
    cn.execute("UPDATE fnza_cheques_recibidos SET monto_chq = 125000");
    EXPECT_EQ(matricula(s).fin, Fin::Matriculado);

    // Enrolled in the working year: refused for the next year too.
    s = campus();
    // He was enrolled for 2026, the AnnoActual of the login state, and that enrolment alone stops
    // a request for 2027.
    s.anno = QStringLiteral("2027");
    r = matricula(s);
    EXPECT_EQ(r.fin, Fin::YaMatriculado) << texto1(r).toStdString();
}

// --- Unenrolment --------------------------------------------------------------------------------

TEST_F(MatriculaTest, DesmatricularDevuelveLaPlazaApartaLaBecaYAvisaElPago)
{
    ASSERT_EQ(matricula(solicitud()).fin, Fin::Matriculado);
    postulante("22222222-2", "SOL", "G-2");
    ASSERT_EQ(matricula(solicitud("22222222-2")).fin, Fin::Matriculado);
    // A course place in 2025 must not keep SOL off the list of students without a course, which
    // looks at the year of the filter.
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('22222222-2', 2025, 'SI')");
    // Of the two scholarships the 2026 one must move to BECAS_REASIGNAR with its type and amount,
    // while the 2025 one stays in becas.
    cn.execute("INSERT INTO becas (run_alu, agno, tipo_beca, monto_excencion) VALUES ('12345678-5', 2026, 'B1', '50'), "
               "('12345678-5', 2025, 'B1', '40')");
    // A partial payment of 1000 on the enrolment fee is what brings up the refund notice and keeps
    // that detail from being deleted with the unpaid plan.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 1000, estado_dtll = 'abon' WHERE run_alu = "
               "'12345678-5' AND concepto = 'ct00'");

    const FiltroDesmatricula f{2026, QStringLiteral("110"), QStringLiteral("3"), QStringLiteral("1")};
    std::vector<FilaDesmatricula> lista = ListaSinCurso(f, cn);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].ciAlu, "12345678-5");  // LUNA before SOL

    const ResultadoDesmatricula r = Desmatricula(f, lista, cn, QDate(2026, 2, 1));
    EXPECT_EQ(r.desmatriculados, 2);
    QStringList textos;
    for (const MessageRequest& m : r.mensajes)
        textos << m.text;
    // The paid enrolment fee cut to nothing keeps its payment, named with what is left in the
    // family's favour.
    ASSERT_EQ(textos.size(), 3);
    // Both notices concern LUNA, who had the scholarship and the payment; SOL adds none.
    EXPECT_EQ(textos.mid(0, 2).join("|"), "Alumno Selecionado Tenia Beca Se guardara para ser Reasignada|"
                                          "Alumno Desmatriculado Canceló Cuota 00. Se debe realizar una devolución de dinero");
    EXPECT_TRUE(textos[2].endsWith("tiene abonados $1000 y su nuevo valor es $0: le quedan $1000 abonados sobre su valor, "
                                   "a favor del apoderado."))
        << textos[2].toStdString();
    EXPECT_EQ(filas("matriculas"), 0);
    // Two enrolments had brought the count to "12/18", and unenrolling both brings it back to the
    // start.
    EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "10/20");
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', tipo_beca, agno_escolar, monto_excencion, run_alu) FROM BECAS_REASIGNAR"),
              "B1|2026|50|12345678-5");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(agno) FROM becas"), "2025");
    EXPECT_EQ(numero("SELECT SUM(matriculado_alu) FROM postulantes"), 0);
    // The paid enrolment fee stays at zero; the unpaid plan is gone.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(run_alu, ' ', concepto, ' ', estado_dtll)) FROM fnza_detalle_mensualidad "
                    "WHERE mes >= 2"),
              "12345678-5 ct00 erro");
    EXPECT_TRUE(ListaSinCurso(f, cn).empty());
    // A student whose row was already gone stops there.
    EXPECT_EQ(Desmatricula(f, lista, cn, QDate(2026, 2, 1)).desmatriculados, 0);
}

// Only the enrolment window takes a place: unenrolling what the re-enrolment or the mass run wrote
// (or a row from before places were marked) gives none back, so the places taken keep matching the
// window's enrolments still standing.
TEST_F(MatriculaTest, DesmatricularSoloDevuelveLaPlazaQueLaMatriculaTomo)
{
    // This one comes from the enrolment window and takes a place, giving "11/19". The three rows
    // written below by other routes leave that count alone, as the check before the list confirms.
    ASSERT_EQ(matricula(solicitud()).fin, Fin::Matriculado);
    const QDate fecha(2026, 1, 7);
    data::FilaMatriculaProxima reinscrito;
    reinscrito.ciAlu = QStringLiteral("R1");
    reinscrito.anno = 2026;
    reinscrito.fecMat = reinscrito.fecMatR = fecha;
    reinscrito.codEns = QStringLiteral("110");
    reinscrito.numGra = 3;
    reinscrito.codJor = QStringLiteral("1");
    reinscrito.confirmado = true;
    ASSERT_EQ(data::InsertaMatriculaProxima(reinscrito, cn), 1);
    data::EscritorReinscripcion(cn).guardaMatricula({QStringLiteral("M1"), 2026, QStringLiteral("110"), 3,
                                                     QStringLiteral("1"), fecha});
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat) "
               "VALUES ('V1', 2026, '00000', '110', 3, 'SI', '1', ?)",
               {fecha});
    for (const char* run : {"R1", "M1", "V1"})
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu) VALUES (?, 'ZAPATA')", {run});
    ASSERT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "11/19");

    const FiltroDesmatricula f{2026, QStringLiteral("110"), QStringLiteral("3"), QStringLiteral("1")};
    const std::vector<FilaDesmatricula> lista = ListaSinCurso(f, cn);
    ASSERT_EQ(lista.size(), 4u);
    for (const FilaDesmatricula& fila : lista) {
        if (fila.ciAlu == QLatin1String("12345678-5"))
            continue;
        // Each row goes in a call of its own, so the vacancy can be checked after it and a place
        // wrongly given back is pinned to the row that caused it. The window's enrolment is
        // skipped until the end, when its place must return.
        EXPECT_EQ(Desmatricula(f, {fila}, cn, QDate(2026, 2, 1)).desmatriculados, 1) << fila.ciAlu.toStdString();
        EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "11/19") << fila.ciAlu.toStdString();
    }
    ASSERT_EQ(ListaSinCurso(f, cn).size(), 1u);
    EXPECT_EQ(Desmatricula(f, ListaSinCurso(f, cn), cn, QDate(2026, 2, 1)).desmatriculados, 1);
    EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "10/20");
}

TEST_F(MatriculaTest, LaMatriculaSoloMarcaLaPlazaQueTomoYSuDesmatriculaNoDevuelveOtra)
{
    // A level of the year with its vacancy row (the J.E.C. shift) and one without (the morning).
    const struct {
        const char* jornada;
        const char* codJor;
        // Expected vacante_tomada: 1 when the level has a vacancy row to take from, 0 when it has
        // none.
        int tomada;
        const char* vacantes;  // of the J.E.C. row, after the enrolment
    } casos[] = {{"J.E.C.", "1", 1, "11/19"}, {"Mañana", "2", 0, "10/20"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.jornada);
        // Both rounds enrol the same applicant, so his enrolment, his flag and the vacancy go back
        // to the start. The link is added with IGNORE because in the first round it is still
        // there, and in the second the previous press has consumed it.
        cn.execute("DELETE FROM matriculas");
        cn.execute("UPDATE vac_x_nivel SET ocu_vac = 10, dis_vac = 20");
        cn.execute("UPDATE postulantes SET matriculado_alu = 0");
        cn.execute("INSERT IGNORE INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ('G-1', '12345678-5', 'Madre')");
        SolicitudMatricula s = solicitud();
        s.jornada = QString::fromUtf8(c.jornada);
        const ResultadoMatricula r = matricula(s);
        ASSERT_EQ(r.fin, Fin::Matriculado) << texto1(r).toStdString() << cajas.join("\n").toStdString();
        EXPECT_EQ(texto("SELECT CONCAT(cod_jor, '|', vacante_tomada) FROM matriculas"),
                  QStringLiteral("%1|%2").arg(QLatin1String(c.codJor)).arg(c.tomada));
        EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), c.vacantes);
        const FiltroDesmatricula f{2026, QStringLiteral("110"), QStringLiteral("3"), QString::fromLatin1(c.codJor)};
        ASSERT_EQ(Desmatricula(f, ListaSinCurso(f, cn), cn, QDate(2026, 2, 1)).desmatriculados, 1);
        // For the morning shift no place was taken, so nothing may come back: an unconditional
        // return would show "9/21" here.
        EXPECT_EQ(texto("SELECT CONCAT(ocu_vac, '/', dis_vac) FROM vac_x_nivel"), "10/20");
    }
}

}  // namespace

// --- Enrolment numbers ----------------------------------------------------------------------------

namespace {

TEST_F(MatriculaTest, LosNumerosSeDanPorCursoYApellidoYLasTardiasSiguen)
{
    cn.execute("DELETE FROM apo_x_ins");
    // Writes a student enrolled for 2026 and still numbered "00000". An empty letra means no
    // course place, which separates the late students and the one without a course from those
    // numbered by course.
    auto alumno = [this](const char* run, const char* apellido, const char* fecha, const char* letra,
                         const char* confirmado = "SI") {
        cn.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'X', 'Y')",
                   {run, apellido});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                   "confirmado) VALUES (?, 2026, '00000', '110', 3, 'SI', '1', ?, ?)",
                   {run, fecha, confirmado});
        if (*letra)
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                       "VALUES (?, 2026, '110', 3, ?, 'SI')",
                       {run, letra});
    };
    // Course order 3A, 3A, 3B; a surname in two words sorts as one.
    alumno("N-3", "ABARCA", "2026-03-02", "B");
    alumno("N-2", "DE LA FUENTE", "2026-03-05", "A");
    alumno("N-1", "DELAC", "2026-03-01", "A");
    // The late ones are dated after the selection date of 31 March and follow the last course
    // number by date: ZAPATA, on the 10th, goes before YAÑEZ, on the 12th, although the surnames
    // sort the other way.
    alumno("T-1", "ZAPATA", "2026-04-10", "");
    alumno("T-2", "YAÑEZ", "2026-04-12", "");
    // Dated before the selection date but without a course, so he gets no number, keeps "00000"
    // and is the one counted in sinNumero.
    alumno("S-1", "SIN CURSO", "2026-03-20", "");

    // The second round starts from numbers and dates that the first has already written and must
    // give the same result, so the run can be repeated.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const ResultadoNumeracion r = NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn);
        ASSERT_EQ(r.filas.size(), 3u);
        EXPECT_EQ(r.filas[0].run, "N-1");  // DELAC before DELAFUENTE, though "DE LA" sorts first
        EXPECT_EQ(r.filas[0].curso, "110 - 3A");
        EXPECT_EQ(r.filas[2].run, "N-3");
        // The three with a course take the start date 2026-03-01 as fec_mat, whatever date they
        // had; the late ones and the one without a course keep theirs.
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(ci_alu, ':', num_mat, ':', fec_mat) ORDER BY ci_alu) FROM matriculas"),
                  "N-1:00001:2026-03-01,N-2:00002:2026-03-01,N-3:00003:2026-03-01,S-1:00000:2026-03-20,"
                  "T-1:00004:2026-04-10,T-2:00005:2026-04-12");
        EXPECT_EQ(r.sinNumero, 1);
        EXPECT_EQ(r.mensajes.front().text,
                  "Existen 1 alumnos matriculados sin curso,\nquienes no tienen número asignado de matricula.");
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT fec_ing_curso) FROM alu_x_cur"), "2026-03-01");
    }
}

}  // namespace

namespace {

TEST_F(MatriculaTest, LasListasDelCampusSonAjustesConLosValoresDelProgramaPorDefecto)
{
    // With nothing in cfg the built-in lists answer, and for 2026 and 2027 those of the enrolment
    // fee differ.
    EXPECT_EQ(CuotasIncorporacion("QRK001", cn).size(), 9);
    EXPECT_EQ(CuotasIncorporacion("QRK001", cn).value(1), "208000");
    EXPECT_EQ(ValoresMatriculaProceso("2026", cn), QStringList({"307000", "230500"}));
    EXPECT_EQ(ValoresMatriculaProceso("2027", cn), QStringList({"343000", "244000"}));
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('MatCuotasIncorporacion_QRA001', '300000, 150000'), "
               "('MatValoresMatricula_2027', '350000,250000')");
    // The longer code 'QRA001NQX' finds the setting stored under 'QRA001'. The blank after the
    // comma is trimmed, and "NO" is put ahead of the configured amounts.
    EXPECT_EQ(CuotasIncorporacion("QRA001NQX", cn), QStringList({"NO", "300000", "150000"}));
    EXPECT_EQ(ValoresMatriculaProceso("2027", cn), QStringList({"350000", "250000"}));
    EXPECT_EQ(AnnoInicialCampus(cn), "2012");
}

}  // namespace

namespace {

TEST_F(MatriculaTest, LaBusquedaDaUnaLineaPorPostulacionAceptadaYElNumeroPropuesto)
{
    // The second accepted application gives the same person a second line, while the one marked
    // 'R' gives none.
    cn.execute("INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) "
               "VALUES ('12345678-5', '1', '2025-11-02', 2026, 'A'), ('12345678-5', '1', '2025-11-03', 2026, 'R')");
    postulante("33333333-3", "LUNARES", "G-3");
    // LUNARES also begins with "LUN" but is already enrolled, so she must be absent from the
    // results below.
    cn.execute("UPDATE postulantes SET matriculado_alu = 1 WHERE ci_alu = '33333333-3'");
    postulante("44444444-4", "AL_LUNA", "G-4");
    const auto lineas = [this](const QString& texto) {
        QStringList v;
        for (const CandidatoMatricula& c : BuscaPostulantes(texto, cn))
            v << c.ciAlu + "@" + c.fechaPostulacion;
        return v;
    };
    EXPECT_EQ(lineas("LUN"), QStringList({"12345678-5@01/10/2025", "12345678-5@02/11/2025"}));
    // The percent sign still works as a wildcard, so "%UN" also finds the surname AL_LUNA, which
    // "LUN" misses because the text is matched from the start of the surname.
    EXPECT_EQ(lineas("%UN"), QStringList({"44444444-4@01/10/2025", "12345678-5@01/10/2025", "12345678-5@02/11/2025"}));
    EXPECT_EQ(lineas("AL_"), QStringList({"44444444-4@01/10/2025"}));
    // Taken as a wildcard, "A_" would match the first two letters of AL_LUNA. Taken literally it
    // needs an underscore in second place, and no surname has one.
    EXPECT_TRUE(lineas("A_").isEmpty()) << "the underscore is no wildcard";
    EXPECT_TRUE(lineas("%").size() == 3);

    EXPECT_EQ(NumeroPropuesto("110", cn), "00001");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, fec_mat) VALUES ('X-1', 2019, '00041', '110', "
               "'2019-01-01'), ('X-2', 2026, '9', '110', '2026-01-01'), ('X-3', 2026, '00077', '310', '2026-01-01')");
    // The highest number of teaching code '110' is 41, from 2019, so earlier years count. The '9'
    // of 2026 is compared as a number, though as text it would sort after "00041", and the "00077"
    // belongs to code '310'.
    EXPECT_EQ(NumeroPropuesto("110", cn), "00042");
}

}  // namespace

// --- What a press and the number run ask of the server -------------------------------------------

namespace {

// The students numbered from `desde` to `hasta` of a campus: enrolled for 2026 with a course place,
// a guardian of their own linked for the year, the month rows of two earlier years and their fee
// details. Every one of them carries a RUT of ten characters, so the guardian-RUT repair has nothing
// of theirs to pad.
void siembraCampus(platform::Connection& cn, int desde, int hasta)
{
    // seq_1_to_30 and its like are virtual tables of MariaDB's Sequence engine, so one INSERT ...
    // SELECT writes the whole range without a loop of statements.
    const QString serie = QStringLiteral(" FROM seq_%1_to_%2 s").arg(desde).arg(hasta);
    // Number 1 becomes '30000001-5' for the student and '40000001-5' for his guardian. The
    // applicants of the measuring test begin with 2 and their guardians with 5, so the two sets
    // cannot collide.
    const QString alu = QStringLiteral("CONCAT('3', LPAD(s.seq, 7, '0'), '-5')");
    const QString apo = QStringLiteral("CONCAT('4', LPAD(s.seq, 7, '0'), '-5')");
    cn.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, cel_apo, email, cod_conv) SELECT %1, '+56987654321', "
                              "'apoderado@correo.cl', 'N'")
                   .arg(apo) +
               serie);
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                              "matriculado_alu, v_cer_nac) SELECT %1, CONCAT('APELLIDO', s.seq), 'MATERNO', 'NOMBRE', '110', "
                              "3, 1, 1")
                   .arg(alu) +
               serie);
    cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, "
                              "fec_mat, confirmado) SELECT %1, 2026, '00000', '110', 3, 'SI', '1', '2026-01-10', 'SI'")
                   .arg(alu) +
               serie);
    cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                              "SELECT %1, 2026, '110', 3, IF(s.seq % 2, 'A', 'B'), 'SI'")
                   .arg(alu) +
               serie);
    cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, 2026").arg(alu, apo) + serie);
    // Eleven months by two years give 22 month rows for each guardian, and the statement after
    // this one gives as many fee details for each student. This bulk is what would show up in the
    // rows read if a press scanned a table.
    cn.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, abono_mens, "
                              "estado_mens) SELECT %1, 'QRB001', m.seq, y.seq, 100000, 100000, 'clda'")
                   .arg(apo) +
               serie + QStringLiteral(" JOIN seq_2_to_12 m JOIN seq_2024_to_2025 y"));
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, "
                              "monto_tot_cuota, monto_abono, estado_dtll) SELECT %1, 'QRB001', IF(m.seq = 2, 'ct00', "
                              "'esco'), m.seq, y.seq, 100000, 100000, 100000, 'clda'")
                   .arg(alu) +
               serie + QStringLiteral(" JOIN seq_2_to_12 m JOIN seq_2024_to_2025 y"));
}

// What one piece of work sent (on every connection) and the rows the server read for `cn`'s.
struct Trabajo {
    int sentencias = 0;
    quint64 filas = 0;
    QString textos;
};

Trabajo mide(platform::Connection& cn, const std::function<void()>& trabajo)
{
    // Two readings in a row measure what one reading costs. With 100 and 103 the cost is 3, so if
    // the final reading is 153 the work itself read 153 - 103 - 3 = 47 rows.
    const quint64 vacia = test::FilasLeidas(cn);
    const quint64 antes = test::FilasLeidas(cn);
    Trabajo t;
    {
        // The inner block ends the statement counter before the last reading of the row counters,
        // which would otherwise be counted as part of the work.
        test::CuentaSentencias cuenta;
        trabajo();
        t.sentencias = cuenta.cuantas();
        t.textos = cuenta.textos().join(QStringLiteral("\n"));
    }
    // Less what a reading of the counters reads itself.
    t.filas = test::FilasLeidas(cn) - antes - (antes - vacia);
    return t;
}

// A press sends a fixed list of statements: none repeats per row of the campus, or per student of
// another family, or per month of the student's fee plan (its schedule is read once for the year).
constexpr int kSentenciasPrensaGeneral = 23;
constexpr int kSentenciasPrensaCampus = 76;

TEST_F(MatriculaCampusTest, UnaPrensaEnviaLasMismasSentenciasYLeeLasMismasFilasEnUnCampusDiezVecesMayor)
{
    // The campus grows under statistics taken while it held nothing, as right after a bulk import.
    test::CongelaEstadisticasVacias(cn, {"apoderados", "postulantes", "matriculas", "alu_x_cur", "apo_x_alu",
                                         "fnza_mensualidad", "fnza_detalle_mensualidad"});
    const struct {
        const char* nombre;
        bool general;
        int cota;
    } casos[] = {{"general", true, kSentenciasPrensaGeneral}, {"campus", false, kSentenciasPrensaCampus}};
    // Each size enrols one applicant of each variant, of the same shape, after a first press of each
    // has read what the process keeps (the columns' widths).
    std::map<std::string, std::vector<Trabajo>> medidas;
    int siguiente = 0;
    // Size 0 is the warm-up press of each variant and is not kept. It leaves two measures for
    // each: index 0 with 30 students and index 1 with 300.
    for (const int tamano : {0, 30, 300}) {
        // The second sowing starts at 31 because the first 30 students are still there; together
        // they make 300, and starting again at 1 would repeat their RUTs.
        if (tamano > 0)
            siembraCampus(cn, tamano == 30 ? 1 : 31, tamano);
        for (const auto& caso : casos) {
            // Padded to seven digits, so 1 gives "20000001-5": ten characters, which leaves the
            // guardian-RUT repair nothing to pad for these either.
            const QString run = QStringLiteral("2%1-5").arg(++siguiente, 7, 10, QLatin1Char('0'));
            postulante(run, "LUNA", QStringLiteral("5%1-5").arg(siguiente, 7, 10, QLatin1Char('0')));
            const SolicitudMatricula s = caso.general ? solicitud(run) : campus(run);
            ResultadoMatricula r;
            const Trabajo t = mide(cn, [&] { r = matricula(s); });
            if (tamano > 0)
                medidas[caso.nombre].push_back(t);
            ASSERT_EQ(r.fin, Fin::Matriculado) << caso.nombre << ": " << texto1(r).toStdString()
                                               << cajas.join("\n").toStdString();
        }
    }
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Trabajo& chico = medidas[caso.nombre][0];
        const Trabajo& grande = medidas[caso.nombre][1];
        EXPECT_EQ(grande.sentencias, chico.sentencias) << grande.textos.toStdString();
        // Equality between the sizes shows that the number does not grow with the campus; this
        // ceiling catches a statement added to both. A deliberate addition to the press means
        // raising the constant.
        EXPECT_LE(grande.sentencias, caso.cota) << grande.textos.toStdString();
        // What the server reads is the student's and his guardian's rows, whatever else the campus holds.
        EXPECT_LE(grande.filas, chico.filas + chico.filas / 10) << chico.filas << " rows on 30 students";
        std::printf("%s: %d statements, %llu and %llu rows read\n", caso.nombre, grande.sentencias,
                    static_cast<unsigned long long>(chico.filas), static_cast<unsigned long long>(grande.filas));
    }
}

}  // namespace

namespace {

// `n` students of 3A and 3B enrolled before the selection date and `n` confirmed after it, all of
// the same numbering group, in place of whatever the year held.
void alumnosDelAnno(platform::Connection& cn, int n)
{
    for (const char* t : {"DELETE FROM matriculas", "DELETE FROM alu_x_cur", "DELETE FROM postulantes"})
        cn.execute(QString::fromLatin1(t));
    const QString serie = QStringLiteral(" FROM seq_1_to_%1 s").arg(n);
    // 'N' students get a course place and dates counted from 1 February, 'T' students no course
    // and dates counted from 1 April. With ten of each they run from 2 to 11 February and from 2
    // to 11 April, on either side of the 31 March that the callers pass.
    for (const char* tipo : {"N", "T"}) {
        const QString run = QStringLiteral("CONCAT('%1-', s.seq)").arg(QLatin1String(tipo));
        const bool tardia = *tipo == 'T';
        cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT %1, "
                                  "CONCAT('APELLIDO', LPAD(s.seq, 3, '0')), 'X', 'Y'")
                       .arg(run) +
                   serie);
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, "
                                  "cod_jor, fec_mat, confirmado) SELECT %1, 2026, '00000', '110', 3, 'SI', '1', "
                                  "DATE_ADD(?, INTERVAL s.seq DAY), 'SI'")
                       .arg(run) +
                       serie,
                   {tardia ? QDate(2026, 4, 1) : QDate(2026, 2, 1)});
        if (!tardia)
            cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                      "SELECT %1, 2026, '110', 3, IF(s.seq % 2, 'A', 'B'), 'SI'")
                           .arg(run) +
                       serie);
    }
}

// Puts the year's numbers and dates from both tables into one string, so two states can be
// compared at once. IFNULL is needed because GROUP_CONCAT drops a row when one of its parts is
// null, and a course place without dates would vanish from the comparison.
QString numerosDelAnno(platform::Connection& cn)
{
    return cn.scalar("SELECT CONCAT((SELECT GROUP_CONCAT(ci_alu, ':', num_mat, ':', fec_mat ORDER BY ci_alu) FROM "
                     "matriculas), '|', (SELECT GROUP_CONCAT(ci_alu, ':', IFNULL(fec_ing_curso, '-'), ':', "
                     "IFNULL(fec_mat, '-') ORDER BY ci_alu) FROM alu_x_cur))")
        .toString();
}

TEST_F(MatriculaTest, LaNumeracionEnviaLasMismasSentenciasParaUnAlumnoQueParaDiez)
{
    const auto numera = [this] { NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn); };
    QString textos[2];
    int sentencias[2] = {};
    const int tamanos[] = {1, 10};
    for (int i = 0; i < 2; ++i) {
        alumnosDelAnno(cn, tamanos[i]);
        // Created after the students are written and bound to cn, so the seeding is not counted;
        // it ends with the loop's round, and the next size starts from zero.
        test::CuentaSentencias cuenta(&cn);
        numera();
        sentencias[i] = cuenta.cuantas();
        textos[i] = cuenta.textos().join("\n");
    }
    // Ten students fill two courses where one fills a single course, so equality rules out a
    // statement per course as well as one per student.
    EXPECT_EQ(sentencias[1], sentencias[0]) << textos[1].toStdString();
    // Every late student numbered after the course's last.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(num_mat ORDER BY fec_mat) FROM matriculas WHERE ci_alu LIKE 'T-%'"),
              "00011,00012,00013,00014,00015,00016,00017,00018,00019,00020");
}

TEST_F(MatriculaTest, UnFalloEnCualquierSentenciaDeLaNumeracionDejaLosNumerosComoEstaban)
{
    alumnosDelAnno(cn, 3);
    const QString antes = numerosDelAnno(cn);
    bool fallo = false;
    // The run is repeated with a failure at one statement after another, and the check receives
    // the position of the one that failed. Each round starts from unnumbered students, provided
    // the previous failure left nothing behind.
    const int enviadas = test::enCadaSentencia(
        cn,
        [&] {
            fallo = false;
            try {
                NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn);
            } catch (const platform::DbError&) {
                fallo = true;
                // The error is noted and passed on, since the helper that injected it has to see
                // the run fail; swallowing it here would make the run look successful.
                throw;
            }
        },
        [&](int cual) {
            EXPECT_TRUE(fallo) << "statement " << cual << " failed and the run said nothing";
            EXPECT_EQ(numerosDelAnno(cn), antes) << "statement " << cual;
        });
    // Without this a helper that met no statement at all would let the test pass with no check
    // made.
    EXPECT_GT(enviadas, 0);
    NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn);
    // An undisturbed run does change the numbers, so the equalities checked after each failure
    // were not true by accident.
    EXPECT_NE(numerosDelAnno(cn), antes);
}

// Either transaction of the run that loses a deadlock runs again unseen: the numbers are those of a
// run that met none, the list is not doubled and the run tells what it always tells.
TEST_F(MatriculaTest, UnaNumeracionQuePierdeUnInterbloqueoSeCorreDeNuevoSinAvisos)
{
    alumnosDelAnno(cn, 3);
    NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn);
    const QString limpia = numerosDelAnno(cn);
    const struct {
        const char* que;
        // A fragment of the SQL that picks one statement from each of the two transactions. It
        // follows the wording of the numbering code, so rewording that statement means changing it
        // here; the check on fallo() tells when it no longer matches.
        const char* sentencia;
    } casos[] = {
        {"the keys' normalization", "UPDATE postulantes SET ape_pat_alu_ord"},
        {"the late students' numbers", "x ON m.ci_alu = x.ci_alu AND m.fec_mat = x.fec_mat SET m.num_mat"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        // Clears the numbers left by the reference run, so that those compared at the end were
        // written by the run that met the deadlock.
        cn.execute("UPDATE matriculas SET num_mat = '00000'");
        ResultadoNumeracion r;
        {
            const QString sentencia = QLatin1String(caso.sentencia);
            test::FallaSentencia falla(
                cn, 1, [&](const QString& sql) { return sql.contains(sentencia); },
                platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("Deadlock found when trying to get lock")));
            ASSERT_NO_THROW(r = NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn));
            EXPECT_TRUE(falla.fallo());
            // Seen once when it failed and once in the repeated transaction; a third time would
            // mean a retry nobody needed.
            EXPECT_EQ(falla.vistas(), 2) << "sent again by the run that commits";
        }
        EXPECT_EQ(cn.transactionDepth(), 0);
        EXPECT_EQ(numerosDelAnno(cn), limpia);
        // Three and not six: the rows gathered by the attempt that was lost must not stay in the
        // list.
        EXPECT_EQ(r.filas.size(), 3u);
        EXPECT_EQ(r.sinNumero, 0);
        ASSERT_EQ(r.mensajes.size(), 2u);
        EXPECT_EQ(r.mensajes.back().text, "Los números de matrículas han sido actualizados satisfactoriamente");
    }
}

}  // namespace

namespace {

TEST_F(MatriculaTest, LaNumeracionDaASusGruposLasClavesDeCadaTipoDeEnsenanza)
{
    cn.execute("DELETE FROM apo_x_ins");
    const struct {
        const char* codEns;
        // All the enrolments have grade 2, so the differences come from the teaching code: 996 is
        // filed under 010 with grade 4, while 110 and 310 keep their own code and grade. For 999
        // gra and pre keep the 'x' and 'y' written beforehand, and the leading bar shows that ens
        // is an empty string, since CONCAT_WS would have skipped a NULL.
        const char* claves;  // ens|gra|pre after the run
    } casos[] = {
        {"111", "111|3|PG"}, {"996", "010|4|PK"}, {"010", "010|5|K"},
        {"110", "110|2|2"},  {"310", "310|2|2"},  {"999", "|x|y"},
    };
    for (const auto& c : casos) {
        const QString run = QStringLiteral("E-%1").arg(QLatin1String(c.codEns));
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'A', 'B', 'C')", {run});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                   "confirmado, gra, pre) VALUES (?, 2026, '00000', ?, 2, 'SI', '1', '2026-03-02', 'SI', 'x', 'y')",
                   {run, QLatin1String(c.codEns)});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, gra, pre) "
                   "VALUES (?, 2026, ?, 2, 'A', 'SI', 'x', 'y')",
                   {run, QLatin1String(c.codEns)});
    }
    NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codEns);
        const QString run = QStringLiteral("E-%1").arg(QLatin1String(c.codEns));
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', ens, gra, pre) FROM matriculas WHERE ci_alu = ?", {run}), c.claves);
        // The course table must get the same keys as the enrolment table.
        EXPECT_EQ(texto("SELECT CONCAT_WS('|', ens, gra, pre) FROM alu_x_cur WHERE ci_alu = ?", {run}), c.claves);
    }
}

}  // namespace
