#include "catalogs/referencias.h"
#include "base_catalogos.h"

using namespace kalmeo;
using namespace kalmeo::catalogs;

class ReferenciasTest : public test::BaseCatalogos {
protected:
    void SetUp() override
    {
        auto& c = db.connection();
        c.execute("INSERT INTO paises (codigo, pais) VALUES ('B9', 'CHILE'), ('P5', 'PERÚ'), ('A1', 'ARGENTINA')");
        c.execute("INSERT INTO ciudades (idciudades, ciudad, paises_codigo) VALUES (106009, 'SANTIAGO', 'P5'), "
                  "(269413, 'SANTIAGO', 'B9'), (269414, 'VALPARAÍSO', 'B9'), (101001, 'MENDOZA', 'A1')");
        c.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('24917-3', 'COLEGIO ARDESSA BRISAL')");
        // The campus and its annex carry the school's RBD; a short code is no campus.
        c.execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci, cod_pac) VALUES "
                  "('QRA001', 'ARDESSA ALTA', '11111-1', '7300', '5500'), "
                  "('QRB001', 'ARDESSA BRISAL', '24917-3', '7301', '5501'), "
                  "('QRB0', 'X', '9-9', '', ''), "
                  "('QRB001A', 'ARDESSA BRISAL ANEXO', '24917-3', '', ''), "
                  "('QRB001B', 'ARDESSA BRISAL SUR', '', '', '')");
        c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
    }
};

TEST_F(ReferenciasTest, CountriesAndCitiesTranslateBothWays)
{
    EXPECT_EQ(Paises(cn()), (QStringList{"ARGENTINA", "CHILE", "PERÚ"}));
    EXPECT_EQ(CiudadesDePais(cn(), CodigoPais(cn(), "CHILE")), (QStringList{"SANTIAGO", "VALPARAÍSO"}));
    // A city name that two countries share gives the chosen country's city.
    EXPECT_EQ(IdCiudad(cn(), "SANTIAGO", "B9"), "269413");
    EXPECT_EQ(IdCiudad(cn(), "SANTIAGO", "P5"), "106009");
    EXPECT_EQ(NombreCiudad(cn(), "269414"), "VALPARAÍSO");
    EXPECT_EQ(NombrePais(cn(), "P5"), "PERÚ");
    EXPECT_EQ(NombrePais(cn(), "ZZ"), "");
    EXPECT_EQ(NombreCiudad(cn(), ""), "");
}

TEST_F(ReferenciasTest, CampusesAnnexesAndAgreements)
{
    EXPECT_EQ(CodigoColegioPropio(cn()), "QRB001");
    cn().execute("DELETE FROM hist_cod_colegio WHERE colegio = 'QRB001'");
    EXPECT_EQ(CodigoColegioPropio(cn()), "QRB001") << "an annex with the school's RBD names its campus";
    cn().execute("INSERT INTO hist_cod_colegio (colegio, nombre, cod_rbd, cod_conv_bci, cod_pac) VALUES "
                 "('QRB001', 'ARDESSA BRISAL', '24917-3', '7301', '5501')");

    EXPECT_EQ(ColegioYAnexos(cn(), "QRB001"), (QStringList{"QRB001", "QRB001A", "QRB001B"}));
    const auto red = ColegiosDeLaRed(cn());
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[1].codigo, "QRB001");
    EXPECT_EQ(red[1].nombre, "ARDESSA BRISAL");
    const auto anexos = AnexosDe(cn(), "QRB001");
    ASSERT_EQ(anexos.size(), 2u);
    EXPECT_EQ(anexos[0].nombre, "ARDESSA BRISAL ANEXO");

    EXPECT_EQ(NombreColegio(cn(), "QRA001"), "ARDESSA ALTA");
    EXPECT_EQ(NombreColegio(cn(), "QRZ009"), "") << "an unknown campus prints no name";
    EXPECT_EQ(NombreColegioInstalacion(cn()), "ARDESSA BRISAL");
    EXPECT_EQ(ConveniosDe(cn(), "QRB001").bci, "7301");
    EXPECT_EQ(ConveniosDe(cn(), "QRB001").pac, "5501");
    EXPECT_EQ(ColegioDeConvenioBci(cn(), "7300"), "QRA001");
}
