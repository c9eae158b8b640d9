// A receipt reprinted on the demo campus at the workstation's 1366 by 768, as the finance office
// reprints it from "Consulta de Boletas": the family's receipts listed by folio, "Imprimir" answered
// "No" for the report and "Sí" for the receipts, the reprint code typed; what goes to the receipt
// printer is each listed issued receipt with the book's amount and its guardian, and each has its
// audit row. With KALMEO_CAPTURAS naming a folder, the screen is kept there at each step.

#include "finance/cashdesk/ui/form_informesfnza.h"

#include "common/ajustes_protegidos.h"
#include "common/claves.h"
#include "common/impresoras.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/cp1252.h"
#include "platform/raw_port.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoReimpresion : public test::RecorridoEnPantalla {
protected:
    RecorridoReimpresion()
    {
        codigo.CodigoReimpresion = common::hashCodigoAcceso(QStringLiteral("Reimprime-2026"));
        common::setAjustesAccesosParaPruebas(&codigo);
        common::setLpt1Target(*platform::RawTarget::parse(QStringLiteral("file:") + casa.filePath("lpt1.prn")));
    }
    ~RecorridoReimpresion() override
    {
        common::setLpt1Target(platform::RawTarget{});
        common::setAjustesAccesosParaPruebas(nullptr);
    }
    QString impreso()
    {
        QFile f(casa.filePath("lpt1.prn"));
        return f.open(QIODevice::ReadOnly) ? platform::fromCp1252(f.readAll()) : QString();
    }
    common::AjustesAccesos codigo;
};

// Marcela Castro's three receipts at QRB001 (folios 1005 to 1007): listed with the book's amounts,
// reprinted in one job with her name and each amount, one audit row each; a wrong code prints nothing.
TEST_F(RecorridoReimpresion, TresBoletasDeUnaFamiliaSeReimprimen)
{
    auto* v = qobject_cast<Form_InformesFnza*>(desdeMenu("Fnza_27", "Form_InformesFnza"));
    ASSERT_NE(v, nullptr);
    v->Cmb_Colegios->setCurrentIndex(v->Cmb_Colegios->findData(QStringLiteral("QRB001")));
    ASSERT_GE(v->Cmb_Colegios->currentIndex(), 0);
    v->Chk_Folio->setChecked(true);
    v->Txt_FolioINI_Cons->setText(QStringLiteral("1005"));
    v->Txt_FolioFIN_Cons->setText(QStringLiteral("1007"));
    v->Btn_Cons_Bol->click();
    procesa();
    pantalla("reimpresion-consulta");
    const platform::FlexGrid& g = *v->Grd_Cons;
    ASSERT_EQ(v->filasConsulta(), 3);
    QStringList runesCortados;
    for (const QString& celda : test::CeldasCortadas(&g))
        if (celda.section(QLatin1Char(','), 0, 0) != QLatin1String("0") &&
            (celda.endsWith(QLatin1String(",4")) || celda.endsWith(QLatin1String(",5"))))
            runesCortados << celda;
    EXPECT_EQ(runesCortados, QStringList()) << "the guardian's and the student's RUN read whole";
    QStringList listadas, delLibro;
    for (int r = 1; r <= 3; ++r)
        listadas << g.textMatrix(r, 1) + QLatin1Char(' ') + g.textMatrix(r, 2) + QLatin1Char(' ') + g.textMatrix(r, 8);
    const QString montos = uno("SELECT GROUP_CONCAT(CONCAT(folio_blta_fisico, ' Cancelada ', FORMAT(monto_blta, 0, 'de_DE')) "
                               "ORDER BY folio_blta_fisico) FROM fnza_boletas WHERE colegio = 'QRB001' "
                               "AND folio_blta_fisico BETWEEN 1005 AND 1007");
    EXPECT_EQ(listadas.join(QLatin1Char(',')), montos) << "the book's receipts and amounts";

    // A wrong code ends it without a word, nothing printed.
    dialogs->expectMessage(QStringLiteral("¿Desea Imprimir Reporte?"), Answer::No);
    dialogs->expectMessageExact(QStringLiteral("¿Desea imprimir estas boletas?"), Answer::Yes);
    dialogs->expectInput(QStringLiteral("reimprime-2026"));
    v->btn_impri_boletas->click();
    dialogs->verify();
    EXPECT_EQ(impreso(), QString());

    dialogs->expectMessage(QStringLiteral("¿Desea Imprimir Reporte?"), Answer::No);
    dialogs->expectMessageExact(QStringLiteral("¿Desea imprimir estas boletas?"), Answer::Yes);
    dialogs->expectInput(QStringLiteral("Reimprime-2026"));
    dialogs->expectMessageExact(QStringLiteral("Fin de la impresión."));
    v->btn_impri_boletas->click();
    dialogs->verify();
    pantalla("reimpresion-impresa");
    const QString papel = impreso();
    // The guardian's name on the form's two lines, with her RUN, on each of the three.
    EXPECT_EQ(papel.count(QStringLiteral("CASTRO VILLALOBOS MARCELA")), 3) << papel.toStdString();
    EXPECT_EQ(papel.count(QStringLiteral("11765432-K")), 3);
    for (const QString& monto : uno("SELECT GROUP_CONCAT(monto_blta ORDER BY folio_blta_fisico) FROM fnza_boletas "
                                    "WHERE colegio = 'QRB001' AND folio_blta_fisico BETWEEN 1005 AND 1007")
                                    .split(QLatin1Char(',')))
        EXPECT_TRUE(papel.contains(monto)) << monto.toStdString() << " on the paper";
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Consulta boletas reimpresión de boletas'"),
              QStringLiteral("3"));
}

}  // namespace
}  // namespace kalmeo::finance
