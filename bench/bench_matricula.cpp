// The enrolment's costly paths on a seeded campus (1,500 students, 5,000 guardians, 100,000 fee
// details), each timed against the very statements it sends, taken from the server's general log
// and run through bare ODBC calls, in interleaved rounds:
//  - the enrolment press from the guardian-RUT repair to the commit (a new applicant each run, the
//    baseline's statements rewritten for its own applicants): at most 1.5 times; the number of
//    statements is printed;
//  - one keystroke of the applicant search over 10,000 applicants: at most 1.3 times;
//  - the enrolment-number run (a rerun gives the same numbers, so it repeats): at most 1.5 times.
// Prints every round's figures and the minimum, median and maximum ratios. Each piece's statements
// and the rows the server reads for each are held to aims as well, since the replay pays for a
// needless statement or a scan as the program does. Exits 1 when an aim is missed.

#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "students/enrolment/matricula.h"
#include "students/enrolment/numeros_matricula.h"
#include "students/enrolment/panel_matricula.h"
#include "support/source_tree.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::test::TestDatabase;

const int kRondas = kalmeo::bench::roundsToTime(7);
// What each piece of work may ask of the server: statements, and rows read a statement. A press
// reads most of its rows in the guardian-RUT repair, which goes over whole tables.
constexpr double kSentenciasMatricula = 326;
constexpr double kFilasMatricula = 280;
constexpr double kSentenciasTecla = 1;
constexpr double kFilasTecla = 630;
constexpr double kSentenciasNumeros = 3021;
constexpr double kFilasNumeros = 13.5;

class Bare {
public:
    Bare(const TestDatabase& db, const QString& base)
    {
        const auto& a = db.account();
        QByteArray texto = kalmeo::common::mariadbConnectionString(a.server, base, a.user, a.password).toUtf8();
        comprueba(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_), "env");
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        comprueba(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), "dbc");
        comprueba(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0, nullptr,
                                   SQL_DRIVER_NOPROMPT),
                  "connect");
    }
    ~Bare()
    {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    void ejecuta(const QByteArray& sql)
    {
        SQLHSTMT stmt;
        comprueba(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), "stmt");
        const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.constData())), SQL_NTS);
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            throw std::runtime_error(std::string("ODBC: ") + sql.constData());
        }
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(stmt, &columnas);
        char buffer[1024];
        SQLLEN indicador;
        while (columnas > 0 && SQLFetch(stmt) == SQL_SUCCESS)
            for (SQLUSMALLINT col = 1; col <= columnas; ++col)
                SQLGetData(stmt, col, SQL_C_CHAR, buffer, sizeof buffer, &indicador);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }

private:
    static void comprueba(SQLRETURN rc, const char* que)
    {
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            throw std::runtime_error(std::string("ODBC: ") + que);
    }
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

QString run(int i)
{
    return QStringLiteral("3%1-5").arg(i, 7, 10, QLatin1Char('0'));
}
QString apo(int i)
{
    return QStringLiteral("4%1-5").arg(i, 7, 10, QLatin1Char('0'));
}

// 5,000 guardians, 1,500 enrolled students with a plan of 100,000 fee details, and `postulantes`
// accepted applicants ready to enrol (with `extra` accepted applicants more for the search).
void siembra(Connection& c, int postulantes)
{
    kalmeo::platform::Transaction tx(c);
    c.execute("INSERT INTO establecimientos (rdb, nom_est, colegio) VALUES ('1111-1', 'Colegio Banco', 'QRB001')");
    c.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'JORNADA COMPLETA')");
    c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', 8, 1)");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('BANCO', 'Banco de pruebas')");
    for (int g = 1; g <= 8; ++g) {
        c.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, cuota_cero, "
                  "cuota_cero_d) VALUES ('QRB001', ?, 2026, 150000, 150000, 15, 180000, 180000)",
                  {QStringLiteral("110%1").arg(g)});
        c.execute("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac) "
                  "VALUES ('110', ?, '1', 2026, 5000, 0, 5000)",
                  {g});
    }
    auto lote = [&c](const QString& cabeza, int n, const std::function<QString(int)>& fila) {
        for (int inicio = 0; inicio < n; inicio += 1000) {
            QStringList filas;
            for (int i = inicio; i < std::min(n, inicio + 1000); ++i)
                filas << fila(i);
            c.execute(cabeza + filas.join(','));
        }
    };
    lote("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cel_apo, email, cod_conv) VALUES ", 5000 + postulantes,
         [](int i) {
             return QStringLiteral("('%1', 'APELLIDO', 'OTRO', 'NOMBRE', '+56987654321', 'apoderado%2@correo.cl', 'N')")
                 .arg(apo(i))
                 .arg(i);
         });
    lote("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, matriculado_alu, "
         "v_cer_nac) VALUES ",
         1500 + postulantes, [](int i) {
             return QStringLiteral("('%1', '%2', 'MATERNO', 'NOMBRE', '110', %3, %4, 1)")
                 .arg(run(i), QStringLiteral("APELLIDO%1").arg(i % 997), QString::number(1 + i % 8),
                      QString::number(i < 1500 ? 1 : 0));
         });
    lote("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, confirmado) "
         "VALUES ",
         1500, [](int i) {
             return QStringLiteral("('%1', 2026, '00000', '110', %2, 'SI', '1', '2026-01-10', 'SI')")
                 .arg(run(i))
                 .arg(1 + i % 8);
         });
    lote("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES ", 1500, [](int i) {
        return QStringLiteral("('%1', 2026, '110', %2, '%3', 'SI')").arg(run(i)).arg(1 + i % 8).arg(i % 2 ? "A" : "B");
    });
    lote("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ", 1500,
         [](int i) { return QStringLiteral("('%1', '%2', 2026)").arg(run(i), apo(i)); });
    // The plan of earlier years: 1,500 students × 6 years × 11 months ≈ 100,000 details.
    for (int agno = 2020; agno < 2026; ++agno)
        for (int mes = 2; mes <= 12; ++mes)
            c.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, "
                                     "monto_total, monto_tot_cuota, monto_abono, estado_dtll) SELECT ci_alu, 'QRB001', "
                                     "IF(%1 = 2, 'ct00', 'esco'), %1, %2, 150000, 150000, 150000, 'clda' FROM matriculas "
                                     "WHERE anno_mat = 2026")
                          .arg(mes)
                          .arg(agno));
    lote("INSERT INTO postulaciones (ci_alu, cod_jor, fec_pos, anno_pos_alu, viii_sit_fin_alu) VALUES ", postulantes,
         [](int i) { return QStringLiteral("('%1', '1', '2025-10-01', 2026, 'A')").arg(run(1500 + i)); });
    lote("INSERT INTO apo_x_ins (rut_apo, ci_alu, parent_apo) VALUES ", postulantes,
         [](int i) { return QStringLiteral("('%1', '%2', 'Madre')").arg(apo(5000 + i), run(1500 + i)); });
    tx.commit();
}

kalmeo::students::SolicitudMatricula solicitud(int i)
{
    kalmeo::students::SolicitudMatricula s;
    s.jornada = QStringLiteral("JORNADA COMPLETA");
    s.tipoPago = QStringLiteral("Cuponera");
    s.posTipoPago = 0;
    s.anno = QStringLiteral("2026");
    const QString r = run(1500 + i);
    s.rut = r.section('-', 0, 0);
    s.digito = r.section('-', 1);
    s.nombre = QStringLiteral("APELLIDO MATERNO NOMBRE");
    s.fechaPostulacion = QStringLiteral("01/10/2025");
    s.fechaMatricula = QDate(2026, 1, 5);
    s.codEns = QStringLiteral("110");
    s.numGra = QString::number(1 + (1500 + i) % 8);
    return s;
}

// What one thread of the server received, in order.
struct Hilo {
    QString base;
    std::vector<QByteArray> sentencias;
};

std::vector<Hilo> registra(Connection& admin, const std::function<void()>& trabajo)
{
    admin.execute("SET GLOBAL general_log = 0");
    admin.execute("SET GLOBAL log_output = 'TABLE'");
    admin.execute("TRUNCATE TABLE mysql.general_log");
    const qint64 propio = admin.scalar("SELECT CONNECTION_ID()").toLongLong();
    admin.execute("SET GLOBAL general_log = 1");
    trabajo();
    admin.execute("SET GLOBAL general_log = 0");
    const auto rs = admin.query("SELECT thread_id, command_type, CONVERT(argument USING utf8mb4) FROM mysql.general_log "
                                "WHERE thread_id <> ? ORDER BY event_time, thread_id",
                                {propio});
    std::map<qint64, size_t> indice;
    std::vector<Hilo> hilos;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        const qint64 id = rs.at(r, 0).toLongLong();
        if (!indice.count(id)) {
            indice[id] = hilos.size();
            hilos.push_back({});
        }
        Hilo& h = hilos[indice[id]];
        const QString tipo = rs.at(r, 1).toString();
        const QString sql = rs.at(r, 2).toString();
        if (tipo == QLatin1String("Connect") || tipo == QLatin1String("Init DB")) {
            const QString base = sql.section(QStringLiteral(" on "), 1).section(' ', 0, 0).trimmed();
            if (tipo == QLatin1String("Init DB"))
                h.base = sql.trimmed();
            else if (!base.isEmpty())
                h.base = base;
        } else if (tipo == QLatin1String("Query") || tipo == QLatin1String("Execute")) {
            h.sentencias.push_back(sql.toUtf8());
        }
    }
    admin.execute("TRUNCATE TABLE mysql.general_log");
    admin.execute("SET GLOBAL log_output = 'FILE'");
    return hilos;
}

double ms(const std::function<void()>& trabajo)
{
    QElapsedTimer t;
    t.start();
    trabajo();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Serie {
    const char* nombre;
    double meta;
    std::vector<double> razones;
};

bool informa(Serie& s)
{
    std::sort(s.razones.begin(), s.razones.end());
    const double mediana = s.razones[s.razones.size() / 2];
    const double meta = kalmeo::bench::timeAim(s.meta);
    std::printf("%-52s min %.2f  mediana %.2f  max %.2f  (meta: a lo más %.2f)%s\n", s.nombre, s.razones.front(), mediana,
                s.razones.back(), meta, mediana <= meta ? "" : "  <-- sobre la meta");
    return mediana <= meta;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        constexpr int kPostulantes = 10000;
        TestDatabase campus;
        TestDatabase comunes(QStringList{}, QStringLiteral("comunes_kalmeo"));
        QFile f(kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/comunes_kalmeo.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("comunes_kalmeo.sql");
        for (const QString& s : kalmeo::test::splitStatements(QString::fromUtf8(f.readAll())))
            comunes.connection().execute(s);
        siembra(campus.connection(), kPostulantes);
        auto& login = kalmeo::common::loginState();
        login.UsuarioActual = QStringLiteral("BANCO");
        login.NombreUsuario = QStringLiteral("Banco de pruebas");
        login.AnnoActual = QStringLiteral("2026");
        login.ServidorBD = campus.account().server;
        auto programa = campus.openAnother();
        Connection& cn = *programa;
        std::printf("Campus: %s alumnos, %s apoderados, %s detalles de cuotas, %s postulantes\n",
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM matriculas").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM apoderados").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM fnza_detalle_mensualidad").toString()),
                    qPrintable(cn.scalar("SELECT COUNT(*) FROM postulaciones").toString()));

        const auto sinPreguntas = [](const kalmeo::platform::MessageRequest&) { return kalmeo::platform::Answer::No; };
        kalmeo::students::EntornoMatricula entorno;
        entorno.hoy = QDate(2026, 1, 5);
        auto matricula = [&](int i) {
            const auto r = kalmeo::students::Matricular(solicitud(i), cn, sinPreguntas, entorno);
            if (r.fin != kalmeo::students::ResultadoMatricula::Fin::Matriculado)
                throw std::runtime_error("the press did not enrol: " +
                                         (r.mensajes.empty() ? std::string("?") : r.mensajes.back().text.toStdString()));
        };

        // The statements of one press, then rewritten for each applicant the baseline enrols.
        int siguiente = 0;
        const quint64 antes = kalmeo::platform::statementsExecuted();
        const std::vector<Hilo> hilos = registra(campus.connection(), [&] { matricula(siguiente++); });
        std::printf("Una matrícula envía %llu sentencias (%zu conexiones).\n",
                    static_cast<unsigned long long>(kalmeo::platform::statementsExecuted() - antes), hilos.size());
        auto reescribe = [](const QByteArray& s, int de, int a) {
            QByteArray t = s;
            t.replace(run(1500 + de).toUtf8(), run(1500 + a).toUtf8());
            t.replace(apo(5000 + de).toUtf8(), apo(5000 + a).toUtf8());
            return t;
        };
        const int capturado = 0;
        Bare bareCampus(campus, campus.name());
        auto matriculaBare = [&](int i) {
            for (const Hilo& h : hilos) {
                if (h.base.compare(QStringLiteral("comunes_kalmeo"), Qt::CaseInsensitive) == 0) {
                    Bare otra(campus, QStringLiteral("comunes_kalmeo"));
                    for (const QByteArray& s : h.sentencias)
                        otra.ejecuta(reescribe(s, capturado, i));
                } else {
                    for (const QByteArray& s : h.sentencias)
                        bareCampus.ejecuta(reescribe(s, capturado, i));
                }
            }
        };

        // The search: one keystroke's statement.
        const std::vector<Hilo> busca =
            registra(campus.connection(), [&] { kalmeo::students::BuscaPostulantes(QStringLiteral("APELLIDO12"), cn); });
        // The enrolment numbers of the year.
        const std::vector<Hilo> numeros = registra(campus.connection(), [&] {
            kalmeo::students::NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn);
        });
        kalmeo::bench::ServerWork servidor(campus.connection());
        bool conteosOk = kalmeo::bench::ServerWork::report("enrolment press", servidor.measure([&] { matricula(siguiente++); }),
                                                           kSentenciasMatricula, kFilasMatricula);
        conteosOk = kalmeo::bench::ServerWork::report(
                        "keystroke of the applicant search",
                        servidor.measure([&] { kalmeo::students::BuscaPostulantes(QStringLiteral("APELLIDO12"), cn); }),
                        kSentenciasTecla, kFilasTecla) &&
                    conteosOk;
        conteosOk = kalmeo::bench::ServerWork::report("enrolment-number run", servidor.measure([&] {
                                                          kalmeo::students::NumeraMatriculas(QDate(2026, 3, 31),
                                                                                             QDate(2026, 3, 1), 2026, cn);
                                                      }),
                                                      kSentenciasNumeros, kFilasNumeros) &&
                    conteosOk;

        Serie prensa{"matrícula (reparación a commit) / ODBC", 1.5, {}};
        Serie tecla{"búsqueda de una tecla / ODBC", 1.3, {}};
        Serie numeracion{"números de matrícula / ODBC", 1.5, {}};
        std::printf("%-7s %11s %11s %11s %11s %11s %11s\n", "ronda", "matrícula", "ODBC", "tecla", "ODBC", "números",
                    "ODBC");
        for (int ronda = 0; ronda <= kRondas; ++ronda) {
            double nuestro = 0, bare = 0;
            for (int k = 0; k < 3; ++k) {
                if ((ronda + k) % 2 == 0) {
                    nuestro += ms([&] { matricula(siguiente++); });
                    bare += ms([&] { matriculaBare(siguiente++); });
                } else {
                    bare += ms([&] { matriculaBare(siguiente++); });
                    nuestro += ms([&] { matricula(siguiente++); });
                }
            }
            double t1 = 1e9, t2 = 1e9;
            for (int k = 0; k < 5; ++k) {
                t1 = std::min(t1, ms([&] { kalmeo::students::BuscaPostulantes(QStringLiteral("APELLIDO12"), cn); }));
                t2 = std::min(t2, ms([&] {
                                  for (const QByteArray& s : busca.at(0).sentencias)
                                      bareCampus.ejecuta(s);
                              }));
            }
            const double n1 = ms([&] { kalmeo::students::NumeraMatriculas(QDate(2026, 3, 31), QDate(2026, 3, 1), 2026, cn); });
            const double n2 = ms([&] {
                for (const Hilo& h : numeros)
                    for (const QByteArray& s : h.sentencias)
                        bareCampus.ejecuta(s);
            });
            std::printf("%-7s %9.1fms %9.1fms %9.2fms %9.2fms %9.1fms %9.1fms\n",
                        ronda == 0 ? "calent." : std::to_string(ronda).c_str(), nuestro / 3, bare / 3, t1, t2, n1, n2);
            if (ronda == 0)
                continue;
            prensa.razones.push_back(nuestro / bare);
            tecla.razones.push_back(t1 / t2);
            numeracion.razones.push_back(n1 / n2);
        }
        bool ok = informa(prensa);
        ok = informa(tecla) && ok;
        ok = informa(numeracion) && ok;
        return ok && conteosOk ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_matricula: %s\n", e.what());
        return 2;
    }
}
