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

// Exportar_Excel, the list windows' workbook of a grid's rows (the withdrawals list and the
// follow-up lists): one grid row a sheet row from the first (no header row), column A the row
// numbers as numbers, every other cell as text, and the texts of `columnaFecha` (from 0; -1 the last
// column) that read as dates as date cells; written whole or not at all. False, with the reason in
// `motivo`, when it could not be written.
bool Exportar_Excel(const QString& ruta, const std::vector<QStringList>& filas, int columnaFecha, QString* motivo);

}  // namespace kalmeo::students
