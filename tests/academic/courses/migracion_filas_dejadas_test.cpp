// A campus upgraded with rows its earlier changes of course left in the course the student left:
// the upgrade takes each to his current course where that is safe, and leaves the rest.

#include "common/migraciones.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Every student's places of 2026 in 3º basic. ANA, BETO and CARLA left 3º A by a change (CARLA then
// 3º B too), and FELIPE for 3º D; DANI left 3º A for 3º B and was withdrawn there; EVA never moved.
void cursos(platform::Connection& cn)
{
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES "
               "('1-9', 2026, '110', 3, 'A', '2025-12-01', '2026-04-20', 'NO'), "
               "('1-9', 2026, '110', 3, 'B', '2025-12-01', '1111-11-11', 'SI'), "
               "('2-7', 2026, '110', 3, 'A', '2025-12-01', '2026-04-20', 'NO'), "
               "('2-7', 2026, '110', 3, 'B', '2025-12-01', '1111-11-11', 'SI'), "
               "('3-5', 2026, '110', 3, 'A', '2025-12-01', '2026-04-20', 'NO'), "
               "('3-5', 2026, '110', 3, 'B', '2025-12-01', '2026-05-20', 'NO'), "
               "('3-5', 2026, '110', 3, 'C', '2025-12-01', '1111-11-11', 'SI'), "
               "('4-3', 2026, '110', 3, 'A', '2025-12-01', '2026-04-20', 'NO'), "
               "('4-3', 2026, '110', 3, 'B', '2025-12-01', '1111-11-11', 'NO'), "
               "('5-1', 2026, '110', 3, 'A', '2025-12-01', '1111-11-11', 'SI'), "
               "('6-K', 2026, '110', 3, 'A', '2025-12-01', '2026-04-20', 'NO'), "
               "('6-K', 2026, '110', 3, 'D', '2025-12-01', '1111-11-11', 'SI')");
}

QStringList filas(platform::Connection& cn, const char* sql)
{
    const platform::RecordSet rs = cn.query(QString::fromLatin1(sql));
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QStringList c;
        for (int k = 0; k < rs.columnCount(); ++k)
            c << rs.at(i, k).toString();
        r << c.join(' ');
    }
    return r;
}

TEST(MigracionFilasDejadas, CadaFilaDejadaVaAlCursoActualSoloDondeEsSeguro)
{
    test::TestDatabase db{test::TestDatabase::Version{7239}};
    platform::Connection& cn = db.connection();
    cursos(cn);
    // Averages, subject 1 and 2 (summative) and 1 formative: BETO's 3º B has subject 2 of its own;
    // CARLA's subject 1 is in both courses she left.
    cn.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, tipo_eva, p1, pg) VALUES "
               "('1-9', 2026, '110', 3, 'A', '0010', 1, 0, 6.2, 6.2), ('1-9', 2026, '110', 3, 'A', '0020', 2, 0, 6.3, 6.3), "
               "('1-9', 2026, '110', 3, 'A', '0020', 2, 1, 5.0, 5.0), "
               "('2-7', 2026, '110', 3, 'A', '0010', 1, 0, 5.1, 5.1), ('2-7', 2026, '110', 3, 'A', '0020', 2, 0, 3.5, 3.5), "
               "('2-7', 2026, '110', 3, 'B', '0020', 2, 0, 4.0, 4.0), "
               "('3-5', 2026, '110', 3, 'A', '0010', 1, 0, 4.1, 4.1), ('3-5', 2026, '110', 3, 'B', '0010', 1, 0, 4.2, 4.2), "
               "('3-5', 2026, '110', 3, 'A', '0020', 2, 0, 4.3, 4.3), "
               "('4-3', 2026, '110', 3, 'A', '0010', 1, 0, 4.4, 4.4), "
               "('5-1', 2026, '110', 3, 'A', '0010', 1, 0, 4.5, 4.5)");
    // Development sheets: ANA's second period has a sheet of its own in 3º B already.
    cn.execute("INSERT INTO desaper_cab (folio_persoc, periodo, ci_alu, cod_ens, num_gra, let_cur, agno, observaciones) VALUES "
               "(1, 1, '1-9', '110', 3, 'A', 2026, 'suya'), (2, 2, '1-9', '110', 3, 'A', 2026, 'vieja'), "
               "(3, 2, '1-9', '110', 3, 'B', 2026, 'nueva'), (4, 1, '4-3', '110', 3, 'A', 2026, 'retirado')");
    cn.execute("INSERT INTO desaper_item_deta (folio_persoc, t_item, n_item, valor) VALUES (1, 'ACP', 2, 'VL')");
    // Workshops: ANA's grades and tick move; BETO's 3º B has his average of its own.
    cn.execute("INSERT INTO notas_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, num_per, agno, nota) VALUES "
               "('1-9', '110', 3, 'A', 2, 9, 1, 2026, '70'), ('1-9', '110', 3, 'A', 2, 9, 2, 2026, '65')");
    cn.execute("INSERT INTO alumnos_talleres (ci_alu, cod_ens, numgra, let_cur, tipo_tall, cod_tall, agno) VALUES "
               "('1-9', '110', 3, 'A', 2, 9, 2026)");
    cn.execute("INSERT INTO promedios_talleres (ci_alu, cod_ens, num_gra, let_cur, tipo_tall, cod_tall, agno, p1, p2) VALUES "
               "('2-7', '110', 3, 'A', 1, 5, 2026, 50, 0), ('2-7', '110', 3, 'B', 1, 5, 2026, 60, 0)");
    // Final records: ANA's and BETO's move whole; CARLA's 3º C has hers; FELIPE's 3º D record is locked.
    cn.execute("INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, PRO_GEN, SIT_FIN) VALUES "
               "('1', '2026', '110', '3', 'A', '1-9', 6.3, 'P'), ('1', '2026', '110', '3', 'A', '2-7', 4.3, 'P'), "
               "('1', '2026', '110', '3', 'A', '3-5', 4.2, 'P'), ('1', '2026', '110', '3', 'C', '3-5', 4.2, 'P'), "
               "('1', '2026', '110', '3', 'A', '6-K', 5.5, 'P')");
    cn.execute("INSERT INTO acta_ant_aca (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI, NOTA) VALUES "
               "('1', '2026', '110', '3', 'A', '1-9', 1, 6.2), ('1', '2026', '110', '3', 'A', '1-9', 2, 6.3), "
               "('1', '2026', '110', '3', 'A', '2-7', 1, 5.1)");
    cn.execute("INSERT INTO acta_act_cur (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, ACT_OK) VALUES ('1', '2026', '110', '3', 'D', 1)");

    common::AplicaMigraciones(cn, common::MigracionesDelPrograma());

    EXPECT_EQ(filas(cn, "SELECT ci_alu, cod_asi, tipo_eva, letra_curso, p1 FROM promedios ORDER BY ci_alu, cod_asi, tipo_eva, "
                        "letra_curso"),
              (QStringList{"1-9 1 0 B 6.2", "1-9 2 0 B 6.3", "1-9 2 1 B 5.0",  // all hers moved
                           "2-7 1 0 B 5.1", "2-7 2 0 A 3.5", "2-7 2 0 B 4.0",  // his 3º B kept its own
                           "3-5 1 0 A 4.1", "3-5 1 0 B 4.2", "3-5 2 0 C 4.3",  // two courses hold subject 1
                           "4-3 1 0 A 4.4", "5-1 1 0 A 4.5"}));               // withdrawn; never moved
    EXPECT_EQ(filas(cn, "SELECT h.folio_persoc, h.let_cur, IFNULL(d.valor, '') FROM desaper_cab h LEFT JOIN desaper_item_deta d "
                        "ON d.folio_persoc = h.folio_persoc ORDER BY h.folio_persoc"),
              (QStringList{"1 B VL", "2 A ", "3 B ", "4 A "}));
    EXPECT_EQ(filas(cn, "SELECT run_alu, LET_CUR FROM acta_sit_pro ORDER BY run_alu, LET_CUR"),
              (QStringList{"1-9 B", "2-7 B", "3-5 A", "3-5 C", "6-K A"}));
    EXPECT_EQ(filas(cn, "SELECT run_alu, COD_ASI, LET_CUR FROM acta_ant_aca ORDER BY run_alu, COD_ASI"),
              (QStringList{"1-9 1 B", "1-9 2 B", "2-7 1 B"}));
    EXPECT_EQ(filas(cn, "SELECT CONCAT('n', ci_alu, num_per, let_cur) FROM notas_talleres UNION ALL "
                        "SELECT CONCAT('t', ci_alu, let_cur) FROM alumnos_talleres UNION ALL "
                        "SELECT CONCAT('p', ci_alu, let_cur, p1) FROM promedios_talleres ORDER BY 1"),
              (QStringList{"n1-91B", "n1-92B", "p2-7A50", "p2-7B60", "t1-9B"}));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                        "AND table_name LIKE 'kalmeo_rep%'")
                  .toInt(),
              0);
}

}  // namespace
}  // namespace kalmeo::academic
