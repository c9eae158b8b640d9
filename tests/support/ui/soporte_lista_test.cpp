// The ticket list as both consoles show it, over two campuses on two private servers: a search laid
// on the grid and finished (the header once, the numbers running on, the type names, the short
// campus names, the hidden folio), an empty search, the listed ticket a change takes; and the
// request enquiry window reading another campus's request and printing it with the longest texts.

#include "platform/ui/grid.h"
#include "support/soporte_campus.h"
#include "support/ui/form_consulta_solicitud.h"
#include "support/ui/soporte_lista.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

// The campuses, their connections and the `colegios` list come from the SoporteCampus base; this
// adds just a way to compare a grid row in one assertion.
class SoporteLista : public test::SoporteCampus {
protected:
    // Goes by column index, so zero-width columns are read too. Row 0 is the heading.
    static QStringList fila(const platform::FlexGrid& g, int f)
    {
        QStringList r;
        for (int c = 0; c < g.cols(); ++c)
            r << g.textMatrix(f, c);
        return r;
    }
};

// The searches run first, then the result is laid on the grid, then the list is finished; the row
// lookups at the end depend on the current row that finishing leaves.
TEST_F(SoporteLista, LaBusquedaDeTodosSeMuestraTerminadaYDaElTicketDeLaFilaActual)
{
    // A request of another type and one whose text starts with an upper-case code letter.
    beta.connection().execute("INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) VALUES "
                              "(2, 'ana', 'HPantalla rota', CURDATE())");
    // The values follow the table's column order: ticket number, folio, state. Ticket 10 exists in
    // both campuses, so a ticket number alone does not identify a row; 11 is Beta's alone.
    beta.connection().execute("INSERT INTO spte_ticket VALUES (11, 2, 'Abierto')");
    beta.connection().execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (2, '11111111-1')");
    // An establishment the workstation does not list keeps its full name.
    db.connection().execute("UPDATE establecimientos SET nom_est = 'Colegio Sin Lista'");

    test::ScriptedDialogs dialogos;
    platform::FlexGrid g;
    MuestraBusqueda(g, BuscaEnTodos(TextoConsultaTickets(AliasJefe()), *principal));
    ASSERT_TRUE(TerminaListaTickets(g, colegios));
    // Asked of the server, so the expected date follows the same clock as CURDATE() and not that
    // of the machine running the test.
    const QString hoy = principal->scalar("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y')").toString();
    // The heading, one ticket of the first campus and two of Beta.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(fila(g, 0), QStringList({"Nº", "COLEGIO", "TICKET", "FECHA", "USUARIO", "SOPORTE", "ESTADO", "FOLIO"}));
    EXPECT_EQ(fila(g, 1), QStringList({"1", "Colegio Sin Lista", "10", hoy, "Ana Pérez Soto", "Hardware", "Abierto", "1"}));
    // Beta's first ticket is numbered 2, not 1 again, and its ticket 10 is a different one from
    // row 1's.
    EXPECT_EQ(fila(g, 2).mid(0, 3), QStringList({"2", "BETA", "10"}));
    EXPECT_EQ(fila(g, 2).at(5), "Kalmeo");
    EXPECT_EQ(fila(g, 3).mid(0, 3), QStringList({"3", "BETA", "11"}));
    // The upper-case H is not taken as a type code: the text stays whole, with its first letter,
    // where a type name would stand.
    EXPECT_EQ(fila(g, 3).at(5), "HPantalla rota");
    // Widths are in twips, 1440 to the inch: 1500 is 100 pixels at 96 dpi.
    EXPECT_EQ(g.colWidth(1), 1500);
    EXPECT_EQ(g.colWidth(7), 0);
    // The last row is current, so the lookups below must answer with Beta's ticket 11. The
    // selection reaches column 6, the last one with a width.
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.colSel(), 6);

    const auto t = TicketDeFilaActual(g);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->nombreCorto, "BETA");
    EXPECT_EQ(t->ticket, 11);
    EXPECT_EQ(t->folio, "2");
    EXPECT_EQ(t->estadoListado, "Abierto");
    const auto s = SolicitudDeFilaActual(g);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->colegio, "BETA");
    EXPECT_EQ(s->folio, "2");
    principalEnSuBase();
}

// One grid serves both searches, so anything the first leaves behind would show after the second.
TEST_F(SoporteLista, UnaBusquedaSinTicketsLoDiceYVaciaLoQueLaGrillaMostraba)
{
    platform::FlexGrid g;
    MuestraBusqueda(g, BuscaAqui(TextoConsultaTickets(AliasJefe()), *principal));
    ASSERT_EQ(g.rows(), 2);
    ConsultaTickets nada = TextoConsultaTickets(AliasJefe());
    // The fragment is joined to the query's text, hence the leading space and "and"; the value is
    // bound apart. No ticket has number 999.
    nada.agrega(" and st.numero_ticket = ?", {999});
    MuestraBusqueda(g, BuscaAqui(nada, *principal));
    // A list of one ticket also has two rows, so the row count proves little; the two columns,
    // against the eight of a finished list, show that the old one is gone.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_TRUE(ListaSinTickets(g));
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("La busqueda no arrojo resultados");
        EXPECT_FALSE(TerminaListaTickets(g, colegios));
    }
    // With no ticket on the current row both lookups come back empty, so callers must test the
    // result before using it.
    EXPECT_FALSE(TicketDeFilaActual(g));
    EXPECT_FALSE(SolicitudDeFilaActual(g));
}

// The same window is loaded four times, twice with success and twice without, so each later load
// also shows that the earlier contents are replaced or emptied.
TEST_F(SoporteLista, LaConsultaDeSolicitudLeeEnElColegioDelTicketEImprimeLoMasLargo)
{
    const QString largo = QString::fromUtf8(
        "No imprime ninguna boleta desde la caja dos; se reinició el equipo, se cambió el cable y el papel, se "
        "probó con otra impresora de la red y sigue mostrando el mismo error de cola detenida al tercer intento "
        "del día, justo cuando llegan los apoderados a pagar la matrícula de marzo FINDELTEXTO");
    // The leading "k" is the stored type code: the window must show it as "Kalmeo" and leave it
    // out of the text.
    beta.connection().execute("UPDATE spte_solicitud SET solicitud = ? WHERE folio = 1", {QStringLiteral("k") + largo});
    beta.connection().execute("UPDATE usuarios SET nombre_completo_usu = ? WHERE aut_nombre_usuario = 'ana'",
                              {QString::fromUtf8("María de los Ángeles Fernández-Valderrama Echeverría")});
    // Forty letters without a space give wrapping no place to break, and the word after them shows
    // whether the end of the detail is still printed.
    beta.connection().execute("INSERT INTO spte_respuestas (ticket, fecha_respuesta, hora_respuesta, detalle) VALUES "
                              "(10, '2026-03-02', '09:15:00', 'Revisado en terreno'), "
                              "(10, '2026-03-03', '10:00:00', ?)",
                              {QString(40, QChar(u'x')) + QStringLiteral(" ULTIMAPALABRA")});

    test::ScriptedDialogs dialogos;
    Form_Consulta_Solicitud f;
    f.resize(760, 520);
    f.show();
    // Printing stays disabled until a request is loaded, and is disabled again when a load fails.
    EXPECT_FALSE(f.cmd_imprimir->isEnabled());
    ASSERT_TRUE(f.generar_consulta("BETA", "1"));
    EXPECT_EQ(f.txt_colegio->text(), "BETA");
    EXPECT_EQ(f.txt_folio->text(), "1");
    EXPECT_EQ(f.txt_tipo->text(), "Kalmeo");
    EXPECT_EQ(f.txt_ticket->text(), "10");
    EXPECT_EQ(f.txt_estado->text(), "Pendiente");
    EXPECT_EQ(f.txt_usuario->text(), QString::fromUtf8("María de los Ángeles Fernández-Valderrama Echeverría"));
    EXPECT_EQ(f.txt_solicitud->toPlainText(), largo);
    ASSERT_EQ(f.grid_respuestas->rows(), 3);
    EXPECT_EQ(f.grid_respuestas->textMatrix(1, 2), "Revisado en terreno");
    EXPECT_TRUE(f.cmd_imprimir->isEnabled());
    test::GuardaCaptura(f, "consulta_solicitud");

    QTemporaryDir dir;
    // Attached to the report before printing, so that the printed result can be collected as a
    // file. The directory must outlive the reads below, as its destructor deletes it.
    test::InformeEnPdf pdf(f.reporte(), dir.path(), QStringLiteral("solicitud"));
    f.imprimir_consulta();
    ASSERT_EQ(pdf.archivos.size(), 1);
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase is found
    // even where the page wraps it.
    const QString texto = test::pdfText(pdf.archivos.front()).simplified();
    for (const char* visto : {"Solicitud de Soporte", "Colegio Beta", "BETA", "Kalmeo", "Pendiente", "Revisado en terreno",
                              "ULTIMAPALABRA", "FINDELTEXTO", "Echeverría"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto;
    // The request's text wraps within its box: every word of it is printed.
    for (const QString& palabra : largo.split(QLatin1Char(' ')))
        EXPECT_TRUE(texto.contains(palabra)) << palabra.toStdString();
    EXPECT_FALSE(texto.contains("kNo imprime"));
    // The longest name shrinks within its box: it ends before the label beside it.
    const std::vector<test::PdfWord> palabras = test::pdfWords(pdf.archivos.front());
    const auto palabra = [&](const char* buscada) {
        return std::find_if(palabras.begin(), palabras.end(),
                            [&](const test::PdfWord& w) { return w.text == QString::fromUtf8(buscada); });
    };
    const auto finNombre = palabra("(ana)");
    const auto tipo = palabra("Tipo:");
    // A word not found gives the end iterator, so both checks must pass before the positions are
    // read.
    ASSERT_NE(finNombre, palabras.end());
    ASSERT_NE(tipo, palabras.end());
    // The login in brackets closes the printed name, so its right edge is where the name ends.
    EXPECT_LT(finNombre->x1, tipo->x0);
    test::GuardaPdfCaptura(pdf.archivos.front(), "consulta_solicitud");

    // Alfa's folio 1 is another request; a folio Beta lacks and a campus down empty the window.
    ASSERT_TRUE(f.generar_consulta("ALFA", "1"));
    EXPECT_EQ(f.txt_solicitud->toPlainText(), "No enciende el equipo");
    dialogos.expectMessageExact("La solicitud de folio 7 no existe en BETA.");
    EXPECT_FALSE(f.generar_consulta("BETA", "7"));
    EXPECT_TRUE(f.txt_folio->text().isEmpty());
    EXPECT_FALSE(f.cmd_imprimir->isEnabled());
    dialogos.expectMessageExact(QString::fromUtf8("No hubo conección con GAMMA"));
    EXPECT_FALSE(f.generar_consulta("GAMMA", "1"));
    principalEnSuBase();
}

TEST_F(SoporteLista, LaRespuestaMasLargaSeLeeEnteraEnLaVentana)
{
    QString largo;
    // The sentence has 64 characters: eight copies make 512, the cut leaves 480, and " FIN" brings
    // it to 484. The last word shows whether the end is kept.
    while (largo.size() < 470)
        largo += QString::fromUtf8("Se revisó el equipo de la caja dos y se cambió su cable de red. ");
    largo = largo.left(480).trimmed() + QStringLiteral(" FIN");
    beta.connection().execute("INSERT INTO spte_respuestas (ticket, fecha_respuesta, hora_respuesta, detalle) VALUES "
                              "(10, '2026-03-02', '09:15:00', 'Breve'), (10, '2026-03-03', '10:00:00', ?)",
                              {largo});

    test::ScriptedDialogs dialogos;
    Form_Consulta_Solicitud f;
    f.resize(760, 520);
    f.show();
    ASSERT_TRUE(f.generar_consulta("BETA", "1"));
    platform::FlexGrid& g = *f.grid_respuestas;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 2), largo);
    // The row is as high as the detail's lines wrapped at its column's width: none is cut off.
    const QTableView& vista = g;
    // The tall rectangle leaves the height free, so the column's width, less 8 pixels, decides
    // where the lines break.
    const QRect lineas = g.fontMetrics().boundingRect(QRect(0, 0, vista.columnWidth(2) - 8, 100000),
                                                      Qt::TextWordWrap, largo);
    // The view does not count the heading: its row 1 is the grid's row 2, the long reply.
    EXPECT_GE(vista.rowHeight(1), lineas.height());
    // The short reply's row stays lower, so the height is set row by row and not once for the
    // whole grid.
    EXPECT_LT(vista.rowHeight(0), lineas.height());
    test::GuardaCaptura(f, "consulta_solicitud_respuesta_larga");
}

}  // namespace
}  // namespace kalmeo::support
