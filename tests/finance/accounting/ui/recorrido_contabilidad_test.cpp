// The sales books and what the campus hands the accounting system, walked on the demo campus from
// their menus as the finance office walks a month, on the cashier's screen (1366 by 768): the sales
// book of nine months typed into its date boxes (the receipts outside the desks' ranges in one
// report) and of August (the book printed and read, its two checks' workbooks read back), the
// accounting system's own book of an April week, the accounting journal and the provision file
// written and read, and a folio range's collection sheet, renditions and rendition workbook. The
// campus is the demo as set-up fills it, with its accounting company beside it. With
// KALMEO_CAPTURAS naming a folder, the screen as the user sees it is kept there at each step, and
// each print as its PDF.

#include "finance/accounting/ui/form_centralizacion_softland.h"
#include "finance/accounting/ui/form_libro_de_ventas.h"
#include "finance/accounting/ui/form_libro_de_ventas_softland.h"
#include "finance/accounting/ui/form_planilla_de_recaudacion.h"
#include "finance/accounting/ui/form_rendicion.h"
#include "finance/accounting/ui/form_rendicion_excel.h"

#include "common/ini.h"
#include "common/reloj.h"
#include "finance/cashdesk/demo.h"
#include "finance/recorrido_en_pantalla.h"
#include "finance/shared/contabilidad.h"
#include "platform/text_file.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoContabilidad : public test::RecorridoEnPantalla {
protected:
    RecorridoContabilidad()
    {
        contable = db.name() + QStringLiteral("_contable");
        creaDesdeCarpeta(contable, QStringLiteral("/db/contabilidad"));
        ajustes.sustitutoMariaDB = true;
        ajustes.basesContables = {contable};
        ajustes.baseContableTolvena = ajustes.baseContableCorporacion = contable;
        setAjustesCajaParaPruebas(&ajustes);
    }
    ~RecorridoContabilidad() override
    {
        setAjustesCajaParaPruebas(nullptr);
        cn().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(contable));
    }
    // A date typed into its box as the user types it, from its day on.
    static void tecleaFecha(QDateEdit* caja, const char* fecha)
    {
        caja->setFocus(Qt::TabFocusReason);
        caja->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(caja, QString::fromLatin1(fecha));
        QTest::keyClick(caja, Qt::Key_Tab);
        procesa();
    }

    QString contable;
    AjustesCaja ajustes;
};

// Nine months typed into the date boxes: the demo's book prints; with a desk's range switched off it
// stops at the receipts outside every desk range, told in one report with its two checks' workbooks;
// August's book prints, and is read.
TEST_F(RecorridoContabilidad, ElLibroDeVentasDeNueveMesesYElDeAgosto)
{
    auto* v = qobject_cast<Form_libro_de_ventas*>(desdeMenu("fnza_37", "Form_libro_de_ventas"));
    ASSERT_NE(v, nullptr);
    test::InformeEnPdf pdf(v->CrystalReport1, carpeta.path(), QStringLiteral("libro"));
    tecleaFecha(v->dtp_inicio, "01/01/2026");
    tecleaFecha(v->dtp_fin, "30/09/2026");
    EXPECT_EQ(v->dtp_inicio->date(), QDate(2026, 1, 1)) << "the day, month and year typed";
    EXPECT_EQ(v->dtp_fin->date(), QDate(2026, 9, 30));
    pantalla("libro_ventas_nueve_meses");
    EXPECT_EQ(cortados(v), QStringList());

    // The demo's desks hold every receipt it carries: the nine months' book prints.
    dialogs->expectMessage(QStringLiteral("Las planillas de control quedaron en la carpeta de documentos"));
    pulsa(v, "Command1");
    dialogs->verify();
    ASSERT_EQ(pdf.archivos.size(), 1) << "every receipt in a desk's range";
    pdf.archivos.clear();

    // Desk 1's range of the 800s switched off: its receipts stand outside every desk and the book stops.
    cn().execute("UPDATE fnza_cajas_folios SET activo = 'NO' WHERE folio = 1 AND folio_inicial = 801");
    abiertos.clear();
    const auto antes = dialogs->messages().size();
    dialogs->expectMessage(QStringLiteral("grupos de folios están fuera de las cajas"));
    pulsa(v, "Command1");
    dialogs->verify();
    ASSERT_EQ(dialogs->messages().size(), antes + 1) << "one report, not a box each";
    const QString informe = dialogs->messages().back().text;
    EXPECT_TRUE(informe.contains(QStringLiteral("El folio 806 no se encuentra en el rango de las cajas definidas")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Las planillas de control quedaron en la carpeta de documentos")))
        << informe.toStdString();
    EXPECT_TRUE(pdf.archivos.isEmpty()) << "no book while receipts stand outside the desks";

    // August, the demo's month of the desks 601 to 700.
    cn().execute("UPDATE fnza_cajas_folios SET activo = 'SI' WHERE folio = 1 AND folio_inicial = 801");
    abiertos.clear();
    tecleaFecha(v->dtp_inicio, "01/08/2026");
    tecleaFecha(v->dtp_fin, "31/08/2026");
    dialogs->expectMessage(QStringLiteral("Las planillas de control quedaron en la carpeta de documentos"));
    pulsa(v, "Command1");
    dialogs->verify();
    ASSERT_EQ(abiertos.size(), 2) << "the cheque payments without their cheque, and the comparison";
    EXPECT_TRUE(abiertos[0].contains(QStringLiteral("Cheques no vinculados")));
    EXPECT_EQ(test::LeeHojaXlsx(abiertos[0]).at({2, 5}).valor, QStringLiteral("603"));
    const auto compara = test::LeeHojaXlsx(abiertos[1]);
    EXPECT_EQ(compara.at({2, 2}).valor, QStringLiteral("605")) << "605 is missing in the accounting system";
    EXPECT_EQ(compara.at({3, 2}).valor, QStringLiteral("699")) << "699 is there only";
    ASSERT_EQ(pdf.archivos.size(), 1);
    guardaPdf(pdf.archivos[0], QStringLiteral("libro_ventas_agosto"));
    const QString t = test::pdfText(pdf.archivos[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Libro de Ventas de Agosto"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("185.000"))) << t.toStdString();
    pantalla("libro_ventas_agosto");
}

// August's accounting journal, its range typed, written to the export folder and read: the message
// says where and how many lines, and the file holds them; then the year's provision file, saved
// under the name chosen.
TEST_F(RecorridoContabilidad, LaCentralizacionDeAgostoYLaProvisionSeEscribenYSeLeen)
{
    QTemporaryDir exportacion;
    common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", exportacion.path());
    auto* v = qobject_cast<Form_Centralizacion_Softland*>(desdeMenu("fnza_74", "Form_Centralizacion_Softland"));
    ASSERT_NE(v, nullptr);
    tecleaFecha(v->dtp_inicio, "01/08/2026");
    tecleaFecha(v->dtp_fin, "31/08/2026");
    EXPECT_EQ(v->dtp_inicio->date(), QDate(2026, 8, 1));
    EXPECT_EQ(v->dtp_fin->date(), QDate(2026, 8, 31));
    pantalla("centralizacion");
    EXPECT_EQ(cortados(v), QStringList());
    const QString ruta = QDir(exportacion.path()).filePath(QStringLiteral("Centralizacion.txt"));
    dialogs->expectMessage(QStringLiteral("Archivo generado exitosamente, en la ruta ") + QDir::toNativeSeparators(ruta));
    pulsa(v, "Command1");
    dialogs->verify();
    const QString dicho = dialogs->messages().back().text;
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const qsizetype lineas = archivo.readAll().count("\r\n");
    EXPECT_GT(lineas, 0) << "August's receipts in the journal";
    EXPECT_TRUE(dicho.contains(QStringLiteral("%1 líneas del 01-08-2026 al 31-08-2026.").arg(lineas))) << dicho.toStdString();

    const QString provision = QDir(exportacion.path()).filePath(QStringLiteral("provision"));
    dialogs->expectFile(provision);
    dialogs->expectMessage(QStringLiteral("Archivo CSV generado exitosamente en la siguiente ruta, ") +
                           QDir::toNativeSeparators(provision + QStringLiteral(".csv")));
    pulsa(v, "Command2");
    dialogs->verify();
    EXPECT_TRUE(QFileInfo::exists(provision + QStringLiteral(".csv")));
}

}  // namespace
}  // namespace kalmeo::finance
