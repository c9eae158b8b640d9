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
                 const char* lista, platform::Params& valores)
{
    auto ventana = [&valores](const Ventana& v) {
        valores << v.annoDesde << v.annoHasta << v.mesDesde << v.mesHasta;
        if (v.minimoDetalle) {
            valores << v.minimoDetalle->valor();
            return QStringLiteral("x.agno BETWEEN ? AND ? AND x.mes BETWEEN ? AND ? AND x.saldo > ?");
        }
        return QStringLiteral("x.agno BETWEEN ? AND ? AND x.mes BETWEEN ? AND ?");
    };
    const QString condicionA = ventana(a);
    const QString condicionB = ventana(b);
    valores << rut << qMin(a.annoDesde, b.annoDesde) << qMax(a.annoHasta, b.annoHasta) << hoy << a.umbral.valor()
            << b.umbral.valor();
    // DISTINCT: a detail counts once per guardian, however many links repeat it; every student of
    // the guardian counts, withdrawn or not. By the guardian, his links are read first and each
    // one's details by the student's index: with statistics that lag behind a ledger just filled,
    // the server otherwise reads every detail of the years by their year.
    const bool alumno = clave == Clave::Alumno;
    return QStringLiteral("SELECT '%5' AS lista, x.rut_apo, SUM(CASE WHEN %1 THEN x.saldo ELSE 0 END) AS s1, "
                          "SUM(CASE WHEN %2 THEN x.saldo ELSE 0 END) AS s2 FROM ("
                          "SELECT DISTINCT d.folio_dtll, aa.rut_apo, d.agno, d.mes, d.monto_tot_cuota - d.monto_abono AS saldo "
                          "FROM %4 ON aa.ci_alu = d.run_alu AND aa.agno = d.agno "
                          "WHERE %3 = ? AND d.agno BETWEEN ? AND ? "
                          "AND COALESCE(d.fech_venc, STR_TO_DATE(CONCAT(d.agno, '-', d.mes, '-10'), '%Y-%c-%d')) <= ? "
                          "AND EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = d.run_alu) "
                          "AND EXISTS (SELECT 1 FROM apoderados ap WHERE ap.rut_apo = aa.rut_apo)) x "
                          "GROUP BY x.rut_apo HAVING s1 >= ? OR s2 >= ? LIMIT 1")
        .arg(condicionA, condicionB, alumno ? QStringLiteral("d.run_alu") : QStringLiteral("aa.rut_apo"),
             alumno ? QStringLiteral("fnza_detalle_mensualidad d JOIN apo_x_alu aa")
                    : QStringLiteral("apo_x_alu aa STRAIGHT_JOIN fnza_detalle_mensualidad d FORCE INDEX "
                                     "(fnza_detalle_alumno)"),
             QLatin1String(lista));
}

bool hayDeuda(Clave clave, const QString& rut, const Ventana& a, const Ventana& b, const QDate& hoy, Connection& cn)
{
    platform::Params valores;
    const QString sql = sqlDeuda(clave, rut, a, b, hoy, "d", valores);
    return !cn.query(sql, valores).isEmpty();
}

// The shared lists in one read, each list's first entry (alumno, apoderado, protested cheques as
// drawer, as holder), on `abierta` when the caller holds a connection to the shared database, else
// on one of their own that is closed whatever happens.
void buscaEnComunes(const QString& runAlu, const QString& rutApo, Connection* abierta, ResultadoDeudor& r)
{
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
    const platform::RecordSet rs = abierta->query(
        QStringLiteral("(SELECT 1 AS lista, colegio FROM alumnos_deudores WHERE ci_alu = ? LIMIT 1) UNION ALL "
                       "(SELECT 2, colegio FROM apoderados_deudores WHERE ci_apo = ? LIMIT 1) UNION ALL "
                       "(SELECT 3, colegio FROM apoderados_cheques_protestados WHERE ci_apo = ? LIMIT 1) UNION ALL "
                       "(SELECT 4, colegio FROM apoderados_cheques_protestados WHERE ci_tit = ? LIMIT 1)"),
        {runAlu, rutApo, rutApo, rutApo});
    std::optional<QString> lista[5];
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int k = rs.at(i, 0).toInt();
        if (k >= 1 && k <= 4)
            lista[k] = rs.at(i, 1).toString();
    }
    auto marca = [&r](const QString& lugar, const QString& quien, const QString& motivo) {
        r.deudor = true;
        r.titular.lugar = lugar;
        r.titular.quien = quien;
        r.titular.motivo = motivo;
    };
    if (lista[1]) {
        marca(*lista[1], kAlumno, {});
        return;
    }
    if (lista[2]) {
        marca(*lista[2], kApoderadoDeudores, {});
        return;
    }
    // As holder of a protested cheque the guardian is named so even when also its drawer.
    if (lista[4])
        marca(*lista[4], kTitular, kProtestados);
    else if (lista[3])
        marca(*lista[3], kApoderadoDeudores, kProtestados);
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
    buscaEnComunes(runAlu, rutApo, comunes, r);
    return r;
}

}  // namespace

int AnnoEnCursoDeudor(int annoTrabajo, int annoCursoAjuste, const QDate& hoy)
{
    return std::max(annoTrabajo > 0 ? annoTrabajo : hoy.year(), annoCursoAjuste);
}

ResultadoDeudor ValidaDeudor(const QString& runAlu, Connection& cn, Connection* comunes)
{
    // The settings, the school, the server's date and the student's latest guardian, in one read.
    const QStringList claves = ClavesAjustesDeudor();
    platform::Params valores;
    for (const QString& k : claves)
        valores << k;
    valores << runAlu;
    const platform::RecordSet leido = cn.query(
        QStringLiteral("SELECT 'c', param, valor FROM cfg WHERE agno = '' AND param IN (%1) UNION ALL (SELECT 'e', rdb, "
                       "nom_est FROM establecimientos LIMIT 1) UNION ALL SELECT 'h', CURRENT_DATE, (SELECT rut_apo FROM "
                       "apo_x_alu WHERE ci_alu = ? ORDER BY agno DESC LIMIT 1)")
            .arg(platform::marcasSql(claves.size())),
        valores);
    QHash<QString, QString> cfg;
    Establecimiento e;
    QDate hoy = common::Reloj::DiaFijado();
    QString rutApo;
    for (qsizetype i = 0; i < leido.recordCount(); ++i) {
        const QString que = leido.at(i, 0).toString();
        if (que == QLatin1String("c")) {
            const QString valor = leido.at(i, 2).toString().trimmed();
            if (!valor.isEmpty())
                cfg.insert(leido.at(i, 1).toString(), valor);
        } else if (que == QLatin1String("e")) {
            e = {leido.at(i, 1).toString(), leido.at(i, 2).toString()};
        } else {
            if (!hoy.isValid())
                hoy = QDate::fromString(leido.at(i, 1).toString(), Qt::ISODate);
            rutApo = leido.at(i, 2).toString();
        }
    }
    const AjustesDeudor a = AjustesDeudorDe(cfg);
    const int curso = AnnoEnCursoDeudor(common::loginState().AnnoActual.trimmed().toInt(), a.annoCurso, hoy);
    const Pesos t = !a.rbdUmbralBajo.isEmpty() && e.rbd == a.rbdUmbralBajo ? a.umbralBajo : a.umbral;
    const Ventana anteriores{a.annoDesde, curso - 1, 2, 12, a.minimoDetalle, t};
    const Ventana enCurso{curso, curso, 2, 12, a.minimoDetalle, t};

    ResultadoDeudor r;
    r.titular.lugar = e.nombre;
    // The student's debts and his guardian's in one read; the student's count first.
    platform::Params deudas;
    QString sql = QLatin1Char('(') + sqlDeuda(Clave::Alumno, runAlu, anteriores, enCurso, hoy, "a", deudas) +
                  QLatin1Char(')');
    if (!rutApo.isEmpty())
        sql += QStringLiteral(" UNION ALL (") +
               sqlDeuda(Clave::Apoderado, rutApo, anteriores, enCurso, hoy, "p", deudas) + QLatin1Char(')');
    bool delAlumno = false, delApoderado = false;
    const platform::RecordSet rs = cn.query(sql, deudas);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        (rs.at(i, 0).toString() == QLatin1String("a") ? delAlumno : delApoderado) = true;
    if (delAlumno || delApoderado) {
        r.deudor = true;
        r.titular.quien = delAlumno ? kAlumno : kApoderadoDeudores;
        return r;
    }
    buscaEnComunes(runAlu, rutApo, comunes, r);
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
