/*
 * Lists support tickets from one or several campus databases, changes a ticket's state and reads
 * the request behind it. A search opens a short-lived connection per campus on a thread of its
 * own, and gathers the lists and omissions in the order asked. As it gathers, it records under
 * each listed campus name the server and database that gave the rows; a later state change or
 * request read looks that name up to reach the same database. So a search normally comes first,
 * and a name not yet listed falls back to the workstation's table and the login's database. The
 * remembered locations are shared behind a mutex, while settings and login state are read on the
 * asking thread before any thread starts.
 */
#include "support/soporte.h"

#include "common/anchos.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "data/soporte.h"
#include "platform/retry.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace kalmeo::support {

namespace {

// Not owned: while it is set, ColegiosSoporte copies from it on each call, so the vector it points
// to must outlive its use.
const std::vector<ColegioSoporte>* soportePruebas = nullptr;

// In a LIKE pattern a bare "_" matches any one character; the backslash makes it literal, so
// "IP_3" matches and "IPX3" does not.
const QString kSoporteIni = QStringLiteral("KALMEO.INI");
// `cfg` rows whose key begins with "IP_" (the "_" taken as itself).
const QString kSoporteCampusCfg = QStringLiteral("IP\\_%");

std::optional<QString> soporteServidorDe(const QString& nombreCorto, const std::vector<ColegioSoporte>& colegios)
{
    for (const ColegioSoporte& c : colegios) {
        if (c.nombreCorto == nombreCorto)
            return c.servidor;
    }
    return std::nullopt;
}

// Where each campus's tickets were last listed, by the name its list shows (the short name, or the
// establishment's when the table lacks it): a ticket is changed and its request read where it was
// found, which on a server holding several campuses is a database of its own. Kept per login
// database, whose `cfg` said where the campuses are.
struct SoporteListado {
    QString login, nombre;
    UbicacionColegio donde;
};
// Guards soporteListados. It is held only for the short scan or change of the vector, never while
// a database or the settings file is read.
std::mutex soporteListadosMutex;
std::vector<SoporteListado> soporteListados;

// Keeps one entry per login database and name: a second listing overwrites the location instead of
// adding a row, so UbicacionListada, which takes the first match, gives the latest one.
void soporteRecuerdaListado(const QString& nombre, const UbicacionColegio& donde)
{
    const QString login = common::loginState().NombreBD;
    const std::lock_guard lock(soporteListadosMutex);
    for (SoporteListado& l : soporteListados) {
        if (l.login == login && l.nombre == nombre) {
            l.donde = donde;
            return;
        }
    }
    soporteListados.push_back({login, nombre, donde});
}

// Where and how a campus is reached, read on the asking thread: the threads only connect and ask.
struct SoporteDestino {
    QString base, usuario, clave;  // `base`: the login's database, for a campus that names none
    platform::SessionLimits limites;
    std::vector<ColegioSoporte> colegios;
};

SoporteDestino soporteDestino(std::vector<ColegioSoporte> colegios)
{
    // The settings and the login state are copied into the result here, so the campus threads work
    // on values of their own and never touch the global state. Call it on the asking thread.
    const common::ConnectionSettings& ajustes = common::connectionSettings();
    return {common::loginState().NombreBD, ajustes.mariadb.user, ajustes.mariadb.password, LimitesColegio(),
            std::move(colegios)};
}

// Gives nullptr for a refused address as well as for a failed connection, so callers have a single
// "not reached" case. It runs on the campus threads, and an exception from connecting ends here
// instead of being taken for a failure of the work.
std::shared_ptr<platform::Connection> soporteConecta(const UbicacionColegio& donde, const SoporteDestino& d)
{
    const QString direccion = donde.servidor.trimmed();
    // A campus that names no database, or only blanks, uses the login's. The name is settled
    // before the checks below, so the one validated is the one connected to.
    const QString base = donde.base.trimmed().isEmpty() ? d.base : donde.base.trimmed();
    // The account's password goes out with the connection, so the address must be in the
    // workstation's table before anything is sent. An empty address, as UbicacionListada may give
    // for an unknown campus, also stops here.
    if (!ServidorListado(d.colegios, direccion) || !common::ServidorValido(direccion) || !common::NombreBaseValido(base))
        return nullptr;
    try {
        common::ConnectionPtr cn;
        if (!common::ConectarBDSinAviso(cn, direccion, base, d.usuario, d.clave, d.limites))
            return nullptr;
        return cn;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Work for each campus, each on a thread of its own, all at once; the asking thread waits until
// every one has ended, telling `espera` meanwhile. Each result, or what ended it, in the order given.
template <typename T>
struct SoporteHecho {
    std::optional<T> valor;
    std::exception_ptr falla;
};

// Runs `trabajo(i)` once for each index, concurrently, so what it captures must stand being used
// from several threads. The calls to `espera` stay on the asking thread. With an empty list no
// thread starts, `espera` is never called and the result is empty.
template <typename T, typename Trabajo>
std::vector<SoporteHecho<T>> soporteEnParalelo(const QStringList& colegios, Trabajo trabajo, const EsperaColegios& espera)
{
    const int total = int(colegios.size());
    // Sized in full before any thread starts: each thread stores at its own index, which keeps the
    // caller's order whichever campus ends first, and the vector never reallocates under them.
    std::vector<SoporteHecho<T>> hechos(size_t(colegios.size()));
    std::vector<bool> listo(size_t(colegios.size()), false);
    int listos = 0;
    std::mutex m;
    std::condition_variable fin;
    std::vector<std::thread> hilos;
    // Every thread is joined, however the wait ends.
    struct Espera {
        std::vector<std::thread>& hilos;
        ~Espera()
        {
            for (std::thread& h : hilos)
                h.join();
        }
    } juntos{hilos};
    for (int i = 0; i < total; ++i) {
        // `i` is captured by value because the loop goes on changing it while the threads run; the
        // rest is shared by reference.
        hilos.emplace_back([&, i] {
            SoporteHecho<T> h;
            try {
                h.valor = trabajo(i);
            } catch (...) {
                // An exception that left a thread's function would terminate the process, so it is
                // kept and the asking thread decides whether to throw it again.
                h.falla = std::current_exception();
            }
            // The work itself runs without the lock; only storing its result is serialized.
            // `listo` needs this even though each index is different, as std::vector<bool> packs
            // neighbouring elements into the same memory.
            const std::lock_guard lock(m);
            hechos[size_t(i)] = std::move(h);
            listo[size_t(i)] = true;
            ++listos;
            fin.notify_all();
        });
    }
    // Declared after `juntos`, so on an exception it is released before the threads are joined;
    // otherwise a thread waiting to store its result would never end.
    std::unique_lock lock(m);
    while (listos < total) {
        if (espera) {
            QStringList esperando;
            for (int i = 0; i < total; ++i)
                if (!listo[size_t(i)])
                    esperando << colegios.at(i);
            // The names and the count are copied under the lock, so they agree with each other.
            // With three campuses and only the second done, `espera` gets the first and third
            // names, 1 and 3.
            const int yaListos = listos;
            // `espera` may take its time, for instance to repaint a window. Holding the lock
            // meanwhile would keep finished campuses from storing their results.
            lock.unlock();
            espera(esperando, yaListos, total);
            lock.lock();
        }
        // Wakes at once when the last campus ends, even if that happened while `espera` ran,
        // because the condition is tested before sleeping. Otherwise it returns after 100 ms for
        // another round of `espera`.
        fin.wait_for(lock, std::chrono::milliseconds(100), [&] { return listos == total; });
    }
    return hechos;
}

// The whole seconds since `desde`, as the user counts a wait: a wait of a few tenths past a second is
// still "1 segundo".
qint64 segundosDesde(std::chrono::steady_clock::time_point desde)
{
    // duration_cast drops the fraction: 3.9 seconds give 3, and 0.4 gives 0, which the lower bound
    // turns into 1. steady_clock keeps the count right if the system time is changed during the
    // wait.
    return std::max<qint64>(
        1, std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - desde).count());
}

// What each campus of a search gave.
struct SoporteLista {
    std::optional<platform::RecordSet> lista;
    bool sinRespuesta = false;  // reached, but not in time; without a list and this: not reached
    qint64 segundos = 0;        // how long it was waited for
};

// The campus's list, or why it has none. A campus that answers the connection but fails the query
// (its server went down meanwhile, its tables are not there) is not reached either.
SoporteLista soportePideLista(const UbicacionColegio& donde, const ConsultaTickets& consulta, const SoporteDestino& destino)
{
    const auto desde = std::chrono::steady_clock::now();
    SoporteLista r;
    // The connection lives only in this block, so it is let go before the asking thread reads the
    // list.
    if (const auto cn = soporteConecta(donde, destino)) {
        try {
            r.lista = cn->query(consulta.sql, consulta.params);
        } catch (const platform::DbError& e) {
            // Any other database error leaves the flag false and the list unset, which
            // soporteBuscaEn reports as a campus not reached. An exception of another type goes on
            // to soporteEnParalelo.
            r.sinRespuesta = SinRespuesta(e);
        }
    }
    r.segundos = segundosDesde(desde);
    return r;
}

// The campuses (name and server) asked at once, their lists and their omissions told in their order.
BusquedaTickets soporteBuscaEn(const std::vector<std::pair<QString, UbicacionColegio>>& destinos,
                               const ConsultaTickets& consulta, const AvisoColegio& aviso, const EsperaColegios& espera)
{
    // The campus table is read once for the whole search: the threads check their addresses
    // against it, and the rows are named from the same copy below.
    const SoporteDestino destino = soporteDestino(ColegiosSoporte());
    QStringList nombres;
    for (const auto& d : destinos)
        nombres << d.first;
    const auto hechos = soporteEnParalelo<SoporteLista>(
        nombres, [&](int i) { return soportePideLista(destinos[size_t(i)].second, consulta, destino); }, espera);
    BusquedaTickets b;
    for (size_t i = 0; i < hechos.size(); ++i) {
        const QString& colegio = nombres.at(qsizetype(i));
        // Only an unexpected failure arrives here, as database errors were already turned into an
        // omission. The first one in campus order ends the whole search, although notices for
        // earlier campuses may already have been given.
        if (hechos[i].falla)
            std::rethrow_exception(hechos[i].falla);
        const SoporteLista& l = *hechos[i].valor;
        if (l.lista) {
            // What is remembered is the database really used: an empty one is replaced by the
            // login's, just as soporteConecta did, so the later connection does not depend on that
            // default again.
            UbicacionColegio donde = destinos[i].second;
            if (donde.base.trimmed().isEmpty())
                donde.base = destino.base;
            // Each row is recorded, not only the first, because one database can list more than
            // one establishment name. A list without rows records nothing, and its campus keeps
            // any earlier location.
            for (qsizetype f = 0; f < l.lista->recordCount(); ++f)
                soporteRecuerdaListado(NombreCortoColegio(l.lista->at(f, 0).toString(), destino.colegios), donde);
            b.listas.push_back(*l.lista);
            continue;
        }
        QString mensaje;
        if (l.sinRespuesta) {
            b.sinRespuesta << colegio;
            mensaje = MensajeSinRespuesta(colegio, l.segundos) + QStringLiteral(": la búsqueda siguió sin sus tickets.");
        } else {
            b.sinConexion << colegio;
            mensaje = MensajeSinConexion(colegio);
        }
        if (aviso)
            aviso(colegio, mensaje);
    }
    return b;
}

// Work on the campus of that short name, on a thread of its own, the asking thread waiting:
// `hacer` on the campus's connection, or `omitido` with the message of a campus not reached or not
// answering in time (that message ends with `sinHacer`, what was not done).
template <typename T, typename Hacer, typename Omitido>
T soporteEnColegio(const QString& nombreCorto, const QString& sinHacer, Hacer hacer, Omitido omitido,
                   const EsperaColegios& espera)
{
    const SoporteDestino destino = soporteDestino(ColegiosSoporte());
    // Looked up before the thread starts, since it reads the login state and perhaps the settings
    // file.
    const UbicacionColegio donde = UbicacionListada(nombreCorto);
    auto hecho = soporteEnParalelo<T>(
        {nombreCorto},
        [&](int) -> T {
            // The work may wait more than once (a row held too long is tried again): the user is
            // told the time it waited in all.
            const auto desde = std::chrono::steady_clock::now();
            const auto cn = soporteConecta(donde, destino);
            if (!cn)
                return omitido(false, MensajeSinConexion(nombreCorto));
            try {
                return hacer(*cn);
            } catch (const platform::DbError& e) {
                // Errors other than a timeout are real failures of the work: soporteEnParalelo
                // carries them across, and they are thrown again below on the asking thread.
                if (!SinRespuesta(e))
                    throw;
                return omitido(true, MensajeSinRespuesta(nombreCorto, segundosDesde(desde)) + QStringLiteral(": ") +
                                         sinHacer);
            }
        },
        espera);
    if (hecho.front().falla)
        std::rethrow_exception(hecho.front().falla);
    return *hecho.front().valor;
}

}  // namespace

// --- The campus table ----------------------------------------------------------------------------

std::vector<ColegioSoporte> ColegiosSoporte()
{
    if (soportePruebas)
        return *soportePruebas;
    std::vector<ColegioSoporte> colegios;
    // A missing or empty key ends the table, while a malformed entry is only skipped: with
    // Colegio1 good, Colegio2 holding two parts, Colegio3 good and no Colegio4, the result is the
    // first and the third.
    for (int n = 1;; ++n) {
        const QString valor =
            common::LeeIni(kSoporteIni, QStringLiteral("ColegiosSoporte"), QStringLiteral("Colegio%1").arg(n), {});
        if (valor.isEmpty())
            break;
        const QStringList partes = valor.split(QLatin1Char('|'));
        if (partes.size() != 3)
            continue;
        ColegioSoporte c{partes[0].trimmed(), partes[1].trimmed(), partes[2].trimmed()};
        if (c.establecimiento.isEmpty() || c.nombreCorto.isEmpty() || c.servidor.isEmpty())
            continue;
        colegios.push_back(std::move(c));
    }
    return colegios;
}

void setColegiosSoporteParaPruebas(const std::vector<ColegioSoporte>* colegios)
{
    soportePruebas = colegios;
    // Locations learnt under the previous table would otherwise win over the new one in
    // UbicacionListada.
    OlvidaListadosParaPruebas();
}

int TiempoConexionSoporte()
{
    bool ok = false;
    const int segundos =
        common::LeeIni(kSoporteIni, QStringLiteral("Soporte"), QStringLiteral("TiempoConexion"), QStringLiteral("3"))
            .toInt(&ok);
    // Text that is not a number, zero and negative values all fall back to 3, so the limits built
    // from this are always positive.
    return ok && segundos > 0 ? segundos : 3;
}

bool ServidorListado(const std::vector<ColegioSoporte>& colegios, const QString& servidor)
{
    // Blanks are removed from both sides of the comparison, so " Servidor1 " matches "servidor1".
    // No name is resolved: a host name and its numeric address count as different servers.
    const QString buscado = servidor.trimmed();
    if (buscado.isEmpty())
        return false;
    for (const ColegioSoporte& c : colegios) {
        if (c.servidor.trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// --- States and types ----------------------------------------------------------------------------

QString EstadoNormalizado(const QString& estado)
{
    // The accented constant is read as UTF-8 because its "ó" takes two bytes there; read as
    // Latin-1 it would never match the stored text.
    if (estado == QString::fromUtf8(kEstadoSinSolucionTitulo))
        return QString::fromUtf8(kEstadoSinSolucion);
    return estado;
}

bool MismoEstado(const QString& a, const QString& b) { return EstadoNormalizado(a) == EstadoNormalizado(b); }

QString EstadoComoSeMuestra(const QString& estado)
{
    if (estado == QLatin1String(kEstadoSinSolucion))
        return QString::fromUtf8(kEstadoSinSolucionTitulo);
    return estado;
}

const std::vector<TipoSoporte>& TiposSoporte()
{
    static const std::vector<TipoSoporte> tipos = {
        {"Hardware", QLatin1Char('h')}, {"Software", QLatin1Char('s')}, {"Internet", QLatin1Char('i')},
        {"Kalmeo", QLatin1Char('k')},   {"Email", QLatin1Char('e')},    {"Otros", QLatin1Char('o')},
    };
    return tipos;
}

std::optional<QChar> CodigoTipoSoporte(const QString& nombre)
{
    // The comparison is exact, so "hardware" gives nullopt.
    for (const TipoSoporte& t : TiposSoporte()) {
        if (nombre == QLatin1String(t.nombre))
            return t.codigo;
    }
    return std::nullopt;
}

QString NombreTipoSoporte(const QString& solicitud)
{
    // front() needs at least one character, so an empty text is returned before the loop.
    if (solicitud.isEmpty())
        return solicitud;
    for (const TipoSoporte& t : TiposSoporte()) {
        if (solicitud.front() == t.codigo)
            return QString::fromLatin1(t.nombre);
    }
    return solicitud;
}

QString NombreCortoColegio(const QString& establecimiento, const std::vector<ColegioSoporte>& colegios)
{
    for (const ColegioSoporte& c : colegios) {
        if (c.establecimiento == establecimiento)
            return c.nombreCorto;
    }
    return establecimiento;
}

// --- The ticket list ------------------------------------------------------------------------------

AliasTickets AliasJefe() { return {QStringLiteral("soporte"), QStringLiteral("estado")}; }
// These names only label the result's columns. The searches here read columns by position, so both
// consoles share them.
AliasTickets AliasFuncionario() { return {QStringLiteral("tipo_soporte"), QStringLiteral("estado_actual")}; }

void ConsultaTickets::agrega(const QString& condicion, const platform::Params& valores)
{
    // The placeholders are positional: `valores` must hold one value for each "?" of `condicion`,
    // in the same order, and the text and values must be added together.
    sql += condicion;
    params += valores;
}

// "WHERE 1 = 1" lets each condition be appended with " and " without knowing whether it is the
// first. The campus name must stay the first column, because the searches read it there to
// remember locations. The inner joins leave out a ticket that lacks its request, user, assignment
// or staff row. The aliases become part of the SQL text, so they must be fixed names and not user
// input.
ConsultaTickets TextoConsultaTickets(const AliasTickets& alias)
{
    ConsultaTickets c;
    c.sql = QStringLiteral("SELECT es.nom_est AS colegio, st.numero_ticket AS ticket, "
                           "DATE_FORMAT(ss.fecha, ?) AS fecha, u.nombre_completo_usu AS usuario, "
                           "ss.solicitud AS ") +
            alias.soporte + QStringLiteral(", st.estado_actual AS ") + alias.estado +
            QStringLiteral(", st.folio_solicitud AS folio "
                           "FROM spte_ticket st "
                           "JOIN spte_solicitud ss ON st.folio_solicitud = ss.folio "
                           "JOIN usuarios u ON ss.login_usuario = u.aut_nombre_usuario "
                           "JOIN spte_asignacion sa ON sa.folio_solicitud = st.folio_solicitud "
                           "JOIN spte_personal sp ON sa.rut_personal_soporte = sp.rut_personal "
                           "CROSS JOIN establecimientos es WHERE 1 = 1");
    // Written as the consoles' date box writes its date.
    c.params = {QStringLiteral("%d/%m/%Y")};
    return c;
}

bool BusquedaTickets::vacia() const
{
    // True also when there are no lists at all, so an empty search may mean that the campuses were
    // left out; `sinConexion` and `sinRespuesta` tell the two apart.
    for (const platform::RecordSet& rs : listas) {
        if (!rs.isEmpty())
            return false;
    }
    return true;
}

QString MensajeSinConexion(const QString& colegio) { return QStringLiteral("No hubo conección con ") + colegio; }

QString MensajeSinRespuesta(const QString& colegio, qint64 segundos)
{
    // For "QRA" and 3 it gives "No hubo respuesta de QRA en 3 segundos"; for 1 it ends in "1
    // segundo".
    return QStringLiteral("No hubo respuesta de %1 en %2 %3")
        .arg(colegio)
        .arg(segundos)
        .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
}

// Runs on the caller's thread and connection, with no campus omissions: a database error goes
// straight to the caller.
BusquedaTickets BuscaAqui(const ConsultaTickets& consulta, platform::Connection& cn)
{
    BusquedaTickets b;
    b.listas.push_back(cn.query(consulta.sql, consulta.params));
    // After a login at a campus other than the workstation's own, the main connection stands on that
    // campus's database, not on `NombreBD`: its tickets are changed there.
    const platform::RecordSet& lista = b.listas.back();
    if (!lista.isEmpty()) {
        const QString base = cn.scalar(QStringLiteral("SELECT DATABASE()")).toString();
        const std::vector<ColegioSoporte> colegios = ColegiosSoporte();
        for (qsizetype f = 0; f < lista.recordCount(); ++f) {
            const QString nombre = NombreCortoColegio(lista.at(f, 0).toString(), colegios);
            // A name the table lacks is remembered with an empty server. soporteConecta refuses
            // that, so a later change to such a ticket reports the campus as not reached.
            soporteRecuerdaListado(nombre, {soporteServidorDe(nombre, colegios).value_or(QString()), base});
        }
    }
    return b;
}

BusquedaTickets BuscaEnColegio(const ConsultaTickets& consulta, const QString& colegio, platform::Connection& cn,
                               const AvisoColegio& aviso, const EsperaColegios& espera)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT valor, agno FROM cfg WHERE param LIKE ? AND descripcion = ? LIMIT 1"),
                 {kSoporteCampusCfg, colegio.trimmed()});
    // Without a matching row both fields stay empty, and the empty server makes the search report
    // the campus as not reached through the usual notice.
    UbicacionColegio donde;
    if (!rs.isEmpty())
        donde = {rs.at(0, 0).toString(), rs.at(0, 1).toString()};
    return soporteBuscaEn({{colegio, donde}}, consulta, aviso, espera);
}

BusquedaTickets BuscaEnTodos(const ConsultaTickets& consulta, platform::Connection& cn, const AvisoColegio& aviso,
                             const EsperaColegios& espera)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT valor, descripcion, agno FROM cfg WHERE param LIKE ?"), {kSoporteCampusCfg});
    std::vector<std::pair<QString, UbicacionColegio>> destinos;
    // The query gives server, description and database in that order, hence the indexes 1, 0 and
    // 2. The description is only the name shown in notices; the remembered names come from the
    // rows themselves.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        destinos.emplace_back(rs.at(i, 1).toString(), UbicacionColegio{rs.at(i, 0).toString(), rs.at(i, 2).toString()});
    return soporteBuscaEn(destinos, consulta, aviso, espera);
}

platform::SessionLimits LimitesColegio()
{
    const int espera = TiempoConexionSoporte();
    // Starts from the main connection's limits, so whatever is not overridden below stays the
    // same. With the default wait of 3, connecting, statements and locks get 3 seconds, and reads
    // and writes 8.
    platform::SessionLimits limites = common::connectionSettings().limits;
    limites.connectSeconds = espera;
    limites.statementSeconds = espera;
    limites.lockWaitSeconds = espera;
    // The server ends a statement first and says so; a server that stops answering altogether is
    // given up a little later.
    limites.readSeconds = espera + 5;
    limites.writeSeconds = espera + 5;
    return limites;
}

bool SinRespuesta(const platform::DbError& e)
{
    // A lock wait counts too: the server did answer, but another session held the row to the end
    // of the limit.
    return e.isTimeout() || e.isLockWaitTimeout();
}

std::shared_ptr<platform::Connection> ConectaColegio(const UbicacionColegio& donde, const std::vector<ColegioSoporte>& colegios)
{
    // Connects on the calling thread, which blocks until the connection is made or given up.
    return soporteConecta(donde, soporteDestino(colegios));
}

UbicacionColegio UbicacionListada(const QString& nombre)
{
    {
        const QString login = common::loginState().NombreBD;
        const std::lock_guard lock(soporteListadosMutex);
        for (const SoporteListado& l : soporteListados) {
            if (l.login == login && l.nombre == nombre)
                return l.donde;
        }
    }
    return {soporteServidorDe(nombre, ColegiosSoporte()).value_or(QString()), common::loginState().NombreBD};
}

void OlvidaListadosParaPruebas()
{
    const std::lock_guard lock(soporteListadosMutex);
    soporteListados.clear();
}

// --- The state change -----------------------------------------------------------------------------

int LargoDetalleSoporte(platform::Connection& cn)
{
    // 0 stands for "no limit known yet" and is also the result when neither column gives a width.
    // With widths of 65535 and 500 the result is 500.
    qint64 largo = 0;
    for (const char* tabla : {"spte_respuestas", "spte_respuesta"}) {
        const common::AnchoTexto ancho = common::AnchoColumnaDeSuBase(QString::fromLatin1(tabla), QStringLiteral("detalle"), cn);
        // The byte limit is taken when there is one. A character may need several bytes, so this
        // is only an upper bound for typing; CambiaEstadoTicket checks the actual text against
        // both columns.
        const qint64 cabe = ancho.bytes > 0 ? ancho.bytes : ancho.caracteres;
        if (cabe > 0 && (largo == 0 || cabe < largo))
            largo = cabe;
    }
    return static_cast<int>(std::min<qint64>(largo, 32767));
}

ResultadoCambio CambiaEstadoTicket(const CambioEstado& cambio, const EsperaColegios& espera)
{
    // Opens the connection on a campus thread and hands it to the other overload. The last
    // function only turns an omission into the matching state.
    return soporteEnColegio<ResultadoCambio>(
        cambio.nombreCorto,
        QStringLiteral("el ticket %1 no cambió de estado. Inténtelo de nuevo más tarde.").arg(cambio.ticket),
        [&](platform::Connection& cn) { return CambiaEstadoTicket(cambio, cn); },
        [](bool sinRespuesta, const QString& mensaje) {
            ResultadoCambio r;
            r.estado = sinRespuesta ? ResultadoCambio::Estado::SinRespuesta : ResultadoCambio::Estado::SinConexion;
            r.mensaje = mensaje;
            return r;
        },
        espera);
}

ResultadoCambio CambiaEstadoTicket(const CambioEstado& cambio, platform::Connection& colegio)
{
    using Estado = ResultadoCambio::Estado;
    const QString estado = EstadoNormalizado(cambio.estadoNuevo);
    const QString nombre = QStringLiteral("El ticket %1 de %2").arg(cambio.ticket).arg(cambio.nombreCorto);
    // Both columns are checked before the transaction starts, so a detail that is too long is
    // refused without taking a lock.
    for (const char* tabla : {"spte_respuestas", "spte_respuesta"}) {
        const common::AnchoTexto ancho = common::AnchoColumnaDeSuBase(QString::fromLatin1(tabla), QStringLiteral("detalle"), colegio);
        if (!common::CabeEnColumna(cambio.detalle, ancho))
            return {Estado::DetalleLargo, common::MensajeTextoLargo(QStringLiteral("Detalle"), ancho, cambio.detalle).text, {}};
    }
    // The body may run more than once, so it reads the ticket afresh each time and changes nothing
    // outside the transaction.
    return platform::retryTransaction(colegio, [&]() -> ResultadoCambio {
        platform::Transaction tx(colegio);
        const auto ticket = data::BloqueaTicketSoporte(cambio.ticket, cambio.folio, cambio.rutFuncionario, colegio);
        if (!ticket)
            return {Estado::NoExiste, QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}};
        // Compared with either spelling, so a ticket listed as "Atendido Sin Solución" and stored
        // without the accent does not count as changed.
        if (!MismoEstado(ticket->estado, cambio.estadoListado))
            return {Estado::CambiadoPorOtro,
                    nombre + QStringLiteral(" cambió de estado a \"%1\" desde que se listó: no se cambió. Búsquelo de nuevo.")
                                 .arg(ticket->estado),
                    {}};
        // Tested after the state, so a ticket that was both moved and reassigned is reported as
        // changed by someone else.
        if (!ticket->asignado)
            return {Estado::NoAsignado,
                    nombre + QStringLiteral(" ya no está asignado a usted: no se cambió. Búsquelo de nuevo."), {}};
        // Any count other than exactly one returns before the commit, so an update that touched
        // several rows is not kept.
        if (data::ActualizaEstadoTicket(cambio.ticket, cambio.folio, estado, cambio.rutFuncionario, colegio) != 1)
            return {Estado::NoExiste, QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}};
        // The history row and the answer row share the transaction with the update: the new state
        // is committed only together with both.
        data::InsertaRespuestaTicket(cambio.ticket, cambio.detalle, colegio);
        data::GuardaRespuestaTicket(cambio.ticket, estado, cambio.detalle, QString::fromLatin1(kEstadoCerrado), colegio);
        tx.commit();
        return {Estado::Hecho, QStringLiteral("Cambio de estado fue realizado con exito"), estado};
    });
}

// --- The request ---------------------------------------------------------------------------------

LecturaSolicitud LeeSolicitud(const QString& nombreCorto, const QString& folio, const EsperaColegios& espera)
{
    // When the campus answers but has no such folio, both parts come back empty; `omitido` has
    // text only for a campus left out.
    return soporteEnColegio<LecturaSolicitud>(
        nombreCorto, QStringLiteral("no se pudo leer la solicitud."),
        [&](platform::Connection& cn) { return LecturaSolicitud{LeeSolicitud(nombreCorto, folio, cn), {}}; },
        [](bool, const QString& mensaje) { return LecturaSolicitud{std::nullopt, mensaje}; }, espera);
}

// The left joins keep a request whose user or ticket is missing. When several tickets share the
// folio, the one with the lowest number is taken.
std::optional<SolicitudSoporte> LeeSolicitud(const QString& nombreCorto, const QString& folio, platform::Connection& colegio)
{
    const platform::RecordSet rs = colegio.query(
        QStringLiteral("SELECT ss.folio, DATE_FORMAT(ss.fecha, ?), ss.login_usuario, u.nombre_completo_usu, "
                       "ss.solicitud, st.numero_ticket, st.estado_actual "
                       "FROM spte_solicitud ss "
                       "LEFT JOIN usuarios u ON u.aut_nombre_usuario = ss.login_usuario "
                       "LEFT JOIN spte_ticket st ON st.folio_solicitud = ss.folio "
                       "WHERE ss.folio = ? ORDER BY st.numero_ticket LIMIT 1"),
        {QStringLiteral("%Y-%m-%d"), folio});
    if (rs.isEmpty())
        return std::nullopt;
    SolicitudSoporte s;
    s.colegio = nombreCorto;
    s.folio = rs.at(0, 0).toString();
    s.fecha = rs.at(0, 1).toString();
    s.usuario = rs.at(0, 2).toString();
    s.nombreUsuario = rs.at(0, 3).toString();
    s.solicitud = rs.at(0, 4).toString();
    s.tipo = NombreTipoSoporte(s.solicitud);
    // NombreTipoSoporte returns the text itself when it finds no code, so equality means "no
    // type". "hNo enciende" gives the type "Hardware" and the text "No enciende"; "Hola" has no
    // type, as case counts, and keeps its whole text.
    if (s.tipo == s.solicitud)
        s.tipo.clear();
    s.texto = s.tipo.isEmpty() ? s.solicitud : s.solicitud.mid(1);
    s.ticket = rs.at(0, 5).toLongLong();
    s.estado = rs.at(0, 6).toString();
    // The NULL is tested and not `s.ticket`, because a missing ticket reads as 0 there. Without a
    // ticket there is no history to ask for.
    if (!rs.at(0, 5).isNull()) {
        const platform::RecordSet h = colegio.query(
            QStringLiteral("SELECT DATE_FORMAT(fecha_respuesta, ?), TIME_FORMAT(hora_respuesta, ?), "
                           "detalle FROM spte_respuestas WHERE ticket = ? ORDER BY fecha_respuesta, hora_respuesta"),
            {QStringLiteral("%Y-%m-%d"), QStringLiteral("%H:%i:%s"), s.ticket});
        for (qsizetype i = 0; i < h.recordCount(); ++i)
            s.respuestas.push_back({h.at(i, 0).toString(), h.at(i, 1).toString(), h.at(i, 2).toString()});
    }
    return s;
}

}  // namespace kalmeo::support
