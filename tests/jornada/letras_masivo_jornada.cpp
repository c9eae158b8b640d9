/*
 * Seeds families with last year's and this year's enrolment, then runs on them the mass generation
 * of bills and the renunciation or reservation of a place. LetrasMasivoJornada builds the search
 * grid in memory from the same helpers that named the seeded rows, so grid and tables agree
 * without a query. The generation hands its bills to ListaMasiva, and what was collected there is
 * printed; when nothing was, a live bill of the first family is annulled instead.
 * ReservaLetrasMasivoJornada works on the same eldest students, so a place can change between a
 * generation and its print.
 */
#include "jornada/letras_masivo_jornada.h"

#include "jornada/letras_jornada.h"

#include "data/letras.h"
#include "finance/bills/impresion_letras.h"
#include "finance/bills/letras_estado.h"
#include "finance/bills/procesa_antiguos.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/ui/dialogs.h"
#include "students/admissions/reservas.h"

#include <vector>

namespace kalmeo::test {

using platform::MessageRequest;

namespace {

// Family 3 gives "96000003-K".
QString rutApoderado(int f)
{
    return QStringLiteral("96%1-K").arg(f, 6, 10, QLatin1Char('0'));
}
// The student's index takes the last digit, so numbers stay distinct below ten students a family:
// family 3, index 1, gives "97000031-7".
QString runAlumno(int f, int hijo)
{
    return QStringLiteral("97%1-7").arg(10 * f + hijo, 6, 10, QLatin1Char('0'));
}
// Even families have one student, odd ones two; the highest index, hijos(f) - 1, is the eldest.
int hijos(int f)
{
    return 1 + f % 2;
}
// This year's grade; last year's is one less. Family 2 has one student in 3; family 3 has them in
// 4 and 6.
int grado(int f, int hijo)
{
    return 3 + 2 * hijo + f % 2;  // the eldest in the higher grade
}

// Keeps copies of the bills proposed as new and drops those reported through Lista_LetraRep. An
// empty `nuevas` after a run therefore means nothing to print, even if the generation reported
// others.
class ListaMasiva : public finance::DestinoLetras {
public:
    void IniciaCorrida() override { nuevas.clear(); }
    void Lista_Letra(const finance::FilaLetra& f) override { nuevas.push_back(f); }
    void Lista_LetraRep(const finance::FilaLetra&) override {}
    std::vector<finance::FilaLetra> nuevas;
};

}  // namespace

// Meant to run once a campus and year: besides inserting rows, the closing update adds this year's
// enrolments to ocu_vac, so a second run would count them again. In that update dis_vac is
// computed from the ocu_vac just raised, as assignments are taken from left to right.
void SiembraLetrasMasivoJornada(int agno, platform::Connection& cn)
{
    for (int f = 0; f < kFamiliasLetrasMasivo; ++f) {
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, cod_conv) "
                   "VALUES (?, 'CUPONERA', 'MASIVA', ?, 'AVENIDA LOS AROMOS 1450', 'N')",
                   {rutApoderado(f), QStringLiteral("FAMILIA %1").arg(f)});
        for (int h = hijos(f) - 1; h >= 0; --h) {
            const QString run = runAlumno(f, h);
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_ens, num_gra, "
                       "matriculado_alu, v_cer_nac) VALUES (?, 'CUPONERA', 'MASIVA', ?, '110', ?, 1, 1)",
                       {run, QStringLiteral("HIJO %1").arg(h), grado(f, h)});
            // Last year's row carries the grade below and no place taken: the eldest of family 3
            // is in 5 last year and in 6 this year, with vacante_tomada 1 on the latter alone.
            for (int anno : {agno - 1, agno})
                cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, activo_alu, cod_jor, "
                           "fec_mat, confirmado, usuario_ingreso, fec_retiro, ind_cup, reserva, vacante_tomada) "
                           "VALUES (?, ?, '00000', '110', ?, 'SI', '1', ?, 'SI', 'Secretaría', '1111-11-11', 1, 0, ?)",
                           {run, anno, grado(f, h) - (agno - anno), QDate(anno, 1, 10), anno == agno ? 1 : 0});
            // The course is stored for last year only, the year the mass search asks for.
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                       "VALUES (?, ?, '110', ?, 'M', ?, '1111-11-11', 'SI')",
                       {run, agno - 1, grado(f, h) - 1, QDate(agno - 1, 1, 10)});
            for (int anno : {agno - 1, agno})
                cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {run, rutApoderado(f), anno});
        }
        // Called once the family's students, enrolments and guardian links for both years are in.
        // A family without a plan stops the seeding here, rather than showing up later as a day
        // without bills.
        if (!finance::RecalculaCuota_Apo(rutApoderado(f), agno, cn).valor)
            throw std::runtime_error("the plan of a mass bills family was not built");
    }
    // The places this year's enrolments took, as the enrolment window counts them.
    cn.execute("UPDATE vac_x_nivel v SET ocu_vac = ocu_vac + (SELECT COUNT(*) FROM matriculas m WHERE m.anno_mat = v.agno "
               "AND m.cod_ens = v.cod_ens AND m.num_gra = v.num_gra AND m.cod_jor = v.cod_jor AND m.ci_alu LIKE '97%'), "
               "dis_vac = total_vac - ocu_vac WHERE v.agno = ?",
               {agno});
}

// True has two meanings: the proposed bills were all accounted for by the print, or, with none
// proposed, one live bill was annulled.
bool LetrasMasivoJornada(QRandomGenerator& azar, const QString& colegio, int agno, qint64& folio, platform::Connection& cn)
{
    // The grid of the search: two or three families from a random one, every student, the eldest
    // marked.
    finance::SeleccionMasiva sel;
    sel.tipo = finance::TipoSeleccionMasiva::Antiguos;
    sel.AnnoBusqueda = QString::number(agno - 1);
    const int desde = static_cast<int>(azar.bounded(kFamiliasLetrasMasivo));
    const int cuantas = 2 + static_cast<int>(azar.bounded(2));
    for (int k = 0; k < cuantas; ++k) {
        // Wraps from the last family to the first, so any starting point gives two or three
        // families.
        const int f = (desde + k) % kFamiliasLetrasMasivo;
        for (int h = hijos(f) - 1; h >= 0; --h) {
            finance::AlumnoAntiguoLetras a;
            a.nombreApoderado = QStringLiteral("CUPONERA MASIVA FAMILIA %1").arg(f);
            a.rutAlumno = runAlumno(f, h);
            a.nombreAlumno = QStringLiteral("CUPONERA MASIVA HIJO %1").arg(h);
            a.rutApoderado = rutApoderado(f);
            a.direccion = QStringLiteral("AVENIDA LOS AROMOS 1450");
            a.comuna = QStringLiteral("PUENTE ALTO");
            a.provincia = QStringLiteral("CORDILLERA");
            // One mark a family, on the student with the highest index, which the loop adds first.
            a.esMayor = h == hijos(f) - 1;
            a.indCup = QStringLiteral("1");
            // Last year's course, matching the seeded alu_x_cur row: the eldest of family 3 gives
            // "1105M".
            a.curso = QStringLiteral("110%1M").arg(grado(f, h) - 1);
            sel.antiguos.push_back(a);
            // Adds 1 for a marked student and 0 otherwise, so it counts families, not rows:
            // families 2 and 3 make three rows and a count of 2.
            sel.ApoderadosAProcesar += a.esMayor;
        }
    }
    finance::CorridaLetras corrida;
    corrida.ColegioLetras = colegio;
    ListaMasiva lista;
    const finance::ResultadoCorridaMasiva r = finance::ProcesaAntiguos(sel, agno, folio, QDate(agno, 3, 2),
                                                                       sel.ApoderadosAProcesar, corrida, lista, cn);
    if (r.folioOcupado) {
        platform::dialogs().message(MessageRequest{QStringLiteral("Folio No permitido ya que se encuentra en sistema")});
        return false;
    }
    // The grid has at least two families with a student each, so front() exists; it is the eldest
    // of the starting family. The loop returns at the first live bill, so a turn annuls one at
    // most.
    if (lista.nuevas.empty()) {
        for (const finance::LetraEstado& l : finance::BuscaLetrasApoderado(sel.antiguos.front().rutApoderado, cn))
            if (l.estado == QLatin1String("V")) {
                // Another desk annulled or reprinted it since the search: the window says so.
                const data::LetraAnulada a = finance::AnulaLetraListada(l, cn);
                if (a.resultado == data::ResultadoAnulaLetra::NoVigente)
                    platform::dialogs().message(MessageRequest{
                        QStringLiteral("La letra folio Nº:%1 ya estaba anulada; no se anuló de nuevo.").arg(l.folio)});
                else if (a.resultado == data::ResultadoAnulaLetra::OtroFolio)
                    platform::dialogs().message(MessageRequest{
                        QStringLiteral("La letra folio Nº:%1 se reimprimió con el folio Nº:%2 después de la búsqueda; "
                                       "no se anuló. Búsquela de nuevo.")
                            .arg(l.folio)
                            .arg(a.folioActual)});
                return a.resultado == data::ResultadoAnulaLetra::Anulada;
            }
        // Reached when the generation gave nothing and the first family has no live bill either.
        platform::dialogs().message(MessageRequest{QStringLiteral("No hay información para imprimir")});
        return false;
    }
    const finance::CorridaImpresion p = finance::ImprimeLetras(lista.nuevas, cn);
    // Bills named as left out are the print's answer too: a renunciation or another desk's print
    // came first.
    AvisosImpresionLetrasJornada(p);
    // Bills left out count as answered, unlike in ImprimeLetraJornada: 5 proposed, 4 stored and 1
    // left out is still true. A sum short of the total means a bill was neither stored nor named.
    return !p.fallo && !p.sinPuerto && p.guardadas + p.omitidas.size() == static_cast<qsizetype>(lista.nuevas.size());
}

// Works on the eldest student of a random family, the one the mass grid marks.
bool ReservaLetrasMasivoJornada(QRandomGenerator& azar, int agno, platform::Connection& cn)
{
    const int f = static_cast<int>(azar.bounded(kFamiliasLetrasMasivo));
    const int h = hijos(f) - 1;
    students::SolicitudReserva s;
    s.fila.ciAlu = runAlumno(f, h);
    s.fila.nombre = QStringLiteral("CUPONERA MASIVA HIJO %1").arg(h);
    // The same date the seeding gave last year's enrolment.
    s.fila.fecMat = QDate(agno - 1, 1, 10);
    s.codEns = QStringLiteral("110");
    // The year sent is last year's, but the grade is this year's: for the eldest of family 3, agno
    // - 1 goes with grade 6.
    s.numGra = grado(f, h);
    s.agno = agno - 1;
    // Mostly the renunciation; now and then the place reserved again, so a family comes back.
    s.letra = azar.bounded(3) == 0 ? QStringLiteral("S") : QStringLiteral("R");
    const students::ResultadoReserva r = students::GuardaReserva(s, cn);
    // Shown whether or not the request was stored, so a refusal reaches the dialogs as well.
    for (const MessageRequest& m : r.mensajes)
        platform::dialogs().message(m);
    return r.grabado;
}

}  // namespace kalmeo::test
