#pragma once
// The selector block of the three grade-report windows, built once: the year (`cb_agno`), the
// period (`Cmd_Per`) and, inside the frame "Curso", the teaching type (`Cmb_Cod_ens`), grade
// (`Cmb_Grado`) and letter (`Cmb_Let_Cur`), chained as each window's profile says. Choosing an entry
// in code runs the same handling as a user's choice.

#include "reports/selectores_notas.h"

#include <QGroupBox>
#include <QString>
#include <QWidget>

class QComboBox;

namespace kalmeo::reports {

class BloqueSelectores : public QWidget {
    Q_OBJECT
public:
    BloqueSelectores(VentanaNotas ventana, QWidget* parent = nullptr);
    // Years, periods of the current year and teaching types by the user's role.
    void Carga();

    QComboBox* cb_agno;
    QComboBox* Cmd_Per;
    QGroupBox* FrameCurso;
    QComboBox* Cmb_Cod_ens;
    QComboBox* Cmb_Grado;
    QComboBox* Cmb_Let_Cur;

    QString CodEnsActual;  // the chosen teaching type's code
    // The year shown, nullopt when the typed text is no year.
    std::optional<int> anno() const;
    // The chosen period's `promedios` column; empty for the prompt.
    QString columnaPeriodo() const;
    QString codigoCampus() const { return campus_; }

    void cb_agno_Click();
    void Cmb_Cod_ens_Click();
    void Cmb_Grado_Click();
    void Cmb_Let_Cur_Click();

signals:
    void grillaVaciada();
    void gradoElegido();
    void letraElegida();
    void periodoElegido();

private:
    void llenaPeriodos();

    const PerfilSelectores& perfil_;
    RolSelectores rol_;
    QString campus_;
    std::vector<Periodo> periodos_;
    int annoPeriodos_ = 0;  // the year the period list was built for
};

}  // namespace kalmeo::reports
