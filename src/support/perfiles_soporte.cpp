/*
 * Builds the two console profiles and turns a console's filters into a ticket query plus the place
 * to run it. A search takes two steps: BuscaNombresFiltros looks up the names chosen in the
 * filters, then ArmaBusqueda, which touches no database, combines the answers with the profile and
 * the filters. Both ask perfilesBuscaFuncionario whether the staff name counts, so lookup and
 * condition stay in step. DecideCambio judges a state change from a fixed table, and the list
 * functions near the end fill the combos from one-column queries.
 */
#include "support/perfiles_soporte.h"

#include "platform/marcas_sql.h"

#include <array>
#include <vector>

namespace kalmeo::support {

namespace {

// The order differs from perfilesOpcionesCambio, so an index taken from one list must not be used
// in the other: index 1 is kEstadoSinSolucion here and kEstadoSolucionado there.
QStringList perfilesOpcionesEstado()
{
    return {QString::fromLatin1(kEstadoAbierto), QString::fromLatin1(kEstadoSinSolucion),
            QString::fromLatin1(kEstadoPendiente), QString::fromLatin1(kEstadoSolucionado),
            QString::fromLatin1(kEstadoCerrado)};
}

// The first caption is decoded as UTF-8 because the head's spelling carries an accent, which
// Latin-1 decoding would garble.
QStringList perfilesOpcionesCambio(const char* sinSolucion)
{
    return {QString::fromUtf8(sinSolucion), QString::fromLatin1(kEstadoSolucionado),
            QString::fromLatin1(kEstadoAbierto), QString::fromLatin1(kEstadoPendiente),
            QString::fromLatin1(kEstadoCerrado)};
}

// The staff's table: from each state, the targets it may take and what another target is told.
struct PerfilesTransicion {
    const char* desde;
    // Empty for a final state: every target is then refused with `mensaje`.
    std::vector<const char*> hacia;
    // Decoded as Latin-1 when shown, so the texts in the table keep to plain ASCII.
    const char* mensaje;
};

const std::array<PerfilesTransicion, 4>& perfilesTransiciones()
{
    // A state is not among its own targets, so Pendiente to Pendiente is refused like any other
    // target outside the row. Abierto has no row at all, which DecideCambio answers with Ignorado.
    static const std::array<PerfilesTransicion, 4> tabla{{
            {kEstadoPendiente,
             {kEstadoSolucionado, kEstadoSinSolucion},
             "Del estado Pendiente solo puede pasar a Atendido Solucionado o Atendido Sin Solucion"},
            {kEstadoSolucionado,
             {kEstadoSinSolucion, kEstadoCerrado},
             "Del estado Atendido Solucionado solo puede pasar a Atendido Sin Solucion o Cerrado"},
            {kEstadoSinSolucion, {kEstadoSolucionado}, "Del estado Atendido Sin Solucion solo puede pasar a Atendido Solucionado"},
            {kEstadoCerrado, {}, "Del estado Cerrado no se puede pasar a ningun otro estado"},
    }};
    return tabla;
}

// The head's staff filter names one member ("Todos los Funcionarios" is no condition).
bool perfilesBuscaFuncionario(const PerfilConsolaSoporte& perfil, const FiltrosConsola& filtros)
{
    // The profile is tested too, so a `funcionario` tick means nothing to a console without that
    // filter.
    return perfil.filtraFuncionario && filtros.funcionario && !filtros.nombreFuncionario.isEmpty() &&
           filtros.nombreFuncionario != QLatin1String(kTodosLosFuncionarios);
}

}  // namespace

const PerfilConsolaSoporte& PerfilJefeSoporte()
{
    // The values go by position, in the order the struct declares its fields. The four booleans
    // are filtraFuncionario, soloAsignados, conTransiciones and muestraSolicitudAntes; two of them
    // swapped would still compile.
    static const PerfilConsolaSoporte perfil{
            ConsolaSoporte::Jefe,
            QStringLiteral("Form_Consulta_Jefe_Soporte"),
            QStringLiteral("Consulta Jefe de Soporte"),
            QStringLiteral("Todo"),
            AliasJefe(),
            true,
            false,
            false,
            true,
            perfilesOpcionesEstado(),
            perfilesOpcionesCambio(kEstadoSinSolucionTitulo),
    };
    return perfil;
}

const PerfilConsolaSoporte& PerfilFuncionarioSoporte()
{
    // Each of the four booleans is the opposite of the head's, and the "Sin Solucion" target uses
    // the stored spelling instead of the title one.
    static const PerfilConsolaSoporte perfil{
            ConsolaSoporte::Funcionario,
            QStringLiteral("Form_Consuta_Funcionario_Soporte"),
            QStringLiteral("Consulta Funcionario de Soporte"),
            QStringLiteral("Filtro"),
            AliasFuncionario(),
            false,
            true,
            true,
            false,
            perfilesOpcionesEstado(),
            perfilesOpcionesCambio(kEstadoSinSolucion),
    };
    return perfil;
}

QStringList EstadosDelFiltro(const QString& opcion)
{
    // Normalizing first lets either spelling of the caption yield the same pair of texts. The
    // result is never empty, which the `in (...)` list of ArmaBusqueda relies on.
    const QString estado = EstadoNormalizado(opcion);
    if (estado == QLatin1String(kEstadoSinSolucion))
        return {estado, QString::fromUtf8(kEstadoSinSolucionTitulo)};
    return {estado};
}

DecisionCambio DecideCambio(const PerfilConsolaSoporte& perfil, const QString& actual, const QString& destino)
{
    // Returns before either state is read, so even a text outside the table may be moved.
    if (!perfil.conTransiciones)
        return {DecisionCambio::Permitido, {}};
    // Both sides are normalized because the table holds only the stored spelling.
    const QString desde = EstadoNormalizado(actual);
    const QString hacia = EstadoNormalizado(destino);
    for (const PerfilesTransicion& t : perfilesTransiciones()) {
        if (desde != QLatin1String(t.desde))
            continue;
        for (const char* permitido : t.hacia)
            if (hacia == QLatin1String(permitido))
                return {DecisionCambio::Permitido, {}};
        // The row of the current state has the last word. From Pendiente to Cerrado, the row is
        // found, Cerrado is neither of its two targets, and the row's message is returned.
        return {DecisionCambio::Rechazado, QString::fromLatin1(t.mensaje)};
    }
    return {DecisionCambio::Ignorado, {}};
}

QStringList NombresTiposSoporte()
{
    QStringList nombres;
    for (const TipoSoporte& tipo : TiposSoporte())
        nombres << QString::fromLatin1(tipo.nombre);
    return nombres;
}

BusquedaConsola ArmaBusqueda(const PerfilConsolaSoporte& perfil, const FiltrosConsola& filtros,
                             const NombresBuscados& nombres, const QString& rutPropio)
{
    // The ticks are not exclusive: each group below adds its conditions to the same query, joined
    // by "and". Each condition is passed with its own values, so a placeholder and its value are
    // added or left out together.
    BusquedaConsola b;
    ConsultaTickets& c = b.consulta;
    c = TextoConsultaTickets(perfil.alias);
    // A name the login's database does not know stands for nobody: the search finds nothing.
    const auto nadie = [&c] { c.agrega(QStringLiteral(" and 1 = 0")); };

    if (perfil.soloAsignados) {
        c.agrega(QStringLiteral(" and sa.rut_personal_soporte = ?"), {rutPropio});
    }
    if (filtros.todo) {
        if (!filtros.tipoSoporte.isEmpty()) {
            // Codes are lower case and compared as such: "H…" is no hardware request. A text that
            // is no type's name admits every request.
            const std::optional<QChar> codigo = CodigoTipoSoporte(filtros.tipoSoporte);
            c.agrega(QStringLiteral(" and ss.solicitud like binary ?"),
                     {codigo ? QString(*codigo) + QLatin1Char('%') : QStringLiteral("%")});
        }
        if (!filtros.usuario.isEmpty()) {
            if (nombres.loginUsuario) {
                c.agrega(QStringLiteral(" and ss.login_usuario = ?"), {*nombres.loginUsuario});
            } else {
                nadie();
            }
        }
        // A half-open day: for 5 March, from 5 March up to but not including 6 March, so a request
        // late that evening still counts.
        if (filtros.porFecha)
            c.agrega(QStringLiteral(" and ss.fecha >= ? and ss.fecha < ?"), {filtros.fecha, filtros.fecha.addDays(1)});
    }
    if (filtros.ticketEspecifico && !filtros.numeroTicket.isEmpty()) {
        // Text that does not convert to a number gives 0, so the search asks for ticket 0 instead
        // of dropping the condition.
        c.agrega(QStringLiteral(" and st.numero_ticket = ?"), {filtros.numeroTicket.toLongLong()});
    }
    if (filtros.ticketEstado && !filtros.estado.isEmpty()) {
        platform::Params estados;
        for (const QString& e : EstadosDelFiltro(filtros.estado))
            estados << e;
        // The marks are counted from the same list that supplies the values: two for "Atendido Sin
        // Solucion", one for any other state.
        c.agrega(QStringLiteral(" and st.estado_actual in (%1)").arg(platform::marcasSql(estados.size())), estados);
    }
    if (perfilesBuscaFuncionario(perfil, filtros)) {
        if (nombres.rutFuncionario) {
            c.agrega(QStringLiteral(" and sa.rut_personal_soporte = ?"), {*nombres.rutFuncionario});
        } else {
            nadie();
        }
    }

    if (filtros.todo) {
        b.colegio = filtros.colegio.trimmed();
        b.lugar = filtros.colegio.isEmpty() ? LugarBusqueda::TodosCampus : LugarBusqueda::Campus;
    } else if (filtros.ticketEspecifico || filtros.ticketEstado || (perfil.filtraFuncionario && filtros.funcionario)) {
        b.lugar = LugarBusqueda::Principal;
    }
    return b;
}

std::optional<QString> RutFuncionarioSoporte(const QString& usuario, platform::Connection& cn)
{
    const QVariant rut = cn.scalar(QStringLiteral("SELECT rut_personal FROM spte_personal WHERE usuario = ? LIMIT 1"),
                                   {usuario});
    // A member whose `rut_personal` is NULL also counts as not found.
    if (rut.isNull())
        return std::nullopt;
    return rut.toString();
}

NombresBuscados BuscaNombresFiltros(const PerfilConsolaSoporte& perfil, const FiltrosConsola& filtros,
                                    platform::Connection& cn)
{
    NombresBuscados n;
    // The same test guards the user condition in ArmaBusqueda. If the two drifted apart, a name
    // never looked up would be taken for an unknown one and the search would find nothing.
    if (filtros.todo && !filtros.usuario.isEmpty()) {
        const QVariant login = cn.scalar(
                QStringLiteral("SELECT aut_nombre_usuario FROM usuarios WHERE nombre_completo_usu = ? LIMIT 1"),
                {filtros.usuario});
        if (!login.isNull())
            n.loginUsuario = login.toString();
    }
    if (perfilesBuscaFuncionario(perfil, filtros)) {
        const QVariant rut = cn.scalar(
                QStringLiteral("SELECT rut_personal FROM spte_personal WHERE nombre_personal = ? LIMIT 1"),
                {filtros.nombreFuncionario});
        if (!rut.isNull())
            n.rutFuncionario = rut.toString();
    }
    return n;
}

namespace {

// Reads the first column only and skips NULLs. Repeated texts are kept, so a list without
// duplicates needs DISTINCT in its query.
QStringList perfilesTextos(const platform::RecordSet& filas)
{
    QStringList textos;
    for (qsizetype i = 0; i < filas.recordCount(); ++i)
        if (!filas.at(i, 0).isNull())
            textos << filas.at(i, 0).toString();
    return textos;
}

}  // namespace

QStringList ListaFuncionariosSoporte(platform::Connection& cn)
{
    QStringList nombres = perfilesTextos(cn.query(QStringLiteral("SELECT nombre_personal FROM spte_personal")));
    // This entry must be the constant perfilesBuscaFuncionario compares with, or choosing it would
    // search for a member of that name.
    if (!nombres.isEmpty())
        nombres.prepend(QString::fromLatin1(kTodosLosFuncionarios));
    return nombres;
}

QStringList ListaUsuariosSolicitud(const PerfilConsolaSoporte& perfil, const QString& usuario,
                                   platform::Connection& cn)
{
    if (!perfil.soloAsignados)
        return perfilesTextos(cn.query(QStringLiteral(
                "SELECT DISTINCT u.nombre_completo_usu FROM spte_solicitud ss"
                " JOIN usuarios u ON ss.login_usuario = u.aut_nombre_usuario")));
    // The join with the assignments repeats a user for each assigned request; DISTINCT folds the
    // repeats. A request whose login has no `usuarios` row adds no name.
    return perfilesTextos(cn.query(QStringLiteral("SELECT DISTINCT u.nombre_completo_usu FROM spte_solicitud ss"
                                                  " JOIN usuarios u ON ss.login_usuario = u.aut_nombre_usuario"
                                                  " JOIN spte_asignacion sa ON sa.folio_solicitud = ss.folio"
                                                  " JOIN spte_personal sp ON sp.rut_personal = sa.rut_personal_soporte"
                                                  " WHERE sp.usuario = ?"),
                                   {usuario}));
}

QStringList ListaColegiosSoporte(platform::Connection& cn)
{
    // The prefix is compared with LEFT because in a LIKE pattern the underscore of "IP_" would
    // match any character.
    return perfilesTextos(
            cn.query(QStringLiteral("SELECT descripcion FROM cfg WHERE LEFT(param, 3) = ?"), {QStringLiteral("IP_")}));
}

bool EsFuncionarioSoporte(const QString& usuario, platform::Connection& cn)
{
    return RutFuncionarioSoporte(usuario, cn).has_value();
}

}  // namespace kalmeo::support
