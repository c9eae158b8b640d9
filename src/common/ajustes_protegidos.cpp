#include "common/ajustes_protegidos.h"

#include "common/claves.h"
#include "common/conexion.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

#include <QRegularExpression>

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

QStringList rutsDeLista(const QString& lista)
{
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    QStringList ruts;
    for (const QString& parte : lista.split(separador, Qt::SkipEmptyParts))
        ruts << numeroRut(parte);
    return ruts;
}

bool rutRechazado(const QString& rutUsu, const QString& lista)
{
    const QString numero = numeroRut(rutUsu);
    return numero != QLatin1String("0") && rutsDeLista(lista).contains(numero);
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
