#pragma once
// Printer selection and the dot-matrix port of the workstation.
//
// Receipts, credit notes and bills of exchange go as raw text to "LPT1:". Here that port is a
// setting of the workstation, key "LPT1" of section "Impresora" of KALMEO.INI, naming a raw target
// (see platform/raw_port.h): normally the campus's receipt printer, a CUPS queue whose name is the
// campus share name (`cfg` "imp_usb"), on the print server or on the workstation the printer hangs
// from. Support may also point it at a device or a file by editing the INI file.
//
// The windows of "Configuración de impresora" keep their logic here: EstablecerImpresora behind
// Form_establecer_impresora, EstablecePredeterminada behind Form_cambiar_impresora_predeterminada.

#include "platform/database.h"
#include "platform/raw_port.h"

#include <QString>
#include <QStringList>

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

// --- CUPS tools ------------------------------------------------------------------------------
// The programs run to check a queue and to set the default printer; tests point them elsewhere.
struct PrintTools {
    QString lpstat = QStringLiteral("lpstat");
    QString lpoptions = QStringLiteral("lpoptions");
};
PrintTools& printTools();

// --- Settings of the campus and the user -------------------------------------------------------
// The campus share name of the receipt printer: `valor` of `cfg` "imp_usb"; nullopt without the row.
std::optional<QString> ImpresoraBoletas(platform::Connection& cn);
// The user's right to set up the receipt printer: `cfg_impresora` of the user's row, as a whole
// number, not zero. A missing row or an empty value is no right.
bool TieneDerechoImpresora(platform::Connection& cn, const QString& usuario);

// --- Host look-up ----------------------------------------------------------------------------
// The IPv4 address of a host name, dotted; the empty text, after the message "Error", when the
// name does not resolve.
QString IPDeEquipo(const QString& nombre);

// The server of a printer name: "\\server\printer" (Windows form) or "printer@server" (how CUPS
// lists a queue of another server); empty text for a printer of this workstation.
QString servidorDeImpresora(const QString& impresora);

// --- Form_establecer_impresora -----------------------------------------------------------------
class EstablecerImpresora {
public:
    // cn: the campus database (ConexionBD); usuario: the login name; ipLocal: this workstation's
    // address, as the main window found it.
    // Keeps the connection it was given alive, even if the main connection is replaced meanwhile.
    EstablecerImpresora(std::shared_ptr<platform::Connection> cn, QString usuario, QString ipLocal);

    // "Seleccionar la impresora de Boletas y Letras": point LPT1 at the campus share on the chosen
    // printer's host. Nothing happens when no printer is chosen (empty text).
    void configurar(const QString& elegida);
    // "Cambiar nombre de impresora matriz de punto predeterminada": rename the campus share.
    void cambiarNombre();
    // "Quitar impresora de boletas y letras": LPT1 leads nowhere afterwards.
    void quitar(const QString& elegida);

    // The output of the last command (txt_resultado).
    const QString& resultado() const { return resultado_; }

    // The host address of the chosen printer: this workstation's for a printer of its own, the
    // server's otherwise (empty text when it does not resolve).
    QString IPServidorImpresora(const QString& elegida) const;
    // Points LPT1 at queue `recurso` on `host` (empty: this workstation) once lpstat confirms the
    // queue; true on success. On failure LPT1 keeps its previous target.
    bool MapeaPuertoLPT1(const QString& host, const QString& recurso);
    bool QuitaPuertoLPT1();

private:
    bool conDerecho(const QString& mensaje);
    std::optional<QString> recursoCampus();

    std::shared_ptr<platform::Connection> cn_;
    QString usuario_;
    QString ipLocal_;
    QString resultado_;
};

// --- Form_cambiar_impresora_predeterminada ---------------------------------------------------------
// Makes the printer the user's default (lpoptions -d) and the program's current printer. Shows
// "La impresora se cambió correctamente" and answers true; on failure shows "error: <number>",
// a line break and "Description: <description>", and answers false.
bool EstablecePredeterminada(const QString& impresora);

// The text of the test page, four lines ended by CR LF.
QString textoPaginaPrueba();
// Prints the text on the program's current printer and ends the document, so the page comes out
// at once. False, after a message, when it could not be printed.
bool imprimePaginaPrueba(const QString& texto);

}  // namespace kalmeo::common
