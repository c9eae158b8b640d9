// The contract label engine without a database: number forms, clause 3 under each profile, the
// resolvers and the literal replacement.

#include "finance/contracts/contrato_etiquetas.h"

#include <gtest/gtest.h>

namespace kalmeo::finance {
namespace {

// 36865.37 pesos per UF, held as an integer count of ten-thousandths. The UF amounts expected in
// the tests below are worked out from this rate.
const common::UF kUF = common::UF::DesdeDiezmilesimas(368653700);

// The quotient reaches the conversion as numerator and denominator, and rounding happens once, at
// the fifth decimal. 400000/10 is 40000 pesos, 1.085029 UF, which rounds up to 1,08503. The whole
// year is 10,85029, not ten times the rounded instalment (10,85030), so neither figure can be
// derived from the other's text.
TEST(ContratoEtiquetas, FormasDeLosMontos)
{
    // 400000 pesos over 10 months; the year's 400000; nothing.
    EXPECT_EQ(FormatoCincoDecimales(CienMilesimasUF({400000, 10}, kUF), 1), QStringLiteral("1,08503"));
    EXPECT_EQ(TextoCincoDecimales(CienMilesimasUF({400000, 10}, kUF)), QStringLiteral("1.08503"));
    EXPECT_EQ(FormatoCincoDecimales(CienMilesimasUF({400000, 1}, kUF), 2), QStringLiteral("10,85029"));
    // The last argument is the least number of integer digits, so with 2 a zero amount still shows
    // two zeros before the comma.
    EXPECT_EQ(FormatoCincoDecimales(CienMilesimasUF({0, 1}, kUF), 2), QStringLiteral("00,00000"));
    EXPECT_EQ(FormatoMiles(125000), QStringLiteral("125.000"));
    EXPECT_EQ(FormatoMiles(1234567890), QStringLiteral("1.234.567.890"));
    // Zero gives an empty text, not "0". A caller that must print a zero has to supply it itself,
    // as the year total in pesos and the notice letter do further down.
    EXPECT_EQ(FormatoMiles(0), QString());
    EXPECT_EQ(FechaContrato(QDate(2026, 3, 5)), QStringLiteral("05 de marzo de 2026"));
    // The number is padded to four digits but not limited to them: 42 becomes 0042, while 12345
    // keeps its five digits.
    EXPECT_EQ(NumeroObligacion(42, 2027), QStringLiteral("N° DE OBLIGACIÓN:  0042 - 2027"));
    EXPECT_EQ(NumeroObligacion(12345, 2027), QStringLiteral("N° DE OBLIGACIÓN:  12345 - 2027"));
}

TEST(ContratoEtiquetas, ReemplazoLiteralSensibleAMayusculasYEnCadaAparicion)
{
    // Two kinds of label stay in the text as written: [SIN_VALOR], which is listed but has no
    // value, and [C], which is not listed at all.
    const QStringList etiquetas{QStringLiteral("[A]"), QStringLiteral("[B]"), QStringLiteral("[SIN_VALOR]")};
    // The value of [B] is made of regular expression and back-reference characters. They must come
    // out untouched, which would fail if the replacement went through a pattern engine.
    QHash<QString, QString> valores{{QStringLiteral("[A]"), QStringLiteral("uno")},
                                    {QStringLiteral("[B]"), QStringLiteral("$1 \\1 .*")}};
    EXPECT_EQ(AplicaEtiquetas(QStringLiteral("[A]-[a]-[A][B] [SIN_VALOR] [C]"), etiquetas, valores),
              QStringLiteral("uno-[a]-uno$1 \\1 .* [SIN_VALOR] [C]"));
}

TEST(ContratoEtiquetas, UnValorPuestoNoSeVuelveALeer)
{
    // One pass over the template: what a value brings in is never taken for a label, whatever the
    // order of the labels; where two labels begin at one place the first of the list wins.
    struct Caso {
        const char* plantilla;
        // A vector and not a map, because the order of the labels decides which one wins when two
        // match at the same place.
        std::vector<EtiquetaValor> etiquetas;
        const char* esperado;
    };
    // In "[A][A]" each label brings in two more, so the result has four and the pass ends;
    // rescanning the output would never finish. In "[AB]" the listed "[A" matches first and leaves
    // "B]" behind, so a label that is a prefix of another has to come after it. [rut] and
    // [rut_sociedad] don't clash, because the closing bracket is part of the label.
    const Caso casos[] = {
        {"Entre [NOM_APODERADO] y [NOM_COL]",
         {{"[NOM_APODERADO]", "ANA [NOM_COL]"}, {"[NOM_COL]", "Fundación Brisa"}},
         "Entre ANA [NOM_COL] y Fundación Brisa"},
        {"Domicilio [DIRCOM_APO], [FEC_ACTUAL], opción [OPCIONPAGO]",
         {{"[DIRCOM_APO]", "CASA [OPCIONPAGO] [FEC_ACTUAL]"}, {"[FEC_ACTUAL]", "17 de diciembre de 2026"},
          {"[OPCIONPAGO]", "\"A\""}},
         "Domicilio CASA [OPCIONPAGO] [FEC_ACTUAL], 17 de diciembre de 2026, opción \"A\""},
        // A later label's value naming an earlier one stays too.
        {"[B] [A]", {{"[A]", "uno"}, {"[B]", "[A]"}}, "[A] uno"},
        {"[A][A]", {{"[A]", "[A][A]"}}, "[A][A][A][A]"},
        // A value that, with the text after it, would spell a label.
        {"[A]COL]", {{"[A]", "[NOM_"}, {"[NOM_COL]", "x"}}, "[NOM_COL]"},
        {"[rut] [rut_sociedad]", {{"[rut]", "1"}, {"[rut_sociedad]", "2"}}, "1 2"},
        {"[AB]", {{"[A", "x"}, {"[AB]", "y"}}, "xB]"},
        {"", {{"[A]", "x"}}, ""},
        {"sin etiquetas", {}, "sin etiquetas"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LlenaEtiquetas(QString::fromUtf8(c.plantilla), c.etiquetas), QString::fromUtf8(c.esperado)) << c.plantilla;

    // The hash has no order of its own, so the list passed with it sets the order of the labels.
    // The [B] brought in by [A] stays, and only the [B] of the template becomes "dos".
    QHash<QString, QString> valores{{QStringLiteral("[A]"), QStringLiteral("[B]")}, {QStringLiteral("[B]"), QStringLiteral("dos")}};
    EXPECT_EQ(AplicaEtiquetas(QStringLiteral("[A] [B]"), {QStringLiteral("[A]"), QStringLiteral("[B]")}, valores),
              QStringLiteral("[B] dos"));
}

// The profile picks the rule and the payment option picks the branch within it. The text returned
// can still hold labels such as [TOTALCUOTAS]; since filling is a single pass that doesn't reread
// values, the clause has to be part of the template before the labels are filled.
TEST(ContratoEtiquetas, Clausula3SegunPerfilYOpcion)
{
    const AjustesContrato ajustes;
    // Longer than either cut tested here, 201 characters for option B, while the 100 of the other
    // text fall short of both cuts and must survive whole.
    const QString larga = QString(250, QLatin1Char('x'));
    const QString corta = QString(100, QLatin1Char('y'));
    const PerfilContrato ver = PerfilVer();

    const QString b = Clausula3(larga, QStringLiteral("B"), ver, ajustes);
    // The full stop right after 201 characters pins the cut from both sides: one character more or
    // less of the 250 would break the match.
    EXPECT_TRUE(b.startsWith(QString(201, QLatin1Char('x')) + QStringLiteral(".\nInasistencias a clases")));
    EXPECT_FALSE(b.contains(QStringLiteral("[TOTALCUOTAS]")));
    EXPECT_TRUE(b.endsWith(QStringLiteral("correo electrónico.") + QString(10, QLatin1Char('\n'))));
    EXPECT_TRUE(b.contains(QStringLiteral("anualidad 2026 (el que")));
    // Under this profile anything tried other than B takes the instalment wording, including the
    // blank line of underscores and the lower-case letter.
    for (const char* opcion : {"A", "C", " C ", "c", "_____"}) {
        const QString c = Clausula3(corta, QString::fromLatin1(opcion), ver, ajustes);
        EXPECT_TRUE(c.startsWith(corta + QStringLiteral(" en  [TOTALCUOTAS]  cuotas  iguales  de  aproximadamente \n"
                                                         "UF [VALORCUOTA], con vencimiento los días 10 de cada mes.\n")))
            << opcion;
    }
    AjustesContrato otroAnno;
    otroAnno.annoTextos = QStringLiteral("2031");
    EXPECT_TRUE(Clausula3(corta, QStringLiteral("B"), ver, otroAnno).contains(QStringLiteral("escolaridad 2031 definida")));

    const PerfilContrato uno = PerfilImprimirUno();
    // For option C the first 155 of these 200 characters are kept and the payment table sentence
    // is joined on with no space between. Spaces around the C are ignored but case is not: "c"
    // leaves the clause as it came, just as B does.
    const QString c200 = QString(200, QLatin1Char('z'));
    const QString tabla = QString(155, QLatin1Char('z')) + QStringLiteral("segun tabla de pago adjunta.");
    EXPECT_EQ(Clausula3(c200, QStringLiteral("C"), uno, ajustes), tabla);
    EXPECT_EQ(Clausula3(c200, QStringLiteral(" C "), uno, ajustes), tabla);
    EXPECT_EQ(Clausula3(c200, QStringLiteral("c"), uno, ajustes), c200);
    EXPECT_EQ(Clausula3(c200, QStringLiteral("B"), uno, ajustes), c200);
    EXPECT_EQ(Clausula3(corta, QStringLiteral("C"), uno, ajustes), corta + QStringLiteral("segun tabla de pago adjunta."));

    // A campus variant brings its own sentences through the same engine.
    PerfilContrato propia = PerfilVer();
    // The rule and the function are set together: the rule selects the function, which receives
    // the clause first and the payment option second.
    propia.clausula3 = ReglaClausula3::Propia;
    propia.clausula3Propia = [](const QString& c, const QString& t) { return c + QStringLiteral(" cuotas ") + t; };
    EXPECT_EQ(Clausula3(QStringLiteral("x"), QStringLiteral("A"), propia, ajustes), QStringLiteral("x cuotas A"));
}

// The option keeps its surrounding spaces, so the tests can tell where it is trimmed and where it
// passes through as stored. The instalment is kept as an undivided quotient, so each profile
// rounds it in its own way.
DatosContrato datosDePrueba()
{
    DatosContrato d;
    d.rutApo = QStringLiteral("12345678-5");
    d.nombreApoderado = QStringLiteral("ANA MARÍA PÉREZ SOTO");
    d.direccionApoderado = QStringLiteral("LOS AROMOS 123");
    d.nombreSostenedor = QStringLiteral("Fundación Brisa");
    d.direccionColegio = QStringLiteral("Av. Central 1");
    d.fechaServidor = QDate(2026, 3, 5);
    d.tpago = QStringLiteral(" C ");
    d.valorCuota = Cociente{400000, 10};
    d.totalAgno = 400000;
    d.totalCuotas = 10;
    return d;
}

// The full catalogue matters for the data row as well as for the texts, because row fields are
// filled only when their label is asked for.
const QStringList kDiez{"[CI_APO]",      "[DIRCOM_APO]",  "[DIRCOM_COL]", "[FEC_ACTUAL]", "[NOM_APODERADO]",
                        "[NOM_COL]",     "[OPCIONPAGO]",  "[TOTALAGNO]",  "[TOTALCUOTAS]", "[VALORCUOTA]"};

TEST(ContratoEtiquetas, ValoresEnUFYEnPesosConSuFilaDeDatos)
{
    const AjustesContrato ajustes;
    struct Caso {
        const char* nombre;
        PerfilContrato perfil;
        QHash<QString, QString> textos;
        // The instalment as the data row holds it, in a plainer form than the printed text: a
        // decimal point instead of a comma in UF (1.08503), and no thousands separator in pesos
        // (40000 against 40.000).
        QString valorCuota;
    };
    const Caso casos[] = {
        {"Ver",
         PerfilVer(),
         {{"[VALORCUOTA]", "1,08503"}, {"[TOTALAGNO]", "10,85029"}, {"[TOTALCUOTAS]", "10"}, {"[OPCIONPAGO]", "\" C \""}},
         "1.08503"},
        {"Imprimir Uno",
         PerfilImprimirUno(),
         {{"[VALORCUOTA]", "40.000"}, {"[TOTALAGNO]", "400.000"}, {"[TOTALCUOTAS]", "10"}, {"[OPCIONPAGO]", " C "}},
         "40000"},
    };
    for (const Caso& c : casos) {
        const ValoresContrato v = ResuelveEtiquetasContrato(datosDePrueba(), kDiez, c.perfil, ajustes);
        for (auto it = c.textos.begin(); it != c.textos.end(); ++it)
            EXPECT_EQ(v.valores.value(it.key()), it.value()) << c.nombre << " " << qPrintable(it.key());
        EXPECT_EQ(v.valores.value("[FEC_ACTUAL]"), QStringLiteral("05 de marzo de 2026"));
        EXPECT_EQ(v.nombreColegio, QStringLiteral("Fundación Brisa"));
        EXPECT_EQ(v.fila.valorCuota, c.valorCuota) << c.nombre;
        // Despite its name, this field of the row holds the year's amount, 400000; the number of
        // instalments, 10, is in numCuotas.
        EXPECT_EQ(v.fila.totalCuotas, 400000);
        EXPECT_EQ(v.fila.numCuotas, 10);
        // The row stores the option as it came, even under the profile whose printed text puts it
        // in quotes.
        EXPECT_EQ(v.fila.opcionPago, QStringLiteral(" C "));
    }

    // Without fee details: "0" for the instalment, zeros for the year, and the row's zeros.
    DatosContrato vacio = datosDePrueba();
    // An instalment that is absent, not one of zero pesos. It prints as a bare "0", while the
    // year's zero still goes through the UF format and prints as 00,00000.
    vacio.valorCuota.reset();
    vacio.totalAgno = 0;
    vacio.totalCuotas = 0;
    vacio.direccionApoderado.clear();
    const ValoresContrato v = ResuelveEtiquetasContrato(vacio, kDiez, PerfilVer(), ajustes);
    EXPECT_EQ(v.valores.value("[VALORCUOTA]"), QStringLiteral("0"));
    EXPECT_EQ(v.valores.value("[TOTALAGNO]"), QStringLiteral("00,00000"));
    EXPECT_EQ(v.valores.value("[TOTALCUOTAS]"), QStringLiteral("0"));
    EXPECT_EQ(v.valores.value("[DIRCOM_APO]"), QStringLiteral("0"));
    EXPECT_EQ(v.fila.valorCuota, QStringLiteral("0"));
    const ValoresContrato p = ResuelveEtiquetasContrato(vacio, kDiez, PerfilImprimirUno(), ajustes);
    EXPECT_EQ(p.valores.value("[TOTALAGNO]"), QStringLiteral("0"));

    // Only the labels of the catalogue get values; an unknown one gets none.
    const ValoresContrato solo =
        ResuelveEtiquetasContrato(datosDePrueba(), {QStringLiteral("[CI_APO]"), QStringLiteral("[OTRA]")}, PerfilVer(), ajustes);
    EXPECT_EQ(solo.valores.size(), 1);
    // With neither the date nor the instalment labels in the catalogue, the row keeps its
    // defaults: no date and zero instalments.
    EXPECT_FALSE(solo.fila.fechaContrato.has_value());
    EXPECT_EQ(solo.fila.numCuotas, 0);
}

TEST(ContratoEtiquetas, BloqueDeAlumnosRellenaOCortaElNombre)
{
    // One name is longer than the 60-character column and the other shorter, and the second
    // student's code, 999, has no course name.
    const std::vector<AlumnoContrato> alumnos{{"1-9", QString(70, QLatin1Char('N')), "110", 3},
                                              {"2-7", QStringLiteral("LUCÍA ROJAS"), "999", 1}};
    // This profile pads names to 60 but doesn't cut them, so the 70 letters push the rest of the
    // line along. The course texts are taken from the list by position, and an empty one leaves
    // nothing after the colon.
    const QString ver = BloqueAlumnos(alumnos, {QStringLiteral("3º  Básico"), QString()}, QStringLiteral("2026"), PerfilVer());
    EXPECT_EQ(ver, QStringLiteral("\r\n\r\nNombre: ") + QString(70, QLatin1Char('N')) + QStringLiteral(" Curso 2026 : 3º  Básico\r\n")
                       + QStringLiteral("Nombre: ") + QStringLiteral("LUCÍA ROJAS").leftJustified(60)
                       + QStringLiteral(" Curso 2026 : \r\n"));
    // Here the course list is empty and the course is built from each student's own data: 110 with
    // 3 gives "3º  Básico", while 999 with 1 keeps only the grade and its two spaces. The name is
    // cut to exactly 60.
    const QString uno = BloqueAlumnos(alumnos, {}, QStringLiteral("2026"), PerfilImprimirUno());
    EXPECT_TRUE(uno.contains(QStringLiteral("Nombre: ") + QString(60, QLatin1Char('N')) + QStringLiteral(" Curso 2026 : 3º  Básico\r\n")));
    EXPECT_TRUE(uno.contains(QStringLiteral(" Curso 2026 : 1º  \r\n")));
}

TEST(ContratoEtiquetas, CartasDeAviso)
{
    EXPECT_EQ(BloqueCartaAviso({QStringLiteral("ANA"), QStringLiteral("LUIS")}, 1250000, 10),
              QStringLiteral("      Cantidad de Alumnos:  2,  (informado a la fecha)\r\n\r\n"
                             "      Nombre Alumno 1:  ANA\r\n"
                             "      Nombre Alumno 2:  LUIS\r\n"
                             "\r\n"
                             "      Valor Contrato: $1.250.000, A pagar hasta en 10 cuotas.\r\n"));
    // With no students the count line and the names disappear, but the blank line and the amount
    // remain, with the zero written out.
    EXPECT_EQ(BloqueCartaAviso({}, 0, 0), QStringLiteral("\r\n      Valor Contrato: $0, A pagar hasta en 0 cuotas.\r\n"));
    EXPECT_EQ(BloqueCartaAvisoSMC00({}), QString());

    DatosCarta d;
    d.rutApo = QStringLiteral("12345678-5");
    d.nombres = QStringLiteral("ANA");
    d.apellido1 = QStringLiteral("PÉREZ");
    d.nombreColegio = QStringLiteral("Colegio Brisa");
    d.fechaServidor = QDate(2026, 12, 1);
    // Each entry pairs a source with a label. A known label whose data is not set, like [MATAPO],
    // gets "0"; an unknown one, like [OTRA], gets no entry even under a valid source.
    const auto v = ResuelveEtiquetasCarta(d, {{"apoderados", "[NOMAPO]"},
                                              {"apoderados", "[MATAPO]"},
                                              {"apoderados", "[RUTAPO]"},
                                              {"apoderados", "[OTRA]"},
                                              {"establecimientos", "[COLEGIO]"},
                                              {"fechagen", "[HOY]"}});
    EXPECT_EQ(v.value("[MATAPO]"), QStringLiteral("0"));
    EXPECT_EQ(v.value("[RUTAPO]"), QStringLiteral("12345678-5"));
    EXPECT_EQ(v.value("[COLEGIO]"), QStringLiteral("Colegio Brisa"));
    EXPECT_EQ(v.value("[HOY]"), QStringLiteral("01 de diciembre de 2026"));
    // Checked with contains because value() returns an empty string for a missing key too, which
    // would hide the difference between no entry and an empty one.
    EXPECT_FALSE(v.contains("[OTRA]"));
}

}  // namespace
}  // namespace kalmeo::finance
