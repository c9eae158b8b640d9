#include "finance/scholarships/impresiones_becas.h"

#include "platform/ui/report/report_control.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The longest name the applicant record holds (50, 50 and 100 characters), the longest course
// text (a two-digit grade, a two-letter letter and a ten-letter teaching type) and type.
const QString kPaterno = "ZUÑIGA-ECHEVERRIA DE LA FUENTE Y SANTA MARIA ORTIZ";
const QString kMaterno = "FERNANDEZ DE CORDOVA Y ALTAMIRANO DE LOS RIOS VIAL";
const QString kNombres =
    "JUAN PABLO MAXIMILIANO FRANCISCO DE ASIS ALEJANDRO SEBASTIAN IGNACIO BENJAMIN AGUSTIN CRISTOBAL O'RYAN";
const QString kNombre = kPaterno + ' ' + kMaterno + ' ' + kNombres;
const QString kCurso = "12 AB ESPECIALID";
const QString kTipo = "Socioeconómica Vulne";

// Renders a staged print to a PDF as the window's control would.
QString exporta(const PedidoInformeBecas& p, const QString& datos, const QString& pdf)
{
    platform::report::ReportControl cr;
    for (int i = 0; i < p.formulas.size(); ++i)
        cr.setFormula(i, p.formulas[i]);
    cr.setWindowTitle(p.titulo);
    cr.setReportFileName(test::sourceDir() + '/' + p.plantilla);
    cr.setDataFile(0, datos);
    cr.exportPdf(pdf);
    return pdf;
}

// Each word of the text on the page, inside the columns' span in points; "" when all are, else
// the first word missing or outside it.
QString fueraDeSuCaja(const std::vector<test::PdfWord>& palabras, int pagina, const QString& texto, double desde,
                      double hasta)
{
    for (const QString& w : texto.split(' ', Qt::SkipEmptyParts)) {
        bool esta = false;
        for (const test::PdfWord& p : palabras)
            if (p.page == pagina && p.text.contains(w) && p.x0 >= desde - 0.5 && p.x1 <= hasta + 0.5)
                esta = true;
        if (!esta)
            return w;
    }
    return {};
}

double puntos(int twips)
{
    return twips / 20.0;
}

const common::DatosEstablecimiento kColegio{"Colegio Particular Subvencionado Bernardo O'Higgins de la Brisa",
                                            "Avenida Libertador Bernardo O'Higgins 1234", "Ñuñoa"};

class ImpresionesBecasPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString datos() const { return dir.filePath("KalTemp.mdb"); }
};

TEST_F(ImpresionesBecasPdf, ElListadoImprimeEnteroElNombreMasLargo)
{
    HojaListado hoja;
    hoja.cabecera = QStringList{"Nombre Alumno", "Rut", "Pnt. notas", "Pnt. Socioeconomico", "Beca"};
    hoja.filas = {{kNombre, "12345678-9", "1234", "123456.7891", "100%"}, {"PEREZ SOTO ANA", "9876543-2", "40", "0", ""}};
    OpcionesListado o;
    o.agno = 2025;
    o.media = "1";
    o.niuna = "1";
    o.completa = "1";
    o.socioeconomica = false;
    const QString pdf =
        exporta(PreparaListado(datos(), hoja, o, kColegio), datos(), dir.filePath("listabeca1.pdf"));
    const auto palabras = test::pdfWords(pdf);
    const double margen = puntos(720);
    // The name wraps within its column, before the RUN's; the score within its own.
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kNombre, margen, margen + puntos(4900)), "");
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, "123456.7891", margen + puntos(7800), margen + puntos(9700)), "");
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kColegio.nombre, margen, margen + puntos(7400)), "");
    const QString texto = test::pdfText(pdf);
    EXPECT_TRUE(texto.contains("Listado de Preasignacion de Beca 2025")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tipo de Becas : Excelencia Académica"));
    EXPECT_TRUE(texto.contains("PEREZ SOTO ANA"));
    EXPECT_TRUE(texto.contains("Pnt. Socioeconomico"));
}

TEST_F(ImpresionesBecasPdf, ElLibroLlevaVeintiseisLineasPorPaginaConElNombreEntero)
{
    std::vector<BecaAsignada> becas;
    becas.push_back({"R0", kNombre, kCurso, kCurso, kTipo, 2025, 100});
    for (int i = 1; i < 10; ++i)
        becas.push_back({QString("R%1").arg(i), QString("ALUMNO NUMERO %1").arg(i), "3 A EB", " ", "Socioeconómica", 2025, 50});
    EtapaDetalles(datos(), FilasLibroRecepcion(becas));
    const QString pdf = exporta(InformeLibro(2025, kColegio), datos(), dir.filePath("libro.pdf"));
    const auto palabras = test::pdfWords(pdf);
    const double margen = puntos(720);
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kNombre, margen + puntos(600), margen + puntos(3900)), "");
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kCurso, margen + puntos(3900), margen + puntos(5000)), "");
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kTipo, margen + puntos(6100), margen + puntos(7700)), "");
    // 52 lines: two pages of 26.
    const QStringList paginas = test::pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("0026"));
    EXPECT_FALSE(paginas[0].contains("0027"));
    EXPECT_TRUE(paginas[1].contains("0027"));
    EXPECT_TRUE(paginas[1].contains("0052"));
    EXPECT_FALSE(test::pdfText(pdf).contains("0053"));
    EXPECT_TRUE(paginas[1].contains("Página 2 de 2"));
}

TEST_F(ImpresionesBecasPdf, LaComunicacionEnvuelveElNombreEnSuParrafo)
{
    const std::vector<BecaAsignada> becas{{"R0", kNombre, kCurso, kCurso, kTipo, 2025, 50},
                                          {"R1", "PEREZ SOTO ANA", "3 A EB", " ", "Socioeconómica", 2025, 100}};
    EtapaDetalles(datos(), FilasComunicado(becas, QDate(2025, 3, 5)));
    const QString pdf = exporta(InformeComunicados(2025, kColegio), datos(), dir.filePath("combecas.pdf"));
    const auto palabras = test::pdfWords(pdf);
    const double margen = puntos(1440);
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kNombre, margen, margen + puntos(9360)), "");
    EXPECT_EQ(fueraDeSuCaja(palabras, 1, kCurso, margen, margen + puntos(9360)), "");
    const QStringList paginas = test::pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    QString segunda = paginas[1].simplified();
    EXPECT_TRUE(segunda.contains("Beca Completa (100%)")) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains("Marzo de 2025 hasta Diciembre de 2025,"));
    EXPECT_TRUE(segunda.contains("el día 5 de Marzo de 2025"));
    EXPECT_TRUE(paginas[0].simplified().contains("Media Beca (50%)"));
}

}  // namespace
