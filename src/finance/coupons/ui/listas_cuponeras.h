#pragma once
// The year and month lists and the students grid of the coupon-book window, kept apart so that other
// windows showing a book's students or the same year lists fill them alike.

#include "finance/coupons/consulta_cuponeras.h"

#include <QDate>
#include <QList>
#include <QString>

class QComboBox;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

// Generation years 2005..this year in cb_agnos (emptied first, none chosen) and in cb_agno_masivos (not emptied),
// the latter showing the working year.
void CargaAgnos(QComboBox& cb_agnos, QComboBox& cb_agno_masivos, const QString& annoActual,
                QDate hoy = QDate::currentDate());
// Mass-run years 2005..next year, none chosen.
void CargaAgnosGeneral(QComboBox& Combo_agno_general, QDate hoy = QDate::currentDate());
// Collection months "03".."12", showing "03".
void CargaMesesMasivos(QComboBox& cb_mes_masivos);

// The empty students grid: header row and one blank row, four left-aligned columns.
void PreparaGrillaAlumnos(platform::FlexGrid& Grilla);
// One row per student above the blank row; false when there was none.
bool LlenaGrillaAlumnos(platform::FlexGrid& Grilla, const QList<AlumnoCuponera>& alumnos);

}  // namespace kalmeo::finance
