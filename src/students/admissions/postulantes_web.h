#pragma once
// The web applicants search (`Form_Informes_Postulantes_Web`): the statement of the search, its
// sort keys, and the work table its two reports read.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// The items of the three sort boxes, in their order.
const QStringList& ItemsOrden();
// The entries of "Mostrar Campos:" and the width each takes when ticked (twips).
struct CampoVisible {
    const char* nombre;
    int ancho;
};
const std::vector<CampoVisible>& CamposVisibles();

struct ConsultaPostulantesWeb {
    // The rows in their order; the fields of `numeradas` come empty, for the grid to number the rows
    // as they come (LlenaGrillaRecordset's `numeradas`).
    QString sql;
    QStringList numeradas;
    // The same rows with those fields numbered by the server, for the table the reports read.
    QString sqlNumerada;
    platform::Params valores;
};
// The search of the year shown ("Todos": every year), sorted by the boxes' items in turn (a box
// that is empty or holds another text adds nothing; the application number settles ties). None for
// a year that is not a number: such a search finds nothing.
std::optional<ConsultaPostulantesWeb> ConsultaPostulantes(const QString& anio, const QStringList& orden);
platform::RecordSet BuscaPostulantes(const ConsultaPostulantesWeb& consulta, platform::Connection& cn);
// temp_postulados of this connection with the rows of the search, for the reports (the accented
// columns also as anio, preg1 and preg2).
void PreparaInformePostulados(const ConsultaPostulantesWeb& consulta, platform::Connection& cn);

}  // namespace kalmeo::students
