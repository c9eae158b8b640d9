#include "support/orden_libro.h"

#include "data/bitacoras.h"
#include "data/orden_libro.h"
#include "platform/retry.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kalmeo::support {

platform::RecordSet ListaOrdenLibro(const CursoLista& curso, platform::Connection& cn)
{
    return cn.query(QStringLiteral("SELECT x.ordenlibro, p.ape_pat_alu AS Paterno, p.ape_mat_alu AS Materno, "
                                   "p.nom_alu AS Nombres, x.ci_alu, x.fec_mat AS fec_matricula, "
                                   "m.num_mat AS Num_Matricula, x.activo_alu "
                                   "FROM alu_x_cur x JOIN postulantes p ON p.ci_alu = x.ci_alu "
                                   "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
                                   "AND m.fec_mat = x.fec_mat "
                                   "WHERE x.agno = ? AND x.cod_ens = ? AND x.num_gra = ? AND x.let_cur = ? "
                                   "ORDER BY x.ordenlibro, x.fec_ing_curso, m.num_mat, p.ape_pat_alu, "
                                   "p.ape_mat_alu, p.nom_alu, x.ci_alu"),
                    {curso.agno, curso.codEns, curso.numGra, curso.letra});
}

std::vector<FilaOrdenLibro> FilasOrdenLibro(const platform::RecordSet& lista)
{
    std::vector<FilaOrdenLibro> filas;
    filas.reserve(static_cast<size_t>(lista.recordCount()));
    for (qsizetype r = 0; r < lista.recordCount(); ++r)
        filas.push_back({lista.at(r, 4).toString(), lista.at(r, 0).toInt(), lista.at(r, 7).toString()});
    return filas;
}

QString AbreviaturaOrdenLibro(const QString& codEns)
{
    static const std::pair<const char*, const char*> ordenLibroAbreviaturas[] = {
        {"996", "PK"}, {"010", "K"}, {"110", "EB"}, {"310", "EM"}};
    for (const auto& [codigo, abreviatura] : ordenLibroAbreviaturas)
        if (codEns == QLatin1String(codigo))
            return QString::fromLatin1(abreviatura);
    return QString();
}

QString TextoBitacoraOrdenLibro(const QString& ciAlu, const CursoLista& curso)
{
    return QStringLiteral("Se cambio de orden a alumno con rut ") + ciAlu + QStringLiteral(" del curso ") +
           QString::number(curso.numGra) + QStringLiteral("º ") + curso.letra + QLatin1Char(' ') +
           AbreviaturaOrdenLibro(curso.codEns);
}

namespace {

// Whether the stored places still hold what the list showed for the student.
bool ordenLibroComoSeMostro(const std::vector<data::PlazaOrdenLibro>& plazas, const FilaOrdenLibro& fila)
{
    return std::any_of(plazas.begin(), plazas.end(), [&](const data::PlazaOrdenLibro& p) {
        return p.ciAlu == fila.ciAlu && p.ordenlibro == fila.ordenlibro && p.activo == fila.activo;
    });
}

QString ordenLibroCambiado(const QString& ciAlu)
{
    return QStringLiteral("El alumno con RUT %1 cambió de curso o de lugar desde que se mostró la lista; "
                          "no se movió a nadie. Pulse \"Ver\" para ver el curso como está.")
        .arg(ciAlu);
}

// The numbers a numbering gives the places the list does not show, beside the numbers the listed
// students end with (`lugares`). A numbered place the list cannot show (its enrolment's date changed after it was
// numbered) would keep a number the list just gave to someone else: it goes after the listed
// places, in its old order, one number a student; a place never numbered stays 0. A listed
// student's other place takes his number.
std::vector<std::pair<QString, int>> numerosFueraDeLaLista(const std::vector<data::PlazaOrdenLibro>& plazas,
                                                           const std::map<QString, int>& lugares)
{
    std::vector<std::pair<QString, int>> numeros;
    std::vector<const data::PlazaOrdenLibro*> fuera;
    for (const data::PlazaOrdenLibro& p : plazas) {
        const auto lugar = lugares.find(p.ciAlu);
        if (lugar == lugares.end()) {
            if (p.ordenlibro > 0)
                fuera.push_back(&p);
        } else if (p.ordenlibro != lugar->second) {
            numeros.emplace_back(p.ciAlu, lugar->second);
        }
    }
    std::sort(fuera.begin(), fuera.end(), [](const data::PlazaOrdenLibro* a, const data::PlazaOrdenLibro* b) {
        return std::tie(a->ordenlibro, a->ciAlu) < std::tie(b->ordenlibro, b->ciAlu);
    });
    std::map<QString, int> dados;
    for (const data::PlazaOrdenLibro* p : fuera) {
        const int siguiente = static_cast<int>(lugares.size() + dados.size()) + 1;
        if (dados.emplace(p->ciAlu, siguiente).second)
            numeros.emplace_back(p->ciAlu, siguiente);
    }
    return numeros;
}

}  // namespace

MovimientoOrdenLibro MueveOrdenLibro(const CursoLista& curso, const std::vector<FilaOrdenLibro>& lista, int fila,
                                     bool subir, platform::Connection& cn)
{
    MovimientoOrdenLibro nada;
    const int n = static_cast<int>(lista.size());
    if (fila < 1 || fila > n)
        return nada;
    const data::CursoOrdenLibro c{curso.agno, curso.codEns, curso.numGra, curso.letra};
    const int vecina = subir ? fila - 1 : fila + 1;
    const bool hayVecina = vecina >= 1 && vecina <= n;
    return platform::retryTransaction(cn, [&] {
        MovimientoOrdenLibro r;
        platform::Transaction tx(cn);
        const std::vector<data::PlazaOrdenLibro> plazas = data::BloqueaPlazasOrdenLibro(c, cn);
        const FilaOrdenLibro& elegida = lista[static_cast<size_t>(fila - 1)];
        for (const FilaOrdenLibro* f : {&elegida, hayVecina ? &lista[static_cast<size_t>(vecina - 1)] : nullptr}) {
            if (f && !ordenLibroComoSeMostro(plazas, *f)) {
                r.aviso = ordenLibroCambiado(f->ciAlu);
                return r;
            }
        }
        // The numbers each student ends with, from what the list showed.
        std::vector<int> numeros;
        numeros.reserve(lista.size());
        for (const FilaOrdenLibro& f : lista)
            numeros.push_back(f.ordenlibro);
        const FilaOrdenLibro* vecinaFila = hayVecina ? &lista[static_cast<size_t>(vecina - 1)] : nullptr;
        // A neighbour without a number (a place added since the numbering) numbers the course too:
        // exchanging with it would hand its 0 to a student of a numbered course.
        r.numerado = elegida.ordenlibro == 0 ||
                     (vecinaFila && (vecinaFila->ordenlibro == 0 || vecinaFila->ordenlibro == elegida.ordenlibro));
        if (r.numerado) {
            // Numbering in the order shown takes the whole list: under the locks it must still be
            // the course's list as "Ver" showed it. A place the list never shows (its enrolment
            // not found) is no reason to refuse; it is numbered after the listed ones.
            const std::vector<FilaOrdenLibro> ahora = FilasOrdenLibro(ListaOrdenLibro(curso, cn));
            const bool igual = std::equal(ahora.begin(), ahora.end(), lista.begin(), lista.end(),
                                          [](const FilaOrdenLibro& a, const FilaOrdenLibro& b) {
                                              return a.ciAlu == b.ciAlu && a.ordenlibro == b.ordenlibro &&
                                                     a.activo == b.activo;
                                          });
            if (!igual) {
                r.aviso = QStringLiteral("La lista del curso cambió desde que se mostró; no se movió a nadie. "
                                         "Pulse \"Ver\" para ver el curso como está.");
                r.numerado = false;
                return r;
            }
            // One number a student: the moves and the stored places go by the student's RUT, so a
            // student listed twice (out of the course and back in on one enrolment) takes the
            // number of his first row for both, and the next student the next one; numbering each
            // row would leave the number of his second row to nobody.
            std::map<QString, int> lugares;
            for (int i = 0; i < n; ++i) {
                const auto lugar = lugares.emplace(lista[static_cast<size_t>(i)].ciAlu,
                                                   static_cast<int>(lugares.size()) + 1);
                numeros[static_cast<size_t>(i)] = lugar.first->second;
            }
        }
        // The two students exchange their numbers on all their rows: swapping the two rows alone
        // would, where one is a student's later row, hand his number on while his first row keeps it.
        if (hayVecina && vecinaFila->ciAlu != elegida.ciAlu) {
            const int deElegida = numeros[static_cast<size_t>(fila - 1)];
            const int deVecina = numeros[static_cast<size_t>(vecina - 1)];
            for (int i = 0; i < n; ++i) {
                const QString& ciAlu = lista[static_cast<size_t>(i)].ciAlu;
                if (ciAlu == elegida.ciAlu)
                    numeros[static_cast<size_t>(i)] = deVecina;
                else if (ciAlu == vecinaFila->ciAlu)
                    numeros[static_cast<size_t>(i)] = deElegida;
            }
        }
        std::vector<std::pair<QString, int>> numeradasFuera;
        if (r.numerado) {
            std::map<QString, int> finales;
            for (int i = 0; i < n; ++i)
                finales.emplace(lista[static_cast<size_t>(i)].ciAlu, numeros[static_cast<size_t>(i)]);
            numeradasFuera = numerosFueraDeLaLista(plazas, finales);
        }
        std::vector<std::pair<QString, int>> cambios;
        std::map<QString, int> puestos;
        for (int i = 0; i < n; ++i) {
            const FilaOrdenLibro& f = lista[static_cast<size_t>(i)];
            if (numeros[static_cast<size_t>(i)] != f.ordenlibro && !puestos.count(f.ciAlu)) {
                puestos[f.ciAlu] = numeros[static_cast<size_t>(i)];
                cambios.emplace_back(f.ciAlu, numeros[static_cast<size_t>(i)]);
            }
        }
        for (const auto& [ciAlu, numero] : numeradasFuera)
            if (puestos.emplace(ciAlu, numero).second)
                cambios.emplace_back(ciAlu, numero);
        data::FijaOrdenLibro(c, cambios, cn);
        data::BitacoraAlumno(elegida.ciAlu, TextoBitacoraOrdenLibro(elegida.ciAlu, curso), cn);
        tx.commit();
        r.hecho = true;
        r.filaNueva = hayVecina ? vecina : fila;
        return r;
    });
}

}  // namespace kalmeo::support
