// The contract worker on a real campus database: which enrolments count, the rows written in one
// transaction, the questions, the campus dispatch and the notice letters.

#include "finance/contracts/contratos_fixture.h"
#include "finance/contracts/contratos_masivos.h"
#include "testkit/source_tree.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ContratoTest;
using kalmeo::test::kApo;

namespace {

// The expected amounts hang together: 500000 pesos are UF 13,56286 for the year, and a tenth of
// that, 1,356286, is rounded to 1,35629 for each instalment. The contract text shows a decimal
// comma while cont_datos holds a decimal point, so a change of number format can break one without
// the other.
TEST_F(ContratoTest, VerConLetrasNoCuentaLasConfirmadasPreguntaElCursoYEscribeTodoJunto)
{
    std::vector<platform::InputRequest> preguntas;
    Form_ContratoCrea f = worker("S");
    // The handler both records the request and answers it. Its answer, not the preset, must reach
    // the header: the "A" of "3º A Básico" appears there although the question did not propose it.
    f.pregunta = [&](const platform::InputRequest& q) -> std::optional<QString> {
        preguntas.push_back(q);
        return QStringLiteral("3º A Básico");
    };
    const ResultadoContrato r = f.Command1_Click();
    ASSERT_TRUE(r.generado);

    // One active confirmed student; the withdrawn one's fees still count: 500000 over 10 months.
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0].title, QStringLiteral("Definicion De Cursos"));
    // The student's name is padded to 60 characters, here 16 letters and spaces followed by 44
    // blanks. The header below pads it in the same way, so the blanks belong to the expected text.
    EXPECT_EQ(preguntas[0].prompt, QStringLiteral("Para el Alumno : ") + QStringLiteral("LUCÍA PÉREZ SOTO").leftJustified(60)
                                       + QStringLiteral(" el Curso es "));
    // The two spaces mark the place of the section letter, which the preset leaves empty for the
    // user to fill in.
    EXPECT_EQ(preguntas[0].preset, QStringLiteral("3º  Básico"));

    // The expected date is read from the database server, not from this machine's clock, and goes
    // through FechaContrato so that only the placing of the date is under test.
    const QString hoy = FechaContrato(cn.scalar("SELECT CURDATE()").toDate());
    // A label without a value stays in the text as it was typed, as [SIN_VALOR] does here; it is
    // neither blanked nor an error.
    EXPECT_EQ(cabecera(), QStringLiteral("Entre ANA MARÍA PÉREZ SOTO RUT 12345678-5 y Fundación Brisa, ") + hoy
                              + QStringLiteral(". ANA MARÍA PÉREZ SOTO [SIN_VALOR]\r\n\r\nNombre: ")
                              + QStringLiteral("LUCÍA PÉREZ SOTO").leftJustified(60)
                              + QStringLiteral(" Curso 2026 : 3º A Básico\r\n"));
    EXPECT_EQ(clausula(1), QStringLiteral("Domicilio LOS AROMOS 123; colegio en Av. Central 1"));
    // The label in small letters is left alone although the header fills the guardian's name:
    // labels are matched with their exact case.
    EXPECT_EQ(clausula(2), QStringLiteral("Opción \"A\", [nom_apoderado]"));
    EXPECT_TRUE(clausula(3).startsWith(QStringLiteral("Anual UF 13,56286 en  10  cuotas  iguales  de  aproximadamente \n"
                                                      "UF 1,35629, con vencimiento los días 10 de cada mes.\n")));
    EXPECT_EQ(texto("SELECT CODNUMLET FROM tmp_contratocab WHERE CI_APO = ?", {kApo}), QStringLiteral("1103A"));
    EXPECT_EQ(contDatos(), QStringLiteral("A|1|1.35629|500000|10|Cajera Muñoz"));
    EXPECT_EQ(bitacoras(QStringLiteral("Se ha generado el contrato para el año 2026")), 1);

    ASSERT_EQ(r.informes.size(), 1u);
    EXPECT_EQ(r.informes[0].archivo, QStringLiteral("contratofinal.rpt"));
    EXPECT_EQ(r.informes[0].titulo, QStringLiteral("Contrato de Pago"));
    EXPECT_EQ(r.informes[0].formulas.value(1), QStringLiteral("col = 'Fundación Brisa'"));
    EXPECT_EQ(r.informes[0].filtros.size(), 2);
    // The monthly totals of confirmed enrolments, enrolment fee left out, on this connection.
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '/', SUM(totalagno)) FROM temp_convenios"), QStringLiteral("10/500000"));
    // The catalogue's fragments were never run.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM apoderados"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM cfg WHERE param = 'LETRAS'"), 1);
}

// LUCÍA, withdrawn and enrolled again in the year, has two enrolments: her fees count once in the
// contract's amounts and its payment table, under either rule.
TEST_F(ContratoTest, UnaAlumnaMatriculadaDosVecesEnElAnnoCuentaSusCuotasUnaVez)
{
    matriculaAnteriorRetirada("1-9");
    // LUCÍA's 400000 counted twice would give 900000 under "NO" and 1100000 under "SI", so the two
    // totals tell a repeated enrolment from a wrong rule.
    for (const char* letras : {"NO", "SI"}) {
        cn.execute("UPDATE cfg SET valor = ? WHERE param = 'LETRAS'", {letras});
        Form_ContratoCrea f = worker("S");
        f.pregunta = [](const platform::InputRequest& q) { return std::optional<QString>(q.preset); };
        ASSERT_TRUE(f.Command1_Click().generado) << letras;
        // Confirmed: LUCÍA's 400000 and the withdrawn TOMÁS's 100000; all: LUCÍA's and PEDRO's 300000.
        EXPECT_EQ(texto("SELECT total_cuotas FROM cont_datos WHERE ci_apo = ?", {kApo}),
                  QLatin1String(letras) == QLatin1String("NO") ? "500000" : "700000")
            << letras;
        // The payment table keeps to the confirmed enrolments under both rules: ten rows adding up
        // to 500000, even when the contract's own total is 700000.
        EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '/', SUM(totalagno)) FROM temp_convenios"), "10/500000") << letras;
    }
}

// Labels must be filled in one pass over the template, never over text already filled. Replacing
// them one after another would turn the name "ANA [NOM_COL]" into "ANA Fundación Brisa" and put
// today's date into the address.
TEST_F(ContratoTest, LosValoresConEtiquetasQuedanComoEstan)
{
    // A guardian's name and address are text: the labels they carry are not the template's, whatever
    // the catalogue's order ("[NOM_APODERADO]" comes before "[NOM_COL]", "[DIRCOM_APO]" before
    // "[FEC_ACTUAL]" and "[OPCIONPAGO]").
    cn.execute("UPDATE apoderados SET noms_apo = 'ANA [NOM_COL]', dir_apo = 'CASA [OPCIONPAGO] [FEC_ACTUAL]' "
               "WHERE rut_apo = ?",
               {kApo});
    Form_ContratoCrea f = worker("N");
    ASSERT_TRUE(f.Command1_Click().generado);
    const QString hoy = FechaContrato(cn.scalar("SELECT CURDATE()").toDate());
    EXPECT_TRUE(cabecera().startsWith(QStringLiteral("Entre ANA [NOM_COL] PÉREZ SOTO RUT 12345678-5 y Fundación Brisa, ") + hoy
                                      + QStringLiteral(". ANA [NOM_COL] PÉREZ SOTO [SIN_VALOR]\r\n")))
        << qPrintable(cabecera());
    EXPECT_EQ(clausula(1), QStringLiteral("Domicilio CASA [OPCIONPAGO] [FEC_ACTUAL]; colegio en Av. Central 1"));

    // The notice letters: the guardian's labels come before the school's.
    cn.execute("INSERT INTO aviso_formato (orden, tipo, texto) VALUES (1, 'TEXTO', 'Sr(a). [NOMAPO] [DIRECCION], [COLEGIO] [HOY]')");
    // The [HOY] label comes out in the form that FechaContrato gives, not as the raw timestamp
    // that the text of its campo column would produce.
    cn.execute("INSERT INTO aviso_labels (tabla, label, descripcion, campo) VALUES ('apoderados', '[NOMAPO]', 'a', 'x'), "
               "('apoderados', '[DIRECCION]', 'e', 'x'), ('establecimientos', '[COLEGIO]', 'f', 'x'), "
               "('fechagen', '[HOY]', 'g', 'now() as fec')");
    // Filled one label after another, this guardian would read "ANA Colegio Brisa" living at
    // "CASA" and today's date.
    cn.execute("UPDATE apoderados SET noms_apo = 'ANA [COLEGIO]', dir_apo = 'CASA [HOY]' WHERE rut_apo = ?", {kApo});
    ASSERT_TRUE(CartaAviso_Apo(kApo, "2026", "1103A", cn)->generado);
    EXPECT_EQ(texto("SELECT texto FROM tmp_aviso WHERE ci_apo = ? AND tipo = 'TEXTO'", {kApo}),
              QStringLiteral("Sr(a). ANA [COLEGIO] CASA [HOY], Colegio Brisa ") + hoy);
}

// With no rule on the worker, LETRAS decides: "SI" takes every active enrolment, "NO" just the
// confirmed ones. A rule set by the caller wins over the setting, in both directions, as the
// second and third cases show.
TEST_F(ContratoTest, LaReglaDeMatriculasSaleDeLetrasODelLlamado)
{
    struct Caso {
        const char* letras;
        // Empty means that the caller leaves the choice to LETRAS.
        std::optional<ReglaMatriculas> regla;
        qint64 alumnos;
        // The whole cont_datos row as contDatos() joins it. 700000 pesos over ten instalments are
        // UF 1.89880 each, 500000 are UF 1.35629.
        const char* datos;
    };
    // Every enrolment counts only while active and not withdrawn: the withdrawn son's fees stay out
    // of the amounts as he stays out of the list.
    const Caso casos[] = {
        {"SI", std::nullopt, 2, "_____|1|1.89880|700000|10|Cajera Muñoz"},
        {"SI", ReglaMatriculas::Confirmadas, 1, "_____|1|1.35629|500000|10|Cajera Muñoz"},
        {"NO", ReglaMatriculas::Todas, 2, "_____|1|1.89880|700000|10|Cajera Muñoz"},
    };
    for (const Caso& c : casos) {
        cn.execute("UPDATE cfg SET valor = ? WHERE param = 'LETRAS'", {c.letras});
        // The payment option is free text for the worker: the five underscores are stored in
        // cont_datos just as they are given.
        Form_ContratoCrea f = worker("N", QStringLiteral("_____"));
        f.reglaMatriculas = c.regla;
        // ADD_FAILURE records the failure and lets the lambda go on to its return. An ASSERT macro
        // would not compile here, since it returns without a value.
        f.pregunta = [](const platform::InputRequest&) -> std::optional<QString> {
            ADD_FAILURE() << "a mass run asks nothing";
            return std::nullopt;
        };
        const ResultadoContrato r = f.Command1_Click();
        EXPECT_TRUE(r.generado);
        EXPECT_TRUE(r.informes.empty());
        // The header carries one "Nombre: " for each student listed, so counting the words counts
        // the students.
        EXPECT_EQ(cabecera().count(QStringLiteral("Nombre: ")), c.alumnos) << c.letras;
        EXPECT_EQ(contDatos(), QString::fromUtf8(c.datos)) << c.letras;
    }
    // The log gets one entry for each student listed, not one for each run: 2 + 1 + 2 over the
    // three cases makes 5.
    EXPECT_EQ(bitacoras(QStringLiteral("Se ha generado el contrato masivo para el año 2026")), 5);
    // No permanent table of this name may be left behind, because two workstations would then
    // share their monthly totals.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'temp_convenios'"), 0);
}

TEST_F(ContratoTest, OtrosAnnosSeConservanYUnFalloDejaElContratoAnterior)
{
    // A row of another year is planted first. A run for 2026 has to replace its own year and leave
    // this one as it is.
    cn.execute("INSERT INTO tmp_contratocab (CI_APO, TXT, AGNO) VALUES (?, 'de 2025', '2025')", {kApo});
    // This first run is needed for the failure below as well: the trigger fires on an update, so
    // cont_datos must already hold the guardian's row.
    ASSERT_TRUE(worker("N").Command1_Click().generado);
    EXPECT_EQ(cabecera(QStringLiteral("2025")), QStringLiteral("de 2025"));
    const QString anterior = cabecera();
    // The audit count is taken after the good run, so that any entry left by the failing run would
    // show as a difference.
    const qint64 auditoria = numero("SELECT COUNT(*) FROM fnza_historico_log");

    // A failure anywhere in the writing keeps the previous contract whole.
    cn.execute("CREATE TRIGGER falla_cont_datos BEFORE UPDATE ON cont_datos FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
    // The option differs from that of the run before, so text left over from the failed attempt
    // could not pass for the previous contract.
    Form_ContratoCrea f = worker("N", QStringLiteral("B"));
    // The database error reaches the caller as an exception; it is not turned into a result with
    // generado false.
    EXPECT_THROW(f.Command1_Click(), platform::DbError);
    EXPECT_EQ(cabecera(), anterior);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_contrato WHERE CI_APO = ? AND AGNO = '2026'", {kApo}), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), auditoria);
    // The trigger has to go before the next generation, which updates the same row and would fail
    // too.
    cn.execute("DROP TRIGGER falla_cont_datos");

    // The printing window's run clears every year of the guardian, once it writes.
    OpcionesContrato o;
    o.regla = ReglaMatriculas::Confirmadas;
    // This option widens the deletion from the contract's own year to the guardian's every year.
    // That is why the count below is 1: the planted 2025 row goes as well.
    o.borraTodosLosAnnos = true;
    o.pregunta = [](const platform::InputRequest& q) { return std::optional<QString>(q.preset); };
    const auto r = GeneraContrato_Apo(kApo, "2026", "B", false, "", cn, o);
    ASSERT_TRUE(r && r->generado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_contratocab WHERE CI_APO = ?", {kApo}), 1);
    // Option "B" ends the sentence after the yearly amount. The passage on ten equal instalments,
    // which option "A" prints at this point, is left out.
    EXPECT_TRUE(clausula(3).startsWith(QStringLiteral("Anual UF 13,56286.\nInasistencias")));
    // The run was given an empty course code. Qt treats a null and an empty QString as equal, so
    // this accepts either form in the column.
    EXPECT_EQ(texto("SELECT CODNUMLET FROM tmp_contratocab WHERE CI_APO = ?", {kApo}), QString());
}

TEST_F(ContratoTest, FachadaCampusYEntradasVacias)
{
    // A blank year, guardian or course gives no result at all, and spaces alone count as blank.
    // The notice letter differs: its course code may be blank, and the letter is still made.
    EXPECT_FALSE(GeneraContrato_Apo(kApo, "   ", "A", true, "", cn).has_value());
    EXPECT_FALSE(GeneraContrato_Apo(" ", "2026", "A", true, "", cn).has_value());
    EXPECT_FALSE(GeneraContrato_Curso("  ", "2026", cn).has_value());
    EXPECT_TRUE(CartaAviso_Apo(kApo, "2026", " ", cn).has_value());

    // CODVQ, the campus code, picks the contract that is made. For QRA001 the call does return a
    // result, but with generado false and one notice: callers must tell this apart from the empty
    // result of blank arguments.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    const auto variante = GeneraContrato_Apo(kApo, "2026", "A", true, "", cn);
    ASSERT_TRUE(variante.has_value());
    EXPECT_FALSE(variante->generado);
    ASSERT_EQ(variante->avisos.size(), 1u);
    // The table is empty after all the calls so far, so neither the blank arguments nor the
    // refused campus wrote a header.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_contratocab"), 0);

    cn.execute("UPDATE cfg SET valor = 'QRG001' WHERE param = 'CODVQ'");
    OpcionesContrato o;
    // Returning the preset stands for a user who accepts the proposed course without changing it.
    o.pregunta = [](const platform::InputRequest& q) { return std::optional<QString>(q.preset); };
    const auto ardessa = GeneraContrato_Apo(kApo, "2026", "A", false, "", cn, o);
    ASSERT_TRUE(ardessa && ardessa->informes.size() == 1u);
    EXPECT_EQ(ardessa->informes[0].archivo, QStringLiteral("contratoardessa.rpt"));

    // The course print: second layout only for the school number of the setting.
    EXPECT_EQ(GeneraContrato_Curso("1103A", "2026", cn)->informes.at(0).archivo, QStringLiteral("contratofinal.rpt"));
    // The campus is still QRG001, whose guardian contract used the second layout, yet the course
    // print above took the first. The course print therefore goes by this setting and not by the
    // campus code.
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CONTRATO_RDB_ARDESSA', '1234-5', '')");
    EXPECT_EQ(GeneraContrato_Curso("1103A", "2026", cn)->informes.at(0).archivo, QStringLiteral("contratoardessa.rpt"));
}

TEST_F(ContratoTest, ImprimirUnoEnPesosConTablaDeCheques)
{
    // The blanks around the option are deliberate: they are kept both in the clause and in
    // cont_datos, although the option is still recognised as the one with the cheque table.
    Form_ContratoCrea f = worker("S", QStringLiteral(" C "));
    // The template is changed after the worker is built and the change still takes effect, so
    // Command2_Click reads the clauses when it runs.
    cn.execute("UPDATE cont_formato_linea SET txt = ? WHERE agno = 2026 AND orden = 3", {QString(200, QLatin1Char('x'))});
    const ResultadoContrato r = f.Command2_Click();
    ASSERT_TRUE(r.generado);
    // The clause is cut to its first 155 characters before the reference to the attached table is
    // added; of the 200 characters here, the last 45 are lost. Lengthening a template beyond that
    // has no effect for this option.
    EXPECT_EQ(clausula(3), QString(155, QLatin1Char('x')) + QStringLiteral("segun tabla de pago adjunta."));
    EXPECT_EQ(clausula(2), QStringLiteral("Opción  C , [nom_apoderado]"));
    // Every active student, confirmed or not; amounts of confirmed enrolments, in pesos.
    EXPECT_EQ(cabecera().count(QStringLiteral("Nombre: ")), 2);
    // The amount is in pesos here, not in UF: 500000 / 10 = 50000, written with the same five
    // decimals.
    EXPECT_EQ(contDatos(), QStringLiteral(" C |1|50000.00000|500000|10|Cajera Muñoz"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);
    // NULL is asked for in SQL because the text read back could not tell a NULL code from an empty
    // one.
    EXPECT_TRUE(texto("SELECT CODNUMLET IS NULL FROM tmp_contratocab WHERE CI_APO = ?", {kApo}) == "1");
    ASSERT_EQ(r.informes.size(), 2u);
    EXPECT_EQ(r.informes[0].destino, 1);
    EXPECT_EQ(r.informes[1].archivo, QStringLiteral("tabladepagoscheque.rpt"));

    // Without generation it prints what is there, with an empty school name.
    Form_ContratoCrea g = worker("N", QStringLiteral("A"));
    const ResultadoContrato s = g.Command2_Click();
    // There is one report this time: the cheque table does not accompany option "A" when nothing
    // is generated.
    ASSERT_EQ(s.informes.size(), 1u);
    EXPECT_EQ(s.informes[0].formulas.value(1), QStringLiteral("col = ''"));
}

TEST_F(ContratoTest, CartasDeAvisoPorApoderadoCursoYAnno)
{
    // The template uses orders 0, 1 and 3. The gap at 2 is where the generated student lines, type
    // DETA, take their place in the letter.
    cn.execute("INSERT INTO aviso_formato (orden, tipo, texto) VALUES (0, 'ENCAB', '[COLEGIO], [HOY]'), "
               "(1, 'TEXTO', 'Sr(a). [NOMAPO] [PATAPO] [MATAPO] [nomapo] [NOMAPO]'), (3, 'PIE', 'RUT [RUTAPO] [DIRECCION]')");
    cn.execute("INSERT INTO aviso_labels (tabla, label, descripcion, campo) VALUES ('apoderados', '[NOMAPO]', 'a', 'x'), "
               "('apoderados', '[PATAPO]', 'b', 'x'), ('apoderados', '[MATAPO]', 'c', 'x'), "
               "('apoderados', '[RUTAPO]', 'd', 'x'), ('apoderados', '[DIRECCION]', 'e', 'x'), "
               "('establecimientos', '[COLEGIO]', 'f', 'x'), ('fechagen', '[HOY]', 'g', 'now() as fec')");
    // Two months of 125000 give the letter its "$250.000" and its "2 cuotas".
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', 3, 2026, 125000), "
               "(?, 'QRB001', 4, 2026, 125000)",
               {kApo, kApo});
    ASSERT_TRUE(CartaAviso_Apo(kApo, "2026", "1103A", cn)->generado);
    const QString hoy = FechaContrato(cn.scalar("SELECT CURDATE()").toDate());
    // The helper joins order, course code, year and text into one string. CONCAT gives NULL as
    // soon as one column is NULL, so a column left unset makes the comparison fail. The table name
    // is put into the statement because a name cannot be bound as a parameter.
    auto fila = [&](const char* tabla, const char* tipo) {
        return texto(QStringLiteral("SELECT CONCAT(orden, '|', codnumlet, '|', agno, '|', texto) FROM %1 WHERE ci_apo = ? AND tipo = ?")
                         .arg(QLatin1String(tabla)),
                     {kApo, tipo});
    };
    EXPECT_EQ(fila("tmp_aviso", "ENCAB"), QStringLiteral("0|1103A|2026|Colegio Brisa, ") + hoy);
    // A label used twice is filled in both places, and the one in small letters stays.
    EXPECT_EQ(fila("tmp_aviso", "TEXTO"), QStringLiteral("1|1103A|2026|Sr(a). ANA MARÍA PÉREZ SOTO [nomapo] ANA MARÍA"));
    EXPECT_EQ(fila("tmp_aviso", "PIE"), QStringLiteral("3|1103A|2026|RUT 12345678-5 LOS AROMOS 123"));
    // Active, not withdrawn students, confirmed or not.
    EXPECT_EQ(fila("tmp_aviso", "DETA"),
              QStringLiteral("2|1103A|2026|      Cantidad de Alumnos:  2,  (informado a la fecha)\r\n\r\n"
                             "      Nombre Alumno 1:  LUCÍA PÉREZ SOTO\r\n"
                             "      Nombre Alumno 2:  PEDRO PÉREZ SOTO\r\n\r\n"
                             "      Valor Contrato: $250.000, A pagar hasta en 2 cuotas.\r\n"));

    // Staged again with another course code: the letter moves.
    ASSERT_TRUE(CartaAviso_Apo(kApo, "2026", " ", cn)->generado);
    // The four rows are heading, text, student lines and foot. With the total below also at 4 and
    // not 8, the rows under 1103A must be gone.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_aviso WHERE ci_apo = ? AND codnumlet = ' '", {kApo}), 4);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_aviso"), 4);

    // The second letter: its own tables, the student lines alone.
    ASSERT_TRUE(CartaAvisoSMC00_Apo(kApo, "2026", "1103A", cn)->generado);
    EXPECT_EQ(fila("tmp_aviso2", "DETA"), QStringLiteral("2|1103A|2026|      Nombre Alumno 1:  LUCÍA PÉREZ SOTO\r\n"
                                                          "      Nombre Alumno 2:  PEDRO PÉREZ SOTO\r\n"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_aviso2"), 1);  // no template rows for the second letter

    // A course print selects the course code and the year.
    const auto curso = CartaAvisoSMC00_Curso("2026", "1103A", cn);
    // This call takes the year before the course, the reverse of GeneraContrato_Curso. Both are
    // strings, so the compiler does not notice a swap.
    ASSERT_TRUE(curso && curso->informes.size() == 1u);
    EXPECT_EQ(curso->informes[0].archivo, QStringLiteral("cartaaviso2.rpt"));
    EXPECT_EQ(curso->informes[0].filtros.size(), 2);
    EXPECT_EQ(curso->informes[0].filtros[1].first, QStringLiteral("{tmp_aviso2.agno}"));
}

}  // namespace

namespace {

TEST(ContratoDemo, LaFamiliaDeLaDemostracionTieneSuContratoYSuCarta)
{
    // This test does not use the contract fixture: it loads the demo rows into a database of its
    // own, so it depends on what those scripts contain.
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    // The braces fill the options by position, so a new member placed before the existing ones
    // changes their meaning here. The last one, the question handler, is left empty.
    const auto r = GeneraContrato_Apo("10987654-2", "2026", "A", true, "1103A", cn,
                                      {ReglaMatriculas::Todas, false, {}});
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->generado);
    const QString cab = cn.scalar("SELECT TXT FROM tmp_contratocab WHERE CI_APO = '10987654-2'").toString();
    EXPECT_TRUE(cab.contains("PATRICIA ANDREA ROJAS PIZARRO")) << qPrintable(cab);
    // No bracket may remain: every label in the demo's header has a value, unlike the fixture's
    // template with its [SIN_VALOR].
    EXPECT_FALSE(cab.contains("[")) << qPrintable(cab);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM tmp_contrato WHERE CI_APO = '10987654-2'").toInt(), 4);
    ASSERT_TRUE(CartaAviso_Apo("10987654-2", "2026", "1103A", cn)->generado);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM tmp_aviso WHERE ci_apo = '10987654-2' AND texto LIKE '%[%'").toInt(), 0);

    // The demo catalogue spells its teaching types its own way; the picker's code still finds the
    // course. Of the demo's families in 1st basic A, the Fuentes family gets its contract with the
    // sister of 2nd basic B; the staff member and the family of a student blocked for 2027 do not.
    const ResultadoContratosMasivos m =
        ContratosMasivos({2026, QStringLiteral("ENSEÑANZA BÁSICA"), 1, QStringLiteral("A"), QStringLiteral("110")}, cn);
    for (const auto& a : m.avisos)
        EXPECT_FALSE(a.text.contains(QStringLiteral("no tiene contratos masivos"))) << qPrintable(a.text);
    EXPECT_EQ(m.contratos, 1);
    // The request names 2026, the year of the course, but the contract is stored under 2027.
    // GROUP_CONCAT puts all the guardians into one text, so a second family would show up as an
    // extra number.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(rut_apo) FROM fnza_contrato WHERE agno = 2027").toString(),
              QStringLiteral("19250101-6"));
    ASSERT_FALSE(m.filas.empty());
    // Brother and sister must both be in the same row, since the contract is the family's and not
    // the student's.
    EXPECT_TRUE(m.filas[0].alumnos.contains(QStringLiteral("ISIDORA PAZ"))) << qPrintable(m.filas[0].alumnos);
    EXPECT_TRUE(m.filas[0].alumnos.contains(QStringLiteral("MATEO ANDRÉS"))) << qPrintable(m.filas[0].alumnos);
}

}  // namespace

#include "common/login_state.h"

#include <QDir>
#include <QFile>

namespace {

// The returning students' contracts on the full demo, with the network's shared database made from
// its scripts and its demo rows on the private server.
TEST(ContratoDemo, LosAntiguosDe2021ConLaBaseCompartida)
{
    kalmeo::test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    // The shared database is a second one, apart from the campus database above.
    kalmeo::test::TestDatabase comunes{kalmeo::test::TestDatabase::Comunes{}};
    // The order matters: the scripts that create the tables run before the demo rows, and within
    // each folder the files run by name.
    for (const QString& carpeta : {kalmeo::test::sourceDir() + QStringLiteral("/db/comunes"), kalmeo::test::sourceDir() + QStringLiteral("/db/comunes/demo")}) {
        QDir dir(carpeta);
        for (const QString& nombre : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nombre));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString& s : kalmeo::test::splitStatements(QString::fromUtf8(f.readAll())))
                comunes.connection().execute(s);
        }
    }
    // The login state is global. The reference changes the real one, and the copy below keeps its
    // values for putting them back.
    auto& estado = kalmeo::common::loginState();
    const kalmeo::common::LoginState previo = estado;
    estado.ServidorBD = db.account().server;

    kalmeo::platform::MessageRequest aviso;
    const auto lista = ListaNegraAlumnosComunes(aviso);
    // The state is restored before the assertion, because a failing ASSERT leaves the function at
    // once and the following tests would keep this server.
    estado = previo;
    ASSERT_TRUE(lista.has_value()) << qPrintable(aviso.text);

    const ResultadoContratosMasivos r = ContratoAntiguo(QStringLiteral("19210101-8"), *lista, cn);
    // The message looks at the notices before reading the first, as it is also built when there
    // are none.
    ASSERT_EQ(r.contratos, 1) << qPrintable(r.avisos.empty() ? QString() : r.avisos[0].text);
    ASSERT_FALSE(r.filas.empty());
    // The number is padded to four digits and followed by the contract's year, 2022, one after the
    // year of the returning students.
    EXPECT_EQ(r.filas[0].folio, QStringLiteral("N° DE OBLIGACIÓN:  0001 - 2022"));
    QString texto;
    // The contract's text is spread over several rows; joining them lets the checks below ignore
    // which row holds a phrase.
    for (const auto& f : r.filas)
        texto += f.txt;
    EXPECT_TRUE(texto.contains(QStringLiteral("TOMÁS IGNACIO NAVARRO PINO"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("Curso 2022: 3º"))) << qPrintable(texto);
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(rut_apo) FROM fnza_contrato WHERE agno = 2022").toString(),
              QStringLiteral("19210101-8"));

    // The Ortiz family owes 2021's enrolment: refused, no folio.
    const ResultadoContratosMasivos o = ContratoAntiguo(QStringLiteral("19210102-6"), *lista, cn);
    EXPECT_EQ(o.contratos, 0);
    ASSERT_EQ(o.avisos.size(), 1u);
    EXPECT_EQ(o.avisos[0].text, QStringLiteral("Rut No es valido o esta con deuda"));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_contrato WHERE rut_apo = '19210102-6'").toInt(), 0);
}

}  // namespace
