#pragma once
// The support tickets of every campus of the network, as the support head's and the support staff's
// consoles list and move them. Every campus keeps its own support tables (`spte_*`) in its own
// database, which its `cfg` "IP_" row names as the login takes it (`agno`; a row without one, the
// login's `NombreBD`), on its server, several campuses maybe on one; the consoles reach a campus through
// a connection of its own, opened for the one click and dropped after it, with the workstation's main
// database account. The main connection and the report data source never move.
//
// A campus server is contacted only when the workstation's `ColegiosSoporte` lists its address:
// a `cfg` "IP_" row (which the searches go by) naming any other server is a campus the console
// cannot reach, as is one whose server does not answer within the short connect wait.
//
// A campus whose server answers but whose support tables another session holds (a campus's backup,
// a table being altered, a long transaction) must not hold the console either: its connection waits
// `TiempoConexion` seconds for each statement, locks included, and the campus is then left out,
// named (the search goes on with the others). The work on other campuses runs on threads of its
// own, one a campus and side by side where their order does not matter to the result (the
// all-campus search keeps its order in the list and in its messages); the asking thread waits for
// them while telling an EsperaColegios what it waits on, which a window uses to stay responsive
// and show it.
//
// Workstation settings (KALMEO.INI in the system folder):
//   [ColegiosSoporte]
//   Colegio1=<nom_est of the campus>|<short name in capitals>|<server address>
//   Colegio2=...                       one key per campus, from 1, up to the first key missing
//   [Soporte]
//   TiempoConexion=3                   seconds to wait for a campus server (default 3)

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kalmeo::support {

// --- The campus table ----------------------------------------------------------------------------

struct ColegioSoporte {
    QString establecimiento;  // `nom_est` of the campus's `establecimientos`
    QString nombreCorto;      // as the ticket list shows it ("QRA")
    QString servidor;         // its database server
};

// The workstation's entries in their order; an entry without its three parts is left out.
std::vector<ColegioSoporte> ColegiosSoporte();
// Tests put the table in place; nullptr: the workstation's file again.
void setColegiosSoporteParaPruebas(const std::vector<ColegioSoporte>* colegios);
// Seconds a console waits for a campus server to answer.
int TiempoConexionSoporte();

// Where a campus's support tables are: its `cfg` "IP_" row's server (`valor`) and database
// (`agno`), as the login takes them; a row without a database names the login's (`NombreBD`).
struct UbicacionColegio {
    QString servidor;
    QString base;
};

// Whether the table lists this address (blanks around it and letter case aside); an empty address is
// never listed.
bool ServidorListado(const std::vector<ColegioSoporte>& colegios, const QString& servidor);

// --- States and types ----------------------------------------------------------------------------

inline constexpr const char* kEstadoAbierto = "Abierto";
inline constexpr const char* kEstadoPendiente = "Pendiente";
inline constexpr const char* kEstadoSinSolucion = "Atendido Sin Solucion";  // as it is stored
inline constexpr const char* kEstadoSinSolucionTitulo = "Atendido Sin Solución";  // the head's caption
inline constexpr const char* kEstadoSolucionado = "Atendido Solucionado";
inline constexpr const char* kEstadoCerrado = "Cerrado";

// The state as it is stored and compared: the accented "Atendido Sin Solución" (which earlier
// releases stored) is the state without the accent; every other text stays as it is.
QString EstadoNormalizado(const QString& estado);
// Whether two state texts are the same state, with either spelling.
bool MismoEstado(const QString& a, const QString& b);
// The state as the consoles' lists show it: one spelling for either, the head's caption.
QString EstadoComoSeMuestra(const QString& estado);

struct TipoSoporte {
    const char* nombre;  // "Hardware"
    QChar codigo;        // 'h'
};
// The six support types in the order the combos list them.
const std::vector<TipoSoporte>& TiposSoporte();
// The code of a type's name (exact); nullopt for a text that names none.
std::optional<QChar> CodigoTipoSoporte(const QString& nombre);
// The type's name when the text's first character is one of the six codes (case counts), else the
// text itself.
QString NombreTipoSoporte(const QString& solicitud);
// The short name of the entry whose establishment name is exactly `establecimiento`, else the text.
QString NombreCortoColegio(const QString& establecimiento, const std::vector<ColegioSoporte>& colegios);

// --- The ticket list ------------------------------------------------------------------------------

// Column names of the seven fields: the head console's and the staff console's.
struct AliasTickets {
    QString soporte;  // "soporte" / "tipo_soporte"
    QString estado;   // "estado" / "estado_actual"
};
AliasTickets AliasJefe();
AliasTickets AliasFuncionario();

// The ticket list query with the console's conditions: `sql` starts as TextoConsultaTickets gives it
// (with its own values first in `params`) and each condition the console appends begins with " and ",
// its values after them.
struct ConsultaTickets {
    QString sql;
    platform::Params params;
    void agrega(const QString& condicion, const platform::Params& valores = {});
};
// campus, ticket, request date (yyyy-mm-dd), requesting user's full name, support text, state and
// request folio, in that order; no ordering.
ConsultaTickets TextoConsultaTickets(const AliasTickets& alias);

// What a search gave: the record set of each campus that answered, in the order of the `cfg` rows
// (the first with rows gives the list its header); the names of the campuses it could not reach or
// whose list failed on the way, and of those that did not answer in time (the search went on
// without them).
struct BusquedaTickets {
    std::vector<platform::RecordSet> listas;
    QStringList sinConexion;
    QStringList sinRespuesta;
    bool vacia() const;
};
// Told of each campus left out, in the order of the `cfg` rows, with the message for the user.
using AvisoColegio = std::function<void(const QString& colegio, const QString& mensaje)>;
// "No hubo conección con " and the campus.
QString MensajeSinConexion(const QString& colegio);
// That the campus did not answer in the time the work waited for it (the workstation's wait, or
// more when the work ran again after a row held too long): "No hubo respuesta de " the campus " en "
// the whole seconds it waited " segundos", which each use ends in its own words.
QString MensajeSinRespuesta(const QString& colegio, qint64 segundos);

// The campuses still asked and not yet answered, how many have answered and of how many. Called on
// the asking thread once as the work starts and then about ten times a second until it ends.
using EsperaColegios = std::function<void(const QStringList& esperando, int listos, int total)>;

// Runs the query once on the connection given (the login's database).
BusquedaTickets BuscaAqui(const ConsultaTickets& consulta, platform::Connection& cn);
// The campus whose `cfg` "IP_" row has this description (blanks around the name removed), read on
// `cn` (the login's database), on a connection of its own.
BusquedaTickets BuscaEnColegio(const ConsultaTickets& consulta, const QString& colegio, platform::Connection& cn,
                               const AvisoColegio& aviso = {}, const EsperaColegios& espera = {});
// Every campus of the `cfg` "IP_" rows of `cn`, in the order read, each on a connection of its own,
// all asked at once.
BusquedaTickets BuscaEnTodos(const ConsultaTickets& consulta, platform::Connection& cn, const AvisoColegio& aviso = {},
                             const EsperaColegios& espera = {});

// A campus's database on its server with the main account, or nullptr when the table does not list
// the server or it does not answer in time. It waits `TiempoConexion` seconds to connect, for each
// statement and for a lock; the client gives up on a silent server a little after the server's own
// limit.
std::shared_ptr<platform::Connection> ConectaColegio(const UbicacionColegio& donde,
                                                     const std::vector<ColegioSoporte>& colegios);
// Where the tickets shown under that campus name (column 1 of the list) were last listed; a campus
// not listed yet: the table's server for that short name and the login's database.
UbicacionColegio UbicacionListada(const QString& nombre);
void OlvidaListadosParaPruebas();
// The waits of such a connection, from the workstation's settings.
platform::SessionLimits LimitesColegio();
// Whether a failure on a campus's connection is its not answering in time: the statement's limit,
// a lock waited for to its end, or the client's wait for a silent server.
bool SinRespuesta(const platform::DbError& e);

// --- The state change -----------------------------------------------------------------------------

// A ticket as the console listed it, and what to make of it.
struct CambioEstado {
    QString nombreCorto;    // column 1: the campus
    qint64 ticket = 0;      // column 2
    QString folio;          // column 7
    QString estadoListado;  // column 6, as listed
    QString estadoNuevo;    // the chosen target's caption
    QString detalle;
    // The staff console's restriction: the ticket must be assigned to this RUT. Empty: the head.
    QString rutFuncionario;
};

struct ResultadoCambio {
    enum class Estado {
        Hecho,
        SinConexion,     // the campus is not in the table, or does not answer
        NoExiste,        // no ticket under that number and folio (or more than one)
        CambiadoPorOtro, // its state is no longer the listed one
        NoAsignado,      // the staff member's ticket no longer
        DetalleLargo,    // the detail does not fit its column
        SinRespuesta,    // the campus did not answer in time: nothing written
    };
    Estado estado = Estado::Hecho;
    QString mensaje;      // for the user: "Cambio de estado fue realizado con exito" when done
    QString estadoNuevo;  // as stored (column 6 takes it)
};

// The longest detail both answer columns take on that campus's database (the console's box holds no
// more).
int LargoDetalleSoporte(platform::Connection& cn);

// One transaction on the ticket's campus: under the ticket's lock its state, its assignment and that
// it still exists under that number and folio are read again; then the ticket, its history row and
// its answer row (inserted on the first change to "Cerrado", updated afterwards). Nothing is written
// when anything is refused. On a thread of its own, the caller waiting as `espera` is told.
ResultadoCambio CambiaEstadoTicket(const CambioEstado& cambio, const EsperaColegios& espera = {});
// The same on a campus connection already open.
ResultadoCambio CambiaEstadoTicket(const CambioEstado& cambio, platform::Connection& colegio);

// --- The request ---------------------------------------------------------------------------------

struct RespuestaSoporte {
    QString fecha;  // yyyy-mm-dd
    QString hora;
    QString detalle;
};

struct SolicitudSoporte {
    QString colegio;      // short name, as given
    QString folio;
    QString fecha;        // yyyy-mm-dd
    QString usuario;      // login name
    QString nombreUsuario;
    QString tipo;         // the type's name; empty when the text starts with no type's code
    QString solicitud;    // as stored
    QString texto;        // the request without its type's code
    qint64 ticket = 0;    // 0 when it has none
    QString estado;       // the ticket's state
    std::vector<RespuestaSoporte> respuestas;  // the ticket's history, oldest first
};

struct LecturaSolicitud {
    std::optional<SolicitudSoporte> solicitud;  // none: no such request, or the campus was left out
    QString omitido;  // the campus could not be reached or did not answer: what to tell; empty otherwise
};
// The request of that folio on its campus (by short name), on a thread of its own, the caller
// waiting as `espera` is told.
LecturaSolicitud LeeSolicitud(const QString& nombreCorto, const QString& folio, const EsperaColegios& espera = {});
std::optional<SolicitudSoporte> LeeSolicitud(const QString& nombreCorto, const QString& folio, platform::Connection& colegio);

}  // namespace kalmeo::support
