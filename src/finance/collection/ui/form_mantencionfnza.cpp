#include "finance/collection/ui/form_mantencionfnza.h"

#include "common/conexion.h"
#include "common/listas.h"
#include "common/ui/anchos.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/mayusculas.h"
#include "finance/collection/mantencion_finanzas.h"
#include "finance/collection/ui/texto_mayusculas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

int mantencionPx(int twips) { return twips / 15; }

constexpr int kMantencionLargoCuerpo = 65535 / 4;

template <typename W>
W* mantencionControl(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

Form_MantencionFnza* Form_MantencionFnza::Abre(const QString& modo)
{
    if (modo != QLatin1String("FCartas") && modo != QLatin1String("Cescol"))
        return nullptr;
    return new Form_MantencionFnza(modo);
}

Form_MantencionFnza::Form_MantencionFnza(const QString& modo)
{
    setObjectName(QStringLiteral("Form_MantencionFnza"));
    auto* l = new QVBoxLayout(this);
    construyeCartas();
    construyeCescol();
    l->addWidget(Frame_Cartas);
    l->addWidget(Frame_CEscol);
    common::EscribeEnMayusculasTodas(this);
    EscribeTextoEnMayusculas(txt_cuerpo_carta);
    if (modo == QLatin1String("FCartas")) {
        setWindowTitle(QStringLiteral("Mantención Cartas de Cobranza"));
        resize(mantencionPx(8235), mantencionPx(7350));
        OcultaFrames();
        InigrillaCartas();
        edicion_ = false;
        Frame_Cartas->show();
        return;
    }
    setWindowTitle(QStringLiteral("Control de Descuentos"));
    resize(mantencionPx(9000), mantencionPx(7500));
    OcultaFrames();
    InigrillaCescol();
    Frame_CEscol->show();
    platform::Connection& cn = *common::ConexionBD;
    Cmb_Anho_CEscol->addItems(AnnosDescuentos(cn));
    common::LlenaComboCodigos(*Cmb_Tipens_Cescol,
                              common::ItemsConCodigo(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                                     QStringLiteral("cod_ens"), {}, cn),
                              codigosTipos_);
    Cmb_Tipens_Cescol->setCurrentIndex(-1);
}

void Form_MantencionFnza::construyeCartas()
{
    Frame_Cartas = mantencionControl(new QGroupBox(QStringLiteral("Mantención Cartas de Cobranza"), this), "Frame_Cartas");
    auto* lista = new QGroupBox(QStringLiteral("Listado de Cartas"), Frame_Cartas);
    Grd_Cartas_Cob = mantencionControl(new platform::FlexGrid(lista), "Grd_Cartas_Cob");
    auto* ll = new QVBoxLayout(lista);
    ll->addWidget(Grd_Cartas_Cob);
    txt_descrip_carta = mantencionControl(new QLineEdit(Frame_Cartas), "txt_descrip_carta");
    txt_cod_carta = mantencionControl(new QLineEdit(Frame_Cartas), "txt_cod_carta");
    txt_tit_carta = mantencionControl(new QLineEdit(Frame_Cartas), "txt_tit_carta");
    txt_cuerpo_carta = mantencionControl(new QPlainTextEdit(Frame_Cartas), "txt_cuerpo_carta");
    Txt_Pie_Carta = mantencionControl(new QLineEdit(Frame_Cartas), "Txt_Pie_Carta");
    Cmb_Cuotas_Mora = mantencionControl(new QComboBox(Frame_Cartas), "Cmb_Cuotas_Mora");
    for (int n = 0; n <= 10; ++n)
        Cmb_Cuotas_Mora->addItem(QString::number(n));
    Cmb_Cuotas_Mora->setCurrentIndex(-1);
    // Each box holds no more than its column.
    common::LimitaCaja(txt_descrip_carta, 60, QStringLiteral("Descripción"));
    common::LimitaCaja(txt_cod_carta, 10, QStringLiteral("Código"));
    common::LimitaCaja(txt_tit_carta, 250, QStringLiteral("Título"));
    common::LimitaCaja(Txt_Pie_Carta, 1000, QStringLiteral("Pie de Página"));
    // The body's column holds 65,535 bytes: as many characters as fit when each takes four.
    common::LimitaCaja(txt_cuerpo_carta, kMantencionLargoCuerpo, QStringLiteral("Cuerpo"));
    Btn_Ace_Cob = mantencionControl(new QPushButton(QStringLiteral("Aceptar"), Frame_Cartas), "Btn_Ace_Cob");
    Btn_Elim_Cob = mantencionControl(new QPushButton(QStringLiteral("Eliminar"), Frame_Cartas), "Btn_Elim_Cob");
    Btn_Limpiar_Cob = mantencionControl(new QPushButton(QStringLiteral("Limpiar"), Frame_Cartas), "Btn_Limpiar_Cob");
    Btn_Can_Cob = mantencionControl(new QPushButton(QStringLiteral("Cancelar"), Frame_Cartas), "Btn_Can_Cob");
    auto* lf = new QGridLayout(Frame_Cartas);
    lf->addWidget(lista, 0, 0, 1, 2);
    int fila = 1;
    for (const auto& [titulo, caja] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Descripción", txt_descrip_carta},
             {"Código", txt_cod_carta},
             {"Título", txt_tit_carta},
             {"Cuerpo", txt_cuerpo_carta},
             {"Pie de Página", Txt_Pie_Carta},
             {"Nº Cuotas en Mora", Cmb_Cuotas_Mora}}) {
        lf->addWidget(new QLabel(QString::fromUtf8(titulo), Frame_Cartas), fila, 0);
        lf->addWidget(caja, fila++, 1);
    }
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {Btn_Ace_Cob, Btn_Elim_Cob, Btn_Limpiar_Cob, Btn_Can_Cob})
        lb->addWidget(b);
    lf->addLayout(lb, fila, 0, 1, 2);
    connect(Grd_Cartas_Cob, &platform::FlexGrid::cellDoubleClicked, this, [this](int f, int) { CargaCarta(f); });
    connect(Btn_Ace_Cob, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { AceptaCarta(); }); });
    connect(Btn_Elim_Cob, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { EliminaCarta(); }); });
    connect(Btn_Limpiar_Cob, &QPushButton::clicked, this, [this] { LimpiaCarta(); });
    connect(Btn_Can_Cob, &QPushButton::clicked, this, &QWidget::close);
}

void Form_MantencionFnza::construyeCescol()
{
    Frame_CEscol = mantencionControl(new QGroupBox(QStringLiteral("Control de Descuentos"), this), "Frame_CEscol");
    Grd_CEscol = mantencionControl(new platform::FlexGrid(Frame_CEscol), "Grd_CEscol");
    Txt_Colegio_CEscol = mantencionControl(new QLineEdit(Frame_CEscol), "Txt_Colegio_CEscol");
    Cmb_Anho_CEscol = mantencionControl(new QComboBox(Frame_CEscol), "Cmb_Anho_CEscol");
    Cmb_Tipens_Cescol = mantencionControl(new QComboBox(Frame_CEscol), "Cmb_Tipens_Cescol");
    Cmb_Tipens_Cescol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Cmb_Nivel_CEscol = mantencionControl(new QComboBox(Frame_CEscol), "Cmb_Nivel_CEscol");
    auto* montos = new QGroupBox(QStringLiteral("Arancel Base y Porcentajes de Descuento"), Frame_CEscol);
    Txt_ArancelBase = mantencionControl(new QLineEdit(montos), "Txt_ArancelBase");
    Txt_PorHer = mantencionControl(new QLineEdit(montos), "Txt_PorHer");
    Txt_PorHerDec = mantencionControl(new QLineEdit(montos), "Txt_PorHerDec");
    Txt_PorConv = mantencionControl(new QLineEdit(montos), "Txt_PorConv");
    Txt_PorConvDec = mantencionControl(new QLineEdit(montos), "Txt_PorConvDec");
    auto* lm = new QGridLayout(montos);
    lm->addWidget(new QLabel(QStringLiteral("Monto Arancel Base"), montos), 0, 0);
    lm->addWidget(Txt_ArancelBase, 0, 1, 1, 3);
    lm->addWidget(new QLabel(QStringLiteral("Descuento por Hermanos"), montos), 1, 0);
    lm->addWidget(Txt_PorHer, 1, 1);
    lm->addWidget(new QLabel(QStringLiteral(","), montos), 1, 2);
    lm->addWidget(Txt_PorHerDec, 1, 3);
    lm->addWidget(new QLabel(QStringLiteral("Convenio por Institución"), montos), 2, 0);
    lm->addWidget(Txt_PorConv, 2, 1);
    lm->addWidget(new QLabel(QStringLiteral(","), montos), 2, 2);
    lm->addWidget(Txt_PorConvDec, 2, 3);
    Btn_LimCescol = mantencionControl(new QPushButton(QStringLiteral("Limpiar"), Frame_CEscol), "Btn_LimCescol");
    Btn_AceCescol = mantencionControl(new QPushButton(QStringLiteral("Aceptar"), Frame_CEscol), "Btn_AceCescol");
    Btn_EliCescol = mantencionControl(new QPushButton(QStringLiteral("Eliminar"), Frame_CEscol), "Btn_EliCescol");
    Btn_CanCescol = mantencionControl(new QPushButton(QStringLiteral("Cancelar"), Frame_CEscol), "Btn_CanCescol");
    auto* lf = new QGridLayout(Frame_CEscol);
    lf->addWidget(Grd_CEscol, 0, 0, 1, 4);
    int fila = 1;
    for (const auto& [titulo, caja] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Establecimiento", Txt_Colegio_CEscol},
             {"Año Escolar", Cmb_Anho_CEscol},
             {"Tipo de Enseñanza", Cmb_Tipens_Cescol},
             {"Nivel", Cmb_Nivel_CEscol}}) {
        lf->addWidget(new QLabel(QString::fromUtf8(titulo), Frame_CEscol), fila, 0);
        lf->addWidget(caja, fila++, 1);
    }
    lf->addWidget(montos, 1, 2, 4, 2);
    auto* lb = new QHBoxLayout;
    for (QPushButton* b : {Btn_LimCescol, Btn_AceCescol, Btn_EliCescol, Btn_CanCescol})
        lb->addWidget(b);
    lf->addLayout(lb, fila, 0, 1, 4);
    connect(Grd_CEscol, &platform::FlexGrid::cellDoubleClicked, this, [this](int f, int) { CargaDescuento(f); });
    connect(Cmb_Tipens_Cescol, &QComboBox::activated, this,
            [this] { common::AtrapaEnVentana(this, [this] { EligeTipoEnsenanza(); }); });
    // The frame saves nothing: its Limpiar, Aceptar and Eliminar have no behaviour.
    connect(Btn_CanCescol, &QPushButton::clicked, this, &QWidget::close);
}

void Form_MantencionFnza::OcultaFrames()
{
    Frame_Cartas->hide();
    Frame_CEscol->hide();
}

void Form_MantencionFnza::InigrillaCartas()
{
    common::ArregloGrilla filas;
    for (const data::Comunicado& c : LeeComunicados(*common::ConexionBD))
        filas.push_back({c.descripcion, c.codigo, c.titulo, c.cuerpo, c.pie, QString::number(c.cuotasMora)});
    common::LlenaGrilla(*Grd_Cartas_Cob, QStringLiteral("Descripción, Código, Título, Cuerpo, Pie, Cuotas en mora"), filas);
    const int anchos[] = {2300, 800, 3100, 0, 0, 1200};
    for (int c = 0; c < 6; ++c)
        Grd_Cartas_Cob->setColWidth(c, anchos[c]);
}

void Form_MantencionFnza::CargaCarta(int fila)
{
    if (fila < 1 || fila >= Grd_Cartas_Cob->rows() || Grd_Cartas_Cob->textMatrix(fila, 1).isEmpty())
        return;
    txt_descrip_carta->setText(Grd_Cartas_Cob->textMatrix(fila, 0));
    txt_cod_carta->setText(Grd_Cartas_Cob->textMatrix(fila, 1));
    txt_tit_carta->setText(Grd_Cartas_Cob->textMatrix(fila, 2));
    txt_cuerpo_carta->setPlainText(Grd_Cartas_Cob->textMatrix(fila, 3));
    Txt_Pie_Carta->setText(Grd_Cartas_Cob->textMatrix(fila, 4));
    Cmb_Cuotas_Mora->setCurrentIndex(Cmb_Cuotas_Mora->findText(Grd_Cartas_Cob->textMatrix(fila, 5)));
    cargada_ = data::Comunicado{Grd_Cartas_Cob->textMatrix(fila, 1),        Grd_Cartas_Cob->textMatrix(fila, 0),
                                Grd_Cartas_Cob->textMatrix(fila, 2),        Grd_Cartas_Cob->textMatrix(fila, 3),
                                Grd_Cartas_Cob->textMatrix(fila, 4),        Grd_Cartas_Cob->textMatrix(fila, 5).toInt()};
    edicion_ = true;
    txt_cod_carta->setEnabled(false);
}

void Form_MantencionFnza::AceptaCarta()
{
    CajasComunicado cajas;
    cajas.descripcion = txt_descrip_carta->text();
    cajas.codigo = txt_cod_carta->text();
    cajas.titulo = txt_tit_carta->text();
    cajas.cuerpo = txt_cuerpo_carta->toPlainText();
    cajas.pie = Txt_Pie_Carta->text();
    cajas.cuotasMora = Cmb_Cuotas_Mora->currentText();
    const ValidacionComunicado v = ValidaComunicado(cajas);
    if (!v.fila) {
        platform::msgBox(v.mensaje, platform::Icon::Information);
        return;
    }
    const QString falla =
        GuardaComunicado(*v.fila, edicion_ && cargada_ ? &*cargada_ : nullptr, *common::ConexionBD);
    if (!falla.isEmpty()) {
        // The fields keep what the user typed.
        platform::msgBox(falla, platform::Icon::Warning);
        return;
    }
    LimpiaCarta();
    InigrillaCartas();
}

void Form_MantencionFnza::EliminaCarta()
{
    if (platform::msgBox(PreguntaEliminaComunicado(txt_cod_carta->text()), platform::Icon::Question, QString(),
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const QString falla = BorraComunicado(txt_cod_carta->text(), *common::ConexionBD);
    if (!falla.isEmpty())
        platform::msgBox(falla, platform::Icon::Warning);
    LimpiaCarta();
    InigrillaCartas();
}

void Form_MantencionFnza::LimpiaCarta()
{
    txt_descrip_carta->clear();
    txt_cod_carta->clear();
    txt_tit_carta->clear();
    txt_cuerpo_carta->clear();
    Txt_Pie_Carta->clear();
    Cmb_Cuotas_Mora->setCurrentIndex(-1);
    txt_cod_carta->setEnabled(true);
    txt_descrip_carta->setFocus();
    edicion_ = false;
    cargada_.reset();
}

void Form_MantencionFnza::InigrillaCescol()
{
    platform::FlexGrid* g = Grd_CEscol;
    g->clear();
    g->setCols(9);
    g->setRows(3);
    g->setFixedCols(0);
    g->setFixedRows(2);
    const QStringList arriba{QString(), QString(), QString(), QString(), QStringLiteral("% Descuentos"),
                             QStringLiteral("% Descuentos"), QString(), QString(), QString()};
    const QStringList titulos{QStringLiteral("Colegio"), QStringLiteral("Año"), QStringLiteral("Tipo Enseñanza"),
                              QStringLiteral("Nivel"), QStringLiteral("Convenio"), QStringLiteral("Hmnos."),
                              QStringLiteral("Arancel"), QStringLiteral("CodColegio"), QStringLiteral("CodCurso")};
    const int anchos[] = {2200, 500, 2500, 450, 800, 800, 700, 0, 0};
    for (int c = 0; c < 9; ++c) {
        g->setTextMatrix(0, c, arriba[c]);
        g->setTextMatrix(1, c, titulos[c]);
        g->setColWidth(c, anchos[c]);
        if (c == 1 || c >= 3)
            g->setColAlignment(c, Qt::AlignCenter);
    }
    g->mergeEqualCells(0);
    g->mergeEqualCells(1);
    const std::vector<FilaDescuento> filas = LeeDescuentos(*common::ConexionBD);
    int fila = 2;
    for (const FilaDescuento& d : filas) {
        if (fila >= g->rows())
            g->setRows(fila + 1);
        const QStringList celdas{d.nombreColegio, d.agno,    d.tipoEnsenanza, d.nivel, d.convenio,
                                 d.hermanos,      d.arancel, d.colegio,       d.curso};
        for (int c = 0; c < 9; ++c)
            g->setTextMatrix(fila, c, celdas[c]);
        ++fila;
    }
}

void Form_MantencionFnza::EligeTipoEnsenanza()
{
    const int i = Cmb_Tipens_Cescol->currentIndex();
    if (i < 0 || i >= codigosTipos_.size())
        return;
    const QString maximo = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                            QStringLiteral("cod_ens = ?"), {codigosTipos_[i]}, *common::ConexionBD);
    if (maximo.isEmpty())
        return;
    Cmb_Nivel_CEscol->clear();
    Cmb_Nivel_CEscol->addItems(NivelesTipoEnsenanza(maximo));
}

void Form_MantencionFnza::CargaDescuento(int fila)
{
    if (fila < 2 || fila >= Grd_CEscol->rows() || Grd_CEscol->textMatrix(fila, 8).isEmpty())
        return;
    Txt_Colegio_CEscol->setText(Grd_CEscol->textMatrix(fila, 0));
    Cmb_Anho_CEscol->setCurrentIndex(Cmb_Anho_CEscol->findText(Grd_CEscol->textMatrix(fila, 1)));
    Cmb_Tipens_Cescol->setCurrentIndex(common::IndiceEnCombo(*Cmb_Tipens_Cescol, Grd_CEscol->textMatrix(fila, 2)));
    EligeTipoEnsenanza();
    Cmb_Nivel_CEscol->setCurrentIndex(common::IndiceEnCombo(*Cmb_Nivel_CEscol, Grd_CEscol->textMatrix(fila, 3)));
    const auto [convEntero, convDecimal] = PartesPorcentaje(Grd_CEscol->textMatrix(fila, 4));
    Txt_PorConv->setText(convEntero);
    Txt_PorConvDec->setText(convDecimal);
    const auto [herEntero, herDecimal] = PartesPorcentaje(Grd_CEscol->textMatrix(fila, 5));
    Txt_PorHer->setText(herEntero);
    Txt_PorHerDec->setText(herDecimal);
    Txt_ArancelBase->setText(Grd_CEscol->textMatrix(fila, 6));
    edicion_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Txt_Colegio_CEscol, Cmb_Anho_CEscol, Cmb_Tipens_Cescol, Cmb_Nivel_CEscol})
        w->setEnabled(false);
}

}  // namespace kalmeo::finance
