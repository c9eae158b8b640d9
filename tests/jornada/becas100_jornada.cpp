/*
 * Seeds families whose monthly fees are fully exempt, then lists a month of them and books a
 * random stretch of the list as receipts. The seeding has to come first, as the booking works only
 * on what ConsultaBecas100 finds. The caller owns the folio counter and passes it by reference, so
 * one workstation's series runs on from call to call.
 */
#include "jornada/becas100_jornada.h"

#include "finance/cashdesk/becas100.h"
#include "finance/ledger/mensualidades.h"
#include "platform/ui/dialogs.h"

#include <algorithm>
#include <stdexcept>

namespace kalmeo::test {

using platform::Connection;

namespace {

QString rutApoBeca(int i)
{
    // The index is padded to four digits, so guardian 7 is 31000007-0; above 9999 the RUN would
    // grow longer.
    return QStringLiteral("3100%1-0").arg(i, 4, 10, QLatin1Char('0'));
}

QString rutAluBeca(int i)
{
    return QStringLiteral("3200%1-0").arg(i, 4, 10, QLatin1Char('0'));
}

}  // namespace

void SiembraBecas100Jornada(Connection& cn, const QString& colegio, int anno, int alumnos)
{
    // Rounded up so that an odd last student has a guardian too: 5 students need 3, and student 4
    // goes to guardian 4 / 2 = 2.
    const int apoderados = (alumnos + 1) / 2;
    for (int g = 0; g < apoderados; ++g)
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv) VALUES (?, 'BECADO', "
                   "'APELLIDO', 'OTRO', 'N')",
                   {rutApoBeca(g)});
    for (int i = 0; i < alumnos; ++i) {
        const QString alu = rutAluBeca(i), apo = rutApoBeca(i / 2);
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'BECADA', 'APELLIDO', "
                   "'OTRO')",
                   {alu});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, ?, '110', 6, 'Z', 'SI', '1111-11-11')",
                   {alu, anno});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {alu, apo, anno});
        if (i == 0 && apoderados > 1)
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {alu, rutApoBeca(1), anno});
        // A student's ten months commit together; a fee that can't be priced throws before the
        // commit.
        platform::Transaction tx(cn);
        for (int mes = 3; mes <= 12; ++mes) {
            const finance::Folio folio = finance::crear_folio_dtll(alu, apo, QStringLiteral("esco"), colegio, mes, anno, cn);
            finance::MontosDetalle m;
            m.total = m.exencionBeca = common::Pesos(150000);
            if (!finance::fijar_montos_detalle(cn, folio, m).valor)
                throw std::runtime_error("a full-scholarship fee could not be priced");
        }
        tx.commit();
    }
}

bool Becas100Jornada(QRandomGenerator& azar, int anno, qint64& siguienteFolio, Connection& cn)
{
    using namespace kalmeo::finance;
    const int mes = 3 + static_cast<int>(azar.bounded(10));
    // A repeat steps the series back by one: with 41 next, the list is numbered from 40, the folio
    // used last.
    const bool repite = azar.bounded(10) == 0 && siguienteFolio > 1;
    const qint64 primero = repite ? siguienteFolio - 1 : siguienteFolio;
    const std::vector<FilaBeca100> filas = ConsultaBecas100(anno, mes, primero, cn);
    if (filas.empty()) {
        // Every full scholarship of the month already booked: the window's grid comes back empty.
        platform::dialogs().message({QStringLiteral("Mes sin becas por agregar al libro"), {},
                                     platform::Icon::Information, platform::Buttons::Ok, {}});
        return false;
    }
    // With 7 rows, a start at 5 and a draw of 4, the end is cut from 9 to 6, the last index. The
    // counter moves past the range before any row is booked, so a refused row's folio isn't
    // offered again; the maximum keeps a repeat from moving it back.
    const int desde = static_cast<int>(azar.bounded(static_cast<int>(filas.size())));
    const int hasta = std::min(static_cast<int>(filas.size()) - 1, desde + static_cast<int>(azar.bounded(5)));
    // Rows before the range keep their folios unprinted: the series goes on after the range.
    siguienteFolio = std::max(siguienteFolio, filas[static_cast<size_t>(hasta)].folio + 1);
    const QDate emision(anno, mes, 20);
    bool agregada = false;
    for (int i = desde; i <= hasta; ++i) {
        const ResultadoLineaLibro r = AgregaBoletaBeca100(filas[static_cast<size_t>(i)], emision, cn);
        if (r.estado == EstadoLineaLibro::Agregada)
            agregada = true;
        else
            platform::dialogs().message({r.descripcion + QLatin1Char('\n') + r.origen,
                                         QStringLiteral("ALERTA DE VALIDACIÓN"), platform::Icon::Warning,
                                         platform::Buttons::Ok, {}});
    }
    return agregada;
}

}  // namespace kalmeo::test
