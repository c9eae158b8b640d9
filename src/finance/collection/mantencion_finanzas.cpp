/*
 * Reads, validates, saves and deletes the collection letters' texts, and reads the discount rows
 * together with the helpers that trim, split or list their values. A letter goes from the edit
 * boxes through ValidaComunicado, which yields the row that GuardaComunicado inserts or updates
 * through the data layer. Saving and deleting answer with the message for the user, and an empty
 * string means the write was done. No state is kept between calls: what is read comes from the
 * connection passed in.
 */
#include "finance/collection/mantencion_finanzas.h"

#include "finance/collection/cartas_legado.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

namespace {

// A DECIMAL as the grid shows it: no trailing zeros after the point, no point left alone.
QString mantencionSinCeros(QString valor)
{
    // Only a text with a point loses zeros; without this test "100" would become "1". With it,
    // "12.50" gives "12.5" and "8.00" goes through "8." to "8".
    if (valor.contains(QLatin1Char('.'))) {
        while (valor.endsWith(QLatin1Char('0')))
            valor.chop(1);
        if (valor.endsWith(QLatin1Char('.')))
            valor.chop(1);
    }
    return valor;
}

}  // namespace

// Texts for the same number of overdue instalments come in id order, so ties keep a fixed place in
// the list.
std::vector<data::Comunicado> LeeComunicados(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT codigo, descripcion, titulo, cuerpo, pie, cuotas_mora FROM comunicados "
                                "WHERE codigo <> ? ORDER BY cuotas_mora, id"),
                 {QString()});
    std::vector<data::Comunicado> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        filas.push_back(ComunicadoDeFila(rs, i));
    return filas;
}

ValidacionComunicado ValidaComunicado(const CajasComunicado& cajas)
{
    // Trimming serves only this test and does not alter the boxes. The six fields share one
    // message, so the order in which they are checked does not show.
    for (const QString* campo :
         {&cajas.descripcion, &cajas.codigo, &cajas.titulo, &cajas.cuerpo, &cajas.pie, &cajas.cuotasMora})
        if (campo->trimmed().isEmpty())
            return {std::nullopt, QStringLiteral("Faltan campos por completar")};
    bool numero = false;
    // The flag tells a real "0" from a text that is no number, since toInt returns 0 for both.
    // Both ends of the range are accepted: "0" and "10" pass, "11" and "-1" do not.
    const int cuotas = cajas.cuotasMora.trimmed().toInt(&numero);
    if (!numero || cuotas < 0 || cuotas > 10)
        return {std::nullopt, QStringLiteral("Nº Cuotas en Mora debe ser un número de 0 a 10")};
    data::Comunicado c;
    // The code is what identifies the letter in the messages and in BorraComunicado, which trims
    // it too. The other texts keep their blanks and line breaks as typed.
    c.codigo = cajas.codigo.trimmed();
    c.descripcion = cajas.descripcion;
    c.titulo = cajas.titulo;
    c.cuerpo = cajas.cuerpo;
    c.pie = cajas.pie;
    c.cuotasMora = cuotas;
    return {c, QString()};
}

namespace {

// The fields of the letters frame, by the column each one saves.
QString campoComunicado(const QString& columna)
{
    // The labels hold accented letters as UTF-8 bytes, hence fromUtf8 below; the column names are
    // plain ASCII, so a Latin-1 comparison is enough.
    static const struct {
        const char* columna;
        const char* campo;
    } campos[] = {{"descripcion", "Descripción"},
                  {"titulo", "Título"},
                  {"cuerpo", "Cuerpo"},
                  {"pie", "Pie de Página"},
                  {"cuotas_mora", "Nº Cuotas en Mora"}};
    for (const auto& c : campos)
        if (columna == QLatin1String(c.columna))
            return QString::fromUtf8(c.campo);
    // A column without a label keeps its own name, so the message about changed fields still lists
    // it.
    return columna;
}

}  // namespace

// A null `cargado` chooses the insert. Otherwise the loaded text goes along with the new one, so
// that the data layer can tell whether the stored row changed meanwhile and in which columns.
QString GuardaComunicado(const data::Comunicado& c, const data::Comunicado* cargado, platform::Connection& cn)
{
    data::EscrituraComunicado r = data::EscrituraComunicado::Hecha;
    QStringList cambiados;
    if (!cargado) {
        r = data::InsertaComunicado(c, cn);
    } else {
        const data::ActualizacionComunicado a = data::ActualizaComunicado(c, *cargado, cn);
        r = a.resultado;
        // The columns become the labels the user sees on the frame. The list stays empty after an
        // insert, and only the CambiadoEntreTanto message uses it.
        for (const QString& columna : a.cambiados)
            cambiados << campoComunicado(columna);
    }
    switch (r) {
    case data::EscrituraComunicado::Hecha:
        return {};
    case data::EscrituraComunicado::CodigoTomado:
        return QStringLiteral("Ya existe una carta de cobranza con el código ") + c.codigo +
               QStringLiteral(". Use otro código o búsquela en el listado para modificarla.");
    case data::EscrituraComunicado::CambiadoEntreTanto:
        // Both values go in one arg call, which replaces the two marks in a single pass: a code
        // that itself contains "%2" is not expanded again.
        return QStringLiteral("Otro usuario modificó la carta de cobranza %1 después de que usted la cargó (%2). "
                              "No se guardaron sus cambios: vuelva a cargarla desde el listado.")
            .arg(c.codigo, cambiados.join(QStringLiteral(", ")));
    // Leaves the switch for the closing message, which is also what an unlisted result would get.
    case data::EscrituraComunicado::NoExiste:
        break;
    }
    return QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");
}

QString BorraComunicado(const QString& codigo, platform::Connection& cn)
{
    // Any result other than Hecha is reported as a row that no longer exists.
    return data::EliminaComunicado(codigo.trimmed(), cn) == data::EscrituraComunicado::Hecha
               ? QString()
               : QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");
}

QString PreguntaEliminaComunicado(const QString& codigo)
{
    return QStringLiteral("El formato de carta de cobranza ") + codigo + QStringLiteral(" será eliminado. ¿Desea continuar?");
}

// Both joins are inner: a discount whose campus has no name row, or whose course prefix has no
// teaching type, is not listed. Fields are read below by position, so the select list and the
// indexes must change together.
std::vector<FilaDescuento> LeeDescuentos(platform::Connection& cn)
{
    // A row belongs to the school when its campus code, in its first six characters, is one of the
    // school's campuses (their annexes carry longer codes).
    const platform::RecordSet rs = cn.query(QStringLiteral(
        "SELECT h.nombre, d.colegio, d.agno, c.des_ens, d.curso, d.convenio1, d.hermanos, d.arancel_base "
        "FROM fnza_descuento d JOIN hist_cod_colegio h ON h.colegio = d.colegio "
        "JOIN codigos_ensenanza c ON c.cod_ens = LEFT(d.curso, 3) "
        "WHERE LEFT(d.colegio, 6) IN (SELECT LEFT(hc.colegio, 6) FROM hist_cod_colegio hc "
        "JOIN establecimientos e ON e.rdb = hc.cod_rbd) "
        "ORDER BY c.ord_ens, d.curso"));
    std::vector<FilaDescuento> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaDescuento f;
        f.nombreColegio = rs.at(i, 0).toString();
        f.colegio = rs.at(i, 1).toString();
        f.agno = rs.at(i, 2).toString();
        f.tipoEnsenanza = rs.at(i, 3).toString();
        f.curso = rs.at(i, 4).toString();
        // The first three characters of curso are the teaching type used in the join, and the next
        // two are the level: "31003" gives type "310" and level "03". A curso of three characters
        // or fewer gives an empty level.
        f.nivel = f.curso.mid(3, 2);
        f.convenio = mantencionSinCeros(rs.at(i, 5).toString());
        f.hermanos = mantencionSinCeros(rs.at(i, 6).toString());
        // Unlike the two percentages above, the fee keeps the text the server sent, with its
        // trailing zeros.
        f.arancel = rs.at(i, 7).toString();
        filas.push_back(std::move(f));
    }
    return filas;
}

// Comma and point are treated alike, and zeros are dropped only from the decimals: "12,50" gives
// {"12", "5"} and "8.00" gives {"8", ""}. A text without a separator returns early, so "80" keeps
// its zero, and an empty one gives two empty parts.
std::pair<QString, QString> PartesPorcentaje(const QString& porcentaje)
{
    QString texto = porcentaje.trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    if (punto < 0)
        return {texto, QString()};
    QString decimales = texto.mid(punto + 1);
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    QString entero = texto.left(punto);
    // A figure that starts with its separator still gets a whole part: ",5" gives {"0", "5"}.
    if (entero.isEmpty())
        entero = QStringLiteral("0");
    return {entero, decimales};
}

QStringList AnnosDescuentos(platform::Connection& cn)
{
    const QString clave = QStringLiteral("DescuentosAnnos");
    // The default list applies only when the key is absent from the returned values. A stored
    // value of nothing but commas and blanks therefore yields no years.
    const QString valor = ValoresCfgFinanzas({clave}, cn).value(clave, QStringLiteral("2005,2006,2007"));
    QStringList annos;
    for (const QString& parte : valor.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!parte.trimmed().isEmpty())
            annos << parte.trimmed();
    return annos;
}

QStringList NivelesTipoEnsenanza(const QString& numGraMax)
{
    bool numero = false;
    const int maximo = numGraMax.trimmed().toInt(&numero);
    QStringList niveles;
    if (!numero)
        return niveles;
    // A maximum of "4" gives "1" to "4"; zero or a negative one never enters the loop and gives an
    // empty list.
    for (int n = 1; n <= maximo; ++n)
        niveles << QString::number(n);
    return niveles;
}

}  // namespace kalmeo::finance
