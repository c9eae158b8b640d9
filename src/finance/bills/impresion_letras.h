#pragma once
// "&Imprimir" of the bills list: the bills stored and printed on the pre-printed forms through the
// LPT1 port. The port is opened first; each new bill is stored in a transaction of its own (with its
// audit row) and its form joins the print job only after the commit; a prepared reprint is printed
// without being stored again. A mass run's consecutive new bills of one guardian are stored together
// in one transaction, after the re-check of what chose them (data::GuardaLetrasApoderado).

#include "finance/bills/fila_letra.h"
#include "finance/bills/formulario_letra.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalmeo::finance {

struct CorridaImpresion {
    bool sinPuerto = false;   // LPT1 leads nowhere: nothing was stored or printed
    int guardadas = 0;        // new bills stored and printed by this run
    int reimpresas = 0;       // stored bills printed again, not stored
    // Bills no longer fit to store (one live bill meanwhile, folio taken; for a mass run's, the
    // student's enrolment no longer active or renounced, the acceptor gone), named with why.
    QStringList omitidas;
    // Bills stored whose forms never reached the printer (the job was refused), named; the failure's
    // description names them too. A second press prints them on their keys.
    QStringList sinImprimir;
    // The failure that stopped the run at a bill; the bills before it stay stored and printed.
    bool fallo = false;
    QString fallaNumero, fallaDescripcion, fallaFuente;
    // What reached the printer, by physical folio in print order: the new bills this run stored,
    // and the stored ones printed again; and where LPT1 led ("archivo /…/lpt1.prn", "cola X…").
    QList<qint64> foliosNuevos, foliosReimpresos;
    QString destino;
};

// The word after a print, for the user: how many bills went where, which were stored by it and
// which had been stored before (a reprint, or a bill whose earlier job never reached the printer),
// by folio. Empty when nothing reached the printer.
QString ResumenImpresion(const CorridaImpresion& corrida);

// The print's fixed values from the campus settings, the program's where a setting is missing or
// blank; ErrorFinanzas 13 naming a setting that is not a number.
AjustesLetras LeeAjustesLetras(platform::Connection& cn);

// Runs over `filas` in order. A row stored by this run gets its internal folio and key text, so a
// second press stores and prints only what is still unstored. `avance` gets the number of rows
// gone through so far, printed or not.
CorridaImpresion ImprimeLetras(std::vector<FilaLetra>& filas, platform::Connection& cn,
                               const std::function<void(int)>& avance = {});

}  // namespace kalmeo::finance
