#pragma once
// The CRM of the admission campaign: its settings, the follow-up work tables, the counts of the
// alert board (`Form_Alerta_Postulaciones`) and the withdrawals list (`Form_NFicha_Renuncias`).

#include "platform/database.h"

#include <QString>

namespace kalmeo::students {

// The campaign the board serves. Settings of the campus (cfg), each with the program's value as its
// default; the alert list reads the same ones.
struct CampanaCrm {
    int agnoPostulacion = 2019;  // year applied for
    int agnoActual = 2018;       // the campaign's school year
    QString apertura = QStringLiteral("2018-04-27");  // opening date of the campaign
    int seguimientoDesde = 2018;           // follow-ups the board and the alert list read
    int seguimientoRenunciasDesde = 2017;  // follow-ups the withdrawals list reads
};
CampanaCrm LeeCampana(platform::Connection& cn);
// The cfg parameters of the settings.
inline constexpr const char* kCfgAgnoPostulacion = "CRM_AGNO_POSTULACION";
inline constexpr const char* kCfgAgnoActual = "CRM_AGNO_ACTUAL";
inline constexpr const char* kCfgApertura = "CRM_APERTURA";
inline constexpr const char* kCfgSeguimiento = "CRM_SEGUIMIENTO_DESDE";
inline constexpr const char* kCfgSeguimientoRenuncias = "CRM_SEGUIMIENTO_RENUNCIAS_DESDE";

// The counts of the ten tiles, by alert kind.
struct ConteosCrm {
    qint64 interesados = 0;             // 6 "Interesados Web / Oficina"
    qint64 sinContactar = 0;            // 1
    qint64 noInscritos = 0;             // 2
    qint64 inscritosNoPostulados = 0;   // 3
    qint64 postuladosSinNota = 0;       // 4
    qint64 aprobadosSinMatricular = 0;  // 5
    qint64 matriculadosActual = 0;      // 7
    qint64 matriculadosPostulacion = 0; // 9
    qint64 noAprobados = 0;             // 12
    qint64 noVigentes = 0;              // the withdrawals tile
};
// Rebuilds the connection's follow-up tables and counts, for the campus code given.
ConteosCrm CargaTablero(const CampanaCrm& campana, const QString& codigoCampus, platform::Connection& cn);
// The withdrawals tile, at the moment of its click: whether there is any withdrawal to list.
bool HayRenuncias(const CampanaCrm& campana, platform::Connection& cn);

}  // namespace kalmeo::students

namespace kalmeo::students {

// The alert kind the board's tiles hand to the alert list.
int& TipoAlerta();
// Whether the logged-in user may use the CRM windows (usuarios.CRM read as a number, not 0).
bool TieneAccesoCrm(platform::Connection& cn);

}  // namespace kalmeo::students
