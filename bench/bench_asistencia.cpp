// The attendance register's course month through the area's core operations, against bare ODBC
// calls sending the same statements on the same rows of the private MariaDB server: loading a
// 45-student course month (its calendar, its roll and its lateness records) and saving it (the
// user's RUT, the records' upsert and the audit row in one transaction), with `atrasos` holding five
// years of 1,500 students. Ours and the floor run interleaved over several rounds in one run; the
// program prints both, the min/median/max ratios and the statements each sends, and exits 1 when
// the median ratio is above 1.5 or the load's statements grow with the students.

#include "attendance/asistencia_calendario.h"
#include "attendance/calendario_cursos.h"
#include "attendance/registro_mes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "data/asistencia.h"
#include "platform/database.h"
#include "support/test_database.h"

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
constexpr int kAlumnosPorAnno = 1500;
constexpr int kAlumnosCurso = 45;
const int kRondas = bench::roundsToTime(15);
constexpr int kVecesPorRonda = 8;
const double kMeta = bench::timeAim(1.5);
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
            for (int i = desde; i < desde + 300; ++i) {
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

void cargaDesnuda()
{
    const attendance::ConsultaSql cal = attendance::ConsultaAsistencia(2, "2026", "110", "3", "A", "MAR");
    const attendance::ConsultaSql lista = attendance::ConsultaAsistencia(1, "2026", "110", "3", "A", "MAR");
    bare(cal.sql.toStdString(), valores(cal.valores));
    const auto roll = bare(lista.sql.toStdString(), valores(lista.valores));
    const auto registros = bare("SELECT CI_ALU, FEC_MAT, ASIS FROM atrasos "
                                "WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES_ASIS = ? AND AGNO = ?",
                                valores({"110", "3", "A", "MAR", 2026}));
    if (roll.size() != kAlumnosCurso * 11 || registros.size() != kAlumnosCurso * 3)
        throw std::runtime_error("la carga desnuda no trajo el curso");
}

void grabaNuestra(const attendance::MesRegistro& mes)
{
    if (!attendance::GrabaMes(mes, database->connection()))
        throw std::runtime_error("no se grabó");
}

void grabaDesnuda(const attendance::MesRegistro& mes)
{
    bare("SELECT rut_usu FROM usuarios WHERE aut_nombre_usuario = ?", valores({QString("ana")}));
    check(SQLSetConnectAttr(bareDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0), "tx");
    std::string sql = "INSERT INTO atrasos (CI_ALU, ACTIVO_ALU, COD_ENS, NUM_GRA, LET_CUR, MES_ASIS, ASIS, FEC_MAT, ASI_R, "
                      "ASI_T, AGNO) VALUES ";
    platform::Params p;
    bool primero = true;
    for (const data::RegistroMes& r : attendance::RegistrosDelMes(mes)) {
        sql += primero ? "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        primero = false;
        p << r.ciAlu << r.activoAlu << r.codEns << r.numGra << r.letCur << r.mesAsis << r.asis
          << r.fecMat.toString(Qt::ISODate) << r.asiR << r.asiT << r.agno;
    }
    sql += " ON DUPLICATE KEY UPDATE ACTIVO_ALU = VALUES(ACTIVO_ALU), ASIS = VALUES(ASIS), ASI_R = VALUES(ASI_R), "
           "ASI_T = VALUES(ASI_T)";
    bare(sql, valores(p));
    bare("INSERT INTO hist_vitacora_atrasos (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, rut_usu, accion, "
         "accion_detalle) VALUES (?, ?, ?, ?, CURDATE(), CURTIME(), ?, ?, ?)",
         valores({QString("ana"), QString("Ana"), QString(), QString("pc"), QString("11111111-1"),
                  QString("Ingreso de Atrasos"), attendance::DetalleGrabacion(mes)}));
    check(SQLEndTran(SQL_HANDLE_DBC, bareDbc, SQL_COMMIT), "commit");
    SQLSetConnectAttr(bareDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

double milisegundos(const std::function<void()>& trabajo)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kVecesPorRonda; ++i)
        trabajo();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kVecesPorRonda;
}

struct Serie {
    std::vector<double> nuestra, desnuda, razones;
    double mediana(std::vector<double> v) const
    {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

bool informa(const char* que, const Serie& s, quint64 nuestras, int desnudas)
{
    std::vector<double> r = s.razones;
    std::sort(r.begin(), r.end());
    const double mediana = s.mediana(s.razones);
    std::printf("%-6s ours %.2f ms, bare ODBC %.2f ms (medians of %d rounds); ratio min %.2f median %.2f max %.2f "
                "(aim: median at most %.2f)%s; statements: ours %llu, bare %d\n",
                que, s.mediana(s.nuestra), s.mediana(s.desnuda), kRondas, r.front(), mediana, r.back(), kMeta,
                mediana <= kMeta ? "" : "  <-- above the aim", static_cast<unsigned long long>(nuestras), desnudas);
    return mediana <= kMeta;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        database = std::make_unique<test::TestDatabase>();
        auto& s = common::loginState();
        s.AnnoActual = "2026";
        s.UsuarioActual = "ana";
        s.NombreUsuario = "Ana";
        llena(database->connection());

        const auto& a = database->account();
        QByteArray texto = common::mariadbConnectionString(a.server, database->name(), a.user, a.password).toUtf8();
        check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &bareEnv), "env");
        SQLSetEnvAttr(bareEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        check(SQLAllocHandle(SQL_HANDLE_DBC, bareEnv, &bareDbc), "dbc");
        check(SQLDriverConnect(bareDbc, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0, nullptr,
                               SQL_DRIVER_NOPROMPT),
              "connect");

        // Statements of one load and one save, and of a load of a smaller course.
        quint64 antes = platform::statementsExecuted();
        attendance::MesRegistro mes = cargaNuestra();
        const quint64 sentenciasCarga = platform::statementsExecuted() - antes;
        antes = platform::statementsExecuted();
        grabaNuestra(mes);
        const quint64 sentenciasGrabacion = platform::statementsExecuted() - antes;
        bareStatements = 0;
        cargaDesnuda();
        const int desnudasCarga = bareStatements;
        bareStatements = 0;
        grabaDesnuda(mes);
        const int desnudasGrabacion = bareStatements;
        antes = platform::statementsExecuted();
        attendance::ResultadoCarga pequeno = attendance::CargaMes(attendance::ModoRegistro::Atrasos,
                                                                  {"110", "8", "A", "Marzo", 2026}, database->connection());
        const quint64 sentenciasPequeno = platform::statementsExecuted() - antes;
        const size_t alumnosPequeno = pequeno.mes ? pequeno.mes->alumnos.size() : 0;

        Serie carga, grabacion;
        for (int ronda = 0; ronda < kRondas; ++ronda) {
            // Alternate which goes first, so that neither always meets a warm or a cold server.
            const bool primeroNuestra = ronda % 2 == 0;
            double n = 0, d = 0;
            if (primeroNuestra) {
                n = milisegundos([&] { mes = cargaNuestra(); });
                d = milisegundos(cargaDesnuda);
            } else {
                d = milisegundos(cargaDesnuda);
                n = milisegundos([&] { mes = cargaNuestra(); });
            }
            carga.nuestra.push_back(n);
            carga.desnuda.push_back(d);
            carga.razones.push_back(n / d);
            if (primeroNuestra) {
                n = milisegundos([&] { grabaNuestra(mes); });
                d = milisegundos([&] { grabaDesnuda(mes); });
            } else {
                d = milisegundos([&] { grabaDesnuda(mes); });
                n = milisegundos([&] { grabaNuestra(mes); });
            }
            grabacion.nuestra.push_back(n);
            grabacion.desnuda.push_back(d);
            grabacion.razones.push_back(n / d);
        }

        std::printf("atrasos: %lld records of %d years of %d students; course month of %d students\n",
                    static_cast<long long>(database->connection().scalar("SELECT COUNT(*) FROM atrasos").toLongLong()),
                    kAnnos, kAlumnosPorAnno, kAlumnosCurso);
        bool bien = informa("load", carga, sentenciasCarga, desnudasCarga);
        bien = informa("save", grabacion, sentenciasGrabacion, desnudasGrabacion) && bien;
        std::printf("load statements: %llu for %d students, %llu for %zu students%s\n",
                    static_cast<unsigned long long>(sentenciasCarga), kAlumnosCurso,
                    static_cast<unsigned long long>(sentenciasPequeno), alumnosPequeno,
                    sentenciasCarga == sentenciasPequeno ? "" : "  <-- grows with the students");
        bien = bien && sentenciasCarga == sentenciasPequeno;

        SQLDisconnect(bareDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, bareDbc);
        SQLFreeHandle(SQL_HANDLE_ENV, bareEnv);
        database.reset();
        return bien ? 0 : 1;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_asistencia: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_asistencia: %s\n", e.what());
    }
    return 1;
}
