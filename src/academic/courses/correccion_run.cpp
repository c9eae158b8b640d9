#include "academic/courses/correccion_run.h"

#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/correccion_run.h"
#include "platform/retry.h"

#include <QSet>

#include <stdexcept>

namespace kalmeo::academic {

using platform::Connection;

const std::vector<TablaRun>& TablasCorreccionRun()
{
    static const std::vector<TablaRun> tablas = [] {
        std::vector<TablaRun> t;
        for (const char* n : {"alu_x_cur", "apo_x_alu", "asistencia", "enfermeria", "hermanos", "matriculas",
                              "matriculas_prox", "notas", "obserbaciones", "postulaciones", "postulantes", "promedios",
                              "repitentes", "aux_men_apo_x_alu", "bol_apo_x_alu", "boletas_auxiliar", "cuotas_x_alu",
                              "devoluciones", "pagos", "aux_pagos", "aux_let_emi"})
            t.push_back({QString::fromLatin1(n), QStringLiteral("Ci_alu")});
        for (const char* n : {"hist_alumno", "hist_apo_alu", "acta_alumexi", "acta_ant_aca", "acta_nom_lic",
                              "acta_nomina", "acta_sit_pro", "becas", "fnza_detalle_mensualidad", "fnza_boletas"})
            t.push_back({QString::fromLatin1(n), QStringLiteral("Run_alu")});
        return t;
    }();
    return tablas;
}

NuevoRut ArmaNuevoRut(const QString& cuerpo, const QString& digito)
{
    NuevoRut r;
    QString c = cuerpo;
    QString d = digito;
    c.remove(QLatin1Char(' '));
    d.remove(QLatin1Char(' '));
    if (c.isEmpty() || d.isEmpty()) {
        r.mensaje = QStringLiteral("Complete rut nuevo");
        return r;
    }
    for (QChar ch : c)
        if (ch < u'0' || ch > u'9') {
            r.mensaje = QStringLiteral("ADVERTENCIA: EL RUT INGRESADO NO ES VALIDO!!");
            return r;
        }
    if (common::DigitoVerificador(c) != d.toUpper()) {
        r.mensaje = QStringLiteral("Digito verificador erróneo");
        r.enDigito = true;
        return r;
    }
    r.valido = true;
    r.rut = common::RutGuardado(c, d);
    return r;
}

TablasRun TablasPresentes(Connection& cn)
{
    QSet<QString> existentes;
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT LOWER(table_name) FROM information_schema.tables WHERE table_schema = DATABASE()"));
    for (; !rs.eof(); rs.moveNext())
        existentes.insert(rs.field(0).toString());
    TablasRun r;
    for (const TablaRun& t : TablasCorreccionRun()) {
        if (existentes.contains(t.tabla.toLower()))
            r.presentes.push_back(t);
        else
            r.faltantes << t.tabla;
    }
    return r;
}

bool ExisteRutenBD(const QString& rut, const std::vector<TablaRun>& tablas, Connection& cn)
{
    if (tablas.empty())
        return false;
    QStringList partes;
    platform::Params valores;
    for (const TablaRun& t : tablas) {
        partes << QStringLiteral("EXISTS (SELECT 1 FROM `%1` WHERE `%2` = ?)").arg(t.tabla, t.campo);
        valores << rut;
    }
    return cn.scalar(QStringLiteral("SELECT ") + partes.join(QStringLiteral(" OR ")), valores).toInt() != 0;
}

ResultadoCorreccionRun CorrigeRunAlumno(const QString& rutActual, const QString& rutNuevo, const TablasRun& tablas,
                                     Connection& cn)
{
    if (rutActual.trimmed().isEmpty() || rutNuevo.trimmed().isEmpty())
        throw std::invalid_argument("CorrigeRunAlumno sin RUN");
    return platform::retryTransaction(cn, [&] {
        ResultadoCorreccionRun r;
        platform::Transaction tx(cn);
        cn.query(QStringLiteral("SELECT ci_alu FROM postulantes WHERE ci_alu = ? FOR UPDATE"), {rutActual});
        if (!ExisteRutenBD(rutActual, tablas.presentes, cn)) {
            r.estado = ResultadoCorreccionRun::Estado::SinRutActual;
            return r;
        }
        if (ExisteRutenBD(rutNuevo, tablas.presentes, cn)) {
            r.estado = ResultadoCorreccionRun::Estado::RutExiste;
            return r;
        }
        for (const TablaRun& t : tablas.presentes) {
            data::CorrijeRut(t.tabla, t.campo, rutActual, rutNuevo, cn);
            r.lineasLog << QStringLiteral("Tabla.Campo ") + t.tabla + QLatin1Char('.') + t.campo + QLatin1Char(' ');
        }
        data::BitacoraAlumno(rutActual,
                             QStringLiteral("El alumno a cambiado rut de ") + rutActual + QStringLiteral(" a ") + rutNuevo,
                             cn);
        data::BitacoraAlumno(rutNuevo, QStringLiteral("El alumno tenía anteriormente el rut ") + rutActual, cn);
        tx.commit();
        return r;
    });
}

QString LineaInicioCorreccion(const QString& rutActual, const QString& rutNuevo)
{
    return QStringLiteral("Correción de Run Alumno en Tablas.- Reemplazar el Rut -> ") + rutActual +
           QStringLiteral(" por -> ") + rutNuevo;
}

QString LineaRutExiste(const QString& rutActual, const QString& rutNuevo)
{
    return QStringLiteral("Correción de Run .- No fue posible reemplazar el rut -> ") + rutActual +
           QStringLiteral(" por -> ") + rutNuevo + QStringLiteral(" Rut existe en el sistema.");
}

QString MensajeSinRutActual(const QString& rutActual)
{
    return QStringLiteral("El rut ") + rutActual +
           QStringLiteral(" ya no está en la base de datos: otro puesto corrigió al alumno. Búsquelo de nuevo.");
}

}  // namespace kalmeo::academic
