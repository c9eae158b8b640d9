#include "catalogs/ui/man_tab_profesores.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "data/bitacoras.h"
#include "data/usuarios.h"
#include "common/claves.h"
#include "common/ui/listas.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/ui/avisos.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::DbError;
using platform::RecordSet;
using platform::Transaction;

QString creaCuentaProfesor(const QString& rut, const QString& nombreCompleto, Connection& cn)
{
    // An account of that name that still works is someone's own: its password, role and menus stay.
    // Only a new account, or one blocked when its teacher was deleted, gets a fresh password.
    const std::optional<QString> actual = data::ClaveCuentaBloqueando(rut, cn);
    if (actual && !actual->isEmpty()) {
        data::ActualizaRutCuenta(rut, rut, cn);
        return {};
    }
    const QString clave = common::randomPassword(10);
    data::GuardaCuentaProfesor(rut, common::hashPassword(clave), nombreCompleto,
                               QString::fromLatin1(kPrivilegiosDocente), cn);
    return clave;
}

void bloqueaCuentaProfesor(const QString& rut, Connection& cn)
{
    data::BloqueaCuenta(rut, cn);
}

namespace {

QString unidos(const QString& a, const QString& b, const QString& c)
{
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

bool soloDigitos(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

class Profesores : public TabFrame {
public:
    explicit Profesores(QWidget* parent) : TabFrame(QStringLiteral("frame_pro"), parent)
    {
        ape_ = caja(QStringLiteral("Apellido Paterno"), QStringLiteral("txt_ape_pro"), 30);
        lista_ = lista(QStringLiteral("lst_ape_pro"));
        ape2_ = caja(QStringLiteral("Apellido Materno"), QStringLiteral("txt_ape2_pro"), 30);
        nom_ = caja(QStringLiteral("Nombres"), QStringLiteral("txt_nom_pro"), 30);
        rut_ = caja(QStringLiteral("Rut"), QStringLiteral("txt_rut_pro"), 8);
        dig_ = caja({}, QStringLiteral("txt_dig_pro"), 1);
        dir_ = caja(QStringLiteral("Dirección"), QStringLiteral("txt_dir_pro"), 40);
        comuna_ = combo(QStringLiteral("Comuna"), QStringLiteral("cmb_comuna_pro"));
        provincia_ = combo({}, QStringLiteral("cmb_ciu_pro"));
        fon_ = caja(QStringLiteral("Teléfono"), QStringLiteral("txt_fon_pro"), 10);
        hor_ = caja(QStringLiteral("Horario de Atención"), QStringLiteral("txt_hor_ate_pro"), 30);
        perfil_ = combo(QStringLiteral("Perfil"), QStringLiteral("cmb_perfiles"));
        botones(QStringLiteral("btn_ace_pro"), QStringLiteral("btn_eli_pro"), QStringLiteral("btn_can_pro"));

        connect(ape_, &QLineEdit::textChanged, this, [this] { buscar(); });
        connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { elegir(); });
        connect(comuna_, qOverload<int>(&QComboBox::activated), this, [this](int i) { eligeComuna(i); });
        connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
        connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
        lista_->installEventFilter(this);
        dig_->installEventFilter(this);

        try {
            Connection& cn = common::mainConnection();
            const RecordSet rs = cn.query(QStringLiteral(
                "SELECT DISTINCT comuna, provincia FROM codigos__geograficos ORDER BY comuna"));
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                comuna_->addItem(rs.at(i, 0).toString());
                provincia_->addItem(rs.at(i, 1).toString());
            }
            common::LlenaCombo(*perfil_, common::ValoresColumna(QStringLiteral("perfiles"), QStringLiteral("perfil"), {}, {}, cn));
        } catch (const DbError& e) {
            muestraError(e);
        }
        comuna_->setCurrentIndex(-1);
        perfil_->setCurrentIndex(-1);
    }

    void abre() override
    {
        busqueda_ = 1;
        for (QWidget* c : std::initializer_list<QWidget*>{nom_, rut_, dig_, dir_, hor_, comuna_, fon_})
            c->setEnabled(false);
        provincia_->setCurrentIndex(-1);
        provincia_->setEnabled(false);
        provincia_->hide();
        eliminar_->setEnabled(false);
        ape_->setFocus();
    }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == lista_) {
            if (enter)
                elegir();
            return enter;
        }
        if (target == comuna_ || target == perfil_) {
            if (enter && target == comuna_ && !comuna_->currentText().isEmpty())
                pasaA(fon_);
            return true;  // chosen with the mouse or the arrows only
        }
        if ((target == rut_ || target == fon_) && !enter)
            return !esTeclaNumerica(c);
        if (!enter)
            return false;
        const auto lleno = [](QLineEdit* e) { return !e->text().trimmed().isEmpty(); };
        if (target == ape_) {
            if (lleno(ape_) && (busqueda_ == 0 || !common::ExisteEnLista(*lista_, ape_->text()))) {
                lista_->hide();
                pasaA(ape2_);
            }
        } else if (target == ape2_) {
            if (lleno(ape2_))
                pasaA(nom_);
        } else if (target == nom_) {
            if (lleno(nom_)) {
                lista_->hide();
                pasaA(busqueda_ == 1 ? rut_ : dir_);
            }
        } else if (target == rut_) {
            enterRut();
        } else if (target == dig_) {
            enterDigito();
        } else if (target == dir_) {
            if (lleno(dir_))
                pasaA(comuna_);
        } else if (target == fon_) {
            pasaA(hor_);
        } else if (target == hor_) {
            aceptar();
        } else {
            return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == lista_ && event->type() == QEvent::FocusIn)
            aceptar_->setEnabled(false);
        else if (watched == lista_ && event->type() == QEvent::FocusOut)
            aceptar_->setEnabled(true);
        else if (watched == dig_ && event->type() == QEvent::FocusOut && busqueda_ == 1)
            rutRepetido();
        return TabFrame::eventFilter(watched, event);
    }

private:
    QString rutCompleto() const { return rut_->text().trimmed() + QLatin1Char('-') + dig_->text().trimmed(); }
    QString nombreCompleto() const
    {
        return unidos(ape_->text().trimmed(), ape2_->text().trimmed(), nom_->text().trimmed());
    }

    void buscar()
    {
        if (busqueda_ != 1)
            return;
        lista_->clear();
        if (ape_->text().isEmpty()) {
            lista_->hide();
            return;
        }
        try {
            const RecordSet rs = common::mainConnection().query(
                QStringLiteral("SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores "
                               "WHERE ape1_prof LIKE ? ORDER BY ape1_prof"),
                {ape_->text() + QLatin1Char('%')});
            lista_->hide();
            if (rs.isEmpty()) {
                status_->setText(QStringLiteral("Ingresando Nuevo Profesor"));
                return;
            }
            ArrProfesores_.clear();
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                ArrProfesores_ << rs.at(i, 0).toString();
                lista_->addItem(unidos(rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString()));
            }
            lista_->show();
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void elegir()
    {
        const int fila = lista_->currentRow();
        if (fila < 0 || fila >= ArrProfesores_.size())
            return;
        try {
            Connection& cn = common::mainConnection();
            RecordSet rs = cn.query(QStringLiteral("SELECT * FROM profesores WHERE rut_prof = ?"),
                                    {ArrProfesores_.at(fila)});
            if (rs.isEmpty())
                return;
            rs.moveFirst();
            busqueda_ = 0;
            ape_->setText(rs[QStringLiteral("ape1_prof")].toString());
            ape2_->setText(rs[QStringLiteral("ape2_prof")].toString());
            nom_->setText(rs[QStringLiteral("noms_prof")].toString());
            dir_->setText(rs[QStringLiteral("dir_prof")].toString());
            fon_->setText(rs[QStringLiteral("fon_prof")].toString());
            hor_->setText(rs[QStringLiteral("hor_ate_prof")].toString());
            const QString rut = rs[QStringLiteral("rut_prof")].toString();
            rut_->setText(common::RutSinDigito(rut));
            dig_->setText(common::DigitoDeRut(rut));
            const QString comuna = common::TraeDato(QStringLiteral("codigos__geograficos"), QStringLiteral("comuna"),
                                                    QStringLiteral("cod_geo = ?"),
                                                    {rs[QStringLiteral("comuna_prof")].toString()}, cn);
            comuna_->setCurrentIndex(comuna_->findText(comuna));
            provincia_->setCurrentIndex(comuna_->currentIndex());
            provincia_->show();
            const QString perfil = common::TraeDato(QStringLiteral("perfiles"), QStringLiteral("perfil"),
                                                    QStringLiteral("cod_perfil = ?"),
                                                    {rs[QStringLiteral("cod_perfil")].toString()}, cn);
            perfil_->setCurrentIndex(perfil_->findText(perfil));
            lista_->hide();
            status_->setText(QStringLiteral("Editando Profesor Existente"));
            eliminar_->setEnabled(true);
            aceptar_->setEnabled(true);
            for (QWidget* c : std::initializer_list<QWidget*>{ape_, nom_, dir_, comuna_, fon_, hor_})
                c->setEnabled(true);
            rut_->setEnabled(false);
            dig_->setEnabled(false);
            ape_->setFocus();
            ape_->setCursorPosition(0);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void eligeComuna(int i)
    {
        provincia_->show();
        provincia_->setCurrentIndex(i);
    }

    void rutInvalido(bool vaciar)
    {
        aviso(QStringLiteral("El rut ingresado no es válido"), QStringLiteral("Atención"));
        if (vaciar) {
            rut_->clear();
            dig_->clear();
            rut_->setFocus();
            rut_->selectAll();
        } else {
            dig_->setFocus();
            dig_->selectAll();
        }
    }

    void enterRut()
    {
        const QString rut = rut_->text().trimmed();
        if (soloDigitos(rut)) {
            rut_->setText(rut.rightJustified(8, QLatin1Char('0')));
            pasaA(dig_);
        } else if (!rut.isEmpty() && rut.size() <= 6) {
            rutInvalido(true);
        }
    }

    // False (after telling the user) when the check digit is not the RUT's.
    bool digitoCorrecto()
    {
        const QString digito = common::DigitoVerificador(rut_->text().trimmed(), true);
        if (digito.isEmpty() || dig_->text().trimmed() != digito) {
            rutInvalido(false);
            return false;
        }
        return true;
    }

    void enterDigito()
    {
        if (dig_->text().trimmed().isEmpty())
            return;
        if (!soloDigitos(rut_->text().trimmed())) {
            rutInvalido(true);
            return;
        }
        if (digitoCorrecto())
            pasaA(dir_);
    }

    void rutRepetido()
    {
        if (rut_->text().trimmed().isEmpty() || dig_->text().trimmed().isEmpty())
            return;
        try {
            if (common::ExisteRegistro(QStringLiteral("profesores"), QStringLiteral("rut_prof = ?"), {rutCompleto()},
                                       common::mainConnection())) {
                aviso(QStringLiteral("El rut del alumno ya existe en el sistema"));
                rut_->setFocus();
                rut_->selectAll();
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void aceptar()
    {
        aceptarFilas();
        ape_->setEnabled(true);
        ape_->setFocus();
    }

    void aceptarFilas()
    {
        for (const QString& t : {ape_->text(), nom_->text(), rut_->text(), dir_->text(), comuna_->currentText(),
                                 provincia_->currentText(), fon_->text()})
            if (t.trimmed().isEmpty()) {
                aviso(QStringLiteral("Debe llenar campos esenciales"));
                return;
            }
        // A stored RUT must carry its own check digit, whichever way it was typed.
        if (busqueda_ == 1 && (!soloDigitos(rut_->text().trimmed()) || !digitoCorrecto()))
            return;
        const QString rut = rutCompleto();
        try {
            Connection& cn = common::mainConnection();
            const QString comuna = common::TraeDato(QStringLiteral("codigos__geograficos"), QStringLiteral("cod_geo"),
                                                    QStringLiteral("comuna = ?"), {comuna_->currentText()}, cn);
            const QString perfilTexto = common::TraeDato(QStringLiteral("perfiles"), QStringLiteral("cod_perfil"),
                                                         QStringLiteral("perfil = ?"), {perfil_->currentText()}, cn);
            const QVariant perfil = perfilTexto.isEmpty() ? QVariant() : QVariant(perfilTexto.toLongLong());
            const platform::Params datos{nom_->text().trimmed(), ape_->text().trimmed(), ape2_->text().trimmed(),
                                         dir_->text().trimmed(), comuna,  hor_->text().trimmed(),
                                         fon_->text().trimmed(), perfil};
            if (busqueda_ == 1) {
                RecordSet rs = cn.query(QStringLiteral("SELECT noms_prof, rut_prof FROM profesores WHERE rut_prof = ?"),
                                        {rut});
                if (!rs.isEmpty()) {
                    rs.moveFirst();
                    nom_->setText(rs.field(0).toString());
                    rut_->setText(common::RutSinDigito(rs.field(1).toString()));
                    status_->setText(QStringLiteral("Editando Profesor Existente"));
                    lista_->hide();
                    busqueda_ = 0;
                    ape_->setFocus();
                    ape_->setCursorPosition(ape_->text().size());
                    return;
                }
                if (!pregunta(kPreguntaCrear)) {
                    ape_->selectAll();
                    return;
                }
                QString clave;
                {
                    // The teacher, the account and the audit row stand or fall together.
                    Transaction tx(cn);
                    cn.execute(QStringLiteral("INSERT INTO profesores (noms_prof, ape1_prof, ape2_prof, dir_prof, "
                                              "comuna_prof, hor_ate_prof, fon_prof, cod_perfil, rut_prof) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               datos + platform::Params{rut});
                    clave = creaCuentaProfesor(rut, nombreCompleto(), cn);
                    data::BitacoraProfesor(rut, QStringLiteral("Ingreso de profesor"),
                                             QStringLiteral("Se ha ingresado el profesor ") + nombreCompleto() +
                                                 QStringLiteral(" con rut ") + rut, cn);
                    tx.commit();
                }
                aviso(kRegistroAgregado);
                if (!clave.isEmpty())
                    aviso(QStringLiteral("Cuenta de usuario del profesor: %1\nClave inicial: %2\n\n"
                                         "Entréguela al profesor: no se volverá a mostrar.")
                              .arg(rut, clave));
                vacia();
                return;
            }
            {
                Transaction tx(cn);
                cn.execute(QStringLiteral("UPDATE profesores SET noms_prof = ?, ape1_prof = ?, ape2_prof = ?, "
                                          "dir_prof = ?, comuna_prof = ?, hor_ate_prof = ?, fon_prof = ?, "
                                          "cod_perfil = ? WHERE rut_prof = ?"),
                           datos + platform::Params{rut});
                data::ActualizaNombreCuenta(rut, nombreCompleto(), cn);
                data::BitacoraProfesor(rut, QStringLiteral("Modificación de profesor"),
                                         QStringLiteral("Se ha modificado el profesor ") + nombreCompleto() +
                                             QStringLiteral(" con rut ") + rut, cn);
                tx.commit();
            }
            aviso(kRegistroModificado);
            status_->clear();
            vacia();
            busqueda_ = 1;
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    // Empties the eight boxes; the commune and profile keep their choice for the next teacher.
    void vacia()
    {
        for (QLineEdit* c : {ape_, ape2_, nom_, rut_, dig_, dir_, fon_, hor_}) {
            const QSignalBlocker b(c);
            c->clear();
        }
        lista_->clear();
        lista_->hide();
        provincia_->hide();
        eliminar_->setEnabled(false);
        for (QWidget* c : std::initializer_list<QWidget*>{nom_, rut_, dig_, dir_, comuna_, fon_, hor_})
            c->setEnabled(false);
    }

    void eliminar()
    {
        const QString rut = rutCompleto();
        try {
            Connection& cn = common::mainConnection();
            if (common::ExisteRegistro(QStringLiteral("asi_x_cur_prof"), QStringLiteral("rut_prof = ?"), {rut}, cn) ||
                common::ExisteRegistro(QStringLiteral("cursos"), QStringLiteral("rut_prof = ?"), {rut}, cn)) {
                aviso(kNoEliminar);
            } else if (pregunta(kPreguntaEliminar)) {
                {
                    // A person who is gone keeps no live account.
                    Transaction tx(cn);
                    cn.execute(QStringLiteral("DELETE FROM profesores WHERE rut_prof = ?"), {rut});
                    bloqueaCuentaProfesor(rut, cn);
                    data::BitacoraProfesor(rut, QStringLiteral("Eliminación de profesor"),
                                             QStringLiteral("Se a eliminado al profesor ") + nombreCompleto() +
                                                 QStringLiteral(" con rut ") + rut, cn);
                    tx.commit();
                }
                vacia();
                busqueda_ = 1;
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
        status_->clear();
        ape_->setEnabled(true);
        ape_->setFocus();
    }

    QLineEdit* ape_;
    QListWidget* lista_;
    QLineEdit* ape2_;
    QLineEdit* nom_;
    QLineEdit* rut_;
    QLineEdit* dig_;
    QLineEdit* dir_;
    QComboBox* comuna_;
    QComboBox* provincia_;
    QLineEdit* fon_;
    QLineEdit* hor_;
    QComboBox* perfil_;
    QStringList ArrProfesores_;
    int busqueda_ = 1;
};

}  // namespace

TabFrame* creaProfesores(QWidget* parent)
{
    return new Profesores(parent);
}

}  // namespace kalmeo::catalogs
