// A student of the demo's 1º A moved to 1º B, or withdrawn, by another workstation: what the course
// he is in shows of his year, and every save of 1º A from a window loaded before, which writes
// nothing of his and names him.

#include "academic/grades/carga_notas.h"
#include "academic/grades/exporta_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/teclas_notas.h"
#include "academic/sheets/evaluacion_alumno.h"
#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/workshops/asignacion_talleres.h"
#include "academic/workshops/hoja_talleres.h"
#include "attendance/calendario_cursos.h"
#include "attendance/disciplina.h"
#include "attendance/registro_mes.h"
#include "common/login_state.h"
#include "students/enrolment/cambio_curso.h"
#include "students/enrolment/retiro_alumno.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kalmeo::academic {
namespace alumno_cambiado {

// DE LA FUENTE is row 4 of 1º A's grade grid (db/demo/academic.sql); Sofía ARAYA has 1º A's first
// development sheet (db/demo/evaluaciones.sql).
const QString kDeLaFuente = QStringLiteral("23456784-5");
const QString kSofia = QStringLiteral("23456781-0");

class AlumnoCambiadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("SECRE");
        common::loginState().AnnoActual = QStringLiteral("2026");
        nuevaBase();
    }
    void TearDown() override { common::loginState() = anterior_; }

    // A campus of its own: the demo's 1º A with its grades and sheets, and an empty 1º B.
    void nuevaBase()
    {
        base_ = std::make_unique<test::TestDatabase>();
        base_->loadDemoData({"common", "catalogs", "academic", "evaluaciones"});
        c().execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur, valida) "
                    "VALUES (2026, '110', 1, 'B', '1', 45, 'NO')");
    }
    platform::Connection& c() { return base_->connection(); }
    std::shared_ptr<platform::Connection> otroPuesto() { return base_->openAnother(); }

    // Another workstation moves the student from 1º A to 1º B, as "Cambiar Alumno de Curso" does.
    void cambiaA1B(const QString& run) { cambiaDeCurso(run, "B", QDate(2026, 4, 20)); }
    // ... or from the first grade's course he is in to that of `letra`.
    void cambiaDeCurso(const QString& run, const QString& letra, const QDate& fecha)
    {
        auto otro = otroPuesto();
        const QString apellido = c().scalar("SELECT ape_pat_alu FROM postulantes WHERE ci_alu = ?", {run}).toString();
        std::optional<students::SolicitudCambio> s;
        for (const students::AlumnoCambio& a : students::BuscaAlumnosCambio(2026, apellido, *otro))
            if (a.ciAlu == run)
                s = students::SolicitudCambio{a, 2026, students::CursoOfrecido{1, letra}, fecha};
        ASSERT_TRUE(s.has_value());
        const students::ResultadoCambioCurso r = students::CambiaCurso(*s, *otro);
        ASSERT_EQ(r.fin, students::ResultadoCambioCurso::Fin::Hecho) << r.mensaje.text.toStdString();
    }
    // Another workstation withdraws him, as "Retiros de Alumnos" does.
    void retira(const QString& run)
    {
        auto otro = otroPuesto();
        const QString apellido = c().scalar("SELECT ape_pat_alu FROM postulantes WHERE ci_alu = ?", {run}).toString();
        std::optional<students::AlumnoRetiro> alumno;
        for (const students::AlumnoRetiro& a : students::BuscaAlumnosDelColegio(apellido, 2026, *otro))
            if (a.ciAlu == run)
                alumno = a;
        ASSERT_TRUE(alumno.has_value());
        const students::ResultadoRetiro r =
            students::RetiraAlumno({*alumno, 2026, QDate(2026, 4, 20), "CAMBIO DE CIUDAD", "OTRO COLEGIO"}, *otro);
        ASSERT_EQ(r.fin, students::ResultadoRetiro::Fin::Hecho)
            << (r.mensajes.empty() ? std::string() : r.mensajes.front().text.toStdString());
    }

    // 1º B teaches 1º A's subjects.
    void ensenaEn1B()
    {
        c().execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                    "SELECT rut_prof, cod_ens, num_gra, 'B', agno, cod_sec, cod_asi FROM asi_x_cur_prof "
                    "WHERE cod_ens = '110' AND num_gra = 1 AND let_cur = 'A' AND agno = 2026");
    }
    // "Exp. Prom." of the year, with `mientras` done once the first subject is stored.
    void exportaMientras(const std::function<void()>& mientras)
    {
        bool hecho = false;
        ExportaPromediosAnno("2026", "QRB001", "2026", [&](int, int) {
            if (!std::exchange(hecho, true))
                mientras();
        }, c());
        ASSERT_TRUE(hecho);
    }

private:
    std::unique_ptr<test::TestDatabase> base_;
    common::LoginState anterior_;
};

// What Sofía's new course shows is her sheet as she had it in 1º A: "Via de Logro" and her remark,
// not the values of a new sheet; 1º A no longer lists her.
TEST_F(AlumnoCambiadoTest, SuHojaSeVeEnElCursoNuevoConSusValores)
{
    cambiaA1B(kSofia);
    const HojaEvaluacion nuevo = CargaHoja(PerfilDesarrollo(), {2026, "110", 1, "B", 1}, "QRB001", c());
    ASSERT_EQ(nuevo.filas(), 1);
    EXPECT_EQ(nuevo.alumnos()[0].ciAlu, kSofia);
    EXPECT_EQ(nuevo.alumnos()[0].folio, 1);
    EXPECT_EQ(nuevo.observacion(0), QString::fromUtf8("Sofía participa con entusiasmo en las actividades del curso."));
    QStringList celdas;
    for (int k = 0; k < static_cast<int>(nuevo.items().size()); ++k)
        celdas << nuevo.items()[static_cast<size_t>(k)].tItem + QString::number(nuevo.items()[static_cast<size_t>(k)].nItem) +
                      QLatin1Char('=') + nuevo.celda(0, k);
    EXPECT_TRUE(celdas.contains("ACP2=Via de Logro")) << celdas.join(' ').toStdString();
    const HojaEvaluacion viejo = CargaHoja(PerfilDesarrollo(), {2026, "110", 1, "A", 1}, "QRB001", c());
    for (const AlumnoHoja& a : viejo.alumnos())
        EXPECT_NE(a.ciAlu, kSofia);
}

// His elective subject goes with him to 1º B and back; 1º A's electives grid, built while he was
// away, is saved after he came back: his subject stays his.
TEST_F(AlumnoCambiadoTest, SuElectivaLoSigueYUnaGrillaAnteriorNoLaBorra)
{
    c().execute("INSERT INTO asignaturas_electivas (ci_alu, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) "
                "VALUES (?, '110', 1, 'A', 2026, '0130', 13)",
                {kDeLaFuente});
    const auto suLetra = [&] {
        return c().scalar("SELECT GROUP_CONCAT(let_cur) FROM asignaturas_electivas WHERE ci_alu = ?", {kDeLaFuente}).toString();
    };
    cambiaA1B(kDeLaFuente);
    EXPECT_EQ(suLetra(), "B");
    std::shared_ptr<platform::Connection> puesto = otroPuesto();
    GrillaAsignacion g = ConstruyeAsignacion(PoliticaAsignacion::Electivas, {2026, "110", 1, "A"},
                                             QString::fromUtf8("ENSEÑANZA BÁSICA"), *puesto);
    for (const AlumnoAsignacion& a : g.alumnos)
        ASSERT_NE(a.ciAlu, kDeLaFuente);
    {
        const QString apellido = c().scalar("SELECT ape_pat_alu FROM postulantes WHERE ci_alu = ?", {kDeLaFuente}).toString();
        std::optional<students::SolicitudCambio> s;
        for (const students::AlumnoCambio& a : students::BuscaAlumnosCambio(2026, apellido, c()))
            if (a.ciAlu == kDeLaFuente)
                s = students::SolicitudCambio{a, 2026, students::CursoOfrecido{1, "A"}, QDate(2026, 5, 4)};
        ASSERT_TRUE(s.has_value());
        ASSERT_EQ(students::CambiaCurso(*s, c()).fin, students::ResultadoCambioCurso::Fin::Hecho);
    }
    EXPECT_EQ(suLetra(), "A");
    EXPECT_TRUE(GuardaAsignacion(g, *puesto).hecho);
    EXPECT_EQ(suLetra(), "A");
}

// "Exp. Prom." walking the year while another desk moves him, once 1º A's first subject is stored:
// his averages end in 1º B alone, one per subject he has grades of there, and 1º A keeps none.
TEST_F(AlumnoCambiadoTest, ExpPromGuardaSusPromediosSoloEnSuCursoActual)
{
    ensenaEn1B();
    c().execute("DELETE FROM promedios");
    exportaMientras([&] { cambiaA1B(kDeLaFuente); });
    const auto cuenta = [&](const char* sql) { return c().scalar(QString::fromLatin1(sql), {kDeLaFuente}).toInt(); };
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios WHERE ci_alu = ? AND letra_curso = 'A'"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM promedios WHERE ci_alu = ? AND letra_curso = 'B' AND tipo_eva = 0"),
              cuenta("SELECT COUNT(DISTINCT cod_sec, cod_asi) FROM notas WHERE ci_alu = ? AND letra_curso = 'B' "
                     "AND tipo_eva = 0 AND TRIM(nota) <> ''"));
    EXPECT_GT(cuenta("SELECT COUNT(*) FROM promedios WHERE ci_alu <> ? AND letra_curso = 'A'"), 0);
}

// He was in 1º B when the run began and another desk brings him back to 1º A once 1º A's first
// subject is stored: every later subject of 1º A he has grades of gets his average there, in the
// run itself, and 1º B, walked after, none.
TEST_F(AlumnoCambiadoTest, ExpPromTomaAlQueLlegaAlCursoMientrasLoRecorre)
{
    ensenaEn1B();
    cambiaA1B(kDeLaFuente);
    c().execute("DELETE FROM promedios");
    QStringList antesDeLlegar;  // the subjects of 1º A stored before he came back
    exportaMientras([&] {
        for (platform::RecordSet rs = c().query("SELECT DISTINCT CONCAT(cod_sec, '/', cod_asi) FROM promedios "
                                                "WHERE letra_curso = 'A'");
             !rs.eof(); rs.moveNext())
            antesDeLlegar << rs.field(0).toString();
        cambiaDeCurso(kDeLaFuente, "A", QDate(2026, 5, 4));
    });
    const auto materias = [&](const char* sql) {
        QStringList m;
        for (platform::RecordSet rs = c().query(QString::fromLatin1(sql), {kDeLaFuente}); !rs.eof(); rs.moveNext())
            if (!antesDeLlegar.contains(rs.field(0).toString()))
                m << rs.field(0).toString();
        return m;
    };
    const QStringList conNotas = materias("SELECT DISTINCT CONCAT(cod_sec, '/', cod_asi) FROM notas WHERE ci_alu = ? "
                                          "AND letra_curso = 'A' AND tipo_eva = 0 AND TRIM(nota) <> '' ORDER BY 1");
    ASSERT_FALSE(conNotas.isEmpty());
    EXPECT_EQ(materias("SELECT CONCAT(cod_sec, '/', cod_asi) FROM promedios WHERE ci_alu = ? AND letra_curso = 'A' "
                       "AND tipo_eva = 0 ORDER BY 1"),
              conNotas);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM promedios WHERE ci_alu = ? AND letra_curso = 'B'", {kDeLaFuente}).toInt(),
              0);
}

// Withdrawn by another desk once 1º A's first subject is stored: the subjects walked after it store
// nothing of hers in 1º A, though her grades stay there.
TEST_F(AlumnoCambiadoTest, ExpPromNoGuardaAlRetiradoMientrasRecorreSuCurso)
{
    c().execute("DELETE FROM promedios");
    exportaMientras([&] { retira(kDeLaFuente); });
    EXPECT_GT(c().scalar("SELECT COUNT(*) FROM notas WHERE ci_alu = ? AND letra_curso = 'A' AND TRIM(nota) <> ''",
                         {kDeLaFuente}).toInt(),
              0);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM promedios WHERE ci_alu = ?", {kDeLaFuente}).toInt(), 0);
    EXPECT_GT(c().scalar("SELECT COUNT(*) FROM promedios WHERE ci_alu <> ? AND letra_curso = 'A'", {kDeLaFuente}).toInt(),
              0);
}

// A window's load of 1º A on its workstation; what it gives back is its save, with the message it
// shows of the students it left out (empty when it left none out).
using Guarda = std::function<QString()>;
using Carga = std::function<Guarda(platform::Connection&)>;

Guarda grabaNotas(platform::Connection& cn)
{
    auto grilla = std::make_shared<GrillaNotas>(LeeDiseno(cn));
    auto cargada = std::make_shared<AsignaturaCargada>(
        CargaAsignatura(*grilla, {"110", "1", "A", "2026"}, LeeAsignatura("110", "1", "0020", 2, cn), "MATEMÁTICA",
                        "QRB001", ReglaGeneral::Nueva, {}, cn));
    TeclasNotas teclas(*grilla, cargada->contexto);
    const ReglasTeclas reglas{"QRB001", 1, false};
    for (const int fila : {1, 4}) {
        teclas.Tecla(kTeclaEscape, fila, 16, reglas);
        for (QChar k : QStringLiteral("65"))
            teclas.Tecla(k.unicode(), fila, 16, reglas);
        teclas.SaleDeCelda(fila, 16);
    }
    return [grilla, cargada, &cn] { return GrabaCalificaciones(*grilla, *cargada, "13456789-9", {}, cn).fueraDelCurso; };
}

Guarda grabaHojaCurso(platform::Connection& cn)
{
    auto hoja = std::make_shared<HojaEvaluacion>(CargaHoja(PerfilDesarrollo(), {2026, "110", 1, "A", 1}, "QRB001", cn));
    return [hoja, &cn] { return GrabaHoja(*hoja, true, {}, cn).fueraDelCurso; };
}

Guarda grabaHojaAlumno(platform::Connection& cn)
{
    CursoAlumno curso;
    curso.codEns = "110";
    curso.numGra = 1;
    curso.letra = "A";
    auto hoja = std::make_shared<HojaAlumno>();
    hoja->anno = 2026;
    hoja->periodo = 2;
    hoja->ciAlu = kDeLaFuente;
    hoja->curso = curso;
    hoja->items = ItemsNuevos(2026, curso, "FE", cn);
    return [hoja, &cn] {
        const ResultadoAlumno r = GrabaHojaAlumno(*hoja, "ADMIN", "#ADM#", cn);
        return r.rechazo ? r.rechazo->text : QString();
    };
}

// Her April record was saved active before: the load shows her in the course.
Guarda grabaAsistencia(platform::Connection& cn)
{
    cn.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES ('110', 1, 'A', 'ABR', 2026, ?)",
               {QVariant(attendance::CadenaDias(attendance::MarcasPorDefecto(4, 2026)))});
    cn.execute("INSERT INTO asistencia (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, "
               "ASI_T, AGNO) VALUES (?, 'SI', '110', 1, 'A', 'ABR', '', '2025-12-03', 0, 0, 2026)",
               {kDeLaFuente});
    auto mes = std::make_shared<attendance::MesRegistro>(
        *attendance::CargaMes(attendance::ModoRegistro::Asistencia, {"110", "1", "A", "Abril", 2026}, cn).mes);
    return [mes, &cn] {
        QString rechazo, fuera;
        EXPECT_TRUE(attendance::GrabaMes(*mes, cn, &rechazo, &fuera)) << rechazo.toStdString();
        return fuera;
    };
}

Guarda grabaObservacion(platform::Connection& cn)
{
    return [&cn] {
        const auto r =
            attendance::GrabaObservacion(kDeLaFuente, {2026, "110", 1, "A"}, attendance::kTipoObservacionInicial, "CONVERSA", cn);
        return r ? r->text : QString();
    };
}

const UsuarioTaller kOficina{"#ADM#", true, "9-9", "ADMINISTRATIVO", false};

std::optional<HojaTaller> hojaTaller(const QString& letra, const QString& tipo, const TallerItem& taller,
                                     platform::Connection& cn)
{
    FallaHojaTaller falla;
    return ConstruyeHojaTaller(kOficina, {2026, "110", 1, letra}, tipo, taller, cn, falla);
}

// Sofía's workshops go with her: 1º B's sheets of the curricular AJEDREZ and of the free-choice
// TEATRO she was ticked for show her grades and averages of 1º A, and 1º A's no longer list her.
TEST_F(AlumnoCambiadoTest, SusTalleresSeVenEnElCursoNuevo)
{
    cambiaA1B(kSofia);
    const struct {
        QString tipo;
        TallerItem taller;
        const char* notas;  // her first period as the sheet shows it
        const char* promedio;
    } casos[] = {
        {kTipoCurricular, {5, 1, "AJEDREZ"}, "6.5 7.0", "6.7"},
        {QStringLiteral("TALLERES DE LIBRE ELECCION"), {9, 2, "TEATRO"}, "7.0", "7.0"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.taller.nomTall.toStdString());
        const std::optional<HojaTaller> nuevo = hojaTaller("B", caso.tipo, caso.taller, c());
        ASSERT_TRUE(nuevo.has_value());
        ASSERT_EQ(nuevo->filas.size(), 1u);
        EXPECT_EQ(nuevo->filas[0].ciAlu, kSofia);
        EXPECT_EQ(nuevo->filas[0].notas[0].join(' ').trimmed(), QString::fromLatin1(caso.notas));
        EXPECT_EQ(nuevo->filas[0].promedio[0], QString::fromLatin1(caso.promedio));
        const std::optional<HojaTaller> viejo = hojaTaller("A", caso.tipo, caso.taller, c());
        ASSERT_TRUE(viejo.has_value());
        for (const FilaHojaTaller& f : viejo->filas)
            EXPECT_NE(f.ciAlu, kSofia);
    }
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM notas_talleres WHERE ci_alu = ? AND let_cur = 'A'", {kSofia}).toInt() +
                  c().scalar("SELECT COUNT(*) FROM promedios_talleres WHERE ci_alu = ? AND let_cur = 'A'", {kSofia}).toInt(),
              0);
}

// AJEDREZ's sheet of 1º A with a 6,1 typed in the second period for him and for BRAVO.
Guarda grabaTaller(platform::Connection& cn)
{
    auto hoja = std::make_shared<HojaTaller>(*hojaTaller("A", kTipoCurricular, {5, 1, "AJEDREZ"}, cn));
    for (FilaHojaTaller& f : hoja->filas)
        if (f.ciAlu == kDeLaFuente || f.ciAlu == QLatin1String("23456782-9"))
            f.notas[1][0] = "6.1";
    RecalculaHojaTaller(*hoja);
    return [hoja, &cn] {
        QString fuera;
        const auto r = GuardaHojaTaller(kOficina, kTipoCurricular, *hoja, cn, &fuera);
        EXPECT_FALSE(r.has_value()) << (r ? r->mensaje.toStdString() : std::string());
        for (const FilaHojaTaller& f : hoja->filas)
            EXPECT_NE(f.ciAlu, kDeLaFuente) << "the sheet no longer shows him";
        return fuera;
    };
}

// 1º A's free-choice grid with TEATRO ticked for him and for CONTRERAS.
Guarda marcaTaller(platform::Connection& cn)
{
    auto g = std::make_shared<GrillaAsignacion>(
        ConstruyeAsignacion(PoliticaAsignacion::Talleres, {2026, "110", 1, "A"}, QString::fromUtf8("ENSEÑANZA BÁSICA"), cn));
    size_t teatro = g->columnas.size();
    for (size_t j = 0; j < g->columnas.size(); ++j)
        if (g->columnas[j].codigo == 9)
            teatro = j;
    EXPECT_LT(teatro, g->columnas.size());
    for (size_t i = 0; i < g->alumnos.size() && teatro < g->columnas.size(); ++i)
        if (g->alumnos[i].ciAlu == kDeLaFuente || g->alumnos[i].ciAlu == QLatin1String("23456783-7"))
            g->marcas[i][teatro] = true;
    return [g, &cn] {
        const ResultadoAsignacionCurso r = GuardaAsignacion(*g, cn);
        EXPECT_TRUE(r.hecho) << r.mensaje.toStdString();
        return r.mensaje;
    };
}

// An annotation of his listed from 1º A before the move, changed or deleted after it.
Guarda cambiaObservacion(platform::Connection& cn, bool elimina)
{
    cn.execute("INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) VALUES (?, NOW(), 2026, 0, 'AYUDA')",
               {kDeLaFuente});
    const qint64 correlativo = cn.scalar("SELECT MAX(correlativo) FROM observaciones").toLongLong();
    return [correlativo, elimina, &cn] {
        const attendance::CursoDisciplina listado{2026, "110", 1, "A"};
        const auto r = elimina ? attendance::EliminaObservacion(correlativo, listado, cn)
                               : attendance::ModificaObservacion(correlativo, listado, "1 - Anotaciones Negativas",
                                                                 "CONVERSA", cn);
        return r ? r->text : QString();
    };
}

TEST_F(AlumnoCambiadoTest, CadaGrabacionDejaFueraAlAlumnoCambiadoORetiradoTrasLaCarga)
{
    const struct {
        const char* que;
        Carga carga;
        const char* suyas;  // what 1º A holds of hers that only this save could have written
        const char* demas;  // what it wrote of the others (none: a save of her alone)
    } casos[] = {
        {"notas", grabaNotas,
         "SELECT (SELECT COUNT(*) FROM notas WHERE ci_alu = ? AND letra_curso = 'A' AND nota LIKE '%65%') + "
         "(SELECT COUNT(*) FROM promedios WHERE ci_alu = ? AND letra_curso = 'A')",
         "SELECT COUNT(*) FROM notas WHERE letra_curso = 'A' AND cod_asi = 2 AND num_per = 1 AND cod_eva = 0 "
         "AND nota LIKE '65%'"},
        {"hoja de evaluación del curso", grabaHojaCurso,
         "SELECT COUNT(*) FROM desaper_cab WHERE ci_alu = ? AND let_cur = 'A'",
         "SELECT COUNT(*) > 2 FROM desaper_cab WHERE let_cur = 'A'"},
        {"hoja de evaluación de un alumno", grabaHojaAlumno,
         "SELECT COUNT(*) FROM desaper_cab WHERE ci_alu = ? AND let_cur = 'A'", nullptr},
        {"asistencia", grabaAsistencia,
         "SELECT COUNT(*) FROM asistencia WHERE ci_alu = ? AND let_cur = 'A' AND ACTIVO_ALU = 'SI'",
         "SELECT COUNT(*) > 0 FROM asistencia WHERE let_cur = 'A' AND ACTIVO_ALU = 'SI'"},
        {"anotación", grabaObservacion, "SELECT COUNT(*) FROM observaciones WHERE ci_alu = ?", nullptr},
        {"anotación modificada", [](platform::Connection& cn) { return cambiaObservacion(cn, false); },
         "SELECT COUNT(*) FROM observaciones WHERE ci_alu = ? AND observacion <> 'AYUDA'", nullptr},
        {"anotación eliminada", [](platform::Connection& cn) { return cambiaObservacion(cn, true); },
         "SELECT COUNT(*) = 0 FROM observaciones WHERE ci_alu = ?", nullptr},
        {"marcas de talleres de libre elección", marcaTaller,
         "SELECT COUNT(*) FROM alumnos_talleres WHERE ci_alu = ? AND let_cur = 'A'",
         "SELECT COUNT(*) FROM alumnos_talleres WHERE ci_alu = '23456783-7' AND let_cur = 'A' AND cod_tall = 9"},
        {"notas de talleres", grabaTaller,
         "SELECT COUNT(*) FROM notas_talleres WHERE ci_alu = ? AND let_cur = 'A'",
         "SELECT COUNT(*) FROM notas_talleres WHERE ci_alu = '23456782-9' AND let_cur = 'A' AND num_per = 2 "
         "AND nota LIKE '61%'"},
    };
    for (const bool cambio : {true, false}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.que) + (cambio ? ", cambiada al 1º B" : ", retirada"));
            nuevaBase();
            std::shared_ptr<platform::Connection> puesto = otroPuesto();
            const Guarda guarda = caso.carga(*puesto);
            if (cambio)
                cambiaA1B(kDeLaFuente);
            else
                retira(kDeLaFuente);
            const QString aviso = guarda();
            EXPECT_TRUE(aviso.contains(QString::fromUtf8("ya no está en el 1º A EB"))) << aviso.toStdString();
            EXPECT_TRUE(aviso.contains(cambio ? QString::fromUtf8("ahora está en el 1º B EB") : QStringLiteral("fue retirado")))
                << aviso.toStdString();
            const QString sql = QString::fromLatin1(caso.suyas);
            EXPECT_EQ(c().scalar(sql, platform::Params(sql.count(u'?'), kDeLaFuente)).toInt(), 0)
                << "nothing of hers written in 1º A";
            if (caso.demas)
                EXPECT_EQ(c().scalar(QString::fromLatin1(caso.demas)).toInt(), 1) << "the others' were written";
        }
    }
}

}  // namespace alumno_cambiado
}  // namespace kalmeo::academic
