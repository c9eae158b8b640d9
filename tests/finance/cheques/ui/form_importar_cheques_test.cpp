/*
 * Drives the window that imports cheques from an Excel file, with scripted answers in place of the
 * user's, and counts database rows to see what was stored. The fixture seeds a test database and a
 * session. The tests press the import button and compare the dialogs asked for with the rows left
 * behind. The long test depends on its own order: runs that are given up, then the run that saves,
 * then the same file again.
 */
#include "finance/cheques/ui/form_importar_cheques.h"
#include "finance/cheques/ui/ventanas.h"

#include "finance/cheques/rendicion_libros.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

class FormImportarCheques : public ::testing::Test {
protected:
    FormImportarCheques()
    {
        db.connection().execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), "
                                "('016', 'BCI')");
        // One cheque is in the portfolio before any import. Its series is 'B', so nuevos() leaves
        // it out and starts from 0.
        db.connection().execute(
            "INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular, "
            "nom_titular, monto_chq, estado_chq, cod_estado) VALUES "
            "('1-9', '001', '555', 'B', '77', '2024-01-01', '1-9', 'X', 50000, 'cart', 1)");
    }
    qint64 numero(const char* sql) { return db.connection().scalar(QString::fromLatin1(sql)).toLongLong(); }
    qint64 lineas() { return numero("SELECT COUNT(*) FROM fnza_rendicion_contables"); }
    // The series 'SIN-SERIE' tells the cheques created by the import from the seeded one.
    qint64 nuevos() { return numero("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE'"); }

    // Members are built in declaration order, so db has to stand before sesion, which takes it.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    const QString libro = test::doradoRendicion(QStringLiteral("cheques.xlsx"));
};

TEST_F(FormImportarCheques, OnlyAdministratorsOpenItFromHerramientas)
{
    test::RegistroVentanas registro;
    registraVentanasCheques(registro);
    auto v = registro.crea(QStringLiteral("Form_importar_cheques"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Captura de chueques");
    auto* w = static_cast<Form_importar_cheques*>(v.get());
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), "Captura de cheques");
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "Selecccione el Archivo Excel");
    EXPECT_EQ(w->findChild<QPushButton*>("Command1")->text(), "Examinar");

    // The same registry now answers for another role: the refusal is a message plus an empty
    // pointer, with no window made.
    common::loginState().CargoUsuario = QStringLiteral("CAJERO");
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("no posee los privilegios");
    EXPECT_FALSE(registro.crea(QStringLiteral("Form_importar_cheques")));
}

TEST_F(FormImportarCheques, CancelAndNoStoreNothingAndTheFolioStaysFree)
{
    Form_importar_cheques v;
    v.show();
    {
        test::ScriptedDialogs dialogos;
        // An empty optional stands for a file box closed without a choice.
        dialogos.expectFile(std::nullopt).expectMessageExact("Debe Seleccionar un Archivo");
        v.Command1->click();
        // std::get throws if the first dialog was not a file request, so this also checks that the
        // file is asked for before anything is told.
        const auto& pedido = std::get<platform::FileRequest>(dialogos.requests().front());
        EXPECT_EQ(pedido.title, "Seleccione un Archivo Excel");
        EXPECT_EQ(pedido.filter, "Archivos de texto Excel (*.xlsx)");
        EXPECT_EQ(pedido.kind, platform::FileRequest::Kind::Open);
    }
    {
        test::ScriptedDialogs dialogos;
        // The total leaves out the two repeated lines: the file has six lines, which make 4
        // cheques for 96000. No at this first question ends the run without the second one.
        dialogos.expectFile(libro)
            .expectMessage("La cantidad de cheques ingresados es 4 y el monto de los cheques es 96000", Answer::No)
            .expectMessageExact("Los datos no fueron guardados");
        v.Command1->click();
        // The file's two lines that repeat a cheque are saved in the rendition, counted as no cheque.
        EXPECT_TRUE(dialogos.messages().at(0).text.contains("Las filas 10, 11 repiten un cheque"));
    }
    {
        test::ScriptedDialogs dialogos;
        dialogos.expectFile(libro)
            .expectMessage("La cantidad de cheques ingresados es 4", Answer::Yes)
            .expectMessageExact("¿Esta seguro que desea guardar los datos?", Answer::No)
            .expectMessageExact("Los datos no fueron guardados");
        v.Command1->click();
        // Message 0 is the count and message 1 the confirmation; the indexes start again because
        // this block has its own dialogs.
        EXPECT_EQ(dialogos.messages().at(1).icon, platform::Icon::Question);
    }
    // Neither the cancelled choice nor the two refusals may leave a trace, in the log included.
    // Otherwise the next run would find folio 123 taken.
    EXPECT_EQ(lineas(), 0);
    EXPECT_EQ(nuevos(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);

    {
        test::ScriptedDialogs dialogos;
        dialogos.expectFile(libro)
            .expectMessage("La cantidad de cheques ingresados es 4", Answer::Yes)
            .expectMessageExact("¿Esta seguro que desea guardar los datos?", Answer::Yes)
            .expectMessage("Los datos fueron guardados satisfactoriamente");
        v.Command1->click();
        EXPECT_TRUE(dialogos.messages().back().text.contains("Cheques creados en cartera: 4"));
    }
    EXPECT_EQ(lineas(), 6);
    EXPECT_EQ(nuevos(), 4);  // the file's "777"+"88" is new on this campus
    if (const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        // Pending layout and paint events are handled first, so that the picture shows the
        // finished window.
        QApplication::processEvents();
        v.grab().save(carpeta + QStringLiteral("/form_importar_cheques.png"));
    }
    {
        test::ScriptedDialogs dialogos;
        // The repeated folio is refused straight after the file choice, before the count or the
        // confirmation is asked.
        dialogos.expectFile(libro).expectMessageExact("La rendición con folio 123 ya fue ingresada");
        v.Command1->click();
    }
    EXPECT_EQ(lineas(), 6);
}

TEST_F(FormImportarCheques, ARefusedFileAsksNothing)
{
    Form_importar_cheques v;
    test::ScriptedDialogs dialogos;
    // One message is scripted and no Yes or No, since a file with errors must not get as far as
    // the questions.
    dialogos.expectFile(test::doradoRendicion(QStringLiteral("errores.xlsx")))
        .expectMessage("El archivo no se importó");
    v.Command1->click();
    EXPECT_EQ(lineas(), 0);
}

}  // namespace
