#pragma once
// The registration hub (`Form_NFicha_Inscripcion`): how far an applicant's file is complete, the
// withdrawal test, the applicant file report's template; and the documents received
// (`Form_Nficha_Docu`).

#include "data/postulantes.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::students {

// The file check, step by step: the last step it reached.
struct RevisionFicha {
    enum Paso {
        RutNoValido,             // an apostrophe in the RUN: "Rut no válido"
        SinDatosAlumno,          // no student row with the eight required fields
        RunDistinto,             // the stored RUN differs in case
        SinPadres,               // neither parent's RUT recorded
        SinApoderadoPadre,       // no parent is a guardian record
        SinApoderadoInscripcion, // no guardian named at registration
        ConApoderado,            // guardian named: the documents decide
    };
    Paso paso = SinDatosAlumno;
    QString ciAlu;   // as stored
    QString nombre;  // names and surnames joined by blanks
    bool documentosCompletos = false;  // at ConApoderado: the four marks received
};
// The check of the RUN as typed (trimmed here).
RevisionFicha RevisaFicha(const QString& runTecleado, platform::Connection& cn);

bool TieneRenuncia(const QString& run, platform::Connection& cn);
bool TieneApoderadoInscripcion(const QString& run, platform::Connection& cn);

// The applicant file report of the campus ("fichapos.rpt", "fichapos_sub.rpt", "fichapos_subard.rpt").
QString PlantillaFicha(const QString& codigoCampus);

// The marks of the documents received; none when the applicant has no row. Any mark but 0 or none
// reads as received, so saving never clears it.
std::optional<data::MarcasDocumentos> LeeDocumentos(const QString& ciAlu, platform::Connection& cn);
void GuardaDocumentos(const QString& ciAlu, const data::MarcasDocumentos& marcas, platform::Connection& cn);

}  // namespace kalmeo::students
