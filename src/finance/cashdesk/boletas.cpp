#include "finance/cashdesk/boletas.h"

#include "common/login_state.h"
#include "data/campus.h"
#include "data/centralizacion.h"
#include "data/academias.h"
#include "data/cheques.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/pagos_devueltos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/retry.h"

#include <QStringList>

#include <algorithm>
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

// The receipt written on the rows `libro` holds under lock: the checks, the credits decided on the
// locked rows, the movements, the receipt and its links.
BoletaRegistrada registraEnLibro(qint64 folioFisico, const QString& colegio, const QString& runApo, const QString& runAlu,
                                 const QDate& fechaBoleta, const QDate& fechaPago, Pesos montoBoleta,
                                 const QString& procPago, const QString& tipoPago, const std::vector<FilaBoleta>& filas,
                                 const QString& tipoPago1, const QString& tipoPago2, LibroBloqueado& libro,
                                 Connection& cn)
{
    for (const FilaBoleta& fila : filas) {
        if (!libro.existeDetalle(fila.folioDtll))
            throw ErrorFinanzas(numeroError(errores::kMovimientoNoRegistrado),
                                QStringLiteral("La cuota de folio interno nº%1 ya no existe: otra estación la "
                                               "eliminó. La boleta nº%2 no se registró; vuelva a cargar las "
                                               "cuotas del apoderado.")
                                    .arg(fila.folioDtll)
                                    .arg(folioFisico));
    }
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
    const std::vector<Pesos> partes = AbonosDeFilas(filas, montoBoleta, dosFormas);
    std::vector<data::NuevoMovimiento> movimientos;
    std::map<Folio, Pesos> abonos;
    BoletaRegistrada r;
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaBoleta& fila = filas[i];
        const DetalleBloqueado& detalle = libro.detalles.at(fila.folioDtll);
        data::NuevoMovimiento mov{fila.folioDtll, fechaBoleta, procPago, tipoPago, en32Bits(fila.monto),
                                  detalle.concepto, detalle.vencimiento};
        if (dosFormas)
            mov.tipoPago = fila.formaPago == 1 ? tipoPago1 : tipoPago2;
        else
            mov.monto = partes[i];
        const CuotaAbonada antes{detalle.neto, detalle.abono, detalle.vencimiento};
        Resultado<bool> abono;
        try {
            // A row above what its fee still owes (the last one's excess included) refuses the receipt.
            abono = DecideAbonoBloqueado(fila.folioDtll, mov.monto, fechaBoleta, libro, cn);
        } catch (const ErrorFinanzas& e) {
            // The same receipt booked again is told as such, before what it would pay.
            if (e.es(errores::kAbonoSobreCuota) && num_folio_blta(folioFisico, colegio, cn) != 0)
                throw folioIngresado(folioFisico);
            throw;
        }
        if (!abono.valor)
            throw AbonoImposible(fila.folioDtll, mov.monto, antes);
        r.avisos.agrega(abono.avisos);
        abonos[fila.folioDtll] += mov.monto;
        movimientos.push_back(mov);
    }
    r.movimientos = data::InsertaMovimientos(movimientos, cn);
    EscribeAbonosBloqueados(abonos, fechaBoleta, libro, cn);
    for (const auto& [folioDtll, monto] : abonos) {
        const auto mes = libro.meses.find(libro.mesDe(folioDtll));
        if (mes != libro.meses.end() && mes->second.abono >= mes->second.monto)
            r.mesesSaldados.insert(mes->first);
    }

    // The folio is claimed last, right before the links that carry it: from the receipt's
    // row on, the campus's folio is held until the commit, and another desk taking the same
    // one waits only for the links and what the caller writes after them. The receipts' unique
    // key is what refuses a booked folio (no look-up before): it holds a physical folio once per
    // campus, document type and kind, in any state, the mirror rows of the 2004 book apart, as
    // num_folio_blta finds it, and it also refuses one another desk booked a moment earlier.
    data::NuevaBoleta boleta{folioFisico, colegio, runApo, runAlu, fechaBoleta, fechaPago, montoBoleta,
                             common::loginState().NombreUsuario};
    try {
        r.folioBlta = data::InsertaBoleta(boleta, cn);
    } catch (const DbError& e) {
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
    return r;
}

void sinFilas(const std::vector<FilaBoleta>& filas)
{
    if (filas.empty())
        throw ErrorFinanzas(numeroError(errores::kBoletaSinDetalle), QStringLiteral("La boleta no tiene detalle(s)"));
}

}  // namespace

std::vector<Pesos> AbonosDeFilas(const std::vector<FilaBoleta>& filas, Pesos montoBoleta, bool dosFormas)
{
    std::vector<Pesos> r;
    Pesos resto = montoBoleta;
    for (size_t i = 0; i < filas.size(); ++i) {
        if (dosFormas) {
            r.push_back(filas[i].monto);
            continue;
        }
        Pesos parte;
        if (resto > filas[i].monto) {
            parte = filas[i].monto;
            resto -= filas[i].monto;
        } else {
            parte = resto;
            resto = Pesos();
        }
        const bool ultima = i + 1 == filas.size();
        r.push_back(ultima && resto > Pesos() ? parte + resto : parte);
    }
    return r;
}

BoletaRegistrada crear_boleta(qint64 folioFisico, const QString& colegio, const QString& runApo, const QString& runAlu,
                              const QDate& fechaBoleta, const QDate& fechaPago, Pesos montoBoleta,
                              const QString& procPago, const QString& tipoPago, const std::vector<FilaBoleta>& filas,
                              const QString& tipoPago1, const QString& tipoPago2, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_funcionesFnzas.crear_boleta"), [&] {
        sinFilas(filas);
        en32Bits(montoBoleta);
        return platform::retryTransaction(cn, [&] {
            Transaction tx(cn);
            // The details paid, in folio order, then their month rows, before anything is read: a
            // desk paying the same months in another order waits here holding nothing.
            FilasLibro pagadas;
            for (const FilaBoleta& fila : filas)
                pagadas.detalles.insert(fila.folioDtll);
            LibroBloqueado libro = BloqueaLibro(pagadas, cn);
            BoletaRegistrada r = registraEnLibro(folioFisico, colegio, runApo, runAlu, fechaBoleta, fechaPago, montoBoleta,
                                                 procPago, tipoPago, filas, tipoPago1, tipoPago2, libro, cn);
            tx.commit();
            return r;
        });
    });
}

BoletaRegistrada CreaBoletaBloqueada(qint64 folioFisico, const QString& colegio, const QString& runApo,
                                     const QString& runAlu, const QDate& fechaBoleta, const QDate& fechaPago,
                                     Pesos montoBoleta, const QString& procPago, const QString& tipoPago,
                                     const std::vector<FilaBoleta>& filas, LibroBloqueado& libro, Connection& cn)
{
    return CreaBoletaBloqueada(folioFisico, colegio, runApo, runAlu, fechaBoleta, fechaPago, montoBoleta, procPago,
                               tipoPago, filas, QString(), QString(), libro, cn);
}

BoletaRegistrada CreaBoletaBloqueada(qint64 folioFisico, const QString& colegio, const QString& runApo,
                                     const QString& runAlu, const QDate& fechaBoleta, const QDate& fechaPago,
                                     Pesos montoBoleta, const QString& procPago, const QString& tipoPago,
                                     const std::vector<FilaBoleta>& filas, const QString& tipoPago1,
                                     const QString& tipoPago2, LibroBloqueado& libro, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_funcionesFnzas.crear_boleta"), [&] {
        sinFilas(filas);
        en32Bits(montoBoleta);
        return registraEnLibro(folioFisico, colegio, runApo, runAlu, fechaBoleta, fechaPago, montoBoleta, procPago,
                               tipoPago, filas, tipoPago1, tipoPago2, libro, cn);
    });
}

Folio num_folio_blta(qint64 folioFisico, const QString& colegio, Connection& cn)
{
    return conOrigen(QStringLiteral("Mod_funcionesFnzas.num_folio_blta"), [&] {
        return cn.scalar(QStringLiteral("SELECT folio_blta FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = ? "
                                        "AND tipo_doc = ? AND tipo_blta = ? AND espejo_2004 = ? LIMIT 1"),
                         {folioFisico, data::CodigoCampus(colegio), QStringLiteral("blta"), 3, 0})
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
            // The receipt its folio chooses, with its links and their cheques (a link once per cheque
            // it has; a receipt without links once, with none): read first plainly, then again under
            // the locks, where a receipt annulled meanwhile is no longer chosen and a payment moved
            // meanwhile points its link at another detail.
            const auto boletaConEnlaces = [&](Lectura l) {
                return cn.query(QStringLiteral("SELECT b.folio_blta, b.estado_blta, l.folio_mvto, l.folio_dtll, c.folio_chq "
                                               "FROM fnza_boletas b LEFT JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                                               "LEFT JOIN fnza_chq_mvto c ON c.folio_mvto = l.folio_mvto WHERE b.tipo_blta = ? "
                                               "AND b.folio_blta_fisico = ? AND b.estado_blta NOT IN (?, ?) "
                                               "AND b.tipo_doc = ? AND b.colegio6 = ? AND b.espejo_2004 = ? "
                                               "ORDER BY b.folio_blta, l.folio_mvto") +
                                    l.sufijo(),
                                {3, folioFisico, QStringLiteral("nula"), QStringLiteral("devo"), QStringLiteral("blta"),
                                 data::CodigoCampus(colegio), 0});
            };
            const platform::RecordSet encontrada = boletaConEnlaces(Lectura{false});
            if (encontrada.isEmpty())
                throw sinFolioInterno();
            if (encontrada.at(0, 1).toString() == QLatin1String("2004"))
                throw ErrorFinanzas(numeroError(errores::kSinMovimientos),
                                    QStringLiteral("No se existen movimientos para la Boletas 2004, Bol nº") + folioTexto);
            const Folio folioBlta = encontrada.at(0, 0).toLongLong();

            // The receipt's details, month rows, the receipt, its movements (with their amounts) and
            // their cheques, in the book's order.
            struct Enlace {
                Folio movimiento = 0, detalle = 0;
            };
            std::vector<Enlace> enlaces;  // in movement order
            bool elegida = false;
            LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
                const platform::RecordSet rs = l.bloqueada ? boletaConEnlaces(l) : encontrada;
                FilasLibro f;
                f.boletas.insert(folioBlta);
                enlaces.clear();
                elegida = false;
                for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                    if (rs.at(i, 0).toLongLong() != folioBlta)
                        continue;
                    elegida = true;
                    if (rs.at(i, 2).isNull())
                        continue;
                    const Folio movimiento = rs.at(i, 2).toLongLong(), detalle = rs.at(i, 3).toLongLong();
                    if (enlaces.empty() || enlaces.back().movimiento != movimiento) {
                        enlaces.push_back({movimiento, detalle});
                        f.movimientos.insert(movimiento);
                        f.detalles.insert(detalle);
                    }
                    if (!rs.at(i, 4).isNull())
                        f.cheques.insert(rs.at(i, 4).toLongLong());
                }
                return f;
            });
            // Another workstation may have annulled it while this one waited.
            if (!elegida)
                throw sinFolioInterno();
            if (enlaces.empty())
                throw ErrorFinanzas(numeroError(errores::kSinMovimientos),
                                    QStringLiteral("No se encontraron movimientos asociados para la boleta nº") + folioTexto);

            // Every give-back is decided in link order on the rows as the lock read them, as one by one
            // they would be, before anything is written; then the movements, their cheque links, the
            // credits and the receipt go in one statement each, however many lines the receipt has.
            Resultado<bool> r;
            const QDate hoy = QDate::currentDate();
            const DevueltoBoleta antes = LeeDevueltoBoleta(folioBlta, true, cn);
            std::map<Folio, Pesos> devoluciones;
            std::vector<Folio> folios;
            std::vector<data::Reverso> asientos;
            for (const Enlace& e : enlaces) {
                const Folio folioMvto = e.movimiento;
                const Folio folioDtll = e.detalle;
                folios.push_back(folioMvto);
                const auto mov = libro.movimientos.find(folioMvto);
                if (mov == libro.movimientos.end())
                    throw ErrorFinanzas(numeroError(errores::kSinMontoMovimiento),
                                        QStringLiteral("Fallo al rescatar el monto del movimiento nº") +
                                            QString::number(folioMvto));
                // What the payment's credit notes and cheque protests gave back stays given: the
                // annulment takes back what it still holds (nothing once protested whole).
                const Pesos monto = std::max(Pesos(), RemanentePago(mov->second, true, antes.parteDe(folioMvto, folioDtll)));
                asientos.push_back({folioBlta, folioMvto, monto, std::nullopt});
                const auto montoNoActualizado = [&] {
                    return ErrorFinanzas(numeroError(errores::kMontoNoActualizado),
                                         QStringLiteral("Fallo al actualizar monto de 'fnza_detalle_mensualidad', "
                                                        "para el folio nº") +
                                             QString::number(folioDtll));
                };
                if (!libro.existeDetalle(folioDtll))
                    throw montoNoActualizado();
                if (!AbonaSuDetalle(mov->second.concepto, libro.detalles.at(folioDtll).concepto) || monto == Pesos())
                    continue;
                const Resultado<bool> abono = DecideAbonoBloqueado(folioDtll, -monto, hoy, libro);
                if (!abono.valor)
                    throw montoNoActualizado();
                r.avisos.agrega(abono.avisos);
                devoluciones[folioDtll] -= monto;
            }
            if (data::AnulaMovimientos(folios, fechaAnulacion, cn) != static_cast<qint64>(folios.size()))
                throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                    QStringLiteral("Fallo al actualizar estado de 'fnza_movimientos_mensualidad', "
                                                   "para el folio nº") +
                                        QString::number(folios.front()));
            data::BorraChequesMovimientos(folios, cn);
            AvisaCuponesRestituidos(EscribeAbonosBloqueados(devoluciones, hoy, libro, cn), r.avisos);
            data::AnotaReversos(data::DocumentoReverso::Anulacion, fechaAnulacion, asientos, cn);
            if (data::AnulaBoleta(folioBlta, codAnulacion, fechaAnulacion, cn) != 1)
                throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                    QStringLiteral("Fallo al actualizar estado de 'fnza_boleta', en folio nº") +
                                        QString::number(folioBlta));
            // An academy it paid is owed again, or no desk nor gateway could take its payment; so
            // too where its payment was moved to another fee since (its links no longer show it).
            data::DesmarcaInscripcionesDeBoletaAnulada(folioBlta, cn);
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
    return cn.scalar(QStringLiteral("SELECT MAX(folio_blta_fisico) FROM fnza_boletas WHERE tipo_doc = ?"),
                     {QStringLiteral("blta")})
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
