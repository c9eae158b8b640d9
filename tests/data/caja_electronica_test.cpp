/*
 * Fills a database with five enrolments of one student and reads a receipt's issue data back
 * through `LeeDatosEmision`, for that student and for one without rows. Four of the enrolments are
 * of 2026, and one of those must win.
 */
#include "data/caja_electronica.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

// The student's course on an issued receipt: the latest enrolment of the year whose teaching type
// has a row, whatever other years and earlier enrolments of the same year hold.
TEST(DatosEmisionTest, ElCursoEsLaUltimaMatriculaDelAnnoConSuEnsenanza)
{
    test::TestDatabase db;
    auto& cn = db.connection();
    // IGNORE lets the insert pass where a code is already there; that row then stays as it was,
    // and the description expected below comes from it.
    cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, cod_des, ord_ens) VALUES (?, ?, ?), (?, ?, ?)",
               {QStringLiteral("110"), QStringLiteral("EB"), 2, QStringLiteral("310"), QStringLiteral("EM"), 3});
    // The enrolment of 1 April is the latest dated of 2026, so it loses only while its code 999
    // has no row here.
    cn.execute("DELETE FROM codigos_ensenanza WHERE cod_ens = ?", {QStringLiteral("999")});
    // Each enrolment has its own grade, so the grade read tells which row was chosen: 5 would mean
    // the last one inserted, 2 the wrong year.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, fec_mat) VALUES (?, ?, ?, ?, ?), "
               "(?, ?, ?, ?, ?), (?, ?, ?, ?, ?), (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)",
               {QStringLiteral("1-9"), 2026, QStringLiteral("110"), 3, QDate(2026, 1, 10),
                QStringLiteral("1-9"), 2026, QStringLiteral("310"), 1, QDate(2026, 3, 5),      // the latest
                QStringLiteral("1-9"), 2027, QStringLiteral("310"), 2, QDate(2027, 1, 5),      // another year
                QStringLiteral("1-9"), 2026, QStringLiteral("999"), 4, QDate(2026, 4, 1),      // no teaching type
                QStringLiteral("1-9"), 2026, QStringLiteral("110"), 5, QVariant(QMetaType::fromType<QDate>())});  // no date
    const auto lee = [&](const QString& run) {
        return data::LeeDatosEmision(QStringLiteral("mes_trabajo"), QString(), 1, QStringLiteral("QRA001"),
                                     QStringLiteral("NADIE"), QStringLiteral("2-7"), run, 2026, cn);
    };
    const data::DatosEmision d = lee(QStringLiteral("1-9"));
    ASSERT_TRUE(d.curso.has_value());
    // The code went in as text and comes back as a number, the grade the other way round.
    EXPECT_EQ(d.curso->codEns, 310);
    EXPECT_EQ(d.curso->codDes, QStringLiteral("EM"));
    EXPECT_EQ(d.curso->numGra, QStringLiteral("1"));
    EXPECT_FALSE(d.curso->letra.has_value()) << "no active course row";
    EXPECT_FALSE(d.comuna.has_value()) << "no guardian row";

    EXPECT_FALSE(lee(QStringLiteral("3-5")).curso.has_value()) << "a student without an enrolment of the year";
}

}  // namespace
