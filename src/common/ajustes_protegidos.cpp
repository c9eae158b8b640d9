#include "common/ajustes_protegidos.h"

#include "common/conexion.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

#include <QRegularExpression>
#include <sodium.h>

#include <optional>
#include <stdexcept>

namespace kalmeo::common {

namespace {

std::optional<AjustesAccesos>& paraPruebas()
{
    static std::optional<AjustesAccesos> ajustes;
    return ajustes;
}

QString lee(const QString& path, const char* clave)
{
    return platform::readProfileString(path, QStringLiteral("Accesos"), QString::fromLatin1(clave)).value_or(QString());
}

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not start");
}

QString sinCerosIniciales(QString digitos)
{
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

}  // namespace

AjustesAccesos ajustesAccesos()
{
    if (paraPruebas())
        return *paraPruebas();
    const QString path = platform::systemFilePath(connectionSettingsFileName());
    AjustesAccesos a;
    a.ClaveCargaConvenios = lee(path, "ClaveCargaConvenios");
    a.ClaveNumerosMatricula = lee(path, "ClaveNumerosMatricula");
    a.RutsSinAccesoNotas = lee(path, "RutsSinAccesoNotas");
    a.RutsSinAccesoEvaluacion = lee(path, "RutsSinAccesoEvaluacion");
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
    if (guardado.isEmpty())
        return false;
    initSodium();
    const QByteArray typed = tecleado.toUtf8();
    if (guardado.startsWith(QLatin1String("$argon2"))) {
        const QByteArray hash = guardado.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), typed.constData(),
                                        static_cast<unsigned long long>(typed.size())) == 0;
    }
    const QByteArray stored = guardado.toUtf8();
    return typed.size() == stored.size() && sodium_memcmp(typed.constData(), stored.constData(), typed.size()) == 0;
}

QString hashCodigoAcceso(const QString& codigo)
{
    initSodium();
    const QByteArray bytes = codigo.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing an access code");
    return QString::fromLatin1(out);
}

QStringList rutsDeLista(const QString& lista)
{
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    QStringList ruts;
    for (const QString& parte : lista.split(separador, Qt::SkipEmptyParts))
        ruts << numeroRut(parte);
    return ruts;
}

QString numeroRut(const QString& rut)
{
    const QString texto = rut.trimmed();
    qsizetype fin = 0;
    while (fin < texto.size() && texto.at(fin).isDigit())
        ++fin;
    return sinCerosIniciales(texto.left(fin));
}

}  // namespace kalmeo::common
