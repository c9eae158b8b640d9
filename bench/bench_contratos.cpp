// The education contracts on a seeded campus (15,000 guardians with a fee plan, 1,500 students,
// 200,000 fee details), each timed against bare ODBC doing the same work, in interleaved rounds (a
// least work that runs its statements for guardian after guardian prepares each once and runs it
// again with the next one's values, as a hand-written program would):
//  - "Ver" for 40 guardians with a 15-clause template and the ten labels: at most 1.49 times, and the
//    statements it sends per guardian do not grow with clauses or labels;
//  - "Ver" with the print stage for 40 guardians of QRA001 (the contract in UF, its folio, the
//    promissory note's work tables), on that campus and on one a tenth of its size, each time
//    against its least work by hand (below), the tables analysed first (a run before, printed): at
//    most 1.5 times; its statements per guardian exactly the same on both campuses and with 3
//    clauses as with 15, its time on the large campus at most 1.5 times the small's (the medians
//    of five runs on each campus taken in turns); its own statements replayed bare printed as the
//    layer's overhead, without an aim;
//  - the mass contracts of one course of 40 guardians, no DDL per student, against the least work
//    by hand (masivoBase: the students' reads set-based, a transaction a guardian's folio): at
//    most 1.98 times (about 1.46 to 1.8 measured on a busy machine, 1.52 on a quiet one: the program reads each
//    student's projection in statements of its own, where the hand form reads them all at once);
//  - a keystroke of the contract printing window's name search over the 15,000 guardians: at most
//    1.3 times.
// Prints every round's figures, the min/median/max ratios and the statements sent; exits 1 when an
// aim is missed.

#include "bench_repeticion.h"
#include "bench_sizes.h"
#include "bench_support.h"

#include "common/login_state.h"
#include "finance/contracts/contrato_campus.h"
#include "finance/contracts/contratos_masivos.h"
#include "finance/contracts/form_contratocrea.h"
#include "finance/contracts/impresion_contrato.h"
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kalmeo;
using Filas = std::vector<std::vector<std::string>>;

class Bare {
public:
    explicit Bare(const QString& cadena)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        QByteArray texto = cadena.toUtf8();
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS, nullptr, 0,
                                            nullptr, SQL_DRIVER_NOPROMPT)))
            throw std::runtime_error("bare connect");
    }
    ~Bare()
    {
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Filas query(const std::string& sql)
    {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st);
        if (!SQL_SUCCEEDED(SQLExecDirect(st, (SQLCHAR*)sql.c_str(), SQL_NTS))) {
            SQLCHAR estado[6], mensaje[512];
            SQLINTEGER nativo;
            SQLSMALLINT largo;
            SQLGetDiagRec(SQL_HANDLE_STMT, st, 1, estado, &nativo, mensaje, sizeof mensaje, &largo);
            SQLFreeHandle(SQL_HANDLE_STMT, st);
            throw std::runtime_error(sql.substr(0, 200) + ": " + reinterpret_cast<char*>(mensaje));
        }
        Filas filas;
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(st, &columnas);
        while (columnas > 0 && SQL_SUCCEEDED(SQLFetch(st))) {
            std::vector<std::string> fila;
            for (SQLSMALLINT c = 1; c <= columnas; ++c) {
                std::string valor;
                char buf[4096];
                SQLLEN ind = 0;
                while (true) {
                    const SQLRETURN rc = SQLGetData(st, c, SQL_C_CHAR, buf, sizeof buf, &ind);
                    if (!SQL_SUCCEEDED(rc) || ind == SQL_NULL_DATA)
                        break;
                    valor += buf;
                    if (rc != SQL_SUCCESS_WITH_INFO)
                        break;
                }
                fila.push_back(std::move(valor));
            }
            filas.push_back(std::move(fila));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return filas;
    }
    SQLHDBC dbc() const { return dbc_; }
    void begin() { SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0); }
    void commit()
    {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
};

std::string q(const std::string& s)
{
    std::string r = "'";
    for (char c : s) {
        if (c == '\'' || c == '\\')
            r += c;
        r += c;
    }
    return r + "'";
}

void replaceAll(std::string& s, const std::string& de, const std::string& a)
{
    for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + a.size()))
        s.replace(i, de.size(), a);
}

std::string rutApo(int i)
{
    return std::to_string(10000000 + i) + "-K";
}

// A campus of 15,000 guardians with a fee plan, 1,500 students and 200,000 fee details, divided by
// `escala`.
void siembra(platform::Connection& cn, int escala = 1)
{
    const QString apoderados = QString::number(15000 / escala), alumnos = QString::number(1500 / escala);
    cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('LETRAS', 'NO', ''), ('CODVQ', 'QRB001', '') "
               "ON DUPLICATE KEY UPDATE valor = VALUES(valor)");
    cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, nom_sostenedor) VALUES ('1-9', 'Brisa', 'Av. 1', 'Fundación Brisa')");
    cn.execute(QStringLiteral("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) "
               "SELECT CONCAT(10000000 + seq, '-K'), CONCAT('NOMBRE ', seq), ELT(1 + seq % 8, 'PEREZ', 'GONZALEZ', 'MUÑOZ', "
               "'ROJAS', 'DIAZ', 'SOTO', 'CONTRERAS', 'SILVA'), CONCAT('SEGUNDO', seq % 97), CONCAT('CALLE ', seq) FROM seq_1_to_%1")
                   .arg(apoderados));
    cn.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) "
               "SELECT CONCAT(10000000 + seq, '-K'), 'QRB001', 3, 2026, 185000 FROM seq_1_to_%1").arg(apoderados));
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) "
               "SELECT CONCAT('A', seq), CONCAT('HIJO ', seq), 'PEREZ', 'SOTO' FROM seq_1_to_%1").arg(alumnos));
    cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT CONCAT('A', seq), CONCAT(10000000 + seq, '-K'), "
                              "2026 FROM seq_1_to_%1").arg(alumnos));
    cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat_r, fec_retiro) "
               "SELECT CONCAT('A', seq), 2026, '110', 1 + seq % 8, 'SI', 'SI', '2025-12-01', '1111-11-11' FROM seq_1_to_%1")
                   .arg(alumnos));
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota) "
               "SELECT CONCAT('A', 1 + seq % %1), CONCAT('c', seq DIV %2), 3 + (seq DIV %1) % 10, 2026, 40000, 40000 "
               "FROM seq_0_to_%3").arg(alumnos, apoderados).arg(200000 / escala - 1));
    cn.execute("INSERT INTO cont_formato_cab (agno, txt) VALUES (2026, 'Entre [NOM_COL] ([DIRCOM_COL]) y [NOM_APODERADO], "
               "RUT [CI_APO], de [DIRCOM_APO], el [FEC_ACTUAL]:')");
    for (int i = 1; i <= 15; ++i)
        cn.execute("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (2026, ?, ?)",
                   {i, QStringLiteral("Cláusula %1 de [NOM_APODERADO]: pago [OPCIONPAGO] de UF [TOTALAGNO] en [TOTALCUOTAS] "
                                      "cuotas de UF [VALORCUOTA]; texto de relleno del contrato que ocupa varias líneas.")
                           .arg(i)});
    cn.execute("INSERT INTO cont_camposlabel (tabla, label, descripcion) VALUES ('apoderados', '[CI_APO]', 'a'), "
               "('apoderados', '[NOM_APODERADO]', 'b'), ('buscado', '[DIRCOM_APO]', 'c'), ('buscado', '[NOM_COL]', 'd'), "
               "('establecimientos', '[DIRCOM_COL]', 'e'), ('fnza_mensualidad', '[TOTALAGNO]', 'f'), "
               "('fnza_mensualidad', '[TOTALCUOTAS]', 'g'), ('generado', '[FEC_ACTUAL]', 'h'), ('generado', '[VALORCUOTA]', 'i'), "
               "('traspasadoprg', '[OPCIONPAGO]', 'j')");
    cn.execute("ANALYZE TABLE apoderados, fnza_mensualidad, fnza_detalle_mensualidad, apo_x_alu, matriculas");
}

void verNuestro(platform::Connection& cn)
{
    for (int i = 1; i <= 40; ++i)
        finance::GeneraContrato_Apo(QString::fromStdString(rutApo(i)), "2026", "A", true, "1101A", cn);
}

// The guardian's staged contract replaced by hand, inside the transaction the caller began: his
// rows of the year (of every year when `agno` is empty) deleted, his clauses (`lineas`, a multi-row
// INSERT and its values) and header inserted, his contract data upserted.
void reemplazaContratoBase(bench::PreparedStatements& b, const QString& rut, const QString& agno, const QByteArray& lineas,
                           const QVariantList& valoresLineas, const std::string& cabecera, const QString& codnumlet,
                           const QVariantList& cuotaYTotal)
{
    const QByteArray delAnno = agno.isEmpty() ? QByteArray() : QByteArray(" AND AGNO = ?");
    QVariantList clave{rut};
    if (!agno.isEmpty())
        clave << agno;
    b.run("DELETE FROM tmp_contratocab WHERE CI_APO = ?" + delAnno, clave);
    b.run("DELETE FROM tmp_contrato WHERE CI_APO = ?" + delAnno, clave);
    b.run(lineas, valoresLineas);
    b.run("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, CODNUMLET, AGNO) VALUES (?, ?, 'Bench', ?, '2026')",
          {rut, QString::fromStdString(cabecera), codnumlet});
    b.run("INSERT INTO cont_datos (ci_apo, opcion_pago, fecha_contrato, valor_cuota, total_cuotas, num_cuotas, encargado) "
          "VALUES (?, 'A', CURDATE(), ?, ?, 10, 'Bench') ON DUPLICATE KEY UPDATE "
          "opcion_pago = VALUES(opcion_pago), fecha_contrato = VALUES(fecha_contrato), valor_cuota = VALUES(valor_cuota), "
          "total_cuotas = VALUES(total_cuotas), num_cuotas = VALUES(num_cuotas), encargado = VALUES(encargado)",
          QVariantList{rut} + cuotaYTotal);
}

// The same effect through bare ODBC: the same reads, the texts filled in memory, the same writes
// in one transaction per guardian; each statement prepared once and run again with the next
// guardian's values bound, as a program that writes guardian after guardian does.
void verBase(bench::PreparedStatements& b)
{
    for (int i = 1; i <= 40; ++i) {
        const QString g = QString::fromStdString(rutApo(i));
        b.run("SELECT param, valor FROM cfg WHERE param IN ('LETRAS','CODVQ','CONTRATO_UF','CONTRATO_ANNO')");
        const auto alu = b.run("SELECT p.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), m.cod_ens, m.num_gra "
                               "FROM apo_x_alu axa JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                               "JOIN apoderados a ON a.rut_apo = axa.rut_apo JOIN postulantes p ON p.ci_alu = axa.ci_alu "
                               "WHERE axa.rut_apo = ? AND axa.agno = 2026 AND m.activo_alu = 'SI' "
                               "AND m.fec_retiro = '1111-11-11' AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI'",
                               {g});
        const auto apo = b.run("SELECT CONCAT_WS(' ', noms_apo, ape1_apo, ape2_apo), dir_apo FROM apoderados WHERE rut_apo = ?",
                               {g});
        const auto est = b.run("SELECT nom_sostenedor, dir_est FROM establecimientos LIMIT 1");
        const auto hoy = b.run("SELECT CURDATE()");
        const auto montos = b.run(
            "SELECT SUM(fdm.monto_tot_cuota), SUM(CASE WHEN fdm.monto_tot_cuota > 0 AND fdm.monto_total > 0 THEN fdm.monto_tot_cuota "
            "ELSE 0 END), COUNT(DISTINCT CASE WHEN fdm.monto_tot_cuota > 0 AND fdm.monto_total > 0 THEN fdm.mes END) "
            "FROM apo_x_alu axa JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
            "JOIN fnza_detalle_mensualidad fdm ON fdm.run_alu = m.ci_alu AND fdm.agno = m.anno_mat "
            "WHERE axa.rut_apo = ? AND axa.agno = 2026 AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI'",
            {g});
        const auto cat = b.run("SELECT label FROM cont_camposlabel ORDER BY tabla, label, descripcion");
        const auto cab = b.run("SELECT txt FROM cont_formato_cab WHERE agno = 2026");
        const auto lin = b.run("SELECT orden, txt FROM cont_formato_linea WHERE agno = 2026 ORDER BY orden");
        const std::vector<std::pair<std::string, std::string>> valores{
            {"[CI_APO]", rutApo(i)}, {"[NOM_APODERADO]", apo[0][0]}, {"[DIRCOM_APO]", apo[0][1]}, {"[NOM_COL]", est[0][0]},
            {"[DIRCOM_COL]", est[0][1]}, {"[TOTALAGNO]", montos[0][1]}, {"[TOTALCUOTAS]", montos[0][2]},
            {"[FEC_ACTUAL]", hoy[0][0]}, {"[VALORCUOTA]", montos[0][0]}, {"[OPCIONPAGO]", "\"A\""}};
        QByteArray insert = "INSERT INTO tmp_contrato (CI_APO, ORDEN, TXT, AGNO) VALUES ";
        QVariantList filas;
        for (size_t k = 0; k < lin.size(); ++k) {
            std::string t = lin[k][1];
            for (const auto& [e, v] : valores)
                replaceAll(t, e, v);
            insert += k ? ", (?, ?, ?, '2026')" : "(?, ?, ?, '2026')";
            filas << g << std::stoi(lin[k][0]) << QString::fromStdString(t);
        }
        std::string c = cab[0][0];
        for (const auto& [e, v] : valores)
            replaceAll(c, e, v);
        c += "\r\n\r\nNombre: " + alu[0][1] + " Curso 2026 : 1º  Básico\r\n";
        b.autocommit(false);
        b.run("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, ci_alu, run_apo, accion, "
              "accion_detalle) VALUES ('', 'Bench', '', '', CURDATE(), CURTIME(), ?, ?, 'Contrato Apoderado', "
              "'Se ha generado el contrato masivo para el año 2026')",
              {QString::fromStdString(alu[0][0]), g});
        reemplazaContratoBase(b, g, QStringLiteral("2026"), insert, filas, c, QStringLiteral("1101A"),
                              {QStringLiteral("1.08503"), 400000});
        b.commit();
        b.autocommit(true);
    }
}

// The course of 40 guardians for the mass contracts: students 1 to 40 in 3rd basic A of 2026, with
// their tariffs of 2026 and 2027 and the template rows.
void siembraCurso(platform::Connection& cn)
{
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Educación General Básica', 2)");
    cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13201', 'PUENTE ALTO')");
    cn.execute("UPDATE apoderados SET comuna_apo = '13201' WHERE rut_apo <= '10001500-K'");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
               "SELECT CONCAT('A', seq), 2026, '110', IF(seq <= 40, 3, 1 + seq % 8), IF(seq <= 40, 'A', 'B'), 'SI' FROM seq_1_to_1500");
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota) "
               "SELECT CONCAT('A', seq), 'ct00', 2, 2026, 185000, 185000 FROM seq_1_to_1500");
    cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base, arancel_base_UF, matricula) "
               "SELECT 'QRB001', CONCAT('110', g.seq), y.seq, 190000, 4.05, 185000 FROM seq_1_to_8 g, seq_2026_to_2027 y");
    cn.execute("INSERT INTO temp_contrato_tol (txt, cardinal, txt_detalle) VALUES "
               "('Entre [NOM_COL] y [NOM_APODERADO] ([CI_APO]) de [comunaapoderado]:\r\n[alumnos]', 'PRIMERO:', ''), "
               "('Pagos', 'TERCERO:', '[matricula] [linea_1] [linea_2]')");
    cn.execute("ANALYZE TABLE alu_x_cur, fnza_detalle_mensualidad, fnza_descuento");
}

// The mass run by hand, values inlined, as least work: the guardians; their students; the
// students' courses and the two fees their projection reads (the first enrolment fee, the last
// monthly one), each in one read for all of them; the settings' campus and the discount rows of
// their course once; the template; a folio per guardian, each in a transaction of its own, one
// beginning as the last one's commit ends it (no exchange to begin it); the report's rows.
void masivoBase(Bare& b, int& ronda)
{
    const auto apos = b.query(
        "WITH pares AS (SELECT a.rut_apo, c.ci_alu, c.cod_ens, c.num_gra, c.let_cur, ROW_NUMBER() OVER (PARTITION BY a.rut_apo "
        "ORDER BY ce.ord_ens, c.num_gra, p.fec_nacalu DESC, c.ci_alu DESC) AS rn FROM apo_x_alu a JOIN alu_x_cur c ON "
        "c.ci_alu = a.ci_alu AND c.agno = a.agno JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens JOIN postulantes p ON "
        "p.ci_alu = c.ci_alu WHERE c.agno = 2026 AND c.activo_alu = 'SI' AND NOT (c.cod_ens = '310' AND c.num_gra = 4) AND NOT "
        "EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales b WHERE b.rut = c.ci_alu AND b.agno = 2027)) SELECT r.rut_apo, "
        "apo.cel_apo, cg.comuna, apo.dir_apo, CONCAT_WS(' ', apo.noms_apo, apo.ape1_apo, apo.ape2_apo) FROM pares r JOIN "
        "apoderados apo ON apo.rut_apo = r.rut_apo JOIN codigos__geograficos cg ON cg.cod_geo = apo.comuna_apo WHERE r.rn = 1 "
        "AND r.cod_ens = '110' AND r.num_gra = 3 AND r.let_cur = 'A' AND NOT EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales "
        "b WHERE b.rut = r.ci_alu AND b.agno = 2026) AND NOT EXISTS (SELECT 1 FROM temp_funcionarios_2026 f WHERE f.rut_apo = "
        "r.rut_apo) ORDER BY r.rut_apo");
    std::string lista;
    for (const auto& a : apos)
        lista += (lista.empty() ? "" : ",") + q(a[0]);
    const auto alumnos = b.query("SELECT a.rut_apo, c.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) FROM apo_x_alu a "
                                 "JOIN alu_x_cur c ON c.ci_alu = a.ci_alu AND c.agno = a.agno JOIN postulantes p ON p.ci_alu = c.ci_alu "
                                 "JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens WHERE a.agno = 2026 AND a.rut_apo IN (" + lista +
                                 ") AND c.activo_alu = 'SI' ORDER BY a.rut_apo, ce.ord_ens DESC, c.num_gra DESC, p.fec_nacalu, c.ci_alu");
    std::string deAlumnos;
    for (const auto& a : alumnos) {
        if (!deAlumnos.empty())
            deAlumnos += ',';
        deAlumnos += q(a[1]);
    }
    if (!alumnos.empty()) {
        b.query("SELECT ci_alu, cod_ens, num_gra FROM (SELECT ci_alu, cod_ens, num_gra, ROW_NUMBER() OVER (PARTITION BY "
                "ci_alu ORDER BY activo_alu = 'SI' DESC, fec_mat DESC, cod_ens, num_gra) AS rn FROM alu_x_cur WHERE agno = "
                "2026 AND ci_alu IN (" + deAlumnos + ")) t WHERE rn = 1");
        b.query("SELECT run_alu, matricula, monto_tot_cuota, monto_total FROM (SELECT run_alu, concepto = 'ct00' AS "
                "matricula, monto_tot_cuota, monto_total, ROW_NUMBER() OVER (PARTITION BY run_alu, concepto = 'ct00' "
                "ORDER BY IF(concepto = 'ct00', 0, -mes), folio_dtll) AS rn FROM fnza_detalle_mensualidad WHERE agno = "
                "2026 AND run_alu IN (" + deAlumnos + ") AND (concepto = 'ct00' OR monto_tot_cuota <> 0)) t WHERE rn = 1");
    }
    b.query("SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1");
    b.query("SELECT agno, matricula, arancel_base, arancel_base_UF FROM fnza_descuento WHERE curso = '1104' AND agno IN "
            "(2026, 2027) ORDER BY agno, colegio");
    b.query("SELECT nom_sostenedor, dir_est FROM establecimientos LIMIT 1");
    b.query("SELECT txt, encargado, txt_detalle, cardinal, sostenedor FROM temp_contrato_tol ORDER BY id");
    (void)ronda;
    const int agno = 2027;
    b.begin();
    for (const auto& a : apos) {
        b.query("SELECT folio FROM fnza_contrato WHERE agno = " + std::to_string(agno) + " AND rut_apo = " + q(a[0]) + " FOR UPDATE");
        const auto f = b.query("SELECT COALESCE(MAX(folio), 0) + 1 FROM fnza_contrato WHERE agno = " + std::to_string(agno) + " FOR UPDATE");
        b.query("INSERT INTO fnza_contrato (folio, rut_apo, agno) VALUES (" + f[0][0] + ", " + q(a[0]) + ", " + std::to_string(agno) + ")");
        SQLEndTran(SQL_HANDLE_DBC, b.dbc(), SQL_COMMIT);
    }
    b.commit();
    b.query("DROP TEMPORARY TABLE IF EXISTS temp_contratos_masivos");
    b.query("CREATE TEMPORARY TABLE temp_contratos_masivos (CI_APO VARCHAR(15), TXT MEDIUMTEXT, CARDINAL VARCHAR(20), "
            "TXT_DETALLE MEDIUMTEXT, folio VARCHAR(40))");
    std::string ins = "INSERT INTO temp_contratos_masivos (CI_APO, TXT, CARDINAL, TXT_DETALLE, folio) VALUES ";
    for (size_t i = 0; i < apos.size(); ++i)
        ins += (i ? ", " : "") + std::string("(") + q(apos[i][0]) + ", " + q("Entre Fundación Brisa y " + apos[i][4] + "\r\nNombre: ...") +
               ", 'PRIMERO:', '', 'N° DE OBLIGACIÓN:  0001 - 2027'), (" + q(apos[i][0]) +
               ", 'Pagos', 'TERCERO:', '$185.000.-(ciento ochenta y cinco mil pesos). 3.- Colegiatura anual', 'N° 0001')";
    b.query(ins);
}

// Counted on a second run: the first one of a connection also reads the column widths and the
// packet limit it keeps, whatever ran before under a filter.
quint64 sentenciasPorApoderado(platform::Connection& cn)
{
    finance::GeneraContrato_Apo(QString::fromStdString(rutApo(1)), "2026", "A", true, "1101A", cn);
    const quint64 antes = platform::statementsExecuted();
    finance::GeneraContrato_Apo(QString::fromStdString(rutApo(1)), "2026", "A", true, "1101A", cn);
    return platform::statementsExecuted() - antes;
}

// The first 40 families as QRA001 prints them: ten monthly fees in UF for each student, and the
// month names the print stage reads.
void siembraCampusQRA001(platform::Connection& cn)
{
    cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota, "
               "monto_tot_cuota_UF) SELECT CONCAT('A', f.seq), 'esco', m.seq, 2026, 150000, 150000, 4.05 "
               "FROM seq_1_to_40 f, seq_3_to_12 m");
    cn.execute("INSERT INTO meses (num_mes, mes) SELECT seq, ELT(seq, 'Enero', 'Febrero', 'Marzo', 'Abril', 'Mayo', "
               "'Junio', 'Julio', 'Agosto', 'Septiembre', 'Octubre', 'Noviembre', 'Diciembre') FROM seq_1_to_12 "
               "ON DUPLICATE KEY UPDATE mes = VALUES(mes)");
}

void campusContratos(platform::Connection& cn, const char* codigo)
{
    cn.execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {QString::fromLatin1(codigo)});
}

// "Imprimir Contrato" of the QRA001 window for one guardian once its checks have passed: the
// campus worker's "Ver" and its print stage.
void verQRA001(platform::Connection& cn, int i)
{
    const finance::PreguntaCurso curso = [](const platform::InputRequest& q) { return std::optional<QString>(q.preset); };
    const auto r = finance::ImprimeContratoApoderado(
        {QString::fromStdString(rutApo(i)), QStringLiteral("PEREZ"), "2026", "A", QStringLiteral("Colegio")}, curso, cn);
    if (!r || r->informes.size() != 4u)
        throw std::runtime_error("a QRA001 guardian did not get the contract and its three documents");
}

// "Imprimir Contrato" of QRA001 for guardian `i` by hand, with the same guarantees, each statement
// prepared once on the connection and run again with the next guardian's values bound: the settings
// (cfg with the year's campus choices) in one statement, the contract's and clause 3's amounts in
// one SELECT of conditional sums (clause 3's fees by concept, the confirmed enrolments' total and
// months), the students, the guardian with the school and the day in one,
// the template's header, clauses and labels in one (each with its place, put in order here: a sort
// of their texts on the server stages them in a table on disk); the texts filled in memory; in one
// transaction the guardian's staged contract replaced and his contract data upserted; in another
// his folio taken (his own, else the year's next under lock); both month names in one read; the
// promissory note's and the instalments' work tables each made anew by one CREATE OR REPLACE ...
// SELECT. Leaves out nothing the reports read.
void verQRA001Base(bench::PreparedStatements& b, int i)
{
    const QString rut = QString::fromStdString(rutApo(i));
    const auto ajustes = b.run(
        "SELECT c.param, c.valor, a.pat_permitido, a.forma_a, a.clausula3_uf, a.documentos_qra001, a.formulas, "
        "a.plantilla_contrato FROM (SELECT 1) uno LEFT JOIN contrato_campus_annos a ON a.agno = ? "
        "LEFT JOIN cfg c ON c.param IN ('LETRAS', 'CODVQ', 'CONTRATO_UF', 'CONTRATO_ANNO', 'ContratoCampusCiudad')",
        {2026});
    const auto montos = b.run(
        "SELECT COALESCE(SUM(CASE WHEN fdm.concepto = 'ct00' THEN fdm.monto_tot_cuota END), 0), "
        "COALESCE(SUM(CASE WHEN fdm.concepto = 'esco' THEN fdm.monto_tot_cuota_UF END), 0), "
        "COUNT(DISTINCT CASE WHEN fdm.concepto = 'esco' THEN fdm.mes END), "
        "COALESCE(MIN(CASE WHEN fdm.concepto = 'esco' THEN fdm.mes END), 0), "
        "COALESCE(MAX(CASE WHEN fdm.concepto = 'esco' THEN fdm.mes END), 0), "
        "SUM(CASE WHEN m.fec_mat_r IS NOT NULL THEN fdm.monto_tot_cuota ELSE 0 END), "
        "COALESCE(SUM(CASE WHEN fdm.concepto = 'inco' THEN fdm.monto_tot_cuota END), 0), "
        "COALESCE(SUM(CASE WHEN fdm.concepto = 'esco' THEN fdm.monto_tot_cuota END), 0), "
        "SUM(CASE WHEN m.fec_mat_r IS NOT NULL AND fdm.monto_tot_cuota > 0 AND fdm.monto_total > 0 "
        "THEN fdm.monto_tot_cuota ELSE 0 END), "
        "COUNT(DISTINCT CASE WHEN m.fec_mat_r IS NOT NULL AND fdm.monto_tot_cuota > 0 AND fdm.monto_total > 0 "
        "THEN fdm.mes END) "
        "FROM apo_x_alu axa JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
        "JOIN fnza_detalle_mensualidad fdm ON fdm.run_alu = m.ci_alu AND fdm.agno = m.anno_mat "
        "WHERE axa.rut_apo = ? AND axa.agno = ? AND m.confirmado = 'SI'",
        {rut, 2026});
    const auto alu = b.run("SELECT p.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), m.cod_ens, m.num_gra "
                           "FROM apo_x_alu axa JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                           "JOIN postulantes p ON p.ci_alu = axa.ci_alu WHERE axa.rut_apo = ? AND axa.agno = ? "
                           "AND m.activo_alu = 'SI' AND m.fec_retiro = '1111-11-11' "
                           "AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI' ORDER BY p.ci_alu",
                           {rut, 2026});
    const auto apo = b.run("SELECT CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), a.dir_apo, e.nom_sostenedor, "
                           "e.dir_est, CURDATE() FROM apoderados a JOIN (SELECT nom_sostenedor, dir_est FROM "
                           "establecimientos LIMIT 1) e WHERE a.rut_apo = ?",
                           {rut});
    auto plantilla = b.run("SELECT 0, 0, txt FROM cont_formato_cab WHERE agno = ? UNION ALL "
                           "SELECT 1, orden, txt FROM cont_formato_linea WHERE agno = ? UNION ALL "
                           "SELECT 2, ROW_NUMBER() OVER (ORDER BY tabla, label, descripcion), label FROM cont_camposlabel",
                           {2026, 2026});
    std::sort(plantilla.begin(), plantilla.end(), [](const auto& a, const auto& b) {
        return std::make_pair(std::stoi(a[0]), std::stoi(a[1])) < std::make_pair(std::stoi(b[0]), std::stoi(b[1]));
    });
    const std::vector<std::pair<std::string, std::string>> valores{
        {"[CI_APO]", rutApo(i)}, {"[NOM_APODERADO]", apo[0][0]}, {"[DIRCOM_APO]", apo[0][1]}, {"[NOM_COL]", apo[0][2]},
        {"[DIRCOM_COL]", apo[0][3]}, {"[TOTALAGNO]", montos[0][1]}, {"[TOTALCUOTAS]", montos[0][2]},
        {"[FEC_ACTUAL]", apo[0][4]}, {"[VALORCUOTA]", montos[0][5]}, {"[OPCIONPAGO]", "A"}};
    std::string cabecera;
    QByteArray lineas = "INSERT INTO tmp_contrato (CI_APO, ORDEN, TXT, AGNO) VALUES ";
    QVariantList valoresLineas;
    for (const auto& fila : plantilla) {
        if (fila[0] == "2")
            continue;
        std::string t = fila[2];
        for (const auto& [e, v] : valores)
            replaceAll(t, e, v);
        if (fila[0] == "0") {
            cabecera = t + "\r\n\r\nNombre: " + alu[0][1] + " Curso 2026 : 1º  Básico\r\n";
        } else {
            lineas += valoresLineas.isEmpty() ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
            valoresLineas << rut << std::stoi(fila[1]) << QString::fromStdString(t) << QStringLiteral("2026");
        }
    }
    b.autocommit(false);
    reemplazaContratoBase(b, rut, QString(), lineas, valoresLineas, cabecera, QString(),
                          {150000, QString::fromStdString(montos[0][5])});
    b.commit();
    const auto propio = b.run("SELECT folio FROM fnza_contrato WHERE agno = 2026 AND rut_apo = ? FOR UPDATE", {rut});
    if (propio.empty()) {
        const auto f = b.run("SELECT COALESCE(MAX(folio), 0) + 1 FROM fnza_contrato WHERE agno = 2026 FOR UPDATE");
        b.run("INSERT INTO fnza_contrato (folio, rut_apo, agno) VALUES (?, ?, 2026)", {std::stoi(f[0][0]), rut});
    }
    b.commit();
    b.autocommit(true);
    b.run("SELECT num_mes, mes FROM meses WHERE num_mes IN (?, ?)", {std::stoi(montos[0][3]), std::stoi(montos[0][4])});
    b.run("CREATE OR REPLACE TEMPORARY TABLE temp_pagare_UF (rut VARCHAR(15) NOT NULL DEFAULT '', apoderado VARCHAR(250) NOT NULL "
          "DEFAULT '', alumnos TEXT NULL, fecha DATETIME NULL, dia INT NULL, mes INT NULL, mes_palabra VARCHAR(15) NOT NULL "
          "DEFAULT '', agno INT NULL, direccion VARCHAR(250) NOT NULL DEFAULT '', comuna VARCHAR(50) NOT NULL DEFAULT '', "
          "ciudad VARCHAR(50) NOT NULL DEFAULT '', celular VARCHAR(50) NOT NULL DEFAULT '') ENGINE=InnoDB "
          "SELECT IFNULL(a.rut_apo, '') AS rut, IFNULL(CONCAT_WS(' ', a.noms_apo, a.ape1_apo, a.ape2_apo), '') AS apoderado, "
          "(SELECT GROUP_CONCAT(CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) ORDER BY m.ci_alu SEPARATOR ', ') "
          "FROM apo_x_alu axa JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno JOIN postulantes p "
          "ON p.ci_alu = m.ci_alu WHERE axa.rut_apo = ? AND axa.agno = 2026) AS alumnos, NOW() AS fecha, "
          "DAY(CURDATE()) AS dia, MONTH(CURDATE()) AS mes, IFNULL((SELECT mes FROM meses WHERE num_mes = "
          "MONTH(CURDATE())), '') AS mes_palabra, YEAR(CURDATE()) AS agno, IFNULL(a.dir_apo, '') AS direccion, "
          "IFNULL(g.comuna, '') AS comuna, 'Santiago' AS ciudad, IFNULL(a.cel_apo, '') AS celular FROM (SELECT 1) uno "
          "LEFT JOIN apoderados a ON a.rut_apo = ? LEFT JOIN codigos__geograficos g ON g.cod_geo = a.comuna_apo",
          {rut, rut});
    b.run("CREATE OR REPLACE TEMPORARY TABLE temp_convenios ENGINE=InnoDB SELECT fdm.mes, MIN(fdm.fech_venc) AS fech_venc, "
          "SUM(fdm.monto_tot_cuota) AS totalagno, SUM(fdm.monto_tot_cuota_UF) AS totalagno_uf FROM apo_x_alu axa "
          "JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno JOIN fnza_detalle_mensualidad fdm "
          "ON fdm.run_alu = m.ci_alu AND fdm.agno = m.anno_mat WHERE axa.rut_apo = ? AND axa.agno = 2026 "
          "AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI' AND fdm.concepto <> 'ct00' GROUP BY fdm.mes ORDER BY fdm.mes",
          {rut});
    (void)ajustes;
}

// Its statements a guardian, whatever the template's clauses: the least work's 16 and the campus
// looked up first (the campus dispatch, before it knows which worker runs).
constexpr double kSentenciasQRA001 = 17;

// "Ver" with the print stage for `guardianes` guardians of QRA001 on the campus `cn` holds, against
// its least work and (shown, without an aim) its own statements replayed bare: its statements a
// guardian and its time. Every run gives the folios out again (cleared untimed before it).
bench::AtSize mideQRA001(bench::Comparison& comparacion, const std::string& campus, int guardianes,
                         platform::Connection& cn, const QString& cadena, Bare& bare)
{
    const auto sinFolios = [&] { cn.execute("DELETE FROM fnza_contrato WHERE agno = 2026"); };
    const auto verCampus = [&] {
        for (int i = 1; i <= guardianes; ++i)
            verQRA001(cn, i);
    };
    bench::PreparedStatements preparadas(bare.dbc());
    const auto verBare = [&] {
        for (int i = 1; i <= guardianes; ++i)
            verQRA001Base(preparadas, i);
    };
    const std::string nombre = "\"Ver\" con la impresión de " + std::to_string(guardianes) + " apoderados de QRA001, " + campus;
    campusContratos(cn, "QRA001");
    sinFolios();
    bench::onceWithoutAnalyze(nombre, verCampus, [&] { sinFolios(); verBare(); });
    cn.execute("ANALYZE TABLE apoderados, fnza_mensualidad, fnza_detalle_mensualidad, apo_x_alu, matriculas, postulantes, "
               "fnza_contrato, meses");
    sinFolios();
    const auto eventos = bench::trazaDe(verCampus, {&cn});
    const std::string deMenorTrabajo = nombre + " / su menor trabajo en ODBC desnudo";
    comparacion.atMost(deMenorTrabajo, 1.5, {verCampus, verBare, sinFolios}, {5, 0.5});
    sinFolios();
    bench::Repeticion repeticion(bench::trazaDe(verCampus, {&cn}), {}, {{&cn, cadena.toStdString()}});
    comparacion.shown(nombre + " / sus sentencias en ODBC desnudo (lo que pesa la capa)",
                      {verCampus, [&] { repeticion.ejecuta(); }, sinFolios}, {5, 0.5});
    const bench::AtSize at{double(bench::sentenciasDe(eventos)) / guardianes,
                           bench::oursSeconds(comparacion, deMenorTrabajo, verCampus, sinFolios)};
    campusContratos(cn, "QRB001");
    return at;
}

int sentenciasQRA001(platform::Connection& cn)
{
    campusContratos(cn, "QRA001");
    verQRA001(cn, 1);
    cn.execute("DELETE FROM fnza_contrato WHERE agno = 2026");
    const int n = bench::sentenciasDe(bench::trazaDe([&] { verQRA001(cn, 1); }, {&cn}));
    campusContratos(cn, "QRB001");
    return n;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        bench::Comparison comparacion(argc > 1 ? argv[1] : "");
        common::loginState().NombreUsuario = QStringLiteral("Bench");
        // QRA001 first on a campus a tenth of the size, then on the whole one.
        const std::string campusQRA001[2] = {"campus de 1.500 apoderados", "campus de 15.000 apoderados"};
        bench::AtSize qra[2];
        // The small campus stays, so that the growth times "Ver" on both campuses in turns once both
        // are measured: timed campus after campus in the comparisons' rounds, it read 0.7 in one quiet
        // run and 1.1 in another.
        test::TestDatabase pequeno;
        {
            platform::Connection& cp = pequeno.connection();
            siembra(cp, 10);
            siembraCampusQRA001(cp);
            const QString cadena = test::mariadbConnectionString(pequeno.account(), pequeno.name());
            Bare barePequeno(cadena);
            finance::RegistraContratoCampus();
            qra[0] = mideQRA001(comparacion, campusQRA001[0], 40, cp, cadena, barePequeno);
            finance::RegistraWorkerVarianteContrato({});
        }
        test::TestDatabase campus;
        platform::Connection& cn = campus.connection();
        siembra(cn);
        Bare bare(test::mariadbConnectionString(campus.account(), campus.name()));
        bench::PreparedStatements preparadas(bare.dbc());

        comparacion.atMost("\"Ver\" de 40 apoderados (15 cláusulas, 10 etiquetas)", 1.49,
                           {[&] { verNuestro(cn); }, [&] { verBase(preparadas); }}, {5, 0.5});
        const quint64 con15 = sentenciasPorApoderado(cn);

        finance::RegistraContratoCampus();
        siembraCampusQRA001(cn);
        qra[1] = mideQRA001(comparacion, campusQRA001[1], 40, cn,
                            test::mariadbConnectionString(campus.account(), campus.name()), bare);
        // Each run the 40 guardians' "Ver", the campus's folios cleared before it, untimed.
        const auto verEn = [](platform::Connection& c) {
            return bench::Sized{[&c] {
                                    for (int i = 1; i <= 40; ++i)
                                        verQRA001(c, i);
                                },
                                [&c] {
                                    campusContratos(c, "QRA001");
                                    c.execute("DELETE FROM fnza_contrato WHERE agno = 2026");
                                }};
        };
        const bench::Growth verQRA = bench::growthInTurns(verEn(pequeno.connection()), verEn(cn), 5);
        qra[0].seconds = verQRA.small;
        qra[1].seconds = verQRA.large;
        const bool qraBien = bench::holdsAtBothSizes("\"Ver\" con la impresión de QRA001", "apoderado", campusQRA001, qra,
                                                     kSentenciasQRA001, 1.5);
        campusContratos(cn, "QRB001");
        const int qra15 = sentenciasQRA001(cn);

        cn.execute("DELETE FROM cont_formato_linea WHERE agno = 2026 AND orden > 3");
        cn.execute("DELETE FROM cont_camposlabel WHERE label NOT IN ('[CI_APO]', '[NOM_APODERADO]')");
        const quint64 con3 = sentenciasPorApoderado(cn);
        const int qra3 = sentenciasQRA001(cn);
        finance::RegistraWorkerVarianteContrato({});
        std::printf("Sentencias por apoderado: %llu con 15 cláusulas y 10 etiquetas, %llu con 3 cláusulas y 2 etiquetas%s\n",
                    static_cast<unsigned long long>(con15), static_cast<unsigned long long>(con3),
                    con15 == con3 ? "" : "  <- CRECE");
        std::printf("Sentencias por apoderado de QRA001 con su impresión: %d con 15 cláusulas y 10 etiquetas, %d con 3 "
                    "cláusulas y 2 etiquetas%s\n",
                    qra15, qra3, qra15 == qra3 ? "" : "  <- CRECE");

        siembraCurso(cn);
        int rondaBase = 0;
        // Before every run of either, next year's folios are cleared (untimed), so both give them out.
        comparacion.atMost("Contratos masivos de un curso de 40 apoderados", 1.98,
                           {[&] {
                                const auto r = finance::ContratosMasivos({2026, QStringLiteral("Educación General Básica"), 3,
                                                                          QStringLiteral("A"), QString()},
                                                                         cn);
                                if (r.contratos != 40)
                                    throw std::runtime_error("the course did not give 40 contracts");
                            },
                            [&] { masivoBase(bare, rondaBase); },
                            [&] { cn.execute("DELETE FROM fnza_contrato WHERE agno = 2027"); }},
                           {5, 0.5});

        const std::string buscada = "SELECT DISTINCT a.ape1_apo, a.ape2_apo, a.noms_apo FROM apoderados a "
                                    "WHERE CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo) LIKE 'PEREZ S%' ESCAPE '!' "
                                    "AND EXISTS (SELECT 1 FROM fnza_mensualidad m WHERE m.run_apo = a.rut_apo) "
                                    "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo";
        comparacion.atMost("Búsqueda por nombre (una tecla, 15.000 apoderados)", 1.3,
                           {[&] { finance::BuscaNombresContrato(QStringLiteral("PEREZ S"), cn); },
                            [&] { bare.query(buscada); }});
        return comparacion.exitCode() != 0 || con15 != con3 || qra15 != qra3 || !qraBien ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_contratos: %s\n", e.what());
        return 2;
    }
}
