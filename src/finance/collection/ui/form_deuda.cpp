#include "finance/collection/ui/form_deuda.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "finance/collection/cuenta_corriente.h"
#include "finance/collection/ui/ensancha_columnas.h"
#include "finance/collection/ui/lanza_cartola.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreDeuda(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

constexpr int kAnchosDeuda[] = {1000, 1150, 1100, 1100, 1150, 1400};

}  // namespace

Form_Deuda::Form_Deuda(const QString& rutApo, const QString& nombreApo, const QString& agno, QWidget* parent)
    : QDialog(parent), rutApo_(rutApo), agno_(LeeAgnoCartola(agno))
{
    setObjectName(QStringLiteral("Form_Deuda"));
    const QString agnoTexto = agno.trimmed();
    setWindowTitle(QStringLiteral("Cartola de Deuda por Periodo ") + agnoTexto);
    setModal(true);
    Label1 = conNombreDeuda(new QLabel(QStringLiteral("Apoderado:"), this), "Label1");
    Text1 = conNombreDeuda(new QLineEdit(nombreApo, this), "Text1");
    Text1->setReadOnly(true);
    Label1->setBuddy(Text1);
    Label2 = conNombreDeuda(new QLabel(QStringLiteral("Fecha de Consulta:"), this), "Label2");
    Text2 = conNombreDeuda(new QLineEdit(this), "Text2");
    Text2->setReadOnly(true);
    Label2->setBuddy(Text2);
    LAgno = conNombreDeuda(new QLabel(agnoTexto, this), "LAgno");
    FlexGrid = conNombreDeuda(new platform::FlexGrid(this), "FlexGrid");
    FlexGrid->setFormatString(QStringLiteral("^Cuota|^Fecha Venc.|>Mensualidad|> Abonado|^Estado|<Fecha Pago"));
    for (int c = 0; c < 6; ++c)
        FlexGrid->setColWidth(c, kAnchosDeuda[c]);
    FlexGrid->setRows(2);
    EnsanchaColumnas(*FlexGrid, {QString(), QStringLiteral("30/09/2026"), QStringLiteral("9.999.999"),
                                 QStringLiteral("9.999.999"), QStringLiteral("Con Crédito"), QStringLiteral("30/09/2026")});
    FlexGrid->setMinimumSize(FlexGrid->widthShowingAllColumns(), 300);
    Command1 = conNombreDeuda(new QPushButton(QStringLiteral("Imprimir"), this), "Command1");
    Command2 = conNombreDeuda(new QPushButton(QStringLiteral("Volver"), this), "Command2");

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(Label1, 0, 0);
    cabecera->addWidget(Text1, 0, 1);
    cabecera->addWidget(LAgno, 0, 2);
    cabecera->addWidget(Label2, 1, 0);
    cabecera->addWidget(Text2, 1, 1);
    cabecera->setColumnStretch(1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addWidget(FlexGrid);
    todo->addLayout(botones);

    pideDestino = [this] { return Form_cta_cte_dialog::Elige(ModoDialogoCartola::SoloDestino, this); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form_Deuda::Carga()
{
    common::AtrapaEnVentana(this, [this] {
        Text2->setText(FechaConsultaDeuda(common::Reloj::Hoy(common::mainConnection())));
        LlenaGrillaDeuda();
    });
}

void Form_Deuda::LlenaGrillaDeuda()
{
    if (!agno_) {
        platform::msgBox(QString::fromUtf8(kAgnoInvalidoCartola), platform::Icon::Information,
                         QStringLiteral("Sin Información"));
        return;
    }
    const std::vector<MensualidadDeuda> filas = MensualidadesDeuda(rutApo_, *agno_, common::mainConnection());
    if (filas.empty()) {
        platform::msgBox(MensajeSinMensualidades(*agno_), platform::Icon::None, QStringLiteral("Sin Información"));
        return;
    }
    FlexGrid->setRows(static_cast<int>(filas.size()) + 2);
    for (size_t i = 0; i < filas.size(); ++i) {
        const MensualidadDeuda& d = filas[i];
        const int r = static_cast<int>(i) + 1;
        const QString celdas[] = {CuotaDeuda(d.mes),
                                  platform::dateToText(d.vencimiento),
                                  d.monto.textoMiles(),
                                  d.abonado.textoMiles(),
                                  d.descEstado,
                                  FechaPagoDeuda(d.fechaPago)};
        for (int c = 0; c < 6; ++c)
            FlexGrid->setTextMatrix(r, c, celdas[c]);
        SeleccionaFilaDeuda(r);
        QColor color;
        if (d.estado == QLatin1String("abon"))
            color = QColor(255, 255, 192);
        else if (d.estado == QLatin1String("clda"))
            color = QColor(192, 255, 192);
        else if (d.estado == QLatin1String("cred"))
            color = QColor(255, 192, 192);
        if (color.isValid())
            for (int c = 0; c < 6; ++c)
                FlexGrid->setCellBackColor(r, c, color);
    }
    // The year from its first month, however far the filling went: the oldest unpaid months are
    // the ones the user came to see.
    SeleccionaFilaDeuda(1);
    FlexGrid->scrollToTop();
    common::CreceHastaVerLaGrilla(this, FlexGrid);
}

void Form_Deuda::SeleccionaFilaDeuda(int fila)
{
    FlexGrid->setRow(fila);
    FlexGrid->setCol(0);
    FlexGrid->setRowSel(fila);
    FlexGrid->setColSel(5);
}

void Form_Deuda::Command1_Click()
{
    if (!agno_) {
        platform::msgBox(QString::fromUtf8(kAgnoInvalidoCartola), platform::Icon::Information);
        return;
    }
    const std::optional<EleccionImpresionCartola> eleccion = pideDestino();
    if (!eleccion)
        return;
    common::AtrapaEnVentana(this, [&] {
        platform::Connection& cn = common::mainConnection();
        LanzaCartola(PedidoCartolaDeuda(rutApo_, *agno_, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                                        LeeColegioCartola(cn)),
                     eleccion->pantalla);
    });
}

}  // namespace kalmeo::finance
