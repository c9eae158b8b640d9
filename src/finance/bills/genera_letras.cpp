#include "finance/bills/genera_letras.h"

#include "common/dinero.h"
#include "data/letras.h"
#include "finance/shared/error_finanzas.h"
#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"

namespace kalmeo::finance {

std::array<int, 3> MesesPorTramo(int n)
{
    const int q = n / 3;
    const int r = n % 3;
    std::array<int, 3> meses{0, 0, 0};
    if (q >= 3)
        meses[0] = n - 6;
    if (q > 2)
        meses[1] = 3;
    else if (q == 2)
        meses[1] = r + 3;
    if (q > 1)
        meses[2] = 3;
    else if (q == 1)
        meses[2] = r + 3;
    else
        meses[2] = r;
    return meses;
}

std::array<qint64, 3> MontosPorTramo(qint64 totalMensual, int n)
{
    const std::array<int, 3> meses = MesesPorTramo(n);
    std::array<qint64, 3> montos{};
    for (std::size_t i = 0; i < meses.size(); ++i) {
        const __int128 monto = static_cast<__int128>(totalMensual) * meses[i];
        if (monto > kMontoLetraMaximo || monto < -static_cast<__int128>(kMontoLetraMaximo))
            throw ErrorFinanzas(kErrorDesbordamiento,
                                QStringLiteral("Desbordamiento: la letra %1 de 3 (%2 meses de %3) excede el monto que "
                                               "una letra admite (%4).")
                                    .arg(i + 1)
                                    .arg(meses[i])
                                    .arg(totalMensual)
                                    .arg(kMontoLetraMaximo),
                                QStringLiteral("GeneraLetras"));
        montos[i] = static_cast<qint64>(monto);
    }
    return montos;
}

namespace {

// A guardian's fee details of the year, those of coupon-book students only. A coupon-book
// enrolment qualifies a detail once, however many enrolments of the year the student has: a join
// would count the detail again for each.
const QString kPlan = QStringLiteral(
    "FROM fnza_mensualidad fm JOIN fnza_detalle_mensualidad fdm ON fdm.folio_mens = fm.folio_mens "
    "WHERE fm.agno = ? AND fdm.agno = ? AND EXISTS (SELECT 1 FROM matriculas m "
    "WHERE m.ci_alu = fdm.run_alu AND m.anno_mat = ? AND m.ind_cup = 1) ");

// Guardians asked for at once in one statement, at most this many (each a bound marker, twice).
constexpr qsizetype kApoderadosPorLectura = 1000;

}  // namespace

QString ClaveRut(const QString& rut)
{
    return rut.trimmed().toUpper();
}

PlanLetras LeePlanLetras(const QString& rutApo, int agno, platform::Connection& cn)
{
    // The lowest month by an explicit order: a grouping returns its groups in no promised order.
    const platform::Params valores{agno, agno, agno, rutApo};
    PlanLetras p;
    platform::RecordSet total = cn.query(
        QStringLiteral("SELECT SUM(fdm.monto_tot_cuota) AS total ") + kPlan +
            QStringLiteral("AND fm.run_apo = ? AND fm.mes > 2 GROUP BY fm.mes ORDER BY fm.mes LIMIT 1"),
        valores);
    if (total.eof())
        return p;
    // Whole pesos summed exactly; a fraction would be the general rule's (a half to the even).
    p.totalMensual = common::Pesos::deCampo(total["total"]).valor();
    p.meses = static_cast<int>(
        cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT fdm.mes) ") + kPlan +
                      QStringLiteral("AND fm.run_apo = ? AND fdm.concepto <> 'ct00'"),
                  valores)
            .toLongLong());
    return p;
}

QHash<QString, PlanLetras> LeePlanesLetras(const QStringList& rutsApo, int agno, platform::Connection& cn)
{
    // Per guardian the total of each month above 2 (kind 0) and the count of fee months (kind 1),
    // in one statement; the lowest month is the first of each guardian by the explicit order.
    QHash<QString, PlanLetras> planes;
    QHash<QString, int> meses;
    platform::porTandas(rutsApo, kApoderadosPorLectura, [&](std::span<const QString> parte) {
        platform::Params valores{agno, agno, agno};
        for (const QString& rut : parte)
            valores << rut;
        valores << agno << agno << agno;
        for (const QString& rut : parte)
            valores << rut;
        const QString en = QStringLiteral("AND fm.run_apo IN (%1) ").arg(platform::marcasSql(parte.size()));
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT 0 AS tipo, fm.run_apo, fm.mes, SUM(fdm.monto_tot_cuota) AS total ") + kPlan + en +
                QStringLiteral("AND fm.mes > 2 GROUP BY fm.run_apo, fm.mes UNION ALL "
                               "SELECT 1, fm.run_apo, COUNT(DISTINCT fdm.mes), NULL ") +
                kPlan + en + QStringLiteral("AND fdm.concepto <> 'ct00' GROUP BY fm.run_apo ORDER BY 1, 2, 3"),
            valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString rut = ClaveRut(rs.at(i, 1).toString());
            if (rs.at(i, 0).toInt() == 1)
                meses.insert(rut, rs.at(i, 2).toInt());
            else if (!planes.contains(rut))
                planes.insert(rut, PlanLetras{common::Pesos::deCampo(rs.at(i, 3)).valor(), 0});
        }
    });
    for (auto it = planes.begin(); it != planes.end(); ++it)
        it->meses = meses.value(it.key());
    return planes;
}

namespace {

// What every row of the run carries: its slot, this run's issue date and the window's campus.
FilaLetra& deLaCorrida(FilaLetra& f, const TramoLetra& tramo, const PedidoLetras& p, const CorridaLetras& corrida)
{
    f.x = tramo.x;
    f.fechaEmision = p.Fecha_emision;
    f.colegio = corrida.ColegioLetras;
    f.masiva = p.masiva;
    return f;
}

FilaLetra filaGuardada(const data::LetraVigente& v, const TramoLetra& tramo, const PedidoLetras& p,
                       const CorridaLetras& corrida)
{
    FilaLetra f;
    f.item = corrida.NumLetrasExistentes;
    f.folio = v.folioFisico;
    f.rutAceptante = v.rutAceptante;
    f.nombreAceptante = v.nombreAceptante;
    f.vencimiento = v.fechaLetra;
    f.agno = v.agno;
    f.valor = v.monto;
    f.domicilio = v.domicilio;
    f.comuna = v.comuna;
    f.ciudad = v.provincia;
    f.rutAlumno = v.runAlu;
    f.nombreAlumno = v.nombreAlumno;
    f.rutApoderado = v.runApo;
    f.nombreApoderado = v.nombreApoderado;
    f.clave = ClaveLetra(v.folioFisico, v.folioInterno, v.agno, v.colegio);
    f.folioInterno = v.folioInterno;
    f.nMesIni = v.periodoIni;
    f.nMesFin = v.periodoFin;
    return deLaCorrida(f, tramo, p, corrida);
}

FilaLetra filaNueva(qint64 folio, qint64 monto, const TramoLetra& tramo, const PedidoLetras& p,
                    const CorridaLetras& corrida)
{
    FilaLetra f;
    f.item = corrida.NumLetrasNuevas;
    f.folio = folio;
    f.rutAceptante = p.Rut_acep_letra;
    f.nombreAceptante = p.Noms_Apo;
    f.vencimiento = QDate(p.Agnoletraproc, tramo.mes, 10);
    f.agno = p.Agnoletraproc;
    f.valor = monto;
    f.domicilio = p.dir_apo;
    f.comuna = p.comuna_apo;
    f.ciudad = p.provincia_apo;
    f.rutAlumno = p.Rut_Alumno_Titular;
    f.nombreAlumno = p.Nom_alumno_titular;
    f.rutApoderado = p.rut_apo;
    f.nombreApoderado = p.nombreApoderado.isEmpty() ? p.Noms_Apo : p.nombreApoderado;
    f.nMesIni = tramo.mesIni;
    f.nMesFin = tramo.mesFin;
    return deLaCorrida(f, tramo, p, corrida);
}

}  // namespace

void GeneraLetras(const PedidoLetras& p, qint64& FolioLetra, CorridaLetras& corrida, DestinoLetras& destino,
                  platform::Connection& cn)
{
    const PlanLetras plan = LeePlanLetras(p.rut_apo, p.Agnoletraproc, cn);
    ListaLetras(
        p, plan,
        [&](const QDate& vencimiento) {
            return data::LetraVigenteDe(corrida.ColegioLetras, p.Agnoletraproc, p.Rut_acep_letra, vencimiento, cn);
        },
        FolioLetra, corrida, destino);
}

void ListaLetras(const PedidoLetras& p, const PlanLetras& plan, const VigenteDe& vigente, qint64& FolioLetra,
                 CorridaLetras& corrida, DestinoLetras& destino)
{
    if (plan.totalMensual == 0)
        return;
    // Every amount is checked before the first row is handed on.
    const std::array<qint64, 3> montos = MontosPorTramo(plan.totalMensual, plan.meses);
    for (std::size_t i = 0; i < kTramosLetra.size(); ++i) {
        if (montos[i] <= 0)
            continue;
        const TramoLetra& tramo = kTramosLetra[i];
        if (const auto guardada = vigente(QDate(p.Agnoletraproc, tramo.mes, 10))) {
            ++corrida.NumLetrasExistentes;
            destino.Lista_LetraRep(filaGuardada(*guardada, tramo, p, corrida));
        } else {
            ++corrida.NumLetrasNuevas;
            ++FolioLetra;
            destino.Lista_Letra(filaNueva(FolioLetra, montos[i], tramo, p, corrida));
        }
    }
}

}  // namespace kalmeo::finance
