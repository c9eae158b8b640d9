#include "support/soporte.h"

#include "common/anchos.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "data/soporte.h"
#include "platform/retry.h"

namespace kalmeo::support {

namespace {

const std::vector<ColegioSoporte>* soportePruebas = nullptr;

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

// The campus's list, or the campus told as not reached. A campus that answers the connection but
// fails the query (its server went down meanwhile, its tables are not there) is not reached either:
// the search goes on with the next.
void soporteBuscaEn(const QString& servidor, const QString& colegio, const ConsultaTickets& consulta,
                    const std::vector<ColegioSoporte>& colegios, const AvisoSinConexion& aviso, BusquedaTickets& b)
{
    bool hecho = false;
    if (const auto cn = ConectaColegio(servidor, colegios)) {
        try {
            b.listas.push_back(cn->query(consulta.sql, consulta.params));
            hecho = true;
        } catch (const platform::DbError&) {
        }
    }
    if (!hecho) {
        b.sinConexion << colegio;
        if (aviso)
            aviso(colegio);
    }
}

}  // namespace

// --- The campus table ----------------------------------------------------------------------------

std::vector<ColegioSoporte> ColegiosSoporte()
{
    if (soportePruebas)
        return *soportePruebas;
    std::vector<ColegioSoporte> colegios;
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

void setColegiosSoporteParaPruebas(const std::vector<ColegioSoporte>* colegios) { soportePruebas = colegios; }

int TiempoConexionSoporte()
{
    bool ok = false;
    const int segundos =
        common::LeeIni(kSoporteIni, QStringLiteral("Soporte"), QStringLiteral("TiempoConexion"), QStringLiteral("3"))
            .toInt(&ok);
    return ok && segundos > 0 ? segundos : 3;
}

bool ServidorListado(const std::vector<ColegioSoporte>& colegios, const QString& servidor)
{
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
    if (estado == QString::fromUtf8(kEstadoSinSolucionTitulo))
        return QString::fromUtf8(kEstadoSinSolucion);
    return estado;
}

bool MismoEstado(const QString& a, const QString& b) { return EstadoNormalizado(a) == EstadoNormalizado(b); }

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
    for (const TipoSoporte& t : TiposSoporte()) {
        if (nombre == QLatin1String(t.nombre))
            return t.codigo;
    }
    return std::nullopt;
}

QString NombreTipoSoporte(const QString& solicitud)
{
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
AliasTickets AliasFuncionario() { return {QStringLiteral("tipo_soporte"), QStringLiteral("estado_actual")}; }

void ConsultaTickets::agrega(const QString& condicion, const platform::Params& valores)
{
    sql += condicion;
    params += valores;
}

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
    c.params = {QStringLiteral("%Y-%m-%d")};
    return c;
}

bool BusquedaTickets::vacia() const
{
    for (const platform::RecordSet& rs : listas) {
        if (!rs.isEmpty())
            return false;
    }
    return true;
}

QString MensajeSinConexion(const QString& colegio) { return QStringLiteral("No hubo conección con ") + colegio; }

BusquedaTickets BuscaAqui(const ConsultaTickets& consulta, platform::Connection& cn)
{
    BusquedaTickets b;
    b.listas.push_back(cn.query(consulta.sql, consulta.params));
    return b;
}

BusquedaTickets BuscaEnColegio(const ConsultaTickets& consulta, const QString& colegio, platform::Connection& cn,
                               const AvisoSinConexion& aviso)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param LIKE ? AND descripcion = ? LIMIT 1"),
                 {kSoporteCampusCfg, colegio.trimmed()});
    const QString servidor = rs.isEmpty() ? QString() : rs.at(0, 0).toString();
    BusquedaTickets b;
    soporteBuscaEn(servidor, colegio, consulta, ColegiosSoporte(), aviso, b);
    return b;
}

BusquedaTickets BuscaEnTodos(const ConsultaTickets& consulta, platform::Connection& cn, const AvisoSinConexion& aviso)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT valor, descripcion FROM cfg WHERE param LIKE ?"), {kSoporteCampusCfg});
    const std::vector<ColegioSoporte> colegios = ColegiosSoporte();
    BusquedaTickets b;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        soporteBuscaEn(rs.at(i, 0).toString(), rs.at(i, 1).toString(), consulta, colegios, aviso, b);
    return b;
}

std::shared_ptr<platform::Connection> ConectaColegio(const QString& servidor, const std::vector<ColegioSoporte>& colegios)
{
    const QString base = common::loginState().NombreBD;
    const QString direccion = servidor.trimmed();
    if (!ServidorListado(colegios, direccion) || !common::ServidorValido(direccion) || !common::NombreBaseValido(base))
        return nullptr;
    try {
        const common::ConnectionSettings& ajustes = common::connectionSettings();
        platform::SessionLimits limites = ajustes.limits;
        limites.connectSeconds = TiempoConexionSoporte();
        common::ConnectionPtr cn;
        if (!common::ConectarBDSinAviso(cn, direccion, base, ajustes.mariadb.user, ajustes.mariadb.password, limites))
            return nullptr;
        return cn;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// --- The state change -----------------------------------------------------------------------------

int LargoDetalleSoporte(platform::Connection& cn)
{
    qint64 largo = 0;
    for (const char* tabla : {"spte_respuestas", "spte_respuesta"}) {
        const common::AnchoTexto ancho = common::AnchoColumnaDeSuBase(QString::fromLatin1(tabla), QStringLiteral("detalle"), cn);
        const qint64 cabe = ancho.bytes > 0 ? ancho.bytes : ancho.caracteres;
        if (cabe > 0 && (largo == 0 || cabe < largo))
            largo = cabe;
    }
    return static_cast<int>(std::min<qint64>(largo, 32767));
}

ResultadoCambio CambiaEstadoTicket(const CambioEstado& cambio)
{
    const std::vector<ColegioSoporte> colegios = ColegiosSoporte();
    const auto cn = ConectaColegio(soporteServidorDe(cambio.nombreCorto, colegios).value_or(QString()), colegios);
    if (!cn) {
        ResultadoCambio r;
        r.estado = ResultadoCambio::Estado::SinConexion;
        r.mensaje = MensajeSinConexion(cambio.nombreCorto);
        return r;
    }
    return CambiaEstadoTicket(cambio, *cn);
}

ResultadoCambio CambiaEstadoTicket(const CambioEstado& cambio, platform::Connection& colegio)
{
    using Estado = ResultadoCambio::Estado;
    const QString estado = EstadoNormalizado(cambio.estadoNuevo);
    const QString nombre = QStringLiteral("El ticket %1 de %2").arg(cambio.ticket).arg(cambio.nombreCorto);
    for (const char* tabla : {"spte_respuestas", "spte_respuesta"}) {
        const common::AnchoTexto ancho = common::AnchoColumnaDeSuBase(QString::fromLatin1(tabla), QStringLiteral("detalle"), colegio);
        if (!common::CabeEnColumna(cambio.detalle, ancho))
            return {Estado::DetalleLargo, common::MensajeTextoLargo(QStringLiteral("Detalle"), ancho, cambio.detalle).text, {}};
    }
    return platform::retryTransaction(colegio, [&]() -> ResultadoCambio {
        platform::Transaction tx(colegio);
        const auto ticket = data::BloqueaTicketSoporte(cambio.ticket, cambio.folio, cambio.rutFuncionario, colegio);
        if (!ticket)
            return {Estado::NoExiste, QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}};
        if (!MismoEstado(ticket->estado, cambio.estadoListado))
            return {Estado::CambiadoPorOtro,
                    nombre + QStringLiteral(" cambió de estado a \"%1\" desde que se listó: no se cambió. Búsquelo de nuevo.")
                                 .arg(ticket->estado),
                    {}};
        if (!ticket->asignado)
            return {Estado::NoAsignado,
                    nombre + QStringLiteral(" ya no está asignado a usted: no se cambió. Búsquelo de nuevo."), {}};
        if (data::ActualizaEstadoTicket(cambio.ticket, cambio.folio, estado, cambio.rutFuncionario, colegio) != 1)
            return {Estado::NoExiste, QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}};
        data::InsertaRespuestaTicket(cambio.ticket, cambio.detalle, colegio);
        data::GuardaRespuestaTicket(cambio.ticket, estado, cambio.detalle, QString::fromLatin1(kEstadoCerrado), colegio);
        tx.commit();
        return {Estado::Hecho, QStringLiteral("Cambio de estado fue realizado con exito"), estado};
    });
}

// --- The request ---------------------------------------------------------------------------------

std::optional<SolicitudSoporte> LeeSolicitud(const QString& nombreCorto, const QString& folio, bool* sinConexion)
{
    if (sinConexion)
        *sinConexion = false;
    const std::vector<ColegioSoporte> colegios = ColegiosSoporte();
    const auto cn = ConectaColegio(soporteServidorDe(nombreCorto, colegios).value_or(QString()), colegios);
    if (!cn) {
        if (sinConexion)
            *sinConexion = true;
        return std::nullopt;
    }
    return LeeSolicitud(nombreCorto, folio, *cn);
}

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
    if (s.tipo == s.solicitud)
        s.tipo.clear();
    s.texto = s.tipo.isEmpty() ? s.solicitud : s.solicitud.mid(1);
    s.ticket = rs.at(0, 5).toLongLong();
    s.estado = rs.at(0, 6).toString();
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
