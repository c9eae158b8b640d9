/*
 * Lets the user pick a teaching type, a year and exam dates, counts the applicants by course and
 * draws the result as a paged table on a printer, a PDF or a preview. Abre checks access and
 * builds the window, abreEstadisticas fills the lists, and the click handlers reload the date
 * lists from the database as choices change. btn_rep_cursos_Click turns the controls into a
 * selection and a date range, counts, draws and then stages the table in KalTemp.mdb.
 * btn_EnviarxMail_Click works from that staged copy and not from memory, so a report has to be
 * generated first.
 */
#include "students/admissions/ui/form_estadpost.h"

#include "admin/correo.h"
#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/fechas.h"
#include "common/ui/avisos.h"
#include "common/ui/encabezados.h"
#include "common/ui/placeholder_window.h"
#include "platform/paths.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_viewer.h"
#include "menu/comandos_menus.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/admissions/ui/frames_estadpost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::students {

namespace {

// The 18 count positions of the page, 543 twips apart from 1800.
double xCuentaEstadistica(int i)
{
    // Index 0 gives 1800 and index 17 gives 11031, which leaves the last count inside the right
    // edge at 11500.
    return 1800 + 543 * i;
}

void textoEnEstadistica(platform::DrawingSurface& s, double x, double y, const QString& texto)
{
    s.moveTo(x, y);
    s.printInline(texto);
}

// Left edges of the six groups of three counts, 1630 apart. Three count positions take 1629, so
// the first count of a group stays 75 to 80 twips to the right of its edge: 1800 against 1720,
// 9945 against 9870. Changing the count spacing means changing these too.
const double kBordesEstadistica[] = {1720, 3350, 4980, 6610, 8240, 9870};

// Title, selection and column heads of a page; the rows start at 2800.
void cabezaEstadistica(platform::DrawingSurface& s, const TablaEstadistica& t, const QString& fechasTexto,
                       const std::function<void(platform::DrawingSurface&)>& encabezado)
{
    s.setFontName(QStringLiteral("Arial"));
    // Size and weight are set after this callback, so the title does not depend on those the
    // header leaves behind.
    encabezado(s);
    s.setFontSize(10);
    s.setFontBold(true);
    common::CentraTextoObjeto(s, 1000, QStringLiteral("ESTADISTICAS DE INSCRITOS PARA EL AÑO ") + t.anno);
    s.setFontSize(9);
    s.setFontBold(false);
    textoEnEstadistica(s, 100, 1300, QStringLiteral("Tipo de enseñanza  : ") + t.desEns);
    textoEnEstadistica(s, 100, 1550, QStringLiteral("Fecha de examen    : ") + fechasTexto);
    s.box(50, 2000, 11500, 2700);
    // The horizontal line starts at 1720, not at 50, so the course cell stays undivided while the
    // six groups get a lower strip for their H, M and T heads.
    s.line(1720, 2400, 11500, 2400);
    // The order of the six groups is the order of the counts in each row: cuentas[0] to [2] stand
    // under INSCRITOS, [3] to [5] under ACEPTADOS, and so on up to [17].
    const std::pair<double, const char*> cabezas[] = {{480, "CURSO"},       {2023, "INSCRITOS"}, {3562, "ACEPTADOS"},
                                                      {5180, "PENDIENTES"}, {6785, "RECHAZADOS"}, {8540, "AUSENTES"},
                                                      {10008, "MATRICULADOS"}};
    for (const auto& [x, texto] : cabezas)
        textoEnEstadistica(s, x, 2150, QString::fromLatin1(texto));
    // The remainder picks the letter: position 4 gives 1, so it gets the M of the second group.
    for (int i = 0; i < 18; ++i)
        textoEnEstadistica(s, xCuentaEstadistica(i), 2440, QString(QStringLiteral("HMT").at(i % 3)));
}

// Draws the column rules down to `hasta`. It is called when a page is finished, because only then
// is the height of its rows known. The group edges start at 2000, so they also divide the heads.
void lineasVerticalesEstadistica(platform::DrawingSurface& s, double hasta)
{
    s.line(50, 2500, 50, hasta);
    s.line(11500, 2500, 11500, hasta);
    for (double x : kBordesEstadistica)
        s.line(x, 2000, x, hasta);
}

}  // namespace

// `y` is the top of the next free row throughout. A page is closed in a fixed order: column rules,
// new page, heads, then `y` back to 2800. With no rows at all there is still one page, with heads
// and a totals box.
void DibujaEstadisticas(platform::DrawingSurface& s, const TablaEstadistica& t, const QString& fechasTexto,
                        const std::function<void(platform::DrawingSurface&)>& encabezado)
{
    // The paper size comes first because the heads are drawn on it and the page limit is taken
    // from scaleHeight afterwards.
    s.setPaperSize(platform::PaperSize::Letter);
    cabezaEstadistica(s, t, fechasTexto, encabezado);
    double y = 2800;
    const double limite = s.scaleHeight() - 500;
    for (const FilaEstadistica& f : t.filas) {
        // A subtotal takes 300 for its text and 100 for the gap after its rule, and both must fit.
        // With a limit of 15000, a course row at 14700 still fits, while a subtotal there moves to
        // the next page.
        const double alto = f.subtotal ? 400 : 300;
        if (y + alto > limite) {
            // `y` has already moved past the last row, so 100 is taken off. After a subtotal this
            // meets its rule exactly: a subtotal at 3100 has its rule at 3400 and leaves `y` at
            // 3500, so the columns end at 3400.
            lineasVerticalesEstadistica(s, y - 100);
            s.newPage();
            cabezaEstadistica(s, t, fechasTexto, encabezado);
            y = 2800;
        }
        s.setFontBold(false);
        if (f.subtotal) {
            textoEnEstadistica(s, 400, y, QStringLiteral("Subtotales"));
            // Bold starts after the label, so only the counts of a subtotal are bold.
            s.setFontBold(true);
        } else {
            textoEnEstadistica(s, 200, y, QString::number(f.grado));
            textoEnEstadistica(s, 400, y, f.jornada);
        }
        for (int i = 0; i < 18; ++i)
            textoEnEstadistica(s, xCuentaEstadistica(i), y, QString::number(f.cuentas[i]));
        s.setFontBold(false);
        y += 300;
        if (f.subtotal) {
            s.line(50, y, 11500, y);
            y += 100;
        }
    }
    // The totals box ends at y + 400, so 500 is asked for. If it does not fit, it goes alone to a
    // new page under repeated heads.
    if (y + 500 > limite) {
        lineasVerticalesEstadistica(s, y - 100);
        s.newPage();
        cabezaEstadistica(s, t, fechasTexto, encabezado);
        y = 2800;
    }
    // The columns stop at y - 100 and the totals box starts at y + 50, which leaves a gap between
    // grid and totals. The box therefore needs its own separators.
    lineasVerticalesEstadistica(s, y - 100);
    s.box(50, y + 50, 11500, y + 400);
    for (double x : kBordesEstadistica)
        s.line(x, y + 50, x, y + 400);
    s.setFontBold(true);
    textoEnEstadistica(s, 300, y + 120, QStringLiteral("TOTALES :"));
    for (int i = 0; i < 18; ++i)
        textoEnEstadistica(s, xCuentaEstadistica(i), y + 120, QString::number(t.totales[i]));
    s.setFontBold(false);
    // The document is closed here, not by the caller, so each call needs a surface of its own.
    s.endDoc();
}

namespace {

// Creates a child widget with its object name. The Qt parent owns it and deletes it, so the
// members that keep these pointers must not.
template <typename T>
T* creaEstadistica(QWidget* padre, const char* nombre)
{
    auto* w = new T(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// The report writes its staging to this path and the mail button reads it back, so both must take
// it from here.
QString rutaKalTempEstadistica()
{
    return common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
}

}  // namespace

// Access is checked before any window is built, using the menu entry that belongs to the mode. The
// window returned has no parent, so it belongs to the caller. A mode that is not handled here gets
// the placeholder window.
QWidget* Form_EstadPost::Abre(const common::OpenContext& contexto)
{
    if (!AccesoMenuAdmision(MenuDeModoEstadPost(contexto.mode))) {
        platform::msgBox(QString::fromUtf8(menu::kSinPrivilegios), platform::Icon::Information);
        return nullptr;
    }
    if (contexto.mode == QLatin1String("ranking"))
        return new Frame_ranking;
    if (contexto.mode == QLatin1String("hmayores"))
        return new Frame_HMayores;
    if (contexto.mode == QLatin1String("registropostulantes"))
        return new frame_postulantes;
    if (contexto.mode != QLatin1String("estadisticas"))
        return new common::PlaceholderWindow(contexto);
    // Held by a unique_ptr so that the window is deleted if abreEstadisticas throws while reading
    // the lists; release() hands it over only once it is filled.
    auto ventana = std::make_unique<Form_EstadPost>();
    ventana->abreEstadisticas();
    return ventana.release();
}

// Only builds and connects the controls, without touching the database. The lists stay empty until
// abreEstadisticas runs.
Form_EstadPost::Form_EstadPost(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_EstadPost"));
    setWindowTitle(QStringLiteral("Estadisticas de postulación"));
    auto* raiz = new QVBoxLayout(this);
    Frame_estadisticas = creaEstadistica<QGroupBox>(this, "Frame_estadisticas");
    Frame_estadisticas->setTitle(QStringLiteral("Generación de estadistícas de postulación"));
    raiz->addWidget(Frame_estadisticas);
    auto* g = new QGridLayout(Frame_estadisticas);
    g->addWidget(new QLabel(QStringLiteral("Año Postulación"), Frame_estadisticas), 0, 0);
    cmb_anho_est = creaEstadistica<QComboBox>(Frame_estadisticas, "cmb_anho_est");
    g->addWidget(cmb_anho_est, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), Frame_estadisticas), 1, 0);
    cmb_mod_est = creaEstadistica<QComboBox>(Frame_estadisticas, "cmb_mod_est");
    g->addWidget(cmb_mod_est, 1, 1);

    Frame_tipobusqueda = creaEstadistica<QGroupBox>(Frame_estadisticas, "Frame_tipobusqueda");
    Frame_tipobusqueda->setTitle(QStringLiteral("Tipo de búsqueda"));
    auto* tb = new QVBoxLayout(Frame_tipobusqueda);
    const char* opciones[] = {"Por fecha unica", "Por rango de fechas automaticas", "Por rango de fechas manuales"};
    for (int i = 0; i < 3; ++i) {
        opt_tipobusqueda[i] = creaEstadistica<QRadioButton>(Frame_tipobusqueda, "opt_tipobusqueda");
        opt_tipobusqueda[i]->setObjectName(QStringLiteral("opt_tipobusqueda_%1").arg(i));
        opt_tipobusqueda[i]->setText(QString::fromLatin1(opciones[i]));
        tb->addWidget(opt_tipobusqueda[i]);
        // `i` is captured by value because the loop variable is gone when the click comes. clicked
        // is not emitted by setChecked, so code that selects an option must call
        // opt_tipobusqueda_Click itself.
        connect(opt_tipobusqueda[i], &QRadioButton::clicked, this, [this, i] { opt_tipobusqueda_Click(i); });
    }
    g->addWidget(Frame_tipobusqueda, 2, 0, 1, 2);

    const char* titulos[] = {"Fecha de exámen", "Seleccione el Rango de fechas de exámenes", "Ingrese el rango de fecha"};
    for (int i = 0; i < 3; ++i) {
        Frame_fechas_est[i] = new QGroupBox(QString::fromUtf8(titulos[i]), Frame_estadisticas);
        Frame_fechas_est[i]->setObjectName(QStringLiteral("Frame_fechas_est_%1").arg(i));
        // The three date frames take grid rows 3, 4 and 5, but opt_tipobusqueda_Click leaves one
        // visible, so they appear to share one place.
        g->addWidget(Frame_fechas_est[i], 3 + i, 0, 1, 2);
    }
    auto* f0 = new QGridLayout(Frame_fechas_est[0]);
    f0->addWidget(new QLabel(QStringLiteral("Del"), Frame_fechas_est[0]), 0, 0);
    cmb_fechaexa_est = creaEstadistica<QComboBox>(Frame_fechas_est[0], "cmb_fechaexa_est");
    f0->addWidget(cmb_fechaexa_est, 0, 1);
    chk_fecha = creaEstadistica<QCheckBox>(Frame_fechas_est[0], "chk_fecha");
    chk_fecha->setText(
        QStringLiteral("Consultar desde el primer examen del año de postulación  hasta esta fecha"));
    f0->addWidget(chk_fecha, 1, 0, 1, 2);
    auto* f1 = new QGridLayout(Frame_fechas_est[1]);
    f1->addWidget(new QLabel(QStringLiteral("Del"), Frame_fechas_est[1]), 0, 0);
    cmb_fechaexa1_est = creaEstadistica<QComboBox>(Frame_fechas_est[1], "cmb_fechaexa1_est");
    f1->addWidget(cmb_fechaexa1_est, 0, 1);
    f1->addWidget(new QLabel(QStringLiteral("Al"), Frame_fechas_est[1]), 0, 2);
    cmb_fechaexa2_est = creaEstadistica<QComboBox>(Frame_fechas_est[1], "cmb_fechaexa2_est");
    f1->addWidget(cmb_fechaexa2_est, 0, 3);
    auto* f2 = new QGridLayout(Frame_fechas_est[2]);
    f2->addWidget(new QLabel(QStringLiteral("Del"), Frame_fechas_est[2]), 0, 0);
    dtp_fecha1_est = creaEstadistica<platform::DateBox>(Frame_fechas_est[2], "dtp_fecha1_est");
    f2->addWidget(dtp_fecha1_est, 0, 1);
    f2->addWidget(new QLabel(QStringLiteral("Al"), Frame_fechas_est[2]), 0, 2);
    dtp_fecha2_est = creaEstadistica<platform::DateBox>(Frame_fechas_est[2], "dtp_fecha2_est");
    f2->addWidget(dtp_fecha2_est, 0, 3);
    for (QDateEdit* d : {dtp_fecha1_est, dtp_fecha2_est}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setReadOnly(false);
    }

    auto* salida = new QGroupBox(QStringLiteral("Salida"), Frame_estadisticas);
    auto* gs = new QGridLayout(salida);
    // Radio buttons exclude each other within the same parent. Under `salida` this pair is
    // independent of the three search options.
    Opt_destino[0] = creaEstadistica<QRadioButton>(salida, "Opt_destino_0");
    Opt_destino[0]->setText(QStringLiteral("Impresora"));
    Opt_destino[1] = creaEstadistica<QRadioButton>(salida, "Opt_destino_1");
    Opt_destino[1]->setText(QStringLiteral("Pantalla"));
    cmb_printers = creaEstadistica<QComboBox>(salida, "cmb_printers");
    gs->addWidget(Opt_destino[0], 0, 0);
    gs->addWidget(Opt_destino[1], 0, 1);
    gs->addWidget(cmb_printers, 1, 0, 1, 2);
    g->addWidget(salida, 6, 0, 1, 2);

    Progbar_estad = creaEstadistica<QProgressBar>(Frame_estadisticas, "Progbar_estad");
    g->addWidget(Progbar_estad, 7, 0, 1, 2);
    btn_rep_cursos = creaEstadistica<QPushButton>(Frame_estadisticas, "btn_rep_cursos");
    btn_rep_cursos->setText(QStringLiteral("Generar Informe"));
    btn_EnviarxMail = creaEstadistica<QPushButton>(Frame_estadisticas, "btn_EnviarxMail");
    btn_EnviarxMail->setText(QStringLiteral("Enviar por E-Mail"));
    btn_can_cursos = creaEstadistica<QPushButton>(Frame_estadisticas, "btn_can_cursos");
    btn_can_cursos->setText(QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(btn_rep_cursos);
    botones->addWidget(btn_EnviarxMail);
    botones->addWidget(btn_can_cursos);
    g->addLayout(botones, 8, 0, 1, 2);
    auto* nota = new QLabel(
        QStringLiteral("Nota : Para enviar la estadistíca por E-Mail es necesario generar el informe antes."),
        Frame_estadisticas);
    nota->setObjectName(QStringLiteral("Label8"));
    g->addWidget(nota, 9, 0, 1, 2);

    // The lists take a value only by picking (a non-editable combo box discards typing).
    connect(cmb_anho_est, qOverload<int>(&QComboBox::activated), this, [this] { cmb_anho_est_Click(); });
    // activated is emitted on a user's pick, not on changes made by code, so the clear, addItems
    // and setCurrentIndex calls in the handlers do not set each other off.
    connect(cmb_mod_est, qOverload<int>(&QComboBox::activated), this, [this] { cmb_mod_est_Click(); });
    connect(cmb_fechaexa_est, qOverload<int>(&QComboBox::activated), this, [this] { cmb_fechaexa_est_Click(); });
    connect(cmb_fechaexa1_est, qOverload<int>(&QComboBox::activated), this, [this] { cmb_fechaexa1_est_Click(); });
    // Unlike the combo box signals, this one also fires when code sets the date. The end date
    // cannot lie before the start and is moved to it on each change: with 10/03 to 20/03, a new
    // start of 15/03 gives 15/03 to 15/03, and the end must be chosen again.
    connect(dtp_fecha1_est, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        dtp_fecha2_est->setMinimumDate(d);
        dtp_fecha2_est->setDate(d);
    });
    connect(Opt_destino[0], &QRadioButton::clicked, this, [this] { cmb_printers->setEnabled(true); });
    connect(Opt_destino[1], &QRadioButton::clicked, this, [this] { cmb_printers->setEnabled(false); });
    connect(btn_rep_cursos, &QPushButton::clicked, this, [this] { btn_rep_cursos_Click(); });
    connect(btn_EnviarxMail, &QPushButton::clicked, this, [this] { btn_EnviarxMail_Click(); });
    connect(btn_can_cursos, &QPushButton::clicked, this, [this] { close(); });
}

// Needs an open ConexionBD. Each list is set to -1 after filling because a combo box selects its
// first item when items are added to an empty one; this way the user has to choose type and year.
void Form_EstadPost::abreEstadisticas()
{
    auto& cn = *common::ConexionBD;
    cmb_mod_est->addItems(DescripcionesEnsenanza(cn));
    cmb_mod_est->setCurrentIndex(-1);
    cmb_anho_est->addItems(AnnosPostulacion(cn));
    cmb_anho_est->setCurrentIndex(-1);
    cmb_printers->addItems(ImpresorasOfrecidas(platform::PrinterSurface::printerNames()));
    // The first printer is preselected; with an empty list the index stays at -1 and the printer
    // name is read as empty text.
    cmb_printers->setCurrentIndex(cmb_printers->count() > 0 ? 0 : -1);
    // The search and date controls stay disabled until a year is picked in cmb_anho_est_Click.
    Frame_tipobusqueda->setEnabled(false);
    for (QGroupBox* f : Frame_fechas_est)
        f->setEnabled(false);
    chk_fecha->setEnabled(false);
    opt_tipobusqueda[0]->setChecked(true);
    // Called by hand because setChecked does not emit clicked. No year is selected yet, so
    // llenaFechas returns without a query and the call just shows the first date frame.
    opt_tipobusqueda_Click(0);
    Opt_destino[0]->setChecked(true);
    cmb_printers->setEnabled(true);
    btn_EnviarxMail->setEnabled(false);
}

void Form_EstadPost::cmb_anho_est_Click()
{
    Frame_tipobusqueda->setEnabled(true);
    for (QGroupBox* f : Frame_fechas_est)
        f->setEnabled(true);
    cmb_fechaexa_est->clear();
    cmb_fechaexa1_est->clear();
    cmb_fechaexa2_est->clear();
    dtp_fecha1_est->setDate(QDate::currentDate());
    // Repeating the click of the selected option reloads its dates for the new year.
    for (int i = 0; i < 3; ++i)
        if (opt_tipobusqueda[i]->isChecked())
            opt_tipobusqueda_Click(i);
}

// The exam dates depend on both type and year. Dropping the year makes the user pick it again, and
// that pick reloads the dates for the new type; so the working order is type first, then year.
void Form_EstadPost::cmb_mod_est_Click()
{
    cmb_anho_est->setCurrentIndex(-1);
    cmb_fechaexa_est->setCurrentIndex(-1);
    chk_fecha->setChecked(false);
    // cmb_fechaexa_est_Click may have hidden the box.
    chk_fecha->setVisible(true);
}

// Adds to the lists without clearing them, so the caller must empty them first. Without both a
// year and a type it leaves them empty.
void Form_EstadPost::llenaFechas(int indice)
{
    if (cmb_anho_est->currentText().isEmpty() || cmb_mod_est->currentText().isEmpty())
        return;
    const FechasExamen f = LeeFechasExamen(*common::ConexionBD, cmb_anho_est->currentText(), cmb_mod_est->currentText());
    if (indice == 0)
        cmb_fechaexa_est->addItems(ListaFechaUnica(f));
    else
        cmb_fechaexa1_est->addItems(f.fechas);
    // Adding items selected the first one; this undoes it, so that no date counts as chosen before
    // the user picks it.
    cmb_fechaexa_est->setCurrentIndex(-1);
    cmb_fechaexa1_est->setCurrentIndex(-1);
}

void Form_EstadPost::opt_tipobusqueda_Click(int indice)
{
    for (int i = 0; i < 3; ++i)
        Frame_fechas_est[i]->setVisible(i == indice);
    cmb_fechaexa_est->clear();
    cmb_fechaexa1_est->clear();
    cmb_fechaexa2_est->clear();
    dtp_fecha1_est->setDate(QDate::currentDate());
    // The start date's signal fires only when its date changes. If it was already today, the end
    // date would keep its old value, so it is set here too.
    if (indice == 2)
        dtp_fecha2_est->setDate(QDate::currentDate());
    chk_fecha->setChecked(false);
    chk_fecha->setEnabled(false);
    // Search 2 uses the date pickers and needs no dates from the database.
    if (indice < 2)
        Atrapa(this, [&] { llenaFechas(indice); });
}

void Form_EstadPost::cmb_fechaexa_est_Click()
{
    chk_fecha->setEnabled(true);
    // The first entry of the single-date list stands for all dates, so "up to this date" does not
    // apply to it. The tick is removed before the box is hidden because LeeControlesFechas reads
    // it even when it is not visible.
    const bool todas = cmb_fechaexa_est->currentIndex() == 0;
    if (todas)
        chk_fecha->setChecked(false);
    chk_fecha->setVisible(!todas);
}

void Form_EstadPost::cmb_fechaexa1_est_Click()
{
    // Cleared before the query, so a failed read leaves no end dates from an earlier start.
    cmb_fechaexa2_est->clear();
    Atrapa(this, [&] {
        const FechasExamen f = LeeFechasExamen(*common::ConexionBD, cmb_anho_est->currentText(), cmb_mod_est->currentText(),
                                               FechaListaSql(cmb_fechaexa1_est->currentText()));
        cmb_fechaexa2_est->addItems(f.fechas);
        cmb_fechaexa2_est->setCurrentIndex(-1);
    });
}

// Copies every control, including those of the searches not chosen; `busqueda` tells which of the
// values count.
SeleccionFechas LeeControlesFechas(const ControlesFechas& c)
{
    SeleccionFechas f;
    // The button's position becomes the enum value, so the buttons must stay in the order of
    // BusquedaFecha. With none checked, `busqueda` keeps its initial value.
    for (int i = 0; i < 3; ++i)
        if (c.busquedas[i]->isChecked())
            f.busqueda = static_cast<BusquedaFecha>(i);
    for (int i = 0; i < c.unica->count(); ++i)
        f.listaUnica << c.unica->itemText(i);
    f.elegidaUnica = c.unica->currentText();
    f.hastaEstaFecha = c.hasta->isChecked();
    f.del = c.del->currentText();
    f.al = c.al->currentText();
    f.desde = c.desde->date();
    f.hasta = c.hastaFecha->date();
    return f;
}

SeleccionEstadistica Form_EstadPost::seleccion() const
{
    SeleccionEstadistica s;
    s.tipoEnsenanza = cmb_mod_est->currentText();
    s.anno = cmb_anho_est->currentText();
    s.impresora = cmb_printers->currentText();
    // The order must follow the fields of ControlesFechas. The two range lists share a type, as do
    // the two date pickers, so swapping either pair would still compile.
    s.fechas = LeeControlesFechas({opt_tipobusqueda, cmb_fechaexa_est, chk_fecha, cmb_fechaexa1_est, cmb_fechaexa2_est,
                                   dtp_fecha1_est, dtp_fecha2_est});
    return s;
}

// Counts, draws and stages in that order. An incomplete selection ends with a message before
// anything is counted or drawn.
void Form_EstadPost::btn_rep_cursos_Click()
{
    const SeleccionEstadistica s = seleccion();
    const auto rango = RangoSeleccion(s);
    if (!rango) {
        platform::msgBox(QString::fromLatin1(kFaltanOpciones));
        return;
    }
    const bool pantalla = Opt_destino[1]->isChecked();
    // Range bounds that are yyyy-MM-dd dates are formatted for the heading; other text is shown
    // unchanged.
    auto aTexto = [](const QString& sql) {
        const QDate d = QDate::fromString(sql, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? common::FormatoFecha(d, QStringLiteral("D")) : sql;
    };
    const QString fechasTexto = aTexto(rango->inicio) + QStringLiteral(" al ") + aTexto(rango->fin);
    TablaEstadistica t;
    QString mensaje;
    // Keeps the user from starting a second report meanwhile. The handlers below only set
    // `mensaje` and fall through to setEnabled(true); a return inside the try would leave the
    // window locked.
    setEnabled(false);
    try {
        t = CuentaEstadisticas(*common::ConexionBD, s.tipoEnsenanza, s.anno, *rango);
        // At least 1, because a progress bar whose minimum and maximum are both 0 shows a busy
        // animation instead of a value.
        Progbar_estad->setMaximum(std::max(1, t.gradoMaximo));
        Progbar_estad->setValue(Progbar_estad->maximum());
        if (pantalla) {
            // A new recording for each run, so pages are not added to those of an earlier report.
            paginas_ = std::make_shared<platform::RecordingSurface>();
            DibujaEstadisticas(*paginas_, t, fechasTexto,
                               [](platform::DrawingSurface& sup) { common::MuestraEncabezadoEstab(sup, true); });
        } else {
            std::unique_ptr<platform::PrinterSurface> impresora;
            // The PDF entry is not a real printer: it writes to the bulletin folder under a fixed
            // file name.
            if (s.impresora == QLatin1String(kImpresoraPdf))
                impresora = platform::PrinterSurface::toPdf(
                    QDir(LeeAjustesBoletin().carpeta).filePath(QStringLiteral("Estadisticas_postulacion.pdf")));
            else
                impresora = std::make_unique<platform::PrinterSurface>(s.impresora);
            DibujaEstadisticas(*impresora, t, fechasTexto,
                               [](platform::DrawingSurface& sup) { common::MuestraEncabezadoEstab(sup, true); });
            // Set before the staging, so an error there replaces this text although the pages were
            // already printed.
            mensaje = QStringLiteral("Proceso de impresión OK");
        }
        // Staged only after drawing has succeeded. The mail button is enabled once there is a
        // staged table to read.
        if (EtapaEstadisticas(t, rutaKalTempEstadistica()))
            btn_EnviarxMail->setEnabled(true);
    } catch (const platform::PrintError& e) {
        // A preview, or an empty printer name, gets the font message; a named printer gets the
        // error's own text.
        mensaje = s.impresora.isEmpty() || pantalla
            ? QStringLiteral("No es posible generar la vista preliminar con el tipo de letra seleccionado\rSeleccione otro tipo.")
            : QStringLiteral("Hubo un problema al imprimir.\r") + QString::fromLocal8Bit(e.what());
    } catch (const platform::DbError& e) {
        mensaje = QString::number(e.nativeCode()) + QLatin1Char(' ') + e.message();
    } catch (const std::exception& e) {
        mensaje = QString::fromLocal8Bit(e.what());
    }
    setEnabled(true);
    Progbar_estad->setValue(0);
    if (!mensaje.isEmpty())
        platform::msgBox(mensaje);
    // An empty `mensaje` means that no step failed, so a recording broken off halfway is not
    // shown.
    if (pantalla && paginas_ && mensaje.isEmpty()) {
        // vista_ is a QPointer and becomes null when the viewer, deleted on closing, is gone. It
        // is therefore valid here only while an earlier preview still exists.
        if (vista_)
            vista_->close();
        auto* vista = new platform::report::ReportViewer(platform::report::recordedPages(paginas_), this);
        vista->setAttribute(Qt::WA_DeleteOnClose);
        vista->setWindowTitle(QStringLiteral("Estadisticas de postulación"));
        vista_ = vista;
        vista->show();
    }
}

// Writes the bulletin to a file and opens the mail settings; it sends nothing itself. The staging
// is read again on each click because another report may have replaced it since the button was
// enabled.
void Form_EstadPost::btn_EnviarxMail_Click()
{
    const auto etapa = LeeEtapaEstadisticas(rutaKalTempEstadistica());
    if (!etapa) {
        platform::msgBox(QStringLiteral("Las estadísticas generadas ya no están disponibles (otro informe las reemplazó).\r"
                                        "Genere el informe nuevamente antes de enviarlo por E-Mail."));
        return;
    }
    // Declared outside the try because the messages after it use both.
    QString ruta;
    CorreoBoletin correo;
    try {
        const AjustesBoletin ajustes = LeeAjustesBoletin();
        ruta = EscribeBoletin(ajustes.carpeta,
                              LineasBoletin(NombreColegioBoletin(*common::ConexionBD), *etapa,
                                            QDateTime::currentDateTime(), ajustes.annoTitulo));
        correo = PreparaCorreoBoletin(admin::archivoCorreo());
    } catch (const platform::FileError& e) {
        platform::msgBox(QStringLiteral("No se pudo escribir el boletín:\r") + QString::fromLocal8Bit(e.what()));
        return;
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName());
        return;
    }
    if (correo.archivoInvalido)
        platform::msgBox(QStringLiteral("El archivo de configuración de correo (correo.cfg) no tenía el formato esperado; "
                                        "se reemplazó por los valores iniciales."));
    platform::msgBox(QStringLiteral("El boletín quedó en ") + QDir::toNativeSeparators(ruta)
                     + QStringLiteral(".\rAdjúntelo al correo desde la configuración de E-Mail."));
    // Without a registered window opener the user still has the message with the path of the
    // bulletin.
    if (auto* abridor = common::windowOpener())
        abridor->openWindow(QStringLiteral("Config"));
}

}  // namespace kalmeo::students
