#pragma once
// The scholarship score: the nine scoring functions that turn an application's answers into
// points from a year's score tables, and the weighting of those points into the application's
// total, which the application form and the recalculation of a year share.
//
// Each function reads its tables from a source: the campus database (one statement a call), or a
// year's tables read once (a run over a year's applications). A table's values are read as the
// score tables have always been read: a number column's value loses its fraction, a text value is
// read by its leading number; a rounded value goes to the nearest whole number, halves to even,
// within 32 bits. A NULL value, a rounded value beyond 32 bits or a division by zero is a failure
// of the function (ErrorPuntaje), never a silent 0.

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kalmeo::finance {

// The eleven score tables.
enum class TablaPuntaje {
    JefeHogar,             // becas_jefehogar: jefehogar
    Vivienda,              // becas_vivienda: vivienda
    SituacionLaboral,      // becas_situacionlaboral: situacion
    EnfermedadCatastrofica,  // becas_EnfermedadCatastrofica: enfermedad
    Promedio,              // becas_promedio: promedio
    IngresoPerCapita,      // becas_ingreso_pc: ingreso_pc
    EstudioHermanos,       // becas_estudio_hermanos: gasto
    AdMonto,               // becas_ad_monto: monto
    AdPorcentaje,          // becas_ad_porcentaje: Porcentaje
    EcMonto,               // becas_ec_monto: monto
    EcPorcentaje,          // becas_ec_porcentaje: Porcentaje
};

// A scoring function that could not give points: which item, and why, in Spanish for the user.
class ErrorPuntaje : public std::runtime_error {
public:
    ErrorPuntaje(QString item, QString motivo);
    const QString& item() const { return item_; }
    const QString& motivo() const { return motivo_; }
    QString mensaje() const;  // "<item>: <motivo>"

private:
    QString item_;
    QString motivo_;
};

// One row of a score table as the database gives it: the key and the points, each a number, a
// text or NULL (a QVariant of the column's type).
struct FilaTablaPuntaje {
    QVariant clave;
    QVariant puntaje;
};

// Where the functions read the tables from.
class FuentePuntajes {
public:
    virtual ~FuentePuntajes() = default;
    // An answer table's rows of the year whose key equals `respuesta` regardless of letter case
    // (and of nothing else: accents and trailing blanks count), in the order the database gives
    // them.
    virtual std::vector<FilaTablaPuntaje> respuestas(TablaPuntaje tabla, const QString& respuesta) const = 0;
    // A breakpoint table's rows of the year in ascending order of the key.
    virtual std::vector<FilaTablaPuntaje> tramos(TablaPuntaje tabla) const = 0;
    virtual int agno() const = 0;
};

// The campus database: each call reads its rows.
std::unique_ptr<FuentePuntajes> FuentePuntajesCampus(int agno, platform::Connection& cn);
// A year's eleven tables read once, then answered from memory.
std::unique_ptr<FuentePuntajes> TablasPuntajeDelAgno(int agno, platform::Connection& cn);

// The nine functions.
int PuntajeJefeHogar(const QString& respuesta, const FuentePuntajes& f);
int PuntajeVivienda(const QString& respuesta, const FuentePuntajes& f);
int PuntajeSituacionLaboral(const QString& respuesta, const FuentePuntajes& f);
int PuntajeEnfermedadCatastrofica(const QString& respuesta, const FuentePuntajes& f);
int PuntajePromedio(double promedio, const FuentePuntajes& f);
int PuntajeIngresoPerCapita(qint64 ingreso, int integrantes, const FuentePuntajes& f);
int PuntajeEstudioHermanos(qint64 ingreso, int integrantes, qint64 gasto, const FuentePuntajes& f);
int Puntaje_AD(qint64 ingreso, qint64 monto, const FuentePuntajes& f);
int Puntaje_EC(qint64 ingreso, qint64 monto, const FuentePuntajes& f);

// A stored or shown grade average ("6,5", "6.5", "6,0", "0,0") in whole tenths (65, 65, 60, 0);
// the number PuntajePromedio is given.
int PromedioEnDecimas(const QString& texto);

// The parts of an application's score and its total. The housing and illness parts keep their
// decimals (shown and stored whole), but enter the total and the plain sum with their whole part
// only, as the form's score boxes have always passed them.
struct PuntajesFicha {
    int jefeHogar = 0;      // J
    int promedio = 0;       // A (stored, not in the total)
    int situacion = 0;      // S (also ptj_anteco)
    double vivienda = 0;    // 0.7 × housing answer + 0.3 × Puntaje_AD
    double enfermedad = 0;  // 0.5 × illness answers + 0.5 × Puntaje_EC
    int estudioHermanos = 0;  // B
    int ingresoPerCapita = 0;  // P
    double total = 0;       // "PUNTAJE TOTAL"
    double suma = 0;        // "SUMA PUNTAJES"
};
// Fills `total` and `suma` from the other parts: the one weighting of the scholarship score.
void PonderaPuntajes(PuntajesFicha& p);

// An application's answers, as the form reads them or as they are stored.
struct RespuestasFicha {
    QString jefeHogar, situacion, vivienda;
    QString promedioGeneral;  // as shown or stored
    qint64 ingreso = 0;
    int integrantes = 0;
    qint64 montoVivienda = 0, gastoEnfermedad = 0, gastoEstudio = 0;
    bool enfPadre = false, enfMadre = false, enfHermanos = false, enfAlumno = false;
};
// The form's scoring: the illness answers are the mean of the ticked members' points under the
// form's captions ("Padre", "Madre", "Hermanos", "Alumno").
PuntajesFicha PuntuaFicha(const RespuestasFicha& r, const FuentePuntajes& f);
// The recalculation's: the sum of the ticked members' points under "padre", "madre", "hermanos"
// and "otros".
PuntajesFicha RecalculaFicha(const RespuestasFicha& r, const FuentePuntajes& f);

}  // namespace kalmeo::finance
