#pragma once
// A control of the cheque windows made with its name and its caption (grillas::nombrado names one
// made elsewhere; a null name leaves it unnamed).

#include "finance/shared/ui/grillas_caja.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>

#include <type_traits>

namespace kalmeo::finance {

template <class W>
W* ControlCheques(QWidget* padre, const char* nombre, const QString& texto = {})
{
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QLabel, W>)
        w->setText(texto);
    else if constexpr (std::is_base_of_v<QGroupBox, W>)
        w->setTitle(texto);
    return w;
}

// What an export of cheques did, for the word that follows it.
inline QString ChequesExportados(qint64 n)
{
    if (n <= 0)
        return QStringLiteral("No se exportó ningún cheque.");
    return n == 1 ? QStringLiteral("Se exportó 1 cheque.") : QStringLiteral("Se exportaron %1 cheques.").arg(n);
}

}  // namespace kalmeo::finance
