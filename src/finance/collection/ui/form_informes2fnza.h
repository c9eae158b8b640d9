#pragma once
// "Emisión Cartas de Cobranza": the older collection-letter run over the legacy instalments. For
// the courses chosen it lists the guardians who owe, gives each a letter text (automatically by the
// number of unpaid instalments, or by hand), and prints the letters and the list of debtors.

#include "finance/collection/cartas_legado.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Informes2Fnza : public QWidget {
    Q_OBJECT
public:
    // nullptr when the mode is not "ccobranza" (the window does not open then).
    static Form_Informes2Fnza* Abre(const QString& modo);

    QGroupBox* Frame_Principal = nullptr;  // "Impresión de Cartas de Cobranza"
    QGroupBox* Frame_Cursos = nullptr;
    QGroupBox* Frame_Apoderado = nullptr;
    QComboBox* cmb_mod_cob = nullptr;
    QListWidget* lst_cursosinf = nullptr;
    QCheckBox* chk_todos_cob = nullptr;
    QLineEdit* txt_rut_apo = nullptr;
    QLineEdit* txt_apo_alu = nullptr;
    QPushButton* Btn_Otro_Apoderado = nullptr;
    QRadioButton* Opt_Individual = nullptr;
    QRadioButton* Opt_PorCurso = nullptr;
    QComboBox* Cmb_mes_ref = nullptr;
    QCheckBox* Chk_IncluyeMes = nullptr;
    QRadioButton* Opt_Automatica = nullptr;
    QRadioButton* Opt_Manual = nullptr;
    QPushButton* Btn_Generar_Cartas = nullptr;
    QRadioButton* Opt_Pantalla = nullptr;
    QRadioButton* Opt_Impresora = nullptr;
    QLineEdit* Txt_NCartas = nullptr;
    QProgressBar* Prgbar_Cob = nullptr;
    platform::FlexGrid* Grd_Apod_Cob = nullptr;
    QPushButton* btn_impri_cartas = nullptr;
    QPushButton* Btn_impri_list = nullptr;
    QPushButton* btn_can_cob = nullptr;

    QGroupBox* Frame_Cartas = nullptr;
    QComboBox* Cmb_Tipo_Cartas = nullptr;
    QLineEdit* Txt_Titulo = nullptr;
    QPlainTextEdit* Txt_Cuerpo = nullptr;
    QLineEdit* Txt_Pie = nullptr;
    QLineEdit* Txt_CuotasMora = nullptr;
    QCheckBox* Chk_TodosCartas = nullptr;
    QPushButton* Btn_Aplica_Tipo = nullptr;
    QPushButton* Btn_Cancela_Tipo = nullptr;

    int filasListadas() const { return listadas_; }

    void IniGrillaLista();
    void OcultaFrames();
    void GeneraCartas();
    void ImprimeCartas();
    void ImprimeListado();
    void EligeFila(int fila);
    void AplicaTipo();
    void CancelaTipo();

private:
    Form_Informes2Fnza();
    void ArmaCursos();
    void CartaAutom(int fila, const std::vector<data::Comunicado>& textos);
    void MuestraTextosEnteros(int desde, int hasta);
    void eligeTipoEnsenanza();
    void eligeTipoCarta();
    void eligeModo();
    void marcaTodos(bool todos);
    void imprime(bool cartas);
    void habilitaAcciones(bool si);

    int listadas_ = 0;
    int resultado_ = 0;
    int filaManual_ = 0;
    bool enCurso_ = false;
    std::vector<CursoLegado> cursos_;           // one per course entry
    std::vector<CursoLegado> cursosElegidos_;  // the run's filter
    QString codEnsElegido_;
    QStringList codigosCartas_;  // one per letter-type entry, the last (empty) one none
    QString mesRef_;
};

}  // namespace kalmeo::finance
