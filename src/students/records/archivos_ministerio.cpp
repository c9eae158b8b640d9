/*
 * Turns a school year's record tables into the Ministry's tab-separated files and lists its
 * graduates. A fixed table pairs each of the eight record types with a query and an ordered list
 * of columns and forms; ArchivoTipoActa walks the rows of one type and agregaCampo writes each
 * value into a byte buffer. GeneraTxtActas collects the eight buffers inside one transaction and
 * touches the disk only after it has ended. The graduates take a road of their own:
 * NominaLicenciados builds rows of twelve texts, and the name proposal, the text file and the
 * workbook all read those rows by position.
 */
#include "students/records/archivos_ministerio.h"

#include "common/linea_ministerio.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/values.h"
#include "platform/workbook.h"
#include "students/records/reglas_acta.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace kalmeo::students {

using platform::Field;
using platform::RecordSet;

namespace {

// The final records keep their old forms of a short value: no body, and the one character as digit.
QString sinUltimosDos(const QString& t)
{
    const auto partes = common::PartesRolMinisterio(t);
    // A text that PartesRolMinisterio cannot split gives an empty field, not an error.
    return partes ? partes->cuerpo : QString();
}
QString ultimo(const QString& t) { return t.isEmpty() ? QString() : t.right(1); }

// A grade as the Ministry reads it: units, ".", tenths; "." alone for none.
QString notaMinisterio(const Field& f)
{
    // Only a null gives the lone point; an empty text that is not null goes on and comes out as
    // ".0".
    if (f.isNull())
        return QStringLiteral(".");
    QString t = f.toString().trimmed();
    if (!t.contains(QLatin1Char('.')))
        t += QStringLiteral(".0");
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    // One character is taken on each side of the point, so further decimals are cut, not rounded:
    // "5.67" gives "5.6", and "6" has become "6.0" above.
    return t.left(punto).right(1) + QLatin1Char('.') + t.mid(punto + 1, 1);
}

// A null or invalid date leaves just its two slashes. With conCeros 5 March 2010 is "05/03/2010",
// without it "5/3/2010".
QString fechaMinisterio(const Field& f, bool conCeros)
{
    const QDate d = f.toDate();
    if (!d.isValid())
        return QStringLiteral("//");
    return conCeros ? d.toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("d/M/yyyy"));
}

// How a field of a record type is written.
enum class Forma { Texto, RbdDigitos, RbdDigito, RunDigitos, RunDigito, Nota, FechaCeros, FechaSimple, Decimal };

// One field of the output line: the result column it reads and the form it is written in. A column
// may be named twice, as RBD is, once for its digits and once for its check digit.
struct CampoTipo {
    const char* columna;
    Forma forma;
};

// The query takes the year as its single parameter. The order of campos is the order of the fields
// in the file, whatever the SELECT says; the record type number is not among them, since
// ArchivoTipoActa puts it at the start of the line.
struct TipoActa {
    const char* sql;
    std::vector<CampoTipo> campos;
};

// Type n sits at position n - 1, so the order of the entries is the numbering of the types. A type
// outside 1 to 8 makes at() throw std::out_of_range; 0 too, as -1 turns into a huge size_t. The
// table is built on the first call and lives to the end of the program, so the reference may be
// kept.
const TipoActa& tipoActa(int tipo)
{
    using F = Forma;
    // Each query has its ORDER BY, so equal data give equal files. Type 3 uses a LEFT JOIN: a
    // student on the roll with no row in acta_sit_pro still gets a line, with the course fields
    // null. Type 8 uses DISTINCT to print a repeated subject once for each school.
    static const std::vector<TipoActa> tipos = {
        {"SELECT n.RBD, n.run_alu, h.APE_PAT, h.APE_MAT, h.NOMBRES, h.COD_SEX, h.FEC_NAC, n.IND_EXT FROM acta_nomina n "
         "JOIN hist_alumno h ON h.run_alu = n.run_alu WHERE n.AGNO = ? ORDER BY n.RBD, n.AGNO, n.run_alu",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"run_alu", F::RunDigitos}, {"run_alu", F::RunDigito},
          {"APE_PAT", F::Texto}, {"APE_MAT", F::Texto}, {"NOMBRES", F::Texto}, {"COD_SEX", F::Texto},
          {"FEC_NAC", F::FechaCeros}, {"IND_EXT", F::Texto}}},
        {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, COD_DEV, COD_PPP, COD_PLA, RUN_DOC FROM acta_inf_cur "
         "WHERE AGNO = ? ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"COD_ENS", F::Texto}, {"COD_GRA", F::Texto},
          {"LET_CUR", F::Texto}, {"AGNO", F::Texto}, {"COD_DEV", F::Texto}, {"COD_PPP", F::Texto}, {"COD_PLA", F::Texto},
          {"RUN_DOC", F::RunDigitos}, {"RUN_DOC", F::RunDigito}}},
        {"SELECT n.RBD, s.COD_ENS, s.COD_GRA, s.LET_CUR, n.AGNO, n.run_alu, n.COD_COM FROM acta_nomina n "
         "LEFT JOIN acta_sit_pro s ON s.run_alu = n.run_alu AND s.AGNO = n.AGNO WHERE n.AGNO = ? "
         "ORDER BY n.RBD, n.AGNO, n.run_alu, s.RBD, s.COD_ENS, s.COD_GRA, s.LET_CUR",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"COD_ENS", F::Texto}, {"COD_GRA", F::Texto},
          {"LET_CUR", F::Texto}, {"AGNO", F::Texto}, {"run_alu", F::RunDigitos}, {"run_alu", F::RunDigito},
          {"COD_COM", F::Texto}}},
        {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, run_alu, COD_PPP, COD_PLA, COD_ASI, NOTA, CONCE, AL_EXI "
         "FROM acta_ant_aca WHERE AGNO = ? ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu, COD_ASI",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"COD_ENS", F::Texto}, {"COD_GRA", F::Texto},
          {"LET_CUR", F::Texto}, {"AGNO", F::Texto}, {"run_alu", F::RunDigitos}, {"run_alu", F::RunDigito},
          {"COD_PPP", F::Texto}, {"COD_PLA", F::Texto}, {"COD_ASI", F::Texto}, {"NOTA", F::Nota}, {"CONCE", F::Texto},
          {"AL_EXI", F::Texto}}},
        {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, run_alu, PRO_GEN, POR_ASI, OBSERVA, SIT_FIN, TIP_PRO "
         "FROM acta_sit_pro WHERE AGNO = ? ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, run_alu",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"COD_ENS", F::Texto}, {"COD_GRA", F::Texto},
          {"LET_CUR", F::Texto}, {"AGNO", F::Texto}, {"run_alu", F::RunDigitos}, {"run_alu", F::RunDigito},
          {"PRO_GEN", F::Nota}, {"POR_ASI", F::Decimal}, {"OBSERVA", F::Texto}, {"SIT_FIN", F::Texto},
          {"TIP_PRO", F::Texto}}},
        {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, COD_PPP, COD_PLA, COD_ASI, RUN_DOC, APE_PAT, APE_MAT, "
         "NOMBRES FROM acta_doc_sub WHERE AGNO = ? "
         "ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR, COD_ASI, RUN_DOC",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"COD_ENS", F::Texto}, {"COD_GRA", F::Texto},
          {"LET_CUR", F::Texto}, {"AGNO", F::Texto}, {"COD_PPP", F::Texto}, {"COD_PLA", F::Texto}, {"COD_ASI", F::Texto},
          {"RUN_DOC", F::RunDigitos}, {"RUN_DOC", F::RunDigito}, {"APE_PAT", F::Texto}, {"APE_MAT", F::Texto},
          {"NOMBRES", F::Texto}}},
        {"SELECT RBD, COD_ENS, COD_GRA, LET_CUR, AGNO, MAT_ABR, MAT_NOV, EST_PRO, REP_INA, REP_REN, EST_ING, "
         "EST_RET, ENC_ACTA, FEC_ACT, DIR_EST, PRO_JEF FROM acta_act_cur WHERE AGNO = ? "
         "ORDER BY RBD, AGNO, COD_ENS, COD_GRA, LET_CUR",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"COD_ENS", F::Texto}, {"COD_GRA", F::Texto},
          {"LET_CUR", F::Texto}, {"AGNO", F::Texto}, {"MAT_ABR", F::Texto}, {"MAT_NOV", F::Texto}, {"EST_PRO", F::Texto},
          {"REP_INA", F::Texto}, {"REP_REN", F::Texto}, {"EST_ING", F::Texto}, {"EST_RET", F::Texto},
          {"ENC_ACTA", F::Texto}, {"FEC_ACT", F::FechaSimple}, {"DIR_EST", F::Texto}, {"PRO_JEF", F::Texto}}},
        {"SELECT DISTINCT RBD, AGNO, COD_ASI, DES_ASI FROM acta_sub_sec WHERE AGNO = ? "
         "ORDER BY RBD, AGNO, COD_ASI, DES_ASI",
         {{"RBD", F::RbdDigitos}, {"RBD", F::RbdDigito}, {"AGNO", F::Texto}, {"COD_ASI", F::Texto},
          {"DES_ASI", F::Texto}}},
    };
    return tipos.at(static_cast<size_t>(tipo - 1));
}

// The same forms as in agregaCampo, over QString. A change to a form has to be made in both, or a
// field would come out differently depending on whether its text holds a character beyond ASCII.
QString campoMinisterio(const Field& f, Forma forma)
{
    // There is no default, so a compiler that checks switches over enums can report a Forma added
    // later and not handled here.
    switch (forma) {
    case Forma::RbdDigitos:
    case Forma::RunDigitos:
        return sinUltimosDos(f.toString());
    case Forma::RbdDigito:
    case Forma::RunDigito:
        return ultimo(f.toString());
    case Forma::Nota:
        return notaMinisterio(f);
    case Forma::FechaCeros:
        return fechaMinisterio(f, true);
    case Forma::FechaSimple:
        return fechaMinisterio(f, false);
    case Forma::Decimal:
        return DecimalSinCeros(f.toString());
    case Forma::Texto:
        break;
    }
    return f.toString();
}

bool esAscii(QByteArrayView v)
{
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and the
    // comparison would never hold. An empty value counts as ASCII.
    for (const char c : v)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Without the blanks QString::trimmed takes off an ASCII text.
QByteArrayView recortado(QByteArrayView v)
{
    // The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
    // return.
    const auto blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!v.isEmpty() && blanco(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && blanco(v.back()))
        v.chop(1);
    return v;
}

// Writes n with at least cifras digits, padded with zeros. The digits are found from the last to
// the first, so they wait in texto and are copied backwards: 5 with two digits is stored as '5',
// '0' and written "05". n must not be negative, and neither n nor cifras may go beyond the eight
// places of the buffer.
void agregaNumero(QByteArray& archivo, int n, int cifras)
{
    char texto[8];
    int largo = 0;
    for (; n > 0 || largo < cifras; n /= 10)
        texto[largo++] = static_cast<char>('0' + n % 10);
    while (largo > 0)
        archivo.append(texto[--largo]);
}

// A field written straight into the file's bytes, as campoMinisterio and the text writer write it.
// The server's text for a number or a date is ASCII; a value beyond ASCII (a name, seldom a code)
// takes campoMinisterio's own road, where lengths count in UTF-16 as they always have.
void agregaCampo(QByteArray& archivo, const Field& f, Forma forma, const QByteArray& separadorDecimal)
{
    using common::AgregaCampoMinisterioUtf8;
    const QByteArrayView v = f.bytes();
    // Cutting by bytes, as the cases below do, is right only while each character is one byte; in
    // UTF-8 an "Ñ" takes two and could be split.
    if (!esAscii(v)) {
        common::AgregaCampoMinisterio(archivo, campoMinisterio(f, forma));
        return;
    }
    switch (forma) {
    case Forma::Texto:
        AgregaCampoMinisterioUtf8(archivo, v);
        return;
    case Forma::RbdDigitos:
    case Forma::RunDigitos:
        // The last two characters are the hyphen and the check digit: "12345-6" leaves "12345". A
        // shorter value writes nothing, and the caller's tab still marks the empty field.
        if (v.size() >= 2)
            AgregaCampoMinisterioUtf8(archivo, v.chopped(2));
        return;
    case Forma::RbdDigito:
    case Forma::RunDigito:
        if (!v.isEmpty())
            AgregaCampoMinisterioUtf8(archivo, v.last(1));
        return;
    case Forma::Nota: {
        if (f.isNull()) {
            archivo.append('.');
            return;
        }
        // Blanks go first, since the digits are picked by their place beside the point: " 6.53 "
        // becomes "6.53" and is written "6.5".
        const QByteArrayView t = recortado(v);
        const qsizetype punto = t.indexOf('.');
        if (punto < 0) {  // whole: its last digit and a zero
            if (!t.isEmpty())
                AgregaCampoMinisterioUtf8(archivo, t.last(1));
            archivo.append(".0");
            return;
        }
        // With nothing before the point there is no units digit to write, so ".5" stays ".5".
        if (punto > 0)
            AgregaCampoMinisterioUtf8(archivo, t.sliced(punto - 1, 1));
        archivo.append('.');
        // A text that ends in its point gets no tenths: "6." stays "6.", as mid() past the end
        // gives nothing in notaMinisterio.
        if (punto + 1 < t.size())
            AgregaCampoMinisterioUtf8(archivo, t.sliced(punto + 1, 1));
        return;
    }
    case Forma::FechaCeros:
    case Forma::FechaSimple: {
        const QDate d = f.toDate();
        if (!d.isValid()) {
            archivo.append("//");
        } else if (d.year() < 1 || d.year() > 9999) {
            // Years outside 1 to 9999 are left to QDate's own formatting; agregaNumero takes no
            // negative number and would pad to just four digits.
            common::AgregaCampoMinisterio(archivo, fechaMinisterio(f, forma == Forma::FechaCeros));
        } else {
            // This is the least number of digits, not the exact one: day 12 takes two in both
            // forms, day 5 is "05" or "5".
            const int cifras = forma == Forma::FechaCeros ? 2 : 1;
            agregaNumero(archivo, d.day(), cifras);
            archivo.append('/');
            agregaNumero(archivo, d.month(), cifras);
            archivo.append('/');
            agregaNumero(archivo, d.year(), 4);
        }
        return;
    }
    case Forma::Decimal: {
        QByteArrayView t = recortado(v);
        // Zeros come off only behind a point: "85.50" becomes "85.5" and "90.00" becomes "90",
        // while "100" must stay as it is and not shrink to "1".
        if (t.contains('.')) {
            while (t.endsWith('0'))
                t.chop(1);
            if (t.endsWith('.'))
                t.chop(1);
        }
        // Each point is replaced by the platform's decimal separator: with a comma, "85.5" is
        // written as "85", the comma and, after the loop, the rest "5".
        for (qsizetype punto; (punto = t.indexOf('.')) >= 0; t = t.sliced(punto + 1)) {
            AgregaCampoMinisterioUtf8(archivo, t.first(punto));
            archivo.append(separadorDecimal);
        }
        AgregaCampoMinisterioUtf8(archivo, t);
        return;
    }
    }
}

}  // namespace

QString NombrePropuestoActas(const QString& rbd) { return QStringLiteral("a") + rbd; }

std::optional<QStringList> RutasArchivosActas(const QString& elegida)
{
    const QFileInfo info(elegida);
    const QString nombre = info.fileName();
    if (nombre.size() <= 6)
        return std::nullopt;
    // The six characters are the hyphen, the check digit and the extension: "a12345-6.TXT" leaves
    // "a12345".
    const QString base = nombre.left(nombre.size() - 6);
    QStringList rutas;
    // arg() works on the literal alone, before it is joined to base, so a "%1" in the chosen name
    // stays untouched.
    for (int n = 1; n <= 8; ++n)
        rutas << QDir(info.path()).filePath(base + QStringLiteral("_%1.txt").arg(n));
    return rutas;
}

QByteArray ArchivoTipoActa(int tipo, const QString& agno, platform::Connection& cn)
{
    const TipoActa& t = tipoActa(tipo);
    RecordSet rs = cn.query(QString::fromLatin1(t.sql), {agno});
    // Column positions are looked up once, in the order of campos, so that each row reads its
    // fields by index and not by name.
    std::vector<int> columnas;
    for (const CampoTipo& c : t.campos)
        columnas.push_back(rs.columnIndex(QLatin1String(c.columna)));
    // The separator goes once through the Ministry's field writer, so that its bytes have the
    // file's encoding and agregaCampo can append them as they are.
    QByteArray separadorDecimal;
    common::AgregaCampoMinisterio(separadorDecimal, QString(platform::decimalSeparator()));
    // One character is enough only for a type of a single digit.
    const char numero = static_cast<char>('0' + tipo);
    QByteArray archivo;
    for (; !rs.eof(); rs.moveNext()) {
        archivo.append(numero);
        for (size_t i = 0; i < t.campos.size(); ++i) {
            // The tab goes before each field because the type number opens the line. An empty
            // field keeps its tab, so the fields after it do not shift.
            archivo.append('\t');
            agregaCampo(archivo, rs.field(columnas[i]), t.campos[i].forma, separadorDecimal);
        }
        // The estimate that follows adds a quarter: a first line of 80 bytes and 1000 records
        // reserve 100000 bytes. It only saves reallocations; the array still grows if the lines
        // turn out longer.
        archivo.append("\r\n");
        // The first line tells about how long the others are.
        if (rs.position() == 0)
            archivo.reserve(archivo.size() * rs.recordCount() * 5 / 4);
    }
    return archivo;
}

namespace {

// The session reads at one moment while it lives: its transactions are REPEATABLE READ, whatever
// level the session had, which comes back after.
class LecturaDeUnMomento {
public:
    // Has to be built before the transaction starts, since a transaction already open keeps the
    // level it began with.
    explicit LecturaDeUnMomento(platform::Connection& cn) : cn_(cn)
    {
        // The former level waits in a user variable of the session, so the destructor must run on
        // the same connection to find it.
        cn_.execute(QStringLiteral("SET @kalmeo_actas_aislamiento = @@SESSION.tx_isolation, "
                                   "SESSION tx_isolation = 'REPEATABLE-READ'"));
    }
    ~LecturaDeUnMomento()
    {
        // A destructor is noexcept unless declared otherwise, so an exception leaving it would end
        // the program.
        try {
            cn_.execute(QStringLiteral("SET SESSION tx_isolation = @kalmeo_actas_aislamiento"));
        } catch (const platform::DbError&) {
            // A session lost meanwhile comes back at the server's level.
        }
    }
    // A copy would bring the old level back when it died, while the first object still counts on
    // the new one.
    LecturaDeUnMomento(const LecturaDeUnMomento&) = delete;
    LecturaDeUnMomento& operator=(const LecturaDeUnMomento&) = delete;

private:
    platform::Connection& cn_;
};

}  // namespace

std::vector<ArchivoActa> GeneraTxtActas(const QString& agno, const QStringList& rutas, platform::Connection& cn,
                                        const std::function<void(int, const ArchivoActa*)>& avance, QString* rechazo)
{
    // The eight files are of one moment: a record rebuilt meanwhile lands in all of them or in none
    // (its grades in type 4 beside its average in type 5). They are read in one transaction of
    // repeatable reads, whose snapshot its first read takes, and written after it.
    std::vector<QByteArray> contenidos;
    {
        // Declared before tx and therefore destroyed after it: on a normal end, an early return or
        // an exception, the transaction finishes first and the level is restored later.
        const LecturaDeUnMomento momento(cn);
        platform::Transaction tx(cn);
        // No file prints a situation waiting for its promotion to be saved again.
        if (const auto p = data::SituacionesPorRevisarDeActas(agno.trimmed().toInt(), cn); !p.empty()) {
            if (rechazo)
                *rechazo = MensajeSituacionesPorRevisar(
                    p, QStringLiteral("No se generaron los archivos del Ministerio de %1").arg(agno.trimmed()));
            // Nothing was written in the transaction; the commit just ends the reading.
            tx.commit();
            // An empty result means refusal. Files that failed to be written come back as entries
            // with their error, so the two cases stay apart.
            return {};
        }
        for (int n = 1; n <= 8; ++n) {
            if (avance)
                avance(n - 1, nullptr);
            // An exception from a query leaves the function here, before a single file has been
            // replaced.
            contenidos.push_back(ArchivoTipoActa(n, agno, cn));
        }
        // The transaction ends before the disk work, so a slow folder does not hold the snapshot
        // open.
        tx.commit();
    }
    std::vector<ArchivoActa> archivos;
    for (int n = 1; n <= 8; ++n) {
        // value() gives an empty path, not an out-of-range access, when rutas has fewer than eight
        // entries.
        ArchivoActa a{rutas.value(n - 1), {}};
        try {
            platform::writeFileAtomically(a.ruta, contenidos[static_cast<size_t>(n - 1)]);
        } catch (const std::exception& e) {
            // The error is kept with its file and the loop goes on to the next.
            a.error = QString::fromUtf8(e.what());
        }
        archivos.push_back(a);
        // The pointer is good only during the call: the next push_back may move the elements.
        if (avance)
            avance(n - 1, &archivos.back());
    }
    return archivos;
}

std::optional<std::vector<QStringList>> NominaLicenciados(const QString& agno, platform::Connection& cn)
{
    // Tells a year without the course header, nullopt, from one that has it but no students, an
    // empty list.
    if (cn.query(QStringLiteral("SELECT 1 FROM acta_act_cur WHERE AGNO = ? AND COD_ENS = '310' AND COD_GRA = '4' LIMIT 1"),
                 {agno})
            .isEmpty())
        return std::nullopt;
    std::vector<QStringList> filas;
    RecordSet rs = cn.query(
        QStringLiteral("SELECT s.RBD, s.AGNO, h.APE_PAT, h.APE_MAT, h.NOMBRES, s.run_alu FROM acta_sit_pro s "
                       "JOIN hist_alumno h ON h.run_alu = s.run_alu WHERE s.AGNO = ? AND s.COD_ENS = '310' "
                       "AND s.COD_GRA = '4' ORDER BY s.RBD, s.LET_CUR, s.run_alu"),
        {agno});
    // n runs through the whole list and does not start again at a new school.
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        const QString rbd = rs["RBD"].toString();
        const QString run = rs["run_alu"].toString();
        // The positions are shared: index 1, the RBD digits, gives NombrePropuestoLicenciados its
        // name, and the headings of ExportaNominaExcel follow the same twelve columns.
        filas.push_back({QStringLiteral("9"), sinUltimosDos(rbd), ultimo(rbd), QStringLiteral("0"), rs["AGNO"].toString(),
                         QString::number(n), rs["APE_PAT"].toString(), rs["APE_MAT"].toString(),
                         rs["NOMBRES"].toString(), run.left(8), ultimo(run), QStringLiteral("2")});
    }
    return filas;
}

QString NombrePropuestoLicenciados(const std::vector<QStringList>& filas)
{
    // Without rows the RBD part is missing and the name is "a_9.txt".
    return QStringLiteral("a") + (filas.empty() ? QString() : filas.front().value(1)) + QStringLiteral("_9.txt");
}

void EscribeNominaLicenciados(const QString& ruta, const std::vector<QStringList>& filas)
{
    QStringList lineas;
    for (const QStringList& f : filas)
        lineas << common::LineaMinisterio(f);
    platform::writeTextFile(ruta, lineas);
}

void ExportaNominaExcel(const QString& ruta, const std::vector<QStringList>& filas)
{
    // One heading for each position of the rows of NominaLicenciados. The first is blank, above
    // the constant "9"; the two "D" stand over the check digits of the RBD and of the RUN.
    static const QStringList titulos = {"", "RBD", "D", "Especialidad", "Año", "Nº Reg", "Ap Paterno", "Ap Materno",
                                        "Nombres", "Nº RUN", "D", "Tipo"};
    platform::Workbook libro(ruta);
    for (int c = 0; c < titulos.size(); ++c)
        libro.writeText(0, c, titulos[c], {.bold = true, .size = 12});
    // Row 0 of the sheet holds the headings, so the data start at 1.
    int r = 1;
    for (const QStringList& f : filas) {
        for (int c = 0; c < f.size(); ++c)
            if (f[c] != QLatin1String("Null"))
                libro.writeText(r, c, f[c]);
        ++r;
    }
    libro.close();
}

QString RutaNominaExcel(const QString& agno)
{
    // Qt returns an empty text when it cannot determine the folder; the home folder takes its
    // place.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath();
    // mkpath creates missing parent folders too and accepts a folder that already exists.
    QDir().mkpath(carpeta);
    return QDir(carpeta).filePath(QStringLiteral("Nomina_Licenciados_%1.xlsx").arg(agno));
}

}  // namespace kalmeo::students
