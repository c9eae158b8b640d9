#pragma once
// The debt behaviour analysis ("Comportamiento deuda"): the students who owe at least two
// instalments of the analysed school year, beside what they owed and how their family paid in the
// two years before, whether they are new or returning, the guardian's blocked cheques of the year
// and whether they are already enrolled for the next one. It ends in the student list (one row per
// guardian and student) or the guardian list (one row per guardian).
//
// It runs on the campus connection over seven work tables that are the connection's own (TEMPORARY:
// two workstations running it at once never see each other's rows), rebuilt by every run
// (data/comportamiento_deuda.h), then reads the list asked for.
//
// An owed instalment is a fee detail owing the campus threshold or more (cuotas_vencidas.h). The
// earlier years attach once per student, whoever his guardians were then: his details are his,
// whatever the number of guardians, course places or links that repeat him. A credit is on time when
// paid before the 3rd of the month after the due month, late when paid after it (5 March: 3 April),
// and neither on that day (the server reckons it: data/comportamiento_deuda.cpp).
//
// Years: the campus setting (`cfg`, agno '') ComportamientoAnno, the analysed year (2025); the two
// compared are the one and two before it, enrolment is checked for the one after. The columns carry
// their years in their names (deuda_2025 ... matriculado_2026).
//
// The campus QRA001 keeps its fees in UF: there the analysed and the previous year's debt are the UF
// amounts owed at the UF value of the clock's day (rounded to whole pesos), with their UF sums beside
// them; the run is refused when that day has no UF value.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kalmeo::finance {

enum class ListaComportamiento { Alumnos, Apoderados };

// The last month counted of the analysed year: the month before the clock's from April on, December
// in January to March.
int MesCorteComportamiento(const QDate& hoy);

struct AjustesComportamiento {
    int anno = 2025;
    int anterior() const { return anno - 1; }
    int antepasado() const { return anno - 2; }
    int matricula() const { return anno + 1; }
};
inline const QString kClaveAnnoComportamiento = QStringLiteral("ComportamientoAnno");

// Whether the campus's fees are read in UF (CODVQ of `cfg`).
bool ComportamientoEnUF(const QString& codigoCampus);

struct ResultadoComportamiento {
    platform::RecordSet filas;
    // Why the run was refused before any table was built (the campus in UF without the day's value).
    QString rechazo;
};

// The list asked for. Database failures throw platform::DbError; a setting that is not a number
// ErrorFinanzas 13.
ResultadoComportamiento ListaComportamientoDeuda(ListaComportamiento lista, platform::Connection& cn);

// The columns a workbook writes as numbers (years, amounts, counts, the block lookup's debt); every
// other is text. By the field's name as the query names it, in any letter case.
bool ColumnaNumericaDeuda(const QString& titulo);
// The amounts among them (not years, counts nor UF sums): shown with their thousands grouped.
bool ColumnaMontoDeuda(const QString& campo);
// The heading a debt list (these lists, the overdue instalments, the block lookups) shows for a
// field of its query, in words the user reads: "rut_apo" is "RUT Apoderado", "Direccion"
// "Dirección", "pagado_al_dia_2024" "Pagado al Día 2024".
QString TituloCampoDeuda(const QString& campo);

}  // namespace kalmeo::finance
