#pragma once
// The printed final record of a course: its student lines, subject columns and formula fields, read
// from the record tables and staged in a scratch database of its own (tables DETALLE, COLUMNA,
// RESUMEN) in the user's folder, filled in one transaction. The window hands the result to its
// report control and removes the file at the end, also after a failure.
//
// Grades 3 and 4 print on `acta3y4medios` (32 grade columns), every other grade on `ACTA1` (21).

#include "data/actas.h"
#include "platform/database.h"
#include "students/records/reglas_acta.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kalmeo::students {

struct CursoImpresion {
    data::ClaveActa clave;
    QString descripcionEnsenanza;
    QString cursoTexto;             // "3º A"
    std::array<QString, 8> totales;  // boxes 2 to 9
    QString encActa;
    QString obsActa;
};

struct ActaPreparada {
    QString baseDatos;    // the scratch file
    QString plantilla;    // "\RPT\ACTA1.RPT" or "\RPT\acta3y4medios.rpt", under the program folder
    QStringList formulas;  // one formula field per slot, in order
    QStringList avisos;    // "Problema con Sub Sector …", to show once the file is filled
    int lineas = 0;
};

// The folder of the user's scratch databases (created owner-only when missing).
QString CarpetaTemporalActas();
// The first free "datatemp" + four digits + ".mdb" of the folder.
QString RutaBaseActa(const QString& carpeta);

// Prepares the record of the course; the scratch file is removed again when preparing fails.
ActaPreparada PreparaActa(const CursoImpresion& curso, const AjustesActa& ajustes, platform::Connection& cn);

// A text value for a formula field: "name='value'", inner quotes doubled.
QString FormulaTexto(const QString& nombre, const QString& valor);

}  // namespace kalmeo::students
