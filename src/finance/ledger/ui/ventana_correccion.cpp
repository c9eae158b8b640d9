/*
 * Builds the shared window and carries a choice down through it: guardian, then campus and year,
 * then student, then fee details. The guardian search and the combos lead to handlers that read
 * the heading back through anno() and colegio(), query the core and refill the grids. The steps
 * that differ between windows are virtual, so a derived window loads the month rows and details
 * itself. Its constructor must finish before IniciaVentana runs, because that calls a pure
 * virtual. While cargando_ is set, a campus change loads nothing.
 */
#include "finance/ledger/ui/ventana_correccion.h"

#include "common/conexion.h"
#include "finance/ledger/mover_pago.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/ui/grillas_caja.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kalmeo::finance {

using platform::FlexGrid;
using namespace grillas;

namespace {

// A titled frame holding one grid, both named.
QGroupBox* marcoConGrilla(const QString& titulo, const char* marco, FlexGrid*& grilla, const char* nombreGrilla)
{
    auto* m = nombrado(new QGroupBox(titulo), marco);
    // Created without a parent; adding it to the frame's layout makes the frame its owner.
    grilla = nombrado(new FlexGrid, nombreGrilla);
    (new QVBoxLayout(m))->addWidget(grilla);
    return m;
}

}  // namespace

VentanaCorreccion::VentanaCorreccion(const PerfilCorreccion& perfil, QWidget* parent)
    : QWidget(parent), perfil_(perfil)
{
    setObjectName(QString::fromLatin1(perfil.ventana));
    setWindowTitle(perfil.titulo);
    raiz_ = new QVBoxLayout(this);

    // Assigns only the heading's base part, which fills Text1, Text2, Combo1 and the other
    // inherited pointers. The search and the connections below use them, so this must come first.
    static_cast<CabeceraApoderado&>(*this) = armaCabeceraApoderado(raiz_, perfil.tituloAnno);

    Frame_Alumnos = marcoConGrilla(QStringLiteral("Alumno(s)"), "Frame_Alumnos", Grilla, "Grilla");
    Frame_Mensualidad = marcoConGrilla(QStringLiteral("Detalle Mensualidad"), "Frame_Mensualidad", GrillaMens, "GrillaMens");
    auto* medio = new QHBoxLayout;
    medio->addWidget(Frame_Alumnos, 3);
    medio->addWidget(Frame_Mensualidad, 2);
    raiz_->addLayout(medio, 2);
    Frame_Detalle = marcoConGrilla(QStringLiteral("Detalle de la Mensualidad del Alumno"), "Frame_Detalle", GrillaDtll,
                                   "GrillaDtll");
    raiz_->addWidget(Frame_Detalle, 3);

    buscador_ = BuscadorPlan(this, Text1, Text2, List1, List2, {Frame_Detalle, Frame_Alumnos, Frame_Colegio},
                             [this](const char* origen, const std::function<void()>& f) { atrapa(origen, f); });
    connect(buscador_, &BuscadorApoderado::apoderadoElegido, this, [this] { eligeApoderado(); });
    connect(Grilla, &FlexGrid::cellClicked, this, [this](int fila) { Grilla_Click(fila); });
    connect(GrillaDtll, &FlexGrid::cellDoubleClicked, this, [this](int fila) { EligeDetalle(fila); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(ImageCombo2, &QComboBox::activated, this, [this] { ImageCombo2_Click(); });
    EnterEnGrilla(Grilla, [this](int fila) { Grilla_Click(fila); });
    EnterEnGrilla(GrillaDtll, [this](int fila) { EligeDetalle(fila); });
}

// Alerts carry objectName(), set from the profile. The year, guardian and detail handlers are
// connected without this wrapper, so a derived window has to guard those itself.
void VentanaCorreccion::atrapa(const char* origen, const std::function<void()>& accion)
{
    atrapaAnomalia(objectName(), origen, accion);
}

void VentanaCorreccion::IniciaVentana()
{
    buscador_->escribe({}, {});
    List1->hide();
    List2->hide();
    reinicia(Grilla, perfil_.alumnos, perfil_.anchosAlumnos);
    reinicia(GrillaMens, perfil_.mensualidades, perfil_.anchosMensualidades);
    IniciaGrillaDtll();
    Frame_Alumnos->setEnabled(false);
    Frame_Detalle->setEnabled(false);
}

void VentanaCorreccion::LlenaAnnos()
{
    cargando_ = true;
    const auto lista = ListaAnnos(QDate::currentDate(), 2005);
    Combo1->clear();
    for (int a : lista.annos)
        Combo1->addItem(QString::number(a));
    Combo1->setCurrentIndex(perfil_.primerAnno ? 0 : lista.seleccion);
    cargando_ = false;
}

// Empty or non-numeric text gives 0.
int VentanaCorreccion::anno() const
{
    return Combo1->currentText().trimmed().toInt();
}

// No selection gives an empty string, which the loaders take as "no campus" and skip their query.
QString VentanaCorreccion::colegio() const
{
    return ImageCombo2->currentIndex() < 0 ? QString() : ImageCombo2->currentData().toString();
}

void VentanaCorreccion::CargaColegios()
{
    // The flag makes ImageCombo2_Click return at once, so filling the list loads no rows; the
    // caller loads them afterwards.
    cargando_ = true;
    llenaColegios(ImageCombo2, Frame_Colegio, Text2->text().trimmed());
    cargando_ = false;
}

std::vector<FilaMensualidadCaja> VentanaCorreccion::IniciaMensualidades()
{
    // Cleared before the campus check, so a previous guardian's rows don't stay when there is no
    // campus.
    reinicia(GrillaMens, perfil_.mensualidades, perfil_.anchosMensualidades);
    if (colegio().isEmpty())
        return {};
    return MensualidadesApoderado(Text2->text().trimmed(), anno(), colegio(), *common::ConexionBD);
}

void VentanaCorreccion::CargaAlumnos()
{
    reinicia(Grilla, perfil_.alumnos, perfil_.anchosAlumnos);
    if (colegio().isEmpty())
        return;
    // The course shown is the enrolment's with the letter of the course row never changed.
    const auto alumnos =
        AlumnosApoderado(Text2->text().trimmed(), anno(), colegio(), *common::ConexionBD, LetraCurso::SinCambio);
    for (const auto& a : alumnos) {
        QStringList fila{a.run, a.nombre};
        // The profile's format string and widths need a third column when this is set.
        if (perfil_.cursoAlumno)
            fila << a.curso;
        agrega(Grilla, fila);
    }
    if (alumnos.empty())
        return;
    Grilla->setRow(1);
    Frame_Alumnos->setEnabled(true);
    if (perfil_.focoEnAlumnos)
        Grilla->setFocus();
}

// The last grid row never counts as a student: with rows() at 4, rows 1 and 2 are returned as they
// are, while 0 and 3 give 0.
int VentanaCorreccion::filaAlumno() const
{
    const int fila = Grilla->row();
    return fila >= 1 && fila < Grilla->rows() - 1 ? fila : 0;
}

void VentanaCorreccion::MuestraDetalles()
{
    GrillaDtll->setRow(1);
    // Ends any painting pause the caller began while filling the grid.
    GrillaDtll->setRedraw(true);
    // Enabled before the focus call, since Qt gives no focus to a widget inside a disabled frame.
    Frame_Detalle->setEnabled(true);
    GrillaDtll->setFocus();
}

bool VentanaCorreccion::AvisaResultado(const ResultadoCorreccion& r)
{
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    // A refusal doesn't suppress these messages, and neither affects the returned value.
    for (const auto& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    return r.hecho;
}

void VentanaCorreccion::ImageCombo2_Click()
{
    if (!cargando_)
        atrapa("ImageCombo2_Click", [this] {
            // If this throws, the students are not reloaded.
            CargaMensualidades();
            CargaAlumnos();
        });
}

void VentanaCorreccion::Grilla_Click(int fila)
{
    // A row outside the students leaves the current one in place, and its details are still loaded
    // again.
    if (fila >= 1 && fila < Grilla->rows() - 1)
        Grilla->setRow(fila);
    atrapa("Grilla_Click", [this] { MuestraAlumno(); });
}

}  // namespace kalmeo::finance
