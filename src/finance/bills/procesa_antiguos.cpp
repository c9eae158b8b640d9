#include "finance/bills/procesa_antiguos.h"

#include "data/letras.h"
#include "finance/bills/genera_letras.h"
#include "finance/shared/error_finanzas.h"

#include <QHash>
#include <QSet>

namespace kalmeo::finance {

namespace {

// Hands the run's rows on, telling whether the guardian in hand got any.
class DestinoContado : public DestinoLetras {
public:
    explicit DestinoContado(DestinoLetras& destino) : destino_(destino) {}
    void IniciaCorrida() override { destino_.IniciaCorrida(); }
    void Lista_Letra(const FilaLetra& nueva) override
    {
        listo = true;
        destino_.Lista_Letra(nueva);
    }
    void Lista_LetraRep(const FilaLetra& guardada) override
    {
        listo = true;
        destino_.Lista_LetraRep(guardada);
    }
    bool listo = false;

private:
    DestinoLetras& destino_;
};

PedidoLetras pedidoDe(const AlumnoAntiguoLetras& a, int agno, const QDate& emision)
{
    PedidoLetras p;
    p.Fecha_emision = emision;
    p.Rut_acep_letra = a.rutApoderado;
    p.rut_apo = a.rutApoderado;
    p.Noms_Apo = a.nombreApoderado;
    p.dir_apo = a.direccion;
    p.comuna_apo = a.comuna;
    p.provincia_apo = a.provincia;
    p.Agnoletraproc = agno;
    p.Rut_Alumno_Titular = a.rutAlumno;
    p.Nom_alumno_titular = a.nombreAlumno;
    p.masiva = true;  // so the store re-checks what chose the rows
    return p;
}

QString nombreApoderado(const AlumnoAntiguoLetras& a)
{
    return QStringLiteral("Apoderado %1 %2 (alumno %3)").arg(a.rutApoderado, a.nombreApoderado, a.rutAlumno);
}

}  // namespace

ResultadoCorridaMasiva ProcesaAntiguos(const SeleccionMasiva& seleccion, int Agnoletraproc, qint64& FolioLetra,
                                       const QDate& Fecha_emision, int apoderadosAProcesar, CorridaLetras& corrida,
                                       DestinoLetras& destino, platform::Connection& cn,
                                       const std::function<void(int)>& avance)
{
    ResultadoCorridaMasiva r;
    // The whole run's folios are checked once, before anything is listed.
    const qint64 n = apoderadosAProcesar;
    if (n > 0 && data::ExisteFolioFisicoEnRango(FolioLetra + 1, FolioLetra + 3 * n, cn)) {
        r.folioOcupado = true;
        return r;
    }
    corrida.NumLetrasNuevas = 0;
    corrida.NumLetrasExistentes = 0;
    destino.IniciaCorrida();

    // The marked guardians' plans and live bills in two reads, not a few per guardian.
    QStringList ruts;
    QSet<QString> vistos;
    for (const AlumnoAntiguoLetras& a : seleccion.antiguos) {
        if (a.esMayor && !vistos.contains(ClaveRut(a.rutApoderado))) {
            vistos.insert(ClaveRut(a.rutApoderado));
            ruts << a.rutApoderado;
        }
    }
    const QHash<QString, PlanLetras> planes = LeePlanesLetras(ruts, Agnoletraproc, cn);
    QHash<QString, QHash<QDate, data::LetraVigente>> vigentes;
    // A guardian's live bills of the year, whatever campus stored them and whoever accepted them.
    for (const data::LetraVigente& v : data::LetrasVigentesDe(Agnoletraproc, ruts, cn)) {
        QHash<QDate, data::LetraVigente>& delApoderado = vigentes[ClaveRut(v.runApo)];
        if (!delApoderado.contains(v.fechaLetra))
            delApoderado.insert(v.fechaLetra, v);  // the first by internal folio, as one lookup finds it
    }

    DestinoContado masivo(destino);
    for (size_t i = 0; i < seleccion.antiguos.size(); ++i) {
        const AlumnoAntiguoLetras& a = seleccion.antiguos[i];
        if (a.esMayor) {
            const QString clave = ClaveRut(a.rutApoderado);
            const PlanLetras plan = planes.value(clave);
            const QHash<QDate, data::LetraVigente> delApoderado = vigentes.value(clave);
            masivo.listo = false;
            try {
                ListaLetras(
                    pedidoDe(a, Agnoletraproc, Fecha_emision), plan,
                    [&](const QDate& vence) -> std::optional<data::LetraVigente> {
                        const auto it = delApoderado.constFind(vence);
                        if (it == delApoderado.constEnd())
                            return std::nullopt;
                        return *it;
                    },
                    FolioLetra, corrida, masivo);
            } catch (const ErrorFinanzas& e) {
                // Checked before its first row: the guardian is left out whole, the run goes on.
                r.omitidos << nombreApoderado(a) + QStringLiteral(": ") + e.descripcion();
            }
            if (masivo.listo)
                ++r.apoderados;
            else if (plan.totalMensual == 0)
                r.omitidos << nombreApoderado(a) +
                                  QStringLiteral(": su plan de cuotas del año %1 no da letras (sin cuotas en "
                                                 "cuponera o de monto 0)")
                                      .arg(Agnoletraproc);
        }
        if (avance)
            avance(static_cast<int>(i + 1));
    }
    return r;
}

}  // namespace kalmeo::finance
