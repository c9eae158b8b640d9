/*
 * Downloads the payments that a bank or payment service reports, matches them with what guardians
 * owe, and issues the resulting receipts and adds them to the book. The user picks campus,
 * company, month and payment type; the download hands its payments to Desglosa, which fills
 * lineas_, and the grid is drawn from that vector. A double click on a grid row marks the ends of
 * the folio range, and printing and booking work on that range of lineas_. Both take the company
 * and source from descarga_, noted at download time, so later changes in the selectors do not
 * reach them. The second class shows the anomalies found by the matching and prints them on LPT1.
 */
#include "finance/cashdesk/ui/form_boletasmasivo.h"

#include "common/ajustes_protegidos.h"
#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/establecimientos.h"
#include "common/impresoras.h"
#include "common/login_state.h"
#include "common/ui/ajustes_externo.h"
#include "common/ui/archivo_log.h"
#include "common/ui/informes.h"
#include "common/ui/mayusculas.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/emision_masiva.h"
#include "finance/cashdesk/libro_masivo.h"
#include "finance/cashdesk/ui/grilla_caja.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/paths.h"
#include "platform/raw_port.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// The shared connection must be open before this window is built, because the constructor already
// reads settings, campuses and banks through it.
platform::Connection& campusMasivo()
{
    return *common::ConexionBD;
}

// Returns the widget with its own type, so that creating, naming and assigning it fit in one
// expression.
template <typename W>
W* nombradoMasivo(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// An error of a download, run or booking, in the program's words.
void avisaFallaMasivo(const std::exception& e, const QString& titulo)
{
    // The order of the tests decides the wording: a finance error brings its own complete message
    // and ignores titulo, a database error shows its native code above the text, and the rest show
    // what() read as UTF-8.
    if (const auto* f = dynamic_cast<const ErrorFinanzas*>(&e)) {
        platform::dialogs().message(f->aviso());
    } else if (const auto* d = dynamic_cast<const platform::DbError*>(&e)) {
        platform::msgBox(QStringLiteral("%1\n%2").arg(d->nativeCode()).arg(d->message()), Icon::Critical, titulo);
    } else {
        platform::msgBox(QString::fromUtf8(e.what()), Icon::Critical, titulo);
    }
}

// Green marks a line already paid off, red one without debt or with a difference, and yellow the
// company in use.
const QColor kVerdeMasivo(192, 255, 192);
const QColor kRojoMasivo(255, 192, 192);
const QColor kAmarilloMasivo(255, 255, 192);

}  // namespace

// The base window receives the names, captions and date column that belong to this grid. It also
// owns the folio boxes and their buttons, which the body below only fetches.
Form_BoletasMasivo::Form_BoletasMasivo(VarianteMasivo variante, QWidget* parent)
    : VentanaBoletasRango({.folios = {"Txt_Folio0", "Txt_Folio1"},
                           .eligeFolio = {"Btn_Folio_Sel0", "Btn_Folio_Sel1"},
                           .totalMontos = "Total Detalles",
                           .totalPesos = "Total Recaudado",
                           .columnaFecha = 10},
                          parent),
      variante_(variante)
{
    const bool elec = variante == VarianteMasivo::Electronica;
    setObjectName(elec ? QStringLiteral("Form_BoletasMasivo_elec") : QStringLiteral("Form_BoletasMasivo"));
    setWindowTitle(QStringLiteral("IMPRESIÓN DE BOLETAS AÑO ESCOLAR ") + common::loginState().AnnoActual);
    const AjustesMasivo ajustes = ajustesMasivo(campusMasivo());
    // The profile is fixed here for the life of the window; the download and the matching both
    // read it, so they work under the same rules.
    perfil_ = PerfilMasivo::De(variante, ajustes);

    // Company, source, bank.
    auto* establecimiento = nombradoMasivo(new QGroupBox(QStringLiteral("Establecimiento")), "Frame_Establecimiento");
    Cmb_Colegio_Cup = nombradoMasivo(new QComboBox, "Cmb_Colegio_Cup");
    Cmb_Part_Cup = nombradoMasivo(new QComboBox, "Cmb_Part_Cup");
    Txt_CodConvBci = nombradoMasivo(new QLineEdit, "Txt_CodConvBci");
    Txt_CodConvBci_Part = nombradoMasivo(new QLineEdit, "Txt_CodConvBci_Part");
    Option1 = nombradoMasivo(new QRadioButton(QStringLiteral("Empresa Colegio")), "Option1");
    Option2 = nombradoMasivo(new QRadioButton(QStringLiteral("Empresa PreKinder")), "Option2");
    Cmb_Banco = nombradoMasivo(new QComboBox, "Cmb_Banco");
    Txt_Cod_Pac = nombradoMasivo(new QLineEdit, "Txt_Cod_Pac");
    Frm_Des_Pago = nombradoMasivo(new QGroupBox(QStringLiteral("Descargar pagos de")), "Frm_Des_Pago");
    Option3 = nombradoMasivo(new QRadioButton(QStringLiteral("BCI")), "Option3");
    Option4 = nombradoMasivo(new QRadioButton(QStringLiteral("ZUR")), "Option4");
    auto* fuentes = new QHBoxLayout(Frm_Des_Pago);
    fuentes->addWidget(Option3);
    fuentes->addWidget(Option4);
    // The third source exists in the electronic variant alone. In the printed one Option5 stays
    // null, which is why fuente() and the connection loop test the pointer first.
    if (elec) {
        Option5 = nombradoMasivo(new QRadioButton(QStringLiteral("Upago")), "Option5");
        fuentes->addWidget(Option5);
    }
    Option3->setChecked(true);
    auto* ge = new QGridLayout(establecimiento);
    ge->addWidget(Cmb_Colegio_Cup, 0, 0);
    ge->addWidget(Txt_CodConvBci, 0, 1);
    ge->addWidget(Option1, 0, 2);
    ge->addWidget(Cmb_Part_Cup, 1, 0);
    ge->addWidget(Txt_CodConvBci_Part, 1, 1);
    ge->addWidget(Option2, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Banco")), 2, 0);
    ge->addWidget(Cmb_Banco, 2, 1);
    ge->addWidget(new QLabel(QStringLiteral("Código P.A.C.")), 3, 0);
    ge->addWidget(Txt_Cod_Pac, 3, 1);
    ge->addWidget(Frm_Des_Pago, 2, 2, 2, 1);
    // These open up step by step: eligeCampus enables the company options, and eligeEmpresa
    // enables the payment source.
    Option1->setEnabled(false);
    Option2->setEnabled(false);
    Frm_Des_Pago->setEnabled(false);

    // Criteria.
    Frame_Criterios = nombradoMasivo(new QGroupBox(QStringLiteral("Criterios de Descarga")), "Frame_Criterios");
    Cmb_anho = nombradoMasivo(new QComboBox, "Cmb_anho");
    Cmb_Mes = nombradoMasivo(new QComboBox, "Cmb_Mes");
    Cmb_del_dia = nombradoMasivo(new QComboBox, "Cmb_del_dia");
    Cmb_al_dia = nombradoMasivo(new QComboBox, "Cmb_al_dia");
    Cmb_TipoPago = nombradoMasivo(new QComboBox, "Cmb_TipoPago");
    const int anno = common::loginState().AnnoActual.toInt();
    // The list runs one year past the login year: with a first year of 2020 and a login year of
    // 2024 it offers 2020 to 2025. A login year that is not a number reads as 0 and leaves the
    // list empty.
    for (int a = ajustes.annoInicial; a <= anno + 1; ++a)
        Cmb_anho->addItem(QString::number(a));
    // Qt selects the first item added to an empty list, so the selection is removed to make the
    // user choose a year.
    Cmb_anho->setCurrentIndex(-1);
    // The month number travels as item data, 1 for Enero to 12 for Diciembre, so the download
    // never has to interpret the name.
    for (int m = 1; m <= 12; ++m)
        Cmb_Mes->addItem(QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                     "Septiembre", "Octubre", "Noviembre", "Diciembre"}[m - 1],
                         m);
    // Btn_Consultar_Click tests for this negative index to refuse a download without a month.
    Cmb_Mes->setCurrentIndex(-1);
    // All 31 days are offered whatever the month, padded to two digits as in 01. FechasDeDescarga
    // judges the combination when the download starts.
    for (int d = 1; d <= 31; ++d) {
        Cmb_del_dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        Cmb_al_dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    }
    // The positions matter: the TipoPago handler and the download criteria both take index 1 to
    // mean P.A.C.
    Cmb_TipoPago->addItems({QStringLiteral("Cuponera"), QStringLiteral("P.A.C.")});
    auto* gc = new QGridLayout(Frame_Criterios);
    gc->addWidget(new QLabel(QStringLiteral("Año")), 0, 0);
    gc->addWidget(Cmb_anho, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Mes de Pago")), 0, 2);
    gc->addWidget(Cmb_Mes, 0, 3);
    gc->addWidget(new QLabel(QStringLiteral("Del")), 1, 0);
    gc->addWidget(Cmb_del_dia, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Al")), 1, 2);
    gc->addWidget(Cmb_al_dia, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de Pago")), 2, 0);
    gc->addWidget(Cmb_TipoPago, 2, 1);

    // Events.
    auto* sucesos = nombradoMasivo(new QGroupBox(QStringLiteral("Sucesos")), "Frame_Sucesos");
    Btn_Consultar = nombradoMasivo(new QPushButton(QStringLiteral("Descargar Pagos")), "Btn_Consultar");
    Txt_Folio_Disp = nombradoMasivo(new QLineEdit, "Txt_Folio_Disp");
    Txt_Folio_Disp->setReadOnly(true);
    lst_Tareas = nombradoMasivo(new QListWidget, "lst_Tareas");
    lst_Tareas->setFont(QFont(QStringLiteral("Monospace")));
    lbl_conexion_ext = nombradoMasivo(new QLabel, "lbl_conexion_ext");
    auto* gs = new QGridLayout(sucesos);
    gs->addWidget(Btn_Consultar, 0, 0);
    gs->addWidget(new QLabel(QStringLiteral("Folio Inicial")), 0, 1);
    gs->addWidget(Txt_Folio_Disp, 0, 2);
    gs->addWidget(new QLabel(QStringLiteral("Tareas Realizadas")), 1, 0);
    gs->addWidget(lst_Tareas, 2, 0, 1, 3);
    gs->addWidget(new QLabel(QStringLiteral("Estado Conexión")), 3, 0);
    gs->addWidget(lbl_conexion_ext, 3, 1, 1, 2);

    Btn_Informe_pagos_banco =
        nombradoMasivo(new QPushButton(QStringLiteral("Informe Pagos en Banco")), "Btn_Informe_pagos_banco");
    Btn_Informe_pagos_banco->setEnabled(false);
    Btn_VerSucesos = nombradoMasivo(new QPushButton(QStringLiteral("Ver Anomalías")), "Btn_VerSucesos");
    Btn_VerSucesos->hide();

    // The grid and what works on it.
    Grd_pagos_bci = nombradoMasivo(new platform::FlexGrid, "Grd_pagos_bci");
    // These are second names for widgets built by the base window, with 0 for the start of the
    // range and 1 for its end.
    Txt_Folio0 = folio(0);
    Txt_Folio1 = folio(1);
    Btn_Folio_Sel0 = eligeFolio(0);
    Btn_Folio_Sel1 = eligeFolio(1);
    Btn_Ver_Libro = nombradoMasivo(new QPushButton(QStringLiteral("Ver Libro")), "Btn_Ver_Libro");
    // The month's book, for the administrators.
    Btn_Ver_Libro->setVisible(common::loginState().CargoUsuario == QLatin1String("#ADM#"));
    Txt_TextoLog = nombradoMasivo(new QPlainTextEdit, "Txt_TextoLog");
    // Kept hidden as the store of the anomaly text: Desglosa fills it and muestraSucesos copies it
    // to the dialog, so the text outlives a closed dialog.
    Txt_TextoLog->hide();
    rejillaImpAgrega()->addWidget(Btn_Ver_Libro, 0, 3);
    Btn_Salir = nombradoMasivo(new QPushButton(QStringLiteral("Salir")), "Btn_Salir");

    Frame_Dtll_Pago = nombradoMasivo(new QGroupBox(QStringLiteral("Detalle del Pago")), "Frame_Dtll_Pago");
    Grd_Dtll_Pago = nombradoMasivo(new platform::FlexGrid, "Grd_Dtll_Pago");
    Btn_Cerrar_Dtll = nombradoMasivo(new QPushButton(QStringLiteral("Salir")), "Btn_Cerrar_Dtll");
    auto* gd = new QVBoxLayout(Frame_Dtll_Pago);
    gd->addWidget(Grd_Dtll_Pago);
    gd->addWidget(Btn_Cerrar_Dtll);
    // Stays hidden until a double click on a paid line has receipts to show.
    Frame_Dtll_Pago->hide();

    auto* arriba = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(establecimiento);
    izquierda->addWidget(Frame_Criterios);
    arriba->addLayout(izquierda);
    arriba->addWidget(sucesos);
    auto* botones = new QVBoxLayout;
    botones->addWidget(Btn_Informe_pagos_banco);
    botones->addWidget(Btn_VerSucesos);
    botones->addStretch();
    arriba->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    DisponeBajo(todo, Grd_pagos_bci, Frame_Dtll_Pago, Btn_Salir);

    // Lists.
    campuses_ = CampusesMasivo(campusMasivo());
    for (const auto& c : campuses_)
        Cmb_Colegio_Cup->addItem(c.nombre);
    Cmb_Colegio_Cup->setCurrentIndex(-1);
    bancos_ = BancosMasivo(campusMasivo());
    for (size_t i = 0; i < bancos_.size(); ++i) {
        Cmb_Banco->addItem(bancos_[i].nombre);
        // The bank with code 16 is preselected when the list has it. CodBanco must be set by hand
        // here, because a selection made in code does not emit activated.
        if (bancos_[i].codigo == QLatin1String("16")) {
            Cmb_Banco->setCurrentIndex(static_cast<int>(i));
            CodBanco = bancos_[i].codigo;
        }
    }
    // Without that bank nothing is preselected, and CodBanco stays empty until the user picks one.
    if (CodBanco.isEmpty())
        Cmb_Banco->setCurrentIndex(-1);
    // Has to come after the grid, the task list and the connection label are created, because it
    // clears all three.
    IniciaGrilla();

    // The activated and clicked signals answer to the user and not to changes made in code, so
    // refilling a list or checking an option from a handler does not start these slots again.
    connect(Cmb_Colegio_Cup, &QComboBox::activated, this, &Form_BoletasMasivo::eligeCampus);
    connect(Option1, &QRadioButton::clicked, this, [this] { eligeEmpresa(false); });
    connect(Option2, &QRadioButton::clicked, this, [this] { eligeEmpresa(true); });
    // Option5 is null in the printed variant, hence the test inside the loop.
    for (QRadioButton* o : {Option3, Option4, Option5}) {
        if (o)
            connect(o, &QRadioButton::clicked, this, [this] {
                // The agreement codes depend on the source as well as the company, so a change of
                // source looks them up again for the company already chosen. With no company
                // chosen there is nothing to refresh.
                if (Option1->isChecked() || Option2->isChecked())
                    eligeEmpresa(Option2->isChecked());
            });
    }
    connect(Cmb_Banco, &QComboBox::activated, this,
            [this](int i) { CodBanco = i >= 0 ? bancos_[static_cast<size_t>(i)].codigo : QString(); });
    // The codes icup and ipac are what descarga_ notes at download time and the booking later
    // receives as payment type.
    connect(Cmb_TipoPago, &QComboBox::activated, this,
            [this](int i) { TipoPago = i == 1 ? QStringLiteral("ipac") : QStringLiteral("icup"); });
    connect(Cmb_del_dia, &QComboBox::activated, this, &Form_BoletasMasivo::eligeDia);
    connect(Btn_Consultar, &QPushButton::clicked, this, &Form_BoletasMasivo::Btn_Consultar_Click);
    connect(Btn_VerSucesos, &QPushButton::clicked, this, &Form_BoletasMasivo::Btn_VerSucesos_Click);
    connect(Btn_Informe_pagos_banco, &QPushButton::clicked, this, &Form_BoletasMasivo::Btn_Informe_pagos_banco_Click);
    connect(Btn_Ver_Libro, &QPushButton::clicked, this, &Form_BoletasMasivo::Btn_Ver_Libro_Click);
    connect(Btn_Salir, &QPushButton::clicked, this, &QWidget::close);
    connect(Grd_pagos_bci, &platform::FlexGrid::cellDoubleClicked, this, &Form_BoletasMasivo::Grd_pagos_bci_DblClick);
    connect(Btn_Cerrar_Dtll, &QPushButton::clicked, Frame_Dtll_Pago, &QWidget::hide);

    // Codes, folios and names are typed in upper case anywhere in the window.
    common::EscribeEnMayusculasTodas(this);
}

// The anomalies dialog is a window of its own and is not destroyed with this one, so it is closed
// here. This has to happen while the widgets still exist, because the dialog's closeEvent shows
// Btn_VerSucesos again.
Form_BoletasMasivo::~Form_BoletasMasivo()
{
    if (dialogo_)
        dialogo_->close();
}

// BCI is the answer whenever neither of the other two is checked, so the function has a result
// even with no option marked.
FuentePagos Form_BoletasMasivo::fuente() const
{
    if (Option4->isChecked())
        return FuentePagos::ZUR;
    if (Option5 && Option5->isChecked())
        return FuentePagos::Upago;
    return FuentePagos::BCI;
}

// Loads the annexes of the chosen campus and wipes whatever belonged to the previous company.
// After it the user must choose a company again before a download is accepted.
void Form_BoletasMasivo::eligeCampus(int indice)
{
    if (indice < 0)
        return;
    // Cmb_Part_Cup is refilled in the same order as anexos_, so that position 0 names the same
    // annex in both.
    anexos_ = AnexosMasivo(campuses_[static_cast<size_t>(indice)].codigo, campusMasivo());
    Cmb_Part_Cup->clear();
    for (const auto& a : anexos_)
        Cmb_Part_Cup->addItem(a.nombre);
    Option1->setEnabled(true);
    // Without annexes there is no pre-kinder company to choose.
    Option2->setEnabled(!anexos_.empty());
    // A new campus leaves no company of the old one chosen.
    for (QRadioButton* o : {Option1, Option2}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment of clearing and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    // With the name and code empty, Btn_Consultar_Click refuses to run, which prevents a download
    // for the new campus under the old company.
    NomEmpresa.clear();
    CodColegioEmpresa.clear();
    CodConvEmpresa.clear();
    Txt_CodConvBci->clear();
    Txt_CodConvBci_Part->clear();
    Txt_Cod_Pac->clear();
    Frm_Des_Pago->setEnabled(false);
}

// Makes the campus or its pre-kinder annex the current company: sets its code, name and type,
// looks up its agreement codes and highlights its boxes. It runs on a click on either company
// option and again when the payment source changes.
void Form_BoletasMasivo::eligeEmpresa(bool prekinder)
{
    const int ic = Cmb_Colegio_Cup->currentIndex();
    // Both indexes used below depend on this guard: a campus must be selected, and a pre-kinder
    // company needs at least one annex.
    if (ic < 0 || (prekinder && anexos_.empty()))
        return;
    EsPreKinder = prekinder;
    (prekinder ? Option2 : Option1)->setChecked(true);
    Frm_Des_Pago->setEnabled(true);
    // The pre-kinder company is the campus's first annex. Its code and its name are both taken
    // from position 0, so they belong together.
    CodColegioEmpresa = prekinder ? anexos_[0].codigo : campuses_[static_cast<size_t>(ic)].codigo;
    NomEmpresa = prekinder ? Cmb_Part_Cup->itemText(0) : Cmb_Colegio_Cup->currentText();
    try {
        const ConveniosEmpresa c = ConveniosDeEmpresa(variante_, fuente(), prekinder, Cmb_Colegio_Cup->currentText(),
                                                      CodColegioEmpresa, campusMasivo());
        Txt_CodConvBci->setText(c.colegio);
        Txt_CodConvBci_Part->setText(c.prekinder);
        Txt_Cod_Pac->setText(c.pac);
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("Emisión Boletas Masivo"));
    }
    // The marks are removed from both companies before one is painted, otherwise switching would
    // leave the two of them yellow.
    for (QWidget* w : std::initializer_list<QWidget*>{Cmb_Colegio_Cup, Txt_CodConvBci, Cmb_Part_Cup, Txt_CodConvBci_Part})
        w->setStyleSheet(QString());
    const QString amarillo = QStringLiteral("background-color: %1").arg(kAmarilloMasivo.name());
    (prekinder ? static_cast<QWidget*>(Cmb_Part_Cup) : Cmb_Colegio_Cup)->setStyleSheet(amarillo);
    (prekinder ? Txt_CodConvBci_Part : Txt_CodConvBci)->setStyleSheet(amarillo);
    TipoEmpresa = prekinder ? QStringLiteral("PK") : QStringLiteral("VLM");
    // Read back from the boxes, so it has to follow the lookup that fills them.
    CodConvEmpresa = prekinder ? Txt_CodConvBci_Part->text() : Txt_CodConvBci->text();
}

// Rebuilds the end-day list so that it starts at the chosen first day, which keeps the range from
// running backwards. Choosing 15 leaves 15 to 31 with 15 selected, a range of one day; an end day
// picked before is lost.
void Form_BoletasMasivo::eligeDia()
{
    const int desde = Cmb_del_dia->currentText().toInt();
    // An empty text reads as 0 and leaves the end list as it was.
    if (desde < 1)
        return;
    Cmb_al_dia->clear();
    for (int d = desde; d <= 31; ++d)
        Cmb_al_dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    Cmb_al_dia->setCurrentIndex(0);
}

// Returns the lines, the grid, the task list, the connection text and the chosen range to their
// empty state together, so that no range is left pointing at lines that are gone. It serves the
// constructor, the start of a download and a failed matching.
void Form_BoletasMasivo::IniciaGrilla()
{
    lineas_.clear();
    Grd_pagos_bci->clear();
    // The header names 25 columns; the scholarship's column has no title.
    Grd_pagos_bci->setFormatString(QString::fromUtf8(kCabeceraGrilla));
    Grd_pagos_bci->setCols(kColumnasGrilla);
    // One heading row and one blank row: the grid keeps an empty last row, with or without lines.
    Grd_pagos_bci->setRows(2);
    Grd_pagos_bci->setFixedRows(1);
    Grd_pagos_bci->setFixedCols(2);
    // Starting widths, wider for columns 1 and 8, before the columns are fitted to their contents.
    for (int c = 0; c < kColumnasGrilla; ++c)
        Grd_pagos_bci->setColWidth(c, c == 1 ? 3000 : c == 8 ? 3500 : 1000);
    EnsanchaGrillaCajaASusCeldas(Grd_pagos_bci);  // the headings whole before any download
    Grd_pagos_bci->clearSpans();
    lbl_conexion_ext->clear();
    lst_Tareas->clear();
    // Grid rows with lines start at 1, so 0 means that no row has been chosen.
    FilaFolioInicial = FilaFolioFinal = 0;
}

// Draws the grid anew from lineas_. Line i goes to row i + 1, below the heading, and every other
// method that turns a row into a line relies on that offset.
void Form_BoletasMasivo::llenaGrilla()
{
    Grd_pagos_bci->setRedraw(false);
    Grd_pagos_bci->clearSpans();
    // Two more rows than lines, for the heading and the blank row at the end: three lines give
    // five rows, with the lines in rows 1 to 3 and row 4 empty.
    Grd_pagos_bci->setRows(static_cast<int>(lineas_.size()) + 2);
    for (size_t i = 0; i < lineas_.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        // CeldasLinea has to return at least kColumnasGrilla cells, in the order of the headings,
        // because they are read by index.
        const QStringList celdas = CeldasLinea(lineas_[i]);
        for (int c = 0; c < kColumnasGrilla; ++c)
            Grd_pagos_bci->setTextMatrix(fila, c, celdas[c]);
        // Having no debt outranks being paid off, so a line with both marks is red. White is set
        // explicitly so that a colour from an earlier drawing does not remain.
        Grd_pagos_bci->setCellBackColor(fila, 6, lineas_[i].sinDeuda   ? kRojoMasivo
                                                 : lineas_[i].cancelada ? kVerdeMasivo
                                                                        : QColor(Qt::white));
        // Runs after the colouring of column 6 and overrides it: a paid line with a difference
        // ends red, not green. In a group without debt, columns 5 to 7 turn red together on its
        // last line, while the other lines have red in column 6 alone.
        if (lineas_[i].diferencia || (lineas_[i].sinDeuda && lineas_[i].ultimaDelGrupo))
            for (int c : {5, 6, 7})
                Grd_pagos_bci->setCellBackColor(fila, c, kRojoMasivo);
    }
    for (int c = 0; c < kColumnasGrilla; ++c)
        Grd_pagos_bci->setTextMatrix(static_cast<int>(lineas_.size()) + 1, c, QString());
    // The guardian's RUT and name are the grid's two fixed columns, its row headings, which do not
    // merge: each line shows them. (Spans laid at their grid positions landed on the view's data
    // columns, hiding a second line's fee and exemption under the first's.)
    // Each column holds its heading and its widest cell: folios, dates and names are read whole.
    EnsanchaGrillaCajaASusCeldas(Grd_pagos_bci);
    Grd_pagos_bci->setRedraw(true);
}

// Long runs call processEvents to move the progress bar, and that also delivers clicks. Disabling
// these controls keeps a second run, or a change to the grid, from starting inside the first. Each
// path that passes true must pass false before it leaves.
void Form_BoletasMasivo::ocupado(bool si)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Frame_Criterios, Frame_Imp_Agrega, Btn_Salir, Btn_Consultar,
                                                       Grd_pagos_bci, Btn_VerSucesos})
        w->setEnabled(!si);
}

// Turns grid rows, counted from 1, into indexes of lineas_, counted from 0: rows 3 and 7 become 2
// and 6. A row not yet chosen is 0 and becomes -1, so callers pass the result through
// ValidaFoliosRango before they use it.
RangoMasivo Form_BoletasMasivo::rango() const
{
    return {FilaFolioInicial - 1, FilaFolioFinal - 1};
}

// Runs the whole download: checks the criteria, proposes a folio, connects to the remote server,
// brings the payments and hands them to Desglosa. What fails after the checks ends in a message
// and with the controls enabled again.
void Form_BoletasMasivo::Btn_Consultar_Click()
{
    const QString titulo = QStringLiteral("Emisión Boletas Masivo");
    // NomEmpresa and CodColegioEmpresa are filled by eligeEmpresa alone, so this also assures that
    // a campus is selected for the index lookups further down.
    if (NomEmpresa.isEmpty() || Cmb_TipoPago->currentText().isEmpty() || Cmb_Mes->currentIndex() < 0 ||
        CodColegioEmpresa.isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan parámetros por seleccionar Revise Empresa, Mes y Tipo de Pago"));
        return;
    }
    const int mes = Cmb_Mes->currentData().toInt();
    const std::optional<FechasDescarga> fechas =
        FechasDeDescarga(Cmb_anho->currentText().trimmed().toInt(), mes, Cmb_del_dia->currentText().toInt(),
                         Cmb_al_dia->currentText().toInt());
    // An empty result means that the year, month and days do not form valid dates. It is refused
    // before any control is disabled or the grid is touched.
    if (!fechas) {
        platform::msgBox(QStringLiteral("Fecha(s) no válida(s)"));
        return;
    }
    // The early return below has to undo this itself; an exception reaches the shared call at the
    // end of the method.
    ocupado(true);
    platform::Connection& cn = campusMasivo();
    try {
        const common::LoginState& login = common::loginState();
        // This is a proposal: Desglosa shows it to the user, who can change it before any line
        // receives a number.
        qint64 folio = 0;
        if (variante_ == VarianteMasivo::Electronica) {
            const AjustesCaja caja = ajustesCaja();
            const QString base = BaseContableCampus(caja, cn);
            auto almacen = AlmacenDeAjustes(caja, cn);
            folio = FolioPropuestoElectronico(*almacen, base, cn);
            // The Tolvena campus keeps its fees in UF: they are brought to the collection dates first.
            if (aplica(ReglaCampus::MasivoCuotasUF, campuses_[static_cast<size_t>(Cmb_Colegio_Cup->currentIndex())].codigo)) {
                const AjustesComunes comunes = ajustesComunes();
                common::ConnectionPtr red;
                const common::DatabaseAccount cuenta = common::connectionSettings().mariadb;
                // A failed connection to the network's payment database gives a warning and the
                // download goes on, with the UF fees as they were.
                if (common::ConectarBDSinAviso(red, comunes.servidor, comunes.baseDatos, cuenta.user, cuenta.password)) {
                    CorrigeCabecerasRed(ajustesMasivo(cn), *red);
                    for (const QString& aviso : ConvierteUFDescarga(Txt_CodConvBci->text(), fechas->desde,
                                                                    fechas->hasta, *red, cn))
                        platform::msgBox(aviso);
                } else {
                    platform::msgBox(QStringLiteral("No fue posible conectar con la base de pagos de la red: no se "
                                                    "actualizaron las cuotas en UF."),
                                     Icon::Warning, titulo);
                }
            }
        } else {
            folio = FolioPropuestoImpreso(CodColegioEmpresa, cn);
        }
        Txt_Folio_Disp->setText(QString::number(folio));

        const common::AjustesExterno ext = common::PideAjustesExterno();

        // Has to come before the status texts are written, since it clears the connection label
        // and the task list. From here on the lines of the previous download are gone, even if the
        // connection then fails.
        IniciaGrilla();
        Lbl_Ult_Fola->clear();
        lbl_conexion_ext->setText(QStringLiteral("Estableciendo Conexión con Servidor Remoto"));
        platform::Connection externa;
        // This connection has its own handler so that the message can name the server and the
        // database; the general handler would show the code and text of the error alone.
        try {
            externa.open(common::mariadbConnectionString(ext.servidor, ext.baseDatos, ext.usuario, ext.clave));
        } catch (const platform::DbError& e) {
            lbl_conexion_ext->setText(QStringLiteral("Conexión fallida"));
            platform::msgBox(QStringLiteral("No fue posible establecer conexión con el Servidor\nDirección IP      : %1\n"
                                            "Base de Datos  : %2\n\n%3")
                                 .arg(ext.servidor, ext.baseDatos, e.message()),
                             Icon::Critical, QStringLiteral("Problemas de conexión....."));
            ocupado(false);
            return;
        }
        lbl_conexion_ext->setText(QStringLiteral("Conexión con Servidor Remoto establecida "));
        // The typed range belonged to the previous lines; IniciaGrilla has already reset the
        // matching rows to 0.
        Txt_Folio0->clear();
        Txt_Folio1->clear();
        Txt_TextoLog->clear();
        Btn_VerSucesos->hide();
        if (dialogo_)
            dialogo_->close();
        lst_Tareas->addItem(QStringLiteral("Transfiriendo Información de Pagos"));

        const int ic = Cmb_Colegio_Cup->currentIndex();
        CriteriosDescarga c;
        c.variante = variante_;
        c.fuente = fuente();
        c.prekinder = EsPreKinder;
        c.pac = Cmb_TipoPago->currentIndex() == 1;
        c.fechas = *fechas;
        // The agreement codes are taken from the boxes as they stand now, those of the campus and
        // of the pre-kinder both, and prekinder goes along to tell which company was chosen.
        c.convenioColegio = Txt_CodConvBci->text();
        c.convenioPrekinder = Txt_CodConvBci_Part->text();
        c.codigoPac = Txt_Cod_Pac->text();
        c.convenioVQ = ConvenioColegioVQ(cn);
        c.colegioTrabajo = ColegioTablaTrabajo(variante_, EsPreKinder, campuses_[static_cast<size_t>(ic)].codigo,
                                               Cmb_Colegio_Cup->currentText(), login.CodColegio, login.CodPK,
                                               login.CodCorporacion);
        ProgBar_Boletas->setValue(0);
        ProgBar_Boletas->setFormat(QStringLiteral("%p% Transferido"));
        const ResultadoDescarga r = DescargaPagos(c, perfil_, cn, externa, [this](int i, int n) {
            // The maximum is one less than the number of payments: 200 of them give 199. The floor
            // of 1 avoids a range from 0 to 0, which Qt draws as a busy bar without a percentage.
            ProgBar_Boletas->setMaximum(std::max(n - 1, 1));
            ProgBar_Boletas->setValue(i);
            QApplication::processEvents();
        });
        // Closed before the matching, so the remote connection is not held open while the user is
        // asked for the folio.
        externa.close();
        lst_Tareas->addItem(QStringLiteral("%1 Pagos informados").arg(r.pagos.size()));
        lbl_conexion_ext->setText(QStringLiteral("Conexión con Servidor Remoto Cerrada"));
        // Notes the company, source and payment type these lines came from. Printing and booking
        // read this record and not the selectors, which the user may move after the download. The
        // values are given by position and must follow the order of the structure's fields.
        descarga_ = {variante_, c.fuente, CodColegioEmpresa, CodConvEmpresa, TipoPago, TipoEmpresa, NomEmpresa,
                     Cmb_Mes->currentText()};
        // Without payments no folio is asked for and the grid stays empty as IniciaGrilla left it.
        if (!r.pagos.empty()) {
            Desglosa(r.pagos);
            Btn_Informe_pagos_banco->setEnabled(true);
        }
    } catch (const std::exception& e) {
        // Also receives what Desglosa throws again after clearing the grid.
        avisaFallaMasivo(e, titulo);
    }
    ocupado(false);
}

// Asks for the first folio, matches the payments with the plan read from the campus database, and
// leaves the result in lineas_, the totals, the log and the grid. A database failure inside goes
// on to Btn_Consultar_Click, which reports it.
void Form_BoletasMasivo::Desglosa(const std::vector<PagoInformado>& pagos)
{
    qint64 folio = 0;
    QString propuesto = Txt_Folio_Disp->text();
    // Asks until the answer is a whole number of at least 1. Text such as 12a, or a 0, comes back
    // as the proposal so that the user can correct it.
    for (;;) {
        const std::optional<QString> r = platform::dialogs().input(
            {QStringLiteral("Confirmación de Folio"), QStringLiteral("Confirmación de Folio"), propuesto, false});
        if (!r)
            return;  // Cancel ends the run: no folio is given out
        bool ok = false;
        folio = r->trimmed().toLongLong(&ok);
        if (ok && folio >= 1)
            break;
        propuesto = *r;
    }
    if (descarga_.variante != variante_)
        descarga_.variante = variante_;
    ParametrosDesglose p;
    p.perfil = perfil_;
    p.folioInicial = folio;
    p.banco = CodBanco;
    p.tipoEmpresa = TipoEmpresa;
    ProgBar_Boletas->setValue(0);
    // Same reckoning as in the download: the last index is the maximum, and never below 1.
    ProgBar_Boletas->setMaximum(std::max(static_cast<int>(pagos.size()) - 1, 1));
    ProgBar_Boletas->setFormat(QStringLiteral("%p% Procesado"));
    LectorPlanBD lector(campusMasivo());
    try {
        // The namespace is needed: inside the class the plain name finds this method and hides the
        // free function that does the matching.
        const ResultadoDesglose r = finance::Desglosa(pagos, p, lector, [this](int i) {
            ProgBar_Boletas->setValue(i);
            QApplication::processEvents();
        });
        lineas_ = r.lineas;
        txt_tot_boletas->setText(QString::number(r.boletas));
        Txt_Monto_Detalle->setText(r.totalGrupos.texto());
        txt_tot_pesos->setText(r.totalPagado.texto());
        QString texto;
        // Each anomaly goes to the log file and to the hidden text. The text gains a line break
        // before each entry, so it starts with an empty line.
        for (const QString& a : r.anomalias) {
            texto += QStringLiteral("\r\n") + a;
            common::Log_AddAnotacion(a, true);
        }
        Txt_TextoLog->setPlainText(texto);
        // What came for months with nothing to pay stays as the guardians' money to return.
        GuardaPagosSinDeuda(r.pagosSinDeuda, campusMasivo());
    } catch (...) {
        // A matching that fails leaves no half-filled grid behind.
        IniciaGrilla();
        // Thrown on unchanged so that Btn_Consultar_Click shows the message and enables the
        // controls.
        throw;
    }
    // The grid is drawn after the payments without debt have been stored, so lines on screen mean
    // that this step went through too.
    llenaGrilla();
    if (!Txt_TextoLog->toPlainText().trimmed().isEmpty())
        muestraSucesos();
}

// Opens the anomalies dialog, or refreshes the one already open. The dialog deletes itself on
// closing, so dialogo_ must read as null from then on for the next call to build a new one.
void Form_BoletasMasivo::muestraSucesos()
{
    if (!dialogo_) {
        // The argument is the opener and not a Qt parent: the dialog floats as a separate window,
        // and the destructor has to close it.
        dialogo_ = new Form_BoletasMasivo_Dialog(this);
        dialogo_->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialogo_->Txt_Sucesos->setPlainText(Txt_TextoLog->toPlainText());
    dialogo_->show();
}

void Form_BoletasMasivo::Btn_Informe_pagos_banco_Click()
{
    // The template reads this workstation's work table, on the main connection.
    auto& cr = common::CrystalReport();
    // Formulas set for an earlier report, such as those of Btn_Ver_Libro_Click, must not reach
    // this template.
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\fnza_informe_rec_bci.rpt"));
    cr.setWindowState(platform::report::ReportControl::Maximized);
    cr.setWindowTitle(QStringLiteral("Informe de Pagos Informados por Banco"));
    cr.setSelectionFormula(QString());
    cr.setDestination(platform::report::ReportControl::ToWindow);
    try {
        // Runs the report with everything set above, so each setting has to come before it; a
        // failure arrives as an exception.
        cr.setAction(1);
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("Informe de Pagos Informados por Banco"));
    }
}

// Builds the month's book from the lines in memory, not from receipts stored in the database:
// LibroDelMes gives one amount per date, the rows go to a temporary base, and the report template
// reads them there.
void Form_BoletasMasivo::Btn_Ver_Libro_Click()
{
    const QString titulo = QStringLiteral("LIBRO DE BOLETAS MES DE ") + Cmb_Mes->currentText().toUpper();
    try {
        const QString ruta = common::rutaAplicacion() + QStringLiteral("KalTemp.mdb");
        // The order is fixed: the base has to exist before its table, and the table before the
        // rows are copied.
        common::CreaBaseTemporal(ruta);
        common::CreaTablaTemporal(ruta, QStringLiteral("Detalles"), QStringLiteral("11,10"));
        std::vector<QStringList> filas;
        for (const auto& [fecha, monto] : LibroDelMes(lineas_)) {
            // Each row must be as wide as the 11 columns announced to CopiaFilasTemporal. The date
            // and the amount take the first two and the others stay empty.
            QStringList f(11);
            f[0] = fecha;
            f[1] = monto.texto();
            filas.push_back(f);
        }
        common::CopiaFilasTemporal(filas, 11, QStringLiteral("KalTemp.mdb"), QStringLiteral("Detalles"));
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(campusMasivo());
        auto& cr = common::CrystalReport();
        cr.setWindowTitle(titulo);
        cr.setFormula(0, QStringLiteral("nomcol = '") + e.nombre + QLatin1Char('\''));
        cr.setFormula(1, QStringLiteral("dircol = '") + e.direccion + QLatin1Char('\''));
        cr.setFormula(2, QStringLiteral("comunacol = '") + e.localidad + QLatin1Char('\''));
        cr.setFormula(3, QStringLiteral("titulo= '") + titulo + QLatin1Char('\''));
        cr.setFormula(4, QStringLiteral("hora = '") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) +
                             QLatin1Char('\''));
        cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\libropre.rpt"));
        // Points the template at the temporary base just filled.
        cr.setDataFile(0, ruta);
        cr.setWindowState(platform::report::ReportControl::Maximized);
        cr.setSelectionFormula(QString());
        cr.setAction(1);
        cr.setSelectionFormula(QString());
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, titulo);
    }
}

void Form_BoletasMasivo::Btn_VerSucesos_Click()
{
    muestraSucesos();
}

// One gesture with three results, tried in order: changing the date, offering the line's folio for
// the range, or showing the receipts of a line already paid.
void Form_BoletasMasivo::Grd_pagos_bci_DblClick(int fila, int columna)
{
    // Leaves out the heading, row 0, and the blank last row: with three lines, rows 1 to 3 pass
    // and row 4 does not.
    if (fila < 1 || fila > static_cast<int>(lineas_.size()))
        return;
    const LineaMasiva& l = lineas_[static_cast<size_t>(fila - 1)];
    // A true result means that the click was used for changing the date, so nothing else may act
    // on it.
    if (AbreCambioFecha(fila, columna, l.vencimiento))
        return;
    if (!l.cancelada) {
        // The row is remembered now because the user chooses later, with one of the two folio
        // buttons, which end of the range it is; TomaFolio then reads it.
        filaFolio_ = fila;
        OfreceFolio(l.textoFolio());
        return;
    }
    // A paid line without a detail folio has no receipts to look up, and is explained as a payment
    // of the previous year.
    if (l.folioDtll == 0) {
        platform::msgBox(QStringLiteral("Pago año anterior"));
        return;
    }
    try {
        const auto boletas = BoletasDeDetalle(l.folioDtll, campusMasivo());
        Grd_Dtll_Pago->clear();
        Grd_Dtll_Pago->setCols(4);
        // One row more than the receipts, for the heading; if none are found the panel shows the
        // headings alone.
        Grd_Dtll_Pago->setRows(static_cast<int>(boletas.size()) + 1);
        Grd_Dtll_Pago->setFixedRows(1);
        Grd_Dtll_Pago->setFormatString(
            QStringLiteral("Folio          |Emisión         |Pago           |Estado            "));
        for (size_t i = 0; i < boletas.size(); ++i) {
            const int f = static_cast<int>(i) + 1;
            Grd_Dtll_Pago->setTextMatrix(f, 0, boletas[i].folio);
            Grd_Dtll_Pago->setTextMatrix(f, 1, boletas[i].emision);
            Grd_Dtll_Pago->setTextMatrix(f, 2, boletas[i].pago);
            Grd_Dtll_Pago->setTextMatrix(f, 3, boletas[i].estado);
        }
        Frame_Dtll_Pago->show();
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("Detalle del Pago"));
    }
}

// Stores the row of the last folio offered as the start of the range for index 0, otherwise as its
// end, and returns that line's folio text. It needs a valid filaFolio_, so the double click must
// have come first.
QString Form_BoletasMasivo::TomaFolio(int indice)
{
    (indice == 0 ? FilaFolioInicial : FilaFolioFinal) = filaFolio_;
    return lineas_[static_cast<size_t>(filaFolio_ - 1)].textoFolio();
}

// Changes the date in the line itself, because printing and booking work from lineas_ and not from
// the grid's text. It returns false, with nothing changed, when the row holds no line.
bool Form_BoletasMasivo::FijaVencimiento(int fila, const QDate& fecha)
{
    if (fila < 1 || fila > static_cast<int>(lineas_.size()))
        return false;
    lineas_[static_cast<size_t>(fila - 1)].vencimiento = fecha;
    return true;
}

// Issues the receipts of the chosen range. The order carries the guarantees: check and confirm,
// prepare, claim the folios, write or print, and register last, so that a failure on the way
// leaves nothing registered as printed.
void Form_BoletasMasivo::Btn_Imprimir_Click()
{
    const RangoMasivo r = rango();
    // Compares the typed folios with the chosen rows; an empty result means that they are in
    // order.
    if (auto m = ValidaFoliosRango(Txt_Folio0->text(), Txt_Folio1->text(), r, static_cast<int>(lineas_.size()))) {
        platform::dialogs().message(*m);
        return;
    }
    // The question appears only if the range has groups with a difference, and any answer other
    // than Yes stops the printing.
    if (auto m = PreguntaGruposConDiferencia(lineas_, r, QStringLiteral("imprimirlas"));
        m && platform::dialogs().message(*m) != Answer::Yes)
        return;
    if (!ConfirmaEmision())
        return;
    const QDate emision = DTP_Fec_Emision->date();
    platform::Connection& cn = campusMasivo();
    const bool elec = variante_ == VarianteMasivo::Electronica;
    ocupado(true);
    // Becomes true after the registration, so that none of the handled errors leads on to the
    // question about the book.
    bool impreso = false;
    EmisionPreparada prep;
    try {
        if (elec) {
            if (auto m = ValidaMesTrabajo(emision, cn)) {
                platform::dialogs().message(*m);
                ocupado(false);
                return;
            }
        }
        OrigenEmision o;
        o.variante = variante_;
        o.fuente = descarga_.fuente;
        o.colegioEmpresa = descarga_.colegioEmpresa;
        o.emision = emision;
        // Stays null in the printed variant, and the folio claim below is passed that null.
        std::unique_ptr<AlmacenContable> almacen;
        if (elec) {
            const AjustesCaja caja = ajustesCaja();
            o.baseContable = BaseContableCampus(caja, cn);
            almacen = AlmacenDeAjustes(caja, cn);
        }
        prep = PreparaEmision(lineas_, r, o, cn);
        // The printed variant shows one notice for each line left out, so three omitted lines mean
        // three messages.
        if (!elec)
            for (int i = 0; i < prep.omitidas; ++i)
                platform::msgBox(QStringLiteral("STOP"));
        // The folios are claimed before any file or paper is produced. A message here means that
        // the claim was refused, and the run ends with no output.
        if (auto m = ReclamaFoliosEmision(prep, o, almacen.get(), cn)) {
            platform::dialogs().message(*m);
            ocupado(false);
            return;
        }
        if (elec)
            EscribeArchivosEmision(prep, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
        else
            ImprimeEmision(prep);
        // Reached once the files are written or the printing is done; an error in either jumps
        // over it, and the messages below tell the user that nothing was registered.
        RegistraEmision(prep, cn);
        impreso = true;
    } catch (const platform::FileError& e) {
        platform::msgBox(QStringLiteral("No se pudo escribir el archivo: %1\nNo se registró la impresión.")
                             .arg(QString::fromUtf8(e.what())),
                         Icon::Critical, QStringLiteral("Imprimir"));
    } catch (const platform::RawPortError& e) {
        platform::msgBox(QStringLiteral("No se pudo imprimir en LPT1: %1\nNo se registró la impresión.")
                             .arg(e.description()),
                         Icon::Critical, QStringLiteral("Imprimir"));
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("Imprimir"));
    }
    ocupado(false);
    if (!impreso)
        return;
    // The receipts are already issued here. Yes books them at once; otherwise they are recorded as
    // issued but not added to the book.
    if (platform::msgBox(QStringLiteral("¿Desea Agregar al libro ? "), Icon::Question, {}, Buttons::YesNo) == Answer::Yes) {
        agregaAlLibro(true);
        return;
    }
    try {
        RegistraEmisionNoAgregada(prep, cn);
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("Imprimir"));
    }
}

// Booking on its own, apart from a print run, so the question about groups with differences still
// has to be asked.
void Form_BoletasMasivo::Btn_Agregar_Click()
{
    agregaAlLibro(false);
}

// Adds the chosen range to the book, line by line, and returns true when the run reached its end.
// desdeImpresion skips the question about differences, which Btn_Imprimir_Click has already asked
// for the same range.
bool Form_BoletasMasivo::agregaAlLibro(bool desdeImpresion)
{
    const RangoMasivo r = rango();
    platform::Connection& cn = campusMasivo();
    try {
        // The issue date can be changed between printing and booking, so the working month is
        // checked here as well.
        if (variante_ == VarianteMasivo::Electronica)
            if (auto m = ValidaMesTrabajo(DTP_Fec_Emision->date(), cn)) {
                platform::dialogs().message(*m);
                return false;
            }
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("ALERTA DE ANOMALÍA"));
        return false;
    }
    if (auto m = ValidaFoliosRango(Txt_Folio0->text(), Txt_Folio1->text(), r, static_cast<int>(lineas_.size()))) {
        platform::dialogs().message(*m);
        return false;
    }
    if (!desdeImpresion)
        if (auto m = PreguntaGruposConDiferencia(lineas_, r, QStringLiteral("agregarlas al libro"));
            m && platform::dialogs().message(*m) != Answer::Yes)
            return false;
    // The function passed in registers the folios of the range that were not printed. If it fails,
    // it shows the error and returns false, which ends the booking before any line is added.
    const bool seguir = ConfirmaLibro([&] {
        try {
            RegistraBoletasNoImpresas(Txt_Folio0->text().trimmed().toLongLong(), Txt_Folio1->text().trimmed().toLongLong(),
                                      cn);
            return true;
        } catch (const std::exception& e) {
            avisaFallaMasivo(e, QStringLiteral("ALERTA DE ANOMALÍA"));
            return false;
        }
    });
    if (!seguir)
        return false;
    // Company, agreement and payment type come from the download's record, so the book agrees with
    // where the lines came from.
    ContextoLibroMasivo c;
    c.colegioEmpresa = descarga_.colegioEmpresa;
    c.convenioEmpresa = descarga_.convenioEmpresa;
    c.tipoPago = descarga_.tipoPago;
    try {
        // Looked up once, before the loop, so that a failure stops the run with no line added.
        c.formaPago = FormaPagoMasivo(variante_, descarga_.fuente, CodigoCampus(cn));
    } catch (const std::exception& e) {
        avisaFallaMasivo(e, QStringLiteral("ALERTA DE ANOMALÍA"));
        return false;
    }
    c.emision = DTP_Fec_Emision->date();
    QStringList noAgregadas;
    const bool completo = AgregaConProgreso(r.desde, r.hasta, std::max(r.hasta - r.desde, 1), [&](int fila) {
        try {
            const ResultadoLineaLibro res = AgregaLineaAlLibro(lineas_, fila, r, c, cn);
            switch (res.estado) {
            case EstadoLineaLibro::Agregada:
                if (!res.logTexto.isEmpty())
                    common::Log_AddAnotacion(res.logTexto, true);
                // Lines marked legado do not move the display of the last folio added.
                if (!lineas_[static_cast<size_t>(fila)].legado)
                    Lbl_Ult_Fola->setText(QString::number(res.folio));
                break;
            // Reported to the user, and the run goes on to the next line.
            case EstadoLineaLibro::YaIngresada:
                AvisaYaIngresada(res);
                break;
            // The line is not added, and the user decides whether the rest follow: any answer but
            // Yes ends the run.
            case EstadoLineaLibro::YaExiste2004:
                return platform::msgBox(QStringLiteral("FOLIO Nº %1 YA EXISTE NO SE AGREGARÁ \r¿ Desea seguir ?").arg(res.folio),
                                        Icon::None, {}, Buttons::YesNo) == Answer::Yes;
            // Gathered without interrupting, to be shown in a single report after the loop.
            case EstadoLineaLibro::YaNoCalifica:
                AnotaNoAgregada(res, noAgregadas);
                break;
            case EstadoLineaLibro::Omitida:
                break;
            }
            return true;
        } catch (const std::exception& e) {
            // An error ends the run at this line; those after it are not tried.
            avisaFallaMasivo(e, QStringLiteral("ALERTA DE ANOMALÍA"));
            return false;
        }
    });
    // Also reached when the run stopped halfway, so the lines passed over until then are still
    // reported.
    Informa(InformeLineasNoAgregadas(noAgregadas));
    return completo;
}

// Keeps the opener for two purposes: to print its company and month as a heading, and to bring
// back its button on closing. The text itself is put in by muestraSucesos.
Form_BoletasMasivo_Dialog::Form_BoletasMasivo_Dialog(Form_BoletasMasivo* abridor, QWidget* parent)
    : QWidget(parent), abridor_(abridor)
{
    setObjectName(QStringLiteral("Form_BoletasMasivo_Dialog"));
    setWindowTitle(QStringLiteral("Sucesos Registrados en Archivo ") + platform::programFolder() +
                   QStringLiteral("/Kalmeo-Info.log"));
    auto* marco = nombradoMasivo(new QGroupBox(QStringLiteral("Alerta de Anomalías")), "Frame_Sucesos");
    Txt_Sucesos = nombradoMasivo(new QPlainTextEdit, "Txt_Sucesos");
    Btn_Imprimir_Sucesos = nombradoMasivo(new QPushButton(QStringLiteral("Imprimir Sucesos")), "Btn_Imprimir_Sucesos");
    Btn_Ocultar = nombradoMasivo(new QPushButton(QStringLiteral("Ocultar Sucesos")), "Btn_Ocultar");
    auto* l = new QGridLayout(marco);
    l->addWidget(Txt_Sucesos, 0, 0, 1, 3);
    l->addWidget(Btn_Imprimir_Sucesos, 1, 1);
    l->addWidget(Btn_Ocultar, 1, 2);
    (new QVBoxLayout(this))->addWidget(marco);
    connect(Btn_Ocultar, &QPushButton::clicked, this, &QWidget::close);
    connect(Btn_Imprimir_Sucesos, &QPushButton::clicked, this, &Form_BoletasMasivo_Dialog::Btn_Imprimir_Sucesos_Click);
}

// Sends the text to the printer port under the company and month of the opener; if there is no
// opener, both go out empty.
void Form_BoletasMasivo_Dialog::Btn_Imprimir_Sucesos_Click()
{
    QString empresa, mes;
    if (abridor_) {
        empresa = abridor_->Option1->isChecked() ? abridor_->Cmb_Colegio_Cup->currentText()
                                                 : abridor_->Cmb_Part_Cup->currentText();
        mes = abridor_->Cmb_Mes->currentText();
    }
    try {
        auto puerto = common::openLpt1();
        // Takes the text from the box as it stands, so anything the user typed or deleted there is
        // reflected on paper.
        puerto->write(ImpresionSucesos(empresa, mes, QDateTime::currentDateTime(), Txt_Sucesos->toPlainText()));
        puerto->close();
    } catch (const platform::RawPortError& e) {
        platform::msgBox(QStringLiteral("No se pudo imprimir en LPT1: %1").arg(e.description()), Icon::Critical,
                         QStringLiteral("Imprimir Sucesos"));
    }
}

// Closing deletes the dialog, so the opener's button is shown as the way to see the anomalies
// again; the text is still in Txt_TextoLog. The hide button and the window frame both pass through
// here.
void Form_BoletasMasivo_Dialog::closeEvent(QCloseEvent* e)
{
    if (abridor_)
        abridor_->Btn_VerSucesos->show();
    QWidget::closeEvent(e);
}

}  // namespace kalmeo::finance
