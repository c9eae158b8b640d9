// The plan changes of the campus payment windows (QRA001's, the printed-receipt window and QRK001's):
// the key "b" in the fee-detail grid, "Recalcular Mensualidad", the tools that stay still while a
// receipt is issued, and the tools each window offers.

#include "common/conexion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_quenal.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/correcciones_plan.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <utility>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QString kApoBorradoVentanas = QStringLiteral("12345678-5");

// With KALMEO_CAPTURAS set, the window as the user sees it goes to that folder.
void capturaBorrado(QWidget& w, const QString& nombre)
{
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// The printed-receipt window with its receipt mode and campus refill at hand, as "Emitir Boleta"
// and a refresh reach them.
class BaseConEmision : public Form_Pagar_Mensualidad {
public:
    using VentanaPago::modoEmision;
};

// Answers every box Ok and keeps its text; the answer to the box that contains `pregunta` first runs
// what another desk does meanwhile, once.
class DialogosConOtraCaja final : public platform::Dialogs {
public:
    DialogosConOtraCaja(QString pregunta, std::function<void()> otraCaja)
        : pregunta_(std::move(pregunta)), otraCaja_(std::move(otraCaja)), previo_(platform::setDialogs(this))
    {
    }
    ~DialogosConOtraCaja() override { platform::setDialogs(previo_); }
    Answer message(const platform::MessageRequest& m) override
    {
        textos << m.text;
        if (otraCaja_ && m.text.contains(pregunta_))
            std::exchange(otraCaja_, {})();
        return Answer::Ok;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    QStringList textos;

private:
    QString pregunta_;
    std::function<void()> otraCaja_;
    platform::Dialogs* previo_;
};

// One guardian with one student and his plan of the year at campus QRB001; the cashier may delete.
class BorradoVentanasTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        agno = QDate::currentDate().year();
        common::loginState().AccesoFinanzas = true;
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, borrar_mensualidades, ajustes) VALUES ('CAJA1', '1', '1')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, cod_conv) "
                   "VALUES (?, 'PEREZ', 'SOTO', 'JUAN', 'N')",
                   {kApoBorradoVentanas});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (CURDATE(), 39000.00)");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) "
                   "VALUES ('A1', 'PEREZ', 'ROJAS', 'ANA', '2014-05-01')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, confirmado) "
                   "VALUES ('A1', ?, '110', 5, 'SI', ?, '1111-11-11', 'SI')",
                   {agno, QDate(agno, 1, 10)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', ?, ?)", {kApoBorradoVentanas, agno});
        for (int mes = 3; mes <= 12; ++mes)
            folios.push_back(detalle("A1", kApoBorradoVentanas, "esco", mes, 110000, "QRB001", agno));
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    template <typename W>
    void eligeApoderado(W& w)
    {
        QTest::keyClicks(w.Text1, "perez s");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoBorradoVentanas);
        w.Grilla_Click(1);
    }
    template <typename W>
    int filaDe(W& w, Folio f)
    {
        for (int fila = 1; fila < w.GrillaDtll->rows() - 1; ++fila)
            if (w.GrillaDtll->textMatrix(fila, 0).toLongLong() == f)
                return fila;
        return 0;
    }
    qint64 existe(Folio f) { return numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {f}); }
    QString plan()
    {
        return texto("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', folio_dtll, monto_total, monto_tot_cuota, "
                     "estado_dtll) ORDER BY folio_dtll) FROM fnza_detalle_mensualidad), (SELECT GROUP_CONCAT(CONCAT_WS(',', "
                     "folio_mens, monto_mens) ORDER BY folio_mens) FROM fnza_mensualidad), "
                     "(SELECT COUNT(*) FROM fnza_historico_log))");
    }
    template <typename W>
    void marcosHabilitados(W& w)
    {
        for (QWidget* m : std::initializer_list<QWidget*>{w.Frame_Apoderado, w.Frame_Alumnos, w.Frame_Detalle, w.Frame_Colegio,
                                                          w.Frame_Anno, w.Frame_Botones})
            EXPECT_TRUE(m->isEnabled()) << qPrintable(m->objectName());
    }

    int agno = 0;
    AjustesCaja ajustes;
    std::vector<Folio> folios;  // March to December
};

}  // namespace

// The key "b" (or "B") deletes the current row's unpaid detail in each campus window, with no
// question; another key, or the empty last row, does nothing.
TEST_F(BorradoVentanasTest, LaTeclaBBorraElDetalleEnLasTresVentanas)
{
    auto prueba = [this](auto& w, const char* ventana, Folio folio, Qt::KeyboardModifiers mayuscula) {
        SCOPED_TRACE(ventana);
        w.abre();
        eligeApoderado(w);
        const int filas = w.GrillaDtll->rows();
        const int fila = filaDe(w, folio);
        ASSERT_GT(fila, 0);
        w.GrillaDtll->setRow(fila);
        {
            test::ScriptedDialogs d;  // any box fails
            QTest::keyClick(w.GrillaDtll, Qt::Key_X);
            w.GrillaDtll->setRow(filas - 1);
            QTest::keyClick(w.GrillaDtll, Qt::Key_B);
        }
        EXPECT_EQ(existe(folio), 1);
        w.GrillaDtll->setRow(filaDe(w, folio));
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("Mensualidad fue eliminada satisfactoriamente");
            QTest::keyClick(w.GrillaDtll, Qt::Key_B, mayuscula);
        }
        EXPECT_EQ(existe(folio), 0);
        EXPECT_EQ(w.GrillaDtll->rows(), filas - 1);  // reloaded
        EXPECT_EQ(filaDe(w, folio), 0);
        EXPECT_TRUE(w.Frame_Detalle->isEnabled());
    };
    {
        Form_Pagar_Mensualidad_tol w;
        prueba(w, "QRA001", folios[0], Qt::NoModifier);
    }
    {
        Form_Pagar_Mensualidad w;
        prueba(w, "base", folios[1], Qt::ShiftModifier);
    }
    {
        Form_Pagar_Mensualidad_quenal w;
        prueba(w, "quenal", folios[2], Qt::NoModifier);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Eliminar Mensualidad'"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = ? AND mes BETWEEN 3 AND 5", {kApoBorradoVentanas}), 0);
}

// A reload that fails after the deletion (the campus list cannot be read) shows the alert and
// leaves the window able to load the plan again: the year list reloads it.
TEST_F(BorradoVentanasTest, UnaRecargaFallidaTrasBorrarNoDejaLaVentanaQuieta)
{
    Form_Pagar_Mensualidad w;
    w.abre();
    eligeApoderado(w);
    w.GrillaDtll->setRow(filaDe(w, folios[0]));
    cn.execute("RENAME TABLE hist_cod_colegio TO hist_cod_colegio_fuera");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Mensualidad fue eliminada satisfactoriamente");
        d.expectMessage("hist_cod_colegio");
        QTest::keyClick(w.GrillaDtll, Qt::Key_B);
    }
    cn.execute("RENAME TABLE hist_cod_colegio_fuera TO hist_cod_colegio");
    w.Combo1_Click();
    EXPECT_EQ(w.ImageCombo2->currentData().toString(), "QRB001");
    EXPECT_EQ(w.Grilla->textMatrix(1, 0), "A1");

    // So does a year reload that fails.
    cn.execute("RENAME TABLE hist_cod_colegio TO hist_cod_colegio_fuera");
    {
        test::ScriptedDialogs d;
        d.expectMessage("hist_cod_colegio");
        w.Combo1_Click();
    }
    cn.execute("RENAME TABLE hist_cod_colegio_fuera TO hist_cod_colegio");
    w.Combo1_Click();
    EXPECT_EQ(w.ImageCombo2->currentData().toString(), "QRB001");
    EXPECT_EQ(w.Grilla->textMatrix(1, 0), "A1");
}

// A detail another desk deleted after the grid showed it: the window says so, not that it deleted it.
TEST_F(BorradoVentanasTest, UnDetalleQueOtraCajaBorroSeAvisaYNoSeDaPorBorrado)
{
    Form_Pagar_Mensualidad_quenal w;
    w.abre();
    eligeApoderado(w);
    w.GrillaDtll->setRow(filaDe(w, folios[4]));
    ASSERT_TRUE(EliminaMensualidad(folios[4], kApoBorradoVentanas, *db.openAnother()).hecho);
    {
        test::ScriptedDialogs d;
        d.expectMessage("ya no existe");
        QTest::keyClick(w.GrillaDtll, Qt::Key_B);
    }
    EXPECT_EQ(filaDe(w, folios[4]), 0);  // the reload no longer shows it
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Eliminar Mensualidad'"), 1);
}

// "Recalcular Mensualidad" from the printed-receipt and QRK001 windows: Cancel writes nothing; a
// rebuild that fails leaves nothing and the frames usable; one that can runs and is audited.
TEST_F(BorradoVentanasTest, RecalcularDesdeLasVentanasImpresas)
{
    Form_Pagar_Mensualidad base;
    Form_Pagar_Mensualidad_quenal quenal;
    const auto abre = [this](VentanaPago& w) {
        w.abre();
        eligeApoderado(w);
        ASSERT_TRUE(w.Btn_Recalcula->isEnabled());
    };
    const char* const pregunta = "¿Esta seguro que desea recalcular la mensualidad del apoderado?";
    for (VentanaPago* w : std::initializer_list<VentanaPago*>{&base, &quenal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        abre(*w);
        const QString antes = plan();
        {
            test::ScriptedDialogs d;
            d.expectMessageExact(QString::fromUtf8(pregunta), Answer::Cancel);
            w->Btn_Recalcula->click();
        }
        EXPECT_EQ(plan(), antes);
        marcosHabilitados(*w);
        {
            // The campus has no school row: the rebuild fails and says so.
            test::ScriptedDialogs d;
            d.expectMessageExact(QString::fromUtf8(pregunta), Answer::Ok);
            d.expectMessage("No se encontró el establecimiento.");
            w->Btn_Recalcula->click();
        }
        EXPECT_EQ(plan(), antes);
        marcosHabilitados(*w);
        EXPECT_TRUE(w->Btn_Recalcula->isEnabled());
    }

    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("UPDATE hist_cod_colegio SET cod_rbd = '1111-1' WHERE colegio = 'QRB001'");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
               "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1105', ?, 100000, 100000, 15, 10, 100000, 100000)",
               {agno});
    for (VentanaPago* w : std::initializer_list<VentanaPago*>{&base, &quenal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        test::ScriptedDialogs d;
        d.expectMessageExact(QString::fromUtf8(pregunta), Answer::Ok);
        w->Btn_Recalcula->click();
        d.verify();
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(DISTINCT monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' "
                        "AND concepto = 'esco'"),
                  "100000");
        EXPECT_GT(w->GrillaDtll->rows(), 2);  // the student's rebuilt plan shown again
        marcosHabilitados(*w);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Recalcular Mensualidad'"), 2);
}

// While the receipt frame is open the plan tools cannot rewrite the plan under the receipt; a
// refresh meanwhile does not make them usable; closing the frame does.
TEST_F(BorradoVentanasTest, LasHerramientasDelPlanQuedanQuietasMientrasSeEmiteLaBoleta)
{
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    BaseConEmision w;
    w.abre();
    eligeApoderado(w);
    const auto herramientas = {static_cast<QWidget*>(w.Btn_Recalcula), static_cast<QWidget*>(w.Command9),
                               static_cast<QWidget*>(w.Btn_CincoPorCiento)};
    for (QWidget* h : herramientas)
        EXPECT_TRUE(h->isEnabled()) << qPrintable(h->objectName());
    w.modoEmision(true);
    for (QWidget* h : herramientas)
        EXPECT_FALSE(h->isEnabled()) << qPrintable(h->objectName());
    w.Combo1_Click();  // the year refresh refills the campuses
    ASSERT_FALSE(w.Frame_Emision->isHidden());
    for (QWidget* h : herramientas)
        EXPECT_FALSE(h->isEnabled()) << qPrintable(h->objectName());
    w.Command5_Click();  // "Cancelar"
    for (QWidget* h : herramientas)
        EXPECT_TRUE(h->isEnabled()) << qPrintable(h->objectName());
}

// QRA001's window deletes with "b" but offers neither the rebuild, nor the ten cheques, nor the 2009
// tools; the printed-receipt and QRK001 windows offer them, the 2009 tools to administrators, with
// their progress frame.
TEST_F(BorradoVentanasTest, CadaVentanaOfreceSusHerramientas)
{
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    Form_Pagar_Mensualidad_tol tol;
    Form_Pagar_Mensualidad base;
    Form_Pagar_Mensualidad_quenal quenal;
    for (VentanaPago* w : std::initializer_list<VentanaPago*>{&tol, &base, &quenal}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->abre();
        eligeApoderado(*w);
        w->show();
        capturaBorrado(*w, QStringLiteral("herramientas_") + QString::fromLatin1(w->perfil().nombre));
        const bool ofrece = w != &tol;
        EXPECT_EQ(w->Btn_Recalcula->isVisibleTo(w), ofrece);
        EXPECT_EQ(w->Command9->isVisibleTo(w), ofrece);
        EXPECT_EQ(w->Btn_CincoPorCiento->isVisibleTo(w), ofrece);
        EXPECT_TRUE(w->Btn_CincoPorCiento->isEnabled());
        EXPECT_TRUE(w->Frame_Actualizacion_Masivo->isHidden());
    }
    // Before a guardian is chosen the mass tools are at hand; the rebuild is not.
    Form_Pagar_Mensualidad nueva;
    nueva.abre();
    EXPECT_TRUE(nueva.Btn_CincoPorCiento->isEnabled());
    EXPECT_FALSE(nueva.Btn_Recalcula->isEnabled());
    common::loginState().CargoUsuario = QStringLiteral("CAJERO");
    Form_Pagar_Mensualidad cajero;
    EXPECT_FALSE(cajero.Btn_CincoPorCiento->isVisibleTo(&cajero));
    EXPECT_TRUE(cajero.Btn_Recalcula->isVisibleTo(&cajero));
}

// The mass 5% from the printed-receipt window: its guardians are listed before the question, and a
// March fee another desk pays while the administrator reads it is passed over, named at the end.
TEST_F(BorradoVentanasTest, LaGeneracionMasivaNombraAlFinalAlAlumnoQueOtraCajaPagoTrasElListado)
{
    ajustes.annoCincoPorCiento = 2009;
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
    cn.execute("UPDATE hist_cod_colegio SET cod_rbd = '1111-1' WHERE colegio = 'QRB001'");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_d, hermanos, convenio1, "
               "cuota_cero, cuota_cero_d) VALUES ('QRB001', '1105', 2009, 100000, 100000, 15, 10, 100000, 100000)");
    // A1 enrolled early for 2009, his enrolment fee paid on 31 December 2008.
    for (const auto& [anno, fecha, cupon] : {std::tuple{2008, QDate(2008, 3, 1), 0}, std::tuple{2009, QDate(2008, 12, 20), 1}}) {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, confirmado, "
                   "ind_cup) VALUES ('A1', ?, '110', 5, 'SI', ?, '1111-11-11', 'SI', ?)",
                   {anno, fecha, cupon});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', ?, ?)", {kApoBorradoVentanas, anno});
    }
    detalle("A1", kApoBorradoVentanas, "esco", 12, 90000, "QRB001", 2008);
    ASSERT_TRUE(RecalculaCuota_Apo(kApoBorradoVentanas, 2009, cn).valor);
    const auto folio2009 = [&](int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2009 AND mes = ? "
                      "AND concepto <> 'jard' ORDER BY folio_dtll LIMIT 1",
                      {mes});
    };
    crear_boleta(901, "QRB001", kApoBorradoVentanas, "A1", QDate(2008, 12, 31), QDate(2008, 12, 31), Pesos(100000), "caja",
                 "ctdo", {{folio2009(2), Pesos(100000), 1}}, "", "", cn);

    Form_Pagar_Mensualidad w;
    w.abre();
    auto otra = db.openAnother();
    DialogosConOtraCaja d(QStringLiteral("Se aplicará el 5% del año 2009 a 1 apoderado(s)"), [&] {
        platform::Transaction tx(*otra);
        crear_boleta(902, "QRB001", kApoBorradoVentanas, "A1", QDate(2009, 3, 2), QDate(2009, 3, 2), Pesos(100000), "caja",
                     "ctdo", {{folio2009(3), Pesos(100000), 1}}, "", "", *otra);
        tx.commit();
    });
    w.GeneraMasivoCincoPorCiento();
    ASSERT_EQ(d.textos.size(), 3) << qPrintable(d.textos.join(" | "));
    EXPECT_EQ(d.textos[1], QStringLiteral("No se aplicó el 5% a estos alumnos del apoderado %1:\nPEREZ ROJAS ANA (A1): su cuota "
                                          "de marzo ya tiene pagos o abonos")
                               .arg(kApoBorradoVentanas));
    EXPECT_EQ(d.textos[2], "Proceso a finalizado exitosamente");
    EXPECT_FALSE(w.Frame_Actualizacion_Masivo->isHidden());
    EXPECT_EQ(w.Label13->text(), "1");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_exen_desc, monto_tot_cuota, monto_abono) FROM fnza_detalle_mensualidad "
                    "WHERE folio_dtll = ?",
                    {folio2009(3)}),
              "0 100000 100000");
}
