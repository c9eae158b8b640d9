#pragma once
// One student's personal development sheets in the working year ("Evaluacion del Alumno"): the
// courses and students to choose from, the student's sheets with the course teacher, a new sheet's
// items by tab, the save of one sheet, its remark, its approval and the data of its prints.
//
// The sheet year, its lists and its format are the working year's. A new sheet takes the lowest
// period the student has no sheet of in that course (under any teacher). Saving and approving
// apply the evaluation modules' refusal list and own-course rule, re-read the sheet's state under
// lock (a sheet closed meanwhile is refused) and write only the values changed since the sheet was
// opened; a sheet modified keeps its stored remark until a new one is accepted. A save for a
// student another workstation moved to another course or withdrew since is refused, naming him.

#include "academic/sheets/impresion_hoja.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

struct CursoAlumno {
    QString codEns;
    int numGra = 0;
    QString letra;
    QString rutProf;
    QString nombreProf;  // first surname, a comma, blanks and given names
};
std::vector<CursoAlumno> CursosEvaluacionAlumno(int anno, const QString& cargoTag, const QString& rutUsuario,
                                                platform::Connection& cn);

struct AlumnoCurso {
    QString ciAlu;
    QString nombre;  // paternal surname, maternal surname, a comma and given names
};
std::vector<AlumnoCurso> AlumnosEvaluacion(int anno, const CursoAlumno& curso, platform::Connection& cn);

struct HojaListada {
    int folio = 0;
    int periodo = 0;
    QString estado;
    QString observaciones;
};
std::vector<HojaListada> HojasDelAlumno(int anno, const QString& ciAlu, const QString& rutProf,
                                        platform::Connection& cn);
// The period a new sheet takes; nullopt when every period of the year has one.
std::optional<int> SiguientePeriodo(int anno, const QString& ciAlu, const CursoAlumno& curso, platform::Connection& cn);

// The number a new sheet shows until it is saved: the year's sheets plus one.
int FolioProvisional(int anno, platform::Connection& cn);

// An item row of the sheet in work.
struct ItemAlumno {
    QString tItem;
    int nItem = 0;
    QString descripcion;
    QString leido = QStringLiteral(" ");   // the stored code when opened (a blank: not valued)
    QString actual = QStringLiteral(" ");  // the code chosen since
};
// A new sheet's items of one type: the working year's format of the level.
std::vector<ItemAlumno> ItemsNuevos(int anno, const CursoAlumno& curso, const QString& tItem, platform::Connection& cn);
// A stored sheet's items of one type.
std::vector<ItemAlumno> ItemsGuardados(int folio, const QString& tItem, platform::Connection& cn);
// The answers offered: the scale values listed for the teaching type, one per code.
std::vector<std::pair<QString, QString>> RespuestasAlumno(const QString& codEns, platform::Connection& cn);

struct HojaAlumno {
    int folio = 0;  // 0: a new sheet
    int periodo = 0;
    int anno = 0;
    QString ciAlu;
    CursoAlumno curso;
    std::vector<ItemAlumno> items;
};
struct ResultadoAlumno {
    int folio = 0;
    std::optional<platform::MessageRequest> rechazo;  // nothing written
    QStringList conflictos;
};
ResultadoAlumno GrabaHojaAlumno(HojaAlumno& hoja, const QString& login, const QString& cargoTag,
                                platform::Connection& cn);
// The remark of the student's sheet; one longer than its column is refused (nothing written) with
// the message to show.
constexpr int kLargoObservacionAlumno = 1000;
std::optional<platform::MessageRequest> AceptaObservacionAlumno(int folio, const QString& texto,
                                                                platform::Connection& cn);
// Approval: refused while a value is empty or a blank; the message to show either way.
platform::MessageRequest ApruebaHojaAlumno(int folio, int anno, const CursoAlumno& curso, const QString& login,
                                           const QString& cargoTag, platform::Connection& cn);
bool AprobacionAceptada(const platform::MessageRequest& m);

// The prints.
std::optional<PedidoInforme> InformeHojaAlumno(int folio, const CursoAlumno& curso);
// The joint print: the work table filled from the listed sheets (in folio order); nullopt without
// a template for the teaching type (the table is filled all the same).
std::optional<PedidoInforme> PreparaJuntos(const QString& ciAlu, const CursoAlumno& curso, int anno,
                                           const std::vector<HojaListada>& hojas, platform::Connection& cn);
// "Vista Preliminar": period 0 for both.
std::optional<PedidoInforme> InformeVistaCurso(const CursoAlumno& curso, int anno, int periodo);

}  // namespace kalmeo::academic
