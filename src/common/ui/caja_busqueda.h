#pragma once
// The incremental search of a text box: each change of its text (after a short pause while the user
// types) asks for a search with the text; the window runs it through its area and fills its list.
//
//   auto* busqueda = new CajaBusqueda(txt_nombre, {.mayusculas = true});
//   connect(busqueda, &CajaBusqueda::buscar, this, [this](const QString& texto) { ... });
//
// Per box: typed letters turned to upper case or not, whether an empty text searches too, and the
// pause. While muted (an opening window writing the box, a list choice writing the other box) a
// change asks nothing. The typed text reaches the search as it stands; the area builds its LIKE
// pattern with common::PatronLike, so "%", "_" and "\" match only themselves.

#include <QObject>
#include <QString>

class QLineEdit;
class QTimer;

namespace kalmeo::common {

struct OpcionesBusqueda {
    bool mayusculas = false;   // every typed letter upper case
    bool buscaVacio = false;   // an empty text runs the search as well
    int pausaMs = 150;         // 0: at once, at each change
};

class CajaBusqueda : public QObject {
    Q_OBJECT
public:
    CajaBusqueda(QLineEdit* caja, OpcionesBusqueda opciones = {});

    void setSilencio(bool silencio);
    bool silencio() const { return silencio_; }
    // Writes the box without asking for a search.
    void escribeSinBuscar(const QString& texto);
    // Runs a pending search now (a list choice or a button that must see the latest results).
    void buscaAhora();
    QLineEdit* caja() const { return caja_; }

signals:
    void buscar(const QString& texto);

private:
    void cambio(const QString& texto);

    QLineEdit* caja_;
    OpcionesBusqueda opciones_;
    QTimer* pausa_;
    bool silencio_ = false;
    bool pendiente_ = false;
};

}  // namespace kalmeo::common
