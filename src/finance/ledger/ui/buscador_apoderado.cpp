/*
 * Turns typing in the name or RUT box into a query, lists the guardians found and hands the chosen
 * one to the window. A box's search ends in muestra, which fills that box's list and hides the
 * other; a double click or Enter ends in elige, which writes both boxes and emits
 * apoderadoElegido. Queries and that signal run inside atrapa, so a window sets its handler before
 * the user can type.
 */
#include "finance/ledger/ui/buscador_apoderado.h"

#include "common/conexion.h"
#include "common/ui/anchos.h"
#include "common/ui/caja_busqueda.h"
#include "common/ui/listas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::finance {

namespace {

// What an entry of either list keeps of its guardian besides its text.
constexpr int kRutHallado = Qt::UserRole;
// Kept apart from the text, which may be the RUT alone or a name followed by the RUT.
constexpr int kNombreHallado = Qt::UserRole + 1;

}  // namespace

BuscadorApoderado::BuscadorApoderado(QLineEdit* nombre, QLineEdit* rut, QListWidget* nombres, QListWidget* ruts,
                                     QObject* parent, int pausaMs)
    : QObject(parent),
      nombre_(nombre),
      rut_(rut),
      nombres_(nombres),
      ruts_(ruts),
      porNombre_(new common::CajaBusqueda(nombre, {.mayusculas = true, .pausaMs = pausaMs})),
      porRut_(new common::CajaBusqueda(rut, {.mayusculas = true, .pausaMs = pausaMs}))
{
    common::LimitaCaja(nombre_, kLargoNombreApoderado);
    common::LimitaCaja(rut_, kLargoRutApoderado);
    connect(porNombre_, &common::CajaBusqueda::buscar, this, &BuscadorApoderado::buscaNombre);
    connect(porRut_, &common::CajaBusqueda::buscar, this, &BuscadorApoderado::buscaRut);
    // Typing into either box puts the window back to "no guardian yet" at once, before the search.
    for (QLineEdit* caja : {nombre_, rut_})
        connect(caja, &QLineEdit::textEdited, this, [this](const QString& texto) {
            // textEdited comes from the user's edits, not from setText. Emptying a box emits
            // nothing and leaves the window's state as it was.
            if (!texto.isEmpty())
                emit busquedaIniciada();
        });
    common::EligeConDobleClic(*nombres_, [this](QListWidgetItem* i) { eligeNombre(nombres_->row(i)); });
    common::EligeConDobleClic(*ruts_, [this](QListWidgetItem* i) { eligeRut(ruts_->row(i)); });
    nombre_->installEventFilter(this);
    rut_->installEventFilter(this);
    atrapa = [](const char*, const std::function<void()>& f) { f(); };
}

void BuscadorApoderado::buscaAhora()
{
    porNombre_->buscaAhora();
    porRut_->buscaAhora();
}

void BuscadorApoderado::buscaNombre(const QString& texto)
{
    // The query is passed on unrun so that muestra can start it inside atrapa. buscaNombres is
    // looked up at each search, so a window may set it after construction.
    muestra(nombres_, ruts_, true, [&] {
        return buscaNombres ? buscaNombres(texto) : BuscaApoderadosPorNombre(texto, *common::ConexionBD);
    });
}

void BuscadorApoderado::buscaRut(const QString& texto)
{
    muestra(ruts_, nombres_, false,
            [&] { return buscaRuts ? buscaRuts(texto) : BuscaApoderadosPorRut(texto, *common::ConexionBD); });
}

void BuscadorApoderado::muestra(QListWidget* lista, QListWidget* otra, bool porNombre,
                                const std::function<ApoderadosHallados()>& busca)
{
    atrapa("BuscaApoderado", [&] {
        // Queried before clearing: a search that throws leaves the old entries and both lists'
        // visibility as they were.
        const ApoderadosHallados r = busca();
        lista->clear();
        for (size_t i = 0; i < r.size(); ++i) {
            const ApoderadoHallado& h = r[i];
            QString texto = porNombre ? h.nombre : h.rut;
            // Compares direct neighbours, so namesakes must follow one another in the result. With
            // names A, B, B, entries 1 and 2 match each other and show their RUT, while A stays
            // plain.
            if (porNombre && rutEnHomonimos &&
                ((i > 0 && r[i - 1].nombre == h.nombre) || (i + 1 < r.size() && r[i + 1].nombre == h.nombre)))
                texto += QStringLiteral(" - ") + h.rut;
            auto* item = new QListWidgetItem(texto, lista);
            item->setData(kRutHallado, h.rut);
            item->setData(kNombreHallado, h.nombre);
        }
        lista->show();
        otra->hide();
    });
}

void BuscadorApoderado::escribe(const QString& nombre, const QString& rut)
{
    porNombre_->escribeSinBuscar(nombre);
    porRut_->escribeSinBuscar(rut);
    // A name longer than its box shows its beginning: the surnames tell the guardian.
    nombre_->setCursorPosition(0);
}

void BuscadorApoderado::eligeNombre(int fila) { elige(nombres_, fila); }

void BuscadorApoderado::eligeRut(int fila) { elige(ruts_, fila); }

void BuscadorApoderado::elige(QListWidget* lista, int fila)
{
    // Enter asks for entry 0 even when nothing was found; an empty list stops here, with the boxes
    // untouched and no signal.
    if (fila < 0 || fila >= lista->count())
        return;
    const QListWidgetItem* item = lista->item(fila);
    // Copied out first, because a slot of apoderadoElegido may refill the lists and delete the
    // entry.
    const QString rut = item->data(kRutHallado).toString();
    const QString nombre = item->data(kNombreHallado).toString();
    nombres_->hide();
    ruts_->hide();
    atrapa("Elige apoderado", [&] {
        escribe(nombre, rut);
        emit apoderadoElegido(rut, nombre);
    });
}

bool BuscadorApoderado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objeto == nombre_) {
                // The search goes before the pick, or entry 0 could still belong to the text typed
                // earlier.
                porNombre_->buscaAhora();
                eligeNombre(0);
            } else if (objeto == rut_) {
                porRut_->buscaAhora();
                eligeRut(0);
            }
            // Consumed, so Enter neither emits returnPressed nor reaches a dialog's default
            // button.
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
