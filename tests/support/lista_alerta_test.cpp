// The follow-up lists on one campaign fixture: every kind the CRM board opens, the campus rule of
// the accepted and not accepted lists, the window kept while it is open, and both workbooks read
// back.

#include "data/postulante_web.h"
#include "students/admissions/crm.h"
#include "support/lista_alerta.h"
#include "support/ui/form_lista_alerta.h"
#include "support/listas_curso_ventanas.h"
#include "testkit/xlsx_lectura.h"

#include <QDir>

namespace kalmeo::support {
namespace {

class ListaAlerta : public test::ListasCursoVentanas {
protected:
    ListaAlerta()
    {
        cn().execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, des_ens_abrev) VALUES "
                     "('110', 'Enseñanza Básica', 2, 'EB') ON DUPLICATE KEY UPDATE des_ens_abrev = 'EB'");
        cn().execute("DELETE FROM cfg WHERE param = 'CODVQ'");
        cn().execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        // Web interests: today's and yesterday's never contacted (yesterday's twice), one contacted
        // only before the campaign, one whose two latest contacts tie, one that gave up.
        web(1, "1-9", "15/10/2018", "TODAY");
        web(2, "2-7", "14/10/2018", "AYER", "0221");
        web(3, "2-7", "14/10/2018", "AYER", "0222");
        web(4, "3-5", "01/09/2018", "ANTIGUO");
        web(5, "4-3", "01/09/2018", "EMPATE");
        web(6, "5-1", "01/09/2018", "DESISTE");
        contacto("3-5", "10/12/2017", "10:00", 1);
        contacto("4-3", "01/10/2018", "09:00", 1, "primera");
        contacto("4-3", "02/10/2018", "09:00", 1, "llamar");
        contacto("4-3", "02/10/2018", "09:00", 1, "mandar mail");
        contacto("5-1", "02/10/2018", "09:00", 0);
        // Applicants.
        postulante("6-K", "SINPOST", "2018-05-01");
        postulante("7-8", "SINNOTA", "2018-05-01");
        postulacion("7-8", 2019, std::nullopt, std::nullopt);
        postulante("8-6", "SESENTA", "2018-05-01");
        postulacion("8-6", 2019, 65, "A");
        postulante("9-4", "REPROBO", "2018-05-01");
        postulacion("9-4", 2019, 80, "R");
        postulante("10-8", "RENUNCIO", "2018-05-01");
        postulacion("10-8", 2019, 90, "A");
        contacto("10-8", "03/10/2018", "10:00", 0);
        postulante("11-6", "SINSITUACION", "2018-05-01");
        postulacion("11-6", 2019, 50, std::nullopt);
        // Students new this year, with two guardians, and new for next year.
        postulante("12-4", "NUEVO", "2018-05-01");
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat) "
                     "VALUES ('12-4', 2018, '110', 1, 'SI', 'SI', '2018-06-01'), "
                     "('13-2', 2019, '110', 1, 'SI', 'SI', '2018-11-01')");
        postulante("13-2", "SIGUIENTE", "2018-05-01");
        cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('12-4', 'A-12-4', 2018), "
                     "('12-4', 'B-12-4', 2018), ('13-2', 'B-13-2', 2019), ('13-2', 'A-13-2', 2019)");
        cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                     "('B-12-4', 'SEGUNDO', 'X', 'Y'), ('B-13-2', 'SEGUNDO', 'X', 'Y')");
    }
    void web(int numero, const char* rut, const char* fecha, const char* nombre, const char* telefono = "")
    {
        cn().execute("INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, nombres_apo, "
                     "ape_pat_apo, ape_mat_apo, rut_apo, telefono, fecha, anio, oficina, eliminado) "
                     "VALUES (?, ?, ?, 'P', 'M', 'APO', 'P', 'M', '99-9', ?, ?, 2019, 3, 'NO')",
                     {numero, QString::fromLatin1(rut), QString::fromLatin1(nombre), QString::fromLatin1(telefono),
                      QString::fromLatin1(fecha)});
    }
    void contacto(const char* rut, const char* fecha, const char* hora, int renuncia, const char* nota = "")
    {
        cn().execute("INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, renuncia) "
                     "VALUES (?, ?, 'ana', ?, ?, ?)",
                     {QString::fromLatin1(rut), QString::fromLatin1(nota), QString::fromLatin1(fecha),
                      QString::fromLatin1(hora), renuncia});
    }
    void postulante(const char* rut, const char* nombre, const char* inscripcion)
    {
        const QString run = QString::fromLatin1(rut);
        cn().execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, cod_ens, num_gra, VII_FEC_INS, "
                     "agno_postulacion) VALUES (?, ?, 'P', 'M', '110', 1, ?, '2019')",
                     {run, QString::fromLatin1(nombre), QString::fromLatin1(inscripcion)});
        cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, fon_c_apo, cel_apo, email) "
                     "VALUES (?, 'APO', 'DE', ?, '0223', '0912', 'x@y.cl')",
                     {QStringLiteral("A-") + run, QString::fromLatin1(nombre)});
        cn().execute("INSERT INTO apo_x_ins (ci_alu, rut_apo) VALUES (?, ?)", {run, QStringLiteral("A-") + run});
    }
    void postulacion(const char* rut, int agno, std::optional<int> nota, std::optional<QString> situacion)
    {
        cn().execute("INSERT INTO postulaciones (ci_alu, anno_pos_alu, viii_res_eval, viii_sit_fin_alu) VALUES (?, ?, ?, ?)",
                     {QString::fromLatin1(rut), agno, nota ? QVariant(*nota) : QVariant(),
                      situacion ? QVariant(*situacion) : QVariant()});
    }
    // The list of a kind as the board opens it: the first column and one more of each row.
    Form_Lista_Alerta* lista(int tipo)
    {
        if (QWidget* w = ventana("Form_Lista_Alerta")) {
            w->close();
            procesa();
        }
        students::TipoAlerta() = tipo;
        return qobject_cast<Form_Lista_Alerta*>(abre("Form_Lista_Alerta"));
    }
    QStringList filas(int tipo, int otra = 2)
    {
        Form_Lista_Alerta* w = lista(tipo);
        if (!w)
            return {QStringLiteral("sin ventana")};
        QStringList l;
        for (int r = 1; r < w->MSHFlexGrid1->rows(); ++r)
            if (!w->MSHFlexGrid1->textMatrix(r, 1).isEmpty())
                l << w->MSHFlexGrid1->textMatrix(r, 1) + QLatin1Char(' ') + w->MSHFlexGrid1->textMatrix(r, otra);
        return l;
    }

    common::RelojFijo reloj{QDate(2018, 10, 15)};
};

TEST_F(ListaAlerta, EveryKindListsItsFamiliesOnOneCampaign)
{
    EXPECT_EQ(filas(6), QStringList({"1-9 TODAY P M"}));
    EXPECT_EQ(filas(1, 5), QStringList({"2-7 0221"})) << "one row per family, its first web row";
    // Tied latest contacts are both latest; a contact before the campaign is none.
    EXPECT_EQ(filas(2, 8), QStringList({"4-3 llamar", "4-3 mandar mail"}));
    EXPECT_EQ(filas(3), QStringList({"6-K SINPOST P M"})) << "the enrolled are left out";
    EXPECT_EQ(filas(4), QStringList({"7-8 SINNOTA P M"}));
    // Elsewhere any recorded situation passes ("R" sorts after "A"); a null one never does.
    EXPECT_EQ(filas(5), QStringList({"8-6 SESENTA P M", "9-4 REPROBO P M"}));
    EXPECT_EQ(filas(12), QStringList());
    EXPECT_EQ(filas(7, 3), QStringList({"12-4 A-12-4", "12-4 B-12-4"}));
    EXPECT_EQ(filas(9, 3), QStringList({"13-2 A-13-2"}));
    EXPECT_EQ(filas(8), QStringList());

    Form_Lista_Alerta* w = lista(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Lista de Alertas");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(0, 8), "CURSO_POSTULACION");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(1, 8), "1 EB");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(0, 9), "FECHA_POSTULACION");

    // At a campus whose results are percentages, 65 is not accepted.
    cn().execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    EXPECT_EQ(filas(5), QStringList({"9-4 REPROBO P M"}));
    // There a missing situation with a score under 70 is decided too: not accepted.
    EXPECT_EQ(filas(12), QStringList({"11-6 SINSITUACION P M", "8-6 SESENTA P M"}));
    w = lista(12);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->MSHFlexGrid1->cols(), 13);
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(0, 11), "ESTADO ALUMNO");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(1, 11), "FALTA A EXAMEN");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(1, 12), "50");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 11), "ACEPTADO");
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(2, 12), "65");
}

TEST_F(ListaAlerta, TomorrowTodaysInterestIsUncontactedAndAnOpenWindowKeepsItsList)
{
    {
        common::RelojFijo manana(QDate(2018, 10, 16));
        EXPECT_EQ(filas(1), QStringList({"1-9 TODAY P M", "2-7 AYER P M"}));
        EXPECT_EQ(filas(6), QStringList());
    }
    // Another workstation rebuilding its work tables from another year changes nothing here.
    auto otra = db.openAnother();
    data::ReconstruyeSeguimientos(2030, *otra);
    Form_Lista_Alerta* w = lista(2);
    ASSERT_NE(w, nullptr);
    students::TipoAlerta() = 6;
    EXPECT_EQ(abre("Form_Lista_Alerta"), w);
    EXPECT_EQ(w->tipo(), 2);
    EXPECT_EQ(w->MSHFlexGrid1->textMatrix(1, 1), "4-3");
}

TEST_F(ListaAlerta, BothWorkbooksReadBack)
{
    Form_Lista_Alerta* w = lista(1);
    ASSERT_NE(w, nullptr);
    // The button: the header in bold, the registration date a date cell shown year-month-day.
    w->rutaExportacion = QDir(carpeta.path()).filePath("alerta.xlsx");
    pulsa(w, "Command1");
    auto hoja = test::LeeHojaXlsx(w->rutaExportacion);
    EXPECT_EQ(hoja[std::make_pair(1, 1)].valor, "RUT_POSTULANTE");
    EXPECT_TRUE(hoja[std::make_pair(1, 9)].negrita);
    EXPECT_EQ(hoja[std::make_pair(2, 1)].valor, "2-7");
    EXPECT_EQ(hoja[std::make_pair(2, 5)].valor, "0221");
    EXPECT_NE(hoja[std::make_pair(2, 5)].tipo, "n");
    EXPECT_EQ(hoja[std::make_pair(2, 9)].tipo, "n");
    EXPECT_EQ(hoja[std::make_pair(2, 9)].formato, "yyyy-mmm-dd");

    // The operation: no header, the row numbers in column A, the date a date cell.
    const QString ruta = QDir(carpeta.path()).filePath("operacion.xlsx");
    EXPECT_TRUE(w->Exportar_Excel(ruta, *w->MSHFlexGrid1));
    hoja = test::LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja[std::make_pair(1, 1)].valor, "1");
    EXPECT_EQ(hoja[std::make_pair(1, 1)].tipo, "n");
    EXPECT_EQ(hoja[std::make_pair(1, 2)].valor, "2-7");
    EXPECT_EQ(hoja[std::make_pair(1, 10)].tipo, "n");
    EXPECT_EQ(hoja.count(std::make_pair(2, 1)), 0u);
    // A folder that cannot be written: told, false, and no file.
    const QString mala = QDir(carpeta.path()).filePath("no/existe.xlsx");
    dialogs->expectMessage("No se puede escribir");
    EXPECT_FALSE(w->Exportar_Excel(mala, *w->MSHFlexGrid1));
    dialogs->verify();
    EXPECT_FALSE(QFile::exists(mala));
}

}  // namespace
}  // namespace kalmeo::support
