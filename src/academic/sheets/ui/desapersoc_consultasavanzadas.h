#pragma once
// "Consulta Avanzada de Informes de Desarrollo Personal": a student's sheets found by name or RUT,
// or the sheets of a year narrowed course by course, and the reprint of one sheet
// (academic/consulta_desarrollo.h). It writes nothing.

#include "academic/sheets/consulta_desarrollo.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class DesaPerSoc_ConsutasAvanzadas : public QWidget {
    Q_OBJECT
public:
    explicit DesaPerSoc_ConsutasAvanzadas(QWidget* parent = nullptr);

    void List1_DblClick(int fila);
    void List2_DblClick(int fila);
    void IMC_Click(QComboBox* lista);  // the filter reactions
    void IMC_Change(QComboBox* lista);  // the text of the period or teaching-type list typed
    void Command3_Click();             // "Ir"
    void Command1_Click();             // "Ver Informe"

    QTabWidget* SSTab1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QListWidget* List1;
    QListWidget* List2;
    platform::FlexGrid* MSFGinf;
    platform::FlexGrid* MSFGaec;
    QComboBox* IMCagno;
    QComboBox* IMCper;
    QComboBox* IMCcod;
    QComboBox* IMCgra;
    QComboBox* IMCletra;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listaInformes();
    void llenaConsulta(const FiltroConsulta& f);
    void llenaLista(QComboBox* lista, const QString& columna, const FiltroConsulta& f);
    FiltroConsulta filtro(int hasta) const;
    bool enCarga_ = false;
};

}  // namespace kalmeo::academic
