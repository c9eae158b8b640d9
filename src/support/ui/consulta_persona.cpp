/*
 * Builds the enquiry windows for a student, a guardian and a mother or father out of one table of
 * profiles, and runs the cycle of choosing a person, seeing the data and going on to another. The
 * base constructor only creates the controls; pages and any top widget are added next, and
 * IniciaConsulta then lays everything out and starts the search. "Ver" locks the boxes and fills
 * the pages, and "Otro" unlocks them. ConsultaFamiliar adds the personal page and the students
 * page, whose rows lead on to the student's own enquiry.
 */
#include "support/ui/consulta_persona.h"

#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/centrado.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "support/consultas.h"
#include "support/ui/form_consultagral.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::support {

using common::AtrapaEnVentana;

namespace {

using enum VistaConsulta;

// What differs between the windows is kept here, so the code below asks the profile and seldom the
// view. Where busca is empty the kind is left open, and that row is also the one with a sinPerfil
// message. A null sinPersona selects the other rule in PuedeVer. The student row must stay first,
// as PerfilDe falls back on it.
const PerfilConsulta kPerfilesConsulta[] = {
    {.vista = Alumno,
     .ventana = "Form_ConsultaGral",
     .titulo = "Consulta Alumno",
     .marco = "Datos del Alumno",
     .listas = {"lst_Alumnos", "lst_Rut"},
     .botones = {"btn_Ver", "btnOtroAlumno"},
     .textoOtro = "Otro Alumno",
     .minimo = QSize(980, 500),
     .botonesEnFila = false,
     .pagina = 5,
     .busca = PerfilBusqueda::Alumno,
     .sinPerfil = nullptr,
     .rutVacioBusca = false,
     .nombreSiempreVisible = false,
     .rutOcultaListas = true,
     .salirOcultaOtraLista = false,
     .sinPersona = nullptr,
     .ultimaColumna = 0,
     .conAgno = false},
    {.vista = Apoderados,
     .ventana = "Form_ConsultaApoderados",
     .titulo = "Consulta Apoderados",
     .marco = "Datos del Apoderado",
     .listas = {"lst_Nombre", "lst_RutBusqueda"},
     .botones = {"btn_Ver_Apo", "btnOtroApoderado"},
     .textoOtro = "Otro Apoderado",
     .minimo = QSize(860, 460),
     .botonesEnFila = false,
     .pagina = 2,
     .busca = PerfilBusqueda::Apoderado,
     .sinPerfil = nullptr,
     .rutVacioBusca = true,
     .nombreSiempreVisible = true,
     .rutOcultaListas = false,
     .salirOcultaOtraLista = true,
     .sinPersona = "Para poder realizar la busqueda debe seleccionar primero un apoderado",
     .ultimaColumna = 5,
     .conAgno = true},
    {.vista = MadrePadre,
     .ventana = "Form_ConsultaMadrePadre",
     .titulo = "Consulta Madre/Padre",
     .marco = "Datos de Madre/Padre",
     .listas = {"lst_Nombre", "lst_RutBusqueda"},
     .botones = {"btn_Ver_Apo", "btnOtroApoderado"},
     .textoOtro = "Otro Madre/Padre",
     .minimo = QSize(860, 460),
     .botonesEnFila = true,
     .pagina = 0,
     .busca = std::nullopt,
     .sinPerfil = "Debe Seleccionar Madre/Padre a consultar",
     .rutVacioBusca = true,
     .nombreSiempreVisible = true,
     .rutOcultaListas = false,
     .salirOcultaOtraLista = true,
     .sinPersona = "Para poder realizar la busqueda debe seleccionar primero Madre o Padre ",
     .ultimaColumna = 3,
     .conAgno = false},
};

}  // namespace

// The reference points into a constant table that lasts as long as the program, so it may be kept.
const PerfilConsulta& PerfilDe(VistaConsulta vista)
{
    for (const PerfilConsulta& p : kPerfilesConsulta)
        if (p.vista == vista)
            return p;
    return kPerfilesConsulta[0];
}

// The controls have no parent yet; they get one when IniciaConsulta lays them out. The tab control
// exists from here on so that derived constructors can add their pages to it.
ConsultaPersona::ConsultaPersona(VistaConsulta vista, QWidget* parent) : QWidget(parent), perfil_(PerfilDe(vista))
{
    setObjectName(QString::fromLatin1(perfil_.ventana));
    setWindowTitle(QString::fromUtf8(perfil_.titulo));

    const MarcoBusqueda marco =
        CreaMarcoBusqueda(QString::fromUtf8(perfil_.marco), perfil_.listas[0], perfil_.listas[1]);
    marco_ = marco.marco;
    txt_NombreCompleto = marco.nombre;
    txt_RutBusqueda = marco.rut;
    listaNombre_ = marco.listaNombre;
    listaRut_ = marco.listaRut;
    btnVer_ = BotonConsulta(perfil_.botones[0], QStringLiteral("Ver"));
    btnOtro_ = BotonConsulta(perfil_.botones[1], QString::fromUtf8(perfil_.textoOtro));
    btn_Cancelar = BotonConsulta("btn_Cancelar", QStringLiteral("Cancelar"));
    sst_Busqueda = PaginasConsulta(perfil_.minimo);
}

// Only remembers the widget. It has to be called before IniciaConsulta, which reads it once to
// decide the rows.
void ConsultaPersona::AgregaArriba(QWidget* arriba)
{
    arriba_ = arriba;
}

// To be called once, after the last page is added: the starting page is chosen by index, and Qt
// ignores an index that has no page.
void ConsultaPersona::IniciaConsulta()
{
    // Laid out only now, with every page in: the window takes its controls in this order, and the
    // keyboard goes through them so.
    QBoxLayout* botones = perfil_.botonesEnFila ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    botones->addWidget(btnVer_);
    botones->addWidget(btnOtro_);
    botones->addWidget(btn_Cancelar);
    auto* g = new QGridLayout(this);
    // With a top widget the search frame is in row 1 and the tabs in row 2; without one they are
    // in rows 0 and 1.
    const int fila = arriba_ ? 1 : 0;
    if (arriba_)
        g->addWidget(arriba_, 0, 0, 1, 2);
    g->addWidget(marco_, fila, 0);
    g->addLayout(botones, fila, 1);
    g->addWidget(sst_Busqueda, fila + 1, 0, 1, 2);
    // The tabs take all the extra height, and the search frame keeps its own.
    g->setRowStretch(fila + 1, 1);
    // The drop lists open under their boxes, over the pages below.
    ColocaListaConsulta(this, listaNombre_, txt_NombreCompleto);
    ColocaListaConsulta(this, listaRut_, txt_RutBusqueda);

    ReglasBusqueda reglas;
    // Asked again at every search rather than stored, so a kind changed in the window counts from
    // the next search on.
    reglas.perfil = [this] { return PerfilBuscado(); };
    if (perfil_.sinPerfil) {
        reglas.sinPerfil = QString::fromUtf8(perfil_.sinPerfil);
        reglas.tituloSinPerfil = QString::fromUtf8(perfil_.titulo);
    }
    reglas.rutVacioBusca = perfil_.rutVacioBusca;
    reglas.nombreSiempreVisible = perfil_.nombreSiempreVisible;
    reglas.rutOcultaListas = perfil_.rutOcultaListas;
    reglas.salirOcultaOtraLista = perfil_.salirOcultaOtraLista;
    // Created only after the boxes and lists have their places; from here on a change of a box
    // runs a query.
    busqueda_ = new ConsultaBusqueda(this, txt_NombreCompleto, txt_RutBusqueda, listaNombre_, listaRut_,
                                     std::move(reglas));
    connect(btnVer_, &QPushButton::clicked, this, [this] { Ver(); });
    connect(btnOtro_, &QPushButton::clicked, this, [this] { Otro(); });
    connect(btn_Cancelar, &QPushButton::clicked, this, [this] { close(); });
    // Once the page is laid out in its place.
    connect(sst_Busqueda, &QTabWidget::currentChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { VeLasGrillas(); }); });

    busqueda_->OcultaListas();
    // This may queue VeLasGrillas through the connection above; it does nothing if the window is
    // still not visible when it runs.
    sst_Busqueda->setCurrentIndex(perfil_.pagina);
    // The pages stay disabled until Ver has someone to show.
    sst_Busqueda->setEnabled(false);
}

// The drop lists are in no layout, so they have to be moved by hand whenever the boxes move or
// change width. An open list stays open, since its parent does not change.
void ConsultaPersona::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    ColocaListaConsulta(this, listaNombre_, txt_NombreCompleto);
    ColocaListaConsulta(this, listaRut_, txt_RutBusqueda);
}

void ConsultaPersona::VeLasGrillas()
{
    // The window opens at its least size; a listing wider or longer than that is not left cut at
    // the page's edge while the work area has room for it.
    if (!isVisible() || !sst_Busqueda->currentWidget())
        return;
    // Searches the current page at any depth. Grids inside a hidden frame are passed over, so they
    // do not make the window grow.
    for (const platform::FlexGrid* g : sst_Busqueda->currentWidget()->findChildren<platform::FlexGrid*>())
        if (g->isVisible())
            common::CreceHastaVerLaGrilla(this, g);
}

// Opens the window on a person chosen elsewhere. Each setText runs its search before returning, so
// the lists can only be hidden after both boxes are set. Ver is called directly and so works even
// while its button is disabled; it still refuses when PuedeVer does.
void ConsultaPersona::MuestraElegido(const QString& rut, const QString& nombre)
{
    Limpia();
    txt_RutBusqueda->setText(rut);
    txt_NombreCompleto->setText(nombre);
    busqueda_->OcultaListas();
    Ver();
}

bool ConsultaPersona::PuedeVer()
{
    // Without a sinPersona text the RUT alone decides, and an empty name box does not stop "Ver".
    // The other profiles need both boxes filled.
    if (!perfil_.sinPersona) {
        // A name typed, or a line clicked once, is no one chosen yet: "Ver" says so rather than nothing.
        if (!txt_RutBusqueda->text().isEmpty())
            return true;
        platform::msgBox(QStringLiteral("Elija en la lista, con doble clic o Enter, a quien desea ver."),
                         platform::Icon::Information);
        return false;
    }
    if (txt_NombreCompleto->text().isEmpty() || txt_RutBusqueda->text().isEmpty()) {
        platform::msgBox(QString::fromUtf8(perfil_.sinPersona), platform::Icon::Information);
        return false;
    }
    return true;
}

// The tabs are enabled and turned to the first page before the data is read. The button then stays
// off until Otro, so the same person is not read twice.
void ConsultaPersona::Ver()
{
    if (!PuedeVer())
        return;
    busqueda_->Bloquea(true);
    sst_Busqueda->setEnabled(true);
    sst_Busqueda->setCurrentIndex(0);
    MuestraPersona();
    btnVer_->setEnabled(false);
}

// Gives back the button and the typing; emptying what is on show is left to OtraPersona.
void ConsultaPersona::Otro()
{
    btnVer_->setEnabled(true);
    busqueda_->Bloquea(false);
    OtraPersona();
}

// One row describes one box and where its text comes from in each kind of record. The member
// pointers let both Muestra methods fill the boxes with one loop instead of a line for each field.
struct CajasPersona::Caja {
    const char* nombre;
    const char* etiqueta;
    QString DatosApoderado::*apoderado;  // null: not a guardian's box
    QString DatosMadrePadre::*padres;    // null: not a parent's box
    bool delVinculo;                     // the link's with the student: only "Consulta Alumno" shows it
};

namespace {

using A = DatosApoderado;
using P = DatosMadrePadre;

}  // namespace

// Picks from the sixteen rows those the view shows: fifteen for the student window, twelve for
// guardians and nine for mother or father. The table is static because cajas_ keeps pointers to
// its rows. The two rows named txt_NombresApo never meet in one window, so a search by name finds
// one box.
CajasPersona::CajasPersona(QGridLayout* rejilla, VistaConsulta vista)
{
    static const Caja kCajas[] = {
        {"txt_ApePatApo", "Ap.Pat.", &A::apePat, nullptr, false},
        {"txt_ApeMatApo", "Ap.Mat.", &A::apeMat, nullptr, false},
        {"txt_NombresApo", "Nombres", &A::nombres, nullptr, false},
        {"txt_NombresApo", "Nombre", nullptr, &P::nombre, false},
        {"txt_RutApo", "Rut", &A::rut, &P::rut, false},
        {"txt_DireccionApo", "Dirección", &A::direccion, &P::direccion, false},
        {"txt_ComunaApo", "Comuna", &A::comuna, &P::comuna, false},
        {"txt_TelefonoApo", "Teléfono", &A::telefono, &P::telefono, false},
        {"txt_CelularApo", "Celular", &A::celular, nullptr, false},
        {"txt_NivelEducacionalApo", "Nivel educ.", &A::nivelEducacional, &P::nivelEducacional, false},
        {"txt_ParentescoApo", "Parentesco", &A::parentesco, nullptr, true},
        {"txt_OcupacionApo", "Ocupación", &A::ocupacion, &P::ocupacion, false},
        {"txt_LugarTrabajoApo", "Lugar trab.", &A::lugarTrabajo, &P::lugarTrabajo, false},
        {"txt_FonoTrabajoApo", "Fono trab.", &A::fonoTrabajo, &P::fonoTrabajo, false},
        {"txt_ConvenioApo", "Convenio", &A::convenio, nullptr, true},
        {"txt_TipoApoderadoApo", "Tipo apod.", &A::tipoApoderado, nullptr, true},
    };
    std::vector<CajaEtiquetada> etiquetadas;
    for (const Caja& c : kCajas) {
        const bool muestra = vista == VistaConsulta::MadrePadre
                                 ? c.padres != nullptr
                                 : c.apoderado && (!c.delVinculo || vista == VistaConsulta::Alumno);
        if (muestra)
            cajas_.emplace_back(&c, nullptr);
    }
    // A second pass, once cajas_ has its final size: growing the vector may move its elements, and
    // the addresses taken here would then point to nothing.
    for (auto& [c, caja] : cajas_)
        etiquetadas.push_back({&caja, c->nombre, c->etiqueta});
    AgregaCajasConsulta(rejilla, etiquetadas);
}

void CajasPersona::Muestra(const DatosApoderado& a) const
{
    for (const auto& [c, caja] : cajas_)
        if (c->apoderado)
            caja->setText(a.*(c->apoderado));
}

void CajasPersona::Muestra(const DatosMadrePadre& d) const
{
    for (const auto& [c, caja] : cajas_)
        if (c->padres)
            caja->setText(d.*(c->padres));
}

void CajasPersona::Vacia() const
{
    for (const auto& [c, caja] : cajas_)
        caja->clear();
}

// A name this view has no box for gives an empty text, so callers need not know which boxes were
// built.
QString CajasPersona::texto(const char* nombre) const
{
    for (const auto& [c, caja] : cajas_)
        if (qstrcmp(c->nombre, nombre) == 0)
            return caja->text();
    return {};
}

QString CajasPersona::Rut() const
{
    return texto("txt_RutApo");
}

QString CajasPersona::NombreCompleto() const
{
    return QStringList{texto("txt_ApePatApo"), texto("txt_ApeMatApo"), texto("txt_NombresApo")}.join(QLatin1Char(' '));
}

// The order of the tabs matters: "Personal" becomes page 0, the one Ver turns to, and "Alumnos"
// page 1. The guardians' profile starts on page 2, past both.
ConsultaFamiliar::ConsultaFamiliar(VistaConsulta vista, QWidget* parent) : ConsultaPersona(vista, parent)
{
    frm_DatosApoderado = new QGroupBox(QString::fromUtf8(perfil_.marco));
    frm_DatosApoderado->setObjectName(QStringLiteral("frm_DatosApoderado"));
    datos_ = CajasPersona(new QGridLayout(frm_DatosApoderado), vista);
    sst_Busqueda->addTab(PaginaMarcoConsulta(frm_DatosApoderado), QStringLiteral("Personal"));

    PaginaAlumnos alumnos = CreaPaginaAlumnos();
    msflex_alumnos = alumnos.grilla;
    alumno_ = alumnos.alumno;
    cmd_VerAlumno = alumnos.verAlumno;
    sst_Busqueda->addTab(alumnos.pagina, QStringLiteral("Alumnos"));

    connect(msflex_alumnos, &platform::FlexGrid::cellDoubleClicked, this, [this](int fila, int) {
        // The handler reads the grid's current row, so the row clicked is made current first.
        msflex_alumnos->setRow(fila);
        msflex_alumnos_DblClick();
    });
    connect(cmd_VerAlumno, &QPushButton::clicked, this,
            [this] { AbreConsultaAlumno(alumno_.rut->text(), alumno_.NombreCompleto()); });
    // Hidden explicitly, so showing the window does not bring them up: the frame waits for
    // MuestraPersona and the button for a student's summary.
    frm_DatosApoderado->hide();
    cmd_VerAlumno->hide();
}

void ConsultaFamiliar::MuestraPersona()
{
    frm_DatosApoderado->show();
    // Two separate calls, so that the personal data and the list of students are each handled on
    // their own.
    AtrapaEnVentana(this, [&] { LlenaDatos(); });
    AtrapaEnVentana(this, [&] { llenar_alumnos(); });
}

void ConsultaFamiliar::llenar_alumnos()
{
    const platform::RecordSet rs = LeeAlumnos();
    // No students: the grid stays as it is, for example with the two rows Limpia leaves, and
    // nothing is selected.
    if (rs.isEmpty())
        return;
    common::LlenaGrillaRecordset(*msflex_alumnos, rs);
    // Selects from column 1 to the profile's last: up to 5 for guardians, up to 3 for mother or
    // father.
    SeleccionaFilaConsulta(*msflex_alumnos, perfil_.ultimaColumna);
}

void ConsultaFamiliar::msflex_alumnos_DblClick()
{
    // Emptied first because Muestra leaves alone the boxes it has no data for, which would mix two
    // students.
    alumno_.Vacia();
    const int fila = msflex_alumnos->row();
    // Before any search, or after "Otro …", the grid names no student.
    if (fila < 1 || msflex_alumnos->cols() <= perfil_.ultimaColumna)
        return;
    const QString rut = msflex_alumnos->textMatrix(fila, 1);
    AtrapaEnVentana(this, [&] {
        platform::Connection& cn = common::mainConnection();
        // With conAgno the year comes from the row itself: a row with 2023 in column 4 asks for
        // 2023. The other profile's grid is not read for a year, so today's year from Reloj is
        // passed.
        alumno_.Muestra(perfil_.conAgno ? LeeResumenAlumno(rut, VarianteResumen::DelAnno,
                                                           msflex_alumnos->textMatrix(fila, 4).toInt(), cn)
                                        : LeeResumenAlumno(rut, VarianteResumen::CualquierAnno,
                                                           common::Reloj::Hoy(cn).year(), cn));
    });
    if (!alumno_.apeMat->text().isEmpty())
        cmd_VerAlumno->show();
    msflex_alumnos->setRowSel(fila);
    // Widens the selection to the profile's last column, which the check above has shown to exist.
    msflex_alumnos->setColSel(perfil_.ultimaColumna);
}

// Clearing a box that held text runs its search. The empty name returns at once, while the empty
// RUT, under both profiles with rutVacioBusca, refills its list without showing it. A box already
// empty sends no change.
void ConsultaFamiliar::Limpia()
{
    cmd_VerAlumno->hide();
    VaciaGrillaConsulta(*msflex_alumnos, 2);
    txt_NombreCompleto->clear();
    txt_RutBusqueda->clear();
    alumno_.Vacia();
    datos_.Vacia();
}

}  // namespace kalmeo::support
