#include "data/letras.h"

#include "data/bloqueos.h"
#include "platform/retry.h"

#include <limits>
#include <optional>

namespace kalmeo::data {

using platform::Connection;
using platform::DbError;
using platform::Transaction;

namespace {

// The row every store and every folio change of bills takes first: two workstations deciding from
// the same rows then decide one after the other, and on a cluster their decisions meet at commit.
// One row for every campus of the database: a physical folio is used once whatever the campus, so
// two campuses' stores decide from the same rows too.
QString bloqueoLetras()
{
    return QStringLiteral("letras");
}

// What keeps a new bill from being stored, in one statement: the bill's student standing, for the
// year, under other guardians only (a change of guardian since the bill was proposed moved the
// student, and the fee plan the bill was drawn from, away, and annulled the former guardian's
// bills), then a live bill of the campus, year, acceptor and due date, then a stored bill holding
// the physical folio. The guardianship is read first, the order a change of guardian locks its rows
// in (it holds them until it commits). Read under the campus's lock, these reads see what the last
// holder committed, whatever the transaction read before.
std::optional<ResultadoGuardaLetra> impideGuardar(const LetraNueva& l, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("(SELECT IF(rut_apo = ?, 0, 3) AS impide FROM apo_x_alu WHERE ci_alu = ? AND agno = ? "
                       "LOCK IN SHARE MODE) UNION ALL "
                       "(SELECT 1 FROM fnza_letra_cab WHERE colegio = ? AND agno = ? AND rut_aceptante = ? "
                       "AND fecha_letra = ? AND estado_letra <> 'A' LIMIT 1 LOCK IN SHARE MODE) UNION ALL "
                       "(SELECT 2 FROM fnza_letra_cab WHERE folio_fisico = ? LIMIT 1 LOCK IN SHARE MODE) ORDER BY 1"),
        {l.runApo, l.runAlu, l.agno, l.colegio, l.agno, l.rutAceptante, l.fechaLetra, l.folioFisico});
    // 0: still the guardian's; 3 alone: another guardian's only.
    bool delApoderado = false;
    bool deOtro = false;
    std::optional<ResultadoGuardaLetra> impide;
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
        default:
            deOtro = true;
        }
    }
    if (deOtro && !delApoderado)
        return ResultadoGuardaLetra::OtroApoderado;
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

LetraGuardada GuardaLetra(const LetraNueva& letra, const FilaBitacoraFinanzas& auditoria, Connection& cn)
{
    exigeMontoEnRango(letra.monto);
    exigeTextosEnColumnas(letra);
    FilaBitacoraFinanzas fila = auditoria;
    if (fila.folioInicial == 0)
        fila.folioInicial = letra.folioFisico;
    if (fila.folioFinal == 0)
        fila.folioFinal = letra.folioFisico;
    return platform::retryTransaction(cn, [&] {
        LetraGuardada r;
        Transaction tx(cn);
        TomaBloqueoEnTransaccion(bloqueoLetras(), cn);
        if (const std::optional<ResultadoGuardaLetra> impide = impideGuardar(letra, cn)) {
            r.resultado = *impide;
            return r;
        }
        try {
            r.folioInterno =
                cn.scalar(QStringLiteral("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, "
                                         "fecha_letra, monto_letra, run_alu, run_apo, periodo_ini, periodo_fin, "
                                         "fecha_emision, estado_letra, factoring) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, 'V', 'N') RETURNING folio_interno"),
                          {letra.folioFisico, letra.agno, letra.colegio, letra.rutAceptante, letra.fechaLetra,
                           letra.monto, letra.runAlu, letra.runApo, letra.periodoIni, letra.periodoFin,
                           letra.fechaEmision})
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

bool ExisteFolioFisicoEnRango(qint64 desde, qint64 hasta, Connection& cn)
{
    return folioEnUso(desde, hasta, false, cn);
}

std::optional<LetraVigente> LetraVigenteDe(const QString& colegio, int agno, const QString& rutAceptante,
                                           const QDate& fechaLetra, Connection& cn)
{
    // Accepted by the guardian when the acceptor is the bill's guardian: name, address and commune
    // from `apoderados`; otherwise from `fnza_rut_letra`, the guardian's name still from `apoderados`.
    // The student's name comes from the bill's own student, linked to the guardian or not: a live
    // bill must always be found, or a second one would be proposed beside it.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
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
            "WHERE f.colegio = ? AND f.agno = ? AND f.rut_aceptante = ? AND f.fecha_letra = ? AND f.estado_letra <> 'A' "
            "ORDER BY f.folio_interno LIMIT 1"),
        {colegio, agno, rutAceptante, fechaLetra});
    if (rs.isEmpty())
        return std::nullopt;
    LetraVigente v;
    v.folioFisico = rs.field(0).toLongLong();
    v.folioInterno = rs.field(1).toLongLong();
    v.colegio = rs.field(2).toString();
    v.agno = rs.field(3).toInt();
    v.rutAceptante = rs.field(4).toString();
    v.nombreAceptante = rs.field(5).toString();
    v.domicilio = rs.field(6).toString();
    v.comuna = rs.field(7).toString();
    v.provincia = rs.field(8).toString();
    v.fechaLetra = rs.field(9).toDate();
    v.periodoIni = rs.field(10).toInt();
    v.periodoFin = rs.field(11).toInt();
    v.monto = rs.field(12).toLongLong();
    v.runAlu = rs.field(13).toString();
    v.nombreAlumno = rs.field(14).toString();
    v.runApo = rs.field(15).toString();
    v.nombreApoderado = rs.field(16).toString();
    v.fechaEmision = rs.field(17).toDate();
    return v;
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
