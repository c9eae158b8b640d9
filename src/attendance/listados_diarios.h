#pragma once
// The daily listings: eight windows of one frame (a chosen day, the day check on the register, a
// grid, a copy to a workbook), each a profile of it, and the listing across campus databases that
// the consolidated and text-message profiles share.

#include "attendance/informes_asistencia.h"
#include "platform/database.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>
#include <optional>

namespace kalmeo::attendance {

enum class RegistroDiario { Asistencia, Atrasos };
enum class ClaseListado { EstadoCursos, Consolidado, Sms, Log };

struct PerfilDiario {
    QString ventana;  // "Form_alumnos_asistencia"
    QString titulo;   // the window's caption
    QString marco;    // Frame1's caption
    QString boton;    // Command1's caption
    RegistroDiario registro = RegistroDiario::Asistencia;
    ClaseListado clase = ClaseListado::EstadoCursos;
    QString menu;     // the menu item that opens it, whose privilege it checks again
};
const QList<PerfilDiario>& PerfilesDiarios();
// nullptr for a name that is none of the eight.
const PerfilDiario* PerfilDiarioDe(const QString& ventana);

// "No se ha registrado asistencia este dia" / "… atrasos …".
QString MensajeSinRegistro(RegistroDiario registro);
inline const QString kDiaNoValido = QStringLiteral("Dia No valido");

enum class EstadoDia { SinRegistro, NoValido, Valido };
// Over the register's active rows of the day's year and month whose teaching type exists: none,
// none present ("·") that day, or some.
EstadoDia VerificaDia(RegistroDiario registro, const DiaInforme& dia, platform::Connection& cn);

// Every course of the day's year with its day counts and validation times.
platform::RecordSet ConsultaEstadoCursos(RegistroDiario registro, const DiaInforme& dia, platform::Connection& cn);
// The audit rows of the day, in the text order of their detail.
platform::RecordSet ConsultaLog(RegistroDiario registro, const DiaInforme& dia, platform::Connection& cn);

// --- Across campuses ----------------------------------------------------------------------------

struct SedeListado {
    QString baseDatos;  // on the central server; [a-z0-9_]+ only
    QString nombre;     // the display name of the messages (and of the text-message rows)
};

// The settings of the listings across campuses, from the owner-only accounts file
// (KALMEO-CUENTAS.INI, section "Consolidado"), never logged:
//   Servidor, Usuario, Clave      the central server and its read-only account (default: the
//                                 campus server and the program's account)
//   Red, SedeRed                  the network's name and the name shown for an establishment
//                                 named with the network's name alone (default "Colegio Vorena",
//                                 "COLEGIO VORENA BRISAL")
//   ConsolidadoAsistencia, ConsolidadoAtrasos, SmsAsistencia, SmsAtrasos
//                                 each list "base:Nombre;base:Nombre…"
struct AjustesConsolidado {
    QString servidor, usuario, clave;
    QString red, sedeRed;
    QList<SedeListado> consolidadoAsistencia, consolidadoAtrasos, smsAsistencia, smsAtrasos;
    const QList<SedeListado>& sedesDe(const PerfilDiario& perfil) const;
};
AjustesConsolidado LeeAjustesConsolidado();
// "voren_01:Vorena;…" read; an entry whose database name is not [a-z0-9_]+ is left out.
QList<SedeListado> LeeListaSedes(const QString& texto);
bool NombreBaseValido(const QString& nombre);

// The stem each campus's message begins with, followed by its display name.
QString StemSinFilas(const PerfilDiario& perfil);
// The headings the grid takes before the first campus is read.
QStringList ColumnasCampus(const PerfilDiario& perfil);

struct ResultadoSede {
    SedeListado sede;
    std::optional<platform::RecordSet> filas;  // nothing when the campus could not be opened or read
    QString falla;                             // then why
};

// Reads each campus of the profile's list in turn through its own connection, which `conecta`
// opens (nullptr: it could not). An empty first campus does not end the listing; one that cannot be
// opened or read is reported and the next one is read.
using ConectaSede = std::function<std::shared_ptr<platform::Connection>(const QString& baseDatos)>;
std::vector<ResultadoSede> ListadoCampus(const PerfilDiario& perfil, const DiaInforme& dia,
                                         const AjustesConsolidado& ajustes, const ConectaSede& conecta);
// The campus query of the profile on one campus database.
platform::RecordSet ConsultaCampus(const PerfilDiario& perfil, const DiaInforme& dia, const SedeListado& sede,
                                   const AjustesConsolidado& ajustes, platform::Connection& cn);

}  // namespace kalmeo::attendance
