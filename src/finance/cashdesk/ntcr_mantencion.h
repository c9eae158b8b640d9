#pragma once
// Credit notes after they were made (Form_mant_ntcr): the four searches, a note's lines, the
// annulment of a line or of a whole note, and the null note that records an unused folio as
// annulled. Each annulment and each null note is one transaction with its audit rows; a line is
// marked annulled only while it is still valid, so it gives its amount back to its fee detail once.

#include "common/dinero.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class BusquedaNotas { Fecha, Apoderado, Folio, NoEmitidas };
struct FiltroNotas {
    BusquedaNotas tipo = BusquedaNotas::NoEmitidas;
    QDate desde, hasta;        // Fecha
    bool soloEmitidas = false;  // Fecha, Apoderado
    QString rut;               // Apoderado
    QString textoFolio;        // Folio: its numeric value, 0 when it holds none
    QString colegio;           // Folio
};
struct NotaMantencion {
    qint64 folioFisico = 0;
    common::Pesos monto;
    QString apoderado;
    QDate fecha;
    qint64 folioNtcr = 0;
    QString estado;
    QString colegio;
};
// Notes of guardians in `apoderados` only, as the grid lists them.
std::vector<NotaMantencion> BuscaNotas(const FiltroNotas& f, platform::Connection& cn);

struct LineaMantencion {
    QString folioBoleta;
    common::Pesos monto;
    QString glosa;
    qint64 folioDtllNtcr = 0;
    qint64 folioDtllRel = 0;
    QString nulo;
};
// A line whose gloss or receipt has no row is not listed.
std::vector<LineaMantencion> LineasNotaMantencion(qint64 folioNtcr, platform::Connection& cn);

// Guardians with a fee plan and at least one credit note, by the beginning of their full name
// ("APE1 APE2 NOMBRES") or RUT.
ApoderadosHallados BuscaApoderadosConNotasPorNombre(const QString& inicio, platform::Connection& cn);
ApoderadosHallados BuscaApoderadosConNotasPorRut(const QString& inicio, platform::Connection& cn);

// The leading value of a typed folio as the window reads it: digits after optional blanks
// ("00123" is 123); 0 when it starts with none.
qint64 ValorFolio(const QString& texto);

struct ResultadoAnulacion {
    bool hecha = false;
    bool notaAnulada = false;  // the last valid line went: the note is 'nula' too
    std::optional<platform::MessageRequest> rechazo;
};
// "Aceptar" of the line panel: the line of the note fixed when the panel opened. `montoNota` is
// the "Monto Credito" the grid of notes shows, for the audit row of a note left without lines.
ResultadoAnulacion AnulaLineaNotaCredito(qint64 folioNtcr, qint64 folioDtllNtcr, const QString& montoNota,
                                         platform::Connection& cn);
// "Aceptar" of the note panel: every valid line of the note, then the note.
ResultadoAnulacion AnulaNotaCredito(qint64 folioNtcr, const QString& montoNota, platform::Connection& cn);

struct NotaNula {
    QString textoFolio;
    QDate fecha;
    QString colegio;
};
// Before the question: "Folio Invalido." for a folio worth 0.
std::optional<platform::MessageRequest> ValidaNotaNula(const NotaNula& n);
// After the question: the folio not yet in the campus, the note and its audit row.
struct ResultadoNotaNula {
    std::optional<platform::MessageRequest> mensaje;  // the refusal or the success
    bool registrada = false;
};
ResultadoNotaNula RegistraNotaNula(const NotaNula& n, platform::Connection& cn);

}  // namespace kalmeo::finance
