#include "finance/cashdesk/academias.h"

#include "common/ini.h"
#include "common/migraciones.h"
#include "finance/cashdesk/academias_fixture.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/cashdesk/devoluciones.h"
#include "finance/cashdesk/ntcr_ventana.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/notas_credito.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database_trace.h"
#include "platform/text_file.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/full_disk.h"
#include "testkit/xlsx_lectura.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::AcademiasTest;

namespace {

QByteArray goldenAcademias(const QString& nombre)
{
    // An absent golden file comes back as a readable text, so the comparison that follows fails
    // with the file's name in its output.
    QFile f(kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/academias/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        return "falta el archivo " + nombre.toUtf8();
    return f.readAll();
}

QByteArray leeAcademias(const QString& ruta)
{
    // Raw bytes, so the comparisons cover line ends and code page as well as the words.
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(AcademiasReglas, CourseTexts)
{
    struct Caso {
        const char* abrev;
        const char* codEns;
        int grado;
        QString curso;
    };
    // The grade appears for levels 110 and 310, while 010 and 410 give the abbreviation alone. The
    // closing blank belongs to the text in the four cases.
    for (const Caso& c : {Caso{"EB", "110", 5, QStringLiteral("EB 5º ")}, Caso{"EM", "310", 3, QStringLiteral("EM 3º ")},
                          Caso{"PK", "010", 1, QStringLiteral("PK ")}, Caso{"EM", "410", 2, QStringLiteral("EM ")}})
        EXPECT_EQ(TextoCursoAcademia(c.abrev, c.codEns, c.grado), c.curso) << c.codEns;
}

TEST(AcademiasReglas, TheWorkshopGlossSplitAtCurso)
{
    struct Caso {
        QString glosa, alumno, curso;
    };
    // The student's part ends two characters before "Curso", so ten blanks shrink to eight and "AB
    // Curso" leaves "A". With fewer than two characters in front there is no split and the whole
    // gloss is the student. The search minds capitals, as "SIN CURSO" shows, and the course is cut
    // at 100 characters.
    const Caso casos[] = {
        // The run's own form: the name, ten blanks, "Curso: ".
        {QStringLiteral("PEÑA SOTO ANA          Curso: EB 5º "), QStringLiteral("PEÑA SOTO ANA        "),
         QStringLiteral("Curso: EB 5º ")},
        {QStringLiteral("Curso: EB"), QStringLiteral("Curso: EB"), QString()},     // "Curso" at the start
        {QStringLiteral("XCurso: EB"), QStringLiteral("XCurso: EB"), QString()},   // at the second character
        {QStringLiteral("SIN CURSO"), QStringLiteral("SIN CURSO"), QString()},
        {QStringLiteral("AB Curso ") + QString(120, QLatin1Char('x')), QStringLiteral("A"),
         (QStringLiteral("Curso ") + QString(120, QLatin1Char('x'))).left(100)},
    };
    for (const Caso& c : casos) {
        const GlosaTaller g = DivideGlosaTaller(c.glosa);
        EXPECT_EQ(g.alumno, c.alumno) << c.glosa.toStdString();
        EXPECT_EQ(g.curso, c.curso) << c.glosa.toStdString();
    }
}

TEST(AcademiasReglas, CampusAndEndDateChooseTheReportsCompany)
{
    struct Caso {
        const char* campus;
        QDate fin;
        std::optional<QString> base;
    };
    // For QRC001 the end date decides: up to 30 June 2018 its receipts are read from one company
    // and from 1 July from another. QRA001 keeps its company on both sides of that date, and a
    // campus outside the table has none.
    const Caso casos[] = {
        {"QRC001", QDate(2018, 6, 30), QStringLiteral("CELDRA")},
        {"QRC001", QDate(2018, 7, 1), QStringLiteral("CORPORACIONVQ")},
        {"QRB001", QDate(2018, 7, 1), QStringLiteral("CORPORACIONVQ")},
        {"QRH001", QDate(2017, 1, 1), QStringLiteral("BRISAL")},
        {"QRD001", QDate(2026, 1, 1), QStringLiteral("CORPORACIONVQ")},
        {"QRA001", QDate(2017, 1, 1), QStringLiteral("TOLVENA")},
        {"QRA001", QDate(2026, 1, 1), QStringLiteral("TOLVENA")},
        {"QRF001", QDate(2026, 1, 1), QStringLiteral("PERNAL")},
        {"QRK001", QDate(2026, 1, 1), QStringLiteral("QUENAL")},
        {"QRZ001", QDate(2026, 1, 1), std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BaseInformeTalleres(c.campus, c.fin), c.base) << c.campus << " " << c.fin.toString().toStdString();

    // A payment code that is not known, or an empty one, gives an empty name and no error.
    EXPECT_EQ(NombreCondicionPago("101"), "CONTADO");
    EXPECT_EQ(NombreCondicionPago("109"), "UPAGO");
    EXPECT_EQ(NombreCondicionPago("103"), "");
    EXPECT_EQ(NombreCondicionPago(""), "");
}

TEST(AcademiasReglas, FolioProposalsAndTypedFirstFolios)
{
    // The proposal is the larger of the last folio plus one and the setting: 17000 gives 17975
    // because 17001 is below it, 17975 gives 17976, and with no last folio the setting itself is
    // proposed.
    EXPECT_EQ(FolioPropuestoAcademias(17000, 17975), 17975);
    EXPECT_EQ(FolioPropuestoAcademias(17975, 17975), 17976);
    EXPECT_EQ(FolioPropuestoAcademias(20000, 17975), 20001);
    EXPECT_EQ(FolioPropuestoAcademias(std::nullopt, 17975), 17975);
    struct Caso {
        const char* texto;
        std::optional<qint64> folio;
    };
    // Blanks around the number are accepted; zero, a sign, a decimal point, letters and an empty
    // text give no folio.
    for (const Caso& c : {Caso{"500", 500}, Caso{" 17975 ", 17975}, Caso{"0", std::nullopt}, Caso{"-3", std::nullopt},
                          Caso{"12.5", std::nullopt}, Caso{"abc", std::nullopt}, Caso{"", std::nullopt}})
        EXPECT_EQ(LeeFolioAcademias(c.texto), c.folio) << c.texto;
}

// Folio 500 gives the plain receipt and any other folio the awkward one, so the two lines of the
// golden file differ in more than their number.
data::BoletaAcademia boletaGolden(qint64 folio)
{
    data::BoletaAcademia b;
    b.folio = folio;
    b.fechaPago = QDate(2026, 4, 15);
    b.vencimiento = QDate(2026, 4, 30);
    if (folio == 500) {
        b.rutApo = QStringLiteral("12345678-5");
        b.apoderado = QStringLiteral("PEÑA ROJAS JUAN");
        b.alumno = QStringLiteral("PEÑA SOTO MARÍA JOSÉ");
        b.curso = QStringLiteral("EB 5º ");
        b.deuda = QStringLiteral("12345678 - BÁSQUETBOL 5º A 8º BÁSICO - RECREATIVO");
        b.email = QStringLiteral("juan@correo.cl");
        b.dirApo = QStringLiteral("LOS AROMOS 123");
        b.comuna = QStringLiteral("ÑUÑOA");
        b.monto = Pesos(25000);
    } else {
        b.rutApo = QStringLiteral("09876543-2");
        // The semicolon is also the separator of the import file; written as it stands it would
        // add a field, which the count of 152 per line would show.
        b.apoderado = QStringLiteral("LEON DIAZ; ANA MARIA");
        b.alumno = QStringLiteral("DIAZ LEON PEDRO");
        b.curso = QStringLiteral("EM ");
        b.deuda = QStringLiteral("20111222 - FÚTBOL");
        b.email = QStringLiteral("ana@correo.cl");
        // A line break inside the address would split the receipt's line in two and raise the nine
        // lines expected of the file.
        b.dirApo = QStringLiteral("AV. SUR 45 \r\nDEPTO 3");
        b.comuna = QStringLiteral("MAIPÚ");
        b.monto = Pesos(130000);
    }
    return b;
}

TEST(AcademiasImportacion, TwoReceiptsAsTheGoldenFile)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("imp.txt");
    QStringList lineas{CabeceraDocumentoVenta()};
    const QString b2 = QStringLiteral("DERECHO MATRICULA AÑO ESCOLAR 2017");
    lineas << LineasBoletaAcademia(boletaGolden(500), 2026, b2) << LineasBoletaAcademia(boletaGolden(501), 2026, b2);
    // The header and four lines for each of the two receipts.
    ASSERT_EQ(lineas.size(), 9);
    EXPECT_EQ(lineas[0].count(u';'), 152);
    // Header and data lines hold the same 152 semicolons but close differently: the header ends
    // with its last name, a data line with the separator.
    EXPECT_FALSE(lineas[0].endsWith(u';'));
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        EXPECT_EQ(lineas[i].count(u';'), 152);
        EXPECT_TRUE(lineas[i].endsWith(u';'));
    }
    platform::writeTextFile(ruta, lineas);
    // Compared after writeTextFile has written it, so the accents and line ends of the real file
    // are checked, not just the lines in memory.
    EXPECT_EQ(leeAcademias(ruta), goldenAcademias("importacion_dos.txt"));
}

TEST(AcademiasArchivos, TheWorkshopWindowsFileProcedures)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("cobranza.txt");
    EXPECT_TRUE(Crear_Archivo_Cobranza(ruta));
    EXPECT_EQ(leeAcademias(ruta), goldenAcademias("archivo_nuevo.txt"));
    EXPECT_TRUE(AgregarRegistroCobranza(QStringLiteral("VIEJA"), ruta));
    EXPECT_TRUE(Crear_Archivo_Cobranza(ruta));  // an existing file is emptied
    EXPECT_EQ(leeAcademias(ruta), goldenAcademias("archivo_nuevo.txt"));
    EXPECT_TRUE(AgregarRegistroCobranza(QStringLiteral("PRIMERA;LÍNEA"), ruta));
    EXPECT_TRUE(AgregarRegistroCobranza(QStringLiteral("SEGUNDA Ñ"), ruta));
    EXPECT_EQ(leeAcademias(ruta), goldenAcademias("archivo_dos_lineas.txt"));

    // The folder does not exist, so both procedures must throw, and the start of origen() tells
    // which of them failed.
    const QString mala = carpeta.filePath("no/existe.txt");
    try {
        // ADD_FAILURE on the next line is reached when nothing is thrown; the macro does not
        // throw, so the catch below cannot hide it.
        Crear_Archivo_Cobranza(mala);
        ADD_FAILURE() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.origen().startsWith("CrearArchBCI->")) << e.origen().toStdString();
    }
    try {
        AgregarRegistroCobranza("x", mala);
        ADD_FAILURE() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.origen().startsWith("AgregarRegistroArchivoGeneracion->")) << e.origen().toStdString();
    }
}

// --- The run on a campus with the stand-in ---

class CorridaAcademiasTest : public AcademiasTest {
protected:
    // Prepares and runs in one call, as the window would, with the print date fixed at 15 April
    // 2026. hasta also picks the selection rule, since 2 April 2025 has one of its own. confirmado
    // is needed when a run not yet booked is still in the work table, or the answer is Confirmar.
    ResultadoAcademias corre(const QString& folio, QDate hasta = QDate(2026, 4, 30), bool confirmado = false)
    {
        const PreparacionAcademias p = PreparaAcademias(*almacen, caja, cn);
        EXPECT_FALSE(p.rechazo) << p.rechazo->text.toStdString();
        PedidoAcademias pedido;
        pedido.desde = QDate(2025, 1, 1);
        pedido.hasta = hasta;
        pedido.impresion = QDate(2026, 4, 15);
        pedido.textoFolio = folio;
        pedido.reemplazoConfirmado = confirmado;
        return CorreAcademias(pedido, p, *almacen, caja, cn);
    }
    // Gives the work table as "folio:inscription:amount" in folio order. The column id_academia
    // holds the inscription's id and not the academy's: "500:20:25000" is inscription 20.
    QString trabajo()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio, ':', id_academia, ':', monto) ORDER BY folio) FROM "
                     "temp_boletas_academia");
    }
    // The BASQUETBOL fee of 22333444-5 (guardian 12345678-5) added at the desk, as the cashier types it.
    Folio agregaTaller()
    {
        // Goes through the same call as the cashier's window, so the fee gets its concept code
        // there; a second call for the same student adds a second fee, aca1 after aca0.
        PedidoCargoCaja p;
        p.clase = ClaseCargoCaja::Academia;
        p.runApo = "12345678-5";
        p.runAlu = "22333444-5";
        p.agno = 2026;
        // The dot separates thousands: this is 25,000.
        p.monto = "25.000";
        p.taller = "BASQUETBOL";
        p.tipoTaller = "ACADEMIA";
        p.tipoCliente = "ALUMNO";
        const ResultadoCargoCaja c = AgregaCargoCaja(p, cn);
        EXPECT_TRUE(c.agregado) << c.mensaje.text.toStdString();
        return c.folioDtll;
    }
    // That fee paid at the desk under the physical folio given.
    ResultadoLibro pagaTaller(Folio detalle, const QString& folio)
    {
        // Builds the receipt as the desk does: read the student's fees, mark the wanted one, take
        // the total of what is then marked and pay exactly that amount in one form of payment. The
        // date, 5 April, comes before the annulments of 6 April in the tests below.
        LibroBoleta l;
        l.textoFolio = folio;
        l.fecha = QDate(2026, 4, 5);
        l.formaPago1 = 0;
        l.runApo = "12345678-5";
        l.runAlu = "22333444-5";
        l.colegio = "QRB001";
        l.agno = 2026;
        l.filas = DetallesAlumno(l.runAlu, 2026, l.colegio, cn);
        l.seleccion = SeleccionCaja::De(l.filas);
        // The fee is looked up by its internal folio because the marking works on the position in
        // the list, not on the folio.
        for (size_t i = 0; i < l.filas.size(); ++i)
            if (l.filas[i].folio == detalle)
                MarcaDetalles(l.seleccion, int(i));
        // Computed from the selection and not fixed at 25,000, so the amount paid agrees with the
        // receipt even when more than one fee is marked.
        l.aPagar = CalculaTotales(l.filas, l.seleccion).aPagar;
        l.textoMonto1 = l.aPagar.texto();
        return AgregaAlLibro(l, PerfilReciboTol(), *almacen, caja, cn);
    }
};

TEST_F(CorridaAcademiasTest, SelectsOneReceiptPerUnpaidInscriptionOfTheSeasonAndWritesTheFile)
{
    familia("12345678-5", "22333444-5");
    // The payment for this guardian is entered below as "9876543-2"; the run must match it to
    // "09876543-2" and leave the stored payment corrected to that form.
    familia("09876543-2", "23444555-6", "310", 3);  // the gateway gives this guardian's RUT with nine characters
    familia("11111111-1", "24555666-7");
    familia("13131313-3", "25666777-8");
    inscripcion(20, "22333444-5", 1);
    inscripcion(10, "23444555-6", 2);
    inscripcion(30, "24555666-7", 1, 2026, 130000);  // booked already
    inscripcion(959, "25666777-8", 1);               // left out by the setting
    inscripcion(40, "25666777-8", 3, 2025);          // another season
    pago("12345678-5", "22333444 - BÁSQUETBOL", 30000, "2026-04-10");
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");  // the earliest of two
    pago("9876543-2", "23444555 - FÚTBOL", 40000, "2026-04-03");
    pago("11111111-1", "24555666 - BÁSQUETBOL", 10000, "2026-04-03");
    pago("13131313-3", "25666777 - BÁSQUETBOL", 10000, "2026-04-03");
    pago("13131313-3", "25666777 - TENIS", 10000, "2026-04-03");
    pago("12345678-5", "99999999 - BÁSQUETBOL", 10000, "2026-04-03");  // another student's RUN

    const ResultadoAcademias r = corre("500");
    EXPECT_EQ(r.estado, ResultadoAcademias::Estado::Hecha);
    // Folios follow the inscription's id: 10 gets 500 and 20 gets 501, although 20 was entered
    // first and paid a day earlier. Of the two payments for 20 the one of 2 April counts, 25,000
    // and not 30,000.
    EXPECT_EQ(trabajo(), "500:10:40000,501:20:25000");
    EXPECT_EQ(r.mensaje.text, QStringLiteral("Se ha generado archivo para masivo por 65000 en, %1").arg(ruta));
    EXPECT_EQ(texto("SELECT rut FROM fnza_upago_recaudado_academias WHERE deuda LIKE '23444555%'"), "09876543-2");
    EXPECT_EQ(texto("SELECT curso FROM temp_boletas_academia WHERE folio = 500"), "EM 3º ");
    // The receipt takes the run's print date, not 2 April when the money was paid.
    EXPECT_EQ(texto("SELECT fecha_pago FROM temp_boletas_academia WHERE folio = 501"), "2026-04-15");
    const QStringList lineas = QString::fromLatin1(leeAcademias(ruta)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 9);
    EXPECT_EQ(lineas[4].section(';', 59, 59), "B4");
    EXPECT_EQ(lineas[4].section(';', 65, 65), "40000");
    EXPECT_EQ(lineas[4].section(';', 16, 16), "09876543-2");
    // The series is claimed for the company.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE folio IN (500, 501)"), 2);
    // Nothing was booked.
    EXPECT_EQ(filas("fnza_boletas"), 0);
}

TEST_F(CorridaAcademiasTest, ThePreviousSeasonsRuleOnItsDate)
{
    familia("12345678-5", "22333444-5");
    inscripcion(446, "22333444-5", 1, 2025);  // left out under that rule
    // Enrolled a month before paying, so it is the one that gives a receipt; inscription 51 has
    // the same date as its payment and is left out.
    inscripcion(50, "22333444-5", 2, 2025, 0, "2025-03-01 09:00:00");
    inscripcion(51, "22333444-5", 3, 2025, 0, "2025-04-01 09:00:00");
    // The debts of this date start with "VQ2025" and carry no RUN, so the student has to be found
    // through the guardian.
    pago("12345678-5", "VQ2025 - FÚTBOL", 20000, "2025-04-01", "2025-04-01 10:00:00");
    pago("12345678-5", "VQ2025 - TENIS", 20000, "2025-04-01", "2025-04-01 10:00:00");  // paid on inscription day
    pago("12345678-5", "VQ2025 - BÁSQUETBOL", 20000, "2025-04-01", "2025-04-01 10:00:00");
    // An end date of 2 April 2025 selects the previous season's rule. The call after it differs by
    // one day and falls under the current rule, confirmed because the run of folio 700 is still
    // unbooked.
    EXPECT_EQ(corre("700", QDate(2025, 4, 2)).estado, ResultadoAcademias::Estado::Hecha);
    EXPECT_EQ(trabajo(), "700:50:20000");
    // The next day the current rule reads the RUN and the season's inscriptions: none of these.
    EXPECT_EQ(corre("800", QDate(2025, 4, 3), true).estado, ResultadoAcademias::Estado::SinPagos);
}

TEST_F(CorridaAcademiasTest, TheProposedFirstFolio)
{
    struct Caso {
        std::optional<qint64> ultimo;
        qint64 propuesta;
    };
    for (const Caso& c : {Caso{std::nullopt, 17975}, Caso{17000, 17975}, Caso{20000, 20001}}) {
        // Emptied in each turn, because the last folio is the highest one filed and an earlier
        // case would otherwise count for the next.
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
        if (c.ultimo)
            contable(*c.ultimo, "2026-01-01", 1, "1-9");
        const PreparacionAcademias p = PreparaAcademias(*almacen, caja, cn);
        EXPECT_EQ(p.propuesta, c.propuesta);
        // The prompt quotes the proposal and not the folio last used: with 17000 filed it says
        // 17975.
        EXPECT_EQ(PreguntaFolioAcademias(p).prompt,
                  QStringLiteral("Ingrese folio para masivo, ultimo generado fue %1").arg(c.propuesta));
    }
}

TEST_F(CorridaAcademiasTest, ATakenFolioOrAnUnusableStartWritesNothing)
{
    familia("12345678-5", "22333444-5");
    familia("11111111-1", "24555666-7");
    inscripcion(20, "22333444-5", 1);
    inscripcion(21, "24555666-7", 1);
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    pago("11111111-1", "24555666 - BÁSQUETBOL", 25000, "2026-04-02");
    // The folio typed, 500, is free; the second receipt would need 501. The whole series has to be
    // checked before anything is written.
    contable(501, "2026-01-01", 1, "1-9");

    ResultadoAcademias r = corre("500");
    EXPECT_EQ(r.estado, ResultadoAcademias::Estado::Rechazada);
    EXPECT_TRUE(r.mensaje.text.contains("501")) << r.mensaje.text.toStdString();
    for (const char* t : {"abc", "", "0"})
        EXPECT_EQ(corre(t).estado, ResultadoAcademias::Estado::Rechazada) << t;
    // A refusal comes before the work table, the claims and the file, so the same user can try
    // another folio with nothing to undo.
    EXPECT_EQ(filas("temp_boletas_academia"), 0);
    EXPECT_EQ(filas("fnza_folios_electronicos"), 0);
    EXPECT_FALSE(QFile::exists(ruta));

    // In the campus's book, or claimed by another desk.
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, tipo_doc, tipo_blta, estado_blta) VALUES "
               "(601, 'QRB001', 'blta', 3, 'nula')");
    // Folio 601 blocks the series although its receipt is annulled: a number once used in the
    // campus's book is not given out again.
    EXPECT_EQ(corre("600").estado, ResultadoAcademias::Estado::Rechazada);
    cn.execute("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) VALUES "
               "(?, 701, 'CAJA2', '12345678-5', 'QRB001', NOW())",
               {base});
    // The claim on 701 belongs to another user, so it stands in the way even though no receipt
    // exists for it yet.
    EXPECT_EQ(corre("700").estado, ResultadoAcademias::Estado::Rechazada);
    EXPECT_EQ(filas("temp_boletas_academia"), 0);

    // The same user running the same inscriptions again passes its own claims.
    EXPECT_EQ(corre("900").estado, ResultadoAcademias::Estado::Hecha);
    // The claims on 900 and 901 are this user's for the same two inscriptions, so they do not
    // block the repeat; the confirmation is for the unbooked run it replaces.
    EXPECT_EQ(corre("900", QDate(2026, 4, 30), true).estado, ResultadoAcademias::Estado::Hecha);
    EXPECT_EQ(trabajo(), "900:20:25000,901:21:25000");
}

TEST_F(CorridaAcademiasTest, AnUnbookedRunIsReplacedOnlyWhenTheUserSaysSo)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    ASSERT_EQ(corre("500").estado, ResultadoAcademias::Estado::Hecha);
    // Without the confirmation the run stops at a question that names the folio of the run in
    // place, and the work table keeps that run until the answer is given.
    const ResultadoAcademias pregunta = corre("600");
    EXPECT_EQ(pregunta.estado, ResultadoAcademias::Estado::Confirmar);
    EXPECT_TRUE(pregunta.mensaje.text.contains("500")) << pregunta.mensaje.text.toStdString();
    EXPECT_EQ(trabajo(), "500:20:25000");
    EXPECT_EQ(corre("600", QDate(2026, 4, 30), true).estado, ResultadoAcademias::Estado::Hecha);
    EXPECT_EQ(trabajo(), "600:20:25000");
}

// The gateway collects one inscription's 25,000 twice, on 2 and 10 April: one receipt, and the second
// payment named and kept as the guardian's money to return, once; booked, the receipt holds the
// inscription, and a later run over the same days receipts nothing again, while a third payment is
// named as one for an inscription paid.
TEST_F(CorridaAcademiasTest, ASecondPaymentForOneInscriptionIsNamedAndKeptToReturn)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    // The booking hangs each receipt's movement on one of the student's "esco" fees; without this
    // row it would be refused.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto, colegio) VALUES "
               "(2026, 3, '22333444-5', 'esco', 'QRB001')");
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-10");
    // Lists the money to return of academy origin, oldest entry first, as inscription, guardian,
    // amount, payment date and state.
    const auto devolver = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', num_cup, rut_apo, monto, fech_rec, estado) ORDER BY id) "
                     "FROM fnza_pagos_por_devolver WHERE origen = 'ACADEMIA'");
    };

    const ResultadoAcademias r = corre("500");
    ASSERT_EQ(r.estado, ResultadoAcademias::Estado::Hecha);
    EXPECT_EQ(trabajo(), "500:20:25000");
    // The payment of 2 April pays the inscription, so the one left over is that of the 10th.
    ASSERT_EQ(r.porDevolver.size(), 1u);
    EXPECT_EQ(r.porDevolver[0].fechaPago, QDate(2026, 4, 10));
    ASSERT_TRUE(r.devoluciones);
    EXPECT_TRUE(r.devoluciones->text.contains("apoderado 12345678-5: $25000 pagados el 10/04/2026; la inscripción 20 se "
                                              "paga con el pago del 02/04/2026 de esta generación."))
        << r.devoluciones->text.toStdString();
    EXPECT_EQ(devolver(), "20 12345678-5 25000 2026-04-10 pend");

    // Run again before the booking: the same receipt, nothing named twice.
    const ResultadoAcademias otra = corre("500", QDate(2026, 4, 30), true);
    EXPECT_EQ(trabajo(), "500:20:25000");
    // The payment of 10 April is kept already from the first run, so the repeat neither names it
    // nor stores it a second time.
    EXPECT_TRUE(otra.porDevolver.empty());

    contable(500, "2026-04-15", 4, "12345678-5");
    ASSERT_TRUE(AgregaLibroAcademias(*almacen, caja, cn).agregado);
    // fila_pago ties the link to the gateway's payment line, which tells a later run that this
    // payment is used.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_academias_boletas WHERE id_inscripcion = 20 AND origen = 'pasarela' "
                     "AND fila_pago IS NOT NULL"),
              1);
    // Both payments are accounted for by now, the first by the booked receipt and the second as
    // money to return, so the same days offer nothing.
    EXPECT_EQ(corre("600", QDate(2026, 4, 30), true).estado, ResultadoAcademias::Estado::SinPagos);

    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-20");
    const ResultadoAcademias tercera = corre("600", QDate(2026, 4, 30), true);
    EXPECT_EQ(tercera.estado, ResultadoAcademias::Estado::SinPagos);
    ASSERT_EQ(tercera.porDevolver.size(), 1u);
    EXPECT_EQ(tercera.porDevolver[0].motivo, "la inscripción 20 ya tiene su boleta");
    // The third payment joins the list with its own date, and the entry of 10 April still appears
    // once.
    EXPECT_EQ(devolver(), "20 12345678-5 25000 2026-04-10 pend,20 12345678-5 25000 2026-04-20 pend");
    EXPECT_EQ(filas("fnza_boletas"), 1);
}

// The academy fee "Agregar Taller" adds, paid at the desk, pays the inscription: the gateway stops
// offering it (its paid mark) and its run keeps the gateway's payment for it as money to return,
// no second receipt; a second academy fee for the same inscription is refused at the desk, and
// taken once the first receipt is annulled.
TEST_F(CorridaAcademiasTest, AnAcademyPaidAtTheDeskIsPaidForTheGatewayToo)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    inscripcion(21, "22333444-5", 2);  // another academy, not paid
    const Folio taller = agregaTaller();
    const ResultadoLibro pagada = pagaTaller(taller, "700");
    ASSERT_TRUE(pagada.registrada) << (pagada.rechazo ? pagada.rechazo->text.toStdString() : std::string());
    // The desk marks the inscription with the amount paid, 25000, where the booking of a run
    // writes 130000. Inscription 21 of the other academy stays at 0.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id, ':', pagado) ORDER BY id) FROM inscripciones_academias"),
              "20:25000,21:0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_academias_boletas WHERE id_inscripcion = 20 AND origen = 'caja' "
                     "AND folio_blta = ?",
                     {pagada.folioBlta}),
              1);

    // The gateway had collected it too.
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-10");
    const ResultadoAcademias r = corre("500");
    EXPECT_EQ(r.estado, ResultadoAcademias::Estado::SinPagos);
    ASSERT_EQ(r.porDevolver.size(), 1u);
    // The reason differs from that of a double payment within one run: here the inscription had
    // its receipt, from the desk, before the run began.
    EXPECT_EQ(r.porDevolver[0].motivo, "la inscripción 20 ya tiene su boleta");
    EXPECT_EQ(filas("fnza_pagos_por_devolver WHERE origen = 'ACADEMIA'"), 1);

    // A refused receipt, its refusal's beginning, nothing booked.
    const auto rechazada = [&](const ResultadoLibro& r, const QString& inicio, qint64 boletas) {
        EXPECT_FALSE(r.registrada);
        ASSERT_TRUE(r.rechazo);
        EXPECT_TRUE(r.rechazo->text.startsWith(inicio)) << r.rechazo->text.toStdString();
        EXPECT_EQ(filas("fnza_boletas"), boletas);
    };

    // A second fee for the academy, paid at the desk: refused, nothing booked.
    const Folio otro = agregaTaller();
    const qint64 boletas = filas("fnza_boletas");
    rechazada(pagaTaller(otro, "701"), "La academia BASQUETBOL del alumno 22333444-5 ya está pagada (inscripción 20)",
              boletas);
    // The refused fee is still as it was added, so it can be paid once the inscription is owed
    // again.
    EXPECT_EQ(filaDetalle(otro), "impg 0 25000");

    // The desk's receipt annulled: the inscription is owed again and the desk takes its payment;
    // the other academy's mark is not touched. Both fees are owed again, and one receipt of both
    // would pay the one inscription twice: refused, and the first fee alone is taken.
    ASSERT_TRUE(AnularBoleta(700, QDate(2026, 4, 6), cn, "dete", "QRB001").valor);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id, ':', pagado) ORDER BY id) FROM inscripciones_academias"),
              "20:0,21:0");
    // Asked for the second fee, the receipt ends up holding both, as aca0 and aca1 in the refusal
    // show. Asked for the first one, further down, it holds that fee alone and is accepted.
    rechazada(pagaTaller(otro, "702"),
              "La boleta paga dos veces la academia BASQUETBOL del alumno 22333444-5 (inscripción 20, cuotas aca0 y aca1)",
              boletas);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id, ':', pagado) ORDER BY id) FROM inscripciones_academias"),
              "20:0,21:0");
    // Folio 702 can be used again because the refused receipt left no trace of it.
    const ResultadoLibro otraVez = pagaTaller(taller, "702");
    ASSERT_TRUE(otraVez.registrada) << (otraVez.rechazo ? otraVez.rechazo->text.toStdString() : std::string());
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id, ':', pagado) ORDER BY id) FROM inscripciones_academias"),
              "20:25000,21:0");
    // Looked up by the new receipt's internal folio, so the link left by the annulled one cannot
    // satisfy the check.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_academias_boletas WHERE id_inscripcion = 20 AND folio_blta = ?",
                     {otraVez.folioBlta}),
              1);
}

// Two academy fees on one desk receipt: each pays an inscription of its own, once, with one link
// to the receipt; where the student has no second inscription in that academy (the fee added twice,
// or under the name spelt otherwise) the receipt would pay one inscription twice, and is refused
// with nothing written, as a second receipt for a paid one is.
TEST_F(CorridaAcademiasTest, TwoAcademyFeesOnOneReceiptPayEachInscriptionOnce)
{
    struct Inscripcion {
        int id, academia;
        qint64 pagado;
    };
    struct Caso {
        const char* que;
        const char* alumno;
        std::vector<Inscripcion> inscripciones;
        std::vector<const char*> talleres;  // the fees added at the desk, in order
        const char* rechazo;                // the refusal's beginning; null: booked
        const char* marcas;                 // "id:pagado" of the student's inscriptions afterwards
        const char* enlaces;                // the inscriptions linked to the receipt
    };
    // The fees of a receipt are matched to unpaid inscriptions of the academy by name, without
    // minding accents or capitals. Two fees need two such inscriptions: 303 and 313 are both paid,
    // 301 alone is refused. In the last case 315 was paid before, and the refusal leaves 305
    // unpaid too, although it could have been matched to one of the fees.
    const Caso casos[] = {
        {"one inscription, the fee added twice", "22333401-1", {{301, 1, 0}}, {"BASQUETBOL", "BASQUETBOL"},
         "La boleta paga dos veces la academia BASQUETBOL del alumno 22333401-1 (inscripción 301, cuotas aca0 y aca1)",
         "301:0", ""},
        {"one inscription, its name spelt otherwise", "22333402-K", {{302, 1, 0}}, {"BÁSQUETBOL", "basquetbol"},
         "La boleta paga dos veces la academia basquetbol del alumno 22333402-K (inscripción 302, cuotas aca0 y aca1)",
         "302:0", ""},
        {"two inscriptions in the academy", "22333403-8", {{303, 1, 0}, {313, 1, 0}}, {"BASQUETBOL", "BASQUETBOL"},
         nullptr, "303:25000,313:25000", "303,313"},
        {"two academies", "22333404-6", {{304, 1, 0}, {314, 2, 0}}, {"BASQUETBOL", "FUTBOL"}, nullptr,
         "304:25000,314:25000", "304,314"},
        {"the second inscription paid already", "22333405-4", {{305, 1, 0}, {315, 1, 25000}}, {"BASQUETBOL", "BASQUETBOL"},
         "La academia BASQUETBOL del alumno 22333405-4 ya está pagada (inscripción 315)", "305:0,315:25000", ""},
    };
    // Raised before each use, so the receipts are 801 to 805 and no case meets a folio of another.
    int folio = 800;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString alumno = QString::fromLatin1(c.alumno);
        familia("12345678-5", alumno);
        for (const Inscripcion& i : c.inscripciones)
            inscripcion(i.id, alumno, i.academia, 2026, i.pagado);
        std::vector<Folio> cuotas;
        for (const char* taller : c.talleres) {
            PedidoCargoCaja p;
            p.clase = ClaseCargoCaja::Academia;
            p.runApo = "12345678-5";
            p.runAlu = alumno;
            p.agno = 2026;
            p.monto = "25.000";
            // Read as UTF-8 because one case has an accented name; the RUN above is plain ASCII.
            p.taller = QString::fromUtf8(taller);
            p.tipoTaller = "ACADEMIA";
            p.tipoCliente = "ALUMNO";
            const ResultadoCargoCaja cargo = AgregaCargoCaja(p, cn);
            ASSERT_TRUE(cargo.agregado) << cargo.mensaje.text.toStdString();
            cuotas.push_back(cargo.folioDtll);
        }
        // Both fees on one receipt.
        LibroBoleta l;
        l.textoFolio = QString::number(++folio);
        l.fecha = QDate(2026, 4, 5);
        l.formaPago1 = 0;
        l.runApo = "12345678-5";
        l.runAlu = alumno;
        l.colegio = "QRB001";
        l.agno = 2026;
        l.filas = DetallesAlumno(alumno, 2026, l.colegio, cn);
        l.seleccion = SeleccionCaja::De(l.filas);
        // A fee that is selected already is left alone, so the second turn cannot change what the
        // first one marked. The count in elegidas then confirms that both fees are on the receipt.
        for (size_t i = 0; i < l.filas.size(); ++i)
            if (l.filas[i].folio == cuotas.back() || l.filas[i].folio == cuotas.front())
                if (!l.seleccion.seleccionado[i])
                    MarcaDetalles(l.seleccion, int(i));
        int elegidas = 0;
        for (size_t i = 0; i < l.filas.size(); ++i)
            if (l.seleccion.seleccionado[i] && std::find(cuotas.begin(), cuotas.end(), l.filas[i].folio) != cuotas.end())
                ++elegidas;
        ASSERT_EQ(elegidas, 2);
        l.aPagar = CalculaTotales(l.filas, l.seleccion).aPagar;
        l.textoMonto1 = l.aPagar.texto();
        // Taken before each receipt, because the cases that are accepted leave theirs in the table
        // for the ones after them.
        const qint64 boletas = filas("fnza_boletas");
        const ResultadoLibro r = AgregaAlLibro(l, PerfilReciboTol(), *almacen, caja, cn);

        const platform::Params suyo{alumno};
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(id, ':', pagado) ORDER BY id) FROM inscripciones_academias WHERE "
                        "rut = ?",
                        suyo),
                  QString::fromLatin1(c.marcas));
        // Joined through the student's inscriptions, so the links of the other cases stay out;
        // COALESCE turns the NULL of an empty group into the "" of the refused cases.
        EXPECT_EQ(texto("SELECT COALESCE(GROUP_CONCAT(x.id_inscripcion ORDER BY x.id_inscripcion), '') FROM "
                        "fnza_academias_boletas x JOIN inscripciones_academias i ON i.id = x.id_inscripcion WHERE i.rut = ?",
                        suyo),
                  QString::fromLatin1(c.enlaces));
        if (c.rechazo) {
            EXPECT_FALSE(r.registrada);
            ASSERT_TRUE(r.rechazo);
            EXPECT_TRUE(r.rechazo->text.startsWith(QString::fromUtf8(c.rechazo))) << r.rechazo->text.toStdString();
            EXPECT_EQ(filas("fnza_boletas"), boletas);
            for (Folio f : cuotas)
                EXPECT_EQ(filaDetalle(f), "impg 0 25000");
        } else {
            ASSERT_TRUE(r.registrada) << (r.rechazo ? r.rechazo->text.toStdString() : std::string());
            // One link per inscription, both to the same internal folio: the receipt is one, the
            // payments two.
            EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_academias_boletas WHERE folio_blta = ? AND origen = 'caja'",
                             {r.folioBlta}),
                      2);
        }
    }
}

// A campus's links as the desk left them before the key: a receipt linked twice to one inscription
// keeps one link (the one with the gateway's payment line where there is one), the other links
// stay, and the key then refuses a repeated link; run again, the upgrade changes nothing.
TEST_F(AcademiasTest, TheUpgradeLeavesOneLinkPerInscriptionAndReceipt)
{
    // Takes the key away to bring back the state the upgrade starts from; with it the repeated
    // links below could not be entered.
    cn.execute("ALTER TABLE fnza_academias_boletas DROP INDEX fnza_academias_boletas_inscripcion_boleta");
    cn.execute("INSERT INTO fnza_academias_boletas (id_inscripcion, folio_blta, origen, fila_pago) VALUES "
               "(20, 900, 'caja', NULL), (20, 900, 'caja', NULL), (20, 901, 'caja', NULL), (21, 900, 'caja', NULL), "
               "(22, 902, 'caja', NULL), (22, 902, 'pasarela', 55), (20, 900, 'caja', NULL)");
    // Runs the migration file itself, statement by statement, so the test follows whatever the
    // file holds.
    const auto actualiza = [&] {
        QFile f(kalmeo::test::sourceDir() + QStringLiteral("/db/migrations/7295_finance_academias_boletas_unicas.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& s : common::SeparaSentencias(QString::fromUtf8(f.readAll())))
            cn.execute(s);
    };
    const auto enlaces = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', id_inscripcion, folio_blta, origen, fila_pago) ORDER BY "
                     "fila) FROM fnza_academias_boletas");
    };
    actualiza();
    EXPECT_EQ(enlaces(), "20 900 caja,20 901 caja,21 900 caja,22 902 pasarela 55");
    // The key is back in place: repeating a pair that is present already is an error of the
    // database.
    EXPECT_THROW(cn.execute("INSERT INTO fnza_academias_boletas (id_inscripcion, folio_blta, origen) VALUES "
                            "(20, 900, 'caja')"),
                 platform::DbError);
    actualiza();
    EXPECT_EQ(enlaces(), "20 900 caja,20 901 caja,21 900 caja,22 902 pasarela 55");
}

// The desk's academy payment moved to one of the student's months (a payment booked on the wrong
// fee), then its receipt annulled: the inscription is owed again, as for a receipt left where it was.
TEST_F(CorridaAcademiasTest, AnAcademyReceiptAnnulledAfterItsPaymentWasMovedLeavesTheInscriptionOwed)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    const Folio taller = agregaTaller();
    const ResultadoLibro pagada = pagaTaller(taller, "700");
    ASSERT_TRUE(pagada.registrada) << (pagada.rechazo ? pagada.rechazo->text.toStdString() : std::string());
    ASSERT_EQ(texto("SELECT pagado FROM inscripciones_academias WHERE id = 20"), "25000");

    // A fee of 25,000 in May, the same amount as the academy payment, so the payment can move
    // there whole.
    const Folio mayo = detalle("22333444-5", "12345678-5", "esco", 5, 25000, "QRB001", 2026);
    // The move is a correction of the ledger; the test logs in with the finance access before
    // asking for it.
    common::loginState().AccesoFinanzas = true;
    const ResultadoCorreccion movido =
        MuevePago({taller, mayo, "22333444-5", "12345678-5", "Abril", "Mayo", "2026"}, cn);
    ASSERT_TRUE(movido.hecho) << (movido.rechazo ? movido.rechazo->text.toStdString() : std::string());
    // The May fee now counts as settled, so the payment no longer sits on the academy fee when the
    // receipt is annulled. The annulment has to reach the inscription by another way than the fee.
    ASSERT_EQ(filaDetalle(mayo).left(4), "clda");

    ASSERT_TRUE(AnularBoleta(700, QDate(2026, 4, 6), cn, "dete", "QRB001").valor);
    EXPECT_EQ(texto("SELECT pagado FROM inscripciones_academias WHERE id = 20"), "0");
}

TEST_F(CorridaAcademiasTest, AnEmptySelectionWritesTheHeaderAlone)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    ASSERT_EQ(corre("500").estado, ResultadoAcademias::Estado::Hecha);
    // Without payments the next run has nothing to put in place of the earlier one, so it answers
    // SinPagos and does not ask for a confirmation.
    cn.execute("DELETE FROM fnza_upago_recaudado_academias");
    const ResultadoAcademias r = corre("600");
    EXPECT_EQ(r.estado, ResultadoAcademias::Estado::SinPagos);
    EXPECT_EQ(r.mensaje.text, "No hay pagos para generar");
    // The file is replaced even so: it holds the header alone, while the work table below still
    // has the receipt of the first run.
    EXPECT_EQ(leeAcademias(ruta), goldenAcademias("importacion_vacia.txt"));
    EXPECT_EQ(trabajo(), "500:20:25000");  // the earlier run is kept for its booking
}

TEST_F(CorridaAcademiasTest, TheImportFileReplacedKeepsThePreviousOneAndAFullDiskMovesNothing)
{
    // Where a small disk cannot be entered there is nothing to fill, and the test ends without
    // checking anything.
    const auto disco = kalmeo::test::FullDisk::enter();
    if (!disco)
        return;
    const QString enDisco = disco->filePath("imp.txt");
    // The import path and the export folder move to the small disk together, since both are set to
    // the fixture's folder.
    cn.execute("UPDATE usuarios SET ruta_softland = ? WHERE aut_nombre_usuario = 'CAJA1'", {enDisco});
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", QFileInfo(enDisco).absolutePath());
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    ASSERT_EQ(corre("500").estado, ResultadoAcademias::Estado::Hecha);
    const QByteArray primero = leeAcademias(enDisco);
    ASSERT_EQ(corre("500", QDate(2026, 4, 30), true).estado, ResultadoAcademias::Estado::Hecha);
    EXPECT_EQ(leeAcademias(enDisco), primero);
    EXPECT_EQ(disco->files().size(), 2u);  // the file and the one it replaced, under a dated name
    // Removes the dated copy so that the disk holds imp.txt alone before it is filled.
    for (const QString& f : disco->files())
        if (f != "imp.txt")
            QFile::remove(disco->filePath(f));

    disco->fill();
    // The failure to write comes back inside the result's message, with the origin of the
    // procedure that failed. The earlier file and the earlier run must both be intact, or the two
    // would no longer belong together.
    const ResultadoAcademias r = corre("500", QDate(2026, 4, 30), true);
    EXPECT_TRUE(r.mensaje.text.contains("CrearArchBCI->")) << r.mensaje.text.toStdString();
    EXPECT_EQ(leeAcademias(enDisco), primero);
    EXPECT_EQ(trabajo(), "500:20:25000");
}

// Files kept already under the dated names this second's runs would take (earlier runs of the same
// second) stay as they were; each run keeps the file it replaces under a free name.
TEST_F(CorridaAcademiasTest, RunsOfOneSecondKeepEveryReplacedFile)
{
    familia("12345678-5", "22333444-5");
    inscripcion(20, "22333444-5", 1);
    pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
    const QDateTime ahora = QDateTime::currentDateTime();
    // Takes the dated names of the next thirty seconds, so whichever second the two runs fall in,
    // the name they would choose is in use.
    for (int s = 0; s < 30; ++s)
        platform::writeTextFile(carpeta.filePath(QStringLiteral("importacion.%1.txt")
                                                     .arg(ahora.addSecs(s).toString(QStringLiteral("yyyyMMdd-hhmmss")))),
                                {QStringLiteral("GUARDADO %1").arg(s)});
    platform::writeTextFile(ruta, {QStringLiteral("PREVIO")});
    ASSERT_EQ(corre("500").estado, ResultadoAcademias::Estado::Hecha);
    const QByteArray primero = leeAcademias(ruta);
    ASSERT_EQ(corre("500", QDate(2026, 4, 30), true).estado, ResultadoAcademias::Estado::Hecha);

    QStringList guardados;
    for (const QString& f : QDir(carpeta.path()).entryList(QDir::Files, QDir::Name))
        if (f != "importacion.txt")
            guardados << QString::fromLatin1(leeAcademias(carpeta.filePath(f)));
    // Sorted by content because the test does not fix which free names are chosen, just that no
    // file is lost.
    guardados.sort();
    // Each run moves one file aside: the first "PREVIO", the second the first run's file. With the
    // thirty written beforehand that makes 32.
    QStringList esperados{QStringLiteral("PREVIO\r\n"), QString::fromLatin1(primero)};
    for (int s = 0; s < 30; ++s)
        esperados << QStringLiteral("GUARDADO %1\r\n").arg(s);
    esperados.sort();
    EXPECT_EQ(guardados, esperados);
}

TEST_F(CorridaAcademiasTest, TheImportPathMustBeAFullPathInAFolderThatExists)
{
    // An empty path, a relative one and one in a missing folder are refused while preparing,
    // before a folio is asked for.
    for (const QString& mala : {QString(), QStringLiteral("relativa.txt"), carpeta.filePath("no/existe/imp.txt")}) {
        cn.execute("UPDATE usuarios SET ruta_softland = ? WHERE aut_nombre_usuario = 'CAJA1'", {mala});
        EXPECT_TRUE(PreparaAcademias(*almacen, caja, cn).rechazo) << mala.toStdString();
    }
}

// --- "Agregar al Libro" ---

class LibroAcademiasTest : public CorridaAcademiasTest {
protected:
    // Starts from a run that is made but not booked: folio 500 for inscription 20 with 25,000 and
    // folio 501 for inscription 21 with 30,000. The accounting side is left empty, so a test
    // decides which receipts it holds.
    void SetUp() override
    {
        CorridaAcademiasTest::SetUp();
        familia("12345678-5", "22333444-5");
        familia("11111111-1", "24555666-7");
        inscripcion(20, "22333444-5", 1);
        inscripcion(21, "24555666-7", 2);
        pago("12345678-5", "22333444 - BÁSQUETBOL", 25000, "2026-04-02");
        pago("11111111-1", "24555666 - FÚTBOL", 30000, "2026-04-02");
        // April is entered before March, so each student's lowest folio_dtll is the April fee. A
        // booking that looked for the earliest month would choose another row than the one the
        // first test expects.
        for (const char* alu : {"22333444-5", "24555666-7"})
            for (int mes : {4, 3})
                cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto, colegio) VALUES "
                           "(2026, ?, ?, 'esco', 'QRB001')",
                           {mes, QString::fromLatin1(alu)});
        ASSERT_EQ(corre("500").estado, ResultadoAcademias::Estado::Hecha);
    }
    // Different warehouses on purpose, 4 and 1: a receipt is recognised in any of the campus's
    // warehouses, not just in one.
    void ambasEnContabilidad()
    {
        contable(500, "2026-04-15", 4, "12345678-5");
        contable(501, "2026-04-15", 1, "11111111-1");
    }
    ResultadoLibroAcademias agrega() { return AgregaLibroAcademias(*almacen, caja, cn); }
};

TEST_F(LibroAcademiasTest, BooksEveryReceiptOnceTheAccountingSystemHoldsThem)
{
    ambasEnContabilidad();
    const ResultadoLibroAcademias r = agrega();
    EXPECT_TRUE(r.agregado);
    EXPECT_EQ(r.mensaje.text, "Se han agregado los folio al sistema");
    // The receipts carry the amounts of the run, the print date and the name of the user who is
    // logged in.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, "
                    "monto_blta, estado_blta, tipo_blta, usuario_ingreso) ORDER BY folio_blta_fisico) FROM fnza_boletas"),
              "500 QRB001 12345678-5 22333444-5 2026-04-15 25000 aprb 3 Cajera Muñoz,"
              "501 QRB001 11111111-1 24555666-7 2026-04-15 30000 aprb 3 Cajera Muñoz");
    // Each movement on the student's lowest "esco" detail, linked to the receipt just inserted.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_dtll_mvto l JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                     "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto AND m.folio_dtll = l.folio_dtll "
                     "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll AND d.run_alu = b.run_alu "
                     "WHERE m.monto_pago = b.monto_blta AND m.tipo_pago = 'upag' AND m.cod_concepto = 'aca0' "
                     "AND m.fech_venc_cptos = '2026-04-30' AND d.folio_dtll = (SELECT MIN(folio_dtll) FROM "
                     "fnza_detalle_mensualidad x WHERE x.run_alu = b.run_alu)"),
              2);
    // Both marks are 130000, although the receipts are for 25,000 and 30,000.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(pagado ORDER BY id) FROM inscripciones_academias"), "130000,130000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = 500 AND folio_final = 501"), 1);

    // Repeating the booking is refused by the folios already in the book, and the count of
    // receipts stays at two.
    const ResultadoLibroAcademias otra = agrega();
    EXPECT_FALSE(otra.agregado);
    EXPECT_EQ(otra.mensaje.text, "No se pueden agregar boletas a Kalmeo porque ya estan agregadas");
    EXPECT_EQ(filas("fnza_boletas"), 2);
}

// A booked academy receipt credited nothing on the fee it hangs on: refunded, annulled or offered to
// a credit note, it gives nothing back there.
TEST_F(LibroAcademiasTest, AnAcademyReceiptTakenBackLeavesTheFeeItHangsOnAsItWas)
{
    // The students' March and April fees, paid in full at the desk before.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 40000, monto_tot_cuota = 40000, monto_abono = 40000, "
               "estado_dtll = 'clda'");
    ambasEnContabilidad();
    ASSERT_TRUE(agrega().agregado);
    // Shows each fee with its amount paid and its state, the two things that a refund or an
    // annulment would change.
    const auto cuotas = [&] {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_dtll, monto_abono, estado_dtll) ORDER BY folio_dtll) "
                     "FROM fnza_detalle_mensualidad");
    };
    const QString antes = cuotas();
    // Holds the clock at the day of the refund while the object lives.
    const common::RelojFijo reloj{QDate(2026, 4, 20)};
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    // The functions below take the internal folio; 500 is the number printed on the receipt.
    const qint64 devuelta = numero("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = 500");

    const std::vector<MovimientoNota> movs = MovimientosNota(devuelta, cn);
    ASSERT_EQ(movs.size(), 1u);
    // Nothing of the 25,000 was credited to the fee, so nothing can be given back from it, and the
    // credit note of 5,000 is refused.
    EXPECT_EQ(RemanenteMovimiento(devuelta, movs[0], cn), Pesos(0));
    const Resultado<bool> nota = CreaNTCR(devuelta, movs[0].folioMvto, Pesos(5000), "12345678-5", 1, cn);
    EXPECT_FALSE(nota.valor);
    EXPECT_EQ(filas("fnza_detalle_ntcr"), 0);

    const ResultadoDevolucion d = Devolver({devuelta, QStringLiteral("QRB001"), 1, QDate(2026, 4, 20)}, cn);
    EXPECT_TRUE(d.hecha);
    for (const auto& m : d.avisos.mensajes)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_TRUE(AnularBoleta(501, QDate(2026, 4, 20), cn, QStringLiteral("err"), QStringLiteral("QRB001")).valor);

    EXPECT_EQ(cuotas(), antes);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(b.folio_blta_fisico, ' ', b.estado_blta, ' ', m.estado_pago) "
                    "ORDER BY b.folio_blta) FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto"),
              "500 devo nula,501 nula nula");
}

// Another workstation acts while this one books: it books the same run after this one's checks, or
// its own run replaces the one this one read before checking. Either way one booking stands, of the
// run the accounting system holds.
TEST_F(LibroAcademiasTest, AnotherWorkstationsBookingOrRunMeanwhileBooksNothingTwice)
{
    // A second connection is needed: it commits on its own, in the middle of what cn is doing.
    auto otra = db.openAnother();
    auto almacenOtra = AlmacenSustituto(*otra);
    struct Caso {
        const char* que;
        const char* antesDe;  // the statement of this workstation before which the other acts
        std::function<void()> otraEstacion;
        const char* mensaje;
        const char* folios;  // booked in the end
    };
    // Each case gives a piece of one of this station's statements, the action of the other station
    // just before it, and what must stand at the end. In the first the other books the same run;
    // in the second it replaces the run with one of a single receipt after this station has read
    // the old one.
    const Caso casos[] = {
        {"the same run booked", "SELECT t.folio, t.ci_alu, (SELECT MIN",
         [&] { EXPECT_TRUE(AgregaLibroAcademias(*almacenOtra, caja, *otra).agregado); },
         "No se pueden agregar boletas a Kalmeo porque ya estan agregadas", "500,501"},
        {"a run of folio 500 alone", "iw_gsaen",
         [&] {
             // The same receipt 500 as the run in place, so the difference between the two runs is
             // the absence of 501.
             std::vector<data::BoletaAcademia> sola(1);
             sola[0].folio = 500;
             sola[0].fechaPago = QDate(2026, 4, 15);
             sola[0].vencimiento = QDate(2026, 4, 30);
             sola[0].rutApo = "12345678-5";
             sola[0].ciAlu = "22333444-5";
             sola[0].monto = Pesos(25000);
             sola[0].idAcademia = 20;
             data::ReemplazaBoletasAcademia(sola, "CAJA2", *otra);
         },
         "Otra estación generó boletas de academias mientras se agregaban; no se agregó ninguna. Revise la generación "
         "y vuelva a agregar.",
         ""},
    };
    for (const Caso& c : casos) {
        // The first case leaves receipts, movements, links and paid marks behind; they are cleared
        // so that the second starts unbooked.
        for (const char* t : {"fnza_dtll_mvto", "fnza_movimientos_mensualidad", "fnza_boletas"})
            cn.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        cn.execute("UPDATE inscripciones_academias SET pagado = 0");
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
        contable(500, "2026-04-15", 4, "12345678-5");
        // In the second case the accounting system holds 500 alone, which fits the other station's
        // run and not the one this station read.
        if (c.folios[0] != '\0')
            contable(501, "2026-04-15", 1, "11111111-1");
        bool actuo = false;
        // The observer sees the statements of both connections, so it is limited to those of cn,
        // and actuo is set before the other station acts so that it acts once.
        platform::setTraceObserver([&](const platform::TraceEvent& e) {
            if (!actuo && e.connection == &cn && e.kind == platform::TraceEvent::Kind::Statement &&
                e.sql.contains(QLatin1String(c.antesDe))) {
                actuo = true;
                c.otraEstacion();
            }
        });
        ResultadoLibroAcademias r;
        EXPECT_NO_THROW(r = agrega()) << c.que;
        // Removed before the checks, whose own queries also go through cn and would reach an
        // observer that refers to this turn's variables.
        platform::setTraceObserver({});
        // If the statement's text changed, the other station would not act and the rest would
        // prove nothing about two stations.
        EXPECT_TRUE(actuo) << c.que;
        EXPECT_FALSE(r.agregado) << c.que;
        EXPECT_EQ(r.mensaje.text, c.mensaje) << c.que;
        EXPECT_EQ(texto("SELECT COALESCE(GROUP_CONCAT(folio_blta_fisico ORDER BY folio_blta_fisico), '') FROM fnza_boletas"),
                  c.folios)
            << c.que;
        // One movement per receipt in both cases, none where nothing was booked.
        EXPECT_EQ(filas("fnza_movimientos_mensualidad"), filas("fnza_boletas")) << c.que;
    }
}

TEST_F(LibroAcademiasTest, AReceiptMissingInTheAccountingSystemBooksNothing)
{
    struct Caso {
        const char* que;
        const char* fecha;
        int bodega;
        const char* codaux;
    };
    // Folio 500 is filed correctly in each turn and 501 differs in one respect at a time: absent,
    // another date, a warehouse outside the four, another guardian. One receipt that does not
    // agree is enough to stop both.
    for (const Caso& c : {Caso{"missing", nullptr, 0, nullptr}, Caso{"another date", "2026-04-16", 1, "11111111-1"},
                          Caso{"another warehouse", "2026-04-15", 9, "11111111-1"},
                          Caso{"another client", "2026-04-15", 1, "12345678-5"}}) {
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
        contable(500, "2026-04-15", 4, "12345678-5");
        // A null date stands for the case in which 501 is not filed at all.
        if (c.fecha)
            contable(501, c.fecha, c.bodega, c.codaux);
        const ResultadoLibroAcademias r = agrega();
        EXPECT_FALSE(r.agregado) << c.que;
        EXPECT_TRUE(r.mensaje.text.startsWith("No se puede agregar boletas a Kalmeo si antes no estan en Softland"))
            << c.que;
        EXPECT_TRUE(r.mensaje.text.contains("501")) << c.que;
    }
    EXPECT_EQ(filas("fnza_boletas"), 0);
    EXPECT_EQ(filas("fnza_movimientos_mensualidad"), 0);
}

TEST_F(LibroAcademiasTest, TheChecksUseTheRunsDateAndAnyEarlierBookingOfTheFolio)
{
    ambasEnContabilidad();
    // The same folio booked on another day for this campus stops it.
    cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, tipo_doc, tipo_blta, estado_blta, fecha_blta) "
               "VALUES (501, 'QRB001NQX', 'blta', 3, 'aprb', '2026-01-02')");
    // The earlier receipt is under "QRB001NQX" and dated 2 January, and still stops folio 501 for
    // QRB001: the annex code counts as the same campus and the date does not matter.
    EXPECT_EQ(agrega().mensaje.text, "No se pueden agregar boletas a Kalmeo porque ya estan agregadas");
    EXPECT_EQ(filas("inscripciones_academias WHERE pagado <> 0"), 0);
}

TEST_F(LibroAcademiasTest, AStudentWithoutAMonthlyFeeRefusesTheWholeBooking)
{
    ambasEnContabilidad();
    // The first student still has his fees, so booking receipt by receipt would have left 500
    // behind; the refusal names the student and writes neither.
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = '24555666-7'");
    const ResultadoLibroAcademias r = agrega();
    EXPECT_FALSE(r.agregado);
    EXPECT_TRUE(r.mensaje.text.contains("24555666-7")) << r.mensaje.text.toStdString();
    EXPECT_EQ(filas("fnza_boletas"), 0);
}

TEST_F(LibroAcademiasTest, AFailureInAnyStatementLeavesNothingBooked)
{
    ambasEnContabilidad();
    // Each statement of the second receipt fails in turn.
    const char* const tablas[] = {"fnza_boletas", "fnza_movimientos_mensualidad", "fnza_dtll_mvto"};
    for (const char* t : tablas) {
        // The trigger lets a first row in and fails on the second, so the database has something
        // to take back. A booking without a transaction would leave that row.
        cn.execute(QStringLiteral("CREATE TRIGGER falla_academia BEFORE INSERT ON %1 FOR EACH ROW BEGIN "
                                  "IF (SELECT COUNT(*) FROM %1) >= 1 THEN SIGNAL SQLSTATE '45000' SET "
                                  "MESSAGE_TEXT = 'falla de prueba'; END IF; END")
                       .arg(QLatin1String(t)));
        EXPECT_THROW(agrega(), platform::DbError) << t;
        cn.execute("DROP TRIGGER falla_academia");
        EXPECT_EQ(filas("fnza_boletas"), 0) << t;
        EXPECT_EQ(filas("fnza_movimientos_mensualidad"), 0) << t;
        EXPECT_EQ(filas("fnza_dtll_mvto"), 0) << t;
        EXPECT_EQ(filas("inscripciones_academias WHERE pagado <> 0"), 0) << t;
    }
    // The paid mark of inscription 21 is made to fail, by which time the receipts have to be taken
    // back as well.
    cn.execute("CREATE TRIGGER falla_academia BEFORE UPDATE ON inscripciones_academias FOR EACH ROW BEGIN "
               "IF NEW.id = 21 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; END");
    EXPECT_THROW(agrega(), platform::DbError);
    cn.execute("DROP TRIGGER falla_academia");
    EXPECT_EQ(filas("fnza_boletas"), 0);
    // With the trigger gone the same booking goes through, so the failures left nothing that would
    // make it look booked already.
    EXPECT_TRUE(agrega().agregado);
}

TEST_F(LibroAcademiasTest, AnAnnexCampusIsWrittenByItsFirstSixCharacters)
{
    cn.execute("UPDATE cfg SET valor = 'QRA001NQX' WHERE param = 'CODVQ'");
    // An annex of QRA001 is not QRA001: the corporate company.
    caja.baseContableTolvena = QStringLiteral("TOLVENA");
    EXPECT_EQ(BaseLibroAcademias("QRA001NQX", caja), base);
    EXPECT_EQ(BaseLibroAcademias("QRA001", caja), "TOLVENA");
    ambasEnContabilidad();
    EXPECT_TRUE(agrega().agregado);
    // Written without the annex ending, although the campus setting still has it.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT colegio) FROM fnza_boletas"), "QRA001");
}

TEST_F(LibroAcademiasTest, AnEmptyWorkTable)
{
    cn.execute("DELETE FROM temp_boletas_academia");
    EXPECT_EQ(agrega().mensaje.text, "No hay folios para agregar al sistema");
}

// A failure at any statement of the booking (its receipts, movements, links and paid marks go in
// multi-row statements) leaves nothing booked, and the booking does not say it booked.
TEST_F(LibroAcademiasTest, AFailedStatementAnywhereInTheBookingLeavesNothingBookedAndSaysSo)
{
    ambasEnContabilidad();
    bool agregado = false;
    // The booking is repeated with a different statement failing in each turn, the second function
    // checks what is left after each failure, and a last turn runs without one.
    const int sentencias = kalmeo::test::enCadaSentencia(
        cn, [&] {
            // Reset in each turn, so a booking that throws counts as not booked instead of keeping
            // the value of the turn before.
            agregado = false;
            agregado = agrega().agregado;
        },
        [&](int cual) {
            EXPECT_FALSE(agregado) << "statement " << cual;
            for (const char* t : {"fnza_boletas", "fnza_movimientos_mensualidad", "fnza_dtll_mvto",
                                  "inscripciones_academias WHERE pagado <> 0",
                                  "fnza_historico_log WHERE accion = 'Agregar Boletas Academias'"})
                EXPECT_EQ(filas(t), 0) << t << ", statement " << cual;
        });
    // Makes sure that the booking's statements were really made to fail; with too few of them the
    // checks above would hardly have run.
    EXPECT_GT(sentencias, 8);
    // The run past the last statement booked.
    EXPECT_TRUE(agregado);
    EXPECT_EQ(filas("fnza_dtll_mvto"), 2);
}

// The run's claims and its work table go in together: a failure anywhere leaves neither, and no
// import file (the fixture's run undone before each).
TEST_F(LibroAcademiasTest, AFailedStatementAnywhereInTheRunClaimsNothing)
{
    // Empty when the run throws, which also differs from Hecha, so a failure may show as an
    // exception or as another state.
    std::optional<ResultadoAcademias::Estado> estado;
    const int sentencias = kalmeo::test::enCadaSentencia(
        cn, [&] {
            estado.reset();
            estado = corre("500").estado;
        },
        [&](int cual) {
            EXPECT_NE(estado, ResultadoAcademias::Estado::Hecha) << "statement " << cual;
            EXPECT_EQ(filas("fnza_folios_electronicos"), 0) << "statement " << cual;
            EXPECT_EQ(filas("temp_boletas_academia"), 0) << "statement " << cual;
            EXPECT_FALSE(QFile::exists(ruta)) << "statement " << cual;
        },
        [&] {
            // Clears claims, work table and file before each turn. Otherwise the fixture's own run
            // would be found there and the new one would stop to ask for a confirmation.
            cn.execute("DELETE FROM fnza_folios_electronicos");
            cn.execute("DELETE FROM temp_boletas_academia");
            QFile::remove(ruta);
        });
    EXPECT_GT(sentencias, 8);
    // The run past the last statement claimed its two folios.
    EXPECT_EQ(estado, ResultadoAcademias::Estado::Hecha);
    // Folios 500 and 501, claimed in the turn without a failure.
    EXPECT_EQ(filas("fnza_folios_electronicos"), 2);
}

// The run and its booking send as many statements for six receipts as for two: nothing per
// receipt. Receipts and claims carry the server's time.
TEST_F(CorridaAcademiasTest, TheRunAndItsBookingSendNoStatementPerReceipt)
{
    struct Medida {
        int corrida = 0, libro = 0;
        QStringList textos;
    };
    // Goes on counting across both sizes, so the six families come after the first two and share
    // no RUN or inscription with them.
    int siguiente = 0;
    const auto corridaDe = [&](int receipts) {
        for (int k = 0; k < receipts; ++k, ++siguiente) {
            // Seven digits filled with zeros: the first family is guardian 10000000-1 with student
            // 20000000-2.
            const QString apo = QStringLiteral("1%1-1").arg(siguiente, 7, 10, QLatin1Char('0'));
            const QString alu = QStringLiteral("2%1-2").arg(siguiente, 7, 10, QLatin1Char('0'));
            familia(apo, alu);
            inscripcion(100 + siguiente, alu, 1);
            pago(apo, alu.left(8) + QStringLiteral(" - BÁSQUETBOL"), 25000, "2026-04-02");
            cn.execute("INSERT INTO fnza_detalle_mensualidad (agno, mes, run_alu, concepto, colegio) VALUES "
                       "(2026, 3, ?, 'esco', 'QRB001')",
                       {alu});
        }
        Medida m;
        {
            // The braces end the count before the accounting rows are entered, so those statements
            // are not charged to the run.
            kalmeo::test::CuentaSentencias cuenta(&cn);
            // siguiente has already moved past this group, so the first folio is 1000 for two
            // receipts and 1002 for the six after them. The earlier group is booked by then, and
            // no confirmation is needed.
            EXPECT_EQ(corre(QString::number(1000 + siguiente - receipts)).estado, ResultadoAcademias::Estado::Hecha);
            m.corrida = cuenta.cuantas();
            m.textos = cuenta.textos();
        }
        // Inscription 100 + k received folio 1000 + k, as folios follow the inscriptions' order,
        // so each guardian is filed with his own receipt.
        for (int k = siguiente - receipts; k < siguiente; ++k)
            contable(1000 + k, "2026-04-15", 4, QStringLiteral("1%1-1").arg(k, 7, 10, QLatin1Char('0')));
        kalmeo::test::CuentaSentencias cuenta(&cn);
        EXPECT_TRUE(AgregaLibroAcademias(*almacen, caja, cn).agregado);
        m.libro = cuenta.cuantas();
        m.textos << QStringLiteral("--- booking") << cuenta.textos();
        return m;
    };
    cn.maxPacketBytes();  // the session's one-time read, before either size
    // Measured in this order, the smaller first. Equal counts mean that the statements do not grow
    // with the receipts; the texts of both are printed when they differ.
    const Medida dos = corridaDe(2), seis = corridaDe(6);
    const auto ambas = [&] {
        return (dos.textos.join('\n') + QStringLiteral("\n=== six receipts\n") + seis.textos.join('\n')).toStdString();
    };
    EXPECT_EQ(seis.corrida, dos.corrida) << ambas();
    EXPECT_EQ(seis.libro, dos.libro) << ambas();
    // Two and six receipts, both groups booked.
    EXPECT_EQ(filas("fnza_boletas"), 8);
    EXPECT_EQ(filas("fnza_dtll_mvto"), 8);
    EXPECT_EQ(filas("inscripciones_academias WHERE pagado = 130000"), 8);
    // Compared with the server's own clock, so a time taken from the workstation or left empty
    // would fall outside the five minutes.
    for (const char* t : {"fnza_boletas WHERE fecha_ingreso", "fnza_folios_electronicos WHERE fecha"})
        EXPECT_EQ(filas(QStringLiteral("%1 BETWEEN NOW() - INTERVAL 5 MINUTE AND NOW()").arg(QLatin1String(t))
                            .toUtf8()
                            .constData()),
                  8)
            << t;
}

// --- "Informe Talleres" ---

TEST_F(AcademiasTest, TheWorkshopReportsCellsAndTotals)
{
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    // Files a receipt with its product lines; nroint joins them, as the lines do not carry the
    // folio.
    const auto documento = [&](qint64 nroint, qint64 folio, const char* fecha, const char* glosa, qint64 total,
                               const char* cond, std::vector<std::pair<const char*, int>> lineas) {
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, nroint, codaux, "
                                  "solicitadopor, glosa, total, CondPago) VALUES ('B', ?, '4', ?, ?, '12345678-5', "
                                  "'BÁSQUETBOL', ?, ?, ?)")
                       .arg(base),
                   {folio, fecha, nroint, QString::fromUtf8(glosa), total, cond});
        for (const auto& [prod, precio] : lineas)
            cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gmovi (nroint, tipo, codprod, preUniMB) VALUES (?, 'B', ?, ?)")
                           .arg(base),
                       {nroint, prod, precio});
    };
    // The line of product B1 has no price and gives no row; the B4 line gives the one row of this
    // receipt.
    documento(1, 600, "2026-04-01", "PEÑA ANA          Curso: EB 5º ", 25000, "109", {{"B1", 0}, {"B4", 25000}});
    // Two priced B4 lines give two rows, and each repeats the receipt's total of 1,234,567, not
    // the prices 1 and 2.
    documento(2, 601, "2026-04-30", "DIAZ PEDRO          Curso: EM ", 1234567, "103", {{"B4", 1}, {"B4", 2}});
    documento(3, 602, "2026-05-01", "FUERA          Curso: EM ", 999, "101", {{"B4", 999}});  // after the end
    // Within the dates, but its B4 line has a price of 0, so the receipt does not appear.
    documento(4, 603, "2026-04-10", "SIN PRECIO          Curso: EM ", 777, "101", {{"B4", 0}});

    const QString libro = carpeta.filePath("talleres.xlsx");
    // The start after the end: no rows, no workbook.
    ResultadoInformeTalleres r = InformeTalleres(QDate(2026, 5, 1), QDate(2026, 4, 1), libro, *almacen, caja, cn);
    // An empty range is not an error: there is no message, and no file is made.
    EXPECT_FALSE(r.mensaje);
    EXPECT_EQ(r.filas, 0);
    EXPECT_FALSE(QFile::exists(libro));

    r = InformeTalleres(QDate(2026, 4, 1), QDate(2026, 4, 30), libro, *almacen, caja, cn);
    ASSERT_FALSE(r.mensaje) << r.mensaje->text.toStdString();
    EXPECT_EQ(r.filas, 3);
    // The total adds rows and not receipts, so 601 counts twice: 25,000 and two times 1,234,567
    // make 2,494,134.
    EXPECT_EQ(r.total, Pesos(25000 + 2 * 1234567));
    const auto hoja = kalmeo::test::LeeHojaXlsx(libro);
    // Rows and columns count from 1, and an empty or missing cell reads as an empty text.
    const auto celda = [&](int f, int c) {
        const auto it = hoja.find({f, c});
        return it == hoja.end() ? QString() : it->second.valor;
    };
    const QStringList cabecera{"Academia", "Alumno", "Curso", "Rut Apoderado", "Año", "Mes",
                               "Dia",      "Bodega", "Folio", "Monto",         "Forma Pago"};
    for (int c = 0; c < cabecera.size(); ++c)
        EXPECT_EQ(celda(1, c + 1), cabecera[c]);
    // The gloss is split as in the rules above, so eight of the ten blanks stay behind the name.
    // The date is spread over year, month name and day, the day without a leading zero.
    const QStringList primera{"BÁSQUETBOL", "PEÑA ANA        ", "Curso: EB 5º ", "12345678-5", "2026", "ABRIL",
                              "1", "4", "600", "25000", "UPAGO"};
    for (int c = 0; c < primera.size(); ++c)
        EXPECT_EQ(celda(2, c + 1), primera[c]) << c;
    EXPECT_EQ(hoja.at({2, 10}).formato, "#,##0");
    // A receipt with two workshop lines gives two rows, each with its total; code 103 has no name.
    EXPECT_EQ(celda(3, 9), "601");
    EXPECT_EQ(celda(4, 9), "601");
    EXPECT_EQ(celda(4, 10), "1234567");
    EXPECT_EQ(celda(4, 11), "");
    // Row 5 follows the header and the three data rows directly.
    EXPECT_EQ(celda(5, 1), "Totales");
    EXPECT_EQ(celda(5, 10), QString::number(25000 + 2 * 1234567));
    EXPECT_EQ(hoja.at({5, 10}).formato, "#,##0");

    // A campus outside the table is refused, named.
    cn.execute("UPDATE cfg SET valor = 'QRZ001' WHERE param = 'CODVQ'");
    r = InformeTalleres(QDate(2026, 4, 1), QDate(2026, 4, 30), carpeta.filePath("otro.xlsx"), *almacen, caja, cn);
    ASSERT_TRUE(r.mensaje);
    EXPECT_TRUE(r.mensaje->text.contains("QRZ001"));
}

// --- "Boletas Talleres Deportivos" ---

TEST_F(AcademiasTest, TheSportsWorkshopFolioAndSearches)
{
    struct Caso {
        qint64 ultimo;
        qint64 alAbrir, alLimpiar;
    };
    // On opening the window the proposal does not go below 17975; on clearing it is just the last
    // folio plus one. After 17000 they differ, 17975 against 17001; after 20000 both give 20001.
    for (const Caso& c : {Caso{17000, 17975, 17001}, Caso{20000, 20001, 20001}}) {
        cn.execute(QStringLiteral("DELETE FROM `%1`.iw_gsaen").arg(base));
        contable(c.ultimo, "2026-01-01", 1, "1-9");
        EXPECT_EQ(FolioTalleres(true, *almacen, caja, cn), c.alAbrir);
        EXPECT_EQ(FolioTalleres(false, *almacen, caja, cn), c.alLimpiar);
    }
    // A message means that the folio is refused and an empty result that it can be used.
    EXPECT_TRUE(RevisaFolioTalleres("abc", *almacen, caja, cn));
    EXPECT_TRUE(RevisaFolioTalleres("12,5", *almacen, caja, cn));
    // 20000 is still filed from the last turn of the loop above.
    const auto tomado = RevisaFolioTalleres("20000", *almacen, caja, cn);
    ASSERT_TRUE(tomado);
    EXPECT_EQ(tomado->text, "Folio ingresado ya existe, aumente el folio en uno");
    EXPECT_FALSE(RevisaFolioTalleres("20001", *almacen, caja, cn));

    // Enters a student together with the year's enrolment; registrado false leaves the
    // registration date NULL.
    const auto alumno = [&](const char* rut, const char* nombre, int anno, const char* confirmado, bool registrado) {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, 'SOTO', 'ANA')",
                   {rut, nombre});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, confirmado, fec_mat_r) VALUES (?, ?, ?, ?)",
                   {rut, anno, confirmado, registrado ? QVariant(QDate(2019, 3, 1)) : QVariant()});
    };
    alumno("11222333-4", "PEREZ", 2019, "SI", true);
    alumno("11222444-5", "PE%EZ", 2019, "SI", true);
    alumno("11222555-6", "PEREIRA", 2019, "NO", true);   // not confirmed
    alumno("11222666-7", "PERALTA", 2019, "SI", false);  // not registered
    alumno("11222777-8", "PEDRAZA", 2018, "SI", true);   // another year
    // Joins the names, or the RUNs, in the order in which the search returns them.
    const auto nombres = [&](const QString& inicio, bool porRut) {
        QStringList r;
        for (const auto& a : BuscaAlumnosTalleres(inicio, porRut, 2019, cn))
            r << (porRut ? a.rut : a.nombre);
        return r.join(',');
    };
    EXPECT_EQ(nombres("PE", false), "PE%EZ SOTO ANA,PEREZ SOTO ANA");
    // A percent sign typed by the user is looked for as a character. As a wildcard "PE%" would
    // also bring PEREZ.
    EXPECT_EQ(nombres("PE%", false), "PE%EZ SOTO ANA");
    // The underscore is taken literally too; as a wildcard for one character it would have found
    // both names.
    EXPECT_EQ(nombres("PE_E", false), "");
    // By RUN the same conditions hold: 11222555-6, 11222666-7 and 11222777-8 begin alike but are
    // unconfirmed, unregistered or of another year.
    EXPECT_EQ(nombres("11222", true), "11222333-4,11222444-5");
    EXPECT_EQ(RutAlumnoTaller("PEREZ SOTO ANA", cn), "11222333-4");
    EXPECT_EQ(NombreAlumnoTaller("11222444-5", cn), "PE%EZ SOTO ANA");
}

}  // namespace
