#include "common/ui/anchos.h"

#include "common/anchos.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace kalmeo::common {

void LimitaCajas(const QString& tabla, std::initializer_list<CajaColumna> cajas, platform::Connection& cn)
{
    for (const CajaColumna& c : cajas) {
        QLineEdit* linea = qobject_cast<QLineEdit*>(c.caja);
        if (auto* combo = qobject_cast<QComboBox*>(c.caja))
            linea = combo->lineEdit();
        if (!linea)
            continue;
        const AnchoTexto ancho = AnchoColumna(tabla, QString::fromLatin1(c.columna), cn);
        if (ancho.caracteres > 0)
            linea->setMaxLength(static_cast<int>(std::min<qint64>(linea->maxLength(), ancho.caracteres)));
    }
}

}  // namespace kalmeo::common
