/*
 * Copies a grid's data rows as text and has Exportar_Excel write them to a workbook.
 */
#include "students/admissions/ui/exportar_excel.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/renuncias.h"

namespace kalmeo::students {

bool ExportarExcelGrilla(const QString& ruta, const platform::FlexGrid& grilla, int columnaFecha)
{
    std::vector<QStringList> filas;
    // Row 0 is the header, so a grid of one row or none passes on an empty filas.
    for (int r = 1; r < grilla.rows(); ++r) {
        QStringList fila;
        for (int c = 0; c < grilla.cols(); ++c)
            fila << grilla.textMatrix(r, c);
        filas.push_back(fila);
    }
    QString motivo;
    if (Exportar_Excel(ruta, filas, columnaFecha, &motivo))
        return true;
    platform::msgBox(motivo, platform::Icon::Critical);
    return false;
}

}  // namespace kalmeo::students
