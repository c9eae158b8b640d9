/*
 * Searches web applicants by year and up to three sort fields, lists them in a grid and opens two
 * reports on them. Btn_Cons_Bol_Click turns the choices into a query, fills the grid and prepares
 * the reports; the first search that finds rows enables Command1. MuestraCampos shows or hides
 * columns through their width alone, so ticking a field runs no query. For this, list item k,
 * CamposVisibles()[k] and grid column k + 1 must stay in step.
 */
#include "students/admissions/ui/form_informes_postulantes_web.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

Form_Informes_Postulantes_Web::Form_Informes_Postulantes_Web(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Informes_Postulantes_Web"));
    setWindowTitle(QStringLiteral("Formulario de busqueda de postulantes web"));
    auto* marco = new QGroupBox(QStringLiteral("Postulantes Web"), this);
    List1 = crea<QListWidget>(marco, "List1");
    for (const CampoVisible& c : CamposVisibles()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(c.nombre), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    Combo1 = crea<QComboBox>(marco, "Combo1");
    Combo2 = crea<QComboBox>(marco, "Combo2");
    Combo3 = crea<QComboBox>(marco, "Combo3");
    // Filling an empty combo box selects its first item. Index -1 and the blank text undo that, so
    // the window opens with no sort field chosen.
    for (QComboBox* c : {Combo1, Combo2, Combo3}) {
        c->setEditable(true);
        c->addItems(ItemsOrden());
        c->setCurrentIndex(-1);
        c->setCurrentText(QString());
    }
    Cmb_anio = crea<QComboBox>(marco, "Cmb_anio");
    Cmb_anio->setEditable(true);
    Cmb_anio->addItems({QStringLiteral("2011"), QStringLiteral("2012"), QStringLiteral("2013")});
    Cmb_anio->setCurrentIndex(-1);
    Cmb_anio->setCurrentText(QStringLiteral("Todos"));
    Btn_Cons_Bol = crea<QPushButton>(marco, "Btn_Cons_Bol", QStringLiteral("Consultar"));
    Command1 = crea<QPushButton>(marco, "Command1", QStringLiteral("Imprimir"));
    Command1->setEnabled(false);
    auto* resultados = new QGroupBox(QStringLiteral("Resultados de la Consulta"), marco);
    Grd_Cons = crea<platform::FlexGrid>(resultados, "Grd_Cons");
    Grd_Cons->setFixedCols(1);
    (new QVBoxLayout(resultados))->addWidget(Grd_Cons);
    auto* r = new QGridLayout(marco);
    r->addWidget(new QLabel(QStringLiteral("Mostrar Campos:"), marco), 0, 0);
    r->addWidget(List1, 1, 0, 4, 1);
    r->addWidget(new QLabel(QStringLiteral("Ordenar por:"), marco), 0, 1);
    r->addWidget(Combo1, 1, 1);
    r->addWidget(Combo2, 2, 1);
    r->addWidget(Combo3, 3, 1);
    r->addWidget(new QLabel(QStringLiteral("Seleccione año"), marco), 0, 2);
    r->addWidget(Cmb_anio, 1, 2);
    r->addWidget(Btn_Cons_Bol, 2, 2);
    r->addWidget(Command1, 3, 2);
    r->addWidget(resultados, 5, 0, 1, 3);
    r->setRowStretch(5, 1);
    (new QVBoxLayout(this))->addWidget(marco);

    connect(Btn_Cons_Bol, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_Cons_Bol_Click(); }); });
    // Connected after the list is filled, because setCheckState emits itemChanged and
    // MuestraCampos would then run before Grd_Cons exists. The itemClicked connection below
    // applies the widths again even when a click changes no tick.
    connect(List1, &QListWidget::itemChanged, this, [this] { MuestraCampos(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { MuestraCampos(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    Grd_Cons->setMinimumSize(960, 300);
}

void Form_Informes_Postulantes_Web::Btn_Cons_Bol_Click()
{
    // The result can be empty; no query is run then, and the user gets the same message as for a
    // search without rows.
    const auto consulta =
        ConsultaPostulantes(Cmb_anio->currentText(), {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()});
    platform::Connection& cn = common::mainConnection();
    const platform::RecordSet filas = consulta ? BuscaPostulantes(*consulta, cn) : platform::RecordSet();
    // Leaving here keeps the grid, the state of Command1 and ultima_ as the last successful search
    // left them.
    if (filas.isEmpty()) {
        platform::msgBox(QStringLiteral("La busqueda no encontro resultados "), platform::Icon::Information);
        return;
    }
    Command1->setEnabled(true);
    common::OpcionesGrillaRecordset opciones;
    opciones.numeradas = consulta->numeradas;
    common::LlenaGrillaRecordset(*Grd_Cons, filas, opciones);
    // Command1_Click passes neither year nor sort fields to the reports, so they are prepared
    // here, with the same query that filled the grid.
    PreparaInformePostulados(*consulta, cn);
    ultima_ = consulta;
}

void Form_Informes_Postulantes_Web::MuestraCampos()
{
    // Ticks can change before any search; a grid without columns has no widths to set.
    if (Grd_Cons->cols() < 1)
        return;
    Grd_Cons->setColWidth(0, 500);
    const auto& campos = CamposVisibles();
    // Bounded by both the list and the grid: with 5 grid columns k runs from 0 to 3 and reaches
    // columns 1 to 4. Column 0 lies outside the list and got its fixed width above.
    for (int k = 0; k < List1->count() && k + 1 < Grd_Cons->cols(); ++k) {
        const bool marcado = List1->item(k)->checkState() == Qt::Checked;
        Grd_Cons->setColWidth(k + 1, marcado ? campos[size_t(k)].ancho : 0);
    }
}

void Form_Informes_Postulantes_Web::Command1_Click()
{
    auto& cr = common::CrystalReport();
    for (const char* plantilla : {"postulados1.rpt", "postulados2.rpt"}) {
        // Both passes use the same report control, so formulas are cleared and the selection
        // formula is emptied before each template, or values from an earlier report would carry
        // over.
        common::LimpiaFormulas(cr, 30);
        cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + QString::fromLatin1(plantilla));
        cr.setWindowTitle(QStringLiteral("Proceso de Alumnos Nuevos Postulados"));
        cr.setSelectionFormula(QString());
        cr.setWindowState(platform::report::ReportControl::Maximized);
        cr.setDestination(platform::report::ReportControl::ToWindow);
        // Starts the report with the settings made so far, so it has to be the last call of the
        // pass.
        cr.setAction(1);
    }
}

}  // namespace kalmeo::students
