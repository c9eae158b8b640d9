/*
 * Turns the choices for a register of applicants into what its report needs: selection filters,
 * range and level texts, title and template. ArmaRegistro first rejects incomplete choices, then a
 * missing date range, returning at once with `falta` set; past those checks it fills `informe`
 * step by step. The queries here only turn descriptions into codes and find a type's highest
 * grade; the applicants are selected through the filters.
 */
#include "students/admissions/registro.h"

#include "common/fechas.h"
#include "platform/values.h"

namespace kalmeo::students {

namespace {

using platform::report::SelectionFilter;

SelectionFilter filtroRegistro(const QString& tabla, const QString& campo, const QVariant& valor)
{
    return SelectionFilter{{tabla, campo}, valor};
}

// Gives the first column of the first match for the one bound value, or empty text when no row
// matches.
QString codigoRegistro(platform::Connection& cn, const QString& sql, const QString& valor)
{
    platform::RecordSet rs = cn.query(sql, {valor});
    return rs.eof() ? QString() : rs.field(0).toString();
}

}  // namespace

// An unknown type gives nullopt, while a known one whose stored maximum is below 1 gives an empty
// list. A maximum of "8" gives "1" to "8".
std::optional<QStringList> NivelesDelTipo(platform::Connection& cn, const QString& desEns)
{
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT num_gra_max FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns});
    if (rs.eof())
        return std::nullopt;
    QStringList niveles;
    const int maximo = static_cast<int>(platform::val(rs.field(0).toString()));
    for (int n = 1; n <= maximo; ++n)
        niveles << QString::number(n);
    return niveles;
}

ResultadoRegistro ArmaRegistro(platform::Connection& cn, const PedidoRegistro& p)
{
    ResultadoRegistro r;
    const SeleccionFechas& f = p.fechas;
    // Each search mode needs its own fields. Any other mode counts as incomplete, so the `default`
    // of the switch below is reached only by Manual.
    const bool fechasCompletas = (f.busqueda == BusquedaFecha::Unica && !f.elegidaUnica.isEmpty())
        || (f.busqueda == BusquedaFecha::Automatica && !f.del.isEmpty() && !f.al.isEmpty())
        || (f.busqueda == BusquedaFecha::Manual && f.desde.isValid() && f.hasta.isValid());
    if (!fechasCompletas || p.jornada.isEmpty() || p.anno.isEmpty() || p.desEns.isEmpty() || p.niveles.isEmpty()) {
        r.falta = FaltaRegistro::Opciones;
        return r;
    }
    // Asked only once the dates are complete, so that no range means no applications rather than a
    // choice left blank.
    const auto rango = RangoFechas(f);
    if (!rango) {
        r.falta = FaltaRegistro::SinPostulaciones;
        return r;
    }
    InformeRegistro& i = r.informe;
    switch (f.busqueda) {
    case BusquedaFecha::Unica: {
        const bool todas = f.elegidaUnica == QLatin1String(kTodasLasFechas);
        // For all dates, or all up to the chosen one, the printed range starts at entry 1 of the
        // list, not entry 0; value(1) gives empty text if the list is shorter. A single date
        // prints as both ends, "X al X".
        const QString inicio = todas || f.hastaEstaFecha ? f.listaUnica.value(1) : f.elegidaUnica;
        i.rangoTexto = inicio + QStringLiteral(" al ") + (todas ? f.listaUnica.last() : f.elegidaUnica);
        break;
    }
    case BusquedaFecha::Automatica:
        i.rangoTexto = f.del + QStringLiteral(" al ") + f.al;
        break;
    default:
        i.rangoTexto = common::FormatoFecha(f.desde, QStringLiteral("D")) + QStringLiteral(" al ")
            + common::FormatoFecha(f.hasta, QStringLiteral("D"));
        break;
    }
    i.nivelesTexto = p.niveles.join(QLatin1Char('-'));

    const QString codEns = codigoRegistro(
        cn, QStringLiteral("SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), p.desEns);
    i.filtros << filtroRegistro(QStringLiteral("postulantes"), QStringLiteral("cod_ens"), codEns);
    SelectionFilter niveles{{QStringLiteral("postulantes"), QStringLiteral("num_gra")}, {}, SelectionFilter::Kind::OneOf};
    for (const QString& n : p.niveles)
        niveles.values << static_cast<int>(platform::val(n));
    i.filtros << niveles;
    // The constant that means all dates also stands for all shifts, and then no shift filter is
    // added.
    if (p.jornada != QLatin1String(kTodasLasFechas)) {
        const QString codJor = codigoRegistro(
            cn, QStringLiteral("SELECT cod_jor FROM jornadas WHERE des_jor = ? LIMIT 1"), p.jornada);
        i.filtros << filtroRegistro(QStringLiteral("postulaciones"), QStringLiteral("cod_jor"), codJor);
    }
    i.filtros << filtroRegistro(QStringLiteral("postulaciones"), QStringLiteral("anno_pos_alu"),
                                static_cast<int>(platform::val(p.anno)));

    struct Situacion {
        const char* codigo;
        const char* etiqueta;
    };
    // Indexed by the value of SituacionRegistro, so the rows must keep the order of the enum. A
    // row with an empty code gives the title its label but no filter by code.
    static const Situacion situaciones[] = {{"A", "APROBADOS"},  {"R", "REPROBADOS"},
                                            {"P", "PENDIENTES"}, {"F", "AUSENTES"},
                                            {"", "INSCRITOS"},   {"", "SIN SITUACIÓN FINAL"},
                                            {"", "MATRICULADOS"}};
    QString etiqueta;
    const int s = static_cast<int>(p.situacion);
    if (s >= 0 && s <= 6) {
        etiqueta = QString::fromUtf8(situaciones[s].etiqueta);
        const QString codigo = QString::fromLatin1(situaciones[s].codigo);
        // The code is matched in both cases: "A" selects "A" and "a".
        if (!codigo.isEmpty())
            i.filtros << SelectionFilter{{QStringLiteral("postulaciones"), QStringLiteral("viii_sit_fin_alu")},
                                         {},
                                         SelectionFilter::Kind::OneOf,
                                         {codigo, codigo.toLower()}};
        if (p.situacion == SituacionRegistro::SinSituacion)
            i.filtros << SelectionFilter{{QStringLiteral("postulaciones"), QStringLiteral("viii_sit_fin_alu")},
                                         {},
                                         SelectionFilter::Kind::IsNull};
    }
    // Selection uses the computed limits; `rangoTexto` is only their printed counterpart.
    i.filtros << SelectionFilter{{QStringLiteral("postulaciones"), QStringLiteral("vii_hor_eval")},
                                 rango->inicio, SelectionFilter::Kind::Between, {}, rango->fin, true};
    // Tied to the template chosen next: Matriculados alone filters on `matriculas` and uses
    // postulantesmat.rpt, so both tests must change together.
    if (p.situacion == SituacionRegistro::Matriculados)
        i.filtros << filtroRegistro(QStringLiteral("matriculas"), QStringLiteral("anno_mat"),
                                    static_cast<int>(platform::val(p.anno)));
    i.plantilla = p.situacion == SituacionRegistro::Matriculados ? QStringLiteral("postulantesmat.rpt")
                                                                 : QStringLiteral("postulantes.rpt");
    i.titulo = QStringLiteral("REGISTRO DE POSTULANTES ") + etiqueta + QStringLiteral(" PERIODO ESCOLAR ") + p.anno;
    return r;
}

}  // namespace kalmeo::students
