#include "finance/ledger/resumenes_pagos_curso.h"

#include "resumenes_pagos_fixture.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(EligeResumen, LaPrimeraRamaQueSeCumple)
{
    const std::vector<CursoPagos> uno{{"1", "A"}};
    struct Caso {
        int opcion;
        const char* modalidad;
        std::vector<CursoPagos> cursos;
        std::optional<ResumenPagos> esperado;
    };
    const Caso casos[] = {
        {-1, "ENSEÑANZA BASICA", uno, std::nullopt},
        {0, "ENSEÑANZA BASICA", uno, ResumenPagos::MorosidadCurso},
        // Arrears by course without a teaching type or a course does nothing, and says nothing.
        {0, "", uno, std::nullopt},
        {0, "ENSEÑANZA BASICA", {}, std::nullopt},
        // The other three ignore the teaching type and the courses.
        {1, "", {}, ResumenPagos::MorosidadColegio},
        {2, "", {}, ResumenPagos::EstadisticasPagos},
        {3, "ENSEÑANZA BASICA", uno, ResumenPagos::EstadisticasComportamiento},
        {4, "ENSEÑANZA BASICA", uno, std::nullopt},
    };
    for (const Caso& c : casos) {
        SeleccionResumen s;
        s.opcion = c.opcion;
        s.modalidad = QString::fromUtf8(c.modalidad);
        s.cursos = c.cursos;
        s.agno = 2024;
        EXPECT_EQ(EligeResumen(s), c.esperado) << c.opcion << " " << c.modalidad << " " << c.cursos.size();
    }
}

class ResumenesPagosCursoTest : public test::ResumenesPagosTest {
protected:
    // The statistics campus of 2024:
    //  A1 1º A full scholarship in March, April with nothing to pay (gross 0);
    //  A2 1º B half scholarship and a sibling discount, paid in part; also an earlier course row;
    //  A3 1º A agreement and payment-type exemptions, unpaid in March, withdrawn ('reti') in April;
    //  P1 pre-kinder, its March under the annex code counts and its April under the campus code does not;
    //  details of A1 under the annex code, annulled, or of 2023 do not count.
    void siembraEstadisticas()
    {
        alumno("A1", "110", 1, "A");
        alumno("A2", "110", 1, "B");
        alumno("A2", "110", 2, "A", {}, 2024, false);
        alumno("A3", "110", 1, "A");
        alumno("P1", "996", 1, "A");
        cuota("A1", 3, {.bca = 100000, .estado = "clda"});
        cuota("A1", 4, {.total = 0});
        cuota("A2", 3, {.bca = 50000, .hno = 10000, .abono = 40000, .estado = "abon"});
        cuota("A3", 3, {.total = 68000, .conv = 3000, .tipoPago = 5000});
        cuota("A3", 4, {.total = 68000, .estado = "reti"});
        cuota("P1", 3, {.abono = 100000, .estado = "clda", .colegio = "QRA001PK"});
        cuota("P1", 4, {});
        cuota("A1", 5, {.colegio = "QRA001PK"});
        cuota("A1", 6, {.estado = "nula"});
        cuota("A1", 3, {.abono = 100000, .estado = "clda"}, 2023);
    }

    QStringList filasTabla(const QString& sql)
    {
        QStringList l;
        const platform::RecordSet rs = cn.query(sql);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList celdas;
            for (int c = 0; c < rs.columnCount(); ++c)
                celdas << rs.at(i, c).toString();
            l << celdas.join(QLatin1Char(' '));
        }
        return l;
    }

    InformeResumen prepara(ResumenPagos r, int agno = 2024)
    {
        SeleccionResumen s;
        s.opcion = static_cast<int>(r);
        s.agno = agno;
        pasos.clear();
        return PreparaResumen(r, s, cn, [this](const QString& p) { pasos << p; });
    }

    QStringList pasos;
};

TEST_F(ResumenesPagosCursoTest, EstadisticasCuentanDetallesPorVencimientoYCurso)
{
    siembraEstadisticas();
    const InformeResumen informe = prepara(ResumenPagos::EstadisticasPagos);
    EXPECT_EQ(informe.plantilla, "pagos_por_curso_fnza_estadisticas");
    EXPECT_EQ(informe.titulo, "CARTOLA DE PAGOS POR CURSO ANUAL (ESTADISTICAS)");
    EXPECT_TRUE(informe.filtros.isEmpty());
    EXPECT_EQ(pasos, QStringList{"Creando Base del Resumen Estadisticas, espere un momento."});
    // colegio cod_ens num_gra fech_venc | num_cursos num_alu beca_completa beca_media desc_hmno
    // desc_conv desc_depo pagos
    EXPECT_EQ(filasTabla("SELECT colegio, cod_ens, num_gra, fech_venc, num_cursos, num_alu, beca_completa, beca_media, "
                         "desc_hmno, desc_conv, desc_depo, pagos FROM informe_pagos_x_curso_est ORDER BY id_fila"),
              (QStringList{"QRA001PK 996 1 2024-03-10 1 1 0 0 0 0 0 1",
                           "QRA001 110 1 2024-03-10 2 3 1 1 1 1 1 1",
                           // Gross 0 is a full and a half scholarship at once, and no student due.
                           "QRA001 110 1 2024-04-10 1 0 1 1 0 0 0 0"}));
}

TEST_F(ResumenesPagosCursoTest, ComportamientoSoloCuotasConAlgoQuePagar)
{
    siembraEstadisticas();
    const InformeResumen informe = prepara(ResumenPagos::EstadisticasComportamiento);
    EXPECT_EQ(informe.plantilla, "pagos_por_curso_fnza_comportamiento");
    EXPECT_EQ(pasos, QStringList{"Creando Base del Resumen Comportamiento, espere un momento."});
    // A1's March (wholly exempt) and April (gross 0) are left out, so no divisor is 0.
    EXPECT_EQ(filasTabla("SELECT fech_venc, colegio, cod_ens, num_gra, num_cuotas, tot_cuotas, num_abonos, tot_abonos, "
                         "porc_pago, porc_cuota FROM informe_pagos_x_curso_comp ORDER BY id_fila"),
              (QStringList{"2024-03-10 QRA001PK 996 1 1 100000 1 100000 100.0000 100.0000",
                           "2024-03-10 QRA001 110 1 2 100000 1 40000 40.0000 50.0000"}));
}

// Each connection builds and reads its own tables: a second workstation's run for another year
// replaces nothing of the first's, and a run again replaces its own.
TEST_F(ResumenesPagosCursoTest, CadaConexionSuPropiaTabla)
{
    siembraEstadisticas();
    alumno("A1", "110", 1, "A", {}, 2023);
    prepara(ResumenPagos::EstadisticasPagos);
    auto otra = db.openAnother();
    SeleccionResumen s;
    s.agno = 2023;
    PreparaResumen(ResumenPagos::EstadisticasPagos, s, *otra, {});
    EXPECT_EQ(otra->scalar("SELECT GROUP_CONCAT(agno) FROM informe_pagos_x_curso_est").toString(), "2023");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM informe_pagos_x_curso_est WHERE agno = 2024"), 3);
    prepara(ResumenPagos::EstadisticasPagos);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM informe_pagos_x_curso_est"), 3);
}

TEST_F(ResumenesPagosCursoTest, LasMorosidadesSoloFiltran)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES ('999', 'O''HIGGINS')");
    SeleccionResumen s;
    s.opcion = 0;
    s.modalidad = "O'HIGGINS";
    s.cursos = {{"1", "A"}, {"2", "B"}};
    s.agno = 2024;
    InformeResumen informe = PreparaResumen(ResumenPagos::MorosidadCurso, s, cn, [this](const QString& p) { pasos << p; });
    EXPECT_EQ(informe.plantilla, "fnza_informe_morosidad_curso");
    EXPECT_EQ(informe.titulo, "INFORME DE MOROSIDAD POR CURSO");
    EXPECT_EQ(pasos, QStringList{"Seleccionando Cursos."});
    ASSERT_EQ(informe.filtros.size(), 2);
    EXPECT_EQ(informe.filtros[0].rows, (QList<QVariantList>{{"1", "A", "999"}, {"2", "B", "999"}}));
    EXPECT_EQ(informe.filtros[1].field.field, "agno");
    EXPECT_EQ(informe.filtros[1].value, 2024);
    // A description no teaching type holds gives an empty code: no course row meets it.
    s.modalidad = "OTRA";
    informe = PreparaResumen(ResumenPagos::MorosidadCurso, s, cn);
    EXPECT_EQ(informe.filtros[0].rows.front().back(), "");
    // A lookup that fails is an error, never an empty code.
    cn.execute("DROP TABLE codigos_ensenanza");
    EXPECT_THROW(PreparaResumen(ResumenPagos::MorosidadCurso, s, cn), platform::DbError);

    informe = PreparaResumen(ResumenPagos::MorosidadColegio, s, cn);
    EXPECT_EQ(informe.plantilla, "fnza_informe_morosidad_colegio");
    ASSERT_EQ(informe.filtros.size(), 1);
    EXPECT_EQ(informe.filtros[0].value, 2024);
}

}  // namespace
