#include "data/cambio_folio.h"

namespace kalmeo::data {

using platform::Connection;

namespace {

QString cambioFolioTablaLegado(const QString& base, const char* tabla)
{
    return QLatin1Char('`') + QString(base).replace(QLatin1Char('`'), QStringLiteral("``")) + QStringLiteral("`.") +
           QLatin1String(tabla);
}

// The folio compared as text without its blanks and leading zeros: a comparison as a number would
// make the server convert every folio of the guardian, and a text that is no number refuses the
// statement in strict mode.
qint64 cambioFolioLegado(const QString& base, const char* tabla, const QString& rutApo, qint64 viejo, qint64 nuevo,
                         Connection& cn)
{
    const QString texto = QString::number(nuevo);
    return cn.execute(QStringLiteral("UPDATE %1 SET FOLIO = LPAD(?, GREATEST(CHAR_LENGTH(FOLIO), ?), '0') "
                                     "WHERE RUT_APO = ? AND TRIM(LEADING '0' FROM TRIM(FOLIO)) = ?")
                          .arg(cambioFolioTablaLegado(base, tabla)),
                      {texto, static_cast<int>(texto.size()), rutApo, QString::number(viejo)});
}

}  // namespace

qint64 CambiaFolioFisicoBoleta(qint64 folioBlta, qint64 viejo, qint64 nuevo, Connection& cn)
{
    return cn.execute(
        QStringLiteral("UPDATE fnza_boletas SET folio_blta_fisico = ? WHERE folio_blta = ? AND folio_blta_fisico = ?"),
        {nuevo, folioBlta, viejo});
}

qint64 CambiaFolioPagosLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo, Connection& cn)
{
    return cambioFolioLegado(base, "pagos", rutApo, viejo, nuevo, cn);
}

qint64 CambiaFolioBoletasLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo,
                                Connection& cn)
{
    return cambioFolioLegado(base, "bol_apo_x_alu", rutApo, viejo, nuevo, cn);
}

}  // namespace kalmeo::data
