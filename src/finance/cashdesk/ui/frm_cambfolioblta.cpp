#include "finance/cashdesk/ui/frm_cambfolioblta.h"

#include "common/conexion.h"
#include "finance/cashdesk/cambio_folio_boleta.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace kalmeo::finance {

FilaCambioFolio FilaCambioFolioDeGrilla(const platform::FlexGrid& grilla, int fila)
{
    FilaCambioFolio f;
    f.fila = fila;
    const auto celda = [&](int c) {
        return fila >= 0 && fila < grilla.rows() && c < grilla.cols() ? grilla.textMatrix(fila, c) : QString();
    };
    f.folioFisico = celda(1);
    f.estado = celda(2);
    f.colegio = celda(3);
    f.runApo = celda(4);
    f.runAlu = celda(5);
    f.folioInterno = celda(11);
    return f;
}

Frm_CambFolioBlta::Frm_CambFolioBlta(QWidget* parent) : QGroupBox(QStringLiteral("Cambiar Folio Boleta"), parent)
{
    setObjectName(QStringLiteral("Frm_CambFolioBlta"));
    auto* etiqueta = new QLabel(QStringLiteral("Folio"), this);
    Text_FolioBlta = new QLineEdit(this);
    Text_FolioBlta->setObjectName(QStringLiteral("Text_FolioBlta"));
    // No length limit: a cut paste would store a folio nobody typed; the change refuses what is
    // not a folio.
    Text_FolioBlta->setAlignment(Qt::AlignRight);
    etiqueta->setBuddy(Text_FolioBlta);
    Btn_CamFolioBlta = new QPushButton(QStringLiteral("Cambiar Folio"), this);
    Btn_CamFolioBlta->setObjectName(QStringLiteral("Btn_CamFolioBlta"));
    Command3 = new QPushButton(QStringLiteral("Cancelar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* l = new QGridLayout(this);
    l->addWidget(etiqueta, 0, 0);
    l->addWidget(Text_FolioBlta, 0, 1);
    l->addWidget(Btn_CamFolioBlta, 1, 0);
    l->addWidget(Command3, 1, 1);

    connect(Btn_CamFolioBlta, &QPushButton::clicked, this, [this] { Btn_CamFolioBlta_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Text_FolioBlta, &QLineEdit::returnPressed, this, [this] { Btn_CamFolioBlta_Click(); });
    hide();
}

void Frm_CambFolioBlta::Abre(const FilaCambioFolio& fila)
{
    fila_ = fila;
    static const QRegularExpression digitos(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = digitos.match(fila.folioFisico);
    Text_FolioBlta->setText(m.hasMatch() ? QString::number(m.captured(1).toLongLong()) : QStringLiteral("0"));
    show();
    raise();
    Text_FolioBlta->setFocus();
    Text_FolioBlta->selectAll();
}

void Frm_CambFolioBlta::Btn_CamFolioBlta_Click()
{
    if (!isVisible())
        return;
    const ResultadoCambioFolio r =
        CambiaFolioBoleta({fila_.folioInterno, fila_.folioFisico, Text_FolioBlta->text(), fila_.runAlu, fila_.runApo},
                          *common::ConexionBD);
    if (r.mensaje)
        platform::dialogs().message(*r.mensaje);
    if (r.cambiado)
        emit folioCambiado(fila_.fila, r.nuevo);
    cierra();
}

void Frm_CambFolioBlta::Command3_Click()
{
    cierra();
}

void Frm_CambFolioBlta::cierra()
{
    hide();
    emit cerrado();
}

}  // namespace kalmeo::finance
