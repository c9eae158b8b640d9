// The cash desks and folios walked on the demo campus from their menus as its administrator, who
// also works the cash desk, walks them: a range assigned to a desk (and one refused), an older desk's
// range added and activated, two folios annulled and then released, a receipt's date and payment
// form corrected (also in the accounting stand-in), an in-person payment recorded and listed, both
// receipt lists written, and from "Herramientas" a 2004 receipt booked at the legacy desk. The campus
// is the demo as set-up fills it: its SQL rows, the finance steps of kalmeo-demo, the legacy 2004
// database and the accounting stand-in. With KALMEO_CAPTURAS naming a folder, each window is also kept
// there as a picture.

#include "common/conexion.h"
#include "common/impresoras.h"
#include "common/ini.h"
#include "common/ui/archivo_log.h"
#include "finance/cashdesk/demo.h"
#include "finance/cashdesk/demo_caja.h"
#include "finance/cashdesk/demo_caja_2004.h"
#include "finance/cashdesk/demo_ntcr.h"
#include "finance/cashdesk/ui/form_boletas_anular.h"
#include "finance/cashdesk/ui/form_boletasmasivo.h"
#include "finance/cashdesk/ui/form_cajas.h"
#include "finance/cashdesk/ui/form_cajas_mantencion.h"
#include "finance/cashdesk/ui/form_edicion_boletas.h"
#include "finance/cashdesk/ui/form_informes_boletas.h"
#include "finance/cashdesk/ui/form_liberar_folios.h"
#include "finance/cashdesk/ui/form_manejocajas.h"
#include "finance/cashdesk/ui/form_pagos_presenciales.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "menu/menu_tree.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/env_scope.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoCajas : public test::RecorridoDemo {
protected:
    RecorridoCajas() : RecorridoDemo(false)
    {
        // The legacy 2004 database and the accounting company, beside the campus as set-up makes them.
        legado = db.name() + QStringLiteral("_2004");
        contable = db.name() + QStringLiteral("_contable");
        creaDesdeCarpeta(legado, QStringLiteral("/db/legado2004"));
        creaDesdeCarpeta(contable, QStringLiteral("/db/contabilidad"));
        cn().execute("UPDATE cfg SET valor = ? WHERE param = 'BDLegado2004'", {legado});
        cn().execute("UPDATE cfg SET valor = ? WHERE param = 'BDBoletas2004'", {db.name()});
        // The administrator as kalmeo-crear-administrador and scripts/run leave it.
        cn().execute("UPDATE usuarios SET edicion_boletas = '1', liberacion_folios = '1', Finanzas = 1 "
                     "WHERE aut_nombre_usuario = 'ADMIN'");
        ajustes.sustitutoMariaDB = true;
        ajustes.basesContables = {contable};
        ajustes.baseContableTolvena = ajustes.baseContableCorporacion = contable;
        setAjustesCajaParaPruebas(&ajustes);
        // kalmeo-demo's finance steps, in its order.
        CargaDemoFinanzas(cn());
        CargaDemoCaja(cn());
        CargaDemoCaja2004(cn());
        CargaDemoNotasCredito(cn());
    }
    ~RecorridoCajas() override
    {
        setAjustesCajaParaPruebas(nullptr);
        for (const QString& base : {legado, contable})
            cn().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    }
    static void foto(QWidget* w, const char* nombre)
    {
        if (w)
            test::GuardaCaptura(*w, nombre, QSize(900, 600));
    }
    // Columns 1 to `n` of a sheet row, joined by "|".
    static QString fila(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja, int r, int n)
    {
        QStringList c;
        for (int k = 1; k <= n; ++k)
            c << (hoja.count({r, k}) ? hoja.at({r, k}).valor : QString());
        return c.join(QLatin1Char('|'));
    }
    static int filasDeDatos(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja)
    {
        int n = 0;
        while (hoja.count({n + 2, 1}))
            ++n;
        return n;
    }

    QString legado, contable;
    AjustesCaja ajustes;
};

// A range assigned to the second desk beside its demo range, one over it refused; an older desk's
// range added and made active.
TEST_F(RecorridoCajas, UnCajeroRecibeSuRangoYUnaCajaAntiguaSeActiva)
{
    auto* w = qobject_cast<Form_ManejoCajas*>(desdeMenu("fnza_manejocajas", "Form_ManejoCajas"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Combo1->findText(QStringLiteral("CAJA 2")), 1) << "the demo's desks, then \"Agregar Caja\"";
    w->Combo1->setCurrentIndex(1);
    pulsa(w, "Command2");  // Ver
    EXPECT_EQ(w->Text1->text(), QStringLiteral("PEDRO SOTO"));
    ASSERT_EQ(w->Grilla->textMatrix(1, 1), QStringLiteral("1101"));
    EXPECT_EQ(w->Grilla->textMatrix(1, 4), QStringLiteral("100"));

    pulsa(w, "Command4");  // Asignar Folios
    w->Text8->setText(QStringLiteral("1301"));
    w->Text9->setText(QStringLiteral("1350"));
    pulsa(w, "Command8");
    ASSERT_EQ(w->Grilla->textMatrix(1, 1), QStringLiteral("1301")) << "the newest range first";
    EXPECT_EQ(w->Grilla->textMatrix(1, 2), QStringLiteral("1350"));
    EXPECT_EQ(w->Grilla->textMatrix(1, 4), QStringLiteral("50"));
    EXPECT_EQ(w->Grilla->textMatrix(2, 1), QStringLiteral("1101"));
    foto(w, "manejo-cajas");

    // Over the first desk's demo range: refused, nothing written.
    pulsa(w, "Command4");
    w->Text8->setText(QStringLiteral("1090"));
    w->Text9->setText(QStringLiteral("1095"));
    dialogs->expectMessageExact(QStringLiteral("Folios Iniciales están siendo ocupados"));
    pulsa(w, "Command8");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(c.nombre, ' ', r.folio_ini, '-', r.folio_fin) ORDER BY r.folio_ini) "
                  "FROM fnza_caja_folios r JOIN fnza_caja c ON c.folio_caja = r.folio_caja WHERE c.colegio = 'QRB001'"),
              QStringLiteral("CAJA 1 1001-1100,CAJA 2 1101-1200,CAJA 2 1301-1350"));
    w->close();
    procesa();

    // The older desks: desk 2's new range, activated with a double click.
    auto* m = qobject_cast<Form_cajas_mantencion*>(desdeMenu("mnu_caja", "Form_cajas_mantencion"));
    ASSERT_NE(m, nullptr);
    m->cb_cajas->setCurrentText(QStringLiteral("Caja 2"));
    pulsa(m, "Command1");
    ASSERT_EQ(m->grid_cajas->rows(), 2);
    pulsa(m, "cmd_insertar");
    m->txt_folio_inicial->setText(QStringLiteral("1301"));
    m->txt_folio_final->setText(QStringLiteral("1350"));
    dialogs->expectMessageExact(QStringLiteral("La caja ha sido agregada satisfactoriamente"));
    pulsa(m, "cmd_aceptar");
    ASSERT_EQ(m->grid_cajas->rows(), 3);
    m->grid_cajas->setRow(2);
    dialogs->expectMessageExact(QStringLiteral("La caja Caja 2 con rango de folios de 1301 hasta 1350 a sido activada"));
    m->grid_cajas_DblClick();
    dialogs->verify();
    foto(m, "cajas-antiguas");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio, ':', folio_inicial, '-', folio_final, ':', activo) "
                  "ORDER BY folio, folio_inicial) FROM fnza_cajas_folios"),
              QStringLiteral("1:801-1000:SI,1:1001-1100:SI,2:1101-1200:SI,2:1301-1350:SI,3:601-650:SI,4:651-700:SI,"
                             "5:1201-1300:SI,5:1401-4000:SI,6:4001-9999:SI,7:17001-19999:SI,8:87001-99999:SI"));
}

// Martina's May receipt and the next, unused folio annulled as a range, both folios released, and
// the April receipt's date and payment form corrected.
TEST_F(RecorridoCajas, DosFoliosSeAnulanYSeLiberanYUnaBoletaSeCorrige)
{
    auto* a = qobject_cast<Form_Boletas_Anular*>(desdeMenu("Fnza_16", "Form_Boletas_Anular"));
    ASSERT_NE(a, nullptr);
    // The school's campus, whose last spoiled folio is the receipt query demo's 98003 (the pre-kinder
    // company comes first in the list).
    elige(a, "Combo_Colegio", QStringLiteral("ARDESSA BRISAL"));
    EXPECT_EQ(a->Label_Colegio->text(), QStringLiteral("ARDESSA BRISAL"));
    EXPECT_EQ(a->Lbl_Ult_Fola->text(), QStringLiteral("98003"));
    elige(a, "Combo_Anulacion", QStringLiteral("Boleta mal emitida"));
    a->Opt_AnulBol1->click();
    a->Txt_FolioINI_anu->setText(QStringLiteral("1007"));
    a->Txt_FolioFIN_anu->setText(QStringLiteral("1008"));
    dialogs->expectMessage(QStringLiteral("de la nº1007 a la nº1008"), Answer::Yes);
    dialogs->expectMessage(QStringLiteral("ORIGINAL y la COPIA"), Answer::Yes);
    dialogs->expectMessageExact(QStringLiteral("La anulación de boletas ha finalizado"));
    pulsa(a, "Btn_Anular");
    dialogs->verify();
    foto(a, "anulacion");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(folio_blta_fisico, estado_blta, ' ', cod_anulacion_blta) "
                  "ORDER BY folio_blta_fisico) FROM fnza_boletas WHERE colegio = 'QRB001' "
                  "AND folio_blta_fisico BETWEEN 1007 AND 1008"),
              QStringLiteral("1007nula 02,1008nula 02"));
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(folio_bol_fisico ORDER BY folio_reg) FROM fnza_log_anulacion_boletas"),
              QStringLiteral("1007"));
    // May's fee is owed again.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT m.estado_pago) FROM fnza_movimientos_mensualidad m "
                  "JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                  "WHERE b.folio_blta_fisico = 1007"),
              QStringLiteral("nula"));
    a->close();
    procesa();

    auto* l = qobject_cast<Form_liberar_folios*>(desdeMenu("liberacion_de_folios", "Form_liberar_folios"));
    ASSERT_NE(l, nullptr);
    l->txt_inicial->setText(QStringLiteral("1007"));
    l->txt_final->setText(QStringLiteral("1008"));
    dialogs->expectMessageExact(QStringLiteral("Los folios fueron liberados satisfactoriamente"));
    pulsa(l, "cmd_eliminar");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico BETWEEN 1007 AND 1008"), QStringLiteral("0"));
    EXPECT_EQ(uno("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Liberación de folios'"),
              QStringLiteral("Se han liberado los folios desde el 1007 hasta el 1008"));
    // The spoiled demo folio 1004 is left; a valid receipt cannot be released.
    l->txt_inicial->setText(QStringLiteral("1004"));
    l->txt_final->setText(QStringLiteral("1005"));
    dialogs->expectMessageExact(QStringLiteral("Los folios NO se pueden liberar si las boletas no se encuentran nulas"));
    pulsa(l, "cmd_eliminar");
    dialogs->verify();
    foto(l, "liberacion");
    l->close();
    procesa();

    // April's receipt 1006, paid by transfer on 9 April: dated the 10th and marked cash.
    auto* e = qobject_cast<Form_edicion_boletas*>(desdeMenu("fnza_29", "Form_edicion_boletas"));
    ASSERT_NE(e, nullptr);
    e->txt_folio_buscar->setText(QStringLiteral("1006"));
    pulsa(e, "Command1");
    ASSERT_TRUE(e->dtp_fecha->isEnabled());
    EXPECT_EQ(e->cb_fp->currentText(), QStringLiteral("Transferencia"));
    EXPECT_EQ(e->dtp_fecha->date(), QDate(2026, 4, 9));
    e->dtp_fecha->setDate(QDate(2026, 4, 10));
    dialogs->expectMessageExact(QStringLiteral("La fecha fue cambiada exitosamente en Kalmeo y Softland"));
    pulsa(e, "Command4");
    dialogs->verify();
    e->cb_fp->setCurrentText(QStringLiteral("Efectivo"));
    dialogs->expectMessageExact(QStringLiteral("La forma de pago fue cambiada exitosamente"));
    pulsa(e, "Command2");
    dialogs->verify();
    foto(e, "edicion-boletas");
    EXPECT_EQ(uno("SELECT CONCAT_WS(' ', fecha_blta, fecha_pago) FROM fnza_boletas WHERE folio_blta_fisico = 1006"),
              QStringLiteral("2026-04-10 2026-04-10"));
    EXPECT_EQ(uno(QStringLiteral("SELECT CONCAT_WS(' ', g.fecha, g.fechavenc, d.fchemis, d.FchVenc) FROM `%1`.iw_gsaen g "
                                 "JOIN `%1`.dte_doccab d ON d.folio = g.folio AND d.tipo = g.tipo "
                                 "WHERE g.tipo = 'B' AND g.folio = 1006")
                      .arg(contable)),
              QStringLiteral("2026-04-10 2026-04-10 2026-04-10 2026-04-10"));
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT m.tipo_pago) FROM fnza_movimientos_mensualidad m "
                  "JOIN fnza_dtll_mvto k ON k.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = k.folio_blta "
                  "WHERE b.folio_blta_fisico = 1006"),
              QStringLiteral("ctdo"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Edición de boletas'"), QStringLiteral("2"));
}

// Martina's in-person card payment recorded for 2026 and listed with the demo's two; the receipts of
// 2026 and those of the first desk's folios written to their workbooks.
TEST_F(RecorridoCajas, UnPagoPresencialSeRegistraYSeListaYLasBoletasSeExportan)
{
    auto* p = qobject_cast<Form_Pagos_PresencialesV2*>(desdeMenu("infor_pagos_presenciales", "Form_Pagos_PresencialesV2"));
    ASSERT_NE(p, nullptr);
    p->Combo1->setCurrentText(QStringLiteral("2026"));
    p->Text2->setText(QStringLiteral("11765432"));
    p->buscador->buscaAhora();
    ASSERT_EQ(p->List2->count(), 1);
    p->buscador->eligeRut(0);
    EXPECT_EQ(p->Text1->text(), QStringLiteral("CASTRO VILLALOBOS MARCELA ALEJANDRA"));
    int martina = 0;
    for (int r = 1; r < p->Grilla->rows(); ++r)
        if (p->Grilla->textMatrix(r, 1).contains(QStringLiteral("MARTINA")))
            martina = r;
    ASSERT_GT(martina, 0) << "the guardian's students of 2026";
    p->Grilla->setRow(martina);
    p->Grilla_DblClick();
    ASSERT_TRUE(p->fraPago->isVisibleTo(p));
    p->Option1->click();
    p->Text3->setText(QStringLiteral("185.000"));
    p->Text4->setText(QStringLiteral("004513"));
    p->Text5->setText(QStringLiteral("778901"));
    p->Text8->setText(QStringLiteral("Mensualidad de mayo"));
    foto(p, "pago-presencial");
    dialogs->expectMessageExact(QStringLiteral("Pago registrado correctamente."));
    pulsa(p, "Btn_Guardar_Cambios");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', alumno, monto_pagado, metodo_pago, num_cta_tarj, num_auto_tarj, agno, glosa_de_pago) "
                  "FROM fnza_pagos_manuales ORDER BY fecha_pago DESC LIMIT 1"),
              QStringLiteral("CASTRO SEPÚLVEDA MARTINA IGNACIA|185000|Tarjeta Débito|004513|778901|2026|Mensualidad de mayo"));
    p->close();
    procesa();

    auto* lp = qobject_cast<Form_Listado_Pagos_PresencialesV2*>(
        desdeMenu("infor_listado_pagos_presenciales", "Form_Listado_Pagos_PresencialesV2"));
    ASSERT_NE(lp, nullptr);
    lp->rutaPedida = carpeta.filePath(QStringLiteral("pagos.xlsx"));
    lp->opt_acumulado->click();
    lp->dtp_fecha->setDate(QDate::currentDate().addDays(1));
    pulsa(lp, "cmd_generar");
    foto(lp, "listado-pagos-presenciales");
    {
        const auto hoja = test::LeeHojaXlsx(lp->rutaPedida);
        EXPECT_EQ(hoja.at({1, 1}).valor, QStringLiteral("nombre_apoderado"));
        ASSERT_EQ(filasDeDatos(hoja), 3);
        EXPECT_EQ(fila(hoja, 4, 6).section(QLatin1Char('|'), 4, 5), QStringLiteral("185000|Tarjeta Débito"));
        EXPECT_EQ(hoja.at({4, 13}).valor, QStringLiteral("Mensualidad de mayo"));
    }
    lp->close();
    procesa();

    auto* be = qobject_cast<Form_informe_boletas_emitidas*>(desdeMenu("Fnza_40", "Form_informe_boletas_emitidas"));
    ASSERT_NE(be, nullptr);
    be->rutaPedida = carpeta.filePath(QStringLiteral("emitidas.xlsx"));
    be->dtp_inicio->setDate(QDate(2026, 1, 1));
    be->dtp_fin->setDate(QDate(2026, 12, 31));
    pulsa(be, "Command1");
    foto(be, "boletas-emitidas");
    {
        const auto hoja = test::LeeHojaXlsx(be->rutaPedida);
        EXPECT_EQ(fila(hoja, 1, 6), QStringLiteral("Folio|Tipo Documento|Fecha|Monto|Estado|Forma Pago"));
        // The documents, then the totals row.
        const int totales = filasDeDatos(hoja) + 1;
        QStringList folios;
        for (int r = 2; r < totales; ++r)
            folios << fila(hoja, r, 1) + QLatin1Char(' ') + fila(hoja, r, 5).section(QLatin1Char('|'), 4);
        for (const char* f : {"1001 vigente", "1004 nula", "1005 vigente", "1006 vigente", "1007 vigente"})
            EXPECT_TRUE(folios.contains(QString::fromUtf8(f))) << f << " in " << folios.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(fila(hoja, totales, 1), QStringLiteral("Tot. boletas"));
    }
    be->close();
    procesa();

    auto* br = qobject_cast<Form_boletas_por_rango*>(desdeMenu("folio_por_rango", "Form_boletas_por_rango"));
    ASSERT_NE(br, nullptr);
    br->rutaPedida = carpeta.filePath(QStringLiteral("rango.xlsx"));
    br->txt_folio_inicial->setText(QStringLiteral("1005"));
    br->txt_folio_final->setText(QStringLiteral("1007"));
    pulsa(br, "Command1");
    foto(br, "boletas-por-rango");
    const auto hoja = test::LeeHojaXlsx(br->rutaPedida);
    EXPECT_EQ(hoja.at({1, 8}).valor, QStringLiteral("Año Cancelado"));
    ASSERT_EQ(filasDeDatos(hoja), 3) << "the three receipts";
    EXPECT_EQ(fila(hoja, 5, 9).section(QLatin1Char('|'), 7, 8), QStringLiteral("Tot. boletas|3"));
    EXPECT_EQ(fila(hoja, 2, 2), QStringLiteral("11765432-K|CASTRO VILLALOBOS MARCELA ALEJANDRA"));
    EXPECT_EQ(fila(hoja, 2, 6).section(QLatin1Char('|'), 5), QStringLiteral("1005"));
    EXPECT_EQ(fila(hoja, 4, 6).section(QLatin1Char('|'), 5), QStringLiteral("1007"));
}

// From "Herramientas": the legacy guardian found by surname, the withdrawn son's plan ending in June,
// the daughter's April booked on the school's next receipt and shown among her payments.
TEST_F(RecorridoCajas, LaCaja2004AgregaUnaBoletaAlLibro)
{
    // A user who is not an administrator, reaching the window however, is refused as it opens.
    common::loginState().CargoUsuario = QStringLiteral("#CAJ#");
    dialogs->expectMessageExact(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"));
    EXPECT_EQ(main.registry().open(QStringLiteral("Form_Cajas")), nullptr);
    dialogs->verify();
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");

    auto* w = qobject_cast<Form_Cajas*>(desdeMenu("Herramienta_Form_Cajas", "Form_Cajas"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Lbl_Ult_Fola->text(), QStringLiteral("00001201")) << "the demo's booked receipt";
    w->txt_crit_busqueda[0]->setText(QStringLiteral("soto"));
    ASSERT_EQ(w->lst_busq_caja[0]->count(), 1);
    w->lst_busq_caja[0]->setCurrentRow(0);
    w->lst_busq_caja_DblClick(0);
    EXPECT_EQ(w->txt_rutapo_caja->text(), QStringLiteral("11223345"));
    EXPECT_EQ(w->lbl_Nmatriculados->text(), QStringLiteral("2"));
    int hijo = 0, hija = 0;
    for (int r = 1; r < w->Grd_alumat_caja->rows(); ++r) {
        if (w->Grd_alumat_caja->textMatrix(r, 7) == QLatin1String("17445567-8"))
            hijo = r;
        if (w->Grd_alumat_caja->textMatrix(r, 7) == QLatin1String("17889900-7"))
            hija = r;
    }
    ASSERT_GT(hijo, 0);
    ASSERT_GT(hija, 0);
    w->Grd_alumat_caja_Click(hijo);
    ASSERT_NE(w->alumnoSeleccionado(), nullptr);
    EXPECT_EQ(w->Cmb_mes_pago->itemText(w->Cmb_mes_pago->count() - 1).toUpper(), QStringLiteral("JUNIO"))
        << "withdrawn on 20 June";

    w->Grd_alumat_caja_Click(hija);
    ASSERT_NE(w->alumnoSeleccionado(), nullptr);
    EXPECT_EQ(w->Cmb_mes_pago->itemText(0).toUpper(), QStringLiteral("ABRIL")) << "March is paid";
    EXPECT_EQ(w->txt_Monto_Pago->text(), QStringLiteral("10500"));
    w->txt_folio_disp->setText(QStringLiteral("1202"));
    w->Dtp_Fec_emision->setDate(QDate(2004, 4, 6));
    dialogs->expectMessage(QStringLiteral("Nº de Boleta            : 1202"), Answer::Yes);
    pulsa(w, "Btn_Agregar");
    dialogs->verify();
    EXPECT_EQ(w->Lbl_Ult_Fola->text(), QStringLiteral("00001202"));
    EXPECT_EQ(uno(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', FOLIO, CI_ALU, MONTO_TOTAL) ORDER BY FOLIO) "
                                 "FROM `%1`.bol_apo_x_alu")
                      .arg(legado)),
              QStringLiteral("00001201 17889900-7 10500,00001202 17889900-7 10500"));
    EXPECT_EQ(uno(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', ID_CUOTA, MONTO) ORDER BY ID_CUOTA) FROM `%1`.pagos "
                                 "WHERE FOLIO = '00001202'")
                      .arg(legado)),
              QStringLiteral("2 10500"));
    EXPECT_EQ(uno("SELECT CONCAT_WS(' ', colegio, estado_blta, monto_blta, fecha_blta) FROM fnza_boletas "
                  "WHERE folio_blta_fisico = 1202"),
              QStringLiteral("QRB001 2004 10500 2004-04-06"));

    // Her payments: March and April.
    w->Opt_Muestra_Pagos[0]->click();
    w->cmb_mes_consulta->setCurrentIndex(0);
    pulsa(w, "Btn_CargaPagos");
    EXPECT_EQ(w->grd_tabla_pagos->textMatrix(1, 5), QStringLiteral("00001201"));
    EXPECT_EQ(w->grd_tabla_pagos->textMatrix(2, 5), QStringLiteral("00001202"));
    foto(w, "caja-2004");
}

// A 2004 database made before the desk read the school's agreement code: the desk says what is
// missing in its own words, not the driver's.
TEST_F(RecorridoCajas, LaCaja2004DiceQueFaltaLaTablaDelConvenio)
{
    cn().execute(QStringLiteral("DROP TABLE `%1`.establecimientos").arg(legado));
    dialogs->expectMessage(QStringLiteral("no tiene la tabla establecimientos"));
    EXPECT_EQ(desdeMenu("Herramienta_Form_Cajas", "Form_Cajas"), nullptr);
    dialogs->verify();
    const platform::MessageRequest m = dialogs->messages().back();
    EXPECT_TRUE(m.text.contains(legado)) << m.text.toStdString();
    // The database's name is the test's own, random: its digits may hold the error's number.
    const QString sinBase = QString(m.text).remove(legado);
    for (const char* driver : {"[ma-", "MariaDB", "doesn't exist", "1146"}) {
        EXPECT_FALSE(sinBase.contains(QLatin1String(driver))) << m.text.toStdString();
        EXPECT_FALSE(m.title.contains(QLatin1String(driver))) << m.title.toStdString();
    }
}

// The guardian's RUT correction asks under the caption it is offered by.
TEST_F(RecorridoCajas, LaCorreccionDeRutPreguntaConSuTitulo)
{
    dialogs->expectInput(std::nullopt);
    QAction* entrada = main.findChild<QAction*>(QStringLiteral("Herramienta_CorrijeRut"));
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("Corrección de RUT de apoderado"));
    entrada->trigger();
    dialogs->verify();
    ASSERT_FALSE(dialogs->inputs().empty());
    EXPECT_EQ(dialogs->inputs().back().title, QStringLiteral("Corrección de RUT de apoderado"));
}

// A database failure of the correction is told in the program's words, without the driver's.
TEST_F(RecorridoCajas, LaCorreccionDeRutDiceLaFallaDeLaBaseSinElTextoDelDriver)
{
    // The hidden flag the enrolment's RUT repair keeps on the column goes with it.
    cn().execute(QStringLiteral("ALTER TABLE fnza_cuponeras DROP COLUMN rut_apo_sin_cero, DROP COLUMN rut_apo"));
    dialogs->expectInput(QStringLiteral("11111111-1"));
    dialogs->expectInput(QStringLiteral("22222222-2"));
    dialogs->expectMessage(QStringLiteral("no se corrigió ningún RUT"));
    main.findChild<QAction*>(QStringLiteral("Herramienta_CorrijeRut"))->trigger();
    dialogs->verify();
    const platform::MessageRequest m = dialogs->messages().back();
    for (const char* driver : {"[ma-", "MariaDB", "Unknown column", "rut_apo", "fnza_"}) {
        EXPECT_FALSE(m.text.contains(QLatin1String(driver))) << m.text.toStdString();
        EXPECT_FALSE(m.title.contains(QLatin1String(driver))) << m.title.toStdString();
    }
}

// A month of bank payments run as the cashier runs it from "Emisión Boletas Masivo", on the
// workstation's screen: the campus, company, bank and days picked, the payments downloaded from the
// external database, the range picked on the grid with "Folio Inicial" and "Folio Final", and the
// receipts printed and booked.
TEST_F(RecorridoCajas, UnaCorridaMasivaVaDeLaDescargaAlLibro)
{
    const QString pagos = db.name() + QStringLiteral("_pagos");
    creaDesdeCarpeta(pagos, QStringLiteral("/db/externo"));
    // The campus's electronic receipts go to the accounting company beside it.
    cn().execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {contable});
    QTemporaryDir sistema;
    // The cashier's import file for the accounting system.
    cn().execute("UPDATE usuarios SET ruta_softland = ? WHERE aut_nombre_usuario = 'ADMIN'", {sistema.filePath("ventas.txt")});
    test::EnvScope cuentas("KALMEO_SYSTEM_DIR", sistema.path());
    kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", sistema.path());
    QString log = QStringLiteral("Kalmeo-Info.log");
    common::Log_SetArchivo(log, sistema.path());
    const platform::RawTarget anterior = common::lpt1Target();
    common::setLpt1Target(*platform::RawTarget::parse("file:" + sistema.filePath("lpt1.prn")));
    // The administrator reaches every item of "&Finanzas" (his login gives him the cash desk).
    common::loginState().PrivilegiosUsuario = QString(menu::menuPositionCount(), QLatin1Char('1'));
    common::loginState().AccesoFinanzas = true;
    main.showMaximized();  // on the workstation's screen
    procesa();

    auto* w = qobject_cast<Form_BoletasMasivo*>(desdeMenu("Fnza_11", "Form_BoletasMasivo_elec"));
    ASSERT_NE(w, nullptr);
    test::GuardaCapturaComoSeVe(*w, "masivo-abierto");
    EXPECT_EQ(test::CeldasCortadas(w->Grd_pagos_bci), QStringList()) << "the headings before any download";
    elige(w, "Cmb_Colegio_Cup", QStringLiteral("ARDESSA BRISAL"));
    w->Option1->click();
    elige(w, "Cmb_Banco", QStringLiteral("BCI"));
    elige(w, "Cmb_anho", QStringLiteral("2026"));
    elige(w, "Cmb_Mes", w->Cmb_Mes->itemText(3));
    elige(w, "Cmb_del_dia", w->Cmb_del_dia->itemText(0));
    elige(w, "Cmb_al_dia", w->Cmb_al_dia->itemText(29));
    test::GuardaCapturaComoSeVe(*w, "masivo-criterios");
    dialogs->expectInput(db.account().server).expectInput(db.account().user).expectInput(db.account().password)
        .expectInput(pagos).expectInput(QStringLiteral("1008"));
    pulsa(w, "Btn_Consultar");
    dialogs->verify();
    ASSERT_EQ(w->lineas().size(), 3u);
    if (w->dialogo())
        w->dialogo()->Btn_Ocultar->click();
    test::GuardaCapturaComoSeVe(*w, "masivo-descarga");
    // The lines are read whole: the folios to pick, the dates, the guardian, the headings.
    EXPECT_EQ(test::CeldasCortadas(w->Grd_pagos_bci), QStringList());
    for (const auto& [fila, boton] : {std::pair{1, "Btn_Folio_Sel0"}, std::pair{2, "Btn_Folio_Sel1"}}) {
        const QModelIndex celda = w->Grd_pagos_bci->model()->index(fila - w->Grd_pagos_bci->fixedRows(),
                                                                   6 - w->Grd_pagos_bci->fixedCols());
        const QPoint en = w->Grd_pagos_bci->visualRect(celda).center();
        QTest::mouseClick(w->Grd_pagos_bci->viewport(), Qt::LeftButton, {}, en);
        QTest::mouseDClick(w->Grd_pagos_bci->viewport(), Qt::LeftButton, {}, en);
        procesa();
        test::GuardaCapturaComoSeVe(*w, "masivo-rango");
        pulsa(w, boton);
    }
    EXPECT_EQ(w->Txt_Folio0->text(), "00001008");
    EXPECT_EQ(w->Txt_Folio1->text(), "00001009");
    dialogs->expectMessage("Fecha de emisión es correcta", Answer::Yes)
        .expectMessage("Desea Agregar al libro", Answer::Yes)
        .expectMessage("Se encuentran impresas", Answer::Yes);
    pulsa(w, "Btn_Imprimir");
    dialogs->verify();
    test::GuardaCapturaComoSeVe(*w, "masivo-libro");
    EXPECT_EQ(w->Lbl_Ult_Fola->text(), "1009");
    common::setLpt1Target(anterior);
    common::resetLogFile();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_boletas WHERE folio_blta_fisico IN (1008, 1009) AND colegio = 'QRB001'"),
              "2");
    cn().execute(QStringLiteral("DROP DATABASE `%1`").arg(pagos));
}

}  // namespace
}  // namespace kalmeo::finance
