#pragma once
// One course's evaluation sheet for one period (personal development or pre-school, by profile):
// students by the items of the level's yearly format, each cell the name of a scale value, and each
// student's remark. Loading, the access checks, the save, closing and reopening are here; the
// window (academic/ui/form_hoja_evaluacion.h) only shows the sheet and edits its cells.
//
// The save is one transaction. It inserts the sheets and value rows missing at load and writes only
// the cells and remarks changed since the load, into rows read under lock (sheets by folio, values
// by folio, item type and item number); a cell or remark someone else changed meanwhile keeps theirs
// and is told. A stored sheet keeps its state: a closed one stays closed. New folios are the highest
// of both tables plus one, drawn inside the transaction; a folio taken meanwhile runs it again.

#include "academic/sheets/perfil_hoja.h"
#include "common/listas.h"
#include "data/evaluaciones.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::academic {

struct ItemHoja {
    QString tItem;
    int nItem = 0;
    QString descripcion;
};

struct ValorEscala {
    QString criterio;
    QString descripcion;
};

struct AlumnoHoja {
    QString ciAlu;
    QString nombre;  // paternal surname, maternal surname and given names
    int folio = 0;   // the sheet as last read (0: none)
    QString estado;
    QString obsLeida;                                // the remark as last read
    std::vector<std::optional<QString>> codigosLeidos;  // per item: the stored code, nullopt without a row
};

class HojaEvaluacion {
public:
    HojaEvaluacion(const PerfilHoja& perfil, const data::CursoPeriodo& curso);

    const PerfilHoja& perfil() const { return *perfil_; }
    const data::CursoPeriodo& curso() const { return curso_; }
    const std::vector<ItemHoja>& items() const { return items_; }
    const std::vector<AlumnoHoja>& alumnos() const { return alumnos_; }
    // Item types in the order of the columns, each with its first and last item position.
    struct TipoColumnas {
        QString tItem;
        int primero = 0;
        int ultimo = 0;
    };
    std::vector<TipoColumnas> tipos() const;
    // The editor's entries: the level's scale names and one empty entry.
    const QStringList& listaEditor() const { return listaEditor_; }
    const std::vector<ValorEscala>& escala() const { return escala_; }

    int filas() const { return static_cast<int>(alumnos_.size()); }
    const QString& celda(int fila, int item) const;
    void setCelda(int fila, int item, const QString& texto);
    const QString& observacion(int fila) const;
    void setObservacion(int fila, const QString& texto);
    // Whether the cell or remark differs from what was read.
    bool celdaCambiada(int fila, int item) const;
    bool observacionCambiada(int fila) const;
    bool hayCambios() const;

    // The code of a name: the last scale value with exactly that name; empty when none.
    QString codigoDeNombre(const QString& nombre) const;
    QString nombreDeCodigo(const QString& codigo) const;
    // Every item cell filled (and, where the profile asks it, every remark).
    bool completa() const;

    // Filled by the load and the save.
    std::vector<ItemHoja> items_;
    std::vector<AlumnoHoja> alumnos_;
    std::vector<ValorEscala> escala_;
    QStringList listaEditor_;
    std::vector<std::vector<QString>> celdas_;
    std::vector<std::vector<QString>> textosLeidos_;
    std::vector<QString> observaciones_;

private:
    const PerfilHoja* perfil_;
    data::CursoPeriodo curso_;
};

// The years of the year list: 2005 to this year plus one (a clock before 2005 counts as 2005).
QStringList AnnosHoja(const QDate& hoy);

// What the selection lists need of the user.
struct UsuarioHoja {
    QString rut;
    QString cargo;      // `cargo_usu` whole
    bool prebasica = false;
    bool reabre = false;  // `utp_personalidad` 1
};
UsuarioHoja LeeUsuarioHoja(const QString& login, platform::Connection& cn);

std::vector<common::ItemCodigo> EnsenanzasHoja(const PerfilHoja& p, const UsuarioHoja& u, const QString& cargoTag,
                                               int anno, platform::Connection& cn);
QStringList NivelesHoja(const PerfilHoja& p, const UsuarioHoja& u, int anno, const QString& codEns,
                        platform::Connection& cn);
QStringList LetrasHoja(const PerfilHoja& p, const UsuarioHoja& u, int anno, const QString& codEns, int numGra,
                       platform::Connection& cn);

enum class OperacionHoja { Abrir, Cargar, Grabar };
// The access checks of a window, a load or a save: the refusal list of evaluation modules
// (`cfg` RutsSinAccesoEvaluacion; a campus without it refuses) and, unless the role is "#UTP#" or
// "#ADM#", the user's own courses of the year. A read that fails throws DbError (a lost server is
// told as such, never as a refusal).
std::optional<platform::MessageRequest> RechazoHoja(const PerfilHoja& p, OperacionHoja op, const QString& login,
                                                    const QString& cargoTag, const data::CursoPeriodo* curso,
                                                    platform::Connection& cn);

// Reads the sheet of the course and period, with the campus's load defaults in the empty cells.
HojaEvaluacion CargaHoja(const PerfilHoja& p, const data::CursoPeriodo& curso, const QString& campus,
                         platform::Connection& cn);

struct ResultadoHoja {
    int hojasNuevas = 0;
    int valoresEscritos = 0;
    QStringList conflictos;  // "student: item" kept as someone else saved it
    // Set when a student of the sheet is no longer under the RUN he was loaded with (another
    // workstation corrected it): nothing was written and the course must be loaded again.
    QString runCorregido;
    // Set when students of the sheet were moved to another course or withdrawn since the load: the
    // message naming them; nothing of theirs was written, the others' sheets were.
    QString fueraDelCurso;
    std::optional<platform::MessageRequest> rechazo;  // a remark longer than its column: nothing written
};
// The save (see the top of this file). The profile's default step runs on the stored rows inside
// the transaction when `conDefecto` is set. Afterwards the sheet counts what was stored as read.
ResultadoHoja GrabaHoja(HojaEvaluacion& hoja, bool conDefecto, const std::function<void(int)>& paso,
                        platform::Connection& cn);
std::optional<platform::MessageRequest> AvisoConflictosHoja(const QStringList& conflictos);

// Whether the student's sheet of the course and period is closed, as stored now.
bool HojaCerrada(data::Familia f, const data::CursoPeriodo& curso, const QString& ciAlu, platform::Connection& cn);
// Closes the open sheets of the course and period; reopens the closed ones. The sheets changed.
qint64 CierraCurso(data::Familia f, const data::CursoPeriodo& curso, platform::Connection& cn);
qint64 AbreCurso(data::Familia f, const data::CursoPeriodo& curso, platform::Connection& cn);

}  // namespace kalmeo::academic
