// The frames of FormFechas beside the report cards: the enrolment register, the registers of course
// changes, admissions and withdrawals, the course statements, the monthly statistics, the vacancy
// projection's choice and the new students' operation; and the window's load by mode.

#include "reports/ui/form_fechas.h"

#include "catalogs/estructura.h"
#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/apertura_vacantes.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/form_progress.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "common/ui/window_opener.h"
#include "common/establecimientos.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "reports/modos_fechas.h"
#include "students/admissions/proceso.h"
#include "students/enrolment/registros_matricula.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include <type_traits>

namespace kalmeo::reports {

using platform::Icon;

namespace {

const QString kFaltanOpcionesRegistros = QStringLiteral("Faltan opciones por seleccionar");
// The statistics frame has always said it without the second "c".
const QString kFaltanOpcionesEstad = QStringLiteral("Faltan opciones por selecionar");

// Serves the different widget kinds with one call. texto becomes the caption of a button or the
// title of a group box, decided at compile time; for other types, such as a combo, it is ignored
// because they have neither setter.
template <typename T>
T* regCrea(QWidget* padre, const char* nombre, const QString& texto = {})
{
    auto* w = new T(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if constexpr (std::is_base_of_v<QAbstractButton, T>)
        w->setText(texto);
    if constexpr (std::is_base_of_v<QGroupBox, T>)
        w->setTitle(texto);
    return w;
}

// A choices-only list: the user picks, never types. Its entries come once the window shows; it grows
// with them, so that its layout makes room for the longest.
QComboBox* regLista(QWidget* padre, const char* nombre)
{
    auto* c = regCrea<QComboBox>(padre, nombre);
    c->setEditable(false);
    common::AnchoDeEntradas(*c);
    return c;
}

// Pantalla / Impresora: the choice goes to the program's one report control at once.
void regDestino(QWidget* padre, QRadioButton* (&opciones)[2], const char* base, QGridLayout* g, int fila)
{
    // The names are the base followed by _0 or _1, and regSelecciona reads that ending. A change
    // of choice fires toggled twice, for the button going off and the one going on; only the
    // second sets the destination, 0 for Pantalla and 1 for Impresora.
    auto* grupo = new QButtonGroup(padre);
    const char* textos[] = {"Pantalla", "Impresora"};
    for (int i = 0; i < 2; ++i) {
        opciones[i] = regCrea<QRadioButton>(padre, (QByteArray(base) + '_' + QByteArray::number(i)).constData(),
                                            QString::fromLatin1(textos[i]));
        grupo->addButton(opciones[i], i);
        g->addWidget(opciones[i], fila, i);
        QObject::connect(opciones[i], &QRadioButton::toggled, padre, [i](bool on) {
            if (on)
                common::CrystalReport().setDestination(i == 0 ? 0 : 1);
        });
    }
}

void regSelecciona(QRadioButton* opcion)
{
    // Selecting an option by code does what a click does, even when it was already on.
    if (opcion->isChecked())
        opcion->setChecked(false);
    // The frames share one report control, which may still hold the destination chosen in another
    // frame. Qt ignores unchecking the chosen button of an exclusive group, and then toggled does
    // not fire here either; setting the destination directly covers that case.
    opcion->setChecked(true);
    if (opcion->isChecked())
        common::CrystalReport().setDestination(opcion->objectName().endsWith(QLatin1String("_0")) ? 0 : 1);
}

// The years from 2005 to the last one, ascending, as text.
QStringList regAnnos(int ultimo)
{
    QStringList annos;
    // The list has at least one entry: 2007 gives 2005, 2006 and 2007, while 0 or 1999 is raised
    // to 2005 and gives that year alone.
    for (int y = 2005; y <= std::max(2005, ultimo); ++y)
        annos << QString::number(y);
    return annos;
}

void regFijaAnno(QComboBox* c, const QString& anno)
{
    // Matches the whole text. A year outside the list, such as 2003, gives -1 and leaves the box
    // without a choice. The trim is needed because a stray space would already prevent the match.
    const int i = c->findText(anno.trimmed());
    c->setCurrentIndex(i);
}

// One report through the program's report control, as every register starts it: the slots, the
// title, the template, the selection set empty and then to its own, maximised, action 1; afterwards
// the selection and the slots are cleared whether or not it ran.
struct LanzamientoRegistro {
    QString titulo;
    QString plantilla;  // without folder or extension
    // Slot number and complete formula text. The numbers may have gaps: the register of course
    // changes uses 0 to 11, then 13 and 14.
    std::vector<std::pair<int, QString>> formulas;
    // Left empty when the data file already holds just the rows to print, as the statistics do.
    QString seleccion;
    QString datos;  // data file 0; empty: the campus database
};

void regLanza(const LanzamientoRegistro& l)
{
    auto& cr = common::CrystalReport();
    // Made before the first slot is filled, so that its clean-up covers each way out of the
    // function, an exception included. Otherwise formulas of one report could stay in the shared
    // control and reach the next, which may not fill the same slots.
    const common::LimpiaAlTerminar limpia(cr, 30);
    for (const auto& [slot, texto] : l.formulas)
        cr.setFormula(slot, texto);
    cr.setWindowTitle(l.titulo);
    // A plantilla of cartolacurso becomes \rpt\cartolacurso.rpt below the application folder, so
    // the field must carry neither folder nor extension.
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + l.plantilla + QStringLiteral(".rpt"));
    cr.setDataFile(0, l.datos);
    cr.setSelectionFormula(QString());
    cr.setSelectionFormula(l.seleccion);
    cr.setWindowState(2);
    cr.setAction(1);
}

// Writes a text formula: the name total with the value 25 gives total = '25'. The quotes make the
// value text, so a formula that has to refer to a database field is written without this helper.
QString regFormula(const char* nombre, const QString& valor)
{
    return QString::fromLatin1(nombre) + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

// A working year that is not a number gives 0. regAnnos still returns 2005 for it, but regFijaAnno
// then finds no match and leaves the year box empty.
int regAnnoActual()
{
    return common::loginState().AnnoActual.trimmed().toInt();
}

}  // namespace

QWidget* FormFechas::Abre(const common::OpenContext& contexto)
{
    // Made without a parent. On failure CargaModo has already told the user, so the window is
    // deleted before it was ever shown; on success it passes to the caller.
    auto* w = new FormFechas;
    if (!w->CargaModo(contexto.mode)) {
        delete w;
        return nullptr;
    }
    return w;
}

// Creates the six frames beside the report cards once, from the constructor, and hides them. Their
// data comes later, from the carga methods that run when a mode is entered. raiz must already have
// a QVBoxLayout, because the cast below does not check it.
void FormFechas::construyeRegistros(QWidget* raiz)
{
    auto* v = static_cast<QVBoxLayout*>(raiz->layout());

    // The enrolment register.
    frame_reg_matriculas = regCrea<QGroupBox>(raiz, "frame_reg_matriculas", QStringLiteral("Seleccione Fecha"));
    {
        auto* g = new QGridLayout(frame_reg_matriculas);
        Combo_Agno_RegMat = regLista(frame_reg_matriculas, "Combo_Agno_RegMat");
        cmb_mod_reg = regLista(frame_reg_matriculas, "cmb_mod_reg");
        dtp_reg_matriculas = regCrea<platform::DateBox>(frame_reg_matriculas, "dtp_reg_matriculas");
        dtp_reg_matriculas->setCalendarPopup(true);
        dtp_reg_matriculas->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        g->addWidget(new QLabel(QStringLiteral(" Año"), frame_reg_matriculas), 0, 0);
        g->addWidget(Combo_Agno_RegMat, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), frame_reg_matriculas), 1, 0);
        g->addWidget(cmb_mod_reg, 1, 1, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Término registro inicial"), frame_reg_matriculas), 2, 0);
        g->addWidget(dtp_reg_matriculas, 2, 1);
        regDestino(frame_reg_matriculas, Opt_dest_reg, "Opt_dest_reg", g, 3);
        btn_rep_regmatriculas = regCrea<QPushButton>(frame_reg_matriculas, "btn_rep_regmatriculas", QStringLiteral("Generar Reporte"));
        BTN_CAN_REGMATRI = regCrea<QPushButton>(frame_reg_matriculas, "BTN_CAN_REGMATRI", QStringLiteral("Cancelar"));
        g->addWidget(btn_rep_regmatriculas, 4, 1);
        g->addWidget(BTN_CAN_REGMATRI, 4, 2);
        connect(Combo_Agno_RegMat, &QComboBox::activated, this, [this] { Combo_Agno_RegMat_Click(); });
        connect(btn_rep_regmatriculas, &QPushButton::clicked, this, [this] { btn_rep_regmatriculas_Click(); });
        connect(BTN_CAN_REGMATRI, &QPushButton::clicked, this, &QWidget::close);
    }

    // Course changes, admissions and withdrawals.
    Frame_Fechas = regCrea<QGroupBox>(raiz, "Frame_Fechas");
    {
        auto* g = new QGridLayout(Frame_Fechas);
        cmb_mod_cambiocurso = regLista(Frame_Fechas, "cmb_mod_cambiocurso");
        Cmb_Mes_ini = regLista(Frame_Fechas, "Cmb_Mes_ini");
        Cmb_Mes_fin = regLista(Frame_Fechas, "Cmb_Mes_fin");
        g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), Frame_Fechas), 0, 0);
        g->addWidget(cmb_mod_cambiocurso, 0, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("DE"), Frame_Fechas), 1, 0);
        g->addWidget(Cmb_Mes_ini, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("A"), Frame_Fechas), 1, 2);
        g->addWidget(Cmb_Mes_fin, 1, 3);
        regDestino(Frame_Fechas, opt_destino_registros, "opt_destino_registros", g, 2);
        Btn_gen_reportes = regCrea<QPushButton>(Frame_Fechas, "Btn_gen_reportes", QStringLiteral("Generar Reporte"));
        Btn_Can_CambioCurso = regCrea<QPushButton>(Frame_Fechas, "Btn_Can_CambioCurso", QStringLiteral("Cancelar"));
        g->addWidget(Btn_gen_reportes, 3, 2);
        g->addWidget(Btn_Can_CambioCurso, 3, 3);
        connect(Cmb_Mes_ini, &QComboBox::activated, this, [this] { Cmb_Mes_ini_Click(); });
        connect(Cmb_Mes_fin, &QComboBox::activated, this, [this] { Cmb_Mes_fin_Click(); });
        connect(Btn_gen_reportes, &QPushButton::clicked, this, [this] { Btn_gen_reportes_Click(); });
        connect(Btn_Can_CambioCurso, &QPushButton::clicked, this, &QWidget::close);
    }

    // Course statements.
    Frame_cursos = regCrea<QGroupBox>(raiz, "Frame_cursos", QStringLiteral("Cartolas de curso"));
    {
        auto* g = new QGridLayout(Frame_cursos);
        Combo_agno_cartola = regLista(Frame_cursos, "Combo_agno_cartola");
        cmb_modalidad = regLista(Frame_cursos, "cmb_modalidad");
        lst_cursos = regCrea<QListWidget>(Frame_cursos, "lst_cursos");
        lst_cursos->setSelectionMode(QAbstractItemView::MultiSelection);
        chk_todos_cursos = regCrea<QCheckBox>(Frame_cursos, "chk_todos_cursos", QStringLiteral("Todos los cursos"));
        Chk_Rut = regCrea<QCheckBox>(Frame_cursos, "Chk_Rut", QStringLiteral("Simple con Rut"));
        g->addWidget(new QLabel(QStringLiteral("Año"), Frame_cursos), 0, 0);
        g->addWidget(Combo_agno_cartola, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), Frame_cursos), 1, 0);
        g->addWidget(cmb_modalidad, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Cursos"), Frame_cursos), 2, 0);
        g->addWidget(lst_cursos, 2, 1);
        g->addWidget(chk_todos_cursos, 3, 1);
        g->addWidget(Chk_Rut, 4, 1);
        regDestino(Frame_cursos, opt_destino_cartola, "opt_destino_cartola", g, 5);
        btn_rep_cursos = regCrea<QPushButton>(Frame_cursos, "btn_rep_cursos", QStringLiteral("Generar Reporte"));
        btn_can_cursos = regCrea<QPushButton>(Frame_cursos, "btn_can_cursos", QStringLiteral("Cancelar"));
        g->addWidget(btn_rep_cursos, 6, 0);
        g->addWidget(btn_can_cursos, 6, 1);
        // The courses depend on the teaching type and on the year, so a choice in either box
        // reloads them through the same handler.
        connect(cmb_modalidad, &QComboBox::activated, this, [this] { cmb_modalidad_Click(); });
        connect(Combo_agno_cartola, &QComboBox::activated, this, [this] { cmb_modalidad_Click(); });
        connect(chk_todos_cursos, &QCheckBox::clicked, this, [this] { chk_todos_cursos_Click(); });
        connect(btn_rep_cursos, &QPushButton::clicked, this, [this] { btn_rep_cursos_Click(); });
        connect(btn_can_cursos, &QPushButton::clicked, this, &QWidget::close);
    }

    // Monthly statistics.
    frame_estad_mat = regCrea<QGroupBox>(raiz, "frame_estad_mat", QStringLiteral("Estadísticas de matrícula"));
    {
        auto* g = new QGridLayout(frame_estad_mat);
        Cmb_AgnoEstadMat = regLista(frame_estad_mat, "Cmb_AgnoEstadMat");
        cmb_mes_emat = regLista(frame_estad_mat, "cmb_mes_emat");
        cmb_mod_emat = regLista(frame_estad_mat, "cmb_mod_emat");
        cmb_jor_emat = regLista(frame_estad_mat, "cmb_jor_emat");
        lst_emat = regCrea<QListWidget>(frame_estad_mat, "lst_emat");
        lst_emat->setSelectionMode(QAbstractItemView::MultiSelection);
        chk_todos_emat = regCrea<QCheckBox>(frame_estad_mat, "chk_todos_emat", QStringLiteral("Todos los niveles"));
        g->addWidget(new QLabel(QStringLiteral("Año"), frame_estad_mat), 0, 0);
        g->addWidget(Cmb_AgnoEstadMat, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Mes"), frame_estad_mat), 0, 2);
        g->addWidget(cmb_mes_emat, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), frame_estad_mat), 1, 0);
        g->addWidget(cmb_mod_emat, 1, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Jornada"), frame_estad_mat), 2, 0);
        g->addWidget(cmb_jor_emat, 2, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Niveles"), frame_estad_mat), 0, 4);
        g->addWidget(lst_emat, 1, 4, 3, 1);
        g->addWidget(chk_todos_emat, 4, 4);
        regDestino(frame_estad_mat, opt_destino_emat, "opt_destino_emat", g, 4);
        btn_rep_emat = regCrea<QPushButton>(frame_estad_mat, "btn_rep_emat", QStringLiteral("Generar Reporte"));
        btn_can_emat = regCrea<QPushButton>(frame_estad_mat, "btn_can_emat", QStringLiteral("Cancelar"));
        masivo_limpiar = regCrea<QPushButton>(frame_estad_mat, "masivo_limpiar", QStringLiteral("Limpiar"));
        g->addWidget(btn_rep_emat, 5, 1);
        g->addWidget(btn_can_emat, 5, 2);
        g->addWidget(masivo_limpiar, 5, 3);
        connect(cmb_mod_emat, &QComboBox::activated, this, [this] { cmb_mod_emat_Click(); });
        connect(chk_todos_emat, &QCheckBox::clicked, this, [this] { chk_todos_emat_Click(); });
        connect(btn_rep_emat, &QPushButton::clicked, this, [this] { btn_rep_emat_Click(); });
        connect(btn_can_emat, &QPushButton::clicked, this, &QWidget::close);
        connect(masivo_limpiar, &QPushButton::clicked, this, [this] { masivo_limpiar_Click(); });
    }

    // The vacancy projection's choice.
    Frame_Vacantes = regCrea<QGroupBox>(raiz, "Frame_Vacantes", QStringLiteral("Seleccione tipo de informe"));
    {
        auto* l = new QVBoxLayout(Frame_Vacantes);
        auto* grupo = new QButtonGroup(Frame_Vacantes);
        const char* textos[] = {"Vacantes Proyectadas", "Vacantes Reales", "Vacantes Finales"};
        for (int i = 0; i < 3; ++i) {
            Opt_vacantes[i] = regCrea<QRadioButton>(Frame_Vacantes, QByteArray("Opt_vacantes_").append(QByteArray::number(i)).constData(),
                                                    QString::fromLatin1(textos[i]));
            grupo->addButton(Opt_vacantes[i], i);
            l->addWidget(Opt_vacantes[i]);
        }
        auto* botones = new QHBoxLayout;
        btn_acep_vacantes = regCrea<QPushButton>(Frame_Vacantes, "btn_acep_vacantes", QStringLiteral("Aceptar"));
        Btn_can_vacantes = regCrea<QPushButton>(Frame_Vacantes, "Btn_can_vacantes", QStringLiteral("Cancelar"));
        botones->addWidget(btn_acep_vacantes);
        botones->addWidget(Btn_can_vacantes);
        l->addLayout(botones);
        connect(btn_acep_vacantes, &QPushButton::clicked, this, [this] { btn_acep_vacantes_Click(); });
        connect(Btn_can_vacantes, &QPushButton::clicked, this, &QWidget::close);
    }

    // The new students' operation.
    Frame_Mat_Nuevos = regCrea<QGroupBox>(raiz, "Frame_Mat_Nuevos", QStringLiteral("Seleccione Operación"));
    {
        auto* l = new QVBoxLayout(Frame_Mat_Nuevos);
        auto* grupo = new QButtonGroup(Frame_Mat_Nuevos);
        Opt_mat_nuevos[0] = regCrea<QRadioButton>(Frame_Mat_Nuevos, "Opt_mat_nuevos_0",
                                                  QStringLiteral("Matricular alumnos nuevos sin curso"));
        Opt_mat_nuevos[1] = regCrea<QRadioButton>(Frame_Mat_Nuevos, "Opt_mat_nuevos_1", QStringLiteral("Tipos de pagos masivo"));
        for (int i = 0; i < 2; ++i) {
            grupo->addButton(Opt_mat_nuevos[i], i);
            l->addWidget(Opt_mat_nuevos[i]);
        }
        auto* botones = new QHBoxLayout;
        btn_ace_mat_nuevo = regCrea<QPushButton>(Frame_Mat_Nuevos, "btn_ace_mat_nuevo", QStringLiteral("Aceptar"));
        btn_can_mat_nuevo = regCrea<QPushButton>(Frame_Mat_Nuevos, "btn_can_mat_nuevo", QStringLiteral("Cancelar"));
        botones->addWidget(btn_ace_mat_nuevo);
        botones->addWidget(btn_can_mat_nuevo);
        l->addLayout(botones);
        connect(btn_ace_mat_nuevo, &QPushButton::clicked, this, [this] { btn_ace_mat_nuevo_Click(); });
        connect(btn_can_mat_nuevo, &QPushButton::clicked, this, &QWidget::close);
    }

    // The casts give the list a single element type. Hidden widgets take no room in a layout, so
    // the frame that muestraFrame shows gets the space to itself although all of them are in it.
    for (QWidget* f : {static_cast<QWidget*>(frame_reg_matriculas), static_cast<QWidget*>(Frame_Fechas),
                       static_cast<QWidget*>(Frame_cursos), static_cast<QWidget*>(frame_estad_mat),
                       static_cast<QWidget*>(Frame_Vacantes), static_cast<QWidget*>(Frame_Mat_Nuevos)}) {
        v->addWidget(f);
        f->hide();
    }
}

// Goes by the object names listed in FramesFormFechas. A new frame must be entered there under the
// name it was created with, or it stays visible beside the next one. A name without a widget is
// skipped.
void FormFechas::ocultaFrames()
{
    for (const QString& nombre : FramesFormFechas())
        if (auto* f = findChild<QWidget*>(nombre))
            f->hide();
}

void FormFechas::muestraFrame(const QString& modo)
{
    // An unknown mode returns before anything is hidden and leaves the window as it was. For a
    // known one, title, caption and size come from its entry; a width of 9000 twips becomes 600
    // pixels.
    const ModoFormFechas* m = ModoFechas(modo);
    if (!m)
        return;
    ocultaFrames();
    if (auto* f = findChild<QGroupBox*>(m->frame)) {
        f->setTitle(m->tituloFrame);
        f->show();
    }
    setWindowTitle(m->tituloVentana.isEmpty() ? QString::fromUtf8(kTituloFormFechas) : m->tituloVentana);
    // Twips to pixels at the old screens' 15 twips a pixel.
    resize(m->ancho / 15, m->alto / 15);
}

bool FormFechas::CargaModo(const QString& modo)
{
    // Set before any loader runs, because cargaCartolas and the report buttons read it to tell
    // apart modes that share a frame. The vacancy check follows before any frame is touched, so
    // its refusal leaves the display unchanged.
    modo_ = modo;
    if (modo == QLatin1String("vacantes") && common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
        platform::msgBox(QStringLiteral("Esta ventana es solo para administradores."), Icon::Warning,
                         QStringLiteral("Acceso restringido"));
        return false;
    }
    // The report cards take their own path: CargaNotas shows its own messages, and its result
    // decides whether the window opens at all. The date repair runs only once that load has
    // succeeded.
    if (modo == QLatin1String("notas")) {
        if (!CargaNotas())
            return false;
        ReparaFechas();
        return true;
    }
    bool cargado = true;
    // muestraFrame comes first, then the loader of the frame it put up. The choice goes by frame
    // and not by mode, so the course statement modes share one loader and differ only where modo_
    // is read. An unknown mode gets the common title and no loader.
    common::AtrapaEnVentana(this, [&] {
        const ModoFormFechas* m = ModoFechas(modo);
        if (!m) {
            setWindowTitle(QString::fromUtf8(kTituloFormFechas));
            return;
        }
        muestraFrame(modo);
        if (m->frame == QLatin1String("frame_reg_matriculas"))
            cargaRegistroMatriculas();
        else if (m->frame == QLatin1String("Frame_Fechas"))
            cargaRegistrosFechas();
        else if (m->frame == QLatin1String("Frame_cursos"))
            cargaCartolas();
        else if (m->frame == QLatin1String("frame_estad_mat"))
            cargaEstadMat();
        else if (m->frame == QLatin1String("Frame_Vacantes"))
            cargaVacantes();
        else if (m->frame == QLatin1String("Frame_Mat_Nuevos"))
            cargaMatNuevos();
    });
    common::centraAlAbrir(this);
    ReparaFechas();
    return cargado;
}

void FormFechas::abreModo(const QString& modo)
{
    if (modo == modo_)
        return;
    // CargaModo writes the new name at once, so a refusal has to put the old one back. If a
    // refused vacantes stayed in modo_ while the enrolment register is on display,
    // btn_rep_regmatriculas_Click would return without doing anything.
    const QString anterior = modo_;
    if (!CargaModo(modo))
        modo_ = anterior;
}

void FormFechas::ReparaFechas()
{
    // Secretaries enrol while the window loads: a failure is told and the window stays usable.
    try {
        students::ReparaFechasCursos(common::mainConnection());
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, QStringLiteral("FormFechas.Form_Load"));
    }
}

// Clears and fills everything again, since the single window can come back to this frame.
// Combo_Agno_RegMat_Click is called directly because setting the year in code emits no activated;
// without the call the date box would keep its former limits.
void FormFechas::cargaRegistroMatriculas()
{
    auto& cn = common::mainConnection();
    cmb_mod_reg->clear();
    cmb_mod_reg->addItems(students::EnsenanzasRegistro(cn));
    cmb_mod_reg->setCurrentIndex(-1);
    // With the clock in 2020 and 2021 as the working year, max gives 2021 and the list runs from
    // 2005 to 2021.
    Combo_Agno_RegMat->clear();
    // The working year is always among the choices, even on a workstation whose clock is behind.
    Combo_Agno_RegMat->addItems(regAnnos(std::max(QDate::currentDate().year(), regAnnoActual())));
    regFijaAnno(Combo_Agno_RegMat, common::loginState().AnnoActual);
    Combo_Agno_RegMat_Click();
    regSelecciona(Opt_dest_reg[0]);
}

void FormFechas::Combo_Agno_RegMat_Click()
{
    // Without a chosen year the text is empty, toInt gives 0 and the limits stay as they are. For
    // 2010 they become 01/01/2010 and 31/12/2010, and Qt brings a date outside them back inside.
    const int anno = Combo_Agno_RegMat->currentText().toInt();
    if (anno <= 0)
        return;
    // QDateEdit keeps its lower bound below its upper bound whatever the order.
    dtp_reg_matriculas->setDateRange(QDate(anno, 1, 1), QDate(anno, 12, 31));
}

void FormFechas::btn_rep_regmatriculas_Click()
{
    if (modo_ != QLatin1String("registromatriculas"))
        return;
    if (cmb_mod_reg->currentText().isEmpty() || Combo_Agno_RegMat->currentIndex() < 0 || !dtp_reg_matriculas->date().isValid()) {
        platform::msgBox(kFaltanOpcionesRegistros);
        return;
    }
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        const QDate corte = dtp_reg_matriculas->date();
        const QString anno = Combo_Agno_RegMat->currentText();
        const QString tipo = cmb_mod_reg->currentText();
        const QString campus = students::CampusRegistros(cn);
        const QString codEns = catalogs::CodigoEnsenanza(tipo, cn);
        // Prepared first, so the totals count what the listing shows.
        students::PreparaRegistros(regAnnoActual(), cn);
        // Takes the same teaching code and closing date as SeleccionRegistroMatriculas further
        // down. A change to one call has to be made in the other, or the printed totals stop
        // matching the listing.
        const students::ConteoRegistro conteo = students::CuentaRegistroMatriculas(codEns, corte, cn);
        LanzamientoRegistro l;
        // The school's texts take slots 0 to 11, so at least twelve are needed; this register's
        // own formulas follow in 12 to 15.
        const auto escuela = students::FormulasEstablecimiento(campus, QTime::currentTime(), cn);
        for (int i = 0; i < 12; ++i)
            l.formulas.emplace_back(i, escuela[static_cast<std::size_t>(i)]);
        l.formulas.emplace_back(12, regFormula("TITULO", QStringLiteral("REGISTRO DE MATRÍCULAS ") + tipo.toUpper()));
        l.formulas.emplace_back(13, regFormula("total", QString::number(conteo.total)));
        l.formulas.emplace_back(14, regFormula("bajas", QString::number(conteo.bajas)));
        l.formulas.emplace_back(15, regFormula("total_actual", QString::number(conteo.actual())));
        l.titulo = QStringLiteral("Registro de Matrículas");
        l.plantilla = students::PlantillaRegistroMatriculas(students::ColegioHistorico(cn));
        l.seleccion = students::SeleccionRegistroMatriculas(codEns, anno, corte);
        regLanza(l);
    });
}

// The end month is emptied and locked until a start month is picked, because its entries are built
// from that choice.
void FormFechas::cargaRegistrosFechas()
{
    auto& cn = common::mainConnection();
    cmb_mod_cambiocurso->clear();
    cmb_mod_cambiocurso->addItems(catalogs::DescripcionesEnsenanza(cn));
    cmb_mod_cambiocurso->setCurrentIndex(-1);
    Cmb_Mes_fin->clear();
    Cmb_Mes_fin->setEnabled(false);
    regSelecciona(opt_destino_registros[0]);
    Btn_gen_reportes->setEnabled(true);
    Cmb_Mes_ini->clear();
    Cmb_Mes_ini->addItems(students::NombresMeses());
    Cmb_Mes_ini->setCurrentIndex(-1);
}

void FormFechas::Cmb_Mes_ini_Click()
{
    // The end list begins at the start month, so a range cannot run backwards. With the fourth
    // month chosen s is 4, and mid(3) gives that month and the ones after it. Clearing first also
    // drops an end month picked for an earlier start.
    const int s = Cmb_Mes_ini->currentIndex() + 1;
    Cmb_Mes_fin->clear();
    if (s < 1)
        return;
    Cmb_Mes_fin->addItems(students::NombresMeses().mid(s - 1));
    Cmb_Mes_fin->setCurrentIndex(-1);
    Cmb_Mes_fin->setEnabled(true);
}

// The end month is normally the last choice, so the focus moves to the button and the report can
// be started from the keyboard.
void FormFechas::Cmb_Mes_fin_Click()
{
    Btn_gen_reportes->setEnabled(true);
    Btn_gen_reportes->setFocus();
}

void FormFechas::Btn_gen_reportes_Click()
{
    if (cmb_mod_cambiocurso->currentIndex() < 0 || Cmb_Mes_ini->currentIndex() < 0 || Cmb_Mes_fin->currentIndex() < 0) {
        platform::msgBox(kFaltanOpcionesRegistros);
        return;
    }
    // The mode decides which register is printed. A mode that has none gives an empty value, and
    // the block below returns before the switch reads it and before anything is launched.
    const auto registro = students::RegistroDeModo(modo_);
    common::AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const int anno = regAnnoActual();
        const QString campus = students::CampusRegistros(cn);
        const QString tipo = cmb_mod_cambiocurso->currentText();
        const int s = Cmb_Mes_ini->currentIndex() + 1;
        // The end box starts at the start month, so its index is an offset and not a month number.
        // Start month 4 with the third end entry, index 2, gives months 4 to 6.
        const students::MesesRegistro meses = students::LimitesMeses(anno, s, s + Cmb_Mes_fin->currentIndex());
        const QString codEns = catalogs::CodigoEnsenanza(tipo, cn);
        // Runs before the launch, so the report reads the tables as this call leaves them.
        students::PreparaRegistros(anno, cn);
        const QString inicioPeriodo = students::InicioPeriodoEscolar(anno, cn);
        if (!registro)
            return;
        LanzamientoRegistro l;
        const auto escuela = students::FormulasEstablecimiento(campus, QTime::currentTime(), cn);
        for (int i = 0; i < 12; ++i)
            l.formulas.emplace_back(i, escuela[static_cast<std::size_t>(i)]);
        // After the school's slots 0 to 11 the registers differ. Altas and Bajas put the heading
        // in 12 and Orden in 13; course changes leave 12 unused, with the heading in 13 and
        // dir_sub in 14. The numbers go with the template named in the same case, so they have to
        // be changed together.
        switch (*registro) {
        case students::RegistroFechas::CambioCurso:
            l.titulo = QStringLiteral("Registro cambios de curso ") + tipo;
            l.formulas.emplace_back(
                13, regFormula("TITULO", (QStringLiteral("REGISTRO DE ALTAS Y BAJAS POR CAMBIOS DE CURSO ") + tipo).toUpper()));
            l.formulas.emplace_back(14, regFormula("dir_sub", students::ReglasRegistro(campus).dirSub));
            l.plantilla = QStringLiteral("cambiocurso");
            break;
        case students::RegistroFechas::Altas:
            l.titulo = QStringLiteral("Registro de matrículas con Altas ") + tipo;
            l.formulas.emplace_back(12, regFormula("TITULO", (QStringLiteral("REGISTRO DE ALTAS DE LA MATRÍCULA ") + tipo).toUpper()));
            // Not built with regFormula: the braces name a database field, and quotes would turn
            // it into a fixed text, the same for each row.
            l.formulas.emplace_back(13, QStringLiteral("Orden  = {alu_x_cur.FEC_ALTA}"));
            l.plantilla = QStringLiteral("registro_altas_bajas");
            break;
        case students::RegistroFechas::Bajas:
            l.titulo = QStringLiteral("Registro de matrículas con Bajas ") + tipo;
            l.formulas.emplace_back(12, regFormula("TITULO", (QStringLiteral("REGISTRO DE BAJAS DE LA MATRÍCULA ") + tipo).toUpper()));
            l.formulas.emplace_back(13, QStringLiteral("Orden  = {matriculas.FEC_RETIRO}"));
            l.plantilla = QStringLiteral("registro_altas_bajas_retiro");
            break;
        }
        l.seleccion = students::SeleccionRegistroFechas(*registro, codEns, meses, anno, inicioPeriodo);
        regLanza(l);
    });
}

void FormFechas::cargaCartolas()
{
    auto& cn = common::mainConnection();
    // The raffle modes have no variant with Rut, so the box is hidden for them. It is unticked for
    // each mode, so a tick made in one does not carry over into the next.
    const bool rifa = modo_ == QLatin1String("cartola_rifa_ent") || modo_ == QLatin1String("cartola_rifa_rec");
    Chk_Rut->setVisible(!rifa);
    Chk_Rut->setChecked(false);
    cmb_modalidad->clear();
    cmb_modalidad->addItems(catalogs::DescripcionesEnsenanza(cn));
    cmb_modalidad->setCurrentIndex(-1);
    lst_cursos->clear();
    // Emptied together with the list, because btn_rep_cursos_Click reads this table by list row.
    TablaCursosCartola.clear();
    chk_todos_cursos->setChecked(false);
    regSelecciona(opt_destino_cartola[0]);
    Combo_agno_cartola->clear();
    Combo_agno_cartola->addItems(regAnnos(std::max(QDate::currentDate().year(), regAnnoActual())));
    regFijaAnno(Combo_agno_cartola, common::loginState().AnnoActual);
}

void FormFechas::cmb_modalidad_Click()
{
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        const QString codEns = catalogs::CodigoEnsenanza(cmb_modalidad->currentText(), cn);
        // The query comes before the list is cleared. If it throws, list and table both keep their
        // former contents and still match each other.
        const auto cursos = students::CursosCartola(codEns, Combo_agno_cartola->currentText(), cn);
        // A choice without courses leaves nothing to select: the old courses would be read under
        // the new teaching type.
        lst_cursos->clear();
        chk_todos_cursos->setChecked(false);
        // Holds the courses in the order in which the rows are added next, so list row 2 is entry
        // 2 here.
        TablaCursosCartola = cursos;
        for (const students::CursoRegistro& c : cursos)
            lst_cursos->addItem(c.grado + QLatin1Char(' ') + c.letra);
    });
}

void FormFechas::chk_todos_cursos_Click()
{
    if (chk_todos_cursos->isChecked()) {
        lst_cursos->selectAll();
        return;
    }
    // The first course becomes current but not selected; after unticking, btn_rep_cursos_Click
    // asks for a choice until the user makes one.
    lst_cursos->clearSelection();
    if (lst_cursos->count() > 0)
        lst_cursos->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void FormFechas::btn_rep_cursos_Click()
{
    std::vector<students::CursoRegistro> elegidos;
    // Stops at the shorter of list and table, so that a row without an entry is not read. Rows 0
    // and 2 selected give entries 0 and 2.
    for (int i = 0; i < lst_cursos->count() && i < static_cast<int>(TablaCursosCartola.size()); ++i)
        if (lst_cursos->item(i)->isSelected())
            elegidos.push_back(TablaCursosCartola[static_cast<std::size_t>(i)]);
    if (cmb_modalidad->currentText().isEmpty() || elegidos.empty()) {
        platform::msgBox(kFaltanOpcionesRegistros);
        return;
    }
    common::AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const QString codEns = catalogs::CodigoEnsenanza(cmb_modalidad->currentText(), cn);
        const QString anno = Combo_agno_cartola->currentText();
        const common::DatosEstablecimiento e = students::EscuelaRegistros(cn);
        LanzamientoRegistro l;
        // The mode picks title and template. What is neither a raffle nor the coupon review falls
        // through to the plain statement, and only there does Chk_Rut choose between cartolarut
        // and cartolacurso.
        if (modo_ == QLatin1String("cartola_rifa_ent")) {
            l.titulo = QStringLiteral("CARTOLA DE CURSO: Entrega de Rifas");
            l.plantilla = QStringLiteral("cartola_rifa");
        } else if (modo_ == QLatin1String("cartola_rifa_rec")) {
            l.titulo = QStringLiteral("CARTOLA DE CURSO: Recepcion de Rifas");
            l.plantilla = QStringLiteral("cartola_recep_rifa");
        } else if (modo_ == QLatin1String("revision")) {
            l.titulo = QStringLiteral("DATOS PARA REVISIÓN DE CUPONERAS");
            l.plantilla = QStringLiteral("Revicup");
        } else {
            l.titulo = QStringLiteral("CARTOLA DE CURSO");
            l.plantilla = Chk_Rut->isChecked() ? QStringLiteral("cartolarut") : QStringLiteral("cartolacurso");
        }
        // Slot 3 prints the window title as the heading, so one of the branches above must have
        // set l.titulo before this list is built.
        l.formulas = {{0, regFormula("nombrecolegio", e.nombre)},
                      {1, regFormula("direccioncolegio", e.direccion)},
                      {2, regFormula("comunacolegio", e.localidad)},
                      {3, QStringLiteral("titulo= '") + l.titulo + QLatin1Char('\'')},
                      {4, regFormula("hora", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))},
                      {5, regFormula("anhoescolar", anno)}};
        l.seleccion = students::SeleccionCartola(elegidos, codEns, anno);
        regLanza(l);
    });
}

// Besides the first load, this is the way back from a run over Todas: it unlocks the five controls
// that cmb_mod_emat_Click disables, hides Limpiar and forgets the codes and the pass number.
void FormFechas::cargaEstadMat()
{
    auto& cn = common::mainConnection();
    CodEnsEstadMat.clear();
    CodDesEstadMat.clear();
    PasadaEstadMat = 0;
    TipoEnsEstadMat.clear();
    for (QWidget* w : {static_cast<QWidget*>(cmb_jor_emat), static_cast<QWidget*>(Cmb_AgnoEstadMat),
                       static_cast<QWidget*>(cmb_mod_emat), static_cast<QWidget*>(lst_emat),
                       static_cast<QWidget*>(chk_todos_emat)})
        w->setEnabled(true);
    masivo_limpiar->hide();
    lst_emat->clear();
    chk_todos_emat->setChecked(false);
    cmb_mod_emat->clear();
    cmb_mod_emat->addItems(catalogs::DescripcionesEnsenanza(cn));
    // Todas is added here and does not come from the catalogue; the later methods recognise it by
    // this text, so it must be spelled the same everywhere. An empty catalogue gets no such entry,
    // as there would be nothing to run over.
    if (cmb_mod_emat->count() > 0)
        cmb_mod_emat->addItem(QStringLiteral("Todas"));
    cmb_mod_emat->setCurrentIndex(-1);
    cmb_jor_emat->clear();
    cmb_jor_emat->addItems(catalogs::DescripcionesJornada(cn));
    if (cmb_jor_emat->count() > 0)
        cmb_jor_emat->addItem(QStringLiteral("Todas"));
    cmb_jor_emat->setCurrentIndex(-1);
    regSelecciona(opt_destino_emat[0]);
    btn_rep_emat->setEnabled(true);
    cmb_mes_emat->clear();
    cmb_mes_emat->addItems(students::NombresMeses());
    cmb_mes_emat->setCurrentIndex(-1);
    Cmb_AgnoEstadMat->clear();
    // The years end at the working year here; the clock is not asked, unlike in the enrolment
    // register and the course statements.
    Cmb_AgnoEstadMat->addItems(regAnnos(regAnnoActual()));
    regFijaAnno(Cmb_AgnoEstadMat, common::loginState().AnnoActual);
}

// The two codes and the level list belong together, because pasadaEstadMat sends the codes along
// with the levels selected in the list. It serves a single type as well as each step of Todas. The
// refilled list has nothing selected, so the Todas code follows the call with selectAll.
void FormFechas::eligeEnsenanzaEstadMat(const QString& descripcion)
{
    auto& cn = common::mainConnection();
    CodEnsEstadMat = catalogs::CodigoEnsenanza(descripcion, cn);
    CodDesEstadMat = students::CodigoCortoEnsenanza(descripcion, cn);
    // The level of an entry is its grade; a type without courses leaves no level to choose.
    lst_emat->clear();
    lst_emat->addItems(students::GradosEstadistica(CodEnsEstadMat, Cmb_AgnoEstadMat->currentText(), cn));
}

// A single type only loads its levels. Todas prepares a run over the whole sequence: it loads the
// first type, selects its levels and locks the choices, and GeneraEstadMat later walks through the
// rest. Limpiar then gives the free choice back.
void FormFechas::cmb_mod_emat_Click()
{
    common::AtrapaEnVentana(this, [this] {
        chk_todos_emat->setEnabled(true);
        // setChecked emits no clicked, so the handler is called by hand to take off the old
        // selection.
        if (chk_todos_emat->isChecked()) {
            chk_todos_emat->setChecked(false);
            chk_todos_emat_Click();
        }
        const bool todas = cmb_mod_emat->currentText() == QLatin1String("Todas");
        if (!todas) {
            eligeEnsenanzaEstadMat(cmb_mod_emat->currentText());
            return;
        }
        // Counts from 1: pass n works on entry n - 1 of SecuenciaTodas. The sequence must not be
        // empty, since its first entry is taken here.
        PasadaEstadMat = 1;
        TipoEnsEstadMat = students::SecuenciaTodas().first();
        // When the shift list has no Todas, findText gives -1 and the box stays empty;
        // btn_rep_emat_Click then reports a missing choice instead of running.
        const int jornada = cmb_jor_emat->findText(QStringLiteral("Todas"));
        cmb_jor_emat->setCurrentIndex(jornada);
        cmb_jor_emat->setEnabled(false);
        Cmb_AgnoEstadMat->setEnabled(false);
        cmb_mod_emat->setEnabled(false);
        masivo_limpiar->show();
        chk_todos_emat->setChecked(true);
        chk_todos_emat->setEnabled(false);
        lst_emat->setEnabled(false);
        eligeEnsenanzaEstadMat(TipoEnsEstadMat);
        // Disabling the list stops the user, not the code: selectAll still works, and
        // pasadaEstadMat reads the levels from this selection.
        lst_emat->selectAll();
    });
}

// Reached by a click and also from cmb_mod_emat_Click, so it goes by the present state of the box.
void FormFechas::chk_todos_emat_Click()
{
    if (chk_todos_emat->isChecked()) {
        lst_emat->selectAll();
        return;
    }
    lst_emat->clearSelection();
    if (lst_emat->count() > 0)
        lst_emat->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void FormFechas::btn_rep_emat_Click()
{
    if (corriendoEstadMat_)
        return;  // one run at a time
    if (cmb_mes_emat->currentText().isEmpty() || cmb_jor_emat->currentText().isEmpty() ||
        cmb_mod_emat->currentText().isEmpty() || lst_emat->selectedItems().isEmpty()) {
        platform::msgBox(kFaltanOpcionesEstad);
        return;
    }
    // A message box runs an event loop of its own while this handler is still at work, so another
    // click could arrive before the run ends. The flag and the disabled buttons hold it off; a
    // second run would write to the same scratch file.
    corriendoEstadMat_ = true;
    const QList<QPushButton*> botones{btn_rep_emat, btn_can_emat, masivo_limpiar};
    for (QPushButton* b : botones)
        b->setEnabled(false);
    common::AtrapaEnVentana(this, [this] {
        const QString ruta = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
        // File and table are made once per click, before the passes, because each pass adds its
        // rows to the same Detalles table.
        common::CreaBaseTemporal(ruta);
        common::CreaTablaTemporal(ruta, QStringLiteral("Detalles"), QStringLiteral("20,10"));
        GeneraEstadMat();
    });
    // Stands after the guarded work and not inside it, so a run that ends early does not skip it
    // and leave the buttons disabled.
    for (QPushButton* b : botones)
        b->setEnabled(true);
    corriendoEstadMat_ = false;
}

// Handles one teaching type: collects the choices, has the rows computed, adds them to the scratch
// table and starts the report on it. In a run over Todas it is called once per type and reads what
// eligeEnsenanzaEstadMat and selectAll have just set.
bool FormFechas::pasadaEstadMat()
{
    auto& cn = common::mainConnection();
    students::PasadaEstadistica p;
    p.anno = Cmb_AgnoEstadMat->currentText().trimmed().toInt();
    // The list starts with the first month at index 0, so its third entry gives 3. An empty choice
    // would give 0, but btn_rep_emat_Click has already turned that away.
    p.mes = cmb_mes_emat->currentIndex() + 1;
    p.codEns = CodEnsEstadMat;
    p.codDes = CodDesEstadMat;
    // Todas has no code of its own, so nothing is looked up and codJor keeps its initial value.
    if (cmb_jor_emat->currentText() != QLatin1String("Todas"))
        p.codJor = catalogs::CodigoJornada(cmb_jor_emat->currentText(), cn);
    for (int i = 0; i < lst_emat->count(); ++i)
        if (lst_emat->item(i)->isSelected())
            p.grados << lst_emat->item(i)->text();
    // Declared outside the block because the rows are still needed after it. The block itself ends
    // the progress display before the rows are copied and the report opens.
    std::vector<QStringList> filas;
    {
        common::ProgressRun progreso(QStringLiteral("Generando Estadísticas..."), static_cast<int>(p.grados.size()));
        filas = students::GeneraPasadaEstadistica(p, cn, [&](int hechos) { progreso.paso(hechos); });
    }
    // Each pass adds its rows in one transaction of the scratch file, after the ones before.
    common::CopiaFilasTemporal(filas, 20, QStringLiteral("\\KalTemp.mdb"), QStringLiteral("Detalles"));

    const common::DatosEstablecimiento e = students::EscuelaRegistros(cn);
    LanzamientoRegistro l;
    l.titulo = students::TituloEstadistica(p.mes, QString::number(p.anno));
    l.plantilla = QStringLiteral("Est_matricula");
    // Sends the report to the scratch file instead of the campus database. No selection is set,
    // since the rows to print were already chosen when they were generated.
    l.datos = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
    // Tipens and Jornada repeat the texts of the boxes, so in a run over Todas each report says
    // Todas. Niveles lists the levels of the current pass: 1, 2 and 3 are printed as 1-2-3.
    l.formulas = {{0, regFormula("nomcol", e.nombre)},
                  {1, regFormula("dircol", e.direccion)},
                  {2, regFormula("comunacol", e.localidad)},
                  {3, QStringLiteral("titulo= '") + l.titulo + QLatin1Char('\'')},
                  {4, regFormula("hora", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))},
                  {5, regFormula("Tipens", cmb_mod_emat->currentText())},
                  {6, regFormula("Niveles", p.grados.join(QLatin1Char('-')))},
                  {7, regFormula("Jornada", cmb_jor_emat->currentText())}};
    regLanza(l);
    return true;
}

void FormFechas::GeneraEstadMat()
{
    if (cmb_mod_emat->currentText() != QLatin1String("Todas")) {
        pasadaEstadMat();
        return;
    }
    platform::msgBox(QStringLiteral("Ha seleccionado todos los niveles"));
    // cmb_mod_emat_Click has prepared the first type, so each turn runs its pass before moving on.
    // With a sequence of three, the counter goes from 1 to 2 and loads at(1), then to 3 and loads
    // at(2); after the third pass it is 4, above 3, and the loop ends.
    for (;;) {
        pasadaEstadMat();
        ++PasadaEstadMat;
        if (PasadaEstadMat > static_cast<int>(students::SecuenciaTodas().size()))
            break;
        TipoEnsEstadMat = students::SecuenciaTodas().at(PasadaEstadMat - 1);
        eligeEnsenanzaEstadMat(TipoEnsEstadMat);
        lst_emat->selectAll();
    }
}

void FormFechas::masivo_limpiar_Click()
{
    common::AtrapaEnVentana(this, [this] {
        // Goes back to the free choice without CargaModo, so the window is neither centred again
        // nor the date repair repeated. modo_ is set first because muestraFrame takes its entry
        // from it.
        modo_ = QStringLiteral("Estadmat");
        muestraFrame(modo_);
        cargaEstadMat();
    });
}

void FormFechas::cargaVacantes()
{
    // Starts with a choice made, so that Aceptar has a kind to pass on even if the user touches
    // nothing.
    Opt_vacantes[0]->setChecked(true);
}

void FormFechas::btn_acep_vacantes_Click()
{
    // The kind chosen last stays for the projection's later calculations.
    static int ProyeccionDesdeFechas = 0;
    // Option i stands for kind i + 1: Vacantes Reales, the second button, gives 2. Being static,
    // the variable is shared by later windows too and lasts until the program ends.
    for (int i = 0; i < 3; ++i)
        if (Opt_vacantes[i]->isChecked())
            ProyeccionDesdeFechas = i + 1;
    common::AbreProyeccionVacantes({ProyeccionDesdeFechas});
}

void FormFechas::cargaMatNuevos()
{
    Opt_mat_nuevos[0]->setChecked(true);
}

void FormFechas::btn_ace_mat_nuevo_Click()
{
    QString ventana;
    common::OpenOptions opciones;
    // The first option's window depends on the campus, which is read from the database. If that
    // read fails, ventana stays empty and the method ends without opening anything. The second
    // option names a fixed window and sets no mode.
    if (Opt_mat_nuevos[0]->isChecked()) {
        common::AtrapaEnVentana(this, [&] {
            ventana = students::ventanaMatricula(students::CodigoCampus(common::mainConnection()));
        });
        opciones.mode = QStringLiteral("mat");
    } else if (Opt_mat_nuevos[1]->isChecked()) {
        ventana = QStringLiteral("Form_MatriReserv2");
    }
    if (ventana.isEmpty())
        return;
    // This window waits while the one it opened is open (a refused one leaves it as it was).
    QWidget* abierta = common::openWindow(ventana, opciones);
    if (!abierta)
        return;
    // Undone only when the opened window is destroyed. That window therefore has to be deleted on
    // closing; if it were merely hidden, this one would stay disabled.
    setEnabled(false);
    // If this window is deleted first, yo turns null and the lambda has nothing to enable.
    QPointer<FormFechas> yo(this);
    connect(abierta, &QObject::destroyed, this, [yo] {
        if (yo)
            yo->setEnabled(true);
    });
}

}  // namespace kalmeo::reports
