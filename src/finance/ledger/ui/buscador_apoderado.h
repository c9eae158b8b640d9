#pragma once
// The guardian search of the cash-desk windows: a name box and a RUT box, each with its list of
// candidates under it. Typing searches once after a short pause (one query, whatever the speed of
// typing); Enter searches at once what is typed and picks the first candidate; a double click picks
// a guardian. Each entry carries the RUT of its guardian, and a pick loads that guardian: namesakes
// are listed and picked each on their own. The boxes take no more than the guardian's name and RUT
// hold. The windows that edit a fee detail or move a payment use the same search over their own
// boxes.

#include "finance/ledger/plan_apoderado.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class BuscadorApoderado : public QObject {
    Q_OBJECT
public:
    BuscadorApoderado(QLineEdit* nombre, QLineEdit* rut, QListWidget* nombres, QListWidget* ruts, QObject* parent,
                      int pausaMs = 300);

    // Runs the search still waiting for its pause, at once (Enter does).
    void buscaAhora();
    // Picks entry `fila` of the names (or RUT) list.
    void eligeNombre(int fila);
    void eligeRut(int fila);
    // The boxes' texts written by the window, without searching.
    void escribe(const QString& nombre, const QString& rut);

    // A window that narrows the guardians offered (those with credit notes) puts its own searches
    // here; empty: the guardians with a fee plan.
    std::function<ApoderadosHallados(const QString&)> buscaNombres;
    std::function<ApoderadosHallados(const QString&)> buscaRuts;
    // Namesakes in the names list show their RUT after the name (the box still takes the name).
    bool rutEnHomonimos = false;

    // Failures of the queries go to this handler (the window's alert).
    std::function<void(const char* origen, const std::function<void()>&)> atrapa;

signals:
    void busquedaIniciada();
    void apoderadoElegido(const QString& rut, const QString& nombre);

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void buscaNombre(const QString& texto);
    void buscaRut(const QString& texto);
    // The candidates found into their list, shown in place of the other one.
    void muestra(QListWidget* lista, QListWidget* otra, bool porNombre,
                 const std::function<ApoderadosHallados()>& busca);
    // The guardian of entry `fila` of the list, written into both boxes and handed on.
    void elige(QListWidget* lista, int fila);

    QLineEdit* nombre_;
    QLineEdit* rut_;
    QListWidget* nombres_;
    QListWidget* ruts_;
    common::CajaBusqueda* porNombre_;
    common::CajaBusqueda* porRut_;
};

}  // namespace kalmeo::finance
