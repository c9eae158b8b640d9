#pragma once
// The collection flow's reports: "Reporte General" (one of five templates by the search option),
// "Reporte Reducido" (fnza_reducido, the selection described in its entries) and "Generar reporte",
// the listing of cheques for factoring. The choices are pure, over the window's boxes; the printing
// is the window's, through its report control.

#include "finance/cheques/plantillas_cheques.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::finance {

enum class OpcionFlujo { Alumno, Banco, Curso, Todos, Factoring };

// What the reports read of the window.
struct PedidoInformeFlujo {
    OpcionFlujo opcion = OpcionFlujo::Alumno;
    QDate desde, hasta;
    bool todosAlumnos = false, todosBancos = false, todosCursos = false;
    QString alumno, rutAlumno, titular, rutTitular, banco;
    QString ensenanza, nivel, letra;
    QString nomEst, dirEst;  // the school's (LeeEstablecimientoCheques)
};

// "Na hay datos seleccionados para generar informe".
platform::MessageRequest FlujoSinDatosInforme();

// cmd_GenerarReporte_Click's template and entries (`fecha_inicio`, `fecha_termnino`, `nom_est`,
// `dir_est`, `filtro`, `todos_los`, `agno_consultado`); none for "Por Banco" with both boxes empty.
std::optional<EleccionPlantilla> EligeInformeGeneralFlujo(const PedidoInformeFlujo& p);
// cmd_ReporteReducido_Click's: fnza_reducido with `fecha_inicio`, `fecha_termino`, `filtro`,
// `parametros`, `parametros2` and `agno_consultado`.
EleccionPlantilla EligeInformeReducido(const PedidoInformeFlujo& p);
// cmd_factoring_Click's: fnza_cheques_factoring with `est`, `dir` and `desde` (" NO VINCULADOS "
// before the period when not linked).
EleccionPlantilla EligeInformeFactoring(const PedidoInformeFlujo& p, bool vinculados);

// The listing of cheques for factoring: builds its table (data/rpt_cheques_factoring.h).
void ArmaListadoFactoring(const QDate& desde, const QDate& hasta, bool vinculados, platform::Connection& cn);

}  // namespace kalmeo::finance
