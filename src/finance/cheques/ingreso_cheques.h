#pragma once
// Cheque intake: the guardians' cheques, their links to the cheque-paid payment movements of a
// student, and what the intake window shows of them. Two profiles share this code: the main window
// (links carry the part of the cheque each movement took) and the campus variant (links carry no
// amount; a movement with a link is covered, a cheque with a link is no longer free).
//
// Every write is one transaction with its audit row in fnza_historico_log; the operations return
// the message the window shows once they have ended.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

enum class PerfilIngreso { Principal, Campus };

inline constexpr const char* kCampusDicom = "QRA001";

// The campus code of the school (cfg CODVQ).
QString CampusActual(platform::Connection& cn);

// ---- Student, school and guardian ----------------------------------------------------------------

// Years offered: 2005 up to U + 1, U selected (U = the year of `hoy` plus one in the main profile,
// the year itself in the campus variant; 2005 when the year is before 2005).
struct AgnosIngreso {
    QStringList agnos;
    int seleccionado = 0;  // index into agnos
};
AgnosIngreso AgnosCheques(const QDate& hoy, PerfilIngreso perfil);

// Full names ("PATERNO MATERNO NOMBRES") beginning with the text; at the campus QRA001 (main
// profile) every applicant, elsewhere only students with an enrolment.
QStringList BuscaAlumnosPorNombre(const QString& texto, PerfilIngreso perfil, platform::Connection& cn);
QStringList BuscaAlumnosPorRun(const QString& texto, PerfilIngreso perfil, platform::Connection& cn);
// The RUN of the first applicant (in name order) whose full name begins with the text.
QString RunDeNombre(const QString& nombre, platform::Connection& cn);
QString NombreDeRun(const QString& run, platform::Connection& cn);

struct InfoAlumno {
    std::optional<QString> colegio;
    std::optional<QString> nombreApoderado, rutApoderado;
};
InfoAlumno InfoAdicional(const QString& run, int agno, PerfilIngreso perfil, platform::Connection& cn);

// ---- The three grids ---------------------------------------------------------------------------

struct FilaMovimiento {
    qint64 folioMvto = 0;
    QString runAlu;
    QString vencimiento;
    qint64 monto = 0;
    qint64 asignado = 0;
    QString fechaPago;
};
struct FilaVinculado {
    QString runAlu;
    qint64 folioMvto = 0;
    qint64 folioChq = 0;
    QString vencimiento;
    qint64 monto = 0;
    qint64 asignado = 0;
    QString serieNumero;
    QString runApo;
};
struct FilaChequeLibre {
    QString runApo;
    qint64 folioChq = 0;
    QString ctaCte, serie, numero, banco;
    qint64 monto = 0;
    qint64 asignado = 0;
};

std::vector<FilaMovimiento> MovimientosSinCheques(const QString& runAlu, int agno, PerfilIngreso perfil,
                                                  platform::Connection& cn);
std::vector<FilaVinculado> MovimientosConCheques(const QString& runAlu, int agno, PerfilIngreso perfil,
                                                 platform::Connection& cn);
std::vector<FilaChequeLibre> ChequesSinMovimientos(const QString& runApo, int agno, PerfilIngreso perfil,
                                                   platform::Connection& cn);

// ---- One cheque ---------------------------------------------------------------------------------

struct Banco {
    QString codigo, descripcion;
};
std::vector<Banco> BancosCheques(platform::Connection& cn);
// The bank preselected in a cleared frame: the sixth, or the first when there are fewer.
int BancoInicial(const std::vector<Banco>& bancos);

// The edit frame's fields as typed.
struct ChequeEditado {
    qint64 folio = 0;  // the loaded cheque; 0 for none
    QString nomTitular, runTitular, telTitular, monto, ctaCte, serie, numero;
    QString banco, nombreBanco;
    QDate fecha, fechaInicio;
    QString verificacion, bancoPlaza, dicom;
    QString nomApoderado, runApoderado;
};

// The stored cheque with its guardian's name; nullopt when there is none.
std::optional<ChequeEditado> CargaChequeEdicion(qint64 folioChq, platform::Connection& cn);

struct FallaValidacion {
    QString mensaje;
    QString control;  // objectName to focus
};
// The checks of "Grabar Cheque" in their order; on success the holder RUT is rewritten normalised.
std::optional<FallaValidacion> ValidaCheque(ChequeEditado& cheque, PerfilIngreso perfil, const QString& campus);
platform::MessageRequest PreguntaGrabar(int agno, PerfilIngreso perfil);

enum class ModoCheque { Ninguno, Nuevo, Edicion };

struct ResultadoCheque {
    bool grabado = false;
    qint64 folio = 0;
    std::optional<platform::MessageRequest> aviso;
    QString control;  // a typed value too long for its column: its box, which keeps what was typed
};
// Inserts or updates the cheque with its audit row. A typed value longer than its column, a
// repeated cheque, a lowered amount below what is assigned and a database failure come back as the
// message to show, with nothing written.
ResultadoCheque GrabaCheque(ModoCheque modo, const ChequeEditado& cheque, const QString& runAlumno, int agno,
                            PerfilIngreso perfil, platform::Connection& cn);

platform::MessageRequest PreguntaEliminarCheque();
// Deletes the cheque unless it still has links, with its audit row.
ResultadoCheque EliminaChequeIngresado(qint64 folioChq, const QString& runAlumno, platform::Connection& cn);

// ---- Links --------------------------------------------------------------------------------------

struct ResultadoVinculo {
    int vinculos = 0;
    std::optional<platform::MessageRequest> aviso;
};
// One link for the smaller of the two remainders, re-read under lock.
ResultadoVinculo VinculaCheque(qint64 folioChq, qint64 folioMvto, const QString& runAlumno,
                               const QString& runApoderado, platform::Connection& cn);
// Campus variant: one cheque with each movement, or each cheque with one movement; no amount.
ResultadoVinculo VinculaChequesCampus(const std::vector<qint64>& cheques, const std::vector<qint64>& movimientos,
                                      const QString& runAlumno, const QString& runApoderado,
                                      platform::Connection& cn);
// "Vinculación Contado" and "Vincular Todos".
ResultadoVinculo VinculacionContado(const QString& runAlumno, int agno, const QString& runApoderado,
                                    platform::Connection& cn);
ResultadoVinculo VinculaTodos(const QString& runAlumno, int agno, const QString& runApoderado,
                              platform::Connection& cn);

platform::MessageRequest PreguntaEliminarVinculo();
ResultadoVinculo DesvinculaCheque(qint64 folioChq, qint64 folioMvto, const QString& runAlumno,
                                  platform::Connection& cn);

}  // namespace kalmeo::finance
