/*
 * Two windows share one year check: the first turns a year into declaration lines and writes them
 * to a text file, the second finds one student by name or RUN and prints a certificate. In the
 * second, typed text fills a list of matches, and a double click there fills both boxes and locks
 * them until another student is asked for. Printing goes through ImprimeCertificadoDj first, and
 * the report control is touched only when that returns no warning.
 */
#include "students/enrolment/ui/form_declaracion_jurada.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/declaracion_jurada.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// A typed year: four digits, or nothing.
std::optional<int> annoTecleado(const QComboBox& combo)
{
    // Static, so the pattern is compiled once and reused by later calls. " 2024 " passes after
    // trimming; "24" and "2024a" give nullopt.
    static const QRegularExpression cuatro(QStringLiteral("^[0-9]{4}$"));
    const QString t = combo.currentText().trimmed();
    if (!cuatro.match(t).hasMatch())
        return std::nullopt;
    // Four digits always fit an int, so this conversion cannot fail.
    return t.toInt();
}

// Shared by both windows when annoTecleado finds no year; the focus lands on the combo so that the
// user can correct it at once.
void avisaAnnoDj(QComboBox* combo)
{
    platform::msgBox(QStringLiteral("Debe indicar un año de cuatro dígitos."), platform::Icon::Information,
                     QStringLiteral("Datos Faltantes"));
    combo->setFocus();
}

}  // namespace

Frm_declaracion_jurada::Frm_declaracion_jurada(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm_declaracion_jurada"));
    setWindowTitle(QStringLiteral("Declaración jurada"));
    cmb_agno = crea<QComboBox>(this, "cmb_agno");
    cmb_agno->setEditable(true);
    cmd_generar = crea<QPushButton>(this, "cmd_generar", QStringLiteral("Generar"));
    const int actual = common::loginState().AnnoActual.toInt();
    // With 2024 as the login year the list is 2023, 2024, 2025, and index 1 below picks 2024. The
    // combo is editable, so other years can be typed.
    for (int a = actual - 1; a <= actual + 1; ++a)
        cmb_agno->addItem(QString::number(a));
    cmb_agno->setCurrentIndex(1);
    auto* f = new QFormLayout(this);
    f->addRow(QStringLiteral("Año"), cmb_agno);
    f->addRow(cmd_generar);
    connect(cmd_generar, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Generar_Click(); }); });
    resize(360, 140);
}

void Frm_declaracion_jurada::Generar_Click()
{
    const std::optional<int> anno = annoTecleado(*cmb_agno);
    if (!anno) {
        avisaAnnoDj(cmb_agno);
        return;
    }
    platform::Connection& cn = common::mainConnection();
    const std::vector<LineaDeclaracion> lineas = GeneraDeclaracion(*anno, cn);
    const QString nombre = NombreDeclaracion(NombreEstablecimientoDj(cn), QDateTime::currentDateTime());
    // Assigned only once the file has been written: if a step above throws, ultimoArchivo keeps
    // the path of the previous run and the success message is not reached.
    ultimoArchivo = EscribeDeclaracion(lineas, common::CarpetaDocumentos(), nombre).texto;
    platform::msgBox(QStringLiteral("El archivo fue generado exitosamente"), platform::Icon::Information);
}

Form_dj::Form_dj(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_dj"));
    setWindowTitle(QStringLiteral("Observación declaración jurada"));
    auto* datos = new QGroupBox(QStringLiteral("Datos del Alumno"), this);
    cb_agno = crea<QComboBox>(datos, "cb_agno");
    cb_agno->setEditable(true);
    txt_NombreCompleto = crea<QLineEdit>(datos, "txt_NombreCompleto");
    txt_RutBusqueda = crea<QLineEdit>(datos, "txt_RutBusqueda");
    lst_Alumnos = crea<QListWidget>(datos, "lst_Alumnos");
    lst_Rut = crea<QListWidget>(datos, "lst_Rut");
    cmd_otro = crea<QPushButton>(this, "cmd_otro", QStringLiteral("Otro Alumno"));
    cmd_imprimir = crea<QPushButton>(this, "cmd_imprimir", QStringLiteral("Imprimir"));
    auto* f = new QFormLayout(datos);
    f->addRow(QStringLiteral("Agno"), cb_agno);
    f->addRow(QStringLiteral("Nombre"), txt_NombreCompleto);
    f->addRow(QString(), lst_Alumnos);
    f->addRow(QStringLiteral("R.u.t."), txt_RutBusqueda);
    f->addRow(QString(), lst_Rut);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_otro);
    botones->addWidget(cmd_imprimir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(datos);
    v->addLayout(botones);
    // Both lists start hidden; buscaNombres and buscaRuns show them only when there are matches.
    lst_Alumnos->hide();
    lst_Rut->hide();

    platform::Connection& cn = common::mainConnection();
    // The typed length is capped at the width of the fnza_dj column that the box corresponds to,
    // here nombre and below run_alu.
    common::LimitaCaja(txt_NombreCompleto, static_cast<int>(
        common::AnchoColumna(QStringLiteral("fnza_dj"), QStringLiteral("nombre"), cn).caracteres));
    common::LimitaCaja(txt_RutBusqueda, static_cast<int>(
        common::AnchoColumna(QStringLiteral("fnza_dj"), QStringLiteral("run_alu"), cn).caracteres));
    const int actual = common::loginState().AnnoActual.toInt();
    for (int a = PrimerAnnoDj(cn); a <= actual; ++a)
        cb_agno->addItem(QString::number(a));
    // The proposed year is the one before the login year, 2023 for 2024. As the combo is editable,
    // the text is set even if that year is not in the list.
    cb_agno->setCurrentText(QString::number(actual - 1));

    // The source is a function, so the report connection is not opened here but asked for when the
    // control calls it.
    cr_dj.setConnectionSource([] { return common::conexionInformes(); });
    busquedaNombre_ = new common::CajaBusqueda(txt_NombreCompleto, {.mayusculas = true});
    busquedaRut_ = new common::CajaBusqueda(txt_RutBusqueda);
    // The inner lambda copies the text, so it does not depend on the signal's argument.
    connect(busquedaNombre_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { Atrapa(this, [this, t] { buscaNombres(t); }); });
    connect(busquedaRut_, &common::CajaBusqueda::buscar, this,
            [this](const QString& t) { Atrapa(this, [this, t] { buscaRuns(t); }); });
    connect(lst_Alumnos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { Atrapa(this, [this, i] { lst_Alumnos_DblClick(i); }); });
    connect(lst_Rut, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { Atrapa(this, [this, i] { lst_Rut_DblClick(i); }); });
    // Runs without Atrapa, unlike its neighbours: it only resets boxes and lists and makes no
    // database call.
    connect(cmd_otro, &QPushButton::clicked, this, [this] { OtroAlumno_Click(); });
    connect(cmd_imprimir, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Imprimir_Click(); }); });
    resize(560, 420);
}

// Year for the searches, without the four-digit check: text that is not a number gives 0.
// Imprimir_Click uses annoTecleado instead, because a certificate needs a full year.
int Form_dj::anno() const
{
    return cb_agno->currentText().trimmed().toInt();
}

void Form_dj::buscaNombres(const QString& texto)
{
    if (texto.isEmpty())
        return;
    // addItems appends, so the names of the previous search must go first.
    lst_Alumnos->clear();
    const QStringList v = BuscaNombresDj(texto, anno(), common::mainConnection());
    lst_Alumnos->addItems(v);
    lst_Alumnos->setVisible(!v.isEmpty());
}

void Form_dj::buscaRuns(const QString& texto)
{
    if (texto.isEmpty())
        return;
    // Both lists are hidden before the query, so if it throws no earlier matches remain on screen.
    lst_Alumnos->hide();
    lst_Rut->hide();
    lst_Rut->clear();
    const QStringList v = BuscaRunsDj(texto, anno(), common::mainConnection());
    lst_Rut->addItems(v);
    lst_Rut->setVisible(!v.isEmpty());
}

// Locks the boxes only when both hold text, so a student with just a name or just a RUN can still
// be edited. The lists are hidden in either case.
void Form_dj::bloqueaSiElegido()
{
    if (!txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
    }
    lst_Alumnos->hide();
    lst_Rut->hide();
}

void Form_dj::lst_Alumnos_DblClick(QListWidgetItem* item)
{
    const QString run = RunDeNombreDj(item->text(), anno(), common::mainConnection());
    // With no RUN for the name, neither box is changed; name and RUN are written together or not
    // at all.
    if (!run.isEmpty()) {
        busquedaNombre_->escribeSinBuscar(item->text());
        busquedaRut_->escribeSinBuscar(run);
    }
    lst_Rut->clear();
    bloqueaSiElegido();
}

void Form_dj::lst_Rut_DblClick(QListWidgetItem* item)
{
    const QString run = item->text();
    // Written before the name is looked up, so the RUN stays in its box even when NombreDeRunDj
    // returns nothing.
    busquedaRut_->escribeSinBuscar(run);
    const QString nombre = NombreDeRunDj(run, anno(), common::mainConnection());
    if (!nombre.isEmpty())
        busquedaNombre_->escribeSinBuscar(nombre);
    // Deletes the clicked item too, which is why its text was copied at the top; item must not be
    // used from here on.
    lst_Rut->clear();
    bloqueaSiElegido();
}

// Undoes bloqueaSiElegido and empties both boxes, but keeps the chosen year for the next student.
void Form_dj::OtroAlumno_Click()
{
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    busquedaNombre_->escribeSinBuscar(QString());
    busquedaRut_->escribeSinBuscar(QString());
    lst_Alumnos->hide();
    lst_Rut->hide();
}

void Form_dj::Imprimir_Click()
{
    const std::optional<int> a = annoTecleado(*cb_agno);
    if (!a) {
        avisaAnnoDj(cb_agno);
        return;
    }
    const CertificadoImpreso c =
        ImprimeCertificadoDj(txt_RutBusqueda->text(), txt_NombreCompleto->text(), *a, common::mainConnection());
    // A warning means there is no certificate to show: its text goes to the user and the report
    // control stays untouched.
    if (c.aviso) {
        platform::msgBox(*c.aviso, platform::Icon::Information);
        return;
    }
    // The certificate is stored: its number is printed now, after the commit.
    common::LimpiaFormulas(cr_dj, 30);
    cr_dj.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\Rpt\\sii.rpt"));
    cr_dj.setWindowTitle(windowTitle());
    // Entry i goes to formula slot i, so the order of c.formulas matters. The control lives as
    // long as the window, hence the clearing before each new certificate.
    for (int i = 0; i < c.formulas.size(); ++i)
        cr_dj.setFormula(i, c.formulas[i]);
    cr_dj.setDestination(platform::report::ReportControl::ToWindow);
    // Must stay last: the file, title, formulas and destination have to be in place when the
    // action starts.
    cr_dj.setAction(1);
}

}  // namespace kalmeo::students
