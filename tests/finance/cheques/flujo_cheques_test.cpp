// The collection flow's work table on the private server: the fill (range, state, one row per
// cheque and student, course and name), the filter as the window's boxes resolve it, the totals and
// the marks, the progress of a search, each connection with its own table, and the protest's road.

#include "finance/cheques/flujo_cheques.h"

#include "data/flujo_cheques.h"
#include "finance/cheques/flujo_fixture.h"
#include "testkit/falla_sentencia.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FlujoChequesTest;

namespace {

// ---- The window's boxes, as values ----------------------------------------------------------------

TEST(SeleccionFlujo, LasComprobacionesDeVer)
{
    struct Caso {
        VerFlujo ver;
        SeleccionFlujo s;
        const char* mensaje;  // empty: the search goes ahead
    };
    const char* alumno = "Para poder realizar la busqueda primero debe seleccionar un alumno";
    const char* banco = "Para poder realizar la busqueda primero debe seleccionar un titular o banco";
    SeleccionFlujo nombreSolo;
    nombreSolo.alumno = QStringLiteral("ROJAS SOTO LUIS");
    SeleccionFlujo conRun = nombreSolo;
    conRun.rutAlumno = QStringLiteral("22222222-2");
    SeleccionFlujo todosAlu;
    todosAlu.todosAlumnos = true;
    SeleccionFlujo titularSolo;
    titularSolo.titular = QStringLiteral("PEDRO");
    SeleccionFlujo titularYRut = titularSolo;
    titularYRut.rutTitular = QStringLiteral("9876543-2");
    SeleccionFlujo bancoSolo;
    bancoSolo.banco = QStringLiteral("BANCO DE CHILE");
    SeleccionFlujo todosBan;
    todosBan.todosBancos = true;
    const Caso casos[] = {
        {VerFlujo::Alumno, {}, alumno},          {VerFlujo::Alumno, nombreSolo, alumno},
        {VerFlujo::Alumno, conRun, ""},          {VerFlujo::Alumno, todosAlu, ""},
        {VerFlujo::Banco, {}, banco},            {VerFlujo::Banco, titularSolo, banco},
        {VerFlujo::Banco, titularYRut, ""},      {VerFlujo::Banco, bancoSolo, ""},
        {VerFlujo::Banco, todosBan, ""},         {VerFlujo::Curso, {}, ""},
        {VerFlujo::Todos, {}, ""},
    };
    for (const Caso& c : casos) {
        const auto m = ValidaVerFlujo(c.ver, c.s);
        if (*c.mensaje == 0) {
            EXPECT_FALSE(m) << int(c.ver) << " " << c.s.alumno.toStdString() << c.s.titular.toStdString();
        } else {
            ASSERT_TRUE(m) << int(c.ver);
            EXPECT_EQ(m->text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(m->icon, platform::Icon::Information);
        }
    }
}

TEST(SeleccionFlujo, ElFiltroQueResuelve)
{
    SeleccionFlujo s;
    s.desde = QDate(2026, 3, 1);
    s.hasta = QDate(2026, 3, 31);
    data::FiltroFlujo f = FiltroDeSeleccion(s);
    EXPECT_TRUE(f.soloFechas());
    EXPECT_EQ(f.desde, s.desde);
    EXPECT_EQ(f.hasta, s.hasta);

    // The name box decides, the RUN box gives the value; the holder by its first 20 characters;
    // "TODOS" only in capitals means every bank; the course only while "Por Curso" is chosen.
    s.alumno = QStringLiteral("ROJAS SOTO LUIS");
    s.rutAlumno = QStringLiteral("22222222-2");
    s.titular = QStringLiteral("MARÍA JOSÉ O'HIGGINS PÉREZ");
    s.banco = QStringLiteral("TODOS");
    s.ensenanza = QStringLiteral("Educación General Básica");
    s.nivel = QStringLiteral("1");
    f = FiltroDeSeleccion(s);
    EXPECT_EQ(f.runAlu, QStringLiteral("22222222-2"));
    EXPECT_EQ(f.nombreTitular, QStringLiteral("MARÍA JOSÉ O'HIGGINS"));
    EXPECT_FALSE(f.banco);
    EXPECT_FALSE(f.curso);
    s.banco = QStringLiteral("todos");
    EXPECT_EQ(FiltroDeSeleccion(s).banco, QStringLiteral("todos"));
    s.alumno.clear();
    EXPECT_FALSE(FiltroDeSeleccion(s).runAlu) << "a RUN without its name adds nothing";
    s.porCurso = true;
    s.letra = QStringLiteral("A");
    ASSERT_TRUE(FiltroDeSeleccion(s).curso);
    EXPECT_EQ(FiltroDeSeleccion(s).curso->igual, QStringLiteral("1 A EB"));

    EXPECT_TRUE(FiltraSeleccionFlujo(SeleccionFlujo{}));
    for (int i = 0; i < 3; ++i) {
        SeleccionFlujo t;
        (i == 0 ? t.todosAlumnos : i == 1 ? t.todosBancos : t.todosCursos) = true;
        EXPECT_FALSE(FiltraSeleccionFlujo(t)) << i;
    }
}

// ---- The table --------------------------------------------------------------------------------------

TEST_F(FlujoChequesTest, LlenaTotalizaYMarcaElRango)
{
    const quint64 antes = platform::statementsExecuted();
    BuscaFlujo(VerFlujo::Todos, marzo(), {}, *puesto);
    EXPECT_LE(platform::statementsExecuted() - antes, 12u);

    // On the first and the last day of the range; never the cheque of April, nor the collected one.
    EXPECT_EQ(lista(), "1:A1 2:A1 2:A2 5:A3");
    EXPECT_EQ(columna("numero_cheque"), "A 101|A 102|A 102|B 105");
    EXPECT_EQ(columna("banco"), "BANCO DE CHILE|BANCO DE CHILE|BANCO DE CHILE|BANCO ESTADO");
    // The course of the end date's year: 1 A EB; enrolled without a course row, or not at all: empty.
    EXPECT_EQ(columna("curso"), "1 A EB|1 A EB||");
    EXPECT_EQ(columna("nom_alu"), "ROJAS SOTO LUIS|ROJAS SOTO LUIS|ROJAS SOTO ANA|") << "no postulantes row";
    // The holder's 25 characters cut to the column's 20, the apostrophe as typed.
    EXPECT_EQ(columna("nombre_titular"), "PEDRO TITULAR|PEDRO TITULAR|PEDRO TITULAR|MARÍA JOSÉ O'HIGGINS");
    EXPECT_EQ(columna("rut_titular"), "9876543-2|9876543-2|9876543-2|12345678-5");
    // Siblings: two rows of the whole amount, counted twice by the day, one of them marked.
    EXPECT_EQ(columna("monto_cheque"), "30000|50000|50000|70000");
    EXPECT_EQ(columna("marca"), "1|1|0|1");
    EXPECT_EQ(columna("cont_chq_dia"), "1|3|3|3");
    EXPECT_EQ(columna("acum_chq_dia"), "30000|170000|170000|170000");
    EXPECT_EQ(columna("cant_banco"), "1|2|2|1");
    EXPECT_EQ(columna("monto_banco"), "30000|100000|100000|70000");
    EXPECT_EQ(columna("cont_chq_tot"), "4|4|4|4");
    EXPECT_EQ(columna("acum_chq_tot"), "200000|200000|200000|200000");

    // Dates the wrong way round: nothing, and no totals to write.
    SeleccionFlujo alReves = marzo();
    std::swap(alReves.desde, alReves.hasta);
    BuscaFlujo(VerFlujo::Todos, alReves, {}, *puesto);
    EXPECT_EQ(lista(), "");
}

TEST_F(FlujoChequesTest, LoQueGuardaCadaSeleccion)
{
    struct Caso {
        const char* nombre;
        std::function<void(SeleccionFlujo&)> elige;
        const char* quedan;
    };
    const Caso casos[] = {
        {"the student by RUN", [](SeleccionFlujo& s) { s.alumno = "ANA"; s.rutAlumno = "33333333-3"; }, "2:A2"},
        {"a holder of 25 characters, by its first 20",
         [](SeleccionFlujo& s) { s.titular = QStringLiteral("MARÍA JOSÉ O'HIGGINS SOTO"); }, "5:A3"},
        {"a bank", [](SeleccionFlujo& s) { s.banco = "BANCO ESTADO"; }, "5:A3"},
        {"TODOS in capitals: every bank", [](SeleccionFlujo& s) { s.banco = "TODOS"; }, "1:A1 2:A1 2:A2 5:A3"},
        {"todos in other capitals is a bank's name", [](SeleccionFlujo& s) { s.banco = "todos"; }, ""},
        {"a course with its letter",
         [](SeleccionFlujo& s) { curso(s, "Educación General Básica", "1", "A", true); }, "1:A1 2:A1"},
        {"a grade of a teaching type", [](SeleccionFlujo& s) { curso(s, "Educación General Básica", "1", "", false); },
         "1:A1 2:A1"},
        {"another teaching type and a letter asks for a trailing blank",
         [](SeleccionFlujo& s) { curso(s, "Otra", "1", "A", true); }, ""},
        {"another teaching type without a letter: the grade alone", [](SeleccionFlujo& s) { curso(s, "Otra", "1", "", false); },
         "1:A1 2:A1"},
        {"an empty grade is grade 0", [](SeleccionFlujo& s) { curso(s, "Educación General Básica", "", "", false); }, ""},
        {"the course boxes outside Por Curso add nothing",
         [](SeleccionFlujo& s) { curso(s, "Educación General Básica", "", "", false); s.porCurso = false; },
         "1:A1 2:A1 2:A2 5:A3"},
        {"an all box ticked keeps every row",
         [](SeleccionFlujo& s) { s.alumno = "ANA"; s.rutAlumno = "33333333-3"; s.todosAlumnos = true; },
         "1:A1 2:A1 2:A2 5:A3"},
    };
    for (const Caso& c : casos) {
        SeleccionFlujo s = marzo();
        c.elige(s);
        BuscaFlujo(VerFlujo::Alumno, s, {}, *puesto);
        EXPECT_EQ(lista(), c.quedan) << c.nombre;
    }
    // The filter leaves the totals to the pass after it: they count what the selection kept.
    SeleccionFlujo s = marzo();
    s.alumno = "ANA";
    s.rutAlumno = "33333333-3";
    BuscaFlujo(VerFlujo::Alumno, s, {}, *puesto);
    EXPECT_EQ(columna("cont_chq_tot") + " " + columna("acum_chq_dia") + " " + columna("marca"), "1 50000 1");
}

// The bar: the fill's units (70 rows in steps of 2), 40 for the filled table but in "Todos", the
// totals' units (fewer than five groups: none), 50 at the end; never past 100.
TEST_F(FlujoChequesTest, ElAvanceDeUnaBusqueda)
{
    for (int i = 0; i < 66; ++i)
        agregaCheque(200 + i, "cart", QDate(2026, 3, 10), "A1");
    std::vector<int> valores;
    int valor = 0;
    const common::Avance avance{[&] { return valor; }, [&](int v) { valores.push_back(valor = v); }};
    BuscaFlujo(VerFlujo::Alumno, marzo(), avance, *puesto);
    EXPECT_EQ(valores, (std::vector<int>{35, 40, 50}));
    valores.clear();
    valor = 90;
    BuscaFlujo(VerFlujo::Todos, marzo(), avance, *puesto);
    EXPECT_EQ(valores, (std::vector<int>{100, 50}));
}

// Two workstations search at once: each lists its own rows.
TEST_F(FlujoChequesTest, CadaConexionTieneSuTabla)
{
    auto otro = db.openAnother();
    SeleccionFlujo abril = marzo();
    abril.desde = QDate(2026, 4, 1);
    abril.hasta = QDate(2026, 4, 30);
    std::thread a([&] {
        for (int i = 0; i < 5; ++i)
            BuscaFlujo(VerFlujo::Todos, marzo(), {}, *puesto);
    });
    std::thread b([&] {
        for (int i = 0; i < 5; ++i)
            BuscaFlujo(VerFlujo::Todos, abril, {}, *otro);
    });
    a.join();
    b.join();
    EXPECT_EQ(lista(), "1:A1 2:A1 2:A2 5:A3");
    EXPECT_EQ(lista(*otro), "3:A1");
    const platform::RecordSet grilla = LeeGrillaFlujo(*otro);
    ASSERT_EQ(grilla.recordCount(), 1);
    EXPECT_EQ(grilla.columnName(0), "Dia Cobro");
    EXPECT_EQ(grilla.columnName(8), "telefono");
}

// A failing statement ends the search with the error, for the window to show.
TEST_F(FlujoChequesTest, UnaSentenciaQueFallaTerminaLaBusqueda)
{
    test::FallaSentencia falla(*puesto, 1, [](const QString& sql) { return sql.startsWith(QLatin1String("UPDATE")); });
    EXPECT_THROW(BuscaFlujo(VerFlujo::Todos, marzo(), {}, *puesto), platform::DbError);
    EXPECT_TRUE(falla.fallo());
}

// The protest's road filters always, whatever the boxes, totals and marks: the flow's reports,
// printed from this table once the protest window closes, count each cheque once.
TEST_F(FlujoChequesTest, ElCaminoAlProtestoFiltraSiempre)
{
    SeleccionFlujo s = marzo();
    s.alumno = "ANA";
    s.rutAlumno = "33333333-3";
    s.todosAlumnos = true;
    EXPECT_TRUE(abre_protesto(s, *puesto));
    EXPECT_EQ(lista(), "2:A2");
    EXPECT_EQ(columna("marca") + " " + columna("cont_chq_tot"), "1 1");
    EXPECT_TRUE(abre_protesto(marzo(), *puesto));
    EXPECT_EQ(lista(), "1:A1 2:A1 2:A2 5:A3");
    EXPECT_EQ(columna("marca"), "1|1|0|1") << "the siblings' cheque counted once";
    s.rutAlumno = "44444444-4";
    EXPECT_FALSE(abre_protesto(s, *puesto));
}

}  // namespace
