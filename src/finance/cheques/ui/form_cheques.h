#pragma once
// Form_Cheques, "Administración de Documentos según Boleta": the cheques with which one receipt of
// boletas_auxiliar was paid, kept in the older register cheques_x_apo. The receipt is found by its
// folio; the list of cheques is built in the grid and recorded at "Grabar", always against the
// receipt the last search found.

#include "finance/cheques/cheques_boleta.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_Cheques(QWidget* parent = nullptr);

    QGroupBox* Frame_Cheque;
    QLineEdit* Txt_Boleta;
    QPushButton* Btn_BuscaFolio;
    QCheckBox* Chk_Cheque_Asoc;
    QLineEdit *txt_colegio, *Txt_CursoAlu, *txt_rutapo, *txt_nomapo, *txt_rutalu, *txt_nomalu, *txt_FechaBol,
        *txt_Mexcencion, *txt_Mtotal, *txt_cod_bci;
    QPushButton *Btn_Otra_Bol, *Btn_Salir;
    QGroupBox* Frame_DatosCheque;
    QComboBox* cmb_Banco;
    QLineEdit *txt_Ncuenta, *txt_Nserie, *txt_ncheque, *txt_monto_Cheque;
    QDateEdit* dtp_Fecha_Cobro;
    QCheckBox* Chk_Apod_Duenho;
    QLineEdit *txt_rut_tit, *txt_nom_tit, *Txt_FonoCheque;
    platform::FlexGrid* Grd_Cheques;
    QPushButton *Btn_AceptaCheque, *Btn_Elimina_Cheque, *Btn_Limpiar, *Btn_Grabar;

    bool ModificandoCheque = false;
    int FilaModificada = 0;
    QString FonoApoderado;
    QStringList CodigosBanco;

    // Public procedures of the window.
    void IniGrillaCheques();
    static qint64 SumaCol(const platform::FlexGrid& grilla, int columna, int desde, int hasta);
    static int ValorenCol(const platform::FlexGrid& grilla, const QString& valor, int columna, int desde, int hasta);

    // Handlers, callable from tests.
    void activa();  // the window became the active window
    void Btn_BuscaFolio_Click();
    void Btn_AceptaCheque_Click();
    void Grd_Cheques_DblClick(int fila);
    void Btn_Elimina_Cheque_Click();
    void Btn_Limpiar_Click();
    void Btn_Grabar_Click();
    void Btn_Otra_Bol_Click();

protected:
    bool event(QEvent* event) override;

private:
    void construye();
    void pagoConCheque(bool marcado);
    void chequePrestado(bool marcado);
    ChequeGrilla leeCheque() const;
    std::vector<ChequeGrilla> leeGrilla() const;
    void poneFila(int fila, const ChequeGrilla& c);
    void quitaFila(int fila);
    template <typename F>
    void atrapa(F&& accion);

    std::optional<BoletaCheques> boleta_;  // the receipt of the last search that found one
    bool dimensionada_ = false;
};

}  // namespace kalmeo::finance
