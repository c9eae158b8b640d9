// The course and follow-up lists on a seeded campus (20,000 applicants with their guardian and
// application, 1,500 students a year for twenty years with their course places and guardians,
// 3,000 web interests and 15,000 follow-up contacts) and on a tenth of it:
//  - the follow-up load (the connection's two work tables rebuilt, then list 5, the accepted
//    applicants not enrolled) against the same work tables built set-based by hand and one
//    hand-written query fetched in blocks, through bare ODBC: at most 1.3 at both sizes, a fixed
//    number of statements;
//  - a course's list into the grid and its workbook against one hand-written query into a bare Qt
//    model of texts under a table view and a plain libxlsxwriter loop: at most 1.19 and 1.17, one
//    statement.
// With the list's rows read a value at a time and the course's held in an item per cell, both ran
// faster than their hand-written forms on a quiet machine (the load 0.76 on the small campus, the
// course list 0.85 and 0.83); as the floors are now, the load measures 0.85 to 1.18 (median about
// 1.0) at both sizes over four runs on a busy machine, the course list 0.88 to 0.96 (0.91) and 0.88
// to 0.91 (0.90); each aim is about 1.3 times that median, so that a path twice as slow fails.
// Prints the ratios, the statements per load and per list, and both times at both sizes (at most 12
// times for ten times the data). Exits 1 when an aim is missed.

#include "bench_modelo.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "platform/file_writer.h"
#include "platform/ui/grid.h"
#include "students/admissions/crm.h"
#include "support/lista_alerta.h"
#include "support/listas_curso.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QTableView>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using kalmeo::bench::BareOdbc;
using kalmeo::bench::Comparison;
using kalmeo::platform::Connection;

namespace {

constexpr int kPostulantesListas = 20000;  // the large campus; the small one a tenth of it
// The ratios' aims, on the small campus and on the large (see the opening comment).
constexpr double kMetaCarga[2] = {1.3, 1.3};
constexpr double kMetaCurso[2] = {1.19, 1.17};
constexpr double kSentenciasCarga = 7;  // the work tables' six statements and the list's
constexpr double kSentenciasCurso = 1;

QString rutListas(const QString& numero, const char* digito)
{
    return QStringLiteral("CONCAT(LPAD(%1, 8, '0'), '-%2')").arg(numero, QLatin1String(digito));
}

void siembraListas(Connection& c, int postulantes)
{
    const int alumnosAnno = postulantes * 3 / 40;  // 1,500 on the large campus
    const int web = postulantes * 3 / 20;          // 3,000
    const int contactos = web * 5;                 // 15,000
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, des_ens_abrev) VALUES ('110', 'Básica', 1, 'EB') "
              "ON DUPLICATE KEY UPDATE des_ens_abrev = 'EB'");
    c.execute("INSERT IGNORE INTO codigos__geograficos (cod_geo, comuna) SELECT LPAD(seq, 5, '0'), CONCAT('COMUNA ', seq) "
              "FROM seq_1_to_50");
    c.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, cod_ens, num_gra, "
                             "cod_geo, VII_FEC_INS, agno_postulacion, fec_nacalu, dire_alu, fon_alu, email_alu) "
                             "SELECT %1, CONCAT('NOMBRE', seq), CONCAT('PATERNO', MOD(seq, 997)), 'MATERNO', '110', "
                             "MOD(seq, 8) + 1, LPAD(MOD(seq, 50) + 1, 5, '0'), '2018-05-01', '2019', "
                             "'2012-03-05', 'CALLE 1', '022345678', 'a@b.cl' FROM seq_1_to_%2")
                  .arg(rutListas("seq", "5"))
                  .arg(postulantes));
    c.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, "
                             "fon_c_apo, cel_apo, email) SELECT %1, 'APELLIDO', 'SEGUNDO', CONCAT('APO', seq), 'AV 2', "
                             "LPAD(MOD(seq, 50) + 1, 5, '0'), '021111111', '0987654321', 'x@y.cl' FROM seq_1_to_%2")
                  .arg(rutListas("seq", "7"))
                  .arg(postulantes));
    c.execute(QStringLiteral("INSERT INTO apo_x_ins (ci_alu, rut_apo) SELECT %1, %2 FROM seq_1_to_%3")
                  .arg(rutListas("seq", "5"), rutListas("seq", "7"))
                  .arg(postulantes));
    c.execute(QStringLiteral("INSERT INTO postulaciones (ci_alu, anno_pos_alu, viii_res_eval, viii_sit_fin_alu) "
                             "SELECT %1, 2019, MOD(seq, 100), ELT(MOD(seq, 4) + 1, 'A', 'R', 'P', NULL) FROM seq_1_to_%2")
                  .arg(rutListas("seq", "5"))
                  .arg(postulantes));
    // Twenty years of students drawn from the applicants, in courses of about forty.
    const QString alumno = rutListas(QStringLiteral("MOD(seq - 1, %1) + 1").arg(postulantes), "5");
    const QString anno = QStringLiteral("1999 + (seq - 1) DIV %1").arg(alumnosAnno);
    c.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, "
                             "confirmado) SELECT %1, %2, seq, '110', MOD(seq, 8) + 1, 'SI', '2018-01-10', 'SI' "
                             "FROM seq_1_to_%3")
                  .arg(alumno, anno)
                  .arg(alumnosAnno * 20));
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso) "
              "SELECT ci_alu, anno_mat, cod_ens, num_gra, CHAR(65 + MOD(num_mat DIV 8, 5)), 'SI', fec_mat, fec_mat "
              "FROM matriculas");
    c.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT m.ci_alu, a.rut_apo, m.anno_mat "
                             "FROM matriculas m JOIN apo_x_ins a ON a.ci_alu = m.ci_alu"));
    const QString webRut = rutListas(QStringLiteral("seq + %1").arg(postulantes - web / 2), "5");
    c.execute(QStringLiteral("INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, "
                             "nombres_apo, ape_pat_apo, ape_mat_apo, rut_apo, telefono, fecha, anio, oficina, eliminado) "
                             "SELECT seq, %1, 'NOMBRE', 'P', 'M', 'APO', 'P', 'M', '9-9', '0221', "
                             "CONCAT(LPAD(MOD(seq, 28) + 1, 2, '0'), '/', LPAD(MOD(seq, 12) + 1, 2, '0'), '/2018'), "
                             "2019, MOD(seq, 4) + 1, 'NO' FROM seq_1_to_%2")
                  .arg(webRut)
                  .arg(web));
    c.execute(QStringLiteral("INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, renuncia) "
                             "SELECT %1, 'CONTACTO', 'ana', CONCAT(LPAD(MOD(seq, 28) + 1, 2, '0'), '/', "
                             "LPAD(MOD(seq, 12) + 1, 2, '0'), '/', 2016 + MOD(seq, 3)), '10:00', MOD(seq, 2) "
                             "FROM seq_1_to_%2")
                  .arg(rutListas(QStringLiteral("MOD(seq - 1, %1) + 1 + %2").arg(web).arg(postulantes - web / 2), "5"))
                  .arg(contactos));
    c.execute("ANALYZE TABLE postulantes, apoderados, apo_x_ins, postulaciones, matriculas, alu_x_cur, apo_x_alu, "
              "postulante_web, postulante_web_seguimiento");
}

// By hand: the follow-ups of the campaign with sortable dates, the latest date of each family and
// its contacts, then the accepted applicants not enrolled, fetched in blocks as the program's record
// set fetches them (read a value at a time, they made the program run at 0.76 of this floor on the
// campus of 2,000 applicants of a quiet machine).
void cargaAMano(SQLHDBC dbc)
{
    using kalmeo::bench::bareRows;
    bareRows(dbc, "DROP TEMPORARY TABLE IF EXISTS s2, smax, s1");
    bareRows(dbc, "CREATE TEMPORARY TABLE s1 (INDEX (rut_pos, fecha_hora)) SELECT rut_pos, comentario, usuario, "
                  "CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2), ' ', hora) AS fecha_hora, "
                  "hora, renuncia FROM postulante_web_seguimiento WHERE SUBSTR(fecha, 7, 4) >= '2018'");
    bareRows(dbc, "CREATE TEMPORARY TABLE smax (PRIMARY KEY (rut_pos)) SELECT rut_pos, MAX(fecha_hora) AS fecha_hora "
                  "FROM s1 GROUP BY rut_pos");
    bareRows(dbc, "CREATE TEMPORARY TABLE s2 (INDEX (rut_pos, renuncia)) SELECT t.* FROM s1 t "
                  "JOIN smax m ON m.rut_pos = t.rut_pos AND m.fecha_hora = t.fecha_hora");
    kalmeo::bench::bareBlockRows(dbc, "SELECT p.ci_alu, CONCAT(p.nom_alu, ' ', p.ape_pat_alu, ' ', p.ape_mat_alu), "
                  "CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo), x.rut_apo, a.fon_c_apo, a.cel_apo, a.email, "
                  "CONCAT(p.num_gra, ' ', c.des_ens_abrev), p.VII_FEC_INS, p.agno_postulacion "
                  "FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo "
                  "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                  "WHERE EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= 2019 "
                  "AND q.viii_sit_fin_alu >= 'A') "
                  "AND NOT EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat IN (2018, 2019)) "
                  "AND p.VII_FEC_INS >= '2018-04-27' "
                  "AND NOT EXISTS (SELECT 1 FROM s2 WHERE s2.rut_pos = p.ci_alu AND s2.renuncia = 0) "
                  "AND NOT EXISTS (SELECT 1 FROM form_renuncias r WHERE r.ci_alumno = p.ci_alu) ORDER BY p.ci_alu");
}

const char* const kCursoAMano =
    "SELECT CONCAT(x.num_gra, ' ', x.let_cur, ' Basico'), x.ci_alu, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', "
    "p.nom_alu) AS alumno, DATE_FORMAT(p.fec_nacalu, '%Y-%M-%d'), p.dire_alu, ga.comuna, p.fon_alu, p.email_alu, "
    "aa.rut_apo, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo), a.dir_apo, gp.comuna, a.fon_c_apo, a.cel_apo, "
    "a.empresa_fon, a.telefono_adicional_1, a.telefono_adicional_2, a.email FROM alu_x_cur x "
    "JOIN postulantes p ON p.ci_alu = x.ci_alu JOIN apo_x_alu aa ON aa.ci_alu = x.ci_alu AND aa.agno = x.agno "
    "JOIN apoderados a ON a.rut_apo = aa.rut_apo LEFT JOIN codigos__geograficos ga ON ga.cod_geo = p.cod_geo "
    "LEFT JOIN codigos__geograficos gp ON gp.cod_geo = a.comuna_apo "
    "WHERE x.agno = 2018 AND x.cod_ens = '110' AND x.num_gra = 3 AND x.let_cur = 'A' AND x.activo_alu = 'SI' "
    "ORDER BY alumno";

// The rows shown in a bare Qt model of their texts under a table view (the window's grid), then the
// workbook written to a scratch file and put in place with the same checked, atomic write the
// program's workbooks get. A course's few dozen rows are read a value at a time: blocks of 256 rows
// of these eighteen wide columns cost more to set up than they save. (With an item per cell the
// program ran at 0.83 of this floor on a quiet machine.)
void cursoAMano(SQLHDBC dbc, QTableView& vista, const QString& ruta)
{
    const QString borrador = ruta + QStringLiteral(".borrador");
    const auto filas = kalmeo::bench::bareRows(dbc, kCursoAMano);
    std::vector<kalmeo::bench::ModeloTextos::Fila> textos(filas.size());
    for (size_t r = 0; r < filas.size(); ++r) {
        textos[r].textos.reserve(filas[r].size());
        for (const std::string& celda : filas[r])
            textos[r].textos.push_back(QString::fromStdString(celda));
    }
    kalmeo::bench::ModeloTextos modelo;
    modelo.pon(std::move(textos), 18);
    vista.setModel(&modelo);
    const QFontMetrics medida(vista.font());
    for (int c = 0; c < 18; ++c)
        vista.setColumnWidth(c, medida.horizontalAdvance(QStringLiteral("COLUMNA DE LA LISTA")));
    lxw_workbook* libro = workbook_new(QFile::encodeName(borrador).constData());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* titulo = workbook_add_format(libro);
    format_set_bold(titulo);
    format_set_font_size(titulo, 12);
    for (int c = 0; c < 18; ++c)
        worksheet_write_string(hoja, 0, lxw_col_t(c), "COLUMNA", titulo);
    for (size_t r = 0; r < filas.size(); ++r)
        for (size_t c = 0; c < filas[r].size(); ++c)
            worksheet_write_string(hoja, lxw_row_t(r + 1), lxw_col_t(c), filas[r][c].c_str(), nullptr);
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw std::runtime_error("bare libxlsxwriter write failed");
    QFile hecho(borrador);
    if (!hecho.open(QIODevice::ReadOnly))
        throw std::runtime_error("the bare workbook cannot be read back");
    kalmeo::platform::writeFileAtomically(ruta, hecho.readAll());
    vista.setModel(nullptr);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    const std::string tamanos[2] = {"2,000 applicants", "20,000 applicants"};
    kalmeo::bench::AtSize cargaEn[2], cursoEn[2];
    QTemporaryDir carpeta;
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        kalmeo::test::TestDatabase campus{QStringList{}};
        Connection& c = campus.connection();
        siembraListas(c, t == 0 ? kPostulantesListas / 10 : kPostulantesListas);
        BareOdbc bare(kalmeo::test::mariadbConnectionString(campus.account(), campus.name()).toStdString());
        const std::string en = ", " + tamanos[t];

        const kalmeo::students::CampanaCrm campana;
        qint64 filasCarga = 0;
        const auto carga = [&] {
            const auto lista = kalmeo::support::CargaListaAlerta(5, campana, QStringLiteral("QRB001"), QDate(2018, 10, 15), c);
            filasCarga = lista ? lista->recordCount() : -1;
        };
        const std::string comparacionCarga = "Follow-up load, list 5 / the work tables by hand and one query bare" + en;
        compare.atMost(comparacionCarga, kMetaCarga[t], {carga, [&] { cargaAMano(bare.dbc()); }});
        cargaEn[t] = {double(kalmeo::bench::statementsOf(carga)),
                      kalmeo::bench::oursSeconds(compare, comparacionCarga, carga)};
        std::printf("Follow-up load%s: %lld applicants listed\n", en.c_str(), static_cast<long long>(filasCarga));
        if (filasCarga < 10) {
            std::printf("FAIL: list 5 came out too short\n");
            ok = false;
        }

        kalmeo::platform::FlexGrid grilla;
        QTableView vistaDesnuda;
        const QString ruta = carpeta.filePath(QStringLiteral("curso%1.xlsx").arg(t));
        const QString rutaDesnuda = carpeta.filePath(QStringLiteral("desnudo%1.xlsx").arg(t));
        const kalmeo::support::CursoLista curso{2018, QStringLiteral("110"), 3, QStringLiteral("A")};
        const auto lista = [&] {
            const kalmeo::platform::RecordSet filas = kalmeo::support::AlumnosPorCurso(curso, c);
            kalmeo::common::LlenaGrillaRecordset(grilla, filas);
            kalmeo::common::FormatoExportacion formato;
            formato.columnasTexto = kalmeo::support::ColumnasTextoLista(filas);
            formato.nuloComoTexto = true;
            formato.bordeRojoCabecera = 17;
            kalmeo::common::ExportaGrillaConsulta(grilla, ruta, formato);
        };
        const std::string comparacionCurso =
            "Course list to grid and workbook / one query and a plain libxlsxwriter loop" + en;
        compare.atMost(comparacionCurso, kMetaCurso[t],
                       {lista, [&] { cursoAMano(bare.dbc(), vistaDesnuda, rutaDesnuda); }});
        cursoEn[t] = {double(kalmeo::bench::statementsOf(lista)),
                      kalmeo::bench::oursSeconds(compare, comparacionCurso, lista)};
        std::printf("Course list%s: %d students and guardians\n", en.c_str(), grilla.rows() - 1);
        if (grilla.rows() < 3) {
            std::printf("FAIL: the course came out empty\n");
            ok = false;
        }
    }
    // Each growth held at 1.3 times its worse quiet figure.
    ok &= kalmeo::bench::holdsAtBothSizes("Follow-up load", "load", tamanos, cargaEn, kSentenciasCarga, 9.4);
    ok &= kalmeo::bench::holdsAtBothSizes("Course list", "list", tamanos, cursoEn, kSentenciasCurso, 2.0);
    return compare.exitCode() | (ok ? 0 : 1);
}
