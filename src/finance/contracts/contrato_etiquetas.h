#pragma once
// The label engine of the education contracts and notice letters. Template texts carry bracketed
// labels ("[NOM_APODERADO]"); each label the program knows has its value worked out here, in code,
// from data read once per guardian. The catalogues (`cont_camposlabel`, `aviso_labels`) only say
// which labels are in use and in what order they are replaced: their query fragments are kept for
// people, never run. A label without a value of its own stays in the text as written.
//
// Replacement is literal, case-sensitive and reaches every occurrence, in one pass over the template
// kept in memory: a value put in (a guardian called "ANA [NOM_COL]") is text, never read for labels
// again; each finished row is written once.
//
// What differs between the contract runs is a profile (PerfilContrato): amounts in UF or in pesos,
// the payment option quoted or not, the rule of clause 3, how a student's name is fitted to its
// column, which enrolments count, whether the run asks each student's course and writes audit rows.

#include "common/dinero.h"
#include "common/etiquetas.h"
#include "data/contratos.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::finance {

using common::EtiquetaValor;
using common::LlenaEtiquetas;

// Pesos of one UF and the year the fixed contract texts name: settings with the values the
// contracts always used (cfg CONTRATO_UF, CONTRATO_ANNO).
struct AjustesContrato {
    common::UF pesosPorUF = common::UF::DesdeDiezmilesimas(368653700);  // 36865.37
    QString annoTextos = QStringLiteral("2026");
};

// --- Number and date forms, with the program's separators -----------------------------------------

// An exact quotient of pesos (a sum over a number of months).
struct Cociente {
    qint64 numerador = 0;
    qint64 denominador = 1;
};

// pesos / pesosPorUF with five decimals, halves away from zero, in hundred-thousandths.
qint64 CienMilesimasUF(const Cociente& pesos, const common::UF& pesosPorUF);
// Hundred-thousandths written with at least `digitosEnteros` whole digits: "1,08503", "00,00000".
QString FormatoCincoDecimales(qint64 cienMilesimas, int digitosEnteros);
// The same as a number for a statement ("1.08503").
QString TextoCincoDecimales(qint64 cienMilesimas);
// "###,###,###": digits grouped by thousands, nothing for 0 ("125.000", "").
QString FormatoMiles(qint64 valor);
// "05 de marzo de 2026".
QString FechaContrato(const QDate& fecha);

// The obligation number of a mass contract: "N° DE OBLIGACIÓN:  0042 - 2027".
QString NumeroObligacion(qint64 folio, int agnoContrato);

// --- The profile of a run ---------------------------------------------------------------------------

enum class MonedaContrato { UF, Pesos };

// Which enrolments of the guardian count.
enum class ReglaMatriculas {
    Confirmadas,  // `fec_mat_r` holds a date and `confirmado` = 'SI'
    Todas,        // also those not yet confirmed (the bills-of-exchange run)
};

enum class ReglaClausula3 {
    Continuacion,  // the first 201 characters, then the fixed continuation for the payment option
    TablaPago,     // option "C": the first 155 characters and "segun tabla de pago adjunta."
    Propia,        // the profile's own function (the campus variant's fee sentences)
};

struct PerfilContrato {
    MonedaContrato moneda = MonedaContrato::UF;
    bool opcionEntreComillas = true;  // "[OPCIONPAGO]" between double quotes
    ReglaClausula3 clausula3 = ReglaClausula3::Continuacion;
    std::function<QString(const QString& clausula, const QString& tpago)> clausula3Propia;
    bool cortaNombre = false;          // names longer than 60 characters are cut (always padded to 60)
    bool reglaPorLetras = true;        // no rule given: cfg LETRAS decides; otherwise confirmed only
    bool preguntaCurso = true;         // single mode asks each student's course text
    bool bitacora = true;              // one finance audit row per student
    bool conCodigoCurso = true;        // the header carries the run's course code
    // The teaching-type words of a student's course text.
    std::function<QString(const QString& codEns)> nombreEnsenanza;
};

// "Ver": amounts in UF, the continuation of clause 3, questions and audit rows.
PerfilContrato PerfilVer();
// "Imprimir Uno": amounts in pesos, the payment table for cheque payers, no questions, no audit.
PerfilContrato PerfilImprimirUno();

// "Medio", "Parvulo", "Básico", "PreKinder", and for the play groups their names; "" otherwise.
QString NombreEnsenanzaContrato(const QString& codEns);

// Clause 3 under the profile's rule for the payment option `tpago` (as typed). The continuation's
// own labels are then replaced like the template's.
QString Clausula3(const QString& clausula, const QString& tpago, const PerfilContrato& perfil,
                  const AjustesContrato& ajustes);

// --- Values ----------------------------------------------------------------------------------------

// What the resolvers read of one guardian, once.
struct DatosContrato {
    QString rutApo;
    QString nombreApoderado;   // noms_apo ape1_apo ape2_apo
    QString direccionApoderado;
    QString nombreSostenedor;  // establecimientos.nom_sostenedor
    QString direccionColegio;  // establecimientos.dir_est
    QDate fechaServidor;
    QString tpago;
    // Fee details of the counted students: the sum of every detail over the months with positive
    // amounts (the average instalment); the sum and the months of the positive details.
    std::optional<Cociente> valorCuota;  // nullopt: no month with positive amounts
    qint64 totalAgno = 0;
    qint64 totalCuotas = 0;
};

using data::FilaContDatos;

struct ValoresContrato {
    QHash<QString, QString> valores;  // label -> text put into the templates
    FilaContDatos fila;
    QString nombreColegio;            // the report's "col"
};

// The labels the program knows, by label.
ValoresContrato ResuelveEtiquetasContrato(const DatosContrato& datos, const QStringList& etiquetas,
                                          const PerfilContrato& perfil, const AjustesContrato& ajustes);

// Every label of `etiquetas` (catalogue order) that has a value, replaced in `texto` in one pass.
QString AplicaEtiquetas(const QString& texto, const QStringList& etiquetas, const QHash<QString, QString>& valores);

// --- The student block of a contract header ---------------------------------------------------------

struct AlumnoContrato {
    QString ciAlu;
    QString nombre;   // nom_alu ape_pat_alu ape_mat_alu
    QString codEns;
    int numGra = 0;
};

// Grade, "º  " and the teaching-type words: the course text a single run offers for confirmation.
QString CursoContrato(const AlumnoContrato& alumno, const PerfilContrato& perfil);
// The name fitted to 60 characters under the profile.
QString NombreContrato(const QString& nombre, const PerfilContrato& perfil);
// CR LF twice, then "Nombre: <name> Curso <year> : <course>" CR LF per student.
QString BloqueAlumnos(const std::vector<AlumnoContrato>& alumnos, const QStringList& cursos, const QString& agno,
                      const PerfilContrato& perfil);

// --- Notice letters ---------------------------------------------------------------------------------

struct DatosCarta {
    QString rutApo;
    QString nombres, apellido1, apellido2, direccion;
    QString nombreColegio;  // establecimientos.nom_est
    QDate fechaServidor;
};

// Letter labels with a value: the guardian's, the school's, and any label of source "fechagen",
// which takes the server's date written as "[FEC_ACTUAL]" is.
QHash<QString, QString> ResuelveEtiquetasCarta(const DatosCarta& datos,
                                               const std::vector<std::pair<QString, QString>>& tablaYEtiqueta);

// The detail block of a letter: the first letter's count, student and value lines; the second's
// student lines alone.
QString BloqueCartaAviso(const QStringList& alumnos, qint64 totalPesos, qint64 meses);
QString BloqueCartaAvisoSMC00(const QStringList& alumnos);

}  // namespace kalmeo::finance
