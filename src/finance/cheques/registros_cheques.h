#pragma once
// The registers of amended and rescued cheques, as their maintenance windows save and delete a row:
// one profile each (the amended register is keyed by holder RUT and cheque number, the rescued one by
// guardian RUT, holder RUT and cheque number). The RUTs are checked and rewritten in the stored form
// before anything is read; the save counts and writes in one transaction behind the register's
// unique key, so two workstations saving the same cheque leave one row. The rewrite at the save
// runs no lookup: what was typed is what is saved.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class PerfilRegistro { Enmendados, Rescatados };

struct FilaRegistroCheque {
    QString rutApoderado;  // RUT_APO
    QString rut;           // the holder's RUT
    QString titular, cheque, monto, banco, cuenta, motivo, agno, estado;
    QDate vencimiento;     // the amended register's due date
};

struct ResultadoRegistro {
    bool grabado = false;
    FilaRegistroCheque fila;  // the RUTs as stored
    platform::MessageRequest aviso;
    QString control;  // a refused field's control
};

// The window's lookup: the rows of a holder (the rescued register: of a guardian and holder), in the
// order the database gives them; the stored RUTs as they are.
std::vector<FilaRegistroCheque> RegistrosDeTitular(PerfilRegistro perfil, const QString& rutApoderado,
                                                   const QString& rut, platform::Connection& cn);
// The row of a number picked from the window's list, compared as a number.
std::optional<FilaRegistroCheque> RegistroPorNumero(PerfilRegistro perfil, const QString& rutApoderado,
                                                    const QString& rut, const QString& numero, platform::Connection& cn);
// The window's list: every row with a holder RUT, by holder name, in the grid's columns and headings.
platform::RecordSet ListadoRegistro(PerfilRegistro perfil, platform::Connection& cn);

ResultadoRegistro GrabaRegistroCheque(PerfilRegistro perfil, const FilaRegistroCheque& fila, platform::Connection& cn);
// What the delete lacks (the message and its control), then its question.
std::optional<ResultadoRegistro> FaltaParaEliminar(PerfilRegistro perfil, const FilaRegistroCheque& fila);
platform::MessageRequest PreguntaEliminarRegistro(PerfilRegistro perfil, const FilaRegistroCheque& fila);
// The rows of that key deleted; the message shown also when none matched.
ResultadoRegistro EliminaRegistroCheque(PerfilRegistro perfil, const FilaRegistroCheque& fila, platform::Connection& cn);

}  // namespace kalmeo::finance
