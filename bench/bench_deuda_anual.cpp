// The annual debt report's "Generar" (cumulative mode, fee year 2026) on a campus of 1,500 students
// and about 1,100 guardians with seven years of plans (2020 to 2026: twenty fee details a student and
// year, eight receipts paying sixteen of them; about 30,000 details and 12,000 receipts a year), and
// on a tenth of it: the enrolment check, the layout, the payment-date fix-ups in one transaction
// with their audit row, the receipt lists, the amounts and the workbook, against the least work: the
// same job written by hand over bare ODBC, the three fix-ups and the audit row in one transaction,
// the two work tables each from one set-based query (the lists joined by the server), the joined
// rows fetched in blocks (as the program's record set fetches them) and written to a workbook. The
// tables analysed before anything is timed (after one run of each without). The hand form keeps its
// statements prepared, as the program's layer keeps the texts it sends again from one run to the
// next, and begins its fix-ups' transaction with their first statement. On the small campus the
// program still runs faster than it, about 0.83 to 0.88 (0.72 to 1.0 while the hand form sent each
// statement as a new text), on the large about 0.96 to 1.05. So the aims, 1.08 and 1.21 (1.3 times the 0.83 and 0.93
// of a quiet machine), are held near those figures and a run twice as slow fails. Prints the statements per run at both sizes (aim: the same number, the 13 it sends) and
// the run's time on the large campus against the small (at most 12 times).
// Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "common/system_folder.h"
#include "finance/collection/deuda_anual.h"
#include "platform/workbook.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

#include <cstdio>
#include <set>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosDeudaAnual = 1500;
// Against the least work on the small campus and on the large.
constexpr double kMetaDeudaAnual[2] = {1.08, 1.21};
constexpr double kMetaSentenciasDeudaAnual = 13;

QString rutDeudaAnual(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Student s (RUT s-5), guardian (s * 11) DIV 15 + 1 (RUT g-7), enrolled every year on 15 January.
// Detail j (0 to 19) of a student and year: 0 incorporation (month 1), 1 enrolment fee (2), 2 to 11
// the monthly fees of March to December, 12 to 19 a workshop. Receipt k (0 to 7) of a student and
// year, dated the first of month 3 + k, pays details 2k and 2k + 1; a third of them carry another
// payment date, and their movements and details the first of January, for the fix-ups to mend.
void siembraDeudaAnual(Connection& c, int alumnos)
{
    c.execute("INSERT INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
              "(5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), "
              "(11, 'Noviembre'), (12, 'Diciembre')");
    c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('2222-2', 'Colegio Brisa')");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                             "SELECT %1, 'Pérez', 'Lagos', CONCAT('Alumno ', seq) FROM seq_1_to_%2")
                  .arg(rutDeudaAnual("seq", "5"))
                  .arg(alumnos));
    const int apoderados = alumnos * 11 / 15 + 1;
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) "
                             "SELECT %1, CONCAT('Apoderado ', seq), 'Soto', 'Rojas' FROM seq_1_to_%2")
                  .arg(rutDeudaAnual("seq", "7"))
                  .arg(apoderados));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat_r) "
                             "SELECT %1, y.seq, MAKEDATE(y.seq, 15) FROM seq_1_to_%2 s JOIN seq_2020_to_2026 y")
                  .arg(rutDeudaAnual("s.seq", "5"))
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) "
                             "SELECT %1, %2, y.seq FROM seq_1_to_%3 s JOIN seq_2020_to_2026 y")
                  .arg(rutDeudaAnual("s.seq", "5"), rutDeudaAnual("(s.seq * 11) DIV 15 + 1", "7"))
                  .arg(alumnos));
    // seq - 1 = ((s - 1) * 7 + year - 2020) * 20 + j
    const QString j = QStringLiteral("MOD(seq - 1, 20)");
    const QString mes = QStringLiteral("CASE WHEN %1 < 2 THEN %1 + 1 WHEN %1 < 12 THEN %1 + 1 ELSE %1 - 9 END").arg(j);
    const QString concepto =
        QStringLiteral("CASE WHEN %1 = 0 THEN 'inco' WHEN %1 = 1 THEN 'ct00' WHEN %1 < 12 THEN 'esco' ELSE 'tall' END")
            .arg(j);
    const QString agno = QStringLiteral("2020 + MOD((seq - 1) DIV 20, 7)");
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, "
                             "monto_total, monto_tot_cuota, monto_tot_cuota_UF, monto_abono, fech_pago) "
                             "SELECT seq, %1, %2, %3, %4, 100000, 100000, 2.5, IF(%5 < 16, 100000, 0), "
                             "IF(%5 < 16, MAKEDATE(%4, 1), '0000-00-00') FROM seq_1_to_%6")
                  .arg(rutDeudaAnual("(seq - 1) DIV 140 + 1", "5"), concepto, mes, agno, j)
                  .arg(alumnos * 140));
    // Receipt seq - 1 = ((s - 1) * 7 + year - 2020) * 8 + k
    const QString k = QStringLiteral("MOD(seq - 1, 8)");
    const QString agnoB = QStringLiteral("2020 + MOD((seq - 1) DIV 8, 7)");
    c.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta, folio_blta_fisico, colegio, run_alu, fecha_blta, "
                             "fecha_pago) SELECT seq, seq, 'QRB001', %1, DATE_ADD(MAKEDATE(%2, 1), INTERVAL 2 + %3 MONTH), "
                             "IF(MOD(seq, 3) = 0, MAKEDATE(%2, 1), DATE_ADD(MAKEDATE(%2, 1), INTERVAL 2 + %3 MONTH)) "
                             "FROM seq_1_to_%4")
                  .arg(rutDeudaAnual("(seq - 1) DIV 56 + 1", "5"), agnoB, k)
                  .arg(alumnos * 56));
    // Movement seq - 1 = receipt index * 2 + half; its detail is 2k + half of the receipt's year.
    const QString recibo = QStringLiteral("((seq - 1) DIV 2)");
    const QString detalle = QStringLiteral("(%1 DIV 8) * 20 + 2 * MOD(%1, 8) + MOD(seq - 1, 2) + 1").arg(recibo);
    c.execute(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, fech_pago, tipo_pago, "
                             "monto_pago, cod_concepto, fech_venc_cptos) "
                             "SELECT seq, %1, MAKEDATE(d.agno, 1), 'ctdo', 100000, d.concepto, "
                             "MAKEDATE(d.agno, 1) + INTERVAL d.mes - 1 MONTH + INTERVAL 9 DAY "
                             "FROM seq_1_to_%2 JOIN fnza_detalle_mensualidad d ON d.folio_dtll = %1")
                  .arg(detalle)
                  .arg(alumnos * 112));
    c.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) "
                             "SELECT %1 + 1, folio_dtll, folio_mvto FROM fnza_movimientos_mensualidad "
                             "JOIN seq_1_to_%2 ON seq = folio_mvto")
                  .arg(recibo)
                  .arg(alumnos * 112));
}

// The plain layout's cumulative workbook by hand: the numeric columns of temp_pagos' row.
const std::set<int> kNumerosDeudaAnual = {4, 5, 6, 7, 8, 13, 14, 15, 16};

const std::string kLecturaDeudaAnual =
    "SELECT p.Rut_apo, p.Apoderado, p.Rut_Alu, p.Alumno, p.Colegiatura, p.mes_matricula, p.Matricula, "
    "p.Mensualidades, p.Matricula + p.Mensualidades, p.Desde, p.Hasta, b.fecha_matri, b.tipo_matri, "
    "b.folio_matri, p.Pagado_matricula, b.fecha_esco, b.tipo_esco, b.folio_esco, p.Pagado_mensualidades, "
    "p.Pagado_matricula + p.Pagado_mensualidades, p.Matricula + p.Mensualidades - p.Pagado_matricula - "
    "p.Pagado_mensualidades FROM temp_pagos p LEFT JOIN temp_boletas_informe b ON b.run_alu = p.Rut_Alu "
    "ORDER BY p.Rut_Alu";

// Each statement prepared once on the bare connection and run again from one run to the next, the
// connection kept out of autocommit (the caller sets it so): the fix-ups' transaction begins with its
// first statement, and the run ends with a commit, as a hand-written program run again and again would
// send it.
void aManoDeudaAnual(SQLHDBC dbc, kalmeo::bench::PreparedStatements& s,
                     std::unique_ptr<kalmeo::bench::PreparedBare>& lectura, const QString& ruta)
{
    s.run("SELECT 1 FROM matriculas WHERE anno_mat = 2026 AND fec_mat_r IS NOT NULL LIMIT 1");
    s.run("SELECT valor FROM cfg WHERE param = 'RBDCampusUF' AND agno = ''");
    s.run("SELECT rdb FROM establecimientos WHERE rdb <> '' LIMIT 1");
    s.run("UPDATE fnza_boletas SET fecha_pago = fecha_blta WHERE tipo_blta = 3 "
          "AND fecha_blta BETWEEN '2026-01-01' AND '2026-12-31' AND NOT (fecha_pago <=> fecha_blta)");
    s.run("UPDATE fnza_movimientos_mensualidad m JOIN (SELECT dm.folio_mvto, MAX(b.fecha_blta) AS f "
          "FROM fnza_movimientos_mensualidad mm JOIN fnza_dtll_mvto dm ON dm.folio_mvto = mm.folio_mvto "
          "JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
          "WHERE mm.fech_venc_cptos BETWEEN '2026-01-01' AND '2026-12-31' GROUP BY dm.folio_mvto) x "
          "ON x.folio_mvto = m.folio_mvto SET m.fech_pago = x.f "
          "WHERE x.f IS NOT NULL AND NOT (m.fech_pago <=> x.f)");
    s.run("UPDATE fnza_detalle_mensualidad d JOIN (SELECT mv.folio_dtll, MAX(mv.fech_pago) AS f "
          "FROM fnza_movimientos_mensualidad mv JOIN fnza_detalle_mensualidad dd ON dd.folio_dtll = mv.folio_dtll "
          "AND dd.agno = 2026 WHERE mv.fech_pago IS NOT NULL AND mv.estado_pago <> 'nula' GROUP BY mv.folio_dtll) x "
          "ON x.folio_dtll = d.folio_dtll SET d.fech_pago = x.f WHERE d.fech_pago <> x.f");
    s.run("INSERT INTO fnza_historico_log (login_usuario, Fecha, Hora, ci_alu, accion) "
          "VALUES ('BENCH', CURDATE(), CURTIME(), '11111111-1', 'Deuda anual: fechas de pago')");
    s.commit();
    s.run("DROP TEMPORARY TABLE IF EXISTS temp_boletas_informe");
    s.run("CREATE TEMPORARY TABLE temp_boletas_informe (PRIMARY KEY (run_alu)) AS SELECT run_alu, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'inco', fecha, NULL) ORDER BY folio SEPARATOR '<>'), '') AS fecha_inco, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'inco', tipo, NULL) ORDER BY folio SEPARATOR '-'), '') AS tipo_inco, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'inco', folio, NULL) ORDER BY folio SEPARATOR '-'), '') AS folio_inco, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'ct00', fecha, NULL) ORDER BY folio SEPARATOR '<>'), '') AS fecha_matri, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'ct00', tipo, NULL) ORDER BY folio SEPARATOR '-'), '') AS tipo_matri, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'ct00', folio, NULL) ORDER BY folio SEPARATOR '-'), '') AS folio_matri, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'esco', fecha, NULL) ORDER BY folio SEPARATOR '<>'), '') AS fecha_esco, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'esco', tipo, NULL) ORDER BY folio SEPARATOR '-'), '') AS tipo_esco, "
          "COALESCE(GROUP_CONCAT(IF(concepto = 'esco', folio, NULL) ORDER BY folio SEPARATOR '-'), '') AS folio_esco "
          "FROM (SELECT b.run_alu, b.folio_blta_fisico AS folio, mv.cod_concepto AS concepto, MIN(b.fecha_blta) AS fecha, "
          "MIN(mv.tipo_pago) AS tipo FROM fnza_movimientos_mensualidad mv "
          "STRAIGHT_JOIN fnza_dtll_mvto dm ON dm.folio_mvto = mv.folio_mvto "
          "STRAIGHT_JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
          "WHERE mv.fech_venc_cptos BETWEEN '2026-01-01' AND '2026-12-31' AND b.fecha_blta <= '2026-12-31' "
          "GROUP BY b.run_alu, b.folio_blta_fisico, mv.cod_concepto) g GROUP BY run_alu");
    s.run("DROP TEMPORARY TABLE IF EXISTS temp_pagos");
    s.run("CREATE TEMPORARY TABLE temp_pagos (PRIMARY KEY (Rut_Alu)) AS SELECT MIN(m.fec_mat_r) AS fec_mat_r, "
          "MIN(ap.rut_apo) AS Rut_apo, MIN(CONCAT(ap.noms_apo, ' ', ap.ape1_apo, ' ', ap.ape2_apo)) AS Apoderado, "
          "m.ci_alu AS Rut_Alu, MIN(CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)) AS Alumno, "
          "2026 AS Colegiatura, SUM(IF(d.concepto = 'ct00', d.monto_tot_cuota, 0)) AS Matricula, "
          "MONTH(MIN(m.fec_mat_r)) AS mes_matricula, SUM(IF(d.concepto = 'esco' AND d.monto_abono >= 0, "
          "d.monto_tot_cuota, 0)) AS Mensualidades, 'Marzo' AS Desde, MAX(d.mes) AS Hasta, "
          "SUM(IF(d.concepto = 'ct00' AND d.fech_pago <= '2026-12-31', d.monto_abono, 0)) AS Pagado_matricula, "
          "SUM(IF(d.concepto = 'esco' AND d.fech_pago <= '2026-12-31', d.monto_abono, 0)) AS Pagado_mensualidades "
          "FROM matriculas m JOIN fnza_detalle_mensualidad d ON d.run_alu = m.ci_alu AND d.agno = m.anno_mat "
          "JOIN meses ms ON ms.num_mes = d.mes JOIN postulantes p ON p.ci_alu = m.ci_alu "
          "JOIN apo_x_alu ax ON ax.ci_alu = m.ci_alu AND ax.agno = m.anno_mat JOIN apoderados ap ON ap.rut_apo = ax.rut_apo "
          "WHERE m.anno_mat = 2026 AND m.fec_mat_r <= '2026-12-31' GROUP BY m.ci_alu");
    // Prepared once the work tables it reads are there.
    if (!lectura)
        lectura = std::make_unique<kalmeo::bench::PreparedBare>(dbc, kLecturaDeudaAnual);
    const auto filas = lectura->blockRows();
    s.commit();
    kalmeo::platform::Workbook libro(ruta);
    for (int c = 0; c < 21; ++c)
        libro.writeText(0, c, QStringLiteral("Titulo %1").arg(c), {.bold = true, .size = 12});
    for (size_t i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 21; ++c) {
            const QString v = QString::fromStdString(filas[i][static_cast<size_t>(c)]);
            if (kNumerosDeudaAnual.count(c) || c >= 19)
                libro.writeNumber(static_cast<int>(i) + 1, c, v.toDouble());
            else
                libro.writeText(static_cast<int>(i) + 1, c, v);
        }
    libro.close();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize corridaEn[2];
    kalmeo::test::SystemFolder sistema;
    kalmeo::common::RelojFijo reloj(QDate(2026, 12, 31));
    QTemporaryDir carpeta;
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnosDeudaAnual / 10 : kAlumnosDeudaAnual;
        kalmeo::test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraDeudaAnual(c, alumnos);
        kalmeo::common::loginState().UsuarioActual = QStringLiteral("BENCH");

        kalmeo::finance::PedidoDeudaAnual pedido;
        pedido.modo = kalmeo::finance::ModoDeudaAnual::Acumulado;
        pedido.agno = QStringLiteral("2026");
        pedido.corte = QDate(2026, 12, 31);
        const QString rutaNuestra = carpeta.filePath("nuestra.xlsx");
        const QString rutaMano = carpeta.filePath("mano.xlsx");
        qint64 filas = 0;
        const auto nuestro = [&] {
            const auto r = kalmeo::finance::GeneraDeudaAnual(pedido, rutaNuestra, {}, {}, c);
            if (r.fin != kalmeo::finance::ResultadoDeudaAnual::Fin::Generado)
                throw std::runtime_error(r.mensaje.toStdString());
            filas = r.filas;
        };
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        kalmeo::bench::PreparedStatements aMano(bare.dbc());
        aMano.autocommit(false);
        std::unique_ptr<kalmeo::bench::PreparedBare> lectura;
        const auto desnudo = [&] { aManoDeudaAnual(bare.dbc(), aMano, lectura, rutaMano); };

        const std::string en = ", " + tamanos[t];
        kalmeo::bench::onceWithoutAnalyze("Deuda anual" + en, nuestro, desnudo);
        c.execute("ANALYZE TABLE fnza_detalle_mensualidad, fnza_boletas, fnza_movimientos_mensualidad, fnza_dtll_mvto, "
                  "matriculas, apo_x_alu, postulantes, apoderados");
        const std::string comparacion = "Deuda anual / hand-written set-based work tables bare" + en;
        compare.atMost(comparacion, kMetaDeudaAnual[t], {nuestro, desnudo}, {5, 0.3});
        const double sentencias = double(kalmeo::bench::statementsOf(nuestro));
        std::printf("Deuda anual%s: %lld workbook rows, %.0f statements a run\n", en.c_str(),
                    static_cast<long long>(filas), sentencias);
        corridaEn[t] = {sentencias, kalmeo::bench::oursSeconds(compare, comparacion, nuestro)};
        if (filas != alumnos) {
            std::printf("FAIL: %lld rows for %d students\n", static_cast<long long>(filas), alumnos);
            ok = false;
        }
    }
    if (corridaEn[0].statementsPerUnit != corridaEn[1].statementsPerUnit) {
        std::printf("FAIL: the statements of a run grow with the students (%.0f, %.0f)\n",
                    corridaEn[0].statementsPerUnit, corridaEn[1].statementsPerUnit);
        ok = false;
    }
    ok &= kalmeo::bench::holdsAtBothSizes("Deuda anual", "run", tamanos, corridaEn, kMetaSentenciasDeudaAnual);
    return compare.exitCode() | (ok ? 0 : 1);
}
