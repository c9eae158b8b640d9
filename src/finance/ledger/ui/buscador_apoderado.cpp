#include "finance/ledger/ui/buscador_apoderado.h"

#include "common/conexion.h"
#include "common/ui/caja_busqueda.h"
#include "finance/ledger/plan_apoderado.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::finance {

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
    connect(porNombre_, &common::CajaBusqueda::buscar, this, &BuscadorApoderado::buscaNombre);
    connect(porRut_, &common::CajaBusqueda::buscar, this, &BuscadorApoderado::buscaRut);
    // Typing into either box puts the window back to "no guardian yet" at once, before the search.
    for (QLineEdit* caja : {nombre_, rut_})
        connect(caja, &QLineEdit::textEdited, this, [this](const QString& texto) {
            if (!texto.isEmpty())
                emit busquedaIniciada();
        });
    connect(nombres_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeNombre(nombres_->row(i)); });
    connect(ruts_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeRut(ruts_->row(i)); });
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
    muestra(nombres_, ruts_, [&] {
        return buscaNombres ? buscaNombres(texto) : BuscaApoderadosPorNombre(texto, *common::ConexionBD);
    });
}

void BuscadorApoderado::buscaRut(const QString& texto)
{
    muestra(ruts_, nombres_, [&] { return buscaRuts ? buscaRuts(texto) : BuscaApoderadosPorRut(texto, *common::ConexionBD); });
}

void BuscadorApoderado::muestra(QListWidget* lista, QListWidget* otra, const std::function<QStringList()>& busca)
{
    atrapa("BuscaApoderado", [&] {
        const QStringList r = busca();
        lista->clear();
        lista->addItems(r);
        lista->show();
        otra->hide();
    });
}

void BuscadorApoderado::escribe(const QString& nombre, const QString& rut)
{
    porNombre_->escribeSinBuscar(nombre);
    porRut_->escribeSinBuscar(rut);
}

void BuscadorApoderado::eligeNombre(int fila)
{
    if (fila < 0 || fila >= nombres_->count())
        return;
    const QString nombre = nombres_->item(fila)->text();
    nombres_->hide();
    ruts_->hide();
    atrapa("Elige apoderado", [&] {
        const QString rut = RutApoderadoDeNombre(nombre, *common::ConexionBD);
        escribe(nombre, rut);
        emit apoderadoElegido(rut, nombre);
    });
}

void BuscadorApoderado::eligeRut(int fila)
{
    if (fila < 0 || fila >= ruts_->count())
        return;
    const QString rut = ruts_->item(fila)->text();
    nombres_->hide();
    ruts_->hide();
    atrapa("Elige apoderado", [&] {
        const QString nombre = NombreApoderado(rut, *common::ConexionBD);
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
                porNombre_->buscaAhora();
                eligeNombre(0);
            } else if (objeto == rut_) {
                porRut_->buscaAhora();
                eligeRut(0);
            }
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
