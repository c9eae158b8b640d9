// The paper receipt of the printed-receipt window as the dot-matrix port gets it: the form's bytes
// for an ordinary receipt, for one whose long values must keep to their places, and after
// "Abono 50%"; values that cannot reach the paper are refused.

#include "finance/cashdesk/recibos_caja.h"

#include "finance/cashdesk/pago_caja.h"
#include "finance/shared/error_finanzas.h"
#include "platform/cp1252.h"
#include "testkit/dorado.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// The preview's fields as the printed-receipt window fills them: the boxes with the blank the
// totals carry.
CamposBoleta campos(const QString& nombreApo, const QString& curso, const TotalesCaja& t, const QString& textoAPagar)
{
    DatosBoletaPrevia d;
    d.folio = QStringLiteral("4521");
    d.colegio = QStringLiteral("COLEGIO ARDESSA GALVARINO");
    d.nombreApo = nombreApo;
    d.rutApo = QStringLiteral("14777888-0");
    d.nombreAlu = QStringLiteral("VALDÉS PIZARRO FLORENCIA");
    d.meses = QStringLiteral("Marzo a Mayo");
    d.curso = curso;
    d.totales = t;
    d.textoAPagar = textoAPagar;
    d.textoCuotas = QLatin1Char(' ') + t.cuotas.texto();
    d.textoExencion = QLatin1Char(' ') + t.exencion.texto();
    d.textoAbonos = QLatin1Char(' ') + t.abonos.texto();
    d.agno = 2026;
    d.fecha = QDate(2026, 4, 8);
    return LlenaBoletaImprimir(d);
}

TotalesCaja totales(qint64 cuotas, qint64 becas, qint64 otras, qint64 abonos = 0)
{
    TotalesCaja t;
    t.cuotas = Pesos(cuotas);
    t.becas = Pesos(becas);
    t.otras = Pesos(otras);
    t.exencion = Pesos(becas + otras);
    t.abonos = Pesos(abonos);
    t.aPagar = Pesos(cuotas - becas - otras - abonos);
    return t;
}

QList<QByteArray> lineas(const QByteArray& bytes)
{
    QList<QByteArray> l = bytes.split('\n');
    EXPECT_TRUE(l.takeLast().isEmpty()) << "the last line ends with CR LF";
    for (QByteArray& x : l) {
        EXPECT_TRUE(x.endsWith('\r'));
        x.chop(1);
    }
    return l;
}

// The columns a line of the form takes on paper: seven characters of the smaller pitch (between
// ESC M and ESC P) in the room of six.
int columnas(const QByteArray& linea)
{
    int normales = 0, chicos = 0;
    bool chico = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        if (linea.at(i) == '\x1b' && i + 1 < linea.size()) {
            chico = linea.at(++i) == 'M';
            continue;
        }
        (chico ? chicos : normales) += 1;
    }
    return normales + (chicos * 6 + 6) / 7;
}

// Where a text starts on its line of the form (1 for the first column); 0 when it is not there.
int columnaDe(const QByteArray& linea, const QByteArray& texto)
{
    const qsizetype i = linea.indexOf(texto);
    return i < 0 ? 0 : columnas(linea.left(i)) + 1;
}

QByteArray sinComandos(QByteArray linea)
{
    linea.replace("\x1bM", "");
    linea.replace("\x1bP", "");
    return linea;
}

}  // namespace

// Three receipts byte for byte, and what each shows: the form's 54 lines (SI first, ESC @ last),
// Windows-1252 ("Ñ" 0xD1, "º" 0xBA), every value within its place up to the form's column 95.
TEST(BoletaImpresa, LosTresRecibosByteAByte)
{
    // 70 characters with accents, an escape and a form feed among them.
    const QString largo =
        QStringLiteral("FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE \x1bPAZOS MARÍA JOSÉ DE LOS ÁNGELES SOTO\x0cMAYOR");
    const QByteArray largoImpreso = platform::toCp1252(QString(largo).remove(QChar(0x1b)).remove(QChar(0x0c)));
    ASSERT_EQ(largoImpreso.size(), 70);
    struct Caso {
        const char* archivo;
        CamposBoleta campos;
        TotalesCaja totales;
    };
    // Without scholarship, a 35,000 fee and 10,000 sibling exemption; with one over 1,454,454,454
    // pesos, whose words are the longest a 32-bit amount has; after "Abono 50%" of 45,000.
    const TotalesCaja sinBeca = totales(45000, 0, 10000);
    const TotalesCaja conBeca = totales(1454474454, 20000, 0);
    TotalesCaja mitad = AbonoMitad(totales(45000, 0, 0));
    Caso casos[] = {
        {"recibo_impreso/sin_beca.prn", campos(QStringLiteral("MUÑOZ ARAYA ROBERTO CARLOS"), QStringLiteral("4º B"),
                                               sinBeca, QStringLiteral(" 35000")),
         sinBeca},
        {"recibo_impreso/nombre_y_palabras_largos.prn",
         campos(largo, QStringLiteral("PRE-KINDER A"), conBeca, QStringLiteral(" 1454454454")), conBeca},
        {"recibo_impreso/abono_50.prn",
         campos(QStringLiteral("MUÑOZ ARAYA ROBERTO CARLOS"), QStringLiteral("4º B"), mitad, QStringLiteral("22500")),
         mitad},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QByteArray b = BytesBoletaImpresa(c.campos, c.totales);
        EXPECT_EQ(b, test::dorado(QString::fromLatin1(c.archivo), b));
        const QList<QByteArray> l = lineas(b);
        ASSERT_EQ(l.size(), 54);
        EXPECT_EQ(l[0], QByteArray(1, '\x0f'));
        EXPECT_EQ(l[53], QByteArray("\x1b@"));
        for (qsizetype i = 1; i < 53; ++i) {
            EXPECT_LE(columnas(l[i]), 95) << "line " << i + 1;
            for (qsizetype k = 0; k < l[i].size(); ++k) {
                const auto byte = static_cast<unsigned char>(l[i].at(k));
                const bool paso = byte == 0x1b && k + 1 < l[i].size() && (l[i].at(k + 1) == 'M' || l[i].at(k + 1) == 'P');
                EXPECT_TRUE((byte >= 0x20 && byte != 0x7f) || paso) << "line " << i + 1 << " byte " << int(byte);
            }
        }
        // The right-hand amounts in column 78, the three zeros in 82.
        EXPECT_EQ(columnaDe(l[44], QByteArray::number(c.totales.aPagar.valor())), 78);
        for (int i : {38, 40, 42})
            EXPECT_EQ(l[i], QByteArray(81, ' ') + '0');
        EXPECT_EQ(l[48], QByteArray(20, ' ') + "08/04/2026");
    }

    const QList<QByteArray> corto = lineas(BytesBoletaImpresa(casos[0].campos, sinBeca));
    // "Ñ" and "º" in the code page; the RUT 20 blanks after a short name; the total with its blank.
    EXPECT_EQ(corto[19], QByteArray(25, ' ') + "MU\xd1OZ ARAYA ROBERTO CARLOS" + QByteArray(20, ' ') + "14777888-0");
    EXPECT_EQ(corto[23], QByteArray(25, ' ') + "Marzo a Mayo" + QByteArray(37, ' ') + "4\xba B");
    EXPECT_EQ(corto[25], QByteArray(25, ' ') + " 35000" + QByteArray(10, ' ') + "Treinta y cinco mil pesos");
    // Text8 0: B is 0 and A the total of fees; lines 37 always the total to pay.
    EXPECT_EQ(corto[34], QByteArray(50, ' ') + "0" + QByteArray(26, ' ') + "45000");
    EXPECT_EQ(corto[36], QByteArray(50, ' ') + "10000" + QByteArray(22, ' ') + "35000");
    EXPECT_EQ(corto[32], QByteArray(50, ' ') + " 45000");

    const QList<QByteArray> largos = lineas(BytesBoletaImpresa(casos[1].campos, conBeca));
    // The name keeps to its place, columns 26 to 56, on two lines at the smaller pitch; its escape and
    // form feed never reach the printer; the RUT stays in column 77, 20 blanks after the place.
    const qsizetype rut = largos[19].indexOf("14777888-0");
    EXPECT_EQ(columnaDe(largos[19], "14777888-0"), 77);
    EXPECT_LE(columnas(largos[19].left(rut).trimmed()), 25 + 31);
    EXPECT_EQ(largos[19].mid(rut - 20, 20), QByteArray(20, ' '));
    EXPECT_LE(columnas(largos[20]), 25 + 31);
    EXPECT_EQ(sinComandos(largos[19].left(rut)).trimmed() + ' ' + sinComandos(largos[20]).trimmed(), largoImpreso);
    // The words of the amount over the rest of their line and the free line below, all of them.
    const QByteArray palabras = sinComandos(largos[25].mid(25 + 11 + 10)) + ' ' + sinComandos(largos[26]).trimmed();
    EXPECT_EQ(QString::fromLatin1(palabras.simplified()), casos[1].campos.text[6]);
    EXPECT_EQ(columnaDe(largos[25], "Un millardos"), 26 + 11 + 10);
    // Text8 positive: B the scholarship, A the total to pay.
    EXPECT_EQ(largos[34], QByteArray(50, ' ') + "20000" + QByteArray(22, ' ') + "1454454454");

    // After "Abono 50%" the box has no blank: the total one column further left, the words with it.
    const QList<QByteArray> abono = lineas(BytesBoletaImpresa(casos[2].campos, mitad));
    EXPECT_EQ(abono[25], QByteArray(25, ' ') + "22500" + QByteArray(10, ' ') + casos[2].campos.text[6].toLatin1());
    EXPECT_EQ(abono[44], QByteArray(77, ' ') + "22500");
}

// What the form cannot carry is refused before anything is printed, naming it: a value longer than
// its place holds at the smaller pitch on two lines, an amount beyond the printer's 32 bits.
TEST(BoletaImpresa, LoQueNoCabeSeRechazaSinCortar)
{
    const TotalesCaja t = totales(45000, 0, 10000);
    struct Caso {
        const char* nombre;
        CamposBoleta campos;
        TotalesCaja totales;
        qint64 numero;
        const char* texto;
    };
    CamposBoleta nombre = campos(QString(71, u'A'), QStringLiteral("4º B"), t, QStringLiteral(" 35000"));
    CamposBoleta alumno = nombre;
    alumno.text[0] = QStringLiteral("MUÑOZ");
    alumno.text[2] = QString(160, u'B');
    TotalesCaja enorme = totales(qint64(3000000000), 0, 0);
    const Caso casos[] = {
        {"nombre", nombre, t, kErrorArgumento, "El nombre del apoderado (71 caracteres)"},
        {"alumno", alumno, t, kErrorArgumento, "El nombre del alumno (160 caracteres)"},
        {"monto", campos(QStringLiteral("MUÑOZ"), QStringLiteral("4º B"), enorme, QStringLiteral(" 3000000000")),
         enorme, kErrorDesbordamiento, "Desbordamiento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            BytesBoletaImpresa(c.campos, c.totales);
            ADD_FAILURE() << "printed";
        } catch (const ErrorFinanzas& e) {
            EXPECT_EQ(e.numero(), c.numero);
            EXPECT_TRUE(e.descripcion().startsWith(QString::fromUtf8(c.texto))) << e.descripcion().toStdString();
        }
    }
    // 70 characters of a name are its place's room: two lines of 35 at the smaller pitch in the 31
    // columns, the RUT in column 77.
    nombre.text[0] = QString(70, u'A');
    const QList<QByteArray> l = lineas(BytesBoletaImpresa(nombre, t));
    EXPECT_EQ(l[19], QByteArray(25, ' ') + "\x1bM" + QByteArray(35, 'A') + "\x1bP" + QByteArray(21, ' ') + "14777888-0");
    EXPECT_EQ(l[20], QByteArray(25, ' ') + "\x1bM" + QByteArray(35, 'A') + "\x1bP");
    // 41 characters wrap at a blank within the place, the RUT still in column 77.
    nombre.text[0] = QStringLiteral("GONZÁLEZ DE LA CRUZ ECHEVERRÍA MARÍA INÉS");
    const QList<QByteArray> w = lineas(BytesBoletaImpresa(nombre, t));
    EXPECT_EQ(w[19], QByteArray(25, ' ') + "GONZ\xc1LEZ DE LA CRUZ ECHEVERR\xcd" "A" + QByteArray(21, ' ') + "14777888-0");
    EXPECT_EQ(w[20], QByteArray(25, ' ') + "MAR\xcd" "A IN\xc9S");
}
