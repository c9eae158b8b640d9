#pragma once
// The correction of a student's RUN: the new RUN built from the two boxes, and its rewrite in the
// fixed list of tables that key a student by RUN, in one transaction with both audit rows.
//
//   NuevoRut n = ArmaNuevoRut(cuerpo, digito);             // refuse with n.mensaje when !n.valido
//   TablasRun t = TablasPresentes(cn);                     // missing ones: told once each
//   ResultadoCorreccionRun r = CorrigeRunAlumno(actual, n.rut, t, cn);
//   // after the commit: write r.lineasLog to the text log, then "Proceso Ok"
//
// The list is this program's fixed list (order kept), followed by every later table that holds the
// student's RUN: a table left behind would keep the student's rows under a RUN that no longer exists.
// The tables that hold a RUN by name and are left on purpose are listed apart, each with its reason.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::academic {

struct TablaRun {
    QString tabla;
    QString campo;  // written as the correction names it, and so in the log
};

// The tables in the correction's order: the program's 31, then the later ones.
const std::vector<TablaRun>& TablasCorreccionRun();

// The tables whose column of a RUN the correction leaves as it is on purpose, and why.
struct TablaRunDejada {
    QString tabla;
    QString campo;
    QString razon;
};
const std::vector<TablaRunDejada>& TablasRunDejadas();

// The new RUN as stored ("01234567-K"), from the body and check digit boxes: blanks removed, the body
// zero-padded to eight digits. `mensaje` says why it is refused: a box empty ("Complete rut nuevo"),
// a body that is not all digits ("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), a wrong check digit
// ("Digito verificador erróneo", `enDigito` set).
struct NuevoRut {
    bool valido = false;
    QString rut;
    QString mensaje;
    bool enDigito = false;
};
NuevoRut ArmaNuevoRut(const QString& cuerpo, const QString& digito);

// Of the list, those present in the database, and those missing (in the list's order).
struct TablasRun {
    std::vector<TablaRun> presentes;
    QStringList faltantes;
};
TablasRun TablasPresentes(platform::Connection& cn);

// True when any of the tables holds the RUN in its RUN column.
bool ExisteRutenBD(const QString& rut, const std::vector<TablaRun>& tablas, platform::Connection& cn);

struct ResultadoCorreccionRun {
    // SinRutActual: no table holds the current RUN any more (another workstation corrected the
    // student since the search).
    enum class Estado { Corregido, RutExiste, SinRutActual };
    Estado estado = Estado::Corregido;
    QStringList lineasLog;  // the "Tabla.Campo" lines, for after the commit
};

// In one transaction: the student's master row locked, so that two workstations correcting one
// student take turns; the current RUN checked to be still there and the new one checked again
// (refused when any table holds it); each table's RUN column rewritten, the audit rows of the old
// RUN and the new one. A failure throws
// platform::DbError with nothing written; a lost deadlock runs it again. An empty current RUN is a
// caller's fault (std::invalid_argument): it would rewrite every row without a RUN.
ResultadoCorreccionRun CorrigeRunAlumno(const QString& rutActual, const QString& rutNuevo, const TablasRun& tablas,
                                     platform::Connection& cn);

// The text-log lines.
QString LineaInicioCorreccion(const QString& rutActual, const QString& rutNuevo);
QString LineaRutExiste(const QString& rutActual, const QString& rutNuevo);
// What the window says when the current RUN is gone.
QString MensajeSinRutActual(const QString& rutActual);

}  // namespace kalmeo::academic
