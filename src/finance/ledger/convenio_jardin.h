#pragma once
// The kindergarten agreements of pre-school and basic-school students: the searches of the
// agreement window, what it shows of a student's guardian and agreement in a year, and the save
// and removal, each one transaction with its audit entry, log row and the rebuild of the
// guardian's fee plan of the year.

#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kalmeo::finance {

// Years with enrolments, latest first.
QStringList AgnosMatricula(platform::Connection& cn);
// Students of the year in pre-kinder, kinder or basic school up to 8th grade, whatever the state
// of their enrolment, by name prefix (full names) or RUN prefix (RUNs).
QStringList BuscaAlumnosJardinPorNombre(const QString& texto, int agno, platform::Connection& cn);
QStringList BuscaAlumnosJardinPorRun(const QString& texto, int agno, platform::Connection& cn);

struct ConvenioAlumno {
    QString rutApo;
    QString nombreApo;   // names, first and second surname
    QString direccion;
    bool tieneConvenio = false;
    QString jardin;
};
ConvenioAlumno LeeConvenioAlumno(const QString& ciAlu, int agno, platform::Connection& cn);

struct ResultadoConvenio {
    bool hecho = false;  // a row was saved or removed, and everything else with it
    Avisos avisos;       // the rebuild's messages and the outcome, to show after the transaction
};
// "Guardar" and "Quitar". The kindergarten name is kept in upper case; one longer than its column
// is refused, nothing written.
ResultadoConvenio GuardaConvenio(const QString& ciAlu, int agno, const QString& rutApo, const QString& jardin,
                                 const QDate& hoy, platform::Connection& cn);
ResultadoConvenio QuitaConvenio(const QString& ciAlu, int agno, const QString& jardin, platform::Connection& cn);

}  // namespace kalmeo::finance
