#pragma once
// The campus of the attendance reports: the register fixture's campus with month rows of either
// register put in place by one helper, and the day strings built from their marks.

#include "attendance/registro_fixture.h"

#include <initializer_list>

namespace kalmeo::test {

class InformesTest : public RegistroTest {
protected:
    InformesTest()
    {
        c.execute("UPDATE codigos_ensenanza SET cod_des = 'EB', des_ens_abrev = 'Básica' WHERE cod_ens = '110'");
    }

    // A day string of `largo` marks, "·" everywhere but the given positions.
    static QString marcas(int largo, std::initializer_list<std::pair<int, char>> otras = {})
    {
        QString s(largo, QChar(0x00B7));
        for (const auto& [dia, marca] : otras)
            s[dia - 1] = QLatin1Char(marca);
        return s;
    }

    struct Fila {
        QString run;
        QString mes;
        QString asis;
        int asiR = 0;
        int asiT = 0;
        int agno = 2026;
        QString activo = QStringLiteral("SI");
        QString codEns = QStringLiteral("110");
        int numGra = 3;
        QString letCur = QStringLiteral("A");
    };

    // A month row of `asistencia` (or of `atrasos`).
    void registro(const Fila& f, const char* tabla = "asistencia")
    {
        c.execute(QStringLiteral("INSERT INTO %1 (ci_alu, ACTIVO_ALU, cod_ens, num_gra, let_cur, MES_ASIS, ASIS, FEC_MAT, "
                                 "agno, ASI_R, ASI_T) VALUES (?, ?, ?, ?, ?, ?, ?, '2026-02-20', ?, ?, ?)")
                      .arg(QString::fromLatin1(tabla)),
                  {f.run, f.activo, f.codEns, f.numGra, f.letCur, f.mes, f.asis, f.agno, f.asiR, f.asiT});
    }

    QStringList dias(const QString& condicion = QStringLiteral("1"))
    {
        QStringList filas;
        for (auto rs = c.query(QStringLiteral("SELECT CONCAT(ci_alu, ' ', fecha, ' ', cod_ens, num_gra, let_cur, ' ', "
                                              "COALESCE(estado, '-')) FROM asistencia_informes WHERE ") +
                               condicion + QStringLiteral(" ORDER BY fecha, ci_alu"));
             !rs.eof(); rs.moveNext())
            filas << rs.field(0).toString();
        return filas;
    }
};

}  // namespace kalmeo::test
