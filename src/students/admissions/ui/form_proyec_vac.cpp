/*
 * Projects next year's vacancies for one scenario, shows them in a grid and prints them. Abre
 * builds the window and prellena must follow, as it sets the scenario that titles, calculation and
 * report depend on. grilla_ is the model: a calculation replaces it, editing a course count
 * changes it, and muestraGrilla redraws everything from it. The report stages that same model in a
 * temporary database, so it includes the edits made by hand.
 */
#include "students/admissions/ui/form_proyec_vac.h"

#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/establecimientos.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/values.h"
#include "students/admissions/estadisticas.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The widget belongs to its parent, which deletes it. The object name is given apart from the
// member, so indexed boxes can have names such as txt_estado_1.
template <typename T>
T* creaProyeccion(QWidget* padre, const QString& nombre)
{
    auto* w = new T(padre);
    w->setObjectName(nombre);
    return w;
}

// Digits and blanks only, as the boxes of the number of students and of courses take them.
void soloDigitosProyeccion(QLineEdit* caja)
{
    // The pattern also accepts empty text and blanks alone, so the Click methods trim and test the
    // text before using it.
    caja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), caja));
}

QString proximoAnnoProyeccion()
{
    // The projection is for the year after the session year: 2025 gives 2026.
    return QString::number(static_cast<int>(platform::val(common::loginState().AnnoActual)) + 1);
}

}  // namespace

// Entry point of the window. Any role other than the administrator's gets a warning and a null
// pointer, so the caller must be ready to receive no window. The new window has no parent and
// passes to the caller.
QWidget* Form_Proyec_Vac::Abre(const common::OpenContext& contexto)
{
    if (common::loginState().CargoUsuario != QLatin1String("#ADM#")) {
        platform::msgBox(QStringLiteral("Esta ventana es solo para administradores."), platform::Icon::Warning,
                         QStringLiteral("Acceso restringido"));
        return nullptr;
    }
    (void)contexto;
    return new Form_Proyec_Vac;
}

Form_Proyec_Vac::Form_Proyec_Vac(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Proyec_Vac"));
    auto* raiz = new QVBoxLayout(this);
    Frame_proyec = creaProyeccion<QGroupBox>(this, QStringLiteral("Frame_proyec"));
    raiz->addWidget(Frame_proyec);
    auto* g = new QGridLayout(Frame_proyec);

    frame_criterios = creaProyeccion<QGroupBox>(Frame_proyec, QStringLiteral("frame_criterios"));
    auto* gc = new QGridLayout(frame_criterios);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), frame_criterios), 0, 0);
    cmb_mod_proy = creaProyeccion<QComboBox>(frame_criterios, QStringLiteral("cmb_mod_proy"));
    gc->addWidget(cmb_mod_proy, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Jornada"), frame_criterios), 1, 0);
    cmb_jor_proy = creaProyeccion<QComboBox>(frame_criterios, QStringLiteral("cmb_jor_proy"));
    gc->addWidget(cmb_jor_proy, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Alumnos por curso"), frame_criterios), 2, 0);
    txt_alu_cur = creaProyeccion<QLineEdit>(frame_criterios, QStringLiteral("txt_alu_cur"));
    soloDigitosProyeccion(txt_alu_cur);
    gc->addWidget(txt_alu_cur, 2, 1);
    btn_calc_proy = creaProyeccion<QPushButton>(frame_criterios, QStringLiteral("btn_calc_proy"));
    btn_calc_proy->setText(QStringLiteral("Calcular"));
    Btn_Limpiar = creaProyeccion<QPushButton>(frame_criterios, QStringLiteral("Btn_Limpiar"));
    Btn_Limpiar->setText(QStringLiteral("Limpiar"));
    gc->addWidget(btn_calc_proy, 3, 0);
    gc->addWidget(Btn_Limpiar, 3, 1);
    g->addWidget(frame_criterios, 0, 0);

    auto* maximas = new QGroupBox(QStringLiteral("Vacantes Máximas"), Frame_proyec);
    auto* gm = new QGridLayout(maximas);
    gm->addWidget(new QLabel(QStringLiteral("Hombres"), maximas), 0, 1);
    gm->addWidget(new QLabel(QStringLiteral("Mujeres"), maximas), 0, 2);
    const char* filas[] = {"Autorizados", "Actuales", "Estado"};
    // Table of the three member arrays, so that one loop can create the boxes and store their
    // pointers. The first index is the row and the second the sex: 0 for men, 1 for women. For
    // example cajas[1][1] is txt_actuales[1], the current number of women.
    QLineEdit** cajas[] = {txt_autoriz, txt_actuales, txt_estado};
    const char* nombres[] = {"txt_autoriz_%1", "txt_actuales_%1", "txt_estado_%1"};
    for (int f = 0; f < 3; ++f) {
        gm->addWidget(new QLabel(QString::fromLatin1(filas[f]), maximas), f + 1, 0);
        for (int i = 0; i < 2; ++i) {
            cajas[f][i] = creaProyeccion<QLineEdit>(maximas, QString::fromLatin1(nombres[f]).arg(i));
            cajas[f][i]->setReadOnly(true);
            gm->addWidget(cajas[f][i], f + 1, i + 1);
        }
    }
    g->addWidget(maximas, 0, 1);

    Frame_Esc1 = creaProyeccion<QGroupBox>(Frame_proyec, QStringLiteral("Frame_Esc1"));
    auto* ge = new QVBoxLayout(Frame_Esc1);
    Grd_proyec = creaProyeccion<platform::FlexGrid>(Frame_Esc1, QStringLiteral("Grd_proyec"));
    ge->addWidget(Grd_proyec);
    g->addWidget(Frame_Esc1, 1, 0, 1, 2);

    frame_ncursos = creaProyeccion<QGroupBox>(Frame_proyec, QStringLiteral("frame_ncursos"));
    frame_ncursos->setTitle(QStringLiteral("Cantidad de cursos"));
    auto* gn = new QHBoxLayout(frame_ncursos);
    txt_ncursos = creaProyeccion<QLineEdit>(frame_ncursos, QStringLiteral("txt_ncursos"));
    soloDigitosProyeccion(txt_ncursos);
    btn_acep_cursos = creaProyeccion<QPushButton>(frame_ncursos, QStringLiteral("btn_acep_cursos"));
    btn_acep_cursos->setText(QStringLiteral("Aceptar"));
    btn_can_cursos = creaProyeccion<QPushButton>(frame_ncursos, QStringLiteral("btn_can_cursos"));
    btn_can_cursos->setText(QStringLiteral("Cancelar"));
    gn->addWidget(txt_ncursos);
    gn->addWidget(btn_acep_cursos);
    gn->addWidget(btn_can_cursos);
    g->addWidget(frame_ncursos, 2, 0);

    frame_salida = creaProyeccion<QGroupBox>(Frame_proyec, QStringLiteral("frame_salida"));
    auto* gs = new QHBoxLayout(frame_salida);
    Opt_destino_proyec[0] = creaProyeccion<QRadioButton>(frame_salida, QStringLiteral("Opt_destino_proyec_0"));
    Opt_destino_proyec[0]->setText(QStringLiteral("Pantalla"));
    Opt_destino_proyec[1] = creaProyeccion<QRadioButton>(frame_salida, QStringLiteral("Opt_destino_proyec_1"));
    Opt_destino_proyec[1]->setText(QStringLiteral("Impresora"));
    btn_gen_rep = creaProyeccion<QPushButton>(frame_salida, QStringLiteral("btn_gen_rep"));
    btn_gen_rep->setText(QStringLiteral("Generar Reporte"));
    btn_Cancelar = creaProyeccion<QPushButton>(frame_salida, QStringLiteral("btn_Cancelar"));
    btn_Cancelar->setText(QStringLiteral("Cancelar"));
    gs->addWidget(Opt_destino_proyec[0]);
    gs->addWidget(Opt_destino_proyec[1]);
    gs->addWidget(btn_gen_rep);
    gs->addWidget(btn_Cancelar);
    g->addWidget(frame_salida, 2, 1);

    Opt_destino_proyec[0]->setChecked(true);
    // The boxes start with a number because the calculation and the report read their text. The 0
    // in txt_alu_cur is outside the range accepted by btn_calc_proy_Click, so the user has to
    // enter a class size.
    for (QLineEdit* c : {txt_ncursos, txt_alu_cur, txt_autoriz[0], txt_autoriz[1], txt_actuales[0], txt_actuales[1],
                         txt_estado[0], txt_estado[1]})
        c->setText(QStringLiteral("0"));
    frame_ncursos->hide();
    // There is nothing to print until a calculation has finished.
    btn_gen_rep->setEnabled(false);

    connect(cmb_mod_proy, qOverload<int>(&QComboBox::activated), this, [this] { cmb_mod_proy_Click(); });
    connect(btn_calc_proy, &QPushButton::clicked, this, [this] { btn_calc_proy_Click(); });
    connect(Btn_Limpiar, &QPushButton::clicked, this, [this] { Btn_Limpiar_Click(); });
    connect(Grd_proyec, &platform::FlexGrid::cellClicked, this, [this](int f, int c) { Grd_proyec_Click(f, c); });
    connect(btn_acep_cursos, &QPushButton::clicked, this, [this] { btn_acep_cursos_Click(); });
    connect(btn_can_cursos, &QPushButton::clicked, this, [this] { btn_can_cursos_Click(); });
    connect(btn_gen_rep, &QPushButton::clicked, this, [this] { btn_gen_rep_Click(); });
    connect(btn_Cancelar, &QPushButton::clicked, this, [this] { close(); });

    Atrapa(this, [this] {
        cmb_mod_proy->addItems(DescripcionesEnsenanza(*common::ConexionBD));
        cmb_jor_proy->addItems(DescripcionesJornada(*common::ConexionBD));
    });
    // Filling an empty combo selects its first entry. Going back to -1 leaves the text empty, and
    // that is how btn_calc_proy_Click notices that no choice was made.
    cmb_mod_proy->setCurrentIndex(-1);
    cmb_jor_proy->setCurrentIndex(-1);
}

// Sets the scenario, the titles and the starting grid. For an unknown scenario there are no titles
// and the grid stays unfilled; calculation and report make the same test and do nothing.
void Form_Proyec_Vac::prellena(const common::AperturaVacantes& apertura)
{
    escenario_ = apertura.escenario;
    const auto titulos = TitulosDeEscenario(escenario_);
    if (!titulos)
        return;
    setWindowTitle(QStringLiteral("Proyección de vacantes año ") + proximoAnnoProyeccion() + titulos->caption);
    Frame_proyec->setTitle(titulos->marco);
    grilla_ = GrillaInicial(escenario_, common::loginState().AnnoActual);
    muestraGrilla();
}

// Redraws the whole grid from grilla_, so it must be called after every change to the model.
// Nothing is read back from the cells.
void Form_Proyec_Vac::muestraGrilla()
{
    platform::FlexGrid& g = *Grd_proyec;
    g.clear();
    g.setCols(15);
    // Two heading rows come before the data: the row at index 0 of the model is grid row 2.
    // Grd_proyec_Click subtracts the same 2, so both must change together.
    g.setRows(2 + static_cast<int>(grilla_.filas.size()));
    g.setFixedRows(2);
    g.setFixedCols(2);
    // The loop also stops at the end of the first heading list, so an empty model draws no
    // headings. The second list is read with the same index and must be at least as long.
    for (int c = 0; c < 15 && c < grilla_.encabezado0.size(); ++c) {
        g.setTextMatrix(0, c, grilla_.encabezado0[c]);
        g.setTextMatrix(1, c, grilla_.encabezado1[c]);
        g.setColAlignment(c, Qt::AlignCenter);
        g.setColWidth(c, escenario_ == 2 && c >= 2 && c <= 7 ? 1100 : 1000);
    }
    if (!grilla_.encabezado0.isEmpty())
        g.mergeEqualCells(0);
    const QColor caraBoton = palette().color(QPalette::Button);
    for (size_t i = 0; i < grilla_.filas.size(); ++i) {
        const int fila = static_cast<int>(i) + 2;
        for (int c = 0; c < 15; ++c)
            g.setTextMatrix(fila, c, grilla_.filas[i][c].mostrada());
        const FilaProyeccion tipo = grilla_.tipos[i];
        // Subtotals and the school's total are set apart by the button colour from column 2 on;
        // the two fixed columns keep their own look.
        if (tipo == FilaProyeccion::SubtotalNivel || tipo == FilaProyeccion::Colegio)
            for (int c = 2; c < 15; ++c)
                g.setCellBackColor(fila, c, caraBoton);
        // Column 12 holds the number of courses, the figure edited in frame_ncursos. Blue on the
        // button colour makes it stand out in the first row of each level.
        if (tipo == FilaProyeccion::PrimeraDeNivel) {
            g.setCellBackColor(fila, 12, caraBoton);
            g.setCellForeColor(fila, 12, QColor(0, 0, 255));
        }
        // Column 14 is red below zero; exactly 0 stays black.
        if (tipo == FilaProyeccion::PrimeraDeNivel || tipo == FilaProyeccion::SubtotalNivel)
            g.setCellForeColor(fila, 14, grilla_.filas[i][14].numero < 0 ? Qt::red : Qt::black);
    }
}

// Turns the description into its short code and looks up the authorised places for it in data read
// from the Windows folder. The pair comes as men, then women. The calculation takes these figures
// back from the boxes, so this has to run before it.
void Form_Proyec_Vac::cmb_mod_proy_Click()
{
    Atrapa(this, [this] {
        const QString codDes = CodigoCortoEnsenanza(*common::ConexionBD, cmb_mod_proy->currentText());
        const auto [h, m] = AutorizadosPara(LeeCapacDat(common::CarpetaEspecial(common::CSIDL_WINDOWS)), codDes);
        txt_autoriz[0]->setText(QString::number(h));
        txt_autoriz[1]->setText(QString::number(m));
    });
}

// Checks the criteria, builds the projection and compares the current students with the authorised
// places.
void Form_Proyec_Vac::btn_calc_proy_Click()
{
    if (cmb_mod_proy->currentText().isEmpty() || cmb_jor_proy->currentText().isEmpty()
        || txt_alu_cur->text().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Faltan opciones necesarias "));
        return;
    }
    const int alumnos = static_cast<int>(platform::val(txt_alu_cur->text()));
    // Both ends are included: 1 and 45 pass, 0 and 46 are refused. The text is selected so that it
    // can be typed over.
    if (alumnos <= 0 || alumnos > 45) {
        platform::msgBox(QStringLiteral("Rango de alumnos por cursos [1 a 45]"));
        txt_alu_cur->setFocus();
        txt_alu_cur->selectAll();
        return;
    }
    if (!TitulosDeEscenario(escenario_))
        return;
    // Cleared before the work starts, so a calculation that breaks off does not leave the totals
    // of the previous one on view.
    for (QLineEdit* c : {txt_actuales[0], txt_actuales[1], txt_estado[0], txt_estado[1]})
        c->setText(QStringLiteral("0"));
    // Blocks further clicks during the calculation. The matching setEnabled(true) stands after the
    // guarded block and not inside it, so that an error caught there does not leave the window
    // locked.
    setEnabled(false);
    Atrapa(this, [&] {
        auto& cn = *common::ConexionBD;
        const auto tipos = LeeTiposEnsenanzaNivel(cn);
        const QString codDes = CodigoCortoEnsenanza(cn, cmb_mod_proy->currentText());
        const auto camino = ArmaCambioNivel(tipos, codDes);
        const CriteriosProyeccion c{escenario_, CodigoJornada(cn, cmb_jor_proy->currentText()),
                                    common::loginState().AnnoActual, alumnos};
        // When no chain of levels can be built for the chosen type, the starting grid is shown
        // instead of a projection.
        grilla_ = camino ? CargaEscenario(cn, tipos, *camino, c) : GrillaInicial(escenario_, c.annoActual);
        int h = grilla_.actualesH, m = grilla_.actualesM;
        // Types EB and EM are counted together: choosing one adds the current students of the
        // other to the totals, but not to the grid. With 200 men in EB and 150 in EM, the box
        // shows 350 for either choice. Other types have no counterpart and keep their own totals.
        const QString otro = codDes.toUpper() == QLatin1String("EB")   ? QStringLiteral("EM")
                             : codDes.toUpper() == QLatin1String("EM") ? QStringLiteral("EB")
                                                                       : QString();
        if (!otro.isEmpty()) {
            QString codOtro;
            // The comparison ignores case, but the code is kept as it was stored, because
            // ArmaCambioNivel receives it in that form. If several match, the last one counts.
            for (const TipoEnsenanzaNivel& t : tipos)
                if (t.codDes.toUpper() == otro)
                    codOtro = t.codDes;
            if (const auto complemento = ArmaCambioNivel(tipos, codOtro)) {
                const auto [h2, m2] = TraeValores(cn, *complemento, c);
                h += h2;
                m += m2;
            }
        }
        // Kept apart from the box, so that later edits of the courses use the class size of this
        // calculation even if the user has typed another one since.
        alumnosCalculo_ = alumnos;
        muestraGrilla();
        txt_actuales[0]->setText(QString::number(h));
        txt_actuales[1]->setText(QString::number(m));
        // State is authorised less current: 400 authorised and 380 current give 20, while 415
        // current give -15.
        txt_estado[0]->setText(QString::number(static_cast<int>(platform::val(txt_autoriz[0]->text())) - h));
        txt_estado[1]->setText(QString::number(static_cast<int>(platform::val(txt_autoriz[1]->text())) - m));
        // Last step of the block, so a first calculation that fails leaves the report disabled.
        btn_gen_rep->setEnabled(true);
    });
    setEnabled(true);
}

// Opens the small frame for the number of courses when the cell can be edited. Clicks on the
// headings give -2 or -1 after the subtraction, so the test must come before grilla_.filas is
// indexed.
void Form_Proyec_Vac::Grd_proyec_Click(int fila, int columna)
{
    if (!EsCeldaCursos(grilla_, fila - 2, columna))
        return;
    filaEditada_ = fila - 2;
    // The other frames are locked while the count is edited. A new calculation or a clearing would
    // replace grilla_, and filaEditada_ could then point to another row or to none.
    frame_criterios->setEnabled(false);
    frame_salida->setEnabled(false);
    Frame_Esc1->setEnabled(false);
    txt_ncursos->setText(grilla_.filas[filaEditada_][12].mostrada());
    frame_ncursos->show();
    txt_ncursos->setFocus();
    txt_ncursos->selectAll();
}

// Blank text is told to the user and 0 courses is allowed. If EditaCursos refuses the value, the
// frame stays open and the grid is not redrawn.
void Form_Proyec_Vac::btn_acep_cursos_Click()
{
    const QString texto = txt_ncursos->text().trimmed();
    if (texto.isEmpty()) {
        platform::msgBox(QStringLiteral("Ingrese la cantidad de cursos."));
        txt_ncursos->setFocus();
        return;
    }
    const int cursos = static_cast<int>(platform::val(texto));
    // EditaCursos works on the model in place, with the class size of the last calculation.
    if (cursos < 0 || !EditaCursos(grilla_, filaEditada_, cursos, alumnosCalculo_))
        return;
    muestraGrilla();
    // Cancelling only unlocks the frames and hides this one, so it also serves to finish an
    // accepted edit.
    btn_can_cursos_Click();
}

// Undoes the locking made by Grd_proyec_Click. The model is not touched, so the count typed is
// simply dropped.
void Form_Proyec_Vac::btn_can_cursos_Click()
{
    frame_criterios->setEnabled(true);
    frame_salida->setEnabled(true);
    Frame_Esc1->setEnabled(true);
    frame_ncursos->hide();
}

// Returns to the starting grid of the same scenario; titles and scenario remain. The report is
// disabled again because the grid no longer holds a calculation.
void Form_Proyec_Vac::Btn_Limpiar_Click()
{
    cmb_mod_proy->setCurrentIndex(-1);
    cmb_jor_proy->setCurrentIndex(-1);
    for (QLineEdit* c : {txt_alu_cur, txt_actuales[0], txt_actuales[1], txt_estado[0], txt_estado[1]})
        c->setText(QStringLiteral("0"));
    btn_gen_rep->setEnabled(false);
    grilla_ = GrillaInicial(escenario_, common::loginState().AnnoActual);
    muestraGrilla();
}

// Writes the model to a staging database, passes headings and totals to the report as formulas,
// and runs it on that database. The rows have to be staged before setAction, which makes the
// report.
void Form_Proyec_Vac::btn_gen_rep_Click()
{
    const auto titulos = TitulosDeEscenario(escenario_);
    if (!titulos)
        return;
    const QString ruta = common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
    Atrapa(this, [&] {
        EtapaProyeccion(grilla_, ruta);
        const common::DatosEstablecimiento e = common::LeeDatosEstablecimiento(*common::ConexionBD);
        const QString proximo = proximoAnnoProyeccion();
        auto& cr = common::CrystalReport();
        cr.setWindowTitle(windowTitle().toUpper());
        // Each entry opens an apostrophe that it does not close; the loop below adds the closing
        // one. So hora = '10:15:00 is sent as hora = '10:15:00'.
        const QStringList formulas{
            QStringLiteral("nomcol = '") + e.nombre, QStringLiteral("dircol = '") + e.direccion,
            QStringLiteral("comunacol = '") + e.localidad, QStringLiteral("titulo= '") + windowTitle().toUpper(),
            QStringLiteral("hora = '") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
            QStringLiteral("Tipens = '") + cmb_mod_proy->currentText(),
            QStringLiteral("AnhoAct = '") + common::loginState().AnnoActual, QStringLiteral("AnhoProx = '") + proximo,
            QStringLiteral("AutHom = '") + txt_autoriz[0]->text(), QStringLiteral("AutMuj = '") + txt_autoriz[1]->text(),
            QStringLiteral("ActHom = '") + txt_actuales[0]->text(), QStringLiteral("ActMuj = '") + txt_actuales[1]->text(),
            QStringLiteral("EstHom = '") + txt_estado[0]->text(), QStringLiteral("EstMuj = '") + txt_estado[1]->text(),
            QStringLiteral("Encab1 = '") + titulos->encab1, QStringLiteral("Encab2 = '") + titulos->encab2,
            QStringLiteral("Encab3 = '") + titulos->encab3, QStringLiteral("Encab4 = 'CURSOS ") + proximo,
            QStringLiteral("TipoInforme = '") + titulos->marco, QStringLiteral("Aluxcur= '") + txt_alu_cur->text(),
            QStringLiteral("Jornada= '") + cmb_jor_proy->currentText()};
        // The report object is shared, so formulas are cleared before use and again at the end.
        // The 21 set here fit within the 30 cleared; a longer list needs a larger number in both
        // calls.
        common::LimpiaFormulas(cr, 30);
        for (int i = 0; i < formulas.size(); ++i)
            cr.setFormula(i, formulas[i] + QLatin1Char('\''));
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\Proyec_vac.rpt"));
        cr.setDataFile(0, ruta);
        cr.setWindowState(2);
        cr.setSelectionFormula(QString());
        // Destination 1 is the printer and 0 the screen, following the two option buttons.
        cr.setDestination(Opt_destino_proyec[1]->isChecked() ? 1 : 0);
        // The rows are read when the report is made, so the staging file can go at once.
        cr.setAction(1);
        cr.setSelectionFormula(QString());
        common::LimpiaFormulas(cr, 30);
    });
    // Stands outside the guarded block, so the staging file is removed even when an error is
    // caught while the report is made.
    QFile::remove(platform::resolveLocalPath(ruta));
}

}  // namespace kalmeo::students
