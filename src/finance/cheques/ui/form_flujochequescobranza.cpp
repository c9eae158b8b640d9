/*
 * Carries a search from the window's boxes to the grid, and from there to a report or to the
 * protest window. An option button clears the window and shows the selection frame that goes with
 * it. That frame's "Ver" button calls Ver, which takes the boxes from seleccion, has them
 * validated, runs the search and lists the rows it left on the main connection. The general and
 * reduced reports first ask grillaConDatos for a listed cheque, while the factoring report builds
 * its own listing from the dates. Carga must follow the constructor, to fill the pickers and open
 * on the student option.
 */
#include "finance/cheques/ui/form_flujochequescobranza.h"

#include "common/avance.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/informes_flujo.h"
#include "finance/cheques/protesta_listado.h"
#include "finance/cheques/reducido_cheques.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/form_protestarcheques.h"
#include "finance/cheques/ui/panel_informe_cheques.h"
#include "finance/shared/ui/acceso.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>


namespace kalmeo::finance {

// The order of creation matters: panel_ makes frame_reporte, the parent of the report and protest
// buttons, and selectores makes the boxes that dispone places. The option handlers are connected
// last, so checking the default options runs none of them.
Form_FlujoChequesCobranza::Form_FlujoChequesCobranza(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_FlujoChequesCobranza"));
    setWindowTitle(QStringLiteral("Flujo de Cheques a Cobranza"));
    const auto marco = [this](const char* nombre, const QString& titulo) {
        return ControlCheques<QGroupBox>(this, nombre, titulo);
    };

    frame_buscar = PanelInformeCheques::opciones(
        this, "frame_buscar", QStringLiteral("Buscar"),
        {{opt_alumno, "opt_alumno", QStringLiteral("Por Alumno")}, {opt_banco, "opt_banco", QStringLiteral("Por Banco")},
         {opt_curso, "opt_curso", QStringLiteral("Por Curso")}, {opt_todos, "opt_todos", QStringLiteral("Todos")},
         {opt_factoring, "opt_factoring", QStringLiteral("Factoring")}});

    frm_fecha = marco("frm_fecha", QStringLiteral("Fecha"));
    dtp_FechaInicio = ControlCheques<platform::DateBox>(frm_fecha, "dtp_FechaInicio");
    dtp_FechaTermino = ControlCheques<platform::DateBox>(frm_fecha, "dtp_FechaTermino");
    for (QDateEdit* d : {dtp_FechaInicio, dtp_FechaTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDate(QDate::currentDate());
    }

    // The two reference parameters receive the frame's "all" box and its "Ver" button, and the
    // frame itself is returned, so one call fills three members.
    const auto seleccion = [this](const NombresSeleccion& n, QCheckBox*& todos, QPushButton*& ver) {
        const MarcoSeleccion m = PanelInformeCheques::seleccion(this, n);
        todos = m.todos;
        ver = m.ver;
        return m.marco;
    };
    // frame_todos is asked for without an "all" box, but the lambda still needs somewhere to write
    // that pointer. This local takes it and nothing reads it afterwards.
    QCheckBox* sinTodos = nullptr;
    frm_alumno = seleccion({"frm_alumno", QStringLiteral("Alumno"), "cmd_ver_alumno", "chec_tod_alu", QStringLiteral("Todos los alumnos")}, chec_tod_alu, cmd_ver_alumno);
    frm_banco = seleccion({"frm_banco", QStringLiteral("Banco"), "cmd_ver_banco", "chec_tod_ban", QStringLiteral("Todos los Bancos")}, chec_tod_ban, cmd_ver_banco);
    frm_curso = seleccion({"frm_curso", QStringLiteral("Selección por Curso"), "Btn_Ver_Lista", "chec_tod_cur", QStringLiteral("Todos los cursos")}, chec_tod_cur, Btn_Ver_Lista);
    frame_todos = seleccion({"frame_todos", QStringLiteral("Todos"), "cmd_ver_todos"}, sinTodos, cmd_ver_todos);

    frm_factoring = marco("frm_factoring", QStringLiteral("Listado de cheques a factoring"));
    opt_vin[0] = ControlCheques<QRadioButton>(frm_factoring, "opt_vin_0", QStringLiteral("Vinculados"));
    opt_vin[1] = ControlCheques<QRadioButton>(frm_factoring, "opt_vin_1", QStringLiteral("No Vinculados"));
    cmd_factoring = ControlCheques<QPushButton>(frm_factoring, "cmd_factoring", QStringLiteral("Generar reporte"));

    panel_ = std::make_unique<PanelInformeCheques>(
        this, NombresPanelInforme{"frm_listado", QStringLiteral("Listado de cheques"), "grid_listado", "frame_reporte",
                                  "frame_progreso", QStringLiteral("Progreso"), "frame_cancelar", "frame_busqueda",
                                  "Label11"});
    // controles() hands its pointers over by position, so this list must keep the order it
    // returns. Neighbours of one type, such as opt_Pantalla and opt_Impresora, could be swapped
    // without a compile error.
    std::tie(frm_listado, grid_listado, frame_reporte, opt_Pantalla, opt_Impresora, frame_progreso, progreso,
             frame_cancelar, cmd_limpiar, cmd_Cancelar, frame_busqueda, Label11) = panel_->controles();
    cmd_GenerarReporte =
        ControlCheques<QPushButton>(frame_reporte, "cmd_GenerarReporte", QStringLiteral("Reporte General"));
    cmd_ReporteReducido =
        ControlCheques<QPushButton>(frame_reporte, "cmd_ReporteReducido", QStringLiteral("Reporte Reducido"));
    cmd_Protestar = ControlCheques<QPushButton>(frame_reporte, "cmd_Protestar", QStringLiteral("Protestar Cheques"));

    selectores = new SelectoresChequesUi(PerfilSelectoresFlujo(), this);
    cr_flujocheques.setWindowTitle(windowTitle());
    // The templates read this connection's work tables.
    cr_flujocheques.setConnectionSource([] { return common::ConexionBD; });

    // Qt makes radio buttons exclusive within one parent, and these three sit in different frames,
    // so each default stands without unchecking another.
    opt_alumno->setChecked(true);
    opt_vin[0]->setChecked(true);
    opt_Pantalla->setChecked(true);
    // The report frame stays disabled until limpia_campos enables it; Carga gets there through its
    // click on opt_alumno.
    frame_reporte->setEnabled(false);
    // The protest window asks again on opening; the button is only for those it admits.
    cmd_Protestar->setVisible(AdmiteHerramientas());
    progreso->setValue(0);

    dispone();

    // The handler hangs on clicked, which a user's click or click() emits but setChecked does not.
    // Clicking the option already chosen emits it again, so that too empties the boxes and the
    // grid.
    const auto opcion = [this](QRadioButton* boton, QGroupBox* marco) {
        connect(boton, &QRadioButton::clicked, this, [this, marco] {
            limpia_campos();
            PanelInformeCheques::muestraSeleccion({frm_factoring, frm_alumno, frm_banco, frm_curso, frame_todos}, marco);
        });
    };
    opcion(opt_alumno, frm_alumno);
    opcion(opt_banco, frm_banco);
    opcion(opt_curso, frm_curso);
    opcion(opt_todos, frame_todos);
    opcion(opt_factoring, frm_factoring);
    connect(cmd_ver_alumno, &QPushButton::clicked, this, [this] { Ver(VerFlujo::Alumno); });
    connect(cmd_ver_banco, &QPushButton::clicked, this, [this] { Ver(VerFlujo::Banco); });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { Ver(VerFlujo::Curso); });
    connect(cmd_ver_todos, &QPushButton::clicked, this, [this] { Ver(VerFlujo::Todos); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpia_campos(); });
    connect(cmd_Cancelar, &QPushButton::clicked, this, [this] { close(); });
    // Wraps a member function so that it runs inside AtrapaEnVentana, because an exception must
    // not escape from a slot into Qt's event loop. The "Ver" buttons go without it, as Ver catches
    // the search's exceptions itself.
    const auto atrapa = [this](void (Form_FlujoChequesCobranza::*accion)()) {
        return [this, accion] { common::AtrapaEnVentana(this, [this, accion] { (this->*accion)(); }); };
    };
    connect(cmd_GenerarReporte, &QPushButton::clicked, this, atrapa(&Form_FlujoChequesCobranza::cmd_GenerarReporte_Click));
    connect(cmd_ReporteReducido, &QPushButton::clicked, this,
            atrapa(&Form_FlujoChequesCobranza::cmd_ReporteReducido_Click));
    connect(cmd_factoring, &QPushButton::clicked, this, atrapa(&Form_FlujoChequesCobranza::cmd_factoring_Click));
    connect(cmd_Protestar, &QPushButton::clicked, this, atrapa(&Form_FlujoChequesCobranza::abre_protesto));
    // No option handler has run yet, so the frames are matched to the checked opt_alumno by hand:
    // five hidden, then the student's shown.
    oculta_frame();
    frm_alumno->show();
}

// Places by pointer the controls of the panel, the pickers and the window, so it can run only once
// they have all been created.
void Form_FlujoChequesCobranza::dispone()
{
    auto* lf = new QGridLayout(frm_fecha);
    lf->addWidget(new QLabel(QStringLiteral("Fecha Inicio"), frm_fecha), 0, 0);
    lf->addWidget(dtp_FechaInicio, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Fecha Termino"), frm_fecha), 1, 0);
    lf->addWidget(dtp_FechaTermino, 1, 1);

    PanelInformeCheques::disponeSeleccion(
        frm_alumno, {{QStringLiteral("Nombres"), selectores->txt_Alumno}, {QStringLiteral("RUT"), selectores->txt_Rut}},
        chec_tod_alu, cmd_ver_alumno);
    PanelInformeCheques::disponeSeleccion(frm_banco,
                                          {{QStringLiteral("Titular"), selectores->txt_Titular},
                                           {QStringLiteral("RUT"), selectores->txt_RutTitular},
                                           {QStringLiteral("Banco"), selectores->cb_banco}},
                                          chec_tod_ban, cmd_ver_banco);
    // The course frame has no text rows, hence the empty list, and its cascade goes in as the last
    // argument. frame_todos, next, has neither rows nor an "all" box.
    PanelInformeCheques::disponeSeleccion(frm_curso, {}, chec_tod_cur, Btn_Ver_Lista, selectores->curso);
    PanelInformeCheques::disponeSeleccion(frame_todos, {}, nullptr, cmd_ver_todos);

    auto* lfa = new QVBoxLayout(frm_factoring);
    lfa->addWidget(opt_vin[0]);
    lfa->addWidget(opt_vin[1]);
    lfa->addWidget(cmd_factoring);

    panel_->disponeReporte({cmd_GenerarReporte, cmd_ReporteReducido});
    // The cast is unchecked: disponeReporte must already have given frame_reporte a grid layout.
    // The button takes column 2 and spans rows 0 and 1, beside the two reports.
    static_cast<QGridLayout*>(frame_reporte->layout())->addWidget(cmd_Protestar, 0, 2, 2, 1);

    // The four selection frames share one place above the dates; the factoring frame sits beside them.
    auto* fechas = new QHBoxLayout;
    fechas->addWidget(frm_fecha);
    fechas->addWidget(frm_factoring);
    fechas->addStretch(1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(panel_->lugarSeleccion({frm_alumno, frm_banco, frm_curso, frame_todos}));
    derecha->addLayout(fechas);
    derecha->addStretch(1);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_buscar);
    // The stretch of 1 gives the spare width to the right-hand side; further down, the same factor
    // gives the spare height to the grid's frame.
    arriba->addLayout(derecha, 1);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(frm_listado, 1);
    todo->addLayout(panel_->pie());
    resize(900, 620);

    // Tab goes as the office works: the option, the dates, the shown frame's boxes down to its
    // "Ver", the grid, the report and the closing buttons. Hidden frames are passed over.
    const common::SelectorCursoUi* c = selectores->curso;
    // The pickers may come without a course cascade. Its five places in the list are then null,
    // and ordenTab receives them as such.
    PanelInformeCheques::ordenTab(
        this, {opt_alumno, opt_banco, opt_curso, opt_todos, opt_factoring, dtp_FechaInicio, dtp_FechaTermino,
               selectores->txt_Alumno, selectores->txt_Rut, chec_tod_alu, cmd_ver_alumno, selectores->txt_Titular,
               selectores->txt_RutTitular, selectores->cb_banco, chec_tod_ban, cmd_ver_banco, c ? c->IC_Agno : nullptr,
               c ? c->IC_Ensenanza : nullptr, c ? c->IC_Nivel : nullptr, c ? c->Check_Letra : nullptr,
               c ? c->IC_Letra : nullptr, chec_tod_cur, Btn_Ver_Lista, cmd_ver_todos, opt_vin[0], opt_vin[1],
               cmd_factoring, grid_listado, opt_Pantalla, opt_Impresora, cmd_GenerarReporte, cmd_ReporteReducido,
               cmd_Protestar, cmd_limpiar, cmd_Cancelar});
}

// Both dates return to today, so the window opens on a period of one day.
void Form_FlujoChequesCobranza::Carga(int agnoReloj)
{
    move(0, 0);
    // The course cascade (with IC_Letra emptied first) and the banks.
    selectores->Carga(agnoReloj);
    dtp_FechaInicio->setDate(QDate::currentDate());
    dtp_FechaTermino->setDate(QDate::currentDate());
    // opt_alumno is already checked, so setChecked would do nothing here. click() emits the signal
    // whose handler clears the boxes, shows the student frame and enables the report frame.
    opt_alumno->click();
}

void Form_FlujoChequesCobranza::oculta_frame()
{
    for (QGroupBox* f : {frm_factoring, frm_alumno, frm_banco, frm_curso, frame_todos})
        f->hide();
}

// Runs on each option click and from cmd_limpiar. The dates and the choice between linked and not
// linked are left alone, so one period can be searched under several options without typing it
// again.
void Form_FlujoChequesCobranza::limpia_campos()
{
    chec_tod_alu->setChecked(false);
    chec_tod_ban->setChecked(false);
    chec_tod_cur->setChecked(false);
    progreso->setMinimum(0);
    // Empties the search boxes without searching, hides their lists and the bank text.
    selectores->Limpia();
    frame_reporte->setEnabled(true);
    // With the grid emptied, the general and reduced reports answer that there is no data until a
    // search lists something.
    panel_->vaciaGrilla();
}

// Takes no selection: it reads what BuscaFlujo has just left on the main connection, so it makes
// sense only straight after that call and on the same connection.
void Form_FlujoChequesCobranza::llena_grilla()
{
    const platform::RecordSet filas = LeeGrillaFlujo(common::mainConnection());
    panel_->llenaGrilla(filas, FlujoSinResultados(),
                        common::PasoAvance(filas.recordCount(), 50, common::RedondeoPaso::Entero),
                        {QStringLiteral("Monto")});
}

// A selection that fails validation ends with its message before anything is touched, so the
// previous listing stays in the grid. From then on the old rows are gone, whether the search
// succeeds or throws.
void Form_FlujoChequesCobranza::Ver(VerFlujo ver)
{
    // The boxes are read once, so the search runs on the same values that were validated.
    const SeleccionFlujo s = seleccion();
    if (const auto aviso = ValidaVerFlujo(ver, s)) {
        platform::dialogs().message(*aviso);
        return;
    }
    // Both ways out below, the catch and the normal end, must hide this frame again.
    panel_->muestraBusqueda(true);
    progreso->setMinimum(0);
    progreso->setValue(0);
    panel_->vaciaGrilla();
    try {
        BuscaFlujo(ver, s, panel_->avance(), common::mainConnection());
        llena_grilla();
        if (ver != VerFlujo::Todos)
            panel_->avance().etapa(100);
    } catch (const std::exception& e) {
        // The search ends at the failing statement: nothing half listed stays in the grid.
        panel_->muestraBusqueda(false);
        panel_->vaciaGrilla();
        common::AvisaExcepcion(e, windowTitle());
        return;
    }
    panel_->muestraBusqueda(false);
}

// Works from the boxes as they stand at the click, not from the rows in the grid.
void Form_FlujoChequesCobranza::abre_protesto()
{
    // The finance:: qualifier is needed: inside the class the bare name finds this method, which
    // takes no arguments, and hides the area's function. A false result means there is nothing to
    // protest, and the protest window isn't opened.
    if (!finance::abre_protesto(seleccion(), common::mainConnection())) {
        platform::dialogs().message(SinChequesAProtestar());
        return;
    }
    // The protest window asks again who opens it, then lists the table as it was just left on this
    // connection, modally.
    if (AdministradorHerramientas())
        Form_ProtestarCheques::MuestraDelFlujo(this);
}

// Copies the boxes of all the frames, hidden ones included, and leaves it to the callee to use
// those that matter for its option.
SeleccionFlujo Form_FlujoChequesCobranza::seleccion() const
{
    SeleccionFlujo s;
    s.desde = dtp_FechaInicio->date();
    s.hasta = dtp_FechaTermino->date();
    s.alumno = selectores->txt_Alumno->text();
    s.rutAlumno = selectores->txt_Rut->text();
    s.titular = selectores->txt_Titular->text();
    // The holder's RUT box may be absent from the pickers; rutTitular then keeps its default.
    if (selectores->txt_RutTitular)
        s.rutTitular = selectores->txt_RutTitular->text();
    s.banco = selectores->cb_banco->currentText();
    s.porCurso = opt_curso->isChecked();
    // Without a cascade the course fields keep their defaults. With one, the letter's text is
    // copied even when its box is off, and checkLetra tells the two cases apart.
    if (const common::SelectorCursoUi* c = selectores->curso) {
        s.ensenanza = c->IC_Ensenanza->currentText();
        s.nivel = c->IC_Nivel->currentText();
        s.letra = c->IC_Letra->currentText();
        s.checkLetra = c->Check_Letra->isChecked();
    }
    s.todosAlumnos = chec_tod_alu->isChecked();
    s.todosBancos = chec_tod_ban->isChecked();
    s.todosCursos = chec_tod_cur->isChecked();
    return s;
}

// Built anew from the boxes each time a report is asked for. The school's name and address cost a
// query, so they are read only on request and otherwise keep their defaults.
PedidoInformeFlujo Form_FlujoChequesCobranza::pedidoInforme(bool conEstablecimiento) const
{
    const SeleccionFlujo s = seleccion();
    PedidoInformeFlujo p;
    // The options are exclusive, so the first one found checked decides. Factoring is what remains
    // when the four others are off.
    p.opcion = opt_alumno->isChecked()  ? OpcionFlujo::Alumno
               : opt_banco->isChecked() ? OpcionFlujo::Banco
               : opt_curso->isChecked() ? OpcionFlujo::Curso
               : opt_todos->isChecked() ? OpcionFlujo::Todos
                                        : OpcionFlujo::Factoring;
    p.desde = s.desde;
    p.hasta = s.hasta;
    p.todosAlumnos = s.todosAlumnos;
    p.todosBancos = s.todosBancos;
    p.todosCursos = s.todosCursos;
    p.alumno = s.alumno;
    p.rutAlumno = s.rutAlumno;
    p.titular = s.titular;
    p.rutTitular = s.rutTitular;
    p.banco = s.banco;
    p.ensenanza = s.ensenanza;
    p.nivel = s.nivel;
    p.letra = s.letra;
    if (conEstablecimiento) {
        const DatosEstablecimientoCheques est = LeeEstablecimientoCheques(common::mainConnection());
        p.nomEst = est.nomEst;
        p.dirEst = est.dirEst;
    }
    return p;
}

// One report control serves the three reports, so the formulas of the last one are cleared before
// the next choice is applied; otherwise a leftover could show up in a template that doesn't set
// it.
void Form_FlujoChequesCobranza::imprime(const EleccionPlantilla& eleccion)
{
    common::LimpiaFormulas(cr_flujocheques, 30);
    panel_->imprime(cr_flujocheques, eleccion);
}

// The last listing's first cheque: row 1, the first data column.
bool Form_FlujoChequesCobranza::grillaConDatos() const
{
    // The two size tests come first so that cell (1,1) is read only if it exists. A grid of two
    // rows whose cell (1,1) is blank has no data; once a first cheque is written there it has.
    return grid_listado->rows() > 1 && grid_listado->cols() > 1 && !grid_listado->textMatrix(1, 1).isEmpty();
}

// Two cases give the same message: nothing is listed, or no template answers the request, which
// comes back as an empty optional.
void Form_FlujoChequesCobranza::cmd_GenerarReporte_Click()
{
    if (!grillaConDatos()) {
        platform::dialogs().message(FlujoSinDatosInforme());
        return;
    }
    const std::optional<EleccionPlantilla> eleccion = EligeInformeGeneralFlujo(pedidoInforme(true));
    if (!eleccion) {
        platform::dialogs().message(FlujoSinDatosInforme());
        return;
    }
    imprime(*eleccion);
}

void Form_FlujoChequesCobranza::cmd_ReporteReducido_Click()
{
    if (!grillaConDatos()) {
        platform::dialogs().message(FlujoSinDatosInforme());
        return;
    }
    // The reduced report's data must be prepared before printing, since the template reads it from
    // the work tables. This report is asked for without the school's name and address.
    PreparaReducido(common::mainConnection());
    imprime(EligeInformeReducido(pedidoInforme(false)));
}

// The grid isn't consulted, because the listing is built here from the two dates; the step must
// come before printing.
void Form_FlujoChequesCobranza::cmd_factoring_Click()
{
    const PedidoInformeFlujo p = pedidoInforme(true);
    // Read once, so that the listing and the template are chosen for the same group of cheques.
    const bool vinculados = opt_vin[0]->isChecked();
    ArmaListadoFactoring(p.desde, p.hasta, vinculados, common::mainConnection());
    imprime(EligeInformeFactoring(p, vinculados));
}

}  // namespace kalmeo::finance
