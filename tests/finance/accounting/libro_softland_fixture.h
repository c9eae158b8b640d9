/*
 * Builds the databases behind the sales book, runs the book into a spreadsheet and returns its
 * rows as text. SetUp creates two accounting and two central databases beside the campus one, and
 * TearDown drops them. A test fills the accounting side with documento, cliente and condicion, and
 * the central side with localidad, boletaCentral and notaCentral, then calls corre and reads the
 * sheet with filasHoja. The helpers write through the one connection, so their statements name the
 * target database.
 */
#pragma once
// A campus with two accounting stand-ins (a company database each, so the campus code and the
// range's last date are seen to choose one) and two campus databases of the central server, for
// the accounting system's sales book.

#include "finance/accounting/libro_softland.h"
#include "finance/finanzas_fixture.h"
#include "finance/shared/contabilidad.h"
#include "testkit/source_tree.h"
#include "testkit/xlsx_lectura.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <initializer_list>

namespace kalmeo::test {

class LibroSoftlandTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        // The names extend the test database's own name, so they differ wherever that one does.
        tolvena = db.name() + QStringLiteral("_tol");
        corporacion = db.name() + QStringLiteral("_corp");
        // Both companies get the same tables, so only the rows a test adds show which one was
        // read.
        for (const QString& base : {tolvena, corporacion}) {
            cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
            for (const char* archivo : {"/db/contabilidad/softland_iw_gsaen.sql", "/db/contabilidad/softland_libro_contable.sql"})
                cargaContable(base, QString::fromLatin1(archivo));
        }
        centrales = {db.name() + QStringLiteral("_c1"), db.name() + QStringLiteral("_c2")};
        // LIKE copies columns and indexes but neither rows nor foreign keys, so the tables start
        // empty and a test may fill only some of them. The unqualified name after LIKE is the
        // campus database's table.
        for (const QString& base : centrales) {
            cn.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base));
            for (const char* tabla : {"establecimientos", "fnza_boletas", "fnza_ntcr", "fnza_dtll_mvto",
                                      "fnza_movimientos_mensualidad", "fnza_cod_forma_pago"})
                cn.execute(QStringLiteral("CREATE TABLE `%1`.%2 LIKE %2").arg(base, QLatin1String(tabla)));
        }
        caja.basesContables = {tolvena, corporacion};
        caja.sustitutoMariaDB = true;
        caja.baseContableTolvena = tolvena;
        caja.baseContableCorporacion = corporacion;
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', '')");
        almacen = finance::AlmacenSustituto(cn);
        // The central databases sit on the test server too, so its login serves for them.
        ajustes.servidor = testServer().server;
        ajustes.usuario = testServer().user;
        ajustes.clave = testServer().password;
        ajustes.bases = centrales;
    }
    void TearDown() override
    {
        // googletest runs TearDown even after a fatal failure in SetUp. value() then gives an
        // empty name where the list was not filled yet, and IF EXISTS covers a name whose database
        // was never made. The drops need the connection, so they precede the base TearDown.
        for (const QString& base : {tolvena, corporacion, centrales.value(0), centrales.value(1)})
            if (!base.isEmpty())
                cn.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
        FinanzasTest::TearDown();
    }

    // A file of the stand-in, its tables named in the company database.
    void cargaContable(const QString& base, const QString& archivo)
    {
        QFile f(sourceDir() + archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
        QString sql = QString::fromUtf8(f.readAll());
        // Comments go before the split below, or a semicolon inside one would cut a statement in
        // two.
        sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
        // Turns iw_gmovi into `base`.iw_gmovi. The underscore counts as a word character, so \b
        // keeps iw_gsaen from matching inside iw_gsaen_tauxi. A table added to the scripts must be
        // added here, or it would be created in the campus database.
        sql.replace(QRegularExpression(QStringLiteral("\\b(iw_gsaen_tauxi|iw_gsaen|iw_gmovi|dte_doccab|cwtconv)\\b")),
                    QStringLiteral("`%1`.\\1").arg(base));
        // Splitting at every semicolon holds only while no string in the scripts contains one.
        // Blank pieces, such as the one after the last statement, are skipped.
        for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                cn.execute(s);
    }

    struct Linea {
        const char* codprod;
        qint64 total;
        qint64 descuento = 0;
    };
    // A document of the company with its lines.
    void documento(const QString& base, const char* tipo, qint64 folio, const char* fecha, const char* bodega,
                   std::initializer_list<Linea> lineas, const char* estado = "V", const char* codaux = "10111222-3",
                   const char* condicion = "101")
    {
        // One counter serves both companies, so no two documents of a test share a nroint; it ties
        // the lines to their header.
        const qint64 nroint = ++nroint_;
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen (tipo, folio, codbode, fecha, nroint, codaux, CondPago, "
                                  "estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(base),
                   {QString::fromLatin1(tipo), folio, QString::fromLatin1(bodega), QString::fromLatin1(fecha), nroint,
                    QString::fromLatin1(codaux), QString::fromLatin1(condicion), QString::fromLatin1(estado)});
        for (const Linea& l : lineas)
            cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gmovi (nroint, tipo, codprod, TotLinea, TotalDescMov) "
                                      "VALUES (?, ?, ?, ?, ?)")
                           .arg(base),
                       {nroint, QString::fromLatin1(tipo), QString::fromLatin1(l.codprod), l.total, l.descuento});
    }
    void cliente(const QString& base, const QString& codigo, const QString& nombre)
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.iw_gsaen_tauxi (CodAux, nomaux) VALUES (?, ?)").arg(base),
                   {codigo, nombre});
    }
    void condicion(const QString& base, const QString& codigo, const QString& descripcion)
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.cwtconv (CveCod, CveDes) VALUES (?, ?)").arg(base),
                   {codigo, descripcion});
    }

    // The central campus database's establishment, receipts, their payment forms and credit notes.
    void localidad(const QString& base, const QString& localidad)
    {
        // The rdb is fixed, so this is meant for one call per database.
        cn.execute(QStringLiteral("INSERT INTO `%1`.establecimientos (rdb, nom_est, localidad_est) VALUES ('1', "
                                  "'Colegio', ?)")
                       .arg(base),
                   {localidad});
    }
    void boletaCentral(const QString& base, qint64 fisico, const char* fecha, const char* formaPago = nullptr,
                       int tipo = 3)
    {
        // The same number serves as receipt, detail and movement folio: a first receipt paid by
        // ctdo gives folio 1, movement 1 and the link (1, 1, 1).
        const qint64 folio = ++folioCentral_;
        cn.execute(QStringLiteral("INSERT INTO `%1`.fnza_boletas (folio_blta, folio_blta_fisico, fecha_blta, tipo_blta, "
                                  "colegio, estado_blta) VALUES (?, ?, ?, ?, 'QRA001', 'aprb')")
                       .arg(base),
                   {folio, fisico, QString::fromLatin1(fecha), tipo});
        // Without a payment form the receipt stands alone, with no movement or link.
        if (!formaPago)
            return;
        // IGNORE lets several receipts use one form without failing on the duplicate key.
        cn.execute(QStringLiteral("INSERT IGNORE INTO `%1`.fnza_cod_forma_pago (forma_pago, descripcion) VALUES (?, ?)")
                       .arg(base),
                   {QString::fromLatin1(formaPago), QStringLiteral("FORMA ") + QString::fromLatin1(formaPago).toUpper()});
        cn.execute(QStringLiteral("INSERT INTO `%1`.fnza_movimientos_mensualidad (folio_mvto, tipo_pago, monto_pago, "
                                  "estado_pago) VALUES (?, ?, 1000, 'aprb')")
                       .arg(base),
                   {folio, QString::fromLatin1(formaPago)});
        cn.execute(QStringLiteral("INSERT INTO `%1`.fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)")
                       .arg(base),
                   {folio, folio, folio});
    }
    // Writes no receipt folio; the note carries only its own physical folio, date and type.
    void notaCentral(const QString& base, qint64 fisico, const char* fecha, int tipo = 3)
    {
        cn.execute(QStringLiteral("INSERT INTO `%1`.fnza_ntcr (folio_fisico_ntcr, fecha_ntcr, tipo_ntcr, colegio, "
                                  "monto_ntcr, estado_ntcr) VALUES (?, ?, ?, 'QRA001', 1000, 'aprb')")
                       .arg(base),
                   {fisico, QString::fromLatin1(fecha), tipo});
    }

    finance::ResultadoLibroSoftland corre(finance::VistaLibroSoftland vista, const QDate& desde, const QDate& hasta,
                                          const QString& campus = QStringLiteral("QRA001"))
    {
        finance::PedidoLibroSoftland p{vista, campus, desde, hasta, carpeta.filePath(QStringLiteral("libro.xlsx"))};
        // Removes the sheet of an earlier call, so what is read afterwards comes from this run. A
        // file that is not there yet does no harm, as the result is ignored.
        QFile::remove(p.ruta);
        return finance::LibroVentasSoftland(p, *almacen, caja, cn, {}, {}, ajustes);
    }
    // The sheet's rows as the cells' texts, "|" between columns, from row 1.
    static QStringList filasHoja(const QString& ruta, int columnas)
    {
        const auto hoja = LeeHojaXlsx(ruta);
        int ultima = 0;
        // The cells are keyed by row and column and blank ones may be absent, so the last row is
        // the highest key found.
        for (const auto& [clave, celda] : hoja)
            ultima = std::max(ultima, clave.first);
        QStringList r;
        for (int f = 1; f <= ultima; ++f) {
            QStringList celdas;
            for (int c = 1; c <= columnas; ++c) {
                const auto it = hoja.find({f, c});
                // An absent cell becomes an empty text, which keeps positions fixed: with three
                // columns a blank row reads "||", and sheet row n is r[n - 1]. Cells beyond
                // `columnas` are left out.
                celdas << (it == hoja.end() ? QString() : it->second.valor);
            }
            r << celdas.join(u'|');
        }
        return r;
    }

    QTemporaryDir carpeta;
    QString tolvena, corporacion;
    QStringList centrales;
    finance::AjustesCaja caja;
    finance::AjustesLibroSoftland ajustes;
    std::unique_ptr<finance::AlmacenContable> almacen;

private:
    // googletest builds a new fixture object per test, so both counters restart along with the
    // fresh databases.
    qint64 nroint_ = 0;
    qint64 folioCentral_ = 0;
};

}  // namespace kalmeo::test
