#pragma once
// The current account's printed statements: the detailed one (the guardian's receipts of the year
// read by its template from the campus database), the summary (the movements grid staged in the
// scratch file's `Detalles`, with the school, the guardian and each student's amounts as formula
// values) and the debt statement. Each comes back as the request of one launch: its template, its
// title, its formula slots and its filters, which travel as bound values.

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace kalmeo::finance {

struct PedidoCartola {
    QString plantilla;  // file name under the program's "\rpt\" folder
    QString titulo;     // the preview's title
    QStringList formulas;  // slots from 0, each "name = 'value'"
    std::vector<std::pair<QString, QVariant>> filtros;  // "{table.field}" equal to the value
    bool temporal = false;  // reads the scratch file
};

// Beyond this many students a summary names only the first ones (the slots run out).
inline constexpr int kAlumnosResumenCartola = 13;

// The school's name, address and locality, each the first non-empty one of `establecimientos`.
struct ColegioCartola {
    QString nombre, direccion, localidad;
};
ColegioCartola LeeColegioCartola(platform::Connection& cn);

// A student as the students grid shows him.
struct AlumnoResumen {
    QString run, nombre, curso, colegio;
};

struct DatosResumen {
    QString rutApo;
    QString nombreApo;
    int agno = 0;
    QString hora;
    // The movements grid's rows below its heading, the trailing empty one included.
    std::vector<QStringList> movimientos;
    std::vector<AlumnoResumen> alumnos;
};

PedidoCartola PedidoCartolaDetallada(const QString& rutApo, int agno, const QString& hora, const ColegioCartola& colegio);
// Rebuilds the scratch file at `rutaTemporal` with `Detalles` holding the movements (C1 to C11,
// text, an empty cell as NULL) in one transaction, and returns the summary's request. One query
// gives every student's sums of the year, whatever their state, campus or guardian.
PedidoCartola PreparaCartolaResumida(const QString& rutaTemporal, const DatosResumen& datos,
                                     const ColegioCartola& colegio, platform::Connection& cn);
PedidoCartola PedidoCartolaDeuda(const QString& rutApo, int agno, const QString& hora, const ColegioCartola& colegio);

}  // namespace kalmeo::finance
