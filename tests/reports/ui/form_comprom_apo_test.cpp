// The guardian's commitment window offscreen, on two databases of the private server (the working
// year's and the year before's): each pick shows only its own student's figures.

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "reports/ui/form_comprom_apo.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::reports {
namespace {

// Holds three students who differ in their 2025 data: PEREZ has a place, grades and attendance,
// PAZ has a place alone, and PINTO has nothing. The tests depend on these gaps, so filling one in
// removes a case.
class VentanaCompromisoApo : public ::testing::Test {
protected:
    VentanaCompromisoApo()
    {
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES ('110', 'Básica', '8', 1, 'EB')",
                 "INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('1', 'PEREZ', 'SOTO', 'JUAN'), "
                 "('2', 'PINTO', 'DIAZ', 'ANA'), ('3', 'PAZ', 'LILLO', 'LUIS')",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES "
                 "('1', 2026, '110', 4, 'B', '2026-03-01', '1111-11-11', 'SI'), ('2', 2026, '110', 4, 'B', '2026-03-01', '1111-11-11', 'SI'), "
                 "('3', 2026, '110', 4, 'B', '2026-03-01', '1111-11-11', 'SI')",
             })
            actual.connection().execute(QString::fromUtf8(sql));
        // The previous year's database gets no rows in postulantes; the names come from the
        // working year's. Enrolments here are in grade 3, against grade 4 in 2026, so a mix-up of
        // the years would show.
        for (const char* sql : {
                 "INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES ('110', 'Básica', '8', 1, 'EB')",
                 "INSERT INTO sectores (cod_sec, nom_sec) VALUES ('01', 'LENGUAJE'), ('13', 'RELIGION')",
                 "INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                 "('110', 3, '01', 1, 'Lenguaje', 1), ('110', 3, '13', 13, 'Religión', 2)",
                 "INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) VALUES "
                 "('1', 2025, '110', 3, 'B', '2025-03-01', '1111-11-11', 'SI'), ('3', 2025, '110', 3, 'B', '2025-03-01', '1111-11-11', 'SI')",
                 "INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1, pg) VALUES "
                 "('1', 2025, '110', 3, 'B', '01', 1, 5.8, 5.8), ('1', 2025, '110', 3, 'B', '13', 13, 6.5, 6.5)",
                 "INSERT INTO asistencia (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, agno, ASI_R, ASI_T) VALUES "
                 "('1', 'SI', '110', 3, 'B', 2025, 100, 91)",
             })
            anterior.connection().execute(QString::fromUtf8(sql));
        guardado = common::loginState();
        common::loginState().AnnoActual = QStringLiteral("2026");
        common::loginState().RutaApp = carpeta.path() + QLatin1Char('/');
        common::ConexionBD = actual.shared();
        common::ConexionAnnoAnterior = anterior.shared();
    }
    // Releases the global connections before the member databases are destroyed, then restores the
    // login state saved in the constructor.
    ~VentanaCompromisoApo() override
    {
        common::ConexionBD.reset();
        common::ConexionAnnoAnterior.reset();
        common::loginState() = guardado;
    }

    // Picks a student as a user would: reset the window, type the surname, double-click the single
    // match. It returns void because ASSERT_EQ needs that, and a failed ASSERT_EQ leaves this
    // helper but not the calling test. The surname has to match exactly one student; a bare "P"
    // would fit all three.
    void elige(Form_Comprom_Apo& w, const QString& apellido)
    {
        w.btn_otro_alu_Click();
        w.txt_nom_alu->setText(apellido);
        ASSERT_EQ(w.lst_nom_alu->count(), 1) << apellido.toStdString();
        w.lst_nom_alu->setCurrentRow(0);
        w.lst_nom_alu_DblClick();
    }

    test::TestDatabase actual;
    test::TestDatabase anterior;
    QTemporaryDir carpeta;
    common::LoginState guardado;
};

TEST_F(VentanaCompromisoApo, EachPickShowsOnlyItsOwnStudent)
{
    test::ScriptedDialogs cajas;
    Form_Comprom_Apo w;
    EXPECT_EQ(w.Lblasistencia->text(), QStringLiteral("__"));
    EXPECT_FALSE(w.BtnGenRep->isEnabled());

    elige(w, QStringLiteral("PEREZ"));
    EXPECT_EQ(w.txt_nom_alu->text(), QStringLiteral("PEREZ  SOTO  JUAN"));
    // Grade 4, letter B and the cod_des of the type, all from the 2026 enrolment, while the
    // figures below come from 2025.
    EXPECT_EQ(w.txt_cur_alu->text(), QStringLiteral("4B - EB"));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 1), QStringLiteral("Lenguaje"));
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 2), QStringLiteral("5,8"));
    // Religion stays out of the average: with its 6.5 the mean would be 6.15. It appears in its
    // own label as MB.
    EXPECT_EQ(w.LblPG->text(), QStringLiteral("5,8"));
    EXPECT_EQ(w.LblReligion->text(), QStringLiteral("MB"));
    EXPECT_EQ(w.Lblasistencia->text(), QStringLiteral("91"));
    EXPECT_TRUE(w.BtnGenRep->isEnabled());

    // Without a place in the previous year, then with a place and no grades: nothing of Juan stays.
    struct Caso {
        const char* apellido;
        bool mensaje;
    } casos[] = {{"PINTO", true}, {"PAZ", false}};
    for (const Caso& c : casos) {
        // Juan is picked again before each case, so the window is full when the next student is
        // chosen. Otherwise PAZ would follow the blank window left by PINTO and prove nothing.
        elige(w, QStringLiteral("PEREZ"));
        // The message has to be announced before the pick that raises it. Its year is AnnoActual
        // less one: 2026 gives 2025.
        if (c.mensaje)
            cajas.expectMessageExact("Alumno no existe en año anterior : 2025");
        elige(w, QLatin1String(c.apellido));
        // Checked inside the loop, so an expected message is settled before the next case starts.
        cajas.verify();
        EXPECT_TRUE(w.MSFlexGrid1->textMatrix(1, 1).isEmpty()) << c.apellido;
        // With no place in 2025 the label stays empty; with a place and no grades it shows a zero,
        // written without a leading digit.
        EXPECT_EQ(w.LblPG->text(), c.mensaje ? QString() : QStringLiteral(",0")) << c.apellido;
        EXPECT_TRUE(w.LblReligion->text().isEmpty()) << c.apellido;
        EXPECT_TRUE(w.LblPGrel->text().isEmpty()) << c.apellido;
        EXPECT_EQ(w.Lblasistencia->text(), QStringLiteral("__")) << c.apellido;
    }
}

}  // namespace
}  // namespace kalmeo::reports
