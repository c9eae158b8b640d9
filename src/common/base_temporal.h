#pragma once
// The scratch report database of the helper module: recreate a staging file, add a table of
// generic columns C1..Cn, copy rows into it, and close everything when the program ends.
// The staging files keep the names the windows use (RutaApp + "\rpt\KalTemp.mdb" ...), now as
// SQLite files.

#include "platform/scratch_db.h"

#include <QString>

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace kalmeo::common {

// The staging file that CopiaGrillaTemporal opens and closes; windows that write their own rows
// open it here too, so CierraBasesDatos finds it.
extern std::unique_ptr<platform::ScratchDb> BDTemporal;

// Deletes the file at the full path when it exists and creates it empty.
void CreaBaseTemporal(const QString& ruta);
// Adds a table of columns C1, C2, ... from a column list of "count,type" groups joined by "-":
// "5,10" five text columns, "1,10-45,6" one text and 45 floating-point columns. Type codes: 1
// yes/no, 2 byte, 3 16-bit integer, 4 32-bit integer, 5 currency, 6 single, 7 double, 8 date,
// 10 text, 12 memo. Throws platform::ScratchError on a column list it can't read.
void CreaTablaTemporal(const QString& ruta, const QString& tabla, const QString& especificacion);
// Inserts the rows (`columnas` cells each, an empty cell as NULL) into the table of the file
// RutaApp + rutaRelativa, in one transaction: either every row is there or none.
void CopiaFilasTemporal(const std::vector<QStringList>& filas, int columnas, const QString& rutaRelativa,
                        const QString& tabla);
// A staged table of named columns, as a template reads them: its columns ("ORDEN INTEGER",
// "NOMALU TEXT(60)"), the indexes to make on it ({"RUNALU"}, a unique one written "!CODIGO") and its
// rows (null cells stay NULL).
struct TablaTemporal {
    QString nombre;
    QStringList columnas;
    QStringList indices;
    std::vector<QVariantList> filas;
};
// Creates the file at the full path afresh and its tables, and fills them in one transaction: either
// every row is there or the file is removed.
void CreaBaseConTablas(const QString& ruta, const std::vector<TablaTemporal>& tablas);
// Closes the staging file, the reports' own connection and the main connection, ignoring failures.
void CierraBasesDatos();

// The program folder as the windows join it with "\rpt\...": RutaApp, or the executable's folder
// before the login has set it.
QString rutaAplicacion();

}  // namespace kalmeo::common
