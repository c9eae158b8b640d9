// The receipt query ("Consulta de Boletas") on a campus of 150,000 receipts, 12,000 a year, and on
// one of a tenth: a year's receipts of the campus by issue date into the grid, and the walk of a
// folio range (20,000 folios, and 2,000 on the smaller campus) that lists every folio, the ones no
// receipt carries as "No Emitida". Each against its least work through bare ODBC in interleaved
// rounds: the same rows by one hand-written query (the code tables joined in) into a bare table
// model of their texts, coloured by state; for the walk, one set-based query that joins the folios
// of the range with the receipts. The seeded tables are analysed first (each side run once before,
// printed).
// The year's hand-written rows are fetched in blocks, as the program's layer fetches them, and kept
// as texts in a bare table model, no item a cell (into a QStandardItemModel of one item a cell the
// program's grid filled in 0.86 and 0.80 of the hand form's time); now the program takes about 1.5
// and 1.35 times as long.
// Aims: the year's ratio at most 1.96 on the small campus and 1.74 on the large, the walk's 1.5 and
// 1.41 (about 1.2 and 0.95 to 1.08 measured), each near 1.3 times its figure so that a path grown twice as
// slow fails; a fixed number of statements whatever the rows (the same at both sizes); the time on
// the large campus at most 12 times the small one's.
// Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_modelo.h"
#include "bench_support.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "finance/cashdesk/ui/form_informesfnza.h"
#include "platform/ui/grid.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace kalmeo;

// A year's receipts and the walk, on the small campus and on the large (see the opening comment).
constexpr double kMetaAnno[2] = {1.96, 1.74};
constexpr double kMetaRecorrido[2] = {1.5, 1.41};
constexpr int kAgnos = 12;  // 2014 to 2025, plus a part of 2026 on the large campus
const int kBoletasAnno[2] = {1200, 12000};
const std::string kTamanos[2] = {"15,000 receipts", "150,000 receipts"};
const int kFoliosRecorrido[2] = {2000, 20000};

// The campus: receipts of QRB001 numbered 1.. by issue date, one in twenty annulled, one in fifty
// refunded, one folio in a hundred skipped (a gap), each issued receipt with two movements; another
// campus's receipts under the same folios every tenth folio.
void siembraConsultaBoletas(platform::Connection& cn, int porAnno)
{
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd) VALUES ('QRB001', 'Sede Bosque', '1111-1'), "
               "('PKB001', 'Prekinder', '1111-1')");
    cn.execute("UPDATE fnza_cod_estado_blta SET descripcion = 'Cancelada' WHERE estado_blta = 'aprb'");
    cn.execute("UPDATE fnza_cod_estado_blta SET descripcion = 'Anulada' WHERE estado_blta = 'nula'");
    const int total = porAnno * kAgnos + porAnno / 4;
    bench::insertaEnLotes(
        cn,
        "INSERT INTO fnza_boletas (folio_blta, fecha_ingreso, usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, "
        "fecha_blta, fecha_pago, monto_blta, estado_blta, tipo_doc) VALUES ",
        total, [&](int i) {
            const int folio = i + 1 + i / 99;  // a gap after every 99 folios
            const QDate dia = QDate(2014, 1, 2).addDays(i * 365 / porAnno);
            const char* estado = i % 20 == 7 ? "nula" : i % 50 == 11 ? "devo" : "aprb";
            return QStringLiteral("(%1, '%2 10:00:00', 'CAJA1', %3, 'QRB001', '%4-1', '%5-2', '%2', '%2', 185000, '%6', "
                                  "'blta')")
                .arg(i + 1)
                .arg(dia.toString(Qt::ISODate))
                .arg(folio)
                .arg(10000000 + i % 5000)
                .arg(20000000 + i % 7000)
                .arg(QLatin1String(estado));
        });
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, "
                          "fecha_pago, monto_blta, estado_blta, tipo_doc) VALUES ",
                          total / 10, [&](int i) {
                              return QStringLiteral("(%1, %2, 'PKB001', '9-9', '8-8', '2020-03-03', '2020-03-03', 1000, "
                                                    "'aprb', 'blta')")
                                  .arg(total + i + 1)
                                  .arg(i * 10 + 1);
                          });
    // Two movements per receipt (the annulled ones keep theirs, as the program leaves them).
    bench::insertaEnLotes(cn,
                          "INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, "
                          "tipo_pago, monto_pago, cod_concepto, fech_venc_cptos, estado_pago) VALUES ",
                          2 * total, [&](int k) {
                              const int i = k / 2;
                              const QDate venc = QDate(2014, 3, 10).addMonths(i * 12 / porAnno + k % 2);
                              return QStringLiteral("(%1, 0, '2014-01-01', '%2', 'ctdo', 92500, 'esco', '%3', 'aprb')")
                                  .arg(k + 1)
                                  .arg(i % 9 == 0 ? QStringLiteral("icup") : QStringLiteral("caja"))
                                  .arg(venc.toString(Qt::ISODate));
                          });
    bench::insertaEnLotes(cn, "INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES ", 2 * total,
                          [&](int k) { return QStringLiteral("(%1, 0, %2)").arg(k / 2 + 1).arg(k + 1); });
}

// A year's receipts by hand: the current and refunded ones with their movements summed, the annulled ones on
// their own, the code tables joined, into a bare model coloured by state.
const char* const kAnnoAMano =
    "SELECT b.folio_blta_fisico, COALESCE(e.descripcion, b.estado_blta), b.colegio, b.run_apo, b.run_alu, "
    "COALESCE(p.descripcion, b.proc_pago), DATE_FORMAT(b.fecha_blta, '%d/%m/%Y'), b.monto, b.venc_ini, b.venc_fin, "
    "b.folio_blta, b.tipo_pago, b.usuario_ingreso, DATE_FORMAT(b.fecha_ingreso, '%d/%m/%Y') FROM ("
    "SELECT fb.folio_blta, fb.folio_blta_fisico, fb.estado_blta, fb.colegio, fb.run_apo, fb.run_alu, "
    "MIN(m.proc_pago) proc_pago, fb.fecha_blta, SUM(m.monto_pago) monto, MIN(m.fech_venc_cptos) venc_ini, "
    "MAX(m.fech_venc_cptos) venc_fin, MIN(m.tipo_pago) tipo_pago, fb.usuario_ingreso, fb.fecha_ingreso "
    "FROM fnza_boletas fb JOIN fnza_dtll_mvto d ON d.folio_blta = fb.folio_blta "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = d.folio_mvto "
    "WHERE fb.colegio = ? AND fb.estado_blta IN ('aprb', 'devo') AND fb.tipo_doc = 'blta' AND fb.fecha_blta BETWEEN ? AND ? "
    "GROUP BY fb.folio_blta UNION ALL "
    "SELECT fb.folio_blta, fb.folio_blta_fisico, fb.estado_blta, fb.colegio, fb.run_apo, fb.run_alu, 'caja', "
    "fb.fecha_pago, 0, '0001-01-01', '0001-01-01', 'Null', fb.usuario_ingreso, fb.fecha_ingreso FROM fnza_boletas fb "
    "WHERE fb.colegio = ? AND fb.estado_blta = 'nula' AND fb.tipo_doc = 'blta' AND fb.fecha_blta BETWEEN ? AND ?) b "
    "LEFT JOIN fnza_cod_estado_blta e ON e.estado_blta = b.estado_blta "
    "LEFT JOIN fnza_cod_proc_pago p ON p.proc_pago = b.proc_pago ORDER BY b.folio_blta_fisico, b.folio_blta";

// The walk by hand: the range's folios (the server's number sequence, from the first folio for as many
// as the range holds) joined with the campus's receipts of the range, a folio without one as "No Emitida".
std::string recorridoAMano()
{
    const std::string folios = "SELECT ? + seq";
    const std::string desde = "seq_0_to_99999 WHERE seq <= ?";
    return "SELECT f.folio, COALESCE(e.descripcion, b.estado_blta, 'No Emitida'), b.colegio, b.run_apo, b.run_alu, "
           "b.monto, b.venc_ini, b.venc_fin, b.folio_blta FROM (" +
           folios + " AS folio FROM " + desde +
           ") f LEFT JOIN (SELECT fb.folio_blta, fb.folio_blta_fisico, fb.estado_blta, fb.colegio, fb.run_apo, "
           "fb.run_alu, SUM(m.monto_pago) monto, MIN(m.fech_venc_cptos) venc_ini, MAX(m.fech_venc_cptos) venc_fin "
           "FROM fnza_boletas fb JOIN fnza_dtll_mvto d ON d.folio_blta = fb.folio_blta "
           "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = d.folio_mvto WHERE fb.estado_blta IN ('aprb', 'devo') "
           "AND fb.tipo_doc = 'blta' AND fb.folio_blta_fisico BETWEEN ? AND ? AND fb.colegio = ? GROUP BY fb.folio_blta "
           "UNION ALL "
           "SELECT fb.folio_blta, fb.folio_blta_fisico, fb.estado_blta, fb.colegio, fb.run_apo, fb.run_alu, 0, "
           "'0001-01-01', '0001-01-01' FROM fnza_boletas fb WHERE fb.estado_blta = 'nula' AND fb.tipo_doc = 'blta' "
           "AND fb.folio_blta_fisico BETWEEN ? AND ? AND fb.colegio = ?) b ON b.folio_blta_fisico = f.folio "
           "LEFT JOIN fnza_cod_estado_blta e ON e.estado_blta = b.estado_blta WHERE f.folio <= ? "
           "ORDER BY f.folio, b.colegio, b.folio_blta";
}

int llenaModelo(bench::ModeloTextos& modelo, const std::vector<std::vector<std::string>>& filas, int estado)
{
    std::vector<bench::ModeloTextos::Fila> texto(filas.size());
    int faltantes = 0;
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        const std::string& e = f[size_t(estado)];
        texto[i].fondo = e == "Cancelada" ? QColor(192, 255, 192) : e == "Anulada" ? QColor(255, 192, 255) : QColor();
        faltantes += e == "No Emitida";
        texto[i].textos.reserve(f.size() + 1);
        texto[i].textos.push_back(QString::number(i + 1));
        for (const std::string& celda : f)
            texto[i].textos.push_back(QString::fromStdString(celda));
    }
    modelo.pon(std::move(texto), int(filas.empty() ? 0 : filas[0].size()) + 1);
    return faltantes;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison compare(argc > 1 ? argv[1] : "");
        bench::AtSize anno[2], recorrido[2];
        // The comparisons' names at each size.
        const auto nombreAnno = [](int t) {
            return "a year's receipts into the grid / one hand-written query into a bare Qt model, " + kTamanos[t];
        };
        const auto nombreRecorrido = [](int t) {
            return "the walk of " + std::to_string(kFoliosRecorrido[t]) +
                   " folios / one hand-written set-based query into a bare Qt model, " + kTamanos[t];
        };
        bool ok = true;
        auto& sesion = common::loginState();
        sesion.UsuarioActual = QStringLiteral("CAJA1");
        sesion.CargoUsuario = QStringLiteral("#ADM#");
        for (int t = 0; t < 2; ++t) {
            test::TestDatabase database;
            platform::Connection& c = database.connection();
            common::ConexionBD = database.shared();
            siembraConsultaBoletas(c, kBoletasAnno[t]);
            bench::BareOdbc bare(test::mariadbConnectionString(database.account(), database.name()).toStdString());
            bench::ModeloTextos modelo;
            const std::string en = ", " + kTamanos[t];

            finance::Form_InformesFnza ventana(QStringLiteral("consultaboletas"));
            ventana.Cmb_Colegios->setCurrentIndex(ventana.Cmb_Colegios->findData(QStringLiteral("QRB001")));
            // A year's receipts by issue date.
            const QDate desde(2024, 1, 1), hasta(2024, 12, 31);
            const auto anual = [&] {
                ventana.Chk_Folio->setChecked(false);
                ventana.Chk_Fecha->setChecked(true);
                ventana.Opt_TipoBus[0]->setChecked(true);
                ventana.Dtp_Fec_Ini->setDate(desde);
                ventana.Dtp_Fec_Fin->setDate(hasta);
                ventana.Btn_Cons_Bol_Click();
            };
            const auto anualAMano = [&] {
                llenaModelo(modelo,
                            bench::bareBlockRows(bare.dbc(), kAnnoAMano,
                                            {QStringLiteral("QRB001"), desde, hasta, QStringLiteral("QRB001"), desde, hasta}),
                            1);
            };
            bench::onceWithoutAnalyze("a year's receipts into the grid" + en, anual, anualAMano);
            // The walk over the range's folios, from the first of 2020.
            const int primero = kBoletasAnno[t] * 6;
            const int ultimo = primero + kFoliosRecorrido[t] - 1;
            const std::string sqlRecorrido = recorridoAMano();
            const auto recorre = [&] {
                ventana.Chk_Fecha->setChecked(false);
                ventana.Chk_Folio->setChecked(true);
                ventana.Cmb_Colegios->setCurrentIndex(ventana.Cmb_Colegios->findData(QStringLiteral("QRB001")));
                ventana.Txt_FolioINI_Cons->setText(QString::number(primero));
                ventana.Txt_FolioFIN_Cons->setText(QString::number(ultimo));
                ventana.Btn_Cons_Bol_Click();
            };
            int faltantesAMano = 0;
            const auto recorreAMano = [&] {
                faltantesAMano = llenaModelo(modelo,
                                             bench::bareRows(bare.dbc(), sqlRecorrido,
                                                             {primero, ultimo - primero, primero, ultimo, QStringLiteral("QRB001"), primero, ultimo,
                                                              QStringLiteral("QRB001"), ultimo}),
                                             1);
            };
            bench::onceWithoutAnalyze("the walk of " + std::to_string(kFoliosRecorrido[t]) + " folios" + en, recorre,
                                      recorreAMano);
            c.execute("ANALYZE TABLE fnza_boletas, fnza_dtll_mvto, fnza_movimientos_mensualidad");

            // Both sides list the same rows.
            anual();
            anualAMano();
            if (ventana.filasConsulta() != modelo.rowCount()) {
                std::printf("FAIL: the year's grid lists %d receipts, the hand-written query %d\n",
                            ventana.filasConsulta(), modelo.rowCount());
                ok = false;
            }
            recorre();
            recorreAMano();
            std::printf("walk%s: %d rows in the grid (%s missing), %d by hand (%d missing)\n", en.c_str(),
                        ventana.filasConsulta(), qPrintable(ventana.Num_Fol_Fal->text()), modelo.rowCount(),
                        faltantesAMano);

            // The time at each size is ours' in the comparison's rounds, taken in turns with the
            // hand-written query (timed on its own after them, the large campus's came out a third
            // slower than in the rounds just before, in one run of every benchmark in a row). A path
            // whose comparison a filter leaves out at either size is timed on its own at both.
            const auto tiempo = [&](const std::function<std::string(int)>& nombre, double meta,
                                    const bench::Work& trabajo) {
                compare.atMost(nombre(t), meta, trabajo, {5, 0.5});
                return compare.wanted(nombre(0)) && compare.wanted(nombre(1)) ? compare.lastOursSeconds()
                                                                              : bench::medianSeconds(trabajo.ours);
            };
            const double segundosAnno = tiempo(nombreAnno, kMetaAnno[t], {anual, anualAMano});
            const double segundosRecorrido = tiempo(nombreRecorrido, kMetaRecorrido[t], {recorre, recorreAMano});
            anno[t] = {double(bench::statementsOf(anual)), segundosAnno};
            recorrido[t] = {double(bench::statementsOf(recorre)), segundosRecorrido};
            common::ConexionBD.reset();
        }
        // A fixed number of statements whatever the rows: the same at both sizes.
        ok &= anno[0].statementsPerUnit == anno[1].statementsPerUnit;
        ok &= recorrido[0].statementsPerUnit == recorrido[1].statementsPerUnit;
        ok &= bench::holdsAtBothSizes("a year's receipts into the grid", "query", kTamanos, anno, 6);
        ok &= bench::holdsAtBothSizes("the folio walk", "walk", kTamanos, recorrido, 6);
        return compare.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_consulta_boletas: %s\n", e.what());
        return 2;
    }
}
