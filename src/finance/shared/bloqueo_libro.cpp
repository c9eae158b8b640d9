#include "finance/shared/bloqueo_libro.h"

#include "platform/marcas_sql.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

// One locking read of the rows by key, in key order: a list of keys of the primary key is read as
// a range of it, from the lowest up, so the rows are locked in that order; `valores` bind the
// columns' markers. Answers the rows found.
platform::RecordSet bloquea(const char* tabla, const char* clave, const QString& columnas,
                            const std::set<Folio>& folios, Connection& cn, platform::Params valores = {})
{
    for (Folio f : folios)
        valores << f;
    return cn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4) ORDER BY %3 FOR UPDATE")
                        .arg(columnas, QLatin1String(tabla), QLatin1String(clave),
                             platform::marcasSql(qsizetype(folios.size()))),
                    valores);
}

// What a lock of details reads of each, from its key on, and how it is taken from a row of it;
// the columns bind `valoresDetalle()` (a zero payment date reads as none).
constexpr int kColumnasDetalle = 22;
platform::Params valoresDetalle()
{
    return {QStringLiteral("0000-00-00")};
}

QString columnasDetalle(const QString& t)
{
    return QStringLiteral("%1.folio_dtll, %1.folio_mens, %1.concepto, %1.fech_venc, %1.monto_tot_cuota, %1.monto_abono, "
                          "%1.estado_dtll, NULLIF(%1.fech_pago, ?), %1.monto_exen_desc, %1.run_alu, %1.mes, "
                          "%1.agno, %1.monto_total, %1.monto_exen_bca, %1.monto_exen_hno, %1.monto_exen_tipo_pago, "
                          "%1.monto_exen_conv, %1.colegio, %1.monto_tot_cuota_d, %1.monto_total_UF, %1.monto_tot_cuota_UF, "
                          "%1.valor_uf_cuota")
        .arg(t);
}

DetalleBloqueado detalleDe(const platform::RecordSet& rs, qsizetype i, int desde)
{
    DetalleBloqueado d;
    d.folioMens = rs.at(i, desde + 1).toLongLong();
    d.concepto = rs.at(i, desde + 2).toString();
    d.vencimiento = rs.at(i, desde + 3).toDate();
    d.neto = Pesos::deCampo(rs.at(i, desde + 4));
    d.abono = Pesos::deCampo(rs.at(i, desde + 5));
    d.estado = rs.at(i, desde + 6).toString();
    d.fechaPago = rs.at(i, desde + 7).toDate();
    d.descuento = Pesos::deCampo(rs.at(i, desde + 8));
    d.runAlu = rs.at(i, desde + 9).toString();
    d.mes = rs.at(i, desde + 10).toInt();
    d.agno = rs.at(i, desde + 11).toInt();
    d.total = Pesos::deCampo(rs.at(i, desde + 12));
    d.exencionBeca = Pesos::deCampo(rs.at(i, desde + 13));
    d.exencionHermano = Pesos::deCampo(rs.at(i, desde + 14));
    d.exencionTipoPago = Pesos::deCampo(rs.at(i, desde + 15));
    d.exencionConvenio = Pesos::deCampo(rs.at(i, desde + 16));
    d.colegio = rs.at(i, desde + 17).toString();
    d.netoDecimal = common::UF::deCampo(rs.at(i, desde + 18));
    d.totalUF = common::UF::deCampo(rs.at(i, desde + 19));
    d.netoUF = common::UF::deCampo(rs.at(i, desde + 20));
    d.valorUF = common::UF::deCampo(rs.at(i, desde + 21));
    return d;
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

bool AbonaSuDetalle(const QString& conceptoMovimiento, const QString& conceptoDetalle)
{
    return !conceptoMovimiento.startsWith(QLatin1String("aca")) || conceptoDetalle.startsWith(QLatin1String("aca"));
}

QString CondicionAbonaSuDetalle(const QString& movimiento, const QString& detalle)
{
    return QStringLiteral("NOT (COALESCE(%1.cod_concepto, '') LIKE 'aca%' AND COALESCE(%2.concepto, '') NOT LIKE 'aca%')")
        .arg(movimiento, detalle);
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
            bloquea("fnza_detalle_mensualidad", "folio_dtll", columnasDetalle(QStringLiteral("fnza_detalle_mensualidad")),
                    filas.detalles, cn, valoresDetalle());
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const DetalleBloqueado d = detalleDe(rs, i, 0);
            r.filas.detalles.insert(rs.at(i, 0).toLongLong());
            if (d.folioMens != 0)
                meses.insert(d.folioMens);
            r.detalles.emplace(rs.at(i, 0).toLongLong(), d);
        }
    }
    if (!meses.empty()) {
        const platform::RecordSet rs =
            bloquea("fnza_mensualidad", "folio_mens",
                    QStringLiteral("folio_mens, estado_mens, monto_mens, abono_mens, run_apo, colegio, mes, agno"), meses,
                    cn);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const Folio folio = rs.at(i, 0).toLongLong();
            r.filas.mensualidades.insert(folio);
            r.meses.emplace(folio, MesBloqueado{rs.at(i, 1).toString(), Pesos::deCampo(rs.at(i, 2)),
                                                Pesos::deCampo(rs.at(i, 3)), rs.at(i, 4).toString(),
                                                rs.at(i, 5).toString(), rs.at(i, 6).toInt(), rs.at(i, 7).toInt()});
        }
    }
    r.filas.boletas = bloqueaClaves("fnza_boletas", "folio_blta", filas.boletas, cn);
    // The movements' amounts and states come with their lock: what an operation on them decides on,
    // read under the lock it takes anyway.
    if (!filas.movimientos.empty()) {
        const platform::RecordSet rs = bloquea("fnza_movimientos_mensualidad", "folio_mvto",
                                               QStringLiteral("folio_mvto, monto_pago, estado_pago, cod_concepto"), filas.movimientos, cn);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            r.filas.movimientos.insert(rs.at(i, 0).toLongLong());
            r.movimientos.emplace(rs.at(i, 0).toLongLong(),
                                  MovimientoBloqueado{Pesos::deCampo(rs.at(i, 1)), rs.at(i, 2).toString(), rs.at(i, 3).toString()});
        }
    }
    r.filas.cheques = bloqueaClaves("fnza_cheques_recibidos", "folio_chq", filas.cheques, cn);
    return r;
}

namespace {

// " UNION ALL " between the parts of one statement, each part in parentheses so that its own
// locking clause stays its own.
QString unidas(const QStringList& partes)
{
    return QLatin1Char('(') + partes.join(QStringLiteral(") UNION ALL (")) + QLatin1Char(')');
}

// NULL columns up to a detail's columns, for a part that gives fewer.
QString nulos(int n)
{
    return QStringList(n, QStringLiteral("NULL")).join(QStringLiteral(", "));
}

// A month row of a locking read, in the columns of columnasMes after its tag.
MesBloqueado mesDe(const platform::RecordSet& rs, qsizetype i)
{
    return MesBloqueado{rs.at(i, 7).toString(), Pesos::deCampo(rs.at(i, 5)), Pesos::deCampo(rs.at(i, 6)),
                        rs.at(i, 10).toString(), rs.at(i, 3).toString(), rs.at(i, 11).toInt(), rs.at(i, 12).toInt()};
}

// A detail locked or a month row, with what it holds, of a row tagged `detalle` or `mes`; false
// for a row of another tag.
bool tomaFila(const platform::RecordSet& rs, qsizetype i, QLatin1String detalle, QLatin1String mes,
              LibroBloqueado& libro)
{
    const QString parte = rs.at(i, 0).toString();
    const Folio folio = rs.at(i, 1).toLongLong();
    if (parte == detalle) {
        libro.filas.detalles.insert(folio);
        libro.detalles.emplace(folio, detalleDe(rs, i, 1));
    } else if (parte == mes) {
        libro.filas.mensualidades.insert(folio);
        libro.meses.emplace(folio, mesDe(rs, i));
    } else {
        return false;
    }
    return true;
}

// The rows of a locking read of the book's parts: a detail locked ('d') or a month row ('m') with
// what it holds, or a row a part named again under the lock ('D', 'M').
void tomaBloqueadas(const platform::RecordSet& rs, LibroBloqueado& libro, FilasLibro& ahora)
{
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        if (tomaFila(rs, i, QLatin1String("d"), QLatin1String("m"), libro))
            continue;
        const Folio folio = rs.at(i, 1).toLongLong();
        if (rs.at(i, 0).toString() == QLatin1String("D"))
            ahora.detalles.insert(folio);
        else
            ahora.mensualidades.insert(folio);
    }
}

// The locking read of month rows by key, from the lowest up, with what they hold (the guardian in
// the column of a detail's student, the campus in that of its concept, the month and year in
// theirs); `folios` is an IN list.
QString columnasMes(const QString& t)
{
    return QStringLiteral("%1.folio_mens, NULL, %1.colegio, NULL, %1.monto_mens, %1.abono_mens, %1.estado_mens, NULL, "
                          "NULL, %1.run_apo, %1.mes, %1.agno, %2")
        .arg(t, nulos(kColumnasDetalle - 12));
}

QString mesesBloqueados(const QString& folios)
{
    return QStringLiteral("SELECT 'm', %1 FROM fnza_mensualidad WHERE folio_mens IN (%2) ORDER BY folio_mens FOR UPDATE")
        .arg(columnasMes(QStringLiteral("fnza_mensualidad")), folios);
}

}  // namespace

LecturaDelLibro LecturaPlanaDelLibro(const std::vector<ParteDelLibro>& partes, int columnas)
{
    // Each row named, and a detail's month row as this transaction's snapshot shows it.
    QStringList sql;
    LecturaDelLibro l;
    const QString resto = columnas > 3 ? QStringLiteral(", ") + nulos(columnas - 3) : QString();
    for (const ParteDelLibro& p : partes) {
        sql << (p.detalles ? QStringLiteral("SELECT 'ld', %1.folio_dtll, %1.folio_mens%3 FROM %2")
                           : QStringLiteral("SELECT 'lm', %1.folio_mens, 0%3 FROM %2"))
                   .arg(p.alias, p.desde, resto);
        l.valores += p.valores;
    }
    l.sql = unidas(sql);
    return l;
}

namespace {

// BloqueaLeido; with `soloClaves`, the locking read answers each row's key (and a detail's month
// row) rather than all it holds.
LibroBloqueado bloqueaLeido(const std::vector<ParteDelLibro>& partes, const platform::RecordSet& plano, Connection& cn,
                            bool soloClaves)
{
    FilasLibro leidas;
    std::map<Folio, Folio> mesLeido;
    for (qsizetype i = 0; i < plano.recordCount(); ++i) {
        const QString parte = plano.at(i, 0).toString();
        const bool detalle = parte == QLatin1String("ld");
        if (!detalle && parte != QLatin1String("lm"))
            continue;
        const Folio folio = plano.at(i, 1).toLongLong();
        if (detalle) {
            leidas.detalles.insert(folio);
            mesLeido[folio] = plano.at(i, 2).toLongLong();
        } else {
            leidas.mensualidades.insert(folio);
        }
    }
    pruebas::entreLecturaYBloqueo();

    // The lock: the details by key, then the month rows by key (theirs and the others read), then
    // the parts again, which wait only on a row added meanwhile.
    QStringList sql;
    platform::Params valores;
    const auto lista = [&](const std::set<Folio>& folios) {
        for (Folio f : folios)
            valores << f;
        return platform::marcasSql(qsizetype(folios.size()));
    };
    if (!leidas.detalles.empty()) {
        if (!soloClaves)
            valores += valoresDetalle();
        sql << QStringLiteral("SELECT 'd', %1 FROM fnza_detalle_mensualidad WHERE folio_dtll IN (%2) ORDER BY folio_dtll "
                              "FOR UPDATE")
                   .arg(soloClaves ? QStringLiteral("folio_dtll, folio_mens")
                                   : columnasDetalle(QStringLiteral("fnza_detalle_mensualidad")),
                        lista(leidas.detalles));
    }
    std::set<Folio> meses = leidas.mensualidades;
    for (const auto& [detalle, mes] : mesLeido) {
        if (mes != 0)
            meses.insert(mes);
    }
    if (!meses.empty())
        sql << (soloClaves ? QStringLiteral("SELECT 'm', folio_mens, NULL FROM fnza_mensualidad WHERE folio_mens IN (%1) "
                                            "ORDER BY folio_mens FOR UPDATE")
                                 .arg(lista(meses))
                           : mesesBloqueados(lista(meses)));
    const QString resto = soloClaves ? QStringLiteral("NULL") : nulos(kColumnasDetalle - 1);
    for (const ParteDelLibro& p : partes) {
        sql << (p.detalles ? QStringLiteral("SELECT 'D', %1.folio_dtll, %3 FROM %2 FOR UPDATE")
                           : QStringLiteral("SELECT 'M', %1.folio_mens, %3 FROM %2 FOR UPDATE"))
                   .arg(p.alias, p.desde, resto);
        valores += p.valores;
    }
    LibroBloqueado libro;
    FilasLibro ahora;
    const platform::RecordSet rs = cn.query(unidas(sql), valores, Connection::Keeping::Always);
    if (soloClaves) {
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString parte = rs.at(i, 0).toString();
            const Folio folio = rs.at(i, 1).toLongLong();
            if (parte == QLatin1String("d")) {
                libro.filas.detalles.insert(folio);
                libro.detalles[folio].folioMens = rs.at(i, 2).toLongLong();
            } else if (parte == QLatin1String("m")) {
                libro.filas.mensualidades.insert(folio);
            } else if (parte == QLatin1String("D")) {
                ahora.detalles.insert(folio);
            } else {
                ahora.mensualidades.insert(folio);
            }
        }
    } else {
        tomaBloqueadas(rs, libro, ahora);
    }
    // Every row read plainly is locked and the parts name no other; each detail is under the month
    // row the snapshot shows it under.
    bool alDia = ahora.dentroDe(leidas) && leidas.dentroDe(libro.filas);
    for (const auto& [folio, d] : libro.detalles)
        alDia = alDia && d.folioMens == mesLeido.at(folio);
    if (!alDia)
        throw platform::lostTransaction();
    return libro;
}

}  // namespace

LibroBloqueado BloqueaVigente(const std::vector<ParteDelLibro>& partes, Connection& cn)
{
    const LecturaDelLibro plana = LecturaPlanaDelLibro(partes, 3);
    // Both reads reach their rows by the keys given, a family's few: kept prepared when they come
    // again, the server only runs them.
    return bloqueaLeido(partes, cn.query(plana.sql, plana.valores, Connection::Keeping::Always), cn, false);
}

FilasLibro BloqueaVigenteSinLeer(const std::vector<ParteDelLibro>& partes, Connection& cn)
{
    const LecturaDelLibro plana = LecturaPlanaDelLibro(partes, 3);
    return bloqueaLeido(partes, cn.query(plana.sql, plana.valores, Connection::Keeping::Always), cn, true).filas;
}

LibroBloqueado BloqueaLeido(const std::vector<ParteDelLibro>& partes, const platform::RecordSet& plano, Connection& cn)
{
    return bloqueaLeido(partes, plano, cn, false);
}

LecturaDelLibro LecturaBloqueadaDelLibro(const std::vector<ParteDelLibro>& partes, int columnas)
{
    QStringList sql;
    LecturaDelLibro l;
    const QString resto = columnas > kColumnasDetalle + 1 ? QStringLiteral(", ") + nulos(columnas - kColumnasDetalle - 1)
                                                          : QString();
    for (const ParteDelLibro& p : partes) {
        if (p.detalles) {
            l.valores += valoresDetalle();
            sql << QStringLiteral("SELECT 'bd', %1%3 FROM %2 FOR UPDATE").arg(columnasDetalle(p.alias), p.desde, resto);
        } else {
            sql << QStringLiteral("SELECT 'bm', %1%3 FROM %2 FOR UPDATE").arg(columnasMes(p.alias), p.desde, resto);
        }
        l.valores += p.valores;
    }
    l.sql = unidas(sql);
    return l;
}

LibroBloqueado TomaBloqueado(const platform::RecordSet& leido, Connection& cn,
                             const std::function<bool(qsizetype)>& suyas)
{
    LibroBloqueado libro;
    for (qsizetype i = 0; i < leido.recordCount(); ++i)
        if (!suyas || suyas(i))
            tomaFila(leido, i, QLatin1String("bd"), QLatin1String("bm"), libro);
    FilasLibro ajenos;
    for (const auto& [folio, d] : libro.detalles) {
        if (d.folioMens != 0 && !libro.meses.count(d.folioMens))
            ajenos.mensualidades.insert(d.folioMens);
    }
    if (!ajenos.mensualidades.empty()) {
        const LibroBloqueado meses = BloqueaLibro(ajenos, cn);
        libro.meses.insert(meses.meses.begin(), meses.meses.end());
        libro.filas.mensualidades.insert(meses.filas.mensualidades.begin(), meses.filas.mensualidades.end());
    }
    return libro;
}

}  // namespace kalmeo::finance
