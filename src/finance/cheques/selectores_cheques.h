#pragma once
// The pickers of the cheque reports, one set for the collection flow and the cheque report: the
// student, guardian and holder search pairs (a name box and a RUT box that list matches while the
// user types and fill both on a pick), the bank box, the course cascade and, in the report, the four
// year boxes and the hidden report year `lbl_agno`. The windows differ only by their profile.

#include "common/selector_curso.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// The differences of the two windows' pickers, as data.
struct PerfilSelectoresCheques {
    bool apoderado = false;          // the guardian pair (report)
    bool rutTitular = true;          // the holder's RUT box with its list (flow); else the name alone
    bool titularPorNombre = false;   // one holder entry per distinct name (report), else per RUT
    bool alumnosPorAgno = false;     // the student search takes the frame's year and its fee details
    bool letraVisible = false;       // "Letra" shown for the user (report); hidden and ticked (flow)
    bool letraInicial = true;
    bool bancoEditable = true;       // the bank box takes typed text (flow)
    bool bancoSeRellena = false;     // emptied and refilled on every clearing and after printing
    bool agnos = false;              // cb_fec_alu, cb_fec_apo, cb_fec_ban, cb_fec_tod and lbl_agno
    int agnosSiguientes = 1;         // IC_Agno lists the clock's year and this many after it
};
const PerfilSelectoresCheques& PerfilSelectoresFlujo();
const PerfilSelectoresCheques& PerfilSelectoresInforme();
// The course cascade's profile: from 2005 to the clock's year + 1, the letter switch as the window's.
common::PerfilSelectorCurso PerfilCursoCheques(const PerfilSelectoresCheques& perfil);

// The pair rule: a box searches only while its own text is not empty and its partner's is.
bool BuscaEnPar(const QString& propio, const QString& pareja);

// The search boxes.
enum class CajaCheques { Alumno, RutAlumno, Apoderado, RutApoderado, Titular, RutTitular };

// A list entry and what a pick of it writes into the other box of its pair: the RUN or RUT of the
// student, guardian or holder listed (a name entry), or the name (a RUN or RUT entry). A name box
// whose namesakes are listed apart (one entry per RUN or RUT) thus fills the RUN of the one picked.
// Empty for the report's holder, which has no partner.
struct EntradaCheques {
    QString texto;
    QString pareja;
    friend bool operator==(const EntradaCheques&, const EntradaCheques&) = default;
};

// The entries that begin with `texto` (typed `%` and `_` match only themselves), one per student,
// guardian or holder (the report's holder: one per distinct name), by the text shown; `agno` is the
// frame's year box (report student and guardian searches: a text that is no year finds nothing).
std::vector<EntradaCheques> BuscaEntradasCheques(const PerfilSelectoresCheques& perfil, CajaCheques caja,
                                                 const QString& texto, const QString& agno, platform::Connection& cn);

// llena_combo_bancos: the banks' descriptions of fnza_cod_banco, then "TODOS".
QStringList llena_combo_bancos(platform::Connection& cn);

// carga_agno: the year boxes' years, 2005 to the clock's, and the report year (the clock's).
struct AgnosInforme {
    QStringList agnos;
    QString agnoInforme;
};
AgnosInforme carga_agno(int agnoReloj);

// What may change the report year: a pick in a year box or in IC_Agno, or a change of IC_Agno's
// text copies that text; a year typed into a year box narrows its frame's searches only.
enum class EventoAgno { ClicCajaAgno, TextoCajaAgno, CambioIcAgno, ClicIcAgno };
QString lbl_agno(const QString& actual, EventoAgno evento, const QString& texto);

}  // namespace kalmeo::finance
