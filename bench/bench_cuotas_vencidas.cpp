// The debt lists of the collection on a campus of 1,500 students with three years of plans (2023 to
// 2025, twenty fee details a student and year: 30,000 a year, every third owing), and on a tenth of
// it, the clock on 10 May 2025:
//  - the overdue instalments of April 2025 for every course, against one hand-written grouped query
//    through bare ODBC: at most 1.3 (1.28 with 1,500 students); one statement whatever the rows;
//  - both debt behaviour lists, against the same seven work tables built set-based by hand through
//    bare ODBC (the settings read, the tables dropped, created and indexed, the list read): at most
//    1.5; at most 20 statements, the same at both sizes. The students' list on the large campus runs
//    faster than its hand form, about 0.85 on a quiet machine (its earlier years' tables start from
//    temp_d_2025's distinct students joined to their details, where the hand form filters the
//    year's details through IN on that table; which difference gains the time is not measured): its
//    aim is 1.2, near that figure, so that a list twice as slow fails (on a busy machine it came out
//    at about 1.18);
//  - the workbook of a 2,000-row, 30-column grid (200 rows on the small campus), against the same
//    cells written in a plain libxlsxwriter loop: at most 1.2 (about 0.92 measured at both sizes).
// Each path's time on the large campus is at most 12 times the small's (the listing 10.7, the debt
// behaviour's students 10.2 and guardians 9.1; the behaviour lists' the medians of five runs on each
// campus, both kept open, taken in turns). Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/reloj.h"
#include "common/system_folder.h"
#include "common/ui/grilla_consulta.h"
#include "finance/collection/comportamiento_deuda.h"
#include "finance/collection/cuotas_vencidas.h"
#include "platform/ui/grid.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>
#include <memory>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kAlumnosVencidas = 1500;
constexpr double kMetaListadoVencidas[] = {1.3, 1.28};
constexpr double kMetaComportamiento = 1.5;
// The students' list with 150 and with 1,500 students (see the opening comment).
constexpr double kMetaComportamientoAlumnos[2] = {kMetaComportamiento, 1.2};
constexpr double kMetaPlanillaVencidas = 1.2;
constexpr double kMetaSentenciasComportamiento = 20;
const QDate kHoyVencidas(2025, 5, 10);

QString rutVencidas(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

// Student i is a child of guardian (i + 1) DIV 2 every year, in an active course place (teaching type
// by i, grades 1 to 8, letters A and B); every tenth student has a second guardian in 2024. Each year
// twenty details (months 1 to 12 of the monthly fee, 3 to 10 of a workshop), due on the 5th, every
// third and every detail of every fourth student owing its 20,000, the others paid up to a month
// after their due date. A fifth of the
// guardians have a blocked cheque of 2025; half the students are enrolled for 2026.
void siembraVencidas(Connection& c, int alumnos)
{
    const QString alumno = rutVencidas("s.seq", "5");
    const QString apoderado = rutVencidas("(s.seq + 1) DIV 2", "7");
    c.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO DEL BANCO')");
    c.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO')");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                             "SELECT %1, CONCAT('APELLIDO', s.seq), 'SOTO', 'JUAN' FROM seq_1_to_%2 s")
                  .arg(alumno)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, "
                             "fon_c_apo, empresa_fon, cel_apo, email) SELECT %1, CONCAT('PATERNO', s.seq), 'MATERNO', "
                             "'ANA', CONCAT('CALLE ', s.seq), '13101', '221234567', '229876543', '987654321', "
                             "'apoderado@correo.cl' FROM seq_1_to_%2 s")
                  .arg(rutVencidas("s.seq", "7"))
                  .arg(alumnos / 2 + 1));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, y.seq "
                             "FROM seq_1_to_%3 s JOIN seq_2023_to_2025 y")
                  .arg(alumno, apoderado)
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, %2, 2024 "
                             "FROM seq_10_to_%3_step_10 s")
                  .arg(alumno, rutVencidas("(s.seq + 3) DIV 2", "7"))
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                             "SELECT %1, y.seq, ELT(MOD(s.seq, 4) + 1, '996', '010', '110', '310'), MOD(s.seq, 8) + 1, "
                             "IF(MOD(s.seq, 2) = 0, 'A', 'B'), 'SI', '1111-11-11' FROM seq_1_to_%2 s "
                             "JOIN seq_2023_to_2025 y")
                  .arg(alumno)
                  .arg(alumnos));
    const QString mes = QStringLiteral("IF(MOD(s.seq - 1, 20) < 12, MOD(s.seq - 1, 20) + 1, MOD(s.seq - 1, 20) - 9)");
    const QString anno = QStringLiteral("(2023 + MOD((s.seq - 1) DIV 20, 3))");
    const QString vence = QStringLiteral("MAKEDATE(%1, 1) + INTERVAL (%2 - 1) MONTH + INTERVAL 4 DAY").arg(anno, mes);
    c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_dtll, run_alu, concepto, mes, agno, fech_venc, "
                             "monto_total, monto_tot_cuota, monto_abono, fech_pago, monto_tot_cuota_UF) "
                             "SELECT s.seq, %1, IF(MOD(s.seq - 1, 20) < 12, 'esco', 'tall'), %2, %3, %4, 20000, 20000, "
                             "IF(%6, 0, 20000), IF(%6, '0000-00-00', "
                             "%4 + INTERVAL MOD(s.seq, 31) DAY), 0.5 FROM seq_1_to_%5 s")
                  .arg(rutVencidas("(s.seq - 1) DIV 60 + 1", "5"), mes, anno, vence)
                  .arg(alumnos * 60)
                  .arg(QStringLiteral("(MOD(s.seq, 3) = 0 OR MOD((s.seq - 1) DIV 60, 4) = 0)")));
    c.execute(QStringLiteral("INSERT INTO fnza_lista_negra_apoderados (ci_apo, agno, mes, bloqueado, numero_cheque, "
                             "monto_cheque) SELECT %1, 2025, 3, 1, CONCAT('CH', s.seq), 50000 "
                             "FROM seq_5_to_%2_step_5 s")
                  .arg(rutVencidas("s.seq DIV 2", "7"))
                  .arg(alumnos));
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, confirmado) "
                             "SELECT %1, 2026, '2025-10-01', '2025-10-01', 'SI' FROM seq_2_to_%2_step_2 s")
                  .arg(alumno)
                  .arg(alumnos));
}

// The overdue instalments as one would write them by hand: one grouped query.
const char* const kVencidasAMano =
    "SELECT d.agno, e.nom_est, CONCAT(c.num_gra, ' ', c.let_cur, ' ', CASE c.cod_ens WHEN '996' THEN 'PRE-KINDER' "
    "WHEN '010' THEN 'KINDER' WHEN '110' THEN 'BASICO' WHEN '310' THEN 'MEDIA' ELSE 'PLAY GROUP' END) AS curso, "
    "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, a.rut_apo, a.dir_apo, a.fon_c_apo, "
    "a.empresa_fon, a.cel_apo, COALESCE(a.telefono_adicional_1, ''), COALESCE(a.telefono_adicional_2, ''), "
    "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu), d.run_alu, MIN(d.fech_venc), "
    "SUM(d.monto_tot_cuota - d.monto_abono) "
    "FROM fnza_detalle_mensualidad d "
    "JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = d.agno AND c.activo_alu = 'SI' "
    "JOIN apo_x_alu l ON l.ci_alu = d.run_alu AND l.agno = d.agno JOIN postulantes p ON p.ci_alu = d.run_alu "
    "JOIN apoderados a ON a.rut_apo = l.rut_apo JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
    "CROSS JOIN establecimientos e "
    "WHERE d.agno = ? AND d.mes = ? AND d.fech_venc < ? AND d.monto_tot_cuota - d.monto_abono >= ? "
    "GROUP BY a.rut_apo, d.run_alu ORDER BY curso, apoderado";

// The behaviour analysis by hand: the same seven tables, each one set-based statement and its index.
void comportamientoAMano(SQLHDBC dbc, bool apoderados)
{
    using kalmeo::bench::bareRows;
    const QDate hoy = kHoyVencidas;
    bareRows(dbc, "SELECT param, valor FROM cfg WHERE param IN ('CuotaAdeudadaUmbral', 'ComportamientoAnno', 'CODVQ')");
    bareRows(dbc, "DROP TEMPORARY TABLE IF EXISTS temp_d_2025, temp_d_2024, temp_d_2023, temp_d_2025_2024, "
                  "temp_d_2025_2023, temp_comportamiento_temp, temp_comportamiento");
    bareRows(dbc,
             "CREATE TEMPORARY TABLE temp_d_2025 AS SELECT d.agno AS anno, e.nom_est, CONCAT(c.num_gra, ' ', c.let_cur, "
             "' ', c.cod_ens) AS curso, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, a.rut_apo, "
             "a.dir_apo, a.fon_c_apo, a.empresa_fon, a.cel_apo, COALESCE(a.telefono_adicional_1, '') AS t1, "
             "COALESCE(a.telefono_adicional_2, '') AS t2, a.email, CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, "
             "p.nom_alu) AS alumno, d.run_alu, SUM(d.monto_tot_cuota - d.monto_abono) AS deuda_2025, "
             "COUNT(*) AS cantidad_2025 FROM fnza_detalle_mensualidad d "
             "JOIN alu_x_cur c ON c.ci_alu = d.run_alu AND c.agno = d.agno AND c.activo_alu = 'SI' "
             "JOIN apo_x_alu l ON l.ci_alu = d.run_alu AND l.agno = d.agno JOIN postulantes p ON p.ci_alu = d.run_alu "
             "JOIN apoderados a ON a.rut_apo = l.rut_apo JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
             "CROSS JOIN establecimientos e WHERE d.agno = 2025 AND d.mes BETWEEN 3 AND ? AND d.fech_venc < ? "
             "AND d.monto_tot_cuota - d.monto_abono >= 13500 GROUP BY a.rut_apo, d.run_alu HAVING COUNT(*) > 1",
             {kalmeo::finance::MesCorteComportamiento(hoy), hoy});
    bareRows(dbc, "ALTER TABLE temp_d_2025 ADD INDEX (run_alu)");
    for (int anno : {2024, 2023}) {
        const std::string t = "temp_d_" + std::to_string(anno);
        bareRows(dbc,
                 "CREATE TEMPORARY TABLE " + t + " AS SELECT d.run_alu, "
                 "SUM(IF(d.monto_tot_cuota - d.monto_abono >= 13500, d.monto_tot_cuota - d.monto_abono, 0)) AS deuda, "
                 "SUM(d.monto_tot_cuota - d.monto_abono >= 13500) AS cantidad, "
                 "SUM(IF(d.fech_pago > LAST_DAY(d.fech_venc) + INTERVAL 3 DAY, d.monto_abono, 0)) AS atrasado, "
                 "SUM(IF(d.fech_pago < LAST_DAY(d.fech_venc) + INTERVAL 3 DAY, d.monto_abono, 0)) AS al_dia "
                 "FROM fnza_detalle_mensualidad d WHERE d.agno = ? AND d.mes <> 2 "
                 "AND d.run_alu IN (SELECT run_alu FROM temp_d_2025) "
                 "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = d.agno "
                 "AND c.activo_alu = 'SI') GROUP BY d.run_alu",
                 {anno});
        bareRows(dbc, "ALTER TABLE " + t + " ADD INDEX (run_alu)");
    }
    bareRows(dbc, "CREATE TEMPORARY TABLE temp_d_2025_2024 AS SELECT t.*, y.deuda AS deuda_2024, y.cantidad AS "
                  "cantidad_2024, y.atrasado AS atrasado_2024, y.al_dia AS al_dia_2024 FROM temp_d_2025 t "
                  "LEFT JOIN temp_d_2024 y ON y.run_alu = t.run_alu");
    bareRows(dbc, "ALTER TABLE temp_d_2025_2024 ADD INDEX (run_alu)");
    bareRows(dbc, "CREATE TEMPORARY TABLE temp_d_2025_2023 AS SELECT t.*, y.deuda AS deuda_2023, y.cantidad AS "
                  "cantidad_2023, y.atrasado AS atrasado_2023, y.al_dia AS al_dia_2023 FROM temp_d_2025_2024 t "
                  "LEFT JOIN temp_d_2023 y ON y.run_alu = t.run_alu");
    bareRows(dbc, "ALTER TABLE temp_d_2025_2023 ADD INDEX (run_alu)");
    bareRows(dbc, "CREATE TEMPORARY TABLE temp_comportamiento_temp AS SELECT t.*, IF(EXISTS (SELECT 1 FROM alu_x_cur c "
                  "WHERE c.ci_alu = t.run_alu AND c.agno = 2024 AND c.activo_alu = 'SI'), 'ANTIGUO', 'NUEVO') AS tipo "
                  "FROM temp_d_2025_2023 t");
    bareRows(dbc, "ALTER TABLE temp_comportamiento_temp ADD INDEX (rut_apo)");
    bareRows(dbc, "CREATE TEMPORARY TABLE temp_comportamiento AS SELECT t.*, n.cantidad AS protestos, n.monto AS monto "
                  "FROM temp_comportamiento_temp t LEFT JOIN (SELECT ci_apo, COUNT(numero_cheque) AS cantidad, "
                  "SUM(monto_cheque) AS monto FROM fnza_lista_negra_apoderados WHERE agno = 2025 AND bloqueado = 1 "
                  "GROUP BY ci_apo) n ON n.ci_apo = t.rut_apo");
    bareRows(dbc, "ALTER TABLE temp_comportamiento ADD INDEX (rut_apo)");
    const char* matriculado = "EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = t.run_alu AND m.anno_mat = 2026 "
                              "AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI')";
    if (!apoderados)
        bareRows(dbc, std::string("SELECT t.*, IF(") + matriculado + ", 'SI', 'NO') FROM temp_comportamiento t");
    else
        bareRows(dbc, std::string("SELECT MIN(anno), MIN(nom_est), MIN(apoderado), rut_apo, MIN(dir_apo), "
                                  "MIN(fon_c_apo), MIN(empresa_fon), MIN(cel_apo), MIN(t1), MIN(t2), MIN(email), "
                                  "SUM(deuda_2025), SUM(cantidad_2025), SUM(deuda_2024), SUM(cantidad_2024), "
                                  "SUM(atrasado_2024), SUM(al_dia_2024), SUM(deuda_2023), SUM(cantidad_2023), "
                                  "SUM(atrasado_2023), SUM(al_dia_2023), MIN(protestos), MIN(monto), "
                                  "IF(MAX(m) = 1, 'SI', 'NO') FROM (SELECT t.*, ") +
                          matriculado + " AS m FROM temp_comportamiento t) s GROUP BY rut_apo");
}

// A grid of `filas` rows and thirty columns as the list windows leave it: numbers, names, phones.
void llenaGrillaVencidas(kalmeo::platform::FlexGrid& g, int filas)
{
    g.setRows(filas + 1);
    g.setCols(31);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 1; c <= 30; ++c)
        g.setTextMatrix(0, c, QStringLiteral("COLUMNA_%1").arg(c));
    for (int r = 1; r <= filas; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c <= 30; ++c)
            g.setTextMatrix(r, c, c % 3 == 0 ? QString::number(r * 1000 + c)
                                             : QStringLiteral("TEXTO %1-%2 DE LA FILA").arg(r).arg(c));
    }
}

void planillaDesnuda(const kalmeo::platform::FlexGrid& g, const std::string& ruta)
{
    lxw_workbook* libro = workbook_new(ruta.c_str());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    format_set_font_size(titulo, 12);
    for (int c = 1; c < g.cols(); ++c)
        worksheet_write_string(hoja, 0, lxw_col_t(c - 1), g.textMatrix(0, c).toUtf8().constData(), titulo);
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 1; c < g.cols(); ++c) {
            const QString t = g.textMatrix(r, c);
            bool numero = false;
            const double v = t.toDouble(&numero);
            if (numero)
                worksheet_write_number(hoja, lxw_row_t(r), lxw_col_t(c - 1), v, nullptr);
            else
                worksheet_write_string(hoja, lxw_row_t(r), lxw_col_t(c - 1), t.toUtf8().constData(), nullptr);
        }
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("bare libxlsxwriter write failed");
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"150 students", "1,500 students"};
    kalmeo::bench::AtSize listadoEn[2], alumnosEn[2], apoderadosEn[2], planillaEn[2];
    kalmeo::test::SystemFolder sistema;
    kalmeo::common::RelojFijo reloj(kHoyVencidas);
    QTemporaryDir carpeta;
    bool ok = true;
    // Both campuses kept open, so that the behaviour lists' growth times them in turns at the end:
    // timed campus after campus in the comparisons' rounds, the guardians' read 9.1 in one quiet run
    // and 11.1 in another.
    std::unique_ptr<kalmeo::test::TestDatabase> campuses[2];
    for (int t = 0; t < 2; ++t) {
        const int alumnos = t == 0 ? kAlumnosVencidas / 10 : kAlumnosVencidas;
        campuses[t] = std::make_unique<kalmeo::test::TestDatabase>(QStringList{});
        kalmeo::test::TestDatabase& campus = *campuses[t];
        Connection& c = campus.connection();
        siembraVencidas(c, alumnos);
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const std::string en = ", " + tamanos[t];

        kalmeo::finance::ConsultaCuotasVencidas q;
        q.agno = 2025;
        q.mes = 4;
        qint64 filas = 0;
        const auto listado = [&] {
            filas = kalmeo::finance::ListaCuotasVencidas(q, kHoyVencidas, kalmeo::finance::UmbralCuotaAdeudada(c), c)
                        .recordCount();
        };
        const auto listadoAMano = [&] {
            kalmeo::bench::bareRows(bare.dbc(), kVencidasAMano, {2025, 4, kHoyVencidas, 13500});
        };
        qint64 filasAlumnos = 0, filasApoderados = 0;
        const auto alumnosLista = [&] {
            filasAlumnos = kalmeo::finance::ListaComportamientoDeuda(kalmeo::finance::ListaComportamiento::Alumnos, c)
                               .filas.recordCount();
        };
        const auto apoderadosLista = [&] {
            filasApoderados =
                kalmeo::finance::ListaComportamientoDeuda(kalmeo::finance::ListaComportamiento::Apoderados, c)
                    .filas.recordCount();
        };
        kalmeo::bench::onceWithoutAnalyze("Overdue listing" + en, listado, listadoAMano);
        c.execute("ANALYZE TABLE fnza_detalle_mensualidad, apo_x_alu, alu_x_cur, postulantes, apoderados, "
                  "matriculas, fnza_lista_negra_apoderados");
        const std::string comparacionListado =
            "Overdue listing, every course / one hand-written grouped query bare" + en;
        const std::string comparacionAlumnos =
            "Debt behaviour, students / the work tables built set-based by hand bare" + en;
        const std::string comparacionApoderados =
            "Debt behaviour, guardians / the work tables built set-based by hand bare" + en;
        compare.atMost(comparacionListado, kMetaListadoVencidas[t], {listado, listadoAMano});
        compare.atMost(comparacionAlumnos, kMetaComportamientoAlumnos[t],
                       {alumnosLista, [&] { comportamientoAMano(bare.dbc(), false); }});
        compare.atMost(comparacionApoderados, kMetaComportamiento,
                       {apoderadosLista, [&] { comportamientoAMano(bare.dbc(), true); }});
        std::printf("Overdue listing%s: %lld rows; behaviour lists: %lld students, %lld guardians\n", en.c_str(),
                    static_cast<long long>(filas), static_cast<long long>(filasAlumnos),
                    static_cast<long long>(filasApoderados));
        if (filas < alumnos / 10 || filasAlumnos < alumnos / 10 || filasApoderados < alumnos / 20) {
            std::printf("FAIL: the lists came out too short\n");
            ok = false;
        }
        listadoEn[t] = {double(kalmeo::bench::statementsOf(listado)) - 1,
                        kalmeo::bench::oursSeconds(compare, comparacionListado, listado)};
        alumnosEn[t].statementsPerUnit = double(kalmeo::bench::statementsOf(alumnosLista));
        apoderadosEn[t].statementsPerUnit = double(kalmeo::bench::statementsOf(apoderadosLista));

        kalmeo::platform::FlexGrid grilla;
        llenaGrillaVencidas(grilla, t == 0 ? 200 : 2000);
        const QString ruta = carpeta.filePath(QStringLiteral("nuestra%1.xlsx").arg(t));
        const std::string rutaDesnuda = carpeta.filePath(QStringLiteral("desnuda%1.xlsx").arg(t)).toStdString();
        const auto planilla = [&] { kalmeo::common::ExportaGrillaConsulta(grilla, ruta); };
        const std::string comparacionPlanilla =
            "Workbook of a " + std::to_string(grilla.rows() - 1) + "-row, 30-column grid / a plain libxlsxwriter loop" +
            en;
        compare.atMost(comparacionPlanilla, kMetaPlanillaVencidas,
                       {planilla, [&] { planillaDesnuda(grilla, rutaDesnuda); }});
        planillaEn[t] = {0, kalmeo::bench::oursSeconds(compare, comparacionPlanilla, planilla)};
    }
    const auto lista = [&](kalmeo::finance::ListaComportamiento cual, int t) {
        return kalmeo::bench::Sized{[&, cual, t] {
            benchmark::DoNotOptimize(kalmeo::finance::ListaComportamientoDeuda(cual, campuses[t]->connection()));
        }};
    };
    for (const auto& [cual, en] :
         {std::pair{kalmeo::finance::ListaComportamiento::Alumnos, alumnosEn},
          std::pair{kalmeo::finance::ListaComportamiento::Apoderados, apoderadosEn}}) {
        const kalmeo::bench::Growth g = kalmeo::bench::growthInTurns(lista(cual, 0), lista(cual, 1), 5);
        en[0].seconds = g.small;
        en[1].seconds = g.large;
    }
    // The listing's one statement besides the threshold's setting.
    ok &= kalmeo::bench::holdsAtBothSizes("Overdue listing", "listing", tamanos, listadoEn, 1, 10.7);
    ok &= kalmeo::bench::holdsAtBothSizes("Debt behaviour, students", "list", tamanos, alumnosEn,
                                          kMetaSentenciasComportamiento, 10.2);
    ok &= kalmeo::bench::holdsAtBothSizes("Debt behaviour, guardians", "list", tamanos, apoderadosEn,
                                          kMetaSentenciasComportamiento, 9.1);
    ok &= alumnosEn[0].statementsPerUnit == alumnosEn[1].statementsPerUnit &&
          apoderadosEn[0].statementsPerUnit == apoderadosEn[1].statementsPerUnit;
    ok &= kalmeo::bench::holdsAtBothSizes("Workbook", "workbook", tamanos, planillaEn, 0);
    return compare.exitCode() | (ok ? 0 : 1);
}
