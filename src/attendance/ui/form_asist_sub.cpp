#include "attendance/ui/form_asist_sub.h"

#include "attendance/ui/asistencia_calendario.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace kalmeo::attendance {

namespace {

int pxSub(int twips) { return twips / 15; }

void ponSub(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(pxSub(left), pxSub(top), pxSub(width), pxSub(height));
}

QLabel* etiquetaSub(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    ponSub(l, left, top, width, 255);
    return l;
}

QListWidget* listaSimple(QWidget* padre, const char* nombre, int left, int top, int width, int height)
{
    auto* l = new QListWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    ponSub(l, left, top, width, height);
    return l;
}

QString seleccionado(const QListWidget* lista)
{
    const QListWidgetItem* item = lista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

platform::Connection& cnSub() { return common::mainConnection(); }

}  // namespace

template <typename F>
void Form_asist_sub::atrapa(const char* origen, F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("Form_asist_sub.") + QString::fromLatin1(origen));
    }
}

Form_asist_sub::Form_asist_sub(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));

    fraModo = new QGroupBox(QStringLiteral("Modo de Revisión"), this);
    fraModo->setObjectName(QStringLiteral("fraModo"));
    ponSub(fraModo, 120, 120, 3600, 2400);
    Label7[0] = etiquetaSub(fraModo, QStringLiteral("Label7_0"), QStringLiteral("Mes"), 120, 300, 600);
    cmbListaMeses = new QComboBox(fraModo);
    cmbListaMeses->setObjectName(QStringLiteral("cmbListaMeses"));
    ponSub(cmbListaMeses, 840, 270, 2500, 315);
    const char* modos[] = {"Mensual", "Semana", "Diario"};
    auto* grupoModos = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optModoVer[i] = new QRadioButton(QString::fromLatin1(modos[i]), fraModo);
        optModoVer[i]->setObjectName(QStringLiteral("optModoVer_%1").arg(i));
        // Each option as wide as its place in the frame: "Mensual" whole.
        ponSub(optModoVer[i], 120 + 1150 * i, 840, 1150, 255);
        grupoModos->addButton(optModoVer[i]);
        connect(optModoVer[i], &QRadioButton::clicked, this, [this, i] { optModoVer_Click(i); });
    }
    Label7[1] = etiquetaSub(fraModo, QStringLiteral("Label7_6"), QStringLiteral("Dia"), 120, 1380, 1300);
    cmbSelVision = new QComboBox(fraModo);
    cmbSelVision->setObjectName(QStringLiteral("cmbSelVision"));
    ponSub(cmbSelVision, 1440, 1350, 1500, 315);

    lblModal = etiquetaSub(this, QStringLiteral("Label7_1"), QStringLiteral("Modalidad de Enseñanza"), 120, 2640, 3000);
    cmbListaModal = new QComboBox(this);
    cmbListaModal->setObjectName(QStringLiteral("cmbListaModal"));
    ponSub(cmbListaModal, 120, 2900, 3600, 315);
    cmbListaModal->setEnabled(false);

    const char* jornadas[] = {"Mañana", "Tarde", "Todos"};
    auto* grupoJornadas = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(jornadas[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        ponSub(Option1[i], 120 + 1200 * i, 3360, 1150, 255);
        Option1[i]->setEnabled(false);
        grupoJornadas->addButton(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    etiquetaSub(this, QStringLiteral("lblGrado"), QStringLiteral("Grado"), 120, 3720, 1000);
    etiquetaSub(this, QStringLiteral("lblLetra"), QStringLiteral("Letra"), 1920, 3720, 1000);
    lstGrado = listaSimple(this, "lstGrado", 120, 3960, 1680, 1800);
    lstLetra = listaSimple(this, "lstLetra", 1920, 3960, 1800, 1800);

    GrillaAlumnos = new platform::FlexGrid(this);
    GrillaAlumnos->setObjectName(QStringLiteral("GrillaAlumnos"));
    ponSub(GrillaAlumnos, 3840, 120, 11000, 5640);
    GrillaAlumnos->verticalHeader()->setMinimumSectionSize(pxSub(255));
    GrillaAlumnos->verticalHeader()->setDefaultSectionSize(pxSub(255));

    etiquetaSub(this, QStringLiteral("lblTerminado"), QStringLiteral("Terminado"), 3840, 5880, 2000);
    etiquetaSub(this, QStringLiteral("lblConErrores"), QStringLiteral("Con Errores"), 8640, 5880, 2000);
    List3 = listaSimple(this, "List3", 3840, 6120, 3600, 1600);
    List4 = listaSimple(this, "List4", 8640, 6120, 3600, 1600);
    for (int i = 0; i < 3; ++i) {
        cmdTermina[i] = new QPushButton(this);
        cmdTermina[i]->setObjectName(QStringLiteral("cmdTermina_%1").arg(i));
        connect(cmdTermina[i], &QPushButton::clicked, this, [this, i] { cmdTermina_Click(i); });
    }
    cmdTermina[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdTermina[0]->setToolTip(QStringLiteral("Terminado"));
    ponSub(cmdTermina[0], 7560, 6240, 900, 450);
    cmdTermina[2]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdTermina[2]->setToolTip(QStringLiteral("Quitar de Terminado"));
    ponSub(cmdTermina[2], 7560, 6840, 900, 450);
    cmdTermina[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    cmdTermina[1]->setToolTip(QStringLiteral("Con Errores"));
    ponSub(cmdTermina[1], 12360, 6240, 900, 450);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    ponSub(Command1, 12360, 6840, 900, 450);
    Command7 = new QPushButton(QStringLiteral("&Cerrar"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    ponSub(Command7, 13320, 7320, 1455, 375);
    connect(Command7, &QPushButton::clicked, this, [this] { close(); });

    connect(cmbListaMeses, &QComboBox::activated, this, [this] { cmbListaMeses_Click(); });
    connect(cmbSelVision, &QComboBox::activated, this, [this] { cmbSelVision_Click(); });
    connect(cmbListaModal, &QComboBox::activated, this, [this] { cmbListaModal_Click(); });
    connect(lstGrado, &QListWidget::itemClicked, this, [this] { lstGrado_Click(); });
    connect(lstLetra, &QListWidget::itemClicked, this, [this] { lstLetra_Click(); });

    optModoVer[2]->setChecked(true);
    common::centraAlAbrir(this, QSize(15100, 8200));
}

void Form_asist_sub::abre()
{
    anno_ = common::loginState().AnnoActual.trimmed().toInt();
    LlenaComboMeses(*cmbListaMeses, QString::number(anno_), cnSub());
    cmbListaMeses->setCurrentIndex(-1);
    optModoVer_Click(2);
}

ModoRevision Form_asist_sub::modo() const
{
    if (optModoVer[0]->isChecked())
        return ModoRevision::Mensual;
    if (optModoVer[1]->isChecked())
        return ModoRevision::Semana;
    return ModoRevision::Diario;
}

int Form_asist_sub::dia() const
{
    return DiaDeItem(cmbSelVision->currentText());
}

int Form_asist_sub::jornada() const
{
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked())
            return i;
    return 2;
}

void Form_asist_sub::desmarcaJornadas()
{
    for (QRadioButton* o : Option1) {
        if (auto* g = o->group())
            g->setExclusive(false);
        o->setChecked(false);
        if (auto* g = o->group())
            g->setExclusive(true);
    }
}

void Form_asist_sub::grillaVacia()
{
    GrillaAlumnos->setFixedRows(0);
    GrillaAlumnos->setFixedCols(0);
    GrillaAlumnos->setRows(1);
}

void Form_asist_sub::rehaceGrilla()
{
    platform::FlexGrid& g = *GrillaAlumnos;
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(35);
    g.setRows(1);
    g.clear();
    g.setColWidth(0, 250);
    g.setColWidth(1, 0);
    g.setColWidth(2, 3000);
    for (int c = 3; c <= 33; ++c) {
        g.setColAlignment(c, Qt::AlignCenter);
        g.setTextMatrix(0, c, QString::number(c - 2));
    }
}

void Form_asist_sub::optModoVer_Click(int indice)
{
    cmbSelVision->clear();
    Label7[0]->show();
    Label7[0]->setEnabled(true);
    cmbListaMeses->show();
    rehaceGrilla();
    for (int c = 3; c <= 33; ++c)
        GrillaAlumnos->setColWidth(c, 350);
    switch (indice) {
    case 0:
        Label7[1]->show();
        Label7[1]->setEnabled(false);
        Label7[1]->setText(QStringLiteral("Mes Completo"));
        cmbSelVision->setEnabled(false);
        break;
    case 1:
        Label7[1]->setText(QStringLiteral("Semana"));
        Label7[1]->setEnabled(true);
        cmbSelVision->setEnabled(false);
        break;
    case 2:
        Label7[1]->setText(QStringLiteral("Dia"));
        Label7[1]->setEnabled(true);
        cmbSelVision->show();
        cmbSelVision->setEnabled(true);
        // Every day is listed; a day on which no course has classes is refused when chosen.
        for (int d = 1; d <= 31; ++d)
            cmbSelVision->addItem(ItemDia(d));
        break;
    default:
        break;
    }
    cmbSelVision->setCurrentIndex(-1);
}

void Form_asist_sub::cmbListaMeses_Click()
{
    atrapa("cmbListaMeses_Click", [&] {
        const QStringList tipos = EnsenanzasDelMes(cmbListaMeses->currentText(), anno_, cnSub());
        cmbListaModal->clear();
        cmbListaModal->addItems(tipos);
        cmbListaModal->setCurrentIndex(-1);
    });
    cmbListaModal->setEnabled(modo() == ModoRevision::Mensual);
    desmarcaJornadas();
    cmbSelVision->setCurrentIndex(-1);
    grillaVacia();
    lstGrado->clear();
    lstLetra->clear();
}

void Form_asist_sub::cmbSelVision_Click()
{
    if (modo() == ModoRevision::Diario) {
        bool conClases = true;
        atrapa("cmbSelVision_Click", [&] { conClases = DiaConClases(cmbListaMeses->currentText(), dia(), anno_, cnSub()); });
        if (!conClases) {
            platform::msgBox(QStringLiteral("El dia seleccionado no tiene cursos con asistencia"),
                             platform::Icon::Information, QStringLiteral("Dia sin Asistencia..."));
            return;
        }
        MuestraColumnaDia();
    }
    cmbListaModal->setEnabled(true);
    grillaVacia();
    lstGrado->clear();
    lstLetra->clear();
    cmbListaModal->setCurrentIndex(-1);
    desmarcaJornadas();
}

void Form_asist_sub::cmbListaModal_Click()
{
    LlenaListasRevision();
    for (QRadioButton* o : Option1)
        o->setEnabled(true);
    desmarcaJornadas();
}

void Form_asist_sub::Option1_Click(int indice)
{
    atrapa("Option1_Click", [&] {
        const QStringList grados = GradosDeJornada(cmbListaModal->currentText().left(3), indice, anno_, cnSub());
        lstGrado->clear();
        lstGrado->addItems(grados);
    });
}

void Form_asist_sub::lstGrado_Click()
{
    atrapa("lstGrado_Click", [&] {
        const QStringList letras = LetrasDeGrado(cmbListaModal->currentText().left(3), seleccionado(lstGrado),
                                                 jornada(), cmbListaMeses->currentText(), modo(), dia(), anno_, cnSub());
        lstLetra->clear();
        lstLetra->addItems(letras);
    });
    grillaVacia();
}

void Form_asist_sub::lstLetra_Click()
{
    const CursoRevision curso{cmbListaModal->currentText().left(3), seleccionado(lstGrado), seleccionado(lstLetra)};
    atrapa("lstLetra_Click", [&] {
        const ListaAusentes lista = ListaDeAusentes(curso, cmbListaMeses->currentText(), modo(), dia(), anno_, cnSub());
        platform::FlexGrid& g = *GrillaAlumnos;
        rehaceGrilla();
        g.setRedraw(false);
        int k = 0;
        for (const Ausente& a : lista.alumnos) {
            const int r = g.rows();
            g.setRows(r + 1);
            g.setTextMatrix(r, 0, QString::number(++k));
            g.setTextMatrix(r, 1, a.ciAlu);
            g.setTextMatrix(r, 2, a.nombre);
            for (int j = 1; j <= 31 && j <= a.asis.size(); ++j)
                g.setTextMatrix(r, j + 2, QString(a.asis.at(j - 1)));
        }
        // The day's column holds the numbers; with no day, the column after the days.
        int columna = 34;
        for (int c = 3; c <= 34; ++c)
            if (g.textMatrix(0, c).trimmed().toInt() == dia()) {
                columna = c;
                break;
            }
        const int base = g.rows();
        g.setRows(base + 5);
        const std::pair<const char*, int> totales[] = {
            {"Presentes", lista.presentes()}, {"Ausentes", lista.ausentes()}, {"Matrícula", lista.matricula}};
        for (int i = 0; i < 3; ++i) {
            g.setTextMatrix(base + 2 + i, 2, QString::fromUtf8(totales[i].first));
            g.setTextMatrix(base + 2 + i, columna, QString::number(totales[i].second));
        }
        g.setFixedRows(1);
        g.setFixedCols(3);
        g.setRedraw(true);
    });
}

void Form_asist_sub::cmdTermina_Click(int indice)
{
    if (indice < 0 || indice > 2)
        return;
    const CursoRevision curso =
        indice == 2 ? CursoDeItem(seleccionado(List3))
                    : CursoRevision{cmbListaModal->currentText().left(3), seleccionado(lstGrado), seleccionado(lstLetra)};
    atrapa("cmdTermina_Click", [&] {
        if (const auto aviso = MarcaRevision(curso, cmbListaMeses->currentText(), dia(), static_cast<Flecha>(indice),
                                             anno_, cnSub()))
            platform::dialogs().message(*aviso);
    });
    LlenaListasRevision();
    grillaVacia();
}

void Form_asist_sub::LlenaListasRevision()
{
    atrapa("LlenaListasRevision", [&] {
        const ListasRevision listas = attendance::LlenaListasRevision(cmbListaModal->currentText().left(3),
                                                                      cmbListaMeses->currentText(), modo(), dia(),
                                                                      anno_, cnSub());
        List3->clear();
        List4->clear();
        List3->addItems(listas.terminados);
        List4->addItems(listas.conErrores);
    });
}

void Form_asist_sub::MuestraColumnaDia()
{
    for (int c = 3; c <= 33; ++c)
        GrillaAlumnos->setColWidth(c, GrillaAlumnos->textMatrix(0, c).trimmed().toInt() == dia() ? 350 : 0);
}

}  // namespace kalmeo::attendance
