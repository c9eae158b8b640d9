#include "common/ui/encabezados.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "platform/values.h"

#include <QDateTime>

namespace kalmeo::common {

namespace {

using platform::DrawingSurface;

void imprimeEn(DrawingSurface& superficie, double x, double y, const QString& texto)
{
    superficie.moveTo(x, y);
    superficie.print(texto);
}

QString fechaActual()
{
    return platform::formatDate(QDate::currentDate(), QStringLiteral("Short Date"));
}

QString horaActual()
{
    return platform::formatTime(QTime::currentTime(), QStringLiteral("Long Time"));
}

// The date and time in the top right corner; the boxed header prints the time further right.
void fechaYHora(DrawingSurface& superficie, double xHora)
{
    imprimeEn(superficie, 9800, 200, QStringLiteral("FECHA"));
    imprimeEn(superficie, 9800, 400, QStringLiteral("HORA"));
    imprimeEn(superficie, 10400, 200, QStringLiteral(":"));
    imprimeEn(superficie, 10400, 400, QStringLiteral(":"));
    imprimeEn(superficie, 10500, 200, fechaActual());
    imprimeEn(superficie, xHora, 400, horaActual());
}

void encabezadoCorto(DrawingSurface& superficie, const DatosEstablecimiento& datos, bool negrita)
{
    superficie.setFontBold(negrita);
    imprimeEn(superficie, 100, 200, datos.nombre);
    imprimeEn(superficie, 100, 400, datos.direccion);
    imprimeEn(superficie, 100, 600, datos.localidad);
    fechaYHora(superficie, 10500);
    superficie.setFontBold(false);
}

void centra(DrawingSurface& superficie, qint16 y, const QString& texto)
{
    const float ancho = static_cast<float>(superficie.textWidth(texto));
    // Single precision, fractions kept; a text wider than the page starts left of it.
    const float x = static_cast<float>(superficie.scaleWidth()) / 2.0f - ancho / 2.0f;
    imprimeEn(superficie, x, y, texto);
}

void encabezadoDetalle(const DatosEstablecimiento& datos)
{
    DrawingSurface& impresora = platform::printer();
    impresora.box(50, 800, 11500, 2300);
    impresora.setFontBold(true);
    imprimeEn(impresora, 100, 1400, QStringLiteral("PROVINCIA"));
    imprimeEn(impresora, 100, 1700, QStringLiteral("DIRECCION"));
    imprimeEn(impresora, 100, 2000, QStringLiteral("COMUNA"));
    imprimeEn(impresora, 1300, 1400, QStringLiteral(":"));
    imprimeEn(impresora, 1300, 1700, QStringLiteral(":"));
    imprimeEn(impresora, 1300, 2000, QStringLiteral(":"));
    impresora.setFontBold(false);
    impresora.setFontSize(10);
    imprimeEn(impresora, 4000, 900, datos.nombre);
    impresora.setFontSize(8);
    imprimeEn(impresora, 1500, 1400, QStringLiteral("SANTIAGO"));
    imprimeEn(impresora, 1500, 1700, datos.direccion);
    imprimeEn(impresora, 1500, 2000, datos.localidad);
    fechaYHora(impresora, 10700);
    impresora.setFontBold(false);
}

}  // namespace

void ImprimeEncabezadoEstab(bool negrita)
{
    try {
        encabezadoCorto(platform::printer(), LeeDatosEstablecimiento(mainConnection()), negrita);
    } catch (...) {
        // A header that cannot be printed must not stop the page it belongs to.
    }
}

void ImprimeEncabezadoEstab(const DatosEstablecimiento& datos, bool negrita)
{
    encabezadoCorto(platform::printer(), datos, negrita);
}

void ImprimeEncabezadoEstabDetalle(bool)
{
    try {
        encabezadoDetalle(LeeDatosEstablecimiento(mainConnection()));
    } catch (...) {
        // As the short header: the page goes on without it.
    }
}

void ImprimeEncabezadoEstabDetalle(const DatosEstablecimiento& datos, bool)
{
    try {
        encabezadoDetalle(datos);
    } catch (...) {
        // As the short header: the page goes on without it.
    }
}

void MuestraEncabezadoEstab(platform::DrawingSurface& superficie, bool negrita)
{
    encabezadoCorto(superficie, LeeDatosEstablecimiento(mainConnection()), negrita);
}

void CentraTextoImpresora(qint16 y, const QString& texto)
{
    try {
        centra(platform::printer(), y, texto);
    } catch (...) {
        // A title that cannot be printed must not stop the page.
    }
}

void CentraTextoObjeto(platform::DrawingSurface& superficie, qint16 y, const QString& texto)
{
    centra(superficie, y, texto);
}

}  // namespace kalmeo::common
