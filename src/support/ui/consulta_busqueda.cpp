/*
 * Runs the name and RUT search of an enquiry window and builds the boxes, grids and pages such
 * windows share. A change of either box runs its query at once and refills the list below it.
 * Picking a line writes to the boxes, so a pick sets off the same searches again; the pick methods
 * therefore copy what they need out of the list first and hide both lists last. The lists belong
 * to no layout: ColocaListaConsulta makes them children of the window and positions them by hand,
 * which needs the boxes to be inside that window already.
 */
#include "support/ui/consulta_busqueda.h"

#include "common/lookups.h"
#include "common/ui/anchos.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"

#include "platform/ui/grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::support {

namespace {

// Each name entry carries its RUT under this role, so two people of the same name stay apart and a
// pick needs no query to learn the RUT.
constexpr int kRolRutConsulta = Qt::UserRole;
// A full name: two surnames of 50, names of 100 and the two blanks; a RUT as stored.
constexpr int kLargoNombreConsulta = 202;
constexpr int kLargoRutConsulta = 15;

}  // namespace

// This object is a child of the window and goes away with it. The box connections name it as their
// context, so they end with it too.
ConsultaBusqueda::ConsultaBusqueda(QWidget* ventana, QLineEdit* nombre, QLineEdit* rut, QListWidget* listaNombre,
                                   QListWidget* listaRut, ReglasBusqueda reglas)
    : QObject(ventana), ventana_(ventana), nombre_(nombre), rut_(rut), listaNombre_(listaNombre), listaRut_(listaRut),
      reglas_(std::move(reglas))
{
    // A pasted text longer than a box is refused, naming the field, and the box keeps what it had.
    common::LimitaCaja(nombre_, kLargoNombreConsulta, QStringLiteral("Nombre"));
    common::LimitaCaja(rut_, kLargoRutConsulta, QStringLiteral("R.u.t."));
    connect(nombre_, &QLineEdit::textChanged, this, [this] { BuscaNombre(); });
    connect(rut_, &QLineEdit::textChanged, this, [this] { BuscaRut(); });
    common::EligeConDobleClic(*listaNombre_, [this](QListWidgetItem*) { EligeNombre(); });
    common::EligeConDobleClic(*listaRut_, [this](QListWidgetItem*) { EligeRut(); });
    nombre_->installEventFilter(this);
    rut_->installEventFilter(this);
    listaNombre_->installEventFilter(this);
}

// Reacts only to focus being lost and then hands the event on, so the boxes and the list still
// handle it themselves. With salirOcultaOtraLista, leaving a box spares its own list, which has to
// stay open for the user to click in it.
bool ConsultaBusqueda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (reglas_.salirOcultaOtraLista) {
            if (objeto == nombre_)
                listaRut_->hide();
            else if (objeto == rut_)
                listaNombre_->hide();
        } else if (objeto == listaNombre_) {
            listaNombre_->hide();
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void ConsultaBusqueda::BuscaNombre()
{
    const QString texto = nombre_->text();
    // An emptied box runs no query and asks for no profile, so clearing it from code brings up no
    // message. The list keeps its entries and its visibility.
    if (texto.isEmpty())
        return;
    const std::optional<PerfilBusqueda> perfil = reglas_.perfil();
    if (!perfil) {
        platform::msgBox(reglas_.sinPerfil, platform::Icon::Information, reglas_.tituloSinPerfil);
        return;
    }
    // Emptied before the read: a failed search leaves no entries of an earlier text to be picked.
    listaNombre_->clear();
    common::AtrapaEnVentana(ventana_, [&] {
        const std::vector<EntradaNombre> encontrados = BuscaPorNombre(*perfil, texto, common::mainConnection());
        for (const EntradaNombre& e : encontrados) {
            auto* item = new QListWidgetItem(e.nombre);
            item->setData(kRolRutConsulta, e.rut);
            listaNombre_->addItem(item);
        }
        if (reglas_.nombreSiempreVisible || !encontrados.empty())
            muestraBajo(listaNombre_, nombre_);
    });
}

void ConsultaBusqueda::BuscaRut()
{
    const QString texto = rut_->text();
    // With rutVacioBusca an empty box goes on to the query, but the last condition of this method
    // then keeps the list from being shown.
    if (texto.isEmpty() && !reglas_.rutVacioBusca)
        return;
    const std::optional<PerfilBusqueda> perfil = reglas_.perfil();
    if (!perfil) {
        platform::msgBox(reglas_.sinPerfil, platform::Icon::Information, reglas_.tituloSinPerfil);
        return;
    }
    // Hidden before the query, so that with this rule a search that finds nothing leaves neither
    // list open.
    if (reglas_.rutOcultaListas)
        OcultaListas();
    listaRut_->clear();
    common::AtrapaEnVentana(ventana_, [&] {
        const QStringList ruts = BuscaPorRut(*perfil, texto, common::mainConnection());
        listaRut_->addItems(ruts);
        if (!texto.isEmpty() && !ruts.isEmpty())
            muestraBajo(listaRut_, rut_);
    });
}

void ConsultaBusqueda::EligeNombre()
{
    QListWidgetItem* item = listaNombre_->currentItem();
    if (!item)
        return;
    // Both values are copied before any box is written: setting the name runs BuscaNombre, which
    // clears this list and deletes the item.
    const QString nombre = item->text();
    const QString rut = item->data(kRolRutConsulta).toString();
    rut_->setText(rut);
    nombre_->setText(nombre);
    // Setting the RUT above has refilled this list through BuscaRut, and either search may have
    // opened its list again. Clearing and hiding must therefore come after both boxes are set.
    listaRut_->clear();
    OcultaListas();
    bloqueaSiLlenas();
}

void ConsultaBusqueda::EligeRut()
{
    QListWidgetItem* item = listaRut_->currentItem();
    if (!item)
        return;
    // Copied first, because setText runs BuscaRut, which clears the list that owns the item.
    const QString rut = item->text();
    rut_->setText(rut);
    const std::optional<PerfilBusqueda> perfil = reglas_.perfil();
    if (perfil) {
        common::AtrapaEnVentana(ventana_, [&] {
            // The RUT entries carry no name, so it is read here. When none is found the name box
            // keeps its text, and writing a name that differs runs BuscaNombre.
            const std::optional<QString> nombre = NombreDeRut(*perfil, rut, common::mainConnection());
            if (nombre)
                nombre_->setText(*nombre);
        });
    }
    listaRut_->clear();
    OcultaListas();
    bloqueaSiLlenas();
}

// Read-only stops the user's typing, not setText: a locked box can still be filled from code, and
// its search still runs.
void ConsultaBusqueda::Bloquea(bool bloqueadas)
{
    nombre_->setReadOnly(bloqueadas);
    rut_->setReadOnly(bloqueadas);
}

void ConsultaBusqueda::OcultaListas()
{
    listaNombre_->hide();
    listaRut_->hide();
}

void ConsultaBusqueda::muestraBajo(QListWidget* lista, QLineEdit* caja)
{
    // Placed again as it opens: the window was laid out anew since (shown in the work area, grown).
    ColocaListaConsulta(ventana_, lista, caja);
    // Shown after placing, never before: ColocaListaConsulta may change the list's parent, and Qt
    // hides a widget when its parent changes.
    lista->show();
}

void ConsultaBusqueda::bloqueaSiLlenas()
{
    if (!nombre_->text().isEmpty() && !rut_->text().isEmpty())
        Bloquea(true);
}

// The box is created without a parent; it gets its owner when it is added to a layout that is set
// on a widget. The same holds for the button and the grid below.
QLineEdit* CajaConsulta(const char* nombre, bool soloLectura)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(soloLectura);
    return e;
}

QPushButton* BotonConsulta(const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

platform::FlexGrid* GrillaConsulta(const char* nombre)
{
    auto* g = new platform::FlexGrid;
    g->setObjectName(QString::fromLatin1(nombre));
    // Row 0 is the heading and row 1 the first data row, as the clean-up and selection functions
    // below count them.
    g->setRows(2);
    g->setCols(2);
    return g;
}

// Creates each box and writes its pointer through c.caja, so the addresses given must stay valid
// until the call returns.
void AgregaCajasConsulta(QGridLayout* rejilla, const std::vector<CajaEtiquetada>& cajas, int fila)
{
    int i = 0;
    for (const CajaEtiquetada& c : cajas) {
        *c.caja = CajaConsulta(c.nombre);
        auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta));
        etiqueta->setBuddy(*c.caja);
        // Each pair takes two columns, label then box. With fila 0, the sixth box (i = 5) goes to
        // row 2, its label in column 2 and the box in column 3.
        const int r = fila + i / 2;
        const int col = (i % 2) * 2;
        rejilla->addWidget(etiqueta, r, col);
        rejilla->addWidget(*c.caja, r, col + 1);
        ++i;
    }
}

void VaciaGrillaConsulta(platform::FlexGrid& grilla, int filas)
{
    grilla.clear();
    grilla.setRows(filas);
}

// Both column limits are included, and columns past the grid's last are skipped. Row 0 is left
// alone as the heading.
void LimpiaMatriculasConsulta(platform::FlexGrid& grilla, int desde, int hasta)
{
    for (int r = 1; r < grilla.rows(); ++r)
        for (int c = desde; c <= hasta && c < grilla.cols(); ++c)
            if (CeldaMatriculaVacia(grilla.textMatrix(r, c)))
                grilla.setTextMatrix(r, c, QString());
}

void SeleccionaFilaConsulta(platform::FlexGrid& grilla, int hasta)
{
    if (grilla.rows() < 2)
        return;
    grilla.setRow(1);
    grilla.setCol(1);
    grilla.setRowSel(1);
    // Cut to the last column there is: hasta 5 in a grid of 4 columns selects up to column 3. A
    // grid without a data row has already returned.
    grilla.setColSel(std::min(hasta, grilla.cols() - 1));
}

MarcoBusqueda CreaMarcoBusqueda(const QString& titulo, const char* listaNombre, const char* listaRut)
{
    // These two boxes are for typing, so they override the read-only default of CajaConsulta. The
    // lists are left out of the grid layout below and have no parent until ColocaListaConsulta
    // gives them one.
    MarcoBusqueda m{new QGroupBox(titulo), CajaConsulta("txt_NombreCompleto", false),
                    CajaConsulta("txt_RutBusqueda", false), new QListWidget, new QListWidget};
    m.marco->setObjectName(QStringLiteral("Frame_Apo_Caja"));
    m.listaNombre->setObjectName(QString::fromLatin1(listaNombre));
    m.listaRut->setObjectName(QString::fromLatin1(listaRut));
    // Room for a whole RUT as it may be typed, dots included, and for a name three times that.
    const int rutEntero = m.rut->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000-K")) +
                          m.rut->fontMetrics().averageCharWidth() * 3;
    m.rut->setMinimumWidth(rutEntero);
    m.nombre->setMinimumWidth(3 * rutEntero);
    auto* b = new QGridLayout(m.marco);
    b->addWidget(new QLabel(QStringLiteral("Nombre")), 0, 0);
    b->addWidget(m.nombre, 0, 1);
    b->addWidget(new QLabel(QStringLiteral("R.u.t.")), 0, 2);
    b->addWidget(m.rut, 0, 3);
    // Extra width is shared 3 to 1, the same proportion as the minimum widths above.
    b->setColumnStretch(1, 3);
    b->setColumnStretch(3, 1);
    return m;
}

QTabWidget* PaginasConsulta(QSize minimo)
{
    auto* t = new QTabWidget;
    t->setObjectName(QStringLiteral("sst_Busqueda"));
    t->setMinimumSize(minimo);
    return t;
}

QWidget* PaginaMarcoConsulta(QGroupBox* marco)
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(marco);
    // The stretch takes the spare height, so the frame stays at the top instead of being spread
    // over the page.
    v->addStretch();
    return pagina;
}

QWidget* PaginaGrillaConsulta(const QString& titulo, platform::FlexGrid* grilla)
{
    auto* pagina = new QWidget;
    auto* marco = new QGroupBox(titulo);
    (new QVBoxLayout(marco))->addWidget(grilla);
    (new QVBoxLayout(pagina))->addWidget(marco);
    return pagina;
}

void ColocaListaConsulta(QWidget* ventana, QListWidget* lista, QLineEdit* caja)
{
    if (lista->parentWidget() != ventana)
        lista->setParent(ventana);
    // mapTo needs the window to be an ancestor of the box. The point is the box's lower left
    // corner in window coordinates.
    const QPoint bajo = caja->mapTo(ventana, QPoint(0, caja->height()));
    // As wide as the box and at most 200 high, less where the window ends sooner: in a window 460
    // high with the box ending at 300, the list gets 160. A box ending below the window's edge
    // gives 0, not a negative height.
    lista->setGeometry(bajo.x(), bajo.y(), caja->width(), std::max(0, std::min(200, ventana->height() - bajo.y())));
    lista->raise();
}

// Writes only what was found and leaves the other boxes as they were, so a caller that changes
// student must call Vacia first.
void CajasAlumno::Muestra(const ResumenAlumno& r) const
{
    if (r.hayDatos) {
        apePat->setText(r.apePat);
        apeMat->setText(r.apeMat);
        nombres->setText(r.nombres);
        rut->setText(r.rut);
        fechaNacimiento->setText(r.fechaNacimiento);
        edad->setText(r.edad);
        direccion->setText(r.direccion);
        comuna->setText(r.comuna);
        telefono->setText(r.telefono);
    }
    if (r.curso)
        curso->setText(*r.curso);
    if (r.jornada)
        jornada->setText(*r.jornada);
}

// A box added to the struct has to be added to this list and to the one in Habilita, or it would
// keep the text of the student before.
void CajasAlumno::Vacia() const
{
    for (QLineEdit* e : {apePat, apeMat, nombres, rut, fechaNacimiento, edad, direccion, comuna, telefono, curso, jornada})
        e->clear();
}

void CajasAlumno::Habilita(bool habilitadas) const
{
    for (QLineEdit* e : {apePat, apeMat, nombres, rut, fechaNacimiento, edad, direccion, comuna, telefono, curso, jornada})
        e->setEnabled(habilitadas);
}

// An empty box still adds its blank: "Soto", "" and "Ana" give two blanks between the words.
QString CajasAlumno::NombreCompleto() const
{
    return QStringList{apePat->text(), apeMat->text(), nombres->text()}.join(QLatin1Char(' '));
}

CajasAlumno CreaCajasAlumno(QGridLayout* rejilla)
{
    CajasAlumno c{};
    AgregaCajasConsulta(rejilla, {{&c.apePat, "txt_ApePat", "Ap.Pat."},
                                  {&c.apeMat, "txt_ApeMat", "Ap.Mat."},
                                  {&c.nombres, "txt_Nombres", "Nombres"},
                                  {&c.rut, "txt_Rut", "Rut"},
                                  {&c.fechaNacimiento, "txt_FechaNacimiento", "Fec.Nac."},
                                  {&c.edad, "txt_Edad", "Edad"},
                                  {&c.direccion, "txt_Direccion", "Dirección"},
                                  {&c.comuna, "txt_Comuna", "Comuna"},
                                  {&c.telefono, "txt_Telefono", "Teléfono"},
                                  {&c.curso, "txt_Curso", "Curso"},
                                  {&c.jornada, "txt_Jornada", "Jornada"}});
    return c;
}

PaginaAlumnos CreaPaginaAlumnos()
{
    PaginaAlumnos p{new QWidget, GrillaConsulta("msflex_alumnos"), {}, BotonConsulta("cmd_VerAlumno", QStringLiteral("Ver Alumno"))};
    auto* lista = new QGroupBox(QStringLiteral("Listado de Alumnos"));
    (new QVBoxLayout(lista))->addWidget(p.grilla);
    auto* datos = new QGroupBox(QStringLiteral("Datos del Alumno"));
    auto* dg = new QGridLayout(datos);
    p.alumno = CreaCajasAlumno(dg);
    // The eleven boxes end at row 5, columns 0 and 1, so the right half of that row is free for
    // the button.
    dg->addWidget(p.verAlumno, 5, 3);
    auto* v = new QVBoxLayout(p.pagina);
    // Only the list stretches; the student's data keeps its natural height.
    v->addWidget(lista, 1);
    v->addWidget(datos);
    return p;
}

}  // namespace kalmeo::support
