// Recording an applicant's result on the private server, one by one and in the mass grid: the log
// rows of what changed, an application removed or changed by another workstation meanwhile, and the
// grid's filters and stores.

#include "common/login_state.h"
#include "students/admissions/resultados.h"
#include "students/admissions/resultados_masivos.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Two connections take part: cn seeds and inspects the tables, while programa plays the
// workstation under test and is handed to the functions that load and save. A request or grid row
// carries the values it was loaded with, and a save compares them with the table before writing,
// so the moment of loading decides the outcome. Each test gets its own fixture object, so the
// seeding runs again.
class ResultadoDb : public ::testing::Test {
protected:
    ResultadoDb()
    {
        // The login state is shared by the whole process, so it is copied before the year and user
        // are overwritten; the destructor puts the copy back for later tests.
        previo_ = common::loginState();
        common::LoginState& s = common::loginState();
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = s.UsuarioRegOpe = QStringLiteral("SECRE");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max) VALUES ('110', 'Educación General Básica', '8')");
        // The five rows are picked to tell the grid's filters apart: no result, accepted, accepted
        // in grade 2, accepted but enrolled, and failed. Changing a score, grade or flag here
        // changes the lists expected below.
        postulante("11111111-1", "ARAYA", 1, QVariant(), QVariant(), 0);
        postulante("22222222-2", "BRAVO", 1, 45, "A", 0);
        postulante("33333333-3", "CASTRO", 2, 100, "A", 0);  // a 100-point campus's score
        postulante("44444444-4", "DIAZ", 1, 60, "A", 1);     // enrolled
        postulante("55555555-5", "ESPINOZA", 1, 30, "R", 0);
        programa = db.openAnother();
    }
    ~ResultadoDb() override { common::loginState() = previo_; }

    void postulante(const char* ci, const char* apellido, int grado, const QVariant& nota, const QVariant& sit,
                    int matriculado)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, matriculado_alu) "
                   "VALUES (?, ?, 'PEREZ', 'LUIS', '110', ?, ?)",
                   {QString::fromLatin1(ci), QString::fromLatin1(apellido), grado, matriculado});
        cn.execute("INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, fec_pos, vii_hor_eval, viii_res_eval, "
                   "viii_sit_fin_alu) VALUES (?, '1', 2027, '2026-09-01', '2026-10-05 09:30:00', ?, ?)",
                   {QString::fromLatin1(ci), nota, sit});
    }

    // Loads the row as it stands now and copies its score and situation as the loaded values
    // beside the new ones. To provoke a conflict, call it before another connection changes the
    // row; called afterwards, it picks up the changed values and the save goes through. ci must
    // have an application, since the loaded row is read at once.
    GuardadoResultado guardado(const char* ci, int nota, const char* situacion)
    {
        const auto r = LeeResultadoPostulante(QString::fromLatin1(ci), *programa);
        EXPECT_TRUE(r);
        GuardadoResultado g;
        g.ciAlu = QString::fromLatin1(ci);
        g.fechaPostulacion = r->fechaPostulacion;
        g.notaCargada = r->resultado;
        g.situacionCargada = r->situacion;
        g.nota = nota;
        g.situacion = QString::fromLatin1(situacion);
        g.nombre = QStringLiteral("ARAYA PEREZ LUIS");
        g.curso = r->curso;
        return g;
    }
    QString texto(const char* sql) { return cn.scalar(QString::fromLatin1(sql)).toString(); }
    QStringList bitacora()
    {
        QStringList l;
        const platform::RecordSet rs = cn.query("SELECT accion_realizada FROM hist_vitacora_alumno ORDER BY id");
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            l << rs.at(i, 0).toString();
        return l;
    }

    // db must stay declared before cn, which is bound to it while members are initialised in
    // declaration order.
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    std::shared_ptr<platform::Connection> programa;

private:
    common::LoginState previo_;
};

TEST_F(ResultadoDb, AResultSavedTwiceLogsOnlyWhatChanged)
{
    ASSERT_EQ(GuardaResultadoPostulante(guardado("11111111-1", 45, "A"), *programa), FinGuardado::Guardado);
    EXPECT_EQ(texto("SELECT CONCAT(viii_res_eval, viii_sit_fin_alu) FROM postulaciones WHERE ci_alu = '11111111-1'"), "45A");
    EXPECT_EQ(texto("SELECT DES_OPE FROM REG_OPE WHERE COD_OPE = 'RES_POS'"), "POSTULACIONES@11111111-1@ARAYA PEREZ LUIS");
    // A first situation is a change too; the doubled "que" is the program's.
    EXPECT_EQ(bitacora(), QStringList({"El resultado de la postulación para el alumno que que postula a 1° EB, fue modificado a 45",
                                       "El estado final de la postulación para el alumno que que postula a 1° EB, fue "
                                       "modificado a A"}));

    // The same values again: the application and its audit row, no student log row.
    ASSERT_EQ(GuardaResultadoPostulante(guardado("11111111-1", 45, "A"), *programa), FinGuardado::Guardado);
    // guardado() reloaded the row, so loaded and new values are both 45 and A and nothing is
    // logged. The first request, used again, would still carry NULL as loaded and no longer match
    // the table.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM REG_OPE").toInt(), 2);
    EXPECT_EQ(bitacora().size(), 2);
}

TEST_F(ResultadoDb, AStoredNullScoreCountsAsZero)
{
    // ARAYA's stored score is NULL, so saving 0 is no change of score and one log row appears,
    // against two when 45 was saved.
    ASSERT_EQ(GuardaResultadoPostulante(guardado("11111111-1", 0, "F"), *programa), FinGuardado::Guardado);
    EXPECT_EQ(bitacora(), QStringList({"El estado final de la postulación para el alumno que que postula a 1° EB, fue "
                                       "modificado a F"}));
}

TEST_F(ResultadoDb, AnApplicationGoneOrChangedElsewhereIsNotWrittenOver)
{
    // Loaded while the row holds 45 and A, and used for both saves. The first finds 50 where 45
    // was loaded, the second finds no row, and the two get different answers.
    const GuardadoResultado g = guardado("22222222-2", 30, "R");
    auto otra = db.openAnother();
    otra->execute("UPDATE postulaciones SET viii_res_eval = 50 WHERE ci_alu = '22222222-2'");
    EXPECT_EQ(GuardaResultadoPostulante(g, *programa), FinGuardado::CambiadoPorOtro);
    EXPECT_TRUE(MensajeGuardadoFallido(FinGuardado::CambiadoPorOtro, g.nombre).text.contains("ARAYA PEREZ LUIS"));
    otra->execute("DELETE FROM postulaciones WHERE ci_alu = '22222222-2'");
    EXPECT_EQ(GuardaResultadoPostulante(g, *programa), FinGuardado::YaNoExiste);
    EXPECT_EQ(MensajeGuardadoFallido(FinGuardado::YaNoExiste, g.nombre).text, "El registro ya no existe. Búsquelo de nuevo.");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM REG_OPE").toInt(), 0);
    EXPECT_TRUE(bitacora().isEmpty());
}

TEST_F(ResultadoDb, TheGridListsBySituationAndStoresOnlyWhatItLoaded)
{
    CriteriosMasivo c;
    c.anno = 2027;
    c.codEns = QStringLiteral("110");
    c.niveles = {QStringLiteral("1"), QStringLiteral("2")};
    c.codJor = QStringLiteral("1");
    // Enrolment outranks the situation: DIAZ has an A but is listed under Matriculados alone.
    // Inscritos takes the other four whatever their situation, ARAYA's missing one included.
    const struct {
        FiltroSituacion filtro;
        const char* ruts;
    } casos[] = {
        {FiltroSituacion::SinSituacion, "11111111-1"},
        {FiltroSituacion::Aceptados, "22222222-2 33333333-3"},
        {FiltroSituacion::Reprobados, "55555555-5"},
        {FiltroSituacion::Inscritos, "11111111-1 22222222-2 33333333-3 55555555-5"},
        {FiltroSituacion::Matriculados, "44444444-4"},
    };
    for (const auto& caso : casos) {
        c.filtro = caso.filtro;
        QStringList ruts;
        for (const FilaMasivo& f : Llenagrillapos(c, *programa))
            ruts << f.ciAlu;
        // Joining checks order as well as membership. RUTs and surnames rise together in the
        // seeded rows, so this does not tell which of them sorts the grid.
        EXPECT_EQ(ruts.join(' '), QString::fromLatin1(caso.ruts));
    }

    c.filtro = FiltroSituacion::Aceptados;
    c.niveles = {QStringLiteral("1")};
    const std::vector<FilaMasivo> filas = Llenagrillapos(c, *programa);
    ASSERT_EQ(filas.size(), 1u);
    const FilaMasivo bravo = filas.front();
    EXPECT_EQ(MuestraNota(bravo.nota).texto, "4,5");

    // A situation typed over a stored one-character score keeps the score.
    EXPECT_EQ(Grabasituacion(bravo, NotaDeCelda("3,2"), "R", *programa), FinGuardado::Guardado);
    EXPECT_EQ(texto("SELECT CONCAT(viii_res_eval, viii_sit_fin_alu) FROM postulaciones WHERE ci_alu = '22222222-2'"), "32R");
    // The grid still holds 45/A for that row: a second store from it is refused, and the row re-read.
    EXPECT_EQ(Grabasituacion(bravo, NotaDeCelda(""), "", *programa), FinGuardado::CambiadoPorOtro);
    const auto releida = ReleeFilaMasivo(bravo, *programa);
    ASSERT_TRUE(releida);
    EXPECT_EQ(releida->nota, std::optional<int>(32));
    // Emptying a result stores NULLs; a single character keeps the stored score.
    EXPECT_EQ(Grabasituacion(*releida, NotaDeCelda(""), "", *programa), FinGuardado::Guardado);
    EXPECT_EQ(cn.scalar("SELECT viii_res_eval IS NULL AND viii_sit_fin_alu IS NULL FROM postulaciones "
                        "WHERE ci_alu = '22222222-2'").toInt(), 1);
    // releida still says 32 and R, but the table now holds NULLs; the copy is emptied to match, or
    // the next save would be refused as changed elsewhere.
    FilaMasivo vacia = *releida;
    vacia.nota.reset();
    vacia.situacion.clear();
    EXPECT_EQ(Grabasituacion(vacia, NotaDeCelda("4"), "F", *programa), FinGuardado::Guardado);
    // CONCAT gives NULL if one part is NULL, hence COALESCE. The "4" is not written: the stored
    // NULL stays and F is saved alone.
    EXPECT_EQ(texto("SELECT CONCAT(COALESCE(viii_res_eval, 'nulo'), viii_sit_fin_alu) FROM postulaciones "
                    "WHERE ci_alu = '22222222-2'"), "nuloF");
    cn.execute("DELETE FROM postulaciones WHERE ci_alu = '55555555-5'");
    FilaMasivo ido = bravo;
    // The rest of the row is still BRAVO's, 45 and A, which never matched ESPINOZA's 30 and R; a
    // missing row is reported as gone all the same.
    ido.ciAlu = QStringLiteral("55555555-5");
    EXPECT_EQ(Grabasituacion(ido, NotaDeCelda("5,0"), "A", *programa), FinGuardado::YaNoExiste);
}

}  // namespace
}  // namespace kalmeo::students
