/*
 * Turns the selected view and two dates into a request, has LibroVentasSoftland produce the
 * workbook, then opens it and reports its row count. The progress bar is hidden until a click,
 * shows a busy state until the row count is known, and is put away again on failure. The outcome
 * stays in ultimo, where an empty ruta means no workbook was made.
 */
#include "finance/accounting/ui/form_libro_de_ventas_softland.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_libro_de_ventas_softland::Form_libro_de_ventas_softland(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_libro_de_ventas_softland"));
    setWindowTitle(QStringLiteral("Libro de ventas Sofland"));
    const auto nombrado = [](auto* w, const char* nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    };
    Option1 = nombrado(new QRadioButton(QStringLiteral("Visualizar boletas por rango")), "Option1");
    Option2 = nombrado(new QRadioButton(QStringLiteral("Visualizar boletas una a una")), "Option2");
    Option3 = nombrado(new QRadioButton(QStringLiteral("Visualización Contablilidad")), "Option3");
    // The group makes the three buttons exclusive. They are created without a parent and become
    // children of the box when its layout takes them.
    auto* grupo = new QButtonGroup(this);
    auto* vistas = new QGroupBox;
    auto* columnaVistas = new QVBoxLayout(vistas);
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        grupo->addButton(o);
        columnaVistas->addWidget(o);
    }
    // One option is checked from the start, and an exclusive group does not let the user uncheck
    // it without choosing another, so a view is selected at each click.
    Option1->setChecked(true);

    Label1 = nombrado(new QLabel(QStringLiteral("Fecha inicial")), "Label1");
    Label2 = nombrado(new QLabel(QStringLiteral("Fecha final")), "Label2");
    // The dates are set once, on construction; a window left open overnight still shows the day it
    // was built.
    dtp_inicio = nombrado(new platform::DateBox(QDate::currentDate()), "dtp_inicio");
    dtp_fin = nombrado(new platform::DateBox(QDate::currentDate()), "dtp_fin");
    for (QDateEdit* d : {dtp_inicio, dtp_fin}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    Label1->setBuddy(dtp_inicio);
    Label2->setBuddy(dtp_fin);
    Command1 = nombrado(new QPushButton(QStringLiteral("Generar reporte")), "Command1");
    pgbar = nombrado(new QProgressBar, "pgbar");
    pgbar->setVisible(false);

    auto* fechas = new QGridLayout;
    fechas->addWidget(Label1, 0, 0);
    fechas->addWidget(dtp_inicio, 0, 1);
    fechas->addWidget(Label2, 1, 0);
    fechas->addWidget(dtp_fin, 1, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(vistas);
    todo->addLayout(fechas);
    todo->addWidget(Command1);
    todo->addWidget(pgbar);
    connect(Command1, &QPushButton::clicked, this, &Form_libro_de_ventas_softland::Command1_Click);
}

void Form_libro_de_ventas_softland::Command1_Click()
{
    // Reset first, so a run that throws does not leave the previous run's result behind.
    ultimo = {};
    PedidoLibroSoftland p;
    // With neither of the first two checked, the third view is meant; Option3 itself is not
    // queried.
    p.vista = Option1->isChecked()   ? VistaLibroSoftland::PorRango
              : Option2->isChecked() ? VistaLibroSoftland::UnaAUna
                                     : VistaLibroSoftland::Contabilidad;
    p.desde = dtp_inicio->date();
    p.hasta = dtp_fin->date();
    // Indexed by the numeric value of p.vista, so the names must keep the order of the
    // VistaLibroSoftland values; adding a view means adding a name here.
    static const char* const kNombresLibro[] = {"Libro de ventas Sofland por rango",
                                                "Libro de ventas Sofland una a una",
                                                "Libro de ventas Sofland contabilidad"};
    p.ruta = common::RutaExportacion(QString::fromUtf8(kNombresLibro[int(p.vista)]));
    // A range of 0 to 0 is Qt's busy state, used until avance.inicia brings the real maximum.
    pgbar->setRange(0, 0);
    pgbar->setVisible(true);
    AvanceLibroSoftland avance;
    avance.inicia = [this](int maximo) {
        // A maximum of 0 gives the range 1 to 1 instead of 0 as the upper end; 40 gives 1 to 40.
        pgbar->setRange(1, std::max(1, maximo));
        pgbar->setValue(1);
    };
    avance.avanza = [this](int filas) { pgbar->setValue(filas); };
    try {
        platform::Connection& cn = *common::ConexionBD;
        // The campus is read inside the try, so a failure of this query is reported like one of
        // the book itself.
        p.campus = CampusLibroSoftland(cn);
        const AjustesCaja caja = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(caja, cn);
        ultimo = LibroVentasSoftland(p, *almacen, caja, cn, avance, abreCentral);
    } catch (const ErrorFinanzas& e) {
        // Handlers are tried in order, so this specific one stands before the general one. It
        // shows the error's own notice, while other exceptions are reported with the method's
        // name.
        pgbar->setVisible(false);
        platform::dialogs().message(e.aviso());
        return;
    } catch (const std::exception& e) {
        pgbar->setVisible(false);
        common::AvisaExcepcion(e, QStringLiteral("Form_libro_de_ventas_softland.Command1_Click"));
        return;
    }
    // The summary views put the bar away; the accounting view leaves it at its last value.
    if (p.vista != VistaLibroSoftland::Contabilidad || ultimo.ruta.isEmpty())
        pgbar->setVisible(false);
    if (ultimo.ruta.isEmpty()) {
        // Nothing to list is said, rather than nothing happening.
        platform::msgBox(QStringLiteral("Softland no tiene documentos del %1 al %2: no se generó el libro.")
                             .arg(platform::dateToText(p.desde), platform::dateToText(p.hasta)),
                         platform::Icon::Information, windowTitle());
        return;
    }
    // Reached only with a workbook on disk to name: failures and empty results have returned
    // above.
    common::AbreDocumento(ultimo.ruta);
    common::AvisaPlanillaGuardada(ultimo.ruta, ultimo.filas, windowTitle());
}

}  // namespace kalmeo::finance
