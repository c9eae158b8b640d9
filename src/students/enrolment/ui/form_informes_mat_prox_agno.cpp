/*
 * Takes a year, a group and a state, prepares the matching enrolment data and shows it in the
 * application's shared report control. Year and group decide which states are offered, so changing
 * either rebuilds that list. Some reports also reveal an amount filter with an export button,
 * which writes a workbook for the chosen state and amount. Changing the selection hides that
 * filter again, so an export follows a report run with the same choices.
 */
#include "students/enrolment/ui/form_informes_mat_prox_agno.h"

#include "common/conexion.h"
#include "common/dinero.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmeo::students {

Form_Informes_mat_prox_agno::Form_Informes_mat_prox_agno(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Informes_mat_prox_agno"));
    setWindowTitle(QStringLiteral("Informes de Matriculas"));
    auto* marco = new QGroupBox(QStringLiteral("Informes"), this);
    Cmb_Agno = crea<QComboBox>(marco, "Cmb_Agno");
    Cmb_who = crea<QComboBox>(marco, "Cmb_who");
    Cmb_Matr = crea<QComboBox>(marco, "Cmb_Matr");
    Cmb_Reserva = crea<QComboBox>(marco, "Cmb_Reserva");
    lbl_monto = crea<QLabel>(marco, "lbl_monto", QStringLiteral("Monto"));
    lbl_mayor = crea<QLabel>(marco, "lbl_mayor", QStringLiteral(">="));
    txt_monto = crea<QLineEdit>(marco, "txt_monto");
    // Starts with a number, so an export without typing has an amount to read.
    txt_monto->setText(QStringLiteral("0"));
    pgBar = crea<QProgressBar>(marco, "pgBar");
    Command2 = crea<QPushButton>(marco, "Command2", QStringLiteral("Generar Informe"));
    Command1 = crea<QPushButton>(marco, "Command1", QStringLiteral("Estadística"));
    Command4 = crea<QPushButton>(marco, "Command4", QStringLiteral("Detalle de Matrícula"));
    Command1->hide();
    Command4->hide();
    cmd_exportar_excel = crea<QPushButton>(marco, "cmd_exportar_excel", QStringLiteral("Exportar Excel"));
    Command3 = crea<QPushButton>(marco, "Command3", QStringLiteral("Cerrar"));
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Año"), marco), 0, 0);
    g->addWidget(Cmb_Agno, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Alumnos"), marco), 1, 0);
    g->addWidget(Cmb_who, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Estado"), marco), 2, 0);
    g->addWidget(Cmb_Matr, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Reserva"), marco), 3, 0);
    g->addWidget(Cmb_Reserva, 3, 1);
    auto* monto = new QHBoxLayout;
    monto->addWidget(lbl_monto);
    monto->addWidget(lbl_mayor);
    monto->addWidget(txt_monto);
    monto->addWidget(cmd_exportar_excel);
    g->addLayout(monto, 4, 0, 1, 2);
    g->addWidget(pgBar, 5, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Command2);
    botones->addWidget(Command1);
    botones->addWidget(Command4);
    botones->addWidget(Command3);
    g->addLayout(botones, 6, 0, 1, 2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);

    platform::Connection& cn = common::mainConnection();
    // Read before the year list is filled, and kept in the member because eligeGrupo passes it on
    // each time it rebuilds the states.
    primerAgno_ = PrimerAgnoInformeMatriculas(cn);
    const int actual = QDate::currentDate().year();
    Cmb_Agno->addItems(AgnosInformeMatriculas(actual, primerAgno_));
    Cmb_Agno->setCurrentText(QString::number(actual));
    Cmb_Reserva->addItem(QStringLiteral("Todos"));
    Cmb_Reserva->setCurrentIndex(0);
    Cmb_who->addItems({QStringLiteral("Nuevos"), QStringLiteral("Antiguos")});
    // No group is preselected, so the state list stays empty until the user picks one and
    // eligeGrupo runs.
    Cmb_who->setCurrentIndex(-1);
    OcultaFiltroMonto();
    // The window opens even when the web courses could not be rewritten; the user is told why.
    Atrapa(this, [&cn] { NormalizaCursosWeb(cn); });

    // activated fires only on a user's choice, not when code sets the index, so filling the combos
    // does not run eligeGrupo.
    connect(Cmb_who, &QComboBox::activated, this, [this] { eligeGrupo(); });
    connect(Cmb_Agno, &QComboBox::activated, this, [this] {
        eligeGrupo();
        OcultaFiltroMonto();
    });
    connect(Cmb_Matr, &QComboBox::activated, this, [this] { OcultaFiltroMonto(); });
    // Needed beside activated: this one also fires when code changes the text, as eligeGrupo does,
    // while activated also fires when the same state is picked again.
    connect(Cmb_Matr, &QComboBox::currentTextChanged, this, [this] { OcultaFiltroMonto(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });
    connect(cmd_exportar_excel, &QPushButton::clicked, this,
            [this] { Atrapa(this, [this] { cmd_exportar_excel_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 300);
}

void Form_Informes_mat_prox_agno::OcultaFiltroMonto()
{
    // The export button and the progress bar go with the amount, so an export can be started only
    // while the filter is showing. The list type is spelled out because the pointers are of
    // different widget classes and could not be deduced as one.
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_monto, lbl_mayor, txt_monto, cmd_exportar_excel, pgBar})
        w->hide();
}

void Form_Informes_mat_prox_agno::MuestraFiltroMonto()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_monto, lbl_mayor, txt_monto, cmd_exportar_excel, pgBar})
        w->show();
}

// Rebuilds the states for the current group and year. The first one is selected, or index -1 when
// there are none, which leaves the state text empty for FaltaEnSeleccion to judge.
void Form_Informes_mat_prox_agno::eligeGrupo()
{
    OcultaFiltroMonto();
    Cmb_Matr->clear();
    Cmb_Matr->addItems(EstadosInformeMatriculas(Cmb_who->currentText(), Cmb_Agno->currentText(), primerAgno_));
    Cmb_Matr->setCurrentIndex(Cmb_Matr->count() ? 0 : -1);
    Cmb_Matr->setEnabled(true);
}

void Form_Informes_mat_prox_agno::Command2_Click()
{
    SeleccionInformeMatriculas s;
    s.agno = Cmb_Agno->currentText().trimmed().toInt();
    s.grupo = Cmb_who->currentText();
    s.estado = Cmb_Matr->currentText();
    // Empty unless a test has set it.
    s.mesServidor = mesServidor;
    // Returns the text to show for an incomplete selection; an empty string lets the report go on.
    const QString falta = FaltaEnSeleccion(s);
    if (!falta.isEmpty()) {
        platform::msgBox(falta, platform::Icon::Information, windowTitle());
        return;
    }
    // Blocks a second run while this one is working.
    Command2->setEnabled(false);
    // The destructor enables the button again on every way out, including an exception that leaves
    // for Atrapa. It is created after the early return, where the button was never disabled.
    struct Rehabilita {
        QPushButton* b;
        ~Rehabilita() { b->setEnabled(true); }
    } rehabilita{Command2};
    // Built on the main connection, which the report reads.
    const InformeMatriculas inf = PreparaInformeMatriculas(s, common::mainConnection());
    // The control is shared with other windows, so formulas, title and selection formula are all
    // reset here; a leftover selection formula would filter this report's rows.
    auto& cr = common::CrystalReport();
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + inf.plantilla);
    cr.setWindowTitle(inf.tituloVentana);
    cr.setSelectionFormula(QString());
    cr.setFormula(2, QStringLiteral("titulo = '") + inf.titulo + QLatin1Char('\''));
    cr.setWindowState(platform::report::ReportControl::Maximized);
    // Slot 1 is filled only for templates that take the school's data; otherwise it stays as
    // LimpiaFormulas left it.
    if (inf.conColegio)
        cr.setFormula(1, QStringLiteral("colegio_info = '") + inf.colegioInfo + QLatin1Char('\''));
    cr.setDestination(platform::report::ReportControl::ToWindow);
    cr.setAction(1);
    // Reached only after the report has been launched without an exception, so a failed run does
    // not reveal the filter.
    if (inf.filtroMonto)
        MuestraFiltroMonto();
}

void Form_Informes_mat_prox_agno::cmd_exportar_excel_Click(const QString& ruta)
{
    // An amount that cannot be read stops the export before any path is chosen or file written;
    // the message says why and the focus returns to the box.
    const common::MontoTecleado<common::Pesos> monto = common::LeeMontoTecleado(txt_monto->text());
    if (!monto.monto) {
        platform::msgBox(monto.mensaje(QStringLiteral("Monto")), platform::Icon::Warning, windowTitle());
        txt_monto->setFocus();
        return;
    }
    const common::ListaLibro lista =
        ListaExportacionMatriculas(Cmb_Matr->currentText(), monto.monto->valor(), common::mainConnection());
    // Stored before writing, so it names the attempted file even if the writing throws.
    ultimaPlanilla = ruta.isEmpty() ? common::RutaExportacion(windowTitle()) : ruta;
    common::EscribeListaLibro(ultimaPlanilla, lista, [this](int hecho, int total) {
        pgBar->setRange(0, total);
        // Keeps the bar one step below its maximum: with a total of 200, step 150 shows 150 and
        // step 200 shows 199.
        pgBar->setValue(std::min(hecho, total - 1));
    });
    // A caller that gives its own path gets only the file. Otherwise the workbook is opened, and
    // the message with its location appears only if opening fails.
    if (ruta.isEmpty() && !common::AbreDocumento(ultimaPlanilla))
        platform::msgBox(QStringLiteral("La planilla quedó en ") + ultimaPlanilla, platform::Icon::Information,
                         windowTitle());
}

}  // namespace kalmeo::students
