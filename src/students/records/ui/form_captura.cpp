/*
 * Lets the user choose a course through three dependent combos and tick indicators for each of its
 * students. Choosing a type fills the grades, a grade fills the letters, and a letter loads the
 * grid through Command1_Click. That load also keeps the course in curso_ and the rows as read in
 * cargadas_. Saving hands GrabaCaptura both the loaded rows and the rows as now ticked, so the
 * grid and cargadas_ must keep the same students in the same order.
 */
#include "students/records/ui/form_captura.h"

#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Columns 0 and 1 hold the RUN and the name, so indicator k is in column 2 + k.
constexpr int kPrimeraColumnaCaptura = 2;
const QString kTituloCaptura = QStringLiteral("Mensaje de Kalmeo");

}  // namespace

Form_Captura::Form_Captura(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Captura"));
    setWindowTitle(QStringLiteral("Captura de datos"));
    Cmb_Cod_ens = crea<QComboBox>(this, "Cmb_Cod_ens");
    Cmb_Grado = crea<QComboBox>(this, "Cmb_Grado");
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur = crea<QComboBox>(this, "Cmb_Let_Cur");
    Cmb_Let_Cur->setEnabled(false);
    CoolFlex1 = crea<platform::FlexGrid>(this, "CoolFlex1");
    CoolFlex1->setCols(2 + kIndicadoresCaptura);
    CoolFlex1->setRows(2);
    CoolFlex1->setFixedRows(1);
    CoolFlex1->setFixedCols(2);
    // One width for each column. The loop runs to 2 + kIndicadoresCaptura, so another indicator
    // needs another width here or the read passes the end of the array.
    const int anchos[] = {1000, 4000, 700, 1100, 850, 1550, 1000, 1000, 1000};
    for (int c = 0; c < 2 + kIndicadoresCaptura; ++c)
        CoolFlex1->setColWidth(c, anchos[c]);
    lbl_Num_Alu = crea<QLabel>(this, "lbl_Num_Alu");
    Btn_Gra_cap = crea<QPushButton>(this, "Btn_Gra_cap", QStringLiteral("Grabar"));
    Btn_Sal_Cap = crea<QPushButton>(this, "Btn_Sal_Cap", QStringLiteral("Salir"));

    auto* seleccion = new QGroupBox(QStringLiteral("Seleccione un curso"), this);
    auto* g = new QGridLayout(seleccion);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), seleccion), 0, 0);
    g->addWidget(Cmb_Cod_ens, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Grado"), seleccion), 0, 1);
    g->addWidget(Cmb_Grado, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Letra Curso"), seleccion), 0, 2);
    g->addWidget(Cmb_Let_Cur, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(lbl_Num_Alu);
    botones->addStretch();
    botones->addWidget(Btn_Gra_cap);
    botones->addWidget(Btn_Sal_Cap);
    auto* v = new QVBoxLayout(this);
    v->addWidget(seleccion);
    v->addWidget(CoolFlex1);
    v->addLayout(botones);

    // activated fires only when the user chooses, not when code fills a combo or sets its index,
    // so refilling one combo does not set off the next handler.
    connect(Cmb_Cod_ens, &QComboBox::activated, this, [this] { Cmb_Cod_ens_Click(); });
    connect(Cmb_Grado, &QComboBox::activated, this, [this] { Cmb_Grado_Click(); });
    connect(Cmb_Let_Cur, &QComboBox::activated, this, [this] { Command1_Click(); });
    connect(Btn_Gra_cap, &QPushButton::clicked, this, [this] { Btn_Gra_cap_Click(); });
    connect(Btn_Sal_Cap, &QPushButton::clicked, this, [this] { close(); });

    common::AtrapaEnVentana(this, [&] { Cmb_Cod_ens->addItems(TiposEnsenanzaCaptura(*common::ConexionBD)); });
    // Adding items to an empty combo selects the first one; -1 leaves the type unchosen until the
    // user picks it.
    Cmb_Cod_ens->setCurrentIndex(-1);
}

void Form_Captura::Cmb_Cod_ens_Click()
{
    if (Cmb_Cod_ens->currentText().isEmpty())
        return;
    common::AtrapaEnVentana(this, [&] {
        // Read before the combo is touched, so a query that throws leaves the earlier grades in
        // place. A maximum of 0 leaves the combo empty.
        const int maximo = GradoMaximoCaptura(Cmb_Cod_ens->currentText(), *common::ConexionBD);
        Cmb_Grado->setEnabled(true);
        Cmb_Grado->clear();
        for (int g = 1; g <= maximo; ++g)
            Cmb_Grado->addItem(QString::number(g));
        Cmb_Grado->setCurrentIndex(-1);
    });
}

void Form_Captura::Cmb_Grado_Click()
{
    common::AtrapaEnVentana(this, [&] {
        // The combo holds the text of the type, so its code is looked up again here and in
        // Command1_Click.
        const QString codEns = CodigoEnsenanzaCaptura(Cmb_Cod_ens->currentText(), *common::ConexionBD);
        Cmb_Let_Cur->clear();
        Cmb_Let_Cur->addItems(LetrasCursoCaptura(codEns, Cmb_Grado->currentText().toInt(), *common::ConexionBD));
        Cmb_Let_Cur->setCurrentIndex(-1);
        Cmb_Let_Cur->setEnabled(true);
    });
}

void Form_Captura::Command1_Click()
{
    common::AtrapaEnVentana(this, [&] {
        // The course and its rows are read into locals first. If a read throws, the grid, curso_
        // and cargadas_ still describe the course loaded before.
        CursoCaptura curso;
        curso.codEns = CodigoEnsenanzaCaptura(Cmb_Cod_ens->currentText(), *common::ConexionBD);
        curso.numGra = Cmb_Grado->currentText().toInt();
        curso.letCur = Cmb_Let_Cur->currentText();
        const std::vector<FilaCaptura> filas = LeeCapturaCurso(curso, *common::ConexionBD);
        CoolFlex1->clear();
        CoolFlex1->setTextMatrix(0, 0, QStringLiteral("RUN"));
        CoolFlex1->setTextMatrix(0, 1, QStringLiteral("Nombre Alumno"));
        for (int k = 0; k < kIndicadoresCaptura; ++k) {
            CoolFlex1->setTextMatrix(0, kPrimeraColumnaCaptura + k, TitulosIndicadores()[k]);
            CoolFlex1->setTickColumn(kPrimeraColumnaCaptura + k, true);
        }
        // One heading row plus one for each student: 30 students make 31 rows, and student i sits
        // in row i + 1. A course without students leaves only the headings and a label without a
        // number.
        CoolFlex1->setRows(static_cast<int>(filas.size()) + 1);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const int fila = static_cast<int>(i) + 1;
            CoolFlex1->setTextMatrix(fila, 0, filas[i].ciAlu);
            CoolFlex1->setTextMatrix(fila, 1, filas[i].nombre);
            for (int k = 0; k < kIndicadoresCaptura; ++k)
                CoolFlex1->setChecked(fila, kPrimeraColumnaCaptura + k, filas[i].indicadores[k]);
        }
        lbl_Num_Alu->setText(QStringLiteral("Alumnos en el curso :") +
                             (filas.empty() ? QString() : QString::number(filas.size())));
        // Saving uses this copy and not the combos, which the user may have moved to another
        // course without loading it.
        curso_ = curso;
        cargadas_ = filas;
    });
}

// Starts from the loaded rows and replaces only their indicators with the ticks, so the RUN and
// name are never read back from the grid. Rows are matched by position, so reordering the grid
// alone would give ticks to the wrong student. Before the first load the result is empty.
std::vector<FilaCaptura> Form_Captura::filasGrilla() const
{
    std::vector<FilaCaptura> filas = cargadas_;
    for (std::size_t i = 0; i < filas.size(); ++i)
        for (int k = 0; k < kIndicadoresCaptura; ++k)
            filas[i].indicadores[k] = CoolFlex1->isChecked(static_cast<int>(i) + 1, kPrimeraColumnaCaptura + k);
    return filas;
}

void Form_Captura::Btn_Gra_cap_Click()
{
    common::AtrapaEnVentana(this, [&] {
        // The loaded rows go along with the ticked ones so that the save has the values the user
        // started from as well as the new ones.
        const ResultadoCaptura r = GrabaCaptura(curso_, cargadas_, filasGrilla(), *common::ConexionBD);
        switch (r.fin) {
        case ResultadoCaptura::Fin::SinAlumnos:
            platform::msgBox(QStringLiteral("No hay alumnos en la grilla: elija un curso antes de grabar."),
                             platform::Icon::Information, kTituloCaptura);
            break;
        // Neither cargadas_ nor the ticks are touched here, so the user's changes stay on screen.
        // Choosing the course again reads its current rows and replaces those ticks.
        case ResultadoCaptura::Fin::CambiadoPorOtro:
            platform::msgBox(r.mensaje + QStringLiteral("\nLos datos no fueron grabados."), platform::Icon::Warning,
                             kTituloCaptura);
            break;
        case ResultadoCaptura::Fin::Grabado:
            // The saved ticks become the new starting point. Without this, a second save would
            // present the values from before the first one as those last read.
            cargadas_ = filasGrilla();
            platform::msgBox(QStringLiteral("Los datos han sido grabados satisfactoriamente"), platform::Icon::Information,
                             kTituloCaptura);
            break;
        }
    });
}

}  // namespace kalmeo::students
