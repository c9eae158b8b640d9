/*
 * Prepares a campus whose accounting system is a second database on the test server, named after
 * the test database with "_sw" added. SetUp creates and fills it and points the cash desk
 * settings, the electronic receipt table and the user's import path at it or at a temporary
 * folder; TearDown drops it. The helpers then add guardians, inscriptions, gateway payments and
 * accounting receipts through the same connection, so a test builds its case by calling them
 * before it starts a run.
 */
#pragma once
// A campus with the accounting stand-in (a company database of its own on the test server), the
// season's academies and a few families, for the academy receipts' tests.

#include "common/ini.h"
#include "finance/cashdesk/academias.h"
#include "finance/finanzas_fixture.h"
#include "finance/shared/contabilidad.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kalmeo::test {

// A file of the accounting stand-in (db/contabilidad/) run against the company database `base`.
inline void CargaSustitutoContable(platform::Connection& cn, const QString& base, const QString& archivo)
{
    QFile f(sourceDir() + archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
    QString sql = QString::fromUtf8(f.readAll());
    // Comments go first: the file is cut at semicolons further down, and one inside a comment
    // would cut a statement in two.
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    // Puts the company database in front of the accounting tables' names, so iw_gsaen becomes
    // `x_sw`.iw_gsaen for a base x_sw. Without it the statements would act on the campus database
    // that cn is using.
    sql.replace(QRegularExpression(QStringLiteral("\\b(iw_gsaen|iw_gmovi|dte_doccab)\\b(?!_)")),
                QStringLiteral("`%1`.\\1").arg(base));
    for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            cn.execute(s);
}

// The members filled by SetUp (base, ruta, caja, almacen) are what a test passes on to the
// functions under test; a test may change caja or the cfg rows afterwards to become another
// campus.
class AcademiasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        base = db.name() + QStringLiteral("_sw");
        cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
        CargaSustitutoContable(cn, base, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        // Ties the electronic receipt settings to the company database made above, whose name
        // differs from one test database to another.
        cn.execute("UPDATE fnza_temp_boleta_electronica SET sector = ?", {base});
        caja.basesContables = {base};
        caja.sustitutoMariaDB = true;
        caja.baseContableTolvena = base;
        caja.baseContableCorporacion = base;
        // The campus code and the four warehouses, 1 to 4. A receipt filed under another
        // warehouse, such as 9, is not recognised by the booking.
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', ''), "
                   "('Bodega_CAJA', '1', '', ''), ('Bodega_BCI', '2', '', ''), ('Bodega_ZUR', '3', '', ''), "
                   "('Bodega_UPAGO', '4', '', '')");
        ruta = carpeta.filePath("importacion.txt");
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, ruta_softland) VALUES ('CAJA1', ?)", {ruta});
        // The export folder is the folder of the user's import path; a test that moves the path to
        // another folder moves this setting with it.
        kalmeo::common::EscribeIni("KALMEO.INI", "Finanzas", "CarpetaExportacion", QFileInfo(ruta).absolutePath());
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, des_ens_abrev) VALUES ('110', 'BASICA', 'EB'), "
                   "('310', 'MEDIA', 'EM'), ('010', 'PARVULARIA', 'PK')");
        cn.execute("INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13120', 'ÑUÑOA')");
        // The third academy belongs to 2025, for the tests that need an inscription of the
        // previous season.
        cn.execute("INSERT INTO academias (id, nombre, agno) VALUES (1, 'BÁSQUETBOL', 2026), (2, 'FÚTBOL', 2026), "
                   "(3, 'TENIS', 2025)");
        almacen = finance::AlmacenSustituto(cn);
    }
    void TearDown() override
    {
        // Dropped here because the base fixture did not create it; IF EXISTS lets the teardown
        // pass when SetUp stopped before the database was made.
        cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }

    // A guardian and a student of the season (2026), with the student's enrolment.
    void familia(const QString& rutApo, const QString& ciAlu, const QString& codEns = QStringLiteral("110"),
                 int numGra = 5)
    {
        // IGNORE lets one guardian be given again with another student, as the tests with several
        // children under 12345678-5 do.
        cn.execute("INSERT IGNORE INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, email, dir_apo, comuna_apo) "
                   "VALUES (?, 'PEÑA', 'ROJAS', 'JUAN', 'juan@correo.cl', 'LOS AROMOS 123', '13120')",
                   {rutApo});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEÑA', 'SOTO', ?)",
                   {ciAlu, QStringLiteral("ALUMNO ") + ciAlu.left(3)});
        cn.execute("INSERT INTO apo_x_alu (rut_apo, ci_alu, agno) VALUES (?, ?, 2026)", {rutApo, ciAlu});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, confirmado, fec_mat_r) VALUES "
                   "(?, 2026, ?, ?, 'SI', '2026-03-01')",
                   {ciAlu, codEns, numGra});
    }
    // A pagado of 0 means that the inscription is still owed; any other amount takes it out of the
    // gateway's run.
    void inscripcion(int id, const QString& ciAlu, int academia, int agno = 2026, qint64 pagado = 0,
                     const QString& fecha = QStringLiteral("2026-03-01 10:00:00"))
    {
        cn.execute("INSERT INTO inscripciones_academias (id, rut, agno, academia_id, fecha_inscripcion, pagado) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {id, ciAlu, agno, academia, fecha, pagado});
    }
    // deuda is the text by which a run finds the inscription: the student's RUN without its check
    // digit, then the academy's name. Without pagoCliente the payment is dated at noon of
    // fechaPago.
    void pago(const QString& rut, const QString& deuda, qint64 monto, const QString& fechaPago,
              const QString& pagoCliente = {})
    {
        cn.execute("INSERT INTO fnza_upago_recaudado_academias (concepto, cuenta, cliente, rut, deuda, monto, "
                   "vencimiento, estado, fecha_pago, pago_cliente) VALUES ('ACADEMIA', 'ACADEMIA', 'CLIENTE', ?, ?, "
                   "?, '2026-04-30', 'PAGADO', ?, ?)",
                   {rut, deuda, monto, fechaPago, pagoCliente.isEmpty() ? fechaPago + QStringLiteral(" 12:00:00") : pagoCliente});
    }
    // A receipt filed in the stand-in company.
    void contable(qint64 folio, const QString& fecha, int bodega, const QString& codaux)
    {
        // The warehouse goes in as text, so 4 is filed as "4".
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, codaux, netoexento) "
                                  "VALUES ('B', ?, ?, ?, ?, 0)")
                       .arg(base),
                   {folio, QString::number(bodega), fecha, codaux});
    }

    QTemporaryDir carpeta;
    QString base;
    QString ruta;
    finance::AjustesCaja caja;
    std::unique_ptr<finance::AlmacenContable> almacen;
};

}  // namespace kalmeo::test
