#pragma once
// What the report-card benchmarks share: their campus database with the working
// year logged in, a destination that keeps the operations of the run's last
// print job, and those operations drawn again with a bare QPainter on a
// QPicture, a picture a page, as a program without the twips surface would draw
// them.

#include "academic/reportcards/ui/boletines_corrida.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/database.h"
#include "platform/ui/printing/recording_surface.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace kalmeo::bench {

// A fresh database filled by `llena`, the program's main connection on it with
// 2026 as the working year, and the run's messages answered by script.
struct CampusBoletines {
    explicit CampusBoletines(const std::function<void(platform::Connection&)>& llena)
    {
        llena(db.connection());
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
    }
    ~CampusBoletines() { common::ConexionBD.reset(); }
    CampusBoletines(const CampusBoletines&) = delete;
    CampusBoletines& operator=(const CampusBoletines&) = delete;

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
};

// A General run of the courses for the period given ("ANUAL", kCodigoAnual for
// the annual cards) of secondary education, to the preview.
inline academic::PedidoBoletines pedidoGeneral(const QString& periodo, const QString& codPeriodo,
                                               std::vector<academic::CursoPedido> cursos)
{
    academic::PedidoBoletines p;
    p.corrida = academic::Corrida::General;
    p.anno = QStringLiteral("2026");
    p.periodo = periodo;
    p.codPeriodo = codPeriodo;
    p.impresora = academic::kVistaPrevia;
    p.fuente = QStringLiteral("Arial");
    p.ensenanzaGeneral = QStringLiteral("ENSEÑANZA MEDIA");
    p.cursos = std::move(cursos);
    return p;
}

class GuardaOperaciones : public academic::DestinoBoletines {
public:
    void trabajo(const platform::RecordingSurface& paginas) override
    {
        paginasVistas = paginas.pageCount();
        ops = paginas.operations();
    }
    int paginasVistas = 0;
    std::vector<platform::DrawOp> ops;
};

inline void dibujaBare(const std::vector<platform::DrawOp>& ops)
{
    using platform::DrawOp;
    QPicture hoja;
    auto pintor = std::make_unique<QPainter>(&hoja);
    int pagina = 1;
    // A font and its ascent made once for each name, size and weight, as a plain
    // program would.
    std::map<std::tuple<QString, double, bool>, std::pair<QFont, double>> fuentes;
    for (const DrawOp& op : ops) {
        if (op.page != pagina) {
            pintor.reset();
            hoja = QPicture();
            pintor = std::make_unique<QPainter>(&hoja);
            pagina = op.page;
        }
        switch (op.kind) {
        case DrawOp::Kind::Text: {
            auto it = fuentes.find({op.fontName, op.fontSize, op.bold});
            if (it == fuentes.end()) {
                QFont f(op.fontName);
                f.setPixelSize(std::max(1, static_cast<int>(op.fontSize * 20)));
                f.setBold(op.bold);
                it = fuentes.emplace(std::make_tuple(op.fontName, op.fontSize, op.bold),
                                     std::make_pair(f, QFontMetricsF(f).ascent()))
                             .first;
            }
            pintor->setFont(it->second.first);
            pintor->drawText(QPointF(op.x, op.y + it->second.second), op.text);
            break;
        }
        case DrawOp::Kind::Line: pintor->drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2)); break;
        case DrawOp::Kind::Box: pintor->drawRect(QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2))); break;
        case DrawOp::Kind::Picture: pintor->drawImage(QRectF(op.x, op.y, op.x2, op.y2), op.image); break;
        }
    }
}

}  // namespace kalmeo::bench
