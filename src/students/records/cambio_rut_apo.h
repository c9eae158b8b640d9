#pragma once
// The change of a guardian's RUT (`Form_cambio_rut_apo`): the searches of the window, the check of
// the typed RUT and the change itself, which rewrites the RUT in the guardian's record, the student
// links, the month rows, the coupon books, the cheques received and the receipts (with the receipt
// folios claimed for him, which name the receipts' guardian) as one transaction with its audit row.
// Every other record that carries a guardian's RUT (credit notes, bills of
// exchange, cheque-to-payment links, contracts, registration guardians, card mandates, the
// blacklist, rescued cheques, the older cheque table) keeps the old RUT, as the offices expect.
//
// When another guardian already holds the new RUT the two become one under the new RUT, with the
// data of the guardian being changed: the window asks first (RevisaCambioRut), and the change
// refuses a merge it was not told to make. Two guardians with a month of the same year for the same
// school cannot be merged (the ledger has one month row per guardian, school, month and year):
// the change refuses before any write and names the months.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// "ape1_apo ape2_apo noms_apo", the one form of a guardian's full name the window shows and compares.
QString NombreCompletoApoderado(const QString& ape1, const QString& ape2, const QString& nombres);

// RUTs of `apoderados` that begin with the text, distinct.
QStringList BuscaRutsApoderado(const QString& inicio, platform::Connection& cn);
// Full names of the guardians whose full name begins with the text, by surnames and names.
QStringList BuscaNombresApoderado(const QString& inicio, platform::Connection& cn);

struct ApoderadoCambioRut {
    QString rut;
    QString nombreCompleto;
};
std::optional<ApoderadoCambioRut> LeeApoderadoPorRut(const QString& rut, platform::Connection& cn);
// The first guardian with that full name.
std::optional<ApoderadoCambioRut> LeeApoderadoPorNombre(const QString& nombreCompleto, platform::Connection& cn);

// The typed number and check digit: the refusal the window shows, or nothing when they are a RUT.
// Seven to nine digits; the check digit compared exactly ("k" is not "K").
std::optional<QString> ValidaRutCambio(const QString& numero, const QString& digito);
// The new RUT as guardians' RUTs are stored: the number zero-padded to eight digits.
QString RutNuevoApoderado(const QString& numero, const QString& digito);

struct RevisionCambioRut {
    bool mismoRut = false;
    std::optional<ApoderadoCambioRut> otro;  // the guardian that already holds the new RUT
    QStringList mesesEnConflicto;            // "mm/aaaa" months both have for one school
};
// What the change would meet, read before the question is asked.
RevisionCambioRut RevisaCambioRut(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

struct ResultadoCambioRut {
    enum class Fin { Hecho, MismoRut, SinApoderado, FusionNoAutorizada, MesesEnConflicto };
    Fin fin = Fin::Hecho;
    QStringList meses;  // with MesesEnConflicto
    qint64 vinculos = 0, mensualidades = 0, cuponeras = 0, cheques = 0, boletas = 0, folios = 0;
    bool fusion = false;
    QString mensaje() const;  // the text the window shows
};

// Runs the change as one transaction with its audit row (the old and new RUT), run again when it
// loses to another workstation. `fusionAceptada`: the user agreed to merge with the guardian that
// holds the new RUT; without it such a change is refused, also when that guardian appeared after
// the question. A database failure rolls everything back and reaches the caller.
ResultadoCambioRut CambiaRutApoderado(const QString& rutViejo, const QString& rutNuevo, bool fusionAceptada,
                                      platform::Connection& cn);

}  // namespace kalmeo::students
