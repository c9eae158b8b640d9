/*
 * Turns a rendition workbook into checked cheque lines, then stores them together with the cheques
 * they create. LeeRendicionContable reads and validates the sheet without writing to the database,
 * and either sets a refusal or fills the parallel vectors `lineas`, `filas` and `creaCheque`.
 * pregunta() words the counts for the user, and GuardaRendicionContable takes the same reading and
 * writes it in one transaction. Both sides decide which lines make a cheque through
 * clasificaRendicion, so the save can detect that the register changed after the reading.
 */
#include "finance/cheques/importar_rendicion.h"

#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "platform/paths.h"
#include "platform/retry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace kalmeo::finance {

namespace {

using platform::Icon;
using platform::SheetCell;

constexpr int kColumnaVencimiento = 22;
// Row 4 holds the headings, so the data starts right below it.
constexpr int kPrimeraFilaRendicion = 5;
// A refusal lists this many rows; the rest are counted.
constexpr int kFilasNombradasRendicion = 20;

// The leading digits of a text ("123abc" is 123); 0 without them, nullopt beyond 18 digits.
std::optional<qint64> rendicionDigitosIniciales(const QString& texto, qsizetype* cuantos = nullptr)
{
    // isDigit also accepts digits of other scripts, so the code point test keeps the run to 0-9.
    qsizetype n = 0;
    while (n < texto.size() && texto.at(n).isDigit() && texto.at(n).unicode() < 128)
        ++n;
    if (cuantos)
        *cuantos = n;
    // Leading zeros are dropped before the length test, so they don't use up the 18 digits, a
    // length that still fits in a qint64. "000123" gives 123, yet `cuantos` is 6, because callers
    // compare it with the length of the text.
    QStringView digitos = QStringView(texto).left(n);
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos = digitos.mid(1);
    if (digitos.size() > 18)
        return std::nullopt;
    return n == 0 ? 0 : digitos.toLongLong();
}

// A text column as the cell reads: a date cell as the sheet shows it.
QString rendicionTexto(const SheetCell& c)
{
    if (c.kind == SheetCell::Kind::Date)
        return c.moment.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (c.kind == SheetCell::Kind::DateTime)
        return c.moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return c.text;
}

// The codes a line may name: the first column of every row, as text.
QSet<QString> rendicionCodigos(const QString& sql, platform::Connection& cn)
{
    // Codes are kept as text so that they match a cell's text directly, whatever type the column
    // has.
    QSet<QString> r;
    const platform::RecordSet rs = cn.query(sql);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.insert(rs.at(i, 0).toString());
    return r;
}

// Used twice: without a lock while reading, to refuse early, and again under the folio's lock
// while saving.
bool rendicionFolioTomado(qint64 folio, platform::Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM fnza_rendicion_contables WHERE folio_rendicion = ? LIMIT 1"), {folio})
                .isEmpty();
}

platform::MessageRequest rendicionYaIngresada(qint64 folio)
{
    return {QStringLiteral("La rendición con folio %1 ya fue ingresada").arg(folio), {}, Icon::Information};
}

// A text as the register's columns compare it: letter case and trailing blanks aside.
QString rendicionClave(const QString& t)
{
    // Both sides of a comparison must go through this function: "ab1 " and "AB1" give the same
    // key. Leading blanks stay and do make a difference.
    QString r = t.toCaseFolded();
    while (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}

// A cheque as the register knows it: its account and number, with its amount and its key's holder.
struct ChequeRegistrado {
    // `titular` holds the normalized key from rendicionClave, not the text as stored. `sinSerie`
    // marks the cheques whose series is "SIN-SERIE", the only ones that can clash with a line by
    // holder, account and number.
    qint64 monto = 0;
    QString titular;
    bool sinSerie = false;
};

// What the portfolio holds of the lines' accounts and numbers, by account and number.
QMultiHash<QString, ChequeRegistrado> rendicionRegistro(const std::vector<data::LineaRendicionContable>& lineas,
                                                        bool bloquea, platform::Connection& cn)
{
    // A multi-hash, because several registered cheques may share account and number while
    // differing in holder, series or amount.
    QMultiHash<QString, ChequeRegistrado> r;
    QSet<QString> cuentas;
    for (const auto& l : lineas)
        cuentas.insert(l.cuentaCorriente);
    // Without accounts the IN list would be empty, which is not valid SQL.
    if (cuentas.isEmpty())
        return r;
    // This value goes first because its placeholder, in the select list, comes before those of the
    // IN list.
    platform::Params p{QStringLiteral("SIN-SERIE")};
    QStringList marcas;
    for (const QString& c : cuentas) {
        p << c;
        marcas << QStringLiteral("?");
    }
    // The query narrows by account only; the number is matched afterwards through the key. With
    // `bloquea` the rows read stay share-locked until the transaction ends, so another connection
    // can't change them between this check and the inserts. The reading asks for no lock, since
    // the user may take any time to answer.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cta_cte, chq_numero, monto_chq, COALESCE(run_titular, ''), chq_serie = ? "
                                "FROM fnza_cheques_recibidos WHERE cta_cte IN (%1) ORDER BY folio_chq%2")
                     .arg(marcas.join(QStringLiteral(", ")), bloquea ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                 p);
    // The tab keeps account and number apart in the key: without it, account "12" with number "3"
    // would equal account "1" with number "23".
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.insert(rendicionClave(rs.at(i, 0).toString()) + QLatin1Char('\t') + rendicionClave(rs.at(i, 1).toString()),
                 {rs.at(i, 2).toLongLong(), rendicionClave(rs.at(i, 3).toString()), rs.at(i, 4).toInt() == 1});
    return r;
}

// Which lines make a new cheque: a line that repeats a cheque of the register, or an earlier line,
// on its account, number and amount makes none. A line the register cannot take (its key, holder
// with account and number under "SIN-SERIE", held by a cheque of another amount) is told, with its
// row, in `choques`.
struct ClasesRendicion {
    // One entry per line, in the same order as `lineas`.
    std::vector<bool> nueva;
    QStringList choques;
};
// Compares each line first with the register and then with the lines before it. Say the register
// holds cheque 7 of an account for 50000 under "SIN-SERIE": a line for 50000 repeats it and makes
// no cheque, while one for 60000 from the same holder is a clash, and one for 60000 from another
// holder makes a new cheque. `filas` must run parallel to `lineas`, as it gives the row numbers
// for the messages.
ClasesRendicion clasificaRendicion(const std::vector<data::LineaRendicionContable>& lineas, const std::vector<int>& filas,
                                   bool bloquea, platform::Connection& cn)
{
    ClasesRendicion r;
    const QMultiHash<QString, ChequeRegistrado> registro = rendicionRegistro(lineas, bloquea, cn);
    struct Anterior {
        qint64 monto;
        QString titular;
        int fila;
    };
    QMultiHash<QString, Anterior> anteriores;
    for (size_t i = 0; i < lineas.size(); ++i) {
        const auto& l = lineas[i];
        const QString cheque = rendicionClave(l.cuentaCorriente) + QLatin1Char('\t') + rendicionClave(l.numeroCheque);
        const QString titular = rendicionClave(l.rutTitular);
        bool repite = false;
        QString choque;
        // Entries with equal keys are adjacent in a QMultiHash, so the walk ends at the first
        // different key.
        for (auto c = registro.constFind(cheque); c != registro.cend() && c.key() == cheque; ++c) {
            if (c->monto == l.montoDcto)
                repite = true;
            else if (c->sinSerie && c->titular == titular)
                choque = QStringLiteral("el cheque nº %1 de la cuenta %2 del titular %3 ya está registrado por $%4")
                             .arg(l.numeroCheque, l.cuentaCorriente, l.rutTitular)
                             .arg(c->monto);
        }
        // Earlier lines need no series test, unlike the register's cheques. A clash already found
        // in the register keeps its message.
        for (auto a = anteriores.constFind(cheque); a != anteriores.cend() && a.key() == cheque; ++a) {
            if (a->monto == l.montoDcto)
                repite = true;
            else if (a->titular == titular && choque.isEmpty())
                choque = QStringLiteral("la cuenta %1 y el cheque nº %2 del titular %3 ya están en la fila %4 por $%5")
                             .arg(l.cuentaCorriente, l.numeroCheque, l.rutTitular)
                             .arg(a->fila)
                             .arg(a->monto);
        }
        // An equal amount found anywhere outweighs a clash: the line makes no cheque, so it can't
        // break the key.
        if (!repite && !choque.isEmpty())
            r.choques << QStringLiteral("Fila %1: %2, y un cheque no tiene dos montos").arg(filas[i]).arg(choque);
        r.nueva.push_back(!repite);
        // Added only after the comparisons, so that a line never repeats itself. Repeated lines
        // are added too, which lets later clashes name them.
        anteriores.insert(cheque, {l.montoDcto, titular, filas[i]});
    }
    return r;
}

QString rendicionFilas(const std::vector<int>& filas)
{
    QStringList t;
    for (const int f : filas)
        t << QString::number(f);
    return t.join(QStringLiteral(", "));
}

}  // namespace

// Reads an amount from a number cell or from text. `pesos` is the whole part, `entero` tells
// whether nothing was lost in taking it, `exacto` is the decimal text to store, and `cabe` is
// false when the value is too large. An empty cell returns with `vacio` still set, which callers
// treat differently from 0.
NumeroRendicionContable LeeNumeroRendicionContable(const SheetCell& celda)
{
    NumeroRendicionContable r;
    if (celda.isEmpty())
        return r;
    r.vacio = false;
    const QString t = celda.text.trimmed();
    if (celda.kind == SheetCell::Kind::Number) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok && std::isfinite(v)) {
            r.positivo = v > 0;
            // Larger values leave here, before the conversion to an integer and before any text is
            // built for them.
            r.cabe = std::abs(v) < 1e16;
            if (!r.cabe)
                return r;
            r.entero = v == std::trunc(v);
            r.pesos = qint64(std::trunc(v));
            // A plain decimal keeps its own digits, avoiding a round trip through double. Other
            // notations are rewritten: "1e5" becomes "100000", and "1.5E-1" becomes "0.150000",
            // cut to "0.15" below.
            static const QRegularExpression kDecimal(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
            if (kDecimal.match(t).hasMatch())
                r.exacto = t;
            else if (r.entero)
                r.exacto = QString::number(r.pesos);
            else
                r.exacto = QString::number(v, 'f', 6);
            // Trailing zeros go only when there is a point, so "100" stays whole while "12.50"
            // becomes "12.5" and "3.00" becomes "3". The decimals counted later are then only
            // significant ones.
            if (r.exacto.contains(QLatin1Char('.'))) {
                while (r.exacto.endsWith(QLatin1Char('0')))
                    r.exacto.chop(1);
                if (r.exacto.endsWith(QLatin1Char('.')))
                    r.exacto.chop(1);
            }
            return r;
        }
    }
    QString limpio = t;
    // In text the point is taken as a thousands separator: "$1.250.000" reads as 1250000.
    limpio.remove(QLatin1Char('$')).remove(QLatin1Char('.'));
    limpio = limpio.trimmed();
    qsizetype cuantos = 0;
    const auto pesos = rendicionDigitosIniciales(limpio, &cuantos);
    if (!pesos || *pesos >= 10'000'000'000'000'000LL) {
        r.cabe = false;
        return r;
    }
    r.pesos = *pesos;
    r.positivo = r.pesos > 0;
    // Whole only if the digits reach the end of the text: "1250 pesos" gives 1250 in `pesos` but
    // is not `entero`. A text with no leading digits gives 0 and is not `entero` either.
    r.entero = cuantos > 0 && cuantos == limpio.size();
    r.exacto = QString::number(r.pesos);
    return r;
}

// Takes day, month and year by position (0, 3 and 6), so whatever follows the tenth character,
// such as a time, plays no part. "31/02/2024" has its digits in place but is refused by QDate, as
// no such day exists.
std::optional<QDate> VencimientoRendicion(const QString& texto)
{
    const auto parte = [&](int desde, int largo) -> int {
        const QString p = texto.mid(desde, largo);
        if (p.size() != largo)
            return -1;
        // toInt alone would accept a sign or blanks, so each character is checked first.
        for (const QChar c : p)
            if (!c.isDigit() || c.unicode() >= 128)
                return -1;
        return p.toInt();
    };
    const int dia = parte(0, 2), mes = parte(3, 2), agno = parte(6, 4);
    if (dia < 0 || mes < 0 || agno < 1000)
        return std::nullopt;
    const QDate d(agno, mes, dia);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool EsLineaChequeRendicion(const NumeroRendicionContable& monto, const QString& vencimiento)
{
    // Both conditions are needed: rows without a positive amount or without a date-length text,
    // such as the 10 characters of "15/03/2024", are not cheque lines.
    return monto.positivo && vencimiento.size() > 8;
}

int UltimaFilaRendicion(const std::function<bool(int fila)>& vencimientoVacio)
{
    // The end is the first row where the due date is empty there, in the five rows below it, and
    // also 10, 15 and 20 rows down, so a short gap doesn't cut the reading. With the last date in
    // row 40, row 41 passes if 41 to 46, 51, 56 and 61 are empty, and 40 is returned. The result
    // is never below 5. The callback must answer true past the end of the sheet, or the loop would
    // not stop.
    for (int fila = kPrimeraFilaRendicion + 1;; ++fila) {
        bool vacias = vencimientoVacio(fila + 10) && vencimientoVacio(fila + 15) && vencimientoVacio(fila + 20);
        for (int i = 0; vacias && i <= 5; ++i)
            vacias = vencimientoVacio(fila + i);
        if (vacias)
            return fila - 1;
    }
}

platform::MessageRequest LecturaRendicionContable::pregunta() const
{
    // What the question counts is what the save makes: a line that repeats a cheque is said apart.
    qsizetype nuevos = 0;
    common::Pesos sumaNuevos;
    std::vector<int> repetidas;
    // A line without an entry in `creaCheque` counts as new.
    for (size_t i = 0; i < lineas.size(); ++i)
        if (i >= creaCheque.size() || creaCheque[i]) {
            ++nuevos;
            sumaNuevos += common::Pesos(lineas[i].montoDcto);
        } else {
            repetidas.push_back(i < filas.size() ? filas[i] : 0);
        }
    QString texto = QStringLiteral("La cantidad de cheques ingresados es %1 y el monto de los cheques es %2, "
                                   "¿Desea guardar los datos?")
                        .arg(nuevos)
                        .arg(sumaNuevos.valor());
    if (!repetidas.empty()) {
        const bool una = repetidas.size() == 1;
        texto += QStringLiteral("\n\n") +
                 (una ? QStringLiteral("La fila %1 repite") : QStringLiteral("Las filas %1 repiten")).arg(rendicionFilas(repetidas)) +
                 QStringLiteral(" un cheque ya registrado o una fila anterior (cuenta, número y monto): se guarda%1 en la "
                                "rendición sin crear otro cheque.")
                     .arg(una ? QString() : QStringLiteral("n"));
    }
    if (filaConDatosDebajo)
        texto += QStringLiteral("\n\nLa lectura del archivo se detuvo en la fila %1: las filas con datos desde la "
                                "fila %2 no se leyeron.")
                     .arg(ultimaFila)
                     .arg(*filaConDatosDebajo);
    return {texto, {}, Icon::Question, platform::Buttons::YesNo};
}

platform::MessageRequest PreguntaConfirmacion()
{
    return {QStringLiteral("¿Esta seguro que desea guardar los datos?"), {}, Icon::Question, platform::Buttons::YesNo};
}

platform::MessageRequest NoGuardada()
{
    return {QStringLiteral("Los datos no fueron guardados"), {}, Icon::Information};
}

// Checks go from the cheapest to the most detailed: the file, the folio, the heading, whether the
// folio is free, and then each row. A failure in the first four returns at once, while row faults
// are gathered so that one message can name many of them.
LecturaRendicionContable LeeRendicionContable(const QString& ruta, platform::Connection& cn)
{
    LecturaRendicionContable r;
    std::optional<platform::SheetData> hoja;
    try {
        hoja = platform::readSheet(ruta, QString());
    } catch (const platform::FileError& e) {
        r.rechazo = {QStringLiteral("No se pudo leer el archivo %1:\n%2").arg(ruta, e.description()), {},
                     Icon::Warning};
        return r;
    }
    if (!hoja) {
        r.rechazo = {QStringLiteral("El archivo %1 no trae ninguna hoja.").arg(ruta), {}, Icon::Warning};
        return r;
    }
    const auto celda = [&](int fila, int col) -> const SheetCell& { return hoja->cell(fila, col); };
    r.ultimaFila = UltimaFilaRendicion([&](int fila) { return celda(fila, kColumnaVencimiento).isEmpty(); });

    // The folio is in column 7 of row 1. No leading digits, a zero or more than 18 digits all
    // count as having no folio.
    const auto folio = rendicionDigitosIniciales(celda(1, 7).text.trimmed());
    if (!folio || *folio == 0) {
        r.rechazo = {QStringLiteral("Error en formato de archivo, documento NO contiene folio"), {}, Icon::Information};
        return r;
    }
    r.folio = *folio;
    // The heading above the due dates serves as the test of the layout, as all columns are read by
    // fixed position.
    if (celda(4, kColumnaVencimiento).text != QLatin1String("Vencimiento")) {
        r.rechazo = {QStringLiteral("Error en formato de archivo"), {}, Icon::Information};
        return r;
    }
    // This refusal only spares the user the rest of the work; the binding test is the one made
    // while saving.
    if (rendicionFolioTomado(r.folio, cn)) {
        r.rechazo = rendicionYaIngresada(r.folio);
        return r;
    }

    // Both code lists are loaded once, so the rows need no query of their own.
    const QSet<QString> bancos = rendicionCodigos(QStringLiteral("SELECT banco FROM fnza_cod_banco"), cn);
    const QSet<QString> estados = rendicionCodigos(QStringLiteral("SELECT cod_est FROM fnza_estados_cheques"), cn);
    using Anchos = data::AnchosRendicionContable;
    QStringList malas;
    int cuantasMalas = 0;
    for (int fila = kPrimeraFilaRendicion; fila <= r.ultimaFila; ++fila) {
        const NumeroRendicionContable monto = LeeNumeroRendicionContable(celda(fila, 15));
        const QString vencimiento = rendicionTexto(celda(fila, kColumnaVencimiento));
        if (!EsLineaChequeRendicion(monto, vencimiento)) {
            // A cheque's due date beside an amount that is neither empty nor 0 (negative, or words) is
            // a cheque that cannot be read: its row is named, never skipped in silence.
            if (vencimiento.size() > 8 && !monto.vacio && !(monto.entero && monto.pesos == 0)) {
                const QString t = celda(fila, 15).text.trimmed();
                // A number cell shows its sign in `pesos`, but in a text cell the digits stop at
                // the minus and `pesos` is 0, so the text is looked at as well. That also covers
                // -0.5, whose whole part is 0.
                const bool negativo = monto.pesos < 0 || t.startsWith(QLatin1Char('-'));
                // The counter goes on past the limit, because the closing message needs the full
                // number.
                if (++cuantasMalas <= kFilasNombradasRendicion)
                    malas << QStringLiteral("Fila %1: el monto del cheque \"%2\" %3")
                                 .arg(fila)
                                 .arg(t, negativo ? QStringLiteral("es negativo") : QStringLiteral("no es un monto en pesos"));
            }
            continue;
        }
        // Gathers all the faults of one row, so they are told together. The two lambdas below add
        // to it and still return a value, which is harmless because a row with faults is dropped
        // further down.
        QStringList faltas;
        const auto texto = [&](int col, const char* campo, int ancho) {
            const QString t = rendicionTexto(celda(fila, col));
            if (t.size() > ancho)
                faltas << QStringLiteral("%1 tiene más de %2 caracteres").arg(QLatin1String(campo)).arg(ancho);
            return t;
        };
        // An empty cell gives nullopt, kept apart from a written 0.
        const auto numero = [&](int col, const char* campo) -> std::optional<QString> {
            const NumeroRendicionContable n = LeeNumeroRendicionContable(celda(fila, col));
            if (n.vacio)
                return std::nullopt;
            // Counts the characters after the point: "12.345" has length 6 with the point at 2,
            // which makes 3 decimals and is refused, while "12.500" was already cut to "12.5" and
            // passes.
            const qsizetype punto = n.exacto.indexOf(QLatin1Char('.'));
            if (!n.cabe)
                faltas << QStringLiteral("%1 \"%2\" es demasiado grande")
                              .arg(QLatin1String(campo), celda(fila, col).text.trimmed());
            else if (punto >= 0 && n.exacto.size() - punto - 1 > 2)
                faltas << QStringLiteral("%1 \"%2\" tiene más de dos decimales")
                              .arg(QLatin1String(campo), celda(fila, col).text.trimmed());
            return n.exacto;
        };
        data::LineaRendicionContable l;
        l.fecha = texto(1, "la fecha", Anchos::fecha);
        l.desde = numero(2, "desde");
        l.hasta = numero(3, "hasta");
        l.monto = numero(4, "el monto");
        l.nombreApoderado = texto(5, "el nombre del apoderado", Anchos::nombreApoderado);
        l.rutApo = texto(6, "el RUT del apoderado", Anchos::rutApo);
        l.alumno = texto(7, "el alumno", Anchos::alumno);
        l.rutAlu = texto(8, "el RUN del alumno", Anchos::rutAlu);
        l.curso = texto(9, "el curso", Anchos::curso);
        l.concepto = texto(10, "el concepto", Anchos::concepto);
        l.efectivo = numero(11, "el efectivo");
        l.pat = numero(12, "el PAT");
        l.transferencia = numero(13, "la transferencia");
        l.tarjeta = numero(14, "la tarjeta");
        // Columns 2 to 14 may carry two decimals, but the cheque's own amount must be whole:
        // 1500.5 is refused here.
        if (!monto.entero || !monto.cabe)
            faltas << QStringLiteral("el monto del cheque \"%1\" no es un monto en pesos enteros")
                          .arg(celda(fila, 15).text.trimmed());
        l.montoDcto = monto.pesos;
        l.rutTitular = texto(16, "el RUT del titular", Anchos::rutTitular);
        // A holder's RUT that names nobody would put a cheque in the portfolio that no protest or
        // list can reach.
        if (const std::optional<QString> falla = common::FallaRut(l.rutTitular))
            faltas << QStringLiteral("el RUT del titular \"%1\" %2").arg(l.rutTitular, *falla);
        l.nombreTitular = texto(17, "el nombre del titular", Anchos::nombreTitular);
        l.banco = texto(18, "el banco", Anchos::banco);
        l.codBanco = texto(19, "el código de banco", Anchos::codBanco);
        if (!bancos.contains(l.codBanco))
            faltas << QStringLiteral("el código de banco \"%1\" no existe").arg(l.codBanco);
        l.cuentaCorriente = texto(20, "la cuenta corriente", Anchos::cuentaCorriente);
        l.numeroCheque = texto(21, "el número de cheque", Anchos::numeroCheque);
        l.vencimiento = texto(kColumnaVencimiento, "el vencimiento", Anchos::vencimiento);
        if (!VencimientoRendicion(l.vencimiento))
            faltas << QStringLiteral("el vencimiento \"%1\" no es una fecha dd/mm/aaaa").arg(l.vencimiento);
        l.estado = texto(23, "el estado", Anchos::estado);
        // The state code is optional: an empty cell leaves `codEstado` as it was created. A
        // written one is compared through its number, so "03" is looked up as "3".
        const NumeroRendicionContable codigo = LeeNumeroRendicionContable(celda(fila, 24));
        if (!codigo.vacio) {
            if (codigo.entero && codigo.cabe && estados.contains(QString::number(codigo.pesos)))
                l.codEstado = int(codigo.pesos);
            else
                faltas << QStringLiteral("el código de estado \"%1\" no existe").arg(celda(fila, 24).text.trimmed());
        }
        if (!faltas.isEmpty()) {
            if (++cuantasMalas <= kFilasNombradasRendicion)
                malas << QStringLiteral("Fila %1: %2").arg(fila).arg(faltas.join(QStringLiteral("; ")));
            continue;
        }
        // This sum takes in repeated lines too, unlike the one pregunta() shows, which counts only
        // new cheques.
        r.suma += common::Pesos(l.montoDcto);
        r.lineas.push_back(std::move(l));
        // Pushed together with the line, so that index i means the same cheque in both vectors.
        // `fila` can't be worked out from i because skipped rows leave gaps.
        r.filas.push_back(fila);
    }
    // Classified only when no row failed: a dropped row would be missing from the comparison
    // between lines, and the file is refused anyway.
    if (cuantasMalas == 0) {
        ClasesRendicion clases = clasificaRendicion(r.lineas, r.filas, false, cn);
        r.creaCheque = std::move(clases.nueva);
        for (const QString& choque : clases.choques)
            if (++cuantasMalas <= kFilasNombradasRendicion)
                malas << choque;
    }
    // With 23 faults the message lists 20 and closes with "… y 3 filas más.". The vectors are
    // emptied so that a refused reading carries no lines to save.
    if (cuantasMalas > 0) {
        if (cuantasMalas > kFilasNombradasRendicion)
            malas << QStringLiteral("… y %1 filas más.").arg(cuantasMalas - kFilasNombradasRendicion);
        r.rechazo = {QStringLiteral("El archivo no se importó: estas filas traen cheques que no se pueden guardar.\n\n") +
                         malas.join(QLatin1Char('\n')),
                     {}, Icon::Warning};
        r.lineas.clear();
        r.filas.clear();
        r.creaCheque.clear();
        return r;
    }
    // Looks for the first row below the end with anything in its 24 columns, not just in the due
    // date. It doesn't stop the import: pregunta() warns about it.
    for (int fila = r.ultimaFila + 1; fila <= hoja->lastRow() && !r.filaConDatosDebajo; ++fila)
        for (int col = 1; col <= 24; ++col)
            if (!celda(fila, col).isEmpty()) {
                r.filaConDatosDebajo = fila;
                break;
            }
    return r;
}

// Saves a reading accepted by the user, all or nothing. `guardado` is set only after the commit;
// the other outcomes return just a message.
ResultadoImportacionRendicion GuardaRendicionContable(const LecturaRendicionContable& lectura, platform::Connection& cn)
{
    ResultadoImportacionRendicion r;
    // Captures `r` by reference, so the counts are those at the time of the call: zeros for a
    // rendition without lines, the real ones after a save.
    const auto satisfactorio = [&] {
        return platform::MessageRequest{
            QStringLiteral("Los datos fueron guardados satisfactoriamente\n\nCheques creados en cartera: %1\n"
                           "Líneas que repiten un cheque ya registrado (sin cheque nuevo): %2")
                .arg(r.creados)
                .arg(r.omitidos),
            {}, Icon::Information};
    };
    // A rendition without cheque lines keeps nothing: its folio stays free.
    if (lectura.lineas.empty()) {
        r.mensaje = satisfactorio();
        return r;
    }
    const qint64 folio = lectura.folio;
    // What one attempt of the transaction found. Each attempt starts with a new one, so counts
    // from an attempt that failed don't carry over to the next.
    struct Vuelta {
        bool tomado = false;
        qint64 creados = 0;
        QStringList cambios;
    };
    const Vuelta v = platform::retryTransaction(cn, [&] {
        Vuelta v;
        platform::Transaction tx(cn);
        // A folio has many lines, so no unique key can guard it: its lock row does, and the test
        // is made again under it.
        data::TomaBloqueoEnTransaccion(QStringLiteral("rendicion_contable %1").arg(folio), cn);
        if (rendicionFolioTomado(folio, cn)) {
            v.tomado = true;
            return v;
        }
        // What the question counted is checked again under the lock: a cheque another workstation
        // registered since changes what the save would make, and refuses it, naming the rows.
        const ClasesRendicion ahora = clasificaRendicion(lectura.lineas, lectura.filas, true, cn);
        QStringList cambios = ahora.choques;
        // Compares line by line with what the reading decided, in both directions: a line counted
        // as new that now repeats a cheque, or the reverse, stops the save. It is skipped when
        // there are clashes, which already refuse it.
        for (size_t i = 0; i < ahora.nueva.size() && ahora.choques.isEmpty(); ++i)
            if (i < lectura.creaCheque.size() && ahora.nueva[i] != lectura.creaCheque[i])
                cambios << QStringLiteral("Fila %1: su cheque quedó registrado por otro equipo").arg(lectura.filas.at(i));
        if (!cambios.isEmpty()) {
            v.cambios = cambios;
            return v;
        }
        // The lines go in first, because the cheques are created from the folio alone, without
        // receiving them.
        data::InsertaLineasRendicion(folio, lectura.lineas, cn);
        v.creados = data::CreaChequesRendicion(folio, cn);
        // Logged before the commit, so that the entry belongs to the same transaction as the data.
        // For 12 lines with 10 cheques created it reports 2 already registered.
        data::BitacoraFinanzas(QString(), QString(), QStringLiteral("Importacion rendicion contable %1").arg(folio),
                               QStringLiteral("Rendición contable folio %1: %2 cheques por %3; %4 cheques creados, %5 "
                                              "ya registrados")
                                   .arg(folio)
                                   .arg(lectura.lineas.size())
                                   .arg(lectura.suma.valor())
                                   .arg(v.creados)
                                   .arg(qint64(lectura.lineas.size()) - v.creados),
                               folio, folio, cn);
        tx.commit();
        return v;
    });
    // The messages are built outside the transaction, once its outcome is settled and no more
    // attempts follow.
    if (v.tomado) {
        r.mensaje = rendicionYaIngresada(folio);
        return r;
    }
    if (!v.cambios.isEmpty()) {
        r.mensaje = {QStringLiteral("Los datos no fueron guardados: el registro de cheques cambió desde la lectura del "
                                    "archivo.\n\n%1\n\nImporte el archivo de nuevo.")
                         .arg(v.cambios.join(QLatin1Char('\n'))),
                     {}, Icon::Warning};
        return r;
    }
    r.guardado = true;
    r.creados = v.creados;
    // Every stored line that made no cheque counts as a repeat.
    r.omitidos = qint64(lectura.lineas.size()) - v.creados;
    r.mensaje = satisfactorio();
    return r;
}

}  // namespace kalmeo::finance
