#pragma once
// "Archivo de carga para Upago": the gateway's debtor list ("Listar apoderados") or the unpaid
// academy inscriptions ("Academias") in the grid (finance/collection/carga_upago.h), and
// "Exportar Excel", the gateway's load workbook (finance/collection/planilla_carga_upago.h).

#include "common/ui/marco_listado.h"
#include "finance/collection/carga_upago.h"

#include <QWidget>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// Fills the grid with a list: column 0 numbers the rows ("Nº", hidden without `numerar`), the
// headings come from the column names ("Rut o Pasaporte(*)", the optional columns bare, the rest
// with "(*)"), a null value shows "Null"; each column as wide as its widest text plus 100 twips.
// An empty list leaves two columns and two rows.
void LlenaGrillaUpago(const ListaUpago& lista, platform::FlexGrid& grilla, bool numerar);

class Form_carga_upago : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_carga_upago(QWidget* parent = nullptr);

    QPushButton* Command1;
    QPushButton* Command3;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void muestraLista(const ListaUpago& lista, const QString& sinFilas);
};

}  // namespace kalmeo::finance
