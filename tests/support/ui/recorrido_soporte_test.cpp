// The support consoles walked on the demo campus from "Herramientas" > "Soporte" at the workstation's
// 1366 by 768, as the support head walks them: a request the help desk entered this morning listed
// with the day's tickets, its ticket moved with a detail, the request read in "Consulta de
// Solicitud" with that detail and printed; then the staff member's console listing his own. With
// KALMEO_CAPTURAS naming a folder, the screen is kept there at each step, and the print as its PDF.

#include "common/ini.h"
#include "common/ui/listas.h"
#include "shell/ui/comandos_barras.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "support/ui/form_consulta_soporte.h"
#include "support/ui/form_consulta_solicitud.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"

#include <QCheckBox>
#include <QMap>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kalmeo::support {
namespace {

class RecorridoSoporte : public test::RecorridoEnPantalla {
protected:
    RecorridoSoporte()
    {
        // The workstation reaches the demo campus as scripts/run lists it, at the test's server.
        const QString servidor = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT");
        cn().execute("UPDATE cfg SET valor = ?, agno = ? WHERE param = 'IP_01'", {servidor, db.name()});
        common::loginState().NombreBD = db.name();  // as the login names the campus's database
        common::EscribeIni("KALMEO.INI", "ColegiosSoporte", "Colegio1", "COLEGIO ARDESSA BRISAL|BRISAL|" + servidor);
        // The help desk's request of this morning, assigned to the administrator: the program
        // itself writes no requests.
        cn().execute("INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) VALUES "
                     "(8, 'SECACAD', 'iLa impresora de secretaría no imprime las boletas de matrícula.', CURDATE())");
        cn().execute("INSERT INTO spte_ticket (numero_ticket, folio_solicitud, estado_actual) VALUES (108, 8, 'Abierto')");
        cn().execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (8, '12345678-5')");
    }
    // The list's row of that ticket, clicked where the user clicks it.
    void eligeTicket(Form_Consulta_Soporte* c, const QString& ticket)
    {
        for (int f = 1; f < c->grid_ticket->rows(); ++f)
            if (c->grid_ticket->textMatrix(f, 2) == ticket) {
                pulsaCelda(c->grid_ticket, f, 2);
                return;
            }
        ADD_FAILURE() << "ticket " << ticket.toStdString() << " not listed";
    }
    void leeVentana(QWidget* w, const char* foto)
    {
        pantalla(foto);
        SCOPED_TRACE(foto);
        EXPECT_EQ(cortados(w), QStringList());
        EXPECT_EQ(columnasCortadas(w), QStringList());
    }
};

TEST_F(RecorridoSoporte, ElJefeListaElTicketDelDiaLoCambiaYLeeEImprimeSuSolicitudYElFuncionarioLoResuelve)
{
    auto* jefe = qobject_cast<Form_Consulta_Soporte*>(
        desdeMenu("Herramienta_Form_Consulta_Jefe_Soporte", "Form_Consulta_Jefe_Soporte"));
    ASSERT_NE(jefe, nullptr);
    leeVentana(jefe, "soporte-jefe-abierta");
    jefe->check_Todo->click();
    pulsa(jefe, "cmd_consultar");
    ASSERT_FALSE(jefe->grid_ticket->isHidden());
    eligeTicket(jefe, "108");
    EXPECT_EQ(jefe->grid_ticket->textMatrix(jefe->grid_ticket->row(), 1), "BRISAL");
    // The support column shows the request's type, and is as wide as the types it shows.
    EXPECT_EQ(jefe->grid_ticket->textMatrix(jefe->grid_ticket->row(), 5), "Internet");
    EXPECT_EQ(jefe->grid_ticket->colWidth(5), common::AnchoParaVerColumna(*jefe->grid_ticket, 5));
    EXPECT_LE(jefe->grid_ticket->columnWidth(5 - jefe->grid_ticket->fixedCols()),
              platform::FlexGrid::twipsToPixels(jefe->grid_ticket->colWidth(5), jefe->grid_ticket->logicalDpiX()) + 1);
    // The state and the staff member in sight without scrolling: the screen has the room.
    EXPECT_EQ(test::ColumnasFuera(jefe->grid_ticket), 0);
    // and no wider than the list needs.
    EXPECT_LE(jefe->grid_ticket->width(), jefe->grid_ticket->widthShowingAllColumns() + 1);
    leeVentana(jefe, "soporte-jefe-listado");

    // To "Pendiente", with what was done.
    jefe->opt_cambiar[3]->click();
    pulsa(jefe, "cmd_detalle");
    ASSERT_TRUE(jefe->txt_detalle->isVisible());
    jefe->txt_detalle->setFocus();
    escribe(jefe->txt_detalle, QString::fromUtf8("Se pidió el tóner a la bodega."));
    pantalla("soporte-jefe-detalle");
    pulsa(jefe, "cmd_Aceptar");
    dialogs->expectMessageExact("Cambio de estado fue realizado con exito");
    pulsa(jefe, "cmd_cambiar");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 108"), "Pendiente");
    EXPECT_EQ(uno("SELECT detalle FROM spte_respuestas WHERE ticket = 108"), QString::fromUtf8("Se pidió el tóner a la bodega."));
    eligeTicket(jefe, "108");
    leeVentana(jefe, "soporte-jefe-cambiado");

    // The request in its own window, in front, with the detail just written.
    pulsa(jefe, "cmd_consulta");
    auto* solicitud = qobject_cast<Form_Consulta_Solicitud*>(ventana("Form_Consulta_Solicitud"));
    ASSERT_NE(solicitud, nullptr);
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), solicitud);
    EXPECT_EQ(solicitud->txt_ticket->text(), "108");
    EXPECT_TRUE(solicitud->txt_solicitud->toPlainText().contains("no imprime las boletas"));
    EXPECT_EQ(solicitud->grid_respuestas->textMatrix(1, 2), QString::fromUtf8("Se pidió el tóner a la bodega."));
    leeVentana(solicitud, "soporte-solicitud");

    // "Imprimir" of the console: the request's report, read back.
    QTemporaryDir pdfs;
    test::InformeEnPdf pdf(jefe->solicitudImpresa().reporte(), pdfs.path(), "solicitud");
    pulsa(jefe, "cmd_imprimir");
    ASSERT_EQ(pdf.archivos.size(), 1);
    test::GuardaPdfCaptura(pdf.archivos[0], "soporte-solicitud-impresa");
    const QString texto = test::pdfText(pdf.archivos[0]);
    EXPECT_TRUE(texto.contains("no imprime las boletas")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Se pidió el tóner"))) << texto.toStdString();

    // The administrator is support staff too: his own console lists his pending tickets, and the
    // request he was handed is solved there.
    auto* propia = qobject_cast<Form_Consulta_Soporte*>(
        desdeMenu("Herramienta_Form_Consuta_Funcionario_Soporte", "Form_Consuta_Funcionario_Soporte"));
    ASSERT_NE(propia, nullptr);
    leeVentana(propia, "soporte-funcionario-abierta");
    propia->check_ticketestado->click();
    propia->Option1[2]->click();  // "Pendiente"
    pulsa(propia, "cmd_consultar");
    QStringList tickets;
    for (int f = 1; f < propia->grid_ticket->rows(); ++f)
        tickets << propia->grid_ticket->textMatrix(f, 2);
    tickets.sort();
    EXPECT_EQ(tickets, (QStringList{"107", "108"}));
    eligeTicket(propia, "108");
    EXPECT_EQ(test::ColumnasFuera(propia->grid_ticket), 0);
    // Headed in words, as the head's console heads them, not with the query's field names.
    EXPECT_EQ(propia->grid_ticket->textMatrix(0, 5), "TIPO SOPORTE");
    EXPECT_EQ(propia->grid_ticket->textMatrix(0, 6), "ESTADO ACTUAL");
    leeVentana(propia, "soporte-funcionario-listado");
    propia->opt_cambiar[1]->click();  // "Atendido Solucionado"
    pulsa(propia, "cmd_detalle");
    escribe(propia->txt_detalle, QString::fromUtf8("Se cambió el tóner y se imprimieron las boletas."));
    pulsa(propia, "cmd_Aceptar");
    dialogs->expectMessageExact("Cambio de estado fue realizado con exito");
    pulsa(propia, "cmd_cambiar");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 108"), "Atendido Solucionado");
    eligeTicket(propia, "108");
    pulsa(propia, "cmd_consulta");
    EXPECT_EQ(ventana("Form_Consulta_Solicitud"), solicitud);
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), solicitud);
    EXPECT_EQ(solicitud->txt_estado->text(), "Atendido Solucionado");
    ASSERT_EQ(solicitud->grid_respuestas->rows(), 3);
    leeVentana(solicitud, "soporte-solicitud-resuelta");
}

// On the cashier's screen with the main window's toolbars and panel: the head's "Todo" lists every
// ticket, the one pending since April too, its dates written as the date box writes them, and the
// date counts only once ticked; the detail opens beside the change, over none of the list, and
// neither it nor "Aceptar" moves "Cambiar".
TEST_F(RecorridoSoporte, ElJefeVeTodosLosTicketsYElDetalleNoMueveLaLista)
{
    shell::instalaBarras(main);
    main.showMaximized();
    procesa();
    auto* jefe = qobject_cast<Form_Consulta_Soporte*>(
        desdeMenu("Herramienta_Form_Consulta_Jefe_Soporte", "Form_Consulta_Jefe_Soporte"));
    ASSERT_NE(jefe, nullptr);
    EXPECT_FALSE(jefe->chk_fecha->isChecked());
    EXPECT_FALSE(jefe->dtp_fecha->isEnabled()) << "the date, unticked, does not count";
    jefe->check_Todo->click();
    pulsa(jefe, "cmd_consultar");
    QStringList tickets;
    for (int f = 1; f < jefe->grid_ticket->rows(); ++f)
        tickets << jefe->grid_ticket->textMatrix(f, 2);
    tickets.sort();
    // 107, handed to both staff members, comes once for each.
    EXPECT_EQ(tickets, (QStringList{"101", "102", "103", "104", "105", "106", "107", "107", "108"}));
    // 104 stored without the accent, 106 with it: one state, written one way.
    QMap<QString, QString> estados;
    for (int f = 1; f < jefe->grid_ticket->rows(); ++f)
        estados.insert(jefe->grid_ticket->textMatrix(f, 2), jefe->grid_ticket->textMatrix(f, 6));
    EXPECT_EQ(estados.value("104"), QString::fromUtf8("Atendido Sin Solución"));
    EXPECT_EQ(estados.value("106"), QString::fromUtf8("Atendido Sin Solución"));
    eligeTicket(jefe, "107");
    EXPECT_EQ(jefe->grid_ticket->textMatrix(jefe->grid_ticket->row(), 3), QStringLiteral("02/04/2026"));
    leeVentana(jefe, "soporte-jefe-todo");

    const auto dondeCambiar = [&] { return jefe->cmd_cambiar->mapTo(jefe, QPoint(0, 0)); };
    const QPoint antes = dondeCambiar();
    pulsa(jefe, "cmd_detalle");
    ASSERT_TRUE(jefe->frame_detalle->isVisible());
    const QRect detalle(jefe->frame_detalle->mapTo(jefe, QPoint(0, 0)), jefe->frame_detalle->size());
    const QRect lista(jefe->grid_ticket->mapTo(jefe, QPoint(0, 0)), jefe->grid_ticket->size());
    EXPECT_FALSE(detalle.intersects(lista)) << "the detail over the list";
    EXPECT_TRUE(jefe->rect().contains(detalle));
    EXPECT_TRUE(main.mdiArea()->viewport()->rect().contains(jefe->parentWidget()->geometry()));
    EXPECT_EQ(dondeCambiar(), antes);
    pantalla("soporte-jefe-todo-detalle");
    pulsa(jefe, "cmd_Aceptar");
    EXPECT_FALSE(jefe->frame_detalle->isVisible());
    EXPECT_EQ(dondeCambiar(), antes) << "\"Cambiar\" stays where it was";

    // The day's requests, once the date is ticked.
    pulsa(jefe, "cmd_limpiar");
    jefe->check_Todo->click();
    jefe->chk_fecha->click();
    EXPECT_TRUE(jefe->dtp_fecha->isEnabled());
    pulsa(jefe, "cmd_consultar");
    tickets.clear();
    for (int f = 1; f < jefe->grid_ticket->rows(); ++f)
        tickets << jefe->grid_ticket->textMatrix(f, 2);
    tickets.sort();
    EXPECT_EQ(tickets, (QStringList{"101", "102", "103", "104", "108"}));
}

}  // namespace
}  // namespace kalmeo::support
