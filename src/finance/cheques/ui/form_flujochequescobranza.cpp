#include "finance/cheques/ui/form_flujochequescobranza.h"

#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kalmeo::finance {

Form_FlujoChequesCobranza::Form_FlujoChequesCobranza(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_FlujoChequesCobranza"));
    setWindowTitle(QStringLiteral("Flujo de Cheques a Cobranza"));
    const auto marco = [this](const char* nombre, const QString& titulo) {
        return ControlCheques<QGroupBox>(this, nombre, titulo);
    };

    frame_buscar = marco("frame_buscar", QStringLiteral("Buscar"));
    opt_alumno = ControlCheques<QRadioButton>(frame_buscar, "opt_alumno", QStringLiteral("Por Alumno"));
    opt_banco = ControlCheques<QRadioButton>(frame_buscar, "opt_banco", QStringLiteral("Por Banco"));
    opt_curso = ControlCheques<QRadioButton>(frame_buscar, "opt_curso", QStringLiteral("Por Curso"));
    opt_todos = ControlCheques<QRadioButton>(frame_buscar, "opt_todos", QStringLiteral("Todos"));
    opt_factoring = ControlCheques<QRadioButton>(frame_buscar, "opt_factoring", QStringLiteral("Factoring"));

    frm_fecha = marco("frm_fecha", QStringLiteral("Fecha"));
    dtp_FechaInicio = ControlCheques<QDateEdit>(frm_fecha, "dtp_FechaInicio");   // "Fecha Inicio"
    dtp_FechaTermino = ControlCheques<QDateEdit>(frm_fecha, "dtp_FechaTermino"); // "Fecha Termino"

    frm_alumno = marco("frm_alumno", QStringLiteral("Alumno"));
    chec_tod_alu = ControlCheques<QCheckBox>(frm_alumno, "chec_tod_alu", QStringLiteral("Todos los alumnos"));
    cmd_ver_alumno = ControlCheques<QPushButton>(frm_alumno, "cmd_ver_alumno", QStringLiteral("Ver"));

    frm_banco = marco("frm_banco", QStringLiteral("Banco"));
    chec_tod_ban = ControlCheques<QCheckBox>(frm_banco, "chec_tod_ban", QStringLiteral("Todos los Bancos"));
    cmd_ver_banco = ControlCheques<QPushButton>(frm_banco, "cmd_ver_banco", QStringLiteral("Ver"));

    frm_curso = marco("frm_curso", QStringLiteral("Selección por Curso"));
    chec_tod_cur = ControlCheques<QCheckBox>(frm_curso, "chec_tod_cur", QStringLiteral("Todos los cursos"));
    Btn_Ver_Lista = ControlCheques<QPushButton>(frm_curso, "Btn_Ver_Lista", QStringLiteral("Ver"));

    frame_todos = marco("frame_todos", QStringLiteral("Todos"));
    cmd_ver_todos = ControlCheques<QPushButton>(frame_todos, "cmd_ver_todos", QStringLiteral("Ver"));

    frm_factoring = marco("frm_factoring", QStringLiteral("Listado de cheques a factoring"));
    opt_vin[0] = ControlCheques<QRadioButton>(frm_factoring, "opt_vin_0", QStringLiteral("Vinculados"));
    opt_vin[1] = ControlCheques<QRadioButton>(frm_factoring, "opt_vin_1", QStringLiteral("No Vinculados"));
    cmd_factoring = ControlCheques<QPushButton>(frm_factoring, "cmd_factoring", QStringLiteral("Generar reporte"));

    frm_listado = marco("frm_listado", QStringLiteral("Listado de cheques"));
    grid_listado = ControlCheques<platform::FlexGrid>(frm_listado, "grid_listado");

    frame_reporte = marco("frame_reporte", QStringLiteral("Reporte"));
    opt_Pantalla = ControlCheques<QRadioButton>(frame_reporte, "opt_Pantalla", QStringLiteral("Por Pantalla"));
    opt_Impresora = ControlCheques<QRadioButton>(frame_reporte, "opt_Impresora", QStringLiteral("Por Impresora"));
    cmd_GenerarReporte =
        ControlCheques<QPushButton>(frame_reporte, "cmd_GenerarReporte", QStringLiteral("Reporte General"));
    cmd_ReporteReducido =
        ControlCheques<QPushButton>(frame_reporte, "cmd_ReporteReducido", QStringLiteral("Reporte Reducido"));
    cmd_Protestar = ControlCheques<QPushButton>(frame_reporte, "cmd_Protestar", QStringLiteral("Protestar Cheques"));

    frame_progreso = marco("frame_progreso", QStringLiteral("Progreso"));
    progreso = ControlCheques<QProgressBar>(frame_progreso, "progreso");
    progreso->setRange(0, 100);

    frame_busqueda = marco("frame_busqueda", QString());
    Label11 = ControlCheques<QLabel>(frame_busqueda, "Label11", QStringLiteral("Realizando proceso de busqueda"));
    frame_busqueda->hide();

    frame_cancelar = marco("frame_cancelar", QStringLiteral("Cancelar"));
    cmd_limpiar = ControlCheques<QPushButton>(frame_cancelar, "cmd_limpiar", QStringLiteral("Limpiar"));
    cmd_Cancelar = ControlCheques<QPushButton>(frame_cancelar, "cmd_Cancelar", QStringLiteral("Cancelar"));

    selectores = new SelectoresChequesUi(PerfilSelectoresFlujo(), this);
    // A first layout, the grid taking the room the window gains; the window's own is still to come.
    (new QVBoxLayout(frm_listado))->addWidget(grid_listado);
    auto* todo = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_buscar);
    arriba->addWidget(frm_fecha);
    arriba->addWidget(frm_alumno);
    arriba->addWidget(frm_banco);
    arriba->addWidget(frm_curso);
    arriba->addWidget(frame_todos);
    arriba->addWidget(frm_factoring);
    todo->addLayout(arriba);
    todo->addWidget(frm_listado, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(frame_reporte);
    abajo->addWidget(frame_progreso);
    abajo->addWidget(frame_cancelar);
    todo->addLayout(abajo);
    // The pickers placed in their frames, the handlers and the opening are still to come.
}

Form_FlujoChequesCobranza::~Form_FlujoChequesCobranza() = default;

void Form_FlujoChequesCobranza::Carga(int)
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::oculta_frame()
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::limpia_campos()
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::llena_grilla()
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::Ver(VerFlujo)
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::abre_protesto()
{
    throw std::logic_error("sin construir");
}

SeleccionFlujo Form_FlujoChequesCobranza::seleccion() const
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::cmd_GenerarReporte_Click()
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::cmd_ReporteReducido_Click()
{
    throw std::logic_error("sin construir");
}

void Form_FlujoChequesCobranza::cmd_factoring_Click()
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
