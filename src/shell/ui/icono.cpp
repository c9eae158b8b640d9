/*
 * Combines four embedded PNG sizes into one icon, letting Qt pick the fitting one.
 */
#include "shell/ui/icono.h"

namespace kalmeo::shell {

QIcon iconoPrograma()
{
    QIcon icono;
    for (int lado : {16, 32, 48, 256})
        icono.addFile(QStringLiteral(":/kalmeo/kalmeo-%1.png").arg(lado), QSize(lado, lado));
    return icono;
}

}  // namespace kalmeo::shell
