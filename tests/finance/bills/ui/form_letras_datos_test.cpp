// The bills list driven offscreen: what a run lists, the treatment of a stored bill (annulment and
// reprint) and the print, on a private campus with LPT1 on a file.

#include "finance/bills/ui/form_letras_datos.h"

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ui/window_opener.h"
#include "data/letras.h"
#include "finance/bills/demo_letras.h"
#include "finance/bills/genera_letras.h"
#include "finance/bills/ui/ventanas_letras.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kCampusListaLetras = QStringLiteral("QRB001");
const QString kApoListaLetras = QStringLiteral("11111111-1");
const QString kAluListaLetras = QStringLiteral("22222222-2");

// A new bill of the guardian's series: bill `x` of 3 of 2026, due on the 10th of June, September or
// December, under physical folio `folio`.
FilaLetra letraListaLetras(int item, qint64 folio, int x)
{
    static const int inicio[] = {3, 7, 10}, fin[] = {6, 9, 12};
    FilaLetra f;
    f.item = item;
    f.folio = folio;
    f.rutAceptante = kApoListaLetras;
    f.nombreAceptante = QStringLiteral("JUAN PÉREZ SOTO");
    f.vencimiento = QDate(2026, fin[x - 1], 10);
    f.agno = 2026;
    f.valor = 1500000;
    f.domicilio = QStringLiteral("LOS AROMOS 123");
    f.comuna = QStringLiteral("PUENTE ALTO");
    f.ciudad = QStringLiteral("CORDILLERA");
    f.rutAlumno = kAluListaLetras;
    f.nombreAlumno = QStringLiteral("ANA PÉREZ ROJAS");
    f.rutApoderado = kApoListaLetras;
    f.nombreApoderado = f.nombreAceptante;
    f.x = x;
    f.de = 3;
    f.nMesIni = inicio[x - 1];
    f.nMesFin = fin[x - 1];
    f.fechaEmision = QDate(2026, 3, 2);
    f.colegio = kCampusListaLetras;
    return f;
}

QStringList columnaListaLetras(const platform::FlexGrid& g, int col)
{
    QStringList textos;
    for (int r = 1; r < g.rows(); ++r)
        textos << g.textMatrix(r, col);
    return textos;
}

// --- What a run lists (no database) -------------------------------------------------------------

TEST(FormLetrasDatos, CadaGrillaTieneSusLetrasDesdeLaFilaUnoYUnaFilaVaciaAlFinal)
{
    Form_Letras_Datos w;
    w.IniciaCorrida();
    for (int x = 1; x <= 3; ++x)
        w.Lista_Letra(letraListaLetras(x, 500 + x, x));
    // The run is over: the events come back and the grids show its rows.
    QCoreApplication::processEvents();

    const platform::FlexGrid& nuevas = *w.Grd_Datos_Letras;
    ASSERT_EQ(nuevas.rows(), 5);
    EXPECT_EQ(columnaListaLetras(nuevas, 0), QStringList({"1", "2", "3", ""}));
    for (int c = 0; c < nuevas.cols(); ++c)
        EXPECT_TRUE(nuevas.textMatrix(4, c).isEmpty()) << "the last row stays empty, column " << c;
    EXPECT_EQ(w.Grd_Datos_Letras_Rep->rows(), 2) << "no stored bill: the heading and the empty row";
    EXPECT_EQ(nuevas.cols(), 24);
    EXPECT_EQ(nuevas.fixedCols(), 1);
    EXPECT_EQ(nuevas.textMatrix(0, 18), "de ");
    EXPECT_EQ(w.Grd_Datos_Letras_Rep->textMatrix(0, 18), "de");
    EXPECT_EQ(nuevas.textMatrix(0, 7), "Año ");

    // Months by name and by number, the amount with its thousands, nothing yet stored.
    EXPECT_EQ(nuevas.textMatrix(1, 5), "Marzo");
    EXPECT_EQ(nuevas.textMatrix(1, 6), "Junio");
    EXPECT_EQ(nuevas.textMatrix(1, 20), "3");
    EXPECT_EQ(nuevas.textMatrix(1, 21), "6");
    EXPECT_EQ(nuevas.textMatrix(3, 5), "Octubre");
    EXPECT_EQ(nuevas.textMatrix(3, 21), "12");
    EXPECT_EQ(nuevas.textMatrix(1, 8), "1.500.000");
    EXPECT_EQ(nuevas.textMatrix(2, 17), "2");
    EXPECT_EQ(nuevas.textMatrix(2, 18), "3");
    EXPECT_TRUE(nuevas.textMatrix(1, 16).isEmpty());
    EXPECT_TRUE(nuevas.textMatrix(1, 19).isEmpty());

    // One acceptor shows once over the rows of his bills; equal years do not merge.
    EXPECT_EQ(nuevas.mergedRows(1, 2), 3);
    EXPECT_EQ(nuevas.mergedRows(1, 3), 3);
    EXPECT_EQ(nuevas.mergedRows(1, 7), 1);

    // A second run shows its own rows only, numbered from 1 again.
    w.Lista_LetraRep(letraListaLetras(1, 400, 1));
    w.IniciaCorrida();
    w.Lista_LetraRep(letraListaLetras(1, 401, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(nuevas.rows(), 2);
    EXPECT_EQ(w.Grd_Datos_Letras_Rep->rows(), 3);
    EXPECT_EQ(w.Grd_Datos_Letras_Rep->textMatrix(1, 1), "401");
    EXPECT_TRUE(w.letrasNuevas().empty());
}

TEST(FormLetrasDatos, DobleClicSoloEnUnaLetraListada)
{
    struct Caso {
        int fila;
        bool abre;
    };
    for (const Caso& c : {Caso{0, false}, Caso{1, true}, Caso{2, true}, Caso{3, false}}) {
        Form_Letras_Datos w;
        w.show();
        w.Lista_LetraRep(letraListaLetras(1, 301, 1));
        w.Lista_LetraRep(letraListaLetras(2, 302, 2));
        QCoreApplication::processEvents();
        platform::FlexGrid& g = *w.Grd_Datos_Letras_Rep;
        if (c.fila == 0) {
            w.Grd_Datos_Letras_Rep_DblClick(0);
        } else {
            // On the folio's cell, as the user does it.
            const QRect celda = g.visualRect(g.model()->index(c.fila - 1, 0));
            ASSERT_TRUE(celda.isValid());
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, celda.center());
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, celda.center());
        }
        EXPECT_EQ(w.Frame_Tratamiento_Letra->isVisible(), c.abre) << "row " << c.fila;
        EXPECT_EQ(w.filaTratada(), c.abre ? c.fila : 0) << "row " << c.fila;
        if (c.abre) {
            EXPECT_EQ(w.lbl_folio_nuevo->text(), QString::number(300 + c.fila));
            test::GuardaCaptura(w, "letras-datos-tratamiento");
        }
    }
}

// "Cancelar" leaves the bill's treatment as it was: the frame goes, both lists keep their bills and
// no bill stays chosen; "&Cerrar" closes the window.
TEST(FormLetrasDatos, CancelarDejaLaLetraYCerrarCierraLaVentana)
{
    Form_Letras_Datos w;
    w.show();
    w.Lista_LetraRep(letraListaLetras(1, 301, 1));
    w.Lista_Letra(letraListaLetras(2, 302, 2));
    w.Grd_Datos_Letras_Rep_DblClick(1);
    ASSERT_TRUE(w.Frame_Tratamiento_Letra->isVisible());
    QTest::mouseClick(w.Btn_Cancelar_Letra, Qt::LeftButton);
    EXPECT_FALSE(w.Frame_Tratamiento_Letra->isVisible());
    EXPECT_EQ(w.Grd_Datos_Letras_Rep->textMatrix(1, 1), QStringLiteral("301"));
    EXPECT_EQ(w.Grd_Datos_Letras->textMatrix(1, 1), QStringLiteral("302"));
    QTest::mouseClick(w.Btn_Cerrar, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// A folio pasted longer than the box holds is refused whole, naming the box, which keeps its folio.
TEST(FormLetrasDatos, UnFolioPegadoMasLargoQueLaCajaSeRechaza)
{
    Form_Letras_Datos w;
    w.show();
    w.Lista_LetraRep(letraListaLetras(1, 301, 1));
    QCoreApplication::processEvents();
    w.Grd_Datos_Letras_Rep_DblClick(1);
    w.lbl_folio_nuevo->setFocus();
    w.lbl_folio_nuevo->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567890"));
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("Nº FOLIO");
    QTest::keyClick(w.lbl_folio_nuevo, Qt::Key_V, Qt::ControlModifier);
    dialogos.verify();
    EXPECT_EQ(w.lbl_folio_nuevo->text(), "301");
}

// The bills list is reached by name, and a run hands it its rows as a DestinoLetras.
TEST(FormLetrasDatos, SeAbrePorSuNombreComoDestinoDeLasLetras)
{
    struct Registro : common::WindowOpener {
        void registerWindow(const QString& name, common::WindowFactory factory) override { fabricas.insert(name, factory); }
        QWidget* openWindow(const QString&, const common::OpenOptions&) override { return nullptr; }
        QWidget* findWindow(const QString&) const override { return nullptr; }
        void registerToolWindow(const common::ToolWindow&) override {}
        QHash<QString, common::WindowFactory> fabricas;
    } registro;
    registraVentanasLetras(registro);
    ASSERT_TRUE(registro.fabricas.contains("Form_Letras_Datos"));
    std::unique_ptr<QWidget> w(registro.fabricas["Form_Letras_Datos"](common::OpenContext{"Form_Letras_Datos", {}, {}}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Impresión de Letras de Cambio");
    EXPECT_NE(dynamic_cast<DestinoLetras*>(w.get()), nullptr);
}

// --- Stored bills: a campus with three live bills of one guardian -------------------------------

class FormLetrasDatosTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, cod_conv) VALUES "
                   "(?, 'JUAN', 'PÉREZ', 'SOTO', 'LOS AROMOS 123', 'N')",
                   {kApoListaLetras});
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'ANA', 'PÉREZ', 'ROJAS')",
                   {kAluListaLetras});
        // An annulled bill still holds its folio.
        const qint64 anulada = guarda(90, 1);
        ASSERT_TRUE(data::AnulaLetra(anulada, {kAluListaLetras, kApoListaLetras, "Generación de letra", "prueba", 90, 90}, cn));
        for (int x = 1; x <= 3; ++x)
            folioInterno[x] = guarda(100 + x, x);
        cn.execute("DELETE FROM fnza_historico_log");
        for (int x = 1; x <= 3; ++x)
            w.Lista_LetraRep(listada(x));
        w.show();
        sistemaPrevio = qgetenv("KALMEO_SYSTEM_DIR");
        qputenv("KALMEO_SYSTEM_DIR", dir.path().toLocal8Bit());
        common::setLpt1Target(*platform::RawTarget::parse("file:" + puerto()));
    }
    void TearDown() override
    {
        qputenv("KALMEO_SYSTEM_DIR", sistemaPrevio);
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }

    qint64 guarda(qint64 folio, int x, platform::Connection* en = nullptr)
    {
        const FilaLetra f = letraListaLetras(0, folio, x);
        data::LetraNueva l{folio,   f.agno,     f.colegio,  f.rutAceptante, f.vencimiento,  f.valor,
                           f.rutAlumno, f.rutApoderado, f.nMesIni, f.nMesFin, f.fechaEmision};
        const data::LetraGuardada g = data::GuardaLetra(
            l, {f.rutAlumno, f.rutAceptante, "Generación de letra", QStringLiteral("Se ha generado la letra con folio %1").arg(folio), 0, 0},
            en ? *en : cn);
        EXPECT_EQ(g.resultado, data::ResultadoGuardaLetra::Guardada) << folio;
        return g.folioInterno;
    }
    // Stored bill `x` as a run lists it: its stored values with the names.
    FilaLetra listada(int x)
    {
        FilaLetra f = letraListaLetras(x, 0, x);
        const auto v = data::LetraVigenteDe(kApoListaLetras, 2026, f.vencimiento, cn);
        EXPECT_TRUE(v.has_value()) << x;
        f.folio = v->folioFisico;
        f.folioInterno = v->folioInterno;
        f.clave = ClaveLetra(v->folioFisico, v->folioInterno, v->agno, v->colegio);
        f.nombreAceptante = v->nombreAceptante;
        return f;
    }
    QString estados()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_interno) FROM fnza_letra_cab");
    }
    QString auditoria(const char* detalle)
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, folio_inicial, "
                     "folio_final) ORDER BY 1) FROM fnza_historico_log WHERE accion_detalle LIKE ?",
                     {QString::fromUtf8(detalle)});
    }
    QString puerto() const { return dir.filePath("lpt1.prn"); }
    QByteArray impreso() const
    {
        QFile f(puerto());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QByteArray sistemaPrevio;
    qint64 folioInterno[4] = {};
    Form_Letras_Datos w;
};

// "Anular Letra" on the first stored bill: No changes nothing; Yes annuls it with its audit row; a
// bill another workstation annulled since the listing gets no second audit row, and the window says
// so; a bill it moved to another form is not annulled from the picture of form 101. Either way the
// bill leaves the list, and the others keep their numbers. A failing update is told and leaves the
// bill and the list as they were.
TEST_F(FormLetrasDatosTest, AnularLetraDeLaLista)
{
    struct Caso {
        const char* nombre;
        Answer respuesta;
        bool otraEstacionAnula;
        bool fallaLaBase;  // the annulment's update fails: told, and nothing moves
        bool otraEstacionReimprime = false;  // moved to form 150: the bill on form 101 is gone, none annulled
    };
    for (const Caso& c : {Caso{"No", Answer::No, false, false}, Caso{"Sí", Answer::Yes, false, false},
                          Caso{"anulada en otra estación", Answer::Yes, true, false},
                          Caso{"falla la base", Answer::Yes, false, true},
                          Caso{"reimpresa en otra estación", Answer::Yes, false, false, true}}) {
        SCOPED_TRACE(c.nombre);
        if (c.otraEstacionAnula) {
            const auto otra = db.openAnother();
            ASSERT_TRUE(data::AnulaLetra(folioInterno[1], {kAluListaLetras, kApoListaLetras, "Generación de letra",
                                                           "Se ha anulado la letra con folio 101", 101, 101},
                                         *otra));
        }
        if (c.otraEstacionReimprime) {
            const auto otra = db.openAnother();
            ASSERT_EQ(data::CambiaFolioFisico(folioInterno[1], 150, *otra), data::ResultadoCambioFolio::Cambiado);
        }
        w.Lista_Letra(letraListaLetras(1, 104, 1));
        w.Grd_Datos_Letras_Rep_DblClick(1);
        {
            test::ScriptedDialogs dialogos;
            dialogos.expectMessageExact("Está seguro de anular Letra Nº 101", c.respuesta);
            if (c.respuesta == Answer::Yes && !c.otraEstacionAnula && !c.otraEstacionReimprime && !c.fallaLaBase)
                dialogos.expectMessageExact("La letra Nº 101 quedó anulada.");
            if (c.otraEstacionAnula)
                dialogos.expectMessage("ya estaba anulada");
            if (c.otraEstacionReimprime)
                dialogos.expectMessageExact("La letra Nº 101 se reimprimió con el folio Nº 150 en otra estación "
                                            "después de listarla; no se anuló y se quita de la lista.");
            if (c.fallaLaBase)
                dialogos.expectMessage("");
            const test::FallaSentencia falla(cn, c.fallaLaBase ? 1 : -1,
                                             [](const QString& sql) { return sql.startsWith("UPDATE fnza_letra_cab"); });
            w.Btn_Anular_Letra_Click();
        }
        const bool anulada = c.respuesta == Answer::Yes && !c.fallaLaBase && !c.otraEstacionReimprime;
        const bool sale = anulada || c.otraEstacionReimprime;
        EXPECT_EQ(estados(), anulada                   ? "90A,101A,102V,103V"
                             : c.otraEstacionReimprime ? "90A,150V,102V,103V"
                                                       : "90A,101V,102V,103V");
        EXPECT_EQ(auditoria("Se ha anulado%"),
                  anulada ? "22222222-2|11111111-1|Generación de letra|Se ha anulado la letra con folio 101|101|101" : "");
        EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 0), sale ? QStringList({"2", "3", ""}) : QStringList({"1", "2", "3", ""}));
        EXPECT_EQ(w.Frame_Tratamiento_Letra->isVisible(), !sale);
        EXPECT_EQ(w.Grd_Datos_Letras->rows(), 3) << "the new bills are not touched";

        // Back to the three live bills for the next case.
        cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'V', folio_fisico = 101 WHERE folio_interno = ?",
                   {folioInterno[1]});
        cn.execute("DELETE FROM fnza_historico_log");
        w.IniciaCorrida();
        for (int x = 1; x <= 3; ++x)
            w.Lista_LetraRep(listada(x));
    }
}

// "Preparar" moves the whole stored bill to the bills to print under the folio typed, changing the
// stored folio (with an audit row naming both) only when it differs; a folio another bill holds,
// stored in any state or waiting to print, and anything but a whole number are refused, and the bill
// stays where it was, as it does when the change of folio fails.
TEST_F(FormLetrasDatosTest, PrepararLaReimpresion)
{
    struct Caso {
        const char* tecleado;
        bool pasa;
        const char* mensaje;     // the refusal, when refused
        qint64 folioGuardado;    // of the first bill afterwards
        int sentencias;          // on the main connection, -1: not counted
        bool fallaLaBase = false;  // the folio's update fails: told, and nothing moves
    };
    const Caso casos[] = {
        {"101", true, "", 101, 0},
        {"250", true, "", 250, -1},
        {"102", false, "ya lo tiene otra letra", 101, -1},
        {"90", false, "ya lo tiene otra letra", 101, -1},
        {"104", false, "lista para imprimir", 101, 0},
        {"12a", false, "número entero", 101, 0},
        {"-5", false, "número entero", 101, 0},
        {"", false, "número entero", 101, 0},
        {"250", false, "", 101, -1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        w.Lista_Letra(letraListaLetras(1, 104, 1));
        w.Grd_Datos_Letras_Rep_DblClick(1);
        w.lbl_folio_nuevo->setText(QString::fromUtf8(c.tecleado));
        int sentencias = 0;
        {
            test::ScriptedDialogs dialogos;
            if (!c.pasa)
                dialogos.expectMessage(QString::fromUtf8(c.mensaje));
            const test::FallaSentencia falla(cn, c.fallaLaBase ? 1 : -1, [](const QString& sql) {
                return sql.startsWith("UPDATE fnza_letra_cab SET folio_fisico");
            });
            test::CuentaSentencias cuenta(&cn);
            w.Btn_Reimprimir_Click();
            sentencias = cuenta.cuantas();
        }
        if (c.sentencias >= 0) {
            EXPECT_EQ(sentencias, c.sentencias);
        }
        EXPECT_EQ(numero("SELECT folio_fisico FROM fnza_letra_cab WHERE folio_interno = ?", {folioInterno[1]}),
                  c.folioGuardado);
        EXPECT_EQ(estados().count('V'), 3) << "every bill stays live";
        if (c.pasa) {
            EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 0), QStringList({"2", "3", ""}));
            ASSERT_EQ(w.letrasNuevas().size(), 2u);
            const FilaLetra& preparada = w.letrasNuevas().back();
            EXPECT_EQ(preparada.item, 1) << "the bill keeps its number";
            EXPECT_EQ(preparada.folioInterno, folioInterno[1]);
            EXPECT_EQ(preparada.folio, c.folioGuardado);
            EXPECT_EQ(w.Grd_Datos_Letras->textMatrix(2, 1), QString::number(c.folioGuardado));
            EXPECT_EQ(w.Grd_Datos_Letras->textMatrix(2, 16),
                      QStringLiteral("%1-%2:2026-QRB001").arg(c.folioGuardado).arg(folioInterno[1]));
            EXPECT_EQ(w.Grd_Datos_Letras->textMatrix(2, 19), QString::number(folioInterno[1]));
            EXPECT_EQ(w.Grd_Datos_Letras->rows(), 4);
            EXPECT_FALSE(w.Frame_Tratamiento_Letra->isVisible());
        } else {
            EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 0), QStringList({"1", "2", "3", ""}));
            EXPECT_EQ(w.letrasNuevas().size(), 1u);
            EXPECT_EQ(w.lbl_folio_nuevo->text(), QString::fromUtf8(c.tecleado)) << "the box keeps what was typed";
        }
        const QString cambio = auditoria("%101%250%");
        EXPECT_EQ(cambio.isEmpty(), c.folioGuardado != 250) << qPrintable(cambio);

        cn.execute("UPDATE fnza_letra_cab SET folio_fisico = 101 WHERE folio_interno = ?", {folioInterno[1]});
        cn.execute("DELETE FROM fnza_historico_log");
        w.IniciaCorrida();
        for (int x = 1; x <= 3; ++x)
            w.Lista_LetraRep(listada(x));
    }
}

// A bill another workstation annulled since the listing is not prepared under a new folio.
TEST_F(FormLetrasDatosTest, PrepararUnaLetraAnuladaEnOtraEstacion)
{
    const auto otra = db.openAnother();
    ASSERT_TRUE(data::AnulaLetra(folioInterno[1], {kAluListaLetras, kApoListaLetras, "Generación de letra", "Se ha anulado", 101, 101}, *otra));
    w.Grd_Datos_Letras_Rep_DblClick(1);
    w.lbl_folio_nuevo->setText("250");
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessage("fue anulada en otra estación");
        w.Btn_Reimprimir_Click();
    }
    EXPECT_EQ(estados(), "90A,101A,102V,103V");
    EXPECT_TRUE(w.letrasNuevas().empty());
    EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 0), QStringList({"2", "3", ""}));
}

// --- "&Imprimir" ---------------------------------------------------------------------------------

TEST_F(FormLetrasDatosTest, ImprimirSinLetrasOSinConfirmar)
{
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("No hay información para imprimir");
        w.Btn_Imprimir_Click();
    }
    EXPECT_TRUE(w.Btn_Imprimir->isEnabled());

    w.Lista_Letra(letraListaLetras(1, 104, 1));
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::No);
        test::CuentaSentencias cuenta(&cn);
        w.Btn_Imprimir_Click();
        EXPECT_EQ(cuenta.cuantas(), 0);
    }
    EXPECT_FALSE(w.Btn_Imprimir->isEnabled());
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab"), 4);
}

// A prepared bill prints under its new folio and its own key, without a second row; the new bill
// beside it is stored and printed; the button is then spent.
TEST_F(FormLetrasDatosTest, ImprimeLaLetraPreparadaSinGuardarlaOtraVez)
{
    w.Lista_Letra(letraListaLetras(1, 104, 1));
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico = 101");
    w.IniciaCorrida();
    w.Lista_Letra(letraListaLetras(1, 104, 1));
    w.Lista_LetraRep(listada(2));
    w.Grd_Datos_Letras_Rep_DblClick(1);
    w.lbl_folio_nuevo->setText("250");
    w.Btn_Reimprimir_Click();
    ASSERT_EQ(w.letrasNuevas().size(), 2u);
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessageExact(QStringLiteral("Se imprimieron 2 letras en LPT1 (archivo %1): 1 nueva, guardada "
                                                   "(folio 104) y 1 ya guardada antes (folio 250).")
                                        .arg(puerto()));
        w.Btn_Imprimir_Click();
    }
    EXPECT_EQ(estados(), "90A,101A,250V,103V,104V");
    const QByteArray papel = impreso();
    const qint64 nueva = numero("SELECT folio_interno FROM fnza_letra_cab WHERE folio_fisico = 104");
    EXPECT_TRUE(papel.contains(QStringLiteral("250-%1:2026-QRB001").arg(folioInterno[2]).toLatin1()));
    EXPECT_TRUE(papel.contains(QStringLiteral("104-%1:2026-QRB001").arg(nueva).toLatin1()));
    EXPECT_EQ(papel.count('\x0c'), 2) << "two forms";
    EXPECT_EQ(w.Grd_Datos_Letras->textMatrix(1, 19), QString::number(nueva)) << "the stored bill shows its folio";
    EXPECT_FALSE(w.Btn_Imprimir->isEnabled());
}

// "&Imprimir" pressed again while the bills print waits until the print is over and told, and then
// finds it done: no second question and no second print start inside the first.
TEST_F(FormLetrasDatosTest, UnaPulsacionDuranteLaImpresionNoEntraEnElla)
{
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico = 101");
    w.IniciaCorrida();
    w.Lista_Letra(letraListaLetras(1, 104, 1));
    bool pulsada = false;
    platform::setStatementFault([&](const platform::Connection&, const QString& sql) -> std::optional<platform::DbError> {
        if (!pulsada && sql.startsWith("INSERT INTO fnza_letra_cab")) {
            pulsada = true;
            QMetaObject::invokeMethod(w.Btn_Imprimir, "click", Qt::QueuedConnection);
        }
        return std::nullopt;
    });
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessage("Se imprimió 1 letra en LPT1");
        w.Btn_Imprimir_Click();
        platform::setStatementFault({});
        dialogos.verify();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(pulsada);
    EXPECT_EQ(estados(), "90A,101A,102V,103V,104V");
    EXPECT_EQ(impreso().count('\x0c'), 1) << "one form";
    EXPECT_FALSE(w.Btn_Imprimir->isEnabled());
}

// A bill another workstation printed for the same acceptor and due date after the listing, and a
// prepared reprint it annulled meanwhile, are skipped and named in one message; the other bills
// print.
TEST_F(FormLetrasDatosTest, UnaLetraImpresaEnOtraEstacionSeOmiteYSeNombra)
{
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico IN (101, 102)");
    w.IniciaCorrida();
    w.Lista_Letra(letraListaLetras(1, 201, 1));
    w.Lista_Letra(letraListaLetras(2, 202, 2));
    // The December bill, stored, is prepared for a reprint.
    w.Lista_LetraRep(listada(3));
    w.Grd_Datos_Letras_Rep_DblClick(1);
    w.Btn_Reimprimir_Click();
    const auto otra = db.openAnother();
    guarda(301, 2, otra.get());
    ASSERT_TRUE(data::AnulaLetra(folioInterno[3], {kAluListaLetras, kApoListaLetras, "Generación de letra",
                                                   "Se ha anulado la letra con folio 103", 103, 103},
                                 *otra));
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessageExact(
            QStringLiteral("Se imprimió 1 letra en LPT1 (archivo %1): 1 nueva, guardada (folio 201).").arg(puerto()));
        dialogos.expectMessage("202");
        w.Btn_Imprimir_Click();
        ASSERT_EQ(dialogos.messages().size(), 3u);
        EXPECT_TRUE(dialogos.messages()[2].text.contains("103")) << "one message names both";
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE estado_letra <> 'A' AND fecha_letra = '2026-09-10'"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 202"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 201"), 1);
    EXPECT_EQ(impreso().count('\x0c'), 1);
}

// Without a port nothing is stored and the button stays; a failing bill stops the run with the
// anomaly alert, the button stays, and a second press stores only what the first did not.
TEST_F(FormLetrasDatosTest, ImprimirSinPuertoOConUnaFalla)
{
    cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A' WHERE folio_fisico IN (101, 102)");
    w.IniciaCorrida();
    w.Lista_Letra(letraListaLetras(1, 201, 1));
    w.Lista_Letra(letraListaLetras(2, 202, 2));

    common::setLpt1Target({});
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessageExact("Usted no puede imprimir boletas ya que su impresora matriz de puntos no está "
                                    "configurada. Comuníquese con soporte.");
        w.Btn_Imprimir_Click();
        ASSERT_EQ(dialogos.messages().size(), 2u);
        EXPECT_EQ(dialogos.messages()[1].icon, platform::Icon::Critical);
    }
    EXPECT_TRUE(w.Btn_Imprimir->isEnabled());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico IN (201, 202)"), 0);

    common::setLpt1Target(*platform::RawTarget::parse("file:" + puerto()));
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessage("Alerta: 1021\r\n");
        // What did print before the failure is told after it.
        dialogos.expectMessageExact(
            QStringLiteral("Se imprimió 1 letra en LPT1 (archivo %1): 1 nueva, guardada (folio 201).").arg(puerto()));
        // The second bill's insert fails.
        test::FallaSentencia falla(cn, 2, [](const QString& sql) { return sql.contains("INSERT INTO fnza_letra_cab"); });
        w.Btn_Imprimir_Click();
        ASSERT_EQ(dialogos.messages().size(), 3u);
        EXPECT_EQ(dialogos.messages()[1].title, "ALERTA DE ANOMALÍA");
        EXPECT_EQ(dialogos.messages()[1].icon, platform::Icon::Warning);
    }
    EXPECT_TRUE(w.Btn_Imprimir->isEnabled());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 201"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 202"), 0);

    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessageExact(
            QStringLiteral("Se imprimió 1 letra en LPT1 (archivo %1): 1 nueva, guardada (folio 202).").arg(puerto()));
        w.Btn_Imprimir_Click();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 201"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE folio_fisico = 202"), 1);
    EXPECT_FALSE(w.Btn_Imprimir->isEnabled());
}

// --- The demo campus's family, through the generation -------------------------------------------

// The family's run lists its stored June bill and two new ones; the June bill is prepared under a
// new folio, the print stores the two new bills in UF and prints all three; the next run lists the
// three as stored, and the September one is annulled.
TEST_F(FormLetrasDatosTest, LaFamiliaDeLaDemoDeLaGeneracionALaAnulacion)
{
    db.loadDemoData({QStringLiteral("catalogs"), QStringLiteral("finanzas"), QStringLiteral("finanzas_letras")});
    CargaDemoLetras(cn);
    cn.execute("DELETE FROM fnza_historico_log");
    const QString apo = QStringLiteral("13750201-1");
    const QString campus = texto("SELECT MIN(h.colegio) FROM hist_cod_colegio h JOIN establecimientos e "
                                 "ON h.cod_rbd = e.rdb WHERE CHAR_LENGTH(h.colegio) = 6");
    const auto junio = data::LetraVigenteDe(apo, 2026, QDate(2026, 6, 10), cn);
    ASSERT_TRUE(junio.has_value());
    PedidoLetras pedido;
    pedido.Fecha_emision = QDate(2026, 3, 2);
    pedido.Rut_acep_letra = apo;
    pedido.rut_apo = apo;
    pedido.Noms_Apo = junio->nombreAceptante;
    pedido.dir_apo = junio->domicilio;
    pedido.comuna_apo = junio->comuna;
    pedido.provincia_apo = junio->provincia;
    pedido.Agnoletraproc = 2026;
    pedido.Rut_Alumno_Titular = junio->runAlu;
    pedido.Nom_alumno_titular = junio->nombreAlumno;
    auto genera = [&] {
        CorridaLetras corrida{campus};
        w.IniciaCorrida();
        qint64 folio = 4501;
        GeneraLetras(pedido, folio, corrida, w, cn);
        QCoreApplication::processEvents();
    };

    genera();
    EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 1), QStringList({"4501", ""}));
    EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras, 1), QStringList({"4502", "4503", ""}));
    w.Grd_Datos_Letras_Rep_DblClick(1);
    w.lbl_folio_nuevo->setText("4600");
    w.Btn_Reimprimir_Click();
    EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras, 1), QStringList({"4502", "4503", "4600", ""}));
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("¿Está seguro de imprimir las letras generadas?", Answer::Yes);
        dialogos.expectMessageExact(QStringLiteral("Se imprimieron 3 letras en LPT1 (archivo %1): 2 nuevas, guardadas "
                                                   "(folios 4502 y 4503) y 1 ya guardada antes (folio 4600).")
                                        .arg(puerto()));
        w.Btn_Imprimir_Click();
    }
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(folio_fisico, estado_letra) ORDER BY folio_interno) FROM "
                    "fnza_letra_cab WHERE run_apo = ?",
                    {apo}),
              "4500A,4600V,4502V,4503V");
    const QByteArray papel = impreso();
    EXPECT_EQ(papel.count('\x0c'), 3);
    EXPECT_EQ(papel.count("UF "), 6) << "figures A and B of each form";
    EXPECT_TRUE(papel.contains(QStringLiteral("4600-%1:2026-%2").arg(junio->folioInterno).arg(campus).toLatin1()));

    genera();
    EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 1), QStringList({"4600", "4502", "4503", ""}));
    EXPECT_EQ(w.Grd_Datos_Letras->rows(), 2);
    EXPECT_TRUE(w.Btn_Imprimir->isEnabled()) << "a new run may print again";
    w.Grd_Datos_Letras_Rep_DblClick(2);
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectMessageExact("Está seguro de anular Letra Nº 4502", Answer::Yes);
        dialogos.expectMessageExact("La letra Nº 4502 quedó anulada.");
        w.Btn_Anular_Letra_Click();
    }
    EXPECT_EQ(texto("SELECT estado_letra FROM fnza_letra_cab WHERE folio_fisico = 4502"), "A");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle = 'Se ha anulado la letra con folio 4502'"),
              1);
    EXPECT_EQ(columnaListaLetras(*w.Grd_Datos_Letras_Rep, 0), QStringList({"1", "3", ""}));
}

}  // namespace
