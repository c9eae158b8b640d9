// The captions the program shows for windows it knows by name.

#include "menu/menu_tree.h"
#include "menu/titulos_ventanas.h"

#include <gtest/gtest.h>

namespace kalmeo::menu {
namespace {

TEST(TituloVentana, TheWindowsOwnCaptionOrThatOfWhatItShowsInTheMode)
{
    struct Caso {
        const char* nombre;
        const char* modo;
        const char* titulo;
    };
    // A mode the window does not know falls back to its caption without a mode: Form_man_tab reads
    // the same with "otro" as with "". For a window outside the table the underscores become
    // spaces and the first letter a capital, so Form_cuotas_morosas gives "Cuotas morosas".
    const Caso casos[] = {
        {"FORM_PAR_GLO", "", "Creación de Colegio"},
        {"Form_Unieduc", "", "Datos de las Unidades Educativas"},
        {"Form_man_tab", "usu", "Perfiles y Usuarios"},
        {"Form_man_tab", "com", "Comunas"},
        {"Form_man_tab", "", "Mantención de Tablas"},
        {"Form_man_tab", "otro", "Mantención de Tablas"},
        {"Form_man_tab2", "vac", "Vacantes por Nivel"},
        {"Form_InformesFnza", "libroboletas", "Libro de Boletas"},
        {"Form_Informes_Postulantes_Web", "consultaboletas", "Formulario de busqueda de postulantes web"},
        {"FormCertAnual", "", "Certificado Anual de Estudio"},
        // A window the table does not know yet reads as its name says, without the prefix.
        {"Form_cuotas_morosas", "", "Cuotas morosas"},
        {"frmResumen_Anual", "", "Resumen Anual"},
        {"FORM_X", "", "X"},
    };
    // The captions hold accented letters and are read as UTF-8; names and modes are plain ASCII,
    // which Latin-1 reads unchanged.
    for (const Caso& c : casos)
        EXPECT_EQ(TituloVentana(QString::fromLatin1(c.nombre), QString::fromLatin1(c.modo)), QString::fromUtf8(c.titulo))
            << c.nombre << " " << c.modo;
}

TEST(TituloVentana, EveryWindowTheMenusOpenHasACaptionOfItsOwn)
{
    for (const MenuItem& item : menuTree()) {
        if (item.window.isEmpty())
            continue;
        // TituloVentana makes up a caption from the name of a window it does not know, so its
        // result would not show a missing entry; TieneTitulo is asked instead.
        EXPECT_TRUE(TieneTitulo(item.window)) << item.window.toStdString();
    }
}

}  // namespace
}  // namespace kalmeo::menu
