#pragma once
// The fee schedule of a guardian's students for a month: the base fee of each student's course
// (fnza_descuento) less the scholarship, sibling, agreement and payment-type exemptions. Two
// families share one loader and one calculator: the monthly fee (arancel_base, arancel_base_d) and
// the zero fee, the enrolment fee 'ct00' (cuota_cero, cuota_cero_d), which differ only in their
// rules for siblings, agreement 4 and the payment-type rates.
//
// Every amount is an exact fraction; the cuts and roundings are the named rules of common/dinero.h.
// Reads only; errors carry "Mod_Funciones_Fnzas.CuotaAlumnosFecha" in their source.
#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// An exact fraction of pesos (an exemption of half a peso, a decimal net fee).
class Monto {
public:
    Monto() = default;
    Monto(qint64 entero) : n_(entero), d_(1) {}  // NOLINT: whole pesos read as a fraction
    static Monto fraccion(__int128 n, __int128 d);
    // "12345.6700", "-3", "7.5"; nullopt when the text is no decimal number.
    static std::optional<Monto> deTexto(const QString& texto);

    Monto operator+(const Monto& o) const;
    Monto operator-(const Monto& o) const;
    Monto operator*(const Monto& o) const;
    Monto operator/(const Monto& o) const;  // std::domain_error on 0
    auto operator<=>(const Monto& o) const { return n_ * o.d_ <=> o.n_ * d_; }
    bool operator==(const Monto& o) const { return n_ * o.d_ == o.n_ * d_; }

    qint64 redondea(common::Redondeo regla) const;
    Monto entero() const { return Monto(redondea(common::Redondeo::Trunca)); }  // the amounts are ≥ 0
    common::Pesos pesos(common::Redondeo regla = common::Redondeo::MitadPar) const
    {
        return common::Pesos(redondea(regla));
    }
    // To four decimals, half to even (the columns' scale).
    common::UF decimal() const;
    QString texto() const;  // for test messages: "15000.45" or "1/3"

private:
    __int128 n_ = 0;
    __int128 d_ = 1;
};

enum class FamiliaCuota { Mensualidad, CuotaCero };

// A student as the schedule reads him, with both bases of the family.
struct AlumnoCuota {
    QString ciAlu;
    QString codEns;
    int numGra = 0;
    QDate fecMat;
    QDate fecNac;
    bool beca = false, mbeca = false, contado = false, cheque = false;
    QString codConv;     // the guardian's agreement code as stored
    QString colegio;     // the school's campus code
    Monto base;          // arancel_base / cuota_cero
    Monto baseD;         // arancel_base_d / cuota_cero_d
    Monto hermanos;      // per cent
    Monto convenio1;     // per cent
};

// One row of the schedule (the columns of the program's array: 1 ciAlu, 2 base, 3 beca, 4 hermano,
// 6 convenio, 7 neto, 8 codConv, 9 colegio, 10 tipoPago, 11 netoD; column 5 is always 0).
struct FilaCuota {
    QString ciAlu;
    Monto base, beca, hermano, convenio, neto, tipoPago, netoD;
    QString codConv;
    QString colegio;
};

struct ContextoCuota {
    FamiliaCuota familia = FamiliaCuota::Mensualidad;
    QString rdb;      // the school's ministry number
    int agno = 0;
    int mes = 0;      // 13 and 14 are January and February of the next year
};

// The sibling rank: level (996, 010, 110, the rest) descending, grade descending, the elder first,
// RUN descending.
void OrdenaHermanos(std::vector<AlumnoCuota>& alumnos);

// The number the agreement code begins with, blanks skipped (0 when none).
int ValorConvenio(const QString& codConv);

// The monthly fees a student enrolled on `fecMat` pays in year `agno`: 10 when enrolled before
// March, else counted from the month of enrolment; 0 or less for a late-December enrolment.
int MesesDelAgno(const QDate& fecMat, int agno);

// One pass of the schedule over students already in sibling order (alternative: on baseD).
// `esHermano(ciAlu)` is the sibling test for a student just given a sibling exemption.
std::vector<FilaCuota> CalculaPasada(const std::vector<AlumnoCuota>& ordenados, const ContextoCuota& ctx,
                                     bool alternativa, const std::function<bool(const QString&)>& esHermano);

// The guardian's schedule for the month: one row per student in sibling order, column 11 matched by
// student; empty when no student is enrolled in the month.
std::vector<FilaCuota> CuotaAlumnosFecha(const QString& rutApo, int agno, int mes, platform::Connection& cn);
std::vector<FilaCuota> CuotaCeroAlumnosFecha(const QString& rutApo, int agno, int mes, platform::Connection& cn);

// The student's row; nullopt when he is not in his guardian's schedule of the month. Raises
// ErrorFinanzas 750 "No se ha podido encontrar un apoderado para este alumno." without a guardian.
std::optional<FilaCuota> CuotaAlumnosFecha_Alu(const QString& ciAlu, int agno, int mes, platform::Connection& cn);
std::optional<FilaCuota> CuotaCeroAlumnosFecha_Alu(const QString& ciAlu, int agno, int mes, platform::Connection& cn);

// The schedule of either family.
std::vector<FilaCuota> CalculaCuotas(FamiliaCuota familia, const QString& rutApo, int agno, int mes,
                                     platform::Connection& cn);
// The school's ministry number the schedule prices by, as CalculaCuotas reads it for each month
// (ErrorFinanzas "No se encontró el establecimiento." without one), and the schedule for a caller
// that read it once for many months.
QString RdbCuotas(platform::Connection& cn);
// The same number for a caller that read `establecimientos`.`rdb` with other things in one
// statement (nullopt: no school, the same error).
QString RdbCuotas(const std::optional<QString>& leido);
std::vector<FilaCuota> CalculaCuotas(FamiliaCuota familia, const QString& rdb, const QString& rutApo, int agno,
                                     int mes, platform::Connection& cn);

// The guardian's schedule of the whole year, read once (his students with both families' bases,
// and the sibling facts of his students): every month of either family is computed from it in
// memory, as CalculaCuotas would read it that month. A caller pricing many months reads it once.
class CalendarioCuotas {
public:
    static CalendarioCuotas Lee(const QString& rdb, const QString& rutApo, int agno, platform::Connection& cn);
    // The same read for a caller that reads other things of the same moment in the statement:
    // Partes() is a UNION ALL of two parenthesised SELECTs of 20 columns, or more with NULLs after
    // them (a tag 'm' or 'h' first), that take the guardian and year twice, and Orden() the ORDER BY
    // the statement ends with; DeFilas() takes the calendar from the rows tagged 'm' and 'h' and
    // leaves the others.
    // Of several guardians (`apoderados` of them, more than 20 columns): each part takes the
    // guardians, then the year, and its last column holds the guardian the row was read for.
    static QString Partes(int columnas = 20, int apoderados = 1);
    static QString Orden();
    // `suya`, when given, picks the rows of this guardian out of a statement that read several.
    static CalendarioCuotas DeFilas(const QString& rdb, int agno, const platform::RecordSet& rs,
                                    const std::function<bool(qsizetype)>& suya = {});
    std::vector<FilaCuota> mes(FamiliaCuota familia, int mes) const;

    // A student's enrolment row of the year with his course's bases of both families, kept as read:
    // a row's faults (no agreement code, an amount that is no number) count only in the months it
    // is priced in, as when each month was read by itself.
    struct Matricula {
        AlumnoCuota alumno;  // its bases left empty
        std::optional<QDate> fecMat, fecRetiro;  // nullopt for NULL
        bool codConvNulo = false;
        std::optional<Monto> base[2], baseD[2], hermanos, convenio1;  // [FamiliaCuota]
    };
    // A student enrolled under the guardian, as the sibling test reads him.
    struct Hermano {
        QString ciAlu, paterno, materno;
        bool marcaHermano = false;  // the admission sibling mark 'SI'
        std::optional<QDate> fecMat, fecRetiro;
    };

private:
    QString rdb_;
    int agno_ = 0;
    std::vector<Matricula> matriculas_;
    std::vector<Hermano> hermanos_;
    std::vector<AlumnoCuota> alumnosDelMes(FamiliaCuota familia, const QDate& limiteMat, const QDate& limiteRetiro) const;
    bool esHermano(const QString& ciAlu, int mes) const;
};

// A date of the fee plan's month (13 is next January) and day.
QDate FechaMesPlan(int agno, int mes, int dia);

}  // namespace kalmeo::finance
