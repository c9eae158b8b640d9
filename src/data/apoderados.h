#pragma once
// Guardians and parents: `apoderados` (one row per person, by RUT) and `apo_x_ins` (the guardian
// named at registration, one per applicant). Every insert, update and delete of these tables is
// here.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::data {

struct FilaApoderado {
    QString rut;
    QString nombres, apellido1, apellido2;  // stored in upper case
    QString fono, celular, fonoTrabajo;
    QString empresa, profesion, direccion;  // stored in upper case
    QString nivelEducacional, comuna, email;
    // Only the guardian window knows these; the parents' window leaves them as they are.
    std::optional<QString> convenio, tipoApoderado, telefonoAdicional1, telefonoAdicional2;
    // The change of guardian has no e-mail box: it leaves the stored one as it is.
    bool guardaEmail = true;
};

// Inserts the person, or updates every column given of the row that already has the RUT: one
// statement, so two workstations saving the same person never meet a duplicate key.
void GuardaApoderado(const FilaApoderado& fila, platform::Connection& cn);
// The named columns of the row that has the RUT, stored as `GuardaApoderado` stores them; the others
// are left as they are. Rows matched (0 when no column is named).
qint64 ActualizaCamposApoderado(const FilaApoderado& fila, const QStringList& columnas, platform::Connection& cn);
// The stored e-mail of the person, also an empty one. Rows matched.
qint64 ActualizaCorreoApoderado(const QString& rut, const QString& email, platform::Connection& cn);
// The mobile number of the guardian, as the caller has read it (digits).
qint64 ActualizaCelularApoderado(const QString& rut, const QString& celular, platform::Connection& cn);

// The applicant's registration guardian, replacing the one named before.
void VinculaApoderadoInscripcion(const QString& ciAlu, const QString& rutApo, const QString& parentesco,
                                 platform::Connection& cn);

// A guardian's RUT changed: the student links of the old RUT pass to the new one, where a link the
// new RUT already holds for the same student and year stays once. Links moved.
qint64 CambiaRutVinculosApoderado(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);
// The record under the new RUT is removed and the old record takes the new RUT, so the personal data
// of the guardian being changed prevail. Rows renamed.
qint64 RenombraApoderado(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::data
