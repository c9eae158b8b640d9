#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/scholarships/ui/form_msgbox.h"
#include "platform/scratch_db.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// The demo campus's 2027 applications, working year 2026: Catalina's full scholarship (7º D of
// basic) and Martín's half one (2º D of secondary); Sofía's was granted nothing.
TEST(ImpresionesDemo, ElLibroYLasComunicacionesDe2027)
{
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs", "finanzas_becas"});
    const common::LoginState previo = common::loginState();
    QTemporaryDir dir;
    auto& s = common::loginState();
    s.UsuarioActual = "ADMIN";
    s.NombreUsuario = "Administrador";
    s.AnnoActual = "2026";
    s.RutaApp = dir.path() + "/";
    common::ConexionBD = db.shared();
    {
        test::ScriptedDialogs dialogos;
        test::InformeEnPdf pdf(common::CrystalReport(), dir.path(), "becas");
        Form_listafichabecas v;
        v.Cmb_Agno->setCurrentText("2027");
        v.Cmb_Agno_Click();
        const auto respondePrevio = Form_msgbox::setResponde([](Form_msgbox& d) {
            d.Option3->click();
            d.Command1->click();
        });

        dialogos.expectMessageExact("proceso Terminado");
        v.Command3->click();
        dialogos.verify();
        {
            platform::ScratchDb scratch(dir.filePath("KalTemp.mdb"));
            const auto filas = scratch.query("SELECT C1, C2, C3, C4, C5, C6 FROM Detalles ORDER BY rowid").rows;
            ASSERT_EQ(filas.size(), 52u);
            EXPECT_EQ(filas[0], (QVariantList{"ALVARADO PINO CATALINA", "7 D EB", "Socioeconómica", "100%", "0001", " "}));
            EXPECT_EQ(filas[1], (QVariantList{"BRAVO LEIVA MARTÍN", "2 D EM", "Libre Disponibilidad", "50%", "0002", " "}));
        }

        v.dtcomunicado->setDate(QDate::currentDate().addDays(3));
        dialogos.expectMessageExact("proceso Terminado");
        v.Command2->click();
        dialogos.verify();
        Form_msgbox::setResponde(respondePrevio);

        ASSERT_EQ(pdf.archivos.size(), 2);
        const QString libro = test::pdfText(pdf.archivos[0]).simplified();
        EXPECT_TRUE(libro.contains("ALVARADO PINO CATALINA")) << libro.toStdString();
        EXPECT_TRUE(libro.contains("0052"));
        const QString cartas = test::pdfText(pdf.archivos[1]).simplified();
        EXPECT_TRUE(cartas.contains("BRAVO LEIVA MARTÍN, del curso 2 D EM, ha obtenido el beneficio de Media Beca (50%)"))
            << cartas.toStdString();
        EXPECT_TRUE(cartas.contains(TextoPresentacion(v.dtcomunicado->date())));
    }
    EXPECT_EQ(db.connection().scalar("SELECT GROUP_CONCAT(ACCION ORDER BY id) FROM becas_log WHERE AGNO = 2027 AND ACCION LIKE 'IMPRIMIR%'").toString(),
              "IMPRIMIR LIBRO,IMPRIMIR COMUNICADO");
    common::ConexionBD.reset();
    common::loginState() = previo;
}

}  // namespace
