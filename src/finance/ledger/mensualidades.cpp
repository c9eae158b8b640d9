#include "finance/ledger/mensualidades.h"

#include "data/campus.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <limits>
#include <optional>

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using data::Derivacion;
using platform::Connection;
using platform::Transaction;

namespace {

const QString kModulo = QStringLiteral("Mod_funcionesFnzas.");

QString origen(const char* procedimiento)
{
    return kModulo + QLatin1String(procedimiento);
}

// A procedure that commits on its own runs again when it loses to another session
// (platform/retry.h); inside a caller's transaction it runs once, as part of it.
template <typename F>
auto conOrigenReintentado(const char* procedimiento, Connection& cn, F&& f) -> decltype(f())
{
    return platform::retryTransaction(cn, [&] { return conOrigen(origen(procedimiento), f); });
}

void avisoSinFolio(Avisos& avisos, Folio folio)
{
    avisos.agrega(QStringLiteral("Folio ") + QString::number(folio) + QStringLiteral(" no existe"));
}

Resultado<Folio> unFolio(const platform::RecordSet& rs)
{
    Resultado<Folio> r;
    if (rs.recordCount() == 1)
        r.valor = rs.field(0).toLongLong();
    else if (rs.recordCount() > 1)
        r.avisos.agrega(QStringLiteral("Folios erróneos"));
    return r;
}

// What the program told of a detail's derivation.
Resultado<bool> resultadoDetalle(Derivacion derivacion, Folio folioDtll)
{
    Resultado<bool> r;
    switch (derivacion) {
    case Derivacion::NoExiste:
        avisoSinFolio(r.avisos, folioDtll);
        return r;
    case Derivacion::SinCondicion:
        r.avisos.agrega(QString::number(numeroError(errores::kComparacionDetalle)) + QStringLiteral("\r\n") +
                        QStringLiteral("Error desconocido en comparación de montos") + QStringLiteral("\r\n") +
                        origen("actualiza_estado_dtll"));
        return r;
    case Derivacion::Escrita:
    case Derivacion::Congelada:
        break;
    }
    r.valor = true;
    return r;
}

void validaMes(int mes, int agno)
{
    if (!data::FechaVencimiento(mes, agno).isValid())
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
}

}  // namespace

Pesos en32Bits(Pesos monto)
{
    if (monto.valor() < std::numeric_limits<qint32>::min() || monto.valor() > std::numeric_limits<qint32>::max())
        throw ErrorFinanzas(kErrorDesbordamiento, QStringLiteral("Desbordamiento"));
    return monto;
}

std::optional<QString> EstadoMesConCargos(const QString& estado, Pesos total, Pesos abono)
{
    std::optional<QString> r = data::EstadoDerivado(estado, total, abono);
    if (!r && abono == Pesos())
        r = QString::fromLatin1(data::estados::kImpaga);
    return r;
}

// --- Month rows -----------------------------------------------------------------------------------

Resultado<Folio> num_folio_mens(const QString& runApo, const QString& colegio, int mes, int agno, Connection& cn)
{
    return unFolio(cn.query(QStringLiteral("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = ? "
                                           "AND colegio6 = ? AND mes = ? AND agno = ?"),
                            {runApo, data::CodigoCampus(colegio), mes, agno}));
}

Folio crear_folio_mens(const QString& runApo, const QString& colegio, int mes, int agno, Connection& cn)
{
    return conOrigen(origen("crear_folio_mens"), [&] {
        validaMes(mes, agno);
        return data::CreaMensualidad(runApo, colegio, mes, agno, cn);
    });
}

namespace {

// What a month row's derivation tells: false with its warning when the row is gone; amounts that
// match no state are an error.
bool derivado(Derivacion derivacion, Folio folioMens, Avisos& avisos)
{
    switch (derivacion) {
    case Derivacion::NoExiste:
        avisoSinFolio(avisos, folioMens);
        return false;
    case Derivacion::SinCondicion:
        throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                            QStringLiteral("Error desconocido en comparación de montos"),
                            origen("actualiza_estado_mens"));
    case Derivacion::Escrita:
    case Derivacion::Congelada:
        break;
    }
    return true;
}

}  // namespace

Resultado<bool> actualiza_estado_mens(Folio folioMens, Connection& cn)
{
    Resultado<bool> r;
    r.valor = derivado(data::DerivaEstadoMensualidad(folioMens, cn).derivacion, folioMens, r.avisos);
    return r;
}

Resultado<bool> fijar_mens(Folio folioMens, Pesos monto, const UF& montoDecimal, Connection& cn)
{
    return conOrigenReintentado("fijar_mens", cn, [&] {
        Transaction tx(cn);
        data::FijaMontoMensualidad(folioMens, en32Bits(monto), montoDecimal, cn);
        Resultado<bool> r = actualiza_estado_mens(folioMens, cn);
        tx.commit();
        return r;
    });
}

Resultado<bool> fijar_mens(const std::vector<MontoMes>& meses, Connection& cn)
{
    return conOrigenReintentado("fijar_mens", cn, [&] {
        Resultado<bool> r;
        r.valor = true;
        if (meses.empty())
            return r;
        // The rows' lock holds from their read to their write: a transaction of its own when the
        // caller has none. Inside the caller's, no savepoint: before the one write everything only
        // reads, and that write leaves nothing half done.
        std::optional<Transaction> tx;
        if (cn.transactionDepth() == 0)
            tx.emplace(cn);
        FilasLibro filas;
        for (const MontoMes& m : meses)
            filas.mensualidades.insert(m.folioMens);
        const LibroBloqueado libro = BloqueaLibro(filas, cn);
        std::vector<data::MontoMensualidadFijado> escritas;
        for (const MontoMes& m : meses) {
            const auto mes = libro.meses.find(m.folioMens);
            if (mes == libro.meses.end()) {
                avisoSinFolio(r.avisos, m.folioMens);
                r.valor = false;
                continue;
            }
            const Pesos monto = en32Bits(m.monto);
            // A frozen row takes its amounts and keeps its state and campus.
            const bool congelada = data::EstadoCongelado(mes->second.estado);
            const std::optional<QString> estado =
                congelada ? mes->second.estado : data::EstadoDerivado(mes->second.estado, monto, mes->second.abono);
            if (!estado)
                throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                    QStringLiteral("Error desconocido en comparación de montos"),
                                    origen("actualiza_estado_mens"));
            escritas.push_back({m.folioMens, monto, m.montoDecimal, *estado, congelada});
        }
        data::FijaMontosMensualidades(escritas, cn);
        if (tx)
            tx->commit();
        return r;
    });
}

Resultado<bool> abonar_mens(Folio folioMens, Pesos monto, const QDate& fechaPago, Connection& cn)
{
    return conOrigenReintentado("abonar_mens", cn, [&] {
        Transaction tx(cn);
        data::AbonaMensualidad(folioMens, en32Bits(monto), fechaPago, cn);
        Resultado<bool> r = actualiza_estado_mens(folioMens, cn);
        tx.commit();
        return r;
    });
}

// --- Fee details ----------------------------------------------------------------------------------

Resultado<Folio> num_folio_dtll(const QString& runAlu, const QString& concepto, const QString&, int mes, int agno,
                                Connection& cn)
{
    return unFolio(cn.query(QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? "
                                           "AND concepto = ? AND mes = ? AND agno = ?"),
                            {runAlu, concepto, mes, agno}));
}

Folio crear_folio_dtll(const QString& runAlu, const QString& runApo, const QString& concepto, const QString& colegio,
                       int mes, int agno, Connection& cn)
{
    return conOrigenReintentado("crear_folio_dtll", cn, [&] {
        validaMes(mes, agno);
        Transaction tx(cn);
        // The month row is created or found by its key, so a detail never lands under folio 0.
        const Folio folioMens = data::CreaMensualidad(runApo, colegio, mes, agno, cn);
        const Folio folio = data::CreaDetalle(runAlu, folioMens, colegio, concepto, mes, agno, cn);
        tx.commit();
        return folio;
    });
}

Resultado<bool> actualiza_estado_dtll(Folio folioDtll, Connection& cn)
{
    return resultadoDetalle(data::DerivaEstadoDetalle(folioDtll, cn).derivacion, folioDtll);
}

Folio num_mens_from_dtll(Folio folioDtll, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"), {folioDtll})
        .toLongLong();
}

Resultado<bool> fijar_montos_detalle(Connection& cn, Folio folioDtll, const MontosDetalle& m)
{
    return conOrigenReintentado("fijar_montos_detalle", cn, [&] {
        Transaction tx(cn);
        // The month row's details, then the row, before its total is taken again from them.
        const Folio folioMens = BloqueaMesDeDetalle(folioDtll, cn);
        if (folioMens == 0)
            throw ErrorFinanzas(numeroError(errores::kSinMensualidad),
                                QStringLiteral("Relación de Folios Detalle-Mensualidad No Existe.\r\n"
                                               "El folio del detalle dado no existe o no existe el folio de la "
                                               "mensualidad correspondiente al detalle."));

        Pesos neto = NetoDeMontos(m);
        Resultado<bool> r;
        if (neto < Pesos()) {
            r.avisos.lineasLog << QStringLiteral("Saldo Negativo. El folio interno nº") + QString::number(folioDtll) +
                                      QStringLiteral(" tiene excenciones que exceden el total de la cuota.");
            neto = Pesos();
        }
        data::FijaMontosDetalle(folioDtll, m, neto, cn);
        const Derivacion derivacion = data::DerivaEstadoDetalle(folioDtll, cn).derivacion;
        if (derivacion == Derivacion::SinCondicion) {
            tx.rollback();
            return resultadoDetalle(derivacion, folioDtll);
        }
        r.valor = true;

        // Every detail counts, frozen and 'erro' ones included; a locking read sees what other
        // workstations committed, whenever this transaction began.
        const platform::RecordSet suma = cn.query(
            QStringLiteral("SELECT COUNT(*), SUM(monto_tot_cuota), SUM(monto_tot_cuota_d) "
                           "FROM fnza_detalle_mensualidad WHERE folio_mens = ? LOCK IN SHARE MODE"),
            {folioMens});
        if (suma.field(0).toLongLong() == 0)
            throw ErrorFinanzas(numeroError(errores::kMesSinDetalles),
                                QStringLiteral("No se encontraron registros para este detalle"));
        r.avisos.agrega(fijar_mens(folioMens, Pesos::deCampo(suma.field(1)), UF::deCampo(suma.field(2)), cn).avisos);
        tx.commit();
        return r;
    });
}

std::vector<Resultado<bool>> FijaMontosDetallesBloqueados(const std::vector<std::pair<Folio, MontosDetalle>>& montos,
                                                          const LibroBloqueado& libro, Connection& cn)
{
    return conOrigen(origen("fijar_montos_detalle"), [&] {
        std::vector<Resultado<bool>> resultados;
        std::map<Folio, data::MontosFijados> escritos;
        for (const auto& [folio, m] : montos) {
            const auto detalle = libro.detalles.find(folio);
            if (detalle == libro.detalles.end() || !libro.meses.count(detalle->second.folioMens))
                throw ErrorFinanzas(numeroError(errores::kSinMensualidad),
                                    QStringLiteral("Relación de Folios Detalle-Mensualidad No Existe.\r\n"
                                                   "El folio del detalle dado no existe o no existe el folio de la "
                                                   "mensualidad correspondiente al detalle."));
            Pesos neto = NetoDeMontos(m);
            const DetalleBloqueado& d = detalle->second;
            const std::optional<QString> estado =
                data::EstadoDerivado(d.estado, std::max(Pesos(), neto), d.abono);
            if (!estado) {
                resultados.push_back(resultadoDetalle(Derivacion::SinCondicion, folio));
                continue;
            }
            Resultado<bool> r = resultadoDetalle(Derivacion::Escrita, folio);
            if (neto < Pesos()) {
                r.avisos.lineasLog << QStringLiteral("Saldo Negativo. El folio interno nº") + QString::number(folio) +
                                          QStringLiteral(" tiene excenciones que exceden el total de la cuota.");
                neto = Pesos();
            }
            escritos[folio] = data::MontosFijados{folio, m, neto, *estado};
            resultados.push_back(std::move(r));
        }
        if (escritos.empty())
            return resultados;
        std::vector<data::MontosFijados> detalles;
        std::set<Folio> meses;
        for (const auto& [folio, e] : escritos) {
            detalles.push_back(e);
            meses.insert(libro.mesDe(folio));
        }
        data::FijaMontosDetalles(detalles, cn);

        // Every detail of those month rows counts, frozen and 'erro' ones and other guardians'
        // included, read under its lock: what other workstations committed, whenever this began.
        platform::Params valores;
        for (Folio f : meses)
            valores << f;
        const platform::RecordSet sumas = cn.query(
            QStringLiteral("SELECT folio_mens, SUM(monto_tot_cuota), SUM(monto_tot_cuota_d) FROM fnza_detalle_mensualidad "
                           "WHERE folio_mens IN (%1) GROUP BY folio_mens FOR UPDATE")
                .arg(platform::marcasSql(valores.size())),
            valores);
        std::vector<data::MontoMensualidadFijado> filas;
        for (qsizetype i = 0; i < sumas.recordCount(); ++i) {
            const Folio folioMens = sumas.at(i, 0).toLongLong();
            const MesBloqueado& mes = libro.meses.at(folioMens);
            const Pesos monto = conOrigen(origen("fijar_mens"), [&] { return en32Bits(Pesos::deCampo(sumas.at(i, 1))); });
            const std::optional<QString> estado = data::EstadoDerivado(mes.estado, monto, mes.abono);
            if (!estado)
                throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                    QStringLiteral("Error desconocido en comparación de montos"),
                                    origen("actualiza_estado_mens"));
            filas.push_back({folioMens, monto, UF::deCampo(sumas.at(i, 2)), *estado, data::EstadoCongelado(mes.estado)});
        }
        data::FijaMontosMensualidades(filas, cn);
        return resultados;
    });
}

Pesos NetoDeMontos(const MontosDetalle& m)
{
    return en32Bits(en32Bits(m.total) - en32Bits(m.exencionHermano) - en32Bits(m.exencionBeca) -
                    en32Bits(m.exencionDescuento) - en32Bits(m.exencionConvenio) - en32Bits(m.exencionTipoPago));
}

Resultado<bool> abonar_detalle(Folio folioDtll, Pesos monto, const QDate& fechaPago, Connection& cn)
{
    return conOrigenReintentado("abonar_detalle", cn, [&] {
        en32Bits(monto);
        Transaction tx(cn);
        // The detail, then its month row (read under the detail's lock); the month row's state is
        // derived after the detail's, whose messages come first.
        const Folio folioMens = BloqueaLibro(FilasLibro::DeDetalles({folioDtll}), cn).mesDe(folioDtll);
        if (folioMens != 0)
            data::AbonaMensualidad(folioMens, monto, fechaPago, cn);
        data::AbonaDetalle(folioDtll, monto, fechaPago, cn);
        const Derivacion derivacion = data::DerivaEstadoDetalle(folioDtll, cn).derivacion;
        Resultado<bool> r = resultadoDetalle(derivacion, folioDtll);
        if (derivacion == Derivacion::SinCondicion) {
            // A reversal that takes the credit below 0 is refused whole.
            tx.rollback();
            return r;
        }
        if (folioMens == 0)
            avisoSinFolio(r.avisos, 0);
        else
            r.avisos.agrega(actualiza_estado_mens(folioMens, cn).avisos);
        tx.commit();
        return r;
    });
}

Resultado<bool> DecideAbonoBloqueado(Folio folioDtll, Pesos monto, const QDate& fechaPago, LibroBloqueado& libro)
{
    return conOrigen(origen("abonar_detalle"), [&] {
        en32Bits(monto);
        DetalleBloqueado& detalle = libro.detalles.at(folioDtll);
        // The states as DerivaEstado* would read them under the lock once the credit is written:
        // the detail's first, then its month row's.
        const std::optional<QString> estadoDetalle = data::EstadoDerivado(detalle.estado, detalle.neto, detalle.abono + monto);
        if (!estadoDetalle)
            return resultadoDetalle(Derivacion::SinCondicion, folioDtll);
        Resultado<bool> r = resultadoDetalle(Derivacion::Escrita, folioDtll);
        const Folio folioMens = detalle.folioMens;
        const auto mes = folioMens == 0 ? libro.meses.end() : libro.meses.find(folioMens);
        if (mes != libro.meses.end()) {
            const std::optional<QString> estadoMes =
                data::EstadoDerivado(mes->second.estado, mes->second.monto, mes->second.abono + monto);
            if (!estadoMes)
                throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                    QStringLiteral("Error desconocido en comparación de montos"),
                                    origen("actualiza_estado_mens"));
            mes->second.abono += monto;
            mes->second.estado = *estadoMes;
        }
        detalle.abono += monto;
        detalle.estado = *estadoDetalle;
        detalle.fechaPago = fechaPago;
        if (folioMens == 0 || mes == libro.meses.end())
            avisoSinFolio(r.avisos, folioMens);
        return r;
    });
}

Resultado<bool> AbonaDetalleBloqueado(Folio folioDtll, Pesos monto, const QDate& fechaPago, LibroBloqueado& libro,
                                      Connection& cn)
{
    const Resultado<bool> r = DecideAbonoBloqueado(folioDtll, monto, fechaPago, libro);
    if (!r.valor)
        return r;
    return conOrigen(origen("abonar_detalle"), [&] {
        // A frozen state is left as it is, and so is the month row's campus then.
        const DetalleBloqueado& detalle = libro.detalles.at(folioDtll);
        const auto mes = detalle.folioMens == 0 ? libro.meses.end() : libro.meses.find(detalle.folioMens);
        if (mes != libro.meses.end()) {
            if (data::EstadoCongelado(mes->second.estado))
                data::AbonaMensualidad(detalle.folioMens, monto, fechaPago, cn);
            else
                data::AbonaMensualidadConEstado(detalle.folioMens, monto, fechaPago, mes->second.estado, cn);
        }
        if (data::EstadoCongelado(detalle.estado))
            data::AbonaDetalle(folioDtll, monto, fechaPago, cn);
        else
            data::AbonaDetalleConEstado(folioDtll, monto, fechaPago, detalle.estado, cn);
        return r;
    });
}

void EscribeAbonosBloqueados(const std::map<Folio, Pesos>& abonos, const QDate& fechaPago, const LibroBloqueado& libro,
                             Connection& cn)
{
    // A state frozen before the credits is frozen after them: derivation never leaves one nor enters one.
    const auto abono = [](Folio folio, Pesos monto, const QString& estado) {
        return data::AbonoDeFila{folio, monto, data::EstadoCongelado(estado) ? std::nullopt : std::optional(estado)};
    };
    std::map<Folio, Pesos> porMes;
    std::vector<data::AbonoDeFila> detalles;
    for (const auto& [folioDtll, monto] : abonos) {
        const DetalleBloqueado& detalle = libro.detalles.at(folioDtll);
        detalles.push_back(abono(folioDtll, monto, detalle.estado));
        if (detalle.folioMens != 0 && libro.meses.count(detalle.folioMens) > 0)
            porMes[detalle.folioMens] += monto;
    }
    std::vector<data::AbonoDeFila> meses;
    for (const auto& [folioMens, monto] : porMes)
        meses.push_back(abono(folioMens, monto, libro.meses.at(folioMens).estado));
    data::AbonaMensualidades(meses, fechaPago, cn);
    data::AbonaDetalles(detalles, fechaPago, cn);
}

std::optional<CuotaAbonada> LeeCuotaAbonada(Folio folioDtll, bool bloquea, Connection& cn)
{
    const platform::RecordSet d = cn.query(
        QStringLiteral("SELECT monto_tot_cuota, monto_abono, fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?") +
            (bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
        {folioDtll});
    if (d.isEmpty())
        return std::nullopt;
    return CuotaAbonada{Pesos::deCampo(d.field(0)), Pesos::deCampo(d.field(1)), d.field(2).toDate()};
}

ErrorFinanzas AbonoImposible(Folio folioDtll, Pesos monto, Connection& cn)
{
    const std::optional<CuotaAbonada> d = LeeCuotaAbonada(folioDtll, false, cn);
    if (!d)
        return ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                             QStringLiteral("La cuota de folio interno nº%1 ya no existe.").arg(folioDtll));
    return AbonoImposible(folioDtll, monto, *d);
}

ErrorFinanzas AbonoImposible(Folio folioDtll, Pesos monto, const CuotaAbonada& d)
{
    return ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                         QStringLiteral("La cuota de folio interno nº%1 (vencimiento %2) vale $%3 y tiene abonados $%4: "
                                        "%5 $%6 la dejaría con $%7 abonados, lo que no puede quedar registrado.")
                             .arg(folioDtll)
                             .arg(d.textoVencimiento(), d.neto.texto(), d.abono.texto(),
                                  monto < Pesos() ? QStringLiteral("devolverle") : QStringLiteral("abonarle"),
                                  (monto < Pesos() ? -monto : monto).texto(), (d.abono + monto).texto()));
}

// --- Locks ----------------------------------------------------------------------------------------

Folio BloqueaMesDeDetalle(Folio folioDtll, Connection& cn)
{
    Folio folioMens = num_mens_from_dtll(folioDtll, cn);
    // A detail this transaction's snapshot does not show (another workstation created it since)
    // is read under its own lock.
    if (folioMens == 0)
        folioMens = BloqueaLibro(FilasLibro::DeDetalles({folioDtll}), cn).mesDe(folioDtll);
    // A detail moved to another month row meanwhile (or deleted) is followed once more.
    for (int vuelta = 0; vuelta < 2 && folioMens != 0; ++vuelta) {
        const platform::RecordSet hermanos = cn.query(
            QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_mens = ? ORDER BY folio_dtll "
                           "FOR UPDATE"),
            {folioMens});
        for (qsizetype i = 0; i < hermanos.recordCount(); ++i) {
            if (hermanos.at(i, 0).toLongLong() == folioDtll)
                return data::BloqueaMensualidad(folioMens, cn) ? folioMens : 0;
        }
        folioMens = BloqueaLibro(FilasLibro::DeDetalles({folioDtll}), cn).mesDe(folioDtll);
    }
    return 0;
}

LibroBloqueado BloqueaPlanApoderado(const QString& runApo, const QStringList& alumnos, int agno, Connection& cn)
{
    std::vector<ParteDelLibro> partes{
        {false, QStringLiteral("fnza_mensualidad"), QStringLiteral("fnza_mensualidad WHERE run_apo = ? AND agno = ?"),
         {runApo, agno}},
        // Read by the guardian's or the students' index, not in folio order (the locks are taken
        // in folio order): a server whose statistics lag behind a ledger just filled may
        // otherwise walk the whole year by its key or its year index, and under the lock, lock it.
        {true, QStringLiteral("d"),
         QStringLiteral("fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                        "WHERE m.run_apo = ? AND m.agno = ?"),
         {runApo, agno}}};
    if (!alumnos.isEmpty()) {
        platform::Params valores{agno};
        for (const QString& a : alumnos)
            valores << a;
        partes.push_back({true, QStringLiteral("fnza_detalle_mensualidad"),
                          QStringLiteral("fnza_detalle_mensualidad FORCE INDEX (fnza_detalle_alumno) "
                                         "WHERE agno = ? AND run_alu IN (%1)")
                              .arg(platform::marcasSql(alumnos.size())),
                          valores});
    }
    return BloqueaVigente(partes, cn);
}

// --- Readers --------------------------------------------------------------------------------------

std::optional<ConceptoDetalle> concepto_de_detalle(Folio folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT concepto, fech_venc, monto_tot_cuota - monto_abono FROM fnza_detalle_mensualidad "
                       "WHERE folio_dtll = ?"),
        {folioDtll});
    if (rs.isEmpty())
        return std::nullopt;
    return ConceptoDetalle{rs.field(0).toString(), rs.field(1).toDate(), Pesos::deCampo(rs.field(2))};
}

std::vector<DetalleMes> DtllMesAlu(const QString& runAlu, const QString&, int mes, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio_dtll, concepto, fech_venc, monto_total, monto_exen_hno, monto_exen_bca, "
                       "monto_exen_desc + monto_exen_tipo_pago, monto_exen_conv, monto_tot_cuota, monto_abono, "
                       "fech_pago, estado_dtll, cod_convenio FROM fnza_detalle_mensualidad "
                       "WHERE run_alu = ? AND mes = ? AND agno = ? AND estado_dtll NOT IN ('%1', '%2', '%3')")
            .arg(QLatin1String(data::estados::kNula), QLatin1String(data::estados::kRetirado),
                 QLatin1String(data::estados::kRepactada)),
        {runAlu, mes, agno});
    std::vector<DetalleMes> detalles;
    detalles.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        DetalleMes d;
        d.folioDtll = rs.at(i, 0).toLongLong();
        d.concepto = rs.at(i, 1).toString();
        d.fechaVencimiento = rs.at(i, 2).toDate();
        d.total = Pesos::deCampo(rs.at(i, 3));
        d.exencionHermano = Pesos::deCampo(rs.at(i, 4));
        d.exencionBeca = Pesos::deCampo(rs.at(i, 5));
        d.exencionDescuento = Pesos::deCampo(rs.at(i, 6));
        d.exencionConvenio = Pesos::deCampo(rs.at(i, 7));
        d.neto = Pesos::deCampo(rs.at(i, 8));
        d.abono = Pesos::deCampo(rs.at(i, 9));
        // The zero date reads as an invalid date: never credited.
        const QDate pago = rs.at(i, 10).toDate();
        if (pago.isValid())
            d.fechaPago = pago;
        d.estado = rs.at(i, 11).toString();
        d.codConvenio = rs.at(i, 12).toString();
        detalles.push_back(std::move(d));
    }
    return detalles;
}

bool dtll_impago(Folio folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT estado_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"), {folioDtll});
    if (rs.isEmpty())
        throw ErrorFinanzas(numeroError(errores::kSinEstadoDetalle),
                            QStringLiteral("No se encontro estado para el detalle Folio nº") + QString::number(folioDtll),
                            QStringLiteral("Mod_Funciones_Fnzas.dtll_impago"));
    return rs.field(0).toString() == QLatin1String(data::estados::kImpaga);
}

}  // namespace kalmeo::finance
