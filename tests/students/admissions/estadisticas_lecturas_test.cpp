// The application statistics on a campus of many years whose server statistics are out of date:
// the same statements whatever the grades and years, and the chosen year's applications read from
// their index alone, so the other years cost nothing.

#include "students/admissions/estadisticas.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/estadisticas_viejas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalmeo::students {
namespace {

constexpr int kAnnos = 10;
constexpr int kPorAnno = 40;
constexpr int kAnno = 2024;

class EstadisticasLecturasTest : public test::EstadisticasViejasTest {
protected:
    EstadisticasLecturasTest() : EstadisticasViejasTest({"postulaciones", "postulantes", "matriculas"})
    {
        platform::Connection& cn = db.connection();
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens, cod_des) VALUES"
                   " ('110', 'BASICA', '8', 2, 'EB'), ('310', 'MEDIA', '1', 3, 'EM')");
        cn.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'MAÑANA'), ('2', 'TARDE')");
        std::vector<platform::Params> postulantes, postulaciones, matriculas;
        for (int a = kAnno - kAnnos + 1; a <= kAnno; ++a)
            for (int i = 0; i < kPorAnno; ++i) {
                const QString ci = QStringLiteral("%1%2-1").arg(a).arg(i, 3, 10, QLatin1Char('0'));
                const QString ens = i % 4 == 3 ? QStringLiteral("310") : QStringLiteral("110");
                const int grado = ens == QLatin1String("310") ? 1 : 1 + i % 8;
                postulantes.push_back({ci, QStringLiteral("NOMBRE"), QString::number(1 + i % 2), ens, grado});
                postulaciones.push_back({ci, QString::number(1 + i % 2), a,
                                         QStringLiteral("%1-03-%2 09:00:00").arg(a - 1).arg(1 + i % 20, 2, 10,
                                                                                          QLatin1Char('0')),
                                         QString(QLatin1Char("ARPF"[i % 4]))});
                if (i % 5 == 0)
                    matriculas.push_back({ci, a, ens, grado, QString::number(1 + i % 2)});
            }
        cn.insertRows("INSERT INTO postulantes (ci_alu, nom_alu, sex_alu, cod_ens, num_gra)", postulantes);
        cn.insertRows("INSERT INTO postulaciones (ci_alu, cod_jor, anno_pos_alu, vii_hor_eval, viii_sit_fin_alu)",
                      postulaciones);
        cn.insertRows("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, cod_jor)", matriculas);
    }

    const RangoExamen rango{QStringLiteral("%1-01-01").arg(kAnno - 1), QStringLiteral("%1-12-31").arg(kAnno)};
};

TEST_F(EstadisticasLecturasTest, TheStatisticsSendTwoStatementsWhateverTheGrades)
{
    // Two types, of one grade and of eight.
    for (const char* tipo : {"MEDIA", "BASICA"}) {
        SCOPED_TRACE(tipo);
        test::CuentaSentencias cuenta(&db.connection());
        const TablaEstadistica t = CuentaEstadisticas(db.connection(), QString::fromLatin1(tipo),
                                                      QString::number(kAnno), rango);
        ASSERT_GT(t.totales[0] + t.totales[1], 0);
        // The type with the shifts, then the applications by situation with the enrolled.
        EXPECT_EQ(cuenta.cuantas(), 2) << qPrintable(cuenta.textos().join(QStringLiteral("\n")));
    }
}

TEST_F(EstadisticasLecturasTest, TheYearsApplicationsAreReadFromTheirIndexAlone)
{
    platform::Connection& cn = db.connection();
    test::CuentaSentencias cuenta(&cn);
    const quint64 antes = test::FilasLeidas(cn);
    CuentaEstadisticas(cn, QStringLiteral("BASICA"), QString::number(kAnno), rango);
    const quint64 leidas = test::FilasLeidas(cn) - antes;
    // The year's applications and their applicants, the year's enrolled with theirs, the groups
    // counted and the small tables: a few times the year's rows, never every year's.
    EXPECT_LE(leidas, static_cast<quint64>(kPorAnno * 5));

    // The count by situation starts from the year's applications and needs nothing of them beyond
    // what their index holds: a visit to each row would grow with the rows of every other year.
    const QStringList textos = cuenta.textos();
    const auto porSituacion = std::find_if(textos.begin(), textos.end(), [](const QString& s) {
        return s.contains(QLatin1String("FROM postulaciones pc"));
    });
    ASSERT_NE(porSituacion, textos.end()) << qPrintable(textos.join(QStringLiteral("\n")));
    // Each count binds the type, the year and the range.
    const platform::Params cuenta1{QStringLiteral("110"), QString::number(kAnno), rango.inicio, rango.fin};
    platform::RecordSet plan = cn.query(QStringLiteral("EXPLAIN ") + *porSituacion,
                                        QString(*porSituacion).count(u'?') == 8 ? cuenta1 + cuenta1 : cuenta1);
    bool visto = false;
    for (; !plan.eof(); plan.moveNext()) {
        if (plan.field(QStringLiteral("table")).toString() != QLatin1String("pc"))
            continue;
        visto = true;
        EXPECT_TRUE(plan.field(QStringLiteral("Extra")).toString().contains(QLatin1String("Using index")))
            << "key " << qPrintable(plan.field(QStringLiteral("key")).toString()) << ", "
            << qPrintable(plan.field(QStringLiteral("Extra")).toString());
    }
    EXPECT_TRUE(visto);
}

}  // namespace
}  // namespace kalmeo::students
