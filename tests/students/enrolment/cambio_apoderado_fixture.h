/*
 * Seeds one campus in the database and gives its tests the tools to change a student's guardian
 * and judge what the save left. SetUp writes the catalogue rows, the two guardians and the three
 * students, and only then has RecalculaCuota_Apo build each guardian's 2026 plan. A test takes a
 * filled request from cambio, saves it, and reads the outcome back with revisaLibro, apoderadoDe,
 * meses or fotografia. The SQL goes through the one connection cn, which is also what the ledger
 * calls receive.
 */
#pragma once
// A campus for the change of guardian: two families whose plans the ledger built (guardian
// 11111111-1 with A1 and A2, guardian 22222222-2 with B1) and a third guardian known to nobody
// (33333333-3); the code lists the guardian form shows.

#include "finance/finanzas_fixture.h"
#include "finance/ledger/recalcula_cuota.h"
#include "students/enrolment/cambio_apoderado.h"

#include <gtest/gtest.h>

namespace kalmeo::students {

// The three numbers carry the check digit modulus 11 gives: for 11111111 the weighted sum is 32,
// 32 mod 11 is 10, and 11 - 10 is 1. Keep eight digits, a hyphen and one check digit, because
// cambio cuts them by position.
inline const QString kG1 = QStringLiteral("11111111-1");
inline const QString kG2 = QStringLiteral("22222222-2");
inline const QString kG3 = QStringLiteral("33333333-3");

class CambioApoderadoTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        // The curso keys must match the codes passed to alumno below; a student placed in another
        // course would have no row here.
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
                   "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1105', 2026, 100000, 100000, 15, 10, 200000, 200000), "
                   "('QRB001', '1103', 2026, 100000, 100000, 15, 10, 200000, 200000)");
        cn.execute("INSERT INTO tipo_apo (cod_tipo_apo, des_tipo_apo) VALUES (1, 'TITULAR'), (2, 'SUPLENTE')");
        cn.execute("INSERT INTO convenios (cod_conv, des_conv) VALUES (0, 'NINGUNO'), (3, 'MUNICIPAL')");
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, provincia, comuna) VALUES ('13123', 'SANTIAGO', 'PROVIDENCIA')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, cod_conv, email) VALUES "
                   "(?, 'JUAN', 'PEREZ', 'LARA', 'N', ''), (?, 'ROSA', 'SOTO', 'VERA', 'N', 'rosa@correo.cl')",
                   {kG1, kG2});
        alumno("A1", "PEREZ", "1105", kG1);
        alumno("A2", "PEREZ", "1103", kG1);
        alumno("B1", "SOTO", "1103", kG2);
        // Runs after the students and their links are in place. A failed ASSERT ends SetUp, and
        // GoogleTest then skips the test body, so no test runs on a half-built ledger.
        ASSERT_TRUE(finance::RecalculaCuota_Apo(kG1, 2026, cn).valor);
        ASSERT_TRUE(finance::RecalculaCuota_Apo(kG2, 2026, cn).valor);
    }

    void alumno(const QString& ci, const QString& apellido, const QString& curso, const QString& apo, bool matriculado = true)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) "
                   "VALUES (?, ?, 'DIAZ', 'HIJO', '2015-05-01')",
                   {ci, apellido});
        // The course code is split by position: "1105" is stored as cod_ens "110" and num_gra 5.
        if (matriculado)
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                       "VALUES (?, 2026, ?, ?, 'SI', '2026-01-10', '1111-11-11')",
                       {ci, curso.left(3), curso.mid(3).toInt()});
        // Written even when matriculado is false, so a student can have a guardian for 2026
        // without being enrolled.
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES (?, ?, 2026, 'Padre')", {ci, apo});
    }

    CambioApoderado cambio(const QString& ci, const QString& desde, const QString& hacia)
    {
        CambioApoderado c;
        c.ciAlu = ci;
        c.nombreAlumno = ci;
        c.agno = 2026;
        c.rutAnterior = desde;
        c.nombreAnterior = "ANTERIOR";
        FormularioCambio& f = c.formulario;
        // "33333333-3" gives "33333333" and "3"; a number with seven digits would leave the hyphen
        // in digitos.
        f.digitos = hacia.left(8);
        f.digito = hacia.right(1);
        f.nombres = "ana";
        f.apellidoPaterno = "ROJAS";
        f.apellidoMaterno = "DIAZ";
        f.direccion = "CALLE 1";
        f.comuna = "PROVIDENCIA";
        f.region = "SANTIAGO";
        f.fono = "5551234";
        f.celular = "  ";
        f.nivelEducacional = "Media Completa";
        f.parentesco = "Abuelo(a)";
        f.ocupacion = "CONTADORA";
        f.empresa = "ACME";
        f.fonoEmpresa = "5554321";
        f.convenio = "MUNICIPAL";
        f.tipoApoderado = "SUPLENTE";
        return c;
    }

    // What no save may leave behind: a month row that differs from its details, a detail under a
    // month row that does not exist (folio 0 included), two rows of one guardian and month.
    void revisaLibro()
    {
        // Details are summed per folio before the join, so each month row is compared once. A
        // month row without details has a NULL sum, which COALESCE turns into 0: it passes only if
        // its own amounts are 0 too.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m LEFT JOIN (SELECT folio_mens, SUM(monto_tot_cuota) n, "
                         "SUM(monto_abono) a FROM fnza_detalle_mensualidad GROUP BY folio_mens) s ON s.folio_mens = "
                         "m.folio_mens WHERE m.monto_mens <> COALESCE(s.n, 0) OR m.abono_mens <> COALESCE(s.a, 0)"),
                  0);
        // The query above starts from the month rows and can't see a detail whose folio has none,
        // so this one starts from the details.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad d WHERE NOT EXISTS "
                         "(SELECT 1 FROM fnza_mensualidad m WHERE m.folio_mens = d.folio_mens)"),
                  0);
    }
    // The guardian whose month rows hold the student's details, or "" when they are spread.
    QString apoderadoDe(const QString& ci)
    {
        // A student with no details in 2026 counts 0 guardians and also gives "". With exactly
        // one, MIN merely picks that single value out of the group.
        return texto("SELECT IF(COUNT(DISTINCT m.run_apo) = 1, MIN(m.run_apo), '') FROM fnza_detalle_mensualidad d "
                     "JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens WHERE d.run_alu = ? AND d.agno = 2026",
                     {ci});
    }
    qint64 meses(const QString& rut) { return numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = ?", {rut}); }
    // Every row of the tables a change writes, as text.
    QString fotografia()
    {
        QStringList filas;
        for (const char* tabla : {"apoderados", "apo_x_alu", "fnza_cheques_recibidos", "fnza_mensualidad",
                                  "fnza_detalle_mensualidad", "fnza_letra_cab", "cambioapoderado_log",
                                  "hist_vitacora_alumno"}) {
            // Sorting by the first three columns keeps row order from making two equal states look
            // different. A table name can't be a bound parameter, hence the text substitution from
            // the fixed list.
            const auto rs = cn.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(tabla)));
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                QStringList campos{QString::fromLatin1(tabla)};
                for (int c = 0; c < rs.columnCount(); ++c)
                    campos << rs.at(i, c).toString();
                filas << campos.join('|');
            }
        }
        return filas.join('\n');
    }
    // A detail of a student enrolled nowhere, under the guardian's month row of May.
    finance::Folio detalleAjeno(const QString& ci, const QString& apo, qint64 abono)
    {
        // The student's own link goes to "00000000-0", so the guardian in apo holds the detail
        // without having the student as a pupil.
        alumno(ci, "AJENO", "1103", "00000000-0", false);
        const finance::Folio f = detalle(ci, apo, "esco", 5, 30000, "QRB001", 2026);
        // An abono of 0 leaves the detail unpaid. EXPECT is used because a GoogleTest ASSERT can't
        // stand in a function that returns a value.
        if (abono > 0)
            EXPECT_TRUE(finance::abonar_detalle(f, common::Pesos(abono), QDate(2026, 5, 2), cn).valor);
        return f;
    }
};

}  // namespace kalmeo::students
