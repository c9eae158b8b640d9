#include "finance/cashdesk/ui/form_informesfnza.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/dinero.h"
#include "common/establecimientos.h"
#include "common/reloj.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/grilla_temporal.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/libro_boletas.h"
#include "finance/cashdesk/ui/frm_cambfolioblta.h"
#include "finance/cashdesk/ui/libro_boletas_reporte.h"
#include "finance/cashdesk/ui/reimprime_boletas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// How often a fill shows the rows it has read so far.
constexpr qint64 kInformesFnzaPausaMs = 30;
// The widest the credits and payments grids open: a work area of the smaller screens.
constexpr int kAnchoMaximoCyATwips = 19800;

template <typename W>
W* informesFnzaControl(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QString informesFnzaBaseBoletas() { return common::rutaAplicacion() + QStringLiteral("\\rpt\\kaltempbol.mdb"); }

// The key of an entry of a picker filled with EntradaSelector data.
QString informesFnzaClave(const QComboBox* c)
{
    return c->currentIndex() < 0 ? QString::fromLatin1(kClaveTodos) : c->currentData().toString();
}

void informesFnzaLlena(QComboBox* c, const std::vector<EntradaSelector>& entradas)
{
    c->clear();
    for (const EntradaSelector& e : entradas)
        c->addItem(e.texto, e.clave);
}

// A frame's destination options "Pantalla" (0) and "Impresora" (1), named `nombre`_0 and _1: a
// click sends the report control's next report to the window or the printer, also a click on the
// option already checked (a report in between may have moved the destination), and so does checking
// one from code.
QGroupBox* informesFnzaDestino(QWidget* padre, const char* marco, const char* nombre,
                               std::array<QRadioButton*, 2>& opciones)
{
    auto* destino = informesFnzaControl(new QGroupBox(QStringLiteral("Destino"), padre), marco);
    auto* l = new QHBoxLayout(destino);
    for (int i = 0; i < 2; ++i) {
        auto*& o = opciones[static_cast<size_t>(i)];
        o = new QRadioButton(i == 0 ? QStringLiteral("Pantalla") : QStringLiteral("Impresora"), destino);
        o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i));
        l->addWidget(o);
        const auto fija = [i](bool si) {
            if (si)
                common::CrystalReport().setDestination(i);
        };
        QObject::connect(o, &QRadioButton::toggled, destino, fija);
        QObject::connect(o, &QRadioButton::clicked, destino, fija);
    }
    return destino;
}

}  // namespace

Form_InformesFnza::Form_InformesFnza(const QString& modo) : modo_(modo)
{
    setObjectName(QStringLiteral("Form_InformesFnza"));
    setProperty(common::kModoAbierto, modo_);
    construyePagosCurso();
    construyeCredyAbonos();
    construyeLibroBoletas();
    construyeFoliosNotrat();
    construyeConsBol();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* f : {Frame_PCursos_Anual, Frame_CredyAbonos, Frame_Libro_Boletas, Frame_Folios_Notrat, Frame_ConsBol})
        l->addWidget(f);
    // Every picker is as wide as its longest entry (a campus's name).
    for (QComboBox* c : findChildren<QComboBox*>())
        common::AnchoDeEntradas(*c);
    HideFrameFinanzas();
    carga();
}

void Form_InformesFnza::construyePagosCurso()
{
    Frame_PCursos_Anual = informesFnzaControl(new QGroupBox(QStringLiteral("Estados de Pago por Curso"), this),
                                              "Frame_PCursos_Anual");
    QGroupBox* f = Frame_PCursos_Anual;
    cmb_modalidad = informesFnzaControl(new QComboBox(f), "cmb_modalidad");
    Combo1 = informesFnzaControl(new QComboBox(f), "Combo1");
    lst_cursos = informesFnzaControl(new QListWidget(f), "lst_cursos");
    lst_cursos->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cursos = informesFnzaControl(new QCheckBox(QStringLiteral("Todos los cursos"), f), "chk_todos_cursos");
    auto* tipo = informesFnzaControl(new QGroupBox(QStringLiteral("Tipo de Informe"), f), "Frame_TipoInforme");
    auto* lt = new QVBoxLayout(tipo);
    const char* const tipos[4] = {"MINEDUC Socio-Economica", "Colegio", "Finanzas", "MINEDUC Libre\u00a0Dispocición"};
    for (int i = 0; i < 4; ++i) {
        Option1[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(tipos[i]), tipo);
        Option1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        lt->addWidget(Option1[static_cast<size_t>(i)]);
    }
    Option1[0]->setChecked(true);
    check_incluir_informe_cuota_inicial = informesFnzaControl(new QCheckBox(QStringLiteral("Anexo Cuota Inicial"), f),
                                                              "check_incluir_informe_cuota_inicial");
    auto* destino = informesFnzaDestino(f, "Frame_Destino_Cartola", "opt_destino_cartola", opt_destino_cartola);
    // The summaries' box shares the frame's pickers; its button comes with the summaries.
    Frame_Resumenes = informesFnzaControl(new QGroupBox(QStringLiteral("Resumenes"), f), "Frame_Resumenes");
    new QVBoxLayout(Frame_Resumenes);

    const char* const resumenes[4] = {"Morosidad por Curso", "Morosidad Colegio", "Estadisticas Pagos",
                                      "Estadisticas Comportamiento"};
    auto* lr = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Option2[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(resumenes[i]), Frame_Resumenes);
        Option2[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        lr->addWidget(Option2[static_cast<size_t>(i)], i / 2, i % 2);
    }
    Command1 = informesFnzaControl(new QPushButton(QStringLiteral("Generar Resumen"), Frame_Resumenes), "Command1");
    lr->addWidget(Command1, 0, 2, 2, 1);
    static_cast<QVBoxLayout*>(Frame_Resumenes->layout())->addLayout(lr);
    connect(Command1, &QPushButton::clicked, this, &Form_InformesFnza::Command1_Click);

    Label2 = informesFnzaControl(new QLabel(f), "Label2");
    btn_can_cursos = informesFnzaControl(new QPushButton(QStringLiteral("Cerrar"), f), "btn_can_cursos");
    connect(btn_can_cursos, &QPushButton::clicked, this, &QWidget::close);

    btn_rep_cursos = informesFnzaControl(new QPushButton(QStringLiteral("Generar Reporte"), f), "btn_rep_cursos");
    connect(btn_rep_cursos, &QPushButton::clicked, this, &Form_InformesFnza::btn_rep_cursos_Click);
    connect(cmb_modalidad, &QComboBox::activated, this, &Form_InformesFnza::cmb_modalidad_Click);
    connect(chk_todos_cursos, &QCheckBox::toggled, this, &Form_InformesFnza::chk_todos_cursos_Click);

    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), f), 0, 0);
    g->addWidget(cmb_modalidad, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Año"), f), 0, 2);
    g->addWidget(Combo1, 0, 3);
    g->addWidget(lst_cursos, 1, 0, 3, 2);
    g->addWidget(chk_todos_cursos, 4, 0, 1, 2);
    g->addWidget(btn_rep_cursos, 4, 2, 1, 2);
    g->addWidget(tipo, 1, 2, 1, 2);
    g->addWidget(check_incluir_informe_cuota_inicial, 2, 2, 1, 2);
    g->addWidget(destino, 3, 2, 1, 2);
    g->addWidget(Frame_Resumenes, 5, 0, 1, 4);
    g->addWidget(Label2, 6, 0, 1, 3);
    g->addWidget(btn_can_cursos, 6, 3);
}

void Form_InformesFnza::construyeCredyAbonos()
{
    Frame_CredyAbonos = informesFnzaControl(new QGroupBox(QStringLiteral("Informe de Créditos y Abonos"), this),
                                            "Frame_CredyAbonos");
    QGroupBox* f = Frame_CredyAbonos;
    auto* est = informesFnzaControl(new QGroupBox(QStringLiteral("Establecimiento"), f), "Frame_Establecimiento");
    Cmb_Colegio_Cup = informesFnzaControl(new QComboBox(est), "Cmb_Colegio_Cup");
    Cmb_Part_Cup = informesFnzaControl(new QComboBox(est), "Cmb_Part_Cup");
    Txt_CodConvBci = informesFnzaControl(new QLineEdit(est), "Txt_CodConvBci");
    Txt_CodConvBci_Part = informesFnzaControl(new QLineEdit(est), "Txt_CodConvBci_Part");
    Txt_CodConvBci->setReadOnly(true);
    Txt_CodConvBci_Part->setReadOnly(true);
    auto* le = new QGridLayout(est);
    for (int i = 0; i < 2; ++i) {
        Chk_Empresa[static_cast<size_t>(i)] =
            new QCheckBox(i == 0 ? QStringLiteral("Empresa oficial") : QStringLiteral("Empresa Alternativa"), est);
        Chk_Empresa[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Chk_Empresa_%1").arg(i));
        Chk_Empresa[static_cast<size_t>(i)]->setEnabled(false);
    }
    le->addWidget(Cmb_Colegio_Cup, 0, 0);
    le->addWidget(Chk_Empresa[0], 0, 1);
    le->addWidget(Txt_CodConvBci, 0, 2);
    le->addWidget(Cmb_Part_Cup, 1, 0);
    le->addWidget(Chk_Empresa[1], 1, 1);
    le->addWidget(Txt_CodConvBci_Part, 1, 2);

    Cmb_Mes = informesFnzaControl(new QComboBox(f), "Cmb_Mes");
    for (int m = 1; m <= 12; ++m)
        Cmb_Mes->addItem(NombresMesesLibroBoletas().at(m - 1), m);
    Cmb_Mes->setCurrentIndex(-1);
    Cmb_del_dia = informesFnzaControl(new QComboBox(f), "Cmb_del_dia");
    Cmb_al_dia = informesFnzaControl(new QComboBox(f), "Cmb_al_dia");
    for (int d = 1; d <= 31; ++d) {
        Cmb_del_dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        Cmb_al_dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    }
    Cmb_anho = informesFnzaControl(new QComboBox(f), "Cmb_anho");
    auto* periodo = informesFnzaControl(new QGroupBox(QStringLiteral("Periodo"), f), "Frame_Periodo");
    auto* lp = new QGridLayout(periodo);
    lp->addWidget(new QLabel(QStringLiteral("Mes de Pago"), periodo), 0, 0);
    lp->addWidget(Cmb_Mes, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Año"), periodo), 0, 2);
    lp->addWidget(Cmb_anho, 0, 3);
    lp->addWidget(new QLabel(QStringLiteral("Del"), periodo), 1, 0);
    lp->addWidget(Cmb_del_dia, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("Al"), periodo), 1, 2);
    lp->addWidget(Cmb_al_dia, 1, 3);

    auto* tipo = informesFnzaControl(new QGroupBox(QStringLiteral("Tipo"), f), "Frame_TipoCyA");
    auto* lt = new QHBoxLayout(tipo);
    auto* destino = informesFnzaDestino(f, "Frame_Destino_CyA", "opt_destino_CyA", opt_destino_CyA);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        Opt_TipoCyA[k] = new QRadioButton(i == 0 ? QStringLiteral("Detallado") : QStringLiteral("Simple"), tipo);
        Opt_TipoCyA[k]->setObjectName(QStringLiteral("Opt_TipoCyA_%1").arg(i));
        lt->addWidget(Opt_TipoCyA[k]);
        Grd_Datos_CyA[k] = new platform::FlexGrid(f);
        Grd_Datos_CyA[k]->setObjectName(QStringLiteral("Grd_Datos_CyA_%1").arg(i));
    }
    // The grid of the chosen type is the one shown.
    Grd_Datos_CyA[0]->setFormatString(QStringLiteral(
        "Día |Apoderado |Mes Cuota|Año Cuota|Alumnos|Curso|Base|Beca|Hermanos|Convenio|Descto.|A Pagar|Pagado Banco"));
    Grd_Datos_CyA[1]->setFormatString(
        QString::fromUtf8("Día |Rut |Apoderado |Cuota|Del Año|A Pagar|Pagado|Crédito|Saldo Pdte."));
    for (int i = 0; i < 2; ++i)
        connect(Opt_TipoCyA[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool si) {
            Grd_Datos_CyA[static_cast<size_t>(i)]->setVisible(si);
            Grd_Datos_CyA[static_cast<size_t>(i)]->setEnabled(si);
        });

    auto* g = new QGridLayout(f);
    g->addWidget(est, 0, 0, 1, 2);
    g->addWidget(periodo, 1, 0);
    g->addWidget(tipo, 1, 1);
    g->addWidget(destino, 2, 1);
    g->addWidget(Grd_Datos_CyA[0], 3, 0, 1, 2);
    g->addWidget(Grd_Datos_CyA[1], 3, 0, 1, 2);

    Btn_CyA_Generar = informesFnzaControl(new QPushButton(QStringLiteral("Consultar"), f), "Btn_CyA_Generar");
    btn_CyA_Limpiar = informesFnzaControl(new QPushButton(QStringLiteral("Limpiar"), f), "btn_CyA_Limpiar");
    Btn_CyA_Cancelar = informesFnzaControl(new QPushButton(QStringLiteral("Cancelar"), f), "Btn_CyA_Cancelar");
    Btn_Gen_Rep_CyA = informesFnzaControl(new QPushButton(QStringLiteral("Generar Reporte"), f), "Btn_Gen_Rep_CyA");
    auto* acciones = new QHBoxLayout;
    for (QPushButton* b : {Btn_CyA_Generar, btn_CyA_Limpiar, Btn_CyA_Cancelar})
        acciones->addWidget(b);
    g->addWidget(Btn_Gen_Rep_CyA, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    g->addLayout(acciones, 4, 0, 1, 2);
    g->setRowStretch(3, 1);
    connect(Cmb_Colegio_Cup, &QComboBox::activated, this, [this] { Cmb_Colegio_Cup_Click(); });
    connect(Cmb_Part_Cup, &QComboBox::currentIndexChanged, this, [this](int i) { IndiceAnexo = i; });
    for (int i = 0; i < 2; ++i) {
        connect(Chk_Empresa[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i] { Chk_Empresa_Click(i); });
        connect(Opt_TipoCyA[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool si) {
            if (si)
                Opt_TipoCyA_Click(i);
        });
    }
    connect(Btn_CyA_Generar, &QPushButton::clicked, this, &Form_InformesFnza::Btn_CyA_Generar_Click);
    connect(btn_CyA_Limpiar, &QPushButton::clicked, this, &Form_InformesFnza::btn_CyA_Limpiar_Click);
    connect(Btn_CyA_Cancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(Btn_Gen_Rep_CyA, &QPushButton::clicked, this, &Form_InformesFnza::Btn_Gen_Rep_CyA_Click);
}

void Form_InformesFnza::construyeLibroBoletas()
{
    Frame_Libro_Boletas = informesFnzaControl(new QGroupBox(QStringLiteral("Libro de Boletas"), this), "Frame_Libro_Boletas");
    QGroupBox* f = Frame_Libro_Boletas;
    IC1 = informesFnzaControl(new QComboBox(f), "IC1");
    IC2 = informesFnzaControl(new QComboBox(f), "IC2");
    IC3 = informesFnzaControl(new QComboBox(f), "IC3");
    auto* destino = informesFnzaDestino(f, "Frame_Destino_LibroBol", "Opt_Destino_LibroBol", Opt_Destino_LibroBol);
    btn_lib_bol = informesFnzaControl(new QPushButton(QStringLiteral("Generar"), f), "btn_lib_bol");
    Btn_Cancelar_Libro_Boletas = informesFnzaControl(new QPushButton(QStringLiteral("Cancelar"), f),
                                                     "Btn_Cancelar_Libro_Boletas");
    connect(btn_lib_bol, &QPushButton::clicked, this, &Form_InformesFnza::btn_lib_bol_Click);
    connect(Btn_Cancelar_Libro_Boletas, &QPushButton::clicked, this, &QWidget::close);
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("Año"), f), 0, 0);
    g->addWidget(IC1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Mes"), f), 1, 0);
    g->addWidget(IC2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Colegio"), f), 2, 0);
    g->addWidget(IC3, 2, 1);
    g->addWidget(destino, 3, 0, 1, 2);
    auto* lb = new QHBoxLayout;
    lb->addWidget(btn_lib_bol);
    lb->addWidget(Btn_Cancelar_Libro_Boletas);
    g->addLayout(lb, 4, 0, 1, 2);
}

void Form_InformesFnza::construyeFoliosNotrat()
{
    Frame_Folios_Notrat = informesFnzaControl(new QGroupBox(QStringLiteral("Folios No tratados por el Sistema"), this),
                                              "Frame_Folios_Notrat");
    QGroupBox* f = Frame_Folios_Notrat;
    IC4 = informesFnzaControl(new QComboBox(f), "IC4");
    auto* destino =
        informesFnzaDestino(f, "Frame_Destino_FoliosNotrat", "Opt_Destino_FoliosNotrat", Opt_Destino_FoliosNotrat);
    BTN_Cancelar_Folios = informesFnzaControl(new QPushButton(QStringLiteral("Cancelar"), f), "BTN_Cancelar_Folios");
    connect(BTN_Cancelar_Folios, &QPushButton::clicked, this, &QWidget::close);
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("Colegio"), f), 0, 0);
    g->addWidget(IC4, 0, 1);
    g->addWidget(destino, 1, 0, 1, 2);
    g->addWidget(BTN_Cancelar_Folios, 2, 1);

    BTN_Genera_Reporte_Folios_faltantes = informesFnzaControl(new QPushButton(QStringLiteral("Generar"), f),
                                                              "BTN_Genera_Reporte_Folios_faltantes");
    connect(BTN_Genera_Reporte_Folios_faltantes, &QPushButton::clicked, this,
            &Form_InformesFnza::BTN_Genera_Reporte_Folios_faltantes_Click);
    g->addWidget(BTN_Genera_Reporte_Folios_faltantes, 2, 0);

}

void Form_InformesFnza::construyeConsBol()
{
    Frame_ConsBol = informesFnzaControl(new QGroupBox(QStringLiteral("Consulta de Boletas Emitidas"), this), "Frame_ConsBol");
    QGroupBox* f = Frame_ConsBol;

    auto* folios = informesFnzaControl(new QGroupBox(QStringLiteral("Por Folios"), f), "Frame_PorFolios");
    Chk_Folio = informesFnzaControl(new QCheckBox(QStringLiteral("Usar opción"), folios), "Chk_Folio");
    Txt_FolioINI_Cons = informesFnzaControl(new QLineEdit(QStringLiteral("0"), folios), "Txt_FolioINI_Cons");
    Txt_FolioFIN_Cons = informesFnzaControl(new QLineEdit(QStringLiteral("0"), folios), "Txt_FolioFIN_Cons");
    // Both ranges label their boxes "Desde" and "Hasta": a message about a box names its range too.
    Txt_FolioINI_Cons->setAccessibleName(QStringLiteral("Folio Desde"));
    Txt_FolioFIN_Cons->setAccessibleName(QStringLiteral("Folio Hasta"));
    auto* lf = new QGridLayout(folios);
    lf->addWidget(Chk_Folio, 0, 0, 1, 2);
    lf->addWidget(new QLabel(QStringLiteral("Desde"), folios), 1, 0);
    lf->addWidget(Txt_FolioINI_Cons, 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Hasta"), folios), 2, 0);
    lf->addWidget(Txt_FolioFIN_Cons, 2, 1);

    auto* montos = informesFnzaControl(new QGroupBox(QStringLiteral("Por Montos"), f), "Frame_PorMontos");
    Chk_Monto = informesFnzaControl(new QCheckBox(QStringLiteral("Usar opción"), montos), "Chk_Monto");
    Txt_Monto_Ini = informesFnzaControl(new QLineEdit(QStringLiteral("0"), montos), "Txt_Monto_Ini");
    Txt_Monto_Fin = informesFnzaControl(new QLineEdit(QStringLiteral("0"), montos), "Txt_Monto_Fin");
    Txt_Monto_Ini->setAccessibleName(QStringLiteral("Monto Desde"));
    Txt_Monto_Fin->setAccessibleName(QStringLiteral("Monto Hasta"));
    auto* lm = new QGridLayout(montos);
    lm->addWidget(Chk_Monto, 0, 0, 1, 2);
    lm->addWidget(new QLabel(QStringLiteral("Desde"), montos), 1, 0);
    lm->addWidget(Txt_Monto_Ini, 1, 1);
    lm->addWidget(new QLabel(QStringLiteral("Hasta"), montos), 2, 0);
    lm->addWidget(Txt_Monto_Fin, 2, 1);

    auto* fechas = informesFnzaControl(new QGroupBox(QStringLiteral("Por Fechas"), f), "Frame_PorFechas");
    Chk_Fecha = informesFnzaControl(new QCheckBox(QStringLiteral("Usar opción"), fechas), "Chk_Fecha");
    Dtp_Fec_Ini = informesFnzaControl(new platform::DateBox(fechas), "Dtp_Fec_Ini");
    Dtp_Fec_Fin = informesFnzaControl(new platform::DateBox(fechas), "Dtp_Fec_Fin");
    Dtp_Fec_Ini->setCalendarPopup(true);
    Dtp_Fec_Fin->setCalendarPopup(true);
    Frame_BuscarPor = informesFnzaControl(new QGroupBox(QStringLiteral("Buscar por"), fechas), "Frame_BuscarPor");
    auto* lb = new QVBoxLayout(Frame_BuscarPor);
    const char* const tipos[4] = {"Fecha Emisión", "Fecha Pago Cuota", "Fecha Venc. Cuota", "Fecha Anulación"};
    for (int i = 0; i < 4; ++i) {
        Opt_TipoBus[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(tipos[i]), Frame_BuscarPor);
        Opt_TipoBus[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Opt_TipoBus_%1").arg(i + 1));
        lb->addWidget(Opt_TipoBus[static_cast<size_t>(i)]);
    }
    auto* lfe = new QGridLayout(fechas);
    lfe->addWidget(Chk_Fecha, 0, 0, 1, 2);
    lfe->addWidget(new QLabel(QStringLiteral("Desde"), fechas), 1, 0);
    lfe->addWidget(Dtp_Fec_Ini, 1, 1);
    lfe->addWidget(new QLabel(QStringLiteral("Hasta"), fechas), 2, 0);
    lfe->addWidget(Dtp_Fec_Fin, 2, 1);
    lfe->addWidget(Frame_BuscarPor, 0, 2, 3, 1);

    auto* rut = informesFnzaControl(new QGroupBox(QStringLiteral("Por Rut"), f), "Frame_PorRut");
    Chk_Run = informesFnzaControl(new QCheckBox(QStringLiteral("Usar opción"), rut), "Chk_Run");
    TextRun = informesFnzaControl(new QLineEdit(rut), "TextRun");
    OptionAlu = informesFnzaControl(new QRadioButton(QStringLiteral("del Alumno"), rut), "OptionAlu");
    OptionApo = informesFnzaControl(new QRadioButton(QStringLiteral("del Apoderado"), rut), "OptionApo");
    auto* lr = new QGridLayout(rut);
    lr->addWidget(Chk_Run, 0, 0, 1, 2);
    lr->addWidget(TextRun, 1, 0, 1, 2);
    lr->addWidget(OptionAlu, 2, 0);
    lr->addWidget(OptionApo, 2, 1);

    Cmb_Colegios = informesFnzaControl(new QComboBox(f), "Cmb_Colegios");
    Cmb_Agno = informesFnzaControl(new QComboBox(f), "Cmb_Agno");
    auto* opciones = informesFnzaControl(new QGroupBox(QStringLiteral("Opciones"), f), "Frame_Opciones");
    Cmb_Estado_Bol = informesFnzaControl(new QComboBox(opciones), "Cmb_Estado_Bol");
    Cmb_Procedencia = informesFnzaControl(new QComboBox(opciones), "Cmb_Procedencia");
    auto* lo = new QGridLayout(opciones);
    lo->addWidget(new QLabel(QStringLiteral("Colegio"), opciones), 0, 0);
    lo->addWidget(Cmb_Colegios, 0, 1);
    lo->addWidget(new QLabel(QStringLiteral("Año"), opciones), 0, 2);
    lo->addWidget(Cmb_Agno, 0, 3);
    lo->addWidget(new QLabel(QStringLiteral("Estado"), opciones), 1, 0);
    lo->addWidget(Cmb_Estado_Bol, 1, 1);
    lo->addWidget(new QLabel(QStringLiteral("Procedencia"), opciones), 1, 2);
    lo->addWidget(Cmb_Procedencia, 1, 3);
    // No condition reads the year: the picker only shows the running year.
    Cmb_Agno->setEnabled(false);

    Btn_Cons_Bol = informesFnzaControl(new QPushButton(QStringLiteral("Consultar"), f), "Btn_Cons_Bol");
    Btn_Cancelar = informesFnzaControl(new QPushButton(QStringLiteral("Cancelar"), f), "Btn_Cancelar");
    ProgressBar_bol = informesFnzaControl(new QProgressBar(f), "ProgressBar_bol");
    Lbl_FolFal = informesFnzaControl(new QLabel(QStringLiteral("Folios Faltantes"), f), "Lbl_FolFal");
    Num_Fol_Fal = informesFnzaControl(new QLabel(QStringLiteral("0"), f), "Num_Fol_Fal");

    auto* campos = informesFnzaControl(new QGroupBox(QStringLiteral("Mostrar Campos:"), f), "Frame_Campos");
    Lst_Campos_Grilla = informesFnzaControl(new QListWidget(campos), "Lst_Campos_Grilla");
    auto* lc = new QVBoxLayout(campos);
    lc->addWidget(Lst_Campos_Grilla);

    Frame_Imprimir = informesFnzaControl(new QGroupBox(QStringLiteral("Imprimir"), f), "Frame_Imprimir");
    btn_impri_boletas = informesFnzaControl(new QPushButton(QStringLiteral("Imprimir"), Frame_Imprimir), "btn_impri_boletas");
    opt_todas = informesFnzaControl(new QRadioButton(QStringLiteral("Todas"), Frame_Imprimir), "opt_todas");
    opt_emitidas = informesFnzaControl(new QRadioButton(QStringLiteral("Emitidas"), Frame_Imprimir), "opt_emitidas");
    opt_noemitidas = informesFnzaControl(new QRadioButton(QStringLiteral("No Emitidas"), Frame_Imprimir), "opt_noemitidas");
    opt_nulas = informesFnzaControl(new QRadioButton(QStringLiteral("Nulas"), Frame_Imprimir), "opt_nulas");
    opt_todas->setChecked(true);
    btn_impri_boletas->setEnabled(false);
    auto* li = new QGridLayout(Frame_Imprimir);
    li->addWidget(opt_todas, 0, 0);
    li->addWidget(opt_emitidas, 0, 1);
    li->addWidget(opt_noemitidas, 1, 0);
    li->addWidget(opt_nulas, 1, 1);
    li->addWidget(btn_impri_boletas, 2, 0, 1, 2);

    Frame_Resultados = informesFnzaControl(new QGroupBox(QStringLiteral("Resultados de la Consulta"), f), "Frame_Resultados");
    Grd_Cons = informesFnzaControl(new platform::FlexGrid(Frame_Resultados), "Grd_Cons");
    Grd_Cons->setFormatString(FormatoGrillaConsulta());
    auto* lg = new QVBoxLayout(Frame_Resultados);
    lg->addWidget(Grd_Cons);

    CambioFolio = new Frm_CambFolioBlta(f);
    CambioFolio->hide();

    auto* g = new QGridLayout(f);
    g->addWidget(folios, 0, 0);
    g->addWidget(montos, 0, 1);
    g->addWidget(fechas, 0, 2, 1, 2);
    g->addWidget(rut, 0, 4);
    g->addWidget(opciones, 1, 0, 1, 3);
    auto* acciones = new QGridLayout;
    acciones->addWidget(Btn_Cons_Bol, 0, 0);
    acciones->addWidget(Btn_Cancelar, 0, 1);
    acciones->addWidget(ProgressBar_bol, 1, 0, 1, 2);
    acciones->addWidget(Lbl_FolFal, 2, 0);
    acciones->addWidget(Num_Fol_Fal, 2, 1);
    g->addLayout(acciones, 1, 3);
    g->addWidget(Frame_Imprimir, 1, 4);
    g->addWidget(campos, 2, 0, 2, 1);
    g->addWidget(Frame_Resultados, 2, 1, 2, 4);
    g->addWidget(CambioFolio, 4, 1, 1, 2);
    // A larger window gives its room to the results.
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);

    // Each "Usar opción" switches its group's inputs.
    const auto grupo = [this](QCheckBox* chk) { connect(chk, &QCheckBox::toggled, this, [this] { habilitaGrupos(); }); };
    for (QCheckBox* chk : {Chk_Folio, Chk_Monto, Chk_Fecha, Chk_Run})
        grupo(chk);
    habilitaGrupos();
    connect(Txt_FolioINI_Cons, &QLineEdit::textChanged, this, [this](const QString& t) { Txt_FolioFIN_Cons->setText(t); });
    connect(Txt_Monto_Ini, &QLineEdit::textChanged, this, [this](const QString& t) { Txt_Monto_Fin->setText(t); });
    connect(Lst_Campos_Grilla, &QListWidget::itemChanged, this, [this] { Muestra_Campos_Grilla(); });
    connect(Btn_Cons_Bol, &QPushButton::clicked, this, &Form_InformesFnza::Btn_Cons_Bol_Click);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &Form_InformesFnza::Btn_Cancelar_Click);
    connect(btn_impri_boletas, &QPushButton::clicked, this, &Form_InformesFnza::btn_impri_boletas_Click);
    connect(Grd_Cons, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) { AbreCambioFolio(fila); });
    connect(CambioFolio, &Frm_CambFolioBlta::folioCambiado, this, [this](int fila, qint64 nuevo) {
        if (fila > 0 && fila < Grd_Cons->rows())
            Grd_Cons->setTextMatrix(fila, 1, QString::number(nuevo));
    });
    connect(CambioFolio, &Frm_CambFolioBlta::cerrado, this, [this] {
        Frame_Resultados->setEnabled(true);
        Btn_Cons_Bol->setEnabled(true);
    });
}

void Form_InformesFnza::habilitaGrupos()
{
    Txt_FolioINI_Cons->setEnabled(Chk_Folio->isChecked());
    Txt_FolioFIN_Cons->setEnabled(Chk_Folio->isChecked());
    Txt_Monto_Ini->setEnabled(Chk_Monto->isChecked());
    Txt_Monto_Fin->setEnabled(Chk_Monto->isChecked());
    Dtp_Fec_Ini->setEnabled(Chk_Fecha->isChecked());
    Dtp_Fec_Fin->setEnabled(Chk_Fecha->isChecked());
    Frame_BuscarPor->setEnabled(Chk_Fecha->isChecked());
    TextRun->setEnabled(Chk_Run->isChecked());
    OptionAlu->setEnabled(Chk_Run->isChecked());
    OptionApo->setEnabled(Chk_Run->isChecked());
}

void Form_InformesFnza::HideFrameFinanzas()
{
    for (QGroupBox* f : {Frame_PCursos_Anual, Frame_CredyAbonos, Frame_Folios_Notrat, Frame_Libro_Boletas, Frame_ConsBol})
        f->setVisible(false);
}

void Form_InformesFnza::carga()
{
    ConsultaCancelada = 0;
    platform::Connection& cn = *common::ConexionBD;
    // The fix-up runs whatever the mode; a failure is told and the window goes on loading.
    try {
        ajustes_ = ajustesInformesFnza(cn);
        ArreglaColegioBoletas(ajustes_, cn);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_InformesFnza"));
    } catch (const ErrorFinanzas& e) {
        platform::dialogs().message(e.aviso());
    }

    struct ModoFrame {
        const char* modo;
        const char* titulo;
        QGroupBox* frame;
    };
    const ModoFrame modos[] = {
        {kModoPagosCurso, "Pagos Por Curso", Frame_PCursos_Anual},
        {kModoCredyAbonos, "Créditos y Abonos", Frame_CredyAbonos},
        {kModoLibroBoletas, "Libro de Boletas", Frame_Libro_Boletas},
        {kModoFoliosNotrat, "Comprobación de Folios", Frame_Folios_Notrat},
        {kModoConsultaBoletas, "Consulta de Boletas", Frame_ConsBol},
    };
    const ModoFrame* elegido = nullptr;
    for (const ModoFrame& m : modos)
        if (modo_ == QLatin1String(m.modo))
            elegido = &m;
    if (!elegido)
        return;
    frame_ = elegido->frame;
    setWindowTitle(QString::fromUtf8(elegido->titulo));
    HideFrameFinanzas();
    frame_->setVisible(true);

    const int agno = common::Reloj::Hoy(cn).year();
    if (frame_ == Frame_PCursos_Anual) {
        Label2->clear();
        cmb_modalidad->addItems(ModalidadesInforme(cn));
        opt_destino_cartola[0]->setChecked(true);
        Combo1->addItems(LlenaComboAgnos(agno, ajustes_.agnoDesdeInformes));
        Combo1->setCurrentIndex(0);
    } else if (frame_ == Frame_CredyAbonos) {
        opt_destino_cartola[0]->setChecked(true);
        const ColegiosCredyAbonos c = LeeColegiosCredyAbonos(cn);
        Cmb_Colegio_Cup->addItems(c.nombres);
        Cmb_Colegio_Cup->setCurrentIndex(-1);
        CodigosColegio = c.codigos;
        Cmb_anho->addItems(LlenaComboAgnos(agno, ajustes_.agnoDesdeInformes));
        Cmb_anho->setCurrentIndex(0);
        Opt_TipoCyA[1]->setChecked(true);
        Grd_Datos_CyA[0]->setVisible(false);
        Grd_Datos_CyA[0]->setEnabled(false);
        // The window opens as wide as the detailed listing's whole line, so that neither type
        // scrolls sideways nor changes the window's size.
        IniciaGrillaCyA(0);
        ensanchaGrillasCyA(*Grd_Datos_CyA[0]);
        opt_destino_CyA[0]->setChecked(true);
    } else if (frame_ == Frame_Libro_Boletas) {
        Opt_Destino_LibroBol[0]->setChecked(true);
        common::CrystalReport().setDestination(0);
        try {
            Load_Combos_Libro_boletas(*IC1, *IC2, *IC3, cn);
        } catch (const ErrorFinanzas&) {
            // Its box has been shown; the frame stays with what was filled.
        }
    } else if (frame_ == Frame_Folios_Notrat) {
        Opt_Destino_FoliosNotrat[0]->setChecked(true);
        common::CrystalReport().setDestination(0);
        const QList<ColegioLibroBoletas> colegios = LeeColegiosLibroBoletas(cn);
        for (const ColegioLibroBoletas& c : colegios)
            IC4->addItem(c.nombre, c.codigo);
        if (colegios.isEmpty()) {
            platform::msgBox(QStringLiteral("No se encontro la informacion del establecimiento."), platform::Icon::None);
        } else {
            IC4->setCurrentIndex(0);
        }
    } else {
        preparaConsBol();
    }
    resize(frame_->sizeHint());
}

void Form_InformesFnza::ensanchaGrillasCyA(const platform::FlexGrid& g)
{
    int ancho = std::min(g.widthShowingAllColumns(), platform::FlexGrid::twipsToPixels(kAnchoMaximoCyATwips, logicalDpiX()));
    // Shown inside the main window, no wider than its work area lets the frame be: beyond it the
    // listing scrolls sideways.
    auto* subventana = qobject_cast<QMdiSubWindow*>(parentWidget());
    const QWidget* area = subventana && subventana->isVisible() ? subventana->parentWidget() : nullptr;
    if (area)
        ancho = std::min(ancho, g.width() + area->width() - subventana->width());
    const bool abierta = area != nullptr;
    if (ancho <= Grd_Datos_CyA[0]->minimumWidth() && !(abierta && ancho < Grd_Datos_CyA[0]->minimumWidth()))
        return;
    for (platform::FlexGrid* grilla : Grd_Datos_CyA)
        grilla->setMinimumWidth(std::max(0, ancho));
    // A window already open grows with them, up to the main window's work area.
    QWidget* marco = subventana ? static_cast<QWidget*>(subventana) : this;
    if (marco->isVisible()) {
        int quiere = std::max(marco->width(), marco->minimumSizeHint().width());
        if (area)
            quiere = std::min(quiere, area->width());
        if (quiere != marco->width())
            marco->resize(quiere, marco->height());
    }
}

void Form_InformesFnza::preparaConsBol()
{
    platform::Connection& cn = *common::ConexionBD;
    informesFnzaLlena(Cmb_Colegios, Load_Combo_Colegios(true, cn));
    Cmb_Colegios->setCurrentIndex(Cmb_Colegios->count() - 1);
    informesFnzaLlena(Cmb_Procedencia, Load_Combo_Procedencia(cn));
    Cmb_Procedencia->setCurrentIndex(Cmb_Procedencia->count() - 1);
    informesFnzaLlena(Cmb_Estado_Bol, Load_Combo_Estado_Bol(cn));
    Cmb_Estado_Bol->setCurrentIndex(Cmb_Estado_Bol->count() - 1);
    const QDate hoy = common::Reloj::Hoy(cn);
    const QStringList agnos = Load_Combo_Agno(hoy.year(), ajustes_.agnoDesdeConsulta);
    Cmb_Agno->addItems(agnos);
    if (Cmb_Agno->count() >= 2) {
        // The second entry shows the running year, as it always did.
        Cmb_Agno->setCurrentIndex(1);
        Cmb_Agno->setItemText(1, QString::number(hoy.year()));
    } else if (Cmb_Agno->count() == 1) {
        Cmb_Agno->setCurrentIndex(0);
    }
    for (const CampoGrilla& c : CamposGrilla()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(c.entrada), Lst_Campos_Grilla);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    Dtp_Fec_Ini->setDate(hoy);
    Dtp_Fec_Fin->setDate(hoy);
    common::LimitaCajas(QStringLiteral("fnza_boletas"),
                        {{Txt_FolioINI_Cons, "folio_blta_fisico"},
                         {Txt_FolioFIN_Cons, "folio_blta_fisico"},
                         {Txt_Monto_Ini, "monto_blta"},
                         {Txt_Monto_Fin, "monto_blta"},
                         {TextRun, "run_alu"}},
                        cn);
    Muestra_Campos_Grilla();
}

void Form_InformesFnza::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Opened wider than the main window's work area, the credits frame comes back inside it.
    if (frame_ == Frame_CredyAbonos)
        ensanchaGrillasCyA(*Grd_Datos_CyA[0]);
    // The receipt query opens at the main window's top left corner.
    if (!movidoArriba_ && frame_ == Frame_ConsBol) {
        movidoArriba_ = true;
        QWidget* marco = parentWidget() ? parentWidget() : this;
        marco->move(0, 0);
    }
}

void Form_InformesFnza::closeEvent(QCloseEvent* event)
{
    // A fill in course stops first; the window closes once it has.
    if (consultando_) {
        ConsultaCancelada = 1;
        event->ignore();
        QPointer<Form_InformesFnza> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self) self->close(); }, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}

void Form_InformesFnza::Muestra_Campos_Grilla()
{
    std::array<bool, kColumnasConsulta - 1> marcadas{};
    for (int k = 0; k < static_cast<int>(marcadas.size()) && k < Lst_Campos_Grilla->count(); ++k)
        marcadas[static_cast<size_t>(k)] = Lst_Campos_Grilla->item(k)->checkState() == Qt::Checked;
    for (int c = 0; c < Grd_Cons->cols() && c < kColumnasConsulta; ++c)
        Grd_Cons->setColWidth(c, AnchoColumnaConsulta(c, marcadas));
    Grd_Cons->viewport()->update();
}

int Form_InformesFnza::filasConsulta() const { return std::max(0, Grd_Cons->rows() - 2); }

std::optional<CriteriosConsulta> Form_InformesFnza::leeCriterios()
{
    CriteriosConsulta c;
    c.porFolio = Chk_Folio->isChecked();
    c.porMonto = Chk_Monto->isChecked();
    c.porFecha = Chk_Fecha->isChecked();
    c.porRut = Chk_Run->isChecked();
    c.folioDesde = NumeroTecleado(Txt_FolioINI_Cons->text());
    c.folioHasta = NumeroTecleado(Txt_FolioFIN_Cons->text());
    if (c.porMonto) {
        QLineEdit* const cajas[] = {Txt_Monto_Ini, Txt_Monto_Fin};
        qint64* destinos[] = {&c.montoDesde, &c.montoHasta};
        for (int i = 0; i < 2; ++i) {
            const common::MontoTecleado<common::Pesos> m = common::LeeMontoTecleado(cajas[i]->text());
            if (m.rechazado()) {
                platform::msgBox(m.mensaje(cajas[i]->accessibleName()), platform::Icon::Warning);
                cajas[i]->setFocus();
                return std::nullopt;
            }
            *destinos[i] = m.monto.value_or(common::Pesos()).valor();
        }
    }
    for (int i = 0; i < 4; ++i)
        if (Opt_TipoBus[static_cast<size_t>(i)]->isChecked())
            c.tipoFecha = static_cast<FechaConsulta>(i + 1);
    c.fechaDesde = Dtp_Fec_Ini->date();
    c.fechaHasta = Dtp_Fec_Fin->date();
    c.rutDe = OptionAlu->isChecked() ? RutConsulta::Alumno : OptionApo->isChecked() ? RutConsulta::Apoderado : RutConsulta::Ninguno;
    c.rut = TextRun->text().trimmed();
    c.colegio = informesFnzaClave(Cmb_Colegios);
    c.estado = informesFnzaClave(Cmb_Estado_Bol);
    c.procedencia = informesFnzaClave(Cmb_Procedencia);
    return c;
}

void Form_InformesFnza::bloqueaDuranteLlenado(bool bloquea)
{
    consultando_ = bloquea;
    // While a fill runs only "Cancelar" answers in the frame.
    for (QWidget* w : Frame_ConsBol->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != Btn_Cancelar && w != Frame_Resultados && w != CambioFolio)
            w->setEnabled(!bloquea);
    Grd_Cons->setEnabled(!bloquea);
    if (!bloquea)
        habilitaGrupos();
}

void Form_InformesFnza::Btn_Cons_Bol_Click()
{
    if (consultando_)
        return;
    const std::optional<CriteriosConsulta> leidos = leeCriterios();
    if (!leidos)
        return;
    const CriteriosConsulta& c = *leidos;
    if (!c.algunCriterio()) {
        platform::msgBox(QStringLiteral("Seleccione una opción de busqueda"));
        return;
    }
    // A date range with no date to apply it to would list every receipt as if the range held.
    if (c.porFecha && c.tipoFecha == FechaConsulta::Ninguna) {
        platform::msgBox(QStringLiteral("Elija en \"Buscar por\" la fecha a la que se aplica el rango de "
                                        "\"Por Fechas\" (Fecha Emisión, Fecha Pago Cuota, Fecha Venc. Cuota o "
                                        "Fecha Anulación)."),
                         platform::Icon::Warning, QStringLiteral("Consulta de Boletas"));
        return;
    }
    const bool recorrido = UsaRecorrido(c);
    if (recorrido && LargoRecorrido(c.folioDesde, c.folioHasta) > ajustes_.maxFoliosRecorrido) {
        platform::msgBox(QStringLiteral("El rango de folios abarca %1 folios y la consulta recorre a lo más %2. "
                                        "Acote el rango \"Desde\" - \"Hasta\".")
                             .arg(LargoRecorrido(c.folioDesde, c.folioHasta))
                             .arg(ajustes_.maxFoliosRecorrido),
                         platform::Icon::Warning, QStringLiteral("Consulta de Boletas"));
        return;
    }
    ConsultaCancelada = 0;
    btn_impri_boletas->setEnabled(false);

    Grd_Cons->clear();
    Grd_Cons->setRows(2);
    Grd_Cons->setCols(2);
    Grd_Cons->setFormatString(FormatoGrillaConsulta());
    Muestra_Campos_Grilla();
    if (recorrido && c.folioHasta < c.folioDesde)
        return;

    ResultadoConsulta r;
    try {
        r = ConsultaBoletas(c, *common::ConexionBD);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Consulta de Boletas"));
        return;
    } catch (const ErrorFinanzas& e) {
        platform::dialogs().message(e.aviso());
        return;
    }
    if (recorrido) {
        const std::vector<PasoRecorrido> pasos = RecorreFolios(c.folioDesde, c.folioHasta, r.filas);
        llenaGrilla(r, &pasos);
    } else {
        llenaGrilla(r, nullptr);
    }
}

void Form_InformesFnza::llenaGrilla(const ResultadoConsulta& r, const std::vector<PasoRecorrido>* pasos)
{
    const int total = pasos ? static_cast<int>(pasos->size()) : static_cast<int>(r.filas.size());
    if (total == 0) {
        Num_Fol_Fal->setText(QStringLiteral("0"));
        btn_impri_boletas->setEnabled(true);
        return;
    }
    QPointer<Form_InformesFnza> self(this);
    bloqueaDuranteLlenado(true);
    ProgressBar_bol->setRange(0, total);
    ProgressBar_bol->setValue(0);
    const int columnas = Grd_Cons->cols();
    // The result row shown at grid row n (from 1), or nullptr for a folio no receipt carries.
    const auto filaDe = [&](int n) -> const FilaConsulta* {
        if (!pasos)
            return &r.filas[static_cast<size_t>(n - 1)];
        const PasoRecorrido& p = (*pasos)[static_cast<size_t>(n - 1)];
        return p.fila < 0 ? nullptr : &r.filas[static_cast<size_t>(p.fila)];
    };
    const auto texto = [&](int fila, int col) -> QString {
        if (col == 0)
            return QString::number(fila);
        const FilaConsulta* f = filaDe(fila);
        if (f)
            return col == kColumnaMontoConsulta ? common::ConMiles(f->celdas[static_cast<size_t>(col)])
                   : col < kColumnasConsulta    ? f->celdas[static_cast<size_t>(col)]
                                                : QString();
        if (col == 1)
            return QString::number((*pasos)[static_cast<size_t>(fila - 1)].folio);
        return col == 2 ? QString::fromLatin1(kTextoNoEmitida) : QString();
    };
    int faltantes = 0;
    int llenas = 0;
    bool cancelada = false;
    QElapsedTimer reloj;
    reloj.start();
    // Rows go to the grid in blocks between two looks at the window's events.
    const auto vuelca = [&](int hasta) {
        if (hasta <= llenas)
            return;
        const int primera = llenas + 1;
        Grd_Cons->fillRows(primera, hasta - llenas, [&](int i, int col) { return texto(primera + i, col); });
        for (int n = llenas + 1; n <= hasta; ++n) {
            const FilaConsulta* f = filaDe(n);
            if (!f) {
                ++faltantes;
                continue;
            }
            if (const std::optional<ColorFila> color = ColorEstadoBoleta(f->celdas[2]))
                for (int col = 1; col < columnas; ++col)
                    Grd_Cons->setCellBackColor(n, col, QColor(color->rojo, color->verde, color->azul));
        }
        llenas = hasta;
        ProgressBar_bol->setValue(llenas);
    };
    for (int n = 1; n <= total; ++n) {
        // The window answers after every row; the rows reach the grid in blocks, drawn as the
        // block ends.
        QApplication::processEvents();
        if (!self)
            return;
        // Only the general fill stops at "Cancelar"; a walk goes to its last folio.
        if (!pasos && ConsultaCancelada == 1 && n < total) {
            vuelca(n);
            cancelada = true;
            break;
        }
        if (n == total || reloj.elapsed() >= kInformesFnzaPausaMs) {
            vuelca(n);
            reloj.restart();
        }
    }
    Grd_Cons->setRows(llenas + 2);
    bloqueaDuranteLlenado(false);
    if (cancelada) {
        btn_impri_boletas->setEnabled(true);
        return;
    }
    Grd_Cons->setRow(llenas + 1);
    Grd_Cons->setCol(1);
    Grd_Cons->setColSel(columnas - 1);
    Num_Fol_Fal->setText(QString::number(faltantes));
    btn_impri_boletas->setEnabled(true);
}

void Form_InformesFnza::AbreCambioFolio(int fila)
{
    if (consultando_ || fila < 1 || fila > filasConsulta())
        return;
    Grd_Cons->setRow(fila);
    Frame_Resultados->setEnabled(false);
    Btn_Cons_Bol->setEnabled(false);
    CambioFolio->Abre(FilaCambioFolioDeGrilla(*Grd_Cons, fila));
}

void Form_InformesFnza::btn_lib_bol_Click()
{
    try {
        const int mes = IC2->currentIndex() + 1;
        const int agno = static_cast<int>(static_cast<qint16>(IC1->currentText().trimmed().toInt()));
        const QString colegio = IC3->currentData().toString();
        const DestinoLibroBoletas destino =
            Opt_Destino_LibroBol[1]->isChecked() ? DestinoLibroBoletas::Impresora : DestinoLibroBoletas::Pantalla;
        Libro_boletas_reporte(mes, agno, colegio, *common::ConexionBD, common::CrystalReport(), destino);
    } catch (const ErrorFinanzas& e) {
        platform::dialogs().message(AnomaliaLibroBoletas(e));
    } catch (const platform::DbError& e) {
        platform::dialogs().message(AnomaliaLibroBoletas(
            ErrorFinanzas(e.nativeCode(), e.message(), QStringLiteral("Libro_boletas_reporte"))));
    } catch (const std::exception& e) {
        platform::dialogs().message(AnomaliaLibroBoletas(
            ErrorFinanzas(kErrorArgumento, QString::fromUtf8(e.what()), QStringLiteral("Libro_boletas_reporte"))));
    }
}

void Form_InformesFnza::btn_impri_boletas_Click()
{
    if (consultando_)
        return;
    const platform::Answer a = platform::msgBox(QStringLiteral("¿Desea Imprimir Reporte?"), platform::Icon::Question,
                                                QStringLiteral("Consulta de Boletas"), platform::Buttons::YesNo);
    if (a == platform::Answer::Yes) {
        reporteConsulta();
        return;
    }
    ReimprimeBoletasConsulta(*Grd_Cons);
}

void Form_InformesFnza::reporteConsulta()
{
    try {
        const QString ruta = informesFnzaBaseBoletas();
        QDir().mkpath(QFileInfo(QString(ruta).replace(QLatin1Char('\\'), QLatin1Char('/'))).absolutePath());
        common::CreaBaseTemporal(ruta);
        common::CreaTablaTemporal(ruta, QStringLiteral("Detalles_Bol"), QStringLiteral("%1,10").arg(Grd_Cons->cols()));
        common::CopiaGrillaTemporal(*Grd_Cons, filasConsulta(), QStringLiteral("\\rpt\\kaltempbol.mdb"),
                                    QStringLiteral("Detalles_Bol"));
        auto& cr = common::CrystalReport();
        const common::LimpiaAlTerminar limpia(cr, 20);
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\fnza_consulta_boletas.rpt"));
        cr.setWindowTitle(QStringLiteral("Consulta de Boletas"));
        common::LimpiaFormulas(cr, 20);
        cr.setWindowState(platform::report::ReportControl::Maximized);
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(*common::ConexionBD);
        cr.setFormula(2, QStringLiteral("nomcol = '") + e.nombre + QLatin1Char('\''));
        cr.setFormula(3, QStringLiteral("dircol = '") + e.direccion + QLatin1Char('\''));
        cr.setFormula(4, QStringLiteral("comunacol = '") + e.localidad + QLatin1Char('\''));
        struct OpcionReporte {
            QRadioButton* opcion;
            const char* estado;
            const char* titulo;
        };
        const OpcionReporte opciones[] = {
            {opt_todas, nullptr, "Informe Consulta de Boletas Emitidas General"},
            {opt_emitidas, "Cancelada", "Informe Consulta de Boletas Emitidas"},
            {opt_noemitidas, kTextoNoEmitida, "Informe Consulta de Boletas No Emitidas"},
            {opt_nulas, "Anulada", "Informe Consulta de Boletas Nulas"},
        };
        cr.setSelectionFormula(QString());
        for (const OpcionReporte& o : opciones) {
            if (!o.opcion->isChecked())
                continue;
            if (o.estado)
                cr.addSelectionFilter(QStringLiteral("{Detalles_Bol.C3}"), QString::fromUtf8(o.estado));
            cr.setFormula(1, QStringLiteral("titulo = '") + QString::fromUtf8(o.titulo) + QLatin1Char('\''));
        }
        cr.setDataFile(0, ruta);
        cr.setDestination(platform::report::ReportControl::ToWindow);
        cr.setAction(1);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Consulta de Boletas"));
    } catch (const std::exception& e) {
        common::AvisaError(QString::fromUtf8(e.what()), QStringLiteral("Consulta de Boletas"), QStringLiteral("Error"));
    }
}

}  // namespace kalmeo::finance
