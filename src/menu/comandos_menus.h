#pragma once
// What the commands of the menus Procesos, Administración de Datos, Configuración, Consultas,
// Informes and Finanzas decide before anything opens: the per-user flags, the refusal lists, the
// role checks, the access codes and the campus choice.
//
// A command decides over a FuenteComandos, so every check can be tried without a window or a
// database; the windows' side (ui/comandos_menus.h) acts on the decision.

#include "common/ajustes_protegidos.h"
#include "menu/campus_dispatch.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kalmeo::menu {

inline constexpr const char* kSinPrivilegios = "Ud. no tiene privilegios para realizar cambios en este modulo";
inline constexpr const char* kPasswordIncorrecta = "Password Incorrecta";
inline constexpr const char* kPromptPassword =
    "Para tener acceso a este formulario debe ingresar su password de autorización";

// What the commands read, on the main connection in the program, and how they ask for a code.
class FuenteComandos {
public:
    virtual ~FuenteComandos() = default;
    // A column of the logged-in user's usuarios row: empty when there is no row or the value is NULL.
    virtual QString datoUsuario(const QString& columna) = 0;
    // valor of the cfg row of that param (and year, when one is given); nullopt when there is no
    // such row or its value is NULL.
    virtual std::optional<QString> valorCfg(const QString& param, const QString& agno = {}) = 0;
    // The campus code, read afresh; empty when cfg has none.
    virtual QString codigoCampus(CampusCodeRead lectura) = 0;
    virtual bool tablaVacia(const QString& tabla) = 0;
    virtual common::AjustesAccesos ajustes() = 0;
    // The access code the user types into the box asked for (always masked); nullopt when the box
    // was cancelled.
    virtual std::optional<QString> pideCodigo(const platform::InputRequest& pedido) = 0;
};

// The reads on the main connection and the protected settings file; the box that asks for a code
// is the windows' (ui/comandos_menus.h).
class FuenteBaseDatos : public FuenteComandos {
public:
    QString datoUsuario(const QString& columna) override;
    std::optional<QString> valorCfg(const QString& param, const QString& agno) override;
    QString codigoCampus(CampusCodeRead lectura) override;
    bool tablaVacia(const QString& tabla) override;
    common::AjustesAccesos ajustes() override;
};

struct Decision {
    enum class Tipo {
        Nada,     // nothing happens
        Abrir,    // open `ventana` (setting the mode first, when one is named)
        Mensaje,  // show `mensaje`; nothing opens
        Propio,   // the item does its own job (a report, a workbook)
    };
    Tipo tipo = Tipo::Nada;
    QString ventana;
    QString modoGlobal;
    QString modoValor;
    bool menusOff = false;
    bool busquedaActiva = false;  // set BusquedaActiva to 1 first
    platform::MessageRequest mensaje;
};

// The items whose command is installed by the windows' side.
const QStringList& itemsConComando();

// What the item's command does for this user, settings and campus; asks for access codes through
// the source. nullopt for an item whose command is just the default one.
std::optional<Decision> decideComando(const QString& item, FuenteComandos& fuente);

// A per-user flag as the commands take it: the number at the start of the text, rounded to the
// nearest whole number (a half to the even neighbour); non-zero admits.
bool banderaUsuario(const QString& valor);

// Whether a user's RUT number is on a refusal list.
bool rutRechazado(const QString& rutUsu, const QString& lista);

// The refusal lists of the installation: cfg rows of the campus database, so every workstation
// reads the same list.
inline constexpr const char* kListaSinAccesoNotas = "RutsSinAccesoNotas";
inline constexpr const char* kListaSinAccesoEvaluacion = "RutsSinAccesoEvaluacion";
// What a command guarded by such a list decides before anything else: nullopt when the user may go
// on. A listed user gets the refusal; a list that is missing admits nobody, as a missing access
// code does, and an administrator is told which setting is missing.
std::optional<Decision> rechazoPorLista(const char* lista, FuenteComandos& fuente);

}  // namespace kalmeo::menu
