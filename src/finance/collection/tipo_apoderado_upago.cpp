/*
 * Works out the guardian-type code of a debtor row from a table held in memory. The settings are
 * read first, then arma_tipo_apoderado_upago rebuilds the temporary table, and Lee loads it; both
 * must use the same connection, because the table belongs to it. After that, Busca and
 * CodigoTipoApoderadoUpago answer for each row without touching the database.
 */
#include "finance/collection/tipo_apoderado_upago.h"

#include "data/carga_upago.h"
#include "finance/shared/ajustes_finanzas.h"

#include <QStringList>

namespace kalmeo::finance {

namespace {

// "QRB001=B;QRC001=C" gives two pairs. An entry with no equals sign, or with nothing before it, is
// skipped, and a repeated key keeps its last value.
QHash<QString, QString> tipoApoderadoUpagoPares(const QString& texto)
{
    QHash<QString, QString> pares;
    for (const QString& par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual > 0)
            pares.insert(par.left(igual).trimmed(), par.mid(igual + 1).trimmed());
    }
    return pares;
}

}  // namespace

AjustesTipoApoderadoUpago ajustesTipoApoderadoUpago(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("UpagoTipoAnno"), QStringLiteral("UpagoTipoUmbral"),
                             QStringLiteral("UpagoTipoUmbralAntiguo"), QStringLiteral("UpagoTipoMarcas")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesTipoApoderadoUpago a;
    // The struct's initial values are passed as the defaults, so they are kept in one place. The
    // indexes follow the order of `claves`, which must not be rearranged alone.
    a.anno = static_cast<int>(NumeroCfgFinanzas(v, claves[0], a.anno));
    a.umbral = NumeroCfgFinanzas(v, claves[1], a.umbral);
    a.umbralAntiguo = NumeroCfgFinanzas(v, claves[2], a.umbralAntiguo);
    a.marcas = tipoApoderadoUpagoPares(v.value(claves[3]));
    return a;
}

int arma_tipo_apoderado_upago(const AjustesTipoApoderadoUpago& a, platform::Connection& cn)
{
    return data::ArmaTipoApoderadoUpago(a.anno, a.umbral, a.umbralAntiguo, cn);
}

TablaTipoApoderadoUpago TablaTipoApoderadoUpago::Lee(platform::Connection& cn)
{
    // The columns are read below by position, so this list and the indexes must change together.
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT rut_apo, tipo_apo, tercero_medio, deuda_2022, deuda_2021, deuda_2020, apo_2020, apo_2021 "
        "FROM temp_upago_tipo_apo"));
    TablaTipoApoderadoUpago t;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaTipoApoderadoUpago f;
        f.rutApo = rs.at(i, 0).toString();
        f.tipoApo = rs.at(i, 1).toString();
        f.terceroMedio = rs.at(i, 2).toString();
        f.deuda2022 = rs.at(i, 3).toLongLong();
        f.deuda2021 = rs.at(i, 4).toLongLong();
        f.deuda2020 = rs.at(i, 5).toLongLong();
        f.apo2020 = rs.at(i, 6).toString();
        f.apo2021 = rs.at(i, 7).toString();
        t.agrega(f);
    }
    return t;
}

void TablaTipoApoderadoUpago::agrega(const FilaTipoApoderadoUpago& f)
{
    // The guardian's own index keeps the last row added for a RUT, while the other two keep the
    // first. Several rows may name the same earlier guardian, and later ones do not replace the
    // row already stored.
    porRut_.insert(f.rutApo, f);
    if (!porApo2020_.contains(f.apo2020)) porApo2020_.insert(f.apo2020, f);
    if (!porApo2021_.contains(f.apo2021)) porApo2021_.insert(f.apo2021, f);
}

std::optional<FilaTipoApoderadoUpago> TablaTipoApoderadoUpago::Busca(const QString& rutColumnaA) const
{
    // The table's RUTs carry the leading zero that the list may have lost: "123456789" is looked
    // up as "0123456789". Other lengths are used as they come.
    const QString rut = rutColumnaA.size() == 9 ? QLatin1Char('0') + rutColumnaA : rutColumnaA;
    // The order sets the precedence: a guardian's own row wins over being named as the earlier
    // guardian in another's.
    if (const auto it = porRut_.find(rut); it != porRut_.end()) return *it;
    if (const auto it = porApo2020_.find(rut); it != porApo2020_.end()) return *it;
    if (const auto it = porApo2021_.find(rut); it != porApo2021_.end()) return *it;
    return std::nullopt;
}

QString CodigoTipoApoderadoUpago(const std::optional<FilaTipoApoderadoUpago>& fila, int agnoVencimiento,
                                 const AjustesTipoApoderadoUpago& a, const QString& campus)
{
    // A missing row becomes one with empty types and zero debts. Due in the base year it reaches
    // "R60"; due in another year it reaches the last branch and gets no code.
    const FilaTipoApoderadoUpago f = fila.value_or(FilaTipoApoderadoUpago{});
    const bool base = agnoVencimiento == a.anno;
    QString letra, codigo;
    // The order of the cases matters: type "N" is decided before third grade, and third grade
    // before debts, so a guardian in third grade gets "R380" or "R3100" whatever is owed.
    if (f.tipoApo == QLatin1String("N")) {
        letra = base ? QStringLiteral("N") : QStringLiteral("A");
        codigo = base ? QStringLiteral("R80") : QStringLiteral("R100");
    } else if (f.terceroMedio == QLatin1String("S")) {
        letra = QStringLiteral("A");
        codigo = base ? QStringLiteral("R380") : QStringLiteral("R3100");
    } else if (base && f.deuda2021 == 0 && f.deuda2020 == 0) {
        // Only the two earlier years' debts count here; deuda2022 plays no part. In the base year
        // no debt gives "R60" and some debt "R70"; in another year debt gives "R100".
        letra = QStringLiteral("A");
        codigo = QStringLiteral("R60");
    } else if (f.deuda2021 > 0 || f.deuda2020 > 0) {
        letra = QStringLiteral("A");
        codigo = base ? QStringLiteral("R70") : QStringLiteral("R100");
    } else {
        return {};
    }
    // A campus without a mark adds nothing: "A" and "R60" give "AR60", or "ABR60" where the mark
    // is "B".
    return letra + a.marcas.value(campus) + codigo;
}

}  // namespace kalmeo::finance
