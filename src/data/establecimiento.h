#pragma once
// The school: its row of `establecimientos` and its educational units (`UNID_EDUC`, one per school
// and teaching type, as reported to the Ministry). Every insert, update and delete of these tables is
// here; texts are cut to their columns.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>

namespace kalmeo::data {

// --- establecimientos -----------------------------------------------------------------------------

// The columns the school window writes; the others come with the database.
struct Establecimiento {
    QString rdb;          // with its check digit: "24917-3"
    QString digitoRdb;    // NUM_PRE_ST
    QString nombre;
    QString direccion;
    QString celular;
    QString telefono;
    QString correo;
    QString localidad;
    QString nombreDirector;
    QString rutDirector;  // with its check digit
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString numeroResolucion;
    QDate fechaResolucion;
};
// A duplicate RBD raises the database's duplicate-key error.
void InsertaEstablecimiento(const Establecimiento& fila, platform::Connection& cn);
void EliminaEstablecimiento(const QString& rdb, platform::Connection& cn);

// --- UNID_EDUC ------------------------------------------------------------------------------------------

// The eight shift times, in the order of the columns: morning, afternoon, morning-and-afternoon,
// evening-and-night, each start then end.
inline constexpr int kHorasUnidad = 8;
// The pupils of indigenous origin: male differentiated, male integrated, female differentiated,
// female integrated, then male in practice, graduated, titled and female in practice, graduated,
// titled.
inline constexpr int kAlumnosUnidad = 10;

// The columns of the two arrays of the row, in order; the reads of the unit use them too.
extern const std::array<const char*, kHorasUnidad> kColumnasHorasUnidad;
extern const std::array<const char*, kAlumnosUnidad> kColumnasAlumnosUnidad;

struct UnidadEducativa {
    QString rdb;
    QString codEns;
    QString estado;  // "1" Funcionando, "3" Cerrado, "4" Autorizado sin Matrícula
    QString centroPadres;          // "SI" / "NO"
    QString personalidadJuridica;  // "SI" / "NO"
    QString numResAutorizacion;
    QDate fecResAutorizacion;
    QString numResCierre;
    QDate fecResCierre;  // invalid: none stored
    QString gruposDiferenciales;
    std::array<QTime, kHorasUnidad> horas;  // invalid: none stored
    std::array<QString, kAlumnosUnidad> alumnos;
};

void InsertaUnidad(const UnidadEducativa& unidad, platform::Connection& cn);
// Every column but the pair.
void ActualizaUnidad(const UnidadEducativa& unidad, platform::Connection& cn);
void EliminaUnidad(const QString& rdb, const QString& codEns, platform::Connection& cn);

}  // namespace kalmeo::data
