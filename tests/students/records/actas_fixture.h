/*
 * Loads a small school into a test database and hands each test three connections to it. SetUp
 * runs the campus script statement by statement on the database's own connection, reached through
 * cn(), and then opens R and W, the pair that a build receives for reading and writing. Tests
 * change and inspect the data through cn(), so they act as a third session beside the build. The
 * script's values are the source of the figures that the tests expect, and changing one means
 * working those out again.
 */
#pragma once
// A small campus for the final records: school QRB001 (RBD 12345-6) in 2026 with course 3º A of
// basic education (five students on the record, one withdrawn in April who is not) and course 1º A of
// secondary education (one student with the three science subjects of sector 0011), their subjects,
// teachers and their situations, plans, criteria with decrees, grades, attendance, excuses and an
// exemption.

#include "platform/database.h"
#include "testkit/test_database.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::test {

// Many values sit on an edge on purpose to be told apart: 849 of 1000 attended is 84.9, just under
// 85, while 425 + 425 of 1000, split over two rows, is 85 exactly. Grades 6.2 and 6.3 average
// 6.25, where rounding and truncating differ. The texts are uneven too: names with spaces around
// them, percentages with and without a sign, an apostrophe doubled for SQL in D''AMICO. In
// fec_retiro, both '1111-11-11' and NULL stand for a student who has not withdrawn.
inline const char* const kCampusActas = R"sql(
INSERT INTO establecimientos (rdb, nom_est, localidad_est, num_res_rec_ofi_est, fec_res_rec_ofi_est, nom_dir, ape_pat_dir,
  ape_mat_dir, nom_dir_sub, ape_pat_dir_sub, ape_mat_dir_sub)
  VALUES ('12345-6', 'COLEGIO BRISA', 'SANTIAGO', '1234', '1990-03-05', 'LUIS', 'ROJAS', 'MORA', 'ELENA', 'VIDAL', 'PAZ');
INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', '');
INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) VALUES ('13101', 'METROPOLITANA', 'SANTIAGO', 'SANTIAGO');
INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES
  ('110', 'Enseñanza Básica', '8', 1, 'EB'), ('310', 'Enseñanza Media H-C', '4', 2, 'EM');
INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES
  ('09999999-9', ' ANA ', 'PEREZ ', 'SOTO '), ('08888888-8', 'JUAN', 'MUÑOZ', 'LARA');
INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof, valida) VALUES
  (2026, '110', 3, 'A', '09999999-9', 'SI'), (2026, '310', 1, 'A', '08888888-8', 'SI');
INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0001', 'LENGUAJE Y COMUNICACION'), ('0002', 'MATEMATICA'),
  ('0013', 'RELIGION'), ('0011', 'CIENCIAS NATURALES');
INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi) VALUES
  ('110', 3, '0001', 1, 'LENGUAJE', 1), ('110', 3, '0002', 2, 'MATEMATICA', 2), ('110', 3, '0013', 13, 'RELIGION', 3),
  ('310', 1, '0011', 3, 'BIOLOGIA', 1), ('310', 1, '0011', 7, 'QUIMICA', 2), ('310', 1, '0011', 8, 'FISICA', 3),
  ('310', 1, '0001', 1, 'LENGUAJE', 4);
INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES
  ('09999999-9', '110', 3, 'A', 2026, '0001', 1), ('09999999-9', '110', 3, 'A', 2026, '0002', 2),
  ('08888888-8', '110', 3, 'A', 2026, '0013', 13),
  ('08888888-8', '310', 1, 'A', 2026, '0011', 3), ('08888888-8', '310', 1, 'A', 2026, '0011', 7),
  ('08888888-8', '310', 1, 'A', 2026, '0011', 8), ('08888888-8', '310', 1, 'A', 2026, '0001', 1);
INSERT INTO sit_prof (COD_SIT_PROF, DES_SIT_PROF) VALUES ('01', 'PROFESOR DE ESTADO');
INSERT INTO sitprof_x_asi (agno, cod_ens, num_gra, cod_asi, rut_prof, COD_SIT_PROF) VALUES
  (2026, '110', 3, 1, '09999999-9', '01'), (2026, '110', 3, 2, '09999999-9', '01'), (2026, '110', 3, 13, '08888888-8', '01'),
  (2026, '310', 1, 3, '08888888-8', '01'), (2026, '310', 1, 7, '08888888-8', '01'), (2026, '310', 1, 8, '08888888-8', '01'),
  (2026, '310', 1, 1, '08888888-8', '01');
INSERT INTO plan_estudio (agno, cod_ens, num_gra, decres_plan, agno_decres, plan_est, agno_plan) VALUES
  (2026, '110', 3, '625', '2003', '10', '2002'), (2026, '310', 1, '77', '1999', '27', '2001');
INSERT INTO criterios (COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, ASIS_CRIT, NIVELES_CRIT, EXC_CRIT) VALUES
  ('001', '01', '4,0', '4,5', 'NO', '85 %', '1101121314150607080', '0'),
  ('002', '01', '4,0', '4,5', 'NO', '85 %', '31011213141', '0');
INSERT INTO decretos_crit (COD_CRIT, COD_DEC) VALUES ('001', '0083NO'), ('001', '0511SI'), ('002', '0112SI');
INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu, fec_nacalu, cod_geo, ind_ext_alu) VALUES
  ('11111111-1', 'ALVAREZ', 'NUÑEZ', 'ANA', 'F', '2017-03-03', '13101', 0),
  ('22222222-2', 'BRAVO', 'D''AMICO', 'BENJAMIN', 'M', '2017-05-01', '13101', 0),
  ('33333333-3', 'CORTES', 'LUNA', 'CARLA', 'F', '2017-07-07', '13101', 1),
  ('44444444-4', 'DIAZ', 'MORA', 'DIEGO', 'M', NULL, '13101', 0),
  ('55555555-5', 'ESPINOZA', 'PAZ', 'EMA', 'F', '2017-01-02', '13101', 0),
  ('66666666-6', 'FUENTES', 'RIOS', 'FELIPE', 'M', '2017-02-02', '13101', 0),
  ('77777777-7', 'GOMEZ', 'SAEZ', 'GABRIELA', 'F', '2011-04-04', '13101', 0);
INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_alta, fec_cam, fec_ing_curso, activo_alu) VALUES
  ('11111111-1', 2026, '110', 3, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'SI'),
  ('22222222-2', 2026, '110', 3, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'SI'),
  ('33333333-3', 2026, '110', 3, 'A', '2026-06-10', '1111-11-11', '2026-06-10', 'SI'),
  ('44444444-4', 2026, '110', 3, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'NO'),
  ('55555555-5', 2026, '110', 3, 'A', NULL, '1111-11-11', '2026-03-01', 'SI'),
  ('66666666-6', 2026, '110', 3, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'NO'),
  ('77777777-7', 2026, '310', 1, 'A', '2026-03-01', '1111-11-11', '2026-03-01', 'SI');
INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, cod_sit, cod_obs_fin, reprueva_nota) VALUES
  ('11111111-1', 2026, '110', 3, 'SI', '2025-12-01', '1111-11-11', 'P', '01', ''),
  ('22222222-2', 2026, '110', 3, 'SI', '2025-12-01', '1111-11-11', 'R', '', 'SI'),
  ('33333333-3', 2026, '110', 3, 'SI', '2025-12-01', '1111-11-11', 'R', '', ''),
  ('44444444-4', 2026, '110', 3, 'NO', '2025-12-01', '2026-06-15', '', '', ''),
  ('55555555-5', 2026, '110', 3, 'SI', '2025-12-01', NULL, '', '', ''),
  ('66666666-6', 2026, '110', 3, 'NO', '2025-12-01', '2026-04-10', '', '', ''),
  ('77777777-7', 2026, '310', 1, 'SI', '2025-12-01', '1111-11-11', 'P', '', '');
INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) VALUES
  ('11111111-1', '110', 3, 2026, 1000, 849), ('22222222-2', '110', 3, 2026, 1000, 700),
  ('33333333-3', '110', 3, 2026, 500, 425), ('33333333-3', '110', 3, 2026, 500, 425),
  ('77777777-7', '310', 1, 2026, 200, 185);
INSERT INTO elimina_asistencia_actas (ci_alu, agno, curso, concepto, porcentaje_inasistencias) VALUES
  ('11111111-1', 2026, '3A', 'CERTIFICADO MEDICO', ''),
  ('22222222-2', 2026, '3A', 'Decreto 123 letra C', '78 %'),
  ('33333333-3', 2026, '3A', 'Decreto 99', '70');
INSERT INTO acta_alumexi (run_alu, agno, cod_asi, razon_exim) VALUES ('22222222-2', 2026, 2, 'PROBLEMA DE SALUD');
INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf) VALUES
  ('11111111-1', 2026, '110', 3, 'A', '0001', 1, 6.2), ('11111111-1', 2026, '110', 3, 'A', '0002', 2, 6.3),
  ('11111111-1', 2026, '110', 3, 'A', '0013', 13, 6.0),
  ('22222222-2', 2026, '110', 3, 'A', '0001', 1, 5.0), ('22222222-2', 2026, '110', 3, 'A', '0002', 2, 3.0),
  ('22222222-2', 2026, '110', 3, 'A', '0013', 13, 5.9),
  ('33333333-3', 2026, '110', 3, 'A', '0001', 1, 4.0), ('33333333-3', 2026, '110', 3, 'A', '0013', 13, 4.0),
  ('55555555-5', 2026, '110', 3, 'A', '0013', 13, 3.9),
  ('77777777-7', 2026, '310', 1, 'A', '0011', 3, 6.0), ('77777777-7', 2026, '310', 1, 'A', '0011', 7, 5.0),
  ('77777777-7', 2026, '310', 1, 'A', '0011', 8, 5.5), ('77777777-7', 2026, '310', 1, 'A', '0001', 1, 7.0);
)sql";

// The campus loaded into a fresh database, with the two connections of a workstation's build.
class ActasTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test and calls this before its body, so a
    // test may delete or overwrite campus rows without the next one noticing.
    void SetUp() override
    {
        // The script is taken as UTF-8 because it has letters such as the Ñ of MUÑOZ, which would
        // otherwise be loaded wrong. Its statements are sent one at a time, in the order written.
        for (const QString& s : splitStatements(QString::fromUtf8(kCampusActas)))
            db.connection().execute(s);
        // Opened once the campus is loaded, as sessions of their own. Tests rely on R, W and cn()
        // being different objects: one recognises R by its address, and others fail or count
        // statements by connection.
        R = db.openAnother();
        W = db.openAnother();
    }
    // The session for everything around the build: preparing live data, playing another
    // workstation and reading the record back. Work done here is not part of the transaction that
    // a build runs on W.
    platform::Connection& cn() { return db.connection(); }
    // For queries that give a single value; p fills the question marks of the SQL in order.
    QString valor(const QString& sql, const platform::Params& p = {})
    {
        // Everything is compared as text, so a count is expected as "5" and a date as
        // "2026-06-15". A NULL becomes an empty string; a test that must tell NULL from empty
        // calls scalar itself and asks isNull().
        return cn().scalar(sql, p).toString();
    }

    // Declared before R and W so that it is destroyed after them: members go in reverse order, and
    // both connections are let go while the database object still exists.
    TestDatabase db;
    // The reading side: settings, live tables, the book check and the head teacher's name are
    // asked for here.
    std::shared_ptr<platform::Connection> R;
    // The writing side: the build's transaction and the marking of a record go through it, and it
    // is where the tests make statements fail to see that a course rolls back whole.
    std::shared_ptr<platform::Connection> W;
};

}  // namespace kalmeo::test
