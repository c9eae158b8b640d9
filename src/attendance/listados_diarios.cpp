#include "attendance/listados_diarios.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

#include <QRegularExpression>

namespace kalmeo::attendance {

using platform::Connection;
using platform::RecordSet;

namespace {

const QString kMarcaPresente = QString(QChar(0x00B7));

QString tablaDe(RegistroDiario r)
{
    return r == RegistroDiario::Asistencia ? QStringLiteral("asistencia") : QStringLiteral("atrasos");
}

QString marcaDe(RegistroDiario r)
{
    return r == RegistroDiario::Asistencia ? QStringLiteral("X") : QStringLiteral("A");
}

}  // namespace

const QList<PerfilDiario>& PerfilesDiarios()
{
    using R = RegistroDiario;
    using C = ClaseListado;
    static const QList<PerfilDiario> perfiles{
        {QStringLiteral("Form_alumnos_asistencia"), QStringLiteral("Informe Asistencia"),
         QStringLiteral("Inasistencias por curso"), QStringLiteral("Listar asistencia"), R::Asistencia, C::EstadoCursos,
         QStringLiteral("asistencia")},
        // Known by its menu item's words: a window never shows the user an internal name.
        {QStringLiteral("Form_alumnos_atrasos"), QStringLiteral("Listado de Atrasos"), QStringLiteral("Atrasos por curso"),
         QStringLiteral("Listar atrasos"), R::Atrasos, C::EstadoCursos, QStringLiteral("lisatra")},
        {QStringLiteral("Form_consolidado_asistencia"), QStringLiteral("Consolidado Asistencia"),
         QStringLiteral("Alumnos inasistentes"), QStringLiteral("Listar alumnos inasistentes"), R::Asistencia,
         C::Consolidado, QStringLiteral("consolidado")},
        {QStringLiteral("Form_consolidado_atrasos"), QStringLiteral("Consolidado Atrasos"),
         QStringLiteral("Alumnos atrasados"), QStringLiteral("Listar alumnos atrasados"), R::Atrasos, C::Consolidado,
         QStringLiteral("conatra")},
        {QStringLiteral("Form_asistencia_SMS"), QStringLiteral("Informe SMS"), QStringLiteral("Alumnos inasistentes"),
         QStringLiteral("Listar alumnos inasistentes"), R::Asistencia, C::Sms, QStringLiteral("sms")},
        {QStringLiteral("Form_atrasos_SMS"), QStringLiteral("Atrasos SMS"), QStringLiteral("Alumnos con atrasos"),
         QStringLiteral("Listar alumnos con atrasos"), R::Atrasos, C::Sms, QStringLiteral("infsmsatra")},
        {QStringLiteral("Form_log_asistencia"), QStringLiteral("Log de Asistencia"), QStringLiteral("Inasistencias por curso"),
         QStringLiteral("Listar asistencia"), R::Asistencia, C::Log, QStringLiteral("logasis")},
        {QStringLiteral("Form_atrasos_log"), QStringLiteral("Log Atrasos"), QStringLiteral("Log de atrasos por curso"),
         QStringLiteral("Listar log de atrasos"), R::Atrasos, C::Log, QStringLiteral("logatra")},
    };
    return perfiles;
}

const PerfilDiario* PerfilDiarioDe(const QString& ventana)
{
    for (const auto& p : PerfilesDiarios())
        if (p.ventana == ventana)
            return &p;
    return nullptr;
}

QString MensajeSinRegistro(RegistroDiario registro)
{
    return registro == RegistroDiario::Asistencia ? QStringLiteral("No se ha registrado asistencia este dia")
                                                  : QStringLiteral("No se ha registrado atrasos este dia");
}

EstadoDia VerificaDia(RegistroDiario registro, const DiaInforme& dia, Connection& cn)
{
    const QVariant suma = cn.scalar(
        QStringLiteral("SELECT SUM(IF(SUBSTRING(r.ASIS, ?, 1) = BINARY ?, 1, 0)) FROM %1 r "
                       "JOIN codigos_ensenanza c ON c.cod_ens = r.cod_ens "
                       "WHERE r.agno = ? AND r.MES_ASIS = ? AND r.ACTIVO_ALU = 'SI'")
            .arg(tablaDe(registro)),
        {dia.dia, kMarcaPresente, dia.anno, dia.codigoMes});
    if (suma.isNull())
        return EstadoDia::SinRegistro;
    return suma.toLongLong() == 0 ? EstadoDia::NoValido : EstadoDia::Valido;
}

RecordSet ConsultaEstadoCursos(RegistroDiario registro, const DiaInforme& dia, Connection& cn)
{
    const bool asistencia = registro == RegistroDiario::Asistencia;
    // The course list takes the day counts of the course whose grade, letter and teaching type's
    // description read alike once joined, as the listing always matched them.
    const QString sql =
        QStringLiteral(
            "SELECT cu.num_gra AS grado, cu.let_cur AS letra, ce.des_ens AS nivel, x.marcas AS %1, x.presentes AS %2, "
            "x.primera_validacion, x.ultima_validacion, x.nombre_usuario "
            "FROM cursos cu JOIN codigos_ensenanza ce ON ce.cod_ens = cu.cod_ens "
            "LEFT JOIN (SELECT d.*, v.primera_validacion, v.ultima_validacion, v.nombre_usuario FROM ("
            "  SELECT r.cod_ens, r.num_gra, r.let_cur, c.des_ens, "
            "  SUM(IF(SUBSTRING(r.ASIS, ?, 1) = BINARY ?, 1, 0)) AS marcas, "
            "  SUM(IF(SUBSTRING(r.ASIS, ?, 1) = BINARY ?, 1, 0)) AS presentes "
            "  FROM %3 r JOIN codigos_ensenanza c ON c.cod_ens = r.cod_ens "
            "  WHERE r.agno = ? AND r.MES_ASIS = ? AND r.ACTIVO_ALU = 'SI' "
            "  GROUP BY r.cod_ens, r.num_gra, r.let_cur, c.des_ens) d "
            " LEFT JOIN (SELECT cod_ens, num_gra, let_cur, TIME_FORMAT(MIN(hora), '%H:%i:%s') AS primera_validacion, "
            "  TIME_FORMAT(MAX(hora), '%H:%i:%s') AS ultima_validacion, MAX(nombre_usuario) AS nombre_usuario "
            "  FROM valida_asistencia WHERE fecha = ? GROUP BY cod_ens, num_gra, let_cur) v "
            " ON v.cod_ens = d.cod_ens AND v.num_gra = d.num_gra AND v.let_cur = d.let_cur) x "
            "ON CONCAT(x.num_gra, x.let_cur, x.des_ens) = CONCAT(cu.num_gra, cu.let_cur, ce.des_ens) "
            "WHERE cu.agno = ? ORDER BY cu.cod_ens, cu.num_gra, cu.let_cur")
            .arg(asistencia ? QStringLiteral("inasistencias") : QStringLiteral("atrasos"),
                 asistencia ? QStringLiteral("asistencias") : QStringLiteral("sin_atrasos"), tablaDe(registro));
    return cn.query(sql, {dia.dia, marcaDe(registro), dia.dia, kMarcaPresente, dia.anno, dia.codigoMes, dia.fechaSql,
                          dia.anno});
}

RecordSet ConsultaLog(RegistroDiario registro, const DiaInforme& dia, Connection& cn)
{
    const bool asistencia = registro == RegistroDiario::Asistencia;
    return cn.query(QStringLiteral("SELECT login_usuario, nombre_usuario, IP AS ip, PC AS pc, Fecha AS fecha, %1"
                                   "TIME_FORMAT(Hora, '%H:%i:%s') AS hora, rut_usu, accion, accion_detalle FROM %2 "
                                   "WHERE Fecha = ? ORDER BY accion_detalle")
                        .arg(asistencia ? QString() : QStringLiteral("Hora AS hora, "),
                             asistencia ? QStringLiteral("hist_vitacora_asistencia")
                                        : QStringLiteral("hist_vitacora_atrasos")),
                    {dia.fechaSql});
}

// --- Across campuses ----------------------------------------------------------------------------

bool NombreBaseValido(const QString& nombre)
{
    static const QRegularExpression valido(QStringLiteral("^[a-z0-9_]+$"));
    return valido.match(nombre).hasMatch();
}

QList<SedeListado> LeeListaSedes(const QString& texto)
{
    QList<SedeListado> sedes;
    for (const QString& entrada : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype dos = entrada.indexOf(QLatin1Char(':'));
        const QString base = (dos < 0 ? entrada : entrada.left(dos)).trimmed();
        if (!NombreBaseValido(base))
            continue;
        sedes.push_back({base, dos < 0 ? base : entrada.mid(dos + 1).trimmed()});
    }
    return sedes;
}

const QList<SedeListado>& AjustesConsolidado::sedesDe(const PerfilDiario& perfil) const
{
    const bool asistencia = perfil.registro == RegistroDiario::Asistencia;
    if (perfil.clase == ClaseListado::Sms)
        return asistencia ? smsAsistencia : smsAtrasos;
    return asistencia ? consolidadoAsistencia : consolidadoAtrasos;
}

AjustesConsolidado LeeAjustesConsolidado()
{
    const QString archivo = platform::systemFilePath(common::connectionSettingsFileName());
    const auto lee = [&](const char* clave, const QString& porDefecto) {
        const QString v = platform::readProfileString(archivo, QStringLiteral("Consolidado"), QString::fromLatin1(clave))
                              .value_or(QString())
                              .trimmed();
        return v.isEmpty() ? porDefecto : v;
    };
    const auto& cuentas = common::connectionSettings();
    AjustesConsolidado a;
    a.servidor = lee("Servidor", common::loginState().ServidorBD);
    a.usuario = lee("Usuario", cuentas.mariadb.user);
    a.clave = lee("Clave", cuentas.mariadb.password);
    a.red = lee("Red", QStringLiteral("Colegio Vorena"));
    a.sedeRed = lee("SedeRed", QStringLiteral("COLEGIO VORENA BRISAL"));
    const QString vorena = QStringLiteral("Colegio Vorena ");
    const QString ardessa = QStringLiteral("Colegio Ardessa");
    const QString atrasos =
        QStringLiteral("tolve_01:%1Tolvena;ostral_01:%1Ostral;voren_01:%1Vorena;celdra_01:%1Celdra;marqe_01:%1Marquel;"
                       "ardes_01:%2;brisa_01:%1Brisal;tamir_01:%1Tamiru;quenal_01:%1Quenal")
            .arg(vorena, ardessa);
    a.consolidadoAsistencia = LeeListaSedes(lee(
        "ConsolidadoAsistencia",
        QStringLiteral("voren_01:%1Vorena;brisa_01:%1Brisal;celdra_01:%1Celdra;marqe_01:%1Marquel").arg(vorena)));
    a.consolidadoAtrasos = LeeListaSedes(lee("ConsolidadoAtrasos", atrasos));
    a.smsAsistencia = LeeListaSedes(
        lee("SmsAsistencia", QStringLiteral("voren_01:C.A. Vorena;marqe_01:C.A. Marquel;celdra_01:C.A. Celdra;"
                                            "brisa_01:C.A. Brisal;tolve_01:C.A. Tolvena")));
    a.smsAtrasos = LeeListaSedes(lee("SmsAtrasos", atrasos));
    return a;
}

QString StemSinFilas(const PerfilDiario& perfil)
{
    const bool asistencia = perfil.registro == RegistroDiario::Asistencia;
    const QString dia = perfil.clase == ClaseListado::Sms ? QStringLiteral("dia") : QStringLiteral("día");
    return QStringLiteral("No se ha registrado %1 este %2 en ")
        .arg(asistencia ? QStringLiteral("asistencia") : QStringLiteral("atrasos"), dia);
}

QStringList ColumnasCampus(const PerfilDiario& perfil)
{
    const bool asistencia = perfil.registro == RegistroDiario::Asistencia;
    if (perfil.clase == ClaseListado::Consolidado)
        return {QStringLiteral("Celular"), QStringLiteral("Estudiante"), QStringLiteral("Sede"), QStringLiteral("Apoderado"),
                QStringLiteral("Curso"),
                asistencia ? QStringLiteral("numero_inasistencias_mes") : QStringLiteral("numero_atrasos_mes")};
    if (asistencia)
        return {QStringLiteral("Celular"), QStringLiteral("Estudiante"), QStringLiteral("Alumno"), QStringLiteral("Grado"),
                QStringLiteral("Letra"),   QStringLiteral("Nivel"),      QStringLiteral("Sede")};
    return {QStringLiteral("Celular"), QStringLiteral("Estudiante"), QStringLiteral("Sede")};
}

RecordSet ConsultaCampus(const PerfilDiario& perfil, const DiaInforme& dia, const SedeListado& sede,
                         const AjustesConsolidado& ajustes, Connection& cn)
{
    const QString tabla = tablaDe(perfil.registro);
    const QString marca = marcaDe(perfil.registro);
    const QString comun = QStringLiteral(
                              "FROM %1 r JOIN codigos_ensenanza ce ON ce.cod_ens = r.cod_ens "
                              "JOIN postulantes p ON p.ci_alu = r.ci_alu "
                              "JOIN apo_x_alu x ON x.ci_alu = r.ci_alu AND x.agno = r.agno "
                              "JOIN apoderados ap ON ap.rut_apo = x.rut_apo ")
                              .arg(tabla);
    const QString dondeDia = QStringLiteral("r.agno = ? AND r.MES_ASIS = ? AND SUBSTRING(r.ASIS, ?, 1) = BINARY ?");
    if (perfil.clase == ClaseListado::Consolidado) {
        const QString columna = perfil.registro == RegistroDiario::Asistencia ? QStringLiteral("numero_inasistencias_mes")
                                                                                : QStringLiteral("numero_atrasos_mes");
        return cn.query(
            QStringLiteral(
                "SELECT ap.cel_apo AS Celular, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS Estudiante, "
                "IF(e.nom_est = ?, ?, e.nom_est) AS Sede, "
                "CONCAT(ap.ape1_apo, ' ', ap.ape2_apo, ' ', ap.noms_apo) AS Apoderado, "
                "IF(r.cod_ens IN ('110', '310'), CONCAT(r.num_gra, 'º ', ce.des_ens_abrev, ' ', r.let_cur), "
                "CONCAT(ce.des_ens_abrev, ' ', r.let_cur)) AS Curso, r.ASI_R - r.ASI_T AS ") +
                columna + QLatin1Char(' ') + comun +
                QStringLiteral("CROSS JOIN establecimientos e WHERE r.ACTIVO_ALU = 'SI' AND ") + dondeDia +
                QStringLiteral(" ORDER BY ce.ord_ens, r.num_gra, r.let_cur, Estudiante"),
            {ajustes.red, ajustes.sedeRed, dia.anno, dia.codigoMes, dia.dia, marca});
    }
    if (perfil.registro == RegistroDiario::Asistencia) {
        return cn.query(
            QStringLiteral("SELECT ap.cel_apo AS Celular, SUBSTRING_INDEX(p.nom_alu, ' ', 1) AS Estudiante, "
                           "CONCAT(p.nom_alu, ' ', p.ape_pat_alu, ' ', p.ape_mat_alu) AS Alumno, c.num_gra AS Grado, "
                           "c.let_cur AS Letra, ce.des_ens_abrev AS Nivel, ? AS Sede ") +
                comun +
                QStringLiteral("JOIN (SELECT ci_alu, num_gra, let_cur FROM (SELECT ci_alu, num_gra, let_cur, "
                               "ROW_NUMBER() OVER (PARTITION BY ci_alu ORDER BY num_gra, let_cur) AS n FROM alu_x_cur "
                               "WHERE agno = ? AND activo_alu = 'SI') u WHERE n = 1) c ON c.ci_alu = r.ci_alu WHERE ") +
                dondeDia + QStringLiteral(" ORDER BY ce.ord_ens, r.num_gra, r.let_cur, Estudiante"),
            {sede.nombre, dia.anno, dia.anno, dia.codigoMes, dia.dia, marca});
    }
    return cn.query(QStringLiteral("SELECT ap.cel_apo AS Celular, SUBSTRING_INDEX(p.nom_alu, ' ', 1) AS Estudiante, "
                                   "? AS Sede ") +
                        comun + QStringLiteral("WHERE r.ACTIVO_ALU = 'SI' AND ") + dondeDia +
                        QStringLiteral(" ORDER BY ce.ord_ens, r.num_gra, r.let_cur, Estudiante"),
                    {sede.nombre, dia.anno, dia.codigoMes, dia.dia, marca});
}

std::vector<ResultadoSede> ListadoCampus(const PerfilDiario& perfil, const DiaInforme& dia,
                                         const AjustesConsolidado& ajustes, const ConectaSede& conecta)
{
    std::vector<ResultadoSede> resultados;
    for (const SedeListado& sede : ajustes.sedesDe(perfil)) {
        ResultadoSede r{sede, std::nullopt, {}};
        std::shared_ptr<Connection> cn;
        try {
            cn = conecta(sede.baseDatos);
        } catch (const platform::DbError& e) {
            r.falla = e.message();
        }
        if (!cn) {
            if (r.falla.isEmpty())
                r.falla = QStringLiteral("no se pudo conectar");
        } else {
            try {
                r.filas = ConsultaCampus(perfil, dia, sede, ajustes, *cn);
            } catch (const platform::DbError& e) {
                r.falla = e.message();
            }
            cn->close();
        }
        resultados.push_back(std::move(r));
    }
    return resultados;
}

}  // namespace kalmeo::attendance
