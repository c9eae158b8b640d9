// "Generar Contratos" and "Cartas Valorización" of the bills window's mass panel, driven offscreen on
// the private server over what a returning-students search leaves: the year the combo shows at the
// click, the panel waiting while the run goes, the course shown, the administrators' letters, and
// the summary and failures told afterwards, never inside a transaction.

#include "finance/bills/ui/form_letras_principal.h"

#include "common/ui/form_progress.h"
#include "common/ui/informes.h"
#include "testkit/falla_sentencia.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"

#include "finance/bills/contratos_letras_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTemporaryDir>

#include <memory>
#include <tuple>

using namespace kalmeo;
using namespace kalmeo::finance;
using namespace kalmeo::test;

namespace {

// Answers as the scripted boxes do, noting for each box whether a transaction was open.
class BoxesFueraDeTransaccion final : public platform::Dialogs {
public:
    BoxesFueraDeTransaccion(ScriptedDialogs& guion, const platform::Connection& cn) : guion_(guion), cn_(cn)
    {
        previo_ = platform::setDialogs(this);
    }
    ~BoxesFueraDeTransaccion() override { platform::setDialogs(previo_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        enTransaccion |= cn_.transactionDepth() > 0;
        return guion_.message(r);
    }
    std::optional<QString> input(const platform::InputRequest& r) override { return guion_.input(r); }
    std::optional<QString> file(const platform::FileRequest& r) override { return guion_.file(r); }
    bool enTransaccion = false;

private:
    ScriptedDialogs& guion_;
    const platform::Connection& cn_;
    platform::Dialogs* previo_ = nullptr;
};

class VentanaContratosLetras : public ContratosLetrasTest {
protected:
    void SetUp() override
    {
        ContratosLetrasTest::SetUp();
        AbreSesionVentanasContrato(db, nullptr);
        pdf = std::make_unique<InformeEnPdf>(common::CrystalReport(), carpeta.path(), QStringLiteral("masivo"));
        ventana = std::make_unique<Form_Letras_Principal>(QStringLiteral("masivo"));
        ventana->ponSeleccion(seleccion);
        anho = ventana->cmb_anho_letras_1;
        anho->addItems({QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026")});
        anho->setCurrentText(QStringLiteral("2025"));
        // The panel as the progress window finds it when it comes up.
        common::setProgressHost({{}, [this](common::Form_Progress*) {
                                     panelActivoEnCorrida = ventana->Frame_Masivo_Letras->isEnabled();
                                 }});
    }
    void TearDown() override
    {
        common::setProgressHost({});
        ventana.reset();
        pdf.reset();
        CierraSesionVentanasContrato();
        ContratosLetrasTest::TearDown();
    }
    QString informe(int i) { return pdfText(pdf->archivos.value(i)); }

    QTemporaryDir carpeta;
    std::unique_ptr<InformeEnPdf> pdf;
    std::unique_ptr<Form_Letras_Principal> ventana;
    QComboBox* anho = nullptr;
    std::optional<bool> panelActivoEnCorrida;
};

TEST_F(VentanaContratosLetras, LosContratosSonDelAnnoDelComboAlClicYSeMuestraElCursoDeLaPrimeraFila)
{
    {
        ScriptedDialogs d;
        d.expectMessageExact(QStringLiteral("Contratos preparados: 3."));
        ventana->Btn_Contratos_Click();
    }
    EXPECT_EQ(panelActivoEnCorrida, std::optional(false));
    EXPECT_TRUE(ventana->Frame_Masivo_Letras->isEnabled());
    EXPECT_EQ(contratos().size(), 3);
    ASSERT_EQ(pdf->archivos.size(), 1);
    const QString hoja = informe(0);
    EXPECT_TRUE(hoja.contains(QStringLiteral("ANA MARÍA")) && hoja.contains(QStringLiteral("ROSA"))) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains(QStringLiteral("JORGE"))) << "another course's contract";
    EXPECT_EQ(texto("SELECT valor FROM cfg WHERE param = 'LETRAS'"), QStringLiteral("NO"));

    // The combo moved on without a new search: the same list, for the combo's year plus one.
    anho->setCurrentText(QStringLiteral("2026"));
    {
        ScriptedDialogs d;
        d.expectMessage(QStringLiteral("Contratos preparados: 0."));
        ventana->Btn_Contratos_Click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_TRUE(d.messages()[0].text.contains(QStringLiteral("1-9 LUCÍA (apoderado 12345678-5): no tiene alumnos "
                                                                 "con matrícula vigente para 2027")))
            << d.messages()[0].text.toStdString();
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_contratocab WHERE AGNO = '2027'"), 0);
}

TEST_F(VentanaContratosLetras, LasCartasSonSoloDeAdministradoresAlClic)
{
    common::loginState().CargoUsuario = QStringLiteral("CAJERO");
    {
        ScriptedDialogs d;
        d.expectMessageExact(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"));
        ventana->Btn_Cartas_Click();
    }
    EXPECT_EQ(filas("tmp_aviso"), 0);
    EXPECT_FALSE(panelActivoEnCorrida.has_value());

    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    {
        ScriptedDialogs d;
        d.expectMessageExact(QStringLiteral("Cartas preparadas: 3."));
        ventana->Btn_Cartas_Click();
    }
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT ci_apo) FROM tmp_aviso WHERE agno = '2026'"), 3);
    EXPECT_EQ(pdf->archivos.size(), 1);
    EXPECT_TRUE(contratos().isEmpty());
}

// A failure at the second guardian: the summary says where it stopped, then the error box; both
// after the transaction, and nothing is shown.
TEST_F(VentanaContratosLetras, UnFalloSeCuentaDespuesYNoMuestraInforme)
{
    ScriptedDialogs d;
    BoxesFueraDeTransaccion cajas(d, cn);
    d.expectMessage(QStringLiteral("se detuvo en el apoderado ") + kApoMedia);
    d.expectMessage(QStringLiteral("Disk full"));
    {
        FallaSentencia falla(cn, 2, [](const QString& sql) { return sql.startsWith("INSERT INTO tmp_contratocab"); });
        ventana->Btn_Contratos_Click();
    }
    d.verify();
    EXPECT_FALSE(cajas.enTransaccion);
    EXPECT_TRUE(pdf->archivos.isEmpty());
    EXPECT_EQ(contratos(), QStringList({kApo + ":1103A"}));
    EXPECT_TRUE(ventana->Frame_Masivo_Letras->isEnabled());
}

// The first row has no course: the course print answers False.
TEST_F(VentanaContratosLetras, SinCursoEnLaPrimeraFilaLaImpresionFalla)
{
    SeleccionMasiva s = seleccion;
    s.antiguos[0].curso.clear();
    ventana->ponSeleccion(s);
    ScriptedDialogs d;
    d.expectMessage(QStringLiteral("Contratos preparados: 3."));
    d.expectMessageExact(QStringLiteral("Ha ocurrido un error durante la impresion, verificar la impresora"));
    ventana->Btn_Contratos_Click();
    d.verify();
    EXPECT_TRUE(pdf->archivos.isEmpty());
}

// From the search to the button: a returning-students search of 2025 marks the eldest of each family
// (the renounced student red, unmarked), and "Generar Contratos" prepares their contracts of 2026 and
// shows the course of the grid's first row, the guardians being listed by name.
TEST_F(VentanaContratosLetras, LaBusquedaMarcaYElBotonPreparaLosContratosDeLosMarcados)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'Básica', 2, '8'), "
               "('310', 'Media', 3, '4')");
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, provincia, comuna) VALUES ('13101', 'SANTIAGO', 'SANTIAGO')");
    cn.execute("UPDATE apoderados SET comuna_apo = '13101'");
    cn.execute("UPDATE matriculas SET ind_beca = 1 WHERE ci_alu = '7-8'");
    // Placed in 2025 (student, teaching type, grade, birth date), letter A.
    const std::tuple<const char*, const char*, int, const char*> colocados[] = {
        {"1-9", "110", 3, "2012-01-01"}, {"2-7", "110", 3, "2013-05-05"}, {"5-1", "110", 3, "2012-02-02"},
        {"6-6", "310", 1, "2009-03-03"}, {"7-8", "110", 3, "2012-04-04"}};
    for (const auto& [alumno, codEns, grado, nacimiento] : colocados) {
        cn.execute("UPDATE postulantes SET fec_nacalu = ? WHERE ci_alu = ?", {nacimiento, alumno});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, 2025, ?, ?, 'A', 'SI', '1111-11-11')",
                   {alumno, codEns, grado});
    }
    ventana->ponSeleccion({});
    ventana->show();
    ventana->Opt_Menu_Letras_Click(1);
    ventana->cmb_anho_letras_1->setEditText(QStringLiteral("2025"));
    for (QComboBox* c : {ventana->Cmb_CodEns_Letras_1, ventana->Cmb_NumGra_LEtras_1, ventana->Cmb_LetCur_Ant}) {
        const int i = c->findText(QStringLiteral("<Todos>"));
        ASSERT_GE(i, 0) << c->objectName().toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    ventana->Btn_Buscar_Datos_Click(1);
    ASSERT_EQ(ventana->seleccion().antiguos.size(), 5u);
    EXPECT_EQ(ventana->seleccion().antiguos[0].rutApoderado, kApoMedia);
    ASSERT_TRUE(ventana->Btn_Contratos->isEnabled());
    {
        ScriptedDialogs d;
        d.expectMessageExact(QStringLiteral("Contratos preparados: 3."));
        ventana->Btn_Contratos->click();
    }
    EXPECT_EQ(contratos(), QStringList({kApoMedia + ":3101A", kApo + ":1103A", kApoBeca + ":1103A"}));
    ASSERT_EQ(pdf->archivos.size(), 1);
    const QString hoja = informe(0);
    EXPECT_TRUE(hoja.contains(QStringLiteral("JORGE"))) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains(QStringLiteral("ANA MARÍA")) || hoja.contains(QStringLiteral("ROSA")));
}

}  // namespace
