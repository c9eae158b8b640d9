/*
 * Builds a 2004 legacy database beside the campus one, books 2004 payments for random families and
 * compares the resulting receipts, payments, instalments and mirrors. Seeding comes first, and the
 * payments must draw from no more families than were seeded, since both derive the guardian's RUN
 * from the family index. The checks have to run before the process ends, because a static list
 * drops the legacy databases at exit.
 */
#include "jornada/caja_2004_jornada.h"

#include "finance/cashdesk/caja_2004.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/ui/dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QFile>

#include <memory>
#include <vector>

namespace kalmeo::test {

using platform::Connection;

namespace {

// Apart from the campus day's other people: the RUN correction's students are "7…", and it
// rewrites a student's RUN in every campus table, the 2004 mirrors included.
QString ciAlu2004(int i)
{
    // Built on the same index as the guardian's RUN: family 12 has student 80000012-5 and guardian
    // 60000012-5.
    return QStringLiteral("8%1-5").arg(i, 7, 10, QLatin1Char('0'));
}

// The legacy databases this process made, dropped as it ends.
struct BasesLegado {
    QStringList nombres;
    // Opens a connection of its own, so it doesn't depend on the seeding one still being there.
    // Errors are swallowed because an exception leaving a destructor would end the process; a
    // database left behind this way is dropped by the next seeding under the same name.
    ~BasesLegado()
    {
        if (nombres.isEmpty())
            return;
        try {
            Connection cn;
            cn.open(mariadbConnectionString(setupServer(), QString()));
            for (const QString& n : nombres)
                cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(n));
        } catch (...) {
        }
    }
};
BasesLegado& basesLegado()
{
    // Created on first use and destroyed at normal process exit, which is what triggers the drop.
    static BasesLegado b;
    return b;
}

}  // namespace

QString RutApoderado2004Jornada(int familia)
{
    return QStringLiteral("6%1-5").arg(familia, 7, 10, QLatin1Char('0'));
}

void SiembraCaja2004Jornada(Connection& cn, const QString& baseCampus, const QString& colegio, int familias)
{
    // The school's own series: the campus's agreement code (600 where it has none).
    cn.execute("UPDATE hist_cod_colegio SET cod_conv_bci = '600' WHERE colegio = ? AND IFNULL(cod_conv_bci, '') = ''",
               {colegio});
    // Read back after the update, so a code the campus already had is kept. The same value goes
    // into the legacy school row and the students' quotas.
    const QString convenio =
        cn.scalar("SELECT cod_conv_bci FROM hist_cod_colegio WHERE colegio = ? LIMIT 1", {colegio}).toString();
    const QString base = baseCampus + QStringLiteral("_2004");
    cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    cn.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(base));
    // Noted before the tables are loaded, so a script that fails halfway still leaves a database
    // that gets dropped at exit.
    basesLegado().nombres << base;
    QFile f(sourceDir() + QStringLiteral("/db/legado2004/legado2004.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("legado2004.sql");
    // From here to the USE that returns to the campus, unqualified table names mean the legacy
    // database, even those that look like campus tables, such as apoderados or matriculas.
    cn.execute(QStringLiteral("USE `%1`").arg(base));
    for (const QString& s : splitStatements(QString::fromUtf8(f.readAll())))
        cn.execute(s);
    cn.execute("INSERT INTO establecimientos (cod_conv_bci) VALUES (?)", {convenio});
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES ('110', 'EB', 2)");
    cn.execute("INSERT INTO arancel (cod_ens, mensual) VALUES ('110', 21000)");
    for (int i = 0; i < familias; ++i) {
        const QString apo = RutApoderado2004Jornada(i), alu = ciAlu2004(i);
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'APODERADO', 'LEGADO', ?)",
                   {apo, QString::number(i)});
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'ALUMNO', 'LEGADO', ?)",
                   {alu, QString::number(i)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2004)", {alu, apo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat, activo_alu, fec_retiro, ind_beca, "
                   "ind_mbeca) VALUES (?, '2004', '110', 2, '2004-03-01', 'SI', '1111-11-11', '0', ?)",
                   {alu, i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0")});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, cod_ens, num_gra, let_cur, fec_cam, fec_mat, activo_alu) "
                   "VALUES (?, '110', 2, 'A', '1111-11-11', '2004-03-01', 'SI')",
                   {alu});
        // Every third family, from family 0, pays half: 10500 with 10500 exempt. The others pay
        // 21000 with 0 exempt, so quota and exemption add up to the monthly 21000 in both cases.
        const qint64 cuota = i % 3 == 0 ? 10500 : 21000;
        cn.execute("INSERT INTO cuotas_x_alu (ci_alu, rut_apo, mes_cuota, cuota_alu, exe_alu, cuota_sis, cod_bci, "
                   "activo_alu, fec_mov) VALUES (?, ?, '03', ?, ?, 21000, ?, 'SI', '1111-11-11')",
                   {alu, apo, cuota, 21000 - cuota, convenio});
        // Instalments are numbered from 1, so March is 1 and December is 10, each due on the 10th.
        for (int mes = 3; mes <= 12; ++mes)
            cn.execute("INSERT INTO anualidad_x_apo (rut_apo, id_cuota, fecha_venc) VALUES (?, ?, ?)",
                       {apo, mes - 2, QDate(2004, mes, 10)});
    }
    // The cfg rows belong to the campus database, so the session has to be back there before they
    // are written.
    cn.execute(QStringLiteral("USE `%1`").arg(baseCampus));
    // Old rows go first, so that each parameter is left with one value after a repeated seeding.
    cn.execute("DELETE FROM cfg WHERE param IN ('BDLegado2004', 'BDBoletas2004')");
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('BDLegado2004', ?, '', ''), "
               "('BDBoletas2004', ?, '', '')",
               {base, baseCampus});
}

bool Caja2004Jornada(QRandomGenerator& azar, int familias, qint64& siguienteFolio, Connection& cn)
{
    using namespace kalmeo::finance;
    const int i = static_cast<int>(azar.bounded(familias));
    const QString apo = RutApoderado2004Jornada(i);
    const InicioCaja2004 inicio = LeeInicioCaja2004(cn);
    const std::vector<AlumnoCaja2004> alumnos = AlumnosCaja2004(apo, inicio, cn);
    if (alumnos.empty()) {
        platform::dialogs().message({QStringLiteral("Alumno sin anualidad creada"), {}, platform::Icon::None,
                                     platform::Buttons::Ok, {}});
        return false;
    }
    // The seeding gives each guardian a single student, so the first is the only one expected.
    const AlumnoCaja2004& a = alumnos.front();
    const CuotasAlumno2004 plan = TraeCuotasAlumno2004(a, cn);
    // Months still owing, in the plan's order; a partly paid month stays in the list with its
    // remaining balance.
    std::vector<CuotaMes2004> debe;
    for (const CuotaMes2004& m : plan.meses) {
        if (m.cuota > m.pagado)
            debe.push_back(m);
    }
    ReservaCaja2004 r = ReservaDeAlumno2004(QStringLiteral("APODERADO LEGADO"), apo, a, plan);
    // With nothing owed, no student is selected and no months or amount are filled in here; the
    // reservation still goes to ValidaReserva2004, which decides.
    r.alumnoSeleccionado = !debe.empty();
    // One draw from 0 to 9 settles several choices: 0 and 1 take up to three months, 8 and 9 pay
    // half of a single month, and 9 also reuses the previous folio when there is one. A balance of
    // 21000 is halved to 10500, and a balance of 1 stays 1 instead of becoming 0. With several
    // months the amount is still the first one's balance.
    const int dado = static_cast<int>(azar.bounded(10));
    if (!debe.empty()) {
        // The first month owed; now and then up to three of them, or part of one.
        const size_t cuantos = dado < 2 ? std::min<size_t>(debe.size(), 1 + azar.bounded(3)) : 1;
        r.meses.assign(debe.begin(), debe.begin() + static_cast<std::ptrdiff_t>(cuantos));
        const qint64 saldo = r.meses.front().saldo();
        r.monto = QString::number(cuantos == 1 && dado >= 8 ? std::max<qint64>(1, saldo / 2) : saldo);
    }
    // A folio of the desk's block, or now and then the one it booked last (refused).
    r.folio = QString::number(dado == 9 && siguienteFolio > 1 ? siguienteFolio - 1 : siguienteFolio);
    r.emision = QDate(2004, 4, 8);
    // A refusal here or at the booking below returns before the counter moves, so the same folio
    // is offered on the next call.
    if (const auto rechazo = ValidaReserva2004(r)) {
        platform::dialogs().message(rechazo->mensaje);
        return false;
    }
    const ResultadoReserva2004 hecho = AgregaAlLibro2004(r, cn);
    if (hecho.estado != EstadoReserva2004::Agregada) {
        platform::dialogs().message(hecho.mensaje());
        return false;
    }
    ++siguienteFolio;
    return true;
}

Revision RevisaCaja2004(Connection& cn)
{
    Revision r;
    r.nombre = QStringLiteral("libro 2004: boletas, pagos, anualidades y espejos");
    const QString base = finance::BaseDatosLegado2004(cn);
    // Without a legacy database there is nothing to compare, and the result comes back with no
    // failures.
    if (!cn.scalar(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = ?"), {base}).isValid())
        return r;
    const QString boletas = finance::TablaLegado2004(base, QStringLiteral("bol_apo_x_alu"));
    const QString pagos = finance::TablaLegado2004(base, QStringLiteral("pagos"));
    const QString anualidad = finance::TablaLegado2004(base, QStringLiteral("anualidad_x_apo"));
    // Counts every receipt in the table, including annulled ones and other origins that the
    // comparison below leaves out.
    r.revisadas = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(boletas)).toLongLong();
    // Both series may book one number: a receipt's mirror is the one of its folio with its guardian,
    // student and amount, still in state 2004 while the receipt is valid.
    const QString espejo = QStringLiteral("FROM fnza_boletas e WHERE e.espejo_2004 = 1 AND e.estado_blta = '2004' "
                                          "AND e.folio_blta_fisico = b.FOLIO + 0 AND e.run_apo = b.RUT_APO "
                                          "AND e.run_alu = b.CI_ALU AND e.monto_blta = b.MONTO_TOTAL");
    // A receipt without payments has to sum to 0: a NULL would make the comparisons unknown and
    // the row would drop out of the failures. Like the mirror fragment, this one refers to the
    // receipt as b and works only inside a query that uses that alias.
    const QString pagado = QStringLiteral("IFNULL((SELECT SUM(p.MONTO) FROM %1 p WHERE p.FOLIO = b.FOLIO "
                                          "AND p.COD_CONV_BCI = b.COD_CONV_BCI), 0)")
                               .arg(pagos);
    // A mass receipt whose month the student had paid by the time it was booked (at the desk, between
    // the matching and the booking) keeps its row without a payment or a mirror of its own: the
    // month's payment is another receipt's.
    const QString pagadoAntes =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 p JOIN %2 a ON a.rut_apo = p.RUT_APO AND a.id_cuota = p.ID_CUOTA "
                       "WHERE p.RUT_APO = b.RUT_APO AND p.CI_ALU = b.CI_ALU AND p.COD_CONV_BCI = b.COD_CONV_BCI "
                       "AND p.FOLIO <> b.FOLIO AND MONTH(a.fecha_venc) = MONTH(b.FEC_VEN_CUOTA))")
            .arg(pagos, anualidad);
    // The first half lists valid receipts whose payments differ from their total or that lack a
    // mirror: 21000 with payments of 10500 is reported. The second half checks each instalment's
    // paid amount against its payments; the left join keeps instalments without any, which must
    // then show 0.
    const platform::RecordSet malas = cn.query(
        QStringLiteral("SELECT CONCAT('boleta ', b.FOLIO, ' ', b.COD_CONV_BCI, ': ', b.MONTO_TOTAL, ' pagos ', %2, "
                       "' espejos ', (SELECT COUNT(*) %3)) FROM %1 b WHERE b.PROCEDENCIA IN ('1', '2') AND b.NULA = '0' "
                       "AND NOT (b.MONTO_TOTAL = %2 AND EXISTS (SELECT 1 %3)) "
                       "AND NOT (b.PROCEDENCIA = '2' AND %2 = 0 AND NOT EXISTS (SELECT 1 %3) AND %6) "
                       "UNION ALL SELECT CONCAT('cuota ', a.rut_apo, ' ', a.id_cuota, ': pagado ', a.pagado, ' pagos ', "
                       "IFNULL(SUM(p.MONTO), 0)) FROM %4 a LEFT JOIN %5 p ON p.RUT_APO = a.rut_apo "
                       "AND p.ID_CUOTA = a.id_cuota GROUP BY a.rut_apo, a.id_cuota, a.pagado "
                       "HAVING a.pagado <> IFNULL(SUM(p.MONTO), 0)")
            .arg(boletas, pagado, espejo, anualidad, pagos, pagadoAntes));
    for (platform::RecordSet m = malas; !m.eof(); m.moveNext())
        r.fallas << m.field(0).toString();
    r.totalFallas = r.fallas.size();
    return r;
}

}  // namespace kalmeo::test
