#pragma once
// The cheque report: for one school year, the fee instalments paid by cheque with the cheques that
// cover them, narrowed to a cheque type and a student, guardian, holder, bank or course, with the
// totals the templates print, in this connection's fnza_informecheques_temp
// (data/informe_cheques.h). A search is a fixed number of statements whatever the rows; the bar
// moves after each to the values the row count reaches. A failing statement ends the search (the
// window enables its frames again, shows two empty grid rows and the error).

#include "common/avance.h"
#include "data/informe_cheques.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

enum class OpcionInforme { Todos, Banco, Apoderado, Curso, Alumno };
enum class TipoCheque { Todos, Protestados, Cobrados, SinCobrar };

// What the report window's boxes hold when "Ver" is pressed.
struct SeleccionInforme {
    OpcionInforme opcion = OpcionInforme::Alumno;
    TipoCheque tipo = TipoCheque::Todos;
    int agno = 0;                                   // the caption of lbl_agno
    bool todosAlumnos = false, todosApoderados = false, todosBancos = false, todosCursos = false;
    QString alumno, rutAlumno;                      // txt_Alumno, txt_Rut
    QString apoderado, rutApoderado;                // txt_Apoderados, txt_RutApo
    QString titular;                                // txt_Titular
    QString banco;                                  // the text of cb_banco
    QString ensenanza, nivel, letra;                // IC_Ensenanza, IC_Nivel, IC_Letra
    bool checkLetra = false;                        // Check_Letra
};

// The entry check of a "Ver" ("Alumno", "Apoderado" and "Banco" only).
std::optional<platform::MessageRequest> ValidaVerInforme(const SeleccionInforme& s);
// The state code of a cheque type; none for "Todos".
std::optional<QString> EstadoDeTipoCheque(TipoCheque tipo);

// crea_tabla_informe and llena_tabla_informe (the fill moves the bar in steps of n/30 rows, half
// to even; the rows without cheque go for "Por Banco" with "Todos los bancos").
void crea_tabla_informe(platform::Connection& cn);
void llena_tabla_informe(const SeleccionInforme& s, const common::Avance& avance, platform::Connection& cn);

// filtra_tabla_informe: the selection (skipped while an "all" box is ticked), then the totals, the
// state descriptions and the marks, and the removal of the `cup` rows; the bar 25 further, as the
// counting's five steps of 5 take it (20 after the totals, 5 at the end). A holder name that no
// cheque carries keeps no row.
void filtra_tabla_informe(const SeleccionInforme& s, const common::Avance& avance, platform::Connection& cn);

// A "Ver" after its entry check: creation, 0, fill, selection and totals (60 for "Por Curso").
// The grid's listing and its 100 are the window's.
void BuscaInforme(const SeleccionInforme& s, const common::Avance& avance, platform::Connection& cn);

// llena_grilla's rows: "Rut. Apo." … "Telefono" in the table's order.
platform::RecordSet LeeGrillaInforme(platform::Connection& cn);
// "La busqueda no arrojo resultados".
platform::MessageRequest InformeSinResultados();

}  // namespace kalmeo::finance
