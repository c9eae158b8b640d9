#include "finance/cashdesk/ui/frm_cambfolioblta.h"

#include "platform/ui/grid.h"

#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::finance {

FilaCambioFolio FilaCambioFolioDeGrilla(const platform::FlexGrid& grilla, int fila)
{
    FilaCambioFolio f;
    f.fila = fila;
    const auto celda = [&](int c) { return c < grilla.cols() && fila < grilla.rows() ? grilla.textMatrix(fila, c) : QString(); };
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
    Text_FolioBlta = new QLineEdit(this);
    Btn_CamFolioBlta = new QPushButton(QStringLiteral("Cambiar Folio"), this);
    Command3 = new QPushButton(QStringLiteral("Cancelar"), this);
    hide();
}

void Frm_CambFolioBlta::Abre(const FilaCambioFolio& fila)
{
    fila_ = fila;
    show();
}

void Frm_CambFolioBlta::Btn_CamFolioBlta_Click()
{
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
