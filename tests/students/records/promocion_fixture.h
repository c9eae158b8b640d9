#pragma once

#include "students/records/actas_fixture.h"

namespace kalmeo::test {

// The records' campus with averages for the review: 3º A validated, 3º B not; ANA promoted with her
// excused 84.9 %, BENJAMIN with an exempted subject at 0.0, CARLA's 4.0 short of the least, EMA
// failing three subjects.
class PromocionFixture : public ActasTest {
protected:
    void SetUp() override
    {
        ActasTest::SetUp();
        cn().execute("UPDATE promedios SET pg = nf");
        cn().execute("UPDATE promedios SET pg = 0 WHERE ci_alu = '22222222-2' AND cod_asi = 2");
        cn().execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf, pg) VALUES "
                     "('11111111-1', 2026, '110', 3, 'A', '0003', 3, 0, 0), "
                     "('11111111-1', 2026, '110', 3, 'A', '0022', 22, 0, 0), "
                     "('55555555-5', 2026, '110', 3, 'A', '0001', 1, 3.0, 3.0), "
                     "('55555555-5', 2026, '110', 3, 'A', '0002', 2, 3.0, 3.0), "
                     "('55555555-5', 2026, '110', 3, 'A', '0003', 3, 3.0, 3.0)");
        cn().execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof, valida) VALUES "
                     "(2026, '110', 3, 'B', '09999999-9', 'NO')");
        cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                     "('88888888-8', 'HERRERA', 'SOLIS', 'HUGO')");
        cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                     "('88888888-8', 2026, '110', 3, 'B', 'SI')");
        cn().execute("INSERT INTO acta_sit_pro (RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, SIT_FIN) VALUES "
                     "('12345-6', '2026', '110', '3', 'A', '11111111-1', 'x')");
    }
};

}  // namespace kalmeo::test
