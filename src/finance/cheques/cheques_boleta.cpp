/*
 * Finds a receipt, lists and checks the cheques that pay it, and replaces the stored list.
 * BuscaBoleta and ChequesDeBoleta turn rows into texts ready for the window, while FolioGuardado
 * gives the zero-filled folio under which a list is stored. ValidaChequeBoleta judges one cheque
 * against the rest of the grid and writes nothing; GrabaChequesBoleta does not repeat those
 * checks, so they have to come first. Both read amounts through MontoChequeGrilla, so the sum that
 * was checked and the amounts stored agree.
 */
#include "finance/cheques/cheques_boleta.h"

#include "common/anchos.h"
#include "common/dinero.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "data/cheques.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;

namespace {

QString txt(const platform::RecordSet& rs, int fila, int col)
{
    return common::textoCampo(rs.at(fila, col));
}

QString fechaTexto(const platform::Field& f)
{
    const QDate d = f.toDate();
    // An invalid date shows as empty text. GrabaChequesBoleta parses the collection date with this
    // same pattern, so the two must change together.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// "00000123" and "123" are the same folio; compared as text so the server never converts text.
QString digitosFolio(qint64 folio)
{
    return QString::number(folio);
}

}  // namespace

std::vector<common::ItemCodigo> BancosBoleta(Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT des_banco, cod_banco FROM bancos ORDER BY cod_banco"));
    std::vector<common::ItemCodigo> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({txt(rs, i, 0), txt(rs, i, 1)});
    return v;
}

std::optional<BoletaCheques> BuscaBoleta(qint64 folio, Connection& cn)
{
    // The student's guardian row that names the guardian charged comes first, so the name shown
    // beside the receipt's RUT is that guardian's whenever the student has one.
    const auto rs = cn.query(
        QStringLiteral("SELECT b.folio_boleta, h.nombre, b.curso, e.cod_des, b.Fecha_emision, b.cod_conv_bci, b.ci_alu, "
                       "  CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), b.rut_apo_deuda, "
                       "  CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), b.monto_excencion, b.Monto_Pagado, "
                       "  a.fon_c_apo, b.estado_bol "
                       "FROM boletas_auxiliar b "
                       "JOIN hist_cod_colegio h ON h.colegio = b.colegio "
                       "JOIN codigos_ensenanza e ON e.cod_ens = LEFT(b.curso, 3) "
                       "JOIN postulantes p ON p.ci_alu = b.ci_alu "
                       "JOIN apo_x_alu x ON x.ci_alu = b.ci_alu "
                       "JOIN apoderados a ON a.rut_apo = x.rut_apo "
                       "WHERE b.folio_boleta = ? "
                       "ORDER BY x.rut_apo = b.rut_apo_deuda DESC, x.agno DESC LIMIT 1"),
        {folio});
    if (rs.isEmpty())
        return std::nullopt;
    // The indexes below follow the SELECT list: a column added in the middle of it shifts every
    // later one.
    BoletaCheques b;
    b.folio = rs.at(0, 0).toLongLong();
    b.colegio = txt(rs, 0, 1);
    const QString curso = txt(rs, 0, 2);
    const QString codDes = txt(rs, 0, 3);
    // The first three characters of the course are the teaching code the query joins on; the next
    // two are shown. "1101A" with the description "MEDIA" reads "1A MEDIA", while PK and K go in
    // front, as in "K 1A".
    const QString letras = curso.mid(3, 2);
    b.curso = (codDes == QLatin1String("PK") || codDes == QLatin1String("K")) ? codDes + QLatin1Char(' ') + letras
                                                                              : letras + QLatin1Char(' ') + codDes;
    b.fecha = fechaTexto(rs.at(0, 4));
    b.codConvBci = txt(rs, 0, 5);
    b.rutAlumno = txt(rs, 0, 6);
    b.nombreAlumno = txt(rs, 0, 7);
    b.rutApoderado = txt(rs, 0, 8);
    b.nombreApoderado = txt(rs, 0, 9);
    b.montoExcencion = txt(rs, 0, 10);
    b.montoTotal = txt(rs, 0, 11);
    b.fonoApoderado = txt(rs, 0, 12);
    b.pagoCheque = txt(rs, 0, 13).trimmed().toUpper() == QLatin1String("PC");
    return b;
}

QString FolioGuardado(const QString& folio)
{
    // Folio 123 becomes "00000123", the form GrabaChequesBoleta hands over as the key of the
    // stored list.
    return common::RellenaTexto(folio, 8, QStringLiteral("0"), QStringLiteral("IZQ"));
}

std::vector<ChequeGrilla> ChequesDeBoleta(qint64 folio, Connection& cn)
{
    // Trimming the zeros in the column finds a cheque stored under "00000123" or "123" alike. An
    // all-zero folio trims to nothing, so folio 0 matches no row. There is no ORDER BY, so the
    // grid must not rely on the order of the rows.
    const auto rs = cn.query(
        QStringLiteral("SELECT b.des_banco, c.cod_banco, c.num_cuenta, c.serie_cheque, c.num_cheque, c.monto, "
                       "  c.fecha_cobro, c.prestado, c.rut_tit, c.nom_tit, c.fono_cheque "
                       "FROM cheques_x_apo c JOIN bancos b ON b.cod_banco = c.cod_banco "
                       "WHERE TRIM(LEADING '0' FROM TRIM(c.folio)) = ?"),
        {digitosFolio(folio)});
    std::vector<ChequeGrilla> v;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({txt(rs, i, 0), txt(rs, i, 1), txt(rs, i, 2), txt(rs, i, 3), txt(rs, i, 4), txt(rs, i, 5),
                     fechaTexto(rs.at(i, 6)), txt(rs, i, 7), txt(rs, i, 8), txt(rs, i, 9), txt(rs, i, 10)});
    return v;
}

qint64 ValorEntero(const QString& texto)
{
    qint64 n = 0;
    int digitos = 0;
    for (const QChar c : texto) {
        // Blanks are skipped wherever they stand, so "1 234" gives 1234, while "12.5" stops at the
        // point and gives 12.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // isDigit also accepts the digits of other scripts, whose code less that of '0' is not a
        // value from 0 to 9; the ASCII test keeps them out.
        if (!c.isDigit() || c.unicode() > 0x7f)
            break;
        // The sixteenth digit ends the reading unused, so a longer text gives the number made by
        // its first fifteen.
        if (++digitos > 15)  // more than any amount or folio: no overflow
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

qint64 MontoChequeGrilla(const QString& texto)
{
    // A text that holds no amount counts as 0: in ValidaChequeBoleta it adds nothing to the sum
    // when it belongs to another row.
    return common::LeeMontoTecleado(texto).monto.value_or(common::Pesos()).valor();
}

std::optional<FallaChequeBoleta> ValidaChequeBoleta(const ChequeGrilla& c, const std::vector<ChequeGrilla>& grilla,
                                                    std::optional<int> modificada, qint64 montoTotal)
{
    if (c.codBanco.isEmpty())
        return FallaChequeBoleta{QStringLiteral("Seleccione un Banco"), QStringLiteral("cmb_Banco")};
    // Each required value is paired with its failure in the order tested, so the first blank box
    // is the one reported. The pointers refer to the fields of c and are used only within this
    // call.
    const std::pair<const QString*, FallaChequeBoleta> requeridos[] = {
        {&c.cuenta, {QStringLiteral("Ingrese Número de Cuenta del Banco"), QStringLiteral("txt_Ncuenta")}},
        {&c.serie, {QStringLiteral("Ingrese Número de Serie del Cheque"), QStringLiteral("txt_Nserie")}},
        {&c.numero, {QStringLiteral("Ingrese Número del Cheque"), QStringLiteral("txt_ncheque")}},
        {&c.rut, {QStringLiteral("Ingrese Rut del Titular"), QStringLiteral("txt_rut_tit")}},
        {&c.nombre, {QStringLiteral("Ingrese Nombre del Titular"), QStringLiteral("txt_nom_tit")}},
        {&c.fono, {QStringLiteral("Ingrese Número de Teléfono"), QStringLiteral("Txt_FonoCheque")}},
    };
    for (const auto& [valor, falla] : requeridos)
        if (valor->trimmed().isEmpty())
            return falla;
    const common::MontoTecleado<common::Pesos> tecleado = common::LeeMontoTecleado(c.monto);
    // This has to come before MontoChequeGrilla, which would turn the rejected text into 0 and
    // lose its specific message.
    if (tecleado.rechazado())
        return FallaChequeBoleta{tecleado.mensaje(QStringLiteral("Monto")), QStringLiteral("txt_monto_Cheque")};
    const qint64 monto = MontoChequeGrilla(c.monto);
    if (monto <= 0)
        return FallaChequeBoleta{QStringLiteral("Error en el monto"), QStringLiteral("txt_monto_Cheque")};

    // The row being modified is left out and its new amount added instead. With a ceiling of
    // 100000 and rows of 40000 and 30000, changing the second to 60000 gives exactly 100000 and
    // passes; 60001 is refused.
    qint64 suma = 0;
    for (int i = 0; i < int(grilla.size()); ++i)
        if (!modificada || *modificada != i)
            suma += MontoChequeGrilla(grilla[i].monto);
    if (suma + monto > montoTotal)
        return FallaChequeBoleta{QStringLiteral("La Suma de los cheques supera el Monto a Pagar"), QString()};

    // Two rows of one cheque would be stored as one (the register's key is bank, account and
    // number), so the grid never holds the same cheque twice.
    std::optional<FallaChequeBoleta> repetido;
    for (int i = 0; i < int(grilla.size()); ++i) {
        if (modificada && *modificada == i)
            continue;
        const ChequeGrilla& g = grilla[i];
        if (g.codBanco != c.codBanco || g.cuenta.trimmed() != c.cuenta.trimmed())
            continue;
        // A repeated series returns at once, but a repeated number is only remembered until the
        // loop ends. So if row 0 shares the number and row 3 the series, the message is about the
        // series.
        if (g.serie.trimmed() == c.serie.trimmed())
            return FallaChequeBoleta{QStringLiteral("Nº de serie ya existe en grilla"), QStringLiteral("txt_Nserie")};
        if (!repetido && g.numero.trimmed() == c.numero.trimmed())
            repetido = FallaChequeBoleta{QStringLiteral("Nº de Cheque ya existe en grilla"), QStringLiteral("txt_ncheque")};
    }
    return repetido;
}

ResultadoChequesBoleta GrabaChequesBoleta(const BoletaCheques& boleta, const std::vector<ChequeGrilla>& cheques,
                                          Connection& cn)
{
    ResultadoChequesBoleta r;
    // This leaves both grabado and aviso unset, so a caller must look at grabado and not take a
    // missing aviso for success.
    if (cheques.empty() || boleta.folio <= 0)
        return r;
    // A typed value longer than its column refuses the whole list, naming it; nothing is cut.
    for (const ChequeGrilla& c : cheques) {
        const QString cheque = QStringLiteral(" del cheque N° ") + c.numero.trimmed();
        // Lengths are measured on the trimmed text, the same that is stored below. The whole list
        // is checked before the transaction opens, so a refusal at the last cheque still leaves
        // the stored ones untouched.
        if (const auto largo = common::BuscaTextoLargo(
                QStringLiteral("cheques_x_apo"),
                {{"num_cuenta", c.cuenta.trimmed(), QStringLiteral("Cuenta") + cheque, "txt_Ncuenta"},
                 {"serie_cheque", c.serie.trimmed(), QStringLiteral("Serie") + cheque, "txt_Nserie"},
                 {"num_cheque", c.numero.trimmed(), QStringLiteral("Número") + cheque, "txt_ncheque"},
                 {"rut_tit", c.rut.trimmed(), QStringLiteral("Rut del titular") + cheque, "txt_rut_tit"},
                 {"nom_tit", c.nombre.trimmed(), QStringLiteral("Nombre del titular") + cheque, "txt_nom_tit"},
                 {"fono_cheque", c.fono.trimmed(), QStringLiteral("Teléfono del titular") + cheque, "Txt_FonoCheque"}},
                cn)) {
            r.aviso = largo->mensaje;
            return r;
        }
    }
    std::vector<data::ChequeBoleta> filas;
    filas.reserve(cheques.size());
    // A collection date that does not fit dd/MM/yyyy goes on as an invalid QDate, and only the
    // exact text "1" sets the prestado flag.
    for (const ChequeGrilla& c : cheques)
        filas.push_back({c.codBanco, c.cuenta.trimmed(), c.serie.trimmed(), c.numero.trimmed(), MontoChequeGrilla(c.monto),
                         QDate::fromString(c.fechaCobro, QStringLiteral("dd/MM/yyyy")), c.prestado == QLatin1String("1"),
                         c.rut.trimmed(), c.nombre.trimmed(), c.fono.trimmed()});
    try {
        // The body may run more than once, so it opens its own transaction each time and only
        // reads filas, which was built outside. Each attempt therefore starts from the same
        // complete list.
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            data::ReemplazaChequesBoleta(FolioGuardado(QString::number(boleta.folio)), boleta.codConvBci,
                                         boleta.rutApoderado, filas, cn);
            tx.commit();
        });
        // Reached only once retryTransaction has returned after the commit; a DbError skips it and
        // fills aviso instead.
        r.grabado = true;
    } catch (const platform::DbError& e) {
        r.aviso = platform::toldWithKindOf(
            {QStringLiteral("No se grabaron los cheques de la boleta; quedan los que tenía.\nAnomalía: %1\nMotivo : %2")
                 .arg(e.nativeCode())
                 .arg(e.message()),
             QStringLiteral("ANOMALÍA"), platform::Icon::Critical},
            e);
    }
    return r;
}

}  // namespace kalmeo::finance
