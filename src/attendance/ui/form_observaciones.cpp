/*
 * Serves two windows over one layout: one records observations for the pupils of a course, the
 * other changes or deletes those already stored. "Ver" keeps the chosen course in listado_, and
 * listing and saving work on that course even if the selector is moved afterwards. The grid feeds
 * the entry frame by fixed column positions, so they must follow the queries. In the second mode
 * abierta_ remembers which observation was opened until the save.
 */
#include "attendance/ui/form_observaciones.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/centrado.h"
#include "common/ui/cierre.h"
#include "common/ui/documentos.h"
#include "common/ui/grilla_consulta.h"
#include "common/ui/listas.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::attendance {

namespace {

template <typename W>
W* nombraObservacion(W* w, const char* nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

}  // namespace

// The mode is fixed for the life of the window. It decides the title, the object name, the query
// behind the grid and which controls exist. No courses are loaded here; that waits for abre.
Form_observaciones::Form_observaciones(ModoObservaciones modo, QWidget* parent) : QWidget(parent), modo_(modo)
{
    const bool registro = modo == ModoObservaciones::Registrar;
    setObjectName(registro ? QStringLiteral("Form_observaciones") : QStringLiteral("Form_observacion_borrar"));
    setWindowTitle(registro ? QStringLiteral("Observaciones y situaciones disciplinarias")
                            : QStringLiteral("Modificar Borrar Observaciones"));
    common::PerfilSelectorCursoUi perfil;
    perfil.textos.primerAgno = 2005;
    perfil.textos.prefijoNumero.clear();
    Frame1 = new common::SelectorCursoUi(common::FuenteSelectorCursoBD(common::mainConnection()), perfil, this);
    Command1 = nombraObservacion(new QPushButton(QStringLiteral("Ver"), Frame1), "Command1");
    if (auto* l = Frame1->layout())
        l->addWidget(Command1);

    auto* frame2 = new QGroupBox(QStringLiteral("Listado de alumnos"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    MSFlexGrid1 = nombraObservacion(new platform::FlexGrid(frame2), "MSFlexGrid1");
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(2);
    // Key presses go to the grid when it has the focus, so the window must filter its events to
    // see the letters M and B.
    MSFlexGrid1->installEventFilter(this);
    auto* l2 = new QVBoxLayout(frame2);
    if (registro) {
        // Created in this mode alone, so other code must check the mode before touching the
        // button, as the connections below do.
        cmdEdSectores = nombraObservacion(new QPushButton(QStringLiteral("Nueva"), frame2), "cmdEdSectores");
        auto* arriba = new QHBoxLayout;
        arriba->addStretch();
        arriba->addWidget(cmdEdSectores);
        l2->addLayout(arriba);
    } else {
        auto* frame3 = new QGroupBox(QStringLiteral("Acciones rapidas"), frame2);
        frame3->setObjectName(QStringLiteral("Frame3"));
        auto* l3 = new QVBoxLayout(frame3);
        l3->addWidget(new QLabel(QStringLiteral("Modificar: debe presionar la letra 'M'"), frame3));
        l3->addWidget(new QLabel(QStringLiteral("Borrar: debe presionar la letra 'B'"), frame3));
        l2->addWidget(frame3);
    }
    l2->addWidget(MSFlexGrid1);

    Frame_agregar = nombraObservacion(new QGroupBox(QStringLiteral("Ingrese observación"), frame2), "Frame_agregar");
    txt_rut = nombraObservacion(new QLineEdit(Frame_agregar), "txt_rut");
    txt_nombre = nombraObservacion(new QLineEdit(Frame_agregar), "txt_nombre");
    txt_rut->setReadOnly(true);
    txt_nombre->setReadOnly(true);
    cb_observacion = nombraObservacion(new QComboBox(Frame_agregar), "cb_observacion");
    // Editable, so the starting text and a stored type can be shown as plain text. What is saved
    // is therefore the text of the box, and the save calls may answer that the type is invalid.
    cb_observacion->setEditable(true);
    for (const TipoObservacion& t : TiposObservacion())
        cb_observacion->addItem(QString::fromUtf8(t.entrada));
    cb_observacion->setEditText(kTipoObservacionInicial);
    txt_observacion = nombraObservacion(new QPlainTextEdit(Frame_agregar), "txt_observacion");
    cmd_grabar = nombraObservacion(new QPushButton(QStringLiteral("Grabar"), Frame_agregar), "cmd_grabar");
    cmd_cerrar = nombraObservacion(new QPushButton(QStringLiteral("&Cancelar"), Frame_agregar), "cmd_cerrar");
    auto* g = new QGridLayout(Frame_agregar);
    g->addWidget(new QLabel(QStringLiteral("Rut."), Frame_agregar), 0, 0);
    g->addWidget(txt_rut, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nombre"), Frame_agregar), 0, 2);
    g->addWidget(txt_nombre, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Tipo Observacion"), Frame_agregar), 1, 0);
    g->addWidget(cb_observacion, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Comentario"), Frame_agregar), 2, 0);
    g->addWidget(txt_observacion, 2, 1, 1, 3);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmd_grabar);
    botones->addWidget(cmd_cerrar);
    g->addLayout(botones, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);  // the pupil's name takes the width the RUT leaves
    l2->addWidget(Frame_agregar);
    // Hidden until a row is opened, which also keeps its save button out of reach before there is
    // a pupil to save for.
    Frame_agregar->hide();

    Command2 = nombraObservacion(new QPushButton(QStringLiteral("Exportar Excel"), this), "Command2");
    cmd_salir = nombraObservacion(new QPushButton(QStringLiteral("Salir"), this), "cmd_salir");
    pgBar = nombraObservacion(new QProgressBar(this), "pgBar");
    auto* pie = new QHBoxLayout;
    pie->addWidget(Command2);
    pie->addWidget(pgBar);
    pie->addWidget(cmd_salir);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addWidget(frame2);
    todo->addLayout(pie);
    // The entry frame opens below the listing, which keeps its room.
    common::CreceConSuContenido(this);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // In the other mode a double-click does nothing; rows are opened there with the keyboard.
    if (registro) {
        connect(cmdEdSectores, &QPushButton::clicked, this, [this] { abreEntrada(); });
        connect(MSFlexGrid1, &platform::FlexGrid::cellDoubleClicked, this, [this] { abreEntrada(); });
    }
    connect(cmd_grabar, &QPushButton::clicked, this, [this] { cmd_grabar_Click(); });
    connect(cmd_cerrar, &QPushButton::clicked, this, [this] { cmd_cerrar_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { exporta(); });
    connect(cmd_salir, &QPushButton::clicked, this, [this] { common::CierraVentana(this); });
}

// A positive year is passed on to the selector; zero or less leaves the choice to the selector's
// own default.
void Form_observaciones::abre(int agnoReloj)
{
    if (agnoReloj > 0)
        Frame1->Carga(agnoReloj);
    else
        Frame1->Carga();
}

// Does nothing until a course has been listed once. It is run again after a save or a deletion, so
// the grid shows what the database now holds.
void Form_observaciones::lista()
{
    if (!listado_)
        return;
    common::AtrapaEnVentana(this, [this] {
        auto& cn = common::mainConnection();
        common::LlenaGrillaRecordset(*MSFlexGrid1, modo_ == ModoObservaciones::Registrar
                                                       ? ListaCursoObservaciones(*listado_, cn)
                                                       : ListaObservacionesCurso(*listado_, cn));
        common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
    });
}

void Form_observaciones::Command1_Click()
{
    const common::CursoSelector c = Frame1->curso();
    if (c.codEns.isEmpty() || c.numGra == 0)
        return;  // a year without enrolments has no course to list
    // The course is copied here instead of being read from the selector at each use. If the user
    // lists one course and then moves the selector, saving and refreshing still act on the course
    // in the grid.
    listado_ = CursoDisciplina{c.agno, c.codEns, c.numGra, Frame1->IC_Letra->currentText()};
    lista();
}

// The column count is tested before column 2 is read. The blank grid has two columns, 0 and 1, and
// stops at that test; a heading row fails the first one, and a row without a RUT the last.
bool Form_observaciones::filaListada() const
{
    // A listed row, not the empty grid's.
    return MSFlexGrid1->row() >= 1 && MSFlexGrid1->cols() > 2 && !MSFlexGrid1->textMatrix(MSFlexGrid1->row(), 2).isEmpty();
}

// Both the button and the double-click come here, so the row is checked here and not in the
// handlers. Column 2 carries the RUT and column 1 the name.
void Form_observaciones::abreEntrada()
{
    if (modo_ != ModoObservaciones::Registrar || !filaListada())
        return;
    const int f = MSFlexGrid1->row();
    txt_rut->setText(MSFlexGrid1->textMatrix(f, 2));
    txt_nombre->setText(MSFlexGrid1->textMatrix(f, 1));
    Frame_agregar->show();
}

void Form_observaciones::teclaGrilla(QChar c)
{
    if (modo_ != ModoObservaciones::Modificar || !filaListada() || !listado_)
        return;
    const int f = MSFlexGrid1->row();
    // Column 6 identifies the observation. toLongLong gives 0 for text that is not a number, so
    // this position must keep matching the query of ListaObservacionesCurso.
    const qint64 correlativo = MSFlexGrid1->textMatrix(f, 6).toLongLong();
    const QChar tecla = c.toUpper();
    if (tecla == u'M') {
        txt_rut->setText(MSFlexGrid1->textMatrix(f, 2));
        txt_nombre->setText(MSFlexGrid1->textMatrix(f, 1));
        txt_observacion->setPlainText(MSFlexGrid1->textMatrix(f, 4));
        // The stored type is turned into its entry text first, because the save reads this box
        // back in the same form as the list offers.
        cb_observacion->setEditText(EntradaTipoObservacion(MSFlexGrid1->textMatrix(f, 5)));
        // The id is kept apart from the grid, so selecting another row while the frame is open
        // does not change which observation is saved.
        abierta_ = correlativo;
        Frame_agregar->show();
    } else if (tecla == u'B') {
        if (platform::msgBox(QStringLiteral("¿Esta seguro que desea eliminar la observación?"), platform::Icon::Question,
                             {}, platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
        AvisoDisciplina aviso;
        // If the deletion throws, aviso stays empty and no second message follows. The list is
        // read again either way.
        common::AtrapaEnVentana(this, [&] { aviso = EliminaObservacion(correlativo, *listado_, common::mainConnection()); });
        if (aviso)
            platform::dialogs().message(*aviso);
        lista();
    }
}

// Restores the type and the comment for the next entry. The RUT and the name may stay, since
// opening a row overwrites both.
void Form_observaciones::cierraEntrada()
{
    cb_observacion->setEditText(kTipoObservacionInicial);
    txt_observacion->clear();
    Frame_agregar->hide();
}

void Form_observaciones::cmd_grabar_Click()
{
    AvisoDisciplina aviso;
    if (modo_ == ModoObservaciones::Registrar) {
        if (!listado_ || txt_rut->text().isEmpty())
            return;
        bool escrito = false;
        common::AtrapaEnVentana(this, [&] {
            aviso = GrabaObservacion(txt_rut->text(), *listado_, cb_observacion->currentText(),
                                     txt_observacion->toPlainText(), common::mainConnection());
            // Tells a call that returned from one that threw; it does not mean the observation was
            // accepted, which is for aviso to say.
            escrito = true;
        });
        // This notice is singled out by its text, because it alone keeps the frame and the comment
        // for another try. Other notices are shown and the entry then closes.
        if (aviso && aviso->text == kTipoObservacionInvalido) {
            platform::dialogs().message(*aviso);  // the frame stays for the type to be chosen
            return;
        }
        if (aviso)
            platform::dialogs().message(*aviso);
        // After an exception the frame stays open, so the typed comment is not lost.
        if (escrito) {
            cierraEntrada();
            lista();
        }
        return;
    }
    // Modifying needs an observation opened with M; without one there is no id to write to.
    if (!abierta_ || !listado_)
        return;
    if (platform::msgBox(QStringLiteral("¿Esta seguro que desea modificar la observación?"), platform::Icon::Question, {},
                         platform::Buttons::YesNo) == platform::Answer::Yes) {
        common::AtrapaEnVentana(this, [&] {
            aviso = ModificaObservacion(*abierta_, *listado_, cb_observacion->currentText(),
                                        txt_observacion->toPlainText(), common::mainConnection());
        });
        if (aviso && aviso->text == kTipoObservacionInvalido) {
            platform::dialogs().message(*aviso);
            return;
        }
        if (aviso)
            platform::dialogs().message(*aviso);
        lista();
    }
    // Reached on a refusal as well, when nothing has been written. The boxes need no clearing
    // here, because opening a row with M fills all four again.
    Frame_agregar->hide();
}

void Form_observaciones::cmd_cerrar_Click() { cierraEntrada(); }

bool Form_observaciones::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == MSFlexGrid1 && evento->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(evento)->text();
        // Just these letters, in either case, are taken from the grid. Keys without text, such as
        // the arrows, give an empty string and pass through, so moving around the rows keeps
        // working.
        if (texto.size() == 1 && QStringLiteral("MmBb").contains(texto[0])) {
            teclaGrilla(texto[0]);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Form_observaciones::exporta(const QString& ruta)
{
    common::AtrapaEnVentana(this, [&] {
        // A given path is written and left alone. With none, a path is made from the window's
        // title, and the document is opened once the export has returned; an error on the way
        // skips the opening.
        const QString destino = ruta.isEmpty() ? common::RutaExportacion(windowTitle()) : ruta;
        pgBar->setMinimum(0);
        // At least 1, since a Qt progress bar whose minimum and maximum are both 0 shows a busy
        // animation instead of progress.
        pgBar->setMaximum(std::max(1, MSFlexGrid1->rows()));
        pgBar->setValue(0);
        common::FormatoExportacion formato;
        formato.nuloComoTexto = true;
        formato.bordeRojoCabecera = 17;  // A1:Q1
        // Export columns are counted without the row number: the RUN sits in grid column 2 and is
        // given here as 1.
        formato.columnasTexto << 1;      // the RUN
        common::ExportaGrillaConsulta(*MSFlexGrid1, destino, formato,
                                      [this](int fila, int) { pgBar->setValue(fila - 1); });
        if (ruta.isEmpty())
            common::AbreDocumento(destino);
    });
}

}  // namespace kalmeo::attendance
