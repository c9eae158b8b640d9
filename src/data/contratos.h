#pragma once
// Education contracts and notice letters: the contract template (`cont_formato_cab`,
// `cont_formato_linea`), the guardian's contract rows (`tmp_contratocab`, `tmp_contrato`,
// `cont_datos`), the staged notice letters (`tmp_aviso`, `tmp_aviso2`) and the per-connection
// monthly totals `temp_convenios`. Every insert, update and delete of these tables is here.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::data {

struct ClausulaContrato {
    int orden = 0;
    QString txt;
};

// One guardian's finished contract for a year.
struct ContratoApoderado {
    QString ciApo;
    QString agno;
    QString cabecera;                  // header text, student block included
    bool conCabecera = true;           // the year has a header template
    QString encargado;
    std::optional<QString> codnumlet;  // nullopt: no course code
    std::vector<ClausulaContrato> clausulas;
};

// Replaces the guardian's contract rows of the year (with `todosLosAnnos`, of every year) by the
// contract given: one delete per table and one insert per table.
void ReemplazaContratoApoderado(const ContratoApoderado& contrato, bool todosLosAnnos, platform::Connection& cn);

struct FilaContDatos {
    QString ciApo;
    QString opcionPago;
    std::optional<QDate> fechaContrato;
    QString valorCuota = QStringLiteral("0");  // exact decimal with "."
    qint64 totalCuotas = 0;
    qint64 numCuotas = 0;
    QString encargado;
};
// The guardian's one data row, every column written (inserted or overwritten in one statement).
void GuardaContDatos(const FilaContDatos& fila, platform::Connection& cn);

// The guardian's monthly totals of the year for the single-contract run: a TEMPORARY table of
// this connection, rebuilt (due date, the month's charged sum in pesos `totalagno` and in UF
// `totalagno_uf`, by month, enrolment fee left out, confirmed enrolments only).
void RehaceTempConvenios(const QString& rutApo, int agno, platform::Connection& cn);
// The promissory note in UF of the campus variant: this connection's TEMPORARY `temp_pagare_UF`,
// made again with one row (the guardian, every enrolment of the year in `alumnos`, the server's
// date, the commune's name and the city given).
void RehaceTempPagareUF(const QString& rutApo, int agno, const QString& ciudad, platform::Connection& cn);

// --- Template ---------------------------------------------------------------------------------------

void GuardaCabeceraContrato(int agno, const QString& txt, platform::Connection& cn);
void GuardaLineaContrato(int agno, int orden, const QString& txt, platform::Connection& cn);
// A new clause after the highest stored number of the year; the number it got, or 0 when `admite`
// refuses that number (nothing stored). A number taken by another workstation meanwhile is retried
// with the next one.
int InsertaLineaNuevaContrato(int agno, const QString& txt, const std::function<bool(int)>& admite,
                              platform::Connection& cn);

// --- Contract folios -----------------------------------------------------------------------------

// The guardian's folio of the contract year: the one he has, or the year's highest plus one, kept
// for good (`fnza_contrato`). Two workstations never give out the same folio: the unique keys
// refuse it and the allocation is retried. Run outside any transaction: the folio is committed at once.
qint64 AsignaFolioContrato(const QString& rutApo, int agnoContrato, platform::Connection& cn);

// The mass contracts' rows for their report: this connection's TEMPORARY `temp_contratos_masivos`,
// made again with the rows given (each a list of the table's columns in order: ci_apo, txt,
// encargado, ci_apo_dos, txt_detalle, cardinal, sostenedor, folio, cuota_incorporacion, matricula,
// linea_1, linea_2, nombre_apoderado, direccion, comuna, celular, alumnos, ens2, Fecha_cont,
// alumno1..4, curso1..4, valor_cuota, valor).
void LlenaContratosMasivos(const std::vector<platform::Params>& filas, platform::Connection& cn);

// --- Notice letters ---------------------------------------------------------------------------------

struct FilaCarta {
    QString tipo;
    int orden = 0;
    QString texto;
};
// The text of a block of a notice template (`aviso_formato`, otros: `avisotros_formato`) by its
// kind ('ENCAB', 'TEXTO', 'PIE'); a template without that block is left as it is. Rows matched.
qint64 ActualizaBloqueAviso(bool otros, const QString& tipo, const QString& texto, platform::Connection& cn);

// Empties the staged letters of `tmp_aviso` of those course codes and year; the letters of other
// courses and years (other workstations' runs) stay. The rows deleted.
qint64 BorraCartasAvisoCursos(const QStringList& codnumlets, const QString& agno, platform::Connection& cn);

// Replaces the guardian's staged letter in `tmp_aviso` (segunda: `tmp_aviso2`).
void ReemplazaCartaAviso(bool segunda, const QString& ciApo, const QString& codnumlet, const QString& agno,
                         const std::vector<FilaCarta>& filas, platform::Connection& cn);

}  // namespace kalmeo::data
