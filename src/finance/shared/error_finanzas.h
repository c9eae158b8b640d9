#pragma once
// What the finance core hands back besides its answers: its one error type, and the messages and
// log lines that a caller passes on to the user once its transaction has ended.
//
// The core shows nothing. Where the program showed a box from inside a finance procedure, the
// procedure returns it (Avisos) or puts it in the error it raises (ErrorFinanzas::aviso); the window
// shows it through the dialogs seam after its commit or rollback.
//
//   platform::Transaction tx(cn);
//   auto r = finance::abonar_detalle(folio, Pesos(20000), hoy, cn);   // may throw ErrorFinanzas
//   data::BitacoraFinanzas(...);
//   tx.commit();
//   muestra(r.avisos);                                                // boxes after the commit
//
// Database failures reach callers as platform::DbError, unchanged; ErrorFinanzas is for the
// core's own numbered refusals and failures. Either way the operation that raised it has rolled
// back everything it wrote.

#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kalmeo::finance {

// The finance core's error numbers are this base plus a small offset, written in decimal as the
// program always showed them (base + 521 is -2147220983).
inline constexpr qint64 kBaseError = -2147221504;
constexpr qint64 numeroError(int desplazamiento) { return kBaseError + desplazamiento; }

// The offsets the finance core raises; callers tell some of them apart.
namespace errores {
// Fee ledger.
inline constexpr int kComparacionDetalle = 514;    // a detail's state follows from none of its amounts
inline constexpr int kSinMensualidad = 515;        // detail without its month row
inline constexpr int kMesSinDetalles = 517;        // the month total finds no detail
inline constexpr int kComparacionMes = 518;        // a month row's state follows from none of its amounts
inline constexpr int kSinEstadoDetalle = 622;      // dtll_impago of a detail that does not exist
// Receipts.
inline constexpr int kFolioIngresado = 521;        // the campus already booked the physical folio
inline constexpr int kBoletaSinDetalle = 522;
inline constexpr int kBoletaNoRegistrada = 524;
inline constexpr int kMovimientoNoRegistrado = 525;
inline constexpr int kAbonoSobreCuota = 530;       // a payment above what its fee still owes
// Reversals of a payment.
inline constexpr int kDevolucionSobrePago = 531;   // a reversal above what the receipt's payment of a fee still holds
inline constexpr int kParteChequeDevuelta = 532;   // a cheque's share of a fee already taken back
inline constexpr int kSinFolioInterno = 601;       // AnularBoleta: no receipt to annul
inline constexpr int kSinMovimientos = 602;
inline constexpr int kSinMontoMovimiento = 603;
inline constexpr int kEstadoNoActualizado = 604;
inline constexpr int kMontoNoActualizado = 605;
inline constexpr int kBoletaNoInsertada = 620;     // spoiled or legacy folio already booked
// Coupons and bank files.
inline constexpr int kCuponeraNoActualizada = 640;
inline constexpr int kSinValorizaciones = 641;     // no fee values for the campus and year
inline constexpr int kFaltaAjuste = 642;           // a setting the bank file needs is missing
inline constexpr int kCampoExcedido = 643;         // a value wider than its field of a bank record
}  // namespace errores

// General run-time failures, under the numbers the program has always shown for them.
inline constexpr qint64 kErrorArgumento = 5;        // "Llamada a procedimiento o argumento no válido"
inline constexpr qint64 kErrorDesbordamiento = 6;   // "Desbordamiento"
inline constexpr qint64 kErrorTipos = 13;           // "No coinciden los tipos"
inline constexpr qint64 kErrorDivisionCero = 11;    // "División por cero"
inline constexpr qint64 kErrorNulo = 94;            // "Uso no válido de Null"

class ErrorFinanzas : public std::exception {
public:
    ErrorFinanzas(qint64 numero, QString descripcion, QString origen = {});

    const char* what() const noexcept override { return texto_.c_str(); }

    qint64 numero() const { return numero_; }
    // Whether this is the core's error of that offset from kBaseError.
    bool es(int desplazamiento) const { return numero_ == numeroError(desplazamiento); }
    const QString& descripcion() const { return descripcion_; }
    const QString& origen() const { return origen_; }

    void setOrigen(QString origen);
    void setDescripcion(QString descripcion);

    // How the window shows it: the box the program showed for this error where it had one of its
    // own (the missing fee values of the bank file), else the description, an empty line and the
    // source, critical icon, the number as the title.
    platform::MessageRequest aviso() const;
    void setAviso(platform::MessageRequest aviso) { aviso_ = std::move(aviso); tieneAviso_ = true; }
    bool tieneAviso() const { return tieneAviso_; }

private:
    void actualizaTexto();

    qint64 numero_;
    std::string texto_;
    QString descripcion_;
    QString origen_;
    platform::MessageRequest aviso_;
    bool tieneAviso_ = false;
};

// Messages for the user and lines for the workstation's text log, in the order they arose.
struct Avisos {
    std::vector<platform::MessageRequest> mensajes;
    QStringList lineasLog;  // text-log entries without time stamp

    bool vacio() const { return mensajes.empty() && lineasLog.isEmpty(); }
    void agrega(const Avisos& otros);
    void agrega(const QString& texto, platform::Icon icono = platform::Icon::None, const QString& titulo = {});
};

// An answer with the messages that came with it.
template <typename T>
struct Resultado {
    T valor{};
    Avisos avisos;
};

// Runs `f`; an ErrorFinanzas that leaves it takes `origen` as its source, as every finance
// procedure re-raises what it caught with its own name.
template <typename F>
auto conOrigen(const QString& origen, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (ErrorFinanzas& e) {
        e.setOrigen(origen);
        throw;
    }
}

// As conOrigen, but `prefijo` goes in front of the source the error had ("CrearArchBCI->…").
template <typename F>
auto conOrigenPrevio(const QString& prefijo, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (ErrorFinanzas& e) {
        e.setOrigen(prefijo + e.origen());
        throw;
    }
}

}  // namespace kalmeo::finance
