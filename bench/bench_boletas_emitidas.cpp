// "Informe de boletas emitidas" of a month (receipts of one or two movements, annulled ones, credit
// notes and spoiled folios), on a month of 2,000 documents and one of 20,000: the finance core's one
// statement, its list and the workbook, against the least work: the same rows asked by hand in one
// set-based statement through bare ODBC, in the fastest form found (each physical folio's receipts
// summed and its date, state and form of payment taken from its first row in the list's order, by
// window; the credit notes likewise; the spoiled folios without movements), fetched in blocks, and
// the workbook written straight with libxlsxwriter in constant memory with the list's cell types
// and totals, beside the file asked for, synced and renamed into place (the program's file is there
// whole or not at all too). It leaves out nothing the report shows; the program's list layer
// (ListaLibro) is what it skips. Aim at most 1.32 for a month of 2,000 documents and 1.31 for one of
// 20,000 (about 1.08 and 1.01 on a quiet machine), the tables analysed before anything is timed
// (after one run of each without). Prints the statements per report at both sizes with an exact aim
// of one, and the report's time on the large month against the small (at most 11.1 times). Exits 1
// when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/libro_lista.h"
#include "finance/cashdesk/informes_boletas.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

// The large month; the small one a tenth of it.
constexpr int kDocumentosEmitidos = 20000;
// The ratio's aim for each month (see above).
constexpr double kMetaEmitidas[] = {1.32, 1.31};

// `documentos` documents: a hundredth of them half spoiled folios, half credit notes; the rest
// receipts, every tenth annulled, every fifth with a second movement; folio_blta = seq.
void siembraEmitidas(Connection& c, int documentos)
{
    const int boletas = documentos - documentos / 100, otros = documentos / 200;
    c.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), ('tran', 'Transferencia')");
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, estado_blta, fecha_blta, "
                             "run_apo, tipo_doc, tipo_blta) SELECT seq, 500000 + seq, 'QRB001', IF(MOD(seq, 10) = 0, "
                             "'nula', 'aprb'), '2026-04-01' + INTERVAL MOD(seq, 30) DAY, '10987654-2', 'blta', 3 "
                             "FROM seq_1_to_%1")
                  .arg(boletas));
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, tipo_pago, monto_pago, estado_pago, "
                             "fech_pago, cod_concepto) SELECT seq, IF(MOD(seq, 3) = 0, 'tran', 'ctdo'), 185000, 'aprb', "
                             "'2026-04-01', 'esco' FROM seq_1_to_%1")
                  .arg(boletas + boletas / 5));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_mvto, folio_dtll) SELECT seq, seq, seq "
                             "FROM seq_1_to_%1")
                  .arg(boletas));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_mvto, folio_dtll) SELECT seq * 5, %1 + seq, "
                             "%1 + seq FROM seq_1_to_%2")
                  .arg(boletas)
                  .arg(boletas / 5));
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta, fecha_blta, tipo_doc, "
                             "tipo_blta) SELECT 600000 + seq, 'QRB001', 'nula', '2026-04-15', 'blta', 3 FROM seq_1_to_%1")
                  .arg(otros));
    c.execute(QStringLiteral("INSERT INTO fnza_ntcr (folio_ntcr, folio_fisico_ntcr, fecha_ntcr, estado_ntcr) "
                             "SELECT seq, 700000 + seq, '2026-04-20', 'aprb' FROM seq_1_to_%1")
                  .arg(otros));
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_ntcr (folio_ntcr, monto_pago) SELECT seq, 12000 FROM seq_1_to_%1")
                  .arg(otros));
}

// The month's documents as one would ask them by hand, in the fastest form found: each physical
// folio's rows numbered in the list's order and summed by window (a GROUP_CONCAT of each folio's
// rows, to pick its first, takes a third longer), the three parts sent as they come and put in
// order; a part's rows the same as another's (a spoiled folio's twice, say) are told apart while
// they are written, as the list does.
const char* const kEmitidasAMano =
    "SELECT fecha, 'boleta', fisico, monto, IF(estado = 'aprb', 'vigente', 'nula'), forma FROM ("
    "SELECT b.fecha_blta AS fecha, b.folio_blta_fisico AS fisico, b.estado_blta AS estado, fp.descripcion AS forma, "
    "SUM(m.monto_pago) OVER w AS monto, ROW_NUMBER() OVER (w ORDER BY b.folio_blta, m.folio_mvto) AS n "
    "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
    "JOIN fnza_cod_forma_pago fp ON fp.forma_pago = m.tipo_pago "
    "WHERE b.fecha_blta BETWEEN '2026-04-01' AND '2026-04-30' WINDOW w AS (PARTITION BY b.folio_blta_fisico)) r "
    "WHERE n = 1 "
    "UNION ALL "
    "SELECT fecha, 'nota credito', fisico, monto, IF(estado = 'aprb', 'vigente', 'nula'), '' FROM ("
    "SELECT n.fecha_ntcr AS fecha, n.folio_fisico_ntcr AS fisico, n.estado_ntcr AS estado, -SUM(d.monto_pago) OVER w AS monto, "
    "ROW_NUMBER() OVER (w ORDER BY n.folio_ntcr, d.folio_dtll_ntcr) AS k "
    "FROM fnza_ntcr n JOIN fnza_detalle_ntcr d ON d.folio_ntcr = n.folio_ntcr WHERE n.folio_fisico_ntcr > 0 "
    "AND n.fecha_ntcr BETWEEN '2026-04-01' AND '2026-04-30' WINDOW w AS (PARTITION BY n.folio_fisico_ntcr)) c "
    "WHERE k = 1 "
    "UNION ALL "
    "SELECT b.fecha_blta, 'boleta', b.folio_blta_fisico, 0, 'nula', '' FROM fnza_boletas b "
    "WHERE b.estado_blta = 'nula' AND (b.run_apo IS NULL OR b.run_apo = '') "
    "AND b.fecha_blta BETWEEN '2026-04-01' AND '2026-04-30' "
    "AND NOT EXISTS (SELECT 1 FROM fnza_dtll_mvto l WHERE l.folio_blta = b.folio_blta) ORDER BY 1, 3";

// The bare side: the statement's rows fetched in blocks, then each row written with the list's
// cell types (number, text, date with its pattern, amount "#,##0") and the totals row, into a file
// beside the one asked for, synced and put in its place: the file is there whole or not at all, as
// the program's.
void emitidasDesnudas(SQLHDBC dbc, const std::string& sql, const std::string& ruta)
{
    const auto filas = kalmeo::bench::bareBlockRows(dbc, sql);
    const std::string aparte = ruta + ".nuevo";
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(aparte.c_str(), &opciones);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "yyyy/mm/dd");
    lxw_format* monto = workbook_add_format(libro);
    format_set_num_format(monto, "#,##0");
    lxw_format* titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    format_set_font_size(titulo, 12);
    format_set_border(titulo, LXW_BORDER_THIN);
    format_set_border_color(titulo, 0xFF0000);
    const char* titulos[] = {"Folio", "Tipo Documento", "Fecha", "Monto", "Estado", "Forma Pago"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(hoja, 0, c, titulos[c], titulo);
    long long boletas = 0, total = 0;
    lxw_row_t r = 1;
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        if (i > 0 && f == filas[i - 1])
            continue;
        const long long m = f[4] == "nula" ? 0 : std::stoll(f[3]);
        boletas += f[1] == "boleta";
        total += m;
        worksheet_write_number(hoja, r, 0, std::stod(f[2]), nullptr);
        worksheet_write_string(hoja, r, 1, f[1].c_str(), nullptr);
        lxw_datetime d{std::stoi(f[0].substr(0, 4)), std::stoi(f[0].substr(5, 2)), std::stoi(f[0].substr(8, 2)), 0, 0, 0};
        worksheet_write_datetime(hoja, r, 2, &d, fecha);
        worksheet_write_number(hoja, r, 3, double(m), monto);
        worksheet_write_string(hoja, r, 4, f[4].c_str(), nullptr);
        worksheet_write_string(hoja, r, 5, f[5].c_str(), nullptr);
        ++r;
    }
    worksheet_write_string(hoja, r, 0, "Tot. boletas", nullptr);
    worksheet_write_number(hoja, r, 1, double(boletas), nullptr);
    worksheet_write_string(hoja, r, 2, "Tot. monto", nullptr);
    worksheet_write_number(hoja, r, 3, double(total), monto);
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("the bare workbook was not written");
    const int fd = ::open(aparte.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(aparte.c_str(), ruta.c_str()) != 0)
        throw std::runtime_error("the bare workbook was not put in its place");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"2,000 documents", "20,000 documents"};
    kalmeo::bench::AtSize informeEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int documentos = t == 0 ? kDocumentosEmitidos / 10 : kDocumentosEmitidos;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembraEmitidas(c, documentos);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("emitidas.xlsx"));
        const QDate desde(2026, 4, 1), hasta(2026, 4, 30);
        qsizetype filasNuestras = 0;
        const auto nuestro = [&] {
            const kalmeo::platform::RecordSet filas = kalmeo::finance::BoletasEmitidas(desde, hasta, c);
            kalmeo::common::EscribeListaLibro(ruta, kalmeo::finance::ListaBoletasEmitidas(filas));
            filasNuestras = filas.recordCount();
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        const std::string rutaDesnuda = carpeta.filePath(QStringLiteral("desnuda.xlsx")).toStdString();
        const auto desnudo = [&] { emitidasDesnudas(bare.dbc(), kEmitidasAMano, rutaDesnuda); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Informe de boletas emitidas" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_ntcr, fnza_detalle_ntcr");
        // Both sides list the same documents.
        const auto aMano = kalmeo::bench::bareRows(bare.dbc(), kEmitidasAMano);
        nuestro();
        if (filasNuestras != qsizetype(aMano.size())) {
            std::printf("FAIL: the report lists %lld documents, the hand-written statement %zu\n",
                        static_cast<long long>(filasNuestras), aMano.size());
            ok = false;
        }
        const std::string comparacion =
            "Informe de boletas emitidas / one hand-written statement bare and libxlsxwriter" + en;
        compare.atMost(comparacion, kMetaEmitidas[t], {nuestro, desnudo}, {3, 0.5});
        informeEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                        kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
    }
    // The report's one statement.
    ok &= kalmeo::bench::holdsAtBothSizes("Informe de boletas emitidas", "report", tamanos, informeEn, 1, 11.1);
    return compare.exitCode() | (ok ? 0 : 1);
}
