/*
 * Prepares scholarship marks on one year's enrolments and rebuilds that year's holders from them,
 * once at seeding and again at each simulated report. Both functions go through
 * ReconstruyeBecados, and a report shows the messages it hands back.
 */
#include "jornada/becados_jornada.h"

#include "finance/scholarships/informe_becas.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::test {

void SiembraBecadosJornada(int anno, platform::Connection& cn)
{
    // The digits of ci_alu decide: 40 gives 'VU' at 0, 60 leaves 20 modulo 40 and gives 'SI' at
    // 7.5, 30 is untouched.
    cn.execute(QStringLiteral("UPDATE matriculas SET tercio = IF(CAST(SUBSTRING(ci_alu, 2, 7) AS UNSIGNED) % 40 = 0, "
                              "'VU', 'SI'), tercio_por = IF(CAST(SUBSTRING(ci_alu, 2, 7) AS UNSIGNED) % 40 = 0, 0, 7.5) "
                              "WHERE anno_mat = ? AND CAST(SUBSTRING(ci_alu, 2, 7) AS UNSIGNED) % 20 = 0"),
               {anno});
    finance::ReconstruyeBecados(anno, false, cn);
}

bool BecadosJornada(QRandomGenerator& azar, int anno, platform::Connection& cn)
{
    using finance::TipoListadoBecas;
    const TipoListadoBecas tipos[] = {TipoListadoBecas::Vulnerables, TipoListadoBecas::Todas,
                                      TipoListadoBecas::LibreDisponibilidad, TipoListadoBecas::SocioEconomica};
    const TipoListadoBecas tipo = tipos[azar.bounded(4)];
    const finance::ResultadoInformeBecas r =
        finance::ReconstruyeBecados(anno, finance::TocaAsignarTercio(anno, anno, tipo), cn);
    for (const platform::MessageRequest& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    return true;
}

}  // namespace kalmeo::test
