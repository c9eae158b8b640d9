#include "finance/cheques/ui/form_informecheques.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/ui/controles_cheques.h"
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
    const auto marco = [this](const char* nombre, const QString& titulo) {
        return ControlCheques<QGroupBox>(this, nombre, titulo);
    };

    frame_por = marco("frame_por", QStringLiteral("Buscar por"));
    opt_General = ControlCheques<QRadioButton>(frame_por, "opt_General", QStringLiteral("Todos"));
    opt_banco = ControlCheques<QRadioButton>(frame_por, "opt_banco", QStringLiteral("Por Banco"));
    opt_apoderado = ControlCheques<QRadioButton>(frame_por, "opt_apoderado", QStringLiteral("Por Apoderado"));
    opt_curso = ControlCheques<QRadioButton>(frame_por, "opt_curso", QStringLiteral("Por Curso"));
    opt_alumno = ControlCheques<QRadioButton>(frame_por, "opt_alumno", QStringLiteral("Por Alumno"));

    Frame5 = marco("Frame5", QStringLiteral("Tipos de Cheque"));
    opt_Todos = ControlCheques<QRadioButton>(Frame5, "opt_Todos", QStringLiteral("Todos"));
    opt_Protestados = ControlCheques<QRadioButton>(Frame5, "opt_Protestados", QStringLiteral("Protestados"));
    opt_Cobrados = ControlCheques<QRadioButton>(Frame5, "opt_Cobrados", QStringLiteral("Cobrados"));
    opt_SinCobrar = ControlCheques<QRadioButton>(Frame5, "opt_SinCobrar", QStringLiteral("Sin Cobrar"));

    frame_alumno = marco("frame_alumno", QStringLiteral("Alumno"));
    btn_ver_alumno = ControlCheques<QPushButton>(frame_alumno, "btn_ver_alumno", QStringLiteral("Ver"));
    chec_tod_alu = ControlCheques<QCheckBox>(frame_alumno, "chec_tod_alu", QStringLiteral("Todos los Alumnos"));

    frame_apoderado = marco("frame_apoderado", QStringLiteral("Apoderado"));
    cmd_ver_apoderado = ControlCheques<QPushButton>(frame_apoderado, "cmd_ver_apoderado", QStringLiteral("Ver"));
    chec_tod_apo = ControlCheques<QCheckBox>(frame_apoderado, "chec_tod_apo", QStringLiteral("Todos los Apoderados"));

    frame_banco = marco("frame_banco", QStringLiteral("Banco"));
    btn_ver_banco = ControlCheques<QPushButton>(frame_banco, "btn_ver_banco", QStringLiteral("Ver"));
    chec_tod_ban = ControlCheques<QCheckBox>(frame_banco, "chec_tod_ban", QStringLiteral("Todos los bancos"));

    frame_curso = marco("frame_curso", QStringLiteral("Selección por Curso"));
    Btn_Ver_Lista = ControlCheques<QPushButton>(frame_curso, "Btn_Ver_Lista", QStringLiteral("Ver"));
    chec_tod_cur = ControlCheques<QCheckBox>(frame_curso, "chec_tod_cur", QStringLiteral("Todos los cursos"));

    frame_todos = marco("frame_todos", QStringLiteral("Todos"));
    btn_ver_todos = ControlCheques<QPushButton>(frame_todos, "btn_ver_todos", QStringLiteral("Ver"));

    frame_listado_cheques = marco("frame_listado_cheques", QStringLiteral("Listado de Cheques"));
    grid_listado_cheques = ControlCheques<platform::FlexGrid>(frame_listado_cheques, "grid_listado_cheques");

    frame_reporte = marco("frame_reporte", QStringLiteral("Reporte"));
    cmd_GenerarReporte =
        ControlCheques<QPushButton>(frame_reporte, "cmd_GenerarReporte", QStringLiteral("Generar Reporte"));
    cmd_sincheque = ControlCheques<QPushButton>(frame_reporte, "cmd_sincheque", QStringLiteral("Cuotas sin Cheque"));
    opt_Impresora = ControlCheques<QRadioButton>(frame_reporte, "opt_Impresora", QStringLiteral("Por Impresora"));
    opt_Pantalla = ControlCheques<QRadioButton>(frame_reporte, "opt_Pantalla", QStringLiteral("Por Pantalla"));

    Frame2 = marco("Frame2", QStringLiteral("Cancelar"));
    cmd_limpiar = ControlCheques<QPushButton>(Frame2, "cmd_limpiar", QStringLiteral("Limpiar"));
    cmd_Cancelar = ControlCheques<QPushButton>(Frame2, "cmd_Cancelar", QStringLiteral("Cancelar"));

    Frame1 = marco("Frame1", QStringLiteral("Progreso"));
    progreso = ControlCheques<QProgressBar>(Frame1, "progreso");
    progreso->setRange(0, 100);

    frame_busqueda = marco("frame_busqueda", QString());
    lbl_busqueda =
        ControlCheques<QLabel>(frame_busqueda, "lbl_busqueda", QStringLiteral("Realizando proceso de busqueda"));
    frame_busqueda->hide();

    selectores = new SelectoresChequesUi(PerfilSelectoresInforme(), this);
    colocaControlesInforme();

    for (QRadioButton* opcion : {opt_General, opt_banco, opt_apoderado, opt_curso, opt_alumno})
        connect(opcion, &QRadioButton::clicked, this, [this, opcion] { eligeOpcion(opcion); });
    for (QPushButton* ver : {btn_ver_alumno, cmd_ver_apoderado, btn_ver_banco, Btn_Ver_Lista, btn_ver_todos})
        connect(ver, &QPushButton::clicked, this, [this] { Ver(); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpia_campos(); });
    connect(cmd_Cancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(cmd_GenerarReporte, &QPushButton::clicked, this, [this] { cmd_GenerarReporte_Click(); });
    connect(cmd_sincheque, &QPushButton::clicked, this, [this] { cmd_sincheque_Click(); });
}

Form_InformeCheques::~Form_InformeCheques() = default;

namespace {

QWidget* filaInformeCheques(const QString& etiqueta, QWidget* control, QWidget* padre)
{
    auto* fila = new QWidget(padre);
    auto* l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(etiqueta, fila);
    rotulo->setMinimumWidth(60);
    l->addWidget(rotulo);
    l->addWidget(control, 1);
    return fila;
}

}  // namespace

void Form_InformeCheques::colocaControlesInforme()
{
    SelectoresChequesUi& sel = *selectores;
    const auto vertical = [](QWidget* marco, std::initializer_list<QWidget*> controles) {
        auto* l = new QVBoxLayout(marco);
        for (QWidget* c : controles)
            if (c)
                l->addWidget(c);
        l->addStretch(1);
        return l;
    };
    vertical(frame_por, {opt_General, opt_banco, opt_apoderado, opt_curso, opt_alumno});
    vertical(Frame5, {opt_Todos, opt_Protestados, opt_Cobrados, opt_SinCobrar});

    const auto marcoSeleccion = [&](QGroupBox* marco, QPushButton* ver, QCheckBox* todos,
                                    std::initializer_list<std::pair<QString, QWidget*>> filas) {
        auto* l = new QGridLayout(marco);
        int fila = 0;
        for (const auto& [etiqueta, control] : filas)
            if (control)
                l->addWidget(filaInformeCheques(etiqueta, control, marco), fila++, 0);
        if (todos)
            l->addWidget(todos, fila, 0);
        l->addWidget(ver, 0, 1, std::max(fila, 1), 1, Qt::AlignTop);
        l->setColumnStretch(0, 1);
        l->setRowStretch(fila + 1, 1);
        return l;
    };
    marcoSeleccion(frame_alumno, btn_ver_alumno, chec_tod_alu,
                   {{QStringLiteral("Año"), sel.cb_fec_alu}, {QStringLiteral("RUT"), sel.txt_Rut},
                    {QStringLiteral("Nombres"), sel.txt_Alumno}});
    marcoSeleccion(frame_apoderado, cmd_ver_apoderado, chec_tod_apo,
                   {{QStringLiteral("Año"), sel.cb_fec_apo}, {QStringLiteral("RUT"), sel.txt_RutApo},
                    {QStringLiteral("Nombres"), sel.txt_Apoderados}});
    marcoSeleccion(frame_banco, btn_ver_banco, chec_tod_ban,
                   {{QStringLiteral("Año"), sel.cb_fec_ban}, {QStringLiteral("Titular"), sel.txt_Titular},
                    {QStringLiteral("Banco"), sel.cb_banco}});
    marcoSeleccion(frame_todos, btn_ver_todos, nullptr, {{QStringLiteral("Año"), sel.cb_fec_tod}});
    {
        // The course cascade holds its own "Año", "Enseñanza", "Nivel" and "Letra".
        auto* l = new QGridLayout(frame_curso);
        if (sel.curso)
            l->addWidget(sel.curso, 0, 0);
        l->addWidget(chec_tod_cur, 1, 0);
        l->addWidget(Btn_Ver_Lista, 0, 1, Qt::AlignTop);
        l->setColumnStretch(0, 1);
    }

    (new QVBoxLayout(frame_listado_cheques))->addWidget(grid_listado_cheques);
    auto* reporte = new QGridLayout(frame_reporte);
    reporte->addWidget(cmd_GenerarReporte, 0, 0);
    reporte->addWidget(cmd_sincheque, 1, 0);
    reporte->addWidget(opt_Impresora, 0, 1);
    reporte->addWidget(opt_Pantalla, 1, 1);
    auto* cancelar = new QHBoxLayout(Frame2);
    cancelar->addWidget(cmd_limpiar);
    cancelar->addWidget(cmd_Cancelar);
    (new QVBoxLayout(Frame1))->addWidget(progreso);
    (new QVBoxLayout(frame_busqueda))->addWidget(lbl_busqueda);

    // One selection frame shows at a time, in the same place; the grid takes the room the window
    // gains.
    auto* seleccion = new QVBoxLayout;
    for (QGroupBox* marco : {frame_alumno, frame_apoderado, frame_banco, frame_curso, frame_todos})
        seleccion->addWidget(marco);
    seleccion->addWidget(frame_busqueda);
    auto* todo = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_por);
    arriba->addWidget(Frame5);
    arriba->addLayout(seleccion, 1);
    todo->addLayout(arriba);
    todo->addWidget(frame_listado_cheques, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(frame_reporte);
    abajo->addWidget(Frame1, 1);
    abajo->addWidget(Frame2);
    todo->addLayout(abajo);
    resize(1000, 680);
    ordenTabInforme();
}

void Form_InformeCheques::ordenTabInforme()
{
    // The pickers are made after the frames' buttons: the tab key goes as the window reads, from
    // the options through each frame's boxes, its "all" box and its "Ver", to the grid and the
    // buttons below.
    const SelectoresChequesUi& sel = *selectores;
    common::SelectorCursoUi* const c = sel.curso;
    QWidget* const orden[] = {
        opt_General, opt_banco, opt_apoderado, opt_curso, opt_alumno, opt_Todos, opt_Protestados, opt_Cobrados,
        opt_SinCobrar, sel.cb_fec_alu, sel.txt_Rut, sel.txt_Alumno, chec_tod_alu, btn_ver_alumno, sel.cb_fec_apo,
        sel.txt_RutApo, sel.txt_Apoderados, chec_tod_apo, cmd_ver_apoderado, sel.cb_fec_ban, sel.txt_Titular,
        sel.cb_banco, chec_tod_ban, btn_ver_banco, c ? c->IC_Agno : nullptr, c ? c->IC_Ensenanza : nullptr,
        c ? c->IC_Nivel : nullptr, c ? c->Check_Letra : nullptr, c ? c->IC_Letra : nullptr, chec_tod_cur,
        Btn_Ver_Lista, sel.cb_fec_tod, btn_ver_todos, grid_listado_cheques, cmd_GenerarReporte, cmd_sincheque,
        opt_Impresora, opt_Pantalla, cmd_limpiar, cmd_Cancelar};
    QWidget* anterior = nullptr;
    for (QWidget* control : orden) {
        if (!control)
            continue;
        if (anterior)
            setTabOrder(anterior, control);
        anterior = control;
    }
}

void Form_InformeCheques::Carga(int agnoReloj)
{
    move(0, 0);
    try {
        if (selectores->curso) {
            selectores->curso->IC_Letra->clear();
            selectores->curso->IC_Letra->setEditText(QString());
        }
        // The course cascade, the bank list and the year boxes with the report year.
        selectores->Carga(agnoReloj);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, windowTitle());
    }
    opt_Todos->setChecked(true);
    opt_Pantalla->setChecked(true);
    opt_alumno->setChecked(true);
    eligeOpcion(opt_alumno);
}

void Form_InformeCheques::eligeOpcion(QRadioButton* opcion)
{
    limpia_campos();
    oculta_frames();
    const std::pair<QRadioButton*, QGroupBox*> marcos[] = {{opt_General, frame_todos},
                                                           {opt_banco, frame_banco},
                                                           {opt_apoderado, frame_apoderado},
                                                           {opt_curso, frame_curso},
                                                           {opt_alumno, frame_alumno}};
    for (const auto& [o, marco] : marcos)
        if (o == opcion)
            marco->show();
    cmd_sincheque->setVisible(opcion != opt_banco);
}

void Form_InformeCheques::limpia_campos()
{
    for (QCheckBox* todos : {chec_tod_alu, chec_tod_ban, chec_tod_cur, chec_tod_apo})
        todos->setChecked(false);
    Frame5->setEnabled(true);
    cmd_sincheque->hide();
    progreso->setMinimum(0);
    try {
        // The pick lists hidden, the search boxes emptied, the bank list refilled.
        selectores->Limpia();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, windowTitle());
    }
    frame_reporte->setEnabled(true);
    vaciaGrillaInforme();
}

void Form_InformeCheques::vaciaGrillaInforme()
{
    grid_listado_cheques->setRows(2);
    grid_listado_cheques->clear();
}

void Form_InformeCheques::oculta_frames()
{
    for (QGroupBox* marco : {frame_alumno, frame_apoderado, frame_banco, frame_curso, frame_todos})
        marco->hide();
}

void Form_InformeCheques::deshabilita_frames()
{
    for (QGroupBox* marco : marcosInforme())
        marco->setEnabled(false);
}

void Form_InformeCheques::habilita_frames()
{
    for (QGroupBox* marco : marcosInforme())
        marco->setEnabled(true);
}

std::vector<QGroupBox*> Form_InformeCheques::marcosInforme() const
{
    return {frame_por,  Frame5,       frame_reporte, Frame2,      frame_curso,
            frame_alumno, frame_banco, frame_apoderado, frame_todos};
}

void Form_InformeCheques::llena_grilla()
{
    const platform::RecordSet filas = LeeGrillaInforme(common::mainConnection());
    if (filas.isEmpty()) {
        platform::dialogs().message(InformeSinResultados());
        return;
    }
    // One unit each time a count that starts again at 0 reaches n/40 rows, half to even.
    const qint64 paso = common::PasoAvance(filas.recordCount(), 40, common::RedondeoPaso::MitadPar);
    qint64 cuenta = 0;
    common::LlenaGrillaRecordset(*grid_listado_cheques, filas,
                                 {.numerar = true, .avance = [&](int, int) {
                                      if (paso > 0 && ++cuenta == paso) {
                                          cuenta = 0;
                                          avance().suma(1);
                                      }
                                  }});
    grid_listado_cheques->setColSel(grid_listado_cheques->cols() - 1);
}

common::Avance Form_InformeCheques::avance() const
{
    return {[this] { return progreso->value(); }, [this](int valor) { progreso->setValue(valor); }};
}

void Form_InformeCheques::Ver()
{
    const SeleccionInforme s = seleccion();
    if (const auto aviso = ValidaVerInforme(s)) {
        platform::dialogs().message(*aviso);
        return;
    }
    frame_busqueda->show();
    frame_busqueda->repaint();
    deshabilita_frames();
    vaciaGrillaInforme();
    if (s.opcion != OpcionInforme::Curso)
        progreso->setRange(0, 100);
    // A failure ends the search where it came: the window takes input again, with no list.
    const auto termina = [this] {
        habilita_frames();
        vaciaGrillaInforme();
        frame_busqueda->hide();
    };
    try {
        BuscaInforme(s, avance(), common::mainConnection());
        llena_grilla();
    } catch (const platform::DbError& e) {
        termina();
        common::AvisaErrorBD(e, windowTitle());
        return;
    } catch (const std::exception& e) {
        termina();
        common::AvisaExcepcion(e, windowTitle());
        return;
    }
    progreso->setValue(100);
    habilita_frames();
    frame_busqueda->hide();
    // The cheque type shown is the one the list was made with, until the next clearing.
    Frame5->setEnabled(false);
}

SeleccionInforme Form_InformeCheques::seleccion() const
{
    SeleccionInforme s;
    const std::pair<QRadioButton*, OpcionInforme> opciones[] = {{opt_General, OpcionInforme::Todos},
                                                                {opt_banco, OpcionInforme::Banco},
                                                                {opt_apoderado, OpcionInforme::Apoderado},
                                                                {opt_curso, OpcionInforme::Curso},
                                                                {opt_alumno, OpcionInforme::Alumno}};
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
    s.agno = selectores->agnoInforme().trimmed().toInt();
    s.todosAlumnos = chec_tod_alu->isChecked();
    s.todosApoderados = chec_tod_apo->isChecked();
    s.todosBancos = chec_tod_ban->isChecked();
    s.todosCursos = chec_tod_cur->isChecked();
    const auto texto = [](const QLineEdit* caja) { return caja ? caja->text() : QString(); };
    const SelectoresChequesUi& sel = *selectores;
    s.alumno = texto(sel.txt_Alumno);
    s.rutAlumno = texto(sel.txt_Rut);
    s.apoderado = texto(sel.txt_Apoderados);
    s.rutApoderado = texto(sel.txt_RutApo);
    s.titular = texto(sel.txt_Titular);
    s.banco = sel.cb_banco ? sel.cb_banco->currentText() : QString();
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
    return grid_listado_cheques->rows() > 1 && !grid_listado_cheques->textMatrix(1, 0).isEmpty();
}

}  // namespace kalmeo::finance
