/*
 * Runs a two-way student search: text in either box is looked up for the working year and the
 * matches fill the list under it. A double click resolves the chosen entry to one student, and
 * fija then writes both boxes, locks them and announces the change. The read-only state of the
 * boxes doubles as the "already picked" mark that stops further searches until limpia unlocks
 * them.
 */
#include "students/enrolment/ui/busqueda_alumno_ui.h"

#include "common/login_state.h"
#include "common/lookups.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/ui/ficha_ui.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::students {

namespace {

int annoDeTrabajo()
{
    // Read again at each search or pick, so a changed working year applies from the next one. Text
    // that is not a number gives 0.
    return common::loginState().AnnoActual.toInt();
}

}  // namespace

BusquedaAlumnoUi::BusquedaAlumnoUi(VarianteBusqueda variante, QWidget* parent, const PerfilBusquedaUi& perfil)
    : QGroupBox(QString::fromUtf8(perfil.titulo), parent), variante_(variante)
{
    setObjectName(QString::fromLatin1(perfil.marco));
    txt_NombreCompleto = crea<QLineEdit>(this, perfil.nombre);
    txt_RutBusqueda = crea<QLineEdit>(this, perfil.rut);
    lst_Alumnos = crea<QListWidget>(this, perfil.listaNombres);
    lst_Rut = crea<QListWidget>(this, perfil.listaRuts);
    lst_Alumnos->hide();
    lst_Rut->hide();
    auto* f = new QFormLayout(this);
    f->addRow(QString::fromUtf8(perfil.etiquetaNombre), txt_NombreCompleto);
    f->addRow(QString(), lst_Alumnos);
    f->addRow(QString::fromUtf8(perfil.etiquetaRut), txt_RutBusqueda);
    f->addRow(QString(), lst_Rut);
    cajaNombre_ = new common::CajaBusqueda(txt_NombreCompleto, {.mayusculas = true, .pausaMs = 0});
    cajaRut_ = new common::CajaBusqueda(txt_RutBusqueda, {.pausaMs = 0});
    connect(cajaNombre_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaNombres(t); });
    connect(cajaRut_, &common::CajaBusqueda::buscar, this, [this](const QString& t) { buscaRuts(t); });
    common::EligeConDobleClic(*lst_Alumnos, [this](QListWidgetItem* i) { eligeNombre(i->text()); });
    common::EligeConDobleClic(*lst_Rut, [this](QListWidgetItem* i) { eligeRut(i->text()); });
}

void BusquedaAlumnoUi::buscaNombres(const QString& texto)
{
    if (texto.isEmpty() || txt_NombreCompleto->isReadOnly())
        return;
    Atrapa(window(), [&] {
        const QStringList nombres = BuscaNombresAlumno(variante_, annoDeTrabajo(), texto, common::mainConnection());
        lst_Alumnos->clear();
        lst_Alumnos->addItems(nombres);
        // An empty result leaves the list's visibility as it was: an open list stays open but
        // empty, a hidden one stays hidden.
        if (!nombres.isEmpty())
            lst_Alumnos->show();
    });
}

void BusquedaAlumnoUi::buscaRuts(const QString& texto)
{
    if (texto.isEmpty() || txt_RutBusqueda->isReadOnly())
        return;
    lst_Alumnos->hide();
    Atrapa(window(), [&] {
        const QStringList ruts = BuscaRutsAlumno(variante_, annoDeTrabajo(), texto, common::mainConnection());
        lst_Rut->clear();
        lst_Rut->addItems(ruts);
        // Shown when there are matches; without any, it keeps its present state, as the name list
        // does.
        lst_Rut->setVisible(!ruts.isEmpty() || lst_Rut->isVisible());
    });
}

void BusquedaAlumnoUi::fija(const EncontradoAlumno& a)
{
    // Written without searching, since an ordinary write would start a search and could reopen the
    // lists hidden below.
    cajaNombre_->escribeSinBuscar(a.nombre);
    cajaRut_->escribeSinBuscar(a.ciAlu);
    lst_Alumnos->hide();
    lst_Rut->hide();
    lst_Rut->clear();
    txt_NombreCompleto->setReadOnly(true);
    txt_RutBusqueda->setReadOnly(true);
    // Stored before the signal, so a slot that calls elegido() already gets this student.
    elegido_ = a;
    emit elegidoCambio();
}

void BusquedaAlumnoUi::eligeNombre(const QString& nombre)
{
    Atrapa(window(), [&] {
        const EleccionAlumno e = EligePorNombre(variante_, annoDeTrabajo(), nombre, common::mainConnection());
        // With neither a student nor a notice nothing changes, and the list stays open for another
        // choice.
        if (e.alumno)
            fija(*e.alumno);
        else if (e.aviso)
            platform::dialogs().message(*e.aviso);
    });
}

void BusquedaAlumnoUi::eligeRut(const QString& rut)
{
    Atrapa(window(), [&] {
        if (const auto a = EligePorRut(variante_, annoDeTrabajo(), rut, common::mainConnection()))
            fija(*a);
    });
}

void BusquedaAlumnoUi::limpia()
{
    txt_NombreCompleto->setReadOnly(false);
    txt_RutBusqueda->setReadOnly(false);
    cajaNombre_->escribeSinBuscar(QString());
    cajaRut_->escribeSinBuscar(QString());
    lst_Alumnos->hide();
    lst_Rut->hide();
    // Reset before the signal, so listeners find no student. The signal goes out even if none had
    // been picked.
    elegido_.reset();
    emit elegidoCambio();
}

}  // namespace kalmeo::students
