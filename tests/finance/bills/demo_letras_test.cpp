// The demo campus's bills of exchange as a cashier finds them: the coupon-book family's plan splits
// over the three due dates, the live June bill is the one a generation lists, the annulled one and
// the grandmother are on file, and the folios after the stored ones are free.

#include "finance/bills/demo_letras.h"

#include "data/letras.h"
#include "data/letras_trabajo.h"
#include "finance/bills/busqueda_masiva.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

TEST(DemoLetrasTest, LaFamiliaDeLasLetrasTieneSuPlanSuLetraDeJunioYOtraAnulada)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData({QStringLiteral("catalogs"), QStringLiteral("finanzas"), QStringLiteral("finanzas_letras")});
    // Runs once the three data sets are in, over the same connection, so the checks below read the
    // school data and the bills together.
    finance::CargaDemoLetras(cn);

    const QString guardian = QStringLiteral("13750201-1");
    // The months a generation counts (the enrolment fee aside) and the family's March total.
    EXPECT_EQ(cn.scalar("SELECT COUNT(DISTINCT d.mes) FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                        "ON d.folio_mens = m.folio_mens JOIN matriculas x ON x.ci_alu = d.run_alu AND x.anno_mat = d.agno "
                        "WHERE m.run_apo = ? AND m.agno = 2026 AND x.ind_cup = 1 AND d.concepto <> 'ct00'",
                        {guardian})
                  .toInt(),
              11);
    // Sums every March instalment of the guardian's plans, with neither the enrolment-fee nor the
    // ind_cup filter of the count above. The bill's amount is checked against this figure further
    // down.
    EXPECT_EQ(cn.scalar("SELECT SUM(d.monto_tot_cuota) FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                        "ON d.folio_mens = m.folio_mens WHERE m.run_apo = ? AND m.agno = 2026 AND m.mes = 3",
                        {guardian})
                  .toLongLong(),
              342250);

    // MIN settles on one code when several six-character ones match an establishment, so the
    // bill's campus is compared with a single, repeatable value.
    const QString campus = cn.scalar("SELECT MIN(h.colegio) FROM hist_cod_colegio h JOIN establecimientos e "
                                     "ON h.cod_rbd = e.rdb WHERE CHAR_LENGTH(h.colegio) = 6")
                               .toString();
    const std::optional<data::LetraVigente> junio =
        data::LetraVigenteDe(guardian, 2026, QDate(2026, 6, 10), cn);
    ASSERT_TRUE(junio.has_value());
    EXPECT_EQ(junio->colegio, campus);
    EXPECT_EQ(junio->folioFisico, 4501);
    // The bill stands for five months at March's total: 5 × 342,250 = 1,711,250 pesos.
    EXPECT_EQ(junio->monto, 5 * 342250);
    EXPECT_EQ(junio->nombreAceptante, "RODRIGO ANDRÉS FUENTEALBA SEPÚLVEDA");
    EXPECT_EQ(junio->nombreAlumno, "MATÍAS FUENTEALBA ORTIZ");
    EXPECT_EQ(junio->comuna, "PUENTE ALTO");
    // The due date is part of the lookup, so June's live bill does not answer for September.
    EXPECT_FALSE(data::LetraVigenteDe(guardian, 2026, QDate(2026, 9, 10), cn).has_value());
    // Each item is the physical folio followed by its state letter, in internal folio order: 4500
    // is annulled (A) and 4501 is the live bill found above (V).
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_interno) FROM "
                        "fnza_letra_cab WHERE run_apo = ?",
                        {guardian})
                  .toString(),
              "4500A,4501V");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = ?", {guardian}).toInt(), 3)
        << "two bills stored and one annulled, each with its audit row";
    // One stored folio inside the range is enough for true, and here 4501 sits on its upper end.
    // The next range starts just past it and must come back free.
    EXPECT_TRUE(data::ExisteFolioFisicoEnRango(4499, 4501, cn));
    EXPECT_FALSE(data::ExisteFolioFisicoEnRango(4502, 4504, cn));

    const std::optional<data::Aceptante> abuela = data::BuscaAceptante(QStringLiteral("09750204-8"), cn);
    ASSERT_TRUE(abuela.has_value());
    EXPECT_EQ(abuela->ape1, "ORTIZ");
    EXPECT_EQ(abuela->comuna, "PUENTE ALTO");
    EXPECT_EQ(abuela->provincia, "CORDILLERA");
}

// The demo campus's mass selections of 2027: the two new families with the sibling, and the
// returning students marked as the panel colours them.
TEST(DemoLetrasTest, LasBusquedasMasivasDe2027EncuentranLasFamiliasDeLaDemostracion)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    db.loadDemoData({QStringLiteral("catalogs"), QStringLiteral("finanzas"), QStringLiteral("finanzas_letras")});
    finance::CargaDemoLetras(cn);

    data::FiltroPostulantesAux nuevos;
    nuevos.anno = 2027;
    nuevos.tipo = data::TipoPostulantesAux::Ambos;
    // The result counts guardians, not applicants: 2 here, although the search leaves five rows in
    // matriculas_aux, three under one guardian and two under the other.
    EXPECT_EQ(finance::BuscaNuevosMasiva(nuevos, cn), 2);
    QStringList filas;
    // cod_ens and num_gra are joined without a blank, so 110 and grade 5 read "1105". CONCAT gives
    // NULL if any part is NULL, so the entries ending in a blank also show that matri is an empty
    // string there.
    for (platform::RecordSet rs = cn.query("SELECT CONCAT(rut_apo, ' ', ci_alu, ' ', cod_ens, num_gra, ' ', ind_mbeca, "
                                           "' ', matri) FROM matriculas_aux ORDER BY rut_apo, ci_alu");
         !rs.eof(); rs.moveNext())
        filas << rs.field(0).toString();
    EXPECT_EQ(filas, (QStringList{"14750301-6 28750301-6 1105 0 ", "14750301-6 28750302-4 1104 0 ",
                                  "14750301-6 28750303-2 9961 0 ", "14750302-4 28750311-3 1104 0 ",
                                  "14750302-4 28750312-1 1107 1 SI"}));
    // Only the type changes from here on; the year stays 2027. The two families split one and one
    // between the accepted and the enrolled.
    nuevos.tipo = data::TipoPostulantesAux::Aceptados;
    EXPECT_EQ(finance::BuscaNuevosMasiva(nuevos, cn), 1) << "the Castro family, not enrolled yet";
    nuevos.tipo = data::TipoPostulantesAux::Matriculados;
    EXPECT_EQ(finance::BuscaNuevosMasiva(nuevos, cn), 1) << "the Tapia family, its applicant enrolled";

    // Returning students are searched by the year before, 2026, while the applicants' filter takes
    // 2027. The other three criteria are left unset.
    const finance::ResultadoAntiguos r =
        finance::BuscaAntiguosMasiva({2026, std::nullopt, std::nullopt, std::nullopt}, cn);
    QStringList marcas;
    // The RUT prefix keeps other students' rows out of the comparison. The order of the conditions
    // matters: a renunciation (reserva 2) hides both eldest marks, and the scholarship mark hides
    // the plain one. An unmarked row gives the bare RUT.
    for (const finance::AlumnoAntiguoLetras& a : r.filas)
        if (a.rutAlumno.startsWith(QLatin1String("2875")))
            marcas << a.rutAlumno + (a.reserva == 2 ? " renunciado" : a.mayorBeca ? " mayor becado" : a.esMayor ? " mayor" : "");
    // The rows keep the search's own order, which is not by student RUT: 28750402-0 comes before
    // 28750401-2. The last one, 28750312-1, is also the applicant listed above with "SI".
    EXPECT_EQ(marcas, (QStringList{"28750402-0", "28750401-2 mayor", "28750411-K renunciado", "28750421-7 mayor becado",
                                   "28750312-1 mayor"}));
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join('\n').toStdString();
}

}  // namespace
