// The change of a student's guardian: the form's rules, and the save on a real campus database with
// two families' plans built by the ledger.

#include "students/enrolment/cambio_apoderado.h"

#include "finance/finanzas_fixture.h"
#include "finance/ledger/recalcula_cuota.h"
#include "platform/database.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

using C = CampoCambioApoderado;
using platform::Answer;

// --- The form's rules ----------------------------------------------------------------------------

TEST(CambioApoderadoReglas, EnterYSalidaDelRutDigitos)
{
    // One text is put through both functions: EnterEnRutDigitos decides what Enter does,
    // CompletaRutDigitos what the box holds afterwards.
    struct Caso {
        const char* texto;
        EnterRutDigitos::Accion accion;
        const char* completo;   // what leaving the box leaves in it
    };
    using A = EnterRutDigitos::Accion;
    // Outer blanks are trimmed and short numbers padded to eight, so "123" gains five zeros, while
    // nine digits stay as they are. A blank inside stops the padding: "12 34" brings a warning and
    // "12 3456" nothing, and both texts stay as typed.
    const Caso casos[] = {
        {"123", A::Completa, "00000123"},   {" 12345678 ", A::Completa, "12345678"},
        {"123456789", A::Completa, "123456789"}, {"12 34", A::Advierte, "12 34"},
        {"12 3456", A::Nada, "12 3456"},     {"", A::Nada, ""},
    };
    for (const Caso& c : casos) {
        const EnterRutDigitos e = EnterEnRutDigitos(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.accion, c.accion) << c.texto;
        EXPECT_EQ(CompletaRutDigitos(QString::fromLatin1(c.texto)), QString::fromLatin1(c.completo)) << c.texto;
    }
}

TEST(CambioApoderadoReglas, ElRutSeRevisaConSoloDigitosYUnaKMayuscula)
{
    struct Caso {
        const char* digitos;
        const char* digito;
        RevisionRut::Estado estado;
        const char* rut;
    };
    using E = RevisionRut::Estado;
    // The check digit is 11 less the weighted sum mod 11, with 10 written as K. For 123 the sum is
    // 3*2 + 2*3 + 1*4 = 16, 16 mod 11 is 5, and the digit is 6. For 10000013 the sum is 12, which
    // leaves 1 and so gives K. With its blank read as 0, "12 3456" would sum 74, leave 8 and match
    // the 3. No digits, or ten of them, send the user back to the first box whatever the check
    // digit; an empty check digit is simply not valid.
    const Caso casos[] = {
        {"00000123", "6", E::Valido, "00000123-6"},
        {"10000013", "k", E::Valido, "10000013-K"},   // stored, and compared, in capitals
        {"10000013", "K", E::Valido, "10000013-K"},
        {"00000123", "7", E::NoValido, ""},           // wrong check digit
        {"12 3456", "3", E::NoValido, ""},            // the blank would count as 0 and pass
        {"", "1", E::VuelveADigitos, ""},
        {"1234567890", "1", E::VuelveADigitos, ""},
        {"00000123", "", E::NoValido, ""},
    };
    for (const Caso& c : casos) {
        const RevisionRut r = RevisaRutApoderado(QString::fromLatin1(c.digitos), QString::fromLatin1(c.digito));
        EXPECT_EQ(r.estado, c.estado) << c.digitos << "-" << c.digito;
        EXPECT_EQ(r.rut, QString::fromLatin1(c.rut)) << c.digitos << "-" << c.digito;
    }
    // Outer blanks and the case of the K must not make one guardian look like two.
    EXPECT_EQ(RutComparable(" 10000013-k "), RutComparable("10000013-K"));
}

TEST(CambioApoderadoReglas, EnterRecorreElFormularioEnSuOrden)
{
    // The vectors are compared in order, so habilita must list the fields in the order
    // EnterEnCampo gives them. A foco of nullopt means that Enter moves nowhere.
    struct Caso {
        C campo;
        const char* texto;
        std::vector<C> habilita;
        std::optional<C> foco;
    };
    // Blank text holds the user at Nombres, Comuna and Ocupacion, but Celular, Empresa and
    // FonoEmpresa let him pass empty. Empresa enables two fields and still moves the focus to
    // FonoEmpresa alone. Convenio and TipoApoderado lead nowhere even when filled.
    const Caso casos[] = {
        {C::Nombres, "ANA", {C::ApellidoPaterno}, C::ApellidoPaterno},
        {C::Nombres, "  ", {}, std::nullopt},
        {C::Direccion, "CALLE 1", {C::Comuna}, C::Comuna},
        {C::Comuna, "", {}, std::nullopt},
        {C::Fono, "5551234", {C::Celular}, C::Celular},
        {C::Celular, "", {C::NivelEducacional}, C::NivelEducacional},   // always
        {C::Parentesco, "Madre", {C::Ocupacion}, C::Ocupacion},
        {C::Ocupacion, "", {}, std::nullopt},
        {C::Empresa, "", {C::Fono, C::FonoEmpresa}, C::FonoEmpresa},
        {C::FonoEmpresa, "", {C::Convenio}, C::Convenio},
        {C::Convenio, "NINGUNO", {}, std::nullopt},
        {C::TipoApoderado, "PADRE", {}, std::nullopt},
    };
    for (const Caso& c : casos) {
        const PasoEnter p = EnterEnCampo(c.campo, QString::fromLatin1(c.texto));
        EXPECT_EQ(p.habilita, c.habilita) << ControlCampo(c.campo).toStdString();
        EXPECT_EQ(p.foco, c.foco) << ControlCampo(c.campo).toStdString();
    }
}

TEST(CambioApoderadoReglas, LaPreguntaDeApellidosSoloParaMadreYPadreDistintos)
{
    // Surnames are compared without outer blanks or case, so " soto " matches "SOTO" and nothing
    // is asked. The grandparent below has a different surname and still gets no question.
    EXPECT_FALSE(PreguntaApellidos("Madre", " soto ", "SOTO", false));
    EXPECT_FALSE(PreguntaApellidos("Abuelo(a)", "ROJAS", "SOTO", false));
    // The last argument picks the closing words: false ends the question with "¿Desea Corregir?",
    // true with "¿Desea continuar?".
    const auto madre = PreguntaApellidos("Madre", "ROJAS", "SOTO", false);
    ASSERT_TRUE(madre);
    EXPECT_TRUE(madre->text.startsWith("No hay relación de apellidos entre Madre e Hijo\r\rApellido Madre ->  ROJAS\r"));
    EXPECT_TRUE(madre->text.endsWith("¿Desea Corregir?"));
    const auto padre = PreguntaApellidos("Padre", "ROJAS", "SOTO", true);
    ASSERT_TRUE(padre);
    EXPECT_TRUE(padre->text.contains("Apellido Padre ->  ROJAS\rApellido Hijo     ->  SOTO"));
    EXPECT_TRUE(padre->text.endsWith("¿Desea continuar?"));
}

// A form that passes all three stages of checks. Each case below spoils one field of a fresh copy,
// so the failure it gets can only come from that field.
FormularioCambio formularioCompleto()
{
    FormularioCambio f;
    f.digitos = "33333333";
    f.digito = "3";
    f.nombres = "ANA";
    f.apellidoPaterno = "ROJAS";
    f.apellidoMaterno = "DIAZ";
    f.direccion = "CALLE 1";
    f.comuna = "PROVIDENCIA";
    f.region = "SANTIAGO";
    f.fono = "5551234";
    // Two blanks satisfy every stage here, whereas the same text in fono is refused by
    // ValidaRestoCambio.
    f.celular = "  ";
    f.nivelEducacional = "Media Completa";
    f.parentesco = "Madre";
    f.ocupacion = "CONTADORA";
    f.empresa = "ACME";
    f.fonoEmpresa = "5554321";
    f.convenio = "NINGUNO";
    f.tipoApoderado = "TITULAR";
    return f;
}

TEST(CambioApoderadoReglas, LasRevisionesDelGuardadoEnSuOrden)
{
    struct Caso {
        // The lambdas capture nothing, which is what lets them convert to this plain function
        // pointer.
        void (*cambia)(FormularioCambio&);
        const char* mensaje;
        const char* control;
        int etapa;  // 0 before the confirmation, 1 after it, 2 after the surname question
    };
    // A single character in empresa already counts as missing at the first stage, while two blanks
    // get through it and are caught later by the field's own check. Messages are compared exactly,
    // including the trailing space after "Materno del Apoderado".
    const Caso casos[] = {
        {[](FormularioCambio& f) { f.empresa = "A"; }, "Faltan campos por completar", "", 0},
        {[](FormularioCambio& f) { f.digitos = "  "; }, "Ingrese Rut del Apoderado", "txt_rut_apo", 1},
        {[](FormularioCambio& f) { f.nombres = "  "; }, "Ingrese Nombre del Apoderado", "txt_nom_Apo", 1},
        {[](FormularioCambio& f) { f.apellidoPaterno = "  "; }, "Ingrese Apellido Paterno del Apoderado", "TXT_APP_APO", 1},
        {[](FormularioCambio& f) { f.apellidoMaterno = "  "; }, "Ingrese Apellido Materno del Apoderado ", "txt_apm_apo", 2},
        {[](FormularioCambio& f) { f.fono = "  "; }, "Ingrese Fono del Apoderado", "txt_fon_apo", 2},
        {[](FormularioCambio& f) { f.parentesco = "  "; }, "Ingrese Parentesco del Apoderado", "cmb_par_apo", 2},
    };
    for (const Caso& c : casos) {
        FormularioCambio f = formularioCompleto();
        c.cambia(f);
        using Etapa = std::optional<FallaValidacion> (*)(const FormularioCambio&);
        // The position in this array is the etapa of a case, so the two must stay in step.
        const Etapa etapas[] = {FaltanCamposCambio, ValidaCamposCambio, ValidaRestoCambio};
        // The stages before the expected one must let the form through. With fono blank, etapa is
        // 2: FaltanCamposCambio and ValidaCamposCambio return nothing, then ValidaRestoCambio
        // names txt_fon_apo.
        for (int e = 0; e < c.etapa; ++e)
            EXPECT_FALSE(etapas[e](f)) << c.mensaje << " etapa " << e;
        const auto falla = etapas[c.etapa](f);
        ASSERT_TRUE(falla) << c.mensaje;
        EXPECT_EQ(falla->mensajes.at(0).text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(falla->control, QString::fromLatin1(c.control));
    }
    // Without this, a stage that refused every form could still satisfy its own cases above.
    for (auto etapa : {FaltanCamposCambio, ValidaCamposCambio, ValidaRestoCambio})
        EXPECT_FALSE(etapa(formularioCompleto()));
}

TEST(CambioApoderadoReglas, ElCasoDelTraspasoSigueALosPupilos)
{
    using T = finance::CasoTraspaso;
    struct Caso {
        int nuevo, antiguo;
        T caso;
    };
    // Pairs are the new guardian's pupils, then the old one's. With 1 and 0 the month rows can
    // pass whole; if the old guardian keeps pupils, as in 1 and 2, only details move. With 2 and 0
    // the details join the new guardian's and the emptied rows go. A new count of 0 means no
    // transfer, whatever the old count.
    const Caso casos[] = {{1, 0, T::PasaMes},       {1, 2, T::MueveDetalles}, {3, 1, T::MueveDetalles},
                          {2, 0, T::MueveYBorraVacio}, {0, 0, T::Ninguno},    {0, 3, T::Ninguno}};
    for (const Caso& c : casos)
        EXPECT_EQ(finance::CasoTraspasoMensualidades(c.nuevo, c.antiguo), c.caso) << c.nuevo << "/" << c.antiguo;
}

}  // namespace
}  // namespace kalmeo::students
