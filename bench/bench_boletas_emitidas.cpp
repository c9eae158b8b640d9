// "Informe de boletas emitidas" of a month with 20,000 documents (receipts of one or two movements,
// annulled ones, credit notes and spoiled folios): the finance core's one statement, its list and
// the workbook, against the same statement fetched bare and written straight with libxlsxwriter.
// The statement count is checked too: one, whatever the number of documents.

#include "bench_support.h"
#include "common/libro_lista.h"
#include "finance/cashdesk/informes_boletas.h"
#include "platform/database_trace.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kDocumentosEmitidos = 20000;
constexpr double kMetaEmitidas = 1.5;

void siembraEmitidas(Connection& c)
{
    c.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), ('tran', 'Transferencia')");
    // Receipts: every tenth annulled, every fifth with a second movement; folio_blta = seq.
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, estado_blta, fecha_blta, "
                             "run_apo, tipo_doc, tipo_blta) SELECT seq, 500000 + seq, 'QRB001', IF(MOD(seq, 10) = 0, "
                             "'nula', 'aprb'), '2026-04-01' + INTERVAL MOD(seq, 30) DAY, '10987654-2', 'blta', 3 "
                             "FROM seq_1_to_%1")
                  .arg(kDocumentosEmitidos - 200));
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, tipo_pago, monto_pago, estado_pago, "
                             "fech_pago, cod_concepto) SELECT seq, IF(MOD(seq, 3) = 0, 'tran', 'ctdo'), 185000, 'aprb', "
                             "'2026-04-01', 'esco' FROM seq_1_to_%1")
                  .arg(kDocumentosEmitidos - 200 + (kDocumentosEmitidos - 200) / 5));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_mvto, folio_dtll) SELECT seq, seq, seq "
                             "FROM seq_1_to_%1")
                  .arg(kDocumentosEmitidos - 200));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_mvto, folio_dtll) SELECT seq * 5, %1 + seq, "
                             "%1 + seq FROM seq_1_to_%2")
                  .arg(kDocumentosEmitidos - 200)
                  .arg((kDocumentosEmitidos - 200) / 5));
    // Spoiled folios and credit notes.
    c.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta, fecha_blta, tipo_doc, tipo_blta) "
              "SELECT 600000 + seq, 'QRB001', 'nula', '2026-04-15', 'blta', 3 FROM seq_1_to_100");
    c.execute("INSERT INTO fnza_ntcr (folio_ntcr, folio_fisico_ntcr, fecha_ntcr, estado_ntcr) "
              "SELECT seq, 700000 + seq, '2026-04-20', 'aprb' FROM seq_1_to_100");
    c.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, monto_pago) SELECT seq, 12000 FROM seq_1_to_100");
    c.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_ntcr, fnza_detalle_ntcr");
}

// The bare side: the same statement as text, every cell fetched, then each row written with the
// list's cell types (number, text, date with its pattern, amount "#,##0") and the totals row.
void emitidasDesnudas(SQLHDBC dbc, const std::string& sql, const std::string& ruta)
{
    const auto filas = kalmeo::bench::bareRows(dbc, sql);
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(ruta.c_str(), &opciones);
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
    for (const auto& f : filas) {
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
    workbook_close(libro);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    int fallas = 0;
    {
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembraEmitidas(c);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("emitidas.xlsx"));
        const QDate desde(2026, 4, 1), hasta(2026, 4, 30);
        const auto informe = [&] {
            const kalmeo::platform::RecordSet filas = kalmeo::finance::BoletasEmitidas(desde, hasta, c);
            kalmeo::common::EscribeListaLibro(ruta, kalmeo::finance::ListaBoletasEmitidas(filas));
            return filas.recordCount();
        };

        int sentencias = 0;
        kalmeo::platform::setTraceObserver([&](const kalmeo::platform::TraceEvent& e) {
            sentencias += e.connection == &c && e.kind == kalmeo::platform::TraceEvent::Kind::Statement;
        });
        const qsizetype documentos = informe();
        kalmeo::platform::setTraceObserver({});
        std::printf("issued documents: %lld rows, %d statement(s)\n", static_cast<long long>(documentos), sentencias);
        if (sentencias != 1) {
            std::printf("FAIL: the list took %d statements, one expected\n", sentencias);
            ++fallas;
        }

        // The statement as the bare side sends it: its dates written in.
        std::string sql;
        kalmeo::platform::setTraceObserver([&](const kalmeo::platform::TraceEvent& e) {
            if (e.connection == &c && e.kind == kalmeo::platform::TraceEvent::Kind::Statement)
                sql = e.sql.toStdString();
        });
        informe();
        kalmeo::platform::setTraceObserver({});
        for (const char* f : {"'2026-04-01'", "'2026-04-30'", "'2026-04-01'", "'2026-04-30'", "'2026-04-01'", "'2026-04-30'"})
            sql.replace(sql.find('?'), 1, f);

        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        const std::string rutaDesnuda = carpeta.filePath(QStringLiteral("desnuda.xlsx")).toStdString();
        compare.atMost("Informe de boletas emitidas, 20,000 documents / the statement bare and libxlsxwriter", kMetaEmitidas,
                       {[&] { benchmark::DoNotOptimize(informe()); },
                        [&] { emitidasDesnudas(bare.dbc(), sql, rutaDesnuda); }},
                       {3, 0.5});
    }
    return compare.exitCode() != 0 || fallas != 0 ? 1 : 0;
}
