#pragma once
// A small portfolio for the collection flow's tests, on a fresh campus database with a
// workstation's own connection (`puesto`):
//   cheque 1, in portfolio, dated 1 March 2026, paying two instalments of Luis (A1, in 1 A EB);
//   cheque 2, in portfolio, dated 31 March, paying Luis and his sister Ana (A2, enrolled in 2026
//     without a course row);
//   cheque 3, in portfolio, dated 1 April, for Luis; cheque 4, collected, dated 15 March, for Luis;
//   cheque 5, in portfolio, dated 31 March, of another bank, its holder a 25-character name with an
//     apostrophe, for a student with neither an applicant's row nor an enrolment (A3).
// Rows are named "folio:student" in folio and student order.

#include "finance/cheques/flujo_cheques.h"
#include "finance/finanzas_fixture.h"

#include <QStringList>

namespace kalmeo::test {

class FlujoChequesTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('002', 'BANCO ESTADO')");
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('T10', 'Educación General Básica', 'EB')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('22222222-2', 'ROJAS', 'SOTO', 'LUIS'), ('33333333-3', 'ROJAS', 'SOTO', 'ANA')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                   "('22222222-2', 2026, 'T10', 1, 'SI', '2026-01-10'), ('33333333-3', 2026, 'T10', 1, 'SI', '2026-01-10'), "
                   "('22222222-2', 2025, 'T10', 8, 'SI', '2025-01-10')");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, activo_alu) VALUES "
                   "('22222222-2', 2026, 'T10', 1, 'A', '2026-01-10', 'SI'), ('22222222-2', 2025, 'T10', 8, 'B', '2025-01-10', 'SI')");
        cheque(1, "cart", QDate(2026, 3, 1), "001", "A", 30000, "9876543-2", "PEDRO TITULAR", {{11, "A1"}, {12, "A1"}});
        cheque(2, "cart", QDate(2026, 3, 31), "001", "A", 50000, "9876543-2", "PEDRO TITULAR", {{21, "A1"}, {22, "A2"}});
        cheque(3, "cart", QDate(2026, 4, 1), "001", "A", 40000, "9876543-2", "PEDRO TITULAR", {{31, "A1"}});
        cheque(4, "clda", QDate(2026, 3, 15), "001", "A", 60000, "9876543-2", "PEDRO TITULAR", {{41, "A1"}});
        cheque(5, "cart", QDate(2026, 3, 31), "002", "B", 70000, "12345678-5", QStringLiteral("MARÍA JOSÉ O'HIGGINS SOTO"),
               {{51, "A3"}});
    }

    static QString run(const QString& alumno)
    {
        return alumno == QLatin1String("A1")   ? QStringLiteral("22222222-2")
               : alumno == QLatin1String("A2") ? QStringLiteral("33333333-3")
                                               : QStringLiteral("55555555-5");
    }

    // A cheque of account 00123, numbered 100 + folio, with its links (movement, student).
    void cheque(int folio, const QString& estado, const QDate& fecha, const QString& banco, const QString& serie,
                qint64 monto, const QString& rutTitular, const QString& titular,
                const std::vector<std::pair<int, QString>>& vinculos)
    {
        cn.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, tel_titular, monto_chq, estado_chq) "
                   "VALUES (?, '12345678-5', ?, '00123', ?, ?, ?, ?, ?, '221234567', ?, ?)",
                   {folio, banco, serie, QString::number(100 + folio), fecha, rutTitular, titular, monto, estado});
        for (const auto& [mvto, alumno] : vinculos)
            cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_apo, run_alu, monto) VALUES (?, ?, '12345678-5', ?, ?)",
                       {folio, mvto, run(alumno), monto});
    }
    void agregaCheque(int folio, const QString& estado, const QDate& fecha, const QString& alumno)
    {
        cheque(folio, estado, fecha, "001", "C", 1000, "9876543-2", "PEDRO TITULAR", {{folio * 10, alumno}});
    }

    // March 2026, nothing else chosen.
    static finance::SeleccionFlujo marzo()
    {
        finance::SeleccionFlujo s;
        s.desde = QDate(2026, 3, 1);
        s.hasta = QDate(2026, 3, 31);
        return s;
    }
    static void curso(finance::SeleccionFlujo& s, const char* ensenanza, const char* nivel, const char* letra, bool conLetra)
    {
        s.porCurso = true;
        s.ensenanza = QString::fromUtf8(ensenanza);
        s.nivel = QString::fromUtf8(nivel);
        s.letra = QString::fromUtf8(letra);
        s.checkLetra = conLetra;
    }

    // The rows of a flow table on a connection, "folio:student" in key order.
    QString lista(platform::Connection& en, const QString& tabla = QStringLiteral("fnza_flujocheques_temp"))
    {
        const platform::RecordSet rs =
            en.query(QStringLiteral("SELECT folio_chq, run_alu FROM %1 ORDER BY folio_chq, run_alu").arg(tabla));
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString ci = rs.at(i, 1).toString();
            r << QStringLiteral("%1:%2").arg(rs.at(i, 0).toString(),
                                             ci == run("A1")   ? QStringLiteral("A1")
                                             : ci == run("A2") ? QStringLiteral("A2")
                                                               : QStringLiteral("A3"));
        }
        return r.join(QLatin1Char(' '));
    }
    QString lista() { return lista(*puesto); }
    // A column of the puesto's flow table, in the rows' order, "|" between.
    QString columna(const char* nombre, const QString& tabla = QStringLiteral("fnza_flujocheques_temp"))
    {
        return puesto
            ->scalar(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY folio_chq, run_alu SEPARATOR '|') FROM %2")
                         .arg(QLatin1String(nombre), tabla))
            .toString();
    }

    std::shared_ptr<platform::Connection> puesto = db.openAnother();
};

}  // namespace kalmeo::test
