/*
 * Switches the program between the databases of two school years, locks the session behind a
 * password overlay, and builds the "Herramientas" menu with the commands its entries run.
 * instalaComandosSueltos ties these together: it puts the commands on the main window by name,
 * builds the menu, then sets what the user may see. A command's name is also the object name of
 * its menu action, which is how the year switch and the refresh on each show of the main window
 * find the two year entries. loginState and the shared connection common::ConexionBD carry the
 * user, the year and the database between the parts.
 */
#include "shell/ui/comandos_sueltos.h"

#include "common/claves.h"
#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/conectar.h"
#include "menu/menu_tree.h"
#include "menu/modos.h"
#include "menu/titulos_ventanas.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/ui/dialogs.h"
#include "shell/login.h"
#include "shell/ui/form_alerta.h"
#include "shell/ui/form_main.h"
#include "shell/ui/icono.h"
#include "shell/ui/procesos.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace kalmeo::shell {

using common::loginState;
using platform::Icon;

namespace {

const QString kHerramientas = QStringLiteral("Herramientas");
// These two names are shared by the command, its menu action's object name and the lookups that
// tick or disable the entry. A change in one place alone would leave findChild with nothing, and
// the entries would silently stop following the year.
const QString kAnnoAnterior = QStringLiteral("CambiaBDAnnoAnterior");
const QString kAnnoActual = QStringLiteral("CambiaBDAnnoActual");

// Window sizes and places are kept in twips, as the windows were laid out.
int px(int twips) { return twips / 15; }

// Takes number, description, source and hands them to AvisaError in that function's own order:
// description, source, number. All three are strings, so a swapped argument would compile and show
// up only in the box.
void muestraFalla(const QString& numero, const QString& descripcion, const QString& fuente)
{
    common::AvisaError(descripcion, fuente, numero);
}

// The groups of "Herramientas" > "Ventanas", in the order they are listed; the areas' own groups
// ("Finanzas" and the like) join them by name.
enum class Grupo { Sistema, Tablas, Admision, Academico, Finanzas };
// construyeHerramientas creates the submenus by walking this array, so its order, not that of the
// enum, is what the user sees.
const Grupo kGrupos[] = {Grupo::Sistema, Grupo::Tablas, Grupo::Admision, Grupo::Academico, Grupo::Finanzas};

// The text is more than a caption: a tool window whose group is "Finanzas" lands in the same
// submenu because the strings are equal. Rewording one here would split the group in two unless
// the tool windows' group names change with it.
QString nombreGrupo(Grupo grupo)
{
    switch (grupo) {
    case Grupo::Sistema:
        return QStringLiteral("Usuarios y sistema");
    case Grupo::Tablas:
        return QStringLiteral("Tablas del colegio");
    case Grupo::Admision:
        return QStringLiteral("Admisión y matrícula");
    case Grupo::Academico:
        return QStringLiteral("Académico");
    case Grupo::Finanzas:
        return QStringLiteral("Finanzas");
    }
    return {};
}

}  // namespace

// --- Database of each school year ---

bool CambiaBDAnno(Form_main& main, CambioAnno cambio)
{
    auto& estado = loginState();
    QString anno;
    if (cambio == CambioAnno::Anterior) {
        bool ok = false;
        // Counts back from the year in use, not from the year of the login: with AnnoActual "2024"
        // the target is "2023", and a further call from there would give "2022". In the menu the
        // entry is disabled while the previous year is in force. A year that is not a number ends
        // the command before anything has changed.
        const int actual = estado.AnnoActual.trimmed().toInt(&ok);
        if (!ok) {
            platform::msgBox(QStringLiteral("No fue posible establecer conexión con la base de datos ") +
                             menu::nombreBDAnual(menu::patronBDAnual(), QString()));
            return false;
        }
        anno = QString::number(actual - 1);
    } else {
        anno = estado.AnnoCfg;
    }
    // The previous year's name is built with its digits; the current year's is asked for with an
    // empty year, the same form the message above uses. AnnoCfg therefore sets the year shown and
    // stored, not the database name.
    const QString baseDatos = menu::nombreBDAnual(menu::patronBDAnual(), cambio == CambioAnno::Anterior ? anno : QString());

    // The new connection is opened beside the old one: a switch that fails leaves the program
    // working where it was.
    const auto& cuenta = common::connectionSettings().mariadb;
    // A local pointer, so common::ConexionBD keeps its value until the new connection is known to
    // be open. On failure the function returns with the session, the windows and the menu entries
    // as they were.
    common::ConnectionPtr nueva;
    if (!common::ConectarBD(nueva, estado.ServidorBD, baseDatos, cuenta.user, cuenta.password, true)) {
        // ConectarBD re-points the report data source only on success: it still names the database
        // the program stays on.
        platform::msgBox(QStringLiteral("No fue posible establecer conexión con la base de datos ") + baseDatos);
        return false;
    }
    // A record a window loaded from one year must not be written to another.
    main.mdiArea()->closeAllSubWindows();
    // The shared pointer is replaced before the old connection is closed, so code that reads
    // common::ConexionBD does not meet the closed one. The subwindows are closed earlier still,
    // while the connection they were loaded from is open.
    common::ConnectionPtr anterior = std::exchange(common::ConexionBD, nueva);
    if (anterior)
        anterior->close();
    // The session state changes only after the swap, so year and database name agree with the open
    // connection. Later steps depend on it: the user label below, the "Rech" folder name and the
    // ticks set by actualizaHerramientas.
    estado.AnnoActual = anno;
    estado.NombreBD = baseDatos;
    estado.BaseDatosConectada = baseDatos;

    // The entry of the year in force is ticked and disabled, the other is clear and enabled, so
    // the menu offers just the way back. setChecked does not emit triggered, so setting the tick
    // does not run the command again.
    if (QAction* entrada = main.findChild<QAction*>(kAnnoAnterior)) {
        entrada->setChecked(cambio == CambioAnno::Anterior);
        entrada->setEnabled(cambio != CambioAnno::Anterior);
    }
    if (QAction* entrada = main.findChild<QAction*>(kAnnoActual)) {
        entrada->setChecked(cambio == CambioAnno::Actual);
        entrada->setEnabled(cambio != CambioAnno::Actual);
    }

    main.setUserLabel(estado.NombreUsuario + QStringLiteral(" - Año ") + estado.AnnoActual);
    platform::Connection& cn = *common::ConexionBD;
    try {
        const QString instalacion = LeeNumeroInstalacion(cn);
        QString titulo = mainWindowCaption(instalacion, baseDatos, estado.ServidorBD);
        titulo.replace(QStringLiteral("Kalmeo Versión "), QStringLiteral("Kalmeo Versión de Prueba "));
        main.setWindowTitle(titulo);
        platform::msgBox(QStringLiteral("La conexión con la base de datos ") + baseDatos +
                         QStringLiteral(" se ha establecido satisfactoriamente"));
        // The user's privileges are read again from the database just opened and applied to the
        // main window. A DbError in this read, or in the installation number's before it, skips
        // the rest of the block; the function still goes on to the toolbars and returns true.
        estado.PrivilegiosUsuario = menu::LeePrivilegiosUsuario(estado.UsuarioActual, cn);
        main.AplicaPrivilegios(estado.PrivilegiosUsuario);
    } catch (const platform::DbError& e) {
        // The database answered but is not a campus database of this year: the switch stands, as the
        // connection does, and the user learns what is missing.
        muestraFalla(QString::number(e.nativeCode()), e.message(), QStringLiteral("Cambio de año de la base de datos"));
    }
    // Toolbar5 is never held off; the others follow the windows that hold the menus off.
    for (const char* nombre : {"Toolbar2", "Toolbar3", "Toolbar4"})
        if (QToolBar* barra = main.toolbar(QString::fromLatin1(nombre)))
            barra->setEnabled(main.menuLock().enabled());
    if (QToolBar* barra = main.toolbar(QStringLiteral("Toolbar5")))
        barra->setEnabled(true);
    return true;
}

// --- Lock ---

Form_bloqueo::Form_bloqueo(Form_main& main) : QWidget(&main), main_(main)
{
    // The overlay is a child widget of the main window, not a window of its own. The constructor
    // builds the box, switches the rest of the window off, installs the event filters and shows
    // itself, so creating the object is what locks the session.
    setObjectName(QStringLiteral("Form_bloqueo"));
    setAutoFillBackground(true);
    QPalette velo = palette();
    velo.setColor(QPalette::Window, QColor(40, 40, 48));
    velo.setColor(QPalette::WindowText, Qt::white);
    setPalette(velo);

    // The box reads as any window of the program. Each of its colours is set on it: a colour left
    // unset would come from the dark veil around it (black text on dark grey).
    auto* caja = new QFrame(this);
    caja->setObjectName(QStringLiteral("fra_bloqueo"));
    caja->setFrameShape(QFrame::StyledPanel);
    caja->setAutoFillBackground(true);
    QPalette claro = QApplication::palette();
    for (int grupo = 0; grupo < QPalette::NColorGroups; ++grupo)
        for (int rol = 0; rol < QPalette::NColorRoles; ++rol) {
            const auto g = static_cast<QPalette::ColorGroup>(grupo);
            const auto r = static_cast<QPalette::ColorRole>(rol);
            // Writing a colour back over itself has an effect: it marks the colour as set
            // explicitly in the palette. Qt lets a child inherit from its parent the colours that
            // are not marked, and here the parent's are the dark ones.
            claro.setColor(g, r, claro.color(g, r));
        }
    caja->setPalette(claro);
    auto* icono = new QLabel(caja);
    icono->setPixmap(iconoPrograma().pixmap(48, 48));
    icono->setAlignment(Qt::AlignHCenter);
    lbl_usuario = new QLabel(QStringLiteral("Sesión bloqueada por ") + loginState().NombreUsuario, caja);
    lbl_usuario->setObjectName(QStringLiteral("lbl_usuario"));
    lbl_usuario->setAlignment(Qt::AlignHCenter);
    QFont destacada = lbl_usuario->font();
    destacada.setBold(true);
    destacada.setPointSizeF(destacada.pointSizeF() * 1.15);
    lbl_usuario->setFont(destacada);
    auto* etiqueta = new QLabel(QStringLiteral("Contraseña"), caja);
    txt_clave = new QLineEdit(caja);
    txt_clave->setObjectName(QStringLiteral("txt_clave"));
    txt_clave->setEchoMode(QLineEdit::Password);
    btn_desbloquear = new QPushButton(QStringLiteral("Desbloquear"), caja);
    btn_desbloquear->setObjectName(QStringLiteral("btn_desbloquear"));
    btn_desbloquear->setDefault(true);
    auto* filas = new QVBoxLayout(caja);
    filas->setContentsMargins(24, 20, 24, 20);
    filas->setSpacing(8);
    filas->addWidget(icono);
    filas->addWidget(lbl_usuario);
    filas->addSpacing(6);
    filas->addWidget(etiqueta);
    filas->addWidget(txt_clave);
    filas->addWidget(btn_desbloquear);
    caja->setMinimumWidth(320);
    auto* centro = new QVBoxLayout(this);
    centro->addStretch();
    centro->addWidget(caja, 0, Qt::AlignHCenter);
    centro->addStretch();

    // The button and the Return key share this one attempt. deleteLater is used because the call
    // comes from a signal of one of the overlay's own children, which must not be destroyed while
    // its signal is still running.
    const auto intenta = [this] {
        if (desbloquear(txt_clave->text()))
            deleteLater();
    };
    connect(btn_desbloquear, &QPushButton::clicked, this, intenta);
    connect(txt_clave, &QLineEdit::returnPressed, this, intenta);

    // The held menus and Toolbar2 to Toolbar4 go through the menu lock; everything else of the
    // window is switched off here and back on when the lock lifts.
    main_.HabilitaMenus(false, this);
    // These toolbars are left out of the list kept here because libera enables whatever is in it.
    // Listed, they would come back on at unlock even while another window still held the menus
    // off.
    const QStringList retenidas = {QStringLiteral("Toolbar2"), QStringLiteral("Toolbar3"), QStringLiteral("Toolbar4")};
    for (QWidget* hijo : main_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Popup menus are left alone: a menu's enabled state is its item's, which the menu lock keeps.
        if (hijo == this || hijo->isWindow() || hijo == main_.statusBar() || retenidas.contains(hijo->objectName()) ||
            !hijo->isEnabled())
            continue;
        // Only children that were enabled reach this point. A widget that was already off before
        // the lock is not recorded, and so stays off after it.
        hijo->setEnabled(false);
        desactivados_.emplace_back(hijo);
    }
    // Windows of their own (report previews, boxes) go out of sight until the lock lifts.
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana == &main_ || ventana == this || !ventana->isVisible())
            continue;
        // Only windows visible at this moment are hidden and recorded, so the unlock does not
        // bring up one that was already out of sight.
        ventana->hide();
        ocultas_.emplace_back(ventana);
    }
    // A filter on the application sees events before the object they are meant for, whichever
    // window that object belongs to. Disabling widgets alone would not stop the shortcuts of the
    // main window's actions; eventFilter does that.
    qApp->installEventFilter(this);
    main_.installEventFilter(this);
    cubreVentana();
    show();
    raise();
    txt_clave->setFocus();
}

// Covers an overlay deleted without passing through desbloquear. After a normal unlock liberado_
// is already set and this call does nothing.
Form_bloqueo::~Form_bloqueo()
{
    libera();
}

void Form_bloqueo::libera()
{
    if (liberado_)
        return;
    // Set before the rest is undone, so a repeated call returns at once and eventFilter lets
    // everything through from here on.
    liberado_ = true;
    qApp->removeEventFilter(this);
    main_.removeEventFilter(this);
    // Undoes the constructor's work: the widgets it disabled are enabled and the windows it hid
    // are shown. Entries that read as null by now are skipped, since a widget or window may have
    // gone while the session was locked. The menus come last, released under the same holder
    // (this) that took them.
    for (const auto& hijo : desactivados_)
        if (hijo)
            hijo->setEnabled(true);
    desactivados_.clear();
    for (const auto& ventana : ocultas_)
        if (ventana)
            ventana->show();
    ocultas_.clear();
    main_.HabilitaMenus(true, this);
}

// The alert is created on the first call and reused afterwards. The overlay's layout starts as
// stretch, box, stretch, so index 1 puts the alert between the upper stretch and the box, centred
// just above the password.
void Form_bloqueo::muestraAlerta()
{
    if (!alerta_) {
        auto* alerta = new Form_Alerta(this);
        alerta->setAutoFillBackground(true);
        if (auto* columna = qobject_cast<QVBoxLayout*>(layout()))
            columna->insertWidget(1, alerta, 0, Qt::AlignHCenter);
        alerta_ = alerta;
    }
    alerta_->show();
    alerta_->raise();
}

void Form_bloqueo::cubreVentana()
{
    // main_.rect() starts at 0,0 in the main window's own coordinates, which are the ones a
    // child's geometry uses, so the overlay covers the whole client area, menu bar included. raise
    // keeps it above its siblings.
    setGeometry(main_.rect());
    raise();
}

bool Form_bloqueo::desbloquear(const QString& clave)
{
    // The password the login verified, whatever database the program has switched to since.
    const QString guardada = loginState().ClaveVerificada;
    // A wrong password leaves the lock in place, empties the field and returns the focus to it for
    // another try. Otherwise libera gives the window back before the overlay hides, and the true
    // result tells the caller to delete it.
    if (common::checkPassword(clave, guardada) == common::PasswordCheck::Wrong) {
        platform::msgBox(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), Icon::Critical);
        txt_clave->clear();
        txt_clave->setFocus();
        return false;
    }
    libera();
    hide();
    return true;
}

// Returning true swallows the event, false lets it go on. While locked, mouse and keyboard events
// pass only for the overlay, its children and an open modal box; other event types, such as
// painting and timers, are left alone so the program keeps running behind the lock.
bool Form_bloqueo::eventFilter(QObject* watched, QEvent* event)
{
    if (liberado_)
        return false;
    // The overlay is in no layout of the main window, so it has to follow the size by hand. The
    // event still goes on, because the main window must lay out its own contents.
    if (watched == &main_ && event->type() == QEvent::Resize) {
        cubreVentana();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget) {
            // The lock's own boxes (a wrong password) must still be answered.
            QWidget* modal = QApplication::activeModalWidget();
            // A message box is not a child widget within the overlay, so isAncestorOf on the
            // overlay would not cover it. The main window is excluded: were it ever the active
            // modal widget, everything inside it would count as part of the box.
            const bool enCaja = modal && modal != &main_ && (widget == modal || modal->isAncestorOf(widget));
            return widget != this && !isAncestorOf(widget) && !enCaja;
        }
        // Shortcuts reach the main window's actions, which are no widgets.
        for (QObject* o = watched; o; o = o->parent())
            if (o == &main_)
                return true;
        // Other objects that are not widgets pass. Qt delivers mouse and key input first to the
        // native window object and then to the widget, where this filter sees it again; swallowing
        // it at the first stage would cut off the password field too.
        return false;
    }
    default:
        return false;
    }
}

// At most one lock is active: a second request gets the one in place instead of stacking another
// that would need its own password. A new overlay belongs to the main window as its Qt parent, so
// callers must not delete the returned pointer.
Form_bloqueo* BloqueaSesion(Form_main& main)
{
    if (Form_bloqueo* bloqueo = bloqueoActivo(main))
        return bloqueo;
    return new Form_bloqueo(main);
}

Form_bloqueo* bloqueoActivo(const Form_main& main)
{
    // An unlocked overlay stays a child until deleteLater takes effect, but it has been hidden
    // explicitly and is passed over, so the session can be locked again at once. One that is not
    // visible just because the main window is not showing still counts as active.
    for (Form_bloqueo* bloqueo : main.findChildren<Form_bloqueo*>(Qt::FindDirectChildrenOnly))
        if (bloqueo->isVisible() || !bloqueo->isHidden())
            return bloqueo;
    return nullptr;
}

// --- Commands ---

const std::vector<ComandoVentana>& comandosVentana()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The menu and the commands are both made from this one table, which keeps every
    // entry paired with its command.
    static const std::vector<ComandoVentana> tabla = [] {
        // One row per command. modo names the mode global to set and valor is what goes into it,
        // both empty for a window without modes; menusOff holds the menus off while the window is
        // open; atrapa has abreVentana report a failure itself.
        struct Fila {
            Grupo grupo;
            const char* ventana;
            const char* modo;
            const char* valor;
            bool menusOff;
            bool atrapa;
        };
        // Within a group the rows' order is the order in the submenu. A window may appear several
        // times as long as valor differs, as Form_man_tab does, since the pair makes the command's
        // name.
        const Fila filas[] = {
            {Grupo::Tablas, "Form_man_tab", "ModoFormulario", "com", false, false},
            {Grupo::Tablas, "Form_man_tab", "ModoFormulario", "tip_apo", false, false},
            {Grupo::Tablas, "Form_man_tab", "ModoFormulario", "mob", false, false},
            {Grupo::Tablas, "Form_man_tab", "ModoFormulario", "lug_acc", false, false},
            {Grupo::Tablas, "Form_man_tab", "ModoFormulario", "conv", false, false},
            {Grupo::Tablas, "Form_man_tab", "ModoFormulario", "tip_deu", false, true},
            {Grupo::Sistema, "Form_man_tab", "ModoFormulario", "usu", false, false},
            {Grupo::Tablas, "Form_man_tab2", "ModoTablas2", "per", false, false},
            {Grupo::Tablas, "Form_man_tab2", "ModoTablas2", "eva", false, false},
            {Grupo::Tablas, "Form_man_tab2", "ModoTablas2", "gra", false, false},
            {Grupo::Tablas, "Form_man_tab2", "ModoTablas2", "jor", false, false},
            {Grupo::Tablas, "Form_man_tab2", "ModoTablas2", "vac", false, false},
            {Grupo::Tablas, "Form_Unieduc", "", "", false, true},
            {Grupo::Admision, "Form_Captura", "", "", false, false},
            {Grupo::Admision, "Form_Reserva", "", "", false, false},
            {Grupo::Admision, "Form_Listado_cartas", "", "", false, false},
            {Grupo::Finanzas, "Form_Convenios", "", "", false, false},
            {Grupo::Academico, "Form_Consulta_Notas", "", "", false, false},
            {Grupo::Finanzas, "Form_Ingreso_Cheques", "", "", false, false},
            {Grupo::Finanzas, "Form_circular_matricula", "", "", false, false},
            {Grupo::Finanzas, "Form_contrato_antiguos", "", "", false, false},
            {Grupo::Finanzas, "Form_Cajas", "", "", false, false},
            {Grupo::Finanzas, "Form_informe_boletas_emitidas", "", "", false, false},
            {Grupo::Finanzas, "Form_edicion_boletas", "", "", false, false},
            {Grupo::Academico, "FormCertAnual", "", "", true, false},
            {Grupo::Academico, "Form_DesaPerSoc_Eval", "", "", false, false},
            {Grupo::Admision, "Form_EstadPost", "ModoEstadPost", "registropostulantes", false, false},
            {Grupo::Admision, "Form_EstadPost", "ModoEstadPost", "estadisticas", false, false},
            {Grupo::Admision, "Frm_declaracion_jurada", "", "", false, false},
            {Grupo::Admision, "Form_dj", "", "", false, false},
            {Grupo::Admision, "Form_Informes_mat_prox_agno", "", "", false, false},
            {Grupo::Admision, "Form_inscritos_y_matriculados", "", "", false, false},
            {Grupo::Academico, "Form_EstadUTP2", "ModoComparativo", "Comp", false, false},
            {Grupo::Academico, "Form_correc", "ModoCorrec", "sitprof", true, false},
            {Grupo::Admision, "FormFechas", "InformeFechas", "cartola_rifa_ent", false, false},
            {Grupo::Admision, "FormFechas", "InformeFechas", "cartola_rifa_rec", false, false},
            {Grupo::Finanzas, "Form_Cuponeras_Pdtes", "", "", false, false},
            {Grupo::Finanzas, "Form_Cuponeras_detalles", "", "", false, false},
            {Grupo::Finanzas, "Form_FlujoChequesCobranza", "", "", false, false},
            {Grupo::Finanzas, "Form_InformeCheques", "", "", false, false},
            {Grupo::Finanzas, "Form_exportar_cheques", "", "", false, false},
            {Grupo::Finanzas, "Form_captura_cheques", "", "", false, false},
            {Grupo::Finanzas, "Form_MantencionFnza", "ModoMantencionFnza", "Cescol", false, false},
            {Grupo::Finanzas, "Form_MantencionFnza", "ModoMantencionFnza", "FCartas", false, false},
            {Grupo::Finanzas, "Form_InformesFnza", "ModoInformesFnza", "libroboletas", false, false},
            {Grupo::Finanzas, "Form_InformesFnza", "ModoInformesFnza", "foliosnotrat", false, false},
            {Grupo::Finanzas, "Form_InformesFnza", "ModoInformesFnza", "credyabonos", false, false},
            {Grupo::Finanzas, "Form_fnza_devoluciones", "", "", false, false},
            {Grupo::Finanzas, "Form_libro_de_ventas", "", "", false, false},
            {Grupo::Admision, "Form_Informes_Postulantes_Web", "ModoInformesFnza", "consultaboletas", false, false},
            {Grupo::Sistema, "FORM_acercade", "", "", false, false},
        };
        std::vector<ComandoVentana> comandos;
        for (const Fila& f : filas) {
            ComandoVentana c;
            c.ventana = QString::fromLatin1(f.ventana);
            c.modo = QString::fromLatin1(f.modo);
            c.valor = QString::fromLatin1(f.valor);
            c.menusOff = f.menusOff;
            c.atrapaFallas = f.atrapa;
            // Form_man_tab with "com" becomes "Abre_Form_man_tab_com", and Form_Cajas, which has
            // no value, becomes "Abre_Form_Cajas". Two rows with the same window and value would
            // end up with the same command name.
            c.comando = QStringLiteral("Abre_") + c.ventana + (c.valor.isEmpty() ? QString() : QLatin1Char('_') + c.valor);
            c.titulo = menu::TituloVentana(c.ventana, c.valor);
            c.grupo = nombreGrupo(f.grupo);
            comandos.push_back(c);
        }
        return comandos;
    }();
    return tabla;
}

namespace {

// Used both when the action is created and when actualizaHerramientas looks it up to decide who
// may see it. The name must come from here in both places, or the entry would stay hidden from
// users who hold its privilege.
QString nombreAccionHerramienta(const common::ToolWindow& t)
{
    return QStringLiteral("Herramienta_") + t.name + (t.mode.isEmpty() ? QString() : QLatin1Char('_') + t.mode);
}

void abreVentana(Form_main& main, const ComandoVentana& c)
{
    // The mode is set before the window opens: the window reads it as it loads. The registry hands it
    // to the window too, also to the windows whose global it does not know.
    if (!c.modo.isEmpty())
        if (QString* global = menu::modos().slot(c.modo))
            *global = c.valor;
    // A row without a mode passes nullopt rather than an empty string, so the registry can tell
    // "no mode" from a mode whose value is empty.
    const OpenOptions opciones{c.modo.isEmpty() ? std::nullopt : std::optional<QString>(c.valor), c.menusOff};
    // Without atrapaFallas an exception leaves this function for whoever ran the command. With it,
    // the failure is reported under the window's title: a DbError with its native number, anything
    // else with "0".
    if (!c.atrapaFallas) {
        main.registry().open(c.ventana, opciones);
        return;
    }
    try {
        main.registry().open(c.ventana, opciones);
    } catch (const platform::DbError& e) {
        muestraFalla(QString::number(e.nativeCode()), e.message(), c.titulo);
    } catch (const std::exception& e) {
        muestraFalla(QStringLiteral("0"), QString::fromUtf8(e.what()), c.titulo);
    }
}

// The previous year's server and database stay the command's own: NombreBD and ServidorBD go on
// naming the main connection's database for the windows and reports that connect by them.
void AbreCompromiso(Form_main& main, const QString& ventana)
{
    // The window opens only once the previous year's connection is there; otherwise the command
    // ends without a message of its own. The menus stay held off while the window is open.
    if (common::ConectaAnnoAnterior())
        main.registry().open(ventana, OpenOptions{std::nullopt, true});
}

void AbreActasFinales(Form_main& main)
{
    QMdiSubWindow* ventana = main.registry().open(QStringLiteral("frmActaFinal"), OpenOptions{std::nullopt, true});
    if (!ventana)
        return;
    QWidget* contenido = ventana->widget();
    if (auto* principal = contenido->findChild<QWidget*>(QStringLiteral("fraPrincipal"))) {
        // The window takes its size from its main frame plus a margin. px divides whole numbers,
        // so 130 and 430 twips become 8 and 28 pixels, the fractions dropped. A window without
        // that frame keeps its own size.
        contenido->resize(principal->width() + px(130), principal->height() + px(430));
        principal->move(0, 0);
        principal->setVisible(true);
    }
    if (auto* botones = contenido->findChild<QWidget*>(QStringLiteral("fraBotPro")))
        botones->setVisible(true);
    ventana->adjustSize();
    const QRect area = main.mdiArea()->viewport()->rect();
    // Centred in the MDI area, but not beyond its top or left edge: in an area 800 wide a window
    // of 1000 would start at -100, and the maximum brings it to 0 so that its title bar can be
    // reached.
    ventana->move(std::max(0, (area.width() - ventana->width()) / 2), std::max(0, (area.height() - ventana->height()) / 2));
}

void AbreCreacionColegio(Form_main& main)
{
    QMdiSubWindow* ventana = main.registry().open(QStringLiteral("FORM_PAR_GLO"));
    if (!ventana)
        return;
    // 9980 by 5930 twips come to 665 by 395 pixels. adjustSize then fits the subwindow around the
    // content, which is why the content is resized first.
    ventana->widget()->resize(px(9980), px(5930));
    ventana->adjustSize();
    if (auto* marco = ventana->widget()->findChild<QWidget*>(QStringLiteral("frame_par_glo"))) {
        marco->move(px(80), px(20));
        marco->setVisible(true);
    }
    // Wider than the work area beside the side panel: narrowed to it, its buttons in view.
    main.registry().fitToArea(ventana);
}

// The entry holds only the command's name and looks it up when clicked, so it may be created
// before or after the command is installed. With the main window as context, the connection ends
// when that window does.
QAction* entrada(Form_main& main, QMenu* menu, const QString& titulo, const QString& comando)
{
    QAction* accion = menu->addAction(titulo);
    accion->setObjectName(comando);
    QObject::connect(accion, &QAction::triggered, &main, [&main, comando] { main.runCommand(comando); });
    return accion;
}

// A group taller than the screen is cut into parts that each fit, one column each ("Finanzas (1)",
// "Finanzas (2)"...), placed where the group was.
void partePorAlto(QMenu* padre, QMenu* grupo, int alto)
{
    const QList<QAction*> acciones = grupo->actions();
    QStyle* estilo = grupo->style();
    const int borde = 2 * (estilo->pixelMetric(QStyle::PM_MenuVMargin, nullptr, grupo) +
                           estilo->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, grupo));
    // The group must have at least one entry, since first() has nothing to return on an empty
    // list; the caller removes empty groups beforehand. The first row's height stands for all of
    // them.
    const int altoFila = std::max(1, grupo->actionGeometry(acciones.first()).height());
    // With 600 pixels, a border of 8 and rows of 22, 26 entries fit, so a group of 60 is cut into
    // 26, 26 and 8. The minimum of 1 keeps the loop below moving forward even when not a single
    // row fits.
    const int caben = std::max(1, (alto - borde) / altoFila);
    if (acciones.size() <= caben)
        return;
    const QString titulo = grupo->title();
    QAction* siguiente = grupo->menuAction();
    grupo->setTitle(titulo + QStringLiteral(" (1)"));
    // Walks the list copied at the start, so taking actions out of the group does not shift the
    // positions still to be read. The first part keeps the original menu, and numbering goes on
    // from 2.
    for (qsizetype desde = caben, parte = 2; desde < acciones.size(); desde += caben, ++parte) {
        auto* resto = new QMenu(titulo + QStringLiteral(" (%1)").arg(parte), padre);
        const QList<QAction*> trozo = acciones.mid(desde, caben);
        for (QAction* a : trozo) {
            grupo->removeAction(a);
            // removeAction takes the entry off the menu but leaves its owner as it was. Handing it
            // to the new menu ties its life to where it is shown, and it can still be found by
            // name from the main window.
            a->setParent(resto);
            resto->addAction(a);
        }
        const QList<QAction*> hermanos = padre->actions();
        const qsizetype despues = hermanos.indexOf(siguiente) + 1;
        // The position is worked out anew for each part because the previous insertion moved the
        // list. When nothing follows, the null argument appends the part at the end.
        padre->insertMenu(despues < hermanos.size() ? hermanos.at(despues) : nullptr, resto);
        siguiente = resto->menuAction();
    }
}

// Refreshes "Herramientas" whenever the main window shows: each login may be another user.
class VigiaHerramientas : public QObject {
public:
    explicit VigiaHerramientas(Form_main& main) : QObject(&main), main_(main) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            actualizaHerramientas(main_);
        return false;
    }

private:
    Form_main& main_;
};

void construyeHerramientas(Form_main& main)
{
    // Makes the build happen once per main window: installing the commands again would otherwise
    // add a second menu with the same names.
    if (main.findChild<QMenu*>(kHerramientas))
        return;
    auto* menu = new QMenu(QStringLiteral("Herramientas"), &main);
    menu->setObjectName(kHerramientas);
    // The action in the menu bar gets a name apart from the menu's own, because hiding the whole
    // menu from a user is done through this action.
    main.menuBar()->addMenu(menu)->setObjectName(kHerramientas + QStringLiteral("_menu"));

    QMenu* sesion = menu->addMenu(QStringLiteral("Sesión"));
    entrada(main, sesion, QStringLiteral("Cerrar sesión"), QStringLiteral("CierraSesion"));
    entrada(main, sesion, QStringLiteral("Bloquear sesión"), QStringLiteral("BloqueaSesion"));
    entrada(main, sesion, QStringLiteral("Salir de Kalmeo"), QStringLiteral("TerminaPrograma"));

    QMenu* bases = menu->addMenu(QStringLiteral("Base de datos"));
    QAction* anterior = entrada(main, bases, QStringLiteral("Año anterior"), kAnnoAnterior);
    QAction* actual = entrada(main, bases, QStringLiteral("Año actual"), kAnnoActual);
    anterior->setCheckable(true);
    actual->setCheckable(true);

    QMenu* compromisos = menu->addMenu(QStringLiteral("Compromisos del año anterior"));
    entrada(main, compromisos, menu::TituloVentana(QStringLiteral("Form_Comprom_Apo")), QStringLiteral("AbreCompromisoApoderados"));
    entrada(main, compromisos, menu::TituloVentana(QStringLiteral("Form_Comprom_Docu")), QStringLiteral("AbreCompromisoDocentes"));

    // Every window by its caption, in groups: the program's own first, then those of the areas.
    QMenu* ventanas = menu->addMenu(QStringLiteral("Ventanas"));
    ventanas->setObjectName(QStringLiteral("Herramientas_Ventanas"));
    QList<QMenu*> orden;
    QHash<QString, QMenu*> grupos;
    // Returns the submenu of that name, creating it on first use. The hash keeps no order, so
    // orden records the order of creation for the pass that trims and splits the groups.
    const auto grupo = [&](const QString& nombre) {
        QMenu*& g = grupos[nombre];
        if (!g) {
            g = ventanas->addMenu(nombre);
            orden << g;
        }
        return g;
    };
    // Creating the fixed groups first settles their places. A tool window with a group name not
    // seen before gets its submenu after them.
    for (Grupo g : kGrupos)
        grupo(nombreGrupo(g));
    const auto propia = [&](Grupo g, const char* ventana, const char* comando) {
        entrada(main, grupo(nombreGrupo(g)), menu::TituloVentana(QString::fromLatin1(ventana)), QString::fromLatin1(comando));
    };
    propia(Grupo::Sistema, "Form_logs", "AbreHistoricoEventos");
    propia(Grupo::Sistema, "Config", "AbreConfiguracionCorreo");
    propia(Grupo::Tablas, "FORM_PAR_GLO", "AbreCreacionColegio");
    propia(Grupo::Admision, "Form_Rech", "AbreRegistroEstudiantes");
    propia(Grupo::Academico, "DesaPerSoc_ConsutasAvanzadas", "VerInformesPersonalidad");
    propia(Grupo::Academico, "frmActaFinal", "AbreActasFinales");
    // The workshop grades open as the Procesos item opens them: AbreNotasTalleres turns away, without
    // a word, the administrators of the campuses it leaves out.
    entrada(main, grupo(nombreGrupo(Grupo::Academico)), menu::TituloVentana(QStringLiteral("Form_Notas_Talleres")),
            QStringLiteral("Herramienta_Form_Notas_Talleres"));
    for (const ComandoVentana& c : comandosVentana())
        entrada(main, grupo(c.grupo), c.titulo, c.comando);
    for (const common::ToolWindow& t : main.registry().toolWindows()) {
        QAction* accion = grupo(t.group)->addAction(t.caption);
        accion->setObjectName(nombreAccionHerramienta(t));
        const QString nombre = t.name;
        const std::optional<QString> modo = t.mode.isEmpty() ? std::nullopt : std::optional<QString>(t.mode);
        Form_main* m = &main;
        // Tool windows go straight to the registry instead of through a named command. Name and
        // mode are captured by value, since the handler runs long after the loop's element is out
        // of reach.
        QObject::connect(accion, &QAction::triggered, &main, [m, nombre, modo] {
            m->registry().open(nombre, common::OpenOptions{modo, false});
        });
    }
    const int alto = main.screen() ? main.screen()->availableGeometry().height() : 600;
    // Runs only when all the entries are in, because the split depends on the final count. Empty
    // groups are dropped from the menu, which also meets partePorAlto's need for a first entry.
    for (QMenu* g : orden) {
        if (g->actions().isEmpty())
            ventanas->removeAction(g->menuAction());
        else
            partePorAlto(ventanas, g, alto);
    }

    // The keys stand for Consultas items: each entry reads as the item it runs.
    QMenu* consultas = menu->addMenu(QStringLiteral("Consultas"));
    for (const auto& [tecla, item] : {std::pair{"mensajes", "Hrm_1"}, std::pair{"Mail", "Hrm_2"}, std::pair{"Web", "Hrm_3"},
                                      std::pair{"Calc", "Hrm_4"}}) {
        const menu::MenuItem* consulta = menu::findMenuItem(QString::fromLatin1(item));
        const QString titulo = consulta ? QString(consulta->caption).remove(QLatin1Char('&')) : QString::fromLatin1(tecla);
        entrada(main, consultas, titulo, QStringLiteral("ConsultasPorTecla_") + QString::fromLatin1(tecla));
    }
    entrada(main, menu, QStringLiteral("Proceso en revisión"), QStringLiteral("ProcesoEnRevision"));

    main.installEventFilter(new VigiaHerramientas(main));
}

}  // namespace

// False stands both for a user who is not admitted and for a window that did not open. A DbError
// from the check is not caught here; the AbreNotasTalleres command installed below reports it.
bool AbreNotasTalleres(Form_main& main)
{
    if (!menu::AdmiteNotasTalleres(loginState().UsuarioActual, common::mainConnection()))
        return false;
    return main.registry().open(QStringLiteral("Form_Notas_Talleres")) != nullptr;
}

QString carpetaUnidadC() { return platform::driveCFolder(); }

QString AbreRegistroEstudiantes(Form_main& main)
{
    // The folder follows the year in use: with AnnoActual "2023" it is "Rech2023", also after a
    // switch to the previous year. The path is returned once the folder exists, whatever became of
    // the window; an empty string means it could not be created.
    const QString carpeta = QDir(carpetaUnidadC()).filePath(QStringLiteral("Rech") + loginState().AnnoActual);
    // A folder that is already there is no failure; any other ends the command quietly.
    if (!QDir().mkpath(carpeta))
        return {};
    main.registry().open(QStringLiteral("Form_Rech"));
    return carpeta;
}

void ConsultasPorTecla(Form_main& main, const QString& tecla)
{
    static const QHash<QString, QString> items = {
        {QStringLiteral("mensajes"), QStringLiteral("Hrm_1")},
        {QStringLiteral("Mail"), QStringLiteral("Hrm_2")},
        {QStringLiteral("Web"), QStringLiteral("Hrm_3")},
        {QStringLiteral("Calc"), QStringLiteral("Hrm_4")},
    };
    // Keys are matched exactly, capitals included: "Mail" runs Hrm_2, while "mail" gives an empty
    // item and nothing happens. The pairs must agree with those in construyeHerramientas, which
    // takes the captions from the same items.
    const QString item = items.value(tecla);
    if (!item.isEmpty())
        main.runCommand(item);
}

namespace {

// Shows every entry to an administrator; to anyone else only the entries in `admitidas` and the
// submenus that lead to them. Answers whether anything is left to see.
bool muestraHerramientasAdmitidas(QMenu* menu, const QSet<QAction*>& admitidas, bool administrador)
{
    bool algo = false;
    for (QAction* a : menu->actions()) {
        bool visible = administrador;
        // The recursive call stands first in the condition on purpose: for an administrator too it
        // must go through the submenu, to show again the entries an earlier user's login had
        // hidden.
        if (a->menu())
            visible = muestraHerramientasAdmitidas(a->menu(), admitidas, administrador) || administrador;
        else if (!a->isSeparator())
            visible = administrador || admitidas.contains(a);
        a->setVisible(visible);
        // Separators do not count as something to see, so a submenu holding nothing else visible
        // is hidden. For a user admitted to a single tool, what remains is that entry and the
        // submenus on the way to it.
        algo = algo || (visible && !a->isSeparator());
    }
    return algo;
}

}  // namespace

void actualizaHerramientas(Form_main& main)
{
    const bool administrador = loginState().CargoUsuario == QLatin1String("#ADM#");
    QSet<QAction*> admitidas;
    if (!administrador) {
        // A tool window without a privilege check is left to administrators, as the test needs
        // both the check and its yes. The check runs on every refresh, so it answers for the user
        // logged in at that moment.
        for (const common::ToolWindow& t : main.registry().toolWindows())
            if (t.privilegio && t.privilegio())
                if (QAction* a = main.findChild<QAction*>(nombreAccionHerramienta(t)))
                    admitidas.insert(a);
    }
    bool algo = administrador;
    if (QMenu* herramientas = main.findChild<QMenu*>(kHerramientas))
        algo = muestraHerramientasAdmitidas(herramientas, admitidas, administrador);
    if (QAction* menu = main.findChild<QAction*>(kHerramientas + QStringLiteral("_menu")))
        menu->setVisible(administrador || algo);
    // After a login the program works on the year of the login.
    const bool enAnnoActual = loginState().AnnoActual == loginState().AnnoCfg;
    if (QAction* anterior = main.findChild<QAction*>(kAnnoAnterior)) {
        anterior->setChecked(!enAnnoActual);
        anterior->setEnabled(enAnnoActual);
    }
    if (QAction* actual = main.findChild<QAction*>(kAnnoActual)) {
        actual->setChecked(enAnnoActual);
        actual->setEnabled(!enAnnoActual);
    }
}

void instalaComandosSueltos(Form_main& main, Procesos* procesos)
{
    Form_main* m = &main;
    // Without procesos the command is not installed here. With it, the pointer is captured as it
    // is, so the object must live as long as the command can run; a false answer from CierraSesion
    // quits the program.
    if (procesos)
        main.setCommand(QStringLiteral("CierraSesion"), [procesos] {
            if (!procesos->CierraSesion())
                QApplication::quit();
        });
    main.setCommand(QStringLiteral("BloqueaSesion"), [m] { BloqueaSesion(*m); });
    main.setCommand(QStringLiteral("TerminaPrograma"), [m] { m->close(); });
    main.setCommand(QStringLiteral("VerInformesPersonalidad"),
                    [m] { m->registry().open(QStringLiteral("DesaPerSoc_ConsutasAvanzadas")); });
    main.setCommand(kAnnoAnterior, [m] { CambiaBDAnno(*m, CambioAnno::Anterior); });
    main.setCommand(kAnnoActual, [m] { CambiaBDAnno(*m, CambioAnno::Actual); });
    main.setCommand(QStringLiteral("AbreCompromisoApoderados"), [m] { AbreCompromiso(*m, QStringLiteral("Form_Comprom_Apo")); });
    main.setCommand(QStringLiteral("AbreCompromisoDocentes"), [m] { AbreCompromiso(*m, QStringLiteral("Form_Comprom_Docu")); });
    main.setCommand(QStringLiteral("AbreActasFinales"), [m] { AbreActasFinales(*m); });
    main.setCommand(QStringLiteral("AbreCreacionColegio"), [m] { AbreCreacionColegio(*m); });
    main.setCommand(QStringLiteral("AbreRegistroEstudiantes"), [m] { AbreRegistroEstudiantes(*m); });
    // AbreNotasTalleres reads the user's admission from the database, so a DbError is possible
    // before any window exists. It is reported here under the window's title.
    main.setCommand(QStringLiteral("AbreNotasTalleres"), [m] {
        try {
            AbreNotasTalleres(*m);
        } catch (const platform::DbError& e) {
            muestraFalla(QString::number(e.nativeCode()), e.message(), menu::TituloVentana(QStringLiteral("Form_Notas_Talleres")));
        }
    });
    // Runs the Procesos item by name instead of opening the window, so the entry does whatever
    // that item does, its checks included.
    main.setCommand(QStringLiteral("Herramienta_Form_Notas_Talleres"), [m] { m->runCommand(QStringLiteral("mnu_admi_tall")); });
    main.setCommand(QStringLiteral("AbreHistoricoEventos"), [m] { m->registry().open(QStringLiteral("Form_logs")); });
    main.setCommand(QStringLiteral("AbreConfiguracionCorreo"), [m] { m->registry().open(QStringLiteral("Config")); });
    for (const char* tecla : {"mensajes", "Mail", "Web", "Calc"}) {
        const QString t = QString::fromLatin1(tecla);
        main.setCommand(QStringLiteral("ConsultasPorTecla_") + t, [m, t] { ConsultasPorTecla(*m, t); });
    }
    main.setCommand(QStringLiteral("ProcesoEnRevision"), [] {
        platform::msgBox(QStringLiteral("Este Proceso esta bajo revisión"), Icon::Information, QStringLiteral("Aviso"));
    });
    for (const ComandoVentana& c : comandosVentana())
        main.setCommand(c.comando, [m, c] { abreVentana(*m, c); });

    // The menu lists the tool windows the registry holds at this moment and is not built again, so
    // they must be registered before this call. The refresh comes second because it works on the
    // actions the build has just named.
    construyeHerramientas(main);
    actualizaHerramientas(main);
}

}  // namespace kalmeo::shell
