#include "catalogs/ui/man_tab_cursos.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "data/bitacoras.h"
#include "data/usuarios.h"
#include "common/ui/listas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::DbError;
using platform::RecordSet;
using platform::Transaction;

int letrasEnSala(const QString& agno, const QString& numSal, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT let_cur) FROM cursos WHERE agno = ? AND num_sal = ?"),
                     {agno, numSal})
        .toInt();
}

int alumnosCurso(const QString& codEns, const QString& numGra, const QString& letra, const QString& agno,
                 Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM alu_x_cur a JOIN postulantes p ON p.ci_alu = a.ci_alu "
                                    "WHERE a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? "
                                    "AND a.activo_alu = 'SI'"),
                     {codEns, numGra, letra, agno})
        .toInt();
}

Plazas calculaPlazas(qint64 capacidad, qint64 inicial, qint64 alumnos)
{
    Plazas p;
    if (inicial > 0 && capacidad < alumnos) {
        p.rechazada = true;
        p.cambia = false;
        return p;
    }
    p.limitada = capacidad > kMaximoPlazas;
    const qint64 plazas = p.limitada ? kMaximoPlazas : capacidad;
    if (inicial == 0) {
        p.inicial = p.actual = plazas;
    } else if (inicial > 0) {
        p.inicial = plazas;
        p.actual = plazas - alumnos;
    } else {
        p.cambia = false;
    }
    return p;
}

QString nombreCurso(const QString& numGra, const QString& letra, const QString& codEns)
{
    QString abrev;
    if (codEns == QLatin1String("996"))
        abrev = QStringLiteral("PK");
    else if (codEns == QLatin1String("010"))
        abrev = QStringLiteral("K");
    else if (codEns == QLatin1String("110"))
        abrev = QStringLiteral("EB");
    else if (codEns == QLatin1String("310"))
        abrev = QStringLiteral("EM");
    return numGra + QStringLiteral("º ") + letra + QLatin1Char(' ') + abrev;
}

namespace {

class Cursos : public TabFrame {
public:
    explicit Cursos(QWidget* parent) : TabFrame(QStringLiteral("Frame_cur"), parent)
    {
        agno_ = combo(QStringLiteral("Año"), QStringLiteral("cmb_agno"), true);
        mod_ = combo(QStringLiteral("Modalidad"), QStringLiteral("Cmb_mod_cur"));
        gra_ = combo(QStringLiteral("Nivel"), QStringLiteral("Cmb_num_gra_cur"));
        let_ = caja(QStringLiteral("Letra"), QStringLiteral("txt_let_cur"), 1);
        jor_ = combo(QStringLiteral("Jornada"), QStringLiteral("Cmb_jor_cur"));
        prof_ = combo(QStringLiteral("Profesor Jefe"), QStringLiteral("Cmb_prof_cur"));
        sal_ = combo(QStringLiteral("Nº de Sala"), QStringLiteral("cmb_numsal_cur"));
        cap_ = combo(QStringLiteral("Capacidad Sala"), QStringLiteral("cmb_cap_sala"));
        cap_->setEnabled(false);
        ini_ = caja(QStringLiteral("Vacantes Inicial"), QStringLiteral("txt_vac_ini"), 2);
        alu_ = caja(QStringLiteral("Alumnos en curso"), QStringLiteral("txt_alu_vac"), 2);
        act_ = caja(QStringLiteral("Vacantes Actual"), QStringLiteral("txt_vac_cur"), 2);
        for (QLineEdit* c : {ini_, alu_})
            c->setReadOnly(true);
        botones(QStringLiteral("Btn_Ace_cur"), QStringLiteral("Btn_eli_cur"), QStringLiteral("Btn_can_cur"),
                QStringLiteral("Label25"));

        connect(mod_, qOverload<int>(&QComboBox::activated), this, [this] { eligeModalidad(); });
        connect(sal_, qOverload<int>(&QComboBox::activated), this, [this](int i) { cap_->setCurrentIndex(i); });
        connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
        connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
        carga();
    }

    void abre() override
    {
        busqueda_ = 1;
        for (QWidget* c : std::initializer_list<QWidget*>{gra_, prof_, jor_, sal_, act_, eliminar_})
            c->setEnabled(false);
        act_->setText(QStringLiteral("0"));
        mod_->setFocus();
    }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == let_)
            return teclaLetra(c);
        if (target == act_) {
            if (enter) {
                if (!act_->text().trimmed().isEmpty())
                    aceptar();
                return true;
            }
            return !esTeclaNumerica(c);
        }
        if (target == mod_ || target == gra_ || target == jor_ || target == prof_ || target == sal_) {
            if (enter) {
                auto* combo = static_cast<QComboBox*>(target);
                if (target == sal_ ? !combo->currentText().trimmed().isEmpty() : !combo->currentText().isEmpty()) {
                    if (target == mod_)
                        gra_->setFocus();
                    else if (target == gra_)
                        pasaA(let_);
                    else if (target == jor_)
                        pasaA(prof_);
                    else if (target == prof_)
                        pasaA(sal_);
                    else
                        aceptar();
                }
            }
            return true;  // chosen from their lists only
        }
        return false;
    }

private:
    void carga()
    {
        try {
            Connection& cn = common::mainConnection();
            // Teachers who head a course this year get the course-head role.
            data::AsignaCargoProfesorJefe(common::loginState().AnnoActual, cn);
            common::LlenaCombo(*mod_, common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                               QStringLiteral("ORDER BY ord_ens"), {}, cn));
            common::LlenaCombo(*jor_, common::ValoresColumna(QStringLiteral("jornadas"), QStringLiteral("des_jor"),
                               QStringLiteral("ORDER BY des_jor"), {}, cn));
            common::LlenaCombo(*agno_, common::ValoresColumna(QStringLiteral("matriculas"), QStringLiteral("DISTINCT anno_mat"),
                               QStringLiteral("ORDER BY anno_mat DESC"), {}, cn));
            common::LlenaCombo(*sal_, common::ValoresColumna(QStringLiteral("salas"), QStringLiteral("num_sal"),
                               QStringLiteral("ORDER BY num_sal"), {}, cn));
            common::LlenaCombo(*cap_, common::ValoresColumna(QStringLiteral("salas"), QStringLiteral("capacidad_sal"),
                               QStringLiteral("ORDER BY num_sal"), {}, cn));
            const RecordSet rs = cn.query(QStringLiteral(
                "SELECT rut_prof, ape1_prof, ape2_prof, noms_prof FROM profesores "
                "ORDER BY ape1_prof, ape2_prof, noms_prof"));
            for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                prof_->addItem(rs.at(i, 1).toString() + QLatin1Char(' ') + rs.at(i, 2).toString() +
                               QLatin1Char(' ') + rs.at(i, 3).toString());
                ArrProfesores_ << rs.at(i, 0).toString();
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
        for (QComboBox* c : {mod_, jor_, sal_, cap_, prof_})
            c->setCurrentIndex(-1);
        agno_->setCurrentIndex(-1);
        agno_->setEditText({});
    }

    QString codEns() const
    {
        return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                QStringLiteral("des_ens = ?"), {mod_->currentText()}, common::mainConnection());
    }

    void eligeModalidad()
    {
        if (mod_->currentText().isEmpty())
            return;
        try {
            const qint64 maximo = numeroEntero(common::TraeDato(
                QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"), QStringLiteral("des_ens = ?"),
                {mod_->currentText()}, common::mainConnection()));
            gra_->setEnabled(true);
            gra_->clear();
            for (qint64 i = 1; i <= maximo; ++i)
                gra_->addItem(QString::number(i));
            gra_->setCurrentIndex(-1);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    bool teclaLetra(QChar c)
    {
        if (agno_->currentText().trimmed().isEmpty()) {
            aviso(QStringLiteral("Ingrese el año de Proceso"));
            let_->clear();
            return false;
        }
        const bool enter = c == QLatin1Char('\r');
        if (enter && !let_->text().trimmed().isEmpty() && busqueda_ == 1) {
            buscaCurso();
            return true;
        }
        return !((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('\b') || c == QLatin1Char(' '));
    }

    void buscaCurso()
    {
        try {
            Connection& cn = common::mainConnection();
            const QString ens = codEns();
            const QString letra = let_->text().trimmed().toUpper();
            const QString agno = agno_->currentText().trimmed();
            RecordSet rs = cn.query(QStringLiteral("SELECT cod_jor, rut_prof, num_sal, vacantes_cur FROM cursos "
                                                   "WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?"),
                                    {ens, gra_->currentText(), letra, agno});
            if (!rs.isEmpty()) {
                rs.moveFirst();
                const QString numSal = rs.field(2).toString().isEmpty() ? QStringLiteral("0") : rs.field(2).toString();
                const qint64 vacantes = rs.field(3).toLongLong();
                cap_->setCurrentIndex(sal_->findText(numSal));
                jor_->setCurrentIndex(jor_->findText(common::TraeDato(QStringLiteral("jornadas"),
                                                                      QStringLiteral("des_jor"),
                                                                      QStringLiteral("cod_jor = ?"),
                                                                      {rs.field(0).toString()}, cn)));
                const int iProf = ArrProfesores_.indexOf(rs.field(1).toString());
                prof_->setCurrentIndex(rs.field(1).toString().isEmpty() ? -1 : iProf);
                sal_->setCurrentIndex(sal_->findText(numSal));
                alumnos_ = alumnosCurso(ens, gra_->currentText(), letra, agno, cn);
                alu_->setText(QString::number(alumnos_));
                ini_->setText(QString::number(vacantes));
                act_->setText(QString::number(vacantes - alumnos_));
                for (QWidget* c : std::initializer_list<QWidget*>{mod_, gra_, let_})
                    c->setEnabled(false);
                sal_->setEnabled(true);
                prof_->setEnabled(true);
                pasaA(jor_);
                status_->setText(QStringLiteral("Modificando Curso"));
                busqueda_ = 0;
                eliminar_->setEnabled(true);
            } else {
                status_->setText(QStringLiteral("Ingresando Nuevo Curso"));
                pasaA(jor_);
                prof_->setEnabled(true);
                sal_->setEnabled(true);
                for (QLineEdit* c : {ini_, alu_, act_})
                    c->setText(QStringLiteral("0"));
                cap_->setCurrentIndex(-1);
                alumnos_ = 0;
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    QString rutJefe() const
    {
        if (prof_->currentText().isEmpty() || ArrProfesores_.isEmpty())
            return {};
        const int i = prof_->findText(prof_->currentText());
        return i >= 0 && i < ArrProfesores_.size() ? ArrProfesores_.at(i) : QString();
    }

    void vacia()
    {
        for (QComboBox* c : {mod_, gra_, jor_, prof_, sal_, cap_})
            c->setCurrentIndex(-1);
        gra_->clear();
        for (QLineEdit* c : {let_, ini_, alu_, act_})
            c->clear();
        status_->clear();
    }

    void aceptar()
    {
        const QString letra = let_->text().trimmed().toUpper();
        const QString sala = sal_->currentText().trimmed();
        const QString agno = agno_->currentText().trimmed();
        if (mod_->currentText().isEmpty() || gra_->currentText().isEmpty() || letra.isEmpty() || sala.isEmpty() ||
            agno.isEmpty()) {
            aviso(QStringLiteral("No deben haber campos esenciales vacíos"));
            return;
        }
        try {
            Connection& cn = common::mainConnection();
            const QString ens = codEns();
            const qint64 capacidad = numeroEntero(cap_->currentText());
            const qint64 inicial = numeroEntero(ini_->text());
            if (letrasEnSala(agno, sala, cn) >= 3) {
                platform::msgBox(QStringLiteral("Las salas no pueden ser asignadas a más de 3 cursos a la vez. "
                                                "Por favor seleccione otra sala."),
                                 platform::Icon::Warning, QStringLiteral("Atención"));
                return;
            }
            const Plazas p = calculaPlazas(capacidad, inicial, alumnos_);
            if (p.rechazada) {
                aviso(QStringLiteral("No es posible asignar sala nº %1 a este curso\n\nCapacidad actual en sala : %2\n"
                                     "Alumnos en este curso  : %3")
                          .arg(sala)
                          .arg(capacidad)
                          .arg(alumnos_));
                sal_->setFocus();
                return;
            }
            if (p.limitada)
                aviso(QStringLiteral("Capacidad máxima para curso %1 alumnos, se asignará este valor.").arg(kMaximoPlazas));
            if (p.cambia) {
                ini_->setText(QString::number(p.inicial));
                act_->setText(QString::number(p.actual));
            }
            const QString rut = rutJefe();
            const QString jor = common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("cod_jor"),
                                                 QStringLiteral("des_jor = ?"), {jor_->currentText()}, cn);
            const qint64 actual = numeroEntero(act_->text());
            const QString partes = QStringLiteral(" para el año ") + agno + QStringLiteral(" con profesor ") +
                                   QStringLiteral("jefe ") + prof_->currentText() + QStringLiteral(" and jornada ") +
                                   jor_->currentText();
            const QString nombre = nombreCurso(gra_->currentText(), letra, ens);
            if (busqueda_ == 1) {
                if (!pregunta(kPreguntaCrear)) {
                    mod_->setFocus();
                    return;
                }
                {
                    Transaction tx(cn);
                    cn.execute(QStringLiteral("INSERT INTO cursos (cod_ens, num_gra, let_cur, num_sal, rut_prof, "
                                              "cod_jor, vacantes_cur, agno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {ens, gra_->currentText(), letra, sala, rut, jor, actual, agno});
                    data::BitacoraProfesor(rut.trimmed(), QStringLiteral("Ingreso de curso"),
                                             (QStringLiteral("Se a ingresado el curso ") + nombre + partes).trimmed(), cn);
                    tx.commit();
                }
                aviso(kRegistroAgregado);
            } else {
                {
                    Transaction tx(cn);
                    cn.execute(QStringLiteral("UPDATE cursos SET num_sal = ?, rut_prof = ?, cod_jor = ?, "
                                              "vacantes_cur = ? WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                              "AND agno = ?"),
                               {sala, rut, jor, actual + alumnos_, ens, gra_->currentText(), letra, agno});
                    data::BitacoraProfesor(rut.trimmed(), QStringLiteral("Modificación de curso"),
                                             (QStringLiteral("Se a modificado el curso ") + nombre + partes).trimmed(), cn);
                    tx.commit();
                }
                busqueda_ = 1;
                aviso(kRegistroModificado);
            }
            vacia();
            for (QWidget* c : std::initializer_list<QWidget*>{gra_, let_, sal_, prof_, jor_, act_})
                c->setEnabled(false);
            mod_->setEnabled(true);
            mod_->setFocus();
            eliminar_->setEnabled(false);
        } catch (const DbError& e) {
            if (e.isDuplicateKey())
                aviso(QStringLiteral("El curso ya existe"));
            else
                muestraError(e);
        }
    }

    void eliminar()
    {
        try {
            Connection& cn = common::mainConnection();
            const QString ens = codEns();
            const QString gra = gra_->currentText();
            const QString letra = let_->text().trimmed().toUpper();
            const QString agno = agno_->currentText().trimmed();
            const bool usado =
                common::ExisteRegistro(QStringLiteral("asi_x_cur_prof"),
                                       QStringLiteral("cod_ens = ? AND num_gra = ? AND let_cur = ? AND agno = ?"),
                                       {ens, gra, letra, agno}, cn) ||
                tieneAsociados({{QStringLiteral("asistencia"), {"cod_ens", "num_gra", "let_cur"}},
                                {QStringLiteral("alu_x_cur"), {"cod_ens", "num_gra", "let_cur"}}},
                               {ens, gra, letra}, cn);
            if (usado) {
                aviso(kNoEliminar);
            } else if (pregunta(kPreguntaEliminar)) {
                {
                    Transaction tx(cn);
                    const QString rut = cn.scalar(QStringLiteral("SELECT rut_prof FROM cursos WHERE cod_ens = ? AND "
                                                                 "num_gra = ? AND let_cur = ? AND agno = ?"),
                                                  {ens, gra, letra, agno})
                                            .toString();
                    cn.execute(QStringLiteral("DELETE FROM cursos WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                              "AND agno = ?"),
                               {ens, gra, letra, agno});
                    data::BitacoraProfesor(rut.trimmed(), QStringLiteral("Eliminación de curso"),
                                             (QStringLiteral("Se a eliminado el curso ") + nombreCurso(gra, letra, ens) +
                                              QStringLiteral(" para el año ") + agno)
                                                 .trimmed(), cn);
                    tx.commit();
                }
                for (QComboBox* c : {mod_, gra_, jor_, prof_, sal_})
                    c->setCurrentIndex(-1);
                let_->clear();
                act_->clear();
                mod_->setEnabled(true);
                for (QWidget* c : std::initializer_list<QWidget*>{gra_, let_, jor_, sal_, prof_, act_})
                    c->setEnabled(false);
                eliminar_->setEnabled(false);
                busqueda_ = 1;
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
        status_->clear();
    }

    QComboBox* agno_;
    QComboBox* mod_;
    QComboBox* gra_;
    QLineEdit* let_;
    QComboBox* jor_;
    QComboBox* prof_;
    QComboBox* sal_;
    QComboBox* cap_;
    QLineEdit* ini_;
    QLineEdit* alu_;
    QLineEdit* act_;
    QStringList ArrProfesores_;
    int alumnos_ = 0;
    int busqueda_ = 1;
};

}  // namespace

TabFrame* creaCursos(QWidget* parent)
{
    return new Cursos(parent);
}

}  // namespace kalmeo::catalogs
