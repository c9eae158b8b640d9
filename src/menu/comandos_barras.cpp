#include "menu/comandos_barras.h"

#include "common/ajustes_protegidos.h"
#include "common/lookups.h"

#include <QRegularExpression>

namespace kalmeo::menu {

bool pasaReglaJefeCurso(const QString& cargo, const QString& rutUsu, const QString& anno, platform::Connection& cn)
{
    if (cargo == QLatin1String("#ADM#") || cargo == QLatin1String("#UTP#") || cargo == QLatin1String("#PJE#"))
        return true;
    const QString rutUsuario = common::numeroRut(rutUsu);
    if (rutUsuario == QLatin1String("0"))
        return false;
    platform::RecordSet cursos =
        cn.query(QStringLiteral("SELECT rut_prof FROM cursos WHERE agno = ?"), {anno.trimmed().toInt()});
    for (; !cursos.eof(); cursos.moveNext()) {
        const QString rut = common::textoCampo(cursos[QStringLiteral("rut_prof")]).trimmed();
        const QString cuerpo = rut.left(rut.size() - 2).trimmed();
        static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
        if (digitos.match(cuerpo).hasMatch() && common::numeroRut(cuerpo) == rutUsuario)
            return true;
    }
    return false;
}

}  // namespace kalmeo::menu
