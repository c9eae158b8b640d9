// "Rendición de dinero" of a month on a campus of 1,500 students (twenty fee details a student for
// the year, 30,000 in all; a receipt a month for each student's monthly fee, every sixth paid by
// cheque, every twelfth of those by two cheques) and on a tenth of it: the window's listing of the
// month's folio range (about 1,500 lines of 24 columns) and its workbook with the totals line, as
// the user clicks them, against the least work: one hand-written query through bare ODBC (each
// movement of the range once with its lowest cheque) and a plain libxlsxwriter loop writing the same
// cells (amounts "#,##0", the cheque's date a date, the totals summed in the loop). Aim at most 1.5
// on the full campus, the tenth's ratio shown; the listing sends a fixed number of statements (two
// that build its work tables and its one query) whatever the lines; its time on the large campus at
// most 7.8 times the small's. Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/system_folder.h"
#include "finance/accounting/ui/form_rendicion_excel.h"
#include "platform/ui/grid.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosRendicionExcel = 1500;
constexpr double kMetaRendicionExcel = 1.5;
// Its two work tables built, and its one query.
constexpr double kSentenciasRendicionExcel = 3;
constexpr qint64 kPrimerFolioRendicionExcel = 100000;

// Student s (from 1) has fee details (s - 1) * 20 + 1 ... + 20: March to December's fees, the
// enrolment and incorporation fees and eight workshop months. Receipt (and movement) k * n + s pays
// month k + 3's fee, printed folio 100000 + that.
void siembraRendicionExcel(Connection& c, int n)
{
    const QString seriePrimero = QStringLiteral("A");
    const QString banco = QStringLiteral("016");
    const QString cuenta = QStringLiteral("0123456");
    const QString titular = QStringLiteral("ANA MARÍA PEÑA ROJAS");
    const QString runTitular = QStringLiteral("9999999-9");
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES (?, ?)",
              {QStringLiteral("1111-1"), QStringLiteral("Colegio Brisa")});
    c.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES (?, ?)", {banco, QStringLiteral("BCI")});
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) SELECT CONCAT(?, seq), "
                             "?, ?, CONCAT(?, seq) FROM seq_1_to_%1")
                  .arg(n),
              {QStringLiteral("A"), QStringLiteral("PEÑA"), QStringLiteral("ROJAS"), QStringLiteral("ANA MARÍA ")});
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT CONCAT(?, seq), "
                             "?, ?, CONCAT(?, seq) FROM seq_1_to_%1")
                  .arg(n),
              {QStringLiteral("S"), QStringLiteral("PEÑA"), QStringLiteral("SOTO"), QStringLiteral("LUIS ")});
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, monto_total, "
                  "monto_tot_cuota) SELECT (s.seq - ?) * ? + k.seq, CONCAT(?, s.seq), CASE WHEN k.seq <= ? THEN "
                  "? WHEN k.seq = ? THEN ? WHEN k.seq = ? THEN ? ELSE ? END, CASE WHEN k.seq <= ? "
                  "THEN k.seq + ? WHEN k.seq = ? THEN ? WHEN k.seq = ? THEN ? ELSE k.seq - ? END, ?, ?, ? "
                  "FROM seq_1_to_%1 s CROSS JOIN seq_1_to_20 k")
                  .arg(n),
              {1, 20, QStringLiteral("S"), 10, QStringLiteral("esco"), 11, QStringLiteral("ct00"), 12,
               QStringLiteral("inco"), QStringLiteral("tall"), 10, 2, 11, 2, 12, 1, 10, 2026, 185000, 185000});
    const QString pagos = QStringLiteral("FROM seq_1_to_%1 s CROSS JOIN seq_0_to_9 k").arg(n);
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, "
                             "fecha_blta, fecha_pago, estado_blta, tipo_blta) SELECT k.seq * ? + s.seq, ? + k.seq * ? "
                             "+ s.seq, ?, CONCAT(?, s.seq), CONCAT(?, s.seq), CAST(? AS DATE) + INTERVAL k.seq "
                             "MONTH + INTERVAL MOD(s.seq, ?) DAY, CAST(? AS DATE) + INTERVAL k.seq MONTH + INTERVAL "
                             "MOD(s.seq, ?) DAY, IF(MOD(s.seq, ?) = ?, ?, ?), ? ") +
                  pagos,
              {n, kPrimerFolioRendicionExcel, n, QStringLiteral("QRB001"), QStringLiteral("A"), QStringLiteral("S"),
               QStringLiteral("2026-03-01"), 28, QStringLiteral("2026-03-01"), 28, 50, 0, QStringLiteral("nula"),
               QStringLiteral("aprb"), 3});
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, tipo_pago, monto_pago, "
                             "fech_venc_cptos) SELECT k.seq * ? + s.seq, (s.seq - ?) * ? + k.seq + ?, CASE MOD(s.seq, ?) "
                             "WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? ELSE ? END, ?, "
                             "CAST(? AS DATE) + INTERVAL k.seq MONTH ") +
                  pagos,
              {n, 1, 20, 1, 6, 0, QStringLiteral("chqe"), 1, QStringLiteral("tran"), 2, QStringLiteral("tcre"),
               QStringLiteral("ctdo"), 185000, QStringLiteral("2026-03-05")});
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) SELECT k.seq * ? + s.seq, "
                             "(s.seq - ?) * ? + k.seq + ?, k.seq * ? + s.seq ") +
                  pagos,
              {n, 1, 20, 1, n});
    c.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
              "monto_chq, nom_titular, run_titular) SELECT folio_mvto, ?, ?, ?, ?, folio_mvto, "
              "fech_venc_cptos, ?, ?, ? FROM fnza_movimientos_mensualidad "
              "WHERE tipo_pago = ?",
              {QStringLiteral(""), banco, cuenta, seriePrimero, 185000, titular, runTitular, QStringLiteral("chqe")});
    c.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
              "monto_chq, nom_titular, run_titular) SELECT ? + folio_chq, ?, ?, ?, ?, folio_chq, "
              "chq_fecha, ?, nom_titular, run_titular FROM fnza_cheques_recibidos WHERE MOD(folio_chq, ?) = ?",
              {10000000, QStringLiteral(""), banco, cuenta, QStringLiteral("B"), 92500, 12, 0});
    c.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, monto) SELECT folio_chq, MOD(folio_chq, ?), ? "
              "FROM fnza_cheques_recibidos",
              {10000000, 92500});
}

const char* const kRendicionExcelAMano =
    "SELECT (SELECT nom_est FROM establecimientos LIMIT 1), DATE_FORMAT(b.fecha_pago, ?), "
    "b.folio_blta_fisico, m.monto_pago, CONCAT_WS(?, a.ape1_apo, a.ape2_apo, a.noms_apo), b.run_apo, "
    "CONCAT_WS(?, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), CASE d.concepto WHEN ? THEN ? "
    "WHEN ? THEN CONCAT(d.mes - ?, ?) ELSE ? END, m.tipo_pago, c.monto_chq, c.chq_serie, "
    "c.chq_numero, k.descripcion, c.chq_fecha, c.nom_titular, c.run_titular, c.cta_cte "
    "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
    "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
    "JOIN apoderados a ON a.rut_apo = b.run_apo JOIN postulantes p ON p.ci_alu = d.run_alu "
    "LEFT JOIN fnza_cheques_recibidos c ON c.folio_chq = (SELECT MIN(cm.folio_chq) FROM fnza_chq_mvto cm "
    "WHERE cm.folio_mvto = m.folio_mvto) LEFT JOIN fnza_cod_banco k ON k.banco = c.banco "
    "WHERE b.tipo_blta = ? AND b.estado_blta = ? AND b.folio_blta_fisico BETWEEN ? AND ? "
    "ORDER BY b.fecha_pago, b.folio_blta_fisico, m.fech_venc_cptos, m.folio_mvto";

// The hand-written listing's values, those of the folio range last.
QVariantList rendicionExcelValoresAMano(qint64 desde, qint64 hasta)
{
    return {QStringLiteral("%d-%M-%Y"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("ct00"),
            QStringLiteral("1 de 11"), QStringLiteral("esco"), 1, QStringLiteral(" de 11"), QStringLiteral("incorporacion"),
            3, QStringLiteral("aprb"), desde, hasta};
}

// The bare side: the rows fetched as text, the amount spread over the eight payment forms as the
// rows are written, and the totals line summed in the same loop.
void rendicionExcelDesnuda(SQLHDBC dbc, qint64 desde, qint64 hasta, const std::string& ruta)
{
    const auto filas = kalmeo::bench::bareRows(dbc, kRendicionExcelAMano, rendicionExcelValoresAMano(desde, hasta));
    lxw_workbook* libro = workbook_new(ruta.c_str());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    format_set_font_size(titulo, 12);
    lxw_format* monto = workbook_add_format(libro);
    format_set_num_format(monto, "#,##0");
    lxw_format* total = workbook_add_format(libro);
    format_set_num_format(total, "#,##0");
    format_set_bold(total);
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");
    const char* titulos[] = {"COLEGIO",      "FECHA",        "FOLIO",       "MONTO",       "APODERADO",
                             "RUT",          "ALUMNO",       "CUOTA",       "EFECTIVO",    "PAT",
                             "T/C",          "BCI",          "ZUR",         "T/D",         "TRANSFERENCIA",
                             "CHEQUE",       "MONTOCHEQUE",  "SERIECHEQUE", "NUMEROCHEQUE", "BANCOCHEQUE",
                             "FECHACHEQUE",  "TITULAR",      "RUNTITULAR",  "CTACTE"};
    for (lxw_col_t c = 0; c < 24; ++c)
        worksheet_write_string(hoja, 0, c, titulos[c], titulo);
    const char* formas[] = {"ctdo", "pat", "tcre", "depo", "cobr", "tdeb", "tran", "chqe"};
    double sumas[9] = {};
    lxw_row_t r = 1;
    for (const auto& f : filas) {
        for (lxw_col_t c : {0, 1, 4, 5, 6, 7})
            worksheet_write_string(hoja, r, c, f[c].c_str(), nullptr);
        worksheet_write_number(hoja, r, 2, std::stod(f[2]), nullptr);
        const double m = std::stod(f[3]);
        worksheet_write_number(hoja, r, 3, m, monto);
        sumas[0] += m;
        for (int k = 0; k < 8; ++k) {
            const double v = f[8] == formas[k] ? m : 0;
            worksheet_write_number(hoja, r, lxw_col_t(8 + k), v, monto);
            sumas[1 + k] += v;
        }
        if (!f[9].empty()) {
            worksheet_write_number(hoja, r, 16, std::stod(f[9]), nullptr);
            worksheet_write_string(hoja, r, 17, f[10].c_str(), nullptr);
            worksheet_write_number(hoja, r, 18, std::stod(f[11]), nullptr);
            worksheet_write_string(hoja, r, 19, f[12].c_str(), nullptr);
            lxw_datetime d{std::stoi(f[13].substr(0, 4)), std::stoi(f[13].substr(5, 2)), std::stoi(f[13].substr(8, 2)),
                           0, 0, 0};
            worksheet_write_datetime(hoja, r, 20, &d, fecha);
            worksheet_write_string(hoja, r, 21, f[14].c_str(), nullptr);
            worksheet_write_string(hoja, r, 22, f[15].c_str(), nullptr);
            worksheet_write_number(hoja, r, 23, std::stod(f[16]), nullptr);
        }
        ++r;
    }
    worksheet_write_string(hoja, r, 2, "Total boletas:", negrita);
    worksheet_write_number(hoja, r, 3, sumas[0], total);
    worksheet_write_string(hoja, r, 7, "Totales:", negrita);
    for (int k = 0; k < 8; ++k)
        worksheet_write_number(hoja, r, lxw_col_t(8 + k), sumas[1 + k], total);
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("bare libxlsxwriter write failed");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize listadoEn[2];
    kalmeo::test::SystemFolder sistema;
    QTemporaryDir carpeta;
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnosRendicionExcel / 10 : kAlumnosRendicionExcel;
        kalmeo::test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraRendicionExcel(c, alumnos);
        kalmeo::common::ConexionBD = campus.shared();
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const std::string en = ", " + tamanos[t];
        // March's receipts.
        const qint64 desde = kPrimerFolioRendicionExcel + 1, hasta = kPrimerFolioRendicionExcel + alumnos;

        kalmeo::finance::Form_rendicion_excel ventana;
        ventana.rutaExportacion = carpeta.filePath(QStringLiteral("nuestra%1.xlsx").arg(t));
        ventana.txt_folio_inicial->setText(QString::number(desde));
        ventana.txt_folio_final->setText(QString::number(hasta));
        const auto listado = [&] { ventana.Command1_Click(); };
        const auto nuestro = [&] {
            ventana.Command1_Click();
            ventana.Command2_Click();
        };
        const std::string rutaDesnuda = carpeta.filePath(QStringLiteral("desnuda%1.xlsx").arg(t)).toStdString();
        const auto desnudo = [&] { rendicionExcelDesnuda(bare.dbc(), desde, hasta, rutaDesnuda); };

        kalmeo::bench::onceWithoutAnalyze("Rendition listing and workbook" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad, fnza_detalle_mensualidad, "
                  "apoderados, postulantes, fnza_chq_mvto, fnza_cheques_recibidos");
        // Both sides list the same lines.
        listado();
        const auto aMano = kalmeo::bench::bareRows(bare.dbc(), kRendicionExcelAMano, rendicionExcelValoresAMano(desde, hasta));
        const int lineas = ventana.MSFlexGrid1->rows() - 1;
        std::printf("Rendition%s: %d lines of %d columns\n", en.c_str(), lineas, ventana.MSFlexGrid1->cols() - 1);
        if (lineas != int(aMano.size()) || lineas < alumnos * 9 / 10) {
            std::printf("FAIL: the window lists %d lines, the hand-written query %zu\n", lineas, aMano.size());
            ok = false;
        }
        // The month of the full campus holds the aim; on the tenth the window's fixed costs (its two
        // work tables, the grid's measuring) weigh on a baseline of a few milliseconds, so its ratio
        // is shown and its time held against the full campus's.
        const std::string nombre = "Rendition listing and workbook / one hand-written query bare and libxlsxwriter" + en;
        if (t == 1)
            compare.atMost(nombre, kMetaRendicionExcel, {nuestro, desnudo}, {5, 0.5});
        else
            compare.shown(nombre, {nuestro, desnudo}, {5, 0.5});
        listadoEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                        kalmeo::bench::oursSeconds(compare, nombre, nuestro)};
        kalmeo::common::ConexionBD.reset();
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Rendition listing and workbook", "listing", tamanos, listadoEn,
                                          kSentenciasRendicionExcel, 7.8);
    ok &= listadoEn[0].statementsPerUnit == listadoEn[1].statementsPerUnit;
    return compare.exitCode() | (ok ? 0 : 1);
}
