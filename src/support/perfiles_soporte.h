#pragma once
// The two support consoles are one console with two profiles. The head's ("Consulta Jefe de
// Soporte") sees the tickets of every staff member, can filter by one, and moves a ticket to any
// state; a staff member's ("Consulta Funcionario de Soporte") sees only the tickets assigned to
// the logged-in member and moves them along a fixed table:
//
//     const PerfilConsolaSoporte& p = PerfilFuncionarioSoporte();
//     DecisionCambio d = DecideCambio(p, "Pendiente", "Cerrado");   // refused, d.mensaje says why
//
// "Atendido Sin Solucion" is stored without its accent; rows written with it (the head's option
// shows it) read as the same state in the filters and in the table, so no ticket freezes.

#include "platform/database.h"
#include "support/soporte.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::support {

enum class ConsolaSoporte { Jefe, Funcionario };

struct PerfilConsolaSoporte {
    ConsolaSoporte consola;
    QString ventana;       // the registered name and the window's objectName
    QString titulo;        // caption
    QString marcoFiltros;  // caption of the frame with the combos and "Consultar"
    AliasTickets alias;    // the ticket list's type and state columns
    bool filtraFuncionario;  // "Funcionario de Soporte": the head picks a staff member
    bool soloAsignados;      // every search limited to the logged-in member's tickets
    bool conTransiciones;    // "Cambiar" follows the table of DecideCambio
    bool muestraSolicitudAntes;  // "Consulta" shows the request window before filling it
    QStringList opcionesEstado;  // captions of the five state filters (`Option1`)
    QStringList opcionesCambio;  // captions of the five targets (`opt_cambiar`)
};

const PerfilConsolaSoporte& PerfilJefeSoporte();
const PerfilConsolaSoporte& PerfilFuncionarioSoporte();

// The stored texts a state filter matches: both spellings for "Atendido Sin Solucion".
QStringList EstadosDelFiltro(const QString& opcion);

struct DecisionCambio {
    enum Resultado { Permitido, Rechazado, Ignorado };
    Resultado resultado = Ignorado;
    QString mensaje;  // the refusal's text
};
// Whether the console moves a ticket in state `actual` (as listed) to the target option `destino`.
// The head's console moves any state, the same one included; the staff's follows its table, and
// ignores, saying nothing, a state outside it ("Abierto", a header text).
DecisionCambio DecideCambio(const PerfilConsolaSoporte& perfil, const QString& actual, const QString& destino);

// The six type names, in the order the type combo lists them.
QStringList NombresTiposSoporte();

// What "Consultar" reads from the window.
struct FiltrosConsola {
    bool todo = false;
    bool ticketEspecifico = false;
    bool ticketEstado = false;
    bool funcionario = false;  // the head's "Funcionario de Soporte"
    QString colegio;
    QString tipoSoporte;
    QString usuario;           // a user's full name
    QString nombreFuncionario;
    QDate fecha;
    bool porFecha = false;     // "Todo" keeps the requests of `fecha` only; otherwise of every day
    QString numeroTicket;      // digits only
    QString estado;            // caption of the chosen state filter; empty: none
};

// What the names of the filters stand for on the login's database; nullopt when the window's
// text names no row (the search then finds nothing, rather than everything).
struct NombresBuscados {
    std::optional<QString> loginUsuario;
    std::optional<QString> rutFuncionario;
};

// Where a search runs.
enum class LugarBusqueda {
    Ninguno,     // nothing ticked: no query, the grid stays as it is
    Principal,   // the login's database
    Campus,      // the campus named by `colegio`
    TodosCampus  // every campus of the network
};

struct BusquedaConsola {
    LugarBusqueda lugar = LugarBusqueda::Ninguno;
    QString colegio;  // for LugarBusqueda::Campus, trimmed
    // The ticket list query with the profile's columns and the console's conditions, in the order
    // its search adds them.
    ConsultaTickets consulta;
};

// Where and what the console searches; `rutPropio` limits the staff's console to the member's
// tickets.
BusquedaConsola ArmaBusqueda(const PerfilConsolaSoporte& perfil, const FiltrosConsola& filtros,
                             const NombresBuscados& nombres, const QString& rutPropio);

// Reads of the login's database (each throws DbError when the statement fails).

// The `rut_personal` of the staff member whose `usuario` is the login name; nullopt without one.
std::optional<QString> RutFuncionarioSoporte(const QString& usuario, platform::Connection& cn);
// Looks up on the login's database the names the filters in use carry.
NombresBuscados BuscaNombresFiltros(const PerfilConsolaSoporte& perfil, const FiltrosConsola& filtros,
                                    platform::Connection& cn);
// The staff combo: "Todos los Funcionarios" and every member's name, or nothing without members.
QStringList ListaFuncionariosSoporte(platform::Connection& cn);
inline constexpr const char* kTodosLosFuncionarios = "Todos los Funcionarios";
// The user combo: the full names of the users with a request (the staff's console: a request
// assigned to the member whose login is `usuario`), each once.
QStringList ListaUsuariosSolicitud(const PerfilConsolaSoporte& perfil, const QString& usuario,
                                   platform::Connection& cn);
// The campus combo: the names of the network's campuses in `cfg` ("IP_" rows), the login's too.
QStringList ListaColegiosSoporte(platform::Connection& cn);
// Whether the login name has a `spte_personal` row (who is offered the staff's console).
bool EsFuncionarioSoporte(const QString& usuario, platform::Connection& cn);

}  // namespace kalmeo::support
