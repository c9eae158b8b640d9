#pragma once
// Access codes of the installation. They live in the owner-only settings file of the workstation
// (KALMEO-CUENTAS.INI, section "Accesos", beside the database accounts), never in the program and
// never in a file other users can read:
//
//   [Accesos]
//   ClaveCargaConvenios=...        access code of the agreement load
//   ClaveNumerosMatricula=...      authorisation code of the enrolment numbers
//   ClaveMatriculaMasiva=...       start code of the mass re-enrolment
//   CodRepitencia=...              authorisation code of a repeating student's re-enrolment
//   CodigoReimpresion=...          access code of the receipt query's reprint
//   ClaveCuponerasMasivo=...       the coupon books' mass generation
//   ClaveVerificaCuponeras=...     their verification run
//   ClaveCuota00=...               the mass generation of the enrolment-fee coupons (00)
//   ClaveCobranza=...              the collection agency's files
//
// A code that is missing admits nobody: the program holds none of its own. The set-up writes them
// (codigosAccesoFaltantes).
//
// The refusal lists of grade and evaluation access are the campus's, in its cfg table, so that every
// workstation reads the same list (menu/comandos_menus.h); rutsDeLista reads them.
//
// A code may be kept as a hash made by hashCodigoAcceso (the text "$argon2…"); a plain code is still
// accepted until someone replaces it with its hash.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::common {

// --- Enciphered values ---------------------------------------------------------------------------
// Values the program must send on (a password of another database, a card number) are kept
// enciphered, never hashed: libsodium's secretbox, written as "$sb1$" and Base64 of nonce and box.
// The workstation's key is the owner-only file KALMEO-CLAVE.KEY in the system folder, made at the
// first use; a campus's key, which every workstation of the campus shares, is a setting of the
// owner-only file:
//
//   [Claves]
//   TarjetasPAT=<Base64 of 32 bytes>    the card numbers of the card-payment mandates
//
// nullopt when the text is not one of ours or does not open with the key.
QString CifraTexto(const QString& texto, const QByteArray& clave);
std::optional<QString> DescifraTexto(const QString& cifrado, const QByteArray& clave);
QByteArray claveEstacion();
// The campus's card key; empty when the workstation has none (or a malformed one).
QByteArray claveTarjetas();
void setClaveTarjetasParaPruebas(const QByteArray* clave);  // nullptr: the file again

// A fingerprint of a text that may hold a secret (a password typed in the user box of the login):
// eight hexadecimal digits of its hash keyed with the workstation's key, which tell one text from
// another without giving it, nor let one who reads it try guesses without the key.
QString huellaTexto(const QString& texto);

// The external payments database of the mass receipts (section "Externo": Servidor, Usuario,
// Clave, BaseDatos), each enciphered with the workstation's key; a value missing or that does not
// open reads empty.
struct AjustesExterno {
    QString servidor, usuario, clave, baseDatos;
};
AjustesExterno ajustesExterno();
// One value stored enciphered; false when the file could not be written.
bool guardaAjusteExterno(const QString& clave, const QString& valor);

struct AjustesAccesos {
    QString ClaveCargaConvenios;
    QString ClaveNumerosMatricula;
    QString ClaveMatriculaMasiva;
    QString CodRepitencia;
    QString CodigoReimpresion;
    QString ClaveCuponerasMasivo;
    QString ClaveVerificaCuponeras;
    QString ClaveCuota00;
    QString ClaveCobranza;
};

// Read from the settings file at each call (a change needs no restart), unless tests put values in
// place with setAjustesAccesosParaPruebas.
AjustesAccesos ajustesAccesos();
void setAjustesAccesosParaPruebas(const AjustesAccesos* ajustes);  // nullptr: the file again

// A new random code for the access setting `clave` ("ClaveMatriculaMasiva"...) when the workstation
// has none: its hash is kept, the code returned to be shown once. Empty when one is set already.
// Given `codigo`, that one instead of a random one (the demo's own).
QString creaCodigoAcceso(const char* clave, const QString& codigo = {});

// The access codes a workstation's set-up gives it, each with what it opens.
struct CodigoAcceso {
    const char* clave;
    const char* descripcion;
};
const std::vector<CodigoAcceso>& codigosAccesoEstacion();

// The set-up's step: every code of codigosAccesoEstacion() the workstation lacks, made
// (creaCodigoAcceso) with the value `dados` gives it (the demo's, by key) or a random one; each made
// is returned with its code, to be shown once.
struct CodigoCreado {
    CodigoAcceso acceso;
    QString codigo;
};
std::vector<CodigoCreado> codigosAccesoFaltantes(const QHash<QString, QString>& dados = {});

// Whether a typed code matches the stored one: exactly, letter case included, or by its hash.
// An empty stored code admits nobody, so a code that was never set cannot be met by an empty entry.
bool codigoAccesoCoincide(const QString& tecleado, const QString& guardado);
// The hash to keep in place of a code: compared exactly as typed, case included.
QString hashCodigoAcceso(const QString& codigo);

// The RUT numbers of a refusal list: separated by commas, semicolons or blanks, leading zeros dropped.
QStringList rutsDeLista(const QString& lista);
// Whether the user's stored RUT is on a refusal list. A user without a RUT (number 0) is on none,
// even a list that holds a "0".
bool rutRechazado(const QString& rutUsu, const QString& lista);
// The RUT number of a stored RUT: its leading digits without leading zeros ("012345678-9" gives
// "12345678"); "0" when there are none.
QString numeroRut(const QString& rut);

}  // namespace kalmeo::common
