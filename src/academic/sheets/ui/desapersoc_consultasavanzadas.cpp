#include "academic/sheets/ui/desapersoc_consultasavanzadas.h"

#include "academic/sheets/impresion_hoja.h"
#include "academic/sheets/perfil_hoja.h"
#include "academic/sheets/ui/lanza_informe.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::academic {

namespace {

template <typename W>
W* nombradoConsulta(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

void cabeceraConsulta(platform::FlexGrid* g, const QStringList& titulos, const std::vector<int>& anchos)
{
    g->setFixedCols(0);
    g->setCols(static_cast<int>(titulos.size()));
    g->setRows(2);
    for (int c = 0; c < titulos.size(); ++c) {
        g->setTextMatrix(0, c, titulos[c]);
        g->setCellFontBold(0, c, true);
        g->setColWidth(c, anchos[static_cast<size_t>(c)]);
    }
    g->setRow(0);
}

void reinicia(QComboBox* c)
{
    c->clear();
    c->addItem(QStringLiteral("*"));
    c->setCurrentIndex(-1);
}

}  // namespace

DesaPerSoc_ConsutasAvanzadas::DesaPerSoc_ConsutasAvanzadas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesaPerSoc_ConsutasAvanzadas"));
    setWindowTitle(QStringLiteral("Consulta Avanzada de Informes de Desarrollo Personal"));
    auto* filtros = new QGroupBox(QStringLiteral("Filtros de Búsqueda"), this);
    SSTab1 = nombradoConsulta(new QTabWidget(filtros), QStringLiteral("SSTab1"));
    auto* tab0 = new QGroupBox(QStringLiteral("Alumno"));
    Text1 = nombradoConsulta(new QLineEdit(tab0), QStringLiteral("Text1"));
    Text2 = nombradoConsulta(new QLineEdit(tab0), QStringLiteral("Text2"));
    List1 = nombradoConsulta(new QListWidget(tab0), QStringLiteral("List1"));
    List2 = nombradoConsulta(new QListWidget(tab0), QStringLiteral("List2"));
    List1->hide();
    List2->hide();
    MSFGinf = nombradoConsulta(new platform::FlexGrid(tab0), QStringLiteral("MSFGinf"));
    cabeceraConsulta(MSFGinf,
                     {"CI_ALU", "CI_PROF", "Nº Folio", "Curso", "Letra", "Semestre", "Año", "COD_ENS", "Enseñanza",
                      "Observaciones"},
                     {0, 0, 950, 650, 630, 890, 468, 0, 1050, 4800});
    auto* ver = nombradoConsulta(new QPushButton(QStringLiteral("Ver Informe"), tab0), QStringLiteral("Command1"));
    auto* imprimir = nombradoConsulta(new QPushButton(QStringLiteral("Imprimir Informe"), tab0), QStringLiteral("Command2"));
    imprimir->setEnabled(false);
    auto* g0 = new QGridLayout(tab0);
    g0->addWidget(new QLabel(QStringLiteral("Nombre"), tab0), 0, 0);
    g0->addWidget(Text1, 0, 1);
    g0->addWidget(new QLabel(QStringLiteral("Run"), tab0), 0, 2);
    g0->addWidget(Text2, 0, 3);
    g0->addWidget(List1, 1, 1);
    g0->addWidget(List2, 1, 3);
    g0->addWidget(MSFGinf, 2, 0, 1, 4);
    auto* b0 = new QHBoxLayout;
    b0->addStretch();
    b0->addWidget(ver);
    b0->addWidget(imprimir);
    g0->addLayout(b0, 3, 0, 1, 4);
    SSTab1->addTab(tab0, QStringLiteral("Por Nombre o Rut"));

    auto* tab1 = new QGroupBox(QStringLiteral("Filtro Avanzado"));
    IMCagno = nombradoConsulta(new QComboBox(tab1), QStringLiteral("IMCagno"));
    IMCper = nombradoConsulta(new QComboBox(tab1), QStringLiteral("IMCper"));
    IMCcod = nombradoConsulta(new QComboBox(tab1), QStringLiteral("IMCcod"));
    IMCgra = nombradoConsulta(new QComboBox(tab1), QStringLiteral("IMCgra"));
    IMCletra = nombradoConsulta(new QComboBox(tab1), QStringLiteral("IMCletra"));
    MSFGaec = nombradoConsulta(new platform::FlexGrid(tab1), QStringLiteral("MSFGaec"));
    cabeceraConsulta(MSFGaec, {"CI", "Año", "Semestre", "Codigo Enseñanza", "Grado", "Letra", "Apellidos y Nombres"},
                     {0, 450, 800, 750, 650, 630, 4900});
    auto* ir = nombradoConsulta(new QPushButton(QStringLiteral("Ir"), tab1), QStringLiteral("Command3"));
    auto* listas = new QHBoxLayout;
    const std::pair<const char*, QComboBox*> etiquetas[] = {
        {"Año:", IMCagno}, {"Periodo:", IMCper}, {"Enseñanza:", IMCcod}, {"Grado:", IMCgra}, {"Letra:", IMCletra}};
    for (const auto& [t, c] : etiquetas) {
        listas->addWidget(new QLabel(QString::fromUtf8(t), tab1));
        listas->addWidget(c);
        if (c != IMCagno)
            connect(c, &QComboBox::activated, this, [this, c = c] { IMC_Click(c); });
    }
    // The period and the teaching type can also be typed; typing "*" widens the search.
    for (QComboBox* c : {IMCper, IMCcod}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c] { IMC_Change(c); });
    }
    auto* v1 = new QVBoxLayout(tab1);
    v1->addLayout(listas);
    v1->addWidget(MSFGaec);
    v1->addWidget(ir, 0, Qt::AlignRight);
    SSTab1->addTab(tab1, QStringLiteral("Por Año, Enseñanza  y Curso"));
    (new QVBoxLayout(filtros))->addWidget(SSTab1);
    (new QVBoxLayout(this))->addWidget(filtros);
    resize(900, 560);

    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (enCarga_ || t.isEmpty())
            return;
        List1->clear();
        List1->addItems(NombresQueEmpiezan(t, common::mainConnection()));
        List1->show();
        List2->hide();
    });
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (enCarga_ || t.isEmpty())
            return;
        List2->clear();
        List2->addItems(RutsQueEmpiezan(t, common::mainConnection()));
        List2->show();
        List1->hide();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { List1_DblClick(List1->row(i)); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { List2_DblClick(List2->row(i)); });
    connect(MSFGaec, &platform::FlexGrid::cellDoubleClicked, this, [this](int, int) { Command3_Click(); });
    connect(ir, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(ver, &QPushButton::clicked, this, [this] { Command1_Click(); });

    try {
        auto& cn = common::mainConnection();
        IMCagno->addItems(AgnosConsulta(cn));
        IMCagno->setCurrentIndex(IMCagno->count() > 0 ? 0 : -1);
        reinicia(IMCper);
        if (IMCagno->count() > 0)
            IMCper->addItems(ValoresConsulta(QStringLiteral("periodo"), filtro(0), cn));
        IMCper->setCurrentIndex(0);
        reinicia(IMCcod);
        reinicia(IMCgra);
        reinicia(IMCletra);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Form_Load"));
    }
}

bool DesaPerSoc_ConsutasAvanzadas::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        auto* caja = static_cast<QLineEdit*>(watched);
        QListWidget* lista = caja == Text1 ? List1 : List2;
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter takes the list's first entry without searching again.
            if (lista->count() > 0) {
                lista->setCurrentRow(0);
                enCarga_ = true;
                caja->setText(lista->item(0)->text());
                enCarga_ = false;
            }
            return true;
        }
        // What is typed goes in in capitals.
        const QString texto = k->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && texto != texto.toUpper()) {
            caja->insert(texto.toUpper());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FiltroConsulta DesaPerSoc_ConsutasAvanzadas::filtro(int hasta) const
{
    FiltroConsulta f;
    f.agno = IMCagno->currentText();
    if (hasta >= 1)
        f.periodo = IMCper->currentText();
    if (hasta >= 2)
        f.codEns = IMCcod->currentText();
    if (hasta >= 3)
        f.grado = IMCgra->currentText();
    if (hasta >= 4)
        f.letra = IMCletra->currentText();
    return f;
}

void DesaPerSoc_ConsutasAvanzadas::llenaLista(QComboBox* lista, const QString& columna, const FiltroConsulta& f)
{
    lista->clear();
    lista->addItem(QStringLiteral("*"));
    lista->addItems(ValoresConsulta(columna, f, common::mainConnection()));
    lista->setCurrentIndex(0);
}

void DesaPerSoc_ConsutasAvanzadas::llenaConsulta(const FiltroConsulta& f)
{
    const std::vector<FilaConsultaInforme> filas = ConsultaInformes(f, common::mainConnection());
    MSFGaec->setRows(static_cast<int>(filas.size()) + 1);
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const FilaConsultaInforme& r = filas[static_cast<size_t>(i)];
        const QStringList c{r.ciAlu, QString::number(r.agno), QString::number(r.periodo), r.codEns, r.numGra, r.letra,
                            r.nombre};
        for (int k = 0; k < c.size(); ++k)
            MSFGaec->setTextMatrix(i + 1, k, c[k]);
    }
    MSFGaec->setRow(static_cast<int>(filas.size()));
}

void DesaPerSoc_ConsutasAvanzadas::IMC_Click(QComboBox* lista)
{
    const auto es = [](QComboBox* c) { return c->currentText() == QLatin1String("*"); };
    try {
        if (lista == IMCper) {
            if (es(IMCper)) {
                IMCcod->clear();
                reinicia(IMCgra);
                reinicia(IMCletra);
                llenaConsulta(filtro(0));
            } else {
                llenaConsulta(filtro(1));
                llenaLista(IMCcod, QStringLiteral("cod_ens"), filtro(1));
            }
        } else if (lista == IMCcod && !es(IMCper)) {
            if (es(IMCcod)) {
                reinicia(IMCgra);
                reinicia(IMCletra);
                llenaConsulta(filtro(1));
            } else {
                llenaConsulta(filtro(2));
                llenaLista(IMCgra, QStringLiteral("num_gra"), filtro(2));
            }
        } else if (lista == IMCgra && !es(IMCper) && !es(IMCcod)) {
            if (es(IMCgra)) {
                reinicia(IMCletra);
                llenaConsulta(filtro(2));
            } else {
                llenaConsulta(filtro(3));
                llenaLista(IMCletra, QStringLiteral("let_cur"), filtro(3));
            }
        } else if (lista == IMCletra && !es(IMCper) && !es(IMCcod) && !es(IMCgra)) {
            llenaConsulta(filtro(es(IMCletra) ? 3 : 4));
        }
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Filtro"));
    }
}

void DesaPerSoc_ConsutasAvanzadas::IMC_Change(QComboBox* lista)
{
    // Only a text turned into "*" reacts, as the click on that entry would.
    if (lista->currentText() != QLatin1String("*"))
        return;
    if (lista == IMCper && IMCagno->currentText() != QLatin1String("*"))
        IMC_Click(IMCper);
    else if (lista == IMCcod)
        IMC_Click(IMCcod);
}

void DesaPerSoc_ConsutasAvanzadas::List1_DblClick(int fila)
{
    if (fila < 0 || fila >= List1->count())
        return;
    enCarga_ = true;
    Text1->setText(List1->item(fila)->text());
    List1->hide();
    List2->hide();
    Text2->setText(RutDeNombre(Text1->text(), common::mainConnection()));
    enCarga_ = false;
    listaInformes();
}

void DesaPerSoc_ConsutasAvanzadas::List2_DblClick(int fila)
{
    if (fila < 0 || fila >= List2->count())
        return;
    enCarga_ = true;
    Text2->setText(List2->item(fila)->text());
    List1->hide();
    List2->hide();
    Text1->setText(NombreDeRut(Text2->text(), common::mainConnection()));
    enCarga_ = false;
    listaInformes();
}

void DesaPerSoc_ConsutasAvanzadas::listaInformes()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty())
        return;
    const std::vector<InformeConsultado> r = InformesDeAlumno(Text2->text(), common::mainConnection());
    MSFGinf->setRows(static_cast<int>(r.size()) + 1);
    for (int i = 0; i < static_cast<int>(r.size()); ++i) {
        const InformeConsultado& h = r[static_cast<size_t>(i)];
        const QStringList c{h.ciAlu,  h.rutProf, QString::number(h.folio), h.numGra, h.letra, QString::number(h.periodo),
                            QString::number(h.agno), h.codEns, CaptionEnsenanza(h.codEns), h.observaciones};
        for (int k = 0; k < c.size(); ++k)
            MSFGinf->setTextMatrix(i + 1, k, c[k]);
    }
    MSFGinf->setRow(static_cast<int>(r.size()));
}

void DesaPerSoc_ConsutasAvanzadas::Command3_Click()
{
    const int fila = MSFGaec->row();
    if (fila < 1 || MSFGaec->textMatrix(fila, 0).isEmpty())
        return;
    const QString rut = MSFGaec->textMatrix(fila, 0);
    enCarga_ = true;
    Text2->setText(rut);
    Text1->setText(NombreDeRut(rut, common::mainConnection()));
    enCarga_ = false;
    listaInformes();
    SSTab1->setCurrentIndex(0);
}

void DesaPerSoc_ConsutasAvanzadas::Command1_Click()
{
    const int fila = MSFGinf->row();
    if (fila < 1 || MSFGinf->textMatrix(fila, 2).isEmpty())
        return;
    try {
        auto& cn = common::mainConnection();
        const std::optional<CampusImpresion> campus = LeeCampusImpresion(cn);
        if (!campus)
            return;
        if (const auto p = InformeReimpresion(MSFGinf->textMatrix(fila, 2).toInt(), MSFGinf->textMatrix(fila, 7),
                                              NumeroGrado(MSFGinf->textMatrix(fila, 3)), *campus,
                                              QDateTime::currentDateTime()))
            LanzaInforme(*p);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, objectName() + QStringLiteral(".Command1_Click"));
    }
}

}  // namespace kalmeo::academic
