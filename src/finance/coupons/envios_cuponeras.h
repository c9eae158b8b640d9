#pragma once
// "Infomes de Cuponeras Detallados": the lists of coupon books sent to the bank, with or without
// their coupons. The window's choices become conditions with bound values beside the template's
// own selection, never formula text, so a name such as "O'Higgins" is just a value. It only reads.

#include "common/listas.h"
#include "platform/database.h"
#include "platform/report/report_data.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

// A course of the course list: grade and letter.
struct CursoEnvio {
    int grado = 0;
    QString letra;
};

// What the window shows when "Generar Reporte" is pressed.
struct SeleccionEnvios {
    enum class Modo { Colegio, Curso, Personalizado };
    Modo modo = Modo::Colegio;
    QString codEns;                  // the chosen teaching type's code; empty: none chosen
    QList<CursoEnvio> cursos;        // the selected courses, in list order
    QString rutApo;                  // the picked guardian ("Personalizado"); empty: none picked
    std::optional<QString> banco;    // the bank's name; nullopt: "TODOS"
    std::optional<std::pair<QDate, QDate>> fechas;       // generation dates; nullopt: "TODAS"
    bool detallado = false;                              // "Incluir detalle de cupones"
    std::optional<std::pair<QString, QString>> cupones;  // coupon numbers of the instalments; nullopt: "TODAS"
    QString colegio;                 // the unit of the report
};

// The report's conditions, in the window's order: the courses (one group: any of them), or the
// guardian; the bank; the generation dates; the coupon range (detailed list only); the unit.
QList<platform::report::SelectionFilter> CondicionesEnvios(const SeleccionEnvios& s);

// The template and the preview's title of each list.
struct InformeEnvios {
    const char* plantilla;
    const char* titulo;
};
InformeEnvios InformeDeEnvios(bool detallado);

// The window's lists, read from the campus database.
QStringList BancosEnvios(platform::Connection& cn);
QList<QDate> FechasGeneracionEnvios(platform::Connection& cn);
// One entry per coupon number on record, showing its last two characters (the instalment), sorted
// by them: an instalment shows once per agreement code and year.
std::vector<common::ItemCodigo> CuotasEnvios(platform::Connection& cn);
// The schools (six-character codes) and the annexes of one school (longer codes starting with it).
std::vector<common::ItemCodigo> ColegiosEnvios(platform::Connection& cn);
std::vector<common::ItemCodigo> AnexosEnvios(platform::Connection& cn, const QString& colegio);

// A unit's bank agreement code and current-account number; empty texts for what has no row.
struct EmpresaEnvios {
    QString convenio;
    QString cuenta;
};
EmpresaEnvios DatosEmpresaEnvios(platform::Connection& cn, const QString& unidad);

QStringList TiposEnsenanzaEnvios(platform::Connection& cn);
QString CodigoEnsenanzaEnvios(platform::Connection& cn, const QString& descripcion);
// Every course of the teaching type, of any year, by grade and letter.
QList<CursoEnvio> CursosEnvios(platform::Connection& cn, const QString& codEns);

// The guardian or student search: rows of names, first surname, second surname and RUT, whose
// surname or RUT begins with the typed text.
enum class BusquedaEnvios { ApoderadoApellidos, ApoderadoRut, AlumnoApellidos, AlumnoRut };
std::vector<QStringList> BuscaPersonasEnvios(platform::Connection& cn, BusquedaEnvios busqueda, const QString& texto);

// The guardian of a student in a school year, for the guardian boxes.
struct ApoderadoEnvios {
    enum class Estado { SinApoderado, SinFicha, Encontrado };
    Estado estado = Estado::SinApoderado;  // no guardian in that year / a RUT with no guardian row / found
    QString nombre;
    QString rut;
};
ApoderadoEnvios ApoderadoDeAlumnoEnvios(platform::Connection& cn, const QString& agno, const QString& ciAlu);

}  // namespace kalmeo::finance
