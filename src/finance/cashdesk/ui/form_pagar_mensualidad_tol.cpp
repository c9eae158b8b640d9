#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "finance/cashdesk/cuotas_uf.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::finance {

namespace {

const PerfilVentanaPago kPerfilTol{
    .nombre = "Form_Pagar_Mensualidad_tol",
    .variante = VarianteCaja::Tol,
    .protCian = true,
    .columnaTaller = true,
    .descuentos = false,
    .totalesBecas = false,
    .textoCommand1 = "Salir",
    .totalesConSigno = true,
};

template <typename T>
T* nombradoTol(T* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_Pagar_Mensualidad_tol::Form_Pagar_Mensualidad_tol(QWidget* parent) : VentanaPago(kPerfilTol, parent)
{
    Frame_UF = nombradoTol(new QGroupBox(QStringLiteral("Valor UF")), "Frame_UF");
    txt_uf = nombradoTol(new QLineEdit, "txt_uf");
    txt_uf->setReadOnly(true);
    txt_uf->setAlignment(Qt::AlignRight);
    txt_uf->setMaximumWidth(90);
    dtp_fecha_uf = nombradoTol(new QDateEdit(QDate::currentDate()), "dtp_fecha_uf");
    dtp_fecha_uf->setCalendarPopup(true);
    dtp_fecha_uf->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    {
        auto* l = new QHBoxLayout(Frame_UF);
        l->addWidget(txt_uf);
        l->addWidget(dtp_fecha_uf);
    }
    // The year and, beside it, the UF date, which together choose what the plan costs, stand beside
    // the students: the guardian's name then has the top row's room.
    filaSuperior_->removeWidget(Frame_Anno);
    filaAlumnos_->addWidget(Frame_Anno, 0, Qt::AlignTop);
    filaAlumnos_->addWidget(Frame_UF, 0, Qt::AlignTop);

    Frame_taller = nombradoTol(new QGroupBox(QStringLiteral("Academia Deportiva")), "Frame_taller");
    cb_tipo_taller = nombradoTol(new QComboBox, "cb_tipo_taller");
    cb_tipo_taller->addItems({QStringLiteral("ACADEMIA"), QStringLiteral("SELECCION")});
    cb_tipo_cliente = nombradoTol(new QComboBox, "cb_tipo_cliente");
    cb_tipo_cliente->addItems({QStringLiteral("ALUMNO"), QStringLiteral("APODERADO")});
    {
        auto* l = new QGridLayout(Frame_taller);
        l->addWidget(new QLabel(QStringLiteral("Tipo Taller")), 0, 0);
        l->addWidget(cb_tipo_taller, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Tipo Cliente")), 1, 0);
        l->addWidget(cb_tipo_cliente, 1, 1);
    }
    frame_gastos_cobranza = nombradoTol(new QGroupBox(QStringLiteral("Gastos de cobranza")), "frame_gastos_cobranza");
    new QVBoxLayout(frame_gastos_cobranza);
    Frame_taller->hide();
    frame_gastos_cobranza->hide();
    // Both take the documents' place when shown.
    const int info = filaInferior_->indexOf(Frame_Info);
    filaInferior_->insertWidget(info + 1, frame_gastos_cobranza, 4);
    filaInferior_->insertWidget(info + 1, Frame_taller, 4);

    // "Multas" and "Agregar Taller" under the window's buttons.
    cmd_gastos_cobranza = nombradoTol(new QPushButton(QStringLiteral("Multas")), "cmd_gastos_cobranza");
    cmd_taller = nombradoTol(new QPushButton(QStringLiteral("Agregar Taller")), "cmd_taller");
    filaInferior_->removeWidget(Frame_Botones);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Frame_Botones, 1);
    auto* cargos = new QHBoxLayout;
    cargos->addWidget(cmd_gastos_cobranza);
    cargos->addWidget(cmd_taller);
    botones->addLayout(cargos);
    filaInferior_->addLayout(botones);

    connect(dtp_fecha_uf, &QDateEdit::dateChanged, this, [this] { muestraValorUF(); });
    muestraValorUF();
}

void Form_Pagar_Mensualidad_tol::muestraValorUF()
{
    txt_uf->clear();
    if (!common::ConexionBD)
        return;  // a window built without a campus yet
    atrapa("dtp_fecha_uf_Change",
           [this] { txt_uf->setText(ValorUFDelDia(dtp_fecha_uf->date(), *common::ConexionBD).value_or(QString())); });
}

// "Emitir Boleta", "Imprimir Boleta" and "Agregar al Libro" of this window do nothing yet.
void Form_Pagar_Mensualidad_tol::Command2_Click() {}
void Form_Pagar_Mensualidad_tol::Command3_Click() {}
void Form_Pagar_Mensualidad_tol::Command4_Click() {}

void Form_Pagar_Mensualidad_tol::ordenaDetalles(std::vector<FilaDetalleCaja>& filas)
{
    OrdenaDetallesTol(filas);
}

void Form_Pagar_Mensualidad_tol::muestraOcultos()
{
    montos_ = CalculaMontosTol(detalles(), seleccion());
    incor = TextoOculto(montos_.incor);
    matric = TextoOculto(montos_.matric);
    c_co = TextoOculto(montos_.cCo);
    t_cu = TextoOculto(montos_.tCu);
    taller = TextoOculto(montos_.taller);
    nombre_taller = montos_.nombreTaller;
    txt_gastos_cobranza = TextoOculto(montos_.gastosCobranza);
}

// The UF repricing of the guardian's open fees comes here, with the plan changes.
void Form_Pagar_Mensualidad_tol::ActualizaCuotasUF() {}

}  // namespace kalmeo::finance
