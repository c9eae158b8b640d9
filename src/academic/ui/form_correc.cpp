#include "academic/ui/form_correc.h"

#include "academic/asignacion_profesores.h"
#include "academic/correccion_run.h"
#include "academic/ui/lanza_informe.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/archivo_log.h"
#include "common/ui/avisos.h"
#include "menu/privilegios.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::academic {

using common::AtrapaEnVentana;

namespace {

// The program's sizes are in twips; a screen pixel is 15 of them.
constexpr int kTwipsPorPixel = 15;

QLineEdit* cajaCorreccion(const char* nombre, bool soloMuestra = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setEnabled(!soloMuestra);
    return e;
}

QPushButton* botonCorreccion(const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

bool AccesoCorrecciones(const QString& modo)
{
    const common::LoginState& s = common::loginState();
    const char* item = modo == QLatin1String("crun")     ? "proc_19"
                       : modo == QLatin1String("exim")   ? "proc_24"
                       : modo == QLatin1String("edades") ? "informes_29"
                                                         : nullptr;
    if (!item)
        return modo == QLatin1String("sitprof") && s.CargoUsuario == QLatin1String("#ADM#");
    return menu::alcanzaItemMenu(QString::fromLatin1(item), s.PrivilegiosUsuario, s.AccesoFinanzas);
}

Form_correc* Form_correc::Abre(const QString& modo)
{
    if (!AccesoCorrecciones(modo)) {
        platform::msgBox(QStringLiteral("No tiene acceso a esta corrección."), platform::Icon::Warning);
        return nullptr;
    }
    return new Form_correc(modo);
}

Form_correc::Form_correc(const QString& modo) : modo_(modo), agno_(common::loginState().AnnoActual.toInt())
{
    setObjectName(QStringLiteral("Form_correc"));
    auto* v = new QVBoxLayout(this);
    if (modo_ == QLatin1String("crun")) {
        armaCrun();
        v->addWidget(Frame_correc);
        resize(7530 / kTwipsPorPixel, 3700 / kTwipsPorPixel);
    } else if (modo_ == QLatin1String("exim")) {
        armaExim();
        v->addWidget(Frame_Exim);
        resize(6100 / kTwipsPorPixel, 4400 / kTwipsPorPixel);
    } else if (modo_ == QLatin1String("edades")) {
        armaEdades();
        v->addWidget(Frame_Edades);
        resize(5900 / kTwipsPorPixel, 3400 / kTwipsPorPixel);
    }
    // Key preview: every typed character reaches its box in upper case.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    for (QListWidget* l : findChildren<QListWidget*>())
        l->installEventFilter(this);
}

bool Form_correc::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == lst_nom_alu && enter) {
        lst_nom_alu_Elige();
        return true;
    }
    if (objeto == txt_new_rut || objeto == txT_new_dig) {
        if (enter) {
            if (objeto == txt_new_rut) {
                const QString t = txt_new_rut->text().trimmed();
                bool numero = false;
                t.toLongLong(&numero);
                if (t.size() > 6 && numero) {
                    txT_new_dig->setEnabled(true);
                    txT_new_dig->setFocus();
                } else if (!t.isEmpty()) {
                    platform::msgBox(QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!"), platform::Icon::None,
                                     QStringLiteral("ADVERTENCIA"));
                    Btn_Limpiar_rut_Click();
                }
            } else if (!txT_new_dig->text().isEmpty()) {
                Btn_Ini_Correc->setFocus();
            }
            return true;
        }
        const QString t = k->text().toUpper();
        if (k->key() == Qt::Key_Backspace || t.isEmpty())
            return false;
        const QChar c = t.at(0);
        const bool pasa = c.isDigit() || c == u' ' || (objeto == txT_new_dig && c == u'K');
        if (!pasa)
            return true;
    }
    const QString texto = k->text();
    if (!texto.isEmpty() && texto != texto.toUpper()) {
        QKeyEvent mayuscula(QEvent::KeyPress, k->key(), k->modifiers(), texto.toUpper(), k->isAutoRepeat(),
                            static_cast<ushort>(k->count()));
        QCoreApplication::sendEvent(objeto, &mayuscula);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- "crun" -------------------------------------------------------------------------------------

void Form_correc::armaCrun()
{
    Frame_correc = new QGroupBox(QStringLiteral("Corrección de R.U.N"));
    Frame_correc->setObjectName(QStringLiteral("Frame_correc"));
    auto* g = new QGridLayout(Frame_correc);
    txt_nom_alu = cajaCorreccion("txt_nom_alu");
    lst_nom_alu = new QListWidget;
    lst_nom_alu->setObjectName(QStringLiteral("lst_nom_alu"));
    txt_rut_alu = cajaCorreccion("txt_rut_alu", true);
    txt_nivel_alu = cajaCorreccion("txt_nivel_alu", true);
    txt_letra_alu = cajaCorreccion("txt_letra_alu", true);
    txt_mod_alu = cajaCorreccion("txt_mod_alu", true);
    txt_apo_alu = cajaCorreccion("txt_apo_alu", true);
    txt_estado_alu = cajaCorreccion("txt_estado_alu", true);
    btn_otro_alu = botonCorreccion("btn_otro_alu", QStringLiteral("Otro Alumno"));
    Frame_crit_correc = new QGroupBox;
    Frame_crit_correc->setObjectName(QStringLiteral("Frame_crit_correc"));
    auto* c = new QGridLayout(Frame_crit_correc);
    txt_new_rut = cajaCorreccion("txt_new_rut");
    txt_new_rut->setMaxLength(9);
    txT_new_dig = cajaCorreccion("txT_new_dig");
    txT_new_dig->setMaxLength(1);
    Btn_Ini_Correc = botonCorreccion("Btn_Ini_Correc", QStringLiteral("Iniciar Correción"));
    Btn_Limpiar_rut = botonCorreccion("Btn_Limpiar_rut", QStringLiteral("Limpiar Rut"));
    Btn_Can_Correc = botonCorreccion("Btn_Can_Correc", QStringLiteral("Cancelar"));
    Prgbar_correc_rut = new QProgressBar;
    Prgbar_correc_rut->setObjectName(QStringLiteral("Prgbar_correc_rut"));
    Prgbar_correc_rut->setRange(0, 100);
    Prgbar_correc_rut->setValue(0);
    c->addWidget(new QLabel(QStringLiteral("Nuevo Rut")), 0, 0);
    c->addWidget(txt_new_rut, 0, 1);
    c->addWidget(txT_new_dig, 0, 2);
    c->addWidget(Btn_Ini_Correc, 1, 0);
    c->addWidget(Btn_Limpiar_rut, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Alumno")), 0, 0);
    g->addWidget(txt_nom_alu, 0, 1, 1, 3);
    g->addWidget(lst_nom_alu, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 2, 0);
    g->addWidget(txt_rut_alu, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Curso")), 3, 0);
    g->addWidget(txt_nivel_alu, 3, 1);
    g->addWidget(txt_letra_alu, 3, 2);
    g->addWidget(txt_mod_alu, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Apoderado")), 4, 0);
    g->addWidget(txt_apo_alu, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Estado")), 5, 0);
    g->addWidget(txt_estado_alu, 5, 1);
    g->addWidget(btn_otro_alu, 5, 3);
    g->addWidget(Frame_crit_correc, 6, 0, 1, 4);
    g->addWidget(Prgbar_correc_rut, 7, 0, 1, 3);
    g->addWidget(Btn_Can_Correc, 7, 3);
    lst_nom_alu->hide();
    Frame_crit_correc->setEnabled(false);
    btn_otro_alu->setEnabled(false);
    connect(txt_nom_alu, &QLineEdit::textChanged, this, [this] { txt_nom_alu_Change(); });
    connect(lst_nom_alu, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_alu_Elige(); });
    connect(Btn_Limpiar_rut, &QPushButton::clicked, this, [this] { Btn_Limpiar_rut_Click(); });
    connect(btn_otro_alu, &QPushButton::clicked, this, [this] { btn_otro_alu_Click(); });
    connect(Btn_Ini_Correc, &QPushButton::clicked, this, [this] { Btn_Ini_Correc_Click(); });
    connect(Btn_Can_Correc, &QPushButton::clicked, this, [this] { close(); });
}

void Form_correc::txt_nom_alu_Change()
{
    if (!busquedaActiva_)
        return;
    btn_otro_alu->setEnabled(false);
    lst_nom_alu->clear();
    alumnos_.clear();
    if (txt_nom_alu->text().isEmpty()) {
        lst_nom_alu->hide();
        return;
    }
    AtrapaEnVentana(this, [&] {
        alumnos_ = BuscaAlumnos(txt_nom_alu->text(), AlcanceBusqueda::ConCurso, agno_, common::mainConnection());
        lst_nom_alu->hide();
        for (const AlumnoCorreccion& a : alumnos_)
            lst_nom_alu->addItem(a.texto);
        lst_nom_alu->setVisible(!alumnos_.empty());
    });
}

void Form_correc::lst_nom_alu_Elige()
{
    const int i = lst_nom_alu->currentRow();
    if (i < 0 || i >= static_cast<int>(alumnos_.size()) || !lst_nom_alu->currentItem()->isSelected())
        return;
    const AlumnoCorreccion a = alumnos_[static_cast<size_t>(i)];
    busquedaActiva_ = false;
    lst_nom_alu->hide();
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const QString apoderado = ApoderadoDelAlumno(a.ciAlu, cn);
        btn_otro_alu->setEnabled(true);
        txt_nom_alu->setEnabled(false);
        const CursoCorreccion c = CursoDelAlumno(a.ciAlu, agno_, AlcanceBusqueda::ConCurso, cn);
        if (!c.encontrado)
            return;  // without a course row there is no RUN to correct: the new-RUN frame stays off
        txt_nom_alu->setText(a.nombre);
        txt_rut_alu->setText(a.ciAlu);
        txt_nivel_alu->setText(c.numGra);
        txt_letra_alu->setText(c.letra);
        txt_mod_alu->setText(c.desEns);
        txt_apo_alu->setText(apoderado);
        txt_estado_alu->setText(c.estado());
        Frame_crit_correc->setEnabled(true);
        txt_new_rut->setFocus();
    });
}

void Form_correc::Btn_Limpiar_rut_Click()
{
    txt_new_rut->clear();
    txT_new_dig->clear();
    txt_new_rut->setFocus();
}

void Form_correc::btn_otro_alu_Click()
{
    Btn_Limpiar_rut_Click();
    Frame_crit_correc->setEnabled(false);
    for (QLineEdit* e : {txt_nom_alu, txt_rut_alu, txt_nivel_alu, txt_letra_alu, txt_mod_alu, txt_apo_alu, txt_estado_alu})
        e->clear();
    txt_nom_alu->setEnabled(true);
    txt_nom_alu->setFocus();
    btn_otro_alu->setEnabled(false);
    busquedaActiva_ = true;
}

void Form_correc::rechazaRut(const QString& rutActual, const QString& rutNuevo)
{
    common::Log_AddAnotacion(LineaRutExiste(rutActual, rutNuevo), true);
    platform::msgBox(QStringLiteral("Rut existe en la Base de datos"), platform::Icon::Critical,
                     QStringLiteral("RUT YA EXISTE"));
    txt_new_rut->setFocus();
    txt_new_rut->selectAll();
}

void Form_correc::Btn_Ini_Correc_Click()
{
    const QString actual = txt_rut_alu->text();
    const NuevoRut nuevo = ArmaNuevoRut(txt_new_rut->text(), txT_new_dig->text());
    if (!nuevo.valido) {
        platform::msgBox(nuevo.mensaje);
        QLineEdit* foco = nuevo.enDigito ? txT_new_dig : txt_new_rut;
        foco->setFocus();
        foco->selectAll();
        return;
    }
    if (actual.trimmed().isEmpty())
        return;
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const TablasRun tablas = TablasPresentes(cn);
        if (ExisteRutenBD(nuevo.rut, tablas.presentes, cn)) {
            rechazaRut(actual, nuevo.rut);
            return;
        }
        if (platform::msgBox(QStringLiteral("¿Está seguro(a)?"), platform::Icon::Question, {}, platform::Buttons::YesNo) !=
            platform::Answer::Yes) {
            Btn_Limpiar_rut_Click();
            return;
        }
        common::Log_AddAnotacion(LineaInicioCorreccion(actual, nuevo.rut), true);
        for (int i = 0; i < tablas.faltantes.size(); ++i)
            platform::msgBox(QStringLiteral("Tabla no existe en base de datos, presione aceptar para continuar."));
        Prgbar_correc_rut->setValue(0);
        ResultadoCorreccionRun r;
        try {
            r = CorrigeRunAlumno(actual, nuevo.rut, tablas, cn);
        } catch (const platform::DbError& e) {
            Prgbar_correc_rut->setValue(0);
            platform::msgBox(e.message() + u' ' + QString::number(e.nativeCode()));
            return;
        }
        if (r.estado == ResultadoCorreccionRun::Estado::RutExiste) {
            rechazaRut(actual, nuevo.rut);
            return;
        }
        for (const QString& linea : r.lineasLog)
            common::Log_AddAnotacion(linea, false);
        Prgbar_correc_rut->setValue(100);
        txt_rut_alu->setText(nuevo.rut);
        platform::msgBox(QStringLiteral("Proceso Ok"));
        Prgbar_correc_rut->setValue(0);
        btn_otro_alu->setFocus();
    });
}

// ---- "exim" -------------------------------------------------------------------------------------

void Form_correc::armaExim()
{
    Frame_Exim = new QGroupBox(QStringLiteral("Proceso de Alumnos Eximidos"));
    Frame_Exim->setObjectName(QStringLiteral("Frame_Exim"));
    auto* g = new QGridLayout(Frame_Exim);
    txt_nom_exi = cajaCorreccion("txt_nom_exi");
    lst_nom_exi = new QListWidget;
    lst_nom_exi->setObjectName(QStringLiteral("lst_nom_exi"));
    txt_rut_exi = cajaCorreccion("txt_rut_exi", true);
    txt_nivel_exi = cajaCorreccion("txt_nivel_exi", true);
    txt_letra_exi = cajaCorreccion("txt_letra_exi", true);
    txt_mod_exi = cajaCorreccion("txt_mod_exi", true);
    txt_anho_exi = cajaCorreccion("txt_anho_exi", true);
    txt_estado_exi = cajaCorreccion("txt_estado_exi", true);
    cmb_asi_exi = new QComboBox;
    cmb_asi_exi->setObjectName(QStringLiteral("cmb_asi_exi"));
    txt_motivo_exi = cajaCorreccion("txt_motivo_exi");
    txt_motivo_exi->setMaxLength(100);
    btn_ace_exi = botonCorreccion("btn_ace_exi", QStringLiteral("Eximir Alumno"));
    btn_otro_exi = botonCorreccion("btn_otro_exi", QStringLiteral("Otro Alumno"));
    btn_can_exi = botonCorreccion("btn_can_exi", QStringLiteral("Cancelar"));
    g->addWidget(new QLabel(QStringLiteral("Alumno")), 0, 0);
    g->addWidget(txt_nom_exi, 0, 1, 1, 3);
    g->addWidget(lst_nom_exi, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Rut")), 2, 0);
    g->addWidget(txt_rut_exi, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Año")), 2, 2);
    g->addWidget(txt_anho_exi, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Curso")), 3, 0);
    g->addWidget(txt_nivel_exi, 3, 1);
    g->addWidget(txt_letra_exi, 3, 2);
    g->addWidget(txt_mod_exi, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Estado")), 4, 0);
    g->addWidget(txt_estado_exi, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Asignatura")), 5, 0);
    g->addWidget(cmb_asi_exi, 5, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Motivo")), 6, 0);
    g->addWidget(txt_motivo_exi, 6, 1, 1, 3);
    g->addWidget(btn_ace_exi, 7, 1);
    g->addWidget(btn_otro_exi, 7, 2);
    g->addWidget(btn_can_exi, 7, 3);
    lst_nom_exi->hide();
    btn_otro_exi->setEnabled(false);
    connect(txt_nom_exi, &QLineEdit::textChanged, this, [this] { txt_nom_exi_Change(); });
    connect(lst_nom_exi, &QListWidget::itemDoubleClicked, this, [this] { lst_nom_exi_Elige(); });
    connect(cmb_asi_exi, &QComboBox::activated, this, [this] { cmb_asi_exi_Click(); });
    connect(btn_ace_exi, &QPushButton::clicked, this, [this] { btn_ace_exi_Click(); });
    connect(btn_otro_exi, &QPushButton::clicked, this, [this] { btn_otro_exi_Click(); });
    connect(btn_can_exi, &QPushButton::clicked, this, [this] { close(); });
}

void Form_correc::txt_nom_exi_Change()
{
    if (!busquedaActiva_)
        return;
    btn_otro_exi->setEnabled(false);
    lst_nom_exi->clear();
    alumnos_.clear();
    if (txt_nom_exi->text().isEmpty()) {
        lst_nom_exi->hide();
        return;
    }
    AtrapaEnVentana(this, [&] {
        alumnos_ = BuscaAlumnos(txt_nom_exi->text(), AlcanceBusqueda::DelAgno, agno_, common::mainConnection());
        lst_nom_exi->hide();
        for (const AlumnoCorreccion& a : alumnos_)
            lst_nom_exi->addItem(a.texto);
        lst_nom_exi->setVisible(!alumnos_.empty());
    });
}

void Form_correc::lst_nom_exi_Elige()
{
    const int i = lst_nom_exi->currentRow();
    if (i < 0 || i >= static_cast<int>(alumnos_.size()))
        return;
    const AlumnoCorreccion a = alumnos_[static_cast<size_t>(i)];
    busquedaActiva_ = false;
    lst_nom_exi->hide();
    btn_otro_exi->setEnabled(true);
    txt_nom_exi->setEnabled(false);
    AtrapaEnVentana(this, [&] {
        auto& cn = common::mainConnection();
        const CursoCorreccion c = CursoDelAlumno(a.ciAlu, agno_, AlcanceBusqueda::DelAgno, cn);
        if (!c.encontrado)
            return;
        txt_nom_exi->setText(a.nombre);
        txt_rut_exi->setText(a.ciAlu);
        txt_nivel_exi->setText(c.numGra);
        txt_letra_exi->setText(c.letra);
        txt_mod_exi->setText(c.desEns);
        txt_estado_exi->setText(c.estado());
        if (!c.activo)
            return;  // a withdrawn student is shown, not exempted
        txt_anho_exi->setText(QString::number(agno_));
        cmb_asi_exi->clear();
        for (const AsignaturaExencion& x : AsignaturasExencion(c, agno_, cn))
            cmb_asi_exi->addItem(x.nomAsi, x.codAsi);
        cmb_asi_exi->setCurrentIndex(-1);
    });
}

void Form_correc::cmb_asi_exi_Click()
{
    if (cmb_asi_exi->currentIndex() < 0)
        return;
    AtrapaEnVentana(this, [&] {
        txt_motivo_exi->setText(RazonExencion(txt_rut_exi->text(), txt_anho_exi->text().trimmed().toInt(),
                                              cmb_asi_exi->currentData().toInt(), common::mainConnection()));
    });
}

void Form_correc::btn_ace_exi_Click()
{
    const Exencion e{txt_rut_exi->text(), txt_anho_exi->text(), cmb_asi_exi->currentIndex() >= 0,
                     cmb_asi_exi->currentData().toInt(), txt_motivo_exi->text()};
    const ValidacionExencion v = ValidaExencion(e);
    if (!v.mensaje.isEmpty()) {
        platform::msgBox(v.mensaje);
        if (v.enMotivo)
            txt_motivo_exi->setFocus();
        return;
    }
    AtrapaEnVentana(this, [&] {
        GuardaExencionAlumno(e, common::mainConnection());
        platform::msgBox(QStringLiteral("Proceso realizado"));
    });
}

void Form_correc::btn_otro_exi_Click()
{
    for (QLineEdit* e : {txt_nom_exi, txt_rut_exi, txt_anho_exi, txt_nivel_exi, txt_letra_exi, txt_mod_exi,
                         txt_estado_exi, txt_motivo_exi})
        e->clear();
    cmb_asi_exi->clear();
    txt_nom_exi->setEnabled(true);
    txt_nom_exi->setFocus();
    btn_otro_exi->setEnabled(false);
    busquedaActiva_ = true;
}

// ---- "edades" -----------------------------------------------------------------------------------

void Form_correc::armaEdades()
{
    Frame_Edades = new QGroupBox(QStringLiteral("Edades Reglamentarias"));
    Frame_Edades->setObjectName(QStringLiteral("Frame_Edades"));
    auto* g = new QGridLayout(Frame_Edades);
    cmb_mod_reg = new QComboBox;
    cmb_mod_reg->setObjectName(QStringLiteral("cmb_mod_reg"));
    lst_cursos_reg = new QListWidget;
    lst_cursos_reg->setObjectName(QStringLiteral("lst_cursos_reg"));
    lst_cursos_reg->setSelectionMode(QAbstractItemView::MultiSelection);
    chk_todos_cursos = new QCheckBox(QStringLiteral("Todos los cursos"));
    chk_todos_cursos->setObjectName(QStringLiteral("chk_todos_cursos"));
    const int base = agno_ - 7;
    dtp_fecha_nac0 = new QDateEdit(QDate(base, 1, 1));
    dtp_fecha_nac0->setObjectName(QStringLiteral("dtp_fecha_nac0"));
    dtp_fecha_nac1 = new QDateEdit(QDate(base, 12, 31));
    dtp_fecha_nac1->setObjectName(QStringLiteral("dtp_fecha_nac1"));
    opt_destino_reg0 = new QRadioButton(QStringLiteral("Pantalla"));
    opt_destino_reg0->setObjectName(QStringLiteral("opt_destino_reg0"));
    opt_destino_reg0->setChecked(true);
    opt_destino_reg1 = new QRadioButton(QStringLiteral("Impresora"));
    opt_destino_reg1->setObjectName(QStringLiteral("opt_destino_reg1"));
    btn_gen_reg = botonCorreccion("btn_gen_reg", QStringLiteral("Generar Informe"));
    btn_can_reg = botonCorreccion("btn_can_reg", QStringLiteral("Cancelar"));
    g->addWidget(new QLabel(QStringLiteral("Tipo de Enseñanza")), 0, 0);
    g->addWidget(cmb_mod_reg, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Niveles")), 1, 0);
    g->addWidget(lst_cursos_reg, 1, 1, 2, 1);
    g->addWidget(chk_todos_cursos, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nacidos entre el")), 3, 0);
    g->addWidget(dtp_fecha_nac0, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("y el")), 4, 0);
    g->addWidget(dtp_fecha_nac1, 4, 1);
    g->addWidget(opt_destino_reg0, 5, 0);
    g->addWidget(opt_destino_reg1, 5, 1);
    g->addWidget(btn_gen_reg, 6, 1);
    g->addWidget(btn_can_reg, 6, 2);
    AtrapaEnVentana(this, [&] {
        for (const EnsenanzaAsignacion& e : EnsenanzasAsignacion(common::mainConnection()))
            cmb_mod_reg->addItem(e.desEns, e.codEns);
        cmb_mod_reg->setCurrentIndex(-1);
    });
    connect(cmb_mod_reg, &QComboBox::activated, this, [this] { cmb_mod_reg_Click(); });
    connect(chk_todos_cursos, &QCheckBox::clicked, this, [this] { chk_todos_cursos_Click(); });
    connect(btn_gen_reg, &QPushButton::clicked, this, [this] { btn_gen_reg_Click(); });
    connect(btn_can_reg, &QPushButton::clicked, this, [this] { close(); });
}

void Form_correc::cmb_mod_reg_Click()
{
    lst_cursos_reg->clear();
    cursosEdades_.clear();
    chk_todos_cursos->setChecked(false);
    if (cmb_mod_reg->currentIndex() < 0)
        return;
    AtrapaEnVentana(this, [&] {
        cursosEdades_ = CursosEdades(cmb_mod_reg->currentData().toString(), agno_, common::mainConnection());
        for (const CursoEdades& c : cursosEdades_)
            lst_cursos_reg->addItem(c.numGra + u' ' + c.letra);
    });
}

void Form_correc::chk_todos_cursos_Click()
{
    if (chk_todos_cursos->isChecked()) {
        lst_cursos_reg->selectAll();
    } else {
        lst_cursos_reg->clearSelection();
        lst_cursos_reg->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

void Form_correc::btn_gen_reg_Click()
{
    std::vector<CursoEdades> elegidos;
    for (int i = 0; i < lst_cursos_reg->count(); ++i)
        if (lst_cursos_reg->item(i)->isSelected())
            elegidos.push_back(cursosEdades_[static_cast<size_t>(i)]);
    const QString codEns = cmb_mod_reg->currentIndex() >= 0 ? cmb_mod_reg->currentData().toString() : QString();
    if (!OpcionesEdadesCompletas(codEns, elegidos, dtp_fecha_nac0->date(), dtp_fecha_nac1->date())) {
        platform::msgBox(QStringLiteral("Faltan opciones por seleccionar o error en las fechas de nacimiento"));
        return;
    }
    AtrapaEnVentana(this, [&] {
        PedidoInforme p = PedidoEdades(elegidos, codEns, dtp_fecha_nac0->date(), dtp_fecha_nac1->date(), agno_,
                                       QDateTime::currentDateTime(), common::mainConnection());
        p.destino = opt_destino_reg0->isChecked() ? 0 : 1;
        LanzaInforme(p);
    });
}

}  // namespace kalmeo::academic
