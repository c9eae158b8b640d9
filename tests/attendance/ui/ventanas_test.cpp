#include "attendance/ui/ventanas.h"

#include "attendance/registro_fixture.h"
#include "attendance/ui/form_asist_sub.h"
#include "attendance/ui/form_asistencia.h"
#include "common/ui/window_opener.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kalmeo::attendance;
using kalmeo::common::OpenContext;
using kalmeo::common::ToolWindow;
using kalmeo::common::WindowFactory;
using kalmeo::test::RegistroTest;
using kalmeo::test::ScriptedDialogs;

namespace {

// Keeps what the area registers and makes its windows as the main window would.
class Registro : public kalmeo::common::WindowOpener {
public:
    // A QHash keeps one factory per name, so registering a name again replaces the earlier one.
    void registerWindow(const QString& name, WindowFactory factory) override { fabricas.insert(name, factory); }
    QWidget* openWindow(const QString&, const kalmeo::common::OpenOptions&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const ToolWindow& tool) override { herramientas.push_back(tool); }

    // Takes ownership of the window the factory returns, so it is destroyed with the pointer; a
    // refused window comes back as null. The name must have been registered, because value() gives
    // a default-constructed factory for an unknown one.
    std::unique_ptr<QWidget> crea(const QString& nombre, const QString& modo = {})
    {
        return std::unique_ptr<QWidget>(fabricas.value(nombre)(OpenContext{nombre, modo, nombre}));
    }

    QHash<QString, WindowFactory> fabricas;
    std::vector<ToolWindow> herramientas;
};

// Stores one month of calendar for the course before the windows are registered; the lateness
// register later lists exactly that month.
class VentanasTest : public RegistroTest {
protected:
    VentanasTest()
    {
        calendario("110", 3, "A", "MAR", dias(3, 2026));
        registraVentanas(registro);
    }
    Registro registro;
};

TEST_F(VentanasTest, HerramientasOffersTheThreeWindowsNothingElseOpens)
{
    // Asserted before the entries are read by index; they are kept in the order of registration.
    ASSERT_EQ(registro.herramientas.size(), 3u);
    const ToolWindow& calendario = registro.herramientas[0];
    EXPECT_EQ(calendario.caption, "Calendario de cursos");
    EXPECT_EQ(calendario.name, "Form_asistencia2");
    // The mode is what sets this entry apart: the same window name without it opens the lateness
    // register.
    EXPECT_EQ(calendario.mode, "calendario");
    EXPECT_EQ(registro.herramientas[1].caption, "Valores anuales");
    EXPECT_EQ(registro.herramientas[1].name, "Form_asistencia");
    EXPECT_EQ(registro.herramientas[2].caption, "Revisión de asistencia");
    EXPECT_EQ(registro.herramientas[2].name, "Form_asist_sub");
    for (const ToolWindow& t : registro.herramientas)
        EXPECT_EQ(t.group, "Asistencia");
}

TEST_F(VentanasTest, TheLatenessRegisterOpensForAnyoneTheOthersForAdministratorsOnly)
{
    ScriptedDialogs dialogos;
    // The role is global state read when a window is made, so changing it later in the test
    // affects only the windows made after that.
    kalmeo::common::loginState().CargoUsuario = "#PRO#";
    auto registroAtrasos = registro.crea("Form_asistencia2");
    ASSERT_NE(registroAtrasos, nullptr);
    auto* r = qobject_cast<Form_asistencia*>(registroAtrasos.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->modo(), ModoRegistro::Atrasos);
    // The windows are made but not shown, so isVisible() would be false for every frame;
    // isHidden() tells which ones were hidden explicitly.
    EXPECT_FALSE(r->fraAsiAlum->isHidden());
    EXPECT_EQ(r->cmbListaMeses->count(), 1);

    // Each tool is made with its own name and mode, as its menu entry would do. Verifying inside
    // the loop ties each message to its own window.
    for (const ToolWindow& t : registro.herramientas) {
        SCOPED_TRACE(t.caption.toStdString());
        dialogos.expectMessageExact("Esta ventana es solo para administradores.");
        EXPECT_EQ(registro.crea(t.name, t.mode), nullptr);
        dialogos.verify();
    }

    kalmeo::common::loginState().CargoUsuario = "#ADM#";
    auto calendario = registro.crea("Form_asistencia2", "calendario");
    auto* cal = qobject_cast<Form_asistencia*>(calendario.get());
    ASSERT_NE(cal, nullptr);
    // The calendar mode swaps the frames: the one for choosing the modality is open and the
    // student one, which the lateness register shows, is hidden.
    EXPECT_FALSE(cal->fraEscogeModal->isHidden());
    EXPECT_TRUE(cal->fraAsiAlum->isHidden());
    EXPECT_TRUE(cal->cmbModalidad->isEnabled());

    auto totales = registro.crea("Form_asistencia");
    auto* tot = qobject_cast<Form_asistencia*>(totales.get());
    ASSERT_NE(tot, nullptr);
    EXPECT_EQ(tot->modo(), ModoRegistro::Asistencia);
    EXPECT_FALSE(tot->fraTotalAsistencia->isHidden());
    EXPECT_TRUE(tot->fraAsiAlum->isHidden());

    auto revision = registro.crea("Form_asist_sub");
    ASSERT_NE(qobject_cast<Form_asist_sub*>(revision.get()), nullptr);
    EXPECT_EQ(revision->windowTitle(), "Form1");
}

TEST_F(VentanasTest, TheReportWindowsOpenForWhoReachesTheirMenuItemOnly)
{
    // The first name of each pair is the key the window was registered under, and the window must
    // carry it as its object name too.
    const std::pair<const char*, const char*> ventanas[] = {
        {"Form_alumnos_asistencia", "asistencia"},      {"Form_alumnos_atrasos", "lisatra"},
        {"Form_consolidado_asistencia", "consolidado"}, {"Form_consolidado_atrasos", "conatra"},
        {"Form_asistencia_SMS", "sms"},                 {"Form_atrasos_SMS", "infsmsatra"},
        {"Form_log_asistencia", "logasis"},             {"Form_atrasos_log", "logatra"},
        {"Form_informe_asistencia", "informe_asistencia"}, {"Form_informe_atrasos", "infatra"},
        {"Form_informes_asistencia", "asistenciainfo"}, {"Form_informe_asis_entre", "assitencia_al_dia"},
        {"Form_licencias", "licencia"},                 {"Form_aut_inasis", "proc_8_1"},
    };
    ScriptedDialogs dialogos;
    auto& estado = kalmeo::common::loginState();
    for (const auto& [nombre, item] : ventanas) {
        SCOPED_TRACE(nombre);
        // Set again on each pass, because the previous one ended with the role that is refused.
        estado.CargoUsuario = "#ADM#";
        auto ventana = registro.crea(nombre);
        ASSERT_NE(ventana, nullptr);
        EXPECT_EQ(ventana->objectName(), nombre);
        // A user without privileges: no menu item is reached, the window does not open.
        estado.CargoUsuario = "#PRO#";
        estado.PrivilegiosUsuario.clear();
        dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        EXPECT_EQ(registro.crea(nombre), nullptr);
        dialogos.verify();
    }
}

TEST_F(VentanasTest, AWindowWhoseListsCannotBeReadDoesNotOpen)
{
    ScriptedDialogs dialogos;
    // The windows were registered while the connection existed, so the failure comes from making
    // one. The lateness register opens for any role, which leaves the missing connection as the
    // reason for the null.
    kalmeo::common::ConexionBD.reset();
    dialogos.expectMessage("No hay conexión con la base de datos");
    EXPECT_EQ(registro.crea("Form_asistencia2"), nullptr);
}

}  // namespace
