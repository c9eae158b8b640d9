/*
 * Turns one course's stored acta into the inputs of its printed form: a scratch .mdb file, a
 * report template path, a list of report formulas and any warnings, returned together in an
 * ActaPreparada. PreparaActa reads the student rows first, building one line per student and, as a
 * side result, the list of subjects met on the way. That list then drives the subject formulas,
 * receives the teachers and becomes the COLUMNA table. The width chosen from the grade at the
 * start fixes the cell positions, the note formulas and the table's columns, so the three must
 * change together. Problems found while reading are thrown as ErrorActa before the scratch file is
 * created.
 */
#include "students/records/impresion_acta.h"

#include "common/base_temporal.h"
#include "platform/values.h"
#include "students/records/acta_curso.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include <map>

namespace kalmeo::students {

using platform::RecordSet;

namespace {

// Shorter courses are padded to this many DETALLE rows. It is a minimum and not a limit: a course
// with more students keeps all its lines.
constexpr int kLineasActa = 54;

// A scratch cell cut to its column.
QVariant celdaActa(const QString& texto, int ancho) { return texto.left(ancho); }

// Formats a stored number with one decimal, so 6 becomes 6.0. Text that does not parse counts as
// zero, so both callers deal with a zero value themselves before coming here.
QString decimalActaImpresa(const platform::Field& f)
{
    return platform::formatNumber(f.toString().toDouble(), QStringLiteral("0.0"));
}

// One subject found on the student lines. The first three fields are set when the subject is first
// met; the teacher's fields stay empty until the teacher query fills them, and an empty one is
// staged as NULL.
struct ColumnaActa {
    QString codigo, asignatura, columna;
    QString runDocente, ape1, ape2, nombres;
};

// The given names and first surname are trimmed; ultimoComoEsta leaves the second surname's own
// spaces in place. The separators are added even around an empty part, so "Ana", "" and "Soto"
// give two spaces between the names.
QString nombreCompleto(const QString& nombres, const QString& ape1, const QString& ape2, bool ultimoComoEsta)
{
    return nombres.trimmed() + QLatin1Char(' ') + ape1.trimmed() + QLatin1Char(' ') +
           (ultimoComoEsta ? ape2 : ape2.trimmed());
}

}  // namespace

// Builds a formula that assigns a quoted text. A quote inside the value is doubled, otherwise it
// would end the literal early: Region with O'Higgins becomes Region='O''Higgins'.
QString FormulaTexto(const QString& nombre, const QString& valor)
{
    return nombre + QStringLiteral("='") + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Uses the platform's cache folder and falls back to the temp folder when there is none. The temp
// folder is shared between accounts, so the user name goes into the fallback path to keep their
// folders apart.
QString CarpetaTemporalActas()
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath() + QStringLiteral("/kalmeo-") + qEnvironmentVariable("USER");
    carpeta += QStringLiteral("/actas");
    QDir().mkpath(carpeta);
    // Set on every call, so a folder that already existed also ends up open to its owner alone;
    // the scratch files hold pupils' names, RUNs and grades.
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return carpeta;
}

// Picks the first free name from datatemp0001.mdb to datatemp6000.mdb without creating the file.
// Until the caller creates it, another call would return the same name.
QString RutaBaseActa(const QString& carpeta)
{
    for (int k = 1; k <= 6000; ++k) {
        const QString ruta = QDir(carpeta).filePath(QStringLiteral("datatemp%1.mdb").arg(k, 4, 10, QLatin1Char('0')));
        if (!QFile::exists(ruta))
            return ruta;
    }
    throw ErrorActa(QStringLiteral("No quedan nombres libres para la base temporal del acta en %1.").arg(carpeta));
}

// Throws ErrorActa when the acta cannot be printed; lesser problems are collected in avisos and do
// not stop it. The order matters in places: the student lines must come before the teachers, whose
// rows are matched to the subjects those lines carried.
ActaPreparada PreparaActa(const CursoImpresion& curso, const AjustesActa& ajustes, platform::Connection& cn)
{
    const data::ClaveActa& k = curso.clave;
    // Checked before anything else is read: one situation still to be reviewed is enough to refuse
    // the printing.
    if (const std::vector<data::SituacionPorRevisar> p = PorRevisarDelActa(k, cn); !p.empty())
        throw ErrorActa(MensajeSituacionesPorRevisar(p, DocumentoActa(QStringLiteral("No se imprime"), k.codEns, k.codGra,
                                                                     k.letCur)));
    // The grade code chooses the template and its number of note columns as a pair; changing one
    // alone would leave formulas pointing at columns the table does not have.
    const bool mediaAlta = k.codGra == QLatin1String("3") || k.codGra == QLatin1String("4");
    const int n = mediaAlta ? 32 : 21;
    ActaPreparada a;
    a.plantilla = mediaAlta ? QStringLiteral("\\RPT\\acta3y4medios.rpt") : QStringLiteral("\\RPT\\ACTA1.RPT");

    QHash<QString, ExcusaAsistencia> excusas;
    for (RecordSet rs = cn.query(QStringLiteral("SELECT ci_alu, concepto, porcentaje_inasistencias FROM "
                                                "elimina_asistencia_actas WHERE agno = ?"),
                                 {k.agno});
         !rs.eof(); rs.moveNext())
        excusas.insert(rs["ci_alu"].toString(), {rs["concepto"].toString(), rs["porcentaje_inasistencias"].toString()});

    // Student lines, built whole before anything is staged.
    const int primeraNota = 6;
    // Six identity cells, n notes and eleven closing cells: 38 cells when n is 21, 49 when it is
    // 32. The total has to equal the number of columns declared for DETALLE further down.
    const int columnasDetalle = primeraNota + n + 11;
    std::vector<QVariantList> detalle;
    std::vector<ColumnaActa> columnas;
    // Maps a subject code to its index in columnas. An index stays valid while the vector grows,
    // which a pointer to the element would not.
    QHash<QString, size_t> porCodigo;
    // Brings one row per student and subject. The left joins keep a student who has no subject or
    // no personal row. Sorting by run_alu after the names keeps the rows of two pupils with the
    // same name from mixing, which the grouping below relies on.
    RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT sp.run_alu, h.APE_PAT, h.APE_MAT, h.NOMBRES, h.COD_SEX, h.FEC_NAC, cg.comuna, ss.COD_ASI, ss.DES_ASI, "
            "aa.NOTA, aa.CONCE, aa.AL_EXI, sp.PRO_GEN, sp.POR_ASI, sp.OBSERVA, sp.SIT_FIN, ss.ORD_ASI "
            "FROM acta_sit_pro sp "
            "LEFT JOIN acta_nomina an ON an.RBD = sp.RBD AND an.run_alu = sp.run_alu AND an.AGNO = sp.AGNO "
            "LEFT JOIN acta_ant_aca aa ON aa.RBD = sp.RBD AND aa.AGNO = sp.AGNO AND aa.run_alu = sp.run_alu "
            "LEFT JOIN hist_alumno h ON h.run_alu = sp.run_alu "
            "LEFT JOIN acta_sub_sec ss ON ss.NUM_GRA = sp.COD_GRA AND ss.COD_ASI = aa.COD_ASI AND ss.AGNO = aa.AGNO "
            "AND ss.RBD = sp.RBD "
            "LEFT JOIN codigos__geograficos cg ON cg.cod_geo = an.COD_COM "
            "WHERE sp.RBD = ? AND sp.COD_ENS = ? AND sp.COD_GRA = ? AND sp.LET_CUR = ? AND sp.AGNO = ? "
            "ORDER BY h.APE_PAT, h.APE_MAT, h.NOMBRES, sp.run_alu, ss.ORD_ASI"),
        {k.rbd, k.codEns, k.codGra, k.letCur, k.agno});
    QString actual;
    for (; !rs.eof(); rs.moveNext()) {
        const QString run = rs["run_alu"].toString();
        // A change of RUN opens a new line. The empty test covers a first row whose RUN is empty:
        // it equals the initial value of actual, and without a line detalle.back() below would
        // have nothing to return.
        if (run != actual || detalle.empty()) {
            actual = run;
            const auto e = excusas.constFind(run);
            const QString asistencia = AsistenciaConExcusa(
                rs["POR_ASI"].toString(), e == excusas.cend() ? std::nullopt : std::optional<ExcusaAsistencia>(*e),
                UsoExcusa::ImpresionActa);
            const QString sit = rs["SIT_FIN"].toString();
            // Starts with every cell null, so a subject the student does not take stays null in
            // the table.
            QVariantList fila(columnasDetalle);
            fila[0] = static_cast<int>(detalle.size() + 1);
            fila[1] = celdaActa(QStringList{rs["APE_PAT"].toString().trimmed(), rs["APE_MAT"].toString().trimmed(),
                                            rs["NOMBRES"].toString().trimmed()}
                                    .join(QLatin1Char(' ')),
                                60);
            fila[2] = celdaActa(run, 10);
            fila[3] = celdaActa(rs["COD_SEX"].toString(), 1);
            fila[4] = celdaActa(platform::dateToText(rs["FEC_NAC"].toDate()), 12);
            fila[5] = celdaActa(rs["comuna"].toString(), 30);
            // First of the eleven closing cells, right after the last note: 27 when n is 21. From
            // there the order is PROMEDIO, ORIENTACION, RELIGION, PORASIS, SITFIN, OBS and five
            // more.
            const int p = primeraNota + n;
            // A zero average prints as a blank, not as 0.0.
            fila[p] = rs["PRO_GEN"].toString().toDouble() == 0 ? QStringLiteral(" ") : decimalActaImpresa(rs["PRO_GEN"]);
            // Situation Y, in either case and with or without spaces around it, prints a blank
            // attendance even when a percentage is stored.
            fila[p + 3] = celdaActa(sit.trimmed().toUpper() == QLatin1String("Y") ? QStringLiteral(" ")
                                                                                  : DecimalSinCeros(asistencia),
                                    4);
            fila[p + 4] = celdaActa(sit, 2);
            fila[p + 5] = celdaActa(rs["OBSERVA"].toString(), 50);
            // Constant values for MATRICULA, RETIRO, APE1ALU, APE2ALU and NOMBALU; no formula
            // built here refers to those columns.
            fila[p + 6] = QStringLiteral("m");
            fila[p + 7] = QStringLiteral("R");
            fila[p + 8] = QStringLiteral("a1");
            fila[p + 9] = QStringLiteral("a2");
            fila[p + 10] = QStringLiteral("n");
            detalle.push_back(fila);
        }
        // Taken again for each row, because push_back may have moved the lines. The student's
        // subject rows all write into this one line.
        QVariantList& fila = detalle.back();
        if (rs["COD_ASI"].isNull())
            continue;
        const QString codigo = rs["COD_ASI"].toString();
        // A subject is registered the first time any student carries it, before its cell is worked
        // out, so one without a note column still reaches columnas and can be matched to a
        // teacher.
        if (!porCodigo.contains(codigo)) {
            porCodigo.insert(codigo, columnas.size());
            columnas.push_back({codigo, rs["DES_ASI"].toString(),
                                codigo == QLatin1String("13") ? QStringLiteral("23") : rs["ORD_ASI"].toString()});
        }
        const QString exi = rs["AL_EXI"].toString();
        // A non-blank AL_EXI takes precedence over the concept.
        const QString marca = exi.trimmed().isEmpty() ? rs["CONCE"].toString() : exi;
        // Codes 13 and 22 hold a mark instead of a number and go to the closing cells RELIGION and
        // ORIENTACION, whatever their ORD_ASI.
        if (codigo == QLatin1String("13")) {
            fila[primeraNota + n + 2] = celdaActa(marca, 5);
        } else if (codigo == QLatin1String("22")) {
            fila[primeraNota + n + 1] = celdaActa(marca, 5);
        } else {
            // A subject without a column of the form (no order, or beyond the form's columns) has
            // no cell.
            const int col = rs["ORD_ASI"].toInt();
            if (rs["ORD_ASI"].isNull() || col < 1 || col > n)
                continue;
            // A zero note shows the exemption when AL_EXI is EX and the concept otherwise; any
            // other note is printed with one decimal.
            const double nota = rs["NOTA"].toString().toDouble();
            QString celda;
            if (nota == 0)
                celda = exi.toUpper() == QLatin1String("EX") ? exi : rs["CONCE"].toString();
            else if (!rs["NOTA"].isNull())
                celda = decimalActaImpresa(rs["NOTA"]);
            // ORD_ASI counts from 1: order 1 lands in cell 6 and order n in the cell just before
            // PROMEDIO.
            fila[primeraNota + col - 1] = celdaActa(celda, 5);
        }
    }
    // Counted before the padding, so it is the number of real students.
    a.lineas = static_cast<int>(detalle.size());
    // The filler rows carry the order number and nothing else: with 30 students, rows 31 to 54 are
    // added.
    for (int orden = a.lineas + 1; orden <= kLineasActa; ++orden) {
        QVariantList vacia(columnasDetalle);
        vacia[0] = orden;
        detalle.push_back(vacia);
    }

    QStringList& f = a.formulas;
    f << QStringLiteral("NumeroRegistro = {DETALLE.ORDEN}") << QStringLiteral("NombreAlumno = {DETALLE.NOMALU}")
      << QStringLiteral("RUN = {DETALLE.RUNALU}") << QStringLiteral("Sexo = {DETALLE.SEXALU}")
      << QStringLiteral("Fechanacimiento ={DETALLE.FECALU}") << QStringLiteral("Comuna ={DETALLE.COMUNA}");
    // Ties each subject's code and name to its column of the form: order 5 yields CodAs5 and
    // SubSector5. Codes 13 and 22 have fixed names instead, and a blank code adds nothing.
    for (const ColumnaActa& c : columnas) {
        if (c.codigo == QLatin1String("13"))
            f << QStringLiteral("CodRel = '13'") << QStringLiteral("SubSectorR = 'RELIGION'");
        else if (c.codigo == QLatin1String("22"))
            f << QStringLiteral("CodOri = '22'") << QStringLiteral("SubSectorO = 'ORIENTACION'");
        else if (!c.codigo.trimmed().isEmpty())
            f << QStringLiteral("CodAs%1= '%2'").arg(c.columna.toInt()).arg(QString(c.codigo).replace("'", "''"))
              << QStringLiteral("SubSector%1= '%2'").arg(c.columna.toInt()).arg(QString(c.asignatura).replace("'", "''"));
    }
    for (int i = 1; i <= n; ++i)
        f << QStringLiteral("NOTA%1={DETALLE.NOTALU%1}").arg(i);
    f << QStringLiteral("ORIE={DETALLE.ORIENTACION}") << QStringLiteral("RELIG={DETALLE.RELIGION}")
      << QStringLiteral("PROMFINAL={DETALLE.PROMEDIO}") << QStringLiteral("PORASIST={DETALLE.PORASIS}")
      << QStringLiteral("SITFINAL={DETALLE.SITFIN}");
    // Observations are given a formula for the 21-note template alone, although the OBS cell is
    // filled for both.
    if (!mediaAlta)
        f << QStringLiteral("Observaciones ={DETALLE.OBS}");

    // Teachers, by subject; a subject no student line carries has no column.
    const bool sinAviso = k.codEns == QLatin1String("310") && (k.codGra == QLatin1String("1") || k.codGra == QLatin1String("2"));
    for (RecordSet t = cn.query(
             QStringLiteral("SELECT ass.COD_ASI, ads.RUN_DOC, ads.APE_PAT, ads.APE_MAT, ads.NOMBRES, ads.COD_SIT "
                            "FROM acta_doc_sub ads JOIN acta_sub_sec ass ON ass.RBD = ads.RBD AND ass.AGNO = ads.AGNO "
                            "AND ass.COD_ASI = ads.COD_ASI AND ass.NUM_GRA = ads.COD_GRA "
                            "WHERE ads.RBD = ? AND ads.COD_ENS = ? AND ads.COD_GRA = ? AND ads.LET_CUR = ? "
                            "AND ass.AGNO = ? ORDER BY ass.ORD_ASI, ads.RUN_DOC"),
             {k.rbd, k.codEns, k.codGra, k.letCur, k.agno});
         !t.eof(); t.moveNext()) {
        const QString codigo = t["COD_ASI"].toString().trimmed();
        const auto i = porCodigo.constFind(codigo);
        // The teacher is skipped either way; the warning is held back for codEns 310 in grades 1
        // and 2.
        if (i == porCodigo.cend()) {
            if (!sinAviso)
                a.avisos << QStringLiteral("Problema con Sub Sector ") + codigo;
            continue;
        }
        // A reference into columnas, so the teacher's data set here is what the COLUMNA table
        // stages later. When a subject has several rows, the last in RUN_DOC order stays.
        ColumnaActa& c = columnas[*i];
        c.runDocente = t["RUN_DOC"].toString();
        c.ape1 = t["APE_PAT"].toString();
        c.ape2 = t["APE_MAT"].toString();
        c.nombres = t["NOMBRES"].toString();
        const QString nombre = nombreCompleto(c.nombres, c.ape1, c.ape2, false);
        const QString rut = c.runDocente.trimmed();
        const QString sit = t["COD_SIT"].toString();
        if (codigo == QLatin1String("13"))
            f << FormulaTexto("NombreProfeR", nombre) << FormulaTexto("RUNREL", rut) << FormulaTexto("Sit_AcaREL", sit);
        else if (codigo == QLatin1String("22"))
            f << FormulaTexto("NombreProfeO", nombre) << FormulaTexto("RUNORI", rut) << FormulaTexto("Sit_AcaORI", sit);
        else {
            const int col = c.columna.toInt();
            // The situation's formula takes a two-digit column while the other two do not: column
            // 3 gives NombreProfe3 and RUNProfe3 but Sit_Aca03.
            f << FormulaTexto(QStringLiteral("NombreProfe%1").arg(col), nombre)
              << FormulaTexto(QStringLiteral("RUNProfe%1").arg(col), rut)
              << QStringLiteral("Sit_Aca%1= '%2'").arg(col, 2, 10, QLatin1Char('0')).arg(QString(sit).replace("'", "''"));
        }
    }

    const Establecimiento est = LeeEstablecimiento(cn);
    // The campus rule switches the title and the name of the signer together, so both must read
    // this same flag.
    const bool subdirectora = ReglasCampusDeActa(ajustes.campus).firmaSubdirectora;
    // An invalid resolution date gives the year 9999. The director's second surname is passed on
    // untrimmed, and the locality gets a leading space.
    f << FormulaTexto("NombreColegio", est.nomEst) << FormulaTexto("TipoRec", QStringLiteral("RESOLUCIÓN EXENTA"))
      << FormulaTexto("NumeroReconocimiento", est.numRes)
      << FormulaTexto("YearRecCon", est.fecRes.isValid() ? QStringLiteral("%1").arg(est.fecRes.year(), 4, 10, QLatin1Char('0'))
                                                          : QStringLiteral("9999"))
      << FormulaTexto("RBD", est.rbd)
      << FormulaTexto("dir_sub", subdirectora ? QStringLiteral("Directora Subrogante") : QStringLiteral("Director/Directora"))
      << FormulaTexto("NombreDirector", subdirectora ? nombreCompleto(est.nomDirSub, est.apePatDirSub, est.apeMatDirSub, true)
                                                     : nombreCompleto(est.nomDir, est.apePatDir, est.apeMatDir, true))
      << FormulaTexto("ComunaColegio", QLatin1Char(' ') + est.localidad);
    const RecordSet geo = cn.query(QStringLiteral("SELECT region, provincia FROM codigos__geograficos WHERE comuna = ? LIMIT 1"),
                                   {est.localidad});
    // A locality not found in the table leaves both formulas as empty texts instead of stopping
    // the print.
    f << FormulaTexto("Region", geo.isEmpty() ? QString() : geo["region"].toString())
      << FormulaTexto("Provincia", geo.isEmpty() ? QString() : geo["provincia"].toString())
      << FormulaTexto("Year", k.agno) << FormulaTexto("Curso", curso.cursoTexto + QLatin1Char(' '))
      << FormulaTexto("TipoEnsenanza", curso.descripcionEnsenanza);

    const RecordSet inf = cn.query(QStringLiteral("SELECT COD_DEV, COD_PLA FROM acta_inf_cur WHERE RBD = ? AND COD_ENS = ? "
                                                  "AND COD_GRA = ? AND LET_CUR = ? AND AGNO = ? LIMIT 1"),
                                   {k.rbd, k.codEns, k.codGra, k.letCur, k.agno});
    // The decrees are required: without this row the printing stops and the user is told to build
    // the acta first.
    if (inf.isEmpty())
        throw ErrorActa(QStringLiteral("El acta de este curso no tiene sus decretos: constrúyala antes de imprimirla."));
    const QString dev = inf["COD_DEV"].toString();
    // The last four characters are the year and the rest is the number, so 1122005 splits into 112
    // and 2005. Fewer than four would leave no complete year.
    if (dev.size() < 4)
        throw ErrorActa(QStringLiteral("El decreto de evaluación del acta (\"%1\") está incompleto.").arg(dev));
    QString numeroPlan = QStringLiteral("0"), annoPlan = QStringLiteral("0");
    const QString pla = inf["COD_PLA"].toString().trimmed();
    // The plan code splits the same way but is optional: one that is shorter than five characters,
    // zero or not numeric leaves both parts as 0. For example, 452010 gives 45 and 2010.
    if (pla.size() >= 5 && pla.toDouble() != 0) {
        numeroPlan = pla.left(pla.size() - 4).trimmed();
        annoPlan = pla.right(4);
    }
    const int grado = k.codGra.toInt();
    // The length test accepts just the one-character grade: 01 also converts to 1 but keeps
    // DECRETO. The establishment named in rbdPlanDecreto keeps DECRETO as well.
    const bool resolucion = k.codEns == QLatin1String("110") && grado >= 1 && grado <= 4 && k.codGra.size() == 1 &&
                            k.rbd != ajustes.rbdPlanDecreto;
    f << FormulaTexto("TipoPlan", resolucion ? QStringLiteral("R. Ex.") : QStringLiteral("DECRETO"))
      << FormulaTexto("NumeroPlan", numeroPlan) << FormulaTexto("YearPlan", annoPlan)
      << FormulaTexto("NumeroReglamento", dev.left(dev.size() - 4).trimmed())
      << FormulaTexto("YearReglamento", dev.right(4));
    // Matched by position with curso.totales, so the two orders must stay the same and totales
    // needs at least eight entries.
    static const char* const kTotales[] = {"Mat30Abril", "IngresosEntre", "RetiradosEntre", "Mat30Noviembre",
                                            "Promovidos", "ReprobInas",  "ReprobRend",     "TotalReprobados"};
    for (size_t i = 0; i < 8; ++i)
        f << FormulaTexto(QLatin1String(kTotales[i]), platform::formatNumberText(curso.totales[i], QStringLiteral("#0")));
    f << FormulaTexto("FechaHoy", platform::formatDate(QDate::currentDate(), QStringLiteral("Long Date")))
      << FormulaTexto("NomproProJefe",
                      cn.scalar(QStringLiteral("SELECT PRO_JEF FROM acta_act_cur WHERE RBD = ? AND COD_ENS = ? "
                                               "AND COD_GRA = ? AND LET_CUR = ? AND AGNO = ? LIMIT 1"),
                                {k.rbd, k.codEns, k.codGra, k.letCur, k.agno})
                          .toString())
      << FormulaTexto("NombreEncargado", curso.encActa) << FormulaTexto("ObsActa", curso.obsActa);

    // Staged last, once everything has been read: one file, one transaction.
    common::TablaTemporal tDetalle{QStringLiteral("DETALLE"), {}, {QStringLiteral("RUNALU")}, std::move(detalle)};
    // The column order must follow the cell indexes used when the lines were built. The text
    // widths equal the cuts made there, so a width changed here must be changed there too.
    tDetalle.columnas << QStringLiteral("ORDEN INTEGER") << QStringLiteral("NOMALU TEXT(60)")
                      << QStringLiteral("RUNALU TEXT(10)") << QStringLiteral("SEXALU TEXT(1)")
                      << QStringLiteral("FECALU TEXT(12)") << QStringLiteral("COMUNA TEXT(30)");
    for (int i = 1; i <= n; ++i)
        tDetalle.columnas << QStringLiteral("NotALU%1 TEXT(5)").arg(i);
    tDetalle.columnas << QStringLiteral("PROMEDIO TEXT(5)") << QStringLiteral("ORIENTACION TEXT(5)")
                      << QStringLiteral("RELIGION TEXT(5)") << QStringLiteral("PORASIS TEXT(4)")
                      << QStringLiteral("SITFIN TEXT(2)") << QStringLiteral("OBS TEXT(50)")
                      << QStringLiteral("MATRICULA TEXT(12)") << QStringLiteral("RETIRO TEXT(12)")
                      << QStringLiteral("APE1ALU TEXT(40)") << QStringLiteral("APE2ALU TEXT(40)")
                      << QStringLiteral("NOMBALU TEXT(40)");
    common::TablaTemporal tColumna{QStringLiteral("COLUMNA"),
                                   {"CODIGO TEXT(6)", "ASIGNATURA TEXT(60)", "COLUMNA TEXT(5)", "RUN_DOCENTE TEXT(10)",
                                    "APE1DOC TEXT(40)", "APE2DOC TEXT(40)", "NOMDOC TEXT(40)", "CALIF TEXT(30)"},
                                   {QStringLiteral("!CODIGO")},
                                   {}};
    // Runs after the teacher query, which fills the last four fields. Values are cut to the widths
    // declared above, and CALIF is always left NULL.
    for (const ColumnaActa& c : columnas)
        tColumna.filas.push_back({c.codigo.left(6), c.asignatura.left(60), c.columna.left(5),
                                  c.runDocente.isEmpty() ? QVariant() : QVariant(c.runDocente.left(10)),
                                  c.ape1.isEmpty() ? QVariant() : QVariant(c.ape1.left(40)),
                                  c.ape2.isEmpty() ? QVariant() : QVariant(c.ape2.left(40)),
                                  c.nombres.isEmpty() ? QVariant() : QVariant(c.nombres.left(40)), QVariant()});
    // Created without rows; the course totals travel as formulas instead.
    const common::TablaTemporal tResumen{QStringLiteral("RESUMEN"),
                                         {"M30A INTEGER", "ALDA INTEGER", "BADA INTEGER", "MA30NO INTEGER",
                                          "PROMO INTEGER", "REPINA INTEGER", "REPREN INTEGER"},
                                         {},
                                         {}};
    // The name is chosen right before the file is created, so an error thrown while reading leaves
    // no scratch file behind.
    a.baseDatos = RutaBaseActa(CarpetaTemporalActas());
    common::CreaBaseConTablas(a.baseDatos, {tDetalle, tColumna, tResumen});
    return a;
}

}  // namespace kalmeo::students
