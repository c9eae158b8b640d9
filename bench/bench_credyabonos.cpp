// The credits-and-payments query ("Créditos y Abonos") on a campus of 1,500 students (15,000 fee
// details of the year under 1,000 guardians' month rows) with 1,000 bank payments in the work table,
// and on one of a tenth (150 students, 100 payments): the simple fill (the payments that differ
// from the fee due) and the detailed fill (every payment with its students' fee details) into their
// grids, each against its least work through bare ODBC in interleaved rounds: the same lines by one
// hand-written joined query into a bare QStandardItemModel, its rows fetched in blocks as the
// program's layer fetches them (read a value at a time, the hand form came out slower than the
// program with 1,000 payments, about 0.86 on a quiet machine; fetched in blocks about 1.05 to 1.1).
// The seeded tables are analysed first (each side run once before, printed).
// Aims: each ratio at most 1.5 with 100 payments (the simple fill 1.49) and 1.33 with 1,000 (about 1.3 times their figures,
// 1.12 to 1.19 and 0.97 to 1.02); one statement for each fill whatever the payments (the same at both sizes); the time with 1,000 payments at most 9.7 times the
// time with 100 (the simple fill) and 11.4 times (the detailed one). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/login_state.h"
#include "data/pagos_banco.h"
#include "finance/cashdesk/ui/form_informesfnza.h"
#include "platform/ui/grid.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QDate>
#include <QStandardItemModel>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace kalmeo;

// Each fill's aim at each size (see above).
constexpr double kMetaCredyAbonos[] = {1.5, 1.33};
constexpr double kMetaSimple[] = {1.49, 1.33};
const int kPagos[2] = {100, 1000};
const std::string kTamanos[2] = {"100 payments", "1,000 payments"};

// One guardian a payment, one student each and a second for every other guardian, the year's ten
// months of each; the payments of May: coupon 1 to 10 in turn, paid exactly, 1,000 over or 1,000
// short; one in fifty of a RUT the campus does not know. Kept in a table of the seed's own, which
// each connection copies into its own work table.
void siembraCredyAbonos(platform::Connection& cn, int pagos)
{
    cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES (?, ?, ?, ?)",
               {QStringLiteral("1111-1"), QStringLiteral("Colegio Brisa"), QStringLiteral("Los Aromos 1450"),
                QStringLiteral("Puente Alto")});
    cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci) VALUES (?, ?, ?, ?)",
               {QStringLiteral("QRB001"), QStringLiteral("Sede Brisal"), QStringLiteral("1111-1"), QStringLiteral("7301")});
    cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES (?, ?, ?)",
               {QStringLiteral("110"), QStringLiteral("EB"), 2});
    const auto rutApo = [](int i) { return QStringLiteral("%1-1").arg(10000000 + i); };
    const auto rutAlu = [](int i, int k) { return QStringLiteral("%1-%2").arg(20000000 + i).arg(k); };
    const auto filas = [](int total, const std::function<platform::Params(int)>& fila) {
        std::vector<platform::Params> v;
        v.reserve(static_cast<size_t>(total));
        for (int i = 0; i < total; ++i)
            v.push_back(fila(i));
        return v;
    };
    const QString esc = QStringLiteral("110");
    const QDate sinCambio(1111, 11, 11);
    cn.insertRows("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo)", filas(pagos, [&](int i) {
                      return platform::Params{rutApo(i), QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"),
                                              QStringLiteral("NOMBRES")};
                  }));
    // Student k (1, 2) of guardian i: the second only for even guardians.
    const int alumnos = pagos + (pagos + 1) / 2;
    const auto alumno = [&](int j) { return j < pagos ? std::pair{j, 1} : std::pair{(j - pagos) * 2, 2}; };
    cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", filas(alumnos, [&](int j) {
                      const auto [i, k] = alumno(j);
                      return platform::Params{rutAlu(i, k), QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"),
                                              QStringLiteral("HIJO%1").arg(k)};
                  }));
    cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat)", filas(alumnos, [&](int j) {
                      const auto [i, k] = alumno(j);
                      return platform::Params{rutAlu(i, k), 2026, esc, 1 + i % 8, QDate(2025, 12, 1)};
                  }));
    cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam)", filas(alumnos, [&](int j) {
                      const auto [i, k] = alumno(j);
                      return platform::Params{rutAlu(i, k), 2026, esc, 1 + i % 8, QStringLiteral("A"), sinCambio};
                  }));
    cn.insertRows("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, monto_mens)",
                  filas(pagos * 10, [&](int m) {
                      const int i = m / 10;
                      return platform::Params{m + 1, rutApo(i), QStringLiteral("QRB001"), 3 + m % 10, 2026,
                                              i % 2 == 0 ? 370000 : 185000};
                  }));
    cn.insertRows("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, monto_total, "
                  "monto_exen_hno, monto_tot_cuota)",
                  filas(alumnos * 10, [&](int d) {
                      const auto [i, k] = alumno(d / 10);
                      const int mes = 3 + d % 10;
                      return platform::Params{i * 10 + (mes - 3) + 1, rutAlu(i, k), QStringLiteral("QRB001"),
                                              QStringLiteral("esco"), mes, 2026, 185000, 0, 185000};
                  }));
    cn.execute("CREATE TABLE bench_pagos_banco (RUT_CLI VARCHAR(10) NOT NULL, AGNO NUMERIC(4) NOT NULL, "
               "FECH_REC DATE NOT NULL, FECH_VEN DATE NULL, NUM_CUP NUMERIC(2) NOT NULL, CONV_BCI VARCHAR(10) NOT NULL, "
               "MONTO BIGINT NOT NULL, PRIMARY KEY (RUT_CLI, AGNO, NUM_CUP))");
    cn.insertRows("INSERT INTO bench_pagos_banco (RUT_CLI, AGNO, FECH_REC, FECH_VEN, NUM_CUP, CONV_BCI, MONTO)",
                  filas(pagos, [&](int i) {
                      const int cup = 1 + i % 10;
                      const int debido = i % 2 == 0 ? 370000 : 185000;
                      return platform::Params{i % 50 == 7 ? QStringLiteral("%1-9").arg(90000000 + i) : rutApo(i), 2026,
                                              QDate(2026, 5, 1 + i % 28), QDate(2026, cup + 2, 5), cup,
                                              QStringLiteral("7301"), debido + (i % 3 - 1) * 1000};
                  }));
    cn.execute("ANALYZE TABLE apoderados, postulantes, matriculas, alu_x_cur, fnza_mensualidad, fnza_detalle_mensualidad");
}

// The simple listing by hand: the payments of known guardians that differ from their month row.
const char* const kSimpleAMano =
    "SELECT DAY(t.FECH_REC), t.RUT_CLI, CONCAT(a.ape1_apo, ?, a.ape2_apo, ?, a.noms_apo), t.NUM_CUP + 2, t.AGNO, "
    "fm.monto_mens, t.MONTO FROM TMP_PAGOS_BANCO t JOIN apoderados a ON a.rut_apo = t.RUT_CLI "
    "LEFT JOIN fnza_mensualidad fm ON fm.run_apo = t.RUT_CLI AND fm.agno = t.AGNO AND fm.mes = t.NUM_CUP + 2 "
    "AND fm.colegio = ? WHERE t.MONTO <> COALESCE(fm.monto_mens, 0) ORDER BY t.FECH_REC, t.FECH_VEN, t.RUT_CLI";

// The detailed listing by hand: each payment of a known guardian with its students' details, each
// student once (the year's later enrolment).
const char* const kDetalladoAMano =
    "SELECT t.RUT_CLI, t.NUM_CUP, DAY(t.FECH_REC), CONCAT(a.ape1_apo, ?, a.ape2_apo, ?, a.noms_apo), t.AGNO, t.MONTO, "
    "CONCAT(p.ape_pat_alu, ?, p.ape_mat_alu, ?, p.nom_alu), CONCAT(m.num_gra, ?, ce.cod_des), d.monto_total, "
    "d.monto_exen_bca, d.monto_exen_hno, d.monto_exen_conv, d.monto_exen_desc + d.monto_exen_tipo_pago, "
    "d.monto_tot_cuota FROM TMP_PAGOS_BANCO t JOIN apoderados a ON a.rut_apo = t.RUT_CLI "
    "LEFT JOIN (fnza_mensualidad fm JOIN fnza_detalle_mensualidad d ON d.folio_mens = fm.folio_mens "
    "  AND d.colegio = fm.colegio JOIN postulantes p ON p.ci_alu = d.run_alu "
    "  JOIN alu_x_cur ac ON ac.ci_alu = d.run_alu AND ac.agno = fm.agno AND ac.fec_cam = ? "
    "  LEFT JOIN matriculas m ON m.ci_alu = d.run_alu AND m.anno_mat = fm.agno "
    "    AND NOT EXISTS (SELECT 1 FROM matriculas m2 WHERE m2.ci_alu = m.ci_alu AND m2.anno_mat = m.anno_mat "
    "      AND (m2.fec_mat > m.fec_mat OR (m2.fec_mat = m.fec_mat AND m2.kalmeo_fila > m.kalmeo_fila))) "
    "  LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens) "
    "ON fm.run_apo = t.RUT_CLI AND fm.agno = t.AGNO AND fm.mes = t.NUM_CUP + 2 AND fm.colegio = ? "
    "ORDER BY t.FECH_REC, t.FECH_VEN, t.RUT_CLI, d.folio_dtll";

void celdas(QStandardItemModel& modelo, int fila, const QStringList& textos)
{
    for (int c = 0; c < textos.size(); ++c)
        if (!textos[c].isEmpty())
            modelo.setItem(fila, c, new QStandardItem(textos[c]));
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        bench::Comparison compare(argc > 1 ? argv[1] : "");
        bench::AtSize simple[2], detallado[2];
        bool ok = true;
        auto& sesion = common::loginState();
        sesion.UsuarioActual = QStringLiteral("CAJA1");
        sesion.CargoUsuario = QStringLiteral("#ADM#");
        for (int t = 0; t < 2; ++t) {
            test::TestDatabase database;
            platform::Connection& c = database.connection();
            common::ConexionBD = database.shared();
            siembraCredyAbonos(c, kPagos[t]);
            data::CreaPagosBanco(c);
            c.execute("INSERT INTO TMP_PAGOS_BANCO SELECT * FROM bench_pagos_banco");
            bench::BareOdbc bare(test::mariadbConnectionString(database.account(), database.name()).toStdString());
            for (const char* sql : {"CREATE TEMPORARY TABLE TMP_PAGOS_BANCO LIKE bench_pagos_banco",
                                    "INSERT INTO TMP_PAGOS_BANCO SELECT * FROM bench_pagos_banco"})
                bench::bareRows(bare.dbc(), sql);
            QStandardItemModel modelo;
            const std::string en = ", " + kTamanos[t];
            const QString colegio = QStringLiteral("QRB001");
            const QString blanco = QStringLiteral(" "), grado = QStringLiteral("º ");
            const QDate sinCambio(1111, 11, 11);

            finance::Form_InformesFnza ventana(QStringLiteral("credyabonos"));
            ventana.ColegioEmpresa = colegio;
            ventana.TipoAlumnoCyA = QStringLiteral("ZEV");
            const auto llena = [&](int tipo) {
                ventana.TipoCyA = tipo;
                ventana.LlenaGrillaCyA();
            };
            const auto llenaSimple = [&] { llena(1); };
            const auto llenaDetallado = [&] { llena(0); };
            const auto simpleAMano = [&] {
                const auto filas = bench::bareBlockRows(bare.dbc(), kSimpleAMano, {blanco, blanco, colegio});
                modelo.clear();
                modelo.setRowCount(int(filas.size()) + 1);
                modelo.setColumnCount(9);
                for (size_t i = 0; i < filas.size(); ++i) {
                    const auto& f = filas[i];
                    const qint64 debido = f[5].empty() ? 0 : std::stoll(f[5]);
                    const qint64 d = std::stoll(f[6]) - debido;
                    celdas(modelo, int(i),
                           {QString::fromStdString(f[0]), QString::fromStdString(f[1]), QString::fromStdString(f[2]),
                            common::NombreMes(std::stoi(f[3])), QString::fromStdString(f[4]),
                            f[5].empty() ? QStringLiteral("Sin Detalle") : QString::fromStdString(f[5]),
                            QString::fromStdString(f[6]), QString::number(d > 0 ? d : 0), QString::number(d < 0 ? -d : 0)});
                }
            };
            const auto detalladoAMano = [&] {
                const auto filas = bench::bareBlockRows(bare.dbc(), kDetalladoAMano,
                                                   {blanco, blanco, blanco, blanco, grado, sinCambio, colegio});
                modelo.clear();
                modelo.setColumnCount(13);
                int fila = 0;
                std::string pago;
                for (size_t i = 0; i < filas.size(); ++i) {
                    const auto& f = filas[i];
                    if (f[0] + "/" + f[1] != pago) {
                        pago = f[0] + "/" + f[1];
                        modelo.setRowCount(fila + 1);
                        celdas(modelo, fila++,
                               {QString::fromStdString(f[2]), QString::fromStdString(f[3]),
                                common::NombreMes(std::stoi(f[1]) + 2), QString::fromStdString(f[4])});
                    }
                    if (!f[6].empty()) {
                        modelo.setRowCount(fila + 1);
                        QStringList l(13);
                        l[4] = QString::fromStdString(f[6]);
                        l[5] = QString::fromStdString(f[7]);
                        for (int k = 0; k < 6; ++k)
                            l[6 + k] = QString::fromStdString(f[size_t(8 + k)]);
                        celdas(modelo, fila++, l);
                    }
                    if (i + 1 == filas.size() || filas[i + 1][0] + "/" + filas[i + 1][1] != pago)
                        modelo.setItem(fila - 1, 12, new QStandardItem(QString::fromStdString(f[5])));
                }
                modelo.setRowCount(fila + 1);
            };
            bench::onceWithoutAnalyze("the simple fill" + en, llenaSimple, simpleAMano);
            bench::onceWithoutAnalyze("the detailed fill" + en, llenaDetallado, detalladoAMano);

            // Both sides list the same lines.
            llenaSimple();
            simpleAMano();
            if (ventana.Grd_Datos_CyA[1]->rows() - 1 != modelo.rowCount()) {
                std::printf("FAIL: the simple grid holds %d rows, the hand-written listing %d\n",
                            ventana.Grd_Datos_CyA[1]->rows() - 1, modelo.rowCount());
                ok = false;
            }
            llenaDetallado();
            detalladoAMano();
            if (ventana.Grd_Datos_CyA[0]->rows() - 1 != modelo.rowCount()) {
                std::printf("FAIL: the detailed grid holds %d rows, the hand-written listing %d\n",
                            ventana.Grd_Datos_CyA[0]->rows() - 1, modelo.rowCount());
                ok = false;
            }
            std::printf("%s: %d simple lines, %d detailed lines\n", kTamanos[t].c_str(),
                        ventana.Grd_Datos_CyA[1]->rows() - 2, ventana.Grd_Datos_CyA[0]->rows() - 2);

            const std::string comparacionSimple =
                "the simple fill / one hand-written joined query into a bare Qt model" + en;
            const std::string comparacionDetallado =
                "the detailed fill / one hand-written joined query into a bare Qt model" + en;
            compare.atMost(comparacionSimple, kMetaSimple[t], {llenaSimple, simpleAMano}, {5, 0.5});
            compare.atMost(comparacionDetallado, kMetaCredyAbonos[t], {llenaDetallado, detalladoAMano}, {5, 0.5});
            simple[t] = {double(bench::statementsOf(llenaSimple)),
                         bench::oursSeconds(compare, comparacionSimple, llenaSimple)};
            detallado[t] = {double(bench::statementsOf(llenaDetallado)),
                            bench::oursSeconds(compare, comparacionDetallado, llenaDetallado)};
            common::ConexionBD.reset();
        }
        ok &= bench::holdsAtBothSizes("the simple fill", "fill", kTamanos, simple, 1, 9.7);
        ok &= bench::holdsAtBothSizes("the detailed fill", "fill", kTamanos, detallado, 1, 11.4);
        return compare.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_credyabonos: %s\n", e.what());
        return 2;
    }
}
