#pragma once
// What the pages drawn by coordinates share: the establishment header in the top band of the page,
// short or boxed, and a text centred across the page. On the system printer (platform::printer())
// or on a preview surface the calling window holds. Positions are twips from the top left corner
// of the printable area; the font name is always the caller's.

#include "common/establecimientos.h"
#include "platform/ui/printing/drawing_surface.h"

#include <QString>
#include <QtGlobal>

namespace kalmeo::common {

// The headers show what LeeDatosEstablecimiento reads (common/establecimientos.h).

// Short header on the printer, in bold or not; bold is off afterwards. Reads on ConexionBD. A
// failure (no printer, the lookup) ends it quietly: what was drawn stays.
void ImprimeEncabezadoEstab(bool negrita);
// The same from data read once for many pages (a course of report cards); failures reach the caller.
void ImprimeEncabezadoEstab(const DatosEstablecimiento& datos, bool negrita);
// Boxed header on the printer (the argument is not used; its weights are fixed). Leaves font size
// 8 and bold off. Fails quietly, as the short one.
void ImprimeEncabezadoEstabDetalle(bool negrita);
// The same from data read once for many pages (a course of report cards), failing as quietly.
void ImprimeEncabezadoEstabDetalle(const DatosEstablecimiento& datos, bool negrita);
// Short header on a preview surface. Failures reach the caller.
void MuestraEncabezadoEstab(platform::DrawingSurface& superficie, bool negrita);

// The text centred across the printable width at height y, on the printer (failing quietly) or on
// a surface (failures reach the caller).
void CentraTextoImpresora(qint16 y, const QString& texto);
void CentraTextoObjeto(platform::DrawingSurface& superficie, qint16 y, const QString& texto);

}  // namespace kalmeo::common
