// QRA001's receipt as it leaves the program: the months text of the selection and the sales
// document of the accounting system's import (a header and the five product lines B1 to B5).
#include "finance/cashdesk/recibos_caja.h"

#include "finance/shared/error_finanzas.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace kalmeo::finance {

namespace {

// Campuses whose first month, when it is the zero-fee month, is named by the grid row under it
// (and the month after it without the two blanks): a dispatch by cfg CODVQ.
bool PrimerMesDeLaFilaSiguiente(const QString& codColegio)
{
    static const QStringList campus{QStringLiteral("QRH001")};
    return campus.contains(codColegio.trimmed(), Qt::CaseInsensitive);
}

const QString kMatricula = QStringLiteral("Matricula ");

}  // namespace

QString CalculaMesesTol(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s, int mesCuotaCero,
                        const QString& codColegio, int agno)
{
    const bool filaSiguiente = PrimerMesDeLaFilaSiguiente(codColegio);
    QString primero, rango;
    bool empezado = false;
    // The counted rows' months and names, the first one's as `primero` says it.
    std::vector<std::pair<int, QString>> meses;
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i) {
        if (!s.seleccionado[i])
            continue;
        const FilaDetalleCaja& f = filas[i];
        if (empezado) {
            // Each later row replaces it: it ends with the last selected one.
            const QString nombre = f.nombreMes == QLatin1String("Febrero") ? kMatricula : f.nombreMes;
            rango = QStringLiteral(" a ") + nombre;
            meses.emplace_back(f.vencimiento.month(), nombre);
            continue;
        }
        const int m = f.vencimiento.month();
        if (m == mesCuotaCero)
            primero = filaSiguiente ? (i + 1 < filas.size() ? filas[i + 1].nombreMes : QString()) : kMatricula;
        else if (m == mesCuotaCero + 1)
            primero = filaSiguiente ? f.nombreMes : f.nombreMes + QStringLiteral("  ");
        else
            primero = f.nombreMes == QLatin1String("Enero") ? QStringLiteral("Cuota Incorporación") : f.nombreMes;
        // A collection charge at the top gives way to the next selected row.
        if (!f.concepto.trimmed().startsWith(QLatin1String("gco"), Qt::CaseInsensitive)) {
            empezado = true;
            meses.emplace_back(m, primero);
        }
    }
    // Months apart (one paid before, between them) are each named: "Matricula y Abril", not
    // "Matricula a Abril", which reads as three months.
    QStringList tramos;
    for (size_t i = 0; i < meses.size();) {
        size_t fin = i;
        while (fin + 1 < meses.size() && meses[fin + 1].first - meses[fin].first >= 0 &&
               meses[fin + 1].first - meses[fin].first <= 1)
            ++fin;
        tramos << (fin == i ? meses[i].second : meses[i].second + QStringLiteral(" a ") + meses[fin].second);
        i = fin + 1;
    }
    if (tramos.size() < 2)
        return primero + rango + QLatin1Char('_') + QString::number(agno);
    for (QString& t : tramos)
        t = t.trimmed();
    const QString ultimo = tramos.takeLast();
    return tramos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo + QLatin1Char('_') + QString::number(agno);
}

QString MesesDocumentoTol(const QString& meses, const QString& nombreTaller, common::Pesos gastosCobranza)
{
    QString r = nombreTaller.isEmpty() ? meses : nombreTaller;
    if (gastosCobranza <= common::Pesos())
        return r;
    if (r.contains(QLatin1String(" a "))) {
        static const std::pair<const char*, const char*> abreviaturas[] = {
            {"Marzo", "Mar"},      {"Abril", "Abr"},   {"Mayo", "May"},     {"Junio", "Jun"},
            {"Julio", "Jul"},      {"Agosto", "Ago"},  {"Septiembre", "Sep"}, {"Octubre", "Oct"},
            {"Noviembre", "Nov"},  {"Diciembre", "Dic"},
        };
        for (const auto& [mes, corto] : abreviaturas)
            r.replace(QLatin1String(mes), QLatin1String(corto));
    }
    r += QStringLiteral(" más multa");
    r.remove(QStringLiteral("Cuota Incorporación a "));
    return r;
}

QStringList LineasDocumentoTol(const DocumentoVenta& d, const std::array<ImporteProducto, 5>& importes)
{
    static const char* const kProductos[5] = {"B1", "B2", "B3", "B4", "B5"};
    const QString textos[5] = {QStringLiteral("CUOTA INCORPORACION"), LimpiaCampoDocumento(d.detalleB2),
                               QStringLiteral("MONTO MENSUAL"), QStringLiteral("TALLERES"),
                               QStringLiteral("OTROS COBROS")};
    // What the receipt pays: the five products' amounts less their discounts.
    common::Pesos total;
    for (const ImporteProducto& p : importes)
        total += p.monto - p.descuento;

    CamposDocumentoVenta c = CamposReciboDocumento(d);
    c.total = total.texto();
    c.descuento1 = QStringLiteral("0");

    QStringList lineas{CabeceraDocumentoVenta()};
    for (int i = 0; i < 5; ++i) {
        c.producto = QString::fromLatin1(kProductos[i]);
        c.detalle = textos[i];
        c.precio = importes[static_cast<size_t>(i)].monto.texto();
        c.descuento2 = importes[static_cast<size_t>(i)].descuento.texto();
        lineas << LineaDocumentoVenta(c);
    }
    // A value that still split a line would shift every field after it in the accounting system.
    for (const QString& l : lineas)
        if (l.count(QLatin1Char(';')) != 152 || l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
            throw ErrorFinanzas(kErrorArgumento,
                                QStringLiteral("La línea del documento %1 no tiene sus 153 campos.").arg(d.folio),
                                QStringLiteral("Form_Pagar_Mensualidad_tol.LineasDocumentoTol"));
    return lineas;
}

}  // namespace kalmeo::finance
