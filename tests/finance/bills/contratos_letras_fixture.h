#pragma once
// The contract campus of next year (2026) seen from a returning-students search of 2025: the
// contract fixture's guardian (one confirmed son in 1103A, one not yet confirmed, one withdrawn)
// marked in the first row, his unconfirmed son unmarked beside him, a renounced (red) student, a
// guardian of course 3101A marked as the eldest and one of 1103A marked as the eldest with a full
// scholarship; and a guardian outside the list with one confirmed and one unconfirmed son.

#include "finance/bills/masivo_letras.h"

#include "finance/contracts/contratos_fixture.h"

namespace kalmeo::test {

inline const QString kApoMedia = QStringLiteral("11111111-1");    // marked, course 3101A
inline const QString kApoRojo = QStringLiteral("22222222-2");     // renounced: red, unmarked
inline const QString kApoBeca = QStringLiteral("33333333-3");     // marked as the eldest with a full scholarship
inline const QString kApoFuera = QStringLiteral("44444444-4");    // not in the list
inline const QString kAlumnoMedia = QStringLiteral("6-6");

class ContratosLetrasTest : public ContratoTest {
protected:
    void SetUp() override
    {
        ContratoTest::SetUp();
        for (const auto& [rut, nombre] : {std::pair{kApoMedia, "JORGE"}, std::pair{kApoRojo, "MARTA"},
                                          std::pair{kApoBeca, "ROSA"}, std::pair{kApoFuera, "IVÁN"}})
            cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) "
                       "VALUES (?, ?, 'LAGOS', 'MUÑOZ', 'CALLE 1')",
                       {rut, QString::fromUtf8(nombre)});
        pupilo("5-1", "CARLA", kApoRojo, "SI", 2);
        pupilo(kAlumnoMedia, "DIEGO", kApoMedia, "NO");
        pupilo("7-8", "ELENA", kApoBeca, "NO");
        pupilo("8-0", "FELIPE", kApoFuera, "SI");
        pupilo("9-2", "GABRIEL", kApoFuera, "NO");

        seleccion.tipo = TipoSeleccionMasiva::Antiguos;
        seleccion.AnnoBusqueda = QStringLiteral("2025");
        seleccion.antiguos = {fila(kApo, "1-9", "LUCÍA", "1103A", true),
                              fila(kApo, "2-7", "PEDRO", "1103A", false),
                              fila(kApoRojo, "5-1", "CARLA", "1103A", false, false, 2),
                              fila(kApoMedia, kAlumnoMedia, "DIEGO", "3101A", true),
                              fila(kApoBeca, "7-8", "ELENA", "1103A", false, true)};
        seleccion.ApoderadosAProcesar = 2;
    }

    // Enrolled for 2026 under the guardian, with ten fee months.
    void pupilo(const QString& rut, const char* nombre, const QString& apo, const char* confirmado, int reserva = 0)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, ?, 'LAGOS', 'MUÑOZ')",
                   {rut, QString::fromUtf8(nombre)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2026)", {rut, apo});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, "
                   "fec_mat_r, fec_retiro, reserva) VALUES (?, 2026, '110', 4, 'SI', ?, '2026-01-10', '2025-12-01', "
                   "'1111-11-11', ?)",
                   {rut, QString::fromLatin1(confirmado), reserva});
        for (int mes = 3; mes <= 12; ++mes)
            cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, fech_venc, monto_total, "
                       "monto_tot_cuota) VALUES (?, 'esco', ?, 2026, ?, 50000, 50000)",
                       {rut, mes, QDate(2026, mes, 10)});
    }

    static AlumnoAntiguoLetras fila(const QString& apo, const QString& alumno, const char* nombre, const char* curso,
                                    bool mayor, bool mayorBeca = false, int reserva = 0)
    {
        AlumnoAntiguoLetras a;
        a.rutApoderado = apo;
        a.nombreApoderado = QStringLiteral("APODERADO ") + apo;
        a.rutAlumno = alumno;
        a.nombreAlumno = QString::fromUtf8(nombre);
        a.curso = QString::fromLatin1(curso);
        a.esMayor = mayor;
        a.mayorBeca = mayorBeca;
        a.beca = mayorBeca;
        a.reserva = reserva;
        return a;
    }

    // "guardian:course" of the contracts prepared for 2026, by guardian.
    QStringList contratos()
    {
        platform::RecordSet rs = cn.query(
            "SELECT CONCAT(CI_APO, ':', COALESCE(CODNUMLET, '')) FROM tmp_contratocab WHERE AGNO = '2026' ORDER BY CI_APO");
        QStringList r;
        for (; !rs.eof(); rs.moveNext())
            r << rs.field(0).toString();
        return r;
    }
    qint64 alumnosDelContrato(const QString& apo)
    {
        return texto("SELECT TXT FROM tmp_contratocab WHERE CI_APO = ? AND AGNO = '2026'", {apo})
            .count(QStringLiteral("Nombre: "));
    }

    SeleccionMasiva seleccion;
};

}  // namespace kalmeo::test
