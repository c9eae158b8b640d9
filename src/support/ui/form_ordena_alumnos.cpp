/*
 * Shows one course's students in class-book order and moves the selected one up or down a place.
 * "Ver" takes the course from the picker, and muestra reads its list into both the grid and
 * filas_. The move buttons pass the grid's current row with filas_ to MueveOrdenLibro, then the
 * list is read again so that grid and rows stay in step. curso_, filas_ and hayLista_ are set
 * together in muestra, and mueve does nothing until they hold a list with rows.
 */
#include "support/ui/form_ordena_alumnos.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "support/ui/selector_listas_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::support {

namespace {

// The place's state closes the list's record set: kept for the moves, never shown.
constexpr int kOrdenaAlumnosColumnaEstado = 8;

}  // namespace

Form_ordena_alumnos::Form_ordena_alumnos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ordena_alumnos"));
    setWindowTitle(QStringLiteral("Ordenar Alumnos En Cualquier Orden"));
    Frame2 = SelectorCursoListas(QStringLiteral("Frame2"), this);
    // Shortcuts to the picker's own widgets, not further lists: they are valid as long as Frame2
    // is.
    IC_Agno = Frame2->IC_Agno;
    IC_Ensenanza = Frame2->IC_Ensenanza;
    IC_Nivel = Frame2->IC_Nivel;
    IC_Letra = Frame2->IC_Letra;
    Check_Letra = Frame2->Check_Letra;
    btn_Ver = BotonListas(this, "btn_Ver", QStringLiteral("Ver"));
    Frame1 = new QGroupBox(QStringLiteral("Listado de Alumnos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    MSFlexGrid1 = new platform::FlexGrid(Frame1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setMinimumSize(860, 380);
    cmd_subir = BotonListas(Frame1, "cmd_subir", QStringLiteral("Subir"));
    cmd_bajar = BotonListas(Frame1, "cmd_bajar", QStringLiteral("Bajar"));
    cmd_salir = BotonListas(this, "cmd_salir", QStringLiteral("Salir"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Frame2);
    auto* ver = new QVBoxLayout;
    ver->addStretch();
    ver->addWidget(btn_Ver);
    arriba->addLayout(ver);
    arriba->addStretch();
    auto* mover = new QVBoxLayout;
    mover->addStretch();
    mover->addWidget(cmd_subir);
    mover->addWidget(cmd_bajar);
    mover->addStretch();
    auto* enMarco = new QHBoxLayout(Frame1);
    enMarco->addWidget(MSFlexGrid1, 1);
    enMarco->addLayout(mover);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Frame1, 1);
    todo->addLayout(abajo);

    connect(btn_Ver, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { btn_Ver_Click(); }); });
    connect(cmd_subir, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { cmd_subir_Click(); }); });
    connect(cmd_bajar, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { cmd_bajar_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);

    // Fills the picker only; the grid stays empty until "Ver".
    CargaSelectorCursoListas(*Frame2, this);
}

void Form_ordena_alumnos::btn_Ver_Click()
{
    // The course is taken here; the moves act on it even if the lists are changed afterwards.
    muestra(CursoDelSelector(Frame2->curso()));
}

// After a move the argument is curso_ itself, so nothing here may clear that member before the
// read; the assignment below is then to itself.
void Form_ordena_alumnos::muestra(const CursoLista& curso)
{
    // Dropped before the read: if reading or filling throws, the moves stay off instead of acting
    // on rows that no longer match the grid.
    hayLista_ = false;
    filas_.clear();
    const platform::RecordSet lista = ListaOrdenLibro(curso, common::mainConnection());
    common::LlenaGrillaRecordset(*MSFlexGrid1, lista);
    // Column 8 exists only from nine columns up, so a narrower grid is left alone.
    if (MSFlexGrid1->cols() > kOrdenaAlumnosColumnaEstado)
        MSFlexGrid1->setColWidth(kOrdenaAlumnosColumnaEstado, 0);
    curso_ = curso;
    filas_ = FilasOrdenLibro(lista);
    hayLista_ = !filas_.empty();
}

void Form_ordena_alumnos::cmd_subir_Click()
{
    mueve(true);
}

void Form_ordena_alumnos::cmd_bajar_Click()
{
    mueve(false);
}

void Form_ordena_alumnos::mueve(bool subir)
{
    const int fila = MSFlexGrid1->row();
    // Row 0 is the header. With 30 students, rows 1 to 30 go on, while 0 and 31 return without a
    // message.
    if (!hayLista_ || fila < 1 || fila > static_cast<int>(filas_.size()))
        return;
    const MovimientoOrdenLibro m = MueveOrdenLibro(curso_, filas_, fila, subir, common::mainConnection());
    // A notice ends the move here: the grid, filas_ and the selection stay as they were.
    if (!m.aviso.isEmpty()) {
        platform::msgBox(m.aviso, platform::Icon::Warning);
        return;
    }
    muestra(curso_);
    // The list just read may be shorter than the one the move was worked out on. If filaNueva is
    // 12 and the grid now has 11 rows, the result is 10, the last student.
    const int nueva = std::min(m.filaNueva, MSFlexGrid1->rows() - 1);
    if (nueva >= 1) {
        // The moved student becomes the current row, selected across its columns, so pressing the
        // same button again carries on with that student.
        MSFlexGrid1->setRow(nueva);
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setRowSel(nueva);
        MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
    }
}

}  // namespace kalmeo::support
