/*
 * Plays a desk's turns at the blacklist against both databases. Each call of opera either deletes
 * a month this object blocked earlier or enters a new block for the guardian and then the student.
 * Months that were written are remembered in bloqueados_ and alumnos_, and later deletions draw
 * from those two lists. Each result passes through listaNegraJornadaMuestra, which shows its
 * messages and reduces it to a yes or no. The draws come from the object's own seeded generator,
 * so the order of calls decides what happens.
 */
#include "jornada/lista_negra_jornada.h"

#include "common/fechas.h"
#include "finance/collection/lista_negra.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::test {

using platform::Connection;

namespace {

// The general campus blocks March to July, the other August to December.
int listaNegraJornadaMes(const QString& colegio, QRandomGenerator& azar)
{
    // bounded(5) gives 0 to 4, so QRA001 gets months 8 to 12 and another campus 3 to 7; the ranges
    // must not overlap.
    return (colegio == QLatin1String("QRA001") ? 8 : 3) + static_cast<int>(azar.bounded(5));
}

// The day's RUTs carry a fixed check digit; the blacklist takes only valid ones: the person's number
// with its own digit (the family's guardian or student himself where that is the fixed one).
QString listaNegraJornadaRut(const QString& rut)
{
    // Modulo 11 digit: the digits are weighted 2 to 7 from the right, then from 2 again. For
    // 12345678 the sum is 138, 138 % 11 is 6 and r is 5, giving 12345678-5. r runs from 1 to 11,
    // and 11 and 10 are written 0 and K.
    const QString numero = rut.section(QLatin1Char('-'), 0, 0);
    int suma = 0, peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        suma += numero.at(i).digitValue() * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = 11 - suma % 11;
    return numero + QLatin1Char('-') + (r == 11 ? QStringLiteral("0") : r == 10 ? QStringLiteral("K") : QString::number(r));
}

bool listaNegraJornadaMuestra(const finance::ResultadoListaNegra& r)
{
    for (const auto& m : r.mensajes)
        platform::dialogs().message(m);
    return r.hecho();
}

}  // namespace

QString MotivoListaNegraJornada(const QString& colegio)
{
    return QStringLiteral("Cheque protestado en la jornada de %1").arg(colegio);
}

ListaNegraJornada::ListaNegraJornada(int indice, quint32 semilla) : azar_(semilla), indice_(indice) {}

bool ListaNegraJornada::toca()
{
    return azar_.bounded(100) < 3;
}

bool ListaNegraJornada::opera(const QString& rutFamilia, const QString& runFamilia, const QString& colegio, int agno,
                              Connection& comunes, Connection& cn)
{
    const QString rutApo = listaNegraJornadaRut(rutFamilia);
    const QString runAlu = listaNegraJornadaRut(runFamilia);
    // A deletion of a month blocked before, one turn in three once there is one.
    if (!bloqueados_.empty() && azar_.bounded(3) == 0) {
        // The lists hold no year, so agno must be the one the guardian's month was blocked under,
        // or the row looked for below is another.
        const bool deAlumno = !alumnos_.empty() && azar_.bounded(2) == 0;
        auto& lista = deAlumno ? alumnos_ : bloqueados_;
        const size_t i = azar_.bounded(static_cast<quint32>(lista.size()));
        // The pair is copied, not referenced, because the erase below destroys the element.
        // Erasing before the deletion also means that a refused one is not tried again.
        const auto [rut, mes] = lista[i];
        lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
        if (deAlumno) {
            finance::CargaAlumno carga = finance::CargaListaAlumno(rut, comunes);
            finance::MuestraPrimeraFilaAlumno(carga);
            return listaNegraJornadaMuestra(finance::EliminaAlumno(rut, common::NombreMes(mes), carga, comunes, cn));
        }
        finance::CargaApoderado carga = finance::CargaListaApoderado(rut, comunes);
        finance::MuestraFilaApoderado(carga, agno, mes);
        return listaNegraJornadaMuestra(finance::EliminaApoderado(rut, common::NombreMes(mes), carga, comunes, cn));
    }
    const int mes = listaNegraJornadaMes(colegio, azar_);
    finance::CajasApoderado a;
    // Drops the dash and the digit: 12345678-5 fills the boxes with 12345678 and 5.
    a.rut = rutApo.left(rutApo.size() - 2);
    a.digito = rutApo.right(1);
    a.nombres = QStringLiteral("APODERADO");
    a.apellidoPaterno = QStringLiteral("DE LA");
    a.apellidoMaterno = QStringLiteral("JORNADA");
    a.textoColegio = colegio;
    a.colegio = colegio;
    a.agno = QString::number(agno);
    a.mes = common::NombreMes(mes);
    a.motivo = MotivoListaNegraJornada(colegio);
    a.bloqueado = true;
    a.autorizado = azar_.bounded(4) == 0;
    a.banco = QStringLiteral("B12");
    // The desk's index keeps two desks' cheque numbers apart, as in J3-1 and J4-1; the counter
    // advances even when the insertion is refused.
    a.numeroCheque = QStringLiteral("J%1-%2").arg(indice_).arg(++cheque_);
    a.monto = QStringLiteral("85.000");
    a.fechaCheque = QDate(agno, mes, 5);
    const bool apoderado = listaNegraJornadaMuestra(finance::InsertaApoderado(a, comunes, cn));
    if (apoderado)
        bloqueados_.emplace_back(rutApo, mes);

    finance::CajasAlumno b;
    b.rut = runAlu.left(runAlu.size() - 2);
    b.digito = runAlu.right(1);
    b.nombres = QStringLiteral("ALUMNO");
    b.apellidoPaterno = QStringLiteral("DE LA");
    b.apellidoMaterno = QStringLiteral("JORNADA");
    b.textoColegio = colegio;
    b.colegio = colegio;
    b.agno = a.agno;
    b.mes = a.mes;
    b.motivo = a.motivo;
    b.bloqueado = true;
    b.autorizado = a.autorizado;
    // The student's month may be in the list already ("El alumno ya se encuentra ingresado").
    const bool alumno = listaNegraJornadaMuestra(finance::InsertaAlumno(b, comunes, cn));
    if (alumno)
        alumnos_.emplace_back(runAlu, mes);
    // The two insertions stand alone: a refused guardian does not stop the student, and one
    // success is enough.
    return apoderado || alumno;
}

}  // namespace kalmeo::test
