#include "data/letras.h"

#include "data/bloqueos.h"
#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"
#include "platform/retry.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

#include <limits>
#include <map>
#include <optional>

namespace kalmeo::data {

using platform::Connection;
using platform::DbError;
using platform::Transaction;

QString DetallesPlanLetras()
{
    return QStringLiteral("FROM fnza_mensualidad fm JOIN fnza_detalle_mensualidad fdm ON fdm.folio_mens = fm.folio_mens "
                          "WHERE fm.agno = ? AND fdm.agno = ? AND EXISTS (SELECT 1 FROM matriculas m "
                          "WHERE m.ci_alu = fdm.run_alu AND m.anno_mat = ? AND m.ind_cup = 1) ");
}

namespace {

// The row every store and every folio change of bills takes first: two workstations deciding from
// the same rows then decide one after the other, and on a cluster their decisions meet at commit.
// One row for every campus of the database: a physical folio is used once whatever the campus, so
// two campuses' stores decide from the same rows too.
QString bloqueoLetras()
{
    return QStringLiteral("letras");
}

// The guardian's coupon-book details a store reads again under their locks: the months the bills
// ask for and every month row above 2, where the plan's monthly total comes from. Empty, with no
// values added, for bills drawn from no plan.
QString detallesReleidos(const std::vector<const LetraNueva*>& letras, platform::Params& valores)
{
    QSet<int> meses;
    for (const LetraNueva* l : letras)
        for (const int mes : l->mesesPlan)
            meses.insert(mes);
    if (meses.isEmpty())
        return {};
    const LetraNueva& l = *letras.front();
    valores << l.agno << l.agno << l.agno << l.runApo;
    QList<int> orden(meses.begin(), meses.end());
    std::sort(orden.begin(), orden.end());
    for (const int mes : orden)
        valores << mes;
    return DetallesPlanLetras() +
           QStringLiteral("AND fm.run_apo = ? AND (fm.mes > 2 OR (fdm.concepto <> 'ct00' AND fdm.mes IN (%1))) ")
               .arg(platform::marcasSql(orden.size()));
}

// What each detail read again gives: "month row's month:detail's month:enrolment fee (1/0):net:credit".
const QString kDetalleReleido = QStringLiteral(
    "CONCAT(fm.mes, ':', fdm.mes, ':', fdm.concepto = 'ct00', ':', fdm.monto_tot_cuota, ':', fdm.monto_abono)");

// The part of a store's re-check that reads the plan's details again (detallesReleidos), in their
// key's order: kind 8, one row per detail. Nothing for bills drawn from no plan.
QString releePlan(const std::vector<const LetraNueva*>& letras, platform::Params& valores)
{
    const QString detalles = detallesReleidos(letras, valores);
    if (detalles.isEmpty())
        return {};
    return QStringLiteral(" UNION ALL (SELECT 8, ") + kDetalleReleido + u' ' + detalles +
           QStringLiteral("ORDER BY fdm.folio_dtll LOCK IN SHARE MODE)");
}

// The same details as one value of a single-row read, joined by commas in no order
// (planComoSePropuso only sums them); NULL for bills drawn from no plan, or a plan with no such
// details left.
QString releePlanEnUnValor(const std::vector<const LetraNueva*>& letras, platform::Params& valores)
{
    const QString detalles = detallesReleidos(letras, valores);
    if (detalles.isEmpty())
        return QStringLiteral("NULL");
    return QStringLiteral("(SELECT GROUP_CONCAT(") + kDetalleReleido + QStringLiteral(") ") + detalles +
           QStringLiteral("LOCK IN SHARE MODE)");
}

// The bill against the plan as read now (kind 8's values): refused when a month it asks for was
// paid (or a payment undone), or priced again, or the monthly total its amount came from moved.
std::optional<ResultadoGuardaLetra> planComoSePropuso(const LetraNueva& l, const QStringList& filas,
                                                      LetraGuardada* ahora = nullptr)
{
    if (l.mesesPlan.empty())
        return std::nullopt;
    qint64 abonado = 0, neto = 0;
    std::map<int, qint64> porMes;  // the month rows above 2, each with its details' net
    for (const QString& fila : filas) {
        const QStringList c = fila.split(QLatin1Char(':'));
        if (c.size() != 5)
            continue;
        const int mesFila = c[0].toInt(), mes = c[1].toInt();
        if (mesFila > 2)
            porMes[mesFila] += c[3].toLongLong();
        if (c[2] == QLatin1String("0") && std::find(l.mesesPlan.begin(), l.mesesPlan.end(), mes) != l.mesesPlan.end()) {
            neto += c[3].toLongLong();
            abonado += c[4].toLongLong();
        }
    }
    if (abonado != l.abonadoPlan)
        return ResultadoGuardaLetra::PagadoEntreTanto;
    const qint64 mensual = porMes.empty() ? 0 : porMes.begin()->second;
    if (neto == l.netoMesesPlan && mensual == l.totalMensualPlan)
        return std::nullopt;
    if (ahora) {
        ahora->totalMensualAhora = mensual;
        ahora->netoMesesAhora = neto;
    }
    return ResultadoGuardaLetra::PlanCambiado;
}

// What keeps a new bill from being stored, in one statement: the bill's student standing, for the
// year, under other guardians only (a change of guardian since the bill was proposed moved the
// student, and the fee plan the bill was drawn from, away, and annulled the former guardian's
// bills), then a live bill of the guardian's year and due date (of any campus, whoever accepted it),
// then a stored bill holding the physical folio. The guardianship is read first, the order a change of guardian locks its rows
// in (it holds them until it commits). Read under the campus's lock, these reads see what the last
// holder committed, whatever the transaction read before. Each part reaches its rows by the keys it
// is given, so its plan does not depend on them: the read is kept prepared for the session, and a
// print run of thousands of bills, which sends it for every one, has the server parse it once.
std::optional<ResultadoGuardaLetra> impideGuardar(const LetraNueva& l, LetraGuardada& ahora, Connection& cn)
{
    platform::Params valores{l.runApo, l.runAlu, l.agno, l.runApo, l.agno, l.fechaLetra, l.folioFisico};
    const QString plan = releePlan({&l}, valores);
    const platform::RecordSet rs = cn.query(
        QStringLiteral("(SELECT IF(rut_apo = ?, 0, 3) AS impide, '' AS valor FROM apo_x_alu WHERE ci_alu = ? AND agno = ? "
                       "LOCK IN SHARE MODE) UNION ALL "
                       "(SELECT 1, '' FROM fnza_letra_cab WHERE run_apo = ? AND agno = ? AND fecha_letra = ? "
                       "AND estado_letra <> 'A' LIMIT 1 LOCK IN SHARE MODE) UNION ALL "
                       "(SELECT 2, '' FROM fnza_letra_cab WHERE folio_fisico = ? LIMIT 1 LOCK IN SHARE MODE)") +
            plan + QStringLiteral(" ORDER BY 1"),
        valores, Connection::Keeping::Always);
    // 0: still the guardian's; 3 alone: another guardian's only.
    bool delApoderado = false;
    bool deOtro = false;
    std::optional<ResultadoGuardaLetra> impide;
    QStringList abonos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        switch (rs.at(i, 0).toInt()) {
        case 0:
            delApoderado = true;
            break;
        case 1:
            impide = impide.value_or(ResultadoGuardaLetra::YaVigente);
            break;
        case 2:
            impide = impide.value_or(ResultadoGuardaLetra::FolioOcupado);
            break;
        case 8:
            abonos << rs.at(i, 1).toString();
            break;
        default:
            deOtro = true;
        }
    }
    if (deOtro && !delApoderado)
        return ResultadoGuardaLetra::OtroApoderado;
    if (!impide)
        return planComoSePropuso(l, abonos, &ahora);
    return impide;
}

bool folioEnUso(qint64 desde, qint64 hasta, bool bloqueando, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico BETWEEN ? AND ? LIMIT 1") +
                         (bloqueando ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                     {desde, hasta})
                .isEmpty();
}

// `monto_letra` holds a 32-bit amount; a larger one is refused, never stored wrapped.
void exigeMontoEnRango(qint64 monto)
{
    if (monto < 0 || monto > std::numeric_limits<qint32>::max())
        throw DbError(QStringLiteral("22003"), 1264,
                      QStringLiteral("El monto de la letra (%1 pesos) no cabe en la tabla de letras.").arg(monto));
}

// The bill's texts come from the guardian's, the student's and the campus's records, some of them
// wider than the bill's columns: one that does not fit is refused by name (a RUT cut would name
// another person), never cut nor left to the server's refusal.
void exigeTextosEnColumnas(const LetraNueva& l)
{
    const struct {
        const QString& valor;
        int ancho;
        const char* campo;
    } textos[] = {{l.colegio, 15, "el colegio"},
                  {l.rutAceptante, 10, "el RUT del aceptante"},
                  {l.runAlu, 10, "el RUN del alumno"},
                  {l.runApo, 15, "el RUT del apoderado"}};
    for (const auto& t : textos)
        if (t.valor.size() > t.ancho)
            throw DbError(QStringLiteral("22001"), 1406,
                          QStringLiteral("En la letra folio %1, %2 «%3» tiene %4 caracteres y la tabla de letras guarda %5: "
                                         "la letra no se guardó.")
                              .arg(l.folioFisico)
                              .arg(QLatin1String(t.campo), t.valor)
                              .arg(t.valor.size())
                              .arg(t.ancho));
}

void bitacora(const FilaBitacoraFinanzas& f, Connection& cn)
{
    BitacoraFinanzas(f.ciAlu, f.runApo, f.accion, f.accionDetalle, f.folioInicial, f.folioFinal, cn);
}

constexpr int kTablaNoExiste = 1146;

}  // namespace

namespace {

// The audit row of a bill's store: its folios are the bill's physical folio when left 0.
FilaBitacoraFinanzas auditoriaDe(const LetraNueva& letra, const FilaBitacoraFinanzas& auditoria)
{
    FilaBitacoraFinanzas fila = auditoria;
    if (fila.folioInicial == 0)
        fila.folioInicial = letra.folioFisico;
    if (fila.folioFinal == 0)
        fila.folioFinal = letra.folioFisico;
    return fila;
}

const QString kInsertaLetra = QStringLiteral(
    "INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, run_alu, "
    "run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring)");

platform::Params valoresLetra(const LetraNueva& l)
{
    return {l.folioFisico, l.agno, l.colegio, l.rutAceptante, l.fechaLetra, l.monto, l.runAlu, l.runApo, l.periodoIni,
            l.periodoFin, l.fechaEmision, QStringLiteral("V"), QStringLiteral("N")};
}

// What keeps one guardian's bills of a mass run from being stored, read in one statement under the
// campus's lock: for the guardian, the student standing under other guardians only, the student's
// enrolments of the year (active, withdrawn, renounced), a renunciation saved on the year before's
// enrolment (where the reservations window saves one for the next year) and the acceptor's row when
// he is not the guardian; for each bill, a live bill of the guardian's due date (any campus, any
// acceptor) and a stored bill on its folio.
struct ImpedimentosApoderado {
    std::optional<ResultadoGuardaLetra> delApoderado;
    QSet<QDate> vigentes;
    QSet<qint64> foliosUsados;
    QStringList abonos;  // the plan's details as read now (releePlan's kind 8), one per detail
};

ImpedimentosApoderado impedimentosApoderado(const std::vector<LetraNueva>& letras, Connection& cn)
{
    const LetraNueva& l = letras.front();
    const bool otroAceptante = l.rutAceptante != l.runApo;
    platform::Params valores{l.runApo, l.runAlu, l.agno, l.runApo, l.agno};
    for (const LetraNueva& b : letras)
        valores << b.fechaLetra;
    for (const LetraNueva& b : letras)
        valores << b.folioFisico;
    valores << l.runAlu << l.agno << l.runAlu << l.agno - 1 << l.runAlu << QString::number(l.agno);
    if (otroAceptante)
        valores << l.rutAceptante;
    std::vector<const LetraNueva*> todas;
    for (const LetraNueva& b : letras)
        todas.push_back(&b);
    const QString plan = releePlanEnUnValor(todas, valores);
    // One row of one value a part, not a union of the parts' rows: the server then neither
    // gathers the rows in a table of their own nor sorts them, and each part still reads and
    // locks its rows as it did, in the same order. A part that finds nothing gives NULL.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT (SELECT GROUP_CONCAT(IF(rut_apo = ?, 0, 3)) FROM apo_x_alu WHERE ci_alu = ? AND agno = ? "
                       "LOCK IN SHARE MODE), "
                       "(SELECT GROUP_CONCAT(fecha_letra) FROM fnza_letra_cab WHERE run_apo = ? AND agno = ? "
                       "AND fecha_letra IN (%1) AND estado_letra <> 'A' LOCK IN SHARE MODE), "
                       "(SELECT GROUP_CONCAT(folio_fisico) FROM fnza_letra_cab WHERE folio_fisico IN (%2) "
                       "LOCK IN SHARE MODE), "
                       "(SELECT MAX(CONCAT(UPPER(activo_alu) = 'SI', COALESCE(fec_retiro, '1111-11-11') = '1111-11-11', "
                       "COALESCE(reserva, 0) <> 2)) FROM matriculas WHERE ci_alu = ? AND anno_mat = ? LOCK IN SHARE MODE), "
                       "EXISTS (SELECT 1 FROM matriculas WHERE ci_alu = ? AND anno_mat = ? AND reserva = 2 "
                       "LOCK IN SHARE MODE), EXISTS (SELECT 1 FROM postulaciones WHERE ci_alu = ? "
                       "AND anno_pos_alu = ? AND UPPER(viii_sit_fin_alu) = 'A' LOCK IN SHARE MODE), %3, %4")
            .arg(platform::marcasSql(qsizetype(letras.size())), platform::marcasSql(qsizetype(letras.size())),
                 otroAceptante ? QStringLiteral("EXISTS (SELECT 1 FROM fnza_rut_letra WHERE rut_letra = ? "
                                                "LOCK IN SHARE MODE)")
                               : QStringLiteral("1"),
                 plan),
        valores, Connection::Keeping::Always);
    ImpedimentosApoderado r;
    const auto partes = [&rs](int columna) {
        const QString valor = rs.field(columna).toString();
        return valor.isEmpty() ? QStringList() : valor.split(QLatin1Char(','));
    };
    bool delApoderado = false, deOtro = false;
    for (const QString& tipo : partes(0))
        (tipo == QLatin1String("0") ? delApoderado : deOtro) = true;
    for (const QString& fecha : partes(1))
        r.vigentes.insert(QDate::fromString(fecha, Qt::ISODate));
    for (const QString& folio : partes(2))
        r.foliosUsados.insert(folio.toLongLong());
    // The enrolment that qualifies best: active, not withdrawn, not renounced ("111").
    QString matricula = rs.field(3).toString();
    const bool renunciaAnterior = rs.field(4).toInt() != 0;
    const bool aceptado = rs.field(5).toInt() != 0;  // a new student: accepted for the year, not enrolled yet
    const bool conAceptante = rs.field(6).toInt() != 0;
    r.abonos = partes(7);
    // An applicant accepted for the year and not enrolled yet is what the search for new students
    // chose: he stands as an enrolment active, not withdrawn and not renounced.
    if (matricula.isEmpty() && aceptado)
        matricula = QStringLiteral("111");
    if (deOtro && !delApoderado)
        r.delApoderado = ResultadoGuardaLetra::OtroApoderado;
    else if (matricula.isEmpty())
        r.delApoderado = ResultadoGuardaLetra::SinMatricula;
    else if (matricula.at(1) == u'0')
        r.delApoderado = ResultadoGuardaLetra::Retirado;
    else if (matricula.at(0) == u'0')
        r.delApoderado = ResultadoGuardaLetra::SinMatricula;
    else if (matricula.at(2) == u'0' || renunciaAnterior)
        r.delApoderado = ResultadoGuardaLetra::Renuncio;
    else if (!conAceptante)
        r.delApoderado = ResultadoGuardaLetra::SinAceptante;
    return r;
}

// One run of the guardian's transaction; nothing when another node stored one of the bills at
// the same moment (the unique key refused it): the caller runs it again and reads that bill.
std::optional<std::vector<LetraGuardada>> guardaApoderado(const std::vector<LetraNueva>& letras,
                                                          const std::vector<FilaBitacoraFinanzas>& auditorias,
                                                          Connection& cn)
{
    return platform::retryTransaction(cn, [&]() -> std::optional<std::vector<LetraGuardada>> {
        std::vector<LetraGuardada> r(letras.size());
        Transaction tx(cn);
        TomaBloqueoEnTransaccion(bloqueoLetras(), cn);
        const ImpedimentosApoderado impide = impedimentosApoderado(letras, cn);
        std::vector<size_t> aGuardar;
        QSet<QDate> fechas;
        QSet<qint64> folios;
        for (size_t i = 0; i < letras.size(); ++i) {
            const LetraNueva& l = letras[i];
            if (impide.delApoderado)
                r[i].resultado = *impide.delApoderado;
            else if (impide.vigentes.contains(l.fechaLetra) || fechas.contains(l.fechaLetra))
                r[i].resultado = ResultadoGuardaLetra::YaVigente;
            else if (impide.foliosUsados.contains(l.folioFisico) || folios.contains(l.folioFisico))
                r[i].resultado = ResultadoGuardaLetra::FolioOcupado;
            else if (const std::optional<ResultadoGuardaLetra> plan = planComoSePropuso(l, impide.abonos, &r[i]))
                r[i].resultado = *plan;
            else {
                aGuardar.push_back(i);
                fechas.insert(l.fechaLetra);
                folios.insert(l.folioFisico);
            }
        }
        if (aGuardar.empty())
            return r;
        std::vector<FilaBitacoraFinanzas> filas;
        try {
            platform::BatchInsert inserta(cn, kInsertaLetra, QStringLiteral("RETURNING folio_interno"),
                                          platform::BatchInsert::OwnTransaction::ForSeveralStatements);
            for (size_t i : aGuardar) {
                inserta.add(valoresLetra(letras[i]));
                filas.push_back(auditoriaDe(letras[i], auditorias[i]));
            }
            inserta.finish();
            for (size_t k = 0; k < aGuardar.size(); ++k)
                r[aGuardar[k]].folioInterno = inserta.returned().at(k).at(0).toLongLong();
        } catch (const DbError& e) {
            if (!e.isDuplicateKey())
                throw;
            return std::nullopt;
        }
        BitacorasFinanzas(filas, cn);
        tx.commit();
        return r;
    });
}

}  // namespace

std::vector<LetraGuardada> GuardaLetrasApoderado(const std::vector<LetraNueva>& letras,
                                                 const std::vector<FilaBitacoraFinanzas>& auditorias, Connection& cn)
{
    if (letras.empty())
        return {};
    if (auditorias.size() != letras.size())
        throw DbError(QStringLiteral("07002"), 0, QStringLiteral("Cada letra se guarda con su fila de auditoría."));
    for (const LetraNueva& l : letras) {
        exigeMontoEnRango(l.monto);
        exigeTextosEnColumnas(l);
    }
    // A second refusal by the unique key is no longer another node's moment: it is raised.
    if (std::optional<std::vector<LetraGuardada>> r = guardaApoderado(letras, auditorias, cn))
        return *r;
    if (std::optional<std::vector<LetraGuardada>> r = guardaApoderado(letras, auditorias, cn))
        return *r;
    throw DbError(QStringLiteral("23000"), 1062,
                  QStringLiteral("Las letras del apoderado %1 chocan con otra letra guardada al mismo tiempo.")
                      .arg(letras.front().runApo));
}

LetraGuardada GuardaLetra(const LetraNueva& letra, const FilaBitacoraFinanzas& auditoria, Connection& cn)
{
    if (letra.masiva)
        return GuardaLetrasApoderado({letra}, {auditoria}, cn).front();
    exigeMontoEnRango(letra.monto);
    exigeTextosEnColumnas(letra);
    const FilaBitacoraFinanzas fila = auditoriaDe(letra, auditoria);
    return platform::retryTransaction(cn, [&] {
        LetraGuardada r;
        Transaction tx(cn);
        TomaBloqueoEnTransaccion(bloqueoLetras(), cn);
        if (const std::optional<ResultadoGuardaLetra> impide = impideGuardar(letra, r, cn)) {
            r.resultado = *impide;
            return r;
        }
        try {
            r.folioInterno = cn.scalar(kInsertaLetra + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                                                      "RETURNING folio_interno"),
                                       valoresLetra(letra))
                                 .toLongLong();
        } catch (const DbError& e) {
            // Another node of a cluster stored the same bill at the same moment: its row is the
            // live one.
            if (!e.isDuplicateKey())
                throw;
            r.resultado = ResultadoGuardaLetra::YaVigente;
            return r;
        }
        bitacora(fila, cn);
        tx.commit();
        return r;
    });
}

namespace {

// The annulment of one live bill with its audit row; with `folioFisico`, only while it is still on
// that form.
LetraAnulada anulaLetra(qint64 folioInterno, std::optional<qint64> folioFisico, const FilaBitacoraFinanzas& auditoria,
                        Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        LetraAnulada r;
        const QString sql = QStringLiteral("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_interno = ? "
                                           "AND estado_letra <> 'A'");
        const qint64 cambiadas = folioFisico ? cn.execute(sql + QStringLiteral(" AND folio_fisico = ?"),
                                                          {folioInterno, *folioFisico})
                                             : cn.execute(sql, {folioInterno});
        if (cambiadas == 0) {
            r.resultado = ResultadoAnulaLetra::NoVigente;
            if (!folioFisico)
                return r;
            // Nothing written: what the bill is now says why.
            const platform::RecordSet ahora = cn.query(
                QStringLiteral("SELECT folio_fisico FROM fnza_letra_cab WHERE folio_interno = ? AND estado_letra <> 'A'"),
                {folioInterno});
            if (!ahora.isEmpty()) {
                r.resultado = ResultadoAnulaLetra::OtroFolio;
                r.folioActual = ahora.field(0).toLongLong();
            }
            return r;
        }
        bitacora(auditoria, cn);
        tx.commit();
        return r;
    });
}

}  // namespace

bool AnulaLetra(qint64 folioInterno, const FilaBitacoraFinanzas& auditoria, Connection& cn)
{
    return anulaLetra(folioInterno, std::nullopt, auditoria, cn).resultado == ResultadoAnulaLetra::Anulada;
}

LetraAnulada AnulaLetraDeFolio(qint64 folioInterno, qint64 folioFisico, const FilaBitacoraFinanzas& auditoria,
                               Connection& cn)
{
    return anulaLetra(folioInterno, folioFisico, auditoria, cn);
}

ResultadoCambioFolio CambiaFolioFisico(qint64 folioInterno, qint64 nuevoFolio, Connection& cn)
{
    const QString leeLetra = QStringLiteral("SELECT colegio, folio_fisico, run_alu, rut_aceptante FROM fnza_letra_cab "
                                            "WHERE folio_interno = ? AND estado_letra <> 'A'");
    // A bill gone or already on that form needs no lock: nothing is written.
    const platform::RecordSet antes = cn.query(leeLetra, {folioInterno});
    if (antes.isEmpty())
        return ResultadoCambioFolio::NoVigente;
    if (antes.field(1).toLongLong() == nuevoFolio)
        return ResultadoCambioFolio::MismoFolio;
    return platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        TomaBloqueoEnTransaccion(bloqueoLetras(), cn);
        const platform::RecordSet letra = cn.query(leeLetra + QStringLiteral(" FOR UPDATE"), {folioInterno});
        if (letra.isEmpty())
            return ResultadoCambioFolio::NoVigente;
        const qint64 viejo = letra.field(1).toLongLong();
        if (viejo == nuevoFolio)
            return ResultadoCambioFolio::MismoFolio;
        if (folioEnUso(nuevoFolio, nuevoFolio, true, cn))
            return ResultadoCambioFolio::FolioOcupado;
        cn.execute(QStringLiteral("UPDATE fnza_letra_cab SET folio_fisico = ? WHERE folio_interno = ?"),
                   {nuevoFolio, folioInterno});
        BitacoraFinanzas(letra.field(2).toString(), letra.field(3).toString(), QStringLiteral("Generación de letra"),
                         QStringLiteral("Se ha cambiado el folio físico de la letra %1 a %2").arg(viejo).arg(nuevoFolio),
                         viejo, nuevoFolio, cn);
        tx.commit();
        return ResultadoCambioFolio::Cambiado;
    });
}

qint64 AnulaLetrasApoderado(const QString& runApo, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE run_apo = ? AND agno = ? "
                                     "AND estado_letra <> 'A'"),
                      {runApo, agno});
}

std::vector<LetraDeApoderado> BloqueaLetrasApoderado(const QString& runApo, int agno, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT folio_interno, folio_fisico, COALESCE(run_alu, '') FROM fnza_letra_cab "
                                "WHERE run_apo = ? AND agno = ? AND estado_letra <> 'A' ORDER BY folio_interno FOR UPDATE"),
                 {runApo, agno});
    std::vector<LetraDeApoderado> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toLongLong(), rs.at(i, 2).toString().trimmed()});
    return r;
}

qint64 AnulaLetras(const std::vector<qint64>& foliosInternos, Connection& cn)
{
    if (foliosInternos.empty())
        return 0;
    platform::Params p;
    for (qint64 f : foliosInternos)
        p << f;
    return cn.execute(QStringLiteral("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE estado_letra <> 'A' "
                                     "AND folio_interno IN (%1)")
                          .arg(platform::marcasSql(qsizetype(foliosInternos.size()))),
                      p);
}

bool ExisteFolioFisicoEnRango(qint64 desde, qint64 hasta, Connection& cn)
{
    return folioEnUso(desde, hasta, false, cn);
}

namespace {

// Accepted by the guardian when the acceptor is the bill's guardian: name, address and commune from
// `apoderados`; otherwise from `fnza_rut_letra`, the guardian's name still from `apoderados`. The
// student's name comes from the bill's own student, linked to the guardian or not: a live bill must
// always be found, or a second one would be proposed beside it.
const QString kLetrasVigentes = QStringLiteral(
    "SELECT f.folio_fisico, f.folio_interno, f.colegio, f.agno, f.rut_aceptante, "
    "IF(f.run_apo = f.rut_aceptante, CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), "
    "CONCAT_WS(' ', r.nombre_apo_letra, r.ape1_apo_letra, r.ape2_apo_letra)), "
    "IF(f.run_apo = f.rut_aceptante, a.dir_apo, r.dir_apo_letra), g.comuna, g.provincia, f.fecha_letra, "
    "f.periodo_ini, f.periodo_fin, f.monto_letra, f.run_alu, "
    "CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), f.run_apo, "
    "CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), f.fecha_emision "
    "FROM fnza_letra_cab f "
    "LEFT JOIN apoderados a ON a.rut_apo = f.run_apo "
    "LEFT JOIN fnza_rut_letra r ON f.run_apo <> f.rut_aceptante AND r.rut_letra = f.rut_aceptante "
    "LEFT JOIN codigos__geograficos g "
    "ON g.cod_geo = IF(f.run_apo = f.rut_aceptante, a.comuna_apo, r.comuna_apo_letra) "
    "LEFT JOIN postulantes p ON p.ci_alu = f.run_alu "
    "WHERE f.agno = ? AND f.estado_letra <> 'A' AND ");

LetraVigente letraVigente(const platform::RecordSet& rs, qsizetype fila)
{
    LetraVigente v;
    v.folioFisico = rs.at(fila, 0).toLongLong();
    v.folioInterno = rs.at(fila, 1).toLongLong();
    v.colegio = rs.at(fila, 2).toString();
    v.agno = rs.at(fila, 3).toInt();
    v.rutAceptante = rs.at(fila, 4).toString();
    v.nombreAceptante = rs.at(fila, 5).toString();
    v.domicilio = rs.at(fila, 6).toString();
    v.comuna = rs.at(fila, 7).toString();
    v.provincia = rs.at(fila, 8).toString();
    v.fechaLetra = rs.at(fila, 9).toDate();
    v.periodoIni = rs.at(fila, 10).toInt();
    v.periodoFin = rs.at(fila, 11).toInt();
    v.monto = rs.at(fila, 12).toLongLong();
    v.runAlu = rs.at(fila, 13).toString();
    v.nombreAlumno = rs.at(fila, 14).toString();
    v.runApo = rs.at(fila, 15).toString();
    v.nombreApoderado = rs.at(fila, 16).toString();
    v.fechaEmision = rs.at(fila, 17).toDate();
    return v;
}

// Guardians asked for at once in one statement, at most this many (each a bound marker).
constexpr qsizetype kApoderadosPorLectura = 1000;

}  // namespace

std::optional<LetraVigente> LetraVigenteDe(const QString& runApo, int agno, const QDate& fechaLetra, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(kLetrasVigentes + QStringLiteral("f.run_apo = ? AND f.fecha_letra = ? ORDER BY f.folio_interno LIMIT 1"),
                 {agno, runApo, fechaLetra});
    if (rs.isEmpty())
        return std::nullopt;
    return letraVigente(rs, 0);
}

std::vector<LetraVigente> LetrasVigentesDe(int agno, const QStringList& rutsApoderado, Connection& cn)
{
    std::vector<LetraVigente> letras;
    platform::porTandas(rutsApoderado, kApoderadosPorLectura, [&](std::span<const QString> parte) {
        platform::Params valores{agno};
        for (const QString& rut : parte)
            valores << rut;
        const platform::RecordSet rs = cn.query(
            kLetrasVigentes +
                QStringLiteral("f.run_apo IN (%1) ORDER BY f.folio_interno").arg(platform::marcasSql(parte.size())),
            valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            letras.push_back(letraVigente(rs, i));
    });
    return letras;
}

void GuardaAceptante(const Aceptante& aceptante, const QString& runApo, Connection& cn)
{
    platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        cn.execute(QStringLiteral("INSERT INTO fnza_rut_letra (rut_letra, nombre_apo_letra, ape1_apo_letra, ape2_apo_letra, "
                                  "dir_apo_letra, comuna_apo_letra) VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
                                  "nombre_apo_letra = VALUES(nombre_apo_letra), ape1_apo_letra = VALUES(ape1_apo_letra), "
                                  "ape2_apo_letra = VALUES(ape2_apo_letra), dir_apo_letra = VALUES(dir_apo_letra), "
                                  "comuna_apo_letra = VALUES(comuna_apo_letra)"),
                   {aceptante.rut, aceptante.nombres, aceptante.ape1, aceptante.ape2, aceptante.direccion,
                    aceptante.codGeo});
        try {
            cn.execute(QStringLiteral("UPDATE matriculas_aux SET rut_aceptante = ? WHERE rut_apo = ?"),
                       {aceptante.rut, runApo});
        } catch (const DbError& e) {
            // The work table lives on the connection that filled it; without one there is nothing
            // of the guardian's to point at the acceptor.
            if (e.nativeCode() != kTablaNoExiste)
                throw;
        }
        tx.commit();
    });
}

std::optional<Aceptante> BuscaAceptante(const QString& rut, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT r.rut_letra, r.nombre_apo_letra, r.ape1_apo_letra, r.ape2_apo_letra, "
                                "r.dir_apo_letra, r.comuna_apo_letra, g.comuna, g.provincia FROM fnza_rut_letra r "
                                "LEFT JOIN codigos__geograficos g ON g.cod_geo = r.comuna_apo_letra WHERE r.rut_letra = ?"),
                 {rut.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    Aceptante a;
    a.rut = rs.field(0).toString();
    a.nombres = rs.field(1).toString();
    a.ape1 = rs.field(2).toString();
    a.ape2 = rs.field(3).toString();
    a.direccion = rs.field(4).toString();
    a.codGeo = rs.field(5).toString();
    a.comuna = rs.field(6).toString();
    a.provincia = rs.field(7).toString();
    return a;
}

}  // namespace kalmeo::data
