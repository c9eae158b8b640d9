#pragma once
// Finance maintenance, one frame per mode: "FCartas" edits the older collection letters' texts,
// "Cescol" shows the campus's base fees and discount percentages (it saves nothing).

#include "data/comunicados.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_MantencionFnza : public QWidget {
    Q_OBJECT
public:
    // nullptr for a mode other than "FCartas" and "Cescol" (the window does not open then).
    static Form_MantencionFnza* Abre(const QString& modo);

    // "Mantención Cartas de Cobranza"
    QGroupBox* Frame_Cartas = nullptr;
    platform::FlexGrid* Grd_Cartas_Cob = nullptr;
    QLineEdit* txt_descrip_carta = nullptr;
    QLineEdit* txt_cod_carta = nullptr;
    QLineEdit* txt_tit_carta = nullptr;
    QPlainTextEdit* txt_cuerpo_carta = nullptr;
    QLineEdit* Txt_Pie_Carta = nullptr;
    QComboBox* Cmb_Cuotas_Mora = nullptr;
    QPushButton* Btn_Ace_Cob = nullptr;
    QPushButton* Btn_Elim_Cob = nullptr;
    QPushButton* Btn_Limpiar_Cob = nullptr;
    QPushButton* Btn_Can_Cob = nullptr;

    // "Control de Descuentos"
    QGroupBox* Frame_CEscol = nullptr;
    platform::FlexGrid* Grd_CEscol = nullptr;
    QLineEdit* Txt_Colegio_CEscol = nullptr;
    QComboBox* Cmb_Anho_CEscol = nullptr;
    QComboBox* Cmb_Tipens_Cescol = nullptr;
    QComboBox* Cmb_Nivel_CEscol = nullptr;
    QLineEdit* Txt_ArancelBase = nullptr;
    QLineEdit* Txt_PorHer = nullptr;
    QLineEdit* Txt_PorHerDec = nullptr;
    QLineEdit* Txt_PorConv = nullptr;
    QLineEdit* Txt_PorConvDec = nullptr;
    QPushButton* Btn_LimCescol = nullptr;
    QPushButton* Btn_AceCescol = nullptr;
    QPushButton* Btn_EliCescol = nullptr;
    QPushButton* Btn_CanCescol = nullptr;

    bool enEdicion() const { return edicion_; }
    const std::optional<data::Comunicado>& cargada() const { return cargada_; }

    void OcultaFrames();
    void InigrillaCartas();
    void InigrillaCescol();
    void CargaCarta(int fila);
    void AceptaCarta();
    void EliminaCarta();
    void LimpiaCarta();
    void CargaDescuento(int fila);
    void EligeTipoEnsenanza();

private:
    explicit Form_MantencionFnza(const QString& modo);
    void construyeCartas();
    void construyeCescol();

    bool edicion_ = false;
    // The text as the list showed it when it was loaded: the save is refused when the stored row no
    // longer holds it.
    std::optional<data::Comunicado> cargada_;
    QStringList codigosTipos_;
};

}  // namespace kalmeo::finance
