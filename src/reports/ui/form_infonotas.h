#pragma once
// "Panorama Curso" (Form_InfoNotas): choosing a period builds the matrix of the chosen course in the
// grid and saves it for the templates; "Generar Reportes" prints one course or all, "Exportar Excel"
// copies the grid.

#include "reports/panorama_curso.h"
#include "reports/ui/bloque_selectores.h"

#include <QWidget>

class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

class Form_InfoNotas : public QWidget {
    Q_OBJECT
public:
    explicit Form_InfoNotas(QWidget* parent = nullptr);

    // The period's Click: builds and saves the matrix of the chosen course; false when it did not.
    bool Cmd_Per_Click();
    void BtnGenRep_Click();
    // The report of the chosen course, under the period text given.
    void GenRep(const QString& periodo);
    void cmd_exportar_excel_Click();

    BloqueSelectores* selectores;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* ProgBar1;
    QPushButton* BtnGenRep;
    QPushButton* cmd_exportar_excel;
    QPushButton* BtnConfImp;
    QPushButton* BrnCanPanCur;
    QRadioButton* OptDesPan;
    QRadioButton* OptDesImp;
    QRadioButton* OptOptTod;
    QRadioButton* OptOptUno;

private:
    bool construye(const QString& columna);
    void muestra(const MatrizPanorama& matriz);
    void habilita(bool construyendo);
};

}  // namespace kalmeo::reports
