#include "finance/cashdesk/ui/form_cajas.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "finance/shared/error_finanzas.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

const QColor kBlancoCajas(255, 255, 255);
const QColor kNaranjoCajas(255, 224, 192);
const QColor kAmarilloCajas(255, 255, 192);
const QColor kVerdeCajas(192, 255, 192);

template <typename W>
W* nombradoCajas2004(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

QLineEdit* cajaTextoCajas2004(QWidget* padre, const QString& nombre, bool soloLectura = false)
{
    auto* t = nombradoCajas2004(new QLineEdit(padre), nombre);
    t->setReadOnly(soloLectura);
    return t;
}

// Digits, blanks (and Backspace) pass; every other key is dropped.
void soloDigitosCajas2004(QLineEdit* caja)
{
    caja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), caja));
}

void avisaCajas2004(const QString& texto)
{
    platform::dialogs().message({texto, {}, platform::Icon::None, platform::Buttons::Ok, {}});
}

// AvisaYSelecciona: the message, then the box enabled, focused, its text selected.
void avisaYSeleccionaCajas2004(QLineEdit* caja, const platform::MessageRequest& m)
{
    platform::dialogs().message(m);
    caja->setEnabled(true);
    caja->setFocus();
    caja->selectAll();
}

void anomaliaCajas2004(qint64 numero, const QString& descripcion)
{
    avisaCajas2004(QStringLiteral("Información de anomalía ") + QString::number(numero) + QLatin1Char(' ') + descripcion);
}

}  // namespace

Form_Cajas::Form_Cajas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Cajas"));
    setWindowTitle(QStringLiteral("Consulta e Ingresos de Pago año 2004"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);

    // "Buscar por" and the search frame.
    auto* arriba = new QHBoxLayout;
    Frame_BuscarPor = nombradoCajas2004(new QGroupBox(QStringLiteral("Buscar por"), this), QStringLiteral("Frame_BuscarPor"));
    auto* lb = new QVBoxLayout(Frame_BuscarPor);
    const char* objetivos[2] = {"Apoderado", "Alumno"};
    for (int i = 0; i < 2; ++i) {
        Opt_busqueda_caj[i] = nombradoCajas2004(new QRadioButton(QString::fromLatin1(objetivos[i]), Frame_BuscarPor),
                                           QStringLiteral("Opt_busqueda_caj_%1").arg(i));
        lb->addWidget(Opt_busqueda_caj[i]);
        connect(Opt_busqueda_caj[i], &QRadioButton::clicked, this, [this, i] { Opt_busqueda_caj_Click(i); });
    }
    arriba->addWidget(Frame_BuscarPor);

    Frame_datos_busqueda = nombradoCajas2004(new QGroupBox(this), QStringLiteral("Frame_datos_busqueda"));
    auto* lbus = new QGridLayout(Frame_datos_busqueda);
    const char* criterios[2] = {"Apellidos", "R.u.t."};
    for (int i = 0; i < 2; ++i) {
        opt_criterio[i] = nombradoCajas2004(new QRadioButton(QString::fromLatin1(criterios[i]), Frame_datos_busqueda),
                                       QStringLiteral("opt_criterio_%1").arg(i));
        lbus->addWidget(opt_criterio[i], 0, i);
        connect(opt_criterio[i], &QRadioButton::clicked, this, [this, i] { opt_criterio_Click(i); });
        txt_crit_busqueda[i] = cajaTextoCajas2004(Frame_datos_busqueda, QStringLiteral("txt_crit_busqueda_%1").arg(i));
        txt_crit_busqueda[i]->installEventFilter(this);
        lbus->addWidget(txt_crit_busqueda[i], 1, 0, 1, 3);
        lst_busq_caja[i] = nombradoCajas2004(new QListWidget(Frame_datos_busqueda), QStringLiteral("lst_busq_caja_%1").arg(i));
        lbus->addWidget(lst_busq_caja[i], 2, 0, 1, 3);
        connect(lst_busq_caja[i], &QListWidget::itemDoubleClicked, this, [this, i] { lst_busq_caja_DblClick(i); });
        busqueda_[i] = new common::CajaBusqueda(txt_crit_busqueda[i], {.mayusculas = true, .pausaMs = 0});
        connect(busqueda_[i], &common::CajaBusqueda::buscar, this,
                [this, i](const QString& texto) { protegido([&] { buscar(i, texto); }); });
    }
    soloDigitosCajas2004(txt_crit_busqueda[1]);
    btn_can_busqueda = nombradoCajas2004(new QPushButton(QStringLiteral("Cancelar"), Frame_datos_busqueda),
                                    QStringLiteral("btn_can_busqueda"));
    lbus->addWidget(btn_can_busqueda, 0, 2);
    connect(btn_can_busqueda, &QPushButton::clicked, this, [this] { btn_can_busqueda_Click(); });
    arriba->addWidget(Frame_datos_busqueda, 1);

    Frame_Apo_Caja = nombradoCajas2004(new QGroupBox(QStringLiteral("Datos del Apoderado"), this), QStringLiteral("Frame_Apo_Caja"));
    auto* lapo = new QGridLayout(Frame_Apo_Caja);
    lapo->addWidget(new QLabel(QStringLiteral("Nombre"), Frame_Apo_Caja), 0, 0);
    txt_nomapo_caja = cajaTextoCajas2004(Frame_Apo_Caja, QStringLiteral("txt_nomapo_caja"), true);
    lapo->addWidget(txt_nomapo_caja, 0, 1, 1, 3);
    lapo->addWidget(new QLabel(QStringLiteral("R.u.t."), Frame_Apo_Caja), 1, 0);
    txt_rutapo_caja = cajaTextoCajas2004(Frame_Apo_Caja, QStringLiteral("txt_rutapo_caja"), true);
    txt_digapo_caja = cajaTextoCajas2004(Frame_Apo_Caja, QStringLiteral("txt_digapo_caja"), true);
    txt_digapo_caja->setMaximumWidth(30);
    lapo->addWidget(txt_rutapo_caja, 1, 1);
    lapo->addWidget(new QLabel(QStringLiteral("-"), Frame_Apo_Caja), 1, 2);
    lapo->addWidget(txt_digapo_caja, 1, 3);
    arriba->addWidget(Frame_Apo_Caja, 1);
    raiz->addLayout(arriba);

    // The students and their fee plan.
    Frame_Alu_Caja = nombradoCajas2004(new QGroupBox(this), QStringLiteral("Frame_Alu_Caja"));
    auto* lalu = new QVBoxLayout(Frame_Alu_Caja);
    Frame_SeccionPagos = nombradoCajas2004(new QGroupBox(QStringLiteral("Cancelación Mensualidad"), Frame_Alu_Caja),
                                      QStringLiteral("Frame_SeccionPagos"));
    auto* lsec = new QGridLayout(Frame_SeccionPagos);
    Grd_alumat_caja = nombradoCajas2004(new platform::FlexGrid(Frame_SeccionPagos), QStringLiteral("Grd_alumat_caja"));
    connect(Grd_alumat_caja, &platform::FlexGrid::cellClicked, this,
            [this](int fila, int) { protegido([&] { Grd_alumat_caja_Click(fila); }); });
    lsec->addWidget(Grd_alumat_caja, 0, 0, 4, 1);
    lbl_Nmatriculados = nombradoCajas2004(new QLabel(QStringLiteral("0"), Frame_SeccionPagos), QStringLiteral("lbl_Nmatriculados"));
    lsec->addWidget(lbl_Nmatriculados, 4, 0);
    lsec->addWidget(new QLabel(QStringLiteral("Situación actual alumno"), Frame_SeccionPagos), 0, 1);
    txt_situacion_actual = cajaTextoCajas2004(Frame_SeccionPagos, QStringLiteral("txt_situacion_actual"), true);
    lsec->addWidget(txt_situacion_actual, 0, 2);
    lsec->addWidget(new QLabel(QStringLiteral("Arancel Colegio"), Frame_SeccionPagos), 1, 1);
    txt_arancel_col = cajaTextoCajas2004(Frame_SeccionPagos, QStringLiteral("txt_arancel_col"), true);
    lsec->addWidget(txt_arancel_col, 1, 2);
    Frame_Ult_Folio = nombradoCajas2004(new QGroupBox(QStringLiteral("Últimos Folios agregados"), Frame_SeccionPagos),
                                   QStringLiteral("Frame_Ult_Folio"));
    auto* lult = new QGridLayout(Frame_Ult_Folio);
    lult->addWidget(new QLabel(QStringLiteral("Subvencionado"), Frame_Ult_Folio), 0, 0);
    Lbl_Ult_Fola = nombradoCajas2004(new QLabel(Frame_Ult_Folio), QStringLiteral("Lbl_Ult_Fola"));
    lult->addWidget(Lbl_Ult_Fola, 0, 1);
    lult->addWidget(new QLabel(QStringLiteral("Particular"), Frame_Ult_Folio), 1, 0);
    Lbl_Ult_FolaPart = nombradoCajas2004(new QLabel(Frame_Ult_Folio), QStringLiteral("Lbl_Ult_FolaPart"));
    lult->addWidget(Lbl_Ult_FolaPart, 1, 1);
    lsec->addWidget(Frame_Ult_Folio, 2, 1, 1, 2);
    Chk_Nula = nombradoCajas2004(new QCheckBox(QStringLiteral("Boleta Nula"), Frame_SeccionPagos), QStringLiteral("Chk_Nula"));
    lsec->addWidget(Chk_Nula, 3, 1);
    lsec->setColumnStretch(0, 3);
    lalu->addWidget(Frame_SeccionPagos);

    Frame_Pagando = nombradoCajas2004(new QGroupBox(QStringLiteral("Meses que Cancela"), Frame_Alu_Caja),
                                 QStringLiteral("Frame_Pagando"));
    auto* lpag = new QGridLayout(Frame_Pagando);
    Grd_Cuotas_Alu = nombradoCajas2004(new platform::FlexGrid(Frame_Pagando), QStringLiteral("Grd_Cuotas_Alu"));
    lpag->addWidget(Grd_Cuotas_Alu, 0, 0, 7, 1);
    auto fila = [&](int r, const QString& etiqueta, QWidget* w) {
        lpag->addWidget(new QLabel(etiqueta, Frame_Pagando), r, 1);
        lpag->addWidget(w, r, 2);
    };
    Cmb_mes_pago = nombradoCajas2004(new QComboBox(Frame_Pagando), QStringLiteral("Cmb_mes_pago"));
    Cmb_mes_pago2 = nombradoCajas2004(new QComboBox(Frame_Pagando), QStringLiteral("Cmb_mes_pago2"));
    Txt_MontoIdeal = cajaTextoCajas2004(Frame_Pagando, QStringLiteral("Txt_MontoIdeal"), true);
    Txt_MontoPagado = cajaTextoCajas2004(Frame_Pagando, QStringLiteral("Txt_MontoPagado"), true);
    txt_Monto_Pago = cajaTextoCajas2004(Frame_Pagando, QStringLiteral("txt_Monto_Pago"));
    txt_folio_disp = cajaTextoCajas2004(Frame_Pagando, QStringLiteral("txt_folio_disp"));
    soloDigitosCajas2004(txt_Monto_Pago);
    soloDigitosCajas2004(txt_folio_disp);
    common::LimitaCaja(txt_folio_disp, 8);
    Dtp_Fec_emision = nombradoCajas2004(new platform::DateBox(Frame_Pagando), QStringLiteral("Dtp_Fec_emision"));
    Dtp_Fec_emision->setCalendarPopup(true);
    Dtp_Fec_emision->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fila(0, QStringLiteral("Desde"), Cmb_mes_pago);
    fila(1, QStringLiteral("Hasta"), Cmb_mes_pago2);
    fila(2, QStringLiteral("Monto Total"), Txt_MontoIdeal);
    fila(3, QStringLiteral("Pagos realizados"), Txt_MontoPagado);
    fila(4, QStringLiteral("Monto a Pagar"), txt_Monto_Pago);
    fila(5, QStringLiteral("Folio"), txt_folio_disp);
    fila(6, QStringLiteral("Fecha Pago"), Dtp_Fec_emision);
    Btn_Agregar = nombradoCajas2004(new QPushButton(QStringLiteral("Agregar al libro"), Frame_Pagando), QStringLiteral("Btn_Agregar"));
    lpag->addWidget(Btn_Agregar, 7, 2);
    connect(Cmb_mes_pago, qOverload<int>(&QComboBox::activated), this, [this] { protegido([&] { Cmb_mes_pago_Click(); }); });
    connect(Cmb_mes_pago2, qOverload<int>(&QComboBox::activated), this, [this] { protegido([&] { Cmb_mes_pago2_Click(); }); });
    connect(Btn_Agregar, &QPushButton::clicked, this, [this] { Btn_Agregar_Click(); });
    lpag->setColumnStretch(0, 2);
    lalu->addWidget(Frame_Pagando);

    Frame_BolEmitidas = nombradoCajas2004(new QGroupBox(QStringLiteral("Detalle de Pagos efectuados"), Frame_Alu_Caja),
                                     QStringLiteral("Frame_BolEmitidas"));
    auto* lbol = new QGridLayout(Frame_BolEmitidas);
    const char* muestra[2] = {"Alumno", "Apoderado"};
    for (int i = 0; i < 2; ++i) {
        Opt_Muestra_Pagos[i] = nombradoCajas2004(new QRadioButton(QString::fromLatin1(muestra[i]), Frame_BolEmitidas),
                                            QStringLiteral("Opt_Muestra_Pagos_%1").arg(i));
        lbol->addWidget(Opt_Muestra_Pagos[i], 0, i);
        connect(Opt_Muestra_Pagos[i], &QRadioButton::clicked, this, [this] { protegido([&] { Btn_CargaPagos_Click(); }); });
    }
    lbol->addWidget(new QLabel(QStringLiteral("Mes Consulta"), Frame_BolEmitidas), 0, 2);
    cmb_mes_consulta = nombradoCajas2004(new QComboBox(Frame_BolEmitidas), QStringLiteral("cmb_mes_consulta"));
    lbol->addWidget(cmb_mes_consulta, 0, 3);
    connect(cmb_mes_consulta, qOverload<int>(&QComboBox::activated), this, [this] { protegido([&] { Btn_CargaPagos_Click(); }); });
    Btn_CargaPagos = nombradoCajas2004(new QPushButton(QStringLiteral("Carga Pagos"), Frame_BolEmitidas), QStringLiteral("Btn_CargaPagos"));
    lbol->addWidget(Btn_CargaPagos, 0, 4);
    connect(Btn_CargaPagos, &QPushButton::clicked, this, [this] { protegido([&] { Btn_CargaPagos_Click(); }); });
    grd_tabla_pagos = nombradoCajas2004(new platform::FlexGrid(Frame_BolEmitidas), QStringLiteral("grd_tabla_pagos"));
    lbol->addWidget(grd_tabla_pagos, 1, 0, 1, 5);
    lalu->addWidget(Frame_BolEmitidas);
    raiz->addWidget(Frame_Alu_Caja, 1);

    Btn_Cancelar = nombradoCajas2004(new QPushButton(QStringLiteral("Salir"), this), QStringLiteral("Btn_Cancelar"));
    raiz->addWidget(Btn_Cancelar, 0, Qt::AlignRight);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &QWidget::close);

    resize(QSize(platform::FlexGrid::twipsToPixels(11865, 96), platform::FlexGrid::twipsToPixels(7950, 96)));
    Frame_Apo_Caja->setEnabled(false);
    Frame_Alu_Caja->setEnabled(false);
    Frame_Pagando->setEnabled(false);
    lst_busq_caja[0]->hide();
    lst_busq_caja[1]->hide();
    Dtp_Fec_emision->setDate(QDate::currentDate());
    IniGrillaMat();
    IniciaTablaPagos();
    IniGrillaCuotasAlu();
}

template <typename F>
void Form_Cajas::protegido(F&& paso)
{
    try {
        paso();
    } catch (const ErrorFinanzas& e) {
        platform::dialogs().message(e.aviso());
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), platform::Icon::Critical, QString::number(e.nativeCode()));
    }
}

bool Form_Cajas::carga()
{
    try {
        inicio_ = LeeInicioCaja2004(*common::ConexionBD);
    } catch (const ErrorFinanzas& e) {
        platform::dialogs().message(e.aviso());
        return false;
    } catch (const platform::DbError& e) {
        platform::msgBox(e.message(), platform::Icon::Critical, QString::number(e.nativeCode()));
        return false;
    }
    cargado_ = true;
    // The defaults move the focus into a search box: chosen once the window can take it.
    opt_criterio[0]->setChecked(true);
    Opt_busqueda_caj[0]->setChecked(true);
    Opt_busqueda_caj_Click(0);
    Opt_Muestra_Pagos[1]->setChecked(true);
    protegido([&] { Btn_CargaPagos_Click(); });
    alumnoSel_ = false;
    protegido([&] { RefrescaFolios(); });
    return true;
}

bool Form_Cajas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
        (objeto == txt_crit_busqueda[0] || objeto == txt_crit_busqueda[1])) {
        btn_can_busqueda_Click();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- Search -----------------------------------------------------------------------------------

void Form_Cajas::Opt_busqueda_caj_Click(int indice)
{
    objetivo_ = indice == 0 ? ObjetivoCaja2004::Apoderado : ObjetivoCaja2004::Alumno;
    Frame_datos_busqueda->show();
    Frame_Apo_Caja->setEnabled(false);
    Frame_Alu_Caja->setEnabled(false);
    opt_criterio_Click(opt_criterio[0]->isChecked() ? 0 : 1);
}

void Form_Cajas::opt_criterio_Click(int indice)
{
    opt_criterio[indice]->setChecked(true);
    const int otro = 1 - indice;
    txt_crit_busqueda[otro]->hide();
    lst_busq_caja[otro]->hide();
    txt_crit_busqueda[indice]->show();
    txt_crit_busqueda[indice]->clear();
    protegido([&] { buscar(indice, QString()); });
    txt_crit_busqueda[indice]->setFocus();
}

void Form_Cajas::buscar(int indice, const QString& texto)
{
    if (!cargado_)
        return;
    lst_busq_caja[indice]->clear();
    resultados_.clear();
    if (texto.isEmpty()) {
        lst_busq_caja[indice]->hide();
        return;
    }
    const CriterioCaja2004 criterio = indice == 0 ? CriterioCaja2004::Apellidos : CriterioCaja2004::Rut;
    resultados_ = BuscaCaja2004(objetivo_, criterio, texto, *common::ConexionBD);
    if (resultados_.empty()) {
        lst_busq_caja[indice]->hide();
        return;
    }
    for (const EncontradoCaja2004& e : resultados_)
        lst_busq_caja[indice]->addItem(TextoEncontrado2004(e, criterio));
    lst_busq_caja[indice]->show();
}

// The search ends: no "Buscar por" option stays chosen (they behave as buttons) and the guardian
// and student frames work again.
void Form_Cajas::terminaBusqueda()
{
    for (QRadioButton* o : Opt_busqueda_caj) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    Frame_Apo_Caja->setEnabled(true);
    Frame_Alu_Caja->setEnabled(true);
}

void Form_Cajas::btn_can_busqueda_Click()
{
    Frame_datos_busqueda->hide();
    terminaBusqueda();
}

void Form_Cajas::lst_busq_caja_DblClick(int indice)
{
    const int posicion = lst_busq_caja[indice]->currentRow();
    if (posicion < 0 || posicion >= static_cast<int>(resultados_.size()))
        return;
    lst_busq_caja[indice]->hide();
    Frame_datos_busqueda->hide();
    Cmb_mes_pago->setCurrentIndex(-1);
    IniGrillaCuotasAlu();
    IniciaTablaPagos();
    protegido([&] { Creagrupo(posicion); });
    if (cmb_mes_consulta->count() > 0) {
        cmb_mes_consulta->setCurrentIndex(0);
        protegido([&] { Btn_CargaPagos_Click(); });
    }
    txt_arancel_col->clear();
    txt_situacion_actual->clear();
    Txt_MontoIdeal->clear();
    Txt_MontoPagado->clear();
    txt_Monto_Pago->clear();
    alumnoSel_ = false;
    ciAluSel_.clear();
    Frame_Pagando->setEnabled(false);
}

void Form_Cajas::Creagrupo(int posicion)
{
    const EncontradoCaja2004 elegido = resultados_.at(static_cast<size_t>(posicion));
    terminaBusqueda();
    std::optional<EncontradoCaja2004> apo;
    if (objetivo_ == ObjetivoCaja2004::Apoderado) {
        apo = elegido;
    } else {
        const ApoderadoAlumno2004 a = ApoderadoDeAlumno2004(elegido.rut, *common::ConexionBD);
        if (a.sinFicha)
            avisaCajas2004(QStringLiteral("Alumno sin apoderado, complete la ficha"));
        apo = a.apoderado;
    }
    if (apo) {
        txt_nomapo_caja->setText(apo->nombres + QLatin1Char(' ') + apo->apellido1 + QLatin1Char(' ') + apo->apellido2);
        txt_rutapo_caja->setText(common::RutSinDigito(apo->rut));
        txt_digapo_caja->setText(common::DigitoDeRut(apo->rut));
        AluMatenGrilla(apo->rut);
    }
    rutApo_ = txt_rutapo_caja->text() + QLatin1Char('-') + txt_digapo_caja->text();
}

// --- Students and their plan ------------------------------------------------------------------

void Form_Cajas::IniGrillaMat()
{
    Grd_alumat_caja->clear();
    Grd_alumat_caja->setFormatString(QStringLiteral("^  Curso       |Nombre                     ||% Beca|||||||FecRetiro"));
    Grd_alumat_caja->setRows(6);
    Grd_alumat_caja->setFixedRows(1);
    Grd_alumat_caja->setFixedCols(0);
    const int anchos[11] = {650, 3650, 2000, 800, 700, 1000, 1000, 1000, 500, 1000, 500};
    for (int c = 0; c < 11; ++c)
        Grd_alumat_caja->setColWidth(c, anchos[c]);
    lbl_Nmatriculados->setText(QStringLiteral("0"));
    alumnos_.clear();
}

void Form_Cajas::AluMatenGrilla(const QString& rutApo)
{
    IniGrillaMat();
    alumnos_ = AlumnosCaja2004(rutApo, inicio_, *common::ConexionBD);
    const int n = static_cast<int>(alumnos_.size());
    Grd_alumat_caja->setRows(std::max(6, n + 1));
    for (int i = 0; i < n; ++i) {
        const AlumnoCaja2004& a = alumnos_[static_cast<size_t>(i)];
        const QString celdas[11] = {a.curso, a.nombre, a.situacion, a.beca, QString::number(a.mensual), {}, {},
                                    a.ciAlu, {}, a.colegio, a.fecRetiro};
        for (int c = 0; c < 11; ++c)
            Grd_alumat_caja->setTextMatrix(i + 1, c, celdas[c]);
    }
    if (n > 0)
        lbl_Nmatriculados->setText(QString::number(n));
}

const AlumnoCaja2004* Form_Cajas::alumnoSeleccionado() const
{
    if (!alumnoSel_ || filaAlumno_ < 1 || filaAlumno_ > static_cast<int>(alumnos_.size()))
        return nullptr;
    return &alumnos_[static_cast<size_t>(filaAlumno_ - 1)];
}

void Form_Cajas::Grd_alumat_caja_Click(int fila)
{
    if (fila < 1 || fila > static_cast<int>(alumnos_.size()))
        return;
    const AlumnoCaja2004& a = alumnos_[static_cast<size_t>(fila - 1)];
    txt_arancel_col->setText(QString::number(a.mensual));
    txt_situacion_actual->setText(a.situacion);
    if (a.beca == QLatin1String("100")) {
        // No receipt for this student, and none for the one selected before either.
        alumnoSel_ = false;
        filaAlumno_ = 0;
        ciAluSel_.clear();
        Frame_Pagando->setEnabled(false);
        for (int r = 1; r <= static_cast<int>(alumnos_.size()); ++r) {
            for (int c = 0; c < Grd_alumat_caja->cols(); ++c)
                Grd_alumat_caja->setCellBackColor(r, c, kBlancoCajas);
        }
        IniGrillaCuotasAlu();
        Cmb_mes_pago->clear();
        Cmb_mes_pago2->clear();
        montosEnCero();
        avisaCajas2004(QStringLiteral("ALUMNO BECADO IMPOSIBLE EMITIR BOLETA"));
        return;
    }
    filaAlumno_ = fila;
    alumnoSel_ = true;
    ciAluSel_ = a.ciAlu;
    Frame_Pagando->setEnabled(true);
    for (int r = 1; r <= static_cast<int>(alumnos_.size()); ++r) {
        for (int c = 0; c < Grd_alumat_caja->cols(); ++c)
            Grd_alumat_caja->setCellBackColor(r, c, r == fila ? kNaranjoCajas : kBlancoCajas);
    }
    IniGrillaCuotasAlu();
    if (TraecuotasGrilla(a) == 0) {
        avisaCajas2004(QStringLiteral("Alumno sin anualidad creada"));
        return;
    }
    convenio_ = Grd_Cuotas_Alu->textMatrix(1, 9);
    MesesdePago();
    Cmb_mes_pago2_Click();
    CargaDeuda(rutApo_);
    Btn_CargaPagos_Click();
    if (a.preKinder)
        avisaCajas2004(QStringLiteral("Hacer boleta de Pre-Kinder a mano.") + QLatin1Char('\r') +
              QStringLiteral("Y no olvide presionar boton Agregar al Libro"));
}

void Form_Cajas::IniGrillaCuotasAlu()
{
    Grd_Cuotas_Alu->clear();
    Grd_Cuotas_Alu->setFormatString(QStringLiteral("^ Nº|Mes   |Arancel |Exen. |Cuota   |Cuota Sis|Pagó  ||||||"));
    Grd_Cuotas_Alu->setRows(10);
    Grd_Cuotas_Alu->setFixedRows(1);
    Grd_Cuotas_Alu->setFixedCols(0);
    const int anchos[13] = {300, 900, 0, 700, 700, 0, 700, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 13; ++c)
        Grd_Cuotas_Alu->setColWidth(c, anchos[c]);
    plan_ = {};
}

int Form_Cajas::TraecuotasGrilla(const AlumnoCaja2004& alumno)
{
    Grd_Cuotas_Alu->setRows(1);
    plan_ = TraeCuotasAlumno2004(alumno, *common::ConexionBD);
    if (plan_.meses.empty())
        return 0;
    const int n = static_cast<int>(plan_.meses.size());
    Grd_Cuotas_Alu->setRows(n + 2);
    for (int i = 0; i < n; ++i) {
        const CuotaMes2004& m = plan_.meses[static_cast<size_t>(i)];
        const QString celdas[13] = {QString::number(m.numero), common::NombreMes(m.mes), QString::number(m.arancel),
                                    QString::number(m.exencion), QString::number(m.cuota), QString::number(m.cuotaSis),
                                    QString::number(m.pagado), m.ciAlu, m.activo, m.codBci, m.fecMov,
                                    QStringLiteral("%1").arg(m.mes, 2, 10, QLatin1Char('0')), QString::number(m.saldo())};
        for (int c = 0; c < 13; ++c)
            Grd_Cuotas_Alu->setTextMatrix(i + 1, c, celdas[c]);
    }
    const int totales = n + 1;
    for (int c = 0; c < 13; ++c)
        Grd_Cuotas_Alu->setCellBackColor(totales, c, kVerdeCajas);
    Grd_Cuotas_Alu->setTextMatrix(totales, 1, QStringLiteral("Totales"));
    Grd_Cuotas_Alu->setTextMatrix(totales, 2, QString::number(plan_.totalArancel));
    Grd_Cuotas_Alu->setTextMatrix(totales, 3, QString::number(plan_.totalExencion));
    Grd_Cuotas_Alu->setTextMatrix(totales, 4, QString::number(plan_.totalCuota));
    Grd_Cuotas_Alu->setTextMatrix(totales, 6, QString::number(plan_.totalPagado));
    return n + 1;
}

// --- The payment ------------------------------------------------------------------------------

void Form_Cajas::MesesdePago()
{
    Cmb_mes_pago->clear();
    Cmb_mes_pago2->clear();
    for (const CuotaMes2004& m : plan_.meses) {
        if (m.cuota > m.pagado)
            Cmb_mes_pago->addItem(common::NombreMes(m.mes), m.numero);
    }
    if (Cmb_mes_pago->count() > 0) {
        Cmb_mes_pago->setCurrentIndex(0);
        Cmb_mes_pago_Click();
    }
}

void Form_Cajas::Cmb_mes_pago_Click()
{
    Cmb_mes_pago2->clear();
    const int desde = Cmb_mes_pago->currentIndex();
    if (desde < 0)
        return;
    for (int i = desde; i < Cmb_mes_pago->count(); ++i)
        Cmb_mes_pago2->addItem(Cmb_mes_pago->itemText(i), Cmb_mes_pago->itemData(i));
    Cmb_mes_pago2->setCurrentIndex(0);
    Cmb_mes_pago2_Click();
}

void Form_Cajas::montosEnCero()
{
    Txt_MontoIdeal->setText(QStringLiteral("0"));
    Txt_MontoPagado->setText(QStringLiteral("0"));
    txt_Monto_Pago->setText(QStringLiteral("0"));
}

void Form_Cajas::Cmb_mes_pago2_Click()
{
    if (!alumnoSel_)
        return;
    if (Cmb_mes_pago->currentIndex() < 0 || Cmb_mes_pago2->currentIndex() < 0) {
        montosEnCero();
        return;
    }
    primera_ = Cmb_mes_pago->currentData().toInt();
    ultima_ = Cmb_mes_pago2->currentData().toInt();
    const int n = static_cast<int>(plan_.meses.size());
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < Grd_Cuotas_Alu->cols(); ++c)
            Grd_Cuotas_Alu->setCellBackColor(r, c, r >= primera_ && r <= ultima_ ? kAmarilloCajas : kBlancoCajas);
    }
    qint64 total = 0;
    for (int r = primera_; r <= ultima_; ++r)
        total += plan_.meses[static_cast<size_t>(r - 1)].cuota;
    Txt_MontoIdeal->setText(QString::number(total));
    const qint64 pagado = PagadoMeses2004(rutApo_, alumnos_[static_cast<size_t>(filaAlumno_ - 1)].ciAlu,
                                          plan_.meses[static_cast<size_t>(primera_ - 1)].mes,
                                          plan_.meses[static_cast<size_t>(ultima_ - 1)].mes, *common::ConexionBD);
    Txt_MontoPagado->setText(QString::number(pagado));
    // The balances the booking pays, as the grid holds them.
    qint64 saldo = 0;
    for (int r = primera_; r <= ultima_; ++r)
        saldo += plan_.meses[static_cast<size_t>(r - 1)].saldo();
    txt_Monto_Pago->setText(QString::number(saldo));
    unMes_ = primera_ == ultima_;
    txt_Monto_Pago->setEnabled(unMes_);
}

void Form_Cajas::Btn_Agregar_Click()
{
    const AlumnoCaja2004* a = alumnoSeleccionado();
    const bool conMeses = a != nullptr && !plan_.meses.empty() && Cmb_mes_pago->currentIndex() >= 0;
    ReservaCaja2004 r = conMeses ? ReservaDeAlumno2004(txt_nomapo_caja->text(), rutApo_, *a, plan_) : ReservaCaja2004{};
    r.nombreApoderado = txt_nomapo_caja->text();
    r.rutApo = rutApo_;
    r.alumnoSeleccionado = conMeses && r.alumnoSeleccionado;
    r.monto = txt_Monto_Pago->text();
    r.folio = txt_folio_disp->text();
    r.emision = Dtp_Fec_emision->date();
    if (r.alumnoSeleccionado) {
        for (int f = primera_; f <= ultima_; ++f)
            r.meses.push_back(plan_.meses.at(static_cast<size_t>(f - 1)));
    }
    if (const auto rechazo = ValidaReserva2004(r)) {
        if (rechazo->campo == CampoReserva2004::Monto)
            avisaYSeleccionaCajas2004(txt_Monto_Pago, rechazo->mensaje);
        else
            platform::dialogs().message(rechazo->mensaje);
        return;
    }
    if (platform::dialogs().message(PreguntaReserva2004(r)) != platform::Answer::Yes)
        return;
    try {
        const ResultadoReserva2004 hecho = AgregaAlLibro2004(r, *common::ConexionBD);
        if (hecho.estado != EstadoReserva2004::Agregada) {
            platform::dialogs().message(hecho.mensaje());
            return;
        }
    } catch (const ErrorFinanzas& e) {
        anomaliaCajas2004(e.numero(), e.descripcion());
        return;
    } catch (const platform::DbError& e) {
        anomaliaCajas2004(e.nativeCode(), e.message());
        return;
    }
    protegido([&] {
        RefrescaFolios();
        Grd_alumat_caja_Click(filaAlumno_);
    });
}

void Form_Cajas::RefrescaFolios()
{
    const UltimosFolios2004 u = LeeUltimosFolios2004(inicio_.convenio, *common::ConexionBD);
    Lbl_Ult_Fola->setText(u.subvencionado);
    Lbl_Ult_FolaPart->setText(u.particular);
}

// --- Payments view ----------------------------------------------------------------------------

void Form_Cajas::CargaDeuda(const QString& rutApo)
{
    cmb_mes_consulta->clear();
    cuotasConsulta_.clear();
    const std::vector<CuotaAnualidad2004> cuotas = AnualidadApoderado2004(rutApo, *common::ConexionBD);
    if (cuotas.empty())
        return;
    cmb_mes_consulta->addItem(QStringLiteral("Todos los meses"));
    cuotasConsulta_.push_back(0);
    for (const CuotaAnualidad2004& c : cuotas) {
        cmb_mes_consulta->addItem(common::NombreMes(c.mes));
        cuotasConsulta_.push_back(c.idCuota);
    }
    cmb_mes_consulta->setCurrentIndex(-1);
}

void Form_Cajas::IniciaTablaPagos()
{
    grd_tabla_pagos->clear();
    grd_tabla_pagos->setFormatString(QStringLiteral(
        "^ Item  |^ Cuota Mes    |Fecha Pago  |Forma de Pago  |Pagado |Nº Boleta    |Fec.Emisión |Monto Boleta|Nombre del Alumno"));
    grd_tabla_pagos->setRows(12);
    grd_tabla_pagos->setFixedRows(1);
    grd_tabla_pagos->setFixedCols(0);
    const int anchos[9] = {400, 1100, 1050, 1200, 1000, 1000, 1050, 1100, 3100};
    for (int c = 0; c < 9; ++c)
        grd_tabla_pagos->setColWidth(c, anchos[c]);
    // The payments of one month, read one after another, show their month once.
    grd_tabla_pagos->setMergeCol(1, true);
}

void Form_Cajas::Btn_CargaPagos_Click()
{
    IniciaTablaPagos();
    const int indice = cmb_mes_consulta->currentIndex();
    if (indice < 0 || indice >= static_cast<int>(cuotasConsulta_.size()))
        return;
    const std::optional<qint64> cuota =
        indice == 0 ? std::nullopt : std::optional<qint64>(cuotasConsulta_[static_cast<size_t>(indice)]);
    // "Alumno" shows the selected student's payments: none while no student is selected.
    QString alumno;
    if (Opt_Muestra_Pagos[0]->isChecked()) {
        if (!alumnoSel_)
            return;
        alumno = ciAluSel_;
    }
    const std::vector<PagoEfectuado2004> pagos = PagosEfectuados2004(rutApo_, cuota, alumno, *common::ConexionBD);
    const int n = static_cast<int>(pagos.size());
    grd_tabla_pagos->setRows(12 + n);
    for (int i = 0; i < n; ++i) {
        const PagoEfectuado2004& p = pagos[static_cast<size_t>(i)];
        const QString celdas[9] = {QString::number(i + 1), p.cuotaMes, p.fechaPago, p.formaPago, QString::number(p.pagado),
                                   p.folio, p.emision, QString::number(p.montoBoleta), p.alumno};
        for (int c = 0; c < 9; ++c)
            grd_tabla_pagos->setTextMatrix(i + 1, c, celdas[c]);
    }
}

}  // namespace kalmeo::finance
