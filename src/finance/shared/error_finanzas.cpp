/*
 * Keeps an error's text in step with its number, description and source, turns the error into a
 * message box, and gathers messages and log lines for the caller to show later.
 */
#include "finance/shared/error_finanzas.h"

namespace kalmeo::finance {

ErrorFinanzas::ErrorFinanzas(qint64 numero, QString descripcion, QString origen)
    : numero_(numero), descripcion_(std::move(descripcion)), origen_(std::move(origen))
{
    actualizaTexto();
}

void ErrorFinanzas::setOrigen(QString origen)
{
    origen_ = std::move(origen);
    actualizaTexto();
}

void ErrorFinanzas::setDescripcion(QString descripcion)
{
    descripcion_ = std::move(descripcion);
    actualizaTexto();
}

void ErrorFinanzas::actualizaTexto()
{
    // Built ahead because what() is noexcept and returns a pointer into this string; a setter that
    // rebuilds it can invalidate a pointer taken earlier.
    texto_ = QStringLiteral("%1 %2 (%3)").arg(numero_).arg(descripcion_, origen_).toStdString();
}

platform::MessageRequest ErrorFinanzas::aviso() const
{
    // A box given through setAviso wins whole, so a source changed afterwards by conOrigen does
    // not appear in it.
    if (tieneAviso_)
        return aviso_;
    platform::MessageRequest m;
    m.text = descripcion_ + QStringLiteral("\r\n\r\n") + origen_;
    m.icon = platform::Icon::Critical;
    m.title = QString::number(numero_);
    return m;
}

void Avisos::agrega(const Avisos& otros)
{
    mensajes.insert(mensajes.end(), otros.mensajes.begin(), otros.mensajes.end());
    lineasLog += otros.lineasLog;
}

void Avisos::agrega(const QString& texto, platform::Icon icono, const QString& titulo)
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = icono;
    m.title = titulo;
    mensajes.push_back(std::move(m));
}

}  // namespace kalmeo::finance
