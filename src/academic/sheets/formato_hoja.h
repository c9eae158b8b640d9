#pragma once
// The yearly formats of the evaluation sheets: which catalogue items of an item type a level
// (teaching type and grade) evaluates in a year, shown as "OK" or "NO" per item, and the catalogue's
// new items. One editor serves personal development (five item types on five tabs) and the three
// pre-school ambits (their item types on tabs), told apart by the family.
//
// A save is one transaction: first the purge (the values of every item shown "NO" leave every sheet
// of the level and year, one set-based delete per tab), then the format rows of the items whose
// state changed. A pre-school catalogue belongs to a teaching type; a personal development one to
// none.

#include "common/listas.h"
#include "data/evaluaciones.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace kalmeo::academic {

struct NivelFormato {
    QString codEns;
    int numGra = 0;
    int agno = 0;
};

struct FilaItemFormato {
    int nItem = 0;
    QString descripcion;
    bool guardado = false;  // in the format as last read or saved
    bool marcado = false;   // as shown
};

// Teaching types the editor offers (110 and 310, or every other), in `ord_ens` order.
std::vector<common::ItemCodigo> EnsenanzasFormato(data::Familia f, platform::Connection& cn);
// The grades of the teaching type's courses, any year.
QStringList GradosFormato(const QString& codEns, platform::Connection& cn);
// Years offered: 2005 to this year plus two.
QStringList AnnosFormato(const QDate& hoy);

// The catalogue's items of the type with their state in the level's format.
std::vector<FilaItemFormato> LeeFormato(data::Familia f, const NivelFormato& nivel, const QString& tItem,
                                    platform::Connection& cn);

// The purge alone, or the purge and the format rows, for every tab given (type: its rows); the
// stored state of every row then follows what it shows.
void PurgaFormato(data::Familia f, const NivelFormato& nivel, const std::map<QString, std::vector<FilaItemFormato>>& tabs,
                  platform::Connection& cn);
void GuardaFormato(data::Familia f, const NivelFormato& nivel, std::map<QString, std::vector<FilaItemFormato>>& tabs,
                   platform::Connection& cn);

// The number proposed for a new item: the items of the type (and teaching type) plus one.
int NumeroPropuesto(data::Familia f, const QString& codEns, const QString& tItem, platform::Connection& cn);
// Adds the item with the number proposed; when that number is taken meanwhile (a gap in the
// catalogue, another workstation) the highest plus one. Returns the number stored.
int AgregaItem(data::Familia f, const QString& codEns, const QString& tItem, int propuesto, const QString& texto,
               platform::Connection& cn);

}  // namespace kalmeo::academic
