#pragma once
// The contract worker and its façade. `Form_ContratoCrea` keeps the five boxes the callers fill
// (guardian, year, payment option, course code, single or mass run) and one method per button:
// the contract ("Ver"), the printed contract in pesos ("Imprimir Uno"), the course prints and the
// two notice letters. The six procedures of the façade fill a fresh worker and run one button.
//
// Nothing here shows anything. A single contract asks each student's course text through the
// question given, before anything is written; then the guardian's contract rows, the data row and
// the audit rows are written in one transaction, and the report to show comes back as a request
// (PedidoInforme) for the window to launch. A failure leaves the previous contract as it was.

#include "finance/contracts/contrato_etiquetas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// A report the window launches: template, title, formulas by slot and the rows selected (field and
// bound value, never formula text).
struct PedidoInforme {
    QString archivo;  // "contratofinal.rpt"
    QString titulo;
    int destino = 0;  // 0 the screen, 1 the printer
    QMap<int, QString> formulas;
    QList<QPair<QString, QVariant>> filtros;
    QList<QPair<QString, QVariantList>> filtrosLista;  // the field is one of the values (none: no row)
};

struct ResultadoContrato {
    bool generado = false;   // rows written
    std::optional<QString> rechazo;  // why the caller's check refused the guardian: nothing written
    std::vector<PedidoInforme> informes;
    std::vector<platform::MessageRequest> avisos;
};

// The course question of a single contract: the answer, or nullopt when the user cancels.
using PreguntaCurso = std::function<std::optional<QString>(const platform::InputRequest&)>;
// A caller's check of the guardian, run first inside his contract's transaction and taking its own
// locks: a reason refuses him (nothing written), nullopt lets the contract be written.
using RevisaContrato = std::function<std::optional<QString>(platform::Connection&)>;

struct CajasContrato {
    QString run_apo, agno, tpago, codnumlet, opm;
};

// The fee details of the students a contract counts: every detail's sum, and the sum and the
// months of the positive ones (the contract's average instalment, total and instalments).
struct MontosContrato {
    qint64 todo = 0;
    qint64 totalAgno = 0;
    qint64 meses = 0;
};
// The settings of cfg a contract reads (LETRAS, CODVQ, CONTRATO_UF, CONTRATO_ANNO).
QStringList ClavesCfgContrato();
// The enrolments whose fees a contract counts: the rule given; else, when the profile asks it, all
// of them if cfg LETRAS is "SI"; else the confirmed ones.
ReglaMatriculas ReglaDeMontos(std::optional<ReglaMatriculas> dada, const PerfilContrato& perfil,
                              const QHash<QString, QString>& cfg);
// The students' enrolments of the year as `m`, one row per student and year with a mark for each
// rule (whether any of his enrolments meets it): a student withdrawn and enrolled again in the
// year has his fees counted once. Joined on `ci_alu` and `anno_mat`.
QString MatriculasMontosContrato();
// The condition on `m` (MatriculasMontosContrato) of the rule's students.
QString CondicionMontosContrato(ReglaMatriculas regla);
// The three amounts as a SELECT list over the rows of `fdm` (fee details) and `m` (their
// students' enrolments, MatriculasMontosContrato), each counting the rows of the rule's students
// only: one read can hold them beside other sums of the same rows. MontosContratoDe reads them
// back from the column `desde` on.
QString ColumnasMontosContrato(ReglaMatriculas regla);
MontosContrato MontosContratoDe(const platform::RecordSet& rs, int desde);

class Form_ContratoCrea {
public:
    explicit Form_ContratoCrea(platform::Connection& cn) : cn_(cn) {}

    CajasContrato cajas;
    // The enrolments that count; without one, "Ver" reads cfg LETRAS.
    std::optional<ReglaMatriculas> reglaMatriculas;
    // Every year's contract rows of the guardian go, not only this year's (the printing window).
    bool borraTodosLosAnnos = false;
    PreguntaCurso pregunta;
    RevisaContrato revisa;
    // What the caller has read already for this run, not read again by "Ver": the settings (every
    // key of ClavesCfgContrato among them) and the amounts under the rule ReglaDeMontos gives.
    std::optional<QHash<QString, QString>> cfgLeido;
    std::optional<MontosContrato> montosLeidos;
    // The course prints of the notice letters: only these guardians' letters when given.
    std::optional<QStringList> soloApoderados;

    // "Ver": the guardian's contract for the year.
    ResultadoContrato Command1_Click();
    // "Imprimir Uno": with opm "S" the contract again in pesos; then the contract to the printer,
    // and for a cheque payer the payment table.
    ResultadoContrato Command2_Click();
    // "Ver" with another profile and no print of its own: the campus variant's worker prints.
    ResultadoContrato GeneraVariante(const PerfilContrato& perfil) { return generaContrato(perfil, false, false); }
    // The school name "[NOM_COL]" gave the last contract (the report's "col").
    const QString& colegio() const { return colegio_; }
    // "Carta Aviso": stages the guardian's first notice letter.
    ResultadoContrato Command3_Click();
    // "Imprimir CURSO": the contracts of a course code and year.
    ResultadoContrato Command4_Click();
    // "Imprimir aviso curso": the first notice letters of a course code and year.
    ResultadoContrato Command5_Click();
    // "Aviso Honorarios": the fees notice of a course code and year.
    ResultadoContrato Command6_Click();
    // "Carta Aviso SMC00": stages the guardian's second notice letter.
    ResultadoContrato Command7_Click();
    // "Imprimir Aviso SMC00 Curso": the second notice letters of a course code and year.
    ResultadoContrato Command8_Click();

private:
    // The payment option and course code may be typed into the worker's boxes: one longer than its
    // column refuses the run before anything is written, naming it.
    std::optional<platform::MessageRequest> cajaLarga(const QString& tablaCodigo);
    ResultadoContrato generaContrato(const PerfilContrato& perfil, bool unoSolo, bool imprime = true);
    ResultadoContrato stageCarta(bool segunda);
    ResultadoContrato imprimeCartasCurso(bool segunda);
    platform::Connection& cn_;
    QString colegio_;  // the school name "[NOM_COL]" gave the last contract
};

// The façade. nullopt: a required input is empty (nothing done). Errors of the work reach the
// caller as platform::DbError or ErrorFinanzas.
struct OpcionesContrato {
    std::optional<ReglaMatriculas> regla;
    bool borraTodosLosAnnos = false;
    PreguntaCurso pregunta;
    RevisaContrato revisa;
};
// The campus variant's worker for QRK001 and QRA001; until it is registered, a contract on those
// campuses is refused with a message.
using WorkerVarianteContrato =
    std::function<ResultadoContrato(const CajasContrato&, const OpcionesContrato&, platform::Connection&)>;
void RegistraWorkerVarianteContrato(WorkerVarianteContrato worker);

std::optional<ResultadoContrato> GeneraContrato_Apo(const QString& run_apo, const QString& agno, const QString& tpago,
                                                    bool masivo, const QString& codnumlet, platform::Connection& cn,
                                                    const OpcionesContrato& opciones = {});
std::optional<ResultadoContrato> GeneraContrato_Curso(const QString& codnumlet, const QString& agno,
                                                      platform::Connection& cn);
std::optional<ResultadoContrato> CartaAviso_Apo(const QString& run_apo, const QString& agno, const QString& codnumlet,
                                                platform::Connection& cn);
std::optional<ResultadoContrato> CartaAviso_Curso(const QString& agno, const QString& codnumlet,
                                                  platform::Connection& cn);
std::optional<ResultadoContrato> CartaAvisoSMC00_Apo(const QString& run_apo, const QString& agno,
                                                     const QString& codnumlet, platform::Connection& cn);
// With `apoderados`, only those guardians' letters of the course (an empty list prints nothing).
std::optional<ResultadoContrato> CartaAvisoSMC00_Curso(const QString& agno, const QString& codnumlet,
                                                       platform::Connection& cn,
                                                       const std::optional<QStringList>& apoderados = std::nullopt);

// The settings of the contracts (cfg CONTRATO_UF, CONTRATO_ANNO), their defaults when missing.
AjustesContrato LeeAjustesContrato(platform::Connection& cn);

}  // namespace kalmeo::finance
