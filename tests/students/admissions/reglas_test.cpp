// The admission rules that need no database: the age rule, the state sentence, which steps open,
// the RUT entry, the phone prefixes and the applicant's row as the student panel holds it.

#include "students/admissions/alumno.h"
#include "students/admissions/ficha.h"
#include "students/admissions/inscripcion.h"
#include "students/admissions/proceso.h"
#include "students/admissions/resultados.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Checks the admission rules as plain functions, with fixed dates and values in place of a clock
// or a database. The tests are independent of each other and concentrate on both sides of each
// limit: the day before and after a cut-off, the result just inside and just outside a range. The
// later ones carry an applicant's row to panel data and back, and derive the result scale, the
// enrolment window and the form template from the campus code.
TEST(ReglasAdmision, TheAgeIsCountedAtThirtyJuneOfTheYear)
{
    // Born on 30-06-2023, a child is 3 for 2026; born one day later, 2. A child born after the
    // cut-off of the same year gets -1, so callers can meet a negative age and must not read it as
    // zero.
    struct Caso {
        QDate nacimiento;
        int anno;
        int edad;
    } casos[] = {
        {{2023, 6, 30}, 2026, 3}, {{2023, 7, 1}, 2026, 2}, {{2019, 6, 30}, 2025, 6},
        {{2019, 7, 1}, 2025, 5},  {{2025, 8, 1}, 2025, -1}, {{2020, 2, 29}, 2026, 6},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EdadAdmision(c.nacimiento, c.anno), c.edad) << c.nacimiento.toString().toStdString();
    // A year is added on the birthday itself: 9 on the day before, 10 on the day.
    EXPECT_EQ(EdadAl(QDate(2016, 12, 18), QDate(2026, 12, 17)), 9);  // birthday tomorrow
    EXPECT_EQ(EdadAl(QDate(2016, 12, 17), QDate(2026, 12, 17)), 10);
}

TEST(ReglasAdmision, TheStateSentenceNamesYearSituationAndTestTiming)
{
    // The current date is a parameter, so the day counts in the sentences do not depend on when
    // the test runs.
    const QDate hoy(2026, 5, 3);
    EXPECT_EQ(FraseEstado(std::nullopt, 2026, hoy), "El Alumno nunca ha postulado anteriormente");
    Postulacion p;
    // The application's year lies after the current 2026, which gives "esta postulando"; with
    // equal years the sentence below changes to "postuló".
    p.anno = 2027;
    // From 30 April to 3 May is 3 days, hence "hace  3 días". The two spaces before the number are
    // part of the expected text.
    p.horaEvaluacion = QDateTime(QDate(2026, 4, 30), QTime(9, 0), Qt::UTC);
    // Letters are matched by case here: "a" is uncertain, although the register's database query
    // counts it as accepted. An empty letter is uncertain as well.
    struct Caso {
        const char* letra;
        const char* situacion;
    } casos[] = {{"A", " y fue ACEPTADO"}, {"R", " y fue RECHAZADO"}, {"P", " y esta PENDIENTE"},
                 {"F", " y faltó a la Prueba"}, {"a", " y su resultado es Incierto"}, {"", " y su resultado es Incierto"}};
    for (const Caso& c : casos) {
        p.situacion = QString::fromLatin1(c.letra);
        EXPECT_EQ(FraseEstado(p, 2026, hoy), QStringLiteral("El alumno esta postulando para el 2027") +
                                                   QString::fromUtf8(c.situacion) +
                                                   QStringLiteral(". Dió la prueba hace  3 días."));
    }
    p.anno = 2026;
    p.situacion = QStringLiteral("A");
    // A test on the current day counts as still to come, with 0 days, whatever its hour.
    p.horaEvaluacion = QDateTime(hoy, QTime(15, 0), Qt::UTC);
    EXPECT_EQ(FraseEstado(p, 2026, hoy), "El alumno postuló para el 2026 y fue ACEPTADO. Dará la prueba en  0 días más");
    // 28 days are left in May after the 3rd, and 2 more in June make 30.
    p.horaEvaluacion = QDateTime(QDate(2026, 6, 2), QTime(15, 0), Qt::UTC);
    EXPECT_TRUE(FraseEstado(p, 2026, hoy).endsWith(". Dará la prueba en  30 días más"));
}

TEST(ReglasAdmision, EnrolmentIsOfferedForResultsFromTenToSeventy)
{
    Postulacion p;
    p.horaEvaluacion = QDateTime(QDate(2027, 1, 12), QTime(9, 0), Qt::UTC);
    p.fechaPostulacion = QStringLiteral("2026-10-06");
    // Both ends of the range belong to it: 10 and 70 open enrolment, 9 and 71 do not. The grade
    // step stays open for all five results, because it depends on the application date and not on
    // the result.
    for (const auto& [resultado, matricular] : {std::pair{9, false}, {10, true}, {70, true}, {71, false}, {85, false}}) {
        p.resultado = resultado;
        const Pasos pasos = PasosProceso(QStringLiteral("24333333-4"), p);
        EXPECT_TRUE(pasos.nota);
        EXPECT_EQ(pasos.matricular, matricular) << resultado;
    }
    // A result not yet entered is different from a low one, but closes enrolment just the same.
    p.resultado.reset();
    EXPECT_FALSE(PasosProceso(QStringLiteral("24333333-4"), p).matricular);
    // The all-zero date text stands for no application date, so the grade step closes although the
    // string is not empty.
    p.fechaPostulacion = QStringLiteral("0000-00-00");
    EXPECT_FALSE(PasosProceso(QStringLiteral("24333333-4"), p).nota);
    // Without a RUN even the application step is closed. The next line shows the opposite start: a
    // RUN with no application yet opens that step.
    const Pasos nada = PasosProceso(QString(), p);
    EXPECT_FALSE(nada.postulacion || nada.nota || nada.matricular);
    EXPECT_TRUE(PasosProceso(QStringLiteral("24333333-4"), std::nullopt).postulacion);
}

TEST(ReglasAdmision, TheRutEntrySplitsBeforeTheDashAndPadsOnlyOnEnter)
{
    // SeparaRut returns an optional, empty when there is no dash. The seven-digit body comes back
    // as typed, since padding belongs to RellenaCuerpoRut.
    EXPECT_EQ(SeparaRut("1234567-8")->cuerpo, "1234567");
    EXPECT_EQ(SeparaRut("1234567-8")->digito, "8");
    EXPECT_EQ(SeparaRut("12345678-K")->cuerpo, "12345678");
    EXPECT_EQ(SeparaRut(" 12345678-5 ")->digito, "5");
    EXPECT_FALSE(SeparaRut("12345678"));

    // Seven digits gain one leading zero and nine are left alone. Six are refused, while an empty
    // body is no error and simply changes nothing.
    EXPECT_EQ(RellenaCuerpoRut("1234567").texto, "01234567");
    EXPECT_EQ(RellenaCuerpoRut("123456789").texto, "123456789");
    EXPECT_EQ(RellenaCuerpoRut("123456").resultado, CuerpoRut::Invalido);
    EXPECT_EQ(RellenaCuerpoRut("").resultado, CuerpoRut::SinCambio);

    // The digit follows the modulo 11 rule with weights 2 to 7 from the right. For 12345678 the
    // sum is 138, the remainder 6, and 11 - 6 = 5. For 15222222 the sum is 67 and the remainder 1,
    // which gives 10, written K; a lowercase k is accepted too.
    EXPECT_TRUE(DigitoCorrecto("12345678", "5"));
    EXPECT_TRUE(DigitoCorrecto("1234567", "4"));
    EXPECT_TRUE(DigitoCorrecto("15222222", "k"));
    EXPECT_FALSE(DigitoCorrecto("1234 678", "5"));
    // An empty body would sum to 0, for which the rule yields the digit 0, so it has to be refused
    // explicitly.
    EXPECT_FALSE(DigitoCorrecto("", "0"));
    EXPECT_EQ(ArmaRut(" 15222222 ", "k"), "15222222-K");
}

TEST(ReglasAdmision, MobilesKeepTheirPrefixOrTheirLastEightDigits)
{
    // An absent prefijo means that the stored number began with neither known prefix. In that case
    // only the last eight digits are kept: 912345678 becomes 12345678, and 87654321 stays whole.
    struct Caso {
        const char* guardado;
        std::optional<QString> prefijo;
        const char* numero;
    } casos[] = {{"+56912345678", QStringLiteral("+569"), "12345678"},
                 {"0562123456", QStringLiteral("0562"), "123456"},
                 {"912345678", std::nullopt, "12345678"},
                 {"87654321", std::nullopt, "87654321"},
                 {"", std::nullopt, ""}};
    for (const Caso& c : casos) {
        const Telefono t = SeparaCelular(QString::fromLatin1(c.guardado));
        EXPECT_EQ(t.prefijo, c.prefijo) << c.guardado;
        EXPECT_EQ(t.numero, c.numero) << c.guardado;
    }
    // Outer blanks and the leading zero go, and a short number is not filled up: " 0123456" gives
    // the six digits 123456.
    EXPECT_EQ(NormalizaCelular("012345678"), "12345678");
    EXPECT_EQ(NormalizaCelular(" 0123456"), "123456");
}

TEST(ReglasAdmision, TheApplicantsRowGoesThroughTheStudentPanelAndBackWhole)
{
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new field has to be inserted at its own place here.
    const data::FilaAlumno fila{.ciAlu = QStringLiteral("24333333-4"),
                                .nombres = QStringLiteral("MATEO"),
                                .apellidoPaterno = QStringLiteral("ROJAS"),
                                .apellidoMaterno = QStringLiteral("SOTO"),
                                .nacimiento = QDate(2021, 4, 9),
                                .sexo = 1,
                                .extranjero = 1,
                                .direccion = QStringLiteral("LOS OLMOS 7"),
                                .fono = QStringLiteral("228501111"),
                                .email = QStringLiteral("mateo@correo.cl"),
                                .colegioProcedencia = QStringLiteral("JARDIN SOL"),
                                .enfermedades = QStringLiteral("ASMA"),
                                .tratamiento = QStringLiteral("INHALADOR"),
                                .alergias = QStringLiteral("NUECES"),
                                .contactoEmergencia = QStringLiteral("ANA SOTO"),
                                .fonoEmergencia = QStringLiteral("+56981112233"),
                                .codGeo = QStringLiteral("13201"),
                                .carneEscolar = -1,
                                .indigena = QStringLiteral("1"),
                                .religion = 0,
                                .embarazo = QStringLiteral("2"),
                                .dni = QStringLiteral("P123"),
                                .ciudadExt = QStringLiteral("7"),
                                .paisExt = QStringLiteral("AR")};

    // The panel holds codes as text. The values -1 and 0 are worth checking because a conversion
    // that treats them as "nothing chosen" would lose them.
    const DatosFichaAlumno d = DatosDeFila(fila);
    EXPECT_EQ(d.colegio, "JARDIN SOL");
    EXPECT_EQ(d.sexo, "1");
    EXPECT_EQ(d.extranjero, "1");
    EXPECT_EQ(d.carneEscolar, "-1");
    EXPECT_EQ(d.religion, "0");
    EXPECT_EQ(d.paisExt, "AR") << "the panel loads the country's cities by its code";

    // Starting from an empty row means that a compared field can only match if PonDatosEnFila
    // wrote it.
    data::FilaAlumno vuelta;
    PonDatosEnFila(d, vuelta);
    const auto texto = [](const data::FilaAlumno& f) {
        return QStringList{f.nombres, f.apellidoPaterno, f.apellidoMaterno, f.direccion, f.fono, f.email,
                           f.colegioProcedencia, f.enfermedades, f.tratamiento, f.alergias, f.contactoEmergencia,
                           f.fonoEmergencia, f.indigena, f.embarazo, f.dni};
    };
    EXPECT_EQ(texto(vuelta), texto(fila));
    EXPECT_EQ(vuelta.nacimiento, fila.nacimiento);
    EXPECT_EQ(std::vector({vuelta.sexo, vuelta.extranjero, vuelta.carneEscolar, vuelta.religion}),
              std::vector({fila.sexo, fila.extranjero, fila.carneEscolar, fila.religion}));
    EXPECT_TRUE(vuelta.ciAlu.isEmpty()) << "the RUN is the search's, not the panel's";

    // No sex chosen on screen is no code in the row.
    DatosFichaAlumno sinSexo = d;
    // vuelta still holds sex 1 from the first pass, so the 0 proves that an empty choice
    // overwrites the old code and does not leave it standing.
    sinSexo.sexo.clear();
    PonDatosEnFila(sinSexo, vuelta);
    EXPECT_EQ(vuelta.sexo, 0);
}

TEST(ReglasAdmision, CampusRulesComeFromTheCampusCode)
{
    // The scale, window and template are each looked up from the campus code alone, so no login or
    // configuration is needed here.
    EXPECT_EQ(escalaResultado("QRA001").digitos, 3);
    EXPECT_EQ(escalaResultado("QRK001").signo, "%");
    EXPECT_TRUE(escalaResultado("QRA001").exigeSetenta);
    EXPECT_EQ(escalaResultado("QRB001").maximo, 70);
    EXPECT_FALSE(escalaResultado("QRB001").exigeSetenta);
    EXPECT_EQ(ventanaMatricula("QRA001"), "Form_proc_Cursos_tol");
    EXPECT_EQ(ventanaMatricula("QRB001"), "Form_proc_Cursos");
    EXPECT_EQ(PlantillaFicha("QRK001"), "fichapos.rpt");
    EXPECT_EQ(PlantillaFicha("QRG001NQX"), "fichapos_subard.rpt");
    EXPECT_EQ(PlantillaFicha("QRB001"), "fichapos_sub.rpt");

    // On this scale 70 is the highest value accepted and 71 is refused. The check has two separate
    // outcomes: rechazo for a refusal and pregunta for a question to the user.
    const EscalaResultado setenta = escalaResultado("QRB001");
    EXPECT_TRUE(RevisaResultado("71", "A", setenta).rechazo);
    EXPECT_FALSE(RevisaResultado("70", "A", setenta).rechazo);
    // The question appears when result and state disagree around 40: accepted with 39, or rejected
    // with 40. Accepted with 40 passes without one.
    EXPECT_TRUE(RevisaResultado("39", "A", setenta).pregunta);
    EXPECT_FALSE(RevisaResultado("40", "A", setenta).pregunta);
    EXPECT_TRUE(RevisaResultado("40", "R", setenta).pregunta);
    EXPECT_TRUE(RevisaResultado("", "P", setenta).rechazo);
    // Result and state are both empty, and the message is about the state, so that is what the
    // user is told first.
    EXPECT_EQ(RevisaResultado("", "", setenta).rechazo->text, "Debe seleccionar Estado final alumno");
}

}  // namespace
}  // namespace kalmeo::students
