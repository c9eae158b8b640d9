#pragma once
// The guardian search of the cash-desk windows: a name box and a RUT box, each with its list of
// candidates under it. Typing searches once after a short pause (one query, whatever the speed of
// typing); Enter or a double click picks a guardian. The windows that edit a fee detail or move a
// payment use the same search over their own boxes.

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QListWidget;
class QTimer;

namespace kalmeo::finance {

class BuscadorApoderado : public QObject {
    Q_OBJECT
public:
    BuscadorApoderado(QLineEdit* nombre, QLineEdit* rut, QListWidget* nombres, QListWidget* ruts, QObject* parent,
                      int pausaMs = 300);

    // Runs a pending search at once (tests, Enter).
    void buscaAhora();
    // Picks entry `fila` of the names (or RUT) list.
    void eligeNombre(int fila);
    void eligeRut(int fila);
    // The boxes' texts written by the window, without searching.
    void escribe(const QString& nombre, const QString& rut);

    // Failures of the queries go to this handler (the window's alert).
    std::function<void(const char* origen, const std::function<void()>&)> atrapa;

signals:
    void busquedaIniciada();
    void apoderadoElegido(const QString& rut, const QString& nombre);

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void alEscribir(QLineEdit* caja, bool porNombre);

    QLineEdit* nombre_;
    QLineEdit* rut_;
    QListWidget* nombres_;
    QListWidget* ruts_;
    QTimer* pausa_;
    bool porNombre_ = true;
};

}  // namespace kalmeo::finance
