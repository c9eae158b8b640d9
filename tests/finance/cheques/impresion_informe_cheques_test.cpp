#include "finance/cheques/impresion_informe_cheques.h"

#include "data/sin_cheques.h"
#include "finance/finanzas_fixture.h"
#include "platform/ui/report/report_control.h"
#include "common/ui/informes.h"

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

TEST(PlantillaInformeCheques, LaOpcionYLasCajasEligenPlantillaYEntradas)
{
    const DatosEstablecimientoCheques est{QStringLiteral("Colegio O'Higgins"), QStringLiteral("Av. Central 100")};
    const QString comunes1 = QStringLiteral("1:tipo_cheque = 'TODOS'");
    const QStringList comunes = {QStringLiteral("2:nom_est = 'Colegio O'Higgins'"),
                                 QStringLiteral("3:dir_est = 'Av. Central 100'")};
    const QString agno = QStringLiteral("6:agno_consultado = '2026'");
    auto con = [&](const QStringList& filtro, const QString& tipo = {}) {
        QStringList l{tipo.isEmpty() ? comunes1 : tipo};
        l << comunes << filtro << agno;
        return l;
    };
    auto todosLos = [](const char* que) {
        return QStringList{QStringLiteral("4:filtro = 'Filtro:'"), QStringLiteral("5:todos_los = '%1'").arg(QLatin1String(que))};
    };
    struct Caso {
        const char* nombre;
        SeleccionInforme s;
        const char* plantilla;  // nullptr: none
        QStringList entradas;
    };
    auto sel = [](OpcionInforme o) {
        SeleccionInforme s;
        s.opcion = o;
        s.agno = 2026;
        return s;
    };
    std::vector<Caso> casos;
    casos.push_back({"Todos", sel(OpcionInforme::Todos), "general", con({})});
    {
        // "Todos" takes no further test, whatever the other boxes hold.
        SeleccionInforme s = sel(OpcionInforme::Todos);
        s.alumno = QStringLiteral("ROJAS");
        s.todosBancos = true;
        casos.push_back({"Todos con cajas", s, "general", con({})});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Alumno);
        s.todosAlumnos = true;
        s.alumno = QStringLiteral("ROJAS MUÑOZ TOMÁS");
        s.tipo = TipoCheque::Protestados;
        casos.push_back({"Todos los Alumnos, protestados", s, "general",
                         con(todosLos("Todos los Alumnos"), QStringLiteral("1:tipo_cheque = 'PROTESTADOS'"))});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Alumno);
        s.alumno = QStringLiteral("ROJAS MUÑOZ TOMÁS");
        s.rutAlumno = QStringLiteral("22334455-0");
        s.tipo = TipoCheque::SinCobrar;
        casos.push_back({"un alumno", s, "alumno", con({}, QStringLiteral("1:tipo_cheque = 'SIN COBRAR'"))});
    }
    casos.push_back({"Por Alumno sin alumno", sel(OpcionInforme::Alumno), nullptr, {}});
    {
        SeleccionInforme s = sel(OpcionInforme::Apoderado);
        s.todosApoderados = true;
        casos.push_back({"Todos los Apoderados", s, "general", con(todosLos("Todos los Apoderados"))});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Apoderado);
        s.apoderado = QStringLiteral("ROJAS PIZARRO PATRICIA");
        s.tipo = TipoCheque::Cobrados;
        casos.push_back({"un apoderado", s, "apoderado", con({}, QStringLiteral("1:tipo_cheque = 'COBRADOS'"))});
    }
    casos.push_back({"Por Apoderado sin apoderado", sel(OpcionInforme::Apoderado), nullptr, {}});
    {
        SeleccionInforme s = sel(OpcionInforme::Banco);
        s.todosBancos = true;
        s.titular = QStringLiteral("X");
        casos.push_back({"Todos los bancos", s, "general", con(todosLos("Todos los Bancos"))});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Banco);
        s.titular = QStringLiteral("D'ALESSANDRO ZUÑIGA MARIA");
        s.banco = QStringLiteral("BCI");
        casos.push_back({"titular y banco", s, "titular", con({})});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Banco);
        s.titular = QStringLiteral("GONZALEZ PEREZ JUAN");
        casos.push_back({"titular solo", s, "titular", con({})});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Banco);
        s.banco = QStringLiteral("TODOS");
        casos.push_back({"banco TODOS", s, "banco", con({})});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Banco);
        s.banco = QStringLiteral("BANCO ESTADO");
        casos.push_back({"un banco", s, "banco", con({})});
    }
    casos.push_back({"Por Banco sin banco ni titular", sel(OpcionInforme::Banco), nullptr, {}});
    {
        SeleccionInforme s = sel(OpcionInforme::Curso);
        s.todosCursos = true;
        s.checkLetra = true;
        casos.push_back({"Todos los cursos", s, "general", con(todosLos("Todos los Cursos"))});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Curso);
        s.ensenanza = QStringLiteral("Educación General Básica");
        s.nivel = QStringLiteral("3");
        s.letra = QStringLiteral("F");
        s.checkLetra = true;
        casos.push_back({"curso con letra", s, "curso", con({})});
    }
    {
        SeleccionInforme s = sel(OpcionInforme::Curso);
        s.ensenanza = QStringLiteral("Educación Media H/C niños y jóvenes");
        s.nivel = QStringLiteral("3");
        casos.push_back({"un grado entero", s, "general", con(todosLos("Por Curso"))});
    }

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::optional<EleccionPlantilla> e = EligeInformeCheques(c.s, est);
        if (!c.plantilla) {
            EXPECT_FALSE(e.has_value());
            continue;
        }
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->archivo, QStringLiteral("fnza_informe_de_cheques_%1.rpt").arg(QLatin1String(c.plantilla)));
        EXPECT_EQ(entradasPlantilla(*e), c.entradas);
    }
}

TEST(PlantillaInformeCheques, LasCuotasSinChequeNombranLaOpcion)
{
    const std::pair<OpcionInforme, const char*> casos[] = {{OpcionInforme::Alumno, "Alumno"},
                                                           {OpcionInforme::Apoderado, "Apoderado"},
                                                           {OpcionInforme::Curso, "Curso"},
                                                           {OpcionInforme::Todos, "Todos"},
                                                           {OpcionInforme::Banco, nullptr}};
    for (const auto& [opcion, por] : casos) {
        SeleccionInforme s;
        s.opcion = opcion;
        s.agno = 2027;
        const auto e = EligeInformeSinCheque(s);
        if (!por) {
            EXPECT_FALSE(e.has_value());
            continue;
        }
        ASSERT_TRUE(e.has_value()) << por;
        EXPECT_EQ(e->archivo, "fnza_informe_de_cheques_sincheque.rpt");
        EXPECT_EQ(entradasPlantilla(*e), (QStringList{QStringLiteral("1:por = '%1'").arg(QLatin1String(por)),
                                                      QStringLiteral("2:agno_consultado = '2027'")}));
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

}  // namespace
