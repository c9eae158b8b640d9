#include "finance/cheques/ui/selectores_cheques_ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <stdexcept>

namespace kalmeo::finance {

SelectoresChequesUi::SelectoresChequesUi(const PerfilSelectoresCheques& perfil, QWidget* ventana)
    : QObject(ventana), perfil_(perfil), ventana_(ventana)
{
    // The controls, named as the window's; the searches, picks, limits and the course cascade
    // (`curso`, made with the campus's source) are still to come.
    const auto caja = [&](QLineEdit*& c, const char* nombre) {
        c = new QLineEdit(ventana);
        c->setObjectName(QString::fromLatin1(nombre));
    };
    const auto lista = [&](QListWidget*& l, const char* nombre) {
        l = new QListWidget(ventana);
        l->setObjectName(QString::fromLatin1(nombre));
        l->hide();
    };
    const auto combo = [&](QComboBox*& c, const char* nombre, bool editable) {
        c = new QComboBox(ventana);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEditable(editable);
    };
    caja(txt_Alumno, "txt_Alumno");
    caja(txt_Rut, "txt_Rut");
    lista(lst_Alumnos, "lst_Alumnos");
    lista(lst_RutAlumno, "lst_RutAlumno");
    if (perfil_.apoderado) {
        caja(txt_Apoderados, "txt_Apoderados");
        caja(txt_RutApo, "txt_RutApo");
        lista(lst_Apoderados, "lst_Apoderados");
        lista(lst_RutApoderado, "lst_RutApoderado");
    }
    caja(txt_Titular, "txt_Titular");
    lista(lst_Titular, "lst_Titular");
    if (perfil_.rutTitular) {
        caja(txt_RutTitular, "txt_RutTitular");
        lista(lst_RutTitular, "lst_RutTitular");
    }
    combo(cb_banco, "cb_banco", perfil_.bancoEditable);
    if (perfil_.agnos) {
        combo(cb_fec_alu, "cb_fec_alu", true);
        combo(cb_fec_apo, "cb_fec_apo", true);
        combo(cb_fec_ban, "cb_fec_ban", true);
        combo(cb_fec_tod, "cb_fec_tod", true);
        lbl_agno = new QLabel(QStringLiteral("2011"), ventana);
        lbl_agno->setObjectName(QStringLiteral("lbl_agno"));
        lbl_agno->hide();
    }
}

SelectoresChequesUi::~SelectoresChequesUi() = default;

void SelectoresChequesUi::Carga(int)
{
    throw std::logic_error("sin construir");
}

void SelectoresChequesUi::Limpia()
{
    throw std::logic_error("sin construir");
}

void SelectoresChequesUi::RefrescaBancos()
{
    throw std::logic_error("sin construir");
}

QString SelectoresChequesUi::agnoInforme() const
{
    throw std::logic_error("sin construir");
}

void SelectoresChequesUi::busca(CajaCheques, const QString&)
{
    throw std::logic_error("sin construir");
}

void SelectoresChequesUi::elige(CajaCheques, const QString&)
{
    throw std::logic_error("sin construir");
}

}  // namespace kalmeo::finance
