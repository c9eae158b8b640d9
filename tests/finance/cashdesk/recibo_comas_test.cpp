// QRK001's comma lines for the accounting system and its months text.
#include "finance/cashdesk/recibos_caja.h"

#include "common/base64.h"
#include "common/fechas.h"
#include "platform/cp1252.h"
#include "testkit/dorado.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// Builds one fee row whose only exemption is the sibling one, so totalExen equals it and aPagar is
// the rest: 120000 with 20000 exempt leaves 100000. The due date is built from mes, which
// therefore has to lie between 1 and 12.
FilaDetalleCaja detalle(Folio folio, int mes, const QString& concepto, qint64 cuota, qint64 hno = 0)
{
    FilaDetalleCaja f;
    f.folio = folio;
    f.mes = mes;
    f.nombreMes = common::NombreMes(mes);
    f.agno = 2024;
    f.cuota = Pesos(cuota);
    f.exenHno = Pesos(hno);
    f.totalExen = Pesos(hno);
    f.aPagar = Pesos(cuota - hno);
    f.estado = QStringLiteral("impg");
    f.concepto = concepto;
    f.vencimiento = QDate(2024, mes, 10);
    return f;
}

// The worked example: incorporation 100000, enrolment 150000, March and April 120000 gross with
// 20000 of sibling exemption each, all marked.
std::vector<FilaDetalleCaja> ejemplo()
{
    return {detalle(11, 1, "inco", 100000), detalle(12, 2, "ct00", 150000), detalle(13, 3, "esco", 120000, 20000),
            detalle(14, 4, "esco", 120000, 20000), detalle(15, 5, "esco", 120000, 20000)};
}

// Marks rows by their position in filas, counted from 0, not by folio or month: in the worked
// example {2, 3} means March and April. The positions must exist in filas, since the access is
// unchecked.
SeleccionCaja marcadas(const std::vector<FilaDetalleCaja>& filas, std::initializer_list<int> indices)
{
    SeleccionCaja s = SeleccionCaja::De(filas);
    for (int i : indices)
        s.seleccionado[static_cast<size_t>(i)] = true;
    return s;
}

// A complete document that tests copy and alter. Its Ñ and accented letters make the cp1252
// conversion matter when bytes are compared.
DocumentoVenta documento()
{
    DocumentoVenta d;
    d.folio = "48213";
    d.fecha = QDate(2024, 3, 5);
    d.observacion = "PÉREZ SOTO ANA          Curso: 3º A EB";
    d.rutApo = "12345678-5";
    d.nombreApo = "PÉREZ GONZÁLEZ JUAN";
    d.meses = "Enero a Abril";
    d.correo = "juan@correo.cl";
    d.direccion = "LOS AROMOS 123";
    d.comuna = "ÑUÑOA";
    d.agno = "2024";
    d.codigoPago = "101";
    return d;
}

// Ends every line with CR LF, the last one included, which is where it differs from TextoTraspaso.
QByteArray archivo(const QStringList& lineas)
{
    QByteArray r;
    for (const auto& l : lineas)
        r += platform::toCp1252(l) + "\r\n";
    return r;
}

// Fields from 1, as the accounting system numbers them.
QString campo(const QString& linea, int n)
{
    // split keeps empty parts, so the position stays true across empty fields; a comma left inside
    // a value would push the later fields along.
    return linea.split(QLatin1Char(','))[n - 1];
}

// The frame every output must keep whatever is marked: five lines, one per product from B1 to B5
// in that order, each with 101 commas and therefore 102 fields. It returns void because ASSERT_EQ
// leaves the function with a bare return.
void cadaLineaTiene102Campos(const QStringList& lineas)
{
    ASSERT_EQ(lineas.size(), 5);
    const char* productos[] = {"B1", "B2", "B3", "B4", "B5"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lineas[i].count(QLatin1Char(',')), 101) << i;
        EXPECT_EQ(campo(lineas[i], 54), productos[i]);
        EXPECT_FALSE(lineas[i].contains(QLatin1Char('\r')) || lineas[i].contains(QLatin1Char('\n')));
    }
}

}  // namespace

TEST(ReciboComas, TheWorkedExampleFieldByField)
{
    const auto filas = ejemplo();
    // May, at position 4, stays unmarked, so B3 adds up two months and not three.
    const auto importes = ImportesProductos(filas, marcadas(filas, {0, 1, 2, 3}));
    const QStringList lineas = LineasComas(documento(), importes);
    cadaLineaTiene102Campos(lineas);

    // Amount and discounts per product: 52.106's example, the nets adding to the total.
    const struct {
        const char* monto;
        // Field 59 carries the gross amount and field 65 the discount. For B3 that is 2 × 120000 =
        // 240000 and 2 × 20000 = 40000.
        const char* descuento;
    } esperado[] = {{"100000", "0"}, {"150000", "0"}, {"240000", "40000"}, {"0", "0"}, {"0", "0"}};
    qint64 neto = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(campo(lineas[i], 59), esperado[i].monto) << i;
        EXPECT_EQ(campo(lineas[i], 63), "0") << i;
        EXPECT_EQ(campo(lineas[i], 65), esperado[i].descuento) << i;
        neto += campo(lineas[i], 59).toLongLong() - campo(lineas[i], 65).toLongLong();
    }
    // B3 contributes 240000 - 40000 = 200000, which makes 450000 in all, the sum of aPagar over
    // the marked rows.
    EXPECT_EQ(neto, 100000 + 150000 + 200000);

    const QString& b1 = lineas[0];
    // Most of these come from documento(), some reshaped: the date as day/month/year in fields 6
    // and 8, the RUT without its dash in field 19. Others, such as SANTIAGO in field 25, are not
    // in the document and are put there by the line builder.
    const std::vector<std::pair<int, QString>> fijos{
        {1, "B"}, {2, "S"}, {3, "V"}, {4, "1"}, {5, "48213"}, {6, "05/03/2024"}, {7, "01"}, {8, "05/03/2024"},
        {9, "PÉREZ SOTO ANA          Curso: 3º A EB"}, {17, "12345678-5"}, {18, "PÉREZ GONZÁLEZ JUAN"},
        {19, "123456785"}, {20, "Enero a Abril"}, {21, "juan@correo.cl"}, {22, "LOS AROMOS 123"}, {23, "2024"},
        {24, "ÑUÑOA"}, {25, "SANTIAGO"}, {29, "101"}, {57, "1"}, {58, "1"}, {81, "S"}};
    for (const auto& [n, valor] : fijos)
        EXPECT_EQ(campo(b1, n), valor) << "campo " << n;
    // Everything else stays empty.
    for (int n = 1; n <= 102; ++n) {
        // Fields 54, 59, 63 and 65 are filled too but were checked above for each product, so they
        // are only kept out of the emptiness check.
        const bool lleno = std::any_of(fijos.begin(), fijos.end(), [n](const auto& f) { return f.first == n; }) ||
                           n == 54 || n == 59 || n == 63 || n == 65;
        if (!lleno)
            EXPECT_TRUE(campo(b1, n).isEmpty()) << "campo " << n;
    }

    const QByteArray bytes = archivo(lineas);
    EXPECT_EQ(bytes, test::dorado("recibos_quenal/ejemplo.txt", bytes));
    // The hand-off text: the same lines joined by CR LF, nothing after the last; and its Base64.
    const QString traspaso = TextoTraspaso(lineas);
    EXPECT_EQ(platform::toCp1252(traspaso) + "\r\n", bytes);
    // The Base64 is taken from the hand-off text, so it covers no final line break.
    const QByteArray b64 = common::CodificaBase64(traspaso).toLatin1();
    EXPECT_EQ(b64, test::dorado("recibos_quenal/ejemplo.b64", b64));
}

// Commas, tabs, CR and LF are removed from the values, not replaced by a space: "ANA,MARÍA", a
// line break and "SOTO" become "ANAMARÍASOTO". Ordinary spaces survive, even several in a row.
TEST(ReciboComas, SeparatorsAndLineBreaksInValuesCannotShiftFields)
{
    DocumentoVenta d = documento();
    d.nombreApo = "ÑANCUPIL MONTALVA, DE LA FUENTE JOSÉ ANT";  // 40 characters, a comma at 18
    // Guards the example itself: the name must be longer than the 31 characters kept, or the cut
    // would go untested.
    ASSERT_EQ(d.nombreApo.size(), 40);
    d.direccion = "Calle Uno 123, depto 4";
    d.observacion = "ANA,MARÍA\r\nSOTO          Curso: 3 EB";
    d.meses = "Marzo\ta Mayo";
    d.correo = "juan,perez@correo.cl";
    d.comuna = "LO BARNECHEA,\n";
    d.rutApo = "9876543-K";
    d.codigoPago = "106";  // T / C
    const auto filas = ejemplo();
    const QStringList lineas = LineasComas(d, ImportesProductos(filas, marcadas(filas, {2, 3, 4})));
    cadaLineaTiene102Campos(lineas);
    // The document's fields repeat on all five lines, so each line is checked, including those
    // whose product has no amount. Cutting the name before removing its comma would leave 30
    // characters and lose the trailing space expected here.
    for (const QString& l : lineas) {
        // The name loses its comma before it is cut: 31 characters of the name itself.
        EXPECT_EQ(campo(l, 18), "ÑANCUPIL MONTALVA DE LA FUENTE ");
        EXPECT_EQ(campo(l, 22), "Calle Uno 123 depto 4");
        EXPECT_EQ(campo(l, 9), "ANAMARÍASOTO          Curso: 3 EB");
        EXPECT_EQ(campo(l, 20), "Marzoa Mayo");
        EXPECT_EQ(campo(l, 21), "juanperez@correo.cl");
        EXPECT_EQ(campo(l, 24), "LO BARNECHEA");
        EXPECT_EQ(campo(l, 17), "9876543-K");
        EXPECT_EQ(campo(l, 19), "9876543K");
        EXPECT_EQ(campo(l, 29), "106");
    }
    // Only monthly fees marked: B1 and B2 carry 0, the file still has five lines.
    EXPECT_EQ(campo(lineas[0], 59), "0");
    EXPECT_EQ(campo(lineas[1], 59), "0");
    // Three monthly fees are marked: 3 × 120000 = 360000 gross and 3 × 20000 = 60000 discount.
    EXPECT_EQ(campo(lineas[2], 59), "360000");
    EXPECT_EQ(campo(lineas[2], 65), "60000");
    const QByteArray bytes = archivo(lineas);
    EXPECT_EQ(bytes, test::dorado("recibos_quenal/separadores_tc.txt", bytes));
}

// Field 19 only drops a dash that is there, and field 17 does not add a missing one, so both carry
// the RUT as typed.
TEST(ReciboComas, RutWithoutDashAndPat)
{
    DocumentoVenta d = documento();
    d.rutApo = "123456785";  // typed without its dash: both fields alike
    d.codigoPago = "107";    // P.A.T.
    d.correo = "recibos@colegio.cl";  // the default address, as the issue puts it for a bad e-mail
    const auto filas = ejemplo();
    const QStringList lineas = LineasComas(d, ImportesProductos(filas, marcadas(filas, {0})));
    cadaLineaTiene102Campos(lineas);
    EXPECT_EQ(campo(lineas[0], 17), "123456785");
    EXPECT_EQ(campo(lineas[0], 19), "123456785");
    // Read from B5, which has no amount here, to show that the payment code does not depend on the
    // product being charged.
    EXPECT_EQ(campo(lineas[4], 29), "107");
    EXPECT_EQ(campo(lineas[0], 59), "100000");
    const QByteArray bytes = archivo(lineas);
    EXPECT_EQ(bytes, test::dorado("recibos_quenal/rut_sin_guion_pat.txt", bytes));
}

// Neighbouring marked rows are joined as first " a " last, and a row after a gap is added with " y
// ": March, April and June give "Marzo   a Abril y Junio". Month 2 gets special treatment only
// when it is the first one marked; after January it is named normally, as "Enero a Febrero".
TEST(ReciboComas, CalculaMesesQuenalTable)
{
    // Enero (incorporation), Febrero (enrolment, the zero-fee month 2), Marzo to Junio.
    const std::vector<FilaDetalleCaja> filas{detalle(1, 1, "inco", 1000), detalle(2, 2, "ct00", 1000),
                                             detalle(3, 3, "esco", 1000), detalle(4, 4, "esco", 1000),
                                             detalle(5, 5, "esco", 1000), detalle(6, 6, "esco", 1000)};
    // Only the enrolment fee, last in its grid.
    const std::vector<FilaDetalleCaja> soloMatricula{detalle(1, 1, "inco", 1000), detalle(2, 2, "ct00", 1000)};
    // For QRK001 a leading month 2 prints as " Cuota  1/6", and a range starting in March has
    // three spaces after "Marzo". For QRH001 the next row lends its name, so {1, 2, 3} and {2, 3}
    // both give "Marzo a Abril", and {1, 4} gives "Marzo y Mayo". When month 2 is the last row
    // there is no name to borrow and the text is empty.
    const struct {
        const std::vector<FilaDetalleCaja>* filas;
        std::initializer_list<int> marcas;
        const char* colegio;
        const char* esperado;
    } casos[] = {
        {&filas, {}, "QRK001", ""},
        {&filas, {1}, "QRK001", " Cuota  1/6"},
        {&filas, {1, 2, 3}, "QRK001", " Cuota  1/6 a Abril"},
        {&filas, {2, 3, 4}, "QRK001", "Marzo   a Mayo"},
        {&filas, {3, 5}, "QRK001", "Abril y Junio"},
        {&filas, {2, 3, 5}, "QRK001", "Marzo   a Abril y Junio"},
        {&filas, {0, 1}, "QRK001", "Enero a Febrero"},
        // The campus without the zero-fee text: the month below names it.
        {&filas, {1}, "QRH001", "Marzo"},
        {&filas, {1, 2, 3}, "QRH001", "Marzo a Abril"},
        {&filas, {2, 3}, "QRH001", "Marzo a Abril"},
        {&filas, {1, 4}, "QRH001", "Marzo y Mayo"},
        {&soloMatricula, {1}, "QRH001", ""},
        {&soloMatricula, {0, 1}, "QRH001", "Enero a Febrero"},
    };
    for (const auto& c : casos) {
        // The argument 2 is the month number of the enrolment row, not its position, which is 1 in
        // both grids.
        const QString meses = CalculaMesesQuenal(*c.filas, marcadas(*c.filas, c.marcas), 2, c.colegio);
        EXPECT_EQ(meses, QString::fromUtf8(c.esperado)) << c.colegio << " " << c.esperado;
    }
    // Elsewhere the printed windows' rule stands as it is.
    const auto s = marcadas(filas, {1, 2});
    // The selection starts at month 2, and both functions must agree on it; comparing them
    // directly keeps this check valid if their shared wording changes.
    EXPECT_EQ(CalculaMesesQuenal(filas, s, 2, "QRK001"), CalculaMeses(filas, s, 2, "QRK001"));
}
