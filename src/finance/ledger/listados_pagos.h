#pragma once
// The payment lists of the finance staff: students under an agreement (staged for the report
// templates), the debt of students with the sibling discount against the year before, and the
// enrolled students by payment form (fee months beside received cheques, promissory instalments,
// or receipts and credit notes paid by a form).

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

// --- Agreements report --------------------------------------------------------------------------

enum class OpcionConvenio { Jardin = 0, Carabineros = 1, Investigaciones = 2, Municipalidad = 3 };
// Stages the connection's temp_convenios for the year and returns the template's file name.
QString PreparaConvenios(int agno, OpcionConvenio opcion, platform::Connection& cn);

// --- Sibling-discount debt ----------------------------------------------------------------------

struct ListaDeudaHermanos {
    platform::RecordSet filas;
    std::optional<platform::MessageRequest> aviso;  // why there is no list
};
// Year `agno` against the year before, month fields from March up to the month of `hoy`.
ListaDeudaHermanos DeudaAlumnosHermanos(int agno, const QDate& hoy, platform::Connection& cn);
// The cut-off of the year before: the latest payment date of `agno`'s fee details, moved to the
// year before (29 February becomes 28 February when that year has none). Invalid without one.
QDate FechaCorteHermanos(int agno, platform::Connection& cn);

// --- Enrolled students by payment form ----------------------------------------------------------

struct AjustesFormaPago {
    int agnoChequesQra1 = 2026, agnoChequesQra2 = 2027, agnoPagares = 2021;
    int agnoCheques1 = 2021, agnoCheques2 = 2025, agnoUsuarios = 2021;
};
// cfg FormaPagoAnnos: "a1,a2,pagares,b1,b2,usuarios", by default the years above.
AjustesFormaPago ajustesFormaPago(platform::Connection& cn);

QStringList FormasPagoCampus(const QString& campus);
QStringList UsuariosMatricula(int agno, platform::Connection& cn);

struct FiltroFormaPago {
    QString formaPago;
    QString usuario;  // "Todos": anyone
    QDate desde, hasta;
};
enum class TipoListaFormaPago { Cheques, Pagares, Boletas, Ninguna };
TipoListaFormaPago TipoLista(const QString& campus, const QString& formaPago);

struct ListaFormaPago {
    platform::RecordSet filas;
    TipoListaFormaPago tipo = TipoListaFormaPago::Ninguna;
    std::optional<platform::MessageRequest> aviso;
};
ListaFormaPago AlumnosPorFormaPago(const FiltroFormaPago& f, platform::Connection& cn);
// Sheet columns (from 0, the number column left out) written as dates for the list of that form.
QList<int> ColumnasFecha(const QString& formaPago);

}  // namespace kalmeo::finance
