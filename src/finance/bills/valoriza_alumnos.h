#pragma once
// The fee valuation of a guardian's new students for the bills: each student's monthly fee from the
// fee base (`fnza_descuento`) less the scholarship, sibling and agreement discounts. One read per
// guardian gives the rows (the guardian's students of this connection's work table with every fee
// row of the school's campus codes); the valuation itself is a pure function of those rows.
//
//   const ReglasValorizacion reglas = LeeReglasValorizacion(cn);     // once per run
//   const Valorizacion v = Valoriza(LeeFilasValorizacion(rutApo, agno, cn), {colegio, agno, 3}, reglas);
//   const qint64 total = TotalFamiliarLetras(v.alumnos);            // the coupon-book students
//
// Amounts are exact fractions (a half scholarship on an odd base fee leaves half a peso); each
// rounding is one of the two rules below.

#include "finance/ledger/cuota_alumnos_fecha.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// One student of the work table with one of its fee rows, as read.
struct FilaValorizacion {
    QString ciAlu;
    std::optional<QDate> fecMat;     // nullopt for NULL; an invalid date for the zero date
    std::optional<QDate> fecRetiro;  // 1111-11-11 while not withdrawn
    QString codEns;
    QString curso;    // teaching type and grade: "1104"
    QString indBeca, indMbeca, indCup;  // as the work table holds them; "1" is set
    QString nomAlu, apePatAlu, apeMatAlu;
    QDate fecNac;
    std::optional<QString> codConv;  // the guardian's agreement code; nullopt for NULL
    QString colegio;                 // the fee row's campus code
    std::optional<Monto> arancelBase, hermanos, convenio1;  // nullopt for NULL
};

// One valued student, in valuation order.
struct AlumnoValorizado {
    QString ciAlu;
    Monto base;
    Monto beca;          // the scholarship exemption
    qint64 hermano = 0;  // sibling discount
    qint64 convenio = 0; // agreement discount
    Monto neto;          // base − beca − hermano − convenio
    QString nombre;      // paternal surname, maternal surname, given names
    int indCup = 0;      // 1: pays by coupon book
    QString colegio;     // the campus code it was valued under
};

struct Valorizacion {
    std::vector<AlumnoValorizado> alumnos;
    // Students whose fee row lacks a value: not valued, each named with its course.
    QStringList sinValorizar;
};

// What the rounding depends on: the school year whose discounts end on a multiple of 100 pesos
// (every other year, 50). `cfg` LetrasAgnoRedondeo100 (agno ''), default 2005.
struct ReglasValorizacion {
    int agnoRedondeo100 = 2005;
};
ReglasValorizacion LeeReglasValorizacion(platform::Connection& cn);

// What one valuation asks for.
struct PedidoValorizacion {
    QString ColegioLetras;  // the window's campus code: a student is valued under it where it can be
    int agno = 0;
    int mesCorte = 3;       // enrolled by the 15th of this month and not withdrawn by then
};

// floor(x + 1/2), then down to a multiple of `multiplo`: the discounts' one rounding.
qint64 RedondeaDescuentoLetras(const Monto& x, int multiplo);
// The running family total after adding `neto`: whole pesos again, a half to the even neighbour.
qint64 SumaFamiliarLetras(qint64 total, const Monto& neto);
// The family's monthly total: the net fees of the coupon-book students, added in order.
qint64 TotalFamiliarLetras(const std::vector<AlumnoValorizado>& alumnos);

// The guardian's rows of this connection's `matriculas_aux` for the year, with their students'
// names and birth dates, the guardian's agreement code and every fee row of the year for the
// student's course under the school's campus codes ("NQX" appended for pre-kinder, 996): one
// statement.
std::vector<FilaValorizacion> LeeFilasValorizacion(const QString& rutApo, int agno, platform::Connection& cn);

// The valuation of those rows. A student is valued once: under the window's campus code where it
// has a fee row there, else under the first code in code order. Ordered pre-kinder last (its
// "NQX" code), then by course (descending, as text), birth date and RUN; the position in that order
// is the sibling position.
Valorizacion Valoriza(const std::vector<FilaValorizacion>& filas, const PedidoValorizacion& pedido,
                      const ReglasValorizacion& reglas);

// Both together, for one guardian.
Valorizacion ValorizaAlumnos(const QString& rutApo, const PedidoValorizacion& pedido,
                             const ReglasValorizacion& reglas, platform::Connection& cn);

}  // namespace kalmeo::finance
