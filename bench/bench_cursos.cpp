// The class lists' costly paths on a seeded campus (1,500 students with eight years of class lists
// and enrolments, 150 grade rows a student in the last year, 50 confirmed enrolments of grade 5
// without a course), its tables analysed before anything is measured, timed in interleaved rounds:
//  - placing students of a grade in a course, 5 of them and all 50, each student in a transaction of
//    his own that commits as the window runs it (what a run placed taken away, untimed, before the
//    next) / the least work by hand in bare ODBC: at most 1.35 with 5 and 1.32 with 50 (about 1.04 and 1.01
//    on a quiet machine); its statements per
//    student the same at both sizes, and its time at 50 at most 12 times that at 5;
//  - a change of course with its grades and attendance (rolled back each run), of a student with
//    150 grades and of one with 15 / its least work by hand in bare ODBC (below): at most 1.44 times
//    at both (about 1.1 measured at both); its statements exactly as many at both, and its time with 150 grades at most 2.4
//    times that with 15; its own statements replayed bare printed as the layer's overhead, without
//    an aim;
//  - the course-list load (students without a course, the course) with eight years of rows against
//    the same load on a campus of one year: the rows the server reads the same with eight years as
//    with one (the fewest of three loads each), so no pass over the earlier years; and its time at
//    most 1.6 times (1.3 times the worse quiet median, 1.27: with the same statements, plans and
//    rows read, the larger campus's indexes take longer to walk, 1.0 to 1.27 on a quiet machine and
//    1.4 on a busy one);
//  - "Corregir Numgra" over every year (rolled back each run) / the least work in bare ODBC, on the
//    program's own session: at most 1.23 (0.95 on a quiet machine). Both sides send the same updates over the same eight
//    years of rows (the program moves the shifts in two statements, the hand form in one), the
//    server's work either way: the program's four statements sent bare take about 1.04 times the
//    hand form's three, and the program about 1.05 to 1.25 times it. A run is about 0.4 s: with one
//    pair a round and the hand form on a session of its own, a round's ratio was that of two single
//    runs on two sessions (0.6 to 1.85 in one run); now eleven rounds of two pairs, each side first
//    in one, on one session: medians 1.01 to 1.07 since; the aim is 1.3 times them, and above 1.05
//    times the highest median ever measured (1.25).
// Exits 1 when an aim is missed.

#include "bench_repeticion.h"
#include "bench_support.h"
#include "common/login_state.h"
#include "data/matriculas.h"
#include "platform/database.h"
#include "students/enrolment/alumnos_curso.h"
#include "students/enrolment/cambio_curso.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace kalmeo;
using platform::Connection;

constexpr double kObjetivoCambio = 1.44;
constexpr double kObjetivoColocacion[] = {1.35, 1.32};
constexpr double kObjetivoListas = 1.6;
constexpr double kObjetivoNumgra = 1.23;
constexpr int kAlumnosCursos = 1500;
constexpr int kSinCurso = 50;  // enrolments of grade 5 without a course
constexpr double kSentenciasCambio = 20;  // a change of course, whatever the student's grades
const int kAnnoCursos = QDate::currentDate().year();

QString runCursos(int i)
{
    return QStringLiteral("2%1-7").arg(i, 7, 10, QLatin1Char('0'));
}

// `annos` years of class lists and enrolments up to this one: each student in grade 1 + i % 8 of
// "110", letter A or B, shift 1; 150 grade rows each in this year; kSinCurso confirmed enrolments
// of grade 5 without a course this year, every third a repeater of grade 5 last year.
void siembraCursos(Connection& c, int annos)
{
    platform::Transaction tx(c);
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA')");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('BANCO', 'Banco de pruebas')");
    c.execute(QStringLiteral("INSERT INTO cfg (param, valor, agno) VALUES ('CodRegistroINI', 'NO', '%1')").arg(kAnnoCursos));
    std::vector<platform::Params> postulantes, matriculas, cursos, filas;
    for (int a = kAnnoCursos - annos + 1; a <= kAnnoCursos; ++a)
        for (int g = 1; g <= 8; ++g)
            for (const char* l : {"A", "B"})
                cursos.push_back({a, QStringLiteral("110"), g, QString::fromLatin1(l), QStringLiteral("1"), 45});
    std::vector<platform::Params> repitentes;
    for (int i = 0; i < kAlumnosCursos + kSinCurso; ++i) {
        const QString run = runCursos(i);
        postulantes.push_back({run, QStringLiteral("APELLIDO%1").arg(i % 300), QStringLiteral("MATERNO"),
                               QStringLiteral("NOMBRE %1").arg(i)});
        for (int a = kAnnoCursos - annos + 1; a <= kAnnoCursos; ++a) {
            const bool sinCurso = i >= kAlumnosCursos;
            if (sinCurso && a < kAnnoCursos)
                continue;
            if (sinCurso && i % 3 == 0)
                repitentes.push_back({run, QStringLiteral("110"), QStringLiteral("5"), kAnnoCursos - 1});
            const int grado = sinCurso ? 5 : 1 + i % 8;
            const QDate fecha(a, 1, 10);
            matriculas.push_back({run, a, QStringLiteral("%1").arg(i % 9999 + 1, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("110"), grado, QStringLiteral("SI"), QStringLiteral("1"), fecha, fecha,
                                  QStringLiteral("SI")});
            if (!sinCurso)
                filas.push_back({run, a, QStringLiteral("110"), grado, i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
                                 QStringLiteral("SI"), fecha, QDate(a, 3, 1), fecha});
        }
    }
    c.insertRows("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur)", cursos);
    c.insertRows("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", postulantes);
    c.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, "
                 "fec_mat_r, confirmado)",
                 matriculas);
    c.insertRows("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso, "
                 "fec_alta)",
                 filas);
    c.insertRows("INSERT INTO repitentes (ci_alu, cod_ens, num_gra, anno_rep)", repitentes);
    c.execute("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, nota, agno, "
              "tipo_eva) "
              "WITH RECURSIVE s (n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < 149) "
              "SELECT a.ci_alu, a.cod_ens, a.num_gra, a.let_cur, 'S1', s.n DIV 15, (s.n DIV 5) MOD 3, s.n MOD 5, '6065', "
              "a.agno, 0 FROM alu_x_cur a JOIN s WHERE a.agno = ?",
              {kAnnoCursos});
    c.execute("INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, FEC_MAT, agno) "
              "SELECT ci_alu, 'SI', cod_ens, num_gra, let_cur, 'MAR', fec_mat, agno FROM alu_x_cur WHERE agno = ?",
              {kAnnoCursos});
    tx.commit();
    c.execute("ANALYZE TABLE cursos, postulantes, matriculas, alu_x_cur, notas, asistencia, repitentes");
}

// The least work of placing students by hand, with the program's guarantees: the server's date
// once; then for each student, in a transaction of his own, his enrolment of the year and his
// class-list rows read and locked in one statement (he is skipped when he has an open row or the
// enrolment is not confirmed), his row inserted with its repeater mark read by the same statement,
// his and his application's shift set from the course's in one update, and his audit line. Leaves
// out the closing message and the retry of a deadlocked student.
void colocaDesnudo(SQLHDBC dbc, const students::FiltroAlumnosCurso& f, const std::vector<students::AlumnoListado>& lista)
{
    const QString hoy = QString::fromStdString(bench::bareRows(dbc, "SELECT CURDATE()").at(0).at(0));
    SQLHSTMT st;
    bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st), "stmt");
    const common::LoginState& s = common::loginState();
    for (const students::AlumnoListado& a : lista) {
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        const auto filas = bench::bareRows(
            dbc, QStringLiteral("SELECT m.fec_mat, m.confirmado, a.activo_alu = 'SI' AND a.fec_cam = '1111-11-11' "
                                "FROM matriculas m LEFT JOIN alu_x_cur a ON a.ci_alu = m.ci_alu AND a.agno = m.anno_mat "
                                "WHERE m.ci_alu = '%1' AND m.anno_mat = %2 AND m.activo_alu = 'SI' ORDER BY m.fec_mat FOR UPDATE")
                     .arg(a.ciAlu)
                     .arg(f.agno)
                     .toStdString());
        const bool toma = !filas.empty() && filas.front()[1] == "SI" &&
                          std::none_of(filas.begin(), filas.end(), [](const auto& r) { return r[2] == "1"; });
        if (toma) {
            bench::executeBound(st,
                                "INSERT INTO alu_x_cur (cod_ens, num_gra, let_cur, ci_alu, activo_alu, fec_mat, fec_cam, "
                                "num_gra_new, let_cur_new, ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, "
                                "ind_rep, fec_ing_curso, agno, fec_alta, cambio) VALUES (?, ?, ?, ?, 'SI', ?, '1111-11-11', "
                                "NULL, '', '2', '2', '2', '2', IF(EXISTS (SELECT 1 FROM repitentes WHERE ci_alu = ? AND "
                                "anno_rep = ? AND cod_ens = ? AND TRIM(num_gra) = ?), '1', '2'), ?, ?, ?, 'NO')",
                                {f.codEns, f.numGra, f.letCur, a.ciAlu, QString::fromStdString(filas.front()[0]), a.ciAlu,
                                 f.agno - 1, f.codEns, QString::number(f.numGra), hoy, f.agno, hoy});
            bench::executeBound(st,
                                "UPDATE postulantes p LEFT JOIN postulaciones o ON o.ci_alu = p.ci_alu AND o.anno_pos_alu = ? "
                                "JOIN cursos c ON c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.agno = ? "
                                "SET p.cod_jor = LEFT(c.cod_jor, 1), o.cod_jor = LEFT(c.cod_jor, 1) WHERE p.ci_alu = ?",
                                {f.agno, f.codEns, f.numGra, f.letCur, f.agno, a.ciAlu});
            bench::executeBound(st,
                                "INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, "
                                "ci_alu, accion_realizada) VALUES (?, ?, '', '', CURDATE(), CURTIME(), ?, ?)",
                                {s.UsuarioActual, s.NombreUsuario, a.ciAlu,
                                 students::TextoBitacoraAlta(f.numGra, f.letCur, f.codEns)});
        }
        bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), "commit");
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

// The least work of "Corregir Numgra" by hand, in one transaction (rolled back, as the program's
// run is): each class-list row's grade and teaching type onto its enrolment, found by its key; the
// grades still missing from the applicants; both shift moves in one pass over the enrolments.
void corrigeDesnudo(SQLHDBC dbc)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    for (const char* sql :
         {"UPDATE alu_x_cur a STRAIGHT_JOIN matriculas m FORCE INDEX (matriculas_alumno) ON m.ci_alu = a.ci_alu AND "
          "m.anno_mat = a.agno SET m.num_gra = a.num_gra, m.cod_ens = a.cod_ens WHERE UPPER(a.activo_alu) = 'SI'",
          "UPDATE matriculas m JOIN postulantes p ON p.ci_alu = m.ci_alu SET m.num_gra = p.num_gra WHERE m.num_gra IS NULL",
          "UPDATE matriculas SET cod_jor = IF(cod_jor = '0', '2', '3') WHERE cod_jor IN ('0', '1')"})
        bench::bareRows(dbc, sql);
    bench::BareOdbc::check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK), "rollback");
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// The least work of a change of course from 3 A to 3 B, by hand, in one transaction (rolled back,
// as the program's run is): the student's rows of the year read under lock and the open one checked
// again, that row closed and the new open row copied from it in one INSERT ... SELECT, his
// attendance and lateness of the old course closed, the grades already in the new course that the
// move would double deleted and the rest moved in one UPDATE, the latest grade of each key of his
// earlier courses of the year that the new course lacks copied into it in one INSERT ... SELECT,
// the same three for his averages, one look for his sheets of the five families and one for his
// final-record rows (he has none here, so nothing more), and the student's audit line. Leaves out
// the program's separate locks of the grade and average rows (the DELETE and the UPDATE lock what
// they touch) and the enrolment's description for the message.
void cambioDesnudo(SQLHDBC dbc, const QString& ciAlu)
{
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    const std::string ci = ciAlu.toStdString(), agno = std::to_string(kAnnoCursos);
    const auto filas = bench::bareRows(dbc, "SELECT id, num_gra, let_cur, activo_alu, fec_cam, fec_mat FROM alu_x_cur "
                                            "WHERE ci_alu = '" + ci + "' AND agno = " + agno + " ORDER BY id FOR UPDATE");
    std::string abierta, fecMat;
    for (const auto& f : filas)
        if (f[3] == "SI" && f[4] == "1111-11-11" && f[1] == "3" && f[2] == "A")
            abierta = f[0], fecMat = f[5];
    if (abierta.empty())
        throw std::runtime_error("the least work found no open row in 3 A");
    bench::bareRows(dbc, "UPDATE alu_x_cur SET activo_alu = 'NO', fec_cam = '" + agno + "-04-20', num_gra_new = 3, "
                         "let_cur_new = 'B', num_cam = '" + std::to_string(filas.size()) + "' WHERE id = " + abierta +
                         " AND activo_alu = 'SI' AND fec_cam = '1111-11-11'");
    bench::bareRows(dbc, "INSERT INTO alu_x_cur (cod_ens, num_gra, let_cur, ci_alu, activo_alu, fec_mat, fec_cam, "
                         "num_gra_new, let_cur_new, ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, ind_rep, "
                         "fec_ing_curso, agno, fec_alta, cambio) SELECT cod_ens, 3, 'B', ci_alu, 'SI', fec_mat, "
                         "'1111-11-11', NULL, '', ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, ind_rep, '" +
                         agno + "-04-20', agno, fec_alta, 'SI' FROM alu_x_cur WHERE id = " + abierta);
    for (const char* registros : {"asistencia", "atrasos"})
        bench::bareRows(dbc, std::string("UPDATE ") + registros + " SET ACTIVO_ALU = 'NO' WHERE ci_alu = '" + ci +
                             "' AND cod_ens = '110' AND num_gra = 3 AND let_cur = 'A' AND FEC_MAT <=> '" + fecMat +
                             "' AND agno = " + agno + " AND ACTIVO_ALU = 'SI'");
    bench::bareRows(dbc, "DELETE d FROM notas d JOIN notas o ON d.ci_alu = o.ci_alu AND d.agno = o.agno "
                         "AND d.cod_sec = o.cod_sec AND d.cod_asi = o.cod_asi AND d.num_per <=> o.num_per "
                         "AND d.cod_eva <=> o.cod_eva AND d.tipo_eva = o.tipo_eva WHERE d.ci_alu = '" + ci +
                         "' AND d.agno = " + agno + " AND d.cod_ens = '110' AND d.num_gra = 3 AND d.letra_curso = 'B' "
                         "AND o.cod_ens = '110' AND o.num_gra = 3 AND o.letra_curso = 'A'");
    bench::bareRows(dbc, "UPDATE notas SET num_gra = 3, letra_curso = 'B' WHERE ci_alu = '" + ci + "' AND agno = " +
                         agno + " AND cod_ens = '110' AND num_gra = 3 AND letra_curso = 'A'");
    const std::string mismaClave = "d.ci_alu = o.ci_alu AND d.agno = o.agno AND d.cod_sec = o.cod_sec "
                                   "AND d.cod_asi = o.cod_asi AND d.num_per <=> o.num_per AND d.cod_eva <=> o.cod_eva "
                                   "AND d.tipo_eva = o.tipo_eva";
    bench::bareRows(dbc, "INSERT INTO notas (cod_ens, num_gra, letra_curso, cod_sec, cod_asi, ci_alu, num_per, cod_eva, "
                         "nota, agno, cerrado, tipo_eva) SELECT '110', 3, 'B', o.cod_sec, o.cod_asi, o.ci_alu, o.num_per, "
                         "o.cod_eva, o.nota, o.agno, o.cerrado, o.tipo_eva FROM notas o WHERE o.ci_alu = '" + ci +
                         "' AND o.agno = " + agno + " AND NOT (o.cod_ens = '110' AND o.num_gra = 3 AND "
                         "o.letra_curso = 'B') AND o.id = (SELECT MAX(d.id) FROM notas d WHERE " + mismaClave +
                         " AND NOT (d.cod_ens = '110' AND d.num_gra = 3 AND d.letra_curso = 'B')) AND NOT EXISTS "
                         "(SELECT 1 FROM notas d WHERE " + mismaClave + " AND d.cod_ens = '110' AND d.num_gra = 3 "
                         "AND d.letra_curso = 'B')");
    const std::string claveProm = "d.ci_alu = o.ci_alu AND d.agno = o.agno AND d.cod_sec = o.cod_sec "
                                  "AND d.cod_asi = o.cod_asi AND d.tipo_eva = o.tipo_eva";
    bench::bareRows(dbc, "DELETE d FROM promedios d JOIN promedios o ON " + claveProm + " WHERE d.ci_alu = '" + ci +
                         "' AND d.agno = " + agno + " AND d.cod_ens = '110' AND d.num_gra = 3 AND d.letra_curso = 'B' "
                         "AND o.cod_ens = '110' AND o.num_gra = 3 AND o.letra_curso = 'A'");
    bench::bareRows(dbc, "UPDATE promedios SET num_gra = 3, letra_curso = 'B' WHERE ci_alu = '" + ci + "' AND agno = " +
                         agno + " AND cod_ens = '110' AND num_gra = 3 AND letra_curso = 'A'");
    bench::bareRows(dbc, "INSERT INTO promedios (cod_ens, num_gra, letra_curso, cod_sec, cod_asi, ci_alu, agno, tipo_eva, "
                         "p1, p2, p3, pg, ne, nf) SELECT '110', 3, 'B', o.cod_sec, o.cod_asi, o.ci_alu, o.agno, o.tipo_eva, "
                         "o.p1, o.p2, o.p3, o.pg, o.ne, o.nf FROM promedios o WHERE o.ci_alu = '" + ci + "' AND o.agno = " +
                         agno + " AND NOT (o.cod_ens = '110' AND o.num_gra = 3 AND o.letra_curso = 'B') AND o.id = "
                         "(SELECT MAX(d.id) FROM promedios d WHERE " + claveProm + " AND NOT (d.cod_ens = '110' AND "
                         "d.num_gra = 3 AND d.letra_curso = 'B')) AND NOT EXISTS (SELECT 1 FROM promedios d WHERE " +
                         claveProm + " AND d.cod_ens = '110' AND d.num_gra = 3 AND d.letra_curso = 'B')");
    std::string hojas;
    for (const char* familia : {"desaper_", "preeval_", "pre_eval_", "pre_sem_eval_", "pre_eval_2_"})
        hojas += std::string(hojas.empty() ? "" : " UNION ALL ") + "SELECT COUNT(*) FROM " + familia +
                 "cab WHERE ci_alu = '" + ci + "' AND agno = " + agno + " AND cod_ens = '110' AND num_gra = 3 "
                 "AND let_cur = 'A'";
    bench::bareRows(dbc, hojas);
    bench::bareRows(dbc, "SELECT COUNT(*) FROM acta_sit_pro WHERE run_alu = '" + ci + "' AND AGNO = '" + agno +
                         "' AND COD_ENS = '110' AND COD_GRA = '3' AND LET_CUR = 'A' UNION ALL SELECT COUNT(*) "
                         "FROM acta_ant_aca WHERE run_alu = '" + ci + "' AND AGNO = '" + agno + "' AND COD_ENS = '110' "
                         "AND COD_GRA = '3' AND LET_CUR = 'A'");
    std::string talleres;
    for (const char* tabla : {"notas_talleres", "promedios_talleres", "alumnos_talleres", "asignaturas_electivas"})
        talleres += std::string(talleres.empty() ? "" : " UNION ALL ") + "SELECT COUNT(*) FROM " + tabla + " WHERE ci_alu = '" +
                    ci + "' AND agno = " + agno + " AND cod_ens = '110' AND " +
                    (std::string(tabla) == "alumnos_talleres" ? "numgra" : "num_gra") + " = 3 AND let_cur = 'A'";
    bench::bareRows(dbc, talleres);
    bench::bareRows(dbc, "INSERT INTO hist_vitacora_alumno (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, "
                         "accion_realizada) VALUES ('BENCH', 'BENCH', '', '', CURDATE(), CURTIME(), '" + ci +
                         "', 'CAMBIO DE CURSO DE 3 A A 3 B')");
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        test::TestDatabase db;
        test::TestDatabase unAnno;
        siembraCursos(db.connection(), 8);
        siembraCursos(unAnno.connection(), 1);
        common::LoginState& login = common::loginState();
        login.UsuarioActual = QStringLiteral("BANCO");
        login.NombreUsuario = QStringLiteral("Banco de pruebas");
        login.AnnoActual = QString::number(kAnnoCursos);
        auto programa = db.openAnother();
        auto programaUnAnno = unAnno.openAnother();
        Connection& cn = *programa;
        const std::string cadena = test::mariadbConnectionString(db.account(), db.name()).toStdString();
        std::printf("Campus: %s filas de cursos, %s matrículas, %s notas\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM alu_x_cur").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM matriculas").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM notas").toString()));

        auto traza = [&](const std::function<void()>& trabajo) {
            auto eventos = bench::trazaDe(trabajo, {&cn});
            const int sentencias = bench::sentenciasDe(eventos);
            return std::pair{std::move(eventos), sentencias};
        };

        // A change of course of a student of 3 A with his 150 grades and attendance, and of another
        // left with 15 of his grades: its statements the same for both, its time with ten times the
        // grades at most 2.4 times.
        std::vector<students::AlumnoCambio> deTercero;
        for (const students::AlumnoCambio& a : students::BuscaAlumnosCambio(kAnnoCursos, "APELLIDO", cn))
            if (a.numGra == 3 && a.letCur == QLatin1String("A") && deTercero.size() < 2)
                deTercero.push_back(a);
        if (deTercero.size() < 2)
            throw std::runtime_error("no two students in 3 A");
        cn.execute("DELETE FROM notas WHERE ci_alu = ? AND agno = ? AND cod_asi <> 0", {deTercero[1].ciAlu, kAnnoCursos});
        const int notasDe[2] = {150, 15};
        bool ok = true;
        double sentenciasCambio[2] = {}, tiempoCambio[2] = {};
        for (int k = 0; k < 2; ++k) {
            const students::AlumnoCambio& alumno = deTercero[size_t(k)];
            auto cambia = [&] {
                platform::Transaction tx(cn);
                students::SolicitudCambio s;
                s.alumno = alumno;
                s.agno = kAnnoCursos;
                s.nuevo = students::CursoOfrecido{3, QStringLiteral("B")};
                s.fecha = QDate(kAnnoCursos, 4, 20);
                if (students::CambiaCurso(s, cn).fin != students::ResultadoCambioCurso::Fin::Hecho)
                    throw std::runtime_error("the change was refused");
                tx.rollback();
            };
            const auto [eventos, sentencias] = traza(cambia);
            const std::string con = " with " + std::to_string(notasDe[k]) + " grades";
            sentenciasCambio[k] = sentencias;
            bench::BareOdbc propia(cadena);
            const std::string deCambio = "A change of course" + con + " / its least work in bare ODBC";
            comparacion.atMost(deCambio, kObjetivoCambio, {cambia, [&] { cambioDesnudo(propia.dbc(), alumno.ciAlu); }});
            if (k == 0) {
                bench::Repeticion repeticion(eventos, {}, {{&cn, cadena}});
                comparacion.shown("A change of course / its own statements replayed bare (the layer's overhead)",
                                  {cambia, [&] { repeticion.ejecuta(); }});
            }
            tiempoCambio[k] = bench::oursSeconds(comparacion, deCambio, cambia);
        }
        // The description of the teaching type for the message; within the savepoint (taken and
        // released) the student's rows locked, the open one closed and the next inserted, the
        // attendance closed, the grades locked, the doubles deleted, the rest moved, the earlier
        // courses' latest copied, the look for his sheets, final records and workshops, the audit line.
        for (int k = 0; k < 2; ++k) {
            const std::string con = " with " + std::to_string(notasDe[k]) + " grades";
            ok &= bench::withinAim("a change of course, statements" + con, sentenciasCambio[k], kSentenciasCambio);
            ok &= bench::withinAim("a change of course, statements" + con + " fewer than that (the aim is exact)",
                                   kSentenciasCambio - sentenciasCambio[k], 0);
        }
        ok &= bench::withinAim("a change of course, statements with 150 grades beyond those with 15",
                               sentenciasCambio[0] - sentenciasCambio[1], 0);
        ok &= bench::withinTimeAim("a change of course, time with 150 grades / with 15", tiempoCambio[0] / tiempoCambio[1],
                                   2.4);

        // Placing 5 and then all 50 of the enrolments of grade 5 without a course in 5 A, as the window
        // does (each student's own transaction commits); what a run placed is taken away before the
        // next, untimed, on both sides.
        const students::FiltroAlumnosCurso quinto{kAnnoCursos, QStringLiteral("110"), 5, QStringLiteral("1"),
                                                  QStringLiteral("A")};
        const std::vector<students::AlumnoListado> sinCurso = students::AlumnosSinCurso(quinto, cn);
        if (sinCurso.size() != size_t(kSinCurso))
            throw std::runtime_error("the grade does not list its students without a course");
        const QString primeroSinCurso = runCursos(kAlumnosCursos);
        auto deshazColocacion = [&] {
            cn.execute("DELETE FROM alu_x_cur WHERE agno = ? AND ci_alu >= ?", {kAnnoCursos, primeroSinCurso});
            cn.execute("UPDATE postulantes SET cod_jor = DEFAULT WHERE ci_alu >= ?", {primeroSinCurso});
            cn.execute("DELETE FROM hist_vitacora_alumno");
        };
        auto coloca = [&](const std::vector<students::AlumnoListado>& lista) {
            const auto r = students::ColocaAlumnos(quinto, students::ModoColocacion::Agregar, {}, lista, kAnnoCursos, cn);
            if (r.hechos.size() != qsizetype(lista.size()))
                throw std::runtime_error("the placement did not place every student");
        };
        const int sinNadie = traza([&] { coloca({}); }).second;
        bench::BareOdbc desnuda(cadena);
        double tiempos[2] = {};
        double porAlumno[2] = {};
        const int tamanos[2] = {5, kSinCurso};
        for (int k = 0; k < 2; ++k) {
            const std::vector<students::AlumnoListado> lista(sinCurso.begin(), sinCurso.begin() + tamanos[k]);
            deshazColocacion();
            porAlumno[k] = double(traza([&] { coloca(lista); }).second - sinNadie) / tamanos[k];
            std::printf("placing %d students: %.1f statements a student, %d for the run\n", tamanos[k], porAlumno[k],
                        sinNadie);
            const std::string deColocacion =
                "Placing " + std::to_string(tamanos[k]) + " students in a course / the least work in bare ODBC";
            comparacion.atMost(deColocacion, kObjetivoColocacion[k],
                               {[&] { coloca(lista); }, [&] { colocaDesnudo(desnuda.dbc(), quinto, lista); },
                                deshazColocacion});
            tiempos[k] = bench::oursSeconds(comparacion, deColocacion, [&] { coloca(lista); }, deshazColocacion);
        }
        deshazColocacion();
        ok &= bench::withinAim("Placement statements a student at 50 beyond those at 5", porAlumno[1] - porAlumno[0], 0);
        ok &= bench::withinTimeAim("Placement time for 50 students / for 5", tiempos[1] / tiempos[0], 12);

        // The course-list load of 3 A: eight years of rows against one.
        const students::FiltroAlumnosCurso tercero{kAnnoCursos, QStringLiteral("110"), 3, QStringLiteral("1"),
                                                   QStringLiteral("A")};
        const auto cargaListas = [&](Connection& c) {
            students::AlumnosSinCurso(tercero, c);
            students::CargaCurso(tercero, c);
        };
        // The rows the server reads for one load, whatever the machine does: the same with eight
        // years as with one when no pass goes over the earlier years and both take one plan. The
        // fewest of three loads: now and then one load reads a whole table more on either campus,
        // a pass over the earlier years would be in every one.
        const auto filasDeCarga = [&](Connection& c) {
            double menos = -1;
            for (int k = 0; k < 3; ++k) {
                const double vacia = bench::sessionRowsRead(c);
                const double antes = bench::sessionRowsRead(c);
                cargaListas(c);
                const double filas = bench::sessionRowsRead(c) - antes - (antes - vacia);
                menos = menos < 0 ? filas : std::min(menos, filas);
            }
            return menos;
        };
        const double filasOcho = filasDeCarga(cn), filasUno = filasDeCarga(*programaUnAnno);
        std::printf("rows read by the course lists: %.0f with eight years, %.0f with one\n", filasOcho, filasUno);
        ok &= bench::withinAim("rows read by the course lists, eight years apart from one", std::abs(filasOcho - filasUno),
                               0);
        comparacion.atMost("The course lists with eight years / with one year", kObjetivoListas,
                           {[&] { cargaListas(cn); }, [&] { cargaListas(*programaUnAnno); }});

        // "Corregir Numgra" over the eight years.
        auto corrige = [&] {
            platform::Transaction tx(cn);
            data::CorrigeNumgraMatriculas(cn);
            tx.rollback();
        };
        std::printf("Corregir Numgra: %d statements\n", traza(corrige).second);
        comparacion.atMost("Corregir Numgra over eight years / the least work in bare ODBC", kObjetivoNumgra,
                           {corrige, [&] { corrigeDesnudo(bench::sessionOf(cn)); }}, {11, 0.15});
        return comparacion.exitCode() | (ok ? 0 : 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cursos: %s\n", e.what());
        return 2;
    }
}
