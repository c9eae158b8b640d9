#pragma once
// "Cartola de Cuenta Corriente por Apoderado": one guardian's current account for one school year.
// The guardian is found by name or RUT as typed (finance/ledger/ui/buscador_apoderado.h); the
// students grid shows what each student owes, the movements grid every payment with its month
// row's balance (finance/collection/cuenta_corriente.h). "Imprimir" prints the detailed or summary
// statement, "Deuda" opens the debt statement. Nothing is written.

#include "finance/collection/ui/form_cta_cte_dialog.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;
class Form_Deuda;
struct ListadoMovimientos;

class Form_cta_cte : public QWidget {
    Q_OBJECT
public:
    explicit Form_cta_cte(QWidget* parent = nullptr);

    void LlenaComboAgno();
    void LlenaCuentaApoderado();
    void LlenaCuentaAlumno(const QString& runAlu);
    void SeleccionaFlex2(int fila);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    QLabel* Label15;
    QLineEdit* Text15;
    QListWidget* List1;
    QLabel* Label1;
    QLineEdit* Text1;
    QListWidget* List2;
    QLabel* LabelAgno;
    QComboBox* Cmb_Agno;
    QLabel* LabelFecha;
    QDateEdit* DTPicker2;
    platform::FlexGrid* FlexGrid1;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text7;
    QLineEdit* Text5;
    QGroupBox* FrameMovimientos;
    platform::FlexGrid* FlexGrid2;
    QLineEdit* Text12;
    QLineEdit* Text13;
    QLineEdit* Text14;
    QLineEdit* Text8;
    QLineEdit* Text6;
    QLineEdit* Text2;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

    // The print options ("Opciones") and the debt window's modal run; tests answer here.
    std::function<std::optional<EleccionImpresionCartola>()> pideOpciones;
    std::function<void(Form_Deuda&)> muestraDeuda;

private:
    void reinicia();
    void vaciaGrillaAlumnos();
    void vaciaGrillaMovimientos();
    void muestraMovimientos(const ListadoMovimientos& listado);
    void muestraFormaPago(int fila);
    void bloquea(bool bloqueado);
    // The year box as a year; a message and nullopt for other text.
    std::optional<int> agnoElegido();

    BuscadorApoderado* buscador_;
    // The movements listed, as the summary statement prints them (amounts without separators,
    // which the grid shows grouped).
    std::vector<QStringList> movimientos_;
    bool silencio_ = false;
    // Today by the program's clock, read once at opening (the workstation's date when the server
    // cannot be asked).
    QDate hoy_;
};

}  // namespace kalmeo::finance
