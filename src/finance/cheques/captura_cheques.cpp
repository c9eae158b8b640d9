/*
 * Reads a sheet of cheques, checks it and records it in the database in two stages.
 * LeeRendicionCheques turns the workbook into a LecturaRendicion, and LeeNumeroRendicion checks
 * the number the user types. PreparaCapturaCheques then stages the rows in a temporary table, and
 * GrabaCapturaCheques copies them into the register in one transaction. Both database steps must
 * use the same connection, because the second copies what the first staged. Nothing is shown from
 * here: refusals, questions and results go back as messages for the caller to display.
 */
#include "finance/cheques/captura_cheques.h"

#include "common/dinero.h"
#include "common/fecha_servidor.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "platform/paths.h"
#include "platform/retry.h"

#include <QRegularExpression>

#include <limits>

namespace kalmeo::finance {

namespace {

using platform::Icon;
using platform::MessageRequest;
using platform::SheetCell;

// Rows and columns count from 1, as in the spreadsheet. Cheques start at this row; above it, A2
// and A4 hold the heading texts.
constexpr int kPrimeraFilaRendicion = 6;
constexpr qint64 kTopeMontoRendicion = 1'000'000'000'000'000'000LL;  // 10^18: what one amount may hold

// Valid for columns 1 to 26: 1 gives A and 11 gives K. Past Z it would need two letters.
QString capturaChequesLetra(int columna)
{
    return QString(QChar(u'A' + columna - 1));
}

// A number's text ("45000.5", "1e+20", "4.5E-3") in plain digits with a decimal comma.
QString capturaChequesNumero(const QString& crudo)
{
    QString t = crudo.trimmed();
    // Only scientific notation is rewritten: "4.5E-3" becomes "0.004500000000000", loses its final
    // zeros and ends as "0,0045". Text that does not parse as a number just has its points changed
    // to commas.
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok) {
            // Fixed notation with 15 decimals always has a point, so the zeros removed are those
            // of the fraction: "100.000000000000000" becomes "100", not "1".
            static const QRegularExpression kCerosFinales(QStringLiteral("\\.?0+$"));
            t = QString::number(v, 'f', 15).remove(kCerosFinales);
        }
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

MessageRequest capturaChequesAviso(const QString& texto)
{
    return {texto, {}, Icon::Warning};
}

}  // namespace

// An empty optional means an error cell and nothing else; an empty cell gives an empty text.
// Callers rely on that difference, since one refuses the whole sheet and the other may simply end
// the list.
std::optional<QString> TextoCeldaRendicion(const SheetCell& celda)
{
    switch (celda.kind) {
    case SheetCell::Kind::Empty:
        return QString();
    case SheetCell::Kind::Text:
        return celda.text;
    case SheetCell::Kind::Number:
        return capturaChequesNumero(celda.text);
    case SheetCell::Kind::Date:
        return celda.moment.date().toString(QStringLiteral("dd-MM-yyyy"));
    case SheetCell::Kind::DateTime:
        return celda.moment.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    case SheetCell::Kind::Error:
        break;
    }
    return std::nullopt;
}

// Reads an amount as an exact fraction, without floating point: "12.50" gives 1250 over 100, and
// "1.5E3" gives 1500 over 1. Reading stops at the first character that does not fit, so "12abc"
// counts as 12. An empty optional means that the number is out of range, not that the text is
// malformed.
std::optional<MontoRendicion> LeeMontoRendicion(const QString& texto)
{
    QString t;
    // Blanks are dropped wherever they stand, so "1 500" reads as 1500.
    for (QChar c : texto)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            t.append(c);
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    // Needs 128 bits: a value just under the limit times ten no longer fits in a qint64, and the
    // comparison is made after multiplying.
    __int128 numerador = 0;
    int decimales = 0;
    bool digitos = false;
    const auto agrega = [&](QChar c) {
        numerador = numerador * 10 + (c.unicode() - u'0');
        digitos = true;
        return numerador < kTopeMontoRendicion;
    };
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        if (!agrega(t[i]))
            return std::nullopt;
    if (i < t.size() && t[i] == u'.') {
        // Fraction digits past what an amount can hold are too fine to change the total: dropped.
        bool cabe = true;
        for (++i; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
            // Tests the worst case, a 9 as next digit, before adding, so agrega cannot fail below
            // and its result can be ignored. Once a digit is dropped, all later ones are too;
            // otherwise they would land in the wrong decimal place. The index keeps moving so that
            // an exponent after them is still found.
            if (!cabe || decimales >= 18 || numerador * 10 + 9 >= kTopeMontoRendicion) {
                cabe = false;
                continue;
            }
            agrega(t[i]);
            ++decimales;
        }
    }
    // No digit at all, as in "$500" or an empty text, gives the default amount, which ends the
    // list in LeeHojaRendicion.
    if (!digitos)
        return MontoRendicion{};
    // Both E and D mark an exponent. A mark without digits after it counts as exponent 0, and the
    // cap of 40 also keeps the int from overflowing.
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e' || t[i] == u'D' || t[i] == u'd')) {
        qsizetype j = i + 1;
        bool expNegativo = false;
        if (j < t.size() && (t[j] == u'-' || t[j] == u'+'))
            expNegativo = t[j++] == u'-';
        int exponente = 0;
        for (; j < t.size() && t[j] >= u'0' && t[j] <= u'9'; ++j)
            if ((exponente = exponente * 10 + (t[j].unicode() - u'0')) > 40)
                return std::nullopt;
        // The exponent only moves the decimal point: "1.5E3" has one decimal, and 1 - 3 leaves -2,
        // which the next loop turns into two multiplications by ten.
        decimales += expNegativo ? exponente : -exponente;
    }
    for (; decimales < 0; ++decimales)
        if ((numerador *= 10) >= kTopeMontoRendicion)
            return std::nullopt;
    // Cuts the excess digits so that the denominator is at most 10^18 and fits in a qint64.
    for (; decimales > 18; --decimales)
        numerador /= 10;
    __int128 denominador = 1;
    for (int d = 0; d < decimales; ++d)
        denominador *= 10;
    // The sign is applied last, so the limits above compare magnitudes only.
    return MontoRendicion{qint64(negativo ? -numerador : numerador), qint64(denominador)};
}

// Adds one amount and rounds the new total to a whole number at once, halves to the even side: 100
// plus 5/10 is 1005/10 and stays 100, while 101 plus 5/10 becomes 102. Since each step rounds, the
// order of the cheques can affect the total. An empty optional means that it left the qint32
// range.
std::optional<qint64> SumaTotalRendicion(qint64 total, const MontoRendicion& monto)
{
    const __int128 suma = __int128(total) * monto.denominador + monto.numerador;
    const qint64 r = common::Redondea(suma, monto.denominador, common::Redondeo::MitadPar);
    if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return r;
}

// Reads cheques from row 6 down until column A is empty or the amount in K is zero. A refusal sets
// l.error and returns at once, with the cheques read so far still in the result, so the caller
// must look at the error first.
LecturaRendicion LeeHojaRendicion(const platform::SheetData& hoja)
{
    LecturaRendicion l;
    const auto& columnas = data::kColumnasCapturaCheques;
    // A cell's text, or the refusal that names it: an error value, or (for what is stored) a text
    // longer than its column.
    const auto texto = [&](int fila, int columna, int campo, bool guardado = true) -> std::optional<QString> {
        const auto t = TextoCeldaRendicion(hoja.cell(fila, columna));
        if (!t) {
            l.error = capturaChequesAviso(
                QStringLiteral("La celda %1%2 (%3) tiene un valor de error (%4); no se capturó nada.")
                    .arg(capturaChequesLetra(columna))
                    .arg(fila)
                    .arg(QLatin1String(columnas[campo].nombre), hoja.cell(fila, columna).text));
            return std::nullopt;
        }
        // Counts whole characters, not UTF-16 units: a character outside the basic plane counts
        // once here, though QString::size() would say two.
        if (guardado && t->toUcs4().size() > columnas[campo].ancho) {
            l.error = capturaChequesAviso(
                QStringLiteral("La celda %1%2 (%3) tiene más de %4 caracteres; no se capturó nada.")
                    .arg(capturaChequesLetra(columna))
                    .arg(fila)
                    .arg(QLatin1String(columnas[campo].nombre))
                    .arg(columnas[campo].ancho));
            return std::nullopt;
        }
        return t;
    };
    qint64 total = 0;
    int fila = kPrimeraFilaRendicion;
    for (;; ++fila) {
        // Lengths are not checked yet, because this row may be the one that ends the list and is
        // not stored. An error value in A or K does refuse the sheet, even there.
        const auto a = texto(fila, 1, 0, false);
        const auto k = texto(fila, 11, 10, false);
        if (!a || !k)
            return l;
        // Tested before the amount is read, so a closing row with an empty A cannot be refused for
        // what its K holds.
        if (a->isEmpty())
            break;
        const auto monto = LeeMontoRendicion(*k);
        if (!monto) {
            l.error = capturaChequesAviso(
                QStringLiteral("El monto \"%1\" de la fila %2 es demasiado grande; no se capturó nada.").arg(*k).arg(fila));
            return l;
        }
        if (monto->esCero())
            break;
        // Checked before adding, so 32767 cheques pass and one more refuses the sheet.
        if (l.cheques.size() >= size_t(std::numeric_limits<qint16>::max())) {
            l.error = capturaChequesAviso(QStringLiteral("La rendición trae más de %1 cheques; no se capturó nada.")
                                              .arg(std::numeric_limits<qint16>::max()));
            return l;
        }
        const auto suma = SumaTotalRendicion(total, *monto);
        if (!suma) {
            l.error = capturaChequesAviso(
                QStringLiteral("El total de la rendición pasa de %1 en la fila %2; no se capturó nada.")
                    .arg(std::numeric_limits<qint32>::max())
                    .arg(fila));
            return l;
        }
        total = *suma;
        data::ChequeCapturado c;
        // Column col goes to field col - 1, so A lands in 0 and K in 10. This pass applies the
        // length limits, as these texts will be stored.
        for (int col = 1; col <= data::kCeldasChequeCapturado; ++col) {
            const auto t = texto(fila, col, col - 1);
            if (!t)
                return l;
            c[size_t(col - 1)] = *t;
        }
        l.cheques.push_back(std::move(c));
    }
    // The row that ended the reading, not the last one captured: with cheques in rows 6 to 8 this
    // is 9.
    l.filaFin = fila;
    // The row that stopped the reading counts too: a cheque whose amount begins with "$" is left
    // there, and so is one whose A was left empty.
    for (int f = fila; f <= hoja.lastRow() && !l.filasDebajo; ++f)
        for (int col = 1; col <= data::kCeldasChequeCapturado && !l.filasDebajo; ++col)
            l.filasDebajo = !hoja.cell(f, col).isEmpty();
    l.total = total;
    if (!l.cheques.empty()) {
        // The headings are read only when there are cheques. Their entries in columnas follow
        // those of the cheque cells, A4's first and then A2's, so that table must keep this order.
        const auto a2 = texto(2, 1, data::kCeldasChequeCapturado + 1);
        const auto a4 = texto(4, 1, data::kCeldasChequeCapturado);
        if (!a2 || !a4)
            return l;
        l.rendicion = *a2;
        l.fechaRendicion = *a4;
        l.runApoderado = l.cheques.front()[0];
    }
    return l;
}

// A file that cannot be read and a workbook without "Hoja1" both become an error in the result, so
// the caller handles them like a bad cell.
LecturaRendicion LeeRendicionCheques(const QString& ruta)
{
    std::optional<platform::SheetData> hoja;
    try {
        hoja = platform::readSheet(ruta, QStringLiteral("Hoja1"));
    } catch (const platform::FileError& e) {
        LecturaRendicion l;
        l.error = capturaChequesAviso(
            QStringLiteral("No se pudo leer el archivo %1:\n%2\nNo se capturó nada.").arg(ruta, e.description()));
        return l;
    }
    if (!hoja) {
        LecturaRendicion l;
        l.error = capturaChequesAviso(QStringLiteral("El libro no trae la hoja \"Hoja1\"; no se capturó nada."));
        return l;
    }
    return LeeHojaRendicion(*hoja);
}

platform::InputRequest PideNumeroRendicion()
{
    platform::InputRequest r;
    r.prompt = QStringLiteral("Ingrese el numero de rendicion");
    r.title = QStringLiteral("Ingreso de Rendicion");
    return r;
}

NumeroRendicion LeeNumeroRendicion(const std::optional<QString>& respuesta)
{
    NumeroRendicion r;
    const QString t = respuesta.value_or(QString()).trimmed();
    if (t.isEmpty()) {
        r.mensaje = {QStringLiteral("No se ingresó el número de rendición; no se capturó nada."), {}, Icon::Information};
        return r;
    }
    bool ok = false;
    // Parsed wider than the range allowed, so "40000" gets the message about the limits and "12.5"
    // the one about not being a whole number.
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) {
        r.mensaje = capturaChequesAviso(
            QStringLiteral("El número de rendición \"%1\" no es un número entero; no se capturó nada.").arg(t));
        return r;
    }
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()) {
        r.mensaje = capturaChequesAviso(
            QStringLiteral("El número de rendición debe estar entre %1 y %2; no se capturó nada.")
                .arg(std::numeric_limits<qint16>::min())
                .arg(std::numeric_limits<qint16>::max()));
        return r;
    }
    r.numero = int(n);
    return r;
}

// Stages the rows and finds out what the caller must settle before recording. If rechazo is set,
// the caller must stop there: the rows remain staged, and GrabaCapturaCheques does not look at it.
PreparacionCaptura PreparaCapturaCheques(const LecturaRendicion& lectura, int numero, platform::Connection& cn)
{
    PreparacionCaptura p;
    p.numero = numero;
    // The year comes from the server's date and is kept in p, so the recording uses the same one
    // even if the year changes while the user is answering.
    p.agno = common::FechaServidor(cn).year();
    // Only an early answer for the question to the user; GrabaCapturaCheques checks again under
    // its lock.
    p.existe = cn.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM fnza_captura_cheques WHERE agno = ? "
                                        "AND num_rendicion = ?)"),
                         {p.agno, numero})
                   .toInt() != 0;
    data::PreparaTemporalCapturaCheques(cn);
    data::InsertaTemporalCapturaCheques(lectura.cheques, {numero, p.agno, lectura.fechaRendicion, lectura.rendicion},
                                        cn);
    // Grouped by the server, as the register's users are compared.
    const qint64 usuarios = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT usuario_ingreso FROM "
                                                     "temp_captura_cheques GROUP BY usuario_ingreso) u"))
                                .toLongLong();
    if (usuarios >= 2)
        p.rechazo = MessageRequest{QStringLiteral("Formato no corresponde, el archivo no ha sido capturado"), {},
                                   Icon::Information};
    return p;
}

MessageRequest PreguntaSobrescribir(int numero)
{
    return {QStringLiteral("¿Esta seguro que desea sobreescribir la rendición N° %1?").arg(numero), {},
            Icon::Question, platform::Buttons::YesNo};
}

MessageRequest MensajeNoSobrescribe()
{
    return {QStringLiteral("Ud. selecciono NO cargar nuevamente los cheques"), {}, Icon::Information};
}

ResultadoCapturaCheques GrabaCapturaCheques(const LecturaRendicion& lectura, const PreparacionCaptura& p,
                                            bool sobrescribe, platform::Connection& cn)
{
    ResultadoCapturaCheques r = platform::retryTransaction(cn, [&] {
        // Made anew inside the lambda, so a repeated attempt carries nothing over from the one
        // that failed.
        ResultadoCapturaCheques hecho;
        platform::Transaction tx(cn);
        // The lock name holds year and number, so two captures of the same one wait for each other
        // while different ones do not. It is taken before the check below, which would otherwise
        // be open to a race.
        data::TomaBloqueoEnTransaccion(QStringLiteral("captura_cheques %1 %2").arg(p.agno).arg(p.numero), cn);
        const bool existe = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM fnza_captura_cheques "
                                                     "WHERE agno = ? AND num_rendicion = ? LIMIT 1 FOR UPDATE) e"),
                                      {p.agno, p.numero})
                                .toInt() != 0;
        // Someone may have recorded it since the preparation. Nothing has been written yet, so it
        // leaves without committing and tells the caller to ask; a yes means calling again with
        // sobrescribe set.
        if (existe && !sobrescribe) {
            hecho.preguntar = true;
            return hecho;
        }
        if (existe) {
            // The old rows go before the new ones are copied, within the same transaction, so a
            // failure in between does not lose the earlier capture.
            data::BorraRendicionCapturada(p.agno, p.numero, cn);
            data::BorraCopiasDeLaCaptura(cn);
        }
        hecho.insertados = data::CopiaTemporalCapturaCheques(cn);
        // Logged before the commit and on the same connection, so that the entry stands or falls
        // with the cheques.
        data::BitacoraFinanzas(QStringLiteral("11111111-1"), lectura.runApoderado,
                               QStringLiteral("Captura de cheques rendicion %1").arg(p.numero),
                               QStringLiteral("Se ha capturado rendicion ") + lectura.rendicion, 0, 0, cn);
        tx.commit();
        hecho.grabado = true;
        return hecho;
    });
    // Not recorded means that the caller still has to ask; no success text is built.
    if (!r.grabado)
        return r;
    QString texto = QStringLiteral("Carga fue realizada con exito. Se han insertado %1 cheques, con un monto de %2")
                        .arg(lectura.cheques.size())
                        .arg(lectura.total);
    if (lectura.filasDebajo)
        texto += QStringLiteral("\n\nLa lectura se detuvo en la fila %1 (columna A vacía o monto en cero): ni esa fila "
                                "ni las de más abajo se capturaron.")
                     .arg(lectura.filaFin);
    r.mensaje = {texto, {}, Icon::Information};
    return r;
}

}  // namespace kalmeo::finance
