// The support head's console over the network on the demo at 1366 by 768: besides the demo campus
// (Brisal), the Vorena campus keeps its tickets in a database of its own on the same server, named
// as its `cfg` "IP_" row says. The head lists both campuses' tickets, moves one at Vorena, and
// Vorena's database holds the move while Brisal's ticket of the same number stays as it was. A
// campus whose database cannot be opened is named and the others are listed. With KALMEO_CAPTURAS
// naming a folder, the screen is kept there at each step.

#include "common/ini.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "support/ui/form_consulta_soporte.h"
#include "support/ui/form_consulta_solicitud.h"
#include "testkit/a_la_vista.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kalmeo::support {
namespace {

class RecorridoSoporteSedes : public test::RecorridoEnPantalla {
protected:
    RecorridoSoporteSedes()
    {
        const QString servidor = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT");
        cn().execute("UPDATE cfg SET valor = ?, agno = ? WHERE param = 'IP_01'", {servidor, db.name()});
        cn().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('IP_02', ?, 'Ardessa Vorena', ?)",
                     {servidor, vorena.name()});
        common::loginState().NombreBD = db.name();
        common::EscribeIni("KALMEO.INI", "ColegiosSoporte", "Colegio1", "COLEGIO ARDESSA BRISAL|BRISAL|" + servidor);
        common::EscribeIni("KALMEO.INI", "ColegiosSoporte", "Colegio2", "Colegio Vorena Vorena|VORENA|" + servidor);
        // Vorena as the demo makes it, with a request of its own whose ticket has a number Brisal
        // also uses.
        test::runSqlFile(vorena.connection(), test::sourceDir() + QStringLiteral("/db/sedes_demo/voren_01.sql"));
        platform::Connection& v = vorena.connection();
        v.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('VSECRE', 'MARTA INÉS ROJAS')");
        v.execute("INSERT INTO spte_personal (rut_personal, nombre_personal, usuario) VALUES "
                  "('12345678-5', 'ADMINISTRADOR DEL SISTEMA', 'ADMIN')");
        v.execute("INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) VALUES "
                  "(1, 'VSECRE', 'hEl lector de huellas de la entrada no reconoce a nadie.', CURDATE())");
        v.execute("INSERT INTO spte_ticket (numero_ticket, folio_solicitud, estado_actual) VALUES (101, 1, 'Pendiente')");
        v.execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (1, '12345678-5')");
    }

    Form_Consulta_Soporte* abreJefe()
    {
        auto* jefe = qobject_cast<Form_Consulta_Soporte*>(
            desdeMenu("Herramienta_Form_Consulta_Jefe_Soporte", "Form_Consulta_Jefe_Soporte"));
        return jefe;
    }
    // "Campus ticket" of every listed row, sorted.
    static QStringList listados(const Form_Consulta_Soporte* c)
    {
        QStringList r;
        for (int f = 1; f < c->grid_ticket->rows(); ++f)
            r << c->grid_ticket->textMatrix(f, 1) + " " + c->grid_ticket->textMatrix(f, 2);
        r.sort();
        return r;
    }
    void eligeTicket(Form_Consulta_Soporte* c, const QString& colegio, const QString& ticket)
    {
        for (int f = 1; f < c->grid_ticket->rows(); ++f)
            if (c->grid_ticket->textMatrix(f, 1) == colegio && c->grid_ticket->textMatrix(f, 2) == ticket) {
                pulsaCelda(c->grid_ticket, f, 2);
                return;
            }
        ADD_FAILURE() << colegio.toStdString() << " " << ticket.toStdString() << " not listed";
    }
    QString enVorena(const char* sql) { return vorena.connection().scalar(QString::fromUtf8(sql)).toString(); }

    test::TestDatabase vorena;
};

TEST_F(RecorridoSoporteSedes, ElJefeListaDosSedesYCambiaUnTicketEnLaBaseDeLaOtra)
{
    auto* jefe = abreJefe();
    ASSERT_NE(jefe, nullptr);
    jefe->check_Todo->click();
    pulsa(jefe, "cmd_consultar");
    ASSERT_FALSE(jefe->grid_ticket->isHidden());
    const QStringList todos = listados(jefe);
    EXPECT_TRUE(todos.contains("VORENA 101")) << todos.join(", ").toStdString();
    EXPECT_TRUE(todos.contains("BRISAL 101")) << todos.join(", ").toStdString();
    EXPECT_EQ(todos.filter("VORENA").size(), 1);
    eligeTicket(jefe, "VORENA", "101");
    EXPECT_EQ(jefe->grid_ticket->textMatrix(jefe->grid_ticket->row(), 6), "Pendiente");
    EXPECT_EQ(test::ColumnasFuera(jefe->grid_ticket), 0);
    pantalla("soporte-sedes-listado");

    jefe->opt_cambiar[1]->click();  // "Atendido Solucionado"
    pulsa(jefe, "cmd_detalle");
    escribe(jefe->txt_detalle, QString::fromUtf8("Se limpió el sensor del lector."));
    pulsa(jefe, "cmd_Aceptar");
    dialogs->expectMessageExact("Cambio de estado fue realizado con exito");
    pulsa(jefe, "cmd_cambiar");
    dialogs->verify();
    EXPECT_EQ(enVorena("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 101"), "Atendido Solucionado");
    EXPECT_EQ(enVorena("SELECT detalle FROM spte_respuestas WHERE ticket = 101"),
              QString::fromUtf8("Se limpió el sensor del lector."));
    // Brisal's ticket 101, in the login's database, is another ticket.
    EXPECT_EQ(uno("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 101"), "Abierto");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM spte_respuestas WHERE ticket = 101"), "0");
    eligeTicket(jefe, "VORENA", "101");
    EXPECT_EQ(jefe->grid_ticket->textMatrix(jefe->grid_ticket->row(), 6), "Atendido Solucionado");
    pantalla("soporte-sedes-cambiado");

    // Its request, read at Vorena with the detail just written.
    pulsa(jefe, "cmd_consulta");
    auto* solicitud = qobject_cast<Form_Consulta_Solicitud*>(ventana("Form_Consulta_Solicitud"));
    ASSERT_NE(solicitud, nullptr);
    EXPECT_TRUE(solicitud->txt_solicitud->toPlainText().contains("lector de huellas"));
    EXPECT_EQ(solicitud->grid_respuestas->textMatrix(1, 2), QString::fromUtf8("Se limpió el sensor del lector."));
    pantalla("soporte-sedes-solicitud");

    // Vorena alone, from the campus box.
    pulsa(jefe, "cmd_limpiar");
    jefe->check_Todo->click();
    jefe->cb_colegio->setCurrentText("Ardessa Vorena");
    pulsa(jefe, "cmd_consultar");
    EXPECT_EQ(listados(jefe), QStringList({"VORENA 101"}));
}

TEST_F(RecorridoSoporteSedes, UnaSedeSinBaseSeNombraYLasDemasSeListan)
{
    const QString servidor = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT");
    cn().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('IP_03', ?, 'Ardessa Marquel', ?)",
                 {servidor, vorena.name() + "_sin_base"});
    auto* jefe = abreJefe();
    ASSERT_NE(jefe, nullptr);
    jefe->check_Todo->click();
    dialogs->expectMessageExact(QString::fromUtf8("No hubo conección con Ardessa Marquel"));
    pulsa(jefe, "cmd_consultar");
    dialogs->verify();
    const QStringList todos = listados(jefe);
    EXPECT_TRUE(todos.contains("VORENA 101")) << todos.join(", ").toStdString();
    EXPECT_TRUE(todos.contains("BRISAL 101")) << todos.join(", ").toStdString();
    pantalla("soporte-sedes-sin-base");
}

}  // namespace
}  // namespace kalmeo::support
