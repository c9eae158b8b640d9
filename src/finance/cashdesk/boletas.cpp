#include "finance/cashdesk/boletas.h"

#include "common/login_state.h"
#include "data/campus.h"
#include "data/cheques.h"
#include "finance/ledger/mensualidades.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/retry.h"

#include <QStringList>

#include <map>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::DbError;
using platform::Transaction;

namespace {

ErrorFinanzas folioIngresado(qint64 folioFisico)
{
    return ErrorFinanzas(numeroError(errores::kFolioIngresado), QStringLiteral("La Boleta nº") +
                                                                    QString::number(folioFisico) +
                                                                    QStringLiteral(" ya esta ingresada al sistema."));
}

ErrorFinanzas movimientoNoRegistrado(Folio folioBlta, Folio folioDtll)
{
    return ErrorFinanzas(numeroError(errores::kMovimientoNoRegistrado),
                         QStringLiteral("Se a producido un error al registrar el movimiento asociado a la boleta ") +
                             QString::number(folioBlta) + QLatin1Char(' ') + QString::number(folioDtll));
}

QString noInsertada(qint64 folioFisico, const QString& como)
{
    return QStringLiteral("La boleta de folio fisico nº") + QString::number(folioFisico) +
           QStringLiteral(" no pudo ser insertada") + como + QStringLiteral(".\r\n") +
           QStringLiteral("Posiblemente el folio fisico ya esta registrado, revise.");
}

}  // namespace

BoletaRegistrada crear_boleta(qint64 folioFisico, const QString& colegio, const QString& runApo, const QString& runAlu,
                              const QDate& fechaBoleta, const QDate& fechaPago, Pesos montoBoleta,
                              const QString& procPago, const QString& tipoPago, const std::vector<FilaBoleta>& filas,
                              const QString& tipoPago1, const QString& tipoPago2, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_funcionesFnzas.crear_boleta"), [&] {
        if (filas.empty())
            throw ErrorFinanzas(numeroError(errores::kBoletaSinDetalle), QStringLiteral("La boleta no tiene detalle(s)"));
        en32Bits(montoBoleta);
        return platform::retryTransaction(cn, [&] {
            Transaction tx(cn);
            // The details paid, in folio order, then their month rows, before anything is read: a
            // desk paying the same months in another order waits here holding nothing.
            FilasLibro pagadas;
            for (const FilaBoleta& fila : filas)
                pagadas.detalles.insert(fila.folioDtll);
            LibroBloqueado libro = BloqueaLibro(pagadas, cn);
            for (const FilaBoleta& fila : filas) {
                if (!libro.existeDetalle(fila.folioDtll))
                    throw ErrorFinanzas(numeroError(errores::kMovimientoNoRegistrado),
                                        QStringLiteral("La cuota de folio interno nº%1 ya no existe: otra estación la "
                                                       "eliminó. La boleta nº%2 no se registró; vuelva a cargar las "
                                                       "cuotas del apoderado.")
                                            .arg(fila.folioDtll)
                                            .arg(folioFisico));
            }
            if (num_folio_blta(folioFisico, colegio, cn) != 0)
                throw folioIngresado(folioFisico);
            // A fee credited above its net shows a negative balance: a receipt pays, it never takes
            // money back from a fee (that is a credit note's work).
            for (const FilaBoleta& fila : filas)
                if (fila.monto < Pesos())
                    throw ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                                        QStringLiteral("La cuota de folio interno nº%1 tiene abonado más que su valor "
                                                       "(saldo $%2): una boleta no la puede cobrar. La boleta nº%3 no se "
                                                       "registró.")
                                            .arg(fila.folioDtll)
                                            .arg(fila.monto.texto())
                                            .arg(folioFisico));

            // Every credit is decided in row order on the rows as the lock read them, as one by one
            // they would be, before anything of them is written; then the movements and the credits
            // go in a few statements, however many rows the receipt has.
            const bool dosFormas = !tipoPago1.isEmpty() && !tipoPago2.isEmpty();
            Pesos resto = montoBoleta;
            std::vector<data::NuevoMovimiento> movimientos;
            std::map<Folio, Pesos> abonos;
            BoletaRegistrada r;
            for (size_t i = 0; i < filas.size(); ++i) {
                const FilaBoleta& fila = filas[i];
                const DetalleBloqueado& detalle = libro.detalles.at(fila.folioDtll);
                data::NuevoMovimiento mov{fila.folioDtll, fechaBoleta, procPago, tipoPago, en32Bits(fila.monto),
                                          detalle.concepto, detalle.vencimiento};
                if (dosFormas) {
                    mov.tipoPago = fila.formaPago == 1 ? tipoPago1 : tipoPago2;
                } else {
                    Pesos parte;
                    if (resto > fila.monto) {
                        parte = fila.monto;
                        resto -= fila.monto;
                    } else {
                        parte = resto;
                        resto = Pesos();
                    }
                    const bool ultima = i + 1 == filas.size();
                    mov.monto = ultima && resto > Pesos() ? parte + resto : parte;
                }
                const CuotaAbonada antes{detalle.neto, detalle.abono, detalle.vencimiento};
                const Resultado<bool> abono = DecideAbonoBloqueado(fila.folioDtll, mov.monto, fechaBoleta, libro);
                if (!abono.valor)
                    throw AbonoImposible(fila.folioDtll, mov.monto, antes);
                r.avisos.agrega(abono.avisos);
                abonos[fila.folioDtll] += mov.monto;
                movimientos.push_back(mov);
            }
            r.movimientos = data::InsertaMovimientos(movimientos, cn);
            EscribeAbonosBloqueados(abonos, fechaBoleta, libro, cn);

            // The folio is claimed last, right before the links that carry it: from the receipt's
            // row on, the campus's folio is held until the commit, and another desk taking the same
            // one waits only for the links and what the caller writes after them.
            data::NuevaBoleta boleta{folioFisico, colegio, runApo, runAlu, fechaBoleta, fechaPago, montoBoleta,
                                     common::loginState().NombreUsuario};
            try {
                r.folioBlta = data::InsertaBoleta(boleta, cn);
            } catch (const DbError& e) {
                // Another cash desk booked the same folio between the check and the insert.
                if (e.isDuplicateKey())
                    throw folioIngresado(folioFisico);
                throw;
            }
            if (r.folioBlta == 0)
                throw ErrorFinanzas(numeroError(errores::kBoletaNoRegistrada),
                                    QStringLiteral("Se produjo un error al registrar la boleta nº") +
                                        QString::number(folioFisico) + QLatin1Char(' ') + colegio);
            // Told with the receipt's folio, so checked once it is known.
            if (r.movimientos.size() != filas.size())
                throw movimientoNoRegistrado(r.folioBlta, filas[r.movimientos.size()].folioDtll);
            std::vector<data::DetalleYMovimiento> enlaces;
            for (size_t i = 0; i < filas.size(); ++i)
                enlaces.push_back({filas[i].folioDtll, r.movimientos[i]});
            if (data::InsertaRelaciones(r.folioBlta, enlaces, cn) != static_cast<qint64>(enlaces.size()))
                throw movimientoNoRegistrado(r.folioBlta, filas.front().folioDtll);
            tx.commit();
            return r;
        });
    });
}

Folio num_folio_blta(qint64 folioFisico, const QString& colegio, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_funcionesFnzas.num_folio_blta"), [&] {
        return cn.scalar(QStringLiteral("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = ? "
                                        "AND tipo_doc = 'blta' AND tipo_blta = 3 AND espejo_2004 = 0 LIMIT 1"),
                         {folioFisico, data::CodigoCampus(colegio)})
            .toLongLong();
    });
}

Folio num_folio_mvto(Folio folioDtll, const QDate& fechaPago, const QString& concepto, const QDate& fechaVencimiento,
                     Connection& cn, const QString& tipoPago)
{
    return cn.scalar(QStringLiteral("SELECT folio_mvto FROM fnza_movimientos_mensualidad WHERE folio_dtll = ? "
                                    "AND fech_pago = ? AND cod_concepto = ? AND fech_venc_cptos = ? AND tipo_pago = ? "
                                    "LIMIT 1"),
                     {folioDtll, fechaPago, concepto, fechaVencimiento, tipoPago})
        .toLongLong();
}

bool crear_relacion_blta_dtll_mvto(Folio folioBlta, Folio folioDtll, Folio folioMvto, Connection& cn)
{
    return data::InsertaRelacion(folioBlta, folioDtll, folioMvto, cn);
}

Resultado<bool> AnularBoleta(qint64 folioFisico, const QDate& fechaAnulacion, Connection& cn,
                             const QString& codAnulacion, const QString& colegio)
{
    const QString folioTexto = QString::number(folioFisico);
    const auto sinFolioInterno = [&] {
        return ErrorFinanzas(numeroError(errores::kSinFolioInterno),
                             QStringLiteral("No se encontro folio interno no nulo para la Boleta nº") + folioTexto);
    };
    try {
        return platform::retryTransaction(cn, [&] {
            Transaction tx(cn);
            const auto boleta = [&](Lectura l) {
                return cn.query(QStringLiteral("SELECT folio_blta, estado_blta FROM fnza_boletas WHERE tipo_blta = 3 "
                                               "AND folio_blta_fisico = ? AND estado_blta NOT IN ('nula', 'devo') "
                                               "AND tipo_doc = 'blta' AND colegio6 = ? AND espejo_2004 = 0 LIMIT 1") +
                                    l.sufijo(),
                                {folioFisico, data::CodigoCampus(colegio)});
            };
            const platform::RecordSet encontrada = boleta(Lectura{false});
            if (encontrada.isEmpty())
                throw sinFolioInterno();
            if (encontrada.field(1).toString() == QLatin1String("2004"))
                throw ErrorFinanzas(numeroError(errores::kSinMovimientos),
                                    QStringLiteral("No se existen movimientos para la Boletas 2004, Bol nº") + folioTexto);
            const Folio folioBlta = encontrada.field(0).toLongLong();

            // The receipt's details, month rows, the receipt, its movements and their cheques, in the
            // book's order; then its links read again under the lock, since a payment moved meanwhile
            // points them at another detail.
            platform::RecordSet enlaces;
            BloqueaHastaEstable(cn, [&](Lectura l) {
                enlaces = cn.query(QStringLiteral("SELECT folio_mvto, folio_dtll FROM fnza_dtll_mvto WHERE folio_blta = ? "
                                                  "ORDER BY folio_mvto") +
                                       l.sufijo(),
                                   {folioBlta});
                FilasLibro f;
                f.boletas.insert(folioBlta);
                platform::Params movimientos;
                for (qsizetype i = 0; i < enlaces.recordCount(); ++i) {
                    f.movimientos.insert(enlaces.at(i, 0).toLongLong());
                    f.detalles.insert(enlaces.at(i, 1).toLongLong());
                    movimientos << enlaces.at(i, 0).toLongLong();
                }
                if (!movimientos.isEmpty()) {
                    const platform::RecordSet cheques = cn.query(
                        QStringLiteral("SELECT DISTINCT folio_chq FROM fnza_chq_mvto WHERE folio_mvto IN (%1)")
                                .arg(QStringList(movimientos.size(), QStringLiteral("?")).join(QStringLiteral(", "))) +
                            l.sufijo(),
                        movimientos);
                    for (qsizetype i = 0; i < cheques.recordCount(); ++i)
                        f.cheques.insert(cheques.at(i, 0).toLongLong());
                }
                return f;
            });
            // Another workstation may have annulled it while this one waited.
            const platform::RecordSet bloqueada = boleta(Lectura{true});
            if (bloqueada.isEmpty() || bloqueada.field(0).toLongLong() != folioBlta)
                throw sinFolioInterno();
            if (enlaces.isEmpty())
                throw ErrorFinanzas(numeroError(errores::kSinMovimientos),
                                    QStringLiteral("No se encontraron movimientos asociados para la boleta nº") + folioTexto);

            Resultado<bool> r;
            const QDate hoy = QDate::currentDate();
            for (qsizetype i = 0; i < enlaces.recordCount(); ++i) {
                const Folio folioMvto = enlaces.at(i, 0).toLongLong();
                const Folio folioDtll = enlaces.at(i, 1).toLongLong();
                const platform::RecordSet mov = cn.query(
                    QStringLiteral("SELECT monto_pago, estado_pago FROM fnza_movimientos_mensualidad WHERE folio_mvto = ? "
                                   "FOR UPDATE"),
                    {folioMvto});
                if (mov.isEmpty())
                    throw ErrorFinanzas(numeroError(errores::kSinMontoMovimiento),
                                        QStringLiteral("Fallo al rescatar el monto del movimiento nº") +
                                            QString::number(folioMvto));
                const Pesos monto = Pesos::deCampo(mov.field(0));
                if (data::AnulaMovimiento(folioMvto, fechaAnulacion, cn) != 1)
                    throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                        QStringLiteral("Fallo al actualizar estado de 'fnza_movimientos_mensualidad', "
                                                       "para el folio nº") +
                                            QString::number(folioMvto));
                data::BorraChequesMovimiento(folioMvto, cn);
                // A movement whose cheque was protested from the portfolio list gave its credit back
                // then: taking it again would leave the instalment below what it was paid.
                if (mov.field(1).toString() == QLatin1String("prto"))
                    continue;
                const Resultado<bool> abono = abonar_detalle(folioDtll, -monto, hoy, cn);
                if (!abono.valor)
                    throw ErrorFinanzas(numeroError(errores::kMontoNoActualizado),
                                        QStringLiteral("Fallo al actualizar monto de 'fnza_detalle_mensualidad', "
                                                       "para el folio nº") +
                                            QString::number(folioDtll));
                r.avisos.agrega(abono.avisos);
            }
            if (data::AnulaBoleta(folioBlta, codAnulacion, fechaAnulacion, cn) != 1)
                throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                    QStringLiteral("Fallo al actualizar estado de 'fnza_boleta', en folio nº") +
                                        QString::number(folioBlta));
            tx.commit();
            r.valor = true;
            return r;
        });
    } catch (ErrorFinanzas& e) {
        e.setDescripcion(e.descripcion() + QStringLiteral("\r\n\r\nMod_Funciones_Fnzas.AnularBoleta"));
        throw;
    }
}

bool CrearBoletaNula(qint64 folioFisico, const QString& colegio, const QString& codAnulacion, Connection& cn,
                     const QDate& fecha)
{
    bool insertada = false;
    try {
        insertada = data::InsertaBoletaNula(folioFisico, colegio, codAnulacion, fecha, cn);
    } catch (const DbError& e) {
        if (!e.isDuplicateKey())
            throw;
    }
    if (!insertada)
        throw ErrorFinanzas(numeroError(errores::kBoletaNoInsertada), noInsertada(folioFisico, {}),
                            QStringLiteral("Mod_Funciones_Fnzas.CrearBoletaNula"));
    return true;
}

qint64 Ult_Folio_Fisico(const QString&, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT MAX(folio_blta_fisico) FROM fnza_boletas WHERE tipo_doc = 'blta'"))
        .toLongLong();
}

bool CrearBoleta2004(qint64 folioFisico, const QString& colegio, const QString& baseDatos, const QDate& fechaPago,
                     const QDate& fechaBoleta, Pesos monto, const QString& runApo, const QString& runAlu, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_Funciones_Fnzas.CrearBoleta2004"), [&] {
        const QString permitida = BaseDatosBoletas2004(cn);
        if (baseDatos.compare(permitida, Qt::CaseInsensitive) != 0)
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("La base de datos \"%1\" no es la de las boletas 2004 (\"%2\").")
                                    .arg(baseDatos, permitida));
        bool insertada = false;
        try {
            insertada = data::InsertaBoleta2004(permitida, folioFisico, colegio, fechaPago, fechaBoleta, en32Bits(monto),
                                                runApo, runAlu, cn);
        } catch (const DbError& e) {
            if (!e.isDuplicateKey())
                throw;
        }
        if (!insertada)
            throw ErrorFinanzas(numeroError(errores::kBoletaNoInsertada), noInsertada(folioFisico, QStringLiteral(" como boleta 2004")));
        return true;
    });
}

}  // namespace kalmeo::finance
