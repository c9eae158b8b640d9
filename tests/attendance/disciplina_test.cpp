/*
 * Tests the register of discipline annotations and that of protective measures, each through its
 * functions and then through the rows left in the database. Saving, changing and deleting return
 * nothing on success and a message on refusal, so EXPECT_FALSE on such a call means that it
 * worked. DisciplinaTest seeds four students around course 3 A of 2026 and offers helpers that
 * turn rows into text; MedidasTest builds on it with communes and a filled form. Several tests act
 * on rows already removed, as happens when workstations share the data.
 */
#include "attendance/disciplina.h"
#include "attendance/registro_fixture.h"

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::platform::RecordSet;

namespace {

// The code is read from the very first character and must be from 0 to 5. The text after it may be
// missing, but a leading space or a minus sign is refused.
TEST(Disciplina, TypeTextGivesItsCodeOrIsRefused)
{
    const std::pair<const char*, std::optional<int>> casos[] = {
        {"0 - Positivas", 0},           {"3 - Condicionalidad", 3}, {"5 - Cancelacion de Matricula", 5},
        {"5", 5},                       {"x", std::nullopt},        {"", std::nullopt},
        {"6 - Otra", std::nullopt},     {" 1 - Anotaciones Negativas", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& [texto, codigo] : casos)
        EXPECT_EQ(CodigoTipoObservacion(QString::fromUtf8(texto)), codigo) << texto;
}

TEST(Disciplina, DescriptionsReadAnyCodeOutsideZeroToFourAsCancellation)
{
    const std::pair<int, const char*> casos[] = {
        {0, "Anotaciones Positivas"}, {2, "Compromiso Disciplinario"}, {4, "Compromiso Académico"},
        {5, "Cancelación de Matricula"}, {7, "Cancelación de Matricula"}, {-1, "Cancelación de Matricula"},
    };
    for (const auto& [codigo, descripcion] : casos)
        EXPECT_EQ(DescripcionTipoObservacion(codigo), QString::fromUtf8(descripcion)) << codigo;
    // The change window opens a stored code 7 on the cancellation entry, which saves 5.
    EXPECT_EQ(EntradaTipoObservacion(DescripcionTipoObservacion(7)), "5 - Cancelacion de Matricula");
    // The description is written with an accent and the list entry without one, so the way back
    // must match them across that difference.
    EXPECT_EQ(EntradaTipoObservacion(DescripcionTipoObservacion(4)), "4 - Compromiso Academico");
}

class DisciplinaTest : public kalmeo::test::RegistroTest {
protected:
    DisciplinaTest()
    {
        // The enrolment numbers run against the order of the RUNs, so a list sorted by RUN would
        // show up as wrong. 3-5 is in letter B and 4-3 is inactive in the course; neither may
        // appear in 3 A.
        alumno({.run = "1-9", .apePat = "ALBA", .numMat = 2});
        alumno({.run = "2-7", .apePat = "BRAVO", .numMat = 1});
        alumno({.run = "3-5", .apePat = "CASAS", .numMat = 3, .letCur = "B"});  // another course
        alumno({.run = "4-3", .apePat = "DIAZ", .numMat = 4, .activoCurso = "NO"});
    }

    void anotacion(const char* run, int agno, int tipo, const char* texto = "nota")
    {
        c.execute("INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) VALUES (?, NOW(), ?, ?, ?)",
                  {QString::fromLatin1(run), agno, tipo, QString::fromUtf8(texto)});
    }

    // Gives one text per row and starts at column 1, so a name or an automatic number in column 0
    // stays out of the comparison. A NULL is written as "Null" to tell it from an empty text,
    // which leaves two blanks in a row.
    static QStringList filas(const RecordSet& rs)
    {
        QStringList salida;
        for (qsizetype r = 0; r < rs.recordCount(); ++r) {
            QStringList celdas;
            for (int col = 1; col < rs.columnCount(); ++col)
                celdas << (rs.at(r, col).isNull() ? QStringLiteral("Null") : rs.at(r, col).toString());
            salida << celdas.join(' ');
        }
        return salida;
    }

    // Gives the first row as text, or an empty text when there are no rows. The query has to put a
    // column to be skipped first.
    QString unaFila(const char* sql) { return filas(c.query(QString::fromLatin1(sql))).value(0); }

    CursoDisciplina curso3A{2026, QStringLiteral("110"), 3, QStringLiteral("A")};
};

TEST_F(DisciplinaTest, CourseListCountsTheYearsAnnotationsWithNullForAStudentWithoutAny)
{
    // Two annotations of type 1 must give a 2 under "A. Neg.", the second of the six counters. The
    // one from 2025 must not raise the first.
    anotacion("2-7", 2026, 1);
    anotacion("2-7", 2026, 1);
    anotacion("2-7", 2025, 0);  // another year
    anotacion("1-9", 2025, 3);  // only in another year: Null, not 0
    anotacion("3-5", 2026, 5);  // another course

    const RecordSet rs = ListaCursoObservaciones(curso3A, c);
    ASSERT_EQ(rs.columnCount(), 8);
    QStringList nombres;
    for (int col = 0; col < rs.columnCount(); ++col)
        nombres << rs.columnName(col);
    EXPECT_EQ(nombres, (QStringList{"alumno", "ci_alu", "A. Pos", "A. Neg.", "C. Disc.", "Cond.", "Comp. Acad.",
                                    "Canc. de Mat."}));
    // By enrolment number once the entry dates tie; the inactive student is not listed.
    EXPECT_EQ(filas(rs), (QStringList{"2-7 0 2 0 0 0 0", "1-9 Null Null Null Null Null Null"}));
    EXPECT_EQ(rs.at(0, 0).toString(), "BRAVO SOTO ANA MARÍA");
}

TEST_F(DisciplinaTest, AnAnnotationTakesTheListedYearAndARefusedTypeWritesNothing)
{
    // The window hands over the year of the course it listed, whatever the chooser shows now.
    EXPECT_FALSE(GrabaObservacion("1-9", curso3A, kTipoObservacionInicial, "", c));
    // The annotation must be stored with 2026, the year of curso3A, and with code 3, the digit
    // that begins the text.
    EXPECT_FALSE(GrabaObservacion("1-9", curso3A, "3 - Condicionalidad", "llega tarde", c));
    const auto rechazo = GrabaObservacion("1-9", curso3A, "x", "texto", c);
    ASSERT_TRUE(rechazo);
    EXPECT_EQ(rechazo->text, kTipoObservacionInvalido);
    // Two rows after three calls show that the refused type wrote nothing. The first row has code
    // 0 and an empty text, so a text is not required. The last column is 1 when the date is today.
    EXPECT_EQ(filas(c.query("SELECT correlativo, ci_alu, agno, cod_tip_obs, observacion, DATE(fecha) = CURDATE() "
                            "FROM observaciones ORDER BY correlativo")),
              (QStringList{"1-9 2026 0  1", "1-9 2026 3 llega tarde 1"}));
}

TEST_F(DisciplinaTest, AnnotationListGivesOneRowPerAnnotationOfTheYearWithItsDescription)
{
    anotacion("1-9", 2026, 0, "ayuda");
    // Code 7 is outside the known types and must be listed as a cancellation.
    anotacion("1-9", 2026, 7, "raro");
    anotacion("1-9", 2026, 2, "compromiso");
    anotacion("2-7", 2025, 1, "otro año");
    c.execute("INSERT INTO observaciones (ci_alu, fecha, agno, cod_tip_obs, observacion) "
              "VALUES ('2-7', NOW(), 2026, 1, NULL)");

    // Three rows are expected: the annotation of 2025 belongs to another year, and the one with a
    // NULL text is not listed.
    const RecordSet rs = ListaObservacionesCurso(curso3A, c);
    ASSERT_EQ(rs.columnCount(), 6);
    EXPECT_EQ(rs.columnName(4), "tipo_observacion");
    EXPECT_EQ(rs.columnName(5), "indice");
    QStringList vistas;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        vistas << rs.at(r, 1).toString() + " " + rs.at(r, 3).toString() + " " + rs.at(r, 4).toString();
    EXPECT_EQ(vistas, (QStringList{"1-9 ayuda Anotaciones Positivas", "1-9 raro Cancelación de Matricula",
                                   "1-9 compromiso Compromiso Disciplinario"}));
}

TEST_F(DisciplinaTest, ChangeAndDeletionActOnTheirRowAndSayWhenAnotherWorkstationRemovedIt)
{
    anotacion("1-9", 2025, 2, "antes");
    anotacion("2-7", 2026, 1, "otra");
    // The lowest number is the first annotation added, the one of 1-9 from 2025.
    const qint64 abierta = c.scalar("SELECT MIN(correlativo) FROM observaciones").toLongLong();
    // Kept so that the test can check that a change leaves the original date alone.
    const QString fecha = c.scalar("SELECT fecha FROM observaciones WHERE correlativo = ?", {abierta}).toString();

    // The course passed is of 2026 while the row is of 2025. The row must keep its own year, as
    // the query below shows.
    EXPECT_FALSE(ModificaObservacion(abierta, curso3A, "2 - Compromiso Disciplinario", "después", c));
    EXPECT_EQ(ModificaObservacion(abierta, curso3A, "z", "nada", c)->text, kTipoObservacionInvalido);
    EXPECT_EQ(unaFila("SELECT correlativo, ci_alu, agno, cod_tip_obs, observacion FROM observaciones "
                      "ORDER BY correlativo LIMIT 1"),
              "1-9 2025 2 después");
    EXPECT_EQ(c.scalar("SELECT fecha FROM observaciones WHERE correlativo = ?", {abierta}).toString(), fecha);

    // A second connection plays the other workstation, which deletes the row while this one still
    // has its number.
    auto otro = db.openAnother();
    EXPECT_FALSE(EliminaObservacion(abierta, curso3A, *otro));
    const auto cambio = ModificaObservacion(abierta, curso3A, "1 - Anotaciones Negativas", "tarde", c);
    ASSERT_TRUE(cambio);
    EXPECT_EQ(cambio->text, "El registro ya no existe. Búsquelo de nuevo.");
    ASSERT_TRUE(EliminaObservacion(abierta, curso3A, c));
    // The row of 2-7 must survive the deletions of the other one.
    EXPECT_EQ(filas(c.query("SELECT correlativo, observacion FROM observaciones")), QStringList{"otra"});
}

class MedidasTest : public DisciplinaTest {
protected:
    MedidasTest()
    {
        // The form holds the name of a commune and the table stores its code, so these rows are
        // needed to go from one to the other.
        c.execute("INSERT INTO codigos__geograficos (cod_geo, region, comuna) VALUES "
                  "('13101', 'RM', 'SANTIAGO'), ('13110', 'RM', 'LA FLORIDA')");
    }

    // Gives a form that can be saved as it is, with no end date. Tests change just the field they
    // are about.
    static FormularioMedida medida(const char* run, const char* comuna = "SANTIAGO")
    {
        FormularioMedida f;
        f.run_mc = QString::fromLatin1(run);
        f.ape_pat_mc = "PEREZ";
        f.ape_mat_mc = "LOPEZ";
        f.nombres_mc = "JUAN";
        f.dir_mc = "Calle 1";
        f.comuna = QString::fromUtf8(comuna);
        f.tribunal_mc = "2º Juzgado de Familia";
        f.orden_por_mc = "Jueza Díaz";
        f.dias_hab_mc = "30";
        f.observacion_mc = "No acercarse";
        f.fecha_inicio_mc = QDate(2026, 3, 2);
        return f;
    }

    // Gives the numbers of a student's measures, taken from the last column of the list, whatever
    // the number of columns before it.
    std::vector<qint64> ids(const QString& runAlu)
    {
        const RecordSet rs = MedidasAlumno(runAlu, c);
        std::vector<qint64> v;
        for (qsizetype r = 0; r < rs.recordCount(); ++r)
            v.push_back(rs.at(r, rs.columnCount() - 1).toLongLong());
        return v;
    }
};

TEST_F(MedidasTest, OnePersonBarredFromTwoStudentsIsChangedAndDeletedForOneOnly)
{
    // A new measure has no number yet, so 0 is passed. The same person is then barred from two
    // students, which makes two rows that differ by student.
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "1-9", medida("9.876.543-2"), c));
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "2-7", medida("9.876.543-2"), c));
    ASSERT_EQ(ids("1-9").size(), 1u);
    const qint64 deAlba = ids("1-9")[0];

    FormularioMedida cambio = *CargaMedida(deAlba, c);
    EXPECT_EQ(cambio.comuna, "SANTIAGO");
    cambio.tribunal_mc = "Corte de Apelaciones";
    cambio.comuna = "LA FLORIDA";
    // The student is left empty when changing or deleting: the row is found by its number and
    // keeps its student.
    ASSERT_FALSE(GuardaMedida(ModoMedida::Editar, deAlba, "", cambio, c));
    // LA FLORIDA must be stored as 13110 in the changed row, while the row of 2-7 keeps its court
    // and 13101.
    EXPECT_EQ(filas(c.query("SELECT id_mc, run_alu_mc, tribunal_mc, comuna_mc FROM medidas_cautelares ORDER BY id_mc")),
              (QStringList{"1-9 Corte de Apelaciones 13110", "2-7 2º Juzgado de Familia 13101"}));

    ASSERT_FALSE(GuardaMedida(ModoMedida::Eliminar, deAlba, "", cambio, c));
    EXPECT_TRUE(ids("1-9").empty());
    EXPECT_EQ(ids("2-7").size(), 1u);
    // The measure was deleted above, so a change and a second deletion both have to say that it no
    // longer exists.
    EXPECT_EQ(GuardaMedida(ModoMedida::Editar, deAlba, "", cambio, c)->aviso.text, kMedidaYaNoExiste);
    EXPECT_EQ(GuardaMedida(ModoMedida::Eliminar, deAlba, "", cambio, c)->aviso.text, kMedidaYaNoExiste);
}

TEST_F(MedidasTest, SaveRefusesMissingDataAnUnknownCommuneAndANewMeasureWithoutStudent)
{
    FormularioMedida sinTribunal = medida("5-1");
    // A court made of blanks has to count as missing.
    sinTribunal.tribunal_mc = "  ";
    FormularioMedida largo = medida("5-1");
    largo.run_mc = QString(16, u'9');
    // One refused save: the form, the message expected and the control that the refusal points to.
    // An empty message means that the text is not compared.
    struct Caso {
        const char* que;
        ModoMedida modo;
        QString runAlu;
        FormularioMedida f;
        QString mensaje;
        QString control;
    };
    const Caso casos[] = {
        {"missing court", ModoMedida::Grabar, "1-9", sinTribunal, kFaltanDatosMedida, "txt_tribunal"},
        {"unknown commune", ModoMedida::Grabar, "1-9", medida("5-1", "SANTIAGUITO"), ComunaDesconocida("SANTIAGUITO"),
         "cb_comuna"},
        {"no student chosen", ModoMedida::Grabar, "", medida("5-1"), kMedidaSinAlumno, "txt_RutBusqueda"},
        {"RUN longer than its column", ModoMedida::Grabar, "1-9", largo, "", "txt_rut"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const auto fallo = GuardaMedida(k.modo, 0, k.runAlu, k.f, c);
        ASSERT_TRUE(fallo);
        // The case of the long RUN checks just that it is refused at its control.
        if (!k.mensaje.isEmpty())
            EXPECT_EQ(fallo->aviso.text, k.mensaje);
        EXPECT_EQ(fallo->control, k.control);
    }
    // Counted once after the four cases, so a row written by any of them would show here.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM medidas_cautelares").toInt(), 0);
}

TEST_F(MedidasTest, AnEmptyEndDateStaysNullThroughAChangeUntilADateIsSet)
{
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "1-9", medida("5-1"), c));
    const qint64 id = ids("1-9")[0];
    FormularioMedida cargada = *CargaMedida(id, c);
    // A NULL end date is loaded as an invalid date, and saving an invalid date must write NULL
    // again.
    EXPECT_FALSE(cargada.fecha_termino_mc.isValid());
    cargada.dias_hab_mc = "45";
    ASSERT_FALSE(GuardaMedida(ModoMedida::Editar, id, "", cargada, c));
    // The leading 0 fills the column that unaFila skips. The 1 at the end says that the end date
    // is still NULL.
    EXPECT_EQ(unaFila("SELECT 0, dias_hab_mc, fecha_termino_mc IS NULL FROM medidas_cautelares"), "45 1");
    cargada.fecha_termino_mc = QDate(2026, 12, 31);
    ASSERT_FALSE(GuardaMedida(ModoMedida::Editar, id, "", cargada, c));
    EXPECT_EQ(unaFila("SELECT 0, fecha_termino_mc FROM medidas_cautelares"), "2026-12-31");
}

TEST_F(MedidasTest, ListingShowsEveryMeasureWithItsCourseOfTheSettingsYearOrNone)
{
    c.execute("UPDATE codigos_ensenanza SET des_ens_abrev = 'Básica' WHERE cod_ens = '110'");
    // Gives 1-9 a second course, 5 A in 2015, beside the 3 A of 2026, so the course shown reveals
    // which year the list used.
    alumno({.run = "1-9", .apePat = "ALBA", .letCur = "A", .numGra = 5, .agno = 2015});
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "1-9", medida("8-1"), c));
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "2-7", medida("8-2"), c));  // no course in 2015
    // A commune code without its row still lists, its commune empty.
    c.execute("INSERT INTO medidas_cautelares (run_mc, comuna_mc, run_alu_mc) VALUES ('8-3', '99999', '2-7')");

    // With no setting stored yet, the year is 2015; the row added to cfg further down changes it
    // to 2026.
    EXPECT_EQ(AgnoListadoMedidas(c), 2015);
    const RecordSet rs = ListadoMedidas(AgnoListadoMedidas(c), c);
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.columnName(2), "curso");
    QStringList vistas;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        vistas << rs.at(r, 0).toString() + "|" + (rs.at(r, 2).isNull() ? "Null" : rs.at(r, 2).toString()) + "|" +
                      rs.at(r, 3).toString() + "|" + (rs.at(r, 6).isNull() ? "Null" : rs.at(r, 6).toString());
    // A missing course or an unknown commune code leaves that column NULL but must not drop the
    // measure, so the three are listed.
    EXPECT_EQ(vistas, (QStringList{"2-7|Null|8-2|SANTIAGO", "2-7|Null|8-3|Null", "1-9|5 A Básica|8-1|SANTIAGO"}));

    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('MedidasCautelaresAgno', '2026', '', '')");
    EXPECT_EQ(AgnoListadoMedidas(c), 2026);
    // Both students are in 3 A in 2026, so the last row now has that course.
    EXPECT_EQ(ListadoMedidas(2026, c).at(2, 2).toString(), "3 A Básica");
}

// A student who changed course within the year is listed once per measure, in the course he is in
// now; a withdrawn one in the course he was withdrawn from.
TEST_F(MedidasTest, AStudentWhoChangedCourseIsListedOnceInTheCourseHeIsIn)
{
    c.execute("UPDATE codigos_ensenanza SET des_ens_abrev = 'Básica' WHERE cod_ens = '110'");
    // The first row is the course he left: inactive, with the date of the change. The same value
    // is then altered to make his row in the new course.
    Alumno movido{.run = "6-1", .apePat = "ESPINOZA", .fecCam = "2026-04-10", .activoCurso = "NO"};
    alumno(movido);
    // The date of the change becomes the entry date of the new course, so it has to be copied
    // before the next line resets it.
    movido.fecIngCurso = movido.fecCam;
    movido.fecCam = "1111-11-11";
    movido.activoCurso = "SI";
    movido.letCur = "B";
    alumno(movido);
    alumno({.run = "7-8", .apePat = "FARIAS", .fecRetiro = "2026-05-02", .activoCurso = "NO", .activoMat = "NO"});
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "6-1", medida("9-1"), c));
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "6-1", medida("9-3"), c));
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "7-8", medida("9-2"), c));

    const RecordSet rs = ListadoMedidas(2026, c);
    QStringList vistas;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        if (rs.at(r, 3).toString().startsWith("9-"))
            vistas << rs.at(r, 0).toString() + "|" + rs.at(r, 2).toString() + "|" + rs.at(r, 3).toString();
    // 6-1 has two measures and two course rows. Two lines, both in 3 B, show that the old course
    // does not double them; 7-8 was withdrawn and still shows 3 A.
    EXPECT_EQ(vistas, (QStringList{"7-8|3 A Básica|9-2", "6-1|3 B Básica|9-1", "6-1|3 B Básica|9-3"}));
}

TEST_F(MedidasTest, TheUsersFlagOpensTheRegisterWhenItRoundsToAWholeNumberOtherThanZero)
{
    const std::pair<const char*, bool> casos[] = {
        {"", false},  {"0", false}, {"0.4", false}, {"0.5", false}, {"0.6", true},
        {"1", true},  {"1.5", true}, {"2abc", true},
    };
    for (const auto& [valor, abre] : casos) {
        // Changes the existing user "ana"; without that row the update would touch nothing and the
        // cases that expect true would fail.
        c.execute("UPDATE usuarios SET MEDIDAS_CAUTELARES = ? WHERE aut_nombre_usuario = 'ana'",
                  {QString::fromLatin1(valor)});
        EXPECT_EQ(PuedeIngresarMedidas("ana", c), abre) << '"' << valor << '"';
    }
    // A user who is not stored gets no access.
    EXPECT_FALSE(PuedeIngresarMedidas("nadie", c));
}

}  // namespace
