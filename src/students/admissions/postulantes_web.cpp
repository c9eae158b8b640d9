#include "students/admissions/postulantes_web.h"

#include "data/postulante_web.h"

#include <vector>

namespace kalmeo::students {

using platform::Connection;

namespace {

// The sort items and the expressions they sort by. "Curso_al_que_postula" is the school order of
// the grade applied for, as the grid's column of that name shows it.
struct Orden {
    const char* item;
    const char* expresion;
};

const char kOrdenEscolar[] =
    "CASE curso_pos WHEN 'PLAY GROUP' THEN 1 WHEN 'PREKINDER' THEN 2 WHEN 'KINDER' THEN 3 WHEN '1 BASICO' THEN 4 "
    "WHEN '2 BASICO' THEN 5 WHEN '3 BASICO' THEN 6 WHEN '4 BASICO' THEN 7 WHEN '5 BASICO' THEN 8 "
    "WHEN '6 BASICO' THEN 9 WHEN '7 BASICO' THEN 10 WHEN '8 BASICO' THEN 11 WHEN '1 MEDIO' THEN 12 "
    "WHEN '2 MEDIO' THEN 13 WHEN '3 MEDIO' THEN 14 WHEN '4 MEDIO' THEN 15 ELSE 16 END";
const char kNombrePostulante[] = "CONCAT(nombres_pos, ' ', ape_pat_pos, ' ', ape_mat_pos)";
const char kNombreApoderado[] = "CONCAT(nombres_apo, ' ', ape_pat_apo, ' ', ape_mat_apo)";
const char kFechaPostulacion[] = "CONCAT(SUBSTR(fecha, 7), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2))";

const std::vector<Orden>& ordenes()
{
    static const std::vector<Orden> lista = {
        {"Nombre_postulante", kNombrePostulante},
        {"Fecha_de_nacimiento", "fecha_nac"},
        {"Direccion", "direccion"},
        {"Comuna", "comuna"},
        {"telefono", "telefono"},
        {"Curso_al_que_postula", kOrdenEscolar},
        {"Colegio_al_que_postula", "colegio_pos"},
        {"Nombre_apoderado", kNombreApoderado},
        {"Mail", "mail"},
        {"Cómo_se_enteró_de_la_Institución_Educacional_Velmor_College", "preg1"},
        {"Por_qué_nos_elije_como_opción_educacional_para_su_hijo", "preg2"},
        {"Fecha_de_postulacion", kFechaPostulacion},
        {"Numero_de_Postulacion", "numero"},
        {"Año", "anio"},
    };
    return lista;
}

}  // namespace

const QStringList& ItemsOrden()
{
    static const QStringList items = [] {
        QStringList l;
        for (const Orden& o : ordenes())
            l << QString::fromUtf8(o.item);
        l << QString::fromUtf8(ordenes().front().item);
        return l;
    }();
    return items;
}

const std::vector<CampoVisible>& CamposVisibles()
{
    static const std::vector<CampoVisible> campos = {
        {"Correlativo", 1250},          {"Nombre postulante", 4000},     {"Fecha de nacimiento", 3000},
        {"Direccion", 3000},            {"Comuna", 3000},                {"Telefono", 3000},
        {"Curso al que postula", 1500}, {"Orden", 0},                    {"Colegio al que postula", 3000},
        {"Nombre de apoderado", 4000},  {"mail", 4000},                  {"preg1", 6000},
        {"preg2", 6000},                {"Fecha de postulacion", 4000},  {"Numero de Postulacion", 4000},
        {"Año de postulacion", 4000},   {"Colegio de procedencia", 4000},
    };
    return campos;
}

std::optional<ConsultaPostulantesWeb> ConsultaPostulantes(const QString& anio, const QStringList& orden)
{
    QStringList claves;
    for (const QString& item : orden)
        for (const Orden& o : ordenes())
            if (item == QString::fromUtf8(o.item)) {
                claves << QString::fromUtf8(o.expresion);
                break;
            }
    // The application number settles ties, so the grid and the reports number the rows alike.
    claves << QStringLiteral("numero");
    const QString porOrden = QStringLiteral("ORDER BY ") + claves.join(QStringLiteral(", "));

    ConsultaPostulantesWeb c;
    QString filtro;
    if (anio.trimmed() != QLatin1String("Todos")) {
        bool numero = false;
        const int agno = anio.trimmed().toInt(&numero);
        if (!numero)
            return std::nullopt;
        filtro = QStringLiteral("WHERE anio = ? ");
        c.valores << agno;
    }
    const QString columnas =
        QString::fromLatin1(kNombrePostulante) +
        QStringLiteral(" AS Nombre_postulante, fecha_nac AS Fecha_de_nacimiento, direccion AS Direccion, "
                       "comuna AS Comuna, telefono AS telefono, curso_pos AS orden, ") +
        QString::fromLatin1(kOrdenEscolar) +
        QStringLiteral(" AS Curso_al_que_postula, colegio_pos AS Colegio_al_que_postula, ") +
        QString::fromLatin1(kNombreApoderado) +
        QStringLiteral(" AS Nombre_apoderado, mail AS Mail, "
                       "preg1 AS `Cómo_se_enteró_de_la_Institución_Educacional_Velmor_College`, "
                       "preg2 AS `Por_qué_nos_elije_como_opción_educacional_para_su_hijo`, ") +
        QString::fromLatin1(kFechaPostulacion) +
        QStringLiteral(" AS Fecha_de_postulacion, numero AS Numero_de_Postulacion, anio AS `Año`, "
                       "col_pro AS colegio_procedencia FROM postulante_web ") +
        filtro;
    // The application number settles every tie, so a row's number is its place in the order: the
    // grid gives it as the rows come. Numbered by the server, the search would be sorted twice (its
    // window function's order, then the rows'); only the reports' table is.
    c.sql = QStringLiteral("SELECT CAST(NULL AS SIGNED) AS correlativo, ") + columnas + porOrden;
    c.numeradas = QStringList{QStringLiteral("correlativo")};
    c.sqlNumerada = QStringLiteral("SELECT ROW_NUMBER() OVER (") + porOrden + QStringLiteral(") AS correlativo, ") +
                    columnas + QStringLiteral("ORDER BY correlativo");
    return c;
}

platform::RecordSet BuscaPostulantes(const ConsultaPostulantesWeb& consulta, Connection& cn)
{
    return cn.query(consulta.sql, consulta.valores);
}

void PreparaInformePostulados(const ConsultaPostulantesWeb& consulta, Connection& cn)
{
    // Report templates name their fields in plain ASCII: the accented columns of the search travel
    // also under plain names.
    data::ReconstruyeTempPostulados(
        QStringLiteral("SELECT b.*, b.`Año` AS anio, "
                       "b.`Cómo_se_enteró_de_la_Institución_Educacional_Velmor_College` AS preg1, "
                       "b.`Por_qué_nos_elije_como_opción_educacional_para_su_hijo` AS preg2 FROM (") +
            consulta.sqlNumerada + QStringLiteral(") b"),
        consulta.valores, cn);
}

}  // namespace kalmeo::students
