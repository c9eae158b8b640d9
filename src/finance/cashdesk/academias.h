#pragma once
// The sports academies' receipts: "Masivo Academias" (the run that numbers a receipt per paid
// inscription, keeps them in `temp_boletas_academia` and writes the accounting import file, and
// "Agregar al Libro", which books them once the accounting system holds them), "Informe Talleres"
// (the accounting system's workshop receipt lines in a workbook) and "Boletas Talleres Deportivos"
// (a folio proposed and checked against the Tolvena company).
//
// Campus settings (`cfg`, agno ''), each with the program's value as default:
//   AcademiasAgno                season year (2026)
//   AcademiasFechaReglaAnterior  "Hasta" that selects the previous season's matching (2025-04-02)
//   AcademiasExcluidasAnterior   inscriptions that rule leaves out (446,137,142)
//   AcademiasExcluidas           inscriptions the current rule leaves out (959)
//   AcademiasDeudasAnterior      extra complete debt texts of the previous rule, separated by "|"
//   AcademiasDeudas              those of the current rule (site data: none by default)
//   AcademiasFolioMinimo         lowest folio proposed (17975)
//   AcademiasPagado              the paid mark the booking writes (130000)
//   TalleresAgno                 year of the sports-workshop receipt's students (2019)

#include "common/dinero.h"
#include "data/academias.h"
#include "finance/shared/contabilidad.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

struct AjustesAcademias {
    int agno = 2026;
    QDate fechaReglaAnterior{2025, 4, 2};
    QList<int> excluidasAnterior{446, 137, 142};
    QList<int> excluidas{959};
    QStringList deudasAnterior;
    QStringList deudas;
    qint64 folioMinimo = 17975;
    common::Pesos pagado{130000};
    int agnoTalleres = 2019;
};
AjustesAcademias ajustesAcademias(platform::Connection& cn);

// The folio to propose: the floor while the highest is below it (or there is none), else the next.
qint64 FolioPropuestoAcademias(std::optional<qint64> ultimo, qint64 minimo);
// A typed first folio: a whole number of at least 1.
std::optional<qint64> LeeFolioAcademias(const QString& texto);
// "EB 5º " for teaching types 110 and 310, "EM " for others: the abbreviation, a blank, the grade.
QString TextoCursoAcademia(const QString& abreviatura, const QString& codEns, int numGra);
// The four lines (B1 to B4) of a receipt in the accounting import file; `anno` is the run's year.
QStringList LineasBoletaAcademia(const data::BoletaAcademia& b, int anno, const QString& detalleB2);

// --- The run ("Imprimir") ---
struct PreparacionAcademias {
    std::optional<platform::MessageRequest> rechazo;  // nothing to ask: the run stops
    QString base;                                     // the company database of `sector`
    std::optional<qint64> ultimo;                     // its highest receipt folio
    qint64 propuesta = 0;
    QString ruta;                                     // the user's import file
};
// Checks the user's import path and proposes the first folio. Writes nothing.
PreparacionAcademias PreparaAcademias(AlmacenContable& almacen, const AjustesCaja& caja, platform::Connection& cn);
platform::InputRequest PreguntaFolioAcademias(const PreparacionAcademias& p);

struct PedidoAcademias {
    QDate desde, hasta, impresion;
    QString textoFolio;          // as typed in the input box
    bool reemplazoConfirmado = false;
};
// A gateway payment of an academy kept as the guardian's money to return (data/pagos_por_devolver.h,
// origin "ACADEMIA"), and why.
struct PagoAcademiaPorDevolver {
    qint64 filaPago = 0;  // the captured payment line
    int idInscripcion = 0;
    QString rutApo, ciAlu, alumno;
    common::Pesos monto;
    QDate fechaPago, vencimiento;
    QString motivo;
};

struct ResultadoAcademias {
    enum class Estado { Hecha, SinPagos, Rechazada, Confirmar };
    Estado estado = Estado::Rechazada;
    platform::MessageRequest mensaje;     // Confirmar: the question (Yes: run again confirmed)
    std::vector<data::BoletaAcademia> boletas;
    common::Pesos total;
    // Payments for an inscription a receipt holds already (one paid at the desk, or by an earlier
    // line), kept as the guardian's money to return, and their box, shown after the run's.
    std::vector<PagoAcademiaPorDevolver> porDevolver;
    std::optional<platform::MessageRequest> devoluciones;
};
// The selection of the dates' payments, one per unpaid inscription (its earliest payment). A payment
// line receipted or kept to return already is passed over; one for an inscription that a receipt in
// force holds, or that an earlier line of the run receipts, goes to `porDevolver`, named with why;
// one for an inscription marked paid before its receipts were kept is passed over as it always was.
std::vector<data::BoletaAcademia> SeleccionAcademias(const QDate& desde, const QDate& hasta, const QDate& impresion,
                                                     const AjustesAcademias& a, platform::Connection& cn,
                                                     std::vector<PagoAcademiaPorDevolver>* porDevolver = nullptr);
// The box that names the payments kept to return; none without them.
std::optional<platform::MessageRequest> MensajePagosPorDevolver(const std::vector<PagoAcademiaPorDevolver>& pagos);
// Numbers the selection from the typed folio, refuses a series that clashes, claims it, replaces
// the work table and keeps the payments to return in one transaction, then writes the import file
// (the old one kept under a dated name).
ResultadoAcademias CorreAcademias(const PedidoAcademias& pedido, const PreparacionAcademias& p,
                                  AlmacenContable& almacen, const AjustesCaja& caja, platform::Connection& cn);

// The receipts of the campus's last run, every column in table order, by folio (for the grid).
platform::RecordSet LeeBoletasAcademia(platform::Connection& cn);
// The grid's heading of a field: "Rut o Pasaporte(*)" for "Pasaporte", the name alone for a few,
// otherwise the name and "(*)".
QString EncabezadoGrillaAcademias(const QString& campo);

// --- "Agregar al Libro" ---
struct ResultadoLibroAcademias {
    bool agregado = false;
    int boletas = 0;
    platform::MessageRequest mensaje;
};
// The company the booking checks against: TOLVENA's setting for its campus, else the corporate one.
QString BaseLibroAcademias(const QString& campus, const AjustesCaja& caja);
ResultadoLibroAcademias AgregaLibroAcademias(AlmacenContable& almacen, const AjustesCaja& caja,
                                             platform::Connection& cn);

// --- "Informe Talleres" ---
// The campus's company for a report ending on `fin`; nullopt for a campus outside the table.
std::optional<QString> BaseInformeTalleres(const QString& campus, const QDate& fin);
QString NombreCondicionPago(const QString& codigo);
struct GlosaTaller {
    QString alumno;
    QString curso;
};
GlosaTaller DivideGlosaTaller(const QString& glosa);
struct ResultadoInformeTalleres {
    std::optional<platform::MessageRequest> mensaje;  // a refusal, or "no rows"
    QString ruta;                                     // the workbook written
    int filas = 0;
    common::Pesos total;
};
ResultadoInformeTalleres InformeTalleres(const QDate& desde, const QDate& hasta, const QString& ruta,
                                         AlmacenContable& almacen, const AjustesCaja& caja, platform::Connection& cn);

// --- "Boletas Talleres Deportivos" ---
// Both read the campus's company as the academy booking does (BaseLibroAcademias).
// The folio to propose on opening (with the floor) or on "Limpiar" (without it).
std::optional<qint64> FolioTalleres(bool conMinimo, AlmacenContable& almacen, const AjustesCaja& caja,
                                    platform::Connection& cn);
// "Generar Boleta Electronica": the refusal of a folio that is not a whole number or is in use.
std::optional<platform::MessageRequest> RevisaFolioTalleres(const QString& texto, AlmacenContable& almacen,
                                                            const AjustesCaja& caja, platform::Connection& cn);
struct AlumnoTaller {
    QString rut;
    QString nombre;
};
// Students of the workshop year (confirmed, registered) whose name or RUN begins with the text,
// taken literally ("%", "_" and "\" are no wildcards).
std::vector<AlumnoTaller> BuscaAlumnosTalleres(const QString& inicio, bool porRut, int agno, platform::Connection& cn);
QString NombreAlumnoTaller(const QString& rut, platform::Connection& cn);
QString RutAlumnoTaller(const QString& nombre, platform::Connection& cn);

// The window's two file procedures: the file made empty, and one line appended with CR LF. A
// failure raises ErrorFinanzas with the source "CrearArchBCI->" or
// "AgregarRegistroArchivoGeneracion->" before its own.
bool Crear_Archivo_Cobranza(const QString& ruta);
bool AgregarRegistroCobranza(const QString& linea, const QString& ruta);

}  // namespace kalmeo::finance
