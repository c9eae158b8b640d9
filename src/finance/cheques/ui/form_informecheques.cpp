/*
 * Turns the window's boxes into one SeleccionInforme, has it validated and runs the search on the
 * main connection, from which the grid is then read back. Construction makes the frames first,
 * then the pickers, then the layout that joins them; Carga follows to fill the pickers and set the
 * starting options. A click on a search option clears the window and swaps the selection frame.
 * The "Ver" buttons share one handler, which locks the frames while it searches and leaves Frame5
 * locked on success, until limpia_campos opens it again.
 */
#include "finance/cheques/ui/form_informecheques.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/panel_informe_cheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kalmeo::finance {

Form_InformeCheques::Form_InformeCheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_InformeCheques"));
    setWindowTitle(QStringLiteral("Informe de Cheques"));
    frame_por = PanelInformeCheques::opciones(
        this, "frame_por", QStringLiteral("Buscar por"),
        {{opt_General, "opt_General", QStringLiteral("Todos")}, {opt_banco, "opt_banco", QStringLiteral("Por Banco")},
         {opt_apoderado, "opt_apoderado", QStringLiteral("Por Apoderado")},
         {opt_curso, "opt_curso", QStringLiteral("Por Curso")}, {opt_alumno, "opt_alumno", QStringLiteral("Por Alumno")}});
    Frame5 = PanelInformeCheques::opciones(this, "Frame5", QStringLiteral("Tipos de Cheque"),
                                           {{opt_Todos, "opt_Todos", QStringLiteral("Todos")},
                                            {opt_Protestados, "opt_Protestados", QStringLiteral("Protestados")},
                                            {opt_Cobrados, "opt_Cobrados", QStringLiteral("Cobrados")},
                                            {opt_SinCobrar, "opt_SinCobrar", QStringLiteral("Sin Cobrar")}});

    // The selection frames, one a line: the frame, its caption, its "Ver", its "all" box.
    const auto seleccion = [this](const NombresSeleccion& n, QPushButton*& ver, QCheckBox** todos) {
        // Hands back the frame as the result and the "Ver" button through the reference, so each
        // call below sets up to three members at once.
        const MarcoSeleccion m = PanelInformeCheques::seleccion(this, n);
        ver = m.ver;
        // frame_todos has no "all" box and passes nullptr here; the other four pass the address of
        // their member.
        if (todos)
            *todos = m.todos;
        return m.marco;
    };
    frame_alumno = seleccion({"frame_alumno", QStringLiteral("Alumno"), "btn_ver_alumno", "chec_tod_alu", QStringLiteral("Todos los Alumnos")}, btn_ver_alumno, &chec_tod_alu);
    frame_apoderado = seleccion({"frame_apoderado", QStringLiteral("Apoderado"), "cmd_ver_apoderado", "chec_tod_apo", QStringLiteral("Todos los Apoderados")}, cmd_ver_apoderado, &chec_tod_apo);
    frame_banco = seleccion({"frame_banco", QStringLiteral("Banco"), "btn_ver_banco", "chec_tod_ban", QStringLiteral("Todos los bancos")}, btn_ver_banco, &chec_tod_ban);
    frame_curso = seleccion({"frame_curso", QStringLiteral("Selección por Curso"), "Btn_Ver_Lista", "chec_tod_cur", QStringLiteral("Todos los cursos")}, Btn_Ver_Lista, &chec_tod_cur);
    frame_todos = seleccion({"frame_todos", QStringLiteral("Todos"), "btn_ver_todos"}, btn_ver_todos, nullptr);

    // The panel has to exist before the tie below, which takes its controls, and it stays alive
    // with the window because later methods keep calling it.
    panel_ = std::make_unique<PanelInformeCheques>(
        this, NombresPanelInforme{"frame_listado_cheques", QStringLiteral("Listado de Cheques"), "grid_listado_cheques",
                                  "frame_reporte", "Frame1", QStringLiteral("Progreso"), "Frame2", "frame_busqueda",
                                  "lbl_busqueda"});
    // Matched by position with what controles() returns. Several neighbours share a type, such as
    // cmd_limpiar and cmd_Cancelar, so swapping two of them would still compile and cross their
    // roles.
    std::tie(frame_listado_cheques, grid_listado_cheques, frame_reporte, opt_Pantalla, opt_Impresora, Frame1, progreso,
             Frame2, cmd_limpiar, cmd_Cancelar, frame_busqueda, lbl_busqueda) = panel_->controles();
    // Both print buttons are created inside frame_reporte, which holds a valid pointer only after
    // the tie above.
    cmd_GenerarReporte =
        ControlCheques<QPushButton>(frame_reporte, "cmd_GenerarReporte", QStringLiteral("Generar Reporte"));
    cmd_sincheque = ControlCheques<QPushButton>(frame_reporte, "cmd_sincheque", QStringLiteral("Cuotas sin Cheque"));

    // Must come before colocaControlesInforme, which dereferences selectores to place the boxes in
    // the frames.
    selectores = new SelectoresChequesUi(PerfilSelectoresInforme(), this);
    colocaControlesInforme();
    // The templates read this connection's work tables, so the control reads on the main connection.
    cr_InformeCheques.setConnectionSource([] {
        // Called for its effect, with the result dropped, before ConexionBD is read; the lambda
        // looks the connection up when the control asks for it, not when the window is built.
        common::mainConnection();
        return common::ConexionBD;
    });

    // Qt emits clicked for the user's click but not for setChecked, which is why Carga calls
    // eligeOpcion itself after checking opt_alumno.
    for (QRadioButton* opcion : {opt_General, opt_banco, opt_apoderado, opt_curso, opt_alumno})
        connect(opcion, &QRadioButton::clicked, this, [this, opcion] { eligeOpcion(opcion); });
    // One handler serves the five buttons: Ver finds out what to search from the checked option in
    // seleccion(), not from the button that was pressed.
    for (QPushButton* ver : {btn_ver_alumno, cmd_ver_apoderado, btn_ver_banco, Btn_Ver_Lista, btn_ver_todos})
        connect(ver, &QPushButton::clicked, this, [this] { Ver(); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpia_campos(); });
    connect(cmd_Cancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(cmd_GenerarReporte, &QPushButton::clicked, this, [this] { cmd_GenerarReporte_Click(); });
    connect(cmd_sincheque, &QPushButton::clicked, this, [this] { cmd_sincheque_Click(); });
}

// Needs the frames, the pickers and the two print buttons already made. It fills each selection
// frame first, then stacks the window: options and selection on top, the grid in the middle, the
// panel's foot below.
void Form_InformeCheques::colocaControlesInforme()
{
    SelectoresChequesUi& sel = *selectores;

    PanelInformeCheques::disponeSeleccion(frame_alumno,
                                          {{QStringLiteral("Año"), sel.cb_fec_alu},
                                           {QStringLiteral("RUT"), sel.txt_Rut},
                                           {QStringLiteral("Nombres"), sel.txt_Alumno}},
                                          chec_tod_alu, btn_ver_alumno);
    PanelInformeCheques::disponeSeleccion(frame_apoderado,
                                          {{QStringLiteral("Año"), sel.cb_fec_apo},
                                           {QStringLiteral("RUT"), sel.txt_RutApo},
                                           {QStringLiteral("Nombres"), sel.txt_Apoderados}},
                                          chec_tod_apo, cmd_ver_apoderado);
    PanelInformeCheques::disponeSeleccion(frame_banco,
                                          {{QStringLiteral("Año"), sel.cb_fec_ban},
                                           {QStringLiteral("Titular"), sel.txt_Titular},
                                           {QStringLiteral("Banco"), sel.cb_banco}},
                                          chec_tod_ban, btn_ver_banco);
    // The nullptr stands where the other frames give their "all" box; here the year is the one
    // thing to choose.
    PanelInformeCheques::disponeSeleccion(frame_todos, {{QStringLiteral("Año"), sel.cb_fec_tod}}, nullptr,
                                          btn_ver_todos);
    // The course cascade holds its own "Año", "Enseñanza", "Nivel" and "Letra".
    PanelInformeCheques::disponeSeleccion(frame_curso, {}, chec_tod_cur, Btn_Ver_Lista, sel.curso);
    panel_->disponeReporte({cmd_GenerarReporte, cmd_sincheque});

    // One selection frame shows at a time, in the same place; the grid takes the room the window
    // gains.
    auto* todo = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_por);
    arriba->addWidget(Frame5);
    arriba->addWidget(panel_->lugarSeleccion({frame_alumno, frame_apoderado, frame_banco, frame_curso, frame_todos}), 1);
    todo->addLayout(arriba);
    todo->addWidget(frame_listado_cheques, 1);
    todo->addLayout(panel_->pie());
    resize(1000, 680);
    // Comes last because Qt links tab stops only between widgets of the same window, so the
    // controls need their places first.
    ordenTabInforme();
}

void Form_InformeCheques::ordenTabInforme()
{
    // The pickers are made after the frames' buttons: the tab key goes as the window reads, from
    // the options through each frame's boxes, its "all" box and its "Ver", to the grid and the
    // buttons below.
    const SelectoresChequesUi& sel = *selectores;
    // The cascade can be absent. The five conditional entries below then become null pointers in
    // the list instead of being read through a null c.
    common::SelectorCursoUi* const c = sel.curso;
    PanelInformeCheques::ordenTab(this, {
        opt_General, opt_banco, opt_apoderado, opt_curso, opt_alumno, opt_Todos, opt_Protestados, opt_Cobrados,
        opt_SinCobrar, sel.cb_fec_alu, sel.txt_Rut, sel.txt_Alumno, chec_tod_alu, btn_ver_alumno, sel.cb_fec_apo,
        sel.txt_RutApo, sel.txt_Apoderados, chec_tod_apo, cmd_ver_apoderado, sel.cb_fec_ban, sel.txt_Titular,
        sel.cb_banco, chec_tod_ban, btn_ver_banco, c ? c->IC_Agno : nullptr, c ? c->IC_Ensenanza : nullptr,
        c ? c->IC_Nivel : nullptr, c ? c->Check_Letra : nullptr, c ? c->IC_Letra : nullptr, chec_tod_cur,
        Btn_Ver_Lista, sel.cb_fec_tod, btn_ver_todos, grid_listado_cheques, cmd_GenerarReporte, cmd_sincheque,
        opt_Impresora, opt_Pantalla, cmd_limpiar, cmd_Cancelar});
}

void Form_InformeCheques::Carga(int agnoReloj)
{
    move(0, 0);
    try {
        if (selectores->curso) {
            // Emptied before the load so that no letter from an earlier one remains; setEditText
            // also removes typed text, which counts only when the box is editable.
            selectores->curso->IC_Letra->clear();
            selectores->curso->IC_Letra->setEditText(QString());
        }
        // The course cascade, the bank list and the year boxes with the report year.
        selectores->Carga(agnoReloj);
    } catch (const platform::DbError& e) {
        // The error is reported and the method goes on, so the window still opens with its options
        // set and one selection frame shown, even if the pickers were left partly filled.
        common::AvisaErrorBD(e, windowTitle());
    }
    opt_Todos->setChecked(true);
    opt_Pantalla->setChecked(true);
    opt_alumno->setChecked(true);
    eligeOpcion(opt_alumno);
}

// Relies on limpia_campos running first: that call hides cmd_sincheque, and the last line here
// decides whether it shows again. With opt_curso, frame_curso appears and the button returns; with
// opt_banco, frame_banco appears and the button stays hidden.
void Form_InformeCheques::eligeOpcion(QRadioButton* opcion)
{
    limpia_campos();
    const std::pair<QRadioButton*, QGroupBox*> marcos[] = {{opt_General, frame_todos},
                                                           {opt_banco, frame_banco},
                                                           {opt_apoderado, frame_apoderado},
                                                           {opt_curso, frame_curso},
                                                           {opt_alumno, frame_alumno}};
    // Compares pointers, so exactly one pair matches when the argument is one of the five search
    // options; another button would leave the frames as they were.
    for (const auto& [o, marco] : marcos)
        if (o == opcion)
            PanelInformeCheques::muestraSeleccion(
                {frame_alumno, frame_apoderado, frame_banco, frame_curso, frame_todos}, marco);
    cmd_sincheque->setVisible(opcion != opt_banco);
}

// Serves both the clear button and a change of search option. It drops the listed result as well
// as the boxes, so the grid does not keep rows that belong to an earlier selection.
void Form_InformeCheques::limpia_campos()
{
    for (QCheckBox* todos : {chec_tod_alu, chec_tod_ban, chec_tod_cur, chec_tod_apo})
        todos->setChecked(false);
    // Releases the lock that a successful Ver leaves on the cheque type; the list made with that
    // type is emptied below.
    Frame5->setEnabled(true);
    cmd_sincheque->hide();
    progreso->setMinimum(0);
    try {
        // The pick lists hidden, the search boxes emptied, the bank list refilled.
        selectores->Limpia();
    } catch (const platform::DbError& e) {
        // A failed refill is reported without leaving the method, so the grid is still emptied.
        common::AvisaErrorBD(e, windowTitle());
    }
    frame_reporte->setEnabled(true);
    panel_->vaciaGrilla();
}

void Form_InformeCheques::oculta_frames()
{
    for (QGroupBox* marco : {frame_alumno, frame_apoderado, frame_banco, frame_curso, frame_todos})
        marco->hide();
}

// Disabling a group box disables the controls inside it, so this pass keeps options, boxes and
// "Ver" buttons from starting a second search during the first.
void Form_InformeCheques::deshabilita_frames()
{
    for (QGroupBox* marco : marcosInforme())
        marco->setEnabled(false);
}

// Enables Frame5 along with the rest, so a caller that wants the cheque type locked must disable
// it after this call.
void Form_InformeCheques::habilita_frames()
{
    for (QGroupBox* marco : marcosInforme())
        marco->setEnabled(true);
}

// Shared by the disabling and the enabling so that both touch the same frames; a frame in one pass
// but not the other could stay locked. The grid's frame, the progress frame and frame_busqueda are
// left out and keep their state during a search.
std::vector<QGroupBox*> Form_InformeCheques::marcosInforme() const
{
    return {frame_por,  Frame5,       frame_reporte, Frame2,      frame_curso,
            frame_alumno, frame_banco, frame_apoderado, frame_todos};
}

// Takes no selection: it shows what the last BuscaInforme left to be read on the main connection,
// so it belongs straight after that call. The number of rows sets the progress step: 100 rows give
// 100/40 = 2.5, rounded to 2, and 140 give 3.5, rounded to 4.
void Form_InformeCheques::llena_grilla()
{
    const platform::RecordSet filas = LeeGrillaInforme(common::mainConnection());
    // One unit each n/40 rows, half to even.
    panel_->llenaGrilla(filas, InformeSinResultados(),
                        common::PasoAvance(filas.recordCount(), 40, common::RedondeoPaso::MitadPar),
                        {QStringLiteral("Cuota"), QStringLiteral("Monto Cheque"), QStringLiteral("Mon. Asig.")});
}

// Runs in a fixed order: read and validate, lock, search, fill, unlock. The early returns after a
// failure skip the final lock of Frame5, so the cheque type can still be changed before another
// try.
void Form_InformeCheques::Ver()
{
    const SeleccionInforme s = seleccion();
    // Checked before anything is touched, so a refused selection leaves the previous list and the
    // enabled frames as they were.
    if (const auto aviso = ValidaVerInforme(s)) {
        platform::dialogs().message(*aviso);
        return;
    }
    panel_->muestraBusqueda(true);
    deshabilita_frames();
    panel_->vaciaGrilla();
    // The four other searches start on a bar of 0 to 100, which setValue(100) fills at the end;
    // for a course the range is not set here.
    if (s.opcion != OpcionInforme::Curso)
        progreso->setRange(0, 100);
    // A failure ends the search where it came: the window takes input again, with no list.
    const auto termina = [this] {
        habilita_frames();
        panel_->vaciaGrilla();
        panel_->muestraBusqueda(false);
    };
    try {
        // Search and fill share the try, so an error halfway through the fill also goes through
        // termina, which removes the rows already placed.
        BuscaInforme(s, panel_->avance(), common::mainConnection());
        llena_grilla();
    } catch (const platform::DbError& e) {
        // Restores the window before the message appears, so the search notice is gone and the
        // frames are enabled by the time the error is shown.
        termina();
        common::AvisaErrorBD(e, windowTitle());
        return;
    } catch (const std::exception& e) {
        termina();
        common::AvisaExcepcion(e, windowTitle());
        return;
    }
    progreso->setValue(100);
    // Has to precede the locking of Frame5 below, because it enables that frame too; the other way
    // round the lock would be undone at once.
    habilita_frames();
    panel_->muestraBusqueda(false);
    // The cheque type shown is the one the list was made with, until the next clearing.
    Frame5->setEnabled(false);
}

// Takes a snapshot of the window without changing it. Texts and boxes are copied for all the
// options, even hidden ones, and s.opcion tells which of them count.
SeleccionInforme Form_InformeCheques::seleccion() const
{
    SeleccionInforme s;
    const std::pair<QRadioButton*, OpcionInforme> opciones[] = {{opt_General, OpcionInforme::Todos},
                                                                {opt_banco, OpcionInforme::Banco},
                                                                {opt_apoderado, OpcionInforme::Apoderado},
                                                                {opt_curso, OpcionInforme::Curso},
                                                                {opt_alumno, OpcionInforme::Alumno}};
    // If no option were checked, s.opcion would keep the default of SeleccionInforme; the loop
    // over the cheque types works the same way.
    for (const auto& [o, opcion] : opciones)
        if (o->isChecked())
            s.opcion = opcion;
    const std::pair<QRadioButton*, TipoCheque> tipos[] = {{opt_Todos, TipoCheque::Todos},
                                                          {opt_Protestados, TipoCheque::Protestados},
                                                          {opt_Cobrados, TipoCheque::Cobrados},
                                                          {opt_SinCobrar, TipoCheque::SinCobrar}};
    for (const auto& [o, tipo] : tipos)
        if (o->isChecked())
            s.tipo = tipo;
    // toInt gives 0 for an empty or non-numeric text, so " 2024 " becomes 2024 and "" becomes 0.
    // This one year serves every option, the course included: the cascade's own IC_Agno is not
    // read here.
    s.agno = selectores->agnoInforme().trimmed().toInt();
    s.todosAlumnos = chec_tod_alu->isChecked();
    s.todosApoderados = chec_tod_apo->isChecked();
    s.todosBancos = chec_tod_ban->isChecked();
    s.todosCursos = chec_tod_cur->isChecked();
    // A picker that was not created counts as an empty text instead of being dereferenced.
    const auto texto = [](const QLineEdit* caja) { return caja ? caja->text() : QString(); };
    const SelectoresChequesUi& sel = *selectores;
    s.alumno = texto(sel.txt_Alumno);
    s.rutAlumno = texto(sel.txt_Rut);
    s.apoderado = texto(sel.txt_Apoderados);
    s.rutApoderado = texto(sel.txt_RutApo);
    s.titular = texto(sel.txt_Titular);
    s.banco = sel.cb_banco ? sel.cb_banco->currentText() : QString();
    // Without the cascade, the course fields keep their defaults.
    if (sel.curso) {
        s.ensenanza = sel.curso->IC_Ensenanza->currentText();
        s.nivel = sel.curso->IC_Nivel->currentText();
        s.letra = sel.curso->IC_Letra->currentText();
        s.checkLetra = sel.curso->Check_Letra->isChecked();
    }
    return s;
}

bool Form_InformeCheques::grillaConFilas() const
{
    // Row 0 is the heading, so one row means no list, and the first test also keeps row 1 from
    // being read when it does not exist. A second row with an empty first cell still counts as no
    // list; with "12" in that cell the result is true.
    return grid_listado_cheques->rows() > 1 && !grid_listado_cheques->textMatrix(1, 0).isEmpty();
}

}  // namespace kalmeo::finance
