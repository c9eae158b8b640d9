/*
 * Records how each new student of a teaching type, grade and shift will pay, and prints the list.
 * Choosing in the three combos leads step by step to CargaAlumnos, which reads the students into
 * filas_ and draws them in the grid, row i + 1 showing filas_[i]. Ticks are then edited in the
 * grid alone, and filasDeGrilla merges them back into a copy of filas_ for saving or reporting.
 * The marcando_ flag separates ticks set by code from ticks set by the user, and the enabled state
 * of the buttons tells whether there is something to save or print.
 */
#include "students/enrolment/ui/form_matri_reserv2.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/informes.h"
#include "common/ui/window_opener.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/enrolment/panel_matricula.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The order is fixed by the rest of the code: 0 to 2 hold the student's data, and 3 to 6 are the
// payment types, matching marcas[0] to marcas[3]. Moving a heading means moving its width and its
// mark too.
const char* const kCabeceras[] = {"RUN", "Nombre Alumno", "Teléfono", "Cuponera", "Cheques", "P.A.C.", "Contado"};
const int kAnchos[] = {950, 3300, 800, 780, 780, 780, 780};

}  // namespace

Form_MatriReserv2::Form_MatriReserv2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_MatriReserv2"));
    setWindowTitle(QStringLiteral("Tipos de pago alumnos nuevos"));
    auto* curso = new QGroupBox(QStringLiteral("Seleccione un curso"), this);
    Cmb_Cod_ens = crea<QComboBox>(curso, "Cmb_Cod_ens");
    Cmb_Grado = crea<QComboBox>(curso, "Cmb_Grado");
    cmb_jor_tip_nuevo = crea<QComboBox>(curso, "cmb_jor_tip_nuevo");
    lbl_fecha = crea<QLabel>(curso, "lbl_fecha", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    BtnGenRep = crea<QPushButton>(curso, "BtnGenRep", QStringLiteral("Generar Reporte"));
    OptDesMAt_0 = crea<QRadioButton>(curso, "OptDesMAt_0", QStringLiteral("Pantalla"));
    OptDesMAt_1 = crea<QRadioButton>(curso, "OptDesMAt_1", QStringLiteral("Impresora"));
    OptDesMAt_0->setChecked(true);
    Command2 = crea<QPushButton>(curso, "Command2", QStringLiteral("Conf. Impresora"));
    auto* f = new QFormLayout(curso);
    f->addRow(QStringLiteral("Tipo de enseñanza"), Cmb_Cod_ens);
    f->addRow(QStringLiteral("Nivel"), Cmb_Grado);
    f->addRow(QStringLiteral("Jornada"), cmb_jor_tip_nuevo);
    f->addRow(QStringLiteral("Fecha del sistema"), lbl_fecha);
    auto* rep = new QHBoxLayout;
    rep->addWidget(BtnGenRep);
    rep->addWidget(OptDesMAt_0);
    rep->addWidget(OptDesMAt_1);
    rep->addWidget(Command2);
    f->addRow(rep);

    CoolFlex1 = crea<platform::FlexGrid>(this, "CoolFlex1");
    ProgBar1 = crea<QProgressBar>(this, "ProgBar1");
    ProgBar1->setFormat(QStringLiteral("%p%"));
    lbl_Num_Alu = crea<QLabel>(this, "lbl_Num_Alu");
    Btn_Gra_cap = crea<QPushButton>(this, "Btn_Gra_cap", QStringLiteral("Guardar"));
    Btn_limpiar = crea<QPushButton>(this, "Btn_limpiar", QStringLiteral("Limpiar"));
    Btn_Sal_Cap = crea<QPushButton>(this, "Btn_Sal_Cap", QStringLiteral("Salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Btn_Gra_cap);
    botones->addWidget(Btn_limpiar);
    botones->addWidget(Btn_Sal_Cap);
    auto* v = new QVBoxLayout(this);
    v->addWidget(curso);
    v->addWidget(CoolFlex1);
    v->addWidget(ProgBar1);
    v->addWidget(lbl_Num_Alu);
    v->addLayout(botones);

    IniciaGrilla();
    Btn_Gra_cap->setEnabled(false);
    BtnGenRep->setEnabled(false);
    Btn_Sal_Cap->setEnabled(false);
    Cmb_Grado->setEnabled(false);
    cmb_jor_tip_nuevo->setEnabled(false);
    Atrapa(this, [this] {
        platform::Connection& cn = common::mainConnection();
        Cmb_Cod_ens->addItems(Ensenanzas(cn));
        cmb_jor_tip_nuevo->addItems(Jornadas(cn));
        // Index -1 leaves both lists with nothing chosen, so even the first entry has to be picked
        // by the user.
        Cmb_Cod_ens->setCurrentIndex(-1);
        cmb_jor_tip_nuevo->setCurrentIndex(-1);
    });

    // activated fires only on a user's choice, so the setCurrentIndex calls here and in
    // Btn_limpiar_Click load nothing. It also fires when the same entry is picked again, which
    // lets the user reload a list.
    connect(Cmb_Cod_ens, qOverload<int>(&QComboBox::activated), this, [this](int) {
        Atrapa(this, [this] {
            if (Cmb_Cod_ens->currentText().isEmpty())
                return;
            // Rows of the former teaching type go at once, together with filas_, since the grades
            // they belong to are about to be replaced.
            IniciaGrilla();
            Cmb_Grado->setEnabled(true);
            Cmb_Grado->clear();
            Cmb_Grado->addItems(GradosDe(Cmb_Cod_ens->currentText(), common::mainConnection()));
            Cmb_Grado->setCurrentIndex(-1);
            ProgBar1->setValue(0);
            Btn_Gra_cap->setEnabled(false);
            BtnGenRep->setEnabled(false);
        });
    });
    // A new grade loads nothing by itself. The students are read when the shift is picked, even if
    // it is the same shift as before.
    connect(Cmb_Grado, qOverload<int>(&QComboBox::activated), this, [this](int) {
        ProgBar1->setValue(0);
        Btn_Gra_cap->setEnabled(false);
        BtnGenRep->setEnabled(false);
        cmb_jor_tip_nuevo->setEnabled(true);
    });
    connect(cmb_jor_tip_nuevo, qOverload<int>(&QComboBox::activated), this,
            [this](int) { Atrapa(this, [this] { CargaAlumnos(); }); });
    // Keeps at most one payment type per row. With "Cuponera" (column 3) ticked, ticking "Contado"
    // (column 6) clears columns 3, 4 and 5. Unticking clears nothing else, so a row may end with
    // no type at all.
    connect(CoolFlex1, &platform::FlexGrid::tickToggled, this, [this](int fila, int col, bool marcado) {
        if (marcando_)
            return;
        if (marcado) {
            // While the flag is up, a toggle reported for the boxes cleared below returns at the
            // top of this handler instead of being taken for a user's edit.
            marcando_ = true;
            for (int c = 3; c <= 6; ++c)
                if (c != col)
                    CoolFlex1->setChecked(fila, c, false);
            marcando_ = false;
        }
        // A user's edit makes the saved data stale, so the report is held back until the next
        // save.
        Btn_Gra_cap->setEnabled(true);
        BtnGenRep->setEnabled(false);
    });
    connect(Btn_Gra_cap, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Btn_Gra_cap_Click(); }); });
    connect(BtnGenRep, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { BtnGenRep_Click(); }); });
    connect(Btn_limpiar, &QPushButton::clicked, this, [this] { Btn_limpiar_Click(); });
    connect(Btn_Sal_Cap, &QPushButton::clicked, this, &QWidget::close);
    connect(OptDesMAt_0, &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(0); });
    connect(OptDesMAt_1, &QRadioButton::clicked, this, [] { common::CrystalReport().setDestination(1); });
    resize(980, 560);
}

Form_MatriReserv2::~Form_MatriReserv2()
{
    // However it closes, the selection window of the registers is usable again.
    if (QWidget* fechas = common::findWindow(QStringLiteral("FormFechas")))
        fechas->setEnabled(true);
}

void Form_MatriReserv2::IniciaGrilla()
{
    CoolFlex1->setCols(7);
    CoolFlex1->setRows(3);
    CoolFlex1->setFixedRows(1);
    CoolFlex1->setFixedCols(0);  // the first three columns are read-only all the same
    CoolFlex1->clear();
    for (int c = 0; c < 7; ++c) {
        // Headings are written after clear(), so that it cannot wipe them.
        CoolFlex1->setTextMatrix(0, c, QString::fromUtf8(kCabeceras[c]));
        CoolFlex1->setColWidth(c, kAnchos[c]);
        CoolFlex1->setTickColumn(c, c >= 3);
    }
    // Emptied along with the grid; otherwise filasDeGrilla would pair the former students with
    // blank rows.
    filas_.clear();
}

void Form_MatriReserv2::CargaAlumnos()
{
    IniciaGrilla();
    const ListaTiposPago l =
        AlumnosNuevos(Cmb_Cod_ens->currentText(), Cmb_Grado->currentText(), cmb_jor_tip_nuevo->currentText(),
                      common::mainConnection());
    // With nothing read, the blank grid stays, the buttons keep their state and the label below
    // shows 0. Skipping the block also avoids a maximum of 0, which would turn the bar into a busy
    // indicator.
    if (l.leidas > 0) {
        filas_ = l.filas;
        ProgBar1->setMaximum(l.leidas);
        // Stored marks are shown exactly as read: the one-type rule of the tick handler does not
        // run on them, and loading does not count as an edit.
        marcando_ = true;
        CoolFlex1->setRows(1 + static_cast<int>(filas_.size()));
        for (int i = 0; i < static_cast<int>(filas_.size()); ++i) {
            const FilaTipoPago& f = filas_[i];
            CoolFlex1->setTextMatrix(i + 1, 0, f.run);
            CoolFlex1->setTextMatrix(i + 1, 1, f.nombre);
            CoolFlex1->setTextMatrix(i + 1, 2, f.telefono);
            for (int k = 0; k < 4; ++k)
                CoolFlex1->setChecked(i + 1, 3 + k, f.marcas[k]);
        }
        marcando_ = false;
        ProgBar1->setValue(l.leidas);
        BtnGenRep->setEnabled(true);
        Btn_Gra_cap->setEnabled(true);
        Btn_Sal_Cap->setEnabled(true);
    }
    lbl_Num_Alu->setText(QStringLiteral("Alumnos en el nivel :") + QString::number(filas_.size()) +
                         QStringLiteral(" jornada : ") + cmb_jor_tip_nuevo->currentText());
}

// Starts from a copy of filas_, so fields the grid doesn't show stay with their student, and
// replaces only the four marks. Since the ticks are read afresh on each call, filas_ itself keeps
// the marks as loaded, even after a save.
std::vector<FilaTipoPago> Form_MatriReserv2::filasDeGrilla() const
{
    std::vector<FilaTipoPago> v = filas_;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        for (int k = 0; k < 4; ++k)
            v[i].marcas[k] = CoolFlex1->isChecked(i + 1, 3 + k);
    return v;
}

void Form_MatriReserv2::Btn_Gra_cap_Click(bool)
{
    // If this throws, neither the message nor the button changes below happen, so the rows still
    // count as unsaved.
    GuardaTiposPagoNuevos(filasDeGrilla(), common::mainConnection());
    platform::msgBox(QStringLiteral("Los datos han sido grabados satisfactoriamente"), platform::Icon::Information,
                     QStringLiteral("Mensaje de Kalmeo"));
    BtnGenRep->setEnabled(true);
    Btn_Sal_Cap->setEnabled(true);
    Btn_Gra_cap->setEnabled(false);
}

void Form_MatriReserv2::BtnGenRep_Click()
{
    // Saving comes first so that the printed list agrees with the stored ticks. The user therefore
    // sees the save message before the report, and a save that throws stops the report.
    Btn_Gra_cap_Click();
    platform::Connection& cn = common::mainConnection();
    PreparaDetalles(filasDeGrilla(), cn);
    const CabeceraColegio cab = LeeCabeceraColegio(cn);
    auto& cr = common::CrystalReport();
    const QString titulo = QStringLiteral("CONTROL DE MATRÍCULA Y TIPOS DE PAGO ALUMNOS NUEVOS");
    cr.setWindowTitle(titulo);
    cr.setFormula(0, QStringLiteral("nomcol = '") + cab.nombre + QLatin1Char('\''));
    cr.setFormula(1, QStringLiteral("dircol = '") + cab.direccion + QLatin1Char('\''));
    cr.setFormula(2, QStringLiteral("comunacol = '") + cab.comuna + QLatin1Char('\''));
    cr.setFormula(3, QStringLiteral("titulo= '") + titulo + QLatin1Char('\''));
    cr.setFormula(4, QStringLiteral("hora = '") + QLocale().toString(QTime::currentTime(), QLocale::ShortFormat) +
                         QLatin1Char('\''));
    cr.setFormula(5, QStringLiteral("Tipens = '") + Cmb_Cod_ens->currentText() + QLatin1Char('\''));
    cr.setFormula(6, QStringLiteral("Curso = '") + Cmb_Grado->currentText() + QLatin1Char('\''));
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\MatFinal2.rpt"));
    cr.setWindowState(2);
    cr.setSelectionFormula(QString());
    // Read again from the radio buttons, because the report object is shared and another user of
    // it may have changed the destination.
    cr.setDestination(OptDesMAt_1->isChecked() ? 1 : 0);
    // Runs the report, so every setting has to be in place before it.
    cr.setAction(1);
    // The selection and the formulas are cleared so that the next report run through the shared
    // object does not inherit them.
    cr.setSelectionFormula(QString());
    common::LimpiaFormulas(cr, 30);
}

void Form_MatriReserv2::Btn_limpiar_Click()
{
    Cmb_Cod_ens->setCurrentIndex(-1);
    Cmb_Grado->setCurrentIndex(-1);
    BtnGenRep->setEnabled(false);
    Btn_Gra_cap->setEnabled(false);
    // Leaves the heading and one blank row. clear() takes the headings too, hence the loop that
    // writes them again.
    CoolFlex1->setRows(2);
    CoolFlex1->clear();
    for (int c = 0; c < 7; ++c)
        CoolFlex1->setTextMatrix(0, c, QString::fromUtf8(kCabeceras[c]));
}

}  // namespace kalmeo::students
