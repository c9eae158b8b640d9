#pragma once
// Interested families: `postulante_web` (also filled by the school's web form) and the work tables
// the CRM windows and the web applicants' reports read: the follow-ups of a campaign and the latest
// of each family, and the rows of the last web applicants search. The work tables are the
// connection's own (TEMPORARY), so two workstations never read each other's. Every statement that
// writes, creates or drops them is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

struct FilaPostulanteWeb {
    QString rutPos, nombresPos, apellidoPaternoPos, apellidoMaternoPos, fechaNacimiento;
    QString direccion, comuna, telefono, cursoPos, colegioPos;
    QString nombresApo, apellidoPaternoApo, apellidoMaternoApo, mail, preg1, preg2;
    QString fecha;  // dd-mm-yyyy
    int anio = 0;
    QString colegioProcedencia, rutApo, celular;
    int oficina = 0;
    QString colegio;
};
// The row under that number; DbError with a duplicate key when another save took the number.
void InsertaPostulanteWeb(const FilaPostulanteWeb& fila, int numero, platform::Connection& cn);

// The courses typed on the web form written as the office writes them (" Pre Kinder" is
// "PREKINDER", "3º Básico" is "3 BASICO"), in one statement.
void NormalizaCursosPostulanteWeb(platform::Connection& cn);

// temp_postulante_web_seguimiento (the follow-ups from that year on, with sortable dates, indexed by
// family and date) and temp_postulante_web_seguimiento_2 (the latest follow-up of each family, ties
// kept), rebuilt for this connection.
void ReconstruyeSeguimientos(int desdeAgno, platform::Connection& cn);

// temp_postulados of this connection, holding the rows of the given search statement.
void ReconstruyeTempPostulados(const QString& consulta, const platform::Params& valores, platform::Connection& cn);

}  // namespace kalmeo::data
