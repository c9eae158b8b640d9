#include "finance/collection/cuotas_vencidas.h"

#include "data/comportamiento_deuda.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

const char* const kMesesCuotasVencidas[] = {"FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",    "JULIO",
                                             "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The month's details past due and owing the threshold, per guardian linked that year and student.
// The links are taken once each (a link written twice counts once); %1 is the course place.
const char* const kSqlCuotasVencidas =
    "SELECT x.agno AS `Año`, e.nom_est AS Establecimiento, %2 AS curso, "
    "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, a.rut_apo, a.dir_apo AS Direccion, "
    "a.fon_c_apo AS Telefono, a.empresa_fon AS Telefono_empresa, a.cel_apo AS Celular, "
    "COALESCE(a.telefono_adicional_1, '') AS telefono_adicional_1, "
    "COALESCE(a.telefono_adicional_2, '') AS telefono_adicional_2, "
    "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, x.run_alu, "
    "x.fech_venc AS Fecha_vencimiento, x.deuda AS Mes_deuda "
    "FROM (SELECT l.rut_apo, d.run_alu, d.agno, MIN(d.fech_venc) AS fech_venc, "
    "SUM(d.monto_tot_cuota - d.monto_abono) AS deuda "
    "FROM fnza_detalle_mensualidad d "
    "JOIN (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ?) l ON l.ci_alu = d.run_alu "
    "WHERE d.agno = ? AND d.mes = ? AND d.mes <> 2 AND d.fech_venc < ? "
    "AND d.monto_tot_cuota - d.monto_abono >= ? GROUP BY l.rut_apo, d.run_alu) x "
    "JOIN %1 c ON c.ci_alu = x.run_alu AND c.n = 1 "
    "JOIN postulantes p ON p.ci_alu = x.run_alu "
    "JOIN apoderados a ON a.rut_apo = x.rut_apo "
    "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
    "CROSS JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
    "ORDER BY %3";

}  // namespace

Pesos UmbralCuotaAdeudada(Connection& cn)
{
    const QHash<QString, QString> v = ValoresCfgFinanzas({kClaveUmbralCuotaAdeudada}, cn);
    return Pesos(NumeroCfgFinanzas(v, kClaveUmbralCuotaAdeudada, kUmbralCuotaAdeudadaPorDefecto));
}

QStringList MesesCuotasVencidas()
{
    QStringList r;
    for (std::size_t i = 1; i < std::size(kMesesCuotasVencidas); ++i)
        r << QString::fromLatin1(kMesesCuotasVencidas[i]);
    return r;
}

int MesCuotasVencidas(const QString& texto)
{
    for (std::size_t i = 0; i < std::size(kMesesCuotasVencidas); ++i)
        if (texto == QLatin1String(kMesesCuotasVencidas[i]))
            return static_cast<int>(i) + 2;
    return 0;
}

QString CursoCuotasVencidas(const QString& codEns, int numGra, const QString& letra)
{
    QString tipo = QStringLiteral("PLAY GROUP");
    if (codEns == QLatin1String("996"))
        tipo = QStringLiteral("PRE-KINDER");
    else if (codEns == QLatin1String("010"))
        tipo = QStringLiteral("KINDER");
    else if (codEns == QLatin1String("110"))
        tipo = QStringLiteral("BASICO");
    else if (codEns == QLatin1String("310"))
        tipo = QStringLiteral("MEDIA");
    return QStringLiteral("%1 %2 %3").arg(numGra).arg(letra, tipo);
}

platform::RecordSet ListaCuotasVencidas(const ConsultaCuotasVencidas& q, const QDate& hoy, const Pesos& umbral,
                                        Connection& cn)
{
    platform::Params valores{q.agno, q.agno, q.mes, hoy, umbral.valor(), q.agno};
    QString curso;
    if (q.porCurso) {
        curso = QStringLiteral(" AND cod_ens = ? AND num_gra = ? AND let_cur = ?");
        valores << q.codEns << q.numGra << q.letra;
    }
    const QString orden = q.porCurso ? QStringLiteral("apoderado, a.rut_apo, alumno, x.run_alu")
                                     : QStringLiteral("curso, apoderado, a.rut_apo, alumno, x.run_alu");
    return cn.query(QString::fromUtf8(kSqlCuotasVencidas).arg(data::SqlCursoActivo(curso), data::SqlCursoAlumno(), orden), valores);
}

}  // namespace kalmeo::finance
