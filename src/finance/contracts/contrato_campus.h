#pragma once
// The contracts of the campuses QRA001 and QRK001 (`Form_ContratoCrea_tol`): the contract engine
// with the campus profile (clause 3's fee sentences in pesos or UF, six level words, the course
// question), then the print stage (the guardian's obligation folio of the year, amounts in words,
// the template by campus and year) and, at QRA001, the promissory note in UF, the special mandate
// and the annex, staged in this connection's TEMPORARY work tables.
//
// What changes with the year is one settings row per year (`contrato_campus_annos`), whose missing
// values are the program's choices (AjustesAnnoContratoCampus); the fixed amounts are cfg keys.

#include "common/dinero.h"
#include "finance/contracts/form_contratocrea.h"
#include "finance/contracts/impresion_contrato.h"
#include "platform/database.h"

#include <QMap>
#include <QString>

#include <optional>

namespace kalmeo::finance {

// --- The year's choices ----------------------------------------------------------------------------

struct AjustesAnnoContratoCampus {
    bool patPermitido = true;          // the card mandate ("C") may be chosen
    QString formaA;                    // "Cuponera" or "Cheques"
    bool clausula3UF = true;           // clause 3's monthly fees in UF, else in pesos
    bool documentosQRA001 = true;      // promissory note, mandate and annex follow at QRA001
    int formulas = 12;                 // contract formula slots set: 1 ("col"), 2 (+ obligation) or 12
    QString plantillaContrato;         // QRA001's contract template, without ".rpt"
    QString annoLinea1;                // the year "linea_1" names
    QString plantillaMandato;
    QString plantillaAnexo;
};
// The program's choices for a year.
AjustesAnnoContratoCampus AjustesAnnoContratoCampusPorDefecto(int agno);
// The year's settings row over those choices.
AjustesAnnoContratoCampus LeeAjustesAnnoContratoCampus(int agno, platform::Connection& cn);

// Fixed values as cfg keys with the program's values: the cheque total an enrolment paid by cheque
// needs (ContratoCampusMontoCheques, 1,400,000) and the city of the promissory note
// (ContratoCampusCiudad, "SANTIAGO").
struct AjustesFijosContratoCampus {
    qint64 montoCheques = 1400000;
    QString ciudad = QStringLiteral("SANTIAGO");
};
AjustesFijosContratoCampus LeeAjustesFijosContratoCampus(platform::Connection& cn);

// --- Texts -----------------------------------------------------------------------------------------

// "Medio", "Párvulo", "Básico", "PreKinder", "Play Group Media Mayor", "Play Group"; "" otherwise.
QString NombreEnsenanzaCampus(const QString& codEns);

// The confirmed fee details of the guardian's year that clause 3 and the contract's amounts read.
struct MontosContratoCampus {
    common::Pesos matricula;        // "ct00"
    common::Pesos incorporacion;    // "inco", 0 without
    common::Pesos mensualidadesPesos;  // "esco"
    common::UF mensualidadesUF;
    int cuotas = 0;                 // distinct months of "esco"
    int mesDesde = 0, mesHasta = 0;
};
// UF hundredths rounded half to even: the total, and the instalment (the exact total over the
// instalments). The instalment needs cuotas > 0.
qint64 CentesimasUFTotal(const MontosContratoCampus& m);
qint64 CentesimasUFCuota(const MontosContratoCampus& m);
// "4,5", "35,05", "12": a decimal comma, no trailing zeros.
QString TextoCentesimasUF(qint64 centesimas);

// Clause 3 with its fee sentences: "Matrícula:" + "$" amount, "Cuota de Incorporación:" + amount
// when above 0, "Mensualidades:" + instalments in UF or pesos.
QString Clausula3Campus(const QString& clausula, const MontosContratoCampus& m, bool enUF);

// "UF 35,05.-(treinta y cinco coma cero cinco Unidades de Fomento),"
QString TextoUFCampus(qint64 centesimas);

// The obligation texts of a folio: "0012", "N° DE OBLIGACIÓN:  0012 - 2026", "0012 - 2026.".
struct ObligacionContrato {
    QString numero, linea, referencia;
};
ObligacionContrato ObligacionContratoCampus(qint64 folio, int agno);

// The contract's formula slots for the year; months by name in lower case.
QMap<int, QString> FormulasContratoCampus(const AjustesAnnoContratoCampus& a, const QString& colegio,
                                          const ObligacionContrato& o, const MontosContratoCampus& m,
                                          const QString& tpago, const QString& mesDesde, const QString& mesHasta);

// The contract template of the campus and year ("contratofinal_quenal.rpt" away from QRA001).
QString PlantillaContratoCampus(const QString& campus, const AjustesAnnoContratoCampus& a);

// --- The printing window's profile (Form_Imprimir_Contrato_Apoderado_tol) --------------------------

// "Tarjeta de credito", "Contado" and "A" as the year shown at opening has it ("Cuponera" or "Cheques").
std::vector<FormaPagoContrato> FormasPagoContratoCampus(const QString& agnoMostrado);
// The checks before the campus contract, in order: the card mandate where the year refuses it, the
// students (as the general window), the cheques of an enrolment paid by cheque, the audit row of the
// chosen payment form, the fee months.
ResultadoImpresion RevisaContratoCampus(const PedidoContrato& pedido, platform::Connection& cn);
PerfilImpresionContrato PerfilImpresionContratoCampus();

// --- The worker ------------------------------------------------------------------------------------

// A guardian without monthly-fee details of the year is refused before anything is written.
QString SinMensualidadesContrato(const QString& rutApo, const QString& agno);

class Form_ContratoCrea_tol {
public:
    explicit Form_ContratoCrea_tol(platform::Connection& cn) : cn_(cn) {}
    CajasContrato cajas;
    PreguntaCurso pregunta;
    // Every year's contract rows of the guardian go (the printing window).
    bool borraTodosLosAnnos = false;
    // The students listed (the amounts stay those of confirmed enrolments) and the caller's check.
    std::optional<ReglaMatriculas> regla;
    RevisaContrato revisa;
    // "Ver": the contract, then (unless opm is "N") its print and at QRA001 the three documents.
    ResultadoContrato Command1_Click();

private:
    platform::Connection& cn_;
};

// Registers the worker with the contract façade (the campus dispatch reaches it for QRA001 and QRK001).
void RegistraContratoCampus();

}  // namespace kalmeo::finance
