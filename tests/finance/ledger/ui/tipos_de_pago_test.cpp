#include "finance/ledger/convenio_jardin.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/ledger/tipos_de_pago.h"
#include "finance/ledger/ui/form_convenio_jardin.h"
#include "finance/ledger/ui/form_tipos_de_pago.h"

#include "common/conexion.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <map>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QDate kHoy(2026, 4, 20);

// Guardian G1 with two students in 2026 (A1 in 5th, A2 in 3rd, so A2 has the sibling exemption)
// and guardian G2 with one; the plans built by the rebuild.
class TiposDePagoTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        common::loginState().AnnoActual = QStringLiteral("2026");
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES (?, '1111-1')", {campus()});
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', ?)", {campus()});
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2)");
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, arancel_base_d, "
                   "hermanos, convenio1, cuota_cero, cuota_cero_d) VALUES "
                   "(?, '1105', 2026, 100000, 2.5, 100000, 15, 10, 200000, 200000), "
                   "(?, '1103', 2026, 100000, 2.5, 100000, 15, 10, 200000, 200000)",
                   {campus(), campus()});
        cn.execute("INSERT INTO apoderados (rut_apo, cod_conv, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('G1', 'N', 'PEREZ', 'LOPEZ', 'ANA'), ('G2', 'N', 'SOTO', 'DIAZ', 'LUIS')");
        alumno("A1", "PEREZ", "1105", "2014-05-01", "G1");
        alumno("A2", "PEREZ", "1103", "2016-05-01", "G1");
        alumno("B1", "SOTO", "1103", "2016-02-01", "G2");
        EXPECT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
        EXPECT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    }
    virtual QString campus() const { return QStringLiteral("QRB001"); }

    void alumno(const QString& ci, const QString& apellido, const QString& curso, const QString& nacimiento,
                const QString& apo)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, fec_nacalu) "
                   "VALUES (?, ?, 'ROJAS', ?, ?)",
                   {ci, apellido, ci, nacimiento});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                   "VALUES (?, 2026, ?, ?, 'SI', '2026-01-10', '1111-11-11')",
                   {ci, curso.left(3), curso.mid(3).toInt()});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, 2026, ?, ?, 'A', 'SI')",
                   {ci, curso.left(3), curso.mid(3).toInt()});
    }
    QString detalle(const QString& ci, const char* concepto, int mes)
    {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_hno, monto_exen_desc, monto_tot_cuota, monto_abono, "
                     "estado_dtll) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND concepto = ? "
                     "AND mes = ? AND agno = 2026",
                     {ci, concepto, mes});
    }
    // The window listing guardian G1, the grid row of student `ci` current.
    void listaApoderado(Form_Tipos_de_Pago& v, const QString& ci)
    {
        v.carga();
        v.Option1[1]->click();
        v.Text4->setText("G1");
        v.Btn_Ver_Apoderado_Click();
        for (int r = 1; r < v.Grid1->rows(); ++r)
            if (v.Grid1->textMatrix(r, 2) == ci)
                v.Grid1->setRow(r);
        ASSERT_EQ(v.Grid1->textMatrix(v.Grid1->row(), 2), ci);
    }

    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    test::ScriptedDialogs dialogs;
};

TEST_F(TiposDePagoTest, LasFilasDelCursoYElPermisoParaEditar)
{
    Form_Tipos_de_Pago v([] { return kHoy; });
    v.carga();
    EXPECT_EQ(v.IC_Agno->itemText(0), "2005");
    EXPECT_EQ(v.IC_Agno->currentText(), "2026");
    EXPECT_EQ(v.IC_Agno->count(), 23);
    EXPECT_EQ(v.IC_Ensenanza->currentText(), "Basica");
    EXPECT_EQ(v.IC_Nivel->currentText(), "3");
    v.Btn_Ver_Lista_Click();
    ASSERT_EQ(v.Grid1->rows(), 4);  // A2, B1 and the spare row
    EXPECT_EQ(v.Grid1->textMatrix(1, 2), "A2");
    EXPECT_EQ(v.Grid1->textMatrix(1, 8), "ninguna");
    EXPECT_EQ(v.Grid1->textMatrix(1, 9), "PEREZ LOPEZ ANA");
    EXPECT_EQ(v.Frame3->title(), "AÑO 2026, Basica Nivel:3");

    // A role not listed, a past year and the spare row open nothing.
    v.Grid1->setRow(1);
    common::loginState().CargoUsuario = QStringLiteral("#PRO#");
    v.Grid1_DblClick();
    EXPECT_TRUE(v.Frame8->isHidden());
    common::loginState().CargoUsuario = QStringLiteral("#BCA#");
    Form_Tipos_de_Pago tarde([] { return QDate(2027, 3, 1); });
    tarde.carga();
    tarde.IC_Agno->setCurrentText("2026");
    tarde.IC_Agno_Click();
    tarde.Btn_Ver_Lista_Click();
    tarde.Grid1->setRow(1);
    tarde.Grid1_DblClick();
    EXPECT_TRUE(tarde.Frame8->isHidden());
    v.Grid1->setRow(3);
    v.Grid1_DblClick();
    EXPECT_TRUE(v.Frame8->isHidden());
    // A #BCA# user cannot change a scholarship the student has.
    v.Grid1->setTextMatrix(1, 7, "50");
    v.Grid1->setRow(1);
    v.Grid1_DblClick();
    EXPECT_FALSE(v.Frame8->isHidden());
    EXPECT_FALSE(v.Frame9->isEnabled());
    EXPECT_TRUE(v.Option2[1]->isChecked());
    EXPECT_FALSE(v.Frame3->isEnabled());
    v.Command4_Click();
    EXPECT_TRUE(v.Frame3->isEnabled());
}

TEST_F(TiposDePagoTest, GuardarCambiosEscribeMatriculaBecaBitacoraLogYRecalcula)
{
    Form_Tipos_de_Pago v([] { return kHoy; });
    listaApoderado(v, "A2");
    v.Grid1_DblClick();
    ASSERT_FALSE(v.Frame8->isHidden());
    EXPECT_TRUE(v.Option3[0]->isChecked());
    EXPECT_TRUE(v.Text6->isReadOnly());

    // The refusals write nothing.
    v.Option2[1]->click();  // half scholarship: "No Paga" goes
    dialogs.expectMessageExact("Debe seleccionar una forma de pago");
    v.Btn_Guardar_Cambios_Click();
    v.Option3[2]->click();
    EXPECT_FALSE(v.Frame_contado->isHidden());
    dialogs.expectMessageExact("Si la Forma de pago es Contado, debe seleccionar Cheques o Transferencia");
    v.Btn_Guardar_Cambios_Click();
    EXPECT_EQ(filas("fnza_log_edicion_tpagos"), 0);

    // Full scholarship: no payment form, the plan rebuilt at net 0.
    v.Option2[2]->click();
    EXPECT_TRUE(v.Option3[0]->isChecked());
    EXPECT_FALSE(v.Frame10->isEnabled());
    v.Btn_Guardar_Cambios_Click();
    EXPECT_TRUE(v.Frame8->isHidden());
    EXPECT_EQ(v.Grid1->textMatrix(v.Grid1->row(), 7), "100");
    EXPECT_EQ(v.Grid1->textMatrix(v.Grid1->row(), 8), "ninguna");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', ind_beca, ind_mbeca, ind_cup, ind_cont, ind_cheq) FROM matriculas "
                    "WHERE ci_alu = 'A2'"),
              "1 0 0 0 0");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', tipo_beca, monto_excencion) FROM becas WHERE run_alu = 'A2' AND agno = 2026"),
              "2 100");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(accion_realizada) FROM hist_vitacora_alumno WHERE ci_alu = 'A2'"),
              "Al alumno se le a otorgado 100% de beca, para el año 2026");
    EXPECT_EQ(detalle("A2", "esco", 4).section(' ', 3, 3), "0");

    // Back to no scholarship paying by coupon book: the scholarship row goes, and a second save in
    // the same second is a second log row.
    v.Grid1_DblClick();
    v.Option2[0]->click();
    v.Option3[1]->click();
    v.Btn_Guardar_Cambios_Click();
    v.Grid1_DblClick();
    v.Btn_Guardar_Cambios_Click();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM becas WHERE run_alu = 'A2'"), 0);
    EXPECT_EQ(filas("fnza_log_edicion_tpagos"), 3);
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', IND_BECA, IND_CUP, ANNO_MAT, FEC_MAT, login_usuario) FROM "
                    "fnza_log_edicion_tpagos ORDER BY id DESC LIMIT 1"),
              "0 1 2026 2026-01-10 CAJA1");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = 'A2' AND accion_realizada = "
                     "'El tipo de pago anterior del alumno era 100% beca, el nuevo tipo de pago es cuponera, para el año 2026'"),
              1);
    EXPECT_EQ(detalle("A2", "esco", 4), "100000 15000 0 85000 0 impg");
    dialogs.verify();
}

// A switch from coupon book to a full scholarship leaves B1's months with nothing to pay: their
// coupons leave collection (the ones with the bank marked for removal there, the one not sent yet
// removed), each on the removal list, and the save says so. Another guardian's coupon stays.
TEST_F(TiposDePagoTest, UnaBecaCompletaSacaDeLaCobranzaLosCuponesDeSusMesesYLoDice)
{
    cn.execute("UPDATE matriculas SET ind_cup = 1 WHERE ci_alu = 'B1'");
    cuponeraDePrueba("G2", "QRB001", 2026, {{3, "PE", 100000}, {4, "GE", 100000}, {5, "GC", 100000}});
    cuponeraDePrueba("G1", "QRB001", 2026, {{3, "PE", 100000}});

    EdicionTipoPago e;
    e.ciAlu = "B1";
    e.fecMat = QDate(2026, 1, 10);
    e.annoMat = 2026;
    e.forma = FormaPagoElegida::NoPaga;
    e.beca = BecaElegida::Completa;
    const ResultadoTipoPago r = GuardaTipoPago(e, cn);
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(detalle("B1", "esco", 3).section(' ', 3, 3), "0");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(c.rut_apo, k.mes, k.estado) ORDER BY k.folio_cupon) FROM fnza_deta_cupones k "
                    "JOIN fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera"),
              "G23DE,G24EL,G25DE,G13PE");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', rut_apo, cab_bol, num_cup, monto, estado) ORDER BY fech_ven "
                    "SEPARATOR ' / ') FROM fnza_elimina_cobranza"),
              "G2 202601 1 100000 eliminar / G2 202602 2 100000 eliminar / G2 202603 3 100000 eliminar");
    QStringList dicho;
    for (const auto& m : r.avisos.mensajes)
        dicho << m.text;
    const QString dichos = dicho.join("\n");
    EXPECT_TRUE(dichos.contains("El cupón 202601 de Marzo 2026 del apoderado G2 ($100.000) salió de la cobranza, porque "
                               "la mensualidad ya no tiene nada que pagar: quedó por eliminar en el banco"))
        << dichos.toStdString();
    EXPECT_TRUE(dichos.contains("El cupón 202602 de Abril 2026 del apoderado G2 ($100.000) salió de la cobranza, porque "
                               "la mensualidad ya no tiene nada que pagar: se eliminó antes de enviarlo al banco"))
        << dichos.toStdString();

    // Saved again, nothing is left to take out and nothing more is said of it.
    const ResultadoTipoPago otra = GuardaTipoPago(e, cn);
    ASSERT_TRUE(otra.guardado);
    for (const auto& m : otra.avisos.mensajes)
        EXPECT_FALSE(m.text.contains("salió de la cobranza")) << m.text.toStdString();
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 3);
}

TEST_F(TiposDePagoTest, UnaMatriculaQueYaNoCalzaNoEscribeNada)
{
    EdicionTipoPago e;
    e.ciAlu = "A2";
    e.fecMat = QDate(2026, 1, 11);
    e.annoMat = 2026;
    e.forma = FormaPagoElegida::Cuponera;
    e.beca = BecaElegida::SinBeca;
    const ResultadoTipoPago r = GuardaTipoPago(e, cn);
    EXPECT_FALSE(r.guardado);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_TRUE(r.avisos.mensajes[0].text.startsWith("No se encontró la matrícula"));
    EXPECT_EQ(filas("fnza_log_edicion_tpagos"), 0);
    EXPECT_EQ(filas("hist_vitacora_alumno"), 0);
}

// The discount frame of a campus that assigns catalogue discounts.
class DescuentosTest : public TiposDePagoTest {
protected:
    QString campus() const override { return QStringLiteral("QRA001"); }
    void SetUp() override
    {
        TiposDePagoTest::SetUp();
        cn.execute("INSERT INTO descuentos (id_descuento, descuento, porciento_matricula, porciento_mensualidad, "
                   "porciento_cuota_incorporacion) VALUES (1, 'Funcionario', NULL, 10, NULL), "
                   "(2, 'Excelencia', 0, 20, 0), (3, 'Caja de compensación Los Andes', 50, NULL, 50)");
    }
    void elige(Form_Tipos_de_Pago& v, std::initializer_list<int> ids, const QString& incorporacion)
    {
        for (int i = 0; i < v.lst_descuentos_nombre->count(); ++i) {
            QListWidgetItem* item = v.lst_descuentos_nombre->item(i);
            item->setSelected(std::find(ids.begin(), ids.end(), item->data(Qt::UserRole).toInt()) != ids.end());
        }
        v.cbx_cuota_incorporacion->setCurrentText(incorporacion);
    }
    const QString exito = QStringLiteral("Los cambios en los descuentos del alumno se efectuaron satisfactoriamente");
};

TEST_F(DescuentosTest, DosDescuentosSeCompongenYUnReGrabadoDaLoMismo)
{
    Form_Tipos_de_Pago v([] { return kHoy; });
    listaApoderado(v, "A1");
    EXPECT_EQ(v.cbx_cuota_incorporacion->count(), 7);
    EXPECT_EQ(v.cbx_cuota_incorporacion->itemText(1), "271000");
    v.Grid1_DblClick();
    EXPECT_TRUE(v.Frame8->isHidden());
    EXPECT_FALSE(v.frm_Descuentos->isHidden());
    const Folio pagado = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = 3");
    ASSERT_TRUE(abonar_detalle(pagado, common::Pesos(100000), QDate(2026, 3, 5), cn).valor);

    for (int vez = 0; vez < 2; ++vez) {
        elige(v, {1, 2}, "NO");
        dialogs.expectMessageExact(exito);
        v.cmd_Grabar_Click();
        EXPECT_EQ(detalle("A1", "esco", 4), "100000 0 28000 72000 0 impg");
        EXPECT_EQ(detalle("A1", "esco", 3), "100000 0 0 100000 100000 clda");  // settled: no discount
        EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total_UF, monto_exen_UF, monto_tot_cuota_UF) FROM "
                        "fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = 4 AND concepto = 'esco'"),
                  "2.5000 0.7000 1.8000");
        // The sibling keeps his exemption and his own plan.
        EXPECT_EQ(detalle("A2", "esco", 4), "100000 15000 0 85000 0 impg");
    }
    EXPECT_TRUE(v.frm_Descuentos->isHidden());
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log ORDER BY 1 DESC LIMIT 1"),
              "El usuario selecciono para el año 2026 los siguientes descuentos: Funcionario, Excelencia");
    // The month holds both students' nets; half paid, it is not settled.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', m.monto_mens, m.estado_mens) FROM fnza_mensualidad m JOIN "
                    "fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE d.folio_dtll = ?",
                    {pagado}),
              "185000 abon");
    dialogs.verify();
}

// The month rows that hold the student's fees take their new total whatever guardian his link of the
// year names first: none, or one who holds no plan of his.
TEST_F(DescuentosTest, LosMesesDeSusCuotasSumanSusCuotasSeaCualSeaSuVinculo)
{
    // B1 is G2's only student; A2 shares G1's month rows with A1.
    const struct {
        const char* caso;
        const char* vinculo;
        const char* alumno;
        const char* apoderado;
        const char* abril;
    } casos[] = {{"sin vínculo del año", "DELETE FROM apo_x_alu WHERE ci_alu = 'B1'", "B1", "G2",
                  "100000 0 10000 90000 0 impg"},
                 {"otro apoderado primero", "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A2', 'G0', 2026)",
                  "A2", "G1", "100000 15000 8500 76500 0 impg"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cn.execute(c.vinculo);
        ASSERT_TRUE(GrabaDescuentos({c.alumno, 2026, {1}, "NO"}, cn).valor);
        EXPECT_EQ(detalle(c.alumno, "esco", 4), c.abril);
        EXPECT_EQ(texto("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.run_apo = ? AND m.monto_mens <> "
                        "(SELECT COALESCE(SUM(d.monto_tot_cuota), 0) FROM fnza_detalle_mensualidad d "
                        "WHERE d.folio_mens = m.folio_mens)",
                        {QString::fromLatin1(c.apoderado)}),
                  "0");
    }
}

// At the UF campus a discount saved over another exemption keeps that exemption in UF as in pesos:
// A2's sibling exemption of 15,000 of 100,000 is 15% of his 2.5 UF too, and the 10% off comes off
// what is left, so the next repricing charges the same fee the pesos say (1.9125 UF, 76,500 at the
// 40,000 his pesos stand at), not 2.25 UF.
TEST_F(DescuentosTest, UnDescuentoConservaEnUFLasOtrasExenciones)
{
    const Resultado<bool> r = GrabaDescuentos({"A2", 2026, {1}, "NO"}, cn);
    ASSERT_TRUE(r.valor);
    EXPECT_EQ(detalle("A2", "esco", 4), "100000 15000 8500 76500 0 impg");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', monto_total_UF, monto_exen_UF, monto_tot_cuota_UF) FROM "
                    "fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 4 AND concepto = 'esco'"),
              "2.5000 0.5875 1.9125");
}

TEST_F(DescuentosTest, LaCuotaDeIncorporacionVaBajoElMesUnoYLaDelHermanoQueda)
{
    Form_Tipos_de_Pago v([] { return kHoy; });
    listaApoderado(v, "A1");
    elige(v, {}, "150000");
    dialogs.expectMessageExact(exito);
    v.cmd_Grabar_Click();
    listaApoderado(v, "A2");
    elige(v, {3}, "170.000");  // as the workstation writes it: the same 170000 pesos
    dialogs.expectMessageExact(exito);
    v.cmd_Grabar_Click();
    EXPECT_EQ(detalle("A1", "inco", 1), "150000 0 0 150000 0 impg");
    EXPECT_EQ(detalle("A2", "inco", 1), "170000 15000 77500 77500 0 impg");
    const QString mesUno = "SELECT CONCAT_WS(' ', COUNT(DISTINCT d.folio_mens), MIN(m.monto_mens)) FROM "
                           "fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                           "WHERE d.mes = 1 AND m.run_apo = 'G1'";
    EXPECT_EQ(texto(mesUno), "1 227500");

    // A2's fee goes; A1's stays attached to the same month-1 row, whose total follows.
    listaApoderado(v, "A2");
    elige(v, {}, "NO");
    dialogs.expectMessageExact(exito);
    v.cmd_Grabar_Click();
    EXPECT_EQ(detalle("A2", "inco", 1), "");
    EXPECT_EQ(texto(mesUno), "1 150000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE mes = 1 AND folio_mens = 0"), 0);

    // A fee that is no whole number is refused before anything is written.
    elige(v, {}, "12.500,5");
    dialogs.expectMessage("\"12.500,5\" tiene una fracción de peso");
    v.cmd_Grabar_Click();
    dialogs.verify();
    EXPECT_EQ(detalle("A2", "inco", 1), "");
    EXPECT_EQ(texto(mesUno), "1 150000");
}

// A fee credited above the net the discounts would give it keeps its amounts and is named in the
// save's one warning, as in the plan's rebuild; a fee with less credited, or nothing, takes them.
TEST_F(DescuentosTest, UnaCuotaAbonadaSobreElNuevoNetoConservaSusMontos)
{
    const auto folio = [this](const char* concepto, int mes) {
        return numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2026 "
                      "AND concepto = ? AND mes = ?",
                      {QString::fromLatin1(concepto), mes});
    };
    const auto montos = [this](Folio f) {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll, "
                     "monto_total_UF, monto_exen_UF, monto_tot_cuota_UF) FROM fnza_detalle_mensualidad "
                     "WHERE folio_dtll = ?",
                     {f});
    };
    const Folio ct00 = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND agno = 2026 "
                              "AND concepto = 'ct00'");
    const qint64 netoCt00 = numero("SELECT monto_tot_cuota FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {ct00});
    ASSERT_GT(netoCt00, 2);
    const struct Caso {
        const char* nombre;
        Folio folio;
        qint64 abono;
        bool conserva;  // its amounts stay and the warning names it
        bool nombrada;
    } casos[] = {
        {"mensualidad abonada bajo el neto nuevo", folio("esco", 4), 50000, false, false},
        {"mensualidad abonada sobre el neto nuevo", folio("esco", 5), 90000, true, true},
        {"mensualidad saldada", folio("esco", 6), 100000, true, false},
        {"mensualidad impaga", folio("esco", 7), 0, false, false},
        {"matrícula abonada sobre su mitad", ct00, netoCt00 - 1, true, true},
    };
    std::map<Folio, QString> antes;
    for (const Caso& c : casos) {
        if (c.abono > 0) {
            ASSERT_TRUE(abonar_detalle(c.folio, common::Pesos(c.abono), QDate(2026, 3, 5), cn).valor) << c.nombre;
        }
        antes[c.folio] = montos(c.folio);
    }

    // 10% and 20% off the monthly fees (72000 left of 100000), 50% off the enrolment fee.
    const Resultado<bool> r = GrabaDescuentos({"A1", 2026, {1, 2, 3}, "NO"}, cn);
    ASSERT_TRUE(r.valor);
    ASSERT_EQ(r.avisos.mensajes.size(), 2u);
    EXPECT_EQ(r.avisos.mensajes[0].text, exito);
    const platform::MessageRequest& aviso = r.avisos.mensajes[1];
    EXPECT_EQ(aviso.title, "Cuotas ya pagadas");
    EXPECT_TRUE(aviso.text.contains(QStringLiteral("nº%1 (vencimiento 10/05/2026) tiene abonados $90000; los "
                                                   "descuentos la dejarían en $72000.")
                                        .arg(folio("esco", 5))))
        << aviso.text.toStdString();
    for (const Caso& c : casos) {
        EXPECT_EQ(montos(c.folio) == antes[c.folio], c.conserva) << c.nombre << ": " << montos(c.folio).toStdString();
        EXPECT_EQ(aviso.text.contains(QStringLiteral("nº%1 ").arg(c.folio)), c.nombrada) << c.nombre;
    }
    EXPECT_EQ(montos(folio("esco", 4)), "100000 28000 72000 50000 abon 2.5000 0.7000 1.8000");
    // The books stay whole: no fee credited above its net, each month its details' sum.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE monto_abono > monto_tot_cuota"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m WHERE m.monto_mens <> (SELECT SUM(d.monto_tot_cuota) "
                     "FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)"),
              0);
}

// A discount that leaves a month part paid owing nothing takes its coupon out of collection (the bank
// told to remove it), and says so; a month still owed keeps its coupon.
TEST_F(DescuentosTest, UnDescuentoQueSaldaElMesSacaSuCuponDeLaCobranza)
{
    cn.execute("UPDATE matriculas SET ind_cup = 1 WHERE ci_alu = 'B1'");
    cuponeraDePrueba("G2", campus(), 2026, {{3, "PE", 100000}, {4, "PE", 100000}});
    const Folio marzo = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND agno = 2026 "
                               "AND concepto = 'esco' AND mes = 3");
    ASSERT_TRUE(abonar_detalle(marzo, common::Pesos(72000), QDate(2026, 3, 5), cn).valor);
    const QString cupones = "SELECT GROUP_CONCAT(CONCAT(k.mes, k.estado) ORDER BY k.folio_cupon) FROM fnza_deta_cupones k";

    // 10% and 20% off: 72,000 left of March's 100,000, all of it paid.
    Resultado<bool> r = GrabaDescuentos({"B1", 2026, {1, 2}, "NO"}, cn);
    ASSERT_TRUE(r.valor);
    EXPECT_EQ(detalle("B1", "esco", 3), "100000 0 28000 72000 72000 clda");
    EXPECT_EQ(texto(cupones), "3DE,4PE");
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 1);
    QStringList dicho;
    for (const auto& m : r.avisos.mensajes)
        dicho << m.text;
    EXPECT_TRUE(dicho.join('\n').contains("de Marzo 2026 del apoderado G2 ($100.000) salió de la cobranza"))
        << dicho.join('\n').toStdString();

    // Saved again: the settled month keeps its amounts and nothing more leaves collection.
    r = GrabaDescuentos({"B1", 2026, {1, 2}, "NO"}, cn);
    ASSERT_TRUE(r.valor);
    EXPECT_EQ(texto(cupones), "3DE,4PE");
    EXPECT_EQ(filas("fnza_elimina_cobranza"), 1);
}

// The month rows of another guardian that hold the student's fees (his link of the year names none,
// or first one who holds no plan of his) are judged as the guardian's. 10% off the monthly fees and
// 50% off the enrolment fee leave February (the enrolment fee, half paid) and March (part paid)
// owing nothing: their coupons, not yet sent, leave collection, named in one box; April, still owed,
// keeps its own. The discounts taken off again, February owes its whole enrolment fee again and gets
// its coupon back; March, its fee settled, keeps the amounts it was paid at and stays out.
TEST_F(DescuentosTest, ElMesDeOtroApoderadoQueQuedaSinDeudaSacaSuCuponDeLaCobranza)
{
    const struct {
        const char* caso;
        const char* vinculo;
        const char* alumno;
        const char* apoderado;
        std::vector<std::pair<const char*, qint64>> marzo;  // March's fees credited, by student
    } casos[] = {
        // B1's 100,000 less 10%: 90,000, all of it paid.
        {"sin vínculo del año", "DELETE FROM apo_x_alu WHERE ci_alu = 'B1'", "B1", "G2", {{"B1", 90000}}},
        // G1's March holds A1's 100,000, paid, and A2's 85,000, which 10% off brings to the 76,500 paid.
        {"otro apoderado primero", "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A2', 'G0', 2026)", "A2",
         "G1", {{"A1", 100000}, {"A2", 76500}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString apoderado = QString::fromLatin1(c.apoderado);
        const QString alumno = QString::fromLatin1(c.alumno);
        cn.execute(c.vinculo);
        cuponeraDePrueba(apoderado, campus(), 2026, {{2, "GE", 100000}, {3, "GE", 100000}, {4, "GE", 100000}});
        for (const auto& [quien, abono] : c.marzo) {
            const Folio f = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = 2026 "
                                   "AND concepto = 'esco' AND mes = 3",
                                   {QString::fromLatin1(quien)});
            ASSERT_TRUE(abonar_detalle(f, common::Pesos(abono), QDate(2026, 3, 5), cn).valor);
        }
        // February: the student's enrolment fee paid what half off leaves of it, the rest in full.
        const auto febrero = cn.query("SELECT d.folio_dtll, IF(d.run_alu = ? AND d.concepto = 'ct00', "
                                      "d.monto_tot_cuota - ROUND(d.monto_tot_cuota * 50 / 100), d.monto_tot_cuota) "
                                      "FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = "
                                      "d.folio_mens WHERE m.run_apo = ? AND m.agno = 2026 AND m.mes = 2 AND "
                                      "d.monto_tot_cuota > 0",
                                      {alumno, apoderado});
        ASSERT_FALSE(febrero.isEmpty());
        for (qsizetype i = 0; i < febrero.recordCount(); ++i)
            ASSERT_TRUE(abonar_detalle(febrero.at(i, 0).toLongLong(), common::Pesos(febrero.at(i, 1).toLongLong()),
                                       QDate(2026, 2, 5), cn)
                            .valor);
        const auto meses = [&] {
            return texto("SELECT GROUP_CONCAT(CONCAT(mes, IF(abono_mens >= monto_mens, ' saldado', ' adeudado')) "
                         "ORDER BY mes) FROM fnza_mensualidad WHERE run_apo = ? AND agno = 2026 AND mes IN (2, 3, 4)",
                         {apoderado});
        };
        const auto cupones = [&] {
            return texto("SELECT GROUP_CONCAT(CONCAT(k.mes, k.estado, ':', COALESCE((SELECT GROUP_CONCAT(l.cod_operacion "
                         "ORDER BY l.id) FROM fnza_log_cuponeras l WHERE l.folio_cupon = k.folio_cupon), '')) "
                         "ORDER BY k.folio_cupon) FROM fnza_deta_cupones k JOIN fnza_cuponeras c ON "
                         "c.folio_cuponera = k.folio_cuponera WHERE c.rut_apo = ?",
                         {apoderado});
        };
        ASSERT_EQ(meses(), "2 adeudado,3 adeudado,4 adeudado");

        const Resultado<bool> r = GrabaDescuentos({c.alumno, 2026, {1, 3}, "NO"}, cn);
        ASSERT_TRUE(r.valor);
        EXPECT_EQ(meses(), "2 saldado,3 saldado,4 adeudado");
        EXPECT_EQ(cupones(), "2EL:ELI,3EL:ELI,4GE:");
        QStringList dicho;
        for (const auto& m : r.avisos.mensajes)
            if (m.text.contains("salió de la cobranza"))
                dicho << m.text;
        EXPECT_EQ(dicho.size(), 1);
        const QString dichos = dicho.join('\n');
        EXPECT_TRUE(dichos.contains("El cupón 202600 de Febrero 2026 del apoderado " + apoderado)) << dichos.toStdString();
        EXPECT_TRUE(dichos.contains("El cupón 202601 de Marzo 2026 del apoderado " + apoderado)) << dichos.toStdString();
        EXPECT_FALSE(dichos.contains("Abril")) << dichos.toStdString();

        ASSERT_TRUE(GrabaDescuentos({c.alumno, 2026, {}, "NO"}, cn).valor);
        EXPECT_EQ(meses(), "2 adeudado,3 saldado,4 adeudado");
        EXPECT_EQ(cupones(), "2GE:ELI,RES,3EL:ELI,4GE:");
    }
}

TEST_F(DescuentosTest, ElConvenioCajaSePreseleccionaPorSuIdentificador)
{
    cn.execute("UPDATE apoderados SET cod_conv = ' 1' WHERE rut_apo = 'G1'");
    cn.execute("UPDATE descuentos SET id_descuento = 7 WHERE id_descuento = 3");
    Form_Tipos_de_Pago v([] { return kHoy; });
    listaApoderado(v, "A2");
    v.Grid1_DblClick();
    const auto elegidos = v.lst_descuentos_nombre->selectedItems();
    ASSERT_EQ(elegidos.size(), 1);
    EXPECT_EQ(elegidos[0]->text(), "Caja de compensación Los Andes");
}

class ConvenioJardinTest : public TiposDePagoTest {};

TEST_F(ConvenioJardinTest, GuardarYQuitarConBitacoraLogYRecalculo)
{
    Form_Convenio_jardin v([] { return kHoy; });
    v.carga();
    EXPECT_EQ(v.cmb_agno->currentText(), "2026");
    v.busca(true, "PEREZ ROJAS A");
    ASSERT_EQ(v.List_nombre->count(), 2);
    v.List_nombre_Click(v.List_nombre->item(1)->text());
    EXPECT_EQ(v.txt_rut->text(), "A2");
    EXPECT_EQ(v.txt_apo_alu->text(), "ANA PEREZ LOPEZ");
    EXPECT_EQ(v.lb_mensaje->text(), "Sin convenio para el año 2026");
    EXPECT_TRUE(v.cmb_guarda->isEnabled());

    dialogs.expectMessageExact("Esta Seguro de eliminar el descuento al Alumno?", Answer::Yes)
        .expectMessageExact("Ocurrio un problema durante la eliminacion de los datos");
    v.cmb_quita_Click();

    v.txt_jardin->setText("los pitufos 2");
    dialogs.expectMessageExact("Esta Seguro de aplicar el descuento al Alumno?", Answer::Yes)
        .expectMessageExact("Datos Guardados");
    v.cmb_guarda_Click();
    dialogs.expectMessageExact("Esta Seguro de aplicar el descuento al Alumno?", Answer::Yes)
        .expectMessageExact("Datos Guardados");
    v.cmb_guarda_Click();
    EXPECT_EQ(v.lb_mensaje->text(), "Con convenio para el año 2026");
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', jardin, run_apo, usuario) FROM fnza_convenio_jardin WHERE run_alu = 'A2'"),
              "LOS PITUFOS 2 G1 Cajera Muñoz");
    EXPECT_EQ(filas("fnza_log_convenio_jardin"), 2);
    EXPECT_EQ(detalle("A2", "ct00", 2).section(' ', 3, 3), "0");

    dialogs.expectMessageExact("Esta Seguro de eliminar el descuento al Alumno?", Answer::Yes)
        .expectMessageExact("Datos Eliminados");
    v.cmb_quita_Click();
    EXPECT_EQ(filas("fnza_convenio_jardin"), 0);
    EXPECT_EQ(texto("SELECT accion FROM fnza_log_convenio_jardin ORDER BY id DESC LIMIT 1"), "ELIMINA CONVENIO");
    EXPECT_NE(detalle("A2", "ct00", 2).section(' ', 3, 3), "0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM hist_vitacora_alumno WHERE ci_alu = 'A2'"), 3);
    dialogs.verify();
}

TEST_F(ConvenioJardinTest, UnAlumnoSinApoderadoNoQuedaConConvenio)
{
    alumno("C1", "CASTRO", "1103", "2016-01-01", "G3");
    cn.execute("DELETE FROM apo_x_alu WHERE ci_alu = 'C1'");
    const ResultadoConvenio r = GuardaConvenio("C1", 2026, "", "JARDIN", kHoy, cn);
    EXPECT_FALSE(r.hecho);
    EXPECT_EQ(filas("fnza_convenio_jardin"), 0);
    EXPECT_EQ(filas("fnza_log_convenio_jardin"), 0);
    EXPECT_FALSE(r.avisos.mensajes.empty());
}

}  // namespace
