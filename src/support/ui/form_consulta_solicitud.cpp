/*
 * Shows one support request with its ticket and answers, read on its own campus, and prints it.
 * generar_consulta reads the request into solicitud_, muestra copies that into the read-only
 * controls, and imprimir_consulta prints from it over a connection of its own. solicitud_ is the
 * state they share: empty means a blank window, "Imprimir" disabled and nothing to print. Each
 * change to it is followed by muestra, so that the controls and the button agree with it.
 */
#include "support/ui/form_consulta_solicitud.h"

#include "common/base_temporal.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"
#include "support/ui/espera_colegios.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::support {

namespace {

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* consultaSolicitudCaja(QWidget* padre, const char* nombre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setReadOnly(true);
    return caja;
}

// A formula slot's text: the value between single quotes, each of its quotes doubled.
QString consultaSolicitudFormula(const QString& nombre, const QString& valor)
{
    // The doubled quote keeps a value from ending the literal early: nom_est with O'Higgins gives
    // nom_est = 'O''Higgins'. An empty value gives a pair of quotes with nothing between them.
    QString texto = valor;
    texto.replace(QLatin1Char('\''), QStringLiteral("''"));
    return nombre + QStringLiteral(" = '") + texto + QLatin1Char('\'');
}

}  // namespace

Form_Consulta_Solicitud::Form_Consulta_Solicitud(QWidget* parent)
    : QWidget(parent), reporte_(std::make_unique<platform::report::ReportControl>())
{
    setObjectName(QStringLiteral("Form_Consulta_Solicitud"));
    setWindowTitle(QStringLiteral("Consulta de Solicitud"));

    auto* datos = new QGroupBox(QStringLiteral("Solicitud"), this);
    datos->setObjectName(QStringLiteral("frame_solicitud"));
    txt_colegio = consultaSolicitudCaja(datos, "txt_colegio");
    txt_folio = consultaSolicitudCaja(datos, "txt_folio");
    txt_fecha = consultaSolicitudCaja(datos, "txt_fecha");
    txt_usuario = consultaSolicitudCaja(datos, "txt_usuario");
    txt_tipo = consultaSolicitudCaja(datos, "txt_tipo");
    txt_ticket = consultaSolicitudCaja(datos, "txt_ticket");
    txt_estado = consultaSolicitudCaja(datos, "txt_estado");
    txt_solicitud = new QPlainTextEdit(datos);
    txt_solicitud->setObjectName(QStringLiteral("txt_solicitud"));
    txt_solicitud->setReadOnly(true);
    txt_solicitud->setMinimumHeight(90);

    auto* g = new QGridLayout(datos);
    const auto etiqueta = [datos](const char* texto) { return new QLabel(QString::fromUtf8(texto), datos); };
    g->addWidget(etiqueta("Colegio"), 0, 0);
    g->addWidget(txt_colegio, 0, 1);
    g->addWidget(etiqueta("Folio"), 0, 2);
    g->addWidget(txt_folio, 0, 3);
    g->addWidget(etiqueta("Fecha"), 0, 4);
    g->addWidget(txt_fecha, 0, 5);
    g->addWidget(etiqueta("Usuario"), 1, 0);
    g->addWidget(txt_usuario, 1, 1, 1, 3);
    g->addWidget(etiqueta("Tipo de Soporte"), 1, 4);
    g->addWidget(txt_tipo, 1, 5);
    g->addWidget(etiqueta("Ticket"), 2, 0);
    g->addWidget(txt_ticket, 2, 1);
    g->addWidget(etiqueta("Estado"), 2, 2);
    g->addWidget(txt_estado, 2, 3, 1, 3);
    g->addWidget(etiqueta("Solicitud"), 3, 0, Qt::AlignTop);
    g->addWidget(txt_solicitud, 3, 1, 1, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    g->setRowStretch(3, 1);  // the request's text takes the height the window gains

    auto* marcoRespuestas = new QGroupBox(QStringLiteral("Respuestas"), this);
    marcoRespuestas->setObjectName(QStringLiteral("frame_respuestas"));
    grid_respuestas = new platform::FlexGrid(marcoRespuestas);
    grid_respuestas->setObjectName(QStringLiteral("grid_respuestas"));
    grid_respuestas->setMinimumSize(640, 160);
    auto* enRespuestas = new QVBoxLayout(marcoRespuestas);
    enRespuestas->addWidget(grid_respuestas);

    cmd_imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cmd_imprimir->setObjectName(QStringLiteral("cmd_imprimir"));
    cmd_salir = new QPushButton(QStringLiteral("Salir"), this);
    cmd_salir->setObjectName(QStringLiteral("cmd_salir"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_imprimir);
    botones->addWidget(cmd_salir);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(datos, 1);
    todo->addWidget(marcoRespuestas, 1);
    todo->addLayout(botones);

    connect(cmd_imprimir, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { imprimir_consulta(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    // Called with no request yet, this heads the empty answers grid and disables "Imprimir" before
    // the window is first seen.
    muestra();
}

// Defined here, where ReportControl is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
Form_Consulta_Solicitud::~Form_Consulta_Solicitud() = default;

// The control is made with the window and never replaced, so the reference holds for the window's
// lifetime.
platform::report::ReportControl& Form_Consulta_Solicitud::reporte() { return *reporte_; }

bool Form_Consulta_Solicitud::generar_consulta(const QString& colegio, const QString& folio)
{
    // Dropped before the read, so that a failure cannot leave the previous request on show or
    // ready to print.
    solicitud_.reset();
    LecturaSolicitud lectura;
    try {
        // The wait lives inside the try block: it ends on success and on an exception alike,
        // before a message box opens, so the window is enabled again by then.
        EsperaColegiosVentana espera(*this, QStringLiteral("Leyendo la solicitud %1").arg(folio));
        lectura = LeeSolicitud(colegio, folio, espera.funcion());
    } catch (const platform::DbError& e) {
        muestra();
        common::AvisaErrorBD(e, QStringLiteral("Form_Consulta_Solicitud.generar_consulta"));
        return false;
    }
    // The window is refreshed before the messages, which therefore appear over the new contents
    // and not over the previous request. A campus left out is told first and ends the call, so a
    // folio is reported as missing only when no such notice came back.
    solicitud_ = lectura.solicitud;
    muestra();
    if (!lectura.omitido.isEmpty()) {
        platform::msgBox(lectura.omitido, platform::Icon::Information, windowTitle());
        return false;
    }
    if (!solicitud_) {
        platform::msgBox(QStringLiteral("La solicitud de folio %1 no existe en %2.").arg(folio, colegio),
                         platform::Icon::Information, windowTitle());
        return false;
    }
    return true;
}

void Form_Consulta_Solicitud::muestra()
{
    // With no request, a default one blanks the boxes and the grid through the same code that
    // fills them.
    const SolicitudSoporte s = solicitud_.value_or(SolicitudSoporte{});
    txt_colegio->setText(s.colegio);
    txt_folio->setText(s.folio);
    txt_fecha->setText(s.fecha);
    // The user's name is preferred; the user's code stands in when the name is empty.
    txt_usuario->setText(s.nombreUsuario.isEmpty() ? s.usuario : s.nombreUsuario);
    txt_tipo->setText(s.tipo);
    // A ticket number of zero or less is shown as an empty box, not as a number.
    txt_ticket->setText(s.ticket > 0 ? QString::number(s.ticket) : QString());
    txt_estado->setText(s.estado);
    txt_solicitud->setPlainText(s.texto);
    common::ArregloGrilla filas;
    for (const RespuestaSoporte& r : s.respuestas)
        filas.push_back({r.fecha, r.hora, r.detalle});
    common::LlenaGrilla(*grid_respuestas, QStringLiteral("Fecha,Hora,Detalle"), filas);
    // The widths are set before the rows are measured, because the wrapped height of a detail
    // depends on the width of its column.
    grid_respuestas->setColWidth(0, 1300);
    grid_respuestas->setColWidth(1, 1000);
    grid_respuestas->setColWidth(2, 8400);
    // A detail longer than its column wraps within it, its row as high as its lines: the whole of
    // it is read here, as printed.
    const QAbstractItemView& vista = *grid_respuestas;
    for (int f = 1; f < grid_respuestas->rows() && !s.respuestas.empty(); ++f) {
        // The grid counts its heading as row 0 and the view does not, so grid row 1 is the view's
        // row 0. The size hint is asked through the QAbstractItemView base, where the method is
        // public; QTableView makes it protected. A short answer keeps at least the default row
        // height.
        const int alto = std::max(vista.sizeHintForRow(f - 1), grid_respuestas->verticalHeader()->defaultSectionSize());
        grid_respuestas->setRowHeight(f, platform::FlexGrid::pixelsToTwips(alto + 1, grid_respuestas->logicalDpiX()));
    }
    // The button follows solicitud_, so after a failed read it cannot be pressed.
    cmd_imprimir->setEnabled(solicitud_.has_value());
}

void Form_Consulta_Solicitud::imprimir_consulta()
{
    // Checked here too, since this method is public and can be called without the button.
    if (!solicitud_)
        return;
    const std::vector<ColegioSoporte> colegios = ColegiosSoporte();
    QString establecimiento;
    // The full name for the report's heading is found by the campus's short name. If no campus
    // matches, it stays empty and the report is still printed.
    for (const ColegioSoporte& c : colegios) {
        if (c.nombreCorto == solicitud_->colegio)
            establecimiento = c.establecimiento;
    }
    // Read on the request's campus, on a connection of the print's own.
    const std::shared_ptr<platform::Connection> cn = ConectaColegio(UbicacionListada(solicitud_->colegio), colegios);
    // A null connection means the campus was not reached; it is told before the report control is
    // touched.
    if (!cn) {
        platform::msgBox(MensajeSinConexion(solicitud_->colegio), platform::Icon::Information, windowTitle());
        return;
    }
    // The same control serves each print, so its formula slots and its selection are emptied
    // before they are set. Without that, a filter added for an earlier folio could remain beside
    // the new one.
    platform::report::ReportControl& r = *reporte_;
    for (int i = 0; i < 4; ++i)
        r.setFormula(i, {});
    r.setFormula(0, consultaSolicitudFormula(QStringLiteral("nom_est"), establecimiento));
    r.setFormula(1, consultaSolicitudFormula(QStringLiteral("colegio"), solicitud_->colegio));
    r.setFormula(2, consultaSolicitudFormula(QStringLiteral("tipo"), solicitud_->tipo));
    r.setSelectionFormula({});
    r.addSelectionFilter(QStringLiteral("{spte_solicitud.folio}"), solicitud_->folio);
    // The function holds its own share of the connection, which keeps it open while the report
    // reads. Emptying the source after the action drops that share.
    r.setConnectionSource([cn] { return cn; });
    r.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\Rpt\\consulta_solicitud.rpt"));
    r.setWindowTitle(QStringLiteral("Consulta de Solicitud"));
    r.setDestination(platform::report::ReportControl::ToWindow);
    r.setAction(1);
    // The rows are read: the campus's connection goes with this click.
    r.setConnectionSource({});
}

}  // namespace kalmeo::support
