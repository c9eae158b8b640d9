#pragma once
// A campus for the bills window: two campus codes of the school, two communes, a guardian with a
// returning son and a newly enrolled daughter (both paying by coupon book) for 2026, and a fee plan
// for them.

#include "finance/bills/fila_letra.h"
#include "finance/finanzas_fixture.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kalmeo::test {

inline const QString kGuardian = QStringLiteral("12345678-5");
inline const QString kHijo = QStringLiteral("22333444-K");
inline const QString kHija = QStringLiteral("15222333-1");
// Another guardian, of San Pedro de la Paz, where a test makes him.
inline const QString kOtroApoderado = QStringLiteral("7654321-6");

// What a run hands on, in order.
class ListaPrueba : public finance::DestinoLetras {
public:
    void IniciaCorrida() override
    {
        nuevas.clear();
        guardadas.clear();
        ++corridas;
    }
    void Lista_Letra(const finance::FilaLetra& f) override { nuevas.push_back(f); }
    void Lista_LetraRep(const finance::FilaLetra& f) override { guardadas.push_back(f); }
    std::vector<finance::FilaLetra> nuevas, guardadas;
    int corridas = 0;
};

class LetrasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1111-1', 'Colegio Brisa')");
        // Read in code order, whatever order they were written in.
        cn.execute("INSERT INTO hist_cod_colegio (colegio, cod_rbd, nombre) VALUES ('QRC001', '1111-1', 'Brisa Norte'), "
                   "('QRB001', '1111-1', 'Brisa Centro'), ('QRB001-A', '1111-1', 'Anexo')");
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, provincia, comuna) VALUES ('13101', 'SANTIAGO', 'SANTIAGO'), "
                   "('08110', 'CONCEPCION', 'SAN PEDRO DE LA PAZ')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Básica', 2), ('310', 'Media', 3)");
        apoderado(kGuardian, "ANA MARÍA", "PÉREZ", "SOTO");
        // The son: placed in 2025, enrolled again for 2026.
        alumnoLetras(kHijo, "TOMÁS", "310", 2, "2010-04-01");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, 2025, '310', 1, 'A', 'SI', '1111-11-11')",
                   {kHijo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup) "
                   "VALUES (?, 2025, '310', 1, 'SI', '2025-01-10', '1111-11-11', 1)",
                   {kHijo});
        // The daughter: accepted for 2026 and enrolled new.
        alumnoLetras(kHija, "LUCÍA", "110", 1, "2019-08-01");
        cn.execute("INSERT INTO postulaciones (ci_alu, anno_pos_alu, viii_sit_fin_alu, cod_jor, fec_pos) "
                   "VALUES (?, 2026, 'a', 'M', '2025-09-01')",
                   {kHija});
    }

    void apoderado(const QString& rut, const QString& nombres, const QString& ape1, const QString& ape2,
                   const QString& comuna = QStringLiteral("13101"))
    {
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, cod_conv) "
                   "VALUES (?, ?, ?, ?, 'LOS AROMOS 123', ?, 'N')",
                   {rut, nombres, ape1, ape2, comuna});
    }
    // Enrolled for 2026 under the guardian, paying by coupon book.
    void alumnoLetras(const QString& ci, const QString& nombre, const QString& codEns, int grado, const QString& nacimiento,
                      const QString& apo = kGuardian)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, cod_ens, num_gra) "
                   "VALUES (?, ?, 'PÉREZ', 'ROJAS', ?, ?, ?)",
                   {ci, nombre, nacimiento, codEns, grado});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup, cod_jor) "
                   "VALUES (?, 2026, ?, ?, 'SI', '2026-01-10', '1111-11-11', 1, 'T')",
                   {ci, codEns, grado});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {ci, apo});
    }
    // The fee base of a course of 2026, no agreement discount.
    void arancel(const char* curso, qint64 base, const char* hermanos, const QString& colegio = QStringLiteral("QRB001"))
    {
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, hermanos, convenio1) "
                   "VALUES (?, ?, 2026, ?, ?, 0)",
                   {colegio, QString::fromLatin1(curso), base, QString::fromLatin1(hermanos)});
    }
    // A row of this connection's work table as the mass search for new students writes it: the
    // guardian accepts, by coupon book; any other guardian than the fixture's is LUIS SOTO DÍAZ of
    // San Pedro de la Paz.
    void trabajo(const QString& ci, const QString& apo, const char* codEns, int grado)
    {
        const bool primero = apo == kGuardian;
        cn.execute("INSERT INTO matriculas_aux (rut_aceptante, rut_apo, noms_apo, dir_apo, comuna_apo, ci_alu, "
                   "activo_alu, anno_mat, fec_mat, fec_retiro, cod_ens, num_gra, cod_jor, ind_cup, ind_beca, ind_mbeca) "
                   "VALUES (?, ?, ?, ?, ?, ?, 'SI', 2026, '2026-02-28', '1111-11-11', ?, ?, 'M', 1, '0', '0')",
                   {apo, apo, primero ? QStringLiteral("ANA MARÍA PÉREZ SOTO") : QStringLiteral("LUIS SOTO DÍAZ"),
                    primero ? QStringLiteral("LOS AROMOS 123") : QStringLiteral("EL ROBLE 5"),
                    primero ? QStringLiteral("13101") : QStringLiteral("08110"), ci, QString::fromLatin1(codEns), grado});
    }
    // A bill of 2026 stored as the print leaves it, for the guardian's son (or for another family,
    // when another guardian is given).
    void letra(qint64 folioFisico, const QString& aceptante, const QDate& vence, const char* estado = "V",
               const QString& colegio = QStringLiteral("QRB001"), const QString& apo = kGuardian)
    {
        cn.execute("INSERT INTO fnza_letra_cab (folio_fisico, agno, colegio, rut_aceptante, fecha_letra, monto_letra, "
                   "run_alu, run_apo, periodo_ini, periodo_fin, fecha_emision, estado_letra, factoring) "
                   "VALUES (?, 2026, ?, ?, ?, 380000, ?, ?, 3, 6, '2026-02-01', ?, 'N')",
                   {folioFisico, colegio, aceptante, vence, apo == kGuardian ? kHijo : QStringLiteral("11111111-1"), apo,
                    QString::fromLatin1(estado)});
    }
    // A fee month of the plan with one detail per student; concept 'esco' unless given.
    void mesPlan(int mes, const QList<QPair<QString, qint64>>& detalles, const QString& concepto = QStringLiteral("esco"),
                 const QString& apo = kGuardian)
    {
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', ?, 2026, 0)",
                   {apo, mes});
        const qint64 folio = cn.lastInsertId();
        for (const auto& [alumno, monto] : detalles)
            cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, agno, mes, concepto, monto_tot_cuota, "
                       "estado_dtll) VALUES (?, ?, 2026, ?, ?, ?, 'impg')",
                       {folio, alumno, mes, concepto, monto});
    }
};

}  // namespace kalmeo::test
