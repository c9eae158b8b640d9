#pragma once
// The bills list a generation run of the bills window hands its rows to: told of the run when it is
// open already, opened by name at the run's first row otherwise.

#include "finance/bills/fila_letra.h"

namespace kalmeo::finance {

class HaciaLetrasDatos final : public DestinoLetras {
public:
    void IniciaCorrida() override;
    void Lista_Letra(const FilaLetra& nueva) override;
    void Lista_LetraRep(const FilaLetra& guardada) override;

private:
    DestinoLetras& abierto();
    DestinoLetras* destino_ = nullptr;
};

}  // namespace kalmeo::finance
