// The admissions windows' heavy reads against the least work, in interleaved rounds, on campaigns of
// 600 and of 6,000 web applicants (five follow-ups each, on the demo campus), ten times apart:
//  - the CRM board's load (the latest follow-up of each family rebuilt into the connection's table
//    that the board's lists read, and its ten counts): at most 1.5 times the baseline below on the
//    small campaign, 1.22 on the large (about 0.94 there on a quiet machine; 0.8 to 1.26 on the
//    small, whose rounds of some 40 ms spread widely);
//  - the "Todos" search of the campaign into the grid: at most 1.5 times one bare SELECT of the same
//    columns, prepared once and read in blocks of bound columns, in key order and numbered as read,
//    into the texts of a bare table model, its view's columns as wide as their widest texts (both
//    are first checked to show the same headings and cells).
// Each prints its statements at both sizes (exact aims: a statement per applicant shows as a count
// that grows) and how its time grows for ten times the campaign (the board at most 9.8 times, the
// search 10.2: 1.3 times their worse quiet figures); the board's rows
// read per statement on the small campaign are held to an aim too. Each is timed once before the
// seeded tables are analysed (printed, without an aim), then they are analysed and measured. Exits 1
// when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "common/conexion.h"
#include "common/ui/listas.h"
#include "platform/ui/grid.h"
#include "students/admissions/crm.h"
#include "students/admissions/postulantes_web.h"
#include "students/admissions/proceso.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kalmeo::platform::Connection;
using kalmeo::test::TestDatabase;

constexpr int kPostulantes[] = {600, 6000};
const std::string kTamanos[] = {"600 web applicants", "6,000 web applicants"};
// What one board load, one search, may ask of the server.
constexpr double kSentenciasTablero = 17;
constexpr double kSentenciasBusqueda = 1;
constexpr double kFilasPorSentencia = 4600;
// The board load's ratio at each size (see above).
constexpr double kMetaTablero[] = {1.5, 1.22};

void llenaCampana(Connection& c, int postulantes, int seguimientosPorPostulante)
{
    kalmeo::platform::Transaction tx(c);
    for (int inicio = 0; inicio < postulantes; inicio += 500) {
        QString sql = "INSERT INTO postulante_web (numero, rut_pos, nombres_pos, ape_pat_pos, ape_mat_pos, fecha_nac, "
                      "direccion, comuna, telefono, curso_pos, colegio_pos, nombres_apo, ape_pat_apo, ape_mat_apo, mail, "
                      "preg1, preg2, fecha, anio, col_pro, rut_apo, telefono_celular, oficina) VALUES ";
        kalmeo::platform::Params valores;
        for (int i = inicio; i < std::min(postulantes, inicio + 500); ++i) {
            sql += (i == inicio ? "" : ",") +
                   QStringLiteral("(?, ?, ?, 'PATERNO', 'MATERNO', '01-01-2020', ?, 'PUENTE ALTO', '22850000', ?, "
                                  "'BRISAL', 'APODERADO', 'PATERNO', 'MATERNO', ?, 'Sitio Web', 'Por Valores', ?, ?, "
                                  "'JARDIN', '9-9', '91234567', 1)");
            // Numbers after the demo's; the dates spread over November, half the families of each year.
            valores << i + 100 << QStringLiteral("%1-1").arg(20000000 + i) << QStringLiteral("NOMBRE %1").arg(i)
                    << QStringLiteral("CALLE %1").arg(i) << (i % 3 == 0 ? "KINDER" : "1 BASICO")
                    << QStringLiteral("a%1@correo.cl").arg(i) << QStringLiteral("%1-11-2026").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    << (i % 2 ? 2027 : 2026);
        }
        c.execute(sql, valores);
    }
    for (int s = 0; s < seguimientosPorPostulante; ++s)
        c.execute(QStringLiteral("INSERT INTO postulante_web_seguimiento (rut_pos, comentario, usuario, fecha, hora, "
                                 "renuncia) SELECT rut_pos, 'Llamada', 'ADMIN', CONCAT(LPAD(?, 2, '0'), '-11-2026'), "
                                 "'10:00', IF(MOD(numero, 7) = 0, 0, 1) FROM postulante_web WHERE numero >= 100"),
                  {s + 1});
    tx.commit();
}

// The least work of the board, by hand: the latest follow-up of each family (all of them on a tie,
// as the program keeps them) into the connection's temporary table the lists read, in one statement
// with a window function, after dropping the previous one; then the ten counts in one SELECT, the
// two that read that table in one pass over it (a temporary table is read once per statement) and
// the accepted and not accepted ones over the same applicants at once. Leaves out the two helper
// tables the program builds on the way, which nothing reads after the load.
kalmeo::students::ConteosCrm tableroDesnudo(SQLHDBC dbc, const kalmeo::students::CampanaCrm& k, bool setenta)
{
    const QString P = QString::number(k.agnoPostulacion), A = QString::number(k.agnoActual);
    const QString Pm1 = QString::number(k.agnoActual - 1), ap = QLatin1Char('\'') + k.apertura + QLatin1Char('\'');
    const QString desde = QStringLiteral("%1").arg(k.seguimientoDesde, 4, 10, QLatin1Char('0'));
    kalmeo::bench::bareRows(dbc, "DROP TEMPORARY TABLE IF EXISTS temp_postulante_web_seguimiento_2");
    kalmeo::bench::bareRows(dbc, QStringLiteral(
        "CREATE TEMPORARY TABLE temp_postulante_web_seguimiento_2 (INDEX (rut_pos, renuncia)) ENGINE=InnoDB "
        "SELECT rut_pos, comentario, usuario, fecha_hora, fecha, hora, renuncia FROM (SELECT rut_pos, comentario, "
        "usuario, fecha_hora, fecha, hora, renuncia, RANK() OVER (PARTITION BY rut_pos ORDER BY fecha_hora DESC) r "
        "FROM (SELECT rut_pos, comentario, usuario, renuncia, hora, "
        "CAST(CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2), ' ', hora) AS CHAR(30)) "
        "AS fecha_hora, CAST(CONCAT(SUBSTR(fecha, 7, 4), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2)) "
        "AS CHAR(10)) AS fecha FROM postulante_web_seguimiento "
        "WHERE SUBSTR(fecha, 7, 4) REGEXP '^[0-9]{4}$' AND SUBSTR(fecha, 7, 4) >= '%1') f) t WHERE r = 1")
        .arg(desde).toStdString());
    const QString fw = QStringLiteral("STR_TO_DATE(CONCAT(SUBSTR(w.fecha, 7, 4), '-', SUBSTR(w.fecha, 4, 2), '-', "
                                      "SUBSTR(w.fecha, 1, 2)), '%Y-%m-%d')");
    const QString sinSeguimiento =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s WHERE s.rut_pos = w.rut_pos)");
    const QString familias = QStringLiteral("FROM postulantes p JOIN apo_x_ins x ON x.ci_alu = p.ci_alu "
                                            "JOIN apoderados a ON a.rut_apo = x.rut_apo ");
    const QString renuncio = QStringLiteral("EXISTS (SELECT 1 FROM form_renuncias r WHERE r.ci_alumno = p.ci_alu)");
    const QString aprobada = setenta ? QStringLiteral("(q.viii_sit_fin_alu >= 'A' AND q.viii_res_eval >= 70)")
                                     : QStringLiteral("(q.viii_sit_fin_alu >= 'A')");
    const auto activa = [](const char* run, const QString& cond) {
        return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = %1 AND m.anno_mat %2 "
                              "AND UPPER(m.activo_alu) = 'SI')").arg(QLatin1String(run), cond);
    };
    const auto matricula = [](const QString& anno) {
        return QStringLiteral("EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = p.ci_alu AND m.anno_mat = %1)")
            .arg(anno);
    };
    const QString matriculados = QStringLiteral(
        "FROM matriculas m2 JOIN postulantes p ON p.ci_alu = m2.ci_alu JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
        "JOIN apo_x_alu aa ON aa.ci_alu = m2.ci_alu AND aa.agno = m2.anno_mat JOIN apoderados a ON a.rut_apo = aa.rut_apo "
        "LEFT JOIN postulante_web w ON w.rut_pos = m2.ci_alu WHERE m2.activo_alu = 'SI' AND m2.confirmado = 'SI' AND p.VII_FEC_INS >= %1 AND m2.anno_mat = ").arg(ap);
    const QString sql =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM postulante_web w WHERE w.anio >= ") + P + " AND " + sinSeguimiento +
        " AND DATEDIFF(CURDATE(), " + fw + ") <= 0 AND NOT " + activa("w.rut_pos", ">= " + P) +
        " AND w.eliminado = 'NO'), "
        "(SELECT COUNT(DISTINCT w.rut_pos) FROM postulante_web w WHERE SUBSTR(w.fecha, 7, 4) > '" + Pm1 +
        "' AND w.anio >= " + P + " AND " + sinSeguimiento + " AND DATEDIFF(CURDATE(), " + fw + ") >= 1 AND NOT " +
        activa("w.rut_pos", "= " + A) + " AND NOT " + activa("w.rut_pos", "= " + P) +
        " AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos AND q.anno_pos_alu >= " + P +
        " AND q.viii_res_eval >= 0) AND NOT EXISTS (SELECT 1 FROM postulantes p WHERE p.ci_alu = w.rut_pos "
        "AND p.agno_postulacion >= '" + P + "') AND w.eliminado = 'NO'), "
        "t.no_inscritos, (SELECT COUNT(*) " + familias + "WHERE p.VII_FEC_INS >= " + ap +
        " AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A +
        ") AND NOT " + renuncio + " AND NOT " + activa("p.ci_alu", ">= " + A) + "), "
        "(SELECT COUNT(*) " + familias + "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens WHERE p.agno_postulacion >= '" +
        P + "' AND EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A +
        " AND q.viii_res_eval IS NULL) AND NOT " + activa("p.ci_alu", ">= " + A) + " AND p.VII_FEC_INS >= " + ap +
        " AND NOT " + renuncio + "), "
        "e.aprobados, e.no_aprobados, (SELECT COUNT(*) " + matriculados + A + " AND NOT " + matricula(P) + "), "
        "(SELECT COUNT(DISTINCT m2.ci_alu) " + matriculados + P + " AND NOT " + matricula(A) + "), "
        "t.web + (SELECT COUNT(DISTINCT r.ci_alumno) FROM form_renuncias r JOIN postulantes p ON p.ci_alu = r.ci_alumno "
        "JOIN apo_x_ins x ON x.ci_alu = p.ci_alu JOIN apoderados a ON a.rut_apo = x.rut_apo WHERE r.fecha >= " + ap +
        " AND p.agno_postulacion >= '" + P + "') "
        "FROM (SELECT COUNT(IF(s.renuncia = 1 AND w.anio >= " + P + " AND NOT EXISTS (SELECT 1 FROM postulantes p "
        "WHERE p.ci_alu = w.rut_pos AND p.agno_postulacion >= '" + P + "') AND NOT " + activa("w.rut_pos", ">= " + P) +
        " AND NOT EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = w.rut_pos AND q.anno_pos_alu >= " + P +
        "), 1, NULL)) AS no_inscritos, COUNT(DISTINCT IF(s.renuncia = 0 AND w.anio >= " + A +
        ", w.rut_pos, NULL)) AS web FROM temp_postulante_web_seguimiento_2 s JOIN postulante_web w "
        "ON w.rut_pos = s.rut_pos WHERE w.eliminado = 'NO') t, "
        "(SELECT COUNT(IF(EXISTS (SELECT 1 FROM postulaciones q WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A +
        " AND " + aprobada + "), 1, NULL)) AS aprobados, COUNT(IF(EXISTS (SELECT 1 FROM postulaciones q "
        "WHERE q.ci_alu = p.ci_alu AND q.anno_pos_alu >= " + A + " AND NOT " + aprobada + "), 1, NULL)) AS no_aprobados " +
        familias + "JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens WHERE NOT " + matricula(A) + " AND NOT " +
        matricula(P) + " AND p.VII_FEC_INS >= " + ap + " AND NOT EXISTS (SELECT 1 FROM postulante_web_seguimiento s "
        "WHERE s.rut_pos = p.ci_alu AND s.renuncia = 0) AND NOT " + renuncio + ") e";
    const auto fila = kalmeo::bench::bareRows(dbc, sql.toStdString()).at(0);
    const auto n = [&](size_t i) { return std::stoll(fila.at(i)); };
    kalmeo::students::ConteosCrm c;
    c.interesados = n(0);
    c.sinContactar = n(1);
    c.noInscritos = n(2);
    c.inscritosNoPostulados = n(3);
    c.postuladosSinNota = n(4);
    c.aprobadosSinMatricular = n(5);
    c.noAprobados = n(6);
    c.matriculadosActual = n(7);
    c.matriculadosPostulacion = n(8);
    c.noVigentes = n(9);
    return c;
}

bool iguales(const kalmeo::students::ConteosCrm& a, const kalmeo::students::ConteosCrm& b)
{
    return a.interesados == b.interesados && a.sinContactar == b.sinContactar && a.noInscritos == b.noInscritos &&
           a.inscritosNoPostulados == b.inscritosNoPostulados && a.postuladosSinNota == b.postuladosSinNota &&
           a.aprobadosSinMatricular == b.aprobadosSinMatricular && a.noAprobados == b.noAprobados &&
           a.matriculadosActual == b.matriculadosActual && a.matriculadosPostulacion == b.matriculadosPostulacion &&
           a.noVigentes == b.noVigentes;
}

// The least work of the search, by hand: one SELECT of the columns the grid shows, prepared once on
// the bare connection, read in blocks of bound columns straight into the texts of a bare table model
// set in one reset, in a table view whose columns are made as wide as their widest text. The rows
// come in the order of the applications' numbers (their key) and are numbered as they come, in the
// grid's "Nº" column and in the search's own numbering beside it, which follows the same order; a
// null shows "Null", as in the grid. A text's width is its characters' advances added up (each
// character measured once), the widest of each column measured whole.
const char* const kBusquedaDesnuda =
    "SELECT CONCAT(nombres_pos, ' ', ape_pat_pos, ' ', ape_mat_pos), fecha_nac, direccion, comuna, telefono, "
    "curso_pos, CASE curso_pos WHEN 'PLAY GROUP' THEN 1 WHEN 'PREKINDER' THEN 2 WHEN 'KINDER' THEN 3 "
    "WHEN '1 BASICO' THEN 4 WHEN '2 BASICO' THEN 5 WHEN '3 BASICO' THEN 6 WHEN '4 BASICO' THEN 7 "
    "WHEN '5 BASICO' THEN 8 WHEN '6 BASICO' THEN 9 WHEN '7 BASICO' THEN 10 WHEN '8 BASICO' THEN 11 "
    "WHEN '1 MEDIO' THEN 12 WHEN '2 MEDIO' THEN 13 WHEN '3 MEDIO' THEN 14 WHEN '4 MEDIO' THEN 15 ELSE 16 END, "
    "colegio_pos, CONCAT(nombres_apo, ' ', ape_pat_apo, ' ', ape_mat_apo), mail, preg1, preg2, "
    "CONCAT(SUBSTR(fecha, 7), '-', SUBSTR(fecha, 4, 2), '-', SUBSTR(fecha, 1, 2)), numero, anio, col_pro "
    "FROM postulante_web ORDER BY numero";
// The grid's headings over them.
const QStringList kTitulosBusqueda = {
    QStringLiteral("Nº"), QStringLiteral("CORRELATIVO"), QStringLiteral("NOMBRE_POSTULANTE"),
    QStringLiteral("FECHA_DE_NACIMIENTO"), QStringLiteral("DIRECCION"), QStringLiteral("COMUNA"),
    QStringLiteral("TELEFONO"), QStringLiteral("ORDEN"), QStringLiteral("CURSO_AL_QUE_POSTULA"),
    QStringLiteral("COLEGIO_AL_QUE_POSTULA"), QStringLiteral("NOMBRE_APODERADO"), QStringLiteral("MAIL"),
    QStringLiteral("CÓMO_SE_ENTERÓ_DE_LA_INSTITUCIÓN_EDUCACIONAL_VELMOR_COLLEGE"),
    QStringLiteral("POR_QUÉ_NOS_ELIJE_COMO_OPCIÓN_EDUCACIONAL_PARA_SU_HIJO"), QStringLiteral("FECHA_DE_POSTULACION"),
    QStringLiteral("NUMERO_DE_POSTULACION"), QStringLiteral("AÑO"), QStringLiteral("COLEGIO_PROCEDENCIA")};

class ModeloDesnudo final : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : filas_; }
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : int(kTitulosBusqueda.size());
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole)
            return {};
        return textos_[size_t(i.row()) * size_t(kTitulosBusqueda.size()) + size_t(i.column())];
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        if (rol != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return kTitulosBusqueda.value(seccion);
    }
    void pon(std::vector<QString> textos)
    {
        beginResetModel();
        textos_ = std::move(textos);
        filas_ = int(textos_.size() / size_t(kTitulosBusqueda.size()));
        endResetModel();
    }

private:
    std::vector<QString> textos_;
    int filas_ = 0;
};

class BusquedaDesnuda {
public:
    explicit BusquedaDesnuda(SQLHDBC dbc)
    {
        kalmeo::bench::BareOdbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st_), "stmt");
        kalmeo::bench::BareOdbc::check(SQLPrepare(st_, (SQLCHAR*)kBusquedaDesnuda, SQL_NTS), kBusquedaDesnuda);
        SQLSetStmtAttr(st_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(kBloque)), 0);
        SQLSetStmtAttr(st_, SQL_ATTR_ROWS_FETCHED_PTR, &leidas_, 0);
    }
    ~BusquedaDesnuda() { SQLFreeHandle(SQL_HANDLE_STMT, st_); }
    BusquedaDesnuda(const BusquedaDesnuda&) = delete;
    BusquedaDesnuda& operator=(const BusquedaDesnuda&) = delete;

    void llena(ModeloDesnudo& modelo, QTableView& vista)
    {
        kalmeo::bench::BareOdbc::check(SQLExecute(st_), "execute");
        if (columnas_.empty())
            liga();
        const size_t porFila = size_t(kTitulosBusqueda.size());
        SQLLEN esperadas = 0;
        SQLRowCount(st_, &esperadas);
        std::vector<QString> textos;
        textos.reserve(size_t(std::max<SQLLEN>(esperadas, 0)) * porFila);
        const QString nulo = QStringLiteral("Null");
        const QFontMetrics medida(vista.font());
        std::array<int, 0x300> avance;
        avance.fill(-1);
        std::vector<int> anchos(porFila, 0);
        std::vector<QString> masAnchos(porFila);
        const auto mide = [&](size_t col, const QString& texto) {
            int suma = 0;
            for (const QChar c : texto) {
                const char16_t u = c.unicode();
                if (u >= avance.size()) {
                    suma = medida.horizontalAdvance(texto);
                    break;
                }
                int& a = avance[u];
                if (a < 0)
                    a = medida.horizontalAdvance(c);
                suma += a;
            }
            if (suma > anchos[col]) {
                anchos[col] = suma;
                masAnchos[col] = texto;
            }
        };
        const auto pon = [&](QString texto) {
            mide(textos.size() % porFila, texto);
            textos.push_back(std::move(texto));
        };
        for (size_t c = 0; c < porFila; ++c)
            mide(c, kTitulosBusqueda[qsizetype(c)]);
        size_t fila = 0;
        for (SQLRETURN rc; (rc = SQLFetchScroll(st_, SQL_FETCH_NEXT, 0)) != SQL_NO_DATA;) {
            kalmeo::bench::BareOdbc::check(rc, "fetch");
            for (SQLULEN r = 0; r < leidas_; ++r) {
                const QString numero = QString::number(++fila);
                pon(numero);
                pon(numero);
                for (Columna& c : columnas_) {
                    const SQLLEN largo = c.largos[r];
                    if (largo == SQL_NULL_DATA)
                        pon(nulo);
                    else if (c.entera)
                        pon(QString::number(reinterpret_cast<const SQLBIGINT*>(c.datos.data())[r]));
                    else
                        pon(QString::fromUtf8(c.datos.data() + r * size_t(c.ancho), qsizetype(largo)));
                }
            }
        }
        SQLFreeStmt(st_, SQL_CLOSE);
        const int margen = medida.horizontalAdvance(QLatin1Char('M')) +
                           2 * (vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1);
        for (size_t c = 0; c < porFila; ++c)
            anchos[c] = std::max(anchos[c], medida.horizontalAdvance(masAnchos[c])) + margen;
        modelo.pon(std::move(textos));
        for (size_t c = 0; c < porFila; ++c)
            vista.setColumnWidth(int(c), anchos[c]);
    }

private:
    static constexpr SQLULEN kBloque = 256;
    struct Columna {
        bool entera = false;
        SQLLEN ancho = 0;
        std::vector<char> datos;
        std::vector<SQLLEN> largos;
    };

    void liga()
    {
        SQLSMALLINT n = 0;
        SQLNumResultCols(st_, &n);
        columnas_.resize(size_t(n));
        for (SQLUSMALLINT i = 1; i <= n; ++i) {
            SQLSMALLINT tipo = 0, decimales = 0, nulable = 0, largoNombre = 0;
            SQLULEN tamano = 0;
            SQLCHAR nombre[256];
            SQLDescribeCol(st_, i, nombre, sizeof nombre, &largoNombre, &tipo, &tamano, &decimales, &nulable);
            Columna& c = columnas_[i - 1];
            c.entera = tipo == SQL_INTEGER || tipo == SQL_BIGINT;
            c.ancho = c.entera ? SQLLEN(sizeof(SQLBIGINT)) : SQLLEN(tamano) * 4 + 1;
            c.datos.resize(size_t(c.ancho) * kBloque);
            c.largos.resize(kBloque);
            kalmeo::bench::BareOdbc::check(SQLBindCol(st_, i, c.entera ? SQL_C_SBIGINT : SQL_C_CHAR, c.datos.data(),
                                                      c.ancho, c.largos.data()),
                                           "bind");
        }
    }

    SQLHSTMT st_ = SQL_NULL_HSTMT;
    SQLULEN leidas_ = 0;
    std::vector<Columna> columnas_;
};

// The grid shows what the bare model holds, headings and cells.
bool muestraLoMismo(const kalmeo::platform::FlexGrid& grilla, const ModeloDesnudo& modelo)
{
    if (grilla.rows() != modelo.rowCount() + 1 || grilla.cols() != modelo.columnCount())
        return false;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        if (grilla.textMatrix(0, c) != modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
            return false;
        for (int r = 0; r < modelo.rowCount(); ++r)
            if (grilla.textMatrix(r + 1, c) != modelo.data(modelo.index(r, c), Qt::DisplayRole).toString())
                return false;
    }
    return true;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        // Its figures are the server's counters of rows read.
        const kalmeo::bench::ServerOfItsOwn servidor;
        kalmeo::bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bool ok = true;
        kalmeo::bench::AtSize tablero[2], busqueda[2];
        const bool setenta = kalmeo::students::escalaResultado(QStringLiteral("QRB001")).exigeSetenta;
        const auto consulta = kalmeo::students::ConsultaPostulantes(QStringLiteral("Todos"), {});
        if (!consulta->valores.isEmpty())
            throw std::runtime_error("the search \"Todos\" was expected to take no values");
        for (int t = 0; t < 2; ++t) {
            TestDatabase db;
            db.loadDemoData();
            llenaCampana(db.connection(), kPostulantes[t], 5);
            Connection& cn = db.connection();
            std::printf("== %s: %s postulantes web, %s seguimientos\n", kTamanos[t].c_str(),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulante_web").toString()),
                        qPrintable(cn.scalar("SELECT COUNT(*) FROM postulante_web_seguimiento").toString()));
            const auto& cuenta = db.account();
            kalmeo::bench::BareOdbc bare(
                kalmeo::common::mariadbConnectionString(cuenta.server, db.name(), cuenta.user, cuenta.password)
                    .toStdString());
            const auto campana = kalmeo::students::LeeCampana(cn);
            kalmeo::platform::FlexGrid grilla;
            ModeloDesnudo modelo;
            QTableView vista;
            vista.setModel(&modelo);
            BusquedaDesnuda busquedaDesnuda(bare.dbc());
            auto nuestro = [&] { return kalmeo::students::CargaTablero(campana, "QRB001", cn); };
            auto desnudo = [&] { return tableroDesnudo(bare.dbc(), campana, setenta); };
            kalmeo::common::OpcionesGrillaRecordset comoLaVentana;
            comoLaVentana.numeradas = consulta->numeradas;
            auto buscaNuestra = [&] {
                kalmeo::common::LlenaGrillaRecordset(grilla, kalmeo::students::BuscaPostulantes(*consulta, cn),
                                                     comoLaVentana);
            };
            auto buscaDesnuda = [&] { busquedaDesnuda.llena(modelo, vista); };
            if (!iguales(nuestro(), desnudo()))
                throw std::runtime_error("the board's least work does not count what the board counts");
            buscaNuestra();
            buscaDesnuda();
            if (!muestraLoMismo(grilla, modelo))
                throw std::runtime_error("the search's least work does not show what the grid shows");
            kalmeo::bench::onceWithoutAnalyze("board load / least work", nuestro, desnudo);
            kalmeo::bench::onceWithoutAnalyze("search \"Todos\" / least work", buscaNuestra, buscaDesnuda);
            cn.execute("ANALYZE TABLE postulante_web, postulante_web_seguimiento, postulantes, postulaciones, "
                       "matriculas, apo_x_ins, apo_x_alu, apoderados, form_renuncias, codigos_ensenanza");

            if (t == 0) {
                kalmeo::bench::ServerWork servidor(cn);
                ok &= kalmeo::bench::ServerWork::report("board load", servidor.measure(nuestro), kSentenciasTablero,
                                                        kFilasPorSentencia);
            }
            tablero[t].statementsPerUnit = double(kalmeo::bench::statementsOf(nuestro));
            busqueda[t].statementsPerUnit = double(kalmeo::bench::statementsOf(buscaNuestra));
            const std::string comparacionTablero = "board load / least work in bare ODBC, " + kTamanos[t];
            const double metaTablero = kMetaTablero[t];
            ok &= comparison.atMost(comparacionTablero, metaTablero, {nuestro, desnudo}) <=
                  kalmeo::bench::timeAim(metaTablero);
            const std::string comparacionBusqueda =
                "search \"Todos\" into the grid / one SELECT into a bare Qt model, " + kTamanos[t];
            ok &= comparison.atMost(comparacionBusqueda, 1.5, {buscaNuestra, buscaDesnuda}) <=
                  kalmeo::bench::timeAim(1.5);
            tablero[t].seconds = kalmeo::bench::oursSeconds(comparison, comparacionTablero, nuestro);
            busqueda[t].seconds = kalmeo::bench::oursSeconds(comparison, comparacionBusqueda, buscaNuestra);
        }
        ok &= kalmeo::bench::holdsAtBothSizes("board load", "load", kTamanos, tablero, kSentenciasTablero, 9.8);
        ok &= kalmeo::bench::holdsAtBothSizes("search \"Todos\"", "search", kTamanos, busqueda, kSentenciasBusqueda,
                                                 10.2);
        return comparison.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_admisiones: %s\n", e.what());
        return 2;
    }
}
