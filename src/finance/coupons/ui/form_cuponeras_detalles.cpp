/*
 * Collects report filters from the user and runs a Crystal report with them. The constructor
 * builds the widgets and ends with carga(), which fills the lists; the slots then keep dependent
 * lists and panels in step with the choices. Several combos have a parallel list of codes or
 * dates, matched by position, so a combo and its list must change together. Ticking or unticking
 * the company box fixes unidad_ and the agreement code, and generaReporte() refuses to run without
 * that code. Seleccion() turns the state of the window into the value from which the report's
 * filters are made.
 */
#include "finance/coupons/ui/form_cuponeras_detalles.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/establecimientos.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

const char* const kTodosBancos = "TODOS";
const char* const kTodasEnvios = "TODAS";

// Dereferences the shared connection at the moment of the call. The constructor already queries
// through it, so ConexionBD must be set before this window is created.
platform::Connection& cnEnvios()
{
    return *common::ConexionBD;
}

// Tells the closing "TODAS" entry of the date and instalment lists from a real value by its text,
// ignoring case and outer blanks.
bool esTodasEnvios(const QComboBox* c)
{
    return c->currentText().trimmed().toUpper() == QLatin1String(kTodasEnvios);
}

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename T>
T* nombradoEnvios(T* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

}  // namespace

Form_Cuponeras_detalles::Form_Cuponeras_detalles(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Cuponeras_detalles"));
    setWindowTitle(QStringLiteral("Infomes de Cuponeras Detallados"));

    Frame_Establecimiento = nombradoEnvios(new QGroupBox(this), QStringLiteral("Frame_Establecimiento"));
    Cmb_Anho_Cup = nombradoEnvios(new QComboBox, QStringLiteral("Cmb_Anho_Cup"));
    Cmb_Colegio_Cup = nombradoEnvios(new QComboBox, QStringLiteral("Cmb_Colegio_Cup"));
    Cmb_Part_Cup = nombradoEnvios(new QComboBox, QStringLiteral("Cmb_Part_Cup"));
    Chk_Empresa[0] = nombradoEnvios(new QCheckBox(QStringLiteral("Empresa oficial")), QStringLiteral("Chk_Empresa_0"));
    Chk_Empresa[1] = nombradoEnvios(new QCheckBox(QStringLiteral("Empresa Alternativa")), QStringLiteral("Chk_Empresa_1"));
    Txt_CuentaCte = nombradoEnvios(new QLineEdit, QStringLiteral("Txt_CuentaCte"));
    Txt_CodConvBci = nombradoEnvios(new QLineEdit, QStringLiteral("Txt_CodConvBci"));
    Txt_CuentaCte->setReadOnly(true);
    Txt_CodConvBci->setReadOnly(true);
    auto* le = new QGridLayout(Frame_Establecimiento);
    le->addWidget(new QLabel(QStringLiteral("Año Escolar")), 0, 0);
    le->addWidget(Cmb_Anho_Cup, 0, 1);
    le->addWidget(Cmb_Colegio_Cup, 1, 0, 1, 2);
    le->addWidget(Chk_Empresa[0], 1, 2);
    le->addWidget(Cmb_Part_Cup, 2, 0, 1, 2);
    le->addWidget(Chk_Empresa[1], 2, 2);
    le->addWidget(new QLabel(QStringLiteral("Nº Cuenta Corriente")), 3, 0);
    le->addWidget(Txt_CuentaCte, 3, 1);
    le->addWidget(new QLabel(QStringLiteral("Código Convenio Bci")), 4, 0);
    le->addWidget(Txt_CodConvBci, 4, 1);

    auto* tipos = new QGroupBox(QStringLiteral("Busquedas x"), this);
    auto* lt = new QHBoxLayout(tipos);
    const char* const modos[] = {"Colegio", "Curso", "Personalizado"};
    for (int i = 0; i < 3; ++i) {
        Opt_Tipo_Bus[i] = nombradoEnvios(new QRadioButton(QString::fromLatin1(modos[i])), QStringLiteral("Opt_Tipo_Bus_%1").arg(i));
        lt->addWidget(Opt_Tipo_Bus[i]);
    }

    // Index 0 stays null because the "Colegio" mode has no panel of its own; code that shows or
    // hides panels must keep to 1 and 2.
    Frame_bus[1] = nombradoEnvios(new QGroupBox(this), QStringLiteral("Frame_bus_1"));
    cmb_modalidad = nombradoEnvios(new QComboBox, QStringLiteral("cmb_modalidad"));
    lst_cursosinf = nombradoEnvios(new QListWidget, QStringLiteral("lst_cursosinf"));
    lst_cursosinf->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cursos = nombradoEnvios(new QCheckBox(QStringLiteral("Todos los cursos")), QStringLiteral("chk_todos_cursos"));
    auto* lc = new QGridLayout(Frame_bus[1]);
    lc->addWidget(new QLabel(QStringLiteral("Tipo de enseñanza")), 0, 0);
    lc->addWidget(cmb_modalidad, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Cursos")), 1, 0);
    lc->addWidget(lst_cursosinf, 1, 1);
    lc->addWidget(chk_todos_cursos, 2, 1);

    Frame_bus[2] = nombradoEnvios(new QGroupBox(this), QStringLiteral("Frame_bus_2"));
    auto* lp = new QVBoxLayout(Frame_bus[2]);
    auto* porTipo = new QHBoxLayout;
    porTipo->addWidget(new QLabel(QStringLiteral("Buscar por")));
    const char* const clases[] = {"Apoderado", "Alumno"};
    for (int i = 0; i < 2; ++i) {
        Opt_busqueda_caj[i] = nombradoEnvios(new QRadioButton(QString::fromLatin1(clases[i])), QStringLiteral("Opt_busqueda_caj_%1").arg(i));
        // An auto-exclusive group cannot return to having no button checked, and eligeResultado()
        // clears both. Exclusion is therefore done by hand in the click handler.
        Opt_busqueda_caj[i]->setAutoExclusive(false);
        porTipo->addWidget(Opt_busqueda_caj[i]);
    }
    lp->addLayout(porTipo);
    Frame_datos_busqueda = nombradoEnvios(new QGroupBox, QStringLiteral("Frame_datos_busqueda"));
    auto* ld = new QGridLayout(Frame_datos_busqueda);
    // One index runs through the option, the text box, the result list and the search helper: 0 is
    // surnames, 1 is Rut. busca(), eligeCriterio() and eligeResultado() rely on it.
    const char* const criterios[] = {"Apellidos", "Rut"};
    for (int i = 0; i < 2; ++i) {
        opt_criterio[i] = nombradoEnvios(new QRadioButton(QString::fromLatin1(criterios[i])), QStringLiteral("opt_criterio_%1").arg(i));
        txt_crit_busqueda[i] = nombradoEnvios(new QLineEdit, QStringLiteral("txt_crit_busqueda_%1").arg(i));
        lst_busq_caja[i] = nombradoEnvios(new QListWidget, QStringLiteral("lst_busq_caja_%1").arg(i));
        ld->addWidget(opt_criterio[i], 0, i);
        ld->addWidget(txt_crit_busqueda[i], 1, i);
        ld->addWidget(lst_busq_caja[i], 2, i);
        cajas_[i] = new common::CajaBusqueda(txt_crit_busqueda[i], {.buscaVacio = true, .pausaMs = 0});
    }
    lp->addWidget(Frame_datos_busqueda);
    Frame_DatosApod = nombradoEnvios(new QGroupBox(QStringLiteral("Datos Apoderado")), QStringLiteral("Frame_DatosApod"));
    Txt_NomApo = nombradoEnvios(new QLineEdit, QStringLiteral("Txt_NomApo"));
    Txt_RutApo = nombradoEnvios(new QLineEdit, QStringLiteral("Txt_RutApo"));
    Txt_NomApo->setReadOnly(true);
    Txt_RutApo->setReadOnly(true);
    auto* la = new QGridLayout(Frame_DatosApod);
    la->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
    la->addWidget(Txt_NomApo, 0, 1);
    la->addWidget(new QLabel(QStringLiteral("Rut")), 1, 0);
    la->addWidget(Txt_RutApo, 1, 1);
    lp->addWidget(Frame_DatosApod);

    auto* bancos = new QGroupBox(QStringLiteral("Bancos"), this);
    cmb_banco = nombradoEnvios(new QComboBox, QStringLiteral("cmb_banco"));
    auto* lb = new QHBoxLayout(bancos);
    lb->addWidget(new QLabel(QStringLiteral("Banco")));
    lb->addWidget(cmb_banco);

    auto* fechas = new QGroupBox(QStringLiteral("Fechas de Generación"), this);
    cmb_fecha_des = nombradoEnvios(new QComboBox, QStringLiteral("cmb_fecha_des"));
    cmb_fecha_has = nombradoEnvios(new QComboBox, QStringLiteral("cmb_fecha_has"));
    lbl_fec_has = nombradoEnvios(new QLabel(QStringLiteral("Hasta")), QStringLiteral("lbl_fec_has"));
    auto* lf = new QHBoxLayout(fechas);
    lf->addWidget(new QLabel(QStringLiteral("De")));
    lf->addWidget(cmb_fecha_des);
    lf->addWidget(lbl_fec_has);
    lf->addWidget(cmb_fecha_has);

    Frame_cuotas = nombradoEnvios(new QGroupBox(QStringLiteral("Cuotas"), this), QStringLiteral("Frame_cuotas"));
    cmb_cuota_des = nombradoEnvios(new QComboBox, QStringLiteral("cmb_cuota_des"));
    cmb_cuota_has = nombradoEnvios(new QComboBox, QStringLiteral("cmb_cuota_has"));
    lbl_cuo_has = nombradoEnvios(new QLabel(QStringLiteral("Hasta")), QStringLiteral("lbl_cuo_has"));
    auto* lq = new QHBoxLayout(Frame_cuotas);
    lq->addWidget(new QLabel(QStringLiteral("De")));
    lq->addWidget(cmb_cuota_des);
    lq->addWidget(lbl_cuo_has);
    lq->addWidget(cmb_cuota_has);
    Chk_Detallado = nombradoEnvios(new QCheckBox(QStringLiteral("Incluir detalle de cupones")), QStringLiteral("Chk_Detallado"));
    Btn_Gen_Reporte = nombradoEnvios(new QPushButton(QStringLiteral("Generar Reporte")), QStringLiteral("Btn_Gen_Reporte"));
    Btn_Can_Cup = nombradoEnvios(new QPushButton(QStringLiteral("Cancelar")), QStringLiteral("Btn_Can_Cup"));

    auto* botones = new QHBoxLayout;
    botones->addWidget(Chk_Detallado);
    botones->addStretch();
    botones->addWidget(Btn_Gen_Reporte);
    botones->addWidget(Btn_Can_Cup);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame_Establecimiento);
    l->addWidget(tipos);
    l->addWidget(Frame_bus[1]);
    l->addWidget(Frame_bus[2]);
    l->addWidget(bancos);
    l->addWidget(fechas);
    l->addWidget(Frame_cuotas);
    l->addLayout(botones);

    // Instalments and dates are chosen from their lists only.
    for (QComboBox* c : {cmb_cuota_des, cmb_cuota_has, cmb_fecha_des, cmb_fecha_has})
        c->setEditable(false);

    // Wraps a slot body so that it runs through AtrapaEnVentana with this window. The action is
    // captured by copy because the returned lambda outlives this constructor.
    const auto atrapa = [this](auto accion) {
        return [this, accion] { common::AtrapaEnVentana(this, accion); };
    };
    connect(Cmb_Colegio_Cup, &QComboBox::activated, this, atrapa([this] { eligeColegio(); }));
    // Box 0 alone has a handler. Box 1 stays disabled and mirrors its opposite, as set in
    // eligeEmpresa().
    connect(Chk_Empresa[0], &QCheckBox::clicked, this, atrapa([this] { eligeEmpresa(); }));
    for (int i = 0; i < 3; ++i)
        connect(Opt_Tipo_Bus[i], &QRadioButton::clicked, this, atrapa([this] { eligeModo(); }));
    connect(cmb_modalidad, &QComboBox::activated, this, atrapa([this] { eligeModalidad(); }));
    connect(chk_todos_cursos, &QCheckBox::clicked, this, [this] { todosLosCursos(); });
    for (int i = 0; i < 2; ++i) {
        connect(cajas_[i], &common::CajaBusqueda::buscar, this,
                [this, i](const QString& texto) { common::AtrapaEnVentana(this, [&] { busca(i, texto); }); });
        connect(Opt_busqueda_caj[i], &QRadioButton::clicked, this, [this, i] {
            // Without auto-exclusion, clicking a checked button would uncheck it, so the clicked
            // one is set again after the other is cleared. A click on "Alumno" (i = 1) clears 0
            // and leaves 1 checked, even if it was checked before.
            Opt_busqueda_caj[1 - i]->setChecked(false);
            Opt_busqueda_caj[i]->setChecked(true);
            common::AtrapaEnVentana(this, [this] { eligeBusqueda(); });
        });
        connect(opt_criterio[i], &QRadioButton::clicked, this, [this, i] { eligeCriterio(i); });
        connect(lst_busq_caja[i], &QListWidget::itemDoubleClicked, this,
                [this, i] { common::AtrapaEnVentana(this, [this, i] { eligeResultado(i); }); });
    }
    connect(cmb_cuota_des, &QComboBox::activated, this, [this] { eligeCuotaDesde(); });
    connect(cmb_fecha_des, &QComboBox::activated, this, [this] { eligeFechaDesde(); });
    connect(Chk_Detallado, &QCheckBox::clicked, this, [this] { Frame_cuotas->setEnabled(true); });
    connect(Btn_Gen_Reporte, &QPushButton::clicked, this, atrapa([this] { generaReporte(); }));
    connect(Btn_Can_Cup, &QPushButton::clicked, this, &QWidget::close);

    // Comes last because carga() uses the widgets and search helpers created above.
    common::AtrapaEnVentana(this, [this] { carga(); });
}

// Sets the starting state. The activated and clicked signals do not fire on changes made by code,
// so after setting a combo or option this method calls the matching slot itself.
void Form_Cuponeras_detalles::carga()
{
    for (auto* caja : cajas_)
        caja->setSilencio(true);
    platform::Connection& cn = cnEnvios();
    common::LlenaCombo(*cmb_banco, BancosEnvios(cn));
    // Placed last and selected, so by default no bank is passed on: Seleccion() leaves the bank
    // unset for this text.
    cmb_banco->addItem(QString::fromLatin1(kTodosBancos));
    cmb_banco->setCurrentIndex(cmb_banco->count() - 1);

    fechas_ = FechasGeneracionEnvios(cn);
    for (const QDate& f : fechas_)
        cmb_fecha_des->addItem(f.toString(QStringLiteral("dd/MM/yyyy")));
    // Sits one place past the last date. With three dates its index is 3, equal to fechas_.size(),
    // which the bounds checks elsewhere reject as a date.
    cmb_fecha_des->addItem(QString::fromLatin1(kTodasEnvios));
    cmb_fecha_des->setCurrentIndex(cmb_fecha_des->count() - 1);
    eligeFechaDesde();

    common::LlenaComboCodigos(*cmb_cuota_des, CuotasEnvios(cn), cuotas_);
    cmb_cuota_des->addItem(QString::fromLatin1(kTodasEnvios));
    cmb_cuota_des->setCurrentIndex(cmb_cuota_des->count() - 1);
    eligeCuotaDesde();
    Frame_cuotas->setEnabled(false);

    alternativa_ = false;
    common::LlenaComboCodigos(*Cmb_Colegio_Cup, ColegiosEnvios(cn), colegios_);
    // No school is proposed: choosing one is what enables the company box in eligeColegio().
    Cmb_Colegio_Cup->setCurrentIndex(-1);
    bool ok = false;
    // Offers the session's year and the next: 2024 gives 2024 and 2025. A value that is not a
    // number leaves the list empty. The year chosen here is used to find a pupil's guardian.
    const int anno = common::loginState().AnnoActual.toInt(&ok);
    if (ok) {
        Cmb_Anho_Cup->addItem(QString::number(anno));
        Cmb_Anho_Cup->addItem(QString::number(anno + 1));
    }
    Cmb_Anho_Cup->setCurrentIndex(-1);
    Chk_Empresa[0]->setEnabled(false);
    Chk_Empresa[1]->setEnabled(false);
    Opt_Tipo_Bus[0]->setChecked(true);
    eligeModo();
    lst_busq_caja[0]->hide();
    lst_busq_caja[1]->hide();
    opt_criterio[0]->setChecked(true);
    eligeCriterio(0);
    for (auto* caja : cajas_)
        caja->setSilencio(false);
    // Until this is set busca() returns at once, so the search requested through eligeCriterio(0)
    // above cannot query. It stays false if a query above throws.
    cargado_ = true;
}

// Refills the annexes for the chosen school. The combo and anexos_ are emptied before the bounds
// check, so with no valid school neither keeps entries of the previous one.
void Form_Cuponeras_detalles::eligeColegio()
{
    const int pos = Cmb_Colegio_Cup->currentIndex();
    Chk_Empresa[0]->setEnabled(pos >= 0);
    Cmb_Part_Cup->clear();
    anexos_.clear();
    if (pos < 0 || pos >= colegios_.size())
        return;
    common::LlenaComboCodigos(*Cmb_Part_Cup, AnexosEnvios(cnEnvios(), colegios_[pos]), anexos_);
    Cmb_Part_Cup->setCurrentIndex(anexos_.isEmpty() ? -1 : 0);
}

// Decides whether the school or its annex is the company, and is the one place that sets unidad_.
// Box 0 ticked takes the school's code; unticked it takes the code of the annex selected at that
// moment. An index outside its list gives an empty code. The account and agreement shown are then
// read for that unit.
void Form_Cuponeras_detalles::eligeEmpresa()
{
    alternativa_ = !Chk_Empresa[0]->isChecked();
    Chk_Empresa[1]->setChecked(alternativa_);
    const int pos = Cmb_Colegio_Cup->currentIndex();
    const QString colegio = pos >= 0 && pos < colegios_.size() ? colegios_[pos] : QString();
    // The annex the list shows is the company, not merely the first one.
    const int anexo = Cmb_Part_Cup->currentIndex();
    const QString codigoAnexo = anexo >= 0 && anexo < anexos_.size() ? anexos_[anexo] : QString();
    unidad_ = alternativa_ ? codigoAnexo : colegio;
    const EmpresaEnvios e = DatosEmpresaEnvios(cnEnvios(), unidad_);
    Txt_CodConvBci->setText(e.convenio);
    Txt_CuentaCte->setText(e.cuenta);
    // The light yellow background marks the combo whose entry is the company in force; the other
    // one returns to its default style.
    const QString vigente = QStringLiteral("QComboBox { background-color: rgb(255, 255, 192); }");
    Cmb_Colegio_Cup->setStyleSheet(alternativa_ ? QString() : vigente);
    Cmb_Part_Cup->setStyleSheet(alternativa_ ? vigente : QString());
}

// Hides both panels first, so at most one is visible whichever mode was active before.
void Form_Cuponeras_detalles::eligeModo()
{
    Frame_bus[1]->hide();
    Frame_bus[2]->hide();
    if (Opt_Tipo_Bus[1]->isChecked()) {
        Frame_bus[1]->show();
        // Teaching types are read again each time the course mode is entered, and none is
        // preselected. Courses already listed stay visible, but Seleccion() ignores them until a
        // type is chosen.
        cmb_modalidad->clear();
        common::LlenaCombo(*cmb_modalidad, TiposEnsenanzaEnvios(cnEnvios()));
        cmb_modalidad->setCurrentIndex(-1);
    } else if (Opt_Tipo_Bus[2]->isChecked()) {
        Frame_bus[2]->show();
    }
}

// Translates the chosen type's text to its code and lists its courses.
void Form_Cuponeras_detalles::eligeModalidad()
{
    const QString codEns = CodigoEnsenanzaEnvios(cnEnvios(), cmb_modalidad->currentText());
    const QList<CursoEnvio> cursos = CursosEnvios(cnEnvios(), codEns);
    // A type without courses leaves the list as it was.
    if (cursos.isEmpty())
        return;
    // The rows and cursos_ are replaced together because Seleccion() finds a course by its row
    // number. The "all" box is unticked since the new rows start unselected.
    lst_cursosinf->clear();
    chk_todos_cursos->setChecked(false);
    cursos_ = cursos;
    for (const CursoEnvio& c : cursos_)
        lst_cursosinf->addItem(QString::number(c.grado) + QLatin1Char(' ') + c.letra);
}

// Applies the box to the whole list. Selecting or deselecting a row by hand afterwards does not
// change the box.
void Form_Cuponeras_detalles::todosLosCursos()
{
    if (chk_todos_cursos->isChecked()) {
        lst_cursosinf->selectAll();
    } else {
        // NoUpdate moves the current row to the first one without selecting it; a plain
        // setCurrentRow could select it again and undo the clearing.
        lst_cursosinf->clearSelection();
        if (lst_cursosinf->count() > 0)
            lst_cursosinf->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

// Searches guardians or pupils by surnames or Rut and shows the matches under the box used.
// Guardians are searched unless "Alumno" is checked, so with neither option checked the search
// still has a target. Empty text makes no query: it clears the earlier results and hides the list.
void Form_Cuponeras_detalles::busca(int criterio, const QString& texto)
{
    if (!cargado_)
        return;
    QListWidget* lista = lst_busq_caja[criterio];
    lista->clear();
    // Both lists share this one result set, so the visible list must be the one filled last.
    // eligeCriterio() ensures it by hiding the other.
    resultados_.clear();
    if (!texto.isEmpty()) {
        const bool alumno = Opt_busqueda_caj[1]->isChecked();
        const bool rut = criterio == 1;
        // Two yes/no choices pick one of four searches: "Alumno" with criterion 1 gives AlumnoRut,
        // while "Apoderado" with criterion 0 gives ApoderadoApellidos.
        const BusquedaEnvios b = alumno ? (rut ? BusquedaEnvios::AlumnoRut : BusquedaEnvios::AlumnoApellidos)
                                        : (rut ? BusquedaEnvios::ApoderadoRut : BusquedaEnvios::ApoderadoApellidos);
        resultados_ = BuscaPersonasEnvios(cnEnvios(), b, texto);
    }
    if (resultados_.empty()) {
        lista->hide();
        return;
    }
    // Columns 0 to 2 are the name and the two surnames, column 3 the Rut. A row of Ana, Soto,
    // Rojas and a Rut reads "Soto Rojas Ana" in the surname list and just the Rut in the other.
    // Rows keep the order of resultados_, which eligeResultado() indexes by row.
    for (const QStringList& r : resultados_)
        lista->addItem(criterio == 1 ? r.value(3) : r.value(1) + QLatin1Char(' ') + r.value(2) + QLatin1Char(' ') + r.value(0));
    lista->show();
}

// Brings the search fields back after eligeResultado() has hidden them, with the criterion last
// chosen. Clicking "Apoderado" or "Alumno" is thus the way to start a new search.
void Form_Cuponeras_detalles::eligeBusqueda()
{
    Frame_DatosApod->hide();
    Frame_DatosApod->setEnabled(false);
    Frame_datos_busqueda->show();
    eligeCriterio(opt_criterio[1]->isChecked() ? 1 : 0);
}

// Shows the text box of one criterion and hides the other's; 1 - criterio turns 0 into 1 and 1
// into 0.
void Form_Cuponeras_detalles::eligeCriterio(int criterio)
{
    const int otro = 1 - criterio;
    txt_crit_busqueda[otro]->hide();
    lst_busq_caja[otro]->hide();
    txt_crit_busqueda[criterio]->show();
    txt_crit_busqueda[criterio]->clear();
    // Asked for right after clearing the text, so that results of an earlier search do not linger.
    // The list is hidden afterwards, whatever that search did with it.
    cajas_[criterio]->buscaAhora();
    lst_busq_caja[criterio]->hide();
}

// Takes the double-clicked person and fills in the guardian. A guardian comes straight from the
// result row; for a pupil the guardian is looked up by the selected year and the pupil's Rut. The
// search fields give way to the guardian's data.
void Form_Cuponeras_detalles::eligeResultado(int criterio)
{
    // The row indexes resultados_, so a missing current row (-1) or one beyond the results is
    // ignored.
    const int fila = lst_busq_caja[criterio]->currentRow();
    if (fila < 0 || fila >= static_cast<int>(resultados_.size()))
        return;
    const QStringList r = resultados_[static_cast<size_t>(fila)];
    // Must be read before both options are unchecked below; afterwards a pupil would be taken for
    // a guardian.
    const bool alumno = Opt_busqueda_caj[1]->isChecked();
    Frame_DatosApod->show();
    lst_busq_caja[criterio]->hide();
    Frame_datos_busqueda->hide();
    Opt_busqueda_caj[0]->setChecked(false);
    Opt_busqueda_caj[1]->setChecked(false);
    if (!alumno) {
        Txt_NomApo->setText(r.value(0) + QLatin1Char(' ') + r.value(1) + QLatin1Char(' ') + r.value(2));
        Txt_RutApo->setText(r.value(3));
        return;
    }
    const ApoderadoEnvios a = ApoderadoDeAlumnoEnvios(cnEnvios(), Cmb_Anho_Cup->currentText(), r.value(3));
    if (a.estado == ApoderadoEnvios::Estado::SinFicha) {
        platform::msgBox(QStringLiteral("Alumno sin apoderado, complete la ficha"));
    } else if (a.estado == ApoderadoEnvios::Estado::Encontrado) {
        Txt_NomApo->setText(a.nombre);
        Txt_RutApo->setText(a.rut);
    }
}

// Rebuilds the "Hasta" list so that it starts at the chosen "De" entry and no range can run
// backwards in list order. With "TODAS" the upper end has no meaning, so it is emptied and hidden.
void Form_Cuponeras_detalles::eligeCuotaDesde()
{
    cmb_cuota_has->clear();
    cuotasHasta_.clear();
    const bool todas = esTodasEnvios(cmb_cuota_des);
    cmb_cuota_has->setVisible(!todas);
    lbl_cuo_has->setVisible(!todas);
    if (todas)
        return;
    // With entries 1 to 5 and "3" chosen, the index is 2 and the loop adds 3, 4 and 5, proposing
    // 3. The bound is cuotas_.size(), which keeps "TODAS" out. cuotasHasta_ receives the codes in
    // step, since its positions differ from those of cuotas_.
    for (int i = cmb_cuota_des->currentIndex(); i >= 0 && i < cuotas_.size(); ++i) {
        cmb_cuota_has->addItem(cmb_cuota_des->itemText(i));
        cuotasHasta_ << cuotas_[i];
    }
    cmb_cuota_has->setCurrentIndex(0);
}

// Does for dates what eligeCuotaDesde() does for instalments, but each entry carries its QDate as
// item data, so no second list is needed.
void Form_Cuponeras_detalles::eligeFechaDesde()
{
    cmb_fecha_has->clear();
    const bool todas = esTodasEnvios(cmb_fecha_des);
    cmb_fecha_has->setVisible(!todas);
    lbl_fec_has->setVisible(!todas);
    if (todas)
        return;
    for (int i = cmb_fecha_des->currentIndex(); i >= 0 && i < fechas_.size(); ++i)
        cmb_fecha_has->addItem(cmb_fecha_des->itemText(i), fechas_[i]);
    cmb_fecha_has->setCurrentIndex(0);
}

// Reads the window without changing it. Bank, dates and instalments are assigned when a definite
// choice exists; otherwise the field keeps its default.
SeleccionEnvios Form_Cuponeras_detalles::Seleccion() const
{
    SeleccionEnvios s;
    s.modo = Opt_Tipo_Bus[1]->isChecked()   ? SeleccionEnvios::Modo::Curso
             : Opt_Tipo_Bus[2]->isChecked() ? SeleccionEnvios::Modo::Personalizado
                                            : SeleccionEnvios::Modo::Colegio;
    // Courses count in course mode with a type chosen. The code is looked up again from the
    // combo's text, and selected rows are matched to cursos_ by position.
    if (s.modo == SeleccionEnvios::Modo::Curso && cmb_modalidad->currentIndex() >= 0) {
        s.codEns = CodigoEnsenanzaEnvios(cnEnvios(), cmb_modalidad->currentText());
        for (int i = 0; i < lst_cursosinf->count() && i < cursos_.size(); ++i)
            if (lst_cursosinf->item(i)->isSelected())
                s.cursos << cursos_[i];
    }
    s.rutApo = Txt_RutApo->text();
    if (cmb_banco->currentText() != QLatin1String(kTodosBancos))
        s.banco = cmb_banco->currentText();
    // The lower date comes from fechas_ by position and the upper one from the item data that
    // eligeFechaDesde() stored. Both must exist, or no date range is set.
    const int fd = cmb_fecha_des->currentIndex();
    if (!esTodasEnvios(cmb_fecha_des) && fd >= 0 && fd < fechas_.size() && cmb_fecha_has->currentIndex() >= 0)
        s.fechas = std::pair{fechas_[fd], cmb_fecha_has->currentData().toDate()};
    s.detallado = Chk_Detallado->isChecked();
    // Each end has its own list. With cuotas_ 1, 2, 3, 4 and "De" at index 1, cuotasHasta_ holds
    // 2, 3, 4; "Hasta" at index 2 then gives the pair 2 and 4.
    const int cd = cmb_cuota_des->currentIndex();
    const int ch = cmb_cuota_has->currentIndex();
    if (!esTodasEnvios(cmb_cuota_des) && cd >= 0 && cd < cuotas_.size() && ch >= 0 && ch < cuotasHasta_.size())
        s.cupones = std::pair{cuotas_[cd], cuotasHasta_[ch]};
    // Holds the annex's code instead when the alternative company is in force.
    s.colegio = unidad_;
    return s;
}

// Runs the report for the current choices. The agreement code is filled by eligeEmpresa(), so an
// empty one means that no company was settled or that the unit has none, and nothing is run.
void Form_Cuponeras_detalles::generaReporte()
{
    if (Txt_CodConvBci->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan opciones por completar"));
        return;
    }
    const SeleccionEnvios s = Seleccion();
    // The detail choice decides both the template file and the window title.
    const InformeEnvios informe = InformeDeEnvios(s.detallado);
    const common::DatosEstablecimiento e = common::LeePrimerEstablecimiento(cnEnvios());
    auto& cr = common::CrystalReport();
    // Created before the first property is set, so it covers the whole setup, including an exit by
    // exception.
    const common::LimpiaAlTerminar limpia(cr, 30);
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + QString::fromLatin1(informe.plantilla) +
                         QStringLiteral(".rpt"));
    cr.setWindowTitle(QString::fromUtf8(informe.titulo));
    cr.setFormula(0, QStringLiteral("nombrecolegio = '") + e.nombre + QLatin1Char('\''));
    cr.setFormula(1, QStringLiteral("direccioncolegio = '") + e.direccion + QLatin1Char('\''));
    cr.setFormula(3, QStringLiteral("hora = '") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                         QLatin1Char('\''));
    // Emptied before the filters are added, so that a formula left by an earlier report does not
    // narrow this one.
    cr.setSelectionFormula(QString());
    for (const platform::report::SelectionFilter& f : CondicionesEnvios(s))
        cr.addSelectionFilter(f);
    cr.setWindowState(2);
    // Shown on screen, whatever destination the control held from its last use.
    cr.setDestination(0);
    // Starts the report with the properties as they stand, so every setting has to come before it.
    cr.setAction(1);
}

}  // namespace kalmeo::finance
