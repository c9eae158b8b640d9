#include "jornada/cambio_becas_jornada.h"

#include "data/tipos_pago.h"
#include "finance/ledger/mensualidades.h"
#include "finance/scholarships/cambio_becas.h"
#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace kalmeo::test {

using platform::Connection;

namespace {

// The holders' RUTs (series "3400") and their guardians' ("3300"), apart from the day's families;
// numbered from 1, so that none ends in a multiple of 20, which the holders report's seed marks.
QString rutCambio(int serie, int i)
{
    return QStringLiteral("%1%2-0").arg(serie).arg(i + 1, 4, 10, QLatin1Char('0'));
}

}  // namespace

void SiembraCambioBecasJornada(Connection& cn, const QString& colegio, int anno, int alumnos)
{
    for (int i = 0; i < alumnos; ++i) {
        const QString alu = rutCambio(3400, i), apo = rutCambio(3300, i);
        const bool media = i % 2 == 1, libre = i % 3 == 0;
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) VALUES (?, 'TIPO', "
                   "'BECA', 'CAMBIO', 'N')",
                   {apo});
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'BECADO', 'TIPO', "
                   "'CAMBIO')",
                   {alu});
        // Not active on the day's lists: the enrolment only carries the scholarship.
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_beca, ind_mbeca) "
                   "VALUES (?, ?, '', 0, '', ?, ?, ?)",
                   {alu, anno, QDate(anno, 1, 5), media ? "0" : "1", media ? "1" : "0"});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {alu, apo, anno});
        // The holder's scholarship row, as the payment-types window keeps it.
        data::GuardaBeca(alu, anno, QStringLiteral("2"), media ? QStringLiteral("50") : QStringLiteral("100"), cn);
        platform::Transaction tx(cn);
        for (int mes = 3; mes <= 12; ++mes) {
            const finance::Folio folio = finance::crear_folio_dtll(alu, apo, QStringLiteral("esco"), colegio, mes, anno, cn);
            finance::MontosDetalle m;
            m.total = common::Pesos(150000);
            m.exencionBeca = common::Pesos(media ? 75000 : 150000);
            if (!finance::fijar_montos_detalle(cn, folio, m).valor)
                throw std::runtime_error("a scholarship holder's fee could not be priced");
        }
        tx.commit();
        // The kind as "Cambio de Becas" left it, with its audit row.
        if (!finance::CambiaTipoBeca({alu, anno, libre ? finance::ClaseBeca::LibreDisponibilidad
                                                       : finance::ClaseBeca::Socioeconomica,
                                      std::nullopt},
                                     cn)
                 .cambiado)
            throw std::runtime_error("a scholarship holder's kind could not be set");
    }
}

bool CambioBecasJornada(QRandomGenerator& azar, int anno, int alumnos, Connection& cn)
{
    using namespace kalmeo::finance;
    CambioBeca c;
    c.rut = rutCambio(3400, static_cast<int>(azar.bounded(alumnos)));
    c.agno = anno;
    c.mostrado = TipoBecaActual(c.rut, anno, cn);
    c.elegido = azar.bounded(2) == 0 ? ClaseBeca::Socioeconomica : ClaseBeca::LibreDisponibilidad;
    const ResultadoCambioBeca r = CambiaTipoBeca(c, cn);
    if (!r.cambiado)
        platform::dialogs().message(r.aviso);
    return r.cambiado;
}

}  // namespace kalmeo::test
