/*
 * Works out what each of a guardian's students pays per month. LeeFilasValorizacion brings a row
 * for each pair of student and campus fee code, and Valoriza, without touching the database, drops
 * those not enrolled at the cut-off, keeps one row per student, orders the siblings and subtracts
 * the discounts. The rounding rules are read beforehand and passed in. Students with an incomplete
 * fee row come back as text beside the valued ones.
 */
#include "finance/bills/valoriza_alumnos.h"

#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"

#include <algorithm>

namespace kalmeo::finance {

namespace {

const QString kClaveAgnoRedondeo100 = QStringLiteral("LetrasAgnoRedondeo100");
const QDate kSinRetiro(1111, 11, 11);

// Flags compare as numbers: "1" is set, a NULL, an empty or any other value is not.
bool marcado(const QString& bandera)
{
    bool ok = false;
    const double v = bandera.trimmed().toDouble(&ok);
    return ok && v == 1;
}

// A NULL and a bad text end differently: NULL gives nullopt, which makes Valoriza leave that
// student out and go on, while a text that is not a number throws and stops the whole valuation.
std::optional<Monto> montoDe(const platform::Field& campo)
{
    if (campo.isNull())
        return std::nullopt;
    if (auto m = Monto::deTexto(campo.toString()))
        return m;
    throw ErrorFinanzas(kErrorTipos, QStringLiteral("No coinciden los tipos: \"%1\" no es un número.").arg(campo.toString()),
                        QStringLiteral("ValorizaAlumnos"));
}

std::optional<QDate> fechaDe(const platform::Field& campo)
{
    return campo.isNull() ? std::nullopt : std::optional<QDate>(campo.toDate());
}

// Enrolled by the cut-off and not withdrawn by then, as the server compares dates: a NULL date
// qualifies for neither, the zero date sorts before every date.
bool vigenteAlCorte(const FilaValorizacion& f, const QDate& corte)
{
    if (!f.fecMat || !f.fecRetiro)
        return false;
    // The zero date arrives as an invalid QDate, so it passes as enrolled but fails as a
    // withdrawal date. With a cut-off of 15 March, a student enrolled on the 15th counts, and one
    // withdrawn on the 15th does not.
    const bool matriculado = !f.fecMat->isValid() || *f.fecMat <= corte;
    const bool sinRetirar = *f.fecRetiro == kSinRetiro || (f.fecRetiro->isValid() && *f.fecRetiro > corte);
    return matriculado && sinRetirar;
}

QString codigoPreferido(const FilaValorizacion& f, const QString& colegio)
{
    return f.codEns == QLatin1String("996") ? colegio + QStringLiteral("NQX") : colegio;
}

// Each student once: the fee row under the window's code, else the one of the lowest code.
std::vector<const FilaValorizacion*> unaPorAlumno(const std::vector<FilaValorizacion>& filas, const QDate& corte,
                                                  const QString& colegio)
{
    std::vector<const FilaValorizacion*> elegidas;
    for (const FilaValorizacion& f : filas) {
        if (!vigenteAlCorte(f, corte))
            continue;
        auto ya = std::find_if(elegidas.begin(), elegidas.end(),
                               [&](const FilaValorizacion* e) { return e->ciAlu == f.ciAlu; });
        if (ya == elegidas.end()) {
            elegidas.push_back(&f);
            continue;
        }
        const QString preferido = codigoPreferido(f, colegio);
        // A row already held under the preferred code is not replaced. Any other gives way to the
        // preferred code or to a lower one, so the result does not depend on the order in which
        // the rows arrive.
        if ((*ya)->colegio == preferido)
            continue;
        if (f.colegio == preferido || f.colegio < (*ya)->colegio)
            *ya = &f;
    }
    // Pre-kinder, under its "NQX" code, after the others, as the code order puts it under one
    // campus; a student valued under another campus code keeps his place by course.
    std::stable_sort(elegidas.begin(), elegidas.end(), [](const FilaValorizacion* a, const FilaValorizacion* b) {
        const bool kinderA = a->colegio.endsWith(QLatin1String("NQX"));
        if (kinderA != b->colegio.endsWith(QLatin1String("NQX")))
            return !kinderA;
        if (a->curso != b->curso)
            return a->curso > b->curso;
        if (a->fecNac != b->fecNac)
            return a->fecNac < b->fecNac;
        // The RUN settles what is still tied, twins for example, so the sibling positions come out
        // the same on every read.
        return a->ciAlu < b->ciAlu;
    });
    return elegidas;
}

Monto porcentaje(const Monto& monto, const Monto& pct) { return monto * pct / Monto(100); }

}  // namespace

ReglasValorizacion LeeReglasValorizacion(platform::Connection& cn)
{
    ReglasValorizacion r;
    r.agnoRedondeo100 = static_cast<int>(NumeroCfgFinanzas(ValoresCfgFinanzas({kClaveAgnoRedondeo100}, cn),
                                                           kClaveAgnoRedondeo100, r.agnoRedondeo100));
    return r;
}

// Rounds to whole pesos first and only then drops to the multiple. With 100, 12399.5 becomes 12400
// and stays there, while 12399.4 becomes 12399 and falls to 12300.
qint64 RedondeaDescuentoLetras(const Monto& x, int multiplo)
{
    const Monto y = x + Monto::fraccion(1, 2);
    qint64 d = y.redondea(common::Redondeo::Trunca);
    if (Monto(d) > y)
        --d;  // the floor, for a value below zero too
    return d - d % multiplo;
}

// Rounding happens at every addition, so the total can differ from rounding once at the end: two
// nets of 50.5 give 50 and then 100 (100.5 to the even side), not 101.
qint64 SumaFamiliarLetras(qint64 total, const Monto& neto)
{
    return (Monto(total) + neto).redondea(common::Redondeo::MitadPar);
}

qint64 TotalFamiliarLetras(const std::vector<AlumnoValorizado>& alumnos)
{
    qint64 total = 0;
    for (const AlumnoValorizado& a : alumnos)
        if (a.indCup == 1)
            total = SumaFamiliarLetras(total, a.neto);
    return total;
}

std::vector<FilaValorizacion> LeeFilasValorizacion(const QString& rutApo, int agno, platform::Connection& cn)
{
    // The joins are inner ones: a student whose course has no fee row that year yields no row at
    // all and so does not reach sinValorizar either. A course with fees under several campus codes
    // yields several rows, which unaPorAlumno reduces to one.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT w.ci_alu, w.fec_mat, w.fec_retiro, w.cod_ens, CONCAT(w.cod_ens, w.num_gra) AS curso, w.ind_beca, "
            "w.ind_mbeca, w.ind_cup, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, p.fec_nacalu, a.cod_conv, d.colegio, "
            "d.arancel_base, d.hermanos, d.convenio1 "
            "FROM matriculas_aux w "
            "JOIN apo_x_alu x ON x.ci_alu = w.ci_alu AND x.agno = w.anno_mat AND x.rut_apo = ? "
            "JOIN postulantes p ON p.ci_alu = w.ci_alu "
            "JOIN apoderados a ON a.rut_apo = x.rut_apo "
            "JOIN fnza_descuento d ON d.agno = w.anno_mat AND d.curso = CONCAT(w.cod_ens, w.num_gra) "
            "WHERE w.anno_mat = ? AND EXISTS (SELECT 1 FROM hist_cod_colegio h JOIN establecimientos e "
            "ON e.rdb = h.cod_rbd WHERE d.colegio = IF(w.cod_ens = '996', CONCAT(h.colegio, 'NQX'), h.colegio)) "
            "ORDER BY w.ci_alu, d.colegio"),
        {rutApo, agno});
    std::vector<FilaValorizacion> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // The column numbers follow the SELECT list above; a column added in the middle shifts the
        // ones after it.
        FilaValorizacion f;
        f.ciAlu = rs.at(i, 0).toString();
        f.fecMat = fechaDe(rs.at(i, 1));
        f.fecRetiro = fechaDe(rs.at(i, 2));
        f.codEns = rs.at(i, 3).toString();
        f.curso = rs.at(i, 4).toString();
        f.indBeca = rs.at(i, 5).toString();
        f.indMbeca = rs.at(i, 6).toString();
        f.indCup = rs.at(i, 7).toString();
        f.nomAlu = rs.at(i, 8).toString();
        f.apePatAlu = rs.at(i, 9).toString();
        f.apeMatAlu = rs.at(i, 10).toString();
        f.fecNac = rs.at(i, 11).toDate();
        if (!rs.at(i, 12).isNull())
            f.codConv = rs.at(i, 12).toString();
        f.colegio = rs.at(i, 13).toString();
        f.arancelBase = montoDe(rs.at(i, 14));
        f.hermanos = montoDe(rs.at(i, 15));
        f.convenio1 = montoDe(rs.at(i, 16));
        filas.push_back(std::move(f));
    }
    return filas;
}

Valorizacion Valoriza(const std::vector<FilaValorizacion>& filas, const PedidoValorizacion& pedido,
                      const ReglasValorizacion& reglas)
{
    const int multiplo = pedido.agno == reglas.agnoRedondeo100 ? 100 : 50;
    Valorizacion v;
    int posicion = 0;
    for (const FilaValorizacion* f : unaPorAlumno(filas, QDate(pedido.agno, pedido.mesCorte, 15), pedido.ColegioLetras)) {
        // A student left unvalued keeps his place among the siblings: the others' discounts do not
        // move because one fee row is incomplete.
        ++posicion;
        AlumnoValorizado a;
        a.ciAlu = f->ciAlu;
        a.nombre = QStringList{f->apePatAlu, f->apeMatAlu, f->nomAlu}.join(QLatin1Char(' '));
        if (!f->arancelBase || !f->hermanos || !f->convenio1) {
            v.sinValorizar << QStringLiteral("%1 %2: el arancel del curso %3 (%4, %5) no tiene valor")
                                  .arg(a.ciAlu, a.nombre, f->curso, f->colegio)
                                  .arg(pedido.agno);
            continue;
        }
        a.base = *f->arancelBase;
        a.colegio = f->colegio;
        const bool beca = marcado(f->indBeca);
        // The full scholarship wins when both flags are set. Either kind rules out the sibling and
        // agreement discounts below.
        const bool mediaBeca = !beca && marcado(f->indMbeca);
        a.beca = beca ? a.base : (mediaBeca ? a.base / Monto(2) : Monto(0));
        const bool becado = beca || mediaBeca;
        // The first in order pays without a sibling discount. A sibling with a scholarship still
        // takes up a position, so the next one gets it.
        if (!becado && posicion > 1)
            a.hermano = RedondeaDescuentoLetras(porcentaje(a.base, *f->hermanos), multiplo);
        // The agreement percentage applies to what the sibling discount leaves. With a base of
        // 100000, 10% for siblings and 5% for the agreement: 10000 off, then 5% of 90000, 4500,
        // and a net of 85500. A NULL code or "N" in either case means no agreement.
        if (!becado && f->codConv && f->codConv->toUpper() != QLatin1String("N"))
            a.convenio = RedondeaDescuentoLetras(porcentaje(a.base - Monto(a.hermano), *f->convenio1), multiplo);
        a.neto = a.base - a.beca - Monto(a.hermano) - Monto(a.convenio);
        a.indCup = marcado(f->indCup) ? 1 : 0;
        v.alumnos.push_back(std::move(a));
    }
    return v;
}

Valorizacion ValorizaAlumnos(const QString& rutApo, const PedidoValorizacion& pedido,
                             const ReglasValorizacion& reglas, platform::Connection& cn)
{
    return Valoriza(LeeFilasValorizacion(rutApo, pedido.agno, cn), pedido, reglas);
}

}  // namespace kalmeo::finance
