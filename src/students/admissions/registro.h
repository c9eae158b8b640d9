#pragma once
// The register of applicants: the criteria of its frame turned into the report's title, texts and
// bound conditions (never formula text made of values), choosing the same applications as the
// selection formula the register was known by.

#include "platform/database.h"
#include "platform/report/report_data.h"
#include "students/admissions/estadisticas.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// The options of "Situación Final", by index; -1 none chosen.
enum class SituacionRegistro { Ninguna = -1, Aceptados, Reprobados, Pendientes, Ausentes, Todos, SinSituacion,
                               Matriculados };

struct PedidoRegistro {
    QString anno;
    QString desEns;
    QStringList niveles;  // the marked levels, in list order
    QString jornada;      // a description or "Todas"
    SeleccionFechas fechas;
    SituacionRegistro situacion = SituacionRegistro::Ninguna;
};

struct InformeRegistro {
    QString plantilla;     // "postulantes.rpt" or "postulantesmat.rpt"
    QString titulo;        // "REGISTRO DE POSTULANTES APROBADOS PERIODO ESCOLAR 2024"
    QString rangoTexto;    // "04-03-2024 al 22-03-2024"
    QString nivelesTexto;  // "1-3-4"
    QList<platform::report::SelectionFilter> filtros;
};

enum class FaltaRegistro { Ninguna, Opciones, SinPostulaciones };
struct ResultadoRegistro {
    FaltaRegistro falta = FaltaRegistro::Ninguna;
    InformeRegistro informe;
};

// The levels "1" to the teaching type's highest grade; nullopt when no type has that description.
std::optional<QStringList> NivelesDelTipo(platform::Connection& cn, const QString& desEns);

// Looks the teaching type's and the shift's codes up; "Faltan opciones por seleccionar" for missing
// criteria, "No hay postulaciones para este periodo" for "Todas" with no exam date listed.
ResultadoRegistro ArmaRegistro(platform::Connection& cn, const PedidoRegistro& p);

}  // namespace kalmeo::students
