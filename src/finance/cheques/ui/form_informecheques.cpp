#include "finance/cheques/ui/form_informecheques.h"

#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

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
    // A first layout, the grid taking the room the window gains; the window's own is still to come.
    (new QVBoxLayout(frame_listado_cheques))->addWidget(grid_listado_cheques);
    auto* todo = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_por);
    arriba->addWidget(Frame5);
    arriba->addWidget(frame_alumno);
    arriba->addWidget(frame_apoderado);
    arriba->addWidget(frame_banco);
    arriba->addWidget(frame_curso);
    arriba->addWidget(frame_todos);
    todo->addLayout(arriba);
    todo->addWidget(frame_listado_cheques, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(frame_reporte);
    abajo->addWidget(Frame1);
    abajo->addWidget(Frame2);
    todo->addLayout(abajo);
    // The pickers placed in their frames, the handlers and the opening are still to come.
}

Form_InformeCheques::~Form_InformeCheques() = default;

void Form_InformeCheques::Carga(int)
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::limpia_campos()
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::oculta_frames()
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::deshabilita_frames()
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::habilita_frames()
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::llena_grilla()
{
    throw std::logic_error("sin construir");
}

void Form_InformeCheques::Ver()
{
    throw std::logic_error("sin construir");
}

SeleccionInforme Form_InformeCheques::seleccion() const
{
    throw std::logic_error("sin construir");
}

bool Form_InformeCheques::grillaConFilas() const
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
