/*
 * Lists the payments of former scholarship holders in a grid and exports it. The constructor needs
 * no database; carga reads the years for the title, and Command1_Click reads them again for the
 * list.
 */
#include "finance/scholarships/ui/form_pagos_alumnos_con_beca.h"

#include "common/lookups.h"
#include "common/ui/centrado.h"
#include "finance/ledger/ui/listados_alumnos.h"
#include "finance/scholarships/pagos_becados.h"

#include <QApplication>

namespace kalmeo::finance {

// An empty function is replaced by the system date, so hoy_() can be called without a check.
Form_pagos_alumnos_con_beca::Form_pagos_alumnos_con_beca(std::function<QDate()> hoy, QWidget* parent)
    : QWidget(parent), hoy_(hoy ? std::move(hoy) : [] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("Form_pagos_alumnos_con_beca"));
    setWindowTitle(TituloPagosBecados({}));
    listados::armaListado(this);
}

void Form_pagos_alumnos_con_beca::carga()
{
    setWindowTitle(TituloPagosBecados(agnosPagosBecados(common::mainConnection())));
}

void Form_pagos_alumnos_con_beca::Command1_Click()
{
    Frame2->show();
    // Lets the "En proceso" frame paint before the long read, while keeping user input out so that
    // a second click cannot start it again.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ListaPagosBecados r;
    try {
        auto& cn = common::mainConnection();
        r = PagosAlumnosConBeca(agnosPagosBecados(cn), hoy_(), cn);
    } catch (...) {
        Frame2->hide();
        throw;
    }
    // A list without rows leaves the one shown before.
    if (!r.filas.isEmpty()) {
        listados::llenaGrilla(*MSFlexGrid1, r.filas, pgbar);
        // Its ten columns do not fit the window as it opens.
        common::CreceHastaVerLaGrilla(this, MSFlexGrid1);
    }
    MSFlexGrid1->update();
    Frame2->hide();
    // Told after the frame is hidden, and also when the list came back without rows.
    if (r.aviso)
        platform::dialogs().message(*r.aviso);
}

void Form_pagos_alumnos_con_beca::Command2_Click(const QString& ruta)
{
    listados::exportaListado(this, *MSFlexGrid1, pgbar, windowTitle(), {}, ruta);
}

}  // namespace kalmeo::finance
