#pragma once
// The promotion's tables: the criteria (`criterios`, `excepciones_crit`, `decretos_crit`, replaced
// whole by the criteria editor), the final situation, observation and criterion of the enrolment
// (`matriculas`), the situation of the final record (`acta_sit_pro`.`sit_fin`), and what the review
// itself changes (zero averages of `promedios` removed, `reprueva_nota` set), and what each saved
// situation rests on (`promocion_grabada`: the year's averages and attendance the save read, marked
// contradicted by the database's triggers once they change). Every write of them for the promotion is
// here, on the caller's connection and in its transaction; every value is bound.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::data {

// One criterion in its stored form, with its exception lines (`NOM_EXC`, by `COD_EXC`) and decree
// codes (`COD_DEC`), as the editor lists them.
struct CriterioPromocion {
    QString codCrit;
    QString numNotasDef;
    QString notaRamoDef;
    QString promFin;
    QString promAuto;
    QString asisCrit;
    QString nivelesCrit;
    QString excCrit;
    std::vector<QString> excepciones;
    std::vector<QString> decretos;
    bool operator==(const CriterioPromocion&) const = default;
};

// Empties the three tables and writes the criteria in order: `COD_EXC` numbers each criterion's
// lines from "01". Run it inside a transaction: the editor's save is all or nothing.
void ReemplazaCriterios(const std::vector<CriterioPromocion>& criterios, platform::Connection& cn);

// The review's changes: the `promedios` rows by key that still hold a zero average (a grade saved
// since the review read them keeps its row), and the repeat-by-grades mark on the students'
// enrolments of the year (never cleared).
qint64 BorraPromediosCeroPorId(const std::vector<qint64>& ids, platform::Connection& cn);
qint64 MarcaRepruebaNota(const QStringList& ruts, int anno, platform::Connection& cn);
// Whether the student has a withdrawn enrolment of the year, read under a shared lock (a
// withdrawal takes the enrolment for update first).
bool MatriculaRetiradaEnAnno(const QString& ciAlu, int agno, platform::Connection& cn);

// The final situation, observation and criterion of the student's active enrolment of the year, each
// written only when given. Empty text is the column's "none".
struct FinalMatricula {
    QString ciAlu;
    std::optional<QString> codSit;
    std::optional<QString> codObsFin;
    std::optional<QString> codCrit;
};
void GuardaFinalMatricula(const FinalMatricula& fila, int anno, platform::Connection& cn);
// The same values (those given of `valores`; its RUT is not used) for every student of `ruts`, a
// statement for each thousand.
void GuardaFinalMatriculas(const FinalMatricula& valores, const QStringList& ruts, int anno, platform::Connection& cn);
// The situation of the student's existing final-record rows of the year (none is added).
qint64 ActualizaSitFinActa(const QString& runAlu, int anno, const QString& sitFin, platform::Connection& cn);
// The same situation for every student of `ruts`, a statement for each thousand.
qint64 ActualizaSitFinActas(const QStringList& ruts, int anno, const QString& sitFin, platform::Connection& cn);

// --- What a saved situation rests on ------------------------------------------------------------

// One of a student's summative averages of the year as the server writes it: its grades as text
// ("6.5"), empty for NULL.
struct PromedioBase {
    QString codEns;
    int numGra = 0;
    QString codSec;
    int codAsi = 0;
    QString nf, pg;
    bool nfNulo = false, pgNulo = false;
};
// The fingerprint of a student's averages of a year, whatever order they come in: each average's
// teaching type, grade, sector, subject, final grade and general average, an average whose general
// average is 0 left out (the review removes those). What the triggers of `promocion_grabada` watch.
QString HuellaNotasPromocion(std::vector<PromedioBase> promedios);

// What a student's saved situation rests on, as the save read it under its locks.
struct BasePromocion {
    QString ciAlu;
    QString codSit;
    QString huella;    // HuellaNotasPromocion of his averages of the year
    qint64 asiR = 0;   // his attendance of the year: days
    qint64 asiT = 0;   // and days attended
};
// Writes them, the contradiction cleared: run it in the save's transaction, on rows its locks hold
// (a statement for each thousand students).
void RegistraBasesPromocion(const std::vector<BasePromocion>& bases, int anno, platform::Connection& cn);

// A saved situation marked contradicted: its grades or its attendance changed after it was saved.
struct SituacionPorRevisar {
    QString ciAlu;
    QString nombre;  // paternal and maternal surnames and names
    QString codSit;
    QString motivo;  // "notas" or "asistencia"
};
// The saved situations of the year marked so and not yet saved again, of `ruts` (every one of the
// year when empty), by name; `bloquea` reads them under a shared lock, so that no mark lands
// between the read and the caller's commit unseen.
std::vector<SituacionPorRevisar> SituacionesPorRevisar(int anno, const QStringList& ruts, platform::Connection& cn,
                                                       bool bloquea = false);
// Those of the year's final records (`acta_sit_pro`) that print a situation (neither withdrawn "Y"
// nor without enrolment "x"), in one read.
std::vector<SituacionPorRevisar> SituacionesPorRevisarDeActas(int anno, platform::Connection& cn);

// A saved situation not marked whose averages or attendance are no longer those it rests on: a
// change the triggers did not see. What the books' check looks for (none in a sound book); it
// reads every saved situation's averages and attendance.
struct BaseDesfasada {
    QString ciAlu;
    int agno = 0;
    QString codSit;
    bool notas = false;       // the averages differ
    bool asistencia = false;  // the attendance sums differ
};
std::vector<BaseDesfasada> BasesDesfasadasSinMarca(platform::Connection& cn);

}  // namespace kalmeo::data
