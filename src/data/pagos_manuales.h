#pragma once
// `fnza_pagos_manuales`: the in-person card and transfer payments, one row each, never changed.

#include "platform/database.h"

#include <QDateTime>
#include <QString>

namespace kalmeo::data {

// Widths of the boxes that fill the texts (they are never cut).
inline constexpr int kAnchoCuentaPagoManual = 50;
inline constexpr int kAnchoGlosaPagoManual = 255;

struct PagoManual {
    QString nombreApoderado, rutApo, alumno, ciAlu;
    qint64 monto = 0;
    QString metodo;
    QString ctaTransf, opeTransf, ctaTarj, autoTarj;
    int agno = 0;
    QDateTime fecha;
    QString glosa;
};
void InsertaPagoManual(const PagoManual& p, platform::Connection& cn);

}  // namespace kalmeo::data
