#pragma once
// A small club for the entrance, on 2025-06-15 at noon: holder ANA (10, registered as her own
// member) with a contract to 2026-03-01, her son BRUNO (20), a guest DORA (21) and a grandson EDU
// (22); ANA, BRUNO and EDU have a paid skin exam to 2025-07-01, ANA and BRUNO a paid card to
// 2026-01-01 with the passports "10" and "20". FERNANDA (42) and NINGUEM (90) belong to nobody.

#include "ClubFixture.h"
#include "leisure/access/cadEntradaClubeRules.h"

namespace cadEntradaClubeRules {
inline void PrintTo(const TIndicator& i, std::ostream* os)
{
    *os << QStringLiteral("#%1 \"%2\"").arg(i.Color, 6, 16, QLatin1Char('0')).arg(i.Caption).toStdString();
}
} // namespace cadEntradaClubeRules

class AccessTest : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Customer(10, "ANA HOLDER", "12345678901", "1980-05-10");
        Customer(20, "BRUNO FILHO", {}, "2016-03-02");
        Customer(21, "DORA CONVIDADA", {}, "1990-01-01");
        Customer(22, "EDU NETO", {}, "2020-07-15");
        Customer(42, "FERNANDA DE SOUZA PINTO", {}, "1985-01-01");
        Customer(90, "NINGUEM", {}, "1985-01-01");
        Member(1, 10, 10, "TITULAR", 0, {});
        Member(2, 10, 20, "FILHO", 0, {});
        Member(3, 10, 21, "AMIGO(A)", 1, QStringLiteral("NÃO"));
        Member(4, 10, 22, "NETO", 0, {});
        Contract(101, 10, "C-2024", "2024-03-01", "2026-03-01");
        Charge(500, 10, "CONTRATOCLUB_CODIGO", 101, "S", 1, "2024-04-01");
        Charge(501, 10, "CONTRATOCLUB_CODIGO", 101, "N", 2, "2025-07-01");
        Exam(50, 10, "2025-07-01", "SIM");
        Exam(51, 20, "2025-07-01", "SIM");
        Exam(52, 22, "2025-07-01", "SIM");
        Card(40, 10, "10", "2026-01-01");
        Card(41, 20, "20", "2026-01-01");
    }

public:
    // The table of cases sets its rows up through these.
    using ClubTest::Charge;
    using ClubTest::st;
    void Exam(int key, int person, const QString& validity, const QVariant& approved, const QString& paid = "S")
    {
        st.Exec(
            "INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, TRIAGEM_VALOR, "
            "TRIAGEM_APROVADO) VALUES (?, ?, '2025-06-01', ?, 10, ?)",
            {key, person, validity, approved});
        Charge(600 + key, person, "TRIAGEM_CODIGO", key, paid);
    }
    void Card(int key, int person, const QString& passport, const QString& validity, const QString& paid = "S")
    {
        st.Exec("INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, CARTEIRINHA_PASSAPORTE, "
                "CARTEIRINHA_INICIO, CARTEIRINHA_VALIDADE) VALUES (?, ?, ?, '2025-01-01', ?)",
                {key, person, passport, validity});
        Charge(700 + key, person, "CARTEIRINHA_CODIGO", key, paid);
    }
    void ProfileB(bool on = true)
    {
        st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEB = ?", {on ? QStringLiteral("S") : QStringLiteral("N")});
    }
    int Passages(int person)
    {
        return st.Value("SELECT COUNT(*) FROM CAD_ACESSOCLUB WHERE COD_CLIENTE = ?", {person}).toInt();
    }
};
