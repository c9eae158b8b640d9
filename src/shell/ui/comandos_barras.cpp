/*
 * Fills the main window with a left panel of buttons and with toolbar icons, and defines what the
 * panel buttons do. instalaBarras is the entry: it builds the widgets, then gives the window one
 * command for each row of botones(). A click only hands a name to main.runCommand; for a panel
 * button the command is ejecutaBoton, which applies the access checks and then lets abreBoton
 * choose the window. The role and the year come from the shared login state at the moment of the
 * click.
 */
#include "shell/ui/comandos_barras.h"

#include "common/ajustes_protegidos.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "menu/modos.h"
#include "platform/ui/dialogs.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmeo::shell {

using common::loginState;
using platform::Icon;

namespace {

const QString kRechazoPanorama = QStringLiteral("Ud. no tiene privilegios para revisar el Panorama Curso");

// The check a button still has to pass after its refusal list and its role.
enum class Regla { Ninguna, JefeCurso, TablasCodigo };

// nombre serves as the widget's object name, the command's name and the key abreBoton looks up, so
// a rename has to reach all of them. It is read as Latin-1 and must stay plain ASCII; tip is read
// as UTF-8 and may carry accents.
struct Boton {
    const char* nombre;
    const char* tip;  // empty: the button has no tip
    const char* lista;  // refusal list of the installation checked first; nullptr when none
    // Roles turned away, compared exactly with CargoUsuario. The login fills an empty CargoUsuario
    // with the last five characters of the stored role, so a role ending in "#PRO#" matches the
    // entry "#PRO#".
    QStringList ignorados;
    Regla regla;
};

// Built at the first call and unchanged until the program ends. The installed commands keep
// pointers to its rows, so it must not become a copy made per call. Row order is the panel's order
// from top to bottom.
const std::vector<Boton>& botones()
{
    const QString pro = QStringLiteral("#PRO#"), enf = QStringLiteral("#ENF#"), pje = QStringLiteral("#PJE#");
    static const std::vector<Boton> tabla = {
        {"btn_acd_panoramacurso", "Panorama Curso", nullptr, {}, Regla::JefeCurso},
        {"btn_acd_verinf", "Consolidado Calificaciones", menu::kListaSinAccesoNotas, {pro, enf}, Regla::Ninguna},
        {"btn_acd_evaluarcur_pb", "", menu::kListaSinAccesoEvaluacion, {pro, enf}, Regla::Ninguna},
        {"btn_acd_consultanotas", "Consultar Notas de Asignaturas", nullptr, {pro, enf, pje}, Regla::Ninguna},
        {"btn_acd_evaluarcur", "Informe de Personalidad por Curso", menu::kListaSinAccesoEvaluacion, {pro, enf}, Regla::Ninguna},
        {"btn_acd_notasasignaturas", "Notas de Asignaturas", menu::kListaSinAccesoNotas, {enf}, Regla::Ninguna},
        {"btn_acd_fichaalu", "Ficha de Alumno", nullptr, {pje, pro}, Regla::Ninguna},
        {"btn_acd_resultados", "Resultados de Pruebas de Postulación", nullptr, {pro, enf, pje}, Regla::Ninguna},
        {"btn_acd_postulacion", "Postular Alumno", nullptr, {pro, enf, pje}, Regla::TablasCodigo},
        {"btn_acd_notastalleres", "Notas de Talleres", nullptr, {enf}, Regla::Ninguna},
    };
    return tabla;
}

// clave becomes the object name of both the action and its button; tip is also the action's text.
struct BotonBarra {
    const char* barra;
    const char* clave;
    const char* tip;
    const char* comando;  // empty: the button runs nothing
    QStyle::StandardPixmap icono;
};

const BotonBarra kBotonesBarra[] = {
    {"Toolbar2", "fin_ses", "Cerrar sesión", "CierraSesion", QStyle::SP_DialogResetButton},
    {"Toolbar2", "bloq", "Bloquear sesión", "BloqueaSesion", QStyle::SP_DialogNoButton},
    {"Toolbar2", "Salir", "Salir de Kalmeo", "TerminaPrograma", QStyle::SP_DialogCloseButton},
    {"Toolbar3", "notas", "Ingresar notas", "proc_7", QStyle::SP_FileDialogDetailedView},
    {"Toolbar3", "EvaluarInforme", "Informe de Personalidad", "mnu_evaluar_curso", QStyle::SP_FileDialogContentsView},
    {"Toolbar3", "VerInforme", "Ver Informes de Personalidad", "VerInformesPersonalidad", QStyle::SP_FileDialogInfoView},
    {"Toolbar4", "inscripcion", "Ingresar Ficha de Postulación", "", QStyle::SP_FileIcon},
    {"Toolbar4", "resultados", "Resultados de Postulaciones", "", QStyle::SP_FileDialogListView},
    {"Toolbar4", "ver_ficha", "Ver e imprimir fichas de alumnos", "", QStyle::SP_DirOpenIcon},
    {"Toolbar5", "Help", "Ayuda - Contenido", "", QStyle::SP_DialogHelpButton},
    {"Toolbar5", "acerca", "Acerca de Kalmeo", "", QStyle::SP_MessageBoxInformation},
};

// What the button opens once its checks have passed.
void abreBoton(Form_main& main, const QString& boton, menu::FuenteComandos& fuente)
{
    WindowRegistry& registro = main.registry();
    // The campus dispatch goes first: the code read from the source selects the window, and when
    // none is selected its message is shown and nothing opens.
    if (const menu::CampusDispatch* despacho = menu::findCampusDispatch(boton)) {
        const QString codigo = fuente.codigoCampus(despacho->read);
        const menu::DispatchChoice eleccion = menu::chooseCampusWindow(boton, codigo);
        if (eleccion.window.isEmpty()) {
            platform::msgBox(eleccion.message, Icon::Information);
            return;
        }
        registro.open(eleccion.window, OpenOptions{std::nullopt, despacho->menusOff});
        return;
    }
    // Windows of the buttons that have no campus dispatch. A name found in neither place would
    // reach open as an empty text, so a new row in botones() needs an entry in one of the two.
    static const QHash<QString, QString> ventanas = {
        {QStringLiteral("btn_acd_panoramacurso"), QStringLiteral("Form_InfoNotas")},
        {QStringLiteral("btn_acd_verinf"), QStringLiteral("Form_Consolidado_Calificaciones")},
        {QStringLiteral("btn_acd_consultanotas"), QStringLiteral("Form_Consulta_Notas")},
        {QStringLiteral("btn_acd_evaluarcur"), QStringLiteral("Form_Informe_Personalidad")},
        {QStringLiteral("btn_acd_fichaalu"), QStringLiteral("Form_Ficha_Alu")},
        {QStringLiteral("btn_acd_resultados"), QStringLiteral("Form_Res_Pos")},
        {QStringLiteral("btn_acd_postulacion"), QStringLiteral("Form_NFicha_PRoceso")},
        {QStringLiteral("btn_acd_notastalleres"), QStringLiteral("Form_Notas_Talleres")},
    };
    OpenOptions opciones;
    if (boton == QLatin1String("btn_acd_panoramacurso"))
        opciones.menusOff = true;
    if (boton == QLatin1String("btn_acd_resultados")) {
        opciones.menusOff = true;
        opciones.mode = QStringLiteral("res_pos");
    }
    registro.open(ventanas.value(boton), opciones);
}

// Runs the checks from list to role to rule, and the first refusal ends the click with its own
// message. With role "#ENF#", btn_acd_verinf tries its list and, if that lets it through, is
// refused by ignorados; btn_acd_fichaalu has neither a list nor that role among its ignorados, so
// it goes straight to abreBoton.
void ejecutaBoton(Form_main& main, const Boton& boton, menu::FuenteComandos& fuente)
{
    const QString cargo = loginState().CargoUsuario;
    if (boton.lista) {
        if (const std::optional<menu::Decision> rechazo = menu::rechazoPorLista(boton.lista, fuente)) {
            platform::dialogs().message(rechazo->mensaje);
            return;
        }
    }
    // A role the button is not for is told so rather than left wondering.
    if (boton.ignorados.contains(cargo)) {
        platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), Icon::Information);
        return;
    }
    switch (boton.regla) {
    case Regla::Ninguna:
        break;
    case Regla::JefeCurso:
        if (!menu::pasaReglaJefeCurso(cargo, fuente.datoUsuario(QStringLiteral("rut_usu")), loginState().AnnoActual,
                                common::mainConnection())) {
            platform::msgBox(kRechazoPanorama, Icon::Information);
            return;
        }
        break;
    case Regla::TablasCodigo: {
        // The application item checks the same code tables before the same window.
        const std::optional<menu::Decision> decision = menu::decideComando(QStringLiteral("proc_1"), fuente);
        // Set before the refusal is looked at, so the flag stays on even when the message below
        // keeps the window closed.
        if (decision && decision->busquedaActiva)
            menu::modos().BusquedaActiva = 1;
        if (decision && decision->tipo == menu::Decision::Tipo::Mensaje) {
            platform::dialogs().message(decision->mensaje);
            return;
        }
        break;
    }
    }
    abreBoton(main, QString::fromLatin1(boton.nombre), fuente);
}

void construyePanel(Form_main& main)
{
    // Makes a repeated call harmless: the panel is recognised by the object name given below.
    if (main.findChild<QWidget*>(QStringLiteral("Picture1")))
        return;
    auto* muelle = new QDockWidget(&main);
    muelle->setObjectName(QStringLiteral("Picture1_dock"));
    muelle->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar hides it, so the dock looks like a fixed part of
    // the window.
    muelle->setTitleBarWidget(new QWidget(muelle));
    auto* panel = new QWidget(muelle);
    panel->setObjectName(QStringLiteral("Picture1"));
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(4, 4, 4, 4);
    for (const Boton& b : botones()) {
        auto* boton = new QToolButton(panel);
        const QString nombre = QString::fromLatin1(b.nombre);
        boton->setObjectName(nombre);
        boton->setToolTip(QString::fromUtf8(b.tip));
        // A row with an empty tip still needs a caption, and this one belongs to the single such
        // row.
        boton->setText(QString::fromUtf8(*b.tip ? b.tip : "Evaluación Pre-Básica"));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(boton, &QToolButton::clicked, &main, [&main, nombre] { main.runCommand(nombre); });
        columna->addWidget(boton);
    }
    columna->addStretch();
    muelle->setWidget(panel);
    main.addDockWidget(Qt::LeftDockWidgetArea, muelle);
}

void construyeBarras(Form_main& main)
{
    QStyle* estilo = QApplication::style();
    for (const BotonBarra& b : kBotonesBarra) {
        QToolBar* barra = main.toolbar(QString::fromLatin1(b.barra));
        const QString clave = QString::fromLatin1(b.clave);
        // Skips a toolbar the window lacks and an icon added by an earlier call. The second test
        // works because addAction makes the toolbar the action's parent and the action is named
        // clave.
        if (!barra || barra->findChild<QAction*>(clave))
            continue;
        QAction* accion = barra->addAction(estilo->standardIcon(b.icono), QString::fromUtf8(b.tip));
        accion->setObjectName(clave);
        accion->setToolTip(QString::fromUtf8(b.tip));
        if (QWidget* boton = barra->widgetForAction(accion))
            boton->setObjectName(clave);
        const QString comando = QString::fromLatin1(b.comando);
        if (!comando.isEmpty())
            QObject::connect(accion, &QAction::triggered, &main, [&main, comando] { main.runCommand(comando); });
    }
}

}  // namespace

// Without a source the commands use a static one that lives as long as the program. A source
// passed in is kept by pointer, so it must outlive the commands.
void instalaBarras(Form_main& main, menu::FuenteComandos* fuente)
{
    static FuentePrograma baseDatos;
    menu::FuenteComandos* f = fuente ? fuente : &baseDatos;
    construyePanel(main);
    construyeBarras(main);
    Form_main* m = &main;
    for (const Boton& b : botones()) {
        const Boton* boton = &b;
        main.setCommand(QString::fromLatin1(b.nombre), [m, boton, f] {
            try {
                ejecutaBoton(*m, *boton, *f);
            } catch (const platform::DbError& e) {
                // Only database errors are told here, under the button's name; other exceptions
                // leave the command.
                common::AvisaErrorBD(e, QString::fromLatin1(boton->nombre));
            }
        });
    }
}

}  // namespace kalmeo::shell
