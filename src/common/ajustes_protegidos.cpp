/*
 * Keeps the workstation's secrets in its owner-only settings file: access codes stored as hashes
 * and external database values sealed with libsodium. Enciphering and deciphering share one text
 * format, and claveEstacion supplies the key behind the external settings and the fingerprints.
 * The set-up runs through codigosAccesoFaltantes, which has creaCodigoAcceso fill each gap;
 * ajustesAccesos later reads the codes back for codigoAccesoCoincide. Two in-memory overrides, for
 * the access settings and the card key, take precedence over the file while set. The RUT functions
 * at the end reduce stored numbers and refusal lists to one form so that they compare as text.
 */
#include "common/ajustes_protegidos.h"

#include "common/claves.h"
#include "common/conexion.h"
#include "platform/paths.h"
#include "platform/file_writer.h"
#include "platform/profile_file.h"

#include <QFile>

#include <sodium.h>

#include <QRegularExpression>

#include <optional>
#include <stdexcept>

namespace kalmeo::common {

namespace {

// An empty optional means "read the file"; a value set here replaces all the access settings at
// once, not one by one.
std::optional<AjustesAccesos>& paraPruebas()
{
    static std::optional<AjustesAccesos> ajustes;
    return ajustes;
}

// A missing key and an empty one both come back as empty text, so callers test only isEmpty().
QString lee(const QString& path, const char* clave)
{
    return platform::readProfileString(path, QStringLiteral("Accesos"), QString::fromLatin1(clave)).value_or(QString());
}

QString sinCerosIniciales(QString digitos)
{
    // Stops at the last digit, so "000" gives "0" and not an empty text.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

std::optional<QByteArray>& clavePruebasTarjetas()
{
    static std::optional<QByteArray> clave;
    return clave;
}

void iniciaSodio()
{
    // The static runs sodium_init once, even with several threads, and keeps its result: after a
    // failure each later call throws too. A result of 1 means it was already initialised, hence >=
    // 0.
    static const bool listo = sodium_init() >= 0;
    if (!listo)
        throw std::runtime_error("libsodium could not start");
}

const QString kPrefijoCifrado = QStringLiteral("$sb1$");

}  // namespace

// The box is laid out as nonce (24 bytes), authentication tag (16) and the UTF-8 text, then
// written in Base64 after the prefix. "Hola" takes 24 + 16 + 4 = 44 bytes, 60 Base64 characters.
// DescifraTexto relies on this same layout.
QString CifraTexto(const QString& texto, const QByteArray& clave)
{
    iniciaSodio();
    if (clave.size() != crypto_secretbox_KEYBYTES)
        throw std::invalid_argument("CifraTexto: a key of the wrong size");
    const QByteArray claro = texto.toUtf8();
    QByteArray salida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(salida.data());
    // A new random nonce for each call: secretbox must not see the same nonce twice under one key.
    // As a result, the same text enciphered twice gives two different results, so stored values
    // cannot be compared without opening them.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char*>(clave.constData()));
    return kPrefijoCifrado + QString::fromLatin1(salida.toBase64());
}

std::optional<QString> DescifraTexto(const QString& cifrado, const QByteArray& clave)
{
    iniciaSodio();
    if (!cifrado.startsWith(kPrefijoCifrado) || clave.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    const QByteArray datos = QByteArray::fromBase64(cifrado.mid(kPrefijoCifrado.size()).toLatin1());
    // Nonce and tag alone make 40 bytes, which is what an empty text gives; anything shorter would
    // make the size of `claro` below negative.
    if (datos.size() < static_cast<int>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    QByteArray claro(datos.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(datos.constData());
    // The tag is checked before anything is given back, so another key or an altered byte ends in
    // nullopt and never in garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(datos.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(clave.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

// Returns the stored key only when the file holds exactly the key size. Otherwise it makes a new
// one and writes it before returning it, so that what the caller enciphers now can be opened by
// later calls.
QByteArray claveEstacion()
{
    iniciaSodio();
    const QString path = platform::systemFilePath(QStringLiteral("KALMEO-CLAVE.KEY"));
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray clave = f.readAll();
        if (clave.size() == crypto_secretbox_KEYBYTES)
            return clave;
    }
    QByteArray clave(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(clave.data()));
    platform::writeFileAtomically(path, clave, platform::FileAccess::OwnerOnly);
    return clave;
}

QString huellaTexto(const QString& texto)
{
    const QByteArray clave = claveEstacion();
    const QByteArray datos = texto.toUtf8();
    // 16 bytes is the shortest hash crypto_generichash makes, so the full hash is computed and
    // just its first 4 bytes become the eight digits.
    unsigned char huella[16];
    crypto_generichash(huella, sizeof huella, reinterpret_cast<const unsigned char*>(datos.constData()),
                       static_cast<unsigned long long>(datos.size()), reinterpret_cast<const unsigned char*>(clave.constData()),
                       static_cast<size_t>(clave.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(huella), 4).toHex().toUpper());
}

QByteArray claveTarjetas()
{
    // The override is returned as given, without the size check the file's value gets below.
    if (clavePruebasTarjetas())
        return *clavePruebasTarjetas();
    const QString path = connectionSettingsPath();
    const QByteArray clave = QByteArray::fromBase64(
        platform::readProfileString(path, QStringLiteral("Claves"), QStringLiteral("TarjetasPAT")).value_or(QString()).toLatin1());
    return clave.size() == crypto_secretbox_KEYBYTES ? clave : QByteArray();
}

void setClaveTarjetasParaPruebas(const QByteArray* clave)
{
    if (clave)
        clavePruebasTarjetas() = *clave;
    else
        clavePruebasTarjetas().reset();
}

// The braces fill AjustesExterno by position, so the calls must keep the order of its members. The
// key is read once for the four values, and the local `lee` hides the file's function of that
// name: this one reads section "Externo" and deciphers.
AjustesExterno ajustesExterno()
{
    const QString path = connectionSettingsPath();
    const QByteArray clave = claveEstacion();
    const auto lee = [&](const char* k) {
        return DescifraTexto(platform::readProfileString(path, QStringLiteral("Externo"), QString::fromLatin1(k))
                                 .value_or(QString()),
                             clave)
            .value_or(QString());
    };
    return {lee("Servidor"), lee("Usuario"), lee("Clave"), lee("BaseDatos")};
}

namespace {

// One value of the owner-only settings file, which every write keeps to its owner.
bool guardaAjuste(const QString& seccion, const QString& clave, const QString& valor)
{
    const QString path = platform::systemFilePath(connectionSettingsFileName());
    // Just the file error turns into false; any other exception goes on to the caller.
    try {
        platform::writeProfileString(path, seccion, clave, valor, platform::FileAccess::OwnerOnly);
    } catch (const platform::FileError&) {
        return false;
    }
    return true;
}

}  // namespace

bool guardaAjusteExterno(const QString& clave, const QString& valor)
{
    return guardaAjuste(QStringLiteral("Externo"), clave, CifraTexto(valor, claveEstacion()));
}

// A code already set is left untouched, which makes the set-up repeatable: a second run cannot
// change a code in use. The empty return means "nothing made", not a failure.
QString creaCodigoAcceso(const char* clave, const QString& dado)
{
    const QString path = connectionSettingsPath();
    if (!lee(path, clave).isEmpty())
        return {};
    const QString codigo = dado.isEmpty() ? randomPassword(10) : dado;
    // What is stored is the hash, so the returned text is the last chance to see the code. A
    // failed write throws for that reason: nobody is shown a code that was not kept.
    if (!guardaAjuste(QStringLiteral("Accesos"), QString::fromLatin1(clave), hashCodigoAcceso(codigo)))
        throw std::runtime_error(std::string("no se pudo guardar [Accesos] ") + clave);
    return codigo;
}

// `clave` is both the key in the settings file and the key looked up in `dados`, so it must match
// the name ajustesAccesos reads. ClaveCargaConvenios and ClaveNumerosMatricula are read there but
// are not in this list, so the set-up makes no code for them.
const std::vector<CodigoAcceso>& codigosAccesoEstacion()
{
    static const std::vector<CodigoAcceso> codigos = {
        {"ClaveMatriculaMasiva", "Clave de inicio de la matrícula masiva"},
        {"CodRepitencia", "Código de autorización de repitencia"},
        {"CodigoReimpresion", "Código de reimpresión de boletas"},
        {"ClaveCuponerasMasivo", "Clave de la generación masiva de cuponeras"},
        {"ClaveVerificaCuponeras", "Clave de la verificación de cuponeras"},
        {"ClaveCuota00", "Clave de la generación masiva de cupones 00"},
        {"ClaveCobranza", "Clave de los archivos de cobranza"},
    };
    return codigos;
}

std::vector<CodigoCreado> codigosAccesoFaltantes(const QHash<QString, QString>& dados)
{
    std::vector<CodigoCreado> creados;
    for (const CodigoAcceso& c : codigosAccesoEstacion()) {
        // A key absent from `dados` gives an empty text, which creaCodigoAcceso takes as a request
        // for a random code.
        const QString codigo = creaCodigoAcceso(c.clave, dados.value(QString::fromLatin1(c.clave)));
        if (!codigo.isEmpty())
            creados.push_back({c, codigo});
    }
    return creados;
}

AjustesAccesos ajustesAccesos()
{
    if (paraPruebas())
        return *paraPruebas();
    const QString path = connectionSettingsPath();
    AjustesAccesos a;
    a.ClaveCargaConvenios = lee(path, "ClaveCargaConvenios");
    a.ClaveNumerosMatricula = lee(path, "ClaveNumerosMatricula");
    a.ClaveMatriculaMasiva = lee(path, "ClaveMatriculaMasiva");
    a.CodRepitencia = lee(path, "CodRepitencia");
    a.CodigoReimpresion = lee(path, "CodigoReimpresion");
    a.ClaveCuponerasMasivo = lee(path, "ClaveCuponerasMasivo");
    a.ClaveVerificaCuponeras = lee(path, "ClaveVerificaCuponeras");
    a.ClaveCuota00 = lee(path, "ClaveCuota00");
    a.ClaveCobranza = lee(path, "ClaveCobranza");
    return a;
}

void setAjustesAccesosParaPruebas(const AjustesAccesos* ajustes)
{
    if (ajustes)
        paraPruebas() = *ajustes;
    else
        paraPruebas().reset();
}

bool codigoAccesoCoincide(const QString& tecleado, const QString& guardado)
{
    return secretMatches(tecleado, guardado);
}

QString hashCodigoAcceso(const QString& codigo)
{
    return hashSecret(codigo);
}

// Each entry passes through numeroRut, so "012345678-9; 555" gives "12345678" and "555".
// Separators in a row leave no empty entries, and an entry that does not start with a digit
// becomes "0".
QStringList rutsDeLista(const QString& lista)
{
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    QStringList ruts;
    for (const QString& parte : lista.split(separador, Qt::SkipEmptyParts))
        ruts << numeroRut(parte);
    return ruts;
}

// Both sides are reduced by numeroRut, so check digit and leading zeros make no difference. The
// test for "0" comes first because unreadable list entries also become "0" and would otherwise
// match each user without a RUT.
bool rutRechazado(const QString& rutUsu, const QString& lista)
{
    const QString numero = numeroRut(rutUsu);
    return numero != QLatin1String("0") && rutsDeLista(lista).contains(numero);
}

QString numeroRut(const QString& rut)
{
    const QString texto = rut.trimmed();
    qsizetype fin = 0;
    // Reading stops at the first character that is not a digit, so the hyphen and the check digit
    // after it are dropped.
    while (fin < texto.size() && texto.at(fin).isDigit())
        ++fin;
    return sinCerosIniciales(texto.left(fin));
}

}  // namespace kalmeo::common
