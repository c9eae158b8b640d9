/*
 * Tests the editors of a student's record: personal data, guardian, and both parents with the
 * family. A save receives the values the window loaded and those it holds now, writes the
 * differences, and is refused if another workstation has changed one of the same fields meanwhile.
 * The tests play that workstation on a second connection between load and save, then read the rows
 * back as joined text. The validators of the first two forms are tested without a database, and
 * they also alter the form they check. FichaPadresTest builds on the rows of FichaEditoresTest.
 */
#include "students/records/ficha_alu_editores.h"

#include "students/admissions/ficha.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::students;

namespace {

// Keeps the texts in the order reported, because the tests compare that order too.
QStringList textosDe(const FallaValidacion& f)
{
    QStringList t;
    for (const auto& m : f.mensajes)
        t << m.text;
    return t;
}

// A current pupil with a record, one enrolled in an earlier year only, one withdrawn and one
// current without a record; a guardian of the first, once by the link of each year.
class FichaEditoresTest : public ::testing::Test {
protected:
    // The pupil's two links point to different people, the mother's RUT in 2025 and 12345678-5 in
    // 2026, so taking the wrong year shows at once. The pupils 10000003-3 and 10000004-4 have an
    // enrolment but no row in postulantes; they differ in that the first was withdrawn.
    void SetUp() override
    {
        for (const char* sql : {
                 "INSERT INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'SANTIAGO'), ('13110', 'LA FLORIDA')",
                 "INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu, fec_nacalu, sex_alu, ind_ext_alu, "
                 "dire_alu, cod_geo, fon_alu, contacto_emergencia_alu, fon_emergencia_alu, indigena, ind_embarazo, "
                 "rut_mad_alu, diferencial) VALUES "
                 "('10000001-1', 'ANA', 'ARAYA', 'SOTO', '2010-06-30', '2', 2, 'CALLE 1', '13101', '221234567', 'MAMA', "
                 "'+56988887777', '2', '2', '9000001-1', 'NO'), "
                 "('10000002-2', 'BETO', 'BRAVO', 'LUNA', '2011-01-01', '1', 2, 'CALLE 2', '13101', '', '', '', '2', '2', NULL, NULL)",
                 "INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_retiro) VALUES "
                 "('10000001-1', 2026, 'SI', '1111-11-11'), ('10000002-2', 2024, 'SI', '1111-11-11'), "
                 "('10000003-3', 2026, 'SI', '2026-03-31'), ('10000004-4', 2026, 'SI', '1111-11-11')",
                 "INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, cel_apo, email, "
                 "cod_conv, cod_tipo_apo) VALUES ('12345678-5', 'CARLOS', 'ROJAS', 'LUNA', 'EL ROBLE 4', '13101', "
                 "'+56211112222', 'carlos@correo.cl', 'N', '1')",
                 "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno, parent_apo) VALUES ('10000001-1', '9000001-1', 2025, 'Madre'), "
                 "('10000001-1', '12345678-5', 2026, 'Padre')",
             })
            cn().execute(QString::fromUtf8(sql));
    }
    platform::Connection& cn() { return db.connection(); }
    // CONCAT_WS skips a NULL together with its separator, which moves the later values to the
    // left. Wrap a column in COALESCE when a NULL has to be seen. The column list is pasted into
    // the statement, so pass literals there; the RUN is bound as a parameter.
    QString fila(const char* columnas, const char* run = "10000001-1")
    {
        return cn()
            .scalar(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM postulantes WHERE ci_alu = ?").arg(QString::fromLatin1(columnas)),
                    {QString::fromLatin1(run)})
            .toString();
    }
    // Ordered by id, so the lines come in the order they were written, each as user, colon and
    // action.
    QStringList logs()
    {
        QStringList l;
        const auto rs = cn().query("SELECT CONCAT(quien, ': ', log_accion) FROM log_ins_nuevo ORDER BY id");
        for (int i = 0; i < rs.recordCount(); ++i)
            l << rs.at(i, 0).toString();
        return l;
    }

    test::TestDatabase db;
};

TEST_F(FichaEditoresTest, OnlyCurrentPupilsAreFoundInAnyYear)
{
    EXPECT_EQ(BuscaFichaDatos("10000001-1", cn()).resultado, BusquedaFichaDatos::Encontrado);
    // The enrolment is of 2024 and was not withdrawn, so it still counts: the year plays no part.
    EXPECT_EQ(BuscaFichaDatos("10000002-2", cn()).resultado, BusquedaFichaDatos::Encontrado);
    EXPECT_EQ(BuscaFichaDatos("10000003-3", cn()).resultado, BusquedaFichaDatos::NoVigente);
    // Nuevo means a current enrolment without a row in postulantes, and leads to an insert. A
    // withdrawn pupil, or the RUN "-" that belongs to nobody, gets NoVigente instead.
    EXPECT_EQ(BuscaFichaDatos("10000004-4", cn()).resultado, BusquedaFichaDatos::Nuevo);
    EXPECT_EQ(BuscaFichaDatos("-", cn()).resultado, BusquedaFichaDatos::NoVigente);
    const BusquedaFichaDatos b = BuscaFichaDatos("10000001-1", cn());
    EXPECT_EQ(b.datos.nacimiento, QDate(2010, 6, 30));
    EXPECT_EQ(b.datos.fonoEmergencia, "+56988887777");
    EXPECT_EQ(b.datos.diferencial, "NO");
    // The fixture gives junaeb no value, and it is loaded as empty text.
    EXPECT_EQ(b.datos.junaeb, "");
    EXPECT_EQ(b.nombreComuna, "SANTIAGO");
}

// The save writes what the window changed: another workstation's change of another field stays,
// a change of the same field refuses the save and nothing is written.
TEST_F(FichaEditoresTest, TheSaveWritesChangedFieldsAndRefusesOneChangedElsewhere)
{
    // cargado stays untouched as the baseline. The edits go into copies, because the save finds
    // out what the window changed by comparing the two.
    const DatosFichaAlumno cargado = BuscaFichaDatos("10000001-1", cn()).datos;
    DatosFichaAlumno editado = cargado;
    editado.direccion = "PASAJE 9";
    editado.junaeb = "SI";
    auto otra = db.openAnother();
    // Made after the load, so the baseline holds 221234567 and the row 227654321.
    otra->execute("UPDATE postulantes SET fon_alu = '227654321' WHERE ci_alu = '10000001-1'");

    ResultadoFichaDatos r = GuardaFichaDatos("10000001-1", cargado, editado, "SECRE1", cn());
    ASSERT_FALSE(r.falla);
    EXPECT_EQ(r.nombreHub, "ARAYA SOTO ANA");
    // The phone differs from the row but not from the baseline, so it is not an edit of this
    // window: it is neither written nor refused. The other workstation's number survives.
    EXPECT_EQ(fila("dire_alu, fon_alu, junaeb, diferencial"), "PASAJE 9|227654321|SI|NO");
    EXPECT_EQ(logs(), QStringList({QString::fromUtf8("SECRE1: Se actualizaron los datos de 10000001-1 para su postulación")}));

    // A window loaded before the other's change: its change of the phone would undo the other's.
    DatosFichaAlumno telefono = cargado;
    // Now the same field has three values: 221234567 loaded, 227654321 stored and 221111111
    // wanted. Writing it would lose the stored one without a word.
    telefono.fono = "221111111";
    r = GuardaFichaDatos("10000001-1", cargado, telefono, "SECRE1", cn());
    ASSERT_TRUE(r.falla);
    EXPECT_EQ(r.falla->control, "fono");
    EXPECT_TRUE(r.falla->mensajes.at(0).text.contains(QString::fromUtf8("«Fono»")));
    EXPECT_EQ(fila("fon_alu"), "227654321");
    // The refused save adds no line to the log; the one left belongs to the first save.
    EXPECT_EQ(logs().size(), 1);
}

TEST_F(FichaEditoresTest, ACurrentPupilWithoutRecordIsInsertedWithoutTheFourLists)
{
    ASSERT_EQ(BuscaFichaDatos("10000004-4", cn()).resultado, BusquedaFichaDatos::Nuevo);
    DatosFichaAlumno d;
    d.nombres = "DANI";
    d.apellidoPaterno = "DIAZ";
    d.apellidoMaterno = "MORA";
    d.nacimiento = QDate(2012, 7, 1);
    d.sexo = "1";
    d.extranjero = "2";
    d.direccion = "CALLE 4";
    d.codGeo = "13110";
    d.fono = "22";
    d.contactoEmergencia = "PAPA";
    d.fonoEmergencia = "+56912345678";
    // The form says NO for all four lists, but the row read below has NULL in diferencial and
    // junaeb: an insert does not take them from the form.
    d.diferencial = d.solidario = d.integrado = d.junaeb = "NO";
    // nullopt as the loaded value says that the search found no row, so the save inserts instead
    // of comparing.
    ASSERT_FALSE(GuardaFichaDatos("10000004-4", std::nullopt, d, "SECRE1", cn()).falla);
    EXPECT_EQ(fila("nom_alu, fec_nacalu, sex_alu, cod_geo, fon_emergencia_alu, VI_Sol_Car_Esc, VI_FOR_EXI_REL, "
                   "COALESCE(diferencial, 'nulo'), COALESCE(junaeb, 'nulo')",
                   "10000004-4"),
              "DANI|2012-07-01|1|13110|+56912345678|0|-1|nulo|nulo");
    EXPECT_EQ(logs(), QStringList({QString::fromUtf8("SECRE1: Se ingreso un nuevo inscrito 10000004-4 para su postulación")}));
    // Someone else inserted it first: a second insert from a stale search is refused.
    EXPECT_TRUE(GuardaFichaDatos("10000004-4", std::nullopt, d, "SECRE1", cn()).falla);
    // No search, no RUN: nothing is written.
    EXPECT_TRUE(GuardaFichaDatos("-", std::nullopt, d, "SECRE1", cn()).falla);
    // Neither refusal is logged, so the line of the insert is still the only one.
    EXPECT_EQ(logs().size(), 1);
}

TEST(ValidaFichaDatos, ChecksRunInThePartsOrder)
{
    // Builds a form that passes. The cases need a new one every time, because the validator writes
    // into the form it is given.
    auto completo = [] {
        FormularioFichaDatos f;
        f.cuerpo = "10000001";
        f.comuna = "SANTIAGO";
        f.numeroEmergencia = "88887777";
        DatosFichaAlumno& d = f.datos;
        d.nombres = "ANA";
        d.apellidoPaterno = "ARAYA";
        d.apellidoMaterno = "SOTO";
        d.direccion = "CALLE";
        d.fono = "221234567";
        d.sexo = "2";
        d.extranjero = "2";
        d.contactoEmergencia = "MAMA";
        d.embarazo = "1";
        return f;
    };
    const QString faltan = "Faltan Datos";
    // The cases with two bad fields show the order: e-mail, then phone, then emergency phone, with
    // a stop at the first that fails. Empty fields are gathered instead, one message for each, and
    // control names the last of them.
    const struct {
        const char* nombre;
        std::function<void(FormularioFichaDatos&)> cambia;
        QStringList mensajes;
        const char* control;
    } casos[] = {
        {"complete", [](FormularioFichaDatos&) {}, {}, ""},
        {"bad e-mail", [](FormularioFichaDatos& f) { f.datos.email = "ana@"; f.datos.fono = "x"; },
         {QString::fromUtf8("Debe ingresar dirección de correo electrónico valida")}, "email"},
        {"phone", [](FormularioFichaDatos& f) { f.datos.fono = "22-12"; f.numeroEmergencia = "x"; },
         {QString::fromUtf8("Teléfono Alumno no puede contener caracteres")}, "fono"},
        {"emergency phone", [](FormularioFichaDatos& f) { f.numeroEmergencia = "8888a"; },
         {QString::fromUtf8("Teléfono de emergencia no puede contener caracteres")}, "fono_eme"},
        {"three empty", [](FormularioFichaDatos& f) { f.datos.nombres = " "; f.datos.direccion.clear(); f.datos.contactoEmergencia.clear(); },
         {faltan, faltan, faltan}, "emegencia"},
    };
    for (const auto& c : casos) {
        FormularioFichaDatos f = completo();
        c.cambia(f);
        const auto falla = ValidaFichaDatos(f);
        EXPECT_EQ(falla ? textosDe(*falla) : QStringList(), c.mensajes) << c.nombre;
        EXPECT_EQ(falla ? falla->control : QString(), QString::fromLatin1(c.control)) << c.nombre;
    }
    FormularioFichaDatos f = completo();
    f.datos.email = "ana@";
    ValidaFichaDatos(f);
    EXPECT_EQ(f.datos.email, "");  // the box is emptied: a second save goes without it
    EXPECT_FALSE(ValidaFichaDatos(f));
    // The form holds embarazo "1". With sexo "1" the validator overwrites it with "2" and does not
    // report it.
    f.datos.sexo = "1";
    ValidaFichaDatos(f);
    EXPECT_EQ(f.datos.embarazo, "2");
}

TEST(ValidaApoderadoFicha, ChecksRunInThePartsOrder)
{
    // The RUT must have a valid check digit. For 12345678, the digits from the right times 2, 3,
    // 4, 5, 6, 7, 2, 3 add up to 138; 138 modulo 11 is 6, and 11 - 6 gives 5.
    auto completo = [] {
        FormularioApoderado f;
        f.cuerpo = "12345678";
        f.digito = "5";
        f.nombres = "CARLOS";
        f.apellidoPaterno = "ROJAS";
        f.apellidoMaterno = "LUNA";
        f.direccion = "EL ROBLE 4";
        f.comuna = "SANTIAGO";
        f.parentesco = "Padre";
        f.celular = "11112222";
        f.email = "carlos@correo.cl";
        return f;
    };
    const QString faltan = "Faltan Datos";
    const QString noGrabado = "No se grabo el apoderado";
    const struct {
        const char* nombre;
        std::function<void(FormularioApoderado&)> cambia;
        QStringList mensajes;
        const char* control;
    } casos[] = {
        {"complete", [](FormularioApoderado&) {}, {}, ""},
        {"work phone before mobile", [](FormularioApoderado& f) { f.fonoTrabajo = "2x"; f.celular = "x"; },
         {QString::fromUtf8("Teléfono Trabajo Apoderado no puede contener caracteres")}, "fonotra_apo"},
        {"mobile", [](FormularioApoderado& f) { f.celular = "9-1"; }, {"Celular no puede contener caracteres"}, "cel_apo"},
        {"no RUT", [](FormularioApoderado& f) { f.cuerpo.clear(); f.nombres.clear(); }, {noGrabado}, ""},
        {"three empty", [](FormularioApoderado& f) { f.email.clear(); f.apellidoMaterno.clear(); f.parentesco.clear(); },
         {faltan, faltan, faltan, noGrabado}, "cmb_apoparen"},
        {"wrong digit", [](FormularioApoderado& f) { f.digito = "4"; }, {noGrabado}, ""},
        {"short e-mail", [](FormularioApoderado& f) { f.email = "a@b.cl"; }, {"Correo no valido o no ingresado"}, "email_apo"},
        {"e-mail refused", [](FormularioApoderado& f) { f.email = "carlos@@correo.cl"; },
         {QString::fromUtf8("Debe ingresar dirección de correo electrónico valida")}, "email_apo"},
        {"leading zero", [](FormularioApoderado& f) { f.celular = "01112222"; }, {"Celular no valido o no ingresado"}, "cel_apo"},
        {"empty mobile", [](FormularioApoderado& f) { f.celular.clear(); }, {"Celular no valido o no ingresado"}, "cel_apo"},
    };
    for (const auto& c : casos) {
        FormularioApoderado f = completo();
        c.cambia(f);
        const auto falla = ValidaApoderadoFicha(f);
        EXPECT_EQ(falla ? textosDe(*falla) : QStringList(), c.mensajes) << c.nombre;
        EXPECT_EQ(falla ? falla->control : QString(), QString::fromLatin1(c.control)) << c.nombre;
    }
    FormularioApoderado f = completo();
    // An empty mobile is refused, and the box is left holding "0".
    f.celular.clear();
    ValidaApoderadoFicha(f);
    EXPECT_EQ(f.celular, "0");
    f = completo();
    // The refused address is removed from the box, so the user has to type it again.
    f.email = "a@b.cl";
    ValidaApoderadoFicha(f);
    EXPECT_EQ(f.email, "");
    f = completo();
    // The weighted sum of 22333444 is 100, and 100 modulo 11 is 1. 11 - 1 gives 10, which is
    // written K. A lower-case k passes and is stored in the form as a capital.
    f.cuerpo = "22333444";
    f.digito = "k";
    EXPECT_FALSE(ValidaApoderadoFicha(f));
    EXPECT_EQ(f.digito, "K");
}

TEST_F(FichaEditoresTest, TheGuardianComesFromTheLatestLinkAndItsSaveMergesTheRow)
{
    // The link of 2026 wins over that of 2025, and with it the relationship: Padre, not Madre.
    const auto vinculo = UltimoVinculoFicha("10000001-1", cn());
    ASSERT_TRUE(vinculo);
    EXPECT_EQ(vinculo->rutApo, "12345678-5");
    EXPECT_EQ(vinculo->parentesco, "Padre");
    // A pupil without links and one with a NULL mother both give no value, not an empty RUT.
    EXPECT_FALSE(UltimoVinculoFicha("10000002-2", cn()));
    EXPECT_EQ(RutMadreFicha("10000001-1", cn()), QString("9000001-1"));
    EXPECT_FALSE(RutMadreFicha("10000002-2", cn()));

    const auto cargado = BuscaApoderado("12345678-5", cn());
    ASSERT_TRUE(cargado);
    FormularioApoderado f;
    f.cuerpo = "12345678";
    f.digito = "5";
    f.nombres = cargado->nombres;
    f.apellidoPaterno = cargado->apellido1;
    // Typed in lower case on purpose. The row must go on holding LUNA, and the row inserted at the
    // end shows that the save turns the text into capitals.
    f.apellidoMaterno = "luna";
    f.direccion = cargado->direccion;
    // The form holds the name of the commune and the row its code: LA FLORIDA is stored as 13110.
    f.comuna = "LA FLORIDA";
    // The box holds the eight digits without prefix, and this save puts +569 in front. The stored
    // +56211112222 therefore becomes +56911112222.
    f.celular = "11112222";
    f.email = cargado->email;
    f.tipoApoderado = 1;
    auto otra = db.openAnother();
    // empresa is not filled in the form and noms_apo is shown as loaded, so neither is an edit of
    // this window and both new values must survive.
    otra->execute("UPDATE apoderados SET empresa = 'ACME', noms_apo = 'CARLOS ANDRES' WHERE rut_apo = '12345678-5'");
    // The window changed the commune; the names it shows are as loaded, so the other's stay.
    ASSERT_FALSE(GuardaApoderadoFicha(f, cargado, cn()));
    // Runs the query anew at each call, so the same lambda serves before and after the refused
    // save.
    const auto leido = [&] {
        return cn()
            .scalar("SELECT CONCAT_WS('|', noms_apo, ape2_apo, comuna_apo, cel_apo, empresa, cod_conv, cod_tipo_apo) "
                    "FROM apoderados WHERE rut_apo = '12345678-5'")
            .toString();
    };
    EXPECT_EQ(leido(), "CARLOS ANDRES|LUNA|13110|+56911112222|ACME|N|1");

    // The name the window still shows as loaded was changed meanwhile: its own change is refused.
    f.nombres = "CARLOS A.";
    const auto falla = GuardaApoderadoFicha(f, cargado, cn());
    ASSERT_TRUE(falla);
    EXPECT_EQ(falla->control, "nom_apo");
    EXPECT_EQ(leido(), "CARLOS ANDRES|LUNA|13110|+56911112222|ACME|N|1");

    // A RUT without a row: the row is written whole.
    f.cuerpo = "22333444";
    f.digito = "K";
    // cargado belongs to the other RUT and must not act as the baseline here. Compared with it,
    // the unchanged fields would be left out of the new row.
    ASSERT_FALSE(GuardaApoderadoFicha(f, cargado, cn()));
    EXPECT_EQ(cn().scalar("SELECT CONCAT_WS('|', noms_apo, ape2_apo, comuna_apo) FROM apoderados WHERE rut_apo = '22333444-K'")
                  .toString(),
              "CARLOS A.|LUNA|13110");
}

// The parents' window as loaded: the mother (a row with a lower-case address another path wrote),
// the father (the guardian of the fixture) and the family.
class FichaPadresTest : public FichaEditoresTest {
protected:
    // The base SetUp has to run first: the UPDATE needs the pupil's row, and carga() needs the
    // father's, which is the guardian stored there. The pupil's row still carries the mother's RUT
    // 9000001-1, not the 11111111-1 used by the window.
    void SetUp() override
    {
        FichaEditoresTest::SetUp();
        cn().execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo, comuna_apo, fon_c_apo, "
                     "cel_apo, empresa, profesio_apo, nivel_educ_apo, email) VALUES ('11111111-1', 'ANA', 'ARAYA', "
                     "'SOTO', 'calle 5', '13101', '221110000', '+56911112222', '', 'PROFESORA', 'MEDIA', 'ana@correo.cl')");
        cn().execute("UPDATE postulantes SET est_pad = 'CASADOS', alu_viv_con = 'Los Padres', sit_cas = 'ARRENDADA', "
                     "ing_fam = '250000' WHERE ci_alu = '10000001-1'");
        carga();
    }
    // Brings the request back to a window just opened on what is stored now. Both parents' rows
    // must exist, since the optionals are dereferenced to fill the boxes. The three family copies
    // start out equal and the tests edit familia alone.
    void carga()
    {
        s = {};
        s.ciAlu = "10000001-1";
        s.madreCargada = BuscaApoderado("11111111-1", cn());
        s.padreCargada = BuscaApoderado("12345678-5", cn());
        s.familiaCargada = s.familiaMostrada = s.familia = LeeFamilia("10000001-1", cn());
        s.madre = comoVentana(*s.madreCargada, "11111111", "1");
        s.padre = comoVentana(*s.padreCargada, "12345678", "5");
    }
    // The boxes as the window fills them from a stored row.
    static FormularioPadre comoVentana(const Apoderado& a, const char* cuerpo, const char* digito)
    {
        FormularioPadre f;
        f.cuerpo = cuerpo;
        f.digito = digito;
        f.nombres = a.nombres;
        f.apellidoPaterno = a.apellido1;
        f.apellidoMaterno = a.apellido2;
        f.direccion = a.direccion;
        f.comuna = "SANTIAGO";
        f.codigoComuna = a.comuna;
        f.fono = a.fono;
        f.celular = SeparaCelular(a.celular).numero;
        f.fonoTrabajo = a.fonoTrabajo;
        f.empresa = a.empresa;
        f.ocupacion = a.profesion;
        f.nivelEducacional = a.nivelEducacional;
        f.email = a.email;
        return f;
    }
    // COALESCE holds the place of a NULL, so a father without a phone reads "EL ROBLE 4||11112222"
    // and the values after it do not shift.
    QString persona(const char* rut)
    {
        return cn()
            .scalar("SELECT CONCAT_WS('|', noms_apo, dir_apo, COALESCE(fon_c_apo, ''), cel_apo, COALESCE(empresa, ''), "
                    "COALESCE(profesio_apo, ''), COALESCE(nivel_educ_apo, '')) FROM apoderados WHERE rut_apo = ?",
                    {QString::fromLatin1(rut)})
            .toString();
    }
    // Here a NULL is spelled out as 'null', which tells it apart from an empty text. The parents'
    // RUTs come last because they are stored on the pupil's row.
    QString familia()
    {
        return fila("est_pad, alu_viv_con, COALESCE(grupo_viv_en, 'null'), sit_cas, COALESCE(ing_fam, 'null'), "
                    "COALESCE(rut_mad_alu, 'null'), COALESCE(rut_pad_alu, 'null')");
    }

    SolicitudPadres s;
};

TEST_F(FichaPadresTest, TheParentsSaveWritesOnlyWhatTheWindowChangedAndKeepsTheOthers)
{
    // The window edits one field of the mother and one of the family, and nothing of the father.
    // The other workstation then changes different fields in all three rows.
    s.madre.empresa = "ACME";
    s.familia.viveCon = "La Madre";
    auto otra = db.openAnother();
    otra->execute("UPDATE apoderados SET noms_apo = 'ANA MARIA', fon_c_apo = '229990000' WHERE rut_apo = '11111111-1'");
    otra->execute("UPDATE apoderados SET profesio_apo = 'INGENIERO' WHERE rut_apo = '12345678-5'");
    otra->execute("UPDATE postulantes SET sit_cas = 'PROPIA' WHERE ci_alu = '10000001-1'");

    const GrabacionPadres g = GuardaPadresFicha(s, "SECRE1", cn());
    // The streamed text is evaluated only if the assertion fails, that is, when rechazo holds a
    // value, so the dereference does not meet an empty optional.
    ASSERT_FALSE(g.rechazo) << textosDe(*g.rechazo).join('\n').toStdString();
    EXPECT_FALSE(g.avisos);
    EXPECT_TRUE(g.cierra);
    // The other's name and phone stay, the untouched lower-case address is not rewritten, and the
    // mobiles are kept as the window writes them: the box alone.
    EXPECT_EQ(persona("11111111-1"), "ANA MARIA|calle 5|229990000|11112222|ACME|PROFESORA|MEDIA");
    EXPECT_EQ(persona("12345678-5"), "CARLOS|EL ROBLE 4||11112222||INGENIERO|");
    // The hidden family values the other changed are not taken back.
    EXPECT_EQ(familia(), "CASADOS|La Madre||PROPIA|250000|11111111-1|12345678-5");
    EXPECT_EQ(logs(), QStringList{"SECRE1: Se actualizaron los datos de los padres de 10000001-1"});
}

TEST_F(FichaPadresTest, AFieldChangedHereAndElsewhereIsRefusedByNameAndNothingIsWritten)
{
    // In each case the other workstation changes the very field that the window edits, once for a
    // value of each kind of row. campo is the label the user sees between « and » in the message,
    // and control is the box to go to.
    const struct {
        const char* caso;
        const char* otra;
        std::function<void(SolicitudPadres&)> cambia;
        const char* campo;
        const char* control;
    } casos[] = {
        {"the mother's name", "UPDATE apoderados SET noms_apo = 'ANITA' WHERE rut_apo = '11111111-1'",
         [](SolicitudPadres& s) { s.madre.nombres = "ANA M."; }, "Nombres de la madre", "nom_mad"},
        {"the father's occupation", "UPDATE apoderados SET profesio_apo = 'INGENIERO' WHERE rut_apo = '12345678-5'",
         [](SolicitudPadres& s) { s.padre.ocupacion = "MEDICO"; }, "Ocupación del padre", "ocu_pad"},
        {"the father's mobile", "UPDATE apoderados SET cel_apo = '+56933334444' WHERE rut_apo = '12345678-5'",
         [](SolicitudPadres& s) { s.padre.celular = "55556666"; }, "Celular del padre", "cel_pad"},
        {"the family income", "UPDATE postulantes SET ing_fam = '900000' WHERE ci_alu = '10000001-1'",
         [](SolicitudPadres& s) { s.familia.ingreso = "500000"; }, "Ingreso familiar", "fam_ingreso"},
    };
    auto otra = db.openAnother();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        carga();  // a fresh load of the window, over what the earlier cases left stored
        SolicitudPadres pedido = s;
        // These two edits are in conflict with nothing. They are there to show that a refusal
        // covers the whole request: without it, ACME and La Madre would be stored.
        pedido.madre.empresa = "ACME";
        pedido.familia.viveCon = "La Madre";
        c.cambia(pedido);
        otra->execute(QString::fromUtf8(c.otra));
        // Taken after the other workstation's change, so any difference found later can only come
        // from the save under test.
        const QString antes = persona("11111111-1") + '#' + persona("12345678-5") + '#' + familia();
        const int lineas = int(logs().size());

        const GrabacionPadres g = GuardaPadresFicha(pedido, "SECRE1", cn());
        ASSERT_TRUE(g.rechazo);
        EXPECT_EQ(g.rechazo->control, c.control);
        // One message, for the contested field alone; the other edits of the request are not
        // mentioned.
        ASSERT_EQ(g.rechazo->mensajes.size(), 1u);
        EXPECT_TRUE(g.rechazo->mensajes[0].text.contains(QString::fromUtf8("«%1»").arg(QString::fromUtf8(c.campo))))
            << g.rechazo->mensajes[0].text.toStdString();
        EXPECT_FALSE(g.cierra);
        EXPECT_EQ(persona("11111111-1") + '#' + persona("12345678-5") + '#' + familia(), antes);
        EXPECT_EQ(int(logs().size()), lineas);
    }
}

TEST_F(FichaPadresTest, AfterItsOwnSaveTheWindowStillRefusesWhatSomeoneElseChangedSince)
{
    // The first save leaves the father out (no address) and the window open.
    s.madre.empresa = "ACME";
    s.familia.viveCon = "La Madre";
    s.padre.ocupacion = "MEDICO";
    // Without an address the father cannot be written. This is a notice, not a refusal: the mother
    // and the family are saved, and the window stays open on the father's address box.
    s.padre.direccion = "";
    const GrabacionPadres primera = GuardaPadresFicha(s, "SECRE1", cn());
    ASSERT_FALSE(primera.rechazo) << textosDe(*primera.rechazo).join('\n').toStdString();
    ASSERT_TRUE(primera.avisos);
    EXPECT_EQ(primera.avisos->control, "dir_pad");
    EXPECT_FALSE(primera.cierra);
    // The mother was written by this partial save, and her mobile is now stored as the box alone,
    // without the prefix.
    EXPECT_EQ(persona("11111111-1"), "ANA|calle 5|221110000|11112222|ACME|PROFESORA|MEDIA");

    // Another workstation then changes the company the window wrote: the second save names it.
    auto otra = db.openAnother();
    otra->execute("UPDATE apoderados SET empresa = 'OTRA SA' WHERE rut_apo = '11111111-1'");
    s.padre.direccion = "EL ROBLE 4";
    const QString antes = persona("11111111-1") + '#' + persona("12345678-5") + '#' + familia();
    // The request is not loaded again between the saves. The company was loaded empty, the window
    // holds ACME and the row now says OTRA SA, so a save that simply wrote ACME would undo the
    // other's change.
    const GrabacionPadres refusada = GuardaPadresFicha(s, "SECRE1", cn());
    ASSERT_TRUE(refusada.rechazo);
    EXPECT_EQ(refusada.rechazo->control, "empresa_mad");
    ASSERT_EQ(refusada.rechazo->mensajes.size(), 1u);
    EXPECT_TRUE(refusada.rechazo->mensajes[0].text.contains(QString::fromUtf8("«Empresa Donde Trabaja de la madre»")))
        << refusada.rechazo->mensajes[0].text.toStdString();
    EXPECT_FALSE(refusada.cierra);
    // The father's address is filled in by now, yet he is not written either: the conflict on the
    // mother's row holds back the whole save.
    EXPECT_EQ(persona("11111111-1") + '#' + persona("12345678-5") + '#' + familia(), antes);

    // Put back to what the window holds, it is no conflict: the father is written, the rest kept.
    otra->execute("UPDATE apoderados SET empresa = 'ACME' WHERE rut_apo = '11111111-1'");
    // The row and the window agree on ACME again, so there is nothing left to decide between them.
    const GrabacionPadres segunda = GuardaPadresFicha(s, "SECRE1", cn());
    ASSERT_FALSE(segunda.rechazo) << textosDe(*segunda.rechazo).join('\n').toStdString();
    EXPECT_FALSE(segunda.avisos);
    EXPECT_TRUE(segunda.cierra);
    EXPECT_EQ(persona("11111111-1"), "ANA|calle 5|221110000|11112222|ACME|PROFESORA|MEDIA");
    // The occupation typed before the first save is written only now, together with the address
    // that was missing.
    EXPECT_EQ(persona("12345678-5"), "CARLOS|EL ROBLE 4||11112222||MEDICO|");
    EXPECT_EQ(familia(), "CASADOS|La Madre||ARRENDADA|250000|11111111-1|12345678-5");
    // Three saves were asked for, and the refused one left no line.
    EXPECT_EQ(logs().size(), 2) << "one line for each save written";
}

}  // namespace
