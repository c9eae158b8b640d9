/*
 * Opens the program's windows by name, either framed inside the main window's MDI area or as
 * separate windows beside it. Factories are registered per name; opening settles the mode, reuses
 * a live window or builds one, then shows, fits and raises it. A known name without a factory gets
 * a placeholder. Live windows are tracked through guarded pointers, open_ for framed ones and
 * topLevel_ for separate ones, so a closed window is simply built again. The list of known names
 * is static and therefore shared by all registries, while factories belong to one.
 */
#include "shell/ui/window_registry.h"

#include "common/ui/centrado.h"
#include "platform/ui/dialogs.h"

#include "menu/modos.h"
#include "menu/privilegios.h"
#include "menu/titulos_ventanas.h"
#include "shell/ui/icono.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>

#include <algorithm>

namespace kalmeo::shell {

namespace {

// The name a window goes by where it shows no caption of its own (a frame of Form_man_tab, whose
// window has none): what the menu calls it, for a screen reader and for the box of a failure it
// catches (common::NombreVentana).
void nombraVentana(QWidget& ventana, const QString& titulo)
{
    if (ventana.accessibleName().isEmpty())
        ventana.setAccessibleName(titulo);
}

// The windows the main window's commands, buttons and own steps open.
const char* const kKnownWindows[] = {
        "DesaPerSoc_ConsutasAvanzadas", "FORM_PAR_GLO", "FORM_acercade", "FormCertAnual", "FormDecProm",
        "FormFechas", "FormNumMAt", "Form_Alerta", "Form_Alerta_Postulaciones",
        "Form_Alumnos_Matriculados_Forma_Pago", "Form_Asignacion_AsigElectivas", "Form_Asignacion_Talleres",
        "Form_Begin_Proc_Mat_Mas", "Form_BoletasMasivo", "Form_BoletasMasivo_elec", "Form_Boletas_Anular",
        "Form_CRM_Interesados", "Form_Cajas", "Form_Captura", "Form_Carga_Convenios",
        "Form_Centralizacion_Softland", "Form_Comprom_Apo", "Form_Comprom_Docu",
        "Form_Consolidado_Calificaciones", "Form_ConsultaApoderados", "Form_ConsultaGral",
        "Form_ConsultaMadrePadre", "Form_ConsultaProfesores", "Form_Consulta_Notas", "Form_Consulta_Titular",
        "Form_ContratoForm", "Form_Convenio_jardin", "Form_Convenios", "Form_Cuponeras_Pdtes",
        "Form_Cuponeras_detalles", "Form_DesaPerSoc_Eval", "Form_Desa_Persoc_Def", "Form_Edicion_Mensualidad",
        "Form_EstadPost", "Form_EstadUTP", "Form_EstadUTP2", "Form_Estpnivel", "Form_Factoring",
        "Form_Ficha_Alu", "Form_Ficha_DefEval", "Form_FlujoChequesCobranza", "Form_GestionCuponeras",
        "Form_Imprimir_Contrato_Apoderado", "Form_Imprimir_Contrato_Apoderado_tol", "Form_InfoNotas",
        "Form_InformeBecas", "Form_InformeCheques", "Form_Informe_Personalidad", "Form_Informes2Fnza",
        "Form_InformesFnza", "Form_Informes_Postulantes_Web", "Form_Informes_mat_prox_agno",
        "Form_Ingreso_Cheques", "Form_Ingreso_de_becas", "Form_Ingresos_Consulta", "Form_Letras_Principal",
        "Form_Listado_Alumnos", "Form_Listado_Pagos_PresencialesV2", "Form_Listado_cartas",
        "Form_ManejoCajas", "Form_MantencionFnza", "Form_Matr_Alu_Act_Prox_Agno",
        "Form_Matr_Alu_Act_Prox_Agno_tol", "Form_Modificar_Matricula", "Form_Mover_Pago",
        "Form_NFicha_PRoceso", "Form_NTCR", "Form_NTCR_elec", "Form_Notas", "Form_Notas_Formativa",
        "Form_Notas_Talleres", "Form_Pagar_Mensualidad", "Form_Pagar_Mensualidad_elec",
        "Form_Pagar_Mensualidad_quenal", "Form_Pagar_Mensualidad_tol", "Form_Pagos_PresencialesV2",
        "Form_Profesores_Por_Curso", "Form_PromALu", "Form_Proyec_Vac", "Form_Rech", "Form_Res_Pos",
        "Form_Res_Pos2", "Form_Reserva", "Form_Seguimiento_Cheques", "Form_Talleres", "Form_Tipos_de_Pago",
        "Form_Unieduc", "Form_Vacantes", "Form_academias_masivo", "Form_alumnos_asistencia",
        "Form_alumnos_atrasos", "Form_alumnos_patriculados_por_fecha", "Form_asistencia", "Form_asistencia2",
        "Form_asistencia_SMS", "Form_atrasos_SMS", "Form_atrasos_log", "Form_aut_inasis", "Form_avisos",
        "Form_boletas_por_rango", "Form_busqueda_cheques", "Form_cajas_mantencion",
        "Form_cambiar_impresora_predeterminada", "Form_cambio_apo_prox", "Form_cambio_rut_apo",
        "Form_captura_academias", "Form_captura_cheques", "Form_captura_upago", "Form_carga_upago",
        "Form_cartacob_def", "Form_circular_matricula", "Form_comportamiento_deuda",
        "Form_consolidado_asistencia", "Form_consolidado_atrasos", "Form_consulta_excel",
        "Form_contrato_antiguos", "Form_correc", "Form_cuotas_vencidas", "Form_cupon00_postulantes",
        "Form_deuda_anual", "Form_deuda_bloqueos", "Form_dj", "Form_edicion_boletas",
        "Form_enmendados_rescatados", "Form_establecer_impresora", "Form_exportar_cheques", "Form_fichabeca",
        "Form_fnza_devoluciones", "Form_informe_asis_entre", "Form_informe_asistencia",
        "Form_informe_atrasos", "Form_informe_boletas_emitidas", "Form_informe_talleres",
        "Form_informes_asistencia", "Form_ingreso_deserciones", "Form_inscritos_y_matriculados",
        "Form_letras_estado", "Form_liberar_folios", "Form_libro_de_ventas", "Form_libro_de_ventas_softland",
        "Form_licencias", "Form_listado_cheques_factoring", "Form_listado_medidas_cautelares",
        "Form_listafichabecas", "Form_log_asistencia", "Form_man_asi_x_prof", "Form_man_tab", "Form_man_tab2",
        "Form_mant_alu_x_cur", "Form_mant_ntcr", "Form_mant_tall_x_prof", "Form_mantenedor_factoring",
        "Form_medidas_cautelares", "Form_nomina_matriculados", "Form_observacion_borrar",
        "Form_observacion_registro", "Form_observacion_retiro", "Form_observaciones", "Form_ordena_alumnos",
        "Form_pagos_alumnos_con_beca", "Form_pagos_alumnos_con_descuento_hermano",
        "Form_planilla_de_recaudacion", "Form_pre_3_eval_evaluacion", "Form_pre_eval_evaluacion_Semestre",
        "Form_pre_eval_formato", "Form_pre_eval_formato_Semestre", "Form_proc_Cursos", "Form_proc_Cursos_tol",
        "Form_promedios_cuartos_medios", "Form_rendicion_excel", "Form_sugerencias", "Form_terminoant",
        "Form_valida_curso", "Frm_declaracion_jurada", "form_PAT", "form_fnza_lista_negra", "frmActaFinal",
        "frm_cam_cur",
};

// Windows whose own load step turns the main menus off.
const QSet<QString>& menusOffOnLoad()
{
    static const QSet<QString> names = {QStringLiteral("Form_man_tab"), QStringLiteral("Form_man_tab2"),
                                        QStringLiteral("FORM_PAR_GLO"), QStringLiteral("Form_Unieduc")};
    return names;
}

// Returned by reference because registerWindow appends to it; a name added through one registry is
// known to every other for the rest of the process.
QStringList& knownList()
{
    static QStringList names = [] {
        QStringList list;
        for (const char* name : kKnownWindows)
            list << QString::fromLatin1(name);
        return list;
    }();
    return names;
}

// A window left minimized comes back as it was before, maximized or not, when asked for again.
void restoreIfMinimized(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace

// Neither the area nor the lock is owned here. The lock may be null and is tested before use; the
// area is used without a test, so it must exist and outlive the calls that open windows.
WindowRegistry::WindowRegistry(QMdiArea* area, menu::MenuLock* lock, QObject* parent)
    : QObject(parent), area_(area), lock_(lock)
{
}

WindowRegistry::~WindowRegistry()
{
    // Separate windows have no parent that would delete them, so they are deleted here. One
    // already closed has left a null pointer, which delete ignores. Framed windows belong to the
    // MDI area and are left to it.
    for (const QPointer<QWidget>& w : std::as_const(topLevel_))
        delete w.data();
}

const QStringList& WindowRegistry::knownWindows() { return knownList(); }

bool WindowRegistry::isKnown(const QString& name) { return knownList().contains(name); }

// For this name open skips the search for a live window and builds another each time, which is why
// open_ keeps a list per name.
bool WindowRegistry::createdAnew(const QString& name) { return name == QLatin1String("Form_asistencia2"); }

void WindowRegistry::registerWindow(const QString& name, WindowFactory factory)
{
    if (!isKnown(name))
        knownList() << name;
    // A second registration replaces the factory; windows already open are not touched.
    factories_.insert(name, std::move(factory));
    // The latest registration decides the kind of window, so a name once registered as separate
    // becomes a framed one again.
    topLevelNames_.remove(name);
}

void WindowRegistry::registerTopLevelWindow(const QString& name, WindowFactory factory)
{
    registerWindow(name, std::move(factory));
    // Must follow registerWindow, which has just taken the name out of this set.
    topLevelNames_.insert(name);
}

QWidget* WindowRegistry::openTopLevel(const QString& name, const OpenOptions& options)
{
    // A name never opened and a window since closed both give a null pointer here, and both lead
    // to building the window.
    QPointer<QWidget>& window = topLevel_[name];
    const bool created = !window;
    if (created) {
        const QString mode = modeFor(name, options);
        const OpenContext context{name, mode, captionFor(name, mode)};
        // Called without looking for a placeholder: a name counts as top level only through
        // registerTopLevelWindow, which has stored its factory first.
        QWidget* content = factories_.value(name)(context);
        if (!content) {
            topLevel_.remove(name);
            return nullptr;  // the window could not load; it has said why
        }
        content->setParent(nullptr, Qt::Window);  // no owner: it stays up beside the main window
        if (content->objectName().isEmpty())
            content->setObjectName(name);
        if (content->windowTitle().isEmpty())
            content->setWindowTitle(context.caption);
        nombraVentana(*content, context.caption);
        // Closing deletes the window, which clears the pointer in topLevel_, so the next opening
        // builds it afresh.
        content->setAttribute(Qt::WA_DeleteOnClose);
        content->setWindowIcon(iconoPrograma());
        window = content;
    }
    window->show();
    restoreIfMinimized(window);
    if (created && window->screen()) {
        // Within the screen with its frame, down to the least its controls take.
        const QRect room = window->screen()->availableGeometry();
        // Measured after show, since the frame's size is known only then. With 1366x728 of room
        // and a 16x39 frame, the content gets at most 1350x689, so 1400x600 becomes 1350x600. The
        // minimum size hint is applied last and wins even where it exceeds the screen.
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(window->size().boundedTo(room.size() - frame).expandedTo(window->minimumSizeHint()));
        window->move(room.topLeft());
    }
    window->raise();
    window->activateWindow();
    return window;
}

// Settles the mode a window opens in. Some windows have a shared mode slot: a mode given in the
// options is written there as well as returned, and without one the slot's last value is used.
// After opening with mode B, a plain opening of the same window gets B again. A window with no
// slot and no mode given gets an empty text.
QString WindowRegistry::modeFor(const QString& name, const OpenOptions& options) const
{
    const QString global = menu::modeGlobalOf(name);
    QString* slot = global.isEmpty() ? nullptr : menu::modos().slot(global);
    if (options.mode) {
        if (slot)
            *slot = *options.mode;
        return *options.mode;
    }
    return slot ? *slot : QString();
}

QMdiSubWindow* WindowRegistry::open(const QString& name, const QString& mode, bool menusOff)
{
    // This overload always passes a mode, even an empty one, so it overwrites the shared slot
    // where the window has one.
    return open(name, OpenOptions{mode, menusOff});
}

// Returns null in three cases: the name is unknown, the factory could not build the window, or the
// window is a separate one, which was opened but has no MDI frame to return. Callers that need the
// content in either case use openWindow.
QMdiSubWindow* WindowRegistry::open(const QString& name, const OpenOptions& options)
{
    if (!isKnown(name)) {
        qWarning("WindowRegistry: unknown window %s", qPrintable(name));
        return nullptr;
    }
    if (isTopLevel(name)) {
        openTopLevel(name, options);
        return nullptr;
    }
    QMdiSubWindow* window = createdAnew(name) ? nullptr : find(name);
    // A window that keeps the mode it was opened in shows nothing else: asked for another mode while
    // it is open, it says so instead of coming back in its own mode without a word.
    if (window && options.mode && window->widget()) {
        // Only a window that sets this property is held to its mode; for the others the value is
        // invalid and the test is passed over.
        const QVariant kept = window->widget()->property(common::kModoAbierto);
        if (kept.isValid() && kept.toString() != *options.mode) {
            platform::msgBox(QStringLiteral("La ventana «%1» ya está abierta con otra tabla. Ciérrela para abrirla con ésta.")
                                 .arg(window->widget()->windowTitle()),
                             platform::Icon::Information);
            area_->setActiveSubWindow(window);
            window->raise();
            return window;
        }
    }
    // Comes after the refusal above because modeFor may write the shared slot; a refused opening
    // must leave the slot at the mode of the window still open.
    const QString mode = modeFor(name, options);
    const bool created = !window;
    // The method is looked up by its exact signature, so a window has to declare it as a slot or
    // invokable to be told of the new mode. One without it comes back unchanged.
    if (!window)
        window = create(name, mode);
    else if (window->widget() && window->widget()->metaObject()->indexOfMethod("abreModo(QString)") >= 0)
        // A shared window that serves every mode in one place prepares the one now asked for.
        QMetaObject::invokeMethod(window->widget(), "abreModo", Q_ARG(QString, mode));
    if (!window)
        return nullptr;  // the window could not load; it has said why
    // The hold is taken in the name of this frame, and the handler set in create gives it back
    // when the frame is destroyed.
    if (options.menusOff && lock_)
        lock_->HabilitaMenus(false, window);
    window->show();
    if (created) {
        // Done only for a new window, so a size or place the user chose later is kept. Widening
        // goes first, so that fitting can still trim the result to the area.
        widenToTitle(window);
        fitToArea(window);
    }
    restoreIfMinimized(window);
    // Showing a frame does not bring back content that was hidden explicitly, so it is shown by
    // itself.
    if (QWidget* content = window->widget(); content && content->isHidden())
        content->show();
    area_->setActiveSubWindow(window);
    window->raise();
    return window;
}

// Gives the content widget for both kinds of window. An unknown name goes on to open, which logs
// it and returns null.
QWidget* WindowRegistry::openWindow(const QString& name, const OpenOptions& options)
{
    if (isKnown(name) && isTopLevel(name))
        return openTopLevel(name, options);
    QMdiSubWindow* window = open(name, options);
    return window ? window->widget() : nullptr;
}

// Builds the framed window without showing it, or returns the live one as it is. With no mode in
// the options, a new window takes the value of its shared slot.
QMdiSubWindow* WindowRegistry::load(const QString& name)
{
    if (!isKnown(name))
        return nullptr;
    if (QMdiSubWindow* window = find(name))
        return window;
    return create(name, modeFor(name, {}));
}

// The first tool that matches wins, and a tool with an empty mode matches whatever mode is asked
// for. Names with a menu title never reach the tools.
QString WindowRegistry::captionFor(const QString& name, const QString& mode) const
{
    // A window that only "Herramientas" offers is known by the caption it is offered under.
    if (!menu::TieneTitulo(name))
        for (const common::ToolWindow& t : tools_)
            if (t.name == name && (t.mode.isEmpty() || t.mode == mode))
                return t.caption;
    return menu::TituloVentana(name, mode);
}

QMdiSubWindow* WindowRegistry::create(const QString& name, const QString& mode)
{
    const OpenContext context{name, mode, captionFor(name, mode)};
    const auto factory = factories_.constFind(name);
    QWidget* content = factory != factories_.constEnd() ? (*factory)(context) : new PlaceholderWindow(context);
    if (!content)
        return nullptr;
    if (content->objectName().isEmpty())
        content->setObjectName(name);
    if (content->windowTitle().isEmpty())
        content->setWindowTitle(context.caption);
    nombraVentana(*content, context.caption);
    content->setAttribute(Qt::WA_DeleteOnClose);

    // Only the content carries the window's name, so that a search by name finds its controls.
    auto* window = new QMdiSubWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(iconoPrograma());
    window->setWidget(content);
    area_->addSubWindow(window);

    // Appended last, so find returns the newest instance of the name.
    open_[name].append(window);
    // A window that closes releases its own hold on the menus, and only its own.
    connect(window, &QObject::destroyed, this, [this, name, window] {
        // Qt clears guarded pointers before it sends destroyed, so the entry is normally null by
        // now. The captured pointer serves only for comparison and as the key of the menu hold; it
        // must not be dereferenced.
        auto& list = open_[name];
        list.removeAll(nullptr);
        list.removeAll(window);
        if (list.isEmpty())
            open_.remove(name);
        if (lock_)
            lock_->HabilitaMenus(true, window);
    });
    // The content closing itself (its own "Salir" button) closes the frame around it.
    // Queued: the content also dies while the frame itself is being destroyed.
    connect(content, &QObject::destroyed, window, [window] { window->close(); }, Qt::QueuedConnection);

    // Taken at creation, so it holds for load as well as open, and also when the name is still
    // served by a placeholder.
    if (lock_ && menusOffOnLoad().contains(name))
        lock_->HabilitaMenus(false, window);
    // Sent before the first show and before the size is fitted, with the content already inside
    // the frame.
    emit windowCreated(name, window);
    return window;
}

void WindowRegistry::widenToTitle(QMdiSubWindow* window) const
{
    // A title lacking 40 pixels in a frame 300 wide gives 348: the missing width plus 8 to spare.
    // Zero or less leaves the frame alone.
    if (const int falta = common::TituloSinSitio(window); falta > 0)
        window->resize(window->width() + falta + 8, window->height());
}

// Shrinks and moves a frame that sticks out of the area. In a room of 1000x600, a frame of
// 1200x500 at 50,200 becomes 1000x500 at 0,100. An area without size, a maximized frame or one
// already inside is left as it is.
void WindowRegistry::fitToArea(QMdiSubWindow* window) const
{
    const QWidget* viewport = area_->viewport();
    const QSize room = viewport->size();
    if (!window || room.isEmpty() || window->isMaximized() || viewport->rect().contains(window->geometry()))
        return;
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSizeHint());
    window->resize(size);
    const QPoint at = window->pos();
    // The upper limit is kept at zero or more, as std::clamp requires. A frame whose minimum
    // exceeds the room therefore starts at the top left corner and runs over on the far side.
    window->move(std::clamp(at.x(), 0, std::max(0, room.width() - size.width())),
                 std::clamp(at.y(), 0, std::max(0, room.height() - size.height())));
}

QList<QMdiSubWindow*> WindowRegistry::instances(const QString& name) const
{
    // Live frames in the order they were built; value works on a copy, so asking for a name never
    // opened adds no entry.
    QList<QMdiSubWindow*> result;
    for (const auto& window : open_.value(name))
        if (window)
            result << window.data();
    return result;
}

QMdiSubWindow* WindowRegistry::find(const QString& name) const
{
    const auto list = instances(name);
    return list.isEmpty() ? nullptr : list.last();
}

// Finds the content of a window already built and opens nothing; a separate window is looked for
// before a framed one.
QWidget* WindowRegistry::widget(const QString& name) const
{
    if (QWidget* suelta = topLevel_.value(name))
        return suelta;
    QMdiSubWindow* window = find(name);
    return window ? window->widget() : nullptr;
}

}  // namespace kalmeo::shell
