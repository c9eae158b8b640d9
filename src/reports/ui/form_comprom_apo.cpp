/*
 * Shows a student's figures of the previous school year and sends them to the `comprom_apo`
 * report, for one student or for a whole course. In individual mode, typing fills a list, a double
 * click calculates and shows the figures, and BtnGenRep_Click() prints what is on screen. In
 * course mode the same button gets one sheet per student and passes each through the same labels,
 * grid and matriz_ before launching it. BusquedaActiva separates the user's typing from text set
 * by the code, and enCurso_ turns away a pick or a run while another is going on.
 */
#include "reports/ui/form_comprom_apo.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "reports/compromiso.h"
#include "reports/listas_rendimiento.h"
#include "reports/ui/grilla_rendimiento.h"
#include "students/records/certificado_anual.h"

#include <QComboBox>
#include <QDateTime>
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
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalmeo::reports {

namespace {

// Four headings separated by "|", matching the setCols(4) of encabezadoGrilla(); a column added
// here needs its count changed there and its cells written in muestraFiguras(). In MSFlexGrid
// notation "^" centres a column and the padding blanks set its width.
const char* const kEncabezadoCompromiso = "Sector de aprendizaje                     |Subsector de aprendizaje                  "
                                          "                       |^ Calificación final|^ Calificación final              ";

// Turns a missing previous-year connection into a DbError instead of dereferencing null. The
// callers in this window run it inside common::AtrapaEnVentana, so keep new calls there too.
platform::Connection& conexionAnteriorApo()
{
    if (!common::ConexionAnnoAnterior)
        throw platform::DbError(QStringLiteral("08003"), 0, QStringLiteral("No hay conexión con la base de datos del año anterior."));
    return *common::ConexionAnnoAnterior;
}

}  // namespace

Form_Comprom_Apo::Form_Comprom_Apo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Comprom_Apo"));
    setWindowTitle(QStringLiteral("Compromiso de Rendimiento para Apoderados y Alumnos"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Seleccione un curso"), this);
    raiz->addWidget(marco);
    auto* lm = new QGridLayout(marco);
    // The two pairs of radio buttons need separate parents: Qt makes sibling radio buttons
    // exclusive, so in one common box choosing "Impresora" would uncheck "Individual".
    auto* modo = new QGroupBox(marco);
    OptInd = CreaControlRend<QRadioButton>(modo, "OptInd", QStringLiteral("Individual"));
    OptOptCur = CreaControlRend<QRadioButton>(modo, "OptOptCur", QStringLiteral("Por Curso"));
    auto* lmo = new QVBoxLayout(modo);
    lmo->addWidget(OptInd);
    lmo->addWidget(OptOptCur);
    auto* destino = new QGroupBox(marco);
    OptDesPan = CreaControlRend<QRadioButton>(destino, "OptDesPan", QStringLiteral("Pantalla"));
    OptDesImp = CreaControlRend<QRadioButton>(destino, "OptDesImp", QStringLiteral("Impresora"));
    auto* lde = new QVBoxLayout(destino);
    lde->addWidget(OptDesPan);
    lde->addWidget(OptDesImp);
    lm->addWidget(modo, 0, 0);
    lm->addWidget(destino, 0, 1);

    FrmAlumno = CreaControlRend<QGroupBox>(marco, "FrmAlumno");
    FrmAlumno->setTitle(QStringLiteral("Alumno"));
    auto* la = new QGridLayout(FrmAlumno);
    txt_nom_alu = CreaControlRend<QLineEdit>(FrmAlumno, "txt_nom_alu");
    lst_nom_alu = CreaControlRend<QListWidget>(FrmAlumno, "lst_nom_alu");
    lst_nom_alu->hide();
    txt_rut_alu = CreaControlRend<QLineEdit>(FrmAlumno, "txt_rut_alu");
    txt_cur_alu = CreaControlRend<QLineEdit>(FrmAlumno, "txt_cur_alu");
    la->addWidget(new QLabel(QStringLiteral("Alumno")), 0, 0);
    la->addWidget(txt_nom_alu, 0, 1);
    la->addWidget(lst_nom_alu, 1, 1);
    la->addWidget(new QLabel(QStringLiteral("Rut")), 2, 0);
    la->addWidget(txt_rut_alu, 2, 1);
    la->addWidget(new QLabel(QStringLiteral("Curso")), 3, 0);
    la->addWidget(txt_cur_alu, 3, 1);
    FrmCurso = CreaControlRend<QGroupBox>(marco, "FrmCurso");
    FrmCurso->setTitle(QStringLiteral("Curso"));
    auto* lc = new QGridLayout(FrmCurso);
    CmbModalidad = CreaControlRend<QComboBox>(FrmCurso, "CmbModalidad");
    Cmb_Grado = CreaControlRend<QComboBox>(FrmCurso, "Cmb_Grado");
    Cmb_Let_Cur = CreaControlRend<QComboBox>(FrmCurso, "Cmb_Let_Cur");
    lc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 0, 0);
    lc->addWidget(CmbModalidad, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Grado")), 1, 0);
    lc->addWidget(Cmb_Grado, 1, 1);
    lc->addWidget(new QLabel(QStringLiteral("Letra Curso")), 2, 0);
    lc->addWidget(Cmb_Let_Cur, 2, 1);
    lm->addWidget(FrmAlumno, 1, 0, 1, 2);
    // Shares the grid cell of FrmAlumno, so one of the two frames has to be hidden at any time;
    // OptInd_Click() and OptOptCur_Click() swap them.
    lm->addWidget(FrmCurso, 1, 0, 1, 2);

    btn_otro_alu = CreaControlRend<QPushButton>(marco, "btn_otro_alu", QStringLiteral("Otro Alumno"));
    BtnGenRep = CreaControlRend<QPushButton>(marco, "BtnGenRep", QStringLiteral("Generar Reportes"));
    auto* lb = new QHBoxLayout;
    lb->addWidget(btn_otro_alu);
    lb->addWidget(BtnGenRep);
    lm->addLayout(lb, 2, 0, 1, 2);
    MSFlexGrid1 = CreaControlRend<platform::FlexGrid>(marco, "MSFlexGrid1");
    lm->addWidget(MSFlexGrid1, 3, 0, 1, 2);
    auto* lf = new QGridLayout;
    LblPG = CreaControlRend<QLabel>(marco, "LblPG");
    LblPGpalabras = CreaControlRend<QLabel>(marco, "LblPGpalabras");
    LblPGrel = CreaControlRend<QLabel>(marco, "LblPGrel");
    LblReligion = CreaControlRend<QLabel>(marco, "LblReligion");
    LblRelPalabras = CreaControlRend<QLabel>(marco, "LblRelPalabras");
    Lblasistencia = CreaControlRend<QLabel>(marco, "Lblasistencia", QStringLiteral("__"));
    lf->addWidget(new QLabel(QStringLiteral("Promedio General")), 0, 0);
    lf->addWidget(LblPG, 0, 1);
    lf->addWidget(LblPGpalabras, 0, 2);
    lf->addWidget(new QLabel(QStringLiteral("Religión (Optativo) ")), 1, 0);
    lf->addWidget(LblPGrel, 1, 1);
    lf->addWidget(LblReligion, 1, 2);
    lf->addWidget(LblRelPalabras, 1, 3);
    lf->addWidget(new QLabel(QStringLiteral("Porcentaje de asistencia")), 2, 0);
    lf->addWidget(Lblasistencia, 2, 1);
    lf->addWidget(new QLabel(QStringLiteral("%")), 2, 2);
    lm->addLayout(lf, 4, 0, 1, 2);
    ProgBar1 = CreaControlRend<QProgressBar>(marco, "ProgBar1");
    ProgBar1->setValue(0);
    lm->addWidget(ProgBar1, 5, 0, 1, 2);

    txt_nom_alu->installEventFilter(this);
    // textChanged is also emitted when the code sets the text. Code that writes a name here must
    // first set BusquedaActiva to 0 or block the signal, or it starts a search.
    connect(txt_nom_alu, &QLineEdit::textChanged, this, [this] { txt_nom_alu_Change(); });
    connect(lst_nom_alu, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_alu_DblClick(); });
    connect(btn_otro_alu, &QPushButton::clicked, this, [this] { btn_otro_alu_Click(); });
    connect(OptInd, &QRadioButton::clicked, this, [this] { OptInd_Click(); });
    connect(OptOptCur, &QRadioButton::clicked, this, [this] { OptOptCur_Click(); });
    connect(CmbModalidad, &QComboBox::activated, this, [this] { CmbModalidad_Click(); });
    connect(Cmb_Grado, &QComboBox::activated, this, [this] { Cmb_Grado_Click(); });
    connect(Cmb_Let_Cur, &QComboBox::activated, this, [this] { BtnGenRep->setEnabled(true); });
    connect(BtnGenRep, &QPushButton::clicked, this, [this] { BtnGenRep_Click(); });

    // setChecked() emits no clicked, so OptInd_Click() does not run here and the matching start
    // state, course frame hidden and report button off, is set by hand.
    OptInd->setChecked(true);
    OptDesPan->setChecked(true);
    FrmCurso->hide();
    BtnGenRep->setEnabled(false);
    encabezadoGrilla();
    common::AtrapaEnVentana(this, [&] {
        // The names listed come from the previous year's database, while CmbModalidad_Click() and
        // Cmb_Grado_Click() look the chosen name up through ConexionRend(). A name has to exist
        // there as well to get its grades.
        for (const TipoEnsenanzaLista& t : TiposEnsenanza(conexionAnteriorApo()))
            CmbModalidad->addItem(t.desEns);
    });
    CmbModalidad->setCurrentIndex(-1);
}

// School year in session minus one: "2025" gives 2024. Text that is no number counts as 0 and
// gives -1.
int Form_Comprom_Apo::agnoAnterior() const
{
    return common::loginState().AnnoActual.trimmed().toInt() - 1;
}

void Form_Comprom_Apo::encabezadoGrilla()
{
    MSFlexGrid1->clear();
    MSFlexGrid1->setCols(4);
    // The heading and one blank line, the shape the grid has whenever there are no grades to show.
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString(QString::fromUtf8(kEncabezadoCompromiso));
}

// Returning true swallows the key and false lets the line edit handle it. The filter sees key
// presses only, so text set by the code is not checked.
bool Form_Comprom_Apo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != txt_nom_alu || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Escape) {
        txt_nom_alu->clear();
        lst_nom_alu->hide();
        txt_rut_alu->clear();
        txt_cur_alu->clear();
        return true;
    }
    // Editing and movement keys go through before the character test, because some of them, such
    // as Backspace and Return, carry a control character as text and would be refused there.
    if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Left ||
        tecla->key() == Qt::Key_Right || tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End ||
        tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
        return false;
    const QString texto = tecla->text();
    // Keys without text, such as Shift or the function keys, pass; a key that yields several
    // characters at once is swallowed.
    if (texto.size() != 1)
        return !texto.isEmpty();
    const QChar c = texto.at(0);
    // Plain letters, digits and the blank; "%" only first, to search anywhere in the surname.
    const bool pasa = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                      (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') ||
                      (c == QLatin1Char('%') && txt_nom_alu->text().isEmpty());
    // The box still holds the text from before this key, so "%" passes in an empty box and is
    // refused after "PER". Accented letters and "ñ" lie outside the ranges and are refused too.
    return !pasa;
}

// Searches again at each change of the text while BusquedaActiva is 1. The old matches are dropped
// first, so a blank text, or a search that finds nothing, leaves the list empty and hidden.
void Form_Comprom_Apo::txt_nom_alu_Change()
{
    if (BusquedaActiva != 1)
        return;
    lst_nom_alu->clear();
    if (txt_nom_alu->text().trimmed().isEmpty()) {
        lst_nom_alu->hide();
        return;
    }
    common::AtrapaEnVentana(this, [&] { lst_nom_alu->addItems(students::BuscaAlumnosCertificado(txt_nom_alu->text(), ConexionRend())); });
    lst_nom_alu->setVisible(lst_nom_alu->count() > 0);
}

void Form_Comprom_Apo::limpiaFiguras()
{
    Lblasistencia->setText(QStringLiteral("__"));
    for (QLabel* l : {LblPG, LblPGpalabras, LblPGrel, LblReligion, LblRelPalabras})
        l->clear();
    encabezadoGrilla();
    matriz_ = students::EscribeMatriz({});
}

// Expects limpiaFiguras() to have run just before, as both callers do: with an empty matrix
// matriz_ is not written here, and the empty one staged there is what must remain.
void Form_Comprom_Apo::muestraFiguras(const FigurasCompromiso& f)
{
    // One row more than the lines, for the heading: 12 lines give 13 rows, filled from 1 to 12.
    MSFlexGrid1->setRows(static_cast<int>(f.matriz.size()) + 1);
    int fila = 1;
    for (const students::LineaMatriz& l : f.matriz) {
        MSFlexGrid1->setTextMatrix(fila, 0, l.sector);
        MSFlexGrid1->setTextMatrix(fila, 1, l.subsector);
        MSFlexGrid1->setTextMatrix(fila, 2, l.nota);
        MSFlexGrid1->setTextMatrix(fila, 3, l.palabras);
        ++fila;
    }
    if (f.matriz.empty())
        MSFlexGrid1->setRows(2);
    LblPGrel->setText(f.religion.nota);
    LblReligion->setText(f.religion.concepto);
    LblRelPalabras->setText(f.religion.palabras);
    LblPG->setText(f.promedio);
    Lblasistencia->setText(f.asistencia);
    if (!f.matriz.empty())
        matriz_ = students::EscribeMatriz(f.matriz);
}

void Form_Comprom_Apo::btn_otro_alu_Click()
{
    limpiaFiguras();
    {
        // BusquedaActiva may still be 1 here, when the button is pressed without a pick, so the
        // signal is blocked to keep the clearing from running the search handler.
        const QSignalBlocker bloqueo(txt_nom_alu);
        txt_nom_alu->clear();
    }
    txt_rut_alu->clear();
    txt_cur_alu->clear();
    txt_nom_alu->setEnabled(true);
    txt_nom_alu->setFocus();
    btn_otro_alu->setEnabled(false);
    BusquedaActiva = 1;
}

void Form_Comprom_Apo::lst_nom_alu_DblClick()
{
    QListWidgetItem* item = lst_nom_alu->currentItem();
    if (!item || enCurso_)
        return;
    // Must come before the name is written below: otherwise setText() would search for that name
    // and fill the list again. It stays 0 after the pick, so typing starts no search until
    // btn_otro_alu_Click() or OptInd_Click() sets it back to 1.
    BusquedaActiva = 0;
    // The entry begins with the run: from "1234567 ABC" the first ten characters are "1234567 AB",
    // and the part before the blank is "1234567". It is copied out here because the list may be
    // refilled later, which deletes the item.
    const QString run = item->text().left(10).trimmed().section(QLatin1Char(' '), 0, 0);
    common::AtrapaEnVentana(this, [&] {
        limpiaFiguras();
        txt_rut_alu->setText(run);
        txt_cur_alu->clear();
        txt_nom_alu->clear();
        if (const auto a = students::AlumnoCertificadoDeRun(run, QString(), ConexionRend())) {
            txt_nom_alu->setText(NombreCompromiso(*a, false));
            txt_cur_alu->setText(TextoCursoCompromiso(*a, ConexionRend()));
        }
        lst_nom_alu->hide();
        const FigurasCompromiso f = CalculaCompromiso(run, agnoAnterior(), LugarAnterior::SinCambio, conexionAnteriorApo());
        // Without a place in the previous year there is nothing to show; the screen keeps the
        // empty figures set by limpiaFiguras() above.
        if (!f.conLugar)
            platform::msgBox(QStringLiteral("Alumno no existe en año anterior : %1").arg(agnoAnterior()));
        else
            muestraFiguras(f);
    });
    txt_nom_alu->setEnabled(true);
    btn_otro_alu->setEnabled(true);
    BtnGenRep->setEnabled(true);
}

void Form_Comprom_Apo::OptInd_Click()
{
    FrmAlumno->show();
    FrmCurso->hide();
    btn_otro_alu->setEnabled(true);
    BusquedaActiva = 1;
}

void Form_Comprom_Apo::OptOptCur_Click()
{
    FrmCurso->show();
    FrmAlumno->hide();
    btn_otro_alu->setEnabled(false);
    encabezadoGrilla();
}

void Form_Comprom_Apo::CmbModalidad_Click()
{
    if (CmbModalidad->currentText().isEmpty())
        return;
    common::AtrapaEnVentana(this, [&] {
        Cmb_Grado->setEnabled(true);
        Cmb_Grado->clear();
        // A course is complete once its letter is chosen, so a new type or grade switches the
        // button off and the activated signal of Cmb_Let_Cur switches it on again.
        BtnGenRep->setEnabled(false);
        if (const auto tipo = TipoEnsenanzaDe(ConexionRend(), CmbModalidad->currentText()))
            for (int g = 1; g <= tipo->numGraMax; ++g)
                Cmb_Grado->addItem(QString::number(g));
        Cmb_Grado->setCurrentIndex(-1);
    });
}

void Form_Comprom_Apo::Cmb_Grado_Click()
{
    common::AtrapaEnVentana(this, [&] {
        Cmb_Let_Cur->clear();
        BtnGenRep->setEnabled(false);
        const auto tipo = TipoEnsenanzaDe(ConexionRend(), CmbModalidad->currentText());
        Cmb_Let_Cur->addItems(students::LetrasCurso(tipo ? tipo->codEns : QString(), Cmb_Grado->currentText(), QString(), ConexionRend()));
        Cmb_Let_Cur->setCurrentIndex(-1);
        Cmb_Let_Cur->setEnabled(true);
    });
}

void Form_Comprom_Apo::BtnGenRep_Click()
{
    if (enCurso_)
        return;
    common::CrystalReport().setDestination(OptDesImp->isChecked() ? 1 : 0);
    // The course loop writes each student's name into txt_nom_alu, which would otherwise start a
    // search per sheet.
    BusquedaActiva = 0;
    // Holds enCurso_ for the rest of the method, so a second click or a double click on the list
    // returns at once while reports are being launched.
    const GuardaCorridaRend guarda(enCurso_, this);
    const QString anno = common::loginState().AnnoActual;
    const QString titulo = QStringLiteral("Compromiso de Rendimiento Académico");
    QString mensaje;
    common::AtrapaEnVentana(this, [&] {
        auto& cn = ConexionRend();
        // Nothing is calculated again for a single student: average, religion and attendance are
        // read back from the labels and the grades go out through matriz_, as muestraFiguras()
        // left them. A label changed elsewhere changes the printed sheet.
        if (OptInd->isChecked()) {
            CabeceraCompromiso c;
            const QString run = txt_rut_alu->text().trimmed();
            c.nombreAlumno = txt_nom_alu->text();
            c.apoderado = NombreApoderadoCompromiso(run, cn);
            if (const auto a = students::AlumnoCertificadoDeRun(run, QString(), cn)) {
                c.codEns = a->codEns;
                c.numGra = a->numGra;
                c.letCur = a->letCur;
            }
            c.figuras.promedio = LblPG->text();
            c.figuras.religion.concepto = LblReligion->text();
            c.figuras.asistencia = Lblasistencia->text();
            LanzaInformeRend(titulo, FormulasCompromiso(c, anno, QDateTime::currentDateTime(), cn), QStringLiteral("comprom_apo.rpt"),
                             matriz_, false);
            // Leaves the lambda, not the method: the lines after AtrapaEnVentana still run, with
            // mensaje empty.
            return;
        }
        const auto tipo = TipoEnsenanzaDe(cn, CmbModalidad->currentText());
        const std::vector<CabeceraCompromiso> hojas =
            HojasCursoCompromiso(tipo ? tipo->codEns : QString(), Cmb_Grado->currentText(), Cmb_Let_Cur->currentText(),
                                 agnoAnterior(), cn, conexionAnteriorApo(), &mensaje);
        for (const CabeceraCompromiso& h : hojas) {
            // Has to come first for each sheet, so that a student without grades is not printed
            // with the matrix of the student before.
            limpiaFiguras();
            txt_nom_alu->setText(h.nombreAlumno);
            muestraFiguras(h.figuras);
            LanzaInformeRend(titulo, FormulasCompromiso(h, anno, QDateTime::currentDateTime(), cn), QStringLiteral("comprom_apo.rpt"),
                             matriz_, false);
        }
        // Takes the last student of the course off the screen and out of matriz_.
        limpiaFiguras();
        txt_nom_alu->clear();
    });
    ProgBar1->setValue(0);
    // Shown after the run, outside the lambda, so that the text left by HojasCursoCompromiso()
    // does not interrupt the launching of the sheets.
    if (!mensaje.isEmpty())
        platform::msgBox(mensaje);
}

}  // namespace kalmeo::reports
