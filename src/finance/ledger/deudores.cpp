#include "finance/ledger/deudores.h"

#include "common/conexion.h"
#include "common/dinero.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/marcas_sql.h"

#include <algorithm>
#include <optional>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

const QString kAlumno = QStringLiteral("alumno");
const QString kApoderadoDeudores = QStringLiteral("apoderado");
const QString kTitular = QStringLiteral("titular");
const QString kProtestados = QStringLiteral("cheques protestados");

// One test's window: years, months, the least a detail must owe to count (none: every detail,
// credits included) and the threshold of a guardian's sum. Only what is due by the check's day
// counts.
struct Ventana {
    int annoDesde;
    int annoHasta;
    int mesDesde;
    int mesHasta;
    std::optional<Pesos> minimoDetalle;
    Pesos umbral;
};

struct Pruebas {
    Ventana anteriores;  // the earlier years
    Ventana curso;       // the running year
    Ventana anterioresApoderado;
    Ventana cursoApoderado;
};

enum class Clave { Alumno, Apoderado };

// Both windows of a key in one statement: per guardian of the details, the sum of each window, of
// the details due by `hoy` (a detail without its due date is due on the 10th of its month); a row
// tagged `lista` when either sum reaches its threshold. Its values are appended to `valores`.
QString sqlDeuda(Clave clave, const QString& rut, const Ventana& a, const Ventana& b, const QDate& hoy,
                 const char* lista, platform::Params& valores, const QString& igualA = QStringLiteral("?"))
{
    auto ventana = [&valores](const Ventana& v) {
        valores << v.annoDesde << v.annoHasta << v.mesDesde << v.mesHasta;
        if (v.minimoDetalle) {
            valores << v.minimoDetalle->valor();
            return QStringLiteral("d.agno BETWEEN ? AND ? AND d.mes BETWEEN ? AND ? AND d.monto_tot_cuota - d.monto_abono > ?");
        }
        return QStringLiteral("d.agno BETWEEN ? AND ? AND d.mes BETWEEN ? AND ?");
    };
    const QString condicionA = ventana(a);
    const QString condicionB = ventana(b);
    valores << rut << qMin(a.annoDesde, b.annoDesde) << qMax(a.annoHasta, b.annoHasta) << hoy << a.umbral.valor()
            << b.umbral.valor();
    // A detail counts once per guardian: the link's key (student, guardian, year) joins each detail
    // to each of its guardians once, so the sums need no set of distinct rows in between (which cost
    // the statement a temporary table a part). Every student of the guardian counts, withdrawn or
    // not. Each detail is reached by the student's index: by the guardian, his links are read first;
    // with statistics that lag behind a ledger just filled, the server otherwise reads every detail
    // of the years by their year, and weighing every index of the ledger cost more than the read.
    const bool alumno = clave == Clave::Alumno;
    return QStringLiteral("SELECT '%5' AS lista, aa.rut_apo, "
                          "SUM(CASE WHEN %1 THEN d.monto_tot_cuota - d.monto_abono ELSE 0 END) AS s1, "
                          "SUM(CASE WHEN %2 THEN d.monto_tot_cuota - d.monto_abono ELSE 0 END) AS s2 "
                          "FROM %4 ON aa.ci_alu = d.run_alu AND aa.agno = d.agno "
                          "WHERE %3 = %6 AND d.agno BETWEEN ? AND ? "
                          "AND COALESCE(d.fech_venc, STR_TO_DATE(CONCAT(d.agno, '-', d.mes, '-10'), '%Y-%c-%d')) <= ? "
                          "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
                          "AND EXISTS (SELECT 1 FROM apoderados ap WHERE ap.rut_apo = aa.rut_apo) "
                          "GROUP BY aa.rut_apo HAVING s1 >= ? OR s2 >= ? LIMIT 1")
        .arg(condicionA, condicionB, alumno ? QStringLiteral("d.run_alu") : QStringLiteral("aa.rut_apo"),
             alumno ? QStringLiteral("fnza_detalle_mensualidad d FORCE INDEX (fnza_detalle_alumno) JOIN apo_x_alu aa")
                    : QStringLiteral("apo_x_alu aa STRAIGHT_JOIN fnza_detalle_mensualidad d FORCE INDEX "
                                     "(fnza_detalle_alumno)"),
             QLatin1String(lista), igualA);
}

bool hayDeuda(Clave clave, const QString& rut, const Ventana& a, const Ventana& b, const QDate& hoy, Connection& cn)
{
    platform::Params valores;
    const QString sql = sqlDeuda(clave, rut, a, b, hoy, "d", valores);
    return !cn.query(sql, valores).isEmpty();
}

// The shared lists' verdict, in the check's order: the student's list, the guardian's, then the
// protested cheques (as holder the guardian is named so even when also its drawer).
void marcaDeListas(const ListasDeudores& l, ResultadoDeudor& r)
{
    auto marca = [&r](const QString& lugar, const QString& quien, const QString& motivo) {
        r.deudor = true;
        r.titular.lugar = lugar;
        r.titular.quien = quien;
        r.titular.motivo = motivo;
    };
    if (l.alumno)
        marca(*l.alumno, kAlumno, {});
    else if (l.apoderado)
        marca(*l.apoderado, kApoderadoDeudores, {});
    else if (l.titular)
        marca(*l.titular, kTitular, kProtestados);
    else if (l.girador)
        marca(*l.girador, kApoderadoDeudores, kProtestados);
}

// The shared lists in one read on `abierta` when the caller holds a connection to the shared
// database, else on one of their own that is closed whatever happens; none when the caller read
// them ahead for this student and guardian.
void buscaEnComunes(const QString& runAlu, const QString& rutApo, Connection* abierta, const ListasDeudores* leidas,
                    ResultadoDeudor& r)
{
    if (leidas && leidas->runAlu == runAlu && leidas->rutApo == rutApo) {
        marcaDeListas(*leidas, r);
        return;
    }
    struct Cierre {
        bool propia = false;
        ~Cierre()
        {
            if (propia)
                common::ConexionCentral.reset();
        }
    } cierre;
    if (!abierta) {
        cierre.propia = true;
        const AjustesComunes destino = ajustesComunes();
        const common::ConnectionSettings& cuentas = common::connectionSettings();
        if (!common::ConectarBDSinAviso(common::ConexionCentral, destino.servidor, destino.baseDatos,
                                        cuentas.mariadb.user, cuentas.mariadb.password))
            throw platform::DbError(QStringLiteral("08001"), 0,
                                    QStringLiteral("No se pudo conectar con la base de datos compartida %1 en %2.")
                                        .arg(destino.baseDatos, destino.servidor));
        abierta = common::ConexionCentral.get();
    }
    marcaDeListas(ListasDeudoresDe(abierta->query(SqlListasDeudores(), ValoresListasDeudores(runAlu, rutApo)), runAlu,
                                   rutApo),
                  r);
}

struct Establecimiento {
    QString rbd;
    QString nombre;
};

Establecimiento establecimiento(Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT rdb, nom_est FROM establecimientos LIMIT 1"));
    if (rs.isEmpty())
        return {};
    return {rs.field(0).toString(), rs.field(1).toString()};
}

ResultadoDeudor valida(const QString& runAlu, const QString& nombreColegio, const Pruebas& p, const QDate& hoy,
                       Connection& cn, Connection* comunes)
{
    ResultadoDeudor r;
    r.titular.lugar = nombreColegio;

    if (hayDeuda(Clave::Alumno, runAlu, p.anteriores, p.curso, hoy, cn)) {
        r.deudor = true;
        r.titular.quien = kAlumno;
        return r;
    }
    const QString rutApo =
        cn.scalar(QStringLiteral("SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? ORDER BY agno DESC LIMIT 1"), {runAlu})
            .toString();
    if (!rutApo.isEmpty() && hayDeuda(Clave::Apoderado, rutApo, p.anterioresApoderado, p.cursoApoderado, hoy, cn)) {
        r.deudor = true;
        r.titular.quien = kApoderadoDeudores;
        return r;
    }
    buscaEnComunes(runAlu, rutApo, comunes, nullptr, r);
    return r;
}

}  // namespace

QString SqlListasDeudores(int columnas)
{
    QString nulos;
    for (int i = 2; i < columnas; ++i)
        nulos += QStringLiteral(", NULL");
    return QStringLiteral("(SELECT 'd1'%1, colegio FROM alumnos_deudores WHERE ci_alu = ? LIMIT 1) UNION ALL "
                          "(SELECT 'd2'%1, colegio FROM apoderados_deudores WHERE ci_apo = ? LIMIT 1) UNION ALL "
                          "(SELECT 'd3'%1, colegio FROM apoderados_cheques_protestados WHERE ci_apo = ? LIMIT 1) UNION ALL "
                          "(SELECT 'd4'%1, colegio FROM apoderados_cheques_protestados WHERE ci_tit = ? LIMIT 1)")
        .arg(nulos);
}

platform::Params ValoresListasDeudores(const QString& runAlu, const QString& rutApo)
{
    return {runAlu, rutApo, rutApo, rutApo};
}

ListasDeudores ListasDeudoresDe(const platform::RecordSet& rs, const QString& runAlu, const QString& rutApo)
{
    ListasDeudores l{runAlu, rutApo, {}, {}, {}, {}};
    const int colegio = rs.columnCount() - 1;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString tag = rs.at(i, 0).toString();
        std::optional<QString>* lista = tag == QLatin1String("d1")   ? &l.alumno
                                        : tag == QLatin1String("d2") ? &l.apoderado
                                        : tag == QLatin1String("d3") ? &l.girador
                                        : tag == QLatin1String("d4") ? &l.titular
                                                                     : nullptr;
        if (lista)
            *lista = rs.at(i, colegio).toString();
    }
    return l;
}

int AnnoEnCursoDeudor(int annoTrabajo, int annoCursoAjuste, const QDate& hoy)
{
    return std::max(annoTrabajo > 0 ? annoTrabajo : hoy.year(), annoCursoAjuste);
}

QString SqlLecturaDeudor()
{
    return QStringLiteral("SELECT 'dc', param, valor FROM cfg WHERE agno = '' AND param IN (%1) UNION ALL (SELECT 'de', "
                          "rdb, nom_est FROM establecimientos LIMIT 1) UNION ALL SELECT 'dh', CURRENT_DATE, NULL")
        .arg(platform::marcasSql(ClavesAjustesDeudor().size()));
}

platform::Params ValoresLecturaDeudor()
{
    platform::Params valores;
    for (const QString& k : ClavesAjustesDeudor())
        valores << k;
    return valores;
}

LecturaDeudor LecturaDeudorDe(const platform::RecordSet& rs)
{
    LecturaDeudor l;
    l.hoy = common::Reloj::DiaFijado();
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString que = rs.at(i, 0).toString();
        if (que == QLatin1String("dc")) {
            const QString valor = rs.at(i, 2).toString().trimmed();
            if (!valor.isEmpty())
                l.cfg.insert(rs.at(i, 1).toString(), valor);
        } else if (que == QLatin1String("de")) {
            l.rbd = rs.at(i, 1).toString();
            l.nombreColegio = rs.at(i, 2).toString();
        } else if (que == QLatin1String("dh") && !l.hoy.isValid()) {
            l.hoy = QDate::fromString(rs.at(i, 1).toString(), Qt::ISODate);
        }
    }
    return l;
}

ResultadoDeudor ValidaDeudor(const QString& runAlu, Connection& cn, Connection* comunes, const ListasDeudores* leidas,
                             const LecturaDeudor* leida)
{
    // The settings, the school and the server's date in one read, with the student's latest
    // guardian; read ahead by the caller, the guardian is looked up in the debts' read instead.
    std::optional<LecturaDeudor> propia;
    QString rutApo;
    const QString ultimoApoderado =
        QStringLiteral("(SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? ORDER BY agno DESC LIMIT 1)");
    if (!leida) {
        platform::Params valores = ValoresLecturaDeudor();
        valores << runAlu;
        const platform::RecordSet rs =
            cn.query(SqlLecturaDeudor() + QStringLiteral(" UNION ALL SELECT 'dg', ") + ultimoApoderado +
                         QStringLiteral(", NULL"),
                     valores);
        propia = LecturaDeudorDe(rs);
        leida = &*propia;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            if (rs.at(i, 0).toString() == QLatin1String("dg"))
                rutApo = rs.at(i, 1).toString();
    }
    const AjustesDeudor a = AjustesDeudorDe(leida->cfg);
    const QDate& hoy = leida->hoy;
    const int curso = AnnoEnCursoDeudor(common::loginState().AnnoActual.trimmed().toInt(), a.annoCurso, hoy);
    const Pesos t = !a.rbdUmbralBajo.isEmpty() && leida->rbd == a.rbdUmbralBajo ? a.umbralBajo : a.umbral;
    const Ventana anteriores{a.annoDesde, curso - 1, 2, 12, a.minimoDetalle, t};
    const Ventana enCurso{curso, curso, 2, 12, a.minimoDetalle, t};

    ResultadoDeudor r;
    r.titular.lugar = leida->nombreColegio;
    // The student's debts and his guardian's in one read; the student's count first.
    platform::Params deudas;
    QString sql = QLatin1Char('(') + sqlDeuda(Clave::Alumno, runAlu, anteriores, enCurso, hoy, "a", deudas) +
                  QLatin1Char(')');
    if (propia) {
        if (!rutApo.isEmpty())
            sql += QStringLiteral(" UNION ALL (") +
                   sqlDeuda(Clave::Apoderado, rutApo, anteriores, enCurso, hoy, "p", deudas) + QLatin1Char(')');
    } else {
        // A student linked to no guardian: no rows of one, and the lists looked up for none, as when
        // the guardian is read apart.
        sql += QStringLiteral(" UNION ALL (") +
               sqlDeuda(Clave::Apoderado, runAlu, anteriores, enCurso, hoy, "p", deudas, ultimoApoderado) +
               QStringLiteral(") UNION ALL SELECT 'g', ") + ultimoApoderado + QStringLiteral(", NULL, NULL");
        deudas << runAlu;
    }
    bool delAlumno = false, delApoderado = false;
    const platform::RecordSet rs = cn.query(sql, deudas);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString que = rs.at(i, 0).toString();
        if (que == QLatin1String("a"))
            delAlumno = true;
        else if (que == QLatin1String("p"))
            delApoderado = true;
        else
            rutApo = rs.at(i, 1).toString();
    }
    if (delAlumno || delApoderado) {
        r.deudor = true;
        r.titular.quien = delAlumno ? kAlumno : kApoderadoDeudores;
        return r;
    }
    buscaEnComunes(runAlu, rutApo, comunes, leidas, r);
    return r;
}

ResultadoDeudor ValidaDeudor_tol(const QString& runAlu, Connection& cn)
{
    const AjustesDeudor a = ajustesDeudor(cn);
    const QDate hoy = common::Reloj::Hoy(cn);
    const int curso = AnnoEnCursoDeudor(common::loginState().AnnoActual.trimmed().toInt(), a.annoCurso, hoy);
    const Ventana anteriores{a.annoDesdeTol, curso - 1, 1, 12, std::nullopt, a.umbralTol};
    const Ventana cursoAlumno{curso, curso, 1, 12, std::nullopt, a.umbralTolAlumnoCurso};
    const Ventana cursoApoderado{curso, curso, 1, 12, std::nullopt, a.umbralTol};
    return valida(runAlu, establecimiento(cn).nombre, {anteriores, cursoAlumno, anteriores, cursoApoderado}, hoy, cn,
                  nullptr);
}

}  // namespace kalmeo::finance
