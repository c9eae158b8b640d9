#include "catalogs/ui/form_ingreso_uf.h"

#include "catalogs/form_ingreso_uf.h"

#include "common/fechas.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::catalogs {

namespace {

const QString kTitulo = QStringLiteral("Mantención de Valores UF");

}  // namespace

Form_IngresoUF::Form_IngresoUF(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_IngresoUF"));
    setWindowTitle(kTitulo);

    cmbMuestraMes = new QComboBox(this);
    cmbMuestraMes->setObjectName(QStringLiteral("cmbMuestraMes"));
    IC_Agno = new QComboBox(this);
    IC_Agno->setObjectName(QStringLiteral("IC_Agno"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Fecha"), this));
    filtro->addWidget(cmbMuestraMes);
    filtro->addWidget(IC_Agno);
    filtro->addStretch();

    Frame_Listado = new QGroupBox(QStringLiteral("Listado Valores UF"), this);
    Frame_Listado->setObjectName(QStringLiteral("Frame_Listado"));
    grid_talleres = new platform::FlexGrid(Frame_Listado);
    grid_talleres->setObjectName(QStringLiteral("grid_talleres"));
    (new QVBoxLayout(Frame_Listado))->addWidget(grid_talleres);

    Fra_IngresoUF = new QGroupBox(QStringLiteral("Ingreso Valores UF"), this);
    Fra_IngresoUF->setObjectName(QStringLiteral("Fra_IngresoUF"));
    dtp_inicio = new platform::DateBox(Fra_IngresoUF);
    dtp_inicio->setObjectName(QStringLiteral("dtp_inicio"));
    dtp_inicio->setCalendarPopup(true);
    dtp_inicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txt_ValorUF = new QLineEdit(Fra_IngresoUF);
    txt_ValorUF->setObjectName(QStringLiteral("txt_ValorUF"));
    auto* formato = new QGroupBox(QStringLiteral("Formato Ingreso Valor U.F."), Fra_IngresoUF);
    // Typed values follow the Chilean format: decimal comma.
    (new QVBoxLayout(formato))->addWidget(new QLabel(QStringLiteral("00000,00"), formato));
    auto* ingreso = new QGridLayout(Fra_IngresoUF);
    ingreso->addWidget(new QLabel(QStringLiteral("Fecha"), Fra_IngresoUF), 0, 0);
    ingreso->addWidget(dtp_inicio, 0, 1);
    ingreso->addWidget(new QLabel(QStringLiteral("Valor UF"), Fra_IngresoUF), 1, 0);
    ingreso->addWidget(txt_ValorUF, 1, 1);
    ingreso->addWidget(formato, 0, 2, 2, 1);

    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    cmd_nuevo = boton("cmd_nuevo", QStringLiteral("Nuevo"));
    cmd_modificar = boton("cmd_modificar", QStringLiteral("Grabar"));
    cmd_eliminar = boton("cmd_eliminar", QStringLiteral("Eliminar"));
    CmdLimpiar = boton("CmdLimpiar", QStringLiteral("Limpiar"));
    cmd_salir = boton("cmd_salir", QStringLiteral("Salir"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmd_nuevo, cmd_modificar, cmd_eliminar, CmdLimpiar, cmd_salir})
        botones->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(Frame_Listado);
    layout->addWidget(Fra_IngresoUF);
    layout->addLayout(botones);

    // Opening.
    const QDate hoy = QDate::currentDate();
    IC_Agno->addItems(AnnosUF(hoy));
    IC_Agno->setCurrentIndex(IC_Agno->count() - 1);
    for (int mes = 1; mes <= 12; ++mes)
        cmbMuestraMes->addItem(common::NombreMes(mes));
    cmbMuestraMes->setCurrentIndex(-1);
    grid_talleres->setFormatString(QStringLiteral(">Fecha|>Valor"));
    grid_talleres->setRows(2);
    dtp_inicio->setDate(hoy);
    Fra_IngresoUF->setVisible(false);

    // Only a year chosen lists; a month chosen alone waits for the year.
    connect(IC_Agno, &QComboBox::activated, this, [this] { Listar(); });
    connect(cmd_nuevo, &QPushButton::clicked, this, &Form_IngresoUF::cmd_nuevo_Click);
    connect(cmd_modificar, &QPushButton::clicked, this, &Form_IngresoUF::cmd_modificar_Click);
    connect(cmd_eliminar, &QPushButton::clicked, this, &Form_IngresoUF::cmd_eliminar_Click);
    connect(CmdLimpiar, &QPushButton::clicked, this, &Form_IngresoUF::CmdLimpiar_Click);
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
}

void Form_IngresoUF::Listar()
{
    grid_talleres->clear();
    grid_talleres->setRows(2);
    grid_talleres->setTextMatrix(0, 0, QStringLiteral("Fecha"));
    grid_talleres->setTextMatrix(0, 1, QStringLiteral("Valor"));
    if (cmbMuestraMes->currentIndex() < 0) {
        platform::msgBox(QStringLiteral("Favor ingresar mes a Consultar"), platform::Icon::Information);
        return;
    }
    try {
        const auto valores =
            ValoresUFDelMes(common::mainConnection(), IC_Agno->currentText().toInt(), cmbMuestraMes->currentIndex() + 1);
        int fila = 1;
        for (const ValorUF& v : valores) {
            grid_talleres->setColWidth(0, 2000);
            grid_talleres->setColWidth(1, 2000);
            grid_talleres->setTextMatrix(fila, 0, platform::dateToText(v.fecha));
            grid_talleres->setTextMatrix(fila, 1, platform::formatNumber(v.valor.toDouble(), QStringLiteral("#,##0.00")));
            grid_talleres->setRows(++fila + 1);
        }
        grid_talleres->setRow(1);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
    }
}

void Form_IngresoUF::cmd_nuevo_Click()
{
    txt_ValorUF->clear();
    Fra_IngresoUF->setVisible(true);
}

void Form_IngresoUF::CmdLimpiar_Click()
{
    Fra_IngresoUF->setVisible(false);
    txt_ValorUF->clear();
}

void Form_IngresoUF::cmd_modificar_Click()
{
    QString rechazo;
    const std::optional<QString> valor = LeeValorUF(txt_ValorUF->text(), &rechazo);
    if (!valor) {
        platform::msgBox(rechazo.isEmpty() ? QStringLiteral("Favor ingresar valor de U.F. ") : rechazo,
                         platform::Icon::Information, kTitulo);
        return;
    }
    try {
        GrabaValorUF(common::mainConnection(), dtp_inicio->date(), *valor);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    Listar();
}

void Form_IngresoUF::cmd_eliminar_Click()
{
    const int fila = grid_talleres->row();
    if (grid_talleres->rows() <= 2 && grid_talleres->textMatrix(1, 1).isEmpty())
        return;
    if (fila < 1) {
        platform::msgBox(QStringLiteral("Debe seleccionar el registro que desea eliminar"), platform::Icon::Information);
        return;
    }
    // The empty last row names no day: nothing is deleted, as before.
    if (const std::optional<QDate> fecha = platform::parseDate(grid_talleres->textMatrix(fila, 0))) {
        try {
            BorraValorUF(common::mainConnection(), *fecha);
        } catch (const platform::DbError& e) {
            common::AvisaErrorBD(e, objectName());
            return;
        }
    }
    platform::msgBox(QStringLiteral("El registro fue eliminado satisfactoriamente"), platform::Icon::Information);
    Listar();
}

}  // namespace kalmeo::catalogs
