// The enrolments by date on a fresh campus database: which enrolments are listed and once, the
// payment form, the earliest audit row of the month with its office, English months in date order,
// and the three fee columns of the campus that has them.

#include "students/enrolment/matriculados_por_fecha.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Fills a small campus before each test. GoogleTest builds a new fixture object for each test, so
// the campus code changed in one test can't reach the other.
class MatriculadosPorFechaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001'), ('PrefijoRedOstral', '192.168.10'), "
                   "('PrefijoRedBrisal', '10.20.30.4'), ('PrefijoRedQuenal', '')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev) VALUES ('110', 'Básica', 'BAS')");
        struct Matricula {
            const char* run;
            const char* fecMatR;
            int anno;
            const char* activo;
            const char* confirmado;
            const char* marcas;  // ind_cup, ind_cheq, ind_cont, ind_beca
        };
        // The later enrolment of 33333333-3 stands first on purpose: a query that kept the first
        // row it met would answer 2027 instead of 2026.
        const Matricula matriculas[] = {
            {"11111111-1", "2025-12-20", 2026, "SI", "SI", "1100"},  // Cuponera wins over Cheques
            {"22222222-2", "2026-01-03", 2026, "SI", "SI", "0000"},  // no form, no audit row
            {"33333333-3", "2026-01-10", 2027, "SI", "SI", "0000"},  // twice in the range: the earliest
            {"33333333-3", "2026-01-04", 2026, "SI", "SI", "0001"},
            {"44444444-4", "2026-01-05", 2026, "NO", "SI", "0010"},  // withdrawn
            {"55555555-5", "2026-01-05", 2026, "SI", "NO", "0010"},  // not confirmed
            {"66666666-6", "2026-02-01", 2026, "SI", "SI", "0010"},  // after the range
        };
        for (const Matricula& m : matriculas) {
            const QString run = QString::fromLatin1(m.run);
            const QString f = QString::fromLatin1(m.marcas);
            // IGNORE is needed because 33333333-3 has two enrolments in the table above but must
            // have one applicant row.
            cn.execute("INSERT IGNORE INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                       "VALUES (?, 'LUNA', 'PAZ', 'ANA')",
                       {run});
            // Both enrolment dates take the same value. The marks are cut by position: "1100"
            // binds 1, 1 and 0 as numbers and the last "0" as text.
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                       "fec_mat_r, ind_cup, ind_cheq, ind_cont, ind_beca, fp_incorporacion, fp_matricula) "
                       "VALUES (?, ?, '110', 2, ?, ?, ?, ?, ?, ?, ?, ?, 'Contado', 'Cheque')",
                       {run, m.anno, QString::fromLatin1(m.activo), QString::fromLatin1(m.confirmado),
                        QString::fromLatin1(m.fecMatR), QString::fromLatin1(m.fecMatR), f.mid(0, 1).toInt(),
                        f.mid(1, 1).toInt(), f.mid(2, 1).toInt(), f.mid(3, 1)});
        }
        // For 11111111-1, EVA's row lies in November, outside the month of the enrolment, and
        // LUIS's row is inserted before ANA's of 21 December but is a day later, so ANA is
        // expected. RAUL's action is worded differently and still counts; his address begins with
        // neither of the two filled prefixes, hence his empty office.
        cn.execute("INSERT INTO hist_vitacora_alumno (nombre_usuario, IP, PC, Fecha, Hora, ci_alu, accion_realizada) VALUES "
                   "('EVA', '10.20.30.45', 'PC-9', '2025-11-30', '09:00', '11111111-1', 'Alumno matriculado'), "
                   "('LUIS', '10.20.30.45', 'PC-2', '2025-12-22', '08:00', '11111111-1', 'Alumno matriculado'), "
                   "('ANA', '192.168.10.57', 'PC-1', '2025-12-21', '17:00', '11111111-1', 'Alumno matriculado'), "
                   "('ANA', '192.168.10.57', 'PC-1', '2025-12-20', '17:00', '11111111-1', 'Ficha modificada'), "
                   "('RAUL', '172.16.0.9', 'PC-3', '2026-01-04', '10:00', '33333333-3', 'matriculado en 2026')");
    }

    test::TestDatabase db;
};

TEST_F(MatriculadosPorFechaTest, UnaFilaPorAlumnoEnOrdenDeFechaConSuPrimerRegistroDelMes)
{
    auto puesto = db.openAnother();
    const platform::RecordSet rs = MatriculadosPorFecha({2025, 12, 1}, {2026, 1, 31}, *puesto);
    QStringList columnas;
    for (int c = 0; c < rs.columnCount(); ++c)
        columnas << rs.columnName(c);
    EXPECT_EQ(columnas.join('|'), "ci_alu|alumno|grado|nivel|Año|nombre_usuario|fecha_matricula|Forma_Pago|ubicacion|pc|"
                                  "accion_realizada");
    QStringList filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        QStringList f;
        // Null is spelled out so that it can't pass for empty text. Student 22222222-2 shows both:
        // without an audit row the user and the PC are Null, while payment form and office are
        // empty text.
        for (int c : {0, 4, 5, 6, 7, 8, 9})
            f << (rs.at(i, c).isNull() ? QStringLiteral("Null") : rs.at(i, c).toString());
        filas << f.join('|');
    }
    EXPECT_EQ(filas, (QStringList{"11111111-1|2026|ANA|2025-December-20|F.P. Cuponera|Ostral|PC-1",
                                  "22222222-2|2026|Null|2026-January-03|||Null",
                                  "33333333-3|2026|RAUL|2026-January-04|Beca||PC-3"}));
    EXPECT_EQ(rs.at(0, 1).toString(), "LUNA PAZ ANA");
    EXPECT_EQ(rs.at(0, 3).toString(), "BAS");

    // One day alone.
    EXPECT_EQ(MatriculadosPorFecha({2026, 1, 3}, {2026, 1, 3}, *puesto).recordCount(), 1);
}

TEST_F(MatriculadosPorFechaTest, LaSedeConTresCuotasMuestraSusTresFormasDePago)
{
    db.connection().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    auto puesto = db.openAnother();
    const platform::RecordSet rs = MatriculadosPorFecha({2025, 12, 1}, {2026, 1, 31}, *puesto);
    // The eleven columns of the other campus, less Forma_Pago and plus three fee columns, make 13.
    // The assertion ends the test on a mismatch, because the reads below need columns 7 to 9.
    ASSERT_EQ(rs.columnCount(), 13);
    EXPECT_EQ(rs.columnName(7), "Cuota_Incorporación");
    EXPECT_EQ(rs.columnName(8), "Cuota_Matricula");
    EXPECT_EQ(rs.columnName(9), "Cuota_Mensualidad");
    // Row 0 is 11111111-1, whose marks gave "F.P. Cuponera" in the other test; here the text comes
    // from the fp_ columns of the enrolment instead.
    EXPECT_EQ(rs.at(0, 7).toString(), "Contado");
    EXPECT_EQ(rs.at(0, 8).toString(), "Cheque");
    EXPECT_FALSE(rs.at(0, 9).isNull()) << "an empty form is empty text, never Null";
}

}  // namespace
}  // namespace kalmeo::students
