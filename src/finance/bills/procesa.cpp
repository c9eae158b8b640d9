/*
 * Turns the guardians of the work table into proposed bills, one guardian at a time. Procesa sets
 * aside those without a known commune, checks the whole folio range once and passes each remaining
 * guardian to procesaApoderado, which values the students, fills a PedidoLetras and calls
 * ListaLetras. The rows go to the DestinoLetras and the reasons for leaving someone out to the
 * result. FolioLetraNew travels by reference through the run, so each guardian continues from the
 * last folio taken. The work table must already be filled on this same connection.
 */
#include "finance/bills/procesa.h"

#include "data/letras.h"
#include "finance/bills/genera_letras.h"
#include "finance/bills/valoriza_alumnos.h"

#include <vector>

namespace kalmeo::finance {

namespace {

// The fee months the three bills cover, March to December.
constexpr int kMesesLetras = 10;

// Filled by position in apoderadosDelTrabajo, so the order of the fields must follow the columns
// of its SELECT.
struct ApoderadoProceso {
    QString rutAceptante;
    QString rutApo;
    QString nomsApo;
    QString dirApo;
    QString provincia;
    QString comuna;
    // Whether the commune's code was found, kept apart from the names, which could be blank in a
    // row that exists.
    bool conComuna = false;
};

// One row per guardian and acceptor of the work table, in the order of the guardian's first row
// by teaching type, grade and shift.
std::vector<ApoderadoProceso> apoderadosDelTrabajo(platform::Connection& cn)
{
    // Rows are numbered first and each group keeps its lowest number: a guardian with rows 1 and 4
    // goes before one with row 2. This order decides who gets the lower folios. The LEFT JOIN
    // keeps guardians without a commune so that Procesa can name them as left out.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT t.rut_aceptante, t.rut_apo, t.noms_apo, t.dir_apo, g.provincia, g.comuna, g.cod_geo IS NOT NULL "
        "FROM (SELECT rut_aceptante, rut_apo, noms_apo, dir_apo, comuna_apo, MIN(orden) AS orden "
        "FROM (SELECT w.*, ROW_NUMBER() OVER (ORDER BY w.cod_ens, w.num_gra, w.cod_jor, w.ci_alu) AS orden "
        "FROM matriculas_aux w WHERE w.rut_apo <> '') r "
        "GROUP BY rut_aceptante, rut_apo, noms_apo, dir_apo, comuna_apo) t "
        "LEFT JOIN codigos__geograficos g ON g.cod_geo = t.comuna_apo "
        "ORDER BY t.orden"));
    std::vector<ApoderadoProceso> apoderados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        apoderados.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(),
                              rs.at(i, 3).toString(), rs.at(i, 4).toString(), rs.at(i, 5).toString(),
                              rs.at(i, 6).toInt() != 0});
    return apoderados;
}

QString nombreApoderado(const ApoderadoProceso& a)
{
    return QStringLiteral("Apoderado %1 %2").arg(a.rutApo, a.nomsApo);
}

// The acceptor's name and address on the guardian's bills: the guardian's own, or the person's of
// `fnza_rut_letra`; false when that person has no row.
bool conAceptante(const ApoderadoProceso& a, PedidoLetras& p, platform::Connection& cn)
{
    // A guardian who accepts their own bills needs no row in `fnza_rut_letra`; the work table's
    // data serve.
    if (a.rutAceptante == a.rutApo) {
        p.Noms_Apo = a.nomsApo;
        p.dir_apo = a.dirApo;
        p.comuna_apo = a.comuna;
        p.provincia_apo = a.provincia;
        return true;
    }
    const auto otro = data::BuscaAceptante(a.rutAceptante, cn);
    if (!otro)
        return false;
    p.Noms_Apo = QStringList{otro->nombres, otro->ape1, otro->ape2}.join(QLatin1Char(' '));
    p.dir_apo = otro->direccion;
    p.comuna_apo = otro->comuna;
    p.provincia_apo = otro->provincia;
    return true;
}

// What stays the same for every guardian, read once so that the valuation rules cannot change
// halfway through a run.
struct Corrida {
    int Agnoletraproc;
    bool MayorProc;
    QDate Fecha_emision;
    PedidoValorizacion valorizacion;
    ReglasValorizacion reglas;
};

// One guardian's bills, or why there are none.
void procesaApoderado(const ApoderadoProceso& a, const Corrida& c, qint64& FolioLetraNew, CorridaLetras& corrida,
                      DestinoLetras& destino, ResultadoCorridaMasiva& r, platform::Connection& cn)
{
    const Valorizacion v = ValorizaAlumnos(a.rutApo, c.valorizacion, c.reglas, cn);
    // Named even when the guardian's other students were valued and the bills go ahead without
    // this one.
    for (const QString& alumno : v.sinValorizar)
        r.omitidos << QStringLiteral("Alumno ") + alumno;
    if (v.alumnos.empty())
        return;  // nobody to value: nothing to propose
    const qint64 total = TotalFamiliarLetras(v.alumnos);
    if (total == 0) {
        r.omitidos << nombreApoderado(a) + QStringLiteral(": sus alumnos con cuponera no tienen monto a pagar");
        return;
    }
    PedidoLetras p;
    p.Fecha_emision = c.Fecha_emision;
    p.Rut_acep_letra = a.rutAceptante;
    p.rut_apo = a.rutApo;
    p.nombreApoderado = a.nomsApo;
    p.Agnoletraproc = c.Agnoletraproc;
    // The valued students come eldest first, so front is the eldest and back the youngest; with a
    // single student both are the same.
    const AlumnoValorizado& titular = c.MayorProc ? v.alumnos.front() : v.alumnos.back();
    p.Rut_Alumno_Titular = titular.ciAlu;
    p.Nom_alumno_titular = titular.nombre;
    p.masiva = true;
    // Settled before ListaLetras, so a guardian left out here takes no folio.
    if (!conAceptante(a, p, cn)) {
        r.omitidos << nombreApoderado(a) + QStringLiteral(": el aceptante %1 no está registrado").arg(a.rutAceptante);
        return;
    }
    // The total is monthly and the plan spreads it over the ten months, 4 + 3 + 3: a total of
    // 50000 makes bills of 200000, 150000 and 150000. The lookup is asked by due date, and a live
    // bill found is listed in place of a new one.
    ListaLetras(
        p, PlanLetras{total, kMesesLetras},
        [&](const QDate& vencimiento) { return data::LetraVigenteDe(p.rut_apo, p.Agnoletraproc, vencimiento, cn); },
        FolioLetraNew, corrida, destino);
    ++r.apoderados;
}

}  // namespace

ResultadoCorridaMasiva Procesa(int Agnoletraproc, bool MayorProc, qint64& FolioLetraNew, const QDate& Fecha_emision,
                               CorridaLetras& corrida, DestinoLetras& destino, platform::Connection& cn,
                               const std::function<void(int, int)>& avance)
{
    // Reset before the early returns, so a run that lists nothing does not show the counts of the
    // previous one.
    corrida.NumLetrasNuevas = 0;
    corrida.NumLetrasExistentes = 0;
    ResultadoCorridaMasiva r;
    std::vector<ApoderadoProceso> apoderados;
    for (ApoderadoProceso& a : apoderadosDelTrabajo(cn)) {
        // Filtered before counting, so the folio check reserves nothing for guardians who cannot
        // get bills.
        if (a.conComuna)
            apoderados.push_back(std::move(a));
        else
            r.omitidos << nombreApoderado(a) + QStringLiteral(": su comuna no está registrada");
    }
    if (apoderados.empty())
        return r;
    const int n = static_cast<int>(apoderados.size());
    // Assumes three new bills per guardian: with FolioLetraNew at 1000 and two guardians, 1001 to
    // 1006 must be free. Bills already stored take no folio, so the run may end lower.
    if (data::ExisteFolioFisicoEnRango(FolioLetraNew + 1, FolioLetraNew + 3 * static_cast<qint64>(n), cn)) {
        r.folioOcupado = true;
        r.omitidos.clear();
        return r;
    }
    const Corrida c{Agnoletraproc, MayorProc, Fecha_emision, {corrida.ColegioLetras, Agnoletraproc, 3},
                    LeeReglasValorizacion(cn)};
    // Called only after both early returns, so a run stopped by a taken folio never reaches the
    // destination.
    destino.IniciaCorrida();
    for (int i = 0; i < n; ++i) {
        procesaApoderado(apoderados[static_cast<size_t>(i)], c, FolioLetraNew, corrida, destino, r, cn);
        // Also told of guardians left out by procesaApoderado; for three guardians the calls are
        // (0, 3), (1, 3) and (2, 3).
        if (avance)
            avance(i, n);
    }
    return r;
}

}  // namespace kalmeo::finance
