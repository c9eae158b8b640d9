#include "menu/comandos_menus.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "menu/menu_tree.h"

#include <cmath>

namespace kalmeo::menu {

using platform::Icon;
using platform::MessageRequest;

namespace {

const QString kTituloPassword = QStringLiteral("Password");

Decision abrir(const QString& item, const QString& ventana, bool menusOff)
{
    Decision d;
    d.tipo = Decision::Tipo::Abrir;
    d.ventana = ventana;
    d.menusOff = menusOff;
    if (const MenuItem* entry = findMenuItem(item)) {
        d.modoGlobal = entry->modeGlobal;
        d.modoValor = entry->modeValue;
    }
    return d;
}

Decision abrir(const QString& item)
{
    const MenuItem* entry = findMenuItem(item);
    return abrir(item, entry ? entry->window : QString(), entry && entry->menusOff);
}

Decision mensaje(const QString& texto, Icon icono = Icon::None, const QString& titulo = {})
{
    Decision d;
    d.tipo = Decision::Tipo::Mensaje;
    d.mensaje.text = texto;
    d.mensaje.title = titulo;
    d.mensaje.icon = icono;
    return d;
}

Decision sinPrivilegios() { return mensaje(QString::fromUtf8(kSinPrivilegios), Icon::Information); }

// Access codes are typed into a masked box and never shown or logged; Cancel is an empty entry.
QString pideCodigo(FuenteComandos& fuente, const QString& prompt, const QString& titulo)
{
    platform::InputRequest pedido;
    pedido.prompt = prompt;
    pedido.title = titulo;
    pedido.masked = true;
    return fuente.pideCodigo(pedido).value_or(QString());
}

Decision conCodigo(const QString& item, const QString& guardado, FuenteComandos& fuente)
{
    const QString tecleado = pideCodigo(fuente, QString::fromUtf8(kPromptPassword), kTituloPassword);
    if (!common::codigoAccesoCoincide(tecleado, guardado))
        return mensaje(QString::fromUtf8(kPasswordIncorrecta), Icon::Critical);
    return abrir(item);
}

Decision porCampus(const QString& item, FuenteComandos& fuente)
{
    const CampusDispatch* dispatch = findCampusDispatch(item);
    const DispatchChoice choice = chooseCampusWindow(item, fuente.codigoCampus(dispatch->read));
    if (choice.window.isEmpty())
        return mensaje(choice.message, Icon::Information);
    return abrir(item, choice.window, dispatch->menusOff || (findMenuItem(item) && findMenuItem(item)->menusOff));
}

std::optional<Decision> rechazoEvaluacion(FuenteComandos& fuente)
{
    return rechazoPorLista(kListaSinAccesoEvaluacion, fuente);
}

Decision tablasDeCodigos(FuenteComandos& fuente)
{
    static const std::pair<const char*, const char*> tablas[] = {
        {"codigos_ensenanza", "- TIPOS DE ENSEÑANZA"},
        {"tipo_apo", "- TIPOS DE APODERADO"},
        {"jornadas", "- JORNADAS "},
        {"vac_x_nivel", "- VACANTES"},
        {"convenios", "- CONVENIOS"},
        {"codigos__geograficos", "- COMUNAS"},
        {"parentezco", "- PARENTESCO"},
        {"nivel_educa", "- NIVELES EDUCACIONALES"},
    };
    QString vacias;
    for (const auto& [tabla, etiqueta] : tablas)
        if (fuente.tablaVacia(QString::fromLatin1(tabla)))
            vacias += QString::fromUtf8(etiqueta) + QLatin1Char('\r');
    Decision d = vacias.isEmpty()
                     ? abrir(QStringLiteral("proc_1"))
                     : mensaje(QStringLiteral("No es posible continuar, las siguientes tablas\rse encuentran vacías : \r\r") +
                               vacias + QStringLiteral("\r\rSírvase a ingresar la información correspondiente."));
    d.busquedaActiva = true;
    return d;
}

Decision registroInicialFaltante(const QString& anno)
{
    return mensaje(QStringLiteral("No se encontró el parámetro CodRegistroINI del año %1 en la configuración").arg(anno),
                   Icon::Information);
}

Decision evaluarCurso(FuenteComandos& fuente)
{
    if (auto rechazo = rechazoEvaluacion(fuente))
        return *rechazo;
    const QString rut = fuente.datoUsuario(QStringLiteral("rut_usu"));
    const QString cargo = fuente.datoUsuario(QStringLiteral("cargo_usu"));
    if (rut.size() < 10)
        return mensaje(QStringLiteral("Usuario NO tiene ingresado el RUT"), Icon::Information);
    if (cargo == QLatin1String("DOCENTE") || cargo.right(5) == QLatin1String("#ADM#"))
        return abrir(QStringLiteral("mnu_evaluar_curso"));
    return Decision{};
}

Decision propio()
{
    Decision d;
    d.tipo = Decision::Tipo::Propio;
    return d;
}

}  // namespace

// --- What the commands read ---------------------------------------------------------------------

QString FuenteBaseDatos::datoUsuario(const QString& columna)
{
    return common::TraeDato(QStringLiteral("usuarios"), columna, QStringLiteral("aut_nombre_usuario = ?"),
                            {common::loginState().UsuarioActual}, common::mainConnection());
}

std::optional<QString> FuenteBaseDatos::valorCfg(const QString& param, const QString& agno)
{
    const QString sql = agno.isEmpty() ? QStringLiteral("SELECT valor FROM cfg WHERE param = ? LIMIT 1")
                                       : QStringLiteral("SELECT valor FROM cfg WHERE param = ? AND agno = ? LIMIT 1");
    platform::Params valores{param};
    if (!agno.isEmpty())
        valores << agno;
    const platform::RecordSet rs = common::mainConnection().query(sql, valores);
    if (rs.isEmpty() || rs.at(0, 0).isNull())
        return std::nullopt;
    return rs.at(0, 0).toString();
}

QString FuenteBaseDatos::codigoCampus(CampusCodeRead lectura)
{
    if (lectura == CampusCodeRead::Lookup) {
        // A failed read is not a missing row: it reaches the caller, which reports it.
        return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = 'CODVQ'"), {},
                                common::mainConnection());
    }
    // Without a CODVQ row the command takes its default window.
    const platform::RecordSet rs =
        common::mainConnection().query(QStringLiteral("select valor from cfg where param = 'CODVQ'"));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toString();
}

bool FuenteBaseDatos::tablaVacia(const QString& tabla)
{
    return common::TablaVacia(tabla, common::mainConnection());
}

common::AjustesAccesos FuenteBaseDatos::ajustes()
{
    return common::ajustesAccesos();
}

// --- Decisions -----------------------------------------------------------------------------------

bool banderaUsuario(const QString& valor)
{
    // The number at the start of the text, as the stored flags have always been read.
    const QString texto = valor.trimmed();
    qsizetype i = 0;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
        ++i;
    while (i < texto.size() && texto[i].isDigit())
        ++i;
    if (i < texto.size() && texto[i] == QLatin1Char('.')) {
        ++i;
        while (i < texto.size() && texto[i].isDigit())
            ++i;
    }
    bool ok = false;
    const double numero = texto.left(i).toDouble(&ok);
    return ok && std::rint(numero) != 0.0;  // rint rounds a half to the even neighbour
}

bool rutRechazado(const QString& rutUsu, const QString& lista)
{
    return common::rutRechazado(rutUsu, lista);
}

std::optional<Decision> rechazoPorLista(const char* lista, FuenteComandos& fuente)
{
    const QString param = QString::fromLatin1(lista);
    const std::optional<QString> valor = fuente.valorCfg(param);
    if (!valor) {
        if (common::loginState().CargoUsuario == QLatin1String("#ADM#"))
            return mensaje(QStringLiteral("Falta el ajuste %1 en la configuración de este colegio (tabla cfg): "
                                          "mientras falte, nadie entra a esta opción. Agréguelo, vacío si nadie "
                                          "queda fuera.")
                               .arg(param),
                           Icon::Warning);
        return sinPrivilegios();
    }
    if (rutRechazado(fuente.datoUsuario(QStringLiteral("rut_usu")), *valor))
        return sinPrivilegios();
    return std::nullopt;
}

const QStringList& itemsConComando()
{
    static const QStringList items = {
        // Procesos
        "proc_1", "Lista", "interesados", "proc_5", "ordenar", "proc_7", "proc_21", "becados_ex",
        // Administración de Datos
        "enme_resca", "carga_convenios",
        // Informes
        "ingreso", "informes_11", "informes_666", "prom_cuartos", "def_for", "eva_alu_pre", "def_form",
        "mnu_evaluar_curso", "informes_23",
        // Finanzas
        "proc_17", "proc_18", "proc100", "Fnza_9", "Fnza_11", "fnza_emi_ntcr", "fnza_list_bloqueo", "Fnza_14",
    };
    return items;
}

std::optional<Decision> decideComando(const QString& item, FuenteComandos& fuente)
{
    const common::LoginState& login = common::loginState();

    if (item == QLatin1String("proc_1"))
        return tablasDeCodigos(fuente);

    if (item == QLatin1String("Lista") || item == QLatin1String("interesados") || item == QLatin1String("ordenar") ||
        item == QLatin1String("ingreso") || item == QLatin1String("Fnza_14")) {
        const QString columna = item == QLatin1String("ordenar")   ? QStringLiteral("ordenanmiento_alumnos")
                                : item == QLatin1String("ingreso") ? QStringLiteral("MEDIDAS_CAUTELARES")
                                : item == QLatin1String("Fnza_14") ? QStringLiteral("ajustes")
                                                                    : QStringLiteral("CRM");
        return banderaUsuario(fuente.datoUsuario(columna)) ? abrir(item) : sinPrivilegios();
    }

    if (item == QLatin1String("proc_5")) {
        const auto registro = fuente.valorCfg(QStringLiteral("CodRegistroINI"), login.AnnoActual);
        if (!registro)
            return registroInicialFaltante(login.AnnoActual);
        if (*registro == QLatin1String("NO"))
            return mensaje(
                QStringLiteral("No se pueden realizar cambios de curso sin antes tener finalizado el registro inicial"),
                Icon::Information);
        return abrir(item);
    }

    if (item == QLatin1String("proc_21")) {
        const auto registro = fuente.valorCfg(QStringLiteral("CodRegistroINI"), login.AnnoActual);
        if (!registro)
            return registroInicialFaltante(login.AnnoActual);
        if (*registro == QLatin1String("SI"))
            return mensaje(QStringLiteral("Este proceso ya fue creado"), Icon::Information);
        const QString tecleado = pideCodigo(fuente, QStringLiteral("Ingrese Codigo de autorizacion"),
                                            QStringLiteral("Ingrese Código de autorización"));
        if (!common::codigoAccesoCoincide(tecleado, fuente.ajustes().ClaveNumerosMatricula))
            return mensaje(QStringLiteral("Código incorrecto. Consulte con el administrador del Sistema"));
        return abrir(item);
    }

    if (item == QLatin1String("proc_7")) {
        if (auto rechazo = rechazoPorLista(kListaSinAccesoNotas, fuente))
            return *rechazo;
        return porCampus(item, fuente);
    }

    if (item == QLatin1String("enme_resca") || item == QLatin1String("fnza_list_bloqueo")) {
        // A campus without the row (or with a NULL value) admits nobody.
        const QString guardado = fuente.valorCfg(QStringLiteral("password_lista_negra")).value_or(QString());
        return conCodigo(item, guardado, fuente);
    }
    if (item == QLatin1String("carga_convenios"))
        return conCodigo(item, fuente.ajustes().ClaveCargaConvenios, fuente);

    if (item == QLatin1String("def_for") || item == QLatin1String("eva_alu_pre")) {
        if (auto rechazo = rechazoEvaluacion(fuente))
            return rechazo;
        return porCampus(item, fuente);
    }

    if (item == QLatin1String("def_form")) {
        if (auto rechazo = rechazoEvaluacion(fuente))
            return rechazo;
        const QString& rol = login.CargoUsuario;
        if (rol == QLatin1String("#UTP#") || rol == QLatin1String("#ADM#") || rol == QLatin1String("#SBD#"))
            return abrir(item);
        return mensaje(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"), Icon::Critical,
                       QStringLiteral("Acceso Denegado"));
    }

    if (item == QLatin1String("mnu_evaluar_curso"))
        return evaluarCurso(fuente);

    if (findCampusDispatch(item) && itemsConComando().contains(item))
        return porCampus(item, fuente);

    if (item == QLatin1String("becados_ex") || item == QLatin1String("informes_11") ||
        item == QLatin1String("informes_666"))
        return propio();

    if (item == QLatin1String("informes_23"))
        return abrir(item);

    return std::nullopt;
}

}  // namespace kalmeo::menu
