#include "jornada/mensajes_jornada.h"

#include "platform/database.h"
#include "platform/retry.h"

namespace kalmeo::test {

platform::MessageRequest AvisoDeFallaJornada(const std::exception& error, bool caidaEsperada)
{
    platform::MessageRequest m;
    if (const auto* e = dynamic_cast<const platform::DbError*>(&error)) {
        if (caidaEsperada && (e->isConnectionLost() || e->isTimeout() || e->sqlState().startsWith(QLatin1String("08")))) {
            m.text = QStringLiteral("Reconexión: ") + e->message().left(80);
        } else {
            m.text = e->message();
            m.kind = platform::kindOf(*e);
        }
    } else {
        m.text = QString::fromUtf8(error.what());
        m.kind = platform::MessageKind::Internal;
    }
    return m;
}

bool MensajeNuncaJornada(const platform::MessageRequest& m, bool caidaEsperada)
{
    const QString t = m.title + QLatin1Char(' ') + m.text;
    // While the server is down and back, the program's word that the connection was lost is expected.
    if (caidaEsperada && m.kind == platform::MessageKind::Ordinary &&
        (t.contains(QLatin1String("conectar con el servidor")) || t.contains(QStringLiteral("Se perdió la conexión")) ||
         t.startsWith(QLatin1String(" Reconexión"))))
        return false;
    if (m.kind != platform::MessageKind::Ordinary)
        return true;
    // Boxes raised where the program does not yet say their kind: the anomaly box, an unknown error,
    // the driver's marks.
    for (const char* s : {"eadlock", "ock wait", "ALERTA DE ANOMALÍA", "desconocido", "Desconocido", "[ma-", "SQLSTATE",
                          "MariaDB", "ODBC"})
        if (t.contains(QString::fromUtf8(s)))
            return true;
    return false;
}

}  // namespace kalmeo::test
