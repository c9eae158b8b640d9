#include "finance/cheques/ui/form_factoring.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/selector_curso.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/consulta_cheques.h"
#include "finance/cheques/factoring.h"
#include "finance/cheques/seguimiento_cheques.h"
#include "finance/cheques/selectores_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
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
T* conNombreFactoring(T* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// Widths of columns 1 to 4 after every listing: the folio hidden, the holder and the bank narrow.
constexpr int kFactoringAnchos[] = {0, 950, 1000, 1500};

void avisaFactoring(const QString& texto)
{
    platform::msgBox(texto, platform::Icon::Information);
}

// A list shown by a search hides the other one of its pair.
void muestraListaFactoring(QListWidget* mostrada, QListWidget* oculta)
{
    mostrada->show();
    oculta->hide();
}

}  // namespace

Form_Factoring::Form_Factoring(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Factoring"));
    setWindowTitle(QStringLiteral("Factoring"));

    frame_modo = conNombreFactoring(new QGroupBox(QStringLiteral("Seleccionar por"), this), "frame_modo");
    opt_titular = conNombreFactoring(new QRadioButton(QStringLiteral("Titular"), frame_modo), "opt_titular");
    opt_alumno = conNombreFactoring(new QRadioButton(QStringLiteral("Alumno"), frame_modo), "opt_alumno");
    opt_curso = conNombreFactoring(new QRadioButton(QStringLiteral("Curso"), frame_modo), "opt_curso");
    auto* lm = new QVBoxLayout(frame_modo);
    for (QRadioButton* o : {opt_titular, opt_alumno, opt_curso})
        lm->addWidget(o);

    // Room for a name of forty letters and a whole RUT with its dots, in the boxes and their lists.
    const QFontMetrics letras(font());
    const int anchoNombre = letras.horizontalAdvance(QString(40, QLatin1Char('N'))) + 16;
    const int anchoRun = letras.horizontalAdvance(QStringLiteral("88.888.888-8")) + 16;
    const auto cajaYLista = [&](QGroupBox* marco, QLineEdit*& nombre, QLineEdit*& run, QListWidget*& lNombre,
                                QListWidget*& lRun, QPushButton*& ver, const char* nNombre, const char* nRun,
                                const char* nlNombre, const char* nlRun, const char* nVer, QLabel** etiquetas) {
        nombre = conNombreFactoring(new QLineEdit(marco), nNombre);
        run = conNombreFactoring(new QLineEdit(marco), nRun);
        lNombre = conNombreFactoring(new QListWidget(marco), nlNombre);
        lRun = conNombreFactoring(new QListWidget(marco), nlRun);
        ver = conNombreFactoring(new QPushButton(QStringLiteral("Ver"), marco), nVer);
        for (QListWidget* l : {lNombre, lRun}) {
            l->hide();
            l->setMaximumHeight(140);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{nombre, lNombre})
            w->setMinimumWidth(anchoNombre);
        for (QWidget* w : std::initializer_list<QWidget*>{run, lRun})
            w->setMinimumWidth(anchoRun);
        auto* l = new QGridLayout(marco);
        etiquetas[0] = new QLabel(QStringLiteral("Nombre"), marco);
        etiquetas[1] = new QLabel(QStringLiteral("Run"), marco);
        etiquetas[0]->setBuddy(nombre);
        etiquetas[1]->setBuddy(run);
        l->addWidget(etiquetas[0], 0, 0);
        l->addWidget(nombre, 0, 1);
        l->addWidget(etiquetas[1], 0, 2);
        l->addWidget(run, 0, 3);
        l->addWidget(ver, 0, 4);
        l->addWidget(lNombre, 1, 1);
        l->addWidget(lRun, 1, 3);
    };

    Frame5 = conNombreFactoring(new QGroupBox(QStringLiteral("Seleccion por Titular"), this), "Frame5");
    QLabel* etiquetasTitular[2];
    cajaYLista(Frame5, txt_nom_apo, txt_rut_apo, lst_nom_apo, lst_rut_apo, Btn_Ver_Apoderado, "txt_nom_apo",
               "txt_rut_apo", "lst_nom_apo", "lst_rut_apo", "Btn_Ver_Apoderado", etiquetasTitular);
    Label7 = conNombreFactoring(etiquetasTitular[0], "Label7");
    Label8 = conNombreFactoring(etiquetasTitular[1], "Label8");

    frame_alumno = conNombreFactoring(new QGroupBox(QStringLiteral("Seleccion por Alumno"), this), "frame_alumno");
    QLabel* etiquetasAlumno[2];
    cajaYLista(frame_alumno, txt_nom_alu, txt_rut_alu, lst_nom_alu, lst_rut_alu, Btn_Ver_Alumno, "txt_nom_alu",
               "txt_rut_alu", "lst_nom_alu", "lst_rut_alu", "Btn_Ver_Alumno", etiquetasAlumno);

    frame_curso = conNombreFactoring(new QGroupBox(QStringLiteral("Seleccion por Curso"), this), "frame_curso");
    common::PerfilSelectorCursoUi perfilCurso;
    perfilCurso.marco = QStringLiteral("selector_curso");
    perfilCurso.titulo = QString();
    perfilCurso.textos = PerfilCursoCheques(PerfilSelectoresInforme());
    perfilCurso.letraVisible = true;
    selector_curso = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()), perfilCurso,
                                                 frame_curso);
    selector_curso->setFlat(true);
    Btn_Ver_Lista = conNombreFactoring(new QPushButton(QStringLiteral("Ver"), frame_curso), "Btn_Ver_Lista");
    auto* lc = new QHBoxLayout(frame_curso);
    lc->addWidget(selector_curso);
    lc->addWidget(Btn_Ver_Lista, 0, Qt::AlignBottom);

    Frame3 = conNombreFactoring(new QGroupBox(QStringLiteral("Listado de Cheques"), this), "Frame3");
    grid = conNombreFactoring(new platform::FlexGrid(Frame3), "grid");
    progreso = conNombreFactoring(new QProgressBar(Frame3), "progreso");
    auto* ll = new QVBoxLayout(Frame3);
    ll->addWidget(grid);
    ll->addWidget(progreso);

    // The follow-up change frame, reading this grid's columns.
    frame_cheques = new MarcoCambioEstado(PerfilCambioEstado::Seguimiento, grid, this,
                                          {.ctaCte = 8,
                                           .numero = 5,
                                           .monto = 10,
                                           .fecha = 9,
                                           .estado = kFactoringColEstado,
                                           .factoring = kFactoringColEmpresa,
                                           .devuelto = kFactoringColDevuelto});

    Frame2 = conNombreFactoring(new QGroupBox(QStringLiteral("Exportar a Excel"), this), "Frame2");
    Label4 = conNombreFactoring(new QLabel(QStringLiteral("Factoring"), Frame2), "Label4");
    cb_factoring = conNombreFactoring(new QComboBox(Frame2), "cb_factoring");
    Label4->setBuddy(cb_factoring);
    cmd_exportar = conNombreFactoring(new QPushButton(QStringLiteral("Exportar Excel"), Frame2), "cmd_exportar");
    pgbar = conNombreFactoring(new QProgressBar(Frame2), "pgbar");
    auto* le = new QGridLayout(Frame2);
    le->addWidget(Label4, 0, 0);
    le->addWidget(cb_factoring, 0, 1);
    le->addWidget(cmd_exportar, 1, 0);
    le->addWidget(pgbar, 1, 1);

    cmd_cambiar_estado = conNombreFactoring(new QPushButton(QStringLiteral("Cambiar Estado"), this), "cmd_cambiar_estado");
    cmd_limpiar = conNombreFactoring(new QPushButton(QStringLiteral("Limpiar"), this), "cmd_limpiar");
    cmd_salir = conNombreFactoring(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(frame_modo);
    arriba->addWidget(Frame5, 1);
    arriba->addWidget(frame_alumno, 1);
    arriba->addWidget(frame_curso, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmd_cambiar_estado);
    botones->addWidget(cmd_limpiar);
    botones->addWidget(cmd_salir);
    botones->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(Frame2, 0, Qt::AlignTop);
    abajo->addWidget(frame_cheques);
    abajo->addStretch(1);
    abajo->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Frame3, 1);
    todo->addLayout(abajo);

    bNomApo_ = new common::CajaBusqueda(txt_nom_apo);
    bRutApo_ = new common::CajaBusqueda(txt_rut_apo);
    bNomAlu_ = new common::CajaBusqueda(txt_nom_alu);
    bRutAlu_ = new common::CajaBusqueda(txt_rut_alu);
    const std::pair<common::CajaBusqueda*, void (Form_Factoring::*)()> busquedas[] = {
        {bNomApo_, &Form_Factoring::txt_nom_apo_Change},
        {bRutApo_, &Form_Factoring::txt_rut_apo_Change},
        {bNomAlu_, &Form_Factoring::busca_nombre_alumno},
        {bRutAlu_, &Form_Factoring::busca_rut_alumno},
    };
    for (const auto& [b, busca] : busquedas) {
        b->caja()->installEventFilter(this);
        const auto paso = busca;
        connect(b, &common::CajaBusqueda::buscar, this,
                [this, paso](const QString&) { common::AtrapaEnVentana(this, [&] { (this->*paso)(); }); });
    }
    const auto eleccion = [this](QListWidget* lista, void (Form_Factoring::*elige)(const QString&)) {
        connect(lista, &QListWidget::itemClicked, this, [this, elige](QListWidgetItem* i) {
            common::AtrapaEnVentana(this, [&] { (this->*elige)(i->text()); });
        });
    };
    eleccion(lst_nom_apo, &Form_Factoring::lst_nom_apo_Click);
    eleccion(lst_rut_apo, &Form_Factoring::lst_rut_apo_Click);
    eleccion(lst_nom_alu, &Form_Factoring::elige_nombre_alumno);
    eleccion(lst_rut_alu, &Form_Factoring::elige_rut_alumno);

    const std::pair<QRadioButton*, const char*> modos[] = {
        {opt_titular, "apoderado"}, {opt_alumno, "alumno"}, {opt_curso, "curso"}};
    for (const auto& [opcion, modo] : modos) {
        const QString m = QString::fromLatin1(modo);
        connect(opcion, &QRadioButton::toggled, this, [this, m](bool on) {
            if (on)
                muestra_seleccion(m);
        });
    }
    const auto boton = [this](QPushButton* b, void (Form_Factoring::*accion)()) {
        connect(b, &QPushButton::clicked, this, [this, accion] { common::AtrapaEnVentana(this, [&] { (this->*accion)(); }); });
    };
    boton(Btn_Ver_Apoderado, &Form_Factoring::Btn_Ver_Apoderado_Click);
    boton(Btn_Ver_Alumno, &Form_Factoring::busca_por_alumno);
    boton(Btn_Ver_Lista, &Form_Factoring::busca_por_lista);
    boton(cmd_cambiar_estado, &Form_Factoring::cmd_cambiar_estado_Click);
    boton(cmd_limpiar, &Form_Factoring::limpiar);
    connect(cmd_exportar, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { cmd_exportar_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) {
        grid->setRow(fila);
        grid_DblClick();
    });
    connect(selector_curso->Check_Letra, &QCheckBox::clicked, this, [this] { llena_combo_letra(); });
    connect(frame_cheques, &MarcoCambioEstado::abierto, this, [this](bool abierto) {
        for (QWidget* w : std::initializer_list<QWidget*>{frame_modo, Frame5, frame_alumno, frame_curso, Frame3, Frame2,
                                                          cmd_cambiar_estado, cmd_limpiar})
            w->setEnabled(!abierto);
    });

    // The opening: the sixty-day pass, the companies with no choice, an empty grid of 2 by 2.
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        empresas_ = AbreFactoring(cn);
        frame_cheques->llenaEstados();
        for (const EmpresaFactoring& e : empresas_)
            cb_factoring->addItem(e.entrada, e.codigo);
        cb_factoring->setCurrentIndex(-1);
        common::AnchoDeEntradas(*cb_factoring);
        common::LimitaCajas(QStringLiteral("fnza_cheques_recibidos"),
                            {{txt_nom_apo, "nom_titular"}, {txt_rut_apo, "run_titular"}}, cn);
        common::LimitaCajas(QStringLiteral("postulantes"), {{txt_rut_alu, "ci_alu"}}, cn);
        int nombreAlumno = 2;
        for (const char* c : {"ape_pat_alu", "ape_mat_alu", "nom_alu"})
            nombreAlumno += common::AnchoColumna(QStringLiteral("postulantes"), QString::fromLatin1(c), cn).caracteres;
        common::LimitaCaja(txt_nom_alu, nombreAlumno);
        selector_curso->Carga();
    });
    for (auto* b : {bNomApo_, bRutApo_, bNomAlu_, bRutAlu_})
        b->escribeSinBuscar(QString());
    grid->setCols(2);
    grid->setRows(2);
    opt_titular->setChecked(true);
    resize(1150, 700);
}

bool Form_Factoring::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* caja = qobject_cast<QLineEdit*>(watched))
            armaBusqueda(caja);
    return QWidget::eventFilter(watched, event);
}

void Form_Factoring::armaBusqueda(QLineEdit* caja)
{
    escribe_rut_titular = caja == txt_rut_apo;
    escribe_nombre_titular = caja == txt_nom_apo;
    escribe_rut_alumno = caja == txt_rut_alu;
    escribe_nombre_alumno = caja == txt_nom_alu;
}

void Form_Factoring::txt_nom_apo_Change()
{
    if (!escribe_nombre_titular || txt_nom_apo->text().isEmpty())
        return;
    lst_nom_apo->clear();
    lst_nom_apo->addItems(BuscaTitularesPorNombre(txt_nom_apo->text(), common::mainConnection()));
    Btn_Ver_Apoderado->setEnabled(false);
    muestraListaFactoring(lst_nom_apo, lst_rut_apo);
}

void Form_Factoring::txt_rut_apo_Change()
{
    if (!escribe_rut_titular || txt_rut_apo->text().isEmpty())
        return;
    lst_rut_apo->clear();
    lst_rut_apo->addItems(BuscaTitularesPorRun(txt_rut_apo->text(), common::mainConnection()));
    Btn_Ver_Apoderado->setEnabled(false);
    muestraListaFactoring(lst_rut_apo, lst_nom_apo);
}

void Form_Factoring::busca_nombre_alumno()
{
    if (!escribe_nombre_alumno || txt_nom_alu->text().isEmpty())
        return;
    lst_nom_alu->clear();
    const QStringList alumnos = BuscaAlumnosConCheque(txt_nom_alu->text(), false, common::mainConnection());
    if (!alumnos.isEmpty()) {
        lst_nom_alu->addItems(alumnos);
        muestraListaFactoring(lst_nom_alu, lst_rut_alu);
    }
    Btn_Ver_Alumno->setEnabled(false);
}

void Form_Factoring::busca_rut_alumno()
{
    if (!escribe_rut_alumno || txt_rut_alu->text().isEmpty())
        return;
    lst_rut_alu->clear();
    const QStringList runs = BuscaAlumnosConCheque(txt_rut_alu->text(), true, common::mainConnection());
    if (!runs.isEmpty()) {
        lst_rut_alu->addItems(runs);
        muestraListaFactoring(lst_rut_alu, lst_nom_alu);
    }
    Btn_Ver_Alumno->setEnabled(false);
}

void Form_Factoring::lst_nom_apo_Click(const QString& nombre)
{
    bNomApo_->escribeSinBuscar(nombre);
    lst_nom_apo->hide();
    lst_rut_apo->hide();
    bRutApo_->escribeSinBuscar(RunDeTitular(nombre, common::mainConnection()));
    Btn_Ver_Apoderado->setEnabled(true);
    if (!txt_nom_apo->text().isEmpty() && !txt_rut_apo->text().isEmpty()) {
        txt_nom_apo->setReadOnly(true);
        txt_rut_apo->setReadOnly(true);
    }
}

void Form_Factoring::lst_rut_apo_Click(const QString& run)
{
    bRutApo_->escribeSinBuscar(run);
    lst_nom_apo->hide();
    lst_rut_apo->hide();
    bNomApo_->escribeSinBuscar(TitularDeRun(run, common::mainConnection()));
    Btn_Ver_Apoderado->setEnabled(true);
    if (!txt_nom_apo->text().isEmpty() && !txt_rut_apo->text().isEmpty()) {
        txt_nom_apo->setReadOnly(true);
        txt_rut_apo->setReadOnly(true);
    }
}

void Form_Factoring::elige_nombre_alumno(const QString& nombre)
{
    bNomAlu_->escribeSinBuscar(nombre);
    lst_nom_alu->hide();
    lst_rut_alu->hide();
    bRutAlu_->escribeSinBuscar(RunAlumnoDeNombre(nombre, common::mainConnection()));
    Btn_Ver_Alumno->setEnabled(true);
    if (!txt_nom_alu->text().isEmpty() && !txt_rut_alu->text().isEmpty()) {
        txt_nom_alu->setReadOnly(true);
        txt_rut_alu->setReadOnly(true);
    }
}

void Form_Factoring::elige_rut_alumno(const QString& run)
{
    bRutAlu_->escribeSinBuscar(run);
    lst_nom_alu->hide();
    lst_rut_alu->hide();
    bNomAlu_->escribeSinBuscar(NombreAlumnoDeRun(run, common::mainConnection()));
    Btn_Ver_Alumno->setEnabled(true);
}

void Form_Factoring::Btn_Ver_Apoderado_Click()
{
    if (txt_rut_apo->text().isEmpty() || txt_nom_apo->text().isEmpty()) {
        avisaFactoring(QStringLiteral("Para realizar la busqueda primero debe seleccionar un apoderado"));
        return;
    }
    BloqueaTitular();
    llena_grilla_con_cheques();
}

void Form_Factoring::busca_por_alumno()
{
    if (txt_rut_alu->text().isEmpty() || txt_nom_alu->text().isEmpty()) {
        avisaFactoring(QStringLiteral("Para realizar la busqueda primero debe seleccionar un alumno"));
        return;
    }
    // As it always did, the listing is the holder box's.
    BloqueaTitular();
    llena_grilla_con_cheques();
}

void Form_Factoring::busca_por_lista()
{
    BloqueaTitular();
    llena_grilla_con_cheques();
    frame_curso->setEnabled(false);
}

void Form_Factoring::llena_combo_letra()
{
    // The letter rule of the course picker: a tick with a grade chosen reads that grade's letters.
    if (selector_curso->IC_Nivel->isEnabled() && selector_curso->IC_Nivel->currentIndex() >= 0)
        selector_curso->IC_Nivel_Click(selector_curso->IC_Nivel->currentIndex());
}

void Form_Factoring::muestra_seleccion(const QString& modo)
{
    // The frames going away first, so that two are never counted together.
    const bool curso = modo == QLatin1String("curso");
    const bool titular = modo == QLatin1String("apoderado");
    const bool alumno = modo == QLatin1String("alumno");
    for (auto [marco, visible] : {std::pair<QGroupBox*, bool>{frame_curso, curso}, {Frame5, titular}, {frame_alumno, alumno}})
        if (!visible)
            marco->hide();
    for (auto [marco, visible] : {std::pair<QGroupBox*, bool>{frame_curso, curso}, {Frame5, titular}, {frame_alumno, alumno}})
        if (visible)
            marco->show();
    if (alumno)
        Btn_Ver_Apoderado->setEnabled(false);
    else if (titular)
        Btn_Ver_Apoderado->setEnabled(!txt_rut_apo->isReadOnly() && !lst_nom_apo->isVisible() && !lst_rut_apo->isVisible());
}

void Form_Factoring::llena_grilla_con_cheques()
{
    const platform::RecordSet rs = ChequesFactoringDeTitular(txt_rut_apo->text(), common::mainConnection());
    if (rs.isEmpty()) {
        avisaFactoring(QStringLiteral("La busqueda no devolvio resultados"));
        return;
    }
    progreso->setRange(0, static_cast<int>(rs.recordCount()));
    if (grid->cols() < 2 || grid->rows() < 2 || grid->textMatrix(1, 1).isEmpty())
        common::LlenaGrillaRecordset(*grid, rs, {.numerar = true, .avance = [this](int registro, int) {
                                                     progreso->setValue(registro);
                                                 }});
    else
        anexaCheques(rs);
    for (int c = 0; c < 4; ++c)
        grid->setColWidth(c + 1, kFactoringAnchos[c]);
    grid->setColSel(8);
}

void Form_Factoring::anexaCheques(const platform::RecordSet& rs)
{
    // Below the rows shown, numbered on from the last; the fitted widths stay.
    const int primera = grid->rows();
    const int ultimo = grid->textMatrix(primera - 1, 0).toInt();
    const int campos = rs.columnCount();
    const QString nulo = QStringLiteral("Null");
    grid->fillRows(primera, static_cast<int>(rs.recordCount()), [&](int i, int col) {
        if (col == 0)
            return QString::number(ultimo + 1 + i);
        if (col > campos)
            return QString();
        const platform::Field campo = rs.at(i, col - 1);
        return campo.isNull() ? nulo : campo.toString();
    });
}

void Form_Factoring::grid_DblClick()
{
    // Until a first listing the grid has its two empty columns only.
    const int fila = grid->row();
    if (grid->cols() <= kFactoringColMarcar || fila < 1 || fila >= grid->rows())
        return;
    grid->setTextMatrix(fila, kFactoringColMarcar,
                        grid->textMatrix(fila, kFactoringColMarcar) == QLatin1String("NO") ? QStringLiteral("SI")
                                                                                          : QStringLiteral("NO"));
}

void Form_Factoring::BloqueaTitular()
{
    txt_rut_apo->setReadOnly(true);
    txt_nom_apo->setReadOnly(true);
    Btn_Ver_Apoderado->setEnabled(false);
}

void Form_Factoring::limpiar()
{
    bRutApo_->escribeSinBuscar(QString());
    bNomApo_->escribeSinBuscar(QString());
    Btn_Ver_Apoderado->setEnabled(true);
    txt_rut_apo->setReadOnly(false);
    txt_nom_apo->setReadOnly(false);
}

void Form_Factoring::cmd_cambiar_estado_Click()
{
    const int fila = grid->row();
    if (grid->cols() <= kFactoringColMarcar || fila < 1 || fila >= grid->rows()) {
        avisaFactoring(QStringLiteral("Primero debe listar cheques y elegir uno en la grilla."));
        return;
    }
    frame_cheques->abre(fila);
}

void Form_Factoring::cmd_exportar_Click(const QString& pedida)
{
    const int elegida = cb_factoring->currentIndex();
    if (elegida < 0 || cb_factoring->currentText().isEmpty()) {
        avisaFactoring(QStringLiteral("Antes debe seleccionar factoring para generar el excel"));
        return;
    }
    if (grid->cols() <= kFactoringColMarcar || grid->textMatrix(1, kFactoringColFolio).isEmpty()) {
        avisaFactoring(QStringLiteral("No hay cheques listados: liste los cheques de un titular y marque los que "
                                      "desea vender."));
        return;
    }
    const EmpresaFactoring empresa = empresas_.at(static_cast<size_t>(elegida));
    std::vector<QStringList> filas;
    filas.reserve(static_cast<size_t>(grid->rows() - 1));
    for (int f = 1; f < grid->rows(); ++f) {
        QStringList fila;
        for (int c = 0; c < grid->cols(); ++c)
            fila << grid->textMatrix(f, c);
        filas.push_back(std::move(fila));
    }
    QStringList encabezados;
    for (int c = 1; c <= kFactoringColEmpresa; ++c)
        encabezados << grid->textMatrix(0, c);
    pgbar->setRange(1, grid->rows());
    pgbar->setValue(1);

    // The sale is one transaction; a failure sells nothing and is shown by the window's handler.
    const ResultadoVentaFactoring venta =
        VendeChequesFactoring(ChequesParaVender(filas), empresa, common::mainConnection());
    pgbar->setValue(grid->rows() - 1);

    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("Factoring")) : pedida;
    bool escrita = false;
    for (;;) {
        try {
            EscribePlanillaFactoring(ruta, encabezados, venta.vendidos, empresa);
            escrita = true;
            break;
        } catch (const platform::FileError& e) {
            const platform::Answer a = platform::dialogs().message(
                {.text = QStringLiteral("Los cheques quedaron vendidos a %1, pero la planilla no se pudo escribir en %2 "
                                        "(%3).\n¿Desea intentar escribir la misma planilla otra vez?")
                             .arg(empresa.entrada, e.path(), e.description()),
                 .title = windowTitle(),
                 .icon = platform::Icon::Warning,
                 .buttons = platform::Buttons::YesNo});
            if (a != platform::Answer::Yes)
                break;
        }
    }
    if (escrita && pedida.isEmpty() && !common::AbreDocumento(ruta))
        avisaFactoring(QStringLiteral("La planilla quedó en ") + ruta);
    if (!venta.omitidos.isEmpty())
        platform::msgBox(QStringLiteral("Estos cheques no se vendieron:\n") + venta.omitidos.join(QLatin1Char('\n')),
                         platform::Icon::Information, windowTitle());
    refresca_grilla();
}

void Form_Factoring::refresca_grilla()
{
    BloqueaTitular();
    llena_grilla_con_cheques();
}

}  // namespace kalmeo::finance
