/*
 * Checks the cash desk's pure calculations from row selection to the sales document text, with
 * plan rows and forms built in memory and no database. Most tests follow the same route: rows
 * become a SeleccionCaja, MarcaDetalles or a direct flag chooses among them, and CalculaTotales or
 * CalculaMeses reads rows and selection together by position. The document tests go further:
 * ImportesDocumento puts the totals into a DocumentoVenta, LineasDocumento turns it into lines,
 * and these are compared byte for byte with golden files. Amounts are whole pesos throughout.
 */
#include "finance/cashdesk/caja_electronica.h"

#include "common/base64.h"
#include "common/fechas.h"
#include "data/caja_electronica.h"
#include "data/mensualidades.h"
#include "finance/finanzas_fixture.h"
#include "platform/cp1252.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

QString goldenDocumentoVenta()
{
    return kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/documento_venta/");
}

// The net amount drives the other figures, so a row stays consistent: the gross fee is net plus
// both exemptions, and what is left to pay is net less what was paid. With 50000 net, 20000 paid,
// 10000 and 5000 exempt, the fee is 65000 and 30000 is due.
FilaDetalleCaja fila(Folio folio, int mes, const QString& estado, qint64 neto, qint64 abonado = 0, qint64 beca = 0,
                     qint64 hno = 0)
{
    FilaDetalleCaja f;
    f.folio = folio;
    f.mes = mes;
    f.nombreMes = common::NombreMes(mes);
    f.agno = 2024;
    f.cuota = Pesos(neto + beca + hno);
    f.exenBeca = Pesos(beca);
    f.exenHno = Pesos(hno);
    f.totalExen = Pesos(beca + hno);
    f.abonado = Pesos(abonado);
    f.aPagar = Pesos(neto - abonado);
    f.estado = estado;
    f.vencimiento = QDate(2024, mes, 5);
    return f;
}

// Ten rows whose index is the month less three, so row 0 is March and row 9 is December. March and
// April are settled, May has 20000 of its 50000 paid, and the rest are unpaid; the expected
// selections below depend on this layout.
std::vector<FilaDetalleCaja> marzoADiciembre()
{
    std::vector<FilaDetalleCaja> f;
    for (int mes = 3; mes <= 12; ++mes)
        f.push_back(fila(mes, mes, mes <= 4 ? "clda" : mes == 5 ? "abon" : "impg", 50000, mes == 5 ? 20000 : 0));
    return f;
}

// One character a row, x for selected, so a failed comparison shows the whole selection at once.
QString marcados(const SeleccionCaja& s)
{
    QString r;
    for (bool b : s.seleccionado)
        r += b ? 'x' : '.';
    return r;
}

TEST(CajaElectronica, MarcaDetallesSeleccionaHaciaAtrasYDesmarcaHaciaAdelante)
{
    auto filas = marzoADiciembre();
    filas[7].estado = "nula";  // October annulled: never selected, never charged
    auto s = SeleccionCaja::De(filas);
    MarcaDetalles(s, 4);  // July
    EXPECT_EQ(marcados(s), "..xxx.....");
    MarcaDetalles(s, 3);  // June again: June and July go, May stays
    EXPECT_EQ(marcados(s), "..x.......");
    MarcaDetalles(s, 1);  // a paid row after nothing: it stays unselected
    EXPECT_EQ(marcados(s), "..x.......");
    MarcaDetalles(s, 10);  // the empty row after the last
    EXPECT_EQ(marcados(s), "..x.......");
    MarcaDetalles(s, 9);  // December: October is passed over
    EXPECT_EQ(marcados(s), "..xxxxx.xx");
    const TotalesCaja t = CalculaTotales(filas, s);
    // May contributes the 30000 still due and not its full 50000; the six others are June to
    // September, November and December.
    EXPECT_EQ(t.aPagar, Pesos(30000 + 6 * 50000));
    EXPECT_EQ(t.abonos, Pesos(20000));
}

TEST(CajaElectronica, TotalesSeparanBecasDeOtrasExenciones)
{
    std::vector<FilaDetalleCaja> filas{fila(1, 5, "abon", 50000, 20000, 10000, 5000), fila(2, 6, "impg", 50000)};
    auto s = SeleccionCaja::De(filas);
    MarcaDetalles(s, 1);
    const TotalesCaja t = CalculaTotales(filas, s);
    EXPECT_EQ(t.aPagar, Pesos(80000));
    EXPECT_EQ(t.abonos, Pesos(20000));
    EXPECT_EQ(t.exencion, Pesos(15000));
    EXPECT_EQ(t.becas, Pesos(10000));
    EXPECT_EQ(t.otras, Pesos(5000));
    // The parts add up to the gross fees: 80000 to pay, 20000 already paid and 15000 exempt make
    // 115000.
    EXPECT_EQ(t.cuotas, Pesos(115000));
}

TEST(CajaElectronica, AbonoMitadRedondeaHaciaArribaSinLimite)
{
    // Odd amounts show the rounding: half of 901 is 450.5 and becomes 451. The values around 65534
    // and above have halves at or past 32767, the top of a signed 16-bit integer, and must come
    // out whole.
    struct Caso {
        qint64 aPagar, mitad;
    } casos[] = {{901, 451}, {900, 450}, {65534, 32767}, {65533, 32767}, {1234567, 617284}};
    for (const auto& c : casos) {
        TotalesCaja t;
        t.aPagar = Pesos(c.aPagar);
        t.cuotas = Pesos(c.aPagar + 1000);
        t.becas = Pesos(400);
        const TotalesCaja m = AbonoMitad(t);
        EXPECT_EQ(m.aPagar, Pesos(c.mitad)) << c.aPagar;
        // The half not charged now is booked as exemption. For 901 the gross fee is 1901, so 1901
        // - 451 = 1450 is exempt, and after the 400 of scholarship 1050 remains under the other
        // exemptions.
        EXPECT_EQ(m.exencion, t.cuotas - m.aPagar);
        EXPECT_EQ(m.otras, m.exencion - Pesos(400));
    }
}

TEST(CajaElectronica, CalculaMeses)
{
    auto filas = marzoADiciembre();
    for (auto& f : filas)
        f.estado = "impg";
    auto s = SeleccionCaja::De(filas);
    MarcaDetalles(s, 3);  // March to June
    // The month given as third argument is worded as an instalment for QRB001, while QRH001 gets
    // the plain month name. The doubled and leading spaces are part of the expected text here and
    // below.
    EXPECT_EQ(CalculaMeses(filas, s, 3, "QRB001"), " Cuota  1/10 a Junio");
    EXPECT_EQ(CalculaMeses(filas, s, 3, "QRH001"), "Marzo a Junio");
    s.seleccionado[0] = false;  // April to June
    EXPECT_EQ(CalculaMeses(filas, s, 3, "QRB001"), "Abril   a Junio");
    auto uno = SeleccionCaja::De(filas);
    MarcaDetalles(uno, 0);
    // With 2 as the third argument no row of the plan matches, so March keeps its name.
    EXPECT_EQ(CalculaMeses(filas, uno, 2, "QRB001"), "Marzo  ");
    EXPECT_EQ(PrimerYUltimoMes(filas, s), std::make_pair(QString("Abril"), QString("Junio")));
}

// Months apart are each named: a receipt for May and August never reads as four months.
TEST(CajaElectronica, CalculaMesesNombraLosMesesApartados)
{
    auto filas = marzoADiciembre();
    const struct {
        std::initializer_list<int> marcas;  // rows of the plan, 0 for March
        int mesCuotaCero;
        const char* esperado;
    } casos[] = {
        {{2, 5}, 2, "Mayo y Agosto"},
        {{0, 1, 3}, 2, "Marzo   a Abril y Junio"},
        {{3, 4, 6, 9}, 2, "Junio a Julio, Septiembre y Diciembre"},
        {{0, 2, 4}, 3, " Cuota  1/10, Mayo y Julio"},
        {{0, 1, 2, 3}, 2, "Marzo   a Junio"},
    };
    for (const auto& c : casos) {
        // The flags are set directly because MarcaDetalles would also select the unpaid rows
        // before the chosen one, and gaps such as May and August could not be built.
        SeleccionCaja s = SeleccionCaja::De(filas);
        for (int m : c.marcas)
            s.seleccionado[static_cast<size_t>(m)] = true;
        EXPECT_EQ(CalculaMeses(filas, s, c.mesCuotaCero, "QRG001"), QString::fromUtf8(c.esperado)) << c.esperado;
    }
}

// Writes each receipt row as detail folio, amount and payment method, so d2:15000:1 means 15000 of
// detail 2 paid with the first method.
QString reparto(const std::vector<FilaBoleta>& filas)
{
    QStringList r;
    for (const auto& f : filas)
        r << QStringLiteral("d%1:%2:%3").arg(f.folioDtll).arg(f.monto.valor()).arg(f.formaPago);
    return r.join(' ');
}

TEST(CajaElectronica, RepartePagos)
{
    const std::vector<FilaBoleta> tres{{1, Pesos(30000)}, {2, Pesos(30000)}, {3, Pesos(30000)}};
    // The first method is used up in row order before the second starts. Its 45000 covers row 1
    // and half of row 2, which is therefore split in two rows that share a detail folio.
    EXPECT_EQ(reparto(*RepartePagos(tres, Pesos(45000), Pesos(45000))),
              "d1:30000:1 d2:15000:1 d2:15000:2 d3:30000:2");
    EXPECT_EQ(reparto(*RepartePagos(tres, Pesos(30000), Pesos(60000))), "d1:30000:1 d2:30000:2 d3:30000:2");
    EXPECT_EQ(reparto(*RepartePagos(tres, Pesos(0), Pesos(90000))), "d1:30000:2 d2:30000:2 d3:30000:2");
    EXPECT_EQ(reparto(*RepartePagos(tres, Pesos(90000), Pesos(0))), "d1:30000:1 d2:30000:1 d3:30000:1");
    // The two amounts make 100000 against rows worth 90000, so no split is returned. The calls
    // above dereference the result because their sums match.
    EXPECT_FALSE(RepartePagos(tres, Pesos(60000), Pesos(40000)));
}

TEST(CajaElectronica, LosMontosDeLasFormasDePagoSeLeenComoLosEscribeLaEstacion)
{
    LibroBoleta l;
    l.formaPago1 = 0;
    l.filas = {fila(1, 3, "impg", 45000), fila(2, 4, "impg", 45000)};
    l.seleccion = SeleccionCaja::De(l.filas);
    MarcaDetalles(l.seleccion, 1);
    l.aPagar = Pesos(90000);
    l.textoFolio = QStringLiteral("1234");
    struct Caso {
        int forma2;
        const char *monto1, *monto2;
        const char* mensaje;  // empty: accepted
        const char* foco;
    };
    // A second method of -1 goes with an empty second amount. The selected rows are worth 90000,
    // so "90" is read as ninety pesos and fails on the total, not on its format.
    const Caso casos[] = {
        {-1, "90.000", "", "", ""},
        {-1, "90000", "", "", ""},
        {1, "45.000", "45.000", "", ""},
        {-1, "90", "", "Montos de forma de pago no coincide con valor total, favor revisar", "TxtMonto1"},
        {-1, "90.000,5", "",
         "El monto de «Forma de pago 1» no es válido: \"90.000,5\" tiene una fracción de peso; los montos en pesos son "
         "enteros, sin decimales.",
         "TxtMonto1"},
        {1, "45.000", "4.50.00",
         "El monto de «Forma de pago 2» no es válido: \"4.50.00\" tiene separadores de miles fuera de lugar; los miles "
         "se separan de a tres cifras, por ejemplo 30.000.",
         "TxtMonto2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.monto1) + " " + c.monto2);
        l.formaPago2 = c.forma2;
        l.textoMonto1 = QString::fromUtf8(c.monto1);
        l.textoMonto2 = QString::fromUtf8(c.monto2);
        const auto f = ValidaMontosLibro(l, PerfilReciboElectronica());
        if (*c.mensaje == 0) {
            // The streamed text is evaluated only if the expectation fails, which is when f holds
            // a value to dereference.
            EXPECT_FALSE(f.has_value()) << f->mensaje.text.toStdString();
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->mensaje.text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(f->foco, c.foco);
    }
    EXPECT_FALSE(RevisaMonto2("90000", "45.000", "45.000").has_value());
    EXPECT_TRUE(RevisaMonto2("90000", "45.000", "45").has_value());
}

TEST(CajaElectronica, NumeroCupon)
{
    // The last two digits are the month less two, so March gives 01 and December 10. January gives
    // -1, printed as -01, which is why its result looks like a year and month.
    EXPECT_EQ(NumeroCupon("", QDate(2024, 3, 10)), "202401");
    EXPECT_EQ(NumeroCupon("", QDate(2024, 12, 10)), "202410");
    EXPECT_EQ(NumeroCupon("", QDate(2024, 2, 10)), "202400");
    EXPECT_EQ(NumeroCupon("", QDate(2024, 1, 10)), "2024-01");
    EXPECT_EQ(NumeroCupon("0457", QDate(2024, 3, 10)), "0457202401");
}

DocumentoVenta documento()
{
    DocumentoVenta d;
    d.bodega = 1;
    d.folio = "1501";
    d.fecha = QDate(2024, 3, 5);
    d.observacion = "PÉREZ SOTO ANA          Curso: 3º A EB";
    d.rutApo = "12345678-5";
    d.nombreApo = "PÉREZ GONZÁLEZ JUAN";
    d.meses = "Marzo  ";
    d.correo = "juan@correo.cl";
    d.direccion = "LOS AROMOS 123, DEPTO 4";
    d.comuna = "ÑUÑOA";
    d.agno = "2024";
    d.codigoPago = "101";
    d.detalleB2 = "DERECHO MATRICULA AÑO ESCOLAR 2017";
    return d;
}

// Encodes the lines as the files hold them: Windows-1252, with CR LF after every line, the last
// included.
QByteArray bytesDe(const QStringList& lineas)
{
    QByteArray r;
    for (const auto& l : lineas)
        r += platform::toCp1252(l) + "\r\n";
    return r;
}

// A failed ASSERT leaves just this function, so the calling test goes on after a missing golden
// file.
void comparaGolden(const QString& nombre, const QStringList& lineas)
{
    // Opened without text mode, so the CR LF pairs reach the comparison untranslated.
    QFile f(goldenDocumentoVenta() + nombre);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
    EXPECT_EQ(f.readAll(), bytesDe(lineas)) << nombre.toStdString();
}

TEST(CajaElectronica, DocumentoDeVentaCampoACampo)
{
    DocumentoVenta d = documento();
    TotalesCaja t;
    t.cuotas = Pesos(90000);
    t.otras = Pesos(9000);
    t.exencion = Pesos(9000);
    t.aPagar = Pesos(81000);
    // Must run before LineasDocumento, which takes the document alone and never sees the totals.
    ImportesDocumento(d, t);
    const QStringList lineas = LineasDocumento(d);
    ASSERT_EQ(lineas.size(), 3);
    for (const auto& l : lineas)
        EXPECT_EQ(l.split(';').size(), 153);
    EXPECT_FALSE(lineas[0].endsWith(';'));
    // The 65 closing semicolons stand for 65 empty fields, so the S is at index 87 of the 153.
    EXPECT_TRUE(lineas[2].endsWith("S" + QString(65, ';')));
    const QStringList b3 = lineas[2].split(';');
    EXPECT_EQ(b3[58], "81000");
    EXPECT_EQ(b3[65], "90000");
    EXPECT_EQ(b3[69], "0");
    EXPECT_EQ(b3[71], "9000");
    EXPECT_EQ(b3[5], "05/03/2024");
    // The comma of the address is dropped on the way to the field.
    EXPECT_EQ(b3[21], "LOS AROMOS 123 DEPTO 4");
    EXPECT_EQ(lineas[1].split(';')[58], "81000");
    comparaGolden("ejemplo_90000.txt", lineas);

    // The hand-off text is the file without its last line end; its Base64 is of the Latin-1 bytes.
    const QString traspaso = TextoTraspaso(lineas);
    EXPECT_EQ(platform::toCp1252(traspaso) + "\r\n", bytesDe(lineas));
    QFile b64(goldenDocumentoVenta() + "ejemplo_90000.b64");
    ASSERT_TRUE(b64.open(QIODevice::ReadOnly));
    EXPECT_EQ(common::CodificaBase64(traspaso).toLatin1(), b64.readAll().trimmed());
}

TEST(CajaElectronica, DocumentoConNombresLargosYSeparadores)
{
    DocumentoVenta d = documento();
    d.nombreApo = "ÑANCUPIL MONTALVA DE LA FUENTE JOSÉ ANTON";  // 41 characters
    d.observacion = "ANA;MARÍA\r\nSOTO          Curso: 3 EB";
    TotalesCaja t;  // Abono 50% after earlier payments: 100000 gross, 20000 paid, 40000 to pay
    t.cuotas = Pesos(100000);
    t.abonos = Pesos(20000);
    t.becas = Pesos(10000);
    t.aPagar = Pesos(40000);
    ImportesDocumento(d, t);
    const QStringList lineas = LineasDocumento(d);
    const QStringList b3 = lineas[2].split(';');
    ASSERT_EQ(b3.size(), 153);
    // The first 31 characters are kept, the space after the last whole word among them.
    EXPECT_EQ(b3[17], "ÑANCUPIL MONTALVA DE LA FUENTE ");
    // A semicolon would start a new field and a line break a new line, so both are removed from
    // the text; the field count stays 153.
    EXPECT_EQ(b3[8], "ANAMARÍASOTO          Curso: 3 EB");
    EXPECT_EQ(b3[69], "10000");
    // The gross 100000 less 10000 of scholarship and 40000 to pay leaves 50000, which takes in the
    // 20000 paid earlier.
    EXPECT_EQ(b3[71], "50000");
    EXPECT_EQ(b3[58], "40000");  // what the book records
    comparaGolden("nombres_abono.txt", lineas);
}

TEST(CajaElectronica, BaseContableFueraDeLaListaSeRechazaSinConectar)
{
    // Letter case is ignored in the match, and the spelling returned is the one from the list.
    EXPECT_EQ(BaseContableValidada("empresa01", {"EMPRESA01"}), "EMPRESA01");
    for (const QString& s : {QString(), QString("EMPRESA02"), QString("EMPRESA01]; DROP TABLE x--")}) {
        try {
            BaseContableValidada(s, {"EMPRESA01"});
            // Reached only if nothing was thrown; the empty name, the unlisted one and the one
            // carrying SQL text must all end in the catch.
            ADD_FAILURE() << s.toStdString();
        } catch (const ErrorFinanzas& e) {
            EXPECT_EQ(e.numero(), kErrorArgumento);
        }
    }
    // Inside a bracketed SQL Server name a closing bracket is written twice, so EMP]X stays one
    // identifier.
    EXPECT_EQ(sqlUltimoFolio(platform::Dialect::SqlServer, "EMP]X"),
              "SELECT MAX(folio) FROM [EMP]]X].softland.iw_gsaen WHERE tipo = 'B'");
}

}  // namespace
