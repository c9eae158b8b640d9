/*
 * Lists the families of one course that are due a notice and prints their letters. The combos
 * cascade: a teaching type loads the grades and a grade loads the letters. Command1_Click turns
 * the four choices into a CursoAviso, runs the search and keeps both the rows and the course
 * searched; Command2_Click prints from those kept values and not from the combos. encabezado
 * empties the grid and the kept rows together, so the two stay in step. Handlers run inside
 * common::AtrapaEnVentana, which is where errors they let through arrive.
 */
#include "finance/contracts/ui/form_listado_cartas.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "finance/contracts/ui/informes_contrato.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Builds a named child of padre, which then owns it.
template <typename T>
T* controlListado(QWidget* padre, const char* nombre, const QString& texto = {})
{
    T* c = new T(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    // The branch is resolved at compile time because T may be a type without setText, such as
    // QComboBox. For types other than these two, texto is ignored.
    if constexpr (std::is_same_v<T, QPushButton> || std::is_same_v<T, QLabel>)
        c->setText(texto);
    return c;
}

}  // namespace

Form_Listado_cartas::Form_Listado_cartas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Listado_cartas"));
    setWindowTitle(QStringLiteral("Impresión Avisos Apoderados Sin Matricula y Sin Renuncia para el Proximo Año"));

    auto* seleccion = new QGroupBox(QStringLiteral("Seleccion de Cursos"), this);
    cmbagno = controlListado<QComboBox>(seleccion, "cmbagno");
    imcense = controlListado<QComboBox>(seleccion, "imcense");
    imcgra = controlListado<QComboBox>(seleccion, "imcgra");
    imclet = controlListado<QComboBox>(seleccion, "imclet");
    Command1 = controlListado<QPushButton>(seleccion, "Command1", QStringLiteral("&Buscar"));
    auto* gs = new QGridLayout(seleccion);
    const std::pair<const char*, QComboBox*> listas[] = {
        {"Año de Curso:", cmbagno}, {"Enseñanza:", imcense}, {"Curso:", imcgra}, {"Letra:", imclet}};
    int col = 0;
    for (const auto& [etiqueta, lista] : listas) {
        gs->addWidget(new QLabel(QString::fromUtf8(etiqueta), seleccion), 0, col);
        // col ends at 4 after the four lists, which puts the search button in the next free column
        // of the same row.
        gs->addWidget(lista, 1, col++);
    }
    gs->addWidget(Command1, 1, col);

    auto* filtros = new QGroupBox(QStringLiteral("Lista de Filtros"), this);
    MSFlexGrid1 = controlListado<platform::FlexGrid>(filtros, "MSFlexGrid1");
    Label6 = controlListado<QLabel>(filtros, "Label6");
    Command2 = controlListado<QPushButton>(filtros, "Command2", QStringLiteral("&Imprimir para Todos"));
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(new QLabel(QStringLiteral("Alumnos a Procesar"), filtros), 0, 0);
    gf->addWidget(Label6, 0, 1);
    gf->addWidget(MSFlexGrid1, 1, 0, 1, 3);
    gf->addWidget(Command2, 2, 2);

    // Nothing reads debt options: the frame stays as the window always had it, empty.
    frame_deuda = controlListado<QGroupBox>(this, "frame_deuda");
    frame_deuda->setTitle(QStringLiteral("Opciones de Deuda"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(seleccion);
    v->addWidget(filtros, 1);
    v->addWidget(frame_deuda);

    // activated fires when the user chooses, even the item already shown, but not when code sets
    // the index. So the grade that imcense_Click preselects loads no letters by itself; they load
    // once the user picks a grade.
    connect(imcense, qOverload<int>(&QComboBox::activated), this, [this](int) { common::AtrapaEnVentana(this, [this] { imcense_Click(); }); });
    connect(imcgra, qOverload<int>(&QComboBox::activated), this, [this](int) { common::AtrapaEnVentana(this, [this] { imcgra_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Command2_Click(); }); });

    encabezado();
    common::AtrapaEnVentana(this, [this] {
        platform::Connection& cn = common::mainConnection();
        cmbagno->addItems(AgnosListadoCartas(cn));
        cmbagno->setCurrentIndex(0);
        tipos_ = TiposListadoCartas(cn);
        for (const ItemListado& t : tipos_)
            imcense->addItem(t.texto, t.clave + QLatin1Char('K'));
        // A combo selects its first item when it is filled from empty; resetting to -1 makes the
        // user choose the teaching type.
        imcense->setCurrentIndex(-1);
    });
    resize(900, 600);
}

// Resets the grid to its header row and drops the kept rows, so Command2_Click finds nothing to
// print until a new search succeeds. Columns of width 0 hold data without showing it. Their order
// must match the valores array in Command1_Click.
void Form_Listado_cartas::encabezado()
{
    MSFlexGrid1->clear();
    MSFlexGrid1->setCols(5);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    const std::pair<const char*, int> columnas[] = {
        {"Rut Apoderado", 0}, {"Nombre Alumno", 3800}, {"Nombre Apoderado", 3800}, {"Rut Alu", 0}, {"CUOTA 00", 0}};
    for (int c = 0; c < 5; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, QString::fromLatin1(columnas[c].first));
        MSFlexGrid1->setColWidth(c, columnas[c].second);
    }
    filas_.clear();
}

// Both dependent lists are cleared before the selection is tested, so no grade or letter of the
// previous type remains if there is none or if the query fails.
void Form_Listado_cartas::imcense_Click()
{
    imcgra->clear();
    imclet->clear();
    if (imcense->currentIndex() < 0)
        return;
    imcgra->addItems(GradosListadoCartas(imcense->currentData().toString().left(3), common::mainConnection()));
    imcgra->setCurrentIndex(imcgra->count() > 0 ? 0 : -1);
    imclet->setCurrentIndex(-1);
}

void Form_Listado_cartas::imcgra_Click()
{
    imclet->clear();
    if (imcense->currentIndex() < 0 || imcgra->currentText().trimmed().isEmpty())
        return;
    imclet->addItems(LetrasListadoCartas(imcense->currentData().toString().left(3), imcgra->currentText(),
                                         common::mainConnection()));
    imclet->setCurrentIndex(imclet->count() > 0 ? 0 : -1);
}

// Reads the current choices, with an empty string for anything not selected; Command1_Click relies
// on that to detect missing data.
CursoAviso Form_Listado_cartas::curso() const
{
    return {cmbagno->currentText().trimmed(), imcense->currentIndex() < 0 ? QString() : imcense->currentData().toString().left(3),
            imcgra->currentText().trimmed(), imclet->currentText().trimmed()};
}

void Form_Listado_cartas::Command1_Click()
{
    const CursoAviso c = curso();
    if (c.agno.isEmpty() || c.codEns.isEmpty() || imcense->currentText().trimmed().isEmpty() || c.numGra.isEmpty()
        || c.letra.isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan Datos que Seleccionar"), platform::Icon::Critical, QStringLiteral("Requeridos"));
        return;
    }
    // Clearing comes before the query: if the query throws or finds nothing, no earlier family is
    // left to print.
    encabezado();
    std::vector<FilaAviso> filas = BuscaAvisos(c, common::mainConnection());
    // Recorded only once the query has returned, so that it names the course the rows came from
    // even if the combos change later.
    buscado_ = c;
    if (filas.empty())
        return;
    Label6->setText(QString::number(filas.size()));
    // One extra row for the header: 3 families need 4 rows, with data in rows 1 to 3.
    MSFlexGrid1->setRows(static_cast<int>(filas.size()) + 1);
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaAviso& f = filas[i];
        const QString valores[] = {f.rutApo, f.nombreAlumno, f.nombreApoderado, f.ciAlu, f.estado};
        for (int col = 0; col < 5; ++col)
            MSFlexGrid1->setTextMatrix(static_cast<int>(i) + 1, col, valores[col]);
    }
    // Moved last, because the loop above still reads filas.
    filas_ = std::move(filas);
}

void Form_Listado_cartas::Command2_Click()
{
    QStringList apoderados;
    for (const FilaAviso& f : filas_)
        apoderados << f.rutApo;
    if (apoderados.isEmpty())
        return;
    // The window is disabled while the letters are prepared and enabled again on both paths;
    // without the catch, an error would leave it unusable. It is enabled before MuestraResultado,
    // so messages and reports appear over a working window.
    setEnabled(false);
    ResultadoContrato r;
    try {
        r = ImprimeAvisos(buscado_, apoderados, common::mainConnection());
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    MuestraResultado(r);
}

}  // namespace kalmeo::finance
