#include "finance/collection/ui/form_cuotas_vencidas.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/cierre.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/collection/comportamiento_deuda.h"
#include "finance/collection/cuotas_vencidas.h"
#include "finance/collection/ui/listas_deuda.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>


namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreCuotasVencidas(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

QComboBox* mesCuotasVencidas(QWidget* padre, const char* nombre)
{
    auto* c = conNombreCuotasVencidas(new QComboBox(padre), nombre);
    c->setEditable(true);
    c->addItems(MesesCuotasVencidas());
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

// The export frames A1:O1 in red, the listing's fifteen headings.
constexpr int kBordeCabeceraCuotasVencidas = 15;
const QString kSinVencerCuotas = QStringLiteral("Esta mensualidad aún no ha vencido");

}  // namespace

Form_cuotas_vencidas::Form_cuotas_vencidas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_cuotas_vencidas"));
    setWindowTitle(QStringLiteral("Cuotas Vencidas"));

    Frame3 = conNombreCuotasVencidas(new QGroupBox(QStringLiteral("Seleccionar"), this), "Frame3");
    Option1 = conNombreCuotasVencidas(new QRadioButton(QStringLiteral("Por Curso"), Frame3), "Option1");
    Option2 = conNombreCuotasVencidas(new QRadioButton(QStringLiteral("Todos"), Frame3), "Option2");
    Option1->setChecked(true);
    auto* opciones = new QVBoxLayout(Frame3);
    opciones->addWidget(Option1);
    opciones->addWidget(Option2);

    Frame1 = conNombreCuotasVencidas(new QGroupBox(QStringLiteral("Seleccione Curso"), this), "Frame1");
    common::PerfilSelectorCursoUi perfil;
    perfil.marco = QStringLiteral("selector_curso");
    perfil.titulo = QString();
    perfil.textos.prefijoNumero = QString();
    selector_curso =
        new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()), perfil, Frame1);
    selector_curso->setFlat(true);
    IC_mes = mesCuotasVencidas(Frame1, "IC_mes");
    Command1 = conNombreCuotasVencidas(new QPushButton(QStringLiteral("Ver"), Frame1), "Command1");
    auto* mes = new QFormLayout;
    mes->addRow(QStringLiteral("Mes"), IC_mes);
    auto* curso = new QHBoxLayout(Frame1);
    curso->addWidget(selector_curso);
    curso->addLayout(mes);
    curso->addWidget(Command1, 0, Qt::AlignBottom);

    Frame4 = conNombreCuotasVencidas(new QGroupBox(QStringLiteral("Seleccione Mes"), this), "Frame4");
    cb_agno = conNombreCuotasVencidas(new QComboBox(Frame4), "cb_agno");
    cb_agno->setEditable(true);
    IC_MES2 = mesCuotasVencidas(Frame4, "IC_MES2");
    Command3 = conNombreCuotasVencidas(new QPushButton(QStringLiteral("Ver"), Frame4), "Command3");
    auto* todos = new QFormLayout;
    todos->addRow(QStringLiteral("Año"), cb_agno);
    todos->addRow(QStringLiteral("Mes"), IC_MES2);
    auto* lineaTodos = new QHBoxLayout(Frame4);
    lineaTodos->addLayout(todos);
    lineaTodos->addWidget(Command3, 0, Qt::AlignBottom);
    Frame4->hide();

    Frame2 = conNombreCuotasVencidas(new QGroupBox(QStringLiteral("Listado de alumnos"), this), "Frame2");
    MSFlexGrid1 = conNombreCuotasVencidas(new platform::FlexGrid(Frame2), "MSFlexGrid1");
    MSFlexGrid1->setMinimumSize(720, 300);
    (new QVBoxLayout(Frame2))->addWidget(MSFlexGrid1);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame3);
    arriba->addWidget(Frame1);
    arriba->addWidget(Frame4);
    arriba->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Frame2);
    agregaPie(this, todo);

    // Both frames hold the same place: switching the option swaps them and leaves the rest as it is.
    connect(Option1, &QRadioButton::clicked, this, [this] {
        Frame4->hide();
        Frame1->show();
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        Frame1->hide();
        Frame4->show();
    });
    connect(IC_mes, &QComboBox::activated, this, [this] { LimpiaGrilla(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    LimpiaGrilla();
}

void Form_cuotas_vencidas::Carga(int agnoReloj)
{
    move(0, 0);
    selector_curso->Carga(agnoReloj);
    cb_agno->clear();
    cb_agno->addItems({QString::number(agnoReloj), QString::number(agnoReloj + 1)});
    cb_agno->setCurrentIndex(0);
}

void Form_cuotas_vencidas::LimpiaGrilla()
{
    MSFlexGrid1->clear();
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
}

void Form_cuotas_vencidas::Command1_Click()
{
    LimpiaGrilla();
    const bool porCurso = Option1->isChecked();
    const QString mes = (porCurso ? IC_mes : IC_MES2)->currentText();
    if (mes.isEmpty()) {
        platform::msgBox(QStringLiteral("Primero debe seleccionar un mes"), platform::Icon::Information);
        return;
    }
    ConsultaCuotasVencidas q;
    q.porCurso = porCurso;
    q.mes = MesCuotasVencidas(mes);
    if (porCurso) {
        const common::CursoSelector c = selector_curso->curso();
        // A year without enrolments leaves the lists below it empty: say which, rather than list nothing.
        if (c.codEns.isEmpty() || selector_curso->IC_Nivel->count() == 0) {
            platform::msgBox(QStringLiteral("La lista de %1 está vacía para el año %2: no hay curso que listar.")
                                 .arg(c.codEns.isEmpty() ? QStringLiteral("Enseñanza") : QStringLiteral("Nivel"),
                                      c.agnoTexto.trimmed()),
                             platform::Icon::Information);
            return;
        }
        q.agno = c.agno;
        q.codEns = c.codEns;
        q.numGra = c.numGra;
        q.letra = selector_curso->IC_Letra->currentText();
    } else {
        q.agno = cb_agno->currentText().trimmed().toInt();
    }
    bool listada = false;
    bool vacia = false;
    QString fuera;
    common::AtrapaEnVentana(this, [&] {
        platform::Connection& cn = common::mainConnection();
        const QDate hoy = common::Reloj::Hoy(cn);
        const common::Pesos umbral = UmbralCuotaAdeudada(cn);
        const platform::RecordSet filas = ListaCuotasVencidas(q, hoy, umbral, cn);
        vacia = filas.isEmpty();
        if (!vacia) {
            common::LlenaGrillaRecordset(*MSFlexGrid1, filas, OpcionesListaDeuda(filas));
            common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
        }
        // The debtors the list cannot show, said rather than left out without a word.
        fuera = AvisoSinComunaCuotasVencidas(DeudoresSinComunaCuotasVencidas(q, hoy, umbral, cn), vacia);
        listada = true;
    });
    if (!listada)
        return;
    if (!fuera.isEmpty())
        platform::msgBox(fuera, platform::Icon::Information, windowTitle());
    else if (vacia)
        platform::msgBox(kSinVencerCuotas, platform::Icon::Information);
}

void Form_cuotas_vencidas::Command2_Click()
{
    common::AtrapaEnVentana(this, [this] {
        common::FormatoExportacion formato = FormatoListaDeuda(*MSFlexGrid1);
        formato.nuloComoTexto = true;
        formato.bordeRojoCabecera = kBordeCabeceraCuotasVencidas;
        common::ExportaGrillaConBarra(*MSFlexGrid1, *pgbar, rutaExportacion, QStringLiteral("Cuotas vencidas"), formato,
                                      windowTitle());
    });
}

}  // namespace kalmeo::finance
