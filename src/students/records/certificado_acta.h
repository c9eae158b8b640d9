#pragma once
// The annual certificate of studies from the final records: a student's subject lines staged in the
// table `cert_alu` of a scratch database of the user's folder, and the formula fields of the
// template `cert_alu`, which the annual certificate window fills with its own spelling of the same
// names.

#include "data/actas.h"
#include "platform/database.h"
#include "students/records/reglas_acta.h"

#include <QString>
#include <QStringList>

namespace kalmeo::students {

struct EntradaCertificado {
    data::ClaveActa clave;         // RBD as box 11 shows it
    QString descripcionEnsenanza;  // from the seventh character of the teaching type's entry
    QString nomEst;                // box 12
    QString run;                   // ten characters
    QString nombre;
};

struct CertificadoPreparado {
    QString baseDatos;
    QStringList formulas;
};

// Throws ErrorActa with the message the window shows when the course lacks its plan row or the
// student his situation row, or when his saved final situation is contradicted by grades or
// attendance changed since; the caller goes on with the next student.
CertificadoPreparado PreparaCertificado(const EntradaCertificado& e, const AjustesActa& ajustes, platform::Connection& cn);

// The plan sentence and decree of a certificate, from the record's plan and own-plan codes.
struct PlanCertificado {
    QString tipoplanEst;
    QString decreto;
};
PlanCertificado PlanDeCertificado(const QString& codPpp, const QString& codPla, const data::ClaveActa& clave,
                                  const QString& rbdPlanDecreto);

}  // namespace kalmeo::students
