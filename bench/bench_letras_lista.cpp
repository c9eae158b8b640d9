// The bills list filled by a run, against the least work, in interleaved rounds, with 300 and with
// 3,000 rows, ten times apart: the window shown as the main window shows it, the run's rows handed
// one at a time as the generation hands them (two new bills to one stored, both grids), until the
// events come back; against the same cells put at once into two bare table models of rows of
// texts, each shown in a bare table view of the grid's size: at most 1.25 times with 300 rows and
// 1.39 with 3,000 (0.89 and 1.06 measured, 0.96 and 1.12 on a quiet machine). The rows reach the
// window without a query (the generation reads the stored bills and hands them over), so the list's
// statements are held to none at both sizes; its time for ten times the rows to at most 2.6 times.
// Exits 1 when an aim is missed.

#include "bench_sizes.h"
#include "bench_support.h"
#include "finance/bills/fila_letra.h"
#include "finance/bills/ui/form_letras_datos.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using kalmeo::finance::FilaLetra;

constexpr int kFilas[] = {300, 3000};
const std::string kTamanos[] = {"300 rows", "3,000 rows"};

// Three bills a guardian, the first already stored; acceptors change every three rows, so the
// acceptor columns merge as they do in a run.
std::vector<FilaLetra> corrida(int filas)
{
    std::vector<FilaLetra> letras;
    letras.reserve(static_cast<size_t>(filas));
    for (int i = 0; i < filas; ++i) {
        const int x = i % 3 + 1;
        FilaLetra f;
        f.item = i + 1;
        f.folio = 100000 + i;
        f.rutAceptante = QStringLiteral("%1-%2").arg(10000000 + i / 3, 8, 10, QLatin1Char('0')).arg(i % 9);
        f.nombreAceptante = QStringLiteral("APODERADO %1 PÉREZ SOTO").arg(i / 3);
        f.vencimiento = QDate(2026, 3 + 3 * x, 10);
        f.agno = 2026;
        f.valor = 400000 + i;
        f.domicilio = QStringLiteral("LOS AROMOS %1").arg(i);
        f.comuna = QStringLiteral("PUENTE ALTO");
        f.ciudad = QStringLiteral("CORDILLERA");
        f.rutAlumno = QStringLiteral("2%1-K").arg(i, 7, 10, QLatin1Char('0'));
        f.nombreAlumno = QStringLiteral("ALUMNO %1 PÉREZ ROJAS").arg(i);
        f.rutApoderado = f.rutAceptante;
        f.nombreApoderado = f.nombreAceptante;
        f.x = x;
        f.nMesIni = x == 1 ? 3 : 4 + 3 * (x - 1);
        f.nMesFin = 3 + 3 * x;
        f.fechaEmision = QDate(2026, 3, 2);
        f.colegio = QStringLiteral("QRB001");
        if (x == 1) {
            f.folioInterno = 5000 + i;
            f.clave = kalmeo::finance::ClaveLetra(f.folio, f.folioInterno, f.agno, f.colegio);
        }
        letras.push_back(std::move(f));
    }
    return letras;
}

// The least work, as a person would write it by hand to be fast: the run's cells kept in a bare
// table model (rows of texts, shown as they are), set in one reset, the last row empty.
class ModeloCeldas final : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(filas.size()) + 1;
    }
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : kalmeo::finance::kColumnasFilaLetra;
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole || static_cast<size_t>(i.row()) >= filas.size())
            return {};
        return filas[static_cast<size_t>(i.row())].value(i.column());
    }
    void pon(std::vector<QStringList> nuevas)
    {
        beginResetModel();
        filas = std::move(nuevas);
        endResetModel();
    }
    std::vector<QStringList> filas;
};

void modelosDesnudos(const std::vector<FilaLetra>& letras, ModeloCeldas& nuevas, ModeloCeldas& guardadas)
{
    std::vector<QStringList> celdasNuevas, celdasGuardadas;
    for (const FilaLetra& f : letras)
        (f.guardada() ? celdasGuardadas : celdasNuevas).push_back(kalmeo::finance::CeldasFilaLetra(f));
    nuevas.pon(std::move(celdasNuevas));
    guardadas.pon(std::move(celdasGuardadas));
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        kalmeo::bench::Comparison comparison(argc > 1 ? argv[1] : "");
        bool ok = true;
        kalmeo::bench::AtSize lista[2];
        for (int t = 0; t < 2; ++t) {
            const std::vector<FilaLetra> letras = corrida(kFilas[t]);
            kalmeo::finance::Form_Letras_Datos ventana;
            ventana.show();
            ModeloCeldas nuevas, guardadas;
            QTableView vistaNuevas, vistaGuardadas;
            vistaNuevas.setModel(&nuevas);
            vistaGuardadas.setModel(&guardadas);
            // The bare views show as many cells as the window's grids do.
            for (auto [vista, grilla] : {std::pair{&vistaNuevas, ventana.Grd_Datos_Letras},
                                         std::pair{&vistaGuardadas, ventana.Grd_Datos_Letras_Rep}}) {
                vista->resize(grilla->size());
                vista->horizontalHeader()->setDefaultSectionSize(grilla->columnWidth(1));
                vista->show();
            }

            auto nuestra = [&] {
                ventana.IniciaCorrida();
                for (const FilaLetra& f : letras) {
                    if (f.guardada())
                        ventana.Lista_LetraRep(f);
                    else
                        ventana.Lista_Letra(f);
                }
                QCoreApplication::processEvents();
            };
            auto desnuda = [&] {
                modelosDesnudos(letras, nuevas, guardadas);
                QCoreApplication::processEvents();
            };
            nuestra();
            if (ventana.Grd_Datos_Letras->rows() + ventana.Grd_Datos_Letras_Rep->rows() != kFilas[t] + 4)
                throw std::runtime_error("the list does not hold the run's rows");
            lista[t].statementsPerUnit = double(kalmeo::bench::statementsOf(nuestra)) / kFilas[t];
            const std::string comparacion =
                "run's rows into the bills list / the same cells into bare Qt models, " + kTamanos[t];
            const double meta = t == 0 ? 1.25 : 1.39;
            ok &= comparison.atMost(comparacion, meta, {nuestra, desnuda}) <= kalmeo::bench::timeAim(meta);
            lista[t].seconds = kalmeo::bench::oursSeconds(comparison, comparacion, nuestra);
        }
        ok &= kalmeo::bench::holdsAtBothSizes("bills list", "row", kTamanos, lista, 0, 2.6);
        return comparison.exitCode() != 0 || !ok ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_letras_lista: %s\n", e.what());
        return 2;
    }
}
