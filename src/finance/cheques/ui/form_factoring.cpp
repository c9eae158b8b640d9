/*
 * Finds a holder's cheques, gathers them in one grid, lets the user mark them SI or NO and sells
 * the marked ones to a factoring company, writing a workbook of the sale. Three modes show one
 * selection frame at a time, and their listings all go through llena_grilla_con_cheques, which
 * reads the RUT in txt_rut_apo. A first listing fills the grid and later ones are appended below
 * it. The grid's cells are the working data: marking edits them, cmd_exportar_Click reads them
 * back, and the change frame works on the same columns. The kFactoringCol constants therefore have
 * to match the query's column order.
 */
#include "finance/cheques/ui/form_factoring.h"

#include "common/anchos.h"
#include "common/lookups.h"
#include "common/selector_curso.h"
#include "common/ui/centrado.h"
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
#include "finance/cheques/ui/controles_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "finance/cheques/ui/marco_titular_cheques.h"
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

// Widths of columns 1 to 4 after every listing: the folio hidden, the holder and the bank narrow.
constexpr int kFactoringAnchos[] = {0, 950, 1000, 1500};

void avisaFactoring(const QString& texto)
{
    platform::msgBox(texto, platform::Icon::Information);
}

}  // namespace

Form_Factoring::Form_Factoring(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Factoring"));
    setWindowTitle(QStringLiteral("Factoring"));

    frame_modo = grillas::nombrado(new QGroupBox(QStringLiteral("Seleccionar por"), this), "frame_modo");
    opt_titular = grillas::nombrado(new QRadioButton(QStringLiteral("Titular"), frame_modo), "opt_titular");
    opt_alumno = grillas::nombrado(new QRadioButton(QStringLiteral("Alumno"), frame_modo), "opt_alumno");
    opt_curso = grillas::nombrado(new QRadioButton(QStringLiteral("Curso"), frame_modo), "opt_curso");
    auto* lm = new QVBoxLayout(frame_modo);
    for (QRadioButton* o : {opt_titular, opt_alumno, opt_curso})
        lm->addWidget(o);

    // Tells whether a box is the one armed for searching. The four flags are set by armaBusqueda,
    // so before the first click in a box the answer is false for all of them.
    const auto armada = [this](const QLineEdit* c) {
        return (c == txt_nom_apo && escribe_nombre_titular) || (c == txt_rut_apo && escribe_rut_titular) ||
               (c == txt_nom_alu && escribe_nombre_alumno) || (c == txt_rut_alu && escribe_rut_alumno);
    };
    // The factoring office types the names as the cheques carry them, in any case.
    PerfilTitularCheques titular = BuscaTitular(NombresApoderado(QStringLiteral("Seleccion por Titular"), armada));
    titular.marco = "Frame5";
    titular.etiquetaNombre = "Label7";
    titular.etiquetaRun = "Label8";
    titular.mayusculas = false;
    PerfilTitularCheques alumno = BuscaAlumno(NombresAlumno(QStringLiteral("Seleccion por Alumno"), armada));
    alumno.marco = "frame_alumno";
    alumno.mayusculas = false;
    titular_ = new MarcoTitularCheques(std::move(titular), this);
    alumno_ = new MarcoTitularCheques(std::move(alumno), this);
    // The order must follow that of controles(). The two line edits share a type, as do the two
    // lists, so swapping a pair would still compile and mix up name and RUT.
    std::tie(Frame5, txt_nom_apo, txt_rut_apo, lst_nom_apo, lst_rut_apo, Btn_Ver_Apoderado) = titular_->controles();
    std::tie(frame_alumno, txt_nom_alu, txt_rut_alu, lst_nom_alu, lst_rut_alu, Btn_Ver_Alumno) = alumno_->controles();
    Label7 = titular_->etiquetaNombre;
    Label8 = titular_->etiquetaRun;
    for (MarcoTitularCheques* m : {titular_, alumno_})
        connect(m, &MarcoTitularCheques::clic, this, [this](QLineEdit* c) { armaBusqueda(c); });

    frame_curso = grillas::nombrado(new QGroupBox(QStringLiteral("Seleccion por Curso"), this), "frame_curso");
    common::PerfilSelectorCursoUi perfilCurso;
    perfilCurso.marco = QStringLiteral("selector_curso");
    perfilCurso.titulo = QString();
    perfilCurso.textos = PerfilCursoCheques(PerfilSelectoresInforme());
    perfilCurso.letraVisible = true;
    selector_curso = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()), perfilCurso,
                                                 frame_curso);
    selector_curso->setFlat(true);
    Btn_Ver_Lista = grillas::nombrado(new QPushButton(QStringLiteral("Ver"), frame_curso), "Btn_Ver_Lista");
    auto* lc = new QHBoxLayout(frame_curso);
    lc->addWidget(selector_curso);
    lc->addWidget(Btn_Ver_Lista, 0, Qt::AlignBottom);
    lc->addStretch(1);

    // Sets grid and progreso, and so has to run before the change frame below, which is given the
    // grid in its constructor.
    Frame3 = ListadoCheques(this, grid, progreso, "Frame3");

    // The follow-up change frame, reading this grid's columns.
    frame_cheques = new MarcoCambioEstado(PerfilCambioEstado::Seguimiento, grid, this,
                                          {.ctaCte = 8,
                                           .numero = 5,
                                           .monto = 10,
                                           .fecha = 9,
                                           .estado = kFactoringColEstado,
                                           .factoring = kFactoringColEmpresa,
                                           .devuelto = kFactoringColDevuelto});

    Frame2 = grillas::nombrado(new QGroupBox(QStringLiteral("Exportar a Excel"), this), "Frame2");
    Label4 = grillas::nombrado(new QLabel(QStringLiteral("Factoring"), Frame2), "Label4");
    cb_factoring = grillas::nombrado(new QComboBox(Frame2), "cb_factoring");
    Label4->setBuddy(cb_factoring);
    cmd_exportar = grillas::nombrado(new QPushButton(QStringLiteral("Exportar Excel"), Frame2), "cmd_exportar");
    pgbar = grillas::nombrado(new QProgressBar(Frame2), "pgbar");
    auto* le = new QGridLayout(Frame2);
    le->addWidget(Label4, 0, 0);
    le->addWidget(cb_factoring, 0, 1);
    le->addWidget(cmd_exportar, 1, 0);
    le->addWidget(pgbar, 1, 1);

    cmd_cambiar_estado = grillas::nombrado(new QPushButton(QStringLiteral("Cambiar Estado"), this), "cmd_cambiar_estado");
    cmd_limpiar = grillas::nombrado(new QPushButton(QStringLiteral("Limpiar"), this), "cmd_limpiar");
    cmd_salir = grillas::nombrado(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");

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

    const std::pair<QRadioButton*, const char*> modos[] = {
        {opt_titular, "apoderado"}, {opt_alumno, "alumno"}, {opt_curso, "curso"}};
    for (const auto& [opcion, modo] : modos) {
        const QString m = QString::fromLatin1(modo);
        // A change of mode fires toggled twice, once for the button going off and once for the one
        // going on. Only the second may switch the frames.
        connect(opcion, &QRadioButton::toggled, this, [this, m](bool on) {
            if (on)
                muestra_seleccion(m);
        });
    }
    // Ties a button to a method without parameters and runs it through the window's error handler.
    // The method pointer is copied into the connection, as this lambda's argument is gone by the
    // time of the click.
    const auto boton = [this](QPushButton* b, void (Form_Factoring::*accion)()) {
        connect(b, &QPushButton::clicked, this, [this, accion] { common::AtrapaEnVentana(this, [&] { (this->*accion)(); }); });
    };
    boton(Btn_Ver_Apoderado, &Form_Factoring::Btn_Ver_Apoderado_Click);
    boton(Btn_Ver_Alumno, &Form_Factoring::busca_por_alumno);
    boton(Btn_Ver_Lista, &Form_Factoring::busca_por_lista);
    boton(cmd_cambiar_estado, &Form_Factoring::cmd_cambiar_estado_Click);
    boton(cmd_limpiar, &Form_Factoring::limpiar);
    // Connected separately because cmd_exportar_Click takes a path: its default argument is not
    // part of the method's type, so it does not fit boton().
    connect(cmd_exportar, &QPushButton::clicked, this,
            [this] { common::AtrapaEnVentana(this, [this] { cmd_exportar_Click(); }); });
    connect(cmd_salir, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) {
        // grid_DblClick works on the grid's current row, so the row that was clicked has to be
        // made current first.
        grid->setRow(fila);
        grid_DblClick();
    });
    // While the change frame is open the listing and the selections are disabled, so the row it
    // was opened on cannot be swapped for another underneath it. Salir is not in the list and
    // stays usable.
    connect(frame_cheques, &MarcoCambioEstado::abierto, this, [this](bool abierto) {
        for (QWidget* w : std::initializer_list<QWidget*>{frame_modo, Frame5, frame_alumno, frame_curso, Frame3, Frame2,
                                                          cmd_cambiar_estado, cmd_limpiar})
            w->setEnabled(!abierto);
        // The frame takes room below the grid: the window grows so the listing keeps its rows.
        if (abierto)
            common::CreceHastaVerLaGrilla(this, grid);
    });

    // The opening: the sixty-day pass, the companies with no choice, an empty grid of 2 by 2.
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        // The combo is filled from empresas_ in the same order, because cmd_exportar_Click uses
        // the combo's index to look up the company. Sorting or filtering only one of the two would
        // sell to the wrong company.
        empresas_ = AbreFactoring(cn);
        frame_cheques->llenaEstados();
        for (const EmpresaFactoring& e : empresas_)
            cb_factoring->addItem(e.entrada, e.codigo);
        // Qt selects the first entry added to an empty combo. Resetting to -1 forces a deliberate
        // choice, which cmd_exportar_Click checks for.
        cb_factoring->setCurrentIndex(-1);
        common::AnchoDeEntradas(*cb_factoring);
        common::LimitaCajas(QStringLiteral("fnza_cheques_recibidos"),
                            {{txt_nom_apo, "nom_titular"}, {txt_rut_apo, "run_titular"}}, cn);
        common::LimitaCajas(QStringLiteral("postulantes"), {{txt_rut_alu, "ci_alu"}}, cn);
        // The box takes a full name, so its limit is the sum of the three name columns plus two
        // characters: widths of 20, 20 and 30 would allow 72.
        int nombreAlumno = 2;
        for (const char* c : {"ape_pat_alu", "ape_mat_alu", "nom_alu"})
            nombreAlumno += common::AnchoColumna(QStringLiteral("postulantes"), QString::fromLatin1(c), cn).caracteres;
        common::LimitaCaja(txt_nom_alu, nombreAlumno);
        selector_curso->Carga();
    });
    // These steps stand outside the block above, where an exception would skip whatever was left
    // of it.
    titular_->vacia();
    alumno_->vacia();
    // A grid of two columns marks the state before any listing. Marking, changing state and
    // exporting all test the column count to recognise it.
    grid->setCols(2);
    grid->setRows(2);
    // Comes after the connections because it is the toggled signal that calls muestra_seleccion
    // and hides the other two frames.
    opt_titular->setChecked(true);
    resize(1150, 700);
}

// Arms one box and disarms the other three, so at most one flag is true. A box that is none of the
// four clears them all.
void Form_Factoring::armaBusqueda(QLineEdit* caja)
{
    escribe_rut_titular = caja == txt_rut_apo;
    escribe_nombre_titular = caja == txt_nom_apo;
    escribe_rut_alumno = caja == txt_rut_alu;
    escribe_nombre_alumno = caja == txt_nom_alu;
}

// Repeats the search with the text already in the box, for callers that have set it directly. The
// three methods that follow do the same for their own boxes.
void Form_Factoring::txt_nom_apo_Change()
{
    titular_->busca(txt_nom_apo, txt_nom_apo->text());
}

void Form_Factoring::txt_rut_apo_Change()
{
    titular_->busca(txt_rut_apo, txt_rut_apo->text());
}

void Form_Factoring::busca_nombre_alumno()
{
    alumno_->busca(txt_nom_alu, txt_nom_alu->text());
}

void Form_Factoring::busca_rut_alumno()
{
    alumno_->busca(txt_rut_alu, txt_rut_alu->text());
}

void Form_Factoring::lst_nom_apo_Click(const QString& nombre)
{
    titular_->eligeNombre(nombre);
}

void Form_Factoring::lst_rut_apo_Click(const QString& run)
{
    titular_->eligeRun(run);
}

void Form_Factoring::elige_nombre_alumno(const QString& nombre)
{
    alumno_->eligeNombre(nombre);
}

void Form_Factoring::elige_rut_alumno(const QString& run)
{
    // A RUN pick leaves the student's boxes open, as it always did.
    alumno_->eligeRun(run);
}

// completo() decides whether the selection is good enough to list and is given the text to show if
// it is not. Nothing is locked or queried when it returns false.
void Form_Factoring::Btn_Ver_Apoderado_Click()
{
    if (titular_->completo(QStringLiteral("Para realizar la busqueda primero debe seleccionar un apoderado")))
        refresca_grilla();
}

void Form_Factoring::busca_por_alumno()
{
    // As it always did, the listing is the holder box's.
    if (alumno_->completo(QStringLiteral("Para realizar la busqueda primero debe seleccionar un alumno")))
        refresca_grilla();
}

void Form_Factoring::busca_por_lista()
{
    BloqueaTitular();
    llena_grilla_con_cheques();
    frame_curso->setEnabled(false);
}

// Calls the picker's own grade handler with the grade already selected, so the letters are read by
// the same code as after a click. An index of -1 means no grade and is passed over.
void Form_Factoring::llena_combo_letra()
{
    // The letter rule of the course picker: a tick with a grade chosen reads that grade's letters.
    if (selector_curso->IC_Nivel->isEnabled() && selector_curso->IC_Nivel->currentIndex() >= 0)
        selector_curso->IC_Nivel_Click(selector_curso->IC_Nivel->currentIndex());
}

// Shows the frame of the chosen mode and sets the holder's button to suit. A mode that matches
// none of the three names hides all the frames.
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
    // The course mode leaves the button as it was. In the holder mode it is enabled only if the
    // RUT box is not locked and neither list is open; isVisible is false inside a hidden frame, so
    // this test has to follow the show above.
    if (alumno)
        Btn_Ver_Apoderado->setEnabled(false);
    else if (titular)
        Btn_Ver_Apoderado->setEnabled(!txt_rut_apo->isReadOnly() && !lst_nom_apo->isVisible() && !lst_rut_apo->isVisible());
}

// Lists the cheques of the RUT in the holder's box. An empty result shows a message and returns
// before the grid is touched, so earlier rows stay.
void Form_Factoring::llena_grilla_con_cheques()
{
    const platform::RecordSet rs = ChequesFactoringDeTitular(txt_rut_apo->text(), common::mainConnection());
    if (rs.isEmpty()) {
        avisaFactoring(QStringLiteral("La busqueda no devolvio resultados"));
        return;
    }
    progreso->setRange(0, static_cast<int>(rs.recordCount()));
    // Decides between a first listing and an addition. The opening grid of 2 by 2 has an empty
    // cell at row 1, column 1, so it is filled from scratch; once a folio stands there, new rows
    // go below. The size tests come first so that the cell is read only if it exists.
    if (grid->cols() < 2 || grid->rows() < 2 || grid->textMatrix(1, 1).isEmpty())
        common::LlenaGrillaRecordset(*grid, rs, {.numerar = true, .avance = [this](int registro, int) {
                                                     progreso->setValue(registro);
                                                 }});
    else
        anexaCheques(rs);
    // The folio stays hidden; the holder, name and bank get their narrow widths unless a text of
    // theirs needs more, so no RUT, name or bank is cut.
    grid->setColWidth(1, kFactoringAnchos[0]);
    // The array counts from 0 and the grid columns from 1, so entry c belongs to column c + 1:
    // column 2 gets at least 950, column 3 at least 1000 and column 4 at least 1500.
    for (int c = 1; c < 4; ++c)
        grid->setColWidth(c + 1, std::max(kFactoringAnchos[c], common::AnchoParaVerColumna(*grid, c + 1)));
    // The remaining columns can only grow, so a later listing with shorter texts does not narrow
    // what earlier rows needed.
    for (int c = 5; c < grid->cols(); ++c)
        grid->setColWidth(c, std::max(grid->colWidth(c), common::AnchoParaVerColumna(*grid, c)));
    grid->setColSel(8);
    common::CreceHastaVerLaGrilla(this, grid);
}

void Form_Factoring::anexaCheques(const platform::RecordSet& rs)
{
    // Below the rows shown, numbered on from the last; the fitted widths stay.
    const int primera = grid->rows();
    // Numbering goes on from the last row's own number: if that is 7, the new rows are 8, 9 and so
    // on. toInt gives 0 for text that is not a number, and counting would then start at 1.
    const int ultimo = grid->textMatrix(primera - 1, 0).toInt();
    const int campos = rs.columnCount();
    const QString nulo = QStringLiteral("Null");
    grid->fillRows(primera, static_cast<int>(rs.recordCount()), [&](int i, int col) {
        if (col == 0)
            return QString::number(ultimo + 1 + i);
        // Grid column 0 holds the row number, so field n of the record goes in column n + 1.
        // Columns past the last field are left blank.
        if (col > campos)
            return QString();
        const platform::Field campo = rs.at(i, col - 1);
        return campo.isNull() ? nulo : campo.toString();
    });
}

// Switches the mark of the current row between SI and NO. It changes only the grid's text; the
// sale reads the marks from there later.
void Form_Factoring::grid_DblClick()
{
    // Until a first listing the grid has its two empty columns only.
    const int fila = grid->row();
    if (grid->cols() <= kFactoringColMarcar || fila < 1 || fila >= grid->rows())
        return;
    // Only the exact text NO becomes SI. Whatever else the cell holds, blank included, becomes NO,
    // so a cheque is not marked for sale by accident.
    grid->setTextMatrix(fila, kFactoringColMarcar,
                        grid->textMatrix(fila, kFactoringColMarcar) == QLatin1String("NO") ? QStringLiteral("SI")
                                                                                          : QStringLiteral("NO"));
}

// Locks the holder whose cheques are being listed. The read-only state of the RUT box is also what
// muestra_seleccion looks at before it enables the button again.
void Form_Factoring::BloqueaTitular()
{
    txt_rut_apo->setReadOnly(true);
    txt_nom_apo->setReadOnly(true);
    Btn_Ver_Apoderado->setEnabled(false);
}

// Resets the holder's frame and its button. It makes no call on the grid, the student's frame or
// the course picker, and a listing made while rows are still shown is added below them.
void Form_Factoring::limpiar()
{
    titular_->vacia();
    Btn_Ver_Apoderado->setEnabled(true);
}

void Form_Factoring::cmd_cambiar_estado_Click()
{
    const int fila = grid->row();
    // Row 0 is the heading and the opening grid lacks the later columns, so neither may reach the
    // change frame, which reads the columns it was given for this row.
    if (grid->cols() <= kFactoringColMarcar || fila < 1 || fila >= grid->rows()) {
        avisaFactoring(QStringLiteral("Primero debe listar cheques y elegir uno en la grilla."));
        return;
    }
    frame_cheques->abre(fila);
}

// Sells the marked cheques first and writes the workbook afterwards, from what the sale returned
// and not from the grid. An exception in the sale therefore leaves no file behind. With a path
// given, the closing message about the sale is left out.
void Form_Factoring::cmd_exportar_Click(const QString& pedida)
{
    const int elegida = cb_factoring->currentIndex();
    if (elegida < 0 || cb_factoring->currentText().isEmpty()) {
        avisaFactoring(QStringLiteral("Antes debe seleccionar factoring para generar el excel"));
        return;
    }
    // The column test comes first: on the opening grid it is already true, and the cell is not
    // looked at.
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
        // Column 0 is copied too, so that positions in each row equal the grid's column numbers.
        for (int c = 0; c < grid->cols(); ++c)
            fila << grid->textMatrix(f, c);
        filas.push_back(std::move(fila));
    }
    QStringList encabezados;
    // The headings start at column 1, without the row number, and include the company's column.
    for (int c = 1; c <= kFactoringColEmpresa; ++c)
        encabezados << grid->textMatrix(0, c);
    pgbar->setRange(1, grid->rows());
    pgbar->setValue(1);

    // The sale is one transaction; a failure sells nothing and is shown by the window's handler.
    const ResultadoVentaFactoring venta =
        VendeChequesFactoring(ChequesParaVender(filas), empresa, common::mainConnection());
    pgbar->setValue(grid->rows() - 1);

    const QString ruta = pedida.isEmpty() ? common::RutaExportacion(QStringLiteral("Factoring")) : pedida;
    // Tells a written workbook from one the user gave up on; only a written one is handed over
    // below.
    bool escrita = false;
    for (;;) {
        try {
            // A retry repeats the writing alone, with the same path and the same sold cheques. The
            // sale stays outside the loop because it is already done, and running it again would
            // be a second sale.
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
    if (escrita && pedida.isEmpty()) {
        // The sale changes the books: say what was sold, to whom, and where its workbook is.
        const int n = static_cast<int>(venta.vendidos.size());
        common::EntregaPlanilla(ruta,
                                n == 0 ? QStringLiteral("No se vendió ningún cheque: ninguno estaba marcado \"SI\" en "
                                                        "estado Vigente o Factoring.")
                                : n == 1 ? QStringLiteral("Se vendió 1 cheque a %1.").arg(empresa.entrada)
                                         : QStringLiteral("Se vendieron %1 cheques a %2.").arg(n).arg(empresa.entrada),
                                windowTitle());
    }
    // Shown whether or not the workbook was written, since it concerns the sale and not the file.
    if (!venta.omitidos.isEmpty())
        platform::msgBox(QStringLiteral("Estos cheques no se vendieron:\n") + venta.omitidos.join(QLatin1Char('\n')),
                         platform::Icon::Information, windowTitle());
    // Queries the holder's cheques after the sale, so what it reads already reflects the new state
    // in the database.
    refresca_grilla();
}

// The boxes are locked before the query, so the RUT that is read cannot be edited once the listing
// has begun.
void Form_Factoring::refresca_grilla()
{
    BloqueaTitular();
    llena_grilla_con_cheques();
}

}  // namespace kalmeo::finance
