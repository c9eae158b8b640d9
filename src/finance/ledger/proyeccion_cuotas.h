#pragma once
// The next-year fee projection of one student: the course one step up the school ladder, the
// tariff of that course for next year, and the two percentages of this year's fee details (the
// enrolment fee's and the last month's), reworked on the campuses whose rules say so and set by
// the student's place among the guardian's students. Everything is exact: percentages are
// fractions (charged × 100 / full amount; 100 when the full amount is 0), amounts too.
//
// ProyectaCuotas is the pure rule over what CargaProyeccion reads; the profile holds what the
// mass contracts and the returning students' contracts do differently.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::finance {

// An exact non-negative fraction.
struct Fraccion {
    __int128 num = 0;
    __int128 den = 1;
    static Fraccion de(qint64 n, qint64 d = 1) { return {n, d}; }
    // A decimal text with "." ("4.6560").
    static std::optional<Fraccion> deTexto(const QString& texto);
    Fraccion operator*(const Fraccion& o) const { return {num * o.num, den * o.den}; }
    Fraccion operator/(const Fraccion& o) const { return {num * o.den, den * o.num}; }
    bool operator==(const Fraccion& o) const { return num * o.den == o.num * den; }
    bool operator<(const Fraccion& o) const { return num * o.den < o.num * den; }
    bool esCero() const { return num == 0; }
    // Rounded half away from zero to `decimales` places, as an integer of that scale.
    qint64 redondeada(int decimales) const;
    // Written with "." and up to `decimales` places, no trailing zeros ("96", "91.2").
    QString texto(int decimales) const;
};

struct PerfilProyeccion {
    bool omiteMesesEnCero = true;  // the mass contracts pass over months charged 0
};

struct EntradaProyeccion {
    QString ciAlu;
    QString codEns;   // course of this year
    int numGra = 0;
    QString campus;   // cfg CODVQ
    int posicion = 1; // 1: the first listed student of the guardian
    // The enrolment-fee detail and the last month's detail of this year: (charged, full).
    std::optional<std::pair<qint64, qint64>> detalleMatricula, detalleMes;
    bool tarifaAnnoActual = false;  // the next course has a tariff row this year
    // The next course's tariff of next year.
    std::optional<qint64> matriculaSiguiente, arancelSiguiente;
    std::optional<Fraccion> arancelUFSiguiente;
};

struct ProyeccionAlumno {
    QString ci_alu;
    Fraccion matricula;    // pesos
    Fraccion mensualidad;  // pesos: ten monthly fees
    Fraccion cheques;      // UF of one month
    QString ens;
    int gra = 0;
    QString ens2;
    Fraccion desm, des;    // the percentages applied
};

// The next course: teaching type, grade and the tariff's course code ("1103").
struct CursoSiguiente {
    QString ens;
    int gra = 0;
    QString curso;
};
CursoSiguiente SiguienteCurso(const QString& codEns, int numGra);
QString NombreEnsenanzaProyeccion(const QString& ens);

// A detail's share in percent: charged × 100 / full; 100 when the full amount is 0.
Fraccion PorcentajeDetalle(qint64 cargado, qint64 total);

std::optional<ProyeccionAlumno> ProyectaCuotas(const EntradaProyeccion& e);

// Reads what the projection needs of the student for year `agno` (and its tariffs of agno + 1).
EntradaProyeccion CargaProyeccion(const QString& ciAlu, int posicion, int agno, const PerfilProyeccion& perfil,
                                  platform::Connection& cn);

}  // namespace kalmeo::finance
