#pragma once
// The campus variants' own rules of the fee-detail grid: the display order of a student's fee
// details at campus QRA001 (the enrolment fee three places ahead of its due date) and the hidden
// per-concept values each variant computes from the selection for its receipt. Each value is kept
// as a number beside the text the receipt copies.

#include "common/dinero.h"
#include "finance/cashdesk/caja_electronica.h"

#include <QString>

#include <vector>

namespace kalmeo::finance {

// Plain digits with a minus sign for negatives and no blank: how the hidden boxes write a value.
QString TextoOculto(qint64 valor);
inline QString TextoOculto(common::Pesos valor) { return TextoOculto(valor.valor()); }
// A total of the "Montos" frame as these windows write it, with a sign position: a blank before a
// value of 0 or more (" 0", " 1500"), a minus sign before a negative one ("-200"). The receipts
// copy that text character for character.
QString TextoTotalCaja(common::Pesos valor);

// The display numbers of the details, given in due-date and concept order: their position (from 1)
// plus 4, the enrolment fee (`ct00`) 3 less, so it comes first when it is among the first three by
// due date and further down shares the number of the detail three places above it.
std::vector<int> NumerosOrdenTol(const std::vector<FilaDetalleCaja>& filas);
// The details in the order of those numbers; equal numbers keep their due-date order.
void OrdenaDetallesTol(std::vector<FilaDetalleCaja>& filas);

// The seven hidden values of the QRA001 window.
struct MontosOcultosTol {
    common::Pesos incor;            // "A Pagar" of the last selected incorporation fee
    common::Pesos matric;           // "Cuota" of the last selected enrolment fee
    common::Pesos cCo;              // "Cuota" of the selected monthly fees
    int tCu = 0;                    // selected monthly fees
    common::Pesos taller;           // "Cuota" of the selected academy fees
    QString nombreTaller;           // academy text of the last selected academy fee
    common::Pesos gastosCobranza;   // "A Pagar" of the last selected collection charge
};
MontosOcultosTol CalculaMontosTol(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion);

// The five hidden boxes of the QRK001 window.
struct MontosQuenal {
    common::Pesos incor;   // "A Pagar" of the last selected incorporation fee
    common::Pesos matric;  // "Cuota" of the last selected enrolment fee
    common::Pesos escol;   // "A Pagar" of the selected monthly fees
    common::Pesos cCo;     // "Cuota" of the selected monthly fees
    int tCu = 0;           // selected monthly fees
};
MontosQuenal CalculaMontosQuenal(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion);

}  // namespace kalmeo::finance
