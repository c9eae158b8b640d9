/*
 * Runs the export of fnza_lista_negra_apoderados into a temporary .xlsx and reads the result back
 * in two ways. platform::readSheet gives the cell texts and the last row, while test::LeeHojaXlsx
 * gives bold, size, border, cell type and formula, keyed by row and column from 1. Rows go in
 * before the export runs, and the file is read after it returns. The return value is the number of
 * data rows, so the heading row is not counted.
 */
#include "finance/collection/planilla_lista_negra.h"

#include "platform/workbook_reader.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The campus copy: a row of a known campus and bank, entered on 5 March 2025 with a cheque of 7 April
// 2025; a row without bank (0), of a campus the table lacks, with no cheque date (1111-11-11).
TEST(PlanillaListaNegra, TodasLasFilasConSusNombresFechasEnCastellanoYCabeceraEnmarcada)
{
    test::TestDatabase db;
    auto& cn = db.connection();
    cn.execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'Colegio Alba')");
    cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('6', 'Banco Estado')");
    // The bank code is '6' in fnza_cod_banco and 6 here, and the two have to meet for "Banco
    // Estado" to appear. Neither QRZ999 nor bank 0 has a row to match, so the second guardian
    // shows that a failed lookup must not drop the row.
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, "
               "nom_tit, ape_pat_tit, ape_mat_tit, agno, mes, bloqueado, autorizado, fecha, banco_cheque, numero_cheque, "
               "monto_cheque, telefono_cheque, fecha_cheque) VALUES "
               "('11111111-1', 'ANA', 'ROJAS', 'PIZARRO', 'QRA001', '=protesto', '1234567-8', 'LUIS', 'VERA', 'DIAZ', 2025, 3, "
               "1, 0, '2025-03-05 10:20:00', 6, '00123', 150000, '555', '2025-04-07'),"
               "('22222222-2', 'EVA', 'LUNA', 'SOL', 'QRZ999', 'deuda', '', '', '', '', 2024, 11, 0, 1, '2024-11-30 09:00:00', 0, "
               "'', 0, '', '1111-11-11')");
    QTemporaryDir dir;
    const QString ruta = dir.filePath("lista.xlsx");
    std::vector<std::pair<qint64, qint64>> avance;
    EXPECT_EQ(ExportaListaNegraApoderados(ruta, [&](qint64 h, qint64 t) { avance.emplace_back(h, t); }, cn), 2);
    // Progress has to end at done equal to total, here 2 of 2; the reports before the last are
    // left free.
    EXPECT_EQ(avance.back(), (std::pair<qint64, qint64>{2, 2}));

    const auto hoja = platform::readSheet(ruta, {});
    ASSERT_TRUE(hoja);
    const QStringList titulos = {"Colegio", "Apoderado", "Rut. Apo.", "Titular", "Rut. Tit.", "Motivo", "Año", "Mes",
                                 "Bloqueado", "Fecha Ingreso", "Banco", "Numero Cheque", "Monto Cheque", "Telefono Cheque",
                                 "Fecha Cheque"};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(hoja->cell(1, c + 1).text, titulos[c]) << c;
    // Names are put together surnames first, so ANA, ROJAS, PIZARRO becomes "ROJAS PIZARRO ANA".
    // The entry time is dropped: 2025-03-05 10:20:00 reads 05-marzo-2025.
    const QStringList primera = {"Colegio Alba", "ROJAS PIZARRO ANA", "11111111-1", "VERA DIAZ LUIS", "1234567-8",
                                 "=protesto", "2025", "3", "Bloqueado", "05-marzo-2025", "Banco Estado", "00123",
                                 "150000", "555", "07-abril-2025"};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(hoja->cell(2, c + 1).text, primera[c]) << c;
    // The row without bank nor known campus is there, with empty names and no cheque date.
    EXPECT_EQ(hoja->cell(3, 1).text, QString());
    EXPECT_EQ(hoja->cell(3, 3).text, QStringLiteral("22222222-2"));
    // The flag is written as words in both cases: bloqueado 1 gives "Bloqueado" and 0 gives "NO
    // bloqueado".
    EXPECT_EQ(hoja->cell(3, 9).text, QStringLiteral("NO bloqueado"));
    EXPECT_EQ(hoja->cell(3, 10).text, QStringLiteral("30-noviembre-2024"));
    EXPECT_EQ(hoja->cell(3, 11).text, QString());
    EXPECT_TRUE(hoja->cell(3, 15).isEmpty());
    EXPECT_EQ(hoja->lastRow(), 3);

    const auto celdas = test::LeeHojaXlsx(ruta);
    for (int c = 1; c <= 15; ++c) {
        const test::CeldaXlsx& t = celdas.at({1, c});
        EXPECT_TRUE(t.negrita) << c;
        EXPECT_EQ(t.tamano, 12) << c;
        EXPECT_EQ(t.borde, QStringLiteral("FF0000")) << c;
    }
    // The heading style must stop at column 15, and the next check keeps the red border off the
    // data rows.
    EXPECT_FALSE(celdas.contains({1, 16}));
    EXPECT_EQ(celdas.at({2, 2}).borde, QString());
    // Year, month and amount are numbers; the RUT, cheque number and a text starting with "=" stay text.
    for (int c : {7, 8, 13})
        EXPECT_EQ(celdas.at({2, c}).tipo, QStringLiteral("n")) << c;
    // As a number, 00123 would lose its leading zeros, and "=protesto" taken as a formula would no
    // longer show the stored reason.
    for (int c : {3, 6, 12}) {
        EXPECT_NE(celdas.at({2, c}).tipo, QStringLiteral("n")) << c;
        EXPECT_FALSE(celdas.at({2, c}).formula) << c;
    }
}

TEST(PlanillaListaNegra, SinFilasSoloLaCabecera)
{
    test::TestDatabase db;
    QTemporaryDir dir;
    const QString ruta = dir.filePath("vacia.xlsx");
    // An empty progress callback is accepted, and an empty table still produces a workbook holding
    // the headings in row 1.
    EXPECT_EQ(ExportaListaNegraApoderados(ruta, {}, db.connection()), 0);
    const auto hoja = platform::readSheet(ruta, {});
    ASSERT_TRUE(hoja);
    EXPECT_EQ(hoja->lastRow(), 1);
    EXPECT_EQ(hoja->cell(1, 15).text, QStringLiteral("Fecha Cheque"));
}

}  // namespace
