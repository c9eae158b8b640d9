// "Imprimir Letras Individuales" walked on the demo campus from its menu entry at the cashier's
// 1366 by 768 screen: the coupon-book family found by name, its 2026 bills generated, the live June
// bill prepared for a reprint on another form, the new bills and the reprint printed to the file
// port and read back, and, in a second run, a stored bill annulled from the list. With
// KALMEO_CAPTURAS naming a folder, the screen is also kept there as a picture at each step.

#include "finance/bills/recorrido_letras.h"
#include "finance/bills/ui/form_letras_datos.h"
#include "finance/bills/ui/form_letras_principal.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::finance {
namespace {

using platform::Answer;

const QString kFuentealba = QStringLiteral("13750201-1");

class RecorridoLetrasIndividual : public test::RecorridoLetras {
protected:
    // Folio, due date and amount of each bill of a grid, as the grid shows them.
    static QStringList filas(const platform::FlexGrid& g)
    {
        QStringList t;
        for (int r = 1; r < g.rows(); ++r)
            if (!g.textMatrix(r, 1).isEmpty())
                t << QStringLiteral("%1 %2 %3").arg(g.textMatrix(r, 1), g.textMatrix(r, 4), g.textMatrix(r, 8));
        return t;
    }
    // A double click on a data row of a grid, where the user gives it.
    static void dobleClic(platform::FlexGrid* g, int fila)
    {
        const QRect celda = g->visualRect(g->model()->index(fila - g->fixedRows(), 1 - g->fixedCols()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
        procesa();
    }
    QString folioInterno(int folio)
    {
        return uno("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico = ?", {folio});
    }
    // The family chosen by name, 2026, its students listed, the first folio and today's issue date
    // confirmed: the list of its bills.
    Form_Letras_Datos* genera(Form_Letras_Principal* w, const QString& folio)
    {
        teclea(w, "txt_indFolio_inicial", folio);
        const QString hoy = w->Dtp_IndFecha_emision->date().toString(QStringLiteral("dd/MM/yyyy"));
        dialogs->expectMessageExact("Fecha de emisión es correcta : " + hoy, Answer::Yes);
        dialogs->expectMessageExact("Folio es Correcto : " + folio, Answer::Yes);
        pulsa(w, "Btn_IndProcesar");
        dialogs->verify();
        return qobject_cast<Form_Letras_Datos*>(ventana("Form_Letras_Datos"));
    }

};

TEST_F(RecorridoLetrasIndividual, TheCashierPrintsAFamilysBillsReprintsTheLiveOneAndAnnulsAStoredOne)
{
    auto* w = qobject_cast<Form_Letras_Principal*>(desdeMenu("proc102", "Form_Letras_Principal"));
    ASSERT_NE(w, nullptr);
    pantalla(QStringLiteral("letras_individual_abierta"));
    escribe(w->Txt_IndNomApo_Letra, QStringLiteral("FUENTEALBA"));
    QTRY_VERIFY(w->Lst_IndNomApo_Letra->isVisible());
    eligeEnLista(w, "Lst_IndNomApo_Letra", QStringLiteral("FUENTEALBA SEPÚLVEDA RODRIGO ANDRÉS"), true);
    EXPECT_EQ(w->Txt_IndRutApo_Letra->text(), kFuentealba);
    EXPECT_EQ(w->txt_rut_acep->text(), kFuentealba) << "the guardian accepts his bills";
    elige(w, "Cmb_IndAnho_Letras", QStringLiteral("2026"));
    eligeEnLista(w, "Lst_Indtipoalu_letras", QStringLiteral("Matriculados Nuevos"));
    ASSERT_EQ(w->Grd_IndAlu_Letras->textMatrix(1, 0).isEmpty(), false) << "his children listed";
    pantalla(QStringLiteral("letras_individual_elegido"));

    Form_Letras_Datos* lista = genera(w, QStringLiteral("4600"));
    ASSERT_NE(lista, nullptr);
    procesa();
    // The live June bill stored above; September and December new below, on the next folios.
    EXPECT_EQ(filas(*lista->Grd_Datos_Letras_Rep), QStringList{"4501 2026-06-10 1.711.250"});
    const QStringList nuevas = filas(*lista->Grd_Datos_Letras);
    ASSERT_EQ(nuevas.size(), 2);
    EXPECT_TRUE(nuevas[0].startsWith("4600 2026-09-10 ")) << nuevas[0].toStdString();
    EXPECT_TRUE(nuevas[1].startsWith("4601 2026-12-10 ")) << nuevas[1].toStdString();
    // Every cell of both lists whole on one line, the lists' rows in sight.
    for (platform::FlexGrid* g : {lista->Grd_Datos_Letras_Rep, lista->Grd_Datos_Letras}) {
        EXPECT_EQ(test::CeldasCortadas(g), QStringList{}) << g->objectName().toStdString();
        EXPECT_EQ(test::FilasFuera(g), 0) << g->objectName().toStdString();
    }
    pantalla(QStringLiteral("letras_individual_lista"));

    // The June bill's form was spoilt in the printer: it is prepared again on form 4610.
    dobleClic(lista->Grd_Datos_Letras_Rep, 1);
    ASSERT_TRUE(lista->Frame_Tratamiento_Letra->isVisible());
    EXPECT_EQ(lista->lbl_folio_nuevo->text(), "4501");
    teclea(lista, "lbl_folio_nuevo", QStringLiteral("4610"));
    pantalla(QStringLiteral("letras_individual_tratamiento"));
    pulsa(lista, "Btn_Reimprimir");
    dialogs->verify();
    EXPECT_EQ(filas(*lista->Grd_Datos_Letras_Rep), QStringList{});
    ASSERT_EQ(filas(*lista->Grd_Datos_Letras).size(), 3);
    EXPECT_TRUE(filas(*lista->Grd_Datos_Letras)[2].startsWith("4610 2026-06-10 "));

    // "&Imprimir": the two new bills stored, the three forms to the port, and a word of it all.
    dialogs->expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("Se imprimieron 3 letras en LPT1 (archivo %1): 2 nuevas, guardadas "
                                               "(folios 4600 y 4601) y 1 ya guardada antes (folio 4610).")
                                    .arg(puerto()));
    pulsa(lista, "Btn_Imprimir");
    dialogs->verify();
    EXPECT_FALSE(lista->Btn_Imprimir->isEnabled());
    pantalla(QStringLiteral("letras_individual_impresas"));
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_fisico) FROM fnza_letra_cab "
                  "WHERE run_apo = ?",
                  {kFuentealba}),
              "4500A,4600V,4601V,4610V");
    const QByteArray papel = impreso();
    EXPECT_EQ(papel.count('\x0c'), 3) << "three forms";
    EXPECT_TRUE(papel.contains("RODRIGO ANDR\xc9S FUENTEALBA SEP\xdaLVEDA")) << "the acceptor, in the printer's code page";
    for (const int folio : {4600, 4601, 4610})
        EXPECT_TRUE(papel.contains(QStringLiteral("%1-%2:2026-").arg(folio).arg(folioInterno(folio)).toLatin1()))
            << folio;

    // A second run lists the three bills as stored; the December one is annulled from the list.
    lista->close();
    procesa();
    lista = genera(w, QStringLiteral("4620"));
    ASSERT_NE(lista, nullptr);
    procesa();
    const QStringList guardadas = filas(*lista->Grd_Datos_Letras_Rep);
    ASSERT_EQ(guardadas.size(), 3);
    EXPECT_EQ(filas(*lista->Grd_Datos_Letras), QStringList{}) << "nothing new to print";
    int diciembre = 0;
    for (int r = 1; r < lista->Grd_Datos_Letras_Rep->rows(); ++r)
        if (lista->Grd_Datos_Letras_Rep->textMatrix(r, 1) == QLatin1String("4601"))
            diciembre = r;
    ASSERT_GT(diciembre, 0);
    dobleClic(lista->Grd_Datos_Letras_Rep, diciembre);
    dialogs->expectMessageExact("Está seguro de anular Letra Nº 4601", Answer::Yes);
    dialogs->expectMessageExact("La letra Nº 4601 quedó anulada.");
    pulsa(lista, "Btn_Anular_Letra");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT estado_letra FROM fnza_letra_cab WHERE folio_fisico = 4601"), "A");
    EXPECT_EQ(filas(*lista->Grd_Datos_Letras_Rep).size(), 2);
    pantalla(QStringLiteral("letras_individual_anulada"));
}

}  // namespace
}  // namespace kalmeo::finance
