// The checks of an educational unit, in the order the window runs them.
#include "catalogs/form_unieduc.h"

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kalmeo;
using catalogs::FormularioUnidad;
using catalogs::ValidaUnidad;

namespace {

const char* const kCuentas[] = {"txt_hom_indigena_dif",  "txt_hom_indigena_int",  "txt_muj_indigena_dif",
                                "txt_muj_indigena_int",  "txt_hom_indigena_prac", "txt_hom_indigena_egre",
                                "txt_hom_indigena_tit",  "txt_muj_indigena_prac", "txt_muj_indigena_egre",
                                "txt_muj_indigena_tit"};

}  // namespace

// Everything missing at once: each check reports in its turn, and fixing it uncovers the next.
TEST(ValidaUnidad, ChecksRunInTheirOrderAndStopAtTheFirstFailure)
{
    FormularioUnidad f;
    // Every shift ends before it starts.
    for (int j = 0; j < 4; ++j) {
        f.horas[2 * j] = QTime(9, 0);
        f.horas[2 * j + 1] = QTime(8, 59);
    }
    f.numResAutorizacion = QStringLiteral("   ");  // blanks alone are empty

    struct Paso {
        int pagina;
        const char* mensaje;
        const char* control;
        std::function<void(FormularioUnidad&)> corrige;
    };
    const QString fin = QStringLiteral(" no puede ser menor o igual a\nhora de inicio de dicha jornada");
    const std::vector<Paso> pasos = {
        {0, "Seleccione rol base de datos", "cmb_rbd_unieduc", [](auto& x) { x.rdb = "24917-3"; }},
        {0, "Seleccione tipo de enseñanza", "cmb_mod_unieduc", [](auto& x) { x.tipoEnsenanza = "KINDER"; }},
        {0, "Ingrese estado de funcionamiento", "cmb_func_unieduc", [](auto& x) { x.estado = 0; }},
        {0, "Ingrese existencia de centro de padres", "cmb_cenpad_unieduc", [](auto& x) { x.centroPadres = "SI"; }},
        {0, "Ingrese existencia de personalidad jurídica", "cmb_perjur_unieduc",
         [](auto& x) { x.personalidadJuridica = "NO"; }},
        {0, "Ingrese número de resolución de autorización", "txt_resautor_unieduc",
         [](auto& x) { x.numResAutorizacion = "1832"; }},
        {0, "Ingrese número de grupos diferenciales", "txt_gruposdif_unieduc",
         [](auto& x) { x.gruposDiferenciales = "0"; }},
        {1, "Hora de término jornada Mañana", "dtp_hor_manter", [](auto& x) { x.horas[1] = QTime(13, 0); }},
        {1, "Hora de término jornada Tarde", "dtp_hor_tarter", [](auto& x) { x.horas[3] = QTime(9, 0); }},
        {1, "Hora de término jornada Mañana y Tarde", "dtp_hor_mantarter", [](auto& x) { x.horas[5] = QTime(18, 0); }},
        {1, "Hora de término jornada Vespertina y Nocturna", "dtp_hor_venocter",
         [](auto& x) { x.horas[7] = QTime(9, 0); }},
        {2, "Ingrese cantidad de alumnos hombres Origen Indígena, en Grupo Diferencial", kCuentas[0],
         [](auto& x) { x.alumnos[0] = "0"; }},
        {2, "Ingrese cantidad de alumnos hombres Origen Indígena, integrados", kCuentas[1],
         [](auto& x) { x.alumnos[1] = " 3 "; }},
        {2, "Ingrese cantidad de alumnas mujeres Origen Indígena en Grupo Diferencial", kCuentas[2],
         [](auto& x) { x.alumnos[2] = "0"; }},
        {2, "Ingrese cantidad de alumnas mujeres Origen Indígena, integradas", kCuentas[3],
         [](auto& x) { x.alumnos[3] = "1"; }},
        {2, "Ingrese cantidad de alumnos hombres Origen Indígena, en Práctica", kCuentas[4],
         [](auto& x) { x.alumnos[4] = "0"; }},
        {2, "Ingrese cantidad de alumnos hombres Origen Indígena, egresados", kCuentas[5],
         [](auto& x) { x.alumnos[5] = "0"; }},
        {2, "Ingrese cantidad de alumnos hombres Origen Indígena, titulados", kCuentas[6],
         [](auto& x) { x.alumnos[6] = "0"; }},
        {2, "Ingrese cantidad de alumnas mujeres Origen Indígena, en Práctica", kCuentas[7],
         [](auto& x) { x.alumnos[7] = "0"; }},
        {2, "Ingrese cantidad de alumnas mujeres Origen Indígena, en egresadas", kCuentas[8],
         [](auto& x) { x.alumnos[8] = "0"; }},
        {2, "Ingrese cantidad de alumnas mujeres Origen Indígena, tituladas", kCuentas[9],
         [](auto& x) { x.alumnos[9] = "0"; }},
    };
    for (size_t i = 0; i < pasos.size(); ++i) {
        const auto fallo = ValidaUnidad(f);
        ASSERT_TRUE(fallo) << "step " << i + 1;
        const QString esperado = QString::fromUtf8(pasos[i].mensaje) + (pasos[i].pagina == 1 ? fin : QString());
        EXPECT_EQ(fallo->mensaje, esperado) << "step " << i + 1;
        EXPECT_EQ(fallo->pagina, pasos[i].pagina) << "step " << i + 1;
        EXPECT_EQ(fallo->control, QString::fromLatin1(pasos[i].control)) << "step " << i + 1;
        pasos[i].corrige(f);
    }
    EXPECT_FALSE(ValidaUnidad(f)) << "the closing resolution and the dates are not checked";
}

TEST(ValidaUnidad, AShiftMayEndWhenItStartsButNotAMinuteBefore)
{
    FormularioUnidad f;
    f.rdb = "1-9", f.tipoEnsenanza = "KINDER", f.estado = 2, f.centroPadres = "NO", f.personalidadJuridica = "NO";
    f.numResAutorizacion = "1", f.gruposDiferenciales = "0";
    for (QString& a : f.alumnos)
        a = "0";
    for (QTime& h : f.horas)
        h = QTime(0, 0);
    EXPECT_FALSE(ValidaUnidad(f)) << "a new unit's 00:00 to 00:00";
    f.horas[2] = QTime(14, 0), f.horas[3] = QTime(14, 0);
    EXPECT_FALSE(ValidaUnidad(f));
    f.horas[3] = QTime(13, 59);
    ASSERT_TRUE(ValidaUnidad(f));
    EXPECT_EQ(ValidaUnidad(f)->control, "dtp_hor_tarter");
}

