/*
 * Builds one of four small windows, picked by a mode string: changing a student's RUN, exempting a
 * student from a subject, asking for an age report, or setting the situation of a teacher's
 * subjects. Abre checks access, and the constructor builds just the chosen mode's frame, so a
 * handler may touch only its own mode's widgets. In both student modes typing fills a list,
 * choosing a row switches busquedaActiva_ off and loads the data, and the other-student button
 * switches it on again. Lists and their vectors match by row index, so they are cleared and filled
 * together.
 */
#include "academic/courses/ui/form_correc.h"

#include "academic/courses/asignacion_profesores.h"
#include "academic/courses/correccion_run.h"
#include "academic/courses/ui/busqueda_profesor.h"
#include "academic/sheets/ui/lanza_informe.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/anchos.h"
#include "common/ui/archivo_log.h"
#include "common/ui/avisos.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/merging_header.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::AtrapaEnVentana;

namespace {

// The program's sizes are in twips; a screen pixel is 15 of them.
constexpr int kTwipsPorPixel = 15;

// Makes a named line edit without a parent; the layout it is added to gives it one, and with that
// an owner. With soloMuestra the box is disabled: it shows what the code writes but takes neither
// typing nor focus.
QLineEdit* cajaCorreccion(const char* nombre, bool soloMuestra = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setEnabled(!soloMuestra);
    return e;
}

QPushButton* botonCorreccion(const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

// Decides access per mode. Three modes map to a menu item and follow the user's privileges for it;
// "sitprof" has no item and depends on the user's post instead.
bool AccesoCorrecciones(const QString& modo)
{
    const common::LoginState& s = common::loginState();
    const char* item = modo == QLatin1String("crun")     ? "proc_19"
                       : modo == QLatin1String("exim")   ? "proc_24"
                       : modo == QLatin1String("edades") ? "informes_29"
                                                         : nullptr;
    // A null item means "sitprof" or an unknown mode. The comparison with "sitprof" makes an
    // unknown mode come out as no access, whatever the user's post.
    if (!item)
        return modo == QLatin1String("sitprof") && s.CargoUsuario == QLatin1String("#ADM#");
    return menu::alcanzaItemMenu(QString::fromLatin1(item), s.PrivilegiosUsuario, s.AccesoFinanzas);
}

// The way in that checks access: it tells the user and returns nullptr when the mode is not
// allowed, so callers must test the result. The window is created without a parent, so no parent
// widget will delete it.
Form_correc* Form_correc::Abre(const QString& modo)
{
    if (!AccesoCorrecciones(modo)) {
        platform::msgBox(QStringLiteral("No tiene acceso a esta corrección."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_correc(modo);
}

// Makes no access check of its own; that is done in Abre. The working year is read from the login
// once, here, and stays fixed for the window's life; text that is not a number would give 0. A
// mode that matches no branch leaves the window without a frame.
Form_correc::Form_correc(const QString& modo) : modo_(modo), agno_(common::loginState().AnnoActual.toInt())
{
    setObjectName(QStringLiteral("Form_correc"));
    auto* v = new QVBoxLayout(this);
    if (modo_ == QLatin1String("crun")) {
        armaCrun();
        v->addWidget(Frame_correc);
        // Integer division drops the fraction: 7530 / 15 = 502 pixels wide and 3700 / 15 = 246
        // high.
        resize(7530 / kTwipsPorPixel, 3700 / kTwipsPorPixel);
    } else if (modo_ == QLatin1String("exim")) {
        armaExim();
        v->addWidget(Frame_Exim);
        resize(6100 / kTwipsPorPixel, 4400 / kTwipsPorPixel);
    } else if (modo_ == QLatin1String("edades")) {
        armaEdades();
        v->addWidget(Frame_Edades);
        resize(5900 / kTwipsPorPixel, 3400 / kTwipsPorPixel);
    } else if (modo_ == QLatin1String("sitprof")) {
        setWindowTitle(QStringLiteral("Subsectores asignados a profesor"));
        armaSitProf();
        v->addWidget(Frame_Sit_prof);
        resize(6210 / kTwipsPorPixel, 5450 / kTwipsPorPixel);
    }
    // Key preview: every typed character reaches its box in upper case.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    // The lists need the filter too, because Enter on lst_nom_alu is handled there.
    for (QListWidget* l : findChildren<QListWidget*>())
        l->installEventFilter(this);
}

// Handles key presses in three stages: Enter on the student list chooses the row, the two new-RUT
// boxes accept a limited set of characters, and other lower-case text is resent in upper case.
// Returning true swallows the key; returning false or calling the base class lets the widget have
// it.
bool Form_correc::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == lst_nom_alu && enter) {
        lst_nom_alu_Elige();
        return true;
    }
    if (objeto == txt_new_rut || objeto == txT_new_dig) {
        if (enter) {
            if (objeto == txt_new_rut) {
                // Enter moves on to the check digit when the trimmed text has at least seven
                // characters and is a number: "1234567" passes, "123456" is refused and both boxes
                // are cleared. An empty box is left alone without a message. This is a check of
                // form; the check digit is looked at later, in Btn_Ini_Correc_Click.
                const QString t = txt_new_rut->text().trimmed();
                bool numero = false;
                t.toLongLong(&numero);
                if (t.size() > 6 && numero) {
                    txT_new_dig->setEnabled(true);
                    txT_new_dig->setFocus();
                } else if (!t.isEmpty()) {
                    platform::msgBox(QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), platform::Icon::None,
                                     QStringLiteral("ADVERTENCIA"));
                    Btn_Limpiar_rut_Click();
                }
            } else if (!txT_new_dig->text().isEmpty()) {
                Btn_Ini_Correc->setFocus();
            }
            // Enter stops here whether or not the entry was accepted, so it never reaches the box
            // itself.
            return true;
        }
        // Compared in upper case so that a typed "k" counts as the check digit K. The key is still
        // the lower-case one at this point; the code further down turns it into "K".
        const QString t = k->text().toUpper();
        // Backspace and keys that carry no text, such as the arrows, go to the box unfiltered, so
        // the entry can still be edited.
        if (k->key() == Qt::Key_Backspace || t.isEmpty())
            return false;
        const QChar c = t.at(0);
        // Both boxes take digits and spaces; K is taken in the check digit box alone, since a
        // RUT's number part has no letters.
        const bool pasa = c.isDigit() || c == u' ' || (objeto == txT_new_dig && c == u'K');
        if (!pasa)
            return true;
    }
    const QString texto = k->text();
    if (!texto.isEmpty() && texto != texto.toUpper()) {
        // The lower-case key is dropped and a copy with upper-case text is sent in its place. The
        // copy passes through this same filter, but its text already equals its upper-case form,
        // so it falls through to the base class and the resending does not loop. For example "ñ"
        // arrives again as "Ñ" and is then typed.
        QKeyEvent mayuscula(QEvent::KeyPress, k->key(), k->modifiers(), texto.toUpper(), k->isAutoRepeat(),
                            static_cast<ushort>(k->count()));
        QCoreApplication::sendEvent(objeto, &mayuscula);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- "crun" -------------------------------------------------------------------------------------

void Form_correc::armaCrun()
{
    Frame_correc = new QGroupBox(QStringLiteral("Corrección de R.U.N"));
    Frame_correc->setObjectName(QStringLiteral("Frame_correc"));
    auto* g = new QGridLayout(Frame_correc);
    txt_nom_alu = cajaCorreccion("txt_nom_alu");
    lst_nom_alu = new QListWidget;
    lst_nom_alu->setObjectName(QStringLiteral("lst_nom_alu"));
    txt_rut_alu = cajaCorreccion("txt_rut_alu", true);
    txt_nivel_alu = cajaCorreccion("txt_nivel_alu", true);
    txt_letra_alu = cajaCorreccion("txt_letra_alu", true);
    txt_mod_alu = cajaCorreccion("txt_mod_alu", true);
    txt_apo_alu = cajaCorreccion("txt_apo_alu", true);
    txt_estado_alu = cajaCorreccion("txt_estado_alu", true);
    btn_otro_alu = botonCorreccion("btn_otro_alu", QStringLiteral("Otro Alumno"));
    Frame_crit_correc = new QGroupBox;
    Frame_crit_correc->setObjectName(QStringLiteral("Frame_crit_correc"));
    auto* c = new QGridLayout(Frame_crit_correc);
    txt_new_rut = cajaCorreccion("txt_new_rut");
    common::LimitaCaja(txt_new_rut, 9);
    txT_new_dig = cajaCorreccion("txT_new_dig");
    common::LimitaCaja(txT_new_dig, 1);
    Btn_Ini_Correc = botonCorreccion("Btn_Ini_Correc", QStringLiteral("Iniciar Correción"));
    Btn_Limpiar_rut = botonCorreccion("Btn_Limpiar_rut", QStringLiteral("Limpiar Rut"));
    Btn_Can_Correc = botonCorreccion("Btn_Can_Correc", QStringLiteral("Cancelar"));
    Prgbar_correc_rut = new QProgressBar;
    Prgbar_correc_rut->setObjectName(QStringLiteral("Prgbar_correc_rut"));
    // The bar does not follow the work step by step: Btn_Ini_Correc_Click sets it to 0 before the
    // correction and to 100 after it succeeds.
    Prgbar_correc_rut->setRange(0, 100);
    Prgbar_correc_rut->setValue(0);
    c->addWidget(new QLabel(QStringLiteral("Nuevo Rut")), 0, 0);
    c->addWidget(txt_new_rut, 0, 1);
    c->addWidget(txT_new_dig, 0, 2);
    c->addWidget(Btn_Ini_Correc, 1, 0);
    c->addWidget(Btn_Limpiar_rut, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Alumno")), 0, 0);
    g->addWidget(txt_nom_alu, 0, 1, 1, 3);
    g->addWidget(lst_nom_alu, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 2, 0);
    g->addWidget(txt_rut_alu, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Curso")), 3, 0);
    g->addWidget(txt_nivel_alu, 3, 1);
    g->addWidget(txt_letra_alu, 3, 2);
    g->addWidget(txt_mod_alu, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Apoderado")), 4, 0);
    g->addWidget(txt_apo_alu, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Estado")), 5, 0);
    g->addWidget(txt_estado_alu, 5, 1);
    g->addWidget(btn_otro_alu, 5, 3);
    g->addWidget(Frame_crit_correc, 6, 0, 1, 4);
    g->addWidget(Prgbar_correc_rut, 7, 0, 1, 3);
    g->addWidget(Btn_Can_Correc, 7, 3);
    // Starting state: no list, and the new-RUT frame disabled as a whole, which also disables the
    // boxes and buttons in it. lst_nom_alu_Elige enables it once a student with a course has been
    // loaded.
    lst_nom_alu->hide();
    Frame_crit_correc->setEnabled(false);
    btn_otro_alu->setEnabled(false);
    // textChanged also fires when the code calls setText or clear, not just on typing. That is why
    // the handler looks at busquedaActiva_ first.
    connect(txt_nom_alu, &QLineEdit::textChanged, this, [this] { txt_nom_alu_Change(); });
    connect(lst_nom_alu, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_alu_Elige(); });
    connect(Btn_Limpiar_rut, &QPushButton::clicked, this, [this] { Btn_Limpiar_rut_Click(); });
    connect(btn_otro_alu, &QPushButton::clicked, this, [this] { btn_otro_alu_Click(); });
    connect(Btn_Ini_Correc, &QPushButton::clicked, this, [this] { Btn_Ini_Correc_Click(); });
    connect(Btn_Can_Correc, &QPushButton::clicked, this, [this] { close(); });
}

// Repeats the search on each change of the name. List and alumnos_ are emptied before the query,
// so if it fails no row is left that could point at a student of the previous search.
void Form_correc::txt_nom_alu_Change()
{
    if (!busquedaActiva_)
        return;
    btn_otro_alu->setEnabled(false);
    lst_nom_alu->clear();
    alumnos_.clear();
    if (txt_nom_alu->text().isEmpty()) {
        lst_nom_alu->hide();
        return;
    }
    AtrapaEnVentana(this, [&] {
        // ConCurso here, where the exemption mode searches with DelAgno; lst_nom_alu_Elige must
        // pass the same scope to CursoDelAlumno, so that the course is looked up on the same terms
        // as the student was found.
        alumnos_ = BuscaAlumnos(txt_nom_alu->text(), AlcanceBusqueda::ConCurso, agno_, common::mainConnection());
        lst_nom_alu->hide();
        for (const AlumnoCorreccion& a : alumnos_)
            lst_nom_alu->addItem(a.texto);
        // The list is shown only with matches to offer; an empty result keeps it hidden.
        lst_nom_alu->setVisible(!alumnos_.empty());
    });
}

// Loads the chosen student, from a double click or from Enter in the list. The name box is locked
// until btn_otro_alu_Click, so the RUN on screen and the name beside it belong to the same
// student.
void Form_correc::lst_nom_alu_Elige()
{
    // The current row is -1 when there is none. A row can also be current without being selected,
    // and Enter on such a row must not choose it.
    const int i = lst_nom_alu->currentRow();
    if (i < 0 || i >= static_cast<int>(alumnos_.size()) || !lst_nom_alu->currentItem()->isSelected())
        return;
    const AlumnoCorreccion a = alumnos_[static_cast<size_t>(i)];
    // Must come before the name is written below: with the search still active, that setText would
    // run txt_nom_alu_Change, which empties alumnos_, disables the other-student button and opens
    // the list again.
    busquedaActiva_ = false;
    lst_nom_alu->hide();
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const QString apoderado = ApoderadoDelAlumno(a.ciAlu, cn);
        // Done before the course is looked up, so that a student without a course still leaves the
        // user a way back through the other-student button.
        btn_otro_alu->setEnabled(true);
        txt_nom_alu->setEnabled(false);
        const CursoCorreccion c = CursoDelAlumno(a.ciAlu, agno_, AlcanceBusqueda::ConCurso, cn);
        if (!c.encontrado)
            return;  // without a course row there is no RUN to correct: the new-RUN frame stays off
        txt_nom_alu->setText(a.nombre);
        txt_rut_alu->setText(a.ciAlu);
        txt_nivel_alu->setText(c.numGra);
        txt_letra_alu->setText(c.letra);
        txt_mod_alu->setText(c.desEns);
        txt_apo_alu->setText(apoderado);
        txt_estado_alu->setText(c.estado());
        Frame_crit_correc->setEnabled(true);
        txt_new_rut->setFocus();
    });
}

// Empties the two new-RUT boxes and puts the cursor in the first. It also serves when Enter finds
// an invalid number, when the user answers No to the confirmation, and when another student is
// wanted.
void Form_correc::Btn_Limpiar_rut_Click()
{
    txt_new_rut->clear();
    txT_new_dig->clear();
    txt_new_rut->setFocus();
}

// Returns the frame to its starting state. The boxes are cleared while busquedaActiva_ is still
// false, so emptying the name starts no search; the flag is switched on last.
void Form_correc::btn_otro_alu_Click()
{
    Btn_Limpiar_rut_Click();
    Frame_crit_correc->setEnabled(false);
    for (QLineEdit* e : {txt_nom_alu, txt_rut_alu, txt_nivel_alu, txt_letra_alu, txt_mod_alu, txt_apo_alu, txt_estado_alu})
        e->clear();
    // Enabled before the focus call, because a disabled widget does not accept focus.
    txt_nom_alu->setEnabled(true);
    txt_nom_alu->setFocus();
    btn_otro_alu->setEnabled(false);
    busquedaActiva_ = true;
}

// Logs and reports a new RUT that is already taken, then selects the typed number so that the next
// key replaces it. Used for the check before the confirmation and again when CorrigeRunAlumno
// itself reports the RUT as taken.
void Form_correc::rechazaRut(const QString& rutActual, const QString& rutNuevo)
{
    common::Log_AddAnotacion(LineaRutExiste(rutActual, rutNuevo), true);
    platform::msgBox(QStringLiteral("Rut existe en la Base de datos"), platform::Icon::Critical,
                     QStringLiteral("RUT YA EXISTE"));
    txt_new_rut->setFocus();
    txt_new_rut->selectAll();
}

// Runs the change in a fixed order: check the form of the new RUT, check that it is free, ask the
// user, log the start, announce missing tables, correct, and log the result. Up to the
// confirmation nothing has been corrected, so every earlier exit leaves the student as it was.
void Form_correc::Btn_Ini_Correc_Click()
{
    const QString actual = txt_rut_alu->text();
    const NuevoRut nuevo = ArmaNuevoRut(txt_new_rut->text(), txT_new_dig->text());
    if (!nuevo.valido) {
        platform::msgBox(nuevo.mensaje);
        QLineEdit* foco = nuevo.enDigito ? txT_new_dig : txt_new_rut;
        foco->setFocus();
        foco->selectAll();
        return;
    }
    // Without a loaded student there is no RUN to replace, and the click does nothing.
    if (actual.trimmed().isEmpty())
        return;
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        // One reading of the tables serves the whole run: the check for a taken RUT looks in those
        // present, the missing ones are announced, and the correction receives the same set.
        // Reading them again in between could make the check and the correction cover different
        // tables.
        const TablasRun tablas = TablasPresentes(cn);
        if (ExisteRutenBD(nuevo.rut, tablas.presentes, cn)) {
            rechazaRut(actual, nuevo.rut);
            return;
        }
        if (platform::msgBox(QStringLiteral("¿Está seguro(a)?"), platform::Icon::Question, {}, platform::Buttons::YesNo) !=
            platform::Answer::Yes) {
            Btn_Limpiar_rut_Click();
            return;
        }
        common::Log_AddAnotacion(LineaInicioCorreccion(actual, nuevo.rut), true);
        // One message for each missing table, each to be accepted before the correction starts.
        // They inform and do not cancel.
        for (int i = 0; i < tablas.faltantes.size(); ++i)
            platform::msgBox(QStringLiteral("Tabla no existe en base de datos, presione aceptar para continuar."));
        Prgbar_correc_rut->setValue(0);
        ResultadoCorreccionRun r;
        // The database error is caught here, inside the lambda, so that the bar is back at 0
        // before the error is shown. The RUN box keeps the old number, as it is rewritten only
        // after success.
        try {
            r = CorrigeRunAlumno(actual, nuevo.rut, tablas, cn);
        } catch (const platform::DbError& e) {
            Prgbar_correc_rut->setValue(0);
            common::AvisaErrorBD(e, common::NombreVentana(this));
            return;
        }
        // The RUT was free at the first check, but dialogs have been open since then and another
        // user may have taken it, so the result of the correction is tested as well.
        if (r.estado == ResultadoCorreccionRun::Estado::RutExiste) {
            rechazaRut(actual, nuevo.rut);
            return;
        }
        if (r.estado == ResultadoCorreccionRun::Estado::SinRutActual) {
            platform::msgBox(MensajeSinRutActual(actual), platform::Icon::Critical);
            return;
        }
        // The detail lines are logged only once the correction has returned successfully; a failed
        // run leaves just the starting line logged above.
        for (const QString& linea : r.lineasLog)
            common::Log_AddAnotacion(linea, false);
        Prgbar_correc_rut->setValue(100);
        // The box now holds the new RUN, which the next click would take as the current one: after
        // changing A to B, a second correction to C starts from B.
        txt_rut_alu->setText(nuevo.rut);
        platform::msgBox(QStringLiteral("Proceso Ok"));
        Prgbar_correc_rut->setValue(0);
        btn_otro_alu->setFocus();
    });
}

// ---- "exim" -------------------------------------------------------------------------------------

void Form_correc::armaExim()
{
    Frame_Exim = new QGroupBox(QStringLiteral("Proceso de Alumnos Eximidos"));
    Frame_Exim->setObjectName(QStringLiteral("Frame_Exim"));
    auto* g = new QGridLayout(Frame_Exim);
    txt_nom_exi = cajaCorreccion("txt_nom_exi");
    lst_nom_exi = new QListWidget;
    lst_nom_exi->setObjectName(QStringLiteral("lst_nom_exi"));
    txt_rut_exi = cajaCorreccion("txt_rut_exi", true);
    txt_nivel_exi = cajaCorreccion("txt_nivel_exi", true);
    txt_letra_exi = cajaCorreccion("txt_letra_exi", true);
    txt_mod_exi = cajaCorreccion("txt_mod_exi", true);
    txt_anho_exi = cajaCorreccion("txt_anho_exi", true);
    txt_estado_exi = cajaCorreccion("txt_estado_exi", true);
    cmb_asi_exi = new QComboBox;
    cmb_asi_exi->setObjectName(QStringLiteral("cmb_asi_exi"));
    txt_motivo_exi = cajaCorreccion("txt_motivo_exi");
    common::LimitaCaja(txt_motivo_exi, 100);
    btn_ace_exi = botonCorreccion("btn_ace_exi", QStringLiteral("Eximir Alumno"));
    btn_otro_exi = botonCorreccion("btn_otro_exi", QStringLiteral("Otro Alumno"));
    btn_can_exi = botonCorreccion("btn_can_exi", QStringLiteral("Cancelar"));
    g->addWidget(new QLabel(QStringLiteral("Alumno")), 0, 0);
    g->addWidget(txt_nom_exi, 0, 1, 1, 3);
    g->addWidget(lst_nom_exi, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 2, 0);
    g->addWidget(txt_rut_exi, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Año")), 2, 2);
    g->addWidget(txt_anho_exi, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Curso")), 3, 0);
    g->addWidget(txt_nivel_exi, 3, 1);
    g->addWidget(txt_letra_exi, 3, 2);
    g->addWidget(txt_mod_exi, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Estado")), 4, 0);
    g->addWidget(txt_estado_exi, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Asignatura")), 5, 0);
    g->addWidget(cmb_asi_exi, 5, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Motivo")), 6, 0);
    g->addWidget(txt_motivo_exi, 6, 1, 1, 3);
    g->addWidget(btn_ace_exi, 7, 1);
    g->addWidget(btn_otro_exi, 7, 2);
    g->addWidget(btn_can_exi, 7, 3);
    // Only the list and the other-student button are held back at the start. The exempt button
    // stays enabled, and an incomplete request is stopped by ValidaExencion when it is pressed.
    lst_nom_exi->hide();
    btn_otro_exi->setEnabled(false);
    connect(txt_nom_exi, &QLineEdit::textChanged, this, [this] { txt_nom_exi_Change(); });
    connect(lst_nom_exi, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_exi_Elige(); });
    // activated fires only on a choice by the user, so filling the combo and setting its index to
    // -1 in lst_nom_exi_Elige do not ask for a reason.
    connect(cmb_asi_exi, &QComboBox::activated, this, [this] { cmb_asi_exi_Click(); });
    connect(btn_ace_exi, &QPushButton::clicked, this, [this] { btn_ace_exi_Click(); });
    connect(btn_otro_exi, &QPushButton::clicked, this, [this] { btn_otro_exi_Click(); });
    connect(btn_can_exi, &QPushButton::clicked, this, [this] { close(); });
}

// Same course as txt_nom_alu_Change, but the scope is DelAgno, and lst_nom_exi_Elige uses that
// scope again for the course.
void Form_correc::txt_nom_exi_Change()
{
    if (!busquedaActiva_)
        return;
    btn_otro_exi->setEnabled(false);
    lst_nom_exi->clear();
    alumnos_.clear();
    if (txt_nom_exi->text().isEmpty()) {
        lst_nom_exi->hide();
        return;
    }
    AtrapaEnVentana(this, [&] {
        alumnos_ = BuscaAlumnos(txt_nom_exi->text(), AlcanceBusqueda::DelAgno, agno_, common::mainConnection());
        lst_nom_exi->hide();
        for (const AlumnoCorreccion& a : alumnos_)
            lst_nom_exi->addItem(a.texto);
        lst_nom_exi->setVisible(!alumnos_.empty());
    });
}

// Loads the chosen student for an exemption. The search is switched off and the name box locked
// before the query, so the other-student button is the way back also when no course is found.
void Form_correc::lst_nom_exi_Elige()
{
    const int i = lst_nom_exi->currentRow();
    if (i < 0 || i >= static_cast<int>(alumnos_.size()))
        return;
    const AlumnoCorreccion a = alumnos_[static_cast<size_t>(i)];
    busquedaActiva_ = false;
    lst_nom_exi->hide();
    btn_otro_exi->setEnabled(true);
    txt_nom_exi->setEnabled(false);
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const CursoCorreccion c = CursoDelAlumno(a.ciAlu, agno_, AlcanceBusqueda::DelAgno, cn);
        if (!c.encontrado)
            return;
        txt_nom_exi->setText(a.nombre);
        txt_rut_exi->setText(a.ciAlu);
        txt_nivel_exi->setText(c.numGra);
        txt_letra_exi->setText(c.letra);
        txt_mod_exi->setText(c.desEns);
        txt_estado_exi->setText(c.estado());
        // Leaving here keeps the year box empty and the subject combo unfilled, so a request made
        // for this student carries neither a year nor a subject into ValidaExencion.
        if (!c.activo)
            return;  // a withdrawn student is shown, not exempted
        txt_anho_exi->setText(QString::number(agno_));
        cmb_asi_exi->clear();
        for (const AsignaturaExencion& x : AsignaturasExencion(c, agno_, cn))
            cmb_asi_exi->addItem(x.nomAsi, x.codAsi);
        // A combo selects its first entry by itself when it is filled from empty. Index -1 undoes
        // that, so that no subject is exempted without having been picked.
        cmb_asi_exi->setCurrentIndex(-1);
    });
}

// Brings up the reason held for this student, year and subject. It replaces whatever is in the
// reason box, so text typed before choosing the subject is lost.
void Form_correc::cmb_asi_exi_Click()
{
    if (cmb_asi_exi->currentIndex() < 0)
        return;
    AtrapaEnVentana(this, [&] {
        txt_motivo_exi->setText(RazonExencion(txt_rut_exi->text(), txt_anho_exi->text().trimmed().toInt(),
                                              cmb_asi_exi->currentData().toInt(), common::mainConnection()));
    });
}

void Form_correc::btn_ace_exi_Click()
{
    // Whether a subject is chosen travels as a flag of its own, because with no selection
    // currentData().toInt() yields 0, which would otherwise have to stand for "none".
    const Exencion e{txt_rut_exi->text(), txt_anho_exi->text(), cmb_asi_exi->currentIndex() >= 0,
                     cmb_asi_exi->currentData().toInt(), txt_motivo_exi->text()};
    const ValidacionExencion v = ValidaExencion(e);
    if (!v.mensaje.isEmpty()) {
        platform::msgBox(v.mensaje);
        if (v.enMotivo)
            txt_motivo_exi->setFocus();
        return;
    }
    AtrapaEnVentana(this, [&] {
        // GuardaExencionAlumno answers with the text of a refusal; an empty text means the
        // exemption was saved. The boxes keep their contents either way.
        if (const QString rechazo = GuardaExencionAlumno(e, common::mainConnection()); !rechazo.isEmpty())
            platform::msgBox(rechazo, platform::Icon::Warning);
        else
            platform::msgBox(QStringLiteral("Proceso realizado"));
    });
}

// Clears the frame for the next student, with the search still off while the name is emptied. The
// subject combo goes too, since its entries came from the previous student's course.
void Form_correc::btn_otro_exi_Click()
{
    for (QLineEdit* e : {txt_nom_exi, txt_rut_exi, txt_anho_exi, txt_nivel_exi, txt_letra_exi, txt_mod_exi,
                         txt_estado_exi, txt_motivo_exi})
        e->clear();
    cmb_asi_exi->clear();
    txt_nom_exi->setEnabled(true);
    txt_nom_exi->setFocus();
    btn_otro_exi->setEnabled(false);
    busquedaActiva_ = true;
}

// ---- "edades" -----------------------------------------------------------------------------------

void Form_correc::armaEdades()
{
    Frame_Edades = new QGroupBox(QStringLiteral("Edades Reglamentarias"));
    Frame_Edades->setObjectName(QStringLiteral("Frame_Edades"));
    auto* g = new QGridLayout(Frame_Edades);
    cmb_mod_reg = new QComboBox;
    cmb_mod_reg->setObjectName(QStringLiteral("cmb_mod_reg"));
    lst_cursos_reg = new QListWidget;
    lst_cursos_reg->setObjectName(QStringLiteral("lst_cursos_reg"));
    lst_cursos_reg->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cursos = new QCheckBox(QStringLiteral("Todos los cursos"));
    chk_todos_cursos->setObjectName(QStringLiteral("chk_todos_cursos"));
    // The proposed range is the whole calendar year in which children turning seven in the working
    // year were born: for 2024, from 1 January to 31 December 2017. Both dates can be changed.
    const int base = agno_ - 7;
    dtp_fecha_nac0 = new QDateEdit(QDate(base, 1, 1));
    dtp_fecha_nac0->setObjectName(QStringLiteral("dtp_fecha_nac0"));
    dtp_fecha_nac1 = new QDateEdit(QDate(base, 12, 31));
    dtp_fecha_nac1->setObjectName(QStringLiteral("dtp_fecha_nac1"));
    opt_destino_reg0 = new QRadioButton(QStringLiteral("Pantalla"));
    opt_destino_reg0->setObjectName(QStringLiteral("opt_destino_reg0"));
    opt_destino_reg0->setChecked(true);
    opt_destino_reg1 = new QRadioButton(QStringLiteral("Impresora"));
    opt_destino_reg1->setObjectName(QStringLiteral("opt_destino_reg1"));
    btn_gen_reg = botonCorreccion("btn_gen_reg", QStringLiteral("Generar Informe"));
    btn_can_reg = botonCorreccion("btn_can_reg", QStringLiteral("Cancelar"));
    g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 0, 0);
    g->addWidget(cmb_mod_reg, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Niveles")), 1, 0);
    g->addWidget(lst_cursos_reg, 1, 1, 2, 1);
    g->addWidget(chk_todos_cursos, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nacidos entre el")), 3, 0);
    g->addWidget(dtp_fecha_nac0, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("y el")), 4, 0);
    g->addWidget(dtp_fecha_nac1, 4, 1);
    g->addWidget(opt_destino_reg0, 5, 0);
    g->addWidget(opt_destino_reg1, 5, 1);
    g->addWidget(btn_gen_reg, 6, 1);
    g->addWidget(btn_can_reg, 6, 2);
    AtrapaEnVentana(this, [&] {
        for (const EnsenanzaAsignacion& e : EnsenanzasAsignacion(common::mainConnection()))
            cmb_mod_reg->addItem(e.desEns, e.codEns);
        // No teaching type is preselected; until one is chosen the course list stays empty and
        // btn_gen_reg_Click passes an empty code to the check.
        cmb_mod_reg->setCurrentIndex(-1);
    });
    connect(cmb_mod_reg, &QComboBox::activated, this, [this] { cmb_mod_reg_Click(); });
    connect(chk_todos_cursos, &QCheckBox::clicked, this, [this] { chk_todos_cursos_Click(); });
    connect(btn_gen_reg, &QPushButton::clicked, this, [this] { btn_gen_reg_Click(); });
    connect(btn_can_reg, &QPushButton::clicked, this, [this] { close(); });
}

// Loads the courses of the chosen teaching type. Row i of the list is cursosEdades_[i], which
// btn_gen_reg_Click relies on, so the list must not be sorted or filled apart from the vector. The
// "all courses" box is unticked because the new rows start unselected.
void Form_correc::cmb_mod_reg_Click()
{
    lst_cursos_reg->clear();
    cursosEdades_.clear();
    chk_todos_cursos->setChecked(false);
    if (cmb_mod_reg->currentIndex() < 0)
        return;
    AtrapaEnVentana(this, [&] {
        cursosEdades_ = CursosEdades(cmb_mod_reg->currentData().toString(), agno_, common::mainConnection());
        for (const CursoEdades& c : cursosEdades_)
            lst_cursos_reg->addItem(c.numGra + u' ' + c.letra);
    });
}

// Connected to clicked, which a setChecked from code does not emit, so unticking the box in
// cmb_mod_reg_Click does not come through here.
void Form_correc::chk_todos_cursos_Click()
{
    if (chk_todos_cursos->isChecked()) {
        lst_cursos_reg->selectAll();
    } else {
        lst_cursos_reg->clearSelection();
        // NoUpdate moves the current row to the top without selecting it; a plain setCurrentRow
        // would leave the first course chosen again.
        lst_cursos_reg->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

// Collects the selected courses in list order, checks them together with the type and the two
// dates, and launches the report. With nothing chosen the vector is empty, and the decision is
// left to OpcionesEdadesCompletas.
void Form_correc::btn_gen_reg_Click()
{
    std::vector<CursoEdades> elegidos;
    for (int i = 0; i < lst_cursos_reg->count(); ++i)
        if (lst_cursos_reg->item(i)->isSelected())
            elegidos.push_back(cursosEdades_[static_cast<size_t>(i)]);
    const QString codEns = cmb_mod_reg->currentIndex() >= 0 ? cmb_mod_reg->currentData().toString() : QString();
    if (!OpcionesEdadesCompletas(codEns, elegidos, dtp_fecha_nac0->date(), dtp_fecha_nac1->date())) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar o error en las fechas de nacimiento"));
        return;
    }
    AtrapaEnVentana(this, [&] {
        PedidoInforme p = PedidoEdades(elegidos, codEns, dtp_fecha_nac0->date(), dtp_fecha_nac1->date(), agno_,
                                       QDateTime::currentDateTime(), common::mainConnection());
        // 0 sends the report to the screen and 1 to the printer. It is set after the request is
        // built and must be in place before LanzaInforme.
        p.destino = opt_destino_reg0->isChecked() ? 0 : 1;
        LanzaInforme(p);
    });
}

// ---- "sitprof" ----------------------------------------------------------------------------------

void Form_correc::armaSitProf()
{
    Frame_Sit_prof = new QGroupBox(QStringLiteral("Subsectores asignados a profesores"));
    Frame_Sit_prof->setObjectName(QStringLiteral("Frame_Sit_prof"));
    auto* g = new QGridLayout(Frame_Sit_prof);
    // Only its two years: a typed one could name a year the frame was never meant to write.
    cmb_Agno = new QComboBox;
    cmb_Agno->setObjectName(QStringLiteral("cmb_Agno"));
    // The working year and the next one, for example 2024 and 2025, with the working year
    // preselected.
    cmb_Agno->addItems({QString::number(agno_), QString::number(agno_ + 1)});
    cmb_Agno->setCurrentIndex(0);
    txt_nom_sit_prof = cajaCorreccion("txt_nom_sit_prof");
    common::LimitaCaja(txt_nom_sit_prof, 30);
    lst_nom_sit_prof = new QListWidget;
    lst_nom_sit_prof->setObjectName(QStringLiteral("lst_nom_sit_prof"));
    txt_rut_sit_prof = cajaCorreccion("txt_rut_sit_prof", true);
    txt_dig_sit_prof = cajaCorreccion("txt_dig_sit_prof", true);
    cmb_mod_asi_prof = new QComboBox;
    cmb_mod_asi_prof->setObjectName(QStringLiteral("cmb_mod_asi_prof"));
    cmb_numgra_sit_prof = new QComboBox;
    cmb_numgra_sit_prof->setObjectName(QStringLiteral("cmb_numgra_sit_prof"));
    grd_asig_impart = new QTableWidget;
    grd_asig_impart->setObjectName(QStringLiteral("grd_asig_impart"));
    // The subject's code and name share one heading while their texts are equal.
    grd_asig_impart->setHorizontalHeader(new platform::MergingHeader(grd_asig_impart));
    grd_asig_impart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_asig_impart->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_asig_impart->verticalHeader()->hide();
    // Rows a line of text high, as the program's other grids (IniciaGrilla keeps room for ten).
    grd_asig_impart->verticalHeader()->setDefaultSectionSize(grd_asig_impart->fontMetrics().height() + 6);
    Frame_Estado = new QGroupBox(QStringLiteral("Situación del docente"));
    Frame_Estado->setObjectName(QStringLiteral("Frame_Estado"));
    cmb_estado_asi = new QComboBox;
    cmb_estado_asi->setObjectName(QStringLiteral("cmb_estado_asi"));
    (new QVBoxLayout(Frame_Estado))->addWidget(cmb_estado_asi);
    btn_grabar_sit_prof = botonCorreccion("btn_grabar_sit_prof", QStringLiteral("Grabar"));
    btn_lim_sit_prof = botonCorreccion("btn_lim_sit_prof", QStringLiteral("Otro Profesor"));
    btn_cerr_sit_prof = botonCorreccion("btn_cerr_sit_prof", QStringLiteral("Cerrar"));
    g->addWidget(new QLabel(QStringLiteral("Año")), 0, 0);
    g->addWidget(cmb_Agno, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nombre")), 1, 0);
    g->addWidget(txt_nom_sit_prof, 1, 1, 1, 3);
    g->addWidget(lst_nom_sit_prof, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 3, 0);
    g->addWidget(txt_rut_sit_prof, 3, 1);
    g->addWidget(txt_dig_sit_prof, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Modalidad")), 4, 0);
    g->addWidget(cmb_mod_asi_prof, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nivel")), 5, 0);
    g->addWidget(cmb_numgra_sit_prof, 5, 1);
    g->addWidget(grd_asig_impart, 6, 0, 1, 4);
    g->addWidget(Frame_Estado, 7, 0, 1, 4);
    g->addWidget(btn_grabar_sit_prof, 8, 1);
    g->addWidget(btn_lim_sit_prof, 8, 2);
    g->addWidget(btn_cerr_sit_prof, 8, 3);

    busquedaProfesor_ = new BusquedaProfesor(txt_nom_sit_prof, lst_nom_sit_prof, this);
    connect(busquedaProfesor_, &BusquedaProfesor::elegido, this, &Form_correc::EligeProfesorSituacion);
    connect(busquedaProfesor_, &BusquedaProfesor::escape, this, [this] {
        txt_rut_sit_prof->clear();
        txt_dig_sit_prof->clear();
        cmb_mod_asi_prof->setCurrentIndex(-1);
        cmb_numgra_sit_prof->setCurrentIndex(-1);
    });
    connect(cmb_mod_asi_prof, &QComboBox::activated, this, [this] { cmb_mod_asi_prof_Click(); });
    // Choosing a grade loads the subjects at once; despite the handler's name there is no load
    // button in this frame.
    connect(cmb_numgra_sit_prof, &QComboBox::activated, this, [this] { btn_carga_asignaturas_Click(); });
    connect(grd_asig_impart, &QTableWidget::cellClicked, this, &Form_correc::grd_asig_impart_Click);
    connect(cmb_estado_asi, &QComboBox::activated, this, [this] { cmb_estado_asi_Click(); });
    connect(btn_grabar_sit_prof, &QPushButton::clicked, this, [this] { btn_grabar_sit_prof_Click(); });
    connect(btn_lim_sit_prof, &QPushButton::clicked, this, [this] { btn_lim_sit_prof_Click(); });
    connect(btn_cerr_sit_prof, &QPushButton::clicked, this, [this] { close(); });

    txt_rut_sit_prof->setEnabled(false);
    txt_dig_sit_prof->setEnabled(false);
    cmb_mod_asi_prof->setEnabled(false);
    cmb_numgra_sit_prof->setEnabled(false);
    btn_grabar_sit_prof->setEnabled(false);
    // The situation chooser stays hidden until a cell of the "Situación" column is clicked.
    Frame_Estado->hide();
    IniciaGrilla();
}

// Puts the grid back to its empty form: four columns, one blank row, and no loaded subjects. It
// runs when the frame is built, before each load and when another teacher is wanted.
void Form_correc::IniciaGrilla()
{
    // clear() removes the headings together with the cells, so the headings have to be set again
    // below.
    grd_asig_impart->clear();
    grd_asig_impart->setColumnCount(4);
    grd_asig_impart->setRowCount(1);
    grd_asig_impart->setHorizontalHeaderLabels({QStringLiteral(" Sector "),
                                                QStringLiteral("       Asignatura impartida       "),
                                                QStringLiteral("       Asignatura impartida       "),
                                                QStringLiteral(" Situación")});
    // Emptied with the grid, as btn_grabar_sit_prof_Click walks this vector and not the visible
    // rows. The blank row is thus never taken for a subject.
    situacionesCargadas_.clear();
    int columna = 0;
    // In pixels the widths come to 53, 33, 200 and 53.
    for (int ancho : {800, 500, 3000, 800})
        grd_asig_impart->setColumnWidth(columna++, ancho / kTwipsPorPixel);
    // Room for ten rows under the heading: a teacher's subjects in a grade show whole as the window
    // opens.
    grd_asig_impart->setMinimumHeight(grd_asig_impart->horizontalHeader()->sizeHint().height() +
                                      10 * grd_asig_impart->verticalHeader()->defaultSectionSize() +
                                      2 * grd_asig_impart->frameWidth());
}

// Joins number and check digit into the form used for the queries: "11111111" and "1" give
// "11111111-1". With both boxes empty the result is "-", not an empty text, so emptiness has to be
// tested on the boxes.
QString Form_correc::rutSituacion() const
{
    return txt_rut_sit_prof->text() + u'-' + txt_dig_sit_prof->text();
}

// Fixes the teacher for the steps that follow and offers the teaching types assigned in the chosen
// year. If no name is found for the RUT, the frame is left as it was, with no type to choose.
void Form_correc::EligeProfesorSituacion(const ProfesorEncontrado& profesor)
{
    // The search is off while the code itself writes the name box below.
    busquedaProfesor_->setActiva(false);
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const std::optional<QString> nombre = NombreProfesorSituacion(profesor.rutProf, cn);
        if (!nombre)
            return;
        txt_nom_sit_prof->setText(*nombre);
        txt_rut_sit_prof->setText(common::RutSinDigito(profesor.rutProf));
        txt_dig_sit_prof->setText(common::DigitoDeRut(profesor.rutProf));
        busquedaProfesor_->limpia();
        txt_nom_sit_prof->setReadOnly(true);
        cmb_mod_asi_prof->setEnabled(true);
        cmb_mod_asi_prof->setFocus();
        cmb_mod_asi_prof->clear();
        // The year is locked once the types have been listed for it. Loading and saving read this
        // combo again, so a change in between would mix the subjects of one year with another.
        cmb_Agno->setEnabled(false);
        for (const EnsenanzaAsignacion& e : EnsenanzasDelProfesor(profesor.rutProf, cmb_Agno->currentText().toInt(), cn))
            cmb_mod_asi_prof->addItem(e.desEns, e.codEns);
        cmb_mod_asi_prof->setCurrentIndex(-1);
    });
}

// Second step: lists the teacher's grades for the chosen type. The old grades go first, so that
// none of another type can be picked.
void Form_correc::cmb_mod_asi_prof_Click()
{
    cmb_numgra_sit_prof->clear();
    busquedaProfesor_->setActiva(true);
    if (cmb_mod_asi_prof->currentIndex() < 0)
        return;
    cmb_numgra_sit_prof->setEnabled(true);
    AtrapaEnVentana(this, [&] {
        // This query gets no year, whereas the load of the subjects does. A grade offered here can
        // therefore turn out to have no assignment in the chosen year, which
        // btn_carga_asignaturas_Click handles.
        for (int g : GradosDelProfesor(rutSituacion(), cmb_mod_asi_prof->currentData().toString(), common::mainConnection()))
            cmb_numgra_sit_prof->addItem(QString::number(g));
        cmb_numgra_sit_prof->setCurrentIndex(-1);
    });
}

// Third step: fills the grid with the subjects for the type and grade. The grid is emptied and
// saving switched off first, so an error or a grade without an assignment leaves a blank grid and
// not the previous rows.
void Form_correc::btn_carga_asignaturas_Click()
{
    if (cmb_mod_asi_prof->currentIndex() < 0 || cmb_numgra_sit_prof->currentIndex() < 0)
        return;
    const QString codEns = cmb_mod_asi_prof->currentData().toString();
    const int numGra = cmb_numgra_sit_prof->currentText().toInt();
    IniciaGrilla();
    btn_grabar_sit_prof->setEnabled(false);
    AtrapaEnVentana(this, [&] {
        const CargaSituaciones c =
            CargaSituacionesProfesor(rutSituacion(), codEns, numGra, cmb_Agno->currentText().toInt(), common::mainConnection());
        if (!c.asignado)
            return;
        grd_asig_impart->setHorizontalHeaderLabels(
            QStringLiteral("Sector , Subsector impartido ,Subsector impartido , Situación").split(u','));
        // At least one row is kept, so an empty result looks like the starting grid; with three
        // subjects there are three rows.
        grd_asig_impart->setRowCount(std::max<int>(1, static_cast<int>(c.filas.size())));
        int fila = 0;
        for (const FilaSituacion& f : c.filas) {
            int columna = 0;
            // The order follows the headings: sector, subject code, subject name, situation. The
            // situation must stay in column 3, the index that the click, the change and the save
            // all use.
            for (const QString& texto : {f.codSec, QString::number(f.codAsi), f.nomAsi, f.codSitProf})
                grd_asig_impart->setItem(fila, columna++, new QTableWidgetItem(texto));
            ++fila;
        }
        // Rows, type and grade are remembered together once the cells are filled. Saving uses
        // these and not the combos, so the rows are written under the type and grade they were
        // loaded for.
        situacionesCargadas_ = c.filas;
        codEnsCargado_ = codEns;
        numGraCargado_ = numGra;
        int columna = 0;
        for (int ancho : {800, 500, 3000, 800})
            grd_asig_impart->setColumnWidth(columna++, ancho / kTwipsPorPixel);
        btn_grabar_sit_prof->setEnabled(true);
    });
}

// A click in the situation column opens the chooser for that row; clicks in other columns do
// nothing. The row is kept in filaEstado_ because the choice arrives later, in
// cmb_estado_asi_Click.
void Form_correc::grd_asig_impart_Click(int fila, int columna)
{
    if (columna != 3)
        return;
    filaEstado_ = fila;
    AtrapaEnVentana(this, [&] {
        cmb_estado_asi->clear();
        for (const SituacionCatalogo& s : SituacionesProfesor(common::mainConnection()))
            cmb_estado_asi->addItem(s.descripcion, s.codigo);
        cmb_estado_asi->setCurrentIndex(-1);
        // Saving and changing teacher wait until a situation has been picked; cmb_estado_asi_Click
        // enables both again. No entry is preselected, so picking any of them counts as a choice.
        btn_lim_sit_prof->setEnabled(false);
        btn_grabar_sit_prof->setEnabled(false);
        Frame_Estado->show();
    });
}

void Form_correc::cmb_estado_asi_Click()
{
    if (cmb_estado_asi->currentIndex() < 0 || filaEstado_ < 0)
        return;
    // The cell takes the situation's code, not its description, since the cell text is what gets
    // saved. The table owns its items and deletes the replaced one. Nothing reaches the database
    // until the save button is pressed.
    grd_asig_impart->setItem(filaEstado_, 3, new QTableWidgetItem(cmb_estado_asi->currentData().toString()));
    Frame_Estado->hide();
    btn_lim_sit_prof->setEnabled(true);
    btn_grabar_sit_prof->setEnabled(true);
}

// Saves the situations shown in the grid, passing the loaded rows beside the new codes. Success
// gives no message; a refusal shows its text and leaves both the grid and the remembered rows as
// they were.
void Form_correc::btn_grabar_sit_prof_Click()
{
    if (txt_rut_sit_prof->text().isEmpty() || txt_dig_sit_prof->text().isEmpty() ||
        cmb_mod_asi_prof->currentText().isEmpty() || cmb_numgra_sit_prof->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar"));
        return;
    }
    // The rows shown are those of the last load; a type or grade picked since without loading
    // does not relabel them.
    std::vector<QString> situaciones;
    for (int fila = 0; fila < static_cast<int>(situacionesCargadas_.size()); ++fila) {
        const QTableWidgetItem* celda = grd_asig_impart->item(fila, 3);
        // One entry per loaded row, in the same order, so the two vectors match by index. A cell
        // without an item counts as an empty text instead of being skipped, which would shift the
        // rows after it.
        situaciones.push_back(celda ? celda->text() : QString());
    }
    AtrapaEnVentana(this, [&] {
        const ResultadoSituaciones r = GrabaSituaciones(rutSituacion(), codEnsCargado_, numGraCargado_,
                                                        cmb_Agno->currentText().toInt(), situacionesCargadas_,
                                                        situaciones, common::mainConnection());
        if (!r.grabado) {
            platform::msgBox(r.mensaje, platform::Icon::Warning);
            return;
        }
        // After a save the new codes become the loaded ones. If a row went from A to B, the next
        // save compares or sends B as its starting value, not the A that is no longer stored.
        for (size_t i = 0; i < situaciones.size(); ++i)
            situacionesCargadas_[i].codSitProf = situaciones[i];
    });
}

// Undoes the three steps and lets another teacher be searched for. The search is off while the
// name is cleared and on again before the box gets the focus; the year can be changed again
// because nothing loaded depends on it any more.
void Form_correc::btn_lim_sit_prof_Click()
{
    busquedaProfesor_->setActiva(false);
    txt_nom_sit_prof->setReadOnly(false);
    txt_nom_sit_prof->clear();
    busquedaProfesor_->limpia();
    txt_rut_sit_prof->clear();
    txt_dig_sit_prof->clear();
    btn_grabar_sit_prof->setEnabled(false);
    cmb_mod_asi_prof->clear();
    cmb_numgra_sit_prof->clear();
    cmb_mod_asi_prof->setEnabled(false);
    cmb_numgra_sit_prof->setEnabled(false);
    cmb_Agno->setEnabled(true);
    IniciaGrilla();
    busquedaProfesor_->setActiva(true);
    txt_nom_sit_prof->setFocus();
}

}  // namespace kalmeo::academic
