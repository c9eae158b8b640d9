#pragma once
// What the cards drawn by a layout of their own share (the workshop families, boletin_taller.h; the
// annual cards, boletin_final.h; QRA001's card, boletin_tol.h): the run's state of their drawings
// and their registration, and the footer's observations and signatures.

#include "academic/reportcards/boletin_periodo.h"
#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/establecimientos.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace kalmeo::academic {

// What a run reads once per course (the students, the footer's names) and once per run (the
// school, a general run's students of each layout) for the pages it draws, and the cards whose last
// band or footer passed the printable height, told when the job ends.
class EstadoCorridaBoletin {
public:
    virtual ~EstadoCorridaBoletin() = default;

    // The student's rows read for the course; an empty record (his RUT only) when none were.
    AlumnoBoletin& alumno(const QString& rut);
    void preparaCorrida(const CursoBoletin& curso, const QStringList& ruts, platform::Connection& cn);
    void preparaCurso(const CursoBoletin& curso, const QStringList& ruts, platform::Connection& cn);
    // The card named among those cut, once.
    void anotaLarga(const TarjetaBoletin& tarjeta);
    // After each job: the message about the cards cut, or empty; the run's readings dropped.
    QString termina();
    // The card's page as every layout takes it: the student, the course, the school, the page of a
    // two-page card.
    template <typename Pagina>
    Pagina pagina(const TarjetaBoletin& t)
    {
        Pagina p;
        p.alumno = &alumno(t.rut);
        p.curso = &t.curso;
        p.establecimiento = &establecimiento;
        p.tipoEva = t.pagina;
        return p;
    }

    PieBoletin pie;
    common::DatosEstablecimiento establecimiento;

protected:
    // The school is read: what the layout reads with it.
    virtual void alLeerEstablecimiento(platform::Connection&) {}
    virtual void alTerminar() {}

private:
    std::map<QString, AlumnoBoletin> alumnos_;
    bool conEstablecimiento_ = false;
    QStringList largas_;
    AlumnosDeCorrida deCorrida_;
};

// Registers the layout's families: each draws its header and body on the page `pagina` makes from
// the card, and the footer `pie` (which tells whether it fitted); `conEscudo` names the family that
// prints the school crest.
template <typename Pagina>
void RegistraDibujos(std::map<FamiliaBoletin, DibujoBoletin>& dibujos, const std::shared_ptr<EstadoCorridaBoletin>& estado,
                     const std::function<Pagina(const TarjetaBoletin&)>& pagina,
                     const std::function<bool(const TarjetaBoletin&, int posicion)>& pie,
                     std::initializer_list<std::tuple<FamiliaBoletin, void (*)(const Pagina&), int (*)(const Pagina&)>> familias,
                     std::optional<FamiliaBoletin> conEscudo = std::nullopt)
{
    for (const auto& [familia, encabezado, cuerpo] : familias) {
        DibujoBoletin d;
        d.encabezado = [pagina, encabezado](const TarjetaBoletin& t) { encabezado(pagina(t)); };
        d.cuerpo = [pagina, cuerpo](const TarjetaBoletin& t) { return cuerpo(pagina(t)); };
        d.pie = [estado, pie](const TarjetaBoletin& t, int posicion) {
            if (!pie(t, posicion))
                estado->anotaLarga(t);
        };
        d.preparaCurso = [estado](const CursoBoletin& c, const QStringList& ruts, platform::Connection& cn) {
            estado->preparaCurso(c, ruts, cn);
        };
        d.preparaCorrida = [estado](const CursoBoletin& c, const QStringList& ruts, platform::Connection& cn) {
            estado->preparaCorrida(c, ruts, cn);
        };
        d.alTerminar = [estado] { return estado->termina(); };
        d.conEscudo = conEscudo == familia;
        dibujos[familia] = d;
    }
}

// The footer's "OBSERVACIONES" at y, then its two writing lines up to `fin`, in the size set.
void ObservacionesBoletin(double y, double fin);
// A signature: the name centred on `centro` over its line at y, the post centred under it.
void FirmaBoletin(double centro, double y, const QString& nombre, const QString& cargo);

}  // namespace kalmeo::academic
