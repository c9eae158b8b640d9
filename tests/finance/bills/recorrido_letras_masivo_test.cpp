// "Masivo de Letras, Contratos y Cartas de Información Matriculas" walked on the demo campus from its
// menu entry, as the finance administrator walks it for 2027: the new families' bills generated,
// printed to the file port and stored; the returning students' search with its colours, their bills
// generated, printed and stored, each print told with its folios and where LPT1 led; and the marked
// guardians' contracts prepared. With KALMEO_CAPTURAS naming a folder, the screen is also kept there
// as a picture at each step.

#include "finance/bills/recorrido_letras.h"
#include "finance/bills/ui/form_letras_datos.h"
#include "finance/bills/ui/form_letras_principal.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kalmeo::finance {
namespace {

using platform::Answer;

const QColor kRojo(255, 128, 128);
const QColor kVerde(192, 255, 192);
const QColor kAmarillo(255, 255, 192);

class RecorridoLetrasMasivo : public test::RecorridoLetras {
protected:
    // The bills the list holds: guardian, student, folio, amount and due date.
    static QStringList letras(const Form_Letras_Datos& l)
    {
        QStringList t;
        for (const FilaLetra& f : l.letrasNuevas())
            t << QStringLiteral("%1 %2 %3 %4 %5").arg(f.rutApoderado, f.rutAlumno).arg(f.folio).arg(f.valor).arg(
                     f.vencimiento.toString(QStringLiteral("dd/MM")));
        return t;
    }
    // Nothing the user reads is squashed or cut: each visible control of the window has at least the
    // room its contents ask for, and lies inside its parent.
    static void nadaCortado(QWidget* w)
    {
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QRadioButton*>(c) ||
                qobject_cast<QComboBox*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QDateEdit*>(c)) {
                const QSize s = c->minimumSizeHint();
                EXPECT_GE(c->height(), std::min(s.height(), 18)) << c->objectName().toStdString();
                if (qobject_cast<QLabel*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QRadioButton*>(c))
                    EXPECT_GE(c->width(), c->sizeHint().width() - 2) << c->objectName().toStdString();
            }
            const QWidget* p = c->parentWidget();
            if (p && p != w && p->isVisibleTo(w))
                EXPECT_TRUE(p->rect().contains(c->geometry())) << c->objectName().toStdString() << " out of "
                                                               << p->objectName().toStdString();
        }
    }

};

TEST_F(RecorridoLetrasMasivo, TheAdministratorGeneratesPrintsAndStoresThe2027BillsAndPreparesTheContracts)
{
    auto* w = qobject_cast<Form_Letras_Principal*>(desdeMenu("proc103", "Form_Letras_Principal"));
    ASSERT_NE(w, nullptr);
    pantalla(QStringLiteral("letras_masivo"));
    nadaCortado(w);

    // The demo's campus, whose fee base the valuation reads.
    elige(w, "Cmb_Colegio_Letras", uno("SELECT nombre FROM hist_cod_colegio WHERE colegio = 'QRB001'"));
    EXPECT_EQ(w->ColegioLetras(), "QRB001");

    // New students of 2027, applied on any day, accepted or enrolled.
    w->Opt_Menu_Letras_0->click();
    procesa();
    elige(w, "cmb_anho_letras_0", QStringLiteral("2027"));
    w->Opt_Tipo_Fecha_0->click();
    for (const char* lista : {"Cmb_FechaBus_Nuevos", "Cmb_CodEns_Letras_0", "Cmb_NumGra_LEtras_0"})
        elige(w, lista, QStringLiteral("<Todos>"));
    elige(w, "Cmb_IndTipoAluNew_Mas", QStringLiteral("Ambos"));
    pulsa(w, "Btn_Buscar_Datos_0");
    dialogs->verify();
    EXPECT_EQ(w->Lbl_Reg_Encontrados->text(), "2");
    pantalla(QStringLiteral("letras_masivo_nuevos"));
    nadaCortado(w);

    teclea(w, "Txt_Folio_Inicial", QStringLiteral("4510"));
    w->Dtp_Fecha_Emision->setDate(QDate(2026, 12, 21));
    dialogs->expectMessageExact("Folio 4510 es Correcto", Answer::Yes);
    dialogs->expectMessageExact("Fecha de emisión es correcta : 21/12/2026", Answer::Yes);
    pulsa(w, "Btn_Procesar");
    dialogs->verify();
    auto* lista = qobject_cast<Form_Letras_Datos*>(ventana("Form_Letras_Datos"));
    ASSERT_NE(lista, nullptr);
    procesa();
    // The Castro family's monthly 527,400: Bastián's 199,700 whole, Emilia's 192,500 and pre-kinder
    // Agustina's 171,600 (under the campus code with "NQX") less a tenth each as second children.
    // The Tapia family's 264,450: Lucas, the eldest, on half of 199,700; Martina's 192,500 less her
    // tenth and a twentieth of the rest for the agreement. June covers March to June, the others three
    // months each.
    EXPECT_EQ(letras(*lista), (QStringList{"14750301-6 28750301-6 4510 2109600 10/06",
                                           "14750301-6 28750301-6 4511 1582200 10/09",
                                           "14750301-6 28750301-6 4512 1582200 10/12",
                                           "14750302-4 28750312-1 4513 1057800 10/06",
                                           "14750302-4 28750312-1 4514 793350 10/09",
                                           "14750302-4 28750312-1 4515 793350 10/12"}));
    pantalla(QStringLiteral("letras_masivo_nuevos_lista"));
    nadaCortado(lista);
    EXPECT_EQ(test::CeldasCortadas(lista->Grd_Datos_Letras), QStringList{}) << "names and addresses on one line";
    // Inside the main window the list opens at its own width, not squeezed to its grids' hint.
    EXPECT_GE(lista->width(), platform::FlexGrid::twipsToPixels(14415, lista->logicalDpiX()) * 9 / 10);

    dialogs->expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("Se imprimieron 6 letras en LPT1 (archivo %1): 6 nuevas, guardadas "
                                               "(folios 4510 a 4515).")
                                    .arg(puerto()));
    pulsa(lista, "Btn_Imprimir");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra, ' ', run_apo, ' ', monto_letra) ORDER BY folio_fisico) "
                  "FROM fnza_letra_cab WHERE folio_fisico >= 4510"),
              "4510V 14750301-6 2109600,4511V 14750301-6 1582200,4512V 14750301-6 1582200,"
              "4513V 14750302-4 1057800,4514V 14750302-4 793350,4515V 14750302-4 793350");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(accion_detalle ORDER BY 1) FROM fnza_historico_log WHERE run_apo LIKE '1475%'"),
              "Se ha generado la letra con folio 4510,Se ha generado la letra con folio 4511,"
              "Se ha generado la letra con folio 4512,Se ha generado la letra con folio 4513,"
              "Se ha generado la letra con folio 4514,Se ha generado la letra con folio 4515");
    const QByteArray papel = impreso();
    EXPECT_EQ(papel.count('\x0c'), 6) << "six forms";
    EXPECT_EQ(papel.count("01 / 03"), 2 * 2) << "each family's first form";
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT colegio) FROM fnza_letra_cab WHERE folio_fisico >= 4510"), "QRB001");
    for (const char* nombre : {"VALENTINA ANDREA CASTRO MENA", "JORGE LUIS TAPIA ROJO"})
        EXPECT_TRUE(papel.contains(QByteArray(nombre))) << nombre;
    // Each form carries its bill's key: the folio, the stored row and the year and campus.
    for (platform::RecordSet rs = cn().query("SELECT folio_fisico, folio_interno FROM fnza_letra_cab WHERE folio_fisico >= 4510");
         !rs.eof(); rs.moveNext())
        EXPECT_TRUE(papel.contains(
            QStringLiteral("%1-%2:2027-QRB001").arg(rs.field(0).toString(), rs.field(1).toString()).toLatin1()))
            << rs.field(0).toString().toStdString();

    // Returning students of 2026 enrolled for 2027.
    w->Opt_Menu_Letras_1->click();
    procesa();
    elige(w, "cmb_anho_letras_1", QStringLiteral("2026"));
    for (const char* lista : {"Cmb_CodEns_Letras_1", "Cmb_NumGra_LEtras_1", "Cmb_LetCur_Ant"})
        elige(w, lista, QStringLiteral("<Todos>"));
    pulsa(w, "Btn_Buscar_Datos_1");
    dialogs->verify();
    pantalla(QStringLiteral("letras_masivo_antiguos"));
    nadaCortado(w);
    EXPECT_EQ(test::ColumnasFuera(w->grd_alumnos), 0) << "both names in sight";
    QStringList filas;
    const platform::FlexGrid& g = *w->grd_alumnos;
    for (int r = 1; r < g.rows(); ++r)
        filas << QStringLiteral("%1 %2 %3 %4").arg(g.textMatrix(r, 1), g.textMatrix(r, 6), g.textMatrix(r, 10),
                                                  g.cellBackColor(r, 0).name());
    // Green the eldest who carries the family's account, red the renounced reservation, yellow the
    // eldest on a full scholarship; the family of the full-scholarship demo is placed in letter A.
    EXPECT_EQ(filas, (QStringList{"28750402-0 0 1103C #000000", "28750401-2 1 3102C " + kVerde.name(),
                                  "28750411-K 0 1108C " + kRojo.name(), "26700021-2 1 1106A " + kVerde.name(),
                                  "26700022-0 0 1106A #000000", "28750421-7 1 1105C " + kAmarillo.name(),
                                  "28750312-1 1 1106C " + kVerde.name()}));
    EXPECT_EQ(w->Lbl_Reg_Encontrados->text(), "4");

    teclea(w, "Txt_Folio_Inicial", QStringLiteral("4520"));
    dialogs->expectMessageExact("Folio 4520 es Correcto", Answer::Yes);
    dialogs->expectMessageExact("Fecha de emisión es correcta : 21/12/2026", Answer::Yes);
    dialogs->expectMessage("Se generaron letras para");
    pulsa(w, "Btn_Procesar");
    dialogs->verify();
    procesa();
    // The full scholarship's plan is of 0; the Tapia family had its bills as new students; the
    // full-scholarship demo's family pays no coupon book in 2027.
    const QString resumen = dialogs->messages().back().text;
    EXPECT_TRUE(resumen.startsWith("Se generaron letras para 1 apoderado(s).")) << resumen.toStdString();
    for (const char* fuera : {"18700021-1", "14750403-9", "14750302-4"})
        EXPECT_TRUE(resumen.contains(QLatin1String(fuera))) << fuera;
    // Fernanda's 210,000 and Benjamín's 192,500 less his sibling exemption.
    EXPECT_EQ(letras(*lista), (QStringList{"14750401-2 28750401-2 4520 1533000 10/06",
                                           "14750401-2 28750401-2 4521 1149750 10/09",
                                           "14750401-2 28750401-2 4522 1149750 10/12"}));
    pantalla(QStringLiteral("letras_masivo_antiguos_lista"));
    dialogs->expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("Se imprimieron 3 letras en LPT1 (archivo %1): 3 nuevas, guardadas "
                                               "(folios 4520 a 4522).")
                                    .arg(puerto()));
    pulsa(lista, "Btn_Imprimir");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra, ' ', run_apo, ' ', monto_letra) ORDER BY folio_fisico) "
                  "FROM fnza_letra_cab WHERE folio_fisico >= 4520"),
              "4520V 14750401-2 1533000,4521V 14750401-2 1149750,4522V 14750401-2 1149750");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = '14750401-2'"), "3");
    // Each print opens the port anew.
    EXPECT_EQ(impreso().count('\x0c'), 3);
    EXPECT_TRUE(impreso().contains("LEIVA ORTEGA PATRICIO"));
    EXPECT_TRUE(impreso().contains(("4520-" + uno("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico = 4520") +
                                    ":2027-QRB001")
                                       .toLatin1()));

    // The marked (green and yellow) guardians' contracts of 2027; the renounced student is left out.
    dialogs->expectMessage("Contratos preparados");
    pulsa(w, "Btn_Contratos");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(CI_APO, ':', COALESCE(CODNUMLET, '')) ORDER BY CI_APO) FROM tmp_contratocab "
                  "WHERE AGNO = '2027'"),
              "14750302-4:1106C,14750401-2:3102C,14750403-9:1105C,18700021-1:1106A");
    EXPECT_EQ(informes.titulos, QStringList{"Contrato de Pago"}) << "the first row's course";
    pantalla(QStringLiteral("letras_masivo_contratos"));
}

}  // namespace
}  // namespace kalmeo::finance
