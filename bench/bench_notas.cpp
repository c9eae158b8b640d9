// Grade entry against bare ODBC calls of the same effect on the private MariaDB server, each case
// timed in interleaved rounds (ours first in one round, the floor first in the next) in one run:
//   a subject load of 45 students x 2 periods x 2 evaluation types   vs one SELECT of the same rows
//   its save with every block edited                                 vs the subject's rows read under
//                                                                       lock and one multi-row upsert of
//                                                                       the grades and one of the
//                                                                       averages, in one transaction
//   "Exp. Prom." over every course x 12 subjects                     vs the year's subjects read once,
//                                                                       then each subject in a transaction
//                                                                       of its own: its course's class list
//                                                                       read under lock, its grades read
//                                                                       under lock and one multi-row upsert
//                                                                       of its averages
// Both windows: the plain one (two evaluation types of six and two grades, summative rows), then the
// formative one of the campus that grades twice (one type of fifteen grades a period, summative and
// formative rows of every block stored, the formative ones loaded, saved and exported).
// Each on a campus of 4 and of 40 courses (the loaded course always of 45 students): the seeded tables
// analysed before anything is measured, after the load and the export are timed once as the seeding
// left the server's statistics (as right after a bulk load or a new year), to show their plans do not
// depend on them. Prints every round, then the min / median / max of ours / floor, and for each case
// its statements at both sizes (the load and the save the same, the export the same per course) and
// how its time grows for 10x the campus; exits 1 when a median is above its aim, a count grows or a time
// grows more than its aim (12x, the load's and the save's 1.3 times their worse quiet figure).
// Aims: the load and the save at most 1.5, or 1.3 times their worse quiet median where that is lower
// (kMetaCarga, kMetaGrabacion) (before each run of the save, of either side, the grid
// is edited to grades the rows do not hold yet, so that both write every block). The export at most
// 1.2 at both sizes: the hand-written one keeps the program's guarantees (each subject's averages
// from its grades as they stand under lock, for the students its course's class list holds under
// lock in the same transaction, stored in that subject's transaction), and sends as the program
// does three statements a subject and its commit, the program also reading each course's students
// with their names once (again only when the class list it locks has changed). Measured at 0.98 to 1.14 on a
// machine shared with other builds.

#include "academic/grades/carga_notas.h"
#include "academic/grades/exporta_notas.h"
#include "academic/grades/graba_notas.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "data/promedios.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using namespace kalmeo::academic;

constexpr int kAlumnosCurso = 45;
constexpr int kTamanos[] = {4, 40};  // courses of the campus
const double kCrecimiento = bench::timeAim(12);  // time at 40 courses against 4, at most
constexpr int kAsignaturasExportacion = 12;
constexpr int kAlumnosExportacion = 25;
const int kRondas = bench::roundsToTime(7);
const double kMeta = bench::timeAim(1.5);
// The export's aims by campus size (kTamanos): see the opening comment.
const double kMetaExportacion[] = {bench::timeAim(1.2), bench::timeAim(1.2)};
// The load's and the save's aims by variant (kVariantes) and campus size, and each case's growth
// aim by variant: 1.3 times the worse median of two quiet runs where that is below kMeta.
const double kMetaCarga[2][2] = {{bench::timeAim(1.33), kMeta}, {bench::timeAim(1.46), kMeta}};
const double kMetaGrabacion[2][2] = {{kMeta, bench::timeAim(1.34)}, {bench::timeAim(1.37), bench::timeAim(1.28)}};
const double kCrecimientos[2][3] = {{bench::timeAim(1.6), bench::timeAim(1.4), kCrecimiento},
                                    {bench::timeAim(1.6), bench::timeAim(1.5), kCrecimiento}};

std::unique_ptr<test::TestDatabase> base;

// The window measured.
struct VarianteBench {
    const char* nombre;
    const char* campus;
    int tipoEva;                   // the kind loaded, saved and exported
    std::vector<int> ranuras;      // grades of each evaluation type
    std::vector<int> porcentajes;
    std::vector<int> tiposGuardados;  // the kinds stored for every block
};
const VarianteBench kVariantes[] = {
    {"Form_Notas", "QRT001", 0, {6, 2}, {60, 40}, {0}},
    {"Form_Notas_Formativa", "QRC001", 1, {15}, {100}, {0, 1}},
};
const VarianteBench* variante = &kVariantes[0];
SQLHENV entorno = SQL_NULL_HENV;
SQLHDBC conexionDesnuda = SQL_NULL_HDBC;

void revisa(SQLRETURN rc, SQLSMALLINT tipo, SQLHANDLE h, const char* que)
{
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    SQLCHAR estado[6] = {}, mensaje[512] = {};
    SQLINTEGER nativo = 0;
    SQLSMALLINT largo = 0;
    SQLGetDiagRec(tipo, h, 1, estado, &nativo, mensaje, sizeof mensaje, &largo);
    throw std::runtime_error(std::string(que) + ": " + reinterpret_cast<char*>(mensaje));
}

QString rut(int n)
{
    return QStringLiteral("%1-0").arg(n, 8, 10, QLatin1Char('0'));
}

// Rows in slices of 400 per statement.
void insertaFilas(const QString& cabecera, int columnas, const std::vector<platform::Params>& filas)
{
    platform::Connection& cn = base->connection();
    const QString marcas =
        QStringLiteral("(") + QStringList(columnas, QStringLiteral("?")).join(',') + QStringLiteral(")");
    for (size_t desde = 0; desde < filas.size(); desde += 400) {
        QStringList grupos;
        platform::Params valores;
        for (size_t i = desde; i < std::min(filas.size(), desde + 400); ++i) {
            grupos << marcas;
            valores += filas[i];
        }
        cn.execute(cabecera + QStringLiteral(" VALUES ") + grupos.join(','), valores);
    }
}

QString notaAzar(int semilla, int ranuras)
{
    QString nota;
    for (int k = 0; k < ranuras; ++k)
        nota += QString::number(10 + (semilla * 7 + k * 13) % 61).rightJustified(2, QLatin1Char('0'));
    return nota;
}

// A course of the year with its students, `asignaturas` subjects with grades in every block.
void creaCurso(int numGra, const QString& letra, int primerAlumno, int alumnos, int asignaturas)
{
    platform::Connection& cn = base->connection();
    cn.execute(
        "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES (2026, '110', ?, ?, '13456789-9')",
        {numGra, letra});
    std::vector<platform::Params> postulantes, matriculas, cursos, notas, asignaciones;
    for (int i = 0; i < alumnos; ++i) {
        const QString ci = rut(primerAlumno + i);
        postulantes.push_back(
            {ci, QStringLiteral("APELLIDO%1").arg(i), QStringLiteral("MATERNO"), QStringLiteral("NOMBRE")});
        matriculas.push_back({ci, 2026, QStringLiteral("%1").arg((primerAlumno + i) % 100000, 5, 10, QLatin1Char('0')),
                              QStringLiteral("110"), numGra, QStringLiteral("SI"),
                              QStringLiteral("2025-12-01"), i + 1});
        cursos.push_back(
            {ci, 2026, QStringLiteral("110"), numGra, letra, QStringLiteral("2025-12-01"), QStringLiteral("SI")});
        for (int a = 1; a <= asignaturas; ++a)
            for (int p = 0; p < 2; ++p)
                for (int e = 0; e < static_cast<int>(variante->ranuras.size()); ++e)
                    for (int tipo : variante->tiposGuardados)
                        notas.push_back({ci, QStringLiteral("110"), numGra, letra,
                                         QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a, p, e, 2026, tipo,
                                         notaAzar(i + a + p + e + tipo, variante->ranuras[static_cast<size_t>(e)])});
    }
    for (int a = 1; a <= asignaturas; ++a)
        asignaciones.push_back({QStringLiteral("13456789-9"), QStringLiteral("110"), numGra, letra, 2026,
                                QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')), a});
    insertaFilas("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu)", 4, postulantes);
    insertaFilas(
        "INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, orden_libro)", 8,
        matriculas);
    insertaFilas("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu)", 7, cursos);
    insertaFilas("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi)", 7,
                 asignaciones);
    insertaFilas("INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, agno, "
                 "tipo_eva, nota)",
                 11, notas);
}

void preparaBase(int cursos)
{
    base = std::make_unique<test::TestDatabase>();
    platform::Connection& cn = base->connection();
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', ?, ''), ('ANNO', '2026', '')",
               {QString::fromLatin1(variante->campus)});
    cn.execute(
        "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES ('110', 'BASICA', '8', 1)");
    cn.execute("INSERT INTO periodos (num_per, des_per) VALUES (1, 'PRIMER SEMESTRE'), (2, 'SEGUNDO SEMESTRE')");
    for (size_t e = 0; e < variante->ranuras.size(); ++e)
        cn.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (?, ?, ?, ?)",
                   {static_cast<int>(e) + 1, e == 0 ? QStringLiteral("PROMEDIO") : QStringLiteral("PRUEBA GLOBAL"),
                    variante->porcentajes[e], variante->ranuras[e]});
    std::vector<platform::Params> sectores, subsectores;
    for (int a = 1; a <= kAsignaturasExportacion; ++a) {
        const QString sec = QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0'));
        sectores.push_back({sec, QStringLiteral("SECTOR %1").arg(a)});
        for (int g = 1; g <= 8; ++g)
            subsectores.push_back({QStringLiteral("110"), g, sec, a, QStringLiteral("ASIGNATURA %1").arg(a), 0});
    }
    insertaFilas("INSERT INTO sectores (cod_sec, nom_sec)", 2, sectores);
    insertaFilas("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, pn)", 6, subsectores);
    // The load and the save work on 1º A (one subject); the export covers every course.
    int alumno = 30000000;
    creaCurso(1, QStringLiteral("A"), alumno, kAlumnosCurso, kAsignaturasExportacion);
    alumno += kAlumnosCurso;
    for (int c = 1; c < cursos; ++c) {
        creaCurso(1 + c % 8, QString(QChar('B' + c / 8)), alumno, kAlumnosExportacion, kAsignaturasExportacion);
        alumno += kAlumnosExportacion;
    }

    const auto& a = base->account();
    QByteArray texto = common::mariadbConnectionString(a.server, base->name(), a.user, a.password).toUtf8();
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &entorno);
    SQLSetEnvAttr(entorno, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, entorno, &conexionDesnuda);
    revisa(SQLDriverConnect(conexionDesnuda, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                            nullptr, SQL_DRIVER_NOPROMPT),
           SQL_HANDLE_DBC, conexionDesnuda, "conexión");
}

// --- The floors -------------------------------------------------------------------------------------

// A statement's rows read whole, every column as text.
size_t leeTodo(SQLHSTMT s)
{
    SQLSMALLINT columnas = 0;
    SQLNumResultCols(s, &columnas);
    char celda[256];
    SQLLEN largo = 0;
    size_t bytes = 0;
    while (SQLFetch(s) == SQL_SUCCESS)
        for (SQLUSMALLINT c = 1; c <= columnas; ++c) {
            SQLGetData(s, c, SQL_C_CHAR, celda, sizeof celda, &largo);
            bytes += largo > 0 ? static_cast<size_t>(largo) : 0;
        }
    return bytes;
}

// A statement run and its rows read whole.
size_t consultaDesnuda(const char* sql, const char* que)
{
    SQLHSTMT s;
    SQLAllocHandle(SQL_HANDLE_STMT, conexionDesnuda, &s);
    revisa(SQLExecDirect(s, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, s, que);
    const size_t bytes = leeTodo(s);
    SQLFreeHandle(SQL_HANDLE_STMT, s);
    return bytes;
}

// The same rows as the subject load reads: the course's students with their grades of the subject.
size_t cargaDesnuda()
{
    const std::string sql = QStringLiteral(
        "SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, n.num_per, n.cod_eva, n.nota, "
        "EXISTS (SELECT 1 FROM promedios pr WHERE pr.ci_alu = p.ci_alu AND pr.cod_ens = a.cod_ens "
        "AND pr.num_gra = a.num_gra AND pr.letra_curso = a.let_cur AND pr.agno = a.agno AND pr.cod_sec = '0001' "
        "AND pr.cod_asi = 1 AND pr.tipo_eva = %1) "
        "FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu "
        "JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.fec_mat = a.fec_mat AND m.anno_mat = a.agno "
        "LEFT JOIN notas n ON n.ci_alu = p.ci_alu AND n.cod_ens = a.cod_ens AND n.num_gra = a.num_gra "
        "AND n.letra_curso = a.let_cur AND n.agno = a.agno AND n.cod_sec = '0001' AND n.cod_asi = 1 AND n.tipo_eva = %1 "
        "WHERE a.activo_alu = 'SI' AND a.cod_ens = '110' AND a.num_gra = 1 AND a.let_cur = 'A' AND a.agno = 2026 "
        "ORDER BY m.orden_libro, a.fec_ing_curso, m.num_mat, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu, "
        "n.num_per, n.cod_eva").arg(variante->tipoEva).toStdString();
    return consultaDesnuda(sql.c_str(), "carga");
}

// A prepared statement whose parameters are texts, executed once per row.
class Preparada {
public:
    Preparada(const char* sql, int parametros) : valores_(static_cast<size_t>(parametros)), largos_(valores_.size())
    {
        SQLAllocHandle(SQL_HANDLE_STMT, conexionDesnuda, &s_);
        revisa(SQLPrepare(s_, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, s_, "prepare");
        for (size_t i = 0; i < valores_.size(); ++i)
            SQLBindParameter(s_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0,
                             valores_[i].data(), sizeof(valores_[i]), &largos_[i]);
    }
    ~Preparada() { SQLFreeHandle(SQL_HANDLE_STMT, s_); }
    void ejecuta(const std::vector<std::string>& fila)
    {
        for (size_t i = 0; i < fila.size(); ++i) {
            std::snprintf(valores_[i].data(), valores_[i].size(), "%s", fila[i].c_str());
            largos_[i] = static_cast<SQLLEN>(fila[i].size());
        }
        revisa(SQLExecute(s_), SQL_HANDLE_STMT, s_, "execute");
        SQLFreeStmt(s_, SQL_CLOSE);
    }

private:
    SQLHSTMT s_ = SQL_NULL_HSTMT;
    std::vector<std::array<char, 256>> valores_;
    std::vector<SQLLEN> largos_;
};

void transaccion(const std::function<void()>& trabajo)
{
    SQLSetConnectAttr(conexionDesnuda, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    trabajo();
    SQLEndTran(SQL_HANDLE_DBC, conexionDesnuda, SQL_COMMIT);
    SQLSetConnectAttr(conexionDesnuda, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

// The save's rows read under lock, then written as a person would write them to be fast: every
// grade string in one multi-row upsert, every student's averages in another, the two logs.
void grabacionDesnuda(const std::vector<data::FilaNota>& notas, const std::vector<data::FilaPromedio>& promedios)
{
    transaccion([&] {
        // What the save reads under lock before it merges and writes: the students' places in the
        // course (none moved or withdrawn since the load), then the subject's rows.
        std::set<QString> alumnos;
        for (const data::FilaPromedio& p : promedios)
            alumnos.insert(p.ciAlu);
        if (!alumnos.empty()) {
            QVariantList lugares;
            for (const QString& a : alumnos)
                lugares << a;
            bench::bareRows(conexionDesnuda,
                            "SELECT ci_alu, cod_ens, num_gra, let_cur, activo_alu FROM alu_x_cur WHERE agno = 2026 "
                            "AND ci_alu IN (" + QStringList(lugares.size(), QStringLiteral("?")).join(u',').toStdString() +
                                ") ORDER BY ci_alu, id LOCK IN SHARE MODE",
                            lugares);
        }
        const std::string tipo = std::to_string(variante->tipoEva);
        const std::string bloqueo =
            "SELECT ci_alu, num_per, cod_eva, nota FROM notas WHERE cod_ens = '110' AND num_gra = 1 "
            "AND letra_curso = 'A' AND agno = 2026 AND cod_sec = '0001' AND cod_asi = 1 AND tipo_eva = " +
            tipo + " ORDER BY ci_alu, num_per, cod_eva FOR UPDATE";
        consultaDesnuda(bloqueo.c_str(), "bloqueo");
        // Every grade string in one upsert, every student's averages in another, their values bound.
        std::string filasNotas, filasPromedios;
        QVariantList valoresNotas, valoresPromedios;
        for (const data::FilaNota& n : notas) {
            filasNotas += std::string(filasNotas.empty() ? "" : ", ") + "(?, '110', 1, 'A', '0001', 1, ?, ?, 2026, ?, ?)";
            valoresNotas << n.ciAlu << n.numPer << n.codEva << variante->tipoEva << n.nota;
        }
        if (!notas.empty())
            bench::bareRows(conexionDesnuda,
                            "INSERT INTO notas (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, "
                            "cod_eva, agno, tipo_eva, nota) VALUES " + filasNotas +
                                " ON DUPLICATE KEY UPDATE nota = VALUES(nota)",
                            valoresNotas);
        const auto d = [](int v) { return DecimalDeDecimas(v); };
        for (const data::FilaPromedio& p : promedios) {
            filasPromedios += std::string(filasPromedios.empty() ? "" : ", ") +
                              "(?, '110', 1, 'A', '0001', 1, 2026, ?, ?, ?, ?, ?, ?, ?)";
            valoresPromedios << p.ciAlu << variante->tipoEva << d(p.periodos[0]) << d(p.periodos[1]) << d(p.periodos[2])
                             << d(p.pg) << d(p.ne) << d(p.nf);
        }
        if (!promedios.empty())
            bench::bareRows(conexionDesnuda,
                            "INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, "
                            "tipo_eva, p1, p2, p3, pg, ne, nf) VALUES " + filasPromedios +
                                " ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2), p3 = VALUES(p3), "
                                "pg = VALUES(pg), ne = VALUES(ne), nf = VALUES(nf)",
                            valoresPromedios);
        Preparada bitacora(
            "INSERT INTO hist_vitacora_profesores (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, "
            "rut_prof, accion, accion_detalle) VALUES ('BENCH', 'BENCH', '', '', CURDATE(), CURTIME(), ?, ?, ?)",
            3);
        bitacora.ejecuta({"13456789-9", "Modificación de notas", "Se han modificado las notas"});
        Preparada operacion(
            "INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE, COD_OPE, DES_OPE, PC_IP, PC_NOM) "
            "VALUES ('BENCH', CURDATE(), CURTIME(), ?, ?, '', '')",
            2);
        operacion.ejecuta({"MOD", "NOTAS@1101A@SECTOR 1@ASIGNATURA 1"});
    });
}

// The export by hand with the program's guarantees: the year's courses with their subjects in one
// read; then each subject in its own transaction (begun by the previous one's commit, the session
// out of autocommit for the whole export), its course's active class-list rows read under a shared
// lock (a change of course or a withdrawal waits, so the averages are for the students the course
// has at that moment), its grades read under lock (the averages come from the grades as stored at
// that moment), each student's averages computed with the same rules, and all of them stored in
// one multi-row upsert before the commit.
// The values are the program's own keys and figures, written into the text.
void exportacionDesnuda()
{
    const auto asignaturas = bench::bareRows(
        conexionDesnuda, "SELECT cod_ens, num_gra, let_cur, cod_sec, cod_asi FROM asi_x_cur_prof WHERE agno = 2026 "
                         "ORDER BY cod_ens, num_gra, let_cur, cod_sec, cod_asi");
    const std::vector<int>& ranuras = variante->ranuras;
    const std::vector<int>& porcentajes = variante->porcentajes;
    const int tipos = static_cast<int>(ranuras.size());
    const std::string tipo = std::to_string(variante->tipoEva);
    transaccion([&] {
        for (const auto& asignatura : asignaturas) {
            std::string del;  // the course's students, quoted
            for (const auto& f : bench::bareRows(
                     conexionDesnuda, "SELECT ci_alu FROM alu_x_cur WHERE agno = 2026 AND cod_ens = '" + asignatura[0] +
                                          "' AND num_gra = " + asignatura[1] + " AND let_cur = '" + asignatura[2] +
                                          "' AND activo_alu = 'SI' ORDER BY id LOCK IN SHARE MODE"))
                del += (del.empty() ? "'" : ", '") + f[0] + "'";
            if (del.empty()) {
                SQLEndTran(SQL_HANDLE_DBC, conexionDesnuda, SQL_COMMIT);
                continue;
            }
            const std::string clave = "'" + asignatura[0] + "', " + asignatura[1] + ", '" + asignatura[2] + "', '" +
                                      asignatura[3] + "', " + asignatura[4];
            std::map<std::string, std::map<std::pair<int, int>, QString>> notas;
            for (const auto& n : bench::bareRows(
                     conexionDesnuda, "SELECT ci_alu, num_per, cod_eva, nota FROM notas WHERE cod_ens = '" +
                                          asignatura[0] + "' AND num_gra = " + asignatura[1] + " AND letra_curso = '" +
                                          asignatura[2] + "' AND cod_sec = '" + asignatura[3] + "' AND cod_asi = " +
                                          asignatura[4] + " AND agno = 2026 AND tipo_eva = " + tipo +
                                          " AND ci_alu IN (" + del + ") ORDER BY ci_alu, num_per, cod_eva FOR UPDATE"))
                notas[n[0]][{std::stoi(n[1]), std::stoi(n[2])}] = QString::fromStdString(n[3]);
            std::string filas;
            for (const auto& [ci, bloque] : notas) {
                int periodos[2] = {0, 0}, sumaPeriodos = 0, cuentaPeriodos = 0;
                for (int p = 0; p < 2; ++p) {
                    int centesimas = 0;
                    for (int e = 0; e < tipos; ++e) {
                        const auto it = bloque.find({p, e});
                        if (it == bloque.end())
                            continue;
                        int suma = 0, cuenta = 0;
                        for (const QStringView r : RanurasDeNota(it->second, ranuras[static_cast<size_t>(e)]))
                            if (const auto d = DecimasDeCelda(DecodificaRanura(r).texto)) {
                                suma += *d;
                                ++cuenta;
                            }
                        if (cuenta > 0)
                            centesimas += Ponderacion(PromedioEvaluacion(suma, cuenta, Redondeo::Trunca),
                                                      porcentajes[static_cast<size_t>(e)]);
                    }
                    periodos[p] = PromedioPeriodo(centesimas);
                    if (periodos[p] > 0) {
                        sumaPeriodos += periodos[p];
                        ++cuentaPeriodos;
                    }
                }
                const int pg = cuentaPeriodos ? PromedioGeneral(sumaPeriodos, cuentaPeriodos, ReglaGeneral::Nueva) : 0;
                const auto d = [](int v) { return DecimalDeDecimas(v).toStdString(); };
                filas += std::string(filas.empty() ? "('" : ", ('") + ci + "', " + clave + ", 2026, " + tipo + ", " +
                         d(periodos[0]) + ", " + d(periodos[1]) + ", " + d(pg) + ", 0.0, " + d(pg) + ")";
            }
            if (!filas.empty())
                bench::bareRows(conexionDesnuda,
                                "INSERT INTO promedios (ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, agno, "
                                "tipo_eva, p1, p2, pg, ne, nf) VALUES " + filas +
                                    " ON DUPLICATE KEY UPDATE p1 = VALUES(p1), p2 = VALUES(p2), pg = VALUES(pg), "
                                    "ne = 0.0, nf = VALUES(nf)");
            SQLEndTran(SQL_HANDLE_DBC, conexionDesnuda, SQL_COMMIT);
        }
    });
}

// --- The runs -----------------------------------------------------------------------------------------

struct Caso {
    const char* nombre;
    // Untimed, before each run of either side: a save's edit, so that each side writes values the
    // rows do not hold yet (a side writing what the other just wrote changes no row).
    std::function<void()> prepara;
    std::function<void()> nuestro;
    std::function<void()> piso;
    double meta = kMeta;  // the median of ours / floor, at most
};

double milisegundos(const std::function<void()>& trabajo)
{
    QElapsedTimer t;
    t.start();
    trabajo();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

struct Cifras {
    bool bien = true;
    double nuestro = 0;  // ms, median of the rounds
};

// The rounds of a case; a median over its aim is measured again, all its rounds afresh, and the
// median of the rounds of both holds, never the second alone (as bench::Comparison does: a few
// seconds of another program's heaviest work, on the machine it shares, can move a whole case, but
// a case regressed just above its aim passed one time in two when the second measure held).
Cifras corre(const Caso& c)
{
    std::vector<double> razones, nuestros;
    std::printf("== %s\n", c.nombre);
    const auto mide = [&c](const std::function<void()>& trabajo) {
        if (c.prepara)
            c.prepara();
        return milisegundos(trabajo);
    };
    // One measure's rounds, added to those before; prints each round and returns the measure's own
    // median, lowest and highest ratio.
    const auto medida = [&] {
        std::vector<double> estas;
        for (int r = 0; r < kRondas; ++r) {
            // Each side first in every other round: what a run leaves to the next (the server's purge
            // of the row versions it replaced) weighs on both alike.
            double nuestro = 0, piso = 0;
            if (r % 2 == 0) {
                nuestro = mide(c.nuestro);
                piso = mide(c.piso);
            } else {
                piso = mide(c.piso);
                nuestro = mide(c.nuestro);
            }
            estas.push_back(nuestro / piso);
            nuestros.push_back(nuestro);
            std::printf("  ronda %d: nuestro %9.3f ms  piso %9.3f ms  razón %.2f\n", static_cast<int>(razones.size()) + r + 1,
                        nuestro, piso, nuestro / piso);
        }
        razones.insert(razones.end(), estas.begin(), estas.end());
        const auto [menor, mayor] = std::minmax_element(estas.begin(), estas.end());
        return std::array<double, 3>{bench::medianOf(estas), *menor, *mayor};
    };
    const std::array<double, 3> primera = medida();
    if (primera[0] > c.meta && !bench::coarseGuard()) {
        std::printf("  primera medida sobre la meta: mediana %.2f (rondas %.2f a %.2f), medida otra vez\n", primera[0],
                    primera[1], primera[2]);
        const std::array<double, 3> segunda = medida();
        std::printf("  segunda medida: mediana %.2f (rondas %.2f a %.2f); vale la mediana de las %zu rondas\n",
                    segunda[0], segunda[1], segunda[2], razones.size());
    }
    const double mediana = bench::medianOf(razones);
    const auto [menor, mayor] = std::minmax_element(razones.begin(), razones.end());
    std::printf("  razón mín %.2f  mediana %.2f  máx %.2f (meta: a lo más %.2f)%s\n", *menor, mediana, *mayor, c.meta,
                mediana <= c.meta ? "" : "  <-- sobre la meta");
    return {mediana <= c.meta, bench::medianOf(nuestros)};
}

// One run of ours and of the floor, timed once, before the tables are analysed.
void sinAnalizar(const char* nombre, const std::function<void()>& nuestro, const std::function<void()>& piso)
{
    const double a = milisegundos(nuestro);
    const double b = milisegundos(piso);
    std::printf("== %s, sin ANALYZE (una vez): nuestro %.3f ms  piso %.3f ms  razón %.2f\n", nombre, a, b, a / b);
}

quint64 sentencias(const std::function<void()>& trabajo)
{
    const quint64 antes = platform::statementsExecuted();
    trabajo();
    return platform::statementsExecuted() - antes;
}

// A case at both sizes: its statements (per unit) alike, its time grown at most `crecimiento` times.
bool comparaTamanos(const char* nombre, const double sentenciasPorUnidad[2], const double tiempos[2],
                    double crecimiento)
{
    const double crece = tiempos[1] / tiempos[0];
    const bool bien = sentenciasPorUnidad[1] <= sentenciasPorUnidad[0] && crece <= crecimiento;
    std::printf("%s: sentencias por unidad %.1f con %d cursos, %.1f con %d (meta: no crecen); tiempo %.3f ms y "
                "%.3f ms, %.2f veces (meta: a lo más %.1f)%s\n",
                nombre, sentenciasPorUnidad[0], kTamanos[0], sentenciasPorUnidad[1], kTamanos[1], tiempos[0],
                tiempos[1], crece, crecimiento, bien ? "" : "  <-- sobre la meta");
    return bien;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bool bien = true;
        for (const VarianteBench& v : kVariantes) {
            variante = &v;
            const int iv = static_cast<int>(&v - kVariantes);
            // Per case and size: statements per unit, ours' median time.
            double porUnidad[3][2] = {}, tiempos[3][2] = {};
            for (int t = 0; t < 2; ++t) {
                const int cursos = kTamanos[t];
                std::printf("=== %s, %d cursos\n", v.nombre, cursos);
                preparaBase(cursos);
                platform::Connection& cn = base->connection();
                common::loginState().UsuarioActual = common::loginState().UsuarioRegOpe = QStringLiteral("BENCH");

                const DisenoNotas diseno = LeeDiseno(cn);
                const CursoElegido curso{QStringLiteral("110"), QStringLiteral("1"), QStringLiteral("A"),
                                         QStringLiteral("2026")};
                AsignaturaElegida asignatura;
                asignatura.existe = true;
                asignatura.codSec = QStringLiteral("0001");
                asignatura.codAsi = 1;
                asignatura.nomAsi = QStringLiteral("ASIGNATURA 1");

                GrillaNotas grilla(diseno);
                AsignaturaCargada cargada;
                const auto carga = [&] {
                    cargada = CargaAsignatura(grilla, curso, asignatura, QStringLiteral("SECTOR 1"),
                                              QString::fromLatin1(v.campus), ReglaGeneral::Nueva, {}, cn, v.tipoEva);
                };
                const auto exporta = [&] {
                    ExportaPromediosAnno("2026", QString::fromLatin1(v.campus), "2026", {}, cn, v.tipoEva);
                };
                const auto graba = [&] { GrabaCalificaciones(grilla, cargada, QStringLiteral("13456789-9"), {}, cn); };

                sinAnalizar("Carga de una asignatura", carga, [] { cargaDesnuda(); });
                sinAnalizar("Exp. Prom.", exporta, [] { exportacionDesnuda(); });
                cn.execute("ANALYZE TABLE postulantes, matriculas, alu_x_cur, asi_x_cur_prof, notas, promedios, "
                           "sectores, subsectores");

                // Every block of every row edited, a different grade each round.
                int vuelta = 0;
                std::vector<data::FilaNota> notasEditadas;
                std::vector<data::FilaPromedio> promediosEditados;
                const auto edita = [&] {
                    carga();
                    ++vuelta;
                    notasEditadas.clear();
                    promediosEditados.clear();
                    for (int f = 1; f < grilla.filas(); ++f) {
                        for (int p = 0; p < diseno.numPeriodos(); ++p)
                            for (int e = 0; e < diseno.numEvaluaciones(); ++e) {
                                const int col = diseno.primeraRanura(p, e);
                                grilla.ponTexto(f, col, TextoDecimas(40 + (vuelta + f) % 30));
                                grilla.Recalcula(cargada.contexto, col, f);
                                notasEditadas.push_back({grilla.alumno(f).ciAlu, p, e, grilla.notaDeBloque(f, p, e)});
                            }
                        data::FilaPromedio pr;
                        pr.ciAlu = grilla.alumno(f).ciAlu;
                        pr.periodos = {grilla.promedioPeriodo(f, 0).value_or(0),
                                       grilla.promedioPeriodo(f, 1).value_or(0), 0};
                        pr.pg = grilla.promedioGeneral(f).value_or(0);
                        pr.nf = pr.pg;
                        promediosEditados.push_back(pr);
                    }
                };

                const Cifras c0 = corre({"Carga de una asignatura (45 alumnos x 2 períodos, todas sus evaluaciones)",
                                         {}, carga, [] { cargaDesnuda(); }, kMetaCarga[iv][t]});
                const Cifras c1 = corre({"Grabación con todos los bloques editados", edita, graba,
                                         [&] { grabacionDesnuda(notasEditadas, promediosEditados); },
                                         kMetaGrabacion[iv][t]});
                const Cifras c2 = corre({"Exp. Prom. (cada curso x 12 asignaturas)", {}, exporta,
                                         [] { exportacionDesnuda(); }, kMetaExportacion[t]});
                bien &= c0.bien && c1.bien && c2.bien;
                tiempos[0][t] = c0.nuestro;
                tiempos[1][t] = c1.nuestro;
                tiempos[2][t] = c2.nuestro;
                porUnidad[0][t] = static_cast<double>(sentencias(carga));
                edita();
                porUnidad[1][t] = static_cast<double>(sentencias(graba));
                porUnidad[2][t] = static_cast<double>(sentencias(exporta)) / cursos;

                SQLDisconnect(conexionDesnuda);
                SQLFreeHandle(SQL_HANDLE_DBC, conexionDesnuda);
                SQLFreeHandle(SQL_HANDLE_ENV, entorno);
                conexionDesnuda = SQL_NULL_HDBC;
                entorno = SQL_NULL_HENV;
                base.reset();
            }
            std::printf("=== %s, %d cursos contra %d\n", v.nombre, kTamanos[1], kTamanos[0]);
            bien &= comparaTamanos("Carga de una asignatura", porUnidad[0], tiempos[0], kCrecimientos[iv][0]);
            bien &= comparaTamanos("Grabación", porUnidad[1], tiempos[1], kCrecimientos[iv][1]);
            bien &= comparaTamanos("Exp. Prom., por curso", porUnidad[2], tiempos[2], kCrecimientos[iv][2]);
        }
        return bien ? 0 : 1;
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "bench_notas: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_notas: %s\n", e.what());
    }
    return 2;
}
