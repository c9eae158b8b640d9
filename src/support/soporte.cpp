#include "support/soporte.h"

namespace kalmeo::support {

std::vector<ColegioSoporte> ColegiosSoporte() { return {}; }
void setColegiosSoporteParaPruebas(const std::vector<ColegioSoporte>*) {}
int TiempoConexionSoporte() { return 3; }
bool ServidorListado(const std::vector<ColegioSoporte>&, const QString&) { return false; }

QString EstadoNormalizado(const QString& estado) { return estado; }
bool MismoEstado(const QString& a, const QString& b) { return a == b; }

const std::vector<TipoSoporte>& TiposSoporte()
{
    static const std::vector<TipoSoporte> tipos;
    return tipos;
}
std::optional<QChar> CodigoTipoSoporte(const QString&) { return std::nullopt; }
QString NombreTipoSoporte(const QString& solicitud) { return solicitud; }
QString NombreCortoColegio(const QString& establecimiento, const std::vector<ColegioSoporte>&) { return establecimiento; }

AliasTickets AliasJefe() { return {QStringLiteral("soporte"), QStringLiteral("estado")}; }
AliasTickets AliasFuncionario() { return {QStringLiteral("tipo_soporte"), QStringLiteral("estado_actual")}; }

void ConsultaTickets::agrega(const QString& condicion, const platform::Params& valores)
{
    sql += condicion;
    params += valores;
}
ConsultaTickets TextoConsultaTickets(const AliasTickets&) { return {}; }

bool BusquedaTickets::vacia() const { return true; }
QString MensajeSinConexion(const QString& colegio) { return QStringLiteral("No hubo conección con ") + colegio; }

BusquedaTickets BuscaAqui(const ConsultaTickets&, platform::Connection&) { return {}; }
BusquedaTickets BuscaEnColegio(const ConsultaTickets&, const QString&, platform::Connection&, const AvisoSinConexion&) { return {}; }
BusquedaTickets BuscaEnTodos(const ConsultaTickets&, platform::Connection&, const AvisoSinConexion&) { return {}; }
std::shared_ptr<platform::Connection> ConectaColegio(const QString&, const std::vector<ColegioSoporte>&) { return {}; }

int LargoDetalleSoporte() { return 255; }
ResultadoCambio CambiaEstadoTicket(const CambioEstado&) { return {}; }
ResultadoCambio CambiaEstadoTicket(const CambioEstado&, platform::Connection&) { return {}; }

std::optional<SolicitudSoporte> LeeSolicitud(const QString&, const QString&, bool*) { return std::nullopt; }
std::optional<SolicitudSoporte> LeeSolicitud(const QString&, const QString&, platform::Connection&) { return std::nullopt; }

}  // namespace kalmeo::support
