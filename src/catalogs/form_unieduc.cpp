/*
 * Lists the schools, and loads, checks, saves and deletes the educational units, each identified
 * by RDB and teaching type. The eight shift times and ten pupil counts travel as arrays, and the
 * column names, control names and messages are parallel arrays read with the same index, so a
 * change of order in one must be made in all. ValidaUnidad works on the form alone, without the
 * database, and GrabaUnidad does not call it, so the caller validates before saving.
 */
#include "catalogs/form_unieduc.h"

#include "common/lookups.h"

#include <QStringList>

namespace kalmeo::catalogs {

// Times go in pairs, start then end: shift j has its start at 2j and its end at 2j + 1.
// ValidaUnidad relies on this to find the control to focus.
const std::array<const char*, kHorasUnidad> kControlesHoras = {
    "dtp_hor_manini", "dtp_hor_manter", "dtp_hor_tarini",   "dtp_hor_tarter",
    "dtp_hor_mantarini", "dtp_hor_mantarter", "dtp_hor_venocini", "dtp_hor_venocter"};
// Entry i names the box whose message is kMensajesAlumnos[i]; the two lists must keep the same
// order.
const std::array<const char*, kAlumnosUnidad> kControlesAlumnos = {
    "txt_hom_indigena_dif",  "txt_hom_indigena_int",  "txt_muj_indigena_dif",  "txt_muj_indigena_int",
    "txt_hom_indigena_prac", "txt_hom_indigena_egre", "txt_hom_indigena_tit",  "txt_muj_indigena_prac",
    "txt_muj_indigena_egre", "txt_muj_indigena_tit"};

namespace {

// One name for each start and end pair, hence half as many entries as there are times. They hold
// accented UTF-8 text, so they are read with fromUtf8, unlike the plain control names.
const char* const kJornadasUnidad[kHorasUnidad / 2] = {"Mañana", "Tarde", "Mañana y Tarde", "Vespertina y Nocturna"};

const char* const kMensajesAlumnos[kAlumnosUnidad] = {
    "Ingrese cantidad de alumnos hombres Origen Indígena, en Grupo Diferencial",
    "Ingrese cantidad de alumnos hombres Origen Indígena, integrados",
    "Ingrese cantidad de alumnas mujeres Origen Indígena en Grupo Diferencial",
    "Ingrese cantidad de alumnas mujeres Origen Indígena, integradas",
    "Ingrese cantidad de alumnos hombres Origen Indígena, en Práctica",
    "Ingrese cantidad de alumnos hombres Origen Indígena, egresados",
    "Ingrese cantidad de alumnos hombres Origen Indígena, titulados",
    "Ingrese cantidad de alumnas mujeres Origen Indígena, en Práctica",
    "Ingrese cantidad de alumnas mujeres Origen Indígena, en egresadas",
    "Ingrese cantidad de alumnas mujeres Origen Indígena, tituladas"};

bool VacioUnieduc(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// Joins column names into "a, b, c" for a SELECT. LeeUnidad later fetches the fields by the same
// arrays, so the query and the reading cannot name different columns.
template <size_t N>
QString Columnas(const std::array<const char*, N>& nombres)
{
    QStringList lista;
    for (const char* n : nombres)
        lista << QString::fromLatin1(n);
    return lista.join(QStringLiteral(", "));
}

}  // namespace

QString CodigoEstado(int posicion)
{
    // Positions and codes do not run in step: position 1 is code "3", and no position gives "2". A
    // position outside the list, such as -1 for nothing chosen, gives an empty code.
    switch (posicion) {
    case 0: return QStringLiteral("1");
    case 1: return QStringLiteral("3");
    case 2: return QStringLiteral("4");
    default: return {};
    }
}

int PosicionEstado(const QString& codigo)
{
    // Searches through CodigoEstado instead of keeping a second table, so the two directions
    // agree. The bound 3 must grow with the cases of that switch.
    for (int i = 0; i < 3; ++i)
        if (CodigoEstado(i) == codigo)
            return i;
    return -1;
}

std::vector<EstablecimientoUnidad> EstablecimientosUnidad(platform::Connection& cn)
{
    // The query sets no order, so two separate reads of codes and names might not line up; one
    // read keeps each pair together.
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT rdb, nom_est FROM establecimientos"));
    std::vector<EstablecimientoUnidad> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista.push_back({common::textoCampo(rs[QStringLiteral("rdb")]), common::textoCampo(rs[QStringLiteral("nom_est")])});
    return lista;
}

std::optional<UnidadEducativa> LeeUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns)
{
    // The %1 and %2 places take column names from constant arrays, which cannot be bound as
    // parameters; the RDB and the teaching type are bound.
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT RDB, COD_ENS, ESTADO_FUNC, IND_CEN_PAD, IND_PER_JUR, NUM_RES_AUT, FEC_RES_AUT, "
                                "NUM_RES_CIERRE, FEC_RES_CIERRE, NUM_GRU_DIF, %1, %2 FROM UNID_EDUC "
                                "WHERE RDB = ? AND COD_ENS = ?")
                     .arg(Columnas(data::kColumnasHorasUnidad), Columnas(data::kColumnasAlumnosUnidad)),
                 {rdb, codEns});
    if (rs.isEmpty())
        return std::nullopt;
    const auto texto = [&rs](const QString& columna) { return common::textoCampo(rs[columna]); };
    UnidadEducativa u;
    u.rdb = texto(QStringLiteral("RDB"));
    u.codEns = texto(QStringLiteral("COD_ENS"));
    u.estado = texto(QStringLiteral("ESTADO_FUNC"));
    u.centroPadres = texto(QStringLiteral("IND_CEN_PAD"));
    u.personalidadJuridica = texto(QStringLiteral("IND_PER_JUR"));
    u.numResAutorizacion = texto(QStringLiteral("NUM_RES_AUT"));
    u.fecResAutorizacion = rs[QStringLiteral("FEC_RES_AUT")].toDate();
    u.numResCierre = texto(QStringLiteral("NUM_RES_CIERRE"));
    u.fecResCierre = rs[QStringLiteral("FEC_RES_CIERRE")].toDate();
    u.gruposDiferenciales = texto(QStringLiteral("NUM_GRU_DIF"));
    for (int i = 0; i < kHorasUnidad; ++i) {
        // A NULL time becomes a null QTime, not midnight, so an hour that was never stored stays
        // distinct from 00:00. Text that does not fit HH:mm:ss gives an invalid time as well.
        const platform::Field f = rs[QString::fromLatin1(data::kColumnasHorasUnidad[i])];
        u.horas[i] = f.isNull() ? QTime() : QTime::fromString(f.toString(), QStringLiteral("HH:mm:ss"));
    }
    for (int i = 0; i < kAlumnosUnidad; ++i)
        u.alumnos[i] = texto(QString::fromLatin1(data::kColumnasAlumnosUnidad[i]));
    return u;
}

bool ExisteUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns)
{
    return common::ExisteRegistro(QStringLiteral("UNID_EDUC"), QStringLiteral("RDB = ? AND COD_ENS = ?"),
                                  {rdb, codEns}, cn);
}

std::optional<FalloUnidad> ValidaUnidad(const FormularioUnidad& f)
{
    // Checks run in page order and stop at the first failure, so the user is sent to one control
    // at a time. The first number of each result is the page: 0 for the general data, 1 for the
    // times, 2 for the counts.
    if (VacioUnieduc(f.rdb))
        return FalloUnidad{0, QStringLiteral("Seleccione rol base de datos"), QStringLiteral("cmb_rbd_unieduc")};
    if (VacioUnieduc(f.tipoEnsenanza))
        return FalloUnidad{0, QStringLiteral("Seleccione tipo de enseñanza"), QStringLiteral("cmb_mod_unieduc")};
    // The state is a list position and not a text, so nothing chosen shows as a negative number;
    // position 0 is a valid choice.
    if (f.estado < 0)
        return FalloUnidad{0, QStringLiteral("Ingrese estado de funcionamiento"), QStringLiteral("cmb_func_unieduc")};
    if (VacioUnieduc(f.centroPadres))
        return FalloUnidad{0, QStringLiteral("Ingrese existencia de centro de padres"), QStringLiteral("cmb_cenpad_unieduc")};
    if (VacioUnieduc(f.personalidadJuridica))
        return FalloUnidad{0, QStringLiteral("Ingrese existencia de personalidad jurídica"),
                           QStringLiteral("cmb_perjur_unieduc")};
    if (VacioUnieduc(f.numResAutorizacion))
        return FalloUnidad{0, QStringLiteral("Ingrese número de resolución de autorización"),
                           QStringLiteral("txt_resautor_unieduc")};
    if (VacioUnieduc(f.gruposDiferenciales))
        return FalloUnidad{0, QStringLiteral("Ingrese número de grupos diferenciales"),
                           QStringLiteral("txt_gruposdif_unieduc")};
    // Only an end strictly before its start is refused; a shift of 00:00 to 00:00 passes.
    for (int j = 0; j < kHorasUnidad / 2; ++j) {
        // For j = 1 this compares horas[3] with horas[2]: an afternoon from 14:00 to 13:00 is
        // refused, with the focus on "dtp_hor_tarter", the end time.
        if (f.horas[2 * j + 1] < f.horas[2 * j])
            return FalloUnidad{1,
                               QStringLiteral("Hora de término jornada %1 no puede ser menor o igual a\n"
                                              "hora de inicio de dicha jornada")
                                   .arg(QString::fromUtf8(kJornadasUnidad[j])),
                               QString::fromLatin1(kControlesHoras[2 * j + 1])};
    }
    // A count of "0" passes; what is refused is a blank box, so the user must state that there are
    // no pupils.
    for (int i = 0; i < kAlumnosUnidad; ++i)
        if (VacioUnieduc(f.alumnos[i]))
            return FalloUnidad{2, QString::fromUtf8(kMensajesAlumnos[i]), QString::fromLatin1(kControlesAlumnos[i])};
    return std::nullopt;
}

GrabacionUnidad GrabaUnidad(platform::Connection& cn, const UnidadEducativa& unidad, bool nueva)
{
    // A loaded unit skips the existence check, since finding its own row there is expected.
    if (!nueva) {
        data::ActualizaUnidad(unidad, cn);
        return GrabacionUnidad::Modificada;
    }
    // Returns before any write, so the caller can tell from Existe that the stored unit was kept
    // and the typed data was not saved.
    if (ExisteUnidad(cn, unidad.rdb.trimmed(), unidad.codEns))
        return GrabacionUnidad::Existe;
    data::InsertaUnidad(unidad, cn);
    return GrabacionUnidad::Creada;
}

void BorraUnidad(platform::Connection& cn, const QString& rdb, const QString& codEns)
{
    data::EliminaUnidad(rdb, codEns, cn);
}

}  // namespace kalmeo::catalogs
