#include "finance/cheques/impresion_informe_cheques.h"
#include "finance/cheques/informes_flujo.h"

#include "data/sin_cheques.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/report/report_control.h"
#include "common/ui/informes.h"
#include "platform/values.h"

#include <functional>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// ---- The template of a cheque report, from its search ---------------------------------------------

// The entries of a choice as "index:entry", in index order.
QStringList entradasPlantilla(const EleccionPlantilla& e)
{
    QStringList l;
    for (auto it = e.formulas.cbegin(); it != e.formulas.cend(); ++it)
        l << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return l;
}

// One table for the three reports that choose a template from the window's boxes: the cheque
// report (with its whole-selection labels), its instalments without cheque, and the collection
// flow's general report. A row without a file chooses none: nothing is printed.
TEST(PlantillaInformeCheques, LaOpcionYLasCajasEligenPlantillaYEntradas)
{
    const DatosEstablecimientoCheques est{QStringLiteral("Colegio O'Higgins"), QStringLiteral("Av. Central 100")};
    struct Caso {
        const char* nombre;
        std::function<std::optional<EleccionPlantilla>()> elige;
        QString archivo;  // empty: none chosen
        QStringList entradas;
    };
    std::vector<Caso> casos;

    // The cheque report: tipo_cheque, the school, filtro and todos_los for a whole selection, the year.
    auto informe = [&](const char* nombre, OpcionInforme o, auto&& ajusta, const char* plantilla, const char* tipo = "TODOS",
                       const char* todosLos = nullptr) {
        SeleccionInforme s;
        s.opcion = o;
        s.agno = 2026;
        ajusta(s);
        QStringList l{QStringLiteral("1:tipo_cheque = '%1'").arg(QLatin1String(tipo)),
                      QStringLiteral("2:nom_est = 'Colegio O'Higgins'"), QStringLiteral("3:dir_est = 'Av. Central 100'")};
        if (todosLos)
            l << QStringLiteral("4:filtro = 'Filtro:'") << QStringLiteral("5:todos_los = '%1'").arg(QLatin1String(todosLos));
        l << QStringLiteral("6:agno_consultado = '2026'");
        const QString archivo = plantilla ? QStringLiteral("fnza_informe_de_cheques_%1.rpt").arg(QLatin1String(plantilla)) : QString();
        casos.push_back({nombre, [s, est] { return EligeInformeCheques(s, est); }, archivo, plantilla ? l : QStringList{}});
    };
    auto nada = [](SeleccionInforme&) {};
    informe("Todos", OpcionInforme::Todos, nada, "general");
    // "Todos" takes no further test, whatever the other boxes hold.
    informe("Todos con cajas", OpcionInforme::Todos, [](SeleccionInforme& s) {
        s.alumno = QStringLiteral("ROJAS");
        s.todosBancos = true;
    }, "general");
    // A whole selection keeps every state; the entry names the type the search was given.
    informe("Todos los Alumnos, protestados", OpcionInforme::Alumno, [](SeleccionInforme& s) {
        s.todosAlumnos = true;
        s.alumno = QStringLiteral("ROJAS MUÑOZ TOMÁS");
        s.tipo = TipoCheque::Protestados;
    }, "general", "PROTESTADOS", "Todos los Alumnos");
    informe("un alumno", OpcionInforme::Alumno, [](SeleccionInforme& s) {
        s.alumno = QStringLiteral("ROJAS MUÑOZ TOMÁS");
        s.rutAlumno = QStringLiteral("22334455-0");
        s.tipo = TipoCheque::SinCobrar;
    }, "alumno", "SIN COBRAR");
    informe("Por Alumno sin alumno", OpcionInforme::Alumno, nada, nullptr);
    informe("Todos los Apoderados", OpcionInforme::Apoderado, [](SeleccionInforme& s) { s.todosApoderados = true; },
            "general", "TODOS", "Todos los Apoderados");
    informe("un apoderado", OpcionInforme::Apoderado, [](SeleccionInforme& s) {
        s.apoderado = QStringLiteral("ROJAS PIZARRO PATRICIA");
        s.tipo = TipoCheque::Cobrados;
    }, "apoderado", "COBRADOS");
    informe("Por Apoderado sin apoderado", OpcionInforme::Apoderado, nada, nullptr);
    informe("Todos los bancos", OpcionInforme::Banco, [](SeleccionInforme& s) {
        s.todosBancos = true;
        s.titular = QStringLiteral("X");
    }, "general", "TODOS", "Todos los Bancos");
    informe("titular y banco", OpcionInforme::Banco, [](SeleccionInforme& s) {
        s.titular = QStringLiteral("D'ALESSANDRO ZUÑIGA MARIA");
        s.banco = QStringLiteral("BCI");
    }, "titular");
    informe("titular solo", OpcionInforme::Banco, [](SeleccionInforme& s) { s.titular = QStringLiteral("GONZALEZ PEREZ JUAN"); },
            "titular");
    informe("banco TODOS", OpcionInforme::Banco, [](SeleccionInforme& s) { s.banco = QStringLiteral("TODOS"); }, "banco");
    informe("un banco", OpcionInforme::Banco, [](SeleccionInforme& s) { s.banco = QStringLiteral("BANCO ESTADO"); }, "banco");
    informe("Por Banco sin banco ni titular", OpcionInforme::Banco, nada, nullptr);
    informe("Todos los cursos", OpcionInforme::Curso, [](SeleccionInforme& s) {
        s.todosCursos = true;
        s.checkLetra = true;
    }, "general", "TODOS", "Todos los Cursos");
    informe("curso con letra", OpcionInforme::Curso, [](SeleccionInforme& s) {
        s.ensenanza = QStringLiteral("Educación General Básica");
        s.nivel = QStringLiteral("3");
        s.letra = QStringLiteral("F");
        s.checkLetra = true;
    }, "curso");
    informe("un grado entero", OpcionInforme::Curso, [](SeleccionInforme& s) {
        s.ensenanza = QStringLiteral("Educación Media H/C niños y jóvenes");
        s.nivel = QStringLiteral("3");
    }, "general", "TODOS", "Por Curso");

    // The instalments without cheque: `por` and the year; "Por Banco" offers none.
    const std::pair<OpcionInforme, const char*> sinCheque[] = {{OpcionInforme::Alumno, "Alumno"},
                                                               {OpcionInforme::Apoderado, "Apoderado"},
                                                               {OpcionInforme::Curso, "Curso"},
                                                               {OpcionInforme::Todos, "Todos"},
                                                               {OpcionInforme::Banco, nullptr}};
    for (const auto& [opcion, por] : sinCheque) {
        SeleccionInforme s;
        s.opcion = opcion;
        s.agno = 2027;
        s.todosAlumnos = true;
        casos.push_back({"sin cheque", [s] { return EligeInformeSinCheque(s); },
                         por ? QStringLiteral("fnza_informe_de_cheques_sincheque.rpt") : QString(),
                         por ? QStringList{QStringLiteral("1:por = '%1'").arg(QLatin1String(por)),
                                           QStringLiteral("2:agno_consultado = '2027'")}
                             : QStringList{}});
    }

    // The collection flow's general report: the dates, the school, filtro and todos_los in 5 and 6,
    // the end date's year.
    const QDate desde(2026, 12, 15), hasta(2027, 1, 15);
    auto flujo = [&](const char* nombre, OpcionFlujo o, auto&& ajusta, const char* plantilla, const char* todosLos = nullptr) {
        PedidoInformeFlujo p;
        p.opcion = o;
        p.desde = desde;
        p.hasta = hasta;
        p.nomEst = est.nomEst;
        p.dirEst = est.dirEst;
        ajusta(p);
        QStringList l{QStringLiteral("1:fecha_inicio = '%1'").arg(platform::dateToText(desde)),
                      QStringLiteral("2:fecha_termnino = '%1'").arg(platform::dateToText(hasta)),
                      QStringLiteral("3:nom_est = 'Colegio O'Higgins'"), QStringLiteral("4:dir_est = 'Av. Central 100'")};
        if (todosLos)
            l << QStringLiteral("5:filtro = 'Filtro:'") << QStringLiteral("6:todos_los = '%1'").arg(QLatin1String(todosLos));
        l << QStringLiteral("7:agno_consultado = '2027'");
        casos.push_back({nombre, [p] { return EligeInformeGeneralFlujo(p); }, QString::fromLatin1(plantilla),
                         plantilla ? l : QStringList{}});
    };
    auto nadaFlujo = [](PedidoInformeFlujo&) {};
    flujo("flujo Todos", OpcionFlujo::Todos, nadaFlujo, "fnza_cheques_a_cobrar_general.rpt");
    flujo("flujo todos los alumnos", OpcionFlujo::Alumno, [](PedidoInformeFlujo& p) { p.todosAlumnos = true; },
          "fnza_cheques_a_cobrar_general.rpt", "Todos los alumnos");
    flujo("flujo un alumno", OpcionFlujo::Alumno, [](PedidoInformeFlujo& p) { p.alumno = QStringLiteral("VALENZUELA"); },
          "fnza_cheques_a_cobrar_alumno.rpt");
    flujo("flujo todos los bancos", OpcionFlujo::Banco, [](PedidoInformeFlujo& p) { p.todosBancos = true; },
          "fnza_cheques_a_cobrar_general.rpt", "Todos los Bancos");
    flujo("flujo titular y banco", OpcionFlujo::Banco, [](PedidoInformeFlujo& p) {
        p.titular = QStringLiteral("GONZALEZ PEREZ JUAN");
        p.banco = QStringLiteral("BCI");
    }, "fnza_cheques_a_cobrar_titular.rpt");
    flujo("flujo banco y solo el RUT del titular", OpcionFlujo::Banco, [](PedidoInformeFlujo& p) {
        p.rutTitular = QStringLiteral("15300022-0");
        p.banco = QStringLiteral("BCI");
    }, "fnza_cheques_a_cobrar_banco.rpt");
    flujo("flujo sin banco ni titular", OpcionFlujo::Banco, nadaFlujo, nullptr);
    flujo("flujo todos los cursos", OpcionFlujo::Curso, [](PedidoInformeFlujo& p) { p.todosCursos = true; },
          "fnza_cheques_a_cobrar_general.rpt", "Todos los cursos");
    flujo("flujo un curso", OpcionFlujo::Curso, nadaFlujo, "fnza_cheques_a_cobrar_curso.rpt");

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<EleccionPlantilla> e = c.elige();
        if (c.archivo.isEmpty()) {
            EXPECT_FALSE(e.has_value());
            continue;
        }
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->archivo, c.archivo);
        EXPECT_EQ(entradasPlantilla(*e), c.entradas);
    }
}

// A general report after a whole selection, then one student's on the same control: the second
// carries no label of the first, since entries 0 to 30 are emptied before each.
TEST(PlantillaInformeCheques, LasEntradasSeVacianEntreInformes)
{
    platform::report::ReportControl cr;
    auto aplica = [&cr](const EleccionPlantilla& e) {
        common::LimpiaFormulas(cr, 30);
        for (auto it = e.formulas.cbegin(); it != e.formulas.cend(); ++it)
            cr.setFormula(it.key(), it.value());
    };
    SeleccionInforme s;
    s.opcion = OpcionInforme::Banco;
    s.todosBancos = true;
    aplica(*EligeInformeCheques(s, {}));
    EXPECT_EQ(cr.formula(5), "todos_los = 'Todos los Bancos'");
    s.opcion = OpcionInforme::Alumno;
    s.alumno = QStringLiteral("VALENZUELA RIOS MARTIN ALONSO");
    aplica(*EligeInformeCheques(s, {}));
    EXPECT_TRUE(cr.formula(4).isEmpty());
    EXPECT_TRUE(cr.formula(5).isEmpty());
    EXPECT_EQ(cr.formula(2), "nom_est = ''");
    // The instalments without cheque after it: only its own two entries.
    s.opcion = OpcionInforme::Curso;
    aplica(*EligeInformeSinCheque(s));
    for (int i : {3, 4, 5, 6})
        EXPECT_TRUE(cr.formula(i).isEmpty()) << i;
}

// ---- The instalments without cheque, on the server ----------------------------------------------

// A work table as the report's search leaves it: the columns the list reads, in the order of
// `correlativo`.
class SinChequesTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("CREATE TEMPORARY TABLE fnza_informecheques_temp (correlativo BIGINT NOT NULL, "
                   "rut_apo VARCHAR(10) NOT NULL DEFAULT '', apoderado VARCHAR(50) NOT NULL DEFAULT '', "
                   "curso VARCHAR(6) NOT NULL DEFAULT '', ci_alu VARCHAR(10) NOT NULL DEFAULT '', "
                   "nombres VARCHAR(50) NOT NULL DEFAULT '', mes VARCHAR(10) NOT NULL DEFAULT '', "
                   "monto_tot_cuota BIGINT NOT NULL DEFAULT 0, numero_cheque VARCHAR(40) NOT NULL DEFAULT '', "
                   "tipo_pago VARCHAR(20) NOT NULL DEFAULT '', PRIMARY KEY (correlativo)) ENGINE=InnoDB");
    }
    void fila(int correlativo, const char* alu, const char* mes, const char* cheque, const char* tipo, qint64 monto = 185000)
    {
        cn.execute("INSERT INTO fnza_informecheques_temp VALUES (?, '15300011-5', 'VALENZUELA OSORIO CAROLINA ANDREA', "
                   "'3 F EB', ?, ?, ?, ?, ?, ?)",
                   {correlativo, QString::fromUtf8(alu), QStringLiteral("NOMBRE ") + QString::fromUtf8(alu),
                    QString::fromUtf8(mes), monto, QString::fromUtf8(cheque), QString::fromUtf8(tipo)});
    }
    QString lista()
    {
        return texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', correlativo, ci_alu, cuota, valor_cuota) ORDER BY correlativo "
                     "SEPARATOR ' | ') FROM fnza_alu_sincheques_temp");
    }
};

// The numbers count every row without a cheque, so a student who pays in cash uses hers up; a
// student with a row paid by cheque is listed even for rows whose own payment form is empty; a
// second press builds the same list.
TEST_F(SinChequesTest, NumeraTodasLasCuotasSinChequeYListaLasDeQuienPagaConCheque)
{
    fila(1, "A", "Marzo", "CH 1003", "cheq");
    fila(2, "A", "Julio", "", "cheq");
    fila(3, "B", "Marzo", "", "cont");
    fila(4, "A", "Agosto", "", "cheq");
    fila(5, "C", "Abril", "", "");
    fila(6, "C", "Mayo", "CH 9", "cheq");
    fila(7, "B", "Abril", "", "cont");
    fila(8, "D", "Mayo", "", "", 99);

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        crea_tabla_sin_cheques(cn);
        EXPECT_TRUE(llenar_sin_cheque(cn));
        EXPECT_EQ(lista(), "1 A Julio 185000 | 3 A Agosto 185000 | 4 C Abril 185000");
    }
    EXPECT_EQ(texto("SELECT CONCAT_WS('/', rut_apo, nom_apo, curso, nombre) FROM fnza_alu_sincheques_temp "
                    "WHERE correlativo = 1"),
              "15300011-5/VALENZUELA OSORIO CAROLINA ANDREA/3 F EB/NOMBRE A");
}

TEST_F(SinChequesTest, SinCuotasDeQuienPagaConChequeLaListaQuedaVacia)
{
    fila(1, "A", "Marzo", "CH 1", "cheq");
    fila(2, "B", "Marzo", "", "cont");
    fila(3, "C", "Marzo", "", "cup");
    crea_tabla_sin_cheques(cn);
    EXPECT_FALSE(llenar_sin_cheque(cn));
    EXPECT_EQ(filas("fnza_alu_sincheques_temp"), 0);
    EXPECT_EQ(SinCuotasSinCheque().text, "No hay cuotas sin cheque");
    EXPECT_EQ(SinCuotasSinCheque().icon, platform::Icon::Information);
}

// Each connection has its own list: a second workstation's press leaves this one's rows alone.
TEST_F(SinChequesTest, CadaConexionTieneSuLista)
{
    fila(1, "A", "Julio", "", "cheq");
    crea_tabla_sin_cheques(cn);
    ASSERT_TRUE(llenar_sin_cheque(cn));
    auto otra = db.openAnother();
    otra->execute("CREATE TEMPORARY TABLE fnza_informecheques_temp (correlativo BIGINT NOT NULL, rut_apo VARCHAR(10) "
                  "NOT NULL DEFAULT '', apoderado VARCHAR(50) NOT NULL DEFAULT '', curso VARCHAR(6) NOT NULL DEFAULT '', "
                  "ci_alu VARCHAR(10) NOT NULL DEFAULT '', nombres VARCHAR(50) NOT NULL DEFAULT '', mes VARCHAR(10) NOT NULL "
                  "DEFAULT '', monto_tot_cuota BIGINT NOT NULL DEFAULT 0, numero_cheque VARCHAR(40) NOT NULL DEFAULT '', "
                  "tipo_pago VARCHAR(20) NOT NULL DEFAULT '')");
    crea_tabla_sin_cheques(*otra);
    EXPECT_FALSE(llenar_sin_cheque(*otra));
    EXPECT_EQ(lista(), "1 A Julio 185000");
}

// ---- The demo's families for the cheque reports -------------------------------------------------

// What the reports' walks and tests count on finding in the demo campus.
TEST_F(FinanzasTest, LaDemostracionTraeLosCasosDeLosInformesDeCheques)
{
    db.loadDemoData();
    auto cheque = [this](const char* numero, const char* columnas) {
        return texto(QStringLiteral("SELECT CONCAT_WS(' ', %1) FROM fnza_cheques_recibidos c WHERE c.chq_numero = ? "
                                    "AND c.run_apo IN ('15300011-5', '15300022-0', '15300033-6')")
                         .arg(QLatin1String(columnas)),
                     {QString::fromLatin1(numero)});
    };
    auto pagos = [this](const char* numero) {
        return texto("SELECT GROUP_CONCAT(CONCAT(d.run_alu, ':', d.concepto, d.mes, ':', d.colegio) ORDER BY d.run_alu, d.mes "
                     "SEPARATOR ' ') FROM fnza_cheques_recibidos c JOIN fnza_chq_mvto v ON v.folio_chq = c.folio_chq "
                     "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto AND m.tipo_pago = 'chqe' "
                     "AND m.estado_pago = 'aprb' JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
                     "WHERE c.chq_numero = ? AND c.run_apo LIKE '153000%'",
                     {QString::fromLatin1(numero)});
    };
    // Two siblings' May in one cheque, in portfolio though past its date; two instalments in a
    // protested one; the enrolment fee and March in a collected one; one post-dated in portfolio;
    // the annex's September.
    EXPECT_EQ(pagos("1001"), "25300011-2:esco5:QRB001 25300022-8:esco5:QRB001");
    EXPECT_EQ(cheque("1001", "estado_chq, chq_fecha < CURDATE()"), "cart 1");
    EXPECT_EQ(pagos("1002"), "25300022-8:esco3:QRB001 25300022-8:esco4:QRB001");
    EXPECT_EQ(cheque("1002", "estado_chq"), "prto");
    EXPECT_EQ(pagos("1003"), "25300011-2:ct002:QRB001 25300011-2:esco3:QRB001");
    EXPECT_EQ(cheque("1003", "estado_chq"), "clda");
    EXPECT_EQ(cheque("1004", "estado_chq, chq_fecha > CURDATE() + INTERVAL 30 DAY"), "cart 1");
    EXPECT_EQ(pagos("1005"), "25300022-8:esco9:QRB001NQX");
    // Linked to nothing.
    EXPECT_EQ(pagos("3010"), "");
    EXPECT_EQ(cheque("3010", "estado_chq"), "cart");
    // The holders: two of one name under two RUTs, one of 25 characters with an apostrophe.
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT run_titular) FROM fnza_cheques_recibidos WHERE nom_titular = 'GONZALEZ PEREZ JUAN'"),
              2);
    EXPECT_EQ(cheque("3002", "CHAR_LENGTH(nom_titular), nom_titular"), "25 D'ALESSANDRO ZUÑIGA MARIA");
    // Instalments paid by cheque with no cheque recorded: Martín's July and August, and Benjamín's
    // March, who pays in cash.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(d.run_alu, ':', d.mes) ORDER BY d.run_alu, d.mes SEPARATOR ' ') "
                    "FROM fnza_detalle_mensualidad d JOIN fnza_movimientos_mensualidad m ON m.folio_dtll = d.folio_dtll "
                    "AND m.tipo_pago = 'chqe' LEFT JOIN fnza_chq_mvto v ON v.folio_mvto = m.folio_mvto "
                    "WHERE d.run_alu LIKE '253000%' AND v.folio_mvto IS NULL"),
              "25300003-1:3 25300011-2:7 25300011-2:8");
    // A coupon payer and a cash payer; Ignacio without an applicant row, Benjamín without a course.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(ci_alu, ':', ind_cheq, ind_cup, ind_cont) ORDER BY ci_alu SEPARATOR ' ') "
                    "FROM matriculas WHERE ci_alu LIKE '253000%' AND anno_mat = 2026"),
              "25300003-1:001 25300011-2:100 25300022-8:100 25300044-9:010 25300055-4:100");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM postulantes WHERE ci_alu = '25300055-4'"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = '25300003-1'"), 0);
}

}  // namespace
