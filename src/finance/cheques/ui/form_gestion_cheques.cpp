#include "finance/cheques/ui/form_gestion_cheques.h"

#include "common/base_temporal.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/informes.h"
#include "common/ui/listas.h"
#include "finance/cheques/cheques_protestados.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

template <typename T>
T* conNombreGes(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

QStringList agnosGestion()
{
    QStringList agnos;
    for (int a = 2005; a <= QDate::currentDate().year() + 1; ++a)
        agnos << QString::number(a);
    return agnos;
}

}  // namespace

Form_Gestion_Cheques::Form_Gestion_Cheques(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Gestion_Cheques"));
    setWindowTitle(QStringLiteral("Gestion de Cheques"));

    frame_opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opt_curso = conNombreGes(new QRadioButton(QStringLiteral("Por curso"), frame_opciones), "Option1_0");
    opt_apoderado = conNombreGes(new QRadioButton(QStringLiteral("Por Apoderado"), frame_opciones), "Option1_1");
    opt_alumno = conNombreGes(new QRadioButton(QStringLiteral("Por Alumno"), frame_opciones), "Option1_2");
    auto* lo = new QVBoxLayout(frame_opciones);
    lo->addWidget(new QLabel(QStringLiteral("Seleccionar"), frame_opciones));
    for (QRadioButton* b : {opt_curso, opt_apoderado, opt_alumno})
        lo->addWidget(b);

    frame_curso = new QGroupBox(QStringLiteral("Selección por Curso"), this);
    IC_Agno = conNombreGes(new QComboBox(frame_curso), "IC_Agno");
    IC_Ensenanza = conNombreGes(new QComboBox(frame_curso), "IC_Ensenanza");
    IC_Nivel = conNombreGes(new QComboBox(frame_curso), "IC_Nivel");
    IC_Letra = conNombreGes(new QComboBox(frame_curso), "IC_Letra");
    Check_Letra = conNombreGes(new QCheckBox(QStringLiteral("Letra"), frame_curso), "Check_Letra");
    Btn_Ver_Lista = conNombreGes(new QPushButton(QStringLiteral("Ver"), frame_curso), "Btn_Ver_Lista");
    auto* lc = new QGridLayout(frame_curso);
    lc->addWidget(new QLabel(QStringLiteral("Año"), frame_curso), 0, 0);
    lc->addWidget(IC_Agno, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Enseñanza"), frame_curso), 1, 0);
    lc->addWidget(IC_Ensenanza, 1, 1);
    lc->addWidget(new QLabel(QStringLiteral("Nivel"), frame_curso), 2, 0);
    lc->addWidget(IC_Nivel, 2, 1);
    lc->addWidget(Check_Letra, 3, 0);
    lc->addWidget(IC_Letra, 3, 1);
    lc->addWidget(Btn_Ver_Lista, 4, 1);

    auto persona = [this](const QString& titulo, QLineEdit*& nombre, QLineEdit*& rut, QComboBox*& agno, QPushButton*& ver,
                          QListWidget*& lstNombre, QListWidget*& lstRut, const char* sufijo) {
        auto* frame = new QGroupBox(titulo, this);
        const QByteArray s(sufijo);
        nombre = conNombreGes(new QLineEdit(frame), ("txt_nom_" + s).constData());
        rut = conNombreGes(new QLineEdit(frame), ("txt_rut_" + s).constData());
        agno = conNombreGes(new QComboBox(frame), ("cb_agno_" + s).constData());
        agno->setEditable(true);
        agno->addItems(agnosGestion());
        ver = conNombreGes(new QPushButton(QStringLiteral("Ver"), frame), ("Btn_Ver_" + QByteArray(s == "apo" ? "Apoderado" : "Alumno")).constData());
        lstNombre = conNombreGes(new QListWidget(frame), ("lst_nom_" + s).constData());
        lstRut = conNombreGes(new QListWidget(frame), ("lst_rut_" + s).constData());
        lstNombre->hide();
        lstRut->hide();
        auto* l = new QGridLayout(frame);
        l->addWidget(new QLabel(QStringLiteral("Nombre"), frame), 0, 0);
        l->addWidget(nombre, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Run"), frame), 0, 2);
        l->addWidget(rut, 0, 3);
        l->addWidget(new QLabel(QStringLiteral("Año"), frame), 0, 4);
        l->addWidget(agno, 0, 5);
        l->addWidget(ver, 0, 6);
        l->addWidget(lstNombre, 1, 1);
        l->addWidget(lstRut, 1, 3);
        return frame;
    };
    frame_apoderado = persona(QStringLiteral("Seleccion por Apoderado"), txt_nom_apo, txt_rut_apo, cb_agno_apo,
                              Btn_Ver_Apoderado, lst_nom_apo, lst_rut_apo, "apo");
    frame_alumno = persona(QStringLiteral("Selección por Alumno"), txt_nom_alu, txt_rut_alu, cb_agno_alu, Btn_Ver_Alumno,
                           lst_nom_alu, lst_rut_alu, "alu");
    // Their layout texts until the user picks or types a year.
    cb_agno_alu->setCurrentText(QStringLiteral("2006"));
    cb_agno_apo->setCurrentText(QStringLiteral("2011"));

    frame_listado = new QGroupBox(QStringLiteral("Listado de Cheques"), this);
    grid = conNombreGes(new platform::FlexGrid(frame_listado), "grid");
    progreso = conNombreGes(new QProgressBar(frame_listado), "progreso");
    auto* ll = new QVBoxLayout(frame_listado);
    ll->addWidget(grid);
    ll->addWidget(progreso);
    frame_cheques = new MarcoCambioEstado(PerfilCambioEstado::Cobro, grid, this);

    frame_botones = new QGroupBox(this);
    cmd_limpiar = conNombreGes(new QPushButton(QStringLiteral("Limpiar"), frame_botones), "cmd_limpiar");
    Command3 = conNombreGes(new QPushButton(QStringLiteral("Salir"), frame_botones), "Command3");
    auto* lb = new QHBoxLayout(frame_botones);
    lb->addWidget(cmd_limpiar);
    lb->addWidget(Command3);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_opciones);
    arriba->addWidget(frame_curso);
    arriba->addWidget(frame_apoderado, 1);
    arriba->addWidget(frame_alumno, 1);
    auto* frame_reporte = new QGroupBox(this);
    cmd_protestados = conNombreGes(new QPushButton(QStringLiteral("Cheques Protestados"), frame_reporte), "cmd_protestados");
    (new QHBoxLayout(frame_reporte))->addWidget(cmd_protestados);
    cr_protestados.setConnectionSource([] { return common::conexionInformes(); });

    auto* abajo = new QHBoxLayout;
    abajo->addWidget(frame_cheques);
    abajo->addStretch(1);
    abajo->addWidget(frame_reporte);
    abajo->addWidget(frame_botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(frame_listado, 1);
    todo->addLayout(abajo);

    bNomApo_ = new common::CajaBusqueda(txt_nom_apo, {.mayusculas = true});
    bRutApo_ = new common::CajaBusqueda(txt_rut_apo, {.mayusculas = true});
    bNomAlu_ = new common::CajaBusqueda(txt_nom_alu, {.mayusculas = true});
    bRutAlu_ = new common::CajaBusqueda(txt_rut_alu, {.mayusculas = true});
    for (auto* b : {bNomApo_, bRutApo_, bNomAlu_, bRutAlu_}) {
        b->caja()->installEventFilter(this);
        connect(b, &common::CajaBusqueda::buscar, this,
                [this, b](const QString& t) { common::AtrapaEnVentana(this, [&] { busca(b->caja(), t); }); });
    }
    for (QListWidget* l : {lst_nom_apo, lst_rut_apo, lst_nom_alu, lst_rut_alu})
        connect(l, &QListWidget::itemClicked, this,
                [this, l](QListWidgetItem* i) { common::AtrapaEnVentana(this, [&] { eligeDeLista(l, i->text()); }); });
    int modo = 0;
    for (QRadioButton* b : {opt_curso, opt_apoderado, opt_alumno}) {
        connect(b, &QRadioButton::toggled, this, [this, modo](bool on) {
            if (on) {
                limpiar();
                muestra_seleccion(modo);
            }
        });
        ++modo;
    }
    connect(IC_Agno, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { llena_ensenanzas(); }); });
    connect(IC_Ensenanza, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { llena_niveles(); }); });
    connect(IC_Nivel, &QComboBox::activated, this, [this] { common::AtrapaEnVentana(this, [this] { llena_letras(); }); });
    connect(Check_Letra, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado && !(IC_Ensenanza->isEnabled() && IC_Nivel->isEnabled()))
            Check_Letra->setChecked(false);
        else if (marcado)
            common::AtrapaEnVentana(this, [this] { llena_letras(); });
        else
            IC_Letra->setEnabled(false);
    });
    connect(Btn_Ver_Lista, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Lista_Click(); }); });
    connect(Btn_Ver_Apoderado, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Apoderado_Click(); }); });
    connect(Btn_Ver_Alumno, &QPushButton::clicked, this, [this] { common::AtrapaEnVentana(this, [this] { Btn_Ver_Alumno_Click(); }); });
    connect(grid, &platform::FlexGrid::cellDoubleClicked, this,
            [this](int fila, int) { common::AtrapaEnVentana(this, [&] { frame_cheques->abre(fila); }); });
    connect(frame_cheques, &MarcoCambioEstado::abierto, this, [this](bool abierto) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{frame_opciones, frame_listado, frame_botones, frame_alumno, frame_apoderado})
            w->setEnabled(!abierto);
    });
    connect(cmd_protestados, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { cmd_protestados_Click(); }); });
    connect(cmd_limpiar, &QPushButton::clicked, this, [this] { limpiar(); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        frame_cheques->llenaEstados();
        IC_Agno->addItems(agnosGestion());
        IC_Agno->setCurrentText(QString::number(QDate::currentDate().year()));
        IC_Letra->setEnabled(false);
        llena_ensenanzas();
        opt_curso->setChecked(true);
        cambio_masivo_cobrados(cn);
        for (const platform::MessageRequest& m : EnviaProtestadosPendientes(cn).fallas)
            platform::dialogs().message(m);
    });
    resize(1100, 680);
}

bool Form_Gestion_Cheques::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* caja = qobject_cast<QLineEdit*>(watched))
            CampoBusqueda = caja;
    return QWidget::eventFilter(watched, event);
}

void Form_Gestion_Cheques::llena_ensenanzas()
{
    IC_Ensenanza->clear();
    const std::vector<common::ItemCodigo> items = EnsenanzasGestion(IC_Agno->currentText().toInt(), common::mainConnection());
    common::LlenaComboCodigos(*IC_Ensenanza, items, codigosEnsenanza_);
    const bool hay = !items.empty();
    IC_Ensenanza->setEnabled(hay);
    IC_Nivel->setEnabled(hay);
    IC_Letra->setEnabled(false);
    if (hay) {
        IC_Ensenanza->setCurrentIndex(0);
        llena_niveles();
    }
}

void Form_Gestion_Cheques::llena_niveles()
{
    IC_Nivel->clear();
    const int i = IC_Ensenanza->currentIndex();
    const QStringList niveles = i < 0 ? QStringList()
                                      : NivelesGestion(IC_Agno->currentText().toInt(), codigosEnsenanza_.value(i),
                                                       common::mainConnection());
    IC_Nivel->addItems(niveles);
    IC_Nivel->setEnabled(!niveles.isEmpty());
    IC_Letra->setEnabled(false);
    if (!niveles.isEmpty() && Check_Letra->isChecked())
        llena_letras();
}

void Form_Gestion_Cheques::llena_letras()
{
    if (!Check_Letra->isChecked()) {
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->clear();
    const QStringList letras = LetrasGestion(IC_Agno->currentText().toInt(),
                                             codigosEnsenanza_.value(IC_Ensenanza->currentIndex()), IC_Nivel->currentText(),
                                             common::mainConnection());
    if (letras.isEmpty()) {
        Check_Letra->setChecked(false);
        IC_Letra->setEnabled(false);
        return;
    }
    IC_Letra->addItems(letras);
    IC_Letra->setEnabled(true);
}

void Form_Gestion_Cheques::muestra_seleccion(int modo)
{
    frame_curso->setVisible(modo == 0);
    frame_apoderado->setVisible(modo == 1);
    frame_alumno->setVisible(modo == 2);
}

void Form_Gestion_Cheques::busca(QLineEdit* caja, const QString& texto)
{
    if (caja != CampoBusqueda || texto.isEmpty())
        return;
    auto& cn = common::mainConnection();
    const bool alumno = caja == txt_nom_alu || caja == txt_rut_alu;
    const bool porRut = caja == txt_rut_alu || caja == txt_rut_apo;
    QListWidget* lista = alumno ? (porRut ? lst_rut_alu : lst_nom_alu) : (porRut ? lst_rut_apo : lst_nom_apo);
    QListWidget* otra = alumno ? (porRut ? lst_nom_alu : lst_rut_alu) : (porRut ? lst_nom_apo : lst_rut_apo);
    lista->clear();
    lista->addItems(alumno ? BuscaAlumnosConCheque(texto, porRut, cn) : BuscaApoderadosConCheque(texto, porRut, cn));
    if (lista->count() > 0 || !alumno) {
        lista->show();
        otra->hide();
    }
    (alumno ? Btn_Ver_Alumno : Btn_Ver_Apoderado)->setEnabled(false);
}

void Form_Gestion_Cheques::eligeDeLista(QListWidget* lista, const QString& linea)
{
    auto& cn = common::mainConnection();
    const bool alumno = lista == lst_nom_alu || lista == lst_rut_alu;
    const bool porNombre = lista == lst_nom_alu || lista == lst_nom_apo;
    common::CajaBusqueda* nombre = alumno ? bNomAlu_ : bNomApo_;
    common::CajaBusqueda* rut = alumno ? bRutAlu_ : bRutApo_;
    if (porNombre) {
        nombre->escribeSinBuscar(linea);
        rut->escribeSinBuscar(alumno ? RunAlumnoDeNombre(linea, cn) : RutApoderadoDeNombre(linea, cn));
    } else {
        rut->escribeSinBuscar(linea);
        nombre->escribeSinBuscar(alumno ? NombreAlumnoDeRun(linea, cn) : NombreApoderado(linea, cn));
    }
    (alumno ? lst_nom_alu : lst_nom_apo)->hide();
    (alumno ? lst_rut_alu : lst_rut_apo)->hide();
    (alumno ? Btn_Ver_Alumno : Btn_Ver_Apoderado)->setEnabled(true);
    // A student chosen by RUN keeps both boxes editable, as the program always left them.
    if ((porNombre || !alumno) && !nombre->caja()->text().isEmpty() && !rut->caja()->text().isEmpty()) {
        nombre->caja()->setReadOnly(true);
        rut->caja()->setReadOnly(true);
    }
}

void Form_Gestion_Cheques::bloquea_seleccion()
{
    for (QComboBox* c : {cb_agno_apo, cb_agno_alu})
        c->setEnabled(false);
    for (QLineEdit* t : {txt_rut_apo, txt_nom_apo, txt_nom_alu, txt_rut_alu})
        t->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_Ver_Apoderado, Btn_Ver_Alumno, opt_curso, opt_apoderado, opt_alumno})
        w->setEnabled(false);
}

void Form_Gestion_Cheques::Btn_Ver_Lista_Click()
{
    bloquea_seleccion();
    llena_grilla_con_cheques();
    frame_curso->setEnabled(false);
}

void Form_Gestion_Cheques::Btn_Ver_Apoderado_Click()
{
    if (txt_rut_apo->text().isEmpty() || txt_nom_apo->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Para realizar la busqueda primero debe seleccionar un apoderado"),
                         platform::Icon::Information);
        return;
    }
    bloquea_seleccion();
    llena_grilla_con_cheques();
}

void Form_Gestion_Cheques::Btn_Ver_Alumno_Click()
{
    if (txt_rut_alu->text().isEmpty() || txt_nom_alu->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Para realizar la busqueda primero debe seleccionar un alumno"),
                         platform::Icon::Information);
        return;
    }
    bloquea_seleccion();
    llena_grilla_con_cheques();
}

void Form_Gestion_Cheques::llena_grilla_con_cheques()
{
    SeleccionGestion s;
    if (opt_curso->isChecked()) {
        s.modo = ModoGestion::Curso;
        s.agno = IC_Agno->currentText();
        s.ensenanza = IC_Ensenanza->currentText();
        s.nivel = IC_Nivel->currentText();
        if (Check_Letra->isChecked())
            s.letra = IC_Letra->currentText();
    } else if (opt_apoderado->isChecked()) {
        s.modo = ModoGestion::Apoderado;
        s.agno = cb_agno_apo->currentText();
        s.rut = txt_rut_apo->text();
    } else {
        s.modo = ModoGestion::Alumno;
        s.agno = cb_agno_alu->currentText();
        s.rut = txt_rut_alu->text();
    }
    const platform::RecordSet rs = ChequesGestion(s, common::mainConnection());
    if (rs.isEmpty()) {
        platform::msgBox(QStringLiteral("La busqueda no devolvio resultados"), platform::Icon::Information);
        return;
    }
    progreso->setRange(0, static_cast<int>(rs.recordCount()));
    common::LlenaGrillaRecordset(*grid, rs);
    progreso->setValue(static_cast<int>(rs.recordCount()));
    grid->setColWidth(1, 0);
    grid->setColSel(8);
}

void Form_Gestion_Cheques::cmd_protestados_Click()
{
    const QString agno = common::loginState().AnnoActual;
    const ListadoProtestados l = PreparaListadoProtestados(agno, common::mainConnection());
    if (!l.hayFilas) {
        platform::dialogs().message(SinAlumnosProtestados());
        return;
    }
    // A file of its own for each listing: two workstations listing at once never share one.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    QDir().mkpath(carpeta);
    const QString base = QDir(carpeta).filePath(
        QStringLiteral("cheques_protestados-%1.mdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    common::CreaBaseConTablas(base, {l.reporte});
    common::LimpiaFormulas(cr_protestados, 30);
    for (int i = 0; i < l.formulas.size(); ++i)
        cr_protestados.setFormula(i + 1, l.formulas[i]);
    cr_protestados.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\cheques_protestados.rpt"));
    cr_protestados.setDataFile(0, base);
    cr_protestados.setDestination(platform::report::ReportControl::ToWindow);
    cr_protestados.setAction(1);
    QFile::remove(base);
}

void Form_Gestion_Cheques::limpiar()
{
    for (QWidget* w : std::initializer_list<QWidget*>{opt_curso, opt_apoderado, opt_alumno, frame_curso, Btn_Ver_Apoderado,
                                                       Btn_Ver_Alumno, cb_agno_alu, cb_agno_apo})
        w->setEnabled(true);
    for (QListWidget* l : {lst_nom_apo, lst_rut_apo, lst_nom_alu, lst_rut_alu})
        l->hide();
    for (auto* b : {bNomApo_, bRutApo_, bNomAlu_, bRutAlu_}) {
        b->escribeSinBuscar(QString());
        b->caja()->setReadOnly(false);
    }
    grid->clear();
    grid->setRows(2);
}

}  // namespace kalmeo::finance
