// The sworn declaration's windows on the demo campus: the year's file written to the documents
// folder, and certificates found by RUN, printed from their template and numbered as stored.

#include "students/admision_ventanas.h"
#include "students/enrolment/ui/form_declaracion_jurada.h"
#include "students/enrolment/ui/informes_propios.h"

#include "testkit/env_scope.h"

#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace kalmeo::students {
namespace {

using test::AdmisionVentanas;

class DeclaracionJuradaVentanas : public AdmisionVentanas {
protected:
    DeclaracionJuradaVentanas() { QStandardPaths::setTestModeEnabled(true); }
    ~DeclaracionJuradaVentanas() override { QStandardPaths::setTestModeEnabled(false); }
};

TEST_F(DeclaracionJuradaVentanas, ElArchivoDelAnnoYDosCertificadosNumeradosComoSeGuardaron)
{
    cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) "
                 "VALUES ('13131313-6', 'QUINTANA', 'ÑANCO', 'SOFÍA')");
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, confirmado, fec_mat, fec_mat_r) "
                 "VALUES ('13131313-6', 2025, 'SI', 'SI', '2025-01-05', '2025-01-05')");
    cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                 "VALUES ('13131313-6', 2025, '110', 4, 'A', 'SI')");
    cn().execute("INSERT INTO asistencia (ci_alu, agno, ASI_R, ASI_T) VALUES ('13131313-6', 2025, 20, 17)");

    auto* dj = qobject_cast<Frm_declaracion_jurada*>(abre("Frm_declaracion_jurada"));
    ASSERT_NE(dj, nullptr);
    EXPECT_EQ(dj->cmb_agno->currentText(), "2026");
    dj->cmb_agno->setCurrentText(QStringLiteral("2025"));
    {
        // A home of the test's own: the file is named by the campus and the second it was written,
        // and another test generating the demo's file in that second would write the same one.
        const QTemporaryDir hogar;
        const test::EnvScope home("HOME", hogar.path());
        {
            test::ScriptedDialogs cajas;
            cajas.expectMessageExact(QStringLiteral("El archivo fue generado exitosamente"));
            pulsa(dj, "cmd_generar");
        }
        ASSERT_FALSE(dj->ultimoArchivo.isEmpty());
        EXPECT_TRUE(dj->ultimoArchivo.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        EXPECT_TRUE(dj->ultimoArchivo.startsWith(hogar.path()));
        QFile archivo(dj->ultimoArchivo);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(archivo.readAll().contains(";131313136;S\r\n"));
        EXPECT_TRUE(QFileInfo::exists(dj->ultimoArchivo.chopped(4) + QStringLiteral(".xlsx")));
    }

    auto* w = qobject_cast<Form_dj*>(abre("Form_dj"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cb_agno->currentText(), "2025");
    EXPECT_EQ(w->cb_agno->itemText(0), "2005");
    test::InformePropioEnPdf certificados(w->cr_dj, carpeta.path());

    // Printing for nobody says so and stores nothing.
    {
        test::ScriptedDialogs cajas;
        cajas.expectMessageExact(QStringLiteral("Este alumno no se encuentra matriculado en el año tributado"));
        pulsa(w, "cmd_imprimir");
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_dj"), "0");

    // The RUN typed ("%" and "_" are no wildcards) lists the student; the choice fills both boxes.
    teclea(w, "txt_RutBusqueda", QStringLiteral("1313"));
    QTest::qWaitFor([&] { return w->lst_Rut->count() > 0; }, 5000);  // the search runs when the typing pauses
    procesa();
    ASSERT_EQ(w->lst_Rut->count(), 1);
    EXPECT_TRUE(w->lst_Rut->isVisibleTo(w));
    emit w->lst_Rut->itemDoubleClicked(w->lst_Rut->item(0));
    procesa();
    EXPECT_EQ(w->txt_RutBusqueda->text(), "13131313-6");
    EXPECT_EQ(w->txt_NombreCompleto->text(), "QUINTANA ÑANCO SOFÍA");
    EXPECT_TRUE(w->txt_RutBusqueda->isReadOnly());

    pulsa(w, "cmd_imprimir");
    pulsa(w, "cmd_imprimir");
    ASSERT_EQ(certificados.textos.size(), 2);
    const QString numeros = uno("SELECT GROUP_CONCAT(nro_certificado ORDER BY nro_certificado) FROM fnza_dj");
    ASSERT_EQ(numeros.split(',').size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(certificados.textos[i].contains(QStringLiteral("Certificado Nº ") + numeros.split(',')[i]))
            << certificados.textos[i].toStdString();
        EXPECT_TRUE(certificados.textos[i].simplified().contains(QStringLiteral("SOFÍA QUINTANA ÑANCO")))
            << certificados.textos[i].toStdString();
    }
    EXPECT_EQ(uno("SELECT nombre FROM fnza_dj LIMIT 1"), "QUINTANA ÑANCO SOFÍA");

    pulsa(w, "cmd_otro");
    EXPECT_TRUE(w->txt_RutBusqueda->text().isEmpty());
    EXPECT_FALSE(w->txt_RutBusqueda->isReadOnly());
}

}  // namespace
}  // namespace kalmeo::students
