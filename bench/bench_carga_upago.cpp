// The gateway's debtor list ("Listar apoderados") in both variants, on a campus of 1,500 students under 1,100
// guardians with seven years of plans (2020 to 2026, twenty fee details a student and year, about 30,000 a
// year, a third of them owing) and a year of IOUs for each rescheduling, and on a tenth of it: ours
// (settings, the guardian types and the work table off the UF campus, the one union of seven selections)
// against the least work, the same list written by hand to be fast: one set-based query over the years at
// once through bare ODBC, and off the UF campus two more for the guardian types (their kinds and debts, and
// the earlier guardians). Aim at most 1.47 off the UF campus and 1.5 on it with 150 students, 1.45 with
// 1,500 (about 1.3 times their figures there, 1.04 to 1.11); the statements of a listing held at what it sends, whatever
// the guardians: 11 off the UF campus (the settings' three reads; the type table dropped, made, filled and
// given its earlier guardians; the active guardians' table; the list; the type table read; the server's
// date), 3 on it, and its time on the large campus at most 12 times the small's (the two listings timed in
// turns, in five rounds). The hand-written queries run on the program's own session. Exits 1 when an aim is
// missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "finance/collection/carga_upago.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <memory>

using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosCargaUpago = 1500;
// The listing's aim on each campus (see above), off the UF campus and on it.
constexpr double kMetaCargaUpago[2][2] = {{1.47, 1.45}, {1.5, 1.45}};
constexpr double kMetaSentenciasCargaUpago[] = {11, 3};  // peso campus, UF campus
constexpr double kCrecimientoCargaUpago = 12;

QString rutCargaUpago(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Student i (RUT i-5) under guardian ((i - 1) MOD g) + 1 (RUT n-7) every year 2020 to 2026, enrolled
// (completed, confirmed, by coupon book) and in an active course; twenty details a year: the ten
// monthly fees, the enrolment and incorporation fees and eight workshop fees, every third owing
// 30,000 (1.5 UF). One IOU a guardian and month in each rescheduling, half of them open.
void siembraCargaUpago(Connection& c, int alumnos, const QString& colegio)
{
    const int apoderados = alumnos * 11 / 15;
    const QString alumno = rutCargaUpago("s.seq", "5");
    const QString apo = rutCargaUpago(QStringLiteral("MOD(s.seq - 1, %1) + 1").arg(apoderados), "7");
    c.execute(QStringLiteral("INSERT INTO meses (num_mes, mes) VALUES (1,'Enero'),(2,'Febrero'),(3,'Marzo'),(4,'Abril'),"
                             "(5,'Mayo'),(6,'Junio'),(7,'Julio'),(8,'Agosto'),(9,'Septiembre'),(10,'Octubre'),"
                             "(11,'Noviembre'),(12,'Diciembre')"));
    c.execute(QStringLiteral("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', ?, '')"), {colegio});
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, email, cel_apo) "
                             "SELECT %1, 'ANA', 'ROJAS', 'PEÑA', CONCAT('familia', seq, '@correo.cl'), '912345678' "
                             "FROM seq_1_to_%2")
                  .arg(rutCargaUpago("seq", "7"))
                  .arg(apoderados));
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu) SELECT %1 FROM seq_1_to_%2 s").arg(alumno).arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, y.seq "
                             "FROM seq_1_to_%3 s JOIN seq_2020_to_2026 y")
                  .arg(alumno, apo)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, activo_alu, confirmado, ind_cup, "
                             "fp_mensualidad) SELECT ci_alu, agno, CONCAT(agno - 1, '-11-02'), CONCAT(agno - 1, '-11-03'), "
                             "'SI', 'SI', 1, 'Cuponera' FROM apo_x_alu"));
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
              "SELECT ci_alu, agno, '110', 4, 'A', 'SI', '1111-11-11' FROM apo_x_alu");
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, colegio, fech_venc, "
                             "monto_total, monto_tot_cuota, monto_abono, monto_tot_cuota_UF) "
                             "SELECT seq, %1, IF(MOD(seq - 1, 20) < 12, IF(MOD(seq - 1, 20) < 2, 'ct00', 'esco'), 'tall'), "
                             "  IF(MOD(seq - 1, 20) < 12, MOD(seq - 1, 20) + 1, MOD(seq - 1, 20) - 9), "
                             "  2020 + MOD((seq - 1) DIV 20, 7), ?, "
                             "  CONCAT(2020 + MOD((seq - 1) DIV 20, 7), '-', LPAD(IF(MOD(seq - 1, 20) < 12, MOD(seq - 1, 20) + 1, "
                             "    MOD(seq - 1, 20) - 9), 2, '0'), '-05'), "
                             "  30000, 30000, IF(MOD(seq, 3) = 0, 0, 30000), 1.5 "
                             "FROM seq_1_to_%2")
                  .arg(rutCargaUpago("(seq - 1) DIV 140 + 1", "5"))
                  .arg(alumnos * 140),
              {colegio});
    for (const char* tabla : {"fnza_mensualidad_pagare_2024", "fnza_mensualidad_pagare_2023"})
        c.execute(QStringLiteral("INSERT INTO %1 (run_apo, agno, mes, fech_venc, colegio, monto_pagare, pagare_pagado) "
                                 "SELECT %2, 2024, 3 + MOD(seq, 10), CONCAT('2024-', LPAD(3 + MOD(seq, 10), 2, '0'), '-05'), ?, "
                                 "  2.25, IF(MOD(seq, 2) = 0, 'NO', 'SI') FROM seq_1_to_%3")
                      .arg(QLatin1String(tabla), rutCargaUpago("seq", "7"))
                      .arg(apoderados),
                  {colegio});
    c.execute("UPDATE fnza_mensualidad_pagare_2023 SET vencimiento = DATE_ADD(fech_venc, INTERVAL 6 MONTH), agno = 2023");
    c.execute("ANALYZE TABLE fnza_detalle_mensualidad, apo_x_alu, alu_x_cur, matriculas, apoderados, "
              "fnza_mensualidad_pagare_2023, fnza_mensualidad_pagare_2024");
}

// The list off the UF campus written by hand: every year's owing monthly details in one grouped pass,
// each year's conditions as one test, the dates of each year by CASE. The columns the same in every
// row (the currency, the arrears' three) are not asked of the server, in either variant.
const char* const kListaAMano =
    "SELECT CASE WHEN LEFT(a.rut_apo, 1) = '0' THEN SUBSTRING(a.rut_apo, 2) ELSE a.rut_apo END AS Pasaporte, "
    " CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo), a.email, a.cel_apo, "
    " CASE WHEN g.venc = g.d12 THEN '1 de 11' ELSE 'Mensualidad' END, CASE WHEN g.venc = g.d12 THEN '1 de 11' ELSE 'Mensualidad' END, "
    " CONCAT(LEFT(g.colegio, 3), ' Cuota ', IF(g.venc = g.d3, '1 de 11', me.mes), ' ', IF(g.agno >= 2023, YEAR(g.venc), g.agno)), "
    " g.monto, "
    " IF(g.venc = g.d3, CONCAT('05-03-', YEAR(g.venc)), DATE_FORMAT(g.venc, '%d-%m-%Y')) AS Vencimiento "
    "FROM (SELECT ax.rut_apo, dm.agno, dm.mes, SUM(dm.monto_tot_cuota - dm.monto_abono) AS monto, MIN(dm.fech_venc) AS venc, "
    "        SUBSTRING(MIN(CONCAT(dm.fech_venc, dm.colegio)), 11) AS colegio, "
    "        IF(dm.agno <= 2021, DATE '2021-02-10', DATE '2022-02-10') AS d12, "
    "        IF(dm.agno <= 2021, DATE '2020-02-10', DATE '2022-02-10') AS d3 "
    "      FROM fnza_detalle_mensualidad dm "
    "      JOIN apo_x_alu ax ON ax.ci_alu = dm.run_alu AND ax.agno = dm.agno "
    "      JOIN matriculas m ON m.ci_alu = dm.run_alu AND m.anno_mat = dm.agno AND m.confirmado = 'SI' "
    "        AND m.fec_mat_r IS NOT NULL AND m.ind_cup = 1 AND (dm.agno >= 2025 OR m.activo_alu = 'SI') "
    "      WHERE dm.agno BETWEEN 2020 AND 2026 AND dm.mes > 2 AND dm.monto_tot_cuota > 0 "
    "        AND dm.monto_tot_cuota - dm.monto_abono > 20000 "
    "        AND (dm.agno IN (2024, 2025, 2026) "
    "          OR EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = dm.run_alu AND c.agno = 2024 AND c.activo_alu = 'SI') "
    "          OR (dm.agno <= 2022 AND EXISTS (SELECT 1 FROM apo_x_alu x JOIN alu_x_cur c ON c.ci_alu = x.ci_alu "
    "              AND c.agno = x.agno WHERE x.rut_apo = ax.rut_apo AND x.agno = 2023 AND c.activo_alu = 'SI'))) "
    "      GROUP BY ax.rut_apo, dm.agno, dm.mes) g "
    "JOIN apoderados a ON a.rut_apo = g.rut_apo JOIN meses me ON me.num_mes = g.mes "
    "ORDER BY Pasaporte, Vencimiento";

// The guardian types by hand: each guardian of 2022's completed enrolments with its kind and three
// years of debt (each student's summed in one pass over the three years' details, then the
// guardian's), then the earlier guardians owing 2020 or 2021 fees for a student still there.
const char* const kTiposAMano =
    "SELECT g.rut_apo, g.tipo, g.tercero, COALESCE(d.d0, 0), COALESCE(d.d1, 0), COALESCE(d.d2, 0) "
    "FROM (SELECT ax.rut_apo, IF(SUM(c.ci_alu IS NULL) > 0, 'N', 'A') AS tipo, "
    "        IF(SUM(c.ci_alu IS NULL) = 0 AND MAX(t3.ci_alu IS NOT NULL) = 1, 'S', 'N') AS tercero "
    "      FROM apo_x_alu ax "
    "      JOIN (SELECT DISTINCT ci_alu FROM matriculas WHERE anno_mat = 2022 AND fec_mat_r IS NOT NULL) m "
    "        ON m.ci_alu = ax.ci_alu "
    "      LEFT JOIN (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = 2021 AND activo_alu = 'SI') c ON c.ci_alu = ax.ci_alu "
    "      LEFT JOIN (SELECT DISTINCT ci_alu FROM alu_x_cur WHERE agno = 2022 AND cod_ens = '310' AND num_gra = 3) t3 "
    "        ON t3.ci_alu = ax.ci_alu "
    "      WHERE ax.agno = 2022 GROUP BY ax.rut_apo) g "
    "LEFT JOIN (SELECT ax.rut_apo, SUM(s.d0) AS d0, SUM(s.d1) AS d1, SUM(s.d2) AS d2 FROM apo_x_alu ax "
    "  JOIN (SELECT DISTINCT ci_alu FROM matriculas WHERE anno_mat = 2022 AND fec_mat_r IS NOT NULL) m ON m.ci_alu = ax.ci_alu "
    "  JOIN (SELECT dm.run_alu, "
    "      SUM(IF(dm.agno = 2022 AND dm.mes <= 10, dm.monto_tot_cuota - dm.monto_abono, 0)) AS d0, "
    "      SUM(IF(dm.agno = 2021 AND dm.monto_tot_cuota - dm.monto_abono > 20000, dm.monto_tot_cuota - dm.monto_abono, 0)) AS d1, "
    "      SUM(IF(dm.agno = 2020 AND dm.monto_tot_cuota - dm.monto_abono > 20000, dm.monto_tot_cuota - dm.monto_abono, 0)) AS d2 "
    "    FROM fnza_detalle_mensualidad dm WHERE dm.agno IN (2020, 2021, 2022) AND dm.mes BETWEEN 3 AND 12 "
    "    GROUP BY dm.run_alu) s ON s.run_alu = ax.ci_alu "
    "  WHERE ax.agno = 2022 GROUP BY ax.rut_apo) d ON d.rut_apo = g.rut_apo";
const char* const kAnterioresAMano =
    "SELECT a22.rut_apo, d.agno, MIN(ax.rut_apo) FROM fnza_detalle_mensualidad d "
    "JOIN apo_x_alu ax ON ax.ci_alu = d.run_alu AND ax.agno = d.agno "
    "JOIN apo_x_alu a22 ON a22.ci_alu = d.run_alu AND a22.agno = 2022 "
    "JOIN matriculas m ON m.ci_alu = d.run_alu AND m.anno_mat = d.agno AND m.activo_alu = 'SI' AND m.confirmado = 'SI' "
    "  AND m.fec_mat_r IS NOT NULL AND m.ind_cup = 1 "
    "WHERE d.agno IN (2020, 2021) AND d.mes BETWEEN 3 AND 12 AND d.monto_tot_cuota > 0 "
    "  AND d.monto_tot_cuota - d.monto_abono > IF(d.agno = 2020, 15000, 20000) "
    "  AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = 2022 AND c.activo_alu = 'SI') "
    "  AND ax.rut_apo <> a22.rut_apo "
    "GROUP BY a22.rut_apo, d.agno";

// The UF campus's list by hand: its owing monthly fees of 2022 to 2026 in one grouped pass (the
// IOU tests by year), and the two reschedulings' open IOUs.
const char* const kListaUFAMano =
    "SELECT CASE WHEN LEFT(a.rut_apo, 1) = '0' THEN SUBSTRING(a.rut_apo, 2) ELSE a.rut_apo END AS Pasaporte, "
    " CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo), a.email, a.cel_apo, g.concepto, g.concepto, "
    " CONCAT(g.pre, LEFT(g.colegio, 3), ' Cuota ', me.mes, ' ', g.agno, g.suf), ROUND(g.monto, 4), "
    " DATE_FORMAT(g.venc, '%d-%m-%Y') AS Vencimiento "
    "FROM (SELECT ax.rut_apo, dm.agno, dm.mes, SUM(dm.monto_tot_cuota_UF) AS monto, MIN(dm.fech_venc) AS venc, "
    "        SUBSTRING(MIN(CONCAT(dm.fech_venc, dm.colegio)), 11) AS colegio, 'Mensualidad' AS concepto, '' AS pre, "
    "        IF(dm.agno = 2024, '_', '') AS suf "
    "      FROM fnza_detalle_mensualidad dm "
    "      JOIN apo_x_alu ax ON ax.ci_alu = dm.run_alu AND ax.agno = dm.agno "
    "      JOIN matriculas m ON m.ci_alu = dm.run_alu AND m.anno_mat = dm.agno AND m.confirmado = 'SI' "
    "        AND m.fec_mat_r IS NOT NULL AND m.fp_mensualidad = 'Cuponera' "
    "      WHERE dm.agno BETWEEN 2022 AND 2026 AND dm.mes > 2 AND dm.monto_tot_cuota > 0 AND dm.monto_abono = 0 "
    "        AND (dm.agno = 2022 OR dm.concepto = 'esco') "
    "        AND NOT (dm.agno = 2023 AND EXISTS (SELECT 1 FROM fnza_mensualidad_pagare_2023 p WHERE p.run_apo = ax.rut_apo "
    "             AND p.monto_pagare > 0 AND p.pagare_pagado = 'NO')) "
    "        AND NOT (dm.agno = 2024 AND EXISTS (SELECT 1 FROM fnza_mensualidad_pagare_2024 p WHERE p.run_apo = ax.rut_apo "
    "             AND p.monto_pagare > 0 AND p.pagare_pagado = 'NO')) "
    "      GROUP BY ax.rut_apo, dm.agno, dm.mes "
    "      UNION ALL "
    "      SELECT run_apo, MIN(agno), mes, SUM(monto_pagare), MIN(fech_venc), MIN(colegio), 'Repactacion', '', ' REPAC' "
    "      FROM fnza_mensualidad_pagare_2024 WHERE monto_pagare > 0 AND pagare_pagado = 'NO' GROUP BY run_apo, mes "
    "      UNION ALL "
    "      SELECT run_apo, MIN(agno), mes, SUM(monto_pagare), MIN(vencimiento), MIN(colegio), 'Repactacion', 'REPAC ', '' "
    "      FROM fnza_mensualidad_pagare_2023 WHERE monto_pagare > 0 AND pagare_pagado = 'NO' AND mes >= 1 "
    "      GROUP BY run_apo, mes) g "
    "JOIN apoderados a ON a.rut_apo = g.rut_apo JOIN meses me ON me.num_mes = g.mes "
    "ORDER BY Pasaporte, Vencimiento";

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::test::SystemFolder sistema;
    bool ok = true;
    for (const bool uf : {false, true}) {
        const std::string variante = uf ? "Listar apoderados, UF campus" : "Listar apoderados, peso campus";
        // Both campuses kept to the end: the growth times their listings in turns.
        std::unique_ptr<kalmeo::test::TestDatabase> campus[2];
        std::function<void()> nuestros[2];
        qsizetype filas[2] = {};
        for (int t = 0; t < 2; ++t) {
            const int alumnos = t == 0 ? kAlumnosCargaUpago / 10 : kAlumnosCargaUpago;
            campus[t] = std::make_unique<kalmeo::test::TestDatabase>(QStringList{});
            Connection& c = campus[t]->connection();
            siembraCargaUpago(c, alumnos, uf ? QStringLiteral("QRA001") : QStringLiteral("QRB001"));
            nuestros[t] = [&c, &filas, t] {
                const auto l = kalmeo::finance::ListaApoderadosUpago(kalmeo::finance::ajustesCargaUpago(c), c);
                filas[t] = static_cast<qsizetype>(l.filas.size());
            };
            // On the listing's own session: a session is fast or slow for its whole life.
            const SQLHDBC sesion = kalmeo::bench::sessionOf(c);
            const auto desnudo = [&] {
                using kalmeo::bench::bareRows;
                if (uf) {
                    bareRows(sesion, kListaUFAMano);
                } else {
                    bareRows(sesion, kTiposAMano);
                    bareRows(sesion, kAnterioresAMano);
                    bareRows(sesion, kListaAMano);
                }
            };
            const std::string al = ", " + tamanos[t];
            const std::string comparacion = variante + " / hand-written set-based queries bare" + al;
            // The small campus's list takes about a tenth of a second: three rounds of it were over in
            // about a second, and one busy second of the server decided the median (1.29 to 1.81 in a
            // full run, where alone it reads 1.20 to 1.30). Nine rounds there. The large one's run
            // takes about 1.2 s: three rounds of one pair each were three pairs, ours first in two
            // (1.52 in a full run; 1.03 to 1.21 in five rounds of two pairs). Five rounds there.
            compare.atMost(comparacion, kMetaCargaUpago[uf ? 1 : 0][t], {nuestros[t], desnudo}, {t == 0 ? 9 : 5, 0.3});
            const double sentencias = double(kalmeo::bench::statementsOf(nuestros[t]));
            std::printf("%s%s: %lld rows, %.0f statements\n", variante.c_str(), al.c_str(),
                        static_cast<long long>(filas[t]), sentencias);
            if (filas[t] == 0) {
                std::printf("FAIL: the list is empty\n");
                ok = false;
            }
            ok &= kalmeo::bench::withinAim(variante + ", statements per listing with " + tamanos[t], sentencias,
                                           kMetaSentenciasCargaUpago[uf ? 1 : 0]);
        }
        // The growth: the large campus's listing against the small's, taken in turns. Each size's
        // time taken in its own stretch of the run (the small's seconds before the large's) moved
        // with whatever the machine did then: the hand-written queries' own growth read 13.5 once,
        // and the program's 12.1 and 12.2 against 7.4 to 9.8 in other runs.
        compare.atMost(variante + ", time with " + tamanos[1] + " / with " + tamanos[0] + ", taken in turns",
                       kCrecimientoCargaUpago, {nuestros[1], nuestros[0]}, {5, 0.3});
    }
    return compare.exitCode() | (ok ? 0 : 1);
}
