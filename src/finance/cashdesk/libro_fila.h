#pragma once
// One row of a booking run over listed rows ("Agregar al libro" of the mass receipts and of the
// full-scholarship receipts): the row is one transaction, run whole again when it loses to another
// workstation (platform/retry.h), in which the caller locks and re-reads what chose the row, writes
// the receipt under the fee's lock taken there (a refusal rolls the whole row back) and the audit row. What the window says
// between rows (the log line, the last folio, "ALERTA DE VALIDACIÓN") comes back in the result,
// after the commit or the rollback, never from inside the transaction:
//
//   const ResultadoLineaLibro r = AgregaFilaEnTransaccion(fila, cn, [&]() -> std::optional<ResultadoLineaLibro> {
//       ... lock and re-read; a row that no longer qualifies: return the refusal (rolled back)
//       crear_boleta(...); data::BitacoraFinanzas(...);
//       return std::nullopt;  // committed
//   });

#include "common/dinero.h"
#include "data/boletas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmeo::finance {

enum class EstadoLineaLibro {
    Omitida,         // "Cancelada"
    Agregada,
    YaIngresada,     // the campus booked the folio already, or the fee holds its receipt: "ALERTA DE VALIDACIÓN"
    YaExiste2004,    // the legacy book holds the folio: the window asks whether to go on
    YaNoCalifica,    // what listed the row changed since (its fee paid meanwhile, for one): skipped,
                     // named at the run's end
};

struct ResultadoLineaLibro {
    EstadoLineaLibro estado = EstadoLineaLibro::Omitida;
    qint64 folio = 0;
    QString logTexto;          // the log file's line, when there is one
    QString descripcion;       // YaIngresada, YaNoCalifica: why
    QString origen;
    bool cuotaEliminada = false;  // YaNoCalifica: the row's fee no longer exists (525)
};

// What the log lines of a row name.
struct FilaLibro {
    qint64 folio = 0;          // the physical folio
    data::Folio folioDtll = 0;
    QString rutAlu, rutApo;
    common::Pesos monto;
};

// `escribe` run as the row's transaction. It answers nullopt when it wrote the row (committed
// then), or the row's refusal, decided under its locks (rolled back, returned with the row's
// folio). The finance core's refusal of a folio the campus booked already (521) comes back as
// YaIngresada with its log line, and that of a payment above what its fee still owes (530) or of a
// fee another workstation deleted (525) as YaNoCalifica, its description naming the receipt and the
// fee; any other error raises, nothing of the row left.
ResultadoLineaLibro AgregaFilaEnTransaccion(const FilaLibro& fila, platform::Connection& cn,
                                            const std::function<std::optional<ResultadoLineaLibro>()>& escribe);

// The one report of the rows a run skipped (YaNoCalifica), shown once the run has ended:
// "Estas boletas no se agregaron al libro" + `porque` + ":" and each row's description; none when it
// skipped none.
std::optional<platform::MessageRequest> InformeNoAgregadas(const QStringList& noAgregadas, const QString& porque);

// The row's audit row: action "Boletas masivo", "Se a generado la boleta con folio … con monto …
// para el año …".
void BitacoraBoletaMasiva(const QString& rutAlu, const QString& rutApo, qint64 folio, const QString& monto, int anno,
                          platform::Connection& cn);

}  // namespace kalmeo::finance
