#pragma once
// The debt statistics by course beside the collection letters: the year's debts by course and fee
// month rebuilt on demand ("Recalcular"), and the two reports of the statistics window over them and
// over the letters' debts by course and condition.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

// The workstation's date is the server's (a run dated by a wrong workstation clock is refused).
bool FechaEstacionCoincide(platform::Connection& cn);

// The question asked before a recalculation.
platform::MessageRequest PreguntaRecalculo();

struct ResultadoRecalculoDeuda {
    int mes = 0;
    int agno = 0;
    qint64 filas = 0;
};
// Deletes the working year's debts by course and fee month and rebuilds them as of today's month,
// in one transaction under the campus's lock row. Throws platform::DbError (rolled back).
ResultadoRecalculoDeuda RecalculaEstadisticasDeuda(platform::Connection& cn);

// The pickers of the statistics window, from the letters' debts by course.
QStringList MesesEstadisticas(platform::Connection& cn);
QStringList AgnosEstadisticas(const QString& mes, platform::Connection& cn);

struct PedidoInformeEstadistica {
    QString plantilla;
    QString titulo;
    std::vector<std::pair<QString, QVariant>> filtros;  // {table.field} = value
};
// "Resumen Contable": the month and year picked, or, with a picker empty, the month before today's
// (December of the year before in January).
PedidoInformeEstadistica InformeResumenContable(const QString& mes, const QString& agno, const QDate& hoy);
// "Estimación de Morasidad"; nothing with a picker empty.
std::optional<PedidoInformeEstadistica> InformeEstimacionMorosidad(const QString& mes, const QString& agno);

}  // namespace kalmeo::finance
