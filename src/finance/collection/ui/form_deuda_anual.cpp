/*
 * Builds a window that collects the options of a yearly debt report, validates them and runs the
 * report with two progress bars. The constructor makes the controls and ends in Form_Load, which
 * fills the pickers from the database; the two option handlers then show the frame that goes with
 * the chosen mode. cmd_generar_Click copies the controls into a PedidoDeudaAnual, lets
 * ValidaDeudaAnual refuse it, and hands it to GeneraDeudaAnual with the target path. Validation
 * points back at a control by its object name, so the names given in the constructor are part of
 * how the pieces work together.
 */
#include "finance/collection/ui/form_deuda_anual.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "finance/collection/deuda_anual.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Sets the object name and returns the same pointer with its own type, so creation and naming fit
// in one assignment. cmd_generar_Click looks controls up by these names; renaming one breaks the
// focus on a refused field.
template <typename W>
W* conNombreDeudaAnual(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// First year offered in both year pickers; Form_Load counts up from it to the year after the
// current one.
constexpr int kPrimerAgnoDeudaAnual = 2023;

}  // namespace

Form_deuda_anual::Form_deuda_anual(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_deuda_anual"));
    setWindowTitle(QStringLiteral("Deuda anual"));
    Frame1 = conNombreDeudaAnual(new QGroupBox(QStringLiteral("Seleccione una opción"), this), "Frame1");
    opt_acumulado = conNombreDeudaAnual(new QRadioButton(QStringLiteral("Acumulado"), Frame1), "opt_acumulado");
    opt_rango = conNombreDeudaAnual(new QRadioButton(QStringLiteral("Rango de meses"), Frame1), "opt_rango");
    Frame2 = conNombreDeudaAnual(new QGroupBox(QStringLiteral("Seleccione anualidad"), this), "Frame2");
    Label1 = conNombreDeudaAnual(new QLabel(QStringLiteral("Anualidad"), Frame2), "Label1");
    cb_agno = conNombreDeudaAnual(new QComboBox(Frame2), "cb_agno");
    frame_acumulado = conNombreDeudaAnual(new QGroupBox(QStringLiteral("Acumulado al"), this), "frame_acumulado");
    Label2 = conNombreDeudaAnual(new QLabel(QStringLiteral("Fecha corte"), frame_acumulado), "Label2");
    dtp_fecha = conNombreDeudaAnual(new platform::DateBox(frame_acumulado), "dtp_fecha");
    dtp_fecha->setCalendarPopup(true);
    dtp_fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    frame_rango = conNombreDeudaAnual(new QGroupBox(QStringLiteral("Rango de meses"), this), "frame_rango");
    Label3 = conNombreDeudaAnual(new QLabel(QStringLiteral("Año"), frame_rango), "Label3");
    cb_agno_rango = conNombreDeudaAnual(new QComboBox(frame_rango), "cb_agno_rango");
    Label4 = conNombreDeudaAnual(new QLabel(QStringLiteral("Desde"), frame_rango), "Label4");
    cb_desde = conNombreDeudaAnual(new QComboBox(frame_rango), "cb_desde");
    Label5 = conNombreDeudaAnual(new QLabel(QStringLiteral("Hasta"), frame_rango), "Label5");
    cb_hasta = conNombreDeudaAnual(new QComboBox(frame_rango), "cb_hasta");
    pgbar = conNombreDeudaAnual(new QProgressBar(this), "pgbar");
    pgbar2 = conNombreDeudaAnual(new QProgressBar(this), "pgbar2");
    cmd_generar = conNombreDeudaAnual(new QPushButton(QStringLiteral("Generar"), this), "cmd_generar");
    Label1->setBuddy(cb_agno);
    Label2->setBuddy(dtp_fecha);
    Label3->setBuddy(cb_agno_rango);
    Label4->setBuddy(cb_desde);
    Label5->setBuddy(cb_hasta);

    auto* opciones = new QVBoxLayout(Frame1);
    opciones->addWidget(opt_acumulado);
    opciones->addWidget(opt_rango);
    auto* anualidad = new QHBoxLayout(Frame2);
    anualidad->addWidget(Label1);
    anualidad->addWidget(cb_agno);
    auto* acumulado = new QHBoxLayout(frame_acumulado);
    acumulado->addWidget(Label2);
    acumulado->addWidget(dtp_fecha);
    auto* rango = new QGridLayout(frame_rango);
    rango->addWidget(Label3, 0, 0);
    rango->addWidget(cb_agno_rango, 0, 1);
    rango->addWidget(Label4, 1, 0);
    rango->addWidget(cb_desde, 1, 1);
    rango->addWidget(Label5, 2, 0);
    rango->addWidget(cb_hasta, 2, 1);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame1);
    arriba->addWidget(Frame2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(frame_acumulado);
    todo->addWidget(frame_rango);
    todo->addWidget(pgbar);
    todo->addWidget(pgbar2);
    todo->addWidget(cmd_generar);
    todo->addStretch();

    // clicked answers the user and not setChecked, so checking an option from code would not
    // switch the frames.
    connect(opt_acumulado, &QRadioButton::clicked, this, [this] { opt_acumulado_Click(); });
    connect(opt_rango, &QRadioButton::clicked, this, [this] { opt_rango_Click(); });
    connect(cmd_generar, &QPushButton::clicked, this, [this] { cmd_generar_Click(); });
    // Runs last because it hides frames and fills pickers that must already exist.
    Form_Load();
}

void Form_deuda_anual::Form_Load()
{
    // Hidden outside the guarded load, so neither mode frame shows before an option is clicked,
    // even when the load fails.
    frame_acumulado->hide();
    frame_rango->hide();
    common::AtrapaEnVentana(this, [this] {
        const CargaDeudaAnual c = CargaFormDeudaAnual(common::mainConnection());
        // The upper bound includes next year: with today in 2025 the pickers list 2023, 2024, 2025
        // and 2026.
        for (int a = kPrimerAgnoDeudaAnual; a <= c.hoy.year() + 1; ++a) {
            cb_agno->addItem(QString::number(a));
            cb_agno_rango->addItem(QString::number(a));
        }
        cb_agno->setCurrentText(QString::number(c.hoy.year()));
        // A combo box selects its first item when it stops being empty, so the range pickers are
        // put back to no selection and the user has to choose. The months below get the same
        // treatment after their items are added.
        cb_agno_rango->setCurrentIndex(-1);
        dtp_fecha->setDate(c.hoy);
        cb_desde->addItems(c.meses);
        cb_hasta->addItems(c.meses);
        cb_desde->setCurrentIndex(-1);
        cb_hasta->setCurrentIndex(-1);
    });
}

void Form_deuda_anual::opt_acumulado_Click()
{
    frame_acumulado->show();
    frame_rango->hide();
}

void Form_deuda_anual::opt_rango_Click()
{
    frame_rango->show();
    frame_acumulado->hide();
}

void Form_deuda_anual::cmd_generar_Click()
{
    PedidoDeudaAnual pedido;
    // With neither option checked the mode is Ninguno, and the request still goes through
    // ValidaDeudaAnual. The fields of both modes are copied whichever one is chosen.
    pedido.modo = opt_acumulado->isChecked() ? ModoDeudaAnual::Acumulado
                  : opt_rango->isChecked()   ? ModoDeudaAnual::Rango
                                             : ModoDeudaAnual::Ninguno;
    pedido.agno = cb_agno->currentText();
    pedido.corte = dtp_fecha->date();
    pedido.agnoRango = cb_agno_rango->currentText();
    pedido.desde = cb_desde->currentText();
    pedido.hasta = cb_hasta->currentText();
    if (const auto falla = ValidaDeudaAnual(pedido)) {
        platform::msgBox(falla->mensaje, platform::Icon::Warning);
        // The refusal names its control; an unknown name gives null and the focus stays where it
        // is. Nothing has been generated at this point.
        if (QWidget* control = findChild<QWidget*>(falla->control))
            control->setFocus();
        return;
    }

    const QString ruta = rutaPlanilla.isEmpty() ? common::RutaExportacion(QStringLiteral("Deuda anual")) : rutaPlanilla;
    // Makes a progress callback bound to one bar, so the same code serves both phases. A maximum
    // of 0 would turn the bar into a busy indicator, so a total of 0 becomes a maximum of 1 with
    // the value at 0.
    auto avanza = [](QProgressBar* barra) {
        return [barra](qint64 hechas, qint64 total) {
            barra->setMaximum(static_cast<int>(std::max<qint64>(total, 1)));
            barra->setValue(static_cast<int>(hechas));
        };
    };
    pgbar->setValue(0);
    pgbar2->setValue(0);
    // Filled in by the guarded call; still empty afterwards means the report did not finish, and
    // the method leaves without a result message.
    std::optional<ResultadoDeudaAnual> r;
    common::AtrapaEnVentana(this, [&] {
        r = GeneraDeudaAnual(pedido, ruta, avanza(pgbar), avanza(pgbar2), common::mainConnection());
    });
    if (!r)
        return;
    // The workbook is opened when it was generated under the path chosen here; a caller that set
    // rutaPlanilla gets the file and the message but no opened document.
    if (r->fin == ResultadoDeudaAnual::Fin::Generado && rutaPlanilla.isEmpty())
        common::AbreDocumento(ruta);
    platform::msgBox(r->mensaje, r->fin == ResultadoDeudaAnual::Fin::Rechazado ? platform::Icon::Warning
                                                                                : platform::Icon::Information);
}

}  // namespace kalmeo::finance
