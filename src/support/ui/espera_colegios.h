#pragma once
// A console's wait for other campuses (support/soporte.h, EsperaColegios): while it lasts the
// window takes no input and cannot be closed, the progress window names the campuses still awaited
// and how many have answered, and the program goes on painting and answering the user; as it ends
// everything is as it was.
//
//   EsperaColegiosVentana espera(*this, QStringLiteral("Buscando tickets"));
//   const BusquedaTickets b = BuscaEnTodos(consulta, cn, aviso, espera.funcion());

#include "support/soporte.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace kalmeo::common {
class ProgressRun;
}

namespace kalmeo::support {

class EsperaColegiosVentana final : public QObject {
public:
    EsperaColegiosVentana(QWidget& ventana, QString trabajo);
    ~EsperaColegiosVentana() override;

    EsperaColegios funcion();

    // The progress window's text for those still awaited: "Buscando tickets: esperando a Colegio
    // Beta y Colegio Gamma (3 de 5 colegios listos)".
    static QString Texto(const QString& trabajo, const QStringList& esperando, int listos, int total);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> ventana_;
    QString trabajo_;
    bool habilitada_;
    std::unique_ptr<common::ProgressRun> progreso_;
};

}  // namespace kalmeo::support
