#pragma once
// Undoing the enrolment of students who never got a course place: the frame "Desmatricular
// Alumnos sin Curso" (`fra_des_alu`) of both enrolment windows. Each student is one transaction:
// the enrolment row, the applicant's mark, the log, the vacancy it took, the scholarship set aside
// and the unpaid fee plan of the year go together; the messages come back for after the commit.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::students {

struct FiltroDesmatricula {
    int anno = 0;
    QString codEns;
    QString numGra;
    QString codJor;
};

// The filter of the frame's four lists (descriptions as shown); codes empty when not found.
FiltroDesmatricula FiltroDe(const QString& anno, const QString& desEns, const QString& nivel, const QString& desJor,
                            platform::Connection& cn);

// One listed enrolment; the key travels with the row.
struct FilaDesmatricula {
    QString apePat, apeMat, nombres, ciAlu;
    QDate fecMat;
};

// Active enrolments of the year, teaching type, grade and shift whose student has no active course
// place that year; by surnames, names, RUN and date.
std::vector<FilaDesmatricula> ListaSinCurso(const FiltroDesmatricula& f, platform::Connection& cn);

struct ResultadoDesmatricula {
    int desmatriculados = 0;
    std::vector<platform::MessageRequest> mensajes;  // in order, to show after the run
};

// Unenrols the rows in the order given (the window passes its selection bottom row first). A row
// whose enrolment is no longer there is skipped; a failure rolls that student back, is reported
// and ends the run.
ResultadoDesmatricula Desmatricula(const FiltroDesmatricula& f, const std::vector<FilaDesmatricula>& filas,
                                   platform::Connection& cn, const QDate& hoy = QDate::currentDate());

}  // namespace kalmeo::students
