// The payment windows of the printed-receipt campuses and what every variant of the payment window
// shares: each profile's controls, captions and colours, the lists and the selection as a guardian
// or a campus changes, the year list, and an opening whose fix-ups fail.

#include "finance/cashdesk/ui/form_pagar_mensualidad.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/montos_caja.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::FlexGrid;

namespace {

const QString kApoVentanas = QStringLiteral("12345678-5");
const QString kAluAlfa = QStringLiteral("22222222-2");
const QString kAluBeta = QStringLiteral("23456789-6");
constexpr int kAgnoVentanas = 2026;

// A variant with every profile switch a window may turn on.
class VentanaPruebaPago : public VentanaPago {
public:
    VentanaPruebaPago()
        : VentanaPago({.nombre = "VentanaPruebaPago",
                       .variante = VarianteCaja::Tol,
                       .protCian = true,
                       .columnaTaller = true,
                       .descuentos = false,
                       .totalesBecas = false,
                       .textoCommand1 = "Salir",
                       .dosColumnas = true})
    {
    }
    void Command2_Click() override {}
    void Command3_Click() override {}
    void Command4_Click() override {}
};

class VentanasPagoTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'PEREZ', 'SOTO', 'JUAN')",
                   {kApoVentanas});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRX001', 'COLEGIO ALFA'), "
                   "('QRY001', 'COLEGIO BETA')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "(?, 'PEREZ', 'ROJAS', 'ANA'), (?, 'PEREZ', 'ROJAS', 'LUIS')",
                   {kAluAlfa, kAluBeta});
        for (int mes = 3; mes <= 6; ++mes)
            alfa.push_back(detalle(kAluAlfa, kApoVentanas, "esco", mes, 30000, "QRX001", kAgnoVentanas));
        for (int mes = 3; mes <= 4; ++mes)
            detalle(kAluBeta, kApoVentanas, "esco", mes, 20000, "QRY001", kAgnoVentanas);
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }

    template <typename Ventana>
    std::unique_ptr<Ventana> abre(int agnoReloj = kAgnoVentanas)
    {
        auto w = std::make_unique<Ventana>();
        w->abre(agnoReloj);
        return w;
    }
    // Finds the guardian by typing and picks him with Enter: the first campus's student is shown.
    static void eligeApoderado(VentanaPago& w)
    {
        QTest::keyClicks(w.Text1, "PEREZ S");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoVentanas);
    }
    // Rows of the fee-detail grid painted in the marking colour.
    static int filasMarcadas(const VentanaPago& w)
    {
        int n = 0;
        for (int f = 1; f < w.GrillaDtll->rows() - 1; ++f)
            n += w.GrillaDtll->cellBackColor(f, 3) == QColor(255, 224, 192);
        return n;
    }

    AjustesCaja ajustes;
    std::vector<Folio> alfa;
};

// Each window is the component with its profile: the controls it has, their captions and names.
TEST_F(VentanasPagoTest, CadaVentanaTieneLosControlesYTextosDeSuPerfil)
{
    struct Caso {
        const char* ventana;
        std::function<std::unique_ptr<VentanaPago>()> crea;
        const char* command1;
        bool descuentos, becas, ocultos;
        const char* marcoDetalle;  // the fee-detail frame's name
        QStringList formasPago;    // the receipt frame's options; none: the two lists with amounts
    };
    const Caso casos[] = {
        {"base", [] { return std::make_unique<Form_Pagar_Mensualidad>(); }, "Abono 50%", true, false, false, "Frame3",
         {"Contado", "Cheque(s)", "P.A.T.", "T. Credito", "T. Debito"}},
        {"quenal", [] { return std::make_unique<Form_Pagar_Mensualidad_quenal>(); }, "Salir", false, false, true,
         "Frame3", {"Contado", "Cheque(s)", "P.A.T.", "T / C"}},
        {"elec", [] { return std::make_unique<Form_Pagar_Mensualidad_elec>(); }, "Abono 50%", true, true, false,
         "Frame_Detalle", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        auto w = c.crea();
        w->abre(kAgnoVentanas);
        EXPECT_EQ(w->windowTitle(), "Pago de Mensualidades");
        EXPECT_EQ(w->Command1->text(), c.command1);
        EXPECT_EQ(w->Command2->text(), "Emitir Boleta");
        EXPECT_EQ(w->Frame_Descuentos->isHidden(), !c.descuentos);
        for (QWidget* x : std::initializer_list<QWidget*>{w->Text8, w->Text9, w->Label14, w->Label15})
            EXPECT_EQ(x->isHidden(), !c.becas) << x->objectName().toStdString();
        for (const char* caja : {"incor", "matric", "escol", "c_co", "t_cu"}) {
            auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(caja));
            EXPECT_EQ(e != nullptr, c.ocultos) << caja;
            if (e)
                EXPECT_TRUE(e->isHidden()) << caja;
        }
        EXPECT_EQ(w->Frame_Detalle->objectName(), c.marcoDetalle);
        QStringList opciones;
        for (int i = 1; auto* o = w->Frame_Emision->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(i)); ++i)
            opciones << o->text();
        EXPECT_EQ(opciones, c.formasPago);
        EXPECT_EQ(w->CboFormaPago1->isHidden(), !c.formasPago.isEmpty());
        EXPECT_EQ(w->GrillaDtll->cols(), 17);
        EXPECT_TRUE(w->Frame_Emision->isHidden());
        EXPECT_FALSE(w->Frame_Alumnos->isEnabled());
    }

    // The printed-receipt windows' frames by their names, the amounts' labels with their tips.
    Form_Pagar_Mensualidad base;
    for (const char* nombre : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9",
                               "Frame10", "Frame11", "Frame12", "Frame13", "Frame14", "Frame15"})
        EXPECT_NE(base.findChild<QGroupBox*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    EXPECT_EQ(base.findChild<QGroupBox*>("Frame13")->title(), "Año de Consulta");
    EXPECT_EQ(base.findChild<QGroupBox*>("Frame14")->title(), "Información Adicional Mes de ");
    EXPECT_EQ(base.Label3->text(), "Total a Pagar");
    EXPECT_EQ(base.Label3->toolTip(), "Valor total a pagar en la boleta.");
    EXPECT_EQ(base.Label5->toolTip(), "Valor total de las cuotas a pagar");
    EXPECT_NE(base.findChild<QPushButton*>("Btn_Recalcula"), nullptr);
    EXPECT_NE(base.findChild<QPushButton*>("Command9"), nullptr);
    EXPECT_NE(base.findChild<QGroupBox*>("Frame_Actualizacion_Masivo"), nullptr);
    EXPECT_EQ(base.Label8->text(), "Colegio");
    EXPECT_EQ(base.Label7->text(), "00000000");

    // The receipt frame opens in the months' place and gives it back when it closes.
    base.abre(kAgnoVentanas);
    base.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&base));
    EXPECT_FALSE(base.Frame_Mensualidad->isHidden());
    base.Frame_Emision->show();
    EXPECT_TRUE(base.Frame_Mensualidad->isHidden());
    base.Frame_Emision->hide();
    EXPECT_FALSE(base.Frame_Mensualidad->isHidden());
}

// "Salir" closes the window; "Abono 50%" leaves the selection's own totals when nothing is issued.
TEST_F(VentanasPagoTest, Command1CierraOAbonaSegunElPerfil)
{
    auto quenal = abre<Form_Pagar_Mensualidad_quenal>();
    quenal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quenal.get()));
    quenal->Command1->click();
    EXPECT_FALSE(quenal->isVisible());

    auto base = abre<Form_Pagar_Mensualidad>();
    eligeApoderado(*base);
    base->GrillaDtll_DblClick(2);
    ASSERT_EQ(base->Text3->text(), " 60000");
    base->Command1->click();
    EXPECT_FALSE(base->Frame_Emision->isHidden());  // halved, the receipt frame opens on the half
    EXPECT_EQ(base->totales().aPagar, common::Pesos(30000));
}

// Protested rows in cyan, and the hidden academy column, in the profiles that ask for them.
TEST_F(VentanasPagoTest, ProtCianYColumnaTallerSegunElPerfil)
{
    auto prueba = abre<VentanaPruebaPago>();
    auto base = abre<Form_Pagar_Mensualidad>();
    // Protested after the openings, whose fix-ups may derive the state again.
    cn.execute("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'prot' WHERE folio_dtll = ?", {alfa[3]});
    cn.execute("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
               "SET m.estado_mens = 'prot' WHERE d.folio_dtll = ?",
               {alfa[3]});
    cn.execute("UPDATE fnza_detalle_mensualidad SET tipo_taller = 'ACADEMIA', taller = 'FUTBOL' WHERE folio_dtll = ?",
               {alfa[1]});
    const QColor cian(0, 255, 255);
    eligeApoderado(*prueba);
    ASSERT_EQ(prueba->GrillaDtll->rows(), 6);
    EXPECT_EQ(prueba->GrillaDtll->textMatrix(4, 12), "prot");
    EXPECT_EQ(prueba->GrillaDtll->cellBackColor(4, 3), cian);
    EXPECT_EQ(prueba->GrillaDtll->cellBackColor(1, 3), QColor(255, 255, 255));
    ASSERT_EQ(prueba->GrillaMens->rows(), 6);
    EXPECT_EQ(prueba->GrillaMens->textMatrix(4, 2), "prot");
    EXPECT_EQ(prueba->GrillaMens->cellBackColor(4, 0), cian);
    EXPECT_EQ(prueba->GrillaDtll->cols(), 18);
    EXPECT_EQ(prueba->GrillaDtll->colWidth(17), 0);
    EXPECT_EQ(prueba->GrillaDtll->textMatrix(0, 17), "");
    EXPECT_EQ(prueba->GrillaDtll->textMatrix(2, 17), "ACADEMIA - FUTBOL");
    EXPECT_EQ(prueba->GrillaDtll->textMatrix(1, 17), "");

    eligeApoderado(*base);
    EXPECT_EQ(base->GrillaDtll->cellBackColor(4, 3), QColor(255, 255, 255));
    EXPECT_NE(base->GrillaMens->cellBackColor(4, 0), cian);
    EXPECT_EQ(base->GrillaDtll->cols(), 17);

    // Due dates stay dates beside the text the grids show.
    const QDate vence = prueba->GrillaMens->rowData(1).toDate();
    ASSERT_TRUE(vence.isValid());
    EXPECT_EQ(prueba->GrillaMens->textMatrix(1, 0), vence.toString("dd/MM/yyyy"));
    EXPECT_EQ(prueba->GrillaDtll->rowData(1).toDate(), prueba->detalles()[0].vencimiento);
}

// A guardian picked again and a campus changed leave nothing marked: the selection, the totals and
// the rows' colours start over.
TEST_F(VentanasPagoTest, CambioDeApoderadoOColegioLimpiaLaSeleccion)
{
    auto w = abre<Form_Pagar_Mensualidad>();
    eligeApoderado(*w);
    ASSERT_EQ(w->ImageCombo2->count(), 2);
    EXPECT_TRUE(w->ImageCombo2->isEnabled());
    EXPECT_EQ(w->colegio(), "QRX001");
    EXPECT_EQ(w->runAlumno(), kAluAlfa);

    w->GrillaDtll_DblClick(3);
    ASSERT_EQ(w->Text3->text(), " 90000");
    ASSERT_EQ(filasMarcadas(*w), 3);
    test::GuardaCaptura(*w, "ventana_base_marcada");

    w->ImageCombo2->setCurrentIndex(1);
    w->ImageCombo2_Click();
    EXPECT_EQ(w->colegio(), "QRY001");
    EXPECT_EQ(w->runAlumno(), kAluBeta);
    EXPECT_TRUE(w->seleccion().vacia());
    EXPECT_EQ(w->Text3->text(), " 0");
    EXPECT_EQ(w->Text5->text(), " 0");
    EXPECT_EQ(filasMarcadas(*w), 0);
    EXPECT_EQ(w->Label8->text(), "COLEGIO BETA");

    // The empty last row made current shows no month's documents.
    EXPECT_EQ(w->Frame_Info->title(), "Información Adicional Mes de Marzo");
    w->GrillaDtll_DblClick(w->GrillaDtll->rows() - 1);
    EXPECT_EQ(w->Frame_Info->title(), "Información Adicional Mes de ");
    EXPECT_EQ(w->GrillaBlta->rows(), 2);

    w->GrillaDtll_DblClick(2);
    ASSERT_EQ(w->Text3->text(), " 40000");
    w->eligeApoderado(kApoVentanas);
    EXPECT_EQ(w->colegio(), "QRX001");
    EXPECT_TRUE(w->seleccion().vacia());
    EXPECT_EQ(w->Text3->text(), " 0");
    EXPECT_EQ(filasMarcadas(*w), 0);
}

// Every step that leaves a fee detail current reads that month's documents once, for that row, and
// the last folio at most once; a double click on the current row reads neither again.
TEST_F(VentanasPagoTest, CadaPanelSeLeeUnaVezPorPaso)
{
    auto w = abre<Form_Pagar_Mensualidad>();
    struct Paso {
        const char* paso;
        std::function<void()> hace;
        int documentos, folios;
        const char* mes;  // the month of the row left current, in the panel's title
    };
    const Paso pasos[] = {
        {"guardian", [&] { eligeApoderado(*w); }, 1, 1, "Marzo"},
        {"student", [&] { w->Grilla_Click(1); }, 1, 0, "Marzo"},
        {"cascade", [&] { w->GrillaDtll_DblClick(3); }, 1, 0, "Mayo"},
        {"current row", [&] { w->GrillaDtll_DblClick(3); }, 0, 0, "Mayo"},
        {"campus", [&] { w->ImageCombo2->setCurrentIndex(1); w->ImageCombo2_Click(); }, 1, 1, "Marzo"},
        {"year", [&] { w->Combo1_Click(); }, 1, 1, "Marzo"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.paso);
        test::CuentaSentencias cuenta;
        p.hace();
        const auto cuantas = [&](const char* texto) {
            return std::count_if(cuenta.textos().begin(), cuenta.textos().end(),
                                 [&](const QString& sql) { return sql.contains(QLatin1String(texto)); });
        };
        EXPECT_EQ(cuantas("SELECT x.tipo, x.folio"), p.documentos);
        EXPECT_EQ(cuantas("MAX(folio_blta_fisico)"), p.folios);
        EXPECT_EQ(w->Frame_Info->title(), QStringLiteral("Información Adicional Mes de ") + p.mes);
        EXPECT_EQ(w->GrillaDtll->textMatrix(w->GrillaDtll->row(), 1), p.mes);
    }
}

// Next year down to 2005 with the clock's year chosen; a clock before 2005 gives 2005 alone.
TEST_F(VentanasPagoTest, ListaDeAnnosSegunElReloj)
{
    auto w = abre<Form_Pagar_Mensualidad>(2026);
    ASSERT_EQ(w->Combo1->count(), 2027 - 2005 + 1);
    EXPECT_EQ(w->Combo1->itemText(0), "2027");
    EXPECT_EQ(w->Combo1->itemText(w->Combo1->count() - 1), "2005");
    EXPECT_EQ(w->Combo1->currentText(), "2026");

    auto antes = abre<Form_Pagar_Mensualidad_quenal>(2003);
    ASSERT_EQ(antes->Combo1->count(), 1);
    EXPECT_EQ(antes->Combo1->currentText(), "2005");
    EXPECT_EQ(antes->anno(), 2005);
}

// The quenal window's hidden boxes hold the selection's per-concept figures as text.
TEST_F(VentanasPagoTest, CajasOcultasDeQuenalSiguenLaSeleccion)
{
    auto w = abre<Form_Pagar_Mensualidad_quenal>();
    eligeApoderado(*w);
    for (int fila : {0, 2}) {
        if (fila)
            w->GrillaDtll_DblClick(fila);
        const MontosQuenal m = CalculaMontosQuenal(w->detalles(), w->seleccion());
        EXPECT_EQ(w->incor->text(), TextoOculto(m.incor.valor()));
        EXPECT_EQ(w->matric->text(), TextoOculto(m.matric.valor()));
        EXPECT_EQ(w->escol->text(), TextoOculto(m.escol.valor()));
        EXPECT_EQ(w->c_co->text(), TextoOculto(m.cCo.valor()));
        EXPECT_EQ(w->t_cu->text(), TextoOculto(m.tCu));
        EXPECT_EQ(w->montos().tCu, m.tCu);
    }
}

// A fix-up that fails at the opening shows the anomaly alert; the window opens and works.
TEST_F(VentanasPagoTest, UnArregloQueFallaAvisaYLaVentanaSigueUsable)
{
    // A paid month still marked unpaid: every variant's opening derives its state again.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota, estado_dtll = 'impg' "
               "WHERE folio_dtll = ?",
               {alfa[0]});
    cn.execute("UPDATE fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
               "SET m.abono_mens = m.monto_mens, m.estado_mens = 'impg' WHERE d.folio_dtll = ?",
               {alfa[0]});
    // The UF window prices the plan at today's UF on loading it: a value, so it has nothing to say.
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (CURDATE(), 39512.34)");
    const QString antes = filaDetalle(alfa[0]) + " / " + filaMes(alfa[0]);
    for (const char* tabla : {"fnza_detalle_mensualidad", "fnza_mensualidad"})
        cn.execute(QStringLiteral("CREATE TRIGGER falla_%1 BEFORE UPDATE ON %1 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin permiso'")
                       .arg(QLatin1String(tabla)));
    struct Caso {
        const char* ventana;
        std::function<std::unique_ptr<VentanaPago>()> crea;
    };
    const Caso casos[] = {
        {"elec", [] { return std::make_unique<Form_Pagar_Mensualidad_elec>(); }},
        {"base", [] { return std::make_unique<Form_Pagar_Mensualidad>(); }},
        {"quenal", [] { return std::make_unique<Form_Pagar_Mensualidad_quenal>(); }},
        {"tol", [] { return std::make_unique<Form_Pagar_Mensualidad_tol>(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        auto w = c.crea();
        {
            test::ScriptedDialogs d;
            d.expectMessage("sin permiso");
            w->abre(kAgnoVentanas);
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].title, "ALERTA DE ANOMALÍA");
        }
        EXPECT_EQ(filaDetalle(alfa[0]) + " / " + filaMes(alfa[0]), antes);
        EXPECT_EQ(w->Combo1->currentText(), QString::number(kAgnoVentanas));
        eligeApoderado(*w);
        ASSERT_EQ(w->GrillaDtll->rows(), 6);
        w->GrillaDtll_DblClick(3);
        EXPECT_EQ(w->Text3->text().trimmed(), "60000");  // March is paid already
    }
}

}  // namespace
