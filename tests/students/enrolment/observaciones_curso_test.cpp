/*
 * Checks the student searches, the early end of a course, the remarks and the withdrawal report
 * against a database filled for the current calendar year. The fixture prepares and inspects rows
 * through one connection, while the functions under test work through a second one, so their
 * results are read back from the database and not from shared objects. The searches lead to a
 * single student, whose RUN is the key that the other operations take together with the year.
 * Recording goes to course rows, and the tests also check the closed rows, the inactive students
 * and the texts that tell the user nothing was recorded.
 */
#include "students/enrolment/busqueda_alumno.h"
#include "students/enrolment/observaciones_curso.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

// The working year is this calendar year (the early end searches the server's year). Students:
//   ROJAS DIAZ ANA twice (namesakes, 1 and 2), active, in 3 A;
//   MU_OZ PAZ LEO (3), withdrawn: inactive enrolment and course row;
//   VERA SOTO EVA (4), inactive enrolment whose only inactive row was closed by a change of course;
//   LAGOS RIOS TEO (5), enrolled last year only.
class ObservacionesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES ('110', 'Enseñanza Básica')");
        // Courses exist for the working year only; the student enrolled last year gets no course
        // row, so none is needed for that year.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (?, '110', 3, 'A'), (?, '110', 3, 'B')",
                  {anno, anno});
        alumno("10000001-1", "ROJAS", "DIAZ", "ANA", anno, "SI", {{"A", "SI", "1111-11-11"}});
        alumno("10000002-2", "ROJAS", "DIAZ", "ANA", anno, "SI", {{"A", "SI", "1111-11-11"}});
        alumno("10000003-3", "MU_OZ", "PAZ", "LEO", anno, "NO", {{"A", "NO", "1111-11-11"}});
        // Her first row carries a real change date, which marks it as closed by a move to B;
        // 1111-11-11 means no change happened. The searches and the early end tell a withdrawal
        // from a move by this date.
        alumno("10000004-4", "VERA", "SOTO", "EVA", anno, "NO", {{"A", "NO", "2026-04-01"}, {"B", "SI", "1111-11-11"}});
        alumno("10000005-5", "LAGOS", "RIOS", "TEO", anno - 1, "SI", {});
    }

    struct Fila {
        const char* letra;
        const char* activo;
        const char* fecCam;
    };
    // Writes the applicant, one enrolment dated 5 January of the given year and one course row per
    // entry of filas, in that order, so the row ids follow the order of the list. An empty list
    // leaves a student who is enrolled but sits in no course.
    void alumno(const char* run, const char* pat, const char* mat, const char* nom, int agno, const char* activo,
                std::initializer_list<Fila> filas)
    {
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                  {QString(run), QString(pat), QString(mat), QString(nom)});
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, cod_ens, num_gra, fec_mat) VALUES (?, ?, ?, '110', 3, ?)",
                  {QString(run), agno, QString(activo), QDate(agno, 1, 5)});
        for (const Fila& f : filas)
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                      "VALUES (?, ?, '110', 3, ?, ?, ?)",
                      {QString(run), agno, QString(f.letra), QString(f.activo), QString(f.fecCam)});
    }

    const int anno = QDate::currentDate().year();
    // Members are initialised in the order they are declared, so db must stay above c and
    // programa, which are both made from it.
    test::TestDatabase db;
    platform::Connection& c = db.connection();
    std::shared_ptr<platform::Connection> programa = db.openAnother();
};

TEST_F(ObservacionesTest, SearchesListPerVariantAndTakeTypedTextLiterally)
{
    platform::Connection& cn = *programa;
    struct Caso {
        VarianteBusqueda v;
        const char* texto;
        QStringList nombres;
    };
    // "MU%" is the row that proves the literal reading: as a LIKE wildcard it would find MU_OZ. In
    // the same way "%" alone would list everybody.
    const Caso casos[] = {
        {VarianteBusqueda::Registro, "ROJAS", {"ROJAS DIAZ ANA"}},  // namesakes listed once
        {VarianteBusqueda::Registro, "MU_", {"MU_OZ PAZ LEO"}},
        {VarianteBusqueda::Registro, "MU%", {}},
        {VarianteBusqueda::Registro, "%", {}},
        {VarianteBusqueda::Registro, "LAGOS", {}},                 // not enrolled this year
        {VarianteBusqueda::Retiro, "", {}},
        {VarianteBusqueda::Retiro, "M", {"MU_OZ PAZ LEO"}},
        {VarianteBusqueda::Retiro, "VERA", {}},                    // his inactive row was closed by a change
        {VarianteBusqueda::Retiro, "ROJAS", {}},                   // active
        {VarianteBusqueda::Termino, "ROJAS D", {"ROJAS DIAZ ANA"}},
        {VarianteBusqueda::Termino, "MU", {}},                     // withdrawn
    };
    for (const Caso& k : casos)
        EXPECT_EQ(BuscaNombresAlumno(k.v, anno, k.texto, cn), k.nombres) << k.texto << ' ' << int(k.v);
    // RUNs 10000001 to 10000004 match; 10000005 is enrolled last year only. Inactive enrolments
    // count for this variant, so LEO and EVA are among the four.
    EXPECT_EQ(BuscaRutsAlumno(VarianteBusqueda::Registro, anno, "1000000", cn).size(), 4);
    EXPECT_EQ(BuscaRutsAlumno(VarianteBusqueda::Retiro, anno, "1000000", cn), QStringList{"10000003-3"});

    // Two students of exactly that name: the RUN search tells them apart.
    const EleccionAlumno dos = EligePorNombre(VarianteBusqueda::Registro, anno, "ROJAS DIAZ ANA", cn);
    EXPECT_FALSE(dos.alumno);
    // Stops the test before the notice is dereferenced on the next line.
    ASSERT_TRUE(dos.aviso);
    EXPECT_TRUE(dos.aviso->text.contains("R.u.t.")) << dos.aviso->text.toStdString();
    // The names are now "ROJAS DIAZ ANA" and "ROJAS DIAZ ANA MARIA", so a prefix match would still
    // find two students, whereas equality finds one.
    c.execute("UPDATE postulantes SET nom_alu = 'ANA MARIA' WHERE ci_alu = '10000002-2'");
    EXPECT_EQ(EligePorNombre(VarianteBusqueda::Registro, anno, "ROJAS DIAZ ANA", cn).alumno->ciAlu, "10000001-1")
        << "the exact name, not the first that begins with it";
    EXPECT_EQ(EligePorRut(VarianteBusqueda::Retiro, anno, "10000003-3", cn)->nombre, "MU_OZ PAZ LEO");
}

TEST_F(ObservacionesTest, EarlyEndIsRecordedOnTheOpenRowAndSaysWhenThereIsNone)
{
    platform::Connection& cn = *programa;
    // EVA's enrolment is inactive, yet the early end is accepted: what it needs is an open course
    // row, and hers is B.
    ResultadoTermino r = RegistraTermino("10000004-4", anno, QDate(anno, 6, 30), "TRASLADO", cn);
    EXPECT_TRUE(r.hecho);
    EXPECT_FALSE(r.mensaje);
    // Joins both rows in id order. CONCAT_WS skips NULL but keeps empty text, so the blank after
    // A's date shows that its reason is empty and not NULL.
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(CONCAT_WS(' ', let_cur, term_anticipado, razon_termino) ORDER BY id) "
                       "FROM alu_x_cur WHERE ci_alu = '10000004-4'")
                  .toString(),
              QString("A 1111-11-11 ,B %1 TRASLADO").arg(QDate(anno, 6, 30).toString("yyyy-MM-dd")))
        << "the closed row of the course left is never touched";
    DatosTermino d = CargaDatosTermino("10000004-4", anno, cn);
    // The state reads ACTIVO although activo_alu is 'NO' on her enrolment; LEO below, whose only
    // course row is inactive too, reads RETIRADO.
    EXPECT_EQ(d.estado, "ACTIVO");
    EXPECT_EQ(d.letCur, "B");
    EXPECT_EQ(d.razon, "TRASLADO");
    EXPECT_EQ(d.termino, QDate(anno, 6, 30));

    EXPECT_TRUE(AnulaTermino("10000004-4", anno, cn).hecho);
    EXPECT_EQ(CargaDatosTermino("10000004-4", anno, cn).razon, "");

    // A withdrawn student shows "RETIRADO" and nothing is recorded on him, saying so.
    EXPECT_EQ(CargaDatosTermino("10000003-3", anno, cn).estado, "RETIRADO");
    // Both calls run while the list is built, before the first check of the loop body.
    for (const ResultadoTermino& t : {RegistraTermino("10000003-3", anno, QDate(anno, 6, 30), "X", cn),
                                      AnulaTermino("10000003-3", anno, cn)}) {
        EXPECT_FALSE(t.hecho);
        ASSERT_TRUE(t.mensaje);
        EXPECT_TRUE(t.mensaje->text.contains("no se registró nada"));
    }
    // The reason holds 20 characters, no more.
    EXPECT_TRUE(RegistraTermino("10000001-1", anno, QDate(anno, 6, 30), QString(20, 'M'), cn).hecho);
    // A text of 21 characters is refused as a whole and not cut to fit.
    EXPECT_FALSE(RegistraTermino("10000001-1", anno, QDate(anno, 6, 30), QString(21, 'M'), cn).hecho);
}

TEST_F(ObservacionesTest, RemarksGoOnEveryRowOfTheYearAndTheSiteOnlyWhereItIsShown)
{
    platform::Connection& cn = *programa;
    struct Campus {
        const char* codigo;
        bool sitio;
    };
    for (const Campus& k : {Campus{"QRF001", true}, Campus{"QRG001", true}, Campus{"QRB001", false}, Campus{"", false}}) {
        // The old row goes first so that a single CODVQ exists in each round. The connection stays
        // the same, so the answer must be read anew on every call. The empty code of the last
        // round remains for the rest of the test.
        c.execute("DELETE FROM cfg WHERE param = 'CODVQ'");
        c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', ?)", {QString(k.codigo)});
        EXPECT_EQ(MuestraSitio(cn), k.sitio) << k.codigo;
    }

    c.execute("UPDATE matriculas SET local_escolar = 'ANEXO' WHERE ci_alu = '10000004-4'");
    const QString cincuenta(50, 'O');
    // std::nullopt stands for a screen without the site field: the remark is written and
    // local_escolar keeps ANEXO. Passing a value, as done further down, overwrites it.
    EXPECT_EQ(AsignaObservacion("10000004-4", anno, std::nullopt, cincuenta, cn).text,
              "La observación fue agregada satisfactoriamente.");
    // The remark is on the closed row A as well as on the open row B, unlike an early end, which
    // goes on the open row only. Exactly 50 characters still fit.
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(observaciones) FROM alu_x_cur WHERE ci_alu = '10000004-4'").toString(),
              cincuenta + "," + cincuenta);
    EXPECT_EQ(c.scalar("SELECT local_escolar FROM matriculas WHERE ci_alu = '10000004-4'").toString(), "ANEXO")
        << "left as stored where the site is not shown";
    AsignaObservacion("10000004-4", anno, QString("PRINCIPAL"), "otra", cn);
    EXPECT_EQ(c.scalar("SELECT local_escolar FROM matriculas WHERE ci_alu = '10000004-4'").toString(), "PRINCIPAL");
    const ObservacionAlumno o = CargaObservacion("10000004-4", anno, cn);
    // The "-" would show up if the remark were absent, which keeps that case apart from empty
    // text.
    EXPECT_EQ(o.observacion.value_or("-"), "otra");
    EXPECT_EQ(o.localEscolar, "PRINCIPAL");

    // Three refusals: no student chosen, 51 characters, and a RUN without rows in the year. The
    // last one is told to the user and doesn't pass as a success.
    EXPECT_TRUE(AsignaObservacion("", anno, std::nullopt, "x", cn).text.contains("Debe elegir un alumno"));
    EXPECT_TRUE(AsignaObservacion("10000004-4", anno, std::nullopt, cincuenta + "O", cn).text.contains("50"));
    EXPECT_TRUE(AsignaObservacion("99999999-9", anno, std::nullopt, "x", cn).text.contains("no se registró nada"));
}

TEST_F(ObservacionesTest, TheWithdrawalReportTakesTheWorkingYearsWithdrawal)
{
    c.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES ('1', 'Colegio O''Higgins', "
              "'Av. Sur 1', 'Talca')");
    c.execute("UPDATE postulantes SET nom_alu = 'LEO ANDRÉS', ape_mat_alu = 'D''ALESSIO' WHERE ci_alu = '10000003-3'");
    // An older withdrawal of the same student comes first in the table.
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, fec_retiro) VALUES "
              "('10000003-3', ?, 'NO', ?, ?)",
              {anno - 3, QDate(anno - 3, 1, 5), QDate(anno - 3, 5, 5)});
    // The year in the condition keeps the two withdrawals apart: 1 June of the working year here,
    // 5 May three years earlier on the other row. Fech_Retiro below shows which one was taken.
    c.execute("UPDATE matriculas SET fec_retiro = ? WHERE ci_alu = '10000003-3' AND anno_mat = ?", {QDate(anno, 6, 1), anno});
    const InformeRetiro r = FormulasRetiro("10000003-3", anno, QTime(10, 5, 0), *programa);
    ASSERT_EQ(r.formulas.size(), 11);
    EXPECT_EQ(r.formulas[0], "ci_alu = '10000003-3'");
    // The quote is doubled in the SQL above only. In the formula it appears once, and so does the
    // one of D'ALESSIO.
    EXPECT_EQ(r.formulas[1], "establecimiento = 'Colegio O'Higgins'");
    EXPECT_EQ(r.formulas[2], "Fech_Retiro = '" + QDate(anno, 6, 1).toString("dd/MM/yyyy") + "'");
    // Given names come first here, while the searches list surnames first.
    EXPECT_EQ(r.formulas[4], QString::fromUtf8("alumno = 'LEO ANDRÉS MU_OZ D'ALESSIO'"));
    EXPECT_EQ(r.formulas[5], "curso = '3 A'");
    // The text differs from des_ens, stored as 'Enseñanza Básica' by the fixture, so it isn't a
    // copy of that column.
    EXPECT_EQ(r.formulas[6], QString::fromUtf8("ensenanza = 'Educación General Básica'"));
    EXPECT_EQ(r.formulas[10], "hora = '10:05:00'");
    // A RUN of blanks counts as no student: there is a notice and no formula at all, so no report
    // can be opened with half of them.
    EXPECT_TRUE(FormulasRetiro("  ", anno, QTime(10, 5), *programa).aviso);
    EXPECT_TRUE(FormulasRetiro("  ", anno, QTime(10, 5), *programa).formulas.isEmpty());
}

}  // namespace
