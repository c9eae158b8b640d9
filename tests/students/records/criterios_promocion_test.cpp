/*
 * Checks the promotion rules without a database: how a criterion's fields are coded as text, how
 * they select criteria, and how a student's marks lead to a result. CriterioParaExamen turns a
 * stored criterion into numbers and MedidasDePromedios turns subject averages into the student's
 * measures. ExaminaAlumno then takes the measures through the criteria in the order given. Grades
 * and averages travel as whole tenths, 45 for 4,5, so a comparison at the limit is exact.
 */
#include "students/records/criterios_promocion.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kalmeo::students {
namespace {

TEST(CriteriosPromocionCodec, StoredFormsReadBackAsWritten)
{
    // A basic-education criterion for levels 1 to 4: nineteen characters.
    NivelesCriterio n{"110", {}};
    for (char g = '1'; g <= '8'; ++g)
        n.niveles.push_back({QChar(g), g <= '4'});
    const QString niveles = CodificaNiveles(n);
    EXPECT_EQ(niveles, "1101121314150607080");
    EXPECT_EQ(niveles.size(), 19);
    // The first three characters are the type and the rest is read in pairs, so niveles[3] comes
    // from "41" and niveles[4] from "50".
    const NivelesCriterio leido = DecodificaNiveles(niveles);
    EXPECT_EQ(leido.codEns, "110");
    ASSERT_EQ(leido.niveles.size(), 8u);
    EXPECT_TRUE(leido.niveles[3].aplica);
    EXPECT_FALSE(leido.niveles[4].aplica);
    EXPECT_EQ(CodificaNiveles(leido), niveles);
    // A half pair at the end is dropped; a type without levels is its code alone.
    EXPECT_EQ(DecodificaNiveles("310112").niveles.size(), 1u);
    EXPECT_TRUE(DecodificaNiveles("996").niveles.empty());

    // The digits at the start are read and the rest is ignored, so both spellings of the
    // attendance give 85. Text without a leading digit gives no value, which differs from 0.
    // Writing back uses the form with the space.
    EXPECT_EQ(NumeroInicial("85 %"), 85);
    EXPECT_EQ(NumeroInicial("85%"), 85);
    EXPECT_EQ(NumeroInicial("100 %"), 100);
    EXPECT_EQ(NumeroInicial("01"), 1);
    EXPECT_EQ(NumeroInicial("%"), std::nullopt);
    EXPECT_EQ(CodificaAsistencia(85), "85 %");
    // The comma is required: "4.5" and "45" give no value instead of a guess.
    EXPECT_EQ(DecimasPromFin("4,5"), 45);
    EXPECT_EQ(DecimasPromFin("7,0"), 70);
    EXPECT_EQ(DecimasPromFin("4.5"), std::nullopt);
    EXPECT_EQ(DecimasPromFin("45"), std::nullopt);
    EXPECT_EQ(TextoPromFin(45), "4,5");
    // Here the separator is a point. A missing decimal counts as zero, so "6" gives 60, and
    // further decimals are cut, not rounded: "6.55" gives 65.
    EXPECT_EQ(DecimasDeDecimal("6.5"), 65);
    EXPECT_EQ(DecimasDeDecimal("6"), 60);
    EXPECT_EQ(DecimasDeDecimal("6.55"), 65);
    EXPECT_EQ(DecimasDeDecimal("0.0"), 0);
    EXPECT_EQ(DecimasDeDecimal("x"), std::nullopt);

    const LineaExcepcion mate{EtiquetaSubsector("3", "EB", "MATEMATICA"), "4,0"};
    EXPECT_EQ(mate.etiqueta, " 3-EB  MATEMATICA");
    EXPECT_EQ(CodificaExcepcion(mate), " 3-EB  MATEMATICA4,0");
    // Decoding splits off the last three characters as the grade, so the label must come back with
    // its leading space and both inner spaces.
    const LineaExcepcion vuelta = DecodificaExcepcion(CodificaExcepcion(mate));
    EXPECT_EQ(vuelta.etiqueta, mate.etiqueta);
    EXPECT_EQ(vuelta.nota, "4,0");
    EXPECT_FALSE(vuelta.ninguno());
    EXPECT_EQ(CodificaExcepcion(LineaNinguno()), " --- NINGUNO --- --");
    EXPECT_TRUE(DecodificaExcepcion(" --- NINGUNO --- --").ninguno());
    // The NINGUNO line splits like the others and leaves " --" where the grade would be. Ask
    // ninguno() before reading nota as a number.
    EXPECT_EQ(DecodificaExcepcion(" --- NINGUNO --- --").nota, " --");
    // A line stored with neither subject nor grade: a label, no grade.
    EXPECT_EQ(DecodificaExcepcion("x").etiqueta, "x");
    EXPECT_EQ(DecodificaExcepcion("x").nota, "");

    // A decree is its code followed by SI or NO. "SI" alone has no code in front, so it gives no
    // value.
    EXPECT_EQ(CodificaDecreto({"0511", true}), "0511SI");
    EXPECT_EQ(CodificaDecreto({"0083", false}), "0083NO");
    EXPECT_EQ(DecodificaDecreto("0511SI")->codigo, "0511");
    EXPECT_TRUE(DecodificaDecreto("0511SI")->aplica);
    EXPECT_FALSE(DecodificaDecreto("0083NO")->aplica);
    EXPECT_EQ(DecodificaDecreto("SI"), std::nullopt);
    // Codes are padded with zeros, to three digits for a criterion and two for an exception.
    EXPECT_EQ(CodigoCriterio(12), "012");
    EXPECT_EQ(CodigoExcepcion(3), "03");
}

TEST(CriteriosPromocionCodec, SelectionsByLevelExceptionAndDecree)
{
    // The type has to match and the grade has to have the flag 1: grade 4 is stored as "41" and
    // grade 5 as "50". The string "996" holds no pairs, so grade 1 finds nothing in it.
    EXPECT_TRUE(CriterioSelecciona("1101121314150607080", "110", "4"));
    EXPECT_FALSE(CriterioSelecciona("1101121314150607080", "110", "5"));
    EXPECT_FALSE(CriterioSelecciona("1101121314150607080", "310", "1"));
    EXPECT_FALSE(CriterioSelecciona("996", "996", "1"));

    // Exact containment: "%" and "_" are characters, not patterns.
    const std::vector<QString> lineas{" 3-EB  CIENCIAS 100%4,0", " 3-EB  ARTE_MUSICA4,0"};
    // The stored line has a leading space and a grade at its end that the searched label lacks, so
    // the label is looked for inside the line instead of being compared whole.
    EXPECT_TRUE(ExcepcionLista(lineas, "3-EB  CIENCIAS 100%"));
    EXPECT_FALSE(ExcepcionLista(lineas, "3-EB  CIENCIAS 1000"));
    EXPECT_TRUE(ExcepcionLista(lineas, "3-EB  ARTE_MUSICA"));
    EXPECT_FALSE(ExcepcionLista(lineas, "3-EB  ARTEXMUSICA"));

    std::vector<CriterioGuardado> criterios(3);
    criterios[0].nivelesCrit = "1101121314150607080";
    criterios[0].decretos = {"0083NO", "0511SI"};
    criterios[1].nivelesCrit = "31011213141";
    criterios[1].decretos = {"0112SI"};
    criterios[2].nivelesCrit = "1101021314150607080";
    criterios[2].decretos = {"0999SI"};
    // Grade 1 is "11" in the first criterion and "10" in the third, so only 0511 is found. Grade 2
    // is "21" in both, which adds 0999. 0083NO stays out because its mark is NO.
    EXPECT_EQ(DecretosDelCurso(criterios, "110", 1), QStringList{"0511"});
    EXPECT_EQ(DecretosDelCurso(criterios, "110", 2), (QStringList{"0511", "0999"}));
    EXPECT_TRUE(DecretosDelCurso(criterios, "110", 5).isEmpty());
    EXPECT_EQ(DecretosDelCurso(criterios, "310", 2), QStringList{"0112"});

    std::vector<CriterioGuardado> orden(4);
    orden[0] = {"001", "01", "4,0", "5,0", "NO", "85 %", "", "0", {}, {}};
    orden[1] = {"002", "01", "4,0", "4,0", "NO", "85 %", "", "0", {}, {}};
    orden[2] = {"003", "01", "4,0", "4,5", "NO", "85 %", "", "1", {}, {}};
    orden[3] = {"004", "01", "4,0", "4,5", "SI", "85 %", "", "0", {}, {}};
    // The automatic 004 goes first, then 003 with exceptions, then 002, which asks 4,0, ahead of
    // 001, which asks 5,0. The order matters because ExaminaAlumno gives the student the first
    // criterion that promotes.
    OrdenaCriterios(orden);
    EXPECT_EQ(orden[0].codCrit, "004");
    EXPECT_EQ(orden[1].codCrit, "003");
    EXPECT_EQ(orden[2].codCrit, "002");
    EXPECT_EQ(orden[3].codCrit, "001");
}

// notas is the highest number of failing subjects still accepted and promedio the least average in
// tenths; both limits are inclusive.
CriterioExamen general(const char* cod, int notas, int promedio, int asistencia = 85)
{
    return {cod, false, false, asistencia, notas, promedio, {}};
}
// notas and promedio stay 0: an automatic criterion promotes on attendance, as the case with
// average 30 shows.
CriterioExamen automatico(const char* cod, int asistencia) { return {cod, true, false, asistencia, 0, 0, {}}; }
CriterioExamen conExcepciones(const char* cod, int notas, int promedio, std::vector<QString> lineas)
{
    return {cod, false, true, 85, notas, promedio, std::move(lineas)};
}

TEST(ExaminaAlumno, FollowsTheCriteriaInTheirOrder)
{
    using R = ResultadoPromocion;
    // With MATEMATICA failing, criterion 001 claims the student and asks 5,0. An average of 52 is
    // promoted by it, while 48 is blocked, although 002 asks only 45. If the failing subject is
    // not listed, 001 is passed over and 002 promotes. A later exceptions criterion that does not
    // list the subject lifts the block, so 003 can promote.
    const std::vector<QString> lineasMate{" 3-EB  MATEMATICA4,0"};
    // medidas holds attendance, failing subjects, average in tenths and the labels of the failing
    // subjects. criterio is empty whenever the result is not Promovido, and repruebaNota is true
    // just for the cases with three failing subjects.
    struct Caso {
        const char* nombre;
        MedidasAlumno medidas;
        std::vector<CriterioExamen> criterios;
        R resultado;
        const char* criterio;
        bool repruebaNota;
    };
    // Three failing subjects repeat the year whatever the criterion. Attendance keeps its
    // fraction, so 84.5 does not reach 85. Among automatic criteria the later one still counts: 88
    // meets the 85 of 001 but not the 90 of 002, and the result is Reprobado.
    const Caso casos[] = {
        {"exactly 85 is enough", {85, 1, 50, {}}, {general("001", 1, 45)}, R::Promovido, "001", false},
        {"84.5 fails the attendance", {84.5, 1, 50, {}}, {general("001", 1, 45)}, R::Ninguno, "", false},
        {"average below the least", {90, 0, 44, {}}, {general("001", 1, 45)}, R::Ninguno, "", false},
        {"average equal to the least", {90, 0, 45, {}}, {general("001", 1, 45)}, R::Promovido, "001", false},
        {"no average at all", {90, 0, 0, {}}, {general("001", 1, 45)}, R::Ninguno, "", false},
        {"too many failing", {90, 2, 50, {}}, {general("001", 1, 45)}, R::Ninguno, "", false},
        {"three failing repeat", {90, 3, 50, {}}, {general("001", 1, 45)}, R::Reprobado, "", true},
        {"automatic, 90 and two failing", {90, 2, 30, {}}, {automatico("001", 85)}, R::Promovido, "001", false},
        {"automatic, 90 and three failing", {90, 3, 30, {}}, {automatico("001", 85)}, R::Reprobado, "", true},
        {"automatic, 80 and two failing", {80, 2, 30, {}}, {automatico("001", 85)}, R::Reprobado, "", false},
        {"automatic, 80 and three failing", {80, 3, 30, {}}, {automatico("001", 85)}, R::Reprobado, "", true},
        {"a met automatic does not end it", {88, 0, 60, {}}, {automatico("001", 85), automatico("002", 90)},
         R::Reprobado, "", false},
        {"exception listed, 5.2", {90, 1, 52, {"3-EB  MATEMATICA"}},
         {conExcepciones("001", 1, 50, lineasMate), general("002", 1, 45)}, R::Promovido, "001", false},
        {"exception listed, 4.8: blocked", {90, 1, 48, {"3-EB  MATEMATICA"}},
         {conExcepciones("001", 1, 50, lineasMate), general("002", 1, 45)}, R::Ninguno, "", false},
        {"exception not listed", {90, 1, 48, {"3-EB  LENGUAJE"}},
         {conExcepciones("001", 1, 50, lineasMate), general("002", 1, 45)}, R::Promovido, "002", false},
        {"another exceptions criterion unblocks", {90, 1, 48, {"3-EB  MATEMATICA"}},
         {conExcepciones("001", 1, 50, lineasMate), conExcepciones("002", 1, 60, {}), general("003", 1, 45)},
         R::Promovido, "003", false},
        {"no criteria", {90, 0, 60, {}}, {}, R::Ninguno, "", false},
    };
    for (const Caso& c : casos) {
        const ExamenAlumno e = ExaminaAlumno(c.medidas, c.criterios);
        EXPECT_EQ(e.resultado, c.resultado) << c.nombre;
        EXPECT_EQ(e.codCrit, c.criterio) << c.nombre;
        EXPECT_EQ(e.repruebaNota, c.repruebaNota) << c.nombre;
    }
}

TEST(ExaminaAlumno, ReadsTheStoredCriterion)
{
    CriterioGuardado g{"001", "01", "4,0", "4,5", "NO", "85%", "1101121314150607080", "0", {}, {}};
    CriterioExamen e = CriterioParaExamen(g);
    EXPECT_EQ(e.asistencia, 85);
    EXPECT_EQ(e.promedioMinimo, 45);
    EXPECT_FALSE(e.automatico);
    EXPECT_FALSE(e.excepciones);
    g.promAuto = "si";  // only "SI" exactly is automatic
    EXPECT_FALSE(CriterioParaExamen(g).automatico);
    g.promAuto = "SI";
    g.excCrit = "1";
    EXPECT_TRUE(CriterioParaExamen(g).automatico);
    EXPECT_TRUE(CriterioParaExamen(g).excepciones);
    // An empty least average has to throw. Read as 0 it would be a limit that any average reaches,
    // and students would be promoted by a broken criterion.
    g.promFin = "";
    try {
        CriterioParaExamen(g);
        ADD_FAILURE() << "an unreadable least average was taken";
    } catch (const std::invalid_argument& e) {
        // The message must carry the code of the criterion, since the caller may be converting a
        // whole list.
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("001"), -1);
    }
}

TEST(MedidasDePromedios, CountsAndAveragesAsTheReviewDoes)
{
    // nf is the final grade, which decides whether the subject fails, and pg is the grade that
    // enters the average. Both are in tenths, and nullopt stands for NULL.
    const auto fila = [](const char* sec, const char* asi, std::optional<int> nf, std::optional<int> pg,
                         bool eximido = false, const char* etiqueta = "3-EB  X") {
        return PromedioAlumno{sec, asi, nf, pg, eximido, QString::fromUtf8(etiqueta)};
    };
    // Failing final grades: 3.9 counts; 4.0, 0 and NULL do not; religion and orientation never.
    const std::vector<PromedioAlumno> filas{
        fila("0001", "1", 39, 39, false, "3-EB  LENGUAJE"),
        fila("0002", "2", 40, 40),
        fila("0003", "3", 0, 54),
        fila("0004", "4", std::nullopt, 55),
        fila("0013", "13", 30, 30, false, "3-EB  RELIGION"),
        fila("0007", "22", 30, 60),
        fila("22", "9", 30, 60),
        // An exempted subject: 0.0 kept, left out of the failing labels and the average.
        fila("0005", "5", 0, 0, true, "3-EB  INGLES"),
    };
    const MedidasAlumno m = MedidasDePromedios(filas, 90, false);
    EXPECT_EQ(m.reprobadas, 1);
    // (3.9 + 4.0 + 5.4 + 5.5) / 4 = 4.7
    EXPECT_EQ(m.promedio, 47);
    // RELIGION is among the labels although it is not in the count of failing subjects. The two
    // rows with code 22 are left out of both.
    EXPECT_EQ(m.etiquetasReprobadas, (QStringList{"3-EB  LENGUAJE", "3-EB  RELIGION"}));
    EXPECT_EQ(m.asistencia, 90);

    // 5.45 rounded and cut.
    const std::vector<PromedioAlumno> mitad{fila("0001", "1", 54, 54), fila("0002", "2", 55, 55)};
    // (54 + 55) / 2 is 54.5, which gives 55 when rounded and 54 when cut.
    EXPECT_EQ(MedidasDePromedios(mitad, 90, false).promedio, 55);
    EXPECT_EQ(MedidasDePromedios(mitad, 90, true).promedio, 54);
    // For 2004 the average is cut even with the flag off; in 2005 and 2026 the result follows the
    // flag.
    EXPECT_TRUE(PromedioSeCorta(2004, false));
    EXPECT_FALSE(PromedioSeCorta(2005, false));
    EXPECT_TRUE(PromedioSeCorta(2026, true));
    // Without subjects the average is 0 and nothing is divided by zero. ExaminaAlumno then finds
    // it below the least average.
    EXPECT_EQ(MedidasDePromedios({}, 90, false).promedio, 0);

    // The flag rounds the attendance, and 84.5 becomes 85. That is enough to meet a criterion of
    // 85 which 84.5 itself fails.
    EXPECT_EQ(AsistenciaPromocion(85, false), 85);
    EXPECT_EQ(AsistenciaPromocion(84.5, true), 85);
    EXPECT_EQ(AsistenciaPromocion(84.5, false), 84.5);
    EXPECT_EQ(AsistenciaPromocion(90, true), 90);
    // The codes are compared as numbers and either argument may hold the excluded one: "0013" is
    // 13 and "022" is 22, whereas "130" merely begins with 13.
    EXPECT_TRUE(SubsectorExcluido("0013", "1"));
    EXPECT_TRUE(SubsectorExcluido("1", "022"));
    EXPECT_FALSE(SubsectorExcluido("0012", "130"));
}

}  // namespace
}  // namespace kalmeo::students
