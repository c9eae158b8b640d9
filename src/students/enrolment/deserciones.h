#pragma once
// Desertion reasons (`Form_ingreso_deserciones`): the students of a course of the year before a
// chosen year who are active in no course of the chosen year (the last grade of secondary school
// never listed), each with his recorded reason and one row per guardian; the reason of one
// student at a time; the list copied to a workbook.

#include "common/listas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

struct CursoDesercion {
    int agno = 0;  // Y: the course is of Y - 1
    QString codEns;
    int numGra = 0;
    QString letCur;
};
// The list, with the columns AGNO, CURSO, CI_ALU, ALUMNO, MOTIVO_DESERCION, RUT_APO, APODERADO,
// DIRECCIÓN, TELEFONO, CELULAR, TELEFONO_EMPRESA, EMAIL, TELEFONO_ADICIONAL_1 and _2.
platform::RecordSet ListaDesercion(const CursoDesercion& curso, platform::Connection& cn);

inline constexpr int kLargoMotivoDesercion = 100;
// The reason stored for a typed text: upper case when it has 6 characters or more, else
// "SIN REGISTRAR".
QString MotivoDesercion(const QString& tecleado);
// Stores it on the student's enrolment of that year: the rows matched, or, for a reason longer than
// its column, nothing written and the refusal to show.
struct GrabacionMotivo {
    qint64 filas = 0;
    std::optional<platform::MessageRequest> rechazo;
};
GrabacionMotivo GrabaMotivoDesercion(const QString& ciAlu, int anno, const QString& tecleado, platform::Connection& cn);

// The observation the reason frame can add beside the reason: its types 0 to 5, and the insert
// into `observaciones` of the student and year. Rows inserted.
QStringList TiposObservacion();
qint64 AgregaObservacionDesercion(const QString& ciAlu, int agno, int tipo, const QString& texto,
                                  platform::Connection& cn);

// The list written as a workbook at `ruta`: the headings in row 1 (bold, size 12, the red border
// over A1:Q1), then the rows, every value as text.
void ExportaDesercion(const QStringList& titulos, const std::vector<QStringList>& filas, const QString& ruta);

}  // namespace kalmeo::students
