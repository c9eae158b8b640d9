/*
 * Drives the "Actas Finales" window: a user picks year, modality, level and letter, the course is
 * built in the database, and the result is printed as an acta or as certificates. Two further
 * paths write the TXT files and list, save or export the graduates. ModoActa decides what the Next
 * button does with the chosen course, while AgnoActa carries the year between all paths. The
 * summary boxes are also working state: later steps read the course and its key back from their
 * text, so they must be filled before anything is built or printed. Database and report work runs
 * inside an Ocupado guard, and its failures end in message boxes.
 */
#include "students/records/ui/frm_acta_final.h"

#include "common/base_temporal.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/documentos.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "students/admissions/ui/ficha_ui.h"
#include "students/records/archivos_ministerio.h"
#include "students/records/certificado_acta.h"
#include "students/records/conexion_acta.h"
#include "students/records/impresion_acta.h"
#include "students/records/listas_acta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace kalmeo::students {

// The busy ring: 23 shapes whose colours move one place every 50 ms while it shows.
class AnilloOcupado : public QWidget {
public:
    // Starts hidden with the timer idle. The parent owns the ring and the ring owns the timer, so
    // neither needs deleting by hand.
    explicit AnilloOcupado(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
    {
        setObjectName(QStringLiteral("fraConeccion"));
        setFixedSize(90, 90);
        timer_->setObjectName(QStringLiteral("tmConeccion"));
        timer_->setInterval(50);
        connect(timer_, &QTimer::timeout, this, [this] {
            // Wraps from 22 back to 0, so one full turn takes 23 ticks of 50 ms, or 1.15 seconds.
            posicion_ = (posicion_ + 1) % 23;
            update();
        });
        hide();
    }
    // The timer runs only while the ring is visible. It ticks only when events are processed, so
    // work that blocks the event loop also freezes the ring.
    void muestra(bool si)
    {
        setVisible(si);
        if (si) {
            // The ring shares its parent with the window's main frame, so it has to be raised or
            // it could be drawn behind that frame.
            raise();
            timer_->start();
        } else {
            timer_->stop();
        }
        // repaint() draws at once, where update() would wait for the event loop. The caller
        // usually goes straight into blocking work, so a queued paint would come too late to show
        // the ring.
        if (QWidget* w = window())
            w->repaint();
    }
    bool gira() const { return timer_->isActive(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centro(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 23; ++i) {
            // Steps from the leading position to shape i. Adding 23 keeps the left operand of %
            // from going negative: with posicion_ 10, shape 12 gives 2 and shape 9 gives 22.
            const int distancia = (i - posicion_ + 23) % 23;
            // Distances 0 to 5 are coloured, with hues from 20 to 170 in steps of 30; the other 17
            // shapes are grey. Distance 2, for example, gets hue 80.
            const QColor color = distancia < 6 ? QColor::fromHsv(20 + distancia * 30, 220, 240) : QColor(220, 220, 220);
            const double angulo = 2 * M_PI * i / 23;
            p.setBrush(color);
            p.setPen(Qt::NoPen);
            // Places the shapes on a circle of radius 34. With their own radius of 5 they reach 39
            // from the centre, inside the 45 that the fixed 90 by 90 size allows.
            p.drawEllipse(centro + QPointF(std::cos(angulo) * 34, std::sin(angulo) * 34), 5, 5);
        }
    }

private:
    QTimer* timer_;
    int posicion_ = 10;
};

// One command at a time: the window's commands stay off while one runs, and the busy ring turns.
class frmActaFinal::Ocupado {
public:
    // Sets the flag that the click handlers test and turns the frames off before the ring is
    // shown, so the repaint made by the ring already draws them disabled. The flag is a plain
    // bool, so two guards must not be nested: the inner one would release the window early.
    explicit Ocupado(frmActaFinal& v) : v_(v)
    {
        v_.ocupado_ = true;
        for (QWidget* w : {v_.fraBotPro, v_.fraCurso, v_.fraActa, v_.fraCert, v_.fraNomLic})
            w->setEnabled(false);
        v_.MuestraConeccion(true, 0, 3960);
    }
    // Runs on normal exit, early return and exception alike, so the window cannot stay locked. It
    // enables all five frames whatever their state was before; a frame that has to be off
    // afterwards must be disabled after the guard ends.
    ~Ocupado()
    {
        v_.MuestraConeccion(false, 0, 0);
        for (QWidget* w : {v_.fraBotPro, v_.fraCurso, v_.fraActa, v_.fraCert, v_.fraNomLic})
            w->setEnabled(true);
        v_.ocupado_ = false;
    }

private:
    frmActaFinal& v_;
};

namespace {

// Tests the specific error types first, because they carry more than what() does. A database error
// with code 5 and message "abc" reads "5 abc"; a file error shows its description with the path in
// brackets.
QString textoFalla(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const platform::DbError*>(&e))
        return QString::number(db->nativeCode()) + QLatin1Char(' ') + db->message();
    if (const auto* archivo = dynamic_cast<const platform::FileError*>(&e))
        return archivo->description() + QStringLiteral(" (") + archivo->path() + QLatin1Char(')');
    return QString::fromUtf8(e.what());
}

// Takes the server and database from the login state. NombreBD is used only when
// BaseDatosConectada is empty, so the database actually connected wins over the configured one.
std::shared_ptr<platform::Connection> conexionPropia()
{
    const common::LoginState& s = common::loginState();
    return AbreConexionActa(s.ServidorBD, s.BaseDatosConectada.isEmpty() ? s.NombreBD : s.BaseDatosConectada);
}

template <typename W>
W* enMarco(QWidget* marco, W* w)
{
    w->setParent(marco);
    return w;
}

}  // namespace

// Builds every frame once, connects the signals and hides all but the top row of buttons; the
// handlers then only show, hide, enable and fill. Qt parents own the widgets, so the order of
// creation matters just where one widget is the parent of another.
frmActaFinal::frmActaFinal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmActaFinal"));
    setWindowTitle(QStringLiteral("Actas Finales"));
    fraPrincipal = crea<QWidget>(this, "fraPrincipal");
    auto* principal = new QVBoxLayout(fraPrincipal);

    fraBotPro = crea<QGroupBox>(fraPrincipal, "fraBotPro");
    auto* botones = new QHBoxLayout(fraBotPro);
    const char* titulos[] = {"&Certificados", "&Actas", "&TXT Actas", "&Nomina Licenciados"};
    for (int i = 0; i < 4; ++i) {
        cmdActaRech[i] = crea<QPushButton>(fraBotPro, "cmdActaRech", QString::fromUtf8(titulos[i]));
        // The loop creates the buttons under one shared object name, so the index is added to tell
        // them apart. The same is done for the other widget arrays below.
        cmdActaRech[i]->setObjectName(QStringLiteral("cmdActaRech_%1").arg(i));
        botones->addWidget(cmdActaRech[i]);
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        connect(cmdActaRech[i], &QPushButton::clicked, this, [this, i] { cmdActaRech_Click(i); });
    }
    principal->addWidget(fraBotPro);

    // The course.
    fraCurso = crea<QGroupBox>(fraPrincipal, "fraCurso");
    auto* gc = new QGridLayout(fraCurso);
    cmbSelAgno = crea<QComboBox>(fraCurso, "cmbSelAgno");
    lstModalidad = crea<QListWidget>(fraCurso, "lstModalidad");
    lstNivel = crea<QListWidget>(fraCurso, "lstNivel");
    lstLetra = crea<QListWidget>(fraCurso, "lstLetra");
    gc->addWidget(new QLabel(QStringLiteral("Seleccion el Año"), fraCurso), 0, 0);
    gc->addWidget(cmbSelAgno, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza"), fraCurso), 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("Grado"), fraCurso), 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Letra"), fraCurso), 1, 2);
    gc->addWidget(lstModalidad, 2, 0);
    gc->addWidget(lstNivel, 2, 1);
    gc->addWidget(lstLetra, 2, 2);
    const char* verActa[] = {"&Siguiente >>", "&Cancelar", "Comple&to"};
    auto* filaBotones = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        cmdVerActa[i] = crea<QPushButton>(fraCurso, "cmdVerActa", QString::fromUtf8(verActa[i]));
        cmdVerActa[i]->setObjectName(QStringLiteral("cmdVerActa_%1").arg(i));
        filaBotones->addWidget(cmdVerActa[i]);
        connect(cmdVerActa[i], &QPushButton::clicked, this, [this, i] { cmdVerActa_Click(i); });
    }
    cmdElBoton = crea<QPushButton>(fraCurso, "cmdElBoton", QStringLiteral("Profes y sub sec"));
    filaBotones->addWidget(cmdElBoton);
    gc->addLayout(filaBotones, 3, 0, 1, 3);
    principal->addWidget(fraCurso);

    // The course's summary.
    fraResumen = crea<QGroupBox>(fraPrincipal, "fraResumen");
    auto* gr = new QGridLayout(fraResumen);
    const char* etiquetas[] = {"Modalidad de Enseñanza",
                               "Curso",
                               "Matricula al 30 de Abril",
                               "Ingresos entre el 1º de Mayo y el 29 de Noviembre",
                               "Retirados entre 1º de Mayo y 29 de Noviembre",
                               "Matrícula 30 de noviembre (final)",
                               "Promovidos",
                               "Inasistencia",
                               "Rendimiento",
                               "Total de Reprobados",
                               "Encargado de Confeccion del Acta",
                               "Establecimiento",
                               "Establecimiento",
                               "Observaciones"};
    // Row i of the grid is box i. Boxes 0 and 1 hold the modality and the course, 2 to 9 the eight
    // totals, 10 the person in charge, 11 the RBD, 12 the school's name and 13 the remarks. Other
    // methods use these numbers directly, so a new row must not shift them.
    for (int i = 0; i < 14; ++i) {
        txtActaCurso[i] = crea<QLineEdit>(fraResumen, "txtActaCurso");
        txtActaCurso[i]->setObjectName(QStringLiteral("txtActaCurso_%1").arg(i));
        // Only the person in charge and the remarks are typed by the user; the other boxes are
        // filled by code and read back as the course's key.
        if (i != 10 && i != 13)
            txtActaCurso[i]->setReadOnly(true);
        if (i == 12) {
            // The school's name: a click asks whether to change the school's data, and changes nothing.
            auto* etiqueta = crea<QPushButton>(fraResumen, "lblActaCurso_12", QString::fromUtf8(etiquetas[i]));
            etiqueta->setFlat(true);
            connect(etiqueta, &QPushButton::clicked, this, [] {
                platform::msgBox(QStringLiteral("Modifica datos del Colegio"), platform::Icon::Question,
                                 QStringLiteral("Datos..."), platform::Buttons::YesNo);
            });
            gr->addWidget(etiqueta, i, 0);
        } else {
            gr->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), fraResumen), i, 0);
        }
        gr->addWidget(txtActaCurso[i], i, 1);
        // The detail buttons start at row 2, hence the shift: row 2 gets cmdDetalle[0] and row 8
        // gets cmdDetalle[6]. Row 9, the total of failed students, has none.
        if (i >= 2 && i <= 8) {
            cmdDetalle[i - 2] = crea<QPushButton>(fraResumen, "cmdDetalle", QStringLiteral("···"));
            cmdDetalle[i - 2]->setObjectName(QStringLiteral("cmdDetalle_%1").arg(i - 2));
            gr->addWidget(cmdDetalle[i - 2], i, 2);
            connect(cmdDetalle[i - 2], &QPushButton::clicked, this, [] { platform::msgBox(QStringLiteral("En Desarrollo")); });
        }
    }
    common::LimitaCaja(txtActaCurso[10], 100);
    common::LimitaCaja(txtActaCurso[13], 255);
    Mayusculas(txtActaCurso[10]);
    Mayusculas(txtActaCurso[13]);
    // A child of fraResumen, so it appears and disappears with the summary. The busy guard
    // disables this inner frame by itself, since the summary frame is not in its list.
    fraActa = crea<QGroupBox>(fraResumen, "fraActa");
    auto* ga = new QGridLayout(fraActa);
    const char* actCurs[] = {"&Imprimir Acta", "Bloquear Acta", "&Profesores"};
    for (int i = 0; i < 3; ++i) {
        cmdActCurs[i] = crea<QPushButton>(fraActa, "cmdActCurs", QString::fromUtf8(actCurs[i]));
        cmdActCurs[i]->setObjectName(QStringLiteral("cmdActCurs_%1").arg(i));
        ga->addWidget(cmdActCurs[i], 0, i);
        connect(cmdActCurs[i], &QPushButton::clicked, this, [this, i] { cmdActCurs_Click(i); });
    }
    auto* destino = new QGroupBox(QStringLiteral("Destino"), fraActa);
    auto* gd = new QHBoxLayout(destino);
    // Both destinations share the parent "destino", which makes them one exclusive pair. Printing
    // tests only OptDestino[0], so anything but the printer counts as the screen.
    OptDestino[0] = crea<QRadioButton>(destino, "OptDestino_0", QStringLiteral("&Impresora"));
    OptDestino[1] = crea<QRadioButton>(destino, "OptDestino_1", QStringLiteral("&Pantalla"));
    chkH1 = crea<QCheckBox>(destino, "chkH1", QStringLiteral("hoja1"));
    chkH2 = crea<QCheckBox>(destino, "chkH2", QStringLiteral("hoja 2"));
    lblcopia = crea<QLabel>(destino, "lblcopia", QStringLiteral("Copias"));
    txtCopias = crea<QSpinBox>(destino, "txtCopias");
    txtCopias->setRange(1, 99);
    txtCopias->setValue(3);
    for (QWidget* w : std::initializer_list<QWidget*>{OptDestino[0], OptDestino[1], chkH1, chkH2, lblcopia, txtCopias})
        gd->addWidget(w);
    for (int i = 0; i < 2; ++i)
        connect(OptDestino[i], &QRadioButton::clicked, this, [this, i] { OptDestino_Click(i); });
    ga->addWidget(destino, 1, 0, 1, 3);
    // Row 14 is the first one free after the fourteen boxes in rows 0 to 13.
    gr->addWidget(fraActa, 14, 0, 1, 3);
    principal->addWidget(fraResumen);

    // The certificates.
    fraCert = crea<QGroupBox>(fraPrincipal, "fraCert");
    auto* gce = new QGridLayout(fraCert);
    const char* certif[] = {"Certificado Anual de Estudios", "Nombre del Alumno", ""};
    for (int i = 0; i < 3; ++i) {
        lblCertif[i] = crea<QLabel>(fraCert, "lblCertif", QString::fromUtf8(certif[i]));
        lblCertif[i]->setObjectName(QStringLiteral("lblCertif_%1").arg(i));
    }
    optAls[0] = crea<QRadioButton>(fraCert, "optAls_0", QStringLiteral("Por Alumno"));
    optAls[1] = crea<QRadioButton>(fraCert, "optAls_1", QStringLiteral("Curso completo"));
    lstNomAls = crea<QListWidget>(fraCert, "lstNomAls");
    // Several students can be selected at once; cmdEmiCert_Click prints one certificate for each
    // selected line.
    lstNomAls->setSelectionMode(QAbstractItemView::ExtendedSelection);
    optDesCert[0] = crea<QRadioButton>(fraCert, "optDesCert_0", QStringLiteral("Impresora"));
    optDesCert[1] = crea<QRadioButton>(fraCert, "optDesCert_1", QStringLiteral("Pantalla"));
    cmdEmiCert[0] = crea<QPushButton>(fraCert, "cmdEmiCert_0", QStringLiteral("Imprimir"));
    cmdEmiCert[1] = crea<QPushButton>(fraCert, "cmdEmiCert_1", QStringLiteral("Cancelar"));
    gce->addWidget(lblCertif[0], 0, 0);
    gce->addWidget(lblCertif[2], 0, 1);
    gce->addWidget(optAls[0], 1, 0);
    gce->addWidget(optAls[1], 1, 1);
    gce->addWidget(lblCertif[1], 2, 0);
    gce->addWidget(lstNomAls, 3, 0, 1, 2);
    auto* desCert = new QHBoxLayout;
    desCert->addWidget(optDesCert[0]);
    desCert->addWidget(optDesCert[1]);
    desCert->addWidget(cmdEmiCert[0]);
    desCert->addWidget(cmdEmiCert[1]);
    gce->addLayout(desCert, 4, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        connect(optAls[i], &QRadioButton::clicked, this, [this, i] { optAls_Click(i); });
        // Picking a destination is what unlocks the two buttons, after optAls_Click has turned
        // them off.
        connect(optDesCert[i], &QRadioButton::clicked, this, [this] {
            cmdEmiCert[0]->setEnabled(true);
            cmdEmiCert[1]->setEnabled(true);
        });
        connect(cmdEmiCert[i], &QPushButton::clicked, this, [this, i] { cmdEmiCert_Click(i); });
    }
    // In the "Por Alumno" case the destinations stay off until a student is clicked, so that there
    // is something selected to print.
    connect(lstNomAls, &QListWidget::itemClicked, this, [this] {
        optDesCert[0]->setEnabled(true);
        optDesCert[1]->setEnabled(true);
    });
    // A double click is a shortcut that sends the student's certificate to the printer.
    // setChecked() does not emit clicked(), so the destination's own handler does not run and the
    // printing is called directly.
    connect(lstNomAls, &QListWidget::itemDoubleClicked, this, [this] {
        optDesCert[0]->setEnabled(true);
        optDesCert[1]->setEnabled(true);
        optDesCert[0]->setChecked(true);
        cmdEmiCert_Click(0);
    });
    principal->addWidget(fraCert);

    // The Ministry files.
    fraWork = crea<QGroupBox>(fraPrincipal, "fraWork");
    auto* gw = new QGridLayout(fraWork);
    for (int i = 0; i < 8; ++i) {
        lblNombAr[i] = crea<QLabel>(fraWork, "lblNombAr", QStringLiteral("Archivo Nº %1").arg(i + 1));
        lblNombAr[i]->setObjectName(QStringLiteral("lblNombAr_%1").arg(i));
        lblNomArch[i] = crea<QLabel>(fraWork, "lblNomArch");
        lblNomArch[i]->setObjectName(QStringLiteral("lblNomArch_%1").arg(i));
        gw->addWidget(lblNombAr[i], i, 0);
        gw->addWidget(lblNomArch[i], i, 1);
    }
    cmdOk = crea<QPushButton>(fraWork, "cmdOk", QStringLiteral("&Aceptar"));
    gw->addWidget(cmdOk, 8, 1);
    principal->addWidget(fraWork);

    // The graduates.
    fraNomLic = crea<QGroupBox>(fraPrincipal, "fraNomLic");
    auto* gn = new QVBoxLayout(fraNomLic);
    grDatAlu = crea<platform::FlexGrid>(fraNomLic, "grDatAlu");
    gn->addWidget(grDatAlu);
    auto* nomBotones = new QHBoxLayout;
    cmdNomLic[0] = crea<QPushButton>(fraNomLic, "cmdNomLic_0", QStringLiteral("&Generar"));
    cmdNomLic[1] = crea<QPushButton>(fraNomLic, "cmdNomLic_1", QStringLiteral("Cancelar"));
    Command1 = crea<QPushButton>(fraNomLic, "Command1", QStringLiteral("Exportar Excel"));
    nomBotones->addWidget(cmdNomLic[0]);
    nomBotones->addWidget(Command1);
    nomBotones->addWidget(cmdNomLic[1]);
    gn->addLayout(nomBotones);
    for (int i = 0; i < 2; ++i)
        connect(cmdNomLic[i], &QPushButton::clicked, this, [this, i] { cmdNomLic_Click(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    principal->addWidget(fraNomLic);

    // Left out of every layout on purpose of its use: it floats over the frames and
    // MuestraConeccion places it by coordinates.
    fraConeccion = new AnilloOcupado(this);

    // activated() is emitted for a user's choice only, so filling the box or resetting its index
    // in llenaAnnos does not run cmbSelAgno_Click.
    connect(cmbSelAgno, qOverload<int>(&QComboBox::activated), this, [this] { cmbSelAgno_Click(); });
    // itemClicked() likewise needs a real click. Code that moves the current row, as the
    // whole-school run does, has to call the matching handler itself.
    connect(lstModalidad, &QListWidget::itemClicked, this, [this] { lstModalidad_Click(); });
    connect(lstNivel, &QListWidget::itemClicked, this, [this] { lstNivel_Click(); });
    connect(lstLetra, &QListWidget::itemClicked, this, [this] { lstLetra_Click(); });
    connect(cmdElBoton, &QPushButton::clicked, this, [this] { cmdElBoton_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });

    // The frames stay hidden until cmdActaRech_Click or one of the methods it calls shows the one
    // that is needed.
    for (QWidget* w : {fraCurso, fraResumen, fraCert, fraWork, fraNomLic})
        w->hide();
    // The whole-school button belongs to the actas alone; cmdActaRech_Click shows it in that mode
    // and hides it in the others.
    cmdVerActa[2]->hide();
    auto* v = new QVBoxLayout(this);
    v->addWidget(fraPrincipal);
    resize(900, 640);
}

frmActaFinal::~frmActaFinal() = default;

// Note the order of the arguments: top first, then left, both in twips. At 96 dpi a pixel is 15
// twips, so the guard's 3960 becomes 264 pixels. The remainder by the width keeps the left edge
// inside a narrow window, 264 giving 64 in one 200 pixels wide, and max(1, ...) avoids a division
// by zero.
void frmActaFinal::MuestraConeccion(bool mostrar, int arriba, int izquierda)
{
    if (mostrar)
        fraConeccion->move(platform::FlexGrid::twipsToPixels(izquierda, logicalDpiX()) % std::max(1, width()),
                           platform::FlexGrid::twipsToPixels(std::max(0, arriba), logicalDpiY()));
    fraConeccion->muestra(mostrar);
}

// Takes the course apart from the text of boxes 0 and 1, so cmdVerActa_Click must have filled
// them. The modality code is the first three characters; "1º A" yields grade "1" and letter "A".
// The year comes from AgnoActa, not from a box.
CursoActa frmActaFinal::cursoMostrado() const
{
    const QString curso = txtActaCurso[1]->text();
    return {txtActaCurso[0]->text().left(3), curso.left(1), curso.right(1), AgnoActa};
}

// Adds the RBD from box 11 to the shown course. That box is filled by a successful GeneraActaCurso
// or by optAls_Click, so one of them has to run before this key is used.
data::ClaveActa frmActaFinal::claveMostrada() const
{
    const CursoActa c = cursoMostrado();
    return {txtActaCurso[11]->text(), c.agno, c.codEns, c.numGra, c.letra};
}

// Leaves no year selected, so the user has to choose one, and that choice is what sets AgnoActa
// and fills the modalities. If the query fails, the box simply stays empty.
void frmActaFinal::llenaAnnos()
{
    cmbSelAgno->clear();
    Atrapa(this, [this] {
        cmbSelAgno->addItems(AnnosActas(common::loginState().AnnoActual, common::mainConnection()));
    });
    cmbSelAgno->setCurrentIndex(-1);
}

// Resets the choice of course before switching task. The first two buttons set ModoActa and wait
// for a course to be picked; the other two start their work at once and leave ModoActa as it was.
void frmActaFinal::cmdActaRech_Click(int index)
{
    if (ocupado_)
        return;
    fraResumen->hide();
    fraCert->hide();
    cmdVerActa[2]->hide();
    lstModalidad->clear();
    lstNivel->clear();
    lstLetra->clear();
    switch (index) {
    case 0:
        ModoActa = 1;
        fraCurso->show();
        fraCurso->setEnabled(true);
        setWindowTitle(QStringLiteral("Certificado Anual de Estudios"));
        llenaAnnos();
        break;
    case 1:
        ModoActa = 2;
        setWindowTitle(QStringLiteral("Actas de Registro de Calificaciones Anuales"));
        fraCurso->show();
        fraCurso->setEnabled(true);
        llenaAnnos();
        cmdVerActa[2]->show();
        break;
    case 2:
        GeneraTxtActas();
        break;
    case 3:
        MuestraNominaLicenciados();
        break;
    default:
        break;
    }
}

// Restarts the chain year, modality, level, letter. Each step clears the lists below it and turns
// Next off, so a course cannot be made up from choices that no longer belong together.
void frmActaFinal::cmbSelAgno_Click()
{
    lstModalidad->clear();
    Atrapa(this, [this] { lstModalidad->addItems(ModalidadesActa(common::mainConnection())); });
    cmdVerActa[0]->setEnabled(false);
    lstNivel->clear();
    lstLetra->clear();
    // The handlers for modality and level read AgnoActa instead of the box, so it has to be set
    // before either list is clicked.
    AgnoActa = cmbSelAgno->currentText();
}

void frmActaFinal::lstModalidad_Click()
{
    lstNivel->clear();
    lstLetra->clear();
    // The current item is null when the list is empty; the levels then just stay cleared. The
    // first three characters of the line are the modality's code.
    if (QListWidgetItem* m = lstModalidad->currentItem())
        Atrapa(this, [&] {
            lstNivel->addItems(NivelesActa(m->text().left(3), AgnoActa, common::loginState().AnnoActual,
                                           common::mainConnection()));
        });
    cmdVerActa[0]->setEnabled(false);
    lstNivel->setEnabled(true);
    fraResumen->hide();
}

void frmActaFinal::lstNivel_Click()
{
    lstLetra->clear();
    QListWidgetItem* m = lstModalidad->currentItem();
    QListWidgetItem* n = lstNivel->currentItem();
    // Both the modality and the level are needed to look up the letters. The level goes in with
    // its full text here, whereas the course key keeps only its first character.
    if (m && n)
        Atrapa(this, [&] {
            lstLetra->addItems(LetrasActa(m->text().left(3), n->text(), AgnoActa, common::loginState().AnnoActual,
                                          common::mainConnection()));
        });
    cmdVerActa[0]->setEnabled(false);
    lstLetra->setEnabled(true);
    fraResumen->hide();
}

// The last link of the chain, and the only place that turns Next on.
void frmActaFinal::lstLetra_Click()
{
    cmdVerActa[0]->setEnabled(true);
    fraResumen->hide();
    fraCert->hide();
}

// Index 0 opens the chosen course, 1 closes the selection and 2 runs index 0 for every course in
// the lists. What index 0 does depends on ModoActa: certificates for 1, the acta's summary for 2.
void frmActaFinal::cmdVerActa_Click(int index)
{
    if (ocupado_)
        return;
    if (index == 1) {
        fraCurso->hide();
        return;
    }
    if (index == 2) {
        if (platform::msgBox(QStringLiteral("Esta accion producira que su computador procese la informacion de todo el "
                                            "colegio\n¿Decea ralizar esta accion?"),
                             platform::Icon::Question, QStringLiteral("Seguro..."),
                             platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        // Walks the lists as a user would, selecting a row and calling its handler to refill the
        // next list. The counts are read again on each pass, so they follow the refilled lists.
        // Without a chosen year there are no modalities and the loop does nothing.
        for (int m = 0; m < lstModalidad->count(); ++m) {
            lstModalidad->setCurrentRow(m);
            lstModalidad_Click();
            for (int n = 0; n < lstNivel->count(); ++n) {
                lstNivel->setCurrentRow(n);
                lstNivel_Click();
                for (int l = 0; l < lstLetra->count(); ++l) {
                    lstLetra->setCurrentRow(l);
                    lstLetra_Click();
                    // The call passes the busy test at the top because the guard lives only inside
                    // GeneraActaCurso. If the user declines to retry a failed course, that call
                    // returns and the loop goes on with the next one.
                    cmdVerActa_Click(0);
                }
            }
        }
        return;
    }
    QListWidgetItem* m = lstModalidad->currentItem();
    QListWidgetItem* n = lstNivel->currentItem();
    QListWidgetItem* l = lstLetra->currentItem();
    // Next can still be enabled after cmdActaRech_Click has emptied the lists, so a missing
    // selection has to be caught here.
    if (!m || !n || !l)
        return;
    const QString tipo = m->text().left(3);
    // These two modalities have no grades, as the message tells the user, so they stop here before
    // any frame or box is changed.
    if (tipo == QLatin1String("010") || tipo == QLatin1String("996")) {
        platform::msgBox(QStringLiteral("La Modalidad seleccionada no posee Calificaciones\n"
                                        "seleccione otra modalidad para continuar"),
                         platform::Icon::Information, QStringLiteral("No Existen Calificaciones"));
        lstModalidad->setFocus();
        return;
    }
    // cursoMostrado later cuts this text up again by its first and last characters, so the level
    // must stay in front and the letter at the end.
    const QString curso = n->text() + QStringLiteral("º ") + l->text();
    if (ModoActa == 1) {
        fraCert->show();
        for (QRadioButton* o : {optAls[0], optAls[1], optDesCert[0], optDesCert[1]}) {
            // Qt does not let the checked button of an exclusive group be unchecked directly.
            // Exclusivity is switched off for the reset and back on afterwards, which leaves no
            // option chosen.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
            o->setEnabled(false);
        }
        lstNomAls->clear();
        lstNomAls->setEnabled(false);
        cmdEmiCert[0]->setEnabled(false);
        lblCertif[2]->setText(curso);
        // Boxes 0 and 1 are filled although the summary is hidden in this mode, because
        // GeneraActaCurso and the certificates read the course from them.
        txtActaCurso[0]->setText(m->text());
        txtActaCurso[1]->setText(curso);
        // Certificates also build the course first. The options are enabled after it returns,
        // whatever the outcome was.
        GeneraActaCurso();
        for (QRadioButton* o : {optAls[0], optAls[1], optDesCert[0], optDesCert[1]})
            o->setEnabled(true);
    } else if (ModoActa == 2) {
        fraResumen->show();
        fraResumen->setEnabled(true);
        txtActaCurso[0]->setText(m->text());
        txtActaCurso[1]->setText(curso);
        for (QPushButton* b : cmdDetalle)
            b->setEnabled(false);
        // Printing, blocking and the teachers' button stay off until OptDestino_Click, so a
        // destination is known before an acta can be printed.
        for (QPushButton* b : cmdActCurs)
            b->setEnabled(false);
        for (QRadioButton* o : OptDestino) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
            o->setEnabled(false);
        }
        chkH1->hide();
        chkH2->hide();
        GeneraActaCurso();
        for (QRadioButton* o : OptDestino)
            o->setEnabled(true);
    }
}

// Builds the course shown in boxes 0 and 1 and puts the result back into the summary. A failure
// can be retried as often as the user wants; declining leaves the totals blank.
void frmActaFinal::GeneraActaCurso()
{
    // Clears the eight totals first, so the figures of the course shown before do not remain if
    // this build fails or ends in a review message.
    for (int i = 2; i <= 9; ++i)
        txtActaCurso[i]->clear();
    for (QPushButton* b : cmdDetalle)
        b->setEnabled(false);
    std::optional<ResultadoActa> r;
    {
        Ocupado ocupado(*this);
        for (;;) {
            QString falla;
            try {
                // Both connections are opened again for each attempt and go out of scope before
                // the question is asked, so a retry does not depend on one that has just failed.
                auto R = conexionPropia();
                auto W = conexionPropia();
                // The qualifier is required: inside the class, the plain name would find this
                // member function instead of the free function that does the work.
                r = students::GeneraActaCurso({cursoMostrado(), txtActaCurso[10]->text(), txtActaCurso[13]->text()},
                                              LeeAjustesActa(common::mainConnection()), *R, *W);
                break;
            } catch (const std::exception& e) {
                falla = textoFalla(e);
            }
            // The course's transaction has rolled back: its previous build is still there.
            platform::msgBox(falla, platform::Icon::None);
            // Any answer but Yes leaves the method from inside the guard's scope, and the guard's
            // destructor unlocks the window. Past this block r therefore always holds a result.
            if (platform::msgBox(QStringLiteral("¿Desea Reintentarlo?"), platform::Icon::Warning, QStringLiteral("Error!"),
                                 platform::Buttons::YesNo) != platform::Answer::Yes)
                return;
        }
    }
    // The course needs attention before it can be built: only the message is shown and the boxes
    // are not filled.
    if (r->fin == ResultadoActa::Fin::PorRevisar) {
        platform::msgBox(r->mensaje, platform::Icon::Warning, QStringLiteral("Situación por revisar"));
        return;
    }
    txtActaCurso[11]->setText(r->rbd);
    txtActaCurso[12]->setText(r->nomEst);
    // Total i goes to box i + 2, so totals 0 to 7 land in boxes 2 to 9. ImprimeActa reads them
    // back with the same shift.
    for (int i = 0; i < 8; ++i)
        txtActaCurso[i + 2]->setText(QString::number(r->totales[static_cast<size_t>(i)]));
    // The person in charge and the remarks went into the build as typed; what comes back replaces
    // them in the boxes.
    txtActaCurso[10]->setText(r->encActa);
    txtActaCurso[13]->setText(r->obsActa);
    // Remembered for the buttons: a closed acta cannot be blocked again, and cmdActCurs_Click
    // prints it without marking it first.
    ActaCerrada = r->fin == ResultadoActa::Fin::Cerrada;
    if (r->fin != ResultadoActa::Fin::Cerrada)
        for (int i = 0; i < 3; ++i)
            cmdDetalle[i]->setEnabled(true);
    // Missing information is only a warning here, given after the totals have been shown.
    if (r->fin == ResultadoActa::Fin::FaltaInformacion)
        platform::msgBox(MensajeFaltaInformacion(), platform::Icon::Warning, QStringLiteral("Falta Informacion"));
}

// Choosing a destination unlocks the actions. Sheets and copies apply to the printer alone, so the
// screen hides and unticks them; the printer starts with both sheets ticked.
void frmActaFinal::OptDestino_Click(int index)
{
    cmdActCurs[0]->setEnabled(true);
    cmdActCurs[2]->setEnabled(true);
    const bool impresora = index == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{chkH1, chkH2, lblcopia, txtCopias})
        w->setVisible(impresora);
    chkH1->setChecked(impresora);
    chkH2->setChecked(impresora);
    cmdActCurs[1]->setEnabled(!ActaCerrada);
}

// Index 0 prints, 1 blocks the acta after a confirmation and 2 only shows a message.
void frmActaFinal::cmdActCurs_Click(int index)
{
    if (ocupado_)
        return;
    if (index == 2) {
        platform::msgBox(QStringLiteral("Lista de Profes"));
        return;
    }
    if (index == 0) {
        if (txtActaCurso[10]->text().trimmed().isEmpty()) {
            platform::msgBox(QStringLiteral("Falta ingresar el nombre del Encargado de Confeccion del Acta"));
            txtActaCurso[10]->setFocus();
            return;
        }
        // An open acta is marked with the current name and remarks before it is printed; a closed
        // one goes straight to the printing. The flag passed as false is the one that the blocking
        // below passes as true.
        if (!ActaCerrada) {
            // Starts as false, so an exception during the marking stops the printing as well.
            bool hay = false;
            Atrapa(this, [&] {
                hay = MarcaActa(claveMostrada(), txtActaCurso[10]->text(), txtActaCurso[13]->text(), false,
                                common::mainConnection());
            });
            if (!hay) {
                platform::msgBox(QStringLiteral("El acta de este curso aún no está construida: no hay nada que imprimir."),
                                 platform::Icon::Warning);
                return;
            }
        }
        ImprimeActa();
        return;
    }
    if (platform::msgBox(QStringLiteral("Esta accion dara por terminado el proceso de Actas para este curso, no se podran "
                                        "realizar modificaciones a Futuro en el Acta de este curso\n"
                                        "¿Desea dar por terminado el proceso de notas en este curso?"),
                         platform::Icon::Question, QStringLiteral("Confirma Cierre"),
                         platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // Starts as true, unlike in the printing branch, so an exception does not also bring up the
    // message that the acta is not built.
    bool hay = true;
    Atrapa(this, [&] {
        hay = MarcaActa(claveMostrada(), txtActaCurso[10]->text(), txtActaCurso[13]->text(), true,
                        common::mainConnection());
    });
    if (!hay)
        platform::msgBox(QStringLiteral("El acta de este curso aún no está construida: no se puede bloquear."),
                         platform::Icon::Warning);
}

// Only prepares the report control; the caller starts the job with setAction(1). Template paths
// begin with their own backslash, because they are appended directly to the application's folder.
void frmActaFinal::lanzaInforme(const QString& plantilla, const QString& baseDatos, const QStringList& formulas,
                                bool impresora)
{
    // Writes every slot, not just those in use. With five formulas, slots 5 and up are emptied, so
    // none left by an earlier report can reach this one.
    for (int i = 0; i < platform::report::ReportControl::kFormulaSlots; ++i)
        CrystalReport1.setFormula(i, i < formulas.size() ? formulas[i] : QString());
    CrystalReport1.setReportFileName(common::rutaAplicacion() + plantilla);
    CrystalReport1.setDataFile(0, baseDatos);
    CrystalReport1.setDestination(impresora ? platform::report::ReportControl::ToPrinter
                                            : platform::report::ReportControl::ToWindow);
}

// Prepares the acta's data and report inside the guard, then shows notices and prints once the
// window is free again. The report reads from a database file made for this job, which is removed
// at the end.
void frmActaFinal::ImprimeActa()
{
    CursoImpresion c;
    c.clave = claveMostrada();
    // Skips six characters: the three of the code that cursoMostrado reads and three more before
    // the description.
    c.descripcionEnsenanza = txtActaCurso[0]->text().mid(6);
    c.cursoTexto = txtActaCurso[1]->text();
    for (size_t i = 0; i < 8; ++i)
        c.totales[i] = txtActaCurso[static_cast<int>(i) + 2]->text();
    c.encActa = txtActaCurso[10]->text();
    c.obsActa = txtActaCurso[13]->text();
    QStringList avisos;
    QString baseDatos;
    {
        Ocupado ocupado(*this);
        Atrapa(this, [&] {
            auto S = conexionPropia();
            const ActaPreparada a = PreparaActa(c, LeeAjustesActa(common::mainConnection()), *S);
            baseDatos = a.baseDatos;
            avisos = a.avisos;
            lanzaInforme(a.plantilla, a.baseDatos, a.formulas, OptDestino[0]->isChecked());
        });
    }
    // An empty path means that the preparation threw before producing a file, so there is nothing
    // to print or remove.
    if (baseDatos.isEmpty())
        return;
    // Cleans up on every way out from here on, after the last setAction has returned. Being local
    // to a member function, the struct may reach the private report control.
    struct Borra {
        frmActaFinal& v;
        QString ruta;
        ~Borra()
        {
            QFile::remove(ruta);
            for (int i = 0; i < platform::report::ReportControl::kFormulaSlots; ++i)
                v.CrystalReport1.setFormula(i, {});
        }
    } borra{*this, baseDatos};
    if (!avisos.isEmpty())
        platform::msgBox(avisos.join(QLatin1Char('\n')), platform::Icon::Information);
    Atrapa(this, [&] {
        if (!OptDestino[0]->isChecked()) {
            // The control keeps its settings between jobs. A printer job leaves the page limits at
            // 1 or 2, so they are put back to 0 before the preview.
            CrystalReport1.setPrinterStartPage(0);
            CrystalReport1.setPrinterStopPage(0);
            CrystalReport1.setAction(1);
            return;
        }
        CrystalReport1.setPrinterName(QPrinterInfo::defaultPrinterName());
        CrystalReport1.setCopiesToPrinter(txtCopias->value());
        // The two sheets go out as separate jobs so the paper can be turned in between. With 3
        // copies, three of page 1 come out before the prompt and three of page 2 after it.
        if (chkH1->isChecked()) {
            CrystalReport1.setPrinterStartPage(1);
            CrystalReport1.setPrinterStopPage(1);
            CrystalReport1.setAction(1);
        }
        // The prompt appears only if sheet 2 is ticked, and also when it is printed alone.
        // Cancelling it skips page 2.
        if (chkH2->isChecked() &&
            platform::msgBox(QStringLiteral("De vuelta la Hoja y oprima Aceptar para contnuar"), platform::Icon::None, {},
                             platform::Buttons::OkCancel) == platform::Answer::Ok) {
            CrystalReport1.setPrinterStartPage(2);
            CrystalReport1.setPrinterStopPage(2);
            CrystalReport1.setAction(1);
        }
    });
}

// Lists all courses of AgnoActa through the same queries that fill the three lists, but without
// touching the window. Nothing is caught here, so the caller has to handle a failed query.
std::vector<CursoActa> frmActaFinal::cursosDelAnno()
{
    std::vector<CursoActa> cursos;
    platform::Connection& cn = common::mainConnection();
    const QString actual = common::loginState().AnnoActual;
    for (const QString& m : ModalidadesActa(cn))
        for (const QString& n : NivelesActa(m.left(3), AgnoActa, actual, cn))
            for (const QString& l : LetrasActa(m.left(3), n, AgnoActa, actual, cn))
                cursos.push_back({m.left(3), n.left(1), l.right(1), AgnoActa});
    return cursos;
}

void frmActaFinal::cmdElBoton_Click()
{
    if (ocupado_)
        return;
    // Stays at -1 if an exception ends the run. Only the sign of the result is used: 0 or more
    // brings up the missing-information message, once the guard has ended.
    int parada = -1;
    {
        Ocupado ocupado(*this);
        Atrapa(this, [&] {
            const std::vector<CursoActa> cursos = cursosDelAnno();
            auto R = conexionPropia();
            auto W = conexionPropia();
            parada = ProfesYSubSec(cursos, *R, *W);
        });
    }
    if (parada >= 0)
        platform::msgBox(MensajeFaltaInformacion(), platform::Icon::Warning, QStringLiteral("Falta Informacion"));
}

// Asks for a year and a destination, then writes the files while the labels show their progress.
// After success the frame stays open with the results and the task buttons stay off until
// cmdOk_Click; the early exits call termina to undo both.
void frmActaFinal::GeneraTxtActas()
{
    const std::optional<QString> anno =
        platform::dialogs().input({QStringLiteral("Ingrese el año para el que desea crear los registros:"),
                                   QStringLiteral("Año a Generar"), QString::number(QDate::currentDate().year())});
    // This is the same member that the year box sets, so the year typed here also applies to a
    // list of graduates asked for afterwards.
    AgnoActa = anno.value_or(QString()).trimmed();
    for (QPushButton* b : cmdActaRech)
        b->setEnabled(false);
    fraCurso->hide();
    fraResumen->hide();
    fraWork->show();
    const auto termina = [this] {
        for (QPushButton* b : cmdActaRech)
            b->setEnabled(true);
        fraWork->hide();
    };
    QString rbd;
    std::shared_ptr<platform::Connection> cn;
    // Atrapa returns even when its block throws, so this flag tells whether both the connection
    // and the school's data were obtained.
    bool listo = false;
    Atrapa(this, [&] {
        cn = conexionPropia();
        rbd = LeeEstablecimiento(*cn).rbd;
        listo = true;
    });
    if (!listo) {
        termina();
        return;
    }
    platform::FileRequest pedido;
    pedido.kind = platform::FileRequest::Kind::Save;
    pedido.title = QStringLiteral("Seleccione destino archivos TXT");
    pedido.fileName = NombrePropuestoActas(rbd) + QStringLiteral(".TXT");
    pedido.filter = QStringLiteral("TXT (*.TXT *.txt)");
    const std::optional<QString> elegida = platform::dialogs().file(pedido);
    if (!elegida) {
        termina();
        return;
    }
    // No result means that the chosen name is too short to cut. In the message's example the six
    // characters dropped from a12345-6.TXT are "-6.TXT", which leaves a12345 as the base.
    const std::optional<QStringList> rutas = RutasArchivosActas(*elegida);
    if (!rutas) {
        platform::msgBox(QStringLiteral("El nombre del archivo debe tener más de seis caracteres: los archivos se llaman "
                                        "como él sin sus seis últimos (a12345-6.TXT da a12345_1.txt)."),
                         platform::Icon::Warning);
        termina();
        return;
    }
    std::vector<ArchivoActa> archivos;
    QString rechazo;
    {
        // Ending the guard enables the fraBotPro frame again, but the task buttons inside were
        // disabled one by one and Qt keeps that state, so they remain off.
        Ocupado ocupado(*this);
        archivos = students::GeneraTxtActas(
            AgnoActa, *rutas, *cn,
            [this](int n, const ArchivoActa* a) {
                // A null pointer announces that file n is being started; otherwise it carries that
                // file's outcome, and an error text there means it was not written.
                if (!a)
                    lblNomArch[n]->setText(n == 0 ? QStringLiteral("Trabajando....") : QStringLiteral("Trabajando..."));
                else
                    lblNomArch[n]->setText(a->error.isEmpty() ? a->ruta : QStringLiteral("No se escribió: ") + a->ruta);
                // Lets the labels repaint and the ring's timer tick during the run. User input is
                // held back, so a click cannot start another command halfway through.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            &rechazo);
    }
    if (!rechazo.isEmpty()) {
        platform::msgBox(rechazo, platform::Icon::Warning, QStringLiteral("Situación por revisar"));
        termina();
        return;
    }
    for (QPushButton* b : cmdActaRech)
        b->setEnabled(false);
    // Failures are collected into a single message, with one line for each file, so several failed
    // files do not mean several boxes.
    QStringList fallas;
    for (const ArchivoActa& a : archivos)
        if (!a.error.isEmpty())
            fallas << a.ruta + QStringLiteral(": ") + a.error;
    if (!fallas.isEmpty())
        platform::msgBox(QStringLiteral("Problemas para generar archivos TXT\r\n") + fallas.join(QStringLiteral("\r\n")),
                         platform::Icon::Warning, QStringLiteral("Error de Sistema"));
}

// Finishes what a successful GeneraTxtActas leaves open: its frame showing and the task buttons
// off.
void frmActaFinal::cmdOk_Click()
{
    fraWork->hide();
    for (QPushButton* b : cmdActaRech)
        b->setEnabled(true);
}

// Loads the graduates of the year in AgnoActa into the grid, which then serves as the data store
// for both the TXT file and the Excel export.
void frmActaFinal::MuestraNominaLicenciados()
{
    // The two levels tell two failures apart: the outer one is empty if the reading threw, the
    // inner one if there is no fourth year ready. Only the second needs a message here.
    std::optional<std::optional<std::vector<QStringList>>> leida;
    Atrapa(this, [&] {
        auto cn = conexionPropia();
        leida = NominaLicenciados(AgnoActa, *cn);
    });
    if (!leida)
        return;
    if (!*leida) {
        platform::msgBox(QStringLiteral("No posee 4to Medio listo para este proceso"));
        return;
    }
    const std::vector<QStringList>& filas = **leida;
    if (!filas.empty()) {
        grDatAlu->setCols(13);
        // Cutting the grid back to its heading row drops the previous list before the new rows are
        // added.
        grDatAlu->setRows(1);
        grDatAlu->setFormatString(
            QStringLiteral("^|^|^RBD|^D|^Especialidad|^Año|>Nº Reg|<Ap Paterno|<Ap Materno|<Nombres|^Nº RUN|^D|^Tipo"));
        grDatAlu->setRowHeight(0, 300);
        const int anchos[] = {150, 250, 800, 250, 1000, 700, 600, 1500, 1500, 2400, 900, 250, 400};
        for (int c = 0; c < 13; ++c)
            grDatAlu->setColWidth(c, anchos[c]);
        grDatAlu->setRows(1 + static_cast<int>(filas.size()));
        // Row 0 is the heading and column 0 a margin, so value c of record r goes to row r + 1,
        // column c + 1. The first value of the first record lands at 1, 1.
        for (size_t r = 0; r < filas.size(); ++r) {
            grDatAlu->setTextMatrix(static_cast<int>(r) + 1, 0, QStringLiteral(" "));
            for (int c = 0; c < filas[r].size(); ++c)
                grDatAlu->setTextMatrix(static_cast<int>(r) + 1, c + 1, filas[r][c]);
        }
    }
    fraNomLic->show();
    fraNomLic->setEnabled(true);
}

// Reads the list back from the grid by undoing the shift used to fill it: rows from 1, columns 1
// to 12. With fewer than 13 columns no list has been loaded yet, and the result is empty.
std::vector<QStringList> frmActaFinal::filasNomina() const
{
    std::vector<QStringList> filas;
    if (grDatAlu->cols() < 13)
        return filas;
    for (int r = 1; r < grDatAlu->rows(); ++r) {
        QStringList f;
        for (int c = 1; c < 13; ++c)
            f << grDatAlu->textMatrix(r, c);
        filas.push_back(f);
    }
    return filas;
}

void frmActaFinal::cmdNomLic_Click(int index)
{
    if (index == 1) {
        fraNomLic->hide();
        fraNomLic->setEnabled(false);
        return;
    }
    const std::vector<QStringList> filas = filasNomina();
    // Checked before the file name is proposed, because that name is worked out from the rows.
    if (filas.empty()) {
        platform::msgBox(QStringLiteral("La lista de licenciados está vacía: no hay nada que grabar."),
                         platform::Icon::Warning);
        return;
    }
    platform::FileRequest pedido;
    pedido.kind = platform::FileRequest::Kind::Save;
    pedido.fileName = NombrePropuestoLicenciados(filas);
    pedido.filter = QStringLiteral("txt (*.txt)");
    const std::optional<QString> ruta = platform::dialogs().file(pedido);
    if (!ruta)
        return;
    // Caught here and not through Atrapa, so the error text can be introduced with what failed.
    // The list stays on screen and can be saved again.
    try {
        EscribeNominaLicenciados(*ruta, filas);
    } catch (const std::exception& e) {
        platform::msgBox(QStringLiteral("No se pudo grabar la nómina de licenciados:\n") + textoFalla(e),
                         platform::Icon::Warning);
    }
}

// Both steps share one block, so the document is opened only if the export did not throw.
void frmActaFinal::Command1_Click()
{
    const std::vector<QStringList> filas = filasNomina();
    Atrapa(this, [&] {
        const QString ruta = RutaNominaExcel(AgnoActa);
        ExportaNominaExcel(ruta, filas);
        common::AbreDocumento(ruta);
    });
}

// Refills the list of students for the course. For a single student the user must click a line
// before a destination is offered; for the whole course every line is selected and the list
// locked. Printing then just follows the selection and need not know which option was taken.
void frmActaFinal::optAls_Click(int index)
{
    lstNomAls->clear();
    Atrapa(this, [&] {
        const Establecimiento est = LeeEstablecimiento(common::mainConnection());
        // Must come before claveMostrada below, which reads the RBD from box 11.
        txtActaCurso[11]->setText(est.rbd);
        txtActaCurso[12]->setText(est.nomEst);
        cmdEmiCert[0]->setEnabled(false);
        cmdEmiCert[1]->setEnabled(false);
        lstNomAls->addItems(AlumnosCertificado(claveMostrada(), common::mainConnection()));
    });
    if (index == 0) {
        lstNomAls->setEnabled(true);
        optDesCert[0]->setEnabled(false);
        optDesCert[1]->setEnabled(false);
    } else {
        lstNomAls->setEnabled(false);
        optDesCert[0]->setEnabled(true);
        optDesCert[1]->setEnabled(true);
        lstNomAls->selectAll();
    }
}

// Index 1 leaves the certificates; index 0 prints the selected students one after another. Each
// certificate handles its own errors, so a failed one does not stop the rest.
void frmActaFinal::cmdEmiCert_Click(int index)
{
    if (ocupado_)
        return;
    if (index == 1) {
        fraCert->hide();
        fraCurso->hide();
        fraResumen->hide();
        return;
    }
    for (int i = 0; i < lstNomAls->count(); ++i) {
        QListWidgetItem* item = lstNomAls->item(i);
        if (item->isSelected())
            ImprimeCertificado(item->text().left(10), item->text().mid(13));
    }
}

// Prepares one certificate inside the guard and prints it afterwards. Errors are kept as text in
// aviso, so the message box opens only when the window is unlocked again.
void frmActaFinal::ImprimeCertificado(const QString& run, const QString& nombre)
{
    EntradaCertificado e;
    e.clave = claveMostrada();
    e.descripcionEnsenanza = txtActaCurso[0]->text().mid(6);
    e.nomEst = txtActaCurso[12]->text();
    e.run = run;
    e.nombre = nombre;
    QString baseDatos;
    QString aviso;
    {
        Ocupado ocupado(*this);
        try {
            const CertificadoPreparado c = PreparaCertificado(e, LeeAjustesActa(common::mainConnection()),
                                                              common::mainConnection());
            baseDatos = c.baseDatos;
            lanzaInforme(QStringLiteral("\\rpt\\cert_alu.rpt"), c.baseDatos, c.formulas, optDesCert[0]->isChecked());
        } catch (const ErrorActa& falla) {
            aviso = falla.mensaje();
        } catch (const std::exception& falla) {
            aviso = textoFalla(falla);
        }
    }
    if (!aviso.isEmpty()) {
        platform::msgBox(aviso, platform::Icon::Warning);
        return;
    }
    // Atrapa keeps a printing error from leaving the method, so the temporary database is still
    // removed and the formulas are emptied.
    Atrapa(this, [this] { CrystalReport1.setAction(1); });
    QFile::remove(baseDatos);
    for (int i = 0; i < platform::report::ReportControl::kFormulaSlots; ++i)
        CrystalReport1.setFormula(i, {});
}

}  // namespace kalmeo::students
