#include "finance/shared/bloqueo_libro.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

QString marcas(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

namespace {

// One locking read of the rows by key, in key order: a list of keys of the primary key is read as
// a range of it, from the lowest up, so the rows are locked in that order. Answers the rows found.
platform::RecordSet bloquea(const char* tabla, const char* clave, const QString& columnas,
                            const std::set<Folio>& folios, Connection& cn)
{
    platform::Params valores;
    for (Folio f : folios)
        valores << f;
    return cn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %3 FOR UPDATE")
                        .arg(columnas, QLatin1String(tabla), QLatin1String(clave), marcas(valores.size())),
                    valores);
}

// The same for rows whose key alone is wanted: the keys found.
std::set<Folio> bloqueaClaves(const char* tabla, const char* clave, const std::set<Folio>& folios, Connection& cn)
{
    std::set<Folio> r;
    if (folios.empty())
        return r;
    const platform::RecordSet rs = bloquea(tabla, clave, QLatin1String(clave), folios, cn);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.insert(rs.at(i, 0).toLongLong());
    return r;
}

}  // namespace

FilasLibro FilasLibro::DeDetalles(std::set<Folio> folios)
{
    FilasLibro f;
    f.detalles = std::move(folios);
    return f;
}

void FilasLibro::agrega(const FilasLibro& o)
{
    detalles.insert(o.detalles.begin(), o.detalles.end());
    mensualidades.insert(o.mensualidades.begin(), o.mensualidades.end());
    boletas.insert(o.boletas.begin(), o.boletas.end());
    movimientos.insert(o.movimientos.begin(), o.movimientos.end());
    cheques.insert(o.cheques.begin(), o.cheques.end());
}

bool FilasLibro::dentroDe(const FilasLibro& o) const
{
    const auto incluido = [](const std::set<Folio>& a, const std::set<Folio>& b) {
        return std::includes(b.begin(), b.end(), a.begin(), a.end());
    };
    return incluido(detalles, o.detalles) && incluido(mensualidades, o.mensualidades) && incluido(boletas, o.boletas) &&
           incluido(movimientos, o.movimientos) && incluido(cheques, o.cheques);
}

Folio LibroBloqueado::mesDe(Folio folioDtll) const
{
    const auto it = detalles.find(folioDtll);
    return it == detalles.end() ? 0 : it->second.folioMens;
}

namespace {
std::function<void()> entreLecturaYBloqueo_;
}  // namespace

void pruebas::entreLecturaYBloqueo()
{
    if (entreLecturaYBloqueo_)
        std::exchange(entreLecturaYBloqueo_, nullptr)();
}

void setEntreLecturaYBloqueoParaPruebas(std::function<void()> accion)
{
    entreLecturaYBloqueo_ = std::move(accion);
}

bool InstantaneaAlDia(const FilasLibro& leidas, const FilasLibro& ahora, const LibroBloqueado& libro, Connection& cn)
{
    if (!ahora.dentroDe(leidas) || !leidas.dentroDe(libro.filas))
        return false;
    if (libro.detalles.empty())
        return true;
    platform::Params valores;
    for (const auto& [folio, d] : libro.detalles)
        valores << folio;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT folio_dtll, folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll IN (%1)")
                     .arg(marcas(valores.size())),
                 valores);
    if (rs.recordCount() != static_cast<qsizetype>(libro.detalles.size()))
        return false;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (libro.mesDe(rs.at(i, 0).toLongLong()) != rs.at(i, 1).toLongLong())
            return false;
    }
    return true;
}

QString Lectura::sufijo() const
{
    return bloqueada ? QStringLiteral(" FOR UPDATE") : QString();
}

LibroBloqueado BloqueaLibro(const FilasLibro& filas, Connection& cn)
{
    LibroBloqueado r;
    std::set<Folio> meses = filas.mensualidades;
    if (!filas.detalles.empty()) {
        const platform::RecordSet rs =
            bloquea("fnza_detalle_mensualidad", "folio_dtll",
                    QStringLiteral("folio_dtll, folio_mens, concepto, fech_venc, monto_tot_cuota, monto_abono, "
                                   "estado_dtll, NULLIF(fech_pago, '0000-00-00'), monto_exen_desc"),
                    filas.detalles, cn);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            DetalleBloqueado d;
            d.folioMens = rs.at(i, 1).toLongLong();
            d.concepto = rs.at(i, 2).toString();
            d.vencimiento = rs.at(i, 3).toDate();
            d.neto = Pesos::deCampo(rs.at(i, 4));
            d.abono = Pesos::deCampo(rs.at(i, 5));
            d.estado = rs.at(i, 6).toString();
            d.fechaPago = rs.at(i, 7).toDate();
            d.descuento = Pesos::deCampo(rs.at(i, 8));
            r.filas.detalles.insert(rs.at(i, 0).toLongLong());
            if (d.folioMens != 0)
                meses.insert(d.folioMens);
            r.detalles.emplace(rs.at(i, 0).toLongLong(), d);
        }
    }
    if (!meses.empty()) {
        const platform::RecordSet rs = bloquea("fnza_mensualidad", "folio_mens",
                                               QStringLiteral("folio_mens, estado_mens, monto_mens, abono_mens"), meses, cn);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const Folio folio = rs.at(i, 0).toLongLong();
            r.filas.mensualidades.insert(folio);
            r.meses.emplace(folio, MesBloqueado{rs.at(i, 1).toString(), Pesos::deCampo(rs.at(i, 2)),
                                                Pesos::deCampo(rs.at(i, 3))});
        }
    }
    r.filas.boletas = bloqueaClaves("fnza_boletas", "folio_blta", filas.boletas, cn);
    // The movements' amounts and states come with their lock: what an operation on them decides on,
    // read under the lock it takes anyway.
    if (!filas.movimientos.empty()) {
        const platform::RecordSet rs = bloquea("fnza_movimientos_mensualidad", "folio_mvto",
                                               QStringLiteral("folio_mvto, monto_pago, estado_pago"), filas.movimientos, cn);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            r.filas.movimientos.insert(rs.at(i, 0).toLongLong());
            r.movimientos.emplace(rs.at(i, 0).toLongLong(),
                                  MovimientoBloqueado{Pesos::deCampo(rs.at(i, 1)), rs.at(i, 2).toString()});
        }
    }
    r.filas.cheques = bloqueaClaves("fnza_cheques_recibidos", "folio_chq", filas.cheques, cn);
    return r;
}

}  // namespace kalmeo::finance
