#pragma once
// Finance maintenance: the older collection letters' texts ("FCartas") and the campus's base fees
// and discount percentages ("Cescol", read only).

#include "data/comunicados.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The letter list: every text with a code, by its number of overdue instalments.
std::vector<data::Comunicado> LeeComunicados(platform::Connection& cn);

// The six fields as the user left them in the letters frame.
struct CajasComunicado {
    QString descripcion;
    QString codigo;
    QString titulo;
    QString cuerpo;
    QString pie;
    QString cuotasMora;  // the chosen entry "0" to "10"; empty when none
};

// "Faltan campos por completar" when a field holds nothing but blanks; else the row to write (the
// code trimmed, the texts as typed).
struct ValidacionComunicado {
    std::optional<data::Comunicado> fila;
    QString mensaje;
};
ValidacionComunicado ValidaComunicado(const CajasComunicado& cajas);

// Inserts the text, or (with `cargado`, the text as the list showed it when it was loaded) updates it;
// the message to show when it was refused, empty when done. An update of a text another workstation
// saved since it was loaded is refused, naming the fields it changed: the stored text stays.
QString GuardaComunicado(const data::Comunicado& c, const data::Comunicado* cargado, platform::Connection& cn);
QString BorraComunicado(const QString& codigo, platform::Connection& cn);
QString PreguntaEliminaComunicado(const QString& codigo);

// One row of the discount grid.
struct FilaDescuento {
    QString nombreColegio;
    QString agno;
    QString tipoEnsenanza;
    QString nivel;  // characters 4 and 5 of curso
    QString convenio;
    QString hermanos;
    QString arancel;
    QString colegio;
    QString curso;
};
// The school's campuses' rows of fnza_descuento, by teaching type's order and course.
std::vector<FilaDescuento> LeeDescuentos(platform::Connection& cn);

// A percentage as the grid shows it ("12.5", "12,5", "8") cut into its whole part and its decimal
// digits: {"12", "5"}, {"8", ""}.
std::pair<QString, QString> PartesPorcentaje(const QString& porcentaje);

// The years the discount frame offers: cfg DescuentosAnnos (agno ''), years separated by commas,
// "2005,2006,2007" without it.
QStringList AnnosDescuentos(platform::Connection& cn);

// The levels of a teaching type, "1" up to its num_gra_max; empty when that is empty or no number.
QStringList NivelesTipoEnsenanza(const QString& numGraMax);

}  // namespace kalmeo::finance
