/*
 * Turns guardians into filled contracts, either for a whole course or for one guardian after a
 * debt check. Both runs follow the same path: pick the guardians and their students, project each
 * student's fees, add them up per guardian as exact fractions, take a folio, fill every line of
 * the stored template and hand the rows to the data layer for the report. Each check that can end
 * a run comes before the folio is taken. The result carries notices when something is left out,
 * and a report request only when contracts were made. The same rows can then be written to a
 * workbook, one line per contract.
 */
#include "finance/contracts/contratos_masivos.h"

#include "common/conexion.h"
#include "common/num2let.h"
#include "data/contratos.h"
#include "finance/contracts/contrato_etiquetas.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/values.h"
#include "platform/workbook.h"

#include <QDate>

#include <algorithm>

namespace kalmeo::finance {

namespace {

// Borrows the speller of peso amounts and cuts its last six characters, so it depends on the text
// ending in the unit: "cuarenta pesos" leaves "cuarenta".
QString PalabrasEntero(qint64 n)
{
    common::clsNum2Let l;
    l.setNumero(QVariant(n));
    QString s = l.ALetra();
    s.chop(6);  // " pesos"
    return s;
}

// Counted from 0, so callers index with month() - 1, which needs a valid date.
const char* const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                              "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

platform::MessageRequest Informacion(const QString& texto)
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = platform::Icon::Information;
    return m;
}

// One guardian with the totals of his students as they are added. The first five fields are filled
// by position from the queries, so their order must not change. The four student and course slots
// start as a single blank, which is what an unused slot keeps; `hermanos` also counts students
// beyond the fourth.
struct Apoderado {
    QString rut, celular, comuna, direccion, nombre;
    qint64 matricula = 0;
    Fraccion mensualidad = Fraccion::de(0), cheques = Fraccion::de(0);
    QString lineas, nombres;
    QStringList alumno{" ", " ", " ", " "}, curso{" ", " ", " ", " "};
    int hermanos = 0;
};

// Adds by cross-multiplying, with no rounding and no reduction here: 1/2 and 1/3 give 5/6, 1/2 and
// 1/2 give 4/4. Denominators therefore multiply with each student added.
Fraccion suma(const Fraccion& a, const Fraccion& b)
{
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

// Four decimals with a decimal comma and no trailing zeros.
QString Coma(const Fraccion& f, int decimales)
{
    return f.texto(decimales).replace(u'.', platform::decimalSeparator());
}

}  // namespace

// Spells the same rounded text that TextoUF prints, so figure and words agree. 4.05 splits into
// "4" and "05" and gives "cuatro coma cero cinco"; a whole amount has no point and is spelled
// without "coma".
QString PalabrasUF(const Fraccion& uf, int decimales)
{
    const QString t = uf.texto(decimales);  // "4.05"
    const qsizetype punto = t.indexOf(u'.');
    const QString entero = punto < 0 ? t : t.left(punto);
    // A whole part of nothing is said, as "cero coma cinco" (0,5).
    QString r = entero.toLongLong() == 0 ? QStringLiteral("cero") : PalabrasEntero(entero.toLongLong());
    if (punto >= 0) {
        QString dec = t.mid(punto + 1);
        r += QStringLiteral(" coma ");
        // Leading zeros are said one by one because the conversion to a number drops them: without
        // this, 4.05 would read like 4.5.
        while (dec.startsWith(u'0')) {
            r += QStringLiteral("cero ");
            dec.remove(0, 1);
        }
        r += PalabrasEntero(dec.toLongLong());
    }
    return r.toLower();
}

// 4.05 gives "UF 4,05.-(cuatro coma cero cinco Unidades de Fomento),". The closing comma is there
// because the sentence of the annual fee goes on after it.
QString TextoUF(const Fraccion& uf, int decimales)
{
    return QStringLiteral("UF ") + Coma(uf, decimales) + QStringLiteral(".-(") + PalabrasUF(uf, decimales)
           + QStringLiteral(" Unidades de Fomento),");
}

// FormatoMiles writes nothing for 0, so the zero is put in here. 125000 gives "$125.000.-(ciento
// veinticinco mil pesos).", with the unit left in the words.
QString TextoMatricula(qint64 pesos)
{
    common::clsNum2Let l;
    l.setNumero(QVariant(pesos));
    return QStringLiteral("$") + (pesos == 0 ? QStringLiteral("0") : FormatoMiles(pesos)) + QStringLiteral(".-(")
           + l.ALetra().toLower() + QStringLiteral(").");
}

// A given code decides alone and the name is then ignored; only with a blank code is the name
// compared, letter for letter. An empty result means a teaching type outside the table, and
// ContratosMasivos stops on it.
QString CodigoEnsenanzaMasivo(const QString& nombre, const QString& codigo)
{
    static const std::pair<const char*, const char*> kTabla[] = {
        {"Educación Parvularia", "010"},      {"Educación General Básica", "110"},
        {"Educación Media H/C niños y jóvenes", "310"}, {"Otros Tipos (Pre Kinder)", "996"},
        {"Play Group Media Mayor", "222"},    {"Play Group", "111"}};
    // Catalogues spell the names their own way ("ENSEÑANZA BÁSICA"); the code is what they stand for.
    const QString buscado = codigo.trimmed();
    // Codes are compared as text, so "10" would not match "010"; EnsenanzasMasivos pads its codes
    // to three digits, the width used here.
    for (const auto& [n, c] : kTabla)
        if (buscado.isEmpty() ? nombre == QString::fromUtf8(n) : buscado == QLatin1String(c))
            return QString::fromLatin1(c);
    return {};
}

// Runs from 2005 to next year: in 2026 the last entry is 2027. A clock set before 2005 still gives
// 2005 and 2006.
QStringList AnnosMasivos(const QDate& hoy)
{
    const int c = std::max(hoy.year(), 2005);
    QStringList r;
    for (int a = 2005; a <= c + 1; ++a)
        r << QString::number(a);
    return r;
}

std::vector<std::pair<QString, QString>> EnsenanzasMasivos(int agno, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT m.cod_ens, ce.des_ens, ce.ord_ens FROM matriculas m "
                                                     "JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens WHERE m.anno_mat = ? "
                                                     "ORDER BY ce.ord_ens, m.cod_ens"),
                                      {agno});
    std::vector<std::pair<QString, QString>> r;
    // Pads the code to three digits, 10 becoming "010", so that it can be matched in
    // CodigoEnsenanzaMasivo. A code that is not a number comes out as "000".
    for (; !rs.eof(); rs.moveNext())
        r.emplace_back(QStringLiteral("%1").arg(rs[u"cod_ens"].toString().trimmed().toInt(), 3, 10, QLatin1Char('0')),
                       rs[u"des_ens"].toString());
    return r;
}

// Levels come from the enrolments in `matriculas`, while LetrasMasivos reads the course lists in
// `alu_x_cur`; a level can thus be offered for which no letter is found.
QStringList NivelesMasivos(const QString& codEns, int agno, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT num_gra FROM matriculas WHERE cod_ens = ? AND anno_mat = ? ORDER BY num_gra"), {codEns, agno});
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << rs[u"num_gra"].toString();
    return r;
}

QStringList LetrasMasivos(const QString& codEns, int agno, const QString& nivel, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT let_cur FROM alu_x_cur WHERE cod_ens = ? AND agno = ? "
                                                     "AND num_gra = ? AND let_cur IS NOT NULL ORDER BY let_cur"),
                                      {codEns.trimmed(), agno, nivel.trimmed().toInt()});
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << rs[u"let_cur"].toString();
    return r;
}

// A guardian belongs to the course of one representative student: the query ranks his active,
// unblocked students by teaching order, then grade, then youngest first, and keeps rank 1. With
// children in grades 2 and 5 of the same type he appears only in the run of grade 2, and that
// contract lists both. Any early return leaves `informe` unset, takes no folio and stores no rows.
ResultadoContratosMasivos ContratosMasivos(const PedidoMasivo& p, platform::Connection& cn)
{
    ResultadoContratosMasivos r;
    const QString codigo = CodigoEnsenanzaMasivo(p.ensenanza, p.codigo);
    if (codigo.isEmpty()) {
        // Only the teaching types of the contracts' table have contracts; no guardian, and it says why.
        r.avisos.push_back(Informacion(QStringLiteral("La enseñanza \u00ab") + p.ensenanza
                                       + QStringLiteral("\u00bb no tiene contratos masivos.")));
        return r;
    }
    // The queries below exclude this grade as well; stopping here gives the user the real reason
    // instead of the notice that the course has no guardians.
    if (codigo == QLatin1String("310") && p.nivel == 4) {
        r.avisos.push_back(Informacion(QStringLiteral("Cuartos Medios NO son validos")));
        return r;
    }
    const AjustesContrato ajustes = LeeAjustesContrato(cn);
    const int annoTextos = ajustes.annoTextos.toInt();
    // Three years are in play: p.agno selects the courses, the next one numbers the folios, and
    // annoTextos is the year printed in the texts. Blocked students are looked up under the last
    // two.
    const int siguiente = p.agno + 1;
    // The table name carries the year of the texts and is built into the SQL, since a name cannot
    // be bound as a parameter. Its existence is checked first because the guardian query would
    // fail without it; guardians found in it get no contract.
    const QString funcionarios = QStringLiteral("temp_funcionarios_") + ajustes.annoTextos;
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() "
                                 "AND table_name = ?"),
                  {funcionarios})
            .toInt()
        == 0) {
        r.avisos.push_back(Informacion(QStringLiteral("No existe la tabla de funcionarios ") + funcionarios
                                       + QStringLiteral("; no se generaron contratos.")));
        return r;
    }

    // The guardians whose representative student is in the course.
    platform::RecordSet g = cn.query(
        QStringLiteral(
            "WITH pares AS (SELECT a.rut_apo, c.ci_alu, c.cod_ens, c.num_gra, c.let_cur, "
            "ROW_NUMBER() OVER (PARTITION BY a.rut_apo ORDER BY ce.ord_ens, c.num_gra, p.fec_nacalu DESC, c.ci_alu DESC) AS rn "
            "FROM apo_x_alu a JOIN alu_x_cur c ON c.ci_alu = a.ci_alu AND c.agno = a.agno "
            "JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens JOIN postulantes p ON p.ci_alu = c.ci_alu "
            "WHERE c.agno = ? AND c.activo_alu = 'SI' AND NOT (c.cod_ens = '310' AND c.num_gra = 4) "
            "AND NOT EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales b WHERE b.rut = c.ci_alu AND b.agno = ?)) "
            "SELECT r.rut_apo, apo.cel_apo, cg.comuna, apo.dir_apo, "
            "CONCAT_WS(' ', apo.noms_apo, apo.ape1_apo, apo.ape2_apo) AS apoderado "
            "FROM pares r JOIN apoderados apo ON apo.rut_apo = r.rut_apo "
            "JOIN codigos__geograficos cg ON cg.cod_geo = apo.comuna_apo "
            "WHERE r.rn = 1 AND r.cod_ens = ? AND r.num_gra = ? AND r.let_cur = ? "
            "AND NOT EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales b WHERE b.rut = r.ci_alu AND b.agno = ?) "
            "AND NOT EXISTS (SELECT 1 FROM %1 f WHERE f.rut_apo = r.rut_apo) ORDER BY r.rut_apo")
            .arg(funcionarios),
        {p.agno, siguiente, codigo, p.nivel, p.letra.trimmed(), annoTextos});
    std::vector<Apoderado> apoderados;
    // Inner joins feed this list, so a guardian whose `comuna_apo` has no row in
    // `codigos__geograficos` is not in it.
    for (; !g.eof(); g.moveNext())
        apoderados.push_back({g[u"rut_apo"].toString(), g[u"cel_apo"].toString(), g[u"comuna"].toString(),
                              g[u"dir_apo"].toString(), g[u"apoderado"].toString()});
    if (apoderados.empty()) {
        r.avisos.push_back(Informacion(QStringLiteral("El curso elegido no tiene apoderados para contratos.")));
        return r;
    }

    // Every listed student of those guardians, highest course and eldest first.
    QStringList marcas;
    // Values must follow the order of the question marks: the year, one RUT per guardian, then the
    // year of the blocks. The list of marks cannot be empty, because a run without guardians has
    // already returned.
    platform::Params valores{p.agno};
    for (const Apoderado& a : apoderados) {
        marcas << QStringLiteral("?");
        valores << a.rut;
    }
    valores << annoTextos;
    platform::RecordSet alu = cn.query(
        QStringLiteral("SELECT a.rut_apo, c.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) AS nombre "
                       "FROM apo_x_alu a JOIN alu_x_cur c ON c.ci_alu = a.ci_alu AND c.agno = a.agno "
                       "JOIN postulantes p ON p.ci_alu = c.ci_alu JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
                       "WHERE a.agno = ? AND a.rut_apo IN (%1) AND c.activo_alu = 'SI' "
                       "AND NOT (c.cod_ens = '310' AND c.num_gra = 4) "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales b WHERE b.rut = c.ci_alu AND b.agno = ?) "
                       "ORDER BY a.rut_apo, ce.ord_ens DESC, c.num_gra DESC, p.fec_nacalu, c.ci_alu")
            .arg(marcas.join(u',')),
        valores);
    // Groups the students by guardian and keeps the query's order inside each group, which decides
    // who takes the four printed slots.
    QHash<QString, std::vector<std::pair<QString, QString>>> listas;
    for (; !alu.eof(); alu.moveNext())
        listas[alu[u"rut_apo"].toString()].emplace_back(alu[u"ci_alu"].toString(), alu[u"nombre"].toString());

    const PerfilProyeccion perfil;
    QStringList sinAlumnos;
    std::vector<Apoderado> conContrato;
    for (Apoderado& a : apoderados) {
        int k = 0;
        for (const auto& [ciAlu, nombre] : listas.value(a.rut)) {
            // Counted before the projection, so a student without projected values still takes up
            // a place: if the first has none, the second is still passed on as 2.
            ++k;
            const auto proy = ProyectaCuotas(CargaProyeccion(ciAlu, k, p.agno, perfil, cn));
            if (!proy)
                continue;
            const QString curso = QString::number(proy->gra) + QStringLiteral("º ") + proy->ens2;
            // Padding with 48 blanks and cutting at 50 lines the courses up: a name of 12
            // characters grows to 60 and is cut to 50, and a longer name loses what exceeds 50.
            a.lineas += QStringLiteral("Nombre: ") + (nombre + QString(48, u' ')).left(50) + QStringLiteral(" Curso ")
                        + ajustes.annoTextos + QStringLiteral(": ") + curso + QStringLiteral("\r\n");
            a.nombres += nombre + QStringLiteral(", ");
            // Each enrolment fee is rounded to whole pesos before it is added, so two of 10,4 give
            // 20 and not 21. The other two amounts stay exact fractions until they are written.
            a.matricula += common::Redondea(proy->matricula.num, proy->matricula.den, common::Redondeo::MitadPar);
            a.mensualidad = suma(a.mensualidad, proy->mensualidad);
            a.cheques = suma(a.cheques, proy->cheques);
            // A fifth student has no slot of his own but still counts in the amounts, the name
            // list and the course lines.
            if (a.hermanos < 4) {
                a.alumno[a.hermanos] = nombre;
                a.curso[a.hermanos] = curso;
            }
            ++a.hermanos;
        }
        // One guardian without projected students does not stop the run; he is named in a notice
        // and the others go on.
        if (a.hermanos == 0) {
            sinAlumnos << a.nombre + QStringLiteral(" (") + a.rut + QLatin1Char(')');
            continue;
        }
        // Drops the last ", ". It must come before the push_back, which stores a copy.
        a.nombres.chop(2);
        conContrato.push_back(a);
    }
    if (!sinAlumnos.isEmpty())
        r.avisos.push_back(Informacion(QStringLiteral("Sin contrato, por no tener alumnos con valores proyectados: ")
                                       + sinAlumnos.join(QStringLiteral("; "))));
    if (conContrato.empty())
        return r;

    QString sostenedor, dirEst;
    platform::RecordSet est = cn.query(QStringLiteral("SELECT nom_sostenedor, dir_est FROM establecimientos LIMIT 1"));
    if (!est.eof()) {
        sostenedor = est[u"nom_sostenedor"].toString();
        dirEst = est[u"dir_est"].toString();
    }
    // Dated by the database server, not by the workstation: "05 de Marzo de 2026".
    const QDate hoy = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
    const QString fecha = hoy.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + QString::fromUtf8(kMeses[hoy.month() - 1])
                          + QStringLiteral(" de ") + QString::number(hoy.year());

    struct Plantilla {
        QString txt, encargado, detalle, cardinal, sostenedor;
    };
    // Read once into memory, because the lines are gone through again for each guardian.
    std::vector<Plantilla> plantilla;
    platform::RecordSet tol =
        cn.query(QStringLiteral("SELECT txt, encargado, txt_detalle, cardinal, sostenedor FROM temp_contrato_tol ORDER BY id"));
    for (; !tol.eof(); tol.moveNext())
        plantilla.push_back({tol[u"txt"].toString(), tol[u"encargado"].toString(), tol[u"txt_detalle"].toString(),
                             tol[u"cardinal"].toString(), tol[u"sostenedor"].toString()});

    // The folios of next year, each committed as it is given: they are kept for good.
    std::vector<qint64> folios;
    for (const Apoderado& a : conContrato)
        folios.push_back(data::AsignaFolioContrato(a.rut, siguiente, cn));

    std::vector<platform::Params> filasTabla;
    // `folios` and `conContrato` run in parallel: entry i of one belongs to entry i of the other.
    for (size_t i = 0; i < conContrato.size(); ++i) {
        const Apoderado& a = conContrato[i];
        const QString obligacion = NumeroObligacion(folios[i], siguiente);
        const QString matricula = TextoMatricula(a.matricula);
        // The annual fee is ten instalments, multiplied as a fraction before rounding: 1/3 gives
        // 3,3333, where the rounded 0,3333 would give 3,333. The ten must agree with the "10
        // cuotas" of the next sentence. Both sentences open with a four-character mark ("3.- ",
        // "A.- ") that EscribeLibroMasivo cuts off, so that length must stay.
        const QString linea1 = QStringLiteral("3.- Colegiatura anual año ") + ajustes.annoTextos + QStringLiteral(": ")
                               + TextoUF(a.cheques * Fraccion::de(10), 4)
                               + QStringLiteral(" las cuales se podrán pagar de la siguiente manera:");
        const QString linea2 = QStringLiteral("A.- Con el objeto da facilitar el pago de dinero correspondiente a la colegiatura "
                                              "anual, se podrá pagar a través de 10 cuotas mensuales, iguales y sucesivas por el monto de ")
                               + TextoUF(a.cheques, 4);
        // [NOM_COL] is filled with `nom_sostenedor`, the holder's name and not a school name, and
        // [alumnos] with the ready-made course lines.
        const std::vector<EtiquetaValor> etiquetas{
            {"[comunaapoderado]", a.comuna}, {"[alumnos]", a.lineas},  {"[FEC_ACTUAL]", fecha},   {"[NOM_COL]", sostenedor},
            {"[DIRCOM_COL]", dirEst},        {"[NOM_APODERADO]", a.nombre}, {"[CI_APO]", a.rut}, {"[DIRCOM_APO]", a.direccion}};
        // Every template line gives one row per guardian: 20 guardians and 12 lines make 240 rows.
        for (const Plantilla& t : plantilla) {
            FilaContratoMasivo f;
            f.ci_apo = a.rut;
            f.txt = LlenaEtiquetas(t.txt, etiquetas);
            f.encargado = t.encargado;
            f.txt_detalle = t.detalle;
            f.cardinal = t.cardinal;
            f.sostenedor = t.sostenedor;
            f.folio = obligacion;
            f.nombre_apoderado = a.nombre;
            f.direccion = a.direccion;
            f.comuna = a.comuna;
            f.celular = a.celular;
            f.alumnos = a.nombres;
            f.ens2 = a.lineas;
            f.fecha_cont = fecha;
            // Four empty entries are needed in every row, since the table row below reads
            // positions 0 to 3 of both lists.
            f.alumno = QStringList{QString(), QString(), QString(), QString()};
            f.curso = f.alumno;
            // Only the row of this clause carries amounts, students and courses, and
            // EscribeLibroMasivo finds the contract by the same exact text, colon included.
            if (t.cardinal == QLatin1String("TERCERO:")) {
                f.matricula = matricula;
                f.linea_1 = linea1;
                f.linea_2 = linea2;
                f.alumno = a.alumno;
                f.curso = a.curso;
                f.valor_cuota = TextoUF(a.cheques, 4);
                f.valor = Coma(a.cheques, 4);
                // The detail text is filled from these three labels alone; the guardian and school
                // labels above are applied to `txt` only.
                f.txt_detalle = LlenaEtiquetas(f.txt_detalle,
                                               {{"[matricula]", matricula}, {"[linea_1]", linea1}, {"[linea_2]", linea2}});
            }
            // The 29 values go by position: the RUT stands first and fourth, and the ninth is left
            // blank. ContratoAntiguo builds its rows in the same layout, so a change here must be
            // made there too.
            filasTabla.push_back({f.ci_apo, f.txt, f.encargado, f.ci_apo, f.txt_detalle, f.cardinal, f.sostenedor, f.folio, QString(),
                                  f.matricula, f.linea_1, f.linea_2, f.nombre_apoderado, f.direccion, f.comuna, f.celular,
                                  f.alumnos, f.ens2, f.fecha_cont, f.alumno[0], f.alumno[1], f.alumno[2], f.alumno[3],
                                  f.curso[0], f.curso[1], f.curso[2], f.curso[3], f.valor_cuota, f.valor});
            r.filas.push_back(f);
        }
    }
    data::LlenaContratosMasivos(filasTabla, cn);
    // Counts guardians, not the rows stored for them.
    r.contratos = static_cast<int>(conContrato.size());
    PedidoInforme inf;
    inf.archivo = aplica(ReglaCampus::ContratoMasivoUF, CodigoCampus(cn)) ? QStringLiteral("contrato_masivo_particulares_UF.rpt")
                                                                          : QStringLiteral("masivo_quenal.rpt");
    inf.titulo = QStringLiteral("Contratos Masivos Particulares");
    r.informe = inf;
    return r;
}

// A missing setting, or one whose value is not a whole number, keeps the default of the struct.
// The ESCAPE makes each underscore literal; unescaped, it would match any character.
AjustesAntiguos LeeAjustesAntiguos(platform::Connection& cn)
{
    AjustesAntiguos a;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT param, valor FROM cfg WHERE param LIKE 'CONTRATO!_ANTIGUOS!_%' ESCAPE '!'"));
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const qint64 v = rs[u"valor"].toString().trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        const QString p = rs[u"param"].toString();
        if (p == QLatin1String("CONTRATO_ANTIGUOS_ANNO"))
            a.agno = static_cast<int>(v);
        else if (p == QLatin1String("CONTRATO_ANTIGUOS_DEUDA_ACTUAL"))
            a.deudaActual = v;
        else if (p == QLatin1String("CONTRATO_ANTIGUOS_DEUDA_ANTERIOR"))
            a.deudaAnterior = v;
        else if (p == QLatin1String("CONTRATO_ANTIGUOS_DEUDA_DESDE"))
            a.desde = static_cast<int>(v);
    }
    return a;
}

// nullopt means the shared database could not be reached and `aviso` says so; an empty list means
// nobody is blocked. Callers must keep the two apart, because ContratoAntiguo given an empty list
// excludes no student by it. On success `aviso` is left untouched.
std::optional<QStringList> ListaNegraAlumnosComunes(platform::MessageRequest& aviso)
{
    const AjustesComunes destino = ajustesComunes();
    const common::ConnectionSettings& cuentas = common::connectionSettings();
    common::ConnectionPtr comunes;
    if (!common::ConectarBDSinAviso(comunes, destino.servidor, destino.baseDatos, cuentas.mariadb.user, cuentas.mariadb.password)) {
        aviso = Informacion(QStringLiteral("No se pudo conectar con la base de datos compartida %1 en el servidor %2; "
                                           "no se generó el contrato.")
                                .arg(destino.baseDatos, destino.servidor));
        aviso.icon = platform::Icon::Warning;
        return std::nullopt;
    }
    platform::RecordSet rs = comunes->query(QStringLiteral("SELECT ci_alu FROM fnza_lista_negra_alumnos WHERE bloqueado = 1"));
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << rs[u"ci_alu"].toString();
    return r;
}

// Works for the year in the settings and prints the next one. The guardian must have fee rows that
// year, pass the exclusion query, have an eligible student, and have at least one with projected
// values; the first test that fails returns its notice before a folio is taken.
ResultadoContratosMasivos ContratoAntiguo(const QString& rutApo, const QStringList& listaNegraAlumnos, platform::Connection& cn)
{
    ResultadoContratosMasivos r;
    const AjustesAntiguos aj = LeeAjustesAntiguos(cn);
    const int y = aj.agno, siguiente = aj.agno + 1;
    if (cn.query(QStringLiteral("SELECT 1 FROM fnza_mensualidad WHERE agno = ? AND run_apo = ? LIMIT 1"), {y, rutApo}).isEmpty()) {
        r.avisos.push_back(Informacion(QStringLiteral("Rut No es valido o No Apoderado el %1").arg(y)));
        return r;
    }
    const platform::MessageRequest conDeuda = Informacion(QStringLiteral("Rut No es valido o esta con deuda"));

    // The guardian himself: blacklisted, amended or rescued cheques, or any of his students in debt
    // (a detail counts once per student, whatever his course rows).
    const QString deudaAlumno = QStringLiteral(
        "(SELECT COALESCE(SUM(d.monto_tot_cuota - d.monto_abono), 0) FROM fnza_detalle_mensualidad d "
        "WHERE d.run_alu = x.ci_alu AND %1 AND EXISTS (SELECT 1 FROM alu_x_cur c WHERE c.ci_alu = d.run_alu "
        "AND c.agno = d.agno AND c.activo_alu = 'SI') AND EXISTS (SELECT 1 FROM apo_x_alu l WHERE l.ci_alu = d.run_alu "
        "AND l.agno = d.agno AND l.rut_apo = x.rut_apo))");
    // Parameters follow the text: the RUT four times, then year and limit of the current debt
    // (months 1 to 8), then first year, last year and limit of the older debt. With 2026 and a
    // start of 2023 the older debt covers 2023 to 2025. Debt is weighed per student, so with a
    // limit of 100 two siblings owing 60 each do not exclude him. A limit of 0 would exclude
    // guardians whose students owe nothing.
    const bool excluido =
        !cn.query(QStringLiteral("SELECT 1 FROM fnza_lista_negra_apoderados WHERE ci_apo = ? AND bloqueado = 1 "
                                 "UNION ALL SELECT 1 FROM fnza_enmendados WHERE rut = ? "
                                 "UNION ALL SELECT 1 FROM fnza_cheques_rescatados WHERE rut_apo = ? "
                                 "UNION ALL SELECT 1 FROM (SELECT DISTINCT ci_alu, rut_apo FROM apo_x_alu WHERE rut_apo = ?) x "
                                 "WHERE %1 >= ? OR %2 >= ? LIMIT 1")
                      .arg(deudaAlumno.arg(QStringLiteral("d.agno = ? AND d.mes BETWEEN 1 AND 8")),
                           deudaAlumno.arg(QStringLiteral("d.agno BETWEEN ? AND ?"))),
                  {rutApo, rutApo, rutApo, rutApo, y, aj.deudaActual, aj.desde, y - 1, aj.deudaAnterior})
             .isEmpty();
    if (excluido) {
        r.avisos.push_back(conDeuda);
        return r;
    }

    platform::RecordSet apo = cn.query(
        QStringLiteral("SELECT apo.cel_apo, cg.comuna, apo.dir_apo, CONCAT_WS(' ', apo.noms_apo, apo.ape1_apo, apo.ape2_apo) AS apoderado "
                       "FROM apoderados apo JOIN codigos__geograficos cg ON cg.cod_geo = apo.comuna_apo WHERE apo.rut_apo = ?"),
        {rutApo});
    // His eligible students, highest course and eldest first.
    QStringList marcas{QStringLiteral("''")};
    // The marks already hold one fixed entry, which keeps NOT IN from being empty, and so invalid,
    // when nobody is blacklisted. The blacklisted RUTs come last here because their marks stand
    // last in the query.
    platform::Params valores{rutApo, y, siguiente};
    for (const QString& rut : listaNegraAlumnos) {
        marcas << QStringLiteral("?");
        valores << rut;
    }
    platform::RecordSet alu = cn.query(
        QStringLiteral("SELECT c.ci_alu, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu) AS nombre "
                       "FROM apo_x_alu a JOIN alu_x_cur c ON c.ci_alu = a.ci_alu AND c.agno = a.agno "
                       "JOIN postulantes p ON p.ci_alu = c.ci_alu JOIN codigos_ensenanza ce ON ce.cod_ens = c.cod_ens "
                       "WHERE a.rut_apo = ? AND a.agno = ? AND c.activo_alu = 'SI' AND NOT (c.cod_ens = '310' AND c.num_gra = 4) "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_bloqueados_condicionales b WHERE b.rut = c.ci_alu AND b.agno = ?) "
                       "AND c.ci_alu NOT IN (%1) "
                       "GROUP BY c.ci_alu, nombre, ce.ord_ens, c.num_gra, p.fec_nacalu "
                       "ORDER BY ce.ord_ens DESC, c.num_gra DESC, p.fec_nacalu, c.ci_alu")
            .arg(marcas.join(u',')),
        valores);
    // A guardian without a usable commune code also ends here, through the inner join, with the
    // same message as one in debt.
    if (apo.eof() || alu.eof()) {
        r.avisos.push_back(conDeuda);
        return r;
    }
    Apoderado a{rutApo, apo[u"cel_apo"].toString(), apo[u"comuna"].toString(), apo[u"dir_apo"].toString(),
                apo[u"apoderado"].toString()};
    PerfilProyeccion perfil;
    // Set only for this run; the mass contracts project with the profile's own default.
    perfil.omiteMesesEnCero = false;
    int n = 0;
    for (; !alu.eof(); alu.moveNext()) {
        ++n;
        const auto proy = ProyectaCuotas(CargaProyeccion(alu[u"ci_alu"].toString(), n, y, perfil, cn));
        if (!proy)
            continue;
        // Here the line break leads each line, where the mass run puts it at the end, so the block
        // closes without one. The year shown is the one after the settings' year, not annoTextos.
        a.lineas += QStringLiteral("\r\nNombre: ") + (alu[u"nombre"].toString() + QString(48, u' ')).left(50) + QStringLiteral(" Curso ")
                    + QString::number(siguiente) + QStringLiteral(": ") + QString::number(proy->gra) + QStringLiteral("º ") + proy->ens2;
        a.matricula += common::Redondea(proy->matricula.num, proy->matricula.den, common::Redondeo::MitadPar);
        a.mensualidad = suma(a.mensualidad, proy->mensualidad);
        a.cheques = suma(a.cheques, proy->cheques);
        ++a.hermanos;
    }
    // Reached when every eligible student lacked a projection; it has its own message because debt
    // is not the cause.
    if (a.hermanos == 0) {
        r.avisos.push_back(Informacion(QStringLiteral("Ningún alumno del apoderado tiene valores para el %1; no se generó el contrato.")
                                           .arg(siguiente)));
        return r;
    }
    // Takes off the line break in front of the first student.
    a.lineas = a.lineas.mid(2);

    QString sostenedor, dirEst;
    platform::RecordSet est = cn.query(QStringLiteral("SELECT nom_sostenedor, dir_est FROM establecimientos LIMIT 1"));
    if (!est.eof()) {
        sostenedor = est[u"nom_sostenedor"].toString();
        dirEst = est[u"dir_est"].toString();
    }
    const QDate hoy = cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
    const QString fecha = hoy.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + QString::fromUtf8(kMeses[hoy.month() - 1])
                          + QStringLiteral(" de ") + QString::number(hoy.year());
    const QString obligacion = NumeroObligacion(data::AsignaFolioContrato(rutApo, siguiente, cn), siguiente);
    // Rounded once, after the students are added, unlike the enrolment fee. It serves [arancel],
    // the sum of both: 100000 and 250000 print as "350.000".
    const qint64 mensualidad = common::Redondea(a.mensualidad.num, a.mensualidad.den, common::Redondeo::MitadPar);
    const std::vector<EtiquetaValor> etiquetas{
        {"[comunaapoderado]", a.comuna}, {"[alumnos]", a.lineas},      {"[FEC_ACTUAL]", fecha},   {"[NOM_COL]", sostenedor},
        {"[DIRCOM_COL]", dirEst},        {"[NOM_APODERADO]", a.nombre}, {"[CI_APO]", a.rut}, {"[DIRCOM_APO]", a.direccion}};
    std::vector<platform::Params> filasTabla;
    platform::RecordSet tol =
        cn.query(QStringLiteral("SELECT txt, encargado, txt_detalle, cardinal, sostenedor FROM temp_contrato_tol ORDER BY id"));
    for (; !tol.eof(); tol.moveNext()) {
        FilaContratoMasivo f;
        f.ci_apo = a.rut;
        f.txt = LlenaEtiquetas(tol[u"txt"].toString(), etiquetas);
        f.encargado = tol[u"encargado"].toString();
        f.txt_detalle = tol[u"txt_detalle"].toString();
        f.cardinal = tol[u"cardinal"].toString();
        f.sostenedor = tol[u"sostenedor"].toString();
        f.folio = obligacion;
        // Left empty in every row of this run, but still four entries each, so that the columns
        // after them keep their place in the workbook.
        f.alumno = f.curso = QStringList{QString(), QString(), QString(), QString()};
        if (f.cardinal == QLatin1String("TERCERO:")) {
            f.txt_detalle = LlenaEtiquetas(f.txt_detalle, {{"[matricula]", FormatoMiles(a.matricula)},
                                                           {"[mensualidad]", Coma(a.cheques, 10)},
                                                           {"[arancel]", FormatoMiles(a.matricula + mensualidad)}});
        }
        // Same 29 positions as in the mass run; from the ninth on all are blank, because this
        // contract carries its amounts inside the filled texts.
        filasTabla.push_back({f.ci_apo, f.txt, f.encargado, f.ci_apo, f.txt_detalle, f.cardinal, f.sostenedor, f.folio, QString(),
                              QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), QString()});
        r.filas.push_back(f);
    }
    data::LlenaContratosMasivos(filasTabla, cn);
    r.contratos = 1;
    PedidoInforme inf;
    inf.archivo = aplica(ReglaCampus::ContratoMasivoUF, CodigoCampus(cn)) ? QStringLiteral("contrato_masivo_particulares_UF.rpt")
                                                                          : QStringLiteral("masivo_quenal.rpt");
    inf.titulo = QStringLiteral("Generar Contrato");
    r.informe = inf;
    return r;
}

// Writes one line per contract, taken from its "TERCERO:" row, under a heading row; the other
// clauses of the contract are passed over.
void EscribeLibroMasivo(const std::vector<FilaContratoMasivo>& filas, const QString& ruta)
{
    static const char* const kCabeceras[] = {"rut",     "folio",   "matricula", "mensualidad", "parrafo_a", "apoderado",
                                             "direccion", "comuna", "celular",  "alumnos",     "ens2",      "fecha_cont",
                                             "alumno1", "alumno2", "alumno3",  "alumno4",     "curso1",    "curso2",
                                             "curso3",  "curso4",  "valor_cuota", "valor"};
    platform::Workbook libro(ruta);
    // The 22 headings match what each line writes: 12 values, four students, four courses and two
    // amounts. A new column has to be added in both places.
    for (int c = 0; c < 22; ++c)
        libro.writeText(0, c, QString::fromLatin1(kCabeceras[c]));
    int fila = 1;
    for (const FilaContratoMasivo& f : filas) {
        if (f.cardinal != QLatin1String("TERCERO:"))
            continue;
        // mid(4) removes the clause marks "3.- " and "A.- ", leaving the bare sentences. Rows of
        // ContratoAntiguo have no such sentences and give empty cells.
        const QStringList v{f.ci_apo, f.folio, f.matricula, f.linea_1.mid(4), f.linea_2.mid(4), f.nombre_apoderado, f.direccion,
                            f.comuna, f.celular, f.alumnos, f.ens2, f.fecha_cont};
        int c = 0;
        for (const QString& x : v)
            libro.writeText(fila, c++, x);
        for (const QString& x : f.alumno)
            libro.writeText(fila, c++, x);
        for (const QString& x : f.curso)
            libro.writeText(fila, c++, x);
        libro.writeText(fila, c++, f.valor_cuota);
        libro.writeText(fila, c++, f.valor);
        // Moves on only after a written contract, so skipped rows leave no gaps in the sheet.
        ++fila;
    }
    libro.close();
}

}  // namespace kalmeo::finance
