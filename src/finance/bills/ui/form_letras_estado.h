#pragma once
// Form_letras_estado ("Anular Letras"): finds stored bills of exchange by a range of physical
// folios or by guardian, shows them with their state (annulled ones in light red), and annuls one
// live bill after a confirmation, with its audit row. A bill annulled elsewhere since the search, or
// reprinted on another form, is left as it is, and the window says so.

#include "finance/bills/letras_estado.h"

#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_letras_estado : public QWidget {
    Q_OBJECT
public:
    explicit Form_letras_estado(QWidget* parent = nullptr);

    QGroupBox *frm_opciones, *frm_folio, *frm_apo, *frm_cuponeras, *frm_estado;
    QRadioButton* Option1[2];  // 0 "Por Folio", 1 "Por Apoderado"
    QLineEdit *text_desde, *text_hasta, *txt_rut_apo, *txt_nom_apo;
    QListWidget *lst_rut_apo, *lst_nom_apo;
    QLabel* lbl_Run;  // the chosen guardian's RUT
    QPushButton *cmb_buscar, *cmb_anula, *cmb_cancela;
    QProgressBar* PgBar;
    platform::FlexGrid* msh_letras;

    void IniGrillaLetrasEstado();
    void Option1_Click(int indice);
    void cmb_buscar_Click();
    void BuscaLetrasApoderado();
    void lst_nom_apo_DblClick(QListWidgetItem* item);
    void lst_rut_apo_DblClick(QListWidgetItem* item);
    void msh_letras_DblClick();
    void cmb_anula_Click();
    void cmb_cancela_Click();

    // The bills the grid shows, row i + 1 of the grid being bill i.
    const std::vector<LetraEstado>& letras() const { return letras_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void buscaNombres(const QString& texto);
    void buscaRuts(const QString& texto);
    // Enter in a guardian box: the first entry of its list, chosen as a double click would.
    void eligePrimero(common::CajaBusqueda* busqueda, QListWidget* lista);
    // Fills the grid; annulled rows light red from column `desdeColumna` on.
    void llenaGrilla(std::vector<LetraEstado> letras, int desdeColumna);
    // The row of an annulled bill in light red, from the column the search that listed it colours.
    void marcaAnulada(int fila);
    void habilitaBusqueda(bool habilita);
    // The window moved up, once it has grown by the question's panel, should the panel fall below
    // the work area.
    void panelEnPantalla();

    common::CajaBusqueda *busquedaRut_, *busquedaNombre_;
    std::vector<LetraEstado> letras_;
    int desdeColumnaAnulada_ = 0;
};

}  // namespace kalmeo::finance
