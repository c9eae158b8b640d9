#include "students/enrolment/reinscripcion.h"

#include "common/ajustes_protegidos.h"
#include "common/cursos.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"
#include "students/enrolment/matricula.h"
#include "students/enrolment/matricula_masiva.h"
#include "common/conexion.h"
#include "data/apoderados.h"
#include "finance/ledger/deudores.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using FinReinscripcion = ResultadoReinscripcion::Fin;

namespace {

ResultadoReinscripcion finReinscripcion(FinReinscripcion fin, const QString& texto, Icon icono = Icon::Information,
                                        const QString& titulo = {})
{
    ResultadoReinscripcion r;
    r.fin = fin;
    if (!texto.isEmpty())
        r.mensajes.push_back(MessageRequest{texto, titulo, icono});
    return r;
}

void agregaAvisos(ResultadoReinscripcion& r, const finance::Avisos& avisos)
{
    r.mensajes.insert(r.mensajes.end(), avisos.mensajes.begin(), avisos.mensajes.end());
}

// The guardian of Y + 1 has protested cheques, or the student has.
bool conProtestosReinscripcion(const QString& ciAlu, int agnoProximo, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu a JOIN fnza_protestados p ON CONCAT(p.rut, '-', p.digito) = a.rut_apo "
                                    "WHERE a.ci_alu = ? AND a.agno = ? UNION ALL "
                                    "SELECT 1 FROM fnza_protestados_alumno WHERE rut = ? LIMIT 1"),
                     {ciAlu, agnoProximo, ciAlu})
                .isEmpty();
}

data::TiposPagoMatricula tiposPagoDe(const SolicitudReinscripcion& s)
{
    data::TiposPagoMatricula t;
    t.beca = s.beca == 1;
    t.mbeca = s.beca == 2;
    t.cup = s.pago == 1;
    t.cont = s.pago == 2;
    t.cheq = s.pago == 3;
    t.contCheq = s.contadoCheque;
    t.contTran = s.contadoTransferencia;
    return t;
}

}  // namespace

std::optional<BloqueoReinscripcion> RevisaBloqueosReinscripcion(const SolicitudReinscripcion& s, const QString& rutApo,
                                                                Connection& cn, TramoBloqueos tramo)
{
    auto bloqueo = [](int paso, const QString& texto, Icon icono = Icon::Information) {
        return std::optional<BloqueoReinscripcion>(BloqueoReinscripcion{paso, MessageRequest{texto, {}, icono}});
    };
    auto hay = [&](const char* sql, const platform::Params& valores) {
        return !cn.query(QString::fromLatin1(sql), valores).isEmpty();
    };
    auto en = [&](TramoBloqueos t) { return tramo == TramoBloqueos::Todos || tramo == t; };
    if (en(TramoBloqueos::Alumno)) {
        if (s.matricular && s.pago == 2 && !s.contadoCheque && !s.contadoTransferencia)
            return bloqueo(1, QStringLiteral("Si selecciona la forma de pago Contado, debe marcar cheques o transferencia"));
        if (s.codEns == QLatin1String("310") && s.numGra == 4 && !s.repite)
            return bloqueo(2, QStringLiteral("Alumno de 4° Medio NO puede ser matriculado si no es repitente."), Icon::None);
    }
    if (en(TramoBloqueos::Alumno) && s.matricular) {
        const auto cond = cn.query(QStringLiteral("SELECT condicional FROM fnza_bloqueados_condicionales WHERE rut = ? LIMIT 1"),
                                   {s.ciAlu});
        if (!cond.isEmpty())
            return bloqueo(4, cond.field(0).toString().size() > 1
                                  ? QStringLiteral("El alumno no puede ser matriculado porque se encuentra CONDICIONAL")
                                  : QStringLiteral("El alumno no puede ser matriculado porque tiene CANCELACIÓN de matricula"));
        if (hay("SELECT 1 FROM fnza_repitentes WHERE ci_alu = ? LIMIT 1", {s.ciAlu}))
            return bloqueo(5, QStringLiteral("El alumno no puede ser matriculado porque se encuentra con posible repitencia."));
        if (hay("SELECT 1 FROM fnza_sae WHERE ci_alu = ? AND agno = ? LIMIT 1", {s.ciAlu, s.agno + 1}))
            return bloqueo(6, QStringLiteral("Alumno bloqueado por SAE, no puede ser matriculado."));
    }
    if (en(TramoBloqueos::ChequesApoderado)) {
        if (hay("SELECT 1 FROM fnza_enmendados WHERE rut = ? LIMIT 1", {rutApo}))
            return bloqueo(11, QStringLiteral("No es posible realizar la matricula, Apoderado con cheques enmendados"));
        if (hay("SELECT 1 FROM fnza_cheques_rescatados WHERE rut_apo = ? LIMIT 1", {rutApo}))
            return bloqueo(12, QStringLiteral("No es posible realizar la matricula, Apoderado con cheques rescatados"));
    }
    if (!en(TramoBloqueos::ListaColegio))
        return std::nullopt;
    // The guardian blocked on this campus while linked to a student: the Part's student-by-student
    // search always stops at the first such student.
    if (hay("SELECT 1 FROM fnza_lista_negra_apoderados n JOIN apo_x_alu a ON a.rut_apo = n.ci_apo "
            "WHERE n.ci_apo = ? AND n.bloqueado = 1 LIMIT 1",
            {rutApo}))
        return bloqueo(15, QStringLiteral("Apoderado o Alumnos con cheques protestados"));
    return std::nullopt;
}

std::optional<MessageRequest> RevisaCodigoRepitencia(const QString& tecleado)
{
    const QString guardado = common::ajustesAccesos().CodRepitencia;
    if (guardado.isEmpty())
        return MessageRequest{QStringLiteral("Este equipo no tiene configurado el código de autorización de repitencia "
                                             "([Accesos] CodRepitencia).\n\nInformación no guardada."),
                              QStringLiteral("No Autorizado."), Icon::Warning};
    if (!common::codigoAccesoCoincide(tecleado, guardado))
        return MessageRequest{QStringLiteral("Código de autorización incorrecto.\n\nInformación no guardada."),
                              QStringLiteral("No Autorizado."), Icon::Warning};
    return std::nullopt;
}

VinculoProximo AseguraVinculoProximo(const QString& ciAlu, int agno, Connection& cn)
{
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        if (!cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? LIMIT 1 FOR UPDATE"),
                      {ciAlu, agno + 1})
                 .isEmpty())
            return VinculoProximo::Existente;
        const auto actual = data::VinculosDelAnno(ciAlu, agno, cn);
        if (actual.empty())
            return VinculoProximo::SinVinculo;
        data::EscritorReinscripcion(cn).vinculaApoderado(ciAlu, actual.front().rutApo, actual.front().parentApo, agno + 1);
        tx.commit();
        return VinculoProximo::Copiado;
    });
}

EstadoReinscripcion LeeEstadoReinscripcion(const QString& ciAlu, int agnoProximo, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT COUNT(*), MAX(fec_mat), (SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = ? "
                                            "AND agno = ? AND activo_alu = 'SI') FROM matriculas WHERE ci_alu = ? "
                                            "AND anno_mat = ? AND activo_alu = 'SI'"),
                             {ciAlu, agnoProximo, ciAlu, agnoProximo});
    EstadoReinscripcion e;
    e.cuenta = rs.at(0, 0).toLongLong();
    e.fecMat = rs.at(0, 1).toDate();
    e.conCurso = rs.at(0, 2).toLongLong() > 0;
    return e;
}

ResultadoReinscripcion GuardaReinscripcion(const SolicitudReinscripcion& s, const EstadoReinscripcion& visto,
                                           Connection& cn)
{
    if (s.pago < 0 || s.beca < 0)
        return finReinscripcion(FinReinscripcion::FaltanDatos, QStringLiteral("Faltan datos que completar"), Icon::Warning,
                                QStringLiteral("VALIDACION"));
    const int proximo = s.agno + 1;
    return platform::retryTransaction(cn, [&]() -> ResultadoReinscripcion {
        platform::Transaction tx(cn);
        data::BloqueaPostulante(s.ciAlu, cn);
        const EstadoReinscripcion estado = LeeEstadoReinscripcion(s.ciAlu, proximo, cn);
        if (!(estado == visto))
            return finReinscripcion(FinReinscripcion::CambiadoPorOtro,
                                    QStringLiteral("La matrícula de %1 para %2 cambió en otro equipo mientras usted la "
                                                   "revisaba. Seleccione nuevamente al alumno.")
                                        .arg(s.ciAlu)
                                        .arg(proximo));
        if (cn.query(QStringLiteral("SELECT 1 FROM apo_x_alu WHERE ci_alu = ? AND agno = ? LIMIT 1"), {s.ciAlu, proximo})
                .isEmpty())
            return finReinscripcion(FinReinscripcion::SinApoderado,
                                    QStringLiteral("El alumno no tiene apoderado en %1 ni en %2: asígnele uno antes de "
                                                   "matricularlo.")
                                        .arg(s.agno)
                                        .arg(proximo));
        if (estado.cuenta == 0 && !s.cargos)
            return ResultadoReinscripcion{FinReinscripcion::SinCambios, {}};
        if (estado.cuenta > 0 && estado.conCurso)
            return finReinscripcion(FinReinscripcion::ConCurso, QStringLiteral("El alumno tiene curso asignado, no se pueden realizar "
                                                                  "movimientos mientras este sea el caso"),
                                    Icon::None);
        ResultadoReinscripcion r;
        if (estado.cuenta > 0 && !s.cargos) {
            if (data::BorraMatriculaProxima(s.ciAlu, proximo, estado.fecMat, cn) == 0)
                return finReinscripcion(FinReinscripcion::EliminacionVacia,
                                        QStringLiteral("No se encontró la matrícula del alumno para %1: no se eliminó "
                                                       "nada ni se quitaron sus cuotas.")
                                            .arg(proximo));
            agregaAvisos(r, finance::RecalculaCuota_Alu_Retiro(s.ciAlu, estado.fecMat, cn, proximo));
            data::RegistraLogMatriculaProxima(s.ciAlu, estado.fecMat, proximo, QStringLiteral("Matricula Eliminada"), cn);
            data::BitacoraAlumno(s.ciAlu, QStringLiteral("El alumno fue DESMATRICULADO para el período %1").arg(proximo), cn);
            tx.commit();
            r.fin = FinReinscripcion::Eliminado;
            r.mensajes.insert(r.mensajes.begin(),
                              MessageRequest{QStringLiteral("Matricula del alumno eliminada"), QStringLiteral("Kalmeo"),
                                             Icon::Information});
            return r;
        }

        NivelSiguiente nivel{s.codEns, s.numGra};
        if (!s.repite) {
            const auto siguiente = NivelSiguienteGeneral(s.codEns, s.numGra);
            if (!siguiente)
                return finReinscripcion(FinReinscripcion::NivelInvalido,
                                        QStringLiteral("Tipo de enseñanza no valido o incorrecto para el alumno ") + s.ciAlu,
                                        Icon::Critical);
            nivel = *siguiente;
        }
        if (conProtestosReinscripcion(s.ciAlu, proximo, cn))
            return finReinscripcion(FinReinscripcion::Protestos, QStringLiteral("El alumno tiene cheques protestados."), Icon::Critical,
                                    QStringLiteral("Alumno no puede ser matriculado"));

        data::FilaMatriculaProxima fila;
        fila.ciAlu = s.ciAlu;
        fila.anno = proximo;
        fila.fecMatR = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
        fila.codEns = nivel.codEns;
        fila.numGra = nivel.numGra;
        fila.codJor = QString::number(s.codJor.trimmed().toInt());
        fila.confirmado = s.matricular;
        fila.usuario = common::loginState().NombreUsuario;
        const QString confirmada = s.matricular ? QStringLiteral("SI") : QStringLiteral("NO");
        if (estado.cuenta == 0) {
            fila.fecMat = s.fechaPanel;
            const qint64 n = data::InsertaMatriculaProxima(fila, cn);
            data::RegistraLogMatriculaProxima(
                s.ciAlu, fila.fecMat, proximo,
                QStringLiteral("Matricula Creada - Accion:%1 - Confirmada:%2").arg(n).arg(confirmada), cn);
        } else {
            fila.fecMat = s.fechaPanel;
            const qint64 n = data::ActualizaMatriculaProxima(fila, estado.fecMat, cn);
            if (n == 0)
                return finReinscripcion(FinReinscripcion::CambiadoPorOtro,
                                        QStringLiteral("No se pudo actualizar la matricula en la B.D."), Icon::Critical);
            agregaAvisos(r, finance::RecalculaCuota_Alu_Retiro(s.ciAlu, QDate(proximo, 2, 2), cn, 0));
            data::RegistraLogMatriculaProxima(
                s.ciAlu, estado.fecMat, proximo,
                QStringLiteral("Matricula Actualizada - Accion:%1 - Confirmada:%2").arg(n).arg(confirmada), cn);
        }
        data::BitacoraAlumno(s.ciAlu,
                             QStringLiteral("El alumno fue matriculado en %1º %2, para el período %3")
                                 .arg(nivel.numGra)
                                 .arg(common::AbreviaturaEnsenanza(nivel.codEns))
                                 .arg(proximo),
                             cn);
        const data::TiposPagoMatricula tipos = tiposPagoDe(s);
        if (data::FijaTiposPagoMatricula(s.ciAlu, proximo, fila.fecMat, tipos, cn) > 0)
            data::RegistraLogTiposPagoProxima(s.ciAlu, fila.fecMat, proximo, tipos, cn);
        const finance::Resultado<bool> plan = finance::RecalculaCuota_Alu(s.ciAlu, proximo, cn);
        if (!plan.valor) {
            ResultadoReinscripcion fallo = finReinscripcion(
                FinReinscripcion::PlanFallido,
                QStringLiteral("No se pudo calcular el plan de cuotas de %1; la matrícula no fue guardada.").arg(proximo),
                Icon::Critical);
            agregaAvisos(fallo, plan.avisos);
            return fallo;
        }
        agregaAvisos(r, plan.avisos);
        if (proximo >= 2023)
            data::CopiaContabilidad(s.ciAlu, proximo, cn);
        tx.commit();
        r.fin = FinReinscripcion::Guardado;
        r.mensajes.insert(r.mensajes.begin(), MessageRequest{QStringLiteral("Informacion del alumno guardada"),
                                                             QStringLiteral("LISTO"), Icon::Information});
        return r;
    });
}

DeudaReinscripcion LeeDeudaReinscripcion(const QString& ciAlu, Connection& cn)
{
    DeudaReinscripcion d;
    const finance::ResultadoDeudor deuda = finance::ValidaDeudor(ciAlu, cn);
    d.deudor = deuda.deudor;
    if (!d.deudor)
        return d;
    const QString usuario = common::loginState().UsuarioActual;
    bool numerico = false;
    d.permiso = cn.scalar(QStringLiteral("SELECT matricular_con_deuda FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1"),
                          {usuario})
                    .toString()
                    .trimmed()
                    .toLongLong(&numerico);
    if (!numerico)
        d.permiso = 0;
    d.equipo = cn.scalar(QStringLiteral("SELECT equipo FROM usuario_desbloqueo_matricula WHERE usuario = ? LIMIT 1"), {usuario})
                   .toString();
    const finance::DeudorTitular& t = deuda.titular;
    QString texto;
    if (t.motivo != QLatin1String("cheques protestados"))
        texto = QStringLiteral("Alumno No puede ser matriculado porque el ") + t.quien + QStringLiteral(" tiene deuda, en ") +
                t.lugar;
    else if (t.quien == QLatin1String("titular"))
        texto = QStringLiteral("Alumno No puede ser matriculado porque el Titular tiene cheques protestados, en ") + t.lugar;
    else
        texto = QStringLiteral("Alumno No puede ser matriculado porque el apoderado tiene cheques protestados, en ") + t.lugar;
    d.rechazo = MessageRequest{texto, {}, Icon::Critical};
    return d;
}

std::optional<MessageRequest> RevisaEquipoDeudaReins(const DeudaReinscripcion& d, const QString& equipo)
{
    if (d.equipo == QLatin1String("TODOS") || d.equipo == equipo)
        return std::nullopt;
    return MessageRequest{QStringLiteral("No puede matricular con deuda de otro equipo que no sea el suyo"), {},
                          Icon::Information};
}

bool CelularValidoReins(const QString& texto)
{
    // The column holds 16 characters: a longer number is refused, never cut.
    const qsizetype largo = telefonoComoNumero(texto).size();
    return largo >= 8 && largo <= 16;
}

bool EmailValidoReins(const QString& texto)
{
    return texto.size() >= 8 && texto.size() <= 150 && texto.contains(QLatin1Char('@')) && texto.contains(QLatin1Char('.'));
}

ContactoReinscripcion LeeContactoReinscripcion(const QString& rutApo, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT cel_apo, email FROM apoderados WHERE rut_apo = ?"), {rutApo});
    if (rs.isEmpty())
        return {};
    return {rs.field(0).toString(), rs.field(1).toString()};
}

void GuardaCelularReinscripcion(const QString& rutApo, const QString& tecleado, Connection& cn)
{
    data::ActualizaCelularApoderado(rutApo, telefonoComoNumero(tecleado), cn);
}

void GuardaEmailReinscripcion(const QString& rutApo, const QString& tecleado, Connection& cn)
{
    data::ActualizaCorreoApoderado(rutApo, tecleado, cn);
}

std::optional<MessageRequest> RevisaListasComunesReinscripcion(const QString& rutApo, const QString& ciAlu, Connection& cn)
{
    struct CierraComunes {
        ~CierraComunes() { common::ConexionComunes.reset(); }
    } cierre;
    if (auto sinComunes = AbreConexionComunes())
        return sinComunes;
    Connection& comunes = *common::ConexionComunes;
    const AjustesMatricula ajustes = ajustesMatricula(cn);
    const QString cola = QStringLiteral(", si desea matricular necesita autorizacion de ") + ajustes.autorizaApoderados +
                         QStringLiteral(", comunicarse al fono ") + ajustes.fonoAutoriza;
    const auto apo = comunes.query(QStringLiteral("SELECT l.motivo, c.nombre FROM fnza_lista_negra_apoderados l JOIN colegios c "
                                                  "ON c.colegio = l.colegio WHERE l.ci_apo = ? AND l.bloqueado = 1 LIMIT 1"),
                                   {rutApo});
    if (!apo.isEmpty()) {
        const QString motivo = apo.field(0).toString();
        // Only the cheque reasons name the campus that blocked.
        const bool deCheques = motivo == QLatin1String("Apoderado con cheque(s) protestado(s) sin regularizar") ||
                               motivo == QLatin1String("Apoderado con cheque(s) en cartera vencido(s) y sin regularizar");
        return MessageRequest{QStringLiteral("El apoderado no puede matricular por ") + motivo +
                                  (deCheques ? QStringLiteral(" en ") + apo.field(1).toString() : QString()) + cola,
                              {}, Icon::Information};
    }
    const auto alu = comunes.query(QStringLiteral("SELECT l.motivo, c.nombre FROM fnza_lista_negra_alumnos l JOIN colegios c "
                                                  "ON c.colegio = l.colegio WHERE l.ci_alu = ? AND l.bloqueado = 1 LIMIT 1"),
                                   {ciAlu});
    if (!alu.isEmpty())
        return MessageRequest{QStringLiteral("El alumno no puede ser matriculado porque el ") + alu.field(0).toString() +
                                  QStringLiteral(" en ") + alu.field(1).toString() + cola,
                              {}, Icon::Information};
    return std::nullopt;
}

bool RepitenteRegistradoReins(const QString& ciAlu, int agno, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM matriculas WHERE anno_mat = ? AND cod_sit = 'R' AND ci_alu = ? LIMIT 1"),
                     {agno, ciAlu})
                .isEmpty();
}

}  // namespace kalmeo::students
