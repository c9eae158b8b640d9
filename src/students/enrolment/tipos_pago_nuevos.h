#pragma once
// "Tipos de pago alumnos nuevos" (`Form_MatriReserv2`): the payment-type flags of the enrolments
// without a course place of one teaching type, grade and shift, saved together, and the control
// report "CONTROL DE MATRÍCULA Y TIPOS DE PAGO ALUMNOS NUEVOS" staged from the listed rows.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace kalmeo::students {

struct FilaTipoPago {
    QString run;
    QString nombre;    // surnames and names joined by two blanks, cut to 33 characters
    QString telefono;  // empty when none
    std::array<bool, 4> marcas{};  // Cuponera, Cheques, P.A.C., Contado: ticked only when 1
    QDate fecMat;
    QString codJor;
};

struct ListaTiposPago {
    int leidas = 0;  // enrolments read, listed or not
    std::vector<FilaTipoPago> filas;
};
// Active enrolments of the shift whose applicant applied to the teaching type and grade, by
// surnames, names and RUN; those whose student has an active course place are left out.
ListaTiposPago AlumnosNuevos(const QString& desEns, const QString& grado, const QString& desJor,
                             platform::Connection& cn);

// All rows in one transaction, each under its own enrolment date.
void GuardaTiposPagoNuevos(const std::vector<FilaTipoPago>& filas, platform::Connection& cn);

// The school's name, address and locality (the first non-empty value of each).
struct CabeceraColegio {
    QString nombre, direccion, comuna;
};
CabeceraColegio LeeCabeceraColegio(platform::Connection& cn);

// The report's staging table `Detalles` (C1 to C11), a temporary table of this connection, made
// anew: one row per listed student, an empty cell NULL, a ticked box "*".
void PreparaDetalles(const std::vector<FilaTipoPago>& filas, platform::Connection& cn);

}  // namespace kalmeo::students
