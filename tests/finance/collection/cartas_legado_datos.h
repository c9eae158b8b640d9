#pragma once
// A small campus for the older letter run (working year 2026):
//  11111111-1 PEREZ SOTO ANA: two children, the elder (grade 3, course 3ºA EB) heads the family; on
//             the legacy instalments January paid exactly, February overpaid, March unpaid, April
//             part paid, May of amount 0.
//  22222222-2 ROJAS DIAZ LUIS: one child in 1ºA EB, January, March and April unpaid.
//  33333333-3 MUNOZ: a scholarship child in 1ºA EB who owes: never listed.
//  44444444-4 SILVA: a child in 1ºA EB, everything paid.
//  55555555-5 TAPIA: a kinder child in KºB who owes March.
// Letter texts: C2 and C2B for two unpaid instalments (C2 first), C3 for three, and one without code.

#include "platform/database.h"

namespace kalmeo::test {

inline void CargaCartasLegado(platform::Connection& cn)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
               "('010', 'EDUCACION PARVULARIA', '1', 2, 'K'), ('110', 'ENSEÑANZA BASICA', '8', 3, 'EB'), "
               "('310', 'ENSEÑANZA MEDIA', '4', 4, 'EM')");
    cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 1, 'A'), "
               "(2026, '110', 3, 'A'), (2025, '110', 1, 'A'), (2026, '010', 1, 'B')");
    cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES "
               "('9999', 'COLEGIO LOS ANDES', 'AV. O''HIGGINS 123', 'RANCAGUA')");
    cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
               "('11111111-1', 'PEREZ', 'SOTO', 'ANA'), ('22222222-2', 'ROJAS', 'DIAZ', 'LUIS'), "
               "('33333333-3', 'MUNOZ', 'VERA', 'EVA'), ('44444444-4', 'SILVA', 'LARA', 'JUAN'), "
               "('55555555-5', 'TAPIA', 'ORTIZ', 'ROSA')");
    struct Alumno {
        const char* ci;
        const char* apo;
        const char* ens;
        int gra;
        const char* let;
        const char* nac;
        const char* beca;
    };
    const Alumno alumnos[] = {{"20000011-1", "11111111-1", "110", 3, "A", "2016-05-01", "0"},
                              {"20000012-K", "11111111-1", "110", 1, "A", "2019-05-01", "0"},
                              {"20000021-9", "22222222-2", "110", 1, "A", "2019-02-01", "0"},
                              {"20000031-6", "33333333-3", "110", 1, "A", "2019-03-01", "1"},
                              {"20000041-3", "44444444-4", "110", 1, "A", "2019-04-01", "0"},
                              {"20000051-0", "55555555-5", "010", 1, "B", "2021-04-01", "0"}};
    for (const Alumno& a : alumnos) {
        cn.execute("INSERT INTO postulantes (ci_alu, fec_nacalu) VALUES (?, ?)", {a.ci, a.nac});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {a.ci, a.apo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, ind_beca) "
                   "VALUES (?, 2026, ?, ?, 'SI', '2026-03-01', ?)",
                   {a.ci, a.ens, a.gra, a.beca});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, 2026, ?, ?, ?, '2026-03-01', '1111-11-11', 'SI')",
                   {a.ci, a.ens, a.gra, a.let});
    }
    cn.execute("INSERT INTO anualidad_x_apo (rut_apo, id_cuota, monto, fecha_venc) VALUES "
               "('11111111-1', 1, 100000, '2026-01-05'), ('11111111-1', 2, 50000, '2026-02-05'), "
               "('11111111-1', 3, 100000, '2026-03-05'), ('11111111-1', 4, 100000, '2026-04-05'), "
               "('11111111-1', 5, 0, '2026-05-05'), "
               "('22222222-2', 1, 80000, '2025-01-05'), ('22222222-2', 3, 80000, '2026-03-05'), "
               "('22222222-2', 4, 80000, '2026-04-05'), "
               "('33333333-3', 3, 90000, '2026-03-05'), ('44444444-4', 3, 70000, '2026-03-05'), "
               "('55555555-5', 3, 60000, '2026-03-05')");
    cn.execute("INSERT INTO pagos (rut_apo, id_cuota, monto, folio) VALUES ('11111111-1', 1, 100000, '101'), "
               "('11111111-1', 2, 30000, '102'), ('11111111-1', 2, 30000, '103'), ('11111111-1', 4, 40000, '104'), "
               "('44444444-4', 3, 70000, '105')");
    cn.execute("INSERT INTO comunicados (codigo, descripcion, titulo, cuerpo, pie, cuotas_mora) VALUES "
               "('C2', 'SEGUNDO AVISO', 'AVISO DE DEUDA', 'Estimado apoderado: registra cuotas impagas.', "
               "'Administración', 2), "
               "('C3', 'TERCER AVISO', 'ULTIMO AVISO', 'Su deuda pasa a cobranza.', 'Gerencia', 3), "
               "('C2B', 'OTRO DOS', 'OTRO', 'Otro cuerpo', 'Otro pie', 2), "
               "('', 'SIN CODIGO', 'X', 'X', 'X', 5)");
}

}  // namespace kalmeo::test
