#include "finance/scholarships/puntajes.h"

// Placeholder bodies until the scoring lands: every function fails, so nothing is scored on a guess.
namespace kalmeo::finance {

namespace {
[[noreturn]] void sinPuntaje(const char* item)
{
    throw ErrorPuntaje(QString::fromUtf8(item), QStringLiteral("el cálculo de puntajes no está disponible"));
}
}  // namespace

ErrorPuntaje::ErrorPuntaje(QString item, QString motivo)
    : std::runtime_error((item + QStringLiteral(": ") + motivo).toStdString()), item_(std::move(item)),
      motivo_(std::move(motivo))
{
}

QString ErrorPuntaje::mensaje() const
{
    return item_ + QStringLiteral(": ") + motivo_;
}

std::unique_ptr<FuentePuntajes> FuentePuntajesCampus(int, platform::Connection&) { sinPuntaje("tablas"); }
std::unique_ptr<FuentePuntajes> TablasPuntajeDelAgno(int, platform::Connection&) { sinPuntaje("tablas"); }
int PuntajeJefeHogar(const QString&, const FuentePuntajes&) { sinPuntaje("Jefe de Hogar"); }
int PuntajeVivienda(const QString&, const FuentePuntajes&) { sinPuntaje("Vivienda"); }
int PuntajeSituacionLaboral(const QString&, const FuentePuntajes&) { sinPuntaje("Situación laboral"); }
int PuntajeEnfermedadCatastrofica(const QString&, const FuentePuntajes&) { sinPuntaje("Enfermedad"); }
int PuntajePromedio(double, const FuentePuntajes&) { sinPuntaje("Promedio"); }
int PuntajeIngresoPerCapita(qint64, int, const FuentePuntajes&) { sinPuntaje("Ingreso"); }
int PuntajeEstudioHermanos(qint64, int, qint64, const FuentePuntajes&) { sinPuntaje("Estudios"); }
int Puntaje_AD(qint64, qint64, const FuentePuntajes&) { sinPuntaje("Vivienda"); }
int Puntaje_EC(qint64, qint64, const FuentePuntajes&) { sinPuntaje("Enfermedad"); }
int PromedioEnDecimas(const QString&) { sinPuntaje("Promedio"); }
void PonderaPuntajes(PuntajesFicha&) { sinPuntaje("Total"); }
PuntajesFicha PuntuaFicha(const RespuestasFicha&, const FuentePuntajes&) { sinPuntaje("Ficha"); }
PuntajesFicha RecalculaFicha(const RespuestasFicha&, const FuentePuntajes&) { sinPuntaje("Ficha"); }

}  // namespace kalmeo::finance
