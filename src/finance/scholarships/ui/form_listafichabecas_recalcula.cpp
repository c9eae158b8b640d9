/*
 * Recalculates the scores of the chosen year, with the progress bar fed by a callback, then
 * refills the list and tells the result.
 */
#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/lookups.h"
#include "finance/scholarships/recalcula.h"
#include "platform/ui/dialogs.h"

#include <QProgressBar>

namespace kalmeo::finance {

void Form_listafichabecas::BtnRecalcula_Click()
{
    OpcionesRecalculo opciones;
    opciones.avance = [this](int hechas, int total) {
        if (hechas == 0) {
            pgtotal->setRange(0, total);
            pgtotal->setValue(0);
            pgtotal->show();
        } else {
            pgtotal->setValue(hechas);
        }
        // Draws the bar at once, because the pass runs inside this handler and the event loop
        // cannot paint until it returns.
        pgtotal->repaint();
    };
    ResultadoRecalculo resultado;
    try {
        resultado = RecalculaPuntajes(agnoElegido(), common::mainConnection(), opciones);
    } catch (...) {
        // Nothing was written (the pass rolls back whole); the window tells the failure.
        pgtotal->hide();
        throw;
    }
    LlenaGrillaFichas();
    if (resultado.fichas == 0)
        return;
    platform::msgBox(resultado.mensaje());
    pgtotal->hide();
    repaint();
}

}  // namespace kalmeo::finance
