#include "finance/ledger/ui/buscador_apoderado.h"

#include "common/conexion.h"
#include "finance/ledger/plan_apoderado.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace kalmeo::finance {

BuscadorApoderado::BuscadorApoderado(QLineEdit* nombre, QLineEdit* rut, QListWidget* nombres, QListWidget* ruts,
                                     QObject* parent, int pausaMs)
    : QObject(parent), nombre_(nombre), rut_(rut), nombres_(nombres), ruts_(ruts), pausa_(new QTimer(this))
{
    pausa_->setSingleShot(true);
    pausa_->setInterval(pausaMs);
    connect(pausa_, &QTimer::timeout, this, &BuscadorApoderado::buscaAhora);
    connect(nombre_, &QLineEdit::textEdited, this, [this] { alEscribir(nombre_, true); });
    connect(rut_, &QLineEdit::textEdited, this, [this] { alEscribir(rut_, false); });
    connect(nombres_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeNombre(nombres_->row(i)); });
    connect(ruts_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { eligeRut(ruts_->row(i)); });
    nombre_->installEventFilter(this);
    rut_->installEventFilter(this);
    atrapa = [](const char*, const std::function<void()>& f) { f(); };
}

void BuscadorApoderado::alEscribir(QLineEdit* caja, bool porNombre)
{
    const QString mayus = caja->text().toUpper();
    if (mayus != caja->text()) {
        const int pos = caja->cursorPosition();
        caja->setText(mayus);
        caja->setCursorPosition(pos);
    }
    if (mayus.isEmpty())
        return;  // an emptied box keeps the lists as they are
    porNombre_ = porNombre;
    emit busquedaIniciada();
    pausa_->start();
}

void BuscadorApoderado::buscaAhora()
{
    if (!pausa_->isActive())
        return;
    pausa_->stop();
    atrapa("BuscaApoderado", [this] {
        platform::Connection& cn = *common::ConexionBD;
        if (porNombre_) {
            const QStringList r = BuscaApoderadosPorNombre(nombre_->text(), cn);
            nombres_->clear();
            nombres_->addItems(r);
            nombres_->show();
            ruts_->hide();
        } else {
            const QStringList r = BuscaApoderadosPorRut(rut_->text(), cn);
            ruts_->clear();
            ruts_->addItems(r);
            ruts_->show();
            nombres_->hide();
        }
    });
}

void BuscadorApoderado::escribe(const QString& nombre, const QString& rut)
{
    nombre_->setText(nombre);
    rut_->setText(rut);
}

void BuscadorApoderado::eligeNombre(int fila)
{
    if (fila < 0 || fila >= nombres_->count())
        return;
    pausa_->stop();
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
    pausa_->stop();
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
            buscaAhora();
            if (objeto == nombre_ && nombres_->count() > 0)
                eligeNombre(0);
            else if (objeto == rut_ && ruts_->count() > 0)
                eligeRut(0);
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace kalmeo::finance
