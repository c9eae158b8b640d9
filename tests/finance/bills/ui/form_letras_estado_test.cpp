#include "finance/bills/ui/form_letras_estado.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "data/letras.h"
#include "finance/bills/ui/ventanas_letras.h"
#include "platform/ui/grid.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/ventana_principal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QColor kRojoClaro(255, 192, 192);

// A campus with bills of three guardians: ROJAS PIZARRO ANA (a live June bill of 2014 with physical
// folio 120, an annulled one of 2015 with folio 121, and a live one of 2016 again with folio 120,
// printed at the annex), her namesake of another RUT (one live bill, folio 300), and VERA DIAZ LUIS,
// whose one bill names a student missing from the students' table. ROJAS PAZ ELENA has no bill.
class LetrasEstadoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("CAJA1");
        s.NombreUsuario = QStringLiteral("Cajera Uno");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AnnoActual = QStringLiteral("2016");
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES "
                   "('11111111-1', 'ANA', 'ROJAS', 'PIZARRO'), ('22222222-2', 'ANA', 'ROJAS', 'PIZARRO'), "
                   "('07654321-6', 'LUIS', 'VERA', 'DIAZ'), ('33333333-3', 'ELENA', 'ROJAS', 'PAZ')");
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES "
                   "('20111222-3', 'PEDRO', 'ROJAS', 'SILVA'), ('20333444-5', 'LAURA', 'ROJAS', ''), "
                   "('20555666-7', 'TOMÁS', 'ROJAS', 'MUÑOZ')");
        junio2014 = letra(120, 2014, "QRA001", "11111111-1", "20111222-3", "V", 450000);
        anulada2015 = letra(121, 2015, "QRA001", "11111111-1", "20333444-5", "A", 300000);
        junio2016 = letra(120, 2016, "QRA001A", "11111111-1", "20111222-3", "V", 510000);
        letra(300, 2016, "QRA001", "22222222-2", "20555666-7", "V", 200000);
        letra(400, 2016, "QRA001", "07654321-6", "19999999-9", "V", 100000);
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }

    qint64 letra(qint64 folio, int agno, const char* colegio, const char* apo, const char* alu, const char* estado,
                 qint64 monto)
    {
        cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
                   "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 3, 6, ?, ?, 'N')",
                   {folio, agno, colegio, apo, QDate(agno, 6, 10), monto, alu, apo, QDate(agno, 3, 1), estado});
        return cn.lastInsertId();
    }
    QString estadoDe(qint64 folioInterno)
    {
        return cn.scalar("SELECT estado_letra FROM fnza_letra_cab WHERE folio_interno = ?", {folioInterno}).toString();
    }
    qint64 auditorias()
    {
        return cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Anular Boleta'").toLongLong();
    }
    // The grid's row texts, one per bill, cells joined by "|".
    static QStringList filas(const Form_letras_estado& v)
    {
        QStringList r;
        for (int f = 1; f < v.msh_letras->rows(); ++f) {
            QStringList c;
            for (int col = 0; col < v.msh_letras->cols(); ++col)
                c << v.msh_letras->textMatrix(f, col);
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    static void buscaFolios(Form_letras_estado& v, const QString& desde, const QString& hasta)
    {
        v.Option1[0]->click();
        v.text_desde->setText(desde);
        v.text_hasta->setText(hasta);
        v.cmb_buscar->click();
    }
    // Types into a guardian box and waits for its pick list.
    static void teclea(QLineEdit* caja, QListWidget* lista, const char* texto)
    {
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        QTRY_VERIFY(lista->isVisible());
    }
    static void eligeFila(Form_letras_estado& v, int fila)
    {
        v.msh_letras->setRow(fila);
        v.msh_letras->setCol(1);
        v.msh_letras_DblClick();
    }

    // A row of the grid as filas() gives it.
    static QString fila(std::initializer_list<QString> celdas) { return QStringList(celdas).join(QLatin1Char('|')); }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    test::ScriptedDialogs dialogos;
    qint64 junio2014 = 0, anulada2015 = 0, junio2016 = 0;

private:
    common::LoginState previo_;
};

TEST_F(LetrasEstadoTest, TheWindowOpensOnTheGuardianFrameWithAnEmptyGrid)
{
    QMdiArea area;
    auto* ventana = new Form_letras_estado;
    QMdiSubWindow* marco = test::AbreComoLaVentanaPrincipal(area, ventana);
    Form_letras_estado& v = *ventana;
    // Of fixed size, without minimise and maximise.
    EXPECT_EQ(v.minimumSize(), v.maximumSize());
    EXPECT_FALSE(marco->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(v.windowTitle(), "Anular Letras");
    EXPECT_TRUE(v.Option1[1]->isChecked());
    EXPECT_TRUE(v.frm_apo->isVisible());
    EXPECT_FALSE(v.frm_folio->isVisible());
    EXPECT_TRUE(v.lst_rut_apo->isHidden());
    EXPECT_TRUE(v.lst_nom_apo->isHidden());
    EXPECT_TRUE(v.frm_estado->isHidden());
    EXPECT_EQ(v.PgBar->value(), 0);
    ASSERT_EQ(v.msh_letras->cols(), 11);
    EXPECT_EQ(v.msh_letras->rows(), 2);
    const char* cabeceras[] = {" Folio  ", "Rut apoderado ", "Nombre apoderado", " Vencimiento ", " Año ", "Valor ",
                               "Rut Alumno", " Nombre Alumno", "Clave Letra", " Folio_Int", "Colegio"};
    // The RUNs, the names on one line and the amount with its thousands have the room they need.
    const int anchos[] = {1000, 1500, 4200, 1500, 1000, 1300, 1200, 4200, 1150, 1000, 1000};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(v.msh_letras->textMatrix(0, c), cabeceras[c]);
        EXPECT_EQ(v.msh_letras->colWidth(c), anchos[c]) << c;
        EXPECT_EQ(v.msh_letras->textMatrix(1, c), "");
    }
}

TEST_F(LetrasEstadoTest, AGuardianPickedByRutListsHisBillsWithNamesAndTheBarRunsToTheirNumber)
{
    Form_letras_estado v;
    v.show();
    // A guardian with one bill, whose student is missing: the name cell is empty, the bar runs 0..1.
    teclea(v.txt_rut_apo, v.lst_rut_apo, "0765");
    EXPECT_TRUE(v.lst_nom_apo->isHidden());
    ASSERT_EQ(v.lst_rut_apo->count(), 1);
    QTest::keyClick(v.txt_rut_apo, Qt::Key_Return);
    EXPECT_TRUE(v.lst_rut_apo->isHidden());
    EXPECT_EQ(v.lbl_Run->text(), "07654321-6");
    EXPECT_EQ(v.txt_nom_apo->text(), "VERA DIAZ LUIS");
    ASSERT_EQ(filas(v).size(), 1);
    EXPECT_EQ(filas(v)[0].section('|', 0, 8), "400|07654321-6|LUIS VERA DIAZ|2016-06-10|2016|100.000|19999999-9||V");
    EXPECT_EQ(v.PgBar->minimum(), 0);
    EXPECT_EQ(v.PgBar->maximum(), 1);
    EXPECT_EQ(v.PgBar->value(), 1);

    // Ana Rojas's three bills of three years, the annulled one included; a student without a
    // second surname has no stray blank.
    v.Option1[1]->click();
    EXPECT_EQ(v.txt_rut_apo->text(), "");
    EXPECT_EQ(v.PgBar->value(), 0);
    teclea(v.txt_rut_apo, v.lst_rut_apo, "1111");
    v.lst_rut_apo_DblClick(v.lst_rut_apo->item(0));
    const QString n = QString::number(junio2014), a = QString::number(anulada2015), m = QString::number(junio2016);
    EXPECT_EQ(filas(v), (QStringList{
                            fila({"120", "11111111-1", "ANA ROJAS PIZARRO", "2014-06-10", "2014", "450.000", "20111222-3",
                                  "PEDRO ROJAS SILVA", "V", n, "QRA001"}),
                            fila({"121", "11111111-1", "ANA ROJAS PIZARRO", "2015-06-10", "2015", "300.000", "20333444-5",
                                  "LAURA ROJAS", "A", a, "QRA001"}),
                            fila({"120", "11111111-1", "ANA ROJAS PIZARRO", "2016-06-10", "2016", "510.000", "20111222-3",
                                  "PEDRO ROJAS SILVA", "V", m, "QRA001A"}),
                        }));
    EXPECT_EQ(v.PgBar->maximum(), 3);
}

// The bar reaches i as the i-th row goes in, in both searches, on a shown window that repaints as
// the bar moves; the second search fills a grid the first had filled.
TEST_F(LetrasEstadoTest, TheBarMovesWithEveryRowAsEitherSearchFillsTheShownGrid)
{
    Form_letras_estado v;
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    QList<int> pasos;
    QObject::connect(v.PgBar, &QProgressBar::valueChanged, [&](int valor) {
        if (valor > 0)
            pasos << valor;
    });
    const std::pair<const char*, std::function<void()>> busquedas[] = {
        {"apoderado",
         [&] {
             teclea(v.txt_rut_apo, v.lst_rut_apo, "11111111");
             v.lst_rut_apo_DblClick(v.lst_rut_apo->item(0));
         }},
        {"folio", [&] { buscaFolios(v, "120", "121"); }},
    };
    for (const auto& [nombre, busca] : busquedas) {
        SCOPED_TRACE(nombre);
        pasos.clear();
        busca();
        EXPECT_EQ(pasos, (QList<int>{1, 2, 3}));
        EXPECT_EQ(v.msh_letras->rows(), 4);
    }
}

TEST_F(LetrasEstadoTest, AGuardianWithoutBillsIsToldSoAndTheGridStaysEmpty)
{
    cn.execute("DELETE FROM fnza_letra_cab WHERE run_apo = '07654321-6'");
    Form_letras_estado v;
    v.lbl_Run->setText("07654321-6");
    dialogos.expectMessageExact("no se han encontrado letras para ese apoderado");
    v.BuscaLetrasApoderado();
    EXPECT_TRUE(filas(v) == QStringList{QString(10, '|')});
}

TEST_F(LetrasEstadoTest, TheFolioSearchTakesWholeNumbersOnlyAndFindsTheRangeInEveryYearAndCampus)
{
    Form_letras_estado v;
    v.show();
    // Bounds that are not whole numbers: a message, and no search at all.
    const std::pair<const char*, const char*> malos[] = {{"", "130"}, {"12a", "130"}, {"120", "-5"},
                                                         {"1.5", "130"}, {"120", "1e3"}, {" ", " "}};
    for (const auto& [desde, hasta] : malos) {
        SCOPED_TRACE(std::string(desde) + " .. " + hasta);
        dialogos.expectMessageExact("Los folios Desde y Hasta deben ser números enteros.");
        const int sentencias = test::sentenciasDe([&] { buscaFolios(v, desde, hasta); });
        dialogos.verify();
        EXPECT_EQ(sentencias, 0);
        EXPECT_EQ(v.msh_letras->rows(), 2);
    }

    // Desde above Hasta finds nothing.
    dialogos.expectMessageExact("no se han encontrado letras en ese rango");
    buscaFolios(v, "130", "120");
    dialogos.verify();
    EXPECT_TRUE(filas(v) == QStringList{QString(10, '|')});

    // Enter in "Folio Desde" copies it into "Folio Hasta"; Enter there lists folio 120 of 2014 and
    // of 2016 (at the annex), not 121.
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.Option1[0]->click();
    v.text_desde->setFocus();
    QTest::keyClicks(v.text_desde, "120");
    QTest::keyClick(v.text_desde, Qt::Key_Return);
    EXPECT_EQ(v.text_hasta->text(), "120");
    EXPECT_TRUE(v.text_hasta->hasFocus());
    QTest::keyClick(v.text_hasta, Qt::Key_Return);
    const QStringList f = filas(v);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].section('|', 9, 9), QString::number(junio2014));
    EXPECT_EQ(f[1].section('|', 9, 9), QString::number(junio2016));
    EXPECT_EQ(v.PgBar->maximum(), 2);
}

TEST_F(LetrasEstadoTest, AnnulledBillsShowLightRedAsEachSearchColoursThemAndOfferNothing)
{
    struct Caso {
        const char* busqueda;
        int primeraColoreada;
    };
    for (const Caso& caso : {Caso{"apoderado", 0}, Caso{"folio", 1}}) {
        SCOPED_TRACE(caso.busqueda);
        Form_letras_estado v;
        v.show();
        if (caso.primeraColoreada == 0) {
            teclea(v.txt_rut_apo, v.lst_rut_apo, "11111111");
            v.lst_rut_apo_DblClick(v.lst_rut_apo->item(0));
        } else {
            buscaFolios(v, "120", "121");
        }
        int anulada = -1;
        for (int f = 1; f < v.msh_letras->rows(); ++f)
            if (v.msh_letras->textMatrix(f, 0) == "121")
                anulada = f;
        ASSERT_GT(anulada, 0);
        for (int f = 1; f < v.msh_letras->rows(); ++f)
            for (int c = 0; c < 11; ++c) {
                const bool roja = f == anulada && c >= caso.primeraColoreada;
                EXPECT_EQ(v.msh_letras->cellBackColor(f, c), roja ? kRojoClaro : QColor()) << f << "," << c;
            }
        eligeFila(v, anulada);
        EXPECT_TRUE(v.frm_estado->isHidden());
        EXPECT_TRUE(v.msh_letras->isEnabled());
    }
}

TEST_F(LetrasEstadoTest, ALiveBillIsAnnulledAfterBothConfirmationsWithItsAuditRow)
{
    Form_letras_estado v;
    v.show();
    buscaFolios(v, "120", "120");
    ASSERT_EQ(v.msh_letras->rows(), 3);
    const qint64 folioInterno = v.msh_letras->textMatrix(1, 9).toLongLong();

    // Choosing the live bill leaves only the confirmation usable.
    eligeFila(v, 1);
    EXPECT_TRUE(v.frm_estado->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{v.frm_apo, v.frm_folio, v.frm_opciones, v.msh_letras})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // No: nothing changes, the window still confirms.
    dialogos.expectMessageExact("Esta Seguro que Desea Eliminar la lefra Folio Nº:120", Answer::No);
    v.cmb_anula->click();
    dialogos.verify();
    EXPECT_EQ(estadoDe(folioInterno), "V");
    EXPECT_TRUE(v.frm_estado->isVisible());
    EXPECT_FALSE(v.frm_folio->isEnabled());
    EXPECT_EQ(auditorias(), 0);

    // Yes: annulled in the table and the grid, told, one audit row, the search usable again at once.
    dialogos.expectMessageExact("Esta Seguro que Desea Eliminar la lefra Folio Nº:120", Answer::Yes);
    dialogos.expectMessageExact("La letra folio Nº:120 quedó anulada.");
    v.cmb_anula->click();
    dialogos.verify();
    EXPECT_EQ(estadoDe(folioInterno), "A");
    EXPECT_EQ(v.msh_letras->textMatrix(1, 8), "A");
    EXPECT_TRUE(v.frm_estado->isHidden());
    EXPECT_TRUE(v.frm_folio->isEnabled());
    EXPECT_TRUE(v.cmb_buscar->isEnabled());
    EXPECT_TRUE(v.msh_letras->isEnabled());
    // The row shows the bill annulled at once, coloured as the folio search colours the annulled,
    // and it offers nothing now.
    EXPECT_EQ(v.msh_letras->cellBackColor(1, 1), QColor(255, 192, 192));
    EXPECT_EQ(v.msh_letras->cellBackColor(1, 0), QColor());
    EXPECT_EQ(v.msh_letras->cellBackColor(2, 1), QColor()) << "the other bill stays as it was";
    eligeFila(v, 1);
    EXPECT_TRUE(v.frm_estado->isHidden());
    const platform::RecordSet rs =
        cn.query("SELECT ci_alu, run_apo, accion_detalle, folio_inicial, folio_final, login_usuario "
                 "FROM fnza_historico_log WHERE accion = 'Anular Boleta'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toString(), "20111222-3");
    EXPECT_EQ(rs.at(0, 1).toString(), "11111111-1");
    EXPECT_EQ(rs.at(0, 2).toString(), "La letra con folio físico 120 a sido anulada");
    EXPECT_EQ(rs.at(0, 3).toLongLong(), 0);
    EXPECT_EQ(rs.at(0, 4).toLongLong(), 0);
    EXPECT_EQ(rs.at(0, 5).toString(), "CAJA1");
    // Every other bill stays live.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_letra_cab WHERE estado_letra = 'A'").toLongLong(), 2);
}

// Another workstation acts on the listed bill between the search and "Aceptar": annuls it (it is not
// annulled twice, no second audit row) or reprints it on another form (the user confirmed form 300,
// which no longer holds it: nothing is annulled). Either way the window says why.
TEST_F(LetrasEstadoTest, ABillChangedElsewhereSinceTheSearchIsNotAnnulledFromThePictureOfIt)
{
    struct Caso {
        const char* otra;
        std::function<void(qint64, platform::Connection&)> hace;
        const char* mensaje;
        const char* estado;  // stored and in the grid
        qint64 auditorias;   // "Anular Boleta" rows
    };
    const Caso casos[] = {
        {"anula",
         [](qint64 folio, platform::Connection& c) {
             data::FilaBitacoraFinanzas suya;
             suya.ciAlu = QStringLiteral("20555666-7");
             suya.runApo = QStringLiteral("22222222-2");
             suya.accion = QStringLiteral("Anular Boleta");
             suya.accionDetalle = QStringLiteral("La letra con folio físico 300 a sido anulada");
             ASSERT_TRUE(data::AnulaLetra(folio, suya, c));
         },
         "La letra folio Nº:300 ya estaba anulada; no se anuló de nuevo.", "A", 1},
        {"reimprime",
         [](qint64 folio, platform::Connection& c) {
             ASSERT_EQ(data::CambiaFolioFisico(folio, 310, c), data::ResultadoCambioFolio::Cambiado);
         },
         "La letra folio Nº:300 se reimprimió con el folio Nº:310 después de la búsqueda; no se anuló. Búsquela de "
         "nuevo.",
         "V", 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.otra);
        cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'V', folio_fisico = 300 WHERE run_apo = '22222222-2'");
        cn.execute("DELETE FROM fnza_historico_log");
        Form_letras_estado v;
        v.show();
        buscaFolios(v, "300", "300");
        ASSERT_EQ(v.msh_letras->rows(), 2);
        const qint64 folioInterno = v.msh_letras->textMatrix(1, 9).toLongLong();
        eligeFila(v, 1);

        auto otra = db.openAnother();
        caso.hace(folioInterno, *otra);

        dialogos.expectMessage("Folio Nº:300", Answer::Yes);
        dialogos.expectMessageExact(caso.mensaje);
        v.cmb_anula->click();
        dialogos.verify();
        EXPECT_EQ(estadoDe(folioInterno), caso.estado);
        EXPECT_EQ(auditorias(), caso.auditorias);
        EXPECT_EQ(v.msh_letras->textMatrix(1, 8), caso.estado);
        EXPECT_TRUE(v.frm_folio->isEnabled());
    }
}

// The audit row cannot be written: the annulment rolls back with it, the grid keeps the bill live,
// the window is searching again, and a second try annuls it.
TEST_F(LetrasEstadoTest, AnAnnulmentThatFailsLeavesTheBillLiveInTheTableAndTheGrid)
{
    Form_letras_estado v;
    v.show();
    buscaFolios(v, "400", "400");
    const qint64 folioInterno = v.msh_letras->textMatrix(1, 9).toLongLong();
    eligeFila(v, 1);
    {
        test::FallaSentencia falla(cn, 1, [](const QString& sql) { return sql.contains("fnza_historico_log"); });
        dialogos.expectMessage("Folio Nº:400", Answer::Yes);
        dialogos.expectMessage("");
        v.cmb_anula->click();
        dialogos.verify();
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(estadoDe(folioInterno), "V");
    EXPECT_EQ(auditorias(), 0);
    EXPECT_EQ(v.msh_letras->textMatrix(1, 8), "V");
    EXPECT_TRUE(v.frm_estado->isHidden());
    EXPECT_TRUE(v.msh_letras->isEnabled());

    eligeFila(v, 1);
    dialogos.expectMessage("Folio Nº:400", Answer::Yes);
    dialogos.expectMessageExact("La letra folio Nº:400 quedó anulada.");
    v.cmb_anula->click();
    dialogos.verify();
    EXPECT_EQ(estadoDe(folioInterno), "A");
    EXPECT_EQ(auditorias(), 1);
}

TEST_F(LetrasEstadoTest, NamesTypedInLowerCaseListEveryGuardianWithBillsAndNamesakesStayApartByRut)
{
    Form_letras_estado v;
    v.show();
    teclea(v.txt_nom_apo, v.lst_nom_apo, "rojas p");
    EXPECT_EQ(v.txt_nom_apo->text(), "ROJAS P");
    EXPECT_TRUE(v.lst_rut_apo->isHidden());
    // Both namesakes, each with its own RUT; ROJAS PAZ has no bill and is not offered.
    ASSERT_EQ(v.lst_nom_apo->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(v.lst_nom_apo->item(i)->text(), "ROJAS PIZARRO ANA");

    // The second namesake's bills only.
    const QString segundo = v.lst_nom_apo->item(1)->data(Qt::UserRole).toString();
    EXPECT_EQ(segundo, "22222222-2");
    v.lst_nom_apo_DblClick(v.lst_nom_apo->item(1));
    EXPECT_EQ(v.lbl_Run->text(), segundo);
    EXPECT_EQ(v.txt_rut_apo->text(), segundo);
    EXPECT_EQ(v.txt_nom_apo->text(), "ROJAS PIZARRO ANA");
    EXPECT_TRUE(v.lst_nom_apo->isHidden());
    const QStringList f = filas(v);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].section('|', 0, 1), "300|22222222-2");
    // Writing the boxes did not search again.
    EXPECT_TRUE(v.lst_rut_apo->isHidden());

    // A RUT typed with a lower-case check digit shows it in upper case.
    v.Option1[1]->click();
    v.txt_rut_apo->setFocus();
    QTest::keyClicks(v.txt_rut_apo, "12345678-k");
    EXPECT_EQ(v.txt_rut_apo->text(), "12345678-K");

    // A paste longer than the guardian's RUT column is refused whole, naming the box; so is a
    // name longer than the three parts of a guardian's name.
    struct Pegado {
        QLineEdit* caja;
        QString texto;
        const char* campo;
    };
    for (const Pegado& p : {Pegado{v.txt_rut_apo, QString(16, '1'), "\"Run\""},
                            Pegado{v.txt_nom_apo, QString(400, 'A'), "\"Nombre\""}}) {
        SCOPED_TRACE(p.campo);
        const QString antes = p.caja->text();
        QGuiApplication::clipboard()->setText(p.texto);
        dialogos.expectMessage(p.campo);
        QTest::keyClick(p.caja, Qt::Key_V, Qt::ControlModifier);
        dialogos.verify();
        EXPECT_EQ(p.caja->text(), antes);
    }
}

TEST_F(LetrasEstadoTest, TheFolioSearchSendsOneStatementWhateverTheNumberOfBills)
{
    Form_letras_estado v;
    v.show();
    int sentencias[2] = {};
    for (int vez = 0; vez < 2; ++vez) {
        for (int i = 0; i < (vez == 0 ? 3 : 40); ++i)
            letra(1000 + vez * 100 + i, 2010 + i % 5, "QRA001", "11111111-1", "20111222-3", "A", 1000);
        sentencias[vez] = test::sentenciasDe([&] { buscaFolios(v, "1000", "1199"); });
    }
    EXPECT_EQ(v.msh_letras->rows(), 44);
    EXPECT_LE(sentencias[0], 2);
    EXPECT_EQ(sentencias[1], sentencias[0]);
}

TEST_F(LetrasEstadoTest, TheWindowOpensOnlyForWhoReachesItsMenuItem)
{
    test::RegistroVentanas registro;
    registraVentanasLetras(registro);
    ASSERT_TRUE(registro.fabricas.contains("Form_letras_estado"));
    auto abierta = registro.crea("Form_letras_estado");
    ASSERT_NE(qobject_cast<Form_letras_estado*>(abierta.get()), nullptr);

    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(registro.crea("Form_letras_estado"), nullptr);
    dialogos.verify();

    // A cashier with the finance menus reaches it.
    s.AccesoFinanzas = true;
    EXPECT_NE(registro.crea("Form_letras_estado"), nullptr);
}

}  // namespace
