#pragma once
// The reprint of the receipts a receipt query listed, as raw text on the pre-printed receipt form
// of the dot-matrix printer ("LPT1"), and the two texts it prints besides the query's columns: the
// course (CursoBoleta) and the months the receipt pays (BoletaDH).
//
// Only issued receipts print ('aprb' and the legacy '2004'): a missing folio or an annulled receipt
// would print a fiscal document for nothing. Each listed receipt is read again under its lock
// before it goes into the job (still issued under that internal and physical folio, not annulled or
// refunded since); one that no longer qualifies is left out and named in the run's summary. The run
// is one job; its audit rows, one per receipt, are one transaction once the port took the job.
//
//   if (RevisaCodigoReimpresion(tecleado) != CodigoReimpresion::Valido) return;  // silently
//   const CorridaReimpresion r = ReimprimeBoletas(FilasReimpresion..., *common::ConexionBD);
//   // r.sinPuerto: the printer is not set up; r.falla: what failed; r.omitidas: the skipped ones

#include "platform/database.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// --- The access code -------------------------------------------------------------------------

// The reprint code is [Accesos] CodigoReimpresion of the workstation's settings, kept as a hash.
enum class CodigoReimpresion {
    Valido,
    SinConfigurar,  // no code set: the reprint is refused, saying so
    Erroneo         // a wrong code ends the reprint silently
};
CodigoReimpresion RevisaCodigoReimpresion(const QString& tecleado);
// Whether the workstation has a code at all, asked before the code is (no hash computed).
bool CodigoReimpresionConfigurado();

// --- The rows ---------------------------------------------------------------------------------

// The cells of one row of the query grid that the reprint reads, as the grid shows them.
struct FilaReimpresion {
    QString folioFisico;   // "Folio Boleta"
    QString estado;        // "Estado" (the state's description)
    QString colegio;       // "Colegio"
    QString runApo;        // "Apoderado"
    QString runAlu;        // "Alumno"
    QString fechaBlta;     // "Fecha Blta.", printed as shown
    QString monto;         // "Monto Bol."
    QString vencIni;       // "Venc. Inic."
    QString vencFin;       // "Venc. Final"
    QString folioInterno;  // "Folio Interno"
};

// --- Texts of the receipt ----------------------------------------------------------------------

// The course of the student in the school year: grade, "º " and the teaching type's short code
// (only the code and "º " for pre-kinder and kinder); empty without an enrolment that year.
QString CursoBoleta(const QString& runAlu, int agno, platform::Connection& cn);
// The course text of one enrolment row (the rule of CursoBoleta without the read).
QString TextoCursoBoleta(const QString& codEns, const QString& numGra, const QString& codDes);

// The months a receipt pays, from its first to its last due date, with the zero-fee month marks
// (" 1/2", " 2/2") of the student's enrolment of the first date's year.
QString BoletaDH(const QString& runAlu, const QDate& vencIni, const QDate& vencFin, platform::Connection& cn);
// The same from the zero-fee month z (0: no enrolment that year).
QString TextoBoletaDH(int z, const QDate& vencIni, const QDate& vencFin);

// What one reprinted receipt carries.
struct DatosReimpresion {
    QString nombreApoderado, runApo;
    QString nombreAlumno;
    QString meses, curso;
    qint64 monto = 0;
    QString montoEnPalabras;
    int agno = 0;
    qint64 exencion = 0;
    QString fechaBlta;
};
// The bytes of one receipt on the form, in Windows-1252, control characters of the data removed and
// each long field condensed or wrapped within its place; the line end after it included.
QByteArray TextoReimpresion(const DatosReimpresion& d);
// The printer reset and its line end, which close the run.
QByteArray FinReimpresion();

// --- The run ----------------------------------------------------------------------------------

struct CorridaReimpresion {
    int impresas = 0;
    QStringList omitidas;       // "Folio 123: ..." for each listed row left out, and why
    bool sinPuerto = false;     // LPT1 leads nowhere: nothing printed, nothing logged
    std::optional<QString> falla;  // what failed; nothing was logged when the job was not taken
};

// The listed rows, in their order.
CorridaReimpresion ReimprimeBoletas(const std::vector<FilaReimpresion>& filas, platform::Connection& cn);

}  // namespace kalmeo::finance
