#pragma once
// The eight daily listings, one window in eight profiles (attendance/listados_diarios.h): a chosen
// day, "Listar …" (the day check, then the profile's listing), the grid, "Exportar Excel" and
// "Salir". The listings across campuses read each campus through `conecta`, which tests replace.

#include "attendance/listados_diarios.h"
#include "common/ui/marco_listado.h"

#include <QWidget>

#include <optional>

class QDateEdit;

namespace kalmeo::attendance {

class Form_listado_diario : public QWidget, public common::MarcoListado {
    Q_OBJECT
public:
    explicit Form_listado_diario(const PerfilDiario& perfil, QWidget* parent = nullptr);

    const PerfilDiario& perfil() const { return perfil_; }

    QLabel* Label1;
    QDateEdit* DTP_fecha;
    QPushButton* Command1;

    // The campus settings and the way a campus database is opened; by default the settings file
    // and the central connection.
    std::optional<AjustesConsolidado> ajustes;
    ConectaSede conecta;

    void Command1_Click();
    void Command2_Click();

private:
    void listaCampus(const DiaInforme& dia);
    void anchosSegunTextos();

    PerfilDiario perfil_;
};

}  // namespace kalmeo::attendance
