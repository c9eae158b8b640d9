/*
 * Computes annual study certificates, shows them and sends them to the report control, for one
 * student or for a whole course. A name search leads to lst_nom_alu_Click, while modality, grade
 * and letter lead to BtnGenRep_Click; both compute a certificate and hand it to muestra, which
 * fills the widgets and keeps a copy in actual_. GenRep prints from that copy, so limpiaValores,
 * which empties it, also makes GenRep do nothing until the next muestra. The flag busquedaActiva_
 * keeps text written by code from starting a search.
 */
#include "students/records/ui/form_cert_anual.h"

#include "common/base_temporal.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The three bars make four headings, in the order of columns 0 to 3 that muestra fills. Change
// them together with the setCols(4) calls.
const QString kCabeceraCertificado =
    QStringLiteral("Sector de aprendizaje                     |Subsector de aprendizaje                                         "
                   "|^ Calificación final|^ Calificación final              ");

// The keys the name box takes: plain letters, digits, Backspace, Space, and "%" first of all.
bool teclaDeBusqueda(const QKeyEvent& e, bool vacio)
{
    if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Space)
        return true;
    const QString t = e.text();
    // A key that yields two or more characters is refused here, since the range test below looks
    // at a single one.
    if (t.size() != 1)
        return e.text().isEmpty();  // moving keys and modifiers
    const char16_t c = t.front().unicode();
    // These are bare ASCII ranges: an accented letter or ñ falls outside them and gives false,
    // which eventFilter turns into a swallowed key.
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    // vacio speaks of the whole text, not of the cursor: the sign is taken in an empty box but
    // refused once PER is typed, even with the cursor moved to the front.
    return c == u'%' && vacio;
}

}  // namespace

// Widgets are created, laid out, connected and only then filled. Connecting comes after the whole
// set exists, so no handler can reach a pointer that has not been assigned yet.
FormCertAnual::FormCertAnual(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormCertAnual"));
    setWindowTitle(QStringLiteral("Certificado "));

    auto* exterior = new QGroupBox(QStringLiteral("Seleccione un curso"), this);
    OptOptCur = crea<QRadioButton>(exterior, "OptOptCur", QStringLiteral("Curso"));
    OptInd = crea<QRadioButton>(exterior, "OptInd", QStringLiteral("Individual"));

    FrmCurso = crea<QGroupBox>(exterior, "FrmCurso", QStringLiteral("Curso"));
    CmbModalidad = crea<QComboBox>(FrmCurso, "CmbModalidad");
    Cmb_Grado = crea<QComboBox>(FrmCurso, "Cmb_Grado");
    Cmb_Let_Cur = crea<QComboBox>(FrmCurso, "Cmb_Let_Cur");
    auto* fc = new QGridLayout(FrmCurso);
    fc->addWidget(new QLabel(QStringLiteral("Tipo de enseñanza"), FrmCurso), 0, 0);
    fc->addWidget(CmbModalidad, 1, 0);
    fc->addWidget(new QLabel(QStringLiteral("Grado"), FrmCurso), 0, 1);
    fc->addWidget(Cmb_Grado, 1, 1);
    fc->addWidget(new QLabel(QStringLiteral("Letra Curso"), FrmCurso), 0, 2);
    fc->addWidget(Cmb_Let_Cur, 1, 2);

    FrmAlumno = crea<QGroupBox>(exterior, "FrmAlumno", QStringLiteral("Alumno"));
    txt_nom_alu = crea<QLineEdit>(FrmAlumno, "txt_nom_alu");
    lst_nom_alu = crea<QListWidget>(FrmAlumno, "lst_nom_alu");
    txt_rut_alu = crea<QLineEdit>(FrmAlumno, "txt_rut_alu");
    txt_cur_alu = crea<QLineEdit>(FrmAlumno, "txt_cur_alu");
    txt_rut_alu->setReadOnly(true);
    txt_cur_alu->setReadOnly(true);
    lst_nom_alu->hide();
    auto* fa = new QGridLayout(FrmAlumno);
    fa->addWidget(new QLabel(QStringLiteral("Alumno"), FrmAlumno), 0, 0);
    fa->addWidget(txt_nom_alu, 0, 1);
    fa->addWidget(lst_nom_alu, 1, 1);
    fa->addWidget(new QLabel(QStringLiteral("Rut"), FrmAlumno), 2, 0);
    fa->addWidget(txt_rut_alu, 2, 1);
    fa->addWidget(new QLabel(QStringLiteral("Curso"), FrmAlumno), 3, 0);
    fa->addWidget(txt_cur_alu, 3, 1);

    OptDesPan = crea<QRadioButton>(exterior, "OptDesPan", QStringLiteral("Pantalla"));
    OptDesImp = crea<QRadioButton>(exterior, "OptDesImp", QStringLiteral("Impresora"));
    // A layout installed on a group box reparents what is added to it, so the four radio buttons
    // leave exterior and split into two independent pairs.
    auto* destino = new QGroupBox(exterior);
    auto* fd = new QHBoxLayout(destino);
    fd->addWidget(OptDesPan);
    fd->addWidget(OptDesImp);
    auto* modo = new QGroupBox(exterior);
    auto* fm = new QHBoxLayout(modo);
    fm->addWidget(OptOptCur);
    fm->addWidget(OptInd);
    // Checked once each pair sits in its own frame: siblings exclude each other.
    OptInd->setChecked(true);
    OptDesPan->setChecked(true);

    BtnGenRep = crea<QPushButton>(exterior, "BtnGenRep", QStringLiteral("Generar Reportes"));
    btn_otro_alu = crea<QPushButton>(exterior, "btn_otro_alu", QStringLiteral("Otro Alumno"));
    BtnConfImp = crea<QPushButton>(exterior, "BtnConfImp", QStringLiteral("Conf. Impresora"));
    // Both stay off until there is something to act on: a chosen letter or a printable certificate
    // for BtnGenRep, a picked student for btn_otro_alu.
    BtnGenRep->setEnabled(false);
    btn_otro_alu->setEnabled(false);

    MSFlexGrid1 = crea<platform::FlexGrid>(exterior, "MSFlexGrid1");
    MSFlexGrid1->setCols(4);
    ProgBar1 = crea<QProgressBar>(this, "ProgBar1");
    ProgBar1->setFormat(QStringLiteral("%p%"));
    ProgBar1->setValue(0);

    const auto etiqueta = [this](QWidget* padre, const char* nombre) { return crea<QLabel>(padre, nombre); };
    LblPG = etiqueta(exterior, "LblPG");
    LblPGpalabras = etiqueta(exterior, "LblPGpalabras");
    LblReligion = etiqueta(exterior, "LblReligion");
    LblRelPalabras = etiqueta(exterior, "LblRelPalabras");
    LblPGrel = etiqueta(exterior, "LblPGrel");
    Lblasistencia = etiqueta(exterior, "Lblasistencia");
    LblSitFin = etiqueta(this, "LblSitFin");
    LblCurso = etiqueta(this, "LblCurso");
    LblModalidad = etiqueta(this, "LblModalidad");
    LblObsFin = etiqueta(this, "LblObsFin");

    auto* resultados = new QGridLayout;
    resultados->addWidget(new QLabel(QStringLiteral("Promedio General"), exterior), 0, 0);
    resultados->addWidget(LblPG, 0, 1);
    resultados->addWidget(LblPGpalabras, 0, 2);
    resultados->addWidget(new QLabel(QStringLiteral("Religión (Optativo) "), exterior), 1, 0);
    resultados->addWidget(LblPGrel, 1, 1);
    resultados->addWidget(LblReligion, 1, 2);
    resultados->addWidget(LblRelPalabras, 1, 3);
    resultados->addWidget(new QLabel(QStringLiteral("Porcentaje de asistencia"), exterior), 2, 0);
    resultados->addWidget(Lblasistencia, 2, 1);
    resultados->addWidget(new QLabel(QStringLiteral("%"), exterior), 2, 2);

    auto* botones = new QVBoxLayout;
    botones->addWidget(modo);
    botones->addWidget(destino);
    botones->addWidget(BtnGenRep);
    botones->addWidget(btn_otro_alu);
    botones->addWidget(BtnConfImp);
    botones->addStretch();
    auto* arriba = new QHBoxLayout;
    auto* frames = new QVBoxLayout;
    frames->addWidget(FrmCurso);
    frames->addWidget(FrmAlumno);
    arriba->addLayout(frames, 1);
    arriba->addLayout(botones);
    auto* fe = new QVBoxLayout(exterior);
    fe->addLayout(arriba);
    fe->addWidget(MSFlexGrid1, 1);
    fe->addLayout(resultados);

    auto* situacion = new QHBoxLayout;
    situacion->addWidget(new QLabel(QStringLiteral("En concecuencia,"), this));
    situacion->addWidget(LblSitFin);
    situacion->addWidget(LblCurso);
    situacion->addWidget(LblModalidad);
    situacion->addStretch();
    auto* observacion = new QHBoxLayout;
    observacion->addWidget(new QLabel(QStringLiteral("Observaciones:"), this));
    observacion->addWidget(LblObsFin);
    observacion->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(exterior, 1);
    v->addLayout(situacion);
    v->addLayout(observacion);
    v->addWidget(ProgBar1);

    // activated fires only for a choice made by the user, so the clear, addItems and
    // setCurrentIndex calls in the handlers do not set off the next combo's handler.
    connect(CmbModalidad, qOverload<int>(&QComboBox::activated), this, [this] { CmbModalidad_Click(); });
    connect(Cmb_Grado, qOverload<int>(&QComboBox::activated), this, [this] { Cmb_Grado_Click(); });
    connect(Cmb_Let_Cur, qOverload<int>(&QComboBox::activated), this, [this] { BtnGenRep->setEnabled(true); });
    // One button of the pair is enough: toggled fires both when OptOptCur is checked and when
    // OptInd takes the check away from it.
    connect(OptOptCur, &QRadioButton::toggled, this, [this] { OptModo_Click(); });
    connect(txt_nom_alu, &QLineEdit::textChanged, this, [this] { txt_nom_alu_Change(); });
    connect(lst_nom_alu, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lst_nom_alu_Click(lst_nom_alu->row(item)); });
    connect(BtnGenRep, &QPushButton::clicked, this, [this] { BtnGenRep_Click(); });
    connect(btn_otro_alu, &QPushButton::clicked, this, [this] { btn_otro_alu_Click(); });
    connect(BtnConfImp, &QPushButton::clicked, this, [] {
        common::openWindow(QStringLiteral("Form_cambiar_impresora_predeterminada"));
    });
    // Without this the key presses go straight to the line edit and eventFilter does not see them.
    txt_nom_alu->installEventFilter(this);

    Atrapa(this, [this] { CmbModalidad->addItems(ModalidadesCertificado(common::mainConnection())); });
    // A combo selects its first item when filled from empty; -1 undoes that, so the user has to
    // choose a modality and thereby run CmbModalidad_Click.
    CmbModalidad->setCurrentIndex(-1);
    limpiaValores();
    // OptOptCur has not toggled since it was connected, so the first choice of visible frame needs
    // a direct call.
    OptModo_Click();
    resize(980, 640);
}

// Screens keys before the name box gets them. Returning true consumes the event, returning false
// lets the line edit handle it; events of other kinds or other objects go to the base class.
bool FormCertAnual::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txt_nom_alu && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // Escape drops the typed name together with the RUN and course shown beside it. It is
        // consumed here and does not travel further.
        if (tecla->key() == Qt::Key_Escape) {
            txt_nom_alu->clear();
            lst_nom_alu->hide();
            txt_rut_alu->clear();
            txt_cur_alu->clear();
            return true;
        }
        // The result is negated because teclaDeBusqueda says whether to accept a key, while the
        // filter must say whether to stop it.
        return !teclaDeBusqueda(*tecla, txt_nom_alu->text().isEmpty());
    }
    return QWidget::eventFilter(watched, event);
}

void FormCertAnual::OptModo_Click()
{
    const bool curso = OptOptCur->isChecked();
    FrmCurso->setVisible(curso);
    FrmAlumno->setVisible(!curso);
}

// Returns the result area to its blank state. It runs before each new calculation, so a
// calculation that fails cannot leave the previous student's figures on screen or in actual_.
void FormCertAnual::limpiaValores()
{
    Lblasistencia->setText(QStringLiteral("__"));
    for (QLabel* l : {LblCurso, LblModalidad, LblObsFin, LblPG, LblPGpalabras, LblPGrel, LblReligion, LblRelPalabras, LblSitFin})
        l->clear();
    MSFlexGrid1->clear();
    // Two rows are the heading and one blank line, the same minimum that muestra keeps.
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(4);
    MSFlexGrid1->setFormatString(kCabeceraCertificado);
    // With no value here GenRep returns at once, whatever the state of the button.
    actual_.reset();
}

void FormCertAnual::CmbModalidad_Click()
{
    if (CmbModalidad->currentText().isEmpty())
        return;
    Cmb_Grado->setEnabled(true);
    Cmb_Grado->clear();
    // The grade list is about to change, so a course picked earlier no longer allows printing;
    // choosing a letter enables the button again.
    BtnGenRep->setEnabled(false);
    Atrapa(this, [this] { Cmb_Grado->addItems(GradosModalidad(CmbModalidad->currentText(), common::mainConnection())); });
    Cmb_Grado->setCurrentIndex(-1);
}

// Third step of the course choice: modality, grade, letter. It needs the modality still selected
// in CmbModalidad, because the letters depend on both.
void FormCertAnual::Cmb_Grado_Click()
{
    Cmb_Let_Cur->clear();
    BtnGenRep->setEnabled(false);
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        // The code is kept in the form because BtnGenRep_Click needs it later to list the students
        // of the course.
        codEnsActual_ = CodigoModalidad(CmbModalidad->currentText(), cn);
        Cmb_Let_Cur->addItems(LetrasCurso(codEnsActual_, Cmb_Grado->currentText(), common::loginState().AnnoActual, cn));
    });
    Cmb_Let_Cur->setCurrentIndex(-1);
    Cmb_Let_Cur->setEnabled(true);
}

// Searches again on each change of the text, except while busquedaActiva_ is false because code is
// writing the name.
void FormCertAnual::txt_nom_alu_Change()
{
    if (!busquedaActiva_)
        return;
    // The old matches go first, so a blank text or a search without results ends with the list
    // hidden and empty.
    lst_nom_alu->clear();
    lst_nom_alu->hide();
    if (txt_nom_alu->text().trimmed().isEmpty())
        return;
    Atrapa(this, [this] { lst_nom_alu->addItems(BuscaAlumnosCertificado(txt_nom_alu->text(), common::mainConnection())); });
    lst_nom_alu->setVisible(lst_nom_alu->count() > 0);
}

// Puts a computed certificate on screen and makes it the one GenRep will print. Both the single
// and the course path pass through here.
void FormCertAnual::muestra(const CertificadoAnual& c)
{
    // This must come before setText, whose textChanged signal would otherwise look the full name
    // up and reopen the list. It stays false until btn_otro_alu_Click or the end of a course run
    // turns it on.
    busquedaActiva_ = false;
    txt_nom_alu->setText(c.nombre);
    txt_rut_alu->setText(c.alumno.run);
    txt_cur_alu->setText(c.curso);
    // Row 0 holds the headings: 12 lines give 13 rows, and an empty matrix gives 2, leaving one
    // blank line under the headings.
    MSFlexGrid1->setRows(1 + std::max<int>(1, static_cast<int>(c.matriz.size())));
    int fila = 1;
    for (const LineaMatriz& l : c.matriz) {
        MSFlexGrid1->setTextMatrix(fila, 0, l.sector);
        MSFlexGrid1->setTextMatrix(fila, 1, l.subsector);
        MSFlexGrid1->setTextMatrix(fila, 2, l.nota);
        MSFlexGrid1->setTextMatrix(fila, 3, l.palabras);
        ++fila;
    }
    LblPG->setText(c.pg);
    LblPGpalabras->setText(c.pgPalabras);
    LblPGrel->setText(c.religion.nota);
    LblReligion->setText(c.religion.concepto);
    LblRelPalabras->setText(c.religion.palabras);
    Lblasistencia->setText(c.asistencia);
    LblSitFin->setText(c.promocion.sitFin);
    LblCurso->setText(c.promocion.curso);
    LblModalidad->setText(c.promocion.modalidad);
    LblObsFin->setText(c.obsFin);
    // The copy is taken last and whole, including porRevisar, which decides whether printing is
    // allowed.
    actual_ = c;
}

// Turns the picked match into a certificate. A student without an active course ends in a message
// with the search still open; otherwise the name box is locked until btn_otro_alu_Click.
void FormCertAnual::lst_nom_alu_Click(int fila)
{
    QListWidgetItem* item = lst_nom_alu->item(fila);
    if (!item)
        return;
    // Relies on each list line starting with the RUN within its first ten characters. A line such
    // as "1234567-8  SOTO" yields "1234567-8 ", and trimming drops the space.
    const QString run = item->text().left(10).trimmed();
    limpiaValores();
    std::optional<AlumnoCertificado> alumno;
    Atrapa(this, [&] { alumno = AlumnoCertificadoDeRun(run, common::loginState().AnnoActual, common::mainConnection()); });
    if (!alumno) {
        txt_rut_alu->clear();
        txt_cur_alu->clear();
        BtnGenRep->setEnabled(false);
        platform::msgBox(QStringLiteral("El alumno %1 no está activo en ningún curso de %2: no tiene certificado anual de "
                                        "ese año.")
                             .arg(run, common::loginState().AnnoActual),
                         platform::Icon::Information);
        // Returning here leaves the list and the name box usable, so another match can be picked
        // right away.
        return;
    }
    Atrapa(this, [&] {
        const CertificadoAnual c =
            CalculaCertificado(*alumno, true, common::loginState().AnnoActual, common::mainConnection());
        // The maximum is at least 1 because a QProgressBar with both limits at 0 shows a busy
        // animation instead of a percentage.
        ProgBar1->setRange(0, std::max<int>(1, static_cast<int>(c.matriz.size())));
        ProgBar1->setValue(0);
        codEnsActual_ = alumno->codEns;
        muestra(c);
    });
    lst_nom_alu->hide();
    txt_nom_alu->setEnabled(false);
    btn_otro_alu->setEnabled(true);
    // actual_ is empty if the calculation did not reach muestra, so the button needs both a
    // certificate and no pending remark on it.
    BtnGenRep->setEnabled(actual_.has_value() && actual_->porRevisar.isEmpty());
    if (actual_ && !actual_->porRevisar.isEmpty())
        platform::msgBox(actual_->porRevisar, platform::Icon::Warning, QStringLiteral("Situación por revisar"));
}

// Prints actual_ through the shared report control. The destination is not set here:
// BtnGenRep_Click must have set it beforehand.
void FormCertAnual::GenRep()
{
    if (!actual_ || !actual_->porRevisar.isEmpty())
        return;
    QString base;
    Atrapa(this, [&] {
        // base is assigned before the other steps, so the file is still removed at the end if a
        // later one fails.
        base = EscribeMatriz(actual_->matriz);
        const QStringList f = FormulasCertificado(*actual_, decretos_, common::loginState().AnnoActual,
                                                  QDateTime::currentDateTime(), common::mainConnection());
        auto& cr = common::CrystalReport();
        // The control is shared, so formulas left by another report are cleared before these are
        // set, and cleared again afterwards.
        common::LimpiaFormulas(cr, 30);
        for (int i = 0; i < f.size(); ++i)
            cr.setFormula(i, f[i]);
        cr.setWindowTitle(QStringLiteral("Certificado Anual de Estudio"));
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\cert_alu.rpt"));
        cr.setDataFile(0, base);
        cr.setAction(1);
    });
    common::LimpiaFormulas(common::CrystalReport(), 30);
    if (!base.isEmpty())
        QFile::remove(base);
}

// Prints the student on screen, or each student of the chosen course in turn. The course run
// borrows the student frame and the result widgets to show its progress.
void FormCertAnual::BtnGenRep_Click()
{
    auto& cr = common::CrystalReport();
    if (OptDesImp->isChecked())
        cr.setDestination(platform::report::ReportControl::ToPrinter);
    else if (OptDesPan->isChecked())
        cr.setDestination(platform::report::ReportControl::ToWindow);
    if (OptInd->isChecked()) {
        GenRep();
        return;
    }
    // The student frame is shown during the run so that the name, RUN and course written by
    // muestra can be seen; the two frames are swapped back at the end.
    FrmCurso->hide();
    FrmAlumno->show();
    MSFlexGrid1->setEnabled(true);
    std::vector<AlumnoCertificado> alumnos;
    Atrapa(this, [&] {
        alumnos = AlumnosCertificado(codEnsActual_, Cmb_Grado->currentText(), Cmb_Let_Cur->currentText(),
                                     common::loginState().AnnoActual, common::mainConnection());
    });
    ProgBar1->setRange(0, std::max<int>(1, static_cast<int>(alumnos.size())));
    QStringList porRevisar;  // the certificates not printed, each with its reason
    for (size_t i = 0; i < alumnos.size(); ++i) {
        // Clearing inside the loop matters: if one calculation fails, actual_ stays empty and
        // GenRep skips that student instead of printing the previous one twice.
        limpiaValores();
        txt_nom_alu->clear();
        txt_rut_alu->clear();
        txt_cur_alu->clear();
        Atrapa(this, [&] {
            muestra(CalculaCertificado(alumnos[i], false, common::loginState().AnnoActual, common::mainConnection()));
        });
        // Remarks are gathered and shown once after the loop, so a course with three pending
        // students gives one message and does not stop at each. GenRep itself skips them.
        if (actual_ && !actual_->porRevisar.isEmpty())
            porRevisar << actual_->porRevisar;
        GenRep();
        ProgBar1->setValue(static_cast<int>(i));
    }
    if (!porRevisar.isEmpty())
        platform::msgBox(porRevisar.join(QStringLiteral("\n\n")), platform::Icon::Warning,
                         QStringLiteral("Situación por revisar"));
    limpiaValores();
    txt_nom_alu->clear();
    txt_rut_alu->clear();
    txt_cur_alu->clear();
    // Searching is turned back on only after the name box is cleared, undoing what muestra did for
    // each student.
    busquedaActiva_ = true;
    FrmCurso->show();
    FrmAlumno->hide();
    ProgBar1->setValue(0);
}

// Unlocks the form for a new search after a student has been shown.
void FormCertAnual::btn_otro_alu_Click()
{
    limpiaValores();
    // The flag is off only while the fields are emptied, then on again so that typing starts a
    // search.
    busquedaActiva_ = false;
    txt_nom_alu->clear();
    txt_rut_alu->clear();
    txt_cur_alu->clear();
    busquedaActiva_ = true;
    txt_nom_alu->setEnabled(true);
    // Focus is moved only if the student frame is showing, since in course mode the name box is
    // hidden.
    if (FrmAlumno->isVisible())
        txt_nom_alu->setFocus();
    btn_otro_alu->setEnabled(false);
}

}  // namespace kalmeo::students
