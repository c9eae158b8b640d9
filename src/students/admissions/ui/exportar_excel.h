#pragma once
// Exportar_Excel as the list windows call it: the rows of their grid (the number column included,
// the header row left out) written to a workbook file; a failure is told and answers false.

#include <QString>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

// `columnaFecha`: the grid column (from 0) whose date texts become date cells; -1 the last.
bool ExportarExcelGrilla(const QString& ruta, const platform::FlexGrid& grilla, int columnaFecha = -1);

}  // namespace kalmeo::students
