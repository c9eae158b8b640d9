// The fee valuation of a guardian's new students for the bills, from rows as the one read gives
// them: sibling order, discounts with their roundings, scholarships, agreements, the campus code a
// student is valued under, the cut-off, and the family total.

#include "finance/bills/valoriza_alumnos.h"

#include <gtest/gtest.h>

using namespace kalmeo::finance;

namespace {

// Initialised by position, so the field order is part of the tests' data: {"1-9", "310", 3,
// 123456, "15", "7"} gives a sibling percentage of 15 and an agreement percentage of 7.
struct Alumno {
    const char* ci;
    const char* codEns;
    int grado;
    qint64 base;
    const char* hermanos = "0";
    const char* convenio = "0";
    const char* beca = "0";
    const char* mbeca = "0";
    const char* nacimiento = "2015-01-01";
    const char* colegio = "QRB001";
};

// The result is dereferenced unchecked, so the text must be one that deTexto can read.
Monto monto(const char* texto) { return *Monto::deTexto(QString::fromLatin1(texto)); }

// Builds a row that passes the cut-off unless a test changes it: enrolled on 28 February 2026,
// with 11-11-1111 as a withdrawal date that does not leave the student out. codConv defaults to
// "S", so the agreement percentage applies; tests about sibling discounts pass "N" to keep it out
// of the figures.
FilaValorizacion fila(const Alumno& a, std::optional<QString> codConv = QStringLiteral("S"))
{
    FilaValorizacion f;
    f.ciAlu = QString::fromLatin1(a.ci);
    f.fecMat = QDate(2026, 2, 28);
    f.fecRetiro = QDate(1111, 11, 11);
    f.codEns = QString::fromLatin1(a.codEns);
    // Level and grade run together, "310" and 3 giving "3103", the text looked for later in the
    // message about a student who could not be valued.
    f.curso = f.codEns + QString::number(a.grado);
    f.indBeca = QString::fromLatin1(a.beca);
    f.indMbeca = QString::fromLatin1(a.mbeca);
    f.indCup = QStringLiteral("1");
    f.nomAlu = QStringLiteral("NOMBRE ") + f.ciAlu;
    f.apePatAlu = QStringLiteral("PÉREZ");
    f.apeMatAlu = QStringLiteral("ROJAS");
    f.fecNac = QDate::fromString(QString::fromLatin1(a.nacimiento), Qt::ISODate);
    f.codConv = std::move(codConv);
    f.colegio = QString::fromLatin1(a.colegio);
    // Level 996 is filed under the campus code with "NQX" added, which sorts after the plain code:
    // "QRB001" becomes "QRB001NQX". The check keeps a code that has the ending already from
    // getting it twice.
    if (f.codEns == QLatin1String("996") && !f.colegio.endsWith(QLatin1String("NQX")))
        f.colegio += QStringLiteral("NQX");
    f.arancelBase = Monto(a.base);
    f.hermanos = monto(a.hermanos);
    f.convenio1 = monto(a.convenio);
    return f;
}

// The 3 is the month of the valuation, which puts the cut-off on 15 March of agno. A test with
// another year must move the enrolment dates too.
Valorizacion valoriza(const std::vector<FilaValorizacion>& filas, int agno = 2026,
                      const QString& colegio = QStringLiteral("QRB001"), int agnoRedondeo100 = 2005)
{
    return Valoriza(filas, {colegio, agno, 3}, ReglasValorizacion{agnoRedondeo100});
}

QStringList orden(const Valorizacion& v)
{
    QStringList ci;
    for (const AlumnoValorizado& a : v.alumnos)
        ci << a.ciAlu;
    return ci;
}

TEST(RedondeaDescuentoLetras, HalfUpToWholePesosThenDownToTheMultiple)
{
    // Two steps per case: 7346.92 becomes 7347 and then 7300, and 49.5 becomes 50 and stays 50,
    // while 49.49 becomes 49 and drops to 0.
    struct Caso {
        const char* x;
        int multiplo;
        qint64 esperado;
    } casos[] = {
        {"18518.4", 50, 18500}, {"7346.92", 50, 7300}, {"18650", 50, 18650}, {"18650", 100, 18600},
        {"49.5", 50, 50},       {"49.49", 50, 0},      {"0", 50, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RedondeaDescuentoLetras(monto(c.x), c.multiplo), c.esperado) << c.x << " / " << c.multiplo;
}

TEST(ValorizaAlumnos, TheWorkedFiguresOfPositionsOneAndTwo)
{
    // For the second student 15% of 123,456 is 18,518.4, taken as 18,500; the agreement is worked
    // on the remaining 104,956, where 7% is 7,346.92, taken as 7,300, and 97,656 is left. The
    // first pays no sibling discount, so his 7% is of the full fee: 8,641.92, taken as 8,600.
    const Valorizacion v = valoriza({fila({"1-9", "310", 3, 123456, "15", "7"}), fila({"2-7", "110", 8, 123456, "15", "7"})});
    ASSERT_EQ(orden(v), QStringList({"1-9", "2-7"}));
    const AlumnoValorizado& primero = v.alumnos[0];
    EXPECT_EQ(primero.hermano, 0);
    EXPECT_EQ(primero.convenio, 8600);
    EXPECT_EQ(primero.neto, Monto(114856));
    const AlumnoValorizado& segundo = v.alumnos[1];
    EXPECT_EQ(segundo.hermano, 18500);
    EXPECT_EQ(segundo.convenio, 7300);
    EXPECT_EQ(segundo.neto, Monto(97656));
    EXPECT_EQ(segundo.nombre, "PÉREZ ROJAS NOMBRE 2-7");
    EXPECT_TRUE(v.sinValorizar.isEmpty());
}

TEST(ValorizaAlumnos, TheYearOfTheSettingEndsDiscountsOnHundredsAndEveryOtherYearOnFifties)
{
    // 10% of 186,500 is 18,650, a multiple of 50 but not of 100, so it shows which rounding ran.
    // The setting names one year, not a starting point: 2006 with the setting at 2005 is back on
    // fifties.
    struct Caso {
        int agno;
        int agnoRedondeo100;
        qint64 hermano;
    } casos[] = {{2005, 2005, 18600}, {2006, 2005, 18650}, {2006, 2006, 18600}, {2005, 2030, 18650}};
    for (const Caso& c : casos) {
        std::vector<FilaValorizacion> filas{fila({"1-9", "310", 3, 200000}, QStringLiteral("N")),
                                            fila({"2-7", "110", 8, 186500, "10"}, QStringLiteral("N"))};
        // fila enrols in February 2026, which is after the cut-off of 2005 or 2006 and would leave
        // both students out.
        for (FilaValorizacion& f : filas)
            f.fecMat = QDate(c.agno, 2, 28);
        const Valorizacion v = valoriza(filas, c.agno, QStringLiteral("QRB001"), c.agnoRedondeo100);
        ASSERT_EQ(v.alumnos.size(), 2u) << c.agno;
        EXPECT_EQ(v.alumnos[1].hermano, c.hermano) << c.agno << " with the setting at " << c.agnoRedondeo100;
    }
}

TEST(ValorizaAlumnos, SiblingsGoByCampusCodeCourseDescendingBirthDateAndRun)
{
    // Read in another order; pre-kinder under its "NQX" code comes last, each sibling after the first
    // at the percentage of its own fee row.
    const Valorizacion v = valoriza({fila({"3-5", "996", 1, 100000, "20"}, QStringLiteral("N")),
                                     fila({"2-7", "110", 8, 150000, "10"}, QStringLiteral("N")),
                                     fila({"1-9", "310", 3, 200000, "5"}, QStringLiteral("N"))});
    // Grade 3 of level 310 goes before grade 8 of level 110. The 5% on the first student's row is
    // not used; the others take 10% of 150,000 and 20% of 100,000.
    ASSERT_EQ(orden(v), QStringList({"1-9", "2-7", "3-5"}));
    EXPECT_EQ(v.alumnos[0].hermano, 0);
    EXPECT_EQ(v.alumnos[1].hermano, 15000);
    EXPECT_EQ(v.alumnos[2].hermano, 20000);
    EXPECT_EQ(v.alumnos[2].colegio, "QRB001NQX");

    // Two of one course: the earlier birth date first, and it pays no sibling discount; the same
    // birth date goes by RUN.
    const Valorizacion mismoCurso = valoriza({fila({"5-1", "110", 4, 100000, "10", "0", "0", "0", "2016-05-01"}),
                                              fila({"4-3", "110", 4, 100000, "10", "0", "0", "0", "2016-05-01"}),
                                              fila({"6-K", "110", 4, 100000, "10", "0", "0", "0", "2015-03-01"})},
                                             2026);
    EXPECT_EQ(orden(mismoCurso), QStringList({"6-K", "4-3", "5-1"}));
    EXPECT_EQ(mismoCurso.alumnos[0].hermano, 0);
    EXPECT_EQ(mismoCurso.alumnos[1].hermano, 10000);
}

TEST(ValorizaAlumnos, ScholarshipsTakeNoDiscountButKeepTheirPlaceAmongTheSiblings)
{
    struct Caso {
        const char* beca;
        const char* mbeca;
        const char* netoPrimero;
    } casos[] = {
        {"0", "1", "52500.5"},  // half scholarship on an odd base fee: its half peso kept
        {"1", "0", "0"},
        {"1", "1", "0"},        // both flags: a full scholarship
        {"", "", "97651"},      // empty flags are not set: the agreement applies (105,001 less 7,350)
    };
    for (const Caso& c : casos) {
        // The first student has an agreement of 7% under code "S", so a net of exactly 52,500.5
        // shows that the half scholarship leaves the agreement out as well.
        const Valorizacion v = valoriza({fila({"1-9", "310", 3, 105001, "15", "7", c.beca, c.mbeca}),
                                         fila({"2-7", "110", 8, 100000, "15", "0"})});
        ASSERT_EQ(v.alumnos.size(), 2u);
        EXPECT_EQ(v.alumnos[0].neto, monto(c.netoPrimero)) << c.beca << "/" << c.mbeca;
        EXPECT_EQ(v.alumnos[0].hermano, 0);
        EXPECT_EQ(v.alumnos[1].hermano, 15000) << "the second is still a sibling";
    }
}

TEST(ValorizaAlumnos, AnAgreementIsAnyCodeButNInEitherCaseAndNullIsNone)
{
    // The optional tells a NULL column from an empty text: std::nullopt gives no agreement, while
    // an empty QString counts as a code and takes 7% of 123,456, rounded down to 8,600.
    struct Caso {
        std::optional<QString> codConv;
        qint64 convenio;
    } casos[] = {{QStringLiteral("n"), 0},
                 {QStringLiteral("N"), 0},
                 {std::nullopt, 0},
                 {QString(), 8600},
                 {QStringLiteral("c1"), 8600}};
    for (const Caso& c : casos) {
        const Valorizacion v = valoriza({fila({"1-9", "310", 3, 123456, "15", "7"}, c.codConv)});
        ASSERT_EQ(v.alumnos.size(), 1u);
        EXPECT_EQ(v.alumnos[0].convenio, c.convenio) << (c.codConv ? c.codConv->toStdString() : "NULL");
    }
}

TEST(ValorizaAlumnos, AStudentWithRowsUnderTwoCampusCodesIsValuedOnceUnderTheWindowsOrTheFirst)
{
    Alumno enB{"1-9", "310", 3, 100000};
    Alumno enC = enB;
    enC.base = 120000;
    enC.colegio = "QRC001";
    Alumno kinder{"3-5", "996", 1, 80000, "10"};
    Alumno kinderC = kinder;
    kinderC.base = 90000;
    kinderC.colegio = "QRC001";
    // The pre-kinder rows are held under "QRC001NQX" and "QRB001NQX", so the window's "QRC001" has
    // to match them as well for the base of 90,000 to be chosen.
    struct Caso {
        const char* colegio;
        Monto base;
        Monto baseKinder;
    } casos[] = {{"QRC001", Monto(120000), Monto(90000)},
                 {"QRB001", Monto(100000), Monto(80000)},
                 {"QRZ001", Monto(100000), Monto(80000)}};  // neither: the first code in code order
    for (const Caso& c : casos) {
        // The QRC001 rows are handed in before the QRB001 ones, so the fallback for "QRZ001"
        // cannot pass by simply taking the first row read.
        const Valorizacion v =
            valoriza({fila(enC, QStringLiteral("N")), fila(enB, QStringLiteral("N")), fila(kinderC, QStringLiteral("N")),
                      fila(kinder, QStringLiteral("N"))},
                     2026, QString::fromLatin1(c.colegio));
        ASSERT_EQ(orden(v), QStringList({"1-9", "3-5"})) << c.colegio;
        EXPECT_EQ(v.alumnos[0].base, c.base) << c.colegio;
        EXPECT_EQ(v.alumnos[1].base, c.baseKinder) << c.colegio;
        EXPECT_GT(v.alumnos[1].hermano, 0) << "the pre-kinder child is the second sibling";
    }
    // The eldest valued under another code than his younger sister's is still the eldest.
    const Valorizacion otroCodigo =
        valoriza({fila({"2-7", "110", 2, 80000, "10"}, QStringLiteral("N")), fila(enC, QStringLiteral("N"))});
    // Comparing whole codes would put 2-7 of QRB001 ahead of 1-9 of QRC001 and move the sibling
    // discount to the wrong child; here 2-7 takes 10% of 80,000.
    ASSERT_EQ(orden(otroCodigo), QStringList({"1-9", "2-7"}));
    EXPECT_EQ(otroCodigo.alumnos[0].colegio, "QRC001");
    EXPECT_EQ(otroCodigo.alumnos[1].hermano, 8000);
}

TEST(ValorizaAlumnos, TheCutOffIsTheFifteenthOfTheMonth)
{
    // The day itself counts for both dates: enrolled on the 15th is in, withdrawn on the 15th is
    // out. A missing date of either kind leaves the student out.
    struct Caso {
        std::optional<QDate> fecMat;
        std::optional<QDate> fecRetiro;
        bool valorado;
    } casos[] = {
        {QDate(2026, 3, 15), QDate(1111, 11, 11), true},
        {QDate(2026, 3, 16), QDate(1111, 11, 11), false},
        {QDate(2026, 2, 28), QDate(2026, 3, 15), false},
        {QDate(2026, 2, 28), QDate(2026, 3, 16), true},
        {std::nullopt, QDate(1111, 11, 11), false},
        {QDate(2026, 2, 28), std::nullopt, false},
    };
    for (const Caso& c : casos) {
        FilaValorizacion f = fila({"1-9", "310", 3, 100000});
        f.fecMat = c.fecMat;
        f.fecRetiro = c.fecRetiro;
        EXPECT_EQ(valoriza({f}).alumnos.size(), c.valorado ? 1u : 0u)
            << (c.fecMat ? c.fecMat->toString(Qt::ISODate).toStdString() : "NULL") << " "
            << (c.fecRetiro ? c.fecRetiro->toString(Qt::ISODate).toStdString() : "NULL");
    }
}

TEST(ValorizaAlumnos, AFeeRowWithoutAValueNamesTheStudentAndLeavesTheOthersPlaces)
{
    FilaValorizacion sinBase = fila({"1-9", "310", 3, 0});
    // fila fills the base in any case, so the missing value has to be made afterwards; the 0
    // passed above is discarded.
    sinBase.arancelBase.reset();
    // Grade 2 sorts after grade 8 of the same level, so this student stands third and needs the
    // percentage that is taken away here.
    FilaValorizacion sinPorcentaje = fila({"3-5", "110", 2, 90000});
    sinPorcentaje.hermanos.reset();
    const Valorizacion v = valoriza({sinBase, fila({"2-7", "110", 8, 100000, "10"}, QStringLiteral("N")), sinPorcentaje});
    ASSERT_EQ(orden(v), QStringList({"2-7"}));
    EXPECT_EQ(v.alumnos[0].hermano, 10000) << "still the second sibling";
    ASSERT_EQ(v.sinValorizar.size(), 2);
    EXPECT_TRUE(v.sinValorizar[0].startsWith("1-9 PÉREZ ROJAS NOMBRE 1-9")) << v.sinValorizar[0].toStdString();
    EXPECT_TRUE(v.sinValorizar[0].contains("3103")) << v.sinValorizar[0].toStdString();
    EXPECT_TRUE(v.sinValorizar[1].startsWith("3-5 ")) << v.sinValorizar[1].toStdString();
}

TEST(TotalFamiliarLetras, EachAdditionIsWholeAgainWithAHalfToTheEvenNeighbour)
{
    // The two halves go different ways because the even neighbour wins: 52,500.5 falls to 52,500
    // and 52,501.5 rises to 52,502.
    EXPECT_EQ(SumaFamiliarLetras(0, monto("52500.5")), 52500);
    EXPECT_EQ(SumaFamiliarLetras(52500, Monto(40000)), 92500);
    EXPECT_EQ(SumaFamiliarLetras(0, monto("52501.5")), 52502);

    // Only the coupon-book students count, the first two in order: 52,500.5 then 40,000.
    std::vector<AlumnoValorizado> alumnos(3);
    // An exact sum of 92,500.5 would also end at 92,500, so this list checks that the third
    // student's 70,000 stays out; the list of halves below is the one that checks the rounding at
    // each step.
    alumnos[0].neto = monto("52500.5");
    alumnos[0].indCup = 1;
    alumnos[1].neto = Monto(40000);
    alumnos[1].indCup = 1;
    alumnos[2].neto = Monto(70000);
    alumnos[2].indCup = 0;
    EXPECT_EQ(TotalFamiliarLetras(alumnos), 92500);
    // Added whole at every step: 0.5 + 0.5 + 0.5 is 0, 0, 0 (never 1.5 rounded at the end).
    std::vector<AlumnoValorizado> medios(3);
    // Rounding the exact sum once would give 2 instead of 0.
    for (AlumnoValorizado& a : medios) {
        a.neto = monto("0.5");
        a.indCup = 1;
    }
    EXPECT_EQ(TotalFamiliarLetras(medios), 0);
}

}  // namespace
