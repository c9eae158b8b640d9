// The RUN correction and the course query on seeded campuses, each against the least work written by
// hand through bare ODBC, timed in interleaved rounds:
//   a student's RUN corrected (the student's row locked, both RUNs looked up over every listed table,
//   a rewrite a table, both audit rows, in one transaction) on a campus of 150 students and on one of
//   1,500 (three years of `notas` at 100 rows a student and year, attendance, fee details and
//   receipts) / the same by hand: the lock, one SELECT of both look-ups, an update a table and one
//   INSERT of both audit rows in one transaction. The floor leaves out nothing the correction needs:
//   the lock, the checks and the audit rows are its guarantees. Aim: at most 1.41 on the campus of
//   150 students and 1.44 on the one of 1,500 (about 1.3 times their figures, 1.06 to 1.15 and 1.1).
//   the same correction on the campus of 1,500 / on the one of 150, aim at most 1.2: its cost follows
//   the student's rows, not the tables' size
//   the course query's "Ver" of a 5-student and of a 50-student course (the reads and the scratch
//   file `pro_x_cur` written) / the teachers, the header and the students read by hand in one SELECT
//   each and the same rows written in one bare SQLite transaction, aim at most 1.5
// Also prints each path's statements at both sizes (aim: the same fixed number a correction or a
// "Ver") and how its time grows for 10x the data (aim: 1.5x each, the medians of seven runs of each
// size taken in turns, 1.1 so measured); the large campus's statistics are
// refreshed before anything is measured, after a correction and a "Ver" timed once as the seeding
// left them. The course query's own statements replayed bare are printed as the layer's overhead,
// without an aim.

#include "academic/courses/consulta_cursos.h"
#include "academic/courses/correccion_run.h"
#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"
#include "common/base_temporal.h"
#include "common/login_state.h"
#include "platform/scratch_db.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kTamanosCampus[] = {150, 1500};  // students of the two campuses
constexpr int kNotasPorAlumnoAnno = 100;  // 150,000 a year
constexpr int kDetallesPorAlumnoAnno = 20;  // 30,000 a year
constexpr int kBoletasAlumnoAnno = 13;  // 20,000 a year on 1,500 students
constexpr int kAnnoCampus = 2026;

// The listed tables no migration makes (other programs' tables of a campus): a RUN column, keyed.
// The legacy payments (pagos) and receipt lines (bol_apo_x_alu) come by migration.
const char* const kTablasAjenas[] = {"obserbaciones", "aux_men_apo_x_alu", "cuotas_x_alu", "devoluciones",
                                     "aux_pagos",     "aux_let_emi",       "hist_apo_alu", "acta_nom_lic"};

QString runSembrado(int alumno)
{
    return QStringLiteral("%1-0").arg(10000000 + alumno);
}

// A campus of `alumnos` students, every one with its rows in the big tables and a row in each table
// of the list.
void siembraCampus(platform::Connection& cn, int alumnos)
{
    const QString todos = QStringLiteral("seq_0_to_%1").arg(alumnos - 1);
    const QString ci = QStringLiteral("CONCAT(10000000 + s.seq, '-0')");
    for (const char* t : kTablasAjenas) {
        const QString campo = QString(t).startsWith("hist_") || QString(t).startsWith("acta_") ? "Run_alu" : "Ci_alu";
        cn.execute(QStringLiteral("CREATE TABLE %1 (id INT AUTO_INCREMENT PRIMARY KEY, %2 VARCHAR(15) NOT NULL, "
                                  "KEY %1_run (%2))")
                       .arg(t, campo));
        cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s").arg(t, campo, ci, todos));
    }
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                              "SELECT %1, CONCAT('APELLIDO', s.seq), 'MATERNO', 'NOMBRE' FROM %2 s")
                   .arg(ci, todos));
    for (int anno = kAnnoCampus - 2; anno <= kAnnoCampus; ++anno) {
        const QString a = QString::number(anno);
        cn.execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                  "SELECT %1, %2, '110', 1 + s.seq MOD 8, CHAR(65 + (s.seq DIV 8) MOD 4), 'SI' FROM %3 s")
                       .arg(ci, a, todos));
        cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, "
                                  "confirmado, fec_mat, fec_retiro) SELECT %1, %2, s.seq + 1, '110', 1 + s.seq MOD 8, "
                                  "'SI', 'SI', '%3-12-01', '1111-11-11' FROM %4 s")
                       .arg(ci, a, QString::number(anno - 1), todos));
        cn.execute(QStringLiteral("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, "
                                  "cod_eva, agno, nota) SELECT CONCAT(10000000 + s.seq DIV %1, '-0'), '110', 1, 'A', '01', "
                                  "1 + s.seq MOD 10, 1 + (s.seq DIV 10) MOD 2, (s.seq DIV 20) MOD 5, %2, 55 "
                                  "FROM seq_0_to_%3 s")
                       .arg(kNotasPorAlumnoAnno)
                       .arg(a)
                       .arg(alumnos * kNotasPorAlumnoAnno - 1));
        cn.execute(QStringLiteral("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, let_cur, MES_ASIS, agno, ASI_R, ASI_T) "
                                  "SELECT CONCAT(10000000 + s.seq DIV 10, '-0'), '110', 1, 'A', "
                                  "ELT(1 + s.seq MOD 10, 'MAR', 'ABR', 'MAY', 'JUN', 'JUL', 'AGO', 'SEP', 'OCT', 'NOV', "
                                  "'DIC'), %1, 18, 20 FROM seq_0_to_%2 s")
                       .arg(a)
                       .arg(alumnos * 10 - 1));
        cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno) "
                                  "SELECT CONCAT(10000000 + s.seq DIV %1, '-0'), 'QRB001', IF(s.seq MOD 2, 'esco', 'mat'), "
                                  "1 + (s.seq DIV 2) MOD 10, %2 FROM seq_0_to_%3 s")
                       .arg(kDetallesPorAlumnoAnno)
                       .arg(a)
                       .arg(alumnos * kDetallesPorAlumnoAnno - 1));
        const int boletas = kBoletasAlumnoAnno * alumnos;
        cn.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_alu, fecha_blta) "
                                  "SELECT %1 + s.seq, 'QRB001', CONCAT(10000000 + s.seq MOD %2, '-0'), '%3-04-01' "
                                  "FROM seq_0_to_%4 s")
                       .arg((anno - kAnnoCampus + 2) * boletas + 1)
                       .arg(alumnos)
                       .arg(a)
                       .arg(boletas - 1));
    }
}

// One student's RUN, corrected back and forth between two values, one correction a run.
class Vaiven {
public:
    explicit Vaiven(const QString& rut) : actual_(rut), otro_(QStringLiteral("09999999-9")) {}
    const QString& actual() const { return actual_; }
    const QString& otro() const { return otro_; }
    void cambia() { std::swap(actual_, otro_); }

private:
    QString actual_, otro_;
};

void corrige(Vaiven& v, const TablasRun& tablas, platform::Connection& cn)
{
    if (CorrigeRunAlumno(v.actual(), v.otro(), tablas, cn).estado != ResultadoCorreccionRun::Estado::Corregido)
        throw std::runtime_error("the correction refused");
    v.cambia();
}

// The floor: the student's row locked, both RUNs looked up over every table in one SELECT, each
// table's update sent as text with its two values bound, and both audit rows in one INSERT, in one
// transaction.
void corrigeDesnudo(Vaiven& v, const TablasRun& tablas, bench::BareOdbc& bare)
{
    SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &st), "stmt");
    bench::executeBound(st, "SELECT ci_alu FROM postulantes WHERE ci_alu = ? FOR UPDATE", {v.actual()});
    QStringList actual, nuevo;
    QVariantList valores, valoresNuevo;
    for (const TablaRun& t : tablas.presentes) {
        actual << QStringLiteral("EXISTS (SELECT 1 FROM `%1` WHERE `%2` = ?)").arg(t.tabla, t.campo);
        valores << v.actual();
        valoresNuevo << v.otro();
    }
    bench::executeBound(st,
                        (QStringLiteral("SELECT ") + actual.join(QStringLiteral(" OR ")) + QStringLiteral(", ") +
                         actual.join(QStringLiteral(" OR ")))
                            .toUtf8(),
                        valores + valoresNuevo);
    for (const TablaRun& t : tablas.presentes)
        bench::executeBound(st, QStringLiteral("UPDATE `%1` SET `%2` = ? WHERE `%2` = ?").arg(t.tabla, t.campo).toUtf8(),
                            {v.otro(), v.actual()});
    bench::executeBound(st,
                        "INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                        "accion_realizada) VALUES ('SECRE', '', '', '', CURDATE(), CURTIME(), ?, ?), ('SECRE', '', '', '', "
                        "CURDATE(), CURTIME(), ?, ?)",
                        {v.actual(), QStringLiteral("El alumno a cambiado rut de ") + v.actual() + QStringLiteral(" a ") + v.otro(),
                         v.otro(), QStringLiteral("El alumno tenía anteriormente el rut ") + v.actual()});
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, bare.dbc(), SQL_COMMIT), "commit");
    SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    v.cambia();
}

// A 3º A of `alumnos` students with twelve subjects taught, for the course query.
void siembraCursoConsulta(platform::Connection& cn, const QString& letra, int alumnos, int primero)
{
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof, num_sal, cod_jor) VALUES (?, '110', 3, ?, "
               "'12345678-5', '12', 'M')",
               {kAnnoCampus, letra});
    std::vector<platform::Params> asignaciones, postulantes, matriculas, clases;
    for (int a = 1; a <= 12; ++a)
        asignaciones.push_back({QStringLiteral("01"), a, QStringLiteral("12345678-5"), QStringLiteral("110"), 3, letra,
                                kAnnoCampus});
    for (int i = 0; i < alumnos; ++i) {
        const QString ci = QStringLiteral("%1-0").arg(20000000 + primero + i);
        postulantes.push_back({ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE")});
        matriculas.push_back({ci, kAnnoCampus, QString::number(90000 + primero + i), QStringLiteral("110"), 3, QStringLiteral("SI"),
                              QStringLiteral("SI"), QStringLiteral("2025-12-01"), QStringLiteral("1111-11-11")});
        clases.push_back({ci, kAnnoCampus, QStringLiteral("110"), 3, letra, QStringLiteral("SI"),
                          QStringLiteral("2026-03-01")});
    }
    cn.insertRows("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno)", asignaciones);
    cn.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
    cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                  "fec_retiro)",
                  matriculas);
    cn.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_ing_curso)", clases);
}

void siembraConsulta(platform::Connection& cn)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, "
               "'EB') ON DUPLICATE KEY UPDATE des_ens = des_ens");
    cn.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('M', 'MAÑANA')");
    cn.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('01', 'LENGUAJE')");
    std::vector<platform::Params> subsectores;
    for (int a = 1; a <= 12; ++a)
        subsectores.push_back({QStringLiteral("110"), 3, QStringLiteral("01"), a, QStringLiteral("ASIGNATURA %1").arg(a), a});
    cn.insertRows("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi)", subsectores);
    cn.execute("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES ('12345678-5', 'FERREIRA', "
               "'LAGOS', 'ANA')");
    siembraCursoConsulta(cn, QStringLiteral("X"), 50, 0);
    siembraCursoConsulta(cn, QStringLiteral("Y"), 5, 100);
}

common::CursoSelector cursoConsulta(const QString& letra)
{
    common::CursoSelector c;
    c.agno = kAnnoCampus;
    c.codEns = QStringLiteral("110");
    c.numGra = 3;
    c.letra = letra;
    c.agnoTexto = QStringLiteral(" 2026");
    c.desEns = QStringLiteral("ENSEÑANZA BÁSICA");
    return c;
}

// What the window's "Ver" does beneath its grids: the teachers, the header and the active students
// read, and the scratch file written afresh with both tables.
void verCurso(const common::CursoSelector& c, platform::Connection& cn)
{
    const platform::RecordSet profesores = ProfesoresDelCurso(c, cn);
    LeeEncabezadoAlumnos(c, cn);
    const platform::RecordSet alumnos = AlumnosDelCurso(c, false, cn);
    common::CreaBaseConTablas(RutaProXCur(), {TablaReporteCurso(profesores), TablaAlumnosCurso(alumnos, false)});
}

// The floor's reads of a "Ver": the course's teachers, its header and its active students, one SELECT
// each, every cell read.
void leeCursoDesnudo(const common::CursoSelector& c, SQLHDBC bare)
{
    const auto curso = [&c](const std::string& t) {
        return t + "cod_ens = '" + c.codEns.toStdString() + "' AND " + t + "num_gra = " + std::to_string(c.numGra) + " AND " +
               t + "let_cur = '" + c.letra.toStdString() + "' AND " + t + "agno = " + std::to_string(c.agno);
    };
    bench::bareRows(bare, "SELECT x.agno, x.num_gra, x.let_cur, e.cod_des, j.rut_prof, j.noms_prof, j.ape1_prof, j.ape2_prof, "
                          "x.cod_sec, s.nom_sec, x.cod_asi, u.nom_asi, x.rut_prof, p.noms_prof, p.ape1_prof, p.ape2_prof "
                          "FROM asi_x_cur_prof x JOIN cursos c USING (cod_ens, num_gra, let_cur, agno) JOIN sectores s ON "
                          "s.cod_sec = x.cod_sec JOIN subsectores u ON u.cod_sec = x.cod_sec AND u.cod_asi = x.cod_asi AND "
                          "u.cod_ens = x.cod_ens AND u.num_gra = x.num_gra JOIN profesores p ON p.rut_prof = x.rut_prof "
                          "JOIN codigos_ensenanza e ON e.cod_ens = x.cod_ens LEFT JOIN profesores j ON j.rut_prof = "
                          "c.rut_prof WHERE " + curso("x.") + " ORDER BY x.cod_sec, x.cod_asi");
    bench::bareRows(bare, "SELECT j.des_jor, c.num_sal, p.noms_prof, p.ape1_prof, p.ape2_prof FROM cursos c LEFT JOIN "
                          "jornadas j ON j.cod_jor = c.cod_jor LEFT JOIN profesores p ON p.rut_prof = c.rut_prof WHERE " +
                              curso("c."));
    bench::bareRows(bare, "SELECT a.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, m.fec_mat, a.fec_ing_curso FROM "
                          "alu_x_cur a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = a.agno AND m.num_gra = "
                          "a.num_gra AND m.cod_ens = a.cod_ens LEFT JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE " +
                              curso("a.") + " AND a.activo_alu = 'SI' AND m.activo_alu = 'SI' AND m.confirmado = 'SI' AND "
                                      "m.fec_retiro = '1111-11-11' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu");
}

// The baseline's file: the same two tables with the same rows, made in one bare SQLite transaction.
void escribeDesnudo(const QString& ruta, const std::vector<common::TablaTemporal>& tablas)
{
    const QByteArray archivo = QFile::encodeName(platform::resolveLocalPath(ruta));
    QFile::remove(QString::fromLocal8Bit(archivo));
    sqlite3* db = nullptr;
    if (sqlite3_open(archivo.constData(), &db) != SQLITE_OK)
        throw std::runtime_error("bare SQLite open failed");
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const common::TablaTemporal& t : tablas) {
        sqlite3_exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nombre, t.columnas.join(", ")).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
        QStringList marcas;
        for (qsizetype i = 0; i < t.columnas.size(); ++i)
            marcas << QStringLiteral("?");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t.nombre, marcas.join(", ")).toUtf8().constData(),
                           -1, &st, nullptr);
        for (const QVariantList& fila : t.filas) {
            for (int i = 0; i < fila.size(); ++i) {
                if (fila[i].isNull())
                    sqlite3_bind_null(st, i + 1);
                else
                    sqlite3_bind_text(st, i + 1, fila[i].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("bare SQLite commit failed");
    sqlite3_close(db);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/correccion-bench-XXXXXX"));
        QDir(carpeta.path()).mkpath(QStringLiteral("rpt"));
        common::loginState().UsuarioActual = QStringLiteral("SECRE");
        common::loginState().AnnoActual = QString::number(kAnnoCampus);
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');

        test::TestDatabase chico;
        test::TestDatabase campus;
        std::printf("Seeding a campus of %d students and one of %d...\n", kTamanosCampus[0], kTamanosCampus[1]);
        std::fflush(stdout);
        siembraCampus(chico.connection(), kTamanosCampus[0]);
        siembraCampus(campus.connection(), kTamanosCampus[1]);
        siembraConsulta(campus.connection());
        auto cnChico = chico.openAnother();
        auto cn = campus.openAnother();
        const std::string cadena = test::mariadbConnectionString(campus.account(), campus.name()).toStdString();
        bench::BareOdbc bareChico(test::mariadbConnectionString(chico.account(), chico.name()).toStdString());
        bench::BareOdbc bare(cadena);

        const TablasRun tablasChico = TablasPresentes(*cnChico);
        const TablasRun tablas = TablasPresentes(*cn);
        if (!tablas.faltantes.isEmpty() || !tablasChico.faltantes.isEmpty())
            throw std::runtime_error("a listed table is missing");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;

        // A student in the middle of the list on each campus.
        Vaiven alumnoChico(runSembrado(70));
        Vaiven alumno(runSembrado(700));
        const common::CursoSelector cursos[2] = {cursoConsulta(QStringLiteral("Y")), cursoConsulta(QStringLiteral("X"))};
        const auto ver = [&](int t) { verCurso(cursos[t], *cn); };
        // The rows the scratch file gets, made once: the floor writes them as they are.
        std::vector<common::TablaTemporal> escritas[2];
        for (int t = 0; t < 2; ++t)
            escritas[t] = {TablaReporteCurso(ProfesoresDelCurso(cursos[t], *cn)),
                           TablaAlumnosCurso(AlumnosDelCurso(cursos[t], false, *cn), false)};
        if (escritas[1][1].filas.size() != 50)
            throw std::runtime_error("the 50-student course lists another number of students");
        const auto verDesnudo = [&](int t) {
            leeCursoDesnudo(cursos[t], bare.dbc());
            escribeDesnudo(RutaProXCur(), escritas[t]);
        };
        bench::onceWithoutAnalyze("RUN correction, 1,500 students", [&] { corrige(alumno, tablas, *cn); },
                                  [&] { corrigeDesnudo(alumno, tablas, bare); });
        bench::onceWithoutAnalyze("Course query \"Ver\" of 50 students", [&] { ver(1); }, [&] { verDesnudo(1); });
        for (platform::Connection* c : {cnChico.get(), cn.get()})
            c->execute("ANALYZE TABLE notas, asistencia, fnza_detalle_mensualidad, fnza_boletas, alu_x_cur, matriculas, "
                       "postulantes, asi_x_cur_prof, cursos");

        bench::AtSize correccion[2], consulta[2];
        Vaiven* alumnos[2] = {&alumnoChico, &alumno};
        const TablasRun* tablasDe[2] = {&tablasChico, &tablas};
        platform::Connection* conexiones[2] = {cnChico.get(), cn.get()};
        bench::BareOdbc* bares[2] = {&bareChico, &bare};
        for (int t = 0; t < 2; ++t) {
            const auto nuestro = [&, t] { corrige(*alumnos[t], *tablasDe[t], *conexiones[t]); };
            correccion[t].statementsPerUnit = double(bench::statementsOf(nuestro));
            comparacion.atMost("RUN correction of a student over the " + std::to_string(tablasDe[t]->presentes.size()) +
                                   " tables, " + std::to_string(kTamanosCampus[t]) +
                                   " students / the same by hand in one transaction",
                               t == 0 ? 1.41 : 1.44,
                               {nuestro, [&, t] { corrigeDesnudo(*alumnos[t], *tablasDe[t], *bares[t]); }});
        }
        comparacion.atMost("RUN correction on a campus of ten times the rows / on the campus of 150 students", 1.2,
                           {[&] { corrige(alumno, tablas, *cn); }, [&] { corrige(alumnoChico, tablasChico, *cnChico); }});

        const int alumnosCurso[2] = {5, 50};
        for (int t = 0; t < 2; ++t) {
            consulta[t].statementsPerUnit = double(bench::statementsOf([&] { ver(t); }));
            const std::string nombre = "Course query \"Ver\" of a " + std::to_string(alumnosCurso[t]) + "-student course";
            comparacion.atMost(nombre + " / its reads by hand in bare ODBC and one bare SQLite transaction", 1.5,
                               {[&] { ver(t); }, [&] { verDesnudo(t); }});
            bench::Repeticion repeticion(bench::trazaDe([&] { ver(t); }, {cn.get()}), {}, {{cn.get(), cadena}});
            comparacion.shown(nombre + ", layer overhead: / its own statements replayed bare and the same SQLite file",
                              {[&] { ver(t); }, [&] {
                                   repeticion.ejecuta();
                                   escribeDesnudo(RutaProXCur(), escritas[t]);
                               }});
        }
        // Each size's time the median of seven runs taken in turns with the other's: timed size after
        // size, the correction's growth read 1.0 in one quiet run and 1.4 in another (1.1 in turns).
        const bench::Growth deCorreccion =
            bench::growthInTurns(bench::Sized{[&] { corrige(alumnoChico, tablasChico, *cnChico); }},
                                 bench::Sized{[&] { corrige(alumno, tablas, *cn); }}, 7);
        const bench::Growth deConsulta = bench::growthInTurns(bench::Sized{[&] { ver(0); }}, bench::Sized{[&] { ver(1); }}, 7);
        correccion[0].seconds = deCorreccion.small;
        correccion[1].seconds = deCorreccion.large;
        consulta[0].seconds = deConsulta.small;
        consulta[1].seconds = deConsulta.large;
        const std::string campus2[2] = {"150 students", "1,500 students"};
        const std::string cursos2[2] = {"5 students", "50 students"};
        // The lock, two look-ups, a rewrite a table and two audit rows.
        ok &= bench::holdsAtBothSizes("RUN correction", "correction", campus2, correccion,
                                      double(1 + 2 + tablas.presentes.size() + 2), 1.5);
        // The teachers, the header and the students.
        ok &= bench::holdsAtBothSizes("Course query \"Ver\"", "\"Ver\"", cursos2, consulta, 3, 1.5);
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_correccion_run: %s\n", e.what());
        return 2;
    }
}
