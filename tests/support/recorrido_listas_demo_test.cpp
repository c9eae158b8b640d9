// The demo campus as the staff meet it: 1º A of basic education listed with its guardians and
// exported, its class book ordered from a course never numbered, and the CRM board's tiles opening
// the follow-up lists. With KALMEO_CAPTURAS set, each window is saved there as it stands.

#include "students/admissions/crm.h"
#include "support/ui/form_consulta_excel.h"
#include "support/ui/form_lista_alerta.h"
#include "support/ui/form_ordena_alumnos.h"
#include "support/listas_curso_ventanas.h"
#include "testkit/xlsx_lectura.h"

#include <QDir>

namespace kalmeo::support {
namespace {

class RecorridoListasDemo : public test::ListasCursoVentanas {
protected:
    // gtest builds a new fixture for each test, so both tests start from freshly loaded demo data,
    // and the reordering done in one is not seen by the other.
    RecorridoListasDemo() { db.loadDemoData(); }
    static void captura(QWidget* w, const char* nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        // Without the variable, or with a null widget, this does nothing, so the tests check the
        // same things whether or not captures are wanted.
        if (carpeta.isEmpty() || !w)
            return;
        QDir().mkpath(carpeta);
        procesa();
        // Grabs the top-level window that holds the widget, not just the widget itself.
        w->window()->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }
};

TEST_F(RecorridoListasDemo, TheDemoCourseIsListedExportedAndItsClassBookOrdered)
{
    common::RelojFijo reloj(QDate(2026, 6, 1));
    auto* lista = qobject_cast<Form_consulta_excel*>(desdeMenu("alumnos", "Form_consulta_excel"));
    ASSERT_NE(lista, nullptr);
    elige(lista, "IC_Ensenanza", uno("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '110'"));
    elige(lista, "IC_Nivel", "1");
    elige(lista, "IC_Letra", "A");
    pulsa(lista, "Command1");
    // Row 0 is the heading, so a grid of 11 rows gives 10 students.
    const int filas = lista->MSFlexGrid1->rows() - 1;
    EXPECT_GE(filas, 10) << "every active student of 1º A with a guardian of the year";
    EXPECT_EQ(lista->MSFlexGrid1->textMatrix(1, 1), "1 A Basico");
    captura(lista, "form_consulta_excel");
    lista->rutaExportacion = QDir(carpeta.path()).filePath("demo.xlsx");
    pulsa(lista, "Command2");
    const auto hoja = test::LeeHojaXlsx(lista->rutaExportacion);
    // The sheet also has a heading row, so with 10 students the last one is in row 11 and row 12
    // must be empty. The pair of checks catches both a lost row and an extra one.
    EXPECT_EQ(hoja.count(std::make_pair(filas + 1, 2)), 1u);
    EXPECT_EQ(hoja.count(std::make_pair(filas + 2, 2)), 0u);

    auto* orden = qobject_cast<Form_ordena_alumnos*>(desdeMenu("ordenar", "Form_ordena_alumnos"));
    ASSERT_NE(orden, nullptr);
    elige(orden, "IC_Ensenanza", uno("SELECT des_ens FROM codigos_ensenanza WHERE cod_ens = '110'"));
    elige(orden, "IC_Nivel", "1");
    elige(orden, "IC_Letra", "A");
    pulsa(orden, "btn_Ver");
    // The heading and two students are the least that lets row 2 move above row 1.
    ASSERT_GE(orden->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(orden->MSFlexGrid1->textMatrix(1, 1), "0") << "the demo's course has never been numbered";
    // Read before the move, because afterwards row 2 holds a different student.
    const QString segundo = orden->MSFlexGrid1->textMatrix(2, 5);
    orden->MSFlexGrid1->setRow(2);
    pulsa(orden, "cmd_subir");
    EXPECT_EQ(orden->MSFlexGrid1->textMatrix(1, 5), segundo);
    EXPECT_EQ(orden->MSFlexGrid1->textMatrix(1, 1), "1");
    // One move numbers the whole course, not just the two rows swapped: the last row must show its
    // own position, "10" in a grid of 11 rows.
    EXPECT_EQ(orden->MSFlexGrid1->textMatrix(orden->MSFlexGrid1->rows() - 1, 1),
              QString::number(orden->MSFlexGrid1->rows() - 1));
    captura(orden, "form_ordena_alumnos");
}

// On the server's day, as the demo's web interests are dated from it.
TEST_F(RecorridoListasDemo, TheBoardsTilesOpenTheirFollowUpLists)
{
    cn().execute("UPDATE usuarios SET CRM = '1' WHERE aut_nombre_usuario = 'ADMIN'");
    for (int tipo : {1, 2, 3, 4, 5, 6, 7, 9, 12}) {
        SCOPED_TRACE(tipo);
        // From the second pass on, the previous list may still be open; it is closed so that the
        // next window is opened for the new tipo.
        if (QWidget* w = ventana("Form_Lista_Alerta")) {
            w->close();
            procesa();
        }
        // The choice of list reaches the window through this shared value, not as an argument to
        // abre, so it must be set before opening.
        students::TipoAlerta() = tipo;
        auto* w = qobject_cast<Form_Lista_Alerta*>(abre("Form_Lista_Alerta"));
        ASSERT_NE(w, nullptr);
        // Column 0 is not counted in the message, so the ninth column is index 9 and needs at
        // least ten columns.
        EXPECT_GE(w->MSHFlexGrid1->cols(), 10) << "every list has its ninth column, a date";
        if (tipo == 5)
            captura(w, "form_lista_alerta");
    }
}

}  // namespace
}  // namespace kalmeo::support
