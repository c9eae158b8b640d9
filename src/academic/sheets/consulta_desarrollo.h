#pragma once
// The advanced query of personal development sheets: a student found by a name or RUT prefix and
// the student's sheets, or the sheets of a year narrowed by period, teaching type, grade and letter.
// It only reads.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// The full name as the query shows it: paternal surname, maternal surname and given names.
QStringList NombresQueEmpiezan(const QString& prefijo, platform::Connection& cn);
QStringList RutsQueEmpiezan(const QString& prefijo, platform::Connection& cn);
QString RutDeNombre(const QString& prefijo, platform::Connection& cn);
QString NombreDeRut(const QString& rut, platform::Connection& cn);

// "Basica", " Media", "Parvularia" or "Otro".
QString CaptionEnsenanza(const QString& codEns);

struct InformeConsultado {
    QString ciAlu;
    QString rutProf;
    int folio = 0;
    QString numGra;
    QString letra;
    int periodo = 0;
    int agno = 0;
    QString codEns;
    QString observaciones;
};
std::vector<InformeConsultado> InformesDeAlumno(const QString& rut, platform::Connection& cn);

// The filters of the course tab: empty or "*" is every value.
struct FiltroConsulta {
    QString agno;
    QString periodo;
    QString codEns;
    QString grado;
    QString letra;
};
QStringList AgnosConsulta(platform::Connection& cn);
// The distinct values of one column (periodo, cod_ens, num_gra or let_cur) among the sheets the
// filter keeps.
QStringList ValoresConsulta(const QString& columna, const FiltroConsulta& filtro, platform::Connection& cn);

struct FilaConsultaInforme {
    QString ciAlu;
    QString nombre;
    int agno = 0;
    int periodo = 0;
    QString codEns;
    QString numGra;
    QString letra;
};
std::vector<FilaConsultaInforme> ConsultaInformes(const FiltroConsulta& filtro, platform::Connection& cn);

}  // namespace kalmeo::academic

namespace kalmeo::academic {

// The early item table's list: teaching type 310, grade 3 and year 2005, by group and position.
std::vector<std::pair<QString, QString>> ItemsTempranos(platform::Connection& cn);
// The year the social-risk list is loaded for: `cfg` AgnoRiesgoSocial, or the program's default.
int AgnoRiesgoSocial(platform::Connection& cn);

}  // namespace kalmeo::academic
