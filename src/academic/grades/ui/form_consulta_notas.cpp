/*
 * Builds a read-only window that looks up a course's grades for one subject and one evaluation
 * type. A change in the course picker reloads the subject list, and the button then turns the
 * chosen lists into a single query whose rows are flattened to strings and handed to the grid
 * filler. Abre tests the user's role before constructing, so opening through it rather than
 * through the constructor is what applies that test. The handlers catch database errors themselves
 * and report them under the window's name followed by the handler's.
 */
#include "academic/grades/ui/form_consulta_notas.h"

#include "academic/grades/consulta_notas.h"
#include "academic/grades/seleccion_notas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

namespace {

const QString kOrigen = QStringLiteral("Form_Consulta_Notas.");

// The size policy ties the width to the minimum length instead of the entries, so a long subject
// name cannot stretch the window. The constructor raises the minimum afterwards for the lists with
// longer texts.
QComboBox* lista(const QString& nombre, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Fills the grid as the result of a query: "Nº" and the row numbers, then one column per field with
// its name in capitals, each as wide as its widest text.
void CargaGrilla(platform::FlexGrid& grilla, const QStringList& campos, const std::vector<QStringList>& filas)
{
    grilla.clear();
    // Without rows the function returns here, before a heading or a width is written, and the grid
    // stays at a bare two by two.
    if (filas.empty()) {
        grilla.setRows(2);
        grilla.setCols(2);
        return;
    }
    const QFontMetrics metricas(grilla.font());
    // Texts are measured in pixels with the grid's own font and converted with its own DPI,
    // because column widths are set in twips, 1440 to the inch. At 96 DPI a text of 40 pixels
    // takes 600 twips.
    const auto twips = [&](const QString& texto) {
        return platform::FlexGrid::pixelsToTwips(metricas.horizontalAdvance(texto), grilla.logicalDpiX());
    };
    // One extra column holds the row numbers and one extra row the headings: 4 fields and 30
    // students make 5 columns by 31 rows.
    grilla.setCols(static_cast<int>(campos.size()) + 1);
    grilla.setRows(static_cast<int>(filas.size()) + 1);
    grilla.setFixedRows(1);
    grilla.setFixedCols(1);
    grilla.setTextMatrix(0, 0, QStringLiteral("Nº"));
    grilla.setColWidth(0, twips(QStringLiteral("Nº")) + 100);
    std::vector<int> anchos;
    // Widths start from the heading plus 100 twips, while data cells later compete with their text
    // plus 500. A heading of 900 and a widest text of 600 give max(1000, 1100) = 1100.
    for (int i = 0; i < campos.size(); ++i) {
        grilla.setTextMatrix(0, i + 1, campos[i].toUpper());
        anchos.push_back(twips(campos[i].toUpper()) + 100);
    }
    int anchoNumero = grilla.colWidth(0);
    for (size_t r = 0; r < filas.size(); ++r) {
        const int fila = static_cast<int>(r) + 1;
        grilla.setTextMatrix(fila, 0, QString::number(fila));
        anchoNumero = std::max(anchoNumero, twips(QString::number(fila)) + 500);
        for (int i = 0; i < campos.size(); ++i) {
            // value() yields an empty string when a row has fewer entries than there are fields,
            // where operator[] would be out of range. The const reference keeps the returned
            // temporary alive.
            const QString& texto = filas[r].value(i);
            grilla.setTextMatrix(fila, i + 1, texto);
            anchos[static_cast<size_t>(i)] = std::max(anchos[static_cast<size_t>(i)], twips(texto) + 500);
        }
    }
    // Widths are applied after the whole scan, once per column, when the widest text is known.
    grilla.setColWidth(0, anchoNumero);
    for (int i = 0; i < campos.size(); ++i) {
        grilla.setColWidth(i + 1, anchos[static_cast<size_t>(i)]);
        grilla.setColAlignment(i + 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

}  // namespace

Form_Consulta_Notas* Form_Consulta_Notas::Abre()
{
    // The refusal comes first because the constructor already queries the database and fills the
    // lists.
    if (const auto rechazo = RechazoConsultaNotas(common::loginState().CargoUsuario)) {
        platform::dialogs().message(*rechazo);
        return nullptr;
    }
    return new Form_Consulta_Notas;
}

Form_Consulta_Notas::Form_Consulta_Notas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Consulta_Notas"));
    setWindowTitle(QStringLiteral("Consulta de Notas"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Selección por Curso"), this);
    auto* g = new QGridLayout(marco);
    // The picker's own title is left blank, since the group box around it already carries one.
    Frame1 = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()),
                                         {.titulo = QString(),
                                          .textos = {.prefijoNumero = QString(),
                                                     .agnosSiguientes = 1,
                                                     .ensenanzasExcluidas = {QStringLiteral("996"), QStringLiteral("010")},
                                                     .nivelSoloConLetra = true},
                                          .letraVisible = true},
                                         marco);
    // These are direct pointers to the picker's widgets, not copies, so the handlers read whatever
    // the picker currently shows.
    IC_Agno = Frame1->IC_Agno;
    IC_Ensenanza = Frame1->IC_Ensenanza;
    IC_Nivel = Frame1->IC_Nivel;
    Check_Letra = Frame1->Check_Letra;
    IC_Letra = Frame1->IC_Letra;
    IC_Ensenanza->setMinimumContentsLength(18);
    IC_Ensenanza->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_Asignatura = lista(QStringLiteral("cb_Asignatura"), marco);
    cb_Asignatura->setMinimumContentsLength(22);
    cb_evaluaciones = lista(QStringLiteral("cb_evaluaciones"), marco);
    cb_evaluaciones->setMinimumContentsLength(14);
    Btn_Ver_Lista = new QPushButton(QStringLiteral("Ver"), marco);
    Btn_Ver_Lista->setObjectName(QStringLiteral("Btn_Ver_Lista"));
    g->addWidget(Frame1, 0, 0, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Asignatura"), marco), 0, 1);
    g->addWidget(cb_Asignatura, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Evaluación"), marco), 0, 2);
    g->addWidget(cb_evaluaciones, 1, 2);
    g->addWidget(Btn_Ver_Lista, 1, 3);
    raiz->addWidget(marco);
    msflex_notas = new platform::FlexGrid(this);
    msflex_notas->setObjectName(QStringLiteral("msflex_notas"));
    raiz->addWidget(msflex_notas, 1);

    connect(Frame1, &common::SelectorCursoUi::cursoCambiado, this, [this] { IC_Letra_Click(); });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { Btn_Ver_Lista_Click(); });

    common::centraAlAbrir(this);
    // A failure here is reported and the window still opens. The evaluation list then stays empty,
    // and Btn_Ver_Lista_Click does nothing while it is.
    try {
        cb_evaluaciones->addItems(EvaluacionesConsulta(common::mainConnection()));
        cb_evaluaciones->setCurrentIndex(cb_evaluaciones->count() > 0 ? 0 : -1);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("Form_Load"));
    }
    // Loading comes last because a cursoCambiado sent during it runs IC_Letra_Click, which needs
    // the connection made above and cb_Asignatura already created.
    Frame1->Carga();
}

void Form_Consulta_Notas::IC_Letra_Click()
{
    try {
        // The query runs before the list is cleared, so a database error leaves the previous
        // subjects in place.
        const auto items = AsignaturasConsulta(Frame1->curso().codEns, IC_Agno->currentText(), IC_Letra->currentText(),
                                               IC_Nivel->currentText(), common::mainConnection());
        cb_Asignatura->clear();
        for (const auto& i : items)
            cb_Asignatura->addItem(i.texto, i.codigo);
        // The first subject is chosen at once. With no subjects the index is -1 and the text
        // empty, which stops Btn_Ver_Lista_Click.
        cb_Asignatura->setCurrentIndex(cb_Asignatura->count() > 0 ? 0 : -1);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("IC_Letra_Click"));
    }
}

void Form_Consulta_Notas::Btn_Ver_Lista_Click()
{
    // A single empty list ends the click silently. Passing this test also means that the subject
    // code and the evaluation index read below belong to a shown entry.
    for (const QComboBox* c : {IC_Ensenanza, IC_Agno, IC_Letra, IC_Nivel, cb_evaluaciones, cb_Asignatura})
        if (c->currentText().isEmpty())
            return;
    try {
        // The evaluation type travels as its position in the list, not as its text, so the order
        // in which EvaluacionesConsulta returns the names matters to this query.
        const auto filas = ConsultaNotas(IC_Agno->currentText(), Frame1->curso().codEns, IC_Nivel->currentText(),
                                         IC_Letra->currentText(), cb_Asignatura->currentData().toInt(),
                                         cb_evaluaciones->currentIndex(), common::mainConnection());
        // The field order here must match the headings passed to CargaGrilla, which pairs them
        // purely by position.
        std::vector<QStringList> textos;
        for (const FilaConsulta& f : filas)
            textos.push_back({f.rut, f.nombre, f.primerSemestre, f.segundoSemestre});
        CargaGrilla(*msflex_notas,
                    {QStringLiteral("R.U.T."), QStringLiteral("nombre"), QStringLiteral("Primer Semestre"),
                     QStringLiteral("Segundo Semestre")},
                    textos);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, kOrigen + QStringLiteral("Btn_Ver_Lista_Click"));
    }
}

}  // namespace kalmeo::academic
