#pragma once
// The annual certificate from the year's grades (`FormCertAnual`): a student's grade matrix, religion
// as a concept, the general average, attendance, final situation with its promotion wording and the
// final observation; the student search by surname; the matrix staged in `cert_alu` and the
// template's formulas.
//
//   CertificadoAnual c = CalculaCertificado(alumno, /*individual*/ true, "2026", cn);
//   QString base = EscribeMatriz(c.matriz);                           // a scratch file of the user's
//   QStringList f = FormulasCertificado(c, decretos, "2026", cn);      // slots 0 to 24

#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// A subject's final grade as the certificate shows it, in figures and words. An exempted subject (a
// row of `acta_alumexi` for its year) or a missing grade is "EX", "EXIMIDO(A)"; for a single student
// a grade below 1 is also exempt; any other grade not above 0 is blank.
struct NotaCertificado {
    QString texto;
    QString palabras;
};
NotaCertificado NotaDeMatriz(const std::optional<QString>& pg, bool eximido, bool individual);

// Religion: the grade (or "EX"), the concept "I", "S", "B", "MB" (none for an exempt or ungraded
// one) and the concept in words (or "EXIMIDO(A)").
struct ReligionCertificado {
    QString nota;
    QString concepto;
    QString palabras;
};
ReligionCertificado ReligionDeMatriz(const std::optional<QString>& pg, bool eximido, bool individual);

// The promotion wording: "En concecuencia," situation, year and teaching type.
struct RedaccionPromocion {
    QString sitFin;     // the situation's description, or "opta"
    QString curso;      // "Segundo Año de ", or "a"
    QString modalidad;  // the teaching type's description, or the licence
};
// `interno` is the situation's "PA" or "RE"; `descripciones` gives `des_ens` by `cod_des` ("EB", "EM")
// and `propia` the student's own teaching type's.
RedaccionPromocion RedactaPromocion(const QString& desSit, const QString& interno, const QString& codDes,
                                    const QString& numGra, const QString& desEB, const QString& desEM,
                                    const QString& propia);

// The evaluation and study-plan decrees of a teaching type and grade; a pair outside the tables keeps
// the value it had (the window keeps them from one certificate to the next).
struct DecretosCertificado {
    QString evaluacion;
    QString plan;
};
void EligeDecretos(const QString& codEns, const QString& numGra, DecretosCertificado& d);

// "Santiago, 5 de marzo de 2004".
QString FechaCertificado(const QDate& hoy);

// --- Reading ---------------------------------------------------------------------------------------

struct AlumnoCertificado {
    QString run;
    QString apePat, apeMat, nombres;
    QString codEns, numGra, letCur;
};

struct LineaMatriz {
    QString sector;
    QString subsector;
    QString nota;
    QString palabras;
};

struct CertificadoAnual {
    AlumnoCertificado alumno;
    QString codDes;
    QString nombre;  // txt_nom_alu
    QString curso;   // txt_cur_alu
    std::vector<LineaMatriz> matriz;
    QString pg, pgPalabras;
    ReligionCertificado religion;
    QString asistencia;
    RedaccionPromocion promocion;
    QString obsFin;
    // Why it is not printed: the saved situation is contradicted by grades or attendance changed
    // since (data/promocion.h), which then shows no situation nor observation. Empty: it prints.
    QString porRevisar;
};

// The teaching types of the course choice, in their order, and the grades of one.
QStringList ModalidadesCertificado(platform::Connection& cn);
QString CodigoModalidad(const QString& desEns, platform::Connection& cn);
QStringList GradosModalidad(const QString& desEns, platform::Connection& cn);
QStringList LetrasCurso(const QString& codEns, const QString& numGra, const QString& anno, platform::Connection& cn);

// The search list: every course row of every student whose paternal surname begins with the text
// (a leading "%" looks anywhere in it), "RUN - paterno  materno  nombres".
QStringList BuscaAlumnosCertificado(const QString& texto, platform::Connection& cn);
// The picked student's active course row of the year (an empty year: of any year, the first); nullopt
// when he has none.
std::optional<AlumnoCertificado> AlumnoCertificadoDeRun(const QString& run, const QString& anno, platform::Connection& cn);
// The active students of a course of the year (an empty year: of every year), by surname.
std::vector<AlumnoCertificado> AlumnosCertificado(const QString& codEns, const QString& numGra, const QString& letCur,
                                                  const QString& anno, platform::Connection& cn);

CertificadoAnual CalculaCertificado(const AlumnoCertificado& a, bool individual, const QString& anno,
                                    platform::Connection& cn);

// The matrix in a new scratch file's `cert_alu` (an empty table for a student without rows); its path.
QString EscribeMatriz(const std::vector<LineaMatriz>& matriz);

// The template's formulas of the certificate, slots 0 to 24, and the decrees it chose.
QStringList FormulasCertificado(const CertificadoAnual& c, DecretosCertificado& decretos, const QString& anno,
                                const QDateTime& ahora, platform::Connection& cn);

}  // namespace kalmeo::students
