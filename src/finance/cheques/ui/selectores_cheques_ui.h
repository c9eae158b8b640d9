#pragma once
// The pickers of the cheque reports as widgets, one set for both windows by profile
// (finance/cheques/selectores_cheques.h): it makes the boxes, lists and combo boxes, each named as
// the window's control, and the window places them in its frames. The search pairs run on
// common::CajaBusqueda (one query after a short pause, under the pair rule); the lists belong to the
// window and show over it; the course cascade is common::SelectorCursoUi with the profile's letter
// switch. The search boxes hold no more than their columns (LimitaCajas); a paste longer than its
// box is refused with a message naming the field, the box keeping what it had.

#include "finance/cheques/selectores_cheques.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace kalmeo::common {
class CajaBusqueda;
class SelectorCursoUi;
}  // namespace kalmeo::common

namespace kalmeo::finance {

class SelectoresChequesUi : public QObject {
    Q_OBJECT
public:
    // `ventana` owns every widget; the lists are its children, hidden.
    SelectoresChequesUi(const PerfilSelectoresCheques& perfil, QWidget* ventana);
    ~SelectoresChequesUi() override;

    // The window's opening: the boxes limited to their columns, inicia_combos_curso (with the
    // clock's year), llena_combo_bancos and, by profile, carga_agno. A failed read is told in the
    // window, which opens with the lists as far as they got.
    void Carga(int agnoReloj);
    // The window's clearing: every search box empty without searching, every list hidden; the bank
    // box's text emptied, by profile its entries emptied and filled again. The course boxes, the
    // year boxes and the report year stay.
    void Limpia();
    // After printing: the bank box holds each bank once and "TODOS", the chosen entry kept.
    void RefrescaBancos();

    const PerfilSelectoresCheques& perfil() const { return perfil_; }
    // The caption of lbl_agno.
    QString agnoInforme() const;

    // Student pair (both windows).
    QLineEdit *txt_Alumno = nullptr, *txt_Rut = nullptr;
    QListWidget *lst_Alumnos = nullptr, *lst_RutAlumno = nullptr;
    // Guardian pair (report).
    QLineEdit *txt_Apoderados = nullptr, *txt_RutApo = nullptr;
    QListWidget *lst_Apoderados = nullptr, *lst_RutApoderado = nullptr;
    // Holder: the name (both), the RUT with its list (flow).
    QLineEdit *txt_Titular = nullptr, *txt_RutTitular = nullptr;
    QListWidget *lst_Titular = nullptr, *lst_RutTitular = nullptr;
    // Bank.
    QComboBox* cb_banco = nullptr;
    // The course cascade (IC_Agno, IC_Ensenanza, IC_Nivel, IC_Letra, Check_Letra), made with the
    // pickers, borderless and without a caption: the window places it inside its course frame.
    common::SelectorCursoUi* curso = nullptr;
    // The report's year boxes, one per frame, and the hidden report year.
    QComboBox *cb_fec_alu = nullptr, *cb_fec_apo = nullptr, *cb_fec_ban = nullptr, *cb_fec_tod = nullptr;
    QLabel* lbl_agno = nullptr;

signals:
    // A pick of the user: a list entry (the pair then filled), a bank, a course list or a year.
    void seleccionCambiada();

private:
    struct Par;
    Par* parDe(CajaCheques caja);
    void busca(CajaCheques caja, const QString& texto);
    void elige(CajaCheques caja, const QString& entrada, const QString& pareja);
    void colocaLista(QListWidget* lista, QLineEdit* caja);
    void limita();
    void llenaBancos();
    void fijaAgno(EventoAgno evento, const QString& texto);

    PerfilSelectoresCheques perfil_;
    QWidget* ventana_;
    std::vector<std::unique_ptr<Par>> pares_;
    bool limitadas_ = false;
};

}  // namespace kalmeo::finance
