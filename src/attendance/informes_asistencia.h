#pragma once
// The rules the attendance reports share: the chosen day of a daily listing, the risk categories,
// the summary shares, a student's yearly attendance as the justification list shows it, the level
// and course texts, and the years and ranges the builders and reports serve (campus settings, with
// the program's values as defaults).

#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kalmeo::attendance {

// The chosen day of a daily listing.
struct DiaInforme {
    int dia = 0;            // also the position of the day's mark in ASIS
    QString codigoMes;      // "FEB" .. "DIC"; January has none (empty)
    int anno = 0;
    QString fechaSql;       // "yyyy-mm-dd"
};
DiaInforme DescomponeFecha(const QDate& fecha);

// The month code of month 1..12 as the daily listings read it: January empty.
QString CodigoMesDiario(int mes);

// --- Risk categories ---------------------------------------------------------------------------

struct Categoria {
    int orden = 0;  // 1 "Crítico" .. 5 "Óptimo"
    QString situacion;
};
// From the exact percentage: at most 50 "Crítico", 69 "Riesgo", 85 "Medio", 89 "Adecuado", above
// "Óptimo".
Categoria CategoriaRiesgo(double porcentaje);
// The five category words in order.
const QList<QString>& CategoriasRiesgo();

// A category's share of the students: `cuenta` × 100 / `total` to two decimals, halves to the even
// digit, decimal comma, no trailing zeros, then " %" ("33,33 %", "50 %"); "0 %" with no students.
QString PorcentajeResumen(qint64 cuenta, qint64 total);

// --- A student's yearly attendance (justified absences) ---------------------------------------

struct AsistenciaAnual {
    qint64 asiR = 0;  // school days
    qint64 asiT = 0;  // days attended
    // No register row, or rows that add up to no school day: nothing to judge.
    bool sinDias() const { return asiR <= 0; }
    // "78,5%": one decimal, half up; "100%" without school days.
    QString textoPorcentaje() const;
    // Under 85 % on the exact figures.
    bool bajo85() const { return !sinDias() && asiT * 100 < asiR * 85; }
    // The days to justify to reach 85 %, half up, at least 1.
    qint64 diasAJustificar() const;
};

// The row's state: 2 justified, 1 under 85 %, 0 nothing to do.
int EstadoJustificacion(const AsistenciaAnual& a, bool justificado);

// --- Texts made in SQL --------------------------------------------------------------------------

// The level name of a teaching-type column: "PlayGroup", "PreKinder", "Kinder", "Basico", "Media",
// any other code `otro`.
QString SqlNivel(const QString& codEns, const QString& otro = QStringLiteral("SinCurso"));
// "3 B" for teaching types 110 and 310, the letter alone for the others.
QString SqlCurso(const QString& alias);
// Paternal surname, maternal surname and given names of a `postulantes` alias.
QString SqlAlumno(const QString& alias);

// --- Years and ranges ---------------------------------------------------------------------------

// The campus settings of the reports (cfg, year ''), read with these defaults:
//   AsistenciaAnnosInformes  "2024,2025,2026"  the builders' and yearly reports' years, the last
//                                              with the leave days and the season range
//   AsistenciaTemporada      "03-01,11-30"     the season's first and last day (month-day)
//   LicenciasPrimerAnno      "2025"            the first year of the leave register's year list
struct AjustesInformes {
    QList<int> annos{2024, 2025, 2026};
    int mesInicio = 3, diaInicio = 1, mesFin = 11, diaFin = 30;
    int primerAnnoLicencias = 2025;
    int annoTemporada() const { return annos.isEmpty() ? 0 : annos.last(); }
};
AjustesInformes LeeAjustesInformes(platform::Connection& cn);

// The expansion a builder of `anno` runs: the season year takes its active rows of the season's
// months over the season's days, with the leave days; another year every row from February 1 to
// December 31.
struct ConstruccionAnno {
    int anno = 0;
    QDate desde, hasta;
    int mesDesde = 2, mesHasta = 12;
    bool soloActivos = false;
    bool licencias = false;
};
ConstruccionAnno ConstruccionDe(int anno, const AjustesInformes& ajustes);

// Refills `anno`'s range of the day table (and, for the season year, the leave days) in one
// transaction; the rows written.
qint64 ConstruyeAnno(int anno, const AjustesInformes& ajustes, platform::Connection& cn);

}  // namespace kalmeo::attendance
