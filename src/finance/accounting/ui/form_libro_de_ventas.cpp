/*
 * Takes two dates and runs a chain of stages on one click: two control lists, then the sales book,
 * then its report. The two controls report through the same pair of bar callbacks, and each may
 * leave a workbook that is opened at once. Their combined notice is held back until the book is
 * built, because it is shown either with the folio notice, which ends the run, or after the
 * report. Carga supplies the starting dates; the constructor leaves them unset.
 */
#include "finance/accounting/ui/form_libro_de_ventas.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/accounting/libro_ventas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_libro_de_ventas::Form_libro_de_ventas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_libro_de_ventas"));
    setWindowTitle(QStringLiteral("Libro de ventas Kalmeo"));
    Label1 = new QLabel(QStringLiteral("Fecha inicial"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Fecha final"));
    Label2->setObjectName(QStringLiteral("Label2"));
    dtp_inicio = new platform::DateBox;
    dtp_inicio->setObjectName(QStringLiteral("dtp_inicio"));
    dtp_fin = new platform::DateBox;
    dtp_fin->setObjectName(QStringLiteral("dtp_fin"));
    for (QDateEdit* d : {dtp_inicio, dtp_fin}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    Command1 = new QPushButton(QStringLiteral("Generar reporte"));
    Command1->setObjectName(QStringLiteral("Command1"));
    pgbar = new QProgressBar;
    pgbar->setObjectName(QStringLiteral("pgbar"));
    // Starts as an empty bar; the real maximum comes with the first callback of a run.
    pgbar->setRange(0, 1);
    pgbar->setValue(0);
    pgbar->setTextVisible(false);

    auto* fechas = new QGridLayout;
    fechas->addWidget(Label1, 0, 0);
    fechas->addWidget(dtp_inicio, 0, 1);
    fechas->addWidget(Label2, 1, 0);
    fechas->addWidget(dtp_fin, 1, 1);
    fechas->setColumnStretch(1, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fechas);
    todo->addWidget(Command1);
    todo->addWidget(pgbar);
    todo->addStretch(1);

    // expandedTo takes the larger of each dimension, so the width is at least 380 and the height
    // is the layout's own: a hint of 300 by 180 gives 380 by 180.
    resize(QSize(380, 0).expandedTo(sizeHint()));

    CrystalReport1.setWindowTitle(windowTitle());
    // The template reads this connection's work tables.
    CrystalReport1.setConnectionSource([] { return common::ConexionBD; });
    connect(Command1, &QPushButton::clicked, this, &Form_libro_de_ventas::Command1_Click);
}

void Form_libro_de_ventas::Carga(const QDate& hoy)
{
    dtp_inicio->setDate(hoy);
    dtp_fin->setDate(hoy);
}

void Form_libro_de_ventas::Command1_Click()
{
    // Emptied before anything can fail, so the list holds workbooks of this click only.
    librosAbiertos.clear();
    const RangoLibroVentas rango{dtp_inicio->date(), dtp_fin->date()};
    // The first callback sets a new maximum and returns the bar to 0, which lets the second
    // control reuse it after the first. LibroVentas gets no callback, so the bar stays where the
    // controls left it.
    const BarraLibroVentas barra{[this](int maximo) {
                                     pgbar->setRange(0, maximo);
                                     pgbar->setValue(0);
                                 },
                                 [this](int valor) { pgbar->setValue(valor); }};
    // Each stage is named when it fails; nothing after it runs.
    QString etapa;
    try {
        auto& cn = *common::ConexionBD;
        etapa = QStringLiteral("Libro de ventas: lista de cheques no vinculados");
        const auto cheques = ListaChequesNoVinculados(rango, common::RutaExportacion(QStringLiteral("Cheques no vinculados")),
                                                      barra, cn);
        // An empty ruta means there is no workbook to show. One that exists is opened right away,
        // so it is already on screen if a later stage fails.
        if (!cheques.ruta.isEmpty()) {
            librosAbiertos << cheques.ruta;
            common::AbreDocumento(cheques.ruta);
        }
        etapa = QStringLiteral("Libro de ventas: comparación de boletas con Softland");
        const AjustesCaja caja = ajustesCaja();
        const auto almacen = AlmacenDeAjustes(caja, cn);
        const auto compara = ComparaBoletasSoftland(
            rango, common::RutaExportacion(QStringLiteral("Comparación boletas Kalmeo Softland")), *almacen, caja, barra, cn);
        if (!compara.ruta.isEmpty()) {
            librosAbiertos << compara.ruta;
            common::AbreDocumento(compara.ruta);
        }
        // Built here from both results, because either of the two ways out below may need it.
        const QString controles = AvisoControlesLibro(cheques, compara);
        etapa = QStringLiteral("Libro de ventas: construcción del libro");
        const ResultadoLibroVentas libro = LibroVentas(rango, cn);
        // Any folio in this list ends the run before the report. The controls' text, if there is
        // any, is added after a blank line so that a single box says everything.
        if (!libro.foliosFueraDeCajas.isEmpty()) {
            // One report of every line, not a box each the user cannot stop.
            platform::msgBox(AvisoFoliosFueraDeCajas(libro.foliosFueraDeCajas) +
                                 (controles.isEmpty() ? QString() : QStringLiteral("\n\n") + controles),
                             platform::Icon::Information, windowTitle());
            return;
        }
        etapa = QStringLiteral("Libro de ventas: informe");
        // File name, window state, formulas and destination are all set before setAction(1), which
        // comes last.
        CrystalReport1.setReportFileName(common::rutaAplicacion() + QString::fromLatin1(kInformeLibroVentas));
        CrystalReport1.setWindowState(platform::report::ReportControl::Maximized);
        const auto formulas = FormulasLibroVentas(libro);
        for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
            CrystalReport1.setFormula(it.key(), it.value());
        CrystalReport1.setDestination(platform::report::ReportControl::ToWindow);
        CrystalReport1.setAction(1);
        if (!controles.isEmpty())
            platform::msgBox(controles, platform::Icon::Information, windowTitle());
    } catch (const std::exception& e) {
        // etapa is declared outside the try and still holds the stage under way: an exception from
        // LibroVentas is reported under "construcción del libro".
        common::AvisaExcepcion(e, etapa);
    }
}

}  // namespace kalmeo::finance
