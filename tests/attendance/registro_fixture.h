/*
 * Gives each test its own database and points the process-wide login state and shared connection
 * at it, so the code under test runs as if a user had signed in to 2026. A test then adds
 * calendars with `calendario` and students with `alumno`, and loads a course month such as
 * `marzo3A`. The globals outlive a single test, which is why construction replaces the login state
 * whole and destruction lets go of the connection.
 */
#pragma once
// A campus in 2026 for the attendance register: a user with a RUT, the teaching types, a few
// courses, and helpers that put calendars and students in place.

#include "attendance/calendario_cursos.h"
#include "attendance/registro_mes.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::test {

class RegistroTest : public ::testing::Test {
protected:
    RegistroTest()
    {
        auto& s = common::loginState();
        // Start from an empty state, so that no field set by an earlier test in the same process
        // carries over.
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("ana");
        s.NombreUsuario = QStringLiteral("Ana Rojas");
        s.CargoUsuario = QStringLiteral("#ADM#");
        common::ConexionBD = db.shared();
        c.execute("INSERT INTO usuarios (aut_nombre_usuario, rut_usu, nombre_completo_usu) "
                  "VALUES ('ana', '11111111-1', 'Ana Rojas')");
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                  "('996', 'PRE-KINDER', '1', 1), ('110', 'ENSEÑANZA BÁSICA', '8', 3), "
                  "('310', 'ENSEÑANZA MEDIA', '4', 4), ('111', 'PLAY GROUP', '1', 5)");
        // The 2025 course has a letter, C, that no 2026 course uses, so a query that forgets the
        // year shows it.
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES "
                  "(2026, '110', 3, 'A', '2'), (2026, '110', 3, 'B', '3'), (2026, '110', 4, 'A', '2'), "
                  "(2026, '111', 1, 'A', '2'), (2025, '110', 3, 'C', '2')");
    }
    ~RegistroTest() override
    {
        // Runs before the members are destroyed, so the global no longer holds the connection when
        // `db` goes.
        common::ConexionBD.reset();
    }

    // Monday to Friday of the month, with the given days turned into `codigo`.
    static QString dias(int mes, int anno, std::initializer_list<std::pair<int, char>> cambios = {})
    {
        // One character per day of the month, with no spacer: April gives 30. Day n sits at index
        // n - 1, so {19, '0'} rewrites index 18.
        QString d = attendance::CadenaDias(attendance::MarcasPorDefecto(mes, anno));
        for (const auto& [dia, codigo] : cambios)
            d[dia - 1] = QLatin1Char(codigo);
        return d;
    }

    void calendario(const QString& codEns, int numGra, const QString& letCur, const QString& mes, const QString& dias,
                    int agno = 2026)
    {
        c.execute("INSERT INTO CAL_X_CUR (COD_ENS, NUM_GRA, LET_CUR, MES, agno, DIAS) VALUES (?, ?, ?, ?, ?, ?)",
                  {codEns, numGra, letCur, mes, agno, dias});
    }

    // Tests fill this by position, so the order of the fields matters. The date 1111-11-11 means
    // "none": a student left with it is described as "Sin Retiro" and "Sin Cambio".
    struct Alumno {
        QString run;
        QString apePat;
        int numMat = 1;
        QString fecMat = QStringLiteral("2026-02-20");
        QString fecIngCurso = QStringLiteral("2026-02-20");
        QString fecCam = QStringLiteral("1111-11-11");
        QString fecRetiro = QStringLiteral("1111-11-11");
        QString activoCurso = QStringLiteral("SI");
        QString activoMat = QStringLiteral("SI");
        QString letCur = QStringLiteral("A");
        int numGra = 3;
        int agno = 2026;
    };

    // The student's applicant, enrolment and course rows (the applicant and the enrolment once).
    void alumno(const Alumno& a)
    {
        c.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, sex_alu) "
                  "VALUES (?, ?, 'SOTO', 'ANA MARÍA', 'F')",
                  {a.run, a.apePat});
        // The check is per year, so a student added again for 2025 gets a second enrolment but
        // keeps the one applicant row.
        if (c.scalar("SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = ?", {a.run, a.agno}).toInt() == 0)
            c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, fec_mat, "
                      "fec_retiro) VALUES (?, ?, ?, '110', ?, ?, ?, ?)",
                      {a.run, a.agno, a.numMat, a.numGra, a.activoMat, a.fecMat, a.fecRetiro});
        // Not guarded: every call adds a course row.
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, fec_ing_curso, "
                  "activo_alu) VALUES (?, ?, '110', ?, ?, ?, ?, ?, ?)",
                  {a.run, a.agno, a.numGra, a.letCur, a.fecMat, a.fecCam, a.fecIngCurso, a.activoCurso});
    }

    attendance::CursoMes marzo3A(int agno = 2026) const
    {
        // The month goes by its full name here, while the calendar and register rows store "MAR".
        return {QStringLiteral("110"), QStringLiteral("3"), QStringLiteral("A"), QStringLiteral("Marzo"), agno};
    }

    // Must stay ahead of `c`, which is bound to its connection; members are initialised in the
    // order declared.
    TestDatabase db;
    platform::Connection& c = db.connection();
};

}  // namespace kalmeo::test
