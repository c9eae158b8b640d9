/*
 * Shows portfolio cheques in a grid and protests the selected rows one by one. The list comes
 * either from ProtestarListadoCheques() with the dates typed here or from ListaDelFlujo(), and
 * both pass through muestraLista(), which leaves the first cheque selected.
 * cmd_ProtestarCheques_Click() reads the folios from column 9 of the grid, so the column order of
 * both lists must keep the folio there. It collects results and messages during the run, then
 * takes the protested rows off the grid, and only then speaks to the user.
 */
#include "finance/cheques/ui/form_protestarcheques.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"
#include "common/ui/listas.h"
#include "finance/cheques/protesta_listado.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QDateEdit>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace kalmeo::finance {

Form_ProtestarCheques::Form_ProtestarCheques(QWidget* parent) : Form_ProtestarCheques(ListadoProtesto::Rango, parent) {}

Form_ProtestarCheques::Form_ProtestarCheques(ListadoProtesto origen, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_ProtestarCheques"));
    setWindowTitle(QStringLiteral("Protestar Cheques"));
    auto* rango = frame_rango = new QGroupBox(QStringLiteral("Cheques en cartera"), this);
    rango->setObjectName(QStringLiteral("frame_rango"));
    dtp_inicio = new platform::DateBox(QDate::currentDate(), rango);
    dtp_termino = new platform::DateBox(QDate::currentDate(), rango);
    dtp_inicio->setObjectName(QStringLiteral("dtp_inicio"));
    dtp_termino->setObjectName(QStringLiteral("dtp_termino"));
    for (QDateEdit* d : {dtp_inicio, dtp_termino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cmd_Listar = new QPushButton(QStringLiteral("Listar"), rango);
    cmd_Listar->setObjectName(QStringLiteral("cmd_Listar"));
    auto* lr = new QHBoxLayout(rango);
    lr->addWidget(new QLabel(QStringLiteral("Fecha Inicio"), rango));
    lr->addWidget(dtp_inicio);
    lr->addWidget(new QLabel(QStringLiteral("Fecha Termino"), rango));
    lr->addWidget(dtp_termino);
    lr->addWidget(cmd_Listar);

    auto* listado = new QGroupBox(QStringLiteral("Listado de Cheques"), this);
    MSHFlexGrid_Cheques = new platform::FlexGrid(listado);
    MSHFlexGrid_Cheques->setObjectName(QStringLiteral("MSHFlexGrid_Cheques"));
    auto* ll = new QVBoxLayout(listado);
    ll->addWidget(MSHFlexGrid_Cheques);

    auto* botones = new QGroupBox(QStringLiteral("Protestar Cheques"), this);
    cmd_ProtestarCheques = new QPushButton(QStringLiteral("Protestar Cheques"), botones);
    cmd_ProtestarCheques->setObjectName(QStringLiteral("cmd_ProtestarCheques"));
    Command2 = new QPushButton(QStringLiteral("Cerrar"), botones);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* lb = new QHBoxLayout(botones);
    lb->addWidget(cmd_ProtestarCheques);
    lb->addWidget(Command2);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(rango);
    todo->addWidget(listado, 1);
    todo->addWidget(botones);

    // The wrapper is a local of the constructor, so the slots below capture it by value; a
    // reference would dangle by the time a button is pressed.
    auto atrapa = [this](auto&& accion) { common::AtrapaEnVentana(this, accion); };
    connect(cmd_Listar, &QPushButton::clicked, this, [this, atrapa] { atrapa([this] { ProtestarListadoCheques(); }); });
    connect(cmd_ProtestarCheques, &QPushButton::clicked, this,
            [this, atrapa] { atrapa([this] { cmd_ProtestarCheques_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 600);
    // The range box is built for both origins and only hidden for the flow's list, so its public
    // pointers are valid either way.
    rango->setVisible(origen == ListadoProtesto::Rango);
}

void Form_ProtestarCheques::MuestraDelFlujo(QWidget* padre)
{
    auto* v = new Form_ProtestarCheques(ListadoProtesto::DelFlujo, padre);
    // Without this flag a widget that has a parent would be drawn inside it instead of as a window
    // of its own.
    v->setWindowFlag(Qt::Window);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowModality(Qt::ApplicationModal);
    v->ListaDelFlujo();
    QEventLoop espera;
    // WA_DeleteOnClose turns closing into destruction, and destruction ends the loop, so the call
    // returns once the window is gone; v must not be used after exec().
    connect(v, &QObject::destroyed, &espera, &QEventLoop::quit);
    v->show();
    espera.exec();
}

void Form_ProtestarCheques::ListaDelFlujo()
{
    muestraLista(LeeChequesAProtestar(common::mainConnection()));
}

void Form_ProtestarCheques::muestraLista(const platform::RecordSet& rs)
{
    common::LlenaGrillaRecordset(*MSHFlexGrid_Cheques, rs, {.miles = {QStringLiteral("Monto")}});
    if (rs.isEmpty())
        return;
    // Selects columns 1 to 9 of the first cheque, so the protest button has a row to work on
    // without a click.
    MSHFlexGrid_Cheques->setRow(1);
    MSHFlexGrid_Cheques->setCol(1);
    MSHFlexGrid_Cheques->setColSel(9);
}

void Form_ProtestarCheques::ProtestarListadoCheques()
{
    const platform::RecordSet rs = ListaChequesAProtestar(dtp_inicio->date(), dtp_termino->date(), common::mainConnection());
    muestraLista(rs);
    if (rs.isEmpty())
        platform::dialogs().message(SinChequesAProtestar());
}

void Form_ProtestarCheques::cmd_ProtestarCheques_Click()
{
    if (platform::dialogs().message(PreguntaProtestarListado()) != platform::Answer::Yes)
        return;
    platform::FlexGrid& g = *MSHFlexGrid_Cheques;
    // An empty folio in row 1 means the grid holds only its blank row.
    if (g.rows() < 2 || g.textMatrix(1, 9).isEmpty())
        return;
    // Row and rowSel come in either order, depending on where the selection began: from row 5 up
    // to row 3 gives arriba 3 and abajo 5. The floor of 1 keeps the heading row out.
    const int arriba = std::max(std::min(g.row(), g.rowSel()), 1);
    const int abajo = std::max(g.row(), g.rowSel());
    // Each selected row once, top to bottom, read before any row leaves the list.
    std::vector<std::pair<int, qint64>> filas;
    for (int f = arriba; f <= abajo && f < g.rows(); ++f)
        filas.push_back({f, g.textMatrix(f, 9).toLongLong()});
    std::vector<int> protestadas;
    std::set<qint64> folios;
    std::vector<ProtestoListado> omitidos;
    std::optional<platform::MessageRequest> falla;
    std::vector<platform::MessageRequest> avisos;
    for (const auto& [fila, folio] : filas) {
        ProtestoListado r = ProtestaChequeListado(folio, common::mainConnection());
        // Notices are kept before the failure is looked at, so those of the cheque that stops the
        // run are shown too.
        avisos.insert(avisos.end(), r.avisos.begin(), r.avisos.end());
        if (r.falla) {
            // A failure ends the run: later rows are not tried, while cheques already protested
            // still leave the grid below.
            falla = r.falla;
            break;
        }
        if (r.protestado) {
            protestadas.push_back(fila);
            folios.insert(folio);
        } else if (!folios.count(folio)) {
            // The other row of a cheque this run protested is no change to tell.
            omitidos.push_back(std::move(r));
        }
    }
    // From the bottom up, because removing a row shifts those under it: with rows 2 and 5
    // protested, taking 2 first would turn 5 into 4. The last row under the heading is blanked
    // instead of removed, which the empty folio test above then recognises.
    for (auto it = protestadas.rbegin(); it != protestadas.rend(); ++it) {
        if (g.rows() > 2)
            g.removeItem(*it);
        else
            for (int c = 0; c < g.cols(); ++c)
                g.setTextMatrix(*it, c, QString());
    }
    if (const auto resumen = ResumenProtestoListado(omitidos))
        platform::dialogs().message(*resumen);
    if (falla)
        platform::dialogs().message(*falla);
    for (const platform::MessageRequest& m : avisos)
        platform::dialogs().message(m);
}

}  // namespace kalmeo::finance
