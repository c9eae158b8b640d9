#pragma once
// The gateway debtor list's work tables and the block reasons', each the connection's own
// (TEMPORARY): every statement that creates, fills or drops them is here.
//   temp_upago_tipo_apo         the guardian types
//   temp_apo_activo             the guardians of the students active in a course of a year
//   temp_deuda_motivo_bloqueo   the current students' block reasons (temp_deuda_motivo_alumnos beside)
// finance/collection/tipo_apoderado_upago.h, carga_upago.h and bloqueo_deuda_cupon.h say what they hold.

#include "platform/database.h"

namespace kalmeo::data {

// Rebuilds temp_upago_tipo_apo for the base year `anno`; returns the statements sent.
int ArmaTipoApoderadoUpago(int anno, qint64 umbral, qint64 umbralAntiguo, platform::Connection& cn);

// Rebuilds temp_apo_activo: one row per student active in a course of `anno`, with its guardian.
void ArmaApoActivoUpago(int anno, platform::Connection& cn);

// The current year, the earlier years of old debts, the conduct blocks' year, the thresholds of a
// current month and of an old one; the program's values by default.
struct ParametrosMotivosBloqueo {
    int anno = 2025;
    int annoDesde = 2012;
    int annoHasta = 2024;
    int annoConducta = 2026;
    qint64 umbral = 100000;
    qint64 umbralAntiguo = 90000;
};
// Rebuilds temp_deuda_motivo_bloqueo: one row per student active in a course of p.anno and reason.
void ArmaMotivosBloqueoDeuda(const ParametrosMotivosBloqueo& p, platform::Connection& cn);

}  // namespace kalmeo::data
