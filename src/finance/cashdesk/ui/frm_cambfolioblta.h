#pragma once
// Frm_CambFolioBlta ("Cambiar Folio Boleta"): the small frame of the receipt query that corrects the
// physical folio of the receipt on the chosen grid row. The query window embeds it in its frame,
// hidden, and opens it on a double-click of its grid:
//
//   cambio = new Frm_CambFolioBlta(frameConsBol);
//   connect(grilla, &FlexGrid::doubleClicked, [=] {
//       grillaFrame->setEnabled(false); consultar->setEnabled(false);
//       cambio->Abre(FilaCambioFolioDeGrilla(*grilla, grilla->row()));
//   });
//   connect(cambio, &Frm_CambFolioBlta::folioCambiado, [=](int fila, qint64 nuevo) {
//       grilla->setTextMatrix(fila, 1, QString::number(nuevo)); });
//   connect(cambio, &Frm_CambFolioBlta::cerrado, [=] {
//       grillaFrame->setEnabled(true); consultar->setEnabled(true); });
//
// The change itself (finance/cashdesk/cambio_folio_boleta.h) runs on the main connection.

#include <QGroupBox>
#include <QString>

class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// The grid row the frame works on, as the query listed it.
struct FilaCambioFolio {
    int fila = 0;            // the grid row, to be rewritten when the folio changes
    QString folioFisico;     // column 1 "Folio Boleta"
    QString estado;          // column 2, the state's description ("No Emitida" on a missing folio)
    QString colegio;         // column 3
    QString runApo;          // column 4 "Apoderado"
    QString runAlu;          // column 5 "Alumno"
    QString folioInterno;    // column 11 "Folio Interno" (empty on a missing folio)
};
// The columns of the query grid's row `fila`.
FilaCambioFolio FilaCambioFolioDeGrilla(const platform::FlexGrid& grilla, int fila);

class Frm_CambFolioBlta : public QGroupBox {
    Q_OBJECT
public:
    explicit Frm_CambFolioBlta(QWidget* parent = nullptr);

    // Shows the frame for a row, the row's physical folio in Text_FolioBlta.
    void Abre(const FilaCambioFolio& fila);
    const FilaCambioFolio& filaAbierta() const { return fila_; }

    QLineEdit* Text_FolioBlta;
    QPushButton* Btn_CamFolioBlta;  // "Cambiar Folio"
    QPushButton* Command3;          // "Cancelar"

    void Btn_CamFolioBlta_Click();
    void Command3_Click();

signals:
    // The receipt of grid row `fila` now carries the physical folio `nuevo`.
    void folioCambiado(int fila, qint64 nuevo);
    // The frame closed (after a change, a refusal or "Cancelar"): the grid and "Consultar" are
    // the caller's to enable again.
    void cerrado();

private:
    void cierra();

    FilaCambioFolio fila_;
};

}  // namespace kalmeo::finance
