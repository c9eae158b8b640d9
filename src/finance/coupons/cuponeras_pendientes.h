#pragma once
// "Nuevas Cuponeras": the guardians recorded for review after a change in their fee plan, each
// with the action its coupon book needs ("ELIMINAR", "GENERAR" or "MODIFICAR"), the amount of its
// live coupon and the new monthly amount. It only reads; nothing in the program fills the review
// table, so it lists what is there.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// One guardian of the review table: the listed month row is the guardian's changed row of the
// lowest fee month.
struct RevisionCuponera {
    QString rutApo;
    QString nombre;
    QString formaPago;
    QString empresa;  // the campus name of the listed month row
    QDate fechaModificacion;
    int desde = 0;    // lowest and highest fee month of the changed rows
    int hasta = 0;
    int agno = 0;
    qint64 folioMens = 0;
    common::Pesos montoMens;
    bool tieneLibro = false;               // whether the coupon lookup ran (not for "sinalumno")
    std::optional<common::Pesos> actual;   // the live coupon of the listed month, when there is one
};

// The eleven cells of a grid row: item, company, alert date, action, instalment month of the
// change, name of the last month, RUT, name, current amount ("No Existe"), new amount, folio.
QStringList CeldasPendiente(int item, const RevisionCuponera& r);

// Every guardian of the review table, ordered by campus name, change date, RUT and month row, with
// the live coupons of all of them, in one statement.
QList<RevisionCuponera> CasosPendientes(platform::Connection& cn);

// The grid's rows as the print's "Detalles" rows: the rows and one empty row after them.
std::vector<QStringList> FilasDetallesPendientes(const QList<RevisionCuponera>& casos);

}  // namespace kalmeo::finance
