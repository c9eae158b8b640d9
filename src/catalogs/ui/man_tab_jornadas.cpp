#include "catalogs/ui/man_tab_jornadas.h"

#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_tabs.h"
#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "data/postulantes.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::DbError;
using platform::Transaction;

ReparacionJornadas ReparaJornadas(Connection& cn)
{
    ReparacionJornadas r;
    Transaction tx(cn);
    // Morning first, then afternoon: a student in class lists of both ends with the afternoon.
    for (const char* jornada : {"2", "3"}) {
        const QString jor = QString::fromLatin1(jornada);
        r.matriculas += data::AsignaJornadaMatriculas(jor, cn);
        r.postulaciones += data::AsignaJornadaPostulaciones(jor, cn);
        r.postulantes += data::AsignaJornadaPostulantes(jor, cn);
    }
    r.matriculados = data::MarcaPostulantesMatriculados(cn);
    r.fechas = data::MarcaFechasCambioSinFecha(cn);
    data::RegistraOperacion(
        QStringLiteral("JOR"),
        QStringLiteral("Reparación de jornadas: %1 matrículas, %2 postulaciones, %3 postulantes, %4 matriculados, "
                       "%5 fechas")
            .arg(r.matriculas)
            .arg(r.postulaciones)
            .arg(r.postulantes)
            .arg(r.matriculados)
            .arg(r.fechas),
        cn);
    tx.commit();
    return r;
}

namespace {

class Jornadas : public TabFrame {
public:
    explicit Jornadas(QWidget* parent) : TabFrame(QStringLiteral("Frame_Jornadas"), parent)
    {
        des_ = caja(QStringLiteral("Descripción"), QStringLiteral("txt_des_jor"), 21);
        lista_ = lista(QStringLiteral("lst_des_jor"));
        cod_ = caja(QStringLiteral("Código"), QStringLiteral("Txt_cod_jor"), 1);
        codint_ = caja(QStringLiteral("Código Interno"), QStringLiteral("Txt_codint_jor"), 2);
        auto* reparar = new QPushButton(QStringLiteral("Jornadas"), this);
        reparar->setObjectName(QStringLiteral("btn_asi_jor"));
        auto* inerte = new QPushButton(QStringLiteral("Campo Ingreso al curso"), this);
        inerte->setObjectName(QStringLiteral("btn_Normaliza_Alu_x_cur"));
        campo({}, reparar);
        campo({}, inerte);
        botones(QStringLiteral("btn_jor_aceptar"), QStringLiteral("btn_jor_eliminar"),
                QStringLiteral("btn_jor_cancelar"));
        connect(reparar, &QPushButton::clicked, this, [] { repara(); });

        CycleSpec spec;
        spec.table = QStringLiteral("jornadas");
        spec.keyColumn = QStringLiteral("cod_jor");
        spec.descColumn = QStringLiteral("des_jor");
        spec.searchOrder = QStringLiteral("cod_jor");
        for (const char* t : {"matriculas_prox", "matriculas", "postulaciones", "cursos", "vac_x_nivel", "postulantes"})
            spec.guards.push_back({QString::fromLatin1(t), {QStringLiteral("cod_jor")}});
        spec.textoNuevo = QStringLiteral("Ingresando Nueva Jornada");
        spec.textoEditando = QStringLiteral("Editando Jornada");
        spec.textoEncontrado = QStringLiteral("Editando Jornada Existente");
        spec.textoDuplicado = QStringLiteral("Código de Jornada ya existe");
        spec.eliminarSiempreDeshabilita = true;

        EditCycle::Hooks h;
        h.fill = [this](const platform::RecordSet& rs) {
            codint_->setText(rs.field(QStringLiteral("cod_jor_interno")).toString());
        };
        h.clear = [this] { codint_->clear(); };
        h.enableLater = [this](bool on) { codint_->setEnabled(on); };
        h.next = [this] { pasaA(codint_); };
        h.requeridos = [this] { return !codint_->text().trimmed().isEmpty(); };
        h.insert = [this](const QString& codigo, const QString& des) {
            common::mainConnection().execute(
                QStringLiteral("INSERT INTO jornadas (cod_jor, des_jor, cod_jor_interno) VALUES (?, ?, ?)"),
                {codigo, des, codint_->text().trimmed()});
        };
        h.update = [this](const QString& codigo, const QString& des) {
            common::mainConnection().execute(
                QStringLiteral("UPDATE jornadas SET des_jor = ?, cod_jor_interno = ? WHERE cod_jor = ?"),
                {des, codint_->text().trimmed(), codigo});
        };
        h.keyAllowed = [](QChar) { return true; };
        h.focusHome = [this] { des_->setFocus(); };
        ciclo_ = new EditCycle(spec, {des_, lista_, cod_, status_, aceptar_, eliminar_}, h, this);
    }

    void abre() override { ciclo_->abre(); }

    bool tecla(QWidget* target, QChar c) override
    {
        if (target == codint_) {
            if (c != QLatin1Char('\r'))
                return false;
            if (!codint_->text().trimmed().isEmpty())
                ciclo_->aceptar();
            return true;
        }
        return ciclo_->tecla(target, c);
    }

private:
    static void repara()
    {
        if (!pregunta(QStringLiteral("Se copiará la jornada del curso de cada alumno activo a sus matrículas, "
                                     "postulaciones y ficha. ¿Desea continuar?")))
            return;
        try {
            ReparaJornadas(common::mainConnection());
        } catch (const DbError& e) {
            aviso(QStringLiteral("Error : %1 %2").arg(e.nativeCode()).arg(e.message()));
            return;
        }
        aviso(QStringLiteral("Alumnos de Jornada Mañana ok"));
        aviso(QStringLiteral("Alumnos de Jornada Tarde ok"));
        aviso(QStringLiteral("Indicador de matriculado en tabla postulantes OK"));
        aviso(QStringLiteral("Fechas 0000-00-00 transformadas a 1111-11-11"));
    }

    QLineEdit* des_;
    QListWidget* lista_;
    QLineEdit* cod_;
    QLineEdit* codint_;
    EditCycle* ciclo_;
};

}  // namespace

TabFrame* creaJornadas(QWidget* parent)
{
    return new Jornadas(parent);
}

}  // namespace kalmeo::catalogs
