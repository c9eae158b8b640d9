#include "academic/sheets/hoja_evaluacion.h"
#include "academic/sheets/impresion_hoja.h"
#include "academic/sheets/perfil_hoja.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// The demo of the earlier generations (db/demo/preescolar_anteriores.sql, with the tests' logins of
// db/demo/preescolar/cuentas.sql): kinder 1º A of 2019 (eight children, Paulina Araya), whose first-generation sheets of period 1 are closed; the
// semester variant's period 2 with two sheets open; pre-kinder 1º A of 2016 (three children,
// Rodrigo Fuentes) with closed second-generation sheets, one item type without its nucleus.
class PreescolarAnterioresTest : public ::testing::Test {
protected:
    PreescolarAnterioresTest() { db.loadDemoData({"common", "catalogs", "preescolar_anteriores", "preescolar/cuentas"}); }

    static data::CursoPeriodo kinder(int periodo = 1) { return {2019, "010", 1, "A", periodo}; }
    static data::CursoPeriodo prekinder(int periodo = 1) { return {2016, "996", 1, "A", periodo}; }

    qint64 cuenta(const QString& sql, const platform::Params& v = {}) { return db.connection().scalar(sql, v).toLongLong(); }
    QString texto(const QString& sql, const platform::Params& v = {}) { return db.connection().scalar(sql, v).toString(); }

    test::TestDatabase db;
};

TEST_F(PreescolarAnterioresTest, EachGenerationLoadsItsOwnTablesWithTheItemListInTheModel)
{
    platform::Connection& cn = db.connection();
    // First generation: 3 NA + 2 NI, by type code then number; stored marks shown by name.
    const HojaEvaluacion g1 = CargaHoja(PerfilPreEval(), kinder(), "QRB001", cn);
    ASSERT_EQ(g1.filas(), 8);
    ASSERT_EQ(g1.items().size(), 5u);
    const auto tipos = g1.tipos();
    ASSERT_EQ(tipos.size(), 2u);
    EXPECT_EQ(tipos[0].tItem, "NA");
    EXPECT_EQ(tipos[0].primero, 0);
    EXPECT_EQ(tipos[0].ultimo, 2);
    EXPECT_EQ(tipos[1].tItem, "NI");
    EXPECT_EQ(tipos[1].ultimo, 4);
    EXPECT_EQ(g1.listaEditor(), (QStringList{"Excelente Desarrollo", "Logrado", "Vía de Logro", "No Logrado", ""}));
    for (int f = 0; f < g1.filas(); ++f)
        for (int k = 0; k < 5; ++k)
            EXPECT_FALSE(g1.celda(f, k).isEmpty());

    // Semester variant, period 2: stored values shown; the other cells take "Logrado" outside
    // QRA001 and QRK001 (996 and 010 only), and stay empty at QRK001.
    const HojaEvaluacion s = CargaHoja(PerfilPreSemestre(), kinder(2), "QRB001", cn);
    const HojaEvaluacion sQ = CargaHoja(PerfilPreSemestre(), kinder(2), "QRK001", cn);
    int arancibia = -1;
    for (int f = 0; f < s.filas(); ++f)
        if (s.alumnos()[static_cast<size_t>(f)].ciAlu == "22110101-6")
            arancibia = f;
    ASSERT_GE(arancibia, 0);
    EXPECT_EQ(s.celda(arancibia, 1), "Vía de Logro");
    EXPECT_EQ(s.celda(arancibia, 2), "Logrado");   // no value stored: the default
    EXPECT_EQ(sQ.celda(arancibia, 2), "");
    EXPECT_EQ(s.observacion(arancibia), "Avanza en su autonomía.");

    // Second generation: three children and five item types; the rows of the type map are the
    // model's, so a course with fewer children than types loads whole.
    const HojaEvaluacion g2 = CargaHoja(PerfilPreEval2(), prekinder(), "QRA001", cn);
    EXPECT_EQ(g2.filas(), 3);
    EXPECT_EQ(g2.tipos().size(), 5u);
    cn.execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE agno = 2016");
    const HojaEvaluacion vacia = CargaHoja(PerfilPreEval2(), prekinder(), "QRA001", cn);
    EXPECT_EQ(vacia.filas(), 0);
    EXPECT_EQ(vacia.tipos().size(), 5u);

    // A level without a format: the students and no item.
    const HojaEvaluacion sinFormato = CargaHoja(PerfilPreEval(), {2019, "996", 1, "A", 1}, "QRB001", cn);
    EXPECT_TRUE(sinFormato.items().empty());
}

TEST_F(PreescolarAnterioresTest, TheLevelsCriteriaFollowOrdenWhereverTheDatabaseKeepsIt)
{
    platform::Connection& cn = db.connection();
    // An older database with `orden` in the level table: that one orders the list.
    cn.execute("ALTER TABLE pre_sem_eval_crit_eval DROP COLUMN orden");
    cn.execute("ALTER TABLE pre_sem_eval_crit_eval_nivel ADD COLUMN orden INT NOT NULL DEFAULT 0");
    cn.execute("UPDATE pre_sem_eval_crit_eval_nivel SET orden = CASE criterio WHEN 'NL' THEN 1 WHEN 'VL' THEN 2 "
               "WHEN 'L' THEN 3 ELSE 4 END");
    EXPECT_EQ(CargaHoja(PerfilPreSemestre(), kinder(2), "QRK001", cn).listaEditor(),
              (QStringList{"No Logrado", "Vía de Logro", "Logrado", "Excelente Desarrollo", ""}));
}

TEST_F(PreescolarAnterioresTest, SaveKeepsFoliosDrawsConsecutiveOnesAndReopensAClosedCourse)
{
    platform::Connection& cn = db.connection();
    // A header without details holds folio 120; the details end at 102.
    cn.execute("INSERT INTO pre_eval_cab (folio_persoc, periodo, estado, ci_alu, cod_ens, num_gra, let_cur, agno) "
               "VALUES (120, 2, 'A', '22110108-3', '010', 1, 'A', 2012)");
    HojaEvaluacion h = CargaHoja(PerfilPreEval(), kinder(2), "QRB001", cn);
    const ResultadoHoja r = GrabaHoja(h, false, {}, cn);
    EXPECT_EQ(r.hojasNuevas, 8);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(folio_persoc ORDER BY folio_persoc) FROM pre_eval_cab WHERE periodo = 2 "
                    "AND agno = 2019"),
              "121,122,123,124,125,126,127,128");
    // Every cell was stored, the defaults among them, and a second save keeps the folios.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_item_deta WHERE folio_persoc > 120 AND valor = 'L'"), 40);
    h.setCelda(0, 0, "No Logrado");
    EXPECT_EQ(GrabaHoja(h, false, {}, cn).hojasNuevas, 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_cab WHERE agno IN (2012, 2019)"), 8 + 1 + 8);

    // The closed period 1: a save writes every header open again, as these generations did.
    HojaEvaluacion cerrada = CargaHoja(PerfilPreEval(), kinder(1), "QRB001", cn);
    EXPECT_TRUE(HojaCerrada(data::Familia::PreEval, kinder(1), "22110101-6", cn));
    GrabaHoja(cerrada, false, {}, cn);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_cab WHERE agno = 2019 AND periodo = 1 AND estado = 'A'"), 8);
    EXPECT_FALSE(HojaCerrada(data::Familia::PreEval, kinder(1), "22110101-6", cn));
    // The current generation keeps a closed sheet closed (its own profile).
    EXPECT_TRUE(PerfilPreEval().reabreAlGrabar);
    EXPECT_FALSE(PerfilPreescolar().reabreAlGrabar);
}

TEST_F(PreescolarAnterioresTest, TwoWorkstationsOnOneCourseLoseNoUpdate)
{
    auto mia = db.openAnother();
    auto otra = db.openAnother();
    HojaEvaluacion a = CargaHoja(PerfilPreSemestre(), kinder(2), "QRK001", *mia);
    HojaEvaluacion b = CargaHoja(PerfilPreSemestre(), kinder(2), "QRK001", *otra);
    b.setCelda(0, 0, "No Logrado");
    GrabaHoja(b, false, {}, *otra);
    a.setCelda(0, 0, "Excelente Desarrollo");
    a.setCelda(0, 3, "Logrado");
    const ResultadoHoja r = GrabaHoja(a, false, {}, *mia);
    ASSERT_EQ(r.conflictos.size(), 1);
    EXPECT_TRUE(r.conflictos.front().contains("ARANCIBIA")) << r.conflictos.front().toStdString();
    EXPECT_EQ(texto("SELECT valor FROM pre_sem_eval_item_deta WHERE folio_persoc = 1 AND t_item = 'NA' AND n_item = 1"),
              "NL");
    EXPECT_EQ(texto("SELECT valor FROM pre_sem_eval_item_deta WHERE folio_persoc = 1 AND t_item = 'NI' AND n_item = 1"),
              "L");
    // Both saves started the other six children's sheets once.
    EXPECT_EQ(cuenta("SELECT COUNT(*) - COUNT(DISTINCT ci_alu) FROM pre_sem_eval_cab WHERE agno = 2019"), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_sem_eval_cab WHERE agno = 2019"), 8);
}

TEST_F(PreescolarAnterioresTest, AFailedSaveWritesNothing)
{
    platform::Connection& cn = db.connection();
    cn.execute("CREATE TRIGGER falla_pre2 BEFORE INSERT ON pre_eval_2_item_deta FOR EACH ROW "
               "BEGIN IF NEW.t_item = 'EDM' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'; END IF; END");
    auto estacion = db.openAnother();
    HojaEvaluacion h = CargaHoja(PerfilPreEval2(), prekinder(2), "QRA001", *estacion);
    h.setObservacion(0, "Nueva");
    EXPECT_THROW(GrabaHoja(h, false, {}, *estacion), platform::DbError);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM pre_eval_2_cab WHERE periodo = 2"), 0);
    EXPECT_EQ(h.observacion(0), "Nueva");
}

TEST_F(PreescolarAnterioresTest, AccessTestsTheOwnCourseAsEachGenerationDid)
{
    platform::Connection& cn = db.connection();
    // Paulina Araya heads a second course of 2019, after the kinder in key order.
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2019, '110', 1, 'B', '16789012-1')");
    const data::CursoPeriodo segundo{2019, "110", 1, "B", 1};
    struct Caso {
        const PerfilHoja* perfil;
        OperacionHoja op;
        const char* login;
        const data::CursoPeriodo curso;
        const char* mensaje;
    };
    const Caso casos[] = {
        {&PerfilPreEval(), OperacionHoja::Cargar, "PARAYA", segundo, ""},
        {&PerfilPreEval(), OperacionHoja::Grabar, "PARAYA", kinder(), ""},
        {&PerfilPreEval(), OperacionHoja::Grabar, "PARAYA", segundo,
         "Ud. no tiene privilegios para realizar cambios en este Curso"},
        {&PerfilPreEval(), OperacionHoja::Grabar, "RFUENTES", kinder(),
         "Ud. no tiene privilegios para realizar cambios en este modulo"},
        {&PerfilPreSemestre(), OperacionHoja::Grabar, "PARAYA", segundo, ""},
        {&PerfilPreSemestre(), OperacionHoja::Grabar, "RFUENTES", kinder(),
         "Ud. no tiene privilegios para revisar este modulo"},
        {&PerfilPreEval2(), OperacionHoja::Cargar, "PARAYA", segundo, "Ud. no tiene privilegios para revisar este curso"},
        {&PerfilPreEval2(), OperacionHoja::Grabar, "PARAYA", segundo,
         "Ud. no tiene privilegios para realizar cambios en este Curso"},
        {&PerfilPreEval2(), OperacionHoja::Cargar, "RFUENTES", prekinder(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.perfil->ventana.toStdString() + " " + c.login + " " + c.curso.codEns.toStdString());
        const auto r = RechazoHoja(*c.perfil, c.op, c.login, "", &c.curso, cn);
        EXPECT_EQ(r ? r->text : QString(), QString::fromUtf8(c.mensaje));
    }
}

TEST_F(PreescolarAnterioresTest, PrintBuildsEachConnectionsOwnWorkTableWithNamesAgesAndLines)
{
    platform::Connection& cn = db.connection();
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    cn.execute("INSERT IGNORE INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Velmor College Tolvena')");
    const QString larga = QString(140, QLatin1Char('a')) + QStringLiteral(" fin");
    cn.execute("UPDATE pre_eval_2_cab SET observaciones = ? WHERE folio_persoc = 1", {larga});

    auto estacion = db.openAnother();
    auto otra = db.openAnother();
    const auto pedido = PreparaImpresionPreEvalAnterior(PerfilPreEval2(), prekinder(), "Normal", *estacion);
    ASSERT_TRUE(std::holds_alternative<PedidoInforme>(pedido));
    const PedidoInforme& p = std::get<PedidoInforme>(pedido);
    EXPECT_EQ(p.plantilla, "informe_pre_basica_tol_2");
    EXPECT_EQ(p.formulas, (std::vector<std::pair<int, QString>>{{1, "establo = 'Tolvena'"},
                                                               {10, "rector = 'Coordinación Académica'"},
                                                               {2, "titulo1 = 'INFORME DE PERSONALIDAD'"}}));
    // The item type without its nucleus is left out: four marks of three children.
    EXPECT_EQ(estacion->scalar("SELECT COUNT(*) FROM temp_pre_eval_2").toInt(), 12);
    EXPECT_EQ(estacion->scalar("SELECT COUNT(*) FROM temp_pre_eval_2 WHERE t_item = 'EDM'").toInt(), 0);
    EXPECT_EQ(estacion->scalar("SELECT MAX(nucleo) FROM temp_pre_eval_2 WHERE t_item = 'ECO'").toString(),
              "LENGUAJE VERBAL");
    // Born 2012-03-02, the school year starting 2016-03-02: the birthday counts as completed.
    EXPECT_EQ(estacion->scalar("SELECT MAX(edad_ingreso) FROM temp_pre_eval_2 WHERE ci_alu = '21990102-6'").toInt(), 4);
    EXPECT_EQ(estacion->scalar("SELECT MAX(edad_ingreso) FROM temp_pre_eval_2 WHERE ci_alu = '21990103-4'").toInt(), 3);
    EXPECT_EQ(estacion->scalar("SELECT MAX(alumno) FROM temp_pre_eval_2 WHERE ci_alu = '21990101-8'").toString(),
              "IBÁÑEZ URRUTIA GASPAR");
    EXPECT_EQ(estacion->scalar("SELECT MAX(profesor) FROM temp_pre_eval_2").toString(),
              "FUENTES VALENZUELA RODRIGO ANTONIO");
    EXPECT_EQ(estacion->scalar("SELECT MAX(CONCAT(ob1, '|', ob2)) FROM temp_pre_eval_2 WHERE ci_alu = '21990101-8'")
                  .toString(),
              QString(140, QLatin1Char('a')) + QStringLiteral(" |fin"));

    // Another workstation's print of another course never touches this one's rows.
    const auto pedido1 = PreparaImpresionPreEvalAnterior(PerfilPreEval(), kinder(), "Pequeño", *otra);
    ASSERT_TRUE(std::holds_alternative<PedidoInforme>(pedido1));
    EXPECT_EQ(std::get<PedidoInforme>(pedido1).plantilla, "informe_pre_basica_tol");
    EXPECT_EQ(otra->scalar("SELECT COUNT(DISTINCT ci_alu) FROM temp_pre_eval").toInt(), 8);
    EXPECT_EQ(estacion->scalar("SELECT COUNT(*) FROM temp_pre_eval_2").toInt(), 12);
    EXPECT_THROW(estacion->scalar("SELECT COUNT(*) FROM temp_pre_eval"), platform::DbError);

    // Without the year's start, or with an incomplete selection: a message, no report.
    const auto sinInicio = PreparaImpresionPreEvalAnterior(PerfilPreSemestre(), {2018, "010", 1, "A", 2}, "Normal", cn);
    ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(sinInicio));
    EXPECT_TRUE(std::get<platform::MessageRequest>(sinInicio).text.contains("PerEscIni"));
    const auto sinLetra = PreparaImpresionPreEvalAnterior(PerfilPreSemestre(), {2019, "010", 1, "", 2}, "Normal", cn);
    ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(sinLetra));
}

// The print fills its work table's names, ages and remarks for the whole course at once: the same
// statements for eight children as for one, and a failure at any of them reaches the caller.
TEST_F(PreescolarAnterioresTest, PrintFillsItsChildrenInTheSameStatementsWhateverTheCoursesSize)
{
    auto estacion = db.openAnother();
    const auto imprime = [&] { return PreparaImpresionPreEvalAnterior(PerfilPreEval(), kinder(), "Normal", *estacion); };
    test::CuentaSentencias ocho(estacion.get());
    ASSERT_TRUE(std::holds_alternative<PedidoInforme>(imprime()));
    const int conOcho = ocho.cuantas();
    const QStringList textos = ocho.textos();
    ASSERT_EQ(estacion->scalar("SELECT COUNT(DISTINCT ci_alu) FROM temp_pre_eval").toInt(), 8);
    EXPECT_EQ(estacion->scalar("SELECT COUNT(*) FROM temp_pre_eval WHERE alumno = '' OR edad_ingreso IS NULL").toInt(), 0);

    // One child left: the other seven's sheets of the period gone.
    db.connection().execute("DELETE FROM pre_eval_cab WHERE agno = 2019 AND cod_ens = '010' AND num_gra = 1 AND let_cur = 'A' "
                            "AND periodo = 1 AND ci_alu <> (SELECT MIN(ci_alu) FROM (SELECT ci_alu FROM pre_eval_cab WHERE "
                            "agno = 2019 AND let_cur = 'A' AND periodo = 1) x)");
    const int conUno = test::sentenciasDe([&] { imprime(); }, estacion.get());
    ASSERT_EQ(estacion->scalar("SELECT COUNT(DISTINCT ci_alu) FROM temp_pre_eval").toInt(), 1);
    EXPECT_EQ(conOcho, conUno) << textos.join(QLatin1Char('\n')).toStdString();

    bool fallo = false;
    const int enviadas = test::enCadaSentencia(
        *estacion,
        [&] {
            fallo = true;
            imprime();
            fallo = false;
        },
        [&](int cual) { EXPECT_TRUE(fallo) << "statement " << cual << " failed and the print went on"; });
    EXPECT_EQ(enviadas, conUno);
}

TEST(PreescolarAnterioresDemo, EveryGenerationsSheetLoadsTheDemoCampussCourses)
{
    test::TestDatabase db;
    db.loadDemoData();
    platform::Connection& cn = db.connection();
    struct Caso {
        const PerfilHoja* perfil;
        data::CursoPeriodo curso;
        const char* alumno;
        const char* primera;  // the student's first cell
    };
    const Caso casos[] = {
        {&PerfilPreEval(), {2026, "996", 1, "A", 1}, "24100100-8", "Logrado"},
        {&PerfilPreSemestre(), {2026, "996", 1, "A", 2}, "24100100-8", "Logrado"},  // LVC: none stored
        {&PerfilPreEval2(), {2026, "010", 1, "B", 1}, "24330101-4", "Excelente Desarrollo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.perfil->ventana.toStdString());
        const HojaEvaluacion h = CargaHoja(*c.perfil, c.curso, "QRB001", cn);
        ASSERT_FALSE(h.items().empty());
        int fila = -1;
        for (int f = 0; f < h.filas(); ++f)
            if (h.alumnos()[static_cast<size_t>(f)].ciAlu == QLatin1String(c.alumno))
                fila = f;
        ASSERT_GE(fila, 0);
        // Columns by type code: ECO before EM, LVC before NA.
        EXPECT_EQ(h.celda(fila, 0), QString::fromUtf8(c.primera));
    }
}

}  // namespace
}  // namespace kalmeo::academic
