#pragma once
// A guardian's current account for one school year, as the "Cartola de Cuenta Corriente" window
// shows it: the guardian's students with what each still owes, the count of month instalments, a
// student's payment form, and every payment movement with the balance of its month row before and
// after it. Everything here only reads.
//
//   const std::optional<int> agno = LeeAgnoCartola(combo->currentText());
//   const CuentaApoderado c = LeeCuentaApoderado(rut, *agno, cn);        // four statements
//   const ListadoMovimientos l = ArmaListadoMovimientos(c.movimientos);
//
// The balance of the movements is kept per month row (`folio_mens`): two month rows due in one
// calendar month, or two campuses whose payments interleave, each run their own balance, and each
// month row enters "Total Cuotas" once. Every balance is the ledger's: a month row starts from what
// its live fee details (the student's alone, in the one-student form; an annulled, withdrawn or
// renegotiated fee is worth nothing) are worth, each payment is listed with what took part of it
// back while it stood (a credit note's line, its cheque's protest from the portfolio list) and,
// annulled, refunded or protested whole, with the rest given back; so a month row's last "Saldo
// Cuota" is what its details still owe (below 0: a credit in the family's favour), and "Total
// Pagos" what they hold credited.
// An academy receipt's movement, which hangs on the monthly fee without paying it, is not listed.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The year box as a four-digit year (blanks around it aside); nullopt for any other text.
std::optional<int> LeeAgnoCartola(const QString& texto);
inline constexpr const char* kAgnoInvalidoCartola = "El periodo debe ser un año de cuatro cifras.";

// The distinct years of `fnza_mensualidad`, ascending.
QStringList AgnosCartola(platform::Connection& cn);

// "8º A Básico": the grade, "º ", the letter, a blank and the level word of the teaching type.
QString TextoCursoCartola(const QString& codEns, int numGra, const QString& letCur);

// A student of the guardian's year, once per campus code of his fee details.
struct AlumnoCuenta {
    QString run;
    QString nombre;   // given names and both surnames
    QString curso;    // TextoCursoCartola
    QString colegio;  // the campus's name
    common::Pesos adeudado;
};

// What a document that left a payment standing took back of it: a credit note's line, or the
// protest of one of its cheques from the portfolio list.
struct DevolucionCuenta {
    QString estado;     // "Nota de Crédito", or the protest's state described
    QString formaPago;  // "Nota de Crédito nº 812", "Cheque A 101"
    QDate fecha;        // the note's date; invalid: the payment's
    common::Pesos monto;
};

// A payment movement of the guardian's year, one per movement and fee detail, in listing order.
struct MovimientoCuenta {
    qint64 folioMens = 0;
    qint64 folioMvto = 0, folioDtll = 0, folioBlta = 0;
    int mes = 0;  // the month row's plan month, for a month row without a due date
    QDate vencimiento;
    common::Pesos montoMens;  // what the month row's live details in the listing are worth
    QString colegio;
    common::Pesos montoPago;
    QDate fechaPago;
    QString estadoPago;      // the code as stored
    QString descEstadoPago;  // its description, or the code
    QString formaPago;       // payment procedure and type described, joined by a blank
    QString folioBoleta;
    std::vector<DevolucionCuenta> devoluciones;
};

struct CuentaApoderado {
    std::vector<AlumnoCuenta> alumnos;
    int cuotas = 0;  // month rows of the year that are owed or paid
    std::vector<MovimientoCuenta> movimientos;
};

// The students (details owed or paid, paired with the student's current course: a campus code
// longer than six characters with a pre-kinder course, a six-character one with any other), in
// order of birth; what each owes; the count of month instalments; and every movement of the year.
// Four statements, none per student or movement.
CuentaApoderado LeeCuentaApoderado(const QString& rutApo, int agno, platform::Connection& cn);
// The month rows of the guardian's year that are owed or paid, whichever student they are for.
int CuotasCartola(const QString& rutApo, int agno, platform::Connection& cn);
// The movements of the guardian's year with what was taken back of each; with `runAlu`, those of
// that student only. Two statements.
std::vector<MovimientoCuenta> MovimientosCartola(const QString& rutApo, int agno, const std::optional<QString>& runAlu,
                                                 platform::Connection& cn);

// A student's payment form: "cuponera", "cheque", "p.a.c.", "contado", "beca" by the first flag
// set of his latest active enrolment that is not withdrawn, under any year; "sin información"
// without a flag; nullopt without such an enrolment.
struct MarcasFormaPago {
    int cup = 0, cheq = 0, pac = 0, cont = 0, beca = 0;
};
QString TextoFormaPago(const MarcasFormaPago& marcas);
std::optional<QString> FormaPagoCartola(const QString& rutApo, const QString& runAlu, platform::Connection& cn);

// --- The movement listing --------------------------------------------------------------------

enum class ColorMovimiento { Ninguno, Verde, Rojo, Magenta };

// The eleven cells of a grid row: number, "Cuota", "Mes", "Vencimiento", "Valor Cuota", "Estado
// Pago", "Monto Pago", "Fecha Pago", "Forma de Pago", "Folio Boleta", "Saldo Cuota".
struct FilaCuentaCorriente {
    QStringList celdas;
    ColorMovimiento color = ColorMovimiento::Ninguno;
    qint64 folioMens = 0;  // the month row whose balance "Saldo Cuota" is
};

struct ListadoMovimientos {
    std::vector<FilaCuentaCorriente> filas;
    common::Pesos totalCuotas;
    common::Pesos totalPagos;
    common::Pesos totalSaldos() const { return totalCuotas - totalPagos; }
};

// Each movement a row, then a row for each document that took part of it back (its amount
// negative); an annulled one ("nula" in any letter case) or one protested whole ("prto") shows as
// "Aprobado" and is followed by the reversal of what it still held, which gives the month row back
// its balance. "Total Pagos" sums the amounts shown. A month row's first movement starts from its
// value, which enters "Total Cuotas".
ListadoMovimientos ArmaListadoMovimientos(const std::vector<MovimientoCuenta>& movimientos);

// --- The debt statement ------------------------------------------------------------------------

struct MensualidadDeuda {
    int mes = 0;
    QString colegio;
    QDate vencimiento;
    common::Pesos monto;
    common::Pesos abonado;
    QString estado;
    QString descEstado;
    QDate fechaPago;  // invalid while unpaid (stored as the zero date)
};
// The guardian's month rows of the year in every state, by month and then campus code descending.
std::vector<MensualidadDeuda> MensualidadesDeuda(const QString& rutApo, int agno, platform::Connection& cn);
// "01" to "10" for months 3 to 12, "00" for 2, "-01" for 1.
QString CuotaDeuda(int mes);
// Nothing for an unpaid row (the stored '0000-00-00' is no date), else the date as the
// workstation writes it.
QString FechaPagoDeuda(const QDate& fecha);
QString MensajeSinMensualidades(int agno);
// "lunes, 21 diciembre 2026": the consultation date in Spanish whatever the workstation.
QString FechaConsultaDeuda(const QDate& hoy);

}  // namespace kalmeo::finance
