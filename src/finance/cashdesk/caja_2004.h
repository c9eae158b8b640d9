#pragma once
// The cash desk of the school year 2004 ("Consulta e Ingresos de Pago año 2004"): the guardian and
// student search on the legacy year database, the guardian's 2004 students, a student's fee plan
// month by month, the payments made, the last folio of each series, and the booking of a physical
// receipt into the legacy book with its mirror receipt.
//
//   const InicioCaja2004 inicio = LeeInicioCaja2004(cn);
//   const auto alumnos = AlumnosCaja2004(rutApo, inicio, cn);
//   const CuotasAlumno2004 plan = TraeCuotasAlumno2004(alumnos[0], cn);
//   ReservaCaja2004 r{...chosen months of plan.meses...};
//   if (auto m = ValidaReserva2004(r)) ... show *m, stop ...
//   ... ask PreguntaReserva2004(r) ...
//   const ResultadoReserva2004 hecho = AgregaAlLibro2004(r, cn);   // one transaction
//
// Every table is the legacy database's (finance/shared/ajustes_finanzas.h, BDLegado2004), except
// hist_cod_colegio and the mirror receipt's fnza_boletas.

#include "common/dinero.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// Read when the window opens; a look-up that finds nothing leaves its code empty.
struct InicioCaja2004 {
    QString convenio;   // the establishment's agreement code: the "Subvencionado" series
    QString colegio;    // the school's campus code (hist_cod_colegio of that agreement)
    QString colegioPK;  // the pre-kinder annex's: a longer code beginning with the school's
};
InicioCaja2004 LeeInicioCaja2004(platform::Connection& cn);

enum class ObjetivoCaja2004 { Apoderado, Alumno };
enum class CriterioCaja2004 { Apellidos, Rut };

// A guardian (noms_apo, ape1_apo, ape2_apo, rut_apo) or a student (nom_alu, ape_pat_alu,
// ape_mat_alu, ci_alu) found.
struct EncontradoCaja2004 {
    QString nombres, apellido1, apellido2, rut;
};
// The entry of the result list: surnames then names, or the RUT.
QString TextoEncontrado2004(const EncontradoCaja2004& e, CriterioCaja2004 criterio);
// Prefix search of the surname or the RUT; what was typed matches only itself.
std::vector<EncontradoCaja2004> BuscaCaja2004(ObjetivoCaja2004 objetivo, CriterioCaja2004 criterio,
                                              const QString& texto, platform::Connection& cn);

// The guardian of a student found: none when the student has no apo_x_alu row; `sinFicha` when the
// row names a guardian without an apoderados row ("Alumno sin apoderado, complete la ficha").
struct ApoderadoAlumno2004 {
    std::optional<EncontradoCaja2004> apoderado;
    bool sinFicha = false;
};
ApoderadoAlumno2004 ApoderadoDeAlumno2004(const QString& ciAlu, platform::Connection& cn);

// A row of the students grid.
struct AlumnoCaja2004 {
    QString curso;       // "3ºB EB", "PKºA"
    QString nombre;      // names, paternal and maternal surname
    QString situacion;   // "Matrícula con reserva", "Matrícula sin reserva", "Retirado el …"
    QString beca;        // "100", "50", "0" (empty for any other pair of flags)
    qint64 mensual = 0;  // the teaching type's monthly school fee
    QString ciAlu;
    QString colegio;     // campus code of the student's receipts
    QString fecRetiro;   // as stored
    QDate retiro;        // invalid when empty or not a date
    bool preKinder = false;
};
// The guardian's students enrolled in 2004 in their current course.
std::vector<AlumnoCaja2004> AlumnosCaja2004(const QString& rutApo, const InicioCaja2004& inicio,
                                            platform::Connection& cn);

// A month row of the fee grid.
struct CuotaMes2004 {
    int numero = 0;        // from 1
    int mes = 0;           // 1 to 12
    qint64 arancel = 0;    // the student's monthly school fee
    qint64 exencion = 0;
    qint64 cuota = 0;      // cuota_alu, or cuota_sis when it is Null
    qint64 cuotaSis = 0;
    qint64 pagado = 0;     // the student's payments of instalments due that month
    QString ciAlu, activo, codBci, fecMov;  // fecMov "----------" for none
    qint64 saldo() const { return cuota - pagado; }
};
struct CuotasAlumno2004 {
    std::vector<CuotaMes2004> meses;  // empty: the student has no instalment row
    qint64 totalArancel = 0, totalExencion = 0, totalCuota = 0, totalPagado = 0;
};
// The plan from the student's first instalment month to the month the withdrawal leaves
// (MesRetiroContable2004; an empty or unreadable date counts as no withdrawal); a month without a
// row of its own repeats the month above.
CuotasAlumno2004 TraeCuotasAlumno2004(const AlumnoCaja2004& alumno, platform::Connection& cn);

// The guardian's and student's payments of instalments due from month `desde` to `hasta`.
qint64 PagadoMeses2004(const QString& rutApo, const QString& ciAlu, int desde, int hasta, platform::Connection& cn);

// The greatest folio of each series (empty when the series has none).
struct UltimosFolios2004 {
    QString subvencionado, particular;
};
UltimosFolios2004 LeeUltimosFolios2004(const QString& convenio, platform::Connection& cn);

// The guardian's instalments in id_cuota order: the consultation months.
struct CuotaAnualidad2004 {
    qint64 idCuota = 0;
    int mes = 0;
};
std::vector<CuotaAnualidad2004> AnualidadApoderado2004(const QString& rutApo, platform::Connection& cn);

// A row of the payments view.
struct PagoEfectuado2004 {
    QString cuotaMes;     // month name of the due date, capitals
    QString fechaPago;
    QString formaPago;    // "Directo Caja", "Cuponera", "P.A.C." or the stored code
    qint64 pagado = 0;
    QString folio;
    QString emision;
    qint64 montoBoleta = 0;
    QString alumno;
};
// The guardian's payments, of one instalment or all (nullopt), of one student or all (empty).
std::vector<PagoEfectuado2004> PagosEfectuados2004(const QString& rutApo, std::optional<qint64> idCuota,
                                                   const QString& ciAlu, platform::Connection& cn);

// --- The booking ------------------------------------------------------------------------------

struct ReservaCaja2004 {
    QString nombreApoderado, rutApo;
    QString nombreAlumno, ciAlu;
    QString colegio;                    // the student row's campus code
    QString convenio;                   // cod_bci of the student's first month
    bool alumnoSeleccionado = false;
    bool becaCompleta = false;          // a 100 % scholarship: no receipt
    std::vector<CuotaMes2004> meses;    // the chosen months, "Desde" to "Hasta"
    QString monto;                      // as typed
    QString folio;                      // as typed
    QDate emision;
};

// A booking of the student selected, on the agreement code of the plan's first month; the months,
// amount, folio and date are the caller's.
ReservaCaja2004 ReservaDeAlumno2004(const QString& nombreApoderado, const QString& rutApo, const AlumnoCaja2004& alumno,
                                    const CuotasAlumno2004& plan);

// Which box the refusal points at.
enum class CampoReserva2004 { Ninguno, Monto, Folio };
struct RechazoReserva2004 {
    platform::MessageRequest mensaje;
    CampoReserva2004 campo = CampoReserva2004::Ninguno;
};
// The checks before the confirmation, in their order: amount, balance of a single month, student
// (not on a full scholarship, no month paid beyond its instalment, with an agreement code and a
// campus), folio. A blank inside the amount or the folio is refused as the amount or folio missing.
std::optional<RechazoReserva2004> ValidaReserva2004(const ReservaCaja2004& r);
// The seven-line Yes/No question; for a range of months its amount is the balances' sum booked.
platform::MessageRequest PreguntaReserva2004(const ReservaCaja2004& r);
// The folio as stored: eight characters, zeros on the left.
QString FolioLegado(const QString& folio);

enum class EstadoReserva2004 {
    Agregada,
    SinAnualidad,   // "Apoderado no tiene creada la anualidad"
    FolioExiste,    // "FOLIO Nº … YA EXISTE NO SE AGREGARÁ "
    PagosCambiaron, // another desk booked on these months since they were shown
};
struct ResultadoReserva2004 {
    EstadoReserva2004 estado = EstadoReserva2004::Agregada;
    QString folio;          // eight characters
    common::Pesos monto;    // the receipt's amount
    platform::MessageRequest mensaje() const;  // the refusal's text; empty for Agregada
};
// Books a receipt that passed ValidaReserva2004 and was confirmed: under the agreement's lock row,
// the folio check, the receipt, its mirror (CrearBoleta2004), one payment per month with its
// instalment's paid amount, and the audit row, in one transaction (run again on a deadlock). A
// refusal writes nothing; a failure raises with nothing written.
ResultadoReserva2004 AgregaAlLibro2004(const ReservaCaja2004& r, platform::Connection& cn);

}  // namespace kalmeo::finance
