#pragma once
// The block reasons of the campus's current students ("Motivos de Bloqueo por Deuda", offered in
// "Herramientas"): one row per student active in a course of the current year and reason:
//
//   "Deuda mensualidades actuales"   a month of the current year owing at least the threshold (100000)
//   "Deuda mensualidades antiguas"   one month number owing, over the earlier years (2012 to 2024), at
//                                    least the lower threshold (90000); a year counts only while the
//                                    student had an active course that year
//   "Cheques protestados"            the guardian blocked in fnza_lista_negra_apoderados
//   "Cheques enmendados"             the guardian in fnza_enmendados
//   "Cheques rescatados"             the guardian in fnza_cheques_rescatados
//   "Protestos alumnos"              the student in fnza_lista_negra_alumnos
//   "Bloqueos conducta"              the student in fnza_bloqueados_condicionales of the next year (2026)
//   "Protestados Cambio Apoderado"   the guardian was once guardian of a student one of whose guardians
//                                    of any year is blocked in fnza_lista_negra_apoderados
//
// rebuilt into the connection's own table temp_deuda_motivo_bloqueo (TEMPORARY) and returned in the
// reasons' order, by student. The years and thresholds are campus settings (cfg, agno ''):
// BloqueoCuponAnno (2025), BloqueoCuponAnnoDesde (2012), BloqueoCuponAnnoHasta (2024),
// BloqueoCuponAnnoConducta (2026), BloqueoCuponUmbral (100000), BloqueoCuponUmbralAntiguo (90000).
// Nothing else is written.

#include "data/carga_upago.h"
#include "platform/database.h"

namespace kalmeo::finance {

using AjustesBloqueoDeudaCupon = data::ParametrosMotivosBloqueo;
AjustesBloqueoDeudaCupon ajustesBloqueoDeudaCupon(platform::Connection& cn);

platform::RecordSet bloqueo_deuda_cupon(const AjustesBloqueoDeudaCupon& a, platform::Connection& cn);

}  // namespace kalmeo::finance
