/*
 * Runs the cheque listing, its grid text and the two workbook exports against a test database, and
 * compares the results with exact expected values. A fixture inserts eight cheques through one
 * helper before the body of a test runs. The tests then follow the data from the query to a record
 * set, on to grid text or the connection's work table, and finally to an .xlsx that is written to
 * a temporary folder and read back. Expected numbers, amounts and row positions all derive from
 * the fixture's rows, so changing a cheque there shifts results in several tests.
 */
#include "finance/cheques/exportar_cheques.h"

#include "platform/workbook_reader.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The fixture spells its dates out as strings around this day, so moving it means moving those
// strings and the expected texts too.
const QDate kDia(2018, 11, 5);

// Cheques taken in around 2018-11-05 by CAJA1, TESORERIA and no one: at the day's two bounds and
// just outside them; one of a guardian without a row, one of a bank without a row; an account with
// leading zeros, a holder named "=1+1", a cheque without verification.
class ExportarChequesTest : public ::testing::Test {
protected:
    // The body can already use cn and carpeta, because members are initialised before it runs. The
    // cheques are not inserted in intake order (N8 at 11:00 comes after N4 at 23:59:59), so a
    // listing that merely kept insertion order would fail the comparisons.
    ExportarChequesTest()
    {
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), "
                   "('016', 'BANCO BCI')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('15151515-0', 'FUENZALIDA', 'ORTEGA', 'CAROLINA'), ('16161616-8', 'MUNOZ', '', 'RODRIGO')");
        cheque("N1", "15151515-0", "001", "2018-11-04 23:59:59", "CAJA1", "2018-12-01");
        cheque("N2", "15151515-0", "001", "2018-11-05 00:00:00", "CAJA1", "2018-12-30", "00123");
        cheque("N3", "16161616-8", "016", "2018-11-05 12:00:00", "TESORERIA", "2018-12-31");
        cheque("N4", "15151515-0", "001", "2018-11-05 23:59:59", "CAJA1", "2018-12-29", "777", "=1+1");
        cheque("N5", "16161616-8", "001", "2018-11-06 00:00:00", "TESORERIA", "2018-12-01");
        cheque("N6", "99999999-9", "001", "2018-11-05 10:00:00", "CAJA1", "2018-12-01");   // no guardian
        cheque("N7", "15151515-0", "999", "2018-11-05 10:00:00", "CAJA1", "2018-12-01");   // no bank
        cheque("N8", "16161616-8", "001", "2018-11-05 11:00:00", "", "2018-12-28");
        // The helper writes 'V' for every cheque, so N3's null has to be set afterwards. It is
        // what yields the text "Null" in the grid and an empty cell in the workbook.
        cn.execute("UPDATE fnza_cheques_recibidos SET verificacion = NULL WHERE chq_numero = 'N3'");
        carpeta.setAutoRemove(true);
    }

    // The amount comes from the cheque number: the first character is skipped and the rest read as
    // an integer, so "N2" gives 100000 + 1000 * 2 = 102000. A number must therefore be one
    // character followed by digits; toInt() returns 0 for anything else, and such cheques would
    // share the amount 100000. The totals expected from the factoring workbook rest on this.
    void cheque(const char* numero, const char* apo, const char* banco, const char* ingreso, const char* usuario,
                const char* fecha, const char* cuenta = "5001", const char* titular = "TITULAR UNO")
    {
        // The nine bound values follow the order of the placeholders, not that of the helper's
        // parameters: the guardian goes first and the cheque number fourth. The remaining columns
        // are literals, equal for every cheque.
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, tel_titular, monto_chq, verificacion, banco_plaza, fec_ingreso, "
                   "usuario_ingreso) VALUES (?, 2018, ?, ?, 'EX', ?, ?, '09876543-3', ?, '225550202', ?, 'V', "
                   "'SANTIAGO', ?, ?)",
                   {QString::fromLatin1(apo), QString::fromLatin1(banco), QString::fromLatin1(cuenta),
                    QString::fromLatin1(numero), QDate::fromString(QString::fromLatin1(fecha), Qt::ISODate),
                    QString::fromLatin1(titular), 100000 + 1000 * QString::fromLatin1(numero + 1).toInt(),
                    QDateTime::fromString(QString::fromLatin1(ingreso), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                    QString::fromUtf8(usuario)});
    }

    // Keeps the record order, so comparing the result with a list checks the sorting as well as
    // the selection.
    static QStringList numeros(const platform::RecordSet& rs)
    {
        QStringList r;
        const int col = rs.columnIndex(QStringLiteral("chq_numero"));
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, col).toString();
        return r;
    }
    // Flattens the work table into one string, with '|' between columns and ';' between rows, in
    // id_reporte order. The column list is pasted into the SQL as text, so it may name several
    // columns. CONCAT_WS skips nulls, so a null column would leave no gap between its neighbours.
    static QString tablaReporte(platform::Connection& c, const QString& columnas = QStringLiteral("chq_numero"))
    {
        return c.scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY id_reporte SEPARATOR ';') "
                                       "FROM temp_cheques_reporte")
                            .arg(columnas))
            .toString();
    }
    QString ruta(const char* nombre) const { return carpeta.filePath(QString::fromLatin1(nombre)); }

    // Has to stay above cn: members are initialised in declaration order, and cn refers to a
    // connection obtained from db.
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    // Deletes the folder and the workbooks in it when the fixture is destroyed, so each test
    // starts with an empty one.
    QTemporaryDir carpeta;
};

TEST_F(ExportarChequesTest, ElListadoTomaLosDiasEnterosElEncargadoYSoloChequesConApoderadoYBanco)
{
    // The numbers are listed in the expected order: for the whole day N2 (00:00:00), N8 (11:00),
    // N3 (12:00), N4 (23:59:59). An empty encargado means no filter by user, which is why N8,
    // taken in by no one, appears there.
    struct Caso {
        QDate desde, hasta;
        const char* encargado;
        QStringList numeros;
    };
    const Caso casos[] = {
        // One day from 00:00:00 to 23:59:59, both bounds in; never the orphans N6 and N7.
        {kDia, kDia, "", {"N2", "N8", "N3", "N4"}},
        {kDia, kDia, "CAJA1", {"N2", "N4"}},
        {kDia, kDia, "TESORERIA", {"N3"}},
        {kDia, kDia, "NADIE", {}},
        {kDia.addDays(-1), kDia.addDays(1), "", {"N1", "N2", "N8", "N3", "N4", "N5"}},
        {kDia.addDays(1), kDia, "", {}},  // Desde after Hasta
    };
    for (const Caso& c : casos)
        EXPECT_EQ(numeros(ChequesIngresados({c.desde, c.hasta, QString::fromLatin1(c.encargado)}, cn)), c.numeros)
            << c.desde.toString(Qt::ISODate).toStdString() << " " << c.encargado;

    const platform::RecordSet rs = ChequesIngresados({kDia, kDia, QStringLiteral("TESORERIA")}, cn);
    QStringList columnas;
    for (int i = 0; i < rs.columnCount(); ++i)
        columnas << rs.columnName(i);
    EXPECT_EQ(columnas.join(','), "run_apo,apoderado,run_titular,nom_titular,tel_titular,descripcion,Cuenta_Corriente,"
                                  "chq_serie,chq_numero,monto_chq,verificacion,banco_plaza,Fec_Venc,Fec_Ing,"
                                  "usuario_ingreso");
    const TextosGrilla t = TextosDeListado(rs);
    EXPECT_EQ(t.titulos.first(), "RUN_APO");
    // Stops the test here if the row is missing, since the lines below index into it.
    ASSERT_EQ(t.filas.size(), 1u);
    // The guardian's names joined by single blanks (an empty one kept); the month's Spanish name.
    EXPECT_EQ(t.filas[0].mid(0, 2), (QStringList{"16161616-8", "MUNOZ  RODRIGO"}));
    EXPECT_EQ(t.filas[0][5], "BANCO BCI");
    EXPECT_EQ(t.filas[0][10], "Null");
    EXPECT_EQ(t.filas[0][12], "31-diciembre-2018");
    EXPECT_EQ(t.filas[0][13], "05-noviembre-2018");
}

TEST_F(ExportarChequesTest, ElEncargadoOfreceCadaUsuarioConNombre)
{
    // N8's empty user must not be offered, and users with several cheques appear once. Sorting
    // first leaves the order of the returned names unchecked.
    QStringList nombres = EncargadosCheques(cn);
    nombres.sort();
    EXPECT_EQ(nombres, (QStringList{"CAJA1", "TESORERIA"}));
}

// The work table is this connection's: a listing elsewhere neither replaces nor shows it, and a
// listing without rows leaves the last one.
TEST_F(ExportarChequesTest, CadaEstacionReportaSuPropioListado)
{
    auto otra = db.openAnother();
    EXPECT_EQ(ListarChequesIngreso({kDia, kDia, QStringLiteral("CAJA1")}, cn).recordCount(), 2);
    EXPECT_EQ(ListarChequesIngreso({kDia, kDia.addDays(1), QStringLiteral("TESORERIA")}, *otra).recordCount(), 2);
    // Read only after both connections have listed; checked earlier, it could not show that the
    // second listing left this table alone.
    EXPECT_EQ(tablaReporte(cn), "N2;N4");
    EXPECT_EQ(tablaReporte(*otra), "N3;N5");

    EXPECT_TRUE(ListarChequesIngreso({kDia, kDia, QStringLiteral("NADIE")}, cn).isEmpty());
    EXPECT_EQ(tablaReporte(cn), "N2;N4");

    // Intake, guardian and number order; the intake day as dd-mm-yyyy; its fifteen columns only.
    ListarChequesIngreso({kDia, kDia, QString()}, cn);
    EXPECT_EQ(tablaReporte(cn, "chq_numero, apoderado, Fec_Ing"),
              "N2|FUENZALIDA ORTEGA CAROLINA|05-11-2018;N8|MUNOZ  RODRIGO|05-11-2018;"
              "N3|MUNOZ  RODRIGO|05-11-2018;N4|FUENZALIDA ORTEGA CAROLINA|05-11-2018");
    EXPECT_EQ(cn.query("SELECT * FROM temp_cheques_reporte").columnCount(), 15);
    auto tercera = db.openAnother();
    // This connection has run no listing, so the table does not exist for it at all; the query
    // fails rather than returning no rows.
    EXPECT_THROW(tercera->query("SELECT * FROM temp_cheques_reporte"), platform::DbError);
}

TEST_F(ExportarChequesTest, LaPlanillaDelListadoLlevaCeldasConTipo)
{
    // The rows come as N2, N8, N3, N4. Grid indexes start at 0 and sheet cells at 1 with the
    // titles in row 1, so filas[1][8], N8's number, is read back as cell(3, 9).
    TextosGrilla t = TextosDeListado(ChequesIngresados({kDia, kDia, QString()}, cn));
    t.filas[1][8] = QStringLiteral("Null");  // a text that reads "Null" is empty too
    ExportaChequesIngreso(t, ruta("listado.xlsx"));

    const auto hoja = platform::readSheet(ruta("listado.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->lastRow(), 5);
    EXPECT_EQ(hoja->cell(1, 1).text, "RUN_APO");
    EXPECT_EQ(hoja->cell(1, 15).text, "USUARIO_INGRESO");
    EXPECT_EQ(hoja->cell(2, 7).text, "00123");
    EXPECT_EQ(hoja->cell(2, 7).kind, platform::SheetCell::Kind::Text);
    EXPECT_EQ(hoja->cell(2, 10).kind, platform::SheetCell::Kind::Number);
    EXPECT_EQ(hoja->cell(2, 10).text, "102000");
    EXPECT_EQ(hoja->cell(3, 9).kind, platform::SheetCell::Kind::Empty);
    EXPECT_EQ(hoja->cell(4, 11).kind, platform::SheetCell::Kind::Empty);  // N3's null verification
    EXPECT_EQ(hoja->cell(5, 4).text, "=1+1");
    EXPECT_EQ(hoja->cell(5, 13).text, "29-diciembre-2018");

    const auto celdas = test::LeeHojaXlsx(ruta("listado.xlsx"));
    EXPECT_TRUE(celdas.at({1, 1}).negrita);
    EXPECT_EQ(celdas.at({1, 1}).tamano, 12);
    // The holder "=1+1" must be stored as plain text, or a spreadsheet would calculate it and show
    // 2.
    EXPECT_FALSE(celdas.at({5, 4}).formula);
    const auto columnas = test::LeeColumnasXlsx(ruta("listado.xlsx"));
    ASSERT_TRUE(columnas.count(7));
    EXPECT_EQ(columnas.at(7).ancho, 20);
    // "@" is the spreadsheet's text format, here on the account column, where leading zeros as in
    // "00123" matter.
    EXPECT_EQ(columnas.at(7).formato, "@");

    // Before any listing the grid holds nothing to write.
    ExportaChequesIngreso({QStringList{QString()}, {QStringList{QString()}}}, ruta("vacio.xlsx"));
    EXPECT_EQ(platform::readSheet(ruta("vacio.xlsx"), QStringLiteral("Sheet1"))->lastRow(), 0);
}

TEST_F(ExportarChequesTest, LaPlanillaDeFactoringCuentaSumaYCortaPorFecha)
{
    // Three cheques of the day before 2018-12-31 (of every user; never the orphans), then N3 with
    // the cutoff moved a day on.
    const ResumenPlanillaFactoring r = PlanillaFactoringIngreso(kDia, kDia, ruta("factoring.xlsx"), {}, cn);
    EXPECT_EQ(r.cheques, 3);
    EXPECT_EQ(r.total, 102000 + 108000 + 104000);
    const auto hoja = platform::readSheet(ruta("factoring.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja);
    QStringList filas;
    for (int f = 1; f <= hoja->lastRow(); ++f) {
        QStringList celdas;
        for (int c = 1; c <= 11; ++c)
            celdas << hoja->cell(f, c).text;
        filas << celdas.join('|');
    }
    // The first column carries the sheet row, so numbering starts at 2. The totals row has the
    // count in column 7 and the sum in column 10: 102000 + 108000 + 104000 = 314000.
    EXPECT_EQ(filas, (QStringList{
                         "N°|Rut Deudor|Nombre Deudor|Banco|# Cheque|Verificación|Banco y Plaza|Cuenta Cte.|"
                         "Vencimiento|Monto Docto|FACTORING",
                         "2|09876543-3|TITULAR UNO|BANCO DE CHILE|N2|V|SANTIAGO|00123|2018-12-30|102000|",
                         "3|09876543-3|TITULAR UNO|BANCO DE CHILE|N8|V|SANTIAGO|5001|2018-12-28|108000|",
                         "4|09876543-3|=1+1|BANCO DE CHILE|N4|V|SANTIAGO|777|2018-12-29|104000|",
                         "|||||Tot. cheques|3||Tot. monto|314000|",
                     }));
    EXPECT_EQ(hoja->cell(2, 1).kind, platform::SheetCell::Kind::Number);
    EXPECT_EQ(hoja->cell(2, 9).kind, platform::SheetCell::Kind::Date);
    EXPECT_EQ(hoja->cell(5, 7).kind, platform::SheetCell::Kind::Number);

    const auto celdas = test::LeeHojaXlsx(ruta("factoring.xlsx"));
    // Only the first six headings have the red border, while bold covers all eleven columns of the
    // headings and of the totals row, blank cells included.
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(celdas.at({1, c}).borde, c <= 6 ? "FF0000" : "") << c;
        EXPECT_TRUE(celdas.at({1, c}).negrita) << c;
        EXPECT_TRUE(celdas.at({5, c}).negrita) << c;
    }
    EXPECT_EQ(celdas.at({2, 9}).formato, "yyyy/mm/dd");
    EXPECT_EQ(celdas.at({2, 10}).formato, "#,##0");
    EXPECT_EQ(celdas.at({5, 10}).formato, "#,##0");
    const auto anchos = test::LeeColumnasXlsx(ruta("factoring.xlsx"));
    EXPECT_EQ(anchos.at(1).ancho, 10);
    EXPECT_EQ(anchos.at(3).ancho, 40);
    EXPECT_EQ(anchos.at(11).ancho, 15);

    EXPECT_EQ(ajustesExportarCheques().corteFactoring, QDate(2018, 12, 31));
    const AjustesExportarCheques movido{QDate(2019, 1, 1)};
    // The override is reached through a free function, not the fixture, so it is ended with
    // nullptr right after the run that needs it. movido stays in scope throughout.
    setAjustesExportarChequesParaPruebas(&movido);
    const ResumenPlanillaFactoring r2 = PlanillaFactoringIngreso(kDia, kDia, ruta("factoring2.xlsx"), {}, cn);
    setAjustesExportarChequesParaPruebas(nullptr);
    EXPECT_EQ(r2.cheques, 4);
    // N3, due on 2018-12-31, now falls before the cutoff. By intake it comes after N2 and N8,
    // which puts it in row 4 and moves N4 down.
    EXPECT_EQ(platform::readSheet(ruta("factoring2.xlsx"), QStringLiteral("Sheet1"))->cell(4, 5).text, "N3");

    // No cheques: the headings and the totals in row 2.
    PlanillaFactoringIngreso(kDia.addYears(1), kDia.addYears(1), ruta("vacia.xlsx"), {}, cn);
    const auto vacia = platform::readSheet(ruta("vacia.xlsx"), QStringLiteral("Sheet1"));
    EXPECT_EQ(vacia->lastRow(), 2);
    // Both totals are written as 0 when nothing matches, not left blank.
    EXPECT_EQ(vacia->cell(2, 7).text, "0");
    EXPECT_EQ(vacia->cell(2, 10).text, "0");
}

}  // namespace
