/*
 * Builds the pair of folio boxes, turns their text into a checked range and runs report templates
 * for it. The window's constructor lays out the boxes and the button; `Genera` then reads the
 * range, lets the caller's `construye` prepare the data, and launches the templates one after
 * another. A refused range or an empty campus name ends the run before a template is launched.
 * `construye` and the report control both work on `common::ConexionBD`, so the templates can read
 * what was just built on that connection.
 */
#include "finance/accounting/ui/rango_folios_ui.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

CajasRangoFolios CreaCajasRangoFolios(const QString& nombreInicial, const QString& nombreFinal)
{
    // Nothing made here has a parent yet. The labels and boxes get their owner when the grid joins
    // a layout installed on a widget, as the window's constructor does.
    CajasRangoFolios c;
    c.etiquetaInicial = new QLabel(nombreInicial);
    c.etiquetaInicial->setObjectName(QStringLiteral("Label1"));
    c.etiquetaFinal = new QLabel(nombreFinal);
    c.etiquetaFinal->setObjectName(QStringLiteral("Label2"));
    c.txt_folio_inicial = new QLineEdit;
    c.txt_folio_inicial->setObjectName(QStringLiteral("txt_folio_inicial"));
    c.txt_folio_final = new QLineEdit;
    c.txt_folio_final->setObjectName(QStringLiteral("txt_folio_final"));
    c.etiquetaInicial->setBuddy(c.txt_folio_inicial);
    c.etiquetaFinal->setBuddy(c.txt_folio_final);
    c.rejilla = new QGridLayout;
    c.rejilla->addWidget(c.etiquetaInicial, 0, 0);
    c.rejilla->addWidget(c.txt_folio_inicial, 0, 1);
    c.rejilla->addWidget(c.etiquetaFinal, 1, 0);
    c.rejilla->addWidget(c.txt_folio_final, 1, 1);
    c.rejilla->setColumnStretch(1, 1);
    return c;
}

std::optional<RangoFolios> LeeCajasRangoFolios(const CajasRangoFolios& cajas)
{
    const LecturaRangoFolios r = LeeRangoFolios(cajas.txt_folio_inicial->text(), cajas.txt_folio_final->text(),
                                                cajas.etiquetaInicial->text(), cajas.etiquetaFinal->text());
    if (r.rango)
        return r.rango;
    platform::msgBox(r.mensaje, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
    // Box 0 is the initial folio and any other value means the final one. Selecting the whole text
    // lets the user's next keystroke replace the refused entry.
    QLineEdit* caja = r.caja == 0 ? cajas.txt_folio_inicial : cajas.txt_folio_final;
    caja->setFocus();
    caja->selectAll();
    return std::nullopt;
}

void LanzaInformeRendicion(platform::report::ReportControl& control, const char* informe, const QString& establo)
{
    // The two parts are joined as they stand, so the separator between them has to come from one
    // of them.
    control.setReportFileName(common::rutaAplicacion() + QString::fromLatin1(informe));
    control.setWindowState(platform::report::ReportControl::Maximized);
    control.setFormula(1, FormulaEstablo(establo));
    control.setDestination(platform::report::ReportControl::ToWindow);
    control.setAction(1);
}

VentanaRangoFolios::VentanaRangoFolios(const QString& nombre, const QString& titulo, const QString& boton,
                                       QWidget* parent)
    : QWidget(parent), cajas(CreaCajasRangoFolios())
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    Command1 = new QPushButton(boton);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cajas.rejilla);
    todo->addWidget(Command1);
    todo->addStretch(1);
    // Width is at least 340 and the height comes from the layout: a size hint of 280 by 120 gives
    // 340 by 120.
    resize(QSize(340, 0).expandedTo(sizeHint()));
    // The lambda reads the global connection when it is called, not while the window is being
    // built.
    CrystalReport1.setConnectionSource([] { return common::ConexionBD; });
}

void VentanaRangoFolios::Genera(const QString& informe, const Construye& construye,
                                std::initializer_list<const char*> plantillas)
{
    const auto rango = LeeCajasRangoFolios(cajas);
    if (!rango)
        return;
    // Declared outside the `try` so that the handler can still say which stage was under way.
    QString etapa = informe + QStringLiteral(": construcción");
    try {
        const CampusRendicion c = construye(*rango, *common::ConexionBD);
        if (c.establo.isEmpty()) {
            platform::msgBox(AvisoSinCampus(c.campus), platform::Icon::Warning);
            return;
        }
        for (const char* plantilla : plantillas) {
            // Keeps only what follows the last backslash, so a template `\dir\a.rpt` is named
            // `a.rpt` in a failure notice.
            etapa = informe + QStringLiteral(": informe ") + QString::fromLatin1(plantilla).section(QLatin1Char('\\'), -1);
            LanzaInformeRendicion(CrystalReport1, plantilla, c.establo);
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, etapa);
    }
}

}  // namespace kalmeo::finance
