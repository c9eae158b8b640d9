/*
 * Builds a window with two separate export panels and runs the matching export when either button
 * is clicked. The constructor lays out the widgets and connects the buttons but sets no dates and
 * fills no lists, so Carga has to run before the window is used. Each click first settles the
 * target path and asks before an existing file is replaced. It then calls its generator inside
 * atrapaEnVentana, passing the one progress bar wrapped as a callback, and ends by showing the
 * message the generator returned.
 */
#include "finance/accounting/ui/form_centralizacion_softland.h"

#include "common/lookups.h"
#include "finance/accounting/centralizacion.h"
#include "finance/accounting/provision.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/ui/atrapa.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Hands back the pointer with its own type, so creating a widget, naming it and assigning it to a
// typed member fit in one expression.
template <typename W>
W* conNombreCentralizacion(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The picker is built as a platform::DateBox and returned as QDateEdit, the type the members are
// declared with; padre owns it.
QDateEdit* fechaCentralizacion(QWidget* padre, const char* nombre)
{
    auto* f = conNombreCentralizacion(new platform::DateBox(padre), nombre);
    f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->setCalendarPopup(true);
    return f;
}

// The shared bar, from 1 to the lines plus one, at the lines done; drawn again every hundred lines.
AvanceArchivo avanceCentralizacion(QProgressBar* barra)
{
    // The callback holds the bare pointer, so the bar has to outlive the generator call that
    // receives it.
    return [barra](qsizetype hechas, qsizetype total) {
        // With 250 lines the bar is drawn at 1, 100, 200 and 250; calls in between return before
        // touching it, which keeps the cost of redrawing low.
        if (hechas % 100 != 0 && hechas != total && hechas != 1)
            return;
        // The upper end is total plus one, so a total of 0 gives the range 1 to 1 and never a
        // maximum below the minimum.
        barra->setRange(1, static_cast<int>(total + 1));
        // A count of 0 is raised to 1, the bottom of the range, because QProgressBar ignores
        // values outside it.
        barra->setValue(static_cast<int>(std::max<qsizetype>(1, hechas)));
        // The generator runs on the window's own thread, so nothing is repainted unless events are
        // processed here. User input is left in the queue, which stops a second click from
        // starting another run inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

}  // namespace

// Widgets are created with a frame or the window as parent, and Qt deletes them along with it; the
// pointers kept in the members are not owning.
Form_Centralizacion_Softland::Form_Centralizacion_Softland(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Centralizacion_Softland"));
    setWindowTitle(QStringLiteral("Centralización Softland"));

    Frame1 = conNombreCentralizacion(new QGroupBox(QStringLiteral("Seleccione rango de fechas"), this), "Frame1");
    Label1 = conNombreCentralizacion(new QLabel(QStringLiteral("Fecha inicial"), Frame1), "Label1");
    dtp_inicio = fechaCentralizacion(Frame1, "dtp_inicio");
    Label1->setBuddy(dtp_inicio);
    Label2 = conNombreCentralizacion(new QLabel(QStringLiteral("Fecha final"), Frame1), "Label2");
    dtp_fin = fechaCentralizacion(Frame1, "dtp_fin");
    Label2->setBuddy(dtp_fin);
    Command1 = conNombreCentralizacion(new QPushButton(QStringLiteral("Generar CSV"), Frame1), "Command1");

    Frame2 = conNombreCentralizacion(new QGroupBox(QStringLiteral("Provision"), this), "Frame2");
    Label3 = conNombreCentralizacion(new QLabel(QStringLiteral("Archivo"), Frame2), "Label3");
    cb_archivo = conNombreCentralizacion(new QComboBox(Frame2), "cb_archivo");
    Label3->setBuddy(cb_archivo);
    Label4 = conNombreCentralizacion(new QLabel(QStringLiteral("Año"), Frame2), "Label4");
    cb_agno = conNombreCentralizacion(new QComboBox(Frame2), "cb_agno");
    Label4->setBuddy(cb_agno);
    Label5 = conNombreCentralizacion(new QLabel(QStringLiteral("Fecha inicial"), Frame2), "Label5");
    DTPicker1 = fechaCentralizacion(Frame2, "DTPicker1");
    Label5->setBuddy(DTPicker1);
    Label6 = conNombreCentralizacion(new QLabel(QStringLiteral("Fecha final"), Frame2), "Label6");
    DTPicker2 = fechaCentralizacion(Frame2, "DTPicker2");
    Label6->setBuddy(DTPicker2);
    Command2 = conNombreCentralizacion(new QPushButton(QStringLiteral("Generar CSV"), Frame2), "Command2");

    pgbar = conNombreCentralizacion(new QProgressBar(this), "pgbar");
    // The range is 1 to 1 while idle, since 0 to 0 would make Qt show a busy indicator.
    pgbar->setRange(1, 1);
    pgbar->setValue(1);
    pgbar->setTextVisible(false);

    auto* rango = new QGridLayout(Frame1);
    rango->addWidget(Label1, 0, 0);
    rango->addWidget(dtp_inicio, 0, 1);
    rango->addWidget(Label2, 1, 0);
    rango->addWidget(dtp_fin, 1, 1);
    rango->addWidget(Command1, 2, 0, 1, 2, Qt::AlignRight);

    auto* provision = new QGridLayout(Frame2);
    provision->addWidget(Label3, 0, 0);
    provision->addWidget(cb_archivo, 0, 1);
    provision->addWidget(Label4, 1, 0);
    provision->addWidget(cb_agno, 1, 1);
    provision->addWidget(Label5, 2, 0);
    provision->addWidget(DTPicker1, 2, 1);
    provision->addWidget(Label6, 3, 0);
    provision->addWidget(DTPicker2, 3, 1);
    provision->addWidget(Command2, 4, 0, 1, 2, Qt::AlignRight);

    // Created without a parent; addLayout below makes it a child of the window's main layout.
    auto* marcos = new QHBoxLayout;
    marcos->addWidget(Frame1, 0, Qt::AlignTop);
    marcos->addWidget(Frame2, 0, Qt::AlignTop);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(marcos);
    todo->addWidget(pgbar);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Both lists are cleared before being filled, so calling this again does not duplicate their
// entries.
void Form_Centralizacion_Softland::Carga(const QDate& hoy)
{
    for (QDateEdit* f : {dtp_inicio, dtp_fin, DTPicker1, DTPicker2})
        f->setDate(hoy);
    cb_archivo->clear();
    cb_archivo->addItems({kArchivoProvision, kArchivoAuxiliares});
    cb_archivo->setCurrentIndex(0);
    cb_agno->clear();
    cb_agno->addItems(AnnosProvision(hoy.year(), ajustesProvision(common::mainConnection())));
    // Picks next year by its text: a hoy in 2024 selects "2025". If the list lacks that year,
    // findText gives -1, which leaves the combo with nothing selected.
    cb_agno->setCurrentIndex(cb_agno->findText(QString::number(hoy.year() + 1)));
}

void Form_Centralizacion_Softland::Command1_Click()
{
    // The journal of another range, or one not yet imported, is never replaced unasked.
    if (const QString ruta = RutaCentralizacion(CarpetaExportacion());
        QFileInfo::exists(ruta) && platform::dialogs().message(PreguntaReemplazaArchivo(ruta)) != platform::Answer::Yes)
        return;
    // Generation and message share one block, so an exception from GeneraCentralizacion skips the
    // success message.
    atrapaEnVentana(this, [this] {
        const ResultadoCentralizacion r =
            GeneraCentralizacion(dtp_inicio->date(), dtp_fin->date(), CarpetaExportacion(), common::mainConnection(),
                                 avanceCentralizacion(pgbar));
        // How much the file holds, so that an empty range is not taken for a journal sent.
        const QString rango = QStringLiteral("del %1 al %2").arg(dtp_inicio->date().toString(QStringLiteral("dd-MM-yyyy")),
                                                                 dtp_fin->date().toString(QStringLiteral("dd-MM-yyyy")));
        // Three wordings by count: 0 says the file is empty, 1 gives "1 línea" and 250 gives "250
        // líneas", the last two followed by the range.
        const QString cuanto =
            r.lineas == 0 ? QStringLiteral("No hubo movimientos %1: el archivo quedó vacío.").arg(rango)
                          : QStringLiteral("%1 %2.").arg(r.lineas == 1 ? QStringLiteral("1 línea")
                                                                       : QStringLiteral("%1 líneas").arg(r.lineas),
                                                         rango);
        platform::msgBox(r.mensaje + QStringLiteral("\n\n") + cuanto, platform::Icon::Information);
    });
}

void Form_Centralizacion_Softland::Command2_Click()
{
    platform::FileRequest pedidoArchivo;
    pedidoArchivo.kind = platform::FileRequest::Kind::Save;
    pedidoArchivo.title = QStringLiteral("Seleccione el archivo de texto");
    pedidoArchivo.directory = CarpetaExportacion();
    pedidoArchivo.filter = kFiltroProvision;
    const std::optional<QString> elegido = platform::dialogs().file(pedidoArchivo);
    // A cancelled dialog (no value) and an empty path are treated alike: a notice, and nothing is
    // generated.
    if (!elegido || elegido->isEmpty()) {
        platform::msgBox(kSinRutaProvision);
        return;
    }
    // The save dialog asked about the name it gave; a file the extension makes another is asked here.
    if (const QString ruta = RutaProvision(*elegido); ruta != *elegido && QFileInfo::exists(ruta) &&
                                                       platform::dialogs().message(PreguntaReemplazaArchivo(ruta)) !=
                                                           platform::Answer::Yes)
        return;
    PedidoProvision pedido;
    pedido.archivo = cb_archivo->currentText();
    pedido.anno = cb_agno->currentText();
    pedido.desde = DTPicker1->date();
    pedido.hasta = DTPicker2->date();
    // Passes on the name as the dialog gave it, not the ruta worked out above, which serves only
    // for the question about replacing.
    pedido.elegido = *elegido;
    // pedido is captured by reference, so the block must run before this method returns.
    atrapaEnVentana(this, [&] {
        const ResultadoProvision r = GeneraProvision(pedido, common::mainConnection(), avanceCentralizacion(pgbar));
        platform::msgBox(r.mensaje, platform::Icon::Information);
    });
}

}  // namespace kalmeo::finance
