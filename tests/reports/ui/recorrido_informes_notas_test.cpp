// The demo campus's grade reports walked as scripts/run leaves them (the demo's rows, then set-up's
// averages export): the head teacher of 1º B, whose RUT is under ten million, logs in with her own
// account, passes the "Panorama Curso" button's rule and finds her courses; her 1º B's overview is
// previewed, printed and exported, then every course of hers ("Todos") previewed and printed; the
// administrator loads 4º B's four years at QRB001 from the menu entry that campus opens, exports them,
// and opens the consolidated grades workbook of 1º's biology. With KALMEO_CAPTURAS naming a folder,
// each window is saved there as a picture and each preview as a PDF, to be looked at.

#include "reports/ui/form_consolidado_calificaciones.h"
#include "reports/ui/form_infonotas.h"
#include "reports/ui/form_promedios_cuartos_medios.h"

#include "academic/courses/demo.h"
#include "catalogs/demo_cuentas.h"
#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "common/ui/informes.h"
#include "menu/comandos_barras.h"
#include "menu/comandos_menus.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/capturas.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"
#include "testkit/textos_combo.h"
#include "testkit/xlsx_lectura.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kalmeo::reports {
namespace {

// Each report the overview starts: a preview is written as a PDF of the folder, a print is counted
// under its title.
class InformesDelRecorrido final : public platform::report::ReportControl::Presenter {
public:
    explicit InformesDelRecorrido(QString carpeta) : carpeta_(std::move(carpeta))
    {
        common::CrystalReport().setPresenter(this);
    }
    ~InformesDelRecorrido() override { common::CrystalReport().setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        previstos << carpeta_ + QStringLiteral("/panorama%1.pdf").arg(previstos.size() + 1);
        common::CrystalReport().exportPdf(previstos.back());
    }
    void print(const platform::report::ReportDocument&, const QString& titulo) override { impresos << titulo; }
    QStringList previstos, impresos;

private:
    QString carpeta_;
};

class RecorridoInformesNotasTest : public ::testing::Test {
protected:
    RecorridoInformesNotasTest()
    {
        db.loadDemoData();
        academic::CargaDemoAcademica(db.connection());
        QDir().mkpath(programa.filePath(QStringLiteral("rpt")));
        for (const char* p : {"pan_cur_basica", "pan_cur_1ros_2dos_medios", "pan_cur_3ros_4tos_medios"})
            QFile::copy(test::sourceDir() + QStringLiteral("/rpt/%1.krpt").arg(QLatin1String(p)),
                        programa.filePath(QStringLiteral("rpt/%1.krpt").arg(QLatin1String(p))));
        anterior_ = common::loginState();
        common::ConexionBD = db.shared();
        QStandardPaths::setTestModeEnabled(true);
        common::setAbreDocumento([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
    }
    ~RecorridoInformesNotasTest() override
    {
        common::setAbreDocumento({});
        for (const QString& ruta : abiertos)
            QFile::remove(ruta);
        QStandardPaths::setTestModeEnabled(false);
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }

    // The login's checks of the account and the state it leaves: the password against its hash, the
    // role as the last five characters of the account's.
    void entraConSuCuenta(const QString& usuario, const QString& clave)
    {
        const platform::RecordSet rs = db.connection().query(
            QStringLiteral("SELECT pas_usu, cargo_usu FROM usuarios WHERE aut_nombre_usuario = ?"), {usuario});
        ASSERT_EQ(rs.recordCount(), 1) << usuario.toStdString();
        ASSERT_EQ(common::checkPassword(clave, rs.at(0, 0).toString()), common::PasswordCheck::Matches);
        entra(usuario, rs.at(0, 1).toString().right(5));
    }
    void entra(const QString& usuario, const QString& cargo)
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = s.UsuarioRegOpe = s.NombreUsuario = usuario;
        s.CargoUsuario = cargo;
        s.AnnoActual = QStringLiteral("2026");
        s.RutaApp = programa.path() + QLatin1Char('/');
    }

    static void elige(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << combo->objectName().toStdString() << ": " << texto.toStdString() << " not in "
                        << test::TextosCombo(combo).join(QLatin1Char('|')).toStdString();
        combo->setCurrentIndex(i);
    }
    static void eligeCurso(BloqueSelectores& s, const QString& ensenanza, const QString& grado, const QString& letra)
    {
        s.cb_agno->setCurrentText(QStringLiteral("2026"));
        s.cb_agno_Click();
        elige(s.Cmb_Cod_ens, ensenanza);
        s.Cmb_Cod_ens_Click();
        elige(s.Cmb_Grado, grado);
        s.Cmb_Grado_Click();
        elige(s.Cmb_Let_Cur, letra);
        s.Cmb_Let_Cur_Click();
    }
    // The last workbook handed to the desktop, read back.
    std::map<std::pair<int, int>, test::CeldaXlsx> ultimaHoja()
    {
        if (abiertos.isEmpty()) {
            ADD_FAILURE() << "no workbook was opened";
            return {};
        }
        return test::LeeHojaXlsx(abiertos.back());
    }
    static QString celda(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja, int fila, int columna)
    {
        const auto it = hoja.find({fila, columna});
        return it == hoja.end() ? QStringLiteral("<none>") : it->second.valor;
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogos;
    QTemporaryDir programa;
    QStringList abiertos;

private:
    common::LoginState anterior_;
};

TEST_F(RecorridoInformesNotasTest, LaProfesoraJefeVeSuCursoYElAdministradorSusPromediosYConsolidado)
{
    // Her account as set-up opens it; she logs in as her RUT and the overview's button lets her in.
    const QString clave = catalogs::CreaCuentaProfesoraDemo(db.connection());
    ASSERT_FALSE(clave.isEmpty());
    entraConSuCuenta(QString::fromLatin1(catalogs::kRutProfesoraDemo), clave);
    const QString rutUsu = db.connection()
                               .scalar(QStringLiteral("SELECT rut_usu FROM usuarios WHERE aut_nombre_usuario = ?"),
                                       {QString::fromLatin1(catalogs::kRutProfesoraDemo)})
                               .toString();
    EXPECT_TRUE(menu::pasaReglaJefeCurso(common::loginState().CargoUsuario, rutUsu, QStringLiteral("2026"), db.connection()));

    InformesDelRecorrido informes(programa.path());
    {
        Form_InfoNotas w;
        BloqueSelectores& s = *w.selectores;
        eligeCurso(s, QStringLiteral("ENSEÑANZA MEDIA H-C"), QStringLiteral("1"), QStringLiteral("B"));
        // Her courses alone: grade 1, letter B.
        EXPECT_EQ(test::TextosCombo(s.Cmb_Grado), QStringList{QStringLiteral("1")});
        EXPECT_EQ(test::TextosCombo(s.Cmb_Let_Cur), QStringList{QStringLiteral("B")});

        // Each period shows the averages the course's grades give: no failing average in red beside
        // Constanza's grades of 5,3 to 7,0.
        for (const char* periodo : {"PRIMER SEMESTRE", "SEGUNDO SEMESTRE", "ANUAL"}) {
            elige(s.Cmd_Per, QString::fromLatin1(periodo));
            ASSERT_TRUE(w.Cmd_Per_Click()) << periodo;
            ASSERT_EQ(w.MSFlexGrid1->rows(), 3) << periodo;
            EXPECT_TRUE(w.MSFlexGrid1->textMatrix(1, 0).startsWith(QLatin1String("22333444-1"))) << periodo;
            for (int c = 1; c < w.MSFlexGrid1->cols(); ++c)
                EXPECT_NE(w.MSFlexGrid1->cellForeColor(1, c), QColor(255, 0, 0))
                    << periodo << ": " << w.MSFlexGrid1->textMatrix(0, c).toStdString() << " "
                    << w.MSFlexGrid1->textMatrix(1, c).toStdString();
        }
        test::GuardaCaptura(w, "informes-1-panorama-1B", QSize(1100, 500));

        // One course: on the screen, then to the printer.
        w.OptOptUno->setChecked(true);
        w.OptDesPan->setChecked(true);
        w.BtnGenRep->click();
        ASSERT_EQ(informes.previstos.size(), 1);
        const QString texto = test::pdfText(informes.previstos.front());
        EXPECT_TRUE(texto.contains(QStringLiteral("GALAZ"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("O'NEILL"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ROJAS"))) << texto.toStdString();  // the head teacher
        test::GuardaPdfCaptura(informes.previstos.front(), "informes-2-panorama-1B");
        w.OptDesImp->setChecked(true);
        w.BtnGenRep->click();
        EXPECT_EQ(informes.impresos.size(), 1);

        // The grid to a workbook: the grades as numbers.
        w.cmd_exportar_excel->click();
        const auto hoja = ultimaHoja();
        EXPECT_EQ(celda(hoja, 1, 3), QStringLiteral("BIOLOGÍA"));
        EXPECT_TRUE(celda(hoja, 2, 1).startsWith(QLatin1String("22333444-1")));
        ASSERT_TRUE(hoja.count({2, 3}));
        EXPECT_EQ(hoja.at({2, 3}).tipo, QStringLiteral("n"));
        EXPECT_EQ(hoja.at({2, 3}).valor.toDouble(), 6.4);

        // Every course of hers: her 1º B alone, on the screen and to the printer. Each course's letter
        // chosen by the run puts the period list back on its prompt, so the period is chosen again
        // before the second run.
        w.OptOptTod->setChecked(true);
        w.OptDesPan->setChecked(true);
        w.BtnGenRep->click();
        ASSERT_EQ(informes.previstos.size(), 2);
        const QString todos = test::pdfText(informes.previstos.back());
        EXPECT_TRUE(todos.contains(QStringLiteral("GALAZ")) && todos.contains(QStringLiteral("ANUAL"))) << todos.toStdString();
        test::GuardaPdfCaptura(informes.previstos.back(), "informes-3-panorama-todos");
        EXPECT_EQ(s.Cmd_Per->currentText(), QStringLiteral("Seleccione Período"));
        elige(s.Cmd_Per, QStringLiteral("ANUAL"));
        ASSERT_TRUE(w.Cmd_Per_Click());
        w.OptDesImp->setChecked(true);
        w.BtnGenRep->click();
        EXPECT_EQ(informes.impresos.size(), 2);
        EXPECT_EQ(informes.previstos.size(), 2);
    }

    // The administrator: "Promedios Cuartos Medios" opens at QRB001, the demo's campus.
    entra(QStringLiteral("ADMIN"), QStringLiteral("#ADM#"));
    struct Fuente : menu::FuenteBaseDatos {
        std::optional<QString> pideCodigo(const platform::InputRequest&) override { return std::nullopt; }
    } fuente;
    const std::optional<menu::Decision> d = menu::decideComando(QStringLiteral("prom_cuartos"), fuente);
    ASSERT_TRUE(d && d->tipo == menu::Decision::Tipo::Abrir);
    EXPECT_EQ(d->ventana, QStringLiteral("Form_promedios_cuartos_medios"));
    {
        Form_promedios_cuartos_medios v;
        eligeCurso(*v.selectores, QStringLiteral("ENSEÑANZA MEDIA H-C"), QStringLiteral("4"), QStringLiteral("B"));
        elige(v.selectores->Cmd_Per, QStringLiteral("ANUAL"));
        v.BtnGenRep->click();
        ASSERT_EQ(v.MSFlexGrid1->rows(), 4);
        test::GuardaCaptura(v, "informes-4-cuartos-4B", QSize(1400, 400));
        abiertos.clear();
        v.Command2->click();
        const auto hoja = ultimaHoja();
        EXPECT_EQ(celda(hoja, 1, 1), QStringLiteral("RUT_ALU"));
        QStringList ruts;
        for (int f = 2; f <= 4; ++f)
            ruts << celda(hoja, f, 1);
        EXPECT_EQ(ruts, QStringList({"20555666-3", "20666777-4", "20777888-5"}));
    }

    // "Consolidado Calificaciones" of 1º's biology in the first semester: the workbook opens.
    {
        Form_Consolidado_Calificaciones v;
        BloqueSelectores& s = *v.selectores;
        eligeCurso(s, QStringLiteral("ENSEÑANZA MEDIA H-C"), QStringLiteral("1"), QStringLiteral("B"));
        elige(v.Cmb_Sector, QStringLiteral("CIENCIAS NATURALES"));
        v.Cmb_Sector_Click();
        elige(v.Cmb_Asi, QStringLiteral("BIOLOGÍA"));
        elige(s.Cmd_Per, QStringLiteral("PRIMER SEMESTRE"));
        test::GuardaCaptura(v, "informes-5-consolidado");
        abiertos.clear();
        v.Command2->click();
        const auto hoja = ultimaHoja();
        EXPECT_EQ(celda(hoja, 1, 1), QStringLiteral("ASIGNATURA: BIOLOGÍA PERIODO PRIMER SEMESTRE"));
        QStringList filas;  // the two courses of grade 1, then the totals
        for (int f = 6; f <= 8; ++f) {
            QStringList fila;
            for (int c = 2; c <= 14; ++c)
                fila << celda(hoja, f, c);
            filas << fila.join(QLatin1Char(' '));
        }
        // By course and in total: adequate, elementary and insufficient (count and percentage), the
        // students with a grade, those without, the average and the enrolment. 1º B: Constanza's 6,8
        // and Bastián's 4,0.
        EXPECT_EQ(filas, QStringList({"1° A EM 2 100 0 0 0 0 2 100 0 0 6.3 2", "1° B EM 1 50 1 50 0 0 2 100 0 0 5.4 2",
                                      " 3 75 1 25 0 0 4 100 0 0 5.8 4"}));
    }
    dialogos.verify();
}

}  // namespace
}  // namespace kalmeo::reports
