/*
 * Corrects fee plans after they are made: rebuilds a guardian's year, spreads a student's year
 * over ten cheques, deletes one fee, and applies or reverts the 5% early-enrolment discount. An
 * operation checks the user's right, then works inside a retried transaction that is committed
 * only at its end, so an early return undoes what was written. Where another workstation may
 * interfere, students are chosen on a plain read, the plan is locked, and the choice is tested
 * again on the locked rows. The 5% functions work on one configured year, whatever year a window
 * shows.
 */
#include "finance/ledger/correcciones_plan.h"

#include "common/fechas.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/correcciones_plan.h"
#include "data/mensualidades.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/reglas_campus.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace kalmeo::finance {

using common::Redondeo;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest informacion(const QString& texto, const QString& titulo = {})
{
    return MessageRequest{texto, titulo, Icon::Information, platform::Buttons::Ok, {}};
}

// A refusal carries its message apart from the ordinary messages and leaves the result otherwise
// as built, so the caller can tell it from an operation that ran.
ResultadoCorreccion rechazo(MessageRequest m)
{
    ResultadoCorreccion r;
    r.rechazo = std::move(m);
    return r;
}

// A null amount counts as 0, so sums and comparisons need no case of their own for it.
Pesos pesos(const platform::Field& f)
{
    return f.isNull() ? Pesos() : Pesos::deCampo(f);
}

QString nombreAlumno(const QString& runAlu, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT CONCAT_WS(' ', ape_pat_alu, ape_mat_alu, nom_alu) FROM postulantes "
                                    "WHERE ci_alu = ? LIMIT 1"),
                     {runAlu})
        .toString();
}

// ISO text serves directly as a bound for BETWEEN: year 2009 and day 1 give 2009-12-01.
QString textoDiciembre(int anno, int dia)
{
    return QDate(anno, 12, dia).toString(Qt::ISODate);
}

// Applies a rebuild's result: a rebuild that stopped, or found no student, rolls the caller back.
bool recalculaCorreccion(const QString& rutApo, int agno, Connection& cn, ResultadoCorreccion& r)
{
    Resultado<bool> rc = RecalculaCuota_Apo(rutApo, agno, cn);
    r.avisos.agrega(rc.avisos);
    return rc.valor;
}

}  // namespace

// --- Rights ---------------------------------------------------------------------------------------

std::optional<MessageRequest> RechazoSinAccesoFinanzas()
{
    // An empty optional means the user may go on, so callers write the check as a single if that
    // returns the message when there is one.
    if (common::loginState().AccesoFinanzas)
        return std::nullopt;
    return informacion(QStringLiteral("Ud. no tiene privilegios para realizar cambios en este modulo"));
}

// Reads a flag stored as text the way a number rounded to an integer would read. "1" and "-1" are
// true; "0", an empty text and one that does not begin with a number are false. What follows the
// number is ignored. A whole part of more than 18 digits is taken as true by its length, because
// toLongLong gives 0 for a number out of range.
bool BanderaUsuario(const QString& valor)
{
    // Every part of the pattern is optional, so it matches any text; the two captures, not the
    // match, tell whether there was a number.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d*)(?:\\.(\\d*))?"));
    const QString texto = QString(valor).remove(QLatin1Char(' '));
    const auto m = numero.match(texto);
    const QString entero = m.captured(1);
    const QString fraccion = m.captured(2);
    if (entero.isEmpty() && fraccion.isEmpty())
        return false;
    // Non-zero once rounded: a whole part, or a fraction above one half (0.5 goes to 0).
    if (entero.toLongLong() != 0 || entero.size() > 18)
        return true;
    // Eighteen digits fit in a 64-bit integer, and the added zero gives an empty fraction a digit
    // to read. Both sides have equal length, so they compare as fractions: .5 gives 50 against 50,
    // false, and .51 gives 510 against 500, true.
    const QString f = (fraccion + QStringLiteral("0")).left(18);
    return f.toLongLong() > QStringLiteral("5").leftJustified(f.size(), QLatin1Char('0')).toLongLong();
}

namespace {

// A column name cannot be a bound value, so it is put into the text; it must come from a literal
// in the code, never from input. A user without a row gives an empty text and so no right.
bool banderaDelUsuario(const char* columna, Connection& cn)
{
    return BanderaUsuario(cn.scalar(QStringLiteral("SELECT %1 FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1")
                                        .arg(QLatin1String(columna)),
                                    {common::loginState().UsuarioActual})
                              .toString());
}

}  // namespace

bool PuedeBorrarMensualidades(Connection& cn)
{
    return banderaDelUsuario("borrar_mensualidades", cn);
}


// --- The group ------------------------------------------------------------------------------------

int AnnoCincoPorCiento()
{
    return ajustesCaja().annoCincoPorCiento;
}

namespace {

// The group's read, with `extra` more columns of each student (their text may name x.ci_alu) and
// their values bound after the group's own.
platform::RecordSet grupoMatricula(const QString& rutApo, bool confirmado, const QString& extra,
                                   const platform::Params& valoresExtra, Connection& cn)
{
    // The group belongs to the configured year, and the December fee with a confirmed enrolment is
    // looked for in the year before it.
    const int anno = AnnoCincoPorCiento();
    // Placeholders are filled in the order they appear in the text. The extra columns stand in the
    // select list, ahead of the WHERE, so their values go before the guardian and the years. A
    // student with several March fees gives one row, with the lowest positive one.
    return cn.query(
        QStringLiteral("SELECT x.ci_alu, MIN(d.monto_tot_cuota)%2 FROM apo_x_alu x "
                       "JOIN fnza_detalle_mensualidad d ON d.run_alu = x.ci_alu AND d.agno = x.agno AND d.mes = 3 "
                       "AND d.monto_tot_cuota > 0 "
                       "WHERE x.rut_apo = ? AND x.agno = ? "
                       "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                       "AND m.ind_mbeca = '0' AND m.ind_beca = '0'%1) "
                       "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad p JOIN matriculas a ON a.ci_alu = p.run_alu "
                       "AND a.anno_mat = p.agno AND a.confirmado = 'SI' WHERE p.run_alu = x.ci_alu AND p.agno = ? "
                       "AND p.mes = 12) "
                       "GROUP BY x.ci_alu ORDER BY x.ci_alu")
            .arg(confirmado ? QStringLiteral(" AND m.confirmado = 'SI'") : QString(), extra),
        valoresExtra + platform::Params{rutApo, anno, anno - 1});
}

}  // namespace

// With confirmado false the group also takes in students whose enrolment of the year is not
// confirmed. The callers that strip old discounts use that wider group, while the discount itself
// is given on the confirmed one.
std::vector<MiembroGrupo> GrupoMatriculaAnticipada(const QString& rutApo, bool confirmado, Connection& cn)
{
    const platform::RecordSet rs = grupoMatricula(rutApo, confirmado, {}, {}, cn);
    std::vector<MiembroGrupo> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), pesos(rs.at(i, 1))});
    return r;
}

namespace {

QStringList runs(const std::vector<MiembroGrupo>& grupo)
{
    QStringList r;
    for (const auto& m : grupo)
        r << m.runAlu;
    return r;
}

}  // namespace

// --- "Recalcular Mensualidad" ---------------------------------------------------------------------

ResultadoCorreccion RecalculaMensualidad(const QString& rutApo, int agno, Connection& cn)
{
    // Refused before the retry begins, so a user without access causes no transaction.
    if (auto sinAcceso = RechazoSinAccesoFinanzas())
        return rechazo(*sinAcceso);
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // The old discount is taken off before the rebuild, so the rebuild does not start from
        // discounted fees. It is taken off the configured 5% year, while the rebuild below works
        // on the year asked for.
        data::QuitaDescuentoAlumnos(runs(GrupoMatriculaAnticipada(rutApo, false, cn)), AnnoCincoPorCiento(), cn);
        if (!recalculaCorreccion(rutApo, agno, cn, r))
            return r;  // rolled back
        data::BitacoraFinanzas(QString(), rutApo, QStringLiteral("Recalcular Mensualidad"),
                               QStringLiteral("Se ha recalculado la mensualidad del año %1").arg(agno), 0, 0, cn);
        tx.commit();
        r.hecho = true;
        return r;
    });
}

// --- "Documentar con 10 cheques" ------------------------------------------------------------------

PlanDiezCuotas ReparteDiezCuotas(const std::vector<DetallePlan>& detalles)
{
    // Starts out as not valid and stays so, with no changes, unless months 3 to 12 each have
    // exactly one detail. The caller must look at valido before using the changes.
    PlanDiezCuotas plan;
    // Ordered by month, with pointers into the caller's list, which stays untouched while they are
    // used.
    std::map<int, const DetallePlan*> meses;
    for (const DetallePlan& d : detalles) {
        if (d.mes >= 3 && d.mes <= 12) {
            // Two fees in one month leave no single cheque to hold the month's share, so the plan
            // is given up.
            if (meses.count(d.mes))
                return plan;
            meses[d.mes] = &d;
        }
    }
    if (meses.size() != 10)
        return plan;
    plan.valido = true;

    Pesos total, convenio, tipoPago, hermano, beca, descuento;
    for (const DetallePlan& d : detalles) {
        // Months below 3 are the enrolment fee, which the ten cheques absorb if nothing has been
        // credited to it.
        const bool matricula = d.mes < 3;
        if (matricula && d.abono != Pesos())
            continue;  // a paid enrolment fee is not charged again
        // The total and each exemption are added up separately, because each is spread on its own
        // and a fee keeps its breakdown.
        total += d.montos.total;
        convenio += d.montos.exencionConvenio;
        tipoPago += d.montos.exencionTipoPago;
        hermano += d.montos.exencionHermano;
        beca += d.montos.exencionBeca;
        descuento += d.montos.exencionDescuento;
        if (matricula && d.mes >= 1) {
            // The absorbed enrolment fee is set to 0 rather than deleted. Its agreement code and
            // decimal net are carried over from the copy.
            MontosDetalle cero = d.montos;
            cero.total = cero.exencionConvenio = cero.exencionTipoPago = cero.exencionHermano = cero.exencionBeca =
                cero.exencionDescuento = Pesos();
            plan.cambios.emplace_back(d.folio, cero);
        }
    }
    // Shares are whole pesos and December takes the remainder, so the ten add up to the sum again:
    // 2035007 gives nine shares of 203500 and a December of 203507. A sum of 0 or less gives ten
    // shares of 0, which changes the year's total when it was negative; NetosDelAnno brings that
    // to light.
    auto cuota = [](Pesos x, bool ultima) {
        if (x <= Pesos())
            return Pesos();
        const qint64 v = x.valor();
        return Pesos(v / 10 + (ultima ? v % 10 : 0));
    };
    for (const auto& [mes, d] : meses) {
        const bool ultima = mes == 12;
        // Copied from the month's own detail, so the fields not spread here keep their values.
        MontosDetalle m = d->montos;
        m.total = cuota(total, ultima);
        m.exencionConvenio = cuota(convenio, ultima);
        m.exencionTipoPago = cuota(tipoPago, ultima);
        m.exencionHermano = cuota(hermano, ultima);
        m.exencionBeca = cuota(beca, ultima);
        m.exencionDescuento = cuota(descuento, ultima);
        plan.cambios.emplace_back(d->folio, m);
    }
    return plan;
}

std::pair<Pesos, Pesos> NetosDelAnno(const std::vector<DetallePlan>& detalles, const PlanDiezCuotas& plan)
{
    // A net the ledger stores: never below 0.
    const auto neto = [](const MontosDetalle& m) { return std::max(Pesos(), NetoDeMontos(m)); };
    // Compares what the year charges before and after the spreading. They can differ because a
    // month's net stops at 0. With ten fees of 100000 and a 150000 exemption in March, the year
    // charges 0 + 900000; spread out, each month is 100000 - 15000 = 85000 and the year 850000.
    Pesos antes, despues;
    for (const DetallePlan& d : detalles) {
        antes += neto(d.montos);
        // Searched from the end, so if a folio appeared twice its last change would count. A
        // detail without a change keeps its present amounts.
        const auto cambio = std::find_if(plan.cambios.rbegin(), plan.cambios.rend(),
                                         [&](const auto& c) { return c.first == d.folio; });
        despues += neto(cambio == plan.cambios.rend() ? d.montos : cambio->second);
    }
    return {antes, despues};
}

namespace {

// Compares the six amounts that the spreading writes. It decides whether a plan would change at
// all, so the agreement code and the decimal net, which the spreading copies, are left out.
bool mismosMontos(const MontosDetalle& a, const MontosDetalle& b)
{
    return a.total == b.total && a.exencionHermano == b.exencionHermano && a.exencionBeca == b.exencionBeca &&
           a.exencionDescuento == b.exencionDescuento && a.exencionConvenio == b.exencionConvenio &&
           a.exencionTipoPago == b.exencionTipoPago;
}

// Stricter than mismosMontos: it also covers month, credit, state, agreement code and decimal net,
// since any of them changing means another workstation touched the detail.
bool mismoDetalle(const DetallePlan& a, const DetallePlan& b)
{
    return a.folio == b.folio && a.mes == b.mes && a.abono == b.abono && a.estado == b.estado &&
           mismosMontos(a.montos, b.montos) && a.montos.codConvenio == b.montos.codConvenio &&
           a.montos.netoDecimal == b.montos.netoDecimal;
}

// The students the window takes, by RUN, with their enrolment of the year and every detail of it.
// Under the lock (`bloqueada`) the links and enrolments are read with a shared lock and the details,
// already held, as they stand now: what other workstations committed since the first read.
std::vector<AlumnoDiezCheques> alumnosDiezCheques(const QString& rutApo, int agno, const PerfilDiezCheques& perfil,
                                                  bool bloqueada, Connection& cn)
{
    // The left join keeps a linked student who has no enrolment, marked as not enrolled, so that
    // he can be named in a message; soloMatriculados drops him here instead. MAX folds several
    // enrolments into one row.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT x.ci_alu, MAX(m.ci_alu IS NOT NULL), MAX(m.ind_cheq) FROM apo_x_alu x "
                       "LEFT JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                       "WHERE x.rut_apo = ? AND x.agno = ?%1 GROUP BY x.ci_alu ORDER BY x.ci_alu%2")
            .arg(perfil.soloMatriculados ? QStringLiteral(" AND m.ci_alu IS NOT NULL") : QString(),
                 bloqueada ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
        {rutApo, agno});
    std::vector<AlumnoDiezCheques> alumnos;
    // Maps each RUN to its position in the list, so that a single query can bring the details of
    // all the students and each row still finds its owner.
    std::map<QString, std::size_t> indice;
    platform::Params valores{agno};
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        AlumnoDiezCheques a;
        a.runAlu = rs.at(i, 0).toString();
        a.matriculado = rs.at(i, 1).toInt() != 0;
        a.indCheq = rs.at(i, 2).toString().trimmed();
        indice[a.runAlu] = alumnos.size();
        valores << a.runAlu;
        alumnos.push_back(a);
    }
    // Without students the list of markers below would be empty, and IN () is not valid SQL.
    if (alumnos.empty())
        return alumnos;
    // The year is the first value and the RUNs follow in the order they were added, matching the
    // markers.
    const platform::RecordSet d = cn.query(
        QStringLiteral("SELECT run_alu, folio_dtll, mes, monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, "
                       "monto_exen_conv, monto_exen_tipo_pago, cod_convenio, monto_tot_cuota_d, monto_abono, estado_dtll "
                       "FROM fnza_detalle_mensualidad FORCE INDEX (fnza_detalle_alumno) WHERE agno = ? AND run_alu IN (%1) "
                       "ORDER BY run_alu, mes, folio_dtll%2")
            .arg(platform::marcasSql(qsizetype(alumnos.size())), bloqueada ? QStringLiteral(" FOR UPDATE") : QString()),
        valores);
    for (qsizetype i = 0; i < d.recordCount(); ++i) {
        const auto a = indice.find(d.at(i, 0).toString());
        if (a == indice.end())
            continue;  // a RUN the server compares as equal but spells otherwise
        DetallePlan p;
        p.folio = d.at(i, 1).toLongLong();
        p.mes = d.at(i, 2).toInt();
        p.montos.total = pesos(d.at(i, 3));
        p.montos.exencionHermano = pesos(d.at(i, 4));
        p.montos.exencionBeca = pesos(d.at(i, 5));
        p.montos.exencionDescuento = pesos(d.at(i, 6));
        p.montos.exencionConvenio = pesos(d.at(i, 7));
        p.montos.exencionTipoPago = pesos(d.at(i, 8));
        p.montos.codConvenio = d.at(i, 9).toString();
        p.montos.netoDecimal = common::UF::deCampo(d.at(i, 10));
        p.abono = pesos(d.at(i, 11));
        p.estado = d.at(i, 12).toString();
        alumnos[a->second].detalles.push_back(p);
    }
    return alumnos;
}

// Why the student chosen on the first read is no longer documented under the lock; empty when he
// still is what he was.
QString cambioBajoBloqueo(const AlumnoDiezCheques& antes, const AlumnoDiezCheques* ahora, const PerfilDiezCheques& perfil)
{
    // The tests go from the broadest change to the narrowest, and the first that fails gives the
    // reason shown to the user. A null pointer means that the second read no longer brought the
    // student.
    if (!ahora)
        return QStringLiteral("ya no figura como alumno del apoderado en el año");
    if (!PasaPruebaDiezCheques(perfil, *ahora))
        return QStringLiteral("ya no cumple las condiciones para documentar con 10 cheques");
    // Details are matched by folio, not by position, so one inserted in between does not make the
    // others look changed.
    for (const DetallePlan& d : antes.detalles) {
        const auto igual = std::find_if(ahora->detalles.begin(), ahora->detalles.end(),
                                        [&](const DetallePlan& x) { return x.folio == d.folio; });
        if (igual == ahora->detalles.end())
            return QStringLiteral("el detalle folio %1 ya no existe").arg(d.folio);
        if (!mismoDetalle(d, *igual))
            return QStringLiteral("el detalle folio %1 fue modificado o abonado").arg(d.folio);
    }
    // By now every earlier detail has been found, so a different count can only come from added
    // ones.
    if (ahora->detalles.size() != antes.detalles.size())
        return QStringLiteral("tiene detalles nuevos");
    return {};
}

}  // namespace

int MesPruebaDiezCheques(const PerfilDiezCheques& perfil)
{
    // A profile that asks for the payment-type exemption looks at the configured month; otherwise
    // the test month is March.
    return perfil.exencionTipoPagoDelMes ? ajustesCaja().mesPruebaDiezCheques : 3;
}

bool PasaPruebaDiezCheques(const PerfilDiezCheques& perfil, const AlumnoDiezCheques& alumno)
{
    // The cheque mark is text; an empty or non-numeric one converts to 0 and fails the test.
    if (!alumno.matriculado || alumno.indCheq.toInt() != 1)
        return false;
    const int mesPrueba = MesPruebaDiezCheques(perfil);
    // Having a detail in the test month and having an exemption there are separate conditions. A
    // profile that does not ask for the exemption needs just the detail; one that does needs the
    // exemptions of that month's details to add up to more than 0.
    bool conMes = false;
    Pesos exencion;
    for (const DetallePlan& d : alumno.detalles) {
        if (d.mes == mesPrueba) {
            conMes = true;
            exencion += d.montos.exencionTipoPago;
        }
        // Under this profile a single credit anywhere in the year is enough to refuse the student,
        // not just one in the test month.
        if (perfil.sinAbonosEnElAnno && d.abono > Pesos())
            return false;
    }
    return conMes && (!perfil.exencionTipoPagoDelMes || exencion > Pesos());
}

ResultadoCorreccion DocumentaDiezCheques(const QString& rutApo, int agno, Connection& cn, const PerfilDiezCheques& perfil)
{
    if (auto sinAcceso = RechazoSinAccesoFinanzas())
        return rechazo(*sinAcceso);
    // The students are read twice. The first read, without locks, picks who qualifies and so which
    // plans to lock; the second, under the locks, supplies the amounts that are spread. Students
    // who changed in between are left out by name while the others go on.
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // The choice, on the first read.
        std::vector<AlumnoDiezCheques> elegidos;
        for (AlumnoDiezCheques& a : alumnosDiezCheques(rutApo, agno, perfil, false, cn)) {
            if (PasaPruebaDiezCheques(perfil, a))
                elegidos.push_back(std::move(a));
            else
                r.avisos.agrega(QStringLiteral("El alumno %1%2").arg(nombreAlumno(a.runAlu, cn), QLatin1String(perfil.rechazo)),
                                Icon::Information);
        }
        // Nothing has been written yet, so leaving without a commit loses nothing; the reasons for
        // each student are already in the messages.
        if (elegidos.empty())
            return r;
        QStringList runsElegidos;
        for (const AlumnoDiezCheques& a : elegidos)
            runsElegidos << a.runAlu;
        // The whole plan of the year, details then month rows; then each chosen student again, as
        // the lock finds him.
        const LibroBloqueado libro = BloqueaPlanApoderado(rutApo, runsElegidos, agno, cn);
        // Keyed by RUN because the second read may bring other students, or lack some that were
        // chosen.
        std::map<QString, AlumnoDiezCheques> ahora;
        for (AlumnoDiezCheques& a : alumnosDiezCheques(rutApo, agno, perfil, true, cn))
            ahora[a.runAlu] = std::move(a);

        std::vector<std::pair<Folio, MontosDetalle>> cambios;
        QStringList documentados, omitidos, yaDocumentados;
        for (const AlumnoDiezCheques& antes : elegidos) {
            const auto encontrado = ahora.find(antes.runAlu);
            // A student missing from the second read is passed as null, which becomes a reason of
            // its own.
            const QString cambio =
                cambioBajoBloqueo(antes, encontrado == ahora.end() ? nullptr : &encontrado->second, perfil);
            if (!cambio.isEmpty()) {
                omitidos << QStringLiteral("%1 (%2)").arg(nombreAlumno(antes.runAlu, cn), cambio);
                continue;
            }
            // From here on the locked details are used; those of the first read served for the
            // comparison.
            const std::vector<DetallePlan>& detalles = encontrado->second.detalles;
            const PlanDiezCuotas plan = ReparteDiezCuotas(detalles);
            if (!plan.valido) {
                r.avisos.agrega(QStringLiteral("El alumno %1 no tiene una cuota por mes de marzo a diciembre del año %2: "
                                               "su plan no se documentó con 10 cheques.")
                                    .arg(nombreAlumno(antes.runAlu, cn))
                                    .arg(agno),
                                Icon::Information);
                continue;
            }
            // Spreading a plan that is already spread gives the same shares. With nine fees of
            // 203500 and a December of 203507, the sum is 2035007 and splits the same way, so no
            // amount differs and nothing is written.
            bool cambia = false;
            for (const auto& [folio, montos] : plan.cambios) {
                for (const DetallePlan& d : detalles)
                    if (d.folio == folio && !mismosMontos(d.montos, montos))
                        cambia = true;
            }
            if (!cambia) {
                yaDocumentados << nombreAlumno(antes.runAlu, cn);  // nothing to write: said, not silent
                continue;
            }
            // The ten cheques are the year as it stood, exemptions and discounts included, or none.
            const auto [antesAnno, despuesAnno] = NetosDelAnno(detalles, plan);
            if (antesAnno != despuesAnno) {
                r.avisos.agrega(QStringLiteral("El plan del alumno %1 no se documentó con 10 cheques: las diez cuotas "
                                               "sumarían %2 y el año suma %3 (sus exenciones no se pueden repartir en "
                                               "diez sin cambiar lo que paga).")
                                    .arg(nombreAlumno(antes.runAlu, cn), despuesAnno.textoMiles(),
                                         antesAnno.textoMiles()),
                                Icon::Information);
                continue;
            }
            // Changes are gathered for all the students and written in one call, so the writing
            // starts after every student has been checked.
            cambios.insert(cambios.end(), plan.cambios.begin(), plan.cambios.end());
            documentados << antes.runAlu;
        }
        if (!cambios.empty()) {
            // Results are read by position: fijados[i] belongs to cambios[i]. The folio in the
            // failure message depends on that order.
            const std::vector<Resultado<bool>> fijados = FijaMontosDetallesBloqueados(cambios, libro, cn);
            for (std::size_t i = 0; i < fijados.size(); ++i) {
                r.avisos.agrega(fijados[i].avisos);
                if (fijados[i].valor)
                    continue;
                // A change holds a folio and amounts but no student, so the RUN is recovered from
                // the locked book.
                const QString run = libro.detalles.at(cambios[i].first).runAlu;
                r.avisos.agrega(QStringLiteral("No se pudo documentar con 10 cheques al alumno %1: el detalle folio %2 "
                                               "queda con montos inconsistentes. No se ha modificado nada.")
                                    .arg(nombreAlumno(run, cn))
                                    .arg(cambios[i].first),
                                Icon::Critical, QStringLiteral("ALERTA DE ANOMALÍA"));
                r.hecho = false;
                return r;  // rolled back, the other students' changes too
            }
            // One audit entry for each student whose plan was written, in the same transaction as
            // the change. Those omitted or already documented get messages but no entry.
            std::vector<data::FilaBitacoraFinanzas> bitacora;
            for (const QString& run : documentados)
                bitacora.push_back({run, rutApo, QStringLiteral("Recalcular 10 cuotas"),
                                    QStringLiteral("Se ha cambiado la mensualidad de 11 cuotas a 10 cuotas")});
            data::BitacorasFinanzas(bitacora, cn);
            r.hecho = true;
        }
        if (!yaDocumentados.isEmpty())
            r.avisos.agrega(yaDocumentados.size() == 1
                                ? QStringLiteral("El plan del alumno %1 ya estaba documentado con 10 cheques: no se "
                                                 "modificó.")
                                      .arg(yaDocumentados.front())
                                : QStringLiteral("Los planes de estos alumnos ya estaban documentados con 10 cheques y "
                                                 "no se modificaron:\n%1")
                                      .arg(yaDocumentados.join(QLatin1Char('\n'))),
                            Icon::Information);
        if (!omitidos.isEmpty())
            r.avisos.agrega(QStringLiteral("No se documentaron con 10 cheques, porque otra estación cambió su plan o su "
                                           "matrícula mientras se documentaban:\n%1\nVuelva a intentarlo.")
                                .arg(omitidos.join(QLatin1Char('\n'))),
                            Icon::Information);
        // Reached too when no plan had to change; the commit then ends the transaction, and hecho
        // keeps its initial value.
        tx.commit();
        return r;
    });
}

// --- Deletion -------------------------------------------------------------------------------------

namespace {

// The lowered month row's state, read under the lock the deletion holds. The rule for rows with the
// cash desk's charges: a negative charge left alone under the row leaves it unpaid below 0, as the
// cash desk does, where the plain rule has no state and would stop the deletion.
void estadoMesTrasBorrado(Folio folioMens, Connection& cn)
{
    // Read after the month's total has been lowered, so the new state answers to the amount that
    // is left.
    const platform::RecordSet m = cn.query(
        QStringLiteral("SELECT estado_mens, monto_mens, monto_mens_d, abono_mens FROM fnza_mensualidad "
                       "WHERE folio_mens = ? FOR UPDATE"),
        {folioMens});
    if (m.isEmpty())
        return;
    const QString antes = m.field(0).toString();
    // The previous state goes into the rule together with the total and the credit, and it is
    // needed again below to tell whether the month was frozen.
    const std::optional<QString> estado = EstadoMesConCargos(antes, pesos(m.field(1)), pesos(m.field(3)));
    if (!estado) {
        actualiza_estado_mens(folioMens, cn);  // no state by either rule: the ledger's own error
        return;
    }
    // The amounts go back exactly as they were read; the state is what this write changes.
    data::FijaMontosMensualidades(std::vector<data::MontoMensualidadFijado>{{folioMens, pesos(m.field(1)),
                                                                            common::UF::deCampo(m.field(2)), *estado,
                                                                            data::EstadoCongelado(antes)}},
                                  cn);
}

// What the month row's total still carries of a fee just deleted from it, read under the locks the
// deletion holds: all of it while the total is its fees' sum. The QRA001 window's opening closes a
// partly paid month at what it was credited, which leaves its unpaid fees out of the total; such a
// fee comes off only down to the other fees' sum, so the total never falls below what the month
// still holds (taken off whole, it fell below 0, and the month had no state once its receipt was
// annulled).
Pesos rebajaDelMes(Folio folioMens, Pesos monto, Connection& cn)
{
    // The detail is already deleted when this runs, so the sum covers just the fees that remain.
    // The left join still returns the month row when none is left, with a sum of 0.
    const platform::RecordSet m = cn.query(
        QStringLiteral("SELECT m.monto_mens, COALESCE(SUM(d.monto_tot_cuota), 0) FROM fnza_mensualidad m "
                       "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE m.folio_mens = ? "
                       "GROUP BY m.folio_mens FOR UPDATE"),
        {folioMens});
    if (m.isEmpty())
        return monto;
    const Pesos total = pesos(m.field(0)), otras = pesos(m.field(1));
    // With 100000 left in other fees and a deleted fee of 50000, a month total of 150000 gives up
    // the full 50000, one of 120000 gives up 20000, and one of 100000 or less gives up nothing. A
    // negative amount, a charge in the guardian's favour, skips this and is returned whole.
    if (monto > Pesos() && total < otras + monto)
        return total - std::min(total, otras);
    return monto;
}

}  // namespace

ResultadoCorreccion EliminaMensualidad(Folio folioDtll, const QString& rutApo, Connection& cn)
{
    // Deleting has a right of its own, a flag on the user's row, separate from the access to
    // finance that the other corrections ask for.
    if (!PuedeBorrarMensualidades(cn))
        return rechazo(informacion(QStringLiteral("Ud. no tiene privilegios para borrar las mensualidades")));
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // The month row's details, then the row, as every ledger writer locks (the row's total
        // and its emptiness are read from them).
        const Folio folioMens = BloqueaMesDeDetalle(folioDtll, cn);
        // Read before the deletion because the row's student, month, year and amount are needed
        // afterwards, for the month's total, the coupons and the audit entry.
        const platform::RecordSet d = cn.query(
            QStringLiteral("SELECT run_alu, mes, agno, monto_abono, monto_tot_cuota FROM fnza_detalle_mensualidad "
                           "WHERE folio_dtll = ? FOR UPDATE"),
            {folioDtll});
        if (d.isEmpty())
            return rechazo(informacion(QStringLiteral("La mensualidad ya no existe: fue eliminada desde otra estación. "
                                                      "No se ha eliminado nada.")));
        // A count of 0 means the delete's own conditions held the row back. The credit read above
        // then tells which message fits: 0 points to receipts that name the fee, anything else to
        // a fee already paid.
        if (data::EliminaDetalleSinAbono(folioDtll, cn) == 0) {
            // Nothing credited, yet a receipt's movement names it (annulled, given back, or an
            // academy receipt's, which credits nothing): the receipt and the books keep the fee.
            if (pesos(d.field(3)) == Pesos())
                return rechazo(informacion(QStringLiteral("La mensualidad folio %1 tiene boletas que la nombran (anuladas, "
                                                          "devueltas o de academia) y no se puede eliminar. No se ha "
                                                          "eliminado nada.")
                                               .arg(folioDtll)));
            return rechazo(informacion(QStringLiteral("Mensualidad no se puede eliminar,porque ya esta cancelada")));
        }
        const Pesos monto = pesos(d.field(4));
        // Folio 0 means that the detail hangs from no month row, so there is no total to lower.
        if (folioMens != 0) {
            // The order matters: the total is lowered first, then the month row is removed if it
            // can be. A row that stays has a new total, so its state is worked out again.
            data::RestaMontoMensualidad(folioMens, rebajaDelMes(folioMens, monto, cn), cn);
            if (!data::EliminaMensualidadSinAbono(folioMens, cn))
                estadoMesTrasBorrado(folioMens, cn);
        }
        // A month the deletion leaves with nothing to pay, or without its row, takes its coupon out
        // of collection.
        const std::vector<CuponRetirado> retirados = RetiraCuponesSinDeuda(rutApo, d.field(2).toInt(), cn);
        data::BitacoraFinanzas(d.field(0).toString(), rutApo, QStringLiteral("Eliminar Mensualidad"),
                               QStringLiteral("Se ha eliminado el detalle folio %1 del mes %2 del año %3 por %4")
                                   .arg(folioDtll)
                                   .arg(d.field(1).toInt())
                                   .arg(d.field(2).toInt())
                                   .arg(monto.texto()),
                               folioDtll, folioDtll, cn);
        tx.commit();
        r.hecho = true;
        r.avisos.agrega(QStringLiteral("Mensualidad fue eliminada satisfactoriamente"), Icon::Information);
        // Added after the commit, so the user reads of withdrawn coupons only when they really
        // were withdrawn.
        AvisaCuponesRetirados(retirados, r.avisos);
        return r;
    });
}

// --- The five per cent ----------------------------------------------------------------------------

Pesos DescuentoCincoPorCiento(int cuotas, Pesos mensual, Pesos matricula)
{
    // D = M − (F·M − F·M/20 − E)/10 = (200·M − 19·F·M + 20·E) / 200
    const __int128 m = mensual.valor();
    // The products are made in 128 bits so that they cannot overflow before the division.
    const __int128 e = matricula.valor();
    // Everything is kept over the common divisor 200, so rounding happens once, at the end, with
    // halves going to the even peso. With 11 fees of 185000 and an enrolment fee of 185000:
    // 37000000 - 38665000 + 3700000 = 2035000, and divided by 200 the discount is 10175 a month.
    return Pesos(common::Redondea(200 * m - 19 * static_cast<__int128>(cuotas) * m + 20 * e, 200, Redondeo::MitadPar));
}

namespace {

// The read under lock of a student of the group: his details of the year, each with whether he is
// still in the group. His link to the guardian and his enrolment are joined, so the locking read
// sees them as they stand now (a subquery would see them as this transaction first saw them); the
// December of the year before is history no desk changes.
QString detallesBajoBloqueoDelGrupo()
{
    // The placeholders are, in order, the year before, the two December dates, the guardian, the
    // student and the year. The link and the enrolment are left joins, so a student who has left
    // the group still returns his details; the sixth column is then 0 on each row instead of the
    // result being empty.
    return QStringLiteral(
        "SELECT d.mes, d.concepto, d.monto_tot_cuota, d.monto_abono, d.monto_exen_desc, "
        "x.ci_alu IS NOT NULL AND m.ci_alu IS NOT NULL "
        "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad p JOIN matriculas a ON a.ci_alu = p.run_alu "
        "AND a.anno_mat = p.agno AND a.confirmado = 'SI' WHERE p.run_alu = d.run_alu AND p.agno = ? AND p.mes = 12) "
        "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad c JOIN fnza_movimientos_mensualidad v "
        "ON v.folio_dtll = c.folio_dtll WHERE c.run_alu = d.run_alu AND c.agno = d.agno AND c.concepto = 'ct00' "
        "AND v.fech_pago BETWEEN ? AND ?) "
        "FROM fnza_detalle_mensualidad d "
        "LEFT JOIN apo_x_alu x ON x.rut_apo = ? AND x.ci_alu = d.run_alu AND x.agno = d.agno "
        "LEFT JOIN matriculas m ON m.ci_alu = d.run_alu AND m.anno_mat = d.agno AND m.ind_mbeca = '0' "
        "AND m.ind_beca = '0' AND m.confirmado = 'SI' "
        "WHERE d.run_alu = ? AND d.agno = ? ORDER BY d.folio_dtll FOR UPDATE");
}

}  // namespace

CincoPorCientoEscrito Cinco_por_cierto(const QString& rutApo, Connection& cn)
{
    // Opens no transaction of its own: the locks taken below last only as long as the caller's,
    // and the caller must commit for the discounts to remain.
    const int anno = AnnoCincoPorCiento();
    const QString diciembre1 = textoDiciembre(anno - 1, 1), diciembre31 = textoDiciembre(anno - 1, 31);
    // With each student of the group, whether his enrolment fee was paid in December of the year
    // before, the campus code, and whether his March fee already carried a discount.
    const platform::RecordSet grupo = grupoMatricula(
        rutApo, true,
        QStringLiteral(", EXISTS (SELECT 1 FROM fnza_detalle_mensualidad c JOIN fnza_movimientos_mensualidad v "
                       "ON v.folio_dtll = c.folio_dtll WHERE c.run_alu = x.ci_alu AND c.agno = ? AND c.concepto = 'ct00' "
                       "AND v.fech_pago BETWEEN ? AND ?), (SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1), "
                       "MAX(d.monto_exen_desc <> 0)"),
        {anno, diciembre1, diciembre31}, cn);
    pruebas::entreLecturaYBloqueo();
    CincoPorCientoEscrito escrito;
    for (qsizetype i = 0; i < grupo.recordCount(); ++i) {
        const QString runAlu = grupo.at(i, 0).toString();
        // Already discounted, or never chosen: a second run leaves it alone.
        if (grupo.at(i, 2).toLongLong() == 0 || grupo.at(i, 4).toLongLong() != 0)
            continue;
        // Every detail of his year that the discount writes, locked in folio order, and what chose
        // him read again under that lock: another desk may have paid or discounted his March fee,
        // or changed his enrolment, since the group was read.
        const platform::RecordSet d =
            cn.query(detallesBajoBloqueoDelGrupo(), {anno - 1, diciembre1, diciembre31, rutApo, runAlu, anno});
        // Optionals keep "no such fee" apart from a fee of 0. A missing March fee rules the
        // student out, whereas a missing enrolment fee counts as 0 in the formula.
        std::optional<Pesos> marzo, matricula;
        bool descontado = false, enGrupo = false;
        int mesPagado = 0;  // a month the discount would lower under what was paid on it (March first)
        for (qsizetype k = 0; k < d.recordCount(); ++k) {
            enGrupo = d.at(k, 5).toLongLong() != 0;
            const int mes = d.at(k, 0).toInt();
            // Rows come in folio order, so with several enrolment fees the one with the lowest
            // folio is used.
            if (!matricula && d.at(k, 1).toString() == QLatin1String("ct00"))
                matricula = pesos(d.at(k, 2));
            // Credits on month 2 are no obstacle, since an enrolment fee already paid is what the
            // discount rewards. Among the other months March is the one reported: if May is met
            // first and March later, March replaces it.
            if (mes != 2 && pesos(d.at(k, 3)) != Pesos() && (mesPagado == 0 || mes == 3))
                mesPagado = mes;
            if (mes != 3)
                continue;
            const Pesos neto = pesos(d.at(k, 2));
            // Takes the lowest positive March fee, the same choice as the MIN in the group's
            // query.
            if (neto > Pesos() && (!marzo || neto < *marzo))
                marzo = neto;
            descontado = descontado || pesos(d.at(k, 4)) != Pesos();
        }
        QString porque;
        Pesos descuento;
        // The reasons are tried in order and the first one stands. A student whose details have
        // all disappeared also ends here, because the loop never ran and enGrupo stayed false.
        if (!enGrupo || !marzo)
            porque = QStringLiteral("ya no cumple las condiciones del descuento (su matrícula, su apoderado o su cuota de "
                                    "marzo cambió desde otra estación)");
        else if (descontado)
            porque = QStringLiteral("su cuota de marzo fue descontada desde otra estación");
        else if (mesPagado != 0)
            porque = QStringLiteral("su cuota de %1 ya tiene pagos o abonos").arg(common::NombreMes(mesPagado).toLower());
        else {
            // The campus rule sets how many fees the year counts, 10 or 11, and this weighs
            // heavily: with a monthly fee and an enrolment fee of 185000, 11 gives a discount of
            // 10175 and 10 gives 27750.
            const int cuotas = aplica(ReglaCampus::DiezCuotas2009, grupo.at(i, 3).toString().trimmed()) ? 10 : 11;
            descuento = DescuentoCincoPorCiento(cuotas, *marzo, matricula.value_or(Pesos()));
            // The formula can go below 0. With 11 fees of 185000 and no enrolment fee it gives
            // (37000000 - 38665000) / 200 = -8325, which would raise the fees, so the student is
            // passed over with the figure in the message.
            if (descuento <= Pesos())
                porque = QStringLiteral("el descuento resulta de $%1, que no rebaja sus cuotas").arg(descuento.texto());
        }
        if (!porque.isEmpty()) {
            escrito.omitidos << QStringLiteral("%1 (%2): %3").arg(nombreAlumno(runAlu, cn), runAlu, porque);
            continue;
        }
        // This writes the student's discount on his details; the month rows that total them are
        // brought up to date after the loop.
        data::AplicaDescuentoAlumno(runAlu, anno, 2, descuento, cn);
        ++escrito.descontados;
    }

    // Each month row of March to December takes its own details' total, with its state; read under
    // the plan's lock, so the total is of the details as they stand, a fee another desk changed
    // since this transaction's first read included.
    const platform::RecordSet meses = cn.query(
        QStringLiteral("SELECT m.folio_mens, SUM(d.monto_tot_cuota), MAX(m.monto_mens_d) FROM fnza_mensualidad m "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens AND CHAR_LENGTH(d.colegio) = 6 "
                       "WHERE m.run_apo = ? AND m.agno = ? AND m.mes BETWEEN 3 AND 12 "
                       "GROUP BY m.folio_mens ORDER BY m.mes, m.folio_mens FOR UPDATE"),
        {rutApo, anno});
    // Rows are grouped by month folio, so MAX just carries along the single decimal amount that
    // each month row already has.
    std::vector<MontoMes> montos;
    for (qsizetype i = 0; i < meses.recordCount(); ++i)
        montos.push_back({meses.at(i, 0).toLongLong(), pesos(meses.at(i, 1)), common::UF::deCampo(meses.at(i, 2))});
    // Covers the guardian's months even when no student was discounted, and those of his students
    // who were passed over.
    fijar_mens(montos, cn);
    return escrito;
}

namespace {

// The students a guardian's discount passed over, in one message for the end of the run.
void nombraOmitidos(const CincoPorCientoEscrito& escrito, const QString& rutApo, ResultadoCorreccion& r)
{
    // Nothing is added when nobody was passed over, so the user does not get an empty list.
    if (!escrito.omitidos.isEmpty())
        r.avisos.agrega(QStringLiteral("No se aplicó el 5% a estos alumnos del apoderado %1:\n%2")
                            .arg(rutApo, escrito.omitidos.join(QLatin1Char('\n'))),
                        Icon::Information);
}

}  // namespace

ResultadoCorreccion AplicaCincoPorCiento(const QString& rutApo, int agno, Connection& cn)
{
    if (auto sinAcceso = RechazoSinAccesoFinanzas())
        return rechazo(*sinAcceso);
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // The 5% writes the plan of its own year: on a window of another year, that plan is held
        // with the one rebuilt, in the book's order, before either is read.
        if (agno != AnnoCincoPorCiento()) {
            // Both years go into one list and one locking call. Locking one year here and the
            // other later could leave two workstations each waiting for the plan that the other
            // holds.
            std::vector<ParteDelLibro> partes = PartesPlanApoderado(rutApo, agno, std::nullopt);
            for (ParteDelLibro& p : PartesPlanApoderado(rutApo, AnnoCincoPorCiento(), std::nullopt))
                partes.push_back(std::move(p));
            BloqueaVigente(partes, cn);
        }
        // The rebuild comes before the discount, because the discount is worked out from the March
        // fee as it stands; calculated first, it would rest on fees the rebuild may still change.
        if (!recalculaCorreccion(rutApo, agno, cn, r))
            return r;
        // Nothing strips old discounts on this path. A student whose March fee still carries one
        // after the rebuild is skipped, so running this again does not discount him twice.
        const CincoPorCientoEscrito n = Cinco_por_cierto(rutApo, cn);
        nombraOmitidos(n, rutApo, r);
        data::BitacoraFinanzas(QString(), rutApo, QStringLiteral("Descuento 5%"),
                               QStringLiteral("Se ha aplicado el 5% del año %1 a %2 alumno(s)")
                                   .arg(AnnoCincoPorCiento())
                                   .arg(n.descontados),
                               0, 0, cn);
        tx.commit();
        // Done means that the run was completed, even if the count of discounted students is 0;
        // the audit entry records that number.
        r.hecho = true;
        return r;
    });
}

QStringList ApoderadosGeneraCincoPorCiento(Connection& cn)
{
    const int anno = AnnoCincoPorCiento();
    // Selects guardians with a student whose enrolment fee is on a receipt dated in December of
    // the year before, with an approved movement. The discount itself tests the movement's payment
    // date and the March fee, so a guardian listed here may still end with no student discounted.
    // DISTINCT lists a guardian of several such students once.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT x.rut_apo FROM apo_x_alu x WHERE x.agno = ? "
                       "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad d "
                       "JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll "
                       "JOIN fnza_movimientos_mensualidad v ON v.folio_mvto = l.folio_mvto AND v.estado_pago = 'aprb' "
                       "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta AND b.fecha_blta BETWEEN ? AND ? "
                       "WHERE d.run_alu = x.ci_alu AND d.agno = x.agno AND d.concepto = 'ct00') "
                       "AND EXISTS (SELECT 1 FROM matriculas a WHERE a.ci_alu = x.ci_alu AND a.anno_mat = ? "
                       "AND a.confirmado = 'SI' AND a.activo_alu = 'SI') "
                       "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                       "AND m.confirmado = 'SI' AND m.ind_cup = 1) ORDER BY x.rut_apo"),
        {anno, textoDiciembre(anno - 1, 1), textoDiciembre(anno - 1, 31), anno - 1});
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

ResultadoCorreccion GeneraCincoPorCientoApoderado(const QString& rutApo, Connection& cn)
{
    if (auto sinAcceso = RechazoSinAccesoFinanzas())
        return rechazo(*sinAcceso);
    const int anno = AnnoCincoPorCiento();
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // Old discounts must go first: Cinco_por_cierto leaves alone a student whose March fee
        // already has one, so without this a new run could not replace an earlier figure. The
        // wider group is used so that students without a confirmed enrolment lose theirs too.
        data::QuitaDescuentoAlumnos(runs(GrupoMatriculaAnticipada(rutApo, false, cn)), anno, cn);
        if (!recalculaCorreccion(rutApo, anno, cn, r))
            return r;
        // Runs on the fees that the rebuild has just left, within the same transaction, so the
        // guardian is never stored stripped of the old discount and without the new one.
        const CincoPorCientoEscrito n = Cinco_por_cierto(rutApo, cn);
        nombraOmitidos(n, rutApo, r);
        data::BitacoraFinanzas(QString(), rutApo, QStringLiteral("Descuento 5%"),
                               QStringLiteral("Generación masiva del 5% del año %1: %2 alumno(s)").arg(anno).arg(n.descontados),
                               0, 0, cn);
        tx.commit();
        r.hecho = true;
        return r;
    });
}

qint64 QuitaCincoPorCiento(Connection& cn)
{
    // Without access the answer is 0, the same as when there was no discount to take off; the
    // caller gets no message from here.
    if (RechazoSinAccesoFinanzas())
        return 0;
    const int anno = AnnoCincoPorCiento();
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // One statement for the whole year and all guardians. The plans themselves are rebuilt
        // guardian by guardian, through the two functions that follow.
        const qint64 n = data::QuitaDescuentoAnno(anno, cn);
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Descuento 5%"),
                               QStringLiteral("Reversión del 5% del año %1: descuento quitado de %2 detalle(s)").arg(anno).arg(n),
                               0, 0, cn);
        tx.commit();
        return n;
    });
}

QStringList ApoderadosRevierteCincoPorCiento(Connection& cn)
{
    const int anno = AnnoCincoPorCiento();
    // Looks for the trace left by a discount taken off but not yet rebuilt: a March fee with
    // discount 0 whose net is still not its total less its exemptions. A total of 185000 with no
    // exemptions and a net of 174825 is listed. Once the net is 185000 again it no longer matches,
    // so a reversal cut short can go on from this list.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT x.rut_apo FROM apo_x_alu x JOIN fnza_detalle_mensualidad d ON d.run_alu = x.ci_alu "
                       "AND d.agno = x.agno AND d.mes = 3 AND d.monto_tot_cuota > 0 AND d.monto_exen_desc = 0 "
                       "AND d.monto_tot_cuota <> d.monto_total - (d.monto_exen_hno + d.monto_exen_bca + "
                       "d.monto_exen_desc + d.monto_exen_conv + d.monto_exen_tipo_pago) "
                       "WHERE x.agno = ? "
                       "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                       "AND m.ind_mbeca = '0' AND m.ind_beca = '0' AND m.fec_mat <= ?) "
                       "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad p JOIN matriculas a ON a.ci_alu = p.run_alu "
                       "AND a.anno_mat = p.agno AND a.confirmado = 'SI' WHERE p.run_alu = x.ci_alu AND p.agno = ? "
                       "AND p.mes = 12) "
                       "GROUP BY x.rut_apo ORDER BY x.rut_apo"),
        {anno, textoDiciembre(anno - 1, 31), anno - 1});
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

ResultadoCorreccion RevierteCincoPorCientoApoderado(const QString& rutApo, Connection& cn)
{
    if (auto sinAcceso = RechazoSinAccesoFinanzas())
        return rechazo(*sinAcceso);
    const int anno = AnnoCincoPorCiento();
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccion r;
        platform::Transaction tx(cn);
        // The rebuild does all the work here: it recalculates the guardian's plan, and if it
        // reports failure the return leaves the transaction uncommitted, with its messages in the
        // result.
        if (!recalculaCorreccion(rutApo, anno, cn, r))
            return r;
        data::BitacoraFinanzas(QString(), rutApo, QStringLiteral("Descuento 5%"),
                               QStringLiteral("Reversión del 5% del año %1").arg(anno), 0, 0, cn);
        tx.commit();
        r.hecho = true;
        return r;
    });
}

}  // namespace kalmeo::finance
