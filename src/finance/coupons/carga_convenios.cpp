/*
 * Turns one of three kinds of tab-separated file into rows of parameters and writes them to the
 * matching table. CargaArchivoConvenios reads the whole file, tests the first line's format, then
 * converts line by line; a bad field throws a local Error that becomes the closing message. The
 * transaction opens after the last line has been converted, so a refused file never reaches the
 * database. CargaArchivoConveniosCentral wraps this with opening and closing the global shared
 * connection.
 */
#include "finance/coupons/carga_convenios.h"

#include "common/conexion.h"
#include "data/convenios.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/retry.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest avisoConvenios(const QString& texto, Icon icono = Icon::Information, const QString& titulo = {})
{
    MessageRequest m;
    m.text = texto;
    m.icon = icono;
    m.title = titulo;
    return m;
}

// The number at the start of a field (sign and decimal point), 0 when there is none: the
// first line's format check.
double numeroInicial(const QString& campo)
{
    static const QRegularExpression inicio(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = inicio.match(campo);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// A number as the agency writes it: a sign, digits, and decimals after "." or ",".
std::optional<QString> numeroConvenio(const QString& campo)
{
    QString t = campo.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const qsizetype digitos = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i == digitos)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        t[i] = u'.';
        const qsizetype decimales = ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
        if (i == decimales)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    return t;
}

// Empty text, decimals and numbers beyond 64 bits give nullopt.
std::optional<qint64> entero(const QString& campo)
{
    bool ok = false;
    const qint64 v = campo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Day first, as the agency writes them (dd/mm/yyyy or dd-mm-yyyy), or yyyy-mm-dd / yyyy/mm/dd.
std::optional<QDate> fecha(const QString& campo)
{
    const QString t = campo.trimmed();
    const QChar sep = t.contains(u'/') ? u'/' : u'-';
    const QStringList p = t.split(sep);
    if (p.size() != 3)
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int a = p[0].toInt(&ok1), b = p[1].toInt(&ok2), c = p[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;
    const QDate d = p[0].size() == 4 ? QDate(a, b, c) : p[2].size() == 4 ? QDate(c, b, a) : QDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Thrown and caught within CargaArchivoConvenios, to leave the conversion from inside its lambdas.
struct Error {
    QString texto;
};

}  // namespace

ResultadoCargaConvenio CargaArchivoConvenios(CargaConvenio tipo, const QString& ruta, Connection& comunes)
{
    ResultadoCargaConvenio r;
    QFile archivo(ruta);
    // This opening only tests access, to give its own message; the content is read afterwards by
    // readWholeFile, whose failure carries the system's description.
    if (!archivo.open(QIODevice::ReadOnly)) {
        r.aviso = avisoConvenios(QStringLiteral("No fue posible abrir el archivo %1.").arg(ruta), Icon::Critical);
        return r;
    }
    archivo.close();
    QByteArray bytes;
    try {
        bytes = platform::readWholeFile(ruta);
    } catch (const platform::FileError& e) {
        r.aviso = avisoConvenios(QStringLiteral("%1: %2").arg(ruta, e.description()), Icon::Critical);
        return r;
    }
    QStringList lineas = platform::fromCp1252(bytes).split(QStringLiteral("\n"));
    // A file that ends in a newline splits into one extra empty piece, which would fail the field
    // count. Just one is dropped: a blank line elsewhere still refuses the file.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();

    // A line may have this many fields or one more, and the last one is taken by position from the
    // end. With 12 fields an agreement's last value is f[11]; with 13 it is f[12], and f[11] is
    // not stored.
    const int minimo = tipo == CargaConvenio::Convenios ? 12 : 5;
    const auto tabla = tipo == CargaConvenio::Convenios ? data::TablaConvenios::Convenios
                       : tipo == CargaConvenio::Pagos   ? data::TablaConvenios::Pagos
                                                        : data::TablaConvenios::CuotasCuponeras;
    std::vector<platform::Params> filas;
    filas.reserve(static_cast<size_t>(lineas.size()));
    try {
        for (qsizetype n = 0; n < lineas.size(); ++n) {
            QString linea = lineas[n];
            if (linea.endsWith(QLatin1Char('\r')))
                linea.chop(1);
            const QStringList f = linea.split(QLatin1Char('\t'));
            const QString ultimo = f.size() >= minimo ? f.last() : QString();
            // The first line is tested for its general shape, and a failure gives one message for
            // the file without naming a line or field. The size test comes first and `malo` guards
            // the rest, so no field is indexed that the line does not have.
            if (n == 0) {
                bool malo = f.size() < minimo || f[0].size() < 9;
                if (!malo && tipo == CargaConvenio::Convenios)
                    malo = numeroInicial(f[6]) <= 0 || numeroInicial(ultimo) <= 0;
                else if (!malo && tipo == CargaConvenio::Pagos)
                    malo = numeroInicial(f[1]) <= 0;
                else if (!malo)
                    malo = numeroInicial(f[2]) <= 0 || numeroInicial(ultimo) <= 0;
                if (malo) {
                    r.aviso = avisoConvenios(QStringLiteral("Formato de archivo no es valido"));
                    return r;
                }
            }
            const QString enLinea = QStringLiteral(" en la línea %1.").arg(n + 1);
            if (f.size() < minimo || f.size() > minimo + 1)
                throw Error{QStringLiteral("El archivo no tiene el número de campos esperado") + enLinea};
            // The three converters throw with the field counted from 1. In `ent` and `fec` the
            // index serves only that message and the value comes from the second argument.
            auto num = [&](int i) -> QVariant {
                const auto v = numeroConvenio(f[i]);
                if (!v)
                    throw Error{QStringLiteral("El campo %1 no es un número").arg(i + 1) + enLinea};
                return *v;
            };
            auto ent = [&](int i, const QString& texto) -> QVariant {
                const auto v = entero(texto);
                if (!v)
                    throw Error{QStringLiteral("El campo %1 no es un número entero").arg(i + 1) + enLinea};
                return *v;
            };
            auto fec = [&](int i, const QString& texto) -> QVariant {
                const auto v = fecha(texto);
                if (!v)
                    throw Error{QStringLiteral("El campo %1 no es una fecha").arg(i + 1) + enLinea};
                return *v;
            };
            // The true position of the last field, so an error names field 5 or field 6 as the
            // line has it.
            const int iUltimo = static_cast<int>(f.size()) - 1;
            // Values are positional, so their order must match what CargaFilasConvenios expects
            // for `tabla`. Braces evaluate left to right, so the first bad field is the one named.
            // Texts longer than their limit are cut, not refused.
            platform::Params p;
            switch (tipo) {
            case CargaConvenio::Convenios:
                p = {f[0].left(12), f[1].left(100), f[2].left(20), fec(3, f[3]), ent(4, f[4]), num(5), num(6),
                     ent(7, f[7]), fec(8, f[8]), num(9), num(10), QString(), ultimo.left(20)};
                break;
            case CargaConvenio::Pagos:
                p = {f[0].left(12), f[1].left(20), ent(2, f[2]), num(3), fec(iUltimo, ultimo)};
                break;
            case CargaConvenio::Cuotas:
                p = {f[0].left(12), f[1].left(100), ent(2, f[2]), ent(3, f[3]), ultimo.left(20)};
                break;
            }
            filas.push_back(std::move(p));
        }
    } catch (const Error& e) {
        r.aviso = avisoConvenios(e.texto + QStringLiteral("\nNo se cargó nada."), Icon::Warning, QStringLiteral("Atención"));
        return r;
    }

    // The rows are already converted, so a repeated attempt does not read the file again.
    platform::retryTransaction(comunes, [&] {
        platform::Transaction tx(comunes);
        data::CargaFilasConvenios(tabla, filas, comunes);
        tx.commit();
    });
    // Set only after the commit; the earlier returns leave it false with their own message.
    r.cargado = true;
    r.lineas = static_cast<int>(filas.size());
    r.aviso = avisoConvenios(QStringLiteral("Se han insertado %1 registros").arg(r.lineas));
    return r;
}

ResultadoCargaConvenio CargaArchivoConveniosCentral(CargaConvenio tipo, const QString& ruta)
{
    // Declared before connecting, so the global connection is released on every way out: success,
    // failed connection or exception. Code that runs after this call cannot count on
    // ConexionCentral being open.
    struct Cierre {
        ~Cierre() { common::ConexionCentral.reset(); }
    } cierre;
    const AjustesComunes destino = ajustesComunes();
    const common::ConnectionSettings& cuentas = common::connectionSettings();
    // The server and database come from the shared settings, the user and password from the
    // general connection settings. The connection may be dereferenced below only because this test
    // passed.
    if (!common::ConectarBDSinAviso(common::ConexionCentral, destino.servidor, destino.baseDatos, cuentas.mariadb.user,
                                    cuentas.mariadb.password)) {
        ResultadoCargaConvenio r;
        r.aviso = avisoConvenios(QStringLiteral("No fue posible conectar con la base de datos compartida %1 en %2. No se cargó "
                                       "nada.")
                            .arg(destino.baseDatos, destino.servidor),
                        Icon::Critical, QStringLiteral("Error de Conexión"));
        return r;
    }
    return CargaArchivoConvenios(tipo, ruta, *common::ConexionCentral);
}

}  // namespace kalmeo::finance
