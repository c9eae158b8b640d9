#pragma once
// The rules the final records share: the campus rules (a dispatch table on cfg CODVQ), the settings
// of the records (cfg rows), the attendance an excuse gives, grades and concepts in words, and the
// sentence of the final situation.
//
//   EnPalabras("6,5")                              -> "Seis, Cinco"
//   EnPalabras("mb")                               -> "Muy Bueno"
//   EnPalabras("mb", VariantePalabras::Exacta)     -> ", "        (the annual certificate's twin)
//   SitFinEnPalabras("P", "3", "110", "Enseñanza Básica")
//        -> "Es Promovido (a) a Cuarto Año de  Enseñanza Básica"

#include "data/promocion.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

// What a campus does differently in its final records.
struct ReglasCampusActa {
    bool cienciasSeparadas = false;  // natural sciences keep a row each (no combined subject 6)
    bool firmaSubdirectora = false;  // the record and certificates are signed by the sub-director
};
ReglasCampusActa ReglasCampusDeActa(const QString& campus);

// The records' settings, from `cfg` (rows of any year): the campus code, the RBDs whose general
// averages are cut rather than rounded (RbdsPromedioTruncado, a list), the RBD whose plan of studies
// is always cited as approved by decree (RbdPlanDecreto), and two lists of "year:RUN" pairs: the
// students left out of their course's record (ActasAlumnosExcluidos) and the withdrawn students built
// as if still enrolled (ActasRetiradosComoMatriculados). Every setting is empty by default.
struct AjustesActa {
    QString campus;
    QStringList rbdsTruncados;
    QString rbdPlanDecreto;
    QStringList excluidos;             // "2024:12345678-9"
    QStringList retiradosMatriculados;
    bool trunca(const QString& rbd) const { return rbdsTruncados.contains(rbd.trimmed()); }
    bool excluido(const QString& agno, const QString& run) const;
    bool retiradoComoMatriculado(const QString& agno, const QString& run) const;
};
AjustesActa LeeAjustesActa(platform::Connection& cn);
// "a, b;c d" as its items.
QStringList ListaDeAjuste(const QString& valor);

// A row of `elimina_asistencia_actas`.
struct ExcusaAsistencia {
    QString concepto;
    QString porcentaje;  // porcentaje_inasistencias
};
// Where the excuse is applied: the build leaves an attendance without excuse as it is; the printed
// record prints 100 for an attendance 0 without excuse; the certificate prints it as it is.
enum class UsoExcusa { Construccion, ImpresionActa, Certificado };
// The attendance (exact decimal text, "." as point) after the excuse: below 85, an excuse whose
// concept begins "Decreto" gives the number in the first three characters of its percentage, any
// other excuse 85. Throws std::runtime_error when those three characters hold no number.
QString AsistenciaConExcusa(const QString& porAsi, const std::optional<ExcusaAsistencia>& excusa, UsoExcusa uso);

// A decimal text of the database ("92.5000") as the records write it: the decimal comma and no
// trailing zeros ("92,5", "85").
QString DecimalSinCeros(const QString& texto);

// Grades and concepts in words. `Mayusculas` is the final records' rule (concepts compared
// upper-cased, "EX" gives "Eximidos"); `Exacta` is the annual certificate's twin (concepts compared
// as passed, no "EX").
enum class VariantePalabras { Mayusculas, Exacta };
QString EnPalabras(const QString& texto, VariantePalabras variante = VariantePalabras::Mayusculas);
inline QString NotasEnPalabras(const QString& texto) { return EnPalabras(texto, VariantePalabras::Exacta); }

// Why a document of the final records is not printed: its students whose saved final situation is
// contradicted by grades or attendance changed since (data/promocion.h), named, and what to do.
// `documento` says what was not done ("No se generó el acta del 3º A EB").
QString MensajeSituacionesPorRevisar(const std::vector<data::SituacionPorRevisar>& porRevisar, const QString& documento);

// The sentence of the final situation: verb, a blank, grade phrase, a blank, tail.
QString SitFinEnPalabras(const QString& situacion, const QString& grado, const QString& codEns,
                         const QString& descripcionEnsenanza);

}  // namespace kalmeo::students
