/*
 * Rearranges report grids held in memory into fixed-width rows of text, then writes those rows to
 * a scratch database. The Escalona functions touch no file: each returns its tables, or no tables
 * and a message in `falla` when it refuses the grid. A caller checks `falla` before handing
 * `tablas` to EscribeEscalonado. Positions the grid doesn't fill stay in the row as null strings.
 */
#include "reports/informe_rendimiento.h"

#include "common/base_temporal.h"

namespace kalmeo::reports {

namespace {

// A row or column past the grid's end reads as a null string, so a short grid gives empty cells
// instead of an out-of-range access.
QString celdaEscalonada(const std::vector<QStringList>& grilla, size_t fila, int columna)
{
    return fila < grilla.size() ? grilla[fila].value(columna) : QString();
}

int columnasGrilla(const std::vector<QStringList>& grilla)
{
    return grilla.empty() ? 0 : static_cast<int>(grilla.front().size());
}

}  // namespace

Escalonado EscalonaProfesor(const std::vector<QStringList>& grilla)
{
    Escalonado e;
    // One label column and three closing columns surround the courses, so a first row of 26 cells
    // gives k = 22, the widest accepted. An empty grid gives -4 and ends as a table without rows.
    const int k = columnasGrilla(grilla) - 4;
    if (k > kMaxCursosInformeProfesor) {
        e.falla = QStringLiteral("El informe admite hasta %1 cursos por profesor y la tabla tiene %2: no se imprime.")
                      .arg(kMaxCursosInformeProfesor)
                      .arg(k);
        return e;
    }
    TablaEscalonada t{QStringLiteral("Detalles"), 29, {}};
    for (size_t r = 0; r < grilla.size(); ++r) {
        QStringList fila(29);
        for (int c = 0; c <= k; ++c)
            fila[c] = celdaEscalonada(grilla, r, c);
        // The closing columns go to fixed indexes 23 to 25 whatever k is; with k = 22 the loop
        // above stops at index 22, just before them.
        for (int j = 0; j < 3; ++j)
            fila[23 + j] = celdaEscalonada(grilla, r, k + 1 + j);
        t.filas.push_back(fila);
    }
    e.tablas.push_back(std::move(t));
    return e;
}

Escalonado EscalonaCursos(const std::vector<QStringList>& grilla, int n)
{
    Escalonado e;
    if (n > kMaxAsignaturasInformeCursos) {
        e.falla = QStringLiteral("El informe admite hasta %1 asignaturas y la tabla tiene %2: no se imprime.")
                      .arg(kMaxAsignaturasInformeCursos)
                      .arg(n);
        return e;
    }
    TablaEscalonada uno{QStringLiteral("Pan_cur1"), 70, {}};
    TablaEscalonada dos{QStringLiteral("Pan_cur2"), 60, {}};
    TablaEscalonada tres{QStringLiteral("Pan_cur3"), 50, {}};
    if (n > 0) {
        QStringList nombres(60);
        for (int k = 0; k < n; ++k)
            nombres[k] = celdaEscalonada(grilla, 0, 3 + k);
        dos.filas.push_back(nombres);
    }
    for (size_t r = 1; r < grilla.size(); ++r) {
        QStringList f1(70), f3(50);
        for (int c = 0; c < 3; ++c)
            f1[c] = f3[c] = celdaEscalonada(grilla, r, c);
        for (int k = 0; k < n; ++k)
            f1[3 + k] = celdaEscalonada(grilla, r, 3 + k);
        // Subjects fill indexes 3 to 2 + n, so 56 of them end at 58 and leave this one free.
        f1[59] = celdaEscalonada(grilla, r, n + 3);
        for (int j = 0; j < 10; ++j)
            f3[3 + j] = celdaEscalonada(grilla, r, n + 4 + j);
        uno.filas.push_back(f1);
        tres.filas.push_back(f3);
    }
    e.tablas = {std::move(uno), std::move(dos), std::move(tres)};
    return e;
}

Escalonado EscalonaComparativo(const std::vector<QStringList>& grilla)
{
    Escalonado e;
    TablaEscalonada t{QStringLiteral("Detalles"), 16, {}};
    for (size_t r = 1; r < grilla.size(); ++r) {
        QStringList fila(16);
        for (int c = 0; c < 16; ++c)
            fila[c] = celdaEscalonada(grilla, r, c);
        t.filas.push_back(fila);
    }
    e.tablas.push_back(std::move(t));
    return e;
}

Escalonado EscalonaPruebaNivel(const std::vector<QStringList>& grilla, int n)
{
    Escalonado e;
    if (n > 25) {
        e.falla = QStringLiteral("El informe admite hasta 25 asignaturas y la tabla tiene %1: no se imprime.").arg(n);
        return e;
    }
    TablaEscalonada uno{QStringLiteral("Pan_cur1"), 30, {}};
    TablaEscalonada dos{QStringLiteral("Pan_cur2"), 25, {}};
    QStringList nombres(25);
    for (int k = 0; k < n; ++k)
        nombres[k] = celdaEscalonada(grilla, 0, 3 + k);
    // Added even when n is 0, unlike the names row of EscalonaCursos.
    dos.filas.push_back(nombres);
    // Up to 16 subjects the summary starts at C20; past them it follows the last subject.
    const int resumen = std::max(19, 3 + n);
    for (size_t r = 1; r < grilla.size(); ++r) {
        QStringList fila(30);
        for (int c = 0; c < 3 + n; ++c)
            fila[c] = celdaEscalonada(grilla, r, c);
        // With n = 16 the summary takes indexes 19 to 29 and fits whole; with n = 20 it starts at
        // 23 and its last four values are dropped.
        for (int j = 0; j < 11 && resumen + j < 30; ++j)
            fila[resumen + j] = celdaEscalonada(grilla, r, n + 3 + j);
        uno.filas.push_back(fila);
    }
    e.tablas = {std::move(uno), std::move(dos)};
    return e;
}

QString EscribeEscalonado(const QString& rutaRelativa, const std::vector<TablaEscalonada>& tablas)
{
    const QString ruta = common::rutaAplicacion() + rutaRelativa;
    common::CreaBaseTemporal(ruta);
    for (const TablaEscalonada& t : tablas)
        common::CreaTablaTemporal(ruta, t.nombre, QStringLiteral("%1,10").arg(t.columnas));
    // Rows are copied once the tables exist; a table without rows stays created and empty. The
    // copy takes the relative path, the creating calls the full one.
    for (const TablaEscalonada& t : tablas)
        if (!t.filas.empty())
            common::CopiaFilasTemporal(t.filas, t.columnas, rutaRelativa, t.nombre);
    return ruta;
}

}  // namespace kalmeo::reports
