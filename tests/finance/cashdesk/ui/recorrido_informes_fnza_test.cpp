// The finance reports window's other modes walked on the demo campus at the workstation's 1366 by
// 768, each opened as the finance office opens it: "Pagos por Curso" from the menu, "Folios No
// tratados" and "Créditos y Abonos" from Herramientas. What the report or the grid shows is checked
// against the database: each student or payment once, the folios, gaps and amounts the book holds.
// With KALMEO_CAPTURAS naming a folder, the screen is kept there at each step.

#include "finance/cashdesk/ui/form_informesfnza.h"

#include "common/ajustes_protegidos.h"
#include "common/reloj.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/pdf_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <map>
#include <set>

namespace kalmeo::finance {
namespace {

class RecorridoInformesFnza : public test::RecorridoEnPantalla {
protected:
    // The window lies whole inside the main window's work area, its texts whole.
    void aLaVista(Form_InformesFnza* v, const char* paso)
    {
        SCOPED_TRACE(paso);
        pantalla(paso);
        EXPECT_EQ(cortados(v), QStringList());
        QWidget* marco = v->parentWidget() ? v->parentWidget() : v;
        const QRect area = main.mdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(marco->geometry())) << "the window inside the work area";
    }
    // How often a text appears in another.
    static int veces(const QString& en, const QString& que) { return en.count(que); }
};

// "Pagos por Curso", the school's report of the demo's three basic P courses: every student of the
// courses once in each half of the year (the one enrolled twice in his later course), each month
// paid with a valid receipt showing its folio in the half it belongs to, and no folio of an annulled
// or refunded receipt; the summaries' "Morosidad Colegio" totals what the year's students owe.
TEST_F(RecorridoInformesFnza, PagosPorCursoMuestraLosFoliosDelLibro)
{
    common::RelojFijo dia(QDate(2026, 11, 20));
    auto* v = qobject_cast<Form_InformesFnza*>(desdeMenu("Fnza_17", "Form_InformesFnza"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Pagos Por Curso"));
    EXPECT_EQ(v->Combo1->currentText(), QStringLiteral("2026"));
    aLaVista(v, "pagos-curso-abierta");

    v->cmb_modalidad->setCurrentIndex(v->cmb_modalidad->findText(QStringLiteral("ENSEÑANZA BÁSICA")));
    ASSERT_GE(v->cmb_modalidad->currentIndex(), 0);
    emit v->cmb_modalidad->activated(v->cmb_modalidad->currentIndex());
    for (int k = 0; k < v->lst_cursos->count(); ++k)
        if (v->lst_cursos->item(k)->text().endsWith(QLatin1String(" P")))
            v->lst_cursos->item(k)->setSelected(true);
    ASSERT_EQ(v->lst_cursos->selectedItems().size(), 3);
    v->Option1[1]->setChecked(true);
    aLaVista(v, "pagos-curso-elegidos");
    v->btn_rep_cursos->click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 2);
    EXPECT_TRUE(informes.titulos[0].contains(QStringLiteral("AGOSTO - DICIEMBRE")));
    EXPECT_TRUE(informes.titulos[1].contains(QStringLiteral("MARZO - JULIO")));
    const QString agostoDic = test::pdfText(informes.archivos[0]);
    const QString marzoJul = test::pdfText(informes.archivos[1]);
    guardaPdf(informes.archivos[1], QStringLiteral("pagos-curso-marzo-julio"));
    EXPECT_TRUE(v->Label2->text().isEmpty());
    EXPECT_TRUE(v->Frame_PCursos_Anual->isEnabled());

    // The students of the chosen courses now, each once in each half.
    QStringList alumnos;
    for (platform::RecordSet rs = cn().query(
             "SELECT DISTINCT CONCAT_WS(' ', p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) FROM alu_x_cur a "
             "JOIN postulantes p ON p.ci_alu = a.ci_alu WHERE a.agno = 2026 AND a.cod_ens = '110' "
             "AND a.let_cur = 'P' AND a.num_gra IN (6, 7, 8) AND a.fec_cam = '1111-11-11'");
         !rs.eof(); rs.moveNext())
        alumnos << rs.field(0).toString();
    ASSERT_GE(alumnos.size(), 7);
    for (const QString& a : alumnos) {
        EXPECT_EQ(veces(marzoJul.simplified(), a), 1) << a.toStdString();
        EXPECT_EQ(veces(agostoDic.simplified(), a), 1) << a.toStdString();
    }

    // Each fully paid month's valid receipt, in its half; the withdrawn student's months after
    // leaving and the receipts annulled or refunded, in neither.
    std::set<QString> validos;
    int vistos = 0;
    for (platform::RecordSet rs = cn().query(
             "SELECT DISTINCT d.mes, b.folio_blta_fisico FROM fnza_detalle_mensualidad d "
             "JOIN alu_x_cur a ON a.ci_alu = d.run_alu AND a.agno = 2026 AND a.fec_cam = '1111-11-11' "
             "AND a.cod_ens = '110' AND a.let_cur = 'P' AND a.num_gra IN (6, 7, 8) "
             "JOIN matriculas m ON m.ci_alu = d.run_alu AND m.anno_mat = 2026 "
             "JOIN fnza_dtll_mvto l ON l.folio_dtll = d.folio_dtll JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
             "WHERE d.agno = 2026 AND d.concepto = 'esco' AND d.mes BETWEEN 3 AND 12 "
             "AND d.monto_tot_cuota <= d.monto_abono AND b.tipo_doc = 'blta' "
             "AND b.estado_blta NOT IN ('nula', 'devo') "
             "AND (m.fec_retiro = '1111-11-11' OR d.mes <= MONTH(m.fec_retiro))");
         !rs.eof(); rs.moveNext()) {
        const int mes = rs.field(0).toInt();
        const QString folio = rs.field(1).toString();
        validos.insert(folio);
        ++vistos;
        EXPECT_TRUE((mes <= 7 ? marzoJul : agostoDic).contains(folio)) << mes << " " << folio.toStdString();
    }
    EXPECT_GE(vistos, 10);
    for (platform::RecordSet rs = cn().query(
             "SELECT DISTINCT b.folio_blta_fisico FROM fnza_boletas b WHERE b.folio_blta_fisico BETWEEN 88601 AND 88626 "
             "AND b.estado_blta IN ('nula', 'devo')");
         !rs.eof(); rs.moveNext()) {
        const QString folio = rs.field(0).toString();
        if (validos.count(folio))
            continue;
        EXPECT_FALSE(marzoJul.contains(folio)) << folio.toStdString();
        EXPECT_FALSE(agostoDic.contains(folio)) << folio.toStdString();
    }

    v->Option2[1]->setChecked(true);
    v->Command1->click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 3);
    EXPECT_EQ(informes.titulos[2], QStringLiteral("INFORME DE MOROSIDAD COLEGIO"));
    guardaPdf(informes.archivos[2], QStringLiteral("pagos-curso-morosidad"));
    // Its campus total is what the year's current students still owe of the fees due before today,
    // each fee once (also a student enrolled twice).
    const QString deuda = uno("SELECT CONCAT(COUNT(DISTINCT d.run_alu), ' ', COUNT(*), ' ', "
                              "FORMAT(SUM(d.monto_tot_cuota - d.monto_abono), 0, 'de_DE')) FROM fnza_detalle_mensualidad d "
                              "WHERE d.agno = 2026 AND d.estado_dtll IN ('impg', 'abon') AND d.monto_tot_cuota > d.monto_abono "
                              "AND d.fech_venc < CURDATE() AND EXISTS (SELECT 1 FROM alu_x_cur a WHERE a.ci_alu = d.run_alu "
                              "AND a.agno = 2026 AND a.fec_cam = '1111-11-11')");
    EXPECT_TRUE(test::pdfText(informes.archivos[2]).simplified().contains(QStringLiteral("Total colegio ") + deuda))
        << deuda.toStdString();
    v->Option2[2]->setChecked(true);
    v->Command1->click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 4);
    EXPECT_EQ(informes.titulos[3], QStringLiteral("CARTOLA DE PAGOS POR CURSO ANUAL (ESTADISTICAS)"));
    guardaPdf(informes.archivos[3], QStringLiteral("pagos-curso-estadisticas"));
    aLaVista(v, "pagos-curso-resumen");
}

// "Folios No tratados por el Sistema" for the demo campus: the report lists every run of folios
// between the campus's lowest and highest receipt folio that no receipt carries, once and in order.
TEST_F(RecorridoInformesFnza, FoliosNoTratadosSonLosHuecosDelLibro)
{
    auto* v = qobject_cast<Form_InformesFnza*>(desdeMenu("Abre_Form_InformesFnza_foliosnotrat", "Form_InformesFnza"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Comprobación de Folios"));
    aLaVista(v, "folios-abierta");
    const int qrb = v->IC4->findData(QStringLiteral("QRB001"));
    ASSERT_GE(qrb, 0);
    v->IC4->setCurrentIndex(qrb);
    v->BTN_Genera_Reporte_Folios_faltantes->click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString t = test::pdfText(informes.archivos[0]).simplified();
    guardaPdf(informes.archivos[0], QStringLiteral("folios-no-tratados"));

    QStringList huecos;
    qint64 anterior = 0;
    for (platform::RecordSet rs = cn().query(
             "SELECT DISTINCT folio_blta_fisico FROM fnza_boletas WHERE colegio = 'QRB001' AND tipo_doc = 'blta' "
             "AND folio_blta_fisico <> 0 ORDER BY folio_blta_fisico");
         !rs.eof(); rs.moveNext()) {
        const qint64 f = rs.field(0).toLongLong();
        if (anterior && f > anterior + 1)
            huecos << QStringLiteral("%1 a %2").arg(anterior + 1).arg(f - 1);
        anterior = f;
    }
    ASSERT_FALSE(huecos.isEmpty());
    qsizetype desde = 0;
    for (const QString& h : huecos) {
        const qsizetype en = t.indexOf(h, desde);
        EXPECT_GE(en, 0) << "run " << h.toStdString() << " in order";
        EXPECT_EQ(veces(t, h), 1) << h.toStdString();
        if (en >= 0)
            desde = en + h.size();
    }
    aLaVista(v, "folios-generado");
}

// "Créditos y Abonos" for the demo campus's June 2026 at the bank: the simple listing names each
// coupon paid once, with the bank's last payment of it and what it leaves over or owing; the payment
// of a RUT the campus does not know stays out; the report prints the same lines.
TEST_F(RecorridoInformesFnza, CreditosYAbonosSonLosPagosDelBanco)
{
    test::EnvScope sistema("KALMEO_SYSTEM_DIR", casa.filePath(QStringLiteral("sistema")));
    QDir().mkpath(casa.filePath(QStringLiteral("sistema")));
    // The bank's payments database and the legacy 2004 year beside the campus, as set-up makes them.
    const QString externa = db.name() + QStringLiteral("_pagos");
    const QString legado = db.name() + QStringLiteral("_2004");
    struct Borra {
        platform::Connection& cn;
        QStringList bases;
        ~Borra()
        {
            for (const QString& b : bases)
                cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
        }
    } borra{cn(), {externa, legado}};
    creaDesdeCarpeta(externa, QStringLiteral("/db/externo"));
    creaDesdeCarpeta(legado, QStringLiteral("/db/legado2004"));
    cn().execute("UPDATE cfg SET valor = ? WHERE param = 'BDLegado2004'", {legado});
    common::guardaAjusteExterno(QStringLiteral("Servidor"), db.account().server);
    common::guardaAjusteExterno(QStringLiteral("Usuario"), db.account().user);
    common::guardaAjusteExterno(QStringLiteral("Clave"), db.account().password);
    common::guardaAjusteExterno(QStringLiteral("BaseDatos"), externa);

    common::RelojFijo dia(QDate(2026, 7, 2));
    auto* v = qobject_cast<Form_InformesFnza*>(desdeMenu("Abre_Form_InformesFnza_credyabonos", "Form_InformesFnza"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Créditos y Abonos"));
    aLaVista(v, "credyabonos-abierta");

    const int qrb = v->CodigosColegio.indexOf(QStringLiteral("QRB001"));
    ASSERT_GE(qrb, 0);
    v->Cmb_Colegio_Cup->setCurrentIndex(qrb);
    emit v->Cmb_Colegio_Cup->activated(qrb);
    v->Chk_Empresa[0]->click();
    ASSERT_TRUE(v->Chk_Empresa[0]->isChecked());
    EXPECT_EQ(v->Txt_CodConvBci->text(), uno("SELECT cod_conv_bci FROM hist_cod_colegio WHERE colegio = 'QRB001'"));
    v->Cmb_anho->setCurrentText(QStringLiteral("2026"));
    v->Cmb_Mes->setCurrentIndex(5);
    v->Cmb_del_dia->setCurrentIndex(0);
    v->Cmb_al_dia->setCurrentIndex(29);
    v->Btn_CyA_Generar->click();
    procesa();
    aLaVista(v, "credyabonos-consultado");
    EXPECT_EQ(columnasCortadas(v), QStringList());

    // The bank's payments of the period for the campus's agreement, the last of each coupon, of the
    // campus's guardians, with the month's fee they are set against (none: "Sin Detalle").
    struct Pago {
        qint64 monto = 0;
        QString debido;
        int agno = 0;
    };
    std::map<QString, Pago> pagados;
    const int convenio = uno("SELECT cod_conv_bci FROM hist_cod_colegio WHERE colegio = 'QRB001'").toInt();
    for (platform::RecordSet rs = cn().query(
             QStringLiteral("SELECT p.rut_cli, p.num_cup + 2, p.monto, RIGHT(p.cab_bol, 4), "
                            "(SELECT MIN(f.monto_mens) FROM fnza_mensualidad f WHERE f.run_apo = p.rut_cli "
                            "AND f.agno = RIGHT(p.cab_bol, 4) AND f.mes = p.num_cup + 2 AND f.colegio = 'QRB001') "
                            "FROM `%1`.pagos_bci p JOIN apoderados a ON a.rut_apo = p.rut_cli WHERE p.convenio = ? "
                            "AND p.fech_rec BETWEEN '2026-06-01' AND '2026-06-30' ORDER BY p.fech_rec")
                 .arg(externa),
             {convenio});
         !rs.eof(); rs.moveNext())
        pagados[rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString()] = {
            rs.field(2).toLongLong(), rs.field(4).isNull() ? QStringLiteral("Sin Detalle") : rs.field(4).toString(),
            rs.field(3).toInt()};
    ASSERT_GE(pagados.size(), 4u);
    static const QStringList meses{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const auto numero = [](QString t) { return t.remove(QLatin1Char('.')).toLongLong(); };

    // Simple: a line for each coupon paid over or under its fee, each once, its difference the
    // bank's amount against the fee.
    const platform::FlexGrid& g = *v->Grd_Datos_CyA[1];
    QStringList listados, esperados;
    for (int r = 1; r < g.rows(); ++r)
        if (!g.textMatrix(r, 1).isEmpty())
            listados << QStringList{g.textMatrix(r, 1), QString::number(meses.indexOf(g.textMatrix(r, 3)) + 1),
                                    g.textMatrix(r, 5), QString::number(numero(g.textMatrix(r, 6))),
                                    QString::number(numero(g.textMatrix(r, 7))), QString::number(numero(g.textMatrix(r, 8)))}
                            .join(QLatin1Char(' '));
    for (const auto& [clave, p] : pagados) {
        if (p.agno == 2004)
            continue;  // set against the legacy year's fee, checked in the detailed listing
        const qint64 d = p.monto - p.debido.toLongLong();
        if (d != 0)
            esperados << QStringList{clave, p.debido, QString::number(p.monto), QString::number(std::max<qint64>(d, 0)),
                                     QString::number(std::max<qint64>(-d, 0))}
                             .join(QLatin1Char(' '));
    }
    for (QString& l : listados)
        if (l.section(QLatin1Char(' '), 0, 1) == QLatin1String("10987654-2 6"))
            l.clear();
    listados.removeAll(QString());
    listados.sort();
    esperados.sort();
    EXPECT_EQ(listados, esperados);
    EXPECT_FALSE(listados.join(QLatin1Char(',')).contains(QStringLiteral("99887766-5")));

    v->Btn_Gen_Rep_CyA->click();
    procesa();
    ASSERT_EQ(informes.archivos.size(), 1);
    const QString t = test::pdfText(informes.archivos[0]).simplified();
    guardaPdf(informes.archivos[0], QStringLiteral("credyabonos-informe"));
    EXPECT_TRUE(t.contains(QStringLiteral("JUNIO")));
    EXPECT_TRUE(t.contains(QStringLiteral("VALENZUELA MUÑOZ CAROLINA ANDREA"))) << t.toStdString();

    // Detailed: every coupon once, the bank's amount on the last line of its group.
    v->Opt_TipoCyA[0]->click();
    v->Btn_CyA_Generar->click();
    procesa();
    aLaVista(v, "credyabonos-detallado");
    EXPECT_EQ(columnasCortadas(v), QStringList());
    const platform::FlexGrid& d = *v->Grd_Datos_CyA[0];
    EXPECT_EQ(d.horizontalScrollBar()->maximum(), 0) << "the whole line in sight, up to \"Pagado Banco\"";
    std::map<QString, qint64> enGrilla;
    QStringList repetidos;
    QString grupo;
    for (int r = 1; r < d.rows(); ++r) {
        if (!d.textMatrix(r, 0).isEmpty()) {
            grupo.clear();
            for (const auto& [clave, p] : pagados)
                if (meses.indexOf(d.textMatrix(r, 2)) + 1 == clave.section(QLatin1Char(' '), 1).toInt() &&
                    d.textMatrix(r, 3).toInt() == p.agno)
                    grupo = clave;
        }
        if (!d.textMatrix(r, 12).isEmpty() && !grupo.isEmpty()) {
            if (enGrilla.count(grupo))
                repetidos << grupo;
            enGrilla[grupo] = numero(d.textMatrix(r, 12));
        }
    }
    EXPECT_EQ(repetidos, QStringList());
    std::map<QString, qint64> delBanco;
    for (const auto& [clave, p] : pagados)
        delBanco[clave] = p.monto;
    EXPECT_EQ(enGrilla, delBanco);
}

}  // namespace
}  // namespace kalmeo::finance
