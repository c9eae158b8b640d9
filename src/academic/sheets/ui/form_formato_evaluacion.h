#pragma once
// The yearly format editors: personal development's `Form_Desa_Persoc_Def` (five item types) and the
// three pre-school ambit editors (their item types), one window on academic/formato_hoja.h; the
// item add dialog of both; and the pre-school "Definición de Formato" window that opens an ambit.

#include "academic/sheets/formato_hoja.h"
#include "academic/sheets/perfil_hoja.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class Form_AgregaItemEvaluacion;

class Form_FormatoEvaluacion : public QWidget {
    Q_OBJECT
public:
    // `tipos`: the tabs' item types and captions, in order.
    Form_FormatoEvaluacion(data::Familia familia, const QString& nombre, const QString& titulo,
                           const std::vector<std::pair<QString, QString>>& tipos, QWidget* parent = nullptr);

    void IC_CodEns_Click(int indice);
    // A click on an item row: "NO" becomes "OK" and anything else "NO"; nothing is written.
    void MSFlexGrid1_Click(int tab, int fila);
    void Command1_Click();  // "Guardar": purge and format, in one transaction
    void Command3_Click();  // "Borrar": the purge alone
    // "Nuevo"/"Agregar": the item dialog for the tab in front (this window stays off meanwhile).
    Form_AgregaItemEvaluacion* Command2_Click();
    // The grids listed again for the level and year chosen.
    void CargaGrillas();

    QComboBox* IC_CodEns[3];
    QTabWidget* SSTab1;
    std::vector<platform::FlexGrid*> MSFlexGrid1;
    std::vector<QPushButton*> Command1;
    std::vector<QPushButton*> Command2;
    QPushButton* Command3;

    data::Familia familia() const { return familia_; }
    const std::map<QString, std::vector<FilaItemFormato>>& tabs() const { return tabs_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    NivelFormato nivelElegido() const;  // as the lists show it
    NivelFormato nivel() const;         // as the grids were loaded for
    NivelFormato cargado_;
    void cargaGrados();
    void muestraFila(int tab, int fila);
    bool guarda();

    data::Familia familia_;
    std::vector<std::pair<QString, QString>> tipos_;
    std::map<QString, std::vector<FilaItemFormato>> tabs_;
};

class Form_AgregaItemEvaluacion : public QWidget {
    Q_OBJECT
public:
    Form_AgregaItemEvaluacion(Form_FormatoEvaluacion& editor, const QString& codEns, const QString& tItem,
                              QWidget* parent = nullptr);

    void Command1_Click();  // "&Aceptar"
    QLineEdit* nuevoitem0;
    QLineEdit* nuevoitem1;
    QPlainTextEdit* nuevoitem2;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void llena();
    QPointer<Form_FormatoEvaluacion> editor_;
    QString codEns_;
    QString tItem_;
    int numero_ = 0;
    int largoMaximo_ = 0;
};

// "Definición de Formato": one button per ambit, each opening its editor (and closing the others):
// the current generation's editors, or (the semester launcher `Form_pre_eval_formato_Semestre`) the
// semester variant's, the second generation's at QRA001.
class Form_pre_eval_formato : public QWidget {
    Q_OBJECT
public:
    explicit Form_pre_eval_formato(bool semestre = false, QWidget* parent = nullptr);
    std::vector<QPushButton*> ambitos;
};
// The editors a launcher's three buttons open, in order.
QStringList EditoresLanzador(bool semestre, const QString& campus);

Form_FormatoEvaluacion* NuevoFormatoDesarrollo();
Form_FormatoEvaluacion* NuevoFormatoAmbito(const AmbitoPreescolar& ambito, const QString& campus);
// An earlier generation's ambit editor, its tabs as the campus shows them.
Form_FormatoEvaluacion* NuevoFormatoAnterior(const AmbitoAnterior& ambito, const QString& campus);

}  // namespace kalmeo::academic
