// Every save that writes rows by a student's RUN, with the student's RUN corrected on another
// workstation between the window's load and its save: each refuses, naming the student, and writes
// nothing under the RUN that no longer exists.

#include "academic/courses/correccion_run.h"
#include "academic/courses/correcciones_alumno.h"
#include "academic/grades/carga_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/teclas_notas.h"
#include "academic/sheets/evaluacion_alumno.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/workshops/hoja_talleres.h"
#include "attendance/calendario_cursos.h"
#include "attendance/disciplina.h"
#include "attendance/justificaciones.h"
#include "attendance/licencias.h"
#include "attendance/registro_mes.h"
#include "common/login_state.h"
#include "data/alumnos_vigentes.h"
#include "students/records/captura.h"
#include "students/records/ficha_alu_editores.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

namespace kalmeo::academic {
namespace run_corregido {

// The demo's 1º A (db/demo/academic.sql): DE LA FUENTE is row 4 of its grade grid.
const QString kRunCargado = QStringLiteral("23456784-5");
// The loops below look this RUN up with ExisteRutenBD to learn whether an earlier pass left the
// student corrected. Its check digit holds under modulo 11: the weighted sum is 138, 138 mod 11 is
// 6, and 11 - 6 gives 5.
const QString kRunCorregido = QStringLiteral("12345678-5");

// A window's load on its connection; what it gives back is its save, with the refusal it shows
// (empty when it saved).
using Guarda = std::function<QString()>;
using Carga = std::function<Guarda(platform::Connection&)>;

// Types a grade into the loaded grid and leaves the save for later. The grid and the loaded
// subject are held by shared_ptr because the returned closure outlives this function; the
// connection is held by reference, so the caller must keep it open until the save has run.
Guarda grabaNotas(platform::Connection& cn)
{
    auto grilla = std::make_shared<GrillaNotas>(LeeDiseno(cn));
    auto cargada = std::make_shared<AsignaturaCargada>(
        CargaAsignatura(*grilla, {"110", "1", "A", "2026"}, LeeAsignatura("110", "1", "0020", 2, cn), "MATEMÁTICA",
                        "QRB001", ReglaGeneral::Nueva, {}, cn));
    // The key handler is local: it works on the grid and context the closure shares, so what was
    // typed is still there when the save runs.
    TeclasNotas teclas(*grilla, cargada->contexto);
    const ReglasTeclas reglas{"QRB001", 1, false};
    teclas.Tecla(kTeclaEscape, 4, 16, reglas);
    for (QChar k : QStringLiteral("65"))
        teclas.Tecla(k.unicode(), 4, 16, reglas);
    // Leaving the cell ends the entry before the save. The waiting test further down reads this
    // grade back as "65" in period 1, evaluation 0 of subject 2.
    teclas.SaleDeCelda(4, 16);
    return [grilla, cargada, &cn] { return GrabaCalificaciones(*grilla, *cargada, "13456789-9", {}, cn).runCorregido; };
}

// The workshop sheet is changed in memory by RUN, not by row number, so the order of the demo's
// students does not matter here. GuardaHojaTaller gives a value only when it has something to say;
// no value becomes the empty text that stands for a save.
Guarda grabaTaller(platform::Connection& cn)
{
    const UsuarioTaller oficina{"#ADM#", true, "9-9", "ADMINISTRATIVO", false};
    FallaHojaTaller falla;
    auto hoja = std::make_shared<HojaTaller>(
        *ConstruyeHojaTaller(oficina, {2026, "110", 1, "A"}, kTipoCurricular, {5, 1, "AJEDREZ"}, cn, falla));
    for (FilaHojaTaller& f : hoja->filas)
        if (f.ciAlu == kRunCargado)
            f.notas[0][0] = "6.0";
    // The grade was put straight into the row, so the sheet is recalculated by hand before it is
    // saved.
    RecalculaHojaTaller(*hoja);
    return [hoja, oficina, &cn] {
        const auto r = GuardaHojaTaller(oficina, kTipoCurricular, *hoja, cn);
        return r ? r->mensaje : QString();
    };
}

// Nothing is edited: the sheet is handed back just as it was loaded, and the refusal must come all
// the same.
Guarda grabaHojaCurso(platform::Connection& cn)
{
    auto hoja = std::make_shared<HojaEvaluacion>(CargaHoja(PerfilDesarrollo(), {2026, "110", 1, "A", 1}, "QRB001", cn));
    return [hoja, &cn] { return GrabaHoja(*hoja, false, {}, cn).runCorregido; };
}

// Builds the student's sheet field by field instead of loading it; the items alone are read
// through the connection. The RUN in it is thus the one held before the correction.
Guarda grabaHojaAlumno(platform::Connection& cn)
{
    CursoAlumno curso;
    curso.codEns = "110";
    curso.numGra = 1;
    curso.letra = "A";
    auto hoja = std::make_shared<HojaAlumno>();
    hoja->anno = 2026;
    hoja->periodo = 1;
    hoja->ciAlu = kRunCargado;
    hoja->curso = curso;
    hoja->items = ItemsNuevos(2026, curso, "FE", cn);
    return [hoja, &cn] {
        const ResultadoAlumno r = GrabaHojaAlumno(*hoja, "ADMIN", "#ADM#", cn);
        return r.rechazo ? r.rechazo->text : QString();
    };
}

// The course's March calendar is inserted first, with the default marks of 3/2026 as its day
// string, and the month is loaded after it. The insert is outside the closure, so it runs with the
// load and not with the save.
Guarda grabaAsistencia(platform::Connection& cn)
{
    cn.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES ('110', 1, 'A', 'MAR', 2026, ?)",
               {QVariant(attendance::CadenaDias(attendance::MarcasPorDefecto(3, 2026)))});
    auto mes = std::make_shared<attendance::MesRegistro>(
        *attendance::CargaMes(attendance::ModoRegistro::Asistencia, {"110", "1", "A", "Marzo", 2026}, cn).mes);
    // GrabaMes hands its refusal back through the pointer; the text stays empty if the save sets
    // none.
    return [mes, &cn] {
        QString rechazo;
        attendance::GrabaMes(*mes, cn, &rechazo);
        return rechazo;
    };
}

// There is no load here: the constant RUN plays the part of the one the window took before the
// correction.
Guarda grabaObservacion(platform::Connection& cn)
{
    return [&cn] {
        const auto r = attendance::GrabaObservacion(kRunCargado, {2026, "110", 1, "A"}, attendance::kTipoObservacionInicial, "CONVERSA", cn);
        return r ? r->text : QString();
    };
}

// The free texts are filled with "X" because the case is about the student's RUN. The RUN in
// run_mc is another one; the student's goes to GuardaMedida as its own argument.
Guarda grabaMedida(platform::Connection& cn)
{
    attendance::FormularioMedida f;
    f.run_mc = "9876543-3";
    f.ape_pat_mc = f.ape_mat_mc = f.nombres_mc = f.dir_mc = f.tribunal_mc = f.orden_por_mc = f.observacion_mc = "X";
    f.dias_hab_mc = "30";
    f.comuna = "SANTIAGO";
    f.fecha_inicio_mc = QDate(2026, 3, 2);
    return [f, &cn] {
        const auto r = attendance::GuardaMedida(attendance::ModoMedida::Grabar, 0, kRunCargado, f, cn);
        return r ? r->aviso.text : QString();
    };
}

// The save takes both the data as loaded and the data as edited, so the two copies must differ:
// here the address does.
Guarda grabaFicha(platform::Connection& cn)
{
    const students::DatosFichaAlumno cargado = students::BuscaFichaDatos(kRunCargado, cn).datos;
    students::DatosFichaAlumno editado = cargado;
    editado.direccion = "PASAJE 9";
    return [cargado, editado, &cn] {
        const students::ResultadoFichaDatos r = students::GuardaFichaDatos(kRunCargado, cargado, editado, "SECRE", cn);
        return r.falla && !r.falla->mensajes.empty() ? r.falla->mensajes.front().text : QString();
    };
}

// As with the student's record, the save gets the loaded rows and the current ones. Flipping the
// first indicator makes the student's row differ whatever value the demo gives it.
Guarda grabaCaptura(platform::Connection& cn)
{
    const students::CursoCaptura curso{"110", 1, "A"};
    const std::vector<students::FilaCaptura> cargadas = students::LeeCapturaCurso(curso, cn);
    std::vector<students::FilaCaptura> actuales = cargadas;
    for (students::FilaCaptura& f : actuales)
        if (f.ciAlu == kRunCargado)
            f.indicadores[0] = !f.indicadores[0];
    return [curso, cargadas, actuales, &cn] { return students::GrabaCaptura(curso, cargadas, actuales, cn).mensaje; };
}

Guarda grabaExencion(platform::Connection& cn)
{
    return [&cn] { return GuardaExencionAlumno({kRunCargado, "2026", true, 2, "VIAJE"}, cn); };
}

// This save answers with an enum, so the text is composed here, and for RunCorregido alone.
// Another outcome gives an empty text, which fails the test's check on the message instead of
// passing for a refusal.
Guarda grabaLicencia(platform::Connection& cn)
{
    const attendance::PanelLicencia p{"2026", kRunCargado, QDate(2026, 4, 1), QDate(2026, 4, 3), "gripe", "12"};
    return [p, &cn] {
        return attendance::GuardaLicencia(p, std::nullopt, cn) == attendance::ResultadoLicencia::RunCorregido
                   ? data::MensajeRunCorregido(kRunCargado)
                   : QString();
    };
}

Guarda grabaJustificacion(platform::Connection& cn)
{
    // The student is looked up while his old RUN still exists; the closure keeps that copy, and it
    // is what goes to Justifica after the correction.
    const attendance::AlumnoJustificacion alumno = attendance::AlumnoPorRut(kRunCargado, 2026, cn).at(0);
    return [alumno, &cn] { return attendance::Justifica(alumno, 2026, true, {}, cn); };
}

// Gives each test its own database with the demo data, and a logged-in user and year. The login
// state is shared by the whole process, so it is copied before being changed and put back at the
// end; otherwise later tests would run as SECRE in 2026.
class RunCorregidoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("SECRE");
        common::loginState().AnnoActual = QStringLiteral("2026");
        db.loadDemoData({"common", "catalogs", "academic", "evaluaciones"});
    }
    void TearDown() override { common::loginState() = anterior_; }

    // The rows the tables hold under a RUN.
    int filas(const QStringList& tablas, const QString& rut)
    {
        // "medidas_cautelares.run_alu_mc" splits into that table and that column; "notas" has no
        // dot, so the whole text is the table and the column is ci_alu. Names cannot be bound as
        // parameters and go into the text of the query; the RUN is bound.
        int n = 0;
        for (const QString& t : tablas) {
            const QString columna = t.contains('.') ? t.section('.', 1) : QStringLiteral("ci_alu");
            n += db.connection()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE `%2` = ?").arg(t.section('.', 0, 0), columna),
                             {rut})
                     .toInt();
        }
        return n;
    }

    test::TestDatabase db;
    common::LoginState anterior_;
};

// Runs each save through the same steps: load on one connection, correct the RUN on another, then
// save on the first. To cover a new save, add a function that loads and returns its closure, and a
// row with the tables it writes.
TEST_F(RunCorregidoTest, CadaGrabacionRechazaUnAlumnoCuyoRunSeCorrigioTrasLaCarga)
{
    const struct {
        const char* que;
        Carga carga;
        QStringList tablas;  // where the save writes by the student's RUN ("table.column" when not ci_alu)
    } casos[] = {
        {"notas", grabaNotas, {"notas", "promedios"}},
        {"notas de taller", grabaTaller, {"notas_talleres", "promedios_talleres"}},
        {"hoja de evaluación del curso", grabaHojaCurso, {"desaper_cab"}},
        {"hoja de evaluación de un alumno", grabaHojaAlumno, {"desaper_cab"}},
        {"asistencia", grabaAsistencia, {"asistencia"}},
        {"licencia médica", grabaLicencia, {"fnza_licencias"}},
        {"justificación de inasistencias", grabaJustificacion, {"elimina_asistencia_actas"}},
        {"anotación", grabaObservacion, {"observaciones"}},
        {"medida cautelar", grabaMedida, {"medidas_cautelares.run_alu_mc"}},
        {"exención", grabaExencion, {"acta_alumexi.run_alu"}},
        {"ficha del alumno", grabaFicha, {"postulantes"}},
        {"captura de datos", grabaCaptura, {"postulantes", "alu_x_cur"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Back to the demo's RUN, which the case before corrected.
        const TablasRun tablas = TablasPresentes(db.connection());
        // The cases share one database, so without this step the second case would load a course
        // where the old RUN is already gone and would test nothing. On a pass where the corrected
        // RUN is absent there is nothing to undo.
        if (ExisteRutenBD(kRunCorregido, tablas.presentes, db.connection()))
            ASSERT_EQ(CorrigeRunAlumno(kRunCorregido, kRunCargado, tablas, db.connection()).estado,
                      ResultadoCorreccionRun::Estado::Corregido);
        std::shared_ptr<platform::Connection> puesto = db.openAnother();
        const Guarda guarda = c.carga(*puesto);
        // Another workstation corrects the student's RUN after the window's load.
        std::shared_ptr<platform::Connection> otro = db.openAnother();
        ASSERT_EQ(CorrigeRunAlumno(kRunCargado, kRunCorregido, TablasPresentes(*otro), *otro).estado,
                  ResultadoCorreccionRun::Estado::Corregido);
        // Counted after the correction and before the save, so the comparison below measures the
        // save alone, whatever rows the correction may have left under the old RUN.
        const int antes = filas(c.tablas, kRunCargado);
        const QString rechazo = guarda();
        EXPECT_TRUE(rechazo.contains("vuelva a cargar el curso")) << rechazo.toStdString();
        // Some saves name the student by RUN and others by surname; either will do.
        EXPECT_TRUE(rechazo.contains(kRunCargado) || rechazo.contains("DE LA FUENTE")) << rechazo.toStdString();
        EXPECT_EQ(filas(c.tablas, kRunCargado), antes) << "nothing written under the old RUN";
    }
}

// A RUN the window loaded with a blank around it (as old rows hold it): the check still finds the
// student gone and gives back the window's own text, so the save finds the row it names.
TEST_F(RunCorregidoTest, UnRunCargadoConEspaciosSeRechazaIgual)
{
    const QString conEspacios = kRunCargado + QStringLiteral(" ");
    const UsuarioTaller oficina{"#ADM#", true, "9-9", "ADMINISTRATIVO", false};
    std::shared_ptr<platform::Connection> puesto = db.openAnother();
    FallaHojaTaller falla;
    HojaTaller hoja = *ConstruyeHojaTaller(oficina, {2026, "110", 1, "A"}, kTipoCurricular, {5, 1, "AJEDREZ"}, *puesto, falla);
    for (FilaHojaTaller& f : hoja.filas)
        if (f.ciAlu == kRunCargado) {
            // The blank is added to the sheet in memory, not to the database. The comparison with
            // the clean RUN comes first, since it would no longer match afterwards.
            f.ciAlu = conEspacios;
            f.notas[0][0] = "6.0";
        }
    RecalculaHojaTaller(hoja);
    std::shared_ptr<platform::Connection> otro = db.openAnother();
    ASSERT_EQ(CorrigeRunAlumno(kRunCargado, kRunCorregido, TablasPresentes(*otro), *otro).estado,
              ResultadoCorreccionRun::Estado::Corregido);
    // After the correction the first RUN is gone and the second exists, both written with blanks.
    // Just the first must come back, and with its blanks intact: " 23456784-5 ", not the trimmed
    // form.
    const QStringList pedidos{QStringLiteral(" ") + conEspacios, QStringLiteral("12345678-5 ")};
    EXPECT_EQ(data::RunsSinAlumno(pedidos, db.connection()), QStringList{pedidos.front()});

    const auto r = GuardaHojaTaller(oficina, kTipoCurricular, hoja, *puesto);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->mensaje.contains("vuelva a cargar el curso")) << r->mensaje.toStdString();
    EXPECT_EQ(filas({"notas_talleres", "promedios_talleres"}, kRunCargado), 0) << "nothing written under the old RUN";
}

// The correction commits while the save runs: a save that reaches the student while another
// workstation's correction holds him waits for its commit and is then refused; a correction that
// reaches the student while a save holds him waits, and then carries the save's rows to the new RUN.
TEST_F(RunCorregidoTest, LaGrabacionYLaCorreccionSeEsperanYNadaQuedaBajoElRunViejo)
{
    const QStringList tablas{"notas", "promedios"};
    for (const bool corrigePrimero : {true, false}) {
        SCOPED_TRACE(corrigePrimero ? "the correction first" : "the save first");
        const TablasRun presentes = TablasPresentes(db.connection());
        if (ExisteRutenBD(kRunCorregido, presentes.presentes, db.connection()))
            ASSERT_EQ(CorrigeRunAlumno(kRunCorregido, kRunCargado, presentes, db.connection()).estado,
                      ResultadoCorreccionRun::Estado::Corregido);
        std::shared_ptr<platform::Connection> puesto = db.openAnother();
        std::shared_ptr<platform::Connection> otro = db.openAnother();
        // The load comes before either transaction, so in both orders the window holds the old
        // RUN.
        const Guarda guarda = grabaNotas(*puesto);
        platform::Connection& primero = corrigePrimero ? *otro : *puesto;
        std::atomic<bool> terminada{false};
        QString rechazo;
        {
            // Keeps the first one's work uncommitted until tx.commit(), which is what the second
            // has to wait for. The ASSERT inside runs before the thread exists, so a failure there
            // cannot leave a thread unjoined.
            platform::Transaction tx(primero);
            if (corrigePrimero)
                ASSERT_EQ(CorrigeRunAlumno(kRunCargado, kRunCorregido, TablasPresentes(*otro), *otro).estado,
                          ResultadoCorreccionRun::Estado::Corregido);
            else
                rechazo = guarda();
            // The thread works on the connection the main thread is not using, so no connection
            // serves two threads at once.
            std::thread segundo([&] {
                if (corrigePrimero)
                    rechazo = guarda();
                else
                    CorrigeRunAlumno(kRunCargado, kRunCorregido, TablasPresentes(*otro), *otro);
                terminada = true;
            });
            // Gives the second time to reach the held student. If it did not wait, it would
            // normally be finished by now and the check below would fail.
            QThread::msleep(300);
            EXPECT_FALSE(terminada) << "the second waits for the first's commit";
            tx.commit();
            // The join must come before rechazo is read: when the correction goes first, the
            // thread writes that plain QString, and only terminada is atomic.
            segundo.join();
        }
        EXPECT_EQ(filas(tablas, kRunCargado), 0);
        // With the correction first there must be a refusal; with the save first there must be
        // none, and the rows under the old RUN are zero because the correction carried them along.
        EXPECT_EQ(rechazo.isEmpty(), !corrigePrimero) << rechazo.toStdString();
        EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM postulantes WHERE ci_alu = ?", {kRunCorregido}).toInt(), 1);
        if (!corrigePrimero)
            EXPECT_EQ(db.connection()
                          .scalar("SELECT LEFT(nota, 2) FROM notas WHERE ci_alu = ? AND num_per = 1 AND cod_eva = 0 "
                                  "AND cod_asi = 2",
                                  {kRunCorregido})
                          .toString(),
                      "65")
                << "the grade saved before the correction went with the student";
    }
}

}  // namespace run_corregido
}  // namespace kalmeo::academic
