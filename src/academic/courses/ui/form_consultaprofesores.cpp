/*
 * Builds the teacher query window and runs it: a teacher is found by name or by RUT, then shown
 * with personal data, courses and subjects by year. `modo_` decides which box searches while
 * typing, and it changes only on a mouse press in a box or in `limpiar()`. Picking a line fills
 * the other box from the database, enables `btn_Ver` and locks both boxes. `btn_Ver` then opens
 * the tabs, whose queries all take the RUT from `txt_RutBusqueda`, so that box must stay unchanged
 * while results are on view. `limpiar()` unlocks the boxes and empties the results for the next
 * teacher.
 */
#include "academic/courses/ui/form_consultaprofesores.h"

#include "academic/courses/consulta_profesores.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/selector_curso.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "common/ui/mayusculas.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::AtrapaEnVentana;

namespace {

QLineEdit* cajaConsultaProfesor(const char* nombre, bool soloLectura)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(soloLectura);
    return e;
}

QPushButton* botonConsultaProfesor(const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// A tab of the year combo, its button, and the grid it fills.
QWidget* pestanaAgnoConsultaProfesor(QComboBox* agno, QPushButton* boton, const QString& tituloLista,
                                     platform::FlexGrid* grilla)
{
    // The caller creates the combo, the button and the grid so that it can keep its own pointers
    // to them. The layouts here give them parents inside the page, which then deletes them along
    // with itself.
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* marcoAgno = new QGroupBox(QStringLiteral("Año"));
    auto* a = new QGridLayout(marcoAgno);
    a->addWidget(agno, 0, 0);
    a->addWidget(boton, 0, 1);
    auto* lista = new QGroupBox(tituloLista);
    (new QVBoxLayout(lista))->addWidget(grilla);
    v->addWidget(marcoAgno);
    v->addWidget(lista);
    return p;
}

}  // namespace

bool AccesoConsultaProfesores()
{
    const common::LoginState& s = common::loginState();
    return menu::alcanzaItemMenu(QStringLiteral("Hrm_3"), s.PrivilegiosUsuario, s.AccesoFinanzas);
}

// Checks access before anything is built, so a refused user gets the warning and a null pointer,
// which the caller must test for. Otherwise the window comes back without a parent and not yet
// shown.
Form_ConsultaProfesores* Form_ConsultaProfesores::Abre()
{
    if (!AccesoConsultaProfesores()) {
        platform::msgBox(QStringLiteral("No tiene acceso a la consulta de profesores."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_ConsultaProfesores;
}

// A positive `agnoReloj` replaces the current year as the end of the year lists; zero or less
// takes the year from the system date.
Form_ConsultaProfesores::Form_ConsultaProfesores(int agnoReloj)
{
    setObjectName(QStringLiteral("Form_ConsultaProfesores"));
    setWindowTitle(QStringLiteral("Consulta Profesores"));
    auto* Frame_Apo_Caja = new QGroupBox(QStringLiteral("Datos del Profesor"));
    Frame_Apo_Caja->setObjectName(QStringLiteral("Frame_Apo_Caja"));
    txt_NombreCompleto = cajaConsultaProfesor("txt_NombreCompleto", false);
    common::EscribeEnMayusculas(txt_NombreCompleto);
    txt_RutBusqueda = cajaConsultaProfesor("txt_RutBusqueda", false);
    lst_Profesores = new QListWidget;
    lst_Profesores->setObjectName(QStringLiteral("lst_Profesores"));
    lst_Rut = new QListWidget;
    lst_Rut->setObjectName(QStringLiteral("lst_Rut"));
    auto* b = new QGridLayout(Frame_Apo_Caja);
    b->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
    b->addWidget(txt_NombreCompleto, 0, 1);
    b->addWidget(new QLabel(QStringLiteral("Rut")), 0, 2);
    b->addWidget(txt_RutBusqueda, 0, 3);
    b->addWidget(lst_Profesores, 1, 1);
    b->addWidget(lst_Rut, 1, 3);
    btn_Ver = botonConsultaProfesor("btn_Ver", QStringLiteral("Ver"));
    btnOtroProfesor = botonConsultaProfesor("btnOtroProfesor", QStringLiteral("Otro Profesor"));
    btn_Cancelar = botonConsultaProfesor("btn_Cancelar", QStringLiteral("Cancelar"));

    sst_Busqueda = new QTabWidget;
    sst_Busqueda->setObjectName(QStringLiteral("sst_Busqueda"));
    auto* personal = new QWidget;
    frm_DatosAlumno = new QGroupBox(QStringLiteral("Datos Personales"));
    frm_DatosAlumno->setObjectName(QStringLiteral("frm_DatosAlumno"));
    auto* d = new QGridLayout(frm_DatosAlumno);
    int fila = 0;
    // Each tuple carries the address of a member pointer, so the loop both creates the read-only
    // box and stores it in the form. The members hold no box before their turn in this loop.
    // `fila` advances once per pass, which puts "Ap.Pat." on row 0 and "Teléfono" on row 6.
    for (auto [caja, nombre, etiqueta] : {std::tuple{&txt_ApePat, "txt_ApePat", "Ap.Pat."},
                                          std::tuple{&txt_ApeMat, "txt_ApeMat", "Ap.Mat."},
                                          std::tuple{&txt_Nombres, "txt_Nombres", "Nombres"},
                                          std::tuple{&txt_Rut, "txt_Rut", "Rut"},
                                          std::tuple{&txt_Direccion, "txt_Direccion", "Dirección"},
                                          std::tuple{&txt_Comuna, "txt_Comuna", "Comuna"},
                                          std::tuple{&txt_Telefono, "txt_Telefono", "Teléfono"}}) {
        *caja = cajaConsultaProfesor(nombre, true);
        d->addWidget(new QLabel(QString::fromUtf8(etiqueta)), fila, 0);
        d->addWidget(*caja, fila++, 1);
    }
    (new QVBoxLayout(personal))->addWidget(frm_DatosAlumno);
    sst_Busqueda->addTab(personal, QStringLiteral("Personal"));

    auto& cn = common::mainConnection();
    const int primero = common::PrimerAgnoConsultas(cn);
    // The maximum keeps the range from being empty when the clock is behind the first year. With a
    // first year of 2015 and a clock year of 2012, `ultimo` is 2015 and the combos hold that
    // single entry.
    const int ultimo = std::max(primero, agnoReloj > 0 ? agnoReloj : QDate::currentDate().year());
    // Both tabs get a combo of their own over the same range, so courses and subjects can be
    // consulted for different years. Being editable, a combo also accepts a year outside its list,
    // and the queries receive whatever text it shows.
    auto comboAgno = [&](const char* nombre) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEditable(true);
        for (int a = primero; a <= ultimo; ++a)
            c->addItem(QString::number(a));
        c->setCurrentText(QString::number(ultimo));
        return c;
    };
    cb_agno_curso = comboAgno("cb_agno_curso");
    cmd_ver_cursos = botonConsultaProfesor("cmd_ver_cursos", QStringLiteral("Ver Cursos"));
    grid_cursos = new platform::FlexGrid;
    grid_cursos->setObjectName(QStringLiteral("grid_cursos"));
    QWidget* cursos = pestanaAgnoConsultaProfesor(cb_agno_curso, cmd_ver_cursos, QStringLiteral("Listado de Cursos"),
                                                  grid_cursos);
    auto* total = new QGroupBox(QStringLiteral("Total de alumnos"));
    lbl_total_alumnos = new QLabel;
    lbl_total_alumnos->setObjectName(QStringLiteral("lbl_total_alumnos"));
    auto* t = new QGridLayout(total);
    t->addWidget(new QLabel(QStringLiteral("Total de alumnos del año:")), 0, 0);
    t->addWidget(lbl_total_alumnos, 0, 1);
    // The total goes below the grid, in the vertical layout that `pestanaAgnoConsultaProfesor`
    // gave the page. Only the courses tab has it.
    cursos->layout()->addWidget(total);
    sst_Busqueda->addTab(cursos, QStringLiteral("Cursos"));
    cb_agno_asignaturas = comboAgno("cb_agno_asignaturas");
    cmd_ver_asignaturas = botonConsultaProfesor("cmd_ver_asignaturas", QStringLiteral("Ver Asignaturas"));
    grid_asignaturas = new platform::FlexGrid;
    grid_asignaturas->setObjectName(QStringLiteral("grid_asignaturas"));
    sst_Busqueda->addTab(pestanaAgnoConsultaProfesor(cb_agno_asignaturas, cmd_ver_asignaturas,
                                                     QStringLiteral("Listado de Asignaturas"), grid_asignaturas),
                         QStringLiteral("Asignaturas"));

    auto* g = new QGridLayout(this);
    g->addWidget(Frame_Apo_Caja, 0, 0, 3, 1);
    g->addWidget(btn_Ver, 0, 1);
    g->addWidget(btnOtroProfesor, 1, 1);
    g->addWidget(btn_Cancelar, 2, 1);
    g->addWidget(sst_Busqueda, 3, 0, 1, 2);

    // The two lists share the search frame and appear only while their own search is in use: each
    // search shows one and hides the other.
    lst_Profesores->hide();
    lst_Rut->hide();
    frm_DatosAlumno->hide();
    sst_Busqueda->setCurrentIndex(2);
    // The tabs stay disabled until `btn_Ver_Click()`, so neither year query can be started before
    // that.
    sst_Busqueda->setEnabled(false);
    // Only a click in a box chooses what typing searches.
    txt_NombreCompleto->installEventFilter(this);
    txt_RutBusqueda->installEventFilter(this);
    connect(txt_NombreCompleto, &QLineEdit::textChanged, this, [this] { txt_NombreCompleto_Change(); });
    connect(txt_RutBusqueda, &QLineEdit::textChanged, this, [this] { txt_RutBusqueda_Change(); });
    connect(lst_Profesores, &QListWidget::itemDoubleClicked, this, [this] { lst_Profesores_DblClick(); });
    connect(lst_Rut, &QListWidget::itemDoubleClicked, this, [this] { lst_Rut_DblClick(); });
    connect(btn_Ver, &QPushButton::clicked, this, [this] { btn_Ver_Click(); });
    connect(cmd_ver_cursos, &QPushButton::clicked, this, [this] { llena_cursos(); });
    connect(cmd_ver_asignaturas, &QPushButton::clicked, this, [this] { llena_asignaturas(); });
    connect(btnOtroProfesor, &QPushButton::clicked, this, [this] { limpiar(); });
    connect(btn_Cancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Only records which box was pressed. The event is then passed on, so the box still takes the
// focus and places its cursor as usual.
bool Form_ConsultaProfesores::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        if (objeto == txt_NombreCompleto)
            modo_ = Modo::Nombre;
        else if (objeto == txt_RutBusqueda)
            modo_ = Modo::Rut;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Runs on any text change but searches only in name mode, so text written by the code in another
// mode does not start a query. The query comes before the list is touched: if it throws, the
// previous lines stay.
void Form_ConsultaProfesores::txt_NombreCompleto_Change()
{
    if (modo_ != Modo::Nombre)
        return;
    AtrapaEnVentana(this, [&] {
        const QStringList nombres = BuscaProfesoresPorNombre(txt_NombreCompleto->text(), common::mainConnection());
        lst_Profesores->clear();
        lst_Profesores->addItems(nombres);
        // The typed text no longer stands for a picked teacher, so viewing is blocked until a line
        // is chosen again.
        btn_Ver->setEnabled(false);
        lst_Profesores->show();
        lst_Rut->hide();
    });
}

// The counterpart of the name search, active only in RUT mode.
void Form_ConsultaProfesores::txt_RutBusqueda_Change()
{
    if (modo_ != Modo::Rut)
        return;
    AtrapaEnVentana(this, [&] {
        const QStringList ruts = BuscaProfesoresPorRut(txt_RutBusqueda->text(), common::mainConnection());
        lst_Rut->clear();
        lst_Rut->addItems(ruts);
        btn_Ver->setEnabled(false);
        lst_Rut->show();
        lst_Profesores->hide();
    });
}

void Form_ConsultaProfesores::lst_Profesores_DblClick()
{
    if (!lst_Profesores->currentItem())
        return;
    const QString nombre = lst_Profesores->currentItem()->text();
    // In name mode, writing the picked name would otherwise run the search again, which would
    // refill the list, show it and disable `btn_Ver`. The block lasts until the method returns.
    const QSignalBlocker sinBusqueda(txt_NombreCompleto);
    txt_NombreCompleto->setText(nombre);
    lst_Profesores->hide();
    lst_Rut->hide();
    AtrapaEnVentana(this, [&] {
        const std::optional<QString> rut = RutDeNombreProfesor(nombre, common::mainConnection());
        // Without a RUT for the name, `eligioProfesor()` is not reached: the name stays in the
        // box, both boxes remain editable and `btn_Ver` stays as the search left it, disabled.
        if (!rut)
            return;
        // This block matters when the mode has changed since the search. If the user types a name,
        // clicks in the RUT box and then double-clicks a name in the list that is still visible,
        // `modo_` is already `Rut` and this `setText` would start a RUT search.
        const QSignalBlocker sinBusquedaRut(txt_RutBusqueda);
        txt_RutBusqueda->setText(*rut);
        eligioProfesor();
    });
}

// Mirrors the pick by name: the RUT goes into its box first, then the name is looked up from it,
// each write with that box's signals blocked.
void Form_ConsultaProfesores::lst_Rut_DblClick()
{
    if (!lst_Rut->currentItem())
        return;
    const QString rut = lst_Rut->currentItem()->text();
    const QSignalBlocker sinBusqueda(txt_RutBusqueda);
    txt_RutBusqueda->setText(rut);
    lst_Profesores->hide();
    lst_Rut->hide();
    AtrapaEnVentana(this, [&] {
        const std::optional<QString> nombre = NombreDeRutProfesor(rut, common::mainConnection());
        if (!nombre)
            return;
        const QSignalBlocker sinBusquedaNombre(txt_NombreCompleto);
        txt_NombreCompleto->setText(*nombre);
        eligioProfesor();
    });
}

// Common end of both picks, called once both boxes have been written. Locking them keeps the name
// and the RUT together until `limpiar()`; if either came back empty they stay editable, though
// `btn_Ver` is enabled all the same.
void Form_ConsultaProfesores::eligioProfesor()
{
    btn_Ver->setEnabled(true);
    if (!txt_NombreCompleto->text().isEmpty() && !txt_RutBusqueda->text().isEmpty()) {
        txt_NombreCompleto->setReadOnly(true);
        txt_RutBusqueda->setReadOnly(true);
    }
}

// Opens the tabs on the personal data and reads the teacher. The button is then disabled, and the
// next pick enables it again.
void Form_ConsultaProfesores::btn_Ver_Click()
{
    sst_Busqueda->setEnabled(true);
    sst_Busqueda->setCurrentIndex(0);
    frm_DatosAlumno->show();
    AtrapaEnVentana(this, [&] { muestra_datos_profesor(); });
    btn_Ver->setEnabled(false);
}

// Looks the teacher up by the RUT box alone; the name box plays no part. When no row is found the
// personal boxes keep what they had.
void Form_ConsultaProfesores::muestra_datos_profesor()
{
    const std::optional<DatosProfesor> p = LeeDatosProfesor(txt_RutBusqueda->text(), common::mainConnection());
    if (!p)
        return;
    txt_ApePat->setText(p->ape1);
    txt_ApeMat->setText(p->ape2);
    txt_Nombres->setText(p->nombres);
    txt_Rut->setText(p->rut);
    txt_Direccion->setText(p->direccion);
    txt_Comuna->setText(p->comuna);
    txt_Telefono->setText(p->fono);
}

void Form_ConsultaProfesores::vaciaGrilla(platform::FlexGrid* grilla)
{
    grilla->clear();
    grilla->setRows(2);
}

// Lists the courses of the teacher in the chosen year. The RUT and the year are read from their
// controls on each click, so changing the year has no effect until the button is pressed again.
void Form_ConsultaProfesores::llena_cursos()
{
    AtrapaEnVentana(this, [&] {
        const platform::RecordSet rs =
            CursosDelProfesor(txt_RutBusqueda->text(), cb_agno_curso->currentText(), common::mainConnection());
        // An empty result also clears the grid and sets the total to 0 before the message, so the
        // courses of a year consulted earlier do not remain under the new one.
        if (rs.recordCount() == 0) {
            vaciaGrilla(grid_cursos);
            lbl_total_alumnos->setText(QStringLiteral("0"));
            platform::msgBox(QStringLiteral("La busqueda no arrojo resultados para el año seleccionado"),
                             platform::Icon::Information);
            return;
        }
        common::LlenaGrillaRecordset(*grid_cursos, rs);
        // The total is computed from the same record set that filled the grid, not from a second
        // query, so both describe the same rows.
        lbl_total_alumnos->setText(QString::number(TotalAlumnosCursos(rs)));
        grid_cursos->setColWidth(6, 2050);
        // The current cell is set first and the far corner of the selection after it, which marks
        // columns 1 to 6 of row 1. The zero-row case has already returned, so there is a record to
        // select.
        grid_cursos->setRow(1);
        grid_cursos->setCol(1);
        grid_cursos->setRowSel(1);
        grid_cursos->setColSel(6);
    });
}

// Works as `llena_cursos()` does, but with its own year combo and grid and with no total to keep.
void Form_ConsultaProfesores::llena_asignaturas()
{
    AtrapaEnVentana(this, [&] {
        const platform::RecordSet rs = AsignaturasDelProfesor(txt_RutBusqueda->text(), cb_agno_asignaturas->currentText(),
                                                              common::mainConnection());
        if (rs.recordCount() == 0) {
            vaciaGrilla(grid_asignaturas);
            platform::msgBox(QStringLiteral("La busqueda no arrojo resultados para el año consultado"),
                             platform::Icon::Information);
            return;
        }
        common::LlenaGrillaRecordset(*grid_asignaturas, rs);
        grid_asignaturas->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
        grid_asignaturas->setRow(1);
        grid_asignaturas->setCol(1);
        grid_asignaturas->setRowSel(1);
        grid_asignaturas->setColSel(6);
    });
}

// Returns the form to a state where another teacher can be searched. The year combos are left
// alone, so the chosen years carry over to the next teacher.
void Form_ConsultaProfesores::limpiar()
{
    frm_DatosAlumno->hide();
    sst_Busqueda->setCurrentIndex(0);
    sst_Busqueda->setEnabled(false);
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    // Must come before the boxes are cleared: their signals are not blocked here, and in name or
    // RUT mode `clear()` would start a search with an empty text and show its list. Afterwards the
    // user has to click in a box before typing searches again.
    modo_ = Modo::Ninguno;
    for (QLineEdit* e : {txt_NombreCompleto, txt_RutBusqueda, txt_ApePat, txt_ApeMat, txt_Nombres, txt_Rut,
                         txt_Direccion, txt_Comuna, txt_Telefono})
        e->clear();
    vaciaGrilla(grid_cursos);
    vaciaGrilla(grid_asignaturas);
    lbl_total_alumnos->clear();
}

}  // namespace kalmeo::academic
