#pragma once
// The collection flow: the portfolio cheques (`cart`) that fall due between two dates, one row per
// cheque and student whose fees it pays, narrowed to a student, holder, bank or course, with counts
// and sums per day, per day and bank and overall, in this connection's fnza_flujocheques_temp
// (data/flujo_cheques.h). The five operations run over a selection read from the window's boxes,
// never over the widgets; every search rebuilds the table from nothing, and a failing statement
// ends it (the window shows the error and goes back to two empty grid rows).

#include "common/avance.h"
#include "data/flujo_cheques.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::finance {

// What the flow window's boxes hold when "Ver" is pressed (every frame's, shown or not).
struct SeleccionFlujo {
    QDate desde, hasta;                 // dtp_FechaInicio, dtp_FechaTermino
    QString alumno, rutAlumno;          // txt_Alumno, txt_Rut
    QString titular, rutTitular;        // txt_Titular, txt_RutTitular
    QString banco;                      // the text of cb_banco (a description, "TODOS" or typed)
    bool porCurso = false;              // opt_curso
    QString ensenanza, nivel, letra;    // the texts of IC_Ensenanza, IC_Nivel, IC_Letra
    bool checkLetra = true;             // Check_Letra
    bool todosAlumnos = false, todosBancos = false, todosCursos = false;  // chec_tod_alu, _ban, _cur
};

// The four "Ver" buttons.
enum class VerFlujo { Alumno, Banco, Curso, Todos };

// The entry check of a "Ver": the message when the frame names nothing to search.
std::optional<platform::MessageRequest> ValidaVerFlujo(VerFlujo ver, const SeleccionFlujo& s);
// The filter runs only while the three "all" boxes are clear.
bool FiltraSeleccionFlujo(const SeleccionFlujo& s);
// The rows the selection keeps, as the data module takes them: the student by RUN while a name is
// there, the holder's first 20 characters, the bank unless empty or exactly "TODOS", the course
// only "Por Curso".
data::FiltroFlujo FiltroDeSeleccion(const SeleccionFlujo& s);

// The five operations, in this order; the fill and the totals add to the bar in the steps of their
// row and group counts (whole part of n/35 rows, of g/5 groups). The filter of a selection that
// names nothing but the dates deletes nothing after a fill of those dates, and sends nothing.
void crea_tabla_flujo(platform::Connection& cn);
void llena_tabla_flujo(const SeleccionFlujo& s, const common::Avance& avance, platform::Connection& cn);
void filtra_tabla_flujo(const SeleccionFlujo& s, platform::Connection& cn);
void totaliza_tabla_flujo(const common::Avance& avance, platform::Connection& cn);
void coloca_marca(platform::Connection& cn);

// A "Ver" after its entry check: creation and fill, the filter when FiltraSeleccionFlujo, 40 (not
// for "Todos"), totals and marks, 50. The grid's listing and its 100 are the window's.
void BuscaFlujo(VerFlujo ver, const SeleccionFlujo& s, const common::Avance& avance, platform::Connection& cn);

// llena_grilla's rows: dia_cobro … fono_titular under the grid's headings, no order.
platform::RecordSet LeeGrillaFlujo(platform::Connection& cn);
// "La consulta no arrojo resultados".
platform::MessageRequest FlujoSinResultados();

// abre_protesto: the list the protest window shows, over the window's whole selection (the filter
// always, the totals and the marks: data::ArmaFlujoChequesTemp). False when it holds no row; the window
// then shows SinChequesAProtestar() and opens nothing.
bool abre_protesto(const SeleccionFlujo& s, platform::Connection& cn);

}  // namespace kalmeo::finance
