#pragma once
// What the cash-desk payment windows read: the guardian search, the guardian's campuses, monthly
// rows and students of a year, a student's fee details, the documents already issued for a detail
// and the student's discounts. Reads only; the writes of the desk are caja_electronica.h.

#include "finance/cashdesk/caja_electronica.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace kalmeo::finance {



struct ColegioCaja {
    QString codigo;
    QString nombre;
};
// Campuses of the guardian's monthly rows of the year, by code.
std::vector<ColegioCaja> ColegiosApoderado(const QString& rutApo, int agno, platform::Connection& cn);



// A student's fee details of the year and campus, by due date and concept.
std::vector<FilaDetalleCaja> DetallesAlumno(const QString& runAlu, int agno, const QString& colegio,
                                            platform::Connection& cn);

struct DocumentoCaja {
    QString tipo;      // "Boleta" or "N. Crédito"
    QString folio;     // seven digits
    QDate fecha;
    common::Pesos monto;
    QString formaPago;
    QString estado;
    QString rutApo;
    QString estadoCheque;     // "E. Chq." ("Sin Reg." for a cheque receipt without its cheque)
    QString codEstadoCheque;  // empty when none
    bool esCheque = false;
    bool sinRegistro = false;  // a cheque receipt with no cheque linked to its payment
};
struct DocumentosDetalleCaja {
    std::vector<DocumentoCaja> filas;
    bool otroApoderado = false;  // a document names another guardian
};
DocumentosDetalleCaja DocumentosDetalle(Folio folioDtll, const QString& rutApo, platform::Connection& cn);

struct DescuentoCaja {
    QString nombre;
    QString porcentaje;
    QString nota;
};
std::vector<DescuentoCaja> DescuentosAlumno(const QString& runAlu, const QString& rutApo, int agno,
                                            platform::Connection& cn);

struct DatosBoletaPrevia {
    QString folio;        // Text7 of the window
    QString colegio;      // campus name
    QString nombreApo;
    QString rutApo;
    QString nombreAlu;
    QString meses;
    QString curso;
    TotalesCaja totales;
    // The amount boxes Text3, Text4, Text5 and Text6 as the window shows them (a leading blank, or
    // none after "Abono 50%"): the receipt carries them as they stand. Empty: the totals in digits.
    QString textoAPagar;
    QString textoExencion;
    QString textoCuotas;
    QString textoAbonos;
    int agno = 0;
    QDate fecha;
};
// The preview's fields from the window's values; the amount in words and the test for payments on
// account read the totals.
CamposBoleta LlenaBoletaImprimir(const DatosBoletaPrevia& d);

// The campus code of cfg CODVQ, which the months texts' rules dispatch on.
QString CodigoColegioCfg(platform::Connection& cn);
// The receipt's months text for the selection (the campus code and the zero-fee month read here).
QString MesesBoleta(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, const QString& runAlu,
                    int agno, platform::Connection& cn);

}  // namespace kalmeo::finance
