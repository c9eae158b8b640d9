/*
 * Reads the "transactions" sheet of a gateway workbook into checked payment rows, then stores the
 * new ones through a work table in one retried transaction. LeePlanillaPasarela does the reading
 * without touching the database: it tests a row with the RUT, amount and date parsers, gathers its
 * faults as text, and adds up the totals and the period. CapturaAcademias loads the due-date
 * corrections, calls it, and then fills the work table, takes the lock, copies the new lines and
 * writes the audit row. The amount and date parsers answer nullopt for unreadable text instead of
 * throwing, so one bad row is reported while the reading goes on.
 */
#include "finance/coupons/captura_academias.h"

#include "common/rut.h"
#include "data/academias.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/paths.h"
#include "platform/retry.h"
#include "platform/workbook_reader.h"

#include <QRegularExpression>

#include <algorithm>

namespace kalmeo::finance {

namespace {

using platform::Icon;
using platform::SheetCell;

const QString kOrigenCaptura = QStringLiteral("Form_captura_academias.Command1_Click");
// Captures exclude one another by asking for the lock under this one name.
const QString kBloqueoCapturaAcademias = QStringLiteral("captura_academias");

// The widths of the store's text columns: a longer value refuses its line.
struct CampoTexto {
    int columna;
    const char* nombre;
    int ancho;
};
// Column numbers count from 1, so 4 is column D; the names go into the refusal messages. The
// amount and date columns (10, 11, 16, 17 and 20) are absent because their parsers decide whether
// they are accepted.
const CampoTexto kCamposCaptura[] = {
    {1, "id", 40},        {2, "cliente_id", 40}, {3, "cliente", 150}, {4, "rut", 12},         {5, "email", 135},
    {6, "consumo_id", 40}, {7, "concepto", 150},  {8, "deuda_id", 40}, {9, "deuda", 180},     {18, "pasarela_pago", 60},
    {19, "estado", 40},
};

}  // namespace

// Here nullopt means the RUT is right, the opposite of the amount and date parsers, where nullopt
// means failure. The text must already be trimmed and without thousands dots: "12.345.678-5" fails
// the form.
std::optional<QString> FallaRutPasarela(const QString& rut)
{
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,8})-([0-9Kk])$"));
    const QRegularExpressionMatch m = forma.match(rut);
    if (!m.hasMatch())
        return rut.contains(QLatin1Char('-'))
                   ? QStringLiteral("el rut \"%1\" no es un RUT (dígitos, guion y dígito verificador)").arg(rut)
                   : QStringLiteral("el rut \"%1\" no tiene dígito verificador").arg(rut);
    const QString digito = common::DigitoVerificador(m.captured(1));
    // Upper case on the typed side lets a lower-case "k" pass for "K".
    if (m.captured(2).toUpper() != digito)
        return QStringLiteral("el rut \"%1\" no es válido: el dígito verificador de %2 es %3")
            .arg(rut, m.captured(1), digito);
    return std::nullopt;
}

// The result has three states: nullopt for unreadable content, an engaged but invalid QDateTime
// for an empty cell, and a valid moment. Callers must test both levels to tell a missing date from
// a bad one.
std::optional<QDateTime> MomentoPasarela(const SheetCell& c)
{
    if (c.isEmpty())
        return QDateTime();
    if (c.kind == SheetCell::Kind::Date || c.kind == SheetCell::Kind::DateTime)
        return c.moment;
    const QString t = c.text.trimmed();
    // The formats with a time come first, and a format must match the whole text, so the order
    // cannot drop a time: "05-03-2021 14:30" matches the fourth one and gives 5 March 2021, 14:30.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy HH:mm",
                          "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime m = QDateTime::fromString(t, QString::fromLatin1(f));
        if (m.isValid())
            return m;
    }
    // A text without a time becomes midnight of its day.
    for (const char* f : {"yyyy-MM-dd", "dd-MM-yyyy", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

std::optional<MontoPasarela> LeeMontoPasarela(const QString& texto, FormaMontoPasarela forma)
{
    QString t = texto.trimmed();
    // This form accepts a minus only after the "$": "$-500" gives -500, while "-$500" still holds
    // the "$" when the pattern runs and is refused.
    if (forma == FormaMontoPasarela::PesosAcademia) {
        if (t.startsWith(QLatin1Char('$')))
            t = t.mid(1).trimmed();
        // Whole pesos, grouped by thousands with "." or "," (one kind of separator) or not at all.
        static const QRegularExpression kEntero(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d{1,3}(,\\d{3})+|\\d+)$"));
        // The pattern must pass before the separators are removed, since afterwards "25.00" would
        // look like 2500. "25.000" passes and becomes 25000; "1.234,567" mixes separators and is
        // refused.
        if (!kEntero.match(t).hasMatch())
            return std::nullopt;
        t.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        bool ok = false;
        // The pattern sets no limit on the digits, so a number too big for 64 bits is caught here.
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return MontoPasarela{common::Pesos(v), false};
    }
    // The sign before or after the "$", not both.
    static const QRegularExpression kCuota(
        QStringLiteral("^(-?)\\s*\\$?\\s*(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?\\s*(UF)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // Groups 1 and 2 are the two places for the sign, 3 the whole part, 4 the decimals and 5 the
    // "UF". For "$150.000,00" group 3 is "150.000" and group 4 "00", which gives 150000; for
    // "3,50UF" group 4 is "50" and the amount is refused.
    const QRegularExpressionMatch m = kCuota.match(t);
    if (!m.hasMatch() || (!m.captured(1).isEmpty() && !m.captured(2).isEmpty()))
        return std::nullopt;
    // A fraction refuses the line: the amount is never cut to a whole one.
    static const QRegularExpression kNoCero(QStringLiteral("[1-9]"));
    if (m.captured(4).contains(kNoCero))
        return std::nullopt;
    QString digitos = m.captured(3);
    digitos.remove(QLatin1Char('.'));
    bool ok = false;
    const qint64 v = digitos.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The digits were converted without their sign, so it is put back here from whichever place
    // held it.
    const bool negativo = !m.captured(1).isEmpty() || !m.captured(2).isEmpty();
    return MontoPasarela{common::Pesos(negativo ? -v : v), !m.captured(5).isEmpty()};
}

std::optional<common::Pesos> MontoPasarelaAcademia(const QString& texto)
{
    const auto m = LeeMontoPasarela(texto, FormaMontoPasarela::PesosAcademia);
    if (!m)
        return std::nullopt;
    return m->valor;
}

// The built-in list goes through the same parser as the setting. Its first four pairs move dates
// to 2021-03-05; the other nine swap day and month, so 2020-10-03 becomes 2020-03-10.
CorreccionesVencimiento CorreccionesVencimientoPorDefecto()
{
    return LeeCorreccionesVencimiento(QStringLiteral(
        "2020-12-30=2021-03-05,2020-10-30=2021-03-05,2020-12-09=2021-03-05,2020-11-09=2021-03-05,"
        "2020-10-03=2020-03-10,2020-10-04=2020-04-10,2020-10-05=2020-05-10,2020-10-06=2020-06-10,"
        "2020-10-07=2020-07-10,2020-10-08=2020-08-10,2020-10-09=2020-09-10,2020-10-11=2020-11-10,"
        "2020-10-12=2020-12-10"));
}

// Pairs keep the order of the text, which matters when a date appears twice. Empty parts are
// skipped, so a trailing comma does no harm and an empty text gives no corrections; the first bad
// pair throws and no partial list is returned.
CorreccionesVencimiento LeeCorreccionesVencimiento(const QString& texto)
{
    CorreccionesVencimiento r;
    for (const QString& par : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList lados = par.split(QLatin1Char('='));
        // A part without exactly one "=" leaves both dates invalid, so it ends in the same error
        // as an unreadable date.
        const QDate antes = lados.size() == 2 ? QDate::fromString(lados[0].trimmed(), Qt::ISODate) : QDate();
        const QDate despues = lados.size() == 2 ? QDate::fromString(lados[1].trimmed(), Qt::ISODate) : QDate();
        if (!antes.isValid() || !despues.isValid())
            throw ErrorFinanzas(kErrorTipos,
                                QStringLiteral("El ajuste AcademiasVencimientos no es una lista de fechas "
                                               "\"aaaa-mm-dd=aaaa-mm-dd\": \"%1\"")
                                    .arg(par.trimmed()),
                                kOrigenCaptura);
        r.emplace_back(antes, despues);
    }
    return r;
}

// The first matching pair wins and its result is not looked up again, so corrections never chain.
// A date without a pair, or an invalid one, comes back as it was.
QDate VencimientoCorregido(const QDate& vencimiento, const CorreccionesVencimiento& correcciones)
{
    for (const auto& [antes, despues] : correcciones)
        if (antes == vencimiento)
            return despues;
    return vencimiento;
}

PlanillaPasarela LeePlanillaPasarela(const QString& ruta, const OpcionesPlanillaPasarela& opciones,
                                     const AvanceCaptura& avance)
{
    PlanillaPasarela r;
    // Calling an empty std::function throws, so progress goes through this guard.
    const auto avisa = [&](const QString& etapa, qint64 hecho, qint64 total) {
        if (avance)
            avance(etapa, hecho, total);
    };
    // Two failures are told apart: an unreadable file arrives as a FileError, a workbook without
    // the sheet as an empty optional. Both set `falla` and return before any row is read.
    std::optional<platform::SheetData> hoja;
    try {
        avisa(kEtapaLectura, 0, 1);
        hoja = platform::readSheet(ruta, QStringLiteral("transactions"),
                                   [&](qint64 hecho, qint64 total) { avisa(kEtapaLectura, hecho, total); });
    } catch (const platform::FileError& e) {
        r.falla = platform::MessageRequest{QStringLiteral("No se pudo leer el archivo %1:\n%2").arg(ruta, e.description()),
                                           {}, Icon::Warning};
        return r;
    }
    if (!hoja) {
        r.falla = platform::MessageRequest{
            QStringLiteral("El archivo no tiene la hoja \"transactions\" de Upago; no se cargó nada."), {}, Icon::Warning};
        return r;
    }
    const bool enPesos = opciones.montos == FormaMontoPasarela::PesosAcademia;
    const QString queMonto = enPesos ? QStringLiteral("un monto en pesos") : QStringLiteral("un monto entero");
    r.celdaA6 = hoja->cell(6, 1).text.trimmed();
    const int ultima = hoja->lastRow();
    // The loop ends at the first row whose column C or D is empty, not at `ultima`, which serves
    // only the progress figures. Rows below such a gap are not read.
    for (int fila = 2;; ++fila) {
        if (fila % 1000 == 0)
            avisa(kEtapaRevision, fila, ultima);
        const auto celda = [&](int col) -> const SheetCell& { return hoja->cell(fila, col); };
        if (celda(3).isEmpty() || celda(4).isEmpty())
            break;
        const auto texto = [&](int col) { return celda(col).text.trimmed(); };
        // Faults pile up instead of stopping at the first, so one message tells everything wrong
        // with the row.
        QStringList faltas;
        for (const CampoTexto& c : kCamposCaptura) {
            // The option can narrow the RUT's width but not widen it past the table's 12. The text
            // is measured as it came, before any leading zero is added.
            const int ancho = c.columna == 4 ? std::min(c.ancho, opciones.anchoRut) : c.ancho;
            if (texto(c.columna).size() > ancho)
                faltas << QStringLiteral("%1 tiene más de %2 caracteres").arg(QLatin1String(c.nombre)).arg(ancho);
        }
        if (opciones.exigeRutValido)
            if (const std::optional<QString> falla = FallaRutPasarela(texto(4)))
                faltas << *falla;
        const auto monto = LeeMontoPasarela(texto(16), opciones.montos);
        // The limit is tested only on an amount that was read; the absolute value makes it hold
        // for negative amounts too.
        if (!monto)
            faltas << QStringLiteral("el monto pagado \"%1\" no es %2").arg(texto(16), queMonto);
        else if (opciones.montoMaximo && qAbs(monto->valor.valor()) > *opciones.montoMaximo)
            faltas << QStringLiteral("el monto pagado \"%1\" pasa de %2").arg(texto(16)).arg(*opciones.montoMaximo);
        // It stays empty when the cell is empty, which is a fault only under
        // `exigeCobradoYFechas`; text that is no amount is a fault either way.
        std::optional<MontoPasarela> cobrado;
        if (!celda(11).isEmpty()) {
            cobrado = LeeMontoPasarela(texto(11), opciones.montos);
            if (!cobrado)
                faltas << QStringLiteral("el monto cobrado \"%1\" no es %2").arg(texto(11), queMonto);
        } else if (opciones.exigeCobradoYFechas) {
            faltas << QStringLiteral("falta el monto cobrado");
        }
        const struct {
            int columna;
            const char* nombre;
        } fechas[] = {{10, "el vencimiento"}, {17, "el pago del cliente"}, {20, "la fecha de pago"}};
        // Same order as `fechas`: due date, client's payment, payment date. The code below picks
        // them by index, so the two must change together.
        std::optional<QDateTime> momentos[3];
        for (int i = 0; i < 3; ++i) {
            momentos[i] = MomentoPasarela(celda(fechas[i].columna));
            if (!momentos[i])
                faltas << QStringLiteral("%1 \"%2\" no es una fecha")
                              .arg(QLatin1String(fechas[i].nombre), texto(fechas[i].columna));
            else if (opciones.exigeCobradoYFechas && !momentos[i]->isValid())
                faltas << QStringLiteral("falta %1").arg(QLatin1String(fechas[i].nombre));
        }
        // A row with faults leaves here and counts in neither the total nor the period. Past this
        // point `monto` and the three moments hold a value and can be dereferenced, though a
        // moment may still be invalid for an empty cell.
        if (!faltas.isEmpty()) {
            r.rechazadas << QStringLiteral("Fila %1 (%2): %3").arg(fila).arg(texto(3), faltas.join(QStringLiteral("; ")));
            continue;
        }
        // Kept for the work table and the period, but stored only when something was paid.
        if (monto->valor <= common::Pesos(0))
            r.rechazadas << QStringLiteral("Fila %1 (%2): el monto pagado \"%3\" no es mayor que cero")
                                .arg(fila)
                                .arg(texto(3), texto(16));
        const QDateTime& vence = *momentos[0];
        const QDateTime& pagoCliente = *momentos[1];
        data::PagoUpagoAcademia p;
        p.id = texto(1);
        p.clienteId = texto(2);
        p.cliente = texto(3);
        // "1234567-4" has nine characters and becomes "01234567-4"; other lengths stay as they
        // are. The check digit was tested on the text without the zero.
        p.rut = opciones.rellenaRut && texto(4).size() == 9 ? QStringLiteral("0") + texto(4) : texto(4);
        p.email = texto(5);
        p.consumoId = texto(6);
        p.concepto = texto(7);
        p.deudaId = texto(8);
        p.deuda = texto(9);
        // An empty due date gives a null QDate here, which passes through the corrections
        // unchanged.
        p.vencimiento = VencimientoCorregido(vence.date(), opciones.correcciones);
        if (cobrado)
            p.cobrado = cobrado->valor;
        p.monto = monto->valor;
        // To the minute, as the gateway's time is kept.
        if (pagoCliente.isValid())
            p.pagoCliente = QDateTime(pagoCliente.date(), QTime(pagoCliente.time().hour(), pagoCliente.time().minute()));
        p.pasarelaPago = texto(18);
        p.estado = texto(19);
        p.fechaPago = momentos[2]->date();
        // Zero and negative amounts enter this total but not `pagados`, so the two do not describe
        // the same set of rows.
        r.total += p.monto;
        if (p.monto > common::Pesos(0))
            ++r.pagados;
        // A row without a payment date is kept but does not move the period. The first dated row
        // sets both ends, because they start invalid.
        if (p.fechaPago.isValid()) {
            if (!r.desde.isValid() || p.fechaPago < r.desde)
                r.desde = p.fechaPago;
            if (!r.hasta.isValid() || p.fechaPago > r.hasta)
                r.hasta = p.fechaPago;
        }
        // `pagos` and `filas` grow together, so one index serves both. `p` is moved from here, so
        // anything that reads it must come earlier.
        r.pagos.push_back(std::move(p));
        r.filas.push_back(fila);
    }
    return r;
}

// It writes on the caller's connection, so inside a transaction the audit row stands or falls with
// the payments. Without any payment date both ends of the period are invalid and print as empty
// text.
void BitacoraCapturaPasarela(const PlanillaPasarela& planilla, platform::Connection& cn)
{
    const QString formato = QStringLiteral("dd-MM-yyyy");
    data::BitacoraFinanzas(QStringLiteral("11111111-1"), planilla.celdaA6.left(15), QStringLiteral("Captura de Upago0"),
                           QStringLiteral("Se ha cargado archivo de pagos de Upago desde el %1 hasta el %2")
                               .arg(planilla.desde.toString(formato), planilla.hasta.toString(formato)),
                           0, 0, cn);
}

// The text opens with its own blank line, so callers append it to a message without testing
// whether there were refusals.
QString TextoLineasRechazadas(const QStringList& rechazadas)
{
    return rechazadas.isEmpty() ? QString()
                                : QStringLiteral("\n\nNo se cargaron estas líneas:\n") + rechazadas.join(QLatin1Char('\n'));
}

// Zero lines already loaded adds no sentence; one and several have their own wording for the
// Spanish singular and plural.
QString TextoCargaRealizada(qint64 guardados, common::Pesos total, qint64 yaCargadas)
{
    QString t = QStringLiteral("Carga fue realizada con exito. Se han insertado %1 pagos, con un monto de %2")
                    .arg(guardados)
                    .arg(total.valor());
    if (yaCargadas == 1)
        t += QStringLiteral("\n\n1 línea del archivo ya estaba cargada; no se cargó otra vez.");
    else if (yaCargadas > 1)
        t += QStringLiteral("\n\n%1 líneas del archivo ya estaban cargadas; no se cargaron otra vez.").arg(yaCargadas);
    return t;
}

ResultadoCaptura CapturaAcademias(const QString& ruta, platform::Connection& cn, const AvanceCaptura& avance)
{
    ResultadoCaptura r;
    const auto avisa = [&](const QString& etapa, qint64 hecho, qint64 total) {
        if (avance)
            avance(etapa, hecho, total);
    };
    const auto cfg = ValoresCfgFinanzas({QStringLiteral("AcademiasVencimientos")}, cn);
    OpcionesPlanillaPasarela opciones;
    // A setting that is present but empty gives an empty list and so turns the corrections off;
    // the built-in ones apply only when the key is absent. A malformed setting throws here, before
    // the workbook is opened.
    opciones.correcciones = cfg.contains(QStringLiteral("AcademiasVencimientos"))
                                ? LeeCorreccionesVencimiento(cfg.value(QStringLiteral("AcademiasVencimientos")))
                                : CorreccionesVencimientoPorDefecto();

    const PlanillaPasarela planilla = LeePlanillaPasarela(ruta, opciones, avance);
    if (planilla.falla) {
        r.mensaje = *planilla.falla;
        return r;
    }
    // Taken before the test for no payments, so a workbook whose rows were all refused still tells
    // why.
    r.rechazadas = planilla.rechazadas;
    const QString rechazos = TextoLineasRechazadas(r.rechazadas);
    const std::vector<data::PagoUpagoAcademia>& pagos = planilla.pagos;
    if (pagos.empty()) {
        r.mensaje = {QStringLiteral("La hoja \"transactions\" no trae pagos que cargar; no se cargó nada.") + rechazos,
                     {}, Icon::Warning};
        return r;
    }

    // Outside the retried block, so it runs once however many attempts follow.
    data::PreparaTemporalUpagoAcademias(cn);
    // A run that loses to another session rolls back the work table's rows with the rest.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // The copy and the audit row, one statement each, take the last step of the bar.
        const qint64 pasos = qint64(pagos.size()) + 1;
        avisa(kEtapaGrabacion, 0, pasos);
        // The work table belongs to this connection, so it is filled before the lock is taken and
        // other captures wait only for the copy and what follows.
        data::InsertaTemporalUpagoAcademias(pagos, cn, [&](qsizetype hechas) { avisa(kEtapaGrabacion, hechas, pasos); });
        // One capture stores at a time: what it counts as new is what it stores.
        data::TomaBloqueoEnTransaccion(kBloqueoCapturaAcademias, cn);
        const data::PagosAcademiasCopiados copiados = data::CopiaPagosAcademiasNuevos(cn);
        // These are assigned, not added, so a repeated attempt replaces the figures of the one
        // that was rolled back.
        r.nuevos = copiados.filas;
        r.total = copiados.monto;
        BitacoraCapturaPasarela(planilla, cn);
        tx.commit();
    });
    // Reached only once an attempt has committed; an exception that leaves the retry skips it.
    r.capturado = true;
    r.pagados = int(r.nuevos);
    // Paid lines in the file less lines stored gives those loaded earlier: 120 paid and 100 new
    // tells of 20. Lines paid nothing are not in `pagados`, so they do not pass for already
    // loaded.
    r.mensaje = {TextoCargaRealizada(r.nuevos, r.total, planilla.pagados - r.nuevos) + rechazos, {}, Icon::Information};
    return r;
}

}  // namespace kalmeo::finance
