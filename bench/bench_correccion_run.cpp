// The RUN correction and the course query on a seeded campus (1,500 students; three years of
// `notas` at 150,000 rows a year, attendance, 30,000 fee details and 20,000 receipts a year), each
// case against a bare baseline of the same effect, timed in interleaved rounds:
//   a student's RUN corrected (locks, both checks, 31 rewrites, both audit rows) / the 31 updates
//   sent bare over ODBC in one transaction, aim at most 1.5
//   the same correction on a campus of three times the rows / on the campus above, aim at most 1.2:
//   its cost follows the student's rows, not the tables' size
//   the course query's "Ver" of a 45-student course (the reads and the scratch file `pro_x_cur`
//   written) / the same statements replayed bare and the same rows written in one bare SQLite
//   transaction, aim at most 1.5
// Also prints the statements a "Ver" sends for 45 students and for 5: the same number.

#include "academic/courses/consulta_cursos.h"
#include "academic/courses/correccion_run.h"
#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/base_temporal.h"
#include "common/login_state.h"
#include "platform/scratch_db.h"
#include "support/test_database.h"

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

constexpr int kAlumnosCampus = 1500;
constexpr int kNotasPorAlumnoAnno = 100;  // 150,000 a year
constexpr int kDetallesPorAlumnoAnno = 20;  // 30,000 a year
constexpr int kBoletasAnno = 20000;
constexpr int kAnnoCampus = 2026;

// The listed tables no migration makes (other programs' tables of a campus): a RUN column, keyed.
const char* const kTablasAjenas[] = {"obserbaciones", "aux_men_apo_x_alu", "bol_apo_x_alu", "cuotas_x_alu",
                                     "devoluciones",  "pagos",             "aux_pagos",     "aux_let_emi",
                                     "hist_apo_alu",  "acta_nom_lic"};

QString runSembrado(int alumno)
{
    return QStringLiteral("%1-0").arg(10000000 + alumno);
}

// `factor` campuses' worth of students (1,500 each), every one with its rows in the big tables and
// a row in each table of the list.
void siembraCampus(platform::Connection& cn, int factor)
{
    const int alumnos = kAlumnosCampus * factor;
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
        const int boletas = kBoletasAnno * factor;
        cn.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, run_alu, fecha_blta) "
                                  "SELECT %1 + s.seq, 'QRB001', CONCAT(10000000 + s.seq MOD %2, '-0'), '%3-04-01' "
                                  "FROM seq_0_to_%4 s")
                       .arg((anno - kAnnoCampus + 2) * boletas + 1)
                       .arg(alumnos)
                       .arg(a)
                       .arg(boletas - 1));
    }
    cn.execute("ANALYZE TABLE notas, asistencia, fnza_detalle_mensualidad, fnza_boletas, alu_x_cur, matriculas");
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

// The baseline: each table's update sent as text with its two values bound, in one transaction.
void corrigeDesnudo(Vaiven& v, const TablasRun& tablas, bench::BareOdbc& bare)
{
    SQLSetConnectAttr(bare.dbc(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, bare.dbc(), &st), "stmt");
    for (const TablaRun& t : tablas.presentes)
        bench::executeBound(st, QStringLiteral("UPDATE `%1` SET `%2` = ? WHERE `%2` = ?").arg(t.tabla, t.campo).toUtf8(),
                            {v.otro(), v.actual()});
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
    siembraCursoConsulta(cn, QStringLiteral("X"), 45, 0);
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/correccion-bench-XXXXXX"));
        QDir(carpeta.path()).mkpath(QStringLiteral("rpt"));
        common::loginState().UsuarioActual = QStringLiteral("SECRE");
        common::loginState().AnnoActual = QString::number(kAnnoCampus);
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');

        test::TestDatabase campus;
        test::TestDatabase triple;
        std::printf("Seeding a campus of %d students and one of %d...\n", kAlumnosCampus, 3 * kAlumnosCampus);
        std::fflush(stdout);
        siembraCampus(campus.connection(), 1);
        siembraCampus(triple.connection(), 3);
        siembraConsulta(campus.connection());
        auto cn = campus.openAnother();
        auto cn3 = triple.openAnother();
        const std::string cadena = test::mariadbConnectionString(campus.account(), campus.name()).toStdString();
        bench::BareOdbc bare(cadena);

        const TablasRun tablas = TablasPresentes(*cn);
        const TablasRun tablas3 = TablasPresentes(*cn3);
        if (!tablas.faltantes.isEmpty() || !tablas3.faltantes.isEmpty())
            throw std::runtime_error("a listed table is missing");
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool ok = true;

        // A student in the middle of the list; the same student on both campuses.
        Vaiven alumno(runSembrado(700));
        Vaiven alumno3(runSembrado(700));
        comparacion.atMost("RUN correction of a student over the 31 tables / its 31 updates bare in one transaction", 1.5,
                           {[&] { corrige(alumno, tablas, *cn); }, [&] { corrigeDesnudo(alumno, tablas, bare); }});
        comparacion.atMost("RUN correction on a campus of three times the rows / on the campus of 1,500 students", 1.2,
                           {[&] { corrige(alumno3, tablas3, *cn3); }, [&] { corrige(alumno, tablas, *cn); }});

        const common::CursoSelector curso45 = cursoConsulta(QStringLiteral("X"));
        const common::CursoSelector curso5 = cursoConsulta(QStringLiteral("Y"));
        const int con45 = bench::sentenciasDe(bench::trazaDe([&] { verCurso(curso45, *cn); }, {cn.get()}));
        const int con5 = bench::sentenciasDe(bench::trazaDe([&] { verCurso(curso5, *cn); }, {cn.get()}));
        std::printf("Statements of the course query's \"Ver\": %d with 45 students, %d with 5\n", con45, con5);
        ok &= bench::withinAim("Statements a \"Ver\" sends beyond those of a 5-student course", con45 - con5, 0);

        const auto ver = [&] { verCurso(curso45, *cn); };
        bench::Repeticion verDesnudo(bench::trazaDe(ver, {cn.get()}), {}, {{cn.get(), cadena}});
        const std::vector<common::TablaTemporal> escritas = {
            TablaReporteCurso(ProfesoresDelCurso(curso45, *cn)), TablaAlumnosCurso(AlumnosDelCurso(curso45, false, *cn), false)};
        if (escritas[1].filas.size() != 45)
            throw std::runtime_error("the 45-student course lists another number of students");
        comparacion.atMost("Course query \"Ver\" of a 45-student course / its reads in bare ODBC and one bare SQLite "
                           "transaction",
                           1.5, {ver, [&] {
                                     verDesnudo.ejecuta();
                                     escribeDesnudo(RutaProXCur(), escritas);
                                 }});
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_correccion_run: %s\n", e.what());
        return 2;
    }
}
