#pragma once
// The report-card run of "Generar Informes": picks the layout, sets up the printer and prints the
// cards student by student. It draws on a recording installed as the program's printer and hands
// every finished print job to its destination: a printer, or the preview, which gathers the jobs
// for the screen (printed or saved from there).

#include "academic/reportcards/boletin_periodo.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kalmeo::platform {
class RecordingSurface;
}

namespace kalmeo::academic {

// The entry of the printer list that stands for the screen when the workstation has no printer.
inline const QString kVistaPrevia = QStringLiteral("Vista previa en pantalla");

struct CursoPedido {
    QString grado;
    QString letra;
};

struct PedidoBoletines {
    Corrida corrida = Corrida::Individual;
    QString anno;          // the text of the year box
    QString periodo;       // the text of the chosen period entry; empty: none chosen
    QString codPeriodo;    // its code ("666" for ANUAL)
    QString impresora;
    QString fuente;
    bool oficio = false;
    QString logo;          // aguilita.gif as the program finds it (see CopiaLogoLocal)
    bool informeFinal = true;  // "Informe Final de notas"; false: "Informe Parcial de notas"
    bool sinLineasVerticales = false;  // the annual cards leave out their optional vertical rules
    // Individual
    QString rut, grado, letra, ensenanza;
    // General
    QString ensenanzaGeneral;
    std::vector<CursoPedido> cursos;
};

// Where each print job goes once it is drawn.
class DestinoBoletines {
public:
    virtual ~DestinoBoletines() = default;
    // The job's pages are on the recording; the destination may not keep it.
    virtual void trabajo(const platform::RecordingSurface& pagina) = 0;
};

// Every job's pages gathered, in order, for the preview.
class DestinoVistaPrevia : public DestinoBoletines {
public:
    void trabajo(const platform::RecordingSurface& paginas) override;
    // nullptr until a job came.
    std::shared_ptr<platform::RecordingSurface> paginas() const { return paginas_; }

private:
    std::shared_ptr<platform::RecordingSurface> paginas_;
};

// Each job onto the named printer.
class DestinoImpresora : public DestinoBoletines {
public:
    explicit DestinoImpresora(QString nombre) : nombre_(std::move(nombre)) {}
    void trabajo(const platform::RecordingSurface& paginas) override;

private:
    QString nombre_;
};

// What the run tells the window as it goes.
struct AvanceBoletines {
    std::function<void(const QString& curso)> curso;       // "Curso activo"
    std::function<void(int pagina)> paginas;               // "Nº de Páginas"
    std::function<void(std::size_t indice, bool elegido)> seleccion;  // the course entry
    std::function<void(int valor, int maximo)> barraCurso;  // Prgbar_Notas_curso
    std::function<void(int valor, int maximo)> barraTotal;  // Prgbar_Notas_total
};

struct ResultadoBoletines {
    int trabajos = 0;
    int tarjetas = 0;
};

// One card of a family drawn by a layout of its own (the workshop, final and trimester cards).
struct TarjetaBoletin {
    QString rut;           // RutAlumnoActual
    CursoBoletin curso;    // grade, letter, teaching code and description, period, year
    int pagina = 0;        // tipo_EVA of the two-page families: 0, then 1
};
struct DibujoBoletin {
    std::function<void(const TarjetaBoletin&)> encabezado;
    std::function<int(const TarjetaBoletin&)> cuerpo;  // where it stopped (posicion)
    std::function<void(const TarjetaBoletin&, int posicion)> pie;
    // Before a course's cards: reads what they print, in statements that do not depend on the
    // number of students.
    std::function<void(const CursoBoletin&, const QStringList& ruts, platform::Connection&)> preparaCurso;
    // Optional, before the first course of a general run: reads for the students of all the run's
    // courses of this layout (`ruts`) what does not depend on their course, in statements that do
    // not depend on the number of courses, so that preparaCurso reads only each course's own.
    std::function<void(const CursoBoletin&, const QStringList& ruts, platform::Connection&)> preparaCorrida;
    // After each print job: a message for the user, or empty.
    std::function<QString()> alTerminar;
    bool conEscudo = false;  // prints the school crest: the run first copies it from the logo share
};
// The drawings of those families, by family: the workshop families (default, QRC001, formative)
// are registered; a family without one answers that its cards are not available rather than print
// empty pages.
std::map<FamiliaBoletin, DibujoBoletin>& dibujosBoletin();
// Registers the default, QRC001 and formative period cards (academic/ui/boletin_taller.cpp).
void RegistraBoletinesTaller(std::map<FamiliaBoletin, DibujoBoletin>& dibujos);

// Runs the report cards; messages go through the dialogs seam. The printer font, paper and
// orientation are those of the recording `superficie`, which the run installs as the program's
// printer while it draws (and takes away after).
ResultadoBoletines GeneraBoletines(const PedidoBoletines& pedido, platform::RecordingSurface& superficie,
                                   DestinoBoletines& destino, platform::Connection& cn,
                                   const AvanceBoletines& avance = {});

}  // namespace kalmeo::academic
