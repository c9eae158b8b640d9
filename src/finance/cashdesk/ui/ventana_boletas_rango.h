#pragma once
// The panel the month's mass receipts and the full-scholarship receipts share under their grid of
// listed rows: a click on a row's due date opens "Cambiar Fecha" on it (what is printed and booked
// for that row); a click elsewhere on a row offers it in "Rango de Folios" as the range's first or
// last; the totals, the range with its issue date, "Imprimir" and "Agregar al libro" with the last
// folio booked; the booking's progress. The questions asked before printing and booking, and the
// run of the booking row by row, are the panel's too. Each window gives its control names and
// captions as a profile, builds what lies above the grid, and keeps its rows.

#include "finance/cashdesk/libro_fila.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

class QDateEdit;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

struct PerfilBoletasRango {
    const char* folios[2];     // the range's first and last folio boxes
    const char* eligeFolio[2];  // the buttons that take the offered row as the first or the last
    const char* totalMontos;   // the captions of the totals' second and third boxes
    const char* totalPesos;
    int columnaFecha;  // the grid's due-date column
};

class VentanaBoletasRango : public QWidget {
    Q_OBJECT
public:
    QGroupBox *Frame_Totales, *Frame_Imp_Agrega, *Frame_Tipo_Folio, *Frame_Camb_Fecha;
    QLineEdit *txt_tot_boletas, *Txt_Monto_Detalle, *txt_tot_pesos;
    QDateEdit *DTP_Fec_Emision, *DT_Camb_Fecha;
    QPushButton *Btn_Imprimir, *Btn_Agregar, *Btn_Cancelar, *btn_camb_fecha, *btn_canc_camb_fecha;
    QLabel *lbl_boleta, *Lbl_Ult_Fola;
    QProgressBar* ProgBar_Boletas;

    // The handlers, for the tests as for the clicks.
    virtual void Btn_Imprimir_Click() = 0;
    virtual void Btn_Agregar_Click() = 0;
    // The offered row as the range's first (0) or last (1).
    void Btn_Folio_Sel_Click(int indice);
    // The date frame's row takes its date.
    void btn_camb_fecha_Click();

protected:
    VentanaBoletasRango(const PerfilBoletasRango& perfil, QWidget* parent);

    // Under what the window lays at the top of `todo`: the grid, the two frames a click opens (with
    // `entreMarcos` between them, when given), the totals and the range (with `junto` beside them,
    // when given), and the progress.
    void DisponeBajo(QVBoxLayout* todo, platform::FlexGrid* grilla, QWidget* entreMarcos = nullptr,
                     QWidget* junto = nullptr);
    // The range's box and button (0: first, 1: last).
    QLineEdit* folio(int indice) const { return folios_[indice]; }
    QPushButton* eligeFolio(int indice) const { return eligeFolio_[indice]; }
    // The range frame's fourth column, for a button of the window's own.
    QGridLayout* rejillaImpAgrega() const { return rejillaImpAgrega_; }

    // A click on row `fila`: on the due-date column, the date frame opens with the row's date (none
    // without one) and true is returned; elsewhere nothing is done and false is returned.
    bool AbreCambioFecha(int fila, int columna, const QDate& vencimiento);
    // The row offered as the range's first or last, `texto` its folio: the grid waits meanwhile.
    void OfreceFolio(const QString& texto);
    // Asked before printing: the issue date as chosen (no: the date box takes the keyboard).
    bool ConfirmaEmision();
    // Asked before booking: whether the receipts are printed; when not, whether to book them all the
    // same, `registraNoImpresas` then recording it (false: the booking stops there).
    bool ConfirmaLibro(const std::function<bool()>& registraNoImpresas);
    // Rows `desde` to `hasta` booked one by one with the window busy and the progress (of `maximo`)
    // moving: `agrega` books one and says whether to go on. Whether the run went to its end.
    bool AgregaConProgreso(int desde, int hasta, int maximo, const std::function<bool(int fila)>& agrega);
    // A row the campus booked already, told as it came back.
    static void AvisaYaIngresada(const ResultadoLineaLibro& r);
    // A row a run skipped (YaNoCalifica): logged as it came back, its description kept for the
    // report the run shows once it has ended (InformeNoAgregadas).
    static void AnotaNoAgregada(const ResultadoLineaLibro& r, QStringList& noAgregadas);
    static void Informa(const std::optional<platform::MessageRequest>& informe);

    // The offered row becomes the range's first or last; its folio's text is returned.
    virtual QString TomaFolio(int indice) = 0;
    // The row gets its new due date; false when it is no row of the list.
    virtual bool FijaVencimiento(int fila, const QDate& fecha) = 0;
    virtual void ocupado(bool si) = 0;

    platform::FlexGrid* grilla_ = nullptr;
    int filaFecha_ = 0;  // the row the date frame was opened on

private:
    QLineEdit* folios_[2];
    QPushButton* eligeFolio_[2];
    QGridLayout* rejillaImpAgrega_;
    int columnaFecha_;
};

}  // namespace kalmeo::finance
