/*
 * Keeps the cash desks and their folio ranges in two families of tables: desks found by campus
 * code and name, and the older desks, whose ranges are identified by the desk and both bounds
 * together. A typed range follows one path: the text becomes whole numbers, a transaction opens,
 * the lock row is taken, the checks read, one write follows and the commit comes last. Those
 * checks read rows that the save does not write, so their answer holds only while the lock row is
 * held. Refusals come back as messages for the caller to show. Loading a desk's ranges also
 * writes, because it refreshes their closed marks.
 */
#include "finance/cashdesk/cajas.h"

#include "data/bloqueos.h"
#include "data/boletas_masivas.h"
#include "data/cajas.h"
#include "common/login_state.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <cmath>
#include <limits>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using platform::Transaction;

namespace {

// One lock name for each family of ranges, so a save in one does not wait for the lock of the
// other. The names differ by a single letter. New code that checks and then writes ranges must
// take the same name as the functions here: two saves under different names could both pass the
// check before either has written.
const QString kBloqueoRangosCaja = QStringLiteral("fnza_caja_folios");
const QString kBloqueoRangosAntiguos = QStringLiteral("fnza_cajas_folios");

// Read at each call, so a lock is taken in the name of the user logged in at that moment.
QString duenoBloqueoCaja()
{
    return common::loginState().UsuarioActual;
}

// The leading number of a typed folio as a whole number that fits the column; nullopt otherwise.
std::optional<qint64> folioDeTexto(const QString& texto)
{
    const double v = platform::val(texto);
    // The comparison with floor refuses fractions (150.5 gives nullopt, 150 passes) and NaN, which
    // equals nothing. The size test has to come before the cast, since casting a double that
    // qint64 cannot hold is undefined. Zero and negative numbers pass here; GuardaRango refuses
    // them.
    if (v != std::floor(v) || std::fabs(v) > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint64>(v);
}

// A typed folio of the older desks: digits only.
std::optional<qint64> folioEnteroDeTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // Nine digits at most, so the largest value is 999999999 and the conversion cannot overflow.
    // Blanks at the ends are dropped, while a sign or a decimal point is refused: "0150" gives
    // 150, "+150" and "1.5" give nullopt.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit())
            return std::nullopt;
    return t.toLongLong();
}

}  // namespace

QString CampusDeCajas(bool preKinder, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = ? LIMIT 1"),
                     {preKinder ? QStringLiteral("CODPK") : QStringLiteral("CODVQ")})
        .toString();
}

QStringList ListaCajas(const QString& colegio, Connection& cn)
{
    QStringList r;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT nombre FROM fnza_caja WHERE colegio = ?"), {colegio});
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

QString NombreCampusCaja(const QString& colegio, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT nombre FROM hist_cod_colegio WHERE colegio = ? LIMIT 1"), {colegio})
        .toString();
}

// Should several rows match, the lowest folio_caja is taken, so repeated calls settle on the same
// desk. Without a match the default result goes back, and its folioCaja of 0 is what GuardaCaja
// tests.
DatosCaja LeeCaja(const QString& nombre, const QString& colegio, Connection& cn)
{
    DatosCaja d;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT folio_caja, cajero, ubicacion FROM fnza_caja WHERE nombre = ? AND colegio = ? "
                                "ORDER BY folio_caja LIMIT 1"),
                 {nombre, colegio});
    if (rs.isEmpty())
        return d;
    d.folioCaja = rs.field(0).toLongLong();
    d.cajero = rs.field(1).toString();
    d.ubicacion = rs.field(2).toString();
    return d;
}

// The new texts are trimmed before they are tested and stored, but nombreActual is used as given
// to find the desk. A caller has three outcomes to tell apart: written, refused with a message,
// and blank input, which sets neither field.
ResultadoCaja GuardaCaja(const QString& colegio, const QString& nombreActual, const QString& nombre,
                         const QString& cajero, const QString& ubicacion, Connection& cn)
{
    ResultadoCaja r;
    const QString n = nombre.trimmed(), c = cajero.trimmed(), u = ubicacion.trimmed();
    if (n.isEmpty() || c.isEmpty() || u.isEmpty())
        return r;
    if (nombreActual.isEmpty()) {
        data::InsertaCaja(colegio, n, c, u, cn);
        r.escrita = true;
        return r;
    }
    // The name is turned into folio_caja first, so the update goes by the key and can change the
    // name itself. A desk renamed or removed since the caller read it comes back as 0 and is
    // reported.
    const DatosCaja caja = LeeCaja(nombreActual, colegio, cn);
    if (caja.folioCaja == 0) {
        r.rechazo = MessageRequest{QStringLiteral("La caja \"%1\" ya no existe.").arg(nombreActual),
                                   QStringLiteral("Error"), Icon::Critical};
        return r;
    }
    try {
        data::ActualizaCaja(caja.folioCaja, n, c, u, cn);
    } catch (const platform::DbError& e) {
        // No query looks for the new name beforehand, so the duplicate key is how a name already
        // taken shows itself. Other database errors go on to the caller unchanged.
        if (!e.isDuplicateKey())
            throw;
        r.rechazo = MessageRequest{QStringLiteral("Ya existe una caja de nombre \"%1\" en este colegio.").arg(n),
                                   QStringLiteral("Error"), Icon::Critical};
        return r;
    }
    r.escrita = true;
    return r;
}

std::vector<RangoCaja> CargaFoliosCaja(qint64 folioCaja, const QString& colegio, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        // Created inside the lambda because the body can run more than once: declared outside, a
        // second attempt would append the same ranges again.
        std::vector<RangoCaja> rangos;
        Transaction tx(cn);
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT folio_asig, fecha_asig, folio_ini, folio_fin, fecha_mod FROM fnza_caja_folios "
                                    "WHERE folio_caja = ? ORDER BY folio_ini DESC"),
                     {folioCaja});
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            RangoCaja g;
            g.folioAsig = rs.at(i, 0).toLongLong();
            // The first 19 characters are exactly the length of the format. A fraction of a second
            // after them would make fromString fail and leave the date invalid.
            g.fechaAsig = QDateTime::fromString(rs.at(i, 1).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            g.folioIni = rs.at(i, 2).toLongLong();
            g.folioFin = rs.at(i, 3).toLongLong();
            g.fechaMod = QDateTime::fromString(rs.at(i, 4).toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // Both bounds belong to the range, hence the + 1: 150 to 250 starts with 101 folios,
            // and 40 receipts in it leave 61.
            g.disponibles = g.folioFin - g.folioIni + 1;
            rangos.push_back(g);
        }
        // Without ranges the joined statement below would be an empty text, so the work ends here.
        if (rangos.empty()) {
            tx.commit();
            return rangos;
        }
        // Each range's receipts counted by its own bounds, as values: a look-up of the folio index
        // over that range alone. A count whose bounds come from the range's row (a correlated count,
        // a join on BETWEEN) gets no such look-up and reads the whole book once for every range.
        QStringList cuentas;
        platform::Params valores;
        for (size_t i = 0; i < rangos.size(); ++i) {
            // Each SELECT takes four values, pushed below in the order of its placeholders. The
            // first is the range's index in the vector: UNION ALL promises no row order, so the
            // index is what leads each count back to its range. A range without receipts still
            // returns a row, with 0.
            cuentas << QStringLiteral("SELECT ? AS n, COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico BETWEEN ? AND ? "
                                      "AND colegio = ?");
            valores << qint64(i) << rangos[i].folioIni << rangos[i].folioFin << colegio;
        }
        const platform::RecordSet usados = cn.query(cuentas.join(QStringLiteral(" UNION ALL ")), valores);
        for (qsizetype i = 0; i < usados.recordCount(); ++i)
            rangos[size_t(usados.at(i, 0).toLongLong())].disponibles -= usados.at(i, 1).toLongLong();
        std::vector<std::pair<qint64, bool>> llenos;
        // The list carries the ranges with free folios too, as false, so a range that has room
        // again does not keep an old mark. A range of 101 folios with 101 receipts has 0 left and
        // goes in as true.
        for (const RangoCaja& g : rangos)
            llenos.emplace_back(g.folioAsig, g.disponibles < 1);
        data::MarcaRangosCerrados(folioCaja, llenos, cn);
        tx.commit();
        return rangos;
    });
}

Rechazo GuardaRango(const RangoPedido& pedido, Connection& cn)
{
    const std::optional<qint64> p = folioDeTexto(pedido.inicial), u = folioDeTexto(pedido.final_);
    // Both values are known to exist before they are compared. Equal bounds pass: they make a
    // range of one folio.
    if (!p || !u || *p <= 0 || *u <= 0 || *p > *u)
        return MessageRequest{QStringLiteral("Error en el valor de los folios.\r\nReviselos por favor."),
                              QStringLiteral("Error de Validación"), Icon::Critical};
    const bool editando = pedido.editado.has_value();
    // An edit finds its row by folioAsig, so only a new range needs a desk.
    if (!editando && pedido.folioCaja == 0)
        return MessageRequest{QStringLiteral("La caja seleccionada no existe."), QStringLiteral("Error"), Icon::Critical};
    // Both flags are true for a new range, so its overlap check runs and a refusal speaks of the
    // first folios. An edit from 150-250 to 150-300 sets only cambiaFinal, and a refusal speaks of
    // the last ones. With neither set the check is skipped, but the update still runs.
    const bool cambiaInicial = !editando || *p != pedido.editado->folioIni;
    const bool cambiaFinal = !editando || *u != pedido.editado->folioFin;
    return platform::retryTransaction(cn, [&]() -> Rechazo {
        Transaction tx(cn);
        // The overlap check reads ranges it does not write: the lock row is its guard, also across
        // the nodes of a cluster (data/bloqueos.h).
        data::TomaBloqueo(kBloqueoRangosCaja, duenoBloqueoCaja(), cn);
        if (cambiaInicial || cambiaFinal) {
            // Every overlap, not only a bound inside another range: a range that would enclose
            // another is refused too.
            const qint64 cruces =
                cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_caja_folios WHERE folio_ini <= ? AND folio_fin >= ? "
                                         "AND folio_asig <> ?"),
                          {*u, *p, editando ? pedido.editado->folioAsig : qint64(0)})
                    .toLongLong();
            if (cruces > 0)
                return MessageRequest{cambiaInicial ? QStringLiteral("Folios Iniciales están siendo ocupados")
                                                    : QStringLiteral("Folios finales están siendo ocupados"),
                                      QStringLiteral("Error"), Icon::Critical};
        }
        if (editando) {
            if (data::ActualizaRangoCaja(pedido.editado->folioAsig, *p, *u, cn) != 1)
                return MessageRequest{QStringLiteral("El rango de folios ya no existe."), QStringLiteral("Error"),
                                      Icon::Critical};
        } else {
            data::InsertaRangoCaja(pedido.folioCaja, *p, *u, cn);
        }
        // The refusals above return before this point, so they commit nothing.
        tx.commit();
        return std::nullopt;
    });
}

// --- The older desks ----------------------------------------------------------------------------------

namespace {

MessageRequest avisoRangoAntiguo(const QString& texto)
{
    return MessageRequest{texto, QString(), Icon::Critical};
}

MessageRequest foliosAntiguosInvalidos()
{
    return avisoRangoAntiguo(QStringLiteral("Los folios deben ser números enteros, el inicial mayor que 0 y no mayor "
                                            "que el final."));
}

// The active range of any desk, other than the one given, that shares a folio with [ini, fin]; a
// message naming it, or nullopt.
Rechazo cruceActivoAntiguo(qint64 caja, LimitesRango propio, qint64 ini, qint64 fin, Connection& cn)
{
    // Same overlap test as in GuardaRango, but limited to active ranges. The range itself is left
    // out by desk and both stored bounds, so the caller must pass the bounds as they are in the
    // table, not the new ones: changing 100-200 to 150-260 passes 100-200 as `propio`. Of several
    // overlaps, the one with the lowest first folio is named.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio, folio_inicial, folio_final FROM fnza_cajas_folios WHERE activo = 'SI' "
                       "AND folio_inicial <= ? AND folio_final >= ? AND NOT (folio = ? AND folio_inicial = ? "
                       "AND folio_final = ?) ORDER BY folio_inicial LIMIT 1"),
        {fin, ini, caja, propio.inicial, propio.final_});
    if (rs.isEmpty())
        return std::nullopt;
    return avisoRangoAntiguo(QStringLiteral("Los folios de %1 a %2 ya están en el rango activo de %3 a %4 de la Caja %5.")
                                 .arg(ini)
                                 .arg(fin)
                                 .arg(rs.field(1).toLongLong())
                                 .arg(rs.field(2).toLongLong())
                                 .arg(rs.field(0).toLongLong()));
}

// Looks for exactly these bounds on this desk, active or not; mere overlap does not count. FOR
// UPDATE keeps a found row locked until the transaction ends, so call it inside one.
bool existeRangoAntiguo(qint64 caja, qint64 ini, qint64 fin, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM fnza_cajas_folios WHERE folio = ? AND folio_inicial = ? "
                                    "AND folio_final = ? FOR UPDATE"),
                     {caja, ini, fin})
                .isEmpty();
}

MessageRequest rangoAntiguoRepetido()
{
    return avisoRangoAntiguo(QStringLiteral("La caja ya tiene un rango con esos folios."));
}

MessageRequest rangoAntiguoInexistente()
{
    return avisoRangoAntiguo(QStringLiteral("El rango de folios ya no existe en la caja."));
}

}  // namespace

std::vector<qint64> CajasAntiguas(Connection& cn)
{
    std::vector<qint64> r;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT caja FROM fnza_cajas ORDER BY caja"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back(rs.at(i, 0).toLongLong());
    return r;
}

qint64 NumeroCajaAntigua(const QString& textoCombo)
{
    // Skips the five characters of "Caja " and reads the rest: "Caja 12" gives 12. A shorter text
    // leaves nothing to read and gives 0.
    return folioEnteroDeTexto(textoCombo.mid(5)).value_or(0);
}

platform::RecordSet RangosCajaAntigua(qint64 caja, Connection& cn)
{
    // The join goes through the desk's folio, and the FOLIO column hands that key back. Together
    // with the two bounds it is what the functions below use to find a range.
    return cn.query(QStringLiteral("SELECT CONCAT('Caja ', c.caja) AS CAJA, f.folio_inicial AS FOLIO_INICIAL, "
                                   "f.folio_final AS FOLIO_FINAL, f.activo AS ACTIVO, f.folio AS FOLIO "
                                   "FROM fnza_cajas c JOIN fnza_cajas_folios f ON f.folio = c.folio WHERE c.caja = ? "
                                   "ORDER BY f.folio_inicial"),
                    {caja});
}

Rechazo InsertaRangoAntiguo(qint64 caja, const QString& inicial, const QString& final_, Connection& cn)
{
    const auto ini = folioEnteroDeTexto(inicial), fin = folioEnteroDeTexto(final_);
    // The last folio needs no test of its own against 0, as it cannot be below a first folio that
    // is above 0.
    if (!ini || !fin || *ini <= 0 || *ini > *fin)
        return foliosAntiguosInvalidos();
    // A loop of its own instead of retryTransaction, because here a duplicate key is also worth
    // another attempt: the next pass repeats the checks and computes the correlative afresh.
    platform::RetryBudget intentos;
    for (;;) {
        try {
            Transaction tx(cn);
            // Guard of the repeated-range check and of the next correlative (data/bloqueos.h).
            data::TomaBloqueo(kBloqueoRangosAntiguos, duenoBloqueoCaja(), cn);
            if (cn.query(QStringLiteral("SELECT 1 FROM fnza_cajas WHERE folio = ? LIMIT 1"), {caja}).isEmpty())
                return avisoRangoAntiguo(QStringLiteral("No existe la Caja %1.").arg(caja));
            if (existeRangoAntiguo(caja, *ini, *fin, cn))
                return rangoAntiguoRepetido();
            // A desk without ranges has a NULL maximum, which COALESCE turns into 0, so its first
            // correlative is 1. After 1, 2 and 5 comes 6; gaps are not filled.
            const qint64 correlativo =
                cn.scalar(QStringLiteral("SELECT COALESCE(MAX(correlativo_caja), 0) + 1 FROM fnza_cajas_folios "
                                         "WHERE folio = ?"),
                          {caja})
                    .toLongLong();
            data::InsertaRangoCajaAntigua(caja, *ini, *fin, correlativo, cn);
            tx.commit();
            return std::nullopt;
        } catch (const platform::DbError& e) {
            // The transaction of this attempt has already been destroyed when the handler runs, so
            // a depth above 0 means the caller has one open. Repeating only this part inside it
            // would not be a fresh start, so the error goes up to the caller.
            if (cn.transactionDepth() > 0 || !intentos.again(e, e.isDuplicateKey()))
                throw;
        }
    }
}

Rechazo ModificaRangoAntiguo(qint64 caja, LimitesRango actual, const QString& inicial, const QString& final_,
                             Connection& cn)
{
    const auto ini = folioEnteroDeTexto(inicial), fin = folioEnteroDeTexto(final_);
    if (!ini || !fin || *ini <= 0 || *ini > *fin)
        return foliosAntiguosInvalidos();
    return platform::retryTransaction(cn, [&]() -> Rechazo {
        Transaction tx(cn);
        data::TomaBloqueo(kBloqueoRangosAntiguos, duenoBloqueoCaja(), cn);
        const platform::RecordSet propio =
            cn.query(QStringLiteral("SELECT activo FROM fnza_cajas_folios WHERE folio = ? AND folio_inicial = ? "
                                    "AND folio_final = ? FOR UPDATE"),
                     {caja, actual.inicial, actual.final_});
        if (propio.isEmpty())
            return rangoAntiguoInexistente();
        // With unchanged bounds the search would find the range itself and refuse it as repeated,
        // so it is made only when a bound differs.
        if ((*ini != actual.inicial || *fin != actual.final_) && existeRangoAntiguo(caja, *ini, *fin, cn))
            return rangoAntiguoRepetido();
        // An inactive range may overlap others; the test for it waits until
        // CambiaActivoRangoAntiguo activates it.
        if (propio.field(0).toString() == QLatin1String("SI"))
            if (Rechazo cruce = cruceActivoAntiguo(caja, actual, *ini, *fin, cn))
                return cruce;
        data::ActualizaRangoCajaAntigua(caja, actual.inicial, actual.final_, *ini, *fin, cn);
        tx.commit();
        return std::nullopt;
    });
}

Rechazo EliminaRangoAntiguo(qint64 caja, LimitesRango rango, Connection& cn)
{
    // A single statement without the lock row: taking a range away cannot make two ranges share a
    // folio. A count of 0 tells that the range was already gone.
    if (data::EliminaRangoCajaAntigua(caja, rango.inicial, rango.final_, cn) == 0)
        return rangoAntiguoInexistente();
    return std::nullopt;
}

Rechazo CambiaActivoRangoAntiguo(qint64 caja, LimitesRango rango, bool& activado, Connection& cn)
{
    return platform::retryTransaction(cn, [&]() -> Rechazo {
        Transaction tx(cn);
        data::TomaBloqueo(kBloqueoRangosAntiguos, duenoBloqueoCaja(), cn);
        const platform::RecordSet propio =
            cn.query(QStringLiteral("SELECT activo FROM fnza_cajas_folios WHERE folio = ? AND folio_inicial = ? "
                                    "AND folio_final = ? FOR UPDATE"),
                     {caja, rango.inicial, rango.final_});
        if (propio.isEmpty())
            return rangoAntiguoInexistente();
        // The direction comes from the locked row, not from what the caller's grid showed. Any
        // value other than 'SI' counts as inactive. The flag is set before the overlap check, so
        // it tells what happened only when the function returns nullopt.
        activado = propio.field(0).toString() != QLatin1String("SI");
        // Only activation can bring a conflict, so switching off skips the check.
        if (activado)
            if (Rechazo cruce = cruceActivoAntiguo(caja, rango, rango.inicial, rango.final_, cn))
                return cruce;
        data::ActivaRangoCajaAntigua(caja, rango.inicial, rango.final_, activado, cn);
        tx.commit();
        return std::nullopt;
    });
}

QString AvisoFolioFueraDeCajas(qint64 folio)
{
    return QStringLiteral("El folio %1 no se encuentra en el rango de las cajas definidas").arg(folio);
}

Rechazo PreguntaFolioFueraDeCajas(qint64 folio, Connection& cn)
{
    // One read: whether any active range holds the folio, and whether there is any active range.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT COALESCE(SUM(? BETWEEN folio_inicial AND folio_final), 0), COUNT(*) "
                                "FROM fnza_cajas_folios WHERE activo = ?"),
                 {folio, QStringLiteral("SI")});
    // The first column counts the active ranges that hold the folio, the second all active ranges.
    // With 100-200 and 400-600 active, folio 500 gives 1 and 2 and needs no question; folio 300
    // gives 0 and 2 and is asked about. Without active ranges SUM is NULL, COALESCE makes it 0,
    // and the count of 0 ends it here.
    if (rs.isEmpty() || rs.at(0, 1).toLongLong() == 0 || rs.at(0, 0).toLongLong() > 0)
        return std::nullopt;
    MessageRequest m{AvisoFolioFueraDeCajas(folio) +
                         QStringLiteral(": el libro de ventas no se emitirá mientras ninguna caja activa tenga "
                                        "este folio en su rango (Administración de Datos > Cajas).\n\n"
                                        "¿Desea emitir la boleta con el folio %1 de todos modos?")
                             .arg(folio),
                     QStringLiteral("Folio fuera de las cajas"), Icon::Warning};
    m.buttons = platform::Buttons::YesNo;
    // Going on has to be chosen: the default answer leaves the receipt unissued.
    m.defaultAnswer = platform::Answer::No;
    return m;
}

}  // namespace kalmeo::finance
