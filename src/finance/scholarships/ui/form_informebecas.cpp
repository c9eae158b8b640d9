/*
 * Builds the window for the reserved list of scholarship holders and turns its choices into a
 * report run. Choosing a teaching type queries the courses of the selected year and fills both the
 * visible list and cursos_, which must stay in step by position because Seleccion maps selected
 * rows back to courses through it. The report button hands that selection to GeneraReporteBecas,
 * shows the messages it returns and, if a report came back, passes it to lanza. That method loads
 * the shared CrystalReport object and starts it on screen or printer.
 */
#include "finance/scholarships/ui/form_informebecas.h"

#include "common/base_temporal.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/centrado.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "finance/scholarships/lista_fichas.h"
#include "finance/shared/ui/atrapa.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::finance {

using grillas::nombrado;

// Widgets, layouts and connections are made for any modo, so the public pointers are set even when
// the early return leaves the combos empty.
Form_InformeBecas::Form_InformeBecas(const QString& modo, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_InformeBecas"));
    // Closing destroys the window, so a pointer kept by a caller does not outlive the close.
    setAttribute(Qt::WA_DeleteOnClose);

    Frame_cursos_becados = nombrado(new QGroupBox(QStringLiteral("Listado Reservado de Alumnos Becados"), this),
                                           QStringLiteral("Frame_cursos_becados"));
    Cmb_anho_Becados = nombrado(new QComboBox, QStringLiteral("Cmb_anho_Becados"));
    cmb_modalidad_becados = nombrado(new QComboBox, QStringLiteral("cmb_modalidad_becados"));
    lst_cursos_becados = nombrado(new QListWidget, QStringLiteral("lst_cursos_becados"));
    // Each click toggles one course and leaves the others as they are, with no modifier key
    // needed.
    lst_cursos_becados->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cursos_becados = nombrado(new QCheckBox(QStringLiteral("Todos los cursos")),
                                               QStringLiteral("chk_todos_cursos_becados"));

    auto* tipos = new QGroupBox(QStringLiteral("Tipo de Listado"));
    Option_vulnerable = nombrado(new QRadioButton(QStringLiteral("Vulnerables")), QStringLiteral("Option_vulnerable"));
    Option_todas = nombrado(new QRadioButton(QStringLiteral("Todas")), QStringLiteral("Option_todas"));
    Option_Libre = nombrado(new QRadioButton(QStringLiteral("Libre Disponibilidad")), QStringLiteral("Option_Libre"));
    Option_Economica = nombrado(new QRadioButton(QStringLiteral("Socio-Economica")), QStringLiteral("Option_Economica"));
    // Radio buttons exclude each other per parent, so the separate group boxes let one list type
    // and one destination be checked together.
    Option_Economica->setChecked(true);
    auto* lt = new QGridLayout(tipos);
    lt->addWidget(Option_vulnerable, 0, 0);
    lt->addWidget(Option_todas, 0, 1);
    lt->addWidget(Option_Libre, 1, 0);
    lt->addWidget(Option_Economica, 1, 1);

    auto* destino = new QGroupBox;
    auto* ld = new QHBoxLayout(destino);
    const char* const destinos[] = {"Pantalla", "Impresora"};
    for (int i = 0; i < 2; ++i) {
        // Position carries meaning: 0 is the screen and 1 the printer, and the later tests look at
        // element 1.
        opt_destino_cartola[i] = nombrado(new QRadioButton(QString::fromLatin1(destinos[i])),
                                                 QStringLiteral("opt_destino_cartola_%1").arg(i));
        ld->addWidget(opt_destino_cartola[i]);
    }
    btn_rep_cursos = nombrado(new QPushButton(QStringLiteral("Generar Reporte")), QStringLiteral("btn_rep_cursos"));
    btn_can_cursos = nombrado(new QPushButton(QStringLiteral("Cancelar")), QStringLiteral("btn_can_cursos"));

    auto* lf = new QGridLayout(Frame_cursos_becados);
    lf->addWidget(new QLabel(QStringLiteral("Año")), 0, 0);
    lf->addWidget(Cmb_anho_Becados, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 1, 0);
    lf->addWidget(cmb_modalidad_becados, 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Cursos")), 2, 0);
    lf->addWidget(lst_cursos_becados, 2, 1);
    lf->addWidget(chk_todos_cursos_becados, 3, 1);
    lf->addWidget(tipos, 4, 0, 1, 2);
    lf->addWidget(destino, 5, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btn_rep_cursos);
    botones->addWidget(btn_can_cursos);
    lf->addLayout(botones, 6, 0, 1, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame_cursos_becados);

    // The activated signal comes only from a user's choice, so filling the combo or setting its
    // index in code runs no course query.
    connect(cmb_modalidad_becados, &QComboBox::activated, this,
            [this] { atrapaEnVentana(this, [this] { cmb_modalidad_becados_Click(); }); });
    connect(chk_todos_cursos_becados, &QCheckBox::clicked, this, [this] { chk_todos_cursos_becados_Click(); });
    connect(btn_rep_cursos, &QPushButton::clicked, this, [this] { atrapaEnVentana(this, [this] { btn_rep_cursos_Click(); }); });
    connect(btn_can_cursos, &QPushButton::clicked, this, &QWidget::close);

    if (modo != QLatin1String("becados"))
        return;
    setWindowTitle(QStringLiteral("Listado Reservado de Alumnos Becados"));
    HideFrameBecados();
    Frame_cursos_becados->show();
    atrapaEnVentana(this, [this] {
        common::LlenaCombo(*cmb_modalidad_becados, TiposEnsenanzaBecados(common::mainConnection()));
        // Starts with no type chosen; until one is, Seleccion passes a null string as the type.
        cmb_modalidad_becados->setCurrentIndex(-1);
    });
    // Up to next year, whose holders the assignments for it already give; this year chosen.
    const int actual = QDate::currentDate().year();
    // With a current year of 2024 the entries run from 2005 to 2025, and 2024 is found at index
    // 19.
    for (int a = 2005; a <= actual + 1; ++a)
        Cmb_anho_Becados->addItem(QString::number(a));
    Cmb_anho_Becados->setCurrentIndex(Cmb_anho_Becados->findText(QString::number(actual)));
    opt_destino_cartola[0]->setChecked(true);
    // At the size its contents ask for: the old size, in our fonts, squeezed the listing's options to
    // nothing and the course list to a row and a half.
    common::centraAlAbrir(this);
}

void Form_InformeBecas::HideFrameBecados()
{
    Frame_cursos_becados->hide();
}

void Form_InformeBecas::cmb_modalidad_becados_Click()
{
    const QString codEns = CodigoEnsenanzaFichas(cmb_modalidad_becados->currentText(), common::mainConnection());
    const QList<CursoBecado> cursos = CursosBecados(codEns, Cmb_anho_Becados->currentText().toInt(), common::mainConnection());
    // A type without courses in the year leaves the list as it was.
    if (cursos.isEmpty())
        return;
    // List and cursos_ are replaced together, and only after the empty check, so a query without
    // results disturbs neither.
    lst_cursos_becados->clear();
    cursos_ = cursos;
    // Grade 3 with letter B shows as "3 B".
    for (const CursoBecado& c : cursos_)
        lst_cursos_becados->addItem(QString::number(c.grado) + QLatin1Char(' ') + c.letra);
    // The new rows start unselected, so the box must not stay ticked. Setting it in code emits no
    // clicked signal, so its handler does not run.
    chk_todos_cursos_becados->setChecked(false);
}

void Form_InformeBecas::chk_todos_cursos_becados_Click()
{
    if (chk_todos_cursos_becados->isChecked()) {
        lst_cursos_becados->selectAll();
    } else {
        lst_cursos_becados->clearSelection();
        // Makes the first row current without selecting it; without NoUpdate, setCurrentRow would
        // select that row again right after the clearing.
        if (lst_cursos_becados->count() > 0)
            lst_cursos_becados->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

SeleccionBecados Form_InformeBecas::Seleccion() const
{
    SeleccionBecados s;
    s.agno = Cmb_anho_Becados->currentText().toInt();
    s.tipoEnsenanza = cmb_modalidad_becados->currentIndex() >= 0 ? cmb_modalidad_becados->currentText() : QString();
    // Courses come out in list order, whatever the order of the clicks: rows 2 and 0 selected give
    // cursos_[0], then cursos_[2]. The second bound keeps the index inside cursos_.
    for (int i = 0; i < lst_cursos_becados->count() && i < cursos_.size(); ++i)
        if (lst_cursos_becados->item(i)->isSelected())
            s.cursos << cursos_[i];
    if (Option_vulnerable->isChecked())
        s.tipo = TipoListadoBecas::Vulnerables;
    else if (Option_todas->isChecked())
        s.tipo = TipoListadoBecas::Todas;
    else if (Option_Libre->isChecked())
        s.tipo = TipoListadoBecas::LibreDisponibilidad;
    else
        s.tipo = TipoListadoBecas::SocioEconomica;
    return s;
}

void Form_InformeBecas::btn_rep_cursos_Click()
{
    // The login's AnnoActual goes in as a separate argument from the year chosen in the window,
    // which travels inside Seleccion().
    const ResultadoInformeBecas r =
        GeneraReporteBecas(Seleccion(), common::loginState().AnnoActual.toInt(), common::mainConnection(),
                           QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // The rebuild has committed: its messages now, then the report.
    for (const platform::MessageRequest& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    // The result may hold messages and no report; then nothing is launched and no print notice
    // follows.
    if (r.informe) {
        lanza(*r.informe);
        if (opt_destino_cartola[1]->isChecked())
            common::AvisaInformeImpreso(common::CrystalReport());
    }
}

void Form_InformeBecas::lanza(const InformeBecados& informe)
{
    auto& cr = common::CrystalReport();
    // A local object, so its destructor runs on every way out of this method, including an
    // exception from a setter, and before the caller's print notice.
    const common::LimpiaAlTerminar limpia(cr, 30);
    cr.setReportFileName(common::rutaAplicacion() + informe.archivo);
    // Each formula keeps its position in the list as its index in the report, so the order in
    // informe.formulas matters.
    for (int i = 0; i < informe.formulas.size(); ++i)
        cr.setFormula(i, informe.formulas[i]);
    cr.setWindowTitle(informe.titulo);
    cr.setSelectionFormula(QString());
    cr.setSelectionFormula(informe.seleccion);
    cr.setWindowState(2);
    cr.setDestination(opt_destino_cartola[1]->isChecked() ? 1 : 0);
    // Starts the report with what was set above, so it has to stay last.
    cr.setAction(1);
}

}  // namespace kalmeo::finance
