/*
 * Matches each reported payment with the fees of its month and lays the result out as receipt
 * lines, anomalies and totals. Desglosa does the matching and runs no query itself: it asks a
 * LectorPlanMasivo, and LectorPlanBD answers from the current plan or, for headers of 2004, from
 * the legacy schema. The 2004 rules that need no query (month, marks, group, percentage) are free
 * functions the reader calls. Payments that found nothing owed come back in pagosSinDeuda, and
 * GuardaPagosSinDeuda stores such payments in a separate step.
 */
#include "finance/cashdesk/desglose_pagos.h"

#include "common/fechas.h"
#include "data/mensualidades.h"
#include "data/pagos_por_devolver.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <algorithm>
#include <set>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

LectorPlanBD::LectorPlanBD(Connection& cn) : cn_(cn) {}

std::vector<AlumnoMensualidad> LectorPlanBD::AlumnosMensualidad(const QString& rutApo, int agnoMes, int mes,
                                                                const QString& colegio, int agnoCurso)
{
    // One row per student with a detail in the guardian's fee month at that campus. The course
    // year is a parameter apart from the fee year because Desglosa can ask for February's fee with
    // the enrolment of the year before.
    const platform::RecordSet rs = cn_.query(
        QStringLiteral("SELECT DISTINCT d.run_alu, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), "
                       "CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) "
                       "FROM fnza_mensualidad m "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens AND d.colegio = m.colegio "
                       "JOIN postulantes p ON p.ci_alu = d.run_alu "
                       "JOIN apoderados a ON a.rut_apo = m.run_apo "
                       "WHERE m.run_apo = ? AND m.agno = ? AND m.mes = ? AND d.colegio = ? "
                       "AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu AND c.agno = ?)"),
        {rutApo, agnoMes, mes, colegio, agnoCurso});
    std::vector<AlumnoMensualidad> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString()});
    return r;
}

bool LectorPlanBD::ExisteApoderado(const QString& rutApo)
{
    return cn_.scalar(QStringLiteral("SELECT 1 FROM apoderados WHERE rut_apo = ? LIMIT 1"), {rutApo}).isValid();
}

std::vector<DetalleMes> LectorPlanBD::Detalles(const QString& rutAlu, const QString& colegio, int mes, int agno)
{
    return DtllMesAlu(rutAlu, colegio, mes, agno, cn_);
}

QString LectorPlanBD::Curso(const QString& rutAlu)
{
    // 1111-11-11 stands for a date not set, here a course not changed since, so this reads the
    // current one; with several, the highest ord_ens wins.
    const platform::RecordSet rs =
        cn_.query(QStringLiteral("SELECT e.cod_des, c.num_gra, c.let_cur FROM alu_x_cur c "
                                 "JOIN codigos_ensenanza e ON e.cod_ens = c.cod_ens "
                                 "WHERE c.ci_alu = ? AND c.fec_cam = '1111-11-11' ORDER BY e.ord_ens DESC LIMIT 1"),
                  {rutAlu});
    if (rs.recordCount() == 0)
        return {};
    return TextoCursoMasivo(rs.at(0, 0).toString(), rs.at(0, 1).toInt(), rs.at(0, 2).toString());
}

std::optional<Cupon> LectorPlanBD::CuponDe(const QString& rutApo, const QString& colegio, int agno, int mes,
                                           const QString& banco)
{
    return TraeCupon(rutApo, colegio, agno, mes, banco, cn_);
}

std::optional<QString> ErrorMes2004(const QString& mes)
{
    // For whole months the range is 1 to 12: 12 passes, 0 and 13 do not. The refusal quotes the
    // month as it was given.
    const double n = platform::val(mes);
    if (n > 0 && n <= 12)
        return std::nullopt;
    return QStringLiteral("El argumento %1 de la función AsigMen NO es una fecha válida").arg(mes);
}

bool ConConvenio2004(const QString& codConv)
{
    const QString c = codConv.trimmed();
    return !c.isEmpty() && c != QLatin1String("N") && c != QLatin1String("n");
}

// The legacy marks are read as text: null, blank and 0 mean unmarked, anything else marked.
bool MarcaBeca2004(const QVariant& marca)
{
    if (marca.isNull())
        return false;
    const QString t = marca.toString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// Picks the students of the company asked for and prices each. The counts T (all), P (pre-kinder)
// and S (the rest) cover the whole family, not only the students returned, because CalMenM takes
// all three. Three children of whom one is pre-kinder give T=3, P=1, S=2, and the tag PK then
// returns one row priced with those counts.
GrupoMes2004 ArmaGrupo2004(const QString& rutApo, const std::vector<AlumnoConsulta2004>& consulta,
                           const QString& tipoEmpresa, const std::optional<Recalculo2004>& recalculo,
                           const std::function<std::pair<Pesos, Pesos>(const QString&)>& guardada)
{
    const QString sinAlumnos = QStringLiteral("No se encontraron alumnos para el apoderado RUT :") + rutApo;
    GrupoMes2004 g;
    const auto prekinder = [](const AlumnoConsulta2004& a) { return a.fila.tipoEns == QLatin1String("996"); };
    const int T = static_cast<int>(consulta.size());
    const int P = static_cast<int>(std::count_if(consulta.begin(), consulta.end(), prekinder));
    const int S = T - P;
    // The tag is compared as it comes; only a blank one means every student.
    const bool todos = tipoEmpresa.trimmed().isEmpty();
    const bool vlm = tipoEmpresa == QLatin1String("VLM"), pk = tipoEmpresa == QLatin1String("PK");
    // A tag that is neither blank, VLM nor PK selects nobody and ends in the same message as a
    // family without students.
    const int n = todos ? T : vlm ? S : pk ? P : 0;
    if (n == 0) {
        g.error = sinAlumnos;
        return g;
    }
    // k is the place in the whole family and advances over the students filtered out. If it
    // counted only the rows kept, a pre-kinder child in third place would be priced as the first.
    for (int k = 1; k <= T; ++k) {
        const AlumnoConsulta2004& a = consulta[static_cast<size_t>(k - 1)];
        if (!todos && !(vlm && !prekinder(a)) && !(pk && prekinder(a)))
            continue;
        FilaGrupo2004 f = a.fila;
        if (recalculo) {
            // Mind the order of the pairs: CalMenM returns the charge first and the difference
            // second, guardada below the exemption first and the amount to pay second.
            const auto [cobro, diferencia] = CalMenM(recalculo->convenio, f.tipoEns, T, S, P, recalculo->conConvenio,
                                                     a.beca, a.mediaBeca, k);
            f.aPagar = cobro;
            f.exencion = diferencia;
        } else {
            const auto [exencion, aPagar] = guardada(f.rutAlu);
            f.exencion = exencion;
            f.aPagar = aPagar;
        }
        g.filas.push_back(std::move(f));
    }
    return g;
}

// Takes the exemption, as a percentage of the amount to pay, away from 100: 20000 exempt against
// 80000 to pay gives 100 - 25 = 75. With nothing to pay there is no ratio, so nullopt comes back
// instead of a division by zero.
std::optional<float> PorcentajeExencion2004(Pesos exencion, Pesos aPagar)
{
    if (aPagar.valor() == 0)
        return std::nullopt;
    return static_cast<float>(100.0 - static_cast<double>(exencion.valor()) * 100.0 / static_cast<double>(aPagar.valor()));
}

// Reads the stored amounts, so the agreement is left blank. The error text is dropped: a bad month
// and a guardian without students both look like an empty list to Desglosa.
std::vector<FilaGrupo2004> LectorPlanBD::Grupo2004(const QString& rutApo, int mes, const QString& tipoEmpresa)
{
    return TraeMenAgrup(QString(), rutApo, QString::number(mes), tipoEmpresa, false).filas;
}

// Loads the guardian's 2004 students for a month and hands them to ArmaGrupo2004. With recalcula
// the charge is worked out again from convenio; without it each student's stored instalment is
// read through TraeCuotaalu2004.
GrupoMes2004 LectorPlanBD::TraeMenAgrup(const QString& convenio, const QString& rutApo, const QString& mes,
                                        const QString& tipoEmpresa, bool recalcula)
{
    if (const std::optional<QString> error = ErrorMes2004(mes))
        return GrupoMes2004{{}, *error};
    const int numeroMes = static_cast<int>(platform::val(mes));
    // The legacy schema's name is read on first use and kept in the reader; the two other methods
    // that need it do the same.
    if (legado_.isEmpty())
        legado_ = BaseDatosLegado2004(cn_);
    const auto t = [&](const char* tabla) { return TablaLegado2004(legado_, QString::fromLatin1(tabla)); };
    std::optional<Recalculo2004> recalculo;
    if (recalcula) {
        // No guardian row or a null code turns into an empty text, which ConConvenio2004 takes as
        // no agreement.
        const QVariant marca =
            cn_.scalar(QStringLiteral("SELECT cod_conv FROM %1 WHERE rut_apo = ? LIMIT 1").arg(t("apoderados")), {rutApo});
        recalculo = Recalculo2004{convenio, ConConvenio2004(marca.toString())};
    }
    // A student who left in June still appears for month 6 but not for 7; an unset date, null or
    // zero counts as not having left. The order decides k in ArmaGrupo2004: highest ord_ens first,
    // then highest grade, then the eldest. Columns 9 to 11 are selected because DISTINCT goes with
    // that order, and the loop does not read them. The tuition is a LEFT JOIN, so a level without
    // one gives 0 instead of losing the student.
    const platform::RecordSet rs = cn_.query(
        QStringLiteral("SELECT DISTINCT x.ci_alu, c.cod_ens, x.rut_apo, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), "
                       "CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), e.cod_des, m.num_gra, c.let_cur, "
                       "COALESCE(ar.mensual, 0), e.ord_ens, c.num_gra AS grado_curso, p.fec_nacalu, m.ind_beca, m.ind_mbeca "
                       "FROM %1 a JOIN %2 x ON x.rut_apo = a.rut_apo JOIN %3 p ON p.ci_alu = x.ci_alu "
                       "JOIN %4 m ON m.ci_alu = x.ci_alu AND m.anno_mat = '2004' JOIN %5 e ON e.cod_ens = m.cod_ens "
                       "JOIN %6 c ON c.ci_alu = x.ci_alu AND c.fec_mat = m.fec_mat AND c.activo_alu = m.activo_alu "
                       "LEFT JOIN %7 ar ON ar.cod_ens = c.cod_ens "
                       "WHERE x.rut_apo = ? AND (MONTH(m.fec_retiro) >= ? OR m.fec_retiro = '1111-11-11' "
                       "OR IFNULL(MONTH(m.fec_retiro), 0) = 0) "
                       "AND (MONTH(c.fec_cam) >= ? OR c.fec_cam = '1111-11-11') "
                       "ORDER BY e.ord_ens DESC, grado_curso DESC, p.fec_nacalu ASC")
            .arg(t("apoderados"), t("apo_x_alu"), t("postulantes"), t("matriculas"), t("codigos_ensenanza"),
                 t("alu_x_cur"), t("arancel")),
        {rutApo, numeroMes, numeroMes});
    std::vector<AlumnoConsulta2004> consulta;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        AlumnoConsulta2004 a;
        FilaGrupo2004& f = a.fila;
        f.rutAlu = rs.at(i, 0).toString();
        f.tipoEns = rs.at(i, 1).toString();
        f.rutApo = rs.at(i, 2).toString();
        f.nombreApo = rs.at(i, 3).toString();
        f.nombreAlumno = rs.at(i, 4).toString();
        const QString codDes = rs.at(i, 5).toString();
        const QString letra = rs.at(i, 7).toString();
        const QString codigo = codDes.toUpper();
        // PK and K leave the grade out: they read as code and letter, PK A, the others as grade,
        // letter and code, such as 3 B EM. The comparison ignores case, the text keeps it.
        f.curso = codigo == QLatin1String("PK") || codigo == QLatin1String("K")
                      ? codDes + QLatin1Char(' ') + letra
                      : QStringLiteral("%1 %2 %3").arg(rs.at(i, 6).toString(), letra, codDes);
        f.arancel = Pesos::deCampo(rs.at(i, 8));
        a.beca = MarcaBeca2004(rs.at(i, 12).toVariant());
        a.mediaBeca = MarcaBeca2004(rs.at(i, 13).toVariant());
        consulta.push_back(std::move(a));
    }
    return ArmaGrupo2004(rutApo, consulta, tipoEmpresa, recalculo,
                         [&](const QString& rutAlu) { return TraeCuotaalu2004(rutAlu, numeroMes); });
}

// Returns the exemption first and the amount to pay second. Zeros stand both for a month after the
// withdrawal and for a student without an instalment, so the caller cannot tell them apart.
std::pair<Pesos, Pesos> LectorPlanBD::TraeCuotaalu2004(const QString& rutAlu, int mes)
{
    if (legado_.isEmpty())
        legado_ = BaseDatosLegado2004(cn_);
    const QDate retiro =
        cn_.scalar(QStringLiteral("SELECT fec_retiro FROM %1 WHERE ci_alu = ? ORDER BY fec_retiro DESC LIMIT 1")
                       .arg(TablaLegado2004(legado_, QStringLiteral("matriculas"))),
                   {rutAlu})
            .toDate();
    // The latest withdrawal decides; the month MesRetiroContable2004 gives for it is itself still
    // charged.
    if (mes > MesRetiroContable2004(retiro))
        return {Pesos(), Pesos()};
    // The instalment in force is the last one at or before the month: with rows 03 and 08, month 5
    // takes 03. The month is padded to two digits because mes_cuota is compared with text, where
    // an unpadded 3 would come after 12.
    const platform::RecordSet rs =
        cn_.query(QStringLiteral("SELECT cuota_alu, exe_alu, cuota_sis FROM %1 WHERE ci_alu = ? AND mes_cuota <= ? "
                                 "ORDER BY mes_cuota DESC LIMIT 1")
                      .arg(TablaLegado2004(legado_, QStringLiteral("cuotas_x_alu"))),
                  {rutAlu, QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
    if (rs.recordCount() == 0)
        return {Pesos(), Pesos()};
    const Pesos exencion = Pesos::deCampoONulo(rs.at(0, 1)).value_or(Pesos());
    // A null cuota_alu falls back on cuota_sis.
    const Pesos aPagar = Pesos::deCampoONulo(rs.at(0, 0)).value_or(Pesos::deCampo(rs.at(0, 2)));
    return {exencion, aPagar};
}

std::optional<float> LectorPlanBD::PorcentExe2004(const QString& rutAlu, int mes)
{
    const auto [exencion, aPagar] = TraeCuotaalu2004(rutAlu, mes);
    return PorcentajeExencion2004(exencion, aPagar);
}

bool LectorPlanBD::CuotaImpaga2004(const QString& rutAlu, int mes, Pesos aPagar)
{
    if (legado_.isEmpty())
        legado_ = BaseDatosLegado2004(cn_);
    // SUM without a group returns one row even when no payment matches, so at(0, 0) exists and its
    // null becomes 0.
    const Pesos pagado =
        Pesos::deCampoONulo(cn_.query(QStringLiteral("SELECT SUM(pg.MONTO) FROM %1 pg JOIN %2 an ON an.rut_apo = pg.RUT_APO "
                                                     "AND an.id_cuota = pg.ID_CUOTA WHERE pg.CI_ALU = ? "
                                                     "AND MONTH(an.fecha_venc) = ?")
                                          .arg(TablaLegado2004(legado_, QStringLiteral("pagos")),
                                               TablaLegado2004(legado_, QStringLiteral("anualidad_x_apo"))),
                                      {rutAlu, mes})
                                .at(0, 0))
            .value_or(Pesos());
    // Strictly less: 50000 paid of 80000 is still owed, while an instalment of 0 counts as paid
    // with no payment at all.
    return pagado < aPagar;
}

namespace {

// The mass booking's receipts carry the collection date as their pay date and the mass receipts'
// procedure on their movements. Reached by the details' keys alone, so kept prepared.
platform::RecordSet leeAsentados(Connection& cn, const QString& columna, const std::vector<Folio>& detalles,
                                 const QDate& recaudacion, const QString& cola)
{
    // Values follow the order of the markers in the text: the folios of the IN list, then the
    // date, the two annulled states and the two procedures.
    platform::Params v;
    for (Folio f : detalles)
        v << f;
    v << recaudacion << QStringLiteral("nula") << QStringLiteral("nula") << QStringLiteral("icup") << QStringLiteral("ipac");
    // The list gets one marker per folio, so an empty one would be invalid SQL; both callers
    // return before that. An annulled receipt or movement does not count as booked.
    return cn.query(QStringLiteral("SELECT %1 FROM fnza_dtll_mvto l JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                                   "JOIN fnza_movimientos_mensualidad v ON v.folio_mvto = l.folio_mvto "
                                   "WHERE l.folio_dtll IN (%2) AND b.fecha_pago = ? AND b.estado_blta <> ? "
                                   "AND v.estado_pago <> ? AND v.proc_pago IN (?, ?)%3")
                        .arg(columna, platform::marcasSql(qsizetype(detalles.size())), cola),
                    v, Connection::Keeping::Always);
}

}  // namespace

bool LectorPlanBD::PagoAsentado(const std::vector<Folio>& detalles, const QDate& recaudacion)
{
    if (detalles.empty())
        return false;
    return !leeAsentados(cn_, QStringLiteral("1"), detalles, recaudacion, QStringLiteral(" LIMIT 1")).isEmpty();
}

std::set<Folio> LectorPlanBD::DetallesAsentados(const std::vector<Folio>& detalles, const QDate& recaudacion)
{
    std::set<Folio> r;
    if (detalles.empty())
        return r;
    const platform::RecordSet rs = leeAsentados(cn_, QStringLiteral("DISTINCT l.folio_dtll"), detalles, recaudacion, {});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.insert(rs.at(i, 0).toLongLong());
    return r;
}

namespace {

// The payments whose lines a booking refused and kept one by one (a desk paid their months after
// an earlier match) are kept already: matched again, the whole payment is not kept a second time.
std::vector<data::PagoPorDevolver> sinLineasGuardadas(const std::vector<data::PagoPorDevolver>& pagos, Connection& cn)
{
    // At least one payment is needed here, since the guardians fill an IN list;
    // GuardaPagosSinDeuda makes sure of it.
    platform::Params ruts;
    for (const data::PagoPorDevolver& p : pagos)
        ruts << p.rutApo;
    // A folio_dtll other than 0 marks the rows kept line by line. Six fields joined by a bar
    // identify the payment, and the same key is built below in the same order.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT CONCAT_WS('|', origen, rut_apo, cab_bol, num_cup, fech_ven, fech_rec) "
                       "FROM fnza_pagos_por_devolver WHERE folio_dtll <> 0 AND rut_apo IN (%1)")
            .arg(platform::marcasSql(qsizetype(ruts.size()))),
        ruts);
    std::set<QString> guardados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        guardados.insert(rs.at(i, 0).toString());
    // Has to give the text the database gives for a date inside CONCAT_WS, with an unset one as
    // 0000-00-00; otherwise the keys would not match and the payment would be kept twice.
    const auto fecha = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0000-00-00");
    };
    std::vector<data::PagoPorDevolver> r;
    for (const data::PagoPorDevolver& p : pagos)
        if (!guardados.count(QStringList{p.origen, p.rutApo, p.cabBol, p.numCup, fecha(p.vencimiento),
                                         fecha(p.recaudacion)}
                                 .join(QLatin1Char('|'))))
            r.push_back(p);
    return r;
}

}  // namespace

void GuardaPagosSinDeuda(const std::vector<PagoSinDeuda>& pagos, Connection& cn)
{
    if (pagos.empty())
        return;
    std::vector<data::PagoPorDevolver> filas;
    for (const PagoSinDeuda& p : pagos)
        filas.push_back({p.pago.origen, p.pago.rutCli, p.pago.colegio, p.anno, p.mes, p.pago.monto, p.pago.recaudacion,
                         p.pago.vencimiento, p.pago.cabBol, p.pago.numCup, p.pago.convenio, p.folioCupon,
                         QStringLiteral("Pago de %1 %2 sin deuda en el plan al cotejarlo").arg(common::NombreMes(p.mes)).arg(p.anno)});
    // Each attempt filters again inside its own transaction, so a retry works from what is stored
    // by then.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::GuardaPagosPorDevolver(sinLineasGuardadas(filas, cn), cn);
        tx.commit();
    });
}

namespace {

QString anomaliaApoderadoNoEncontrado(const QString& rut, int mes, int anno)
{
    return QStringLiteral("Rut Apoderado %1 : No se encontró para el mes %2 en año %3").arg(rut).arg(mes).arg(anno);
}

}  // namespace

// Works payment by payment. The year in the coupon header picks the plan, the lines are gathered,
// and the last line of each payment carries the group's total, the amount paid and, for the
// current plan, the coupon. A payment without lines adds to no total.
ResultadoDesglose Desglosa(const std::vector<PagoInformado>& pagos, const ParametrosDesglose& p,
                           LectorPlanMasivo& lector, const std::function<void(int)>& avance)
{
    ResultadoDesglose r;
    // Starts one below because the folio is raised before use: with folioInicial 500 the first
    // receipt is 500, and ultimoFolio is 499 when none was given.
    qint64 folio = p.folioInicial - 1;
    const auto anomalia = [&](const QString& texto) { r.anomalias << texto; };
    for (int i = 0; i < static_cast<int>(pagos.size()); ++i) {
        const PagoInformado& pago = pagos[static_cast<size_t>(i)];
        const size_t primera = r.lineas.size();
        Pesos totalGrupo;
        int mes = 0, anno = 0;
        bool legado = false;
        if (pago.pac) {
            // Automatic debits issue no mass receipt: each is told, none gets a folio.
            anomalia(QStringLiteral("Rut Apoderado %1 : Pago P.A.C. de %2 del mes %3 sin boleta (los pagos P.A.C. no "
                                    "se emiten en boletas masivas)")
                         .arg(pago.rutCli, pago.monto.texto(), pago.mesAbonado));
        } else if (const std::optional<int> a = AnnoCuotaDeCabecera(pago.cabBol); !a) {
            anomalia(QStringLiteral("Rut Apoderado %1 : Cabecera de cupón \"%2\" no válida, no se leyó el año")
                         .arg(pago.rutCli, pago.cabBol));
        } else if (*a >= 2005) {
            anno = *a;
            mes = MesCuota(pago.vencimiento, p.perfil);
            const bool tolvena = p.perfil.electronica() && aplica(ReglaCampus::MasivoMesAnterior, pago.colegio);
            // Only February moves the years. With header 2026 the usual case looks for the 2026
            // fee of students enrolled in 2025; under the previous-month rule in the electronic
            // profile both are 2025. In any other month both are 2026.
            const int agnoMes = tolvena && mes == 2 ? anno - 1 : anno;
            const int agnoCurso = tolvena ? agnoMes : (mes == 2 ? anno - 1 : anno);
            const std::vector<AlumnoMensualidad> alumnos =
                lector.AlumnosMensualidad(pago.rutCli, agnoMes, mes, pago.colegio, agnoCurso);
            if (alumnos.empty()) {
                // Two messages for the same empty result: an unknown guardian, or a known one
                // without fees that month.
                if (!lector.ExisteApoderado(pago.rutCli))
                    anomalia(anomaliaApoderadoNoEncontrado(pago.rutCli, mes, anno));
                else
                    anomalia(QStringLiteral("Rut Apoderado %1 No se encontró Detalle de la Mensualidad para el mes %2 "
                                            "año %3")
                                 .arg(pago.rutCli)
                                 .arg(mes)
                                 .arg(anno));
            }
            for (const AlumnoMensualidad& alumno : alumnos) {
                const std::vector<DetalleMes> detalles = lector.Detalles(alumno.rutAlu, pago.colegio, mes, anno);
                if (detalles.empty())
                    continue;
                const QString curso = lector.Curso(alumno.rutAlu);
                for (const DetalleMes& d : detalles) {
                    LineaMasiva l;
                    l.grupo = i;
                    l.rutApo = pago.rutCli;
                    l.nombreApo = alumno.nombreApo;
                    l.mensualidad = d.total;
                    l.exencion = d.exencionHermano + d.exencionBeca + d.exencionDescuento + d.exencionConvenio;
                    l.totalAlumno = d.neto;
                    // Any state but unpaid counts as settled here, the frozen ones of a withdrawn
                    // or renegotiated fee included.
                    l.cancelada = d.estado != QLatin1String(data::estados::kImpaga);
                    // Only owed lines take a folio, so the series has no gaps where a fee was
                    // already paid.
                    if (!l.cancelada) {
                        l.folio = ++folio;
                        ++r.boletas;
                    }
                    l.nombreAlumno = alumno.nombreAlumno;
                    l.curso = curso;
                    l.vencimiento = d.fechaVencimiento;
                    l.recaudacion = pago.recaudacion;
                    l.rutAlu = alumno.rutAlu;
                    l.anno = anno;
                    l.numCup = pago.numCup;
                    l.convenio = pago.convenio;
                    l.colegio = pago.colegio;
                    l.origen = pago.origen;
                    l.cabBol = pago.cabBol;
                    l.vencimientoInformado = pago.vencimiento;
                    l.mes = mes;
                    l.folioDtll = d.folioDtll;
                    l.beca = d.exencionBeca;
                    // Settled lines are added too, because the bank's amount is compared with the
                    // whole month: 185000 + 184500 = 369500 even if one child was paid at the
                    // desk.
                    totalGrupo = totalGrupo + d.neto;
                    r.lineas.push_back(std::move(l));
                }
            }
        } else if (*a == 2004) {
            legado = true;
            // For 2004 both year and month come from the due date; the fields tied to the current
            // plan, such as folioDtll, are not filled.
            anno = pago.vencimiento.year();
            mes = pago.vencimiento.month();
            for (const FilaGrupo2004& f : lector.Grupo2004(pago.rutCli, mes, p.tipoEmpresa)) {
                LineaMasiva l;
                l.grupo = i;
                l.legado = true;
                l.rutApo = f.rutApo;
                l.nombreApo = f.nombreApo;
                l.mensualidad = f.arancel;
                l.exencion = f.exencion;
                l.totalAlumno = f.aPagar;
                l.cancelada = !lector.CuotaImpaga2004(f.rutAlu, mes, f.aPagar);
                if (!l.cancelada) {
                    l.folio = ++folio;
                    ++r.boletas;
                }
                l.nombreAlumno = f.nombreAlumno;
                l.curso = f.curso;
                l.vencimiento = pago.vencimiento;
                l.recaudacion = pago.recaudacion;
                l.rutAlu = f.rutAlu;
                l.anno = anno;
                l.numCup = pago.numCup;
                l.convenio = pago.convenio;
                totalGrupo = totalGrupo + f.aPagar;
                r.lineas.push_back(std::move(l));
            }
        }
        // A payment for a month every line of which was paid or covered before it came, and that no
        // mass receipt of this very payment booked: money to return, not a payment of the month.
        bool sinDeuda = false;
        // Legacy groups are left out: their lines have no detail folio to ask for.
        if (!legado && r.lineas.size() > primera) {
            std::vector<Folio> folios;
            bool todasPagadas = true;
            for (size_t k = primera; k < r.lineas.size(); ++k) {
                folios.push_back(r.lineas[k].folioDtll);
                todasPagadas = todasPagadas && r.lineas[k].cancelada;
            }
            // If all lines are settled, the cause may be this same payment, booked in an earlier
            // run; PagoAsentado finds that receipt by collection date, and the payment then
            // follows the normal branch. The database is asked only when no line is owed.
            sinDeuda = todasPagadas && !lector.PagoAsentado(folios, pago.recaudacion);
            for (size_t k = primera; sinDeuda && k < r.lineas.size(); ++k)
                r.lineas[k].sinDeuda = true;
        }
        if (sinDeuda) {
            LineaMasiva& ultima = r.lineas.back();
            ultima.ultimaDelGrupo = true;
            ultima.totalGrupo = totalGrupo;
            ultima.pagado = pago.monto;
            PagoSinDeuda s{pago, ultima.nombreApo, anno, mes, 0};
            if (const std::optional<Cupon> c = lector.CuponDe(pago.rutCli, pago.colegio, anno, mes, p.banco)) {
                ultima.folioCuponera = c->folioCuponera;
                ultima.folioCupon = s.folioCupon = c->folioCupon;
                ultima.valorCupon = c->valor;
            }
            anomalia(QStringLiteral("Rut Apoderado %1 %2: Pago de $%3 de %4 %5 (Mes %6), recaudado el %7, para una "
                                    "mensualidad que ya no tiene nada que pagar: no se cuenta como pagado y queda como "
                                    "dinero a devolver al apoderado")
                         .arg(pago.rutCli, ultima.nombreApo,
                              platform::formatNumber(double(pago.monto.valor()), QStringLiteral("#,##0")),
                              common::NombreMes(mes))
                         .arg(anno)
                         .arg(mes)
                         .arg(pago.recaudacion.toString(QStringLiteral("dd/MM/yyyy"))));
            // Kept in its own total, so totalPagado and totalGrupos cover only the payments
            // counted for their month.
            r.totalSinDeuda = r.totalSinDeuda + pago.monto;
            r.pagosSinDeuda.push_back(std::move(s));
        } else if (r.lineas.size() > primera) {
            LineaMasiva& ultima = r.lineas.back();
            ultima.ultimaDelGrupo = true;
            ultima.totalGrupo = totalGrupo;
            ultima.pagado = pago.monto;
            ultima.diferencia = pago.monto != totalGrupo;
            if (ultima.diferencia)
                anomalia(legado ? QStringLiteral("Rut Apoderado %1 Diferencias en la Mensualidad Suma detalles 2004 %2 Año "
                                                 "%3 Mes %4")
                                      .arg(pago.rutCli, totalGrupo.texto())
                                      .arg(anno)
                                      .arg(mes)
                                : QStringLiteral("Rut Apoderado %1 Diferencias en la Mensualidad Suma detalles %2 Año %3 "
                                                 "Mes %4 Monto Cupón %5 Banco %6")
                                      .arg(pago.rutCli, totalGrupo.texto())
                                      .arg(anno)
                                      .arg(mes)
                                      .arg(pago.numCup, pago.monto.texto()));
            if (!legado) {
                // Under the previous-month rule the coupon's data are still copied to the line;
                // only the two messages about it are silenced.
                const bool callaCupon = p.perfil.electronica() && aplica(ReglaCampus::MasivoMesAnterior, pago.colegio);
                if (const std::optional<Cupon> c = lector.CuponDe(pago.rutCli, pago.colegio, anno, mes, p.banco)) {
                    ultima.folioCuponera = c->folioCuponera;
                    ultima.folioCupon = c->folioCupon;
                    ultima.valorCupon = c->valor;
                    if (c->valor != pago.monto && !callaCupon)
                        anomalia(QStringLiteral("Rut Apoderado: %1 Diferencias en Valor Cupón %2 Mes %3 Valor Sistema %4 "
                                                "Valor Banco %5")
                                     .arg(pago.rutCli)
                                     .arg(anno)
                                     .arg(mes)
                                     .arg(c->valor.texto(), pago.monto.texto()));
                } else if (mes != 2 && !callaCupon) {
                    // February is exempt: a missing coupon is not told for that month.
                    anomalia(QStringLiteral("Rut apoderado : %1 No se encuentra Cupon en Sistema Año %2 Mes %3")
                                 .arg(pago.rutCli)
                                 .arg(anno)
                                 .arg(mes));
                }
            }
            r.totalPagado = r.totalPagado + pago.monto;
            r.totalGrupos = r.totalGrupos + totalGrupo;
        }
        if (avance)
            avance(i);
    }
    r.ultimoFolio = folio;
    return r;
}

}  // namespace kalmeo::finance
