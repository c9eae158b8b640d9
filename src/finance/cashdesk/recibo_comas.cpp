// QRK001's receipt for the accounting system: five product lines of 102 ","-separated fields, and
// the months text its receipts carry.
#include "finance/cashdesk/recibos_caja.h"

#include "finance/shared/error_finanzas.h"

namespace kalmeo::finance {

namespace {

constexpr int kCamposComas = 102;

// A value of the line: the line has no quoting, so a "," would shift every field after it and a
// line break would start a line of its own.
QString limpioComas(const QString& valor)
{
    QString r;
    r.reserve(valor.size());
    for (QChar c : valor)
        if (c != QLatin1Char(',') && c.category() != QChar::Other_Control && c.category() != QChar::Separator_Line &&
            c.category() != QChar::Separator_Paragraph)
            r += c;
    return r;
}

}  // namespace

QString CalculaMesesQuenal(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, int mesCuotaCero,
                           const QString& codColegio)
{
    if (!MesesSinCuotaCero(codColegio))
        return CalculaMeses(filas, seleccion, mesCuotaCero, codColegio);
    // Campuses without the zero-fee text: the zero-fee month is named by the row below it (none
    // when it is the last detail).
    std::vector<MesPagado> meses;
    for (size_t i = 0; i < filas.size() && i < seleccion.seleccionado.size(); ++i) {
        if (!seleccion.seleccionado[i])
            continue;
        QString nombre = filas[i].nombreMes;
        if (meses.empty() && filas[i].vencimiento.month() == mesCuotaCero)
            nombre = i + 1 < filas.size() ? filas[i + 1].nombreMes : QString();
        meses.push_back({filas[i].vencimiento.month(), nombre});
    }
    return NombraMesesPagados(meses);
}

QStringList LineasComas(const DocumentoVenta& doc, const std::array<ImporteProducto, 5>& importes)
{
    static const char* const kProductos[5] = {"B1", "B2", "B3", "B4", "B5"};
    const QString fecha = doc.fecha.toString(QStringLiteral("dd/MM/yyyy"));
    const QString rut = limpioComas(doc.rutApo);

    QStringList f(kCamposComas);
    f[0] = QStringLiteral("B");
    f[1] = QStringLiteral("S");
    f[2] = QStringLiteral("V");
    f[3] = QStringLiteral("1");
    f[4] = limpioComas(doc.folio);
    f[5] = fecha;
    f[6] = QStringLiteral("01");
    f[7] = fecha;
    f[8] = limpioComas(doc.observacion);
    f[16] = rut;
    f[17] = limpioComas(doc.nombreApo).left(31);
    f[18] = QString(rut).remove(QLatin1Char('-'));
    f[19] = limpioComas(doc.meses);
    f[20] = limpioComas(doc.correo);
    f[21] = limpioComas(doc.direccion);
    f[22] = limpioComas(doc.agno);
    f[23] = limpioComas(doc.comuna);
    f[24] = QStringLiteral("SANTIAGO");
    f[28] = limpioComas(doc.codigoPago);
    f[56] = QStringLiteral("1");
    f[57] = QStringLiteral("1");
    f[62] = QStringLiteral("0");
    f[80] = QStringLiteral("S");

    QStringList lineas;
    for (size_t i = 0; i < importes.size(); ++i) {
        f[53] = QString::fromLatin1(kProductos[i]);
        f[58] = importes[i].monto.texto();
        f[64] = importes[i].descuento.texto();
        QString linea = f.join(QLatin1Char(','));
        if (linea.count(QLatin1Char(',')) != kCamposComas - 1)
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("La línea %1 del documento no tiene %2 campos.")
                                    .arg(QString::fromLatin1(kProductos[i]))
                                    .arg(kCamposComas),
                                QStringLiteral("Form_Pagar_Mensualidad_quenal.LineasComas"));
        lineas << linea;
    }
    return lineas;
}

}  // namespace kalmeo::finance
