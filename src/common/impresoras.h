#pragma once
// The dot-matrix port of the workstation and the printers' CUPS tools.
//
// Receipts, credit notes and bills of exchange go as raw text to "LPT1:". Here that port is a
// setting of the workstation, key "LPT1" of section "Impresora" of KALMEO.INI, naming a raw target
// (see platform/raw_port.h): normally the campus's receipt printer, a CUPS queue whose name is the
// campus share name (`cfg` "imp_usb"), on the print server or on the workstation the printer hangs
// from. Support may also point it at a device or a file by editing the INI file.

#include "platform/database.h"
#include "platform/raw_port.h"

#include <QString>

#include <memory>
#include <optional>

namespace kalmeo::common {

// --- The LPT1 port ---------------------------------------------------------------------------
inline constexpr char kSeccionImpresora[] = "Impresora";
inline constexpr char kClaveLPT1[] = "LPT1";

// The target of LPT1 on this workstation; Kind::None when it is not set or not valid.
platform::RawTarget lpt1Target();
void setLpt1Target(const platform::RawTarget& target);
// The port, open: RawPortError(NotConfigured) when it leads nowhere, the case in which the
// printing windows tell the user that the dot-matrix printer is not set up.
std::unique_ptr<platform::RawPort> openLpt1();

// Points LPT1 at queue `recurso` on `host` (empty: this workstation) once lpstat confirms the
// queue; true on success. On failure LPT1 keeps its previous target. `resultado` gets what the
// tools answered, or why nothing ran.
bool MapeaPuertoLPT1(const QString& host, const QString& recurso, QString& resultado);
// LPT1 leads nowhere afterwards; false (with the reason in `resultado`) when the INI file can't be
// written.
bool QuitaPuertoLPT1(QString& resultado);

// --- CUPS tools ------------------------------------------------------------------------------
// The programs run to check a queue and to set the default printer; tests point them elsewhere.
struct PrintTools {
    QString lpstat = QStringLiteral("lpstat");
    QString lpoptions = QStringLiteral("lpoptions");
};
PrintTools& printTools();

// Why a printer tool failed: its exit code (5 for a name refused before anything ran, -1 when it
// did not finish) and its description.
struct FallaImpresora {
    int numero = 0;
    QString descripcion;
};
// Makes the printer the user's default (lpoptions -d); nothing when it worked.
std::optional<FallaImpresora> FijaImpresoraPredeterminada(const QString& impresora);

// --- Settings of the campus and the user -------------------------------------------------------
// The campus share name of the receipt printer: `valor` of `cfg` "imp_usb"; nullopt without the row.
std::optional<QString> ImpresoraBoletas(platform::Connection& cn);
// The user's right to set up the receipt printer: `cfg_impresora` of the user's row, as a whole
// number, not zero. A missing row or an empty value is no right.
bool TieneDerechoImpresora(platform::Connection& cn, const QString& usuario);

// --- Host look-up ----------------------------------------------------------------------------
// The IPv4 address of a host name, dotted; the empty text when the name does not resolve.
QString DireccionDeEquipo(const QString& nombre);

// The server of a printer name: "\\server\printer" (Windows form) or "printer@server" (how CUPS
// lists a queue of another server); empty text for a printer of this workstation.
QString servidorDeImpresora(const QString& impresora);

}  // namespace kalmeo::common
