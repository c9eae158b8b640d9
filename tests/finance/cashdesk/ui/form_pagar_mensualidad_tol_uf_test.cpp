#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"

#include "common/conexion.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

const QString kApoUFTol = QStringLiteral("12345678-5");
const QString kAluUF1 = QStringLiteral("11111111-1");
const QString kAluUF2 = QStringLiteral("22222222-2");
const char kSinUF[] = "No se ha ingresado valor de la UF del dia seleccionado";

// A QRA001 guardian of this year with two students of 5 UF a month, March to May, priced at
// 100,000 before any repricing; the UF of today 30,000.50, of yesterday none, of the day before 30,000.
class FormPagarTolUF : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        agno = QDate::currentDate().year();
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('mes_trabajo', ?), ('CODVQ', 'QRA001')",
                   {QDate::currentDate().toString("yyyyMM")});
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'UFALDE', 'PARRA', 'EVA')",
                   {kApoUFTol});
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'COLEGIO TOLVENA')");
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, 30000.50), (?, 30000.00)",
                   {QDate::currentDate(), QDate::currentDate().addDays(-2)});
        for (const QString& alu : {kAluUF1, kAluUF2}) {
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'UFALDE', 'RIOS', 'LEA')",
                       {alu});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {alu, kApoUFTol, agno});
            for (int mes = 3; mes <= 5; ++mes) {
                const Folio f = detalle(alu, kApoUFTol, "esco", mes, 100000, "QRA001", agno);
                cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total_UF = 5, monto_tot_cuota_UF = 5 "
                           "WHERE folio_dtll = ?",
                           {f});
            }
        }
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    void eligeApoderado(Form_Pagar_Mensualidad_tol& w)
    {
        QTest::keyClicks(w.Text1, "ufalde");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoUFTol);
    }
    QString meses()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT(mes, ':', monto_mens) ORDER BY mes SEPARATOR ' ') FROM fnza_mensualidad");
    }
    qint64 auditorias() { return numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cuotas UF'"); }

    int agno = 0;
    AjustesCaja ajustes;
};

TEST_F(FormPagarTolUF, CargarAlApoderadoRepreciaYCambiarLaFechaRepreciaYRecarga)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeApoderado(w);
    // 150,003 each at today's 30,000.50; the guardian's 10 UF are 300,005 a month.
    EXPECT_EQ(meses(), "3:300005 4:300005 5:300005");
    EXPECT_EQ(auditorias(), 1);
    w.Grilla_Click(1);
    ASSERT_GE(w.detalles().size(), 1u);
    EXPECT_EQ(w.detalles()[0].cuota.valor(), 150003);

    // The day before yesterday: priced again and shown by the year's reload, with one audit row.
    w.dtp_fecha_uf->setDate(QDate::currentDate().addDays(-2));
    EXPECT_EQ(w.txt_uf->text(), "30000.00");
    EXPECT_EQ(meses(), "3:300000 4:300000 5:300000");
    EXPECT_EQ(auditorias(), 2);
    EXPECT_EQ(w.Grilla->textMatrix(1, 0), kAluUF1);
    EXPECT_EQ(w.detalles()[0].cuota.valor(), 150000);
}

TEST_F(FormPagarTolUF, UnaFechaTecleadaCuentaCuandoEstaEntera)
{
    // The 28th of this month (the 27th when today is the 28th) at 30,000.00; typed in the day's
    // section, its first digit alone names another day, which may have no UF value or another one.
    const QDate hoy = QDate::currentDate();
    const QDate fecha(hoy.year(), hoy.month(), hoy.day() == 28 ? 27 : 28);
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) SELECT ?, 30000.00 FROM DUAL WHERE NOT EXISTS "
               "(SELECT 1 FROM fnza_valor_uf WHERE fecha = ?)",
               {fecha, fecha});
    Form_Pagar_Mensualidad_tol w;
    w.show();
    w.abre();
    eligeApoderado(w);
    ASSERT_EQ(auditorias(), 1);
    test::ScriptedDialogs dialogos;  // no box on the way
    w.dtp_fecha_uf->setFocus();
    w.dtp_fecha_uf->setCurrentSection(QDateTimeEdit::DaySection);
    w.dtp_fecha_uf->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(w.dtp_fecha_uf, QString::number(fecha.day()));
    EXPECT_EQ(auditorias(), 1);
    QTest::keyClick(w.dtp_fecha_uf, Qt::Key_Return);
    EXPECT_EQ(w.dtp_fecha_uf->date(), fecha);
    EXPECT_EQ(w.txt_uf->text(), "30000.00");
    EXPECT_EQ(meses(), "3:300000 4:300000 5:300000");
    EXPECT_EQ(auditorias(), 2);
}

TEST_F(FormPagarTolUF, UnDiaSinUFSeAvisaUnaVezYNadaCambia)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    eligeApoderado(w);
    const QString antes = meses();
    test::ScriptedDialogs dialogos;
    dialogos.expectMessageExact(QString::fromLatin1(kSinUF));
    w.dtp_fecha_uf->setDate(QDate::currentDate().addDays(-1));
    dialogos.verify();
    EXPECT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(w.txt_uf->text(), "");
    EXPECT_EQ(meses(), antes);

    // Loading the year again at that date tells it once more, once.
    dialogos.expectMessageExact(QString::fromLatin1(kSinUF));
    w.Combo1_Click();
    EXPECT_EQ(dialogos.messages().size(), 2u);
    EXPECT_EQ(meses(), antes);
}

// Answers every box Ok and keeps its text with the state of March's coupon as another workstation
// reads it when the box shows: only what was committed.
class DialogosConCupon final : public platform::Dialogs {
public:
    explicit DialogosConCupon(std::shared_ptr<platform::Connection> otra)
        : otra_(std::move(otra)), previo_(platform::setDialogs(this))
    {
    }
    ~DialogosConCupon() override { platform::setDialogs(previo_); }
    platform::Answer message(const platform::MessageRequest& m) override
    {
        textos << m.text + QStringLiteral(" [") +
                      otra_->scalar("SELECT estado FROM fnza_deta_cupones WHERE mes = 3").toString() + QLatin1Char(']');
        return platform::Answer::Ok;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    QStringList textos;

private:
    std::shared_ptr<platform::Connection> otra_;
    platform::Dialogs* previo_;
};

// A family's March exempted whole in UF: loading the guardian prices it at nothing, and its coupon,
// at the bank, leaves collection; the cashier is told once, with the repricing committed.
TEST_F(FormPagarTolUF, UnMesQueLaRepreciacionDejaSinDeudaSacaSuCuponYLoDiceTrasGuardar)
{
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = 0 WHERE mes = 3");
    cuponeraDePrueba(kApoUFTol, "QRA001", agno, {{3, "PE", 300005}, {4, "PE", 300005}});
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    DialogosConCupon dialogos(db.openAnother());
    eligeApoderado(w);
    EXPECT_TRUE(meses().startsWith("3:0 ")) << meses().toStdString();
    ASSERT_EQ(dialogos.textos.size(), 1) << dialogos.textos.join('\n').toStdString();
    EXPECT_TRUE(dialogos.textos[0].startsWith(QStringLiteral("El cupón %1 de Marzo %2 del apoderado %3 ($300.005) salió "
                                                             "de la cobranza")
                                                  .arg(agno * 100 + 1)
                                                  .arg(agno)
                                                  .arg(kApoUFTol)))
        << dialogos.textos[0].toStdString();
    EXPECT_TRUE(dialogos.textos[0].endsWith("[DE]")) << "shown once the removal was committed";
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(estado ORDER BY mes) FROM fnza_deta_cupones"), "DE,PE");
}

TEST_F(FormPagarTolUF, UnAnnoAntesDeLaUFNuncaSeReprecia)
{
    ajustes.annoMinimoUF = agno + 1;
    setAjustesCajaParaPruebas(&ajustes);
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    test::ScriptedDialogs dialogos;  // no box: nothing is priced, nothing is missing
    eligeApoderado(w);
    w.dtp_fecha_uf->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(meses(), "3:200000 4:200000 5:200000");
    EXPECT_EQ(auditorias(), 0);
}

TEST_F(FormPagarTolUF, UnaFallaDelRepreciadoMuestraLaAlertaYNoDejaNada)
{
    Form_Pagar_Mensualidad_tol w;
    w.abre();
    cn.execute("RENAME TABLE fnza_historico_log TO fnza_historico_log_fuera");
    test::ScriptedDialogs dialogos;
    dialogos.expectMessage("Alerta");
    eligeApoderado(w);
    dialogos.verify();
    EXPECT_EQ(meses(), "3:200000 4:200000 5:200000");  // the audit row failed: nothing of it stays
    cn.execute("RENAME TABLE fnza_historico_log_fuera TO fnza_historico_log");
    w.Combo1_Click();
    EXPECT_EQ(meses(), "3:300005 4:300005 5:300005");
}

}  // namespace
