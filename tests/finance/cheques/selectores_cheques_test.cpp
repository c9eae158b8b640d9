// The cheque reports' pickers: the pair rule, the years and the report year, the course cascade's
// profile over a source of rows, and the search statements on the campus database (namesakes, a
// typed "%" and "_", a holder of 25 characters with an apostrophe, the report's year and concept).

#include "finance/cheques/selectores_cheques.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <map>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(SelectoresCheques, ThePairRuleSearchesOnlyWhileTheOwnBoxHoldsTextAndItsPartnerIsEmpty)
{
    struct Caso {
        const char* propio;
        const char* pareja;
        bool busca;
    };
    const Caso casos[] = {
        {"P", "", true},        // the first character lists at once
        {"PEREZ", "", true},    //
        {"", "", false},        // emptied by hand: nothing to search
        {"", "1111", false},    //
        {"PEREZ", "1", false},  // picked: typing in either box searches nothing
        {" ", "", true},        // a blank is text
    };
    for (const Caso& c : casos)
        EXPECT_EQ(BuscaEnPar(QString::fromUtf8(c.propio), QString::fromUtf8(c.pareja)), c.busca)
            << c.propio << " / " << c.pareja;
}

TEST(SelectoresCheques, TheYearBoxesListUpToTheClocksYearAndOnlyAPickMovesTheReportYear)
{
    const AgnosInforme en2026 = carga_agno(2026);
    ASSERT_EQ(en2026.agnos.size(), 22);
    EXPECT_EQ(en2026.agnos.first(), QStringLiteral("2005"));
    EXPECT_EQ(en2026.agnos.last(), QStringLiteral("2026"));  // no next year, unlike IC_Agno
    EXPECT_EQ(en2026.agnoInforme, QStringLiteral("2026"));
    EXPECT_EQ(carga_agno(2005).agnos, QStringList{QStringLiteral("2005")});

    struct Caso {
        EventoAgno evento;
        const char* resultado;
    };
    const Caso casos[] = {
        {EventoAgno::ClicCajaAgno, "2024"},
        {EventoAgno::CambioIcAgno, "2024"},
        {EventoAgno::ClicIcAgno, "2024"},
        {EventoAgno::TextoCajaAgno, "2026"},  // a typed year narrows its frame's searches only
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lbl_agno(QStringLiteral("2026"), c.evento, QStringLiteral("2024")), QString::fromLatin1(c.resultado));
}

// Two teaching types of 2026: pre-school (first by its order) with grade 1 in course A and a grade
// 2 without placements, and basic with grade 1 in courses A and B. No enrolment in 2027.
class FuenteCursoPrueba final : public common::FuenteSelectorCurso {
public:
    std::vector<common::EnsenanzaSelector> ensenanzas(int agno) override
    {
        ++lecturas;
        if (agno != 2026)
            return {};
        return {{QStringLiteral("Educación Parvularia"), QStringLiteral("K010")},
                {QStringLiteral("Enseñanza Básica"), QStringLiteral("K110")}};
    }
    std::vector<int> niveles(const QString& codEns, int agno) override
    {
        ++lecturas;
        if (agno != 2026)
            return {};
        return codEns == QStringLiteral("010") ? std::vector<int>{1, 2} : std::vector<int>{1};
    }
    QStringList letras(const QString& codEns, int agno, int numGra) override
    {
        ++lecturas;
        if (agno != 2026 || numGra != 1)
            return {};
        return codEns == QStringLiteral("010") ? QStringList{QStringLiteral("A")}
                                               : QStringList{QStringLiteral("A"), QStringLiteral("B")};
    }
    int lecturas = 0;
};

TEST(SelectoresCheques, TheFlowCascadeChoosesALetterFromTheStartUntilAGradeWithoutPlacementsTurnsItOffForGood)
{
    FuenteCursoPrueba fuente;
    common::SelectorCurso s(fuente, PerfilCursoCheques(PerfilSelectoresFlujo()));
    s.CargaAgnos(2026);
    ASSERT_EQ(s.agnos().textos.size(), 23);  // 2005 to 2027, four digits, no blank before them
    EXPECT_EQ(s.agnos().textos.first(), QStringLiteral("2005"));
    EXPECT_EQ(s.agnos().textos.last(), QStringLiteral("2027"));
    EXPECT_EQ(s.agnos().texto(), QStringLiteral("2026"));
    EXPECT_EQ(s.ensenanzas().texto(), QStringLiteral("Educación Parvularia"));
    EXPECT_EQ(s.niveles().textos, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(s.checkLetra());
    EXPECT_TRUE(s.letras().habilitada);
    EXPECT_EQ(s.letras().texto(), QStringLiteral("A"));

    s.EligeNivel(1);  // no placements: "Letra" goes off
    EXPECT_FALSE(s.checkLetra());
    EXPECT_FALSE(s.letras().habilitada);
    for (int ens : {1, 0}) {  // and stays off for every later grade
        s.EligeEnsenanza(ens);
        s.EligeNivel(0);
        EXPECT_FALSE(s.checkLetra());
        EXPECT_FALSE(s.letras().habilitada);
    }

    s.EligeAgno(22);  // 2027: no enrolments
    EXPECT_FALSE(s.ensenanzas().habilitada);
    EXPECT_FALSE(s.niveles().habilitada);
    EXPECT_FALSE(s.letras().habilitada);
}

TEST(SelectoresCheques, TheReportsLetterTickLoadsTheLettersWheneverTheListsAllowIt)
{
    FuenteCursoPrueba fuente;
    common::SelectorCurso s(fuente, PerfilCursoCheques(PerfilSelectoresInforme()));
    s.CargaAgnos(2026);
    EXPECT_EQ(s.agnos().textos.size(), 23);
    EXPECT_FALSE(s.checkLetra());
    EXPECT_FALSE(s.letras().habilitada);
    EXPECT_TRUE(s.letras().textos.isEmpty());

    const int antes = fuente.lecturas;
    s.EligeNivel(1);  // unticked: a grade's click reads no letters
    EXPECT_EQ(fuente.lecturas, antes);

    s.MarcaCheckLetra(true);  // grade 2 has no placements: the tick goes off again
    EXPECT_FALSE(s.checkLetra());
    EXPECT_FALSE(s.letras().habilitada);
    EXPECT_TRUE(s.letras().textos.isEmpty());

    s.EligeNivel(0);
    s.MarcaCheckLetra(true);  // grade 1 has them, though the last fill found none
    EXPECT_TRUE(s.checkLetra());
    EXPECT_TRUE(s.letras().habilitada);
    EXPECT_EQ(s.letras().texto(), QStringLiteral("A"));

    s.MarcaCheckLetra(false);  // unticked: disabled, the letters kept
    EXPECT_FALSE(s.letras().habilitada);
    EXPECT_EQ(s.letras().textos, QStringList{QStringLiteral("A")});

    s.EligeAgno(22);  // a year without enrolments disables the grades: a tick is refused
    s.MarcaCheckLetra(true);
    EXPECT_FALSE(s.checkLetra());
    EXPECT_FALSE(s.letras().habilitada);
}

// ---- The search statements on the campus database ---------------------------------------------

const QString kTitularLargo = QStringLiteral("O'HIGGINS RIQUELME BERNAR");  // 25 characters

class BusquedasCheques : public ::testing::Test {
protected:
    BusquedasCheques()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('037', 'SANTANDER'), ('001', 'BANCO "
                   "DE CHILE'), ('016', 'BCI')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('11111111-1', 'PEREZ', 'SOTO', 'JUAN'), ('22222222-2', 'PEREZ', 'SOTO', 'JUAN'), "
                   "('33333333-3', 'PEREZ', 'SOTO', 'JUANA'), ('5555555_-5', 'ROJAS', 'DIAZ', 'ANA'), "
                   "('55555555-5', 'ROJAS', 'DIAZ', 'ANITA'), ('66666666-6', 'ROJAS', 'DIAZ', 'ANTONIA'), "
                   "('77777777-7', 'ROJAS', 'DIAZ', 'ANDRES')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10000000-1', 'ROJAS', 'PIZARRO', 'PATRICIA'), ('10000000-2', 'ROJAS', 'PIZARRO', 'PAULA'), "
                   "('10000000-3', 'ROJAS', 'PIZARRO', 'PEDRO')");
        // Cheques: the Perez brothers' (namesakes both), holders with "%", "_" and an apostrophe,
        // and two holders of one name under two RUTs.
        cn.execute(QStringLiteral(
                       "INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, "
                       "chq_fecha, monto_chq, run_titular, nom_titular, estado_chq) VALUES "
                       "(1, '10000000-1', '016', '1', 'A', '1', '2026-03-05', 1000, '9000001-1', '100% SEGURO', 'cart'), "
                       "(2, '10000000-1', '016', '1', 'A', '2', '2026-04-05', 1000, '9000002-2', '1000 SEGURO', 'cart'), "
                       "(3, '10000000-1', '016', '1', 'A', '3', '2026-05-05', 1000, '9000003-3', 'A_B COMERCIAL', 'cart'), "
                       "(4, '10000000-1', '016', '1', 'A', '4', '2026-06-05', 1000, '9000004-4', 'AXB COMERCIAL', 'cart'), "
                       "(5, '10000000-1', '016', '1', 'A', '5', '2026-07-05', 1000, '9000005-5', ?, 'cart'), "
                       "(6, '10000000-1', '016', '1', 'A', '6', '2026-08-05', 1000, '8000001-1', 'MARIA SOTO', 'cart'), "
                       "(7, '10000000-1', '016', '1', 'A', '7', '2026-09-05', 1000, '8000002-2', 'MARIA SOTO', 'cart'), "
                       "(8, '10000000-1', '016', '1', 'A', '8', '2026-10-05', 1000, '8000002-2', 'MARIA SOTO', 'cart')"),
                   {kTitularLargo});
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu) VALUES "
                   "(1, 1, '10000000-1', '11111111-1'), (2, 2, '10000000-1', '22222222-2'), "
                   "(3, 3, '10000000-1', '22222222-2'), (4, 4, '10000000-1', '5555555_-5')");
        // The report's ledger: Anita's March paid by cheque in 2026 (and in 2025 with cash), Antonia's
        // enrolment fee alone by cheque, Andres by cash; Ana's by cheque in 2025. Patricia is the
        // guardian of Anita, Paula of Antonia, Pedro of Ana.
        cn.execute("INSERT INTO fnza_mensualidad (folio_mens, run_apo, mes, agno) VALUES "
                   "(1, '10000000-1', 3, 2026), (2, '10000000-2', 3, 2026), (3, '10000000-1', 4, 2026), "
                   "(4, '10000000-3', 3, 2025)");
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_dtll, folio_mens, run_alu, concepto, mes, agno) VALUES "
                   "(1, 1, '55555555-5', 'ct01', 3, 2026), (2, 2, '66666666-6', 'ct00', 3, 2026), "
                   "(3, 3, '77777777-7', 'ct01', 4, 2026), (4, 4, '5555555_-5', 'ct01', 3, 2025)");
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_mvto, folio_dtll, monto_pago, tipo_pago) VALUES "
                   "(1, 1, 1000, 'chqe'), (2, 2, 1000, 'chqe'), (3, 3, 1000, 'efec'), (4, 4, 1000, 'chqe')");
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES "
                   "(1, 1, 1), (2, 2, 2), (3, 3, 3), (4, 4, 4)");
    }

    std::vector<EntradaCheques> busca(const PerfilSelectoresCheques& perfil, CajaCheques caja, const QString& texto,
                                      const QString& agno = {})
    {
        return BuscaEntradasCheques(perfil, caja, texto, agno, db.connection());
    }

    test::TestDatabase db;
};

using Entradas = std::vector<EntradaCheques>;

TEST_F(BusquedasCheques, EachBoxListsItsMatchesOncePerStudentGuardianOrHolderWithThePartnerItFills)
{
    const PerfilSelectoresCheques& flujo = PerfilSelectoresFlujo();
    const PerfilSelectoresCheques& informe = PerfilSelectoresInforme();
    const QString juan = QStringLiteral("PEREZ SOTO JUAN");
    const QString maria = QStringLiteral("MARIA SOTO");
    struct Caso {
        const char* que;
        const PerfilSelectoresCheques& perfil;
        CajaCheques caja;
        QString texto;
        QString agno;
        Entradas esperadas;
    };
    const Caso casos[] = {
        // The flow: any student with a cheque link, whatever the year; namesakes apart, each with
        // its own RUN. Juana has no cheque.
        {"flow name", flujo, CajaCheques::Alumno, QStringLiteral("PEREZ"), {},
         {{juan, QStringLiteral("11111111-1")}, {juan, QStringLiteral("22222222-2")}}},
        {"flow RUN", flujo, CajaCheques::RutAlumno, QStringLiteral("2"), {}, {{QStringLiteral("22222222-2"), juan}}},
        {"flow RUN, typed _", flujo, CajaCheques::RutAlumno, QStringLiteral("5555555_"), {},
         {{QStringLiteral("5555555_-5"), QStringLiteral("ROJAS DIAZ ANA")}}},
        // The report: a cheque-paid detail other than the enrolment fee in the frame's year.
        {"report name 2026", informe, CajaCheques::Alumno, QStringLiteral("ROJAS"), QStringLiteral("2026"),
         {{QStringLiteral("ROJAS DIAZ ANITA"), QStringLiteral("55555555-5")}}},
        {"report name 2025", informe, CajaCheques::Alumno, QStringLiteral("ROJAS"), QStringLiteral("2025"),
         {{QStringLiteral("ROJAS DIAZ ANA"), QStringLiteral("5555555_-5")}}},
        {"report RUN, typed _", informe, CajaCheques::RutAlumno, QStringLiteral("5555555_"), QStringLiteral("2026"),
         {}},
        {"report name, no year", informe, CajaCheques::Alumno, QStringLiteral("ROJAS"), QStringLiteral("20x6"), {}},
        {"guardian 2026", informe, CajaCheques::Apoderado, QStringLiteral("ROJAS P"), QStringLiteral(" 2026"),
         {{QStringLiteral("ROJAS PIZARRO PATRICIA"), QStringLiteral("10000000-1")}}},
        {"guardian RUT 2025", informe, CajaCheques::RutApoderado, QStringLiteral("10000000"), QStringLiteral("2025"),
         {{QStringLiteral("10000000-3"), QStringLiteral("ROJAS PIZARRO PEDRO")}}},
        // Holders: a typed "%" and "_" match only themselves.
        {"holder %", flujo, CajaCheques::Titular, QStringLiteral("100%"),
         {}, {{QStringLiteral("100% SEGURO"), QStringLiteral("9000001-1")}}},
        {"holder _", flujo, CajaCheques::Titular, QStringLiteral("A_"), {},
         {{QStringLiteral("A_B COMERCIAL"), QStringLiteral("9000003-3")}}},
        {"holder apostrophe", flujo, CajaCheques::Titular, QStringLiteral("O'HIGGINS"), {},
         {{kTitularLargo, QStringLiteral("9000005-5")}}},
        {"holder whole long name", informe, CajaCheques::Titular, kTitularLargo, {}, {{kTitularLargo, {}}}},
        // Two holders of one name: the flow lists each RUT, the report the name once.
        {"flow namesakes", flujo, CajaCheques::Titular, QStringLiteral("MARIA"), {},
         {{maria, QStringLiteral("8000001-1")}, {maria, QStringLiteral("8000002-2")}}},
        {"report namesakes", informe, CajaCheques::Titular, QStringLiteral("MARIA"), {}, {{maria, {}}}},
        {"holder RUT", flujo, CajaCheques::RutTitular, QStringLiteral("8000002"), {},
         {{QStringLiteral("8000002-2"), maria}}},
        {"no match", flujo, CajaCheques::Titular, QStringLiteral("ZZ"), {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Entradas r = busca(c.perfil, c.caja, c.texto, c.agno);
        ASSERT_EQ(r.size(), c.esperadas.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].texto, c.esperadas[i].texto);
            EXPECT_EQ(r[i].pareja, c.esperadas[i].pareja);
        }
    }
}

TEST_F(BusquedasCheques, TheBankBoxListsTheBanksThenTodos)
{
    EXPECT_EQ(llena_combo_bancos(db.connection()),
              (QStringList{QStringLiteral("BANCO DE CHILE"), QStringLiteral("BCI"), QStringLiteral("SANTANDER"),
                           QStringLiteral("TODOS")}));
}

}  // namespace
