#include "catalogs/ui/man_tab_salas.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/lookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::DbError;

OcupacionSala ocupacionSala(const QString& numSal, Connection& cn)
{
    OcupacionSala o;
    // The room holds this year's course; an earlier year's course of the same room must not stand
    // in for it, so the latest year counts.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.agno, c.cod_ens, c.num_gra, c.let_cur, "
                       "COALESCE(e.des_ens, ''), COALESCE(j.des_jor, '') FROM cursos c "
                       "LEFT JOIN codigos_ensenanza e ON e.cod_ens = c.cod_ens "
                       "LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor "
                       "WHERE c.num_sal = ? ORDER BY c.agno DESC LIMIT 1"),
        {numSal});
    if (rs.isEmpty())
        return o;
    rs.moveFirst();
    o.curso = rs.field(2).toString() + QStringLiteral("º ") + rs.field(3).toString() + QLatin1Char(' ') +
              rs.field(4).toString() + QStringLiteral("\nJornada : ") + rs.field(5).toString();
    o.alumnos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM alu_x_cur WHERE cod_ens = ? AND num_gra = ? "
                                         "AND let_cur = ? AND agno = ? AND activo_alu = 'SI'"),
                          {rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                           rs.field(0).toString()})
                    .toInt();
    return o;
}

QString capacidadInsuficiente(const OcupacionSala& ocupacion, qint64 capacidad)
{
    if (capacidad >= ocupacion.alumnos)
        return {};
    return QStringLiteral("EL curso ") + ocupacion.curso + QStringLiteral("\nocupa esta sala actualmente con ") +
           QString::number(ocupacion.alumnos) +
           QStringLiteral(" alumno(s).\n\nLa capacidad de alumnos para esta sala es incorrecta.");
}

namespace {

class Salas : public TabFrame {
public:
    explicit Salas(QWidget* parent) : TabFrame(QStringLiteral("FRAME_SAL"), parent)
    {
        num_ = caja(QStringLiteral("Sala Nº"), QStringLiteral("txt_num_sal"), 3);
        piso_ = caja(QStringLiteral("Piso"), QStringLiteral("txt_pis_sal"), 1);
        cap_ = caja(QStringLiteral("Capacidad"), QStringLiteral("txt_cap_sal"), 2);
        mesas_ = caja(QStringLiteral("Número Mesas"), QStringLiteral("txt_num_mes"), 2);
        sillas_ = caja(QStringLiteral("Número Sillas"), QStringLiteral("txt_num_sill"), 2);
        botones(QStringLiteral("btn_ace_sal"), QStringLiteral("btn_eli_sal"), QStringLiteral("btn_can_sal"));
        connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
        connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
    }

    void abre() override
    {
        busqueda_ = 1;
        for (QLineEdit* c : {piso_, cap_, mesas_, sillas_})
            c->setEnabled(false);
        eliminar_->setEnabled(false);
        num_->setFocus();
    }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == num_) {
            if (enter) {
                buscaSala();
                return true;
            }
            if (c == QLatin1Char('%'))
                return !num_->text().isEmpty();
            return !esTeclaNumerica(c);
        }
        QLineEdit* cadena[] = {piso_, cap_, mesas_, sillas_};
        for (int i = 0; i < 4; ++i) {
            if (target != cadena[i])
                continue;
            if (!enter)
                return !esTeclaNumerica(c);
            if (!cadena[i]->text().trimmed().isEmpty()) {
                if (i < 3)
                    pasaA(cadena[i + 1]);
                else
                    aceptar();
            }
            return true;
        }
        return false;
    }

private:
    void buscaSala()
    {
        const QString numero = num_->text().trimmed();
        if (numero.isEmpty() || busqueda_ != 1)
            return;
        try {
            Connection& cn = common::mainConnection();
            platform::RecordSet rs = cn.query(
                QStringLiteral("SELECT piso_sal, capacidad_sal, num_mesa_sal, num_silla_sal FROM salas "
                               "WHERE num_sal = ?"),
                {numero});
            if (rs.isEmpty()) {
                status_->setText(QStringLiteral("Ingresando Nueva Sala."));
                eliminar_->setEnabled(false);
                ocupacion_ = {};
            } else {
                rs.moveFirst();
                piso_->setText(rs.field(0).toString());
                cap_->setText(rs.field(1).toString());
                ocupacion_ = ocupacionSala(numero, cn);
                busqueda_ = 0;
                num_->setEnabled(false);
                cap_->setEnabled(true);
                mesas_->setText(rs.field(2).toString());
                sillas_->setText(rs.field(3).toString());
                eliminar_->setEnabled(true);
                status_->setText(QStringLiteral("Modificando Sala existente."));
            }
            pasaA(piso_);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void aceptar()
    {
        const QString numero = num_->text().trimmed();
        const QString piso = piso_->text().trimmed();
        const qint64 capacidad = numeroEntero(cap_->text().trimmed());
        if (numero.isEmpty() || piso.isEmpty() || cap_->text().trimmed().isEmpty() || capacidad <= 0) {
            aviso(QStringLiteral("No deben haber campos vacíos o capacidad sala es 0"));
            pasaA(num_);
            return;
        }
        const QString rechazo = capacidadInsuficiente(ocupacion_, capacidad);
        if (!rechazo.isEmpty()) {
            aviso(rechazo);
            cap_->setFocus();
            return;
        }
        const qint64 mesas = numeroEntero(mesas_->text().trimmed());
        const qint64 sillas = numeroEntero(sillas_->text().trimmed());
        try {
            Connection& cn = common::mainConnection();
            if (busqueda_ == 1) {
                if (!pregunta(kPreguntaCrear)) {
                    pasaA(num_);
                    num_->selectAll();
                    return;
                }
                cn.execute(QStringLiteral("INSERT INTO salas (num_sal, piso_sal, capacidad_sal, num_mesa_sal, "
                                          "num_silla_sal) VALUES (?, ?, ?, ?, ?)"),
                           {numero, piso, capacidad, mesas, sillas});
                aviso(kRegistroAgregado);
            } else {
                cn.execute(QStringLiteral("UPDATE salas SET piso_sal = ?, capacidad_sal = ?, num_mesa_sal = ?, "
                                          "num_silla_sal = ? WHERE num_sal = ?"),
                           {piso, capacidad, mesas, sillas, numero});
                busqueda_ = 1;
                aviso(kRegistroModificado);
            }
        } catch (const DbError& e) {
            // Another workstation saved the same room number since it was looked up.
            if (e.isDuplicateKey())
                aviso(QStringLiteral("La sala ya existe"));
            else
                muestraError(e);
            return;
        }
        reinicia();
    }

    void reinicia()
    {
        status_->clear();
        num_->setEnabled(true);
        for (QLineEdit* c : {num_, piso_, cap_, mesas_, sillas_})
            c->clear();
        for (QLineEdit* c : {piso_, cap_, mesas_, sillas_})
            c->setEnabled(false);
        eliminar_->setEnabled(false);
        ocupacion_ = {};
        busqueda_ = 1;
        num_->setFocus();
    }

    void eliminar()
    {
        const QString numero = num_->text().trimmed();
        try {
            Connection& cn = common::mainConnection();
            if (common::ExisteRegistro(QStringLiteral("cursos"), QStringLiteral("num_sal = ?"), {numero}, cn)) {
                aviso(kNoEliminar);
            } else if (pregunta(kPreguntaEliminar)) {
                cn.execute(QStringLiteral("DELETE FROM salas WHERE num_sal = ?"), {numero});
                reinicia();
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
        status_->clear();
        pasaA(num_);
    }

    QLineEdit* num_;
    QLineEdit* piso_;
    QLineEdit* cap_;
    QLineEdit* mesas_;
    QLineEdit* sillas_;
    int busqueda_ = 1;
    OcupacionSala ocupacion_;
};

// Communes: the edit cycle by name, with the code typed last.
class Comunas : public TabFrame {
public:
    explicit Comunas(QWidget* parent) : TabFrame(QStringLiteral("frame_com"), parent)
    {
        nom_ = caja(QStringLiteral("Comuna"), QStringLiteral("txt_com_com"), 20);
        lista_ = lista(QStringLiteral("lst_com_com"));
        pro_ = caja(QStringLiteral("Provincia"), QStringLiteral("txt_pro_com"), 17);
        reg_ = caja(QStringLiteral("Región"), QStringLiteral("txt_reg_com"), 50);
        cod_ = caja(QStringLiteral("Código"), QStringLiteral("txt_cod_com"), 5);
        botones(QStringLiteral("btn_ace_com"), QStringLiteral("BTN_ELI_COM"), QStringLiteral("btn_can_com"));

        CycleSpec spec;
        spec.table = QStringLiteral("codigos__geograficos");
        spec.keyColumn = QStringLiteral("cod_geo");
        spec.descColumn = QStringLiteral("comuna");
        spec.searchOrder = QStringLiteral("comuna");
        spec.ordenFila = QStringLiteral("comuna");
        spec.guards = {{QStringLiteral("apoderados"), {QStringLiteral("comuna_apo")}},
                       {QStringLiteral("postulantes"), {QStringLiteral("cod_geo")}}};
        spec.textoNuevo = QStringLiteral("Ingresando Nueva Comuna");
        spec.textoEditando = QStringLiteral("Editando Comuna Existente");
        spec.textoEncontrado = QStringLiteral("Editando Registro Existente");
        spec.textoVacios = QStringLiteral("Debe llenar campos esenciales");
        spec.textoEliminar = QStringLiteral("El registro  será eliminado. ¿Desea continuar?");
        spec.textoDuplicado = QStringLiteral("Código de comuna ya existe");
        spec.enterVaAClave = false;
        spec.encontradoLlena = true;
        spec.guardarMantieneDescripcion = true;
        spec.estadoNuevoDeshabilitaEliminar = false;
        spec.estadoBusquedaLimpia = false;

        EditCycle::Hooks h;
        h.fill = [this](const platform::RecordSet& rs) {
            reg_->setText(rs.field(QStringLiteral("region")).toString());
            pro_->setText(rs.field(QStringLiteral("provincia")).toString());
        };
        h.clear = [this] {
            pro_->clear();
            reg_->clear();
        };
        h.enableLater = [this](bool on) {
            pro_->setEnabled(on);
            reg_->setEnabled(on);
            cod_->setEnabled(false);
        };
        h.next = [this] { pasaA(pro_); };
        h.requeridos = [this] {
            return !pro_->text().trimmed().isEmpty() && !reg_->text().trimmed().isEmpty() &&
                   !cod_->text().trimmed().isEmpty();
        };
        h.insert = [this](const QString& codigo, const QString& nombre) {
            common::mainConnection().execute(
                QStringLiteral("INSERT INTO codigos__geograficos (cod_geo, region, provincia, comuna) "
                               "VALUES (?, ?, ?, ?)"),
                {codigo, reg_->text().trimmed(), pro_->text().trimmed(), nombre});
        };
        // Found by the name in its box: the name itself does not change here.
        h.update = [this](const QString& codigo, const QString& nombre) {
            common::mainConnection().execute(
                QStringLiteral("UPDATE codigos__geograficos SET region = ?, provincia = ?, cod_geo = ? "
                               "WHERE comuna = ?"),
                {reg_->text().trimmed(), pro_->text().trimmed(), codigo, nombre});
        };
        h.focusHome = [this] { nom_->setFocus(); };
        ciclo_ = new EditCycle(spec, {nom_, lista_, cod_, status_, aceptar_, eliminar_}, h, this);
    }

    void abre() override
    {
        ciclo_->abre();
        cod_->setEnabled(false);
    }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (!enter)
            return target == nom_ && !esTeclaDescripcionSimple(c, nom_->text());
        if (target == pro_) {
            pasaA(reg_);
            return true;
        }
        if (target == reg_) {
            if (!reg_->text().trimmed().isEmpty()) {
                if (ciclo_->busquedaActiva() == 1)
                    pasaA(cod_);
                else
                    ciclo_->aceptar();
            }
            return true;
        }
        if (target == cod_) {
            if (!cod_->text().trimmed().isEmpty())
                ciclo_->aceptar();
            return true;
        }
        return ciclo_->tecla(target, c);
    }

private:
    QLineEdit* nom_;
    QListWidget* lista_;
    QLineEdit* pro_;
    QLineEdit* reg_;
    QLineEdit* cod_;
    EditCycle* ciclo_;
};

}  // namespace

TabFrame* creaSalas(QWidget* parent)
{
    return new Salas(parent);
}

TabFrame* creaComunas(QWidget* parent)
{
    return new Comunas(parent);
}

}  // namespace kalmeo::catalogs
