/*
 * Supplies the scholarship application form with its choices and last year's data, checks and
 * scores what was entered, and builds the record to store. Entries travel as an EntradaFicha: a
 * check returns the first missing field, LeeNumerosFicha turns the typed amounts into numbers,
 * PuntuaEntrada scores them, and GuardaFicha stores entries, numbers and scores together. Scoring
 * and saving have separate checks because some applications can be saved with just a student and a
 * type. Course, averages and fees are taken from the year before the application.
 */
#include "finance/scholarships/ficha_beca.h"

#include "common/dinero.h"
#include "common/fechas.h"
#include "common/notas_texto.h"
#include "common/patron_like.h"
#include "finance/ledger/mensualidades.h"

#include <limits>
#include <stdexcept>

namespace kalmeo::finance {

using platform::Connection;

namespace {

constexpr int kPrimerAgnoFicha = 2005;

const QString kNombrePostulante = QStringLiteral("CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)");

bool fichaEnBlanco(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// The two helpers differ in the last value: false for a failure in a list, true for one in a text
// box. Messages are read as UTF-8 because they carry accents, while control names are plain ASCII.
FallaFicha fallaDeLista(const char* mensaje, const char* control)
{
    return {QString::fromUtf8(mensaje), QString::fromLatin1(control), false};
}
FallaFicha fallaDeCaja(const char* mensaje, const char* control)
{
    return {QString::fromUtf8(mensaje), QString::fromLatin1(control), true};
}

// The socio-economic types ask everything unless the sub-type is "Funcionario" (its first entry).
bool pideTodoFicha(const EntradaFicha& e)
{
    // Any sub-type index other than 0 asks for everything. Free disposal and Ninguno don't,
    // whatever the sub-type says.
    return (e.tipo == TipoFicha::Socioeconomica || e.tipo == TipoFicha::SocioeconomicaVulnerable) &&
           e.subtipoSocio != 0;
}

}  // namespace

// The position in kTiposBeca is cast straight to the enum, so the first three enum values must
// keep the order of that array. FichaAGuardar relies on the same match in the other direction. The
// text must be equal to the letter.
TipoFicha TipoFichaDeTexto(const QString& texto)
{
    for (int i = 0; i < 3; ++i)
        if (texto == QString::fromUtf8(kTiposBeca[i]))
            return static_cast<TipoFicha>(i);
    return TipoFicha::Ninguno;
}

// Newest first, from next year down to the first year: a date in 2024 gives 2025, 2024 and so on
// to 2005. A date before 2005 gives 2005 alone, so the list is not empty even then.
QList<int> AgnosFicha(QDate hoy)
{
    const int tope = hoy.year() < kPrimerAgnoFicha ? kPrimerAgnoFicha : hoy.year() + 1;
    QList<int> agnos;
    for (int a = tope; a >= kPrimerAgnoFicha; --a)
        agnos << a;
    return agnos;
}

QStringList RespuestasDelAgno(TablaPuntaje tabla, int agno, Connection& cn)
{
    // Table and column names can't be bound as parameters, so each table has its whole statement
    // written out. A value without a case throws instead of running a query.
    const char* sql = nullptr;
    switch (tabla) {
    case TablaPuntaje::JefeHogar:
        sql = "SELECT jefehogar FROM becas_jefehogar WHERE agno = ?";
        break;
    case TablaPuntaje::Vivienda:
        sql = "SELECT vivienda FROM becas_vivienda WHERE agno = ?";
        break;
    case TablaPuntaje::SituacionLaboral:
        sql = "SELECT situacion FROM becas_situacionlaboral WHERE agno = ?";
        break;
    default:
        throw std::invalid_argument("RespuestasDelAgno: not an answer table of the form");
    }
    const platform::RecordSet rs = cn.query(QString::fromLatin1(sql), {agno});
    QStringList r;
    r.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

// Unlike a search tied to one year, an enrolment of any year is enough here. EXISTS keeps a
// student with several enrolments to one entry, and ci_alu settles the order of namesakes.
std::vector<AlumnoFicha> AlumnosFichaPorNombre(const QString& inicio, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, %1 FROM postulantes p WHERE %1 LIKE ? ESCAPE '!' "
                       "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu) "
                       "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu")
            .arg(kNombrePostulante),
        {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    std::vector<AlumnoFicha> r;
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

// Looks at the year before the application: for 2025 it reads the course of 2024. An active place
// is preferred, and an inactive one counts only when its fec_cam is '1111-11-11'. MySQL
// comparisons give 1 or 0, so ordering by them with DESC puts the matches first, for the place and
// for the guardian alike. The LEFT JOIN keeps a course whose teaching code has no description.
std::optional<CursoFicha> CursoAnteriorFicha(const QString& run, int agno, Connection& cn)
{
    // The guardian of that year, else of the latest year the student has one.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.num_gra, c.let_cur, e.des_ens, UPPER(c.activo_alu) = 'SI', "
                       "(SELECT CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo) FROM apo_x_alu x "
                       "JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE x.ci_alu = c.ci_alu "
                       "ORDER BY x.agno = c.agno DESC, x.agno DESC LIMIT 1) "
                       "FROM alu_x_cur c LEFT JOIN codigos_ensenanza e ON e.cod_ens = c.cod_ens "
                       "WHERE c.ci_alu = ? AND c.agno = ? AND (UPPER(c.activo_alu) = 'SI' "
                       "OR (c.activo_alu = 'NO' AND c.fec_cam = '1111-11-11')) "
                       "ORDER BY UPPER(c.activo_alu) = 'SI' DESC LIMIT 1"),
        {run, agno - 1});
    if (rs.isEmpty())
        return std::nullopt;
    CursoFicha c;
    c.nivel = rs.at(0, 0).toString();
    c.letra = rs.at(0, 1).toString();
    c.modalidad = rs.at(0, 2).toString();
    // Column 3 is the SQL comparison with 'SI', so it arrives as 1 or 0 and not as the stored
    // text.
    c.estado = rs.at(0, 3).toInt() == 1 ? QStringLiteral("ACTIVO") : QStringLiteral("RETIRADO");
    c.apoderado = rs.at(0, 4).toString();
    return c;
}

// Sums in tenths avoid floating point: marks of 6.5 and 5.8 arrive as 123 over 2 rows. Subject 13
// is left out of the sums and of the row count.
PromediosFicha CargaPromedios(const QString& run, int agno, Connection& cn)
{
    // The averages are whole tenths (DECIMAL(3,1)): their sums in tenths are exact.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(p1 * 10), 0) AS SIGNED), "
                                "CAST(COALESCE(SUM(p2 * 10), 0) AS SIGNED), CAST(COALESCE(SUM(pg * 10), 0) AS SIGNED) "
                                "FROM promedios WHERE ci_alu = ? AND agno = ? AND cod_asi <> 13"),
                 {run, agno - 1});
    // An aggregate without GROUP BY returns one row even when there are no marks, so row 0 can be
    // read without a test. In that case the sums and the count are all 0, and TextoPromedioCortado
    // receives that 0 as its count.
    const qint64 filas = rs.at(0, 0).toLongLong();
    return {common::TextoPromedioCortado(rs.at(0, 1).toLongLong(), filas),
            common::TextoPromedioCortado(rs.at(0, 2).toLongLong(), filas),
            common::TextoPromedioCortado(rs.at(0, 3).toLongLong(), filas)};
}

std::optional<data::FichaBeca> LeeFichaBeca(const QString& run, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alumno, agno, promedio1s, promedio2s, promediog, ptj_promedio, jefehogar, "
                       "ptj_jefehogar, situacionlab, ptj_situacionlab, vivienda, ingresofamiliar, cantidadfamilia, "
                       "montoarriendodiv, ptj_antvivienda, enfcatpad, enfcatmad, enfcather, enfcatotro, ptj_enfcat, "
                       "puntaje, becapostula, becapostula2, valorenfcat, valorestuherma, ptj_esthermano, "
                       "ptj_ingresofam, asignada FROM becas_fichas WHERE ci_alumno = ? AND agno = ?"),
        {run, agno});
    if (rs.isEmpty())
        return std::nullopt;
    // One shared counter walks the columns, so the assignments below must follow the SELECT list
    // exactly. A column added or moved in one place needs the same move in the other, or every
    // later field reads its neighbour's value. Each read stands in its own statement, which keeps
    // the increments in order.
    int c = 0;
    const auto texto = [&] { return rs.at(0, c++).toString(); };
    const auto entero = [&] { return rs.at(0, c++).toInt(); };
    const auto largo = [&] { return rs.at(0, c++).toLongLong(); };
    const auto decimal = [&] { return rs.at(0, c++).toDouble(); };
    data::FichaBeca f;
    f.ciAlumno = texto();
    f.agno = entero();
    f.promedio1s = texto();
    f.promedio2s = texto();
    f.promediog = texto();
    f.ptjPromedio = entero();
    f.jefehogar = texto();
    f.ptjJefehogar = entero();
    f.situacionlab = texto();
    f.ptjSituacionlab = entero();
    f.vivienda = texto();
    f.ingresofamiliar = largo();
    f.cantidadfamilia = entero();
    f.montoarriendodiv = largo();
    f.ptjAntvivienda = decimal();
    // The illness marks are stored as numbers, and any value other than 0 counts as true.
    f.enfcatpad = entero() != 0;
    f.enfcatmad = entero() != 0;
    f.enfcather = entero() != 0;
    f.enfcatotro = entero() != 0;
    f.ptjEnfcat = decimal();
    f.puntaje = decimal();
    f.becapostula = texto();
    f.becapostula2 = texto();
    f.valorenfcat = largo();
    f.valorestuherma = largo();
    f.ptjEsthermano = entero();
    f.ptjIngresofam = entero();
    f.asignada = entero();
    return f;
}

// Pre Kinder fees are looked up under a school code of their own: "AB" becomes "ABNQX". The search
// is case-sensitive, and any other modality keeps the code unchanged.
QString ColegioCuotasFicha(const QString& colegio, const QString& modalidad)
{
    return modalidad.contains(QLatin1String("Pre Kinder")) ? colegio + QStringLiteral("NQX") : colegio;
}

MensualidadesFicha LlenaGrillaDtll(const QString& run, int agno, const QString& modalidad, QDate hoy, Connection& cn)
{
    MensualidadesFicha r;
    r.colegio = ColegioCuotasFicha(
        cn.scalar(QStringLiteral("SELECT h.colegio FROM hist_cod_colegio h "
                                 "WHERE h.cod_rbd = (SELECT rdb FROM establecimientos LIMIT 1) LIMIT 1"))
            .toString(),
        modalidad);
    // Months run from February to the current month, but the fees are those of the year before
    // `agno`. With a date in March and 2025 as the year, the grid shows February and March of
    // 2024. In January the loop doesn't run, so there are no rows and no unpaid fee.
    for (int mes = 2; mes <= hoy.month(); ++mes) {
        MesFicha m;
        m.mes = mes;
        m.mesNombre = common::NombreMes(mes);
        const std::vector<DetalleMes> detalles = DtllMesAlu(run, r.colegio, mes, agno - 1, cn);
        // A month without a fee detail still gets its row, with just the number and name filled
        // in. When there are several details, the first one stands for the month.
        if (!detalles.empty()) {
            const DetalleMes& d = detalles.front();
            m.folio = QString::number(d.folioDtll);
            m.total = d.neto.texto();
            m.abonado = d.abono.texto();
            // Only "impg" is pending; every other state is shown as CANCELADO.
            const bool impago = d.estado == QLatin1String("impg");
            m.estado = impago ? QStringLiteral("PENDIENTE") : QStringLiteral("CANCELADO");
            // One unpaid month is enough, and later paid months don't clear the mark.
            r.cuotasImpagas = r.cuotasImpagas || impago;
        }
        r.meses.push_back(std::move(m));
    }
    return r;
}

// Returns the first gap it meets, so the user is sent to one control at a time. It asks for every
// answer whatever the type or sub-type, unlike RevisaGuardado, because the score draws on all of
// them. It tests for presence alone; whether the amounts are valid numbers is settled by
// LeeNumerosFicha.
std::optional<FallaFicha> RevisaCalculo(const EntradaFicha& e)
{
    if (fichaEnBlanco(e.run))
        return fallaDeCaja("Seleccione Alumno", "Text1");
    if (e.tipo == TipoFicha::Ninguno)
        return fallaDeLista("Seleccione Tipo de Beca", "CmbTipobecas");
    if (e.jefeHogar.isEmpty())
        return fallaDeLista("Seleccione Jefe de Hogar", "CmbJefehogar");
    if (e.vivienda.isEmpty())
        return fallaDeLista("Seleccione Tipo Vivienda", "CmbVivienda");
    if (e.situacion.isEmpty())
        return fallaDeLista("Seleccione Situación Laboral del Jefe de Hogar", "CmbSitlaboral");
    if (fichaEnBlanco(e.ingresos))
        return fallaDeCaja("Ingrese Monto de Ingreso", "TxtIngresos");
    if (fichaEnBlanco(e.integrantes))
        return fallaDeCaja("Ingrese Nº de integrantes de la familia", "TxtIntegrantes");
    if (fichaEnBlanco(e.montoVivienda))
        return fallaDeCaja("Ingrese Monto de Vivienda", "TxtMontovivienda");
    return std::nullopt;
}

// Reads the five amounts in order and stops at the first bad one. Either `falla` is set or
// `numeros` is, so callers should look at the failure before using the numbers.
LecturaNumeros LeeNumerosFicha(const EntradaFicha& e)
{
    LecturaNumeros r;
    // `texto` refers to the strings inside `e` and copies nothing, so a Caja must not outlive this
    // call.
    struct Caja {
        const QString& texto;
        const char* campo;
        const char* control;
    };
    // The order matters: each position here is the index of its number in `valores`. Position 1 is
    // the family size checked after the loop, and the final NumerosFicha takes the five in this
    // same order.
    const Caja cajas[] = {
        {e.ingresos, "Ingresos de la familia", "TxtIngresos"},
        {e.integrantes, "Número de integrantes grupo familiar", "TxtIntegrantes"},
        {e.montoVivienda, "Monto arriendo o dividendo", "TxtMontovivienda"},
        {e.gastoEnfermedad, "Gasto Enfermedad", "Txtgastoenfermedad"},
        {e.gastoEstudio, "Gasto Estudios", "Txtestudio"},
    };
    qint64 valores[std::size(cajas)] = {};
    for (size_t i = 0; i < std::size(cajas); ++i) {
        const Caja& c = cajas[i];
        const QString campo = QString::fromUtf8(c.campo);
        const common::MontoTecleado<common::Pesos> m = common::LeeMontoTecleado(c.texto);
        if (m.rechazado()) {
            r.falla = FallaFicha{m.mensaje(campo), QString::fromLatin1(c.control), true};
            return r;
        }
        // A box that is not rejected but holds no amount counts as 0. For the family size that 0
        // is then refused below.
        valores[i] = m.monto.value_or(common::Pesos()).valor();
        if (valores[i] < 0) {
            r.falla = FallaFicha{QStringLiteral("«%1» no puede ser negativo: \"%2\".").arg(campo, m.texto),
                                 QString::fromLatin1(c.control), true};
            return r;
        }
    }
    // Each member counts once, and the scores divide by them.
    if (valores[1] < 1 || valores[1] > std::numeric_limits<int>::max()) {
        // The range test also protects the cast to int below: a larger count would not fit. A size
        // of 1 passes and 0 doesn't.
        r.falla = FallaFicha{QStringLiteral("El «Número de integrantes grupo familiar» debe ser un número entero desde 1: "
                                            "\"%1\".")
                                 .arg(e.integrantes.trimmed()),
                             QStringLiteral("TxtIntegrantes"), true};
        return r;
    }
    r.numeros = NumerosFicha{valores[0], static_cast<int>(valores[1]), valores[2], valores[3], valores[4]};
    return r;
}

// Amounts come from `n`, already checked, and the other answers from `e` as entered. The year of
// the application picks the score source, not the year before it.
PuntajesFicha PuntuaEntrada(const EntradaFicha& e, const NumerosFicha& n, Connection& cn)
{
    RespuestasFicha r;
    r.jefeHogar = e.jefeHogar;
    r.situacion = e.situacion;
    r.vivienda = e.vivienda;
    r.promedioGeneral = e.promedioGeneral;
    r.ingreso = n.ingreso;
    r.integrantes = n.integrantes;
    r.montoVivienda = n.montoVivienda;
    r.gastoEnfermedad = n.gastoEnfermedad;
    r.gastoEstudio = n.gastoEstudio;
    r.enfPadre = e.enfPadre;
    r.enfMadre = e.enfMadre;
    r.enfHermanos = e.enfHermanos;
    r.enfAlumno = e.enfAlumno;
    // The temporary that FuentePuntajesCampus returns lives until the end of this statement, so it
    // lasts through the whole scoring call.
    return PuntuaFicha(r, *FuentePuntajesCampus(e.agno, cn));
}

// Format 'g' with 15 digits drops trailing zeros and hides binary rounding noise: 12.50 gives
// "12,5", and 0.1 + 0.2 gives "0,3". The decimal comma is put in by hand, so the result doesn't
// depend on the locale.
QString TextoPuntaje(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<FallaFicha> RevisaGuardado(const EntradaFicha& e)
{
    if (fichaEnBlanco(e.run))
        return fallaDeCaja("Seleccione Alumno", "Text1");
    if (e.tipo == TipoFicha::Ninguno)
        return fallaDeLista("Seleccione tipo de Beca", "CmbTipobecas");
    // Student and type are enough from here for free disposal, or for a socio-economic type with
    // sub-type 0. The answers below are asked of the rest.
    if (!pideTodoFicha(e))
        return std::nullopt;
    if (e.jefeHogar.isEmpty())
        return fallaDeLista("Seleccione Jefe de Hogar", "CmbJefehogar");
    if (e.situacion.isEmpty())
        return fallaDeLista("Seleccione Situación Laboral", "CmbSitlaboral");
    if (fichaEnBlanco(e.integrantes))
        return fallaDeCaja("Ingrese Nº de integrantes", "TxtIntegrantes");
    if (fichaEnBlanco(e.ingresos))
        return fallaDeCaja("Ingrese Monto de Ingreso", "TxtIngresos");
    if (e.vivienda.isEmpty())
        return fallaDeLista("Seleccione Tipo Vivienda", "CmbVivienda");
    if (fichaEnBlanco(e.montoVivienda))
        return fallaDeCaja("Ingrese Monto de Vivienda", "TxtMontovivienda");
    return std::nullopt;
}

// Unpaid fees matter just for applications that must answer everything; the others get no question
// even when fees are pending.
bool PreguntaCuotasImpagas(const EntradaFicha& e)
{
    return pideTodoFicha(e) && e.cuotasImpagas;
}

// Joins the three sources into one record: answers from `e`, amounts from `n`, points from `p`.
// `asignada` is not set here and keeps its default, since the share is granted from the
// applications list and not from this form.
data::FichaBeca FichaAGuardar(const EntradaFicha& e, const NumerosFicha& n, const PuntajesFicha& p)
{
    data::FichaBeca f;
    f.ciAlumno = e.run.trimmed();
    f.agno = e.agno;
    f.promedio1s = e.promedio1;
    f.promedio2s = e.promedio2;
    f.promediog = e.promedioGeneral;
    f.ptjPromedio = p.promedio;
    f.jefehogar = e.jefeHogar;
    f.ptjJefehogar = p.jefeHogar;
    f.situacionlab = e.situacion;
    f.ptjSituacionlab = p.situacion;
    f.vivienda = e.vivienda;
    f.ingresofamiliar = n.ingreso;
    f.cantidadfamilia = n.integrantes;
    f.montoarriendodiv = n.montoVivienda;
    f.ptjAntvivienda = p.vivienda;
    f.enfcatpad = e.enfPadre;
    f.enfcatmad = e.enfMadre;
    f.enfcather = e.enfHermanos;
    f.enfcatotro = e.enfAlumno;
    f.ptjEnfcat = p.enfermedad;
    f.puntaje = p.total;
    // Ninguno is tested first because it stands for a text that matched no known type, so it can't
    // be used as an index. The text itself is then kept as it was.
    f.becapostula = e.tipo == TipoFicha::Ninguno ? e.tipoTexto : QString::fromUtf8(kTiposBeca[static_cast<int>(e.tipo)]);
    // The sub-type text is taken for two of the types; for any other, becapostula2 stays empty.
    if (e.tipo == TipoFicha::Socioeconomica)
        f.becapostula2 = e.subtipoSocioTexto;
    else if (e.tipo == TipoFicha::LibreDisponibilidad)
        f.becapostula2 = e.subtipoLibreTexto;
    f.valorenfcat = n.gastoEnfermedad;
    f.valorestuherma = n.gastoEstudio;
    f.ptjEsthermano = p.estudioHermanos;
    f.ptjIngresofam = p.ingresoPerCapita;
    return f;
}

// Makes no checks of its own: the caller is expected to have passed RevisaGuardado and
// LeeNumerosFicha, and to have scored the same entries.
data::ResultadoGuardaFicha GuardaFicha(const EntradaFicha& e, const NumerosFicha& n, const PuntajesFicha& p, Connection& cn)
{
    return data::GuardaFichaBeca(FichaAGuardar(e, n, p), cn);
}

}  // namespace kalmeo::finance
