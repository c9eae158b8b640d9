// What the commands of the Procesos, Administración de Datos, Informes and Finanzas menus decide
// for a user, the settings and the campus.

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/comandos_menus.h"
#include "menu/fuente_fija.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace kalmeo::menu {
namespace {

using platform::Icon;
using test::FuenteFija;

// The outcome expected of one command takes one of three shapes, told apart by which string is
// filled: a window, a message or neither. The table loop looks at ventana first, so mensaje, icono
// and titulo count only when ventana is empty, and menusOff only when it is not.
struct Esperado {
    QString ventana;  // the window that opens, or
    QString mensaje;  // the message shown (empty with no window: nothing happens)
    Icon icono = Icon::None;
    QString titulo;
    bool menusOff = false;
};

Esperado abre(const char* ventana, bool menusOff = false)
{
    Esperado e;
    e.ventana = QString::fromLatin1(ventana);
    e.menusOff = menusOff;
    return e;
}

// Leaves ventana empty, which sends the loop to the message checks. The text must not be empty, or
// the case would be read as one where nothing happens.
Esperado dice(const QString& texto, Icon icono = Icon::None, const QString& titulo = {})
{
    Esperado e;
    e.mensaje = texto;
    e.icono = icono;
    e.titulo = titulo;
    return e;
}

// One row of the table: datos fills a source, tecleado plans the code box, item names the command
// to decide and esperado is compared with the decision. nombre only labels a failure.
struct Caso {
    const char* nombre;
    const char* item;
    // Runs on a newly built source, so a row whose function does nothing stands for a user's row
    // and a cfg without any entry.
    std::function<void(FuenteFija&)> datos;
    // The two layers differ: {} leaves the outer one empty and plans no box, while
    // std::optional<QString>{} fills the outer one with an empty inner value, which is a box that
    // was cancelled. An empty QString is a box accepted with nothing typed.
    std::optional<std::optional<QString>> tecleado;  // the code typed, when the command asks
    Esperado esperado;
};

const QString kSinPriv = QString::fromUtf8(kSinPrivilegios);

TEST(ComandosMenus, EachCheckOpensTheWindowOrSaysWhy)
{
    // Global state shared by all the rows. It must match the year in the CodRegistroINI/2026 key
    // written below, because the source looks a yearly setting up as param/agno.
    common::loginState().AnnoActual = QStringLiteral("2026");
    // Each helper returns a function that the row stores and the loop runs later. It captures by
    // value, since the helper's own parameters are gone by then.
    auto flag = [](const char* columna, const char* valor) {
        return [=](FuenteFija& f) { f.usuario[QString::fromLatin1(columna)] = QString::fromLatin1(valor); };
    };
    auto registro = [](std::optional<QString> valor) {
        return [=](FuenteFija& f) { f.cfg[QStringLiteral("CodRegistroINI/2026")] = valor; };
    };
    // Puts one code in the cfg entry and in both protected settings, so the same helper serves
    // proc_21, enme_resca, carga_convenios and fnza_list_bloqueo wherever each of them looks.
    auto clave = [](std::optional<QString> valor) {
        return [=](FuenteFija& f) {
            // With std::nullopt the entry exists but holds no value; valorCfg then returns the
            // same empty optional as for an absent key.
            f.cfg[QStringLiteral("password_lista_negra")] = valor;
            // These fields are plain strings, so a NULL code becomes an empty one. An empty code
            // must not admit an empty answer: the row "números sin código guardado" types nothing
            // and is still refused.
            f.accesos.ClaveCargaConvenios = valor.value_or(QString());
            f.accesos.ClaveNumerosMatricula = valor.value_or(QString());
            // proc_21 answers that the process was already created when this is SI, so it has to
            // be NO for the command to reach its code box.
            f.cfg[QStringLiteral("CodRegistroINI/2026")] = QStringLiteral("NO");
        };
    };
    // By default both lists are empty strings, which means settings that exist and refuse nobody.
    // That is not the same as the absent settings that sinListas leaves.
    auto usuario = [](const char* rut, const char* cargo, const char* campus = "", const char* listaNotas = "",
                      const char* listaEval = "") {
        return [=](FuenteFija& f) {
            f.usuario[QStringLiteral("rut_usu")] = QString::fromLatin1(rut);
            f.usuario[QStringLiteral("cargo_usu")] = QString::fromLatin1(cargo);
            f.campus = QString::fromLatin1(campus);
            // The campus's lists, in its cfg table.
            f.cfg[QStringLiteral("RutsSinAccesoNotas")] = QString::fromLatin1(listaNotas);
            f.cfg[QStringLiteral("RutsSinAccesoEvaluacion")] = QString::fromLatin1(listaEval);
        };
    };
    // Writes neither list key. The same RUT, role #PRO# and campus open Form_Notas in the row
    // "notas QRA001", so the missing list alone explains the refusal here.
    auto sinListas = [](const char* cargo) {
        return [=](FuenteFija& f) {
            f.usuario[QStringLiteral("rut_usu")] = QStringLiteral("12345678-9");
            f.usuario[QStringLiteral("cargo_usu")] = QString::fromLatin1(cargo);
            f.campus = QStringLiteral("QRA001");
        };
    };
    // The def_for row reuses this text with only the setting's name replaced, so the two messages
    // must stay identical in everything else.
    const QString faltaNotas = QStringLiteral(
        "Falta el ajuste RutsSinAccesoNotas en la configuración de este colegio (tabla cfg): mientras falte, nadie "
        "entra a esta opción. Agréguelo, vacío si nadie queda fuera.");
    const QString incorrecta = QString::fromUtf8(kPasswordIncorrecta);
    // proc_21 refuses a code with this text and no icon, while the other code boxes use the
    // kPasswordIncorrecta text with the critical icon.
    const QString codigoMal = QStringLiteral("Código incorrecto. Consulte con el administrador del Sistema");

    // Some rows sit on a boundary. A flag of 0.5 rounds to 0 and is refused, while 1.5x is read as
    // 1.5, rounds to 2 and opens. Lower-case "no" does not block proc_5, as only the exact NO
    // does. RUT 012345678-9 is refused by the entry 12345678 because the leading zero is ignored,
    // but 12345678-9 passes a list holding 1234567, since whole numbers are compared and not their
    // beginnings.
    const Caso casos[] = {
        // Per-user flags: the number at the start of the text, rounded half to even.
        {"CRM 1", "Lista", flag("CRM", "1"), {}, abre("Form_Alerta_Postulaciones")},
        {"CRM 0", "Lista", flag("CRM", "0"), {}, dice(kSinPriv, Icon::Information)},
        {"CRM vacío", "interesados", flag("CRM", ""), {}, dice(kSinPriv, Icon::Information)},
        {"CRM 0.5", "interesados", flag("CRM", "0.5"), {}, dice(kSinPriv, Icon::Information)},
        {"CRM 1.5x", "interesados", flag("CRM", "1.5x"), {}, abre("Form_CRM_Interesados")},
        {"ordenar sin fila", "ordenar", [](FuenteFija&) {}, {}, dice(kSinPriv, Icon::Information)},
        {"ordenar 1", "ordenar", flag("ordenanmiento_alumnos", "1"), {}, abre("Form_ordena_alumnos")},
        {"medidas 2", "ingreso", flag("MEDIDAS_CAUTELARES", "2"), {}, abre("Form_medidas_cautelares")},
        {"medidas abc", "ingreso", flag("MEDIDAS_CAUTELARES", "abc"), {}, dice(kSinPriv, Icon::Information)},
        {"ajustes 1", "Fnza_14", flag("ajustes", "1"), {}, abre("Form_Edicion_Mensualidad")},
        {"ajustes 0", "Fnza_14", flag("ajustes", "0"), {}, dice(kSinPriv, Icon::Information)},

        // Initial registration of the year.
        {"cambio de curso NO", "proc_5", registro(QStringLiteral("NO")), {},
         dice("No se pueden realizar cambios de curso sin antes tener finalizado el registro inicial", Icon::Information)},
        {"cambio de curso SI", "proc_5", registro(QStringLiteral("SI")), {}, abre("frm_cam_cur")},
        {"cambio de curso no", "proc_5", registro(QStringLiteral("no")), {}, abre("frm_cam_cur")},
        {"cambio de curso sin fila", "proc_5", [](FuenteFija&) {}, {},
         dice("No se encontró el parámetro CodRegistroINI del año 2026 en la configuración", Icon::Information)},
        {"números creado", "proc_21", registro(QStringLiteral("SI")), {},
         dice("Este proceso ya fue creado", Icon::Information)},
        {"números código bueno", "proc_21", clave(QStringLiteral("Mat2026")), QStringLiteral("Mat2026"), abre("FormNumMAt")},
        {"números otra caja", "proc_21", clave(QStringLiteral("Mat2026")), QStringLiteral("MAT2026"), dice(codigoMal)},
        {"números cancelado", "proc_21", clave(QStringLiteral("Mat2026")), std::optional<QString>{}, dice(codigoMal)},
        {"números sin código guardado", "proc_21", clave(QString()), QString(), dice(codigoMal)},

        // Access codes: exact, letter case included; a missing or NULL code admits nobody.
        {"enmendados bueno", "enme_resca", clave(QStringLiteral("Lista#9")), QStringLiteral("Lista#9"),
         abre("Form_enmendados_rescatados")},
        {"enmendados mayúsculas", "enme_resca", clave(QStringLiteral("Lista#9")), QStringLiteral("LISTA#9"),
         dice(incorrecta, Icon::Critical)},
        {"enmendados NULL", "enme_resca", clave(std::nullopt), QString(), dice(incorrecta, Icon::Critical)},
        {"convenios bueno", "carga_convenios", clave(QStringLiteral("conv")), QStringLiteral("conv"),
         abre("Form_Carga_Convenios")},
        {"convenios caja", "carga_convenios", clave(QStringLiteral("conv")), QStringLiteral("Conv"),
         dice(incorrecta, Icon::Critical)},
        {"bloqueados bueno", "fnza_list_bloqueo", clave(QStringLiteral("x1")), QStringLiteral("x1"),
         abre("form_fnza_lista_negra")},
        {"bloqueados cancelado", "fnza_list_bloqueo", clave(QStringLiteral("x1")), std::optional<QString>{},
         dice(incorrecta, Icon::Critical)},

        // Grade entry: the refusal list by RUT number first, then the campus.
        {"notas rechazado con cero", "proc_7", usuario("012345678-9", "#ADM#", "QRC001", "7654321, 12345678"), {},
         dice(kSinPriv, Icon::Information)},
        {"notas QRC001", "proc_7", usuario("12345678-9", "#PRO#", "QRC001", "1234567"), {},
         abre("Form_Notas_Formativa", true)},
        {"notas QRA001", "proc_7", usuario("12345678-9", "#PRO#", "QRA001"), {}, abre("Form_Notas", true)},
        // A list the campus lacks admits nobody; an administrator learns what is missing.
        {"notas sin lista", "proc_7", sinListas("#PRO#"), {}, dice(kSinPriv, Icon::Information)},
        {"notas sin lista #ADM#", "proc_7", sinListas("#ADM#"), {}, dice(faltaNotas, Icon::Warning)},
        {"evaluación sin lista", "def_for", sinListas("#ADM#"), {},
         dice(QString(faltaNotas).replace("RutsSinAccesoNotas", "RutsSinAccesoEvaluacion"), Icon::Warning)},

        // Evaluation: refusal list, then role, teacher or campus.
        {"prebásica rechazado", "def_for", usuario("11111111-1", "#ADM#", "QRK001", "", "11111111"), {},
         dice(kSinPriv, Icon::Information)},
        {"prebásica QRK001", "def_for", usuario("11111111-1", "#ADM#", "QRK001"), {}, abre("Form_pre_eval_formato_Semestre")},
        {"evaluar prebásica QRA001", "eva_alu_pre", usuario("11111111-1", "#ADM#", "QRA001"), {},
         abre("Form_pre_3_eval_evaluacion")},
        {"formato #PRO#", "def_form", usuario("11111111-1", "#PRO#"), {},
         dice("Usted no posee los privilegios necesarios para esta opción", Icon::Critical, "Acceso Denegado")},
        {"formato rechazado aunque #ADM#", "def_form", usuario("11111111-1", "#ADM#", "", "", "11111111"), {},
         dice(kSinPriv, Icon::Information)},
        {"evaluar DOCENTE", "mnu_evaluar_curso", usuario("11111111-1", "DOCENTE"), {}, abre("Form_Informe_Personalidad")},
        {"evaluar jefe de curso", "mnu_evaluar_curso", usuario("11111111-1", "Jefe #PJE#"), {}, Esperado{}},
        {"evaluar sin RUT", "mnu_evaluar_curso", usuario("", "DOCENTE"), {},
         dice("Usuario NO tiene ingresado el RUT", Icon::Information)},

        // Campus choice of the Informes and Finanzas items.
        {"cuartos QRA001", "prom_cuartos", usuario("", "", "QRA001"), {},
         dice("Este modulo no esta disponible para este colegio", Icon::Information)},
        {"caja QRK001", "Fnza_9", usuario("", "", "QRK001"), {}, abre("Form_Pagar_Mensualidad_quenal")},
        {"nuevos QRK001", "proc_17", usuario("", "", "QRK001"), {}, abre("Form_proc_Cursos_tol")},
    };

    for (const Caso& c : casos) {
        // The rows share the checks below, so a failing line alone would not tell which row it
        // came from.
        SCOPED_TRACE(c.nombre);
        common::loginState().CargoUsuario = QString();
        FuenteFija fuente;
        c.datos(fuente);
        // Has to follow datos, which fills cargo_usu. The last five characters are the length of a
        // mark such as #ADM#: "Jefe #PJE#" gives #PJE#, and DOCENTE gives CENTE. Setting it for
        // each row keeps one row's role from reaching the next.
        common::loginState().CargoUsuario = fuente.datoUsuario(QStringLiteral("cargo_usu")).right(5);
        // Takes off the outer layer only, so a cancelled box enters the queue as an empty
        // optional.
        if (c.tecleado)
            fuente.codigos.push_back(*c.tecleado);
        const auto decision = decideComando(QString::fromLatin1(c.item), fuente);
        // Stops the whole test, later rows included, because the lines below dereference the
        // decision.
        ASSERT_TRUE(decision.has_value());
        // Compared ahead of the branches, so a window that opens by mistake is also caught in the
        // rows that expect a message or nothing.
        EXPECT_EQ(decision->ventana, c.esperado.ventana);
        if (!c.esperado.ventana.isEmpty()) {
            EXPECT_EQ(decision->tipo, Decision::Tipo::Abrir);
            EXPECT_EQ(decision->menusOff, c.esperado.menusOff);
        } else if (!c.esperado.mensaje.isEmpty()) {
            EXPECT_EQ(decision->tipo, Decision::Tipo::Mensaje);
            EXPECT_EQ(decision->mensaje.text, c.esperado.mensaje);
            EXPECT_EQ(decision->mensaje.icon, c.esperado.icono);
            EXPECT_EQ(decision->mensaje.title, c.esperado.titulo);
        } else {
            EXPECT_EQ(decision->tipo, Decision::Tipo::Nada);
        }
        for (const platform::InputRequest& pedido : fuente.pedidos)
            EXPECT_TRUE(pedido.masked) << "an access code is never shown";
        // pideCodigo already fails on a box that was not planned; with this check the boxes asked
        // for must be exactly those planned, no more and no fewer.
        EXPECT_TRUE(fuente.codigos.empty()) << "a planned code box never came";
    }
}

// Covers what the table cannot show: how often the campus is read, what each code box says and the
// order in which empty tables are named.
TEST(ComandosMenus, TheChecksAskInTheirOrder)
{
    common::loginState().AnnoActual = QStringLiteral("2026");
    // A refused user is turned away before the campus code is read.
    FuenteFija rechazado;
    rechazado.usuario[QStringLiteral("rut_usu")] = QStringLiteral("9999999-9");
    rechazado.cfg[QStringLiteral("RutsSinAccesoNotas")] = QStringLiteral("9999999");
    decideComando(QStringLiteral("proc_7"), rechazado);
    // An accepted user's window for proc_7 depends on the campus, so a count of zero shows that
    // the list had already settled the matter. The decision itself is not looked at here.
    EXPECT_EQ(rechazado.lecturasCampus, 0);

    // The code boxes carry their own prompt and title.
    FuenteFija fuente;
    fuente.cfg[QStringLiteral("CodRegistroINI/2026")] = QStringLiteral("NO");
    fuente.cfg[QStringLiteral("password_lista_negra")] = QStringLiteral("x");
    // Taken from the front, one for each command below. Only the requests recorded in pedidos are
    // checked, not what the commands decide.
    fuente.codigos = {QStringLiteral("x"), QStringLiteral("x")};
    decideComando(QStringLiteral("proc_21"), fuente);
    decideComando(QStringLiteral("enme_resca"), fuente);
    // Must be an ASSERT, since the next lines index both requests.
    ASSERT_EQ(fuente.pedidos.size(), 2u);
    EXPECT_EQ(fuente.pedidos[0].prompt, QStringLiteral("Ingrese Codigo de autorizacion"));
    EXPECT_EQ(fuente.pedidos[0].title, QStringLiteral("Ingrese Código de autorización"));
    EXPECT_EQ(fuente.pedidos[1].prompt, QString::fromUtf8(kPromptPassword));
    EXPECT_EQ(fuente.pedidos[1].title, QStringLiteral("Password"));

    // Every code table is tested; the empty ones are listed in table order.
    FuenteFija tablas;
    // Given in the opposite order to the expected message, so a result that merely followed this
    // list would fail.
    tablas.vacias = {QStringLiteral("nivel_educa"), QStringLiteral("jornadas")};
    const auto d = decideComando(QStringLiteral("proc_1"), tablas);
    EXPECT_TRUE(d->busquedaActiva);
    // Compared in full, so the \r line breaks and the spaces before them are part of what is
    // expected.
    EXPECT_EQ(d->mensaje.text, QStringLiteral("No es posible continuar, las siguientes tablas\rse encuentran vacías : \r\r"
                                              "- JORNADAS \r- NIVELES EDUCACIONALES\r\r\rSírvase a ingresar la "
                                              "información correspondiente."));
    EXPECT_EQ(d->mensaje.icon, Icon::None);
    // With nothing empty the same command opens its window, which shows that these two tables
    // alone held it back.
    tablas.vacias.clear();
    EXPECT_EQ(decideComando(QStringLiteral("proc_1"), tablas)->ventana, QStringLiteral("Form_NFicha_PRoceso"));
}

// Writes a hashed code to a settings file in a temporary folder, reads it back through
// ajustesAccesos and checks the comparison of codes. The list checks at the end use no file.
TEST(AjustesProtegidos, CodesComeFromTheOwnerOnlySettingsFileAndListsReadByNumber)
{
    QTemporaryDir dir;
    const QByteArray antes = qgetenv("KALMEO_SYSTEM_DIR");
    // Has to come before systemFilePath, so that the file is written in the temporary folder and
    // not among the real settings.
    qputenv("KALMEO_SYSTEM_DIR", dir.path().toLocal8Bit());
    const QString path = platform::systemFilePath(common::connectionSettingsFileName());
    // The file receives the hash and not the code; codigoAccesoCoincide later compares the typed
    // text with it.
    const QString hash = common::hashCodigoAcceso(QStringLiteral("Conv-2026"));
    platform::writeProfileString(path, QStringLiteral("Accesos"), QStringLiteral("ClaveCargaConvenios"), hash,
                                 platform::FileAccess::OwnerOnly);
    const common::AjustesAccesos a = common::ajustesAccesos();
    // The environment belongs to the whole process, so the override ends once the settings are
    // read. Left in place, it would point later tests at a folder that dir removes when this one
    // ends.
    qputenv("KALMEO_SYSTEM_DIR", antes);

    EXPECT_TRUE(common::codigoAccesoCoincide(QStringLiteral("Conv-2026"), a.ClaveCargaConvenios));
    EXPECT_FALSE(common::codigoAccesoCoincide(QStringLiteral("CONV-2026"), a.ClaveCargaConvenios));
    // Only the other key was written, and one that the file lacks reads as empty.
    EXPECT_TRUE(a.ClaveNumerosMatricula.isEmpty());
    // Mixes a semicolon and a space as separators and starts one entry with zeros: 0012345678 must
    // come out as 12345678.
    const QString lista = QStringLiteral("0012345678;7654321 5555555");
    EXPECT_EQ(common::rutsDeLista(lista), QStringList({"12345678", "7654321", "5555555"}));
    // Without its zero and check character this RUT is 12345678, the first entry. The next one
    // gives 1234567, which only begins that entry and so is not refused.
    EXPECT_TRUE(rutRechazado(QStringLiteral("012345678-K"), lista));
    EXPECT_FALSE(rutRechazado(QStringLiteral("1234567-8"), lista));
    EXPECT_FALSE(rutRechazado(QString(), lista));
    // An entry of 0 has no digits left once leading zeros are dropped, and must still not match an
    // empty RUT.
    EXPECT_FALSE(rutRechazado(QString(), QStringLiteral("0, 12345678"))) << "no RUT is on no list";
}

}  // namespace
}  // namespace kalmeo::menu
