#pragma once
// The kind of a scholarship a student holds in a year: the free-disposal marks (`tercio`,
// `tercio_por`) of the student's enrolments and the `tercio` mark of the student's fee details.
// Both writers run on the caller's connection, inside its transaction.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::data {

// What decides the kind and the share, from the enrolment of the year with the latest `fec_mat`.
struct BecaMatricula {
    QString tercio;    // "SI": free disposal
    bool indBeca = false;   // 100 %
    bool indMbeca = false;  // 50 %
};

// Locks the student's enrolments of the year (by `fec_mat`) and then the student's fee details of
// the year (by `folio_dtll`), and reads the marks under those locks; nullopt when the student has
// no enrolment that year (nothing is locked then).
std::optional<BecaMatricula> BloqueaBecaMatricula(const QString& ciAlu, int agno, platform::Connection& cn);

struct TercioCambiado {
    qint64 matriculas = 0;
    qint64 detalles = 0;
};
// Every enrolment of the student and year: `tercio` "SI" with the percentage, or "NO" with 0; then
// every fee detail of the student and year the same mark, paid or not.
TercioCambiado CambiaTercioBeca(const QString& ciAlu, int agno, bool libreDisponibilidad, int porcentaje,
                                platform::Connection& cn);

}  // namespace kalmeo::data
