/*
 * Runs a support ticket console whose captions, options and rules come from perfil_. construye
 * builds the controls and carga fills their lists; "Consultar" turns the filters into a search, on
 * the main connection, one campus or all campuses, and shows the result in grid_ticket. The
 * filters then stay locked until limpiar. Changing a state, opening a request and printing one
 * start from the grid's current row. Some controls exist only under one kind of profile, so the
 * code tests their pointers, or the profile, before using them.
 */
#include "support/ui/form_consulta_soporte.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "support/ui/espera_colegios.h"
#include "support/ui/form_consulta_solicitud.h"
#include "support/ui/soporte_lista.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::support {

namespace {

// Names a control and returns it with its own type, so it can be named in the same expression that
// creates it.
template <class W>
W* consolaNombra(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

QComboBox* consolaCombo(QWidget* padre, const char* nombre)
{
    auto* c = consolaNombra(new QComboBox(padre), QString::fromLatin1(nombre));
    // The combos take a typed text besides their items; the search reads the text.
    c->setEditable(true);
    // Without this, pressing Enter in an editable combo would add the typed text to its items.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(24);
    // A long name is read whole in its box.
    common::AnchoDeEntradas(*c);
    return c;
}

// Clears the text as well as the index: a typed text may belong to no item, and leeFiltros reads
// the text.
void consolaVaciaCombo(QComboBox* c)
{
    c->setCurrentIndex(-1);
    c->clearEditText();
}

// Adding items to an empty combo makes the first one current, so the choice is cleared afterwards.
// Otherwise the first campus or user would act as a filter nobody chose.
void consolaLlenaCombo(QComboBox* c, const QStringList& textos)
{
    c->clear();
    c->addItems(textos);
    consolaVaciaCombo(c);
}

// Unselects every option of an exclusive group.
void consolaDesmarca(QButtonGroup* grupo)
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop and then restored. Afterwards checkedId() is -1, which leeFiltros and
    // cmd_cambiar_Click take as no choice made.
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
}

void consolaAvisa(const QString& texto)
{
    platform::msgBox(texto, platform::Icon::Information);
}

}  // namespace

// The controls are built before carga, which fills them. carga reads the database, so it runs
// within AtrapaEnVentana, as the clicks that do so.
Form_Consulta_Soporte::Form_Consulta_Soporte(const PerfilConsolaSoporte& perfil, QWidget* parent)
    : QWidget(parent), perfil_(perfil)
{
    construye();
    common::AtrapaEnVentana(this, [this] { carga(); });
}

// Defined where Form_Consulta_Solicitud is a complete type, as deleting impresa_ requires.
Form_Consulta_Soporte::~Form_Consulta_Soporte() = default;

void Form_Consulta_Soporte::construye()
{
    // Decides which controls exist. When set, the support staff's check box, frame and combo are
    // built; when not, lbl_rut_personal is built instead. A profile with soloAsignados therefore
    // needs filtraFuncionario off, because the search and the change of state then use that label
    // without testing it.
    const bool jefe = perfil_.filtraFuncionario;
    setObjectName(perfil_.ventana);
    setWindowTitle(perfil_.titulo);

    frame_filtros = consolaNombra(new QGroupBox(perfil_.marcoFiltros, this), perfil_.marcoFiltros);
    cb_colegio = consolaCombo(frame_filtros, "cb_colegio");
    cb_tiposoporte = consolaCombo(frame_filtros, "cb_tiposoporte");
    dtp_fecha = consolaNombra(new platform::DateBox(frame_filtros), QStringLiteral("dtp_fecha"));
    dtp_fecha->setCalendarPopup(true);
    dtp_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cb_usuario = consolaCombo(frame_filtros, "cb_usuario");
    cmd_consultar = consolaNombra(new QPushButton(QStringLiteral("Consultar"), frame_filtros),
                                  QStringLiteral("cmd_consultar"));
    chk_fecha = consolaNombra(new QCheckBox(QStringLiteral("Fecha"), frame_filtros), QStringLiteral("chk_fecha"));
    // Matches the unchecked chk_fecha. The connection below acts only when the mark changes, so
    // the starting state has to be set by hand.
    dtp_fecha->setEnabled(false);
    auto* filtros = new QFormLayout(frame_filtros);
    filtros->addRow(QStringLiteral("Colegio"), cb_colegio);
    filtros->addRow(QStringLiteral("Tipo de Soporte"), cb_tiposoporte);
    filtros->addRow(chk_fecha, dtp_fecha);
    filtros->addRow(QStringLiteral("Usuario"), cb_usuario);
    filtros->addRow(QString(), cmd_consultar);

    frame_consultar_por = consolaNombra(new QGroupBox(QStringLiteral("Consultar por"), this),
                                        QStringLiteral("Consultar por"));
    check_Todo = consolaNombra(new QCheckBox(QStringLiteral("Todo"), frame_consultar_por), QStringLiteral("check_Todo"));
    check_ticketespecifico = consolaNombra(new QCheckBox(QStringLiteral("Ticket Especifico"), frame_consultar_por),
                                           QStringLiteral("check_ticketespecifico"));
    check_ticketestado = consolaNombra(new QCheckBox(QStringLiteral("Ticket por Estado"), frame_consultar_por),
                                       QStringLiteral("check_ticketestado"));
    auto* marcas = new QVBoxLayout(frame_consultar_por);
    // Both kinds of console have the same three marks in a different order; the fourth exists only
    // in this branch.
    if (jefe) {
        check_FuncionarioSoporte = consolaNombra(new QCheckBox(QStringLiteral("Funcionario de Soporte"), frame_consultar_por),
                                                 QStringLiteral("check_FuncionarioSoporte"));
        marcas->addWidget(check_Todo);
        marcas->addWidget(check_ticketespecifico);
        marcas->addWidget(check_ticketestado);
        marcas->addWidget(check_FuncionarioSoporte);
    } else {
        marcas->addWidget(check_ticketestado);
        marcas->addWidget(check_ticketespecifico);
        marcas->addWidget(check_Todo);
    }
    marcas->addStretch();

    frame_numeroticket = consolaNombra(new QGroupBox(QStringLiteral("Numero de Ticket"), this),
                                       QStringLiteral("frame_numeroticket"));
    txt_numero_ticket = consolaNombra(new QLineEdit(frame_numeroticket), QStringLiteral("txt_numero_ticket"));
    // Digits only: a typed or pasted text with anything else is not taken.
    txt_numero_ticket->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), txt_numero_ticket));
    auto* numero = new QHBoxLayout(frame_numeroticket);
    numero->addWidget(new QLabel(QStringLiteral("Ingrese Numero:"), frame_numeroticket));
    numero->addWidget(txt_numero_ticket);

    frame_estado = consolaNombra(new QGroupBox(QStringLiteral("Estado Ticket"), this), QStringLiteral("frame_estado"));
    grupoEstado_ = new QButtonGroup(this);
    auto* estados = new QVBoxLayout(frame_estado);
    // A button's id in the group is its position in opcionesEstado, and leeFiltros uses it to get
    // the state's text back. The captions and the ids must keep the same order. Where the profile
    // has fewer than five options, value(i) gives an empty caption instead of failing.
    for (int i = 0; i < 5; ++i) {
        Option1[i] = consolaNombra(new QRadioButton(perfil_.opcionesEstado.value(i), frame_estado),
                                   QStringLiteral("Option1_%1").arg(i));
        grupoEstado_->addButton(Option1[i], i);
        estados->addWidget(Option1[i]);
    }

    if (jefe) {
        frame_Funcionario_Soporte = consolaNombra(new QGroupBox(QStringLiteral("Funcionario de Soporte"), this),
                                                  QStringLiteral("frame_Funcionario_Soporte"));
        cb_Funcionario_Soporte = consolaCombo(frame_Funcionario_Soporte, "cb_Funcionario_Soporte");
        auto* funcionario = new QHBoxLayout(frame_Funcionario_Soporte);
        funcionario->addWidget(cb_Funcionario_Soporte);
    }

    frame_ticket = consolaNombra(new QGroupBox(QStringLiteral("Listado de Ticket"), this), QStringLiteral("frame_ticket"));
    grid_ticket = consolaNombra(new platform::FlexGrid(frame_ticket), QStringLiteral("grid_ticket"));
    grid_ticket->setRows(2);
    grid_ticket->setCols(2);
    grid_ticket->setMinimumSize(760, 160);
    frame_cambiar = consolaNombra(new QGroupBox(QStringLiteral("Cambiar Estado"), frame_ticket),
                                  QStringLiteral("Cambiar Estado"));
    grupoCambio_ = new QButtonGroup(this);
    auto* cambio = new QGridLayout(frame_cambiar);
    // As above, the id is the position in opcionesCambio, which cmd_cambiar_Click turns back into
    // the new state. Options 0 to 2 fall in column 0 and options 3 and 4 in column 1, so option 4
    // sits at row 1, column 1; column 2 is left to the two buttons.
    for (int i = 0; i < 5; ++i) {
        opt_cambiar[i] = consolaNombra(new QRadioButton(perfil_.opcionesCambio.value(i), frame_cambiar),
                                       QStringLiteral("opt_cambiar_%1").arg(i));
        grupoCambio_->addButton(opt_cambiar[i], i);
        // Two columns of options: with the detail open the window still fits the cashier's screen.
        cambio->addWidget(opt_cambiar[i], i % 3, i / 3);
    }
    cmd_detalle = consolaNombra(new QPushButton(QStringLiteral("Detalle"), frame_cambiar), QStringLiteral("cmd_detalle"));
    cmd_cambiar = consolaNombra(new QPushButton(QStringLiteral("Cambiar"), frame_cambiar), QStringLiteral("cmd_cambiar"));
    cambio->addWidget(cmd_detalle, 0, 2);
    cambio->addWidget(new QLabel(QStringLiteral("(*)"), frame_cambiar), 0, 3);
    cambio->addWidget(cmd_cambiar, 1, 2);
    auto* nota = new QLabel(
            QStringLiteral("El cambio de estado solo debe efectuarlo si usted comunico previamente esto al usuario"),
            frame_ticket);
    nota->setWordWrap(true);
    auto* leyenda = new QHBoxLayout;
    leyenda->addWidget(new QLabel(QStringLiteral("(*)"), frame_ticket));
    leyenda->addWidget(new QLabel(QStringLiteral("Uso Obligatorio"), frame_ticket));
    leyenda->addStretch();
    auto* bajoLista = new QVBoxLayout;
    bajoLista->addWidget(nota);
    bajoLista->addLayout(leyenda);
    bajoLista->addStretch();
    // The detail is written beside the change it goes with, in room kept for it: opening or closing
    // it moves nothing (under the list it covered the list's last rows and moved "Cambiar").
    frame_detalle = consolaNombra(new QGroupBox(QStringLiteral("Ingrese Detalle"), frame_ticket),
                                  QStringLiteral("frame_detalle"));
    QSizePolicy guardaSitio = frame_detalle->sizePolicy();
    guardaSitio.setRetainSizeWhenHidden(true);
    frame_detalle->setSizePolicy(guardaSitio);
    auto* pieLista = new QHBoxLayout;
    pieLista->addWidget(frame_cambiar);
    pieLista->addWidget(frame_detalle, 1);
    auto* lista = new QVBoxLayout(frame_ticket);
    lista->addWidget(grid_ticket, 1);
    lista->addLayout(pieLista);
    lista->addLayout(bajoLista);

    txt_detalle = consolaNombra(new QPlainTextEdit(frame_detalle), QStringLiteral("txt_detalle"));
    txt_detalle->setMaximumHeight(70);
    cmd_Aceptar = consolaNombra(new QPushButton(QStringLiteral("Aceptar"), frame_detalle), QStringLiteral("cmd_Aceptar"));
    cmd_Cancelar = consolaNombra(new QPushButton(QStringLiteral("Cancelar"), frame_detalle), QStringLiteral("cmd_Cancelar"));
    auto* detalle = new QHBoxLayout(frame_detalle);
    detalle->addWidget(txt_detalle, 1);
    auto* detalleBotones = new QVBoxLayout;
    detalleBotones->addWidget(cmd_Aceptar);
    detalleBotones->addWidget(cmd_Cancelar);
    detalleBotones->addStretch();
    detalle->addLayout(detalleBotones);

    cmd_consulta = consolaNombra(new QPushButton(QStringLiteral("Consulta"), this), QStringLiteral("cmd_consulta"));
    cmd_imprimir = consolaNombra(new QPushButton(QStringLiteral("Imprimir"), this), QStringLiteral("cmd_imprimir"));
    cmd_limpiar = consolaNombra(new QPushButton(QStringLiteral("Limpiar"), this), QStringLiteral("cmd_limpiar"));
    cmd_salir = consolaNombra(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("cmd_salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_consulta);
    botones->addWidget(cmd_imprimir);
    botones->addWidget(cmd_limpiar);
    botones->addWidget(cmd_salir);

    // Never shown: the label only keeps the staff member's RUT between clicks. cmd_consultar_Click
    // writes it and cmd_cambiar_Click reads it, both when the profile has soloAsignados.
    if (!jefe) {
        lbl_rut_personal = consolaNombra(new QLabel(QStringLiteral("Label10"), this), QStringLiteral("lbl_rut_personal"));
        lbl_rut_personal->hide();
    }

    auto* opciones = new QVBoxLayout;
    opciones->addWidget(frame_numeroticket);
    opciones->addWidget(frame_estado);
    if (frame_Funcionario_Soporte)
        opciones->addWidget(frame_Funcionario_Soporte);
    opciones->addStretch();
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_filtros);
    arriba->addWidget(frame_consultar_por);
    arriba->addLayout(opciones);
    arriba->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(frame_ticket, 1);
    todo->addLayout(botones);

    // The option frames start hidden to agree with their unchecked marks; the connections below
    // show or hide them only when a mark changes.
    frame_numeroticket->hide();
    frame_estado->hide();
    if (frame_Funcionario_Soporte)
        frame_Funcionario_Soporte->hide();
    frame_ticket->hide();
    frame_detalle->hide();
    // Opened small, with the filters alone: the list, the detail and the filters' frames make room
    // for themselves as they show.
    common::CreceConSuContenido(this);

    // toggled is also emitted when code changes a mark, so limpiar closes these frames just by
    // unchecking.
    connect(chk_fecha, &QCheckBox::toggled, dtp_fecha, &QWidget::setEnabled);
    connect(check_ticketespecifico, &QCheckBox::toggled, frame_numeroticket, &QWidget::setVisible);
    connect(check_ticketestado, &QCheckBox::toggled, frame_estado, &QWidget::setVisible);
    if (check_FuncionarioSoporte)
        connect(check_FuncionarioSoporte, &QCheckBox::toggled, frame_Funcionario_Soporte, &QWidget::setVisible);
    // "Aceptar" only hides the detail and keeps its text, which "Cambiar" needs later; "Cancelar"
    // hides it and discards the text. Neither one changes the ticket.
    connect(cmd_detalle, &QPushButton::clicked, frame_detalle, &QWidget::show);
    connect(cmd_Aceptar, &QPushButton::clicked, frame_detalle, &QWidget::hide);
    connect(cmd_Cancelar, &QPushButton::clicked, this, [this] {
        frame_detalle->hide();
        txt_detalle->clear();
    });
    connect(cmd_limpiar, &QPushButton::clicked, this, &Form_Consulta_Soporte::limpiar);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    // Makes a click handler from a method, run within AtrapaEnVentana. The method pointer is
    // captured by value because the click comes long after construye has returned.
    const auto atrapa = [this](void (Form_Consulta_Soporte::*accion)()) {
        return [this, accion] { common::AtrapaEnVentana(this, [this, accion] { (this->*accion)(); }); };
    };
    connect(cmd_consultar, &QPushButton::clicked, this, atrapa(&Form_Consulta_Soporte::cmd_consultar_Click));
    connect(cmd_cambiar, &QPushButton::clicked, this, atrapa(&Form_Consulta_Soporte::cmd_cambiar_Click));
    connect(cmd_consulta, &QPushButton::clicked, this, atrapa(&Form_Consulta_Soporte::cmd_consulta_Click));
    connect(cmd_imprimir, &QPushButton::clicked, this, atrapa(&Form_Consulta_Soporte::cmd_imprimir_Click));
}

// The reads follow one another, so an exception in one leaves the later lists empty and the date
// and the detail's limit unset.
void Form_Consulta_Soporte::carga()
{
    platform::Connection& cn = common::mainConnection();
    if (cb_Funcionario_Soporte)
        consolaLlenaCombo(cb_Funcionario_Soporte, ListaFuncionariosSoporte(cn));
    consolaLlenaCombo(cb_usuario, ListaUsuariosSolicitud(perfil_, common::loginState().UsuarioActual, cn));
    consolaLlenaCombo(cb_tiposoporte, NombresTiposSoporte());
    consolaLlenaCombo(cb_colegio, ListaColegiosSoporte(cn));
    dtp_fecha->setDate(common::Reloj::Hoy(cn));
    // The detail is written to the answer columns whole: a longer text is refused as it is typed
    // or pasted, naming the field.
    common::LimitaCaja(txt_detalle, LargoDetalleSoporte(cn), QStringLiteral("Detalle"));
}

// Takes a snapshot of the controls, with no checks and no database access. Combos are read by
// their text, so a typed value counts as much as a listed one. The date is passed along even when
// unused; porFecha says whether it applies.
FiltrosConsola Form_Consulta_Soporte::leeFiltros() const
{
    FiltrosConsola f;
    f.todo = check_Todo->isChecked();
    f.ticketEspecifico = check_ticketespecifico->isChecked();
    f.ticketEstado = check_ticketestado->isChecked();
    // The mark's pointer is tested first, so a console without that control reads as not filtering
    // by staff member.
    f.funcionario = check_FuncionarioSoporte && check_FuncionarioSoporte->isChecked();
    f.colegio = cb_colegio->currentText();
    f.tipoSoporte = cb_tiposoporte->currentText();
    f.usuario = cb_usuario->currentText();
    if (cb_Funcionario_Soporte)
        f.nombreFuncionario = cb_Funcionario_Soporte->currentText();
    f.fecha = dtp_fecha->date();
    f.porFecha = chk_fecha->isChecked();
    f.numeroTicket = txt_numero_ticket->text();
    // With no option chosen checkedId() is -1 and the state keeps its default. With id 2, for
    // example, it becomes the third text of opcionesEstado.
    if (grupoEstado_->checkedId() >= 0)
        f.estado = perfil_.opcionesEstado.value(grupoEstado_->checkedId());
    return f;
}

void Form_Consulta_Soporte::cmd_consultar_Click()
{
    // Only the frames are hidden; their marks and values stay, and leeFiltros below still reads
    // them.
    frame_numeroticket->hide();
    frame_estado->hide();
    if (frame_Funcionario_Soporte)
        frame_Funcionario_Soporte->hide();
    frame_ticket->show();

    platform::Connection& cn = common::mainConnection();
    QString rutPropio;
    // A console limited to assigned tickets needs the RUT of the user logged in. Without one the
    // click ends here, before any search is made. The label keeps it for a later change of state.
    if (perfil_.soloAsignados) {
        const std::optional<QString> rut = RutFuncionarioSoporte(common::loginState().UsuarioActual, cn);
        if (!rut) {
            consolaAvisa(QStringLiteral("Su usuario tiene problemas"));
            return;
        }
        rutPropio = *rut;
        lbl_rut_personal->setText(rutPropio);
    }
    // The filters are read once and the same snapshot serves both the lookup of names and the
    // search built from it, so the two cannot disagree.
    const FiltrosConsola filtros = leeFiltros();
    ejecuta(ArmaBusqueda(perfil_, filtros, BuscaNombresFiltros(perfil_, filtros, cn), rutPropio));

    // When the list cannot be finished, the console goes back to its cleared state and the filters
    // stay usable, so the user can search again at once.
    if (!TerminaListaTickets(*grid_ticket, ColegiosSoporte())) {
        limpiar();
        return;
    }
    // The locked frame also holds "Consultar", so a new search has to pass through "Limpiar".
    // Meanwhile the filters on screen remain those the list was made with.
    frame_filtros->setEnabled(false);
    frame_consultar_por->setEnabled(false);
    // A ticket's state is the list's last column: the window grows, within the work area, until it
    // is in sight, once the list is laid out with its types and short names.
    QTimer::singleShot(0, this, [this] { common::CreceHastaVerLaGrilla(this, grid_ticket); });
}

// Runs the search where ArmaBusqueda decided. With Ninguno it returns at once and leaves the grid
// as it was; otherwise the grid is filled last, after the notices.
void Form_Consulta_Soporte::ejecuta(const BusquedaConsola& busqueda)
{
    platform::Connection& cn = common::mainConnection();
    // The campuses left out are told once the search has its list, in their order.
    QStringList omitidos;
    // The function writes to a local list by reference, so it must not be kept beyond this call.
    const AvisoColegio aviso = [&omitidos](const QString&, const QString& mensaje) { omitidos << mensaje; };
    BusquedaTickets b;
    switch (busqueda.lugar) {
    case LugarBusqueda::Ninguno:
        return;
    case LugarBusqueda::Principal:
        b = BuscaAqui(busqueda.consulta, cn);
        break;
    // The braces end the wait with the case: by the time the notices are shown, the progress
    // window is gone and this window takes input again. The same holds for the search on all
    // campuses.
    case LugarBusqueda::Campus: {
        EsperaColegiosVentana espera(*this, QStringLiteral("Buscando tickets"));
        b = BuscaEnColegio(busqueda.consulta, busqueda.colegio, cn, aviso, espera.funcion());
        break;
    }
    case LugarBusqueda::TodosCampus: {
        EsperaColegiosVentana espera(*this, QStringLiteral("Buscando tickets"));
        b = BuscaEnTodos(busqueda.consulta, cn, aviso, espera.funcion());
        break;
    }
    }
    for (const QString& m : omitidos)
        consolaAvisa(m);
    MuestraBusqueda(*grid_ticket, b);
}

// Checks run from the row to the option, the detail and the profile's rules, and the first that
// fails ends the click. Nothing is sent to the campus until all four pass.
void Form_Consulta_Soporte::cmd_cambiar_Click()
{
    std::optional<CambioEstado> cambio = TicketDeFilaActual(*grid_ticket);
    if (!cambio)
        return;
    // An id of -1 means that no option is chosen.
    const int destino = grupoCambio_->checkedId();
    if (destino < 0) {
        consolaAvisa(QStringLiteral("Para realizar un cambio de estado primero debe seleccionar uno"));
        return;
    }
    if (txt_detalle->toPlainText().isEmpty()) {
        consolaAvisa(QStringLiteral("Para poder cambiar el estado, primero debe ingresar el detalle"));
        return;
    }
    const QString opcion = perfil_.opcionesCambio.value(destino);
    // The decision rests on the state shown in the list. A rejection is told with its message; a
    // result that is neither Rechazado nor Permitido ends the click silently.
    const DecisionCambio decision = DecideCambio(perfil_, cambio->estadoListado, opcion);
    if (decision.resultado == DecisionCambio::Rechazado)
        consolaAvisa(decision.mensaje);
    if (decision.resultado != DecisionCambio::Permitido)
        return;

    cambio->estadoNuevo = opcion;
    cambio->detalle = txt_detalle->toPlainText();
    // The RUT is the one stored by the last "Consultar". Other profiles leave the field at what
    // TicketDeFilaActual gave.
    if (perfil_.soloAsignados)
        cambio->rutFuncionario = lbl_rut_personal->text();
    // Declared outside the block so that it outlives the wait; the message below then opens over
    // an enabled window.
    ResultadoCambio r;
    {
        EsperaColegiosVentana espera(*this, QStringLiteral("Cambiando el estado del ticket %1").arg(cambio->ticket));
        r = CambiaEstadoTicket(*cambio, espera.funcion());
    }
    // Rows are matched by campus, ticket number and folio together, and the state column takes the
    // state the change returned, not the option asked for. The detail is cleared only on success:
    // after a failure it is still there to try again, and after a change the next one needs its
    // own.
    if (r.estado == ResultadoCambio::Estado::Hecho) {
        // Every row of that ticket takes its new state (a request assigned to two staff members is
        // listed twice), so that a change from its other row is not refused as another console's.
        for (int f = 1; f < grid_ticket->rows(); ++f)
            if (grid_ticket->textMatrix(f, 1) == cambio->nombreCorto &&
                grid_ticket->textMatrix(f, 2).toLongLong() == cambio->ticket &&
                grid_ticket->textMatrix(f, 7) == cambio->folio)
                grid_ticket->setTextMatrix(f, 6, EstadoComoSeMuestra(r.estadoNuevo));
        txt_detalle->clear();
    }
    consolaAvisa(r.mensaje);
}

void Form_Consulta_Soporte::cmd_consulta_Click()
{
    const std::optional<SolicitudListada> s = SolicitudDeFilaActual(*grid_ticket);
    if (!s)
        return;
    const QString nombre = QStringLiteral("Form_Consulta_Solicitud");
    // This profile opens the window first and fills it afterwards, so the wait and the messages of
    // the read appear with the window in view.
    if (perfil_.muestraSolicitudAntes) {
        if (auto* w = qobject_cast<Form_Consulta_Solicitud*>(common::openWindow(nombre)))
            w->generar_consulta(s->colegio, s->folio);
        return;
    }
    // The staff's console fills the window before it comes up.
    if (auto* abierta = qobject_cast<Form_Consulta_Solicitud*>(common::findWindow(nombre))) {
        abierta->generar_consulta(s->colegio, s->folio);
        common::openWindow(nombre);
    } else if (auto* w = qobject_cast<Form_Consulta_Solicitud*>(common::openWindow(nombre))) {
        w->generar_consulta(s->colegio, s->folio);
    }
}

// Made at the first print and kept for the next ones. It is separate from the window "Consulta"
// opens, so printing does not replace the request on show there. Its report control lives as long
// as this console does.
Form_Consulta_Solicitud& Form_Consulta_Soporte::solicitudImpresa()
{
    if (!impresa_)
        impresa_ = std::make_unique<Form_Consulta_Solicitud>();
    return *impresa_;
}

// Prints the current row's request through a window that is kept hidden. generar_consulta tells
// its own failures and returns false, in which case nothing is printed.
void Form_Consulta_Soporte::cmd_imprimir_Click()
{
    const std::optional<SolicitudListada> s = SolicitudDeFilaActual(*grid_ticket);
    if (!s)
        return;
    Form_Consulta_Solicitud& w = solicitudImpresa();
    w.hide();
    if (w.generar_consulta(s->colegio, s->folio))
        w.imprimir_consulta();
    w.hide();
}

// Returns the console to a new search: filters unlocked, marks and options cleared, option frames
// and list hidden. cmd_consultar_Click also calls it when its list cannot be finished.
void Form_Consulta_Soporte::limpiar()
{
    frame_filtros->setEnabled(true);
    frame_consultar_por->setEnabled(true);
    check_Todo->setChecked(false);
    check_ticketespecifico->setChecked(false);
    check_ticketestado->setChecked(false);
    if (check_FuncionarioSoporte)
        check_FuncionarioSoporte->setChecked(false);
    consolaVaciaCombo(cb_colegio);
    consolaVaciaCombo(cb_tiposoporte);
    consolaVaciaCombo(cb_usuario);
    if (cb_Funcionario_Soporte)
        consolaVaciaCombo(cb_Funcionario_Soporte);
    txt_numero_ticket->clear();
    // Done through the helper because unchecking the buttons one by one has no effect while their
    // group is exclusive.
    consolaDesmarca(grupoEstado_);
    consolaDesmarca(grupoCambio_);
    frame_numeroticket->hide();
    frame_estado->hide();
    frame_ticket->hide();
    if (frame_Funcionario_Soporte)
        frame_Funcionario_Soporte->hide();
    // An empty result replaces the old rows, so the hidden grid does not keep tickets from the
    // previous search.
    MuestraBusqueda(*grid_ticket, BusquedaTickets{});
}

}  // namespace kalmeo::support
