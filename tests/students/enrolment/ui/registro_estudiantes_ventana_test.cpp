// "Registro de estudiantes de Chile" on the demo campus: the shell's command makes the year's folder
// under the folder standing for C: and opens the window there; the run writes the demo's five files
// into the folder open in the tree and says so, and an empty year writes nothing.

#include "platform/paths.h"
#include "shell/ui/comandos_sueltos.h"
#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_rech.h"

#include <QPlainTextEdit>
#include <QProgressBar>

namespace kalmeo::students {
namespace {

class RegistroEstudiantesVentana : public test::AdmisionVentanas {
protected:
    RegistroEstudiantesVentana() { qputenv("KALMEO_UNIDAD_C", unidad.path().toUtf8()); }
    ~RegistroEstudiantesVentana() override { qunsetenv("KALMEO_UNIDAD_C"); }
    QTemporaryDir unidad;
};

TEST_F(RegistroEstudiantesVentana, TheRunWritesTheDemosFilesIntoTheFolderOfTheTree)
{
    const QString carpeta = shell::AbreRegistroEstudiantes(main);
    procesa();
    ASSERT_EQ(carpeta, QDir(unidad.path()).filePath("Rech2026"));
    auto* w = qobject_cast<Form_Rech*>(ventana("Form_Rech"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->carpetaSalida(), carpeta);
    EXPECT_EQ(w->agnoElegido(), QString::number(QDate::currentDate().year()));
    elige(w, "Cmb_anho", "2026");

    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Fin del Proceso"));
        pulsa(w, "Btn_Ace_rech");
    }
    EXPECT_EQ(control<QProgressBar>(w, "Prg_Rech")->value(), 5);
    const QString resumen = control<QPlainTextEdit>(w, "Resumen")->toPlainText();
    EXPECT_TRUE(resumen.startsWith("\n*** Proceso Matricula Inicial 2026 - RECH ***")) << resumen.toStdString();
    EXPECT_TRUE(resumen.endsWith("*** FIN DEL PROCESO ***"));
    const QStringList archivos = QDir(carpeta).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(archivos.size(), 5) << archivos.join(' ').toStdString();
    EXPECT_TRUE(archivos.front().endsWith("_21.txt"));
    for (const QString& a : archivos)
        EXPECT_GT(QFileInfo(QDir(carpeta).filePath(a)).size(), 0) << a.toStdString();

    // An empty year: the message, and the summary of the last run stays.
    control<QComboBox>(w, "Cmb_anho")->setEditable(true);
    control<QComboBox>(w, "Cmb_anho")->setEditText(QString());
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Seleccione año escolar"));
        pulsa(w, "Btn_Ace_rech");
    }
    EXPECT_EQ(control<QPlainTextEdit>(w, "Resumen")->toPlainText(), resumen);
}

}  // namespace
}  // namespace kalmeo::students
