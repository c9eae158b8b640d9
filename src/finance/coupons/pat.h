#pragma once
// Card-payment mandates (P.A.T.): one per guardian and school year, with the card holder's RUT,
// the card number, the amount and the start and end dates. The card number is digits only and is
// kept enciphered with the campus's card key (common/ajustes_protegidos.h); it is shown again in
// the window and never written to a log. Every save is one transaction with its audit row.

#include "common/dinero.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

struct MandatoTecleado {
    QString rutApo, rutPat;
    QString tarjeta;    // as typed
    QString monto;      // as typed
    QDate inicio, termino;
    int agno = 0;
};

struct MandatoGuardado {
    QString rutPat, tarjeta;
    common::Pesos monto;
    QDate inicio, termino;
    int agno = 0;
    bool tarjetaIlegible = false;  // the workstation lacks the campus's card key
};

// The first year the window offers: cfg PATAnnoInicial (2019).
int AnnoInicialPAT(platform::Connection& cn);

// The guardians whose RUT begins with the text and who have a confirmed enrolment of a student in
// the year (order of the server).
QStringList ApoderadosPAT(const QString& prefijo, int agno, platform::Connection& cn);
// The guardian's first mandate, whatever its year; nullopt when none.
std::optional<MandatoGuardado> MandatoPAT(const QString& rutApo, platform::Connection& cn);
// The year's net fees of the guardian's confirmed students; nullopt when they have none.
std::optional<common::Pesos> MontoPropuestoPAT(const QString& rutApo, int agno, platform::Connection& cn);

struct ResultadoPAT {
    std::optional<platform::MessageRequest> rechazo;  // nothing written
    platform::MessageRequest aviso;                   // the success message
};
ResultadoPAT AgregaPAT(const MandatoTecleado& m, platform::Connection& cn);
// Changes the guardian's mandate of the year; refused, writing nothing, when there is none.
ResultadoPAT ModificaPAT(const MandatoTecleado& m, platform::Connection& cn);
// nullopt result when there is no mandate to delete (nothing happens).
std::optional<ResultadoPAT> EliminaPAT(const QString& rutApo, const QString& rutPat, int agno, platform::Connection& cn);
bool ExisteMandatoPAT(const QString& rutApo, int agno, platform::Connection& cn);

}  // namespace kalmeo::finance
