/*
 * Tests the scholarship form from the typed text to the stored row. The first tests need no
 * database: they take a complete form, spoil one or more boxes, and look at the refusal, the
 * numbers read or the texts shown. Those on FichaBecaDbTest lay down rows of the year before the
 * form's and check the course, averages and fee grid read from them. The last ones save the form
 * and read back both the row and its log entry, also with a statement made to fail, since the two
 * must be written together or not at all.
 */
#include "finance/scholarships/ficha_beca.h"

#include "data/becas_fichas.h"
#include "finance/finanzas_fixture.h"
#include "testkit/falla_sentencia.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// --- What the form reads as typed --------------------------------------------------------------

EntradaFicha completa()
{
    // The starting point of the form tests: it passes RevisaCalculo as it stands, so whatever a
    // test then spoils is the sole cause of the refusal it gets. The expense boxes are left unset,
    // as they may be empty.
    EntradaFicha e;
    e.run = QStringLiteral("21000111-1");
    e.agno = 2026;
    e.tipo = TipoFicha::Socioeconomica;
    e.tipoTexto = QString::fromUtf8(kTiposBeca[0]);
    // Sub-type 1 goes with the storing step's checks and question; 0, the "Funcionario" one used
    // further down, does not raise the question.
    e.subtipoSocio = 1;
    e.subtipoSocioTexto = QStringLiteral("Socioeconomica");
    e.jefeHogar = QStringLiteral("Padre");
    e.situacion = QStringLiteral("Cesante");
    e.vivienda = QStringLiteral("Arrendada");
    e.ingresos = QStringLiteral("1.200.000");
    e.integrantes = QStringLiteral("4");
    e.montoVivienda = QStringLiteral("250.000");
    return e;
}

// The scoring step's checks, in their order: each case leaves out one more thing than the next.
TEST(FichaBeca, TheScoringChecksComeInTheFormsOrder)
{
    // One check of the scoring step: how to make it fail, the message, the control named for it,
    // and the selecciona flag, which is true for the text boxes and false for the combos.
    struct Caso {
        std::function<void(EntradaFicha&)> quita;
        const char* mensaje;
        const char* control;
        bool selecciona;
    };
    // The order of the rows is itself under test: housing comes before employment, for instance.
    // The blank run and the blank income show that spaces alone count as nothing typed.
    const Caso casos[] = {
        {[](EntradaFicha& e) { e.run = QStringLiteral("  "); }, "Seleccione Alumno", "Text1", true},
        {[](EntradaFicha& e) { e.tipo = TipoFicha::Ninguno; }, "Seleccione Tipo de Beca", "CmbTipobecas", false},
        {[](EntradaFicha& e) { e.jefeHogar.clear(); }, "Seleccione Jefe de Hogar", "CmbJefehogar", false},
        {[](EntradaFicha& e) { e.vivienda.clear(); }, "Seleccione Tipo Vivienda", "CmbVivienda", false},
        {[](EntradaFicha& e) { e.situacion.clear(); }, "Seleccione Situación Laboral del Jefe de Hogar",
         "CmbSitlaboral", false},
        {[](EntradaFicha& e) { e.ingresos = QStringLiteral(" "); }, "Ingrese Monto de Ingreso", "TxtIngresos", true},
        {[](EntradaFicha& e) { e.integrantes.clear(); }, "Ingrese Nº de integrantes de la familia", "TxtIntegrantes",
         true},
        {[](EntradaFicha& e) { e.montoVivienda.clear(); }, "Ingrese Monto de Vivienda", "TxtMontovivienda", true},
    };
    EXPECT_FALSE(RevisaCalculo(completa()));
    // From the last check to the first: with everything before a case also missing, the first
    // missing thing is the one named.
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Case i spoils itself and all that follow it. At i = 0 all eight things are missing and
        // the student must be named; at i = 7 just the housing amount is missing.
        EntradaFicha e = completa();
        for (size_t k = i; k < std::size(casos); ++k)
            casos[k].quita(e);
        const std::optional<FallaFicha> f = RevisaCalculo(e);
        ASSERT_TRUE(f) << casos[i].mensaje;
        EXPECT_EQ(f->mensaje, QString::fromUtf8(casos[i].mensaje));
        EXPECT_EQ(f->control, QString::fromLatin1(casos[i].control));
        EXPECT_EQ(f->selecciona, casos[i].selecciona) << casos[i].mensaje;
    }
    // The free-disposal type and the "Funcionario" sub-type skip the storing step's own checks and
    // its question about unpaid instalments.
    EntradaFicha libre = completa();
    // The head of household is cleared too, so the pass from RevisaGuardado shows that the check
    // was skipped and not that the form was complete.
    libre.tipo = TipoFicha::LibreDisponibilidad;
    libre.jefeHogar.clear();
    libre.cuotasImpagas = true;
    EXPECT_FALSE(RevisaGuardado(libre));
    EXPECT_FALSE(PreguntaCuotasImpagas(libre));
    EntradaFicha funcionario = completa();
    funcionario.subtipoSocio = 0;
    funcionario.cuotasImpagas = true;
    EXPECT_FALSE(PreguntaCuotasImpagas(funcionario));
    EntradaFicha socio = completa();
    // The counterpart of the two forms above: the same unpaid flag on an ordinary socioeconomic
    // form does raise the question.
    socio.cuotasImpagas = true;
    EXPECT_TRUE(PreguntaCuotasImpagas(socio));
    socio.situacion.clear();
    // The storing step words this check more briefly than the scoring step, which adds "del Jefe
    // de Hogar"; the two messages are not interchangeable.
    EXPECT_EQ(RevisaGuardado(socio)->mensaje, QStringLiteral("Seleccione Situación Laboral"));
}

// Income, members and amounts are whole numbers typed as amounts are; anything else is refused
// naming its box, before anything is scored.
TEST(FichaBeca, TheTypedNumbersAreReadOnceAsWholeNumbers)
{
    EntradaFicha e = completa();
    e.gastoEnfermedad = QStringLiteral("35.500");
    LecturaNumeros n = LeeNumerosFicha(e);
    ASSERT_TRUE(n.numeros) << n.falla->mensaje.toStdString();
    // The dots group thousands, so "1.200.000" is read as 1200000.
    EXPECT_EQ(n.numeros->ingreso, 1200000);
    EXPECT_EQ(n.numeros->integrantes, 4);
    EXPECT_EQ(n.numeros->montoVivienda, 250000);
    EXPECT_EQ(n.numeros->gastoEnfermedad, 35500);
    EXPECT_EQ(n.numeros->gastoEstudio, 0) << "an empty expense is none";

    // The box is a pointer to member, so one loop can spoil a different field of the form in each
    // case.
    struct Caso {
        QString EntradaFicha::*caja;
        const char* texto;
        const char* nombra;
        const char* control;
    };
    // Refused here are decimals ("1.200,5"), words, a household of 0, a negative amount, dots that
    // do not part groups of three ("1.23.4") and a currency sign. Zero is refused for the members,
    // whereas an expense left empty is read as 0.
    const Caso casos[] = {
        {&EntradaFicha::ingresos, "1.200,5", "Ingresos de la familia", "TxtIngresos"},
        {&EntradaFicha::ingresos, "mil", "Ingresos de la familia", "TxtIngresos"},
        {&EntradaFicha::integrantes, "0", "Número de integrantes grupo familiar", "TxtIntegrantes"},
        {&EntradaFicha::integrantes, "3,5", "Número de integrantes grupo familiar", "TxtIntegrantes"},
        {&EntradaFicha::montoVivienda, "-10", "Monto arriendo o dividendo", "TxtMontovivienda"},
        {&EntradaFicha::gastoEnfermedad, "1.23.4", "Gasto Enfermedad", "Txtgastoenfermedad"},
        {&EntradaFicha::gastoEstudio, "10 $", "Gasto Estudios", "Txtestudio"},
    };
    for (const Caso& c : casos) {
        EntradaFicha m = completa();
        m.*c.caja = QString::fromUtf8(c.texto);
        n = LeeNumerosFicha(m);
        ASSERT_TRUE(n.falla) << c.texto;
        // A reading gives either the numbers or the failure: when one box is refused, none of the
        // other values is handed on.
        EXPECT_FALSE(n.numeros);
        EXPECT_TRUE(n.falla->mensaje.contains(QString::fromUtf8(c.nombra))) << n.falla->mensaje.toStdString();
        EXPECT_EQ(n.falla->control, QString::fromLatin1(c.control));
    }
}

TEST(FichaBeca, TheYearListRunsFromNextYearDownTo2005AndScoresShowWithAComma)
{
    // The list depends on the year of the date given, not on the day: 2026 gives 2027 down to
    // 2005, that is 2027 - 2005 + 1 = 23 entries.
    const QList<int> agnos = AgnosFicha(QDate(2026, 12, 20));
    EXPECT_EQ(agnos.first(), 2027);
    EXPECT_EQ(agnos.last(), 2005);
    EXPECT_EQ(agnos.size(), 23);
    // In 2003 next year would be 2004, below the floor; the list still holds 2005 and is not
    // empty.
    EXPECT_EQ(AgnosFicha(QDate(2003, 5, 1)), QList<int>{2005});
    // 0.7 * 50 + 0.3 * 41 is 35 + 12.3. The text must read "47,3" whatever tiny error the floating
    // sum carries, and a whole score such as 354 shows no decimals.
    EXPECT_EQ(TextoPuntaje(0.7 * 50 + 0.3 * 41), "47,3");
    EXPECT_EQ(TextoPuntaje(57.1), "57,1");
    EXPECT_EQ(TextoPuntaje(354), "354");
    // The teaching type decides the code the instalments are looked up under: "Pre Kinder" adds
    // "NQX" and "Basica" leaves the campus code alone.
    EXPECT_EQ(ColegioCuotasFicha("QRB001", "Pre Kinder"), "QRB001NQX");
    EXPECT_EQ(ColegioCuotasFicha("QRB001", "Basica"), "QRB001");
}

// --- On the private server ---------------------------------------------------------------------

class FichaBecaDbTest : public test::FinanzasTest {
protected:
    // The tests ask for the form of 2026, so the rows that count are those of 2025. The first
    // student has another guardian in 2024, to catch a lookup that ignores the year.
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd) VALUES ('QRB001', '1111-1')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES ('110', 'Basica'), ('996', 'Pre Kinder')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('9000111-2', 'ANA', 'PAZ', "
                   "'SOTO'), ('9000222-3', 'LUIS', 'VERA', 'DIAZ')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('21000111-1', '9000222-3', 2024), "
                   "('21000111-1', '9000111-2', 2025)");
        // Three states of a course place: active (in lower case, which must count too), inactive
        // with the date 1111-11-11, which is a withdrawal, and inactive with a real date, which is
        // a change of course.
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                   "('21000111-1', 2025, '110', 4, 'A', 'si', NULL), ('21000222-2', 2025, '996', 1, 'B', 'NO', "
                   "'1111-11-11'), ('21000333-3', 2025, '110', 2, 'A', 'NO', '2025-06-30')");
    }
    QString fichas()
    {
        // The brackets make a blank second type, "[ ]", differ from an empty one, "[]". A NULL
        // there would make the CONCAT null, and CONCAT_WS would then drop the piece altogether.
        return texto("SELECT GROUP_CONCAT(CONCAT_WS('|', ci_alumno, agno, asignada, becapostula, "
                     "CONCAT('[', becapostula2, ']'), ptj_antvivienda, puntaje, ingresofamiliar) ORDER BY ci_alumno) "
                     "FROM becas_fichas");
    }
    qint64 creadas() { return numero("SELECT COUNT(*) FROM becas_log WHERE ACCION = 'CREAR FICHA'"); }
    void detalleMes(const char* run, int mes, const char* estado, qint64 cuota, qint64 abono)
    {
        // The instalment goes into both monto_total and monto_tot_cuota, so the grid's total comes
        // out the same from either column. The year is 2025, as the grid shows the year before the
        // form's.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, agno, mes, concepto, colegio, monto_total, "
                   "monto_tot_cuota, monto_abono, estado_dtll) VALUES (?, 2025, ?, 'esco', 'QRB001', ?, ?, ?, ?)",
                   {run, mes, cuota, cuota, abono, estado});
    }
};

TEST_F(FichaBecaDbTest, TheCourseGuardianAndStateAreThoseOfTheYearBefore)
{
    // Joins the course into one text, or gives "-" when none is found, so that no course at all
    // differs from a course with empty parts.
    const auto curso = [&](const char* run) {
        const std::optional<CursoFicha> c = CursoAnteriorFicha(run, 2026, cn);
        return c ? QStringList{c->nivel, c->letra, c->modalidad, c->apoderado, c->estado}.join('|') : QString("-");
    };
    EXPECT_EQ(curso("21000111-1"), "4|A|Basica|ANA PAZ SOTO|ACTIVO");
    // No guardian is on record for this student: the part stays empty and the course is still
    // found.
    EXPECT_EQ(curso("21000222-2"), "1|B|Pre Kinder||RETIRADO");
    EXPECT_EQ(curso("21000333-3"), "-") << "a change of course is no withdrawal";
    EXPECT_EQ(curso("21000444-4"), "-");
    // The form of 2027 looks at 2026, where this student has no place; it must not fall back on
    // 2025.
    EXPECT_EQ(CursoAnteriorFicha("21000111-1", 2027, cn), std::nullopt);
}

// The averages of the year before in whole tenths, cut: subject 13 left out.
TEST_F(FichaBecaDbTest, TheAveragesAreWholeTenthsCut)
{
    // The second term adds up to 17.0 over three subjects, 5.666..., which is cut to 5,6 where
    // rounding would give 5,7. Were subject 13 counted, the first term would drop from 6,0 to 4,75
    // before the cut; the 7.0 of 2024 would raise it.
    cn.execute("INSERT INTO promedios (ci_alu, agno, cod_asi, p1, p2, pg) VALUES "
               "('21000111-1', 2025, 1, 6.0, 5.6, 5.6), ('21000111-1', 2025, 2, 6.0, 5.7, 5.7), "
               "('21000111-1', 2025, 3, 6.0, 5.7, 5.7), ('21000111-1', 2025, 13, 1.0, 1.0, 1.0), "
               "('21000111-1', 2024, 1, 7.0, 7.0, 7.0)");
    const PromediosFicha p = CargaPromedios("21000111-1", 2026, cn);
    EXPECT_EQ(QStringList({p.primero, p.segundo, p.general}), QStringList({"6,0", "5,6", "5,6"}));
    // With no marks at all the averages are "0,0", neither empty text nor a failure.
    const PromediosFicha sin = CargaPromedios("21000222-2", 2026, cn);
    EXPECT_EQ(QStringList({sin.primero, sin.segundo, sin.general}), QStringList({"0,0", "0,0", "0,0"}));
}

// One row per month from February to the current one, of the year before; pre-kinder under the
// campus code with "NQX".
TEST_F(FichaBecaDbTest, TheFeeGridRunsFromFebruaryToTheCurrentMonth)
{
    // March is left without a row and May is void, to show that the grid treats both alike.
    detalleMes("21000111-1", 2, "clda", 180000, 180000);
    detalleMes("21000111-1", 4, "impg", 95000, 0);
    detalleMes("21000111-1", 5, "nula", 95000, 0);

    // The grid starts in February, so in January it has no rows and nothing counts as unpaid,
    // though April is already stored as such. The campus code is given all the same.
    const MensualidadesFicha enero = LlenaGrillaDtll("21000111-1", 2026, "Basica", QDate(2026, 1, 15), cn);
    EXPECT_TRUE(enero.meses.empty());
    EXPECT_FALSE(enero.cuotasImpagas);
    EXPECT_EQ(enero.colegio, "QRB001");

    const MensualidadesFicha febrero = LlenaGrillaDtll("21000111-1", 2026, "Basica", QDate(2026, 2, 1), cn);
    ASSERT_EQ(febrero.meses.size(), 1u);
    EXPECT_EQ(febrero.meses[0].mesNombre, "Febrero");
    EXPECT_EQ(febrero.meses[0].total + " " + febrero.meses[0].abonado + " " + febrero.meses[0].estado,
              "180000 180000 CANCELADO");
    // April's unpaid instalment lies past the current month, so it does not raise the flag yet.
    EXPECT_FALSE(febrero.cuotasImpagas);

    const MensualidadesFicha mayo = LlenaGrillaDtll("21000111-1", 2026, "Basica", QDate(2026, 5, 31), cn);
    // Four rows, February to May: a month without an instalment keeps its row with the other cells
    // empty, as does the void one.
    ASSERT_EQ(mayo.meses.size(), 4u);
    QStringList filas;
    for (const MesFicha& m : mayo.meses)
        filas << QStringList{m.mesNombre, m.total, m.abonado, m.estado}.join('|');
    EXPECT_EQ(filas, QStringList({"Febrero|180000|180000|CANCELADO", "Marzo|||", "Abril|95000|0|PENDIENTE",
                                  "Mayo|||"}));
    EXPECT_TRUE(mayo.cuotasImpagas);

    // The code is worked out from the teaching type, so it comes out even for a student with no
    // instalments.
    EXPECT_EQ(LlenaGrillaDtll("21000222-2", 2026, "Pre Kinder", QDate(2026, 3, 1), cn).colegio, "QRB001NQX");
}

// A form ready to be stored, with the same scores and income in each test; just the student, the
// year and the two types vary. An empty optional as subtipo means that the form has no second
// type.
data::FichaBeca ficha(const char* run, int agno, const char* tipo, std::optional<QString> subtipo)
{
    data::FichaBeca f;
    f.ciAlumno = QString::fromLatin1(run);
    f.agno = agno;
    f.promedio1s = f.promedio2s = f.promediog = QStringLiteral("5,6");
    f.jefehogar = QStringLiteral("Padre");
    f.situacionlab = QStringLiteral("Cesante");
    f.vivienda = QStringLiteral("Arrendada");
    f.ingresofamiliar = 1200000;
    f.cantidadfamilia = 4;
    f.ptjAntvivienda = 0.7 * 50 + 0.3 * 41;
    f.ptjEnfcat = 27.5;
    f.puntaje = 57.1;
    f.becapostula = QString::fromUtf8(tipo);
    f.becapostula2 = std::move(subtipo);
    return f;
}

// A save rewrites the student's one row whatever its year, takes back the share granted and logs
// it; the third type is stored cut to its column.
TEST_F(FichaBecaDbTest, ASaveMovesTheStudentsRowToTheYearAndTakesBackTheShare)
{
    // The first student holds a full share under 2025 and will be rewritten; the second is never
    // saved and must keep its 50.
    cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada, becapostula, becapostula2) VALUES "
               "('21000111-1', 2025, 100, 'Libre Disponibilidad', 'Deportiva'), ('21000333-3', 2026, 50, "
               "'Socioeconómica', 'Funcionario')");
    EXPECT_EQ(data::GuardaFichaBeca(ficha("21000111-1", 2026, "Socioeconómica Vulnerable", std::nullopt), cn),
              data::ResultadoGuardaFicha::Reescrita);
    EXPECT_EQ(data::GuardaFichaBeca(ficha("21000222-2", 2026, "Socioeconómica Vulnerable", std::nullopt), cn),
              data::ResultadoGuardaFicha::Nueva);
    EXPECT_EQ(data::GuardaFichaBeca(ficha("21000444-4", 2027, "Libre Disponibilidad", QStringLiteral("Deportiva")), cn),
              data::ResultadoGuardaFicha::Nueva);
    // The type is cut at 20 characters, "Socioeconómica Vulne", while "Libre Disponibilidad" has
    // exactly 20 and stays whole. Without a second type, the rewritten row holds a blank, which
    // clears the old "Deportiva", while a new row holds empty text.
    EXPECT_EQ(fichas(),
              "21000111-1|2026|0|Socioeconómica Vulne|[ ]|47.3000|57.1000|1200000,"
              "21000222-2|2026|0|Socioeconómica Vulne|[]|47.3000|57.1000|1200000,"
              "21000333-3|2026|50|Socioeconómica|[Funcionario]|0.0000|0.0000|0,"
              "21000444-4|2027|0|Libre Disponibilidad|[Deportiva]|47.3000|57.1000|1200000");
    // One log row for each save, in the order of the saves, with the share as it is left, 0. The
    // student not saved has none.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', RUN_ALU, AGNO, ASIGNADO, LOGIN_USUARIO) ORDER BY id) "
                    "FROM becas_log WHERE ACCION = 'CREAR FICHA'"),
              "21000111-1|2026|0|CAJA1,21000222-2|2026|0|CAJA1,21000444-4|2027|0|CAJA1");

    // Read back for the year: the cut type is the stored text.
    const std::optional<data::FichaBeca> leida = LeeFichaBeca("21000111-1", 2026, cn);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->becapostula, QStringLiteral("Socioeconómica Vulne"));
    // Compared as doubles, since the score was worked out in floating point and has been through
    // the database.
    EXPECT_DOUBLE_EQ(leida->ptjAntvivienda, 47.3);
    EXPECT_EQ(LeeFichaBeca("21000111-1", 2025, cn), std::nullopt) << "the row moved";
}

// A save that fails at any of its statements leaves the student's row as it was, its share
// granted included, and no log row.
TEST_F(FichaBecaDbTest, ASaveThatFailsAnywhereLeavesTheShareAsItWas)
{
    // Puts back the one row with its share of 100 and empties the log, so that each failing
    // statement is judged from the same start and not from what an earlier run left.
    const auto antes = [&] {
        cn.execute("DELETE FROM becas_fichas");
        cn.execute("DELETE FROM becas_log");
        cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada, becapostula) VALUES "
                   "('21000111-1', 2025, 100, 'Socioeconómica')");
    };
    // The row as `antes` leaves it, in the format of fichas(): the columns the insert does not
    // name show their defaults.
    const QString guardada = QStringLiteral("21000111-1|2025|100|Socioeconómica|[]|0.0000|0.0000|0");
    const int sentencias = test::enCadaSentencia(
        cn, [&] { data::GuardaFichaBeca(ficha("21000111-1", 2026, "Socioeconómica", QStringLiteral("Socioeconomica")), cn); },
        [&](int cual) {
            EXPECT_EQ(fichas(), guardada) << "statement " << cual;
            EXPECT_EQ(creadas(), 0) << "statement " << cual;
        },
        antes);
    // At least the write of the row and that of the log must have been made to fail.
    EXPECT_GE(sentencias, 2);
    // And a student without a row: the insert failing leaves none.
    test::enCadaSentencia(
        cn, [&] { data::GuardaFichaBeca(ficha("21000999-9", 2026, "Socioeconómica", QStringLiteral("Funcionario")), cn); },
        [&](int cual) {
            // Counts just the new student, as the row laid down by `antes` is still in the table.
            EXPECT_EQ(numero("SELECT COUNT(*) FROM becas_fichas WHERE ci_alumno = '21000999-9'"), 0) << cual;
            EXPECT_EQ(creadas(), 0) << cual;
        },
        antes);
}

}  // namespace
