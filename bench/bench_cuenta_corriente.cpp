// The current account's load ("Cartola de Cuenta Corriente") of a guardian with three students, on a
// campus of 1,500 students (500 guardians of three) with three years of plans (2023 to 2025, twenty
// fee details a student and year: 30,000 a year, each month's paid ones with their movement under
// one receipt of the guardian's), and on a tenth of it: the students with their debt, the count of
// instalments and every movement of the year with its month row's balance, into bare Qt models,
// against the least work: the same three results from hand-written joined queries through bare
// ODBC, the balances worked out in the loop, into the same models. Aim at most 1.5, the tables
// analysed before anything is timed (after one run of each without). Prints the statements per
// load (aim: the 4 it sends, whatever the movements: the fourth reads what credit notes and protests took
// back of the payments) and the load's time on the large campus against
// the small (at most 1.5 times). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/dinero.h"
#include "common/fechas.h"
#include "finance/collection/cuenta_corriente.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QHash>
#include <QStandardItemModel>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosCuenta = 1500;
constexpr double kMetaCuenta = 1.5;
constexpr double kMetaSentenciasCuenta = 4;

QString rutCuenta(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Student s (RUT s-5) is a child of guardian (s + 2) DIV 3 (RUT g-7), in 8º A every year. Month row
// folio ((g - 1) * 3 + year - 2023) * 12 + month; detail k of a student's year: the monthly fee of
// month k + 1 (k below 12) or a workshop of month k - 9; months 1 to 8 are paid, each month's
// details under one receipt of the guardian (folio of its month row).
void siembraCuenta(Connection& c, int alumnos)
{
    const int apoderados = alumnos / 3;
    c.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'ARDESSA BRISAL')");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu) "
                             "SELECT %1, CONCAT('ALUMNO ', seq), 'PEREZ', 'SOTO', DATE_SUB('2018-01-01', INTERVAL seq DAY) "
                             "FROM seq_1_to_%2")
                  .arg(rutCuenta("seq", "5"))
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) "
                             "SELECT %1, 'PEREZ', 'ROJAS', CONCAT('APODERADO ', seq) FROM seq_1_to_%2")
                  .arg(rutCuenta("seq", "7"))
                  .arg(apoderados));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                             "SELECT %1, y.seq, '110', 8, 'A', 'SI' FROM seq_1_to_%2 s JOIN seq_2023_to_2025 y")
                  .arg(rutCuenta("s.seq", "5"))
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO fnza_mensualidad (folio_mens, run_apo, colegio, mes, agno, fech_venc, monto_mens, "
                             "abono_mens, estado_mens) "
                             "SELECT seq, %1, 'QRB001', MOD(seq - 1, 12) + 1, 2023 + MOD((seq - 1) DIV 12, 3), "
                             "DATE(CONCAT(2023 + MOD((seq - 1) DIV 12, 3), '-', MOD(seq - 1, 12) + 1, '-05')), 360000, "
                             "IF(MOD(seq - 1, 12) < 8, 360000, 0), IF(MOD(seq - 1, 12) < 8, 'clda', 'impg') "
                             "FROM seq_1_to_%2")
                  .arg(rutCuenta("(seq - 1) DIV 36 + 1", "7"))
                  .arg(apoderados * 36));
    const QString mes = QStringLiteral("IF(MOD(seq - 1, 20) < 12, MOD(seq - 1, 20) + 1, MOD(seq - 1, 20) - 9)");
    const QString agno = QStringLiteral("2023 + MOD((seq - 1) DIV 20, 3)");
    const QString alumno = QStringLiteral("((seq - 1) DIV 60 + 1)");
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, colegio, concepto, mes, "
                             "agno, monto_tot_cuota, monto_abono, estado_dtll) "
                             "SELECT seq, ((%1 + 2) DIV 3 - 1) * 36 + (%2 - 2023) * 12 + %3, %4, 'QRB001', "
                             "IF(MOD(seq - 1, 20) < 12, 'esco', 'tall'), %3, %2, IF(MOD(seq - 1, 20) < 12, 100000, 20000), "
                             "IF(%3 <= 8, IF(MOD(seq - 1, 20) < 12, 100000, 20000), 0), IF(%3 <= 8, 'clda', 'impg') "
                             "FROM seq_1_to_%5")
                  .arg(alumno, agno, mes, rutCuenta(alumno, "5"))
                  .arg(alumnos * 60));
    c.execute("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_apo, fecha_blta, fecha_pago, tipo_doc) "
              "SELECT folio_mens, folio_mens, 'QRB001', run_apo, DATE_SUB(fech_venc, INTERVAL 2 DAY), "
              "DATE_SUB(fech_venc, INTERVAL 2 DAY), 'blta' FROM fnza_mensualidad WHERE mes <= 8");
    c.execute("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
              "estado_pago) SELECT d.folio_dtll, d.folio_dtll, DATE_SUB(m.fech_venc, INTERVAL 2 DAY), 'caja', 'ctdo', "
              "d.monto_abono, 'aprb' FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
              "WHERE d.mes <= 8");
    c.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) "
              "SELECT folio_mens, folio_dtll, folio_dtll FROM fnza_detalle_mensualidad WHERE mes <= 8");
}

struct ModelosCuenta {
    QStandardItemModel alumnos;
    QStandardItemModel movimientos;
    QString cuotas;
};

void filaCuenta(QStandardItemModel& m, const QStringList& celdas)
{
    QList<QStandardItem*> items;
    for (const QString& c : celdas)
        items << new QStandardItem(c);
    m.appendRow(items);
}

void nuestroCuenta(const QString& rut, ModelosCuenta& m, Connection& c)
{
    using namespace kalmeo::finance;
    m.alumnos.clear();
    m.movimientos.clear();
    const CuentaApoderado cuenta = LeeCuentaApoderado(rut, 2025, c);
    for (const AlumnoCuenta& a : cuenta.alumnos)
        filaCuenta(m.alumnos, {a.run, a.nombre, a.curso, a.colegio, a.adeudado.texto()});
    m.cuotas = QString::number(cuenta.cuotas);
    for (const FilaCuentaCorriente& f : ArmaListadoMovimientos(cuenta.movimientos).filas)
        filaCuenta(m.movimientos, f.celdas);
}

// By hand: the students grouped with their course, the count, and the movements joined with their
// code tables; each month row's balance kept in a hash as the rows come.
void aManoCuenta(SQLHDBC dbc, const QString& rut, ModelosCuenta& m)
{
    using kalmeo::bench::bareRows;
    m.alumnos.clear();
    m.movimientos.clear();
    for (const auto& r : bareRows(
             dbc,
             "SELECT d.run_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), c.num_gra, c.let_cur, h.nombre, "
             "SUM(d.monto_tot_cuota) - SUM(d.monto_abono) FROM fnza_mensualidad m "
             "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens JOIN postulantes p ON p.ci_alu = d.run_alu "
             "JOIN hist_cod_colegio h ON h.colegio = d.colegio JOIN alu_x_cur c ON c.ci_alu = d.run_alu "
             "AND c.agno = d.agno AND c.fec_cam = '1111-11-11' AND c.cod_ens <> '996' "
             "WHERE m.run_apo = ? AND m.agno = 2025 AND d.estado_dtll IN ('impg', 'clda', 'cred', 'abon') "
             "GROUP BY d.run_alu, d.colegio ORDER BY p.fec_nacalu",
             {rut}))
        filaCuenta(m.alumnos, {QString::fromStdString(r[0]), QString::fromStdString(r[1]),
                               QString::fromStdString(r[2] + "º " + r[3] + " Básico"), QString::fromStdString(r[4]),
                               QString::fromStdString(r[5])});
    m.cuotas = QString::fromStdString(bareRows(dbc,
                                               "SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = ? AND agno = 2025 "
                                               "AND estado_mens IN ('impg', 'clda', 'abon', 'cred')",
                                               {rut})[0][0]);
    QHash<QString, qint64> saldos;
    int n = 0;
    for (const auto& r : bareRows(dbc,
                                  "SELECT m.folio_mens, MONTH(m.fech_venc), DATE_FORMAT(m.fech_venc, '%d/%m/%Y'), m.monto_mens, "
                                  "mm.monto_pago, COALESCE(ep.descripcion, mm.estado_pago), DATE_FORMAT(mm.fech_pago, '%d/%m/%Y'), "
                                  "CONCAT(COALESCE(pp.descripcion, mm.proc_pago), ' ', COALESCE(tp.descripcion, mm.tipo_pago)), "
                                  "fb.folio_blta_fisico FROM fnza_mensualidad m "
                                  "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                                  "JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll "
                                  "JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = l.folio_mvto "
                                  "JOIN fnza_boletas fb ON fb.folio_blta = l.folio_blta "
                                  "LEFT JOIN fnza_cod_estado_pago ep ON ep.estado_pago = mm.estado_pago "
                                  "LEFT JOIN fnza_cod_proc_pago pp ON pp.proc_pago = mm.proc_pago "
                                  "LEFT JOIN fnza_cod_tipo_pago tp ON tp.tipo_pago = mm.tipo_pago "
                                  "WHERE m.run_apo = ? AND m.agno = 2025 AND fb.tipo_doc = 'blta' "
                                  "ORDER BY m.mes, mm.fech_pago, mm.estado_pago, m.colegio, d.run_alu",
                                  {rut})) {
        const QString folio = QString::fromStdString(r[0]);
        const qint64 valor = saldos.contains(folio) ? saldos.value(folio) : std::stoll(r[3]);
        const qint64 saldo = valor - std::stoll(r[4]);
        saldos.insert(folio, saldo);
        const int mesVenc = std::stoi(r[1]);
        filaCuenta(m.movimientos, {QString::number(++n), QString::number(mesVenc - 2), kalmeo::common::NombreMes(mesVenc),
                                   QString::fromStdString(r[2]), QString::number(valor), QString::fromStdString(r[5]),
                                   QString::fromStdString(r[4]), QString::fromStdString(r[6]), QString::fromStdString(r[7]),
                                   QString::fromStdString(r[8]), QString::number(saldo)});
    }
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize cargaEn[2];
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnosCuenta / 10 : kAlumnosCuenta;
        kalmeo::test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraCuenta(c, alumnos);
        // The guardian of students 4, 5 and 6.
        const QString rut = QStringLiteral("00000002-7");
        ModelosCuenta ours, bare;
        BareOdbc odbc(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const auto nuestro = [&] { nuestroCuenta(rut, ours, c); };
        const auto desnudo = [&] { aManoCuenta(odbc.dbc(), rut, bare); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Current account load" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_mensualidad, fnza_detalle_mensualidad, fnza_movimientos_mensualidad, fnza_dtll_mvto, "
                  "fnza_boletas, postulantes, apoderados, alu_x_cur, hist_cod_colegio");
        const std::string comparacion = "Current account load / hand-written joined queries into a bare model" + en;
        compare.atMost(comparacion, kMetaCuenta, {nuestro, desnudo}, {5, 0.3});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        std::printf("Current account load%s: %d students, %d movements (bare %d, %d)\n", en.c_str(),
                    ours.alumnos.rowCount(), ours.movimientos.rowCount(), bare.alumnos.rowCount(),
                    bare.movimientos.rowCount());
        if (ours.alumnos.rowCount() != 3 || ours.movimientos.rowCount() != 42 ||
            ours.movimientos.rowCount() != bare.movimientos.rowCount() || ours.cuotas != bare.cuotas) {
            std::printf("FAIL: the load does not list the guardian's three students and 42 movements\n");
            ok = false;
        }
        cargaEn[t] = {sentencias, kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Current account load", "load", tamanos, cargaEn, kMetaSentenciasCuenta,
                                          1.5);
    return compare.exitCode() | (ok ? 0 : 1);
}
