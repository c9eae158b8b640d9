// The support consoles offscreen over two campuses: the login's, on the private server, and
// another on the second server the test script starts. Searches of each profile with their
// filters, the state changes each allows, the reset, the boxes' limits and who may open each.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ini.h"
#include "common/reloj.h"
#include "common/ui/form_progress.h"
#include "common/ui/window_opener.h"
#include "platform/ui/grid.h"
#include "support/soporte.h"
#include "support/ui/form_consulta_soporte.h"
#include "support/ventanas_soporte.h"
#include "support/ui/form_consulta_solicitud.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/servidor_par.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"
#include "testkit/ventana_principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

// The fixture's clock stands still on this date, so "today" and "yesterday" in the data mean the
// same on whatever day the tests run.
const QDate kHoySoporte(2026, 5, 4);

// The second campus is built from this list. Every table the tests read or write there is in it,
// so a test that needs another one must add it here.
const QStringList kTablasSoporte = {"spte_ticket", "spte_solicitud", "usuarios", "establecimientos",
                                    "spte_asignacion", "spte_personal", "spte_respuestas", "spte_respuesta", "cfg"};

// Two campuses on two servers: db is the login's and par_ the other. The constructor points the
// program's global connection, login state and campus list at them, and the destructor puts these
// back, so tests start from the same six tickets here and one there.
class ConsolaSoporte : public ::testing::Test {
protected:
    ConsolaSoporte() : reloj_(kHoySoporte), par_(db, kTablasSoporte)
    {
        // Copied whole before the first change, because the tests also alter the user, the role
        // and the application path; the destructor restores it in one assignment.
        anterior_ = common::loginState();
        common::ConexionBD = db.shared();
        common::LoginState& l = common::loginState();
        l.NombreBD = db.name();
        l.BaseDatosConectada = db.name();
        l.ServidorBD = servidorPrincipal();
        l.UsuarioActual = "JEFA";
        l.CargoUsuario = "#ADM#";

        // The setter takes a pointer, so the list is a member that lives as long as the windows
        // using it. The addresses must be written as in the cfg rows below, since a campus is
        // reached only when its cfg address is listed here.
        colegios_ = {{"Colegio Alfa", "ALFA", servidorPrincipal()}, {"Colegio Beta", "BETA", par_.servidor()}};
        setColegiosSoporteParaPruebas(&colegios_);

        // The same users and staff on both servers let one name match tickets of both campuses: a
        // search for Juan Soto finds tickets 2 and 4 of ALFA and ticket 1 of BETA.
        for (platform::Connection* c : {&db.connection(), &par_.connection()}) {
            c->execute("INSERT INTO usuarios (aut_nombre_usuario, rut_usu, nombre_completo_usu) VALUES "
                       "('PEDRO', '1-9', 'Pedro Pérez'), ('JUAN', '2-7', 'Juan Soto'), ('ANA', '3-5', 'Ana Rojas'), "
                       "('JEFA', '4-3', 'Jefa Soporte')");
            // Only ANA and BERTA are on the staff. JEFA and PEDRO have no row here, which the
            // tests of admission and of a user without a staff row depend on.
            c->execute("INSERT INTO spte_personal (rut_personal, nombre_personal, usuario) VALUES "
                       "('11111111-1', 'Ana Rojas', 'ANA'), ('22222222-2', 'Berta Díaz', 'BERTA')");
        }
        db.connection().execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1', 'Colegio Alfa')");
        par_.connection().execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('2', 'Colegio Beta')");
        // Only the login's database gets these rows. The console's campus box is filled from them,
        // one entry for each, whether or not the campus can be reached.
        db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES "
                                "('IP_ALFA', ?, 'Colegio Alfa', ''), ('IP_BETA', ?, 'Colegio Beta', '')",
                                {servidorPrincipal(), par_.servidor()});
        // On the login's campus: four of today's requests, two of yesterday's.
        ticket(db.connection(), 1, 101, "PEDRO", "hNo enciende el equipo", kHoySoporte, "Pendiente", "11111111-1");
        // The first letter of a request is its type code: h is listed as Hardware, s as Software,
        // k as Kalmeo, i as Internet, e as Email and o as Otros. The rest is the text of the
        // request.
        ticket(db.connection(), 2, 102, "JUAN", "sNo abre la planilla", kHoySoporte, "Atendido Solucionado", "22222222-2");
        // Stored with the accent, while ticket 6 and the other campus's ticket 1 have the state
        // without it. Filters and moves must treat both spellings as one state, and the list shows
        // the accented one.
        ticket(db.connection(), 3, 103, "PEDRO", "kEl programa se cierra", kHoySoporte,
               QString::fromUtf8("Atendido Sin Solución"), "11111111-1");
        // The capital H is no type code, so this request is listed under its whole text,
        // "HImpresora", and a search for Hardware must leave it out.
        ticket(db.connection(), 4, 104, "JUAN", "HImpresora", kHoySoporte, "Abierto", "11111111-1");
        // Yesterday's tickets are the ones a search of the day must not list, while a search by
        // number, state or staff member still finds them.
        ticket(db.connection(), 5, 105, "PEDRO", "eCorreo lleno", kHoySoporte.addDays(-1), "Cerrado", "11111111-1");
        ticket(db.connection(), 6, 106, "PEDRO", "oSilla rota", kHoySoporte.addDays(-1), "Atendido Sin Solucion",
               "22222222-2");
        // On the other campus, a ticket numbered as one of the login's.
        ticket(par_.connection(), 1, 201, "JUAN", "iSin red", kHoySoporte, "Atendido Sin Solucion", "11111111-1");
    }
    // The campus list is unset before colegios_ goes, and the global connection released before db
    // goes. The windows in ventanas_ are members, so they are destroyed after this body, when
    // ConexionBD is already empty.
    ~ConsolaSoporte() override
    {
        setColegiosSoporteParaPruebas(nullptr);
        common::loginState() = anterior_;
        common::ConexionBD.reset();
    }

    // Host and port joined as "host:port", the one form used both in the campus list and in the
    // cfg rows, so that the two match.
    static QString servidorPrincipal()
    {
        return test::testServer().server + ":" + qEnvironmentVariable("KALMEO_DB_PORT");
    }

    // One ticket takes three rows tied together by the folio: the request, the ticket with its
    // state, and the assignment to a staff member. No history or answer row is written, so the
    // tests count both of those from zero.
    static void ticket(platform::Connection& c, int numero, int folio, const QString& usuario, const QString& texto,
                       const QDate& fecha, const QString& estado, const QString& rut)
    {
        c.execute("INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) VALUES (?, ?, ?, ?)",
                  {folio, usuario, texto, fecha});
        c.execute("INSERT INTO spte_ticket (numero_ticket, folio_solicitud, estado_actual) VALUES (?, ?, ?)",
                  {numero, folio, estado});
        c.execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (?, ?)", {folio, rut});
    }

    // Null when the window was refused as well as when it is of another class, so callers check
    // the result before using it.
    Form_Consulta_Soporte* abre(const PerfilConsolaSoporte& perfil)
    {
        return qobject_cast<Form_Consulta_Soporte*>(ventanas_.openWindow(perfil.ventana, {}));
    }

    // The grid's rows as "campus ticket type state", from row 1.
    static QStringList filas(const Form_Consulta_Soporte* w)
    {
        // Row 0 holds the headings. The columns taken are 1, 2, 5 and 6, giving for instance "ALFA
        // 1 Hardware Pendiente". The result is sorted, so the order of the grid is not tested and
        // every expected list must be written in sorted order.
        QStringList r;
        for (int i = 1; i < w->grid_ticket->rows(); ++i)
            r << QStringList{w->grid_ticket->textMatrix(i, 1), w->grid_ticket->textMatrix(i, 2),
                             w->grid_ticket->textMatrix(i, 5), w->grid_ticket->textMatrix(i, 6)}
                            .join(' ');
        r.sort();
        return r;
    }
    static QStringList cabecera(const Form_Consulta_Soporte* w)
    {
        QStringList r;
        for (int j = 0; j < w->grid_ticket->cols(); ++j)
            r << w->grid_ticket->textMatrix(0, j);
        return r;
    }

    // The main connection works where the login left it, whatever the handler did.
    void enLaBaseDelLogin()
    {
        // Both the pointer and the selected database are checked: a handler could put another
        // connection in the global one, or keep it and leave it working in another campus's
        // database.
        EXPECT_EQ(common::ConexionBD.get(), &db.connection());
        EXPECT_EQ(db.connection().scalar("SELECT DATABASE()").toString(), db.name());
    }

    // Sets the text without picking an entry, so a test can also give names that the box does not
    // offer.
    static void elige(QComboBox* c, const QString& texto) { c->setEditText(texto); }

    // The row of that ticket on that campus becomes the current one.
    static void seleccionaTicket(Form_Consulta_Soporte* w, const QString& colegio, const QString& numero)
    {
        // The number alone would not do, as both campuses have a ticket 1. The campus is the short
        // name shown in the grid. When nothing matches, the test is marked failed but goes on with
        // the row that was current.
        for (int i = 1; i < w->grid_ticket->rows(); ++i)
            if (w->grid_ticket->textMatrix(i, 1) == colegio && w->grid_ticket->textMatrix(i, 2) == numero) {
                w->grid_ticket->setRow(i);
                return;
            }
        ADD_FAILURE() << "no ticket " << numero.toStdString() << " of " << colegio.toStdString();
    }

    // A state change of the current row to the target option i, with a detail.
    static void cambia(Form_Consulta_Soporte* w, int opcion, const QString& detalle)
    {
        // The options stand for 0 Atendido Sin Solucion, 1 Atendido Solucionado, 2 Abierto, 3
        // Pendiente and 4 Cerrado. The click runs the whole change, boxes included, so the dialogs
        // expected must be scripted before this is called.
        w->opt_cambiar[opcion]->setChecked(true);
        w->txt_detalle->setPlainText(detalle);
        w->cmd_cambiar->click();
    }

    // Reads the table itself, because the grid shows a caption that can differ from what is
    // stored, as with the accent of "Sin Solución".
    static QString estadoEn(platform::Connection& c, int numero)
    {
        return c.scalar("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = ?", {numero}).toString();
    }

    // The order of these members matters: par_ is built from db, and destruction runs backwards,
    // so the windows go first and the database last.
    test::TestDatabase db;
    common::RelojFijo reloj_;
    test::CampusPar par_;
    std::vector<ColegioSoporte> colegios_;
    common::LoginState anterior_;
    test::VentanasSoporte ventanas_;
};

TEST_F(ConsolaSoporte, HeadListsTodaysTicketsOfEveryCampusWithShortNamesAndTypeNames)
{
    test::ScriptedDialogs dialogos;
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "Form_Consulta_Jefe_Soporte");
    EXPECT_EQ(w->windowTitle(), "Consulta Jefe de Soporte");
    EXPECT_EQ(w->dtp_fecha->date(), kHoySoporte);
    // The entry for everybody plus the two staff members of the fixture.
    EXPECT_EQ(w->cb_Funcionario_Soporte->count(), 3);
    EXPECT_EQ(w->cb_Funcionario_Soporte->itemText(0), "Todos los Funcionarios");
    EXPECT_EQ(w->cb_tiposoporte->count(), 6);
    EXPECT_EQ(w->cb_colegio->count(), 2);
    EXPECT_TRUE(w->cb_colegio->currentText().isEmpty());
    // isVisibleTo tells whether the frame would show if its window did, so the check does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(w->frame_ticket->isVisibleTo(w));

    w->check_Todo->setChecked(true);
    w->chk_fecha->setChecked(true);  // the day's requests
    w->cmd_consultar->click();
    EXPECT_EQ(cabecera(w), (QStringList{"Nº", "COLEGIO", "TICKET", "FECHA", "USUARIO", "SOPORTE", "ESTADO", "FOLIO"}));
    // Tickets 5 and 6 are missing because they are yesterday's. BETA's ticket is stored without
    // the accent and listed with it.
    EXPECT_EQ(filas(w), (QStringList{"ALFA 1 Hardware Pendiente", "ALFA 2 Software Atendido Solucionado",
                                     QString::fromUtf8("ALFA 3 Kalmeo Atendido Sin Solución"), "ALFA 4 HImpresora Abierto",
                                     "BETA 1 Internet Atendido Sin Solución"}));
    // The folio stays in the grid for the code to read, but its column has no width, so the user
    // does not see it.
    EXPECT_EQ(w->grid_ticket->colWidth(7), 0);
    EXPECT_TRUE(w->frame_ticket->isVisibleTo(w));
    // While a list shows, the filters are locked; a new search needs a reset first, which is why
    // tests that search twice in one window call limpiar() in between.
    EXPECT_FALSE(w->frame_filtros->isEnabled());
    EXPECT_FALSE(w->frame_consultar_por->isEnabled());
    enLaBaseDelLogin();
    w->cmd_detalle->click();
    test::GuardaCaptura(*w, "consulta_jefe_soporte");
}

TEST_F(ConsolaSoporte, HeadFiltersNarrowTheListAndANameNobodyHasFindsNothing)
{
    // The boxes ticked ("T" Todo, "N" number, "E" state, "F" staff member) and the filters' texts.
    struct Caso {
        // Goes into the trace, so a failure inside the loop names its case.
        const char* nombre;
        const char* marcas;
        QString colegio, tipo, usuario, numero, funcionario;
        int estado;              // the state option, -1 none
        QStringList esperadas;   // empty: "La busqueda no arrojo resultados"
    };
    // Kept apart because the accented text has to be decoded from UTF-8 and is part of one of the
    // expected lists.
    const QString sinSolucionTilde = QString::fromUtf8("ALFA 3 Kalmeo Atendido Sin Solución");
    // Unknown texts differ by filter: a type nobody knows ("Impresoras") sets no condition, while
    // an unknown user or staff member finds nothing. The blanks around " Colegio Beta " must not
    // matter. Without "T" only the login's database is searched: state 1 finds tickets 3 and 6 of
    // ALFA but not BETA's ticket in the same state, and number 5 finds ALFA's although Colegio
    // Beta is chosen.
    const Caso casos[] = {
            {"one campus by name", "T", " Colegio Beta ", {}, {}, {}, {}, -1, {"BETA 1 Internet Atendido Sin Solución"}},
            {"type: upper-case codes are no type's", "T", "Colegio Alfa", "Hardware", {}, {}, {}, -1,
             {"ALFA 1 Hardware Pendiente"}},
            {"a type text of no type admits every request", "T", "Colegio Beta", "Impresoras", {}, {}, {}, -1,
             {"BETA 1 Internet Atendido Sin Solución"}},
            {"requesting user", "T", {}, {}, "Juan Soto", {}, {}, -1,
             {"ALFA 2 Software Atendido Solucionado", "ALFA 4 HImpresora Abierto", "BETA 1 Internet Atendido Sin Solución"}},
            {"a user nobody is", "T", {}, {}, "Nadie", {}, {}, -1, {}},
            {"both spellings of a state, in the login's database", "E", {}, {}, {}, {}, {}, 1,
             {sinSolucionTilde, "ALFA 6 Otros Atendido Sin Solución"}},
            {"a number without Todo: the login's database only, any date", "N", "Colegio Beta", {}, {}, "5", {}, -1,
             {"ALFA 5 Email Cerrado"}},
            {"a number with Todo: today's, on every campus", "TN", {}, {}, {}, "1", {}, -1,
             {"ALFA 1 Hardware Pendiente", "BETA 1 Internet Atendido Sin Solución"}},
            {"staff member", "F", {}, {}, {}, {}, QString::fromUtf8("Berta Díaz"), -1,
             {"ALFA 2 Software Atendido Solucionado", "ALFA 6 Otros Atendido Sin Solución"}},
            {"every staff member is no condition", "FE", {}, {}, {}, {}, "Todos los Funcionarios", 4,
             {"ALFA 5 Email Cerrado"}},
            {"a staff name nobody has", "F", {}, {}, {}, {}, "Nadie", -1, {}},
    };
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // One window serves all the cases, so the reset unlocks the filters and clears what the
        // case before left ticked, typed or listed.
        w->limpiar();
        test::ScriptedDialogs dialogos;
        // Scripted before the click, as the search raises its box while the click is still
        // running.
        if (c.esperadas.isEmpty())
            dialogos.expectMessageExact("La busqueda no arrojo resultados");
        const QString marcas = QString::fromLatin1(c.marcas);
        w->check_Todo->setChecked(marcas.contains('T'));
        w->check_ticketespecifico->setChecked(marcas.contains('N'));
        w->check_ticketestado->setChecked(marcas.contains('E'));
        w->check_FuncionarioSoporte->setChecked(marcas.contains('F'));
        // Every box is written in every case, empty ones too, so no text of an earlier case takes
        // part in the search.
        elige(w->cb_colegio, c.colegio);
        elige(w->cb_tiposoporte, c.tipo);
        elige(w->cb_usuario, c.usuario);
        elige(w->cb_Funcionario_Soporte, c.funcionario);
        w->txt_numero_ticket->setText(c.numero);
        // These options are not numbered like those of a state change: here 1 is Atendido Sin
        // Solucion, 2 Pendiente and 4 Cerrado, whereas opt_cambiar has 0, 3 and 4 for them.
        if (c.estado >= 0)
            w->Option1[c.estado]->setChecked(true);
        w->cmd_consultar->click();
        dialogos.verify();
        if (c.esperadas.isEmpty()) {
            // Back to filtering, with nothing of an earlier list left.
            EXPECT_TRUE(w->frame_filtros->isEnabled());
            EXPECT_FALSE(w->frame_ticket->isVisibleTo(w));
            // An empty list is the heading and one blank row, so two rows do not mean that a
            // ticket was found; the blank campus cell in row 1 does tell.
            EXPECT_EQ(w->grid_ticket->rows(), 2);
            EXPECT_TRUE(w->grid_ticket->textMatrix(1, 1).isEmpty());
        } else {
            EXPECT_EQ(filas(w), c.esperadas);
        }
        enLaBaseDelLogin();
    }
}

TEST_F(ConsolaSoporte, EveryCampusSearchTellsEachCampusNotReachedAndListsTheRest)
{
    // A campus whose `cfg` address the workstation does not list is never contacted; one listed whose
    // tables are gone fails its query as a server dying mid-search would.
    db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES "
                            "('IP_GAMMA', '10.255.255.1', 'Colegio Gamma', '')");
    // Only the second campus loses its table. The server still accepts connections, so the failure
    // comes from the query and not from connecting.
    par_.connection().execute("DROP TABLE spte_ticket");
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    // Gamma counts because it has a cfg row, although it is missing from the campus list. Its row
    // has to be inserted before the window opens, since the count is taken straight after.
    EXPECT_EQ(w->cb_colegio->count(), 3);
    test::ScriptedDialogs dialogos;
    // One box for each campus left out, by its full name; the search must go on after both, as the
    // list below shows ALFA's tickets.
    dialogos.expectMessageExact(QString::fromUtf8("No hubo conección con Colegio Beta"));
    dialogos.expectMessageExact(QString::fromUtf8("No hubo conección con Colegio Gamma"));
    w->check_Todo->setChecked(true);
    w->chk_fecha->setChecked(true);  // the day's requests
    w->cmd_consultar->click();
    dialogos.verify();
    EXPECT_EQ(filas(w), (QStringList{"ALFA 1 Hardware Pendiente", "ALFA 2 Software Atendido Solucionado",
                                     QString::fromUtf8("ALFA 3 Kalmeo Atendido Sin Solución"), "ALFA 4 HImpresora Abierto"}));
    enLaBaseDelLogin();
}

// A campus whose server answers but whose ticket tables another session holds: while the console
// waits for it, the program goes on (a timer of the main window fires) and the progress window
// names the campus awaited; the console takes no input and does not close meanwhile; after the
// workstation's wait the campus is named and left out, and the other's tickets are listed. A state
// change on a ticket that campus holds is told likewise, naming it, and writes nothing.
// The whole seconds a "No hubo respuesta de … en N segundos" box says, ending in `resto`; -1 for
// another text.
qint64 segundosDichos(const QString& texto, const QString& resto)
{
    // The ending is escaped, so its full stop matches only a full stop, and the pattern is tied to
    // the end of the text. "No hubo respuesta de Colegio Beta en 3 segundos: la búsqueda siguió
    // sin sus tickets." gives 3. With another ending the result is -1, which fails a check for at
    // least 2.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(" en (\\d+) segundos?") + QRegularExpression::escape(resto) + QStringLiteral("$"))
            .match(texto);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

TEST_F(ConsolaSoporte, AHeldCampusIsAwaitedNamedAndLeftOutWhileTheConsoleStaysAlive)
{
    // A wait of two seconds leaves time for the 500 ms timer below to fire while the console is
    // still waiting.
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "2");
    // The lock belongs to par_'s own session. The console reaches that campus through another one,
    // so it connects normally and then hangs on its query until UNLOCK TABLES.
    par_.connection().execute("LOCK TABLES spte_ticket WRITE");
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    // The flags start at the values the test refuses. If the timer does not fire during the wait,
    // they stay true and the checks after the search fail, instead of passing unseen.
    struct Visto {
        QString progreso;
        bool habilitada = true;
        bool cerro = true;
    };
    // What a timer of the main window sees while the handler waits.
    const auto mientras = [&](Visto& v) {
        // Fires only if the waiting handler lets events through, which is what is being tested.
        // The lambda writes to v by reference, so each Visto is declared outside the block whose
        // click it watches. close() returns false when the window refuses to close.
        QTimer::singleShot(500, w, [&v, w] {
            if (const common::Form_Progress* p = common::openProgress())
                v.progreso = p->label();
            v.habilitada = w->isEnabled();
            v.cerro = w->close();
        });
    };
    Visto busqueda;
    mientras(busqueda);
    {
        test::ScriptedDialogs dialogos;
        // Only the start of the text is fixed, as the seconds depend on the run; segundosDichos
        // checks the rest afterwards.
        dialogos.expectMessage(QStringLiteral("No hubo respuesta de Colegio Beta en "));
        w->check_Todo->setChecked(true);
        w->chk_fecha->setChecked(true);  // the day's requests
        w->cmd_consultar->click();
        dialogos.verify();
        ASSERT_FALSE(dialogos.messages().empty());
        // At least the two seconds configured, not exactly two, because a loaded machine may wait
        // longer.
        EXPECT_GE(segundosDichos(dialogos.messages().back().text, QString::fromUtf8(": la búsqueda siguió sin sus tickets.")),
                  2)
            << dialogos.messages().back().text.toStdString();
    }
    // ALFA has already answered and counts as the one ready; BETA is the campus still awaited.
    EXPECT_EQ(busqueda.progreso, "Buscando tickets: esperando a Colegio Beta (1 de 2 colegios listos)");
    EXPECT_FALSE(busqueda.habilitada);
    EXPECT_FALSE(busqueda.cerro);
    // The console must be usable again and the progress window gone once the search returns, even
    // though a campus was given up.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(common::openProgress());
    EXPECT_EQ(filas(w), (QStringList{"ALFA 1 Hardware Pendiente", "ALFA 2 Software Atendido Solucionado",
                                     QString::fromUtf8("ALFA 3 Kalmeo Atendido Sin Solución"), "ALFA 4 HImpresora Abierto"}));
    enLaBaseDelLogin();

    // Listed once the campus lets go, its ticket then held by another session of that campus.
    par_.connection().execute("UNLOCK TABLES");
    // The list left by the first search keeps the filters locked, so they are released before
    // searching again.
    w->limpiar();
    {
        test::ScriptedDialogs dialogos;
        w->check_Todo->setChecked(true);
        w->cmd_consultar->click();
    }
    seleccionaTicket(w, "BETA", "1");
    // Held by hand: a transaction of the program's own would keep any box from showing.
    par_.connection().execute("START TRANSACTION");
    // The row stays locked until the ROLLBACK below. The list was read before, so it is the change
    // of state that has to wait for it.
    par_.connection().query("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 1 FOR UPDATE");
    Visto cambio;
    mientras(cambio);
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessage(QStringLiteral("No hubo respuesta de BETA en "));
        cambia(w, 0, "Detalle escrito");
        dialogos.verify();
        // It waited for the row, and as often as the change ran again: it says what it waited.
        ASSERT_FALSE(dialogos.messages().empty());
        // The ending names the ticket and asks the user to try later, so this checks the whole
        // message except the exact number of seconds.
        EXPECT_GE(segundosDichos(dialogos.messages().back().text,
                                 QString::fromUtf8(": el ticket 1 no cambió de estado. Inténtelo de nuevo más tarde.")),
                  2)
            << dialogos.messages().back().text.toStdString();
    }
    par_.connection().execute("ROLLBACK");
    // Here the campus goes by its short name, as in the grid's row, while a search names it in
    // full.
    EXPECT_EQ(cambio.progreso, "Cambiando el estado del ticket 1: esperando a BETA");
    // Still the spelling without accent that the fixture stored: the row was not rewritten. The
    // history is empty too, so no half of the change remained.
    EXPECT_EQ(estadoEn(par_.connection(), 1), "Atendido Sin Solucion");
    EXPECT_EQ(par_.connection().scalar("SELECT COUNT(*) FROM spte_respuestas").toInt(), 0);
    // The detail is kept, so the user can try again without typing it once more.
    EXPECT_EQ(w->txt_detalle->toPlainText(), "Detalle escrito");
    // Emptied again so that the short wait does not reach later tests that read the same ini file.
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "");
    enLaBaseDelLogin();
}

TEST_F(ConsolaSoporte, ResetEmptiesFiltersAndListSoASearchOfNothingShowsNoOldList)
{
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    {
        test::ScriptedDialogs dialogos;
        w->check_Todo->setChecked(true);
        w->check_ticketestado->setChecked(true);
        elige(w->cb_tiposoporte, "Software");
        w->cmd_consultar->click();
        ASSERT_EQ(filas(w).size(), 1);
        // Set so that the reset has something to clear: the chosen target must go, while the
        // detail typed next to it must stay.
        w->opt_cambiar[2]->setChecked(true);
        w->txt_detalle->setPlainText("queda");
        w->cmd_limpiar->click();
    }
    EXPECT_TRUE(w->frame_filtros->isEnabled());
    EXPECT_TRUE(w->frame_consultar_por->isEnabled());
    EXPECT_FALSE(w->check_Todo->isChecked());
    EXPECT_FALSE(w->check_ticketestado->isChecked());
    EXPECT_FALSE(w->frame_estado->isVisibleTo(w));
    EXPECT_FALSE(w->frame_ticket->isVisibleTo(w));
    EXPECT_TRUE(w->cb_tiposoporte->currentText().isEmpty());
    // Only the chosen text is cleared; the type box keeps its six entries.
    EXPECT_EQ(w->cb_tiposoporte->count(), 6);
    EXPECT_FALSE(w->opt_cambiar[2]->isChecked());
    EXPECT_EQ(w->txt_detalle->toPlainText(), "queda");
    EXPECT_EQ(w->dtp_fecha->date(), kHoySoporte);

    // Nothing ticked runs nothing: the emptied list is no result.
    test::ScriptedDialogs dialogos;
    // This is the only box expected from here to the end of the test, so the three buttons below
    // must neither act nor say anything.
    dialogos.expectMessageExact("La busqueda no arrojo resultados");
    w->cmd_consultar->click();
    // "Cambiar", "Consulta" and "Imprimir" have no ticket to act on.
    w->opt_cambiar[0]->setChecked(true);
    // State and detail are both filled in, so "Cambiar" has only the missing ticket to stop it.
    w->txt_detalle->setPlainText("nada");
    w->cmd_cambiar->click();
    w->cmd_consulta->click();
    w->cmd_imprimir->click();
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM spte_respuestas").toInt(), 0);
}

TEST_F(ConsolaSoporte, HeadMovesATicketOnItsOwnCampusAndKeepsItsAnswerRow)
{
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    {
        test::ScriptedDialogs dialogos;
        w->check_Todo->setChecked(true);
        w->cmd_consultar->click();
    }
    // Two tickets numbered 1: the one of the row chosen moves, on its campus.
    seleccionaTicket(w, "BETA", "1");
    {
        test::ScriptedDialogs dialogos;
        // Two refusals in this order: first a detail without a target state, then a target state
        // without a detail.
        dialogos.expectMessageExact("Para realizar un cambio de estado primero debe seleccionar uno");
        dialogos.expectMessageExact("Para poder cambiar el estado, primero debe ingresar el detalle");
        w->txt_detalle->setPlainText("x");
        w->cmd_cambiar->click();
        w->txt_detalle->clear();
        w->opt_cambiar[3]->setChecked(true);
        w->cmd_cambiar->click();
    }
    // guardado is what the table must hold and listado what the grid must show. They differ only
    // in the accent of "Sin Solución".
    struct Paso {
        int opcion;
        const char* detalle;
        const char* guardado;
        const char* listado;
        int historia;
        int respuestas;  // spte_respuesta rows
    };
    // The steps run on one ticket, each from the state the last one left. The history gains a row
    // each time, 1 to 5, even when the state stays the same. The answer row does not exist after
    // Pendiente, appears with Cerrado and stays a single one through the reopening and both final
    // answers.
    const Paso pasos[] = {
            {3, "En espera de repuesto", "Pendiente", "Pendiente", 1, 0},
            {4, "Se cambió la tarjeta", "Cerrado", "Cerrado", 2, 1},
            {2, "Volvió a fallar", "Abierto", "Abierto", 3, 1},
            // The caption's accent is not stored; the list shows the caption.
            {0, "Sin arreglo", "Atendido Sin Solucion", "Atendido Sin Solución", 4, 1},
            {0, "Otra vez", "Atendido Sin Solucion", "Atendido Sin Solución", 5, 1},  // the same state again
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.detalle);
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Cambio de estado fue realizado con exito");
        cambia(w, p.opcion, QString::fromUtf8(p.detalle));
        dialogos.verify();
        EXPECT_EQ(estadoEn(par_.connection(), 1), p.guardado);
        // Read at the current row, so the change must also leave the selection on the ticket that
        // was moved.
        EXPECT_EQ(w->grid_ticket->textMatrix(w->grid_ticket->row(), 6), QString::fromUtf8(p.listado));
        // A change that succeeds empties the detail, the opposite of one that fails, which keeps
        // it.
        EXPECT_TRUE(w->txt_detalle->toPlainText().isEmpty());
        EXPECT_EQ(par_.connection().scalar("SELECT COUNT(*) FROM spte_respuestas WHERE ticket = 1").toInt(), p.historia);
        EXPECT_EQ(par_.connection().scalar("SELECT COUNT(*) FROM spte_respuesta WHERE ticket = 1").toInt(), p.respuestas);
        enLaBaseDelLogin();
    }
    const platform::RecordSet r = par_.connection().query(
            "SELECT detalle, estado_respuesta, usuario_confirmo FROM spte_respuesta WHERE ticket = 1");
    // The detail of the last step shows that an answer given again overwrites the existing row and
    // does not add a second one.
    EXPECT_EQ(r.at(0, 0).toString(), "Otra vez");
    EXPECT_EQ(r.at(0, 1).toString(), "Atendido Sin Solucion");
    EXPECT_EQ(r.at(0, 2).toString(), "NO");
    // The login's ticket 1 was never touched.
    EXPECT_EQ(estadoEn(db.connection(), 1), "Pendiente");
    // The history must be written on the ticket's own campus, so the login's database has none.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM spte_respuestas").toInt(), 0);
}

// A request assigned to two staff members is listed twice: a change shows on both rows, and the
// other row then moves on from the new state.
TEST_F(ConsolaSoporte, HeadChangeShowsOnEveryRowOfTheTicket)
{
    // Folio 102 belongs to ticket 2, already assigned to Berta. The second assignment makes the
    // search return the ticket twice, once for each staff member.
    db.connection().execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (102, '11111111-1')");
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    {
        test::ScriptedDialogs dialogos;
        w->check_ticketespecifico->setChecked(true);
        w->txt_numero_ticket->setText("2");
        w->cmd_consultar->click();
    }
    ASSERT_EQ(filas(w), (QStringList{"ALFA 2 Software Atendido Solucionado", "ALFA 2 Software Atendido Solucionado"}));
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Cambio de estado fue realizado con exito");
        cambia(w, 4, "Cerrado por el usuario");
        dialogos.verify();
    }
    EXPECT_EQ(filas(w), (QStringList{"ALFA 2 Software Cerrado", "ALFA 2 Software Cerrado"}));
    // A row still holding the old state would have its change refused, as happens when another
    // console moves a ticket. This second change therefore passes only if the first refreshed both
    // rows.
    w->grid_ticket->setRow(1);
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Cambio de estado fue realizado con exito");
        cambia(w, 2, "Reabierto");
        dialogos.verify();
    }
    EXPECT_EQ(estadoEn(db.connection(), 2), "Abierto");
    EXPECT_EQ(filas(w), (QStringList{"ALFA 2 Software Abierto", "ALFA 2 Software Abierto"}));
}

// A change refused or failing midway writes nothing, and the list and the detail stay as they were.
TEST_F(ConsolaSoporte, AChangeRefusedOrFailingLeavesNothingAndTheListAsItWas)
{
    // antes is SQL run behind the console's back after the listing, mensaje a part of the box the
    // user gets, and guardado the state the table must hold at the end.
    struct Caso {
        const char* nombre;
        const char* antes;    // done outside the console between the listing and "Cambiar"
        int opcion;
        const char* mensaje;  // a part of what the user is told
        const char* guardado;
    };
    // In the first case the row still says Atendido Solucionado while the table says Cerrado, so
    // the change is refused with a text that contains the ticket's number. In the second the
    // trigger breaks the change at its answer row, and the new state and the history row must be
    // undone with it. The trigger stays in the database, so a case added after it could not insert
    // an answer row either.
    const Caso casos[] = {
            {"another console moved it since the listing",
             "UPDATE spte_ticket SET estado_actual = 'Cerrado' WHERE numero_ticket = 2", 2, "2", "Cerrado"},
            {"its answer row fails after its history row",
             "CREATE TRIGGER spte_respuesta_falla BEFORE INSERT ON spte_respuesta FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin espacio'",
             4, "sin espacio", "Atendido Solucionado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new opener for each case gives a new console, with no list, detail or locked filters
        // from the case before.
        test::VentanasSoporte propias;
        auto* w = qobject_cast<Form_Consulta_Soporte*>(propias.openWindow(PerfilJefeSoporte().ventana));
        ASSERT_NE(w, nullptr);
        {
            test::ScriptedDialogs dialogos;
            w->check_ticketespecifico->setChecked(true);
            w->txt_numero_ticket->setText("2");
            w->cmd_consultar->click();
        }
        ASSERT_EQ(filas(w), QStringList{"ALFA 2 Software Atendido Solucionado"});
        // Runs after the listing on purpose: done earlier, the console would list the new state
        // and have nothing to refuse.
        db.connection().execute(QString::fromLatin1(c.antes));
        test::ScriptedDialogs dialogos;
        dialogos.expectMessage(QString::fromLatin1(c.mensaje));
        cambia(w, c.opcion, "Detalle escrito");
        dialogos.verify();
        EXPECT_EQ(estadoEn(db.connection(), 2), c.guardado);
        EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM spte_respuestas").toInt(), 0);
        // The grid keeps the state it listed, in the first case too, where the table already holds
        // Cerrado.
        EXPECT_EQ(w->grid_ticket->textMatrix(1, 6), "Atendido Solucionado");
        EXPECT_EQ(w->txt_detalle->toPlainText(), "Detalle escrito");
        enLaBaseDelLogin();
        // Puts back the state the first case changed, so the next one lists the ticket as
        // expected.
        db.connection().execute("UPDATE spte_ticket SET estado_actual = 'Atendido Solucionado' WHERE numero_ticket = 2");
    }
}

TEST_F(ConsolaSoporte, EachConsoleShowsAndPrintsTheRequestOfTheRowsOwnCampus)
{
    common::loginState().RutaApp = test::sourceDir() + QLatin1Char('/');
    QTemporaryDir carpeta;
    for (const PerfilConsolaSoporte* perfil : {&PerfilJefeSoporte(), &PerfilFuncionarioSoporte()}) {
        SCOPED_TRACE(perfil->ventana.toStdString());
        // ANA can open both consoles: the fixture's administrator role admits her to the head's
        // and her staff row gives the other its tickets, BETA's ticket 1 among them.
        common::loginState().UsuarioActual = "ANA";
        test::VentanasSoporte propias;
        auto* w = qobject_cast<Form_Consulta_Soporte*>(propias.openWindow(perfil->ventana, {}));
        ASSERT_NE(w, nullptr);
        {
            test::ScriptedDialogs dialogos;
            w->check_Todo->setChecked(true);
            w->cmd_consultar->click();
        }
        // The login's campus has a ticket 1 too: the request read is the other campus's.
        seleccionaTicket(w, "BETA", "1");
        test::ScriptedDialogs dialogos;
        w->cmd_consulta->click();
        auto* consulta = qobject_cast<Form_Consulta_Solicitud*>(propias.findWindow("Form_Consulta_Solicitud"));
        ASSERT_NE(consulta, nullptr);
        ASSERT_TRUE(consulta->solicitud().has_value());
        // Folio 201 exists only on the second campus; reading the login's ticket 1 would give 101.
        EXPECT_EQ(consulta->solicitud()->folio, "201");
        EXPECT_EQ(consulta->solicitud()->solicitud, "iSin red");

        // Set up before the click, so that the report goes to a PDF in the temporary folder, where
        // its text can be read back.
        test::InformeEnPdf pdf(w->solicitudImpresa().reporte(), carpeta.path(), perfil->ventana);
        w->cmd_imprimir->click();
        ASSERT_EQ(pdf.archivos.size(), 1);
        EXPECT_TRUE(test::pdfText(pdf.archivos[0]).contains("Sin red"));
        // Printing must not leave the report's form on the screen.
        EXPECT_FALSE(w->solicitudImpresa().isVisible());
        enLaBaseDelLogin();
    }
}

TEST_F(ConsolaSoporte, StaffSeesOnlyItsTicketsAndMovesThemAlongItsTable)
{
    common::loginState().UsuarioActual = "ANA";
    common::loginState().CargoUsuario = "#SOP#";
    Form_Consulta_Soporte* w = abre(PerfilFuncionarioSoporte());
    ASSERT_NE(w, nullptr);
    // The name is spelt this way everywhere it is compared, here and in the check of the tools
    // menu, so changing it means changing it in all those places.
    EXPECT_EQ(w->objectName(), "Form_Consuta_Funcionario_Soporte");
    EXPECT_EQ(w->windowTitle(), "Consulta Funcionario de Soporte");
    // This console has no filter by staff member, so the pointer is null and code shared by both
    // profiles must check it before use.
    EXPECT_EQ(w->check_FuncionarioSoporte, nullptr);
    // Only the users whose requests are Ana's.
    QStringList usuarios;
    for (int i = 0; i < w->cb_usuario->count(); ++i)
        usuarios << w->cb_usuario->itemText(i);
    usuarios.sort();
    // Ana's tickets come from Pedro (1, 3 and 5 on ALFA) and from Juan (4 on ALFA, 1 on BETA).
    // Each user appears once, however many requests he made.
    EXPECT_EQ(usuarios, (QStringList{"Juan Soto", "Pedro Pérez"}));
    {
        test::ScriptedDialogs dialogos;
        w->check_Todo->setChecked(true);
        w->chk_fecha->setChecked(true);  // the day's requests
        w->cmd_consultar->click();
    }
    test::GuardaCaptura(*w, "consulta_funcionario_soporte");
    // The label carries the staff member's rut but is hidden from the user.
    EXPECT_EQ(w->lbl_rut_personal->text(), "11111111-1");
    EXPECT_FALSE(w->lbl_rut_personal->isVisibleTo(w));
    EXPECT_EQ(cabecera(w).mid(5, 2), (QStringList{"TIPO SOPORTE", "ESTADO ACTUAL"}));  // no field names
    // ALFA's ticket 2 is of today as well, but it is assigned to Berta and so is not listed.
    EXPECT_EQ(filas(w), (QStringList{"ALFA 1 Hardware Pendiente", QString::fromUtf8("ALFA 3 Kalmeo Atendido Sin Solución"),
                                     "ALFA 4 HImpresora Abierto", "BETA 1 Internet Atendido Sin Solución"}));

    // Refused: nothing written, the row's message.
    seleccionaTicket(w, "ALFA", "1");
    {
        test::ScriptedDialogs dialogos;
        // Unlike the head, the staff member is bound to a table of moves: Pendiente cannot go
        // straight to Cerrado, and the box names the states it can go to.
        dialogos.expectMessageExact(
                "Del estado Pendiente solo puede pasar a Atendido Solucionado o Atendido Sin Solucion");
        cambia(w, 4, "cerrar");
    }
    EXPECT_EQ(estadoEn(db.connection(), 1), "Pendiente");
    // "Abierto" is moved by no target, and nothing is said.
    seleccionaTicket(w, "ALFA", "4");
    {
        test::ScriptedDialogs dialogos;
        // No box is scripted, so the click must neither speak nor write: Abierto stays as it was.
        cambia(w, 3, "a pendiente");
    }
    EXPECT_EQ(estadoEn(db.connection(), 4), "Abierto");
    // The accented state moves as the plain one does.
    seleccionaTicket(w, "ALFA", "3");
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Cambio de estado fue realizado con exito");
        // Ticket 3 is the one stored with the accent. If the table of moves knew only the plain
        // spelling, this change would not go through.
        cambia(w, 1, "Resuelto al final");
    }
    EXPECT_EQ(estadoEn(db.connection(), 3), "Atendido Solucionado");
    enLaBaseDelLogin();
}

TEST_F(ConsolaSoporte, StaffCannotMoveATicketReassignedSinceTheListing)
{
    common::loginState().UsuarioActual = "ANA";
    Form_Consulta_Soporte* w = abre(PerfilFuncionarioSoporte());
    ASSERT_NE(w, nullptr);
    {
        test::ScriptedDialogs dialogos;
        w->check_ticketestado->setChecked(true);
        // Option 2 is Pendiente, which leaves only ticket 1 of Ana's on the login's campus.
        w->Option1[2]->setChecked(true);
        w->cmd_consultar->click();
    }
    ASSERT_EQ(filas(w), QStringList{"ALFA 1 Hardware Pendiente"});
    // Made in a session of its own, as another user's program would, between the listing and the
    // change. Folio 101 is ticket 1, which now belongs to Berta although the list still shows it
    // as Ana's.
    db.openAnother()->execute("UPDATE spte_asignacion SET rut_personal_soporte = '22222222-2' WHERE folio_solicitud = 101");
    test::ScriptedDialogs dialogos;
    // Only the ticket's number is looked for in the box, not the wording around it.
    dialogos.expectMessage("1");
    cambia(w, 1, "hecho");
    dialogos.verify();
    EXPECT_EQ(estadoEn(db.connection(), 1), "Pendiente");
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM spte_respuestas").toInt(), 0);
}

TEST_F(ConsolaSoporte, AUserWithoutAStaffRowIsToldAtEverySearch)
{
    common::loginState().UsuarioActual = "JEFA";  // an administrator, not on the staff
    Form_Consulta_Soporte* w = abre(PerfilFuncionarioSoporte());
    ASSERT_NE(w, nullptr);
    // Twice in the same window: the message must come at each search, and the filters must stay
    // enabled so that a second search is possible without a reset.
    for (int vez = 0; vez < 2; ++vez) {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Su usuario tiene problemas");
        w->check_Todo->setChecked(true);
        w->cmd_consultar->click();
        dialogos.verify();
        EXPECT_TRUE(w->frame_ticket->isVisibleTo(w));
        EXPECT_TRUE(w->frame_filtros->isEnabled());
        EXPECT_TRUE(w->grid_ticket->textMatrix(1, 1).isEmpty());
    }
}

TEST_F(ConsolaSoporte, EachConsoleAsksAgainAsItOpensWhoMaySeeIt)
{
    struct Caso {
        const char* usuario;
        const char* cargo;
        bool jefe, funcionario;
    };
    // Administrators are admitted to both consoles and a staff member to her own only. PEDRO, with
    // neither the role nor a staff row, is turned away from both.
    const Caso casos[] = {
            {"JEFA", "#ADM#", true, true},
            {"ANA", "#SOP#", false, true},   // a staff row
            {"PEDRO", "#PRO#", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        common::loginState().UsuarioActual = c.usuario;
        common::loginState().CargoUsuario = c.cargo;
        test::VentanasSoporte propias;
        for (const auto& [perfil, admitido] :
             {std::pair{&PerfilJefeSoporte(), c.jefe}, std::pair{&PerfilFuncionarioSoporte(), c.funcionario}}) {
            test::ScriptedDialogs dialogos;
            // A refusal must be told with a box about privileges as well as give no window; an
            // admitted user must see no box.
            if (!admitido)
                dialogos.expectMessage("privilegios");
            QWidget* w = propias.openWindow(perfil->ventana, {});
            EXPECT_EQ(w != nullptr, admitido) << perfil->ventana.toStdString();
        }
        // "Herramientas" offers the staff's console, besides to administrators, to the staff.
        ASSERT_EQ(propias.herramientas.size(), 2u);
        for (const common::ToolWindow& t : propias.herramientas) {
            // The captions are compared with the window titles the consoles carry when open.
            EXPECT_EQ(t.caption, t.name == "Form_Consulta_Jefe_Soporte" ? "Consulta Jefe de Soporte"
                                                                        : "Consulta Funcionario de Soporte");
            // The menu asks this function only about the staff, so it is false even for JEFA,
            // whose role as administrator is dealt with apart. The head's entry has no such
            // function at all, which the other branch checks. The std::string makes the comparison
            // one of texts and not of pointers.
            if (t.name == "Form_Consuta_Funcionario_Soporte")
                EXPECT_EQ(t.privilegio(), std::string(c.usuario) == "ANA");
            else
                EXPECT_FALSE(t.privilegio);
        }
    }
}

// In the main window on the cashier's screen the console opens with its filters alone; the list and
// the detail make room for themselves as they show, and all of it fits the work area.
TEST_F(ConsolaSoporte, EachConsoleMakesRoomForItsListAndDetailInTheMainWindow)
{
    common::loginState().UsuarioActual = "ANA";
    for (const PerfilConsolaSoporte* perfil : {&PerfilJefeSoporte(), &PerfilFuncionarioSoporte()}) {
        SCOPED_TRACE(perfil->ventana.toStdString());
        QMdiArea area;
        auto* w = new Form_Consulta_Soporte(*perfil);
        QMdiSubWindow* marco = test::AbreComoLaVentanaPrincipal(area, w);
        {
            test::ScriptedDialogs dialogos;
            w->check_Todo->setChecked(true);
            w->cmd_consultar->click();
        }
        w->cmd_detalle->click();
        // Showing the frames posts layout events, and handling these can post more, so one round
        // may stop before the sizes have settled.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(w->frame_ticket->isVisible());
        ASSERT_TRUE(w->frame_detalle->isVisible());
        // Nothing squeezed under what it needs, the frame inside the area.
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
        // The frame with its borders is compared with the visible part of the area, so a console
        // that grew past the edge fails even if its own layout is right.
        EXPECT_TRUE(area.viewport()->rect().contains(marco->geometry()));
        // Compares addresses, which works because the profile function returns a reference to the
        // same object at each call.
        test::GuardaCapturaComoSeVe(*w, perfil == &PerfilJefeSoporte() ? "consulta_jefe_soporte_principal"
                                                                       : "consulta_funcionario_soporte_principal");
    }
}

TEST_F(ConsolaSoporte, TheNumberTakesDigitsOnlyAndTheDetailNoMoreThanItsColumn)
{
    Form_Consulta_Soporte* w = abre(PerfilJefeSoporte());
    ASSERT_NE(w, nullptr);
    w->check_ticketespecifico->setChecked(true);
    // Typed key by key, as a user would, so that the field can refuse each character: from "1a2-3"
    // the letter and the hyphen are dropped.
    QTest::keyClicks(w->txt_numero_ticket, "1a2-3");
    EXPECT_EQ(w->txt_numero_ticket->text(), "123");

    w->txt_detalle->setPlainText("hasta aquí");
    // One character more than the column holds. The limit is asked of the database, so the test
    // follows the column if its length changes.
    QApplication::clipboard()->setText(QString(LargoDetalleSoporte(db.connection()) + 1, QLatin1Char('x')));
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("Detalle");
    QTest::keyClick(w->txt_detalle, Qt::Key_V, Qt::ControlModifier);
    dialogos.verify();
    // The paste is refused as a whole: no part of it is added, and the text already there stays.
    EXPECT_EQ(w->txt_detalle->toPlainText(), QString::fromUtf8("hasta aquí"));
}

}  // namespace
}  // namespace kalmeo::support

namespace kalmeo::support {
namespace {

// On the demo campus: the support head moves one of the day's tickets, and a staff member moves one
// assigned to him and prints its request.
TEST(ConsolaSoporteDemo, TheHeadAndAStaffMemberMoveDemoTicketsAndTheRequestPrints)
{
    // This test does not use the fixture: it sets the globals by hand and puts them back at its
    // end. It fixes no clock either, so the day's tickets are not those of kHoySoporte.
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs", "disciplina", "talleres", "soporte"});
    const QString servidor = test::testServer().server + ":" + qEnvironmentVariable("KALMEO_DB_PORT");
    // The demo row is pointed at the test server, with the same address as the list below, because
    // a campus whose address is not listed is not contacted.
    db.connection().execute("UPDATE cfg SET valor = ?, agno = ? WHERE param = 'IP_01'", {servidor, db.name()});
    const std::vector<ColegioSoporte> colegios{{"COLEGIO ARDESSA BRISAL", "BRISAL", servidor}};
    setColegiosSoporteParaPruebas(&colegios);
    // A copy, not a reference, so it still holds the old values after the changes that follow.
    const common::LoginState anterior = common::loginState();
    common::ConexionBD = db.shared();
    common::loginState().NombreBD = db.name();
    common::loginState().RutaApp = test::sourceDir() + QLatin1Char('/');
    common::loginState().UsuarioActual = "ADMIN";
    common::loginState().CargoUsuario = "#ADM#";
    QTemporaryDir carpeta;
    {
        // The opener lives in its own block, so the head's console is gone before the user changes
        // below.
        test::VentanasSoporte ventanas;
        auto* jefe = qobject_cast<Form_Consulta_Soporte*>(ventanas.openWindow(PerfilJefeSoporte().ventana));
        ASSERT_NE(jefe, nullptr);
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Cambio de estado fue realizado con exito");
        jefe->check_Todo->setChecked(true);
        jefe->chk_fecha->setChecked(true);  // the day's requests
        jefe->cmd_consultar->click();
        ASSERT_EQ(jefe->grid_ticket->rows(), 5);  // the day's four requests
        for (int i = 1; i < jefe->grid_ticket->rows(); ++i)
            if (jefe->grid_ticket->textMatrix(i, 2) == "101")
                jefe->grid_ticket->setRow(i);
        // The loop says nothing when it finds no ticket 101, so this line and the state read after
        // the block are what confirm that the right row was moved.
        EXPECT_EQ(jefe->grid_ticket->textMatrix(jefe->grid_ticket->row(), 1), "BRISAL");
        // Option 3 is Pendiente, the very state the staff member searches for next.
        jefe->opt_cambiar[3]->setChecked(true);
        jefe->txt_detalle->setPlainText("Se pidió el equipo a convivencia.");
        jefe->cmd_cambiar->click();
    }
    EXPECT_EQ(db.connection().scalar("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 101").toString(),
              "Pendiente");

    common::loginState().UsuarioActual = "RAFUENTES";
    common::loginState().CargoUsuario = "#FIN#";
    {
        test::VentanasSoporte ventanas;
        auto* staff = qobject_cast<Form_Consulta_Soporte*>(ventanas.openWindow(PerfilFuncionarioSoporte().ventana));
        ASSERT_NE(staff, nullptr);
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Cambio de estado fue realizado con exito");
        staff->check_ticketestado->setChecked(true);
        // Pendiente again. Ticket 101 is now in that state too, so its absence from the list shows
        // that the search is limited to his own assignments.
        staff->Option1[2]->setChecked(true);
        staff->cmd_consultar->click();
        QStringList tickets;
        for (int i = 1; i < staff->grid_ticket->rows(); ++i)
            tickets << staff->grid_ticket->textMatrix(i, 2);
        tickets.sort();
        EXPECT_EQ(tickets, (QStringList{"102", "107"}));  // his pending ones, not the head's new one
        for (int i = 1; i < staff->grid_ticket->rows(); ++i)
            if (staff->grid_ticket->textMatrix(i, 2) == "102")
                staff->grid_ticket->setRow(i);
        staff->opt_cambiar[1]->setChecked(true);
        staff->txt_detalle->setPlainText("Instalado el lector.");
        staff->cmd_cambiar->click();
        // Created after the change of state but before the print click; the row chosen above is
        // still the current one, so it is ticket 102 that gets printed.
        test::InformeEnPdf pdf(staff->solicitudImpresa().reporte(), carpeta.path(), "demo");
        staff->cmd_imprimir->click();
        ASSERT_EQ(pdf.archivos.size(), 1);
        EXPECT_TRUE(test::pdfText(pdf.archivos[0]).contains("lector de PDF"));
    }
    EXPECT_EQ(db.connection().scalar("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 102").toString(),
              "Atendido Solucionado");
    // The list is a local variable, so the program must let go of its address before the test
    // returns.
    setColegiosSoporteParaPruebas(nullptr);
    common::loginState() = anterior;
    common::ConexionBD.reset();
}

}  // namespace
}  // namespace kalmeo::support
