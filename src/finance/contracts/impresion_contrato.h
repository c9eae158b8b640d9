#pragma once
// The contract printing window's work: the year list, the guardian searches (guardians with a fee
// plan only), the guardian's campuses, and the checks before a contract: which students are
// confirmed, and whether the guardian has fee months for the year.

#include "finance/contracts/form_contratocrea.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kalmeo::finance {

// From next year down to `primero`, newest first; `primero` alone when next year comes before it.
QStringList LlenaAnnosContrato(const QDate& hoy, int primero);
// The list's first year: `cfg` PrimerAnnoContratos, 2006 when unset.
int PrimerAnnoContratos(platform::Connection& cn);

// "ape1 ape2 nombres" of the guardians with fee months whose full name starts with the text, each
// with its RUT: a pick carries the RUT, so two guardians of one name stay apart.
struct ApoderadoContrato {
    QString nombre, rut;
};
std::vector<ApoderadoContrato> BuscaNombresContrato(const QString& texto, platform::Connection& cn);
// RUTs of the guardians with fee months that start with the text.
QStringList BuscaRutsContrato(const QString& texto, platform::Connection& cn);
QString NombreDeRutContrato(const QString& rut, platform::Connection& cn);
// (code, name) of the campuses where the guardian has fee months.
std::vector<std::pair<QString, QString>> ColegiosApoderado(const QString& rut, platform::Connection& cn);

struct PedidoContrato {
    QString rut, nombre, agno, tpago, colegio;
};

// "Imprimir Contrato": the messages about students not confirmed, then the contract of the
// confirmed ones (the guardian's contract rows of every year replaced, once it writes).
struct ResultadoImpresion {
    std::vector<platform::MessageRequest> avisos;  // shown in order, before the course questions
    bool procede = false;                          // the contract is to be generated
};
ResultadoImpresion RevisaContratoApoderado(const PedidoContrato& pedido, platform::Connection& cn);
// The checks both windows make: the guardian's students of the year with fee details, a message
// for each one not confirmed and, when some count and some do not, that only the enrolled count;
// the last student that counts (by RUT) as well.
struct AlumnosRevisados {
    int incluidos = 0, excluidos = 0;
    QString ultimoIncluido;
};
AlumnosRevisados RevisaAlumnosContrato(const QString& rut, const QString& agno, ResultadoImpresion& r,
                                       platform::Connection& cn);
// True when no student counts: the contract is not to be generated. With nobody read at all (no
// student of the guardian has fee details of the year) the "Sin Alumnos" message says why, so
// the print never ends without a word.
bool NadieCuentaContrato(const PedidoContrato& pedido, const AlumnosRevisados& alumnos, ResultadoImpresion& r);
// True, with the "Sin Alumnos" message, when the guardian has no fee month of the year.
bool SinMesesContrato(const PedidoContrato& pedido, ResultadoImpresion& r, platform::Connection& cn);
std::optional<ResultadoContrato> ImprimeContratoApoderado(const PedidoContrato& pedido, const PreguntaCurso& pregunta,
                                                          platform::Connection& cn);

// The guardian's first notice letter, staged under a course code of one blank, and its print by
// guardian.
ResultadoContrato ImprimeCartaAvisoApoderado(const QString& rut, const QString& agno, platform::Connection& cn);

struct FormaPagoContrato {
    QString clave, texto;
};
// The general window's payment forms, the same whatever the year.
std::vector<FormaPagoContrato> FormasPagoContrato(const QString& agnoMostrado);

// What one contract printing window makes of itself: the general window is the default; a campus
// with its own contract rules gives another profile instead of another copy of the window.
struct PerfilImpresionContrato {
    QString nombreVentana = QStringLiteral("Form_Imprimir_Contrato_Apoderado");
    QString titulo = QStringLiteral("Imprimir Contrato Educacional y Compromiso de Pago");
    // Given the year selected when the window opens; the list is not rebuilt when it changes.
    std::vector<FormaPagoContrato> (*formasPago)(const QString& agnoMostrado) = FormasPagoContrato;
    QString formaPagoInicial = QStringLiteral("A");
    bool conPagare = true;
    bool conCartaAviso = true;  // shown to administrators only
    // "Imprimir Contrato": the checks and their messages, then the contract.
    ResultadoImpresion (*revisa)(const PedidoContrato&, platform::Connection&) = RevisaContratoApoderado;
    std::optional<ResultadoContrato> (*imprime)(const PedidoContrato&, const PreguntaCurso&,
                                                platform::Connection&) = ImprimeContratoApoderado;
};

}  // namespace kalmeo::finance
