#pragma once
// The change of a student's guardian for a school year (`Form_cambio_apo_prox`): the rules of the
// guardian form (RUT entry, key filters, Enter order, the surname check, the save's checks) and
// the save, `GuardaCambioApoderado`.
//
// The save is one transaction: the guardian's record, the guardianship of the year, the old
// guardian's cheques of the year, the move of the student's fee plan (finance/ledger/
// traspasa_mensualidades.h) with both guardians' rebuilds, the annulment of the old guardian's bills
// of the year, the change log and the student's two audit rows. Both guardians' plans are locked
// first (a change that crossed this one runs it again), then the guardianship row, which must still
// name the guardian the window showed; otherwise nothing is written.

#include "finance/ledger/traspasa_mensualidades.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/apoderado.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// --- The new guardian's RUT ----------------------------------------------------------------------

// Enter in the RUT digits box.
struct EnterRutDigitos {
    enum class Accion { Nada, Completa, Advierte };
    Accion accion = Accion::Nada;
    QString texto;  // Completa: the digits with at least eight, leading zeros added
};
EnterRutDigitos EnterEnRutDigitos(const QString& texto);
// Leaving the digits box: digits only get their leading zeros; any other text stays as typed.
QString CompletaRutDigitos(const QString& texto);

// The look-up when the check-digit box is left.
struct RevisionRut {
    enum class Estado { VuelveADigitos, NoValido, Valido };
    Estado estado = Estado::VuelveADigitos;
    QString rut;  // Valido: the stored form, "00123456-K"
};
// Digits only (a blank inside is refused: the check digit counts it as 0), a check digit that
// matches, "k" taken as "K".
RevisionRut RevisaRutApoderado(const QString& digitos, const QString& digito);
// A stored or typed RUT as two RUTs are compared: trimmed, "k" as "K".
QString RutComparable(const QString& rut);

inline const QString kRutNoValido = QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!");

// --- The guardian form ----------------------------------------------------------------------------

// In the order Enter walks them; "Región" and "Tipo de Apoderado" are outside that order.
enum class CampoCambioApoderado {
    Nombres, ApellidoPaterno, ApellidoMaterno, Direccion, Comuna, Fono, Celular, NivelEducacional,
    Parentesco, Ocupacion, Empresa, FonoEmpresa, Convenio, TipoApoderado, Region
};
// The control name of each field.
QString ControlCampo(CampoCambioApoderado campo);

enum class TeclasCampo { Mayusculas, Digitos, Ninguna };
TeclasCampo TeclasDe(CampoCambioApoderado campo);

// What Enter does in a field holding `texto`: the fields it enables and the one that takes the
// focus (none: the focus stays).
struct PasoEnter {
    std::vector<CampoCambioApoderado> habilita;
    std::optional<CampoCambioApoderado> foco;
};
PasoEnter EnterEnCampo(CampoCambioApoderado campo, const QString& texto);

extern const QStringList kNivelesEducacionales;
extern const QStringList kParentescos;

// What the guardian form holds.
struct FormularioCambio {
    QString digitos, digito;
    QString nombres, apellidoPaterno, apellidoMaterno, direccion, comuna, region, fono, celular;
    QString nivelEducacional, parentesco, ocupacion, empresa, fonoEmpresa, convenio, tipoApoderado;
};

// The surname question for "Madre" and "Padre" when the typed paternal surname differs from the
// student's (trimmed, any case); none otherwise. `alGuardar` ends it "¿Desea continuar?" (the
// save), else "¿Desea Corregir?" (choosing the relationship).
std::optional<platform::MessageRequest> PreguntaApellidos(const QString& parentesco, const QString& apellidoPaterno,
                                                          const QString& apellidoAlumno, bool alGuardar);
// The student's surname the relationship is compared with: maternal for "Madre", paternal for
// "Padre"; empty for any other relationship or an unknown student.
QString ApellidoAlumnoPara(const QString& ciAlu, const QString& parentesco, platform::Connection& cn);

// The save's checks in their three stages: before the confirmation, every field of at least two
// characters ("Faltan campos por completar"); after it, RUT, names and paternal surname; after the
// surname question, the rest in order.
std::optional<FallaValidacion> FaltanCamposCambio(const FormularioCambio& f);
std::optional<FallaValidacion> ValidaCamposCambio(const FormularioCambio& f);
std::optional<FallaValidacion> ValidaRestoCambio(const FormularioCambio& f);

// --- The save -------------------------------------------------------------------------------------

struct CambioApoderado {
    QString ciAlu, nombreAlumno;
    int agno = 0;
    QString rutAnterior, nombreAnterior;  // the guardian "Cambiar Apoderado" found
    FormularioCambio formulario;
};
// The new guardian's RUT: digits, "-", check digit in upper case.
QString RutApoNuevo(const FormularioCambio& f);
QString NombreApoNuevo(const FormularioCambio& f);
platform::MessageRequest PreguntaCambio(const CambioApoderado& c);

struct ResultadoCambio {
    bool hecho = false;
    finance::Traspaso traspaso;
    std::vector<platform::MessageRequest> mensajes;  // to show after the transaction, in order
};
// Runs again whole when it loses to another workstation (platform/retry.h). Database and finance
// errors reach the caller with nothing written.
ResultadoCambio GuardaCambioApoderado(const CambioApoderado& c, platform::Connection& cn);

// --- What the window reads ------------------------------------------------------------------------

// Enrolled students whose "paternal maternal names" begins with the text (a literal prefix), one
// line per student: the name and the RUN, in name order.
struct AlumnoEncontrado {
    QString ciAlu, nombre;
};
std::vector<AlumnoEncontrado> BuscaAlumnosPorNombre(const QString& inicio, platform::Connection& cn);
std::vector<AlumnoEncontrado> BuscaAlumnosPorRun(const QString& inicio, platform::Connection& cn);
QStringList AnnosApoderados(platform::Connection& cn);

// A guardian as the form shows him: code fields by their descriptions.
struct ApoderadoMostrado {
    QString rut;
    FormularioCambio formulario;
};
// The student's guardian of the year (the first row the server gives); none when he has none.
std::optional<ApoderadoMostrado> ApoderadoDelAnno(const QString& ciAlu, int agno, platform::Connection& cn);
// A stored guardian by RUT, his relationship with the student of any year; none when unknown.
std::optional<ApoderadoMostrado> ApoderadoPorRut(const QString& rut, const QString& ciAlu, platform::Connection& cn);

struct ListasCambio {
    QStringList tipos, convenios, comunas, regiones;
};
ListasCambio LeeListasCambio(platform::Connection& cn);

}  // namespace kalmeo::students
