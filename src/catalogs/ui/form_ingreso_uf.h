#pragma once
// "Mantención de Valores UF": the UF value of each day, listed by month, entered, replaced and
// deleted. The statements and the reading of a typed value are plain functions; the window only
// forwards its buttons to them.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::catalogs {

// A typed UF value in the Chilean format ("39.512,34", "39512,34", "39512") as the exact decimal
// text the database takes ("39512.34"), rounded half away from zero to two decimals. nullopt for an
// empty text, a negative number, anything that is not a number, and a point that does not group
// thousands ("39512.34"), which would otherwise read a hundred times too large.
std::optional<QString> LeeValorUF(const QString& texto);

// Sets the day's value: inserts the day, or changes only its value when the day has one.
void GrabaValorUF(platform::Connection& cn, const QDate& fecha, const QString& valor);
void EliminaValorUF(platform::Connection& cn, const QDate& fecha);

struct ValorUF {
    QDate fecha;
    QString valor;  // as the database writes it: "39512.34"
};
std::vector<ValorUF> ValoresUFDelMes(platform::Connection& cn, int anno, int mes);

// The years the window offers: 2005 up to the given date's year (just 2005 before then).
QStringList AnnosUF(const QDate& hoy);

class Form_IngresoUF : public QWidget {
    Q_OBJECT
public:
    explicit Form_IngresoUF(QWidget* parent = nullptr);

private:
    void Listar();
    void cmd_nuevo_Click();
    void cmd_modificar_Click();
    void cmd_eliminar_Click();
    void CmdLimpiar_Click();

    QComboBox* cmbMuestraMes;
    QComboBox* IC_Agno;
    QGroupBox* Frame_Listado;
    platform::FlexGrid* grid_talleres;
    QGroupBox* Fra_IngresoUF;
    QDateEdit* dtp_inicio;
    QLineEdit* txt_ValorUF;
    QPushButton* cmd_nuevo;
    QPushButton* cmd_modificar;
    QPushButton* cmd_eliminar;
    QPushButton* CmdLimpiar;
    QPushButton* cmd_salir;
};

}  // namespace kalmeo::catalogs
