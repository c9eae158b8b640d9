/*
 * Follows a bulk run of receipts from its lines to its output. PreparaEmision turns a range of
 * lines into an EmisionPreparada, and the other steps take that value: claiming the folios,
 * writing the import file and the pages, printing to the raw port and logging. The page tests need
 * no database and compare bytes with golden files; the others share three lines, one of them
 * already paid. The variant set in origen decides whether there are import rows at all.
 */
#include "finance/cashdesk/emision_masiva.h"

#include "common/impresoras.h"
#include "common/ini.h"
#include "data/caja_electronica.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/raw_port.h"
#include "testkit/full_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::MasivasTest;

namespace {

// A missing golden file yields a text naming it, so the comparison fails with the cause in view
// and an empty result cannot match by accident.
QByteArray goldenMasivo(const QString& nombre)
{
    QFile f(kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/boletas_masivas/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        return "falta el archivo " + nombre.toUtf8();
    return f.readAll();
}

// Opened without text mode, so line ends and single-byte characters arrive as written and can be
// counted.
QByteArray leeArchivoMasivo(const QString& ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

LineaMasiva lineaEmision(qint64 folio, int mes, const char* apoderado = "JUAN PEREZ SOTO")
{
    LineaMasiva l;
    l.rutApo = "12345678-5";
    l.nombreApo = QString::fromUtf8(apoderado);
    l.rutAlu = "22222222-2";
    l.nombreAlumno = QStringLiteral("ANA PÉREZ ROJAS");
    l.curso = QStringLiteral("3ºA EB");
    l.folio = folio;
    l.mensualidad = Pesos(100000);
    // The scholarship is part of the exemption and not a second deduction: 100000 - 35000 = 65000,
    // of which 25000 is scholarship and the other 10000 the sibling exemption.
    l.exencion = Pesos(35000);
    l.beca = Pesos(25000);
    l.totalAlumno = Pesos(65000);
    l.vencimiento = QDate(2024, mes, 10);
    l.anno = 2024;
    l.ultimaDelGrupo = true;
    return l;
}

TEST(EmisionMasivaPagina, ScholarshipWithASiblingExemptionAndFebruary)
{
    const LineaMasiva l = lineaEmision(1500, 3);
    PaginaMasiva p{l.nombreApo, l.rutApo, l.nombreAlumno, l.curso, "Marzo", "2024", MontosLinea(l),
                   QStringLiteral("Sesenta y cinco mil pesos"), QDate(2024, 3, 15)};
    const QByteArray marzo = PaginaRecibo(p);
    EXPECT_EQ(marzo.at(0), '\x0f');
    // A page has 51 line ends whatever it holds; the February page below must give the same count.
    EXPECT_EQ(marzo.count("\r\n"), 51);
    EXPECT_EQ(marzo, goldenMasivo("pagina_beca.txt"));
    // Only the period and the name change; the amounts are still those of the March line. The name
    // has 40 characters, so the cut drops the surname at its end.
    p.periodo = "Febrero";
    p.nombreApo = QStringLiteral("MARÍA JOSEFINA DE LAS MERCEDES ASTUDILLO");  // cut to 31
    const QByteArray febrero = PaginaRecibo(p);
    EXPECT_EQ(febrero.count("\r\n"), 51);
    EXPECT_EQ(febrero, goldenMasivo("pagina_febrero.txt"));
    // ESC @ resets an ESC/P printer. Its own line end is the extra one in the counts of 2 * 51 + 1
    // below.
    EXPECT_EQ(ReinicioImpresora(), QByteArray("\x1b@\r\n"));
}

TEST(EmisionMasivaPagina, TheAnomalyListForTheDotMatrixPrinter)
{
    // The first entry opens with a line break and the last one ends without any, so the layout has
    // to cope with both.
    const QString texto = QString::fromUtf8("\r\nRut Apoderado 99887766-5 : No se encontró para el mes 4 en año 2026\r\n"
                                            "Rut apoderado : 10987654-2 No se encuentra Cupon en Sistema Año 2026 Mes 4");
    EXPECT_EQ(ImpresionSucesos("ARDESSA BRISAL", "Abril", QDateTime(QDate(2026, 4, 30), QTime(10, 15)), texto),
              goldenMasivo("sucesos.txt"));
}

class EmisionMasivaTest : public MasivasTest {
protected:
    void SetUp() override
    {
        MasivasTest::SetUp();
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('Bodega_BCI', '7', '', ''), "
                   "('CorreoBoletasMasivas', 'boletas@brisa.cl', '', '')");
        // The import file's path comes from the user's row, so it lands in the temporary folder.
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland) VALUES ('CAJA1', ?)",
                   {dir.filePath("importar.txt")});
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", dir.path());
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO CENTRO')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo, comuna_apo) VALUES "
                   "('12345678-5', 'PEREZ', 'SOTO', 'JUAN', 'juan@x', 'LOS AROMOS 1, DEPTO 2', '13101')");
        origen.variante = VarianteMasivo::Electronica;
        origen.colegioEmpresa = "QRB001";
        origen.emision = QDate(2024, 3, 15);
        origen.baseContable = "EMPRESA01";
        // A paid line has no folio and does not close its group. It sits between the two payable
        // ones, so a range across all three has to step over it.
        LineaMasiva pagada = lineaEmision(0, 3);
        pagada.cancelada = true;
        pagada.ultimaDelGrupo = false;
        lineas = {lineaEmision(1500, 3, "JUAN; PEREZ SOTO"), pagada, lineaEmision(1501, 2)};
    }
    QTemporaryDir dir;
    OrigenEmision origen;
    std::vector<LineaMasiva> lineas;
};

TEST_F(EmisionMasivaTest, TheImportFileAndThePagesOfARange)
{
    // The range is a pair of positions with both ends included: {0, 2} takes three lines, of which
    // the paid one is omitted.
    const EmisionPreparada p = PreparaEmision(lineas, {0, 2}, origen, cn);
    EXPECT_EQ(p.omitidas, 1);
    EXPECT_EQ(p.listaFolios, "-00001500-00001501");
    // One heading row plus two rows for each receipt: 1 + 2 * 2 = 5. Rows 1 and 3 are therefore
    // the first of each receipt.
    ASSERT_EQ(p.importacion.size(), 5);
    for (int i = 1; i < p.importacion.size(); ++i) {
        // Each row ends with its separator, so 152 separators mean 152 fields. The heading row at
        // index 0 is not held to this.
        EXPECT_EQ(p.importacion[i].count(QLatin1Char(';')), 152);
        EXPECT_TRUE(p.importacion[i].endsWith(QLatin1Char(';')));
    }
    // The guardian's e-mail is not usable: the campus's own; a ";" in a name is taken out.
    EXPECT_EQ(p.importacion[1].section(QLatin1Char(';'), 20, 20), "boletas@brisa.cl");
    EXPECT_EQ(p.importacion[1].section(QLatin1Char(';'), 17, 17), "JUAN PEREZ SOTO");
    EXPECT_EQ(p.importacion[3].section(QLatin1Char(';'), 19, 19), "1 de 11 ");

    EscribeArchivosEmision(p, dir.filePath("datos"));
    const QByteArray importacion = leeArchivoMasivo(dir.filePath("importar.txt"));
    // The byte D1 is the Ñ of Windows-1252; in UTF-8 it would take two bytes.
    EXPECT_TRUE(importacion.contains("DERECHO MATRICULA A\xd1O ESCOLAR 2017"));
    EXPECT_EQ(importacion, goldenMasivo("importacion.txt"));
    EXPECT_EQ(leeArchivoMasivo(dir.filePath("datos/text1.txt")).count("\r\n"), 2 * 51 + 1);

    // The next run keeps this one beside it, in case it was not imported yet.
    EscribeArchivosEmision(PreparaEmision(lineas, {2, 2}, origen, cn), dir.filePath("datos"));
    // The earlier file is kept under its own name plus a suffix, and its bytes must equal those
    // read before the second run.
    const QStringList guardados = QDir(dir.path()).entryList({"importar.txt.*"});
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(leeArchivoMasivo(dir.filePath(guardados[0])), importacion);
    EXPECT_EQ(leeArchivoMasivo(dir.filePath("importar.txt")).count("\r\n"), 3);
}

TEST_F(EmisionMasivaTest, FoliosTakenElsewhereAreRefusedAndTheSameRunAgainPasses)
{
    const EmisionPreparada p = PreparaEmision(lineas, {0, 2}, origen, cn);
    // The cash desk handed folio 1501 off a moment earlier, for another guardian.
    data::InsertaFolioReclamado("EMPRESA01", 1501, "CAJA2", "99999999-9", "QRB001", cn);
    auto refusal = ReclamaFoliosEmision(p, origen, nullptr, cn);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->text.contains("1501"));
    // Folio 1500 was free, yet it is not claimed either: one taken folio refuses the whole run.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos WHERE folio = 1500"), 0);
    cn.execute("DELETE FROM fnza_folios_electronicos");
    EXPECT_FALSE(ReclamaFoliosEmision(p, origen, nullptr, cn));
    // Claiming again with the same run passes and adds no rows, so a run can be repeated after an
    // interruption.
    EXPECT_FALSE(ReclamaFoliosEmision(p, origen, nullptr, cn));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_folios_electronicos"), 2);
    // A folio the campus's book holds.
    const Folio d = detalle("22222222-2", "12345678-5", "esco", 3, 100000, "QRB001");
    crear_boleta(1500, "QRB001", "12345678-5", "22222222-2", QDate(2024, 3, 1), QDate(2024, 3, 1), Pesos(100000), "caja",
                 "ctdo", {{d, Pesos(100000), 1}}, {}, {}, cn);
    // The claims of this run are still stored and would pass; it is the receipt already registered
    // under 1500 that causes the refusal.
    refusal = ReclamaFoliosEmision(p, origen, nullptr, cn);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->text.contains("1500"));
}

TEST_F(EmisionMasivaTest, ThePrintedRunGoesToTheWorkstationsPortAndWritesNoImportFile)
{
    origen.variante = VarianteMasivo::Impresa;
    const EmisionPreparada p = PreparaEmision(lineas, {0, 2}, origen, cn);
    EXPECT_TRUE(p.importacion.isEmpty());
    // The port's target is global to the process, so it is saved and put back for the tests that
    // follow.
    const platform::RawTarget anterior = common::lpt1Target();
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    ImprimeEmision(p);
    common::setLpt1Target(anterior);
    const QByteArray impreso = leeArchivoMasivo(dir.filePath("lpt1.prn"));
    EXPECT_EQ(impreso.count("\r\n"), 2 * 51 + 1);
    EXPECT_TRUE(impreso.endsWith("\x1b@\r\n"));
    RegistraEmision(p, cn);
    // The query has no filter, so it counts on this entry being the only one in the log.
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log"),
              "Se han impreso las boletas con folios: -00001500-00001501 para el año 2024");
}

TEST_F(EmisionMasivaTest, AFullDiskLeavesThePreviousImportFile)
{
    const EmisionPreparada p = PreparaEmision(lineas, {0, 0}, origen, cn);
    const auto disco = kalmeo::test::FullDisk::enter();
    if (!disco)
        return;
    // A copy with its path moved to the limited disk, because the prepared run holds the path from
    // the user's row.
    EmisionPreparada enDisco = p;
    enDisco.rutaImportacion = disco->filePath("importar.txt");
    // Written while there is still room, to have a previous file that the failed attempt could
    // damage.
    EscribeArchivosEmision(enDisco, disco->filePath("datos"));
    const QByteArray antes = leeArchivoMasivo(enDisco.rutaImportacion);
    disco->fill();
    // The failure must come out as a FileError, with the old file still whole instead of cut short
    // or emptied.
    EXPECT_THROW(EscribeArchivosEmision(enDisco, disco->filePath("datos")), platform::FileError);
    EXPECT_EQ(leeArchivoMasivo(enDisco.rutaImportacion), antes);
}

}  // namespace
