#pragma once
// The contracts and information letters of the bills window's mass panel, over the rows the last
// returning-students search marked (the eldest sibling, or the eldest holding a full scholarship).
//
// "Generar Contratos" prepares each marked guardian's education contract of the contract year,
// counting every active, not withdrawn enrolment of his students: the contract worker is told so,
// and no campus setting changes while it runs, so other workstations' contracts keep their own
// rule. Each guardian is one transaction; inside it, under its lock, the marked student's
// enrolment of the contract year must still be active, not withdrawn and not renounced, or the
// guardian is left out and named. A failure stops the run; the guardians done before stay done.
// Then the contracts of the first row's course are handed back to be shown.
//
// "Cartas Valorización" stages the same guardians' notice letters of the contract year, after
// emptying only the staged letters of the courses and year it stages (other workstations' letters
// of other courses stay), and hands back the first row's course letters to be shown.
//
// Nothing is shown here: messages, the summary and the failure go back to the window.

#include "finance/bills/masivo_letras.h"
#include "finance/contracts/form_contratocrea.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

namespace kalmeo::finance {

struct ResultadoContratosLetras {
    int apoderados = 0;                            // guardians whose contract or letter was prepared
    QStringList omitidos;                          // marked students whose guardian got nothing, each with why
    std::vector<platform::MessageRequest> avisos;  // what the contract worker said, each text once
    std::exception_ptr fallo;                      // what stopped the run (nothing is shown then)
    QString apoderadoFallido;                      // the guardian it stopped at
    std::vector<PedidoInforme> informes;           // the course's contracts or letters to show
    // The course print answered False: "Ha ocurrido un error durante la impresion, verificar la impresora".
    bool impresionFallida = false;
};

// The rows a run goes over: marked as the eldest, or as the eldest with a full scholarship.
bool MarcadoParaContrato(const AlumnoAntiguoLetras& fila);

// `agnoContrato`: the school-year combo's year at the click plus one. `avance` gets each grid row
// gone through (from 1), marked or not, between two guardians' transactions.
ResultadoContratosLetras GeneraContratosMasivos(const SeleccionMasiva& seleccion, int agnoContrato,
                                                platform::Connection& cn,
                                                const std::function<void(int)>& avance = {});
ResultadoContratosLetras CartasValorizacion(const SeleccionMasiva& seleccion, int agnoContrato,
                                            platform::Connection& cn, const std::function<void(int)>& avance = {});

// What the window tells at the end: the guardians prepared, those left out and why, and where a
// failure stopped the run. `cartas`: the letters' run.
QString ResumenContratosLetras(const ResultadoContratosLetras& r, bool cartas);

}  // namespace kalmeo::finance
