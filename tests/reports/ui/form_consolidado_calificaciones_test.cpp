// The consolidated-grades window offscreen: the sector and subject lists as the course is chosen,
// the export's refusals (options missing, a subject without grades: no workbook), and the workbook
// of a subject written and read back.

#include "reports/ui/form_consolidado_calificaciones.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/textos_combo.h"
#include "testkit/xlsx_lectura.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>

namespace kalmeo::reports {
namespace {

// A 1° A and a 1° B of 2026 with the semester's averages of biology; physics has no grades.
class FormConsolidadoTest : public ::testing::Test {
protected:
    // The window takes no arguments, so the user, year and database it works with are put in the
    // globals here, before a test creates it. The previous login state is copied first for the
    // destructor to put back.
    FormConsolidadoTest()
    {
        auto& s = common::loginState();
        anterior_ = s;
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("ADMIN");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        auto& cn = db.connection();
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', 'QRB001', '')");
        // KINDER is here to be left out: the test expects the other two types in the list and not
        // this one.
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES "
                   "('110', 'Educación Básica', '8', 1, 'EB'), ('310', 'Educación Media H/C niños y jóvenes', '4', 2, 'MHC'), "
                   "('010', 'KINDER', '1', 0, 'K')");
        cn.execute("INSERT INTO sectores (cod_sec, nom_sec) VALUES ('0001', 'LENGUAJE Y COMUNICACION'), ('0011', 'CIENCIAS')");
        // BIOLOGIA and FISICA share sector 0011, so CIENCIAS has to appear once among the sectors
        // and then offer two subjects.
        cn.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, Nom_Asi, ord_asi) VALUES "
                   "('310', 1, '0001', 1, 'LENGUAJE', 1), ('310', 1, '0011', 3, 'BIOLOGIA', 2), "
                   "('310', 1, '0011', 7, 'FISICA', 3)");
        // Physics is taught in 1° A but gets no averages below; that is the case behind the
        // export's second refusal.
        cn.execute("INSERT INTO asi_x_cur_prof (rut_prof, cod_ens, num_gra, let_cur, agno, cod_sec, cod_asi) VALUES "
                   "('09876543-2', '310', 1, 'A', 2026, '0001', 1), ('12345678-5', '310', 1, 'A', 2026, '0011', 3), "
                   "('12345678-5', '310', 1, 'A', 2026, '0011', 7), ('09876543-2', '310', 1, 'B', 2026, '0011', 3)");
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '310', 1, 'A'), (2026, '310', 1, 'B')");
        // The averages sit on both sides of the band limits: 5.9 against 6.0 and 3.9 against 4.0.
        // A comparison off by one tenth would move a student to another column of the workbook.
        const std::pair<const char*, const char*> notas[] = {{"10000001-1", "5.9"}, {"10000002-1", "6.0"},
                                                             {"10000003-1", "3.9"}, {"10000004-1", "4.0"},
                                                             {"10000005-1", "1.0"}, {"10000006-1", "0.0"}};
        for (const auto& [run, p1] : notas)
            alumno(run, "A", p1);
        alumno("20000001-1", "B", "6.5");
    }
    ~FormConsolidadoTest() override
    {
        // The global handle is released before the db member is destroyed, since members go after
        // this body has run.
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }
    // Adds the enrolment and the biology average under the same course keys. Just p1 is filled, so
    // the student has a grade in the first semester alone.
    void alumno(const char* run, const char* letra, const char* p1)
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2026, '310', 1, ?, 'SI')",
                   {QString::fromLatin1(run), QString::fromLatin1(letra)});
        cn.execute("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, p1) "
                   "VALUES (?, 2026, '310', 1, ?, '0011', 3, ?)",
                   {QString::fromLatin1(run), QString::fromLatin1(letra), QString::fromLatin1(p1)});
    }
    // Setting the index from code does not emit activated, so the test calls the matching _Click
    // itself after a choice. A failed ASSERT leaves this helper but not the test that called it.
    static void eligeTexto(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;

private:
    common::LoginState anterior_;
};

TEST_F(FormConsolidadoTest, ListsRefusalsAndTheWorkbookOfASubject)
{
    QStandardPaths::setTestModeEnabled(true);
    QStringList abiertos;
    // Takes the place of opening the workbook: it notes the path and reports success. It holds a
    // reference to a local list, so it has to be removed before the test ends.
    common::setAbreDocumento([&abiertos](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    Form_Consolidado_Calificaciones v;
    BloqueSelectores& s = *v.selectores;
    // Basic and secondary only.
    EXPECT_EQ(test::TextosCombo(s.Cmb_Cod_ens), QStringList({"Educación Básica", "Educación Media H/C niños y jóvenes"}));
    // The choices go from year to type to grade to letter, with the handler run after each,
    // because a list is filled from the choices before it.
    s.cb_agno->setCurrentText(QStringLiteral("2026"));
    s.cb_agno_Click();
    eligeTexto(s.Cmb_Cod_ens, QStringLiteral("Educación Media H/C niños y jóvenes"));
    s.Cmb_Cod_ens_Click();
    eligeTexto(s.Cmb_Grado, QStringLiteral("1"));
    s.Cmb_Grado_Click();
    // The grade's sectors, one entry per code; no subject until a sector is chosen.
    EXPECT_EQ(test::TextosCombo(v.Cmb_Sector), QStringList({"LENGUAJE Y COMUNICACION", "CIENCIAS"}));
    EXPECT_EQ(v.Cmb_Asi->count(), 0);
    eligeTexto(s.Cmb_Let_Cur, QStringLiteral("A"));
    s.Cmb_Let_Cur_Click();
    eligeTexto(v.Cmb_Sector, QStringLiteral("CIENCIAS"));
    v.Cmb_Sector_Click();
    EXPECT_EQ(test::TextosCombo(v.Cmb_Asi), QStringList({"BIOLOGIA", "FISICA"}));

    // The period still the prompt, then a subject without grades: a message each, no workbook.
    dialogs.expectMessageExact(QStringLiteral("Faltan opciones por seleccionar"));
    v.Command2->click();
    eligeTexto(s.Cmd_Per, QStringLiteral("PRIMER SEMESTRE"));
    eligeTexto(v.Cmb_Asi, QStringLiteral("FISICA"));
    dialogs.expectMessageExact(QStringLiteral("No hay cursos con notas de esa asignatura en el período elegido."));
    v.Command2->click();
    EXPECT_TRUE(abiertos.isEmpty());

    eligeTexto(v.Cmb_Asi, QStringLiteral("BIOLOGIA"));
    v.Command2->click();
    // From here the lambda is no longer installed, even if an assertion below ends the test early.
    common::setAbreDocumento({});
    ASSERT_EQ(abiertos.size(), 1);
    // The sheet is read into memory before the file is deleted; the checks below work on that
    // copy.
    const auto celdas = test::LeeHojaXlsx(abiertos[0]);
    QFile::remove(abiertos[0]);
    const auto texto = [&](int fila, int columna) {
        const auto it = celdas.find({fila, columna});
        return it == celdas.end() ? QStringLiteral("<none>") : it->second.valor;
    };
    EXPECT_EQ(texto(1, 1), QStringLiteral("ASIGNATURA: BIOLOGIA PERIODO PRIMER SEMESTRE"));
    // 1° A: 6,0 adequate; 5,9 and 4,0 elementary; 3,9 and 1,0 insufficient; 0,0 without a grade.
    EXPECT_EQ(QStringList({texto(6, 2), texto(6, 3), texto(6, 5), texto(6, 7), texto(6, 14)}),
              QStringList({"1° A MHC", "1", "2", "2", "6"}));
    // The single 6,5 of 1° B gives one adequate student out of one. In the row above, column 14 is
    // 6 although 1 + 2 + 2 is 5, because it also counts the student with 0,0.
    EXPECT_EQ(QStringList({texto(7, 2), texto(7, 3), texto(7, 14)}), QStringList({"1° B MHC", "1", "1"}));
    dialogs.verify();
}

}  // namespace
}  // namespace kalmeo::reports
