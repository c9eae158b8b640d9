#pragma once
// "Imprimir Contrato Educacional y Compromiso de Pago": find a guardian with a fee plan by name or
// RUT, choose the year and the agreed payment form, print the education contract. Administrators
// also get the guardian's first notice letter.

#include "finance/contracts/impresion_contrato.h"
#include "finance/contracts/pagare.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_Imprimir_Contrato_Apoderado : public QWidget {
    Q_OBJECT
public:
    explicit Form_Imprimir_Contrato_Apoderado(QWidget* parent = nullptr);
    explicit Form_Imprimir_Contrato_Apoderado(PerfilImpresionContrato perfil, QWidget* parent = nullptr);

    void Command3_Click();
    void cmd_pagare_Click();
    void ImprimeCartaAviso();
    platform::report::ReportControl& informePagare() { return cr_pagare; }

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void buscaNombre(const QString& texto);
    void buscaRut(const QString& texto);
    void eligeNombre(const QListWidgetItem* item);
    void eligeRut(const QString& rut);
    void LlenaColegiosApoderado();

    QLineEdit* Text1;
    QLineEdit* Text2;
    QListWidget* List1;
    QListWidget* List2;
    QComboBox* Combo1;
    QComboBox* ImageCombo2;
    QComboBox* ImageCombo1;
    QPushButton* Command3;
    QPushButton* cmd_pagare = nullptr;  // per the profile
    QPushButton* cmd_carta_aviso = nullptr;
    PerfilImpresionContrato perfil_;
    common::CajaBusqueda* busquedaNombre_;
    common::CajaBusqueda* busquedaRut_;
    platform::report::ReportControl cr_pagare;
    std::vector<CuotaPagare> CuotasPagare;
};

}  // namespace kalmeo::finance
