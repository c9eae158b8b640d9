/*
 * Checks the older run of debt letters to guardians: which instalments count up to a reference
 * month, which families are listed and under which course, and which text suits a number of unpaid
 * instalments. Plain rules are tested without a database or on a few rows inserted by hand; the
 * tests on CartasLegadoBase start from the campus that CargaCartasLegado inserts. A selection goes
 * into ApoderadosCartasLegado, whose rows carry the same three figures that LeeDeudasLegado gives
 * by guardian. In the tests of saving a text, a second connection plays another workstation.
 */
#include "finance/collection/cartas_legado.h"

#include "cartas_legado_datos.h"
#include "finance/collection/mantencion_finanzas.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(CartasLegado, CuotasQueCuentanParaElMes)
{
    // An instalment due in the month (M) counts only with "Incluir este Mes"; the year plays no part.
    test::TestDatabase db;
    auto& cn = db.connection();
    cn.execute("INSERT INTO anualidad_x_apo (rut_apo, id_cuota, monto, fecha_venc) VALUES "
               "('12345678-5', 1, 100000, '2025-01-10'), "  // January of another year, unpaid
               "('12345678-5', 2, 100000, '2026-02-10'), "  // February, paid exactly in two payments
               "('12345678-5', 3, 100000, '2026-03-10'), "  // March, unpaid
               "('12345678-5', 4, 50000, '2026-03-20'), "   // March, overpaid
               "('12345678-5', 5, 0, '2026-02-01'), "       // amount 0: never unpaid
               "('12345678-5', 6, 90000, NULL), "           // no due date: never counts
               "('12345678-5', 7, 80000, '2026-04-10'), "   // April, part paid
               "('99999999-9', 3, 70000, '2026-03-10')");   // another guardian's
    // A payment belongs to an instalment by guardian and number together: 99999999-9 pays a number
    // 1 here, and matching on the number alone would clear January for 12345678-5. The 90,000 paid
    // on instalment 6 must stay out of the paid total, as that instalment has no due date.
    cn.execute("INSERT INTO pagos (rut_apo, id_cuota, monto) VALUES ('12345678-5', 2, 60000), "
               "('12345678-5', 2, 40000), ('12345678-5', 4, 70000), ('12345678-5', 7, 10000), "
               "('99999999-9', 1, 100000), ('12345678-5', 6, 90000)");
    struct Caso {
        int mes;
        bool incluye;
        DeudaLegado esperada;
    };
    // Marzo with the month gives 100,000 + 100,000 + 100,000 + 50,000 = 350,000 due and 100,000 +
    // 70,000 = 170,000 paid. Instalments 1 and 3 are the two unpaid; the 20,000 overpaid on
    // instalment 4 clears neither. December adds April, which counts as unpaid although 10,000 was
    // paid on it.
    const Caso casos[] = {
        {3, true, {350000, 170000, 2}},   // Marzo with: January to March
        {3, false, {200000, 100000, 1}},  // Marzo without: January and February
        {2, false, {100000, 0, 1}},       // Febrero without: January only
        {2, true, {200000, 100000, 1}},
        {12, true, {430000, 180000, 3}},
    };
    for (const Caso& c : casos) {
        const DeudaLegado d = LeeDeudasLegado({"12345678-5"}, c.mes, c.incluye, cn).value("12345678-5");
        EXPECT_EQ(d.aPagar, c.esperada.aPagar) << c.mes << ' ' << c.incluye;
        EXPECT_EQ(d.pagado, c.esperada.pagado) << c.mes << ' ' << c.incluye;
        EXPECT_EQ(d.impagas, c.esperada.impagas) << c.mes << ' ' << c.incluye;
        EXPECT_EQ(CuotasenMora("12345678-5", c.mes, c.incluye, cn), c.esperada.impagas);
    }
    // Nothing falls before January, so the guardian has no entry at all, not one of zeros.
    EXPECT_FALSE(LeeDeudasLegado({"12345678-5"}, 1, false, cn).contains("12345678-5"));
}

TEST(CartasLegado, EtiquetaDelMesDeReferencia)
{
    const QStringList meses = MesesReferenciaLegado();
    ASSERT_EQ(meses.size(), 11);
    EXPECT_EQ(meses.front(), "Febrero");
    EXPECT_EQ(meses.back(), "Diciembre");
    // The index counts from 0 in a list that starts at Febrero, so 1 is Marzo. Without the month
    // the label steps back one place, 10 giving entry 9, Noviembre; index 0 has nothing before it
    // and stays at Febrero.
    EXPECT_EQ(EtiquetaMesReferencia(1, true), "Marzo");
    EXPECT_EQ(EtiquetaMesReferencia(1, false), "Febrero");
    EXPECT_EQ(EtiquetaMesReferencia(0, false), "Febrero");
    EXPECT_EQ(EtiquetaMesReferencia(10, false), "Noviembre");
}

TEST(CartasLegado, TextoDelCurso)
{
    // K and PK leave the grade out. Letter and code come out in capitals, and an empty code still
    // leaves the space after the letter.
    const struct {
        const char* codDes;
        const char* gra;
        const char* let;
        const char* texto;
    } casos[] = {{"K", "1", "b", "KºB"}, {"PK", "1", "A", "PKºA"}, {"EB", "1", "A", "1ºA EB"},
                 {"EM", "4", "c", "4ºC EM"}, {"tp", "2", "a", "2ºA TP"}, {"", "2", "A", "2ºA "}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoCursoLegado(c.codDes, c.gra, c.let), QString::fromUtf8(c.texto)) << c.codDes;
}

TEST(CartasLegado, PartesDeUnPorcentaje)
{
    // A point or a comma parts the figure, trailing zeros of the decimals are dropped, and without
    // a separator the second part is empty.
    EXPECT_EQ(PartesPorcentaje("12.5"), std::make_pair(QString("12"), QString("5")));
    EXPECT_EQ(PartesPorcentaje("12,25"), std::make_pair(QString("12"), QString("25")));
    EXPECT_EQ(PartesPorcentaje("8"), std::make_pair(QString("8"), QString()));
    EXPECT_EQ(PartesPorcentaje("0.5000"), std::make_pair(QString("0"), QString("5")));
}

class CartasLegadoBase : public ::testing::Test {
protected:
    CartasLegadoBase() { test::CargaCartasLegado(db.connection()); }

    SeleccionCartasLegado seleccion(std::vector<CursoLegado> cursos, int mes, bool incluye)
    {
        SeleccionCartasLegado s;
        s.codEns = "110";
        s.cursos = std::move(cursos);
        s.mes = mes;
        s.incluyeMes = incluye;
        s.anno = "2026";
        return s;
    }

    test::TestDatabase db;
};

TEST_F(CartasLegadoBase, ListaCadaFamiliaPorElCursoDeSuHijoMayor)
{
    auto& cn = db.connection();
    // Rows come by course, 1ºA before 3ºA, and a guardian who owes nothing is still listed, so a
    // caller that wants debtors must filter. TAPIA owes too, but her child is in 010, outside the
    // chosen 110.
    const auto filas = ApoderadosCartasLegado(seleccion({{"1", "A"}, {"3", "A"}}, 4, true), cn);
    // The scholarship child's guardian never comes; the family of two comes once, in its elder's course.
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].rut, "22222222-2");
    EXPECT_EQ(filas[0].curso, QString::fromUtf8("1ºA EB"));
    EXPECT_EQ(filas[0].nombre, "ROJAS DIAZ LUIS");
    EXPECT_EQ(filas[0].deuda.aPagar, 240000);
    EXPECT_EQ(filas[0].deuda.impagas, 3);
    EXPECT_EQ(filas[1].rut, "44444444-4");
    EXPECT_EQ(filas[1].deuda.aPagar - filas[1].deuda.pagado, 0);
    EXPECT_EQ(filas[2].rut, "11111111-1");
    EXPECT_EQ(filas[2].curso, QString::fromUtf8("3ºA EB"));
    // January to April add 100,000 + 50,000 + 100,000 + 100,000. The 60,000 paid on February's
    // 50,000 goes whole into the paid total, so the balance is 150,000, although March and the
    // rest of April come to 160,000.
    EXPECT_EQ(filas[2].deuda.aPagar, 350000);
    EXPECT_EQ(filas[2].deuda.pagado, 200000);
    EXPECT_EQ(filas[2].deuda.impagas, 2);

    // The younger child's course alone does not bring the family.
    const auto soloPrimero = ApoderadosCartasLegado(seleccion({{"1", "A"}}, 4, true), cn);
    for (const FilaCartaLegado& f : soloPrimero)
        EXPECT_NE(f.rut, "11111111-1");
    // Without the month April stays out, which leaves March for this guardian, and January and
    // March for the next. An unknown guardian gives 0.
    EXPECT_EQ(CuotasenMora("11111111-1", 4, false, cn), 1);
    EXPECT_EQ(CuotasenMora("22222222-2", 4, false, cn), 2);
    EXPECT_EQ(CuotasenMora("99999999-9", 4, true, cn), 0);
}

TEST_F(CartasLegadoBase, CartaAutomaticaYCursosDeUnTipo)
{
    auto& cn = db.connection();
    const auto textos = TextosCartasLegado(cn);
    ASSERT_EQ(textos.size(), 4u);
    // The match is on the exact number: C2 and C2B both carry 2 and the first wins, while 7 finds
    // nothing even though a text for 5 exists.
    EXPECT_EQ(CartaAutomatica(textos, 2)->codigo, "C2");
    EXPECT_EQ(CartaAutomatica(textos, 3)->descripcion, "TERCER AVISO");
    EXPECT_FALSE(CartaAutomatica(textos, 7).has_value());
    EXPECT_EQ(CodigoTipoEnsenanza(QString::fromUtf8("ENSEÑANZA BASICA"), cn), "110");
    const auto cursos = CursosTipoEnsenanza("110", cn);
    ASSERT_EQ(cursos.size(), 2u);  // 1 A of two years once
    EXPECT_EQ(cursos[0].numGra + cursos[0].letCur, "1A");
    EXPECT_EQ(cursos[1].numGra + cursos[1].letCur, "3A");
}

TEST_F(CartasLegadoBase, UnCodigoSeEscribeUnaVezYUnaFilaQueYaNoEstaSeNombra)
{
    auto& cn = db.connection();
    data::Comunicado c{"C9", "NUEVO", "T", "C", "P", 4};
    // A null second argument means a new row; a pointer gives the row as it was loaded, to be
    // updated. The result is the message for the user, empty on success, so a duplicate code comes
    // back as text.
    EXPECT_TRUE(GuardaComunicado(c, nullptr, cn).isEmpty());
    const QString duplicado = GuardaComunicado(c, nullptr, cn);
    EXPECT_TRUE(duplicado.contains("C9")) << duplicado.toStdString();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM comunicados WHERE codigo = 'C9'").toInt(), 1);

    // Saved again unchanged, the row is still found.
    const data::Comunicado cargado = c;
    // An identical update may change no row on the server, so a count of changed rows alone could
    // not tell this case from a deleted row.
    EXPECT_TRUE(GuardaComunicado(c, &cargado, cn).isEmpty());
    // Another workstation deletes it meanwhile: the update and the deletion say so.
    auto otra = db.openAnother();
    otra->execute("DELETE FROM comunicados WHERE codigo = 'C9'");
    c.titulo = "CAMBIADO";
    EXPECT_EQ(GuardaComunicado(c, &cargado, cn), QString::fromUtf8("El registro ya no existe. Búsquelo de nuevo."));
    EXPECT_EQ(BorraComunicado(" C9 ", cn), QString::fromUtf8("El registro ya no existe. Búsquelo de nuevo."));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM comunicados WHERE codigo = 'C9'").toInt(), 0);

    // The list leaves out the text without a code and goes by the number of instalments.
    const auto lista = LeeComunicados(cn);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].codigo, "C2");
    EXPECT_EQ(lista[1].codigo, "C2B");
    EXPECT_EQ(lista[2].codigo, "C3");
}

// A text loaded by one workstation and saved by another meanwhile: the first one's save puts back
// nothing of it, whichever field the other changed, and names that field; a save whose text is still
// as loaded goes through.
TEST_F(CartasLegadoBase, UnTextoCambiadoDesdeQueSeCargoNoSeGuarda)
{
    auto& cn = db.connection();
    const data::Comunicado cargado{"C7", "SEPTIMO", "TITULO", "CUERPO", "PIE", 5};
    const struct {
        const char* columna;
        const char* otro;
        const char* campo;
    } casos[] = {{"descripcion", "OTRA DESCRIPCION", "Descripción"},
                 {"titulo", "OTRO TITULO", "Título"},
                 {"cuerpo", "OTRO CUERPO", "Cuerpo"},
                 {"pie", "OTRO PIE", "Pie de Página"},
                 {"cuotas_mora", "6", "Nº Cuotas en Mora"}};
    auto otra = db.openAnother();
    for (const auto& caso : casos) {
        // Puts the loaded text back, since the case before left another column changed.
        cn.execute("DELETE FROM comunicados WHERE codigo = 'C7'");
        ASSERT_TRUE(GuardaComunicado(cargado, nullptr, cn).isEmpty());
        otra->execute(QStringLiteral("UPDATE comunicados SET %1 = ? WHERE codigo = 'C7'").arg(QLatin1String(caso.columna)),
                      {QString::fromUtf8(caso.otro)});
        data::Comunicado mio = cargado;
        // The body is edited here in every case, so in four of the five the two workstations touch
        // different fields. The save must still be refused whole, not merged.
        mio.cuerpo = "MI CUERPO";
        const QString falla = GuardaComunicado(mio, &cargado, cn);
        EXPECT_TRUE(falla.contains(QString::fromUtf8(caso.campo)) && falla.contains("C7")) << falla.toStdString();
        EXPECT_EQ(cn.scalar(QStringLiteral("SELECT %1 FROM comunicados WHERE codigo = 'C7'").arg(QLatin1String(caso.columna)))
                      .toString(),
                  QString::fromUtf8(caso.otro))
            << caso.columna;
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM comunicados WHERE codigo = 'C7' AND cuerpo = 'MI CUERPO'").toInt(),
                  0)
            << caso.columna;
    }
    // Loaded again as it now stands, the save goes through.
    const data::Comunicado ahora{"C7", "SEPTIMO", "TITULO", "CUERPO", "PIE", 6};
    // ahora repeats what the last case left in the table: 6 in cuotas_mora and the first values
    // elsewhere.
    data::Comunicado mio = ahora;
    mio.titulo = "NUEVO TITULO";
    EXPECT_TRUE(GuardaComunicado(mio, &ahora, cn).isEmpty());
    EXPECT_EQ(cn.scalar("SELECT CONCAT(titulo, '|', cuotas_mora) FROM comunicados WHERE codigo = 'C7'").toString(),
              "NUEVO TITULO|6");
}

TEST(CartasLegado, ValidaLosCamposDeUnTexto)
{
    CajasComunicado cajas{"AVISO", "  C4 ", " TITULO ", "CUERPO", "PIE", "3"};
    const ValidacionComunicado v = ValidaComunicado(cajas);
    ASSERT_TRUE(v.fila.has_value());
    EXPECT_EQ(v.fila->codigo, "C4");
    EXPECT_EQ(v.fila->titulo, " TITULO ");
    EXPECT_EQ(v.fila->cuotasMora, 3);
    // Blanks one box at a time through a pointer to member, on a fresh copy, so the message can
    // come from that box alone. Spaces count as empty.
    for (QString CajasComunicado::*campo : {&CajasComunicado::descripcion, &CajasComunicado::codigo,
                                            &CajasComunicado::titulo, &CajasComunicado::cuerpo,
                                            &CajasComunicado::pie, &CajasComunicado::cuotasMora}) {
        CajasComunicado vacia = cajas;
        vacia.*campo = "   ";
        EXPECT_EQ(ValidaComunicado(vacia).mensaje, "Faltan campos por completar");
    }
}

}  // namespace

namespace {

TEST(CartasLegadoDemo, LaDemostracionListaSusFamiliasConDeuda)
{
    test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    SeleccionCartasLegado s;
    s.codEns = CodigoTipoEnsenanza(QString::fromUtf8("ENSEÑANZA BÁSICA"), cn);
    s.cursos = CursosTipoEnsenanza(s.codEns, cn);
    s.mes = 6;
    s.anno = "2026";
    QStringList deudores;
    for (const FilaCartaLegado& f : ApoderadosCartasLegado(s, cn))
        if (f.deuda.aPagar > f.deuda.pagado)
            deudores << f.curso + " " + f.rut + " " + QString::number(f.deuda.impagas);
    // The rows are filtered by money, but the last figure is the count of unpaid instalments; the
    // 3 of the second family is the number looked up below.
    EXPECT_EQ(deudores, (QStringList{QString::fromUtf8("3ºA EB 16500202-4 1"), QString::fromUtf8("4ºA EB 16500101-K 3")}));
    const auto textos = TextosCartasLegado(cn);
    ASSERT_TRUE(CartaAutomatica(textos, 3).has_value());
    EXPECT_EQ(CartaAutomatica(textos, 3)->codigo, "AVISO3");
}

}  // namespace
