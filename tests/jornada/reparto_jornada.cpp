#include "jornada/reparto_jornada.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace kalmeo::test {

MazoJornada::MazoJornada(std::vector<int> cartas, quint32 semilla) : cartas_(std::move(cartas)), azar_(semilla)
{
    if (cartas_.empty())
        throw std::invalid_argument("a deck without cards");
    baraja();
}

MazoJornada MazoJornada::DeNumeros(int n, quint32 semilla)
{
    std::vector<int> cartas(static_cast<size_t>(std::max(0, n)));
    std::iota(cartas.begin(), cartas.end(), 0);
    return MazoJornada(std::move(cartas), semilla);
}

MazoJornada MazoJornada::DeVeces(int si, int de, quint32 semilla)
{
    std::vector<int> cartas(static_cast<size_t>(std::max(0, de)), 0);
    std::fill_n(cartas.begin(), std::clamp(si, 0, de), 1);
    return MazoJornada(std::move(cartas), semilla);
}

void MazoJornada::baraja()
{
    // Fisher-Yates on the deck's own stream: the same order from the same seed on every machine.
    for (size_t i = cartas_.size() - 1; i > 0; --i)
        std::swap(cartas_[i], cartas_[azar_.bounded(static_cast<quint32>(i + 1))]);
    siguiente_ = 0;
}

int MazoJornada::saca()
{
    if (siguiente_ == cartas_.size())
        baraja();
    return cartas_[siguiente_++];
}

namespace {

// Each deck of a desk shuffled from a seed of its own, so that no two decks walk in step.
quint32 semillaDe(quint32 semilla, quint32 mazo)
{
    return semilla * 2654435761u + mazo * 40503u + 1u;
}

}  // namespace

RepartoCajeroJornada::RepartoCajeroJornada(int primeraFamilia, int familias, quint32 semilla)
    : primeraFamilia_(primeraFamilia),
      familias_(MazoJornada::DeNumeros(std::max(1, familias), semillaDe(semilla, 1))),
      alumnos_(MazoJornada::DeNumeros(6, semillaDe(semilla, 2))),
      rut_(MazoJornada::DeVeces(1, 2, semillaDe(semilla, 3))),
      dados_(MazoJornada::DeNumeros(100, semillaDe(semilla, 4))),
      aperturas_(MazoJornada::DeVeces(3, 100, semillaDe(semilla, 5))),
      cargos_(MazoJornada::DeVeces(3, 100, semillaDe(semilla, 6))),
      recibos_(MazoJornada::DeNumeros(36, semillaDe(semilla, 7)))
{
}

int RepartoCajeroJornada::familia()
{
    return primeraFamilia_ + familias_.saca();
}

int RepartoCajeroJornada::alumno(int cuantos)
{
    return cuantos <= 1 ? 0 : alumnos_.saca() % cuantos;
}

bool RepartoCajeroJornada::porRut()
{
    return rut_.saca() == 1;
}

int RepartoCajeroJornada::dado()
{
    return dados_.saca();
}

bool RepartoCajeroJornada::apertura()
{
    // The desk's first turn opens the window, as every day's first turn does; then three in a hundred.
    return !std::exchange(abierta_, true) || aperturas_.saca() == 1;
}

bool RepartoCajeroJornada::cargo()
{
    return cargos_.saca() == 1;
}

ReciboRepartido RepartoCajeroJornada::recibo()
{
    // 36 cards: the months (1 to 3) by the twelve ways to pay (9 cash, 2 one cheque, 1 two cheques).
    const int carta = recibos_.saca();
    const int forma = carta / 3;
    return {1 + carta % 3, forma >= 9, forma == 11};
}

}  // namespace kalmeo::test
