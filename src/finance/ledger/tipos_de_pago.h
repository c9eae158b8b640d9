#pragma once
// The payment types of the students' enrolments: the reads behind the selection by course,
// guardian and student, the enrolment rows of a student and year, the change of an enrolment's
// payment form and scholarship, and, at the campuses that use them, the catalogue discounts and
// the incorporation fee of a student's fee plan.

#include "common/listas.h"
#include "data/tipos_pago.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// --- Selection --------------------------------------------------------------------------------------

// The years of the course selection: 2005 up to the clock's year plus one (2005 and 2006 before
// 2005); `elegido` the clock's year, or 2005.
struct AgnosSeleccion {
    QList<int> agnos;
    int elegido = 2005;
};
AgnosSeleccion AgnosTiposPago(const QDate& hoy);

// Teaching types enrolled in the year (text des_ens, code cod_ens), by ord_ens.
std::vector<common::ItemCodigo> EnsenanzasMatriculadas(int agno, platform::Connection& cn);
QStringList NivelesMatriculados(int agno, const QString& codEns, platform::Connection& cn);
QStringList LetrasCurso(int agno, const QString& codEns, const QString& nivel, platform::Connection& cn);
// The active students of a course (by their course place when a letter is given, else by their
// enrolment), in name order.
QStringList AlumnosDelCurso(int agno, const QString& codEns, const QString& nivel, const QString& letra,
                            platform::Connection& cn);
// The guardian's students of the year, older teaching types and grades first.
QStringList AlumnosDelApoderado(const QString& rutApo, int agno, platform::Connection& cn);

// Incremental searches: the typed text is a prefix that matches itself only.
QStringList BuscaAlumnosMatriculadosPorNombre(const QString& texto, platform::Connection& cn);
QStringList BuscaAlumnosMatriculadosPorRun(const QString& texto, platform::Connection& cn);
QString RunDeNombreAlumno(const QString& nombre, platform::Connection& cn);
QString NombreDeAlumno(const QString& run, platform::Connection& cn);
QStringList BuscaApoderadosConCuotasPorNombre(const QString& texto, platform::Connection& cn);
QStringList BuscaApoderadosConCuotasPorRut(const QString& texto, platform::Connection& cn);
QString RutDeNombreApoderado(const QString& nombre, platform::Connection& cn);
QString NombreDeApoderado(const QString& rut, platform::Connection& cn);

// --- A student's enrolment rows ---------------------------------------------------------------------

struct FilaAlumnoPago {
    QString nombreAlu;
    QString ciAlu;
    int becaPorc = 0;       // 100, 50 or 0
    QString formaPagoAlu;   // "cuponera", "contado", "cheque" or "ninguna"
    QDate fecMat;
    QString nombreApo;
    QString rutApo;
    QString codEns;
    int numGra = 0;
    int annoMat = 0;
};
// One row per guardian link of the student's enrolments of the year, by enrolment date; none
// without a guardian link.
std::vector<FilaAlumnoPago> TraeFilasAlumno(const QString& ciAlu, int annoMat, platform::Connection& cn,
                                            bool soloActivos);

int BecaPorcentaje(const data::FlagsMatricula& f);
QString PalabraFormaPago(const data::FlagsMatricula& f);

// --- Payment form and scholarship ------------------------------------------------------------------

// Whether the role may open the edit frame, and change a scholarship the student already has.
bool PuedeEditarTipoPago(const QString& cargo);
bool PuedeCambiarBeca(const QString& cargo);

enum class FormaPagoElegida { Ninguna = -1, NoPaga = 0, Cuponera = 1, Contado = 2, Cheque = 3 };
enum class BecaElegida { Ninguna = -1, SinBeca = 0, Media = 1, Completa = 2 };

struct EdicionTipoPago {
    QString ciAlu;
    QDate fecMat;
    int annoMat = 0;
    FormaPagoElegida forma = FormaPagoElegida::Ninguna;
    BecaElegida beca = BecaElegida::Ninguna;
    bool cheques = false;        // a cash payer pays with cheques
    bool transferencia = false;  // or by transfer
};

// The three refusals of a save, before anything is read for writing. `anno` is the working year.
std::optional<platform::MessageRequest> ValidaTipoPago(const EdicionTipoPago& e, int annoTrabajo,
                                                        platform::Connection& cn);
data::FlagsMatricula FlagsDe(const EdicionTipoPago& e);
// The audit word of a set of flags (the last of cuponera, cheque, contado, 100% beca that holds).
QString TextoFormaPagoAuditoria(const data::FlagsMatricula& f);

struct ResultadoTipoPago {
    bool guardado = false;
    int becaPorc = 0;
    QString formaPago;
    Avisos avisos;  // the rebuild's messages, or why nothing was written
};
// Flags, scholarship row, audit entries, change log and the rebuild of the guardian's plan of the
// year, in one transaction; nothing stays when the enrolment row is gone or the rebuild stops.
ResultadoTipoPago GuardaTipoPago(const EdicionTipoPago& e, platform::Connection& cn);

// --- Discounts and incorporation fee ---------------------------------------------------------------

struct ItemDescuento {
    int id = 0;
    QString nombre;
};
std::vector<ItemDescuento> CatalogoDescuentos(platform::Connection& cn);
// The incorporation fees the campus offers, after "NO": cfg CuotasIncorporacion (amounts separated
// by commas), by default the campus's own list.
QStringList CuotasIncorporacion(const QString& campus, platform::Connection& cn);
// The catalogue entry preselected for a guardian of agreement code 1 in the year, if any.
std::optional<int> DescuentoConvenioCaja(const QString& ciAlu, int agno, platform::Connection& cn);

struct SeleccionDescuentos {
    QString ciAlu;
    int agno = 0;
    QList<int> descuentos;   // catalogue ids, in list order
    QString incorporacion;   // "NO" or whole pesos, as typed
};
// The refusal of a typed incorporation fee that is no whole number of pesos.
std::optional<platform::MessageRequest> ValidaDescuentos(const SeleccionDescuentos& s);
// The discounts and the incorporation fee on the student's fee plan of the year, the guardian's
// month totals and the states, with the audit entry, in one transaction. False with the reason in
// the messages, writing nothing, when a source row or the course's UF base is missing.
Resultado<bool> GrabaDescuentos(const SeleccionDescuentos& s, platform::Connection& cn);

}  // namespace kalmeo::finance
