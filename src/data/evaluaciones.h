#pragma once
// The evaluation sheets of personal development (`desaper_*`), of the current pre-school evaluation
// (`preeval_*`) and of the earlier pre-school ones (`pre_eval_*`, `pre_sem_eval_*`, `pre_eval_2_*`):
// one family of tables each, alike in shape, told apart by their prefix.
// Every insert, update and delete of those tables, of `riesgo_social` and of the sheets' print work
// tables is here; reads sit in src/academic. The prefix comes from code only (Familia), never from
// what a user typed. Statements run on the caller's connection and in its transaction.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kalmeo::data {

enum class Familia {
    Desarrollo,   // personal development
    Preescolar,   // the current pre-school evaluation
    PreEval,      // first generation, the reports up to 2019
    PreSemestre,  // the semester variant
    PreEval2,     // second generation, whose item types hang from nuclei
};

// "desaper_", "preeval_", "pre_eval_", "pre_sem_eval_" or "pre_eval_2_".
QString PrefijoTablas(Familia f);
// Every family but personal development keeps its catalogue per teaching type.
bool EsPreescolar(Familia f);

// The course and period of a group of sheets.
struct CursoPeriodo {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;
    int periodo = 1;
};

struct CabeceraHoja {
    int folio = 0;
    int periodo = 1;
    QString ciAlu;
    QString rutProf;
    QString codEns;
    int numGra = 0;
    QString letra;
    int agno = 0;
    QString observaciones;
};

struct ValorHoja {
    int folio = 0;
    QString tItem;
    int nItem = 0;
    QString valor;
};

// New sheets, open ("A"). A folio or a sheet (its six values) taken meanwhile fails with a
// duplicate key, and the caller draws again.
void InsertaCabeceras(Familia f, const std::vector<CabeceraHoja>& cabeceras, platform::Connection& cn);
// The course's teacher on stored sheets; personal development also empties the print pieces, as a
// save always did. The state and the remark stay.
void ActualizaProfesor(Familia f, const QList<int>& folios, const QString& rutProf, platform::Connection& cn);
void ActualizaObservacion(Familia f, int folio, const QString& observaciones, platform::Connection& cn);
// Value rows that do not exist yet; one that exists fails with a duplicate key.
void InsertaValores(Familia f, const std::vector<ValorHoja>& valores, platform::Connection& cn);
// Value rows that exist (locked by the caller), their value replaced.
void ActualizaValores(Familia f, const std::vector<ValorHoja>& valores, platform::Connection& cn);
// Every empty value (empty text or a blank) of the course's sheets of that period gets `valor`.
qint64 CompletaValoresVacios(Familia f, const CursoPeriodo& curso, const QString& valor, platform::Connection& cn);
// The course's sheets of the period in state `desde` take state `hacia`; the sheets changed.
qint64 CambiaEstadoCurso(Familia f, const CursoPeriodo& curso, const QString& desde, const QString& hacia,
                         platform::Connection& cn);
void CambiaEstadoHoja(Familia f, int folio, const QString& estado, platform::Connection& cn);
// The sheets given, open again ("A") whatever their state.
void AbreHojas(Familia f, const QList<int>& folios, platform::Connection& cn);

// A change of course: the student's sheets of the year in every family (their headers, which carry
// the course, with their values by folio) follow him from the course he leaves to the parallel
// course of grade `numGraNuevo` and letter `letraNueva`. A sheet of the new course of the same
// period, left there by an earlier stay or saved by its window with the defaults meanwhile, gives
// way to the moving one with its values. Returns the sheets moved.
qint64 MueveHojasAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                        int numGraNuevo, const QString& letraNueva, platform::Connection& cn);

// The print pieces of a personal development sheet: `ob1` to `ob4` as given, `ob5` empty.
void GuardaTrozos(int folio, const std::array<QString, 4>& trozos, platform::Connection& cn);
// The remarks of the course's sheets of the period stored again with `observaciones` as given.
void GuardaObservacionesLimpias(const std::vector<std::pair<int, QString>>& folios, platform::Connection& cn);

// The yearly format of a level: item rows added (kept when present) or taken out.
struct ItemFormato {
    QString tItem;
    int nItem = 0;
};
void AgregaAlFormato(Familia f, const QString& codEns, int numGra, int agno, const std::vector<ItemFormato>& items,
                     platform::Connection& cn);
void QuitaDelFormato(Familia f, const QString& codEns, int numGra, int agno, const std::vector<ItemFormato>& items,
                     platform::Connection& cn);
// The values of these items of one type in every sheet of the level and year (every letter and
// period, open or closed), in one statement.
qint64 PurgaValores(Familia f, const QString& codEns, int numGra, int agno, const QString& tItem,
                    const QList<int>& nItems, platform::Connection& cn);

// A new catalogue item; a number taken meanwhile fails with a duplicate key. Pre-school items
// belong to a teaching type, personal development ones do not (`codEns` is then ignored).
void InsertaItemCatalogo(Familia f, const QString& codEns, const QString& tItem, int nItem, const QString& descripcion,
                         platform::Connection& cn);

// Social-risk RUTs of a year.
void InsertaRiesgoSocial(const QStringList& ruts, int agno, platform::Connection& cn);

// The pre-school print's work table, this connection's own: dropped and filled for the course and
// period (the course teacher's and the students' names joined with IFNULL, the age on `inicio`).
qint64 LlenaTempPreEval(const CursoPeriodo& curso, const QDate& inicio, platform::Connection& cn);
// Its remark lines for every row of a student.
void GuardaLineasPreEval(const QString& ciAlu, const std::array<QString, 4>& lineas, platform::Connection& cn);

// The earlier generations' print work table, this connection's own (`temp_pre_eval`, the second
// generation's `temp_pre_eval_2` with the nucleus of each item type): created with its columns
// declared and filled for the course and period, the names and ages still the placeholders the
// templates know; an item type without its nucleus is left out.
QString TablaTrabajoPreEval(Familia f);
qint64 LlenaTempPreEvalAnterior(Familia f, const CursoPeriodo& curso, platform::Connection& cn);
// What the print fills in per student: name, birth date, age and remark lines; every student's in
// one statement (a slice of 500 a statement).
struct AlumnoTrabajo {
    QString ciAlu;
    QString alumno;
    QString fecNac;  // yyyy-mm-dd
    int edad = 1;
    std::array<QString, 4> lineas;
};
void CompletaAlumnosTrabajo(Familia f, const std::vector<AlumnoTrabajo>& alumnos, platform::Connection& cn);
void CompletaProfesorTrabajo(Familia f, const QString& rutProf, const QString& profesor, platform::Connection& cn);

// The joint print's work table, this connection's own: the student's rows replaced by the values
// of the driving sheet, with the other sheet's value beside them (0: none).
struct JuntosDesarrollo {
    QString ciAlu;
    QString codNumLet;
    QString rutProf;
    int agno = 0;
    int folioGuia = 0;
    int folioOtro = 0;
    bool dosHojas = false;  // the driving sheet's values go to SEMESTRE1, else to SEMESTRE2
};
qint64 LlenaTmpDesapersoc(const JuntosDesarrollo& j, platform::Connection& cn);

}  // namespace kalmeo::data
