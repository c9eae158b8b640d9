// The accounting journal ("Centralización Softland", "Generar CSV") of a campus of the full journal
// with 1,500 students and a year of receipts (15,000 receipts from March to December, two movements
// each over cash, transfers, both cards and cheques, each cheque movement paid by its cheque, and
// 500 cheques not yet linked; every fortieth receipt annulled on its day, its reversal rows as the
// annulment writes them), for March and for March to December: the program's run (settings, four
// reads and the three reads of what later documents took back, the lines built in the money type
// and the file written whole through the checked writer) against the least work: the same rows read
// by hand-written set-based statements through bare ODBC and a plain loop writing the text, synced
// and renamed over the old file as the checked writer guarantees. Aim at most 1.5. Prints the
// statements per journal (aim: at most 9, whatever the rows) and the ten months' time against the month's (at most 10.2 times). Exits 1 when an aim is
// missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/system_folder.h"
#include "finance/accounting/centralizacion.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <tuple>
#include <unistd.h>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kBoletasCentralizacion = 15000;
constexpr double kMetaCentralizacion = 1.5;
// Compared with the whole count of one run, not with a count per receipt, so a statement added
// inside a loop over rows would break it at once.
constexpr double kSentenciasCentralizacion = 9;

// Receipt i (folio i) of guardian i mod 750 and student i mod 1,500, fifty a day from 1 March 2024;
// movements 2i-1 and 2i, by turns cash, transfer, credit card, debit card and cheque; every fortieth
// receipt annulled. A cheque movement's cheque has the movement's folio and pays it whole.
void siembraCentralizacion(Connection& c)
{
    c.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', '')");
    // The number is NULL for cash and cheques. The hand-written lines never print it for cash, and
    // the cheque queries do not select it.
    c.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion, cta_h, cta_d, descripcion_movimiento, "
              "tipo_conciliacion, nro_conciliacion) VALUES "
              "('ctdo', 'Efectivo', '1-01-01-01', '1-10-40-01', 'INGRESO CAJA EFECTIVO', 'EF', NULL), "
              "('tran', 'Transferencia', '1-01-02-04', '1-10-40-01', 'TRANSFERENCIA', 'TR', '1020'), "
              "('tcre', 'Tarjeta de crédito', '1-01-02-05', '1-10-40-01', 'TARJETA DE CREDITO', 'TC', '1021'), "
              "('tdeb', 'Tarjeta de débito', '1-01-02-05', '1-10-40-01', 'TARJETA DE DEBITO', 'TD', '1022'), "
              "('chqe', 'Cheques', '1-01-05-01', '1-10-40-01', 'INGRESO CAJA CHEQUE', 'CH', NULL)");
    // Guardian and student come from the same seq, so the pairing is stable: students 1 and 751
    // both belong to guardian 1. The cheque query matches links on both identifiers and relies on
    // this.
    const QString apoderado = QStringLiteral("CONCAT(LPAD(MOD(seq, 750) + 1, 8, '0'), '-7')");
    const QString alumno = QStringLiteral("CONCAT(LPAD(MOD(seq, 1500) + 1, 8, '0'), '-5')");
    // The physical folio equals the internal one, so grouping by physical folio gives one group
    // per receipt. Integer division sets the day: receipts 1 to 50 get 1 March, receipt 51 gets 2
    // March.
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                             "fecha_blta, fecha_pago, monto_blta, estado_blta) "
                             "SELECT seq, seq, 'QRA001', %1, %2, '2024-03-01' + INTERVAL (seq - 1) DIV 50 DAY, "
                             "'2024-03-01' + INTERVAL (seq - 1) DIV 50 DAY, 100000, IF(MOD(seq, 40) = 0, 'nula', 'aprb') "
                             "FROM seq_1_to_%3")
                  .arg(apoderado, alumno)
                  .arg(kBoletasCentralizacion));
    // ELT counts from 1, hence the + 1: movement 1 is a transfer, 4 a cheque, 5 cash. Two
    // movements of 50000 add up to the receipt's 100000.
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, tipo_pago, monto_pago, "
                             "estado_pago) SELECT seq, seq, ELT(MOD(seq, 5) + 1, 'ctdo', 'tran', 'tcre', 'tdeb', 'chqe'), "
                             "50000, 'aprb' FROM seq_1_to_%1")
                  .arg(2 * kBoletasCentralizacion));
    // (seq + 1) DIV 2 gives movements 1 and 2 to receipt 1, and 3 and 4 to receipt 2.
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) "
                             "SELECT (seq + 1) DIV 2, seq, seq FROM seq_1_to_%1")
                  .arg(2 * kBoletasCentralizacion));
    // Reads the receipts, details and movements, so it has to come after their inserts. One
    // movement in five is a cheque, which makes 6,000 cheques, with folios up to 29999.
    c.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_numero, chq_fecha, "
              "monto_chq, fec_ingreso, estado_chq) "
              "SELECT m.folio_mvto, b.run_apo, '012', '4455001', m.folio_mvto, b.fecha_blta + INTERVAL 30 DAY, 50000, "
              "b.fecha_blta + INTERVAL 10 HOUR, 'cart' "
              "FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto dm ON dm.folio_mvto = m.folio_mvto "
              "JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta WHERE m.tipo_pago = 'chqe'");
    // Cheque and movement share a folio, so joining the detail on folio_chq finds the receipt
    // whose guardian and student the link must carry. Without the same pair on both sides the
    // journal's query would treat the movement as having no cheque.
    c.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto, run_apo, run_alu) "
              "SELECT r.folio_chq, r.folio_chq, 50000, b.run_apo, b.run_alu FROM fnza_cheques_recibidos r "
              "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = r.folio_chq JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta");
    // Folios start at 100001, above the last movement folio of 30000, so none of these can match a
    // movement. Two come in per day at nine in the morning, the last on 5 November; 62 of them
    // belong to March.
    c.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_numero, chq_fecha, "
              "monto_chq, fec_ingreso, estado_chq) "
              "SELECT 100000 + seq, CONCAT(LPAD(MOD(seq, 750) + 1, 8, '0'), '-7'), '012', '9900', 100000 + seq, "
              "'2024-12-30', 75000, '2024-03-01' + INTERVAL (seq - 1) DIV 2 DAY + INTERVAL 9 HOUR, 'cart' "
              "FROM seq_1_to_500");
    // Dated on the receipt's own day, so a receipt and its reversal land in the same journal.
    // Receipt 40 has movements 79 and 80, a cheque and cash, and as 40 is a multiple of 5 every
    // annulled receipt has that same pair: the seeded reversals are of these two forms. Needs all
    // the earlier receipt and movement rows.
    c.execute("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, monto) "
              "SELECT b.fecha_blta, 'nula', b.folio_blta, m.folio_mvto, m.monto_pago FROM fnza_boletas b "
              "JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
              "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto WHERE b.estado_blta = 'nula'");
}

// By hand: the grouped forms in one statement, the cheques with their links, the cheques unlinked.
const char* const kPorFolioAMano =
    "SELECT g.clase, g.folio_blta_fisico, g.monto, f.cta_h, f.cta_d, f.descripcion_movimiento, f.tipo_conciliacion, "
    "f.nro_conciliacion, b.run_apo, b.fecha_blta "
    "FROM (SELECT IF(m.tipo_pago = 'ctdo', 1, 3) AS clase, b.folio_blta_fisico, SUM(m.monto_pago) AS monto, "
    "             MIN(m.folio_mvto) AS primero "
    "      FROM fnza_boletas b JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
    "      JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
    "      WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta IN ('aprb', 'nula', 'devo') "
    "        AND m.tipo_pago IN ('ctdo', 'tran', 'tcre', 'tdeb') "
    "      GROUP BY clase, b.folio_blta_fisico) g "
    "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = g.primero "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = g.primero "
    "JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
    "ORDER BY g.clase, g.folio_blta_fisico";
// The conditions on the link and on the cheque's date stand in the ON clause, not in WHERE. A
// movement whose link fails them therefore stays in the result with empty cheque columns, and its
// pair is still written, instead of vanishing from the journal.
const char* const kChequesAMano =
    "SELECT m.monto_pago, r.folio_chq, c.monto, r.monto_chq, r.chq_numero, f.cta_h, f.cta_d, "
    "f.descripcion_movimiento, f.tipo_conciliacion, b.run_apo, b.fecha_blta, b.folio_blta_fisico "
    "FROM fnza_boletas b JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
    "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
    "LEFT JOIN fnza_chq_mvto c ON c.folio_mvto = m.folio_mvto AND c.run_apo = b.run_apo AND c.run_alu = b.run_alu "
    "  AND EXISTS (SELECT 1 FROM fnza_cheques_recibidos x WHERE x.folio_chq = c.folio_chq AND x.chq_fecha >= '2018-01-01') "
    "LEFT JOIN fnza_cheques_recibidos r ON r.folio_chq = c.folio_chq "
    "WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta IN ('aprb', 'nula', 'devo') AND m.tipo_pago = 'chqe' "
    "ORDER BY m.folio_mvto, r.folio_chq";
// What later documents took back, by hand: the grouped forms per document, day and folio in one
// statement, the cheque payments one by one.
const char* const kReversosPorFolioAMano =
    "SELECT g.clase, g.fecha, g.folio_blta_fisico, g.monto, f.cta_h, f.cta_d, f.descripcion_movimiento, "
    "f.tipo_conciliacion, f.nro_conciliacion, b.run_apo "
    "FROM (SELECT IF(m.tipo_pago = 'ctdo', 1, 3) AS clase, r.documento, r.fecha, b.folio_blta_fisico, "
    "             SUM(r.monto) AS monto, MIN(m.folio_mvto) AS primero "
    "      FROM fnza_centralizacion_reversos r JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
    "      JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = r.folio_mvto "
    "      WHERE r.fecha BETWEEN ? AND ? AND b.estado_blta IN ('aprb', 'nula', 'devo') "
    "        AND m.tipo_pago IN ('ctdo', 'tran', 'tcre', 'tdeb') "
    "      GROUP BY clase, r.documento, r.fecha, b.folio_blta_fisico) g "
    "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = g.primero "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = g.primero "
    "JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
    "WHERE g.monto <> 0 ORDER BY g.clase, g.fecha, g.folio_blta_fisico, g.documento";
// The LEFT JOIN keeps a reversal that has no cheque; its number comes back empty and is written as
// "No Ingresado". The id breaks ties within a day, which keeps the line order fixed for the byte
// comparison.
const char* const kReversosChequesAMano =
    "SELECT r.monto, q.chq_numero, f.cta_h, f.cta_d, f.descripcion_movimiento, f.tipo_conciliacion, b.run_apo, "
    "r.fecha, b.folio_blta_fisico FROM fnza_centralizacion_reversos r JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = r.folio_mvto "
    "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
    "LEFT JOIN fnza_cheques_recibidos q ON q.folio_chq = r.folio_chq "
    "WHERE r.fecha BETWEEN ? AND ? AND b.estado_blta IN ('aprb', 'nula', 'devo') AND m.tipo_pago = 'chqe' "
    "AND r.monto <> 0 ORDER BY r.fecha, r.id_reverso";
// Finds cheques with no link by joining the links and keeping the rows where none matched. The
// entry time carries an hour, so the upper bound is exclusive and takes the day after the period:
// a cheque entered on 31 March at 09:00 is still in March. The dates leave the server already in
// the journal's form.
const char* const kSueltosAMano =
    "SELECT r.monto_chq, r.run_apo, r.chq_numero, DATE_FORMAT(r.fec_ingreso, '%d/%m/%Y'), "
    "DATE_FORMAT(r.chq_fecha, '%d/%m/%Y') FROM fnza_cheques_recibidos r "
    "LEFT JOIN fnza_chq_mvto c ON c.folio_chq = r.folio_chq "
    "WHERE r.fec_ingreso >= ? AND r.fec_ingreso < ? AND c.folio_chq IS NULL ORDER BY r.folio_chq";

// Turns 2024-03-05 into 05/03/2024. Anything after the tenth character is ignored, and a text too
// short to hold a date gives an empty column.
std::string fechaAManoCentralizacion(const std::string& iso)
{
    return iso.size() < 10 ? std::string() : iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

// Drops the last two characters, the dash and the check digit: 00000002-7 becomes 00000002. A
// shorter text gives an empty code.
std::string codigoAManoCentralizacion(const std::string& rut)
{
    return rut.size() < 2 ? std::string() : rut.substr(0, rut.size() - 2);
}

// 25 columns: the values at their letters, the rest empty.
void lineaAManoCentralizacion(std::string& texto, std::initializer_list<std::pair<char, std::string>> valores)
{
    // Starts with every column empty, so a caller names only the ones it fills. Letters must be
    // capitals from A to Y, as the letter minus 'A' is the index: Y is 24, the last.
    std::string columnas[25];
    for (const auto& v : valores)
        columnas[v.first - 'A'] = v.second;
    for (int i = 0; i < 25; ++i) {
        if (i)
            texto += ',';
        // Values go out as they are, without quotes, so none may contain a comma or the columns
        // after it would shift. A line always has 24 commas, even when its last columns are empty.
        texto += columnas[i];
    }
    texto += "\r\n";
}

// The same journal by hand: the rows read bare, the lines of each pair built in a loop, the file
// written beside the old one, synced and renamed over it.
void aManoCentralizacion(SQLHDBC dbc, const QDate& desde, const QDate& hasta, const std::string& ruta)
{
    using kalmeo::bench::bareRows;
    bareRows(dbc, "SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1");
    // One row per class and receipt, with the accounts and texts of its lowest movement folio.
    // Receipt 1 has a transfer (movement 1) and a credit card payment (movement 2): a single class
    // 3 row of 100000 under the transfer's accounts. The loops below read columns by position, so
    // changing a SELECT list means changing the indices too.
    const auto folios = bareRows(dbc, kPorFolioAMano, {desde, hasta});
    const auto reversos = bareRows(dbc, kReversosPorFolioAMano, {desde, hasta});
    const auto cheques = bareRows(dbc, kChequesAMano, {desde, hasta});
    const auto reversosCheques = bareRows(dbc, kReversosChequesAMano, {desde, hasta});
    // A reversal's amount goes the other way round; given back again (negative), the receipt's way.
    const auto lados = [](const std::string& monto) {
        // Works on the amount as text and returns the column of the first line, that of the second
        // and the amount without sign. "50000" gives C, B, "50000"; "-50000" gives B, C, "50000".
        // Columns never show a negative amount.
        const bool devuelto = !monto.empty() && monto[0] == '-';
        return std::tuple{devuelto ? 'B' : 'C', devuelto ? 'C' : 'B', devuelto ? monto.substr(1) : monto};
    };
    // The one read that takes the day after the end, to suit its exclusive upper bound; the others
    // use BETWEEN on dates.
    const auto sueltos = bareRows(dbc, kSueltosAMano, {desde, hasta.addDays(1)});
    std::string texto;
    // Cash first, then transfers and cards together. Within a class the file holds all the first
    // lines, receipts before reversals, and then all the second lines in the same order, so the
    // two lines of a pair are not neighbours.
    for (const char* clase : {"1", "3"}) {
        std::string segundas;
        for (const auto& f : folios) {
            if (f[0] != clase)
                continue;
            const std::string fecha = fechaAManoCentralizacion(f[9]);
            // Cash has no reconciliation number: Q and R stay empty on its first line, and U on
            // its second line takes the receipt's folio instead.
            const bool efectivo = f[0] == "1";
            lineaAManoCentralizacion(texto, {{'A', f[3]}, {'B', f[2]}, {'D', f[5]}, {'Q', efectivo ? "" : f[6]},
                                             {'R', efectivo ? "" : f[7]}});
            // For receipt 1 this gives account 1-10-40-01, 100000 in C, code 00000002, TR, 1020,
            // the date 01/03/2024 twice and folio 1 in Y.
            lineaAManoCentralizacion(segundas, {{'A', f[4]}, {'C', f[2]}, {'D', f[5]}, {'S', codigoAManoCentralizacion(f[8])},
                                                {'T', f[6]}, {'U', efectivo ? f[1] : f[7]}, {'V', fecha}, {'W', fecha},
                                                {'X', "B6"}, {'Y', f[1]}});
        }
        for (const auto& f : reversos) {
            if (f[0] != clase)
                continue;
            const std::string fecha = fechaAManoCentralizacion(f[1]);
            const bool efectivo = f[0] == "1";
            // A reversal keeps the accounts of the original entry and swaps the amount's side. The
            // day printed is the reversal's own, not the receipt's.
            const auto [cargo, abono, monto] = lados(f[3]);
            lineaAManoCentralizacion(texto, {{'A', f[4]}, {cargo, monto}, {'D', f[6]}, {'Q', efectivo ? "" : f[7]},
                                             {'R', efectivo ? "" : f[8]}});
            lineaAManoCentralizacion(segundas, {{'A', f[5]}, {abono, monto}, {'D', f[6]}, {'S', codigoAManoCentralizacion(f[9])},
                                                {'T', f[7]}, {'U', efectivo ? f[2] : f[8]}, {'V', fecha}, {'W', fecha},
                                                {'X', "B6"}, {'Y', f[2]}});
        }
        // Appended once both loops are done; doing it between them would put the reversals' first
        // lines after the receipts' second lines.
        texto += segundas;
    }
    // Shared by the cheque payments and their reversals, which form one block in the file.
    std::string segundas;
    for (const auto& f : cheques) {
        // Must be tested before the amounts are parsed: std::stoll throws on the empty text of a
        // missing cheque.
        const bool sinCheque = f[1].empty();
        // Without a cheque the movement's amount counts. With one, the link's amount if positive,
        // else the smaller of movement and cheque: a movement of 50000 with a link of 0 gives
        // 30000 for a cheque of 30000, and 50000 for one of 80000. The seeded links are all 50000,
        // so they take the second branch.
        const std::string monto = sinCheque ? f[0]
                                  : std::stoll(f[2]) > 0 ? f[2]
                                  : std::stoll(f[0]) > std::stoll(f[3]) ? f[3]
                                                                        : f[0];
        const std::string fecha = fechaAManoCentralizacion(f[10]);
        // Unlike the transfer and card lines, a cheque's first line carries no reconciliation
        // data, just account, amount and text.
        lineaAManoCentralizacion(texto, {{'A', f[5]}, {'B', monto}, {'D', f[7]}});
        lineaAManoCentralizacion(segundas, {{'A', f[6]}, {'C', monto}, {'D', f[7]}, {'S', codigoAManoCentralizacion(f[9])},
                                            {'T', f[8]}, {'U', sinCheque ? "No Ingresado" : f[4]}, {'V', fecha},
                                            {'W', fecha}, {'X', "B6"}, {'Y', f[11]}});
    }
    for (const auto& f : reversosCheques) {
        const std::string fecha = fechaAManoCentralizacion(f[7]);
        const auto [cargo, abono, monto] = lados(f[0]);
        lineaAManoCentralizacion(texto, {{'A', f[2]}, {cargo, monto}, {'D', f[4]}});
        lineaAManoCentralizacion(segundas, {{'A', f[3]}, {abono, monto}, {'D', f[4]}, {'S', codigoAManoCentralizacion(f[6])},
                                            {'T', f[5]}, {'U', f[1].empty() ? "No Ingresado" : f[1]}, {'V', fecha},
                                            {'W', fecha}, {'X', "B6"}, {'Y', f[8]}});
    }
    texto += segundas;
    // The block above is already in the text; without clearing, its second lines would be written
    // again after the unlinked cheques.
    segundas.clear();
    for (const auto& f : sueltos) {
        const std::string codigo = codigoAManoCentralizacion(f[1]);
        // No movement means no payment form to join, so accounts and texts are fixed here. The
        // details are also the other way round from the blocks above: the first line carries code,
        // number and dates, and the second just the code.
        lineaAManoCentralizacion(texto, {{'A', "1-01-05-01"}, {'B', f[0]}, {'D', "CHEQUE A FECHA NOMBRE APODERADO"},
                                         {'S', codigo}, {'T', "CF"}, {'U', f[2]}, {'V', f[3]}, {'W', f[4]},
                                         {'X', "CF"}, {'Y', f[2]}});
        lineaAManoCentralizacion(segundas, {{'A', "2-10-13-04"}, {'C', f[0]}, {'D', "CHEQUE A FECHA NOMBRE APODERADO"},
                                            {'S', codigo}});
    }
    texto += segundas;
    // Beside the target, so both names are on the same file system, where rename replaces the old
    // file in one step.
    const std::string nuevo = ruta + ".nuevo";
    FILE* f = std::fopen(nuevo.c_str(), "wb");
    // The order matters: fflush hands the buffered bytes to the system, fsync forces them to disk,
    // and the rename comes last. If a step before it fails, the chain stops there, the old journal
    // is still in place and the run ends in an exception.
    if (!f || std::fwrite(texto.data(), 1, texto.size(), f) != texto.size() || std::fflush(f) != 0 ||
        ::fsync(fileno(f)) != 0 || std::fclose(f) != 0 || std::rename(nuevo.c_str(), ruta.c_str()) != 0)
        throw std::runtime_error("the hand-written journal could not be written");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"a month", "ten months"};
    const QDate desde(2024, 3, 1);
    // Both periods start on 1 March, so the longer journal contains the rows of the shorter one.
    const QDate hastas[2] = {QDate(2024, 3, 31), QDate(2024, 12, 31)};
    kalmeo::bench::AtSize libroEn[2];
    kalmeo::test::SystemFolder sistema;
    bool ok = true;

    // One campus serves both periods, since the journal only reads the seeded tables and just the
    // end date changes between passes.
    kalmeo::test::TestDatabase campus{QStringList{}};
    Connection& c = campus.connection();
    siembraCentralizacion(c);
    QTemporaryDir carpeta;
    BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
    const std::string aMano = QDir(carpeta.path()).filePath("a_mano.txt").toStdString();
    for (int t = 0; t < 2; ++t) {
        const QDate hasta = hastas[t];
        // Set anew by each run of the lambda below and read after the timings, so it holds the
        // count of the latest run.
        qsizetype lineas = 0;
        const auto nuestro = [&] {
            lineas = kalmeo::finance::GeneraCentralizacion(desde, hasta, carpeta.path(), c).lineas;
        };
        const auto desnudo = [&] { aManoCentralizacion(bare.dbc(), desde, hasta, aMano); };
        const std::string en = ", " + tamanos[t];
        // First pass only: the statistics gathered by ANALYZE stay with the tables, so by the
        // second pass there is no unanalysed state left to measure.
        if (t == 0) {
            kalmeo::bench::onceWithoutAnalyze("Generar CSV" + en, nuestro, desnudo);
            c.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_cod_forma_pago, "
                      "fnza_chq_mvto, fnza_cheques_recibidos");
        }
        const std::string comparacion =
            "Generar CSV / hand-written set-based reads bare and a plain loop writing the file" + en;
        compare.atMost(comparacion, kMetaCentralizacion, {nuestro, desnudo}, {5, 0.3});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        // The statement count is stored undivided, as the unit is the journal itself.
        libroEn[t] = {sentencias, kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        // Each run overwrites its own file in the temporary folder, so after the timings both
        // files hold this pass's period and can be compared.
        QFile nuestroArchivo(QDir(carpeta.path()).filePath(kalmeo::finance::kArchivoCentralizacion));
        QFile suyo(QString::fromStdString(aMano));
        nuestroArchivo.open(QIODevice::ReadOnly);
        suyo.open(QIODevice::ReadOnly);
        std::printf("Generar CSV%s: %lld lines\n", en.c_str(), static_cast<long long>(lineas));
        // Every byte must match, including line order and CRLF ends. The floor of 1,000 lines
        // stops two empty journals from counting as equal. March by hand gives 5,236 lines: 4,960
        // for the receipts, 152 for 38 annulled ones and 124 for 62 unlinked cheques.
        if (nuestroArchivo.readAll() != suyo.readAll() || lineas < 1000) {
            std::printf("FAIL: the journal (%lld bytes) and the hand-written one (%lld bytes) differ\n",
                        static_cast<long long>(nuestroArchivo.size()), static_cast<long long>(suyo.size()));
            ok = false;
        }
    }
    // With &= an earlier mismatch between the files is kept even when both sizes meet their aims.
    // The time limit of 10.2 sits a little above the growth in receipts, 15,000 / 1,550 = 9.7, so
    // it leaves room for roughly linear growth and no more.
    ok &= kalmeo::bench::holdsAtBothSizes("Generar CSV", "journal", tamanos, libroEn, kSentenciasCentralizacion,
                                          10.2);
    return compare.exitCode() | (ok ? 0 : 1);
}
