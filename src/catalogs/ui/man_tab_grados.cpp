// Grades and vacancies: tabs keyed by teaching type, grade (and shift and year) picked from lists.
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "common/ui/listas.h"
#include "common/login_state.h"
#include "common/lookups.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::DbError;
using platform::RecordSet;

namespace {

QString codEnsDe(const QString& descripcion)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                            QStringLiteral("des_ens = ?"), {descripcion}, common::mainConnection());
}

QString codJorDe(const QString& descripcion)
{
    return common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("cod_jor"), QStringLiteral("des_jor = ?"),
                            {descripcion}, common::mainConnection());
}

// Refills a grade list with 1 up to the teaching type's highest grade.
void llenaGrados(QComboBox* grados, const QString& descripcion)
{
    const qint64 maximo =
        numeroEntero(common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                      QStringLiteral("des_ens = ?"), {descripcion}, common::mainConnection()));
    grados->setEnabled(true);
    grados->clear();
    for (qint64 i = 1; i <= maximo; ++i)
        grados->addItem(QString::number(i));
    grados->setCurrentIndex(-1);
}

void llenaModalidades(QComboBox* combo)
{
    common::LlenaCombo(*combo, common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                       QStringLiteral("ORDER BY ord_ens"), {}, common::mainConnection()));
    combo->setCurrentIndex(-1);
}

class Grados : public TabFrame {
public:
    explicit Grados(QWidget* parent) : TabFrame(QStringLiteral("Frame_grados"), parent)
    {
        mod_ = combo(QStringLiteral("Modalidad"), QStringLiteral("cmb_mod_gra"));
        num_ = combo(QStringLiteral("Número de Grado"), QStringLiteral("cmb_num_gra"));
        des_ = caja(QStringLiteral("Descripción Grado"), QStringLiteral("Txt_des_Gra"), 8);
        botones(QStringLiteral("btn_gra_aceptar"), QStringLiteral("btn_gra_eliminar"),
                QStringLiteral("btn_gra_cancelar"));
        connect(mod_, qOverload<int>(&QComboBox::activated), this, [this] {
            if (mod_->currentText().isEmpty())
                return;
            try {
                llenaGrados(num_, mod_->currentText());
            } catch (const DbError& e) {
                muestraError(e);
            }
        });
        connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
        connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
        try {
            llenaModalidades(mod_);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void abre() override
    {
        busqueda_ = 1;
        num_->setEnabled(false);
        des_->setEnabled(false);
        eliminar_->setEnabled(false);
        mod_->setFocus();
    }

    bool tecla(QWidget* target, QChar c) override
    {
        const bool enter = c == QLatin1Char('\r');
        if (target == mod_) {
            if (enter && !mod_->currentText().isEmpty())
                pasaA(num_);
            return true;
        }
        if (target == num_) {
            if (enter && !num_->currentText().isEmpty() && busqueda_ == 1)
                buscaGrado();
            return true;
        }
        if (target == des_ && enter) {
            if (!des_->text().trimmed().isEmpty())
                aceptar();
            return true;
        }
        return false;
    }

private:
    void buscaGrado()
    {
        try {
            RecordSet rs = common::mainConnection().query(
                QStringLiteral("SELECT des_gra FROM grados WHERE cod_ens = ? AND num_gra = ?"),
                {codEnsDe(mod_->currentText()), num_->currentText()});
            if (rs.isEmpty()) {
                status_->setText(QStringLiteral("Ingresando Nuevo Grado."));
                eliminar_->setEnabled(false);
            } else {
                rs.moveFirst();
                des_->setText(rs.field(0).toString());
                busqueda_ = 0;
                mod_->setEnabled(false);
                num_->setEnabled(false);
                eliminar_->setEnabled(true);
                status_->setText(QStringLiteral("Modificando Grado existente."));
            }
            pasaA(des_);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void reinicia()
    {
        status_->clear();
        mod_->setEnabled(true);
        mod_->setCurrentIndex(-1);
        num_->clear();
        num_->setEnabled(false);
        des_->clear();
        des_->setEnabled(false);
        eliminar_->setEnabled(false);
        busqueda_ = 1;
        mod_->setFocus();
    }

    void aceptar()
    {
        if (mod_->currentText().isEmpty() || num_->currentText().isEmpty() || des_->text().trimmed().isEmpty()) {
            aviso(QStringLiteral("No deben haber campos vacíos"));
            return;
        }
        try {
            Connection& cn = common::mainConnection();
            const QString ens = codEnsDe(mod_->currentText());
            if (busqueda_ == 1) {
                if (!pregunta(kPreguntaCrear)) {
                    mod_->setFocus();
                    return;
                }
                cn.execute(QStringLiteral("INSERT INTO grados (cod_ens, num_gra, des_gra) VALUES (?, ?, ?)"),
                           {ens, num_->currentText(), des_->text()});
                aviso(kRegistroAgregado);
            } else {
                cn.execute(QStringLiteral("UPDATE grados SET des_gra = ? WHERE cod_ens = ? AND num_gra = ?"),
                           {des_->text(), ens, num_->currentText()});
                busqueda_ = 1;
                aviso(kRegistroModificado);
            }
            reinicia();
        } catch (const DbError& e) {
            if (e.isDuplicateKey())
                aviso(QStringLiteral("El grado ya existe"));
            else
                muestraError(e);
        }
    }

    void eliminar()
    {
        try {
            Connection& cn = common::mainConnection();
            const QString ens = codEnsDe(mod_->currentText());
            std::vector<Guard> guards;
            for (const char* t : {"vac_x_nivel", "subsectores", "postulantes", "cursos"})
                guards.push_back({QString::fromLatin1(t), {QStringLiteral("cod_ens"), QStringLiteral("num_gra")}});
            if (tieneAsociados(guards, {ens, num_->currentText()}, cn)) {
                aviso(kNoEliminar);
            } else if (pregunta(kPreguntaEliminar)) {
                cn.execute(QStringLiteral("DELETE FROM grados WHERE cod_ens = ? AND num_gra = ?"),
                           {ens, num_->currentText()});
                reinicia();
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
        status_->clear();
    }

    QComboBox* mod_;
    QComboBox* num_;
    QLineEdit* des_;
    int busqueda_ = 1;
};

class Vacantes : public TabFrame {
public:
    explicit Vacantes(QWidget* parent) : TabFrame(QStringLiteral("Frame_Vac"), parent)
    {
        agno_ = combo(QStringLiteral("Año"), QStringLiteral("cmb_agno"));
        mod_ = combo(QStringLiteral("Modalidad"), QStringLiteral("Cmb_mod_vac"));
        gra_ = combo(QStringLiteral("Nivel"), QStringLiteral("Cmb_num_gra_vac"));
        jor_ = combo(QStringLiteral("Jornada"), QStringLiteral("Cmb_jor_vac"));
        auto* titulos = new QWidget(this);
        auto* filaTitulos = new QHBoxLayout(titulos);
        filaTitulos->setContentsMargins(0, 0, 0, 0);
        filaTitulos->addWidget(new QLabel(QStringLiteral("Año Actual"), titulos));
        filaTitulos->addWidget(new QLabel(QStringLiteral("Próximo Año"), titulos));
        campo(QStringLiteral("Totales Establecidos"), titulos);
        const auto par = [this](const QString& etiqueta, const char* actual, const char* proximo, QLineEdit*& a,
                                QLineEdit*& p) {
            auto* pareja = new QWidget(this);
            auto* fila = new QHBoxLayout(pareja);
            fila->setContentsMargins(0, 0, 0, 0);
            a = new QLineEdit(pareja);
            a->setObjectName(QString::fromLatin1(actual));
            a->setMaxLength(3);
            p = new QLineEdit(pareja);
            p->setObjectName(QString::fromLatin1(proximo));
            p->setMaxLength(3);
            fila->addWidget(a);
            fila->addWidget(p);
            campo(etiqueta, pareja);
        };
        par(QStringLiteral("Total Vacantes"), "txt_total_vac", "txt_total_vac_prox", total_, totalProx_);
        par(QStringLiteral("Vacantes Ocupadas"), "txt_ocu_vac", "txt_ocu_vac_prox", ocu_, ocuProx_);
        par(QStringLiteral("Vacantes Disponibles"), "txt_dis_vac", "txt_dis_vac_prox", dis_, disProx_);
        for (QLineEdit* c : {ocu_, ocuProx_, dis_, disProx_})
            c->setReadOnly(true);
        botones(QStringLiteral("Btn_vac_aceptar"), QStringLiteral("Btn_vac_eliminar"),
                QStringLiteral("Btn_vac_cancelar"), QStringLiteral("Label25"));

        connect(mod_, qOverload<int>(&QComboBox::activated), this, [this] {
            if (mod_->currentText().isEmpty())
                return;
            try {
                llenaGrados(gra_, mod_->currentText());
            } catch (const DbError& e) {
                muestraError(e);
            }
        });
        connect(aceptar_, &QPushButton::clicked, this, [this] { aceptar(); });
        connect(eliminar_, &QPushButton::clicked, this, [this] { eliminar(); });
        totalProx_->installEventFilter(this);
        try {
            llenaModalidades(mod_);
            common::LlenaCombo(*jor_, common::ValoresColumna(QStringLiteral("jornadas"), QStringLiteral("des_jor"),
                               QStringLiteral("ORDER BY des_jor"), {}, common::mainConnection()));
            jor_->setCurrentIndex(-1);
        } catch (const DbError& e) {
            muestraError(e);
        }
        const QString anno = common::loginState().AnnoActual;
        agno_->addItem(anno);
        agno_->addItem(QString::number(anno.toInt() + 1));
        agno_->setCurrentIndex(0);
    }

    void abre() override
    {
        busqueda_ = 1;
        for (QWidget* c : std::initializer_list<QWidget*>{gra_, jor_, total_, totalProx_, eliminar_})
            c->setEnabled(false);
        mod_->setFocus();
    }

    bool tecla(QWidget* target, QChar c) override
    {
        if (c != QLatin1Char('\r')) {
            if (target == jor_)
                eliminar_->setEnabled(true);
            return false;
        }
        if (target == mod_) {
            if (!mod_->currentText().isEmpty())
                pasaA(gra_);
        } else if (target == gra_) {
            if (!gra_->currentText().isEmpty())
                pasaA(jor_);
        } else if (target == jor_) {
            if (!jor_->currentText().isEmpty() && busqueda_ == 1)
                buscaFila();
            eliminar_->setEnabled(true);
        } else if (target == total_ || target == ocu_) {
            if (!total_->text().trimmed().isEmpty() && numeroEntero(total_->text()) >= numeroEntero(ocu_->text())) {
                dis_->setText(QString::number(numeroEntero(total_->text()) - numeroEntero(ocu_->text())));
                pasaA(totalProx_);
            }
        } else if (target == totalProx_) {
            if (!totalProx_->text().trimmed().isEmpty() &&
                numeroEntero(totalProx_->text()) >= numeroEntero(ocuProx_->text())) {
                disProx_->setText(QString::number(numeroEntero(totalProx_->text()) - numeroEntero(ocuProx_->text())));
                aceptar();
            }
        } else {
            return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == totalProx_ && event->type() == QEvent::FocusOut &&
            numeroEntero(totalProx_->text()) < numeroEntero(ocuProx_->text())) {
            aviso(kMensajeProx);
            totalProx_->setText(QString::number(numeroEntero(ocuProx_->text())));
            totalProx_->setFocus();
        }
        return TabFrame::eventFilter(watched, event);
    }

private:
    inline static const QString kMensajeProx =
        QStringLiteral("-Total Vacantes próximo año- no puede ser menor que el número \nde -Vacantes Ocupadas próximo año-");

    platform::Params clave() const
    {
        return {codEnsDe(mod_->currentText()), gra_->currentText(), codJorDe(jor_->currentText()),
                agno_->currentText()};
    }

    void muestraFila(const RecordSet& rs)
    {
        total_->setText(rs[QStringLiteral("total_vac")].toString());
        ocu_->setText(rs[QStringLiteral("ocu_vac")].toString());
        dis_->setText(rs[QStringLiteral("dis_vac")].toString());
        totalProx_->setText(rs[QStringLiteral("total_vac_prox")].toString());
        ocuProx_->setText(rs[QStringLiteral("ocu_vac_prox")].toString());
        disProx_->setText(rs[QStringLiteral("dis_vac_prox")].toString());
    }

    std::optional<RecordSet> leeFila()
    {
        RecordSet rs = common::mainConnection().query(
            QStringLiteral("SELECT * FROM vac_x_nivel WHERE cod_ens = ? AND num_gra = ? AND cod_jor = ? AND agno = ?"),
            clave());
        if (rs.isEmpty())
            return std::nullopt;
        rs.moveFirst();
        return rs;
    }

    void buscaFila()
    {
        try {
            const auto fila = leeFila();
            if (!fila) {
                status_->setText(QStringLiteral("Ingresando Nuevas Vacantes"));
                pasaA(total_);
                return;
            }
            busqueda_ = 0;
            total_->setEnabled(true);
            totalProx_->setEnabled(true);
            muestraFila(*fila);
            status_->setText(QStringLiteral("Editando Vacantes Existentes"));
            for (QWidget* c : std::initializer_list<QWidget*>{mod_, gra_, jor_})
                c->setEnabled(false);
            total_->setFocus();
            total_->setCursorPosition(0);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void vaciaNumeros()
    {
        for (QLineEdit* c : {total_, ocu_, dis_, totalProx_, ocuProx_, disProx_})
            c->clear();
        total_->setEnabled(false);
        totalProx_->setEnabled(false);
    }

    void aceptar()
    {
        if (jor_->currentText().isEmpty() || gra_->currentText().isEmpty() || mod_->currentText().isEmpty() ||
            total_->text().trimmed().isEmpty()) {
            aviso(QStringLiteral("No deben haber campos esenciales vacíos"));
            return;
        }
        const auto n = [](QLineEdit* c) { return numeroEntero(c->text()); };
        if (n(total_) < n(ocu_)) {
            aviso(QStringLiteral("-Total Vacantes- no puede ser menor que el número \nde -Vacantes Ocupadas-"));
            total_->setText(QString::number(n(dis_) + n(ocu_)));
            if (total_->isEnabled()) {
                total_->setFocus();
                total_->selectAll();
            }
            return;
        }
        if (n(totalProx_) < n(ocuProx_)) {
            aviso(kMensajeProx);
            totalProx_->setText(QString::number(n(disProx_) + n(ocuProx_)));
            if (totalProx_->isEnabled()) {
                totalProx_->setFocus();
                totalProx_->selectAll();
            }
            return;
        }
        try {
            Connection& cn = common::mainConnection();
            if (busqueda_ == 1) {
                if (const auto fila = leeFila()) {
                    muestraFila(*fila);
                    mod_->setEnabled(false);
                    gra_->setEnabled(false);
                    pasaA(jor_);
                    status_->setText(QStringLiteral("Modificando Vacantes"));
                    busqueda_ = 0;
                    eliminar_->setEnabled(true);
                    return;
                }
                if (!pregunta(kPreguntaCrear)) {
                    mod_->setFocus();
                    return;
                }
                cn.execute(QStringLiteral("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, "
                                          "dis_vac, ocu_vac, total_vac_prox, dis_vac_prox, ocu_vac_prox) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           clave() + platform::Params{n(total_), n(dis_), n(ocu_), n(totalProx_), n(disProx_),
                                                      n(ocuProx_)});
                aviso(kRegistroAgregado);
                for (QComboBox* c : {mod_, gra_, jor_}) {
                    c->setEnabled(true);
                    c->setCurrentIndex(-1);
                }
            } else {
                // The taken counts belong to enrolment; only the totals and places left are ours.
                cn.execute(QStringLiteral("UPDATE vac_x_nivel SET total_vac = ?, dis_vac = ?, total_vac_prox = ?, "
                                          "dis_vac_prox = ? WHERE cod_ens = ? AND num_gra = ? AND cod_jor = ? "
                                          "AND agno = ?"),
                           platform::Params{n(total_), n(dis_), n(totalProx_), n(disProx_)} + clave());
                busqueda_ = 1;
                aviso(kRegistroModificado);
                for (QComboBox* c : {mod_, gra_, jor_})
                    c->setCurrentIndex(-1);
                mod_->setEnabled(true);
                gra_->setEnabled(false);
                jor_->setEnabled(false);
            }
            vaciaNumeros();
            mod_->setFocus();
            status_->clear();
            eliminar_->setEnabled(false);
        } catch (const DbError& e) {
            muestraError(e);
        }
    }

    void eliminar()
    {
        try {
            Connection& cn = common::mainConnection();
            const platform::Params k = clave();
            // Enrolled applicants hold the shift as its code.
            const bool usado =
                common::ExisteRegistro(QStringLiteral("grados"), QStringLiteral("cod_ens = ? AND num_gra = ?"),
                                       {k[0], k[1]}, cn) ||
                common::ExisteRegistro(QStringLiteral("postulantes"),
                                       QStringLiteral("cod_ens = ? AND num_gra = ? AND cod_jor = ? AND "
                                                      "matriculado_alu = 1"),
                                       {k[0], k[1], k[2]}, cn);
            if (usado) {
                aviso(kNoEliminar);
            } else if (pregunta(kPreguntaEliminar)) {
                cn.execute(QStringLiteral("DELETE FROM vac_x_nivel WHERE cod_ens = ? AND num_gra = ? AND cod_jor = ? "
                                          "AND agno = ?"),
                           k);
                for (QComboBox* c : {mod_, gra_, jor_}) {
                    c->setCurrentIndex(-1);
                    c->setEnabled(c == mod_ ? true : c->isEnabled());
                }
                for (QLineEdit* c : {total_, ocu_, dis_, totalProx_, ocuProx_, disProx_})
                    c->clear();
                busqueda_ = 1;
                eliminar_->setEnabled(false);
            }
        } catch (const DbError& e) {
            muestraError(e);
        }
        status_->clear();
        if (total_->isEnabled())
            total_->setFocus();
    }

    QComboBox* agno_;
    QComboBox* mod_;
    QComboBox* gra_;
    QComboBox* jor_;
    QLineEdit* total_;
    QLineEdit* ocu_;
    QLineEdit* dis_;
    QLineEdit* totalProx_;
    QLineEdit* ocuProx_;
    QLineEdit* disProx_;
    int busqueda_ = 1;
};

}  // namespace

TabFrame* creaGrados(QWidget* parent)
{
    return new Grados(parent);
}

TabFrame* creaVacantes(QWidget* parent)
{
    return new Vacantes(parent);
}

}  // namespace kalmeo::catalogs
