#pragma once
// Withdrawals: recording one (`Form_NFicha_Rechazar`), the hand-off of the applicant and step from
// the window that opens it, and the withdrawals list with its workbook (`Form_NFicha_Renuncias`).

#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/crm.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// The applicant and step the opener of the withdrawal window hands over.
struct PedidoRenuncia {
    QString run;
    QString etapa;  // "Inscripcion", "Postulacion", "Asignacion de Notas", "Matricular"
};
PedidoRenuncia& pedidoRenuncia();

// "Renunciar": one withdrawal row. Refused, with the message to show, when no applicant was handed
// over.
std::optional<platform::MessageRequest> RegistraRenuncia(const PedidoRenuncia& pedido, const QString& comentario,
                                                         platform::Connection& cn);

// The withdrawals list: the web families whose latest follow-up gave up and the office's
// withdrawals, one row each, under the columns the grid heads with their names.
platform::RecordSet ListaRenuncias(const CampanaCrm& campana, platform::Connection& cn);

// The workbook of the list: one family a row from the first (no header row), column A the row
// numbers as numbers, every other cell as text (dates as dates), written whole or not at all.
// Throws platform::FileError with the reason when it cannot be written.
void EscribeLibroRenuncias(const QString& ruta, const std::vector<QStringList>& filas);

}  // namespace kalmeo::students
