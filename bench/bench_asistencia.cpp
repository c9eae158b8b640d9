// The attendance register's course month through the area's core operations, against the least
// work done by hand through bare ODBC calls on the same rows of the private MariaDB server, timed in
// interleaved rounds:
//   loading a 45-student course month (its calendar, its roll and its lateness records)
//     vs two statements: the calendar row, and the roll with each student's record of the month
//        joined to it (every cell read as text);
//   saving it (the user's RUT, the roll re-checked under its RUNs and in its course, the month's
//   calendar re-read, the records' upsert and the audit row, in one transaction)
//     vs one transaction of five statements: the roll's students and their places of the year read
//        under a shared lock, and the month's calendar (the re-checks the save needs before it
//        writes), the records' multi-row upsert, and the audit
//        row with the user's RUT taken by its own INSERT ... SELECT, each prepared on the first save
//        and run again at the next, as the program's layer keeps prepared the texts it sends again.
//        It leaves out nothing the save writes.
// Each at two campus sizes, 150 and 1,500 students a year (five years of `atrasos`, ten months a
// student), the loaded course always of 45: the seeded tables analysed before anything is measured,
// after one run of each side is timed as the seeding left the server's statistics. Aims: the load's
// median ratio at most 1.5 at 150 students and 1.4 at 1,500, the save's at most 1.23 and 1.18: with its
// statements prepared as the program's are, the hand form still takes a little longer than the
// program's save (0.88 to 0.95, under load or not), and each aim is held near 1.3 times its quiet
// machine's figure (load 1.26 and 1.08, save 0.95 and 0.91), so that twice as slow fails; the statements of a load and of a save
// exactly kSentenciasCarga and kSentenciasGrabacion at both sizes, and a load of a 10-student course
// as many as one of 45; each time at 1,500 at most 1.3 times that at 150 (1.0 on a quiet machine).
// Exits 1 when one is missed.
#include "attendance/asistencia_calendario.h"
#include "attendance/calendario_cursos.h"
#include "attendance/registro_mes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "data/asistencia.h"
#include "platform/database.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;

constexpr int kAnnos = 5;
constexpr int kTamanos[] = {150, 1500};  // students a year
int kAlumnosPorAnno = kTamanos[0];
// The load's and the save's ratios to their statements by hand at each size, near 1.3 times what
// they measured on a quiet machine.
constexpr double kMetaCarga[] = {1.5, 1.40};
constexpr double kMetaGrabacion[] = {1.23, 1.18};
constexpr int kAlumnosCurso = 45;
// What a course month's load and save send, at any size.
constexpr int kSentenciasCarga = 2;
constexpr int kSentenciasGrabacion = 6;
const char* const kMeses[] = {"MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

std::unique_ptr<test::TestDatabase> database;

// --- The campus ---------------------------------------------------------------------------------

struct Curso {
    int numGra;
    QString letCur;
};

void llena(platform::Connection& c)
{
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, rut_usu, nombre_completo_usu) VALUES ('ana', '11111111-1', 'Ana')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)");
    // 34 courses a year: 3º A holds 45 students, the other 1,455 share the rest.
    std::vector<Curso> cursos{{3, "A"}};
    for (int g = 1; g <= 8 && cursos.size() < 34; ++g)
        for (const char* l : {"A", "B", "C", "D", "E"})
            if (cursos.size() < 34 && !(g == 3 && QString(l) == "A"))
                cursos.push_back({g, l});
    const QString dias = attendance::CadenaDias(std::vector<bool>(31, true));
    platform::Transaction tx(c);
    for (int a = 0; a < kAnnos; ++a) {
        const int anno = 2026 - a;
        QStringList filas;
        platform::Params v;
        for (const Curso& k : cursos)
            for (const char* mes : kMeses) {
                filas << "('110', ?, ?, ?, ?, ?)";
                v << k.numGra << k.letCur << QString(mes) << anno << dias;
            }
        c.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES " + filas.join(','), v);
        for (int desde = 0; desde < kAlumnosPorAnno; desde += 300) {
            QStringList p, m, x;
            platform::Params vp, vm, vx;
            for (int i = desde; i < std::min(kAlumnosPorAnno, desde + 300); ++i) {
                const QString rut = QStringLiteral("%1-0").arg(anno * 10000 + i, 8, 10, QLatin1Char('0'));
                const Curso& k = i < kAlumnosCurso ? cursos[0]
                                                   : cursos[1 + static_cast<size_t>(i - kAlumnosCurso) % 33];
                const QString fecha = QStringLiteral("%1-02-20").arg(anno);
                p << "(?, ?, 'SOTO', 'ANA MARÍA', 'F')";
                vp << rut << QStringLiteral("ROJAS%1").arg(i);
                m << "(?, ?, ?, '110', ?, 'SI', ?, '1111-11-11')";
                vm << rut << anno << i + 1 << k.numGra << fecha;
                x << "(?, ?, '110', ?, ?, ?, '1111-11-11', ?, 'SI')";
                vx << rut << anno << k.numGra << k.letCur << fecha << fecha;
            }
            c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu) VALUES " + p.join(','), vp);
            c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, "
                      "fec_retiro) VALUES " + m.join(','), vm);
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, "
                      "activo_alu) VALUES " + x.join(','), vx);
        }
    }
    // A small course of the working year, to show that the load's statements do not grow.
    c.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES ('110', 8, 'A', 'MAR', 2026, ?)",
              {dias});
    for (int i = 0; i < 10; ++i) {
        const QString rut = QStringLiteral("%1-0").arg(99990000 + i);
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, 'PEREZ', 'LUIS')", {rut});
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                  "VALUES (?, 2026, ?, '110', 8, 'SI', '2026-02-20', '1111-11-11')",
                  {rut, 5000 + i});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, "
                  "activo_alu) VALUES (?, 2026, '110', 8, 'A', '2026-02-20', '1111-11-11', '2026-02-20', 'SI')",
                  {rut});
    }
    // Ten months of lateness records for every student of every year.
    QStringList meses;
    for (const char* mes : kMeses)
        meses << QStringLiteral("SELECT '%1' AS mes").arg(mes);
    c.execute("INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, ASI_T, "
              "AGNO) SELECT x.ci_alu, 'SI', x.cod_ens, x.num_gra, x.let_cur, m.mes, "
              "CONCAT(REPEAT('·', 12), 'A', REPEAT('·', 18), ' '), x.fec_mat, 31, 30, x.agno "
              "FROM alu_x_cur x CROSS JOIN (" + meses.join(" UNION ALL ") + ") m");
    tx.commit();
}

// --- Bare ODBC ----------------------------------------------------------------------------------

SQLHENV bareEnv = SQL_NULL_HENV;
SQLHDBC bareDbc = SQL_NULL_HDBC;
int bareStatements = 0;

void check(SQLRETURN rc, const char* what)
{
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw std::runtime_error(what);
}

// One statement with its values bound as the layer binds them: text as UTF-8, whole numbers as
// BIGINT; every row of a result read as text.
struct Valor {
    bool entero = false;
    SQLBIGINT n = 0;
    std::string texto;
};

std::vector<std::string> bare(const std::string& sql, const std::vector<Valor>& valores)
{
    ++bareStatements;
    SQLHSTMT stmt;
    check(SQLAllocHandle(SQL_HANDLE_STMT, bareDbc, &stmt), "stmt");
    std::vector<SQLLEN> indicadores(valores.size());
    for (size_t i = 0; i < valores.size(); ++i) {
        const Valor& v = valores[i];
        if (v.entero) {
            indicadores[i] = sizeof v.n;
            SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                             const_cast<SQLBIGINT*>(&v.n), sizeof v.n, &indicadores[i]);
        } else {
            indicadores[i] = static_cast<SQLLEN>(v.texto.size());
            SQLBindParameter(stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             std::max<SQLULEN>(1, v.texto.size()), 0, const_cast<char*>(v.texto.c_str()),
                             static_cast<SQLLEN>(v.texto.size()), &indicadores[i]);
        }
    }
    check(SQLExecDirect(stmt, (SQLCHAR*)sql.c_str(), static_cast<SQLINTEGER>(sql.size())), "exec");
    std::vector<std::string> celdas;
    SQLSMALLINT columnas = 0;
    SQLNumResultCols(stmt, &columnas);
    char buffer[512];
    SQLLEN indicador;
    while (columnas > 0 && SQLFetch(stmt) == SQL_SUCCESS)
        for (SQLUSMALLINT c = 1; c <= columnas; ++c) {
            SQLGetData(stmt, c, SQL_C_CHAR, buffer, sizeof buffer, &indicador);
            celdas.emplace_back(indicador > 0 ? std::string(buffer, static_cast<size_t>(indicador)) : std::string());
        }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return celdas;
}

std::vector<Valor> valores(const platform::Params& params)
{
    std::vector<Valor> out;
    for (const QVariant& p : params) {
        Valor v;
        if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong) {
            v.entero = true;
            v.n = p.toLongLong();
        } else {
            v.texto = p.toString().toStdString();
        }
        out.push_back(std::move(v));
    }
    return out;
}

// --- The course month both ways -----------------------------------------------------------------

const attendance::CursoMes kCurso{"110", "3", "A", "Marzo", 2026};

attendance::MesRegistro cargaNuestra()
{
    attendance::ResultadoCarga r = attendance::CargaMes(attendance::ModoRegistro::Atrasos, kCurso, database->connection());
    if (!r.mes || r.mes->alumnos.size() != kAlumnosCurso)
        throw std::runtime_error("la carga no trajo el curso");
    return std::move(*r.mes);
}

// The calendar, and the roll with each student's record of the month.
void cargaDesnuda()
{
    const attendance::ConsultaSql cal = attendance::ConsultaAsistencia(2, "2026", "110", "3", "A", "MAR");
    bare(cal.sql.toStdString(), valores(cal.valores));
    const auto roll = bare(
        "SELECT axc.CI_ALU, m.NUM_MAT, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU, p.SEX_ALU, m.FEC_MAT, m.FEC_RETIRO, "
        "axc.FEC_CAM, axc.FEC_ING_CURSO, axc.ACTIVO_ALU, t.FEC_MAT, t.ASIS FROM alu_x_cur axc "
        "JOIN matriculas m ON m.CI_ALU = axc.CI_ALU AND m.FEC_MAT = axc.FEC_MAT "
        "JOIN postulantes p ON p.CI_ALU = axc.CI_ALU "
        "LEFT JOIN atrasos t ON t.CI_ALU = axc.CI_ALU AND t.COD_ENS = axc.COD_ENS AND t.NUM_GRA = axc.NUM_GRA "
        "AND t.LET_CUR = axc.LET_CUR AND t.MES_ASIS = ? AND t.AGNO = axc.agno "
        "WHERE axc.COD_ENS = ? AND axc.NUM_GRA = ? AND axc.LET_CUR = ? AND m.anno_mat = ? AND axc.agno = m.anno_mat "
        "AND (axc.ACTIVO_ALU = m.ACTIVO_ALU OR (axc.ACTIVO_ALU = 'NO' AND m.FEC_RETIRO = '1111-11-11')) "
        "ORDER BY axc.FEC_ING_CURSO, m.NUM_MAT, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU",
        valores({"MAR", "110", "3", "A", 2026}));
    if (roll.size() != kAlumnosCurso * 13)
        throw std::runtime_error("la carga desnuda no trajo el curso");
}

void grabaNuestra(const attendance::MesRegistro& mes)
{
    if (!attendance::GrabaMes(mes, database->connection()))
        throw std::runtime_error("no se grabó");
}

// In one transaction: the roll's students read under a shared lock (that none was removed or had
// the RUN corrected since the load), their places of the year likewise (that none was moved or
// withdrawn since) and the month's calendar (that it is the one loaded), which the save re-checks
// before it writes, the records' upsert, and the audit row taking the user's RUT itself. Each of
// the five is prepared on the
// first save and run again at the next, as the program's layer keeps prepared the texts it sends
// again (a course month's texts are the same from one save to the next).
std::unique_ptr<bench::PreparedStatements> grabacionesPreparadas;

void grabaDesnuda(const attendance::MesRegistro& mes)
{
    bench::PreparedStatements& preparadas = *grabacionesPreparadas;
    preparadas.autocommit(false);
    QStringList ruts;
    for (const attendance::AlumnoMes& a : mes.alumnos)
        ruts << a.ciAlu;
    ruts.sort();
    preparadas.run(QByteArray("SELECT ci_alu FROM postulantes WHERE ci_alu IN (") +
                       QStringList(ruts.size(), "?").join(',').toUtf8() + ") ORDER BY ci_alu LOCK IN SHARE MODE",
                   QVariantList(ruts.begin(), ruts.end()));
    QVariantList lugares{mes.curso.agno};
    lugares += QVariantList(ruts.begin(), ruts.end());
    preparadas.run(QByteArray("SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu FROM alu_x_cur WHERE agno = ? "
                              "AND ci_alu IN (") +
                       QStringList(ruts.size(), "?").join(',').toUtf8() + ") ORDER BY ci_alu, id LOCK IN SHARE MODE",
                   lugares);
    preparadas.run("SELECT DIAS FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES = ? "
                   "AND agno = ? LOCK IN SHARE MODE",
                   {mes.curso.codEns, mes.curso.numGra, mes.curso.letCur, mes.curso.mes(), mes.curso.agno});
    QByteArray sql = "INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, "
                     "ASI_R, ASI_T, AGNO) VALUES ";
    QVariantList p;
    bool primero = true;
    for (const data::RegistroMes& r : attendance::RegistrosDelMes(mes)) {
        sql += primero ? "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        primero = false;
        p << r.ciAlu << r.activoAlu << r.codEns << r.numGra << r.letCur << r.mesAsis << r.asis
          << r.fecMat.toString(Qt::ISODate) << r.asiR << r.asiT << r.agno;
    }
    sql += " ON DUPLICATE KEY UPDATE ACTIVO_ALU = VALUES(ACTIVO_ALU), ASIS = VALUES(ASIS), ASI_R = VALUES(ASI_R), "
           "ASI_T = VALUES(ASI_T)";
    preparadas.run(sql, p);
    preparadas.run("INSERT INTO hist_vitacora_atrasos (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, rut_usu, "
                   "accion, accion_detalle) SELECT ?, ?, ?, ?, CURDATE(), CURTIME(), rut_usu, ?, ? FROM usuarios "
                   "WHERE aut_nombre_usuario = ?",
                   {QString("ana"), QString("Ana"), QString(), QString("pc"), QString("Ingreso de Atrasos"),
                    attendance::DetalleGrabacion(mes), QString("ana")});
    preparadas.commit();
    preparadas.autocommit(true);
}

quint64 sentencias(const std::function<void()>& trabajo)
{
    const quint64 antes = platform::statementsExecuted();
    trabajo();
    return platform::statementsExecuted() - antes;
}

double milisegundos(const std::function<void()>& trabajo)
{
    const auto t0 = std::chrono::steady_clock::now();
    trabajo();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        bool bien = true;
        auto& s = common::loginState();
        s.AnnoActual = "2026";
        s.UsuarioActual = "ana";
        s.NombreUsuario = "Ana";
        double tiempos[2][2] = {};  // load, save; at each size
        for (int t = 0; t < 2; ++t) {
            kAlumnosPorAnno = kTamanos[t];
            std::printf("=== %d students a year\n", kAlumnosPorAnno);
            database = std::make_unique<test::TestDatabase>();
            llena(database->connection());
            const auto& a = database->account();
            QByteArray texto = common::mariadbConnectionString(a.server, database->name(), a.user, a.password).toUtf8();
            check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &bareEnv), "env");
            SQLSetEnvAttr(bareEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            check(SQLAllocHandle(SQL_HANDLE_DBC, bareEnv, &bareDbc), "dbc");
            check(SQLDriverConnect(bareDbc, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                   nullptr, SQL_DRIVER_NOPROMPT),
                  "connect");
            grabacionesPreparadas = std::make_unique<bench::PreparedStatements>(bareDbc);

            attendance::MesRegistro mes;
            const auto carga = [&] { mes = cargaNuestra(); };
            const auto graba = [&] { grabaNuestra(mes); };
            const auto grabaBare = [&] { grabaDesnuda(mes); };
            std::printf("before the tables are analysed (once): load %.2f ms against %.2f ms by hand; ",
                        milisegundos(carga), milisegundos(cargaDesnuda));
            std::printf("save %.2f ms against %.2f ms\n", milisegundos(graba), milisegundos(grabaBare));
            database->connection().execute("ANALYZE TABLE CAL_X_CUR, postulantes, matriculas, alu_x_cur, atrasos, usuarios");

            const std::string donde = " at " + std::to_string(kAlumnosPorAnno) + " students a year";
            const double cargaSentencias = double(sentencias(carga));
            const double grabaSentencias = double(sentencias(graba));
            bien &= bench::withinAim("statements of a course month's load" + donde, cargaSentencias, kSentenciasCarga) &&
                    bench::withinAim("the same, fewer than that (the aim is exact)", kSentenciasCarga - cargaSentencias, 0);
            bien &= bench::withinAim("statements of a course month's save" + donde, grabaSentencias, kSentenciasGrabacion) &&
                    bench::withinAim("the same, fewer than that (the aim is exact)",
                                     kSentenciasGrabacion - grabaSentencias, 0);
            const double pequeno = double(sentencias([] {
                attendance::CargaMes(attendance::ModoRegistro::Atrasos, {"110", "8", "A", "Marzo", 2026},
                                     database->connection());
            }));
            bien &= bench::withinAim("statements a load of 45 students sends beyond one of 10", cargaSentencias - pequeno, 0);

            comparacion.atMost("load of a course month of 45 students" + donde + " / two statements by hand",
                               kMetaCarga[t], {carga, cargaDesnuda});
            comparacion.atMost("save of a course month of 45 students" + donde + " / its five statements by hand",
                               kMetaGrabacion[t], {graba, grabaBare});
            std::vector<double> c, g;
            for (int i = 0; i < bench::roundsToTime(9); ++i) {
                c.push_back(milisegundos(carga));
                g.push_back(milisegundos(graba));
            }
            std::sort(c.begin(), c.end());
            std::sort(g.begin(), g.end());
            tiempos[0][t] = c[c.size() / 2];
            tiempos[1][t] = g[g.size() / 2];

            grabacionesPreparadas.reset();
            SQLDisconnect(bareDbc);
            SQLFreeHandle(SQL_HANDLE_DBC, bareDbc);
            SQLFreeHandle(SQL_HANDLE_ENV, bareEnv);
            database.reset();
        }
        bien &= bench::withinTimeAim("load's time at 1,500 students a year against 150 (x10)", tiempos[0][1] / tiempos[0][0], 1.3);
        bien &= bench::withinTimeAim("save's time at 1,500 students a year against 150 (x10)", tiempos[1][1] / tiempos[1][0], 1.3);
        return comparacion.exitCode() | (bien ? 0 : 1);
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_asistencia: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_asistencia: %s\n", e.what());
    }
    return 2;
}
