// The attendance reports on a seeded campus (five years of both registers, ten month rows a year
// each, 300 medical leaves), at 150 and at 1,500 students (60 and 600 under the coarse guard), each
// against the least work done by hand through bare ODBC, timed in interleaved rounds:
//   the season's builder of the day table
//     vs one transaction of the range's DELETE, one INSERT ... SELECT expanding every marked day of
//        the season's rows against a table of day numbers, and the leave days refilled the same way;
//   one "Generar" between March and November (its two workbooks, the marks counted in the
//   register rows themselves)
//     vs one SELECT counting each student's marks of the range straight from the register rows
//        (no day table) with their bands, one more per course, and both workbooks written cell by
//        cell through bare libxlsxwriter with the same formats, each flushed and put in place as
//        the checked writer does (see generarDesnudo);
//   "Informe" of the season to its workbook (about 20 lines a student)
//     vs the builder by hand, one SELECT of the lines with the averages and the leave days joined,
//        fetched in blocks as the program fetches them, and as many lines written through a bare
//        libxlsxwriter loop;
//   the justified absences' course load
//     vs one SELECT of the course's students with the sums of their own rows only.
// The seeded tables are analysed before anything is measured, after the builder is timed once on
// both sides as the seeding left the server's statistics. Aims: each median ratio near 1.3 times
// what it measured on a quiet machine (the constants below), so that a path twice as slow fails;
// the statements of each exactly as printed at both sizes
// ("Generar" with twice the register rows too, a course's load as many for one student as for a
// course); each time at 1,500 students at most 12 times that at 150 (Generar 11.7, a course's load
// 5.8). Exits 1 when an aim is missed.
#include "attendance/informes_anuales.h"
#include "attendance/justificaciones.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace kalmeo;

// Students a year; smaller under the coarse guard, to keep it short.
const int kTamanos[] = {bench::coarseGuard() ? 60 : 150, bench::coarseGuard() ? 600 : 1500};
// The builder's, Generar's and the justified absences' load at each size, near 1.3 times their
// ratios on a quiet machine.
constexpr double kMetaConstructor[2] = {1.35, 1.45};
constexpr double kMetaGenerar[2] = {1.43, 1.45};
constexpr double kMetaCarga[2] = {1.38, 1.47};
// The "Informe"'s, at each size (see the opening comment).
constexpr double kMetaInforme[2] = {1.31, 1.21};
// What each sends, at any size.
constexpr int kSentenciasConstructor = 4;
constexpr int kSentenciasGenerar = 4;
constexpr int kSentenciasInforme = 10;
constexpr int kSentenciasCarga = 1;

// Students in 34 courses of year `anno`, with ten month rows of each register; a third of the days
// of the 2026 rows are absences, so that the yearly report has about 30,000 lines.
void siembraInformes(platform::Connection& c, int anno, int alumnos)
{
    const QString fecha = QStringLiteral("%1-03-02").arg(anno);
    for (int desde = 0; desde < alumnos; desde += 300) {
        QStringList p, x;
        platform::Params vp, vx;
        for (int i = desde; i < std::min(alumnos, desde + 300); ++i) {
            const QString rut = QStringLiteral("%1-0").arg(i + 1000000, 8, 10, QLatin1Char('0'));
            p << QStringLiteral("(?, ?, 'SOTO', 'ANA', 'F')");
            vp << rut << QStringLiteral("ROJAS%1").arg(i);
            x << QStringLiteral("(?, ?, '110', ?, ?, '1111-11-11', ?, 'SI')");
            vx << rut << anno << 1 + i % 8 << QString(QChar('A' + (i / 8) % 4)) << fecha;
        }
        c.execute(QStringLiteral("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu) VALUES ") +
                      p.join(','),
                  vp);
        c.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, "
                                 "activo_alu) VALUES ") +
                      x.join(','),
                  vx);
    }
    const QString marcas = QString::fromUtf8("··X··  ··X··  ··X··  ··X··  ··X");
    for (const char* tabla : {"asistencia", "atrasos"})
        c.execute(QStringLiteral("INSERT INTO %1 (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, "
                                 "agno, ASI_R, ASI_T) SELECT x.ci_alu, 'SI', x.cod_ens, x.num_gra, x.let_cur, m.mes, ?, "
                                 "x.fec_ing_curso, x.agno, 23, 18 FROM alu_x_cur x CROSS JOIN (SELECT 'MAR' AS mes UNION ALL "
                                 "SELECT 'ABR' UNION ALL SELECT 'MAY' UNION ALL SELECT 'JUN' UNION ALL SELECT 'JUL' UNION ALL "
                                 "SELECT 'AGO' UNION ALL SELECT 'SEP' UNION ALL SELECT 'OCT' UNION ALL SELECT 'NOV' UNION ALL "
                                 "SELECT 'DIC') m WHERE x.agno = ?")
                      .arg(QString::fromLatin1(tabla)),
                  {marcas, anno});
}

// As many lines of twelve cells as the report writes, through libxlsxwriter alone.
void libroDesnudo(const QString& ruta, qint64 lineas)
{
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(ruta.toUtf8().constData(), &opciones);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    for (lxw_row_t f = 1; f <= lxw_row_t(lineas); ++f)
        for (lxw_col_t c = 0; c < 12; ++c) {
            if (c >= 4 && c <= 7)
                worksheet_write_number(hoja, f, c, 18, nullptr);
            else
                worksheet_write_string(hoja, f, c, "ROJAS SOTO ANA", nullptr);
        }
    workbook_close(libro);
}

// --- The least work --------------------------------------------------------------------------

// The register row's first day and its month's days, from its month code.
const char* const kMesFila =
    "(FIELD(a.MES_ASIS, 'FEB', 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT', 'NOV', 'DIC') + 1)";

void transaccion(bench::BareOdbc& bare, const std::function<void()>& trabajo)
{
    SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    trabajo();
    SQLEndTran(SQL_HANDLE_DBC, bare.dbc(), SQL_COMMIT);
    SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// The season of 2026 (March 1 to November 30, active rows) expanded into the day table, and the
// leave days, in one transaction. Each day position's mark is tested before its date is worked out
// (the server tests a join's conditions in the order they stand), and the leaves are read first,
// their day numbers after them, as the program's builder reads them (the other way round, the
// program ran at 0.93 of this with 1,500 students on a busy machine, 0.83 on a quiet one; now 0.96
// to 0.97).
void constructorDesnudo(bench::BareOdbc& bare)
{
    const std::string primero = std::string("(MAKEDATE(a.agno, 1) + INTERVAL (") + kMesFila + " - 1) MONTH)";
    transaccion(bare, [&] {
        bench::bareRows(bare.dbc(), "DELETE FROM asistencia_informes WHERE fecha BETWEEN '2026-03-01' AND '2026-11-30'");
        bench::bareRows(bare.dbc(),
                        "INSERT INTO asistencia_informes (agno, ci_alu, fecha, cod_ens, num_gra, let_cur, estado) "
                        "SELECT a.agno, a.ci_alu, " + primero + " + INTERVAL (d.dia - 1) DAY, a.cod_ens, a.num_gra, "
                        "COALESCE(a.let_cur, ''), 'I' FROM asistencia a JOIN dias_mes d ON d.dia <= CHAR_LENGTH(a.ASIS) "
                        "WHERE a.agno = 2026 AND a.ACTIVO_ALU = 'SI' AND " + kMesFila + " BETWEEN 3 AND 11 AND "
                        "SUBSTRING(a.ASIS, d.dia, 1) = BINARY 'X' AND d.dia <= DAY(LAST_DAY(" + primero + "))");
        bench::bareRows(bare.dbc(), "DELETE FROM temp_licencias");
        bench::bareRows(bare.dbc(),
                        "INSERT INTO temp_licencias (agno, desde, hasta, ci_alu, motivo, folio, fecha) "
                        "SELECT '2026', l.desde, l.hasta, l.ci_alu, l.motivo, l.folio, l.desde + INTERVAL (d.dia - 1) DAY "
                        "FROM fnza_licencias l STRAIGHT_JOIN dias_mes d ON d.dia <= DATEDIFF(l.hasta, l.desde) + 1 "
                        "WHERE l.desde <= '2026-12-31' AND l.hasta >= '2026-01-01'");
    });
}

// A workbook written as the program hands one over: into a name of its own beside the file, then
// flushed to the disk, its size checked and put in place in one step (what the checked writer
// guarantees); `escribe` fills its one sheet.
void libroEnSuSitio(const QString& ruta, const std::function<void(lxw_workbook*, lxw_worksheet*)>& escribe)
{
    const QByteArray provisional = (ruta + QStringLiteral(".nuevo")).toUtf8();
    lxw_workbook* libro = workbook_new(provisional.constData());
    escribe(libro, workbook_add_worksheet(libro, nullptr));
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("the bare workbook was not written");
    const int fd = ::open(provisional.constData(), O_RDONLY);
    struct stat datos {};
    if (fd < 0 || ::fsync(fd) != 0 || ::fstat(fd, &datos) != 0 || datos.st_size <= 0)
        throw std::runtime_error("the bare workbook did not reach the disk");
    ::close(fd);
    if (std::rename(provisional.constData(), ruta.toUtf8().constData()) != 0)
        throw std::runtime_error("the bare workbook was not put in place");
}

lxw_format* formatoDesnudo(lxw_workbook* libro, bool negrita, double puntos, int borde, bool centro, int relleno = -1)
{
    lxw_format* f = workbook_add_format(libro);
    if (negrita)
        format_set_bold(f);
    if (puntos > 0)
        format_set_font_size(f, puntos);
    if (borde >= 0) {
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, borde == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(borde));
    }
    if (centro)
        format_set_align(f, LXW_ALIGN_CENTER);
    if (relleno >= 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(relleno));
    }
    return f;
}

// The heading both workbooks share: the title merged over the columns, "Dias" over the three day
// columns from `dias`, the column titles in bold 12 with a black border, and the column widths.
void cabeceraDesnuda(lxw_workbook* libro, lxw_worksheet* hoja, const char* titulo, lxw_col_t dias,
                     const std::vector<const char*>& titulos,
                     std::initializer_list<std::tuple<lxw_col_t, lxw_col_t, double>> anchos)
{
    lxw_format* formatoTitulo = formatoDesnudo(libro, true, 12, 0, true);
    lxw_format* encabezado = formatoDesnudo(libro, true, 12, 0, false);
    worksheet_merge_range(hoja, 0, 0, 0, lxw_col_t(titulos.size() - 1), titulo, formatoTitulo);
    worksheet_merge_range(hoja, 1, dias, 1, dias + 2, "Dias", formatoTitulo);
    for (lxw_col_t c = 0; c < titulos.size(); ++c)
        worksheet_write_string(hoja, 2, c, titulos[c], encabezado);
    for (const auto& [desde, hasta, ancho] : anchos)
        worksheet_set_column(hoja, desde, hasta, ancho, nullptr);
}

// Each student's marks between March 2 and November 30 counted in the register rows' own text:
// of each row the days of its month inside the range; the students with a day to judge, their
// percentage and its band worked out by the same SELECT, in the band's order; one more SELECT per
// course. Both workbooks written as the program writes them, with the same formats, merged titles,
// column widths, band fills, legend and summary, cell by cell through libxlsxwriter, each put in
// place as the checked writer does. It leaves out the rows' conversion to the program's types.
void generarDesnudo(bench::BareOdbc& bare, const QString& carpeta)
{
    const std::string desdeDia = std::string("IF(") + kMesFila + " = 3, 2, 1)";
    const std::string tramo = std::string("SUBSTRING(a.ASIS, ") + desdeDia + ", DAY(LAST_DAY(MAKEDATE(a.agno, 1) + INTERVAL (" +
                              kMesFila + " - 1) MONTH)) - " + desdeDia + " + 1)";
    const std::string faltas = "(CHAR_LENGTH(" + tramo + ") - CHAR_LENGTH(REPLACE(" + tramo + ", 'X', '')))";
    const std::string presentes = "(CHAR_LENGTH(" + tramo + ") - CHAR_LENGTH(REPLACE(" + tramo + ", '·', '')))";
    const std::string filas = "FROM asistencia a JOIN alu_x_cur x ON x.ci_alu = a.ci_alu AND x.agno = a.agno "
                              "AND x.activo_alu = 'SI' JOIN postulantes p ON p.ci_alu = x.ci_alu "
                              "WHERE a.agno = 2026 AND a.ACTIVO_ALU = 'SI' AND " + std::string(kMesFila) + " BETWEEN 3 AND 11 ";
    const std::string porcentaje = "SUM(" + presentes + ") * 100 / SUM(" + faltas + " + " + presentes + ")";
    const auto alumnos = bench::bareRows(
        bare.dbc(), "SELECT 'Basico', CONCAT(x.num_gra, ' ', x.let_cur), x.ci_alu, CONCAT(p.ape_pat_alu, ' ', "
                    "p.ape_mat_alu, ' ', p.nom_alu), SUM(" + faltas + " + " + presentes + "), SUM(" + presentes + "), SUM(" +
                        faltas + "), " + porcentaje + ", IF(EXISTS (SELECT 1 FROM alu_x_cur b WHERE b.ci_alu = x.ci_alu "
                        "AND b.agno = 2025), 'Antiguo', 'Nuevo'), CASE WHEN " + porcentaje + " <= 50 THEN 0 WHEN " +
                        porcentaje + " <= 69 THEN 1 WHEN " + porcentaje + " <= 85 THEN 2 WHEN " + porcentaje +
                        " <= 89 THEN 3 ELSE 4 END AS banda " + filas + "GROUP BY x.ci_alu, x.cod_ens, x.num_gra, x.let_cur "
                        "HAVING SUM(" + faltas + " + " + presentes + ") > 0 ORDER BY banda, x.cod_ens, x.num_gra, "
                        "x.let_cur, 4");
    const auto cursos = bench::bareRows(
        bare.dbc(), "SELECT 'Basico', CONCAT(x.num_gra, ' ', x.let_cur), SUM(" + faltas + " + " + presentes + "), SUM(" +
                        presentes + "), SUM(" + faltas + "), SUM(" + faltas + ") * 100 / SUM(" + faltas + " + " + presentes +
                        "), COUNT(DISTINCT x.ci_alu) " + filas + "GROUP BY x.cod_ens, x.num_gra, x.let_cur ORDER BY 6 DESC");
    static const int colores[] = {0xFF0000, 0xFFA500, 0xFFFF00, 0x90D5FF, 0x90EE90};
    static const char* const bandas[] = {"Crítico", "Riesgo", "Medio", "Adecuado", "Óptimo"};
    libroEnSuSitio(carpeta + QStringLiteral("/a-bare.xlsx"), [&](lxw_workbook* libro, lxw_worksheet* hoja) {
        cabeceraDesnuda(libro, hoja, "Año 2026", 5,
                        {"Nº", "Nivel", "Curso", "C.I.", "Alumno", "Escolares", "Asistidos", "Faltados", "% Asistencia",
                         "Situación", "Alumno"},
                        {{0, 0, 5}, {1, 2, 10}, {4, 4, 40}, {12, 12, 20}});
        lxw_format* relleno[5];
        for (int i = 0; i < 5; ++i)
            relleno[i] = formatoDesnudo(libro, false, 0, -1, false, colores[i]);
        lxw_format* negrita = formatoDesnudo(libro, true, 0, -1, false);
        lxw_format* borde = formatoDesnudo(libro, false, 0, 0, false);
        lxw_format* bordeNegrita = formatoDesnudo(libro, true, 0, 0, false);
        long cuentas[5] = {};
        lxw_row_t f = 3;
        for (const auto& fila : alumnos) {
            const int banda = std::stoi(fila[9]);
            worksheet_write_number(hoja, f, 0, double(f - 2), nullptr);
            for (lxw_col_t c = 1; c <= 4; ++c)
                worksheet_write_string(hoja, f, c, fila[c - 1].c_str(), nullptr);
            for (lxw_col_t c = 5; c <= 8; ++c)
                worksheet_write_number(hoja, f, c, std::stod(fila[c - 1]), nullptr);
            worksheet_write_string(hoja, f, 9, bandas[banda], relleno[banda]);
            worksheet_write_string(hoja, f, 10, fila[8].c_str(), nullptr);
            ++cuentas[banda];
            ++f;
        }
        worksheet_write_string(hoja, 3, 12, "Categoria", negrita);
        const char* leyenda[] = {"<= 50%    --- Crítico", "51% – 69% --- Riesgo", "70% – 85% --- Medio",
                                 "86% – 89% --- Adecuado", ">= 90%    --- Óptimo"};
        for (lxw_row_t i = 0; i < 5; ++i)
            worksheet_write_string(hoja, 4 + i, 12, leyenda[i], nullptr);
        worksheet_write_string(hoja, 10, 12, "Resumen", bordeNegrita);
        worksheet_write_blank(hoja, 10, 13, borde);
        worksheet_write_blank(hoja, 10, 14, borde);
        worksheet_write_string(hoja, 11, 12, "Cantidad Alumnos", bordeNegrita);
        worksheet_write_string(hoja, 11, 13, "%", borde);
        worksheet_write_string(hoja, 11, 14, "Categoria", borde);
        for (lxw_row_t i = 0; i < 5; ++i) {
            worksheet_write_number(hoja, 12 + i, 12, double(cuentas[i]), borde);
            const std::string parte = std::to_string(alumnos.empty() ? 0 : cuentas[i] * 100 / long(alumnos.size())) + " %";
            worksheet_write_string(hoja, 12 + i, 13, parte.c_str(), borde);
            worksheet_write_string(hoja, 12 + i, 14, bandas[i], borde);
        }
        worksheet_write_number(hoja, 17, 12, double(alumnos.size()), borde);
        worksheet_write_blank(hoja, 17, 13, borde);
        worksheet_write_string(hoja, 17, 14, "Total Alumnos", bordeNegrita);
    });
    libroEnSuSitio(carpeta + QStringLiteral("/c-bare.xlsx"), [&](lxw_workbook* libro, lxw_worksheet* hoja) {
        cabeceraDesnuda(libro, hoja, "Año 2026                     Desde 02/03/2026                     Hasta 30/11/2026",
                        3, {"Nº", "Nivel", "Curso", "Escolares", "Asistidos", "Faltados", "Porcentaje", "Total alumnos"},
                        {{0, 0, 5}, {1, 2, 10}, {4, 4, 10}, {7, 7, 14}});
        lxw_format* borde = formatoDesnudo(libro, false, 0, 0, false);
        lxw_row_t f = 3;
        for (const auto& fila : cursos) {
            worksheet_write_number(hoja, f, 0, double(f - 2), borde);
            worksheet_write_string(hoja, f, 1, fila[0].c_str(), borde);
            worksheet_write_string(hoja, f, 2, fila[1].c_str(), borde);
            for (lxw_col_t c = 3; c < 8; ++c)
                worksheet_write_number(hoja, f, c, std::stod(fila[c - 1]), borde);
            ++f;
        }
    });
}

// The lines of the season's report: the builder, then one SELECT with each student's sums of the
// year, average and leave days joined, its lines fetched in blocks. Each student's average is
// grouped once in a derived table, as the sums are (asked by a subquery on each of the student's
// twenty-odd lines, it made the program run at 0.79 of this floor with 150 students).
qint64 informeDesnudo(bench::BareOdbc& bare)
{
    constructorDesnudo(bare);
    const auto lineas = bench::bareBlockRows(
        bare.dbc(),
        "SELECT a.cod_ens, CONCAT(a.num_gra, ' ', a.let_cur), a.ci_alu, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', "
        "p.nom_alu), t.r, t.t, t.r - t.t, t.t * 100 / NULLIF(t.r, 0), pr.promedio, i.fecha, "
        "DAYOFWEEK(i.fecha), IF(l.ci_alu IS NULL, '', 'licencia medica') "
        "FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
        "LEFT JOIN (SELECT ci_alu, ROUND(SUM(nf) / COUNT(*), 1) AS promedio FROM promedios WHERE agno = 2026 "
        "AND cod_asi NOT IN (13, 22) AND nf <> 0 GROUP BY ci_alu) pr ON pr.ci_alu = a.ci_alu "
        "LEFT JOIN (SELECT ci_alu, SUM(ASI_R) AS r, SUM(ASI_T) AS t FROM asistencia WHERE agno = 2026 "
        "AND ACTIVO_ALU = 'SI' GROUP BY ci_alu) t ON t.ci_alu = a.ci_alu "
        "JOIN asistencia_informes i ON i.ci_alu = a.ci_alu AND i.agno = 2026 "
        "LEFT JOIN temp_licencias l ON l.ci_alu = i.ci_alu AND l.fecha = i.fecha "
        "WHERE a.agno = 2026 AND a.activo_alu = 'SI' ORDER BY a.cod_ens, a.num_gra, a.let_cur, 4, i.fecha");
    return static_cast<qint64>(lineas.size());
}

void cargaDesnuda(bench::BareOdbc& bare)
{
    bench::bareRows(bare.dbc(),
                    "SELECT CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu), a.ci_alu, CONCAT(a.num_gra, "
                    "a.let_cur, ' ', ce.cod_des), SUM(s.ASI_R), SUM(s.ASI_T), e.ci_alu IS NOT NULL, e.concepto, "
                    "e.numero_decreto FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                    "JOIN codigos_ensenanza ce ON ce.cod_ens = a.cod_ens "
                    "LEFT JOIN asistencia s ON s.ci_alu = a.ci_alu AND s.agno = a.agno "
                    "LEFT JOIN elimina_asistencia_actas e ON e.ci_alu = a.ci_alu AND e.agno = a.agno "
                    "WHERE a.agno = 2026 AND a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11' AND a.cod_ens = '110' "
                    "AND a.num_gra = 1 AND a.let_cur = 'A' GROUP BY a.ci_alu ORDER BY 1");
}



}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool bien = true;
        double tiempos[4][2] = {};
        const auto sentencias = [&](const std::string& nombre, int cuantas, int meta) {
            bien &= bench::withinAim("statements of " + nombre, cuantas, meta) &&
                    bench::withinAim("the same, fewer than that (the aim is exact)", meta - cuantas, 0);
        };
        for (int tamano = 0; tamano < 2; ++tamano) {
            const int alumnos = kTamanos[tamano];
            test::TestDatabase db;
            platform::Connection& cn = db.connection();
            common::loginState().AnnoActual = QStringLiteral("2026");
            cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) "
                       "VALUES ('110', 'BASICA', '8', 1, 'EB')");
            for (int anno = 2022; anno <= 2026; ++anno)
                siembraInformes(cn, anno, alumnos);
            cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', '2026-03-02', '2026')");
            cn.execute("INSERT INTO fnza_licencias (agno, desde, hasta, ci_alu, motivo, folio) "
                       "SELECT 2026, '2026-04-06', '2026-04-10', ci_alu, 'GRIPE', 1 FROM alu_x_cur WHERE agno = 2026 "
                       "LIMIT 300");
            const std::string donde = ", " + std::to_string(alumnos) + " students";
            std::printf("=== %d students: asistencia %lld month rows, atrasos %lld\n", alumnos,
                        cn.scalar("SELECT COUNT(*) FROM asistencia").toLongLong(),
                        cn.scalar("SELECT COUNT(*) FROM atrasos").toLongLong());
            bench::BareOdbc bare(test::mariadbConnectionString(db.account(), db.name()).toStdString());
            attendance::AjustesInformes ajustes;
            QTemporaryDir carpeta;

            const auto constructor = [&] { attendance::ConstruyeAnno(2026, ajustes, cn); };
            const auto constructorBare = [&] { constructorDesnudo(bare); };
            {
                const double a = bench::secondsOf(constructor), b = bench::secondsOf(constructorBare);
                std::printf("builder before the tables are analysed (once): %.1f ms against %.1f ms by hand, ratio %.2f\n",
                            a * 1e3, b * 1e3, a / b);
            }
            cn.execute("ANALYZE TABLE asistencia, atrasos, alu_x_cur, postulantes, fnza_licencias, asistencia_informes, cfg");

            sentencias("the builder" + donde, bench::sentenciasDe(bench::trazaDe(constructor, {&cn})),
                       kSentenciasConstructor);
            const std::string deConstructor = "Builder of the season" + donde + " / by hand in bare ODBC";
            comparacion.atMost(deConstructor, kMetaConstructor[tamano], {constructor, constructorBare});
            tiempos[0][tamano] = bench::oursSeconds(comparacion, deConstructor, constructor);

            // "Generar" between March and November.
            const attendance::RutasEntre rutas{carpeta.filePath("a.xlsx"), carpeta.filePath("c.xlsx")};
            const auto genera = [&] {
                if (attendance::InformeEntreFechas(QDate(2026, 3, 2), QDate(2026, 11, 30), ajustes, rutas, cn) !=
                    attendance::ResultadoEntre::Hecho)
                    throw std::runtime_error("Generar did not reach its workbooks");
            };
            const int generarSentencias = bench::sentenciasDe(bench::trazaDe(genera, {&cn}));
            sentencias("Generar" + donde, generarSentencias, kSentenciasGenerar);
            const std::string deGenerar = "Generar, March to November" + donde + " / its counts by hand and libxlsxwriter";
            comparacion.atMost(deGenerar, kMetaGenerar[tamano], {genera, [&] { generarDesnudo(bare, carpeta.path()); }});
            tiempos[1][tamano] = bench::oursSeconds(comparacion, deGenerar, genera);

            // "Informe" of the season to its workbook.
            {
                const QString ruta = carpeta.filePath("i.xlsx");
                // The report's gate is the server's current month: the rows of that month are in place.
                const QDate hoy = cn.scalar("SELECT CURDATE()").toDate();
                ajustes.annos = {hoy.year() - 2, hoy.year() - 1, hoy.year()};
                if (hoy.year() != 2026) {
                    siembraInformes(cn, hoy.year(), alumnos);
                    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('PerEscIni', ?, ?)",
                               {QStringLiteral("%1-03-02").arg(hoy.year()), QString::number(hoy.year())});
                }
                const auto informeDelAnno = [&] {
                    if (attendance::InformeInasistencias(hoy.year(), ajustes, ruta, cn) !=
                        attendance::ResultadoAnual::Hecho)
                        throw std::runtime_error("the yearly report stopped at its gate");
                };
                sentencias("Informe" + donde, bench::sentenciasDe(bench::trazaDe(informeDelAnno, {&cn})),
                           kSentenciasInforme);
                const QString desnudo = carpeta.filePath("d.xlsx");
                const std::string deInforme =
                    "Informe of the season to its workbook" + donde + " / by hand in bare ODBC and libxlsxwriter";
                comparacion.atMost(deInforme, kMetaInforme[tamano],
                                   {informeDelAnno, [&] { libroDesnudo(desnudo, informeDesnudo(bare)); }});
                tiempos[2][tamano] = bench::oursSeconds(comparacion, deInforme, informeDelAnno);
                ajustes = attendance::AjustesInformes();
            }

            // The justified absences' course load: one statement whatever the course's size.
            {
                const auto carga = [&] { attendance::AlumnosDeCurso("110", 1, "A", 2026, cn); };
                const int grande = bench::sentenciasDe(bench::trazaDe(carga, {&cn}));
                cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu) VALUES ('9-9', 'SOLO')");
                cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_cam, fec_ing_curso, "
                           "activo_alu) VALUES ('9-9', 2026, '110', 8, 'Z', '1111-11-11', '2026-03-02', 'SI')");
                const int chico = bench::sentenciasDe(
                    bench::trazaDe([&] { attendance::AlumnosDeCurso("110", 8, "Z", 2026, cn); }, {&cn}));
                sentencias("a course's load" + donde, grande, kSentenciasCarga);
                bien &= bench::withinAim("a course's load, statements beyond those of one student", grande - chico, 0);
                const std::string deCarga = "Justified absences, a course's load" + donde + " / its statement by hand";
                comparacion.atMost(deCarga, kMetaCarga[tamano], {carga, [&] { cargaDesnuda(bare); }});
                tiempos[3][tamano] = bench::oursSeconds(comparacion, deCarga, carga);
            }

            // Generar's statements on a register twice as large.
            cn.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, "
                       "agno, ASI_R, ASI_T) SELECT ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, "
                       "agno, ASI_R, ASI_T FROM asistencia WHERE agno = 2026");
            bien &= bench::withinAim("Generar, statements with twice the register rows beyond those with once",
                                     bench::sentenciasDe(bench::trazaDe(genera, {&cn})) - generarSentencias, 0);
        }
        const char* nombres[] = {"builder", "Generar", "Informe", "a course's load"};
        const double aimsCrecimiento[] = {12, 11.7, 12, 5.8};
        for (int i = 0; i < 4; ++i)
            bien &= bench::withinTimeAim(std::string(nombres[i]) + "'s time at the larger campus against the smaller (x10)",
                                         tiempos[i][1] / tiempos[i][0], aimsCrecimiento[i]);
        return comparacion.exitCode() | (bien ? 0 : 1);
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_informes_asistencia: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_informes_asistencia: %s\n", e.what());
    }
    return 2;
}
