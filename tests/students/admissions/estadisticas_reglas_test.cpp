// The admission statistics' rules that need no database: the exam-date range and when a selection
// is complete, the projection's level figures, path, courses cell and authorised maximum, the
// course texts of the lists and the ranking's average cell.

#include "students/admissions/estadisticas.h"
#include "students/admissions/proyeccion.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Runs pure functions over tables of cases, each row pairing an input with the output it must
// give, so a new rule is usually pinned by adding a row. Date choices go through RangoFechas
// alone, and then inside a whole selection through RangoSeleccion, which gives nothing as soon as
// one choice is missing. The projection tests follow a headcount through rounding to courses,
// capacity and vacancies, and the path test checks which grade feeds which. The tests share no
// mutable state, so their order does not matter.
const QStringList kListaTresDias{QStringLiteral("Todas"), QStringLiteral("04-03-2024"), QStringLiteral("15-03-2024"),
                                 QStringLiteral("22-03-2024")};

// Builds a single-date search. elegida is the word Todas or a date written day first, as the list
// shows it, while the range comes out year first: 15-03-2024 with hasta clear gives 2024-03-15 at
// both ends.
SeleccionFechas unica(const QString& elegida, bool hasta, const QStringList& lista = kListaTresDias)
{
    SeleccionFechas s;
    s.busqueda = BusquedaFecha::Unica;
    s.listaUnica = lista;
    s.elegidaUnica = elegida;
    s.hastaEstaFecha = hasta;
    return s;
}

TEST(EstadisticasReglas, EachSearchGivesTheRangeOfItsRow)
{
    SeleccionFechas automatica;
    automatica.busqueda = BusquedaFecha::Automatica;
    automatica.del = QStringLiteral("15-03-2024");
    automatica.al = QStringLiteral("22-03-2024");
    // Copied after Del and Al are set, so Del is the one difference. The zero date is no real
    // calendar day, yet it must reach the range as the text 0000-00-00 and not be dropped or
    // replaced by the first listed date.
    SeleccionFechas cero = automatica;
    cero.del = QStringLiteral("0000-00-00");
    SeleccionFechas manual;
    manual.busqueda = BusquedaFecha::Manual;
    manual.desde = QDate(2024, 3, 1);
    manual.hasta = QDate(2024, 3, 31);
    struct Caso {
        const char* nombre;
        SeleccionFechas seleccion;
        RangoExamen rango;
    } casos[] = {
        {"Todas: earliest to latest listed", unica("Todas", false), {"2024-03-04", "2024-03-22"}},
        {"Todas ignores the box", unica("Todas", true), {"2024-03-04", "2024-03-22"}},
        {"a date, box ticked: first listed to it", unica("15-03-2024", true), {"2024-03-04", "2024-03-15"}},
        {"a date, box clear: that day", unica("15-03-2024", false), {"2024-03-15", "2024-03-15"}},
        {"automatic range", automatica, {"2024-03-15", "2024-03-22"}},
        {"the zero date picked in Del stands for itself", cero, {"0000-00-00", "2024-03-22"}},
        {"manual pickers", manual, {"2024-03-01", "2024-03-31"}},
    };
    for (const Caso& c : casos) {
        const auto r = RangoFechas(c.seleccion);
        // Stops the test before the next line reads the optional, which would be undefined if it
        // were empty. Later cases are then not run.
        ASSERT_TRUE(r.has_value()) << c.nombre;
        EXPECT_EQ(*r, c.rango) << c.nombre;
    }
}

TEST(EstadisticasReglas, ASelectionLackingAnyChoiceIsIncomplete)
{
    SeleccionEstadistica completa;
    completa.tipoEnsenanza = QStringLiteral("Enseñanza Básica");
    completa.anno = QStringLiteral("2024");
    completa.impresora = QStringLiteral("PDF");
    completa.fechas = unica(QStringLiteral("15-03-2024"), false);
    // Proves the baseline is accepted. Without this, the refusals below could come from a fault in
    // the baseline and not from the choice each case removes.
    ASSERT_TRUE(RangoSeleccion(completa).has_value());

    // Applies one change to a copy of the complete selection, so the cases stay independent and
    // each refusal has a single cause.
    auto sin = [&](auto cambio) {
        SeleccionEstadistica s = completa;
        cambio(s);
        return s;
    };
    struct Caso {
        const char* nombre;
        SeleccionEstadistica seleccion;
    } casos[] = {
        {"no teaching type", sin([](auto& s) { s.tipoEnsenanza.clear(); })},
        {"no year (a new teaching type clears it)", sin([](auto& s) { s.anno.clear(); })},
        {"no printer, also for the screen", sin([](auto& s) { s.impresora.clear(); })},
        {"no search", sin([](auto& s) { s.fechas.busqueda = BusquedaFecha::Ninguna; })},
        {"no single date picked", sin([](auto& s) { s.fechas.elegidaUnica.clear(); })},
        {"Todas with no date listed", sin([](auto& s) { s.fechas = unica("Todas", false, {"Todas"}); })},
        {"automatic range without Al", sin([](auto& s) {
             // The single date of the baseline is still filled in here. The refusal therefore also
             // shows that a choice left over from another search does not stand in for the missing
             // end of the range.
             s.fechas.busqueda = BusquedaFecha::Automatica;
             s.fechas.del = QStringLiteral("15-03-2024");
         })},
        {"automatic range without Del", sin([](auto& s) {
             s.fechas.busqueda = BusquedaFecha::Automatica;
             s.fechas.al = QStringLiteral("15-03-2024");
         })},
        {"manual range with one picker", sin([](auto& s) {
             s.fechas.busqueda = BusquedaFecha::Manual;
             // hasta keeps its default, a null QDate, which counts as not chosen.
             s.fechas.desde = QDate(2024, 3, 1);
         })},
    };
    for (const Caso& c : casos)
        EXPECT_FALSE(RangoSeleccion(c.seleccion).has_value()) << c.nombre;
}

TEST(EstadisticasReglas, TheSingleDateListLeavesOutTheZeroDateAndTheUndated)
{
    // The flag beside the dates separates two cases that both have an empty date list:
    // applications without a date still offer Todas, no applications offer nothing.
    EXPECT_EQ(ListaFechaUnica({{"0000-00-00", "04-03-2024", "15-03-2024"}, true}),
              (QStringList{"Todas", "04-03-2024", "15-03-2024"}));
    EXPECT_EQ(ListaFechaUnica({{}, true}), QStringList{"Todas"});  // every application undated
    EXPECT_TRUE(ListaFechaUnica({{}, false}).isEmpty());            // no application at all
}

TEST(ProyeccionReglas, ALevelsCoursesCapacityAndVacancies)
{
    struct Caso {
        // 31 boys and 30 girls at 30 a course make 61 / 30 = 2,033 courses. Any fraction opens
        // another course, so aprox is 3 and not the nearest number, 2; capacity is 3 * 30 = 90 and
        // vacancies 90 - 61 = 29. No students means no course and no capacity.
        int h, m, porCurso;
        const char* dec;
        int aprox, capacidad, vacantes;
    } casos[] = {
        {31, 30, 30, "2,033", 3, 90, 29},
        {30, 30, 30, "2", 2, 60, 0},
        {45, 45, 45, "2", 2, 90, 0},
        {1, 0, 16, "0,062", 1, 16, 15},  // 0,0625: the half goes to the even digit
        {0, 0, 30, "0", 0, 0, 0},
        {0, 3, 2, "1,5", 2, 4, 1},
    };
    for (const Caso& c : casos) {
        const ProyeccionNivel p = ProyectaNivel(c.h, c.m, c.porCurso);
        EXPECT_EQ(p.total, c.h + c.m);
        // The text has a decimal comma and no trailing zeros: 2000 thousandths show as 2, and 1500
        // as 1,5.
        EXPECT_EQ(p.dec(), QString::fromUtf8(c.dec)) << c.h + c.m << " at " << c.porCurso;
        EXPECT_EQ(p.aprox, c.aprox) << c.h + c.m << " at " << c.porCurso;
        EXPECT_EQ(p.capacidad, c.capacidad);
        EXPECT_EQ(p.vacantes, c.vacantes);
    }
    // The school row sums "Dec." exactly: 2,033 + 1,5.
    EXPECT_EQ(ProyeccionNivel::TextoMilesimas(ProyectaNivel(31, 30, 30).decMilesimas
                                              + ProyectaNivel(0, 3, 2).decMilesimas),
              QStringLiteral("3,533"));
}

TEST(ProyeccionReglas, TraecursosReadsTheNumberOfACoursesCell)
{
    // The number must open the text and ends at the first character that cannot belong to it, so
    // the mark of an edited cell is skipped, while E3 gives 0 because a letter comes first.
    struct Caso {
        const char* texto;
        int valor;
    } casos[] = {
        {"3  Editado", 3}, {"12  Editado", 12}, {"12", 12}, {"-5", -5}, {"", 0}, {"Editado", 0}, {"E3", 0},
        {"2,5", 2},  // the comma ends the number
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Traecursos(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

TEST(ProyeccionReglas, TheLevelPathFeedsGradeOneFromTheTypeBefore)
{
    // Each type holds its code, short name, order and last grade. The last grade matters to the
    // following type: EM's grade 1 is fed by grade 8 of 110, because EB ends there.
    const std::vector<TipoEnsenanzaNivel> tipos{
        {"996", "PK", 1, "1"}, {"010", "K", 2, "1"}, {"110", "EB", 3, "8"}, {"310", "EM", 4, "4"}};
    const auto eb = ArmaCambioNivel(tipos, QStringLiteral("EB"));
    ASSERT_TRUE(eb.has_value());
    EXPECT_EQ(eb->codEns, QStringLiteral("110"));
    // Checked before indexing up to 7. There is one step for each grade of the type, holding the
    // source type and grade and then the target type and grade.
    ASSERT_EQ(eb->pasos.size(), 8u);
    EXPECT_EQ(eb->pasos[0], (PasoNivel{"010", "1", "110", "1"}));
    EXPECT_EQ(eb->pasos[1], (PasoNivel{"110", "1", "110", "2"}));
    EXPECT_EQ(eb->pasos[7], (PasoNivel{"110", "7", "110", "8"}));

    const auto em = ArmaCambioNivel(tipos, QStringLiteral("EM"));
    ASSERT_TRUE(em.has_value());
    EXPECT_EQ(em->pasos[0], (PasoNivel{"110", "8", "310", "1"}));

    const auto pk = ArmaCambioNivel(tipos, QStringLiteral("PK"));  // the first type: no feeder
    ASSERT_TRUE(pk.has_value());
    ASSERT_EQ(pk->pasos.size(), 1u);
    EXPECT_EQ(pk->pasos[0], (PasoNivel{"", "0", "996", "1"}));

    // An unknown short name gives an empty result, so a caller must know the name is in the list
    // before dereferencing.
    EXPECT_FALSE(ArmaCambioNivel(tipos, QStringLiteral("XX")).has_value());
}

TEST(ProyeccionReglas, CapacDatReadsFourNumbers)
{
    struct Caso {
        const char* nombre;
        QStringList lineas;
        // Lines that are missing, empty or not numeric count as 0. Halves go to the even
        // neighbour, 2.5 to 2 and 3.5 to 4, and 40000 exceeds the 32767 a qint16 can hold, so it
        // becomes 0 instead of wrapping to a negative number.
        Capacidades esperado;
    } casos[] = {
        {"missing file", {}, {0, 0, 0, 0}},
        {"plain", {"20", "25", "400", "410"}, {20, 25, 400, 410}},
        {"trailing letters", {"12abc", "7", "", "3"}, {12, 7, 0, 3}},
        {"a half to the even number", {"2.5", "3.5", " 8 ", "x"}, {2, 4, 8, 0}},
        {"beyond 16 bits", {"40000", "1"}, {0, 1, 0, 0}},
    };
    for (const Caso& c : casos) {
        const Capacidades r = LeeCapacidades(c.lineas);
        EXPECT_EQ(r.hombresKinder, c.esperado.hombresKinder) << c.nombre;
        EXPECT_EQ(r.mujeresKinder, c.esperado.mujeresKinder) << c.nombre;
        EXPECT_EQ(r.hombresColegio, c.esperado.hombresColegio) << c.nombre;
        EXPECT_EQ(r.mujeresColegio, c.esperado.mujeresColegio) << c.nombre;
    }
    const Capacidades c{20, 25, 400, 410};
    // The short name is matched without regard to case. K takes the first pair and EM the second,
    // while PK has no authorised figures and gets zeros.
    EXPECT_EQ(AutorizadosPara(c, QStringLiteral("k")), (std::pair<qint16, qint16>{20, 25}));
    EXPECT_EQ(AutorizadosPara(c, QStringLiteral("EM")), (std::pair<qint16, qint16>{400, 410}));
    EXPECT_EQ(AutorizadosPara(c, QStringLiteral("PK")), (std::pair<qint16, qint16>{0, 0}));
}

TEST(ProyeccionReglas, CourseTextsOfTheLists)
{
    struct Caso {
        const char* codDes;
        const char* grado;
        const char* letra;
        // When set, the letter keeps its stored case, as in 2ºb EM; otherwise it is raised, as in
        // 5ºA EB. K, PK and PG replace the grade with their code, and the K and PG rows show their
        // letter raised even with the flag set.
        bool comoGuardada;
        const char* texto;
    } casos[] = {
        {"K", "1", "a", true, "KºA"},   {"EB", "1", "A", true, "1ºA EB"}, {"PK", "1", "a", false, "PKºA"},
        {"EB", "5", "a", false, "5ºA EB"}, {"EM", "2", "b", true, "2ºb EM"}, {"PG", "1", "c", true, "PGºC"},
        {"XY", "3", "d", false, "3ºD XY"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoCursoLista(QString::fromUtf8(c.codDes), QString::fromUtf8(c.grado), QString::fromUtf8(c.letra),
                                  c.comoGuardada),
                  QString::fromUtf8(c.texto));
}

TEST(RankingReglas, TheAverageCellIsCutNotRounded)
{
    struct Caso {
        // Digits past the second decimal are dropped, so 6.999 gives 6,99. A whole average is
        // padded to 6,00 but 5.5 stays 5,5, and a missing average shows dashes.
        std::optional<double> promedio;
        const char* celda;
    } casos[] = {
        {6.0, "6,00"}, {5.8333, "5,83"}, {6.999, "6,99"}, {5.5, "5,5"}, {std::nullopt, "---"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CeldaPromedioRanking(c.promedio), QString::fromUtf8(c.celda));
}

}  // namespace
}  // namespace kalmeo::students
