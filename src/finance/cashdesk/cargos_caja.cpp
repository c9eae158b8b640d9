/*
 * Adds a one-off charge to month 1 of a student's year and, once a receipt is booked, marks the
 * academy inscriptions that its fees paid in full. A typed amount goes through LeeMontoCargoCaja
 * before any transaction opens; AgregaCargoCaja then locks the month row, inserts the detail,
 * rewrites the row's total and state and stores the audit row in one retried transaction. The
 * concept links the two halves: the "aca" that PrefijoCargoCaja writes is what
 * MarcaAcademiasPagadasEnCaja selects by. That second half opens no transaction of its own and has
 * to run inside the caller's, after the details are credited.
 */
#include "finance/cashdesk/cargos_caja.h"

#include "data/academias.h"
#include "data/bitacoras.h"
#include "data/cargos_caja.h"
#include "data/mensualidades.h"
#include "finance/ledger/mensualidades.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <algorithm>
#include <limits>
#include <map>

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using platform::Icon;
using platform::MessageRequest;

namespace {

const QString kOrigenCargo = QStringLiteral("Form_Pagar_Mensualidad_tol.AgregaCargo");

MessageRequest avisoCargo(const QString& texto)
{
    return MessageRequest{texto, {}, Icon::Information};
}

// A charge whose concept is taken at every n up to here is not a numbering gap: something is wrong.
constexpr int kMaximoCargosDeUnaClase = 1000;

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number the text begins with, as typed: blanks before it skipped, then a sign and digits, with
// separators and blanks taken only between digits; empty when no digit comes.
QString numeroInicial(const QString& texto, const common::Separadores& sep)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    // Taken before the sign, so that a minus stays part of the returned text.
    const qsizetype inicio = i;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    bool conDigitos = false;
    // With a point for thousands, "15.000 pesos" yields "15.000": the point is followed by a digit
    // and is kept, the blank is followed by 'p' and ends the scan.
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        if (digito(c)) {
            conDigitos = true;
            ++i;
        } else if (conDigitos && (c == sep.miles || c == sep.decimal || c == u' ') && i + 1 < texto.size() &&
                   digito(texto.at(i + 1))) {
            ++i;
        } else {
            break;
        }
    }
    // A sign without digits, as in "-abc", has moved i but still gives an empty string.
    return conDigitos ? texto.mid(inicio, i - inicio) : QString();
}

}  // namespace

QString PrefijoCargoCaja(ClaseCargoCaja clase)
{
    return clase == ClaseCargoCaja::Academia ? QStringLiteral("aca") : QStringLiteral("gco");
}

QString ConceptoCargoCaja(ClaseCargoCaja clase, int n)
{
    return PrefijoCargoCaja(clase) + QString::number(n);
}

// Sets exactly one of monto and rechazo on every path, which lets the caller dereference monto
// once rechazo is empty.
MontoCargoCaja LeeMontoCargoCaja(const QString& texto, const QString& campo, const common::Separadores& sep)
{
    MontoCargoCaja r;
    const QString numero = numeroInicial(texto, sep);
    const common::MontoTecleado<Pesos> leido = common::LeeMontoTecleado(numero, sep);
    // Tested first because a malformed number has its own message, naming the field; the tests
    // below would answer with the general one.
    if (leido.rechazado()) {
        r.rechazo = avisoCargo(leido.mensaje(campo));
        return r;
    }
    // No number and 0 share one refusal. The empty optional is tested first, so it is not
    // dereferenced.
    if (!leido.monto || *leido.monto == Pesos()) {
        r.rechazo = avisoCargo(QStringLiteral("Debe ingresar un monto numerico"));
        return r;
    }
    // The ledger's amount columns hold 32 bits: more is a slip of the keyboard, told as the reader tells one.
    if (leido.monto->valor() < std::numeric_limits<qint32>::min() || leido.monto->valor() > std::numeric_limits<qint32>::max()) {
        // "3000000000" reads well as a number but passes 2,147,483,647, so it ends here; the same
        // holds below the negative limit.
        r.rechazo = avisoCargo(common::MensajeMontoTecleado(campo, leido.texto, QStringLiteral("es demasiado grande")));
        return r;
    }
    r.monto = leido.monto;
    return r;
}

// Refusals of the input come back in mensaje with agregado false; failures inside the transaction
// leave as exceptions, so a caller has to handle both.
ResultadoCargoCaja AgregaCargoCaja(const PedidoCargoCaja& p, platform::Connection& cn)
{
    const bool academia = p.clase == ClaseCargoCaja::Academia;
    ResultadoCargoCaja r;
    // The student is the one chosen when the charge is stored, not when its frame was opened.
    if (p.runAlu.trimmed().isEmpty()) {
        r.mensaje = avisoCargo(academia ? QStringLiteral("Debe seleccionar un alumno antes de ingresar el taller")
                                        : QStringLiteral("Debe seleccionar un alumno antes de ingresar gastos de cobranza"));
        return r;
    }
    // An empty amount is caught here only for an academy; for a collection charge it goes on to
    // the amount reader and gets that refusal instead.
    if (academia && (p.taller.isEmpty() || p.monto.isEmpty() || p.tipoTaller.isEmpty() || p.tipoCliente.isEmpty())) {
        r.mensaje = avisoCargo(QStringLiteral("Debe ingresar todos los datos"));
        return r;
    }
    const MontoCargoCaja monto =
        LeeMontoCargoCaja(p.monto, academia ? QStringLiteral("Monto") : QStringLiteral("Monto de cobranza"));
    if (monto.rechazo) {
        r.mensaje = *monto.rechazo;
        return r;
    }
    const Pesos valor = conOrigen(kOrigenCargo, [&] { return en32Bits(*monto.monto); });
    const QString prefijo = PrefijoCargoCaja(p.clase);

    // The body may run more than once, so the month, the charge and the result are all locals of
    // the lambda and start afresh on each attempt; r takes only what a finished attempt returns.
    r = platform::retryTransaction(cn, [&] {
        return conOrigen(kOrigenCargo, [&] {
            ResultadoCargoCaja hecho;
            platform::Transaction tx(cn);
            pruebas::entreLecturaYBloqueo();
            // The guardian's month 1, found and locked in one read; one made or moved by another
            // workstation in between is locked by its folio, one missing is made.
            data::MesDeCargos mes = data::BloqueaMesUnoDeCargos(p.runApo, p.agno, p.runAlu, prefijo, cn);
            // Tested before the loop because making the month row and locking it by folio both
            // take this campus.
            if (mes.colegio.isEmpty())
                throw ErrorFinanzas(kErrorArgumento, QStringLiteral("El código del colegio (CODVQ) no está definido."));
            // Copied out of mes, which the loop below overwrites with each lock by folio.
            const QString colegioCampus = mes.colegio;
            Folio folioMens = mes.folioMens;
            // Makes at most three passes, and none when the first read already locked the row.
            // Each pass makes a folio if none is known and tries to lock that row; the third miss
            // (vuelta 2) throws.
            for (int vuelta = 0; !mes.existe; ++vuelta) {
                if (folioMens == 0)
                    folioMens = crear_folio_mens(p.runApo, colegioCampus, 1, p.agno, cn);
                mes = data::BloqueaMesDeCargos(folioMens, p.runApo, colegioCampus, p.agno, p.runAlu, prefijo, cn);
                if (mes.existe)
                    break;
                if (vuelta == 2)
                    throw ErrorFinanzas(kErrorArgumento,
                                        QStringLiteral("La mensualidad de enero %1 del apoderado %2 cambió mientras se "
                                                       "agregaba el cargo.")
                                            .arg(p.agno)
                                            .arg(p.runApo));
                // Forgets the folio that could not be locked, so the next pass asks
                // crear_folio_mens again rather than trying the same one.
                folioMens = 0;
            }

            data::CargoMesUno cargo{folioMens, p.runAlu, colegioCampus, {}, p.agno, valor, {}, {}, {}};
            if (academia) {
                cargo.taller = p.taller;
                cargo.tipoTaller = p.tipoTaller;
                cargo.tipoCliente = p.tipoCliente;
            }
            // The count is only a first guess at n. With aca0, aca1 and aca2 stored and aca0 then
            // deleted, the count is 2: "aca2" collides and the next pass inserts "aca3". In MySQL
            // a duplicate key undoes only the failed INSERT, so the loop can go on inside the same
            // transaction.
            for (int n = mes.cargosDelAlumno;; ++n) {
                cargo.concepto = ConceptoCargoCaja(p.clase, n);
                try {
                    hecho.folioDtll = data::InsertaCargoMesUno(cargo, cn);
                    break;
                } catch (const platform::DbError& e) {
                    // Only a duplicate key moves on to the next n; any other error leaves at once,
                    // and so does a duplicate 1,000 numbers past the count.
                    if (!e.isDuplicateKey() || n >= mes.cargosDelAlumno + kMaximoCargosDeUnaClase)
                        throw;
                }
            }

            // The row takes the sum of its details, as the ledger rebuilds it, and its state by the
            // ledger's rule for rows with charges (a total below 0 with nothing credited is unpaid).
            const Pesos total = en32Bits(mes.sumaDetalles + valor);
            // The sums in mes were read before the insert, so the new charge is added by hand to
            // both the whole and the decimal total; leaving it out of one would set them apart.
            const UF totalDecimal = mes.sumaDetallesDecimal + UF::DesdeDiezmilesimas(valor.valor() * UF::kEscala);
            const bool congelada = data::EstadoCongelado(mes.estado);
            // No state for these amounts means a throw before the commit, so the detail inserted
            // above is not kept without a matching row.
            const std::optional<QString> estado = EstadoMesConCargos(mes.estado, total, mes.abono);
            if (!estado)
                throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                    QStringLiteral("Error desconocido en comparación de montos"));
            data::FijaMontosMensualidades(
                std::vector<data::MontoMensualidadFijado>{{folioMens, total, totalDecimal, *estado, congelada}}, cn);

            const QString detalle =
                academia ? QStringLiteral("Academia %1 \"%2\" (%3, %4) por %5 en enero %6, mensualidad %7")
                               .arg(cargo.concepto, p.taller, p.tipoTaller, p.tipoCliente, valor.texto())
                               .arg(p.agno)
                               .arg(folioMens)
                         : QStringLiteral("Gastos de cobranza %1 por %2 en enero %3, mensualidad %4")
                               .arg(cargo.concepto, valor.texto())
                               .arg(p.agno)
                               .arg(folioMens);
            // Written before the commit, so the audit row and the charge are stored together or
            // not at all.
            data::BitacoraFinanzas(p.runAlu, p.runApo,
                                   academia ? QStringLiteral("Agregar Taller") : QStringLiteral("Multas"), detalle,
                                   hecho.folioDtll, hecho.folioDtll, cn);
            tx.commit();
            // Set only past the commit: a caller that sees agregado true has a stored charge.
            hecho.agregado = true;
            hecho.concepto = cargo.concepto;
            hecho.folioMens = folioMens;
            hecho.monto = valor;
            return hecho;
        });
    });
    r.mensaje = avisoCargo(academia ? QStringLiteral("Academia ha sido creada satisfactoriamente")
                                    : QStringLiteral("Gastos de cobranza han sido creado satisfactoriamente"));
    return r;
}

// Works in two passes: the loop locks and checks every fee, and the writes start only when none
// was refused. A refusal has therefore marked nothing here, but the receipt booked earlier still
// needs the caller's rollback.
std::optional<QString> MarcaAcademiasPagadasEnCaja(const std::vector<Folio>& detalles, qint64 folioBlta,
                                                   platform::Connection& cn)
{
    // An empty list would build "IN ()", which MySQL rejects.
    if (detalles.empty())
        return std::nullopt;
    // One placeholder for each detail, with the values in the same order. The % of LIKE 'aca%' is
    // followed by a quote and not a digit, so arg() leaves it alone.
    platform::Params valores;
    QStringList marcas;
    for (Folio f : detalles) {
        valores << f;
        marcas << QStringLiteral("?");
    }
    // The academy fees of the receipt, held by its booking, that it leaves paid.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio_dtll, run_alu, agno, taller, monto_tot_cuota, concepto FROM fnza_detalle_mensualidad "
                       "WHERE folio_dtll IN (%1) AND concepto LIKE 'aca%' AND monto_abono >= monto_tot_cuota "
                       "AND monto_tot_cuota > 0 ORDER BY folio_dtll")
            .arg(marcas.join(u',')),
        valores);
    std::vector<data::BoletaInscripcion> boletas;
    std::vector<std::pair<int, common::Pesos>> pagadas;
    std::map<int, QString> deEstaBoleta;  // each inscription this receipt pays, with the fee that pays it
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString taller = rs.at(i, 3).toString();
        const QString alumno = rs.at(i, 1).toString();
        const QString concepto = rs.at(i, 5).toString().trimmed();
        // Locked at the check and not at the later write, so that what is found unpaid here is
        // still unpaid when it is marked.
        const std::vector<data::InscripcionBloqueada> inscripciones =
            data::BloqueaInscripcionesDeAcademia(alumno, rs.at(i, 2).toInt(), taller, cn);
        if (inscripciones.empty())
            continue;
        // A second fee of one academy on the receipt pays the student's next inscription there; with
        // none left it would pay one inscription twice.
        const auto libre = std::find_if(inscripciones.begin(), inscripciones.end(),
                                        [&](const data::InscripcionBloqueada& x) { return !deEstaBoleta.count(x.id); });
        // With a single inscription 7 and the fees aca0 and aca2, aca0 takes 7 and aca2 finds
        // nothing free. Every inscription in the list is then in deEstaBoleta, so the at() below
        // finds its key.
        if (libre == inscripciones.end())
            return QStringLiteral("La boleta paga dos veces la academia %1 del alumno %2 (inscripción %3, cuotas %4 y "
                                  "%5): no se cobra dos veces y la boleta no se agregó al libro. Elimine una de las "
                                  "cuotas de la academia.")
                .arg(taller.trimmed(), alumno)
                .arg(inscripciones.front().id)
                .arg(deEstaBoleta.at(inscripciones.front().id), concepto);
        // Looks only at the first inscription this receipt has not used; if that one is paid or
        // receipted the receipt is refused, without trying the next.
        if (libre->conBoleta || libre->pagado != common::Pesos())
            return QStringLiteral("La academia %1 del alumno %2 ya está pagada (inscripción %3): no se cobra dos veces "
                                  "y la boleta no se agregó al libro. Elimine la cuota de la academia.")
                .arg(taller.trimmed(), alumno)
                .arg(libre->id);
        deEstaBoleta.emplace(libre->id, concepto);
        boletas.push_back({libre->id, folioBlta, QStringLiteral("caja"), std::nullopt});
        // Column 4 is the full fee, monto_tot_cuota, and not the amount credited.
        pagadas.emplace_back(libre->id, common::Pesos::deCampo(rs.at(i, 4)));
    }
    for (const auto& [id, monto] : pagadas)
        data::MarcaInscripcionPagada(id, monto, cn);
    data::RegistraBoletasInscripcion(boletas, cn);
    return std::nullopt;
}

}  // namespace kalmeo::finance
