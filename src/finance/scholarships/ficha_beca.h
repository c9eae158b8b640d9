#pragma once
// The scholarship application form's procedures: what it shows of a student for an application
// year Y (the course, guardian and state, the grade averages and the fee instalments of the year
// before, Y − 1), the answers the year's score tables offer, and the save: the checks in the form's
// order, the typed numbers read once as whole numbers, the score, and the write (data/becas_fichas.h).
//
//   const EntradaFicha e = ...;                        // the window's boxes as they stand
//   if (auto f = RevisaCalculo(e)) return avisa(*f);   // "Seleccione Alumno", ...
//   const auto n = LeeNumerosFicha(e);                 // "1.200.000" is 1,200,000
//   PuntajesFicha p = PuntuaEntrada(e, *n.numeros, cn);   // ErrorPuntaje names the item
//   ...questions through the dialogs seam, then GuardaFicha(e, *n.numeros, p, cn)

#include "data/becas_fichas.h"
#include "finance/scholarships/puntajes.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The type list's entries and the sub-type lists' (the socio-economic sub-type list's first entry
// is "Funcionario").
inline constexpr const char* kTiposBeca[] = {"Socioeconómica", "Socioeconómica Vulnerable", "Libre Disponibilidad"};
inline constexpr const char* kSubtiposSocio[] = {"Funcionario", "Socioeconomica"};
inline constexpr const char* kSubtiposLibre[] = {"Exelencia Academica", "Deportiva", "Funcionario"};
enum class TipoFicha { Ninguno = -1, Socioeconomica = 0, SocioeconomicaVulnerable = 1, LibreDisponibilidad = 2 };
// The entry a typed or stored text names; Ninguno for any other text (a stored
// "Socioeconómica Vulne" among them).
TipoFicha TipoFichaDeTexto(const QString& texto);

// --- The years and the answers ------------------------------------------------------------------

// The year list: from the calendar year after `hoy` (2005 before 2005) down to 2005.
QList<int> AgnosFicha(QDate hoy);

// The answers a year's answer table offers (jefehogar, vivienda or situacion), in the order the
// database gives them.
QStringList RespuestasDelAgno(TablaPuntaje tabla, int agno, platform::Connection& cn);

// --- The student --------------------------------------------------------------------------------

// An applicant the name list offers, with the RUN behind the entry (namesakes stay apart).
struct AlumnoFicha {
    QString run;
    QString nombre;  // paternal surname, maternal surname and names joined by single blanks
};
// Applicants with an enrolment of any year whose full name begins with `inicio`, by surnames and
// names.
std::vector<AlumnoFicha> AlumnosFichaPorNombre(const QString& inicio, platform::Connection& cn);

// The course, guardian and state of the student in year Y − 1: "ACTIVO" with an active course
// row of that year, else "RETIRADO" with a row withdrawn (`activo_alu` 'NO', `fec_cam`
// 1111-11-11); nullopt with neither (the window keeps what its boxes hold).
struct CursoFicha {
    QString nivel, letra, modalidad, apoderado, estado;
};
std::optional<CursoFicha> CursoAnteriorFicha(const QString& run, int agno, platform::Connection& cn);

// The three grade averages of year Y − 1 (first semester, second semester, general) over the
// student's `promedios` rows, subject 13 left out, each the mean of the rows' whole tenths cut to
// tenths: "5,6" for 5,667, "6,0" for 6, "0,0" without rows.
struct PromediosFicha {
    QString primero, segundo, general;
};
PromediosFicha CargaPromedios(const QString& run, int agno, platform::Connection& cn);

// The stored application of the student for year Y; nullopt without one.
std::optional<data::FichaBeca> LeeFichaBeca(const QString& run, int agno, platform::Connection& cn);

// The campus code the fee instalments of a student are under: the school's (`hist_cod_colegio` of
// the first establishment's RBD), with "NQX" for a course of teaching type "Pre Kinder".
QString ColegioCuotasFicha(const QString& colegio, const QString& modalidad);

// The fee grid: one row per month from February up to the month of `hoy` (none in January), each
// with the first live fee detail of that month of year Y − 1, or empty cells without one.
struct MesFicha {
    int mes = 0;
    QString folio, mesNombre, total, abonado, estado;  // "PENDIENTE", "CANCELADO" or empty
};
struct MensualidadesFicha {
    QString colegio;  // the campus code the details were asked under
    std::vector<MesFicha> meses;
    bool cuotasImpagas = false;  // a month shown is unpaid ("impg")
};
MensualidadesFicha LlenaGrillaDtll(const QString& run, int agno, const QString& modalidad, QDate hoy,
                                   platform::Connection& cn);

// --- The save -----------------------------------------------------------------------------------

// The window's boxes and lists as they stand at "Guardar Ficha". A list without a selected entry
// gives an empty text.
struct EntradaFicha {
    QString run;
    int agno = 0;
    TipoFicha tipo = TipoFicha::Ninguno;
    QString tipoTexto;      // the type list's text
    int subtipoSocio = -1;  // the selected entry of the socio-economic sub-type list; -1 none
    QString subtipoSocioTexto, subtipoLibreTexto;
    QString jefeHogar, situacion, vivienda;
    QString ingresos, integrantes, montoVivienda, gastoEnfermedad, gastoEstudio;  // as typed
    bool enfPadre = false, enfMadre = false, enfHermanos = false, enfAlumno = false;
    QString promedio1, promedio2, promedioGeneral;  // the grid's cells
    bool cuotasImpagas = false;
};

// The control a failed check sends the user to, by its name in the window.
struct FallaFicha {
    QString mensaje;
    QString control;
    bool selecciona = false;  // a text box: the message is shown, then its text selected
};

// The scoring step's checks, in their order: the student, the type, the three answers, then the
// income, members and rent boxes not blank.
std::optional<FallaFicha> RevisaCalculo(const EntradaFicha& e);

// The typed numbers, each read once as a whole number the way amounts are typed ("1.200.000" is
// 1,200,000); an empty illness or siblings' expense is 0.
struct NumerosFicha {
    qint64 ingreso = 0;
    int integrantes = 0;
    qint64 montoVivienda = 0, gastoEnfermedad = 0, gastoEstudio = 0;
};
struct LecturaNumeros {
    std::optional<NumerosFicha> numeros;
    std::optional<FallaFicha> falla;  // text that is no whole number, naming its box; members below 1
};
LecturaNumeros LeeNumerosFicha(const EntradaFicha& e);

// The application's score from year Y's tables (PuntuaFicha). Throws ErrorPuntaje, naming the item
// that cannot be scored, and DbError.
PuntajesFicha PuntuaEntrada(const EntradaFicha& e, const NumerosFicha& n, platform::Connection& cn);

// A score as the score boxes show it: a decimal comma and up to 15 significant digits ("47,3").
QString TextoPuntaje(double valor);

// The storing step's own checks, before its questions: the student and the type, then, for the
// socio-economic types unless the sub-type is "Funcionario", the answers and boxes again.
std::optional<FallaFicha> RevisaGuardado(const EntradaFicha& e);
// Whether the storing step asks about unpaid instalments first: a socio-economic type whose
// sub-type is not "Funcionario", with an unpaid month shown.
bool PreguntaCuotasImpagas(const EntradaFicha& e);
// The questions' texts (title "Becas").
inline constexpr const char* kPreguntaImpagas =
    "El alumno se encuentra con cuotas impagas, Esta seguro de guardar los cambios?";
inline constexpr const char* kPreguntaGuardar = "Esta seguro de guardar los cambios?";
inline constexpr const char* kFichaGuardada = "La postulación a beca ha sido guardada exitosamente";

// The row the save writes.
data::FichaBeca FichaAGuardar(const EntradaFicha& e, const NumerosFicha& n, const PuntajesFicha& p);
// Writes it in one transaction with its log row (data::GuardaFichaBeca).
data::ResultadoGuardaFicha GuardaFicha(const EntradaFicha& e, const NumerosFicha& n, const PuntajesFicha& p,
                                platform::Connection& cn);

}  // namespace kalmeo::finance
