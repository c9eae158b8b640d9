#pragma once
// The debt label of the payment gateway: the text of the load workbook's column H that the gateway
// hands back with every collected payment, built by the debtor list and read by the capture.
//
// A label is "<campus> Cuota <month> <year>": the first three characters of the detail's campus, the
// Spanish month name (or "1 de 11" for the first of eleven instalments) and the year, so that
// characters 11 to 14 hold the month's first four letters and the last four the year. The lists add
// marks to it: a rescheduled instalment of 2024 ends in " REPAC", one of 2023 begins with "REPAC ",
// a 2024 monthly fee ends in "_".
//
//   const QString h = EtiquetaUpago::Arma({.colegio = "QRA001", .mes = "Marzo", .agno = 2024,
//                                          .marca = MarcaEtiquetaUpago::Guion});   // "QRA Cuota Marzo 2024_"
//   const auto l = LeeEtiquetaUpago(h);         // l.cabBol "2024", l.numCup 1, l.prefijoCampus "QRA"
//
// Reading takes a trailing "_" off first (a 2024 monthly fee is credited like any other), keeps a
// rescheduled instalment's year, and gives a rescheduled instalment num_cup 11 always: the mass
// receipts then list it as an anomaly and never credit a monthly fee with it.

#include <QString>

namespace kalmeo::finance {

enum class MarcaEtiquetaUpago {
    Ninguna,          // "QRA Cuota Marzo 2022"
    RepacAlFinal,     // "QRA Cuota Marzo 2024 REPAC"
    RepacAlInicio,    // "REPAC QRA Cuota Marzo 2023"
    Guion,            // "QRA Cuota Marzo 2024_"
};

struct EtiquetaUpago {
    QString colegio;          // the detail's campus code; its first three characters name the campus
    QString mes;              // the month's Spanish name ("Marzo"); ignored when unaDeOnce
    int agno = 0;
    bool unaDeOnce = false;   // the due date is the rule's D3: "1 de 11" in place of the month
    MarcaEtiquetaUpago marca = MarcaEtiquetaUpago::Ninguna;

    static QString Arma(const EtiquetaUpago& e);
};

// The text that stands for the first of eleven instalments, in the label and in the list's concept
// and description columns.
inline constexpr const char* kUnaDeOnceUpago = "1 de 11";

struct LecturaEtiquetaUpago {
    QString prefijoCampus;    // the campus's three characters ("REPAC " skipped)
    QString cabBol;           // the year: the last four characters once the marks are taken off
    int numCup = 11;          // "1 de" 0, "Marz" 1 … "Dici" 10, anything else 11
    bool repactacion = false; // a rescheduled instalment's label (either "REPAC" mark)
};

LecturaEtiquetaUpago LeeEtiquetaUpago(const QString& deuda);

// The capture's campus test: the campus's three characters at the start of the label, or at
// characters 7 to 9 (behind "REPAC ").
bool EtiquetaUpagoEsDelCampus(const QString& deuda, const QString& prefijoCampus);

// num_cup of the four characters 11 to 14 of a plain label: March to December give the month minus
// two, "1 de" gives 0, anything else 11.
int NumCupUpago(const QString& cuatroLetras);

}  // namespace kalmeo::finance
