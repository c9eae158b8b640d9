/*
 * Keeps the cheques a guardian hands in and the links that assign their amounts to a student's
 * monthly cheque movements. Reads fill the window's lists and texts directly, while writes go
 * through `enTransaccion`, whose body locks rows, decides on what it then reads, writes its audit
 * row and commits. A body that refuses sets `aviso` and returns before its commit. The profile
 * picks between two readings of a link: `Principal` works with assigned amounts and the detail's
 * school year, the other with links that carry no amount. The automatic runs take their picture
 * from `bloqueaVinculacion`, decide in memory and write at the end.
 */
#include "finance/cheques/ingreso_cheques.h"

#include "common/anchos.h"
#include "common/dinero.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/bitacoras.h"
#include "data/cheques.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/validaciones.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <algorithm>
#include <utility>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

// The campus code lives in the `cfg` row whose `param` is CODVQ and is asked for at each call,
// nothing being kept here. `condicionMatricula` and `InfoAdicional` compare it with
// `kCampusDicom`.
QString CampusActual(Connection& cn)
{
    return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                            {QStringLiteral("CODVQ")}, cn);
}

namespace {

QString campusActual(Connection& cn)
{
    return CampusActual(cn);
}

// Takes the column from the current row, so a loop over several rows has to advance the set with
// `moveNext`. Code that addresses rows by index calls `textoCampo` on `at(i, col)` instead.
QString txtCheque(const platform::RecordSet& rs, int col)
{
    return common::textoCampo(rs.field(col));
}

// The native code and the driver's text go into the box as they come; the exception itself is
// handed on too, so that `toldWithKindOf` can work from its kind and not only from the text.
MessageRequest anomalia(const platform::DbError& e)
{
    return platform::toldWithKindOf({QStringLiteral("Anomalía: %1\nMotivo : %2").arg(e.nativeCode()).arg(e.message()),
                                     QStringLiteral("ANOMALÍA"), Icon::Critical},
                                    e);
}

// The common refusal of the link operations: a cheque or movement that is not there, no amount
// left to assign, or a write that did not touch exactly one row.
MessageRequest sinOperacion()
{
    return {QStringLiteral("No se pudo realizar la operacion."), QStringLiteral("ANOMALÍA"), Icon::Critical};
}

// One cheque operation: `cuerpo` fills the result inside one transaction, which it commits itself;
// when it lost to another desk's the whole runs again (platform/retry.h). A database failure leaves
// nothing and comes back as the anomaly box, or as `repetido` for a key already taken.
template <typename R, typename Cuerpo>
R enTransaccion(Connection& cn, Cuerpo&& cuerpo, std::optional<MessageRequest> repetido = std::nullopt)
{
    try {
        // The result and the transaction are created inside the retried function, so a second
        // attempt starts with a count of zero and no notice from the first. For the same reason a
        // body must not change anything it captured: it may run more than once.
        return platform::retryTransaction(cn, [&] {
            R r;
            platform::Transaction tx(cn);
            // A body that returns without calling `commit` has refused; its `aviso` still reaches
            // the caller through the result.
            cuerpo(r, tx);
            return r;
        });
    } catch (const platform::DbError& e) {
        // The result is built anew here because whatever the failed body had filled in, such as a
        // folio, was not kept. `repetido` is used just for a duplicate key and only when the
        // caller gave one; other failures get the anomaly box.
        R r;
        r.aviso = repetido && e.isDuplicateKey() ? *repetido : anomalia(e);
        return r;
    }
}

// Needs `postulantes` under the alias `p`. The order, both surnames and then the names with single
// spaces, is the one `BuscaAlumnosPorNombre` writes its results in, so a name picked from that
// list can be searched again by `RunDeNombre`.
const QString kNombreCompletoAlumno = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");

// The student's cheque movements of a school year, each with what its links to this student hold.
const QString kTablasMovimientosAlumno = QStringLiteral(
    "FROM fnza_movimientos_mensualidad m "
    "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = m.folio_mvto "
    "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = dm.folio_dtll ");
// Takes two values, the student and then the year. The year is the detail's `agno`, not the year
// of the due date, so an instalment falling due the next January still belongs to its school year.
// Annulled movements and those without a positive amount stay out.
const QString kFiltroMovimientosAlumno = QStringLiteral(
    "WHERE m.tipo_pago = 'chqe' AND m.estado_pago <> 'nula' AND m.monto_pago > 0 AND d.run_alu = ? AND d.agno = ? ");
// Joins the two constants above, which must stay declared before it, since constants of one file
// are initialised in the order they are written. They are kept apart because the locking read puts
// another join between the tables and the filter.
const QString kDesdeMovimientosAlumno = kTablasMovimientosAlumno + kFiltroMovimientosAlumno;
// `asignado` adds up only the links of this student, while `vinculos` counts those of any student.
// A movement linked once, for a sibling, therefore comes out with 0 assigned and 1 link.
const QString kMovimientosAlumno = QStringLiteral(
    "SELECT m.folio_mvto, d.run_alu, m.fech_venc_cptos, m.monto_pago, m.fech_pago, "
    "  COALESCE((SELECT SUM(v.monto) FROM fnza_chq_mvto v WHERE v.folio_mvto = m.folio_mvto AND v.run_alu = d.run_alu), 0) "
    "    AS asignado, "
    "  (SELECT COUNT(*) FROM fnza_chq_mvto v WHERE v.folio_mvto = m.folio_mvto) AS vinculos ") + kDesdeMovimientosAlumno;

// One cheque movement as the runs and the grid see it. The due date is held twice: as a date, for
// comparing, and as text, for the grid and the audit row.
struct Movimiento {
    qint64 folio = 0;
    QString runAlu;
    QDate vencimiento;
    QString vencimientoTexto;
    qint64 monto = 0;
    QString fechaPago;
    qint64 asignado = 0;
    qint64 vinculos = 0;
    // What is still uncovered for this student: 50000 with 20000 assigned leaves 30000. Nothing
    // here stops it from falling to zero or below, so callers test for that before they link.
    qint64 resto() const { return monto - asignado; }
};

// A movement from its row of a read, its columns from `desde` on (folio, student, due date, amount,
// payment date, what its links to the student hold, how many links it has).
Movimiento movimientoDe(const platform::RecordSet& rs, qsizetype i, int desde)
{
    // The values fill `Movimiento` by position, so the order of its fields and that of the columns
    // must change together. `desde` is 0 for the plain read and 1 for the locking one, whose
    // column 0 is the part's letter.
    return {rs.at(i, desde).toLongLong(),        common::textoCampo(rs.at(i, desde + 1)),
            rs.at(i, desde + 2).toDate(),        common::textoCampo(rs.at(i, desde + 2)),
            rs.at(i, desde + 3).toLongLong(),    common::textoCampo(rs.at(i, desde + 4)),
            rs.at(i, desde + 5).toLongLong(),    rs.at(i, desde + 6).toLongLong()};
}

// An unlocked read, fit for showing the grid. The automatic runs must not decide on it, as another
// desk may link in between; they use `bloqueaVinculacion`.
std::vector<Movimiento> leeMovimientos(const QString& runAlu, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(kMovimientosAlumno + QStringLiteral("ORDER BY m.folio_mvto"), {runAlu, agno});
    std::vector<Movimiento> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back(movimientoDe(rs, i, 0));
    return v;
}

// A cheque as an automatic run weighs it. `asignado` and `vinculos` cover its links to every
// student, since the cheque's amount is shared among them all.
struct Cheque {
    qint64 folio = 0;
    QString runApo, serie, numero;
    QDate fecha;
    qint64 monto = 0;
    qint64 asignado = 0;
    bool elegibleSinVinculos = false;
    qint64 vinculos = 0;
    qint64 resto() const { return monto - asignado; }
    // A cheque already in use stays eligible while money is left on it, whatever its dates. An
    // unused one depends on the flag from the query, which asks that both its entry year and its
    // own year be 2016 or later. So a cheque of 30000 dated 2015 is passed over when unlinked, but
    // is eligible once 10000 of it is linked.
    bool elegible() const { return vinculos > 0 ? asignado < monto : elegibleSinVinculos; }
};

// What an automatic run decides on, as its locks found it.
struct CorridaBloqueada {
    std::vector<Movimiento> movimientos;
    std::vector<Cheque> cheques;  // protested ones left out: they never take part
};

// NULL columns of a part of the run's locking read, for the columns of the other parts.
QString nulos(int n)
{
    // Gives no comma at either end, so the SQL around it must write its own.
    return QStringList(n, QStringLiteral("NULL")).join(QStringLiteral(", "));
}

// The locking read's columns: the part and the row's key, then a movement's six further columns, a
// cheque's nine and a detail's month row; each part fills its own and leaves the rest NULL, so that
// every column keeps one type (the texts of dates are written from it).
constexpr int kColumnasMovimientoIngreso = 6, kColumnasChequeIngreso = 9;
// With these values the cheque's columns are 8 to 16 and the detail's month row is 17; 0 and 1 are
// the part and key, 2 to 7 the movement's. Each SELECT of the union must yield these 18 columns in
// this order.
constexpr int kCheque = 2 + kColumnasMovimientoIngreso, kMesDelDetalle = kCheque + kColumnasChequeIngreso;

// Before an automatic run decides, the student's details of the year and his cheque movements, with
// the guardian's cheques, named by one plain read; then one statement that locks them in the
// book's order: the details by key, their month rows, the movements by key, the movements again
// through the student's details with what their links hold (a locking read through a join sees the
// links another desk committed since the first read; a subquery would read that first picture),
// and last the cheques by key with what theirs hold, those handed to another guardian since left
// out. A detail moved to another month row since the first read runs the whole transaction again.
CorridaBloqueada bloqueaVinculacion(const QString& runAlu, int agno, const QString& runApo, Connection& cn)
{
    // The plain read names what to lock. The leading 0, 1 or 2 tells details, movements and
    // cheques apart, and the values follow the three parts: student and year twice, then the
    // guardian.
    const platform::RecordSet plano = cn.query(
        QStringLiteral("SELECT 0, folio_dtll, folio_mens FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                       "UNION ALL SELECT 1, m.folio_mvto, NULL %1"
                       "UNION ALL SELECT 2, folio_chq, NULL FROM fnza_cheques_recibidos WHERE run_apo = ?")
            .arg(kDesdeMovimientosAlumno),
        {runAlu, agno, runAlu, agno, runApo});
    std::set<Folio> detalles, meses, movimientos, cheques;
    std::map<Folio, Folio> mesLeido;
    // Indexed by the number the query puts in its first column, so this order and those literals
    // belong together. Being sets, they hold a movement reached through two details just once, and
    // hand out their folios in ascending order.
    std::set<Folio>* const clases[] = {&detalles, &movimientos, &cheques};
    for (qsizetype i = 0; i < plano.recordCount(); ++i) {
        const Folio folio = plano.at(i, 1).toLongLong();
        clases[plano.at(i, 0).toInt()]->insert(folio);
        if (plano.at(i, 0).toInt() == 0) {
            // A detail without a month row reads as 0. It adds nothing to lock, but the 0 is
            // remembered, so a detail that gains a month row in the meantime is noticed as well.
            mesLeido[folio] = plano.at(i, 2).toLongLong();
            if (mesLeido[folio] != 0)
                meses.insert(mesLeido[folio]);
        }
    }
    // Stands in the gap between the two reads, the moment when another desk's commit can make the
    // named rows out of date. The checks on the locked rows below exist for that gap.
    pruebas::entreLecturaYBloqueo();

    QStringList partes;
    platform::Params valores;
    // Returns the place marks and, as a side effect, appends the folios to `valores`. The parts
    // must therefore be built in the order they appear in the statement, or values would land on
    // the wrong marks.
    const auto lista = [&](const std::set<Folio>& folios) {
        for (const Folio f : folios)
            valores << f;
        return platform::marcasSql(qsizetype(folios.size()));
    };
    // Fifteen NULLs, the movement's six and the cheque's nine, for the parts that only carry a
    // key.
    const QString resto = nulos(kColumnasMovimientoIngreso + kColumnasChequeIngreso);
    // This and the next parts are added only when there are folios, because an empty `IN ()` is a
    // syntax error in MySQL.
    if (!detalles.empty())
        partes << QStringLiteral("SELECT 'd', folio_dtll, %1, folio_mens FROM fnza_detalle_mensualidad "
                                 "WHERE folio_dtll IN (%2) ORDER BY folio_dtll FOR UPDATE")
                      .arg(resto, lista(detalles));
    if (!meses.empty())
        partes << QStringLiteral("SELECT 'm', folio_mens, %1, NULL FROM fnza_mensualidad WHERE folio_mens IN (%2) "
                                 "ORDER BY folio_mens FOR UPDATE")
                      .arg(resto, lista(meses));
    // Locks the movements by key alone. Its rows, like those of the month part, are not used
    // afterwards; they are in the union for their locks.
    if (!movimientos.empty())
        partes << QStringLiteral("SELECT 'v', folio_mvto, %1, NULL FROM fnza_movimientos_mensualidad "
                                 "WHERE folio_mvto IN (%2) ORDER BY folio_mvto FOR UPDATE")
                      .arg(resto, lista(movimientos));
    // Goes by student and year, not by a list of keys, so it is added even if the plain read found
    // nothing and the union never lacks a part. The LEFT JOIN keeps movements without links, which
    // count as 0 because COUNT skips NULL. As in the plain query, the sum takes this student's
    // links and the count everyone's.
    partes << QStringLiteral("SELECT 'M', m.folio_mvto, d.run_alu, m.fech_venc_cptos, m.monto_pago, m.fech_pago, "
                             "COALESCE(SUM(IF(v.run_alu = d.run_alu, v.monto, 0)), 0), COUNT(v.folio_chq), %1, NULL ")
                      .arg(nulos(kColumnasChequeIngreso)) +
                  kTablasMovimientosAlumno + QStringLiteral("LEFT JOIN fnza_chq_mvto v ON v.folio_mvto = m.folio_mvto ") +
                  kFiltroMovimientosAlumno + QStringLiteral("GROUP BY m.folio_mvto, d.run_alu ORDER BY m.folio_mvto FOR UPDATE");
    // These two belong to the filter of the part just added; its text has no other marks, so they
    // can follow it.
    valores << runAlu << agno;
    // Without cheques the part is dropped and the run receives an empty list, which leaves it with
    // nothing to link.
    if (!cheques.empty()) {
        // Every cheque of the guardian the first read named is locked, protested ones too, so two
        // desks linking the same guardian take turns.
        valores << runApo;
        // The guardian is asked for again next to the keys: a cheque that changed hands since the
        // first read no longer matches. His value went in before the folios because his mark comes
        // first in the text.
        partes << QStringLiteral("SELECT 'c', c.folio_chq, %1, c.run_apo, c.chq_serie, c.chq_numero, c.chq_fecha, "
                                 "c.monto_chq, COALESCE(SUM(v.monto), 0), COUNT(v.folio_chq), "
                                 "(YEAR(c.fec_ingreso) >= 2016 AND YEAR(c.chq_fecha) >= 2016), c.estado_chq, NULL "
                                 "FROM fnza_cheques_recibidos c LEFT JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
                                 "WHERE c.run_apo = ? AND c.folio_chq IN (%2) GROUP BY c.folio_chq ORDER BY c.folio_chq "
                                 "FOR UPDATE")
                      .arg(nulos(kColumnasMovimientoIngreso), lista(cheques));
    }
    // The parentheses tie each ORDER BY and FOR UPDATE to its own SELECT; without them MySQL would
    // not accept them in the middle of a union.
    const platform::RecordSet rs =
        cn.query(QLatin1Char('(') + partes.join(QStringLiteral(") UNION ALL (")) + QLatin1Char(')'), valores);
    CorridaBloqueada r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString parte = rs.at(i, 0).toString();
        if (parte == QLatin1String("d")) {
            // The month row locked was the one first read. If the detail now points to another,
            // the locks no longer match the book, so the attempt is given up. `at` finds its key
            // because the locked details were taken from the same first read.
            if (rs.at(i, kMesDelDetalle).toLongLong() != mesLeido.at(rs.at(i, 1).toLongLong()))
                throw platform::lostTransaction();
        } else if (parte == QLatin1String("M")) {
            // Column 1 is the folio, hence the offset of 1.
            r.movimientos.push_back(movimientoDe(rs, i, 1));
        } else if (parte == QLatin1String("c") && common::textoCampo(rs.at(i, kCheque + 8)) != QLatin1String("prto")) {
            // The offsets from `kCheque` follow the order of the cheque part's SELECT. Its state,
            // the last of the nine, was already used in the condition above to leave out protested
            // cheques, which are locked all the same.
            Cheque c;
            c.folio = rs.at(i, 1).toLongLong();
            c.runApo = common::textoCampo(rs.at(i, kCheque));
            c.serie = common::textoCampo(rs.at(i, kCheque + 1));
            c.numero = common::textoCampo(rs.at(i, kCheque + 2));
            c.fecha = rs.at(i, kCheque + 3).toDate();
            c.monto = rs.at(i, kCheque + 4).toLongLong();
            c.asignado = rs.at(i, kCheque + 5).toLongLong();
            c.vinculos = rs.at(i, kCheque + 6).toLongLong();
            // The comparison on years comes back as 1, 0 or NULL; a missing date gives NULL, which
            // reads as 0 and so as not eligible.
            c.elegibleSinVinculos = rs.at(i, kCheque + 7).toLongLong() == 1;
            r.cheques.push_back(c);
        }
    }
    return r;
}

QString detalleVinculo(const QString& serie, const QString& numero, const QString& vencimiento)
{
    // The three texts are given in one call, so Qt replaces the marks in a single pass and a
    // percent sign inside a series or number is not taken for a mark.
    return QStringLiteral("Se asigno el cheque Serie: %1 Número: %2 a la mensualidad %3").arg(serie, numero, vencimiento);
}

// The links an automatic run makes, with their audit rows: the run decides on the amounts kept
// here, and writes them all at the end, two statements however many they are.
class VinculosDeCorrida {
public:
    explicit VinculosDeCorrida(const QString& runAlumno) : runAlumno_(runAlumno) {}

    // Besides noting the link, it updates both sides in memory, so the next decision of the run
    // already counts it. Linking 40000 of a cheque of 100000 leaves 60000 on it and closes a
    // movement of 40000. The caller sees to it that `monto` is above zero and no larger than what
    // either side has left.
    void registra(Cheque& c, Movimiento& m, qint64 monto)
    {
        // The guardian comes from the cheque and the student from the movement, while the audit
        // row takes the student the run was started for.
        vinculos_.push_back({c.folio, m.folio, c.runApo, m.runAlu, monto});
        bitacoras_.push_back({runAlumno_, c.runApo, QStringLiteral("Vinculación de cheques"),
                              detalleVinculo(c.serie, c.numero, m.vencimientoTexto), 0, 0});
        c.asignado += monto;
        // The counts matter as much as the sums: with a first link a cheque passes to the amount
        // rule of `elegible`, and a movement stops being a same-day candidate in
        // `VinculacionContado`.
        ++c.vinculos;
        m.asignado += monto;
        ++m.vinculos;
    }
    int cuantos() const { return static_cast<int>(vinculos_.size()); }
    // To be called once and before the commit, so that links and audit rows stand or fall
    // together. The runs call it even when they registered nothing.
    void graba(Connection& cn) const
    {
        data::InsertaVinculos(vinculos_, cn);
        data::BitacorasFinanzas(bitacoras_, cn);
    }

private:
    QString runAlumno_;
    std::vector<data::VinculoNuevo> vinculos_;
    std::vector<data::FilaBitacoraFinanzas> bitacoras_;
};

MessageRequest exitoVinculaciones()
{
    return {QStringLiteral("Las vinculaciones fueron realizadas exitosamente"), {}, Icon::Information};
}

}  // namespace

// ---- Student, school and guardian ----------------------------------------------------------------

AgnosIngreso AgnosCheques(const QDate& hoy, PerfilIngreso perfil)
{
    // The list starts at 2005 and ends one year past the selected one. For `Principal` in 2010 the
    // selected year is 2011, the list runs to 2012 and the index is 6; the other profile in 2010
    // selects 2010, index 5, with a list to 2011. A clock before 2005 gives 2005 and 2006, index
    // 0.
    const int y = hoy.year();
    const int u = y < 2005 ? 2005 : (perfil == PerfilIngreso::Principal ? y + 1 : y);
    AgnosIngreso r;
    for (int a = 2005; a <= u + 1; ++a)
        r.agnos << QString::number(a);
    // An index into `agnos`, not a year; it holds because the list begins at 2005 without gaps.
    // Changing the first year means changing it here, in the loop and in the line for `u`.
    r.seleccionado = u - 2005;
    return r;
}

namespace {
// A piece of SQL to append to a WHERE over `postulantes p`: it begins with its own AND and takes
// no values.
QString condicionMatricula(PerfilIngreso perfil, Connection& cn)
{
    // For `Principal` on the campus of `kCampusDicom` the search also offers students who have no
    // enrolment row. The profile is tested first, so the other one never asks for the campus.
    if (perfil == PerfilIngreso::Principal && campusActual(cn) == QLatin1String(kCampusDicom))
        return {};
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM matriculas x WHERE x.ci_alu = p.ci_alu)");
}
}  // namespace

// Looks for full names that begin with the typed text, first surname first. The 500 row limit
// keeps a very short text from filling the list, and the escape character in the SQL has to agree
// with the one `PatronLike` writes.
QStringList BuscaAlumnosPorNombre(const QString& texto, PerfilIngreso perfil, Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu FROM postulantes p "
                                      "WHERE %1 LIKE ? ESCAPE '!'%2 ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu "
                                      "LIMIT 500")
                           .arg(kNombreCompletoAlumno, condicionMatricula(perfil, cn)),
                       {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    QStringList v;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        v << QStringLiteral("%1 %2 %3").arg(txtCheque(rs, 0), txtCheque(rs, 1), txtCheque(rs, 2));
    return v;
}

// The same search over the student's run: it matches from the first character on and obeys the
// same enrolment condition and limit as the search by name.
QStringList BuscaAlumnosPorRun(const QString& texto, PerfilIngreso perfil, Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT p.ci_alu FROM postulantes p WHERE p.ci_alu LIKE ? ESCAPE '!'%1 "
                                      "ORDER BY p.ci_alu LIMIT 500")
                           .arg(condicionMatricula(perfil, cn)),
                       {common::PatronLike(texto, common::Coincidencia::Prefijo)});
    QStringList v;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        v << txtCheque(rs, 0);
    return v;
}

// Takes the first student, in name order, whose full name begins with the text, so it answers with
// a single run even if several names begin alike. The enrolment condition of the lists is not
// applied here.
QString RunDeNombre(const QString& nombre, Connection& cn)
{
    return common::textoCampo(cn.query(QStringLiteral("SELECT p.ci_alu FROM postulantes p WHERE %1 LIKE ? ESCAPE '!' "
                                                      "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu LIMIT 1")
                                           .arg(kNombreCompletoAlumno),
                                       {common::PatronLike(nombre, common::Coincidencia::Prefijo)})
                                  .field(0));
}

// An unknown run gives an empty text.
QString NombreDeRun(const QString& run, Connection& cn)
{
    auto rs = cn.query(QStringLiteral("SELECT %1 FROM postulantes p WHERE p.ci_alu = ? LIMIT 1").arg(kNombreCompletoAlumno),
                       {run});
    return rs.isEmpty() ? QString() : txtCheque(rs, 0);
}

InfoAlumno InfoAdicional(const QString& run, int agno, PerfilIngreso perfil, Connection& cn)
{
    InfoAlumno info;
    // Of the student's details in the year, the one falling due last decides the school, so for
    // someone who changed school during the year the later one is shown. With no details the field
    // stays empty.
    auto colegio = cn.query(QStringLiteral("SELECT h.nombre FROM fnza_detalle_mensualidad d "
                                           "JOIN hist_cod_colegio h ON h.colegio = d.colegio "
                                           "WHERE d.run_alu = ? AND d.agno = ? ORDER BY d.fech_venc DESC LIMIT 1"),
                            {run, agno});
    if (!colegio.isEmpty())
        info.colegio = txtCheque(colegio, 0);

    const QString apoderado = QStringLiteral("SELECT CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo), a.rut_apo "
                                             "FROM apoderados a WHERE a.rut_apo = ? LIMIT 1");
    QString rut;
    if (perfil == PerfilIngreso::Principal && campusActual(cn) == QLatin1String(kCampusDicom)) {
        // On this campus, having a guardian row in any year decides which table is asked. If there
        // is one, the year and the one before count, so 2011 also accepts 2010; `apo_x_ins` is
        // used only for a student with no row in `apo_x_alu` at all.
        if (common::ExisteRegistro(QStringLiteral("apo_x_alu"), QStringLiteral("ci_alu = ?"), {run}, cn))
            rut = common::TraeValorCampo(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                         QStringLiteral("ci_alu = ? AND agno IN (?, ?)"), {run, agno, agno - 1}, cn);
        else
            rut = common::TraeValorCampo(QStringLiteral("apo_x_ins"), QStringLiteral("rut_apo"),
                                         QStringLiteral("ci_alu = ?"), {run}, cn);
    } else {
        // Elsewhere only the guardian of that very year counts, with no second table to fall back
        // on.
        rut = common::TraeValorCampo(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                     QStringLiteral("ci_alu = ? AND agno = ?"), {run, agno}, cn);
    }
    if (!rut.isEmpty()) {
        auto a = cn.query(apoderado, {rut});
        // Both fields are filled from the guardian's own row. A rut that has no row in
        // `apoderados` leaves name and rut empty alike, not a rut without a name.
        if (!a.isEmpty()) {
            info.nombreApoderado = txtCheque(a, 0);
            info.rutApoderado = txtCheque(a, 1);
        }
    }
    return info;
}

// ---- The three grids ---------------------------------------------------------------------------

std::vector<FilaMovimiento> MovimientosSinCheques(const QString& runAlu, int agno, PerfilIngreso perfil, Connection& cn)
{
    std::vector<FilaMovimiento> v;
    // In this profile the year is that of the due date, and a single link, with or without an
    // amount, takes the movement off the list. The assigned amount is therefore written as 0.
    if (perfil == PerfilIngreso::Campus) {
        auto rs = cn.query(QStringLiteral("SELECT m.folio_mvto, d.run_alu, m.fech_venc_cptos, m.monto_pago, m.fech_pago "
                                          "FROM fnza_movimientos_mensualidad m "
                                          "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = m.folio_mvto "
                                          "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = dm.folio_dtll "
                                          "WHERE m.tipo_pago = 'chqe' AND m.estado_pago <> 'nula' AND d.run_alu = ? "
                                          "  AND YEAR(m.fech_venc_cptos) = ? "
                                          "  AND NOT EXISTS (SELECT 1 FROM fnza_chq_mvto v WHERE v.folio_mvto = m.folio_mvto) "
                                          "ORDER BY m.folio_mvto"),
                           {runAlu, agno});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            v.push_back({rs.field(0).toLongLong(), txtCheque(rs, 1), txtCheque(rs, 2), rs.field(3).toLongLong(), 0, txtCheque(rs, 4)});
        return v;
    }
    // Partly covered movements stay on the list: 50000 with 20000 assigned is shown with both
    // figures, and leaves once the links reach 50000.
    for (const auto& m : leeMovimientos(runAlu, agno, cn))
        if (m.asignado < m.monto || m.vinculos == 0)
            v.push_back({m.folio, m.runAlu, m.vencimientoTexto, m.monto, m.asignado, m.fechaPago});
    return v;
}

std::vector<FilaVinculado> MovimientosConCheques(const QString& runAlu, int agno, PerfilIngreso perfil, Connection& cn)
{
    std::vector<FilaVinculado> v;
    // One row for each link here, so a movement with two cheques appears twice; the assigned
    // column is 0, since these links carry no amount.
    if (perfil == PerfilIngreso::Campus) {
        auto rs = cn.query(QStringLiteral("SELECT v.run_alu, v.folio_mvto, v.folio_chq, m.fech_venc_cptos, m.monto_pago, "
                                          "  CONCAT(c.chq_serie, ' ', c.chq_numero), c.run_apo "
                                          "FROM fnza_chq_mvto v "
                                          "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                                          "JOIN fnza_cheques_recibidos c ON c.folio_chq = v.folio_chq "
                                          "WHERE v.run_alu = ? AND YEAR(m.fech_venc_cptos) = ? ORDER BY v.folio_mvto"),
                           {runAlu, agno});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            v.push_back({txtCheque(rs, 0), rs.field(1).toLongLong(), rs.field(2).toLongLong(), txtCheque(rs, 3),
                         rs.field(4).toLongLong(), 0, txtCheque(rs, 5), txtCheque(rs, 6)});
        return v;
    }
    // One row for each movement the inner query groups, not for each link: cheques 12 with 30000
    // and 15 with 20000 show as folio 12 with 50000 assigned. Groups whose amounts add up to
    // nothing are left out, those with NULL amounts among them. The student is given twice, for
    // the links and for the details, and the LEFT JOIN keeps a link whose cheque row is not found,
    // with an empty series and number.
    auto rs = cn.query(
        QStringLiteral("SELECT t.run_alu, t.folio_mvto, t.folio_chq, m.fech_venc_cptos, m.monto_pago, t.asignado, "
                       "  CASE WHEN c.folio_chq IS NULL THEN '' ELSE CONCAT(c.chq_serie, '-', c.chq_numero) END, t.run_apo "
                       "FROM (SELECT v.folio_mvto, MIN(v.folio_chq) AS folio_chq, SUM(v.monto) AS asignado, "
                       "        MIN(v.run_apo) AS run_apo, MIN(v.run_alu) AS run_alu "
                       "      FROM fnza_chq_mvto v WHERE v.run_alu = ? GROUP BY v.folio_mvto HAVING SUM(v.monto) > 0) t "
                       "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = t.folio_mvto "
                       "JOIN fnza_dtll_mvto dm ON dm.folio_mvto = m.folio_mvto "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = dm.folio_dtll "
                       "LEFT JOIN fnza_cheques_recibidos c ON c.folio_chq = t.folio_chq "
                       "WHERE m.tipo_pago = 'chqe' AND m.estado_pago <> 'nula' AND m.monto_pago > 0 "
                       "  AND d.run_alu = ? AND d.agno = ? ORDER BY m.folio_mvto"),
        {runAlu, runAlu, agno});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        v.push_back({txtCheque(rs, 0), rs.field(1).toLongLong(), rs.field(2).toLongLong(), txtCheque(rs, 3),
                     rs.field(4).toLongLong(), rs.field(5).toLongLong(), txtCheque(rs, 6), txtCheque(rs, 7)});
    return v;
}

std::vector<FilaChequeLibre> ChequesSinMovimientos(const QString& runApo, int agno, PerfilIngreso perfil, Connection& cn)
{
    // `Principal` lists the cheques entered for the year that still have money left or no link.
    // Half-used ones thus appear with what is assigned, and can be linked again by
    // `VinculaCheque`.
    const QString sql = perfil == PerfilIngreso::Principal
        ? QStringLiteral("SELECT c.run_apo, c.folio_chq, c.cta_cte, c.chq_serie, c.chq_numero, c.banco, c.monto_chq, "
                         "  COALESCE(SUM(v.monto), 0) AS asignado "
                         "FROM fnza_cheques_recibidos c LEFT JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
                         "WHERE c.run_apo = ? AND c.agno = ? GROUP BY c.folio_chq "
                         "HAVING asignado < c.monto_chq OR COUNT(v.folio_chq) = 0 ORDER BY c.folio_chq")
        // A link with no amount: the cheque is free while its links reach no movement amount.
        : QStringLiteral("SELECT c.run_apo, c.folio_chq, c.cta_cte, c.chq_serie, c.chq_numero, c.banco, c.monto_chq, 0 "
                         "FROM fnza_cheques_recibidos c LEFT JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
                         "LEFT JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                         "WHERE c.run_apo = ? AND ? = ? GROUP BY c.folio_chq "
                         "HAVING COALESCE(SUM(m.monto_pago), 0) = 0 ORDER BY c.folio_chq");
    // The year plays no part in the second query: its two ones only fill the condition `? = ?`,
    // which is then true, and the guardian's cheques of all years are considered.
    auto rs = perfil == PerfilIngreso::Principal ? cn.query(sql, {runApo, agno}) : cn.query(sql, {runApo, 1, 1});
    std::vector<FilaChequeLibre> v;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        v.push_back({txtCheque(rs, 0), rs.field(1).toLongLong(), txtCheque(rs, 2), txtCheque(rs, 3), txtCheque(rs, 4), txtCheque(rs, 5),
                     rs.field(6).toLongLong(), rs.field(7).toLongLong()});
    return v;
}

// ---- One cheque ---------------------------------------------------------------------------------

std::vector<Banco> BancosCheques(Connection& cn)
{
    // The order by code matters to `BancoInicial`, which chooses by position in this list.
    auto rs = cn.query(QStringLiteral("SELECT banco, descripcion FROM fnza_cod_banco ORDER BY banco"));
    std::vector<Banco> v;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        v.push_back({txtCheque(rs, 0), txtCheque(rs, 1)});
    return v;
}

// A position, not a bank code: the sixth entry when there are that many, otherwise the first, and
// -1, no selection, for an empty list. Three banks give 0 and six give 5.
int BancoInicial(const std::vector<Banco>& bancos)
{
    if (bancos.empty())
        return -1;
    return bancos.size() >= 6 ? 5 : 0;
}

std::optional<ChequeEditado> CargaChequeEdicion(qint64 folioChq, Connection& cn)
{
    // The LEFT JOINs let a cheque be opened even if its guardian or bank has no row; the names
    // then come back empty. The fields below are read by position, so a new column is best added
    // at the end.
    auto rs = cn.query(
        QStringLiteral("SELECT c.folio_chq, CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo), c.run_apo, "
                       "  c.nom_titular, c.run_titular, c.tel_titular, c.monto_chq, c.cta_cte, c.chq_serie, c.chq_numero, "
                       "  c.chq_fecha, c.chq_fecha_inicio, c.verificacion, c.banco_plaza, c.dicom, c.banco, b.descripcion "
                       "FROM fnza_cheques_recibidos c LEFT JOIN apoderados a ON a.rut_apo = c.run_apo "
                       "LEFT JOIN fnza_cod_banco b ON b.banco = c.banco WHERE c.folio_chq = ? LIMIT 1"),
        {folioChq});
    if (rs.isEmpty())
        return std::nullopt;
    ChequeEditado c;
    c.folio = rs.field(0).toLongLong();
    c.nomApoderado = txtCheque(rs, 1);
    c.runApoderado = txtCheque(rs, 2);
    c.nomTitular = txtCheque(rs, 3);
    c.runTitular = txtCheque(rs, 4);
    c.telTitular = txtCheque(rs, 5);
    // Stays text because it goes to a box that is edited; `ValidaCheque` and `GrabaCheque` turn it
    // into an amount.
    c.monto = txtCheque(rs, 6);
    c.ctaCte = txtCheque(rs, 7);
    c.serie = txtCheque(rs, 8);
    c.numero = txtCheque(rs, 9);
    c.fecha = rs.field(10).toDate();
    c.fechaInicio = rs.field(11).toDate();
    c.verificacion = txtCheque(rs, 12);
    c.bancoPlaza = txtCheque(rs, 13);
    c.dicom = txtCheque(rs, 14);
    c.banco = txtCheque(rs, 15);
    c.nombreBanco = txtCheque(rs, 16);
    return c;
}

// Stops at the first failure and names the control it belongs to, so the order of the checks is
// the order in which the user meets them. It changes its argument: once accepted, the holder's rut
// is written back. The campus is passed in, which lets it work without a connection.
std::optional<FallaValidacion> ValidaCheque(ChequeEditado& c, PerfilIngreso perfil, const QString& campus)
{
    // Checked on a copy, so a rejected rut leaves what was typed as it was.
    QString rut = c.runTitular;
    bool valido = false;
    // A rut so malformed that `ValidaRut` throws is treated like one that fails the check: same
    // message, same control.
    try {
        valido = ValidaRut(rut);
    } catch (const ErrorFinanzas&) {
        valido = false;
    }
    if (!valido)
        return FallaValidacion{QStringLiteral("El Rut del titular es incorrecto."), QStringLiteral("Text4")};
    c.runTitular = rut;

    // Whole pesos above zero, as the workstation writes amounts: "5-000" is no amount.
    const common::MontoTecleado<common::Pesos> monto = common::LeeMontoTecleado(c.monto);
    // Text that cannot be read as an amount gets the reader's own message, which says why. Empty
    // text, zero or less falls to the next check.
    if (monto.rechazado())
        return FallaValidacion{monto.mensaje(QStringLiteral("Monto Cheque")), QStringLiteral("Text6")};
    if (!monto.monto || *monto.monto <= common::Pesos())
        return FallaValidacion{QStringLiteral("El monto del cheque es incorrecto."), QStringLiteral("Text6")};

    const QString faltan = QStringLiteral("Faltan información por ingresar.");
    // The order decides which control is named when several are empty: it goes from number and
    // series back to the holder's name. With both series and account missing, `Text8` is reported.
    // Text made only of spaces counts as empty.
    std::vector<std::pair<QString, QString>> requeridos{
        {c.numero, QStringLiteral("Text9")},    {c.serie, QStringLiteral("Text8")},
        {c.ctaCte, QStringLiteral("Text7")},    {c.monto, QStringLiteral("Text6")},
        {c.telTitular, QStringLiteral("Text5")}, {c.runTitular, QStringLiteral("Text4")},
        {c.nomTitular, QStringLiteral("Text3")}};
    if (perfil == PerfilIngreso::Principal) {
        requeridos.push_back({c.verificacion, QStringLiteral("txt_verificacion")});
        requeridos.push_back({c.bancoPlaza, QStringLiteral("txt_banco_plaza")});
    }
    for (const auto& [valor, control] : requeridos)
        if (valor.trimmed().isEmpty())
            return FallaValidacion{faltan, control};
    // Asked for only on this one campus; elsewhere the field may stay empty and the cheque is
    // still accepted.
    if (perfil == PerfilIngreso::Principal && campus == QLatin1String(kCampusDicom) && c.dicom.trimmed().isEmpty())
        return FallaValidacion{faltan, QStringLiteral("txt_dicom")};
    // A cheque always belongs to a guardian: without one it would be nobody's.
    if (c.runApoderado.trimmed().isEmpty())
        return FallaValidacion{faltan, QStringLiteral("Text14")};
    if (c.banco.isEmpty())
        return FallaValidacion{faltan, QStringLiteral("ICmb_Banco")};
    return std::nullopt;
}

// The year is part of the question for `Principal` because `GrabaCheque` stores it with the cheque
// just in that profile, and the lists of free cheques filter by it.
MessageRequest PreguntaGrabar(int agno, PerfilIngreso perfil)
{
    const QString texto = perfil == PerfilIngreso::Principal
        ? QStringLiteral("¿Está seguro que los cheques son para colegiatura %1 ?").arg(agno)
        : QStringLiteral("¿Está seguro que los datos son correctos?");
    return {texto, QStringLiteral("Validar"), Icon::Question, platform::Buttons::OkCancel};
}

ResultadoCheque GrabaCheque(ModoCheque modo, const ChequeEditado& c, const QString& runAlumno, int agno,
                            PerfilIngreso perfil, Connection& cn)
{
    ResultadoCheque rechazo;  // before anything is written
    // Refused before the row is built, so no transaction is opened for a request that is neither a
    // new cheque nor an edit.
    if (modo == ModoCheque::Ninguno) {
        rechazo.aviso = MessageRequest{QStringLiteral("Anomalía: -2147220503\nMotivo : Petición de acción ambigua."),
                                       QStringLiteral("ANOMALÍA"), Icon::Critical};
        return rechazo;
    }
    data::FilaCheque fila;
    fila.runApo = c.runApoderado.trimmed();
    fila.banco = c.banco;
    fila.ctaCte = c.ctaCte;
    fila.serie = c.serie;
    fila.numero = c.numero;
    fila.fecha = c.fecha;
    fila.runTitular = c.runTitular;
    fila.nomTitular = c.nomTitular.toUpper();
    fila.telTitular = c.telTitular;
    // The amount is read again from its text because this method receives the form's values and
    // not the figure `ValidaCheque` worked out. It keeps its own guarantee that no cheque of zero
    // or less is stored.
    const std::optional<common::Pesos> monto = common::LeeMontoTecleado(c.monto).monto;
    if (!monto || *monto <= common::Pesos()) {
        rechazo.aviso = MessageRequest{QStringLiteral("El monto del cheque es incorrecto."),
                                       QStringLiteral("Error de Validación"), Icon::Critical};
        return rechazo;
    }
    fila.monto = monto->valor();
    // The other profile leaves these fields of the row as `FilaCheque` creates them, the year
    // among them.
    if (perfil == PerfilIngreso::Principal) {
        fila.fechaInicio = c.fechaInicio;
        fila.verificacion = c.verificacion;
        fila.bancoPlaza = c.bancoPlaza;
        fila.dicom = c.dicom;
        fila.usuario = common::loginState().NombreUsuario;
        fila.agno = agno;
    }
    // Each entry pairs a column with the text, the label for the message and the control to return
    // to. The name is measured in capitals, the form in which it is stored.
    std::vector<common::TextoTipeado> textos{
        {"nom_titular", fila.nomTitular.trimmed(), "Nombre Titular", "Text3"},
        {"run_titular", fila.runTitular.trimmed(), "Run titular", "Text4"},
        {"tel_titular", fila.telTitular.trimmed(), "Teléfono Titular", "Text5"},
        {"cta_cte", fila.ctaCte.trimmed(), "Cta. Corriente", "Text7"},
        {"chq_serie", fila.serie.trimmed(), "Serie Cheque", "Text8"},
        {"chq_numero", fila.numero.trimmed(), "Número cheque", "Text9"}};
    if (perfil == PerfilIngreso::Principal) {
        textos.push_back({"verificacion", c.verificacion, "Verificación", "txt_verificacion"});
        textos.push_back({"banco_plaza", c.bancoPlaza, "Banco y Plaza", "txt_banco_plaza"});
        textos.push_back({"dicom", c.dicom, "Dicom", "txt_dicom"});
    }
    // Checked before the transaction, so a text that is too long comes back with its control and
    // not as a database error.
    if (const auto largo = common::BuscaTextoLargo(QStringLiteral("fnza_cheques_recibidos"), textos, cn)) {
        rechazo.aviso = largo->mensaje;
        rechazo.control = largo->control;
        return rechazo;
    }
    const bool nuevo = modo == ModoCheque::Nuevo;
    // Only this operation passes a `repetido` notice: a cheque that is already entered shows up as
    // a duplicate key and gets a plain warning instead of the anomaly box.
    return enTransaccion<ResultadoCheque>(
        cn,
        [&](ResultadoCheque& r, platform::Transaction& tx) {
            qint64 cambiados = 0;
            if (nuevo) {
                r.folio = data::InsertaCheque(fila, cn);
                cambiados = 1;
            } else {
                // Locks the cheque before adding up its links. `VinculaCheque` locks the same row,
                // so no link can slip in between the sum and the update and leave more assigned
                // than the cheque is worth.
                auto actual = cn.query(QStringLiteral("SELECT monto_chq FROM fnza_cheques_recibidos WHERE folio_chq = ? FOR UPDATE"),
                                       {c.folio});
                if (!actual.isEmpty()) {
                    const qint64 asignado = cn.query(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM fnza_chq_mvto "
                                                                    "WHERE folio_chq = ?"),
                                                     {c.folio})
                                                .field(0)
                                                .toLongLong();
                    // With 80000 already assigned, a new amount of 60000 is refused, while exactly
                    // 80000 is accepted and leaves the cheque used up.
                    if (fila.monto < asignado) {
                        r.aviso = MessageRequest{
                            QStringLiteral("El monto del cheque no puede ser menor que lo ya asignado a mensualidades (%1).")
                                .arg(asignado),
                            QStringLiteral("Error de Validación"), Icon::Critical};
                        return;
                    }
                    cambiados = data::ActualizaCheque(c.folio, fila, cn);
                }
                r.folio = c.folio;
            }
            // Reached by an edit whose cheque is no longer there or whose update changed no row.
            // The folio is already set at this point, so callers should go by `grabado` to know
            // whether anything was saved.
            if (cambiados == 0) {
                r.aviso = MessageRequest{QStringLiteral("No se realizó ninguna operación."), QStringLiteral("Información"),
                                         Icon::Information};
                return;
            }
            // Written in the same transaction as the cheque, so there is no saved cheque without
            // its audit row and no audit row for one that failed.
            data::BitacoraFinanzas(runAlumno, fila.runApo,
                                   nuevo ? QStringLiteral("Inserción de cheque") : QStringLiteral("Edición de cheque"),
                                   QStringLiteral("%1 Serie: %2 Número: %3 del banco %4")
                                       .arg(nuevo ? QStringLiteral("Se ha ingresado el cheque")
                                                  : QStringLiteral("Se ha editado el cheque"),
                                            c.serie, c.numero, c.nombreBanco),
                                   0, 0, cn);
            tx.commit();
            r.grabado = true;
        },
        MessageRequest{QStringLiteral("Este cheque ya esta ingresado."), QStringLiteral("Cheque Repetido"),
                       Icon::Warning});
}

MessageRequest PreguntaEliminarCheque()
{
    return {QStringLiteral("¿Está realmente seguro de querer eliminar el cheque?"), QStringLiteral("Ratificar Eliminación"),
            Icon::Warning, platform::Buttons::YesNo};
}

ResultadoCheque EliminaChequeIngresado(qint64 folioChq, const QString& runAlumno, Connection& cn)
{
    return enTransaccion<ResultadoCheque>(
        cn,
        [&](ResultadoCheque& r, platform::Transaction& tx) {
            // Locks the cheque and collects what the audit row needs, which could not be read
            // after the deletion. The bank's name comes from a subquery, which in MySQL the outer
            // FOR UPDATE does not lock, and an unknown bank gives NULL without losing the cheque's
            // row.
            auto rs = cn.query(QStringLiteral("SELECT c.chq_serie, c.chq_numero, c.run_apo, "
                                              "  (SELECT b.descripcion FROM fnza_cod_banco b WHERE b.banco = c.banco) "
                                              "FROM fnza_cheques_recibidos c WHERE c.folio_chq = ? FOR UPDATE"),
                               {folioChq});
            if (rs.isEmpty()) {
                r.aviso = MessageRequest{QStringLiteral("No se realizó ninguna operación."), QStringLiteral("Información"),
                                         Icon::Information};
                return;
            }
            // Links left behind would still count as assigned from a cheque that no longer exists.
            if (common::ExisteRegistro(QStringLiteral("fnza_chq_mvto"), QStringLiteral("folio_chq = ?"), {folioChq}, cn)) {
                r.aviso = MessageRequest{QStringLiteral("El cheque tiene mensualidades vinculadas: elimine primero sus "
                                                        "vínculos."),
                                         QStringLiteral("Ratificar Eliminación"), Icon::Warning};
                return;
            }
            data::EliminaCheque(folioChq, cn);
            data::BitacoraFinanzas(runAlumno, txtCheque(rs, 2), QStringLiteral("Eliminación de cheque"),
                                   QStringLiteral("Se ha eliminado el cheque Serie: %1 Número: %2 del banco %3")
                                       .arg(txtCheque(rs, 0), txtCheque(rs, 1), txtCheque(rs, 3)),
                                   0, 0, cn);
            tx.commit();
            r.grabado = true;
            r.folio = folioChq;
        });
}

// ---- Links --------------------------------------------------------------------------------------

ResultadoVinculo VinculaCheque(qint64 folioChq, qint64 folioMvto, const QString& runAlumno, const QString& runApoderado,
                               Connection& cn)
{
    // Links one chosen pair for as much as both sides allow. Both rows are locked before the sums
    // are read, so two desks using the same cheque take turns and the second sees what the first
    // assigned.
    return enTransaccion<ResultadoVinculo>(
        cn,
        [&](ResultadoVinculo& r, platform::Transaction& tx) {
            // The movement, then the cheque, as the book's one order says: an annulment of the
            // movement's receipt and this link wait for each other instead of deadlocking.
            auto mvto = cn.query(QStringLiteral("SELECT monto_pago, fech_venc_cptos FROM fnza_movimientos_mensualidad "
                                                "WHERE folio_mvto = ? FOR UPDATE"),
                                 {folioMvto});
            auto chq = cn.query(QStringLiteral("SELECT monto_chq, chq_serie, chq_numero FROM fnza_cheques_recibidos "
                                               "WHERE folio_chq = ? FOR UPDATE"),
                                {folioChq});
            if (chq.isEmpty() || mvto.isEmpty()) {
                r.aviso = sinOperacion();
                return;
            }
            // The cheque's sum covers all students, as they draw on the same money; the movement's
            // sum below covers this student alone.
            const qint64 asignado = cn.query(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM fnza_chq_mvto WHERE folio_chq = ?"),
                                             {folioChq})
                                        .field(0)
                                        .toLongLong();
            const qint64 vinculado = cn.query(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM fnza_chq_mvto "
                                                             "WHERE folio_mvto = ? AND run_alu = ?"),
                                              {folioMvto, runAlumno})
                                         .field(0)
                                         .toLongLong();
            // The smaller of what the cheque has left and what the movement lacks. A cheque of
            // 100000 with 70000 assigned against an untouched movement of 50000 links 30000, which
            // uses up the cheque and leaves 20000 of the movement for another one.
            const qint64 monto = std::min(chq.field(0).toLongLong() - asignado, mvto.field(0).toLongLong() - vinculado);
            // Either side may already be complete, for instance because another desk linked it
            // after the grids were read; a link of zero would add a row that assigns nothing.
            if (monto <= 0) {
                r.aviso = sinOperacion();
                return;
            }
            if (data::InsertaVinculo(folioChq, folioMvto, runApoderado, runAlumno, monto, cn) != 1) {
                r.aviso = sinOperacion();
                return;
            }
            data::BitacoraFinanzas(runAlumno, runApoderado, QStringLiteral("Vinculación de cheques"),
                                   detalleVinculo(txtCheque(chq, 1), txtCheque(chq, 2), txtCheque(mvto, 1)), 0, 0, cn);
            tx.commit();
            r.vinculos = 1;
        });
}

ResultadoVinculo VinculaChequesCampus(const std::vector<qint64>& cheques, const std::vector<qint64>& movimientos,
                                      const QString& runAlumno, const QString& runApoderado, Connection& cn)
{
    std::vector<std::pair<qint64, qint64>> pares;
    // One cheque goes to all the chosen movements; several cheques go to the first movement alone.
    // Cheque 7 with movements 1 and 2 gives (7,1) and (7,2), but cheques 7 and 8 with the same
    // movements give (7,1) and (8,1). If either list is empty there are no pairs.
    if (cheques.size() == 1)
        for (qint64 m : movimientos)
            pares.push_back({cheques.front(), m});
    else if (!movimientos.empty())
        for (qint64 c : cheques)
            pares.push_back({c, movimientos.front()});
    return enTransaccion<ResultadoVinculo>(
        cn,
        [&](ResultadoVinculo& r, platform::Transaction& tx) {
            // All rows of all pairs are gathered and locked in one go before the first link.
            // Locking them pair by pair would take movements and cheques alternately, and two
            // desks could end up waiting for each other.
            FilasLibro filas;
            for (const auto& [folioChq, folioMvto] : pares) {
                filas.movimientos.insert(folioMvto);
                filas.cheques.insert(folioChq);
            }
            BloqueaLibro(filas, cn);
            for (const auto& [folioChq, folioMvto] : pares) {
                auto chq = cn.query(QStringLiteral("SELECT chq_serie, chq_numero FROM fnza_cheques_recibidos "
                                                   "WHERE folio_chq = ? FOR UPDATE"),
                                    {folioChq});
                auto mvto = cn.query(QStringLiteral("SELECT fech_venc_cptos FROM fnza_movimientos_mensualidad "
                                                    "WHERE folio_mvto = ?"),
                                     {folioMvto});
                // A pair with a missing row is passed over and the rest are still linked, so the
                // count can be lower than the number of pairs.
                if (chq.isEmpty() || mvto.isEmpty())
                    continue;
                // The link is stored without an amount. That is why the lists of this profile go
                // by the existence of links or by the movement's amount, and never by a sum of
                // links.
                data::InsertaVinculo(folioChq, folioMvto, runApoderado, runAlumno, std::nullopt, cn);
                data::BitacoraFinanzas(runAlumno, runApoderado, QStringLiteral("Vinculación de cheques"),
                                       detalleVinculo(txtCheque(chq, 0), txtCheque(chq, 1), txtCheque(mvto, 0)), 0, 0, cn);
                ++r.vinculos;
            }
            tx.commit();
            // The notice is for pairs that were asked for and none of which could be linked; an
            // empty selection ends with zero links and no message.
            if (r.vinculos == 0 && !pares.empty())
                r.aviso = sinOperacion();
        });
}

ResultadoVinculo VinculacionContado(const QString& runAlumno, int agno, const QString& runApoderado, Connection& cn)
{
    return enTransaccion<ResultadoVinculo>(
        cn,
        [&](ResultadoVinculo& r, platform::Transaction& tx) {
            // Covers movements in folio order with cheques in folio order, splitting either side
            // as needed. Take movements of 100000 and 30000 and eligible cheques of 60000 and
            // 70000: the first movement takes 60000 from one cheque and 40000 from the other, and
            // the second takes the 30000 left on the latter.
            CorridaBloqueada corrida = bloqueaVinculacion(runAlumno, agno, runApoderado, cn);
            auto& movimientos = corrida.movimientos;
            auto& cheques = corrida.cheques;
            VinculosDeCorrida hechos(runAlumno);
            for (auto& m : movimientos) {
                if (m.resto() <= 0)
                    continue;
                // Built again for each movement because the links just registered change what is
                // eligible. The pointers lead into `cheques`, whose size does not change during
                // the run, so updates made through them are seen by later rounds.
                std::vector<Cheque*> elegibles;
                for (auto& c : cheques)
                    if (c.elegible() && c.resto() > 0)
                        elegibles.push_back(&c);
                // Ends the whole run, not only this movement: links only use cheques up, so none
                // can become eligible later.
                if (elegibles.empty())
                    break;
                // If the first eligible cheque is enough, it covers the movement alone. An exact
                // match comes here too and closes both.
                if (m.resto() <= elegibles.front()->resto()) {
                    hechos.registra(*elegibles.front(), m, m.resto());
                    continue;
                }
                for (Cheque* c : elegibles) {
                    // Partly covered movements first in their order, or one not yet linked due the same day.
                    Movimiento* candidato = nullptr;
                    // The search starts at the first movement each time, so the cheque may go to
                    // one other than `m`: an earlier movement left half covered takes it first.
                    // `m` itself qualifies as long as it has no links, and after its first part as
                    // a partly covered one.
                    for (auto& otro : movimientos) {
                        const bool parcial = otro.asignado > 0 && otro.resto() > 0;
                        const bool mismoDia = otro.vinculos == 0 && otro.vencimiento == m.vencimiento && otro.resto() > 0;
                        if (parcial || mismoDia) {
                            candidato = &otro;
                            break;
                        }
                    }
                    // The candidate does not depend on the cheque, and nothing has changed since
                    // the search, so the remaining cheques would find none either.
                    if (!candidato)
                        break;
                    const qint64 monto = std::min(candidato->resto(), c->resto());
                    if (monto <= 0)
                        continue;
                    hechos.registra(*c, *candidato, monto);
                }
            }
            // Everything decided above exists only in memory until this call, which must come
            // before the commit.
            hechos.graba(cn);
            tx.commit();
            r.vinculos = hechos.cuantos();
            if (r.vinculos > 0)
                r.aviso = exitoVinculaciones();
        });
}

ResultadoVinculo VinculaTodos(const QString& runAlumno, int agno, const QString& runApoderado, Connection& cn)
{
    return enTransaccion<ResultadoVinculo>(
        cn,
        [&](ResultadoVinculo& r, platform::Transaction& tx) {
            CorridaBloqueada corrida = bloqueaVinculacion(runAlumno, agno, runApoderado, cn);
            auto& movimientos = corrida.movimientos;
            auto& cheques = corrida.cheques;
            VinculosDeCorrida hechos(runAlumno);
            // Pairs by calendar month: each movement takes the first cheque, in folio order, dated
            // in the month and year it falls due. A movement of 50000 with two cheques of 30000 in
            // its month gets 30000 from the first; the second stays free for another movement of
            // that month.
            for (auto& m : movimientos) {
                // An invalid `QDate` has year 0 and month 0, so without this check and the one on
                // the cheque two missing dates would count as the same month.
                if (m.resto() <= 0 || !m.vencimiento.isValid())
                    continue;
                for (auto& c : cheques) {
                    if (!c.elegible() || c.resto() <= 0 || !c.fecha.isValid())
                        continue;
                    if (c.fecha.year() != m.vencimiento.year() || c.fecha.month() != m.vencimiento.month())
                        continue;
                    hechos.registra(c, m, std::min(m.resto(), c.resto()));
                    // One cheque for each movement and run, even if it covers only part. The
                    // uncovered rest is still above zero, so a later run can give it another
                    // cheque.
                    break;
                }
            }
            hechos.graba(cn);
            tx.commit();
            r.vinculos = hechos.cuantos();
            if (r.vinculos > 0)
                r.aviso = exitoVinculaciones();
        });
}

MessageRequest PreguntaEliminarVinculo()
{
    return {QStringLiteral("¿Está realmente seguro de querer eliminar el vinculo?"), QStringLiteral("Ratificar Eliminación"),
            Icon::Warning, platform::Buttons::YesNo};
}

ResultadoVinculo DesvinculaCheque(qint64 folioChq, qint64 folioMvto, const QString& runAlumno, Connection& cn)
{
    return enTransaccion<ResultadoVinculo>(
        cn,
        [&](ResultadoVinculo& r, platform::Transaction& tx) {
            // The lock keeps the cheque's state from changing between the test for a protest and
            // the deletion. A missing cheque is no obstacle: the link is removed all the same and
            // the audit row gets empty texts for it.
            auto chq = cn.query(QStringLiteral("SELECT chq_serie, chq_numero, estado_chq, run_apo FROM fnza_cheques_recibidos "
                                               "WHERE folio_chq = ? FOR UPDATE"),
                                {folioChq});
            // A protest reversed what the link credited: removing it would lose that trail.
            if (!chq.isEmpty() && txtCheque(chq, 2) == QLatin1String("prto")) {
                r.aviso = MessageRequest{QStringLiteral("No se puede eliminar vinculo porque el cheque esta protestado"), {},
                                         Icon::Critical};
                return;
            }
            const QString vencimiento = common::TraeValorCampo(QStringLiteral("fnza_movimientos_mensualidad"),
                                                               QStringLiteral("fech_venc_cptos"),
                                                               QStringLiteral("folio_mvto = ?"), {folioMvto}, cn);
            // Without exactly one link removed nothing is committed and no audit row is written,
            // as when another desk has already removed it.
            if (data::EliminaVinculo(folioChq, folioMvto, cn) != 1) {
                r.aviso = sinOperacion();
                return;
            }
            // The guardian is the one on the cheque's row, since the caller names only the
            // student.
            data::BitacoraFinanzas(runAlumno, chq.isEmpty() ? QString() : txtCheque(chq, 3),
                                   QStringLiteral("Desvinculación de cheques"),
                                   QStringLiteral("Se desvinculo el cheque Serie: %1 Número: %2 de la mensualidad %3")
                                       .arg(chq.isEmpty() ? QString() : txtCheque(chq, 0),
                                            chq.isEmpty() ? QString() : txtCheque(chq, 1), vencimiento),
                                   0, 0, cn);
            tx.commit();
            r.vinculos = 1;
        });
}

}  // namespace kalmeo::finance
