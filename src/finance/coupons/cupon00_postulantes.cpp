/*
 * Turns applicant rows into priced books and writes them. GeneraCupon00 takes the campus lock,
 * loads the settings and the debtor tables, and handles the applications registered in the program
 * before those from the web. Both sources pass through the same steps: a query with a fixed column
 * order, the grouping by guardian, and a writer that checks the lock and commits each book
 * separately. The web query runs after the first source's books are committed, so a guardian who
 * has just received one is left out. The bank files come last, and notices collect in the result
 * in display order.
 */
#include "finance/coupons/cupon00_postulantes.h"

#include "common/login_state.h"
#include "data/bloqueos.h"
#include "data/campus.h"
#include "data/cuponeras_postulantes.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/retry.h"

#include <QHash>

#include <algorithm>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest informaCupon00(const QString& texto)
{
    MessageRequest m;
    m.text = texto;
    m.icon = Icon::Information;
    return m;
}

// The rows of a source: one per guardian and applicant, the guardian's rows together.
QList<PostulanteCupon00> leePostulantesCupon00(const platform::RecordSet& rs)
{
    // Columns are taken by position: guardian, applicant, teaching order, grade, base fee, debtor
    // flag. Both source queries have to select them in exactly this order.
    QList<PostulanteCupon00> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        PostulanteCupon00 p;
        p.rutApo = rs.at(i, 0).toString();
        p.ciAlu = rs.at(i, 1).toString();
        p.ordEns = rs.at(i, 2).toInt();
        p.grado = rs.at(i, 3).toInt();
        p.arancel = Pesos::deCampo(rs.at(i, 4));
        p.deudor = rs.at(i, 5).toInt() != 0;
        filas << p;
    }
    return filas;
}

}  // namespace

const QList<QPair<QString, QString>>& CursosPostulacionWeb()
{
    static const QList<QPair<QString, QString>> cursos = {
        {"1 BASICO", "1101"}, {"2 BASICO", "1102"}, {"3 BASICO", "1103"}, {"4 BASICO", "1104"},
        {"5 BASICO", "1105"}, {"6 BASICO", "1106"}, {"7 BASICO", "1107"}, {"8 BASICO", "1108"},
        {"1 MEDIO", "3101"},  {"2 MEDIO", "3102"},  {"3 MEDIO", "3103"},  {"4 MEDIO", "3104"},
        {"PREKINDER", "9961"}, {"KINDER", "0101"},
    };
    return cursos;
}

QString CursoDePostulacionWeb(const QString& cursoPos)
{
    // The text has to match exactly, case and spacing included, so "1 BASICO" gives 1101 while "1
    // Basico" falls through to the default.
    for (const auto& [texto, curso] : CursosPostulacionWeb()) {
        if (texto == cursoPos)
            return curso;
    }
    return QStringLiteral("1111");
}

Pesos MontoCupon00(QList<PostulanteCupon00> postulantes)
{
    // The full fee belongs to index 0, so the order decides the amount. The stable sort keeps
    // applicants equal in both keys in their incoming order, which settles who pays in full when
    // their fees differ. The list is a copy, so the caller's order is untouched.
    std::stable_sort(postulantes.begin(), postulantes.end(), [](const PostulanteCupon00& a, const PostulanteCupon00& b) {
        return a.ordEns != b.ordEns ? a.ordEns > b.ordEns : a.grado > b.grado;
    });
    Pesos total;
    // Fees of 200000 and 100000 in sorted order give 200000 plus (300000 + 2) / 4 = 75000.5,
    // rounded to the even 75000, in total 275000. A second fee of 100004 gives 75003.5 and rounds
    // to 75004. The __int128 keeps the multiplication by three from overflowing.
    for (qsizetype i = 0; i < postulantes.size(); ++i) {
        const qint64 base = postulantes[i].arancel.valor();
        // base * 0.75 + 0.5 is (3 * base + 2) / 4.
        total = total + (i == 0 ? Pesos(base) : Pesos(common::Redondea(__int128(base) * 3 + 2, 4,
                                                                           common::Redondeo::MitadPar)));
    }
    return total;
}

QList<LibroCupon00> AgrupaCupon00(const QList<PostulanteCupon00>& filas)
{
    // QHash keeps no dependable order, so this list remembers the guardians as they were first met
    // and fixes the order of the books.
    QList<QString> orden;
    QHash<QString, QList<PostulanteCupon00>> porApoderado;
    for (const PostulanteCupon00& p : filas) {
        if (!porApoderado.contains(p.rutApo))
            orden << p.rutApo;
        porApoderado[p.rutApo] << p;
    }
    QList<LibroCupon00> libros;
    for (const QString& rut : orden) {
        const QList<PostulanteCupon00>& todos = porApoderado[rut];
        QList<PostulanteCupon00> cuentan;
        for (const PostulanteCupon00& p : todos) {
            if (!p.deudor)
                cuentan << p;
        }
        if (cuentan.isEmpty())
            continue;
        LibroCupon00 l;
        l.rutApo = rut;
        l.alumnos = static_cast<int>(cuentan.size());
        // Example: of three applicants one is a debtor, so alumnos is 2 and the amount covers all
        // three rows; had two been debtors, the one left would pay his own base fee.
        l.monto = cuentan.size() == 1 ? cuentan.first().arancel : MontoCupon00(todos);
        libros << l;
    }
    return libros;
}

AjustesCupon00 LeeAjustesCupon00(Connection& cn)
{
    const QHash<QString, QString> v =
        ValoresCfgFinanzas({"Cupon00DeudaDesde", "Cupon00DeudaHasta", "Cupon00UmbralDeuda", "Cupon00Banco",
                            "Cupon00Vencimiento"},
                           cn);
    // The struct's initial values are passed on as the defaults, so changing a default means
    // changing it in the struct alone.
    AjustesCupon00 a;
    a.deudaDesde = static_cast<int>(NumeroCfgFinanzas(v, "Cupon00DeudaDesde", a.deudaDesde));
    a.deudaHasta = static_cast<int>(NumeroCfgFinanzas(v, "Cupon00DeudaHasta", a.deudaHasta));
    a.umbral = NumeroCfgFinanzas(v, "Cupon00UmbralDeuda", a.umbral);
    a.banco = v.value("Cupon00Banco", a.banco);
    // "05-03" splits into day 5 and month 3. Both parts must be numbers and form a real date, so
    // an absent setting, a lone "05" or "31-02" leaves 5 March in place; value(1) on a short list
    // gives an empty string, which fails the conversion.
    const QStringList dm = v.value("Cupon00Vencimiento").split(QLatin1Char('-'));
    bool okDia = false, okMes = false;
    const int dia = dm.value(0).toInt(&okDia);
    const int mes = dm.value(1).toInt(&okMes);
    if (okDia && okMes && QDate(2000, mes, dia).isValid()) {
        a.diaVcto = dia;
        a.mesVcto = mes;
    }
    return a;
}

QList<int> AgnosCupon00(const QDate& hoy)
{
    return {hoy.year() + 1, hoy.year() + 2};
}

ResultadoCupon00 GeneraCupon00(int agno, Connection& cn, const QString& carpeta, const Avance& avance)
{
    ResultadoCupon00 r;
    const QString colegio = data::CodigoCampus(
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' ORDER BY agno LIMIT 1")).toString().trimmed());
    // The lock name carries the campus code, so campuses do not block each other. When it is
    // taken, the function returns with ocupado set before any table has been created or written.
    data::CandadoCorrida candado(QStringLiteral("cupon00_") + colegio, cn, 10);
    if (!candado.tomado()) {
        r.ocupado = true;
        MessageRequest m;
        m.text = QStringLiteral("Otro equipo está generando los cupones 00 de este colegio. Intente en un momento.\n") +
                 candado.quienLoTiene();
        m.title = QStringLiteral("Atención");
        m.icon = Icon::Warning;
        r.avisos << m;
        return r;
    }
    const AjustesCupon00 ajustes = LeeAjustesCupon00(cn);
    const QString login = common::loginState().UsuarioActual;
    const QDate hoy = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
    const QDate vcto(agno, ajustes.mesVcto, ajustes.diaVcto);
    const QString numero = QString::number(agno) + QStringLiteral("00");

    // Both source queries below read temp_d_apo and temp_d_alu, so this call has to come before
    // them and on the same connection.
    data::CreaTablasDeudoresCupon00(ajustes.deudaDesde, ajustes.deudaHasta, ajustes.umbral, cn);

    bool perdida = false;  // another workstation took the run over: it stops after the current book
    // To be called after each escribe: when the lock was lost it adds the notice and tells the
    // caller to leave. The books committed so far stay counted in the result, and neither the next
    // source nor the bank step runs.
    const auto corridaPerdida = [&] {
        if (!perdida)
            return false;
        MessageRequest m;
        m.text = data::CandadoCorrida::perdido();
        m.title = QStringLiteral("Atención");
        m.icon = Icon::Warning;
        r.avisos << m;
        return true;
    };
    const auto escribe = [&](const QList<LibroCupon00>& libros) {
        int hechos = 0;
        for (const LibroCupon00& l : libros) {
            if (!candado.vigente()) {
                perdida = true;
                break;
            }
            // One transaction per book keeps a failure or a repeated attempt from touching the
            // books already committed. The lambda holds everything that has to be repeated, while
            // the count and the progress call stay outside it, so a retry is not counted twice.
            platform::retryTransaction(cn, [&] {
                platform::Transaction tx(cn);
                data::InsertaLibroCupon00({colegio, l.rutApo, agno, ajustes.banco, hoy, login},
                                          {numero, vcto, l.monto.valor(), 0, login}, cn);
                tx.commit();
            });
            ++hechos;
            if (avance)
                avance(hechos, static_cast<int>(libros.size()));
        }
        return hechos;
    };

    // Source A: an applicant counts once, however many application rows he has.
    const QList<LibroCupon00> librosA = AgrupaCupon00(leePostulantesCupon00(cn.query(
        QStringLiteral("SELECT i.rut_apo, t.ci_alu, COALESCE(MAX(e.ord_ens), 0), MAX(t.num_gra), MIN(d.arancel_base), "
                       "MAX(t.ci_alu IN (SELECT run_alu FROM temp_d_alu)) FROM postulaciones p "
                       "JOIN postulantes t ON t.ci_alu = p.ci_alu AND t.agno_postulacion = ? "
                       "JOIN apo_x_ins i ON i.ci_alu = t.ci_alu JOIN apoderados a ON a.rut_apo = i.rut_apo "
                       "JOIN fnza_descuento d ON d.colegio = ? AND d.agno = ? AND d.curso = CONCAT(t.cod_ens, t.num_gra) "
                       "LEFT JOIN codigos_ensenanza e ON e.cod_ens = t.cod_ens "
                       "WHERE p.anno_pos_alu = ? AND i.rut_apo NOT IN (SELECT rut_apo FROM temp_d_apo) "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_cuponeras_postulantes b WHERE b.rut_apo = i.rut_apo) "
                       "GROUP BY i.rut_apo, t.ci_alu ORDER BY i.rut_apo, t.ci_alu"),
        {QString::number(agno), colegio, agno, agno})));
    if (librosA.isEmpty()) {
        r.avisos << informaCupon00(QStringLiteral("No hay postulantes nuevos por Kalmeo para generar generar cupon00"));
    } else {
        r.librosKalmeo = escribe(librosA);
        if (corridaPerdida())
            return r;
        r.avisos << informaCupon00(QStringLiteral("Se generan %1 cupones postulados a traves de Kalmeo").arg(r.librosKalmeo));
    }

    // Source B: the web's applicants of the year, one row each.
    data::CreaTablaCupon00(agno, {colegio, ajustes.banco, hoy, numero, vcto}, CursosPostulacionWeb(), cn);
    // The course code is cut into its parts here: "3102" has teaching type 310 and grade 2. The
    // temp_cupon00 rows it reads come from the call just above.
    const QList<LibroCupon00> librosB = AgrupaCupon00(leePostulantesCupon00(cn.query(
        QStringLiteral("SELECT c.rut_apo, c.rut_pos, COALESCE(e.ord_ens, 0), CAST(SUBSTRING(c.curso, 4, 1) AS UNSIGNED), "
                       "d.arancel_base, c.rut_pos IN (SELECT run_alu FROM temp_d_alu) FROM temp_cupon00 c "
                       "JOIN fnza_descuento d ON d.colegio = ? AND d.agno = c.agno AND d.curso = c.curso "
                       "LEFT JOIN codigos_ensenanza e ON e.cod_ens = LEFT(c.curso, 3) "
                       "WHERE c.agno = ? AND c.rut_apo NOT IN (SELECT rut_apo FROM temp_d_apo) "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_cuponeras_postulantes b WHERE b.rut_apo = c.rut_apo "
                       "AND b.agno = ?) ORDER BY c.rut_apo, c.rut_pos"),
        {colegio, agno, agno})));
    if (librosB.isEmpty()) {
        r.avisos << informaCupon00(QStringLiteral("No hay postulantes nuevos por la WEB para generar generar cupon00"));
    } else {
        r.librosWeb = escribe(librosB);
        if (corridaPerdida())
            return r;
        r.avisos << informaCupon00(QStringLiteral("Se generan %1 cupones postulados por la WEB").arg(r.librosWeb));
    }

    // The books written by either source go to the bank now, not at some later generation.
    if (r.librosKalmeo + r.librosWeb > 0) {
        r.banco = GeneraArchivosBanco(cn, carpeta, {}, avance, data::LibrosCupones::Postulantes);
        r.avisos << r.banco.avisos;
    }
    return r;
}

}  // namespace kalmeo::finance
