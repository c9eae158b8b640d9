// The demo campus walked by its teacher Rodrigo Fuentes (RAFUENTES) as he logs in: "Administración
// de Notas de Asignaturas" offers him only the courses and subjects he teaches this year, he types a
// grade in one of his and saves it, and a course he does not teach (2º A, Francisca Silva's) is never
// offered. With KALMEO_CAPTURAS naming a folder, the window is kept there at each step.

#include "academic/grades/ui/form_notas.h"

#include "academic/grades/ui/notas_ui_fixture.h"
#include "menu/comandos_menus.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::academic {
namespace {

class RecorridoDocente : public VentanaNotasTest {
protected:
    RecorridoDocente() : VentanaNotasTest({}) {}

    static QStringList items(const QComboBox* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->itemText(i);
        return t;
    }
    static void captura(QWidget& ventana, const char* nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        ventana.resize(1366, 706);
        ventana.grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }
    // What the book says he teaches: one column of his 2026 assignments.
    QStringList suyos(const QString& sql, const platform::Params& valores = {})
    {
        QStringList t;
        const platform::RecordSet rs = db.connection().query(sql, valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            t << rs.at(i, 0).toString();
        return t;
    }
};

TEST_F(RecorridoDocente, ElProfesorVeYCalificaSoloSusCursos)
{
    // The login takes the role from the account's last five characters, as it always has (the
    // teachers tab makes a teacher's account "DOCENTE").
    entra("RAFUENTES",
          db.connection().scalar("SELECT cargo_usu FROM usuarios WHERE aut_nombre_usuario = 'RAFUENTES'").toString().right(5));
    const QString rut = QStringLiteral("15678901-1");

    struct Fuente : menu::FuenteBaseDatos {
        std::optional<QString> pideCodigo(const platform::InputRequest&) override { return std::nullopt; }
    } fuente;
    const std::optional<menu::Decision> d = menu::decideComando(QStringLiteral("proc_7"), fuente);
    ASSERT_TRUE(d && d->tipo == menu::Decision::Tipo::Abrir);
    ASSERT_EQ(d->ventana, "Form_Notas");
    std::unique_ptr<Form_Notas> v(Form_Notas::Abre());
    ASSERT_TRUE(v);
    elige(v->cmb_agno, "2026");
    EXPECT_EQ(items(v->Cmb_Cod_ens),
              suyos("SELECT DISTINCT c.des_ens FROM asi_x_cur_prof a JOIN codigos_ensenanza c ON c.cod_ens = a.cod_ens "
                    "WHERE a.rut_prof = ? AND a.agno = 2026 ORDER BY c.des_ens",
                    {rut}));
    EXPECT_FALSE(items(v->Cmb_Cod_ens).contains("ENSEÑANZA BÁSICA")) << "2º A básico is not his";
    elige(v->Cmb_Cod_ens, "ENSEÑANZA MEDIA H-C");
    EXPECT_EQ(items(v->Cmb_Grado), suyos("SELECT DISTINCT num_gra FROM asi_x_cur_prof WHERE rut_prof = ? AND agno = 2026 "
                                         "AND cod_ens = '310' ORDER BY num_gra",
                                         {rut}));
    elige(v->Cmb_Grado, "4");
    EXPECT_EQ(items(v->Cmb_Let_Cur), suyos("SELECT DISTINCT let_cur FROM asi_x_cur_prof WHERE rut_prof = ? AND agno = 2026 "
                                           "AND cod_ens = '310' AND num_gra = 4 ORDER BY let_cur",
                                           {rut}));
    elige(v->Cmb_Let_Cur, "A");
    // Of 4º A's subjects only his: the others' teachers grade theirs.
    const QStringList sectores = suyos("SELECT s.nom_sec FROM asi_x_cur_prof a JOIN sectores s ON s.cod_sec = a.cod_sec "
                                       "WHERE a.rut_prof = ? AND a.agno = 2026 AND a.cod_ens = '310' AND a.num_gra = 4 "
                                       "AND a.let_cur = 'A' ORDER BY a.cod_sec",
                                       {rut});
    ASSERT_EQ(sectores.size(), 1);
    EXPECT_EQ(items(v->Cmb_Sector).filter(QRegularExpression(QStringLiteral("^(?!Seleccione)"))), sectores);
    elige(v->Cmb_Sector, sectores.front());
    if (!v->asignaturaCargada())
        elige(v->Cmb_Asi, v->Cmb_Asi->itemText(v->Cmb_Asi->count() - 1));
    ASSERT_TRUE(v->asignaturaCargada());
    captura(*v, "docente-su-curso");

    // A grade typed in his subject's open period and saved.
    const GrillaNotas& g = v->grilla();
    ASSERT_GT(g.filas(), 1);
    int col = 0;
    QStringList periodos;
    for (const PeriodoNotas& p : g.diseno().periodos())
        periodos << p.desPer + (p.cerrado ? QStringLiteral(" cerrado") : QStringLiteral(" abierto"));
    for (int c = 1; c < g.diseno().columnas() && !col; ++c)
        if (g.diseno().esRanura(c) && !g.diseno().periodos().at(size_t(g.diseno().columna(c).periodo)).cerrado &&
            g.texto(1, c).isEmpty())
            col = c;
    ASSERT_GT(col, 0) << periodos.join(", ").toStdString();
    teclea(*v, 1, col, "65");
    const QString alumno = g.texto(1, 0).section(QLatin1Char(' '), 0, 0);
    dialogos.expectMessageExact("Las Calificaciones han sido grabadas exitosamente");
    v->Btn_Ace_Not->click();
    dialogos.verify();
    captura(*v, "docente-grabada");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM notas n JOIN asi_x_cur_prof a ON a.cod_asi = n.cod_asi AND a.cod_ens = n.cod_ens "
                     "AND a.num_gra = n.num_gra AND a.agno = n.agno WHERE a.rut_prof = ? AND a.let_cur = 'A' "
                     "AND n.num_gra = 4 AND n.agno = 2026 AND n.ci_alu LIKE ? AND n.nota LIKE '%65%'",
                     {rut, alumno + QLatin1Char('%')}),
              1)
        << "his grade stored in his subject";
}

}  // namespace
}  // namespace kalmeo::academic
