#include "finance/bills/formulario_letra.h"

#include "platform/cp1252.h"
#include "testkit/dorado.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// A bill of 1,500,000 pesos of 2014, bill 2 of 3, due 10 September, issued 5 March.
FilaLetra letraPesos()
{
    FilaLetra f;
    f.item = 1;
    f.folio = 1234;
    f.rutAceptante = QStringLiteral("12345678-5");
    f.nombreAceptante = QStringLiteral("JUAN PÉREZ SOTO");
    f.vencimiento = QDate(2014, 9, 10);
    f.agno = 2014;
    f.valor = 1500000;
    f.domicilio = QStringLiteral("LOS AROMOS 1234");
    f.comuna = QStringLiteral("ÑUÑOA");
    f.ciudad = QStringLiteral("SANTIAGO");
    f.rutAlumno = QStringLiteral("22222222-2");
    f.nombreAlumno = QStringLiteral("PEDRO PÉREZ ROJAS");
    f.rutApoderado = f.rutAceptante;
    f.nombreApoderado = f.nombreAceptante;
    f.x = 2;
    f.de = 3;
    f.folioInterno = 567;
    f.nMesIni = 7;
    f.nMesFin = 9;
    f.fechaEmision = QDate(2014, 3, 5);
    f.colegio = QStringLiteral("QRA001");
    f.clave = ClaveLetra(f.folio, f.folioInterno, f.agno, f.colegio);
    return f;
}

// A UF bill of 2016 with every long field: a 70-character name with "Ñ", a long address, the
// commune "San Pedro de Atacama" and an amount whose words are among the longest a bill can carry
// (54454,54 UF).
FilaLetra letraUFLarga()
{
    FilaLetra f = letraPesos();
    f.agno = 2016;
    f.vencimiento = QDate(2016, 9, 10);
    f.fechaEmision = QDate(2016, 12, 30);
    f.valor = 2007486766;
    f.nombreAceptante = QStringLiteral("MARÍA JOSÉ DE LOS ÁNGELES ÑANCUPIL ZUÑIGA DEL CARMEN VALENZUELA OSSESS");
    f.domicilio = QStringLiteral("PASAJE LOS CONQUISTADORES DEL DESIERTO DE ATACAMA 12345, VILLA LAS ESTRELLAS");
    f.comuna = QStringLiteral("San Pedro de Atacama");
    f.ciudad = QStringLiteral("El Loa");
    f.nombreAlumno = QStringLiteral("JOSÉ IGNACIO ÑANCUPIL VALENZUELA");
    f.folio = 98765;
    f.folioInterno = 4321;
    f.clave = ClaveLetra(f.folio, f.folioInterno, f.agno, f.colegio);
    return f;
}

// Form lines 2 to 23 of a block, as text, without their CR LF.
QStringList lineasDe(const QByteArray& bloque)
{
    QStringList lineas = platform::fromCp1252(bloque).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lineas.takeLast(), QString());  // the block ends with a line end
    return lineas;
}

// Form line n of the lines of lineasDe.
const QString& linea(const QStringList& lineas, int n)
{
    return lineas.at(n - 2);
}

}  // namespace

TEST(MontosLetra, PesoPatternsGroupThousandsAndTellZeroApart)
{
    struct Caso {
        qint64 pesos;
        const char* a;
        const char* b;
    } const casos[] = {
        {1500000, "1.500.000,-", "1.500.000,-"}, {0, ",-", "0,-"},          {999, "999,-", "999,-"},
        {1000, "1.000,-", "1.000,-"},            {2147483647, "2.147.483.647,-", "2.147.483.647,-"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(MontoPatronA(c.pesos), QString::fromUtf8(c.a)) << c.pesos;
        EXPECT_EQ(MontoPatronB(c.pesos), QString::fromUtf8(c.b)) << c.pesos;
    }
}

TEST(MontosLetra, UFFiguresAreCutToHundredthsAndReadOutWhole)
{
    const AjustesLetras a;
    struct Caso {
        qint64 pesos;
        const char* cifra;
        const char* palabras;
    } const casos[] = {
        // 1085,0295…: cut, not rounded up to ,03; hundredths below ten read "cero".
        {40000000, "UF 1085,02", "Un mil ochenta y cinco coma cero dos unidades de fomento"},
        {500000, "UF 13,56", "Trece coma cincuenta y seis unidades de fomento"},
        // An exact number of UF: no decimals read out, the figure keeps its two.
        {3686537, "UF 100,00", "Cien unidades de fomento"},
        // Ten hundredths are "diez", not "cero uno".
        {40552, "UF 1,10", "Un coma diez unidades de fomento"},
        {10000, "UF 0,27", "Cero coma veintisiete unidades de fomento"},
        // Past 32767 UF the whole part still reads in words.
        {2007486766, "UF 54454,54",
         "Cincuenta y cuatro mil cuatrocientos cincuenta y cuatro coma cincuenta y cuatro unidades de fomento"},
        {0, "UF 0,00", "Cero unidades de fomento"},
    };
    for (const Caso& c : casos) {
        const TextosMonto t = TextosMontoLetra(c.pesos, 2016, a);
        EXPECT_EQ(t.figuraA, QString::fromUtf8(c.cifra)) << c.pesos;
        EXPECT_EQ(t.figuraB, t.figuraA) << c.pesos;
        EXPECT_EQ(t.palabras, QString::fromUtf8(c.palabras)) << c.pesos;
    }
}

TEST(MontosLetra, TheYearChoosesPesosOrUFAsTheSettingsSay)
{
    AjustesLetras a;
    EXPECT_EQ(TextosMontoLetra(40000000, 2015, a).figuraA, QStringLiteral("40.000.000,-"));
    EXPECT_EQ(TextosMontoLetra(40000000, 2015, a).palabras, QStringLiteral("Cuarenta millones pesos"));
    EXPECT_EQ(TextosMontoLetra(40000000, 2016, a).figuraA, QStringLiteral("UF 1085,02"));
    a.ultimoAnnoPesos = 2016;
    a.valorUF = common::UF::DesdeDiezmilesimas(400000000);  // 40000
    EXPECT_EQ(TextosMontoLetra(40000000, 2016, a).figuraB, QStringLiteral("40.000.000,-"));
    EXPECT_EQ(TextosMontoLetra(40000000, 2017, a).figuraB, QStringLiteral("UF 1000,00"));
}

TEST(MontosLetra, TheKeyTextJoinsFolioInternalFolioYearAndCampus)
{
    EXPECT_EQ(ClaveLetra(1234, 567, 2014, QStringLiteral("QRA001")), QStringLiteral("1234-567:2014-QRA001"));
}

TEST(FormularioLetra, TheRunIsFramedByTheInitialiseAndPageLengthCommands)
{
    EXPECT_EQ(InicioCorridaLetras(), QByteArray::fromHex("1b401b43180d0d0a"));
    EXPECT_EQ(FinCorridaLetras(), QByteArray::fromHex("1b400d0a"));
}

TEST(FormularioLetra, APesosBillPutsEachFieldInItsColumn)
{
    const QByteArray bloque = BloqueLetra(letraPesos(), AjustesLetras());
    ASSERT_TRUE(bloque.startsWith("\x0f \r\n"));
    ASSERT_TRUE(bloque.endsWith("\r\n\x0c\r\n"));
    const QStringList l = lineasDe(bloque);
    ASSERT_EQ(l.size(), 22);  // form lines 2 to 23
    const auto blancos = [](int n) { return QString(n, u' '); };
    // Each line: blanks up to its first field, then its fields to the line's end, no trailing blanks.
    struct Linea {
        int linea, columna;
        QString texto;
    } const lineas[] = {
        {3, 92, "02 / 03" + blancos(37) + "10" + blancos(6) + "Septiembre" + blancos(6) + "2014"},
        {4, 17, "02 / 03"},
        {5, 93, "05" + blancos(7) + "Marzo     " + blancos(13) + "2014" + blancos(30) + "1.500.000,-"},
        {6, 20, "10 de Septiembre de 2014"},
        {7, 84, "10" + blancos(6) + "Septiembre" + blancos(6) + "2014"},
        {8, 16, "1.500.000,-"},
        {10, 19, "JUAN PÉREZ SOTO"},
        {12, 16, "LOS AROMOS 1234"},
        {13, 97, "Un millones quinientos mil pesos"},
        {14, 16, "SANTIAGO"},
        {16, 14, "12345678-5"},
        {17, 86, "JUAN PÉREZ SOTO"},
        {18, 14, "PEDRO PÉREZ ROJAS"},
        {19, 94, "LOS AROMOS 1234" + blancos(36) + "1234-567:2014-QRA001"},
        {20, 23, "05/03/2014"},
        {21, 91, "ÑUÑOA" + blancos(7 + 23) + "SANTIAGO" + blancos(19) + "12345678-5"},
    };
    for (const Linea& c : lineas)
        EXPECT_EQ(linea(l, c.linea), blancos(c.columna - 1) + c.texto) << "line " << c.linea;
    for (int n : {9, 11, 15, 22})
        EXPECT_EQ(linea(l, n), QString()) << n;
    EXPECT_EQ(linea(l, 23), QStringLiteral("\x0c"));
}

TEST(FormularioLetra, TheDueYearMovesWithTheUnpaddedLastMonth)
{
    FilaLetra f = letraPesos();
    f.nMesFin = 6;  // "Junio": four letters fewer than "Septiembre"
    const QStringList l = lineasDe(BloqueLetra(f, AjustesLetras()));
    EXPECT_EQ(linea(l, 3).mid(143), QStringLiteral("Junio      2014"));
    EXPECT_EQ(linea(l, 7).mid(91, 10), QStringLiteral("Septiembre"));
}

TEST(FormularioLetra, PesosAndUFBillsMatchTheirGoldenFiles)
{
    const AjustesLetras a;
    const QByteArray pesos = InicioCorridaLetras() + BloqueLetra(letraPesos(), a) + FinCorridaLetras();
    EXPECT_EQ(pesos, test::dorado(QStringLiteral("letras/pesos_2014.prn"), pesos));
    const QByteArray uf = InicioCorridaLetras() + BloqueLetra(letraUFLarga(), a) + FinCorridaLetras();
    EXPECT_EQ(uf, test::dorado(QStringLiteral("letras/uf_2016_campos_largos.prn"), uf));
}

TEST(FormularioLetra, LongFieldsWrapWithinTheirPlaceAndLoseNothing)
{
    const FilaLetra f = letraUFLarga();
    const QStringList l = lineasDe(BloqueLetra(f, AjustesLetras()));
    for (const QString& texto : l)
        EXPECT_LE(texto.size(), kAnchoFormularioLetra) << texto.toStdString();
    // The text of columns [desde, hasta] of form lines `lineas`, the pieces joined by one blank.
    const auto lugar = [&](std::initializer_list<int> lineas, int desde, int hasta) {
        QStringList partes;
        for (int n : lineas)
            partes << linea(l, n).mid(desde - 1, hasta - desde + 1).trimmed();
        partes.removeAll(QString());
        return partes.join(u' ');
    };
    // The stub's name wraps onto line 11 before the bill's columns; the bill's fits its line.
    EXPECT_EQ(lugar({10, 11}, 19, kFinTalonLetra), f.nombreAceptante);
    ASSERT_EQ(f.nombreAceptante.size(), 70);
    EXPECT_LE(linea(l, 10).size(), kFinTalonLetra);
    EXPECT_EQ(linea(l, 17).mid(85), f.nombreAceptante);
    EXPECT_EQ(lugar({12, 13}, 16, kFinTalonLetra), f.domicilio);
    // The words pass the form's edge on line 13 and go on below, in their columns.
    EXPECT_EQ(lugar({13, 14, 15, 16}, 97, kAnchoFormularioLetra), TextosMontoLetra(f.valor, f.agno, {}).palabras);
    EXPECT_FALSE(linea(l, 14).mid(96).trimmed().isEmpty());
    EXPECT_EQ(linea(l, 14).mid(15, 6), QStringLiteral("El Loa"));
    // The bill's address wraps before it reaches the key, which keeps to the form's edge.
    EXPECT_TRUE(linea(l, 19).endsWith(f.clave));
    EXPECT_EQ(lugar({19, 20}, 94, kAnchoFormularioLetra - static_cast<int>(f.clave.size()) - 2), f.domicilio);
    // "San Pedro de Atacama" whole, "Ciudad" still at column 126, the RUT after it.
    EXPECT_EQ(linea(l, 21).mid(90, 20), QStringLiteral("San Pedro de Atacama"));
    EXPECT_EQ(linea(l, 21).mid(110, 15), QString(15, u' '));
    EXPECT_EQ(linea(l, 21).mid(125), QStringLiteral("El Loa") + QString(19, u' ') + f.rutAceptante);
}

TEST(FormularioLetra, ACommuneTooLongForItsRoomWrapsOntoTheLineBelow)
{
    FilaLetra f = letraPesos();
    f.comuna = QStringLiteral("Comuna Imaginaria de Nombre Larguísimo Sin Fin");
    const QStringList l = lineasDe(BloqueLetra(f, AjustesLetras()));
    EXPECT_EQ(linea(l, 21).mid(90, 34).trimmed() + u' ' + linea(l, 22).mid(90).trimmed(), f.comuna);
    EXPECT_EQ(linea(l, 21).mid(125, 8), QStringLiteral("SANTIAGO"));
}

TEST(FormularioLetra, AFieldWithNoRoomLeftIsRefusedNotCut)
{
    FilaLetra f = letraPesos();
    f.domicilio = QString(200, u'X');
    try {
        BloqueLetra(f, AjustesLetras());
        FAIL() << "an address three lines long was placed";
    } catch (const LetraNoCabe& e) {
        EXPECT_EQ(e.campo(), QStringLiteral("Domicilio"));
    }
}

TEST(FormularioLetra, ControlCharactersAndDecomposedAccentsInAFieldPrintAsTheCleanField)
{
    // Sent as they are, a line break would push every line below it off the form, a tab would jump
    // to the printer's tab stop and an escape would start a printer command (ESC P: another pitch).
    struct Caso {
        QString FilaLetra::*campo;
        QString texto;
    } const casos[] = {
        {&FilaLetra::domicilio, QStringLiteral("LOS AROMOS\r\n1234")},
        {&FilaLetra::domicilio, QStringLiteral(" LOS  AROMOS\n1234 ")},
        {&FilaLetra::nombreAceptante, QStringLiteral("JUAN\tPÉREZ SOTO")},
        {&FilaLetra::nombreAceptante, QStringLiteral("JUAN \x1bPÉREZ SOTO")},
        {&FilaLetra::nombreAlumno, QStringLiteral("PEDRO PE\u0301REZ ROJAS")},
        {&FilaLetra::comuna, QStringLiteral("N\u0303UN\u0303OA")},
        {&FilaLetra::ciudad, QStringLiteral("SANTIAGO\x0c")},
        // Invisible marks a paste brings along.
        {&FilaLetra::nombreAceptante, QStringLiteral("\uFEFFJUAN PÉ\u00ADREZ\u200B SOTO")},
    };
    const QByteArray limpio = BloqueLetra(letraPesos(), AjustesLetras());
    for (const Caso& c : casos) {
        FilaLetra f = letraPesos();
        f.*c.campo = c.texto;
        EXPECT_EQ(BloqueLetra(f, AjustesLetras()), limpio) << c.texto.toStdString();
    }
}

TEST(FormularioLetra, ACharacterThePrinterCannotPrintIsRefusedNamingItsField)
{
    struct Caso {
        QString FilaLetra::*campo;
        QString texto;
        const char* nombre;
        const char* caracter;
    } const casos[] = {
        {&FilaLetra::nombreAlumno, QStringLiteral("ÖDÖN SZŐKE"), "Nombre Alumno", "U+0150"},
        {&FilaLetra::domicilio, QStringLiteral("LOS AROMOS 12 \U0001F3E0"), "Domicilio", "U+1F3E0"},
    };
    for (const Caso& c : casos) {
        FilaLetra f = letraPesos();
        f.*c.campo = c.texto;
        try {
            BloqueLetra(f, AjustesLetras());
            ADD_FAILURE() << c.nombre << " printed with a character the code page lacks";
        } catch (const LetraNoCabe& e) {
            EXPECT_EQ(e.campo(), QString::fromUtf8(c.nombre));
            EXPECT_TRUE(e.motivo().contains(QString::fromUtf8(c.caracter))) << e.motivo().toStdString();
        }
    }
}
