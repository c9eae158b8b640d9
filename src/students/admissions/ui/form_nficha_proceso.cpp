/*
 * Drives one applicant through the admission steps: inscription, application, test mark and
 * enrolment. The RUN in ci_alu is the key for nearly everything: refresca reads the stored
 * application with it and decides which step buttons and connecting lines are on. The application
 * frame is opened and prefilled by btn_post_Click, gets its test date from the grid of dates, and
 * is saved by Command2_Click; saving and cancelling both leave through Command3_Click. Steps done
 * in other windows receive the applicant through contextoProceso(), while this window stays
 * disabled until devuelveControl sees the opened one destroyed.
 */
#include "students/admissions/ui/form_nficha_proceso.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/centrado.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ficha.h"
#include "students/admissions/postulacion.h"
#include "students/admissions/proceso.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The year of the session as a number. Text that is not a number gives 0, and the year list would
// then offer 0 and 1.
int annoActual()
{
    return common::loginState().AnnoActual.toInt();
}

// Hands the box back so that it can be created, locked and assigned in one expression. Read-only
// stops typing only; setText from code still works, and that is how these boxes are filled.
QLineEdit* soloLectura(QLineEdit* caja)
{
    caja->setReadOnly(true);
    return caja;
}

}  // namespace

Form_NFicha_PRoceso::Form_NFicha_PRoceso(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_NFicha_PRoceso"));
    setWindowTitle(QStringLiteral("Proceso de Inscripción, Postulación y Matrícula"));
    // Marks the process window as alive. The destructor puts it back to 0, and devuelveControl
    // tests for 1 before it gives the input back.
    contextoProceso().proceso = 1;

    ci_alu = soloLectura(crea<QLineEdit>(this, "ci_alu"));
    common::LimitaCaja(ci_alu, 11);
    cl_nombre = soloLectura(crea<QLineEdit>(this, "cl_nombre"));
    clEstado = soloLectura(crea<QLineEdit>(this, "clEstado"));
    clEstado->setStyleSheet(QStringLiteral("color: red;"));

    btnProcIns = crea<QPushButton>(this, "btnProcIns", QStringLiteral("Inscripción"));
    btn_post = crea<QPushButton>(this, "btn_post", QStringLiteral("Postulación"));
    Command4 = crea<QPushButton>(this, "Command4", QStringLiteral("Asignación de Nota"));
    Command5 = crea<QPushButton>(this, "Command5", QStringLiteral("Matricular"));
    for (QPushButton* b : {btnProcIns, btn_post, Command4, Command5})
        b->setMinimumSize(120, 60);
    // The object name carries the index, for example lnPPos(3), and the array keeps the same
    // index, so muestraLineas and the layout below speak of the same line.
    for (int i = 0; i < 7; ++i) {
        auto* linea = new QFrame(this);
        linea->setObjectName(QStringLiteral("lnPPos(%1)").arg(i));
        linea->setFrameShape(QFrame::HLine);
        linea->setLineWidth(3);
        linea->setStyleSheet(QStringLiteral("color: #2e7d32;"));
        linea->setMinimumWidth(30);
        ReservaLugar(linea);
        lnPPos[static_cast<size_t>(i)] = linea;
    }
    auto* pasos = new QGroupBox(QStringLiteral("Postulación"), this);
    pasos->setObjectName(QStringLiteral("Frame1"));
    // The lines are not laid out in index order: 0 and 1 lead to the application, 2 and 5 to the
    // mark, and 3, 4 and 6 to enrolment. The refresh shows 0 and 1 for a loaded applicant, 5 with
    // the mark button, and 4 and 6 with the enrolment button. Moving a line here therefore changes
    // which stretch lights up; the toggles in this class leave 2 and 3 alone.
    auto* filaPasos = new QHBoxLayout;
    filaPasos->addWidget(btnProcIns);
    filaPasos->addWidget(lnPPos[0]);
    filaPasos->addWidget(lnPPos[1]);
    filaPasos->addWidget(btn_post);
    filaPasos->addWidget(lnPPos[2]);
    filaPasos->addWidget(lnPPos[5]);
    filaPasos->addWidget(Command4);
    filaPasos->addWidget(lnPPos[3]);
    filaPasos->addWidget(lnPPos[4]);
    filaPasos->addWidget(lnPPos[6]);
    filaPasos->addWidget(Command5);
    auto* cajaPasos = new QVBoxLayout(pasos);
    cajaPasos->addLayout(filaPasos);
    cajaPasos->addWidget(new QLabel(QStringLiteral("Para postular, todos los datos del inscripto deben ser válidos.  "), pasos));
    cajaPasos->addWidget(new QLabel(QStringLiteral("Debe haber una fecha de prueba definida antes de postular."), pasos));

    // The annulment works on the RUN typed in txtRun and not on the applicant in ci_alu, so it can
    // be used with no applicant loaded.
    modo = new QGroupBox(QStringLiteral("Anular Renunciados"), this);
    modo->setObjectName(QStringLiteral("modo"));
    txtRun = crea<QLineEdit>(modo, "txtRun");
    common::LimitaCaja(txtRun, 10);
    txtAnularRenuncia = crea<QPushButton>(modo, "txtAnularRenuncia", QStringLiteral("Anular Renuncia"));
    auto* filaModo = new QHBoxLayout(modo);
    filaModo->addWidget(new QLabel(QStringLiteral("RUN:"), modo));
    filaModo->addWidget(txtRun);
    filaModo->addWidget(txtAnularRenuncia);

    // The application frame.
    Frame_Postulacion = new QGroupBox(QStringLiteral("Postulación"), this);
    Frame_Postulacion->setObjectName(QStringLiteral("Frame_Postulacion"));
    cm_agno_pos = crea<QComboBox>(Frame_Postulacion, "cm_agno_pos");
    cmb_ens = crea<QComboBox>(Frame_Postulacion, "cmb_ens");
    cmb_numgra = crea<QComboBox>(Frame_Postulacion, "cmb_numgra");
    cmb_jornada = crea<QComboBox>(Frame_Postulacion, "cmb_jornada");
    checkrep = crea<QCheckBox>(Frame_Postulacion, "checkrep", QStringLiteral("¿El Alumno es Repitente?"));
    edad = crea<QLineEdit>(Frame_Postulacion, "edad");
    // Never shown to the user: the box stores the admission age for the chosen year, and
    // llenaGrados reads it back from here.
    edad->hide();
    Fec_Ins = soloLectura(crea<QLineEdit>(Frame_Postulacion, "Fec_Ins"));
    fec_prueba = soloLectura(crea<QLineEdit>(Frame_Postulacion, "fec_prueba"));
    Fec_hora = soloLectura(crea<QLineEdit>(Frame_Postulacion, "Fec_hora"));
    txt_enc_alu = soloLectura(crea<QLineEdit>(Frame_Postulacion, "txt_enc_alu"));
    common::LimitaCaja(txt_enc_alu, 30);
    Command1 = crea<QPushButton>(Frame_Postulacion, "Command1", QStringLiteral("Ver Calendario"));
    Command1->setToolTip(QStringLiteral("Ver y Seleccionar Prueba"));
    Command2 = crea<QPushButton>(Frame_Postulacion, "Command2", QStringLiteral("Cerrar y Postular"));
    Command3 = crea<QPushButton>(Frame_Postulacion, "Command3", QStringLiteral("Cancelar"));
    btnRenunciar = crea<QPushButton>(Frame_Postulacion, "btnRenunciar", QStringLiteral("&Renunciar"));
    auto* rejilla = new QGridLayout(Frame_Postulacion);
    // Running row of the grid. Each call of fila uses the row and then advances it, so the order
    // of the calls is the order on screen. The check box carries its own text and goes straight
    // into column 1, advancing the row by itself.
    int f = 0;
    auto fila = [&](const QString& etiqueta, QWidget* w) {
        rejilla->addWidget(new QLabel(etiqueta, Frame_Postulacion), f, 0);
        rejilla->addWidget(w, f++, 1);
    };
    fila(QStringLiteral("Año a Postular"), cm_agno_pos);
    fila(QStringLiteral("Tipo de Enseñanza"), cmb_ens);
    fila(QStringLiteral("Grado"), cmb_numgra);
    fila(QStringLiteral("Jornada"), cmb_jornada);
    rejilla->addWidget(checkrep, f++, 1);
    fila(QStringLiteral("Fecha de Postulación"), Fec_Ins);
    fila(QStringLiteral("Fecha  de Evaluacion Diagnóstica"), fec_prueba);
    fila(QStringLiteral("Hora de Evaluacion Diagnóstica"), Fec_hora);
    fila(QStringLiteral("Responsable Postulación:"), txt_enc_alu);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, btnRenunciar})
        botones->addWidget(b);
    // The button row spans both columns, so it does not widen the label column.
    rejilla->addLayout(botones, f++, 0, 1, 2);

    frmFecEval = new QGroupBox(QStringLiteral("Fechas de Evaluación"), this);
    frmFecEval->setObjectName(QStringLiteral("frmFecEval"));
    msfeceval = crea<platform::FlexGrid>(frmFecEval, "msfeceval");
    msfeceval->setToolTip(QStringLiteral("Presione Para Enviar"));
    btn_Cerrar = crea<QPushButton>(frmFecEval, "btn_Cerrar", QStringLiteral("Cerrar"));
    auto* cajaFechas = new QVBoxLayout(frmFecEval);
    cajaFechas->addWidget(msfeceval);
    cajaFechas->addWidget(btn_Cerrar);

    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("RUN:"), this), 0, 0);
    datos->addWidget(ci_alu, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 1, 0);
    datos->addWidget(cl_nombre, 1, 1);
    datos->addWidget(new QLabel(QStringLiteral("Estado:"), this), 2, 0);
    datos->addWidget(clEstado, 2, 1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(datos);
    todo->addWidget(pasos);
    todo->addWidget(modo);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame_Postulacion);
    abajo->addWidget(frmFecEval);
    todo->addLayout(abajo);
    todo->addStretch(1);

    // Load: the year and shift lists, the frames closed, the progress lines hidden.
    const int anno = annoActual();
    // The year is stored as item data beside its text, because the rest of the class looks it up
    // with findData and reads it with currentData. With 2025 as the session year the list holds
    // 2025 and 2026.
    for (int a : {anno, anno + 1})
        cm_agno_pos->addItem(QString::number(a), a);
    Atrapa(this, [this] { CargaCombo(*cmb_jornada, ListaJornadas(common::mainConnection())); });
    Frame_Postulacion->hide();
    Frame_Postulacion->setEnabled(false);
    frmFecEval->hide();
    frmFecEval->setEnabled(false);
    // Same state as refresca gives for an empty ci_alu, since the window opens without an
    // applicant.
    btn_post->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    muestraLineas({0, 1, 4, 5, 6}, false);

    // The box is read-only, so the RUN arrives through setText. textChanged is emitted for that
    // too, which textEdited would not be. An emptied box also clears the state sentence, so it
    // cannot describe an applicant who is gone.
    connect(ci_alu, &QLineEdit::textChanged, this, [this](const QString& texto) {
        btn_post->setEnabled(!texto.isEmpty());
        if (texto.isEmpty())
            clEstado->clear();
    });
    connect(btnProcIns, &QPushButton::clicked, this, [this] { btnProcIns_Click(); });
    connect(btn_post, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { btn_post_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command4_Click(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command5_Click(); }); });
    connect(txtAnularRenuncia, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { txtAnularRenuncia_Click(); }); });
    // activated is emitted for a choice made by the user and not for setCurrentIndex. Code that
    // moves one of these combos must call the matching Click method itself, as btn_post_Click
    // does.
    connect(cm_agno_pos, &QComboBox::activated, this, [this] { Atrapa(this, [this] { cm_agno_pos_Click(); }); });
    connect(cmb_ens, &QComboBox::activated, this, [this] { Atrapa(this, [this] { cmb_ens_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command1_Click(); }); });
    connect(msfeceval, &platform::FlexGrid::cellClicked, this, [this](int fila, int) { msfeceval_Click(fila); });
    connect(btn_Cerrar, &QPushButton::clicked, this, [this] { btn_Cerrar_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    connect(btnRenunciar, &QPushButton::clicked, this, [this] { AbreRenuncia(ci_alu->text(), QStringLiteral("Postulacion")); });
    resize(900, 560);
}

// From here on, a step window that closes later finds proceso different from 1 and leaves this
// form alone.
Form_NFicha_PRoceso::~Form_NFicha_PRoceso()
{
    contextoProceso().proceso = 0;
}

// The MDI frame becomes the parent only after construction, so it is looked for when the window is
// shown. A window can be shown many times; marcoConectado_ keeps the connection single, as
// otherwise each activation would run several refreshes. The isEnabled test skips the refresh
// while the applicant is in the hands of another window.
void Form_NFicha_PRoceso::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window the window is activated through its MDI frame.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()); marco && !marcoConectado_) {
        marcoConectado_ = true;
        connect(marco, &QMdiSubWindow::aboutToActivate, this, [this] {
            if (isEnabled())
                Atrapa(this, [this] { refresca(); });
        });
    }
}

// Covers the window standing on its own, where activation arrives as an ActivationChange event.
// That event comes on losing the focus as well, so isActiveWindow keeps the refresh to the gain. A
// disabled window is waiting for another step and is skipped.
void Form_NFicha_PRoceso::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isEnabled())
        Atrapa(this, [this] { refresca(); });
}

// The values are indexes into lnPPos and are not checked, so they must lie between 0 and 6.
void Form_NFicha_PRoceso::muestraLineas(std::initializer_list<int> lineas, bool visibles)
{
    for (int i : lineas)
        lnPPos[static_cast<size_t>(i)]->setVisible(visibles);
}

// With no RUN nothing is read from the database and the steps are just switched off. Otherwise
// application is always possible, the state sentence is computed for today and the session year,
// and refrescaPasos settles the later steps from the stored application.
void Form_NFicha_PRoceso::refresca()
{
    if (ci_alu->text().isEmpty()) {
        btn_post->setEnabled(false);
        Command4->setEnabled(false);
        Command5->setEnabled(false);
        muestraLineas({0, 1, 4, 5, 6}, false);
        return;
    }
    btn_post->setEnabled(true);
    muestraLineas({0, 1}, true);
    clEstado->setText(verEstado(ci_alu->text(), annoActual(), QDate::currentDate(), common::mainConnection()));
    refrescaPasos();
}

// PasosProceso turns the stored application into the flags and texts shown here. The test date and
// hour are overwritten even when they come back empty, so a date picked but not saved is lost. The
// application date is replaced only when one is stored, which leaves today's date, set by
// btn_post_Click, in place for a new applicant.
void Form_NFicha_PRoceso::refrescaPasos()
{
    const Pasos pasos = PasosProceso(ci_alu->text(), LeePostulacion(ci_alu->text().trimmed(), common::mainConnection()));
    fec_prueba->setText(pasos.fechaPrueba);
    Fec_hora->setText(pasos.horaPrueba);
    if (!pasos.fechaPostulacion.isEmpty())
        Fec_Ins->setText(pasos.fechaPostulacion);
    Command4->setEnabled(pasos.nota);
    Command5->setEnabled(pasos.matricular);
    lnPPos[5]->setVisible(pasos.nota);
    muestraLineas({4, 6}, pasos.matricular);
}

// Must be called after setEnabled(false) and with the opened window; null is ignored. The input
// comes back on destroyed, so a window that is merely hidden keeps this form disabled. The refresh
// follows the enabling, to show what the other window may have stored. The QPointer and the test
// of proceso cover this form being closed first.
void Form_NFicha_PRoceso::devuelveControl(QWidget* abierta)
{
    if (!abierta)
        return;
    QPointer<Form_NFicha_PRoceso> yo(this);
    connect(abierta, &QObject::destroyed, this, [yo] {
        if (yo && contextoProceso().proceso == 1) {
            yo->setEnabled(true);
            Atrapa(yo, [yo] { yo->refresca(); });
        }
    });
}

void Form_NFicha_PRoceso::btnProcIns_Click()
{
    common::openWindow(QStringLiteral("Form_NFicha_Inscripcion"));
}

// Hands the applicant to the marks window. The context is filled before the window is opened, so
// that it is ready while that window is being built, and this form is disabled so that activation
// events do not refresh it meanwhile.
void Form_NFicha_PRoceso::Command4_Click()
{
    ContextoProceso& c = contextoProceso();
    c.EtapaProceso = QStringLiteral("Asignacion de Notas");
    c.run_actual = ci_alu->text();
    setEnabled(false);
    const EscalaResultado escala = escalaResultado(CodigoCampus(common::mainConnection()));
    QWidget* resultados = common::openWindow(QStringLiteral("Form_Res_Pos"), {QStringLiteral("res_pos"), true});
    // No window means no destroyed signal, so the input has to be given back here or the form
    // would stay disabled.
    if (!resultados) {
        setEnabled(true);
        return;
    }
    // The mark box and its sign are found by object name, so renaming them in the marks window
    // drops this adjustment without any error. The number of digits and the sign depend on the
    // campus.
    if (auto* nota = resultados->findChild<QLineEdit*>(QStringLiteral("Txt_res_eval")))
        common::LimitaCaja(nota, escala.digitos);
    if (auto* signo = resultados->findChild<QLabel*>(QStringLiteral("lbl_porcentaje")))
        signo->setText(escala.signo);
    devuelveControl(resultados);
}

// Same handover as for the marks, except that the campus decides which enrolment window is opened.
// If it does not open, the form is enabled again at once.
void Form_NFicha_PRoceso::Command5_Click()
{
    ContextoProceso& c = contextoProceso();
    c.EtapaProceso = QStringLiteral("Matricular");
    setEnabled(false);
    c.run_actual = ci_alu->text();
    const QString ventana = ventanaMatricula(CodigoCampus(common::mainConnection()));
    QWidget* matricula = common::openWindow(ventana, {QStringLiteral("mat"), false});
    if (!matricula) {
        setEnabled(true);
        return;
    }
    devuelveControl(matricula);
}

// A message is shown only if AnulaRenuncia returns one. The applicant in hand and the step buttons
// are not refreshed here.
void Form_NFicha_PRoceso::txtAnularRenuncia_Click()
{
    if (const auto mensaje = AnulaRenuncia(txtRun->text(), common::mainConnection()))
        platform::dialogs().message(*mensaje);
}

// --- The application frame --------------------------------------------------------------------------

int Form_NFicha_PRoceso::edadPara(int anno)
{
    const auto nacimiento = FechaNacimiento(ci_alu->text().trimmed(), common::mainConnection());
    return nacimiento ? EdadAdmision(*nacimiento, anno) : 0;
}

// Selects the last type offered: with three entries that is index 2, and with none it becomes -1,
// which llenaGrados takes as no choice.
void Form_NFicha_PRoceso::llenaTipos(int edadActual)
{
    cmb_ens->clear();
    CargaCombo(*cmb_ens, TiposEnsenanzaParaEdad(edadActual, common::mainConnection()));
    cmb_ens->setCurrentIndex(cmb_ens->count() - 1);
}

// Depends on the selected type and on the age in edad, so both must be set before the call. The
// list is cleared first, so that with no type chosen no grades of an earlier type remain. The last
// grade is selected, as in llenaTipos.
void Form_NFicha_PRoceso::llenaGrados()
{
    cmb_numgra->clear();
    if (cmb_ens->currentIndex() < 0)
        return;
    CargaCombo(*cmb_numgra, GradosParaEdad(CodigoElegido(*cmb_ens), edad->text().toInt(), common::mainConnection()));
    cmb_numgra->setCurrentIndex(cmb_numgra->count() - 1);
}

// Opens the application frame for next year by default and then, if an application is stored, puts
// its values over those defaults. The other steps are switched off for as long as the frame is
// open; Command3_Click turns them on again.
void Form_NFicha_PRoceso::btn_post_Click()
{
    contextoProceso().EtapaProceso = QStringLiteral("Postulacion");
    Frame_Postulacion->setEnabled(true);
    btnProcIns->setEnabled(false);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    muestraLineas({4, 6}, false);
    Fec_Ins->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    txt_enc_alu->setText(common::loginState().UsuarioActual);

    platform::Connection& cn = common::mainConnection();
    const QString run = ci_alu->text().trimmed();
    const auto nacimiento = FechaNacimiento(run, cn);
    const int siguiente = annoActual() + 1;
    {
        const QSignalBlocker sinClick(cm_agno_pos);
        // If the session year is 2025, the search is for 2026, which the constructor put in the
        // list.
        cm_agno_pos->setCurrentIndex(cm_agno_pos->findData(siguiente));
    }
    // The types are looked up before anything is filled, because AbrePostulacion needs to know
    // whether any exists for the age the applicant will have. Without a birth date the query is
    // not made at all.
    const int edadSiguiente = nacimiento ? EdadAdmision(*nacimiento, siguiente) : 0;
    const bool hayTipos = nacimiento && !TiposEnsenanzaParaEdad(edadSiguiente, cn).empty();
    const AperturaPostulacion apertura = AbrePostulacion(nacimiento, siguiente, hayTipos);
    // A refusal leaves by the cancel path, which hides the frames and restores the buttons
    // switched off above.
    if (apertura.rechazo) {
        platform::dialogs().message(*apertura.rechazo);
        Command3_Click();
        return;
    }
    // The age goes into its box before llenaGrados runs, since the grades are filtered by it.
    edad->setText(QString::number(apertura.edad));
    llenaTipos(apertura.edad);
    cmb_jornada->setCurrentIndex(cmb_jornada->count() > 0 ? 0 : -1);
    llenaGrados();

    // The order matters from here on. The year comes first because it refills types and grades,
    // then the type because it refills the grades, and the grade comes last. In any other order a
    // refill would throw away a value just restored.
    if (const auto postulacion = LeePostulacion(run, cn)) {
        const Pasos pasos = PasosProceso(run, postulacion);
        Fec_hora->setText(pasos.horaPrueba);
        fec_prueba->setText(pasos.fechaPrueba);
        Fec_Ins->setText(pasos.fechaPostulacion);
        SeleccionaTexto(*cmb_jornada, common::TraeValorCampo(QStringLiteral("jornadas"), QStringLiteral("des_jor"),
                                                             QStringLiteral("cod_jor = ?"), {postulacion->codJor}, cn));
        if (postulacion->anno) {
            const int i = cm_agno_pos->findData(*postulacion->anno);
            // A stored year outside the two offered is not found, and next year stays selected.
            if (i >= 0) {
                cm_agno_pos->setCurrentIndex(i);
                cm_agno_pos_Click();
            }
        }
        const DatosPostulante datos = LeeDatosPostulante(run, cn);
        SeleccionaCodigo(*cmb_ens, datos.codEns);
        cmb_ens_Click();
        // An empty grade or a grade of 0 is selected as 1.
        SeleccionaTexto(*cmb_numgra, datos.numGra.isEmpty() || datos.numGra == QLatin1String("0")
                                         ? QStringLiteral("1") : datos.numGra);
    }
    // Asked for the year now selected, so it has to follow the restoring of the stored year.
    checkrep->setChecked(EsRepitente(run, cm_agno_pos->currentData().toInt(), cn));
    habilitaPostular();
    Frame_Postulacion->show();
    common::CreceDentroDelArea(this);
}

// A new year changes the age and with it both lists. The age is written before llenaGrados, which
// reads it from the box; the type and grade chosen before are replaced by the last ones offered.
void Form_NFicha_PRoceso::cm_agno_pos_Click()
{
    const int edadAnno = edadPara(cm_agno_pos->currentData().toInt());
    llenaTipos(edadAnno);
    edad->setText(QString::number(edadAnno));
    llenaGrados();
}

void Form_NFicha_PRoceso::cmb_ens_Click()
{
    llenaGrados();
}

// Lists the test dates of the year chosen in the frame, not of the session year. The frame is
// opened before the query, so it is also visible when there are none.
void Form_NFicha_PRoceso::Command1_Click()
{
    frmFecEval->show();
    frmFecEval->setEnabled(true);
    common::CreceDentroDelArea(this);
    const auto fechas = FechasDelAnno(cm_agno_pos->currentData().toInt(), common::mainConnection());
    if (fechas.empty()) {
        // One row is just the header, and msfeceval_Click accepts no click there. The window where
        // dates are defined is opened after the message.
        msfeceval->setRows(1);
        platform::dialogs().message({QStringLiteral("No Existen Fechas de Evaluación Asignadas"),
                                     QStringLiteral("Sin Evaluaciones")});
        common::openWindow(QStringLiteral("Form_Ficha_DefEval"));
        return;
    }
    msfeceval->clear();
    msfeceval->setCols(3);
    msfeceval->setRows(static_cast<int>(fechas.size()) + 1);
    msfeceval->setFixedRows(1);
    msfeceval->setTextMatrix(0, 1, QStringLiteral("Fecha"));
    msfeceval->setTextMatrix(0, 2, QStringLiteral("Hora"));
    // Column 0 has no width and stays out of sight; date and hour go in columns 1 and 2, from
    // which msfeceval_Click copies them.
    msfeceval->setColWidth(0, 0);
    msfeceval->setColWidth(1, 1500);
    msfeceval->setColWidth(2, 1200);
    for (size_t i = 0; i < fechas.size(); ++i) {
        // Row 0 is the header, so the date at index 0 goes in row 1. Command2_Click parses these
        // texts back with the same two patterns; change them together.
        msfeceval->setTextMatrix(int(i) + 1, 1, fechas[i].fechaHora.toString(QStringLiteral("dd-MM-yyyy")));
        msfeceval->setTextMatrix(int(i) + 1, 2, fechas[i].fechaHora.toString(QStringLiteral("HH:mm")));
    }
}

// Copies the date and hour into the application. It does not enable Command2 itself: that happens
// when btn_Cerrar_Click closes the dates.
void Form_NFicha_PRoceso::msfeceval_Click(int fila)
{
    if (fila < 1 || fila >= msfeceval->rows())
        return;
    fec_prueba->setText(msfeceval->textMatrix(fila, 1));
    Fec_hora->setText(msfeceval->textMatrix(fila, 2));
    // fila counts the header and selectRow is given the index without it: a click on row 3 selects
    // 2.
    msfeceval->selectRow(fila - 1);
}

// Saving needs the application date, the test date and the hour. Nothing calls this when the boxes
// change, so code that fills them must call it afterwards.
void Form_NFicha_PRoceso::habilitaPostular()
{
    Command2->setEnabled(!Fec_Ins->text().isEmpty() && !fec_prueba->text().isEmpty() && !Fec_hora->text().isEmpty());
}

// Closing the dates is the moment when a picked date counts, so the save button is reconsidered
// here.
void Form_NFicha_PRoceso::btn_Cerrar_Click()
{
    frmFecEval->hide();
    frmFecEval->setEnabled(false);
    habilitaPostular();
}

// Gathers the request from the widgets, with dates and hour parsed back from their display text;
// text that does not match the pattern gives an invalid QDate or QTime. The checks are left to
// GuardaPostulacion, which returns a message when it refuses. The frame then stays open with its
// values for correction.
void Form_NFicha_PRoceso::Command2_Click()
{
    if (Fec_Ins->text().isEmpty())
        Fec_Ins->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    SolicitudPostulacion s;
    s.ciAlu = ci_alu->text().trimmed();
    s.anno = cm_agno_pos->currentData().toInt();
    s.codEns = CodigoElegido(*cmb_ens);
    s.numGra = cmb_numgra->currentText();
    s.desJornada = cmb_jornada->currentText();
    s.fechaPrueba = QDate::fromString(fec_prueba->text(), QStringLiteral("dd-MM-yyyy"));
    s.horaPrueba = QTime::fromString(Fec_hora->text(), QStringLiteral("HH:mm"));
    s.fechaPostulacion = QDate::fromString(Fec_Ins->text(), QStringLiteral("dd-MM-yyyy"));
    s.repitente = checkrep->isChecked();
    if (const auto rechazo = GuardaPostulacion(s, common::mainConnection())) {
        platform::dialogs().message(*rechazo);
        return;
    }
    btnProcIns->setEnabled(true);
    // The cancel path also ends a successful save: it reads the stored application again, so the
    // next steps light up from what was saved.
    Command3_Click();
}

// Common ending for cancel, refusal and save. Reading the stored application first replaces
// unsaved test data in the boxes and sets the mark and enrolment buttons again. Both frames are
// hidden and disabled together, as at the start.
void Form_NFicha_PRoceso::Command3_Click()
{
    refrescaPasos();
    Frame_Postulacion->hide();
    Frame_Postulacion->setEnabled(false);
    frmFecEval->hide();
    frmFecEval->setEnabled(false);
    btnProcIns->setEnabled(true);
}

}  // namespace kalmeo::students
