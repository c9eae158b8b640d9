// "Listar cheques" and "Exportar Excel" of the cheque export by intake date for one day holding
// 5,000 cheques of every user, on a register of 50,000 (and 500 on one of 5,000): the listing's
// query, this connection's work table made again from it, the grid's texts and the workbook
// (headings, column G as text 20 wide, the amount a number, nulls empty), against the least work:
// the same listing asked by hand in one query through bare ODBC, every cell fetched, and the
// workbook written straight with libxlsxwriter in a plain loop with the same cell types. (The grid
// itself, a widget, is left out of both.) Aim at most 1.48 with 500 cheques and 1.28 with 5,000 (1.14 and 0.98 on
// a quiet machine), the tables analysed
// before anything is timed (after one run of each without). Prints the statements per listing at both sizes (aim: at
// most 2, the one query and the work table, whatever the rows) and the listing's time on the large
// register against the small (at most 10.3 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/cheques/exportar_cheques.h"
#include "platform/workbook_reader.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kListados = 5000;  // the large day; the small one a tenth of it
constexpr double kMetaListado[] = {1.48, 1.28};  // at each size
constexpr double kMetaSentencias = 2;
const QDate kDiaListado(2018, 11, 5);

// Ten times the day's cheques in the register: the day's spread over its hours (a fifth of them
// without verification), the rest on the 300 days before it; two users, five banks.
void siembraIngresos(Connection& c, int delDia)
{
    const int total = delDia * 10;
    c.execute("INSERT INTO fnza_cod_banco (banco, descripcion) SELECT LPAD(seq, 3, '0'), CONCAT('BANCO ', seq) "
              "FROM seq_0_to_4");
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                             "SELECT CONCAT(LPAD(seq, 8, '0'), '-7'), CONCAT('APODERADO', seq), 'SEGUNDO', 'NOMBRES' "
                             "FROM seq_1_to_%1")
                  .arg(total / 5));
    c.execute(QStringLiteral(
                  "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, agno, estado_chq, chq_fecha, banco, cta_cte, "
                  "chq_serie, chq_numero, run_titular, nom_titular, tel_titular, monto_chq, verificacion, banco_plaza, "
                  "fec_ingreso, usuario_ingreso) "
                  "SELECT seq, CONCAT(LPAD(MOD(seq, %2) + 1, 8, '0'), '-7'), 2018, 'cart', "
                  "  '2018-12-01' + INTERVAL MOD(seq, 90) DAY, LPAD(MOD(seq, 5), 3, '0'), CONCAT('00', MOD(seq, 997)), "
                  "  'EX', seq, CONCAT(LPAD(seq, 8, '0'), '-9'), CONCAT('TITULAR ', seq), '225550000', 100000 + seq, "
                  "  IF(MOD(seq, 5) = 0, NULL, CONCAT('V', seq)), 'SANTIAGO', "
                  "  IF(seq <= %3, '2018-11-05' + INTERVAL MOD(seq * 17, 86400) SECOND, "
                  "     '2018-11-04' - INTERVAL MOD(seq, 300) DAY + INTERVAL MOD(seq, 86400) SECOND), "
                  "  IF(MOD(seq, 2) = 0, 'CAJA1', 'TESORERIA') FROM seq_1_to_%1")
                  .arg(total)
                  .arg(total / 5)
                  .arg(delDia));
}

// The listing as one would write it by hand, in one query.
const char* const kListadoAMano =
    "SELECT c.run_apo, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo), c.run_titular, c.nom_titular, "
    "c.tel_titular, b.descripcion, c.cta_cte, c.chq_serie, c.chq_numero, c.monto_chq, c.verificacion, c.banco_plaza, "
    "DATE_FORMAT(c.chq_fecha, '%d-%M-%Y'), DATE_FORMAT(c.fec_ingreso, '%d-%M-%Y'), c.usuario_ingreso "
    "FROM fnza_cheques_recibidos c JOIN apoderados a ON a.rut_apo = c.run_apo JOIN fnza_cod_banco b ON b.banco = c.banco "
    "WHERE c.fec_ingreso BETWEEN ? AND ? ORDER BY c.fec_ingreso";

// Every cell fetched, then each row written: headings bold 12, G a text column 20 wide, the amount
// a number, empty cells for nulls.
void listadoDesnudo(SQLHDBC dbc, const std::string& ruta)
{
    const auto filas = kalmeo::bench::bareRows(
        dbc, kListadoAMano, {QDateTime(kDiaListado, QTime(0, 0)), QDateTime(kDiaListado, QTime(23, 59, 59))});
    lxw_workbook* libro = workbook_new(ruta.c_str());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    format_set_font_size(titulo, 12);
    lxw_format* texto = workbook_add_format(libro);
    format_set_num_format(texto, "@");
    worksheet_set_column(hoja, 6, 6, 20, texto);
    const char* titulos[] = {"RUN_APO", "APODERADO", "RUN_TITULAR", "NOM_TITULAR", "TEL_TITULAR", "DESCRIPCION",
                             "CUENTA_CORRIENTE", "CHQ_SERIE", "CHQ_NUMERO", "MONTO_CHQ", "VERIFICACION",
                             "BANCO_PLAZA", "FEC_VENC", "FEC_ING", "USUARIO_INGRESO"};
    for (lxw_col_t c = 0; c < 15; ++c)
        worksheet_write_string(hoja, 0, c, titulos[c], titulo);
    lxw_row_t r = 1;
    for (const auto& f : filas) {
        for (lxw_col_t c = 0; c < 15; ++c) {
            if (f[c].empty())
                continue;
            if (c == 9)
                worksheet_write_number(hoja, r, c, std::stod(f[c]), nullptr);
            else
                worksheet_write_string(hoja, r, c, f[c].c_str(), c == 6 ? texto : nullptr);
        }
        ++r;
    }
    workbook_close(libro);
}

// The cells of a workbook as text, for comparing both sides' once.
QString huellaLibro(const QString& ruta)
{
    const auto hoja = kalmeo::platform::readSheet(ruta, QStringLiteral("Sheet1"));
    if (!hoja)
        return {};
    QString r;
    for (int f = 1; f <= hoja->lastRow(); ++f)
        for (int c = 1; c <= 15; ++c)
            r += hoja->cell(f, c).text + QLatin1Char(c == 15 ? '\n' : '|');
    return r;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"500 cheques", "5,000 cheques"};
    kalmeo::bench::AtSize listadoEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int delDia = t == 0 ? kListados / 10 : kListados;
        kalmeo::test::TestDatabase database{QStringList{}};
        Connection& c = database.connection();
        siembraIngresos(c, delDia);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("listado.xlsx"));
        const kalmeo::finance::FiltroIngresoCheques filtro{kDiaListado, kDiaListado, QString()};
        qsizetype filasNuestras = 0;
        const auto nuestro = [&] {
            const kalmeo::platform::RecordSet rs = kalmeo::finance::ListarChequesIngreso(filtro, c);
            kalmeo::finance::ExportaChequesIngreso(kalmeo::finance::TextosDeListado(rs), ruta);
            filasNuestras = rs.recordCount();
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(database.account(), database.name()).toStdString());
        kalmeo::bench::bareRows(bare.dbc(), "SET lc_time_names = 'es_CL'");
        const QString rutaDesnuda = carpeta.filePath(QStringLiteral("desnuda.xlsx"));
        const auto desnudo = [&] { listadoDesnudo(bare.dbc(), rutaDesnuda.toStdString()); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Intake listing and workbook" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_cheques_recibidos, apoderados, fnza_cod_banco");
        // Both sides write the same cells.
        nuestro();
        desnudo();
        const QString nuestra = huellaLibro(ruta);
        if (filasNuestras != delDia || nuestra.isEmpty() || nuestra != huellaLibro(rutaDesnuda)) {
            std::printf("FAIL: the listing and the hand-written one write other workbooks (%lld cheques of %d)\n",
                        static_cast<long long>(filasNuestras), delDia);
            ok = false;
        }
        const std::string comparacion = "Intake listing and workbook / one hand-written query bare and libxlsxwriter" + en;
        compare.atMost(comparacion, kMetaListado[t], {nuestro, desnudo}, {5, 0.4});
        listadoEn[t] = {double(kalmeo::bench::statementsOf(nuestro)),
                        kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        std::printf("Intake listing and workbook%s: %lld cheques listed\n", en.c_str(),
                    static_cast<long long>(filasNuestras));
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Intake listing and workbook", "listing", tamanos, listadoEn, kMetaSentencias,
                                          10.3);
    return compare.exitCode() | (ok ? 0 : 1);
}
