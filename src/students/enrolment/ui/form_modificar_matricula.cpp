/*
 * Finds a student by name or RUT, loads that student's last active enrolment and saves a new date,
 * shift, level and grade for it. Typing in either search box fills a list, a double click there
 * fills both boxes, and btn_Ver_Click loads the enrolment into cargada_ and the fields.
 * Command1_Click turns the combo positions back into codes and saves them against cargada_, then
 * btnOtroAlumno_Click returns the form to its empty start. The shift and level combos depend on
 * their rows having the same order as the constant tables.
 */
#include "students/enrolment/ui/form_modificar_matricula.h"

#include "common/lookups.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The combo shows texto, loading compares descripcion with the stored enrolment, and saving writes
// codigo. The grade count in grados matters for levels alone, so shifts carry 0.
struct Opcion {
    const char* texto;
    const char* descripcion;  // as the code table names it
    const char* codigo;
    int grados;
};
// Combo1 rows share their index with this table, so entries must keep the same order in both. The
// matching loop in btn_Ver_Click also counts on exactly three shifts.
const Opcion kJornadas[] = {{"Tarde", "Tarde", "3", 0}, {"Mañana", "Mañana", "2", 0}, {"J.E.C", "J.E.C.", "1", 0}};
// Combo2 rows share their index with this table. Moving an entry also affects the test in
// btn_Ver_Click that names rows 1 and 2 directly.
const Opcion kNiveles[] = {{"Educación Parvularia", "Educación Parvularia", "010", 1},
                           {"Educación General Básica", "Educación General Básica", "110", 8},
                           {"Educación Media H/C niños y jóvenes", "Educación Media H/C niños y jóvenes", "310", 4},
                           {"Otros Tipos (Pre Kinder)", "Otros Tipos (Pre Kinder)", "996", 1},
                           {"Play Group", "Play Group", "111", 1}};
// Serves both as the index of the last level and as the number of levels listed at the start: rows
// 0 to 3 are added first, so appending this one later gives it row 4, still matching the table.
constexpr int kPlayGroup = 4;

}  // namespace

Form_Modificar_Matricula::Form_Modificar_Matricula(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Modificar_Matricula"));
    setWindowTitle(QStringLiteral("Modificar Matrícula"));
    auto* datos = new QGroupBox(QStringLiteral("Datos del Alumno"), this);
    txt_NombreCompleto = crea<QLineEdit>(datos, "txt_NombreCompleto");
    Mayusculas(txt_NombreCompleto);
    txt_RutBusqueda = crea<QLineEdit>(datos, "txt_RutBusqueda");
    lst_Alumnos = crea<QListWidget>(datos, "lst_Alumnos");
    lst_Rut = crea<QListWidget>(datos, "lst_Rut");
    lst_Alumnos->hide();
    lst_Rut->hide();
    btn_Ver = crea<QPushButton>(datos, "btn_Ver", QStringLiteral("Ver"));
    btnOtroAlumno = crea<QPushButton>(datos, "btnOtroAlumno", QStringLiteral("Otro Alumno"));
    btn_Cancelar = crea<QPushButton>(this, "btn_Cancelar", QStringLiteral("Cancelar"));
    auto* fd = new QFormLayout(datos);
    fd->addRow(new QLabel(QStringLiteral("Es módulo permite modificar la última matrícula activa del alumno seleccionado"),
                          datos));
    fd->addRow(QStringLiteral("Nombre"), txt_NombreCompleto);
    fd->addRow(QString(), lst_Alumnos);
    fd->addRow(QStringLiteral("RUT"), txt_RutBusqueda);
    fd->addRow(QString(), lst_Rut);
    auto* b = new QHBoxLayout;
    b->addWidget(btn_Ver);
    b->addWidget(btnOtroAlumno);
    fd->addRow(b);

    auto* mat = new QGroupBox(QStringLiteral("Datos de Matrícula"), this);
    DTPicker1 = crea<platform::DateBox>(mat, "DTPicker1");
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Combo1 = crea<QComboBox>(mat, "Combo1");
    Combo2 = crea<QComboBox>(mat, "Combo2");
    Combo3 = crea<QComboBox>(mat, "Combo3");
    Command1 = crea<QPushButton>(mat, "Command1", QStringLiteral("Guardar"));
    for (const Opcion& o : kJornadas)
        Combo1->addItem(QString::fromUtf8(o.texto));
    for (int i = 0; i < kPlayGroup; ++i)
        Combo2->addItem(QString::fromUtf8(kNiveles[i].texto));
    // Adding the first item to an empty combo selects it, so both are put back to no choice.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    auto* fm = new QFormLayout(mat);
    fm->addRow(QStringLiteral("Fecha de Matrícula"), DTPicker1);
    fm->addRow(QStringLiteral("Jornada"), Combo1);
    fm->addRow(QStringLiteral("Nivel de enseñanza"), Combo2);
    fm->addRow(QStringLiteral("Grado"), Combo3);
    fm->addRow(Command1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(datos);
    v->addWidget(mat);
    v->addWidget(btn_Cancelar);

    // The textEdited signal comes from typing and not from setText, so filling the boxes in
    // eligeNombre or eligeRut starts no new search.
    connect(txt_NombreCompleto, &QLineEdit::textEdited, this, [this](const QString& t) {
        Atrapa(this, [this, t] {
            if (t.isEmpty())
                return;
            lst_Alumnos->clear();
            lst_Alumnos->addItems(BuscaMatriculadosPorNombre(t, common::mainConnection()));
            lst_Alumnos->setVisible(lst_Alumnos->count() > 0);
        });
    });
    connect(txt_RutBusqueda, &QLineEdit::textEdited, this, [this](const QString& t) {
        Atrapa(this, [this, t] {
            if (t.isEmpty())
                return;
            lst_Alumnos->hide();
            lst_Rut->hide();
            lst_Rut->clear();
            lst_Rut->addItems(BuscaMatriculadosPorRut(t, common::mainConnection()));
            lst_Rut->setVisible(lst_Rut->count() > 0);
        });
    });
    connect(lst_Alumnos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { Atrapa(this, [this, i] { eligeNombre(i->text()); }); });
    connect(lst_Rut, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { Atrapa(this, [this, i] { eligeRut(i->text()); }); });
    connect(btn_Ver, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { btn_Ver_Click(); }); });
    connect(btnOtroAlumno, &QPushButton::clicked, this, [this] { btnOtroAlumno_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(btn_Cancelar, &QPushButton::clicked, this, &QWidget::close);
    // The activated signal comes from a choice made by the user. Code that sets Combo2 itself has
    // to call llenaGrados, as btn_Ver_Click does.
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int) {
        llenaGrados();
        Combo3->setCurrentIndex(0);
    });
    // Opens the form in the same state that follows a save: search boxes free, enrolment fields
    // disabled and nothing loaded.
    btnOtroAlumno_Click();
    resize(520, 420);
}

// Rebuilds Combo3 from the level selected in Combo2. Row 1 has 8 grades and lists 1 to 8, while
// row 0 lists just 1. With no level selected the list stays empty, which Command1_Click refuses to
// save.
void Form_Modificar_Matricula::llenaGrados()
{
    Combo3->clear();
    const int i = Combo2->currentIndex();
    if (i < 0)
        return;
    for (int g = 1; g <= kNiveles[i].grados; ++g)
        Combo3->addItem(QString::number(g));
}

// Locks the search boxes once both hold text, so that name and RUT cannot drift apart by typing.
// If a lookup returned an empty text for the other box, both remain editable.
void Form_Modificar_Matricula::bloqueaSiCompleto()
{
    lst_Alumnos->hide();
    lst_Rut->hide();
    const bool ambos = !txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty();
    txt_NombreCompleto->setReadOnly(ambos);
    txt_RutBusqueda->setReadOnly(ambos);
}

void Form_Modificar_Matricula::eligeNombre(const QString& nombre)
{
    txt_NombreCompleto->setText(nombre);
    txt_RutBusqueda->setText(RutDeNombre(nombre, common::mainConnection()));
    bloqueaSiCompleto();
}

void Form_Modificar_Matricula::eligeRut(const QString& run)
{
    txt_RutBusqueda->setText(run);
    txt_NombreCompleto->setText(NombreDeRut(run, common::mainConnection()));
    bloqueaSiCompleto();
}

// Moves the form from searching to editing. The RUT is the key of the load; the name box plays no
// part in it.
void Form_Modificar_Matricula::btn_Ver_Click()
{
    if (!txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
        for (QWidget* w : std::initializer_list<QWidget*>{DTPicker1, Combo1, Combo2, Combo3, Command1})
            w->setEnabled(true);
        lst_Alumnos->hide();
        btn_Ver->setEnabled(false);
    }
    cargada_ = UltimaMatriculaActiva(txt_RutBusqueda->text(), common::mainConnection());
    if (!cargada_) {
        platform::msgBox(QStringLiteral("No se encontraron matrículas válidas para el alumno seleccionado"),
                         platform::Icon::Information, QStringLiteral("Kalmeo"));
        // The fields may already be enabled and the search locked at this point, so the full reset
        // undoes that and lets the user search again.
        btnOtroAlumno_Click();
        return;
    }
    DTPicker1->setDate(cargada_->fecMat);
    // Clearing first means that a shift with no match in the table leaves no selection instead of
    // the previous student's.
    Combo1->setCurrentIndex(-1);
    for (int i = 0; i < 3; ++i)
        if (cargada_->desJor == QString::fromUtf8(kJornadas[i].descripcion))
            Combo1->setCurrentIndex(i);
    // This level is offered once an enrolment that already has it is loaded. The count goes from 4
    // to 5, so the test fails on a later load and no duplicate is added.
    if (cargada_->desEns == QString::fromUtf8(kNiveles[kPlayGroup].descripcion) && Combo2->count() == kPlayGroup)
        Combo2->addItem(QString::fromUtf8(kNiveles[kPlayGroup].texto));
    Combo2->setCurrentIndex(-1);
    for (int i = 0; i < Combo2->count(); ++i)
        if (cargada_->desEns == QString::fromUtf8(kNiveles[i].descripcion))
            Combo2->setCurrentIndex(i);
    // Has to follow the level selection, since the grade list is built from it, and precede the
    // grade selection below.
    llenaGrados();
    const int n = Combo2->currentIndex();
    // Rows 1 and 2 are the levels with several grades, 8 and 4, so the stored grade is looked up
    // there. Other levels have a single grade and take the first row; with no level the list is
    // empty and the index is -1.
    if (n == 1 || n == 2)
        Combo3->setCurrentText(cargada_->numGra);
    else
        Combo3->setCurrentIndex(Combo3->count() > 0 ? 0 : -1);
}

void Form_Modificar_Matricula::Command1_Click()
{
    // Nothing can be saved before btn_Ver_Click has loaded an enrolment, and the dereference of
    // cargada_ below relies on this.
    if (!cargada_)
        return;
    // A shift or level not among the listed ones has no code to save.
    if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0 || Combo3->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe seleccionar la jornada, el nivel de enseñanza y el grado."),
                         platform::Icon::Information, QStringLiteral("Kalmeo"));
        return;
    }
    CambioMatricula c;
    c.fecMat = DTPicker1->date();
    // The check above guarantees indexes of 0 or more, so the table reads are in range. Shift row
    // 0, for example, saves code 3.
    c.codJor = QString::fromLatin1(kJornadas[Combo1->currentIndex()].codigo);
    c.codEns = QString::fromLatin1(kNiveles[Combo2->currentIndex()].codigo);
    c.numGra = Combo3->currentText();
    // Receives the enrolment as it was loaded together with the new values. If it throws, the
    // reset below is not reached and the entered values stay on screen.
    GuardaCambioMatricula(*cargada_, c, common::mainConnection());
    platform::msgBox(QStringLiteral("La información de matricula ha sido modificada"), platform::Icon::Information,
                     QStringLiteral("Kalmeo"));
    btnOtroAlumno_Click();
}

void Form_Modificar_Matricula::btnOtroAlumno_Click()
{
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    btn_Ver->setEnabled(true);
    txt_NombreCompleto->clear();
    txt_RutBusqueda->clear();
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    Combo3->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{DTPicker1, Combo1, Combo2, Combo3, Command1})
        w->setEnabled(false);
    lst_Alumnos->hide();
    lst_Rut->hide();
    cargada_.reset();
}

}  // namespace kalmeo::students
