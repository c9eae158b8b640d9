#pragma once
// Form_listado_cheques_factoring, "Listado de cheques a factoring": the captured rendition cheques
// of a range of intake dates or of rendition numbers, optionally of one user, in a grid with the
// company chosen; "Exportar Excel" writes this workstation's last listing that found cheques;
// "Listado Cheques a Factoring" marks the listed cheques for the company of the search option
// selected and writes the company's list.

#include "common/ui/marco_listado.h"
#include "finance/cheques/listado_factoring.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace kalmeo::finance {

// The list frame's Frame1, Frame2, MSFlexGrid1, pgbar, Command2 and cmd_salir are
// common::MarcoListado's; the search frames sit above it.
class Form_listado_cheques_factoring : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_listado_cheques_factoring(QWidget* parent = nullptr);

    QGroupBox *Frame3, *Frame_fecha, *Frame_rendicion;
    QRadioButton *Option1, *Option2;
    QDateEdit *DTP_inicio, *DTP_hasta;
    QComboBox *cb_factoring, *cb_encargado, *cb_factoring_r, *cb_encargado_r;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *Command5, *Command3;

    void Command1_Click();
    void Command5_Click();
    // Both write the workbook at `ruta` (a new file of the documents folder when empty) and open it.
    void Command2_Click(const QString& ruta = {});
    void Command3_Click(const QString& ruta = {});

    // The cheques of the last listing that found some.
    const std::vector<ChequeListado>& listados() const { return listados_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void muestraListado(ListadoCapturados listado);
    void abre(const QString& pedida, const QString& ruta, const QString& hecho);
    std::vector<ChequeListado> listados_;
};

}  // namespace kalmeo::finance
