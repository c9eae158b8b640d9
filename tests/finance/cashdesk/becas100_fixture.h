#pragma once
// A campus whose March 2026 holds full-scholarship fee details: students with their course place,
// applicant row and guardian of the year, each fee priced with a scholarship exemption.

#include "finance/finanzas_fixture.h"

namespace kalmeo::test {

class Becas100Test : public FinanzasTest {
protected:
    static constexpr int kAgno = 2026;
    static constexpr int kMes = 3;

    // A student of course 110 3 A, with the guardian of the year (a second guardian row too when
    // `apoderado2` is given).
    void alumno(const QString& ci, const QString& rutApo, const QString& apoderado2 = {},
                const QString& codEns = QStringLiteral("110"))
    {
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, 'ANA', 'ROJAS', 'PAZ')",
                   {ci});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, ?, ?, 3, 'A', 'SI', '1111-11-11')",
                   {ci, kAgno, codEns});
        for (const QString& apo : {rutApo, apoderado2}) {
            if (apo.isEmpty())
                continue;
            cn.execute("INSERT IGNORE INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES (?, 'JUAN', 'SOTO', 'DIAZ')",
                       {apo});
            cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, apo, kAgno});
        }
    }
    // The student's monthly fee of `mes`, `beca` of its `total` exempted as scholarship.
    Folio cuotaBeca(const QString& ci, const QString& rutApo, qint64 total, qint64 beca, int mes = kMes)
    {
        const Folio folio = finance::crear_folio_dtll(ci, rutApo, "esco", "QRB001", mes, kAgno, cn);
        finance::MontosDetalle m;
        m.total = Pesos(total);
        m.exencionBeca = Pesos(beca);
        m.netoDecimal = common::UF::DesdeDiezmilesimas((total - beca) * common::UF::kEscala);
        EXPECT_TRUE(finance::fijar_montos_detalle(cn, folio, m).valor);
        return folio;
    }
};

}  // namespace kalmeo::test
