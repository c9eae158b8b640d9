#include "finance/scholarships/ui/form_msgbox.h"

#include "platform/messages.h"
#include "testkit/textos_cortados.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace kalmeo::finance;

namespace {

// Answers the next dialogs as a user would: the option to pick (none: 0) and whether to press
// "Aceptar" or close the dialog.
struct Usuario {
    int opcion = 0;
    bool acepta = true;
    Usuario()
    {
        previo = Form_msgbox::setResponde([this](Form_msgbox& d) {
            ++vistos;
            EXPECT_TRUE(d.isModal());
            EXPECT_FALSE(d.Option1->isChecked() || d.Option2->isChecked() || d.Option3->isChecked());
            QRadioButton* opciones[] = {nullptr, d.Option1, d.Option2, d.Option3};
            if (opciones[opcion])
                opciones[opcion]->click();
            if (acepta)
                d.Command1->click();
            else
                d.reject();
        });
    }
    ~Usuario() { Form_msgbox::setResponde(previo); }
    int vistos = 0;
    Form_msgbox::Responde previo;
};

TEST(FormMsgbox, MuestraLaPreguntaYSusOpciones)
{
    Form_msgbox d;
    EXPECT_EQ(d.windowTitle(), kalmeo::platform::programTitle());
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "¿Que tipo de beca desea imprimir?");
    EXPECT_EQ(d.findChild<QRadioButton*>("Option1")->text(), "100%");
    EXPECT_EQ(d.findChild<QRadioButton*>("Option2")->text(), "50%");
    EXPECT_EQ(d.findChild<QRadioButton*>("Option3")->text(), "Todos");
    EXPECT_EQ(d.findChild<QPushButton*>("Command1")->text(), "Aceptar");
    EXPECT_EQ(d.Option1->nextInFocusChain(), d.Option2);
    d.Option1->click();
    d.Option2->click();
    EXPECT_FALSE(d.Option1->isChecked());
    d.show();
    for (const kalmeo::test::Recorte& r : kalmeo::test::TextosCortados(d))
        ADD_FAILURE() << r.control.toStdString() << ": " << r.detalle.toStdString();
}

TEST(FormMsgbox, ContestaLaParteTodasOCerradoSinAceptar)
{
    struct Caso {
        int opcion;
        bool acepta;
        EleccionBeca respuesta;
        QString condicion;
    } casos[] = {
        {1, true, EleccionBeca::Cien, " AND asignada = 100 "},
        {2, true, EleccionBeca::Cincuenta, " AND asignada = 50 "},
        {3, true, EleccionBeca::Todas, " "},
        {0, true, EleccionBeca::Todas, " "},
        {2, false, EleccionBeca::Cancelada, ""},
        {0, false, EleccionBeca::Cancelada, ""},
    };
    Usuario u;
    for (const Caso& c : casos) {
        u.opcion = c.opcion;
        u.acepta = c.acepta;
        const EleccionBeca e = Form_msgbox::Pregunta(nullptr);
        EXPECT_EQ(e, c.respuesta) << c.opcion << c.acepta;
        EXPECT_EQ(CondicionBeca(e), c.condicion);
    }
    // A new dialog for every question.
    EXPECT_EQ(u.vistos, 6);
}

}  // namespace
