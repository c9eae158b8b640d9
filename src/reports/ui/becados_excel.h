#pragma once
// "Listado Becados Excel" as the menu item runs it: the workbook of reports/becados_excel.h, opened
// in the spreadsheet application.

#include "reports/becados_excel.h"

#include <QString>
#include <functional>

namespace kalmeo::reports {

// What shows a written workbook to the user; the default opens it with the desktop's spreadsheet
// program. Returns false when nothing could open it.
using AbreLibro = std::function<bool(const QString& ruta)>;
void setAbreLibro(AbreLibro abre);  // an empty function puts the default back

// The whole command: reads, writes a new workbook in a folder of its own and opens it. Database
// failures reach the caller.
void listadoBecadosExcel(int anno);

}  // namespace kalmeo::reports
