/*
 * Manages enrolment reservations for one school year, in a mode that edits them and a mode that
 * reports on them. Choosing teaching type, grade and letter, in that order, loads a course into
 * filas_ and the grid; a double click then opens the panel Frame5, whose save updates both.
 * Reports copy filas_ or estadistica_ into a scratch database, which the shared report control
 * then reads. The grid changes its columns between students, yearly history and statistics, so
 * each loader sets its layout first, and row n of the student list is filas_[n - 1].
 */
#include "students/admissions/ui/form_reserva.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/informes.h"
#include "platform/scratch_db.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// Columns of the student list, in the order of the headings in formatoGrillaAlumnos. The history
// and statistics layouts don't use these positions.
enum ColumnaReserva { kRun, kNombre, kFono, kLetra, kObs, kCodigo, kFecMat, kNumMat };

// The template, title and bound selection of a report of the window, rendered to `destino`.
void lanzaInformeReserva(platform::report::ReportControl& cr, const InformeReserva& informe, int destino)
{
    cr.setWindowTitle(informe.titulo);
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + informe.archivo);
    // The control is shared between reports, so a selection left by an earlier one is removed
    // before this report's filters are added.
    cr.setSelectionFormula(QString());
    for (const platform::report::SelectionFilter& f : informe.filtros)
        cr.addSelectionFilter(f);
    // 0 shows the report in a window and 1 prints it, as GenRep chooses from the destination
    // buttons.
    cr.setDestination(destino);
    // Starts the report, so template, filters and destination have to be set by now.
    cr.setAction(1);
}

}  // namespace

Form_Reserva::Form_Reserva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Reserva"));
    setWindowTitle(QStringLiteral("Reserva de Matrículas"));
    // Read once: the window keeps this year for as long as it is open. A text that is no number
    // gives 0.
    agno_ = common::loginState().AnnoActual.toInt();

    Frame6 = crea<QGroupBox>(this, "Frame6", QStringLiteral("Acción"));
    Option1_0 = crea<QRadioButton>(Frame6, "Option1_0", QStringLiteral("Reservas"));
    Option1_1 = crea<QRadioButton>(Frame6, "Option1_1", QStringLiteral("Reportes"));
    auto* ga = new QHBoxLayout(Frame6);
    ga->addWidget(Option1_0);
    ga->addWidget(Option1_1);

    Frame1 = crea<QWidget>(this, "Frame1");
    frame_curso = crea<QWidget>(Frame1, "frame_curso");
    Cmb_Cod_ens = crea<QComboBox>(frame_curso, "Cmb_Cod_ens");
    Cmb_Grado = crea<QComboBox>(frame_curso, "Cmb_Grado");
    Cmb_Let_Cur = crea<QComboBox>(frame_curso, "Cmb_Let_Cur");
    auto* gc = new QGridLayout(frame_curso);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), frame_curso), 0, 0);
    gc->addWidget(new QLabel(QStringLiteral("Grado"), frame_curso), 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Letra Curso"), frame_curso), 0, 2);
    gc->addWidget(Cmb_Cod_ens, 1, 0);
    gc->addWidget(Cmb_Grado, 1, 1);
    gc->addWidget(Cmb_Let_Cur, 1, 2);

    frame_reportes = crea<QWidget>(Frame1, "frame_reportes");
    auto* alcance = new QGroupBox(QStringLiteral("Reporte"), frame_reportes);
    OptTod = crea<QRadioButton>(alcance, "OptTod", QStringLiteral("Todos"));
    OptOptUno = crea<QRadioButton>(alcance, "OptOptUno", QStringLiteral("Un Curso"));
    OptOptEst = crea<QRadioButton>(alcance, "OptOptEst", QStringLiteral("Estadistica"));
    auto* gal = new QVBoxLayout(alcance);
    for (QRadioButton* o : {OptTod, OptOptUno, OptOptEst})
        gal->addWidget(o);
    Frame8 = crea<QGroupBox>(frame_reportes, "Frame8", QStringLiteral("Estado"));
    opt_Scon = crea<QRadioButton>(Frame8, "opt_Scon", QStringLiteral("Sin confirmar"));
    opt_Todos = crea<QRadioButton>(Frame8, "opt_Todos", QStringLiteral("Todos"));
    opt_Cres = crea<QRadioButton>(Frame8, "opt_Cres", QStringLiteral("Reserva"));
    opt_Sres = crea<QRadioButton>(Frame8, "opt_Sres", QStringLiteral("Renuncia"));
    auto* ge = new QVBoxLayout(Frame8);
    for (QRadioButton* o : {opt_Scon, opt_Todos, opt_Cres, opt_Sres})
        ge->addWidget(o);
    frame_pantalla = crea<QGroupBox>(frame_reportes, "frame_pantalla", QStringLiteral("Destino"));
    OptDesPan = crea<QRadioButton>(frame_pantalla, "OptDesPan", QStringLiteral("Pantalla"));
    OptDesImp = crea<QRadioButton>(frame_pantalla, "OptDesImp", QStringLiteral("Impresora"));
    // With the screen marked from the start, GenRep needs to test just the printer button.
    OptDesPan->setChecked(true);
    auto* gd = new QVBoxLayout(frame_pantalla);
    gd->addWidget(OptDesPan);
    gd->addWidget(OptDesImp);
    BtnGenRep = crea<QPushButton>(frame_reportes, "BtnGenRep", QStringLiteral("Generar Reportes"));
    auto* gr = new QHBoxLayout(frame_reportes);
    gr->addWidget(alcance);
    gr->addWidget(Frame8);
    gr->addWidget(frame_pantalla);
    gr->addWidget(BtnGenRep);
    auto* g1 = new QVBoxLayout(Frame1);
    g1->addWidget(frame_curso);
    g1->addWidget(frame_reportes);

    MSHFlexGrid1 = crea<platform::FlexGrid>(this, "MSHFlexGrid1");
    lbl_Num_Alu = crea<QLabel>(this, "lbl_Num_Alu");

    Frame5 = crea<QGroupBox>(this, "Frame5", QStringLiteral("Reserva para:"));
    Text3 = crea<QLineEdit>(Frame5, "Text3");
    Text2 = crea<QLineEdit>(Frame5, "Text2");
    Text3->setReadOnly(true);
    Text2->setReadOnly(true);
    ImageCombo1 = crea<QComboBox>(Frame5, "ImageCombo1");
    // The letter travels as item data and is what gets saved. The order matters too: AbrePanel
    // uses the number from CodigoReserva as the index in this list.
    const std::pair<const char*, const char*> estados[] = {{"N", "No Confirmado"}, {"S", "Si Reserva"}, {"R", "Renuncia"}};
    for (const auto& [clave, texto] : estados)
        ImageCombo1->addItem(QString::fromUtf8(texto), QString::fromLatin1(clave));
    Text1 = crea<QLineEdit>(Frame5, "Text1");
    common::LimitaCaja(Text1, 255);
    Command3 = crea<QPushButton>(Frame5, "Command3", QStringLiteral("Modificar"));
    Command4 = crea<QPushButton>(Frame5, "Command4", QStringLiteral("Cancelar"));
    auto* gp = new QGridLayout(Frame5);
    gp->addWidget(Text3, 0, 0);
    gp->addWidget(Text2, 0, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Estado de la reserva"), Frame5), 1, 0);
    gp->addWidget(ImageCombo1, 1, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Observación"), Frame5), 2, 0);
    gp->addWidget(Text1, 2, 1, 1, 2);
    gp->addWidget(Command3, 3, 1);
    gp->addWidget(Command4, 3, 2);
    Frame5->hide();

    cmd_Ver = crea<QPushButton>(this, "cmd_Ver", QStringLiteral("Ver Todos"));
    Command2 = crea<QPushButton>(this, "Command2", QStringLiteral("Cartas Alumnos No Reservados"));
    Btn_Sal_Cap = crea<QPushButton>(this, "Btn_Sal_Cap", QStringLiteral("Salir"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmd_Ver);
    botones->addWidget(Command2);
    botones->addStretch(1);
    botones->addWidget(Btn_Sal_Cap);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame6);
    v->addWidget(Frame1);
    v->addWidget(MSHFlexGrid1, 1);
    v->addWidget(lbl_Num_Alu);
    v->addWidget(Frame5);
    v->addLayout(botones);

    // activated and clicked come from the user, not from setCurrentIndex or setChecked. The
    // handlers can therefore reset lists and buttons without setting each other off.
    connect(Cmb_Cod_ens, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmb_Cod_ens_Click(); }); });
    connect(Cmb_Grado, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmb_Grado_Click(); }); });
    connect(Cmb_Let_Cur, qOverload<int>(&QComboBox::activated), this, [this](int) { Atrapa(this, [this] { Cmb_Let_Cur_Click(); }); });
    connect(MSHFlexGrid1, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { Atrapa(this, [this, fila] { AbrePanel(fila); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command3_Click(); }); });
    // Closing the panel touches widgets and one number but no database, so it is connected without
    // Atrapa.
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Btn_Sal_Cap, &QPushButton::clicked, this, &QWidget::close);
    connect(Option1_0, &QRadioButton::clicked, this, [this] { Atrapa(this, [this] { Option1_Click(0); }); });
    connect(Option1_1, &QRadioButton::clicked, this, [this] { Atrapa(this, [this] { Option1_Click(1); }); });
    connect(OptTod, &QRadioButton::clicked, this, [this] { OptTod_Click(); });
    connect(OptOptUno, &QRadioButton::clicked, this, [this] { Atrapa(this, [this] { OptOptUno_Click(); }); });
    connect(OptOptEst, &QRadioButton::clicked, this, [this] { Atrapa(this, [this] { OptOptEst_Click(); }); });
    connect(cmd_Ver, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { cmd_Ver_Click(); }); });
    connect(BtnGenRep, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { BtnGenRep_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { Atrapa(this, [this] { Command2_Click(); }); });

    // Neither mode is marked at start: both option frames stay hidden until the user picks one in
    // Frame6.
    formatoGrillaAlumnos();
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);
    frame_curso->hide();
    frame_reportes->hide();
    cmd_Ver->hide();
    BtnGenRep->hide();
    Command2->setEnabled(false);
    Atrapa(this, [this] { llenaTipos(); });
    resize(900, 640);
}

// Restarts the chain of course lists. tipos_ and the list are filled in the same order, because
// tipoElegido uses the list index as a position in tipos_. Grades and letters are emptied since
// they depend on the type.
void Form_Reserva::llenaTipos()
{
    Cmb_Cod_ens->clear();
    Cmb_Grado->clear();
    Cmb_Let_Cur->clear();
    tipos_ = TiposEnsenanzaReserva(common::mainConnection());
    for (const TipoEnsenanzaReserva& t : tipos_)
        Cmb_Cod_ens->addItem(t.descripcion);
    Cmb_Cod_ens->setCurrentIndex(-1);
}

bool Form_Reserva::reportes() const
{
    return Option1_1->isChecked();
}

// Sets the seven-column history layout and drops the rows in memory as well, so nothing that has
// left the screen can still be opened or exported.
void Form_Reserva::limpia_grilla()
{
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(0);
    MSHFlexGrid1->setFormatString(QStringLiteral(">Nº |^RUT|<Nombre|^Reserva|^ Curso |^Fecha Res.|<Observaciones"));
    filas_.clear();
    estadistica_.clear();
}

// Switches mode: 0 edits reservations, 1 makes reports. What was listed is dropped in both cases,
// since the modes show different columns.
void Form_Reserva::Option1_Click(int indice)
{
    limpia_grilla();
    cmd_Ver->hide();
    if (indice == 0) {
        frame_curso->show();
        frame_reportes->hide();
        BtnGenRep->hide();
        llenaTipos();
        // A grade means nothing before a type is chosen; Cmb_Cod_ens_Click enables this list
        // again.
        Cmb_Grado->setEnabled(false);
        Cmb_Let_Cur->setEnabled(false);
        return;
    }
    Command2->setEnabled(false);
    frame_curso->hide();
    frame_reportes->show();
    OptTod->setChecked(true);
    // setChecked emits no clicked, so the handler is called directly to bring the frames into line
    // with the marked button.
    OptTod_Click();
}

// Common starting point of the three report scopes: everything is hidden, and the option frames
// and report button are enabled. Each scope must call it before showing or disabling its own
// controls, or those changes would be undone.
void Form_Reserva::OcultaOpcionesReporte()
{
    opt_Scon->hide();
    Frame8->setEnabled(true);
    frame_pantalla->setEnabled(true);
    BtnGenRep->setEnabled(true);
    frame_curso->hide();
    BtnGenRep->hide();
    cmd_Ver->hide();
    Frame8->hide();
    frame_pantalla->hide();
}

// The whole-year scope lists on screen with cmd_Ver and prints nothing, so the report button stays
// hidden and disabled.
void Form_Reserva::OptTod_Click()
{
    limpia_grilla();
    OcultaOpcionesReporte();
    frame_pantalla->setEnabled(false);
    Frame8->show();
    BtnGenRep->setEnabled(false);
    cmd_Ver->show();
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);
}

void Form_Reserva::OptOptUno_Click()
{
    limpia_grilla();
    OcultaOpcionesReporte();
    BtnGenRep->show();
    frame_curso->show();
    // "Sin confirmar" is offered for a single course and in no other scope.
    opt_Scon->show();
    Frame8->show();
    frame_pantalla->show();
    llenaTipos();
    // Replaces the history columns just set by limpia_grilla with the student ones that a course
    // needs.
    formatoGrillaAlumnos();
    // Nothing is listed yet: the report waits for a course.
    BtnGenRep->setEnabled(false);
}

// Statistics need no further choice and are listed at once.
void Form_Reserva::OptOptEst_Click()
{
    limpia_grilla();
    OcultaOpcionesReporte();
    Frame8->setEnabled(false);
    BtnGenRep->show();
    frame_pantalla->show();
    // Must come before LlenaEstadistica, which enables the button again when there are rows to
    // print.
    BtnGenRep->setEnabled(false);
    Cmb_Grado->setEnabled(false);
    Cmb_Let_Cur->setEnabled(false);
    LlenaEstadistica();
}

// Translates the marked button, or gives nothing when none applies.
std::optional<FiltroEstadoReserva> Form_Reserva::filtroEstado() const
{
    if (opt_Scon->isChecked() && !opt_Scon->isHidden())
        return FiltroEstadoReserva::SinConfirmar;
    if (opt_Todos->isChecked())
        return FiltroEstadoReserva::Todos;
    if (opt_Cres->isChecked())
        return FiltroEstadoReserva::Reserva;
    if (opt_Sres->isChecked())
        return FiltroEstadoReserva::Renuncia;
    return std::nullopt;
}

void Form_Reserva::cmd_Ver_Click()
{
    if (!OptTod->isChecked())
        return;
    // Clears before checking, so a refused search leaves an empty list and not the previous one.
    limpia_grilla();
    const std::optional<FiltroEstadoReserva> estado = filtroEstado();
    if (!estado || *estado == FiltroEstadoReserva::SinConfirmar) {
        platform::msgBox(QStringLiteral("Debe seleccionar una opción"), platform::Icon::Information);
        return;
    }
    const FiltroHistorial filtro = *estado == FiltroEstadoReserva::Renuncia  ? FiltroHistorial::Renuncia
                                   : *estado == FiltroEstadoReserva::Reserva ? FiltroHistorial::Reserva
                                                                             : FiltroHistorial::Todos;
    const std::vector<FilaHistorial> h = ListaReservasAnno(filtro, agno_, common::mainConnection());
    const int anchos[][2] = {{1, 1300}, {2, 3800}, {5, 1200}, {6, 3000}};
    for (const auto& [col, ancho] : anchos)
        MSHFlexGrid1->setColWidth(col, ancho);
    if (h.empty()) {
        platform::msgBox(QStringLiteral("La busqueda no arrojo resultados"), platform::Icon::Information);
        return;
    }
    // One extra row for the heading: 20 results need 21 rows, numbered 1 to 20 in the first
    // column.
    MSHFlexGrid1->setRows(static_cast<int>(h.size()) + 1);
    for (size_t i = 0; i < h.size(); ++i) {
        const FilaHistorial& r = h[i];
        const int fila = static_cast<int>(i) + 1;
        const QString valores[] = {QString::number(fila), r.run,   r.nombre, r.estado, r.curso,
                                   r.fecha.toString(QStringLiteral("dd/MM/yyyy")), r.observacion};
        for (int c = 0; c < 7; ++c)
            MSHFlexGrid1->setTextMatrix(fila, c, valores[c]);
    }
    lbl_Num_Alu->setText(QStringLiteral("Total de resultados :") + QString::number(h.size()));
}

// Lists one row per course with its counts and keeps them in estadistica_, from which the report
// is later made.
void Form_Reserva::LlenaEstadistica()
{
    if (!OptOptEst->isChecked())
        return;
    MSHFlexGrid1->clear();
    // With the heading as the sole row, a year without data shows no blank line.
    MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(0);
    MSHFlexGrid1->setFormatString(QStringLiteral("^Curso|^Matricula|^Sin Reserva|^Con Reserva|^Con Renuncia"));
    const int anchos[] = {1000, 1000, 1500, 1500, 1500};
    for (int c = 0; c < 5; ++c)
        MSHFlexGrid1->setColWidth(c, anchos[c]);
    // The qualifier picks the free function; the plain name would find this method.
    estadistica_ = students::LlenaEstadistica(agno_, common::mainConnection());
    if (estadistica_.empty())
        return;
    MSHFlexGrid1->setRows(static_cast<int>(estadistica_.size()) + 1);
    for (size_t i = 0; i < estadistica_.size(); ++i) {
        const FilaEstadisticaReserva& e = estadistica_[i];
        const int fila = static_cast<int>(i) + 1;
        const QString valores[] = {e.curso, QString::number(e.matricula), QString::number(e.sinReserva),
                                   QString::number(e.conReserva), QString::number(e.conRenuncia)};
        for (int c = 0; c < 5; ++c)
            MSHFlexGrid1->setTextMatrix(fila, c, valores[c]);
    }
    // Reached just when there are rows, so an empty statistic cannot be sent to a report.
    BtnGenRep->setEnabled(true);
    Btn_Sal_Cap->setEnabled(true);
}

// Writes the given table to the scratch database of the reports. On false the user has already
// been told, and the caller must not go on to GenRep, which would read whatever is at that path.
bool Form_Reserva::graba(const common::TablaTemporal& tabla)
{
    const QString ruta = common::rutaAplicacion() + QStringLiteral("\\rpt\\KalTemp.mdb");
    try {
        // The path has Windows separators, so it is resolved for the local system before its
        // folder is created. mkpath also succeeds when the folder is already there.
        QDir().mkpath(QFileInfo(platform::resolveLocalPath(ruta)).absolutePath());
        common::CreaBaseConTablas(ruta, {tabla});
    } catch (const platform::ScratchError& e) {
        // Just scratch file errors are turned into a message here; any other exception goes on to
        // the Atrapa around the button's handler.
        platform::msgBox(QStringLiteral("No se pudo preparar el archivo del reporte (") + e.message()
                             + QStringLiteral("). No se generó el reporte."),
                         platform::Icon::Critical, QStringLiteral("Reserva de Matrículas"));
        return false;
    }
    return true;
}

// Runs a report on the file that graba has just written, so graba must have succeeded first.
void Form_Reserva::GenRep(const InformeReserva& informe)
{
    auto& cr = common::CrystalReport();
    // Lives until the method ends, so it is destroyed on an exception too.
    common::LimpiaAlTerminar limpia(cr, 30);
    // Formulas of an earlier report would otherwise remain in the shared control and mix with the
    // ones set below.
    common::LimpiaFormulas(cr, 30);
    const TipoEnsenanzaReserva* t = tipoElegido();
    // Statistics can be printed with no teaching type chosen; t is then null and an empty text
    // takes its place.
    const QString curso = CursoInformeReserva(t ? t->codDes : QString(), Cmb_Grado->currentText(), Cmb_Let_Cur->currentText());
    const QMap<int, QString> formulas = FormulasReserva(common::LeeDatosEstablecimiento(common::mainConnection()),
                                                        Cmb_Cod_ens->currentText(), curso, QTime::currentTime());
    for (auto it = formulas.begin(); it != formulas.end(); ++it)
        cr.setFormula(it.key(), it.value());
    // Must be the same path as in graba.
    cr.setDataFile(0, common::rutaAplicacion() + QStringLiteral("\\rpt\\KalTemp.mdb"));
    lanzaInformeReserva(cr, informe, OptDesImp->isChecked() ? 1 : 0);
}

void Form_Reserva::BtnGenRep_Click()
{
    if (OptOptUno->isChecked()) {
        const std::optional<FiltroEstadoReserva> estado = filtroEstado();
        if (graba(TablaReservas(filas_)))
            GenRep(InformeCursoReserva(estado.value_or(FiltroEstadoReserva::Todos)));
    }
    if (OptOptEst->isChecked() && graba(TablaReservasEst(estadistica_)))
        GenRep(InformeEstadisticaReserva());
}

// Prints letters for the chosen course or the whole grade. The filters of the report select the
// data, so no scratch file is written, and it goes to the screen whatever destination is marked.
void Form_Reserva::Command2_Click()
{
    const TipoEnsenanzaReserva* t = tipoElegido();
    if (!t || Cmb_Grado->currentIndex() < 0 || Cmb_Let_Cur->currentIndex() < 0)
        return;
    const QString letra = Cmb_Let_Cur->currentIndex() == 0 ? QString() : Cmb_Let_Cur->currentText().trimmed();
    const InformeReserva informe = CartasSinReserva(agno_, t->codEns, Cmb_Grado->currentText().trimmed().toInt(), letra);
    auto& cr = common::CrystalReport();
    common::LimpiaAlTerminar limpia(cr, 20);
    common::LimpiaFormulas(cr, 20);
    cr.setWindowState(2);
    lanzaInformeReserva(cr, informe, 0);
}

// Sets the student layout and empties filas_ with it. The handlers of the course lists call it
// before anything is loaded, so rows of the previous course cannot be opened under a new choice.
void Form_Reserva::formatoGrillaAlumnos()
{
    MSHFlexGrid1->clear();
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFormatString(
        QStringLiteral("^RUN|<Nombre Alumno|^Teléfono|^Reserva|<Observación|>cod_reserva|>fec_mat|>num_mat"));
    // The last three columns hold values for the code; width 0 keeps them out of sight.
    for (int c = kCodigo; c <= kNumMat; ++c)
        MSHFlexGrid1->setColWidth(c, 0);
    filas_.clear();
}

// Gives null while nothing is chosen. The pointer leads into tipos_ and is void once llenaTipos
// refills it, so callers use it straight away and don't keep it.
const TipoEnsenanzaReserva* Form_Reserva::tipoElegido() const
{
    const int i = Cmb_Cod_ens->currentIndex();
    return i >= 0 && i < static_cast<int>(tipos_.size()) ? &tipos_[static_cast<size_t>(i)] : nullptr;
}

void Form_Reserva::Cmb_Cod_ens_Click()
{
    const TipoEnsenanzaReserva* t = tipoElegido();
    if (!t)
        return;
    formatoGrillaAlumnos();
    // Both buttons work on a complete course, which a new type has just undone.
    Command2->setEnabled(false);
    BtnGenRep->setEnabled(false);
    Cmb_Grado->clear();
    // A type with 8 grades gives "1" to "8"; with 0 the list stays empty.
    for (int g = 1; g <= t->grados; ++g)
        Cmb_Grado->addItem(QString::number(g));
    // Undoes Qt's automatic choice of the first item, so that the user has to pick a grade.
    Cmb_Grado->setCurrentIndex(-1);
    Cmb_Grado->setEnabled(true);
    Cmb_Let_Cur->clear();
    Cmb_Let_Cur->setEnabled(false);
}

void Form_Reserva::Cmb_Grado_Click()
{
    const TipoEnsenanzaReserva* t = tipoElegido();
    if (!t || Cmb_Grado->currentIndex() < 0)
        return;
    formatoGrillaAlumnos();
    Command2->setEnabled(false);
    BtnGenRep->setEnabled(false);
    Cmb_Let_Cur->clear();
    // Must stay the first entry: the loader and the letters both recognise it by index 0 and not
    // by its text.
    Cmb_Let_Cur->addItem(QStringLiteral("Todos"));
    Cmb_Let_Cur->addItems(LetrasCursoReserva(t->codEns, Cmb_Grado->currentText().toInt(), agno_, common::mainConnection()));
    Cmb_Let_Cur->setCurrentIndex(-1);
    Cmb_Let_Cur->setEnabled(true);
}

// Last step of the chain: builds the filter and loads the course. In report mode a state must be
// marked too; otherwise f.estado keeps its default.
void Form_Reserva::Cmb_Let_Cur_Click()
{
    const TipoEnsenanzaReserva* t = tipoElegido();
    if (!t || Cmb_Let_Cur->currentIndex() < 0)
        return;
    formatoGrillaAlumnos();
    FiltroCursoReserva f;
    f.codEns = t->codEns;
    f.numGra = Cmb_Grado->currentText().toInt();
    f.letra = Cmb_Let_Cur->currentIndex() == 0 ? QString() : Cmb_Let_Cur->currentText();
    f.agno = agno_;
    if (reportes()) {
        const std::optional<FiltroEstadoReserva> estado = filtroEstado();
        if (!estado) {
            platform::msgBox(QStringLiteral("Debe seleccionar una opción"), platform::Icon::Information);
            return;
        }
        f.estado = EstadoCargaReserva(*estado);
    }
    filas_ = CargaCursoReserva(f, common::mainConnection());
    lbl_Num_Alu->setText((reportes() ? QStringLiteral("Total de resultados :") : QStringLiteral("Alumnos en el curso :"))
                         + QString::number(filas_.size()));
    // Comes before the test for an empty result, so the letters can be printed even when the list
    // has no rows.
    Command2->setEnabled(true);
    if (filas_.empty()) {
        platform::msgBox(QStringLiteral("La busqueda no arrojo resultados."), platform::Icon::Information,
                         QStringLiteral("Sin resultados"));
        return;
    }
    // Heading, students and one blank row at the end: 30 students make 32 rows. The blank one has
    // no element in filas_, and AbrePanel turns it away.
    MSHFlexGrid1->setRows(static_cast<int>(filas_.size()) + 2);
    for (size_t i = 0; i < filas_.size(); ++i) {
        const QStringList valores = CeldasReserva(filas_[i]);
        for (int c = 0; c < valores.size(); ++c)
            MSHFlexGrid1->setTextMatrix(static_cast<int>(i) + 1, c, valores[c]);
    }
    BtnGenRep->setEnabled(true);
    Btn_Sal_Cap->setEnabled(true);
}

// Opens the edit panel for a listed student. Double clicks on the heading, on the blank last row
// or in report mode are ignored.
void Form_Reserva::AbrePanel(int fila)
{
    if (reportes() || fila < 1 || fila > static_cast<int>(filas_.size()))
        return;
    const FilaReserva& r = filas_[static_cast<size_t>(fila - 1)];
    const PanelReserva p =
        AbrePanelReserva(r.ciAlu, r.letra, common::loginState().CargoUsuario, agno_, common::mainConnection());
    // Messages come before the test, so the user also learns why a panel does not open.
    for (const platform::MessageRequest& m : p.mensajes)
        platform::dialogs().message(m);
    if (!p.abre)
        return;
    filaPanel_ = fila;
    Text1->setText(r.observacion);
    Text2->setText(r.nombre);
    Text3->setText(r.ciAlu);
    ImageCombo1->setCurrentIndex(CodigoReserva(r.letra));
    // A panel that may not be edited still opens for reading, with Cancelar as the way out.
    Text1->setEnabled(p.editable);
    ImageCombo1->setEnabled(p.editable);
    Command3->setEnabled(p.editable);
    Frame5->show();
    // filaPanel_ is a position in filas_, so loading another course now would put a different
    // student under it; that is why the lists in Frame1 are disabled.
    Frame1->setEnabled(false);
    MSHFlexGrid1->setEnabled(false);
    Btn_Sal_Cap->setEnabled(false);
}

// Saves the panel and, on success alone, copies the new values to filas_ and the grid, so both
// show what was stored and a later report prints it.
void Form_Reserva::Command3_Click()
{
    const TipoEnsenanzaReserva* t = tipoElegido();
    // Without an open row or a teaching type there is nothing to save, and the panel just closes.
    if (filaPanel_ < 1 || !t)
        return Command4_Click();
    FilaReserva& r = filas_[static_cast<size_t>(filaPanel_ - 1)];
    SolicitudReserva s{r, t->codEns, Cmb_Grado->currentText().toInt(), agno_, ImageCombo1->currentData().toString(),
                       Text1->text()};
    ResultadoReserva res;
    try {
        res = GuardaReserva(s, common::mainConnection());
    } catch (...) {
        // Closing first gives the user the grid and lists back; the rethrow then lets the Atrapa
        // around this handler deal with the error.
        Command4_Click();
        throw;
    }
    if (res.grabado) {
        r.letra = s.letra;
        r.reserva = CodigoReserva(s.letra);
        r.observacion = s.observacion;
        MSHFlexGrid1->setTextMatrix(filaPanel_, kLetra, r.letra);
        MSHFlexGrid1->setTextMatrix(filaPanel_, kObs, r.observacion);
        // This cell is in a hidden column, but it is kept in step with the letter all the same.
        MSHFlexGrid1->setTextMatrix(filaPanel_, kCodigo, r.reserva.toString());
        BtnGenRep->setEnabled(true);
    }
    // Closes the panel whether or not anything was saved, and before the messages, so the window
    // is already restored when they appear.
    Command4_Click();
    for (const platform::MessageRequest& m : res.mensajes)
        platform::dialogs().message(m);
}

// Counterpart of AbrePanel and the common exit for cancelling, saving and failing. Rows start at
// 1, so 0 in filaPanel_ means that no panel is open.
void Form_Reserva::Command4_Click()
{
    Frame5->hide();
    Frame1->setEnabled(true);
    MSHFlexGrid1->setEnabled(true);
    Btn_Sal_Cap->setEnabled(true);
    filaPanel_ = 0;
}

}  // namespace kalmeo::students
