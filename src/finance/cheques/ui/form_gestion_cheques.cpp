/*
 * Lists cheques by course, guardian or student and lets the user change the state of the listed
 * ones or print the year's protested cheques. Choosing a mode clears the window and shows that
 * mode's frame; its "Ver" button locks the selection and fills the grid, and limpiar opens the way
 * to another search. The course combos form a cascade of year, teaching, level and letter, where
 * each step reloads the ones below it. The protested report stands apart from the grid: it writes
 * its rows to a database file of its own, prints from it and deletes it.
 */
#include "finance/cheques/ui/form_gestion_cheques.h"

#include "common/base_temporal.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/centrado.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "finance/cheques/cheques_protestados.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "finance/cheques/ui/marco_titular_cheques.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

Form_Gestion_Cheques::Form_Gestion_Cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Gestion_Cheques"));
    setWindowTitle(QStringLiteral("Gestion de Cheques"));

    // The callback's number follows the order of this list, 0 for course, 1 for guardian and 2 for
    // student, and muestra_seleccion relies on it. Moving an entry means changing that method too.
    frame_opciones = OpcionesCheques(this, false,
                                     {{&opt_curso, QStringLiteral("Por curso")},
                                      {&opt_apoderado, QStringLiteral("Por Apoderado")},
                                      {&opt_alumno, QStringLiteral("Por Alumno")}},
                                     [this](int modo) {
                                         limpiar();
                                         muestra_seleccion(modo);
                                     });

    frame_curso = new QGroupBox(QStringLiteral("Selección por Curso"), this);
    IC_Agno = grillas::nombrado(new QComboBox(frame_curso), "IC_Agno");
    IC_Ensenanza = grillas::nombrado(new QComboBox(frame_curso), "IC_Ensenanza");
    IC_Nivel = grillas::nombrado(new QComboBox(frame_curso), "IC_Nivel");
    IC_Letra = grillas::nombrado(new QComboBox(frame_curso), "IC_Letra");
    Check_Letra = grillas::nombrado(new QCheckBox(QStringLiteral("Letra"), frame_curso), "Check_Letra");
    Btn_Ver_Lista = grillas::nombrado(new QPushButton(QStringLiteral("Ver"), frame_curso), "Btn_Ver_Lista");
    auto* lc = new QGridLayout(frame_curso);
    lc->addWidget(new QLabel(QStringLiteral("Año"), frame_curso), 0, 0);
    lc->addWidget(IC_Agno, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Enseñanza"), frame_curso), 1, 0);
    lc->addWidget(IC_Ensenanza, 1, 1);
    lc->addWidget(new QLabel(QStringLiteral("Nivel"), frame_curso), 2, 0);
    lc->addWidget(IC_Nivel, 2, 1);
    lc->addWidget(Check_Letra, 3, 0);
    lc->addWidget(IC_Letra, 3, 1);
    lc->addWidget(Btn_Ver_Lista, 4, 1);

    // A box is armed when it was the last one clicked. CampoBusqueda holds a single pointer, so
    // arming one box disarms the others, and the lambda compares at the time of the call, not now.
    const auto armada = [this](const QLineEdit* c) { return c == CampoBusqueda; };
    PerfilTitularCheques apoderado = BuscaApoderado(NombresApoderado(QStringLiteral("Seleccion por Apoderado"), armada));
    // The year combo's name goes into the profile before the frame is built from it, as the
    // profile is moved away there.
    apoderado.agno = "cb_agno_apo";
    PerfilTitularCheques alumno = BuscaAlumno(NombresAlumno(QStringLiteral("Selección por Alumno"), armada));
    alumno.agno = "cb_agno_alu";
    apoderado_ = new MarcoTitularCheques(std::move(apoderado), this);
    alumno_ = new MarcoTitularCheques(std::move(alumno), this);
    // The names must follow the order in which controles() returns its pointers; the name and RUT
    // boxes share a type, so the compiler wouldn't notice a swap.
    std::tie(frame_apoderado, txt_nom_apo, txt_rut_apo, lst_nom_apo, lst_rut_apo, Btn_Ver_Apoderado) = apoderado_->controles();
    std::tie(frame_alumno, txt_nom_alu, txt_rut_alu, lst_nom_alu, lst_rut_alu, Btn_Ver_Alumno) = alumno_->controles();
    cb_agno_apo = apoderado_->agno;
    cb_agno_alu = alumno_->agno;
    for (MarcoTitularCheques* m : {apoderado_, alumno_}) {
        m->agno->addItems(AgnosCheques());
        connect(m, &MarcoTitularCheques::clic, this, [this](QLineEdit* c) { CampoBusqueda = c; });
    }
    // This year, as the course search opens on it: a guardian's or a student's cheques of the year.
    for (QComboBox* c : {cb_agno_alu, cb_agno_apo})
        c->setCurrentText(QString::number(QDate::currentDate().year()));

    // ListadoCheques sets grid and progreso by reference, and the state frame on the next line
    // takes that grid, so these two can't trade places.
    frame_listado = ListadoCheques(this, grid, progreso);
    frame_cheques = new MarcoCambioEstado(PerfilCambioEstado::Cobro, grid, this);
    frame_botones = BotonesCheques(this, cmd_limpiar, Command3);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_opciones);
    arriba->addWidget(frame_curso);
    arriba->addWidget(frame_apoderado, 1);
    arriba->addWidget(frame_alumno, 1);
    auto* frame_reporte = new QGroupBox(this);
    cmd_protestados = grillas::nombrado(new QPushButton(QStringLiteral("Cheques Protestados"), frame_reporte), "cmd_protestados");
    (new QHBoxLayout(frame_reporte))->addWidget(cmd_protestados);
    cr_protestados.setConnectionSource([] { return common::conexionInformes(); });

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(frame_cheques);
    abajo->addStretch(1);
    abajo->addWidget(frame_reporte);
    abajo->addWidget(frame_botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(frame_listado, 1);
    todo->addLayout(abajo);

    // activated is emitted when the user picks an entry, not when code changes the combo. Filling
    // the combos therefore sets off no handler, and each step of the cascade has to call the next
    // one itself.
    connect(IC_Agno, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { llena_ensenanzas(); }); });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { llena_niveles(); }); });
    connect(IC_Nivel, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { llena_letras(); }); });
    // A tick is taken back while teaching or level is disabled, since there is nothing to look
    // letters up by. setChecked doesn't emit clicked, so undoing the tick doesn't bring the
    // handler back in.
    connect(Check_Letra, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado && !(IC_Ensenanza->isEnabled() && IC_Nivel->isEnabled()))
            Check_Letra->setChecked(false);
        else if (marcado)
            common::AtrapaEnVentana(this, [this] { llena_letras(); });
        else
            IC_Letra->setEnabled(false);
    });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Lista_Click(); }); });
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Apoderado_Click(); }); });
    connect(Btn_Ver_Alumno, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Alumno_Click(); }); });
    EnlazaCambioEstado(this, grid, frame_cheques, {frame_opciones, frame_listado, frame_botones, frame_alumno, frame_apoderado});
    connect(cmd_protestados, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { cmd_protestados_Click(); }); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpiar(); });

    // The first load comes after the connections and the layout. An exception in one step skips
    // the steps after it.
    common::AtrapaEnVentana(this, [this] {
        frame_cheques->llenaEstados();
        IC_Agno->addItems(AgnosCheques());
        // This combo isn't editable, so setCurrentText can only select an entry it already holds:
        // the years go in first. The year must also be set before llena_ensenanzas reads it.
        IC_Agno->setCurrentText(QString::number(QDate::currentDate().year()));
        IC_Letra->setEnabled(false);
        llena_ensenanzas();
        opt_curso->setChecked(true);
        PasoAperturaCheques();
    });
    resize(1100, 680);
}

// Top of the cascade, run for a new year. With no teachings for the year, both teaching and level
// are disabled, which also keeps Check_Letra from being ticked.
void Form_Gestion_Cheques::llena_ensenanzas()
{
    IC_Ensenanza->clear();
    const std::vector<common::ItemCodigo> items = EnsenanzasGestion(IC_Agno->currentText().toInt(), common::mainConnection());
    // codigosEnsenanza_ runs parallel to the combo: the code at position i belongs to entry i.
    // llena_niveles and llena_letras look codes up by the combo's index, so the two must be filled
    // together.
    common::LlenaComboCodigos(*IC_Ensenanza, items, codigosEnsenanza_);
    const bool hay = !items.empty();
    IC_Ensenanza->setEnabled(hay);
    IC_Nivel->setEnabled(hay);
    IC_Letra->setEnabled(false);
    if (hay) {
        IC_Ensenanza->setCurrentIndex(0);
        llena_niveles();
    }
}

// Letters are reloaded only if there are levels and the letter box is ticked; otherwise the letter
// combo stays disabled.
void Form_Gestion_Cheques::llena_niveles()
{
    IC_Nivel->clear();
    const int i = IC_Ensenanza->currentIndex();
    // An empty combo has index -1; the list of levels is then empty without asking the database.
    const QStringList niveles = i < 0 ? QStringList()
                                      : NivelesGestion(IC_Agno->currentText().toInt(), codigosEnsenanza_.value(i),
                                                       common::mainConnection());
    // Adding entries to an empty combo selects the first one, so llena_letras finds a level to
    // work with.
    IC_Nivel->addItems(niveles);
    IC_Nivel->setEnabled(!niveles.isEmpty());
    IC_Letra->setEnabled(false);
    if (!niveles.isEmpty() && Check_Letra->isChecked())
        llena_letras();
}

// Keeps the tick and the combo in step: the combo is enabled only when the box is ticked and the
// chosen level has letters.
void Form_Gestion_Cheques::llena_letras()
{
    if (!Check_Letra->isChecked()) {
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->clear();
    const QStringList letras = LetrasGestion(IC_Agno->currentText().toInt(),
                                             codigosEnsenanza_.value(IC_Ensenanza->currentIndex()), IC_Nivel->currentText(),
                                             common::mainConnection());
    if (letras.isEmpty()) {
        // The tick is removed along with the letters, so the search by course doesn't go out with
        // a blank letter.
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->addItems(letras);
    IC_Letra->setEnabled(true);
}

// Any number other than 0 or 1 shows the student frame.
void Form_Gestion_Cheques::muestra_seleccion(int modo)
{
    // The frames going away first, so that two are never counted together; the guardian's and the
    // student's rows need more room than the course's.
    for (QWidget* f : {frame_curso, frame_apoderado, frame_alumno})
        f->hide();
    (modo == 0 ? frame_curso : modo == 1 ? frame_apoderado : frame_alumno)->show();
    common::CreceDentroDelArea(this);
}

// Sends the text to the frame that owns the box; a box that isn't one of the student's two is
// taken as the guardian's.
void Form_Gestion_Cheques::busca(QLineEdit* caja, const QString& texto)
{
    (caja == txt_nom_alu || caja == txt_rut_alu ? alumno_ : apoderado_)->busca(caja, texto);
}

// Two choices settle the call: whose list it is, then whether it holds names or RUTs. For
// lst_rut_alu the frame is alumno_, the list isn't its listaNombre, and so eligeRun gets the line.
void Form_Gestion_Cheques::eligeDeLista(QListWidget* lista, const QString& linea)
{
    MarcoTitularCheques* marco = lista == lst_nom_alu || lista == lst_rut_alu ? alumno_ : apoderado_;
    if (lista == marco->listaNombre)
        marco->eligeNombre(linea);
    else
        marco->eligeRun(linea);
}

// Locks the selection so that the boxes keep describing what the grid shows. The course combos
// aren't touched here; Btn_Ver_Lista_Click disables their whole frame.
void Form_Gestion_Cheques::bloquea_seleccion()
{
    for (QComboBox* c : {cb_agno_apo, cb_agno_alu})
        c->setEnabled(false);
    for (QLineEdit* t : {txt_rut_apo, txt_nom_apo, txt_nom_alu, txt_rut_alu})
        t->setReadOnly(true);
    // The list's type is written out because it mixes buttons and radio buttons, from which the
    // compiler can't deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Ver_Apoderado, Btn_Ver_Alumno, opt_curso, opt_apoderado, opt_alumno})
        w->setEnabled(false);
}

void Form_Gestion_Cheques::Btn_Ver_Lista_Click()
{
    bloquea_seleccion();
    llena_grilla_con_cheques();
    // Comes after the search, so if that throws, this line is skipped and the course frame stays
    // enabled.
    frame_curso->setEnabled(false);
}

// Until a guardian has been chosen nothing is locked, and the text given to completo tells the
// user what is needed.
void Form_Gestion_Cheques::Btn_Ver_Apoderado_Click()
{
    if (apoderado_->completo(QStringLiteral("Para realizar la busqueda primero debe seleccionar un apoderado"))) {
        bloquea_seleccion();
        llena_grilla_con_cheques();
    }
}

void Form_Gestion_Cheques::Btn_Ver_Alumno_Click()
{
    if (alumno_->completo(QStringLiteral("Para realizar la busqueda primero debe seleccionar un alumno"))) {
        bloquea_seleccion();
        llena_grilla_con_cheques();
    }
}

// The checked option decides which frame is read. Guardian and student are searched by RUT and
// year; the name box isn't passed on.
void Form_Gestion_Cheques::llena_grilla_con_cheques()
{
    SeleccionGestion s;
    if (opt_curso->isChecked()) {
        s.modo = ModoGestion::Curso;
        s.agno = IC_Agno->currentText();
        s.ensenanza = IC_Ensenanza->currentText();
        s.nivel = IC_Nivel->currentText();
        // With the box off, letra keeps its default and the course is searched without a letter.
        if (Check_Letra->isChecked())
            s.letra = IC_Letra->currentText();
    } else if (opt_apoderado->isChecked()) {
        s.modo = ModoGestion::Apoderado;
        s.agno = cb_agno_apo->currentText();
        s.rut = txt_rut_apo->text();
    } else {
        s.modo = ModoGestion::Alumno;
        s.agno = cb_agno_alu->currentText();
        s.rut = txt_rut_alu->text();
    }
    MuestraCheques(*grid, *progreso, ChequesGestion(s, common::mainConnection()));
}

void Form_Gestion_Cheques::cmd_protestados_Click()
{
    // The year is the one in the login state, not the one chosen in any of the combos.
    const QString agno = common::loginState().AnnoActual;
    const ListadoProtestados l = PreparaListadoProtestados(agno, common::mainConnection());
    // Leaves before any file is created when there is nothing to print.
    if (!l.hayFilas) {
        platform::dialogs().message(SinAlumnosProtestados());
        return;
    }
    // A file of its own for each listing: two workstations listing at once never share one.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    // The cache folder Qt names may not exist yet, so it is created before the database is written
    // into it.
    QDir().mkpath(carpeta);
    const QString base = QDir(carpeta).filePath(
        QStringLiteral("cheques_protestados-%1.mdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    common::CreaBaseConTablas(base, {l.reporte});
    common::LimpiaFormulas(cr_protestados, 30);
    // The report counts its formulas from 1 and the list from 0: l.formulas[0] becomes formula 1.
    for (int i = 0; i < l.formulas.size(); ++i)
        cr_protestados.setFormula(i + 1, l.formulas[i]);
    cr_protestados.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\cheques_protestados.rpt"));
    // Points the report's first table at the new file; like the template and the formulas, it must
    // be set before the action that runs the report.
    cr_protestados.setDataFile(0, base);
    cr_protestados.setDestination(platform::report::ReportControl::ToWindow);
    cr_protestados.setAction(1);
    // The file serves this one run, so it is deleted as soon as setAction returns. Its unique name
    // ensures that no other listing is using it.
    QFile::remove(base);
}

// Runs on a change of mode and from the clear button. It enables again what bloquea_seleccion and
// Btn_Ver_Lista_Click disabled; the course combos keep their choices, while the guardian's and
// student's frames are emptied.
void Form_Gestion_Cheques::limpiar()
{
    for (QWidget* w : std::initializer_list<QWidget*>{opt_curso, opt_apoderado, opt_alumno, frame_curso, Btn_Ver_Apoderado,
                                                       Btn_Ver_Alumno, cb_agno_alu, cb_agno_apo})
        w->setEnabled(true);
    for (MarcoTitularCheques* m : {apoderado_, alumno_}) {
        m->ocultaListas();
        m->vacia();
    }
    grid->clear();
    // Brings the grid back to two rows, however many the last search listed.
    grid->setRows(2);
}

}  // namespace kalmeo::finance
