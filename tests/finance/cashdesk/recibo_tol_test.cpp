// QRA001's receipt: the months text of the selection, the months text the record carries, and the
// import record (header and B1 to B5) as the import file holds it.
#include "finance/cashdesk/recibos_caja.h"

#include "common/fechas.h"
#include "platform/text_file.h"
#include "testkit/dorado.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// A grid row: its month text, due month and concept; `neto` to pay of a gross `cuota`.
FilaDetalleCaja fila(const char* concepto, int mes, int mesVenc, qint64 cuota = 100000, qint64 exencion = 0,
                     qint64 abonado = 0)
{
    FilaDetalleCaja f;
    f.folio = mes * 10 + mesVenc;
    f.mes = mes;
    f.nombreMes = common::NombreMes(mes);
    f.agno = 2024;
    f.concepto = QString::fromLatin1(concepto);
    f.cuota = Pesos(cuota);
    f.totalExen = Pesos(exencion);
    f.abonado = Pesos(abonado);
    f.aPagar = Pesos(cuota - exencion - abonado);
    f.estado = QStringLiteral("impg");
    f.vencimiento = QDate(2024, mesVenc, 10);
    return f;
}

// The rows marked "x" in `marcas` selected.
SeleccionCaja seleccion(const std::vector<FilaDetalleCaja>& filas, const char* marcas)
{
    SeleccionCaja s = SeleccionCaja::De(filas);
    for (size_t i = 0; i < filas.size(); ++i)
        s.seleccionado[i] = marcas[i] == 'x';
    return s;
}

// Incorporation, a collection charge, the enrolment fee and March to December, as the grid shows them.
std::vector<FilaDetalleCaja> plan()
{
    std::vector<FilaDetalleCaja> f{fila("inco", 1, 1), fila("gco0", 1, 1, 8000), fila("ct00", 2, 2)};
    for (int mes = 3; mes <= 12; ++mes)
        f.push_back(fila("esco", mes, mes));
    return f;
}

TEST(ReciboTol, TextoDeMesesDeLaSeleccion)
{
    const auto filas = plan();
    struct Caso {
        const char* marcas;  // inco, gco0, ct00, March ... December
        const char* campus;
        int cuotaCero;
        const char* texto;
    };
    const Caso casos[] = {
        {"...xxxx......", "QRA001", 2, "Marzo   a Junio_2024"},  // the month after the zero fee: two blanks, then " a "
        {"....xxx......", "QRA001", 2, "Abril a Junio_2024"},
        {"..x..........", "QRA001", 2, "Matricula _2024"},
        {"..xxxxxxxxxxx", "QRA001", 2, "Matricula  a Diciembre_2024"},
        {"x............", "QRA001", 2, "Cuota Incorporación_2024"},
        {".x..xx.......", "QRA001", 2, "Abril a Mayo_2024"},  // the charge at the top gives way
        {".x...........", "QRA001", 2, "Cuota Incorporación_2024"},  // a charge alone stays
        {"x.x..........", "QRA001", 2, "Cuota Incorporación a Matricula _2024"},
        {".............", "QRA001", 2, "_2024"},
        {"..xx.........", "QRH001", 2, "Marzo a Marzo_2024"},  // the zero-fee month named by the row below
        {"...xx........", "QRH001", 2, "Marzo a Abril_2024"},  // and the month after without blanks
        {"..x..........", "qrh001", 2, "Marzo_2024"},
        // Months apart, March paid before: each named, not a range that reads as three months.
        {"..x.x........", "QRA001", 2, "Matricula y Abril_2024"},
        {"...xx.xx..x..", "QRA001", 2, "Marzo   a Abril, Junio a Julio y Octubre_2024"},
        {"..x.x........", "QRH001", 2, "Marzo y Abril_2024"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcas);
        EXPECT_EQ(CalculaMesesTol(filas, seleccion(filas, c.marcas), c.cuotaCero, c.campus, 2024),
                  QString::fromUtf8(c.texto));
    }
    // QRH001 with the zero-fee row last: the grid's empty bottom row names nothing.
    const std::vector<FilaDetalleCaja> soloMatricula{fila("ct00", 2, 2)};
    EXPECT_EQ(CalculaMesesTol(soloMatricula, seleccion(soloMatricula, "x"), 2, "QRH001", 2025), "_2025");
}

TEST(ReciboTol, TextoDeMesesDelDocumento)
{
    struct Caso {
        const char* meses;
        const char* taller;
        qint64 cobranza;
        const char* texto;
    };
    const Caso casos[] = {
        {"Abril a Junio_2024", "", 8000, "Abr a Jun_2024 más multa"},
        {"Abril a Junio_2024", "", 0, "Abril a Junio_2024"},
        {"Septiembre a Diciembre_2024", "", 1, "Sep a Dic_2024 más multa"},
        {"Marzo_2024", "", 8000, "Marzo_2024 más multa"},  // no range: the names stay whole
        {"Cuota Incorporación a Mayo_2024", "", 8000, "May_2024 más multa"},
        {"Enero a Febrero_2024", "", 8000, "Enero a Febrero_2024 más multa"},
        {"Marzo  a Junio_2024", "ACADEMIA - FUTBOL", 0, "ACADEMIA - FUTBOL"},
        {"Marzo  a Junio_2024", "SELECCION - VOLEIBOL", 5000, "SELECCION - VOLEIBOL más multa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.meses);
        EXPECT_EQ(MesesDocumentoTol(QString::fromUtf8(c.meses), QString::fromUtf8(c.taller), Pesos(c.cobranza)),
                  QString::fromUtf8(c.texto));
    }
}

DocumentoVenta documentoTol()
{
    DocumentoVenta d;
    d.bodega = 1;
    d.folio = QStringLiteral("17976");
    d.fecha = QDate(2024, 4, 5);
    d.observacion = QStringLiteral("CORREA ROJAS ANA          Curso: 3º A EB");
    d.rutApo = QStringLiteral("12345678-5");
    d.nombreApo = QStringLiteral("CORREA MONTALVA ELENA");
    d.correo = QStringLiteral("elena@correo.cl");
    d.direccion = QStringLiteral("LOS AROMOS 123, DEPTO 4");
    d.comuna = QStringLiteral("CONCHALÍ");
    d.agno = QStringLiteral("2024");
    d.codigoPago = QStringLiteral("101");
    d.detalleB2 = QStringLiteral("DERECHO MATRICULA AÑO ESCOLAR 2017");
    return d;
}

// The record as the import file holds it: written by the program's text writer.
QByteArray archivoTol(const QStringList& lineas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ventas.txt"));
    platform::writeTextFile(ruta, lineas);
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void comparaDorado(const char* nombre, const QStringList& lineas)
{
    const QByteArray bytes = archivoTol(lineas);
    EXPECT_EQ(bytes, test::dorado(QStringLiteral("recibos_tol/") + QString::fromLatin1(nombre), bytes)) << nombre;
}

QStringList campos(const QStringList& lineas, int linea)
{
    return lineas.at(linea).split(QLatin1Char(';'));
}

// Three monthly fees of 100,000 with 15,000 of exemptions and 20,000 paid earlier: B3 keeps the gross
// and the rest as its discount, the total is what the receipt pays; the incorporation discount of a
// fee not on the receipt plays no part. The guardian's name, with ";" and a line break in it, keeps
// its fields in place and is cut at 31.
TEST(ReciboTol, DocumentoDeTresMensualidades)
{
    std::vector<FilaDetalleCaja> filas{fila("inco", 1, 1, 50000, 5000), fila("esco", 4, 4, 100000, 5000, 20000),
                                       fila("esco", 5, 5, 100000, 5000), fila("esco", 6, 6, 100000, 5000)};
    const auto s = seleccion(filas, ".xxx");
    DocumentoVenta d = documentoTol();
    d.nombreApo = QStringLiteral("CORREA;\r\nMONTALVA DE LA ASUNCIÓN JOSEFINA");
    d.meses = CalculaMesesTol(filas, s, 2, "QRA001", 2024);
    ASSERT_EQ(d.meses, "Abril a Junio_2024");
    const QStringList lineas = LineasDocumentoTol(d, ImportesProductos(filas, s));
    ASSERT_EQ(lineas.size(), 6);
    for (const QString& l : lineas)
        EXPECT_EQ(l.split(QLatin1Char(';')).size(), 153);
    EXPECT_EQ(campos(lineas, 0).first(), "Tipo_de_Documento_de_Venta");
    EXPECT_EQ(campos(lineas, 0).last(), "ExportacionTipo_Moneda_Transaccion");
    const QStringList productos[] = {{"B1", "0", "0"}, {"B2", "0", "0"}, {"B3", "300000", "35000"},
                                     {"B4", "0", "0"}, {"B5", "0", "0"}};
    for (int i = 0; i < 5; ++i) {
        const QStringList c = campos(lineas, i + 1);
        EXPECT_EQ(QStringList({c[59], c[65], c[71]}), productos[i]);
        EXPECT_EQ(c[58], "265000");
        EXPECT_EQ(c[69], "0");
        EXPECT_EQ(c[3], "1");
        EXPECT_EQ(c[16], "12345678-5");
        EXPECT_EQ(c[18], "123456785");
        EXPECT_EQ(c[17], "CORREAMONTALVA DE LA ASUNCIÓN J");
        EXPECT_EQ(c[19], "Abril a Junio_2024");
        EXPECT_EQ(c[40], "Abril a Junio_2024");
        EXPECT_EQ(c[21], "LOS AROMOS 123 DEPTO 4");
        EXPECT_EQ(c[24], "SANTIAGO");
        EXPECT_EQ(c[5], "05/04/2024");
        EXPECT_EQ(c[87], "S");
    }
    const QByteArray bytes = archivoTol(lineas);
    EXPECT_TRUE(bytes.contains("ASUNCI\xD3N J;"));  // "Ó" as the code page writes it
    EXPECT_TRUE(bytes.contains("CONCHAL\xCD;"));
    comparaDorado("tres_mensualidades_265000.txt", lineas);
}

// The enrolment fee alone, 250,000 with 50,000 of exemptions: B2 carries the gross, the setting's
// product text and the exemptions as its discount; the total is 200,000.
TEST(ReciboTol, DocumentoDeLaMatricula)
{
    std::vector<FilaDetalleCaja> filas{fila("ct00", 2, 2, 250000, 50000), fila("esco", 3, 3)};
    const auto s = seleccion(filas, "x.");
    DocumentoVenta d = documentoTol();
    d.meses = CalculaMesesTol(filas, s, 2, "QRA001", 2024);
    d.codigoPago = QStringLiteral("106");
    const QStringList lineas = LineasDocumentoTol(d, ImportesProductos(filas, s));
    const QStringList b2 = campos(lineas, 2);
    EXPECT_EQ(QStringList({b2[59], b2[61], b2[65], b2[71]}),
              QStringList({"B2", "DERECHO MATRICULA AÑO ESCOLAR 2017", "250000", "50000"}));
    EXPECT_EQ(b2[58], "200000");
    EXPECT_EQ(b2[34], "106");
    EXPECT_EQ(b2[19], "Matricula _2024");
    EXPECT_EQ(campos(lineas, 3)[65], "0");
    comparaDorado("matricula_200000.txt", lineas);
}

// A collection charge with April to June: the months abbreviated with " más multa", the charge on
// B5 at its net; an academy fee: its text in place of the months, on B4 at its net, with the
// incorporation fee ("ó" written as 0xF3) on B1.
TEST(ReciboTol, DocumentosConMultaYConAcademia)
{
    {
        std::vector<FilaDetalleCaja> filas{fila("gco0", 1, 1, 8000), fila("esco", 4, 4), fila("esco", 5, 5),
                                           fila("esco", 6, 6)};
        const auto s = seleccion(filas, "xxxx");
        DocumentoVenta d = documentoTol();
        d.meses = MesesDocumentoTol(CalculaMesesTol(filas, s, 2, "QRA001", 2024), QString(), Pesos(8000));
        const QStringList lineas = LineasDocumentoTol(d, ImportesProductos(filas, s));
        EXPECT_EQ(campos(lineas, 5)[19], "Abr a Jun_2024 más multa");
        EXPECT_EQ(campos(lineas, 5)[40], "Abr a Jun_2024 más multa");
        EXPECT_EQ(QStringList({campos(lineas, 5)[65], campos(lineas, 5)[71]}), QStringList({"8000", "0"}));
        EXPECT_EQ(campos(lineas, 1)[58], "308000");
        EXPECT_TRUE(archivoTol(lineas).contains("Jun_2024 m\xE1s multa;"));
        comparaDorado("multa_abr_jun.txt", lineas);
    }
    {
        FilaDetalleCaja academia = fila("aca0", 1, 1, 25000);
        academia.textoTaller = QStringLiteral("ACADEMIA - FÚTBOL");
        std::vector<FilaDetalleCaja> filas{fila("inco", 1, 1, 60000, 10000), academia};
        const auto s = seleccion(filas, "xx");
        DocumentoVenta d = documentoTol();
        d.meses = MesesDocumentoTol(CalculaMesesTol(filas, s, 2, "QRA001", 2024), academia.textoTaller, Pesos());
        d.observacion = QStringLiteral("CORREA ROJAS ANA          Curso: 3º A EB\t");
        const QStringList lineas = LineasDocumentoTol(d, ImportesProductos(filas, s));
        EXPECT_EQ(campos(lineas, 1)[19], "ACADEMIA - FÚTBOL");
        EXPECT_EQ(QStringList({campos(lineas, 1)[59], campos(lineas, 1)[65], campos(lineas, 1)[71]}),
                  QStringList({"B1", "50000", "0"}));
        EXPECT_EQ(QStringList({campos(lineas, 4)[59], campos(lineas, 4)[61], campos(lineas, 4)[65]}),
                  QStringList({"B4", "TALLERES", "25000"}));
        EXPECT_EQ(campos(lineas, 4)[58], "75000");
        EXPECT_EQ(campos(lineas, 4)[8], "CORREA ROJAS ANA          Curso: 3º A EB");
        // The incorporation's own text, when no academy is selected, as the file writes it.
        DocumentoVenta sola = documentoTol();
        sola.meses = CalculaMesesTol(filas, seleccion(filas, "x."), 2, "QRA001", 2024);
        EXPECT_TRUE(archivoTol(LineasDocumentoTol(sola, ImportesProductos(filas, seleccion(filas, "x."))))
                        .contains(";Cuota Incorporaci\xF3n_2024;"));
        comparaDorado("academia_incorporacion.txt", lineas);
    }
}

}  // namespace
