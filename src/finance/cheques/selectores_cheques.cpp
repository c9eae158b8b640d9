#include "finance/cheques/selectores_cheques.h"

#include "common/patron_like.h"

namespace kalmeo::finance {

const PerfilSelectoresCheques& PerfilSelectoresFlujo()
{
    static const PerfilSelectoresCheques perfil{};
    return perfil;
}

const PerfilSelectoresCheques& PerfilSelectoresInforme()
{
    static const PerfilSelectoresCheques perfil{
        .apoderado = true,
        .rutTitular = false,
        .titularPorNombre = true,
        .alumnosPorAgno = true,
        .letraVisible = true,
        .letraInicial = false,
        .bancoEditable = false,
        .bancoSeRellena = true,
        .agnos = true,
        .agnosSiguientes = 1,
    };
    return perfil;
}

common::PerfilSelectorCurso PerfilCursoCheques(const PerfilSelectoresCheques& perfil)
{
    // Years and grades as plain numbers; a grade's click loads the letters only while "Letra" is
    // ticked, and once a grade without placements has cleared the hidden switch it stays clear.
    // Where the user ticks it, the tick loads the letters at once whenever the lists allow it.
    return {
        .primerAgno = 2005,
        .prefijoNumero = QString(),
        .agnosSiguientes = perfil.agnosSiguientes,
        .ensenanzasExcluidas = {},
        .nivelSoloConLetra = true,
        .letraInicial = perfil.letraInicial,
        .letraInmediata = perfil.letraVisible,
        .letraSegunListas = perfil.letraVisible,
    };
}

bool BuscaEnPar(const QString& propio, const QString& pareja)
{
    return !propio.isEmpty() && pareja.isEmpty();
}

namespace {

// The full names as the masters join them, single blanks between the parts (two values each).
constexpr const char* kNombreAlumnoSelector = "CONCAT(p.ape_pat_alu, ?, p.ape_mat_alu, ?, p.nom_alu)";
constexpr const char* kNombreApoderadoSelector = "CONCAT(a.ape1_apo, ?, a.ape2_apo, ?, a.noms_apo)";

// The blanks of the full names a statement names `nombres` times, its first values.
platform::Params blancosNombreSelector(int nombres)
{
    platform::Params p;
    for (int i = 0; i < 2 * nombres; ++i)
        p << QStringLiteral(" ");
    return p;
}

// The report offers only students and guardians with a fee detail other than the enrolment fee
// paid by cheque in the frame's year.
constexpr const char* kPagoChequeSelector =
    "JOIN fnza_dtll_mvto dm ON dm.folio_dtll = d.folio_dtll "
    "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = dm.folio_mvto "
    "WHERE m.tipo_pago = ? AND d.concepto <> ? AND d.agno = ?";

struct SentenciaSelector {
    QString sql;
    platform::Params params;
};

SentenciaSelector sentenciaSelectorCheques(const PerfilSelectoresCheques& perfil, CajaCheques caja,
                                           const QString& patron, int agno)
{
    const QString alumno = QString::fromLatin1(kNombreAlumnoSelector);
    const QString apoderado = QString::fromLatin1(kNombreApoderadoSelector);
    const QString pagoCheque = QString::fromLatin1(kPagoChequeSelector);
    const platform::Params pago{QStringLiteral("chqe"), QStringLiteral("ct00"), agno};
    // Each statement lists a student, guardian or holder once; the partner travels with it.
    switch (caja) {
    case CajaCheques::Alumno:
    case CajaCheques::RutAlumno: {
        const bool porNombre = caja == CajaCheques::Alumno;
        const QString columna = porNombre ? alumno : QStringLiteral("p.ci_alu");
        const QString texto = porNombre ? alumno + QStringLiteral(", p.ci_alu") : QStringLiteral("p.ci_alu, ") + alumno;
        const platform::Params valores = blancosNombreSelector(porNombre ? 2 : 1) + platform::Params{patron};
        if (!perfil.alumnosPorAgno)
            return {QStringLiteral("SELECT %1 FROM postulantes p WHERE %2 LIKE ? ESCAPE '!' AND EXISTS (SELECT 1 FROM "
                                   "fnza_chq_mvto cm WHERE cm.run_alu = p.ci_alu) ORDER BY 1, 2")
                        .arg(texto, columna),
                    valores};
        return {QStringLiteral("SELECT %1 FROM postulantes p WHERE %2 LIKE ? ESCAPE '!' AND EXISTS (SELECT 1 FROM "
                               "fnza_detalle_mensualidad d %3 AND d.run_alu = p.ci_alu) ORDER BY 1, 2")
                    .arg(texto, columna, pagoCheque),
                valores + pago};
    }
    case CajaCheques::Apoderado:
    case CajaCheques::RutApoderado: {
        const bool porNombre = caja == CajaCheques::Apoderado;
        const QString columna = porNombre ? apoderado : QStringLiteral("a.rut_apo");
        const QString texto =
            porNombre ? apoderado + QStringLiteral(", a.rut_apo") : QStringLiteral("a.rut_apo, ") + apoderado;
        return {QStringLiteral("SELECT %1 FROM apoderados a WHERE %2 LIKE ? ESCAPE '!' AND EXISTS (SELECT 1 FROM "
                               "fnza_mensualidad fm JOIN fnza_detalle_mensualidad d ON d.folio_mens = fm.folio_mens "
                               "%3 AND fm.run_apo = a.rut_apo) ORDER BY 1, 2")
                    .arg(texto, columna, pagoCheque),
                blancosNombreSelector(porNombre ? 2 : 1) + platform::Params{patron} + pago};
    }
    case CajaCheques::Titular:
        if (perfil.titularPorNombre)
            return {QStringLiteral("SELECT DISTINCT nom_titular, ? FROM fnza_cheques_recibidos WHERE nom_titular "
                                   "LIKE ? ESCAPE '!' ORDER BY 1"),
                    {QStringLiteral(""), patron}};
        // One entry per holder RUT: namesakes of another RUT are listed apart.
        return {QStringLiteral("SELECT MIN(nom_titular), run_titular FROM fnza_cheques_recibidos WHERE nom_titular "
                               "LIKE ? ESCAPE '!' GROUP BY run_titular ORDER BY 1, 2"),
                {patron}};
    case CajaCheques::RutTitular:
        return {QStringLiteral("SELECT run_titular, MIN(nom_titular) FROM fnza_cheques_recibidos WHERE run_titular "
                               "LIKE ? ESCAPE '!' GROUP BY run_titular ORDER BY 1"),
                {patron}};
    }
    return {};
}

bool cajaDeAgnoSelector(const PerfilSelectoresCheques& perfil, CajaCheques caja)
{
    switch (caja) {
    case CajaCheques::Alumno:
    case CajaCheques::RutAlumno:
        return perfil.alumnosPorAgno;
    case CajaCheques::Apoderado:
    case CajaCheques::RutApoderado:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::vector<EntradaCheques> BuscaEntradasCheques(const PerfilSelectoresCheques& perfil, CajaCheques caja,
                                                 const QString& texto, const QString& agno, platform::Connection& cn)
{
    std::vector<EntradaCheques> entradas;
    int anno = 0;
    if (cajaDeAgnoSelector(perfil, caja)) {
        bool ok = false;
        anno = agno.trimmed().toInt(&ok);
        if (!ok)
            return entradas;  // a year box holding no year matches no fee detail
    }
    const SentenciaSelector s =
        sentenciaSelectorCheques(perfil, caja, common::PatronLike(texto, common::Coincidencia::Prefijo), anno);
    for (platform::RecordSet rs = cn.query(s.sql, s.params); !rs.eof(); rs.moveNext())
        entradas.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return entradas;
}

QStringList llena_combo_bancos(platform::Connection& cn)
{
    QStringList bancos;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT descripcion FROM fnza_cod_banco ORDER BY banco"));
         !rs.eof(); rs.moveNext())
        bancos << rs.field(0).toString();
    bancos << QStringLiteral("TODOS");
    return bancos;
}

AgnosInforme carga_agno(int agnoReloj)
{
    AgnosInforme r;
    for (int a = 2005; a <= agnoReloj; ++a)
        r.agnos << QString::number(a);
    r.agnoInforme = QString::number(agnoReloj);
    return r;
}

QString lbl_agno(const QString& actual, EventoAgno evento, const QString& texto)
{
    switch (evento) {
    case EventoAgno::ClicCajaAgno:
    case EventoAgno::CambioIcAgno:
    case EventoAgno::ClicIcAgno:
        return texto;
    case EventoAgno::TextoCajaAgno:
        return actual;
    }
    return actual;
}

}  // namespace kalmeo::finance
