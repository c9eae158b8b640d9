/*
 * Holds one process-wide day behind a mutex; while that day is invalid, the date is asked of the
 * server.
 */
#include "common/reloj.h"

#include "common/fecha_servidor.h"

#include <mutex>

namespace kalmeo::common {

namespace {

std::mutex& relojCandado()
{
    static std::mutex m;
    return m;
}

QDate& relojDiaFijado()
{
    static QDate dia;
    return dia;
}

}  // namespace

QDate Reloj::DiaFijado()
{
    std::lock_guard<std::mutex> guard(relojCandado());
    return relojDiaFijado();
}

QDate Reloj::Hoy(platform::Connection& cn)
{
    // The lock is already released when the server is asked.
    const QDate fijado = DiaFijado();
    return fijado.isValid() ? fijado : FechaServidor(cn);
}

void Reloj::Fija(const QDate& dia)
{
    std::lock_guard<std::mutex> guard(relojCandado());
    relojDiaFijado() = dia;
}

void Reloj::Libera()
{
    Fija(QDate());
}

// Nested objects must end in reverse order, since each puts back the day it found.
RelojFijo::RelojFijo(const QDate& dia)
    : anterior_(Reloj::DiaFijado())
{
    Reloj::Fija(dia);
}

RelojFijo::~RelojFijo()
{
    Reloj::Fija(anterior_);
}

}  // namespace kalmeo::common
