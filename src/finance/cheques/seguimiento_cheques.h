#pragma once
// What the cheque management and follow-up windows list and export: the cheque grids of their
// selections (column names are the grid's headings), the pickers and searches of the management
// window, the students of the year whose guardians have protested cheques, and the follow-up
// workbook (exporta_planilla_cheques, shared with the factoring window).

#include "common/listas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// ---- Follow-up window ----------------------------------------------------------------------------

// Cheques dated from `desde` to `hasta`, or of the holder in the calendar year `agno`, with their
// follow-up state, factoring company and return reason; a state without its row is not listed.
platform::RecordSet ChequesSeguimientoPorFecha(const QDate& desde, const QDate& hasta, platform::Connection& cn);
platform::RecordSet ChequesSeguimientoPorTitular(const QString& runTitular, const QString& agno, platform::Connection& cn);

// ---- Management window ---------------------------------------------------------------------------

// The code compared with cod_ens for one of the four teaching-type names; empty for any other.
QString CodigoEnsenanzaGestion(const QString& nombre);

enum class ModoGestion { Curso, Apoderado, Alumno };
struct SeleccionGestion {
    ModoGestion modo = ModoGestion::Curso;
    QString agno;
    QString ensenanza;             // Curso: the teaching type's name
    QString nivel;                 // Curso
    std::optional<QString> letra;  // Curso, when "Letra" is ticked
    QString rut;                   // the guardian's (Apoderado) or the student's (Alumno) RUT
};
// The guardians' cheques of the selection with their collection state; no rows when the selection
// names no guardian (never every cheque).
platform::RecordSet ChequesGestion(const SeleccionGestion& seleccion, platform::Connection& cn);

// Course pickers: teaching types enrolled in the year (text des_ens, code cod_ens), its levels, the
// letters of a level.
std::vector<common::ItemCodigo> EnsenanzasGestion(int agno, platform::Connection& cn);
QStringList NivelesGestion(int agno, const QString& codEns, platform::Connection& cn);
QStringList LetrasGestion(int agno, const QString& codEns, const QString& nivel, platform::Connection& cn);

// Searches: students linked to a cheque, guardians with a cheque, by the start of their full name
// or RUT; and the other half of a chosen student line (a guardian's: finance/ledger/plan_apoderado.h).
QStringList BuscaAlumnosConCheque(const QString& texto, bool porRut, platform::Connection& cn);
QStringList BuscaApoderadosConCheque(const QString& texto, bool porRut, platform::Connection& cn);
QString RunAlumnoDeNombre(const QString& nombre, platform::Connection& cn);
QString NombreAlumnoDeRun(const QString& run, platform::Connection& cn);

// ---- Follow-up workbook ----------------------------------------------------------------------------

enum class ExportaPor { Fechas, Vencimiento };
// Writes the workbook at `ruta`: a header row and one row per cheque and student of its links (a
// cheque without students has one row with empty student cells). "Vencimiento" takes the cheques
// whose sixtieth day falls strictly between the two dates, through temp_che (this connection's).
// `avance` is told the rows written and their number. Answers the rows written.
qint64 exporta_planilla_cheques(ExportaPor por, const QDate& inicial, const QDate& final_, const QString& ruta,
                                const std::function<void(qint64, qint64)>& avance, platform::Connection& cn);

}  // namespace kalmeo::finance
