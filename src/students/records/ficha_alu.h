#pragma once
// The student record hub (`Form_Ficha_Alu`): the searches by surname and by RUN among enrolled
// people, the four-step check of how complete a current student's record is, and the personal
// record report of the campus with the year of its last guardian link.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// The check, step by step: the last step the student reached.
struct RevisionFichaAlumno {
    enum Paso {
        SinDatosAlumno,   // no complete personal data (or still an applicant in apo_x_ins)
        RunDistinto,      // the stored RUN differs from the typed one (case counts)
        NoVigente,        // complete data but no current enrolment: the hub's error box
        SinPadres,        // neither parent's RUT recorded
        SinPadreRegistrado,  // no recorded parent is a guardian record
        SinApoderado,     // no guardian link
        Completa,         // every step reached: the documents decide "TODOS OK" or "FALTAN"
    };
    Paso paso = SinDatosAlumno;
    QString ciAlu;   // as stored
    QString nombre;  // given names, paternal and maternal surname
    int anno = 0;    // year of the current enrolment, from NoVigente on
    bool documentosCompletos = false;

    bool padresAbierto() const { return paso >= SinPadres; }
    bool apoderadoAbierto() const { return paso >= SinPadreRegistrado; }
    bool documentosAbierto() const { return paso == Completa; }
    bool listo() const { return paso == Completa; }
};
RevisionFichaAlumno RevisaFichaAlumno(const QString& run, platform::Connection& cn);

// The searches list at most this many entries.
inline constexpr int kMaximoBusquedaFicha = 50;
// Full names (surnames first) of enrolled people beginning with the text, in surname order.
QStringList BuscaNombresFicha(const QString& inicio, platform::Connection& cn);
// RUNs of enrolled people beginning with the text.
QStringList BuscaRunsFicha(const QString& inicio, platform::Connection& cn);
// The RUN of the first person, enrolled or not, whose full name begins with the name chosen.
QString RunDeNombreFicha(const QString& nombre, platform::Connection& cn);
// The full name, surnames first, of a RUN; empty when none.
QString NombreDeRunFicha(const QString& run, platform::Connection& cn);

// The year of the student's most recent guardian link, which the report selects on.
std::optional<int> AgnoUltimaFicha(const QString& run, platform::Connection& cn);
// The personal record template of the campus ("fichaper.rpt", "fichaper_sub.rpt", "fichaper_subard.rpt").
QString PlantillaFichaPersonal(const QString& codigoCampus);

}  // namespace kalmeo::students
