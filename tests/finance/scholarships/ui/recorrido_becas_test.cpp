// The scholarships walked on the demo campus from their menus as the finance office walks a year:
// Tomás's application for 2027 saved in "Ficha de Postulación", the year's applications listed,
// his half scholarship granted, the scores recalculated and the list printed; the holders of 2026
// rebuilt and printed in "Informe Alumnos Becados"; Emilia's scholarship changed to free disposal;
// and the former full-scholarship holders' payments exported to a workbook, at the workstation's 1366
// by 768 screen. With KALMEO_CAPTURAS naming a folder, the screen at each window is also kept there
// as a picture, and each print as its PDF.

#include "finance/scholarships/ficha_beca.h"
#include "finance/scholarships/ui/form_fichabeca.h"
#include "finance/scholarships/ui/form_informebecas.h"
#include "finance/scholarships/ui/form_ingreso_de_becas.h"
#include "finance/scholarships/ui/form_listafichabecas.h"
#include "finance/scholarships/ui/form_pagos_alumnos_con_beca.h"

#include "common/ui/documentos.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/env_scope.h"
#include "testkit/pdf_text.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoBecas : public test::RecorridoDemo {
protected:
    RecorridoBecas()
    {
        common::setAbreDocumento([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        main.showMaximized();  // on the workstation's screen
        procesa();
    }
    ~RecorridoBecas() override { common::setAbreDocumento({}); }
    // The screen as the user sees it with the window in front.
    void foto(QWidget* w, const char* nombre)
    {
        if (w)
            pantalla(QString::fromLatin1(nombre));
    }
    static int filaDe(const platform::FlexGrid& g, int columna, const QString& texto)
    {
        for (int f = 1; f < g.rows(); ++f)
            if (g.textMatrix(f, columna) == texto)
                return f;
        return -1;
    }
    static QStringList textos(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    QTemporaryDir casa;
    test::EnvScope documentos{"HOME", casa.path()};  // the workbook goes to the user's documents folder
    QStringList abiertos;
};

TEST_F(RecorridoBecas, UnAgnoDeBecasDesdeLaFichaHastaLosPagosDeLosExBecados)
{
    const QString tomas = QStringLiteral("27700055-5");

    // "Ficha de Postulación": Tomás, found by name, applies for 2027 (socio-economic).
    auto* ficha = qobject_cast<Form_fichabeca*>(desdeMenu("Fich_post_Bec", "Form_fichabeca"));
    ASSERT_NE(ficha, nullptr);
    foto(ficha, "becas-ficha-abierta");
    elige(ficha, "Cmb_Agno", QStringLiteral("2027"));
    ficha->Text1->setFocus();
    escribe(ficha->Text1, QStringLiteral("DÍAZ ROJAS TOM"));
    QTRY_VERIFY(ficha->List1->isVisible());
    ASSERT_EQ(textos(ficha->List1), QStringList{QStringLiteral("DÍAZ ROJAS TOMÁS")});
    const QPoint tomasEnLista = ficha->List1->visualItemRect(ficha->List1->item(0)).center();
    QTest::mouseClick(ficha->List1->viewport(), Qt::LeftButton, {}, tomasEnLista);
    QTest::mouseDClick(ficha->List1->viewport(), Qt::LeftButton, {}, tomasEnLista);
    procesa();
    EXPECT_EQ(ficha->Text2->text(), tomas);
    EXPECT_EQ(ficha->txt_letra_alu->text(), "D");
    EXPECT_EQ(test::CeldasCortadas(ficha->GrillaDtll), QStringList{}) << "the fee grid's months and states whole";
    elige(ficha, "CmbTipobecas", QStringLiteral("Socioeconómica"));
    elige(ficha, "Combo1", QStringLiteral("Socioeconomica"));
    elige(ficha, "CmbJefehogar", QStringLiteral("Padre"));
    elige(ficha, "CmbSitlaboral", QStringLiteral("Independiente"));
    elige(ficha, "CmbVivienda", QStringLiteral("Arrendada"));
    teclea(ficha, "TxtIntegrantes", "4");
    teclea(ficha, "TxtIngresos", "1.200.000");
    teclea(ficha, "TxtMontovivienda", "250.000");
    teclea(ficha, "Txtgastoenfermedad", "0");
    teclea(ficha, "Txtestudio", "100.000");
    dialogs->expectMessageExact(QString::fromUtf8(kPreguntaGuardar), Answer::Yes);
    dialogs->expectMessageExact(QString::fromUtf8(kFichaGuardada));
    pulsa(ficha, "BtnCalcular");
    dialogs->verify();
    foto(ficha, "becas-ficha-guardada");
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', agno, asignada, becapostula, becapostula2, ingresofamiliar, cantidadfamilia, "
                  "montoarriendodiv, valorestuherma) FROM becas_fichas WHERE ci_alumno = ?",
                  {tomas}),
              QString::fromUtf8("2027|0|Socioeconómica|Socioeconomica|1200000|4|250000|100000"));
    const QString puntajeGuardado = uno("SELECT puntaje FROM becas_fichas WHERE ci_alumno = ?", {tomas});
    EXPECT_EQ(uno("SELECT COUNT(*) FROM becas_log WHERE RUN_ALU = ? AND ACCION = 'CREAR FICHA'", {tomas}), "1");

    // "Listado de Fichas de postulación" opens on the working year; the socio-economic applications
    // of 2027, his half granted.
    auto* lista = qobject_cast<Form_listafichabecas*>(desdeMenu("List_Fich_post_bec", "Form_listafichabecas"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Cmb_Agno->currentText(), "2026");
    EXPECT_EQ(lista->rbtnsociovul->text(), QStringLiteral("Socioeconómica Vulnerable"));
    foto(lista, "becas-lista-abierta");
    elige(lista, "Cmb_Agno", QStringLiteral("2027"));
    const int fila = filaDe(*lista->grd_tabla_pagos, 1, tomas);
    ASSERT_GT(fila, 0) << "his application is listed";
    EXPECT_EQ(lista->grd_tabla_pagos->textMatrix(fila, 0), QStringLiteral("DÍAZ ROJAS TOMÁS"));
    EXPECT_EQ(lista->grd_tabla_pagos->textMatrix(fila, 4), "");
    EXPECT_GT(filaDe(*lista->grd_tabla_pagos, 1, QStringLiteral("27700011-3")), 0);
    foto(lista, "becas-lista-2027");
    lista->grd_tabla_pagos->setRow(fila);
    lista->CmbBeca->setCurrentText(QStringLiteral("50%"));
    dialogs->expectMessage(QStringLiteral("Esta seguro que desea asignar una beca a DÍAZ ROJAS TOMÁS, cubriendo el 50%"),
                           Answer::Yes);
    pulsa(lista, "BtnAsignbeca");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT asignada FROM becas_fichas WHERE ci_alumno = ? AND agno = 2027", {tomas}), "50");
    const int asignada = filaDe(*lista->grd_tabla_pagos, 1, tomas);
    ASSERT_GT(asignada, 0);
    EXPECT_EQ(lista->grd_tabla_pagos->textMatrix(asignada, 4), "50%");
    foto(lista, "becas-lista-asignada");

    // "Recalcular Puntaje": his application, without illness, keeps the score the form gave it. The
    // re-enrolment demo's half scholarship of 2027 has no answers, and is named as left unscored.
    dialogs->expectMessageExact(QStringLiteral(
        "proceso Terminado\n\nNo se pudieron calcular los puntajes de estas fichas, que conservan los que tenían:\n"
        "23456782-9 TOMÁS IGNACIO BRAVO CÁCERES: Gasto Estudios: la familia tiene 0 integrantes (división por cero)"));
    pulsa(lista, "BtnRecalcula");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT puntaje FROM becas_fichas WHERE ci_alumno = ?", {tomas}), puntajeGuardado);

    // "Imprimir" on the screen: the list as the grid shows it.
    lista->OptDesPan->click();
    pulsa(lista, "BtnImprimit");
    dialogs->verify();
    ASSERT_EQ(informes.archivos.size(), 1);
    EXPECT_EQ(informes.titulos.value(0), QStringLiteral("Listado de Preasignacion de Beca 2027"));
    test::GuardaPdfCaptura(informes.archivos[0], "becas-listado");
    const QString listado = test::pdfText(informes.archivos[0]).simplified();
    EXPECT_TRUE(listado.contains(QStringLiteral("DÍAZ ROJAS TOMÁS"))) << listado.toStdString();
    EXPECT_TRUE(listado.contains(QStringLiteral("ALVARADO PINO CATALINA"))) << listado.toStdString();

    // Catalina's application opened from the list: her course, guardian, averages and fees of 2026
    // beside it, every text as it is written.
    const int catalina = filaDe(*lista->grd_tabla_pagos, 1, QStringLiteral("27700011-3"));
    ASSERT_GT(catalina, 0);
    const QRect celda = lista->grd_tabla_pagos->visualRect(lista->grd_tabla_pagos->model()->index(catalina - 1, 0));
    QTest::mouseClick(lista->grd_tabla_pagos->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->grd_tabla_pagos->viewport(), Qt::LeftButton, {}, celda.center());
    procesa();
    EXPECT_EQ(ficha->Text2->text(), QStringLiteral("27700011-3"));
    EXPECT_EQ(ficha->Cmb_Agno->currentText(), "2027");
    EXPECT_EQ(ficha->txt_nivel_alu->text(), "7");
    EXPECT_EQ(ficha->txt_letra_alu->text(), "D");
    EXPECT_FALSE(ficha->txt_mod_alu->text().isEmpty());
    EXPECT_EQ(ficha->txt_apo_alu->text(), QStringLiteral("JUAN PABLO ALVARADO SOTO"));
    EXPECT_EQ(ficha->txt_estado_alu->text(), "ACTIVO");
    EXPECT_EQ(ficha->GrdNotas->textMatrix(1, 0), "6,1");
    EXPECT_EQ(ficha->GrdNotas->textMatrix(1, 2), "6,3");
    EXPECT_EQ(ficha->lbbeca->text(), "Este alumno esta becado con un 100%");
    QStringList conSignos;
    for (QLineEdit* caja : ficha->findChildren<QLineEdit*>())
        if (caja->text().contains(QLatin1Char('?')) || caja->text().contains(QChar::ReplacementCharacter))
            conSignos << caja->objectName() + QLatin1Char('=') + caja->text();
    for (QComboBox* c : ficha->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).contains(QLatin1Char('?')) || c->itemText(i).contains(QChar::ReplacementCharacter))
                conSignos << c->objectName() + QLatin1Char('=') + c->itemText(i);
    for (int f = 0; f < ficha->GrillaDtll->rows(); ++f)
        for (int c = 0; c < ficha->GrillaDtll->cols(); ++c)
            if (ficha->GrillaDtll->textMatrix(f, c).contains(QLatin1Char('?')))
                conSignos << ficha->GrillaDtll->textMatrix(f, c);
    EXPECT_EQ(conSignos, QStringList{}) << "no text lost its accents";
    EXPECT_EQ(test::CeldasCortadas(ficha->GrillaDtll), QStringList{});
    // Amounts with their thousands, as typed; every month's column in sight without scrolling.
    EXPECT_EQ(ficha->TxtMontovivienda->text(), "280.000");
    EXPECT_EQ(ficha->TxtIngresos->text(), "640.000");
    EXPECT_EQ(ficha->GrillaDtll->textMatrix(2, 2), "98.000");
    EXPECT_EQ(test::ColumnasFuera(ficha->GrillaDtll), 0);
    foto(ficha, "becas-ficha-desde-lista");
    lista->close();
    ficha->close();
    procesa();

    // "Informe Alumnos Becados": the holders of 2º E and 4º E of 2026 rebuilt and printed. Its
    // options and courses show whole, and next year's holders can be asked for.
    auto* informe = qobject_cast<Form_InformeBecas*>(desdeMenu("proc_27", "Form_InformeBecas"));
    ASSERT_NE(informe, nullptr);
    EXPECT_EQ(informe->Frame_cursos_becados->title(), QStringLiteral("Listado Reservado de Alumnos Becados"));
    EXPECT_EQ(informe->Cmb_anho_Becados->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_GE(informe->Cmb_anho_Becados->findText(QString::number(QDate::currentDate().year() + 1)), 0);
    for (QRadioButton* o : {informe->Option_vulnerable, informe->Option_todas, informe->Option_Libre,
                            informe->Option_Economica, informe->opt_destino_cartola[0], informe->opt_destino_cartola[1]})
        EXPECT_GE(o->height(), o->sizeHint().height()) << o->objectName().toStdString() << " squeezed";
    elige(informe, "Cmb_anho_Becados", QStringLiteral("2026"));
    elige(informe, "cmb_modalidad_becados", QStringLiteral("ENSEÑANZA MEDIA H-C"));
    for (int i = 0; i < informe->lst_cursos_becados->count(); ++i) {
        const QString curso = informe->lst_cursos_becados->item(i)->text();
        informe->lst_cursos_becados->item(i)->setSelected(curso == "2 E" || curso == "4 E");
    }
    ASSERT_EQ(informe->lst_cursos_becados->selectedItems().size(), 2);
    EXPECT_GE(informe->lst_cursos_becados->viewport()->height(),
              informe->lst_cursos_becados->sizeHintForRow(0) * std::min(8, informe->lst_cursos_becados->count()))
        << "the year's courses of the type in sight";
    informe->Option_Libre->click();
    foto(informe, "becas-informe-becados");
    pulsa(informe, "btn_rep_cursos");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(run_alu, ' ', monto_excencion) ORDER BY run_alu) FROM becas "
                  "WHERE agno = 2026 AND run_alu LIKE '245001%'"),
              "24500101-0 100,24500102-9 50,24500103-7 50,24500104-5 50,24500105-3 50,24500106-1 100,24500107-K 100");
    ASSERT_EQ(informes.archivos.size(), 2);
    test::GuardaPdfCaptura(informes.archivos[1], "becas-informe-becados");
    const QString becados = test::pdfText(informes.archivos[1]).simplified();
    EXPECT_TRUE(becados.contains(QStringLiteral("HUENCHULLÁN MILLAPÁN CATALINA ANTONELLA"))) << becados.toStdString();
    EXPECT_TRUE(becados.contains(QStringLiteral("ALEJANDRO DE LOS SANTOS")));
    // To the printer: the same list goes there, and a word says so.
    informe->opt_destino_cartola[1]->click();
    dialogs->expectMessage(QStringLiteral("» a la impresora"));
    pulsa(informe, "btn_rep_cursos");
    dialogs->verify();
    EXPECT_EQ(informes.archivos.size(), 2) << "nothing previewed";
    informe->close();
    procesa();

    // "Cambiar tipo de beca": Emilia's half scholarship of 2026 becomes free disposal.
    auto* cambio = qobject_cast<Form_Ingreso_de_becas*>(desdeMenu("mnu_ingreso_becados", "Form_Ingreso_de_becas"));
    ASSERT_NE(cambio, nullptr);
    cambio->txt_NombreCompleto->setFocus();
    escribe(cambio->txt_NombreCompleto, QStringLiteral("SEPÚLVEDA ROJAS EM"));
    QTRY_COMPARE(cambio->lst_Alumnos->count(), 1);
    const QRect item = cambio->lst_Alumnos->visualItemRect(cambio->lst_Alumnos->item(0));
    QTest::mouseClick(cambio->lst_Alumnos->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(cambio->lst_Alumnos->viewport(), Qt::LeftButton, {}, item.center());
    procesa();
    EXPECT_EQ(cambio->txt_RutBusqueda->text(), "24200244-1");
    EXPECT_TRUE(cambio->Option1->isChecked()) << "socio-economic now";
    foto(cambio, "becas-cambio-tipo");
    cambio->Option2->click();
    dialogs->expectMessageExact(QStringLiteral("La Beca fue cambiada satisfactoriamente"));
    pulsa(cambio, "cmd_ingresar");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT CONCAT(ind_beca, ind_mbeca) FROM matriculas WHERE ci_alu = '24200244-1' AND anno_mat = 2026"),
              "01");
    cambio->close();
    procesa();

    // "Deuda alumnos con beca año anterior": the former holders listed and exported.
    auto* pagos = qobject_cast<Form_pagos_alumnos_con_beca*>(desdeMenu("deudabeca", "Form_pagos_alumnos_con_beca"));
    ASSERT_NE(pagos, nullptr);
    pulsa(pagos, "Command1");
    const platform::FlexGrid& g = *pagos->MSFlexGrid1;
    ASSERT_GT(g.rows(), 1);
    EXPECT_GT(filaDe(g, 1, QStringLiteral("24200211-5")), 0) << "Matilde held a full scholarship in 2024";
    EXPECT_EQ(filaDe(g, 1, QStringLiteral("24200233-6")), -1) << "Vicente still holds his";
    // The window grows to show the listing's columns, as far as the work area allows.
    if (test::ColumnasFuera(&g) > 0)
        EXPECT_GE(pagos->parentWidget()->width(), main.mdiArea()->viewport()->width()) << "columns hidden while there is room";
    foto(pagos, "becas-pagos-exbecados");
    pulsa(pagos, "Command2");
    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = test::LeeHojaXlsx(abiertos[0]);
    for (int f = 0; f < g.rows(); ++f)
        for (int c = 1; c < g.cols(); ++c)
            EXPECT_EQ(hoja.count({f + 1, c}) ? hoja.at({f + 1, c}).valor : QString(), g.textMatrix(f, c))
                << "row " << f << " column " << c;
}

}  // namespace
}  // namespace kalmeo::finance
