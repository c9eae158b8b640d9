/*
 * Finds the debtors of one month's instalments and words the notice about those the list cannot
 * show. One FROM fragment selects the debtors for two statements: the list joins it to the known
 * communes, while the second keeps just the guardians that join would drop. Both must therefore
 * receive the same query, day and threshold to complement each other. The notice is then built in
 * memory from the second result.
 */
#include "finance/collection/cuotas_vencidas.h"

#include "data/comportamiento_deuda.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

// The position plus 2 is the month number: FEBRERO at 0 is 2, DICIEMBRE at 10 is 12. Reordering or
// removing a name changes the numbers MesCuotasVencidas returns.
const char* const kMesesCuotasVencidas[] = {"FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",    "JULIO",
                                             "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The month's details past due and owing the threshold, per guardian linked that year and student.
// The links are taken once each (a link written twice counts once); %1 is the course place.
const char* const kSqlDeudoresCuotasVencidas =
    "FROM (SELECT l.rut_apo, d.run_alu, d.agno, MIN(d.fech_venc) AS fech_venc, "
    "SUM(d.monto_tot_cuota - d.monto_abono) AS deuda "
    "FROM fnza_detalle_mensualidad d "
    "JOIN (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE agno = ?) l ON l.ci_alu = d.run_alu "
    "WHERE d.agno = ? AND d.mes = ? AND d.mes <> 2 AND d.fech_venc < ? "
    "AND d.monto_tot_cuota - d.monto_abono >= ? GROUP BY l.rut_apo, d.run_alu) x "
    "JOIN %1 c ON c.ci_alu = x.run_alu AND c.n = 1 "
    "JOIN postulantes p ON p.ci_alu = x.run_alu "
    "JOIN apoderados a ON a.rut_apo = x.rut_apo ";

// %1 takes the debtors fragment, %2 the course label and %3 the order. The fragment has to end in
// a space, since JOIN follows it directly. The inner join on communes leaves out guardians without
// a known one, and the cross join repeats a single establishment name on each row.
const char* const kSqlCuotasVencidas =
    "SELECT x.agno AS `Año`, e.nom_est AS Establecimiento, %2 AS curso, "
    "CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, a.rut_apo, a.dir_apo AS Direccion, "
    "a.fon_c_apo AS Telefono, a.empresa_fon AS Telefono_empresa, a.cel_apo AS Celular, "
    "COALESCE(a.telefono_adicional_1, '') AS telefono_adicional_1, "
    "COALESCE(a.telefono_adicional_2, '') AS telefono_adicional_2, "
    "CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, x.run_alu, "
    "x.fech_venc AS Fecha_vencimiento, x.deuda AS Mes_deuda %1"
    "JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo "
    "CROSS JOIN (SELECT nom_est FROM establecimientos LIMIT 1) e "
    "ORDER BY %3";

// The same debtors whose guardian's commune is not one of the known communes.
const char* const kSqlSinComunaCuotasVencidas =
    "SELECT a.rut_apo, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, COUNT(*) AS alumnos %1"
    "LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo WHERE g.cod_geo IS NULL "
    "GROUP BY a.rut_apo, apoderado ORDER BY apoderado, a.rut_apo";

// The statement's values and its debtors' part (kSqlDeudoresCuotasVencidas), by course or for every
// course.
std::pair<platform::Params, QString> deudoresCuotasVencidas(const ConsultaCuotasVencidas& q, const QDate& hoy,
                                                            const Pesos& umbral)
{
    // Values follow the order of the marks in the text: year of the links, year, month, day and
    // threshold of the details, then the year of the course place. With a threshold of 13500, two
    // details owing 9000 each are both left out, although together they owe 18000.
    platform::Params valores{q.agno, q.agno, q.mes, hoy, umbral.valor(), q.agno};
    QString curso;
    if (q.porCurso) {
        // These three marks close the course place's condition, so their values go last, making
        // nine in all.
        curso = QStringLiteral(" AND cod_ens = ? AND num_gra = ? AND let_cur = ?");
        valores << q.codEns << q.numGra << q.letra;
    }
    return {valores, QString::fromUtf8(kSqlDeudoresCuotasVencidas).arg(data::SqlCursoActivo(curso))};
}

}  // namespace

Pesos UmbralCuotaAdeudada(Connection& cn)
{
    const QHash<QString, QString> v = ValoresCfgFinanzas({kClaveUmbralCuotaAdeudada}, cn);
    return Pesos(NumeroCfgFinanzas(v, kClaveUmbralCuotaAdeudada, kUmbralCuotaAdeudadaPorDefecto));
}

QStringList MesesCuotasVencidas()
{
    QStringList r;
    // Starts at 1 to skip FEBRERO, the enrolment fee's month, which the debtors statement excludes
    // anyway.
    for (std::size_t i = 1; i < std::size(kMesesCuotasVencidas); ++i)
        r << QString::fromLatin1(kMesesCuotasVencidas[i]);
    return r;
}

int MesCuotasVencidas(const QString& texto)
{
    // FEBRERO is recognised here although the month list does not offer it; a query for month 2
    // finds no debtors.
    for (std::size_t i = 0; i < std::size(kMesesCuotasVencidas); ++i)
        if (texto == QLatin1String(kMesesCuotasVencidas[i]))
            return static_cast<int>(i) + 2;
    return 0;
}

platform::RecordSet ListaCuotasVencidas(const ConsultaCuotasVencidas& q, const QDate& hoy, const Pesos& umbral,
                                        Connection& cn)
{
    const auto [valores, deudores] = deudoresCuotasVencidas(q, hoy, umbral);
    // The rut and run break ties between namesakes, so one guardian's rows stay together. Within a
    // single course the label would be the same throughout, so it is not a sort key.
    const QString orden = q.porCurso ? QStringLiteral("apoderado, a.rut_apo, alumno, x.run_alu")
                                     : QStringLiteral("curso, apoderado, a.rut_apo, alumno, x.run_alu");
    // The three texts are replaced in a single pass, so nothing inside one of them is taken for a
    // placeholder of another.
    return cn.query(QString::fromUtf8(kSqlCuotasVencidas).arg(deudores, data::SqlCursoAlumno(), orden), valores);
}

std::vector<SinComunaCuotasVencidas> DeudoresSinComunaCuotasVencidas(const ConsultaCuotasVencidas& q, const QDate& hoy,
                                                                     const Pesos& umbral, Connection& cn)
{
    const auto [valores, deudores] = deudoresCuotasVencidas(q, hoy, umbral);
    std::vector<SinComunaCuotasVencidas> r;
    // The fragment yields a row per guardian and student, so COUNT(*) is the guardian's number of
    // owing students, not of overdue details.
    for (platform::RecordSet rs = cn.query(QString::fromUtf8(kSqlSinComunaCuotasVencidas).arg(deudores), valores);
         !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toInt()});
    return r;
}

QString AvisoSinComunaCuotasVencidas(const std::vector<SinComunaCuotasVencidas>& fuera, bool listaVacia)
{
    if (fuera.empty())
        return {};
    int alumnos = 0;
    QStringList nombres;
    for (const SinComunaCuotasVencidas& f : fuera) {
        alumnos += f.alumnos;
        nombres << f.rut + QStringLiteral(" ") + f.nombre;
    }
    // Guardians and students take singular or plural separately: one guardian with two students
    // reads "1 apoderado ... (2 alumnos) no aparece".
    const QString cuantos = fuera.size() == 1 ? QStringLiteral("1 apoderado") : QStringLiteral("%1 apoderados").arg(fuera.size());
    // All five texts go in through one arg call; chained calls would treat a percent sign and
    // digit inside a guardian's name as a placeholder.
    return QStringLiteral("%1%2 con cuotas vencidas del mes (%3) no %4 en la lista porque su ficha no tiene una comuna "
                          "registrada; corrija la comuna en la ficha del apoderado para listarlo:\n%5")
        .arg(listaVacia ? QStringLiteral("No hay cuotas vencidas que listar. ") : QString(), cuantos,
             alumnos == 1 ? QStringLiteral("1 alumno") : QStringLiteral("%1 alumnos").arg(alumnos),
             fuera.size() == 1 ? QStringLiteral("aparece") : QStringLiteral("aparecen"), nombres.join(QLatin1Char('\n')));
}

}  // namespace kalmeo::finance
