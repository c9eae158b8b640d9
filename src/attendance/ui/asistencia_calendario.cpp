#include "attendance/ui/asistencia_calendario.h"

#include "common/fechas.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace kalmeo::common {

namespace {

qint64 anioNumero(const QString& anno)
{
    return anno.trimmed().toLongLong();
}

QString mesCorto(const QString& mes)
{
    return mes.left(3).toUpper();
}

void vaciaTexto(QComboBox* combo)
{
    if (!combo)
        return;
    if (combo->isEditable())
        combo->setEditText(QString());
    else
        combo->setCurrentIndex(-1);
}

}  // namespace

ConsultaSql ConsultaAsistencia(int tipo, const QString& anno, const QString& codEns, const QString& numGra,
                               const QString& letCur, const QString& mes)
{
    auto faltan = [](std::initializer_list<const QString*> valores) {
        for (const QString* v : valores)
            if (v->isEmpty())
                return true;
        return false;
    };
    auto error = [] {
        platform::msgBox(QStringLiteral("Error Interno: Problemas con los parametros para generar las Listas\n"
                                        "El programa se detendra.\n"
                                        "Notifique el problema para establecer soluciones"),
                         platform::Icon::Critical, QStringLiteral("Error de Seleccion"));
        return ConsultaSql{};
    };
    const qint64 agno = anioNumero(anno);
    switch (tipo) {
    case 1:
        if (faltan({&codEns, &numGra, &letCur}))
            return error();
        return {QStringLiteral(
                    "SELECT axc.CI_ALU, m.NUM_MAT, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU, p.SEX_ALU, m.FEC_MAT, "
                    "m.FEC_RETIRO, axc.FEC_CAM, axc.FEC_ING_CURSO, axc.ACTIVO_ALU "
                    "FROM alu_x_cur axc "
                    "JOIN matriculas m ON m.CI_ALU = axc.CI_ALU AND m.FEC_MAT = axc.FEC_MAT "
                    "JOIN postulantes p ON p.CI_ALU = axc.CI_ALU "
                    "WHERE axc.COD_ENS = ? AND axc.NUM_GRA = ? AND axc.LET_CUR = ? "
                    "AND m.anno_mat = ? AND axc.agno = m.anno_mat "
                    "AND (axc.ACTIVO_ALU = m.ACTIVO_ALU OR (axc.ACTIVO_ALU = 'NO' AND m.FEC_RETIRO = '1111-11-11')) "
                    "ORDER BY axc.FEC_ING_CURSO, m.NUM_MAT, p.APE_PAT_ALU, p.APE_MAT_ALU, p.NOM_ALU"),
                {codEns, numGra, letCur, agno}};
    case 2:
        if (faltan({&codEns, &numGra, &letCur, &mes}))
            return error();
        return {QStringLiteral("SELECT * FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? "
                               "AND MES = ? AND agno = ?"),
                {codEns, numGra, letCur, mes.toUpper(), agno}};
    case 4:
        return {QStringLiteral("SELECT DISTINCT NUM_GRA FROM CAL_X_CUR WHERE COD_ENS = ? AND MES = ? AND agno = ?"),
                {codEns, mes.toUpper(), agno}};
    case 5:
        return {QStringLiteral(
                    "SELECT LET_CUR FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND MES = ? AND agno = ?"),
                {codEns, numGra, mes, agno}};
    case 6:
        return {QStringLiteral("SELECT DISTINCT c.COD_ENS, e.DES_ENS FROM CAL_X_CUR c "
                               "JOIN codigos_ensenanza e ON e.COD_ENS = c.COD_ENS "
                               "WHERE UPPER(LEFT(c.MES, 3)) = ? AND c.agno = ?"),
                {mes.toUpper(), agno}};
    case 7:
        return {QStringLiteral("SELECT DISTINCT MES FROM CAL_X_CUR WHERE agno = ?"), {agno}};
    default:
        return {};
    }
}

void PreparaCalendario(const ControlesCalendario& ventana, const QString& anno, platform::Connection& cn)
{
    vaciaTexto(ventana.cmbListaMeses);
    vaciaTexto(ventana.cmbModalidad);
    vaciaTexto(ventana.cmbListaNiveles);
    vaciaTexto(ventana.cmbListaLetras);
    if (ventana.optFormaGrilla0)
        ventana.optFormaGrilla0->setChecked(true);
    if (ventana.cmbListaMeses)
        LlenaComboMeses(*ventana.cmbListaMeses, anno, cn);

    if (platform::FlexGrid* g = ventana.gridCalend) {
        g->clear();
        g->setRows(7);
        g->setFormatString(QStringLiteral("|^Lun|^Mar|^Mie|^Jue|^Vie|^Sab|^Dom"));
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setColWidth(0, 100);
        for (int c = 1; c <= 7; ++c)
            g->setColWidth(c, 370);
    }
}

void LlenaCalendario(platform::FlexGrid& grilla, const QString& mes, int anno)
{
    const int numero = NumeroMes(mes);
    const int dias = DiasDelMes(numero, anno);
    const int primero = PrimerDiaSemana(numero, anno);
    int dia = 1;
    bool empezado = false;
    for (int semana = 1; semana <= 6; ++semana) {
        for (int columna = 1; columna <= 7; ++columna) {
            if (semana == 1 && columna == primero)
                empezado = true;
            if (empezado && dia <= dias) {
                grilla.setRow(semana);
                grilla.setCol(columna);
                grilla.setTextMatrix(semana, columna, QString::number(dia));
                if (columna == 7)
                    grilla.setCellBackColor(semana, columna, QColor(255, 80, 32));
                ++dia;
            } else {
                grilla.setTextMatrix(semana, columna, QString());
            }
        }
    }
}

void LlenaComboMeses(QComboBox& lista, const QString& anno, platform::Connection& cn)
{
    lista.clear();
    const ConsultaSql consulta = ConsultaAsistencia(7, anno, {}, {}, {}, {});
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    std::array<QString, 12> nombres;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString nombre = NombreMesAbrev(textoCampo(rs.at(i, 0)).trimmed().toUpper());
        const int numero = NumeroMes(nombre);
        if (numero >= 1 && numero <= 12)
            nombres[static_cast<size_t>(numero - 1)] = nombre;
    }
    for (const QString& nombre : nombres)
        if (!nombre.isEmpty())
            lista.addItem(nombre);
}

void LlenaComboEnsenanzas(QComboBox& lista, const QString& mes, const QString& anno, platform::Connection& cn)
{
    const ConsultaSql consulta = ConsultaAsistencia(6, anno, {}, {}, {}, mesCorto(mes));
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    lista.clear();
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        lista.addItem(textoCampo(rs.at(i, 0)) + QLatin1Char(' ') + textoCampo(rs.at(i, 1)));
}

void LlenaComboGrados(QComboBox& lista, const QString& codEns, const QString& mes, const QString& anno,
                      platform::Connection& cn)
{
    const ConsultaSql consulta = ConsultaAsistencia(4, anno, codEns, {}, {}, mesCorto(mes));
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    lista.clear();
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        lista.addItem(textoCampo(rs.at(i, 0)));
}

double PorcentajeAsistencia(const QString& ciAlu, const QString& codEns, const QString& numGra,
                            const QString& /*letCur: a change of letter within the grade still counts*/,
                            const QString& anno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT SUM(ASI_R), SUM(ASI_T) FROM asistencia "
                       "WHERE ci_alu = ? AND cod_ens = ? AND num_gra = ? AND agno = ?"),
        {ciAlu, codEns, numGra, anioNumero(anno)});
    if (rs.isEmpty() || rs.field(0).isNull())
        return 100.0;
    const double dias = rs.field(0).toDouble();
    if (dias == 0)
        return 100.0;
    return 100.0 * rs.field(1).toDouble() / dias;
}

}  // namespace kalmeo::common
