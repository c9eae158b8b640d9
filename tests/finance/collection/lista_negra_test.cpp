/*
 * Runs the insert, modify and delete operations of the blacklist, for guardians and for students,
 * against two test databases, the shared one and a campus one, and checks what both hold
 * afterwards. The fixture supplies valid boxes that a test alters in one place, and modify and
 * delete also take a load made beforehand, so the order is insert, load, operate. A change slipped
 * in between the last two steps is how the tests play another workstation. Outcomes are judged by
 * state, message and control, and by comparing rows or whole snapshots of the databases. The
 * closing demo test works without the fixture.
 */
#include "finance/collection/lista_negra.h"

#include "common/login_state.h"
#include "data/lista_negra.h"
#include "platform/database_trace.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using data::FilaAlumnoListaNegra;
using data::FilaApoderadoListaNegra;
using Estado = ResultadoListaNegra::Estado;

namespace {

// The RUTs in their stored form, number, dash and check digit, matching what apoderado() and
// alumno() type into separate boxes. Both digits hold under modulo 11: 12345678 weighted 2 to 7
// from the right sums to 138, remainder 6, and 11 - 6 = 5; 11111111 sums to 32, remainder 10,
// giving 1.
constexpr const char* kRutApo = "12345678-5";
constexpr const char* kRutAlu = "11111111-1";

// Gives every test its own pair of databases plus one working connection to each. The helpers fall
// into three groups: filled boxes, loads as the window makes them, and readers that turn rows into
// comparable text.
class ListaNegraTest : public ::testing::Test {
protected:
    ListaNegraTest()
    {
        // The shared schema script has to run before any test touches the shared tables. The tests
        // then work through connections of their own, which also lets the fault hooks further down
        // recognise them by address.
        test::runSqlFile(comunesDb.connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
        comunes = comunesDb.openAnother();
        campus = db.openAnother();
        // The login state is global to the process, so the constructor sets it again for each
        // test. The user and the IP written here are the last two fields of the log rows the tests
        // expect.
        auto& s = common::loginState();
        s.UsuarioActual = "jperez";
        s.NombreUsuario = "Juana Pérez";
        s.IPLocal = "10.0.0.5";
    }

    // A guardian entry that passes all the checks, so a test that spoils one box gets that box's
    // refusal and no other. It is typed the way a user would, with dots in the RUT and the amount,
    // so a plain insert also exercises the conversions: "150.000" is stored as 150000 and "B12" as
    // 12.
    static CajasApoderado apoderado()
    {
        CajasApoderado c;
        c.rut = "12.345.678";
        c.digito = "5";
        c.nombres = "Ana María";
        c.apellidoPaterno = "Soto";
        c.apellidoMaterno = "Rojas";
        c.textoColegio = "Colegio Norte";
        c.colegio = "QRA001";
        // Seven digits on purpose: the holder's number is stored as typed, "7654321-6", whereas
        // the guardian's own RUT is padded to eight digits.
        c.rutTitular = "7654321";
        c.digitoTitular = "6";
        c.nombresTitular = "Luis";
        c.apellidoPaternoTitular = "Soto";
        c.apellidoMaternoTitular = "Vera";
        c.agno = "2025";
        c.mes = "Marzo";
        c.motivo = "Cheque protestado";
        c.bloqueado = true;
        c.banco = "B12";
        c.numeroCheque = "4411";
        c.monto = "150.000";
        c.telefono = "225551234";
        c.fechaCheque = QDate(2025, 3, 5);
        return c;
    }
    // The student counterpart, also valid as it stands. Its month is April while the guardian's is
    // March, which is why the delete calls in the tests name different months.
    static CajasAlumno alumno()
    {
        CajasAlumno c;
        c.rut = "11111111";
        c.digito = "1";
        c.nombres = "Pedro";
        c.apellidoPaterno = "Soto";
        c.apellidoMaterno = "Rojas";
        c.textoColegio = "Colegio Norte";
        c.colegio = "QRA001";
        c.agno = "2025";
        c.mes = "Abril";
        c.motivo = "Deuda 2024";
        c.bloqueado = true;
        return c;
    }

    // Overloaded on the box type, so the tests read alike for guardians and students and always
    // write through the fixture's two connections.
    ResultadoListaNegra inserta(const CajasApoderado& c) { return InsertaApoderado(c, *comunes, *campus); }
    ResultadoListaNegra inserta(const CajasAlumno& c) { return InsertaAlumno(c, *comunes, *campus); }

    // The rows of each copy, without their own keys, for comparing the copies.
    static QStringList filas(platform::Connection& cn, const QString& tabla)
    {
        // The table's name picks the column list: a name containing "apoderados" gets the guardian
        // columns, any other the student ones.
        const bool apo = tabla.contains("apoderados");
        // The id is left out because the two databases number their rows independently. The sort
        // keys are what separates the rows of one person: year, month, reason and cheque for a
        // guardian, year and month for a student. Without a fixed order, equal copies could
        // compare as different.
        const platform::RecordSet rs = cn.query(
            apo ? QStringLiteral("SELECT ci_apo, nom_apo, ape_apo_pat, ape_apo_mat, colegio, motivo, ci_tit, nom_tit, "
                                 "ape_pat_tit, ape_mat_tit, autorizado, mes, agno, bloqueado, fecha, banco_cheque, "
                                 "numero_cheque, monto_cheque, telefono_cheque, fecha_cheque FROM %1 ORDER BY agno, mes, motivo, numero_cheque")
                      .arg(tabla)
                : QStringLiteral("SELECT ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, colegio, motivo, ci_tit, nom_tit, "
                                 "ape_pat_tit, ape_mat_tit, autorizado, agno, mes, bloqueado FROM %1 ORDER BY agno, mes")
                      .arg(tabla));
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList f;
            // NULL is spelled out so that a NULL in one copy and an empty text in the other count
            // as a difference.
            for (int j = 0; j < rs.columnCount(); ++j)
                f << (rs.at(i, j).isNull() ? QStringLiteral("NULL") : rs.at(i, j).toString());
            r << f.join('|');
        }
        return r;
    }
    // Reads any single whole number, not only counts: the empty amount test fetches monto_cheque
    // through it.
    qint64 cuenta(platform::Connection& cn, const QString& sql) { return cn.scalar(sql).toLongLong(); }
    // Gives the shared log as one text per row, oldest first, with the fields joined by "/". Tests
    // build their expected rows in the same layout, so adding or reordering a field here means
    // changing those texts too.
    QStringList logs()
    {
        const platform::RecordSet rs = comunes->query(
            "SELECT CONCAT(ci_alu, '/', run_apo, '/', accion, '/', accion_detalle, '/', login_usuario, '/', IP) "
            "FROM fnza_historico_log_bloqueados ORDER BY id");
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }
    // What both databases hold of the list, the copies of deleted rows and both logs.
    QStringList fotografia()
    {
        // Taken before and after an operation to prove that nothing was written. List rows and the
        // shared log go in by content, the copies of deleted rows and the campus log only by
        // number. The "campus:" marks keep the two databases apart, since a row held only by the
        // shared one would otherwise read the same as a row held only by the campus.
        QStringList r;
        for (const char* t : {"fnza_lista_negra_apoderados", "fnza_lista_negra_alumnos"}) {
            r << filas(*comunes, t);
            r << "campus:" << filas(*campus, t);
        }
        r << QString::number(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"));
        r << QString::number(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_alumnos_eliminados"));
        r << logs();
        r << QString::number(cuenta(*campus, "SELECT COUNT(*) FROM fnza_historico_log"));
        return r;
    }
    // Loads the guardian's rows from the shared database and then marks the one of that year and
    // month as shown. The result is a snapshot: modify and delete compare it with the current
    // rows, so the moment of this call decides which changes count as made by others.
    CargaApoderado verApoderado(int agno, int mes)
    {
        CargaApoderado c = CargaListaApoderado(kRutApo, *comunes);
        MuestraFilaApoderado(c, agno, mes);
        return c;
    }
    CargaAlumno verAlumno()
    {
        // Same idea for a student, except that the first row is the one shown, so no year or month
        // is asked for.
        CargaAlumno c = CargaListaAlumno(kRutAlu, *comunes);
        MuestraPrimeraFilaAlumno(c);
        return c;
    }
    // The boxes as "Ver" fills them from a row.
    static CajasApoderado cajasDe(const FilaApoderadoListaNegra& f)
    {
        // Starting from apoderado() keeps textoColegio filled, which the row has no value for
        // here; left empty, it would be refused as a missing campus.
        CajasApoderado c = apoderado();
        // Drops the dash and the check digit: "12345678-5" has ten characters, so left(8) gives
        // "12345678" and right(1) gives "5". The holder's RUT is split the same way further down,
        // so both must be stored in that form.
        c.rut = f.ciApo.left(f.ciApo.size() - 2);
        c.digito = f.ciApo.right(1);
        c.nombres = f.nomApo;
        c.apellidoPaterno = f.apeApoPat;
        c.apellidoMaterno = f.apeApoMat;
        c.colegio = f.colegio;
        c.rutTitular = f.ciTit.left(f.ciTit.size() - 2);
        c.digitoTitular = f.ciTit.right(1);
        c.nombresTitular = f.nomTit;
        c.apellidoPaternoTitular = f.apePatTit;
        c.apellidoMaternoTitular = f.apeMatTit;
        c.agno = QString::number(f.agno);
        // The row keeps the month as a number while the box holds its name, so 3 goes back as
        // "Marzo".
        c.mes = common_mes(f.mes);
        c.motivo = f.motivo;
        c.bloqueado = f.bloqueado == 1;
        c.autorizado = f.autorizado == 1;
        // Puts back the "B" that the insert takes off, so a stored 12 becomes the box key "B12"
        // again.
        c.banco = QStringLiteral("B%1").arg(f.bancoCheque);
        c.numeroCheque = f.numeroCheque;
        // Comes back without the thousands dot, "150000", unlike the "150.000" that apoderado()
        // types.
        c.monto = QString::number(f.montoCheque);
        c.telefono = f.telefonoCheque;
        c.fechaCheque = f.fechaCheque;
        return c;
    }
    // Expects a month from 1 to 12, since month 1 is element 0 of the table: 3 reads n[2],
    // "Marzo". A 0 or a 13 would index outside the array. The names are plain ASCII, so fromLatin1
    // reads them correctly.
    static QString common_mes(int mes)
    {
        static const char* n[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
                                  "Octubre", "Noviembre", "Diciembre"};
        return QString::fromLatin1(n[mes - 1]);
    }
    // Joins all the messages, so comparing the result with one sentence also proves that no second
    // message came along.
    static QString texto(const ResultadoListaNegra& r)
    {
        QStringList t;
        for (const auto& m : r.mensajes)
            t << m.text;
        return t.join(" || ");
    }

    // Members are destroyed in reverse order of declaration, so the two connections are released
    // before the databases they belong to. Keep them declared last.
    test::TestDatabase db;
    test::TestDatabase comunesDb{test::TestDatabase::Comunes{}};
    std::shared_ptr<platform::Connection> comunes;
    std::shared_ptr<platform::Connection> campus;
};

// The five keys are RUT, year, month, reason and cheque number. An identical second entry is
// refused, while changing just the reason or just the cheque makes a new row, which is how the
// count reaches 3.
TEST_F(ListaNegraTest, UnaInsercionQuedaIgualEnAmbasCopiasYSoloLasCincoClavesIgualesSeRechazan)
{
    const ResultadoListaNegra r = inserta(apoderado());
    ASSERT_EQ(r.estado, Estado::Hecho) << texto(r).toStdString();
    EXPECT_EQ(texto(r), "El apoderado fue ingresado exitosamente");
    EXPECT_EQ(r.mensajes.front().title, "Lista negra");
    const QStringList compartida = filas(*comunes, "fnza_lista_negra_apoderados");
    ASSERT_EQ(compartida.size(), 1);
    EXPECT_EQ(compartida, filas(*campus, "fnza_lista_negra_apoderados"));
    // The RUT rewritten, the holder's as typed, the amount in whole pesos, the bank without its "B".
    EXPECT_TRUE(compartida[0].startsWith("12345678-5|Ana María|Soto|Rojas|QRA001|Cheque protestado|7654321-6|Luis|Soto|Vera|0|3|2025|1|"))
        << compartida[0].toStdString();
    EXPECT_TRUE(compartida[0].endsWith("|12|4411|150000|225551234|2025-03-05")) << compartida[0].toStdString();

    const ResultadoListaNegra otra = inserta(apoderado());
    EXPECT_EQ(otra.estado, Estado::Rechazado);
    EXPECT_EQ(texto(otra), "El apoderado ya se encuentra ingresado");
    CajasApoderado motivo = apoderado();
    motivo.motivo = "Otro motivo";
    EXPECT_EQ(inserta(motivo).estado, Estado::Hecho);
    CajasApoderado cheque = apoderado();
    cheque.numeroCheque = "4412";
    EXPECT_EQ(inserta(cheque).estado, Estado::Hecho);
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados"), 3);
    EXPECT_EQ(filas(*comunes, "fnza_lista_negra_apoderados"), filas(*campus, "fnza_lista_negra_apoderados"));

    // A student's key is the RUT, year and month.
    EXPECT_EQ(inserta(alumno()).estado, Estado::Hecho);
    // The reason is not part of a student's key, so this entry is still a duplicate, whereas the
    // one for May below is new. Two rows are left in each copy.
    CajasAlumno otroMotivo = alumno();
    otroMotivo.motivo = "Otra cosa";
    EXPECT_EQ(texto(inserta(otroMotivo)), "El alumno ya se encuentra ingresado");
    CajasAlumno mayo = alumno();
    mayo.mes = "Mayo";
    EXPECT_EQ(texto(inserta(mayo)), "El alumno fue ingresado exitosamente");
    EXPECT_EQ(filas(*comunes, "fnza_lista_negra_alumnos"), filas(*campus, "fnza_lista_negra_alumnos"));
    EXPECT_EQ(filas(*comunes, "fnza_lista_negra_alumnos").size(), 2);
}

// Goes through the six writes with different boxes ticked and checks which log gets a row. A
// guardian's insert logs the block, a student's insert and both changes log the permit, a
// guardian's deletion goes to the campus log and a student's to the shared one.
TEST_F(ListaNegraTest, CadaEscrituraDejaSuFilaDeRegistroSegunLasCasillas)
{
    enum Op { InsApo, ModApo, EliApo, InsAlu, ModAlu, EliAlu };
    struct Caso {
        Op op;
        bool bloqueado, autorizado;
        const char* log;        // the shared log's row, empty: none
        int bitacoraCampus;     // rows of the campus finance log
    };
    const QString apo = "12345678-5/12345678-5/";
    const QString alu = "11111111-1/11111111-1/";
    // With both boxes ticked, a guardian's insert leaves only the block row, and with just the
    // permit ticked it leaves none. For a student it is the other way round: the permit is logged
    // and the block is not.
    const Caso casos[] = {
        {InsApo, true, false, "Bloqueo de Apoderado/Se bloqueo a apoderado Soto Rojas Ana María con rut 12345678-5", 0},
        {InsApo, false, true, "", 0},
        {InsApo, true, true, "Bloqueo de Apoderado/Se bloqueo a apoderado Soto Rojas Ana María con rut 12345678-5", 0},
        {InsApo, false, false, "", 0},
        {ModApo, false, true, "Permiso/el usuario autorizo matricula para este apoderado", 0},
        {ModApo, true, false, "", 0},
        {EliApo, false, false, "", 1},
        {InsAlu, false, true, "Permiso/el usuario autorizo matricula para este alumno", 0},
        {InsAlu, true, false, "", 0},
        {ModAlu, false, true, "Permiso/el usuario autorizo matricula para este alumno", 0},
        {ModAlu, true, false, "", 0},
        {EliAlu, false, false, "Eliminación/Eliminación de alumno de la lista negra", 0},
    };
    for (const Caso& k : casos) {
        // The cases reuse the same RUT, year and month, so a row left by the previous one would
        // make the next insert a duplicate.
        comunes->execute("DELETE FROM fnza_lista_negra_apoderados");
        comunes->execute("DELETE FROM fnza_lista_negra_alumnos");
        campus->execute("DELETE FROM fnza_lista_negra_apoderados");
        campus->execute("DELETE FROM fnza_lista_negra_alumnos");
        campus->execute("DELETE FROM fnza_historico_log");
        const bool deApoderado = k.op == InsApo || k.op == ModApo || k.op == EliApo;
        if (k.op != InsApo && k.op != InsAlu) {
            // A row to change or delete, entered with neither box ticked.
            CajasApoderado a = apoderado();
            // Starting unticked, the change under test is what sets the box, so a log row can be
            // put down to that change.
            a.bloqueado = false;
            CajasAlumno b = alumno();
            b.bloqueado = false;
            ASSERT_TRUE(deApoderado ? inserta(a).hecho() : inserta(b).hecho());
        }
        // Cleared after the preparatory insert, so what logs() returns comes from the operation
        // under test alone.
        comunes->execute("DELETE FROM fnza_historico_log_bloqueados");
        ResultadoListaNegra r;
        CajasApoderado a = apoderado();
        a.bloqueado = k.bloqueado;
        a.autorizado = k.autorizado;
        CajasAlumno b = alumno();
        b.bloqueado = k.bloqueado;
        b.autorizado = k.autorizado;
        switch (k.op) {
        case InsApo: r = inserta(a); break;
        case InsAlu: r = inserta(b); break;
        // The load is made in the argument itself, right before the change, so nothing can differ
        // from the current row and no conflict comes into play.
        case ModApo: r = ModificaApoderado(a, verApoderado(2025, 3), *comunes, *campus); break;
        case ModAlu: r = ModificaAlumno(b, verAlumno(), *comunes, *campus); break;
        case EliApo: r = EliminaApoderado(kRutApo, "Marzo", verApoderado(2025, 3), *comunes, *campus); break;
        case EliAlu: r = EliminaAlumno(kRutAlu, "Abril", verAlumno(), *comunes, *campus); break;
        }
        // The position in the table, for the failure messages. It works because k is a reference
        // into casos; with a copy the subtraction would have no meaning.
        const int n = static_cast<int>(&k - casos);
        ASSERT_EQ(r.estado, Estado::Hecho) << n << " " << texto(r).toStdString();
        const QStringList esperado =
            QString::fromUtf8(k.log).isEmpty()
                ? QStringList{}
                : QStringList{(deApoderado ? apo : alu) + QString::fromUtf8(k.log) + "/jperez/10.0.0.5"};
        EXPECT_EQ(logs(), esperado) << n;
        // The text is matched inside the query, so a row with any other wording counts as missing.
        // The guardian's RUT fills both identity columns, and both folios are 0 because no
        // document range is involved.
        EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_historico_log WHERE ci_alu = '12345678-5' AND "
                                  "run_apo = '12345678-5' AND accion = 'Eliminación' AND accion_detalle = "
                                  "'Eliminación de apoderado de la lista negra' AND folio_inicial = 0 AND folio_final = 0"),
                  k.bitacoraCampus)
            << n;
    }
}

TEST_F(ListaNegraTest, ElRutSeReescribeYSeRechazaElMalo)
{
    struct Caso {
        const char* numero;
        const char* digito;
        const char* guardado;  // empty: "Rut invalido"
    };
    // The accepted rows show dots removed, padding to eight digits and a lower case k raised. The
    // digits hold under modulo 11: 1234567 sums to 106, remainder 7, giving 4; 10000013 sums to
    // 12, remainder 1, giving 10, written K. For 12345678 the digit is 5, so 4 is refused.
    const Caso casos[] = {
        {"12.345.678", "5", "12345678-5"}, {"1234567", "4", "01234567-4"}, {"10000013", "k", "10000013-K"},
        {"12345678", "4", ""},             {"", "", ""},
    };
    for (const Caso& k : casos) {
        // The check below reads ci_apo with no condition, so the shared table may hold only this
        // case's guardian. The student rows can pile up because their lookup filters by RUT.
        comunes->execute("DELETE FROM fnza_lista_negra_apoderados");
        CajasApoderado a = apoderado();
        a.rut = k.numero;
        a.digito = k.digito;
        CajasAlumno b = alumno();
        b.rut = k.numero;
        b.digito = k.digito;
        const ResultadoListaNegra ra = inserta(a);
        const ResultadoListaNegra rb = inserta(b);
        if (QString::fromLatin1(k.guardado).isEmpty()) {
            // The guardian's empty boxes stop at the required-field test first.
            if (QString::fromLatin1(k.numero).isEmpty()) {
                EXPECT_EQ(texto(ra), "Debe ingresar el rut del apoderado");
            } else {
                EXPECT_EQ(texto(ra), "Rut invalido");
                EXPECT_EQ(ra.mensajes.front().icon, platform::Icon::Critical);
            }
            EXPECT_EQ(texto(rb), "Rut invalido") << k.numero;
            // Students have no separate test for empty boxes, so an empty RUT and a wrong check
            // digit both end in the same message and send the focus to the same control.
            EXPECT_EQ(rb.control, "txt_rut_alu");
            continue;
        }
        EXPECT_EQ(ra.estado, Estado::Hecho) << k.numero;
        EXPECT_EQ(rb.estado, Estado::Hecho) << k.numero;
        EXPECT_EQ(comunes->scalar("SELECT ci_apo FROM fnza_lista_negra_apoderados").toString(), k.guardado);
        EXPECT_EQ(campus->scalar("SELECT ci_alu FROM fnza_lista_negra_alumnos WHERE ci_alu = ?", {k.guardado}).toString(),
                  k.guardado);
    }
}

// Spoils one or two boxes at a time and checks which refusal comes out. Where two are spoiled, the
// one reported is the earlier in the checking order, so changing that order breaks the first three
// cases.
TEST_F(ListaNegraTest, LasCajasSeExigenEnSuOrdenYNadaSeCortaNiSeLeeMal)
{
    // The lambdas capture nothing, so they convert to the plain function pointer. A null mensaje
    // means that the wording is left open: the case then only asks for some message and the right
    // control.
    struct Caso {
        void (*cambia)(CajasApoderado&);
        const char* mensaje;
        const char* control;
    };
    const Caso casos[] = {
        {[](CajasApoderado& c) { c.rut.clear(); c.nombres.clear(); }, "Debe ingresar el rut del apoderado", "txt_rut_apo"},
        {[](CajasApoderado& c) { c.digito.clear(); c.apellidoMaterno.clear(); }, "Debe ingresar el digito verificador", "txt_dig_apo"},
        {[](CajasApoderado& c) { c.nombres.clear(); c.textoColegio.clear(); }, "Debe ingresar el nombre del apoderado", "txt_nom_apo"},
        {[](CajasApoderado& c) { c.apellidoPaterno.clear(); }, "Debe ingresar el apellido paterno del apoderado", "txt_ape_pat_apo"},
        {[](CajasApoderado& c) { c.apellidoMaterno.clear(); }, "Debe ingresar el apellido materno del apoderado", "txt_ape_mat_apo"},
        // A box of blanks is an empty one.
        {[](CajasApoderado& c) { c.nombres = "   "; }, "Debe ingresar el nombre del apoderado", "txt_nom_apo"},
        {[](CajasApoderado& c) { c.apellidoPaterno = " \t "; }, "Debe ingresar el apellido paterno del apoderado", "txt_ape_pat_apo"},
        {[](CajasApoderado& c) { c.rut = "  "; }, "Debe ingresar el rut del apoderado", "txt_rut_apo"},
        {[](CajasApoderado& c) { c.textoColegio.clear(); }, "Debe seleccionar un colegio", "IC1"},
        {[](CajasApoderado& c) { c.colegio.clear(); }, "Debe seleccionar un colegio", "IC1"},  // a text that selects none
        {[](CajasApoderado& c) { c.agno = "2O25"; }, "El año «2O25» no es válido: elija un año de la lista «Año».", "cb_agno"},
        {[](CajasApoderado& c) { c.agno.clear(); }, "Debe seleccionar el año", "cb_agno"},
        {[](CajasApoderado& c) { c.mes = "Marzo."; }, "Debe seleccionar el mes", "cb_mes"},
        {[](CajasApoderado& c) { c.monto = "12,5"; }, nullptr, "txt_monto"},
        {[](CajasApoderado& c) { c.nombres = QString(61, 'A'); }, nullptr, "txt_nom_apo"},
        {[](CajasApoderado& c) { c.motivo = QString(256, 'x'); }, nullptr, "txt_glosa"},
    };
    for (const Caso& k : casos) {
        CajasApoderado c = apoderado();
        k.cambia(c);
        const ResultadoListaNegra r = inserta(c);
        EXPECT_EQ(r.estado, Estado::Rechazado) << k.control;
        EXPECT_EQ(r.control, k.control);
        if (k.mensaje)
            EXPECT_EQ(texto(r), QString::fromUtf8(k.mensaje));
        else
            EXPECT_FALSE(texto(r).isEmpty());
    }
    // Checked once after the loop: a single row here would mean that one of the refused entries
    // had been written all the same.
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados"), 0);
    EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados"), 0);
    // The length refusal has to name the box. The 61 letters are refused outright, not cut to fit
    // the column.
    const auto largo = inserta([] { auto c = apoderado(); c.nombres = QString(61, 'A'); return c; }());
    EXPECT_TRUE(texto(largo).contains("Nombres")) << texto(largo).toStdString();

    // An empty amount is 0; "150.000" is 150,000 pesos; the student's campus message.
    CajasApoderado sinMonto = apoderado();
    sinMonto.monto.clear();
    ASSERT_EQ(inserta(sinMonto).estado, Estado::Hecho);
    EXPECT_EQ(cuenta(*comunes, "SELECT monto_cheque FROM fnza_lista_negra_apoderados"), 0);
    // Only the key is cleared and the text stays, as when the typed text matches no item of the
    // list. The student's refusal is worded differently from the guardian's and has no title.
    CajasAlumno sinColegio = alumno();
    sinColegio.colegio.clear();
    const ResultadoListaNegra r = inserta(sinColegio);
    EXPECT_EQ(texto(r), "Debe seleccionar colegio");
    EXPECT_TRUE(r.mensajes.front().title.isEmpty());
}

// Starts from three rows that differ by cheque or month, so a change reaching beyond the loaded
// row would show up in the others.
TEST_F(ListaNegraTest, ModificarCambiaSoloElRegistroCargado)
{
    ASSERT_TRUE(inserta(apoderado()).hecho());
    CajasApoderado segundo = apoderado();
    segundo.numeroCheque = "4412";
    segundo.monto = "90.000";
    ASSERT_TRUE(inserta(segundo).hecho());
    CajasApoderado febrero = apoderado();
    febrero.mes = "Febrero";
    ASSERT_TRUE(inserta(febrero).hecho());

    // The viewed March row (the first cheque) moves to April by the month's box; the other stays.
    CargaApoderado carga = verApoderado(2025, 3);
    ASSERT_TRUE(carga.mostrada);
    // Two rows share this year and month, and the first is the one shown. The rest of the test
    // depends on that being cheque 4411.
    ASSERT_EQ(carga.mostrada->numeroCheque, "4411");
    CajasApoderado c = cajasDe(*carga.mostrada);
    c.mes = "Abril";
    c.colegio = "QRA001ANX";  // an annex's nine-character code, the selected item's key
    const ResultadoListaNegra r = ModificaApoderado(c, carga, *comunes, *campus);
    ASSERT_EQ(r.estado, Estado::Hecho) << texto(r).toStdString();
    EXPECT_EQ(texto(r), "Los datos del apoderado fueron modificados exitosamente");
    EXPECT_EQ(r.mensajes.front().title, "Modificación de datos del apoderado");
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE mes = 4 AND numero_cheque = '4411' "
                               "AND colegio = 'QRA001ANX'"),
              1);
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE mes = 3 AND numero_cheque = '4412' "
                               "AND monto_cheque = 90000 AND colegio = 'QRA001'"),
              1);
    EXPECT_EQ(filas(*comunes, "fnza_lista_negra_apoderados"), filas(*campus, "fnza_lista_negra_apoderados"));

    // Another year is refused; nothing changes.
    const QStringList antes = fotografia();
    carga = verApoderado(2025, 2);
    // The month of a loaded row may change but its year may not: 2026 against a row of 2025 is
    // refused at the year box, before anything is written.
    c = cajasDe(*carga.mostrada);
    c.agno = "2026";
    EXPECT_EQ(ModificaApoderado(c, carga, *comunes, *campus).control, "cb_agno");
    EXPECT_EQ(fotografia(), antes);

    // The row deleted meanwhile: nothing written, no log row.
    c = cajasDe(*carga.mostrada);
    // Ticking the permit would add a log row if the change went through, which gives the snapshot
    // below something to catch.
    c.autorizado = true;
    // Removed from the shared copy only, with the campus row left in place. The baseline is taken
    // after this, so the comparison covers just what the refused change did.
    comunes->execute("DELETE FROM fnza_lista_negra_apoderados WHERE mes = 2");
    const QStringList sinFebrero = fotografia();
    const ResultadoListaNegra ida = ModificaApoderado(c, carga, *comunes, *campus);
    EXPECT_EQ(texto(ida), "El registro ya no existe. Búsquelo de nuevo.");
    EXPECT_EQ(ida.estado, Estado::Rechazado);
    EXPECT_EQ(fotografia(), sinFebrero);
}

// Compares three versions of a field: as loaded, as stored now and as in the box. If only the
// other side changed it, the stored value stays; if only the window did, the box wins; if both
// did, the change is refused and the field named.
TEST_F(ListaNegraTest, ModificarNoPisaLoQueOtroCambioDesdeQueSeCargo)
{
    ASSERT_TRUE(inserta(apoderado()).hecho());
    const CargaApoderado carga = verApoderado(2025, 3);
    auto otro = comunesDb.openAnother();
    // Done in both databases, so the copies still agree before the change and can be compared with
    // each other afterwards.
    otro->execute("UPDATE fnza_lista_negra_apoderados SET telefono_cheque = '999' WHERE ci_apo = ?", {kRutApo});
    campus->execute("UPDATE fnza_lista_negra_apoderados SET telefono_cheque = '999' WHERE ci_apo = ?", {kRutApo});

    // The window changed the telephone too: refused, named.
    CajasApoderado c = cajasDe(*carga.mostrada);
    // Loaded as 225551234, stored by now as 999 and typed as 111: three different values, so
    // neither side can be chosen and the row is left as it is.
    c.telefono = "111";
    const ResultadoListaNegra choque = ModificaApoderado(c, carga, *comunes, *campus);
    EXPECT_EQ(choque.estado, Estado::Rechazado);
    EXPECT_TRUE(texto(choque).contains("«Telefono»")) << texto(choque).toStdString();
    EXPECT_EQ(choque.omitidas, QStringList{"Marzo de 2025, cheque 4411, «Cheque protestado»"});

    // The window changed the reason only: the other's telephone stays, in both copies.
    c = cajasDe(*carga.mostrada);
    // Built again from the same old load, so the telephone box still holds the loaded number.
    // Being equal to the load it counts as untouched, and the stored 999 survives.
    c.motivo = "Protesto aclarado";
    ASSERT_EQ(ModificaApoderado(c, carga, *comunes, *campus).estado, Estado::Hecho);
    EXPECT_EQ(comunes->scalar("SELECT CONCAT(motivo, '/', telefono_cheque) FROM fnza_lista_negra_apoderados").toString(),
              "Protesto aclarado/999");
    EXPECT_EQ(filas(*comunes, "fnza_lista_negra_apoderados"), filas(*campus, "fnza_lista_negra_apoderados"));

    // A row the cheque office released since the load is skipped, named.
    const CargaApoderado otraCarga = verApoderado(2025, 3);
    // Runs on the other connection after the load. The edit below touches only the name, yet the
    // row is skipped instead of merged as in the telephone case.
    data::LiberaListaNegra(kRutApo, *otro);
    c = cajasDe(*otraCarga.mostrada);
    c.nombres = "Ana";
    const ResultadoListaNegra liberada = ModificaApoderado(c, otraCarga, *comunes, *campus);
    EXPECT_EQ(liberada.estado, Estado::Rechazado);
    EXPECT_EQ(liberada.omitidas.size(), 1);
    EXPECT_EQ(comunes->scalar("SELECT nom_apo FROM fnza_lista_negra_apoderados").toString(), "Ana María");
}

TEST_F(ListaNegraTest, ModificarUnAlumnoLoMueveDeMesYNoDeAnno)
{
    ASSERT_TRUE(inserta(alumno()).hecho());
    CajasAlumno mayo = alumno();
    mayo.mes = "Mayo";
    ASSERT_TRUE(inserta(mayo).hecho());
    CargaAlumno carga = verAlumno();
    ASSERT_EQ(carga.mostrada->mes, 4);
    CajasAlumno c = alumno();
    // April moves onto May, which already has a row for this student, so the duplicate check of
    // the insert applies to changes as well. The refusal wrote nothing, so the same load serves
    // for the move to June.
    c.mes = "Mayo";
    EXPECT_EQ(texto(ModificaAlumno(c, carga, *comunes, *campus)), "El alumno ya se encuentra ingresado");
    c.mes = "Junio";
    c.autorizado = true;
    const ResultadoListaNegra r = ModificaAlumno(c, carga, *comunes, *campus);
    ASSERT_EQ(r.estado, Estado::Hecho) << texto(r).toStdString();
    EXPECT_EQ(texto(r), "Los datos del alumno fueron modificados exitosamente");
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_alumnos WHERE mes = 6 AND autorizado = 1"), 1);
    EXPECT_EQ(filas(*comunes, "fnza_lista_negra_alumnos"), filas(*campus, "fnza_lista_negra_alumnos"));
    // The row has just been changed, so the earlier load is out of date. With a fresh one, the
    // refusal that follows can only come from the year.
    carga = verAlumno();
    c.agno = "2024";
    EXPECT_EQ(ModificaAlumno(c, carga, *comunes, *campus).control, "cb_agnos");
}

TEST_F(ListaNegraTest, EliminarQuitaElMesDeTodosLosAnnosYCopiaUnaVez)
{
    // March rows in two years plus one for April: the deletion goes by month, so it must take both
    // March rows and leave April.
    for (const char* agno : {"2024", "2025"}) {
        CajasApoderado c = apoderado();
        c.agno = agno;
        ASSERT_TRUE(inserta(c).hecho());
    }
    CajasApoderado abril = apoderado();
    abril.mes = "Abril";
    ASSERT_TRUE(inserta(abril).hecho());

    const ResultadoListaNegra r = EliminaApoderado(kRutApo, "Marzo", verApoderado(2025, 3), *comunes, *campus);
    ASSERT_EQ(r.estado, Estado::Hecho) << texto(r).toStdString();
    EXPECT_EQ(texto(r), "El apoderado fue eliminado exitosamente de la lista negra");
    for (platform::Connection* cn : {comunes.get(), campus.get()}) {
        EXPECT_EQ(cuenta(*cn, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE mes = 3"), 0);
        EXPECT_EQ(cuenta(*cn, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE mes = 4"), 1);
    }
    // Every row of the guardian was copied; the copies keep no month, so 2025's March and April rows
    // make one copy, and 2024's another.
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"), 2);

    // The same rows again, deleted again: no copy twice.
    for (const char* agno : {"2024", "2025"}) {
        CajasApoderado c = apoderado();
        c.agno = agno;
        ASSERT_TRUE(inserta(c).hecho());
    }
    // The second deletion finds rows equal to those already copied, so the count stays at 2
    // instead of growing with each round of entering and deleting.
    ASSERT_EQ(EliminaApoderado(kRutApo, "Marzo", verApoderado(2025, 3), *comunes, *campus).estado, Estado::Hecho);
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"), 2);

    // An empty month, and a month without rows: nothing written, the copies and logs included.
    const QStringList antes = fotografia();
    const ResultadoListaNegra vacio = EliminaApoderado(kRutApo, "", verApoderado(2025, 3), *comunes, *campus);
    EXPECT_EQ(texto(vacio), "Debe seleccionar el mes");
    EXPECT_EQ(vacio.control, "cb_mes");
    // No row exists for July, so nothing is shown in this load. The deletion is refused with a
    // message that names the month instead of reporting an empty success.
    const ResultadoListaNegra sinFilas = EliminaApoderado(kRutApo, "Julio", verApoderado(2025, 7), *comunes, *campus);
    EXPECT_EQ(sinFilas.estado, Estado::Rechazado);
    EXPECT_TRUE(texto(sinFilas).contains("Julio")) << texto(sinFilas).toStdString();
    EXPECT_EQ(fotografia(), antes);
}

TEST_F(ListaNegraTest, EliminarDejaYNombraLoQueOtroCambioDesdeQueSeCargo)
{
    for (const char* agno : {"2024", "2025"}) {
        CajasApoderado c = apoderado();
        c.agno = agno;
        ASSERT_TRUE(inserta(c).hecho());
    }
    // The load shows 2025 but carries the guardian's other rows too. That is how the deletion can
    // tell that the 2024 row has changed.
    const CargaApoderado carga = verApoderado(2025, 3);
    auto otro = comunesDb.openAnother();
    otro->execute("UPDATE fnza_lista_negra_apoderados SET motivo = 'Repactado' WHERE agno = 2024");
    const ResultadoListaNegra r = EliminaApoderado(kRutApo, "Marzo", carga, *comunes, *campus);
    ASSERT_EQ(r.estado, Estado::Hecho) << texto(r).toStdString();
    // The skipped row is described with its current reason, «Repactado», not the loaded one, so
    // the user sees what the other person wrote. The operation still counts as done because the
    // 2025 row was deleted.
    EXPECT_EQ(r.omitidas, QStringList{"Marzo de 2024, cheque 4411, «Repactado»"});
    EXPECT_TRUE(texto(r).contains("Marzo de 2024")) << texto(r).toStdString();
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE agno = 2024"), 1);
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE agno = 2025"), 0);
    // The change was made in the shared copy only, but skipping a row spares its campus twin as
    // well.
    EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE agno = 2024"), 1);
    EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE agno = 2025"), 0);
    // Only the row still as loaded was copied.
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados"), 1);
}

// Unlike a guardian's, a student's deletion touches only the shared list: both campus rows stay
// while the shared ones are copied aside and removed.
TEST_F(ListaNegraTest, UnAlumnoEliminadoSigueEnLaCopiaDelColegio)
{
    for (const char* agno : {"2024", "2025"}) {
        CajasAlumno c = alumno();
        c.agno = agno;
        ASSERT_TRUE(inserta(c).hecho());
    }
    const ResultadoListaNegra r = EliminaAlumno(kRutAlu, "Abril", verAlumno(), *comunes, *campus);
    ASSERT_EQ(r.estado, Estado::Hecho) << texto(r).toStdString();
    EXPECT_EQ(texto(r), "El alumno fue eliminado exitosamente");
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_alumnos"), 0);
    EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_lista_negra_alumnos"), 2);
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_alumnos_eliminados"), 2);
    // By now the student has no shared rows, so the load is empty. The missing month is still what
    // gets reported.
    EXPECT_EQ(texto(EliminaAlumno(kRutAlu, "", verAlumno(), *comunes, *campus)), "Debe seleccionar el mes");
}

// A failure at any statement of an operation leaves both databases as they were; a failure at the
// campus commit leaves the shared one written and says so.
TEST_F(ListaNegraTest, UnaFallaEnCualquierSentenciaNoDejaNadaAMedias)
{
    // April for both people leaves March free for the guardian insert and May for the student one,
    // so neither meets a duplicate.
    CajasApoderado dos = apoderado();
    dos.mes = "Abril";
    ASSERT_TRUE(inserta(dos).hecho());
    ASSERT_TRUE(inserta(alumno()).hecho());
    // Each prepares what its window loaded, then gives the operation to run.
    using Corre = std::function<ResultadoListaNegra()>;
    struct Operacion {
        const char* nombre;
        // Split in two so that loading happens before the fault is armed. The statements of the
        // load are then neither counted nor made to fail.
        std::function<Corre()> prepara;
    };
    const std::vector<Operacion> operaciones{
        {"inserta apoderado", [&]() -> Corre { return [&] { return inserta(apoderado()); }; }},
        {"inserta alumno",
         [&]() -> Corre {
             return [&] {
                 auto c = alumno();
                 c.mes = "Mayo";
                 // The permit makes the insert write its log row too, which brings that statement
                 // within reach of the fault.
                 c.autorizado = true;
                 return inserta(c);
             };
         }},
        {"modifica apoderado",
         [&]() -> Corre {
             const auto carga = verApoderado(2025, 4);
             auto c = cajasDe(*carga.mostrada);
             c.mes = "Junio";
             c.autorizado = true;
             // Captured by value because c and carga are locals of the preparing lambda and are
             // gone when the returned function runs; references to them would dangle.
             return [=, this] { return ModificaApoderado(c, carga, *comunes, *campus); };
         }},
        {"modifica alumno",
         [&]() -> Corre {
             const auto carga = verAlumno();
             auto c = alumno();
             c.nombres = "Pedro Pablo";
             return [=, this] { return ModificaAlumno(c, carga, *comunes, *campus); };
         }},
        {"elimina apoderado",
         [&]() -> Corre {
             const auto carga = verApoderado(2025, 4);
             return [=, this] { return EliminaApoderado(kRutApo, "Abril", carga, *comunes, *campus); };
         }},
        {"elimina alumno",
         [&]() -> Corre {
             const auto carga = verAlumno();
             return [=, this] { return EliminaAlumno(kRutAlu, "Abril", carga, *comunes, *campus); };
         }},
    };
    const platform::DbError disco("HY000", 1021, "Disco lleno");
    for (const Operacion& op : operaciones) {
        const QStringList antes = fotografia();
        // Fails the first statement, then the second, and so on, until the operation sends fewer
        // than k. With five statements, rounds 1 to 5 fail and round 6 goes through. Each failed
        // round must leave the data untouched, or the next one would start from a different state.
        for (int k = 1;; ++k) {
            const Corre corre = op.prepara();
            int enviadas = 0;
            platform::setStatementFault([&](const platform::Connection& c, const QString&) -> std::optional<platform::DbError> {
                // Only the operation's two connections count, so a statement sent elsewhere cannot
                // shift the numbering.
                if (&c != comunes.get() && &c != campus.get())
                    return std::nullopt;
                return ++enviadas == k ? std::optional(disco) : std::nullopt;
            });
            const ResultadoListaNegra r = corre();
            // Disarmed before any check, because fotografia() uses the same two connections and
            // could run into the fault itself. The hook also refers to enviadas, which lives only
            // for this round.
            platform::setStatementFault({});
            if (enviadas < k) {
                // Every statement has failed once: the operation itself goes through.
                ASSERT_TRUE(r.hecho()) << op.nombre << " " << texto(r).toStdString();
                // Guards against an empty proof: if the hook saw no statements, the first round
                // would succeed and the loop would end having tested nothing.
                ASSERT_GT(k, 3) << op.nombre;
                break;
            }
            EXPECT_EQ(r.estado, Estado::Fallido) << op.nombre << " at " << k;
            EXPECT_TRUE(texto(r).contains("Disco lleno")) << op.nombre;
            EXPECT_EQ(fotografia(), antes) << op.nombre << " at " << k;
        }
        // Put back what the operation did, through the same path, for the next.
        comunes->execute("DELETE FROM fnza_lista_negra_apoderados");
        comunes->execute("DELETE FROM fnza_lista_negra_alumnos");
        campus->execute("DELETE FROM fnza_lista_negra_apoderados");
        campus->execute("DELETE FROM fnza_lista_negra_alumnos");
        ASSERT_TRUE(inserta(dos).hecho());
        ASSERT_TRUE(inserta(alumno()).hecho());
        // Cleared after the rows are entered again, since that insert logs a block. Old copies
        // must go too: a row that already has its copy is not copied twice, so a later deletion
        // would do less work.
        comunes->execute("DELETE FROM fnza_lista_negra_apoderados_eliminados");
        comunes->execute("DELETE FROM fnza_lista_negra_alumnos_eliminados");
        comunes->execute("DELETE FROM fnza_historico_log_bloqueados");
        campus->execute("DELETE FROM fnza_historico_log");
    }

    // The shared commit fails: nothing anywhere.
    {
        const QStringList antes = fotografia();
        platform::setCommitFault([&](const platform::Connection& c) -> std::optional<platform::DbError> {
            return &c == comunes.get() ? std::optional(disco) : std::nullopt;
        });
        const ResultadoListaNegra r = inserta(apoderado());
        // Removed before the snapshot, so that reading the databases runs without the fault in
        // place.
        platform::setCommitFault({});
        EXPECT_EQ(r.estado, Estado::Fallido);
        EXPECT_EQ(fotografia(), antes);
    }
    // The campus commit fails after the shared one: the shared row stays, the message names the person.
    platform::setCommitFault([&](const platform::Connection& c) -> std::optional<platform::DbError> {
        // The shared database commits first, so by the time this one fails the shared row can no
        // longer be undone. The outcome is therefore a state of its own instead of a plain
        // failure.
        return &c == campus.get() ? std::optional(disco) : std::nullopt;
    });
    const ResultadoListaNegra r = inserta(apoderado());
    platform::setCommitFault({});
    EXPECT_EQ(r.estado, Estado::CampusFallido);
    // hecho() is true for this state as well, because the entry does exist in the shared list.
    // Callers that need both copies written have to look at estado.
    EXPECT_TRUE(r.hecho());
    ASSERT_EQ(r.mensajes.size(), 2u);
    EXPECT_TRUE(r.mensajes[0].text.contains("12345678-5")) << r.mensajes[0].text.toStdString();
    EXPECT_TRUE(r.mensajes[0].text.contains("copia del colegio")) << r.mensajes[0].text.toStdString();
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE mes = 3"), 1);
    EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE mes = 3"), 0);
}

// Each thread stands for a workstation with its own pair of connections, both entering the same
// key at once. One must succeed and the other get the duplicate refusal.
TEST_F(ListaNegraTest, DosEstacionesQueIngresanLaMismaClaveDejanUnaFila)
{
    std::atomic<int> hechos{0}, repetidos{0};
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        // Capturing by reference is sound here because both threads are joined before the counters
        // and the fixture go away. The counters are atomic since both threads may add to them.
        hilos.emplace_back([&] {
            auto sc = comunesDb.openAnother();
            auto cc = db.openAnother();
            const ResultadoListaNegra r = InsertaApoderado(apoderado(), *sc, *cc);
            if (r.estado == Estado::Hecho)
                ++hechos;
            else if (texto(r) == "El apoderado ya se encuentra ingresado")
                ++repetidos;
        });
    }
    for (auto& h : hilos)
        h.join();
    // A third outcome, such as a database error, adds to neither counter, so requiring one of each
    // also rules that out.
    EXPECT_EQ(hechos, 1);
    EXPECT_EQ(repetidos, 1);
    EXPECT_EQ(cuenta(*comunes, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados"), 1);
    EXPECT_EQ(cuenta(*campus, "SELECT COUNT(*) FROM fnza_lista_negra_apoderados"), 1);
}

}  // namespace

namespace {

// The demo's blacklist: the same guardian rows in both copies, the student in the shared list from
// two campuses and in the campus copy from its own, the pre-school unit's nine-character code in
// both campus tables.
TEST(ListaNegraDemo, LasDosCopiasDeLaDemostracionCoinciden)
{
    // Built by hand because this is a plain TEST without the fixture. The campus gets its demo
    // rows through the loader, the shared one from its scripts, with the schema first because the
    // demo rows need its tables.
    test::TestDatabase campus;
    campus.loadDemoData({"finanzas_lista_negra"});
    test::TestDatabase comunes{test::TestDatabase::Comunes{}};
    test::runSqlFile(comunes.connection(), test::sourceDir() + "/db/comunes/comunes_kalmeo.sql");
    for (const char* f : {"deudores", "lista_negra"})
        test::runSqlFile(comunes.connection(), test::sourceDir() + "/db/comunes/demo/" + f + ".sql");
    platform::Connection& k = campus.connection();
    platform::Connection& c = comunes.connection();
    const auto enCampus = data::LeeListaNegraApoderado("15938271-0", k);
    const auto enComunes = data::LeeListaNegraApoderado("15938271-0", c);
    // Asserted, not just expected, because the loop and the month checks below index three
    // elements.
    ASSERT_EQ(enCampus.size(), 3u);
    ASSERT_EQ(enComunes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto a = enCampus[i], b = enComunes[i];
        // The ids belong to each database's own numbering, so they are levelled on local copies
        // before the rows are compared. The pairing by position relies on both reads returning the
        // rows in the same order.
        a.id = b.id = 0;
        EXPECT_TRUE(data::FilasIguales(a, b)) << i;
    }
    const auto guardianes = data::LeeListaNegraApoderado("15938271-0", c);
    EXPECT_EQ(guardianes[0].mes, 3);
    EXPECT_EQ(guardianes[1].mes, 3);
    EXPECT_EQ(guardianes[2].mes, 4);
    // The shared list holds the student once for each of two campuses, the campus copy only its
    // own row, so the counts differ by design.
    EXPECT_EQ(data::LeeListaNegraAlumno("26049382-5", c).size(), 2u);
    EXPECT_EQ(data::LeeListaNegraAlumno("26049382-5", k).size(), 1u);
    for (platform::Connection* cn : {&k, &c})
        EXPECT_EQ(cn->scalar("SELECT nombre FROM colegios WHERE colegio = 'QRB001NQX'").toString(), "ARDESSA BRISAL PARVULARIO");
}

}  // namespace
