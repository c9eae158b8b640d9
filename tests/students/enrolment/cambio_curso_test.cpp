#include "students/enrolment/cambio_curso.h"

#include "common/login_state.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::students;
using FinCambio = ResultadoCambioCurso::Fin;

namespace {

TEST(CambioCursoReglas, AuditTextsNameBothCoursesWithTheShortFormOfTheType)
{
    struct Caso {
        int g;
        const char* l;
        int g2;
        const char* l2;
        const char* codEns;
        const char* texto;
    };
    const Caso casos[] = {
        {3, "A", 3, "B", "110", "Se realizo un cambio de curso, desde 3º A EB al 3º B EB"},
        {1, "B", 1, "C", "996", "Se realizo un cambio de curso, desde 1º B PK al 1º C PK"},
        {2, "A", 2, "B", "010", "Se realizo un cambio de curso, desde 2º A K al 2º B K"},
        {4, "B", 4, "A", "310", "Se realizo un cambio de curso, desde 4º B EM al 4º A EM"},
        // A type without a short form leaves two blanks before "al" and one at the end.
        {1, "A", 1, "B", "111", "Se realizo un cambio de curso, desde 1º A  al 1º B "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoBitacoraCambio(c.g, c.l, c.g2, c.l2, c.codEns), QString::fromUtf8(c.texto)) << c.codEns;
}

TEST(CambioCursoReglas, TheNumberFollowsTheClosedRowsThatLedIntoTheCourse)
{
    auto cerrada = [](const char* let, int gNew, const char* letNew, const char* num) {
        data::FilaCurso f;
        f.codEns = "110";
        f.numGra = 3;
        f.letCur = let;
        f.activoAlu = "NO";
        f.fecCam = QDate(2026, 4, 1);
        f.numGraNew = gNew;
        f.letCurNew = letNew;
        f.numCam = num;
        return f;
    };
    // No change yet: 01 out of A.
    EXPECT_EQ(NumeroCambio({}, "110", 3, "A"), "01");
    // Entered B by change 01: 02 out of B; nothing led into A: 01 out of A.
    const std::vector<data::FilaCurso> unaVez{cerrada("A", 3, "B", "01")};
    EXPECT_EQ(NumeroCambio(unaVez, "110", 3, "B"), "02");
    EXPECT_EQ(NumeroCambio(unaVez, "110", 3, "A"), "01");
    // Back in A by 02: 03 out of A; a row of another teaching type does not count.
    std::vector<data::FilaCurso> dos{cerrada("A", 3, "B", "01"), cerrada("B", 3, "A", "02")};
    EXPECT_EQ(NumeroCambio(dos, "110", 3, "A"), "03");
    dos[1].codEns = "310";
    EXPECT_EQ(NumeroCambio(dos, "110", 3, "A"), "01");
}

// A year 2026 with grade 3 of "110" in letters A, B and C, and one student "SOTO" placed in 3 A
// with his attendance and grades.
class CambioCursoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        common::loginState().UsuarioActual = "SECRE1";
        common::loginState().NombreUsuario = "Secretaria Díaz";
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES "
                  "('110', 'Enseñanza Básica', 2, 8)");
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES "
                  "(2026, '110', 3, 'A', '1'), (2026, '110', 3, 'B', '1'), (2026, '110', 3, 'C', '1'), "
                  "(2026, '110', 4, 'A', '1')");
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('11111111-1', 'SOTO', 'PAZ', 'ANA'), ('22222222-2', 'SOT_', 'LARA', 'LUIS')");
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, "
                  "fec_alta, ind_ben_junaeb, ind_rep) VALUES "
                  "('11111111-1', 2026, '110', 3, 'A', 'SI', '2026-01-10', '2026-03-01', '2026-01-10', '1', '1')");
        c.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, FEC_MAT, agno) VALUES "
                  "('11111111-1', 'SI', '110', 3, 'A', 'MAR', '2026-01-10', 2026), "
                  "('11111111-1', 'SI', '110', 3, 'A', 'ABR', '2026-01-10', 2026)");
    }
    void TearDown() override { common::loginState() = previo_; }

    void nota(const char* let, int codAsi, int tipo, const char* valor)
    {
        c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, nota, "
                  "agno, tipo_eva) VALUES ('11111111-1', '110', 3, ?, 'S1', ?, 0, 0, ?, 2026, ?)",
                  {QString(let), codAsi, QString(valor), tipo});
    }

    AlumnoCambio soto(platform::Connection& cn)
    {
        const auto lista = BuscaAlumnosCambio(2026, "SOTO", cn);
        EXPECT_EQ(lista.size(), 1u);
        return lista.empty() ? AlumnoCambio{} : lista.front();
    }

    ResultadoCambioCurso cambia(const char* letra, QDate fecha = QDate(2026, 4, 20), platform::Connection* cn = nullptr)
    {
        platform::Connection& con = cn ? *cn : *programa;
        SolicitudCambio s;
        s.alumno = soto(con);
        s.agno = 2026;
        s.nuevo = CursoOfrecido{3, letra};
        s.fecha = fecha;
        return CambiaCurso(s, con);
    }

    // "let activo fec_cam num_cam new" of each row of the student, by key.
    QStringList filas()
    {
        QStringList r;
        auto rs = c.query("SELECT CONCAT_WS(' ', let_cur, activo_alu, fec_cam, IFNULL(num_cam, '-'), "
                          "IFNULL(CONCAT(num_gra_new, let_cur_new), '-'), cambio) FROM alu_x_cur "
                          "WHERE ci_alu = '11111111-1' ORDER BY id");
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).toString();
        return r;
    }
    QStringList notas()
    {
        QStringList r;
        auto rs = c.query("SELECT CONCAT_WS(' ', letra_curso, cod_asi, tipo_eva, nota) FROM notas "
                          "WHERE ci_alu = '11111111-1' ORDER BY letra_curso, cod_asi, tipo_eva");
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).toString();
        return r;
    }

    test::TestDatabase db;
    platform::Connection& c = db.connection();
    std::shared_ptr<platform::Connection> programa = db.openAnother();

private:
    common::LoginState previo_;
};

TEST_F(CambioCursoTest, ThereAndBackInADayIsAcceptedAThirdChangeOutOfTheSameCourseIsNot)
{
    ResultadoCambioCurso r = cambia("B");
    ASSERT_EQ(r.fin, FinCambio::Hecho) << r.mensaje.text.toStdString();
    EXPECT_EQ(r.mensaje.text, QString::fromUtf8("Cambio de curso realizado con éxito\n\nCurso anterior : 3 A Enseñanza "
                                                "Básica\nCurso nuevo    : 3 B Enseñanza Básica"));
    ASSERT_EQ(cambia("A").fin, FinCambio::Hecho);
    r = cambia("C");
    EXPECT_EQ(r.fin, FinCambio::MismoDia);
    EXPECT_EQ(r.mensaje.text, QString::fromUtf8("No es puede volver al mismo curso dos veces mismo día\n"
                                                "En lo posible, corrija la fecha de cambio."));
    EXPECT_EQ(filas(), (QStringList{"A NO 2026-04-20 01 3B NO", "B NO 2026-04-20 02 3A SI", "A SI 1111-11-11 - - SI"}));
    // The next day the same move is accepted, with the next number.
    ASSERT_EQ(cambia("C", QDate(2026, 4, 21)).fin, FinCambio::Hecho);
    EXPECT_EQ(filas().at(2), "A NO 2026-04-21 03 3C SI");

    // The new rows carry the enrolment and admission dates and the indicators; each change is audited.
    auto rs = c.query("SELECT fec_mat, fec_alta, fec_ing_curso, ind_ben_junaeb, ind_rep FROM alu_x_cur "
                      "WHERE ci_alu = '11111111-1' AND activo_alu = 'SI'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(rs.field(1).toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(rs.field(2).toDate(), QDate(2026, 4, 21));
    EXPECT_EQ(rs.field(3).toString() + rs.field(4).toString(), "11");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = '11111111-1' "
                       "AND login_usuario = 'SECRE1'")
                  .toInt(),
              3);
}

TEST_F(CambioCursoTest, GradesMoveWholeAndAttendanceOfTheCourseLeftCloses)
{
    nota("A", 1, 0, "60");
    nota("A", 1, 1, "MB");       // a formative grade stays formative
    nota("A", 2, 0, "55");
    nota("B", 2, 0, "40");       // left in B by an earlier stay: gives way to the moving one
    nota("C", 3, 0, "70");       // of another course: copied, and stays
    nota("C", 1, 0, "20");       // B gets A's row of that key, not this one
    ASSERT_EQ(cambia("B").fin, FinCambio::Hecho);
    EXPECT_EQ(notas(), (QStringList{"B 1 0 60", "B 1 1 MB", "B 2 0 55", "B 3 0 70", "C 1 0 20", "C 3 0 70"}));
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(ACTIVO_ALU ORDER BY MES_ASIS) FROM asistencia").toString(), "NO,NO");
}

// The rest of his year follows the grades, so the course he is in shows it and the one he left no
// longer does: his averages (an older one of the new course giving way, another course's copied
// where the new one has none), his sheets of every family with their values (a sheet of the same
// period the new course's window saved with its defaults giving way), his final records' rows of an
// unlocked record; the lateness of the course left closes like its attendance.
TEST_F(CambioCursoTest, AveragesSheetsAndFinalRecordRowsFollowTheGrades)
{
    const auto promedio = [&](const char* let, int codAsi, const char* pg) {
        c.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, tipo_eva, pg, nf) "
                  "VALUES ('11111111-1', 2026, '110', 3, ?, 'S1', ?, 0, ?, ?)",
                  {QString(let), codAsi, QString(pg), QString(pg)});
    };
    const auto hoja = [&](const char* familia, int folio, const char* let, int periodo, const char* valor) {
        c.execute(QStringLiteral("INSERT INTO %1cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno, "
                                 "observaciones) VALUES (?, ?, '11111111-1', '110', 3, ?, 2026, ?)")
                      .arg(QLatin1String(familia)),
                  {folio, periodo, QString(let), QStringLiteral("hoja %1").arg(folio)});
        c.execute(QStringLiteral("INSERT INTO %1item_deta (folio_persoc, t_item, n_item, valor) VALUES (?, 'FE', 1, ?)")
                      .arg(QLatin1String(familia)),
                  {folio, QString(valor)});
    };
    const auto lista = [&](const char* sql) {
        QStringList r;
        for (auto rs = c.query(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext())
            r << rs.field(0).toString();
        return r;
    };
    nota("A", 1, 0, "62");
    nota("A", 2, 0, "63");
    promedio("A", 1, "6.2");
    promedio("A", 2, "6.3");
    promedio("B", 2, "3.5");
    promedio("C", 3, "7.0");
    hoja("desaper_", 10, "A", 1, "VL");
    hoja("desaper_", 11, "B", 1, "L");
    hoja("desaper_", 12, "A", 2, "VL");
    hoja("preeval_", 20, "A", 1, "L");
    c.execute("INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, PRO_GEN, SIT_FIN) VALUES "
              "('123-4', '2026', '110', '3', 'A', '11111111-1', 6.3, 'P')");
    c.execute("INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, NOTA) VALUES "
              "('123-4', '2026', '110', '3', 'A', '11111111-1', 1, 6.2), ('123-4', '2026', '110', '3', 'A', '11111111-1', 2, 6.3)");
    c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, FEC_MAT, AGNO) VALUES "
              "('11111111-1', 'SI', '110', 3, 'A', 'MAR', '2026-01-10', 2026)");

    ASSERT_EQ(cambia("B").fin, FinCambio::Hecho);
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', letra_curso, cod_asi, pg) FROM promedios ORDER BY letra_curso, cod_asi"),
              (QStringList{"B 1 6.2", "B 2 6.3", "B 3 7.0", "C 3 7.0"}));
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', c.folio_persoc, c.let_cur, c.periodo, c.observaciones, d.valor) FROM desaper_cab c "
                    "JOIN desaper_item_deta d ON d.folio_persoc = c.folio_persoc ORDER BY c.folio_persoc"),
              (QStringList{"10 B 1 hoja 10 VL", "12 B 2 hoja 12 VL"}));
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM desaper_item_deta WHERE folio_persoc = 11").toInt(), 0);
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', c.let_cur, d.valor) FROM preeval_cab c JOIN preeval_item_deta d "
                    "ON d.folio_persoc = c.folio_persoc"),
              QStringList{"B L"});
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', LET_CUR, SIT_FIN, PRO_GEN) FROM acta_sit_pro"), QStringList{"B P 6.3"});
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', LET_CUR, COD_ASI, NOTA) FROM acta_ant_aca ORDER BY COD_ASI"),
              (QStringList{"B 1 6.2", "B 2 6.3"}));
    EXPECT_EQ(c.scalar("SELECT ACTIVO_ALU FROM atrasos").toString(), "NO");

    // Back to A once B's record is locked: the signed record keeps his rows, the rest comes back.
    c.execute("INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, ACT_OK) VALUES "
              "('123-4', '2026', '110', '3', 'B', 1)");
    ASSERT_EQ(cambia("A").fin, FinCambio::Hecho);
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', letra_curso, cod_asi, pg) FROM promedios ORDER BY letra_curso, cod_asi"),
              (QStringList{"A 1 6.2", "A 2 6.3", "A 3 7.0", "C 3 7.0"}));
    EXPECT_EQ(lista("SELECT DISTINCT let_cur FROM desaper_cab"), QStringList{"A"});
    EXPECT_EQ(lista("SELECT CONCAT_WS(' ', LET_CUR, SIT_FIN) FROM acta_sit_pro"), QStringList{"B P"});
}

// What a change sends does not grow with the student's grades: with one grade of his course and one
// of an earlier course, and with ten times as many.
TEST_F(CambioCursoTest, AChangeSendsAsManyStatementsWhateverTheStudentsGrades)
{
    // The type's description; the rows locked, one closed and one inserted; the attendance and the
    // lateness; the grades, then the averages, each locked, their doubles deleted, the rest moved,
    // the earlier courses' copied; one look each for sheets, final-record rows and workshop rows to
    // move (none here); the audit.
    constexpr int kSentencias = 18;
    const auto cuenta = [&](const char* letra, const QDate& fecha) {
        SolicitudCambio s;
        s.alumno = soto(*programa);
        s.agno = 2026;
        s.nuevo = CursoOfrecido{3, letra};
        s.fecha = fecha;
        test::CuentaSentencias sentencias(programa.get());
        EXPECT_EQ(CambiaCurso(s, *programa).fin, FinCambio::Hecho);
        EXPECT_EQ(sentencias.cuantas(), kSentencias) << sentencias.textos().join("\n").toStdString();
    };
    nota("A", 1, 0, "60");
    nota("C", 1, 0, "50");
    cuenta("B", QDate(2026, 4, 20));
    for (int asi = 2; asi <= 10; ++asi) {
        nota("B", asi, 0, "60");
        nota("C", asi, 0, "50");
    }
    cuenta("A", QDate(2026, 4, 21));
}

TEST_F(CambioCursoTest, AFailureAtAnyStepLeavesNothingBehind)
{
    nota("A", 1, 0, "60");
    const char* fallas[] = {
        "CREATE TRIGGER falla BEFORE INSERT ON alu_x_cur FOR EACH ROW SIGNAL SQLSTATE '45000'",
        "CREATE TRIGGER falla BEFORE UPDATE ON asistencia FOR EACH ROW SIGNAL SQLSTATE '45000'",
        "CREATE TRIGGER falla BEFORE UPDATE ON notas FOR EACH ROW SIGNAL SQLSTATE '45000'",
        "CREATE TRIGGER falla BEFORE INSERT ON hist_vitacora_alumno FOR EACH ROW SIGNAL SQLSTATE '45000'",
    };
    const QStringList antes = filas() + notas();
    for (const char* falla : fallas) {
        SCOPED_TRACE(falla);
        c.execute(falla);
        EXPECT_THROW(cambia("B"), platform::DbError);
        c.execute("DROP TRIGGER falla");
        EXPECT_EQ(filas() + notas(), antes);
        EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(ACTIVO_ALU) FROM asistencia").toString(), "SI,SI");
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM hist_vitacora_alumno").toInt(), 0);
    }
}

TEST_F(CambioCursoTest, TwoWorkstationsChangingOneStudentMakeOneChange)
{
    auto otra = db.openAnother();
    const AlumnoCambio visto = soto(*programa);  // both windows picked him in 3 A
    ResultadoCambioCurso a, b;
    auto pide = [&](const char* letra, platform::Connection& cn, ResultadoCambioCurso& r) {
        SolicitudCambio s;
        s.alumno = visto;
        s.agno = 2026;
        s.nuevo = CursoOfrecido{3, letra};
        s.fecha = QDate(2026, 4, 20);
        r = CambiaCurso(s, cn);
    };
    std::thread t1([&] { pide("B", *programa, a); });
    std::thread t2([&] { pide("C", *otra, b); });
    t1.join();
    t2.join();
    EXPECT_EQ((a.fin == FinCambio::Hecho) + (b.fin == FinCambio::Hecho), 1);
    const ResultadoCambioCurso& perdio = a.fin == FinCambio::Hecho ? b : a;
    EXPECT_EQ(perdio.fin, FinCambio::YaNoEsta);
    EXPECT_TRUE(perdio.mensaje.text.contains("ya no está en el curso 3 A")) << perdio.mensaje.text.toStdString();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM alu_x_cur WHERE activo_alu = 'SI'").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM alu_x_cur").toInt(), 2);
}

TEST_F(CambioCursoTest, SearchTakesTheTypedTextLiterallyAndOffersOnlyParallelCourses)
{
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
              "('22222222-2', 2026, '110', 3, 'B', 'SI')");
    EXPECT_EQ(BuscaAlumnosCambio(2026, "SOT", *programa).size(), 2u);
    const auto subrayado = BuscaAlumnosCambio(2026, "SOT_", *programa);
    ASSERT_EQ(subrayado.size(), 1u);
    EXPECT_EQ(subrayado[0].ciAlu, "22222222-2");
    EXPECT_TRUE(BuscaAlumnosCambio(2026, "%", *programa).empty());
    EXPECT_TRUE(BuscaAlumnosCambio(2027, "SOTO", *programa).empty());
    QStringList ofrecidos;
    for (const CursoOfrecido& o : CursosOfrecidos(soto(*programa), 2026, *programa))
        ofrecidos << o.texto();
    EXPECT_EQ(ofrecidos, (QStringList{"3 B", "3 C"}));
    EXPECT_EQ(FechaMinimaCambio(soto(*programa), 2026, *programa), QDate(2026, 3, 1));
    c.execute("UPDATE alu_x_cur SET fec_ing_curso = NULL");
    EXPECT_EQ(FechaMinimaCambio(soto(*programa), 2026, *programa), QDate(2026, 1, 10)) << "the enrolment date";
    SolicitudCambio sinCurso;
    sinCurso.alumno = soto(*programa);
    sinCurso.agno = 2026;
    sinCurso.fecha = QDate(2026, 4, 20);
    EXPECT_EQ(CambiaCurso(sinCurso, *programa).mensaje.text, "Faltan campos importantes por llenar");
}

}  // namespace
