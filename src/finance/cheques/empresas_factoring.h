#pragma once
// The factoring companies the cheques are sold to: the list by code, a new company under the
// highest code plus one, a rename and a deletion. Each answers with the message the window shows
// once it has ended.
//
// Two workstations that pressed "Insertar" at once were both offered one code: the second to save
// takes the next free code instead (the window shows it). A company is deleted only while no cheque
// of any state or year carries its code, counted and deleted in one transaction under the company's
// lock, which a sale to it also holds: a company sold to meanwhile stays.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

namespace kalmeo::finance {

// COD_FAC and FACTORING of every company, by code.
platform::RecordSet ListaEmpresasFactoring(platform::Connection& cn);
// The highest code plus one; 1 for an empty table.
int CodigoPropuestoFactoring(platform::Connection& cn);

struct ResultadoEmpresaFactoring {
    bool hecho = false;  // the table changed
    int codigo = 0;      // the code saved (a new company may have taken another than the one offered)
    platform::MessageRequest mensaje;
    QString control;     // the box that takes the focus after a refusal; empty: none
};

ResultadoEmpresaFactoring IngresaEmpresaFactoring(int codigoPropuesto, const QString& nombre, platform::Connection& cn);
// A rename: `anterior` is the name the list showed when "Modificar" was pressed; a company renamed
// by another workstation since then (or deleted) keeps what it has, and the message names it.
ResultadoEmpresaFactoring ModificaEmpresaFactoring(int codigo, const QString& anterior, const QString& nombre,
                                                   platform::Connection& cn);
ResultadoEmpresaFactoring EliminaEmpresaFactoring(int codigo, platform::Connection& cn);

}  // namespace kalmeo::finance
